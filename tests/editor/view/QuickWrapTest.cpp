// Quick word wrap: the row table a pane computes for the lines it shows (rows cut at the wrap
// width, filler rows after the end, rows across a block boundary), scrolling by rows back over
// blocks, the centring of a jump, positions within rows, and rows whose block went away. Measured
// with fixed widths: a kana is 2 cells (16 px), the wrap width 10 cells, so 5 kana per row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "ViewTestUtil.h"
#include "editor/editing/Editors_CursorKeys.h"
#include "editor/view/Editors_AutoScroll.h"
#include "editor/view/Editors_Keys.h"
#include "editor/view/Editors_Mouse.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Paint.h"
#include "editor/view/Editors_QuickWrap.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_Select.h"
#include "platform/Beep.h"

namespace {

// A line of n kana ending in LF: ceil(n / 5) rows (n not a multiple of 5).
QString Kana(int n, QChar End = u'\n') {
    static const QString k = QStringLiteral("あいうえおかきくけこさしすせそたちつてと");
    QString s;
    for (int i = 0; i < n; ++i)
        s += k[i % k.size()];
    return s + End;
}

QString Lines(int Count, int N) {
    QString s;
    for (int i = 0; i < Count; ++i)
        s += Kana(N);
    return s;
}

const QString EndLine = QStringLiteral("終") + QChar(0xFFFF);

// A pane of Rows visible rows under quick wrap at 10 cells over blocks of whole lines.
struct QwwDoc : ViewDoc {
    QwwDoc(const std::vector<QString>& Blocks, int Rows) {
        Build(Blocks);
        c->C_QuickWordWrap = c->C_DoQuickWordWrap = true;
        c->C_WordWrap = false;
        c->C_WordWrapLength = 10;
        c->C_WordWrapPos = 10 * c->C_SpaceCharWidth;
        ed->FMarginY = 0;
        ed->FClientHeight = Rows * c->C_LineHeight;
        ed->FClientWidth = 400;
        ed->FVisibleLineCount = Rows;
    }
    void Calc(int64_t FirstLine, int32_t V) {
        ed->FFirstQuickWordWrapReturnCharY = FirstLine;
        ed->FVisibleFirstQuickWordWrapLine = V;
        QWW_CalcDrawInfo(ed.get());
    }
    const TQuickWordWrapLineData& Row(int i) const { return ed->FQuickWordWrapLineData[size_t(i)]; }
    TLineInfos Flags(int i) const { return ed->FQuickWordWrapLineInfo[size_t(i)]; }
    int Size() const { return int(ed->FQuickWordWrapLineData.size()); }
};

constexpr TLineInfos Pre = LI_BIT(liPreLineEnd), End = LI_BIT(liLineEnd);

TEST(QuickWrapTable, ThirtyRowsAfterAFiveRowFirstLineScrolledThreeRowsIntoIt) {
    // Lines 0 and 1 are short; line 2 has 23 kana (rows of 5, 5, 5, 5 and 3 with its LF).
    QwwDoc d({Lines(2, 3) + Kana(23) + Lines(40, 3) + EndLine}, 30);
    d.Calc(2, 3);
    ASSERT_EQ(d.Size(), 33);
    struct Want {
        int row;
        int64_t line;
        int32_t number, offset, len;
        TLineInfos flags;
    };
    const Want want[] = {
        {0, 2, 0, 0, 5, Pre},  {1, 2, 1, 5, 5, 0},         {3, 2, 3, 15, 5, 0},
        {4, 2, 4, 20, 4, End}, {5, 3, 0, 0, 4, Pre | End}, {32, 30, 0, 0, 4, Pre | End},
    };
    for (const Want& w : want) {
        SCOPED_TRACE(w.row);
        const TQuickWordWrapLineData& r = d.Row(w.row);
        EXPECT_EQ(r.qwwReturnLine, w.line);
        EXPECT_EQ(r.qwwWordWrapLine, w.number);
        EXPECT_EQ(r.qwwLineTopIndex, w.offset);
        EXPECT_EQ(r.qwwLineLen, w.len);
        EXPECT_EQ(r.qwwMassIndex, 0);
        EXPECT_EQ(d.Flags(w.row), w.flags);
    }
    // Line 2 begins after two lines of 4 characters.
    EXPECT_EQ(d.ed->FFirstQuickWordWrapCharIndex, 8);
    EXPECT_EQ(d.Row(0).qwwStrIndex, 9);
    EXPECT_EQ(d.Row(4).qwwStrIndex, 29);
    EXPECT_EQ(d.ed->FVisibleLastQuickWordWrapLine, 30);
    EXPECT_EQ(d.ed->FLastQuickWordWrapReturnCharY, 30);
    EXPECT_EQ(d.ed->FValidQuickWordWrapLineCount, 33);
    EXPECT_EQ(d.ed->FCurrentScrollY, 2 * d.c->C_LineHeight);
    EXPECT_EQ(QWW_GetLineCount(d.ed.get(), 2), 5);
    EXPECT_EQ(QWW_GetLineCount(d.ed.get(), 5), 1);
    EXPECT_FALSE(QWW_IsTopLine(d.ed.get(), 0));
    // The last line taken is finished although it passes the rows wanted.
    d.ed->FVisibleLineCount = 4;
    d.Calc(2, 3);
    EXPECT_EQ(d.Size(), 7);
    d.Calc(2, 4);
    EXPECT_EQ(d.Size(), 8);
    EXPECT_EQ(d.ed->FLastQuickWordWrapReturnCharY, 5);
}

TEST(QuickWrapTable, FillerRowsFollowTheEndAndPaintingStopsAtThem) {
    QwwDoc d({Kana(7) + Kana(2) + EndLine}, 8);
    d.Calc(0, 0);
    ASSERT_EQ(d.Size(), 8);
    EXPECT_EQ(d.ed->FValidQuickWordWrapLineCount, 4);
    EXPECT_EQ(d.ed->FVisibleLastQuickWordWrapLine, 4);
    for (int i = 0; i < d.Size(); ++i) {
        SCOPED_TRACE(i);
        const bool filler = i >= 4;
        EXPECT_EQ(d.Row(i).qwwMassIndex < 0, filler);
        if (filler) {
            EXPECT_EQ(d.Flags(i), Pre | End);
            EXPECT_EQ(d.Row(i).qwwReturnLine, 3 + (i - 4));
            EXPECT_EQ(d.Row(i).qwwLineLen, 0);
        }
        EXPECT_EQ(QWW_IsLastLine(d.ed.get(), i), i == 3);
    }
    EXPECT_TRUE(QWW_IsTopLine(d.ed.get(), 0));
    EXPECT_FALSE(QWW_IsTopLine(d.ed.get(), 1));
    EXPECT_TRUE(QWW_IsLineTop(d.ed.get(), 0));
    EXPECT_FALSE(QWW_IsLineEnd(d.ed.get(), 0));
    EXPECT_TRUE(QWW_IsLineEnd(d.ed.get(), 1));
    EXPECT_FALSE(QWW_IsLineEnd(d.ed.get(), 99));
    // Quick wrap off: every routine is inert.
    d.c->C_DoQuickWordWrap = false;
    EXPECT_FALSE(QWW_IsLineTop(d.ed.get(), 0));
    EXPECT_EQ(QWW_GetLineCount(d.ed.get(), 0), 0);
    EXPECT_EQ(QWW_GetPosY(d.ed.get(), 3), 0);
}

TEST(QuickWrapTable, RowsAcrossABlockBoundaryNameTheirBlockAndPosition) {
    QwwDoc d({Kana(7) + Kana(12), Kana(6) + EndLine}, 10);
    d.Calc(1, 0);
    // Line 1: 3 rows from block 0; line 2: 2 rows from block 1; the last line ends the document.
    ASSERT_GE(d.Size(), 6);
    const int64_t lines[] = {1, 1, 1, 2, 2, 3};
    const int32_t blocks[] = {0, 0, 0, 1, 1, 1};
    const int32_t starts[] = {9, 14, 19, 1, 6, 8};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.Row(i).qwwReturnLine, lines[i]);
        EXPECT_EQ(d.Row(i).qwwMassIndex, blocks[i]);
        EXPECT_EQ(d.Row(i).qwwStrIndex, starts[i]);
    }
    EXPECT_EQ(d.Row(6).qwwMassIndex, -1);
}

