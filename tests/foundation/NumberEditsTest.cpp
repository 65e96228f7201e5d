// Number edits and combo boxes, typed into with real key events.
#include "M_ComboBoxCtrls.h"
#include "M_ComboBoxes.h"
#include "M_Edits.h"
#include "ScriptedResponder.h"
#include "platform/Beep.h"
#include "platform/Exceptions.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A shown window with a number edit (whole numbers, number mode) and a second control to leave to.
struct EditFixture {
    // Declared first because the initialisers below pass its address as parent. The window owns
    // both children and deletes them, so the raw pointers need no cleanup.
    QWidget window;
    TM_Edit* edit = new TM_Edit(&window);
    QLineEdit* other = new QLineEdit(&window);
    EditFixture() {
        edit->SetOnlyNumber(true);
        edit->SetIntNumber(true);
        other->move(0, 40);
        window.show();
        window.activateWindow();
        // Focus changes take effect only in an active window. Without this wait the focus-out
        // events that the leaving tests rely on might not arrive.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }
};

}  // namespace

TEST(MEdit, TypingWithThousandsKeepsTheCaretAmongTheDigits) {
    EditFixture f;
    f.edit->SetThousands(true);
    EXPECT_EQ(f.edit->EditText(), QString("0"));  // switching Thousands on formats the empty text
    // setText puts in the text as it is, whereas SetText("") would give "0" again. Typing has to
    // start from a truly empty field.
    f.edit->setText(QString());
    QTest::keyClicks(f.edit, "1234");
    EXPECT_EQ(f.edit->EditText(), QString("1,234"));
    EXPECT_EQ(f.edit->Text(), QString("1234"));
    // The caret counts the comma: four digits and one separator put the end at 5.
    EXPECT_EQ(f.edit->cursorPosition(), 5);
    EXPECT_EQ(f.edit->IntValue(), 1234);
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    EXPECT_EQ(f.edit->EditText(), QString("123"));
    EXPECT_EQ(f.edit->cursorPosition(), 3);

    f.edit->SetText("1234567");
    EXPECT_EQ(f.edit->EditText(), QString("1,234,567"));
    // Position 2 lies behind the first comma, so Delete takes the 2. Regrouping 134567 moves the
    // comma, and the caret goes to 1 to stay behind the same single digit.
    f.edit->setCursorPosition(2);
    QTest::keyClick(f.edit, Qt::Key_Delete);
    EXPECT_EQ(f.edit->EditText(), QString("134,567"));
    EXPECT_EQ(f.edit->cursorPosition(), 1);
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    EXPECT_EQ(f.edit->EditText(), QString("34,567"));
    EXPECT_EQ(f.edit->cursorPosition(), 0);
    QTest::keyClick(f.edit, Qt::Key_Backspace);  // at the very start: nothing
    EXPECT_EQ(f.edit->EditText(), QString("34,567"));
}

