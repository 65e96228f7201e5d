// The text-selection window against a document window's editor control, headless.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QSpinBox>
#include <QTest>

#include "../editor/view/ViewTestUtil.h"
#include "ScriptedResponder.h"
#include "editor/view/Editors_CurPos.h"
#include "foundation/M_Edits.h"
#include "foundation/M_IncDecs.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "shell/EditorMainF.h"
#include "shell/SelectTextF.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A main window whose active document window shows ten lines "line k".
struct Window {
    ViewDoc doc;
    TEditors box;
    TEditorMainForm main;
    ScriptedResponder answers;
    QPointer<TSelectTextForm> form;

    // The settings store opens before the form exists, because the form keeps its values there.
    // The document, the box and the main window's links to them are also set before Open(), so the
    // form finds a target on its first show.
    Window() {
        RegisOpen();
        QString t;
        for (int i = 0; i < 10; ++i)
            t += u"line %1\n"_s.arg(i);
        doc.Build({t + QChar(0xFFFF)});
        doc.ed->resize(400, 300);
        doc.ed->show();
        // The editor hangs in a TEditors container that the main window names as its active one.
        // Tests that need another target swap this container and leave the editor alone.
        box.FActiveEditor = doc.ed.get();
        main.ActiveChildEditors = &box;
        main.FCurrentFocus = 1;
        Open();
    }
    ~Window() {
        // The form goes first, while the settings store and the main window are still there. The
        // QPointer is null if the form has already been deleted, so it is not deleted twice.
        if (form) delete form.data();
        RegisClose();
    }
    // Called by the constructor, and again by a test that closed the form and wants a second one
    // built from the stored settings.
    void Open() {
        form = new TSelectTextForm(&main);
        form->show();
        QCoreApplication::processEvents();
    }
    TCommonData& c() { return *doc.c; }
    // Writes the selection straight into the editor's data, so the form hears nothing of it. Rows
    // count from 0 and stopRow is the row after the last selected one: (2, 5) selects rows 2, 3
    // and 4.
    void SelectLines(int64_t startRow, int64_t stopRow) {
        c().C_SelectType = stLine;
        c().C_SelStartCharY = startRow;
        c().C_SelStopCharY = stopRow;
    }
};

TEST(SelectTextForm, TakesALineSelectionCountedFromOneOrZero) {
    // Rows 2 to 4 are selected: the stop lies on row 5.
    for (bool fromZero : {false, true}) {
        Window w;
        if (fromZero) w.c().C_WindowOption.Include(woVScaleFromZero);
        w.SelectLines(2, 5);
        // The form has to be told to look again after the direct write. Without this the button
        // could still be disabled, and click() on a disabled button does nothing.
        w.form->SetControlsState();
        ASSERT_TRUE(w.form->SetCurrentSelectionBtn->isEnabled());
        // Answers are queued before the click, because the question comes up and is answered
        // inside it.
        w.answers.Answer({mrYes});
        w.form->SetCurrentSelectionBtn->click();
        EXPECT_EQ(w.form->TypeComboBox->currentIndex(), 1);
        // Row 2 shows as 3 when lines count from one and as 2 when they count from zero. The end
        // is the last selected row, 5 - 1 = 4, so it shows as 5 or 4.
        EXPECT_EQ(w.form->BeginEdit->Text(), fromZero ? u"2"_s : u"3"_s);
        EXPECT_EQ(w.form->EndEdit->Text(), fromZero ? u"4"_s : u"5"_s);
        EXPECT_EQ(w.form->BeginIncDec->Count(), fromZero ? 2 : 3);
        EXPECT_EQ(w.form->BeginLabel->text(), u"行"_s);
        // A line selection has no columns, so the over-columns field is switched off for this
        // kind.
        EXPECT_FALSE(w.form->BeginOverXEdit->isEnabled());
        // The field's lower limit moves with the counting: 0 is a valid line only when lines count
        // from zero.
        EXPECT_EQ(w.form->BeginEdit->IntMin(), fromZero ? 0 : 1);
        EXPECT_EQ(w.answers.LastText(),
                  u"アクティブファイルの選択状態を\r\n[テキスト選択]ダイアログボックスに設定しますか？"_s);
    }
}