TEST(QuickWrapTable, TheCaretLineBeingEditedIsCutFromItsBuffer) {
    QwwDoc d({Kana(3) + Kana(2) + EndLine}, 10);
    TCommonData& c = *d.c;
    SetCurCharXY(d.ed.get(), 0, 0);
    // An edit not yet written back makes line 0 twelve kana long.
    const QString edited = Kana(12);
    c.C_CurLineStr = edited;
    c.C_CurLineStrLen = int32_t(edited.size());
    c.C_CurLineChanged = true;
    c.C_CurLineEndMassCharIndex = c.C_CurLineTopMassCharIndex + int32_t(edited.size()) - 1;
    c.C_Lines->Get(0)->CharCount += int32_t(edited.size()) - c.C_PreLinestrLen;
    c.C_LastCharIndex += int64_t(edited.size()) - c.C_PreLinestrLen;
    d.Calc(0, 0);
    constexpr TLineInfos Ed = LI_BIT(liEdited);
    const int32_t lens[] = {5, 5, 3, 3, 2};
    const TLineInfos flags[] = {Pre | Ed, Ed, End | Ed, Pre | End, Pre | End};
    const int32_t starts[] = {1, 6, 11, 14, 17};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.Row(i).qwwLineLen, lens[i]);
        EXPECT_EQ(d.Flags(i), flags[i]);
        EXPECT_EQ(d.Row(i).qwwStrIndex, starts[i]);
    }
    EXPECT_TRUE(QWW_IsLastLine(d.ed.get(), 4));
    c.C_CurLineChanged = false;
}

TEST(QuickWrapScroll, BackOverABlockBoundaryAndNothingPastTheStart) {
    // Block 0: line 0 of 3 rows, line 1 of 3 rows; block 1: lines 2 and 3 of 3 rows; block 2 from line 4.
    QwwDoc d({Kana(13) + Kana(13), Kana(13) + Kana(13), Lines(20, 3) + EndLine}, 10);
    struct Case {
        int64_t first;
        int32_t v, caret, delta;
        int64_t wantFirst;
        int32_t wantV;
    };
    const Case cases[] = {
        {4, 0, 0, -7, 1, 2},  // 3 + 3 rows in block 1, the 7th in block 0's second line
        {4, 0, 0, -12, 0, 0}, // exactly every row above
        {2, 2, 0, -1, 2, 1},  // within the rows of the first line
        {2, 2, 5, -6, 2, 1},  // the caret row moves above the top: it becomes the first row
        {4, 0, 5, -3, 4, 0},  // the caret stays inside the pane: nothing moves
        {1, 0, 0, -4, 1, 0},  // the document start comes first: nothing changes
        {4, 0, 0, 3, 7, 0},   // down by rows of the table
        {4, 0, 0, 100, 4, 0}, // beyond the table: nothing changes
        {24, 0, 0, 3, 24, 0}, // onto a filler row after the end: nothing changes
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.delta);
        d.Calc(k.first, k.v);
        d.ed->FCurQuickWordWrapLine = k.caret;
        EXPECT_EQ(QWW_CalcDrawLines(d.ed.get(), k.delta), k.wantFirst);
        EXPECT_EQ(d.ed->FFirstQuickWordWrapReturnCharY, k.wantFirst);
        EXPECT_EQ(d.ed->FVisibleFirstQuickWordWrapLine, k.wantV);
    }
    // The table computed afterwards starts at the new first line's first row.
    d.Calc(4, 0);
    d.ed->FCurQuickWordWrapLine = 0;
    QWW_CalcDrawLines(d.ed.get(), -7);
    QWW_CalcDrawInfo(d.ed.get());
    EXPECT_EQ(d.Row(0).qwwReturnLine, 1);
    EXPECT_EQ(d.Row(0).qwwMassIndex, 0);
    EXPECT_EQ(d.Row(2).qwwWordWrapLine, 2);
    EXPECT_EQ(d.Row(3).qwwMassIndex, 1);
    EXPECT_EQ(d.ed->FCurrentScrollY, d.c->C_LineHeight);
    // A scroll (wheel, scroll bar) past the start stops at the first row.
    d.Calc(1, 0);
    EXPECT_EQ(QWW_SetScrollY(d.ed.get(), 0, 5 * d.c->C_LineHeight), 1);
    EXPECT_EQ(d.ed->FFirstQuickWordWrapReturnCharY, 0);
    EXPECT_EQ(d.ed->FVisibleFirstQuickWordWrapLine, 0);
}