TEST(MEdit, ArrowAndPageKeysStepWithinTheBounds) {
    EditFixture f;
    f.edit->SetIntMax(100);
    f.edit->SetIntMin(1);
    f.edit->SetIntValue(95);
    EXPECT_EQ(f.edit->EditText(), QString("95"));
    // Five steps of 1 lead from 95 exactly to the maximum; the next press must not pass it.
    for (int i = 0; i < 5; ++i) QTest::keyClick(f.edit, Qt::Key_Up);
    EXPECT_EQ(f.edit->IntValue(), 100);
    QTest::keyClick(f.edit, Qt::Key_Up);
    EXPECT_EQ(f.edit->IntValue(), 100);
    // Ctrl+Alt makes the arrow step 100, so 100 - 100 = 0 is raised to the minimum of 1.
    QTest::keyClick(f.edit, Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(f.edit->IntValue(), 1);
    EXPECT_EQ(f.edit->EditText(), QString("1"));

    // Arrows step by 1, with Ctrl by 10 and with Ctrl+Alt by 100; Shift changes nothing. Page keys
    // step by 1000, with Ctrl by 10000. Page Down with Ctrl+Alt goes so far below 50000 that it
    // stops at the minimum of 1, still in force from above.
    struct Row {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int64_t expected;
    } rows[] = {{Qt::Key_Up, Qt::NoModifier, 50001},         {Qt::Key_Up, Qt::ControlModifier, 50010},
                {Qt::Key_Up, Qt::ControlModifier | Qt::AltModifier, 50100},
                {Qt::Key_Up, Qt::ShiftModifier, 50001},      {Qt::Key_PageUp, Qt::NoModifier, 51000},
                {Qt::Key_PageDown, Qt::ControlModifier, 40000},
                {Qt::Key_PageDown, Qt::ControlModifier | Qt::AltModifier, 1},
                {Qt::Key_Down, Qt::NoModifier, 49999}};
    // The rows work around 50000, far beyond the maximum of 100 set earlier.
    f.edit->SetIntMax(1000000);
    for (const Row& r : rows) {
        // Restarting from the same value keeps the rows independent of their order.
        f.edit->SetIntValue(50000);
        QTest::keyClick(f.edit, r.key, r.mods);
        EXPECT_EQ(f.edit->IntValue(), r.expected) << r.key << " " << r.mods.toInt();
    }
}

TEST(MEdit, LeavingCorrectsToTheNearestBound) {
    EditFixture f;
    f.edit->SetIntMax(200);
    QTest::keyClicks(f.edit, "250");
    // Bounds are not applied while typing, since a number may pass through values out of range
    // before it is complete.
    EXPECT_EQ(f.edit->EditText(), QString("250"));
    // The focus-out event is handled inside setFocus, so the corrected text can be checked at
    // once.
    f.other->setFocus();
    EXPECT_EQ(f.edit->EditText(), QString("200"));
    EXPECT_EQ(f.edit->IntValue(), 200);

    f.edit->setFocus();
    // An empty text is no number either; leaving turns it into 0.
    f.edit->setText(QString());
    f.other->setFocus();
    EXPECT_EQ(f.edit->EditText(), QString("0"));
}

TEST(MEdit, SwitchingWindowsIsNoExit) {
    EditFixture f;
    f.edit->SetIntMax(200);
    QTest::keyClicks(f.edit, "250");
    QWidget second;
    second.show();
    // Deactivating the window also takes the focus from the edit, but the user has not moved to
    // another control. The half-typed 250 has to survive that.
    second.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
    EXPECT_EQ(f.edit->EditText(), QString("250"));
    f.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    // Back in the first window, moving to the other control is a real exit and applies the
    // maximum.
    f.other->setFocus();
    EXPECT_EQ(f.edit->EditText(), QString("200"));
}

TEST(MEdit, LeavingWithALoneSignReportsTheConversionError) {
    EditFixture f;
    ScriptedResponder responder;
    f.edit->setText(QString());
    QTest::keyClicks(f.edit, "-");
    EXPECT_EQ(f.edit->EditText(), QString("-"));
    // A lone sign cannot be converted. The error is raised during event handling, so it has to end
    // as a message there rather than leave the handler as an exception.
    f.other->setFocus();
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_TRUE(responder.LastText().contains("M_Edits -> TM_Edit.DoExit"));
    EXPECT_EQ(responder.Shown[0].DlgType, mtError);
}

TEST(MEdit, TypingRules) {
    EditFixture f;
    // A sign is accepted only as the first character, and the first one wins: "+-5" keeps the
    // plus. Letters and, in whole-number mode, the point are dropped. The twentieth digit is
    // refused, and separators do not count towards the 19.
    struct Row {
        QString typed;
        bool thousands;
        QString expected;
    } rows[] = {
        {"-5", false, "-5"},
        {"5-", false, "5"},
        {"-5-", false, "-5"},
        {"--5", false, "-5"},
        {"+-5", false, "+5"},
        {"12a.b3", false, "123"},
        {"12345678901234567890", false, "1234567890123456789"},
        {"12345678901234567890", true, "1,234,567,890,123,456,789"},
        {"1234567890123456789", true, "1,234,567,890,123,456,789"},
    };
    for (const Row& r : rows) {
        // Must come before the text is emptied, because switching Thousands on turns an empty text
        // into "0".
        f.edit->SetThousands(r.thousands);
        f.edit->setText(QString());
        ScriptedResponder responder;  // 19 nines overflow a 64-bit value: reported, not thrown
        QTest::keyClicks(f.edit, r.typed);
        EXPECT_EQ(f.edit->EditText(), r.expected) << r.typed.toStdString();
    }
    // The sign only at the start: Home, then "-" on a text that has one already.
    f.edit->SetThousands(false);
    f.edit->setText("-12");
    f.edit->setCursorPosition(0);
    QTest::keyClicks(f.edit, "-");
    EXPECT_EQ(f.edit->EditText(), QString("-12"));
    // Without a sign in the text, the same key at the same place is accepted.
    f.edit->setText("12");
    f.edit->setCursorPosition(0);
    QTest::keyClicks(f.edit, "-");
    EXPECT_EQ(f.edit->EditText(), QString("-12"));
}

TEST(MEdit, DecimalPointMovesToTheCaret) {
    EditFixture f;
    f.edit->SetIntNumber(false);
    f.edit->setText(QString());
    QTest::keyClicks(f.edit, "12.34");
    EXPECT_EQ(f.edit->EditText(), QString("12.34"));
    // The caret is between 1 and 2. The new point goes in there and the old one disappears, so
    // 12.34 becomes 1.234 and there is never a second point.
    f.edit->setCursorPosition(1);
    QTest::keyClicks(f.edit, ".");
    EXPECT_EQ(f.edit->EditText(), QString("1.234"));
    // Whole-number mode refuses a new point but does not remove the one already in the text.
    f.edit->SetIntNumber(true);
    QTest::keyClicks(f.edit, ".");
    EXPECT_EQ(f.edit->EditText(), QString("1.234"));
}

TEST(MEdit, SetTextShortensLongTexts) {
    TM_Edit edit;
    edit.SetOnlyNumber(true);
    edit.SetIntNumber(true);
    // Eighteen digits fit an int64_t whatever they are, so the shortened text can be converted.
    edit.SetText("123456789012345678901");  // 21 characters: the last 18 stay
    EXPECT_EQ(edit.EditText(), QString("456789012345678901"));
    EXPECT_EQ(edit.IntValue(), 456789012345678901);
    edit.SetText("");
    EXPECT_EQ(edit.EditText(), QString("0"));
    // Called from code, a bad number throws to the caller, unlike the message shown on leaving the
    // field.
    EXPECT_THROW(edit.SetText("12x"), EConvertError);
    edit.SetIntNumber(false);
    // Of the 22 digits before the point the last 19 stay, together with the fraction.
    edit.SetText("1234567890123456789012.5");
    EXPECT_EQ(edit.EditText(), QString("4567890123456789012.5"));
    // Without SetOnlyNumber the text is neither checked nor shortened.
    TM_Edit plain;
    plain.SetText("abc");
    EXPECT_EQ(plain.EditText(), QString("abc"));
}

TEST(MEdit, BoundsPullTheValueButNotTheText) {
    TM_Edit edit;
    edit.SetOnlyNumber(true);
    edit.SetIntNumber(true);
    edit.SetIntValue(500);
    // The value drops from 500 to 300 at once, while the text still shows 500. Code that needs the
    // bounded number must read IntValue, not the text.
    edit.SetIntMax(300);
    EXPECT_EQ(edit.IntValue(), 300);
    EXPECT_EQ(edit.EditText(), QString("500"));
    // The new minimum lies above the maximum of 300; the value follows the bound just set.
    edit.SetIntMin(400);
    EXPECT_EQ(edit.IntValue(), 400);
}

TEST(MEdit, EnterReachesTheDefaultButtonAndMayBeep) {
    QDialog dialog;
    auto* edit = new TM_Edit(&dialog);
    auto* ok = new QPushButton("OK", &dialog);
    ok->move(0, 40);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    edit->SetReturnBeep(true);
    std::vector<uint32_t> beeps;
    // The hook is global and captures a local vector by reference, so it has to be removed before
    // the test ends.
    plat::SetBeepHook([&](uint32_t kind) { beeps.push_back(kind); });
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    // The edit may beep but must let Enter through: the dialog then clicks its default button,
    // which accepts it.
    QTest::keyClick(edit, Qt::Key_Return);
    plat::SetBeepHook(nullptr);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(beeps, std::vector<uint32_t>{plat::MB_ICONQUESTION});
}

TEST(MEditMB, GigabyteCaptionAndSteps) {
    QWidget window;
    auto* edit = new TM_Edit_MB(&window);
    auto* label = new QLabel(&window);
    edit->SetGBLabel(label);
    edit->move(10, 20);
    // 2097152 MB is 2048 GB.
    edit->SetIntMax(2097152);
    // A gigabyte is 1024 MB: 2500 = 2 * 1024 + 452, and a remainder of 0 leaves out the MB part.
    // 3000000 MB would be more than 2929 GB but is capped at 2,048. The function is static, so
    // that cap does not come from this edit's maximum.
    struct Row {
        int64_t mb;
        QString caption;
    } captions[] = {{2048, "2 GB"}, {2500, "2 GB + 452 MB"}, {1500, "1 GB + 476 MB"}, {0, "0 GB"},
                    {3000000, "2,048 GB"}, {1048577, "1,024 GB + 1 MB"}};
    for (const Row& r : captions) EXPECT_EQ(TM_Edit_MB::GigaByteCaption(r.mb), r.caption) << r.mb;

    edit->SetText("1500");
    EXPECT_EQ(label->text(), QString("1 GB + 476 MB"));
    // Alt+Right goes up to the next whole gigabyte, not by 1024: 1500 becomes 2048, not 2524. The
    // label follows along.
    QTest::keyClick(edit, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(edit->Text(), QString("2048"));
    EXPECT_EQ(label->text(), QString("2 GB"));
    // Alt+Left rounds 2500 down to 2048, takes a full gigabyte from an exact multiple, and stops
    // at 1024. With Ctrl the step is 10 GB: 1024 + 10240 = 11264, and back again.
    struct Step {
        QString from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString to;
    } steps[] = {{"2500", Qt::Key_Left, Qt::AltModifier, "2048"},
                 {"2048", Qt::Key_Left, Qt::AltModifier, "1024"},
                 {"1024", Qt::Key_Left, Qt::AltModifier, "1024"},
                 {"1024", Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier, "11264"},
                 {"11264", Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier, "1024"}};
    for (const Step& s : steps) {
        edit->SetText(s.from);
        QTest::keyClick(edit, s.key, s.mods);
        EXPECT_EQ(edit->Text(), s.to) << s.from.toStdString();
    }
    // The setters take offsets from the edit, which is at (10, 20), so 5 gives x = 15. The getters
    // return the resulting position, not the offset.
    edit->SetLabel_Left(5);
    EXPECT_EQ(label->x(), 15);
    edit->SetLabel_Top(3);
    EXPECT_EQ(label->y(), 23);
    EXPECT_EQ(edit->Label_Left(), 15);
    // With no label attached the getters fall back to values worked out from the edit alone.
    TM_Edit_MB bare;
    EXPECT_EQ(bare.Label_Left(), -10);
    EXPECT_EQ(bare.Label_Top(), bare.height() + 10);
}

namespace {

struct IntComboFixture {
    QWidget window;
    TM_IntComboBox* combo = new TM_IntComboBox(&window);
    IntComboFixture() {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        combo->setFocus();
    }
    // The text as shown, separators included; IntValue gives the number behind it.
    QString Text() const { return combo->lineEdit()->text(); }
};

// Shown when the digit count passes 19, whatever the value.
const char* const TooManyDigits =
    "入力しようとした数値が\r\n最大桁数19を超えています。\r\n入力可能な最大数値は\r\n9,223,372,036,854,775,807\r\nです。"
    "\r\n最大桁数は19桁です。";
// Shown when the text has 19 digits but its value is above INT64_MAX.
const char* const AboveMaximum =
    "入力しようとした数値が\r\n最大数値\r\n9,223,372,036,854,775,807\r\nを超えています。\r\n最大桁数は19桁です。";

}  // namespace

TEST(MIntComboBox, NineteenDigitLimits) {
    IntComboFixture f;
    ScriptedResponder responder;
    std::vector<uint32_t> beeps;
    plat::SetBeepHook([&](uint32_t kind) { beeps.push_back(kind); });
    // The largest int64_t has exactly 19 digits and must go in without a message.
    QTest::keyClicks(f.combo, "9223372036854775807");
    EXPECT_EQ(f.combo->IntValue(), INT64_MAX);
    EXPECT_TRUE(responder.Shown.empty());
    QTest::keyClicks(f.combo, "1");
    EXPECT_EQ(f.Text(), QString("92233720368547758071"));  // the text keeps what was typed
    // The twentieth digit enters the text but cannot become a value, so IntValue keeps the last
    // number that fitted. Text and value differ from here on.
    EXPECT_EQ(f.combo->IntValue(), INT64_MAX);
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_EQ(responder.Shown[0].Text, QString(TooManyDigits));
    EXPECT_EQ(responder.Shown[0].DlgType, mtError);
    // With 20 digits already there, the next key is refused outright, though it still reports.
    QTest::keyClicks(f.combo, "2");
    EXPECT_EQ(f.Text(), QString("92233720368547758071"));  // refused
    EXPECT_EQ(responder.Shown.size(), 2u);
    // One beep for each of the two messages.
    EXPECT_EQ(beeps, (std::vector<uint32_t>{plat::MB_OK, plat::MB_OK}));
    plat::SetBeepHook(nullptr);

    f.combo->lineEdit()->setText("922337203685477580");
    f.combo->lineEdit()->end(false);
    // Completes INT64_MAX + 1: the digit count is allowed, the value is not. IntValue stays at the
    // 18-digit number from before this key.
    QTest::keyClicks(f.combo, "8");
    EXPECT_EQ(responder.LastText(), QString(AboveMaximum));
    EXPECT_EQ(f.Text(), QString("9223372036854775808"));
    EXPECT_EQ(f.combo->IntValue(), 922337203685477580);  // the last accepted value
}

TEST(MIntComboBox, ThousandsTypingAndDeleting) {
    IntComboFixture f;
    f.combo->SetThousands(true);
    // The x is dropped and typing goes on, so the digits 12345 are regrouped as 12,345.
    QTest::keyClicks(f.combo, "1234x5");
    EXPECT_EQ(f.Text(), QString("12,345"));
    EXPECT_EQ(f.combo->IntValue(), 12345);
    EXPECT_EQ(f.combo->lineEdit()->cursorPosition(), 6);
    f.combo->lineEdit()->setCursorPosition(2);  // before the comma
    // Deleting a separator would be undone by the regrouping, so Delete just steps over it. The
    // second press then removes the 3.
    QTest::keyClick(f.combo, Qt::Key_Delete);
    EXPECT_EQ(f.Text(), QString("12,345"));
    EXPECT_EQ(f.combo->lineEdit()->cursorPosition(), 3);
    QTest::keyClick(f.combo, Qt::Key_Delete);
    EXPECT_EQ(f.Text(), QString("1,245"));
    // The selection covers the digits 1 and 2 and the comma; 45 is left and needs no separator.
    f.combo->lineEdit()->setSelection(0, 3);  // "1,2"
    QTest::keyClick(f.combo, Qt::Key_Backspace);
    EXPECT_EQ(f.Text(), QString("45"));
    // A key typed over a selection replaces it, and the value follows.
    f.combo->lineEdit()->selectAll();
    QTest::keyClicks(f.combo, "7");
    EXPECT_EQ(f.Text(), QString("7"));
    EXPECT_EQ(f.combo->IntValue(), 7);
}

TEST(MIntComboBox, ItemsByDigits) {
    TM_IntComboBox combo;
    // "1,000" and "1000" are equal once the separators are gone, while "25" and "025" stay
    // different because digits are compared, not values.
    combo.addItems({"1,000", "25", "1000", "7", "025"});
    EXPECT_EQ(combo.IndexOf("1000"), 0);
    EXPECT_EQ(combo.IndexOf("2,5"), 1);
    EXPECT_EQ(combo.IndexOf("8"), -1);
    // The later "1000" goes and the first entry stays, which moves "7" from index 3 to 2.
    combo.DeleteDoubleItems();
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(2), QString("7"));
    // Switching Thousands rewrites the items in the list too, not just the text being edited.
    combo.SetThousands(true);
    EXPECT_EQ(combo.itemText(0), QString("1,000"));
    combo.SetThousands(false);
    EXPECT_EQ(combo.itemText(0), QString("1000"));

    combo.setEditText("7");
    // "7" is already in the list, so it moves to the top and becomes current. "99" below is new
    // and is inserted, which makes five items.
    SetIntTextComboBox(&combo);
    EXPECT_EQ(combo.itemText(0), QString("7"));
    EXPECT_EQ(combo.currentIndex(), 0);
    combo.setEditText("99");
    SetIntTextComboBox(&combo);
    EXPECT_EQ(combo.itemText(0), QString("99"));
    EXPECT_EQ(combo.count(), 5);

    combo.SetIntMax(50);
    // Setting a value from code applies the maximum at once: 80 becomes 50.
    combo.SetIntValue(80);
    EXPECT_EQ(combo.IntValue(), 50);
}

TEST(ComboBoxCtrls, HistoryMovesTheTextToTheTop) {
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({"b", "a"});
    combo.setEditText("A");
    // With false, case is ignored: "A" matches the old entry "a", which moves up and keeps its
    // spelling, also in the edit field.
    SetTextComboBox(&combo, false);
    EXPECT_EQ(combo.itemText(0), QString("a"));
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentText(), QString("a"));

    combo.clear();
    combo.addItems({"b", "a"});
    combo.setEditText("A");
    // With true, "A" and "a" are different, so a third item is added.
    SetTextComboBox(&combo, true);
    EXPECT_EQ(combo.itemText(0), QString("A"));
    EXPECT_EQ(combo.count(), 3);

    // "b" is found further down and moved, so the count stays at three.
    SetComboBoxText(&combo, "b", true);
    EXPECT_EQ(combo.itemText(0), QString("b"));
    EXPECT_EQ(combo.count(), 3);
    SetComboBoxText(&combo, "", true);  // an empty text changes nothing
    EXPECT_EQ(combo.count(), 3);
}

