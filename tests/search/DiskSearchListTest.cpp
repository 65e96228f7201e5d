// The result list of a run: its head lines, hit lines (shortened context, line-end substitutes),
// not-found line and summary; the side files byte for byte; and the result-list folder keeping
// every file that is not the program's own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <deque>

#include "Editors_Assist.h"
#include "M_DateTimes.h"
#include "M_Searchs.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "editor/editing/DiskSearchLists.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

// Puts all times on one fixed day, so that the expected texts and the elapsed time depend only on
// the clock part.
double At(int h, int m, int s, int ms = 0) {
    return DateTimeFromQDateTime(QDateTime(QDate(2024, 5, 31), QTime(h, m, s, ms)));
}

// A search object writing into a result list reached through the list host, in a folder of the home,
// with a clock that gives the listed times one after the other (the last one repeats).
struct ListRun {
    TDiskSearchLists list;
    TSearch s;
    std::deque<double> times;
    QString dir = testsupport::PathInHome(QStringLiteral("fsl/x")).chopped(1);

    // Sets shared settings as well as its own members, because tests here change the show type and
    // the line counting and a new run must not inherit them. The host and the clock capture this
    // object, so it must stay where it was built.
    ListRun() {
        SearchListHost().List = [this] { return &list; };
        SearchRunDatas().ReplaceListShowType = 2;
        DSLCountLine() = true;
        s.SearchFileWorkDir = dir + u'/';
        s.CRLF_SubStr = U("↵");
        s.CR_SubStr = U("←");
        s.LF_SubStr = U("↓");
        s.OriginalSearchWord = QStringLiteral("abc");
        s.SearchType = TSearchType::stDiskSearch;
        // Takes the times from the front until one is left. The queue must never be empty when the
        // clock is read.
        s.DSL_Clock = [this] {
            const double t = times.front();
            if (times.size() > 1) times.pop_front();
            return t;
        };
        // Start and end lie 2 minutes, 5 seconds and 120 milliseconds apart, which is the elapsed
        // time in kSummary.
        times = {At(13, 5, 9), At(13, 7, 14, 120)};
    }
    // The host outlives the fixture and its function points into it, so it is cleared before the
    // list goes away.
    ~ListRun() { SearchListHost().List = nullptr; }

    // Opens a run: the head is written first, then the side files are created if the run keeps a
    // list. A replace that lists nothing skips that last step, which leaves the side files of the
    // run before untouched. Settings shown in the head must be in place before this call.
    void Begin() {
        s.PrepareDSL();
        s.StartDSL();
        s.ResetSearchFileRecord();
        if (s.KeepsDSL()) s.CreateSearchFileLists();
    }
    // One target of the run: its name and hits given as (line, column, word, before, after).
    struct Hit {
        int64_t line;
        int32_t col;
        QString word, before, after;
    };
    void Target(const QString& name, const std::vector<Hit>& hits, int linesPerHit = 1) {
        // The counts of one target start over here, while TotalSearchedWordCount and HaveFileCount
        // run on through the whole run and feed the summary.
        s.DSF_SearchCount = 0;
        s.SearchedWordCount = 0;
        s.DSF_FileName = name;
        s.DSF_DirName = QStringLiteral("/d/");
        s.DSF_DidSearchType = 1;
        s.DSF_FileSize = 100;
        s.DSF_FileWriteDate = 45000.5;
        s.SearchedFileName = QStringLiteral("/d/") + name;
        for (const Hit& h : hits) {
            s.SearchedLine = h.line;
            s.SearchedIndex = h.col;
            s.SearchedLenA = int32_t(h.word.size());
            // With two lines per hit this plays a replace that lists the searched text and its
            // replacement; the second line goes in with line counting switched off.
            for (int k = 0; k < linesPerHit; ++k) {
                if (k > 0) DSLCountLine() = false;
                s.AddSearchListAA(h.word, h.before, h.after, 100);
            }
            // Counted once per hit and not per listed line, so a pair of lines is still one hit.
            ++s.SearchedWordCount;
            ++s.TotalSearchedWordCount;
        }
        if (!hits.empty()) ++s.HaveFileCount;
        // Both calls are made for a target without hits too; such a target must leave neither a
        // row nor an entry in the side files.
        s.AddSearchListA();
        s.DiskSearch_SaveSearchFileInfo(false);
    }
    void End() {
        s.CloseSearchFileLists();
        s.SearchFinishDSL();
    }
    // The list's text with its line-end codes as "\n" and the end mark dropped.
    QString Text() {
        QString all;
        TCommonData* c = list.FCommon;
        for (int32_t k = 0; k < c->C_Lines->Count(); ++k) {
            PStrMass b = c->C_Lines->Get(k);
            // Loads the text of a block that is not in memory and says whether it did; only those
            // blocks are released again, so that reading the list leaves its blocks as they were.
            const bool loaded = DoLoadMassInfo(list.ActiveEditor(), k);
            all += b->MassStr.left(b->CharCount);
            if (loaded) DeleteMassInfo(list.ActiveEditor(), b);
        }
        // Only the list's own line-end code is changed. A row that ends in a CR keeps it, which is
        // why the expected texts can hold "\r" between two rows.
        all.replace(QChar(0x7F), u'\n');
        all.remove(QChar(0xFFFF));
        return all;
    }
    QByteArray Side(const char* name) { return testsupport::ReadFile(dir + u'/' + QString::fromUtf8(name)); }
};

