// The instance folder and the document work folders: the marker, both sweeps on temporary trees,
// finding a document's work folder and recording its file name.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>

#include "M_FileNames.h"
#include "M_IniFiles.h"
#include "Mireza_AppDirs.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "foundation/Mireza_Datas.h"
#include "platform/Exceptions.h"
#include "platform/FileWriter.h"
#include "platform/InstanceChannel.h"

using testsupport::PathInHome;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// Stands in for a running instance in a process of its own. "ready" is printed after Listen has
// succeeded, so a parent that has read the line knows the channel is up. A failed Listen ends the
// child with 2 and without the line, which makes the parent's WaitForLine fail. Otherwise the
// event loop keeps the process there until the parent kills it.
MRZA_CHILD_ROLE(AppDirsLiveInstance) {
    plat::InstanceChannel ch;
    if (!ch.Listen()) return 2;
    std::printf("ready\n");
    return QCoreApplication::exec();
}

// Sets a path's modification time to Secs seconds ago.
void Age(const QString& Path, int Secs) {
    QFile f(Path);
    const QDateTime t = QDateTime::currentDateTimeUtc().addSecs(-Secs);
    // A folder cannot be opened as a QFile, so its time is set through utimensat, which sets the
    // access and the modification time together.
    if (QFileInfo(Path).isDir()) {
        struct timespec ts[2] = {{t.toSecsSinceEpoch(), 0}, {t.toSecsSinceEpoch(), 0}};
        utimensat(AT_FDCWD, QFile::encodeName(Path).constData(), ts, 0);
    } else {
        // setFileTime needs an open file, and ReadWrite opens it without cutting its content. A
        // failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(t, QFileDevice::FileModificationTime);
    }
}

// Writes an information file with the three claim values (an empty value is left out).
void WriteClaim(const QString& File, const QString& FileName, const QString& Entry, const QString& Str) {
    TM_MemIniFile ini(File);
    const QString s = QStringLiteral("DataInfo");
    // An empty argument leaves the key out altogether instead of writing it with an empty value.
    // That is how a test builds a claim with a part missing.
    if (!FileName.isEmpty()) ini.WriteStringEx(s, QStringLiteral("FileName"), FileName);
    if (!Entry.isEmpty()) ini.WriteStringEx(s, QStringLiteral("IndWorkDirName"), Entry);
    if (!Str.isEmpty()) ini.WriteStringEx(s, QStringLiteral("IndWorkDirStr"), Str);
    ini.UpdateFile();
}

// A document work folder with its usual files, aged an hour so that the sweep may take it.
QString MakeWorkFolder(const QString& Root, const QString& Name) {
    // The result ends in a slash, so callers append file names to it directly. The entries have
    // the current time when this returns; a test that wants them old calls AgeTree on the root
    // afterwards.
    const QString dir = Root + Name + u'/';
    WriteFile(dir + QStringLiteral("ListInfo.wrk"), "x");
    WriteFile(dir + QStringLiteral("Dir1/Str1"), "block");
    WriteFile(dir + QStringLiteral("Journal.zip"), "z");
    return dir;
}

// Goes depth first and stamps a folder after its contents, so that nothing done below a folder can
// renew its time once it is set. The root passed in is aged as well.
void AgeTree(const QString& Dir) {
    for (const QFileInfo& e : QDir(Dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (e.isDir()) AgeTree(e.filePath());
        Age(e.filePath(), 3600);
    }
    Age(Dir, 3600);
}

// Points the shared MirezaDatas() at a data folder under the test home. The functions under test
// take their folders from there and not from arguments. TearDown clears both paths, so that a
// later test in the same process does not work on this one's folders.
struct AppDirs : ::testing::Test {
    QString data;
    void SetUp() override {
        data = PathInHome(QStringLiteral("data"));
        QDir().mkpath(data);
        MirezaDatas().AppDataDir = data;
    }
    void TearDown() override {
        MirezaDatas().AppDataDir.clear();
        MirezaDatas().AppInstanceDir.clear();
    }
    // The handle of an instance that ran and ended: a child that listened as one, then was killed;
    // 0 when it never got ready.
    quint64 EndedInstanceHandle() {
        testsupport::ChildProcess killed("AppDirsLiveInstance");
        if (!killed.WaitForLine("ready")) return 0;
        // An instance's handle is its process id here, and the same number names its folder. It is
        // read while the child still runs.
        const quint64 handle = quint64(killed.Pid());
        killed.Kill();
        return handle;
    }
    // Makes the folder of an instance, named by its handle in plain digits. Without Marker only
    // the name speaks for it, which lets a test check that a number alone is not enough for the
    // sweep.
    QString InstanceFolder(quint64 Handle, bool Marker = true) {
        const QString dir = data + u'/' + QString::number(Handle);
        WriteFile(dir + QStringLiteral("/temp.txt"), "t");
        // The length 2 is given because the marker is the character 1 and a zero byte; built from
        // the literal alone, the array would end before the zero.
        if (Marker) WriteFile(dir + QStringLiteral("/IsAppDataDir.txt"), QByteArray("1\0", 2));
        return dir;
    }
};

} // namespace

