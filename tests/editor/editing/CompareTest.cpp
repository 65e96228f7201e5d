// File comparison between two editor controls: case folding of ASCII letters only, skipped
// characters and the skip list, the line-end choices, the six start places, the messages and the
// caret moves, walks across blocks on disk, and the progress window's stop.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "ControlTestUtil.h"
#include "DiskSearchLists.h"
#include "EditProgressF.h"
#include "Editors_Assist.h"
#include "Editors_Compare.h"
#include "TestSupport.h"
#include "ScriptedResponder.h"
#include "editor/editing/CompareFileSetF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors_TempPos.h"

namespace {

// The three outcomes a run can report: a differing character was found, one text ended while the
// other went on ("no difference up to here"), or both ran out together ("no difference to the
// end"). Tests tell the cases apart by this text alone.
const QString kDiffers = QStringLiteral("異なる文字が見つかりました。");
const QString kSoFar = QStringLiteral("ここまでは異なる文字は見つかりませんでした。");
const QString kToEnd = QStringLiteral("最後まで異なる文字は見つかりませんでした。");

// Texts with "\n" for the CR LF code; other line ends are written as their codes.
QString Coded(QString s) { return s.replace(u'\n', QChar(LEC_CRLF)); }

// The options in CompareFileDatas() are global, so each test starts from fresh defaults and puts
// them back afterwards; a skip or line-end choice left set would change the next test's result.
class Compare : public ::testing::Test {
  protected:
    void SetUp() override { CompareFileDatas() = TCompareFileDatas{}; }
    void TearDown() override { CompareFileDatas() = TCompareFileDatas{}; }

    // Compares A with B from FromPos with both carets at the given indexes; the message shown
    // (empty when none) and where the carets stand after.
    struct Outcome {
        QString msg;
        int64_t a, b;
    };
    Outcome Run(const QString& A, const QString& B, uint8_t FromPos, int64_t caretA = 0, int64_t caretB = 0,
                bool coded = false) {
        // The two controls are created by the first Run of a test and reused by its later ones;
        // only the text, flags and carets below are renewed for each call.
        if (!a_) {
            a_ = std::make_unique<ShownControl>(QString(), wdSingle, 400, 300);
            b_ = std::make_unique<ShownControl>(QString(), wdSingle, 400, 300);
        }
        for (auto [s, text, caret] : {std::tuple{a_.get(), &A, caretA}, std::tuple{b_.get(), &B, caretB}}) {
            // The end mark follows the text, so a text of n characters has its end at index n.
            // Texts that already hold line-end codes come with coded = true and skip the "\n"
            // replacement.
            s->d.Build({(coded ? *text : Coded(*text)) + QChar(EOF_CHAR)});
            s->d.c->C_UseLineEndCode = LEC_CRLF;
            // A completed run leaves this flag set on both documents, so it is cleared before the
            // reused controls compare again.
            s->d.c->C_ComparingFileWith = false;
            SetCurCharXY(s->d.ed.get(), 0, 0);
            MoveCurCharIndex(s->Pane(1), caret, 0);
        }
        ScriptedResponder answers;
        CompareFile(a_->box, b_->box, FromPos);
        // A run gives one message or none. With none, LastText() is empty and the caller sees that
        // in Outcome::msg.
        EXPECT_LE(answers.Shown.size(), 1u);
        if (!answers.Shown.empty()) {
            EXPECT_EQ(answers.Shown.back().DlgType, mtInformation);
        }
        return {answers.LastText(), a_->d.c->C_CurCharIndex, b_->d.c->C_CurCharIndex};
    }
    std::unique_ptr<ShownControl> a_, b_;
};

TEST_F(Compare, CaseFoldsAsciiLettersOnly) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool alphabet;
        QString msg;
        int64_t at;
    };
    // "ä" and "Ä", like "[" and "{", differ by 0x20 just as "a" and "A" do, so folding by that bit
    // without checking for A to Z would wrongly call them equal. Where the texts match, the
    // expected index is 0 because the carets do not move.
    const Case cases[] = {
        {u"abc", u"ABC", true, kDiffers, 0}, {u"abc", u"ABC", false, kToEnd, 0},
        {u"xäy", u"xÄy", false, kDiffers, 1}, {u"a[b", u"a{b", false, kDiffers, 1},
    };
    for (const Case& k : cases) {
        CompareFileDatas().CompareFile_Alphabet = k.alphabet;
        const Outcome o = Run(QStringView(k.a).toString(), QStringView(k.b).toString(), 0);
        EXPECT_EQ(o.msg, k.msg) << QStringView(k.a).toString().toStdString() << " " << k.alphabet;
        EXPECT_EQ(o.a, k.at);
        EXPECT_EQ(o.b, k.at);
    }
}

