// The editor control's layout record: saved only while the control shows, restored with its borders
// scaled to the control's new size, the restore command swapping the two layouts, and records that
// name no layout left alone.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ControlTestUtil.h"
#include "editor/editing/EditorsControl.h"
#include "editor/view/Editors_Scroll.h"

namespace {

// Each line ends in a line feed, the last one too, so an empty line follows "line n-1".
QString ManyLines(int n) {
    QString t;
    for (int i = 0; i < n; ++i) t += QStringLiteral("line %1\n").arg(i);
    return t;
}

// Sizes the window and the control inside it explicitly, then runs the event loop so that pending
// resize events are handled before the caller goes on.
void Resize(ShownControl& s, int W, int H) {
    s.top.resize(W, H);
    s.box->setGeometry(0, 0, W, H);
    QCoreApplication::processEvents();
}

TEST(LayoutRecord, BordersAreScaledToTheNewSize) {
    ShownControl s(ManyLines(50), wdCross, 800, 600);
    TEditors& b = *s.box;
    b.FSplitPosX = 400;
    b.FSplitPosY = 150;
    // The borders were written straight into the fields; this call lays the panes out by them
    // before the layout is saved.
    b.ChangeWindow(false);
    b.SaveWindow();
    EXPECT_EQ(b.FRestoreWindow.AWidth, 800);
    EXPECT_EQ(b.FRestoreWindow.SplitPosX, 400);
    EXPECT_EQ(b.FRestoreWindow.State, wdCross);
    // A copy, because switching to a single pane below may replace the control's own record with
    // another layout.
    const TRestoreWindow saved = b.FRestoreWindow;
    b.SetWindowDivideState(wdSingle);
    ASSERT_EQ(b.FEditor[2], nullptr);
    Resize(s, 1000, 300);
    b.RestoreWindowA(&saved, false);
    EXPECT_EQ(b.WindowDivideState(), wdCross);
    // Each border scales along its own axis: 400 of 800 becomes 500 of 1000, and 150 of 600
    // becomes 75 of 300. The two factors differ, so mixing up width and height would show.
    EXPECT_EQ(b.FSplitPosX, 500);
    EXPECT_EQ(b.FSplitPosY, 75);
    ASSERT_NE(s.Pane(4), nullptr);
    EXPECT_EQ(s.Pane(3)->x(), 500 + b.FHalfSplitWidth) << "the panes are laid out at the new border";
    EXPECT_EQ(b.FChangeWindowMethod, cwmNone);
}

TEST(LayoutRecord, NothingIsSavedWhileHiddenOrEmpty) {
    TEditors hidden;
    // Values that no real layout here would produce; finding them unchanged proves that nothing
    // was written.
    hidden.FRestoreWindow.SplitPosX = 1234;
    hidden.FRestoreWindow.FocusIndex = 3;
    hidden.SaveWindow();
    hidden.SaveTempWindow();
    EXPECT_EQ(hidden.FRestoreWindow.SplitPosX, 1234);
    EXPECT_EQ(hidden.FRestoreWindow.FocusIndex, 3);
    ASSERT_NE(hidden.FTempRestoreWindow, nullptr) << "the temporary record is made on first use";
    ShownControl s(QStringLiteral("abc"), wdSingle, 300, 200);
    Resize(s, 0, 200);
    // The control is shown but has no width. Its real height is 200, so a save would replace the
    // 77.
    s.box->FRestoreWindow.AHeight = 77;
    s.box->SaveWindow();
    EXPECT_EQ(s.box->FRestoreWindow.AHeight, 77);
}

TEST(LayoutRecord, RestoreTwiceReturnsToTheLayoutBeforeIt) {
    ShownControl s(ManyLines(80), wdVDouble, 600, 400);
    TEditors& b = *s.box;
    b.FSplitPosY = 120;
    b.ChangeWindow(false);
    // Scrolls the second pane by ten lines so that the restore has to bring back a scroll position
    // as well as the border.
    SetScrollYA(s.Pane(2), 2, 10 * b.FCommon->C_LineHeight, s.Pane(2)->FCurrentScrollY);
    b.SetWindowDivideState(wdSingle);  // the divided layout becomes the one to return to
    ASSERT_EQ(b.WindowDivideState(), wdSingle);
    b.RestoreWindow();
    EXPECT_EQ(b.WindowDivideState(), wdVDouble);
    EXPECT_EQ(b.FSplitPosY, 120);
    ASSERT_NE(s.Pane(2), nullptr);
    EXPECT_EQ(s.Pane(2)->FCurrentScrollY, 10 * b.FCommon->C_LineHeight);
    // The first restore must have recorded the single layout it replaced, otherwise this one could
    // not return to it. The third call checks that the swap keeps alternating.
    b.RestoreWindow();
    EXPECT_EQ(b.WindowDivideState(), wdSingle);
    EXPECT_EQ(b.FEditor[2], nullptr);
    b.RestoreWindow();
    EXPECT_EQ(b.WindowDivideState(), wdVDouble);
}

TEST(LayoutRecord, SingleRecordKeepsPaneOneOnly) {
    ShownControl s(ManyLines(40), wdCross, 600, 400);
    TEditors& b = *s.box;
    TRestoreWindow r;
    r.State = r.AWindowDivideState = wdSingle;
    r.AWidth = 600;
    r.AHeight = 400;
    // All four panes get a position, 3, 6, 9 and 12 lines down, although the single layout has
    // only the first. The surplus entries must not create panes.
    for (int i = 0; i < 4; ++i) r.ScrollY[i] = (i + 1) * 3 * b.FCommon->C_LineHeight;
    r.VScaleFigure[0] = 4;
    r.FocusIndex = 1;
    r.CharX = 2;
    r.CharY = 5;
    b.RestoreWindowA(&r, true);
    EXPECT_EQ(b.WindowDivideState(), wdSingle);
    // FEditor is indexed by pane number from 1, while the record's arrays start at 0.
    for (int32_t i = 2; i <= 4; ++i) EXPECT_EQ(b.FEditor[size_t(i)], nullptr) << "pane " << i;
    EXPECT_EQ(b.FActiveEditor, s.Pane(1));
    EXPECT_EQ(b.FCommon->C_CurCharY, 5);
    EXPECT_EQ(b.FCommon->C_CurCharX, 2);
    EXPECT_EQ(b.FCommon->C_PreCharY, 5) << "the restored caret is the previous position too";
}

TEST(LayoutRecord, FocusPaneAndDamagedRecords) {
    ShownControl s(ManyLines(40), wdSingle, 600, 400);
    TEditors& b = *s.box;
    TRestoreWindow r;
    r.State = r.AWindowDivideState = wdVDouble;
    r.AWidth = 600;
    r.AHeight = 400;
    r.SplitPosY = 200;
    r.FocusIndex = 2;
    // The record has the control's own size, so its border needs no scaling.
    b.RestoreWindowA(&r, false);
    EXPECT_EQ(b.FActiveEditorType, 2);
    EXPECT_EQ(b.FActiveEditor, s.Pane(2));
    EXPECT_TRUE(s.Pane(2)->FIsActive);
    EXPECT_FALSE(s.Pane(1)->FIsActive);
    // Records that name no layout change nothing.
    for (auto damage : {+[](TRestoreWindow& w) { w.State = 10; }, +[](TRestoreWindow& w) { w.AWindowDivideState = 200; },
                        +[](TRestoreWindow& w) { w.FocusIndex = 0; }, +[](TRestoreWindow& w) { w.FocusIndex = 5; }}) {
        TRestoreWindow bad = r;
        // Names a layout other than the current one before the damage is done. If a damaged record
        // were accepted after all, the state would change or pane 3 would appear; with the old
        // layout, acceptance could go unnoticed. The focus values 0 and 5 lie just outside panes 1
        // to 4.
        bad.State = bad.AWindowDivideState = wdCross;
        damage(bad);
        b.RestoreWindowA(&bad, true);
        EXPECT_EQ(b.WindowDivideState(), wdVDouble);
        EXPECT_EQ(b.FEditor[3], nullptr);
    }
}

}  // namespace