TEST(SelectTextForm, ExecuteRefusesAFrozenSelectionAndABandWithoutRulerSelection) {
    Window w;
    w.c().C_SelectType = stBox;
    w.c().C_SelStartCharIndex = 1;
    w.c().C_SelStopCharIndex = 3;
    w.c().C_IsFreezingSelection = true;
    w.form->ExeBtn->click();
    EXPECT_EQ(w.answers.LastText(),
              u"アクティブファイルは選択凍結されています。\r\n選択凍結を解除してから実行してください。"_s);
    // The refusal comes before anything is written, so the old stop index is still there.
    EXPECT_EQ(w.c().C_SelStopCharIndex, 3);

    w.c().C_IsFreezingSelection = false;
    // Kind 3 works on a ruler selection. The document holds a box selection, so Execute refuses
    // again, this time for a different reason.
    w.form->TypeComboBox->setCurrentIndex(3);
    w.form->ExeBtn->click();
    EXPECT_TRUE(w.answers.LastText().startsWith(u"アクティブファイルでルーラー選択されていません。\r\n"_s));
    EXPECT_EQ(w.c().C_SelectType, stBox);
    EXPECT_EQ(w.c().C_SelStopCharIndex, 3);
    // Exactly one message for each of the two clicks: a refusal is not followed by a second
    // question.
    EXPECT_EQ(w.answers.Shown.size(), 2u);
}

TEST(SelectTextForm, TheSelectionButtonsFollowTheTargetsSelection) {
    Window w;
    for (QPushButton* b :
         {w.form->SetCurrentSelectionBtn, w.form->SelTopBtn, w.form->SelBottomBtn, w.form->FreezeBtn})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Characters 3 to 12 as a stream.
    w.form->BeginEdit->SetText(u"3"_s);
    w.form->EndEdit->SetText(u"12"_s);
    w.form->ExeBtn->click();
    EXPECT_EQ(w.c().C_SelectType, stSerial);
    // Numbers in the form count from one and indexes from zero, so 3 becomes 2 and 12 becomes 11.
    EXPECT_EQ(w.c().C_SelStartCharIndex, 2);
    EXPECT_EQ(w.c().C_SelStopCharIndex, 11);
    for (QPushButton* b :
         {w.form->SetCurrentSelectionBtn, w.form->SelTopBtn, w.form->SelBottomBtn, w.form->FreezeBtn})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // Freezing after the question turns the button into the unfreeze button.
    w.answers.Answer({mrYes});
    w.form->FreezeBtn->click();
    // The flag belongs to the document, not to the form. It is the same one that makes Execute
    // refuse.
    EXPECT_TRUE(w.c().C_IsFreezingSelection);
    EXPECT_EQ(w.form->FreezeBtn->text(), u"凍結解除(&L)"_s);
    // The caret to the selection's start.
    w.form->SelTopBtn->click();
    // The selection is still frozen here: freezing does not stop the caret from being moved to its
    // start.
    EXPECT_EQ(w.c().C_CurCharIndex, 2);
}

TEST(SelectTextForm, TheCaretPositionOfEachKind) {
    Window w;
    // Below the text's last line a stream end takes the text's end.
    w.c().C_CurCharIndex = w.c().C_LastCharIndex + 5;
    w.c().C_CurOverCharX = 2;
    w.c().C_CurCharY = w.c().C_LastLine + 1;
    // One answer for each of the four clicks below, in their order. The last one is No.
    w.answers.Answer({mrYes, mrYes, mrYes, mrNo});
    w.form->BeginCurrentBtn->click();
    // A stream end cannot lie past the text: the index is held at C_LastCharIndex, which is number
    // C_LastCharIndex + 1, and the two over-columns are dropped.
    EXPECT_EQ(w.form->BeginIncDec->Count(), w.c().C_LastCharIndex + 1);
    EXPECT_EQ(w.form->BeginOverXUpDown->value(), 0);
    w.form->TypeComboBox->setCurrentIndex(2);
    w.form->EndCurrentBtn->click();
    // Kind 2 takes the caret as it stands: index C_LastCharIndex + 5 becomes number
    // C_LastCharIndex + 6, and the two over-columns are kept.
    EXPECT_EQ(w.form->EndIncDec->Count(), w.c().C_LastCharIndex + 6);
    EXPECT_EQ(w.form->EndOverXUpDown->value(), 2);
    w.form->TypeComboBox->setCurrentIndex(1);
    w.form->BeginCurrentBtn->click();
    // The caret's row is one below the last line. It is held at C_LastLine, which is C_LastLine +
    // 1 counted from one; without the limit it would be C_LastLine + 2.
    EXPECT_EQ(w.form->BeginIncDec->Count(), w.c().C_LastLine + 1);
    // No: nothing changes.
    w.form->EndCurrentBtn->click();
    // This is still the number taken under kind 2, so neither the change of kind nor the refused
    // question touched it.
    EXPECT_EQ(w.form->EndIncDec->Count(), w.c().C_LastCharIndex + 6);
    EXPECT_EQ(w.answers.Shown[0].Text, u"アクティブファイルのカレット位置を\r\n始点の設定値にしますか？"_s);
}

