// Real panes of an editor control on the offscreen platform: a scroll of one pane moving the panes
// of its row and column, edits in one pane keeping the others on their text, the columns of the
// multi-column view one page apart, and highlight ranges continued across columns.
#include <gtest/gtest.h>

#include <map>

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <QWheelEvent>

#include "EditorsControl.h"
#include "UnitEditor.h"
#include "ViewTestSupport.h"
#include "editor/editing/Editors_PaneAccent.h"
#include "editor/editing/Editors_PaneDraw.h"
#include "editor/editing/Editors_PaneScroll.h"
#include "editor/view/Editors_Accent.h"
#include "editor/view/Editors_BlockText.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Scroll.h"

namespace {

// A control of 800 x 600 in a divide state, its document Lines lines "L<i>" (Width characters
// long, blocks of 50 lines), every pane measuring with fixed widths.
struct PaneBox {
    // Panes are given the address of this object, so it is declared before the widget that holds
    // them: members are destroyed in reverse order, and the measurer goes last.
    testsupport::TFixedCharMeasurer measurer;
    QWidget top;
    TEditors* box = nullptr;
    TCommonData* c = nullptr;

    // The order of the steps counts. The view option, the splitter positions and the divide state
    // must be in place before ChangeWindow arranges the panes from them. The document is built
    // before the window is shown, so the first paint already finds the text.
    PaneBox(TWindowDivideState State, int Lines, bool Multi = false, int Width = 10) {
        box = new TEditors(&top);
        c = box->FCommon;
        // Pane 1 exists from the start and gets the measurer before SetCharSize, so the character
        // sizes are taken from the fixed widths and not from a font of the machine. The other
        // panes can only be given it after ChangeWindow.
        box->FEditor[1]->SetMeasurer(&measurer);
        box->FEditor[1]->SetCharSize(true);
        if (Multi) c->C_ShowOption.Include(soMultiColumn);
        top.resize(800, 600);
        box->setGeometry(0, 0, 800, 600);
        box->FSplitPosX = 400;
        box->FSplitPosXB = 600;
        box->FSplitPosY = 300;
        box->FSplitPosYB = 450;
        // The state is written directly, so SetMultiColumnByState has to follow it to bring the
        // multi-column flag into line before the panes are arranged.
        box->FWindowDivideState = State;
        box->SetMultiColumnByState();
        box->ChangeWindow(false);
        for (int i = 2; i <= 4; ++i)
            if (box->FEditor[size_t(i)]) box->FEditor[size_t(i)]->SetMeasurer(&measurer);
        Build(Lines, Width);
        top.show();
        // Delivers the waiting resize and paint events. The tests read pane sizes and back images
        // right after construction.
        QCoreApplication::processEvents();
    }

    // Panes are numbered from 1 to 4 as in the tables. A pane that the state does not use may be
    // null.
    TCustomEditor* P(int i) const { return box->FEditor[size_t(i)]; }

    // Fills the document block by block without going through the editing code, so all counters
    // have to be set here by hand. 120 lines give blocks of 50, 50 and 20. With the default width
    // a line has 10 characters and a newline, so line i starts at character i * 11, which many
    // tests rely on. Lines must be at least 1, because the last block is changed after the loop.
    void Build(int Lines, int Width) {
        c->C_Lines->Clear();
        int64_t chars = 0;
        const int per = 50;
        for (int first = 0; first < Lines; first += per) {
            auto* m = new TStrMass;
            const int n = std::min(per, Lines - first);
            for (int i = first; i < first + n; ++i)
                m->MassStr += QStringLiteral("L%1").arg(i).leftJustified(Width, u'.') + u'\n';
            // The size is taken after the loop, so it includes the newline of every line.
            m->CharCount = int32_t(m->MassStr.size());
            m->LineCount = m->ReturnCount = n;
            m->LineInfo.assign(size_t(n), LI_LINE);
            chars += m->CharCount;
            c->C_Lines->Add(m);
        }
        // The last newline is replaced by the character U+FFFF, which ends the text. One character
        // takes the place of another, so the counts already stored stay right.
        TStrMass* last = c->C_Lines->Get(c->C_Lines->Count() - 1);
        last->MassStr[last->MassStr.size() - 1] = QChar(0xFFFF);
        // Lines are counted from 0: 400 lines make 399 the last one.
        c->C_LastLine = c->C_LastReturnCharY = Lines - 1;
        // The index of the end character itself: 400 lines of 11 characters give 4400 characters
        // and the index 4399.
        c->C_LastCharIndex = chars - 1;
        c->C_CurrentUsingStrMasses.clear();
    }

