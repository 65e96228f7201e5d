/*
 * Shows long logical lines wrapped into rows without changing the text: lines from a chosen first
 * one are cut into rows and kept in a table per pane, and caret moves, scrolling, invalidation and
 * painting work from that table. Table indexes count from the first row of the first logical line,
 * while the caret's row and the rows given to the invalidation functions count from the first
 * visible row. Moving the view means choosing another first line and row; the table is stale until
 * QWW_DoCalcDrawInfo rebuilds it. A position that must outlast a rebuild is therefore kept as a
 * document index and looked up again.
 */
#include "Editors_QuickWrap.h"

#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "Editors.h"
#include "Editors_BlockText.h"
#include "Editors_Caret.h"
#include "Editors_ColorRuns.h"
#include "Editors_CurPos.h"
#include "Editors_DrawSelect.h"
#include "Editors_DrawStr.h"
#include "Editors_HorzPos.h"
#include "Editors_Keys.h"
#include "Editors_LineBreak.h"
#include "Editors_Paint.h"
#include "Editors_Scroll.h"
#include "Editors_Walk.h"
#include "Editors_Record.h"

namespace {

// Passing this test also proves that the pane and its common data are non-null, so a function that
// starts with it may dereference both.
bool On(const TCustomEditor* e) {
    return e && e->FCommon && e->FCommon->C_DoQuickWordWrap;
}

// A document without blocks still gets a table, made of filler rows alone; code that reads blocks
// or looks up a line must ask this first.
bool HasBlocks(const TCommonData& c) {
    return c.C_Lines && c.C_Lines->Count() > 0;
}

// Held at 1 or more because it is a divisor in the row and scroll arithmetic.
int32_t LineHeight(const TCommonData& c) {
    return std::max<int32_t>(1, c.C_LineHeight);
}

int32_t TableSize(const TCustomEditor* e) {
    return int32_t(e->FQuickWordWrapLineData.size());
}

// Also true for the filler rows that pad the table below the document's end; where characters are
// needed, HasText is the test to use.
bool InTable(const TCustomEditor* e, int32_t i) {
    return i >= 0 && i < TableSize(e);
}

// Text rows carry a block index of 0 or more. This does not show that the block still reaches as
// far as the row does; RowValid checks that.
bool HasText(const TCustomEditor* e, int32_t i) {
    return InTable(e, i) && e->FQuickWordWrapLineData[size_t(i)].qwwMassIndex >= 0;
}

// The index is tested against the data vector but read from the info vector, so the two must be
// filled and cleared together. An index outside the table has no flags, which lets callers ask
// about a neighbouring row without a test of their own.
bool HasFlag(const TCustomEditor* e, int32_t i, TLineInfo f) {
    return InTable(e, i) && (e->FQuickWordWrapLineInfo[size_t(i)] & LI_BIT(f)) != 0;
}

// Rows that fit below the top margin (at least one).
int32_t ShownRows(const TCustomEditor* e) {
    // A cut-off bottom row is left out: a client height of 340, a margin of 10 and a line height
    // of 16 give 330 / 16 = 20 rows, with 10 pixels over.
    return std::max(1, (e->FClientHeight - e->FMarginY) / LineHeight(*e->FCommon));
}

// The caret's table index.
int32_t CaretIndex(const TCustomEditor* e) {
    // FCurQuickWordWrapLine is relative to the view, so the sum is right only while both fields
    // belong to the same table. After the view has moved, the caret's row has to be found again
    // from its document index.
    return e->FVisibleFirstQuickWordWrapLine + e->FCurQuickWordWrapLine;
}

bool IsUsingBlock(const TCommonData& c, int32_t k) {
    return std::find(c.C_CurrentUsingStrMasses.begin(), c.C_CurrentUsingStrMasses.end(), k) !=
           c.C_CurrentUsingStrMasses.end();
}

// Cuts the logical line First .. LineEnd of Text into rows; Row(first, last, number, endsLine) for
// each; the row count.
template <class F>
int32_t CutLine(TCustomEditor* e, QStringView Text, int32_t First, int32_t LineEnd, F&& Row) {
    // Positions count from 1 and both ends belong to the row. A line at 1..25 that breaks after 10
    // and 20 gives rows 1..10, 11..20 and 21..25, numbered 0 to 2, and only the last is reported
    // as ending the line. Rows leave no gap and do not overlap, which is what lets other functions
    // find a row's document index by adding up lengths.
    int32_t n = 0;
    for (int32_t f = First;;) {
        bool le = false;
        int32_t last = LineEnd;
        // The max gives each row at least one character, so the loop advances even when the pane
        // is too narrow for a single one. A row that starts on the line's last position needs no
        // measuring.
        if (f < LineEnd) last = std::max(f, GetWordWrapIndex(e, Text, f, LineEnd, le));
        const bool ends = le || last >= LineEnd;
        Row(f, last, n, ends);
        ++n;
        if (ends) break;
        f = last + 1;
    }
    return n;
}

// At least 1, since CutLine hands out a row before it tests for the end.
int32_t CountRows(TCustomEditor* e, QStringView Text, int32_t First, int32_t LineEnd) {
    return CutLine(e, Text, First, LineEnd, [](int32_t, int32_t, int32_t, bool) {});
}

// The last position of the logical line beginning at First of a block (its line end; the block's
// last position when the block holds no further line end).
int32_t LineEndOf(const TBlockText& b, int32_t First) {
    return std::min(b.LineEndFrom(First), b.Size());
}

// Walks the logical lines before logical line Line, last first, across blocks: Visit(line, rows,
// first character index) returns true to stop. False when the document start came first.
template <class F> bool WalkBack(TCustomEditor* e, int64_t Line, F&& Visit) {
    // The row table is neither read nor changed here. The start is looked up once through the
    // shared C_Temp fields and copied to locals; from then on the walk needs block texts alone.
    TCommonData& c = *e->FCommon;
    if (!HasBlocks(c) || Line <= 0) return false;
    // One past the last line is a valid start and makes the last line itself the first one
    // visited. The lookup still has to use an existing line, hence the second min, and top is then
    // moved behind the block's text.
    Line = std::min(Line, c.C_LastReturnCharY + 1);
    c.C_CalcFlag = 3;
    CalcTempInfoFromReturnLine(e, std::min(Line, c.C_LastReturnCharY));
    int32_t k = c.C_TempMassIndex;
    int64_t blockTop = c.C_TempMassTopCharIndex;
    int32_t top = c.C_TempLineTopMassCharIndex;
    auto b = std::make_unique<TBlockText>(e, k);
    if (Line > c.C_LastReturnCharY) top = b->Size() + 1; // from after the last line
    // top is the first position of the line visited before, so the next line to visit ends at top
    // - 1. With line ends at 5 and 12 and top at 13, end is 12, the line is 6..12 and top becomes
    // 6.
    for (int64_t line = Line - 1; line >= 0; --line) {
        // The line visited before began its block, so the one wanted ends the previous block; a
        // logical line is taken to lie in one block. The old block object is dropped before the
        // next is made, so that two are not held at once.
        if (top <= 1) {
            if (k == 0) return false;
            --k;
            b.reset();
            b = std::make_unique<TBlockText>(e, k);
            blockTop -= b->Mass()->CharCount;
            top = b->Size() + 1;
            // An empty block has no line to visit and ends the walk.
            if (top <= 1) return false;
        }
        const int32_t end = top - 1;
        const int32_t first = b->LineEndBefore(end) + 1;
        const int32_t rows = CountRows(e, b->Text(), first, end);
        // Block positions count from 1 and document indexes from 0, hence the - 1.
        if (Visit(line, rows, blockTop + first - 1)) return true;
        top = first;
    }
    return false;
}

// The document index of table row i's first character (rows from the first logical line on).
int64_t RowCharIndex(const TCustomEditor* e, int32_t i) {
    // Adds the lengths of the rows before row i to the table's first document index: with a table
    // starting at 100 and rows of 10, 10 and 5 characters, row 2 begins at 120. An i beyond the
    // table gives the index after its last row.
    int64_t run = e->FFirstQuickWordWrapCharIndex;
    for (int32_t r = 0; r < i && r < TableSize(e); ++r)
        run += e->FQuickWordWrapLineData[size_t(r)].qwwLineLen;
    return run;
}

// True while row i's block still holds the row's characters.
bool RowValid(const TCustomEditor* e, int32_t i) {
    // Rows store positions in a block, and the block may have changed since the table was built. A
    // row of 10 characters from position 21 needs a block of at least 30. Only bounds are
    // compared, so a true result says that the row can be read, not that its text is the same as
    // before.
    if (!HasText(e, i)) return false;
    const TCommonData& c = *e->FCommon;
    const TQuickWordWrapLineData& d = e->FQuickWordWrapLineData[size_t(i)];
    if (d.qwwMassIndex >= c.C_Lines->Count() || d.qwwStrIndex < 1 || d.qwwLineLen < 1) return false;
    return int64_t(d.qwwStrIndex) + d.qwwLineLen - 1 <= c.C_Lines->Get(d.qwwMassIndex)->CharCount;
}

// The caret's table row and its position in it. The character index after a row's last character
// is also the next row's first position: the caret keeps to the row it stood on (a character typed
// at a row's end leaves it after that character), and otherwise goes to the next row's start.
bool FindCaretRow(TCustomEditor* e, int32_t& Row, int32_t& Pos) {
    const TCommonData& c = *e->FCommon;
    int64_t line = 0;
    // With DoCalc and DoMove off this is a plain lookup in the present table; neither the view nor
    // the caret changes.
    const bool shown = QWW_MoveCurCharIndexA(e, c.C_CurCharIndex, c.C_CurOverCharX, false, false, line, Row, Pos);
    if (!shown) {
        // The index may begin the row below the last shown one while the caret stands at the end of
        // that shown row (after a character typed there).
        const int32_t last = e->FVisibleFirstQuickWordWrapLine + ShownRows(e) - 1;
        // Accepted only when the caret's own row is the last shown one, goes on in the next row,
        // and that next row begins exactly at the caret's index. Row and Pos are set to the next
        // row so that the test below can step back from it.
        if (c.C_CurOverCharX != 0 || last != CaretIndex(e) || !HasText(e, last) || !HasText(e, last + 1) ||
            HasFlag(e, last, liLineEnd) || RowCharIndex(e, last + 1) != c.C_CurCharIndex)
            return false;
        Row = last + 1;
        Pos = 0;
    }
    const int32_t before = Row - 1;
    // Keeping the caret at the end of the row above needs all of these: the index begins a row,
    // the caret last stood on the row directly above, and that row is shown, holds text and does
    // not end its line. Otherwise the lookup's own result stands, which is still false if the
    // index was not among the shown rows.
    if (Pos != 0 || before != CaretIndex(e) || before < e->FVisibleFirstQuickWordWrapLine || !HasText(e, before) ||
        HasFlag(e, before, liLineEnd))
        return shown;
    const TQuickWordWrapLineData& d = e->FQuickWordWrapLineData[size_t(before)];
    // The row number inside the logical line is compared too, so that after a rebuild another row
    // at the same table index is not taken for the one the caret stood on.
    if (d.qwwWordWrapLine != c.C_QWW_CurCharY) return shown;
    Row = before;
    // One past the row's last character: after the tenth character is typed in a row starting at
    // index 30 the caret has index 40, and the answer is position 10 of that row instead of
    // position 0 of the next.
    Pos = d.qwwLineLen;
    return true;
}

// Sets the scroll offset from the first logical line and keeps the pane's visible range on it.
void SyncScroll(TCustomEditor* e) {
    TCommonData& c = *e->FCommon;
    e->FCurrentScrollY = e->FFirstQuickWordWrapReturnCharY * LineHeight(c);
    CalcMarginYA(e);
    // The visible range in logical lines is worked out again only when the first line differs, so
    // a scroll within one long line skips it.
    if (HasBlocks(c) && e->FVisibleFirstLine != e->FFirstQuickWordWrapReturnCharY) {
        CalcVisibleFirstInfo(e);
        CalcVisibleLastInfo(e);
    }
    SetVScrollPos(e);
}

// Makes the row R rows above the first row of the first logical line the first visible row;
// AtStart: at the document start the view goes to its first row; else nothing changes there.
bool MoveBackRows(TCustomEditor* e, int64_t R, bool AtStart) {
    // Rows are added up line by line until R is reached. For R = 3 and preceding lines of 2 and 4
    // rows the count goes 2, 6; the line of 4 rows becomes the first line and 6 - 3 = 3 of its
    // rows stay above the view, which starts at its last row.
    int64_t count = 0;
    const bool found =
        WalkBack(e, e->FFirstQuickWordWrapReturnCharY, [&](int64_t line, int32_t rows, int64_t) {
            count += rows;
            if (count < R) return false;
            e->FFirstQuickWordWrapReturnCharY = line;
            e->FVisibleFirstQuickWordWrapLine = int32_t(count - R);
            return true;
        });
    if (!found && AtStart) {
        e->FFirstQuickWordWrapReturnCharY = 0;
        e->FVisibleFirstQuickWordWrapLine = 0;
    }
    // This marks the table as due but does not rebuild it. When too few rows exist and AtStart is
    // false, neither the view nor the flag changes, so a caller can tell that there is nowhere to
    // go.
    if (found || AtStart) e->FDoCalc_QWW = true;
    return found;
}

// The table, computed when it is due or empty.
void EnsureTable(TCustomEditor* e) {
    if (e->FDoCalc_QWW || e->FQuickWordWrapLineData.empty()) QWW_DoCalcDrawInfo(e);
}

} // namespace

