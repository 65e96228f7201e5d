// The favourite web sites (TInternetForm "インターネット"): a numbered list of sites, each a name and
// an address, exchanged with other users as favourite-site files (".fws"). Here: the rows as plain
// data, the file's bytes both ways, and the look-ups by name and by address that the site dialog's
// checks use.
// Invariant: every row read from a file has a name and an address, and the rows' numbers are
// distinct positive numbers.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// One site: its number text, name and address.
struct TWebSiteRow {
    QString No, Name, Address;
    bool operator==(const TWebSiteRow&) const = default;
};

// The bytes of a favourite-site file: the byte-order mark, then per row its number text, name and
// address, each line ending in CR LF (UTF-16LE).
QByteArray WebSiteFileBytes(const std::vector<TWebSiteRow>& Rows);
// The rows of a favourite-site file; none (the list stays as it is) for a file of 2 bytes or fewer
// or one that is not UTF-16LE with its mark. The last address may lack its CR LF; rows without a
// name or an address are dropped; a number text that is no positive number or repeats an earlier
// one gets the next free number.
std::optional<std::vector<TWebSiteRow>> ParseWebSiteFile(const QByteArray& Bytes);

// The first row whose name is AWebName (exact comparison); -1 when none.
int32_t GetWebNameIndex(const std::vector<TWebSiteRow>& Rows, const QString& AWebName);
// The first row whose address is AWebAddress, letter case ignored; -1 when none.
int32_t GetWebAddressIndex(const std::vector<TWebSiteRow>& Rows, const QString& AWebAddress);
