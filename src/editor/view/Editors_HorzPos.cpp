/*
 * Converts between pixel positions and character positions on a row, in both directions. GetPosXA
 * adds up advances to reach an x, while CharXInfoFrom walks the characters until it reaches an x
 * and then picks a side. The functions that take a line number first call WalkToLine, which leaves
 * the block and the start index of the row in the shared C_Temp fields, and then load the text
 * through RowText. Indexes into a string are 1-based, whereas a resulting CharIndex counts the
 * code units before the position. GetSelectInfo switches on flags in the common data that change
 * how a character cut by a box edge is treated, and the last functions climb from a wrapped row to
 * the first row of its line.
 */
#include "Editors_HorzPos.h"

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_CSV.h"
#include "Editors_CharWidth.h"
#include "Editors_Invalid.h"
#include "Editors_LineBreak.h"
#include "Editors_QuickWrap.h"
#include "Editors_Select.h"
#include "Editors_Walk.h"

#include <algorithm>

namespace {

// Whole columns past a line end covering Dx pixels (a partial column counts as a whole one).
int32_t OverColumns(int32_t Dx, int32_t ColumnWidth) {
    // Rounds up: 17 pixels over columns of 8 give (17 + 7) / 8 = 3. The guard also prevents a
    // division by zero.
    if (Dx <= 0 || ColumnWidth <= 0) return 0;
    return (Dx + ColumnWidth - 1) / ColumnWidth;
}

// The box rules apply only while GetSelectInfo has its flag set; an ordinary caret measurement
// during a box selection does not see them.
bool IsBoxGeometry(const TCommonData& c) {
    return c.C_SelectInfoGetting &&
           (c.C_SelectType == stBox || c.C_SelectType == stHScale || c.C_SelectType == stHScale_Ruler ||
            c.C_SelectType == stHScale_CSV_Header);
}

// The advance of the character at Pos whose left edge is Xa (tabs go to the next stop measured from
// LeftX); Units := the code units it takes.
int32_t AdvanceAt(TCustomEditor* Editor, QStringView Str, int32_t Pos, int32_t Xa, int32_t LeftX,
                  int32_t& Units) {
    // Pos must lie within 1 to the length of Str, as it is not checked here.
    const char16_t u = Str[Pos - 1].unicode();
    if (u == u'\t') {
        Units = 1;
        if (Editor->FCommon->C_CSV_Form) return Editor->FCommon->C_CharWidth;
        // The stop is found relative to LeftX and turned back into an advance. With LeftX 50 and
        // Xa 70, x is 20; should CalcTabPos move it to 64, the advance is 64 + 50 - 70 = 44.
        int32_t x = Xa - LeftX;
        CalcTabPos(Editor, x, false);
        return x + LeftX - Xa;
    }
    return GetCharAdvanceAt(Editor, Str, Pos, Units);
}

// The right edge of what follows position Pos (a character, the line-end mark or the end mark).
int32_t NextRightEdge(TCustomEditor* Editor, QStringView Str, int32_t Pos, int32_t Xa, int32_t LeftX) {
    const TCommonData& c = *Editor->FCommon;
    if (Pos < 1 || Pos > Str.size()) return Xa + c.C_SpaceWidthA;
    const char16_t u = Str[Pos - 1].unicode();
    if (u == EOF_CHAR) return Xa + c.C_EOFWidth;
    if (IsReturnCode(u)) return Xa + c.C_ReturnWidth;
    int32_t units = 1;
    return Xa + AdvanceAt(Editor, Str, Pos, Xa, LeftX, units);
}

// The text of block k for a measure of one row: loaded for the scope of the call.
struct RowText {
    // text is a view into the string of the loaded block, so it must not be used once this object,
    // and the load scope with it, is gone.
    TMassLoadScope scope;
    QStringView text;
    RowText(TCustomEditor* Editor, int32_t k) : scope(Editor, k) {
        text = QStringView(scope.Mass()->MassStr);
    }
};

bool WalkToLine(TCustomEditor* Editor, int64_t Line) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0) return false;
    // On success the C_Temp fields describe this line and are read by the callers straight
    // afterwards; another walk in between would replace them.
    CalcTempInfoFromLine(Editor, Line);
    return c.C_TempMassIndex >= 0 && c.C_TempMassIndex < c.C_Lines->Count();
}

} // namespace

