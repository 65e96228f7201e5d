// The editor control's scroll bars and rulers per layout, the same-scale and multi-column modes, the
// view copies at a border, and scrolling together with other windows through the owner.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <string>
#include <vector>

#include "ControlTestUtil.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_ControlScroll.h"
#include "editor/editing/Editors_SelDelete.h"
#include "editor/view/Editors_Keys.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_Select.h"

namespace {

// A pane's bars and rulers as four letters: horizontal bar, vertical bar, column ruler, line-number
// ruler; 'd' the document's value, '-' hidden or off.
std::string Shown(const TUnitEditor* p, const TPaneScrolls& doc) {
    std::string s;
    s += p->FUseHScrollBar == doc.UseH ? 'd' : p->FUseHScrollBar == usHide ? '-' : '?';
    s += p->FUseVScrollBar == doc.UseV ? 'd' : p->FUseVScrollBar == usHide ? '-' : '?';
    s += p->FShowHScale ? 'd' : '-';
    s += p->FShowVScale ? 'd' : '-';
    return s;
}

TEST(ControlScroll, EachLayoutGivesItsPanesTheirBarsAndRulers) {
    struct Case {
        TWindowDivideState state;
        bool multi;
        std::vector<std::string> panes;
    };
    const std::vector<Case> cases = {
        {wdSingle, false, {"dddd"}},
        {wdVDouble, false, {"-ddd", "dd-d"}},
        {wdHDouble, false, {"d-dd", "ddd-"}},
        {wdHDouble, true, {"d-dd", "dddd"}},
        {wdCross, false, {"--dd", "d--d", "-dd-", "dd--"}},
        {wdCross, true, {"--dd", "d--d", "-ddd", "dd-d"}},
        {wdRightDouble, false, {"dddd", "-ddd", "dd-d"}},
        {wdRightDouble, true, {"dddd", "-ddd", "dd-d"}},
        {wdLeftDouble, false, {"-ddd", "dd-d", "dddd"}},
        {wdVTriple, false, {"-ddd", "-d-d", "dd-d"}},
        {wdHTriple, false, {"d-dd", "d-d-", "ddd-"}},
        {wdHTriple, true, {"d-dd", "d-dd", "dddd"}},
        {wdDownDouble, false, {"dddd", "d-dd", "ddd-"}},
        {wdDownDouble, true, {"dddd", "d-dd", "dddd"}},
        {wdUpDouble, false, {"d-dd", "dddd", "ddd-"}},
        {wdUpDouble, true, {"d-dd", "dddd", "dddd"}},
    };
    for (const Case& c : cases) {
        TEditors box;
        box.FCommon->C_UseHScrollBar = usShowUnenable;
        box.FCommon->C_UseVScrollBar = usShow;
        box.FCommon->C_ShowHScale = box.FCommon->C_ShowVScale = true;
        const TPaneScrolls doc{usShowUnenable, usShow, true, true};
        box.FWindowDivideState = c.state;
        box.FWinCount = uint16_t(TControlsBase::WinCountOf(c.state));
        box.FMultiColumn = c.multi;
        box.ChangeScrollBars();
        for (size_t i = 0; i < c.panes.size(); ++i) {
            ASSERT_NE(box.FEditor[i + 1], nullptr) << "state " << int(c.state) << ": pane " << i + 1 << " created";
            EXPECT_EQ(Shown(box.FEditor[i + 1], doc), c.panes[i])
                << "state " << int(c.state) << (c.multi ? " multi-column" : "") << ", pane " << i + 1;
        }
    }
}

TEST(ControlScroll, SameScaleGivesEveryPaneEverything) {
    ShownControl s(QStringLiteral("abc"), wdCross);
    TEditors& b = *s.box;
    b.SetShowHScale(true);
    b.SetShowVScale(true);
    b.SetSameScaleScrollBar(true);
    const TPaneScrolls doc{b.GetUseHScrollBar(), b.GetUseVScrollBar(), true, true};
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(Shown(s.Pane(i), doc), "dddd") << "pane " << i;
    b.SetSameScaleScrollBar(false);
    EXPECT_EQ(Shown(s.Pane(1), doc), "--dd");
}

TEST(ControlScroll, HiddenModeHidesTheBarInEveryPane) {
    ShownControl s(QStringLiteral("abc"), wdVDouble);
    TEditors& b = *s.box;
    b.SetUseHScrollBar(usHide);
    for (int32_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(s.Pane(i)->FUseHScrollBar, usHide) << "pane " << i;
        EXPECT_TRUE(s.Pane(i)->FHScrollBar->isHidden()) << "pane " << i;
    }
    b.SetUseHScrollBar(usShow);
    EXPECT_TRUE(s.Pane(1)->FHScrollBar->isHidden()) << "the upper pane never shows one";
    EXPECT_FALSE(s.Pane(2)->FHScrollBar->isHidden());
}

TEST(ControlScroll, MultiColumnViewSplitsEquallyAndTurnsOffOnReset) {
    ShownControl s(QStringLiteral("a\nb\nc\nd\ne"), wdHDouble, 800, 600);
    TEditors& b = *s.box;
    b.SetShowVScale(true);
    b.SetShowOption(TShowOptions(b.GetShowOption()).Include(soMultiColumn));
    EXPECT_TRUE(b.FMultiColumn);
    EXPECT_EQ(b.FSplitPosX, (800 - b.FScrollBarWidth) / 2);
    EXPECT_TRUE(s.Pane(2)->FShowVScale) << "each column keeps its line numbers";
    EXPECT_FALSE(b.FMultiColumnSetting);
    SetCurCharXY(b.FActiveEditor, 0, 3);
    b.ResetScrolls();
    EXPECT_FALSE(b.FMultiColumn);
    EXPECT_FALSE(b.GetShowOption().Contains(soMultiColumn));
    EXPECT_EQ(b.FCommon->C_CurCharY, 0);
    EXPECT_EQ(b.FCommon->C_CurCharX, 0);
    for (int32_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(s.Pane(i)->FCurrentScrollX, 0);
        EXPECT_EQ(s.Pane(i)->FCurrentScrollY, 0);
    }
}

QString ManyLines(int n, int width) {
    QString t;
    for (int i = 0; i < n; ++i) t += QString(width, QChar(u'a' + i % 26)) + u'\n';
    return t;
}

TEST(ControlScroll, FirstColumnBeyondABorderNeverLeftOfTheMargin) {
    ShownControl s(ManyLines(5, 300), wdHDouble, 800, 400);
    TEditors& b = *s.box;
    TUnitEditor* one = s.Pane(1);
    SetScrollXA(one, 10 * b.FCommon->C_SpaceCharWidth, one->FCurrentScrollX);
    // A border left of the allowance: pane 2 starts with pane 1's first column.
    b.FSplitPosX = 4;
    b.AdjustFirstX(2, 1, true);
    EXPECT_EQ(s.Pane(2)->FCurrentScrollX, one->FCurrentScrollX);
    // A border in the middle: pane 2 continues right of what pane 1 shows.
    b.FSplitPosX = 400;
    b.AdjustFirstX(2, 1, false);
    EXPECT_GT(s.Pane(2)->FCurrentScrollX, one->FCurrentScrollX);
    EXPECT_LT(s.Pane(2)->FCurrentScrollX, one->FCurrentScrollX + 400);
    EXPECT_EQ(s.Pane(2)->FCurrentScrollX % b.FCommon->C_SpaceCharWidth, 0) << "a whole column";
}

TEST(ControlScroll, ScrollingWithOtherWindows) {
    ShownControl s(ManyLines(200, 5), wdSingle);
    TEditors& b = *s.box;
    TCommonData& c = *b.FCommon;
    // Requests from another window are refused while this document refuses them.
    c.C_CanNotVertScrollWith = true;
    EXPECT_TRUE(b.CouldScroll());
    b.VertScrollWith(-5, taNone, false, false);
    b.MoveCurCharYWith(4);
    EXPECT_EQ(s.Pane(1)->FCurrentScrollY, 0);
    EXPECT_EQ(c.C_CurCharY, 0);
    c.C_CanNotVertScrollWith = false;
    b.VertScrollWith(-5, taNone, false, false);
    EXPECT_EQ(s.Pane(1)->FCurrentScrollY, 5 * c.C_LineHeight);
    b.MoveCurCharYWith(4);
    EXPECT_EQ(c.C_CurCharY, 4);
    // A pane in the middle of a scroll holds the others back.
    s.Pane(1)->FVScrolling = true;
    EXPECT_FALSE(b.CouldScroll());
    s.Pane(1)->FVScrolling = false;
    EXPECT_TRUE(b.CouldScroll());
    // Scrolling together asks the owner; unassigned means no.
    c.C_CanHorzScrollWith = true;
    EXPECT_FALSE(b.DidScroll());
    b.OnCanScrollWithOther = [](TEditors*) { return true; };
    EXPECT_TRUE(b.DidScroll());
}

TEST(ControlScroll, RaisersPassTheActivePanesState) {
    ShownControl s(ManyLines(20, 5), wdSingle);
    TEditors& b = *s.box;
    TCommonData& c = *b.FCommon;
    int32_t dx = 0;
    TTimerActive timer = taNone;
    bool increase = false, page = false;
    int64_t dy = 0;
    b.OnHorzScrollWithOther = [&](TEditors* e, int32_t d, TTimerActive t, bool i, bool p) {
        EXPECT_EQ(e, &b);
        dx = d, timer = t, increase = i, page = p;
    };
    b.OnMoveCurCharYWithOther = [&](TEditors*, int64_t d) { dy = d; };
    s.Pane(1)->FTimerActive = taHorz;
    s.Pane(1)->FIncreaseScroll = true;
    s.Pane(1)->FPageScrolling = true;
    b.HorzScrollWithOther(-3);
    EXPECT_EQ(dx, -3);
    EXPECT_EQ(timer, taHorz);
    EXPECT_TRUE(increase);
    EXPECT_TRUE(page);
    c.C_PreCharY = 2;
    c.C_CurCharY = 7;
    b.MoveCurCharYWithOther();
    EXPECT_EQ(dy, 5);
}

}  // namespace

