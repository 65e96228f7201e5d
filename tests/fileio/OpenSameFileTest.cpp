// The same-file question: its texts, its answers and refusals, the remembered method and the stop
// button of a drop of several files.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../shell/ModalTestUtil.h"
#include "DropFileF.h"
#include "Mireza_Regis.h"
#include "OpenSameFileF.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "shell/Mireza_Datas.h"

namespace {

// Shows a question for Name (the file on disk is Original), picks Method with a click, presses OK
// (and closes the dialog when it stays open); returns whether it answered, and the answer.
std::pair<bool, int> ask(const QString& name, const QString& original, int method, uint8_t openType = 2)
{
    TOpenSameFileForm form;
    form.OpenFileName = name;
    form.OriginalOpenFileName = original;
    form.OpenType = openType;
    // The texts and the width are worked out from the three fields above, so they have to be set
    // before this call.
    form.SetCaption_Width();
    // Queued before exec(), which blocks until the dialog closes; a click placed after exec()
    // would come too late.
    whenShown<TOpenSameFileForm>([method](TOpenSameFileForm* f) {
        QAbstractButton* radio = f->MethodGroup->button(method);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));  // on its mark
        QTest::mouseClick(f->OkBtn, Qt::LeftButton);
        // A refused OK leaves the dialog up. Without this Cancel, exec() would not return and the
        // test would hang.
        if (f->isVisible()) QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
    });
    form.exec();
    // The second value counts only when the first is true; after a refusal and Cancel it is not an
    // answer.
    return {form.OpenSameFileResult, form.OpenSameFileType};
}

TEST(OpenSameFile, TextsFollowTheKindOfClash)
{
    TOpenSameFileForm form;
    form.OpenFileName = QStringLiteral("/home/u/文書/メモ.txt");
    form.OpenType = 1;
    // The full name is split after its last slash: "/home/u/文書/" goes to Label1 and "メモ.txt" to
    // Label2.
    form.SetCaption_Width();
    EXPECT_EQ(form.Label1->text(), QStringLiteral("/home/u/文書/"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("メモ.txt"));
    EXPECT_EQ(form.Label3->text(), QStringLiteral("は既に開いています。"));
    EXPECT_EQ(form.MethodGroup->button(0)->text(), QStringLiteral("ファイルをアクティブにする"));
    form.OpenType = 2;
    // Called again because the same form is reused with another OpenType; the sentence and the
    // first choice both change with it.
    form.SetCaption_Width();
    EXPECT_EQ(form.Label3->text(), QStringLiteral("は既にベルダファイルが存在します。"));
    EXPECT_EQ(form.MethodGroup->button(0)->text(), QStringLiteral("ベルダファイルを開く"));
    // A short name such as "メモ.txt" leaves the dialog at this width. It is the base that the long
    // name below has to exceed.
    EXPECT_EQ(form.width(), 335);
    // A long name widens the dialog to the label plus 20 pixels.
    form.OpenFileName = QStringLiteral("/tmp/") + QString(120, u'長');
    form.SetCaption_Width();
    // Computed from the label's own size hint, as the width of 120 characters depends on the font
    // in use.
    EXPECT_EQ(form.width(), form.layout()->contentsMargins().left() + form.Label2->sizeHint().width() + 20);
}

TEST(OpenSameFile, AnswersNeedTheFileOnDiskForAnotherNameOrReplace)
{
    const QString present = testsupport::PathInHome(QStringLiteral("ある.txt"));
    testsupport::WriteFile(present, "x");
    const QString missing = testsupport::PathInHome(QStringLiteral("ない.txt"));
    // Methods 0 and 3 are answered whether or not the original exists. Methods 1 and 2 need it on
    // disk, unless a virtual name is in use, which lifts the condition.
    struct Row {
        // A reference, so the two strings above must outlive the table.
        const QString& original;
        int method;
        bool virtualName;
        bool answered;
    } rows[] = {
        {present, 0, false, true}, {present, 1, false, true}, {present, 2, false, true}, {present, 3, false, true},
        {missing, 0, false, true}, {missing, 1, false, false}, {missing, 2, false, false}, {missing, 3, false, true},
        {missing, 1, true, true},  {missing, 2, true, true},
    };
    for (const Row& r : rows) {
        // A new responder for each row, so that the count of boxes below belongs to this row
        // alone.
        ScriptedResponder boxes;
        // This setting is shared by all forms, so each row sets it explicitly and the test puts it
        // back to false at its end.
        OpenSameFileDatas().UseVirtualFileName = r.virtualName;
        const auto [answered, answer] = ask(QStringLiteral("/w/doc.txt"), r.original, r.method);
        EXPECT_EQ(answered, r.answered) << r.method << " " << r.original.toStdString();
        if (answered) {
            EXPECT_EQ(answer, r.method);
        }
        // Traced for {missing, 1, false, false}: OK brings up one message, the dialog stays, ask()
        // cancels it and returns false. An answered row shows no box at all.
        EXPECT_EQ(boxes.Shown.size(), r.answered ? 0u : 1u);
        if (!r.answered) {
            EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("\r\nは元の外部ファイル\r\n")) &&
                        boxes.LastText().endsWith(QStringLiteral("\r\nが存在しません。")));
        }
    }
    OpenSameFileDatas().UseVirtualFileName = false;
}