int32_t GetPosXA(TCustomEditor* Editor, QStringView Str, int32_t Index, int32_t Count, bool UseMargin,
                 bool NoField) {
    const TCommonData& c = *Editor->FCommon;
    const int32_t left = UseMargin ? Editor->FMarginXA : 0;
    int32_t x = left;
    const int32_t n = int32_t(Str.size());
    // In the column view even a count of zero goes on, because the text of a field may start right
    // of its cell's edge.
    if (Count <= 0 && (NoField || !IsActiveFile_CSV_Form(Editor))) return x;
    if (n == 0 || Index < 1 || Index > n) return x + std::max(0, Count) * c.C_SpaceWidthA;
    // In the column view the row's fields stand where the painter draws them: every field's text
    // starts at its cell's aligned left.
    const bool fields = !NoField && IsActiveFile_CSV_Form(Editor);
    int32_t field = 0;
    bool quotes = false;
    if (fields) x += CSV_FieldTextLeft(Editor, Str, field, Index);
    if (n == 1 && Str[0].unicode() == EOF_CHAR) return x + std::max(0, Count) * c.C_SpaceWidthA;
    int32_t p = Index, rest = Count;
    while (rest > 0) {
        if (p > n || IsLineEndOrEOF(Str[p - 1].unicode())) {
            // What is left of Count past the line end is counted in space widths: 10 units asked
            // on a line of 6, with a space of 8, add 32 pixels.
            x += rest * c.C_SpaceWidthA;
            break;
        }
        const char16_t u = Str[p - 1].unicode();
        // A delimiter between quotes is ordinary text. A doubled quote flips the state twice and
        // so leaves it unchanged.
        if (fields && u == u'"') quotes = !quotes;
        if (fields && !quotes && u == c.C_CSV_Delimiter) {
            ++field;
            // The position is set anew instead of added to, since the next field starts at its own
            // place however wide this text was.
            x = left + CSV_FieldTextLeft(Editor, Str, field, p + 1);
            ++p;
            --rest;
            continue;
        }
        int32_t units = 1;
        x += AdvanceAt(Editor, Str, p, x, left, units);
        p += units;
        // A character of two units may take rest to -1, which ends the loop after the whole
        // character; a position is never given inside one.
        rest -= units;
    }
    return x;
}

int32_t GetPosX(TCustomEditor* Editor, int32_t CharX, int64_t Line, bool UseMargin) {
    TCommonData& c = *Editor->FCommon;
    const int32_t margin = UseMargin ? Editor->FMarginXA : 0;
    // Under quick wrap a column is measured on its row, not from its logical line's start.
    if (c.C_DoQuickWordWrap) return QWW_GetPosX(Editor, CharX, Line, UseMargin);
    // A line outside the text has no characters to measure, so the column is simply multiplied:
    // column 5 at a width of 8 gives 40 plus the margin.
    if (Line > c.C_LastLine || Line < 0) return CharX * c.C_SpaceCharWidth + margin;
    if (!WalkToLine(Editor, Line)) return 0;
    RowText row(Editor, c.C_TempMassIndex);
    if (row.text.isEmpty()) return 0;
    return GetPosXA(Editor, row.text, c.C_TempMassCharIndex, CharX, UseMargin);
}

