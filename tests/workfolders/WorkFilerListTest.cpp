// The work-file list on temporary work folders: which work-file folders are listed, which orphans
// the sweep takes, the cells of a row, the numbering kept in the registry and the bookmark files.
#include "workfolders/WorkFilerF.h"
#include "workfolders/WorkFolderScans.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "platform/BinaryIO.h"
#include "platform/Exceptions.h"
#include "settings/CommonOptionF.h"
#include "shell/Mireza_AppDirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace testsupport;

namespace {

// Stamp-form names of work-file folders (base 36 of yyMMddHHmmsszzz).
const char* const kStamps[] = {"2kldh9t2hn", "2kldh9t3io", "2kldh9t4jp", "2kldh9t4pk",
                               "2kldh9t5hc", "2kldh9t694", "2kldh9t70w"};

// Writes the values of a work-file folder's information file with the program's ini writer: texts
// as the program writes names (in braces), numbers plain.
void WriteInfo(const QString& File, const QList<std::pair<const char*, QString>>& Values,
               const QString& Section = QStringLiteral("DataInfo")) {
    TM_MemIniFile ini(File);
    for (const auto& [name, value] : Values) {
        bool number = false;
        value.toDouble(&number);
        if (number)
            ini.WriteString(Section, QString::fromLatin1(name), value);
        else
            ini.WriteStringEx(Section, QString::fromLatin1(name), value);
    }
    ini.UpdateFile();
}

// A work-file folder with its usual files.
QString MakeFolder(const QString& Root, const QString& Name) {
    const QString dir = Root + Name + u'/';
    WriteFile(dir + QStringLiteral("ListInfo.wrk"), "x");
    WriteFile(dir + QStringLiteral("Dir1/Str1"), "block");
    return dir;
}

void Age(const QString& Path, int Secs) {
    const QDateTime t = QDateTime::currentDateTimeUtc().addSecs(-Secs);
    struct timespec ts[2] = {{t.toSecsSinceEpoch(), 0}, {t.toSecsSinceEpoch(), 0}};
    utimensat(AT_FDCWD, QFile::encodeName(Path).constData(), ts, AT_SYMLINK_NOFOLLOW);
}

void AgeTree(const QString& Dir, int Secs = 3600) {
    for (const QFileInfo& e :
         QDir(Dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        if (e.isDir() && !e.isSymLink()) AgeTree(e.filePath(), Secs);
        Age(e.filePath(), Secs);
    }
    Age(Dir, Secs);
}

// The panel with the sweep allowed or not, as the first-instance mark would say.
struct TestPanel : TWorkFilerForm {
    bool Sweep = false;
    bool SweepAllowed() const override { return Sweep; }
};

struct WorkFilerList : ::testing::Test {
    TCommonOptionForm options;
    ScriptedResponder responder;
    void SetUp() override {
        RegisOpen();
        MirezaDatas().AppNumber = 1;
        CommonOptionDatas().CommonOptionForm = &options;
    }
    void TearDown() override {
        CommonOptionDatas().CommonOptionForm = nullptr;
        RegisClose();
    }
    QStringList Names(const TWorkFilerForm& P) const {
        QStringList l;
        for (int32_t i = 0; i < int32_t(P.WorkFileListView.size()); ++i)
            l << QFileInfo(P.Cell(i, TWorkFilerForm::kFullNameColumn)).fileName();
        l.sort();
        return l;
    }
};

} // namespace

TEST_F(WorkFilerList, OnlyWorkFilesOfTheirEntryAndOfAListedVersionAreListedOnceAndNoneIsDeleted) {
    const QString a = PathInHome(QStringLiteral("w/a/")), b = PathInHome(QStringLiteral("w/b/"));
    const QString one = PathInHome(QStringLiteral("w/one/"));
    QDir().mkpath(a);
    QDir().mkpath(b);
    QDir().mkpath(one);
    const QString plural = a + QStringLiteral("<+>") + b;
    const QString pluralStr = a + QStringLiteral("<+>") + b;
    options.FWorkDirList = {one, plural};
    struct Case {
        const char* Name;
        QString Entry, Str, Version; // empty Version: the value is left out
        bool Listed;
    };
    const Case cases[] = {
        {"v17.txt", one, one, QStringLiteral("32.04.00.17"), true},
        {"v16.txt", one, one, QStringLiteral("32.04.00.16"), false},
        {"noversion.txt", one, one, QString(), true},
        {"foreign.txt", QStringLiteral("/elsewhere/"), one, QStringLiteral("32.05.01.02"), false},
    };
    int s = 0;
    for (const Case& c : cases) {
        const QString dir = MakeFolder(one, QString::fromLatin1(kStamps[s++]));
        QList<std::pair<const char*, QString>> v = {
            {"FileName", QStringLiteral("/docs/") + QLatin1String(c.Name)},
            {"IndWorkDirName", c.Entry},
            {"IndWorkDirStr", c.Str}};
        if (!c.Version.isEmpty()) v.append({"Version", c.Version});
        WriteInfo(dir + QStringLiteral("FileInfo.dat"), v);
    }
    // One file in two folders is listed once.
    WriteInfo(
        MakeFolder(one, QString::fromLatin1(kStamps[s++])) + QStringLiteral("FileInfo.dat"),
        {{"FileName", QStringLiteral("/docs/v17.txt")}, {"IndWorkDirName", one}, {"IndWorkDirStr", one}});
    // Plural: complete; extra folder missing; extra folder naming another file.
    const auto pluralFile = [&](const char* Stamp, const char* Name, int Extra) {
        const QString file = QStringLiteral("/docs/") + QLatin1String(Name);
        const QList<std::pair<const char*, QString>> v = {
            {"FileName", file}, {"IndWorkDirName", plural}, {"IndWorkDirStr", pluralStr}};
        WriteInfo(MakeFolder(a, QString::fromLatin1(Stamp)) + QStringLiteral("FileInfo.dat"), v);
        if (Extra == 0) return;
        QList<std::pair<const char*, QString>> sub = v;
        if (Extra == 2) sub[0].second = QStringLiteral("/docs/other.txt");
        WriteInfo(MakeFolder(b, QString::fromLatin1(Stamp)) + QStringLiteral("SubWorkDirInfo.dat"), sub);
    };
    pluralFile(kStamps[0], "pluralok.txt", 1);
    pluralFile(kStamps[1], "pluralmissing.txt", 0);
    pluralFile(kStamps[2], "pluralother.txt", 2);
    AgeTree(PathInHome(QStringLiteral("w")));

    TestPanel panel;
    panel.Sweep = true;
    panel.SetWorkFileListView(true);
    EXPECT_EQ(Names(panel), (QStringList{QStringLiteral("noversion.txt"), QStringLiteral("pluralok.txt"),
                                         QStringLiteral("v17.txt")}));
    // What is not listed stays on disk, sweep or not.
    for (int i = 0; i < s; ++i)
        EXPECT_TRUE(QFileInfo::exists(one + QLatin1String(kStamps[i]))) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(QFileInfo::exists(a + QLatin1String(kStamps[i]) + QStringLiteral("/ListInfo.wrk")));
    EXPECT_TRUE(responder.Shown.empty()) << responder.LastText().toStdString();
}

TEST_F(WorkFilerList, TheSweepTakesOnlyOldUnclaimedFoldersOfItsOwnFilesUnderAStampName) {
    const QString w = PathInHome(QStringLiteral("sw/"));
    const QString outside = PathInHome(QStringLiteral("outside/"));
    QDir().mkpath(w);
    WriteFile(outside + QStringLiteral("keep.wrk"), "x");
    options.FWorkDirList = {w};
    struct Case {
        const char* What;
        QString Name;
        std::function<void(const QString&)> Make;
        bool Gone;
    };
    const auto folder = [&](const QString& N) { return MakeFolder(w, N); };
    const Case cases[] = {
        {"no information file", QString::fromLatin1(kStamps[0]), [&](const QString& N) { folder(N); }, true},
        {"FileInfo.dat unreadable", QString::fromLatin1(kStamps[1]),
         [&](const QString& N) { QDir().mkpath(folder(N) + QStringLiteral("FileInfo.dat")); }, false},
        {"SubWorkDirInfo.dat unreadable", QString::fromLatin1(kStamps[2]),
         [&](const QString& N) { QDir().mkpath(folder(N) + QStringLiteral("SubWorkDirInfo.dat")); }, false},
        {"FileInfo.dat without the values", QString::fromLatin1(kStamps[3]),
         [&](const QString& N) {
             WriteInfo(folder(N) + QStringLiteral("FileInfo.dat"), {{"Version", QStringLiteral("1")}});
         },
         false},
        {"a user's file", QString::fromLatin1(kStamps[4]),
         [&](const QString& N) { WriteFile(folder(N) + QStringLiteral("letter.txt"), "mine"); }, false},
        {"not a stamp name", QStringLiteral("Notes"), [&](const QString& N) { folder(N); }, false},
        {"a link out of the tree", QString::fromLatin1(kStamps[5]),
         [&](const QString& N) { QFile::link(outside.chopped(1), w + N); }, false},
    };
    for (const Case& c : cases)
        c.Make(c.Name);
    AgeTree(w);
    // Changed five minutes ago: another instance may be making it.
    const QString fresh = QString::fromLatin1(kStamps[6]);
    folder(fresh);
    AgeTree(w + fresh, 300);

    TestPanel panel;
    panel.SetWorkFileListView(true);
    EXPECT_TRUE(QFileInfo::exists(w + cases[0].Name)) << "no sweep without the first-instance mark";
    panel.Sweep = true;
    panel.SetWorkFileListView(true);
    for (const Case& c : cases)
        EXPECT_EQ(!QFileInfo::exists(w + c.Name) && !QFileInfo(w + c.Name).isSymLink(), c.Gone) << c.What;
    EXPECT_TRUE(QFileInfo::exists(w + fresh + QStringLiteral("/ListInfo.wrk")));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("keep.wrk")));
    EXPECT_TRUE(QFileInfo::exists(w + cases[4].Name + QStringLiteral("/Dir1/Str1")));
    // The start-up sweep takes the same test.
    CleanWorkDir({w});
    EXPECT_TRUE(QFileInfo::exists(w + cases[4].Name + QStringLiteral("/ListInfo.wrk")));
    EXPECT_TRUE(QFileInfo::exists(w + QStringLiteral("Notes/ListInfo.wrk")));
    EXPECT_TRUE(QFileInfo::exists(w + fresh));
}

