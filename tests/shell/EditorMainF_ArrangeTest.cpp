// Arranging document windows inside the main window's MDI area: the grid shapes, the cells, the cascade
// steps and the minimised windows lined up at the bottom, on real document windows.
#include "EditorMainF_Arrange.h"

#include "../documents/DocumentWindowFixture.h"
#include "foundation/Mireza_Datas.h"

#include <QMdiSubWindow>
#include <gtest/gtest.h>

TEST(WindowArrangement, GridShapesRoundHalvesToEven) {
    // The rows agree with the rounded square root of n, and the columns with n divided by the
    // rows, rounded up. For 7 the root is 2.65, so 3 rows, and 7 / 3 gives 3 columns; for 12 the
    // root is 3.46, so 3 rows and 4 columns.
    const struct {
        int32_t n, rows, cols;
    } rows[] = {{1, 1, 1}, {2, 1, 2}, {3, 2, 2}, {4, 2, 2}, {5, 2, 3}, {6, 2, 3}, {7, 3, 3}, {12, 3, 4}};
    for (const auto& r : rows) {
        const TGridShape g = WideGridShape(r.n);
        EXPECT_EQ(g.Rows, r.rows) << r.n;
        EXPECT_EQ(g.Cols, r.cols) << r.n;
    }
    // Both values are exact ties: rounding halves away from zero would give 3 for the first, while
    // the second is 4 under either rule.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
}

namespace {

// Opens Count documents and brings their windows to a known small, normal state, so that every
// geometry seen later comes from the arrangement under test. The metrics are kept beside them
// because the expected cells are computed from the same frame and caption sizes.
struct Arranged : DocumentWindowFixture {
    std::vector<TChildEditorForm*> windows;
    TArrangeMetrics m;
    explicit Arranged(int Count) {
        for (int i = 0; i < Count; ++i) windows.push_back(Open(QStringLiteral("docs/%1.txt").arg(i)));
        for (TChildEditorForm* w : windows) {
            // Set normal before the resize, since a window opened maximised would not keep the
            // small size.
            w->SubWindow()->showNormal();
            // A low minimum keeps the content from forcing a window wider or taller than its cell.
            w->SubWindow()->setMinimumSize(10, 10);
            w->SubWindow()->resize(100, 80);
        }
        // Lets pending show and resize events finish before the metrics and the area are read.
        QCoreApplication::processEvents();
        m = ArrangeMetrics(main.MDIClient);
    }
    // Counts in opening order; tests that depend on the window order go through FWindowTabStr
    // instead.
    QRect At(int I) const { return windows[size_t(I)]->SubWindow()->geometry(); }
    // The size of the whole MDI widget, frame included; the minimised and maximised checks use its
    // viewport instead.
    int W0() const { return main.MDIClient->width(); }
    int H0() const { return main.MDIClient->height(); }
};

} // namespace

TEST(WindowArrangement, AWideGridOfThreeLeavesOneCellEmpty) {
    Arranged f(3);
    ASSERT_EQ(MirezaDatas().UseMDIChildCount, 3);
    ASSERT_EQ(f.main.FWindowTabStr.size(), 3);
    f.main.ArrangeTileHItemClick();
    // The frame and edge come off before the halving, and the integer division drops an odd pixel:
    // 995 usable pixels give two cells of 497.
    const int wc = (f.W0() - f.m.DlgFrame - f.m.Edge) / 2, hc = (f.H0() - f.m.DlgFrame - f.m.Edge) / 2;
    // Window order is the tab order.
    QList<QRect> cells;
    for (int i = 0; i < 3; ++i) cells << f.main.GetChildFormFrom(f.main.FWindowTabStr[i])->SubWindow()->geometry();
    EXPECT_EQ(cells[0], QRect(0, 0, wc, hc));
    EXPECT_EQ(cells[1], QRect(wc, 0, wc, hc));
    EXPECT_EQ(cells[2], QRect(0, hc, wc, hc));
    // The command has to release the busy flag when it ends, or the next arrangement would be
    // refused.
    EXPECT_FALSE(MirezaDatas().AppWorking);
}

