// Pattern finds over swapped-out blocks pass over the blocks that cannot hold a hit: the literal every
// hit of the pattern holds is looked for in the blocks' stored bytes (with the part of the next block
// the matcher is shown). The hits must be exactly those found with every block resident, for patterns
// with and without such a literal, without case, across block ends and in each work code.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "../editor/editing/EditTestUtil.h"
#include "search/SearchCommands.h"
#include "ScriptedResponder.h"
#include "regex/M_MRegularExpressions.h"
#include "search/M_Searchs.h"
#include "search/SwapBlockScan.h"

namespace {

struct PatternCase {
    const char* pattern;
    bool ignoreCase;
    const char* literal;  // the prefilter's word ("" none)
};

struct FilterDoc : EditDoc {
    TSearch s;
    FilterDoc(const std::vector<QString>& blocks, TCharacterCodeType code, const PatternCase& k, int32_t range)
        : EditDoc(blocks) {
        c->C_WorkFileCharCode = code;
        c->C_SearchObject = &s;
        s.OriginalSearchWord = QString::fromUtf8(k.pattern);
        s.Regular_ExpressionSearching = true;
        s.CharacterSearching = !k.ignoreCase;
        s.SetSearchWordInfo(true);
        s.SearchAnalysisRangeCharCount = range;
    }
    ~FilterDoc() { c->C_SearchObject = nullptr; }
    TCustomEditor* E() { return ed.get(); }
    void SwapOut() {
        ed->SetCurLineToStrMass();
        for (int32_t i = 0; i < c->C_Lines->Count(); ++i) {
            PStrMass m = c->C_Lines->Get(i);
            if (i != c->C_CurMassIndex && !m->MassStr.isEmpty()) DeleteMassInfo(ed.get(), m);
        }
    }
    // Every hit (place and length) found by find next from one end, the blocks swapped out before each
    // find when Swapped.
    std::vector<std::pair<int64_t, int32_t>> FindAll(bool forward, bool swapped) {
        std::vector<std::pair<int64_t, int32_t>> got;
        s.ForwardSearching = forward;
        c->C_ProperSearched = false;
        s.Searched = false;
        SetCurCharIndex(E(), forward ? 0 : c->C_LastCharIndex, 0);
        for (;;) {
            if (swapped) SwapOut();
            if (!Search(E(), false)) break;
            got.emplace_back(s.SearchedCharIndex, s.SearchedLenA);
            if (got.size() > 64) break;
        }
        return got;
    }
};

const std::vector<QString>& Blocks() {
    static const std::vector<QString> blocks = {
        QStringLiteral("xxab\ncdEFG\n"), QStringLiteral("qqqqqqqqq"),  QStringLiteral("LASTL"),
        QStringLiteral("INEWORD\nxx"),   QStringLiteral("yyyyyyyyy"),  QStringLiteral("漢字の末尾abc\n"),
        QStringLiteral("zzzzzzzzz"),     QStringLiteral("zz12-345zz"), QStringLiteral("ABCDefg\n"),
        QStringLiteral("wwwwwwwww"),     QStringLiteral("wwwwwwab"),   QStringLiteral("cdwwwwww"),
        QStringLiteral("ppppppppp"),     B("endabc\n語x")};
    return blocks;
}

TEST(PatternPrefilter, HitsOverSwappedBlocksAreThoseFoundWithEveryBlockResident) {
    const PatternCase cases[] = {
        {"LASTLINE[VW]ORD", false, "LASTLINE"},
        {"(?:LAST)(LINE)WORD", false, "LASTLINEWORD"},
        {"ab|cd", false, ""},
        {"x?abc", false, "abc"},
        {"[a-c]bc", false, "bc"},
        {"(abc|xbc)d?", false, "bc"},
        {"^abc", false, "abc"},
        {"abc$", false, "abc"},
        {"efg\\n", false, "efg\n"},
        {"b\\ncd", false, "b\ncd"},
        {"ab\\s*cd", false, ""},
        {"wab.*cdw", false, "wab"},
        {"[0-9]+-[0-9]+", false, ""},
        {"末尾a", false, "末尾a"},
        {"の末尾[a-z]+", true, "の末尾"},
        {"ABC", true, "BC"},
        {"lastline", true, "L"},
        {"endabc", true, "ENDBC"},
    };
    for (const TCharacterCodeType code : {ccShift_JIS, ccUTF8, ccUTF16LE_BOM}) {
        for (const PatternCase& k : cases) {
            for (const int32_t range : {0, 5, 10000}) {
                SCOPED_TRACE(std::string("code ") + std::to_string(int(code)) + ", " + k.pattern +
                             (k.ignoreCase ? " (no case)" : "") + ", range " + std::to_string(range));
                ScriptedResponder answers;
                FilterDoc resident(Blocks(), code, k, range);
                FilterDoc swapped(Blocks(), code, k, range);
                for (const bool forward : {true, false}) {
                    const auto want = resident.FindAll(forward, false);
                    EXPECT_EQ(swapped.FindAll(forward, true), want) << (forward ? "forward" : "backward");
                }
                EXPECT_TRUE(answers.Shown.size() <= 4);
            }
        }
    }
}

// The literal the walk looks for, folded as the search compares it.
QString FilterWord(const PatternCase& k, bool& fold) {
    TSearch s;
    s.OriginalSearchWord = QString::fromUtf8(k.pattern);
    s.Regular_ExpressionSearching = true;
    s.CharacterSearching = !k.ignoreCase;
    s.SetSearchWordInfo(true);
    std::optional<MRegularExpressions::TRegEx> regex;
    s.Create_Regular_Expression(regex, true);
    return s.RegExpPrefilterWord(*regex, fold);
}

TEST(PatternPrefilter, TheLiteralIsOneEveryHitHoldsAsItStandsInTheText) {
    const PatternCase cases[] = {
        {"LASTLINE[VW]ORD", false, "LASTLINE"},
        {"ab|cd", false, ""},
        {"(ab|cd)x", false, ""},
        {"[0-9]+", false, ""},
        {"a.*漢字", false, "a"},
        // Without case, a letter that another character folds to is left out: U+212A folds to "k",
        // U+017F to "s" and U+1E9A to "a" followed by a mark.
        {"kb", true, "b"},
        {"abc", true, "bc"},
        {"語x", true, "語x"},
    };
    for (const PatternCase& k : cases) {
        SCOPED_TRACE(k.pattern);
        bool fold = false;
        const QString w = FilterWord(k, fold);
        EXPECT_EQ(w.toUpper(), QString::fromUtf8(k.literal).toUpper());
        EXPECT_EQ(fold, k.ignoreCase && !w.isEmpty() && w.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))));
    }
    bool fold = true;
    EXPECT_TRUE(TSwapBlockScan::ExactPart(QStringLiteral("ｱ語ｲ"), TRECompareOptions{coIgnoreWidth}, fold) ==
                QStringLiteral("語"));
    EXPECT_FALSE(fold);
}

