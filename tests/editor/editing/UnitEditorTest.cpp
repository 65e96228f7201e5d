// The panes of the editor control: keys, focus and mouse reported with the pane's number, and the
// focus moved between panes.
#include <gtest/gtest.h>

#include "ControlTestUtil.h"
#include "editor/editing/Editors_KeyDown.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Scroll.h"

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(UnitEditor, PreKeyDownThatClearsTheKeyStopsThePane) {
    ShownControl s(u"abc\ndef"_s, wdVDouble);
    std::vector<int32_t> downs;
    s.box->OnEsKeyDown = [&](TEditors*, int32_t n, uint16_t&, TShiftState) { downs.push_back(n); };
    s.box->OnEsPreKeyDown = [&](TEditors*, int32_t, uint16_t& key, TShiftState) {
        if (key == VK_RIGHT) key = 0;
    };
    QTest::keyClick(s.d.ed.get(), Qt::Key_Right);
    EXPECT_EQ(s.d.c->C_CurCharX, 0) << "the pane did not move the caret";
    EXPECT_TRUE(downs.empty());
    QTest::keyClick(s.d.ed.get(), Qt::Key_Down);
    EXPECT_EQ(s.d.c->C_CurCharY, 1);
    EXPECT_EQ(downs, std::vector<int32_t>{1});
    // A character typed still reaches the key-press event with the pane's number.
    std::vector<QString> pressed;
    s.box->OnEsKeyPress = [&](TEditors*, int32_t n, char16_t& key) {
        pressed.push_back(u"%1:%2"_s.arg(n).arg(QChar(key)));
    };
    QTest::keyClicks(s.d.ed.get(), u"x"_s);
    EXPECT_EQ(pressed, std::vector<QString>{u"1:x"_s});
}

TEST(UnitEditor, FocusMovesToTheNextPaneAndBackToWhereTheUserLeftIt) {
    QString text;
    for (int i = 0; i < 200; ++i)
        text += u"line %1\n"_s.arg(i);
    ShownControl s(text, wdVDouble);
    TUnitEditor* one = s.Pane(1);
    TUnitEditor* two = s.Pane(2);
    std::vector<int32_t> activated;
    s.box->OnEsActivate = [&](TEditors*, int32_t n) { activated.push_back(n); };
    ASSERT_EQ(s.box->FActiveEditorType, 1);
    // Pane 2's remembered line scrolled out of its view: its caret goes to its middle visible line.
    SetScrollY(two, 100 * s.d.c->C_LineHeight, two->FCurrentScrollY);
    two->repaint();
    ASSERT_GT(two->FVisibleFirstLine, 0);
    one->MoveFocusWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(two->hasFocus());
    EXPECT_EQ(s.box->FActiveEditorType, 2);
    EXPECT_EQ(s.box->FActiveEditor, two);
    EXPECT_FALSE(one->FIsActive);
    EXPECT_EQ(activated, std::vector<int32_t>{2});
    EXPECT_EQ(s.d.c->C_CurCharY, (two->FVisibleFirstLine + two->FVisibleLastLine) / 2);
    // A key release in pane 2 remembers its place; back in pane 1 and again in pane 2 it is there.
    QTest::keyClick(two, Qt::Key_Down);
    const int64_t kept = s.d.c->C_CurCharY;
    EXPECT_EQ(two->FSaveCharY, kept);
    two->MoveFocusWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(one->hasFocus());
    one->MoveFocusWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(s.d.c->C_CurCharY, kept);
}

TEST(UnitEditor, MoveFocusWindowWithOnePaneDoesNothing) {
    ShownControl s(u"abc"_s, wdSingle);
    s.Pane(1)->MoveFocusWindow();
    EXPECT_EQ(s.box->FActiveEditorType, 1);
    EXPECT_TRUE(s.Pane(1)->hasFocus());
}

TEST(UnitEditor, AMouseDownInAPaneEndsBorderErasing) {
    ShownControl s(u"abc"_s, wdVDouble);
    s.box->SetChangeWindowMethod(cwmDelBorder);
    s.box->CombineWindow();
    std::vector<int32_t> downs;
    s.box->OnEsMouseDown = [&](TEditors*, int32_t n, int32_t, TShiftState, int32_t, int32_t) {
        downs.push_back(n);
    };
    QTest::mouseClick(s.Pane(2), Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    EXPECT_EQ(s.box->ChangeWindowMethod(), cwmNone);
    EXPECT_EQ(downs, std::vector<int32_t>{2});
}

} // namespace