TEST_F(Compare, SkippedCharactersAndTheSkipList) {
    struct Case {
        QString a, b;
        void (*set)(TCompareFileDatas&);
        QString msg;
    };
    const Case cases[] = {
        {QStringLiteral("a b"), QStringLiteral("ab"), [](TCompareFileDatas& d) { d.CompareFile_Skip_Space = true; },
         kToEnd},
        {QStringLiteral("a b"), QStringLiteral("ab"), [](TCompareFileDatas&) {}, kDiffers},
        {QStringLiteral("a\tb\u3000c"), QStringLiteral("abc"),
         [](TCompareFileDatas& d) { d.CompareFile_Skip_Tab = d.CompareFile_Skip_Space2 = true; }, kToEnd},
        {QStringLiteral("a\nb"), QStringLiteral("ab"), [](TCompareFileDatas& d) { d.CompareFile_Skip_CRLF = true; },
         kToEnd},
        {QStringLiteral("a\x01\x1f") + QChar(0x85) + u'b', QStringLiteral("ab"),
         [](TCompareFileDatas& d) { d.CompareFile_Skip_C0 = d.CompareFile_Skip_C1 = true; }, kToEnd},
        {QStringLiteral("a1-29b"), QStringLiteral("a-b"),
         [](TCompareFileDatas& d) {
             // The list reads as the range 0 to 9 followed by the range "-" to "-", which is how a
             // hyphen itself is listed. "a1-29b" loses 1, -, 2 and 9, and "a-b" loses its hyphen,
             // so both sides come down to "ab".
             d.CompareFile_SkipChars_Use = true;
             d.CompareFile_SkipChars = QStringLiteral("-09--");
         },
         kToEnd},
        {QStringLiteral("a-b"), QStringLiteral("ab"),
         [](TCompareFileDatas& d) {
             // A lone hyphen opens a range that has no ends, so it lists nothing and the hyphen in
             // "a-b" still counts as a difference.
             d.CompareFile_SkipChars_Use = true;
             d.CompareFile_SkipChars = QStringLiteral("-");
         },
         kDiffers},
        {QStringLiteral("a\U0001F600b"), QStringLiteral("ab"),
         [](TCompareFileDatas& d) {
             // The range runs from U+1F5FF to U+1F601 and takes in U+1F600. Both the list and the
             // text have to be read by code point, since comparing single UTF-16 units would not
             // find the pair inside the range.
             d.CompareFile_SkipChars_Use = true;
             d.CompareFile_SkipChars = QStringLiteral("-\U0001F5FF\U0001F601");
         },
         kToEnd},
        {QStringLiteral("ab"), QStringLiteral("ab"),
         [](TCompareFileDatas& d) {
             // The range from "a" up to U+FFFF skips every character of both texts, and the walk
             // must still come to the end and report it.
             d.CompareFile_SkipChars_Use = true;
             d.CompareFile_SkipChars = QStringLiteral("-a") + QChar(0xFFFF);
         },
         kToEnd},
    };
    int row = 0;
    for (const Case& k : cases) {
        CompareFileDatas() = TCompareFileDatas{};
        CompareFileDatas().CompareFile_SkipCode = true;
        k.set(CompareFileDatas());
        EXPECT_EQ(Run(k.a, k.b, 0).msg, k.msg) << "row " << row;
        // Skipping is off as a whole without the main switch.
        CompareFileDatas().CompareFile_SkipCode = false;
        // Rows whose two texts are identical match with or without skipping, so only the others
        // can show that the main switch turned it off.
        if (k.a != k.b) {
            EXPECT_EQ(Run(k.a, k.b, 0).msg, kDiffers) << "row " << row;
        }
        ++row;
    }
}

