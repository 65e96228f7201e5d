// The window-place list: named placements of the main window ("通常" with a stored rectangle, eight
// built-in moves within the work area, and the user's own), their position texts "left-top-width-height"
// and the list file (".swp", an ini of UTF-16LE). The dialog around the list shows these entries.
// Invariant: names in the list are unique regardless of letter case; user entries are numbered from 10 on
// without gaps.
#pragma once

#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

struct TWindowPlaceEntry {
    QString No;       // the number as text; it decides what executing the entry does
    QString Kind;     // "A" standard, "B" built-in, "C" the user's
    QString Name;
    QString PosSize;  // the position text; empty for a built-in entry
};
using TWindowPlaceList = std::vector<TWindowPlaceEntry>;

// "left-top-width-height", negatives with their sign ("10--20-800-600").
QString GetPos_Size_Str(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
// The four numbers of a position text; a missing field or one that is no 32-bit number reads as 0.
void SetPos_SizeFrom(const QString& AText, int32_t& ALeft, int32_t& ATop, int32_t& AWidth, int32_t& AHeight);
// The position text of "通常" for the work area Work: three quarters of it, centred.
QString Get0(const QRect& Work);
// The default list: "通常" then the eight built-in entries.
TWindowPlaceList DefaultWindowPlaceList(const QRect& Work);
// Index of the entry named AName ignoring letter case, leaving out ExceptIndex; -1 when none.
int32_t GetNameIndex(const TWindowPlaceList& AList, const QString& AName, int32_t ExceptIndex = -1);
// Removes entry Index; the entries numbered after it move down by one.
void DeleteWindowPlaceEntry(TWindowPlaceList& AList, int32_t Index);
// Where executing entry number ANo puts a window of bounds Current (restored) inside Work; MinSize stands
// for width or height 0 of a stored text. Current itself for a number that does nothing.
QRect WindowPlaceBounds(int32_t ANo, const QString& APosSize, const QRect& Current, const QRect& Work,
                        const QSize& MinSize);
// Writes the list into the list file FileName, keeping what else the file holds; raises on failure.
void SaveWindowPlaceListA(const QString& FileName, const TWindowPlaceList& AList);
// The entries of the list file FileName (entries without a name left out); false when the file lacks the
// UTF-16LE mark. Raises when it cannot be read.
bool LoadWindowPlaceListA(const QString& FileName, TWindowPlaceList& AList);