TEST(QuickWrapScroll, TheWheelScrollsAShownPaneByRows) {
    // Line 0 has 5 rows, the others one.
    QwwDoc d({Kana(23) + Lines(40, 3) + EndLine}, 10);
    TCustomEditor& e = *d.ed;
    e.resize(400, 300);
    e.show();
    QCoreApplication::processEvents();
    d.c->C_WordWrapPos = 10 * d.c->C_SpaceCharWidth;
    e.InvalidateEditor();
    QCoreApplication::processEvents();
    const int rows = QApplication::wheelScrollLines();
    ASSERT_GE(rows, 1);
    ASSERT_LT(rows, 5);
    const auto wheel = [&](int Delta) {
        const QPointF at(50, 50);
        QWheelEvent ev(at, e.mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(&e, &ev);
        QCoreApplication::processEvents();
    };
    wheel(-120);
    EXPECT_EQ(e.FFirstQuickWordWrapReturnCharY, 0);
    EXPECT_EQ(e.FVisibleFirstQuickWordWrapLine, rows);
    wheel(-120);
    // Past the 5 rows of line 0 the view starts on a later line.
    const int64_t line = 2 * rows < 5 ? 0 : 2 * rows - 4;
    EXPECT_EQ(e.FFirstQuickWordWrapReturnCharY, line);
    EXPECT_EQ(e.FVisibleFirstQuickWordWrapLine, 2 * rows < 5 ? 2 * rows : 0);
    EXPECT_EQ(e.FCurrentScrollY, line * d.c->C_LineHeight);
    wheel(120);
    EXPECT_EQ(e.FFirstQuickWordWrapReturnCharY, 0);
    EXPECT_EQ(e.FVisibleFirstQuickWordWrapLine, rows);
    // The paint computed the table from the new first line.
    ASSERT_FALSE(e.FQuickWordWrapLineData.empty());
    EXPECT_EQ(e.FQuickWordWrapLineData[size_t(rows)].qwwWordWrapLine, rows);
}

TEST(QuickWrapJump, TheTargetLineIsCentredOrShownFromTheRightRow) {
    // 30 one-row lines, then a line of 3 rows (line 30), 20 one-row lines, a line of 40 rows (51).
    QwwDoc d({Lines(30, 3) + Kana(13) + Lines(20, 3) + Kana(198) + Lines(5, 3) + EndLine}, 10);
    struct Case {
        int32_t pos;
        int64_t line;
        int64_t wantFirst;
        int32_t wantV;
    };
    const Case cases[] = {
        {0, 30, 27, 0},    // (10 - 3) div 2 = 3 rows above the target
        {7, 51, 51, 0},    // the target row is among the first rows shown
        {127, 51, 51, 16}, // row 26 of the tall line: it becomes the bottom row
        {0, 2, 0, 0},      // near the document start the view begins at its first row
        {0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        d.Calc(40, 2);
        QWW_JumpA(d.ed.get(), k.pos, k.line);
        EXPECT_EQ(d.ed->FFirstQuickWordWrapReturnCharY, k.wantFirst);
        EXPECT_EQ(d.ed->FVisibleFirstQuickWordWrapLine, k.wantV);
    }
}

TEST(QuickWrapJump, PlacingTheCaretFarAwayCentresItsRowAndPutsTheCaretOnIt) {
    // Line 60 has 3 rows; the caret goes to the third character of its second row.
    QwwDoc d({Lines(60, 3) + Kana(13) + Lines(60, 3) + EndLine}, 10);
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    e.resize(400, 300);
    e.show();
    QCoreApplication::processEvents();
    c.C_WordWrapPos = 10 * c.C_SpaceCharWidth;
    const int64_t index = 60 * 4 + 7;
    MoveCurCharIndex(&e, index, 0, 0);
    QCoreApplication::processEvents();
    const int32_t shown = (e.FClientHeight - e.FMarginY) / c.C_LineHeight;
    const int32_t above = (shown - 3) / 2;
    EXPECT_EQ(e.FFirstQuickWordWrapReturnCharY, 60 - above);
    EXPECT_EQ(e.FVisibleFirstQuickWordWrapLine, 0);
    EXPECT_EQ(c.C_CurCharIndex, index);
    EXPECT_EQ(c.C_CurCharY, 60);
    EXPECT_EQ(c.C_QWW_CurCharY, 1);
    EXPECT_EQ(c.C_QWW_CurCharX, 2);
    EXPECT_EQ(e.FCurQuickWordWrapLine, above + 1);
    EXPECT_EQ(e.FCurrentY, QWW_GetPosY(&e, above + 1));
    // A caret move among the shown rows leaves the view where it is.
    MoveCurCharIndex(&e, index + 4, 0, 0);
    EXPECT_EQ(e.FFirstQuickWordWrapReturnCharY, 60 - above);
    EXPECT_EQ(c.C_QWW_CurCharY, 2);
    EXPECT_EQ(c.C_QWW_CurCharX, 1);
}

TEST(QuickWrapPos, TheRowAndColumnOfACharacter) {
    QwwDoc d({Kana(12) + EndLine}, 5);
    const QString text = Kana(12) + EndLine;
    struct Case {
        int32_t start, index;
        int32_t x, y, top;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 1},   {1, 5, 5, 0, 1},   {1, 6, 1, 1, 6},   {1, 12, 2, 2, 11},
        {1, 13, 3, 2, 11}, {14, 1, 1, 0, 14}, {14, 2, 2, 0, 14},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.index);
        const TQWW_CharPos p = QWW_GetCharPos(d.ed.get(), text, k.start, k.index);
        EXPECT_EQ(p.QWW_CharX, k.x);
        EXPECT_EQ(p.QWW_CharY, k.y);
        EXPECT_EQ(p.QWW_LineTopIndex, k.top);
    }
    const TQWW_CharPos none = QWW_GetCharPos(d.ed.get(), QStringView(), 1, 1);
    EXPECT_EQ(none.QWW_CharX + none.QWW_CharY + none.QWW_LineTopIndex, 0);
    const TQWW_CharPos fromBlock = QWW_CalcCharPos(d.ed.get(), 0, 1, 12);
    EXPECT_EQ(fromBlock.QWW_CharY, 2);
    EXPECT_EQ(QWW_CalcCharPos(d.ed.get(), 7, 1, 12).QWW_CharY, 0);

    // The visible row holding a document index, and the row of a position of a logical line.
    d.Calc(0, 1);
    int64_t line = 0;
    int32_t row = 0, pos = 0;
    EXPECT_TRUE(QWW_MoveCurCharIndexA(d.ed.get(), 11, 0, false, false, line, row, pos));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(line, 0);
    EXPECT_TRUE(QWW_MoveCurCharIndexA(d.ed.get(), 14, 2, false, false, line, row, pos));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(pos, 4); // past the line end by two columns
    // The first row lies above the pane's top.
    EXPECT_FALSE(QWW_MoveCurCharIndexA(d.ed.get(), 2, 0, false, false, line, row, pos));
    int64_t index = 0;
    EXPECT_TRUE(QWW_MoveCurCharXCharY(d.ed.get(), 7, false, 0, false, index, row, pos));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(index, 7);
    EXPECT_TRUE(QWW_MoveCurCharXCharY(d.ed.get(), 0, false, 1, false, index, row, pos));
    EXPECT_EQ(row, 3);
    EXPECT_EQ(index, 13);
}

TEST(QuickWrapRows, ARowWhoseBlockWentAwayIsComputedAgainNotRead) {
    QwwDoc d({Kana(12), Kana(12), Kana(12) + EndLine}, 10);
    d.Calc(0, 0);
    ASSERT_EQ(d.Row(7).qwwMassIndex, 2);
    // The blocks are replaced by one short block: rows 3 and up name blocks that no longer exist.
    d.Build({Kana(3) + EndLine});
    d.c->C_QuickWordWrap = d.c->C_DoQuickWordWrap = true;
    d.c->C_WordWrapPos = 10 * d.c->C_SpaceCharWidth;
    EXPECT_FALSE(QWW_IsLastLine(d.ed.get(), 7));
    QWW_MoveLine_Index(d.ed.get(), 7, 0);
    EXPECT_EQ(d.Row(0).qwwLineLen, 4);
    EXPECT_EQ(d.Row(2).qwwMassIndex, -1);
    EXPECT_TRUE(QWW_IsLastLine(d.ed.get(), 1));
}

TEST(QuickWrapInvalidate, TheRowsOfChangedLinesAreMarked) {
    QwwDoc d({Kana(12) + Lines(10, 3) + EndLine}, 8);
    d.ed->resize(400, 8 * d.c->C_LineHeight);
    d.ed->show();
    QCoreApplication::processEvents();
    d.ed->FMarginY = 0;
    d.ed->FClientHeight = 8 * d.c->C_LineHeight;
    d.Calc(0, 0);
    const int h = d.c->C_LineHeight;
    d.ed->FDirtyRegion = QRegion();
    d.c->C_TextChanged = false;
    // Line 1 is row 3: the band from the row above to the row below it.
    d.ed->PartialInvalidate(0, -1, 1, 1);
    EXPECT_EQ(d.ed->FDirtyRegion.boundingRect().top(), 2 * h);
    EXPECT_EQ(d.ed->FDirtyRegion.boundingRect().bottom() + 1, 5 * h);
    // After a text change every row below the line is marked.
    d.ed->FDirtyRegion = QRegion();
    d.c->C_TextChanged = true;
    d.ed->PartialInvalidate(0, -1, 0, 0);
    EXPECT_EQ(d.ed->FDirtyRegion.boundingRect().top(), 0);
    EXPECT_EQ(d.ed->FDirtyRegion.boundingRect().bottom() + 1, 8 * h);
    d.c->C_TextChanged = false;
}

} // namespace

