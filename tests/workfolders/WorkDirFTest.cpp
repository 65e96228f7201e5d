// The common work folder and file-search-list folder chooser: what its history lists, what OK
// hands back and stores, and the refusal of a folder another instance works in.
#include "workfolders/WorkDirF.h"

#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/InstanceChannel.h"
#include "workfolders/DefaultWorkDirDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <cstdio>

using namespace testsupport;

namespace {

struct Chooser : ::testing::Test {
    QString a, b, c, init;
    void SetUp() override {
        RegisOpen();
        MirezaDatas().AppNumber = 1;
        a = PathInHome(QStringLiteral("a/"));
        b = PathInHome(QStringLiteral("b/"));
        c = PathInHome(QStringLiteral("c/"));
        init = PathInHome(QStringLiteral("init/"));
        for (const QString& d : {a, b, c, init})
            QDir().mkpath(d);
        InstallDefaultWorkDirDialogs();
    }
    void TearDown() override { RegisClose(); }
    static QString HistoryKey() {
        return MirezaRegis().CommonOptionPath + QStringLiteral("CommonWorkDirs\\");
    }
    static QStringList Items(const TWorkDirForm* F) {
        QStringList l;
        for (int i = 0; i < F->WorkDirComboBox->count(); ++i)
            l << F->WorkDirComboBox->itemText(i);
        return l;
    }
};

} // namespace

// The stored history skips a missing value; the folder in use heads it when it is not listed, and
// an empty history offers the first-start folder.
TEST_F(Chooser, TheCommonHistorySkipsGapsAndListsTheFolderInUse) {
    struct Case {
        const char* Name;
        std::vector<std::pair<QString, QString>> Stored; // value name, folder
        QString Current;
        QStringList Listed;
        QString Selected;
    } const cases[] = {
        {"value 1 missing, current not listed", {{"Count", "3"}, {"0", a}, {"2", b}}, c, {c, a, b}, c},
        {"current listed", {{"Count", "2"}, {"0", a}, {"1", b}}, b, {a, b}, b},
        {"empty history, current elsewhere", {}, c, {c, init}, c},
        {"empty history, current is the first-start folder", {}, init, {init}, init},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        AppRegistry()->DeleteKey(HistoryKey());
        if (!k.Stored.empty()) {
            ASSERT_TRUE(AppRegistry()->OpenKey(HistoryKey(), true));
            for (const auto& [name, value] : k.Stored) {
                if (name == QStringLiteral("Count"))
                    AppRegistry()->WriteInteger(name, value.toInt());
                else
                    AppRegistry()->WriteString(name, value);
            }
            AppRegistry()->CloseKey();
        }
        TWorkDirForm f;
        f.UseGetWorkDirType = gwdCommon;
        f.Title = QStringLiteral("共用ワークフォルダ");
        f.InitialDir = init;
        f.CurrentDir = k.Current;
        f.DirKey = QStringLiteral("CommonWorkDirs");
        f.Init();
        EXPECT_EQ(Items(&f), k.Listed);
        EXPECT_EQ(f.WorkDirComboBox->currentText(), k.Selected);
        EXPECT_FALSE(f.IndiFSLDirCheck->isVisibleTo(&f));
    }
}

// Picking through the program's routine: the chosen folder comes back, the history is written as
// loaded (a folder only chosen is not added) and the caption names the kind.
TEST_F(Chooser, OkHandsBackTheChosenFolderAndStoresTheHistoryAsLoaded) {
    ASSERT_TRUE(AppRegistry()->OpenKey(HistoryKey(), true));
    AppRegistry()->WriteInteger(QStringLiteral("Count"), 2);
    AppRegistry()->WriteString(QStringLiteral("0"), a);
    AppRegistry()->WriteString(QStringLiteral("1"), b);
    AppRegistry()->CloseKey();
    MirezaDatas().InitialCommonWorkDir = init;
    QString title;
    whenShown<TWorkDirForm>([&](TWorkDirForm* f) {
        title = f->windowTitle();
        f->WorkDirComboBox->setFocus();
        QTest::keyClick(f->WorkDirComboBox, Qt::Key_Down);
        QTest::keyClick(f->WorkDirComboBox, Qt::Key_Return);
    });
    QString dir;
    GetCommonWorkDir(nullptr, a, dir);
    EXPECT_TRUE(title.contains(QStringLiteral("共用ワークフォルダの選択")));
    EXPECT_EQ(dir, b);
    ASSERT_TRUE(AppRegistry()->OpenKey(HistoryKey(), false));
    EXPECT_EQ(AppRegistry()->ReadInteger(QStringLiteral("Count")), 2);
    EXPECT_EQ(AppRegistry()->ReadString(QStringLiteral("0")), a);
    EXPECT_EQ(AppRegistry()->ReadString(QStringLiteral("1")), b);
    AppRegistry()->CloseKey();
    // Cancel hands back nothing.
    whenShown<TWorkDirForm>([](TWorkDirForm* f) { QTest::mouseClick(f->CancelBtn, Qt::LeftButton); });
    GetCommonWorkDir(nullptr, a, dir);
    EXPECT_TRUE(dir.isEmpty());
}

