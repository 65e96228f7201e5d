// The character-conversion dialog opened from a document window, driven by clicks with its questions
// answered by script: the beep for no class, the order of the questions, the undo choice and the
// remembered kind.
#include "DocumentWindowFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "ChangeCharF.h"
#include "editor/view/Editors_Select.h"
#include "foundation/M_Msgs.h"

namespace {

void Select(TChildEditorForm* w, int64_t A, int64_t B) { SetSelectRange(PaneOf(w), A, B, 0, 0, stSerial, true, false); }

TChangeCharForm* OpenDialog(TChildEditorForm* w) {
    w->CHI_ChangeCharItemClick();
    QCoreApplication::processEvents();
    return ChangeCharForm();
}

} // namespace

TEST(ChangeCharDialog, NoClassOnlyBeepsAndTheQuestionsComeInOrder) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("abc"));
    TChangeCharForm* d = OpenDialog(w);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());

    // Half to full width with every class box cleared: a beep, no question, nothing converted.
    Select(w, 0, 3);
    QTest::mouseClick(d->KindRadios[ctHankaku_Zenkaku], Qt::LeftButton);
    for (QCheckBox* c : d->CharChecks) c->setChecked(false);
    size_t shown = f.responder.Shown.size();
    QTest::mouseClick(d->ExecuteBtn, Qt::LeftButton);
    EXPECT_EQ(f.responder.Shown.size(), shown);
    EXPECT_EQ(DocText(w), QStringLiteral("abc"));
    EXPECT_FALSE(d->ChangeCharResult);

    // Case kinds leave the class boxes out of use.
    QTest::mouseClick(d->KindRadios[ctSmall_Large], Qt::LeftButton);
    EXPECT_FALSE(d->CharChecks[0]->isEnabled());
    EXPECT_FALSE(d->AllSetBtn->isEnabled());

    // Undo off, nothing selected: the no-undo question first, then the notice.
    QTest::mouseClick(d->UndoableCheck, Qt::LeftButton);
    EXPECT_TRUE(d->windowTitle().endsWith(QStringLiteral("文字変換（Undo不可）")));
    Select(w, 0, 0);
    PaneOf(w)->FCommon->C_SelectType = stNone;
    f.responder.Answer({mrYes});
    shown = f.responder.Shown.size();
    QTest::mouseClick(d->ExecuteBtn, Qt::LeftButton);
    ASSERT_EQ(f.responder.Shown.size(), shown + 2);
    EXPECT_TRUE(f.responder.Shown[shown].Text.endsWith(QStringLiteral("それでも選択範囲のテキストを文字変換しますか？")));
    EXPECT_EQ(f.responder.Shown[shown].DefaultButton, mbNo);
    EXPECT_TRUE(f.responder.Shown[shown + 1].Text.endsWith(QStringLiteral("テキストが範囲選択されていません。")));
    EXPECT_EQ(DocText(w), QStringLiteral("abc"));

    // Undo off and Yes: no second question, the text converts.
    Select(w, 0, 3);
    f.responder.Answer({mrYes});
    shown = f.responder.Shown.size();
    QTest::mouseClick(d->ExecuteBtn, Qt::LeftButton);
    EXPECT_EQ(f.responder.Shown.size(), shown + 1);
    EXPECT_EQ(DocText(w), QStringLiteral("ABC"));
    EXPECT_FALSE(ChangeCharDatas().ChangeCharUndoable);
    EXPECT_FALSE(MirezaDatas().AppWorking);
    EXPECT_TRUE(d->isEnabled());
}

TEST(ChangeCharDialog, UndoableConversionAsksOnceAndTheChoiceIsRemembered) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("ABC"));
    TChangeCharForm* d = OpenDialog(w);
    ASSERT_NE(d, nullptr);
    if (!d->UndoableCheck->isChecked()) QTest::mouseClick(d->UndoableCheck, Qt::LeftButton);
    QTest::mouseClick(d->KindRadios[ctLarge_Small], Qt::LeftButton);
    // Classes ticked but not used by this kind: the stored set is empty.
    d->CharChecks[0]->setChecked(true);
    Select(w, 0, 3);
    f.responder.Answer({mrNo});
    QTest::mouseClick(d->ExecuteBtn, Qt::LeftButton);
    EXPECT_TRUE(f.responder.LastText().endsWith(QStringLiteral("選択範囲のテキストを文字変換しますか？")));
    EXPECT_EQ(DocText(w), QStringLiteral("ABC"));
    f.responder.Answer({mrYes});
    QTest::mouseClick(d->CloseWithExecCheck, Qt::LeftButton);
    QTest::mouseClick(d->ExecuteBtn, Qt::LeftButton);
    EXPECT_EQ(DocText(w), QStringLiteral("abc"));
    EXPECT_TRUE(ChangeCharDatas().ChangeCharUndoable);
    EXPECT_TRUE(d->ChangeType == ctLarge_Small);
    EXPECT_TRUE(d->ChangeSet.Empty());
    // "実行で閉じる(&L)": the dialog closed after the conversion.
    QCoreApplication::processEvents();
    EXPECT_EQ(ChangeCharForm() == nullptr || !ChangeCharForm()->isVisible(), true);

    // A new dialog shows the kind last used, and the conversion is undone as one step.
    TChangeCharForm* again = OpenDialog(w);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->KindRadios[ctLarge_Small]->isChecked());
    EXPECT_TRUE(again->CloseWithExecCheck->isChecked());
    w->CHI_UndoItemClick();
    EXPECT_EQ(DocText(w), QStringLiteral("ABC"));
    again->close();
}
