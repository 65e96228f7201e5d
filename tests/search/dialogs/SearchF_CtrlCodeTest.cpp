// Control characters in the search dialog's word boxes, typed with real keys: the C0 and C1 input
// modes, F5 cycling the caption, the character at the caret, F7's escapes, and the control-code
// window placed under its box.
#include "SearchDialogFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_WinPoses.h"
#include "search/dialogs/CtrlCodeVisibleF.h"
#include "search/dialogs/SearchF.h"

namespace {

const QString kC0 = QStringLiteral("：制御コードC0(0x00～0x1F)");
const QString kC1 = QStringLiteral("：制御コードC1(0x80～0x9F)");

// A constructor cannot use ASSERT, so a dialog that failed to open is left as a null f and an
// empty base. Each test therefore checks f before it uses anything else here.
struct Dialog : SearchDialogFixture {
    QString base;  // the caption without a mode
    explicit Dialog(bool Replace = false) : SearchDialogFixture(Replace) {
        if (f) base = f->OriginalCaption;
    }
    QLineEdit* Edit(bool Replace = false) const { return (Replace ? f->ReplaceComboBox : f->SearchComboBox)->lineEdit(); }
    // The order matters: setting the text of the box moves the caret to its end, so the caret is
    // placed afterwards. It works on the search box only, also in a replace dialog.
    void SetText(const QString& Text, int Caret) {
        f->SearchComboBox->setEditText(Text);
        Edit()->setCursorPosition(Caret);
    }
    void F5() { QTest::keyClick(Edit(), Qt::Key_F5); }
};

} // namespace

// The character is the key's code less 0x40, and 0x80 more after the second F5: A (0x41) gives
// 0x01, then 0x81. In the C0 mode @ would give 0, M a CR and J an LF, and these insert nothing,
// while in the C1 mode @ and M do give 0x80 and 0x8D.
TEST(SearchDialogCtrlCodes, CtrlKeysTypeC0AndC1CharactersByMode) {
    struct Case {
        int presses;  // of F5 before the key
        Qt::Key key;
        QString inserted;
    };
    const Case cases[] = {
        {1, Qt::Key_A, QStringLiteral("\x01")}, {1, Qt::Key_M, QString()},         {1, Qt::Key_J, QString()},
        {1, Qt::Key_At, QString()},             {1, Qt::Key_Underscore, QStringLiteral("\x1f")},
        {2, Qt::Key_A, QStringLiteral("\u0081")}, {2, Qt::Key_At, QStringLiteral("\u0080")},
        {2, Qt::Key_M, QStringLiteral("\u008d")}, {0, Qt::Key_B, QString()},
    };
    for (const Case& c : cases) {
        // A new dialog for each case starts in normal input, so the number of F5 presses alone
        // decides the mode.
        Dialog d;
        ASSERT_NE(d.f, nullptr);
        SCOPED_TRACE(std::to_string(c.presses) + " " + std::to_string(c.key));
        for (int i = 0; i < c.presses; ++i) d.F5();
        // With the caret between the two letters, the result shows that the character goes in at
        // the caret and not at the end.
        d.SetText(QStringLiteral("xy"), 1);
        QTest::keyClick(d.Edit(), c.key, Qt::ControlModifier);
        const QString expected = QStringLiteral("x") + c.inserted + QStringLiteral("y");
        if (c.presses > 0) {
            EXPECT_EQ(d.f->SearchComboBox->currentText(), expected);
            // The caret moves behind what was inserted, from 1 to 2, and stays at 1 when the key
            // inserts nothing.
            EXPECT_EQ(d.Edit()->cursorPosition(), 1 + c.inserted.size());
        } else {
            // Normal input leaves Ctrl keys to the box: no control character comes in.
            for (const QChar ch : d.f->SearchComboBox->currentText()) EXPECT_GE(ch.unicode(), 0x20);
        }
    }
}

// The third F5 brings the plain caption back, and the second half relies on this: it runs in
// normal input, where the caption shows a character in place of a mode.
TEST(SearchDialogCtrlCodes, F5CyclesTheModeInTheCaptionAndTheCaptionShowsTheCharacterAtTheCaret) {
    Dialog d;
    ASSERT_NE(d.f, nullptr);
    d.SetText(QString(), 0);
    const QString expected[] = {d.base + kC0, d.base + kC1, d.base};
    for (const QString& e : expected) {
        d.F5();
        EXPECT_EQ(d.f->windowTitle(), e);
    }
    // The character shown is the one after the caret. Blanks and control characters appear as
    // hexadecimal codes of at least two digits, so caret 1 in "a", tab, "b" gives [09]. A
    // character stored as two UTF-16 units, as in the last row, is shown whole.
    struct Case {
        QString text;
        int caret;
        QString shown;
    } cases[] = {
        {QStringLiteral("ab"), 2, QStringLiteral("[00]")},  // at the end: the code 0
        {QStringLiteral("a\tb"), 1, QStringLiteral("[09]")},
        {QStringLiteral("a b"), 1, QStringLiteral("[20]")},
        {QStringLiteral("a\u3000"), 1, QStringLiteral("[3000]")},
        {QStringLiteral("a\u0085"), 1, QStringLiteral("[85]")},
        {QStringLiteral("漢字"), 1, QStringLiteral("字")},
        {QStringLiteral("x\U0001F600"), 1, QStringLiteral("\U0001F600")},
    };
    for (const Case& c : cases) {
        d.SetText(c.text, c.caret);
        // Shift alone changes neither the text nor the caret, but it is a real key event, after
        // which the caption must match the caret set by code.
        QTest::keyClick(d.Edit(), Qt::Key_Shift);
        EXPECT_EQ(d.f->windowTitle(), d.base + QStringLiteral("：") + c.shown) << c.text.toStdString();
    }
}