TEST(OpenSameFile, RemembersTheMethod)
{
    // Opened before the first dialog and closed after the last, so that each form here is made and
    // destroyed in between.
    RegisOpen();
    const QString file = testsupport::PathInHome(QStringLiteral("f.txt"));
    testsupport::WriteFile(file, "x");
    EXPECT_TRUE(ask(file, file, 2).first);
    // A newly built form already has button 2 checked, so the choice outlives the form in which it
    // was made.
    EXPECT_TRUE(TOpenSameFileForm().MethodGroup->button(2)->isChecked());
    ScriptedResponder boxes;
    // The responder above takes the refusal's message box.
    EXPECT_FALSE(ask(file, testsupport::PathInHome(QStringLiteral("gone.txt")), 1).first);  // refused, cancelled
    // Method 1 is remembered although it was refused and the dialog was cancelled: remembering
    // does not depend on a successful answer.
    EXPECT_TRUE(TOpenSameFileForm().MethodGroup->button(1)->isChecked());
    RegisClose();
}

TEST(OpenSameFile, StopEndsADropOfSeveralFiles)
{
    // Both halves of the test start from a running drop, so the hidden button in the first half is
    // due to the absent progress window and not to this flag.
    ShellDatas().SerialDropFiles = true;
    // Without the progress window of a drop the stop button is hidden.
    {
        TOpenSameFileForm form;
        whenShown<TOpenSameFileForm>([](TOpenSameFileForm* f) {
            EXPECT_FALSE(f->StopBtn->isVisible());
            f->reject();
        });
        form.exec();
    }
    // Must be showing before the question opens, and must live until exec() below has returned.
    TDropFileForm progress;
    progress.show();
    OpenSameFileDatas().TempOpenSameFileShowType = osfsDropFile;
    ScriptedResponder boxes;
    // Used up in order: the first click on the stop button gets No, the second gets Yes.
    boxes.Answer({mrNo, mrYes});
    TOpenSameFileForm form;
    whenShown<TOpenSameFileForm>([](TOpenSameFileForm* f) {
        ASSERT_TRUE(f->StopBtn->isVisible());
        QTest::mouseClick(f->StopBtn, Qt::LeftButton);  // No: the question stays
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(ShellDatas().SerialDropFiles);
        QTest::mouseClick(f->StopBtn, Qt::LeftButton);  // Yes
    });
    // Returns only after the second click, as Yes closes the question.
    form.exec();
    // Stopping counts as no answer, and it also clears the flag of the running drop.
    EXPECT_FALSE(form.OpenSameFileResult);
    EXPECT_FALSE(ShellDatas().SerialDropFiles);
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("ドロップファイルを中止しますか？"));
    // Shared state: later tests expect the question to be shown for an ordinary open.
    OpenSameFileDatas().TempOpenSameFileShowType = osfsFileOpen;
}

}  // namespace