TEST_F(AppDirs, TheInstanceFolderIsEmptiedOfItsFilesAndMarked) {
    const QString dir = data + QStringLiteral("/4242");
    MirezaDatas().AppInstanceDir = dir;
    WriteFile(dir + QStringLiteral("/old.tmp"), "old");
    WriteFile(dir + QStringLiteral("/Sub/keep.txt"), "k");
    // Only files directly in the folder go: old.tmp is removed, while Sub and its file stay. The
    // marker is written in the same call.
    MakeAppDataDir_Work();
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/old.tmp")));
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/Sub/keep.txt")));
    EXPECT_EQ(ReadFile(dir + QStringLiteral("/IsAppDataDir.txt")), QByteArray("1\0", 2));

    // A folder that does not exist yet is made with its parents.
    MirezaDatas().AppInstanceDir = data + QStringLiteral("/new/77");
    MakeAppDataDir_Work();
    EXPECT_EQ(ReadFile(data + QStringLiteral("/new/77/IsAppDataDir.txt")), QByteArray("1\0", 2));
}

TEST_F(AppDirs, AMarkerThatCannotBeWrittenIsReported) {
    MirezaDatas().AppInstanceDir = data + QStringLiteral("/4243");
    // The fault holds until the end of the test body, so the marker write inside the call fails.
    // The error has to reach the caller, because the sweep passes over a folder without a marker
    // and would never clear it.
    plat::ScopedWriteFault fault(0);
    EXPECT_THROW(MakeAppDataDir_Work(), EFileError);
}

TEST_F(AppDirs, TheSweepTakesDeadInstancesFoldersAndKeepsLiveOnesAndForeignFolders) {
    const quint64 killedHandle = EndedInstanceHandle();
    ASSERT_NE(killedHandle, 0u);
    testsupport::ChildProcess live("AppDirsLiveInstance");
    ASSERT_TRUE(live.WaitForLine("ready"));

    const QString dead = InstanceFolder(killedHandle);
    // A file one level down shows that a dead instance's folder goes with its whole tree, not just
    // its top files.
    WriteFile(dead + QStringLiteral("/Deep/x.txt"), "x");
    const QString alive = InstanceFolder(quint64(live.Pid()));
    const QString unmarked = InstanceFolder(123, false);
    const QString commas = InstanceFolder(0);
    // InstanceFolder writes plain digits only, so the folder is made as 0 and then renamed. With
    // its marker, the name 1,234 still counts as an instance number and the folder is swept.
    QDir(data).rename(QStringLiteral("0"), QStringLiteral("1,234"));
    QDir().mkpath(data + QStringLiteral("/Init"));
    // The counterpart of folder 123: a marker under a name that is no number. The sweep asks for
    // both, so this one stays too.
    WriteFile(data + QStringLiteral("/Option/IsAppDataDir.txt"), "1");

    CleanAppDataDirs();
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_TRUE(QFileInfo::exists(alive + QStringLiteral("/temp.txt")));
    EXPECT_TRUE(QFileInfo::exists(unmarked + QStringLiteral("/temp.txt")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/1,234")));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/Init")));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/Option/IsAppDataDir.txt")));
    live.Kill();
}

