#include "cleanup/CleanUp.h"

#include "foundation/DataFolderNames.h"
#include "foundation/OwnWorkFolders.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "platform/NamedMutex.h"
#include "platform/Places.h"
#include "platform/Registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace testsupport;
using plat::Registry;

namespace {

const QString kProgram = QStringLiteral("Software\\mrza64_X");
const QString kData = kProgram + QStringLiteral("\\Data");
const QString kLists = kData + QStringLiteral("\\CommonOption\\");

// A work-file folder's name: the base-36 digits of a time stamp.
QString Stamp(int Second) { return QString::number(Q_INT64_C(260101120000000) + Second * 1000, 36); }

void Touch(const QString& Path) { WriteFile(Path, "x"); }

void WriteList(const QString& Name, int Count, const std::map<int, QString>& Values) {
    const QString key = kLists + Name;
    Registry::CreateKey(key);
    Registry::WriteInteger(key, u"Count", Count);
    for (const auto& [i, v] : Values) Registry::WriteString(key, QString::number(i), v);
}

// Every file and folder of the world's folders in the test's home (links listed, not followed).
QStringList Tree() {
    QStringList all;
    for (const char* top : {"d", "cw", "memo", "memo2", "fsl", "user", "home", "w0", "w1", "w2", "w3", "w4"}) {
        const QString root = Home() + u'/' + QString::fromLatin1(top);
        if (!QFileInfo::exists(root)) continue;
        all << QString::fromLatin1(top);
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) all << it.next().mid(Home().size() + 1);
    }
    all.sort();
    return all;
}

// The editor's data as it leaves it: the five folders, the lists with gaps, repeats and a list file,
// user files among the program's own, a link, and a home folder named as a common work folder.
struct World {
    QString H = Home(), Data = H + QStringLiteral("/d/mrza64_X");
    World() {
        for (const char* f : {"Init/MZ_Init.opt", "Option/a.opt", "ComboBox/c.txt", "SearchWord/s.txt",
                              "4242/IsAppDataDir.txt", "4242/x.wrk", "CanNotOpenFile.txt", "mine.txt"})
            Touch(Data + u'/' + QString::fromLatin1(f));
        // A list file: UTF-16LE, one folder a line.
        const QString list = H + QStringLiteral("/w2\r\n");
        WriteFile(Data + QStringLiteral("/wd.lst"), QByteArray(reinterpret_cast<const char*>(list.utf16()), list.size() * 2));
        for (const char* f : {"cw/CommonWorkFile.txt", "cw/WorkFileInfo.wrk", "memo/MemoFile0.wrk",
                              "memo/MemoFile0#1.wrk", "memo/MemoFile3.wrkA", "memo/MemoFileInfo.dat",
                              "memo2/MemoFile1.wrk", "memo2/diary.txt", "fsl/SearchFileLine.dat", "fsl/SearchFileList.sfl",
                              "fsl/SearchFileInfo.sfl",
                              "user/report.doc", "user/photos/p.jpg", "home/letter.txt"})
            Touch(H + u'/' + QString::fromLatin1(f));
        // Every file the editor writes into its data folder, by the writers' names.
        for (const QString& f : DataFolderNames::OwnFiles()) Touch(Data + u'/' + f);
        for (const char* f : {"IWF260101.wfl", "mine.tba", ".RecentFiles.mzd.4242-0.tmp", "AutoSaveOption/a.sop",
                              "TP_Project/p1/info.ini"})
            Touch(Data + u'/' + QString::fromLatin1(f));
        for (const QString& w : {QStringLiteral("w0"), QStringLiteral("w1"), QStringLiteral("w2"),
                                 QStringLiteral("w3"), QStringLiteral("w4")}) {
            Touch(H + u'/' + w + u'/' + Stamp(1) + QStringLiteral("/FileInfo.dat"));
            Touch(H + u'/' + w + u'/' + Stamp(1) + QStringLiteral("/Dir1/Str1.wrk"));
            // What applying the options to the document writes there.
            Touch(H + u'/' + w + u'/' + Stamp(1) + u'/' + WorkFolderNames::FontColorSet);
        }
        // Not all the program's own: kept whole.
        Touch(H + QStringLiteral("/w1/") + Stamp(2) + QStringLiteral("/keep.txt"));
        Touch(H + QStringLiteral("/w1/") + Stamp(2) + QStringLiteral("/a.wrk"));
        QFile::link(H + QStringLiteral("/user"), H + QStringLiteral("/w1/") + Stamp(3));

        const QString init = kData + QStringLiteral("\\InitialWorkDir");
        Registry::CreateKey(init);
        const QString values[5] = {H + QStringLiteral("/cw/"), H + QStringLiteral("/w0"), H + QStringLiteral("/memo"),
                                   H + QStringLiteral("/fsl"), Data + u'/'};
        for (int i = 0; i < 5; ++i) Registry::WriteString(init, QString::number(i), values[i]);
        WriteList(QStringLiteral("CommonWorkDirs"), 3, {{0, plat::HomeDir()}, {2, H + QStringLiteral("/user")}});
        WriteList(QStringLiteral("MemoFileDirs"), 3, {{0, H + QStringLiteral("/memo2")}, {2, H + QStringLiteral("/memo/")}});
        WriteList(QStringLiteral("FSLDirs"), 1, {{0, QString()}});
        WriteList(QStringLiteral("WorkDirs"), 4,
                  {{0, H + QStringLiteral("/w1")}, {1, QStringLiteral("<F>wd.lst")},
                   {2, H + QStringLiteral("/w3<+>") + H + QStringLiteral("/w4")}, {3, QStringLiteral("relative")}});
        Registry::WriteString(kProgram + QStringLiteral("\\App"), u"Kept", QStringLiteral("1"));
        Registry::WriteString(kProgram + QStringLiteral("\\Work\\Instances"), u"1", QStringLiteral("x"));
    }
};