TEST_F(Compare, SkipListSyntax) {
    using R = std::vector<std::pair<char32_t, char32_t>>;
    // A hyphen takes the next two characters as the ends of a range; any other character stands
    // for itself. An unfinished range is dropped together with what follows the hyphen, so "ab-x"
    // lists only a and b.
    EXPECT_EQ(SkipCharRanges(u"-09--"), (R{{U'0', U'9'}, {U'-', U'-'}}));
    EXPECT_EQ(SkipCharRanges(u"-"), R{});
    EXPECT_EQ(SkipCharRanges(u"ab-x"), (R{{U'a', U'a'}, {U'b', U'b'}}));
    EXPECT_EQ(SkipCharRanges(QStringLiteral("x-\U00020000\U0002FFFF")), (R{{U'x', U'x'}, {0x20000, 0x2FFFF}}));
}

TEST_F(Compare, LineEndChoices) {
    const char16_t codes[3] = {LEC_CRLF, LEC_CR, LEC_LF};
    // Which of CR LF, CR, LF of B each choice accepts.
    const bool accepts[7][3] = {{1, 1, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    auto& d = CompareFileDatas();
    // Run gives both documents CR LF as their own code. With this option on, CR LF against CR LF
    // would match whatever the rule says, and rules 3, 5 and 6, which refuse it, could not be
    // seen.
    d.CompareFile_IsSameCurrentLineEndCode = false;
    for (int kindA = 0; kindA < 3; ++kindA) {
        for (uint8_t rule = 0; rule <= 6; ++rule) {
            // Only the choice for A's kind of line end gets the rule; the other two stay at 0,
            // which accepts everything. Reading the wrong choice would therefore show up as a
            // match where the table has 0.
            d.CompareFile_LineEndCode_CRLF = d.CompareFile_LineEndCode_CR = d.CompareFile_LineEndCode_LF = 0;
            (kindA == 0 ? d.CompareFile_LineEndCode_CRLF
                        : kindA == 1 ? d.CompareFile_LineEndCode_CR : d.CompareFile_LineEndCode_LF) = rule;
            for (int kindB = 0; kindB < 3; ++kindB) {
                // The rule is checked on its own first and then through a whole comparison, so a
                // failure shows whether the table or the walk is at fault.
                EXPECT_EQ(LineEndMatches(rule, codes[kindB]), accepts[rule][kindB]);
                const Outcome o = Run(QStringLiteral("a") + QChar(codes[kindA]) + u'b',
                                      QStringLiteral("a") + QChar(codes[kindB]) + u'b', 0, 0, 0, true);
                EXPECT_EQ(o.msg, accepts[rule][kindB] ? kToEnd : kDiffers)
                    << "A " << kindA << " rule " << int(rule) << " B " << kindB;
            }
        }
    }
    // Line ends not compared by kind: any equals any, but never another character.
    d.CompareFile_LineEndCode = false;
    // Rule 4 accepts CR LF only, so the match with CR below proves that the rule is not consulted
    // while line ends are not compared by kind.
    d.CompareFile_LineEndCode_CRLF = 4;
    EXPECT_EQ(Run(QStringLiteral("a\nb"), QStringLiteral("a") + QChar(LEC_CR) + u'b', 0).msg, kToEnd);
    EXPECT_EQ(Run(QStringLiteral("a\nb"), QStringLiteral("axb"), 0).msg, kDiffers);
}

TEST_F(Compare, EachDocumentsOwnLineEndCodeMatchesTheOther) {
    auto& d = CompareFileDatas();
    // Rule 4 would refuse both of B's line ends. The LF at index 1 passes only because each side
    // has its own code there; the CR at index 3 is not B's own, so the rule applies and the walk
    // stops.
    d.CompareFile_LineEndCode_CRLF = 4;
    ShownControl a(Coded(QStringLiteral("a\nb\nc")), wdSingle, 400, 300);
    ShownControl b(QStringLiteral("a") + QChar(LEC_LF) + u'b' + QChar(LEC_CR) + u'c', wdSingle, 400, 300);
    a.d.c->C_UseLineEndCode = LEC_CRLF;
    b.d.c->C_UseLineEndCode = LEC_LF;
    ScriptedResponder answers;
    CompareFile(a.box, b.box, 0);
    EXPECT_EQ(answers.LastText(), kDiffers) << "CR LF against B's own LF matches, against CR not";
    EXPECT_EQ(a.d.c->C_CurCharIndex, 3);
    EXPECT_TRUE(a.d.c->C_ComparingFileWith);
    EXPECT_TRUE(b.d.c->C_ComparingFileWith);
    d.CompareFile_IsSameCurrentLineEndCode = false;
    // Start place 0 begins at the top again although the carets stand at 3, so this run meets the
    // LF at index 1 first.
    CompareFile(a.box, b.box, 0);
    EXPECT_EQ(a.d.c->C_CurCharIndex, 1) << "without it the choice for CR LF decides";
}

TEST_F(Compare, StartPlaces) {
    const QString A = QStringLiteral("abc\ndef\nghi"), B = QStringLiteral("abc\ndeX\nghi");
    struct Case {
        uint8_t from;
        QString msg;
        int64_t at;
    };
    // Both carets on "e" (index 5); "f" and "X" (index 6) differ.
    const Case cases[] = {
        {0, kDiffers, 6}, {1, kDiffers, 6}, {2, kToEnd, 8}, {3, kDiffers, 6}, {4, kToEnd, 5}, {5, kToEnd, 3},
    };
    for (const Case& k : cases) {
        const Outcome o = Run(A, B, k.from, 5, 5);
        EXPECT_EQ(o.msg, k.msg) << "from " << int(k.from);
        EXPECT_EQ(o.a, k.at) << "from " << int(k.from);
        EXPECT_EQ(o.b, k.at) << "from " << int(k.from);
    }
}

TEST_F(Compare, BackwardFromBothStartsComparesTheFirstCharacters) {
    // With both carets at 0 the backward walk consists of the first character alone. "axy" matches
    // since its later characters are not looked at, and "xbc" differs at 0; a loop that ended on
    // reaching index 0 before comparing would miss it.
    EXPECT_EQ(Run(QStringLiteral("abc"), QStringLiteral("axy"), 4).msg, kToEnd);
    const Outcome o = Run(QStringLiteral("abc"), QStringLiteral("xbc"), 4);
    EXPECT_EQ(o.msg, kDiffers);
    EXPECT_EQ(o.a, 0);
    // Backward from the ends, the walk reaches the first characters as well.
    EXPECT_EQ(Run(QStringLiteral("abc"), QStringLiteral("xbc"), 3).msg, kDiffers);
}

TEST_F(Compare, EndsOfTheTexts) {
    Outcome o = Run(QStringLiteral("same\ntext"), QStringLiteral("same\ntext"), 0, 0, 0);
    EXPECT_EQ(o.msg, kToEnd);
    EXPECT_EQ(o.a, 0) << "the carets stay where the start place put them";
    EXPECT_EQ(o.b, 0);
    // A's end mark meets "d" at index 3. One text running out is reported apart from a real
    // difference, and both carets go to that place.
    o = Run(QStringLiteral("abc"), QStringLiteral("abcdef"), 0);
    EXPECT_EQ(o.msg, kSoFar);
    EXPECT_EQ(o.a, 3);
    EXPECT_EQ(o.b, 3);
    o = Run(QStringLiteral("abcdef"), QStringLiteral("abc"), 0);
    EXPECT_EQ(o.msg, kSoFar);
    EXPECT_EQ(o.a, 3);
    CompareFileDatas().JumpEndWhenCompare_A = true;
    o = Run(QStringLiteral("same"), QStringLiteral("same"), 0);
    EXPECT_EQ(o.msg, kToEnd);
    EXPECT_EQ(o.a, 4) << "A's caret goes to where the walk ended";
    EXPECT_EQ(o.b, 0);
    // A pair differing in its second unit stops on its first.
    o = Run(QStringLiteral("x\U0001F600"), QStringLiteral("x\U0001F601"), 0);
    EXPECT_EQ(o.msg, kDiffers);
    EXPECT_EQ(o.a, 1);
}

TEST_F(Compare, CaretsBeyondTheirDocumentEndTheRunSilently) {
    ShownControl a(QStringLiteral("abc"), wdSingle, 400, 300), b(QStringLiteral("abc"), wdSingle, 400, 300);
    // The text ends at index 3, and start place 1 begins at the carets, so there is nowhere to
    // start from: no message appears and the comparing flag stays unset.
    b.d.c->C_CurCharIndex = 10;
    ScriptedResponder answers;
    CompareFile(a.box, b.box, 1);
    EXPECT_TRUE(answers.Shown.empty());
    EXPECT_FALSE(a.d.c->C_ComparingFileWith);
}

// B's document as a result list that is not shown: small blocks, on disk but the caret's.
struct DiskDoc {
    TDiskSearchLists box;
    explicit DiskDoc(const QStringList& lines, int32_t capacity = 12) {
        box.FCommon->C_MainUseWorkDir = testsupport::PathInHome(QStringLiteral("work/b/"));
        box.Start();
        // The capacity is set before the lines are added because it decides how they are cut into
        // blocks. With 12, two lines of 8 characters do not fit together, so each gets its own
        // block.
        box.FCommon->C_StrMassLength = capacity;
        box.FCommon->C_UseLineEndCode = LEC_CRLF;
        for (const QString& l : lines) box.AddLines(l + QChar(LEC_CRLF), 1);
        box.AddEnd();
        SetCurCharXY(box.FEditor[1], 0, 0);
    }
    // Blocks in memory that neither a pane lists as shown nor hold the caret.
    std::vector<int32_t> Strays() const {
        const TCommonData& c = *box.FCommon;
        std::vector<int32_t> out;
        for (int32_t k = 0; k < c.C_Lines->Count(); ++k) {
            const auto& shown = c.C_CurrentUsingStrMasses;
            if (!c.C_Lines->Get(k)->MassStr.isEmpty() && k != c.C_CurMassIndex &&
                std::find(shown.begin(), shown.end(), k) == shown.end())
                out.push_back(k);
        }
        return out;
    }
};

TEST_F(Compare, WalksBlocksOnDiskAndReleasesThem) {
    // B: 40 lines of 8 characters, one block each; A: the same text in two blocks.
    QStringList lines;
    for (int i = 0; i < 40; ++i) lines << QStringLiteral("line %1").arg(i, 2, 10, QChar(u'0'));
    DiskDoc b(lines);
    ASSERT_EQ(b.box.FCommon->C_Lines->Count(), 40);
    const QString text = Coded(lines.join(u'\n') + u'\n');
    ShownControl a(QString(), wdSingle, 400, 300);
    // A breaks after 25 lines, at index 200, while B breaks every 8 characters, so the walk has to
    // cross block ends on each side independently.
    a.d.Build({text.left(8 * 25), text.mid(8 * 25) + QChar(EOF_CHAR)});
    a.d.c->C_UseLineEndCode = b.box.FCommon->C_UseLineEndCode = LEC_CRLF;
    SetCurCharXY(a.d.ed.get(), 0, 0);
    ScriptedResponder answers;
    CompareFile(a.box, &b.box, 0);
    EXPECT_EQ(answers.LastText(), kToEnd);
    EXPECT_EQ(b.Strays(), std::vector<int32_t>{}) << "blocks read for the walk go again";
    // A's second block starts at 200, and offset 86 in it is index 286, the same as 35 * 8 + 6 in
    // B.
    a.d.c->C_Lines->Get(1)->MassStr[8 * 10 + 6] = u'X'; // "line 35" -> "line 3X" at index 286
    CompareFile(a.box, &b.box, 0);
    EXPECT_EQ(answers.LastText(), kDiffers);
    EXPECT_EQ(a.d.c->C_CurCharIndex, 286);
    EXPECT_EQ(b.box.FCommon->C_CurCharIndex, 286);
    EXPECT_EQ(b.Strays(), std::vector<int32_t>{});
    // Backward from both ends.
    MoveCurCharIndex(a.Pane(1), a.d.c->C_LastCharIndex, 0);
    MoveCurCharIndex(b.box.FEditor[1], b.box.FCommon->C_LastCharIndex, 0);
    CompareFile(a.box, &b.box, 4);
    EXPECT_EQ(answers.LastText(), kDiffers);
    EXPECT_EQ(b.box.FCommon->C_CurCharIndex, 286);
    EXPECT_EQ(b.Strays(), std::vector<int32_t>{});
}

// A progress window that stops at its first report.
struct Stopping : TEditProgressForm {
    static inline int created = 0;
    Stopping() { ++created; }
    // The base class handles the report first, then Result is set to false, which the comparison
    // takes as the user's stop.
    void SetProgressStep(int64_t Step) override {
        TEditProgressForm::SetProgressStep(Step);
        Result = false;
    }
};

TEST_F(Compare, ALongTextShowsProgressAndAStopAsksWhetherToJump) {
    // The progress clock's wait does nothing here, so the test does not spend time on it. The
    // clock and the window factory are global and are both put back after the run.
    EditProgressClock().Wait = [](int32_t) {};
    SetEditProgressFactory([]() -> TEditProgressForm* { return new Stopping; });
    // Just over the threshold of characters in A: two blocks of 7,500 lines of 80 characters.
    const QString line = QString(79, u'a');
    const QStringList lines(15000, line);
    DiskDoc b(lines, 300000);
    // Each line is 79 characters and a line-end code, so a half holds 7,500 * 80 = 600,000
    // characters and A has 1,200,000 before its end mark.
    const QString half = QString(line + QChar(LEC_CRLF)).repeated(7500);
    ShownControl a(QString(), wdSingle, 400, 300);
    a.d.Build({half, half + QChar(EOF_CHAR)});
    ASSERT_GT(a.d.c->C_LastCharIndex, CompareFileProgressChars);
    a.d.c->C_UseLineEndCode = LEC_CRLF;
    SetCurCharXY(a.d.ed.get(), 0, 0);
    ScriptedResponder answers;
    // The answer is queued before the run because the question comes up inside CompareFile.
    answers.Answer({mrYes});
    CompareFile(a.box, &b.box, 0);
    SetEditProgressFactory(nullptr);
    ResetEditProgressClock();
    EXPECT_EQ(Stopping::created, 1);
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_EQ(answers.Shown[0].Text, QStringLiteral("ファイル比較を中断しました。\r\n中断した文字位置にジャンプしますか？"));
    EXPECT_EQ(answers.Shown[0].DlgType, mtConfirmation);
    // The stop at the first report takes effect where A's first block ends, 7,500 * 80 = 600,000.
    EXPECT_EQ(a.d.c->C_CurCharIndex, 600000) << "Yes moves the carets to where the walk stopped";
    EXPECT_EQ(a.d.c->C_CurCharIndex, b.box.FCommon->C_CurCharIndex);
}

} // namespace