// ---- the row table ----

void QWW_CalcDrawInfo(TCustomEditor* Editor) {
    // Rebuilds the table in three steps: find the first logical line, cut lines block by block
    // until there are enough rows, then pad with filler rows. The results are reset first because
    // -1 in FLastQuickWordWrapReturnCharY later means that the document ended before enough rows
    // were found.
    if (!On(Editor)) return;
    TCustomEditor& e = *Editor;
    TCommonData& c = *e.FCommon;
    auto& info = e.FQuickWordWrapLineInfo;
    auto& data = e.FQuickWordWrapLineData;
    info.clear();
    data.clear();
    e.FDoCalc_QWW = false;
    e.FLastQuickWordWrapReturnCharY = -1;
    e.FLastQuickWordWrapLineCount = 0;
    e.FValidQuickWordWrapLineCount = 0;
    e.FVisibleFirstQuickWordWrapLine = std::max(0, e.FVisibleFirstQuickWordWrapLine);
    // The table begins at the first row of the first logical line, so the rows scrolled off above
    // the view are needed besides the visible ones: 30 visible with 4 above make 34.
    const int32_t wanted = std::max(1, e.FVisibleLineCount) + e.FVisibleFirstQuickWordWrapLine;
    // The spare room is for the last line cut, whose rows are all added even when they go beyond
    // the wanted number.
    info.reserve(size_t(wanted) + 100);
    data.reserve(size_t(wanted) + 100);
    int32_t endMarkRow = -1;
    if (HasBlocks(c)) {
        c.C_CalcFlag = e.FReOpen ? 8 : 3;
        // A view start given as a character index is turned into the line holding that index. The
        // request holds for one rebuild; later ones go by the line number found here.
        if (e.FQWW_ByCharIndex) {
            CalcTempInfoFromCharIndex(Editor, std::clamp<int64_t>(e.FFirstQuickWordWrapCharIndex, 0,
                                                                  std::max<int64_t>(0, c.C_LastCharIndex)));
            e.FFirstQuickWordWrapReturnCharY = c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY;
            e.FQWW_ByCharIndex = false;
        } else {
            // The line is clamped because the document may have become shorter since the view was
            // set.
            e.FFirstQuickWordWrapReturnCharY = std::clamp<int64_t>(e.FFirstQuickWordWrapReturnCharY, 0,
                                                                   std::max<int64_t>(0, c.C_LastReturnCharY));
            CalcTempInfoFromReturnLine(Editor, e.FFirstQuickWordWrapReturnCharY);
        }
        int32_t k = c.C_TempMassIndex;
        int32_t first = c.C_TempLineTopMassCharIndex;
        int32_t blockRow = c.C_TempLineTopMassLine;
        int64_t blockTop = c.C_TempMassTopCharIndex;
        int64_t line = e.FFirstQuickWordWrapReturnCharY;
        bool firstLine = true, done = false;
        for (; k < c.C_Lines->Count() && !done; ++k) {
            TBlockText b(Editor, k);
            if (b.Loaded() && IsUsingBlock(c, k)) b.Keep();
            const QStringView text = b.Text();
            if (firstLine) {
                // Rows are cut from the start of the logical line.
                first = b.LineEndBefore(std::clamp(first, 1, std::max(1, b.Size()))) + 1;
                // This index anchors the table: the document position of each row is found by
                // adding the lengths of the rows before it to this value.
                e.FFirstQuickWordWrapCharIndex = blockTop + first - 1;
                firstLine = false;
            }
            while (first <= b.Size()) {
                const int32_t lineEnd = LineEndOf(b, first);
                // A line counts as edited by the flag stored in its block, or because it is the
                // caret's line with changes, which is recognised by its block and start position.
                const bool edited =
                    (c.C_CurLineChanged && k == c.C_CurMassIndex && first == c.C_CurLineTopMassCharIndex) ||
                    (b.Flags(blockRow) & LI_BIT(liEdited));
                const TLineInfos base = edited ? LI_BIT(liEdited) : 0;
                const int32_t rows =
                    CutLine(Editor, text, first, lineEnd, [&](int32_t f, int32_t last, int32_t n, bool ends) {
                        // The first row of a line gets liPreLineEnd and the last liLineEnd, so a
                        // line that fits on one row has both. QWW_GetLineCount and the row tests
                        // rely on these marks.
                        info.push_back(TLineInfos(base | (n == 0 ? LI_BIT(liPreLineEnd) : 0) |
                                                  (ends ? LI_BIT(liLineEnd) : 0)));
                        data.push_back({line, n, k, f, f - first, last - f + 1});
                        if (endMarkRow < 0 && text[last - 1].unicode() == EOF_CHAR)
                            endMarkRow = int32_t(data.size()) - 1;
                    });
                // Tested after a whole line, so the table does not stop inside one: with 34 rows
                // wanted, 32 present and a line of 5 rows next, it ends with 37.
                if (int32_t(data.size()) >= wanted) {
                    e.FLastQuickWordWrapReturnCharY = line;
                    e.FLastQuickWordWrapLineCount = rows;
                    e.FValidQuickWordWrapLineCount = int32_t(data.size());
                    done = true;
                    break;
                }
                ++line;
                ++blockRow;
                first = lineEnd + 1;
            }
            blockTop += b.Mass()->CharCount;
            // The next block begins with a new logical line, at position 1 and at row 0 of the
            // block's own flags.
            first = 1;
            blockRow = 0;
        }
    }
    // The end of the document came first.
    if (e.FLastQuickWordWrapReturnCharY == -1) {
        e.FValidQuickWordWrapLineCount = int32_t(data.size());
        if (data.empty()) {
            e.FLastQuickWordWrapReturnCharY = e.FFirstQuickWordWrapReturnCharY;
        } else {
            // Row numbers inside a line count from 0, hence the + 1 for the number of rows.
            e.FLastQuickWordWrapReturnCharY = data.back().qwwReturnLine;
            e.FLastQuickWordWrapLineCount = data.back().qwwWordWrapLine + 1;
        }
    }
    // Taken before the padding, so it counts the text rows from the first visible one to the
    // table's end and leaves filler rows out.
    e.FVisibleLastQuickWordWrapLine = int32_t(data.size()) - e.FVisibleFirstQuickWordWrapLine;
    int64_t next = data.empty() ? e.FFirstQuickWordWrapReturnCharY : data.back().qwwReturnLine + 1;
    // Filler rows go on numbering lines after the document's last one (9, then 10, 11 and so on),
    // so that QWW_GetCharY has a line number to give for a point below the text.
    while (int32_t(data.size()) < wanted) {
        info.push_back(LI_LINE);
        TQuickWordWrapLineData filler;
        filler.qwwReturnLine = next++;
        data.push_back(filler);
    }
    // Comes last because the scroll offset is derived from the first line, which the lookup above
    // may have changed.
    SyncScroll(Editor);
}

void QWW_DoCalcDrawInfo(TCustomEditor* Editor) {
    if (!On(Editor)) return;
    Editor->FDoCalc_QWW = false;
    // Must precede the rebuild, which takes the number of rows it needs from this field.
    Editor->FVisibleLineCount = GetVisibleLineCount(Editor);
    QWW_CalcDrawInfo(Editor);
}

