// Searching and replacing in files on disk: the folder walk (links, own folders, masks, excluded
// folders), the file filters, hits across buffer borders in every encoding, replaced bytes per encoding,
// and a replace that never harms the original (stop, write failure, undecodable bytes, no hits, backups,
// read-only files, links).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <utime.h>

#include "Editors_Assist.h"
#include "M_ChangeCharCodes.h"
#include "M_DateTimes.h"
#include "M_Searchs.h"
#include "ScriptedResponder.h"
#include "Search_Datas.h"
#include "TestSupport.h"
#include "editor/editing/DiskSearchLists.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Datas.h"
#include "search/DefinedSearchFileInfo.h"
#include "search/SearchProgressF.h"
#include "search/SearchReplaceOption.h"
#include "foundation/CommonOptionDatas.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

// A file search for "abc" over a temporary tree, with a result list and a progress window.
struct FileRun {
    // These members outlive the pointers handed out below: the destructor body clears the globals
    // first, and only then are the members destroyed, in reverse order of declaration.
    TCommonOptionValues options;
    TDiskSearchLists list;
    TSearch s;
    TSearchProgressForm progress;
    QString root = testsupport::PathInHome(QStringLiteral("tree"));

    // Publishes the addresses of this object's members through global hosts, so two runs must not
    // be alive at once: the second would take over the hosts, and whichever ended first would
    // clear them for both. Tests that need a search and then a replace put the first FileRun in
    // its own scope or reuse the same one.
    FileRun() {
        CommonOptionDatas().CommonOptionForm = &options;
        SearchListHost().List = [this] { return &list; };
        SearchRunDatas().SearchProgressForm = &progress;
        // ReplaceListShowType and DSLCountLine are global and are not put back by the destructor.
        // Each new FileRun sets them again, so a test that changes the list type does so after
        // building its run.
        SearchRunDatas().ReplaceListShowType = 2;
        progress.Search = &s;
        // The work folder lies beside "tree", not in it, so what a run writes there is not met by
        // the walk over the tree. The test of the walk's own folder moves it inside on purpose.
        s.SearchFileWorkDir = testsupport::PathInHome(QStringLiteral("fsl/")) ;
        s.SearchType = TSearchType::stFolderSearch;
        // A line that ends in CR LF is listed with this mark at its end. Lines ended by a lone CR,
        // a lone LF or the end of the file are listed without one, which is how the expected hits
        // tell them apart.
        s.CRLF_SubStr = QStringLiteral("↵");
        s.OriginalSearchWord = QStringLiteral("abc");
        // Takes over the word and the search options set so far. A test that changes the word or
        // the case option afterwards has to call it again, or go through Replace, which calls it.
        s.SetSearchWordInfo(true);
        // Without a backup a replace leaves no second file beside the original. Tests about backup
        // names turn this on themselves.
        s.FRBO_MakeBackupFile = false;
        s.DoNotSearchFileExtSearching = false;
        QDir().mkpath(root);
        DSLCountLine() = true;
    }
    // Takes the pointers out of the global hosts while the members still exist, so that nothing
    // reached through a host can use a destroyed list, form or option set between two tests.
    ~FileRun() {
        SearchRunDatas().SearchProgressForm = nullptr;
        SearchListHost().List = nullptr;
        CommonOptionDatas().CommonOptionForm = nullptr;
    }
    QString Path(const QString& rel) const { return root + u'/' + rel; }
    // Creates the folders of the name first, so "sub/deep/z.txt" can be written into an empty
    // tree. An existing file is given the new bytes.
    void Write(const QString& rel, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(Path(rel)).path());
        testsupport::WriteFile(Path(rel), bytes);
    }
    // Turns the prepared search into a folder replace. It ends with SetSearchWordInfo, so the
    // search word and the regular expression options must be set before it. It also sets
    // SearchType, so a run over a defined list has to set its own type after this call. RunFolder
    // must then be given 14 instead of its default 13.
    void Replace(const QString& word) {
        s.SearchType = TSearchType::stFolderReplace;
        s.ReplaceSearching = true;
        s.OriginalReplaceWord = word;
        s.SetSearchWordInfo(true);
    }
    // A folder search over the tree with the given folder and mask texts.
    void RunFolder(const QString& dirs, const QString& masks, uint8_t type = 13) {
        // In the folder text ";" and "|" separate entries, and an entry that begins with a double
        // quote is left out of the search. The mask text is written in the same way.
        s.SearchDirName = dirs;
        s.SearchFileName = masks;
        // Splits the two texts into the lists the walk uses, so it must come after both are
        // assigned and before DiskSearch.
        s.SetSearchFileNameList();
        s.DiskSearch(type);
    }
    // The list's hit lines with the tree's folder left out of the names.
    QStringList Hits() {
        // The text of all blocks is joined before it is split into lines, so the result does not
        // depend on where one block ends and the next begins.
        QString all;
        TCommonData* c = list.FCommon;
        for (int32_t k = 0; k < c->C_Lines->Count(); ++k) {
            PStrMass b = c->C_Lines->Get(k);
            // A block's text may have to be loaded before it can be read. It is given back below
            // only if this call loaded it, so the loop leaves the list as it found it.
            const bool loaded = DoLoadMassInfo(list.ActiveEditor(), k);
            // Only the first CharCount characters of the block's string are taken as its text.
            all += b->MassStr.left(b->CharCount);
            if (loaded) DeleteMassInfo(list.ActiveEditor(), b);
        }
        all.remove(QChar(0xFFFF));
        // DEL stands for a line end in the program's text, so it is turned into LF before the
        // split.
        all.replace(QChar(0x7F), u'\n');
        // A hit line has the form name(line,column,length), a colon, a tab and the text, with line
        // and column counted from 1. Keeping the lines that contain colon and tab drops headings
        // as well as the empty pieces the split makes between CR and LF.
        QStringList hits = all.split(QRegularExpression(QStringLiteral("[\r\n]"))).filter(QStringLiteral(":\t"));
        for (QString& h : hits) h.remove(root + u'/');
        return hits;
    }
    // Names of temporary replace files left directly in the tree's top folder, hidden ones
    // included. Subfolders are not looked into, so a test that replaces deeper down has to walk
    // the tree itself.
    QStringList LeftOvers() const {
        QStringList found;
        for (const QFileInfo& f : QDir(root).entryInfoList(QDir::Files | QDir::Hidden))
            if (f.fileName().contains(QStringLiteral(".reptmp"))) found << f.fileName();
        return found;
    }
};

// Text in the encoding Code, with its byte-order mark.
QByteArray Encoded(TCharacterCodeType Code, const QString& Text) {
    // Builds both the files to be read and the bytes expected after a replace. Codes with a
    // byte-order mark get it in front even for an empty text; the plain UTF-16 codes get none.
    QByteArray out;
    switch (Code) {
    case ccShift_JIS: ToSJis(Text, out); return out;
    case ccJIS: ToJis(Text, out); return out;
    case ccEUC_JP: ToEUCjp(Text, out); return out;
    case ccUTF8: ToUTF8(Text, out); return out;
    case ccUTF8_BOM: ToUTF8(Text, out); return QByteArray("\xEF\xBB\xBF") + out;
    case ccUTF7: ToUTF7(Text, out); return out;
    default: break;
    }
    // The codes not handled by the switch are written as UTF-16, low byte first unless the code is
    // one of the two big-endian ones.
    const bool be = Code == ccUTF16BE || Code == ccUTF16BE_BOM;
    if (Code == ccUTF16LE_BOM) out = QByteArray("\xFF\xFE");
    if (Code == ccUTF16BE_BOM) out = QByteArray("\xFE\xFF");
    for (const QChar c : Text) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        // Each unit is written as two bytes: U+3042 becomes 42 30 in little-endian and 30 42 in
        // big-endian order. A surrogate pair is two units and comes out in its right order too.
        out += be ? QByteArray{&hi, 1} + QByteArray{&lo, 1} : QByteArray{&lo, 1} + QByteArray{&hi, 1};
    }
    return out;
}

// Sets access and modification time alike, in whole seconds. A time with a fraction would not
// compare equal when read back. The assertion leaves only this helper, so the calling test goes on
// after a failure.
void SetTime(const QString& Path, const QDateTime& T) {
    utimbuf t{time_t(T.toSecsSinceEpoch()), time_t(T.toSecsSinceEpoch())};
    ASSERT_EQ(utime(QFile::encodeName(Path).constData(), &t), 0);
}
} // namespace

namespace {
// The rows of a defined list, as the dialog would show them, for a run over the list.
struct DefinedList : TDefinedSearchFileHost {
    TM_ListView view;
    TDefinedSearchFileList list;
    // Which rows a run takes: with 1 the whole list is searched, with 2 the current row of the
    // view alone.
    uint8_t run = 1;
    int32_t started = 0;
    // The list needs its view before the columns are set. The object then registers itself as the
    // host through which DiskSearch asks for the rows, so it must be alive during the run.
    DefinedList() {
        view.SetCheckboxes(true);
        list.ListView = &view;
        list.SetColumns(DS_DefaultColumnInfos());
        DefinedSearchFileHost() = this;
    }
    ~DefinedList() override { DefinedSearchFileHost() = nullptr; }
    bool DefinedSearchFileShowing() const override { return true; }
    const TDefinedSearchFileList& DefinedSearchFileRows() const override { return list; }
    uint8_t DefinedSearchFileRunType() const override { return run; }
    // Only counts the calls, so that a test can see that the run reported its start to the host
    // once.
    void Start_DiskSearchFrom_DSFF() override { ++started; }
    // Appends one row: the mark that says whether it is walked, the kind, the file name or masks,
    // and the folder. F names a single file and M a folder with masks. The last two columns differ
    // by kind. The sixth is the encoding as a number, as the test that fills it from
    // TCharacterCodeType shows.
    void Add(const char* Kind, const QString& Dir, const char* Name, bool Ticked = true, const char* Mark = "○") {
        const bool mask = QString::fromUtf8(Kind) == u"M";
        ASSERT_NE(list.AddSearchFileInfo(true, Ticked,
                                         {U(Mark), U(Kind), U(Name), QString(), Dir, mask ? U("0") : U("1"),
                                          mask ? U("10") : U("00")}),
                  nullptr);
    }
};
} // namespace