const QStringList kLeft = {
    QStringLiteral("d"), QStringLiteral("d/mrza64_X"), QStringLiteral("d/mrza64_X/mine.txt"), QStringLiteral("home"),
    QStringLiteral("home/letter.txt"), QStringLiteral("memo2"), QStringLiteral("memo2/diary.txt"), QStringLiteral("user"),
    QStringLiteral("user/photos"), QStringLiteral("user/photos/p.jpg"), QStringLiteral("user/report.doc"),
    QStringLiteral("w0"), QStringLiteral("w0/") + Stamp(1), QStringLiteral("w0/") + Stamp(1) + QStringLiteral("/Dir1"),
    QStringLiteral("w0/") + Stamp(1) + QStringLiteral("/Dir1/Str1.wrk"),
    QStringLiteral("w0/") + Stamp(1) + QStringLiteral("/FileInfo.dat"),
    QStringLiteral("w0/") + Stamp(1) + QStringLiteral("/FontColorSet.scs"), QStringLiteral("w1"),
    QStringLiteral("w1/") + Stamp(2), QStringLiteral("w1/") + Stamp(2) + QStringLiteral("/a.wrk"),
    QStringLiteral("w1/") + Stamp(2) + QStringLiteral("/keep.txt"), QStringLiteral("w1/") + Stamp(3)};

}  // namespace

// One question, then only the editor's own entries go: gaps and repeats in the lists, a list file and
// "<+>" entries are followed; user files, the home folder, a link's target and the first work folder
// (not a list entry) stay, and so do the folders holding them. The editor's key keeps its other keys.
TEST(CleanUp, DeletesOnlyTheEditorsOwnAfterOneQuestion) {
    World w;
    ScriptedResponder responder;
    EXPECT_EQ(RunCleanUp({QStringLiteral("/Uninstall")}), ceDone);
    ASSERT_EQ(responder.Shown.size(), 2u);
    EXPECT_EQ(responder.Shown[0].Text,
              QStringLiteral("ミレザエディタのレジストリ情報とワークファイルフォルダを削除します。\r\n\r\n実行しますか？"));
    EXPECT_EQ(responder.Shown[1].Text, QStringLiteral("ミレザエディタのレジストリとワークファイルフォルダを削除しました。"));
    EXPECT_EQ(Tree(), kLeft);
    EXPECT_FALSE(Registry::KeyExists(kData));
    EXPECT_FALSE(Registry::KeyExists(kProgram + QStringLiteral("\\Work")));
    EXPECT_EQ(Registry::ReadString(kProgram + QStringLiteral("\\App"), u"Kept"), QStringLiteral("1"));
}