bool QWW_CalcDrawFirstInfo(TCustomEditor* Editor) {
    if (!On(Editor)) return false;
    TCustomEditor& e = *Editor;
    TCommonData& c = *e.FCommon;
    const int32_t first = e.FVisibleFirstQuickWordWrapLine;
    // Without a valid first visible row the C_Draw fields keep their former values, and the caller
    // learns so from the result.
    if (!RowValid(Editor, first)) return false;
    // The rows' characters follow each other from the table's first character on.
    int64_t at = e.FFirstQuickWordWrapCharIndex;
    for (int32_t i = 0; i < first; ++i)
        at += e.FQuickWordWrapLineData[size_t(i)].qwwLineLen;
    const TQuickWordWrapLineData& d = e.FQuickWordWrapLineData[size_t(first)];
    c.C_DrawFirstMassIndex = d.qwwMassIndex;
    c.C_DrawFirstMassCharIndex = d.qwwStrIndex;
    c.C_DrawFirstCharIndex = at;
    // The characters of the rows that are shown, in part too.
    for (int32_t i = first; RowValid(Editor, i) && QWW_GetPosY(Editor, i - first) < e.FClientHeight; ++i)
        at += e.FQuickWordWrapLineData[size_t(i)].qwwLineLen;
    // By now this is the index after the last character of the last row that begins above the
    // pane's bottom edge.
    c.C_DrawLastCharIndex = at;
    return true;
}

void QWW_SetVisibleFirstLines(TCustomEditor* Editor, int32_t Index) {
    if (!On(Editor) || !HasText(Editor, Index)) return;
    const TQuickWordWrapLineData& d = Editor->FQuickWordWrapLineData[size_t(Index)];
    Editor->FFirstQuickWordWrapReturnCharY = d.qwwReturnLine;
    Editor->FVisibleFirstQuickWordWrapLine = d.qwwWordWrapLine;
    Editor->FDoCalc_QWW = true;
}

int64_t QWW_CalcDrawLines(TCustomEditor* Editor, int32_t Delta) {
    if (!On(Editor)) return 0;
    TCustomEditor& e = *Editor;
    // The view is moved by choosing a new start; the table is not rebuilt here. For a positive
    // Delta the row Delta below the first visible one becomes the first, provided that it holds
    // text.
    const int32_t v = e.FVisibleFirstQuickWordWrapLine, cur = e.FCurQuickWordWrapLine;
    if (Delta > 0) {
        QWW_SetVisibleFirstLines(Editor, v + Delta);
    } else if (Delta < 0) {
        const int64_t d = -int64_t(Delta);
        // Going up, the distance counts from the caret's row when the caret is fewer than d rows
        // down the view: v = 5, cur = 2 and Delta = -4 lead to table row 3. With the caret lower
        // down it counts from the first visible row. A distance beyond the table's start goes on
        // into earlier lines.
        if (cur < d && d <= v + cur)
            QWW_SetVisibleFirstLines(Editor, int32_t(v + cur - d));
        else if (d <= v)
            QWW_SetVisibleFirstLines(Editor, int32_t(v - d));
        else if (d > v + cur)
            MoveBackRows(Editor, d - (v + cur), false);
    }
    if (e.FFirstQuickWordWrapReturnCharY < 0) {
        e.FFirstQuickWordWrapReturnCharY = 0;
        e.FVisibleFirstQuickWordWrapLine = 0;
    }
    return e.FFirstQuickWordWrapReturnCharY;
}

int64_t QWW_SetScrollY(TCustomEditor* Editor, int64_t NewScrollY, int64_t OldScrollY) {
    if (!On(Editor)) return 0;
    TCustomEditor& e = *Editor;
    TCommonData& c = *e.FCommon;
    const int32_t h = LineHeight(c);
    const int64_t oldLine = e.FFirstQuickWordWrapReturnCharY;
    // Whole rows, rounded toward zero: at a height of 16 a change of 40 pixels moves by 2 rows and
    // one of 15 by none.
    const int64_t rows = (NewScrollY - OldScrollY) / h;
    if (rows == 0) return 0;
    if (std::abs(rows) <= std::max(1, e.FVisibleLineCount)) {
        // A step of a few rows (line, page, wheel) moves by rows.
        if (rows > 0) {
            EnsureTable(Editor);
            const int32_t target = e.FVisibleFirstQuickWordWrapLine + int32_t(rows);
            if (HasText(Editor, target)) {
                QWW_SetVisibleFirstLines(Editor, target);
            } else {
                // Never beyond the last row of the document.
                int32_t last = TableSize(Editor) - 1;
                // Filler rows at the table's tail are passed over. If no row holds text, index 0
                // is left and QWW_SetVisibleFirstLines refuses it.
                while (last > 0 && !HasText(Editor, last))
                    --last;
                QWW_SetVisibleFirstLines(Editor, last);
            }
        } else if (-rows <= e.FVisibleFirstQuickWordWrapLine) {
            e.FVisibleFirstQuickWordWrapLine -= int32_t(-rows);
            e.FDoCalc_QWW = true;
        } else {
            // The rows above the view in the first line are used up first: with 2 of them and a
            // step of 5, the view goes 3 rows back from that line's first row.
            MoveBackRows(Editor, -rows - e.FVisibleFirstQuickWordWrapLine, true);
        }
    } else {
        // A thumb move goes to a logical line, from its first row.
        e.FFirstQuickWordWrapReturnCharY =
            std::clamp<int64_t>(NewScrollY / h, 0, std::max<int64_t>(0, c.C_LastReturnCharY));
        e.FVisibleFirstQuickWordWrapLine = 0;
        e.FDoCalc_QWW = true;
    }
    // Replaces the requested position by one worked out from the first line, since the scroll bar
    // follows logical lines while a small step moves by rows.
    SyncScroll(Editor);
    e.InvalidateEditor();
    // In logical lines and positive when the view went up; 0 also when the view moved only within
    // one long line.
    return oldLine - e.FFirstQuickWordWrapReturnCharY;
}

// ---- tests on table rows ----

bool QWW_IsTopLine(const TCustomEditor* Editor, int32_t Index) {
    return On(Editor) && Index == 0 && InTable(Editor, 0) && Editor->FVisibleFirstQuickWordWrapLine == 0 &&
           Editor->FQuickWordWrapLineData[0].qwwReturnLine == 0;
}

bool QWW_IsLastLine(TCustomEditor* Editor, int32_t Index) {
    if (!On(Editor) || !RowValid(Editor, Index)) return false;
    const TQuickWordWrapLineData& d = Editor->FQuickWordWrapLineData[size_t(Index)];
    // The line number does not settle it alone, because the last logical line may take several
    // rows; only the one ending in EOF_CHAR is the document's last.
    if (d.qwwReturnLine != Editor->FCommon->C_LastReturnCharY) return false;
    TBlockText b(Editor, d.qwwMassIndex);
    const int32_t last = d.qwwStrIndex + d.qwwLineLen - 1;
    return last <= b.Size() && b.Text()[last - 1].unicode() == EOF_CHAR;
}

bool QWW_IsLineTop(const TCustomEditor* Editor, int32_t Index) {
    return On(Editor) && HasFlag(Editor, Index, liPreLineEnd);
}

bool QWW_IsLineEnd(const TCustomEditor* Editor, int32_t Index) {
    return On(Editor) && HasFlag(Editor, Index, liLineEnd);
}

bool QWW_CurIsTopLine(const TCustomEditor* Editor) {
    return On(Editor) && QWW_IsTopLine(Editor, CaretIndex(Editor));
}

bool QWW_CurIsLastLine(TCustomEditor* Editor) {
    return On(Editor) && QWW_IsLastLine(Editor, CaretIndex(Editor));
}

bool QWW_CurIsLineTop(const TCustomEditor* Editor) {
    return On(Editor) && QWW_IsLineTop(Editor, CaretIndex(Editor));
}

bool QWW_CurIsLineEnd(const TCustomEditor* Editor) {
    return On(Editor) && QWW_IsLineEnd(Editor, CaretIndex(Editor));
}

int32_t QWW_GetLineCount(const TCustomEditor* Editor, int32_t Index) {
    if (!On(Editor) || !InTable(Editor, Index)) return 0;
    // Counts outward from the row to the marks at both ends of its line: for the second of four
    // rows, one above and two below are added to the row itself.
    int32_t n = 1;
    for (int32_t i = Index; i > 0 && !HasFlag(Editor, i, liPreLineEnd); --i)
        ++n;
    for (int32_t i = Index; i + 1 < TableSize(Editor) && !HasFlag(Editor, i, liLineEnd); ++i)
        ++n;
    return n;
}

// ---- positions ----

int32_t QWW_GetPosY(const TCustomEditor* Editor, int32_t Row) {
    if (!On(Editor)) return 0;
    // Row counts from the first visible row, so rows above the view give smaller and even negative
    // values; row 3 with height 16 and margin 10 lies at 58. The sum is made in 64 bits and held
    // to half the 32-bit range, which leaves callers room to add a few line heights without
    // overflow.
    const int64_t y = int64_t(Row) * LineHeight(*Editor->FCommon) + Editor->FMarginY;
    return int32_t(std::clamp<int64_t>(y, INT32_MIN / 2, INT32_MAX / 2));
}

int64_t QWW_GetCharY(const TCustomEditor* Editor, int32_t Y) {
    if (!On(Editor)) return 0;
    // A Y above the text area keeps the caret's own row.
    int32_t i = CaretIndex(Editor);
    if (Y >= Editor->FMarginY)
        i = (Y - Editor->FMarginY) / LineHeight(*Editor->FCommon) + Editor->FVisibleFirstQuickWordWrapLine;
    // For a row outside the table its index stands in for a line number, held at 0 or above.
    const int64_t line = InTable(Editor, i) ? Editor->FQuickWordWrapLineData[size_t(i)].qwwReturnLine : i;
    return std::max<int64_t>(0, line);
}

TQWW_CharPos QWW_GetCharPos(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Index) {
    TQWW_CharPos r;
    const int32_t n = int32_t(Text.size());
    if (n == 0 || Start < 1 || Start > n) return r;
    int32_t lineEnd = Start;
    while (lineEnd < n && !TBlockText::IsLineEndCode(Text[lineEnd - 1].unicode()))
        ++lineEnd;
    // Index counts from 1 within the line. With Start = 11, rows at 11..20 and 21..25 and Index =
    // 12, target is 22, in row 1; that row starts at 21 and CharX is 12 + 11 - 21 = 2.
    const int32_t target = Start + std::max(1, Index) - 1;
    bool found = false;
    CutLine(Editor, Text, Start, lineEnd, [&](int32_t f, int32_t last, int32_t row, bool ends) {
        // CutLine goes on to the line's end, so found protects the first match. An index past the
        // line falls to its last row.
        if (found || (target > last && !ends)) return;
        r.QWW_CharX = Index + Start - f;
        r.QWW_CharY = row;
        r.QWW_LineTopIndex = f;
        found = true;
    });
    r.QWW_CharX = std::max(0, r.QWW_CharX);
    r.QWW_CharY = std::max(0, r.QWW_CharY);
    r.QWW_LineTopIndex = std::max(0, r.QWW_LineTopIndex);
    return r;
}