TEST(ComboBoxCtrls, TextParkedWhileDisabled) {
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText("folder");
    QString saved;
    combo.setEnabled(false);
    // Which way the text goes depends on the enabled state: disabled moves it into saved and
    // blanks the field, enabled writes it back. The caller must change the state first and keep
    // saved between the two calls.
    SetComboBoxText_Enabled(&combo, saved);
    EXPECT_EQ(saved, QString("folder"));
    EXPECT_EQ(combo.currentText(), QString());
    combo.setEnabled(true);
    SetComboBoxText_Enabled(&combo, saved);
    EXPECT_EQ(combo.currentText(), QString("folder"));

    combo.setEditText(QString());
    combo.setEnabled(false);
    // Fills an empty field even while the combo is disabled.
    RestoreComboBoxText(&combo, "x");
    EXPECT_EQ(combo.currentText(), QString("x"));
    RestoreComboBoxText(&combo, "y");  // not empty: stays
    EXPECT_EQ(combo.currentText(), QString("x"));
}

TEST(MComboBox, DropDownWidensToTheLongestItemAndNeverNarrows) {
    QWidget window;
    auto* combo = new TM_ComboBox(&window);
    // Much narrower than the longest item, so the popup has to grow beyond the control.
    combo->resize(100, combo->sizeHint().height());
    combo->setMaxVisibleItems(20);
    QString longest;
    // The item is built up to at least 300 pixels by measuring, so the test holds for any font.
    const QFontMetrics fm(combo->font());
    while (fm.horizontalAdvance(longest) < 300) longest += u'W';
    // With the long one that makes 25 items against 20 visible rows, so the list needs a scroll
    // bar, and its width enters the expected sum.
    for (int i = 0; i < 24; ++i) combo->addItem(QString::number(i));
    combo->addItem(longest);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Nothing is measured until the popup opens.
    EXPECT_EQ(combo->MaxItemWidth(), 0);
    combo->showPopup();
    const int expected =
        fm.horizontalAdvance(longest) + combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo) + 10;
    EXPECT_EQ(combo->MaxItemWidth(), expected);
    EXPECT_EQ(combo->DroppedWidth(), expected);
    combo->hidePopup();
    combo->clear();
    combo->addItems({"a", "b"});
    // Two items need no scroll bar, so only the margin of 10 is added to the wider text.
    EXPECT_EQ(GetMaxWidth(combo), qMax(fm.horizontalAdvance("a"), fm.horizontalAdvance("b")) + 10);
    combo->showPopup();
    // GetMaxWidth now returns far less, but the combo keeps the largest width it has reached, even
    // after clear.
    EXPECT_EQ(combo->MaxItemWidth(), expected);
    EXPECT_EQ(combo->DroppedWidth(), expected);
    combo->hidePopup();
    EXPECT_EQ(GetMaxWidth(nullptr), 0);
}

TEST(MComboBox, EnterIsNotEnteredIntoTheList) {
    QDialog dialog;
    auto* combo = new TM_ComboBox(&dialog);
    auto* ok = new QPushButton("OK", &dialog);
    ok->move(0, 40);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    combo->setFocus();
    QTest::keyClicks(combo, "abc");
    // A plain editable QComboBox adds its text to the list on Enter by default. Here the list must
    // stay empty and the key must still reach the dialog's default button.
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ComboBoxCtrls, DrawItemColours) {
    QComboBox combo;
    combo.addItem("x");
    QImage img(40, 20, QImage::Format_RGB32);
    // A background that differs from the highlight colour, so an unpainted pixel cannot pass the
    // check.
    img.fill(Qt::green);
    QPainter p(&img);
    ComboBoxDrawItem(&combo, &p, 0, QRect(0, 0, 40, 20), QStyle::State_Selected);
    p.end();
    // The last pixel of the rectangle, away from the "x", shows that the selected background fills
    // the whole item and not just the area behind the text.
    EXPECT_EQ(img.pixelColor(39, 19), combo.palette().color(QPalette::Highlight));
}