// A shown pane under quick wrap driven by real key events, the caret at the document's start.
struct QwwPane : QwwDoc {
    int beeps = 0;
    QwwPane(const std::vector<QString>& Blocks) : QwwDoc(Blocks, 10) {
        c->C_EditOption = TEditOptions{eoCanSelect};
        ed->resize(400, 300);
        ed->show();
        QCoreApplication::processEvents();
        c->C_WordWrapPos = 10 * c->C_SpaceCharWidth;
        MoveCurCharIndex(ed.get(), 0, 0, 0);
        ed->FFixedPosX = ed->FCurrentX;
        plat::SetBeepHook([this](uint32_t) { ++beeps; });
    }
    ~QwwPane() { plat::SetBeepHook({}); }
    void Press(Qt::Key Key, Qt::KeyboardModifiers Mods = Qt::NoModifier, int Times = 1) {
        for (int k = 0; k < Times; ++k)
            QTest::keyClick(ed.get(), Key, Mods);
        QCoreApplication::processEvents();
    }
    int32_t Shown() const { return (ed->FClientHeight - ed->FMarginY) / c->C_LineHeight; }
    int64_t Index() const { return c->C_CurCharIndex; }
    // The caret's row stands among the shown rows, where the caret is drawn.
    void ExpectCaretShown() const {
        EXPECT_GE(ed->FCurQuickWordWrapLine, 0);
        EXPECT_LT(ed->FCurQuickWordWrapLine, Shown());
        EXPECT_EQ(ed->FCurrentY, QWW_GetPosY(ed.get(), ed->FCurQuickWordWrapLine));
    }
};

// Line 0 has 23 kana (rows starting at 0, 5, 10, 15, 20), every later line 3 kana and its LF.
int64_t RowStart(int Row) {
    return Row < 5 ? 5 * Row : 24 + 4 * (Row - 5);
}

TEST(QuickWrapKeys, UpAndDownMoveByRowsKeepingTheColumnAndScrollByRows) {
    QwwPane d({Kana(23) + Lines(40, 3) + EndLine});
    TCustomEditor& e = *d.ed;
    const int32_t shown = d.Shown();
    ASSERT_GE(shown, 6);
    d.Press(Qt::Key_Right, Qt::NoModifier, 2);
    ASSERT_EQ(d.Index(), 2);
    for (int row = 1; row <= shown + 2; ++row) {
        SCOPED_TRACE(row);
        d.Press(Qt::Key_Down);
        EXPECT_EQ(d.Index(), RowStart(row) + 2);
        d.ExpectCaretShown();
    }
    // The view moved down by single rows: the caret's row is the last shown one.
    EXPECT_EQ(e.FCurQuickWordWrapLine, shown - 1);
    EXPECT_EQ(e.FFirstQuickWordWrapReturnCharY, 0);
    EXPECT_EQ(e.FVisibleFirstQuickWordWrapLine, 3);
    for (int row = shown + 1; row >= 0; --row) {
        SCOPED_TRACE(row);
        d.Press(Qt::Key_Up);
        EXPECT_EQ(d.Index(), RowStart(row) + 2);
        d.ExpectCaretShown();
    }
    EXPECT_EQ(e.FVisibleFirstQuickWordWrapLine, 0);
    EXPECT_EQ(d.beeps, 0);
    // Nothing is above the first row.
    d.Press(Qt::Key_Up);
    EXPECT_EQ(d.beeps, 1);
    EXPECT_EQ(d.Index(), 2);
}

// The caret's line to the window's top or bottom moves the caret's row there, not its logical line:
// the caret stays on its character and the pane's row index follows.
TEST(QuickWrapKeys, TheCaretRowGoesToTheWindowTopAndBottom) {
    struct Case {
        int row;          // the caret's row in the document
        bool top;
        int32_t wantRow;  // the caret's visible row after the command
        int64_t wantLine; // the first visible row's logical line and its row in it
        int32_t wantOffset;
    };
    QwwPane probe({Kana(23) + Lines(40, 3) + EndLine});
    const int32_t shown = probe.Shown();
    ASSERT_GE(shown, 6);
    const std::vector<Case> cases = {
        {8, true, 0, 4, 0},
        {3, true, 0, 0, 3},
        {shown + 4, true, 0, shown, 0},
        {shown + 4, false, shown - 1, 0, 0},
        // Too near the document's start for its row to go lower: the view stays at the start.
        {2, false, 2, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.row) + (k.top ? " to the top" : " to the bottom"));
        QwwPane d({Kana(23) + Lines(40, 3) + EndLine});
        TCustomEditor& e = *d.ed;
        d.Press(Qt::Key_Right);
        d.Press(Qt::Key_Down, Qt::NoModifier, k.row);
        ASSERT_EQ(d.Index(), RowStart(k.row) + 1);
        if (k.top)
            MoveCursorLineToWindowTop(&e);
        else
            MoveCursorLineToWindowBottom(&e);
        QCoreApplication::processEvents();
        EXPECT_EQ(d.Index(), RowStart(k.row) + 1);
        EXPECT_EQ(e.FCurQuickWordWrapLine, k.wantRow);
        if (k.top || k.row < shown) {
            EXPECT_EQ(e.FFirstQuickWordWrapReturnCharY, k.wantLine);
            EXPECT_EQ(e.FVisibleFirstQuickWordWrapLine, k.wantOffset);
        }
        d.ExpectCaretShown();
        // The caret's row is the row drawn there.
        const TQuickWordWrapLineData& r = e.FQuickWordWrapLineData[size_t(e.FVisibleFirstQuickWordWrapLine + k.wantRow)];
        EXPECT_EQ(r.qwwReturnLine, k.row < 5 ? 0 : k.row - 4);
    }
}

// Lines of 18 kana and a LF: four rows each (at 0, 5, 10 and 15 of the line).
int64_t FourRowStart(int Row) {
    return int64_t(Row / 4) * 19 + (Row % 4) * 5;
}

// The first shown row counted in rows from the document's start (lines of four rows).
int FirstShownRow(const TCustomEditor& E) {
    return int(E.FFirstQuickWordWrapReturnCharY) * 4 + E.FVisibleFirstQuickWordWrapLine;
}

// Down from the caret's row moves one row and keeps the view unless the caret stood on the last
// shown row, where the view moves by that one row.
void ExpectDownStaysInView(QwwPane& D) {
    TCustomEditor& e = *D.ed;
    const int first = FirstShownRow(e);
    const int32_t row = e.FCurQuickWordWrapLine;
    const int64_t next = FourRowStart(first + row + 1) + (D.Index() - FourRowStart(first + row));
    D.Press(Qt::Key_Down);
    EXPECT_EQ(D.Index(), next);
    EXPECT_EQ(FirstShownRow(e), first + (row + 1 == D.Shown() ? 1 : 0));
    D.ExpectCaretShown();
}