// Low byte first and without a byte order mark, as the side file is expected to be stored.
QByteArray Utf16(const QString& s) {
    QByteArray b;
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}
// Eight bytes for each value, lowest first: 4 becomes 04 followed by seven zero bytes. The cast to
// unsigned keeps the shift well defined for negative values too.
QByteArray Int64s(std::initializer_list<int64_t> values) {
    QByteArray b;
    for (int64_t v : values)
        for (int i = 0; i < 8; ++i) b.append(char(uint64_t(v) >> (8 * i) & 0xFF));
    return b;
}
const QString kOptions = U("[オプション]=英文字大小区別：○ | 英単語：× | ワード：× | 正規表現：× | コード置換：× | スキップコード：×");
// Ends in two spaces because the counts of files and hits follow on the same line.
const QString kSummary = U("[検索時間]=2024-05-31 13:05:09 ～ 2024-05-31 13:07:14  [経過時間]=2分5秒120  ");
} // namespace

TEST(DiskSearchList, SearchRunListsHeadHitsSummaryAndSideFiles) {
    ListRun r;
    r.Begin();
    // The head stands before any target is searched. Its first line holds only the start time and
    // is replaced by the summary when the run ends, where the date is written with dashes.
    EXPECT_EQ(r.Text(), U("[検索時間]=2024/05/31 13:05:09\n[検索文字列]=abc\n") + kOptions + u'\n');
    r.Target(QStringLiteral("a.txt"), {{2, 4, U("abc"), U("xx "), U("yy\x7F")}, {5, 0, U("abc"), QString(), U("\r")}});
    r.Target(QStringLiteral("b.txt"), {});
    r.Target(QStringLiteral("c.txt"), {{0, 1, U("abc"), U("z"), U("\n")}});
    r.End();
    EXPECT_EQ(r.Text(), kSummary + U("[検索ファイル数]=2個  [検索文字列数]=3個\n[検索文字列]=abc\n") + kOptions +
                            U("\n/d/a.txt(3,5,3):\txx abcyy↵\n/d/a.txt(6,1,3):\tabc←\r/d/c.txt(1,2,3):\tzabc↓\n"));
    // The first reading of the clock gives the start time and every later one the end time, so
    // both entries carry the end time, written with 15 significant digits.
    const QString t = QString::number(At(13, 7, 14, 120), 'g', 15);
    EXPECT_EQ(r.Side("SearchFileList.sfl"),
              Utf16(U("1,2,4,4,1,×,内,a.txt,/d/,0,0,100,45000.5,") + t + U(",\r\n2,1,6,4,1,×,内,c.txt,/d/,0,0,100,45000.5,") +
                    t + U(",\r\n")));
    // The list line, counted from 1, where the rows of each file begin. Three head lines put a.txt
    // at 4, and its two rows put c.txt at 6; b.txt has no hits and no number.
    EXPECT_EQ(r.Side("SearchFileLine.dat"), Int64s({4, 6}));
    // The list pane counts its hit lines, not its head lines.
    EXPECT_EQ(r.list.ActiveEditor()->GetListCount(), 3);
}