TEST(SelectTextForm, SettingsSurviveClosingAndAnEmptyNumberCountsAsOne) {
    {
        Window w;
        w.form->TypeComboBox->setCurrentIndex(2);
        w.form->BeginEdit->SetText(u"1234567"_s);
        w.form->BeginOverXEdit->SetText(u"7"_s);
        w.form->EndEdit->SetText(u"42"_s);
        // Closing is what writes the settings; nothing before this line stores them.
        w.form->close();
        QCoreApplication::processEvents();
        TRegistry* reg = AppRegistry();
        ASSERT_TRUE(reg->OpenKey(MirezaRegis().ControlsPath + u"SelectText\\Common\\"_s, false));
        EXPECT_EQ(reg->ReadInteger(u"SelectType"_s), 2);
        // Numbers are stored as plain digits. The thousands separators belong only to the text
        // shown in the field, as the reopened form shows below.
        EXPECT_EQ(reg->ReadString(u"BeginCount"_s), u"1234567"_s);
        EXPECT_EQ(reg->ReadString(u"BeginOverX"_s), u"7"_s);
        EXPECT_EQ(reg->ReadString(u"EndCount"_s), u"42"_s);
        EXPECT_EQ(reg->ReadString(u"EndOverX"_s), u"0"_s);
        EXPECT_TRUE(reg->KeyExists(MirezaRegis().ControlsPath + u"SelectText\\PosSize\\Child\\"_s));

        w.Open();
        EXPECT_EQ(w.form->TypeComboBox->currentIndex(), 2);
        EXPECT_EQ(w.form->BeginIncDec->Count(), 1234567);
        EXPECT_EQ(w.form->BeginEdit->EditText(), u"1,234,567"_s);
        EXPECT_EQ(w.form->BeginOverXUpDown->value(), 7);
        EXPECT_EQ(w.form->EndIncDec->Count(), 42);
        // The user empties the field.
        static_cast<QLineEdit*>(w.form->EndEdit)->setText(QString());
        // Neither 0 nor the earlier 42: an empty field falls back to 1.
        EXPECT_EQ(w.form->EndIncDec->Count(), 1);
    }
}

} // namespace

namespace {

TEST(SelectTextForm, AClosedDocumentIsNeverTouched) {
    Window w;
    // A second container around the same editor. It can be deleted while the editor lives on, so
    // the checks below can still read the editor's data and would see a stray write.
    auto* other = new TEditors;
    other->FActiveEditor = w.doc.ed.get();
    w.main.ActiveChildEditors = other;
    ASSERT_TRUE(w.form->ShowSelf());
    delete other;
    // The form's reference clears itself when the container is destroyed, so no dangling pointer
    // is left to follow.
    EXPECT_EQ(w.form->UseEditors, nullptr);
    w.form->ExeBtn->click();
    w.form->JumpPos(0);
    // With no target, Execute and the jump return silently: no selection is made and, as the last
    // check shows, no message appears.
    EXPECT_EQ(w.c().C_SelectType, stNone);
    EXPECT_FALSE(w.form->ShowSelf());
    EXPECT_TRUE(w.answers.Shown.empty());
}

} // namespace