    // Scrolls pane I by Lines lines with the mouse wheel (negative: up).
    void Wheel(int I, int Lines) {
        TCustomEditor* p = P(I);
        const QPoint at(p->width() / 2, p->height() / 2);
        // Each pass sends one whole wheel step. How many text lines a step moves is decided by the
        // pane, so the tests compare panes with each other or with 0 and expect no exact line.
        for (int k = 0; k < std::abs(Lines); ++k) {
            // In Qt 120 units are one notch, and a negative value turns the wheel towards the
            // user, which scrolls down.
            const int notches = Lines > 0 ? -120 : 120;
            QWheelEvent e(at, p->mapToGlobal(at), QPoint(), QPoint(0, notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(p, &e);
        }
        QCoreApplication::processEvents();
    }
};

// The lines are 200 characters long, so they are wider than a pane and there is room to scroll
// sideways. In the cross panes 1 and 3 form one row, and panes 1 and 2 one column.
TEST(PaneWidget, AScrollOfPaneOneMovesThePanesOfItsRowAndColumn) {
    PaneBox b(wdCross, 400, false, 200);
    ASSERT_EQ(b.box->FWinCount, 4);
    for (int i = 1; i <= 4; ++i)
        ASSERT_NE(b.P(i), nullptr);
    // The text area only: the line-number ruler of every pane moves its caret mark with the caret.
    const auto text = [&](int i) {
        const QImage& img = b.P(i)->FBackImage;
        return img.copy(QRect(b.P(i)->FScaleX, 0, img.width() - b.P(i)->FScaleX, img.height()));
    };
    const QImage before2 = text(2);
    const QImage before3 = text(3);

    // Three single steps give an exact first line, 3, which a wheel step would not promise.
    WMVScroll(b.P(1), SB_LINEDOWN, 0);
    WMVScroll(b.P(1), SB_LINEDOWN, 0);
    WMVScroll(b.P(1), SB_LINEDOWN, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(b.P(1)->FVisibleFirstLine, 3);
    // Pane 3 shares pane 1's row; panes 2 and 4 lie in the other row and stay.
    EXPECT_EQ(b.P(3)->FVisibleFirstLine, 3);
    // Position, first line and first character index must all agree: a follower with only some of
    // them updated would draw or place the caret wrongly.
    EXPECT_EQ(b.P(3)->FCurrentScrollY, b.P(1)->FCurrentScrollY);
    EXPECT_EQ(b.P(3)->FVisibleFirstCharIndex, b.P(1)->FVisibleFirstCharIndex);
    EXPECT_EQ(b.P(2)->FVisibleFirstLine, 0);
    EXPECT_EQ(b.P(4)->FVisibleFirstLine, 0);
    // The images show that pane 3 was really painted anew, and pane 2 serves as the control that
    // stays identical.
    EXPECT_NE(text(3), before3);
    EXPECT_EQ(text(2), before2);

    // Horizontally pane 2 (the same column) follows, pane 3 does not.
    WMHScroll(b.P(1), SB_LINERIGHT, 0);
    QCoreApplication::processEvents();
    EXPECT_GT(b.P(1)->FCurrentScrollX, 0);
    EXPECT_EQ(b.P(2)->FCurrentScrollX, b.P(1)->FCurrentScrollX);
    EXPECT_EQ(b.P(3)->FCurrentScrollX, 0);
    EXPECT_EQ(b.P(4)->FCurrentScrollX, 0);

    // Pane 2's vertical scroll moves pane 4 only.
    WMVScroll(b.P(2), SB_LINEDOWN, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(b.P(2)->FVisibleFirstLine, 1);
    EXPECT_EQ(b.P(4)->FVisibleFirstLine, 1);
    EXPECT_EQ(b.P(1)->FVisibleFirstLine, 3);
    EXPECT_EQ(b.P(3)->FVisibleFirstLine, 3);
}

// Stacked panes share only their horizontal position, so a vertical scroll stays with the pane
// that got it.
TEST(PaneWidget, AWheelStepInTheUpperPaneOfTwoStackedOnesMovesNeitherOther) {
    PaneBox b(wdVDouble, 400);
    b.Wheel(1, 1);
    EXPECT_GT(b.P(1)->FVisibleFirstLine, 0);
    EXPECT_EQ(b.P(2)->FVisibleFirstLine, 0);
}

TEST(PaneWidget, ColumnsOfTheMultiColumnViewStayOnePageApart) {
    PaneBox b(wdHTriple, 600, true);
    ASSERT_TRUE(b.box->FMultiColumn);
    // The page height is asked with 1 for the scrolled position, while the check at the top of the
    // text further down asks with 0.
    const int64_t page = PanePageHeight(b.P(1), 1);
    const int32_t h = b.c->C_LineHeight;
    WMVScroll(b.P(1), SB_LINEDOWN, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(b.P(1)->FVisibleFirstLine, 1);
    EXPECT_EQ(b.P(2)->FCurrentScrollY, b.P(1)->FCurrentScrollY + page);
    EXPECT_EQ(b.P(3)->FCurrentScrollY, b.P(1)->FCurrentScrollY + 2 * page);
    EXPECT_EQ(b.P(2)->FVisibleFirstLine, 1 + page / h);
    EXPECT_EQ(b.P(3)->FVisibleFirstLine, 1 + 2 * page / h);
    // The walked first-visible positions are those of the line shown.
    EXPECT_EQ(b.P(2)->FVisibleFirstCharIndex, (1 + page / h) * 11);

    // A later column cannot be scrolled above the point one page below the top.
    int64_t wanted = 0, old = b.P(2)->FCurrentScrollY;
    WMVScroll(b.P(1), SB_TOP, 0);
    QCoreApplication::processEvents();
    old = b.P(2)->FCurrentScrollY;
    // The call is asked for position 0 and corrects the wanted value in place to one page, the
    // highest point the second column may reach.
    EXPECT_TRUE(b.P(2)->CanVScroll(wanted, old));
    EXPECT_EQ(wanted, PanePageHeight(b.P(1), 0));
    // Later columns refuse to go up although their scroll position is greater than 0, since the
    // text above them belongs to the column before.
    EXPECT_FALSE(b.P(2)->CanScrollUp());
    EXPECT_FALSE(b.P(3)->CanScrollUp());
}

// The caret to (X, Y) of pane I.
void CaretAt(TCustomEditor* Pane, int32_t X, int64_t Y) {
    // The character position comes first, because the pixel position is worked out from it, and
    // the fixed column is then copied from that new pixel position.
    SetCurCharXY(Pane, X, Y);
    CalcCaretPosFromChar(Pane, false);
    Pane->FFixedPosX = Pane->FCurrentX;
}

// Scrolls pane Pane to show line Line first.
void ShowFirst(TCustomEditor* Pane, int64_t Line) {
    Pane->SetScrollEditor();
    // Scroll positions are in pixels, so the line is multiplied by the line height. The pane must
    // have been made the scrolling one before this call.
    SetScrollY(Pane, Line * Pane->FCommon->C_LineHeight, Pane->FCurrentScrollY);
    QCoreApplication::processEvents();
}

TEST(PaneWidget, TheRulersCaretMarksFollowTheCaretInEveryPane) {
    PaneBox b(wdCross, 400, false, 40);
    TCustomEditor* active = b.P(1);
    // Every pane lays out its line-number ruler at its next paint.
    for (int i = 1; i <= 4; ++i)
        b.P(i)->SetVScaleInfo(3);
    active->setFocus();
    active->SetActiveEditor();
    CaretAt(active, 0, 0);
    QCoreApplication::processEvents();
    QTest::keyClick(active, Qt::Key_Down);
    QTest::keyClick(active, Qt::Key_Down);
    for (int k = 0; k < 5; ++k)
        QTest::keyClick(active, Qt::Key_Right);
    ASSERT_EQ(b.c->C_CurCharY, 2);
    ASSERT_EQ(b.c->C_CurIndex, 5);
    const QColor rowMark = ColorOf(active, b.c->C_DefinedBackColors[fcVScaleFocusFont]);
    const QColor columnMark = ColorOf(active, b.c->C_HScaleFocusColor);
    // Counts the ruler checks that really ran, since a pane without rulers is skipped. One pane
    // can add at most 2, so a count above 2 proves that a second pane was checked too.
    int checked = 0;
    for (int i = 1; i <= 4; ++i) {
        TCustomEditor* p = b.P(i);
        const QImage& img = p->FBackImage;
        // The middle of a line number's cell in the ruler, and of a column's mark in the column ruler.
        const auto rowPixel = [&](int64_t line) {
            // Samples the middle of the number cell: the top of the line, plus the offset of the
            // characters, plus half their height.
            return img.pixelColor(4, int(GetPosY(p, line)) + b.c->C_CharVertPosA + b.c->C_CharHeight / 2);
        };
        const auto columnPixel = [&](int32_t index) {
            // With fixed widths a column starts at index times the width. For index 5, width 8 and
            // margin 30 the sample is taken at 40 + 30 + 4 = 74.
            return img.pixelColor(b.c->C_SpaceCharWidth * index + p->FMarginXA + b.c->C_SpaceCharWidth / 2,
                                  p->FScaleY_Ruler - 6);
        };
        if (p->FShowVScale) {
            EXPECT_EQ(rowPixel(2), rowMark) << "pane " << i;
            EXPECT_NE(rowPixel(0), rowMark) << "pane " << i;
            ++checked;
        }
        if (p->FShowHScale) {
            EXPECT_EQ(columnPixel(5), columnMark) << "pane " << i;
            EXPECT_NE(columnPixel(0), columnMark) << "pane " << i;
            ++checked;
        }
    }
    EXPECT_GT(checked, 2) << "rulers shown on more than the active pane";
}

TEST(PaneWidget, ADraggedFieldBorderShowsAtTheSameTextColumnInTheOtherPanes) {
    PaneBox b(wdHDouble, 400, false, 200);
    TCustomEditor* active = b.P(1);
    TCustomEditor* other = b.P(2);
    active->setFocus();
    active->SetActiveEditor();
    // The other pane of the row is scrolled sideways on its own.
    for (int k = 0; k < 3; ++k)
        WMHScroll(other, SB_LINERIGHT, 0);
    QCoreApplication::processEvents();
    // If both margins were equal, the same pixel and the same text column would coincide, and the
    // test could not tell them apart.
    ASSERT_NE(other->FMarginXA, active->FMarginXA);
    // Deep copies are needed because the panes go on drawing into their own images.
    const QImage before1 = active->FBackImage.copy(), before2 = other->FBackImage.copy();
    const int32_t x = active->FMarginXA + 100;
    // Carries the border over as a distance from the start of the text. With margins of 20 and
    // -30, x is 120 and the other pane must draw at 70.
    const int32_t otherX = x - active->FMarginXA + other->FMarginXA;
    const int y = other->FClientHeight / 2;

    active->DrawLine_FieldBorder_Start(x);
    // A second call at the same position restores the pixels, which is how the border is erased
    // further down.
    active->DrawLine_FieldBorder(x);
    EXPECT_NE(active->FBackImage.pixelColor(x, y), before1.pixelColor(x, y));
    EXPECT_NE(other->FBackImage.pixelColor(otherX, y), before2.pixelColor(otherX, y));
    // Ten pixels further right nothing may change, so the difference comes from the border line
    // alone and not from a redraw of the whole pane.
    EXPECT_EQ(other->FBackImage.pixelColor(otherX + 10, y), before2.pixelColor(otherX + 10, y));
    // Erased and stopped: both images are as they were.
    active->DrawLine_FieldBorder(x);
    active->DrawLine_FieldBorder_Stop();
    EXPECT_EQ(active->FBackImage, before1);
    EXPECT_EQ(other->FBackImage, before2);
    EXPECT_EQ(active->FDrawX, 0);
}

TEST(PaneWidget, AnEditInOnePaneKeepsTheOtherOnItsTextOrItsLineNumbers) {
    struct Row {
        const char* what;
        bool keepText;
        int64_t otherFirst, caretLine;
        int deleteLines; // 0: Return is typed at the caret
        int64_t expected;
    } rows[] = {
        {"a line inserted above keeps the line number", false, 50, 10, 0, 50},
        {"a line inserted above keeps the text", true, 50, 10, 0, 51},
        {"a pane above the insertion keeps its line", false, 5, 40, 0, 5},
        {"a pane above the insertion keeps its line with the text option", true, 5, 40, 0, 5},
        {"a deletion over the first line puts it at the deletion's start", true, 50, 40, 20, 40},
        {"a deletion above moves the text up", true, 50, 10, 5, 45},
        {"a pane above a deletion keeps its line", true, 5, 40, 20, 5},
    };
    for (const Row& r : rows) {
        PaneBox b(wdVDouble, 200);
        // With this option set the pane stays on its text and its line number changes, as in 50 to
        // 51 after an insertion above. Without it the line number stays and the text moves.
        if (r.keepText) b.c->C_EditOption.Include(eoScrollVScaleNotText);
        ShowFirst(b.P(2), r.otherFirst);
        ASSERT_EQ(b.P(2)->FVisibleFirstLine, r.otherFirst) << r.what;
        b.P(1)->setFocus();
        b.P(1)->SetActiveEditor();
        CaretAt(b.P(1), 0, r.caretLine);
        if (r.deleteLines == 0) {
            QTest::keyClick(b.P(1), Qt::Key_Return);
        } else {
            // Selecting from column 0 down to column 0 takes whole lines with their newlines, so
            // Delete removes exactly this number of lines.
            for (int k = 0; k < r.deleteLines; ++k)
                QTest::keyClick(b.P(1), Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(b.P(1), Qt::Key_Delete);
        }
        QCoreApplication::processEvents();
        // The last line is 199 at first: Return makes it 200, and deleting 20 lines makes it 179.
        // This shows that the edit itself took place before the pane is judged.
        EXPECT_EQ(b.c->C_LastLine, 199 + (r.deleteLines == 0 ? 1 : -r.deleteLines)) << r.what;
        EXPECT_EQ(b.P(2)->FVisibleFirstLine, r.expected) << r.what;
        // Line number and pixel position are stored separately and must be corrected together.
        EXPECT_EQ(b.P(2)->FVisibleFirstLine * b.c->C_LineHeight, b.P(2)->FCurrentScrollY) << r.what;
    }
}

// Here the second column does not stay on its text. It follows the first column by one page, so a
// line pushed out of the bottom of column one appears at the top of column two.
TEST(PaneWidget, InsertingALineInColumnOneKeepsColumnTwoOnePageAfter) {
    PaneBox b(wdHDouble, 300, true);
    ASSERT_TRUE(b.box->FMultiColumn);
    WMVScroll(b.P(1), SB_LINEDOWN, 0);
    QCoreApplication::processEvents();
    const int64_t page = PanePageHeight(b.P(1), 1);
    ASSERT_EQ(b.P(2)->FCurrentScrollY, b.P(1)->FCurrentScrollY + page);
    b.P(1)->setFocus();
    b.P(1)->SetActiveEditor();
    CaretAt(b.P(1), 0, 3);
    QTest::keyClick(b.P(1), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(b.c->C_LastLine, 300);
    EXPECT_EQ(b.P(2)->FCurrentScrollY, b.P(1)->FCurrentScrollY + page);
    EXPECT_EQ(b.P(2)->FVisibleFirstLine, b.P(1)->FVisibleFirstLine + page / b.c->C_LineHeight);
}

// Pane I focused and active with the caret at (X, Y).
void FocusAt(PaneBox& B, int I, int32_t X, int64_t Y) {
    B.P(I)->setFocus();
    B.P(I)->SetActiveEditor();
    CaretAt(B.P(I), X, Y);
    QCoreApplication::processEvents();
}

// The move is checked both ways. The caret crosses the border between the columns without any
// scrolling, because the next line is already visible in the other pane.
TEST(PaneWidget, TheCaretLeavingTheBottomOfAColumnGoesOnInTheNextOne) {
    PaneBox b(wdHDouble, 300, true);
    ASSERT_TRUE(b.box->FMultiColumn);
    WMVScroll(b.P(1), SB_LINEDOWN, 0);
    QCoreApplication::processEvents();
    // The bottom line of column one is the line before the first of column two.
    const int64_t first = b.P(1)->FVisibleFirstLine, last = b.P(2)->FVisibleFirstLine - 1;
    // The line must be on show in column one, or the caret could not stand there without scrolling
    // it.
    ASSERT_GE(b.P(1)->FVisibleLastLine + 1, last);
    FocusAt(b, 1, 2, last);
    QTest::keyClick(b.P(1), Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(b.box->FActiveEditorType, 2);
    // Both the number of the active pane and the pane returned by the control have to change.
    EXPECT_EQ(b.box->ActiveEditor(), b.P(2));
    EXPECT_EQ(b.c->C_CurCharY, last + 1);
    EXPECT_EQ(b.c->C_CurCharX, 2);
    EXPECT_EQ(b.P(1)->FVisibleFirstLine, first) << "column one does not scroll";
    EXPECT_EQ(b.P(2)->FVisibleFirstLine, last + 1);
    // Up from the first line of column two goes back to the bottom of column one.
    QTest::keyClick(b.P(2), Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(b.box->FActiveEditorType, 1);
    EXPECT_EQ(b.c->C_CurCharY, last);
    EXPECT_EQ(b.P(1)->FVisibleFirstLine, first);
}

// The caret keeps its distance from the top of the column and not its line number. Between columns
// of different height the distance is scaled, so half way down stays about half way down.
TEST(PaneWidget, APageKeyMovesTheCaretToTheSameHeightOfTheNextOrPreviousColumn) {
    struct Row {
        const char* what;
        TWindowDivideState state;
        int from, to;
        bool down;
    } rows[] = {
        {"side by side, down", wdHDouble, 1, 2, true},
        {"side by side, up", wdHDouble, 2, 1, false},
        {"three columns, down from the middle", wdHTriple, 2, 3, true},
        {"three columns, up from the middle", wdHTriple, 2, 1, false},
        {"into a shorter column", wdRightDouble, 1, 2, true},
        {"out of a shorter column", wdRightDouble, 2, 1, false},
    };
    for (const Row& r : rows) {
        PaneBox b(r.state, 600, true);
        ASSERT_TRUE(b.box->FMultiColumn) << r.what;
        TCustomEditor* from = b.P(r.from);
        TCustomEditor* to = b.P(r.to);
        const int64_t own = from->FVisibleLastLine - from->FVisibleFirstLine;
        const int64_t other = to->FVisibleLastLine - to->FVisibleFirstLine;
        // A small distance, so that the caret line is inside the long as well as the short column.
        const int64_t d = 8;
        FocusAt(b, r.from, 3, from->FVisibleFirstLine + d);
        QTest::keyClick(from, r.down ? Qt::Key_PageDown : Qt::Key_PageUp);
        QCoreApplication::processEvents();
        EXPECT_EQ(b.box->FActiveEditorType, r.to) << r.what;
        EXPECT_TRUE(to->FFocused) << r.what;
        // The product is formed before the division, as these are whole numbers: with 40 lines
        // here and 20 there, 8 * 20 / 40 gives 4, while 20 / 40 alone would already be 0.
        const int64_t expected = from->height() == to->height() ? d : d * other / own;
        EXPECT_EQ(b.c->C_CurCharY, to->FVisibleFirstLine + expected) << r.what;
        EXPECT_EQ(b.c->C_CurCharX, 3) << r.what;
    }
}

// Column two closes a comment that was opened above column one, so it can only know the state at
// its start from the column before it.
TEST(PaneWidget, TheSecondColumnContinuesARangeOpenedAboveTheFirst) {
    PaneBox b(wdHDouble, 300, true);
    TCommonData& c = *b.c;
    c.C_UseAccent_Add = true;
    SetAccentRange(c, QStringLiteral("/* */"), 0);
    c.C_AccentRangeSize = 200;
    // "/*" on line 2, "*/" far below in the second column; the first column starts at line 5.
    TStrMass* m = c.C_Lines->Get(0);
    m->MassStr.replace(2 * 11, 2, QStringLiteral("/*"));
    const int64_t page = PanePageHeight(b.P(1), 1) / c.C_LineHeight;
    const int64_t closeLine = 5 + page + 3;
    TStrMass* k = c.C_Lines->Get(int32_t(closeLine / 50));
    k->MassStr.replace(int32_t(closeLine % 50) * 11, 2, QStringLiteral("*/"));
    ShowFirst(b.P(1), 5);
    // Makes sure that column two really starts a page lower before the highlight state is
    // compared.
    ASSERT_EQ(b.P(2)->FVisibleFirstLine, 5 + page);
    PaneCalcAccentRangeInfo(b.P(1), true, false, false);
    EXPECT_EQ(b.P(1)->FAccentRangeFrontType, 1);
    EXPECT_EQ(b.P(1)->FAccentRangeFrontPos, 22);
    // Its own scan reaches back to column 1's start only and finds no opening: it takes column 1's.
    EXPECT_EQ(b.P(2)->FAccentRangeFrontType, 1);
    EXPECT_EQ(b.P(2)->FAccentRangeFrontPos, 22);
    EXPECT_TRUE(b.P(2)->FIsStartAccentRange);
}

TEST(PaneWidget, PanesOfOneRowShareTheFrontStateAndAFarRowKeepsItsOwn) {
    PaneBox b(wdCross, 300);
    TCommonData& c = *b.c;
    c.C_UseAccent_Add = true;
    SetAccentRange(c, QStringLiteral("/* */"), 0);
    c.C_AccentRangeSize = 100;
    c.C_Lines->Get(0)->MassStr.replace(1 * 11, 2, QStringLiteral("/*"));
    ShowFirst(b.P(1), 3);
    // Pane 4 moves along with pane 2, so the lower row as a whole is far away from the caret.
    ShowFirst(b.P(2), 200);
    // A value planted by the test. If it is still there afterwards, the call did not work out the
    // front state of pane 2 again.
    b.P(2)->FAccentRangeFrontType = 2;
    CaretAt(b.P(1), 0, 3);
    PaneCalcAccentRangeInfo(b.P(1), false, true, true);
    EXPECT_EQ(b.P(1)->FAccentRangeFrontType, 1);
    EXPECT_EQ(b.P(3)->FAccentRangeFrontType, 1);
    // Pane 3 shows the same lines as pane 1, so the position and the number of ranges must match
    // as well as the type.
    EXPECT_EQ(b.P(3)->FAccentRangeFrontPos, b.P(1)->FAccentRangeFrontPos);
    EXPECT_EQ(b.P(3)->FAccentRangePosCount, b.P(1)->FAccentRangePosCount);
    // Pane 2 lies farther from the caret than the longest range: its front state is left alone.
    EXPECT_EQ(b.P(2)->FAccentRangeFrontType, 2);
}

TEST(PaneWidget, StackedPanesNeedingTheSameLinesRedrawThemOnce) {
    PaneBox b(wdVDouble, 300);
    const std::vector<TDrawLines> lines = b.P(1)->GetDrawLines(2, 5);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Line1, 2);
    EXPECT_EQ(lines[0].Line2, 5);
    EXPECT_EQ(lines[1].Line1, -1);
}


TEST(PaneWidget, TypingInOneLineMovesNoPaneButShiftsTheCharacterIndexesAfterIt) {
    PaneBox b(wdCross, 200);
    ShowFirst(b.P(2), 30);
    ShowFirst(b.P(1), 5);
    const int64_t first2 = b.P(2)->FVisibleFirstCharIndex, first3 = b.P(3)->FVisibleFirstCharIndex;
    const int64_t last2 = b.P(2)->FVisibleLastCharIndex;
    b.P(1)->setFocus();
    b.P(1)->SetActiveEditor();
    CaretAt(b.P(1), 2, 10);
    QTest::keyClicks(b.P(1), QStringLiteral("xyz"));
    QCoreApplication::processEvents();
    EXPECT_EQ(b.c->C_LastLine, 199);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(b.P(i)->FVisibleFirstLine, i == 2 || i == 4 ? 30 : 5) << "pane " << i;
    // Pane 2 starts after the typed characters; panes 1 and 3 start before them.
    EXPECT_EQ(b.P(2)->FVisibleFirstCharIndex, first2 + 3);
    // The stored end of the visible text needs the same shift as its start.
    EXPECT_EQ(b.P(2)->FVisibleLastCharIndex, last2 + 3);
    EXPECT_EQ(b.P(3)->FVisibleFirstCharIndex, first3);
}


// Pane 2 follows pane 1 to the same first line, but it is lower, so the last line of pane 1 may
// not simply be copied.
TEST(PaneWidget, AFollowerOfAnotherHeightWorksOutItsOwnLastLine) {
    PaneBox b(wdRightDouble, 400);
    WMVScroll(b.P(1), SB_LINEDOWN, 0);
    WMVScroll(b.P(1), SB_LINEDOWN, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(b.P(2)->FVisibleFirstLine, 2);
    ASSERT_LT(b.P(2)->FClientHeight, b.P(1)->FClientHeight);
    const int32_t h = b.c->C_LineHeight;
    EXPECT_LT(b.P(2)->FVisibleLastLine, b.P(1)->FVisibleLastLine);
    // The division rounds down to a whole line. For a client height of 300, a line height of 20
    // and a margin of -40 after two lines of scrolling, 361 / 20 gives 18.
    EXPECT_EQ(b.P(2)->FVisibleLastLine, (b.P(2)->FClientHeight + h + 1 - b.P(2)->FMarginYA) / h);
    // Pane 3 lies in the other row.
    EXPECT_EQ(b.P(3)->FVisibleFirstLine, 0);
}

// Pixels of Image in Color.
int CountColor(const QImage& Image, const QColor& Color) {
    // In this format a pixel is one 32-bit value, so a row can be read as an array of QRgb. The
    // top byte is masked off on both sides, because it carries no colour.
    const QImage img = Image.convertToFormat(QImage::Format_RGB32);
    const QRgb want = Color.rgb() & 0x00FFFFFFu;
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            n += (line[x] & 0x00FFFFFFu) == want;
    }
    return n;
}

TEST(PaneWidget, ASelectionAndAnEditInPaneOneShowInTheImagesOfEveryOtherPane) {
    PaneBox b(wdCross, 200);
    TCustomEditor* one = b.P(1);
    one->setFocus();
    one->SetActiveEditor();
    CaretAt(one, 0, 2);
    QCoreApplication::processEvents();
    const QColor selected = ColorOf(one, b.c->C_DefinedBackColors[fcSelectText]);
    // Without selected pixels at the start, any found later must come from the selection made in
    // pane 1.
    for (int i = 2; i <= 4; ++i)
        ASSERT_EQ(CountColor(b.P(i)->FBackImage, selected), 0) << i;
    for (int k = 0; k < 3; ++k)
        QTest::keyClick(one, Qt::Key_Right, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    for (int i = 2; i <= 4; ++i)
        EXPECT_GT(CountColor(b.P(i)->FBackImage, selected), 0) << "selection in pane " << i;
    // Removes the selection before the snapshots are taken, so they differ from the later images
    // by the typed text and not by the selection colour.
    QTest::keyClick(one, Qt::Key_Left);
    QCoreApplication::processEvents();
    std::vector<QImage> before;
    for (int i = 1; i <= 4; ++i)
        before.push_back(b.P(i)->FBackImage.copy());
    QTest::keyClicks(one, QStringLiteral("WWWW"));
    QCoreApplication::processEvents();
    for (int i = 2; i <= 4; ++i) {
        EXPECT_EQ(CountColor(b.P(i)->FBackImage, selected), 0) << "selection left in pane " << i;
        EXPECT_NE(b.P(i)->FBackImage, before[size_t(i - 1)]) << "edit not shown in pane " << i;
    }
}

// The edited line is held apart from its block while the caret stays on it. A block read for pane
// 2 has to contain the line as it stands after each key.
TEST(PaneWidget, AnotherPaneReadsTheEditedLineAsTypedKeyAfterKey) {
    PaneBox b(wdVDouble, 200);
    TCustomEditor* one = b.P(1);
    one->setFocus();
    one->SetActiveEditor();
    CaretAt(one, 2, 3);
    QString expected;
    // Repeats the text of block 0 as the set-up builds it. With 200 lines it is not the last
    // block, so its final newline is still there.
    for (int i = 0; i < 50; ++i)
        expected += QStringLiteral("L%1").arg(i).leftJustified(10, u'.') + u'\n';
    for (const QString& typed : {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}) {
        QTest::keyClicks(one, typed);
        expected.insert(3 * 11 + 2 + int(typed[0].unicode() - u'x'), typed);
        // Confirms that the line has not been written back, since otherwise the block alone would
        // give the right text.
        ASSERT_TRUE(b.c->C_CurLineChanged);
        const TBlockText text(b.P(2), 0);
        EXPECT_EQ(text.Text().toString(), expected) << qPrintable(typed);
    }
    // A character taken back shortens the line: the text after it moves back.
    QTest::keyClick(one, Qt::Key_Backspace);
    // Takes out the z at 37, the character just before the caret.
    expected.remove(3 * 11 + 2 + 2, 1);
    ASSERT_TRUE(b.c->C_CurLineChanged);
    EXPECT_EQ(TBlockText(b.P(2), 0).Text().toString(), expected);
    QTest::keyClicks(one, QStringLiteral("z"));
    expected.insert(3 * 11 + 2 + 2, u'z');
    // A line written back and edited again to the same length is read anew.
    QTest::keyClick(one, Qt::Key_Down);
    QTest::keyClick(one, Qt::Key_Up);
    // Down and Up have made the caret leave the line and return. Backspace and q then give it the
    // same length as before, so a comparison of lengths alone would miss the change.
    QTest::keyClick(one, Qt::Key_Backspace);
    QTest::keyClicks(one, QStringLiteral("q"));
    expected[3 * 11 + 2 + 2] = u'q';
    EXPECT_EQ(TBlockText(b.P(2), 0).Text().toString(), expected);
}

// The events carry free amounts here, unlike the helper of the box, to show how they add up: -240
// is told as two steps down, and 60 is told only when a second 60 completes the step.
TEST(PaneWidget, EveryWholeWheelStepIsToldAsAStepDownOrUp) {
    PaneBox b(wdVDouble, 200);
    std::vector<std::pair<int32_t, char>> told;
    b.box->OnEsMouseWheelDown = [&](TEditors*, int32_t Pane, TShiftState, QPoint&, bool) {
        told.push_back({Pane, 'd'});
    };
    b.box->OnEsMouseWheelUp = [&](TEditors*, int32_t Pane, TShiftState, QPoint&, bool) {
        told.push_back({Pane, 'u'});
    };
    auto wheel = [&](int I, int Delta) {
        TCustomEditor* p = b.P(I);
        const QPoint at(p->width() / 2, p->height() / 2);
        QWheelEvent e(at, p->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(p, &e);
    };
    wheel(2, -240);
    wheel(1, 120);
    wheel(1, 60);
    // Checked before the second half step is sent: the first 60 alone must not be told.
    EXPECT_EQ(told, (std::vector<std::pair<int32_t, char>>{{2, 'd'}, {2, 'd'}, {1, 'u'}}));
    wheel(1, 60);
    EXPECT_EQ(told.back(), (std::pair<int32_t, char>{1, 'u'}));
    EXPECT_EQ(told.size(), 4u);
}

// Collects the region each watched pane is asked to paint.
struct PaintLog : QObject {
    // Regions add up over all paint events of a pane. Looking up a pane that was never painted
    // gives an empty region, so the checks need no special case.
    std::map<QObject*, QRegion> painted;
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // Only notes the region; the result false lets the event go on, so the pane still paints
        // itself.
        if (Event->type() == QEvent::Paint) painted[Watched] += static_cast<QPaintEvent*>(Event)->region();
        return false;
    }
};

// Panes 1 and 3 show the edited line, panes 2 and 4 the top of the text some 200 lines away. The
// test looks at the regions asked for, since an unnecessary repaint would leave the image
// unchanged.
TEST(PaneWidget, TypingAndWheelingRepaintOnlyThePanesShowingTheChange) {
    PaneBox b(wdCross, 400, false, 40);
    ShowFirst(b.P(1), 200);
    ASSERT_EQ(b.P(3)->FVisibleFirstLine, 200);
    ASSERT_EQ(b.P(2)->FVisibleFirstLine, 0);
    FocusAt(b, 1, 3, 205);
    // The text area below the column ruler: a pane's own rows.
    const auto textArea = [&](int i) {
        TCustomEditor* p = b.P(i);
        return QRect(p->FScaleX, p->FScaleY, p->FClientWidth - p->FScaleX, p->FClientHeight - p->FScaleY);
    };
    // The rows of the edited line and of the lines either side of it.
    const auto rowsAround = [&](int i, int64_t line) {
        TCustomEditor* p = b.P(i);
        return QRect(0, int(GetPosY(p, line - 1)), p->FClientWidth, 3 * b.c->C_LineHeight);
    };
    // The log is attached only after scrolling and focusing are done, so their paint events are
    // not counted.
    PaintLog log;
    for (int i = 1; i <= 4; ++i)
        b.P(i)->installEventFilter(&log);

    QTest::keyClicks(b.P(1), QStringLiteral("x"));
    QCoreApplication::processEvents();
    for (int i : {1, 3}) {
        EXPECT_FALSE(log.painted[b.P(i)].intersected(textArea(i)).isEmpty()) << "pane " << i;
        // What remains after the allowed rows are subtracted must be empty. The check before it
        // makes sure that something was painted at all.
        EXPECT_TRUE((log.painted[b.P(i)].intersected(textArea(i)) - rowsAround(i, 205)).isEmpty())
            << "pane " << i << " repainted rows far from the edit";
    }
    // Panes 2 and 4 show the top of the text: at most their column ruler's caret mark is redrawn.
    for (int i : {2, 4})
        EXPECT_TRUE(log.painted[b.P(i)].intersected(textArea(i)).isEmpty()) << "pane " << i;

    // Drops the regions of the typed character, which would otherwise count for the wheel step.
    log.painted.clear();
    b.Wheel(1, 1);
    ASSERT_EQ(b.P(3)->FVisibleFirstLine, b.P(1)->FVisibleFirstLine);
    EXPECT_FALSE(log.painted[b.P(3)].isEmpty());
    for (int i : {2, 4})
        EXPECT_TRUE(log.painted[b.P(i)].intersected(textArea(i)).isEmpty()) << "pane " << i;
}

} // namespace
