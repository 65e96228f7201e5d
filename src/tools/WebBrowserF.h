// The web browser list (TWebBrowserForm "ウェブフラウザ"): the browsers the favourite web sites are
// opened with, each a name and a program file, kept in the registry by number. Here: the rows as
// plain data, their storage, and the default list of the browsers installed on this machine.
// Invariant: a stored browser has a number, a name and a program file; reading numbers the rows
// 1..N in the order of their stored numbers.
#pragma once

#include <QString>
#include <vector>

// One browser: its number text, name and program file.
struct TWebBrowserRow {
    QString No, Name, Exe;
    bool operator==(const TWebBrowserRow&) const = default;
};

// The registry key of the stored list ("WebBrowser\ListItem\" under the controls key).
QString WebBrowserListKey();
// The stored browsers: from k = "Count" down to 1, each only when its "_No", "_Name" and "_Exe" are
// all present and not empty; numbered 1, 2, ... in that order.
std::vector<TWebBrowserRow> ReadWebBrowserList();
// Rewrites the stored list: "Count" = the row count, each row under k = "Count" − its number + 1
// (its number from its number text, 0 when that is no number) with "_No" = k, "_Name" and "_Exe".
void WriteWebBrowserList(const std::vector<TWebBrowserRow>& Rows);
// The browsers installed here, in the order of the known-browser table, numbered 1, 2, ...
std::vector<TWebBrowserRow> InstalledWebBrowserRows();