TQWW_CharPos QWW_CalcCharPos(TCustomEditor* Editor, int32_t MassIndex, int32_t Start, int32_t Index) {
    if (!On(Editor) || !HasBlocks(*Editor->FCommon) || MassIndex < 0 ||
        MassIndex >= Editor->FCommon->C_Lines->Count())
        return {};
    TBlockText b(Editor, MassIndex);
    return QWW_GetCharPos(Editor, b.Text(), Start, Index);
}

// ---- caret and jumps ----

bool QWW_MoveCurCharIndexA(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX, bool DoCalc,
                           bool DoMove, int64_t& ReturnLine, int32_t& Row, int32_t& Pos) {
    // Also on failure ReturnLine names the line of the last row passed; it stays -1 when the index
    // lies before the table. Row and Pos are then 0 and carry no meaning.
    ReturnLine = -1;
    Row = 0;
    Pos = 0;
    if (!On(Editor)) return false;
    TCustomEditor& e = *Editor;
    if (DoCalc) {
        QWW_DoCalcDrawInfo(Editor);
        e.InvalidateEditors();
    }
    // OverCharX is how far the caret stands beyond a real character. It is taken off for the
    // search and added to Pos again: in a row of 10 characters from index 100, CharIndex 113 with
    // OverCharX 4 searches for 109 and gives Pos 13.
    const int64_t target = CharIndex - OverCharX;
    const int32_t shownEnd = e.FVisibleFirstQuickWordWrapLine + ShownRows(Editor);
    int64_t run = e.FFirstQuickWordWrapCharIndex;
    for (int32_t i = 0; i < TableSize(Editor) && i < shownEnd; ++i) {
        const TQuickWordWrapLineData& d = e.FQuickWordWrapLineData[size_t(i)];
        if (d.qwwMassIndex < 0) break;
        if (target < run) break;
        ReturnLine = d.qwwReturnLine;
        // Rows above the view only add to the running index. A position in one of them counts as
        // not found, so that the caller can move the view to it.
        if (i >= e.FVisibleFirstQuickWordWrapLine && target < run + d.qwwLineLen) {
            Row = i;
            Pos = int32_t(target - run) + OverCharX;
            if (DoMove) QWW_MoveLine_Index(Editor, Row, Pos);
            return true;
        }
        run += d.qwwLineLen;
    }
    return false;
}

bool QWW_MoveCurCharXCharY(TCustomEditor* Editor, int32_t CharX, bool DoCalc, int64_t CharY, bool DoMove,
                           int64_t& CharIndex, int32_t& Row, int32_t& Pos) {
    Row = 0;
    Pos = 0;
    if (!On(Editor)) return false;
    TCustomEditor& e = *Editor;
    if (DoCalc) {
        QWW_DoCalcDrawInfo(Editor);
        e.InvalidateEditors();
    }
    const int32_t shownEnd = e.FVisibleFirstQuickWordWrapLine + ShownRows(Editor);
    int64_t run = e.FFirstQuickWordWrapCharIndex;
    // The column at which the row begins in its logical line. With rows of 10 characters each,
    // column 14 passes the first row and gives position 4 of the second.
    int32_t sum = 0;
    for (int32_t i = 0; i < TableSize(Editor) && i < shownEnd; ++i) {
        const TQuickWordWrapLineData& d = e.FQuickWordWrapLineData[size_t(i)];
        if (d.qwwMassIndex < 0 || d.qwwReturnLine > CharY) break;
        if (d.qwwReturnLine == CharY) {
            // A position past the line end stays on the line's last row.
            const bool holds = CharX < sum + d.qwwLineLen || HasFlag(Editor, i, liLineEnd);
            if (holds && i >= e.FVisibleFirstQuickWordWrapLine && CharX >= sum) {
                Row = i;
                Pos = CharX - sum;
                // The index stops at the row's last character while Pos keeps the full distance:
                // position 12 in a row of 10 gives run + 9.
                CharIndex = run + std::min(Pos, d.qwwLineLen - 1);
                if (DoMove) QWW_MoveLine_Index(Editor, Row, Pos);
                return true;
            }
            sum += d.qwwLineLen;
        }
        run += d.qwwLineLen;
    }
    // On failure the caller gets the index at which the search stopped, not a position for the
    // requested column.
    CharIndex = run;
    return false;
}

void QWW_MoveLine_Index(TCustomEditor* Editor, int32_t Row, int32_t Pos) {
    if (!On(Editor) || !HasText(Editor, Row)) return;
    TCustomEditor& e = *Editor;
    TCommonData& c = *e.FCommon;
    if (!RowValid(Editor, Row)) {
        // The row's block changed since the table was computed.
        QWW_DoCalcDrawInfo(Editor);
        // After a rebuild the same index may lie beyond the text; the caret then stays where it
        // is.
        if (!RowValid(Editor, Row)) return;
    }
    // Copied because a rebuild clears the vector, and a reference into it would not outlive that.
    const TQuickWordWrapLineData d = e.FQuickWordWrapLineData[size_t(Row)];
    const int64_t rowStart = RowCharIndex(Editor, Row);
    const int32_t inRow = std::clamp(Pos, 0, d.qwwLineLen - 1);
    // The index includes the part beyond the row's last character, and the second value says how
    // large that part is: position 12 in a row of 10 has inRow 9 and 3 over.
    SetCurCharIndex(Editor, rowStart + Pos, Pos - inRow);
    // The row placed on becomes the caret's row: a position at the start of a row stays there.
    e.FCurQuickWordWrapLine = Row - e.FVisibleFirstQuickWordWrapLine;
    // These fields have to be set before QWW_CalcCaretPos: FindCaretRow reads them to choose
    // between the end of one row and the start of the next, which share a document index.
    c.C_QWW_CurCharY = d.qwwWordWrapLine;
    c.C_QWW_CurCharX = Pos;
    QWW_CalcCaretPos(Editor);
    CaretShow(Editor);
}

void QWW_JumpA(TCustomEditor* Editor, int32_t Pos, int64_t ReturnLine) {
    if (!On(Editor) || !HasBlocks(*Editor->FCommon)) return;
    TCustomEditor& e = *Editor;
    TCommonData& c = *e.FCommon;
    // Chooses a view start that puts the line about the middle of the pane. The caret is not moved
    // and the table is not rebuilt; the QWW_JumpChar functions do both afterwards.
    ReturnLine = std::clamp<int64_t>(ReturnLine, 0, std::max<int64_t>(0, c.C_LastReturnCharY));
    const int32_t w = ShownRows(Editor);
    c.C_CalcFlag = 3;
    CalcTempInfoFromReturnLine(Editor, ReturnLine);
    int32_t t = 0, k = 0;
    int64_t lineTop = 0;
    {
        // The enclosing braces end this object's life before WalkBack opens blocks of its own.
        TBlockText b(Editor, c.C_TempMassIndex);
        const int32_t first =
            b.LineEndBefore(std::clamp(c.C_TempLineTopMassCharIndex, 1, std::max(1, b.Size()))) + 1;
        lineTop = c.C_TempMassTopCharIndex + first - 1;
        t = CutLine(Editor, b.Text(), first, LineEndOf(b, first),
                    [&](int32_t f, int32_t last, int32_t n, bool ends) {
                        // k becomes the number, from 1, of the row holding column Pos, or of the
                        // last row for a column past the line. A negative Pos matches no row, and
                        // the max below makes it the first.
                        if (k == 0 && (Pos <= last - first || ends) && Pos >= f - first) k = n + 1;
                    });
    }
    k = std::max(k, 1);
    e.FDoCalc_QWW = true;
    const auto firstLine = [&](int64_t Line, int64_t Top, int32_t V) {
        e.FFirstQuickWordWrapReturnCharY = Line;
        e.FFirstQuickWordWrapCharIndex = Top;
        e.FVisibleFirstQuickWordWrapLine = V;
    };
    // A line that fills the pane cannot be centred, so the view starts inside it if need be: with
    // w = 20 and the wanted row k = 26, six rows are skipped and row 26 is the bottom one.
    if (w - t < 1) {
        firstLine(ReturnLine, lineTop, w < k ? k - w : 0);
        return;
    }
    // The free rows are split in two: 20 shown and a line of 4 leave 8 above it. A single free row
    // cannot be split, and the line then starts at the top.
    const int32_t half = (w - t) / 2;
    if (half < 1) {
        firstLine(ReturnLine, lineTop, 0);
        return;
    }
    int64_t s = 0;
    const bool found = WalkBack(Editor, ReturnLine, [&](int64_t line, int32_t rows, int64_t top) {
        s += rows;
        // Goes back until at least half rows stand before the line. For half = 8 and earlier lines
        // of 5 and 6 rows the sum is 11, so the view starts 11 - 8 = 3 rows into the line of 6.
        if (half - s >= 1) return false;
        firstLine(line, top, int32_t(s - half));
        return true;
    });
    // Near the document start the view begins at its first row.
    if (!found) firstLine(0, 0, 0);
}

void QWW_JumpCharIndex(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX, int64_t& ReturnLine,
                       int32_t& Row, int32_t& Pos) {
    ReturnLine = -1;
    Row = Pos = 0;
    if (!On(Editor) || !HasBlocks(*Editor->FCommon)) return;
    TCommonData& c = *Editor->FCommon;
    c.C_CalcFlag = 3;
    CalcTempInfoFromCharIndex(
        Editor, std::clamp<int64_t>(CharIndex - OverCharX, 0, std::max<int64_t>(0, c.C_LastCharIndex)));
    // The block's first line number plus the line's number inside the block. It is read now
    // because QWW_JumpA fills the C_Temp fields anew.
    ReturnLine = c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY;
    QWW_JumpA(Editor, int32_t(std::max<int64_t>(0, CharIndex - OverCharX - c.C_TempLineTopCharIndex)),
              ReturnLine);
    // DoCalc is needed here, since QWW_JumpA has only set the view start and the table still
    // describes the old view.
    QWW_MoveCurCharIndexA(Editor, CharIndex, OverCharX, true, true, ReturnLine, Row, Pos);
}

void QWW_JumpCharXCharY(TCustomEditor* Editor, int32_t CharX, int64_t CharY, int64_t& CharIndex, int32_t& Row,
                        int32_t& Pos) {
    Row = Pos = 0;
    if (!On(Editor) || !HasBlocks(*Editor->FCommon)) return;
    QWW_JumpA(Editor, CharX, CharY);
    QWW_MoveCurCharXCharY(Editor, CharX, true, CharY, true, CharIndex, Row, Pos);
}