// The rows overlap on purpose: "sub/x.txt" fits the F row and both M rows, and the files under
// "sub" fit two M rows. Each file must still turn up once, in the order of the rows: the F row's
// file, then the rest of "sub", then what the root row adds.
TEST(FolderSearch, DefinedListSearchesAndReplacesEachFileOnce) {
    ScriptedResponder answers;
    FileRun r;
    for (const char* name : {"top.txt", "sub/x.txt", "sub/y.txt", "sub/deep/z.txt", "off/o.txt"})
        r.Write(QString::fromUtf8(name), "abc\n");
    DefinedList d;
    // The F row and the M rows name their folders without a trailing "/".
    d.Add("F", r.Path(U("sub")), "x.txt");
    d.Add("M", r.Path(U("sub")), "*.txt");
    d.Add("M", r.root, "*.txt");
    // A ticked "×" row is not walked, and its folder stays out of the other rows' walks.
    d.Add("M", r.Path(U("off")), "*.*", true, "×");
    // The constructor set a folder search, so the type is changed here; 11 is the matching run
    // number for a search over the list, and 12 for a replace.
    r.s.SearchType = TSearchType::stDefinedFileSearch;
    r.s.DiskSearch(11);
    EXPECT_EQ(d.started, 1);
    const QStringList all = {U("sub/x.txt(1,1,3):\tabc"), U("sub/y.txt(1,1,3):\tabc"),
                             U("sub/deep/z.txt(1,1,3):\tabc"), U("top.txt(1,1,3):\tabc")};
    EXPECT_EQ(r.Hits(), all) << r.Hits().join(u'|').toStdString();

    // The current row alone: the M row of "sub", whose own F row's file is left to that row.
    d.run = 2;
    // The index counts from 0, so 1 is the second row added.
    d.view.SetItemIndex(1);
    r.s.DiskSearch(11);
    EXPECT_EQ(r.Hits(), QStringList({U("sub/y.txt(1,1,3):\tabc"), U("sub/deep/z.txt(1,1,3):\tabc")}))
        << r.Hits().join(u'|').toStdString();

    d.run = 3;
    // The new word contains the old one twice, so a file handled twice would show it: one replace
    // makes "abcabc", a second would make four times "abc". Comparing the whole file therefore
    // proves that each was replaced once.
    r.Replace(U("abcabc"));
    // Must follow Replace, which has just set the type of a folder replace.
    r.s.SearchType = TSearchType::stDefinedFileReplace;
    r.s.DiskSearch(12);
    for (const char* name : {"top.txt", "sub/x.txt", "sub/y.txt", "sub/deep/z.txt"})
        EXPECT_EQ(testsupport::ReadFile(r.Path(U(name))), "abcabc\n") << name;
    EXPECT_EQ(testsupport::ReadFile(r.Path(U("off/o.txt"))), "abc\n");
    EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
}

// Each file without a hit is there for one reason: c.log fails the mask, d.txt lies in the
// excluded folder, e.txt in the search's own work folder, and o.txt can be reached only through a
// link.
TEST(FolderSearch, WalkStaysInsideTheTreeAndLeavesOwnAndExcludedFolders) {
    ScriptedResponder answers;
    FileRun r;
    r.Write(QStringLiteral("a.txt"), "abc\n");
    r.Write(QStringLiteral("sub/b.txt"), "x abc\n");
    r.Write(QStringLiteral("sub/c.log"), "abc\n");
    r.Write(QStringLiteral("skip/d.txt"), "abc\n");
    r.Write(QStringLiteral("fsl/e.txt"), "abc\n");
    const QString outside = testsupport::PathInHome(QStringLiteral("outside"));
    QDir().mkpath(outside);
    testsupport::WriteFile(outside + QStringLiteral("/o.txt"), "abc\n");
    // A link back to the root makes a cycle. A walk that followed it would list a.txt again under
    // longer and longer names; the second link would lead out of the tree.
    ASSERT_TRUE(QFile::link(r.root, r.Path(QStringLiteral("sub/loop"))));
    ASSERT_TRUE(QFile::link(outside, r.Path(QStringLiteral("sub/out"))));
    // Moves the work folder into the tree, where e.txt would otherwise match the mask and be
    // listed.
    r.s.SearchFileWorkDir = r.Path(QStringLiteral("fsl/"));
    r.s.SubDirSearching = true;
    // The tree is also named a second time, with a trailing "/": it is walked once.
    r.RunFolder(r.root + QStringLiteral(";") + r.root + QStringLiteral("/|\"") + r.Path(QStringLiteral("skip")),
                QStringLiteral("*.txt"));
    EXPECT_EQ(r.Hits(), QStringList({U("a.txt(1,1,3):\tabc\n").trimmed(), U("sub/b.txt(1,3,3):\tx abc")}))
        << r.Hits().join(u'|').toStdString();
    EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
}

// What is measured is the text in the UseOriginal fields, and only when the word comes from a
// file. 10,000,001 characters are too many then, ten are not, and the same long text typed as a
// word is not refused.
TEST(FolderSearch, AWordFileIsTooLargeByItsTextNotByItsName) {
    ScriptedResponder answers;
    struct Row {
        bool fromFile;
        qsizetype length;
        bool tooLarge;
    } rows[] = {{true, 10'000'001, true}, {true, 10, false}, {false, 10'000'001, false}};
    for (const Row& row : rows) {
        FileRun r;
        r.s.IsSearchWordFile = r.s.IsReplaceWordFile = row.fromFile;
        r.s.OriginalSearchWordFile = r.s.OriginalReplaceWordFile = r.Path(QStringLiteral("w.txt"));
        // For a word taken from a file these fields hold the file's path, which is short in every
        // row. A check that measured them would miss the first row.
        r.s.OriginalSearchWord = r.s.OriginalReplaceWord = r.s.OriginalSearchWordFile;
        // The text is put in directly, so w.txt does not have to be written.
        r.s.UseOriginalSearchWord = r.s.UseOriginalReplaceWord = QString(row.length, u'q');
        r.RunFolder(r.root, QStringLiteral("*.txt"));
        EXPECT_EQ(r.s.ResultSearchData.sdSearchWordTooLarge, row.tooLarge) << row.fromFile << ' ' << row.length;
        EXPECT_EQ(r.s.ResultSearchData.sdReplaceWordTooLarge, row.tooLarge) << row.fromFile << ' ' << row.length;
    }
}

// Of the seven files b.log fits no mask, old.BAK fits "*.bak" but is taken out again by the
// excluded mask, and "sub/d.txt" lies in the excluded folder. The tree needs a file system on
// which "Sub" and "sub" are two folders.
TEST(FolderSearch, MasksMatchWithoutCaseWhileFoldersKeepTheirs) {
    ScriptedResponder answers;
    FileRun r;
    for (const char* name : {"README.TXT", "Notes.Txt", "a.txt", "b.log", "old.BAK", "Sub/c.txt", "sub/d.txt"})
        r.Write(QString::fromUtf8(name), "abc");
    r.s.SubDirSearching = true;
    // The excluded mask is written in another case than the file it leaves out; the excluded
    // folder "sub" is not "Sub".
    r.RunFolder(r.root + QStringLiteral(";\"") + r.Path(QStringLiteral("sub")), QStringLiteral("*.txt;*.bak;\"*.Bak"));
    QStringList hits = r.Hits();
    // Sorted because the order of the walk does not matter here. The comparison goes by code unit,
    // which puts capitals before small letters: N, R, S, a.
    hits.sort();
    EXPECT_EQ(hits, QStringList({U("Notes.Txt(1,1,3):\tabc"), U("README.TXT(1,1,3):\tabc"), U("Sub/c.txt(1,1,3):\tabc"),
                                 U("a.txt(1,1,3):\tabc")}))
        << hits.join(u'|').toStdString();
}

// README has no dot and must still match "*.*". The mask takes out c.bak, and the extension list
// takes out b.exe, SETUP.EXE, PHOTO.JPG and e.Dll without regard to case, which leaves three
// files.
TEST(FolderSearch, EveryNameMatchesStarDotStarAndExcludedMasksAndExtensionsApply) {
    ScriptedResponder answers;
    FileRun r;
    for (const char* name : {"README", "a.txt", "b.exe", "c.bak", "d.Txt", "SETUP.EXE", "PHOTO.JPG", "e.Dll"})
        r.Write(QString::fromUtf8(name), "abc");
    r.s.DoNotSearchFileExtSearching = true;
    // The built-in list holds "exe", "dll" and "jpg".
    r.s.DoNotSearchFileExts = BuiltInDoNotSearchFileExts();
    r.RunFolder(r.root, QStringLiteral("*.*;\"*.bak"));
    EXPECT_EQ(r.Hits(), QStringList({U("README(1,1,3):\tabc"), U("a.txt(1,1,3):\tabc"), U("d.Txt(1,1,3):\tabc")}))
        << r.Hits().join(u'|').toStdString();
    // The extension is what follows the last dot of the name itself. "exe" has no dot and "x."
    // nothing after it, "x.exe.txt" counts as "txt", and the dot in "dir.EXE/readme" belongs to
    // the folder.
    const struct {
        const char* Name;
        bool Excluded;
    } cases[] = {{"exe", false}, {"x.exe", true}, {"SETUP.EXE", true}, {"PHOTO.JPG", true},
                 {"x.Dll", true}, {"x.exe.txt", false}, {"x.", false}, {"dir.EXE/readme", false}};
    for (const auto& c : cases)
        EXPECT_EQ(r.s.IsDoNotSearchExt(QString::fromUtf8(c.Name)), c.Excluded) << c.Name;
    r.s.DoNotSearchFileExtSearching = false;
    EXPECT_FALSE(r.s.IsDoNotSearchExt(QStringLiteral("SETUP.EXE"))) << "the exclusion off";
}

