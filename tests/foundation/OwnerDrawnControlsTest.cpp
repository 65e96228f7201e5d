// Spin button, flat buttons, panel and label buttons, driven by real mouse and key events.
#include "M_Buttons.h"
#include "M_IncDecs.h"
#include "M_Labels.h"
#include "M_Panels.h"

#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A shown spin button of the default 20 × 22 size.
struct SpinFixture {
    QWidget window;
    // The window is the Qt parent and deletes the button. It has to stay declared before this
    // member, because members are initialised in declaration order and the button needs a live
    // window.
    TIncDec* spin = new TIncDec(&window);
    std::vector<int64_t> changes;
    SpinFixture() {
        window.resize(100, 100);
        // Every reported count is kept in order, so a test can check how many notifications came
        // as well as the final value. The lambda holds this, so the fixture must not be copied or
        // moved.
        spin->OnCountChange = [this](TIncDec*, int64_t c) { changes.push_back(c); };
        window.show();
        // A fatal ASSERT cannot be used in a constructor because it returns, so a failure here is
        // recorded and the test body still runs.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Two pixels inside the triangle from its wide side next to the gap: at the default 20 × 22
    // with Size 10 this is (10, 8). It follows the current size, so it stays a hit after a resize.
    QPoint Up() const { return QPoint(spin->width() / 2, spin->Size() - 2); }
    // The mirror point in the lower triangle: 22 - 10 + 2 gives (10, 14) at the default size.
    QPoint Down() const { return QPoint(spin->width() / 2, spin->height() - spin->Size() + 2); }
};

}  // namespace

// The width decides the rest: Size is half the width and the height is twice Size plus the space.
// A width of 30 gives 15 and 2 · 15 + 2 = 32, so the requested 40 is dropped; a space of 4 then
// gives 34.
TEST(IncDec, KeepsItsShapeWhenResized) {
    SpinFixture f;
    EXPECT_EQ(f.spin->size(), QSize(20, 22));
    EXPECT_EQ(f.spin->Size(), 10);
    f.spin->resize(30, 40);
    EXPECT_EQ(f.spin->size(), QSize(30, 32));
    EXPECT_EQ(f.spin->Size(), 15);
    f.spin->SetSpace(4);
    EXPECT_EQ(f.spin->size(), QSize(30, 34));
}

TEST(IncDec, HitAreasTable) {
    SpinFixture f;  // 20 × 22, Size 10: up triangle above y 10, gap 10..11, down triangle from y 12
    // The rows sit on both sides of the slanted edges. At y 5 the up triangle takes x 6 and 14 but
    // not 5 and 15, and at y 14 the down triangle takes 17 but not 18. Points exactly on an edge
    // are misses, which is why (10, 12) on the base of the lower triangle gives mpNone and (10,
    // 13) gives mpDec.
    struct Row {
        int x, y;
        TMousePos expected;
    } rows[] = {{10, 5, mpInc},  {10, 1, mpInc},   {5, 5, mpNone}, {6, 5, mpInc},   {14, 5, mpInc},
                {15, 5, mpNone}, {10, 10, mpNone}, {10, 11, mpNone}, {10, 12, mpNone}, {10, 13, mpDec},
                {10, 20, mpDec}, {2, 13, mpDec},   {1, 13, mpNone}, {2, 20, mpNone}, {17, 14, mpDec},
                {18, 14, mpNone}};
    for (const Row& r : rows) EXPECT_EQ(f.spin->FMouseInButton(r.x, r.y), r.expected) << r.x << "," << r.y;
}