void QWW_MoveCurCharIndex(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX, int32_t CalcFlag) {
    if (!On(Editor)) return;
    int64_t line = 0;
    int32_t row = 0, pos = 0;
    EnsureTable(Editor);
    // The shown rows are tried first, so the view stays as it is when the target is visible; a
    // jump would centre it.
    if (QWW_MoveCurCharIndexA(Editor, CharIndex, OverCharX, false, true, line, row, pos)) return;
    Editor->FCommon->C_CalcFlag = CalcFlag;
    QWW_JumpCharIndex(Editor, CharIndex, OverCharX, line, row, pos);
}

void QWW_MoveCurrent(TCustomEditor* Editor, int32_t CharX, int64_t CharY, int32_t CalcFlag) {
    if (!On(Editor)) return;
    int64_t index = 0;
    int32_t row = 0, pos = 0;
    EnsureTable(Editor);
    if (QWW_MoveCurCharXCharY(Editor, CharX, false, CharY, true, index, row, pos)) return;
    Editor->FCommon->C_CalcFlag = CalcFlag;
    QWW_JumpCharXCharY(Editor, CharX, CharY, index, row, pos);
}

void QWW_CalcCaretPos(TCustomEditor* Editor) {
    if (!On(Editor) || !HasBlocks(*Editor->FCommon)) return;
    TCustomEditor& e = *Editor;
    TCommonData& c = *e.FCommon;
    EnsureTable(Editor);
    int32_t row = 0, pos = 0;
    if (!FindCaretRow(Editor, row, pos) || !RowValid(Editor, row)) {
        // One line height above the pane's upper edge, so a caret whose row is not shown is out of
        // sight.
        e.FCurrentY = -int64_t(LineHeight(c));
        return;
    }
    const TQuickWordWrapLineData d = e.FQuickWordWrapLineData[size_t(row)];
    // On a row that goes on in the next one the caret may stand after its last character.
    const int32_t inRow = std::clamp(pos, 0, HasFlag(Editor, row, liLineEnd) ? d.qwwLineLen - 1 : d.qwwLineLen);
    // Written back from the lookup, which brings the caret's row in line with the view again after
    // a scroll.
    e.FCurQuickWordWrapLine = row - e.FVisibleFirstQuickWordWrapLine;
    c.C_QWW_CurCharX = pos;
    c.C_QWW_CurCharY = d.qwwWordWrapLine;
    c.C_QWW_CurLineTopIndex = d.qwwLineTopIndex;
    TBlockText b(Editor, d.qwwMassIndex);
    // GetPosXA measures up to inRow, and each column beyond that is one C_SpaceWidthA wide.
    // Position 12 in a row of 10 that ends its line is measured to 9 with three space widths
    // added.
    e.FCurrentX = GetPosXA(Editor, b.Text(), d.qwwStrIndex, inRow, true) + (pos - inRow) * c.C_SpaceWidthA;
    e.FCurrentY = QWW_GetPosY(Editor, e.FCurQuickWordWrapLine);
}

// ---- invalidation ----

namespace {

// The pixel band of visible rows Row1 .. Row2 (-1: the last table row), or false when nothing of
// it lies in the table.
bool RowBand(TCustomEditor* e, int32_t Row1, int32_t Row2, int32_t& Top, int32_t& Bottom) {
    const TCommonData& c = *e->FCommon;
    // Like Row1 and Row2 this counts from the first visible row, not from the table's start.
    const int32_t last = TableSize(e) - 1 - e->FVisibleFirstQuickWordWrapLine;
    if (TableSize(e) == 0) return false;
    if (Row2 == -1) Row2 = last;
    if (Row1 > Row2) std::swap(Row1, Row2);
    if (Row1 > last) return false;
    if (Row2 < 0 && !(c.C_LastLineChanged && !e->FVScaleOnlyScrolling)) return false;
    // The band takes in one more row on either side: rows 3 to 5 at height 16 without a margin
    // reach from 32 to 112, which is rows 2 to 6. It is then cut to the pane, and false means that
    // nothing is left.
    Top = std::max(0, QWW_GetPosY(e, Row1 - 1));
    Bottom = std::min(QWW_GetPosY(e, std::min(Row2, last)) + 2 * LineHeight(c), e->FClientHeight);
    return Top < Bottom;
}

// The visible rows of logical lines Line1 .. Line2 (ordered; Line2 beyond the table: the end).
bool LineRows(const TCustomEditor* e, int64_t Line1, int64_t Line2, int32_t& Row1, int32_t& Row2) {
    const int32_t v = e->FVisibleFirstQuickWordWrapLine;
    int32_t first = -1, last = -1;
    for (int32_t i = 0; i < TableSize(e); ++i) {
        const int64_t l = e->FQuickWordWrapLineData[size_t(i)].qwwReturnLine;
        if (l < Line1) continue;
        if (l > Line2) break;
        if (first < 0) first = i;
        last = i;
    }
    if (first < 0) {
        // Lines above the table reach into it when they end below its first line.
        if (TableSize(e) == 0 || Line2 < e->FQuickWordWrapLineData[0].qwwReturnLine) return false;
        if (Line1 > e->FQuickWordWrapLineData.back().qwwReturnLine) return false;
        first = 0;
        last = TableSize(e) - 1;
    }
    // A range that goes on past the table's last line reaches to its last row, filler rows
    // included.
    if (Line2 > e->FQuickWordWrapLineData.back().qwwReturnLine) last = TableSize(e) - 1;
    // The part above the view is cut off; a range that lies wholly above it leaves Row2 negative
    // and the result is false.
    Row1 = std::max(0, first - v);
    Row2 = last - v;
    return Row2 >= 0;
}

} // namespace

void QWW_PartialInvalidate(TCustomEditor* Editor, int32_t X1, int32_t X2, int32_t Row1, int32_t Row2) {
    if (!On(Editor)) return;
    TCustomEditor& e = *Editor;
    // -1 stands for the right edge: the large value is cut to the client width below, where the
    // sum is made in 64 bits.
    if (X2 == -1) X2 = 0x3FFFFFFF;
    if (X1 > X2) std::swap(X1, X2);
    int32_t top = 0, bottom = 0;
    if (!RowBand(Editor, Row1, Row2, top, bottom)) return;
    // X1 counts from the text's left edge at FMarginXA, and the result is held right of the
    // ruler's edge at FMarginX. A negative X1 starts at 0 instead and so takes in the ruler as
    // well.
    const int32_t left = X1 < 0 ? 0 : std::max(X1 + e.FMarginXA, e.FMarginX);
    const int32_t right = int32_t(std::min<int64_t>(int64_t(X2) + e.FMarginXA, e.FClientWidth));
    // A QRect made from two corner points contains both of them, hence right - 1 and bottom - 1.
    if (left < right) e.InvalidateAddRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), true);
}

void QWW_VScaleInvalidate(TCustomEditor* Editor, int32_t Row1, int32_t Row2) {
    if (!On(Editor) || !Editor->FShowVScale) return;
    TCustomEditor& e = *Editor;
    TCommonData& c = *e.FCommon;
    const auto& w = c.C_WindowOption;
    // Leaves early when none of the conditions that can change the ruler's content holds, so an
    // ordinary caret move does not repaint it.
    if (!e.FVScaleOnlyScrolling && c.C_LineMarkCount == 0 && !c.C_SelectDropping &&
        !w.Contains(woEditVScaleChange) && !c.C_ShowWordWrapOnlyReturn && !c.C_LastLineChanged &&
        !(w.Contains(woVScaleShowEndFigure) && !w.Contains(woOnlyReturnLineNum) && !w.Contains(woPageVScale)))
        return;
    const bool counts = c.C_LastLineChanged || c.C_LastReturnChanged;
    // The caret shown from here asks for the ruler's rows again: that second request only repaints.
    static bool showingCaret = false;
    if ((counts || c.C_ShowWordWrapOnlyReturn) && !showingCaret) {
        // The flag is static and so shared by all panes. Clearing it in a destructor means that an
        // exception from CaretShow cannot leave it set, which would suppress this step from then
        // on.
        struct Showing {
            Showing() { showingCaret = true; }
            ~Showing() { showingCaret = false; }
        } showing;
        CaretShow(Editor);
    }
    if (e.FVScaleOnlyScrolling && counts) Row2 = -1;
    e.FDoDrawVScale = true;
    int32_t top = 0, bottom = 0;
    if (e.FMarginX > 0 && RowBand(Editor, Row1, Row2, top, bottom))
        e.InvalidateAddRect(QRect(QPoint(0, top), QPoint(e.FMarginX - 1, bottom - 1)), true);
}

void QWW_CurLineInvalidate(TCustomEditor* Editor, int32_t Before, int32_t After) {
    if (!On(Editor) || !HasText(Editor, CaretIndex(Editor))) return;
    const int32_t cur = Editor->FCurQuickWordWrapLine;
    // After includes the caret's own row: Before = 1 and After = 2 at row 5 give rows 4 to 6.
    const int32_t row1 = std::max(0, cur - Before), row2 = cur + After - 1;
    QWW_VScaleInvalidate(Editor, row1, row2);
    QWW_PartialInvalidate(Editor, Editor->FMarginX, Editor->FClientWidth, row1, row2);
}

void QWW_Invalidate(TCustomEditor* Editor, uint8_t Kind) {
    if (!On(Editor)) return;
    // The two ends may come in either order, because RowBand sorts them.
    const int32_t row1 = Editor->FCurQuickWordWrapLine, row2 = Editor->FSelStopQuickWordWrapLine;
    if (Kind == 0)
        QWW_PartialInvalidate(Editor, -1, -1, row1, row2);
    else if (Kind == 1)
        QWW_VScaleInvalidate(Editor, row1, row2);
}

void QWW_PartialInvalidateLines(TCustomEditor* Editor, int32_t X1, int32_t X2, int64_t Line1, int64_t Line2) {
    if (!On(Editor)) return;
    if (TableSize(Editor) == 0) {
        // Nothing computed yet: the next paint computes the table over the whole text area.
        Editor->InvalidateAddRect(QRect(0, 0, Editor->FClientWidth, Editor->FClientHeight), true);
        return;
    }
    if (Line2 == -1) Line2 = INT64_MAX;
    if (Line1 > Line2) std::swap(Line1, Line2);
    int32_t row1 = 0, row2 = 0;
    if (!LineRows(Editor, Line1, Line2, row1, row2)) return;
    // A changed line may take more or fewer rows: everything below it moves.
    if (Editor->FCommon->C_TextChanged || Editor->FDoCalc_QWW) {
        row2 = -1;
        X1 = -1;
        X2 = -1;
    }
    QWW_PartialInvalidate(Editor, X1, X2, row1, row2);
}