// IsJustFile is asked directly, one filter at a time, with a file of exactly 100 bytes, so that
// limits of 99, 100 and 101 show whether a bound is included.
TEST(FolderSearch, SizeTimeAndReadOnlyFiltersKeepTheirBounds) {
    FileRun r;
    const QString f = r.Path(QStringLiteral("f.txt"));
    r.Write(QStringLiteral("f.txt"), QByteArray(100, 'x'));
    const QDate day(2024, 1, 31);
    // Times are compared as a number of days, so the whole part is midnight, d + 0.5 is noon and d
    // + 1 the next midnight.
    const double d = std::floor(DateTimeFromQDateTime(QDateTime(day, QTime(0, 0))));
    // The last millisecond of the day, 86399.999 of its 86400 seconds. A file written at
    // 23:59:59.5 is still inside; an end at 23:59:59 would lose it.
    const double endOfDay = d + (86400.0 - 0.001) / 86400.0;
    struct Row {
        const char* what;
        std::function<void(TSearch&)> set;
        QTime written;
        bool passes;
    };
    // With a single bound the limit is in the Start field, for "at most" as well; the Stop field
    // counts only for a range or a single day. Without HourMinuteSearching_Write a date means the
    // whole day, so a file of 23:59 passes "up to that day". With it, 12:00:01 is later than noon
    // and fails.
    const Row rows[] = {
        {"size from-to inclusive", [](TSearch& s) { s.FileSizeSearching = true; s.FileSizeRange = srRange; s.StartFileSize = 100; s.StopFileSize = 100; }, QTime(12, 0), true},
        {"size at least", [](TSearch& s) { s.FileSizeSearching = true; s.FileSizeRange = srStart; s.StartFileSize = 100; }, QTime(12, 0), true},
        {"size at most", [](TSearch& s) { s.FileSizeSearching = true; s.FileSizeRange = srStop; s.StartFileSize = 100; }, QTime(12, 0), true},
        {"size at most one less", [](TSearch& s) { s.FileSizeSearching = true; s.FileSizeRange = srStop; s.StartFileSize = 99; }, QTime(12, 0), false},
        {"size at least one more", [](TSearch& s) { s.FileSizeSearching = true; s.FileSizeRange = srStart; s.StartFileSize = 101; }, QTime(12, 0), false},
        {"before the day by date at 23:59", [d](TSearch& s) { s.FileTimeSearching_Write = true; s.FileTimeRange_Write = srStop; s.StartDateTime_Write = d; }, QTime(23, 59), true},
        {"after the day by date", [d](TSearch& s) { s.FileTimeSearching_Write = true; s.FileTimeRange_Write = srStart; s.StartDateTime_Write = d + 1; }, QTime(23, 59), false},
        {"only the day at 23:59:59.5", [d, endOfDay](TSearch& s) { s.FileTimeSearching_Write = true; s.HourMinuteSearching_Write = true; s.FileTimeRange_Write = srOnly; s.StartDateTime_Write = d; s.StopDateTime_Write = endOfDay; }, QTime(23, 59, 59, 500), true},
        {"with time, before noon", [d](TSearch& s) { s.FileTimeSearching_Write = true; s.HourMinuteSearching_Write = true; s.FileTimeRange_Write = srStop; s.StartDateTime_Write = d + 0.5; }, QTime(12, 0, 1), false},
    };
    for (const Row& row : rows) {
        // A new search for each row, so no filter of an earlier row is still on.
        TSearch s;
        row.set(s);
        const QDateTime when(day, row.written);
        QFile file(f);
        // The file has to be open for its time to be set. The QFileInfo below is made after that,
        // because it keeps what it has once read.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
        file.close();
        EXPECT_EQ(s.IsJustFile(QFileInfo(f)), row.passes) << row.what;
    }
    // Read-only is the missing write bit, whoever runs the search.
    TSearch s;
    s.ExtractFileAttr = 1 | 2 | 4 | 32;
    EXPECT_TRUE(s.IsJustFile(QFileInfo(f))) << "hidden, system and archive never apply";
    // Taking away the write bits is the only change between the two checks, so it alone turns the
    // answer from true to false.
    QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_FALSE(s.IsJustFile(QFileInfo(f)));
}

// A hit must not depend on where the file is cut into pieces, and a word must not be put together
// across a line end: "xab" CR LF "c" and "ab" LF "c" in the text are no hits, while "abcabc" gives
// two that touch.
TEST(FolderSearch, HitsAcrossBufferBordersAreFoundOnceInEveryEncoding) {
    const QString text = U("abc あい abc\r\nxab\r\nc abcabc\rいab\nc\r\n日本abc");
    const QStringList expected = {U("f(1,1,3):\tabc あい abc↵"), U("f(1,8,3):\tabc あい abc↵"), U("f(3,3,3):\tc abcabc"),
                                  U("f(3,6,3):\tc abcabc"), U("f(6,3,3):\t日本abc")};
    const TCharacterCodeType codes[] = {ccShift_JIS, ccJIS,         ccEUC_JP, ccUTF16LE, ccUTF16LE_BOM, ccUTF16BE,
                                        ccUTF16BE_BOM, ccUTF8, ccUTF8_BOM, ccUTF7};
    for (const TCharacterCodeType code : codes) {
        // The large piece holds the whole text. Pieces of 7 bytes cut UTF-16 units in half, and
        // pieces of 4 cut the six bytes that "あい" takes in UTF-8 as well as the word itself.
        for (const int chunk : {1 << 20, 7, 4}) {
            SCOPED_TRACE(testing::Message() << "code " << int(code) << " chunk " << chunk);
            ScriptedResponder answers;
            FileRun r;
            // Small limits here and in the next two lines, so that the short file is not read and
            // searched in a single step.
            r.s.ExternalReadTarget = 5;
            r.s.SearchAnalysisRangeCharCount = 1;
            r.s.ExternalChunkBytes = chunk;
            r.Write(QStringLiteral("f"), Encoded(code, text));
            r.s.SearchFileCharCode = code;
            r.RunFolder(r.root, QStringLiteral("f"));
            QStringList hits = r.Hits();
            EXPECT_EQ(hits, expected) << hits.join(u'|').toStdString();
            // 3 means that the file was read to its end; a file given up on the way leaves 2.
            EXPECT_EQ(r.s.DSF_DidSearchType, 3);
        }
    }
}

// The progress label shows the part of each file read as its buffers are filled, in a search and in a
// replace: from 0 % up to 100 %; 100 % at once for a file the walk's workers found without a hit, and
// 0 % for an empty file; the size label shows the file's size.
TEST(FolderSearch, TheProgressLabelShowsThePartOfEachFileRead) {
    // Ten lines of ten bytes make 100 bytes, the size the label has to show.
    QByteArray text;
    for (int i = 0; i < 10; ++i)
        text += "abc xxxxx\n";
    const struct {
        const char* Word;
        bool Replace;
        QByteArray Bytes;
        const char* Size;
        int Workers; // the walk's workers judging files ahead: -1 the program's number, 0 none
    } cases[] = {{"abc", false, text, "100 ﾊﾞｲﾄ", -1},
                 {"abc", true, text, "100 ﾊﾞｲﾄ", -1},
                 {"qqq", false, text, "100 ﾊﾞｲﾄ", -1},
                 {"qqq", false, text, "100 ﾊﾞｲﾄ", 0},
                 {"abc", false, QByteArray(), nullptr, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Word << " replace " << c.Replace << " bytes " << c.Bytes.size()
                                        << " workers " << c.Workers);
        ScriptedResponder answers;
        FileRun r;
        r.s.OriginalSearchWord = U(c.Word);
        // The word was changed after the constructor had taken over the old one.
        r.s.SetSearchWordInfo(true);
        if (c.Replace) r.Replace(QStringLiteral("x"));
        r.s.ExternalReadTarget = 5;
        r.s.SearchAnalysisRangeCharCount = 1;
        r.s.ExternalChunkBytes = 7;
        r.s.SearchFileCharCode = ccUTF8;
        r.s.ExternalScanWorkers = c.Workers;
        r.Write(QStringLiteral("f.txt"), c.Bytes);
        // Every look at the window's clock notes the percentage shown at that moment.
        QStringList percents, sizes;
        int64_t now = 0;
        // The window's clock is used as a probe: it is asked while the run goes on, and each
        // answer is 1000 later than the one before, so time passes for the window without any
        // waiting.
        r.progress.Clock = [&] {
            const QString shown = r.progress.SearchProgressLabel->text();
            // Takes only a finished percentage of three places, such as "  0 %", " 49 %" or "100
            // %". Whatever else the label holds before or between files is skipped.
            if (QRegularExpression(QStringLiteral("^[ \\d]{2}\\d %$")).match(shown).hasMatch()) {
                percents << shown;
                sizes << r.progress.SizeLabel->text() + r.progress.SearchSizeLabel->text();
            }
            return now += 1000;
        };
        r.RunFolder(r.root, QStringLiteral("f.txt"), c.Replace ? 14 : 13);
        if (!c.Size) {
            EXPECT_EQ(percents, QStringList{U("  0 %")});
            continue;
        }
        // With workers the file has been judged ahead and is not read again, so 100 % is the only
        // value. With 0 workers the same word falls through to the checks below, because the walk
        // reads the file itself.
        if (QByteArray(c.Word) == "qqq" && c.Workers != 0) {
            EXPECT_EQ(percents, QStringList{U("100 %")});
            continue;
        }
        ASSERT_GE(percents.size(), 3) << percents.join(u'|').toStdString();
        EXPECT_EQ(percents.front(), U("  0 %"));
        EXPECT_EQ(percents.back(), U("100 %"));
        // Comparing the labels as strings works because they are padded to one width: a blank
        // sorts before a digit, so " 98 %" comes before "100 %".
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << percents.join(u'|').toStdString();
        // Pieces of 7 bytes out of 100 leave room for about fifteen different readings; four are
        // enough to show that the label moved during the file and not only at its ends.
        EXPECT_GE(QSet<QString>(percents.begin(), percents.end()).size(), 4)
            << percents.join(u'|').toStdString();
        sizes.removeDuplicates();
        EXPECT_EQ(sizes, QStringList{U("ファイルサイズ ：") + U(c.Size)});
        EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
    }
}