TEST(IncDec, HoldingUpStepsOnTicksAndSpeedsUp) {
    SpinFixture f;
    // The bound has to lie above the 140 steps of each hold, or the count would stop early and the
    // counts expected below would fail.
    f.spin->SetMax(1000);
    QTest::mousePress(f.spin, Qt::LeftButton, Qt::NoModifier, f.Up());
    EXPECT_TRUE(f.spin->IncDown());
    EXPECT_EQ(f.spin->Count(), 0);  // no step at the press itself
    EXPECT_TRUE(f.spin->RepeatTimer().isActive());
    EXPECT_EQ(f.spin->RepeatTimer().interval(), 120);

    // Before the first hold the speed-up counter is 0: the check at 20 ticks keeps 120 ms.
    std::vector<std::pair<int, int>> intervals;  // tick → interval after it
    for (int tick = 1; tick <= 140; ++tick) {
        // The ticks are called by hand so the test need not wait for real time. The timer is
        // running too, and the exact count of 140 checked below would show any tick it added.
        f.spin->TimerTick();
        intervals.emplace_back(tick, f.spin->RepeatTimer().interval());
    }
    EXPECT_EQ(f.spin->Count(), 140);
    // Ticks start at 1 and the vector at 0, so index 19 holds the interval after tick 20.
    EXPECT_EQ(intervals[19].second, 120);  // tick 20
    EXPECT_EQ(intervals[38].second, 120);
    // From here the interval is the starting 120 ms divided by the number of twenties passed: 120
    // / 2 = 60, 120 / 3 = 40, 120 / 4 = 30, 120 / 5 = 24, 120 / 6 = 20. Tick 140 is the exception:
    // it gives 18, where plain division by 7 would give 17.
    EXPECT_EQ(intervals[39].second, 60);  // tick 40 = 20·1 + 20
    EXPECT_EQ(intervals[59].second, 40);
    EXPECT_EQ(intervals[79].second, 30);
    EXPECT_EQ(intervals[99].second, 24);
    EXPECT_EQ(intervals[119].second, 20);
    EXPECT_EQ(intervals[139].second, 18);
    QTest::mouseRelease(f.spin, Qt::LeftButton, Qt::NoModifier, f.Up());
    EXPECT_FALSE(f.spin->RepeatTimer().isActive());
    EXPECT_FALSE(f.spin->IncDown());
    // The release clears the count of the hold but leaves this counter at 1, so the next hold
    // begins from a different state than the first one did.
    EXPECT_EQ(f.spin->AmountCount(), 1);
    EXPECT_EQ(f.spin->ContinuedCount(), 0);

    // The second hold starts with the counter at 1: 60 ms from the 40th tick on.
    f.spin->SetCount(0);
    // Cleared after SetCount, so that the list holds just what the second hold reports.
    f.changes.clear();
    QTest::mousePress(f.spin, Qt::LeftButton, Qt::NoModifier, f.Up());
    f.spin->TimerTick();
    EXPECT_EQ(f.spin->Count(), 1);
    const struct {
        int tick, interval;
    } schedule[] = {{39, 120}, {40, 60}, {59, 60}, {60, 40}, {80, 30}, {100, 24}, {120, 20}, {140, 18}};
    // One tick was already given above, so the loop continues from 1 and the schedule names ticks
    // counted from the press.
    int tick = 1;
    for (const auto& s : schedule) {
        while (tick < s.tick) {
            f.spin->TimerTick();
            ++tick;
        }
        EXPECT_EQ(f.spin->RepeatTimer().interval(), s.interval) << "after tick " << s.tick;
    }
    QTest::mouseRelease(f.spin, Qt::LeftButton, Qt::NoModifier, f.Up());
    // One notification for each of the 140 ticks: the shorter intervals change how often a step
    // comes, not how large it is.
    EXPECT_EQ(f.changes.size(), 140u);
    f.spin->TimerTick();  // a tick after the hold changes nothing
    EXPECT_EQ(f.spin->Count(), 140);
}

TEST(IncDec, CountStaysWithinItsBounds) {
    SpinFixture f;
    f.spin->SetMax(3);
    QTest::mousePress(f.spin, Qt::LeftButton, Qt::NoModifier, f.Up());
    for (int i = 0; i < 10; ++i) f.spin->TimerTick();
    QTest::mouseRelease(f.spin, Qt::LeftButton, Qt::NoModifier, f.Up());
    EXPECT_EQ(f.spin->Count(), 3);
    // Ten ticks give three notifications. Ticks that arrive with the count at its bound change
    // nothing and report nothing.
    EXPECT_EQ(f.changes, (std::vector<int64_t>{1, 2, 3}));
    f.spin->SetMin(2);
    QTest::mousePress(f.spin, Qt::LeftButton, Qt::NoModifier, f.Down());
    EXPECT_TRUE(f.spin->DecDown());
    // Five ticks down from 3 stop at 2, the new lower bound.
    for (int i = 0; i < 5; ++i) f.spin->TimerTick();
    QTest::mouseRelease(f.spin, Qt::LeftButton, Qt::NoModifier, f.Down());
    EXPECT_EQ(f.spin->Count(), 2);
}