// A save that a killed instance did not finish left its temporary file beside the user's file and a
// record of it in the instance's folder: the next start removes that file and nothing else, not a
// user's file of a similar name, not one the record names through a link, and leaves a running
// instance's records alone.
TEST_F(AppDirs, TheStartRemovesTheRecordedTemporaryFilesOfEndedInstancesOnly) {
    const quint64 killedHandle = EndedInstanceHandle();
    ASSERT_NE(killedHandle, 0u);
    testsupport::ChildProcess live("AppDirsLiveInstance");
    ASSERT_TRUE(live.WaitForLine("ready"));
    const QString dead = InstanceFolder(killedHandle);
    const QString alive = InstanceFolder(quint64(live.Pid()));

    const QString docs = PathInHome(QStringLiteral("docs"));
    // The removal goes by the records, not by the look of a name. This file and the next differ
    // only in the last number, 0 against 1, and only the one ending in 4711-0 is named by a
    // record.
    const QString left = docs + QStringLiteral("/.big.txt.4711-0.tmp");
    const QString similar = docs + QStringLiteral("/.big.txt.4711-1.tmp");
    const QString linked = docs + QStringLiteral("/.link.txt.4711-2.tmp");
    const QString running = docs + QStringLiteral("/.other.txt.4712-0.tmp");
    const QString mine = docs + QStringLiteral("/notes.txt");
    for (const QString& f : {left, similar, running, mine})
        WriteFile(f, "text");
    // The link has the name of a temporary file but leads to the user's notes.txt. Its record must
    // cost neither the link nor the file behind it.
    ASSERT_TRUE(QFile::link(mine, linked));
    WriteFile(dead + QStringLiteral("/SaveTemp_4711-0.txt"), left.toUtf8());
    WriteFile(dead + QStringLiteral("/SaveTemp_4711-2.txt"), linked.toUtf8());
    // A record whose content names an ordinary file. Being recorded is not enough for removal; the
    // name in the record has to be that of a temporary file as well.
    WriteFile(dead + QStringLiteral("/SaveTemp_4711-3.txt"), mine.toUtf8());
    WriteFile(alive + QStringLiteral("/SaveTemp_4712-0.txt"), running.toUtf8());

    RemoveSaveTemporariesOfEndedInstances();
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo::exists(similar));
    // isSymLink looks at the link itself, whereas exists would follow it and answer for notes.txt.
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(running));
    // Two records lead to this file, one through the link and one directly, so its content is
    // checked after both were handled.
    EXPECT_EQ(ReadFile(mine), QByteArray("text"));
    live.Kill();
}

TEST_F(AppDirs, TheSweepDoesNothingWithoutTheDataFolder) {
    MirezaDatas().AppDataDir = data + QStringLiteral("/missing");
    CleanAppDataDirs();
    // The sweep returns quietly when the data folder is missing, and does not create it either.
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/missing")));
}

