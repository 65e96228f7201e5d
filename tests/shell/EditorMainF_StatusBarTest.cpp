// The status bar: the texts of its panels from caret reports, its clicks by panel on a real main
// window with a document, and the undo items and C1 check box it keeps in step.
#include "EditorMainF_StatusBar.h"

#include "../documents/DocumentWindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The totals are large by default, so numbers are padded to seven places unless a row sets a
// smaller total.
TStatusCaretValues Caret(long double Line, long double Index) {
    TStatusCaretValues v;
    v.Line = Line;
    v.Index = Index;
    v.TotalLine = v.TotalReturn = v.TotalChars = 1234567;
    return v;
}

} // namespace

TEST(StatusBarTexts, CaretPositionsGroupDigitsInTheWidthOfTheTotal) {
    struct Row {
        const char* what;
        TStatusCaretValues v;
        TCaretPosType type;
        bool thousand;
        QString text;
    };
    // Line and Index stay at 7 and 4 in all three variants, so a different number in the text
    // shows which field it was taken from.
    TStatusCaretValues page = Caret(7, 4);
    page.Page = 2;
    page.PageLine = 3;
    page.PageLines = 50;
    TStatusCaretValues wrapped = Caret(7, 4);
    wrapped.WrapLine = 12;
    wrapped.WrapIndex = 9;
    wrapped.TotalReturn = 99;
    TStatusCaretValues ruler = Caret(7, 4);
    ruler.ScaleIndex = 3;
    const Row rows[] = {
        {"line 5", Caret(5, 1), cpNormal, false, QStringLiteral("      5行：   1桁")},
        {"line 5,000", Caret(5000, 12), cpNormal, false, QStringLiteral("  5,000行：  12桁")},
        {"last line", Caret(1234567, 1234), cpNormal, false, QStringLiteral("1,234,567行：1,234桁")},
        {"small total", [] { auto v = Caret(5, 1); v.TotalLine = 12; return v; }(), cpNormal, false,
         QStringLiteral("  5行：   1桁")},
        {"ruler column", ruler, cpNormal, false, QStringLiteral("      7行：   4[   3]桁")},
        {"page", page, cpNormal, false, QStringLiteral("      2P  3行：   4桁")},
        {"page, wrapped", [&] { auto v = page; v.WrapLine = 1; v.WrapIndex = 8; return v; }(), cpNormal, false,
         QStringLiteral("      2P  3行：   8桁")},
        {"logical line", wrapped, cpNormal, false, QStringLiteral(" 12行：   9桁")},
        {"logical line, thousands", wrapped, cpNormal, true, QStringLiteral("     12行：   9桁")},
        {"real position", wrapped, cpReal, false, QStringLiteral("      7行：   4桁")},
    };
    // The padding follows the digits of the total without its commas, and is at least three. A
    // total of 1,234,567 gives seven places, so 5 gets six blanks and 5,000 two; a total of 12
    // gives three places. The full 1,234,567 takes nine characters and overruns the padding.
    // Columns are padded to four. In the wrapped rows cpNormal shows WrapLine and WrapIndex, 12
    // and 9, while cpReal goes back to 7 and 4.
    for (const Row& r : rows) EXPECT_EQ(CaretPosText(r.v, r.type, r.thousand), r.text) << r.what;
    EXPECT_EQ(CharIndexText(5, 1234567), QStringLiteral("      5 / 1,234,567"));
    EXPECT_EQ(CharIndexText(0, 0), QStringLiteral("  0 /   0"));
    EXPECT_EQ(PartCaretText(wrapped), QStringLiteral("     12行：   9桁"));
}