// The whole file is compared with a fresh encoding of the expected text, so the byte-order mark,
// the line ends and, in JIS and UTF-7, the places where the character set is switched all have to
// agree.
TEST(FolderSearch, ReplaceWritesTheFilesOwnEncodingAndMark) {
    // The first 30 characters, used with the small pieces, hold two hits, each kind of line end
    // and one "x". The rest is a line of 3 MiB that ends in a third hit directly before "日本"; once
    // replaced, old and new characters have to form one run with no switch of character set
    // between them.
    const QString text = U("abc あい abc\r\nxab\r\nc ab\rいab\nc\r\n") + QString(3 * 1024 * 1024, u'x') + U("abc日本");
    const TCharacterCodeType codes[] = {ccShift_JIS, ccJIS,         ccEUC_JP, ccUTF16LE, ccUTF16LE_BOM, ccUTF16BE,
                                        ccUTF16BE_BOM, ccUTF8, ccUTF8_BOM, ccUTF7};
    for (const TCharacterCodeType code : codes) {
        for (const int chunk : {1 << 20, 5}) {
            SCOPED_TRACE(testing::Message() << "code " << int(code) << " chunk " << chunk);
            ScriptedResponder answers;
            FileRun r;
            r.Replace(U("日本"));
            r.s.ExternalChunkBytes = chunk;
            // A short text keeps the small chunks quick; the long line is read in the program's sizes.
            const QString t = chunk < 100 ? text.left(30) : text;
            QString want = t;
            want.replace(QStringLiteral("abc"), U("日本"));
            r.Write(QStringLiteral("f.txt"), Encoded(code, t));
            r.s.SearchFileCharCode = code;
            r.RunFolder(r.root, QStringLiteral("*.txt"), 14);
            // Compared inside EXPECT_TRUE, so that a failure does not print several megabytes.
            EXPECT_TRUE(testsupport::ReadFile(r.Path(QStringLiteral("f.txt"))) == Encoded(code, want));
            EXPECT_TRUE(r.LeftOvers().isEmpty());
            EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
        }
    }
}

// "a1" becomes "<1>" and "a22" becomes "<22>": the group is filled in from each match, and "b3" is
// left alone.
TEST(FolderSearch, PatternReplacementIsExpandedFromTheMatch) {
    ScriptedResponder answers;
    FileRun r;
    r.Write(QStringLiteral("f.txt"), "a1 a22 b3\n");
    // The options go before the call to Replace, which reads them when it sets up the words.
    r.s.Regular_ExpressionSearching = true;
    r.s.ReplaceRegular_ExpressionSearching = true;
    r.s.OriginalSearchWord = QStringLiteral("a(\\d+)");
    r.Replace(QStringLiteral("<$1>"));
    // With 3 the list shows each hit twice, the old line and then the new one; set here because
    // the constructor chose 2.
    SearchRunDatas().ReplaceListShowType = 3;
    r.RunFolder(r.root, QStringLiteral("*.txt"), 14);
    EXPECT_EQ(testsupport::ReadFile(r.Path(QStringLiteral("f.txt"))), QByteArray("<1> <22> b3\n"));
    // Old positions count in the old text, new ones in the text as replaced so far. The second hit
    // is at 4 in the old line and at 5 in the new, because "<1>" is one character longer than
    // "a1". The old lines carry the backup name although this run makes no backup.
    EXPECT_EQ(r.Hits(), QStringList({U("f.bak(1,1,2):\ta1 a22 b3"), U("f.txt(1,1,3):\t<1> a22 b3"),
                                     U("f.bak(1,4,3):\ta1 a22 b3"), U("f.txt(1,5,4):\t<1> <22> b3")}))
        << r.Hits().join(u'|').toStdString();
}

