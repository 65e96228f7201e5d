// The memo-file settings: the rows and their undo lists, the renumbering of the memo files on disk,
// and the refusals while another instance works in the memo folder.
#include "workfolders/MemoFileF.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "platform/InstanceChannel.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <cstdio>

using namespace testsupport;

namespace {

// The files of a memo folder with their contents, in name order.
QStringList Files(const QString& Dir) {
    QStringList l;
    for (const QString& name : QDir(Dir).entryList(QDir::Files)) l << name + u'=' + QString::fromUtf8(ReadFile(Dir + name));
    l.sort();
    return l;
}

// Memos 0 to 2 with a companion each for 0 and 2; every file holds its own first name.
QString MemoFolder() {
    const QString dir = PathInHome(QStringLiteral("memo/"));
    for (const char* name : {"MemoFile0.wrk", "MemoFile0#1.wrk", "MemoFile1.wrk", "MemoFile2.wrk", "MemoFile2#3.wrk"})
        WriteFile(dir + QLatin1String(name), QByteArray(name));
    return dir;
}

struct MemoForm : ::testing::Test {
    QString dir;
    void SetUp() override {
        RegisOpen();
        MirezaDatas().AppNumber = 1;
        dir = MemoFolder();
        MirezaDatas().CurrentMemoFileDir = dir;
    }
    void TearDown() override { RegisClose(); }
    static QStringList Titles(const TMemoFileForm& F) {
        QStringList l;
        for (int i = 0; i < F.RowCount(); ++i) l << F.Title(i);
        return l;
    }
};

} // namespace