TEST(StatusBarTexts, CharacterCodes) {
    struct Row {
        char16_t cur, next;
        bool decimal;
        QString text;
    } rows[] = {
        {10, 0, false, QStringLiteral("LF     ")},
        {13, 0, true, QStringLiteral("CR     ")},
        {127, 0, false, QStringLiteral("CRLF   ")},
        {0xFFFF, 0, false, QStringLiteral("[EOF]  ")},
        {0, 1, false, QStringLiteral("U+0000 ")},
        {0, 1, true, QStringLiteral("     0 ")},
        {0, 0, false, QStringLiteral("NULL   ")},
        {u'A', u'B', false, QStringLiteral("U+0041 ")},
        {u'A', u'B', true, QStringLiteral("    65 ")},
        {0x3042, 0, false, QStringLiteral("U+3042 ")},
        {0xD83D, 0xDE00, false, QStringLiteral("U+1F600")},
        {0xD83D, 0xDE00, true, QStringLiteral("55,357 ")},
        {0xD83D, u'x', false, QStringLiteral("U+D83D ")},
    };
    // Each text is seven characters long, so the panel keeps its width as the caret moves. 127 and
    // 0xFFFF serve as marks for CRLF and the end of the text, and a 0 counts as a real U+0000 only
    // when the next unit is not 0. 0xD83D with 0xDE00 joins to 0x10000 + 0xF400 + 0x200 = 0x1F600,
    // but the decimal form shows the first half alone, 55,357. Before an 'x' the half has no
    // partner and is shown as it is.
    for (const Row& r : rows)
        EXPECT_EQ(CharCodeText(r.cur, r.next, r.decimal), r.text) << int(r.cur) << " " << int(r.next);
}

TEST(StatusBarTexts, CodeTableCaptions) {
    // The access key comes from the code's place in its table: 10 is the tenth letter, J, and 0x9A
    // is 0x80 + 26, so Z. 0x1F would give an underscore and has the digit 5 instead. Codes below
    // 0x20 are also shown in caret form, those from 0x80 in hexadecimal.
    EXPECT_EQ(CtrlCodeItemCaption(10), QStringLiteral("(&J) 10 - 0x0A - ^J（改行：LF）   "));
    EXPECT_EQ(CtrlCodeItemCaption(128), QStringLiteral("(&@) 128 - 0x80 - 80  "));
    EXPECT_EQ(CtrlCodeItemCaption(0x1F), QStringLiteral("(&5) 31 - 0x1F - ^_  "));
    EXPECT_EQ(CtrlCodeItemCaption(0x9A), QStringLiteral("(&Z) 154 - 0x9A - 9A  "));
    // Panels of width 0 can't be hit. Here panel 1 covers 0 to 29 and panel 3 covers 30 to 69, so
    // 70 lies past the end and gives -1.
    EXPECT_EQ(StatusPanelAt({0, 30, 0, 40, 0, 0, 0, 0}, 0), 1);
    EXPECT_EQ(StatusPanelAt({0, 30, 0, 40, 0, 0, 0, 0}, 30), 3);
    EXPECT_EQ(StatusPanelAt({0, 30, 0, 40, 0, 0, 0, 0}, 70), -1);
}

