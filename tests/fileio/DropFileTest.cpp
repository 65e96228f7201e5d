// The progress window of a drop of several files: its elapsed time without suspended time, and the
// close box that stops the run after the current file.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "DropFileF.h"
#include "M_Msgs.h"
#include "ScriptedResponder.h"
#include "foundation/Mireza_Datas.h"
#include "platform/Clock.h"
#include "shell/Mireza_Datas.h"

namespace {

TEST(DropFile, MarksAProgressWindowWhileItExists)
{
    {
        TDropFileForm form;
        EXPECT_TRUE(MirezaDatas().ProgressWindowShowing);
        EXPECT_EQ(DropFileForm(), &form);
        EXPECT_EQ(form.Label6->text(), QStringLiteral("（ウィンドウ幅可変）"));
    }
    EXPECT_FALSE(MirezaDatas().ProgressWindowShowing);
    EXPECT_EQ(DropFileForm(), nullptr);
}

TEST(DropFile, ElapsedTimeLeavesOutSuspendedTime)
{
    TDropFileForm form;
    form.show();
    struct Row {
        int64_t elapsed, suspended;
        const char16_t* text;
    } rows[] = {
        {9500, 0, u"9 秒"},        {65000, 0, u"1 分 05 秒"},
        {65000, 5000, u"1 分 00 秒"}, {3723000, 0, u"1 時間 02 分 03 秒"},
        {3000, 8000, u"0 秒"},
    };
    for (const Row& r : rows) {
        form.StartTime = plat::MonotonicMs() - r.elapsed;
        MirezaDatas().SuspendedMs = r.suspended;
        form.Timer1Timer();
        EXPECT_EQ(form.Label4->text(), QStringView(r.text).toString()) << r.elapsed;
    }
    ResetSuspendTime();
}

TEST(DropFile, CloseBoxStopsTheRunAfterTheCurrentFile)
{
    TDropFileForm form;
    form.Label5->setText(QStringLiteral("中止するときは×ボタンをクリックするか、Breakキーを押してください。"));
    form.show();
    ShellDatas().SerialDropFiles = true;
    ScriptedResponder boxes;
    boxes.Answer({mrNo, mrYes});
    form.close();  // No: nothing changes, the run goes on
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(ShellDatas().SerialDropFiles);
    EXPECT_TRUE(boxes.LastText().startsWith(QStringLiteral("ドロップファイルを中止しますか？\r\n\r\n中止する場合は")));
    form.close();  // Yes: the window stays until the current file is read; no further file opens
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(ShellDatas().SerialDropFiles);
    EXPECT_EQ(form.Label5->text(), QStringLiteral("今のファイル読み込みが終了すると、ドロップファイルは終了します。"));
    // With no run going on the close box closes it without a question.
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(boxes.Shown.size(), 2u);
}

}  // namespace