TEST(QuickWrapKeys, TheWindowTopAndBottomCommandsPutTheCaretOnTheShownRowThere) {
    QwwPane d({Lines(40, 18) + EndLine});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    const int32_t shown = d.Shown();
    ASSERT_GE(shown, 6);
    d.Press(Qt::Key_Right, Qt::NoModifier, 2);
    // Down past the bottom: the view has moved three rows into line 0.
    d.Press(Qt::Key_Down, Qt::NoModifier, shown + 2);
    ASSERT_EQ(FirstShownRow(e), 3);
    MoveCursorToWindowTop(&e);
    EXPECT_EQ(e.FCurQuickWordWrapLine, 0);
    EXPECT_EQ(d.Index(), FourRowStart(3) + 2);
    EXPECT_EQ(FirstShownRow(e), 3);
    d.ExpectCaretShown();
    ExpectDownStaysInView(d);
    MoveCursorToWindowBottom(&e);
    EXPECT_EQ(e.FCurQuickWordWrapLine, shown - 1);
    EXPECT_EQ(d.Index(), FourRowStart(3 + shown - 1) + 2);
    EXPECT_EQ(FirstShownRow(e), 3);
    d.ExpectCaretShown();
    ExpectDownStaysInView(d);
    // With the end shown above the window's bottom the caret goes to the last row.
    d.Press(Qt::Key_End, Qt::ControlModifier);
    MoveCursorToWindowTop(&e);
    d.ExpectCaretShown();
    MoveCursorToWindowBottom(&e);
    d.ExpectCaretShown();
    EXPECT_EQ(c.C_CurCharY, c.C_LastReturnCharY);
    EXPECT_EQ(d.beeps, 0);
}

// Page Down and Page Up move the view by a page of rows; the caret keeps its screen row and its x.
// With the end shown the caret goes on to the last row and the key beeps; on the first row Page Up
// beeps.
TEST(QuickWrapKeys, PageDownAndUpMoveTheViewAndTheCaretByAPageOfRows) {
    QwwPane d({Lines(12, 18) + EndLine});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    const int32_t page = GetPageLineNum(&e);
    ASSERT_GE(page, 5);
    d.Press(Qt::Key_Right, Qt::NoModifier, 2);
    d.Press(Qt::Key_Down);
    d.Press(Qt::Key_PageDown);
    EXPECT_EQ(FirstShownRow(e), page);
    EXPECT_EQ(e.FCurQuickWordWrapLine, 1);
    EXPECT_EQ(d.Index(), FourRowStart(page + 1) + 2);
    d.ExpectCaretShown();
    ExpectDownStaysInView(d);
    d.Press(Qt::Key_Up);
    d.Press(Qt::Key_PageUp);
    EXPECT_EQ(FirstShownRow(e), 0);
    EXPECT_EQ(d.Index(), FourRowStart(1) + 2);
    d.ExpectCaretShown();
    EXPECT_EQ(d.beeps, 0);
    // Down to the end: the caret is shown after every press and ends on the last row.
    for (int k = 0; k < 48 / page + 2; ++k) {
        SCOPED_TRACE(k);
        d.Press(Qt::Key_PageDown);
        d.ExpectCaretShown();
    }
    EXPECT_EQ(c.C_CurCharY, c.C_LastReturnCharY);
    EXPECT_GE(d.beeps, 1);
    d.Press(Qt::Key_Home, Qt::ControlModifier);
    const int beeps = d.beeps;
    d.Press(Qt::Key_PageUp);
    EXPECT_EQ(d.beeps, beeps + 1);
    EXPECT_EQ(d.Index(), 0);
}

