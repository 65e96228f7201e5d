// The colour runs of a piece: which source colours which characters, merging, ranges and patterns.
#include <gtest/gtest.h>

#include <functional>

#include "ScriptedResponder.h"
#include "Search_Datas.h"
#include "search/M_Searchs.h"
#include "../editor/view/DrawTestUtil.h"
#include "editor/view/Editors_ColorRuns.h"
#include "regex/M_MRegularExpressions.h"

namespace {

// Every class and highlight definition has a font colour of its own, so that a run names its source.
constexpr TColor kPlain = 0x000000;
// Class colours count up from 0x100000 and definition colours from 0x200000, so the two groups
// cannot meet each other or kPlain. Being constexpr, both functions can serve as case labels in
// NameOf, where two equal values would not compile.
constexpr TColor ClassColor(int k) {
    return 0x100000 + TColor(k);
}
// The values are indexes into C_AccentInfos, which the RunDoc constructor fills in this order.
// dPatternWord must stay last because that loop ends with it.
enum Def { dWord, dShort, dLine, dPattern, dRange, dWordCase, dPatternWord };
constexpr TColor DefColor(int k) {
    return 0x200000 + TColor(k);
}

// The case-sensitive and whole-word definitions share a name with their plain forms. An unexpected
// colour comes out in hex, so a failing test shows the raw value.
QString NameOf(TColor c) {
    switch (c) {
    case kPlain:
        return QStringLiteral("plain");
    case ClassColor(fcFindText):
        return QStringLiteral("found");
    case ClassColor(fcSearchText):
        return QStringLiteral("hit");
    case ClassColor(fcKANJI):
        return QStringLiteral("kanji");
    case ClassColor(fcZenkaku):
        return QStringLiteral("zenkaku");
    case ClassColor(fcHankaku):
        return QStringLiteral("hankaku");
    case ClassColor(fcSmallAlphabet_1):
        return QStringLiteral("small");
    case DefColor(dWord):
    case DefColor(dWordCase):
        return QStringLiteral("word");
    case DefColor(dShort):
        return QStringLiteral("short");
    case DefColor(dLine):
        return QStringLiteral("line");
    case DefColor(dPattern):
    case DefColor(dPatternWord):
        return QStringLiteral("pattern");
    case DefColor(dRange):
        return QStringLiteral("range");
    default:
        return QString::number(c, 16);
    }
}

// A document surface with known colours and no highlights. The helpers below each switch on one
// colour source, and Runs then calculates a piece and returns its runs as text to compare.
struct RunDoc : SurfaceDoc {
    TSearch search;
    std::vector<TRegExpMatchInfo> hits;

    RunDoc() {
        for (int k = 0; k < ACCENT_FONTS_COUNT; ++k) {
            c.C_DefinedFontColors[size_t(k)] = ClassColor(k);
            c.C_DefinedBackColors[size_t(k)] = 0xFFFFFF - TColor(k);
            c.C_DefinedFontStyles[size_t(k)] = 0;
        }
        c.C_AccentInfos.clear();
        for (int k = 0; k <= dPatternWord; ++k) {
            TAccentInfo a;
            a.FontColor = DefColor(k);
            a.BackColor = 0xEEEEEE;
            c.C_AccentInfos.push_back(a);
        }
        // These two definitions differ from the others in how they match: dWordCase distinguishes
        // case, dPatternWord accepts whole words only.
        c.C_AccentInfos[dWordCase].SearchStyle = {ssCharacter};
        c.C_AccentInfos[dPatternWord].SearchStyle = {ssWord};
        c.C_AccentInfoCount = int32_t(c.C_AccentInfos.size());
        // The settings hold plain pointers to members of this object.
        c.C_SearchObject = &search;
        c.C_RegExpMatchInfoes = &hits;
    }
    ~RunDoc() {
        // The members are destroyed right after this body and before the base class, so the
        // pointers are cleared while their targets still exist.
        c.C_SearchObject = nullptr;
        c.C_RegExpMatchInfoes = nullptr;
    }

