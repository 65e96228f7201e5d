/*
 * Drives the progress window of a text-processing run with key and mouse events and compares its
 * labels, sizes and flags with fixed values. Start lays the window out and publishes it in
 * TP_ProgressForm(), the Show calls fill its lines, and Stop ends the run. Its answer to the user
 * travels through the global TP_Stop flag, which outlives a form, so the fixture resets it around
 * each test. Questions are answered by a ScriptedResponder, whose replies are queued before the
 * event that raises the box.
 */
#include "M_TextProcessings.h"
#include "TP_ProgressF.h"
#include "foundation/M_Labels.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"

#include "ScriptedResponder.h"

#include <QPushButton>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {
struct ProgressWindow : ::testing::Test {
    void SetUp() override {
        TextProcessingDatas().TP_Stop = false;
        TextProcessingDatas().TP_ProcessLevel = 0;
    }
    void TearDown() override {
        TextProcessingDatas().TP_Stop = false;
        // The forms are locals of the test bodies and are gone by now, so the address that Start
        // stored must not reach the next test.
        TP_ProgressForm() = nullptr;
    }
};

TEST_F(ProgressWindow, LayoutsOfTheWorkLines) {
    TTP_ProgressForm F;
    F.ObjectFileCount = 3;
    F.OutputFileCount = 1;
    F.Start(QStringLiteral("/data/in/a.txt"), QStringLiteral("/data/out/b.txt"), 0);
    EXPECT_EQ(TP_ProgressForm(), &F);
    EXPECT_TRUE(MirezaDatas().ProgressWindowShowing);
    // With 0 as the third argument of Start there is no second work line, and the result line
    // takes its place.
    EXPECT_EQ(F.height(), 368);
    EXPECT_TRUE(F.WorkLabelA->isHidden());
    EXPECT_EQ(F.ResultLabel->y(), F.WorkLabelA->y());
    EXPECT_EQ(F.DirLabel->text(), QStringLiteral("/data/in/"));
    EXPECT_EQ(F.FileLabel->text(), QStringLiteral("a.txt   など合計 3個のファイル"));
    EXPECT_EQ(F.OutputFileLabel->text(), QStringLiteral("b.txt"));
    EXPECT_EQ(F.DivideWorkLabel->text(), QStringLiteral("一貫処理"));

    // Showing the second line pushes the result down to 210. With IsChildSort set, ChangeLabel(4)
    // adds a third, moves the result 20 pixels further to 230 and grows the window from 368 to
    // 390.
    F.ChangeLabel(1);
    EXPECT_FALSE(F.WorkLabelA->isHidden());
    EXPECT_EQ(F.ResultLabel->y(), 210);
    F.IsChildSort = true;
    F.ChangeLabel(4);
    EXPECT_EQ(F.height(), 390);
    EXPECT_FALSE(F.WorkLabelB->isHidden());
    EXPECT_EQ(F.ResultLabel->y(), 230);
    F.ChangeLabel(3);
    EXPECT_TRUE(F.WorkLabelB->isHidden());
    EXPECT_EQ(F.ResultLabel->y(), F.WorkLabelB->y());

    // The line count: only the input, the work line and the time, in a 260-pixel window.
    TTP_ProgressForm C;
    // Set before Start, which chooses the layout from it.
    C.ProcessType = 20;
    C.Start(QStringLiteral("/data/in/a.txt"), QString(), 2);
    EXPECT_EQ(C.height(), 260);
    for (QWidget* W : std::initializer_list<QWidget*>{C.OutputTitleLabel, C.OutputDirLabel, C.OutputFileLabel,
                                                      C.OutputInfoLabel, C.DivideWorkLabel, C.WorkLabelA})
        EXPECT_TRUE(W->isHidden()) << W->objectName().toStdString();
    EXPECT_EQ(C.WorkLabel->y(), 79);
    EXPECT_LE(C.StopBtn->geometry().bottom(), C.height());
    EXPECT_LE(C.TimeLabel->geometry().bottom(), C.height());
}

TEST_F(ProgressWindow, InfoTextsAndSteps) {
    TTP_ProgressForm F;
    F.ObjectFileCount = 1;
    // Sizes round up to whole KB: 1025 bytes give 2, and 5000000 / 1024 = 4882.8 gives 4,883. Only
    // 0 bytes show 0 KB.
    struct Case {
        int64_t Bytes;
        const char* Text;
    } Cases[] = {{0, "0 KB"}, {1, "1 KB"}, {1024, "1 KB"}, {1025, "2 KB"}, {5000000, "4,883 KB"}};
    for (const Case& C : Cases) {
        F.ShowInfo(F.InfoLabel, C.Bytes, 1234);
        EXPECT_EQ(F.InfoLabel->text(), QStringLiteral("ファイルサイズ ： ") + QString::fromUtf8(C.Text) +
                                           QStringLiteral("   行数 ： 1,234 行"));
    }
    // More than one input file puts the total prefix in front.
    F.ObjectFileCount = 2;
    F.ShowInfo(F.OutputInfoLabel, 1, 1);
    EXPECT_EQ(F.OutputInfoLabel->text(), QStringLiteral("[合計] ファイルサイズ ： 1 KB   行数 ： 1 行"));
    F.ShowWork(510);
    EXPECT_EQ(F.WorkLabel->text(),
              QStringLiteral("Step 2 / 2 : ランダムの並び替えと結果の出力を実行中です..."));
    // A step code without a text empties the line instead of leaving the previous step on show.
    F.ShowWork(12345);
    EXPECT_TRUE(F.WorkLabel->text().isEmpty());
    // One call fills both lines: file 3 of 8 on the first, child file 2 of 4 on the second. The
    // single code 210 yields step 1 / 2 for the one and step 2 / 3 for the other.
    F.ShowWorkA(3, 8, 2, 4, 210);
    EXPECT_EQ(
        F.WorkLabelA->text(),
        QStringLiteral(
            "No. 3 / 8 分割ファイル ： Step 1 / 2 : 分割ファイルを２次分割して並び替えを実行中です..."));
    EXPECT_EQ(F.WorkLabelB->text(),
              QStringLiteral("２次分割ファイル - No. 2 / 4  ： Step 2 / 3 : 並び替えを実行中です..."));
    F.ShowRepeatCountLabel(QStringLiteral("（ No. 2 / 5 ）"));
    EXPECT_FALSE(F.RepeatCountLabel->isHidden());
    // The label's right edge stays fixed whatever the length of its text.
    EXPECT_EQ(F.RepeatCountLabel->geometry().right(), F.RepeatCountLabel_Right);
}