TEST(StatusBar, FollowsTheCaretAndAnswersClicksByPanel) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    TEditorStatusBar* bar = f.main.findChild<TEditorStatusBar*>(QStringLiteral("EditorStatusBar"));
    ASSERT_NE(bar, nullptr);
    Type(w, QStringLiteral("ab"));
    // Asks for a full report, so the panels are up to date before they are read.
    w->ChildEditor->CaretPosChanged();
    EXPECT_EQ(bar->Texts[2], QStringLiteral("[EOF]  "));
    EXPECT_EQ(bar->Texts[3], QStringLiteral("挿入"));
    EXPECT_EQ(bar->Texts[5], QStringLiteral("[CRLF]")); // an empty file's new lines end as its encoding's
    EXPECT_EQ(bar->Texts[6], QStringLiteral("通常"));
    EXPECT_EQ(f.main.FCurrentCharIndex, 3); // counted from 1
    for (int i = 0; i < 7; ++i) EXPECT_GT(bar->Widths[size_t(i)], 0) << i;
    // Kept to show that two clicks on the position panel lead back to the same text.
    const QString normal = bar->Texts[0];

    auto clickPanel = [&](int panel, Qt::MouseButton button = Qt::LeftButton) {
        int x = 0;
        // The widths are summed at each click because they can change with the texts and options;
        // the 2 added below puts the pointer just inside the panel.
        for (int i = 0; i < panel; ++i) x += bar->Widths[size_t(i)];
        QTest::mouseClick(bar, button, Qt::NoModifier, QPoint(x + 2, bar->height() / 2));
    };
    clickPanel(0);
    EXPECT_EQ(f.main.FCaretPosType, cpReal);
    clickPanel(0);
    EXPECT_EQ(f.main.FCaretPosType, cpNormal);
    EXPECT_EQ(bar->Texts[0], normal);
    // Moves the caret from the end of the text to before the 'b', so the code panel leaves [EOF]
    // for U+0062, which is 98 in decimal.
    QTest::keyClick(PaneOf(w), Qt::Key_Left);
    EXPECT_EQ(bar->Texts[2], QStringLiteral("U+0062 "));
    clickPanel(2);
    EXPECT_TRUE(CommonOptionDatas().CommonOptionForm->FStatusBar10);
    EXPECT_EQ(bar->Texts[2], QStringLiteral("    98 "));
    clickPanel(2);
    clickPanel(5);
    EXPECT_TRUE(f.main.LineEndCodePopupMenu->isVisible());
    // An open popup would take the next click instead of the status bar.
    f.main.LineEndCodePopupMenu->hide();
    clickPanel(6);
    ASSERT_TRUE(f.main.CtrlCodePopupMenu->isVisible());
    auto item = [&](const char* name) { return f.main.CtrlCodePopupMenu->findChild<QAction*>(name); };
    EXPECT_EQ(f.main.CtrlCodePopupMenu->actions().first()->text(), QStringLiteral("(&0)制御コード：キャンセル"));
    EXPECT_TRUE(item("InputCtrlCode_0_PopItem")->isChecked());
    EXPECT_FALSE(item("InputCtrlCode_2_PopItem")->isEnabled()); // Shift_JIS work files hold no C1 codes
    item("InputCtrlCode_1_PopItem")->trigger();
    EXPECT_EQ(w->Common()->C_InputCtrlCodeType, 1);
    EXPECT_EQ(bar->Texts[6], QStringLiteral("制御 0"));
    f.main.CtrlCodePopupMenu->hide();

    // A hidden panel has no width: a click at its place falls on the next shown panel.
    CommonOptionDatas().CommonOptionForm->FStatusBarXY = false;
    f.main.SetStatusBar();
    EXPECT_EQ(bar->Widths[0], 0);
    // With panel 0 at width 0 this point belongs to panel 1. The position type staying at cpNormal
    // shows that the hidden panel did not get the click, since a click on panel 0 switches it.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(1, bar->height() / 2));
    EXPECT_EQ(f.main.FCaretPosType, cpNormal);
    // The option form is shared, so the panel is switched on again for the tests that follow.
    CommonOptionDatas().CommonOptionForm->FStatusBarXY = true;
    f.main.ResetEditorStatusBar();
    for (const QString& t : bar->Texts) EXPECT_TRUE(t.isEmpty());
}

TEST(StatusBar, ABurstOfKeysLeavesThePanelsOfTheLastPosition) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    TEditorStatusBar* bar = f.main.findChild<TEditorStatusBar*>(QStringLiteral("EditorStatusBar"));
    ASSERT_NE(bar, nullptr);
    QWidget* pane = PaneOf(w);
    Type(w, QStringLiteral("ab"));
    QTest::keyClick(pane, Qt::Key_Return);
    Type(w, QStringLiteral("cd"));
    // No event is handled between the keys: the bar must still end at the last place.
    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right})
        QTest::keyClick(pane, k);
    const QRegularExpression place(QStringLiteral("^ *2行： *2(\\[ *2\\])?桁$"));
    EXPECT_TRUE(place.match(bar->Texts[0]).hasMatch()) << bar->Texts[0].toStdString();
    EXPECT_EQ(bar->Texts[2], QStringLiteral("U+0064 "));
    EXPECT_TRUE(w->ChildMenuItem(QStringLiteral("CHI_UndoItem"))->isEnabled());
    // A full report afresh changes nothing the keys left.
    const auto texts = bar->Texts;
    const auto widths = bar->Widths;
    w->ChildEditor->CaretPosChanged();
    EXPECT_EQ(bar->Texts, texts);
    EXPECT_EQ(bar->Widths, widths);
    // Lets any update still queued from the keys run; a late one must not put an older position
    // back.
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->Texts, texts);
}