TEST(DiskSearchList, HitLinesShortenLongContextAndEndInTheListsLineEnd) {
    ListRun r;
    r.Begin();
    // A 300-character line: 150 before the hit, 147 and the line end after it.
    QString before, after;
    // Running alphabets, small before the hit and capital after it, show which end of the context
    // was kept.
    for (int i = 0; i < 150; ++i) before += QChar(u'a' + i % 26);
    for (int i = 0; i < 147; ++i) after += QChar(u'A' + i % 26);
    const QString ws = before + U("HIT") + after + QChar(0x7F) + U("next") + QChar(0xFFFF);
    r.s.SearchedFileName = QStringLiteral("f");
    r.s.SearchedLenA = 3;
    // The hit takes up characters 151 to 153 counted from 1, after the 150 in front. The text goes
    // on with "next" behind the line end, which must not reach the row.
    r.s.AddSearchList(U("HIT"), ws, int32_t(ws.size()), 1, 151, 153, 153, 100);
    // A hit at the end of a text without a line end, a surrogate pair at a cut.
    const QString tail = U("xyzHIT") + QChar(0xFFFF);
    r.s.AddSearchList(U("HIT"), tail, int32_t(tail.size()), 1, 4, 6, 6, 100);
    // 24 letters, a pair of two units and 30 letters make 56 units, enough to be shortened. A cut
    // after 25 units would fall between the halves of the pair, so the parts are 26 and 24 units
    // long.
    QString pairs = QString(24, u'p') + U("😀") + QString(30, u'q');
    r.s.AddSearchListAA(U("W"), pairs, QString(), 100);
    r.s.AddSearchListA();
    const QString dots = U("・・・");
    // The substitute for the line end counts as part of the context, so the last 25 characters are
    // 24 letters and "↵".
    const QString full = after + U("↵");
    const QStringList lines = r.Text().split(u'\n');
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[3], U("f(1,1,3):\t") + before.left(25) + dots + before.right(25) + U("HIT") + full.left(25) + dots +
                            full.right(25));
    EXPECT_EQ(lines[4], U("f(1,1,3):\txyzHIT"));
    // The first part takes the whole pair, the last part is one shorter.
    EXPECT_EQ(lines[5], U("f(1,1,3):\t") + pairs.left(26) + dots + pairs.right(24) + U("W"));
}

TEST(DiskSearchList, NoHitEndsWithTheNotFoundLineAndEmptySideFiles) {
    ListRun r;
    r.Begin();
    r.Target(QStringLiteral("a.txt"), {});
    r.End();
    EXPECT_EQ(r.Text(), kSummary + U("[検索ファイル数]=0個  [検索文字列数]=0個\n[検索文字列]=abc\n") + kOptions +
                            U("\n見つかりませんでした。\n"));
    // Checked apart from the contents, because an empty result alone would not show that the file
    // was created.
    EXPECT_TRUE(QFile::exists(r.dir + QStringLiteral("/SearchFileList.sfl")));
    EXPECT_TRUE(r.Side("SearchFileList.sfl").isEmpty());
    EXPECT_TRUE(r.Side("SearchFileLine.dat").isEmpty());
}

TEST(DiskSearchList, ReplaceListingBothLinesAdvancesFileLinesByTwoPerHit) {
    ListRun r;
    r.s.ReplaceSearching = true;
    r.s.SearchType = TSearchType::stDiskReplace;
    r.s.OriginalReplaceWord = U("x\ty");
    // Asks for both lines of each hit and is set before Begin, because the head and the creation
    // of the side files depend on the run's settings.
    SearchRunDatas().ReplaceListShowType = 3;
    r.Begin();
    r.Target(QStringLiteral("a.txt"), {{0, 0, U("abc"), {}, {}}, {1, 0, U("abc"), {}, {}}}, 2);
    r.Target(QStringLiteral("b.txt"), {{0, 0, U("abc"), {}, {}}}, 2);
    r.End();
    const QStringList lines = r.Text().split(u'\n');
    ASSERT_GE(lines.size(), 11);
    // A tab in the replacement is shown as its code in brackets, so that it stays visible in the
    // head.
    EXPECT_EQ(lines[3], U("[置換文字列]=x[09]y"));
    EXPECT_EQ(lines[4], U("[置換オプション]=正規表現：× | コード置換：×"));
    EXPECT_EQ(lines[9], U("/d/b.txt(1,1,3):\tabc"));
    EXPECT_EQ(r.Side("SearchFileLine.dat"), Int64s({6, 10}));
    // The second field counts hits, not rows: a.txt has 2 although four lines are listed for it.
    EXPECT_TRUE(r.Side("SearchFileList.sfl").startsWith(Utf16(U("1,2,6,6,"))));
}