void QWW_VScaleInvalidateLines(TCustomEditor* Editor, int64_t Line1, int64_t Line2) {
    if (!On(Editor)) return;
    if (Line2 == -1) Line2 = INT64_MAX;
    if (Line1 > Line2) std::swap(Line1, Line2);
    int32_t row1 = 0, row2 = 0;
    if (!LineRows(Editor, Line1, Line2, row1, row2)) return;
    // As above, an edit can shift the rows below it, so the ruler is repainted down to the table's
    // last row.
    if (Editor->FCommon->C_TextChanged || Editor->FDoCalc_QWW) row2 = -1;
    QWW_VScaleInvalidate(Editor, row1, row2);
}

// ---- painting ----

namespace {

// Which part of the row [RowStart, RowStart + Len) a stream selection [SelLo, SelHi) covers.
void DrawSerialRow(TCustomEditor* e, QStringView Text, int32_t First, int32_t Last, int64_t RowStart,
                   int64_t Y, int32_t& RunIndex, int64_t SelLo, int64_t SelHi, const TDrawSelectPart& Draw) {
    const int64_t rowEnd = RowStart + (Last - First + 1);
    // Both ranges leave out their end, so a selection that stops exactly at RowStart does not
    // touch this row.
    if (SelHi <= RowStart || SelLo >= rowEnd) {
        int32_t x = e->FMarginXA;
        int64_t y = Y;
        DrawStr(e, Text, First, Last, x, y, RunIndex);
        return;
    }
    if (SelLo <= RowStart && SelHi >= rowEnd) {
        DrawSelectStrA(e, Text, First, Last, e->FMarginXA, Y, RunIndex, true, false, Draw);
        return;
    }
    // The selection's ends as columns of this row: for a row at 100..109 and a selection from 104
    // up to 200, a is 4 and b is 10. They are turned into pixels and then into the part to draw.
    const int32_t a = int32_t(std::max(SelLo, RowStart) - RowStart),
                  b = int32_t(std::min(SelHi, rowEnd) - RowStart);
    const TSelectInfo s =
        GetSelectInfo(e, Text, First, GetPosXA(e, Text, First, a, false), GetPosXA(e, Text, First, b, false));
    DrawSelectStrB(e, Text, First, Last, s.PosX1, s.PosX2, s.CharIndex1, s.CharIndex2, Y, RunIndex, false,
                   Draw);
}

} // namespace

void QWW_DrawEditRect(TCustomEditor* Editor, bool DrawAll) {
    if (!On(Editor)) return;
    TCustomEditor& e = *Editor;
    TCommonData& c = *e.FCommon;
    // Rebuilt on each call, so rows are cut from the present text and width before one is drawn.
    QWW_DoCalcDrawInfo(Editor);
    e.FFileEndPage = false;
    const int32_t h = LineHeight(c);
    const bool runs = HasColorRunSources(c);
    const TSelectType type = c.C_SelectType;
    const bool box =
        type == stBox || type == stHScale || type == stHScale_Ruler || type == stHScale_CSV_Header;
    // A box counts even when both character indexes are equal, since its width comes from
    // C_SelStartX and C_SelStopX.
    const bool selected = !c.C_Deleting && type != stNone && c.C_DoDrawSelection &&
                          (box || c.C_SelStartCharIndex != c.C_SelStopCharIndex);
    const int64_t boxLo = std::min(c.C_SelStartCharY, c.C_SelStopCharY);
    const int64_t boxHi = std::max(c.C_SelStartCharY, c.C_SelStopCharY);
    const int64_t selLo = std::min(c.C_SelStartCharIndex, c.C_SelStopCharIndex);
    const int64_t selHi = std::max(c.C_SelStartCharIndex, c.C_SelStopCharIndex);
    const TDrawSelectPart draw = selected ? DrawSelectPartOf(Editor) : TDrawSelectPart{};
    const bool wasSelected = c.C_IsSelected;
    c.C_IsSelected = false;
    // Puts the selection flag back and clears the drawing block index on every way out, exceptions
    // included.
    struct Restore {
        TCommonData& c;
        bool s;
        ~Restore() {
            c.C_IsSelected = s;
            c.C_DrawingMassIndex = -1;
        }
    } restore{c, wasSelected};
    int64_t run = e.FFirstQuickWordWrapCharIndex;
    for (int32_t i = 0; i < e.FVisibleFirstQuickWordWrapLine && i < TableSize(Editor); ++i)
        run += e.FQuickWordWrapLineData[size_t(i)].qwwLineLen;
    // Rows are drawn over a cleared text area: a row cut inside its line draws only its characters.
    if (e.FCanvas && e.FMarginX < e.FClientWidth && e.FMarginY < e.FClientHeight)
        RectFillA(Editor, e.FMarginX, e.FMarginY, e.FClientWidth, e.FClientHeight);
    std::unique_ptr<TBlockText> b;
    int32_t block = -1, runIndex = 0;
    // QRect::bottom() is the last pixel row inside the rectangle, hence the + 1 for a bound that
    // is itself excluded. Outside a paint the whole client height is taken.
    const int32_t clipTop = e.FPainting ? e.FClipHandle.boundingRect().top() : 0;
    const int32_t clipBottom = e.FPainting ? e.FClipHandle.boundingRect().bottom() + 1 : e.FClientHeight;
    int32_t row = 0;
    for (int32_t i = e.FVisibleFirstQuickWordWrapLine; i < TableSize(Editor); ++i, ++row) {
        const int32_t y = QWW_GetPosY(Editor, row);
        if (y >= e.FClientHeight || !RowValid(Editor, i)) break;
        const TQuickWordWrapLineData& d = e.FQuickWordWrapLineData[size_t(i)];
        // Neighbouring rows often share a block, so it is opened once for all of them. text points
        // into the block object and is valid only until b is replaced.
        if (d.qwwMassIndex != block) {
            b.reset();
            block = d.qwwMassIndex;
            b = std::make_unique<TBlockText>(Editor, block);
            if (b->Loaded() && IsUsingBlock(c, block)) b->Keep();
        }
        const QStringView text = b->Text();
        const int32_t first = d.qwwStrIndex, last = d.qwwStrIndex + d.qwwLineLen - 1;
        if (DrawAll || (y + h > clipTop && y < clipBottom)) {
            c.C_DrawingMassIndex = block;
            runIndex = 0;
            if (runs) {
                bool overEnd = false;
                // run - first + 1 is the document index of the block's first character: a row at
                // index 250 and block position 51 gives 200. The colour runs are built for this
                // one row, which is why runIndex starts at 0 each time.
                CalcDrawStrFontInfo(Editor, overEnd, text, run - first + 1, first, last);
                c.C_SearchOverReturn = overEnd;
            }
            if (selected && box && d.qwwReturnLine >= boxLo && d.qwwReturnLine <= boxHi) {
                // A box covers the same columns on every row of its lines.
                const TSelectInfo s = GetSelectInfo(Editor, text, first, c.C_SelStartX, c.C_SelStopX);
                DrawSelectStrB(Editor, text, first, last, s.PosX1, s.PosX2, s.CharIndex1, s.CharIndex2, y,
                               runIndex, false, draw);
            } else if (selected && !box) {
                DrawSerialRow(Editor, text, first, last, run, y, runIndex, selLo, selHi, draw);
            } else {
                int32_t x = e.FMarginXA;
                int64_t yy = y;
                DrawStr(Editor, text, first, last, x, yy, runIndex);
            }
        }
        if (d.qwwReturnLine == c.C_LastReturnCharY && text[last - 1].unicode() == EOF_CHAR) {
            e.FFileEndPage = y < e.FClientHeight;
            e.FFileEndPos = y + h;
            // A count and not an index: QWW_MoveBottom adds the first visible row and takes off 1
            // to get the end mark's table index.
            e.FFileEndLine = row + 1;
        }
        // Also needed for rows outside the clip; if one were left out, the selection and colour
        // runs of the rows after it would be shifted.
        run += d.qwwLineLen;
    }
    if (e.FFileEndPage) {
        // Below the end mark the pane stays empty.
        const int32_t top = QWW_GetPosY(Editor, e.FFileEndLine);
        if (top < e.FClientHeight && e.FMarginX < e.FClientWidth)
            RectFillA(Editor, e.FMarginX, top, e.FClientWidth, e.FClientHeight);
    } else {
        e.FFileEndLine = -1;
        e.FFileEndPos = -1;
    }
    if (e.FReOpen) {
        // Cleared before the caret is placed, because QWW_MoveLine_Index may rebuild the table and
        // the rebuild picks its lookup flag by FReOpen.
        e.FReOpen = false;
        QWW_MoveLine_Index(Editor, CaretIndex(Editor), c.C_QWW_CurCharX);
    }
}

// ---- keys and the mouse ----

