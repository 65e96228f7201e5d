// The text-selection window against a document window's editor control, headless.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "../editor/view/ViewTestUtil.h"
#include "ScriptedResponder.h"
#include "editor/view/Editors_CurPos.h"
#include "foundation/M_Edits.h"
#include "foundation/M_IncDecs.h"
#include "foundation/Mireza_Regis.h"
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

    Window() {
        RegisOpen();
        QString t;
        for (int i = 0; i < 10; ++i)
            t += u"line %1\n"_s.arg(i);
        doc.Build({t + QChar(0xFFFF)});
        doc.ed->resize(400, 300);
        doc.ed->show();
        box.FActiveEditor = doc.ed.get();
        main.ActiveChildEditors = &box;
        main.FCurrentFocus = 1;
        Open();
    }
    ~Window() {
        if (form) delete form.data();
        RegisClose();
    }
    void Open() {
        form = new TSelectTextForm(&main);
        form->show();
        QCoreApplication::processEvents();
    }
    TCommonData& c() { return *doc.c; }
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
        w.form->SetControlsState();
        ASSERT_TRUE(w.form->SetCurrentSelectionBtn->isEnabled());
        w.answers.Answer({mrYes});
        w.form->SetCurrentSelectionBtn->click();
        EXPECT_EQ(w.form->TypeComboBox->currentIndex(), 1);
        EXPECT_EQ(w.form->BeginEdit->Text(), fromZero ? u"2"_s : u"3"_s);
        EXPECT_EQ(w.form->EndEdit->Text(), fromZero ? u"4"_s : u"5"_s);
        EXPECT_EQ(w.form->BeginIncDec->Count(), fromZero ? 2 : 3);
        EXPECT_EQ(w.form->BeginLabel->text(), u"行"_s);
        EXPECT_FALSE(w.form->BeginOverXEdit->isEnabled());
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
    EXPECT_EQ(w.c().C_SelStopCharIndex, 3);

    w.c().C_IsFreezingSelection = false;
    w.form->TypeComboBox->setCurrentIndex(3);
    w.form->ExeBtn->click();
    EXPECT_TRUE(w.answers.LastText().startsWith(u"アクティブファイルでルーラー選択されていません。\r\n"_s));
    EXPECT_EQ(w.c().C_SelectType, stBox);
    EXPECT_EQ(w.c().C_SelStopCharIndex, 3);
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
    EXPECT_EQ(w.c().C_SelStartCharIndex, 2);
    EXPECT_EQ(w.c().C_SelStopCharIndex, 11);
    for (QPushButton* b :
         {w.form->SetCurrentSelectionBtn, w.form->SelTopBtn, w.form->SelBottomBtn, w.form->FreezeBtn})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // Freezing after the question turns the button into the unfreeze button.
    w.answers.Answer({mrYes});
    w.form->FreezeBtn->click();
    EXPECT_TRUE(w.c().C_IsFreezingSelection);
    EXPECT_EQ(w.form->FreezeBtn->text(), u"凍結解除(&L)"_s);
    // The caret to the selection's start.
    w.form->SelTopBtn->click();
    EXPECT_EQ(w.c().C_CurCharIndex, 2);
}

TEST(SelectTextForm, TheCaretPositionOfEachKind) {
    Window w;
    // Below the text's last line a stream end takes the text's end.
    w.c().C_CurCharIndex = w.c().C_LastCharIndex + 5;
    w.c().C_CurOverCharX = 2;
    w.c().C_CurCharY = w.c().C_LastLine + 1;
    w.answers.Answer({mrYes, mrYes, mrYes, mrNo});
    w.form->BeginCurrentBtn->click();
    EXPECT_EQ(w.form->BeginIncDec->Count(), w.c().C_LastCharIndex + 1);
    EXPECT_EQ(w.form->BeginOverXUpDown->value(), 0);
    w.form->TypeComboBox->setCurrentIndex(2);
    w.form->EndCurrentBtn->click();
    EXPECT_EQ(w.form->EndIncDec->Count(), w.c().C_LastCharIndex + 6);
    EXPECT_EQ(w.form->EndOverXUpDown->value(), 2);
    w.form->TypeComboBox->setCurrentIndex(1);
    w.form->BeginCurrentBtn->click();
    EXPECT_EQ(w.form->BeginIncDec->Count(), w.c().C_LastLine + 1);
    // No: nothing changes.
    w.form->EndCurrentBtn->click();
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
        w.form->close();
        QCoreApplication::processEvents();
        TRegistry* reg = AppRegistry();
        ASSERT_TRUE(reg->OpenKey(MirezaRegis().ControlsPath + u"SelectText\\Common\\"_s, false));
        EXPECT_EQ(reg->ReadInteger(u"SelectType"_s), 2);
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
        EXPECT_EQ(w.form->EndIncDec->Count(), 1);
    }
}

} // namespace

namespace {

TEST(SelectTextForm, AClosedDocumentIsNeverTouched) {
    Window w;
    auto* other = new TEditors;
    other->FActiveEditor = w.doc.ed.get();
    w.main.ActiveChildEditors = other;
    ASSERT_TRUE(w.form->ShowSelf());
    delete other;
    EXPECT_EQ(w.form->UseEditors, nullptr);
    w.form->ExeBtn->click();
    w.form->JumpPos(0);
    EXPECT_EQ(w.c().C_SelectType, stNone);
    EXPECT_FALSE(w.form->ShowSelf());
    EXPECT_TRUE(w.answers.Shown.empty());
}

} // namespace