namespace {

// Opens end N's menu with a click on its 操作 button and clicks the item Caption.
void ClickEndMenuItem(TSelectTextForm& F, uint8_t N, const QString& Caption) {
    // N is 0 for the start and 1 for the end. A failed ASSERT in here leaves only this helper, and
    // the calling test goes on.
    QPushButton* button = N == 0 ? F.BeginOperateBtn : F.EndOperateBtn;
    QMenu* menu = N == 0 ? F.BeginSetPopupMenu : F.EndSetPopupMenu;
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // The menu opens at the button's lower left corner.
    EXPECT_EQ(menu->pos(), button->mapToGlobal(QPoint(0, button->height())));
    for (QAction* a : menu->actions())
        if (a->text() == Caption) {
            ASSERT_TRUE(a->isEnabled()) << Caption.toStdString();
            // actionGeometry() is in the menu's own coordinates, which is what mouseClick()
            // expects for its position.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            QCoreApplication::processEvents();
            EXPECT_FALSE(menu->isVisible());
            return;
        }
    // Reached only when no caption matched, since the matching item returns from inside the loop.
    ADD_FAILURE() << "no item " << Caption.toStdString();
}

TEST(SelectTextForm, TheEndMenusSetMoveAndClearEachEnd) {
    // Each row: the item (its end's word filled in), the answer, then the end's number and
    // over-columns afterwards (-1: the document's last character number), and the question.
    const struct {
        const char* Item;
        // mrNone marks an item that asks nothing; no answer is queued for it and no question may
        // appear.
        int Answer;
        int64_t Count;
        int OverX;
        const char* Question;
    } rows[] = {
        {"%1設定 - キャンセル(&Y)", mrNone, 5, 3, ""},
        {"ファイル最後を%1に設定(&U)", mrNo, 5, 3,
         "アクティブファイルの最後の位置を\r\n%1の設定値にしますか？"},
        {"ファイル最後を%1に設定(&U)", mrYes, -1, 0,
         "アクティブファイルの最後の位置を\r\n%1の設定値にしますか？"},
        {"ファイル先頭を%1に設定(&J)", mrYes, 1, 0,
         "アクティブファイルの先頭位置を\r\n%1の設定値にしますか？"},
        {"%1設定をクリア(&N)", mrNo, 5, 3, "%1の設定値をクリアしますか？"},
        {"%1設定をクリア(&N)", mrYes, 1, 0, "%1の設定値をクリアしますか？"},
    };
    for (uint8_t n : {uint8_t(0), uint8_t(1)}) {
        const QString word = n == 0 ? u"始点"_s : u"終点"_s;
        for (const auto& r : rows) {
            const QString item = QString::fromUtf8(r.Item).arg(word);
            SCOPED_TRACE(item.toStdString() + " answer " + std::to_string(r.Answer));
            Window w;
            TM_Edit* edit = n == 0 ? w.form->BeginEdit : w.form->EndEdit;
            TM_Edit* overEdit = n == 0 ? w.form->BeginOverXEdit : w.form->EndOverXEdit;
            TIncDec* incDec = n == 0 ? w.form->BeginIncDec : w.form->EndIncDec;
            QSpinBox* upDown = n == 0 ? w.form->BeginOverXUpDown : w.form->EndOverXUpDown;
            TIncDec* other = n == 0 ? w.form->EndIncDec : w.form->BeginIncDec;
            // 5 and 3 differ from every value an item sets, so a row that expects 5 and 3 proves
            // that nothing was changed.
            edit->SetText(u"5"_s);
            overEdit->SetText(u"3"_s);
            // Starts with the other end as the current one, so that finding n there afterwards
            // shows that the menu switched it.
            w.form->SetControlType(1 - n);
            if (r.Answer != mrNone) w.answers.Answer({r.Answer});
            ClickEndMenuItem(*w.form, n, item);
            EXPECT_EQ(incDec->Count(), r.Count < 0 ? w.c().C_LastCharIndex + 1 : r.Count);
            EXPECT_EQ(upDown->value(), r.OverX);
            // The other end keeps its initial 1: each menu acts on its own end only.
            EXPECT_EQ(other->Count(), 1);
            if (r.Answer == mrNone) {
                EXPECT_TRUE(w.answers.Shown.empty());
            } else {
                ASSERT_EQ(w.answers.Shown.size(), 1u);
                EXPECT_EQ(w.answers.LastText(), QString::fromUtf8(r.Question).arg(word));
                // This holds for the No rows too: the end becomes current even when its values
                // stay.
                EXPECT_EQ(w.form->ControlType, n);
            }
        }
    }
}

TEST(SelectTextForm, TheMoveItemPutsTheCaretOnTheEnd) {
    Window w;
    // Character 8 less 0 columns: the caret to index 7.
    w.form->EndEdit->SetText(u"8"_s);
    ClickEndMenuItem(*w.form, 1, u"終点に移動(&H)"_s);
    EXPECT_EQ(w.c().C_CurCharIndex, 7);
    // Moving the caret changes no setting, so it asks nothing.
    EXPECT_TRUE(w.answers.Shown.empty());
    // As a line kind the number is a line: line 4 counted from 1 is row 3.
    w.form->TypeComboBox->setCurrentIndex(1);
    w.form->BeginEdit->SetText(u"4"_s);
    ClickEndMenuItem(*w.form, 0, u"始点に移動(&H)"_s);
    EXPECT_EQ(w.c().C_CurCharY, 3);
}

TEST(SelectTextForm, LinesCountedFromZeroTakeTheFirstLineAsZeroButClearToOne) {
    Window w;
    w.c().C_WindowOption.Include(woVScaleFromZero);
    // The option was set after the form was built. Changing the kind makes the form take up the
    // new lower limit for both ends.
    w.form->TypeComboBox->setCurrentIndex(1);
    EXPECT_EQ(w.form->BeginEdit->IntMin(), 0);
    EXPECT_EQ(w.form->EndIncDec->Min(), 0);
    w.answers.Answer({mrYes, mrYes, mrYes});
    ClickEndMenuItem(*w.form, 0, u"ファイル先頭を始点に設定(&J)"_s);
    EXPECT_EQ(w.form->BeginEdit->Text(), u"0"_s);
    EXPECT_EQ(w.form->BeginIncDec->Count(), 0);
    ClickEndMenuItem(*w.form, 1, u"ファイル最後を終点に設定(&U)"_s);
    // Counted from zero, the last line's number is its row itself, with no 1 added.
    EXPECT_EQ(w.form->EndIncDec->Count(), w.c().C_LastLine);
    ClickEndMenuItem(*w.form, 0, u"始点設定をクリア(&N)"_s);
    // Clearing sets the fixed value 1 whatever the counting. Here that is the second line, not the
    // first.
    EXPECT_EQ(w.form->BeginEdit->Text(), u"1"_s);
}

TEST(SelectTextForm, ActivationIsRecordedAndMinimisingHandsTheFocusToTheDocument) {
    Window w;
    w.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form));
    EXPECT_EQ(GetActiveHandle(OwnAppHandle()), quint64(w.form->winId()));
    // The editor must lose the focus first, or the last check would pass without the minimising
    // having done anything.
    w.doc.ed->clearFocus();
    ASSERT_NE(w.doc.ed->window()->focusWidget(), w.doc.ed.get());
    w.form->showMinimized();
    QCoreApplication::processEvents();
    // Asks the editor's window for its focus widget, which is known even while that window is not
    // the active one.
    EXPECT_EQ(w.doc.ed->window()->focusWidget(), w.doc.ed.get());
}