TEST_F(WorkFilerList, ARowShowsItsWorkFileAndTheNumbersComeBackFromTheRegistry) {
    const QString w = PathInHome(QStringLiteral("rw/"));
    QDir().mkpath(w);
    options.FWorkDirList = {w};
    const QString dir = MakeFolder(w, QString::fromLatin1(kStamps[0]));
    WriteInfo(dir + QStringLiteral("FileInfo.dat"), {{"FileName", QStringLiteral("/docs/a.txt")},
                                                     {"IndWorkDirName", w},
                                                     {"IndWorkDirStr", w},
                                                     {"Version", QStringLiteral("32.05.01.02")},
                                                     {"LastCharIndex", QStringLiteral("-1")},
                                                     {"BookMarkCount", QStringLiteral("3")}});
    WriteInfo(dir + QStringLiteral("FileInfo.dat"),
              {{"EditType", QStringLiteral("2")},
               {"BoolInfo", QStringLiteral("4")},
               {"OpenTime", QStringLiteral("0")},
               {"SearchWordCount", QStringLiteral("7")}},
              QStringLiteral("FileInfo"));
    WriteInfo(MakeFolder(w, QString::fromLatin1(kStamps[1])) + QStringLiteral("FileInfo.dat"),
              {{"FileName", QStringLiteral("/docs/b.txt")}, {"IndWorkDirName", w}, {"IndWorkDirStr", w}});
    TestPanel panel;
    panel.SetWorkFileListView(true);
    ASSERT_EQ(panel.WorkFileListView.size(), 2u) << responder.LastText().toStdString();
    const int32_t row = panel.GetWorkFileListIndex(QStringLiteral("/docs/a.txt"));
    ASSERT_GE(row, 0);
    const auto cell = [&](int32_t Id) { return panel.Cell(row, Id); };
    EXPECT_EQ(cell(TWorkFilerForm::kExtCol), QStringLiteral("TXT"));
    EXPECT_EQ(cell(TWorkFilerForm::kCharsCol), QStringLiteral("1"));
    EXPECT_EQ(cell(TWorkFilerForm::kBookMarkCol), QStringLiteral("3"));
    EXPECT_EQ(cell(TWorkFilerForm::kEditCol), QStringLiteral("■"));
    EXPECT_EQ(cell(TWorkFilerForm::kWrapCol), QStringLiteral("W"));
    EXPECT_EQ(cell(TWorkFilerForm::kAppColumn), QString());
    EXPECT_EQ(cell(TWorkFilerForm::kOpenColumn), QString());
    EXPECT_EQ(cell(TWorkFilerForm::kTabCol), QString());
    EXPECT_EQ(cell(TWorkFilerForm::kSearchCol), QString()) << "a count of another search is not shown";
    EXPECT_EQ(cell(TWorkFilerForm::kOpenTimeCol), QString());
    EXPECT_EQ(cell(TWorkFilerForm::kFolderCol), QStringLiteral("/docs/"));
    EXPECT_EQ(cell(TWorkFilerForm::kWorkFolderCol), w);
    EXPECT_EQ(cell(TWorkFilerForm::kVersionCol), QStringLiteral("32.05.01.02"));
    EXPECT_EQ(cell(TWorkFilerForm::kNameCol), QStringLiteral("a"))
        << "no display-name parts chosen: the bare name";
    EXPECT_NE(cell(TWorkFilerForm::kCreateTimeCol + 13), QStringLiteral("0"));
    // Bookmark changes: one less, then below 1 empties the cell.
    panel.ChangeBookMark_WorkFileList(QStringLiteral("/docs/a.txt"), -1);
    EXPECT_EQ(cell(TWorkFilerForm::kBookMarkCol), QStringLiteral("2"));
    panel.ChangeBookMark_WorkFileList(QStringLiteral("/docs/a.txt"), -5);
    EXPECT_EQ(cell(TWorkFilerForm::kBookMarkCol), QString());

    // Numbers written at shutdown come back after the next build; a different count leaves them.
    panel.SetCell(row, TWorkFilerForm::kNoCol, QStringLiteral("2"));
    panel.SetCell(1 - row, TWorkFilerForm::kNoCol, QStringLiteral("1"));
    panel.RegisWrite_FileIndex();
    TestPanel next;
    next.SetWorkFileListView(true);
    next.RegisRead_FileIndex();
    EXPECT_EQ(next.Cell(next.GetWorkFileListIndex(QStringLiteral("/docs/a.txt")), TWorkFilerForm::kNoCol),
              QStringLiteral("2"));
    EXPECT_EQ(next.Cell(next.GetWorkFileListIndex(QStringLiteral("/docs/b.txt")), TWorkFilerForm::kNoCol),
              QStringLiteral("1"));
    WriteInfo(MakeFolder(w, QString::fromLatin1(kStamps[2])) + QStringLiteral("FileInfo.dat"),
              {{"FileName", QStringLiteral("/docs/c.txt")}, {"IndWorkDirName", w}, {"IndWorkDirStr", w}});
    TestPanel third;
    third.SetWorkFileListView(true);
    QStringList built;
    for (int32_t i = 0; i < 3; ++i)
        built << third.Cell(i, TWorkFilerForm::kNoCol);
    third.RegisRead_FileIndex();
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(third.Cell(i, TWorkFilerForm::kNoCol), built[i]);

    // Operable rows: "App" empty or this instance.
    third.WorkFileListView[0].Selected = third.WorkFileListView[1].Selected = true;
    third.SetCell(1, TWorkFilerForm::kAppColumn, QStringLiteral("2"));
    EXPECT_EQ(third.CanOperate_WFF(12), 1);
    EXPECT_EQ(third.CanOperate_WFF(11), 0);
    EXPECT_TRUE(TWorkFilerForm::IsSameApp(QString()));
    EXPECT_TRUE(TWorkFilerForm::IsSameApp(QStringLiteral("1")));
    EXPECT_FALSE(TWorkFilerForm::IsSameApp(QStringLiteral("2")));
}