TEST_F(AppDirs, TheWorkFolderSweepDeletesOnlyUnclaimedOldFoldersAndOnlyTheirOwnEntries) {
    const QString a = PathInHome(QStringLiteral("w/a/")), b = PathInHome(QStringLiteral("w/b/"));
    QDir().mkpath(a);
    QDir().mkpath(b);
    // An entry joins the folders that belong together with <+>. A document has a work folder of
    // the same name in each of them, so a claim found in one protects its namesake in the other.
    const QString entry = a + QStringLiteral("<+>") + b;
    const QString file = QStringLiteral("/home/u/doc.txt");

    // Claimed in the first folder: stays in both, also when its copy in the second folder lost its
    // information file.
    WriteClaim(MakeWorkFolder(a, QStringLiteral("claimed")) + QStringLiteral("FileInfo.dat"), file, entry,
               QStringLiteral("s"));
    MakeWorkFolder(b, QStringLiteral("claimed"));
    // FileInfo.dat lacks IndWorkDirStr, SubWorkDirInfo.dat in the same folder is complete: stays.
    const QString sub = MakeWorkFolder(a, QStringLiteral("bysub"));
    // The empty last argument leaves IndWorkDirStr out, so this file makes no complete claim and
    // the one written next has to carry it.
    WriteClaim(sub + QStringLiteral("FileInfo.dat"), file, entry, QString());
    WriteClaim(sub + QStringLiteral("SubWorkDirInfo.dat"), file, entry, QStringLiteral("s"));
    // Unclaimed in both folders under a work-file folder's stamp name: goes. A folder holding a user's
    // file is left whole; a name the program never gives is not its folder.
    const QString orphan = MakeWorkFolder(a, QStringLiteral("2kldh9t2hn"));
    MakeWorkFolder(b, QStringLiteral("2kldh9t2hn"));
    const QString foreign = MakeWorkFolder(a, QStringLiteral("2kldh9t3io"));
    WriteFile(foreign + QStringLiteral("notes.txt"), "mine");
    WriteFile(foreign + QStringLiteral("Dir2/photo.jpg"), "mine");
    const QString unstamped = MakeWorkFolder(a, QStringLiteral("orphan"));
    // Unclaimed but changed a moment ago: another instance may be creating it.
    const QString fresh = a + QStringLiteral("2kldh9t4jp/");
    // Info file present but unreadable (a folder stands in its place): spared.
    const QString locked = MakeWorkFolder(a, QStringLiteral("2kldh9t4pk"));
    QDir().mkpath(locked + QStringLiteral("FileInfo.dat"));
    AgeTree(a);
    AgeTree(b);
    // Made after both AgeTree calls, so it keeps the current time. Made before them it would be an
    // hour old, and with its stamp name and no claim it would be swept like 2kldh9t2hn.
    MakeWorkFolder(a, QStringLiteral("2kldh9t4jp"));

    CleanWorkDir({entry});
    EXPECT_TRUE(QFileInfo::exists(a + QStringLiteral("claimed/Dir1/Str1")));
    EXPECT_TRUE(QFileInfo::exists(b + QStringLiteral("claimed/Dir1/Str1")));
    EXPECT_TRUE(QFileInfo::exists(sub + QStringLiteral("ListInfo.wrk")));
    EXPECT_FALSE(QFileInfo::exists(orphan));
    EXPECT_FALSE(QFileInfo::exists(b + QStringLiteral("2kldh9t2hn")));
    EXPECT_TRUE(QFileInfo::exists(foreign + QStringLiteral("notes.txt")));
    EXPECT_TRUE(QFileInfo::exists(foreign + QStringLiteral("Dir2/photo.jpg")));
    EXPECT_TRUE(QFileInfo::exists(foreign + QStringLiteral("ListInfo.wrk")));
    EXPECT_TRUE(QFileInfo::exists(foreign + QStringLiteral("Dir1/Str1")));
    EXPECT_TRUE(QFileInfo::exists(unstamped + QStringLiteral("ListInfo.wrk")));
    EXPECT_TRUE(QFileInfo::exists(fresh + QStringLiteral("ListInfo.wrk")));
    EXPECT_TRUE(QFileInfo::exists(locked + QStringLiteral("ListInfo.wrk")));
}

TEST_F(AppDirs, AnEntryWithAMissingFolderIsLeftAlone) {
    const QString a = PathInHome(QStringLiteral("w/a/")), c = PathInHome(QStringLiteral("w/c/"));
    QDir().mkpath(a);
    QDir().mkpath(c);
    // The middle one of three folders is never created. An entry may stand for folders that are
    // not there at the moment, and then neither the sweep nor the lookup acts on the ones that
    // are.
    const QString entry = a + QStringLiteral("<+>") + testsupport::Home() + QStringLiteral("/w/gone/") +
                          QStringLiteral("<+>") + c;
    const QString orphan = MakeWorkFolder(a, QStringLiteral("orphan"));
    WriteClaim(MakeWorkFolder(a, QStringLiteral("doc")) + QStringLiteral("FileInfo.dat"),
               QStringLiteral("/f"), entry, QStringLiteral("s"));
    AgeTree(a);
    CleanWorkDir({entry});
    EXPECT_TRUE(QFileInfo::exists(orphan + QStringLiteral("ListInfo.wrk")));
    QString name, str, use;
    // The claim in the first folder is complete, with file name, entry and string, and still the
    // lookup answers with an empty name because one folder of the entry is missing.
    EXPECT_TRUE(GetWorkFileFolderName({entry}, QStringLiteral("/f"), name, str, use).isEmpty());
}

