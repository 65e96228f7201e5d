// Where a display row ends inside a logical line: the width measure of a row, the row end under the
// wrap width and the line-break rules (characters that may not begin or end a row, unsplit
// half-width words, line ends that may not begin a row), and the document's tab stops.
// Invariant: a row always keeps at least its first character (a surrogate pair whole); texts are
// block texts read from 1-based positions.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

class TCustomEditor;

// The message of a row that cannot be computed.
QString WordWrapErrorMessage();

// Measures from Start at most to Stop against MaxX pixels: the last position that fits (with
// ReturnWidth the width). Kind := 0 Stop reached, 1 cut by MaxX, 2 a line end fits and is returned.
int32_t GetCharXB_CalcWidth(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Stop, int32_t MaxX,
                            uint8_t& Kind, bool ReturnWidth);
// The last position of the row that begins at Start (Stop: the logical line's last position) under
// the wrap width C_WordWrapPos and the rules; IsLineEnd := the row ends with a line end or U+FFFF.
// Start beyond Stop raises the wrap error (closing the recorded progress window first).
int32_t GetWordWrapIndex(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Stop, bool& IsLineEnd);
// Moves Index, the proposed last position of a row, so that the line-break rules hold.
void CheckProhibit(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Len, int32_t& Index,
                   uint8_t Kind);
// Array := the characters of Text sorted by code unit (duplicates kept).
void SetProhibitList(const QString& Text, std::vector<char16_t>& Array);

// Moves X to the next tab stop strictly right of it (margin-relative with UseMargin); its index.
int32_t CalcTabPos(TCustomEditor* Editor, int32_t& X, bool UseMargin);
// Grows the stop table until its last entry reaches X.
void ExtendTabs(TCustomEditor* Editor, int32_t X);
// The tabs and then blanks that lead from pixel X1 to X2.
QString GetTabs(TCustomEditor* Editor, int32_t X1, int32_t X2);
// Stops every N half-width cells.
void SetIntervalTabs(TCustomEditor* Editor, int32_t N);
// Stops from widths in half-width cells (4,8,4: after 4 cells, 8 further, then every 4).
void SetAllTabsFromPartTabs(TCustomEditor* Editor, const std::vector<int32_t>& Widths);
// Stops from a tab text (widths separated by blanks or commas); interval stops of C_InitialTab
// characters when the text holds anything else.
void SetAllTabsFromStr(TCustomEditor* Editor, const QString& Text);

// A row's measured width and the position of its line end (or end mark) and after it.
struct TLineEndPos {
    int32_t Pos = 0, Index = 0, NextIndex = 0;
};
// Measures the row of Text from Start to its line end with the tab stops and character spacing.
TLineEndPos GetLineEndPos(TCustomEditor* Editor, QStringView Text, int32_t Start, bool AddMargin, bool AddReturn,
                          bool AddEOF);
