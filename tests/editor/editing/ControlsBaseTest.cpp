// The split container: pane bounds in every divide state, the splitter bars, step-by-step division,
// the next and previous pane, the border clamps of a shrinking window and the splitter width.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "editor/editing/EditorsControl.h"

namespace {

// One row of expected layout. Panes are numbered down the left column first and then down the
// right, so in wdCross pane 2 lies below pane 1 and pane 3 starts the right column; in wdUpDouble
// pane 2 is the full-width lower pane.
struct Bounds {
    TWindowDivideState state;
    int32_t count;
    std::vector<QRect> panes; // panes 1 .. count as (left, top, width, height)
};

// An 800 x 600 container with X = 400, XB = 600, Y = 300, YB = 450 and the default splitter width 4.
const std::vector<Bounds>& BoundsTable() {
    // Half the splitter width is taken from the pane on each side of a border: with X = 400 the
    // left pane is 398 wide and the right one starts at 402. The second border of a triple has
    // other offsets: with XB = 600 the middle pane covers x 402 to 597 and the last starts at 601,
    // so its numbers cannot be worked out from the first border's.
    static const std::vector<Bounds> table = {
        {wdSingle, 1, {{0, 0, 800, 600}}},
        {wdVDouble, 2, {{0, 0, 800, 298}, {0, 302, 800, 298}}},
        {wdHDouble, 2, {{0, 0, 398, 600}, {402, 0, 398, 600}}},
        {wdCross, 4, {{0, 0, 398, 298}, {0, 302, 398, 298}, {402, 0, 398, 298}, {402, 302, 398, 298}}},
        {wdRightDouble, 3, {{0, 0, 398, 600}, {402, 0, 398, 298}, {402, 302, 398, 298}}},
        {wdLeftDouble, 3, {{0, 0, 398, 298}, {0, 302, 398, 298}, {402, 0, 398, 600}}},
        {wdVTriple, 3, {{0, 0, 800, 298}, {0, 302, 800, 146}, {0, 451, 800, 148}}},
        {wdHTriple, 3, {{0, 0, 398, 600}, {402, 0, 196, 600}, {601, 0, 198, 600}}},
        {wdDownDouble, 3, {{0, 0, 800, 298}, {0, 302, 398, 298}, {402, 302, 398, 298}}},
        {wdUpDouble, 3, {{0, 0, 398, 298}, {0, 302, 800, 298}, {402, 0, 398, 298}}},
    };
    return table;
}

// Writes the fields directly, which moves no pane by itself. The borders take effect when the test
// then calls ChangeWindow or DivideWindow, or shows the control.
void SetSplits(TEditors& box) {
    box.FSplitPosX = 400;
    box.FSplitPosXB = 600;
    box.FSplitPosY = 300;
    box.FSplitPosYB = 450;
}

TEST(ControlsBase, EveryStateLaysItsPanesOutAndZeroesThePanesItDropped) {
    TEditors box;
    box.resize(800, 600);
    SetSplits(box);
    // From the cross to every state in turn, so that each change also drops or adds panes.
    for (TWindowDivideState from : {wdCross, wdSingle}) {
        for (const Bounds& row : BoundsTable()) {
            // The starting layout is applied in full before the tested one, so the second
            // ChangeWindow sees a real change of state and has panes to drop (from the cross) or
            // to add (from the single pane).
            box.FWindowDivideState = from;
            box.ChangeWindow(false);
            box.FWindowDivideState = row.state;
            box.ChangeWindow(false);
            ASSERT_EQ(box.FWinCount, row.count) << int(row.state);
            for (int32_t i = 1; i <= 4; ++i) {
                TUnitEditor* p = box.FEditor[size_t(i)];
                if (i <= row.count) {
                    ASSERT_NE(p, nullptr) << int(row.state) << " pane " << i;
                    EXPECT_EQ(p->geometry(), row.panes[size_t(i - 1)]) << int(row.state) << " pane " << i;
                    // The static function, given the same borders, must agree with where the
                    // widgets really ended up, so both are held to the same table row.
                    EXPECT_EQ(TControlsBase::PaneBounds(row.state, i, box.Geometry()),
                              row.panes[size_t(i - 1)]);
                } else if (p && from == wdCross) {
                    // A pane beyond the count may still exist after this change, but then it must
                    // have no size, or it would cover the panes in use. A null pointer is accepted
                    // as well.
                    EXPECT_EQ(p->geometry().size(), QSize(0, 0)) << int(row.state) << " pane " << i;
                }
            }
        }
    }
}

TEST(ControlsBase, SplitterBarsCoverTheGapsBetweenPanes) {
    // The same borders as SetSplits in the order X, XB, Y, YB, after the 800 x 600 size. No
    // control is needed, as the bars are computed from the state and these numbers alone.
    const TSplitGeometry g{800, 600, 400, 600, 300, 450, 2, 4};
    struct Case {
        TWindowDivideState state;
        std::vector<QRect> bars;
    };
    // The vectors are compared in order, so a horizontal bar comes before a vertical one. A bar
    // that divides only one side starts or ends at the other border's centre: in wdRightDouble the
    // horizontal bar begins at x = 400, inside the vertical bar covering 398 to 401.
    const std::vector<Case> cases = {
        {wdSingle, {}},
        {wdVDouble, {QRect(0, 298, 800, 4)}},
        {wdHDouble, {QRect(398, 0, 4, 600)}},
        {wdCross, {QRect(0, 298, 800, 4), QRect(398, 0, 4, 600)}},
        {wdRightDouble, {QRect(400, 298, 400, 4), QRect(398, 0, 4, 600)}},
        {wdLeftDouble, {QRect(0, 298, 400, 4), QRect(398, 0, 4, 600)}},
        {wdVTriple, {QRect(0, 298, 800, 4), QRect(0, 447, 800, 4)}},
        {wdHTriple, {QRect(398, 0, 4, 600), QRect(597, 0, 4, 600)}},
        {wdDownDouble, {QRect(0, 298, 800, 4), QRect(398, 300, 4, 300)}},
        {wdUpDouble, {QRect(0, 298, 800, 4), QRect(398, 0, 4, 300)}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(TControlsBase::SplitterRects(k.state, g), k.bars) << int(k.state);
}

TEST(ControlsBase, TheContainerPaintsTheBarsInTheButtonFaceColour) {
    TEditors box;
    box.resize(800, 600);
    SetSplits(box);
    box.FWindowDivideState = wdCross;
    box.show();
    QCoreApplication::processEvents();
    const QImage shot = box.grab().toImage();
    const QColor face = box.palette().color(QPalette::Button);
    // Two points on each bar of the cross, one on either side of the crossing: the horizontal bar
    // covers y 298 to 301 and the vertical one x 398 to 401.
    for (const QPoint& p : {QPoint(100, 299), QPoint(700, 300), QPoint(399, 100), QPoint(400, 500)})
        EXPECT_EQ(shot.pixelColor(p), face) << p.x() << "," << p.y();
}

TEST(ControlsBase, DividingStepByStep) {
    struct Case {
        TWindowDivideState from;
        TDivideWindow dir;
        TWindowDivideState to;
        bool placed; // the new border follows the mouse until a click
    };
    // A direction that does not fit the current layout leaves it as it is. A two-pane layout gains
    // a border that still has to be placed, while a three-pane layout turned into the cross
    // already has both borders and so needs no click.
    const std::vector<Case> cases = {
        {wdSingle, dwDivideHorz, wdHDouble, true},       {wdSingle, dwDivideVert, wdVDouble, true},
        {wdSingle, dwDivideLeft, wdSingle, false},       {wdSingle, dwDivideUp, wdSingle, false},
        {wdVDouble, dwDivideUp, wdUpDouble, true},       {wdVDouble, dwDivideDown, wdDownDouble, true},
        {wdVDouble, dwDivideHorz, wdCross, true},        {wdVDouble, dwDivideVert, wdVTriple, true},
        {wdVDouble, dwDivideLeft, wdVDouble, false},     {wdHDouble, dwDivideLeft, wdLeftDouble, true},
        {wdHDouble, dwDivideRight, wdRightDouble, true}, {wdHDouble, dwDivideHorz, wdHTriple, true},
        {wdHDouble, dwDivideVert, wdCross, true},        {wdHDouble, dwDivideDown, wdHDouble, false},
        {wdRightDouble, dwDivideLeft, wdCross, false},   {wdLeftDouble, dwDivideRight, wdCross, false},
        {wdDownDouble, dwDivideUp, wdCross, false},      {wdUpDouble, dwDivideDown, wdCross, false},
        {wdCross, dwDivideHorz, wdCross, false},         {wdCross, dwDivideLeft, wdCross, false},
        {wdVTriple, dwDivideHorz, wdVTriple, false},     {wdHTriple, dwDivideVert, wdHTriple, false},
    };
    for (const Case& k : cases) {
        // A new control for each case, because a division that waits for its click leaves
        // FWindowDividing set.
        TEditors box;
        box.resize(800, 600);
        SetSplits(box);
        box.FWindowDivideState = k.from;
        box.ChangeWindow(false);
        int saved = 0;
        // Connected after the starting layout is applied, so only DivideWindow is counted. The
        // event is expected once as soon as the state changes, even while the new border is still
        // waiting for its click.
        box.OnWindowSaved = [&](QWidget*) { ++saved; };
        box.DivideWindow(k.dir);
        EXPECT_EQ(box.WindowDivideState(), k.to) << int(k.from) << "/" << int(k.dir);
        EXPECT_EQ(box.FWindowDividing, k.placed) << int(k.from) << "/" << int(k.dir);
        EXPECT_EQ(saved, k.to != k.from ? 1 : 0) << int(k.from) << "/" << int(k.dir);
        if (k.to == k.from) {
            EXPECT_EQ(box.ChangeWindowMethod(), cwmNone) << int(k.from) << "/" << int(k.dir);
        }
        if (k.to == wdCross && !k.placed && k.from != wdCross) {
            // A three-pane layout became the cross at once: pane 4 exists and the borders stay.
            EXPECT_EQ(box.FWinCount, 4);
            ASSERT_NE(box.FEditor[4], nullptr);
            EXPECT_EQ(box.FEditor[4]->geometry(), QRect(402, 302, 398, 298));
            EXPECT_EQ(box.FPreWindowDivideState, k.from);
            EXPECT_EQ(box.ChangeWindowMethod(), cwmNone);
        }
    }
}

TEST(ControlsBase, ChoosingTheCurrentStateDoesNothing) {
    TEditors box;
    box.resize(800, 600);
    int events = 0;
    // All three events get a copy of one lambda that captures the counter by reference, so a
    // single raise of any of them would show in the count.
    box.OnWindowSaved = box.OnWindowDivideStateChanging =
        box.OnWindowDivideStateChanged = [&](QWidget*) { ++events; };
    box.SetWindowDivideState(wdSingle);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(box.FWindowDividing);
}

TEST(ControlsBase, AClickPlacesTheNewBorderAndAppliesTheLayout) {
    TEditors box;
    box.resize(800, 600);
    box.show();
    QCoreApplication::processEvents();
    box.DivideWindow(dwDivideVert);
    ASSERT_TRUE(box.FWindowDividing);
    EXPECT_EQ(box.FEditor[2], nullptr) << "the panes keep the old layout until the click";
    // The border follows the mouse, so the pointer is moved to the spot before the click. For a
    // horizontal border only y counts: 250 gives an upper pane of 250 - 2 = 248 and a lower one
    // from 252 with 600 - 252 = 348.
    QTest::mouseMove(&box, QPoint(300, 250));
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
    EXPECT_FALSE(box.FWindowDividing);
    EXPECT_EQ(box.ChangeWindowMethod(), cwmNone);
    EXPECT_EQ(box.WindowDivideState(), wdVDouble);
    EXPECT_EQ(box.FSplitPosY, 250);
    ASSERT_NE(box.FEditor[2], nullptr);
    EXPECT_EQ(box.FEditor[1]->geometry(), QRect(0, 0, 800, 248));
    EXPECT_EQ(box.FEditor[2]->geometry(), QRect(0, 252, 800, 348));
    // Back to one pane: the second pane goes.
    box.SetWindowDivideState(wdSingle);
    EXPECT_EQ(box.FWinCount, 1);
    EXPECT_EQ(box.FEditor[2], nullptr);
    EXPECT_EQ(box.FEditor[1]->geometry(), QRect(0, 0, 800, 600));
}

TEST(ControlsBase, NextAndPriorPaneInReadingOrder) {
    struct Case {
        TWindowDivideState state;
        // Just the first WinCountOf(state) entries are read; the rest fill the row up to four.
        std::vector<int32_t> next, prior; // for active panes 1 .. 4
    };
    // Reading order goes left to right, then down, which differs from the pane numbers where a
    // layout has two panes in its left column. In the cross the next panes run 1, 3, 2, 4 and back
    // to 1, and the prior ones run the same ring backwards.
    const std::vector<Case> cases = {
        {wdSingle, {1, 1, 1, 1}, {1, 1, 1, 1}},      {wdVDouble, {2, 1, 1, 1}, {2, 1, 1, 1}},
        {wdHDouble, {2, 1, 1, 1}, {2, 1, 1, 1}},     {wdCross, {3, 4, 2, 1}, {4, 3, 1, 2}},
        {wdRightDouble, {2, 3, 1, 1}, {3, 1, 2, 1}}, {wdVTriple, {2, 3, 1, 1}, {3, 1, 2, 1}},
        {wdHTriple, {2, 3, 1, 1}, {3, 1, 2, 1}},     {wdDownDouble, {2, 3, 1, 1}, {3, 1, 2, 1}},
        {wdLeftDouble, {3, 1, 2, 1}, {2, 3, 1, 1}},  {wdUpDouble, {3, 1, 2, 1}, {2, 3, 1, 1}},
    };
    TEditors box;
    for (const Case& k : cases) {
        box.FWindowDivideState = k.state;
        for (int32_t a = 1; a <= TControlsBase::WinCountOf(k.state); ++a) {
            // Set directly, as the two lookups depend on the state and the active pane's number;
            // panes 2 to 4 need not exist here.
            box.FActiveEditorType = uint8_t(a);
            EXPECT_EQ(box.GetNextDividedWindow(), k.next[size_t(a - 1)]) << int(k.state) << " from " << a;
            EXPECT_EQ(box.GetPriorDividedWindow(), k.prior[size_t(a - 1)]) << int(k.state) << " from " << a;
        }
    }
}

TEST(ControlsBase, AShrinkingWindowPullsTheBordersIn) {
    struct Case {
        TWindowDivideState state;
        int32_t x, xb, y, yb, w, h;
        int32_t wantX, wantXB, wantY, wantYB; // -1: as before; -2: the clamp (computed below)
    };
    TEditors box;
    const int32_t sb = box.FScrollBarWidth;
    // The furthest a border may go in a window 500 wide or 400 high. With a scroll bar 17 wide,
    // edgeX is 476.
    const int32_t edgeX = 500 - 2 - sb - 5, edgeY = 400 - 2 - sb - 5;
    // In a triple the second border stops at the edge and the first is kept 4 + 5 before it, so
    // the two never meet: with edgeX = 476 they end at 467 and 476. A border the state does not
    // use is expected back unchanged, even beyond the new size, as in the wdSingle row.
    const std::vector<Case> cases = {
        {wdHDouble, 700, 0, 300, 0, 500, 600, edgeX, 0, 300, 0},
        {wdVDouble, 400, 0, 500, 0, 800, 400, 400, 0, edgeY, 0},
        {wdCross, 700, 0, 500, 0, 500, 400, edgeX, 0, edgeY, 0},
        {wdHTriple, 600, 700, 300, 0, 500, 600, edgeX - 4 - 5, edgeX, 300, 0},
        {wdVTriple, 400, 0, 400, 550, 800, 400, 400, 0, edgeY - 4 - 5, edgeY},
        {wdSingle, 700, 0, 500, 0, 500, 400, 700, 0, 500, 0},
        // Growing never moves a border; a border far enough from the edge stays.
        {wdCross, 300, 0, 200, 0, 1000, 900, 300, 0, 200, 0},
        {wdHDouble, 400, 0, 300, 0, 500, 600, 400, 0, 300, 0},
    };
    for (const Case& k : cases) {
        box.FWindowDivideState = k.state;
        box.FSplitPosX = k.x;
        box.FSplitPosXB = k.xb;
        box.FSplitPosY = k.y;
        box.FSplitPosYB = k.yb;
        box.ClampSplitPos(k.w, k.h);
        EXPECT_EQ(box.FSplitPosX, k.wantX) << int(k.state);
        EXPECT_EQ(box.FSplitPosXB, k.wantXB) << int(k.state);
        EXPECT_EQ(box.FSplitPosY, k.wantY) << int(k.state);
        EXPECT_EQ(box.FSplitPosYB, k.wantYB) << int(k.state);
    }
}

TEST(ControlsBase, ResizingTheShownControlKeepsTheRightPaneOnScreen) {
    TEditors box;
    box.FWindowDivideState = wdHDouble;
    box.FSplitPosX = 700;
    box.resize(800, 600);
    box.show();
    QCoreApplication::processEvents();
    box.resize(500, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(box.FSplitPosX, 500 - 2 - box.FScrollBarWidth - 5);
    ASSERT_NE(box.FEditor[2], nullptr);
    // QRect::right() is left + width - 1, so 499 is the last pixel column of a window 500 wide.
    // With a 17 pixel scroll bar the border lands at 476 and the pane starts at 478, 22 pixels
    // wide.
    EXPECT_EQ(box.FEditor[2]->geometry().right(), 499);
    EXPECT_GT(box.FEditor[2]->width(), 0);
}

TEST(ControlsBase, SplitterWidth) {
    TEditors box;
    EXPECT_EQ(box.FSplitterWidth, 4);
    EXPECT_EQ(box.FSplitterWidth2, 8);
    EXPECT_EQ(box.FHalfSplitWidth, 2);
    EXPECT_EQ(box.FHalfSplitWidthA, 4);
    int changes = 0;
    box.OnWindowDivideStateChanged = [&](QWidget*) { ++changes; };
    // Setting the width it already has must not raise the event.
    box.SetSplitterWidth(4);
    EXPECT_EQ(changes, 0);
    box.SetSplitterWidth(5);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.FSplitterWidth2, 10);
    // The half is an integer division, 5 / 2 = 2, and FHalfSplitWidthA is expected at twice that
    // rounded half, 4, not at the full width of 5.
    EXPECT_EQ(box.FHalfSplitWidth, 2);
    EXPECT_EQ(box.FHalfSplitWidthA, 4);
}

TEST(ControlsBase, MultiColumnBordersGoBackToEqualDivisions) {
    TEditors box;
    box.resize(800, 600);
    box.FCommon->C_ShowOption.Include(soMultiColumn);
    const int32_t sb = box.FScrollBarWidth;
    struct Case {
        TWindowDivideState state;
        bool same, multi;
        int32_t x, xb;
    };
    // Where only the last column has a vertical bar, its width is taken off before dividing: with
    // a 17 pixel bar wdHDouble gives 783 / 2 = 391, and the last column keeps the rest. With the
    // same scale in every pane, or in wdRightDouble, the whole 800 is divided. XB in wdHTriple is
    // twice the rounded third, 2 * 266 = 532. States without columns side by side leave both
    // borders alone.
    const std::vector<Case> cases = {
        {wdVDouble, false, false, 123, 456},
        {wdVTriple, false, false, 123, 456},
        {wdHDouble, false, true, (800 - sb) / 2, 456},
        {wdCross, true, true, 400, 456},
        {wdRightDouble, false, true, 400, 456},
        {wdHTriple, false, true, (800 - sb) / 3, 2 * ((800 - sb) / 3)},
        {wdHTriple, true, true, 266, 532},
    };
    for (const Case& k : cases) {
        // 123 and 456 match no equal division, so a border that was recomputed can be told from
        // one left untouched.
        box.FSplitPosX = 123;
        box.FSplitPosXB = 456;
        box.FSameScaleScrollBar = k.same;
        box.FWindowDivideState = k.state;
        // Reads the state and the same-scale flag set just above, and must run before
        // ChangeWindow, which moves the borders according to FMultiColumn.
        box.SetMultiColumnByState();
        EXPECT_EQ(box.FMultiColumn, k.multi) << int(k.state);
        box.ChangeWindow(false);
        EXPECT_EQ(box.FSplitPosX, k.x) << int(k.state);
        EXPECT_EQ(box.FSplitPosXB, k.xb) << int(k.state);
    }
}

} // namespace