TEST_F(AppDirs, TheLookupFindsTheClaimingFolderAndRecordsNames) {
    const QString a = PathInHome(QStringLiteral("w/a/")), b = PathInHome(QStringLiteral("w/b/"));
    const QString one = PathInHome(QStringLiteral("w/one/"));
    QDir().mkpath(a + QStringLiteral("doc"));
    QDir().mkpath(b + QStringLiteral("doc"));
    // A work folder without an information file under another entry. The lookup has to pass it and
    // go on to the next entry.
    QDir().mkpath(one + QStringLiteral("x"));
    const QString entry = a + QStringLiteral("<+>") + b;
    const QString file = QStringLiteral("/home/u/Doc.txt");

    SaveFileNameToWorkDir(file, entry, QStringLiteral("S1"), QStringLiteral("doc"));
    // The second folder of an entry gets the record as SubWorkDirInfo.dat. It is read back from
    // disk here, apart from the lookup functions tested below.
    const TM_MemIniFile sub(b + QStringLiteral("doc/SubWorkDirInfo.dat"));
    QString v;
    sub.ReadStringEx(QStringLiteral("DataInfo"), QStringLiteral("FileName"), QString(), v);
    EXPECT_EQ(v, file);

    struct Case {
        QString name;
        bool found;
    };
    // File names compare exactly, as the file system does.
    for (const Case& k : {Case{file, true}, Case{QStringLiteral("/home/u/doc.txt"), false}}) {
        QString name, str, use;
        const QString got = GetWorkFileFolderName({one, entry}, k.name, name, str, use);
        EXPECT_EQ(!got.isEmpty(), k.found) << k.name.toStdString();
        EXPECT_EQ(ExistsWorkFile({one, entry}, k.name), k.found);
        if (!k.found) continue;
        // The result is the entry with the work folder's name added to each part: a and b with doc
        // become a/doc/ and b/doc/, joined by <+> again. The entry, the string and the bare name
        // come back through the three output arguments.
        EXPECT_EQ(got, a + QStringLiteral("doc/<+>") + b + QStringLiteral("doc/"));
        EXPECT_EQ(name, entry);
        EXPECT_EQ(str, QStringLiteral("S1"));
        EXPECT_EQ(use, QStringLiteral("doc"));
    }

    QStringList dirs;
    QString use;
    int32_t index = 0;
    // The index is the claiming entry's place in the list: one is 0 and entry is 1. The folders
    // come back split at <+> and without the doc part, which is returned in use.
    SetWorkDir({one, entry}, dirs, use, file, index);
    EXPECT_EQ(dirs, (QStringList{a, b}));
    EXPECT_EQ(use, QStringLiteral("doc"));
    EXPECT_EQ(index, 1);
    // dirs and use still hold the values of the call before, so this shows that a search without a
    // match clears them and leaves no old folder behind.
    SetWorkDir({one}, dirs, use, file, index);
    EXPECT_TRUE(dirs.isEmpty());
    EXPECT_TRUE(use.isEmpty());
}

TEST_F(AppDirs, RecordingTheFileNameNeedsEveryArgumentAndReportsAFailedWrite) {
    const QString a = PathInHome(QStringLiteral("w/a/"));
    QDir().mkpath(a + QStringLiteral("doc"));
    // The string is empty here. The call returns without an exception and writes nothing, so a
    // partial claim is never recorded.
    SaveFileNameToWorkDir(QStringLiteral("/f"), a, QString(), QStringLiteral("doc"));
    EXPECT_FALSE(QFileInfo::exists(a + QStringLiteral("doc/FileInfo.dat")));
    // The information file cannot be written: a folder stands in its place.
    QDir().mkpath(a + QStringLiteral("doc/FileInfo.dat"));
    try {
        SaveFileNameToWorkDir(QStringLiteral("/f"), a, QStringLiteral("s"), QStringLiteral("doc"));
        ADD_FAILURE() << "no failure reported";
    } catch (const Exception& e) {
        // Only the start of the message is compared, the place where the failure arose. What
        // follows the line break is the cause, which can differ between systems.
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("EditorMainF -> SaveFileNameToWorkDir\r\n")));
    }
}