// A box deleted in one pane of a divided window: the other pane stays on its first visible line,
// and its first visible character is found again in the shortened text.
TEST(ControlScroll, ABoxDeleteKeepsTheOtherPaneOnItsFirstLine) {
    ShownControl s(ManyLines(40, 10), wdVDouble, 800, 600);
    TUnitEditor* one = s.Pane(1);
    TUnitEditor* two = s.Pane(2);
    SetVisibleFirstLine(two, 20);
    ASSERT_EQ(two->FVisibleFirstLine, 20);
    ASSERT_EQ(two->FVisibleFirstCharIndex, 20 * 11);
    one->setFocus();
    SetSelectRange(one, 0, 30 * 11 + 3, 0, 0, stBox, true, false);
    SelDelete(one, false);
    one->SetCurLineToStrMass();
    EXPECT_EQ(s.d.c->C_Lines->Get(0)->MassStr.left(16), QStringLiteral("aaaaaaa\nbbbbbbb\n"));
    EXPECT_EQ(two->FVisibleFirstReturnCharY, 20);
    EXPECT_EQ(two->FVisibleFirstLine, 20);
    EXPECT_EQ(two->FVisibleFirstCharIndex, 20 * 8);
    EXPECT_EQ(two->FCurrentScrollY, 20 * s.d.c->C_LineHeight);
}