namespace {

// GetCharXInfoA scanning from Index at StartX, the row's column 0 (where tab stops count from) at LeftX.
TCharXInfo CharXInfoFrom(TCustomEditor* Editor, QStringView Str, int32_t Index, int32_t LeftX, int32_t StartX,
                         int32_t X) {
    TCharXInfo r;
    // The defaults stand for the position just before Index with no width, and are returned as
    // they are when the editor is not in use.
    r.CharIndex = Index - 1;
    r.Xa = r.Xb = StartX;
    if (!Editor->FUsing) return r;
    TCommonData& c = *Editor->FCommon;
    c.C_TabIndex = 0;
    const int32_t n = int32_t(Str.size());
    if (n == 0 || Index < 1 || Index > n) {
        if (X < Editor->FMarginX) return r;
        const int32_t k = OverColumns(X - Editor->FMarginXA, c.C_SpaceWidthA);
        r.Xa = StartX + k * c.C_SpaceWidthA;
        r.Xb = r.Xa + c.C_SpaceWidthA;
        r.CharX = k;
        r.CharIndex = Index + k - 1;
        return r;
    }
    const bool box = IsBoxGeometry(c);
    const bool start = c.C_SelectInfoGettingStart;
    int32_t p = Index, xa = StartX;
    const bool fields = IsActiveFile_CSV_Form(Editor);
    if (fields) {
        // The field under X (the first shown one left of the table, the row's last one right of it),
        // scanned from its first character at its aligned text left, as the painter draws it.
        int32_t target = GetFieldIndex(Editor, X - LeftX);
        // INT32_MAX is out of reach for the scan below, which therefore stops at the line end with
        // the row's last field selected.
        if (target < 0)
            target = X < LeftX ? (c.C_CSV_ShowFieldIndexes.empty() ? 0 : c.C_CSV_ShowFieldIndexes.front())
                               : INT32_MAX;
        bool quoted = false;
        for (int32_t i = Index; i <= n && r.FieldIndex < target; ++i) {
            const char16_t u = Str[i - 1].unicode();
            if (IsLineEndOrEOF(u)) break;
            if (u == u'"') {
                quoted = !quoted;
            } else if (!quoted && u == c.C_CSV_Delimiter) {
                ++r.FieldIndex;
                p = i + 1;
            }
        }
        xa = LeftX + CSV_FieldTextLeft(Editor, Str, r.FieldIndex, p);
    }
    bool quotes = false;
    for (;;) {
        // Running off the text is treated like the end mark, so the branch below also finds a
        // width for the last row of a string without a line end.
        const char16_t u = p <= n ? Str[p - 1].unicode() : EOF_CHAR;
        if (fields && u == u'"') quotes = !quotes;
        if (fields && !quotes && p <= n && u == c.C_CSV_Delimiter) {
            // The field ends here: a position past its text stays at its end.
            r.CharIndex = p - 1;
            r.Xa = r.Xb = xa;
            break;
        }
        if (p > n || IsLineEndOrEOF(u)) {
            // The line end: columns past it are counted in space widths.
            r.CharIndex = p - 1;
            r.Xa = xa;
            if (X > xa) {
                // Outside a box the caret may stand past the line end: with xa 100, X 117 and a
                // space of 8, k is 3 and Xa becomes 124. In a box the edge stays at 100 and only
                // OverCharX tells the 3 columns.
                const int32_t k = OverColumns(X - xa, c.C_SpaceWidthA);
                r.OverCharX = k;
                if (!box) {
                    r.CharIndex += k;
                    r.Xa += k * c.C_SpaceWidthA;
                }
            }
            r.Xb = box ? r.Xa : r.Xa + (u == EOF_CHAR ? c.C_EOFWidth : c.C_ReturnWidth);
            break;
        }
        int32_t units = 1;
        const int32_t w = AdvanceAt(Editor, Str, p, xa, LeftX, units);
        const int32_t xb = xa + w;
        // Doubling the distance avoids rounding half a width: for a character 7 wide, 3 pixels
        // give 6 and fall left, 4 give 8 and fall right.
        const int32_t a = 2 * (X - xa);
        bool left = false;
        // For the start of an hbsIn box the left half of a character counts as the middle too. The
        // choice below then yields the right side, which keeps a cut character out of the box.
        const bool middle = a == w || (a < w && box && start && c.C_BoxSelectSide == hbsIn);
        if (middle) {
            // On the exact middle a box goes left for hbsLeft and for the start of hbsOut, and
            // right otherwise. Without a box the cursor option decides.
            left = box ? (c.C_BoxSelectSide == hbsLeft || (c.C_BoxSelectSide == hbsOut && start))
                       : c.C_CursorOption.Contains(coLeftCursorOnHalfCharWidth);
        } else {
            left = a < w;
        }
        if (left) {
            r.CharIndex = p - 1;
            r.Xa = xa;
            r.Xb = xb;
            break;
        }
        // Only an X strictly past the right edge moves on; an X on the edge is settled below as
        // the position after this character.
        if (X > xb) {
            p += units;
            xa = xb;
            continue;
        }
        // The end of an hbsIn box falls back to the left edge of a character it cuts. For a
        // character from 100 to 120, a start at 105 moves to 120 and an end at 115 moves to 100.
        if (box && !start && c.C_BoxSelectSide == hbsIn && X > xa && X < xb) {
            r.CharIndex = p - 1;
            r.Xa = xa;
            r.Xb = xb;
            break;
        }
        r.CharIndex = p + units - 1;
        r.Xa = xb;
        r.Xb = NextRightEdge(Editor, Str, p + units, xb, LeftX);
        break;
    }
    r.CharX = r.CharIndex - Index + 1;
    return r;
}

} // namespace