// A right click on the upper triangle multiplies the step by 10 and one on the lower triangle
// divides it by 10, with 1 as the smallest step: 1, 10, 1, 1.
TEST(IncDec, RightClickChangesTheStepAndTheGapStartsNothing) {
    SpinFixture f;
    QTest::mouseClick(f.spin, Qt::RightButton, Qt::NoModifier, f.Up());
    EXPECT_EQ(f.spin->Amount(), 10);
    QTest::mouseClick(f.spin, Qt::RightButton, Qt::NoModifier, f.Down());
    EXPECT_EQ(f.spin->Amount(), 1);
    QTest::mouseClick(f.spin, Qt::RightButton, Qt::NoModifier, f.Down());
    EXPECT_EQ(f.spin->Amount(), 1);

    QTest::mousePress(f.spin, Qt::LeftButton, Qt::NoModifier, QPoint(10, 11));
    EXPECT_FALSE(f.spin->RepeatTimer().isActive());
    // A tick called by hand after a press in the gap must find no direction to step in, so the
    // count stays 0 even without the timer's help.
    f.spin->TimerTick();
    EXPECT_EQ(f.spin->Count(), 0);
    QTest::mouseRelease(f.spin, Qt::LeftButton, Qt::NoModifier, QPoint(10, 11));

    // A left click with Control held, on the upper triangle, switches AutoChange on.
    QTest::mouseClick(f.spin, Qt::LeftButton, Qt::ControlModifier, f.Up());
    EXPECT_TRUE(f.spin->AutoChange());
    QTest::mouseClick(f.spin, Qt::RightButton, Qt::NoModifier, f.Up());
    EXPECT_EQ(f.spin->Amount(), 1);  // with AutoChange a right click only beeps
}

TEST(IncDec, AutoChangeMultipliesTheStepAtEachSpeedUp) {
    SpinFixture f;
    f.spin->SetMax(1000000);
    f.spin->SetAutoChange(true);
    QTest::mousePress(f.spin, Qt::LeftButton, Qt::NoModifier, f.Up());
    for (int i = 0; i < 20; ++i) f.spin->TimerTick();
    EXPECT_EQ(f.spin->Amount(), 10);
    // The first 19 ticks add 1 each. At the 20th the step grows to 10 before it is added, which
    // makes 29.
    EXPECT_EQ(f.spin->Count(), 19 + 10);
    // With AutoChange the speed-up is in the step, so the interval keeps its 120 ms.
    EXPECT_EQ(f.spin->RepeatTimer().interval(), 120);
    QTest::mouseRelease(f.spin, Qt::LeftButton, Qt::NoModifier, f.Up());
    // Going down, the step shrinks again as the count gets small.
    f.spin->SetCount(25);
    QTest::mousePress(f.spin, Qt::LeftButton, Qt::NoModifier, f.Down());
    f.spin->TimerTick();  // 25 div 10 = 2 < 10: the step becomes 1
    EXPECT_EQ(f.spin->Amount(), 1);
    EXPECT_EQ(f.spin->Count(), 24);
    QTest::mouseRelease(f.spin, Qt::LeftButton, Qt::NoModifier, f.Down());
}

