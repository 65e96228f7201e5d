// Copying and moving work files from the shown panel: every file of the work-file folder arrives whole
// (links as links, hidden files too) in a new private folder of the target entry, made when missing, with
// its records rewritten; a move lets the source go only after that and keeps its row; every failure
// leaves the source, its row and the target entry as they were and says so; large block files are copied
// in steps; other instances are kept away meanwhile; the target dialog's checks.
#include "workfolders/CopyWorkFileNameF.h"
#include "workfolders/WorkFilerF.h"

#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/CommonOptionDatas.h"
#include "platform/InstanceChannel.h"
#include "settings/CommonOptionF.h"
#include "shell/Mireza_AppDirs.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

using namespace testsupport;

namespace {

// Names the one work-file folder that SetUp builds below wp/. TargetDialog adds a second folder
// beside it, so a further folder needs a name different from both.
const QString kStamp = QStringLiteral("2kldh9t2hn");

// The panel with the target dialog answered from the test and a hook before each file copied.
struct CopyPanelForm : TWorkFilerForm {
    // Both must be set before a button is pressed. An empty TargetName makes AskCopyTarget return
    // false, which stands for a cancelled dialog.
    QString TargetEntry, TargetName;
    // Counts the calls of AskCopyTarget, so a test can prove that a refusal came before the
    // dialog.
    int Asked = 0;
    std::function<bool(const QString&)> Before;          // false: the copy of that file fails half way
    std::vector<std::tuple<QString, bool, bool>> Copied; // file name, in steps, with a progress window
    bool AskCopyTarget(bool, const QString&, const QString&, QWidget*, QString& AResultWorkDir,
                       QString& AResultFileName) override {
        ++Asked;
        AResultWorkDir = TargetEntry;
        AResultFileName = TargetName;
        return !TargetName.isEmpty();
    }
    // Notes the file first, then asks the hook, and only then runs the real copy of the base
    // class. A file that the hook makes fail is therefore in Copied as well, and code run by the
    // hook sees the state just before that file is written.
    bool CopyWorkFileItem(const QString& Source, const QString& Target, bool Large,
                          TEditProgressForm* Progress) override {
        Copied.emplace_back(QFileInfo(Source).fileName(), Large, Progress != nullptr);
        if (Before && !Before(Source)) {
            // Leaves the first three bytes in the target, as a broken write would. The failure
            // test compares the target tree before and after, so a leftover piece would be
            // noticed.
            WriteFile(Target, ReadFile(Source).left(3));
            return false;
        }
        return TWorkFilerForm::CopyWorkFileItem(Source, Target, Large, Progress);
    }
};

// Every entry below Dir (relative) with its bytes, or "-> target" for a link.
std::map<QString, QByteArray> Tree(const QString& Dir) {
    // The map is sorted by relative path, so two trees compare equal whatever order the directory
    // iteration gives.
    std::map<QString, QByteArray> files;
    // A missing folder gives the same empty map as an empty one. Callers that must tell these
    // apart need a check of their own.
    if (!QFileInfo::exists(Dir)) return files;
    // Hidden is needed for .State.dat and System for pipes and broken links, which the iterator
    // would otherwise pass over. Links to folders are listed but not entered, because
    // FollowSymlinks is not given.
    QDirIterator it(Dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo e(it.next());
        const QString rel = QDir(Dir).relativeFilePath(e.filePath());
        // The link check must come first, since isDir and isFile look through a link at its
        // target. read_symlink gives the text as stored, here "ListInfo.wrk"; an absolute target
        // would differ between the source and its copy and spoil the comparison.
        if (e.isSymLink())
            files[rel] =
                "-> " +
                QByteArray::fromStdString(
                    std::filesystem::read_symlink(QFile::encodeName(e.filePath()).toStdString()).string());
        else if (e.isDir())
            files[rel] = "<dir>";
        else if (e.isFile())
            files[rel] = ReadFile(e.filePath());
        else
            files[rel] = "<other>";
    }
    return files;
}

// Opens the ini file anew on each call, so the value does not come from an object that a test
// still holds. Folder must end in a slash, because the file name is simply appended.
QString Record(const QString& Folder, const QString& Ident) {
    QString value;
    TM_MemIniFile(Folder + QStringLiteral("FileInfo.dat"))
        .ReadStringEx(QStringLiteral("DataInfo"), Ident, QString(), value);
    return value;
}

// A panel over one closed work file a.txt in the entry wp/ (its work-file folder holds block files, a
// hidden file, a sub-folder and a link), the entries wp/ and wp2/ (missing) in the folder list.
struct CopyPanel : ::testing::Test {
    // The globals hold plain pointers to channel and options, so both must outlive the panel's
    // work, and TearDown clears the pointers. One fixture object may go through SetUp and TearDown
    // several times, as the failure test does; what these members collect, such as
    // responder.Shown, then carries over.
    plat::InstanceChannel channel;
    TCommonOptionForm options;
    ScriptedResponder responder;
    std::unique_ptr<CopyPanelForm> panel;
    QString w, w2, source, name;
    void SetUp() override {
        ASSERT_TRUE(channel.Listen());
        MirezaDatas().AppChannel = &channel;
        MirezaDatas().AppNumber = 0;
        RegisOpen();
        MirezaDatas().AppDataDir = PathInHome(QStringLiteral("appdata"));
        QDir().mkpath(MirezaDatas().AppDataDir);
        CommonOptionDatas().CommonOptionForm = &options;
        w = PathInHome(QStringLiteral("wp/"));
        w2 = PathInHome(QStringLiteral("wp2/sub/"));
        name = PathInHome(QStringLiteral("docs/a.txt"));
        WriteFile(name, "real text");
        source = w + kStamp + u'/';
        // The length is given because the data begins with a zero byte: 1 + 1 + 4 = 6 bytes.
        // Without it the array would end at that zero and be empty.
        WriteFile(source + QStringLiteral("ListInfo.wrk"), QByteArray("\x00\x01list", 6));
        // This block file still counts as small: the test with the 6 MiB file expects Str3.wrk
        // alone to be copied in steps.
        WriteFile(source + QStringLiteral("Dir1/Str1.wrk"), QByteArray(70000, '\xA5'));
        WriteFile(source + QStringLiteral("Dir1/Str2.wrk"), "second block");
        WriteFile(source + QStringLiteral(".State.dat"), "hidden state");
        // The link target is relative, so it resolves inside whichever folder holds the link. A
        // link copied as a link thus points at the copy's own ListInfo.wrk.
        std::filesystem::create_symlink("ListInfo.wrk", (source + QStringLiteral("Link.wrk")).toStdString());
        TM_MemIniFile ini(source + QStringLiteral("FileInfo.dat"));
        ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("FileName"), name);
        ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirName"), w);
        ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirStr"), w);
        ini.WriteInteger(QStringLiteral("DataInfo"), QStringLiteral("LastCharIndex"), 9);
        // The records have to be on disk before ShowPanel, whose list is expected to show exactly
        // this work file.
        ini.UpdateFile();
        options.FWorkDirList = {w, w2};
        MirezaDatas().CurrentIndWorkDir = w;
        panel = std::make_unique<CopyPanelForm>();
        WorkFilerDatas().WorkFilerForm = panel.get();
        panel->ShowPanel(wfsMain);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        ASSERT_EQ(panel->WorkFileListView.size(), 1u);
        // The buttons act on the selected row, so every test starts with the only row selected.
        Click(0);
        ASSERT_EQ(panel->ItemIndex, 0);
    }
    // visualItemRect answers in viewport coordinates, so the click goes to the viewport and not to
    // the list widget. The row must exist, since topLevelItem returns null for an index out of
    // range.
    void Click(int Row) {
        const QRect r = panel->ListView->visualItemRect(panel->ListView->topLevelItem(Row));
        QTest::mouseClick(panel->ListView->viewport(), Qt::LeftButton, {}, QPoint(10, r.center().y()));
    }
    void TearDown() override {
        // The global pointer is cleared before the panel is destroyed, so nothing can reach a dead
        // form through it. The options form stays registered until the panel is gone.
        WorkFilerDatas().WorkFilerForm = nullptr;
        panel.reset();
        CommonOptionDatas().CommonOptionForm = nullptr;
        RegisClose();
        MirezaDatas().AppChannel = nullptr;
    }
    void Press(const char* Button) {
        auto* b = panel->findChild<QPushButton*>(QString::fromLatin1(Button));
        ASSERT_TRUE(b);
        // A click on a disabled button does nothing, and a test that expects no change could then
        // pass by accident. A failed ASSERT here only leaves this helper; the calling test runs
        // on.
        ASSERT_TRUE(b->isEnabled());
        b->click();
    }
    // The one work-file folder of the target entry.
    QString NewFolder() const {
        const QStringList made = QDir(w2).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // Gives an empty string for no folder and also for several, so a non-empty result proves
        // that exactly one was made. A missing target entry lists nothing and ends as empty too.
        return made.size() == 1 ? w2 + made.first() + u'/' : QString();
    }
    // Checked after successes and failures alike: a mark left behind would go on keeping other
    // instances away from the list or the file.
    void ExpectMarksReleased() const {
        EXPECT_EQ(RegisRead_WFFDialogUsing(), 0u);
        EXPECT_EQ(RegisRead_FileUsing(name), 0u);
        EXPECT_TRUE(RegisRead_WorkingFileName().isEmpty());
        EXPECT_FALSE(MirezaDatas().AppWorking);
    }
};

} // namespace