TCharXInfo GetCharXInfoA(TCustomEditor* Editor, QStringView Str, int32_t Index, int32_t LeftX, int32_t X) {
    return CharXInfoFrom(Editor, Str, Index, LeftX, LeftX, X);
}

TCharXInfo GetCharXInfo(TCustomEditor* Editor, int32_t X, int64_t Line) {
    TCommonData& c = *Editor->FCommon;
    // A line that cannot be reached is measured as an empty string, so X is turned into columns of
    // space width.
    if (Line > c.C_LastLine || Line < 0 || !WalkToLine(Editor, Line))
        return GetCharXInfoA(Editor, QStringView(), 1, Editor->FMarginXA, X);
    RowText row(Editor, c.C_TempMassIndex);
    return GetCharXInfoA(Editor, row.text, c.C_TempMassCharIndex, Editor->FMarginXA, X);
}

int32_t GetCharX(TCustomEditor* Editor, int32_t X, int64_t Line) {
    return GetCharXInfo(Editor, X, Line).CharX;
}

int64_t GetCharIndex(TCustomEditor* Editor, int32_t CharX, int64_t Line) {
    TCommonData& c = *Editor->FCommon;
    if (!WalkToLine(Editor, Line)) return 0;
    // Both indexes are 1-based, hence the -1: a block starting at 1000, a row at 21 in it and
    // column 4 give 1024. CharX is not held to the length of the row.
    return c.C_TempMassTopCharIndex + c.C_TempMassCharIndex + CharX - 1;
}

int32_t GetLineEnd(TCustomEditor* Editor, int64_t Line) {
    TCommonData& c = *Editor->FCommon;
    if (Line > c.C_LastLine || Line < 0) return 0;
    c.C_CalcFlag = 3;
    if (!WalkToLine(Editor, Line)) return 0;
    RowText row(Editor, c.C_TempMassIndex);
    if (row.text.isEmpty()) return 0;
    // With word wrap the row ends where the wrap routine cuts it.
    if (c.C_WordWrap) {
        const int32_t stop = GetLineEndCharIndex(row.text, c.C_TempMassCharIndex, int32_t(row.text.size()));
        bool lineEnd = false;
        const int32_t last = GetWordWrapIndex(Editor, row.text, c.C_TempMassCharIndex,
                                              std::min<int32_t>(stop, int32_t(row.text.size())), lineEnd);
        // The cut is used only when it comes before the line end. A row starting at 41 and cut
        // after 80 is measured over 80 - 41 + 1 = 40 units.
        if (!lineEnd && last < stop)
            return GetPosXA(Editor, row.text, c.C_TempMassCharIndex, last - c.C_TempMassCharIndex + 1, false);
    }
    return GetLineEndPos(Editor, row.text, c.C_TempMassCharIndex, false, false, false).Pos;
}

int32_t GetLineEndCharIndex(QStringView Str, int32_t Index, int32_t Count) {
    const int32_t n = std::min<int32_t>(Count, int32_t(Str.size()));
    for (int32_t i = std::max(1, Index); i <= n; ++i)
        if (IsLineEndOrEOF(Str[i - 1].unicode())) return i;
    // Count is the last index searched, not a length from Index; when no line end is found up to
    // 20, the result is 21.
    return Count + 1;
}

TSelectInfo GetSelectInfo(TCustomEditor* Editor, QStringView Str, int32_t Index, int32_t X1, int32_t X2) {
    TCommonData& c = *Editor->FCommon;
    TSelectInfo r;
    r.CharIndex1 = r.CharIndex2 = Index - 1;
    r.PosX1 = r.PosX2 = Editor->FMarginXA;
    if (Str.isEmpty() || X1 == X2) return r;
    // The edges may come in either order, as when a box is dragged to the left; they are measured
    // from the text origin, not from the client's edge.
    if (X1 > X2) std::swap(X1, X2);
    // The destructor clears both flags on the way out, so that later caret measurements do not
    // fall under the box rules.
    struct Flags {
        TCommonData& c;
        ~Flags() { c.C_SelectInfoGetting = c.C_SelectInfoGettingStart = false; }
    } flags{c};
    c.C_SelectInfoGetting = c.C_SelectInfoGettingStart = true;
    const TCharXInfo a = GetCharXInfoA(Editor, Str, Index, Editor->FMarginXA, Editor->FMarginXA + X1);
    r.CharIndex1 = a.CharIndex;
    r.OverCharX1 = a.OverCharX;
    r.PosX1 = a.Xa;
    // The start and the end of a box treat a cut character differently, so this flag has to drop
    // before the end is measured.
    c.C_SelectInfoGettingStart = false;
    // The end is scanned on from the start, its tabs reaching the stops counted from the row's column 0;
    // in the column view the fields are counted from the row's start.
    const bool fields = IsActiveFile_CSV_Form(Editor);
    const TCharXInfo b =
        fields ? GetCharXInfoA(Editor, Str, Index, Editor->FMarginXA, Editor->FMarginXA + X2)
               : CharXInfoFrom(Editor, Str, a.CharIndex + 1, Editor->FMarginXA, a.Xa, Editor->FMarginXA + X2);
    r.CharIndex2 = b.CharIndex;
    r.OverCharX2 = b.OverCharX;
    r.PosX2 = b.Xa;
    return r;
}