TEST(WindowArrangement, StackedSideBySideAndTallGridOfTwo) {
    Arranged f(2);
    // A lambda, so that each call reads the geometry after the latest arrangement.
    const auto first = [&] { return f.main.GetChildFormFrom(f.main.FWindowTabStr[0])->SubWindow()->geometry(); };
    const auto second = [&] { return f.main.GetChildFormFrom(f.main.FWindowTabStr[1])->SubWindow()->geometry(); };
    const int w = f.W0() - f.m.DlgFrame - f.m.Edge, h = f.H0() - f.m.DlgFrame - f.m.Edge;
    // Vert stacks the windows at full width, Horz sets them side by side at full height.
    f.main.ArrangeVertItemClick();
    EXPECT_EQ(first(), QRect(0, 0, w, h / 2));
    EXPECT_EQ(second(), QRect(0, h / 2, w, h / 2));
    f.main.ArrangeHorzItemClick();
    EXPECT_EQ(first(), QRect(0, 0, w / 2, h));
    EXPECT_EQ(second(), QRect(w / 2, 0, w / 2, h));
    // Tall cells: one column of two for two windows.
    f.main.ArrangeTileVItemClick();
    EXPECT_EQ(first(), QRect(0, 0, w, h / 2));
    EXPECT_EQ(second(), QRect(0, h / 2, w, h / 2));
}

TEST(WindowArrangement, ACascadeOfFiveStepsByCaptionAndFrameAndPutsTheLastOnTop) {
    Arranged f(5);
    f.main.ArrangeCascadeItemClick();
    // Steps down are larger than steps to the right by the sizing frame. With a caption of 20 and
    // a frame of 4, window 3 would start at (60, 72).
    const int dx = f.m.Caption, dy = f.m.Caption + f.m.SizeFrame;
    for (int i = 0; i < 5; ++i) {
        QMdiSubWindow* sub = f.main.GetChildFormFrom(f.main.FWindowTabStr[i])->SubWindow();
        // Multiplied before it is divided: 1000 * 2 / 3 is 666, while 2 / 3 first would be 0 in
        // integers.
        EXPECT_EQ(sub->geometry(), QRect(i * dx, i * dy, f.W0() * 2 / 3, f.H0() * 2 / 3)) << i;
    }
    // StackingOrder lists from the bottom to the top, so last() is the window in front.
    const QList<QMdiSubWindow*> stack = f.main.MDIClient->subWindowList(QMdiArea::StackingOrder);
    EXPECT_EQ(stack.last(), f.main.GetChildFormFrom(f.main.FWindowTabStr[4])->SubWindow());
}

// A minimised active window is set normal first and takes its place in the cascade.
TEST(WindowArrangement, ACascadeSetsAMinimisedActiveWindowNormalFirst) {
    Arranged f(3);
    TChildEditorForm* active = f.main.ActiveChildForm();
    ASSERT_TRUE(active);
    // The place in the tab order decides the step in the cascade, so it is looked up for the
    // active window rather than assumed.
    const int32_t k = int32_t(f.main.FWindowTabStr.indexOf(active->ChildName));
    active->SubWindow()->showMinimized();
    QCoreApplication::processEvents();
    // Minimising must not hand the activation to another window, or the cascade would not meet a
    // minimised active one.
    ASSERT_EQ(f.main.ActiveChildForm(), active);
    f.main.ArrangeCascadeItemClick();
    QCoreApplication::processEvents();
    EXPECT_FALSE(active->SubWindow()->isMinimized());
    const int dx = f.m.Caption, dy = f.m.Caption + f.m.SizeFrame;
    EXPECT_EQ(active->SubWindow()->geometry(), QRect(k * dx, k * dy, f.W0() * 2 / 3, f.H0() * 2 / 3));
}

TEST(WindowArrangement, AMinimisedWindowSitsBottomLeftAndTheGridIsForTheOthers) {
    Arranged f(4);
    TChildEditorForm* minimised = f.main.GetChildFormFrom(f.main.FWindowTabStr[1]);
    minimised->SubWindow()->showMinimized();
    QCoreApplication::processEvents();
    f.main.ArrangeTileHItemClick();
    const QRect m = minimised->SubWindow()->geometry();
    EXPECT_TRUE(minimised->SubWindow()->isMinimized());
    EXPECT_EQ(m.left(), 0);
    // QRect::bottom() is the last row inside, so one is added to compare it with a height.
    EXPECT_EQ(m.bottom() + 1, f.main.MDIClient->viewport()->height());
    // Three windows: a 2 x 2 grid, the third one starting the second row.
    const int wc = (f.W0() - f.m.DlgFrame - f.m.Edge) / 2, hc = (f.H0() - f.m.DlgFrame - f.m.Edge) / 2;
    // Tabs 0, 2 and 3 fill the cells without a gap: the minimised tab 1 takes no cell.
    EXPECT_EQ(f.main.GetChildFormFrom(f.main.FWindowTabStr[0])->SubWindow()->geometry(), QRect(0, 0, wc, hc));
    EXPECT_EQ(f.main.GetChildFormFrom(f.main.FWindowTabStr[2])->SubWindow()->geometry(), QRect(wc, 0, wc, hc));
    EXPECT_EQ(f.main.GetChildFormFrom(f.main.FWindowTabStr[3])->SubWindow()->geometry(), QRect(0, hc, wc, hc));
}