TEST(DiskSearchList, HeadOfASkipCodeSearchNamesEverySkipItem) {
    TSearch s;
    s.CharacterSearching = false;
    s.SkipCodeSearching = true;
    // CRLF together with its multiple form is shown as "◎", while LF alone gets a plain "○"; items
    // left out of the set show "×".
    s.SearchSkipCodeSet = TSearchSkipCodeSet({scCRLF, scCRLF_Multi, scLF, scTab, scSkipChars});
    s.SearchSkipChars = U("・");
    EXPECT_EQ(s.GetSearchOptionStr(),
              U("英文字大小区別：× | 英単語：× | ワード：× | 正規表現：× | コード置換：× | スキップコード：○ | "
                "CRLF：◎ | CR：× | LF：○ | 複数行限定：× | 半角空白：× | 全角空白：× | タブ：○ | 制御C0：× | "
                "制御C1：× | ハイフン：× | スキップ文字有効：○ | スキップ文字：・"));
}

TEST(DiskSearchList, ElapsedTimeShowsEveryHour) {
    EXPECT_EQ(GetDSLElapsedStr(0), U("0秒0"));
    // Minutes that are zero are left out, while seconds and milliseconds are shown even when the
    // hours are the only large part. In the next case 26 hours stay 26 and are not turned into a
    // day.
    EXPECT_EQ(GetDSLElapsedStr(3 * 3600000 + 7), U("3時間0秒7"));
    EXPECT_EQ(GetDSLElapsedStr(int64_t(26) * 3600000 + 61000), U("26時間1分1秒0"));
}

TEST(DiskSearchList, OnlyTheProgramsOwnFilesLeaveTheFolder) {
    ListRun r;
    const QStringList own{QStringLiteral("SearchFileList.sfl"), QStringLiteral("SearchFileLine.dat"),
                          QStringLiteral("ListInfo.wrk"), QStringLiteral("Dir1/Str0.wrk")};
    // Names chosen to lie close to the program's own: keep.dat shares an extension with a side
    // file, and Data/Str1.wrk looks like a work file but lies in another folder. Deleting by
    // extension alone would lose both.
    const QStringList mine{QStringLiteral("memo.txt"), QStringLiteral("keep.dat"), QStringLiteral("Dir2/notes.txt"),
                           QStringLiteral("Data/Str1.wrk")};
    auto place = [&](const QStringList& names) {
        for (const QString& n : names) testsupport::WriteFile(r.dir + u'/' + n, "x");
    };
    auto survives = [&](const char* when) {
        for (const QString& n : mine) EXPECT_TRUE(QFile::exists(r.dir + u'/' + n)) << when << " " << n.toStdString();
    };
    place(own + mine);
    r.Begin();
    // The first two names are left out because Begin creates those side files again at once; only
    // the work files have to be gone.
    for (const QString& n : own.mid(2)) EXPECT_FALSE(QFile::exists(r.dir + u'/' + n)) << n.toStdString();
    EXPECT_FALSE(QDir(r.dir + QStringLiteral("/Dir1")).exists());
    survives("run");
    r.End();
    // Puts the files back, since the run removed or rewrote them, so that clearing has all four to
    // delete.
    place(own);
    r.s.ClearSearchList();
    for (const QString& n : own) EXPECT_FALSE(QFile::exists(r.dir + u'/' + n)) << n.toStdString();
    survives("clear");
    r.s.Initialize_DiskSearchList();
    survives("initialise");
}

TEST(DiskSearchList, ReplaceListingNothingLeavesTheListAndItsSideFiles) {
    ListRun r;
    r.Begin();
    r.Target(QStringLiteral("a.txt"), {{0, 0, U("abc"), {}, {}}});
    r.End();
    // Taken after the first run is closed, so that the comparison below covers the finished list
    // and complete side files.
    const QString text = r.Text();
    const QByteArray sfl = r.Side("SearchFileList.sfl"), line = r.Side("SearchFileLine.dat");
    testsupport::WriteFile(r.dir + QStringLiteral("/memo.txt"), "x");

    r.s.ReplaceSearching = true;
    r.s.SearchType = TSearchType::stDiskReplace;
    SearchRunDatas().ReplaceListShowType = 0;
    // The total runs on from the first run, so it is set back before the second one.
    r.s.TotalSearchedWordCount = 0;
    // With the show type at 0 this run must not clear the list or empty its folder, though it goes
    // through the same calls as any other.
    r.Begin();
    r.Target(QStringLiteral("b.txt"), {{0, 0, U("abc"), {}, {}}});
    r.End();
    EXPECT_EQ(r.Text(), text);
    EXPECT_EQ(r.Side("SearchFileList.sfl"), sfl);
    EXPECT_EQ(r.Side("SearchFileLine.dat"), line);
    EXPECT_TRUE(QFile::exists(r.dir + QStringLiteral("/memo.txt")));
}