TEST_F(CopyPanel, ACopyArrivesWholeInANewPrivateFolderAndLeavesTheSourceAsItWas) {
    const auto before = Tree(source);
    const QString copyName = PathInHome(QStringLiteral("docs/b.txt"));
    panel->TargetEntry = w2;
    panel->TargetName = copyName;
    // Meanwhile the marks keep other instances away from the list and the file.
    bool marked = false;
    // Runs inside Press, before each file is copied. marked is overwritten each time and so holds
    // the answer for the last file; as it starts false, it also proves that the hook ran at all.
    panel->Before = [&](const QString&) {
        marked = RegisRead_WFFDialogUsing() == OwnAppHandle() &&
                 RegisRead_FileUsing(name) == OwnAppHandle() && RegisRead_WorkingFileName() == name;
        return true;
    };
    // The target entry's folder is gone since the list was built: the copy makes it again, private.
    QDir(PathInHome(QStringLiteral("wp2"))).removeRecursively();
    Press("CopyBtn");

    EXPECT_TRUE(responder.Shown.empty()) << responder.LastText().toStdString();
    EXPECT_TRUE(marked);
    ExpectMarksReleased();
    EXPECT_EQ(Tree(source), before);
    const QString made = NewFolder();
    ASSERT_FALSE(made.isEmpty());
    // Created where missing, private, every entry equal but the records.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(w2).constData(), &st), 0);
    // The mask drops the file type bits and leaves the permissions. The entry folder is checked as
    // well as the new folder in it, because the copy had to make both.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(made + QStringLiteral("Dir1/Str1.wrk")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    auto copied = Tree(made), expected = before;
    // FileInfo.dat is taken out of both trees because its records must differ after a copy. They
    // are checked one by one through Record below.
    copied.erase(QStringLiteral("FileInfo.dat"));
    expected.erase(QStringLiteral("FileInfo.dat"));
    EXPECT_EQ(copied, expected);
    EXPECT_TRUE(QFileInfo(made + QStringLiteral("Link.wrk")).isSymLink());
    EXPECT_EQ(Record(made, QStringLiteral("FileName")), copyName);
    EXPECT_EQ(Record(made, QStringLiteral("IndWorkDirName")), w2);
    EXPECT_EQ(Record(made, QStringLiteral("IndWorkDirStr")), w2);
    EXPECT_EQ(Record(source, QStringLiteral("FileName")), name);
    // The copy's row comes last; the source keeps its row.
    ASSERT_EQ(panel->WorkFileListView.size(), 2u);
    EXPECT_EQ(panel->Cell(0, TWorkFilerForm::kFullNameColumn), name);
    EXPECT_EQ(panel->Cell(1, TWorkFilerForm::kFullNameColumn), copyName);
    EXPECT_EQ(panel->Cell(1, TWorkFilerForm::kWorkFolderCol), w2);
    EXPECT_EQ(ReadFile(name), "real text");
    // Only the work files are copied. The text file itself stays where it is, and none appears
    // under the new name.
    EXPECT_FALSE(QFileInfo::exists(copyName));
}