namespace {

// The smallest rectangle holding every pixel in which two pictures of one size differ.
QRect DifferingPixels(const QImage& A, const QImage& B) {
    QRect r;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x)
            if (A.pixel(x, y) != B.pixel(x, y)) r |= QRect(x, y, 1, 1);
    return r;
}

// A pane of a divided control scrolled by lines and by columns: the moved picture with its
// uncovered strip painted equals a whole repaint at the new offset, so the active-pane sign in the
// margin stays where it is and no text is moved into the margin, for the sign on each side.
TEST(ControlScroll, AScrolledPaneKeepsTheActiveSignInItsMargin) {
    QString text;
    for (int i = 1; i <= 200; ++i)
        text += QStringLiteral("line %1 ").arg(i) + QString(120, u'x') + u'\n';
    for (const uint16_t pos : {uint16_t(0), uint16_t(1), uint16_t(2)}) {
        SCOPED_TRACE(pos);
        ShownControl s(text, wdVDouble);
        TUnitEditor* e = s.Pane(1);
        TCommonData& c = *e->FCommon;
        c.C_ActiveSignPos = pos;
        c.C_ActiveSignThickness = 3;
        c.C_TopMargin = 0;
        c.C_LeftMargin = 0;
        e->CalcMarginX();
        e->CalcMarginY();
        e->FFirstDraw = false;
        e->InvalidateEditor();
        QCoreApplication::processEvents();
        const int32_t h = c.C_LineHeight, w = c.C_SpaceCharWidth;
        for (const QPoint step : {QPoint(0, 3 * h), QPoint(0, -2 * h), QPoint(4 * w, 0), QPoint(-3 * w, 0)}) {
            if (step.y() != 0)
                SetScrollY(e, e->FCurrentScrollY + step.y(), e->FCurrentScrollY);
            else
                SetScrollX(e, e->FCurrentScrollX + step.x(), e->FCurrentScrollX);
            QCoreApplication::processEvents();
            const QImage moved = e->FBackImage.copy();
            e->InvalidateEditor();
            QCoreApplication::processEvents();
            EXPECT_EQ(DifferingPixels(moved, e->FBackImage), QRect()) << step.x() << "," << step.y();
        }
    }
}