TEST(DiskSearchList, ASideFileThatCannotBeWrittenIsReportedOnce) {
    ScriptedResponder responder;
    ListRun r;
    r.Begin();
    r.s.DSF_Hnd->close();  // every later write fails
    r.Target(QStringLiteral("a.txt"), {{0, 0, U("abc"), {}, {}}});
    r.Target(QStringLiteral("b.txt"), {{0, 0, U("abc"), {}, {}}});
    r.End();
    // Two targets had something to write, so a message for each failure would have made two.
    EXPECT_EQ(responder.Shown.size(), 1u);
}

TEST(DiskSearchList, TheListWindowIsReachedOnlyThroughItsHost) {
    ListRun r;
    int shown = 0, saved = 0;
    // The fixture clears only the list function, while this test also sets two functions that
    // refer to its local counters. Declared after the counters, this object is destroyed before
    // them and empties the whole host.
    struct Reset {
        ~Reset() { SearchListHost() = {}; }
    } reset;
    // Without the window a run writes no list and no side file, and shows nothing.
    SearchListHost().List = nullptr;
    EXPECT_EQ(r.s.DSLList(), nullptr);
    r.s.PrepareDSL();
    r.s.StartDSL();
    r.s.AddSearchListA();
    r.s.SearchFinishDSL();
    r.s.ShowDSL();
    // No list was reached, so the first result line keeps its zero.
    EXPECT_EQ(r.s.SearchFileList_BeginLine, 0);
    EXPECT_FALSE(QFileInfo::exists(r.dir + QStringLiteral("/SearchFileList.sfl")));
    // Through the host the run lists its hits, then the window is shown and saved once.
    SearchListHost().List = [&r] { return &r.list; };
    SearchListHost().ShowList = [&shown] { ++shown; };
    SearchListHost().SaveList = [&saved] { ++saved; };
    r.Begin();
    r.Target(QStringLiteral("a.txt"), {{0, 0, U("abc"), {}, {}}});
    r.End();
    r.s.ShowDSL();
    EXPECT_TRUE(r.Text().contains(U("/d/a.txt(1,1,3):\tabc")));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(saved, 1);
}

// The rows of a run go into the list without drawing; once they are all in and the list is shown,
// it shows them, also when it was hidden while they came (the picture is the one a fresh paint of
// the list gives).
TEST(DiskSearchList, TheListShowsItsRowsOnceTheyAreAllIn) {
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden while filled" : "shown while filled");
        ListRun r;
        SearchListHost().ShowList = [&r] { r.list.show(); };
        // Declared after the fixture, so the function that refers to it is removed before the
        // fixture is destroyed.
        struct Unhook {
            ~Unhook() { SearchListHost().ShowList = nullptr; }
        } unhook;
        r.list.resize(500, 300);
        r.list.show();
        r.s.PrepareDSL();
        r.list.Start();
        // Ends a run without rows, to obtain the picture of an empty list for comparison.
        r.s.AddSearchListEnd();
        TCustomEditor* pane = r.list.ActiveEditor();
        QCoreApplication::processEvents();
        const QImage empty = pane->grab().toImage();
        r.list.Start();
        // Hidden only after the list has been drawn empty, so a stale picture could still come
        // back when it is shown again.
        if (hidden) r.list.hide();
        for (int i = 0; i < 6; ++i)
            r.list.AddLines(QStringLiteral("/d/a.txt(%1,1,3):\tabc").arg(i + 1) + QChar(0x7F), 1);
        r.s.AddSearchListEnd();
        r.s.ShowDSL();
        // Lets the pending show and paint events run before the picture is taken.
        QCoreApplication::processEvents();
        const QImage shown = pane->grab().toImage();
        // Forces a full repaint, so the second picture does not depend on what was drawn before.
        pane->InvalidateEditor();
        const QImage fresh = pane->grab().toImage();
        // Without this check two equally empty pictures would pass the comparison below.
        EXPECT_NE(fresh, empty);
        EXPECT_EQ(shown, fresh);
    }
}