TEST(WindowArrangement, AWideMinimumWidensTheFollowingCellsAndShortensThem) {
    Arranged f(3);
    QMdiSubWindow* wide = f.main.GetChildFormFrom(f.main.FWindowTabStr[0])->SubWindow();
    const int wc = (f.W0() - f.m.DlgFrame - f.m.Edge) / 2;
    // Forty pixels more than the cell, so the minimum width wins over the computed width.
    wide->setMinimumWidth(wc + 40);
    f.main.ArrangeTileHItemClick();
    // Two windows of wc + 40 are wider than the area, so the height of a horizontal scroll bar is
    // taken off before the halving. With 1000 usable pixels wc is 500, the second window starts at
    // 540 and would end at 1080.
    const int hc = (f.H0() - f.m.DlgFrame - f.m.Edge - f.m.ScrollArrow) / 2;
    EXPECT_EQ(wide->geometry(), QRect(0, 0, wc + 40, hc));
    EXPECT_EQ(f.main.GetChildFormFrom(f.main.FWindowTabStr[1])->SubWindow()->geometry(),
              QRect(wc + 40, 0, wc + 40, hc));
}

TEST(WindowArrangement, MinimiseAllRestoreAndABusyInstance) {
    Arranged f(3);
    const QRect before = f.At(0);
    // While the instance is busy both commands have to return without touching a window; the
    // geometry taken before shows it.
    MirezaDatas().AppWorking = true;
    f.main.ArrangeCascadeItemClick();
    f.main.WindowMinimizeItemClick();
    MirezaDatas().AppWorking = false;
    EXPECT_EQ(f.At(0), before);
    EXPECT_FALSE(f.windows[0]->SubWindow()->isMinimized());

    f.main.WindowMinimizeItemClick();
    for (TChildEditorForm* w : f.windows) EXPECT_TRUE(w->SubWindow()->isMinimized());
    // Lined up from the bottom left in window order.
    const int w = f.main.GetChildFormFrom(f.main.FWindowTabStr[0])->SubWindow()->width();
    // The step is the width of the first minimised window: with a width of 160 the windows start
    // at 0, 160 and 320.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.main.GetChildFormFrom(f.main.FWindowTabStr[i])->SubWindow()->x(), i * w) << i;
    f.main.RestoreMinWinItemClick();
    for (TChildEditorForm* x : f.windows) EXPECT_FALSE(x->SubWindow()->isMinimized());
    // Every window is sized to the viewport, not just the active one.
    f.main.AllWindowMaxSizeItemClick();
    for (TChildEditorForm* x : f.windows)
        EXPECT_EQ(x->SubWindow()->size(), f.main.MDIClient->viewport()->size());
}

TEST(WindowArrangement, TheWindowMenuItemsRunTheArrangements) {
    Arranged f(2);
    // The item belongs to one document's menu, yet it arranges all windows of the main window.
    // Side by side puts the second one at half the usable width.
    QAction* item = f.windows[1]->ChildMenuItem(QStringLiteral("CHI_ArrangeHorzItem"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(f.main.GetChildFormFrom(f.main.FWindowTabStr[1])->SubWindow()->x(),
              (f.W0() - f.m.DlgFrame - f.m.Edge) / 2);
}

// A new document window takes its size from the option: maximised, normal, or maximised when some
// document window is maximised, also one that is not the active window.
TEST(WindowArrangement, ANewWindowTakesTheSizeTheOptionNames) {
    // Option 0 gives maximised and 1 normal, whatever the first window does. Option 2 follows the
    // open windows: with the first one maximised but inactive the new one is still maximised, and
    // with none maximised it is normal.
    const struct {
        uint8_t Option;
        bool FirstMaximised, FirstActive, Expected;
    } cases[] = {
        {0, false, true, true},  {1, false, true, false}, {2, true, true, true},
        {2, true, false, true},  {2, false, true, false}, {2, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Option) << " " << c.FirstMaximised << " " << c.FirstActive);
        // A fresh fixture for each case, so that no window of an earlier case influences option 2.
        DocumentWindowFixture f;
        TChildEditorForm* first = f.Open(QStringLiteral("docs/first.txt"));
        ASSERT_NE(first, nullptr);
        if (c.FirstMaximised) first->Maximize();
        // Passing null leaves the MDI area without an active window while the first one stays
        // open.
        if (!c.FirstActive) f.main.MDIClient->setActiveSubWindow(nullptr);
        QCoreApplication::processEvents();
        // Set after the first window is open, so that the option applies to the next one alone.
        CommonOptionDatas().CommonOptionForm->FTextWindowSize = c.Option;
        TChildEditorForm* next = f.Open(QStringLiteral("docs/next.txt"));
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->SubWindow()->isMaximized(), c.Expected);
    }
}