// After each row the file must have its old bytes and its old time, and no temporary file may
// remain. Rows without hits pass in silence, and so does a stop by the user; text that cannot be
// written back and a failed write are reported.
TEST(FolderSearch, AReplaceNeverHarmsTheOriginal) {
    // 200,008 bytes with a hit at each end: large enough for many pieces and for the size limit,
    // and with work left to do after the first hit.
    const QByteArray big = QByteArray("abc\n") + QByteArray("zzzz\n").repeated(40000) + QByteArray("abc\n");
    struct Row {
        const char* what;
        QByteArray bytes;
        // Run just before the search; empty for the rows that need no preparation. The same field
        // marks the rows whose file must not be read to its end.
        std::function<void(FileRun&)> before;
        bool reported;
    };
    const Row rows[] = {
        {"no hits", QByteArray("nothing here\n"), {}, false},
        {"empty", QByteArray(), {}, false},
        {"undecodable Shift_JIS", QByteArray("abc \x81\x20 abc\n"), {}, true},
        {"a DEL character", QByteArray("abc \x7f abc\n"), {}, true},
        {"stopped mid-file", big,
         [](FileRun& r) {
             // In pieces of 1000 bytes the file takes about 200 steps, which leaves the timer
             // below a chance to run between them.
             r.s.ExternalReadTarget = 1000;
             r.s.ExternalChunkBytes = 1000;
             // Break once the file's first pass found its hit.
             auto check = std::make_shared<std::function<void(int)>>();
             *check = [&r, check](int left) {
                 // Asks again on the next turn of the event loop until a hit has been counted. The
                 // count of 1000 tries ends the chain if none comes.
                 if (r.s.SearchedWordCount > 0) r.s.StopSearching = true;
                 else if (left > 0) QTimer::singleShot(0, [check, left] { (*check)(left - 1); });
             };
             // The first look waits for the event loop too, so it happens inside the run, when the
             // search handles messages.
             QTimer::singleShot(0, [check] { (*check)(1000); });
         },
         false},
        {"write failure", big,
         [](FileRun&) {
             // Writing past the limit normally raises a signal that ends the process. With the
             // signal ignored the write fails with an error instead, which is what the replace has
             // to deal with.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit l{};
             getrlimit(RLIMIT_FSIZE, &l);
             // The new text of 200,004 bytes passes 100,000 about half way, so the failure comes
             // after part of it has been written. Only the soft limit is lowered, so the process
             // can raise it again.
             l.rlim_cur = 100000;
             setrlimit(RLIMIT_FSIZE, &l);
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ScriptedResponder answers;
        FileRun r;
        r.Replace(QStringLiteral("X"));
        // Named so that the bytes 81 20 are judged as Shift_JIS, where 20 cannot follow the lead
        // byte 81.
        r.s.SearchFileCharCode = ccShift_JIS;
        r.Write(QStringLiteral("f.txt"), row.bytes);
        const QDateTime old(QDate(2020, 5, 6), QTime(7, 8, 9));
        // Set after the file is written, since writing would change it. A file rewritten with the
        // same bytes would then be caught by its time.
        SetTime(r.Path(QStringLiteral("f.txt")), old);
        if (row.before) row.before(r);
        r.RunFolder(r.root, QStringLiteral("*.txt"), 14);
        rlimit l{};
        getrlimit(RLIMIT_FSIZE, &l);
        // The limit holds for the whole process, so it is lifted after each row; for the rows that
        // did not lower it this changes nothing that matters here.
        l.rlim_cur = l.rlim_max;
        setrlimit(RLIMIT_FSIZE, &l);
        EXPECT_TRUE(testsupport::ReadFile(r.Path(QStringLiteral("f.txt"))) == row.bytes);
        EXPECT_EQ(QFileInfo(r.Path(QStringLiteral("f.txt"))).lastModified(), old);
        EXPECT_TRUE(r.LeftOvers().isEmpty()) << r.LeftOvers().join(u',').toStdString();
        EXPECT_EQ(!answers.Shown.empty(), row.reported) << answers.LastText().toStdString();
        if (row.before) {
            EXPECT_EQ(r.s.DSF_DidSearchType, 2) << "the file was not read to its end";
        }
    }
}

// First the backup name alone, worked out from options and file name, and then a replace over real
// files: one read-only, one whose backup name is taken and one reached through a link.
TEST(FolderSearch, BackupNamesNeverOverwriteAndLinksAndModesStay) {
    struct Row {
        const char* file;
        bool topUse, endUse, extUse;
        const char* top;
        const char* end;
        const char* ext;
        const char* expected; // empty: refused
    };
    // A name that would be the file's own is not used: "a.bak" gives "a.ba0", and a chosen
    // extension "txt" for "a.txt" falls back to "bak". "a.BAK" may become "a.bak", since the two
    // names differ in case. Additions that would lead to another folder, "../" in front or ".." as
    // extension, are refused.
    const Row rows[] = {
        {"a.txt", false, false, false, "", "", "", "a.bak"},
        {"a.bak", false, false, false, "", "", "", "a.ba0"},
        {"a.BAK", false, false, false, "", "", "", "a.bak"},
        {"a.txt", true, true, false, "old_", "_1", "", "old_a_1.txt"},
        {"a.txt", false, false, true, "", "", "orig", "a.orig"},
        {"a.txt", false, false, true, "", "", "txt", "a.bak"},
        {"noext", false, true, false, "", "~", "", "noext~"},
        {"a.txt", true, false, false, "../", "", "", ""},
        {"a.txt", false, false, true, "", "", "..", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        TSearch s;
        s.FRBO_MakeBackupFile = true;
        s.FRBO_FileTopAddStr_Use = row.topUse;
        s.FRBO_FileEndAddStr_Use = row.endUse;
        s.FRBO_ChangeExt_Use = row.extUse;
        s.FRBO_FileTopAddStr = U(row.top);
        s.FRBO_FileEndAddStr = U(row.end);
        s.FRBO_ChangeExt = U(row.ext);
        const QString name = QStringLiteral("/d/") + U(row.file);
        if (*row.expected)
            EXPECT_EQ(s.GetBackupFileName(name), QStringLiteral("/d/") + U(row.expected));
        else
            EXPECT_THROW(s.GetBackupFileName(name), ESearchError);
    }
    TSearch off;
    off.FRBO_MakeBackupFile = false;
    // With backups off the name comes back unchanged.
    EXPECT_EQ(off.GetBackupFileName(QStringLiteral("/d/a.txt")), QStringLiteral("/d/a.txt"));

    // A replace keeps the old text under the backup name; an existing backup stops the replace.
    ScriptedResponder answers;
    FileRun r;
    r.Replace(QStringLiteral("X"));
    r.s.FRBO_MakeBackupFile = true;
    r.Write(QStringLiteral("a.txt"), "abc\n");
    r.Write(QStringLiteral("b.txt"), "abc\n");
    r.Write(QStringLiteral("b.bak"), "older\n");
    r.Write(QStringLiteral("target/t.txt"), "abc\n");
    ASSERT_TRUE(QFile::link(r.Path(QStringLiteral("target/t.txt")), r.Path(QStringLiteral("l.txt"))));
    // Done after the writing, because the file cannot be opened for writing afterwards by an
    // ordinary user.
    QFile::setPermissions(r.Path(QStringLiteral("a.txt")), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    r.RunFolder(r.root, QStringLiteral("*.txt"), 14);
    EXPECT_EQ(testsupport::ReadFile(r.Path(QStringLiteral("a.txt"))), QByteArray("X\n"));
    EXPECT_EQ(testsupport::ReadFile(r.Path(QStringLiteral("a.bak"))), QByteArray("abc\n"));
    // The new file takes over the old one's mode: the text of a.txt was replaced, and yet it can
    // be read by the group and written by nobody.
    const QFileDevice::Permissions mode = QFileInfo(r.Path(QStringLiteral("a.txt"))).permissions();
    EXPECT_TRUE(mode & QFileDevice::ReadGroup);
    EXPECT_FALSE(mode & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    EXPECT_EQ(testsupport::ReadFile(r.Path(QStringLiteral("b.txt"))), QByteArray("abc\n"));
    EXPECT_EQ(testsupport::ReadFile(r.Path(QStringLiteral("b.bak"))), QByteArray("older\n"));
    // The only message is about b.txt, and it names the backup in the way. Neither b.txt nor the
    // older b.bak was touched, and the other files were still replaced.
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_TRUE(answers.Shown[0].Text.contains(QStringLiteral("b.bak"))) << answers.LastText().toStdString();
    // The link itself stays a link, and the new text is found in the file it points to.
    EXPECT_TRUE(QFileInfo(r.Path(QStringLiteral("l.txt"))).isSymLink());
    EXPECT_EQ(testsupport::ReadFile(r.Path(QStringLiteral("target/t.txt"))), QByteArray("X\n"));
    EXPECT_TRUE(r.LeftOvers().isEmpty());
}

// Files picked one by one instead of found by a walk: no folder or mask is set. Each brings its
// own encoding.
TEST(FolderSearch, OpenDialogFilesAreSearchedWithTheirCodes) {
    ScriptedResponder answers;
    FileRun r;
    r.Write(QStringLiteral("one.txt"), Encoded(ccUTF16LE_BOM, U("あabc")));
    r.Write(QStringLiteral("two.txt"), "abc");
    r.s.SearchFile_Begin(2);
    r.s.SearchFile_Add(r.Path(QStringLiteral("one.txt")), ccAuto);
    // The file contains the word but is listed with ccNone, and the expected hits leave it out.
    r.s.SearchFile_Add(r.Path(QStringLiteral("two.txt")), ccNone);
    // This file is never written: a name that no longer exists gives no hit and does not keep the
    // run from ending.
    r.s.SearchFile_Add(r.Path(QStringLiteral("gone.txt")), ccAuto);
    r.s.SearchType = TSearchType::stSearch_OpenDlg;
    r.s.DiskSearch(21);
    // The column is 2, so the byte-order mark is not counted as a character.
    EXPECT_EQ(r.Hits(), QStringList{U("one.txt(1,2,3):\tあabc")});
    EXPECT_EQ(SearchRunDatas().DiskSearchFileType, 0) << "the list is ended with the run";
    EXPECT_EQ(r.s.FSearchFileInfoList, nullptr);
}

// Only the splitting of the texts is run, so the names may be longer than a file system would
// take: a folder name of 2000 characters and a mask of 304.
TEST(FolderSearch, NamesOfAnyLengthAndTheirCaseAreKept) {
    TSearch s;
    const QString dir = QStringLiteral("/") + QString(2000, u'D');
    const QString mask = QString(300, u'M') + QStringLiteral(".Txt");
    s.SearchDirName = dir + QStringLiteral(";\"") + dir + QStringLiteral("/Tmp");
    s.SearchFileName = mask;
    s.SetSearchFileNameList();
    EXPECT_EQ(s.FSearchDirNames, QStringList{dir});
    ASSERT_EQ(s.FExtractNames.size(), 1u);
    // The excluded folder is kept under the index of the folder list entry and is given a "/" at
    // its end, which stops it from matching a longer name that begins alike.
    EXPECT_EQ(s.FExtractNames[0], QStringList{dir + QStringLiteral("/Tmp/")});
    EXPECT_EQ(s.FSearchFileNames, QStringList{mask});
}

TEST(FolderSearch, ARowsMaskTextSplitsAtSemicolonsAndBarsLeavingOutEmptyPieces) {
    struct Case {
        const char* text;
        QStringList masks;
    };
    // A text of separators alone empties the list, while an empty text does not touch it. Blanks
    // inside a piece are kept.
    const Case cases[] = {
        {"*.txt", {U("*.txt")}},
        {"*.txt;*.c|*.h", {U("*.txt"), U("*.c"), U("*.h")}},
        {";;a||b;", {U("a"), U("b")}},
        {"名前 空白.txt;|", {U("名前 空白.txt")}},
        {";|", {}},
        // An empty text leaves the list as it was.
        {"", {U("old")}},
    };
    for (const Case& c : cases) {
        // Starts with an entry, since an empty list could not show the difference between cleared
        // and left alone.
        QStringList masks = {U("old")};
        TSearch::SetFileMask_StringList(masks, U(c.text));
        EXPECT_EQ(masks, c.masks) << c.text;
    }
}

// The two exclusion lists, which a run over a defined list fills from its other rows, are set by
// hand here and the walk is called directly.
TEST(FolderSearch, ADefinedListRowLeavesOtherRowsFoldersAndListedFiles) {
    ScriptedResponder answers;
    FileRun r;
    r.Write(QStringLiteral("a.txt"), "abc");
    r.Write(QStringLiteral("sub/b.txt"), "abc");
    r.Write(QStringLiteral("subway/c.txt"), "abc");
    r.s.SubDirSearching = true;
    r.s.SetSearchFileMaskList(QStringLiteral("*.txt"));
    // The other row's folder is written without its "/": it still matches only "sub", not "subway".
    r.s.FExtractDirNames = {r.Path(QStringLiteral("sub"))};
    r.s.FExtractFileList = {r.Path(QStringLiteral("a.txt"))};
    struct Row {
        const char* folder;
        int64_t files;
    };
    // From the root, a.txt is listed elsewhere and "sub" belongs to another row, so only
    // "subway/c.txt" counts. From "sub" itself b.txt counts, although that folder is in the
    // exclusion list: the folder a walk starts from is not left out.
    const Row rows[] = {{"", 1}, {"sub", 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.folder);
        // Cleared here because DirSearchA is called without DiskSearch, and the count of the first
        // row would be added to the second.
        r.s.TotalSearchedWordCount = 0;
        r.s.OriginalSearchDir = *row.folder ? r.Path(U(row.folder)) : r.root;
        r.s.DirSearchA(0, r.s.OriginalSearchDir, false);
        EXPECT_EQ(r.s.TotalSearchedWordCount, row.files);
    }
}

TEST(FolderSearch, AFileLongerThanTheDetectionSampleIsSearchedAndReplacedWhole) {
    // Three hits: on the first line, one whose word straddles the end of the first MiB (the bytes read
    // to judge the encoding), and one on the last line, which has no line end.
    const QString plain = U("あいうえおかきくけこさしすせそたちつてと");
    for (const TCharacterCodeType code : {ccUTF8, ccShift_JIS}) {
        const qsizetype lead = Encoded(code, plain.left(10)).size();
        // Chosen so that the word's "a" is the last byte of the first MiB and "b" the first after
        // it. Ten characters take 30 bytes in UTF-8 and 20 in Shift_JIS, so the line starts at
        // 1048545 or 1048555.
        const qsizetype lineStart = 1048576 - lead - 1;
        QString text = U("abc 先頭\r\n");
        int64_t lines = 1;
        qsizetype bytes = Encoded(code, text).size();
        const qsizetype lineBytes = Encoded(code, plain + QStringLiteral("\r\n")).size();
        // Full lines are added until at most 200 bytes are left. A line is 62 bytes at most, so
        // there is still room for the padding line and its CR LF.
        while (bytes < lineStart - 200) {
            text += plain + QStringLiteral("\r\n");
            bytes += lineBytes;
            ++lines;
        }
        // The padding fills the gap exactly; the 2 is for its own line end.
        text += QString(lineStart - bytes - 2, u'x') + QStringLiteral("\r\n");
        ++lines;
        const int64_t middleLine = lines + 1;
        text += plain.left(10) + QStringLiteral("abc") + plain.mid(10) + QStringLiteral("\r\n");
        for (int k = 0; k < 5000; ++k) text += plain + QStringLiteral("\r\n");
        // The middle line is followed by 5000 full lines, so the last one is 5001 further on.
        const int64_t lastLine = middleLine + 5001;
        text += U("末尾abc");
        ASSERT_EQ(Encoded(code, text.left(text.indexOf(QStringLiteral("abc"), 10))).size() + 1, 1048576);
        const QStringList expected = {U("f.txt(1,1,3):\tabc 先頭↵"),
                                      QStringLiteral("f.txt(%1,11,3):\t").arg(middleLine) + plain.left(10) +
                                          QStringLiteral("abc") + plain.mid(10) + U("↵"),
                                      QStringLiteral("f.txt(%1,3,3):\t").arg(lastLine) + U("末尾abc")};
        // Pieces of 300,000 bytes do not divide 1 MiB evenly, so their borders fall elsewhere than
        // the end of the sample.
        for (const int chunk : {300000, 1 << 20}) {
            SCOPED_TRACE(testing::Message() << "code " << int(code) << " chunk " << chunk);
            {
                ScriptedResponder answers;
                // This run ends with its block, before the second FileRun registers itself with
                // the same hosts.
                FileRun r;
                r.s.ExternalChunkBytes = chunk;
                r.Write(QStringLiteral("f.txt"), Encoded(code, text));
                // ccAuto makes the search judge the encoding from the first bytes, which is the
                // path this test is about.
                r.s.SearchFileCharCode = ccAuto;
                r.RunFolder(r.root, QStringLiteral("*.txt"));
                EXPECT_EQ(r.Hits(), expected) << r.Hits().join(u'|').toStdString();
                EXPECT_EQ(r.s.DSF_DidSearchType, 3);
                EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
            }
            ScriptedResponder answers;
            FileRun r;
            r.s.ExternalChunkBytes = chunk;
            r.Replace(QStringLiteral("X"));
            r.Write(QStringLiteral("f.txt"), Encoded(code, text));
            r.s.SearchFileCharCode = ccAuto;
            r.RunFolder(r.root, QStringLiteral("*.txt"), 14);
            QString replaced = text;
            replaced.replace(QStringLiteral("abc"), QStringLiteral("X"));
            EXPECT_TRUE(testsupport::ReadFile(r.Path(QStringLiteral("f.txt"))) == Encoded(code, replaced));
            EXPECT_TRUE(r.LeftOvers().isEmpty());
            EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
        }
    }
}

// Each file carries its own number, so a text written to the wrong file would be noticed. The
// thirty files whose number ends in 3 have no hit and must keep their bytes, in between files that
// are replaced.
TEST(FolderSearch, EveryReplacedFileOfARunIsWholeOnDiskAfterIt) {
    // More files than one batch of replaced files holds, each with its own text; every tenth has no hit.
    ScriptedResponder answers;
    FileRun r;
    r.Replace(QStringLiteral("XY"));
    r.s.SearchFileCharCode = ccShift_JIS;
    const int files = 300;
    for (int i = 0; i < files; ++i)
        r.Write(QStringLiteral("f%1.txt").arg(i, 3, 10, QChar(u'0')),
                i % 10 == 3 ? QByteArray("none\n") : QByteArray("abc ") + QByteArray::number(i) + QByteArray(" abc\n"));
    r.RunFolder(r.root, QStringLiteral("*.txt"), 14);
    for (int i = 0; i < files; ++i) {
        const QByteArray expected =
            i % 10 == 3 ? QByteArray("none\n") : QByteArray("XY ") + QByteArray::number(i) + QByteArray(" XY\n");
        EXPECT_EQ(testsupport::ReadFile(r.Path(QStringLiteral("f%1.txt").arg(i, 3, 10, QChar(u'0')))), expected) << i;
    }
    EXPECT_TRUE(r.LeftOvers().isEmpty()) << r.LeftOvers().join(u',').toStdString();
    EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
}

// The small files stay far below the limit of 100,000 bytes, while the new text of b.txt has
// 200,002. Its failure must stop neither the file before it nor the one after it.
TEST(FolderSearch, AFileThatCannotBeWrittenIsReportedAndTheOthersAreReplaced) {
    // The middle file's new text is larger than a file may grow: its write fails.
    const QByteArray big = QByteArray("abc\n") + QByteArray("zzzz\n").repeated(40000);
    ScriptedResponder answers;
    FileRun r;
    r.Replace(QStringLiteral("X"));
    r.s.SearchFileCharCode = ccShift_JIS;
    r.Write(QStringLiteral("a.txt"), "abc 1\n");
    r.Write(QStringLiteral("b.txt"), big);
    r.Write(QStringLiteral("c.txt"), "abc 3\n");
    // Ignored for the same reason as in the earlier size limit test: the write has to return an
    // error instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit l{};
    getrlimit(RLIMIT_FSIZE, &l);
    l.rlim_cur = 100000;
    setrlimit(RLIMIT_FSIZE, &l);
    r.RunFolder(r.root, QStringLiteral("*.txt"), 14);
    l.rlim_cur = l.rlim_max;
    setrlimit(RLIMIT_FSIZE, &l);
    EXPECT_EQ(testsupport::ReadFile(r.Path(QStringLiteral("a.txt"))), QByteArray("X 1\n"));
    EXPECT_TRUE(testsupport::ReadFile(r.Path(QStringLiteral("b.txt"))) == big);
    EXPECT_EQ(testsupport::ReadFile(r.Path(QStringLiteral("c.txt"))), QByteArray("X 3\n"));
    EXPECT_EQ(answers.Shown.size(), 1u) << answers.LastText().toStdString();
    // The hit in b.txt is counted although the file could not be written.
    EXPECT_EQ(r.s.TotalSearchedWordCount, 3);
    EXPECT_TRUE(r.LeftOvers().isEmpty()) << r.LeftOvers().join(u',').toStdString();
}

// The timer can fire only while the search handles messages, so the test fails if a walk over many
// short files never does so between them.
TEST(FolderSearch, BreakStopsAWalkOverManySmallFiles) {
    ScriptedResponder answers;
    FileRun r;
    const int files = 3000;
    for (int i = 0; i < files; ++i) r.Write(QStringLiteral("f%1.txt").arg(i, 4, 10, QChar(u'0')), "abc\n");
    // Break as soon as the walk has searched a file and handles messages again.
    QTimer stop;
    stop.setInterval(1);
    QObject::connect(&stop, &QTimer::timeout, [&r] {
        if (r.s.HaveFileCount > 0) r.s.StopSearching = true;
    });
    stop.start();
    // Each file has one hit, so HaveFileCount tells how far the walk came.
    r.RunFolder(r.root, QStringLiteral("*.txt"));
    stop.stop();
    EXPECT_GT(r.s.HaveFileCount, 0);
    EXPECT_LT(r.s.HaveFileCount, files) << "the walk went on after Break";
}

// The first part checks hits that a plain comparison of bytes would get wrong; the second checks
// that the number of lines is the same whether or not a file has to be decoded.
TEST(FolderSearch, AWordLookedForInTheFilesBytesFindsTheSameHitsAndLines) {
    struct Row {
        const char* what;
        TCharacterCodeType code;
        const char* word;
        bool caseSensitive;
        QByteArray bytes;
        QStringList hits;
    };
    const Row rows[] = {
        // A trail byte and the next byte spell the word: no hit. A lead byte pairing with the lead byte
        // before the word leaves the word whole: a hit.
        {"trail byte", ccShift_JIS, "ab", true, QByteArray("\x83\x61" "b\r\n\x81\x81" "ab\r\n"),
         {U("f(2,2,2):\t＝ab↵")}},
        // Read from either of its codes; read from bytes that do not decode.
        {"two codes", ccShift_JIS, "∵", true, QByteArray("\x87\x9A\r\nx\x81\xE6"), {U("f(1,1,1):\t∵↵"), U("f(2,2,1):\tx∵")}},
        {"undecodable", ccShift_JIS, "・", true, QByteArray("a\x81 b"), {U("f(1,2,1):\ta・ b")}},
        {"case", ccUTF16BE, "AB", false, Encoded(ccUTF16BE, U("xaB\r\nab")), {U("f(1,2,2):\txaB↵"), U("f(2,1,2):\tab")}},
        {"case", ccShift_JIS, "AB", false, QByteArray("\x83\x61" "b aB"), {U("f(1,4,2):\tヂb aB")}},
        {"case", ccUTF8, "AB", true, QByteArray("ab aB"), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ScriptedResponder answers;
        FileRun r;
        r.s.OriginalSearchWord = U(row.word);
        r.s.CharacterSearching = row.caseSensitive;
        // Called after both the word and the case option, since it takes over both.
        r.s.SetSearchWordInfo(true);
        r.Write(QStringLiteral("f"), row.bytes);
        r.s.SearchFileCharCode = row.code;
        r.RunFolder(r.root, QStringLiteral("f"));
        EXPECT_EQ(r.Hits(), row.hits) << r.Hits().join(u'|').toStdString();
        EXPECT_EQ(r.s.DSF_DidSearchType, 3);
    }
    // A file without the word counts the same lines as one searched through: CR LF once, a CR, an LF
    // and a DEL each once, a CR at the end too.
    const QString text = U("あ\r\nb\rc\nd\x7F" "e\r");
    for (const TCharacterCodeType code :
         {ccShift_JIS, ccUTF8, ccUTF8_BOM, ccUTF16LE, ccUTF16LE_BOM, ccUTF16BE, ccUTF16BE_BOM, ccEUC_JP}) {
        // "zz" is not in the file and "e" is, so one file can be settled from its bytes while the
        // other has to be decoded. For EUC-JP the byte scan is turned down, and both words go
        // through the full search.
        for (const char* word : {"zz", "e"}) {
            SCOPED_TRACE(testing::Message() << "code " << int(code) << " word " << word);
            ScriptedResponder answers;
            FileRun r;
            r.s.OriginalSearchWord = U(word);
            r.s.SetSearchWordInfo(true);
            r.Write(QStringLiteral("f"), Encoded(code, text));
            r.s.SearchFileCharCode = code;
            r.RunFolder(r.root, QStringLiteral("f"));
            // Five line ends, namely CR LF, CR, LF, DEL and the last CR, make six lines; the sixth
            // is empty.
            EXPECT_EQ(r.s.DSF_SearchedLineCount, 6);
            EXPECT_EQ(r.s.DSF_DidSearchType, 3);
            EXPECT_EQ(r.Hits().size(), word[0] == 'e' ? 1 : 0);
        }
    }
}

TEST(FolderSearch, AWordCutByTheEndOfTheFirstBytesReadOrOfAPieceIsFound) {
    // The encoding is judged from the first MiB, which is then looked at first; the rest is read in
    // pieces of 999 bytes. The file's only hit runs across the end of the one or of a piece.
    const QString word = U("目印");
    const QString line = U("あいうえお\r\n");
    for (const TCharacterCodeType code : {ccShift_JIS, ccUTF8, ccUTF16LE_BOM}) {
        // A file with a byte-order mark has two bytes before its text and counts in units of two.
        const qsizetype mark = code == ccUTF16LE_BOM ? 2 : 0, unit = code == ccUTF16LE_BOM ? 2 : 1;
        // Encoded adds the mark to each text it is given, so it is taken off to get the length of
        // a line alone: 12 bytes in Shift_JIS, 17 in UTF-8 and 14 in UTF-16.
        const qsizetype lineBytes = Encoded(code, line).size() - mark;
        // The second edge is the end of the first piece of 999 bytes after the sample. Being odd,
        // it also cuts a UTF-16 character in half: the word starts at 1049574, one byte before it.
        for (const qsizetype edge : {qsizetype(1048576), qsizetype(1048576 + 999)}) {
            SCOPED_TRACE(testing::Message() << "code " << int(code) << " edge " << edge);
            // Lines up to the edge, then ASCII up to the last unit that starts before it, then the word
            // and more lines.
            const qsizetype start = edge - 1 - (edge - 1 - mark) % unit;
            const qsizetype before = start - mark;
            const qsizetype lines = before / lineBytes - 1;
            const qsizetype pad = (before - lines * lineBytes) / unit;
            const QString text = line.repeated(lines) + QString(pad, u'x') + word + QStringLiteral("\r\n") + line.repeated(500);
            const QByteArray bytes = Encoded(code, text);
            // Makes sure that the text built really puts the word at the intended byte, mark
            // included.
            ASSERT_EQ(Encoded(code, text.left(text.indexOf(word))).size(), start);
            int64_t counted = -1;
            // The second word shares its first character with the first but is not in the file. It
            // runs second, so that its line count can be compared with the one noted for the real
            // word.
            for (const QString& w : {word, U("目録")}) {
                ScriptedResponder answers;
                FileRun r;
                r.s.ExternalChunkBytes = 999;
                r.s.OriginalSearchWord = w;
                r.s.SetSearchWordInfo(true);
                r.Write(QStringLiteral("f.txt"), bytes);
                r.s.SearchFileCharCode = ccAuto;
                r.RunFolder(r.root, QStringLiteral("*.txt"));
                EXPECT_EQ(r.s.DSF_DidSearchType, 3);
                if (w == word) {
                    EXPECT_EQ(r.Hits(), QStringList({QStringLiteral("f.txt(%1,%2,2):\t").arg(lines + 1).arg(pad + 1) +
                                                     QString(pad, u'x') + word + U("↵")}));
                    counted = r.s.DSF_SearchedLineCount;
                } else {
                    EXPECT_TRUE(r.Hits().isEmpty());
                    EXPECT_EQ(r.s.DSF_SearchedLineCount, counted);
                }
            }
            // The full lines, the line with the word, 500 more lines and the empty one after the
            // last line end.
            EXPECT_EQ(counted, lines + 502);
        }
    }
}

namespace {
// A file of a tree written in its encoding.
struct File {
    const char* name;
    TCharacterCodeType code;
    QString text;
};

// What a search and then a replace over a tree leave: compared between runs with and without workers.
struct Outcome {
    // fileList is filled only by the test over a defined list; elsewhere it stays empty on both
    // sides and compares equal.
    QStringList searched, replaced, fileList, messages;
    // Both counts are noted after the search and before the replace.
    int64_t total = 0, files = 0;
    std::vector<QByteArray> bytes;
};

// Order counts in each of the lists: workers may finish in any order, but hits and messages must
// come out as the walk alone gives them.
void ExpectSameOutcome(const Outcome& o, const Outcome& alone) {
    EXPECT_EQ(o.searched, alone.searched) << o.searched.join(u'|').toStdString();
    EXPECT_EQ(o.fileList.join(u'|').toStdString(), alone.fileList.join(u'|').toStdString());
    EXPECT_EQ(o.replaced, alone.replaced) << o.replaced.join(u'|').toStdString();
    EXPECT_EQ(o.messages, alone.messages) << o.messages.join(u'|').toStdString();
    EXPECT_EQ(o.total, alone.total);
    EXPECT_EQ(o.files, alone.files);
    EXPECT_TRUE(o.bytes == alone.bytes);
}
} // namespace

TEST(FolderSearch, HelperThreadsGiveTheSameResultsReportsAndFilesAsTheWalkAlone) {
    // Folders of files in every encoding, with and without the word, empty, with zero bytes, undecodable and
    // longer than the detection sample; searched and then replaced with and without workers.
    const QString lines = U("あいう\r\nえお\r\n").repeated(3);
    const std::vector<File> files = {
        {"a/s1.txt", ccShift_JIS, lines + U("目印abc\r\n") + lines + U("xabcy目印\r\n")},
        {"a/s2.txt", ccShift_JIS, lines},
        {"a/u1.txt", ccUTF8, U("abc\nあ\n") + lines + U("ABC abc")},
        {"a/u2.txt", ccUTF8_BOM, lines + U("目印\n")},
        {"a/w1.txt", ccUTF16LE_BOM, lines + U("abc\r\n")},
        {"a/w2.txt", ccUTF16BE_BOM, U("ab\rc\r\nabc") + lines},
        {"a/w3.txt", ccUTF16LE_BOM, lines},
        {"a/j1.txt", ccJIS, lines + U("abc\r\n")},
        {"a/e1.txt", ccEUC_JP, U("目印 abc\n")},
        {"a/e2.txt", ccEUC_JP, lines},
        {"b/empty.txt", ccShift_JIS, QString()},
        {"b/s3.txt", ccShift_JIS, U("abc")},
        {"b/u3.txt", ccUTF8, lines.repeated(2)},
        {"b/c/u4.txt", ccUTF8, lines + U("zabc\n")},
        {"b/c/s4.txt", ccShift_JIS, U("abcabc\r\n") + lines},
        {"b/c/s5.txt", ccShift_JIS, lines + U("\r\n")},
        {"b/c/s6.txt", ccShift_JIS, lines},
        {"b/c/w4.txt", ccUTF16LE_BOM, U("abc")},
    };
    // Empties the tree first, so backups and replaced files of an earlier run do not reach the
    // next one.
    const auto write = [&](FileRun& r) {
        QDir(r.root).removeRecursively();
        for (const File& f : files)
            r.Write(U(f.name), Encoded(f.code, f.text));
        // The length is given because the literal contains zero bytes. Eleven bytes with two hits,
        // twenty times over, make 40 hits.
        r.Write(U("a/zeros.txt"), QByteArray("abc\0\0\0abc\0\0", 11).repeated(20));
        // Bytes that do not decode around a hit: searched and listed, never rewritten.
        r.Write(U("a/t_bad.txt"), QByteArray("abc \x81\x20 abc\r\n") + Encoded(ccShift_JIS, lines));
        // A backup name that is taken: the file before it in the walk is not replaced.
        r.Write(U("a/s1.bak"), "old");
        // A hit beyond the first MiB of a file that has none before it.
        r.Write(U("b/long.txt"), QByteArray("0123456789\r\n").repeated(90000) + "abc\r\n");
    };
    // One search and one replace over a fresh tree with the given number of workers; 0 leaves the
    // work to the walk alone.
    const auto run = [&](int workers) {
        ScriptedResponder answers;
        FileRun r;
        r.s.ExternalScanWorkers = workers;
        r.s.SubDirSearching = true;
        Outcome o;
        write(r);
        r.RunFolder(r.root, QStringLiteral("*.txt"));
        o.searched = r.Hits();
        o.total = r.s.TotalSearchedWordCount;
        o.files = r.s.HaveFileCount;
        r.Replace(U("置換"));
        // Switched on only for the replace; this is what makes the existing s1.bak stand in the
        // way of s1.txt.
        r.s.FRBO_MakeBackupFile = true;
        r.RunFolder(r.root, QStringLiteral("*.txt"), 14);
        o.replaced = r.Hits();
        for (const TMessageRequest& m : answers.Shown)
            o.messages << QString(m.Text).remove(r.root);
        for (const File& f : files)
            o.bytes.push_back(testsupport::ReadFile(r.Path(U(f.name))));
        o.bytes.push_back(testsupport::ReadFile(r.Path(U("a/t_bad.txt"))));
        o.bytes.push_back(testsupport::ReadFile(r.Path(U("a/u1.bak"))));
        // Looks through the subfolders as well, which LeftOvers does not do.
        for (QDirIterator it(r.root, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            EXPECT_FALSE(it.next().contains(QStringLiteral(".reptmp"))) << it.filePath().toStdString();
        return o;
    };
    const Outcome alone = run(0);
    // 40 hits in zeros.txt, 2 in t_bad.txt, 1 in long.txt and 13 in the table's files. The "ABC"
    // of u1.txt is not among them, as the search minds case.
    EXPECT_EQ(alone.total, 56);
    EXPECT_EQ(alone.files, 13);
    // Reports in walk order: the file whose backup name is taken before the later undecodable one.
    ASSERT_EQ(alone.messages.size(), 2) << alone.messages.join(u'|').toStdString();
    EXPECT_TRUE(alone.messages[0].contains(U("s1.bak"))) << alone.messages[0].toStdString();
    EXPECT_TRUE(alone.messages[1].contains(U("t_bad.txt"))) << alone.messages[1].toStdString();
    // s1.txt, the first file of the table, kept its text because its backup name was taken.
    EXPECT_EQ(alone.bytes.front(), Encoded(ccShift_JIS, files.front().text));
    for (const int workers : {1, 3}) {
        SCOPED_TRACE(workers);
        ExpectSameOutcome(run(workers), alone);
    }
}

// Here the files come from rows: most are named by F rows, and an M row that stands before some of
// them walks a folder. One of its files, both.txt, has an F row of its own and must be left to
// that row.
TEST(FolderSearch, ADefinedListGivesTheSameResultsWithAndWithoutHelperThreads) {
    // F rows whose files hold the word or not, are empty, undecodable or given an encoding by hand, one
    // also listed in an M row's folder; searched and then replaced with and without workers.
    const QString lines = U("あいう\r\nえお\r\n").repeated(3);
    const std::vector<File> files = {
        {"f/hit.txt", ccShift_JIS, lines + U("目印abc\r\n")},
        {"f/none.txt", ccUTF8, lines},
        {"f/empty.txt", ccShift_JIS, QString()},
        {"f/euc.txt", ccEUC_JP, U("目印 abc\n") + lines},
        {"f/given.txt", ccUTF8, lines + U("abc\n")},
        {"f/given_none.txt", ccUTF16LE_BOM, lines},
        {"m/both.txt", ccUTF8_BOM, U("abc\n") + lines + U("abc")},
        {"m/m1.txt", ccShift_JIS, lines + U("xabcy\r\n")},
        {"m/m2.txt", ccUTF16LE_BOM, lines},
        {"m/sub/m3.txt", ccUTF8, U("abcabc\n")},
    };
    struct Row {
        const char* kind;
        const char* name; // F: the file in its folder; M: the masks
        const char* dir;
        TCharacterCodeType code;
    };
    const Row rows[] = {
        {"F", "hit.txt", "f", ccAuto},         {"M", "*.txt", "m", ccNone},
        {"F", "none.txt", "f", ccAuto},        {"F", "zeros.txt", "f", ccAuto},
        {"F", "empty.txt", "f", ccAuto},       {"F", "euc.txt", "f", ccEUC_JP},
        {"F", "given.txt", "f", ccUTF8},       {"F", "given_none.txt", "f", ccUTF16LE_BOM},
        {"F", "both.txt", "m", ccAuto},        {"F", "long.txt", "f", ccAuto},
    };
    const auto run = [&](int workers) {
        ScriptedResponder answers;
        FileRun r;
        r.s.ExternalScanWorkers = workers;
        Outcome o;
        QDir(r.root).removeRecursively();
        for (const File& f : files)
            r.Write(U(f.name), Encoded(f.code, f.text));
        r.Write(U("f/zeros.txt"), QByteArray("abc\0\0\0abc\0\0", 11).repeated(20));
        r.Write(U("f/long.txt"), QByteArray("0123456789\r\n").repeated(90000) + "abc\r\n");
        DefinedList d;
        for (const Row& row : rows) {
            const bool mask = QString::fromUtf8(row.kind) == u"M";
            // Added directly rather than through the helper, because each row brings its own
            // encoding.
            EXPECT_NE(d.list.AddSearchFileInfo(true, true,
                                               {U("○"), U(row.kind), U(row.name), QString(), r.Path(U(row.dir)),
                                                QString::number(int(row.code)), mask ? U("10") : U("00")}),
                      nullptr)
                << row.name;
        }
        r.s.SearchType = TSearchType::stDefinedFileSearch;
        r.s.DiskSearch(11);
        o.searched = r.Hits();
        o.total = r.s.TotalSearchedWordCount;
        o.files = r.s.HaveFileCount;
        // The searched-files list without the files' last writes and the time each line was written.
        const QByteArray sfl = testsupport::ReadFile(r.s.SearchFileWorkDir + QStringLiteral("SearchFileList.sfl"));
        // The list is UTF-16, so the number of units is half the number of bytes. It is read
        // between the search and the replace and therefore describes the search.
        const QString listed = QString::fromUtf16(reinterpret_cast<const char16_t*>(sfl.constData()), sfl.size() / 2);
        // The section up to -4 drops the last three comma-separated fields, which differ from run
        // to run.
        for (QString line : listed.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            o.fileList << line.remove(r.root).section(u',', 0, -4);
        r.Replace(U("置換"));
        r.s.SearchType = TSearchType::stDefinedFileReplace;
        r.s.DiskSearch(12);
        o.replaced = r.Hits();
        for (const TMessageRequest& m : answers.Shown)
            o.messages << QString(m.Text).remove(r.root);
        for (const File& f : files)
            o.bytes.push_back(testsupport::ReadFile(r.Path(U(f.name))));
        o.bytes.push_back(testsupport::ReadFile(r.Path(U("f/long.txt"))));
        return o;
    };
    const Outcome alone = run(0);
    // Every file with the word once: the F rows' and the M row's, "both.txt" by its own row alone.
    EXPECT_EQ(alone.files, 8) << alone.searched.join(u'|').toStdString();
    // zeros.txt gives 40, both.txt and m3.txt two each, and hit, euc, given, m1 and long one each:
    // 49 hits in eight files.
    EXPECT_EQ(alone.total, 49);
    EXPECT_EQ(alone.fileList.filter(U(",both.txt,")).size(), 1) << alone.fileList.join(u'|').toStdString();
    EXPECT_TRUE(alone.messages.empty()) << alone.messages.join(u'|').toStdString();
    EXPECT_EQ(alone.bytes.front(), Encoded(ccShift_JIS, lines + U("目印置換\r\n")));
    for (const int workers : {1, 3}) {
        SCOPED_TRACE(workers);
        ExpectSameOutcome(run(workers), alone);
    }
}

// Workers may judge the M row's files long before the walk reaches them. A verdict has to be
// dropped if the file has changed since, whether it said that the word is there or that it is not.
TEST(FolderSearch, AFileOfAnMRowJudgedWhileTheFRowsAreSearchedIsJudgedAgainWhenItChanged) {
    ScriptedResponder answers;
    FileRun r;
    r.s.ExternalScanWorkers = 3;
    r.Write(U("f/first.txt"), "no word here\n");
    r.Write(U("f/second.txt"), "abc\n");
    // Files of the M row: one gains the word, one loses it, both keeping their size, one is left.
    r.Write(U("m/gains.txt"), "xyz\n");
    r.Write(U("m/loses.txt"), "abc\n");
    r.Write(U("m/stays.txt"), "abc\n");
    DefinedList d;
    d.Add("F", r.Path(U("f")), "first.txt");
    d.Add("F", r.Path(U("f")), "second.txt");
    d.Add("M", r.Path(U("m")), "*.txt");
    // The files change while the F rows' files are searched, once the workers had time to judge the M row's.
    bool changed = false;
    // Due as soon as the search first handles messages. The pause holds up only this thread, so
    // the workers can go on and judge the M row's files in their old state.
    QTimer::singleShot(0, [&] {
        QThread::msleep(300);
        // Old and new text are both four bytes long, so the size cannot give the change away.
        testsupport::WriteFile(r.Path(U("m/gains.txt")), "abc\n");
        testsupport::WriteFile(r.Path(U("m/loses.txt")), "xyz\n");
        changed = true;
    });
    r.s.SearchType = TSearchType::stDefinedFileSearch;
    r.s.DiskSearch(11);
    // Shows that the files really changed before the run was over.
    EXPECT_TRUE(changed);
    EXPECT_EQ(r.Hits(), QStringList({U("f/second.txt(1,1,3):\tabc"), U("m/gains.txt(1,1,3):\tabc"),
                                     U("m/stays.txt(1,1,3):\tabc")}))
        << r.Hits().join(u'|').toStdString();
}

// A stop may come at any point of a replace, with workers or without. Each file must then hold
// either its whole old text or its whole new one.
TEST(FolderSearch, ABreakDuringAReplaceLeavesEveryFileOldOrNewAndNoTemporaryFile) {
    for (const int workers : {0, 3}) {
        SCOPED_TRACE(workers);
        ScriptedResponder answers;
        FileRun r;
        r.s.ExternalScanWorkers = workers;
        r.Replace(QStringLiteral("XY"));
        r.s.SearchFileCharCode = ccShift_JIS;
        const int files = 2000;
        const auto name = [](int i) { return QStringLiteral("f%1.txt").arg(i, 4, 10, QChar(u'0')); };
        const auto old = [](int i) { return QByteArray("abc ") + QByteArray::number(i) + QByteArray("\n"); };
        for (int i = 0; i < files; ++i)
            r.Write(name(i), old(i));
        QTimer stop;
        stop.setInterval(1);
        QObject::connect(&stop, &QTimer::timeout, [&r] {
            // Waits for the first counted file, so that the run is stopped in the middle and not
            // before it has begun.
            if (r.s.HaveFileCount > 0) r.s.StopSearching = true;
        });
        stop.start();
        r.RunFolder(r.root, QStringLiteral("*.txt"), 14);
        stop.stop();
        int replaced = 0;
        for (int i = 0; i < files; ++i) {
            const QByteArray now = testsupport::ReadFile(r.Path(name(i)));
            const QByteArray fresh = QByteArray("XY ") + QByteArray::number(i) + QByteArray("\n");
            // The number in each text also rules out that one file received the text of another.
            EXPECT_TRUE(now == old(i) || now == fresh) << i;
            replaced += now == fresh;
        }
        EXPECT_GT(replaced, 0);
        EXPECT_LT(replaced, files) << "the walk went on after Break";
        // The files counted and the files really changed on disk must agree: none is counted that
        // kept its old text, and none was changed without being counted.
        EXPECT_EQ(replaced, r.s.HaveFileCount);
        EXPECT_TRUE(r.LeftOvers().isEmpty()) << r.LeftOvers().join(u',').toStdString();
        EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
    }
}