// A wheel notch or a scroll-bar step moves the view; the caret keeps its row on the screen and its
// x, unless it is to keep its character.
TEST(QuickWrapScroll, TheWheelAndTheScrollBarTakeTheCaretAlongOnItsScreenRow) {
    const int rows = QApplication::wheelScrollLines();
    ASSERT_GE(rows, 1);
    ASSERT_LT(rows, 4);
    const auto wheel = [](QwwPane& D, int Delta, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
        const QPointF at(50, 50);
        QWheelEvent ev(at, D.ed->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Mods,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(D.ed.get(), &ev);
        QCoreApplication::processEvents();
    };
    {
        QwwPane d({Lines(40, 18) + EndLine});
        TCustomEditor& e = *d.ed;
        d.c->C_CursorOption = TCursorOptions{};
        d.Press(Qt::Key_Right, Qt::NoModifier, 2);
        d.Press(Qt::Key_Down);
        // One notch down and back up inside the rows of line 0, then past the top.
        wheel(d, -120);
        EXPECT_EQ(FirstShownRow(e), rows);
        EXPECT_EQ(e.FCurQuickWordWrapLine, 1);
        EXPECT_EQ(d.Index(), FourRowStart(rows + 1) + 2);
        d.ExpectCaretShown();
        wheel(d, 120);
        EXPECT_EQ(d.beeps, 0);
        EXPECT_EQ(FirstShownRow(e), 0);
        EXPECT_EQ(d.Index(), FourRowStart(1) + 2);
        wheel(d, 120);
        EXPECT_EQ(d.beeps, 1);
        // Three notches down: the caret is on a shown row and Down goes on from there.
        for (int k = 0; k < 3; ++k)
            wheel(d, -120);
        EXPECT_EQ(FirstShownRow(e), 3 * rows);
        EXPECT_EQ(d.Index(), FourRowStart(3 * rows + 1) + 2);
        d.ExpectCaretShown();
        ExpectDownStaysInView(d);
    }
    struct Case {
        const char* name;
        QAbstractSlider::SliderAction action;
        int thumbLine; // for a thumb drag: the logical line it goes to
    };
    const Case bar[] = {
        {"line down", QAbstractSlider::SliderSingleStepAdd, 0},
        {"page down", QAbstractSlider::SliderPageStepAdd, 0},
        {"thumb", QAbstractSlider::SliderMove, 20},
        {"bottom", QAbstractSlider::SliderToMaximum, 0},
    };
    for (const Case& k : bar) {
        SCOPED_TRACE(k.name);
        QwwPane d({Lines(40, 18) + EndLine});
        TCustomEditor& e = *d.ed;
        TCommonData& c = *d.c;
        c.C_CursorOption = TCursorOptions{};
        d.Press(Qt::Key_Right, Qt::NoModifier, 2);
        if (k.thumbLine > 0) e.FVScrollBar->setSliderPosition(k.thumbLine * c.C_LineHeight);
        e.FVScrollBar->triggerAction(k.action);
        QCoreApplication::processEvents();
        EXPECT_GT(FirstShownRow(e), 0);
        if (k.thumbLine > 0) {
            EXPECT_EQ(FirstShownRow(e), 4 * k.thumbLine);
        }
        d.ExpectCaretShown();
        if (k.action == QAbstractSlider::SliderToMaximum) {
            // The far end of the bar brings the caret onto the document's last row.
            EXPECT_EQ(c.C_CurCharY, c.C_LastReturnCharY);
            continue;
        }
        EXPECT_EQ(e.FCurQuickWordWrapLine, 0);
        EXPECT_EQ(d.Index(), FourRowStart(FirstShownRow(e)) + 2);
        ExpectDownStaysInView(d);
    }
    {
        // With Shift the wheel moves the caret by rows, up from the rows of the first line too.
        QwwPane d({Lines(40, 18) + EndLine});
        d.Press(Qt::Key_Down, Qt::NoModifier, 2);
        wheel(d, 120, Qt::ShiftModifier);
        EXPECT_EQ(d.beeps, 0);
        EXPECT_EQ(d.Index(), FourRowStart(1));
        wheel(d, 120, Qt::ShiftModifier);
        wheel(d, 120, Qt::ShiftModifier);
        EXPECT_EQ(d.beeps, 1);
        EXPECT_EQ(d.Index(), 0);
    }
    // A caret that keeps its character stays on it while the view moves.
    QwwPane d({Lines(40, 18) + EndLine});
    d.c->C_CursorOption = TCursorOptions{coFixedPosCursor};
    d.Press(Qt::Key_Right, Qt::NoModifier, 2);
    wheel(d, -120);
    EXPECT_EQ(FirstShownRow(*d.ed), rows);
    EXPECT_EQ(d.Index(), 2);
}

// What the pane shows under quick wrap: the end-of-file line one pixel below the end's row (none
// while the end is below the window), and a bookmark on the row that holds its character.
TEST(QuickWrapPaint, TheEndOfFileLineAndABookmarkAreDrawnOnTheirRows) {
    QwwPane d({Lines(2, 18) + EndLine});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_ShowOption.Include(soEOFLine);
    c.C_EOFLineColor = 0x000000FF;
    // Text and back of a bookmark in one colour: any pixel of its cell shows it.
    c.C_DefinedFontColors[fcBookMarkText] = c.C_DefinedBackColors[fcBookMarkText] = 0x0000FF00;
    // Line 0's kana at 12: its third row, third kana.
    c.C_BookMarkIDs = {QStringLiteral("1")};
    c.C_BookMarkNames = {QStringLiteral("a")};
    c.C_BookMarkPoses = {12};
    c.C_BookMarkAccesses = {0};
    c.C_BookMarkCreateTimes = {0};
    c.C_BookMarkAccessTimes = {0};
    c.C_BookMarkCount = 1;
    e.InvalidateEditor();
    QCoreApplication::processEvents();
    // Two lines of four rows and the end's row.
    ASSERT_EQ(e.FFileEndPos, QWW_GetPosY(&e, 9));
    const QImage shown = e.grab().toImage();
    const int32_t x = e.FMarginX + 5 * 2 * c.C_SpaceCharWidth + 20;
    EXPECT_EQ(shown.pixelColor(x, e.FFileEndPos + 1), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(x, e.FFileEndPos + 2), QColor(Qt::red));
    EXPECT_NE(shown.pixelColor(x, e.FFileEndPos + 4), QColor(Qt::red));
    const int32_t band = c.C_CharVertPos + c.C_CharHeight / 2;
    const QPoint mark(e.FMarginXA + 2 * 2 * c.C_SpaceCharWidth + c.C_SpaceCharWidth, QWW_GetPosY(&e, 2) + band);
    EXPECT_EQ(shown.pixelColor(mark), QColor(Qt::green));
    EXPECT_NE(shown.pixelColor(mark.x(), QWW_GetPosY(&e, 0) + band), QColor(Qt::green));

    QwwPane tall({Lines(40, 18) + EndLine});
    tall.c->C_ShowOption.Include(soEOFLine);
    tall.c->C_EOFLineColor = 0x000000FF;
    tall.ed->InvalidateEditor();
    QCoreApplication::processEvents();
    EXPECT_LT(tall.ed->FFileEndPos, 0);
    const QImage image = tall.ed->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        ASSERT_NE(image.pixelColor(x, y), QColor(Qt::red)) << y;
}

TEST(QuickWrapKeys, UpFromTheFirstShownLineTakesInTheRowBeforeItAcrossABlock) {
    // Line 0 has 5 rows and closes block 0 with lines 1 .. 9; line 10 opens block 1.
    QwwPane d({Kana(23) + Lines(9, 3), Lines(30, 3) + EndLine});
    TCustomEditor& e = *d.ed;
    ASSERT_TRUE(QWW_MoveCurrentA(&e, 1, 10));
    e.FFirstQuickWordWrapReturnCharY = 10;
    e.FVisibleFirstQuickWordWrapLine = 0;
    QWW_DoCalcDrawInfo(&e);
    QWW_CalcCaretPos(&e);
    ASSERT_EQ(e.FCurQuickWordWrapLine, 0);
    const int64_t line10 = 24 + 9 * 4;
    d.Press(Qt::Key_Up);
    EXPECT_EQ(d.Index(), line10 - 4 + 1);
    EXPECT_EQ(e.FFirstQuickWordWrapReturnCharY, 9);
    EXPECT_EQ(e.FVisibleFirstQuickWordWrapLine, 0);
    d.ExpectCaretShown();
    // Up through line 1 onto the last row of line 0, which the view takes in from its fifth row.
    d.Press(Qt::Key_Up, Qt::NoModifier, 9);
    EXPECT_EQ(d.Index(), 21);
    EXPECT_EQ(e.FFirstQuickWordWrapReturnCharY, 0);
    EXPECT_EQ(e.FVisibleFirstQuickWordWrapLine, 4);
    EXPECT_EQ(e.FCurQuickWordWrapLine, 0);
    EXPECT_EQ(d.beeps, 0);
}

TEST(QuickWrapKeys, HomeEndAndTheDocumentEndsGoByRows) {
    QwwPane d({Kana(23) + Lines(40, 3) + EndLine});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    d.Press(Qt::Key_Right, Qt::NoModifier, 7);
    ASSERT_EQ(d.Index(), 7);
    // Home and End stay on the row: its first and last character.
    d.Press(Qt::Key_Home);
    EXPECT_EQ(d.Index(), 5);
    d.Press(Qt::Key_End);
    EXPECT_EQ(d.Index(), 9);
    EXPECT_EQ(e.FFixedPosX, e.FCurrentX);
    // On a line's last row End stands before the line end.
    d.Press(Qt::Key_Down, Qt::NoModifier, 3);
    d.Press(Qt::Key_End);
    EXPECT_EQ(d.Index(), 23);
    // Right from a row's last character goes on to the next row.
    d.Press(Qt::Key_Up);
    d.Press(Qt::Key_End);
    ASSERT_EQ(d.Index(), 19);
    d.Press(Qt::Key_Right);
    EXPECT_EQ(d.Index(), 20);
    EXPECT_EQ(c.C_QWW_CurCharY, 4);
    d.ExpectCaretShown();

    d.Press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(d.Index(), c.C_LastCharIndex);
    EXPECT_EQ(e.FCurQuickWordWrapLine, QuickWrapLastRows(d.Shown()) - 1);
    d.ExpectCaretShown();
    EXPECT_EQ(d.beeps, 0);
    d.Press(Qt::Key_Down);
    EXPECT_EQ(d.beeps, 1);
    EXPECT_EQ(d.Index(), c.C_LastCharIndex);

    d.Press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(d.Index(), 0);
    EXPECT_EQ(e.FFirstQuickWordWrapReturnCharY, 0);
    EXPECT_EQ(e.FVisibleFirstQuickWordWrapLine, 0);
    d.ExpectCaretShown();
}

TEST(QuickWrapKeys, MoveCurrentAFindsTheRowOfAPositionAndRestartsTheViewForAFarLine) {
    QwwPane d({Kana(23) + Lines(60, 3) + EndLine});
    TCustomEditor& e = *d.ed;
    MoveCurrentA(&e, 12, 0);
    EXPECT_EQ(d.Index(), 12);
    EXPECT_EQ(e.FCurQuickWordWrapLine, 2);
    EXPECT_EQ(e.FFixedPosX, e.FCurrentX);
    // A position past the line's end stays on its last row.
    MoveCurrentA(&e, 40, 0);
    EXPECT_EQ(d.c->C_QWW_CurCharY, 4);
    // A line far below restarts the view at it.
    MoveCurrentA(&e, 2, 50);
    EXPECT_EQ(d.Index(), RowStart(54) + 2);
    EXPECT_EQ(e.FFirstQuickWordWrapReturnCharY, 50);
    d.ExpectCaretShown();
}

// The pane pixel inside the left half of kana Col of visible row Row.
QPoint RowPx(const QwwPane& d, int Row, int Col) {
    return QPoint(d.ed->FMarginXA + Col * 2 * d.c->C_SpaceCharWidth + 2, QWW_GetPosY(d.ed.get(), Row) + 2);
}

TEST(QuickWrapMouse, AClickAndADragOnWrappedRowsTakeTheCharactersUnderThePointer) {
    QwwPane d({Kana(23) + Lines(40, 3) + EndLine});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    const auto oldClock = MouseClock();
    int64_t now = 0;
    MouseClock() = [&] { return now += 1000; };
    QTest::mouseClick(&e, Qt::LeftButton, {}, RowPx(d, 2, 3));
    EXPECT_EQ(d.Index(), 13);
    EXPECT_EQ(e.FCurQuickWordWrapLine, 2);
    EXPECT_EQ(c.C_QWW_CurCharX, 3);
    // Below the last row of line 0 the pointer is on line 1.
    QTest::mouseClick(&e, Qt::LeftButton, {}, RowPx(d, 5, 1));
    EXPECT_EQ(d.Index(), 25);
    EXPECT_EQ(c.C_CurCharY, 1);

    // A drag from row 1 to row 3 selects from the second kana of one to the third of the other.
    QTest::mousePress(&e, Qt::LeftButton, {}, RowPx(d, 1, 1));
    for (const QPoint p : {RowPx(d, 2, 2), RowPx(d, 3, 2)}) {
        QMouseEvent ev(QEvent::MouseMove, p, e.mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&e, &ev);
    }
    QTest::mouseRelease(&e, Qt::LeftButton, {}, RowPx(d, 3, 2));
    EXPECT_EQ(c.C_SelectType, stSerial);
    EXPECT_EQ(std::min(c.C_SelStartCharIndex, c.C_SelStopCharIndex), 6);
    EXPECT_EQ(std::max(c.C_SelStartCharIndex, c.C_SelStopCharIndex), 17);
    EXPECT_EQ(e.FSelStartQuickWordWrapLine, 1);
    EXPECT_EQ(e.FSelStopQuickWordWrapLine, 3);
    EXPECT_EQ(c.C_QWW_SelStopCharY, 3);
    MouseClock() = oldClock;
}

// A drag straight down the rows of one wrapped line, the pointer keeping its x, takes the stop on
// each row as the pointer reaches it.
TEST(QuickWrapMouse, ADragStraightDownTheRowsOfOneLineTakesTheStopOnEachRow) {
    QwwPane d({Kana(23) + Lines(40, 3) + EndLine});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    QTest::mousePress(&e, Qt::LeftButton, {}, RowPx(d, 1, 2));
    ASSERT_EQ(d.Index(), 7);
    for (int row = 2; row <= 4; ++row) {
        SCOPED_TRACE(row);
        const QPoint p = RowPx(d, row, 2);
        QMouseEvent ev(QEvent::MouseMove, p, e.mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&e, &ev);
        EXPECT_EQ(d.Index(), 5 * row + 2);
        EXPECT_EQ(c.C_SelStopCharIndex, 5 * row + 2);
        EXPECT_EQ(e.FSelStopQuickWordWrapLine, row);
    }
    QTest::mouseRelease(&e, Qt::LeftButton, {}, RowPx(d, 4, 2));
    // The ends share their x and logical line but not their row: the selection stays.
    EXPECT_EQ(c.C_SelectType, stSerial);
    EXPECT_EQ(c.C_SelStartCharIndex, 7);
    EXPECT_EQ(c.C_SelStopCharIndex, 22);
}

// A drag above the pane while the view starts inside the first line's rows scrolls up by rows
// until the document's first row, and the selection follows.
TEST(QuickWrapMouse, ADragAboveThePaneScrollsUpThroughTheRowsOfTheFirstLine) {
    QwwPane d({Kana(23) + Lines(40, 3) + EndLine});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_CursorOption = TCursorOptions{};
    // The view starts at the fourth row of line 0.
    e.FVisibleFirstQuickWordWrapLine = 3;
    e.FDoCalc_QWW = true;
    e.InvalidateEditor();
    QCoreApplication::processEvents();
    QTest::mousePress(&e, Qt::LeftButton, {}, RowPx(d, 1, 2));
    ASSERT_EQ(d.Index(), 22);
    const QPoint above(RowPx(d, 0, 2).x(), e.FMarginY - 5);
    for (const QPoint p : {RowPx(d, 0, 2), above}) {
        QMouseEvent ev(QEvent::MouseMove, p, e.mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&e, &ev);
    }
    ASSERT_EQ(e.FTimerActive, taVert);
    for (int k = 0; k < 5; ++k)
        WMTimer(&e, kVertScrollTimer);
    EXPECT_EQ(e.FVisibleFirstQuickWordWrapLine, 0);
    EXPECT_EQ(e.FFirstQuickWordWrapReturnCharY, 0);
    EXPECT_EQ(d.Index(), 2);
    EXPECT_EQ(std::min(c.C_SelStartCharIndex, c.C_SelStopCharIndex), 2);
    QTest::mouseRelease(&e, Qt::LeftButton, {}, above);
    EXPECT_EQ(c.C_SelectType, stSerial);
    EXPECT_EQ(std::max(c.C_SelStartCharIndex, c.C_SelStopCharIndex), 22);
}

// Without a selection in line-select mode the downward timer goes on through the rows of the last
// line and stops on its last row.
TEST(QuickWrapMouse, TheDownwardTimerWithoutASelectionReachesTheLastRowOfTheLastLine) {
    QwwPane d({Lines(40, 3) + Kana(23, QChar(0xFFFF))});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    const int32_t shown = d.Shown();
    c.C_ShowOption.Include(soLineSelect);
    // The last line's first row is the bottom row, the caret on it.
    e.FFirstQuickWordWrapReturnCharY = 40 - shown + 1;
    e.FVisibleFirstQuickWordWrapLine = 0;
    QWW_DoCalcDrawInfo(&e);
    ASSERT_TRUE(QWW_MoveCurrentA(&e, 0, 40));
    ASSERT_EQ(e.FCurQuickWordWrapLine, shown - 1);
    e.FOldMousePoint = QPoint(RowPx(d, 0, 1).x(), e.FClientHeight + 5);
    e.FTimerActive = taVert;
    e.FIncreaseScroll = true;
    for (int k = 0; k < 8; ++k)
        WMTimer(&e, kVertScrollTimer);
    EXPECT_EQ(c.C_CurCharY, 40);
    EXPECT_EQ(c.C_QWW_CurCharY, 4);
    // Lines 0 .. 39 have one row each: the view moved down by the last line's four further rows.
    EXPECT_EQ(e.FFirstQuickWordWrapReturnCharY, 40 - shown + 1 + 4);
    EXPECT_EQ(e.FCurQuickWordWrapLine, shown - 1);
    TimerStop(&e);
}

TEST(QuickWrapKeys, ShiftDownSelectsByRows) {
    QwwPane d({Kana(23) + Lines(40, 3) + EndLine});
    TCommonData& c = *d.c;
    d.Press(Qt::Key_Right, Qt::NoModifier, 2);
    d.Press(Qt::Key_Down, Qt::ShiftModifier, 2);
    EXPECT_EQ(c.C_SelectType, stSerial);
    EXPECT_EQ(c.C_SelStartCharIndex, 2);
    EXPECT_EQ(c.C_SelStopCharIndex, 12);
    EXPECT_EQ(d.ed->FSelStopQuickWordWrapLine, 2);
}

// A go-to-position (searches, jumps, undo and bookmarks end there) on a row wider than the pane
// scrolls the pane sideways to the caret's x in its row, and back when the caret returns left.
TEST(QuickWrapKeys, AGoToPositionShowsTheCaretInItsRowSideways) {
    QwwPane d({QString(200, u'a') + u'\n' + Lines(3, 3) + EndLine});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_WordWrapLength = 80;
    c.C_WordWrapPos = 80 * c.C_SpaceCharWidth;
    e.FDoCalc_QWW = true;
    MoveCurCharIndex(&e, 0, 0, 0);
    ASSERT_LT(e.FClientWidth, e.FMarginX + 80 * c.C_SpaceCharWidth) << "rows wider than the pane";
    const struct {
        int64_t index;
        int32_t row, inRow;
        bool scrolled;
    } cases[] = {{150, 1, 70, true}, {5, 0, 5, false}, {199, 2, 39, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.index);
        MoveCurCharIndex(&e, k.index, 0, 1);
        EXPECT_EQ(d.Index(), k.index);
        EXPECT_EQ(e.FCurQuickWordWrapLine, k.row);
        EXPECT_EQ(c.C_QWW_CurCharX, k.inRow);
        EXPECT_EQ(e.FCurrentScrollX > 0, k.scrolled);
        EXPECT_GE(e.FCurrentX, e.FMarginX);
        EXPECT_LT(e.FCurrentX, e.FClientWidth);
        EXPECT_EQ(e.FCurrentX, e.FMarginXA + k.inRow * c.C_SpaceCharWidth);
    }
}

// The largest line number shown is the logical line of the table's last row, not a display line.
TEST(QuickWrapTable, TheLargestShownLineNumberIsTheLastRowsLine) {
    // Ten rows: lines 0 to 2 take three rows each, row 9 is line 3's first.
    for (const bool fromZero : {false, true}) {
        SCOPED_TRACE(fromZero);
        QwwDoc d({Lines(6, 12) + EndLine}, 10);
        if (fromZero) d.c->C_WindowOption.Include(woVScaleFromZero);
        d.Calc(0, 0);
        ASSERT_EQ(d.Row(9).qwwReturnLine, 3);
        d.ed->CalcMaxVisibleReturnCharY();
        EXPECT_EQ(d.ed->FMaxVisibleReturnCharY, fromZero ? 2 : 3);
    }
}

// A box's stop under quick wrap is taken on a shown row, the column under the stop's x in that
// row; a stop left of the start or above it is not taken and the box keeps its previous stop.
TEST(QuickWrapSelect, ABoxStopIsTakenOnItsRowOrNotAtAll) {
    const struct {
        const char* what;
        int32_t row;      // the shown row given for the stop
        int32_t stopCell; // the stop's x in cells
        int64_t want;     // the stop's character index afterwards (-1: unchanged)
        int32_t wantRow;
    } cases[] = {
        {"right of the start, two rows down", 3, 6, 18, 3},
        {"past the row's end on a row that goes on", 2, 14, 15, 2},
        {"left of the start", 3, 0, -1, 0},
        {"above the start", 0, 6, -1, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        QwwPane d({Kana(23) + Lines(40, 3) + EndLine});
        TCustomEditor& e = *d.ed;
        TCommonData& c = *d.c;
        // A box from row 1, second kana (index 6), its stop there too.
        MoveCurCharIndex(&e, 6, 0, 1);
        ASSERT_EQ(e.FCurQuickWordWrapLine, 1);
        SetSelectType(&e, stBox);
        SetSelectStartInfo(&e);
        SetSelectStopInfo(&e);
        ASSERT_EQ(c.C_SelStartCharIndex, 6);
        ASSERT_EQ(c.C_QWW_SelStartCharY, 1);
        const int64_t before = c.C_SelStopCharIndex;
        const int32_t beforeRow = c.C_QWW_SelStopCharY;
        c.C_SelStopX = k.stopCell * c.C_SpaceCharWidth;
        SetSelectStopInfo_Box(&e, true, k.row);
        if (k.want < 0) {
            EXPECT_EQ(c.C_SelStopCharIndex, before);
            EXPECT_EQ(c.C_QWW_SelStopCharY, beforeRow);
            EXPECT_EQ(c.C_SelStartCharIndex, 6) << "the start stays";
        } else {
            EXPECT_EQ(c.C_SelStopCharIndex, k.want);
            EXPECT_EQ(c.C_QWW_SelStopCharY, k.wantRow);
            EXPECT_EQ(c.C_SelStopCharY, 0);
        }
    }
}

// Ctrl+End with the end mark's row on the screen puts the caret there and leaves the view; with
// the end off the screen the view shows the last rows.
TEST(QuickWrapKeys, CtrlEndKeepsAViewThatShowsTheEnd) {
    for (const int64_t first : {25, 5}) {
        SCOPED_TRACE(first);
        // 30 one-row lines and the end line: 31 rows.
        QwwPane d({Lines(30, 3) + EndLine});
        TCustomEditor& e = *d.ed;
        e.FFirstQuickWordWrapReturnCharY = first;
        e.FVisibleFirstQuickWordWrapLine = 0;
        e.FDoCalc_QWW = true;
        e.InvalidateEditors();
        e.repaint();
        QCoreApplication::processEvents();
        ASSERT_EQ(e.FFileEndPage, first == 25);
        d.Press(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(d.c->C_CurCharY, 30);
        EXPECT_EQ(e.FFirstQuickWordWrapReturnCharY, first == 25 ? 25 : 21);
        d.ExpectCaretShown();
    }
}

// Selection ends set from character indexes take the x of their column in their own row: the
// caret's row, or another shown row of the line.
TEST(QuickWrapSelect, EndsFromIndexesTakeTheirRowsX) {
    QwwPane d({Kana(23) + Lines(40, 3) + EndLine});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    MoveCurCharIndex(&e, 17, 0, 1);
    ASSERT_EQ(e.FCurQuickWordWrapLine, 3);
    const int32_t kana = 2 * c.C_SpaceCharWidth;
    const struct {
        int64_t start, stop;
        int32_t startX, stopX;
    } cases[] = {{6, 17, kana, 2 * kana}, {12, 22, 2 * kana, 2 * kana}, {0, 26, 0, 2 * kana}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stop);
        SetSelectRange(&e, k.start, k.stop, 0, 0, stSerial, true, false);
        EXPECT_EQ(c.C_SelStartX, k.startX);
        EXPECT_EQ(c.C_SelStopX, k.stopX);
    }
}