TEST_F(CopyPanel, AMoveKeepsTheRowAndLetsTheSourceGoOnlyAfterACompleteCopy) {
    const auto before = Tree(source);
    const QString number = panel->Cell(0, TWorkFilerForm::kNoCol);
    const QString newName = PathInHome(QStringLiteral("docs/moved.txt"));
    panel->TargetEntry = w2;
    panel->TargetName = newName;
    bool sourceWhole = true;
    panel->Before = [&](const QString&) {
        // Once false, the value stays false, so a single early change of the source is enough to
        // fail. The last call comes before the last file is copied, which means no source entry
        // may go until then.
        sourceWhole = sourceWhole && Tree(source) == before;
        return true;
    };
    Press("MoveBtn");

    EXPECT_TRUE(responder.Shown.empty()) << responder.LastText().toStdString();
    EXPECT_TRUE(sourceWhole);
    // The program's own entries went; a link, which is never the program's own, is the only one left.
    EXPECT_EQ(QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Link.wrk")});
    ExpectMarksReleased();
    const QString made = NewFolder();
    ASSERT_FALSE(made.isEmpty());
    // The snapshot taken before the move includes Link.wrk, so the link has to arrive in the new
    // folder even though the old one also remains in the source.
    auto moved = Tree(made), expected = before;
    moved.erase(QStringLiteral("FileInfo.dat"));
    expected.erase(QStringLiteral("FileInfo.dat"));
    EXPECT_EQ(moved, expected);
    EXPECT_EQ(Record(made, QStringLiteral("FileName")), newName);
    EXPECT_EQ(Record(made, QStringLiteral("IndWorkDirName")), w2);
    ASSERT_EQ(panel->WorkFileListView.size(), 1u);
    EXPECT_EQ(panel->Cell(0, TWorkFilerForm::kNoCol), number);
    EXPECT_EQ(panel->Cell(0, TWorkFilerForm::kFullNameColumn), newName);
    EXPECT_EQ(panel->Cell(0, TWorkFilerForm::kWorkFolderCol), w2);
    EXPECT_EQ(panel->Cell(0, TWorkFilerForm::kFolderCol), PathInHome(QStringLiteral("docs/")));
    EXPECT_EQ(ReadFile(name), "real text");
    // The moved work file is the one its new name finds.
    QString e, t, u;
    EXPECT_EQ(GetWorkFileFolderName(newName, e, t, u), made);
    // The old name must find nothing although the source folder still exists with its link, since
    // the FileInfo.dat that tied the folder to the name is gone.
    EXPECT_TRUE(GetWorkFileFolderName(name, e, t, u).isEmpty());
}

TEST_F(CopyPanel, AFailedCopyOrMoveLeavesBothSidesAsTheyWere) {
    struct Case {
        const char* what;
        bool copy;
        std::function<void(CopyPanel&)> arrange;
        const char* told; // part of the one message
    };
    const Case cases[] = {
        {"a move whose second file cannot be written", false,
         [](CopyPanel& t) {
             // The counter lives in the stored lambda and so outlasts arrange. The hook gives
             // true, false, true for n = 1, 2, 3: the first file is already complete when the
             // second breaks off, and both have to be removed again.
             int n = 0;
             t.panel->Before = [n](const QString&) mutable { return ++n != 2; };
         },
         "移動できませんでした。元のベルダファイルはそのままです。"},
        {"a copy whose second file cannot be written", true,
         [](CopyPanel& t) {
             int n = 0;
             t.panel->Before = [n](const QString&) mutable { return ++n != 2; };
         },
         "複写できませんでした。元のベルダファイルはそのままです。"},
        {"a move over a file that cannot be read", false,
         [](CopyPanel& t) {
             // A named pipe is neither file, folder nor link, and Tree lists it as "<other>".
             // Opening one for reading normally blocks until a writer comes, so the move has to
             // refuse it by its kind.
             ASSERT_EQ(
                 ::mkfifo(QFile::encodeName(t.source + QStringLiteral("Dir1/Pipe.wrk")).constData(), 0600),
                 0);
         },
         "は複写できない種類のファイルです。"},
        {"a target folder that cannot be made", true,
         [](CopyPanel&) {
             // With a plain file in place of wp2, the entry wp2/sub/ cannot be created below it.
             // That file must survive the failed copy.
             QDir(PathInHome(QStringLiteral("wp2"))).removeRecursively();
             WriteFile(PathInHome(QStringLiteral("wp2")), "a user's file");
         },
         "を作成できませんでした。"},
        {"a move into the source's own folder", false,
         [](CopyPanel& t) { t.panel->TargetEntry = t.source + QStringLiteral("inner/"); },
         "の中にあります。"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The framework has already run SetUp for the first case and will run TearDown after the
        // last one, so each round closes the previous set-up before it builds its own.
        TearDown();
        QDir(PathInHome(QStringLiteral("wp"))).removeRecursively();
        QDir(PathInHome(QStringLiteral("wp2"))).removeRecursively();
        // A former case may have left wp2 as a folder or as a plain file. removeRecursively deals
        // with the folder, this line with the file.
        QFile::remove(PathInHome(QStringLiteral("wp2")));
        SetUp();
        panel->TargetEntry = w2;
        panel->TargetName = PathInHome(QStringLiteral("docs/other.txt"));
        // Comes after the default target, so a case can replace it, and before the snapshots, so
        // that a pipe or file it adds belongs to the expected state.
        k.arrange(*this);
        const auto sourceBefore = Tree(source);
        const auto targetBefore = Tree(PathInHome(QStringLiteral("wp2")));
        // Tree gives an empty map for a missing wp2 and for a plain file alike, so this flag keeps
        // the two apart.
        const bool targetWasFile = QFileInfo(PathInHome(QStringLiteral("wp2"))).isFile();
        responder.Shown.clear();
        Press(k.copy ? "CopyBtn" : "MoveBtn");

        ASSERT_EQ(responder.Shown.size(), 1u);
        EXPECT_TRUE(responder.LastText().contains(QString::fromUtf8(k.told)))
            << responder.LastText().toStdString();
        EXPECT_EQ(Tree(source), sourceBefore);
        EXPECT_EQ(Tree(PathInHome(QStringLiteral("wp2"))), targetBefore);
        EXPECT_EQ(QFileInfo(PathInHome(QStringLiteral("wp2"))).isFile(), targetWasFile);
        EXPECT_FALSE(QFileInfo::exists(source + QStringLiteral("inner")));
        ASSERT_EQ(panel->WorkFileListView.size(), 1u);
        EXPECT_EQ(panel->Cell(0, TWorkFilerForm::kFullNameColumn), name);
        EXPECT_EQ(panel->Cell(0, TWorkFilerForm::kWorkFolderCol), w);
        EXPECT_EQ(Record(source, QStringLiteral("FileName")), name);
        EXPECT_EQ(ReadFile(name), "real text");
        ExpectMarksReleased();
    }
}

TEST_F(CopyPanel, ALargeBlockFileIsCopiedInStepsAndABigFolderWithAProgressWindow) {
    const QByteArray big = [] {
        QByteArray b(6 * 1024 * 1024, '\0');
        // The pattern shifts by one every 4096 bytes: byte 0 is 0, byte 1 is 7 and byte 4096 is 1.
        // A step written one such block too early or too late would therefore show in the
        // comparison.
        for (int i = 0; i < b.size(); ++i)
            b[i] = char(i * 7 + i / 4096);
        return b;
    }();
    WriteFile(source + QStringLiteral("Dir1/Str3.wrk"), big);
    struct Case {
        const char* what;
        int64_t progressSize;
        bool withProgress;
    };
    // The folder holds 6291456 + 70000 bytes and a few small files, which is below 20971520 and
    // above 4194304. The same Str3.wrk is copied in steps in both cases, so the steps depend on
    // the file and the window on the whole folder.
    const Case cases[] = {{"a folder below the window's size", 20971520, false},
                          {"a folder above it", 4 * 1024 * 1024, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        panel->CopyProgressSize = k.progressSize;
        panel->Copied.clear();
        // NewFolder accepts only a single folder, so the copy of the former case has to go first.
        QDir(PathInHome(QStringLiteral("wp2"))).removeRecursively();
        panel->TargetEntry = w2;
        panel->TargetName = PathInHome(QStringLiteral("docs/big.txt"));
        // Selects the source row again, whatever row the former round left selected.
        Click(0);
        Press("CopyBtn");
        EXPECT_TRUE(responder.Shown.empty()) << responder.LastText().toStdString();
        const QString made = NewFolder();
        ASSERT_FALSE(made.isEmpty());
        EXPECT_TRUE(ReadFile(made + QStringLiteral("Dir1/Str3.wrk")) == big);
        for (const auto& [file, large, progress] : panel->Copied) {
            // Comparing the two truth values checks both directions: Str3.wrk must go in steps and
            // no other file may.
            EXPECT_EQ(large, file == QStringLiteral("Str3.wrk")) << file.toStdString();
            EXPECT_EQ(progress, k.withProgress) << file.toStdString();
        }
        ExpectMarksReleased();
        // The copy's row goes again for the next case.
        panel->DeleteWorkFileItem(1);
    }
}

TEST_F(CopyPanel, WorkFilesOfAPluralEntryAreRefusedBeforeTheDialog) {
    // Only the text of the row is made plural. The folder on disk stays below wp/, so its tree can
    // still be compared.
    panel->SetCell(0, TWorkFilerForm::kWorkFolderCol,
                   w + QStringLiteral("<+>") + PathInHome(QStringLiteral("wq/")));
    panel->TargetEntry = w2;
    panel->TargetName = PathInHome(QStringLiteral("docs/b.txt"));
    const auto before = Tree(source);
    Press("CopyBtn");
    EXPECT_EQ(panel->Asked, 0);
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("は複数フォルダです。")));
    EXPECT_TRUE(responder.LastText().contains(PathInHome(QStringLiteral("wq/"))));
    EXPECT_EQ(Tree(source), before);
    EXPECT_TRUE(NewFolder().isEmpty());
}

// Another instance that tries to build its work-file list until the mark of the copy tells it that
// instance No. args[1] is at work; it says "told" then.
MRZA_CHILD_ROLE(workfiler_lister) {
    plat::InstanceChannel channel;
    channel.Listen();
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = -1;
    RegisOpen();
    TCommonOptionForm options;
    CommonOptionDatas().CommonOptionForm = &options;
    options.FWorkDirList = {args.value(0)};
    ScriptedResponder responder;
    TWorkFilerForm panel;
    std::printf("ready\n");
    // Output into a pipe may stay in the buffer until it is flushed, and the parent waits for this
    // line before it starts the copy.
    std::fflush(stdout);
    // Rounds before the copy starts bring no message and the loop goes on. 3000 rounds of 10 ms
    // are at least 30 seconds, longer than the 20 seconds the parent waits for the answer.
    for (int i = 0; i < 3000 && responder.Shown.empty(); ++i) {
        panel.SetWorkFileListView(false);
        QTest::qWait(10);
    }
    const QString text = responder.LastText();
    std::printf(text.contains(QStringLiteral("ワークファイルフォルダ操作")) &&
                        text.contains(QStringLiteral("他のミレザエディタ No.") + args.value(1) + u' ')
                    ? "told\n"
                    : "not told\n");
    std::fflush(stdout);
    CommonOptionDatas().CommonOptionForm = nullptr;
    RegisClose();
    return 0;
}

TEST_F(CopyPanel, AnotherInstanceBuildingItsListDuringACopyIsToldWhichInstanceWorks) {
    ChildProcess other("workfiler_lister", {w, QString::number(MirezaDatas().AppNumber)});
    ASSERT_TRUE(other.WaitForLine("ready"));
    bool told = false;
    panel->Before = [&](const QString&) {
        // Holds the copy before its first file, while the marks are set, until the other instance
        // reports. After that the remaining files pass without waiting.
        if (!told) told = other.WaitForLine("told", 20000);
        return true;
    };
    panel->TargetEntry = w2;
    panel->TargetName = PathInHome(QStringLiteral("docs/b.txt"));
    Press("CopyBtn");
    EXPECT_TRUE(told);
    EXPECT_FALSE(NewFolder().isEmpty());
    // This child leaves its loop once it is told, so the test waits for its own end instead of
    // killing it.
    other.Wait();
}

namespace {

// The target dialog over the panel's entries wp/, wp2/ and a plural one.
struct TargetDialog : CopyPanel {
    std::unique_ptr<TCopyWorkFileNameForm> dialog;
    void Make(bool Copying) {
        // Fills the panel's list before the dialog is made, since the dialog offers these entries
        // in this order: 0 is wp/, 1 is wp2/sub/ and 2 the plural one. The cases choose by these
        // numbers.
        panel->WorkDirComboBox->clear();
        panel->WorkDirComboBox->addItems(
            {w, w2,
             PathInHome(QStringLiteral("wq/")) + QStringLiteral("<+>") + PathInHome(QStringLiteral("wr/"))});
        dialog = std::make_unique<TCopyWorkFileNameForm>();
        dialog->OriginalWorkDir = w;
        dialog->OriginalFileName = name;
        dialog->Copying = Copying;
        dialog->WorkFileNameEdit->setText(name);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
};

} // namespace

TEST_F(TargetDialog, OkRefusesWhatCannotBeATargetAndKeepsTheDialogOpen) {
    // Another work file and a name another instance has open.
    const QString withWork = PathInHome(QStringLiteral("docs/has.txt"));
    QDir().mkpath(w + QStringLiteral("2kldh9t3io"));
    TM_MemIniFile ini(w + QStringLiteral("2kldh9t3io/FileInfo.dat"));
    ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("FileName"), withWork);
    ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirName"), w);
    ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirStr"), w);
    ini.UpdateFile();
    // Makes sure that a folder with nothing but these records counts as a work file; otherwise the
    // case of a name that has work files would prove nothing.
    ASSERT_TRUE(ExistsWorkFile(withWork));
    const QString openElsewhere = PathInHome(QStringLiteral("docs/open.txt"));
    ChildProcess other("workfiler_holder", {openElsewhere});
    // The name must be open in the other process before the last case runs, and it has to stay so
    // until Kill.
    ASSERT_TRUE(other.WaitForLine("open"));
    struct Case {
        const char* what;
        bool copy;
        int entry; // index in the drop-down, -1 none
        QString file;
        const char* told; // empty: accepted
    };
    // Differs from docs/a.txt in case only. Its acceptance as a copy target shows that the two
    // names are compared with regard to case.
    const QString upper = PathInHome(QStringLiteral("docs/A.txt"));
    const Case cases[] = {
        {"no entry chosen", true, -1, PathInHome(QStringLiteral("docs/n.txt")),
         "個別ワークフォルダが指定されていません。"},
        {"a plural entry", true, 2, PathInHome(QStringLiteral("docs/n.txt")),
         "複数指定の個別ワークフォルダに対しては移動も複写もできません。"},
        {"a copy under the same name", true, 1, name,
         "複写先のファイル名は複写元とは異なる名前にしてください。"},
        {"a copy under a name differing in case only", true, 1, upper, ""},
        {"a move within one folder", false, 0, PathInHome(QStringLiteral("docs/n.txt")),
         "同じワークフォルダ内でファイルを移動することはできません。"},
        {"a copy within one folder under a new name", true, 0, PathInHome(QStringLiteral("docs/n.txt")), ""},
        {"a move keeping the name", false, 1, name, ""},
        {"a name that has work files", true, 1, withWork, "は既にベルダファイルが存在します。"},
        {"a name open in another instance", false, 1, openElsewhere, "は既に開いています。"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Make(k.copy);
        dialog->CopyWorkDirComboBox->setCurrentIndex(k.entry);
        const QString entry = dialog->CopyWorkDirComboBox->currentText();
        dialog->WorkFileNameEdit->setText(k.file);
        responder.Shown.clear();
        dialog->WorkFileNameEdit->setFocus();
        // Return in the name field stands for OK. It has to lead to the same checks as the button.
        QTest::keyClick(dialog->WorkFileNameEdit, Qt::Key_Return);
        if (*k.told) {
            ASSERT_EQ(responder.Shown.size(), 1u);
            EXPECT_TRUE(responder.LastText().contains(QString::fromUtf8(k.told)))
                << responder.LastText().toStdString();
            EXPECT_FALSE(dialog->CopyNameResult);
            EXPECT_TRUE(dialog->isVisible());
            // A refusal must leave the typed name in place, so the user can correct it.
            EXPECT_EQ(dialog->WorkFileNameEdit->text(), k.file);
        } else {
            EXPECT_TRUE(responder.Shown.empty()) << responder.LastText().toStdString();
            EXPECT_TRUE(dialog->CopyNameResult);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->ResultFileName, k.file);
            EXPECT_EQ(dialog->ResultWorkDir, entry);
        }
        dialog.reset();
    }
    other.Kill();
}

TEST_F(TargetDialog, ThePanelShowsItForTheRowAndTakesItsChoice) {
    // Through the real dialog: the caption, the label and the row's name, then a move to wp2/.
    QString caption, label, shownName;
    // currentIndex gives -1 when nothing is selected, so -2 can only remain if the dialog was
    // never shown.
    int selected = -2;
    // Has to be set up before AskCopyTarget is called, because that call returns only after the
    // dialog has been answered.
    whenShown<TCopyWorkFileNameForm>([&](TCopyWorkFileNameForm* d) {
        caption = d->windowTitle();
        label = d->WorkFileNameStaticText->text();
        shownName = d->WorkFileNameEdit->text();
        selected = d->CopyWorkDirComboBox->currentIndex();
        d->CopyWorkDirComboBox->setCurrentIndex(1);
        d->WorkFileNameEdit->setText(PathInHome(QStringLiteral("docs/m.txt")));
        d->OkBtn->click();
    });
    // The qualified name passes by the override in CopyPanelForm, which would answer without a
    // dialog, and reaches the real one. The results go into the same two fields that the override
    // would otherwise hand out.
    panel->TWorkFilerForm::AskCopyTarget(false, name, w, panel.get(), panel->TargetEntry, panel->TargetName);
    EXPECT_TRUE(caption.contains(QStringLiteral("移動先の設定"))) << caption.toStdString();
    EXPECT_EQ(label, QStringLiteral("移動先のファイル名(&H)"));
    EXPECT_EQ(shownName, name);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(panel->TargetEntry, w2);
    EXPECT_EQ(panel->TargetName, PathInHome(QStringLiteral("docs/m.txt")));
}

namespace {

// The target dialog whose save dialog answers Name with the file type Index of the offered ones.
struct AnsweredTargetForm : TCopyWorkFileNameForm {
    QString Name, AskedFolder, AskedFile;
    int32_t Index = 1;
    QString AskFileName(const QString&, const QString& Folder, const QString& FileName,
                        const QStringList& Filters, int32_t& FilterIndex, QString& FilterText) override {
        AskedFolder = Folder;
        AskedFile = FileName;
        FilterIndex = Index;
        // The filter index counts from 1 and the list from 0: Index 2 gives Filters.value(1), the
        // HTML type. value returns an empty string when the index is out of range.
        FilterText = Filters.value(Index - 1);
        return Name;
    }
};

} // namespace

TEST_F(TargetDialog, TheReferenceButtonGivesANameWithoutExtensionTheChosenTypesAndRemembersItPerKind) {
    const QString filterBefore = CommonOptionDatas().SaveFileTypeFilter;
    // The filter list is global, so the guard puts it back on every way out of the test.
    const auto restore =
        qScopeGuard([filterBefore] { CommonOptionDatas().SaveFileTypeFilter = filterBefore; });
    CommonOptionDatas().SaveFileTypeFilter =
        QStringLiteral("テキスト文書 (*.txt)|*.txt|HTML 文書 (*.htm)|*.htm|すべてのファイル (*.*)|*.*");
    AnsweredTargetForm form;
    form.OriginalWorkDir = w;
    form.OriginalFileName = name;
    form.Copying = true;
    // The name has no extension, so the chosen type must supply it: type 2 is *.htm, which turns
    // out/page into out/page.htm.
    form.Name = PathInHome(QStringLiteral("out/page"));
    form.Index = 2;
    QTest::mouseClick(form.WorkFileNameRefBtn, Qt::LeftButton);
    EXPECT_EQ(form.WorkFileNameEdit->text(), PathInHome(QStringLiteral("out/page.htm")));
    EXPECT_EQ(form.AskedFile, name) << "the row's name, its extension being the default one";
    QString dir, ext, filter;
    int32_t index = 0;
    ReadReg_Dialog(QStringLiteral("WorkFile_Copy\\"), dir, ext, filter, index);
    EXPECT_EQ(dir, PathInHome(QStringLiteral("out")));
    EXPECT_EQ(ext, QStringLiteral(".htm"));
    EXPECT_EQ(index, 2);
    // The next time starts in that folder with a name of that extension; a move keeps its own memory.
    QTest::mouseClick(form.WorkFileNameRefBtn, Qt::LeftButton);
    EXPECT_EQ(form.AskedFolder, PathInHome(QStringLiteral("out")));
    EXPECT_EQ(form.AskedFile, QStringLiteral("*.htm"));
    // The copy has stored its folder by now, but the key for moves must still be empty. dir held
    // the copy's folder before this read, so an empty value shows that it was really replaced.
    form.Copying = false;
    ReadReg_Dialog(QStringLiteral("WorkFile_Move\\"), dir, ext, filter, index);
    EXPECT_TRUE(dir.isEmpty());
    EXPECT_TRUE(responder.Shown.empty()) << responder.LastText().toStdString();
}