TEST(SelectTextForm, ExecuteAndTheJumpsHandTheKeyboardToTheDocumentsWindow) {
    // The window is used beside the document: after a command the keys go to the document.
    const std::function<void(TSelectTextForm&)> commands[] = {
        [](TSelectTextForm& f) { QTest::mouseClick(f.ExeBtn, Qt::LeftButton); },
        [](TSelectTextForm& f) { ClickEndMenuItem(f, 1, u"終点に移動(&H)"_s); },
    };
    for (const auto& command : commands) {
        Window w;
        w.form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.form));
        command(*w.form);
        // The window system hands over activation in its own time, so the test waits for it. The
        // application's focus widget can be checked only after that.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.doc.ed->isActiveWindow(); }, 5000));
        EXPECT_EQ(QApplication::focusWidget(), w.doc.ed.get());
        EXPECT_TRUE(w.form->isVisible());
    }
}

TEST(SelectTextForm, TheKindIsChosenFromTheListAndCannotBeTypedOver) {
    Window w;
    w.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form));
    w.form->TypeComboBox->setFocus();
    QTest::keyClicks(w.form->TypeComboBox, u"xyz"_s);
    EXPECT_EQ(w.form->TypeComboBox->currentText(), u"連続選択"_s);
    // The kind has not changed yet, so the title is set by hand here. After the Down key below it
    // follows the new kind by itself.
    w.form->SetCaptionWithType();
    EXPECT_EQ(w.form->windowTitle(), GetCaption(u"テキスト選択：連続選択"_s));
    QTest::keyClick(w.form->TypeComboBox, Qt::Key_Down);
    EXPECT_EQ(w.form->TypeComboBox->currentIndex(), 1);
    EXPECT_EQ(w.form->TypeComboBox->currentText(), u"行選択"_s);
    EXPECT_EQ(w.form->windowTitle(), GetCaption(u"テキスト選択：行選択"_s));
    EXPECT_EQ(w.form->TypeComboBox->count(), 4);
}

} // namespace
