// Finding and replacing by pattern, whole word or skip codes in a pane: hits across block ends in
// both directions, replacement templates filled from the match that found the hit, a stopped pattern
// search and a stopped replace-all, the replace-all records byte for byte, and random pattern
// replace-alls over small blocks undone and redone to the same text.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "../editor/store/UndoRandomRun.h"
#include "EditProgressF.h"
#include "../editor/editing/EditTestUtil.h"
#include "Editors_BookMark.h"
#include "search/SearchCommands.h"
#include "Editors_UndoFiles.h"
#include "platform/BinaryIO.h"
#include "ScriptedResponder.h"
#include "platform/Tuning.h"
#include "search/M_Searchs.h"

namespace {

// The options of one search in a row of a table.
struct Options {
    bool pattern = false, ignoreCase = false, word = false, english = false, skipSpace = false;
    bool forward = true;
};

// A document with a search object prepared for the word and the replacement.
struct PatternDoc : EditDoc {
    TSearch s;
    // Words and flags are stored first and SetSearchWordInfo runs last, so it works from the final
    // options. Without that order a case would search with the settings of a fresh TSearch.
    PatternDoc(const std::vector<QString>& blocks, const QString& word, const Options& o, const QString& by = {},
               bool template_ = false)
        : EditDoc(blocks) {
        c->C_SearchObject = &s;
        s.OriginalSearchWord = word;
        s.OriginalReplaceWord = by;
        s.Regular_ExpressionSearching = o.pattern;
        s.ReplaceRegular_ExpressionSearching = template_;
        s.CharacterSearching = !o.ignoreCase;
        s.WordSearching = o.word;
        s.EnglishSearching = o.english;
        s.SkipCodeSearching = o.skipSpace;
        s.SearchSkipCodeSet = o.skipSpace ? TSearchSkipCodeSet({scSpace}) : TSearchSkipCodeSet();
        s.ForwardSearching = o.forward;
        s.SetSearchWordInfo(true);
    }
    // The pane holds a plain pointer to s, and s is destroyed before the EditDoc base that owns
    // the pane. Clearing the pointer here keeps the pane's teardown from reaching a dead search
    // object.
    ~PatternDoc() { c->C_SearchObject = nullptr; }
    TCustomEditor* E() { return ed.get(); }
    // Puts the caret at a place counted from the start of the document. SetCurLineToStrMass goes
    // first so that the line under the old caret is back in its block before the caret leaves it.
    void CaretAt(int64_t at) {
        ed->SetCurLineToStrMass();
        SetCurCharIndex(E(), at, 0);
    }
};

// Each row is one run of repeated finds. Search leaves the caret on the hit, and the next call
// goes on from there, so the list of hits also checks that a find neither repeats nor passes over
// a match.
TEST(PanePatternSearch, FindNextByPatternWordTestsAndSkipCodesInBothDirections) {
    struct Case {
        const char* name;
        std::vector<QString> blocks;
        const char* word;
        Options o;
        int64_t from;
        std::vector<std::pair<int64_t, int32_t>> hits;  // place and length, in the order found
    };
    Options pattern{.pattern = true};
    Options patternBack{.pattern = true, .forward = false};
    // Places count through the joined blocks, line ends included. In the row across block ends the
    // text is xxb, 1, y, b, 2 with line ends between, so b stands at 2 and 8 and each hit is 3
    // long. For whole words, ab at 7 falls to the underscore and ab at 11 to the Japanese full
    // stop, which leaves 0 and 16. For English words あ is no obstacle, so 12 counts. A skipped
    // blank adds to the length: a at 1 and b at 4 give 4.
    const Case cases[] = {
        {"a pattern", {B("b1 xb2\nb3")}, "b[0-9]", pattern, 0, {{0, 2}, {4, 2}, {7, 2}}},
        {"across block ends", {QStringLiteral("xxb\n"), QStringLiteral("1\ny\n"), B("b\n2")}, "b\\n[0-9]",
         pattern, 0, {{2, 3}, {8, 3}}},
        {"backward, never at or after the caret", {B("b1 xb2\nb3")}, "b[0-9]", patternBack, 7, {{4, 2}, {0, 2}}},
        {"backward across block ends", {QStringLiteral("xxb\n"), QStringLiteral("1\ny\n"), B("b\n2")},
         "b\\n[0-9]", patternBack, 11, {{8, 3}, {2, 3}}},
        {"ignoring case", {B("Ab aB\nxAB")}, "a[b]", Options{.pattern = true, .ignoreCase = true}, 0,
         {{0, 2}, {3, 2}, {7, 2}}},
        {"whole words beside Japanese text", {B("ab xab ab_ ab。 (ab)")}, "ab", Options{.word = true}, 0,
         {{0, 2}, {16, 2}}},
        {"English words", {B("ab xab ab_ あab")}, "ab", Options{.english = true}, 0, {{0, 2}, {12, 2}}},
        {"skipped blanks", {B("xa  b ab")}, "ab", Options{.skipSpace = true}, 0, {{1, 4}, {6, 2}}},
        {"skipped blanks backward", {B("xa  b ab")}, "ab", Options{.skipSpace = true, .forward = false}, 8,
         {{6, 2}, {1, 4}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedResponder answers;
        PatternDoc d(k.blocks, QString::fromUtf8(k.word), k.o);
        d.CaretAt(k.from);
        // The order of the hits matters: a backward row lists the last place in the text first.
        // The caret must land on the start of the hit in either direction, not behind it.
        for (const auto& [at, len] : k.hits) {
            ASSERT_TRUE(Search(d.E(), false)) << "hit at " << at;
            EXPECT_EQ(d.s.SearchedCharIndex, at);
            EXPECT_EQ(d.s.SearchedLenA, len);
            EXPECT_EQ(d.c->C_CurCharIndex, at);
        }
        // One find more than there are hits must fail, which shows that the list was complete and
        // that the search does not wrap round to the first hit.
        EXPECT_FALSE(Search(d.E(), false));
        EXPECT_EQ(d.c->C_CurCharIndex, k.hits.back().first) << "the caret stays on the last hit";
        // A hit at the top ends a backward search at once, without the not-found box.
        const bool atTop = !k.o.forward && k.hits.back().first == 0;
        ASSERT_EQ(answers.Shown.size(), atTop ? 0u : 1u);
        if (!atTop) {
            EXPECT_TRUE(answers.LastText().contains(QStringLiteral(" は見つかりませんでした。")));
        }
    }
}

TEST(PanePatternSearch, APatternErrorOrAStopShowsNoNotFoundBox) {
    {
        ScriptedResponder answers;
        // The group is left open, so the pattern cannot be compiled and the engine's own message
        // is the one box expected.
        PatternDoc d({B("abc")}, QStringLiteral("a("), Options{.pattern = true});
        EXPECT_FALSE(Search(d.E(), false));
        EXPECT_EQ(answers.Shown.size(), 1u) << "the engine's error, and nothing more";
        EXPECT_FALSE(answers.LastText().contains(QStringLiteral("見つかりませんでした")));
        EXPECT_EQ(d.c->C_CurCharIndex, 0);
        d.s.ReplaceSearching = true;
        // A pattern that does not compile gives -1, which differs from the 0 of a run that was
        // stopped before it replaced anything. Callers can tell the two apart, and the text is
        // unchanged.
        EXPECT_EQ(SearchReplaceAllA(d.E()), -1);
        EXPECT_EQ(d.Doc(), B("abc"));
    }
    ScriptedResponder answers;
    // No a is followed by a digit, so the pattern has no match here, and the long row of letters
    // keeps the matcher busy long enough to ask StopCheck several times.
    const QString text = QString(400000, u'a') + QStringLiteral("\nb1");
    PatternDoc d({text + QChar(EOF_CHAR)}, QStringLiteral("a\\d"), Options{.pattern = true});
    int calls = 0;
    // The first two questions are answered with go on and the third with stop. The count is not
    // reset after the find, so the replace-all further down is told to stop the first time it
    // asks.
    d.s.StopCheck = [&] { return ++calls > 2; };
    EXPECT_FALSE(Search(d.E(), false));
    ASSERT_EQ(answers.Shown.size(), 2u) << "a stop is not a search that found nothing";
    EXPECT_EQ(answers.LastText(), QStringLiteral("検索を中止します。"));
    EXPECT_EQ(d.c->C_CurCharIndex, 0);
    d.s.ReplaceSearching = true;
    EXPECT_EQ(SearchReplaceAllA(d.E()), 0) << "a stopped run replaced nothing";
}

// The document's text, row marks and caret, as undo and redo must give them back.
undorun::Snapshot Snap(PatternDoc& d) { return undorun::Take(d); }

TEST(PanePatternSearch, ReplaceAllFillsTemplatesFromTheMatchThatFoundTheHit) {
    struct Case {
        const char* name;
        std::vector<QString> blocks;
        const char* word;
        Options o;
        const char* by;
        bool templ;
        int64_t count;
        QString expect;
    };
    // In the first row the joined text is "a1 b", "2 c3", "d4". The hit b, line end, 2 runs over
    // the block end and becomes 2b, so that line end disappears, while the one before d4 lies
    // outside the hits and stays: 4 replacements, "1a 2b 3c" and "4d". Rows with templ false
    // insert the replacement as it is written.
    const Case cases[] = {
        {"groups swapped across blocks", {QStringLiteral("a1 b\n"), QStringLiteral("2 c3\n"), B("d4")},
         "([a-z])\\n?([0-9])", Options{.pattern = true}, "$2$1", true, 4, B("1a 2b 3c\n4d")},
        {"a case-blind plain hit keeps its own letters", {B("ABC abc aBc")}, "abc", Options{.ignoreCase = true},
         "<$0>", true, 3, B("<ABC> <abc> <aBc>")},
        {"a case-blind pattern", {B("Xy xY")}, "x(y)", Options{.pattern = true, .ignoreCase = true}, "[$1]", true, 2,
         B("[y] [Y]")},
        {"a hit at the last character of the last block", {QStringLiteral("ab\n"), B("zab")}, "ab",
         Options{.pattern = true}, "Q", false, 2, B("Q\nzQ")},
        {"a whole-word run", {B("ab xab ab")}, "ab", Options{.word = true}, "-", false, 2, B("- xab -")},
        {"skipped blanks replaced whole", {B("a b ab")}, "ab", Options{.skipSpace = true}, "#", false, 2, B("# #")},
        {"line ends in the pattern", {QStringLiteral("a\n"), B("b a\nb")}, "a\\nb", Options{.pattern = true}, "+",
         false, 2, B("+ +")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedResponder answers;
        PatternDoc d(k.blocks, QString::fromUtf8(k.word), k.o, QString::fromUtf8(k.by), k.templ);
        d.s.ReplaceSearching = true;
        // A blank is typed at the start before the run, so the replace-all is not the first edit
        // of the document. The expected text therefore begins with a blank, and the undo below
        // must leave it there.
        char16_t typed = u' ';
        KeyPress(d.E(), typed);
        d.CaretAt(0);
        // Taken after the typing, so a single Undo has to bring back exactly this state. An undo
        // that took back one hit at a time, or the typed blank as well, would not match it.
        const undorun::Snapshot before = Snap(d);
        EXPECT_EQ(SearchReplaceAllA(d.E()), k.count);
        const undorun::Snapshot after = Snap(d);
        EXPECT_EQ(after.text.toStdString(), (QStringLiteral(" ") + k.expect).toStdString());
        d.CheckTotals();
        Undo(d.E());
        EXPECT_EQ(undorun::Show(Snap(d)), undorun::Show(before));
        // The redo is compared with the state right after the run, caret and row marks included,
        // and not just with the text.
        Redo(d.E());
        EXPECT_EQ(undorun::Show(Snap(d)), undorun::Show(after));
        EXPECT_TRUE(answers.Shown.empty());
    }
}

// A pattern replace-all from the caret to the end, checked against the same replacement by another
// engine on the plain text.
void PatternReplaceAllStep(undorun::Runner& r) {
    // Each pattern takes at least one character, so the two engines need not agree on how empty
    // matches are handled. The bounds given to r.Next below must follow the sizes of these two
    // arrays.
    static const char* patterns[] = {"a+", "[ab]c", "(a)(b)", "ab|ba", "c(a*)d"};
    // The templates delete, insert a line end or double the hit. For a pattern without a second
    // group $2 stands for nothing, and Qt's captured(2) is empty there too.
    static const char* templates[] = {"", "Z", "$2$1", "<$1>", "\n", "$0$0"};
    TSearch s;
    const char* p = patterns[r.Next(5)];
    const char* t = templates[r.Next(6)];
    s.OriginalSearchWord = QString::fromUtf8(p);
    s.OriginalReplaceWord = QString::fromUtf8(t);
    s.Regular_ExpressionSearching = true;
    s.ReplaceRegular_ExpressionSearching = true;
    s.CharacterSearching = r.Next(2) == 0;
    s.SetSearchWordInfo(true);
    s.ReplaceSearching = true;
    r.log.push_back(std::string("pattern replace all ") + p + " by " + t);
    // The search object is local to this step, so the pane is given it for the replace-all alone
    // and must let go of it before the function returns.
    r.d.c->C_SearchObject = &s;
    SearchReplaceAllA(r.E());
    r.d.c->C_SearchObject = nullptr;
    // The model still holds the text and caret from before the run, which is where the replace-all
    // began. The tail leaves out the end mark: with "xab" and its mark, 4 in size, and the caret
    // at 1, it is mid(1, 2), or "ab".
    const int64_t at = r.m.caret;
    const QString tail = r.m.text.mid(at, r.m.text.size() - 1 - at);
    QRegularExpression rx(QString::fromUtf8(p), s.CharacterSearching ? QRegularExpression::NoPatternOption
                                                                      : QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    for (auto it = rx.globalMatch(tail); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += tail.mid(last, m.capturedStart() - last);
        // The markers are filled one after another in the same string. That works because these
        // patterns match nothing but the letters a to d, so text put in for $0 cannot bring in a
        // new $1 or $2.
        QString by = QString::fromUtf8(t);
        by.replace(QStringLiteral("$0"), m.captured(0));
        by.replace(QStringLiteral("$1"), m.captured(1));
        by.replace(QStringLiteral("$2"), m.captured(2));
        out += by;
        last = m.capturedEnd();
    }
    out += tail.mid(last);
    // Text before the caret is kept as it was, and the end mark that was cut off with the tail is
    // put back.
    r.m.text = r.m.text.left(at) + out + QChar(EOF_CHAR);
    // The caret is copied from the pane instead of being worked out, so this step checks the text
    // and leaves the place of the caret after a run unchecked.
    r.m.caret = r.d.c->C_CurCharIndex;
}

TEST(PanePatternSearch, RandomPatternReplacementsOverSmallBlocksUndoAndRedo) {
    ScriptedResponder answers;
    // Must live as long as the test, because the limits are changed here and again by the setup
    // hook during the runs.
    plat::ScopedTuning tuning;
    plat::Tuned().UndoDataPartLimit = 40;
    for (const int32_t block : {0, 8}) {
        undorun::RandomRun v{"pattern replace-all", ccUTF16LE_BOM, block, 12};
        v.steps = {undorun::StepKind{"pattern replace all", PatternReplaceAllStep}};
        v.setup = [](EditDoc&) { plat::Tuned().UndoRecordPartLimit = 200; };
        undorun::RunRandomEdits(v);
    }
}

}  // namespace

namespace {

// A progress window that stops at its first report.
struct StoppingProgress : TEditProgressForm {
    // Static because the windows are made by the factory and the test has no hold on them. It
    // keeps counting through the whole program, so tests compare it with a value taken beforehand.
    static inline int created = 0;
    StoppingProgress() { ++created; }
    void SetProgressStep(int64_t Step) override {
        TEditProgressForm::SetProgressStep(Step);
        // Cleared after the base call, so that nothing the base does with Result can cancel the
        // stop.
        Result = false;
    }
};

TEST(PanePatternSearch, AStoppedReplaceAllKeepsWhatItReplacedAndOneUndoTakesItBack) {
    EditProgressClock().Wait = [](int32_t) {};
    SetEditProgressFactory([]() -> TEditProgressForm* { return new StoppingProgress; });
    // The factory and the clock are global. A destructor puts them back even when a failed ASSERT
    // leaves the test early; otherwise later tests would get windows that stop.
    struct Back {
        ~Back() {
            SetEditProgressFactory(nullptr);
            ResetEditProgressClock();
        }
    } back;
    for (const bool pattern : {false, true}) {
        SCOPED_TRACE(pattern ? "pattern" : "plain");
        ScriptedResponder answers;
        answers.Answer({mrNo});
        // There is one hit in each of the three blocks. The window stops the run at its first
        // report, after the hit in the first block, so the count is 1 and the other two ab remain.
        PatternDoc d({QStringLiteral("ab\nx\n"), QStringLiteral("ab\n"), B("ab")}, QStringLiteral("ab"),
                     Options{.pattern = pattern}, QStringLiteral("Q"));
        d.c->C_StrMassLength = 4;  // the range is long enough for the window
        d.s.ReplaceSearching = true;
        const int before = StoppingProgress::created;
        const undorun::Snapshot start = Snap(d);
        EXPECT_EQ(SearchReplaceAllA(d.E()), 1);
        EXPECT_EQ(StoppingProgress::created, before + 1);
        EXPECT_EQ(d.Doc(), B("Q\nx\nab\nab"));
        ASSERT_EQ(answers.Shown.size(), 1u);
        EXPECT_EQ(answers.LastText(), QStringLiteral("置換を中断した文字位置にジャンプしますか？"));
        d.CheckTotals();
        // A stopped run still has to close its undo step properly: one Undo gives back the text,
        // row marks and caret of the start.
        Undo(d.E());
        EXPECT_EQ(undorun::Show(Snap(d)), undorun::Show(start));
    }
}

}  // namespace

namespace {

TEST(PanePatternSearch, ReplaceAllWritesItsRecordsByteForByte) {
    ScriptedResponder answers;
    PatternDoc d({QStringLiteral("one ab two\n"), B("AB three")}, QStringLiteral("ab"), Options{.ignoreCase = true},
                 QStringLiteral("x"));
    // The first line takes places 0 to 10, so 12 is the B of "AB" and 19 is the end of the text.
    // The mark thus sits inside the second hit, on a character that the one-letter replacement
    // removes.
    d.CaretAt(12);
    ASSERT_TRUE(AddBookMark(d.E(), QStringLiteral("I1"), QStringLiteral("mark"), 0, 0, 0));
    d.CaretAt(19);
    char16_t typed = u'!';
    KeyPress(d.E(), typed);  // the second line is an edited one
    d.CaretAt(0);
    d.s.ReplaceSearching = true;
    ASSERT_EQ(SearchReplaceAllA(d.E()), 2);
    EXPECT_EQ(d.Doc(), B("one x two\nx three!"));
    // Case is ignored, so each record keeps the text it replaced; the replacement is the run's word.
    QByteArray expect;
    // The writer fills expect with two records of the same layout. The place is 1-based: ab at 4
    // gives 5, and AB at 11 has moved to 10 after the first replacement and gives 11.
    plat::BinaryWriter w(expect);
    w.I64(5);  // 1-based place of the first replacement
    w.I32(2);
    w.Utf16(QStringLiteral("ab"));
    w.I32(0);  // line ends in the replacement
    w.I32(0);  // one line touched: a plain one
    w.Bytes(QByteArray(1, char(1)));
    w.I32(0);  // no bookmark
    w.I64(11);  // after the first replacement, one shorter
    w.I32(2);
    w.Utf16(QStringLiteral("AB"));
    w.I32(0);
    w.I32(0);
    w.Bytes(QByteArray(1, char(2)));  // an edited line
    w.I32(1);  // the bookmark on the second character, hidden by the shorter replacement
    w.U16(2);
    w.Utf16(QStringLiteral("I1"));
    w.U16(4);
    w.Utf16(QStringLiteral("mark"));
    w.I64(12);
    // The newest undo data file is the one with the highest number, hence the count less one.
    QFile f(GetUndoFileName(d.E(), udUndoData, d.c->C_UndoDataFileCount - 1));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    ASSERT_GE(all.size(), expect.size()) << all.toHex().toStdString();
    // Only the end of the file is compared, because records written before the replace-all may
    // stand in front. Hex strings make a differing byte readable in the failure message.
    EXPECT_EQ(all.right(expect.size()).toHex().toStdString(), expect.toHex().toStdString());
    // Undo brings back both words in their own letters and the bookmark to place 12, while the
    // exclamation mark, an earlier edit, stays.
    Undo(d.E());
    EXPECT_EQ(d.Doc(), B("one ab two\nAB three!"));
    EXPECT_EQ(d.c->C_BookMarkPoses, std::vector<int64_t>{12});
}

}  // namespace

namespace {

TEST(PanePatternSearch, AHitBeyondTheTextIsReportedAndClampedToIt) {
    ScriptedResponder answers;
    PatternDoc d({B("abc\ndef")}, QStringLiteral("x"), Options{});
    d.s.SearchedLenA = 3;
    // SetSearchedInfo is called directly, with the length set by hand as a find would leave it.
    // The stop place is the last character of the hit, not the one after it: 4 + 3 - 1 = 6.
    SetSearchedInfo(d.E(), 0, true, 0, 4);
    EXPECT_TRUE(answers.Shown.empty()) << "a hit inside the text";
    EXPECT_EQ(d.s.SearchedStopCharIndex, 6);
    d.s.SearchedLenA = 5;
    // A hit at 5 with length 5 would end at 9, beyond this short text. It is reported once, the
    // stop place is pulled back into the text, and the start stays at 5.
    SetSearchedInfo(d.E(), 0, true, 0, 5);
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_TRUE(answers.LastText().startsWith(QStringLiteral("探している文字列の位置はこのファイルの範囲を超えています。\r\n\r\n")));
    EXPECT_LE(d.s.SearchedStopCharIndex, d.c->C_LastCharIndex);
    EXPECT_EQ(d.s.SearchedCharIndex, 5);
}

}  // namespace

namespace {

TEST(PanePatternSearch, AFindOverALongRangeShowsProgressAndAStopIsNoNotFound) {
    EditProgressClock().Wait = [](int32_t) {};
    SetEditProgressFactory([]() -> TEditProgressForm* { return new StoppingProgress; });
    struct Back {
        ~Back() {
            SetEditProgressFactory(nullptr);
            ResetEditProgressClock();
        }
    } back;
    // Each half has 600001 characters and the word stands at the very end of the second, so the
    // find has a long way to go and is stopped before it gets there.
    const QString half = QString(600000, u'a') + QStringLiteral("\n");
    for (const bool pattern : {false, true}) {
        SCOPED_TRACE(pattern ? "pattern" : "plain");
        ScriptedResponder answers;
        answers.Answer({mrNo});  // no jump to where the find stopped
        PatternDoc d({half, half + QStringLiteral("zz") + QChar(EOF_CHAR)}, QStringLiteral("zz"),
                     Options{.pattern = pattern});
        const int before = StoppingProgress::created;
        EXPECT_FALSE(Search(d.E(), false));
        EXPECT_EQ(StoppingProgress::created, before + 1);
        ASSERT_EQ(answers.Shown.size(), 2u) << "a stop is not a search that found nothing";
        EXPECT_EQ(answers.LastText(), QStringLiteral("検索を中止します。"));
        // With the jump declined, the caret is where it was before the find.
        EXPECT_EQ(d.c->C_CurCharIndex, 0);
    }
}

}  // namespace