namespace {

// The table index of the text row holding document index Index; -1 when the table does not hold it.
int32_t RowOfIndex(const TCustomEditor* e, int64_t Index) {
    // Searches the whole table, rows above and below the view included. An index at a break
    // belongs to the row it begins: with rows at 100..109 and 110..119, index 110 gives the
    // second.
    int64_t run = e->FFirstQuickWordWrapCharIndex;
    for (int32_t i = 0; i < TableSize(e) && HasText(e, i); ++i) {
        const int32_t len = e->FQuickWordWrapLineData[size_t(i)].qwwLineLen;
        if (Index < run) return -1;
        if (Index < run + len) return i;
        run += len;
    }
    return -1;
}

// The caret's table index, the view jumping to it first when it is not among the shown rows; -1
// when it cannot be found.
int32_t ShownCaretRow(TCustomEditor* e) {
    TCommonData& c = *e->FCommon;
    EnsureTable(e);
    int64_t line = 0;
    int32_t row = 0, pos = 0;
    if (FindCaretRow(e, row, pos)) return row;
    // The jump centres the view and rebuilds the table, so the row is looked up once more instead
    // of being carried over.
    QWW_JumpCharIndex(e, c.C_CurCharIndex, c.C_CurOverCharX, line, row, pos);
    EnsureTable(e);
    return FindCaretRow(e, row, pos) ? row : -1;
}

// The position (from 0) under pixel X in table row Row, not past the row's last character.
int32_t PosUnder(TCustomEditor* e, int32_t Row, int32_t X) {
    // Row must hold text; its data are read without a test.
    const TQuickWordWrapLineData& d = e->FQuickWordWrapLineData[size_t(Row)];
    TBlockText b(e, d.qwwMassIndex);
    const int32_t pos = GetCharXInfoA(e, b.Text(), d.qwwStrIndex, e->FMarginXA, X).CharX;
    return std::clamp(pos, 0, std::max(0, d.qwwLineLen - 1));
}

// Places the caret at position Pos of table row Row, first scrolling the view by rows so that the
// row is shown (the caret is found again by its document index after a scroll).
void PlaceOnRow(TCustomEditor* e, int32_t Row, int32_t Pos) {
    const int32_t v = e->FVisibleFirstQuickWordWrapLine;
    // Taken before the view moves, since a document index still holds after the rebuild and a
    // table index does not.
    const int64_t index = RowCharIndex(e, Row) + Pos;
    if (Row >= v && Row < v + ShownRows(e)) {
        QWW_MoveLine_Index(e, Row, Pos);
        return;
    }
    // A row above the view becomes its first and a row below becomes its last: row 35 with 20 rows
    // shown starts the view at 16.
    QWW_SetVisibleFirstLines(e, Row < v ? Row : Row - ShownRows(e) + 1);
    QWW_DoCalcDrawInfo(e);
    e->InvalidateEditors();
    const int32_t row = RowOfIndex(e, index);
    if (row >= 0) QWW_MoveLine_Index(e, row, int32_t(index - RowCharIndex(e, row)));
}

// One row up or down from the caret's row; false at the document's first or last row.
bool StepRow(TCustomEditor* e, bool Down, int32_t X) {
    int32_t row = ShownCaretRow(e);
    if (row < 0) return false;
    if (!Down && row == 0) {
        // The caret is on the table's first row: the view first takes in the row before it.
        if (e->FFirstQuickWordWrapReturnCharY <= 0 || !MoveBackRows(e, 1, false)) return false;
        // The rebuilt table starts at the first row of the line before, so the caret's row gets a
        // new index: 3 if that line has three rows. An index still at 0 or not found means that
        // there is no row to step to.
        QWW_DoCalcDrawInfo(e);
        e->InvalidateEditors();
        row = RowOfIndex(e, e->FCommon->C_CurCharIndex - e->FCommon->C_CurOverCharX);
        if (row <= 0) return false;
    }
    if (Down && !HasText(e, row + 1)) {
        // A filler row below the caret means that the document ends there. Only a table that stops
        // right at the caret's row can be extended by moving the view.
        if (row + 1 < TableSize(e) || !HasText(e, e->FVisibleFirstQuickWordWrapLine + 1)) return false;
        // The caret is on the table's last row: the view first moves down by one.
        QWW_SetVisibleFirstLines(e, e->FVisibleFirstQuickWordWrapLine + 1);
        QWW_DoCalcDrawInfo(e);
        e->InvalidateEditors();
        row = RowOfIndex(e, e->FCommon->C_CurCharIndex - e->FCommon->C_CurOverCharX);
        if (row < 0 || !HasText(e, row + 1)) return false;
    }
    const int32_t target = Down ? row + 1 : row - 1;
    // X is a pixel position, so the caret keeps its horizontal place although the rows hold
    // different text.
    PlaceOnRow(e, target, PosUnder(e, target, X));
    return true;
}

} // namespace

namespace {
// After the view moved: the caret, found again by its document index, goes to the column under
// FFixedPosX of its row, is shown and the move is journalled.
void PlaceCaretAfterViewMove(TCustomEditor* e, int64_t Index) {
    QWW_DoCalcDrawInfo(e);
    e->InvalidateEditors();
    const int32_t row = RowOfIndex(e, Index);
    // If the new table does not hold the index, the caret is not placed, but the steps below still
    // run.
    if (row >= 0) QWW_MoveLine_Index(e, row, PosUnder(e, row, e->FFixedPosX));
    e->UpdateEditors();
    CaretShow(e);
    MoveCursor(e);
}
} // namespace

void QWW_SetVisibleTopLine(TCustomEditor* Editor, int32_t Row) {
    if (!On(Editor) || !HasBlocks(*Editor->FCommon)) return;
    const TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    if (Row <= 0) return;
    Editor->SetLastEditInfo();
    EnsureTable(Editor);
    // The caret's row, counted from the top of the view, becomes the first visible row; Row 0 is
    // there already and was turned away above.
    QWW_CalcDrawLines(Editor, Row);
    PlaceCaretAfterViewMove(Editor, c.C_CurCharIndex - c.C_CurOverCharX);
}

void QWW_SetVisibleBottomLine(TCustomEditor* Editor, int32_t Row) {
    if (!On(Editor) || !HasBlocks(*Editor->FCommon)) return;
    const TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    // The number, from 0, of the last row that fits whole: (330 - 10 - 16) / 16 = 19, the last of
    // 20 rows.
    const int32_t r = (Editor->FClientHeight - Editor->FMarginY - LineHeight(c)) / LineHeight(c);
    if (Row >= r || Row < 0) return;
    Editor->SetLastEditInfo();
    EnsureTable(Editor);
    // The view goes back by the rows still missing below Row: with r = 19 and Row = 12 it moves 7
    // rows up. If that many rows of the table lie above the view, no earlier line is needed.
    const int32_t v = Editor->FVisibleFirstQuickWordWrapLine, up = r - Row;
    if (up <= v)
        QWW_SetVisibleFirstLines(Editor, v - up);
    else {
        // The rows above come from earlier lines: the view starts that many rows before the
        // table's first line (at the document's first row at the most).
        MoveBackRows(Editor, up - v, true);
    }
    PlaceCaretAfterViewMove(Editor, c.C_CurCharIndex - c.C_CurOverCharX);
}

void QWW_ShowCaretRow(TCustomEditor* Editor) {
    if (!On(Editor) || !HasBlocks(*Editor->FCommon)) return;
    TCustomEditor& e = *Editor;
    const TCommonData& c = *e.FCommon;
    const int64_t index = c.C_CurCharIndex - c.C_CurOverCharX;
    EnsureTable(Editor);
    const int32_t v = e.FVisibleFirstQuickWordWrapLine;
    int32_t row = RowOfIndex(Editor, index);
    // Just one row back is tried here. A caret farther away is left to QWW_MoveCurCharIndex at the
    // end, which jumps when the row is not shown.
    if (row < 0 && v == 0 && index < e.FFirstQuickWordWrapCharIndex && MoveBackRows(Editor, 1, false)) {
        // The row before the table's first one.
        QWW_DoCalcDrawInfo(Editor);
        e.InvalidateEditors();
        row = RowOfIndex(Editor, index);
    } else if (row >= 0 && row < v) {
        QWW_SetVisibleFirstLines(Editor, row);
    } else if (row >= v + ShownRows(Editor)) {
        QWW_SetVisibleFirstLines(Editor, row - ShownRows(Editor) + 1);
    }
    // Set by QWW_SetVisibleFirstLines in the last two branches; the first one has rebuilt the
    // table itself.
    if (e.FDoCalc_QWW) {
        QWW_DoCalcDrawInfo(Editor);
        e.InvalidateEditors();
    }
    QWW_MoveCurCharIndex(Editor, c.C_CurCharIndex, c.C_CurOverCharX, 3);
}

void QWW_ScrollToCaretRow(TCustomEditor* Editor) {
    if (!On(Editor) || !HasBlocks(*Editor->FCommon)) return;
    TCustomEditor& e = *Editor;
    const TCommonData& c = *e.FCommon;
    QWW_DoCalcDrawInfo(Editor);
    int32_t row = 0, pos = 0;
    if (FindCaretRow(Editor, row, pos)) return;
    const int32_t shown = ShownRows(Editor);
    row = RowOfIndex(Editor, c.C_CurCharIndex - c.C_CurOverCharX);
    // The view is only moved down. RowOfIndex gives -1 for an index outside the table, which also
    // ends here and leaves the view alone.
    if (row < e.FVisibleFirstQuickWordWrapLine + shown) return;
    QWW_SetVisibleFirstLines(Editor, row - shown + 1);
    QWW_DoCalcDrawInfo(Editor);
    e.InvalidateEditors();
    QWW_CalcCaretPos(Editor);
}

bool QWW_MoveRows(TCustomEditor* Editor, int32_t N, int32_t X) {
    if (!On(Editor) || !HasBlocks(*Editor->FCommon) || N == 0) return false;
    Editor->SetCurLineToStrMass();
    bool moved = false;
    for (int32_t i = 0; i < std::abs(N); ++i) {
        // Stops at the document's edge; the result is true if at least one row was gained, even
        // when fewer than N were.
        if (!StepRow(Editor, N > 0, X)) break;
        moved = true;
    }
    return moved;
}

void QWW_MoveRowTop(TCustomEditor* Editor) {
    if (!On(Editor) || !HasBlocks(*Editor->FCommon)) return;
    const int32_t row = ShownCaretRow(Editor);
    if (row >= 0) QWW_MoveLine_Index(Editor, row, 0);
}

void QWW_MoveRowEnd(TCustomEditor* Editor) {
    if (!On(Editor) || !HasBlocks(*Editor->FCommon)) return;
    const int32_t row = ShownCaretRow(Editor);
    if (row < 0) return;
    // The last character and not the place after it, because that place has the same document
    // index as the start of the next row.
    QWW_MoveLine_Index(Editor, row, std::max(0, Editor->FQuickWordWrapLineData[size_t(row)].qwwLineLen - 1));
}

bool QWW_MoveTop(TCustomEditor* Editor) {
    if (!On(Editor) || !HasBlocks(*Editor->FCommon)) return false;
    TCustomEditor& e = *Editor;
    TCommonData& c = *e.FCommon;
    if (QWW_CurIsTopLine(Editor) || (c.C_CurCharIndex - c.C_CurOverCharX == 0)) return false;
    e.SetCurLineToStrMass();
    // Kept before the table is rebuilt and the caret placed, since placing it overwrites
    // C_QWW_CurCharX.
    const int32_t x = c.C_QWW_CurCharX;
    e.FFirstQuickWordWrapReturnCharY = 0;
    e.FVisibleFirstQuickWordWrapLine = 0;
    e.FCurQuickWordWrapLine = 0;
    QWW_DoCalcDrawInfo(Editor);
    e.InvalidateEditors();
    if (!HasText(Editor, 0)) return false;
    QWW_MoveLine_Index(Editor, 0, std::clamp(x, 0, std::max(0, e.FQuickWordWrapLineData[0].qwwLineLen - 1)));
    return true;
}