// "個別" without a document says so and keeps the dialog open.
TEST_F(Chooser, TheDocumentsOwnFolderNeedsADocument) {
    ScriptedResponder responder;
    MirezaDatas().CurrentFSLDir = a;
    TWorkDirForm f;
    f.UseGetWorkDirType = gwdFSL;
    f.Title = QStringLiteral("ファイル検索リストフォルダ");
    f.CurrentDir = a;
    f.DirKey = QStringLiteral("FSLDirs");
    f.Init();
    EXPECT_EQ(Items(&f), QStringList{a});
    f.IndiFSLDirCheck->setChecked(true);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTest::mouseClick(f.OkBtn, Qt::LeftButton);
    EXPECT_EQ(
        responder.LastText(),
        QStringLiteral("[個別]チェックボックスがONですが、\r\nテキストウィンドウが一つも開いていません。"));
    EXPECT_FALSE(f.WorkDirResult);
    EXPECT_TRUE(f.isVisible());
}

// An empty history offers the current list folder, but not a document's own one that a replace-all
// chose.
TEST_F(Chooser, AnEmptyHistoryOffersTheCurrentListFolderUnlessItIsADocumentsOwn) {
    WriteFile(TWorkDirForm::FSLHistoryFileName(), QByteArray());
    const QString own = PathInHome(QStringLiteral("work/2kldh9t1hn/IndividualFSLDir/"));
    for (const QString& current : {a, own}) {
        MirezaDatas().CurrentFSLDir = current;
        TWorkDirForm f;
        f.UseGetWorkDirType = gwdFSL;
        f.Title = QStringLiteral("ファイル検索リストフォルダ");
        f.DirKey = QStringLiteral("FSLDirs");
        f.Init();
        EXPECT_EQ(Items(&f), current == a ? QStringList{a} : QStringList{}) << current.toStdString();
    }
}

MRZA_CHILD_ROLE(fsl_dir_holder) {
    plat::InstanceChannel channel;
    channel.Listen();
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = -1;
    RegisOpen();
    RegisWrite_FSLDirUsing(args.value(0), OwnAppHandle());
    std::printf("held %d\n", MirezaDatas().AppNumber);
    std::fflush(stdout);
    QTest::qWait(60000);
    return 0;
}

// A file-search-list folder another instance works in is refused with both instance numbers; the
// history file stays as it was.
TEST_F(Chooser, AFolderAnotherInstanceWorksInIsRefused) {
    ChildProcess other("fsl_dir_holder", {b});
    ASSERT_TRUE(other.WaitForLine("held 2"));
    ScriptedResponder responder;
    WriteFile(TWorkDirForm::FSLHistoryFileName(), QByteArray());
    TWorkDirForm f;
    f.UseGetWorkDirType = gwdFSL;
    f.Title = QStringLiteral("ファイル検索リストフォルダ");
    f.DirKey = QStringLiteral("FSLDirs");
    MirezaDatas().CurrentFSLDir = b;
    f.Init();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTest::mouseClick(f.OkBtn, Qt::LeftButton);
    EXPECT_EQ(
        responder.LastText(),
        QStringLiteral("ディスク検索リストフォルダ\r\n") + b +
            QStringLiteral("\r\nは今、他のミレザエディタ No.2 で操作中です。\r\n\r\nミレザエディタ No.2 "
                           "で操作が終了してから、\r\n再度このミレザエディタ No.1 で実行するか\r\n"
                           "他のフォルダを選択して実行してください。"));
    EXPECT_FALSE(f.WorkDirResult);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(ReadFile(TWorkDirForm::FSLHistoryFileName()).isEmpty());
    other.Kill();
}