TEST_F(AppDirs, ANameInUseIsOpenSomewhereOrHasWorkFiles) {
    const QString a = PathInHome(QStringLiteral("w/a/"));
    QDir().mkpath(a + QStringLiteral("doc"));
    TCommonOptionForm options;
    options.FWorkDirList = {a};
    // The shared data points to a form on this test's stack, whose list serves the calls that take
    // no list of their own. The pointer is set back to null below, before the form goes out of
    // scope.
    CommonOptionDatas().CommonOptionForm = &options;
    RegisOpen();
    const QString open = PathInHome(QStringLiteral("docs/open.txt")),
                  worked = PathInHome(QStringLiteral("docs/w.txt"));
    // The registry has to be opened before this write. The name is entered under this process's
    // own handle, so both IsOpening and IsOpeningByThisApp find it.
    RegisWrite_OpenFile(open, OwnAppHandle());
    SaveFileNameToWorkDir(worked, a, QStringLiteral("s"), QStringLiteral("doc"));

    EXPECT_TRUE(IsOpening(open));
    EXPECT_TRUE(IsOpeningByThisApp(open));
    EXPECT_FALSE(IsOpening(worked));
    EXPECT_TRUE(ExistsWorkFile(worked));
    const struct {
        QString name;
        uint8_t type;
        const char* middle;
    } cases[] = {{open, 1, "は既に開いています。"},
                 {worked, 2, "は既にベルダファイルが存在します。"},
                 {PathInHome(QStringLiteral("docs/free.txt")), 0, nullptr}};
    for (const auto& k : cases) {
        // A new responder in each round starts with an empty list, so the counts below belong to
        // this name alone.
        ScriptedResponder responder;
        EXPECT_EQ(GetUsingTypeA(k.name, nullptr), k.type);
        EXPECT_TRUE(responder.Shown.empty());
        // Both variants give the same code: 1 for a file that is open, 2 for one with work files,
        // 0 for a free name. A stays silent; B also shows one message when the code is not 0.
        EXPECT_EQ(GetUsingTypeB(k.name, nullptr), k.type);
        if (!k.middle) {
            EXPECT_TRUE(responder.Shown.empty());
            continue;
        }
        ASSERT_EQ(responder.Shown.size(), 1u);
        EXPECT_EQ(responder.LastText(), GetMsg_Dir_FileName(k.name) + QStringLiteral("\r\n") +
                                            QString::fromUtf8(k.middle) +
                                            QStringLiteral("\r\n他の名前に変えてください。"));
    }
    RegisClose();
    CommonOptionDatas().CommonOptionForm = nullptr;
}

TEST(WorkFolders, DeletingAWorkFolderTakesOnlyTheProgramsOwnEntriesAndNeverFollowsALink) {
    const QString outside = PathInHome(QStringLiteral("outside/"));
    // The file bears the ending of the program's own work files, so its survival shows that the
    // link was not followed, not that the name was spared.
    WriteFile(outside + QStringLiteral("keep.wrk"), "x");
    const QString dir = PathInHome(QStringLiteral("work/doc/"));
    for (const char* f : {"FileInfo.dat", "BookMark.wrk", "Data.zip", "Dir1/Str0.wrk", "Dir1/Str12.wrk"})
        WriteFile(dir + QLatin1String(f), "w");
    // A whole folder of the program's own goes.
    DeleteOwnWorkFolder(dir);
    EXPECT_FALSE(QFileInfo::exists(dir));
    // Entries of the user's and a link stay, with what the link points to.
    for (const char* f : {"FileInfo.dat", "Dir1/Str0.wrk", "Dir1/notes.txt", "mine.txt"})
        WriteFile(dir + QLatin1String(f), "w");
    // The link is named like the numbered subfolders of a work folder, so its name alone would let
    // the deletion go into it.
    ASSERT_TRUE(QFile::link(outside, dir + QStringLiteral("Dir2")));
    // Unlike CleanWorkDir, which leaves a folder with a user's file whole, this call still removes
    // the program's own entries and keeps only the rest. Dir1 stays because notes.txt is in it.
    DeleteOwnWorkFolder(dir);
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("FileInfo.dat")));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("Dir1/Str0.wrk")));
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("Dir1/notes.txt")));
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("mine.txt")));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("keep.wrk")));
    // A work folder that is itself a link is not entered.
    const QString linked = PathInHome(QStringLiteral("work/linked"));
    ASSERT_TRUE(QFile::link(outside, linked));
    // With the slash at the end the path resolves to the link's target and looks like an ordinary
    // folder. The link is recognised only when the path is examined without it.
    DeleteOwnWorkFolder(linked + u'/');
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("keep.wrk")));
}