// Row 3 moved to the top: each memo's files, companions included, take the row's number. A target
// that exists (a memo left where it was because a stale temporary name blocked it) is never
// replaced: that rename is skipped and named, and nothing is lost.
TEST(ChangeMemoFileName, FilesFollowTheirRowsAndNoFileIsReplaced) {
    const QString dir = MemoFolder();
    EXPECT_EQ(ChangeMemoFileName(dir, 3, {QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1")}), QStringList());
    EXPECT_EQ(Files(dir), (QStringList{"MemoFile0#3.wrk=MemoFile2#3.wrk", "MemoFile0.wrk=MemoFile2.wrk",
                                       "MemoFile1#1.wrk=MemoFile0#1.wrk", "MemoFile1.wrk=MemoFile0.wrk",
                                       "MemoFile2.wrk=MemoFile1.wrk"}));

    QDir(dir).removeRecursively();
    MemoFolder();
    WriteFile(dir + QStringLiteral("MemoFile1.wrkA"), "stale");
    const QStringList stayed = ChangeMemoFileName(dir, 3, {QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1")});
    EXPECT_EQ(stayed, (QStringList{dir + QStringLiteral("MemoFile1.wrk"), dir + QStringLiteral("MemoFile0.wrkA")}));
    EXPECT_EQ(Files(dir), (QStringList{"MemoFile0#1.wrkA=MemoFile0#1.wrk", "MemoFile0#3.wrk=MemoFile2#3.wrk",
                                       "MemoFile0.wrk=MemoFile2.wrk", "MemoFile0.wrkA=MemoFile0.wrk",
                                       "MemoFile1.wrk=MemoFile1.wrk", "MemoFile1.wrkA=stale"}));
}

// The rows keep a one-character title; removing two and adding one gives back the last removed row
// with its memo; the count stays within 3 to 26; U moves row 3 to the top and OK renumbers the files
// and hands over the captions in the new order.
TEST_F(MemoForm, RowsCountUndoAndOrderReachTheFilesAndTheMenu) {
    ScriptedResponder responder;
    TMemoFileForm f;
    f.SetMemoFileListView({QStringLiteral("&A：x"), QStringLiteral("&B：二"), QStringLiteral("&C：三"), QStringLiteral("&D：四"),
                           QStringLiteral("&E：五")});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(Titles(f), (QStringList{"x", "二", "三", "四", "五"}));
    QTest::mouseClick(f.DecBtn, Qt::LeftButton);
    QTest::mouseClick(f.DecBtn, Qt::LeftButton);
    QTest::mouseClick(f.DecBtn, Qt::LeftButton);
    EXPECT_EQ(f.RowCount(), 3);
    QTest::mouseClick(f.IncBtn, Qt::LeftButton);
    EXPECT_EQ(Titles(f), (QStringList{"x", "二", "三", "四"}));
    EXPECT_EQ(f.OrderList, (QStringList{"0", "1", "2", "3"}));
    EXPECT_EQ(f.CountLabel->text(), QStringLiteral("4 / 4"));
    for (int i = 0; i < 30; ++i) f.IncItem();
    EXPECT_EQ(f.RowCount(), 26);
    while (f.RowCount() > 3) f.DecItem();

    f.MemoFileListView->setCurrentItem(f.MemoFileListView->topLevelItem(2));
    f.MemoFileListView->setFocus();
    QTest::keyClick(f.MemoFileListView, Qt::Key_U);
    QTest::keyClick(f.MemoFileListView, Qt::Key_U);
    EXPECT_EQ(Titles(f), (QStringList{"三", "x", "二"}));
    EXPECT_EQ(f.MemoFileListView->topLevelItem(0)->text(1), QStringLiteral("A"));
    QStringList captions;
    bool cleaned = false;
    f.OnSetMenuItemCaptions = [&](const QStringList& C) { captions = C; };
    f.OnDeleteUnnecessaryMemoFile = [&] { cleaned = true; };
    QTest::mouseClick(f.OKBtn, Qt::LeftButton);
    ASSERT_TRUE(f.MemoFileResult);
    EXPECT_TRUE(f.Execute());
    EXPECT_EQ(captions, (QStringList{"&A：三", "&B：x", "&C：二"}));
    EXPECT_TRUE(cleaned);
    EXPECT_EQ(Files(dir), (QStringList{"MemoFile0#3.wrk=MemoFile2#3.wrk", "MemoFile0.wrk=MemoFile2.wrk",
                                       "MemoFile1#1.wrk=MemoFile0#1.wrk", "MemoFile1.wrk=MemoFile0.wrk",
                                       "MemoFile2.wrk=MemoFile1.wrk"}));
    EXPECT_TRUE(responder.Shown.empty());
}

MRZA_CHILD_ROLE(memo_holder) {
    plat::InstanceChannel channel;
    channel.Listen();
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = -1;
    RegisOpen();
    if (!args.value(0).isEmpty()) IsMemoFileUsing(args.value(0), true);
    if (!args.value(1).isEmpty()) RegisWrite_MemoFileDirUsing(args.value(1), OwnAppHandle());
    std::printf("held\n");
    std::fflush(stdout);
    QTest::qWait(60000);
    return 0;
}

// Erasing tests the lock of the memo a row shows, wherever the row stands; while another instance
// holds the memo folder, rows present at the start neither move nor go, and OK renames, deletes and
// rebuilds nothing.
TEST_F(MemoForm, AnotherInstancesLocksKeepRowsAndFiles) {
    ScriptedResponder responder;
    TMemoFileForm f;
    f.SetMemoFileListView({QStringLiteral("&A：一"), QStringLiteral("&B：二"), QStringLiteral("&C：三")});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.MemoFileListView->setCurrentItem(f.MemoFileListView->topLevelItem(2));
    f.Up();
    f.Up();
    ASSERT_EQ(f.OrderList, (QStringList{"2", "0", "1"}));

    ChildProcess memoHolder("memo_holder", {dir + QStringLiteral("MemoFile2.wrk"), QString()});
    ASSERT_TRUE(memoHolder.WaitForLine("held"));
    responder.Answer({mrYes});
    f.MemoFileListView->selectAll();
    f.Erase();
    // Row 1 shows memo 2, held; the others are erased.
    EXPECT_EQ(Titles(f), (QStringList{"三", "", ""}));
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("他のミレザエディタ No.2")));

    ChildProcess folderHolder("memo_holder", {QString(), dir});
    ASSERT_TRUE(folderHolder.WaitForLine("held"));
    const std::size_t shown = responder.Shown.size();
    f.Down();
    EXPECT_EQ(f.OrderList, (QStringList{"2", "0", "1"}));
    EXPECT_EQ(responder.Shown.size(), shown + 1);
    bool touched = false;
    f.OnSetMenuItemCaptions = [&](const QStringList&) { touched = true; };
    f.OnDeleteUnnecessaryMemoFile = [&] { touched = true; };
    EXPECT_FALSE(f.Execute());
    EXPECT_FALSE(touched);
    EXPECT_EQ(responder.LastText(), QStringLiteral("メモファイルフォルダ：\r\n") + QDir::toNativeSeparators(dir) +
                                        QStringLiteral("\r\nは今、他のミレザエディタ No.3 で操作中です。\r\n\r\n"
                                                       "このフォルダの情報を変更することはできません。"));
    EXPECT_EQ(Files(dir), (QStringList{"MemoFile0#1.wrk=MemoFile0#1.wrk", "MemoFile0.wrk=MemoFile0.wrk",
                                       "MemoFile1.wrk=MemoFile1.wrk", "MemoFile2#3.wrk=MemoFile2#3.wrk",
                                       "MemoFile2.wrk=MemoFile2.wrk"}));
    folderHolder.Kill();
    memoHolder.Kill();
}