TBoxSpan GetBoxRowSpan(TCustomEditor* Editor, QStringView Str, int32_t Index, int32_t RowLast, int32_t X1,
                       int32_t X2) {
    TBoxSpan r{Index, Index - 1};
    if (RowLast < Index) return r;
    const TSelectInfo si = GetSelectInfo(Editor, Str, Index, X1, X2);
    // CharIndex1 counts the units before the box, so the first one inside is the next: 4 and 9
    // give the units 5 to 9. The limits keep the span within the row, and a Last below First means
    // that nothing is selected.
    r.First = std::max(si.CharIndex1 + 1, Index);
    r.Last = std::min(si.CharIndex2, RowLast);
    return r;
}

bool IsWordWrapNotTopLine(TCustomEditor* Editor, PStrMass Mass, int32_t& Index, int64_t& Line,
                          TWordWrapTopLine& Top, int32_t& MassLine) {
    const TCommonData& c = *Editor->FCommon;
    if (Line > c.C_LastLine) return true;
    auto flags = [Mass](int32_t k) {
        // A row without an entry in LineInfo counts as LI_LINE instead of being read out of range.
        return k >= 0 && size_t(k) < Mass->LineInfo.size() ? Mass->LineInfo[size_t(k)] : LI_LINE;
    };
    // The null test of Mass comes before the first call of flags, which reads through it.
    if (!c.C_WordWrap || !Mass || (flags(MassLine) & LI_BIT(liPreLineEnd))) return false;
    // Goes up row by row to the one that follows a line end, or to the first row of the block.
    while (MassLine > 0 && !(flags(MassLine) & LI_BIT(liPreLineEnd))) {
        --MassLine;
        --Line;
    }
    const QString& s = Mass->MassStr;
    // Goes back to just after the previous return code or to the start of the block, each step
    // adding one column. A caret at column 5 of a row starting at 41, in a line starting at 1,
    // ends up at column 45.
    while (Index > 1 && Index - 1 <= s.size() && !IsReturnCode(s[Index - 2].unicode())) {
        --Index;
        ++Top.WrapCharX;
    }
    Top.WrapCharY = Line;
    Top.WrapMassLine = MassLine;
    return true;
}

TWordWrapTopLine GetWordWrapTopLine(TCustomEditor* Editor, int32_t CharX, int64_t CharY, int32_t MassIndex,
                                    int32_t MassCharIndex, int32_t MassLine) {
    TWordWrapTopLine r;
    r.WrapCharX = CharX;
    r.WrapCharY = CharY;
    r.WrapMassLine = MassLine;
    TCommonData& c = *Editor->FCommon;
    if (!c.C_Lines || MassIndex < 0 || MassIndex >= c.C_Lines->Count()) return r;
    TMassLoadScope scope(Editor, MassIndex);
    // The row numbers in r are passed by reference and moved up in place; if nothing moves, r
    // keeps the position the caller gave.
    IsWordWrapNotTopLine(Editor, scope.Mass(), MassCharIndex, r.WrapCharY, r, r.WrapMassLine);
    return r;
}

TWordWrapTopLine GetCurrentWordWrapTopLine(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    const TWordWrapTopLine r = GetWordWrapTopLine(Editor, c.C_CurCharX, c.C_CurCharY, c.C_CurMassIndex,
                                                  c.C_CurMassCharIndex, c.C_CurMassLine);
    // This is more than a query: when the line starts on an earlier row, the rows from there to
    // the caret are handed to Finalize_Invalid.
    if (r.WrapCharY < c.C_CurCharY)
        Editor->Finalize_Invalid(r.WrapCharY, c.C_CurCharY, c.C_LastLine, c.C_CurReturnCharY, 0);
    return r;
}
