// The line-break rule lists: the built-in lists, the ".prs" files in which the user exchanges his
// lists, and the removal of repeated characters. The two families (line start, line end) live in the
// window-options dialog's page "禁則処理"; this unit holds what a test can check without it.
// A ".prs" file is little-endian without header: the line-start count (built-in lists included),
// one record per user list (16-bit name length, the name in UTF-16LE, 16-bit length, the characters),
// then the line-end count and its records.
// Invariant: reading either gives every list of the file or reports the file as damaged.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// One named list of characters.
struct TProhibitList {
    QString Name, Chars;
    bool operator==(const TProhibitList&) const = default;
};

// The built-in line-start list "レベル2".
QString LevelTwoLineTopProhibit();
// The built-in lists of each family: line start "レベル1", "レベル2"; line end "レベル1".
std::vector<TProhibitList> BuiltInLineTopLists();
std::vector<TProhibitList> BuiltInLineEndLists();

// The bytes of a ".prs" file holding the user lists of both families.
QByteArray ProhibitFileBytes(const std::vector<TProhibitList>& LineTopUser,
                             const std::vector<TProhibitList>& LineEndUser);
// The user lists of a ".prs" file's bytes; false when a count or a length runs past the end.
bool ReadProhibitFileBytes(const QByteArray& Bytes, std::vector<TProhibitList>& LineTopUser,
                           std::vector<TProhibitList>& LineEndUser);
// Text with every UTF-16 unit that occurred earlier removed ("ABCA" gives "ABC").
QString RemoveSameChars(const QString& Text);