TEST(SearchDialogCtrlCodes, F7TurnsControlCharactersIntoEscapesOnlyWhenThereAreAny) {
    {
        Dialog d;
        ASSERT_NE(d.f, nullptr);
        d.f->Regular_ExpressionCheck->setChecked(false);
        d.SetText(QStringLiteral("plain text"), 0);
        // The selection is a probe: writing the text into the box again, even unchanged, would
        // drop it. Characters 2 to 4 of "plain text" are "ain".
        d.Edit()->setSelection(2, 3);
        // Counted from here, so that messages shown while the dialog opened do not matter.
        const size_t before = d.fx.responder.Shown.size();
        d.fx.responder.Answer({mrYes});
        QTest::keyClick(d.Edit(), Qt::Key_F7);
        // The question comes even though the text has no control character, and the Yes given to
        // it must then change nothing.
        ASSERT_EQ(d.fx.responder.Shown.size(), before + 1) << d.fx.responder.Shown.front().Text.toStdString();
        EXPECT_EQ(d.fx.responder.LastText(),
                  QStringLiteral("コンボボックス内のテキストに含まれる制御コードを\r\n正規表現（\\x:16進法コード）に変換しますか？"));
        EXPECT_EQ(d.f->SearchComboBox->currentText(), QStringLiteral("plain text"));
        EXPECT_EQ(d.Edit()->selectionStart(), 2);
        EXPECT_EQ(d.Edit()->selectedText(), QStringLiteral("ain"));
        EXPECT_FALSE(d.f->Regular_ExpressionCheck->isChecked());
    }
    // No leaves text, caret and check box alone. Yes changes all three: the tab becomes \x09, 0x7F
    // and 0x90 become \x7F and \x90, the caret goes to 0, and the regular expression box is
    // checked because the escapes have a meaning only there.
    for (const int answer : {int(mrNo), int(mrYes)}) {
        Dialog d;
        ASSERT_NE(d.f, nullptr);
        d.f->Regular_ExpressionCheck->setChecked(false);
        // The text has five characters, so caret 4 stands before the last one and differs from
        // both the start and the end.
        d.SetText(QStringLiteral("a\tb\u007f\u0090"), 4);
        d.fx.responder.Answer({answer});
        QTest::keyClick(d.Edit(), Qt::Key_F7);
        const bool yes = answer == mrYes;
        EXPECT_EQ(d.f->SearchComboBox->currentText(), yes ? QStringLiteral("a\\x09b\\x7F\\x90") : QStringLiteral("a\tb\u007f\u0090"));
        EXPECT_EQ(d.Edit()->cursorPosition(), yes ? 0 : 4);
        EXPECT_EQ(d.f->Regular_ExpressionCheck->isChecked(), yes);
    }
}

TEST(SearchDialogCtrlCodes, TheControlCodeWindowSitsUnderItsBoxTwentyPixelsWider) {
    Dialog d(true);
    ASSERT_NE(d.f, nullptr);
    d.f->ReplaceComboBox->setEditText(QStringLiteral("a\tb"));
    QTest::keyClick(d.Edit(true), Qt::Key_F6);
    // A QPointer turns null when its object is deleted, which lets the test tell a deleted window
    // from one that is only hidden.
    QPointer<TCtrlCodeVisibleForm> first = CtrlCodeVisibleForm();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("入力文字列"));
    EXPECT_EQ(first->ShowCtrlStrEdit->text(), QStringLiteral("a[09]b"));
    // The lower left corner of the box on the screen. With a box 200 wide whose left edge is at
    // 100, the window starts at 76, four pixels below the box, and is 220 wide.
    const QPoint under = d.f->ReplaceComboBox->mapToGlobal(QPoint(0, d.f->ReplaceComboBox->height()));
    const QRect r = GetWindowRect(first);
    EXPECT_EQ(r.left(), under.x() - 24);
    EXPECT_EQ(r.top(), under.y() + 4);
    EXPECT_EQ(first->width(), d.f->ReplaceComboBox->width() + 20);
    // Closed with its button, it is gone; the next F6 makes a new one.
    QTest::mouseClick(first->CloseBtn, Qt::LeftButton);
    QCoreApplication::processEvents();
    // processEvents does not carry out deferred deletions here, so they are sent explicitly;
    // without this the pointer could still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(CtrlCodeVisibleForm(), nullptr);
    QTest::keyClick(d.Edit(true), Qt::Key_F6);
    ASSERT_NE(CtrlCodeVisibleForm(), nullptr);
    // The dialog's closing releases it.
    d.f->close();
    EXPECT_EQ(CtrlCodeVisibleForm(), nullptr);
}