// Without the exact switch, answered No, or while a 64-bit editor runs (the last told so), nothing
// changes; without the editor's key there is nothing to delete and the run says it is done.
TEST(CleanUp, ChangesNothingWhenNotAskedOrRefused) {
    World w;
    const QStringList before = Tree();
    {
        ScriptedResponder responder;
        EXPECT_EQ(RunCleanUp({}), ceDone);
        EXPECT_EQ(RunCleanUp({QStringLiteral("/uninstall")}), ceDone);
        EXPECT_TRUE(responder.Shown.empty());
        responder.Answer({mrNo});
        EXPECT_EQ(RunCleanUp({QStringLiteral("/Uninstall")}), ceDone);
        EXPECT_EQ(responder.Shown.size(), 1u);
    }
    {
        ChildProcess editor("hold_editor_mutex");
        ASSERT_TRUE(editor.WaitForLine("held"));
        ScriptedResponder responder;
        EXPECT_EQ(RunCleanUp({QStringLiteral("/Uninstall")}), ceRefused);
        ASSERT_EQ(responder.Shown.size(), 1u);
        EXPECT_EQ(responder.Shown[0].DlgType, mtWarning);
        editor.Kill();
    }
    EXPECT_EQ(Tree(), before);
    EXPECT_TRUE(Registry::KeyExists(kData));
    Registry::DeleteTree(kProgram);
    ScriptedResponder responder;
    EXPECT_EQ(RunCleanUp({QStringLiteral("/Uninstall")}), ceDone);
    EXPECT_EQ(responder.LastText(), QStringLiteral("ミレザエディタのレジストリとワークファイルフォルダを削除しました。"));
    EXPECT_EQ(Tree(), before);
}

MRZA_CHILD_ROLE(hold_editor_mutex) {
    plat::NamedMutex m(QStringLiteral("Mutex_mrza64_X"));
    if (!m.TakeShared(10000)) return 1;
    std::printf("held\n");
    std::fflush(stdout);
    QThread::sleep(60);
    return 0;
}

// What cannot be deleted is kept and named in the closing message, and the run ends with a failure
// code; the rest is deleted all the same.
TEST(CleanUp, WhatCannotBeDeletedIsReported) {
    World w;
    // A folder bearing a memo file's name is no memo file.
    QDir().mkpath(w.H + QStringLiteral("/memo2/MemoFile7.wrk"));
    const bool asRoot = geteuid() == 0;
    if (!asRoot) QFile::setPermissions(w.H + QStringLiteral("/fsl"), QFile::ReadOwner | QFile::ExeOwner);
    ScriptedResponder responder;
    EXPECT_EQ(RunCleanUp({QStringLiteral("/Uninstall")}), ceStayed);
    const QString text = responder.LastText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("次のものは削除できませんでした。\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(w.H + QStringLiteral("/memo2/MemoFile7.wrk")));
    EXPECT_TRUE(QFileInfo(w.H + QStringLiteral("/memo2/MemoFile7.wrk")).isDir());
    if (!asRoot) {
        EXPECT_TRUE(text.contains(w.H + QStringLiteral("/fsl/SearchFileLine.dat")));
        EXPECT_TRUE(QFileInfo::exists(w.H + QStringLiteral("/fsl/SearchFileLine.dat")));
        QFile::setPermissions(w.H + QStringLiteral("/fsl"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    EXPECT_FALSE(QFileInfo::exists(w.H + QStringLiteral("/memo")));
    EXPECT_FALSE(QFileInfo::exists(w.H + QStringLiteral("/memo2/MemoFile1.wrk")));
}

// The program itself: only the exact switch starts it, and an unattended run (the default answer)
// deletes.
TEST(CleanUp, TheProgramRunsOnlyWithItsSwitch) {
    World w;
    const QStringList before = Tree();
    const auto run = [](const QStringList& Args) {
        QProcess p;
        p.start(QStringLiteral(MRZA_CLEAN_PROGRAM), Args);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(run({QStringLiteral("/uninstall")}), 0);
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(run({QStringLiteral("/Uninstall")}), 0);
    EXPECT_EQ(Tree(), kLeft);
    EXPECT_FALSE(Registry::KeyExists(kData));
}