    void Word(const QString& w, int def = dWord) {
        c.C_UseAccent_Add = true;
        c.C_AccentWords.push_back({w, def});
        // The count is a field apart from the list and has to follow it after every push.
        c.C_AccentWordCount = int32_t(c.C_AccentWords.size());
    }
    void Pattern(const QString& p, int def = dPattern) {
        c.C_UseAccent_Add = true;
        c.C_Regular_ExpressionAccentWords.push_back({p, def});
        c.C_Regular_ExpressionAccentWordCount = int32_t(c.C_Regular_ExpressionAccentWords.size());
    }
    // The current found word at document index Index.
    void Found(int64_t Index, int32_t Len) {
        c.C_ProperSearched = true;
        c.C_ProperSearchedCharIndex = Index;
        c.C_ProperSearchedLen = Len;
    }
    // A collected hit of the current search at document index Index (the base is 100).
    void Hit(int64_t Index, int32_t Len) {
        c.C_DoDrawSearchedWord = c.C_DidSearch_RegExp_MultiLines = true;
        c.C_CharIndex0 = 100;
        TRegExpMatchInfo h;
        // Document indexes start at 100 here, while remIndexA is a position counted from 1: index
        // 103 becomes 4.
        h.remIndexA = int32_t(Index - 100 + 1);
        h.remLengthA = Len;
        hits.push_back(h);
        // Hits are drawn with an accent of their own, built here from the fcSearchText colours
        // that the constructor has set.
        SetSearchWordAccent(d.ed.get());
    }
    void Classes(std::initializer_list<TAccentFonts> ticked) {
        c.C_UseAccent = true;
        // This replaces the ticked set instead of adding to it, so classes wanted together must
        // come in one call.
        c.C_FontsCheckedOption = plat::EnumSet<TAccentFonts, 4>(ticked);
    }