TEST_F(ProgressWindow, StopQuestionThenCloseAndTheWidthCarriesOver) {
    RegisOpen();
    // Declared outside the block so that the first form is destroyed before Next is built; Next
    // can then take its width only from what the first one left behind.
    int Width = 0;
    {
        TTP_ProgressForm F;
        F.ProcessType = 2;
        F.Start(QStringLiteral("/data/a.txt"), QStringLiteral("/data/b.txt"), 0);
        ScriptedResponder Boxes;
        Boxes.Answer({mrNo});
        QTest::mouseClick(F.StopBtn, Qt::LeftButton);
        ASSERT_EQ(Boxes.Shown.size(), 1u);
        EXPECT_EQ(Boxes.LastText(), QStringLiteral("行 > 並び替えを中止しますか？"));
        EXPECT_FALSE(F.Finished);
        EXPECT_FALSE(TextProcessingDatas().TP_Stop);
        // Escape does nothing while the run goes on.
        QTest::keyClick(&F, Qt::Key_Escape);
        EXPECT_TRUE(F.isVisible());

        // Yes ends the run but keeps the window open: the same button now closes it, and Escape
        // starts to work.
        Boxes.Answer({mrYes});
        QTest::mouseClick(F.StopBtn, Qt::LeftButton);
        EXPECT_TRUE(F.Finished);
        EXPECT_TRUE(TextProcessingDatas().TP_Stop);
        EXPECT_EQ(F.StopBtn->text(), QStringLiteral("閉じる(ESC)"));
        EXPECT_EQ(F.PulseLabel->text(), QStringLiteral("【 終了 】"));
        EXPECT_EQ(F.WorkLabel->text(), QStringLiteral("行 > 並び替えは終了しました。"));
        EXPECT_TRUE(F.isVisible());

        QTest::keyClicks(&F, QStringLiteral("+++-"));
        Width = F.width();
        // The engine's Stop returns once the user closes the window.
        QTimer::singleShot(50, &F, [&F] { QTest::keyClick(&F, Qt::Key_Escape); });
        // Stop blocks while it handles events, so the timer that sends Escape has to be armed
        // before this call.
        F.Stop();
        EXPECT_TRUE(F.DoClose);
        EXPECT_FALSE(F.isVisible());
        EXPECT_FALSE(MirezaDatas().ProgressWindowShowing);
        // Still the two questions from the button; closing after the end asks nothing.
        EXPECT_EQ(Boxes.Shown.size(), 2u);
    }
    TTP_ProgressForm Next;
    EXPECT_EQ(Next.width(), Width);
    EXPECT_GT(Width, 534);
    RegisClose();
}

TEST_F(ProgressWindow, WithoutCloseButtonItClosesItselfAfterTheEnd) {
    TTP_ProgressForm F;
    F.ProcessType = 6;
    F.ShowCloseBtn = false;
    F.Start(QStringLiteral("/data/a.txt"), QStringLiteral("/data/b.txt"), 0);
    QElapsedTimer T;
    T.start();
    F.Stop();
    // No key or click is sent here, so the elapsed time is the form's own wait before it hides.
    EXPECT_GE(T.elapsed(), 1900);
    EXPECT_FALSE(F.isVisible());
    EXPECT_EQ(F.WorkLabel->text(), QStringLiteral("文字コード変換は終了しました。"));
}

TEST_F(ProgressWindow, CloseBoxWhileRunningOnlyOffersToStop) {
    TTP_ProgressForm F;
    F.ProcessType = 0;
    F.Start(QStringLiteral("/data/a.txt"), QStringLiteral("/data/b.txt"), 0);
    ScriptedResponder Boxes;
    // One answer serves both close() calls: the first is refused and turns into the stop question,
    // the second finds the run finished and closes without asking.
    Boxes.Answer({mrYes});
    F.close();
    EXPECT_TRUE(F.isVisible());
    EXPECT_TRUE(F.Finished);
    EXPECT_TRUE(TextProcessingDatas().TP_Stop);
    F.close();
    EXPECT_FALSE(F.isVisible());
    EXPECT_EQ(Boxes.Shown.size(), 1u);
}
} // namespace