// Under quick word wrap the rows of a logical line share its line number: moving the caret to
// another row of the same line does not carry the windows that scroll with this one sideways.
TEST(ControlScroll, ADownOnTheRowsOfOneLineUnderQuickWrapMovesNoOtherWindowSideways) {
    ShownControl s(QString(60, u'a') + u'\n' + QStringLiteral("b\n"), wdSingle);
    TEditors& b = *s.box;
    TCommonData& c = *b.FCommon;
    c.C_QuickWordWrap = c.C_DoQuickWordWrap = true;
    c.C_ShowOption.Include(soWordWrap);
    c.C_WordWrapLength = 10;
    c.C_WordWrapPos = 10 * c.C_SpaceCharWidth;
    c.C_CanHorzScrollWith = true;
    s.Pane(1)->FDoCalc_QWW = true;
    s.Pane(1)->InvalidateEditor();
    QCoreApplication::processEvents();
    std::vector<int32_t> moved;
    b.OnMoveCurCharXWithOther = [&](TEditors*, int32_t d) { moved.push_back(d); };
    ASSERT_TRUE(s.Pane(1)->hasFocus());
    QTest::keyClick(s.Pane(1), Qt::Key_Right);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(s.Pane(1), Qt::Key_Down);
    QCoreApplication::processEvents();
    ASSERT_EQ(c.C_CurCharIndex, 31) << "row 3 of line 0";
    EXPECT_EQ(c.C_QWW_CurCharY, 3);
    EXPECT_TRUE(moved.empty()) << moved.size() << " moves, the first by " << (moved.empty() ? 0 : moved[0]);
}

} // namespace