    // The runs for characters Start..Stop of Text, whose first character is document index 100:
    // "stop name" per run.
    QString Runs(const QString& Text, int32_t Start, int32_t Stop, bool* OverEnd = nullptr) {
        bool over = false;
        // Start and Stop are positions in Text, counted from 1 and both included. The result lands
        // in C_DrawStrFontInfo, where only the first C_DrawStrFontInfoCount entries count.
        CalcDrawStrFontInfo(d.ed.get(), over, Text, 100, Start, Stop);
        if (OverEnd) *OverEnd = over;
        QStringList out;
        // A run stores just its last character and begins after the one before it: "1 plain|5
        // zenkaku|6 plain" colours characters 2 to 5 as zenkaku.
        for (int32_t k = 0; k < c.C_DrawStrFontInfoCount; ++k)
            out << QStringLiteral("%1 %2")
                       .arg(c.C_DrawStrFontInfo[size_t(k)].StrStop)
                       .arg(NameOf(c.C_DrawStrFontInfo[size_t(k)].FontColor));
        return out.join(u'|');
    }
};

TEST(ColorRuns, TheStrongestSourceColoursEachCharacter) {
    struct Case {
        const char* name;
        QString text;
        std::function<void(RunDoc&)> setup;
        int32_t start, stop;
        QString runs;
    };
    const Case cases[] = {
        {"ten kanji are one run", QStringLiteral("漢字漢字漢字漢字漢字ab"),
         [](RunDoc& r) { r.Classes({fcKANJI}); }, 1, 12, QStringLiteral("10 kanji|12 plain")},
        {"only the full-width class ticked", QStringLiteral("aあア漢Ａ1"),
         [](RunDoc& r) { r.Classes({fcZenkaku}); }, 1, 6, QStringLiteral("1 plain|5 zenkaku|6 plain")},
        {"the preferred class before the fallback", QStringLiteral("Ab1"),
         [](RunDoc& r) {
             // The small-letter class takes b; A and 1 are not covered by it and fall back to the
             // half-width class.
             r.Classes({fcHankaku, fcSmallAlphabet_1});
         },
         1, 3, QStringLiteral("1 hankaku|2 small|3 hankaku")},
        {"found word over a highlight word at the same character", QStringLiteral("xx word yy"),
         [](RunDoc& r) {
             // The definition ignores case, so WORD matches characters 4 to 7, exactly the place
             // of the found word at index 103.
             r.Word(QStringLiteral("WORD"));
             r.Found(103, 4);
         },
         1, 10, QStringLiteral("3 plain|7 found|10 plain")},
        {"a search hit over a highlight word at the same character", QStringLiteral("xx word yy"),
         [](RunDoc& r) {
             r.Word(QStringLiteral("WORD"));
             r.Hit(103, 4);
         },
         1, 10, QStringLiteral("3 plain|7 hit|10 plain")},
        {"a highlight word over the character classes", QStringLiteral("ab word"),
         [](RunDoc& r) {
             // Without the highlight word the letters 4 to 7 would be small as well; the blank at
             // 3 belongs to no ticked class.
             r.Classes({fcSmallAlphabet_1});
             r.Word(QStringLiteral("WORD"));
         },
         1, 7, QStringLiteral("2 small|3 plain|7 word")},
        {"a highlight word begun before the found word keeps its characters", QStringLiteral("wordxyz"),
         [](RunDoc& r) {
             // The highlight covers 1 to 4 and the found word 3 to 6. The earlier start wins the
             // overlap, which leaves the found word 5 and 6.
             r.Word(QStringLiteral("WORD"));
             r.Found(102, 4);
         },
         1, 7, QStringLiteral("4 word|6 found|7 plain")},
        {"a search hit at the found word's place is the found word", QStringLiteral("ab cd ef"),
         [](RunDoc& r) {
             // Both sources claim characters 4 and 5, and the found word wins; the second hit, at
             // 7 and 8, keeps the hit colour.
             r.Found(103, 2);
             r.Hit(103, 2);
             r.Hit(106, 2);
         },
         1, 8, QStringLiteral("3 plain|5 found|6 plain|8 hit")},
        {"a search word without collected hits draws nothing", QStringLiteral("abc abc"),
         [](RunDoc& r) {
             // Unlike in Hit, the collected list stays empty and C_DidSearch_RegExp_MultiLines is
             // not set here; the search word by itself colours nothing.
             r.c.C_DoDrawSearchedWord = true;
             r.c.C_SearchWord1 = QStringLiteral("abc");
         },
         1, 7, QStringLiteral("7 plain")},
        {"a word without case distinction found in lower case", QStringLiteral("x abc"),
         [](RunDoc& r) { r.Word(QStringLiteral("ABC")); }, 1, 5, QStringLiteral("2 plain|5 word")},
        {"a word with case distinction is not", QStringLiteral("x abc"),
         [](RunDoc& r) { r.Word(QStringLiteral("ABC"), dWordCase); }, 1, 5, QStringLiteral("5 plain")},
        {"a short range without its stop text runs to the line's end", QStringLiteral("a /* b\nc"),
         [](RunDoc& r) {
             // One string holds the start and stop texts, parted by a blank. The run ends at 6,
             // before the line feed at 7.
             r.c.C_UseAccent_Add = true;
             r.c.C_AccentShortRanges = {{QStringLiteral("/* */"), dShort}};
             r.c.C_AccentShortRangeCount = 1;
         },
         1, 8, QStringLiteral("2 plain|6 short|8 plain")},
        {"a short range ends after its stop text", QStringLiteral("a /* b */ c"),
         [](RunDoc& r) {
             // The stop text belongs to the range: it occupies characters 8 and 9, and the run
             // ends at 9.
             r.c.C_UseAccent_Add = true;
             r.c.C_AccentShortRanges = {{QStringLiteral("/* */"), dShort}};
             r.c.C_AccentShortRangeCount = 1;
         },
         1, 11, QStringLiteral("2 plain|9 short|11 plain")},
        {"a line highlight runs to the line end", QStringLiteral("ab> quoted\x7Fz"),
         [](RunDoc& r) {
             // The 0x7F at position 11 ends the line just as a line feed does, and is itself left
             // plain.
             r.c.C_UseAccent_Add = true;
             r.c.C_AccentLines = {{QStringLiteral(">"), dLine}};
             r.c.C_AccentLineCount = 1;
         },
         1, 12, QStringLiteral("2 plain|10 line|12 plain")},
        {"a line word is compared up to its first blank", QStringLiteral("a // b\x7Fz"),
         [](RunDoc& r) {
             r.c.C_UseAccent_Add = true;
             r.c.C_AccentLines = {{QStringLiteral("// comment"), dLine}};
             r.c.C_AccentLineCount = 1;
         },
         1, 8, QStringLiteral("2 plain|6 line|8 plain")},
        {"a line word inside quotes starts nothing", QStringLiteral("a \"// b\"\x7Fz"),
         [](RunDoc& r) {
             // The line word stands at 4 and 5, behind the opening quote at 3, so all ten
             // characters stay plain.
             r.c.C_UseAccent_Add = true;
             r.c.C_AccentLines = {{QStringLiteral("//"), dLine}};
             r.c.C_AccentLineCount = 1;
         },
         1, 10, QStringLiteral("10 plain")},
        {"pattern highlights match once per piece", QStringLiteral("ab12cd345"),
         [](RunDoc& r) { r.Pattern(QStringLiteral("[0-9]+")); }, 1, 9,
         QStringLiteral("2 plain|4 pattern|6 plain|9 pattern")},
        {"a pattern match must pass the whole-word test", QStringLiteral("a12 34"),
         [](RunDoc& r) { r.Pattern(QStringLiteral("[0-9]+"), dPatternWord); }, 1, 6,
         QStringLiteral("4 plain|6 pattern")},
        {"runs are cut at the piece's ends", QStringLiteral("漢字漢字"),
         [](RunDoc& r) { r.Classes({fcKANJI}); }, 2, 3, QStringLiteral("3 kanji")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new document per case keeps the sources of one case out of the next.
        RunDoc r;
        k.setup(r);
        EXPECT_EQ(r.Runs(k.text, k.start, k.stop), k.runs);
    }
}

TEST(ColorRuns, TheFoundWordAtThePiecesEndAndAHitAcrossALineEndSetTheOverEndFlag) {
    RunDoc r;
    // The found word would cover 4 to 13, but the piece ends at 7: the run is cut there and the
    // flag tells that the word goes on.
    r.Found(103, 10);
    bool over = false;
    EXPECT_EQ(r.Runs(QStringLiteral("ab cdef"), 1, 7, &over), QStringLiteral("3 plain|7 found"));
    EXPECT_TRUE(over);

    RunDoc h;
    h.Hit(102, 4); // "c\nde" crosses the line end
    EXPECT_EQ(h.Runs(QStringLiteral("abc\nde"), 1, 3, &over), QStringLiteral("2 plain|3 hit"));
    EXPECT_TRUE(over);
    // The hit begins at character 3, so a piece ending at 2 does not touch it and the flag stays
    // false.
    EXPECT_EQ(h.Runs(QStringLiteral("abc\nde"), 1, 2, &over), QStringLiteral("2 plain"));
    EXPECT_FALSE(over);
}

TEST(ColorRuns, ALongRangeGoesOnIntoTheNextPiecesUntilARecordedStop) {
    RunDoc r;
    TCustomEditor& ed = *r.d.ed;
    r.c.C_UseAccent_Add = r.c.C_UseAccentRange = true;
    r.c.C_AccentRangeStart = QStringLiteral("/*");
    // The length is stored apart from the stop text and must agree with it, because the end of the
    // range is reckoned from the marker: position 12 plus two characters ends the run at 13.
    r.c.C_AccentRangeStop = QStringLiteral("*/");
    r.c.C_AccentRangeStopLen = 2;
    r.c.C_AccentRangeTypeIndex = dRange;
    // "a /* b\n" "c\n" "d */ e": markers at document indexes 102 (start) and 111 (stop).
    const QString text = QStringLiteral("a /* b\nc\nd */ e");
    // The second field tells a start marker (true) from a stop marker (false); the third is the
    // document index.
    ed.FAccentRangePos = {{false, true, 102}, {false, false, 111}};
    ed.FAccentRangePosCount = 2;
    ed.FAccentRangeFrontType = 2;
    // Unlike a short range, this one also colours the line end at 7.
    EXPECT_EQ(r.Runs(text, 1, 7), QStringLiteral("2 plain|7 range"));
    // The front type carries the state from piece to piece: 1 after a piece that ends inside the
    // range, 2 outside it. The pieces must therefore be calculated in text order.
    EXPECT_EQ(ed.FAccentRangeFrontType, 1);
    // This piece contains no marker at all; its colour comes only from the state left by the call
    // before.
    EXPECT_EQ(r.Runs(text, 8, 9), QStringLiteral("9 range"));
    EXPECT_EQ(r.Runs(text, 10, 15), QStringLiteral("13 range|15 plain"));
    EXPECT_EQ(ed.FAccentRangeFrontType, 2);
    // A start text without a recorded marker (inside a string, say) starts nothing.
    ed.FAccentRangePosCount = 0;
    ed.FAccentRangeFrontType = 2;
    EXPECT_EQ(r.Runs(text, 1, 7), QStringLiteral("7 plain"));
}

TEST(ColorRuns, TheSearchObjectAndThePatternModeAreRestoredAndABadPatternIsReported) {
    ScriptedResponder answers;
    RunDoc r;
    // Finding AB in "ab" needs a search that ignores case, the opposite of this setting, so the
    // checks at the end show that the object gets its own values back.
    r.search.CharacterSearching = true;
    r.search.SearchedStartMassCharIndex = 77;
    r.search.CouldSearch = false;
    MRegularExpressionsDatas().RealRegExMode = false;
    // The broken pattern comes first, so the coloured 12 proves that the patterns after it are
    // still tried.
    r.Pattern(QStringLiteral("([0-9")); // does not compile
    r.Pattern(QStringLiteral("[0-9]+"));
    r.Word(QStringLiteral("AB"));
    EXPECT_EQ(r.Runs(QStringLiteral("ab 12"), 1, 5), QStringLiteral("2 word|3 plain|5 pattern"));
    // One calculation reports the broken pattern once; the assertion also guards the read of the
    // last text.
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_TRUE(answers.LastText().contains(QStringLiteral(
        "\r\nEditors_Assist -> CalcDrawStrFontInfo -> _CalcRegular_ExpressionAccentWord\r\n")));
    EXPECT_FALSE(MRegularExpressionsDatas().RealRegExMode);
    EXPECT_TRUE(r.search.CharacterSearching);
    EXPECT_EQ(r.search.SearchedStartMassCharIndex, 77);
    EXPECT_FALSE(r.search.CouldSearch);
}

TEST(ColorRuns, NothingIsComputedWithoutASourceOrWhileThePaneIsNotInUse) {
    RunDoc r;
    // With no source switched on the call returns without touching the list, so the five old
    // entries come back, joined by four bars.
    r.c.C_DrawStrFontInfo.resize(5);
    r.c.C_DrawStrFontInfoCount = 5;
    EXPECT_EQ(r.Runs(QStringLiteral("abc"), 1, 3).count(u'|'), 4); // the old list is left alone
    r.Classes({fcSmallAlphabet_1});
    r.d.ed->FUsing = false;
    // The count is cleared first, so an empty result shows that no run was written although a
    // class is ticked.
    r.c.C_DrawStrFontInfoCount = 0;
    EXPECT_EQ(r.Runs(QStringLiteral("abc"), 1, 3), QString());
    r.d.ed->FUsing = true;
    // The same call now yields a run, so FUsing alone held it back.
    EXPECT_EQ(r.Runs(QStringLiteral("abc"), 1, 3), QStringLiteral("3 small"));
}

TEST(ColorRuns, TheSearchHitAccentTakesTheSearchStyleAndTheClassStyle) {
    RunDoc r;
    r.search.SearchStyle = {ssCharacter, ssWord};
    r.c.C_DefinedFontStyles[fcSearchText] = fsBold | fsUnderline;
    // The accent is built from the settings at the moment of the call, so it must be built again
    // after they change.
    SetSearchWordAccent(r.d.ed.get());
    const TAccentInfo& a = r.c.C_SearchWordAccent;
    EXPECT_EQ(a.FontColor, ClassColor(fcSearchText));
    // The result is the union of both sources: case and whole word from the search object, bold
    // and underline from the class.
    EXPECT_EQ(a.SearchStyle, TSearchStyles({ssCharacter, ssWord, ssBold, ssUnderline}));
    // Only the font bits survive this conversion; the two matching styles drop out.
    EXPECT_EQ(GetFontStyles(a.SearchStyle), fsBold | fsUnderline);
}

} // namespace
