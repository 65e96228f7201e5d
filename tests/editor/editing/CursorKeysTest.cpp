// The cursor keys pressed on a shown pane: the Left/Right matrix of auto return, free cursor and
// word wrap, vertical and page moves keeping their column, word skips, Home and End, the selection
// a Shift key makes and drops, and input swallowed while busy.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QScrollBar>

#include "KeyPaneUtil.h"
#include "editor/editing/Editors_CursorKeys.h"
#include "editor/view/Editors_Keys.h"
#include "editor/view/Editors_Scroll.h"

namespace {

using Caret = std::pair<int32_t, int64_t>;

// Each row states the options, the wrap width in cells (0 for none), the caret before and after as
// column and display row, and the beeps. A refused move leaves the caret in place and beeps once.
TEST(CursorKeys, LeftAndRightAtALineBoundaryFollowAutoReturnFreeCursorAndWrap) {
    // "abcdefghij" wraps at 6 cells into "abcdef" + "ghij"; "xy" follows.
    struct Case {
        const char* name;
        bool autoReturn, free;
        int32_t wrap;
        Caret from;
        Qt::Key key;
        Caret to;
        int beeps;
    };
    // Without wrapping, auto return wins over the free cursor at a line end. With wrapping the
    // free cursor wins: from {4, 1}, the end of "ghij", Right goes to {5, 1} instead of "xy" on
    // row 2. A wrapped row has no stop after its last character, so Right from {5, 0} lands on {0,
    // 1}, and Left goes back the same way with no option on.
    const Case cases[] = {
        {"right at line end, nothing", false, false, 0, {10, 0}, Qt::Key_Right, {10, 0}, 1},
        {"right at line end, free", false, true, 0, {10, 0}, Qt::Key_Right, {11, 0}, 0},
        {"right at line end, auto return", true, false, 0, {10, 0}, Qt::Key_Right, {0, 1}, 0},
        {"right at line end, auto return and free", true, true, 0, {10, 0}, Qt::Key_Right, {0, 1}, 0},
        {"right at line end, wrap, auto return and free", true, true, 6, {4, 1}, Qt::Key_Right, {5, 1}, 0},
        {"right at line end, wrap, auto return", true, false, 6, {4, 1}, Qt::Key_Right, {0, 2}, 0},
        {"right on a wrapped row's last character", false, false, 6, {5, 0}, Qt::Key_Right, {0, 1}, 0},
        {"left at a line start, nothing", false, true, 0, {0, 1}, Qt::Key_Left, {0, 1}, 1},
        {"left at a line start, auto return", true, false, 0, {0, 1}, Qt::Key_Left, {10, 0}, 0},
        {"left at a continuation row's start", false, false, 6, {0, 1}, Qt::Key_Left, {5, 0}, 0},
        {"left at the document's start", true, true, 0, {0, 0}, Qt::Key_Left, {0, 0}, 1},
        {"right at the end mark, auto return", true, false, 0, {2, 1}, Qt::Key_Right, {2, 1}, 1},
    };
    for (const Case& k : cases) {
        TCursorOptions o;
        if (k.autoReturn) o.Include(coAutoReturn);
        if (k.free) o.Include(coFreeCursor_Horz);
        // A new pane for each case, so that beeps and caret start afresh.
        KeyPane p(QStringLiteral("abcdefghij\nxy"), o, 400, 300, k.wrap);
        p.At(k.from.first, k.from.second);
        p.Press(k.key);
        EXPECT_EQ(p.Caret(), k.to) << k.name;
        EXPECT_EQ(p.beeps, k.beeps) << k.name;
    }
}

TEST(CursorKeys, ASurrogatePairIsOneStep) {
    // The pair fills columns 1 and 2, since columns count UTF-16 units. Two steps right go 0, 1, 3
    // and one step left goes 3, 1; a caret at 2 would split the character.
    KeyPane p(QStringLiteral("a") + QChar(0xD842) + QChar(0xDFB7) + QStringLiteral("b"));
    p.Press(Qt::Key_Right, Qt::NoModifier, 2);
    EXPECT_EQ(p.Caret(), Caret(3, 0));
    p.Press(Qt::Key_Left);
    EXPECT_EQ(p.Caret(), Caret(1, 0));
}

TEST(CursorKeys, UpAndDownAimAtTheRememberedX) {
    struct Case {
        bool fixed;
        int32_t column; // after Left, Up, Up from column 5 of line 2
    };
    for (const Case& k : {Case{true, 4}, Case{false, 2}}) {
        // Left moves from 5 to 4, which becomes the column to keep. The middle line is only two
        // long, so Up puts the caret at 2 in both cases. The next Up returns to 4 with
        // coFixedVerticalMoving, and without it stays at 2, the column last reached.
        KeyPane p(QStringLiteral("abcdefgh\nab\nabcdefgh"),
                  k.fixed ? TCursorOptions{coFixedVerticalMoving} : TCursorOptions{});
        p.At(5, 2);
        p.Press(Qt::Key_Left);
        p.Press(Qt::Key_Up);
        EXPECT_EQ(p.Caret(), Caret(2, 1));
        p.Press(Qt::Key_Up);
        EXPECT_EQ(p.Caret(), Caret(k.column, 0)) << k.fixed;
    }
}

TEST(CursorKeys, UpOnTheFirstLineAndDownOnTheLastBeep) {
    KeyPane p(QStringLiteral("ab\ncd"));
    p.Press(Qt::Key_Up);
    p.At(1, 1);
    p.Press(Qt::Key_Down);
    EXPECT_EQ(p.Caret(), Caret(1, 1));
    // One beep for each refused key: Up on row 0 and Down on row 1.
    EXPECT_EQ(p.beeps, 2);
}

TEST(CursorKeys, CtrlUpAndDownMoveSeveralRowsWithinTheText) {
    QString text;
    // Eight lines on rows 0 to 7; "end" follows on row 8, the last one.
    for (int i = 0; i < 8; ++i)
        text += QStringLiteral("line\n");
    text += QStringLiteral("end");
    KeyPane p(text, TCursorOptions{coCtrlKeyUpDown});
    p.c->C_CtrlKeyUpDownLine = 5;
    p.Press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(p.Caret().second, 5);
    // 5 + 5 would be row 10, so the move is cut short at row 8. Going up then counts from there: 8
    // - 5 = 3.
    p.Press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(p.Caret().second, 8);
    p.Press(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(p.Caret().second, 3);
}

TEST(CursorKeys, PageDownTwiceAndPageUpTwiceComeBackToTheColumn) {
    QString text;
    // One line in three is shorter than column 7, so a page move may land where that column
    // doesn't exist; the caret must still be back at 7 after the way home.
    for (int i = 0; i < 200; ++i)
        text += (i % 3 == 1 ? QStringLiteral("ab") : QStringLiteral("abcdefghijkl")) + u'\n';
    KeyPane p(text + QStringLiteral("end"));
    p.At(7, 0);
    p.Press(Qt::Key_PageDown, Qt::NoModifier, 2);
    // The page size is read from the pane, as it depends on the line height and the client area
    // and would not hold as a fixed number.
    const int32_t page = GetPageLineNum(p.ed.get());
    EXPECT_EQ(p.Caret().second, 2 * page);
    EXPECT_GT(p.ed->FCurrentScrollY, 0);
    p.Press(Qt::Key_PageUp, Qt::NoModifier, 2);
    EXPECT_EQ(p.Caret(), Caret(7, 0));
    EXPECT_EQ(p.ed->FCurrentScrollY, 0);
    EXPECT_EQ(p.beeps, 0);
}

TEST(CursorKeys, PageDownWithTheLastRowShowingMovesThereBeepsAndDoesNotScroll) {
    KeyPane p(QStringLiteral("one\ntwo\nthree"));
    // All three rows are visible already, so the key can only carry the caret to row 2. The beep
    // says there is no further page, though the caret did move.
    p.Press(Qt::Key_PageDown);
    EXPECT_EQ(p.Caret().second, 2);
    EXPECT_EQ(p.ed->FCurrentScrollY, 0);
    EXPECT_EQ(p.beeps, 1);
}

TEST(CursorKeys, ACaretAtTheLowerRightScrollsUpBeforeAHiddenBarCanCoverIt) {
    // A pane whose horizontal bar is hidden until needed (lines wrapped inside the pane): a caret on
    // the last whole row near the right edge scrolls one row up; elsewhere nothing moves.
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("abc\n");
    KeyPane p(text, {}, 400, 300, 20);
    TCustomEditor* e = p.ed.get();
    // The cases mean something only while the bar is hidden.
    ASSERT_TRUE(e->FHScrollBar->isHidden());
    const int32_t h = p.c->C_LineHeight, w = p.c->C_SpaceCharWidth;
    // Index of the last row that fits whole below the top margin; the division drops a partly
    // visible row. A height of 290 without margin and rows of 20 would give 14 - 1 = 13.
    const int64_t bottom = (e->FClientHeight - e->FMarginY) / h - 1;
    struct Case {
        const char* what;
        int64_t row;
        int32_t fromRight;
        int64_t scrolled;
    } cases[] = {
        {"bottom row at the right edge", bottom, w, h},
        {"bottom row away from the edge", bottom, 6 * w, 0},
        {"a row higher up at the edge", bottom - 3, w, 0},
    };
    for (const Case& k : cases) {
        p.At(0, k.row);
        // The first case leaves the pane scrolled by one row, and At may scroll too, so the
        // position goes back to 0 before the caret's y is worked out from it.
        SetScrollY(e, 0, e->FCurrentScrollY);
        e->FCurrentY = GetPosY(e, k.row);
        // The rows hold only "abc", so no key could bring the caret this far right; its x is
        // written straight into the field.
        e->FCurrentX = e->FClientWidth - k.fromRight;
        // The zone at the right edge is two cells wide: a caret one cell from the edge is inside
        // it, one six cells away is not.
        ScrollUpAtLowerRight(e, 2 * w);
        EXPECT_EQ(e->FCurrentScrollY, k.scrolled) << k.what;
    }
}

TEST(CursorKeys, WordSkips) {
    struct Case {
        Caret from;
        Qt::Key key;
        Caret to;
    };
    // In "abc def" the blank is column 3 and the line end column 7. Right stops before the blank
    // and Left stops at the start of "def", and from there the blank takes a further step.
    const Case cases[] = {
        {{0, 0}, Qt::Key_Right, {3, 0}}, // past "abc"
        {{7, 0}, Qt::Key_Right, {0, 1}}, // on the line end: one step, onto the next line
        {{7, 0}, Qt::Key_Left, {4, 0}},  // back to "def"
        {{0, 1}, Qt::Key_Left, {7, 0}},  // over the previous line end only
        {{4, 0}, Qt::Key_Left, {3, 0}},  // the blank before "def" is a step of its own
    };
    for (const Case& k : cases) {
        KeyPane p(QStringLiteral("abc def\nxyz"));
        p.At(k.from.first, k.from.second);
        p.Press(k.key, Qt::ControlModifier);
        EXPECT_EQ(p.Caret(), k.to) << k.from.first << "," << k.from.second << " " << k.key;
    }
}

TEST(CursorKeys, HomeAndEndWithAndWithoutCtrl) {
    // Two hundred characters are wider than the pane, so End on the first line has to scroll
    // sideways and Home has to undo it. The short second line checks the same keys without any
    // scrolling.
    KeyPane p(QString(200, u'x') + QStringLiteral("\nabc\nlast"));
    p.At(1, 1);
    p.Press(Qt::Key_End);
    EXPECT_EQ(p.Caret(), Caret(3, 1));
    p.Press(Qt::Key_Home);
    EXPECT_EQ(p.Caret(), Caret(0, 1));
    p.Press(Qt::Key_Up);
    p.Press(Qt::Key_End);
    EXPECT_EQ(p.Caret(), Caret(200, 0));
    EXPECT_GT(p.ed->FCurrentScrollX, 0);
    p.Press(Qt::Key_Home);
    EXPECT_EQ(p.ed->FCurrentScrollX, 0);
    p.Press(Qt::Key_End, Qt::ControlModifier);
    // The caret stops behind "last", in front of the end mark.
    EXPECT_EQ(p.Caret(), Caret(4, 2));
    p.Press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(p.Caret(), Caret(0, 0));
}

TEST(CursorKeys, ShiftExtendsASelectionAndAPlainMoveOrEscDropsIt) {
    KeyPane p(QStringLiteral("abcdef\nxyz"));
    p.Press(Qt::Key_Right, Qt::ShiftModifier, 3);
    EXPECT_EQ(p.c->C_SelectType, stSerial);
    EXPECT_EQ(p.c->C_SelStartCharIndex, 0);
    EXPECT_EQ(p.c->C_SelStopCharIndex, 3);
    p.Press(Qt::Key_Down, Qt::ShiftModifier);
    // "abcdef" and its line end take indexes 0 to 6, so column 3 of the second row is 7 + 3 = 10.
    // The start end stays at 0 through both moves.
    EXPECT_EQ(p.c->C_SelStopCharIndex, 10);
    p.Press(Qt::Key_Left);
    EXPECT_EQ(p.c->C_SelectType, stNone);
    // A new selection is needed here, as the plain Left has just dropped the first one and Esc
    // must have something to drop.
    p.Press(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(p.c->C_SelectType, stSerial);
    p.Press(Qt::Key_Escape);
    EXPECT_EQ(p.c->C_SelectType, stNone);
}

TEST(CursorKeys, KeysAndMouseAreSwallowedWhileBusy) {
    KeyPane p(QStringLiteral("abcdef"));
    bool busy = true;
    // The two flags are pointers to a bool kept elsewhere, and a null pointer counts as not busy.
    // Each is tried on its own, which shows that either one is enough to block input.
    for (bool* TCommonData::*flag : {&TCommonData::C_PWorking, &TCommonData::C_PAppWorking}) {
        p.c->*flag = &busy;
        p.Press(Qt::Key_Right);
        p.Press(Qt::Key_End);
        // The click is far from column 0, so a mouse press that got through would show in the
        // caret.
        QTest::mouseClick(p.ed.get(), Qt::LeftButton, {}, QPoint(100, 10));
        EXPECT_EQ(p.Caret(), Caret(0, 0));
        // Taken back before the next flag is set, and before the last key press, which must move
        // the caret again.
        p.c->*flag = nullptr;
    }
    p.Press(Qt::Key_Right);
    EXPECT_EQ(p.Caret(), Caret(1, 0));
}

TEST(CursorKeys, PauseDuringAResultLineSearchStopsIt) {
    KeyPane p(QStringLiteral("abc"));
    // No search is running; the test raises the flag by hand and checks that the key lowers it.
    p.c->C_SearchedFileLine_Finding = true;
    p.Press(Qt::Key_Pause);
    EXPECT_FALSE(p.c->C_SearchedFileLine_Finding);
}

TEST(CursorKeys, InsertTogglesTheModeAndTellsTheOwner) {
    KeyPane p(QStringLiteral("abc"));
    std::vector<bool> told;
    p.ed->OnInsertModeChanged = [&](TCustomEditor*, bool insert) { told.push_back(insert); };
    // The starting mode is read, not assumed. Comparing the whole vector also proves one call for
    // each press, with the new mode.
    const bool was = p.c->C_InsertKey;
    p.Press(Qt::Key_Insert);
    p.Press(Qt::Key_Insert);
    EXPECT_EQ(told, (std::vector<bool>{!was, was}));
}

TEST(CursorKeys, AKeyRefusedStaysRefusedUntilItIsReleased) {
    KeyPane p(QStringLiteral("ab\ncd"));
    // Press and release are sent separately because the refusal lasts exactly between them. Up on
    // the first row is refused and clears C_CanKeyDown, which also blocks the Down that would
    // otherwise be possible; letting go of Up sets it again.
    QTest::keyPress(p.ed.get(), Qt::Key_Up);
    EXPECT_FALSE(p.c->C_CanKeyDown);
    QTest::keyPress(p.ed.get(), Qt::Key_Down);
    EXPECT_EQ(p.Caret(), Caret(0, 0));
    QTest::keyRelease(p.ed.get(), Qt::Key_Up);
    EXPECT_TRUE(p.c->C_CanKeyDown);
    p.Press(Qt::Key_Down);
    EXPECT_EQ(p.Caret(), Caret(0, 1));
}

TEST(CursorKeys, QuickWrapShowsRowsAboveTheLastOne) {
    // The result does not grow evenly with the number of visible rows: 10 gives 10, but 11 gives
    // only 6. The pairs therefore pin single values.
    const std::pair<int32_t, int32_t> cases[] = {{3, 3}, {5, 5}, {6, 4}, {9, 7}, {10, 10}, {11, 6}, {12, 8}};
    for (auto [visible, shown] : cases)
        EXPECT_EQ(QuickWrapLastRows(visible), shown) << visible;
}

} // namespace

namespace {

TEST(CursorKeys, EscInTheColumnViewTogglesItsKeyModeAndTheReadOnlyState) {
    for (bool documentReadOnly : {false, true}) {
        KeyPane p(QStringLiteral("a,b,c"));
        p.c->C_CSV_Form = true;
        // Both fields start out equal. Esc forces C_IsReadOnly to true while key mode lasts, and
        // leaving the mode must bring back the document's own state, so an editable and a
        // read-only document are both tried.
        p.c->C_ReadOnly = p.c->C_IsReadOnly = documentReadOnly;
        p.Press(Qt::Key_Escape);
        EXPECT_TRUE(p.c->C_CSV_Key_Mode);
        EXPECT_TRUE(p.c->C_IsReadOnly);
        // A selection is not kept in key mode.
        p.Press(Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(p.c->C_SelectType, stNone);
        p.Press(Qt::Key_Escape);
        EXPECT_FALSE(p.c->C_CSV_Key_Mode);
        EXPECT_EQ(p.c->C_IsReadOnly, documentReadOnly);
    }
}

} // namespace

namespace {

TEST(CursorKeys, AFixedCaretScrollLeavesTheCaretOnItsCharacter) {
    QString text;
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    KeyPane p(text + QStringLiteral("end"));
    p.At(3, 40);
    // The caret must come through the scroll without a lasting change to the options, so they are
    // compared afterwards in raw form, and the scrolling flag must be down again too.
    const TCursorOptions before = p.c->C_CursorOption;
    VScrollFixedPosCursor(p.ed.get(), 30);
    // The argument is a row, while the scroll position is in pixels.
    EXPECT_EQ(p.ed->FCurrentScrollY, 30 * p.c->C_LineHeight);
    EXPECT_EQ(p.Caret(), Caret(3, 40));
    EXPECT_EQ(p.c->C_CursorOption.ToRaw(), before.ToRaw());
    EXPECT_FALSE(p.c->C_FixedPosCursorVScrolling);
    // Scrolled back up until the caret row is above the first visible row: DoScrollUp brings it back.
    p.At(3, 5);
    DoScrollUp(p.ed.get());
    // An upper limit is enough: row 5 must not lie above the first visible row, wherever exactly
    // the view comes to rest.
    EXPECT_LE(p.ed->FVisibleFirstLine, 5);
    EXPECT_EQ(p.Caret(), Caret(3, 5));
}

} // namespace