bool QWW_MoveBottom(TCustomEditor* Editor, int32_t X) {
    if (!On(Editor) || !HasBlocks(*Editor->FCommon) || QWW_CurIsLastLine(Editor)) return false;
    Editor->SetCurLineToStrMass();
    // The end mark's row drawn in the pane: the caret goes there and the view stays.
    const int32_t endRow = Editor->FVisibleFirstQuickWordWrapLine + Editor->FFileEndLine - 1;
    // FFileEndPage and FFileEndLine date from the last drawing, so they count only while the table
    // is not due and agrees with them: text at endRow and none in the row after it.
    if (Editor->FFileEndPage && Editor->FFileEndLine > 0 && !Editor->FDoCalc_QWW && HasText(Editor, endRow) &&
        !HasText(Editor, endRow + 1)) {
        PlaceOnRow(Editor, endRow, PosUnder(Editor, endRow, X));
        return true;
    }
    CalcQuickWordWrapLastLines(Editor);
    QWW_DoCalcDrawInfo(Editor);
    Editor->InvalidateEditors();
    int32_t last = TableSize(Editor) - 1;
    while (last >= 0 && !HasText(Editor, last))
        --last;
    if (last < 0) return false;
    PlaceOnRow(Editor, last, PosUnder(Editor, last, X));
    return true;
}

bool QWW_MoveCurrentA(TCustomEditor* Editor, int32_t AIndex, int64_t ALine) {
    if (!On(Editor) || !HasBlocks(*Editor->FCommon)) return false;
    TCustomEditor& e = *Editor;
    const TCommonData& c = *e.FCommon;
    ALine = std::min(ALine, c.C_LastLine + 1);
    AIndex = std::max(0, AIndex);
    // The row of line ALine whose positions hold AIndex (the line's last row for a position past
    // its end), when it is among the shown rows.
    const auto lookup = [&](int32_t& Row) {
        Row = -1;
        for (int32_t i = 0; i < TableSize(Editor) && HasText(Editor, i); ++i) {
            const TQuickWordWrapLineData& d = e.FQuickWordWrapLineData[size_t(i)];
            // Rows of earlier lines are passed over. Row is set even when the row found is not
            // shown, and the loop below uses it to choose how to move the view.
            if (d.qwwReturnLine < ALine) continue;
            if (d.qwwReturnLine > ALine) break;
            if (AIndex < d.qwwLineTopIndex + d.qwwLineLen || HasFlag(Editor, i, liLineEnd)) {
                Row = i;
                break;
            }
        }
        const int32_t v = e.FVisibleFirstQuickWordWrapLine;
        return Row >= v && Row < v + ShownRows(Editor);
    };
    EnsureTable(Editor);
    int32_t row = -1;
    // Two moves can be needed: the first makes ALine the first line, and if the wanted row lies
    // deeper in a long line than the pane is high, the second moves down to it.
    for (int attempt = 0; attempt < 2 && !lookup(row); ++attempt) {
        // -1 is below every visible row, so a row that was not found takes the other branch, as
        // does one above the view.
        if (row >= e.FVisibleFirstQuickWordWrapLine) {
            // The row exists below the shown rows: the view moves down to it.
            QWW_SetVisibleFirstLines(Editor, row - ShownRows(Editor) + 1);
        } else {
            e.FFirstQuickWordWrapReturnCharY = ALine;
            e.FVisibleFirstQuickWordWrapLine = 0;
        }
        QWW_DoCalcDrawInfo(Editor);
        e.InvalidateEditors();
    }
    // The table was rebuilt after the last move, so the row must be looked up once more before its
    // index is used.
    if (row < 0 || !lookup(row)) return false;
    const TQuickWordWrapLineData& d = e.FQuickWordWrapLineData[size_t(row)];
    QWW_MoveLine_Index(Editor, row, AIndex - d.qwwLineTopIndex);
    return true;
}

int32_t QWW_RowAtY(const TCustomEditor* Editor, int32_t Y) {
    if (!On(Editor)) return -1;
    const int32_t shown = ShownRows(Editor);
    // A Y outside the rows is taken to the first or last shown one: with margin 10 and height 16,
    // Y = 60 gives row 3. The row returned may be a filler row, so callers needing text must test
    // for it.
    const int32_t rel = std::clamp((Y - Editor->FMarginY) / LineHeight(*Editor->FCommon), 0, shown - 1);
    const int32_t row = Editor->FVisibleFirstQuickWordWrapLine + (Y < Editor->FMarginY ? 0 : rel);
    return InTable(Editor, row) ? row : -1;
}

bool QWW_MoveCaretToXY(TCustomEditor* Editor, int32_t X, int32_t Y) {
    if (!On(Editor) || !HasBlocks(*Editor->FCommon)) return false;
    EnsureTable(Editor);
    int32_t row = QWW_RowAtY(Editor, Y);
    // Below the end the caret goes to the last row.
    while (row > 0 && !HasText(Editor, row))
        --row;
    if (row < 0 || !HasText(Editor, row)) return false;
    QWW_MoveLine_Index(Editor, row, PosUnder(Editor, row, X));
    return true;
}

void SetSelCurQuickWordWrapLine(TCustomEditor* Editor, bool AtStart) {
    // Stored relative to the first visible row, as the caret's row is; QWW_Invalidate compares the
    // two directly, which fits only while the view has not moved in between.
    if (!On(Editor)) return;
    (AtStart ? Editor->FSelStartQuickWordWrapLine : Editor->FSelStopQuickWordWrapLine) =
        Editor->FCurQuickWordWrapLine;
}

namespace {

// The table row of logical line Line whose columns hold column CharX (the line's last row for a
// column past its end); -1 when the table holds no such row.
int32_t RowOfColumn(const TCustomEditor* e, int32_t CharX, int64_t Line) {
    for (int32_t i = 0; i < TableSize(e) && HasText(e, i); ++i) {
        const TQuickWordWrapLineData& d = e->FQuickWordWrapLineData[size_t(i)];
        if (d.qwwReturnLine < Line) continue;
        if (d.qwwReturnLine > Line) break;
        // qwwLineTopIndex counts from 0 at the start of the logical line: 20 with a length of 10
        // covers columns 20 to 29.
        if (CharX < d.qwwLineTopIndex + d.qwwLineLen || HasFlag(e, i, liLineEnd)) return i;
    }
    return -1;
}

} // namespace

int32_t QWW_GetPosX(TCustomEditor* Editor, int32_t CharX, int64_t Line, bool UseMargin) {
    if (!On(Editor) || !HasBlocks(*Editor->FCommon)) return 0;
    const TCommonData& c = *Editor->FCommon;
    const int32_t margin = UseMargin ? Editor->FMarginXA : 0;
    EnsureTable(Editor);
    int32_t row = CaretIndex(Editor);
    if (!InTable(Editor, row)) return 0;
    // A caret row without text has nothing to measure, so each column counts as one space.
    if (!HasText(Editor, row)) return CharX * c.C_SpaceCharWidth + margin;
    const auto holds = [&](int32_t i) {
        const TQuickWordWrapLineData& d = Editor->FQuickWordWrapLineData[size_t(i)];
        // The caret may stand after the last character of a row that goes on in the next one.
        return d.qwwReturnLine == Line && CharX >= d.qwwLineTopIndex &&
               (CharX <= d.qwwLineTopIndex + d.qwwLineLen || HasFlag(Editor, i, liLineEnd));
    };
    // The caret's own row is asked first because the column at a break fits both the end of one
    // row and the start of the next; RowOfColumn would give the latter.
    if (!holds(row)) {
        const int32_t other = RowOfColumn(Editor, CharX, Line);
        if (other >= 0) row = other;
    }
    if (!RowValid(Editor, row)) return 0;
    const TQuickWordWrapLineData d = Editor->FQuickWordWrapLineData[size_t(row)];
    TBlockText b(Editor, d.qwwMassIndex);
    // The line's column becomes a position in the row: column 24 in a row that starts at column 20
    // is measured as 4.
    return GetPosXA(Editor, b.Text(), d.qwwStrIndex, std::max(0, CharX - d.qwwLineTopIndex), UseMargin);
}

bool QWW_CaretRowTopIndex(const TCustomEditor* Editor, int32_t CharX, int32_t& LineTopIndex) {
    if (!On(Editor)) return false;
    const int32_t row = CaretIndex(Editor);
    if (!HasText(Editor, row)) return false;
    const TQuickWordWrapLineData& d = Editor->FQuickWordWrapLineData[size_t(row)];
    // The row found may belong to another logical line than the caret's, or start after CharX;
    // LineTopIndex is then left as it was.
    if (d.qwwReturnLine != Editor->FCommon->C_CurCharY || CharX < d.qwwLineTopIndex) return false;
    LineTopIndex = d.qwwLineTopIndex;
    return true;
}

void QWW_ShowCaretRowAt(TCustomEditor* Editor, int32_t Part) {
    if (!On(Editor) || !HasBlocks(*Editor->FCommon)) return;
    TCustomEditor& e = *Editor;
    const TCommonData& c = *e.FCommon;
    const int32_t h = LineHeight(c);
    EnsureTable(Editor);
    const int32_t row = RowOfIndex(Editor, c.C_CurCharIndex - c.C_CurOverCharX);
    if (row < 0) {
        // A caret far from the shown rows: the view is centred on its row.
        int64_t line = 0;
        int32_t r = 0, pos = 0;
        QWW_JumpCharIndex(Editor, c.C_CurCharIndex, c.C_CurOverCharX, line, r, pos);
        return;
    }
    const int32_t y = QWW_GetPosY(Editor, row - e.FVisibleFirstQuickWordWrapLine);
    // Part is a height in pixels. A caret above the view gets Part / h rows over it. One whose row
    // and the two after it do not fit gets (Part + h - margin) / h: 200, 16 and 10 give 206 / 16 =
    // 12. In between, the view stays.
    int32_t above = 0; // rows to stand above the caret's row
    if (y < e.FMarginY)
        above = Part / h;
    else if (y + 3 * h > e.FClientHeight)
        above = std::max(0, (Part + h - e.FMarginY) / h);
    else
        return;
    // A negative index would lie before the table, so the missing rows are then taken from earlier
    // lines, stopping at the document's first row.
    if (row - above >= 0)
        QWW_SetVisibleFirstLines(Editor, row - above);
    else
        MoveBackRows(Editor, above - row, true);
    if (!e.FDoCalc_QWW) return;
    QWW_DoCalcDrawInfo(Editor);
    e.InvalidateEditors();
    QWW_CalcCaretPos(Editor);
}