TEST(PatternPrefilter, CaseBlindLettersThatOtherCharactersFoldToAreStillFound) {
    // "ok" without case also matches "O" and the Kelvin sign, which is not "K" in the stored bytes.
    const PatternCase k{"ok", true, ""};
    for (const TCharacterCodeType code : {ccUTF8, ccUTF16LE_BOM}) {
        SCOPED_TRACE(int(code));
        const std::vector<QString> blocks = {QStringLiteral("xxxxxx"), QStringLiteral("xxO\u212Axx"),
                                             QStringLiteral("xxxxxx"), B("xxokxx")};
        ScriptedResponder answers;
        FilterDoc resident(blocks, code, k, 3);
        FilterDoc swapped(blocks, code, k, 3);
        for (const bool forward : {true, false}) {
            const auto want = resident.FindAll(forward, false);
            EXPECT_EQ(swapped.FindAll(forward, true), want);
        }
    }
}

TEST(PatternPrefilter, ABlockIsPassedOverOnlyWhenNeitherItNorWhatTheMatcherSeesOfTheNextHoldsTheLiteral) {
    ScriptedResponder answers;
    const PatternCase k{"x.*LIT", false, "LIT"};
    FilterDoc d({QStringLiteral("aaaaaa"), QStringLiteral("bbbbbb"), QStringLiteral("ccccccccccLIT"),
                 QStringLiteral("dddddd"), B("eeeeee")},
                ccShift_JIS, k, 3);
    SetCurCharIndex(d.E(), 35, 0);
    d.SwapOut();
    // What the matcher may be shown of the next block is taken at three bytes a character.
    TSwapBlockScan reach3(d.E(), QStringLiteral("LIT"), false, 3);
    EXPECT_TRUE(reach3.Skips(0, true));
    EXPECT_TRUE(reach3.Skips(1, true)) << "the literal lies beyond what the matcher is shown of block 2";
    EXPECT_FALSE(reach3.Skips(2, true));
    EXPECT_FALSE(reach3.Skips(3, true)) << "the next block is resident";
    EXPECT_TRUE(reach3.Skips(3, false));
    TSwapBlockScan reach5(d.E(), QStringLiteral("LIT"), false, 5);
    EXPECT_FALSE(reach5.Skips(1, true)) << "what the matcher may be shown of block 2 holds the literal";
    EXPECT_TRUE(reach5.Skips(1, false)) << "not when the range ends with the block";
    TSwapBlockScan reach9(d.E(), QStringLiteral("LIT"), false, 9);
    EXPECT_FALSE(reach9.Skips(0, true)) << "the next block is shorter than what the matcher may be shown";
}

}  // namespace