namespace {

// Holds a button in an active window and logs its mouse callbacks. Down() is read inside the
// callback, which shows whether the state changed before or after the event was raised.
struct ButtonFixture {
    QWidget window;
    TM_Button* button = new TM_Button(&window);
    std::vector<std::pair<char, bool>> events;  // 'd' or 'u', and whether the button was down then
    ButtonFixture() {
        window.resize(200, 200);
        button->OnMouseDown = [this](TM_ButtonBase* b, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            events.emplace_back('d', b->Down());
        };
        button->OnMouseUp = [this](TM_ButtonBase* b, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            events.emplace_back('u', b->Down());
        };
        window.show();
        window.activateWindow();
        // Waits for activation and not just exposure, because a widget reports hasFocus only in
        // the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

}  // namespace

TEST(MButton, PressAndLeaveStates) {
    ButtonFixture f;
    EXPECT_EQ(f.button->size(), QSize(50, 50));
    QTest::mousePress(f.button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(f.button->Down());
    EXPECT_TRUE(f.button->hasFocus());
    QTest::mouseMove(f.button, QPoint(10, 60));
    // QTest::mouseMove without a button held sends no move event to a widget: send one directly.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 60), f.button->mapToGlobal(QPointF(10, 60)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // Sent synchronously, so the stack event is still alive while it is handled. The point (10,
    // 60) lies below the 50 pixel high button, and the event says the left button is still held.
    QApplication::sendEvent(f.button, &move);
    EXPECT_FALSE(f.button->Down());
    QTest::mouseRelease(f.button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 60));
    ASSERT_EQ(f.events.size(), 2u);
    // The down callback runs before the button changes state: it saw false, although Down() was
    // true once the press had returned.
    EXPECT_EQ(f.events[0], std::make_pair('d', false));
    EXPECT_EQ(f.events[1], std::make_pair('u', false));  // raised with the button already up

    f.events.clear();
    // With Downing set the button latches. The press and release together raise a single callback,
    // and the test does not fix which of the two it is.
    f.button->SetDowning(true);
    QTest::mousePress(f.button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(f.button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(f.button->Down());  // stays down for ever
    EXPECT_EQ(f.events.size(), 1u);
}

// Space works like a held mouse button, going down on the key press and up on the release, with a
// callback for both. Return acts differently: a whole key click raises just the up callback.
TEST(MButton, SpaceAndEnterActAsMouseDownAndUp) {
    ButtonFixture f;
    f.button->setFocus();
    QTest::keyPress(f.button, Qt::Key_Space);
    EXPECT_TRUE(f.button->Down());
    QTest::keyRelease(f.button, Qt::Key_Space);
    EXPECT_FALSE(f.button->Down());
    ASSERT_EQ(f.events.size(), 2u);
    EXPECT_EQ(f.events[0].first, 'd');
    EXPECT_EQ(f.events[1].first, 'u');

    f.events.clear();
    QTest::keyClick(f.button, Qt::Key_Return);
    ASSERT_EQ(f.events.size(), 1u);
    EXPECT_EQ(f.events[0].first, 'u');
}

TEST(MButton, DisabledParentDisablesThePress) {
    ButtonFixture f;
    // Declared after the fixture, so it is destroyed first and takes itself out of the window,
    // which would otherwise delete a stack object. It owns the inner button.
    QWidget parent(&f.window);
    auto* inner = new TM_Button(&parent);
    parent.show();
    parent.setEnabled(false);
    // MouseDown is called directly because a disabled widget ignores the mouse events Qt sends it.
    // The button was not disabled itself; its state comes from the parent.
    inner->MouseDown(Qt::LeftButton, Qt::NoModifier, 1, 1);
    EXPECT_FALSE(inner->Enabled());
    EXPECT_FALSE(inner->Down());
}

// What Assign copies depends on the source. From a TM_Button it takes the face colour and brush
// style and leaves Downing alone; from a plain TM_ButtonBase it takes Downing and the down type.
TEST(MButton, AssignCopiesColoursOrBaseState) {
    TM_Button a, b;
    a.SetBtnFaceColor(0x0000FF);
    a.SetBtnBrushStyle(bsCross);
    a.SetDowning(true);
    b.Assign(&a);
    EXPECT_EQ(b.BtnFaceColor(), 0x0000FFu);
    EXPECT_EQ(b.BtnBrushStyle(), bsCross);
    EXPECT_FALSE(b.Downing());
    TM_ButtonBase base;
    base.SetDowning(true);
    base.SetBtnDownType(dtPlane);
    b.Assign(&base);
    EXPECT_TRUE(b.Downing());
    EXPECT_EQ(b.BtnDownType(), dtPlane);
    // The low byte of the colour value is red, so 0x0000FF is pure red here, the reverse of the
    // order in a QRgb.
    EXPECT_EQ(TM_Button::ColorToQColor(0x0000FF, QPalette()), QColor(255, 0, 0));
}

TEST(MButton, FaceShowsTheColourAndThePressedLook) {
    ButtonFixture f;
    f.button->SetBtnFaceColor(0x00FF00);
    QImage img = f.button->grab().toImage();
    EXPECT_EQ(img.pixelColor(25, 25), QColor(0, 255, 0));
    QTest::mousePress(f.button, Qt::LeftButton, Qt::NoModifier, QPoint(25, 25));
    // An image is a snapshot, so the button is grabbed again after the press. The pressed face is
    // light grey in place of the set green.
    img = f.button->grab().toImage();
    EXPECT_EQ(img.pixelColor(25, 25), QColor(221, 221, 221));
    EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 0, 0));  // sunken: the bottom colour on the top-left
    QTest::mouseRelease(f.button, Qt::LeftButton, Qt::NoModifier, QPoint(25, 25));
}

TEST(MPanel, ChildrenAlignInsideBevelsAndBorder) {
    TM_Panel panel;
    auto* layout = new QVBoxLayout(&panel);
    // The layout's own margins are removed so that the whole offset of the child comes from the
    // panel.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* child = new QWidget;
    child->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(child);
    EXPECT_EQ(panel.size(), QSize(185, 41));
    panel.SetBevelOuter(bvRaised);
    panel.SetBevelInner(bvLowered);
    panel.SetBevelWidth(2);
    panel.SetBorderWidth(3);
    panel.resize(200, 100);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // Each side loses the outer bevel, the inner bevel and the border: 2 + 2 + 3 = 7. That leaves
    // 200 - 14 = 186 by 100 - 14 = 86.
    EXPECT_EQ(panel.AlignRect(), QRect(7, 7, 186, 86));
    EXPECT_EQ(child->geometry(), QRect(7, 7, 186, 86));
    panel.SetBevelInner(bvNone);
    // Without the inner bevel the inset is 2 + 3 = 5. The child is checked with no event
    // processing in between, so changing the bevel must lay out the children at once.
    EXPECT_EQ(child->geometry(), QRect(5, 5, 190, 90));
}

TEST(MPanel, AfterPaintAndResizeEventsAreRaised) {
    TM_Panel panel;
    int painted = 0, resized = 0;
    panel.OnAfterPaint = [&](TM_Panel*, QPainter&) { ++painted; };
    panel.OnResize = [&](TM_Panel*) { ++resized; };
    panel.SetCaption("見本");
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.grab();
    EXPECT_GT(painted, 0);
    // Showing the panel may already have raised resize events, so the test compares with the count
    // at this moment and not with zero.
    const int before = resized;
    panel.resize(300, 60);
    EXPECT_GT(resized, before);
}

TEST(MLabelButton, TogglesItsCaptionAndShiftsWhilePressed) {
    QWidget window;
    window.resize(200, 100);
    auto* label = new TM_LabelButton(&window);
    label->setText("詳細");
    label->move(10, 10);
    label->Loaded();
    label->SetChangeText("簡易");
    label->SetDoChangeLabelCaption(true);
    label->SetDownFontStyle(TFontStyles{fsBold});
    label->SetDownFontColor(Qt::red);
    int ups = 0;
    label->OnMouseUp = [&](TM_LabelButton*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++ups; };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // The pressed label moves by one pixel right and down, and the release puts it back. Its
    // caption changes on the release.
    EXPECT_EQ(label->pos(), QPoint(11, 11));
    EXPECT_EQ(label->CurrentFontStyle(), TFontStyles{fsBold});
    EXPECT_EQ(label->CurrentFontColor(), QColor(Qt::red));
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(label->pos(), QPoint(10, 10));
    EXPECT_EQ(label->text(), QString("簡易"));
    EXPECT_TRUE(label->LabelCaptionChanged());
    EXPECT_EQ(ups, 1);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(label->text(), QString("詳細"));
    EXPECT_EQ(label->CurrentFontStyle(), TFontStyles());

    label->SetDoChangeLabelCaption(false);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_TRUE(label->LabelCaptionChanged());
    // With caption changing switched off, the click still ends with LabelCaptionChanged true while
    // the text stays as it was, so the flag alone does not tell which caption is showing.
    EXPECT_EQ(label->text(), QString("詳細"));
}

TEST(MLabelButton, HoverLookAndLeaving) {
    TM_LabelButton label;
    label.setText("リンク");
    label.SetEnterFontStyle(TFontStyles{fsUnderline});
    label.SetEnterFontColor(Qt::blue);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    // Enter and leave are sent as events, so the result does not depend on where the real pointer
    // is. The hover style must go on leave and the text must stay untouched throughout.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&label, &enter);
    EXPECT_EQ(label.CurrentFontStyle(), TFontStyles{fsUnderline});
    EXPECT_EQ(label.CurrentFontColor(), QColor(Qt::blue));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_EQ(label.CurrentFontStyle(), TFontStyles());
    EXPECT_EQ(label.text(), QString("リンク"));
}

TEST(MLabelEx, UpdateCaptionReplacesTheText) {
    TM_LabelEx label;
    label.UpdateCaption("10%");
    EXPECT_EQ(label.text(), QString("10%"));
}