TEST_F(WorkFilerList, ADamagedBookMarkFileIsReportedAndTheScanGoesOn) {
    const QString w = PathInHome(QStringLiteral("bw/"));
    QDir().mkpath(w);
    const auto bookMarks = [&](const char* Stamp, const char* File, int32_t Count, int Records,
                               int CutBytes) {
        const QString dir = MakeFolder(w, QString::fromLatin1(Stamp));
        WriteInfo(dir + QStringLiteral("FileInfo.dat"),
                  {{"FileName", QString::fromLatin1(File)}, {"IndWorkDirName", w}, {"IndWorkDirStr", w}});
        QByteArray bytes;
        plat::BinaryWriter b(bytes);
        b.U8(3);
        b.Utf16(QStringLiteral("1.0"));
        b.I32(Count);
        b.I64(99);
        b.I64(9);
        b.I64(8);
        for (int r = 0; r < Records; ++r) {
            b.U16(2);
            b.Utf16(QStringLiteral("id"));
            b.U16(1);
            b.Utf16(QStringLiteral("m"));
            b.I64(5);
            b.U32(4);
            b.F64(1.5);
            b.F64(2.5);
        }
        WriteFile(dir + QStringLiteral("BookMark.wrk"), bytes.chopped(CutBytes));
    };
    bookMarks(kStamps[0], "/docs/cut.txt", 2, 2, 5);
    bookMarks(kStamps[1], "/docs/toomany.txt", 100000, 1, 0);
    bookMarks(kStamps[2], "/docs/good.txt", 1, 1, 0);
    QStringList rows, reports;
    ScanBookMarkInfos(
        {w}, nullptr,
        [&](const TBookMarkInfo& B) {
            rows << QFileInfo(B.FileName).fileName() + u':' + QString::number(B.CharsCount);
        },
        [&](const QString& Routine, const QString& Damaged, const QString& FileName, const std::exception&) {
            reports << Routine + u' ' + QFileInfo(Damaged).fileName() + u' ' + FileName;
        });
    rows.sort();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("cut.txt:100"), QStringLiteral("good.txt:100")}));
    reports.sort();
    EXPECT_EQ(reports, (QStringList{QStringLiteral("LoadBookMarkInfoAll:2 BookMark.wrk /docs/cut.txt"),
                                    QStringLiteral("LoadBookMarkInfoAll:2 BookMark.wrk /docs/toomany.txt")}));
}