TEST(StatusBar, UndoItemsAndTheC1CheckBoxFollowTheDocument) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    // Two different values, so a mix-up of undo and redo would show.
    f.main.ChangeUndoState(true, false);
    EXPECT_TRUE(w->ChildMenuItem(QStringLiteral("CHI_UndoItem"))->isEnabled());
    EXPECT_FALSE(w->ChildMenuItem(QStringLiteral("CHI_RedoItem"))->isEnabled());
    QCheckBox box;
    // Ticked first, so that the loss of the tick under Shift_JIS can be seen.
    box.setChecked(true);
    w->Common()->C_WorkFileCharCode = ccShift_JIS;
    f.main.SetCtrlCode_1_Check(&box, true);
    EXPECT_FALSE(box.isEnabled());
    EXPECT_FALSE(box.isChecked());
    // With the same Shift_JIS document the flag alone decides: false enables the box again. Under
    // UTF-8 it stays enabled even with true, so the box is disabled only when both conditions
    // meet.
    f.main.SetCtrlCode_1_Check(&box, false);
    EXPECT_TRUE(box.isEnabled());
    w->Common()->C_WorkFileCharCode = ccUTF8;
    f.main.SetCtrlCode_1_Check(&box, true);
    EXPECT_TRUE(box.isEnabled());
}

TEST(StatusBar, EachCodeOfTheC0TablesGoesInAtTheCaretAndUndoes) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    TEditorStatusBar* bar = f.main.findChild<TEditorStatusBar*>(QStringLiteral("EditorStatusBar"));
    ASSERT_NE(bar, nullptr);
    Type(w, QStringLiteral("ab"));
    // Puts the caret between the two letters, so a code that lands in the wrong place changes the
    // expected text.
    QTest::keyClick(PaneOf(w), Qt::Key_Left);
    const QString before = DocText(w);
    for (int code = 0; code < 32; ++code) {
        SCOPED_TRACE(code);
        // The insertion and undo of the previous turn may have changed the panels, so they are
        // reported afresh before the widths are added up to find panel 6.
        w->ChildEditor->CaretPosChanged();
        int x = 0;
        for (int i = 0; i < 6; ++i) x += bar->Widths[size_t(i)];
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(x + 2, bar->height() / 2));
        QMenu* menu = f.main.CtrlCodePopupMenu;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        // The 32 codes are split over two sub-menus, 0 to 15 and 16 to 31.
        QMenu* table = menu->findChild<QMenu*>(
            QString::fromLatin1(code < 16 ? "InputCtrlCodeList_C0_1_PopItem" : "InputCtrlCodeList_C0_2_PopItem"));
        ASSERT_NE(table, nullptr);
        // The pointer on the table's item opens it, as a user's would.
        QTest::mouseMove(menu, menu->actionGeometry(table->menuAction()).center());
        table->popup(menu->mapToGlobal(menu->actionGeometry(table->menuAction()).topRight()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(table));
        QAction* item = nullptr;
        // Sub-menus and separators are skipped because an action without data reads as 0 and would
        // be taken for code 0.
        for (QAction* a : table->actions())
            if (!a->menu() && !a->isSeparator() && a->data().toInt() == code) item = a;
        ASSERT_NE(item, nullptr);
        // A real click rather than trigger(), so the closing of the table is tested along with the
        // insertion.
        QTest::mouseClick(table, Qt::LeftButton, {}, table->actionGeometry(item).center());
        QCoreApplication::processEvents();
        EXPECT_FALSE(table->isVisible());
        // Closes the parent menu if it is still open, as it would catch the next turn's click on
        // the bar.
        menu->close();
        EXPECT_EQ(w->Common()->C_InputCtrlCodeType, 0); // the typing mode comes back
        const QString after = DocText(w);
        // LF and CR go in as line ends of their own kind, stored as the code itself.
        EXPECT_EQ(after, QStringLiteral("a") + QChar(char16_t(code)) + QStringLiteral("b"));
        // One undo must remove the whole insertion. That also gives the next code the same
        // starting text, without which its comparison would fail.
        w->CHI_UndoItemClick();
        EXPECT_EQ(DocText(w), before);
    }
}
