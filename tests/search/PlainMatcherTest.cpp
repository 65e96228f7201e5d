// The plain matcher: the comparison at one position (folding, word tests, skip codes, Limit), the
// shift table and the quick search, the user's skip characters and the word preparation.
#include <gtest/gtest.h>

#include <random>

#include "M_Searchs.h"
#include "Search_Datas.h"
#include "TestSupport.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

TSearchSkipCodeSet Codes(std::initializer_list<TSearchSkipCode> c) { return TSearchSkipCodeSet(c); }

// A search object prepared for a plain word.
void Prepare(TSearch& s, const QString& word, bool caseSensitive, TSearchSkipCodeSet codes = {},
             const QString& skipChars = {}) {
    s.OriginalSearchWord = word;
    s.CharacterSearching = caseSensitive;
    s.SkipCodeSearching = !codes.Empty();
    s.SearchSkipCodeSet = codes;
    s.SearchSkipChars = skipChars;
    s.SetSearchWordInfo(false);
}
} // namespace

TEST(PlainMatcher, ComparesOneWordAtOnePosition) {
    struct Case {
        const char* text;
        const char* word;
        bool caseSensitive, english, whole;
        TSearchSkipCodeSet codes;
        int32_t start, limit;
        int32_t lenA;  // 0: no hit
        int32_t len;
    };
    const Case cases[] = {
        {"xab", "ab", true, false, false, {}, 2, -1, 2, 2},
        {"ab", "abc", true, false, false, {}, 1, -1, 0, 0},
        {"ABC", "abc", false, false, false, {}, 1, -1, 3, 3},
        {"aBc", "abc", false, false, false, {}, 1, -1, 3, 3},
        {"Ａbc", "abc", false, false, false, {}, 1, -1, 0, 0},  // full-width letters are not folded
        {"ABC", "abc", true, false, false, {}, 1, -1, 0, 0},
        // word tests: a hit inside Japanese text is no whole word, but it is an English word
        {"xab", "ab", true, false, true, {}, 2, -1, 0, 0},
        {"あab ", "ab", true, false, true, {}, 2, -1, 0, 0},
        {"あab ", "ab", true, true, false, {}, 2, -1, 2, 2},
        {"_ab ", "ab", true, true, false, {}, 2, -1, 0, 0},
        {"ab_", "ab", true, true, false, {}, 1, -1, 0, 0},
        {"ab_", "ab", true, true, false, {}, 1, 2, 2, 2},  // the character after Limit is not looked at
        {"(ab)", "ab", true, false, true, {}, 2, -1, 2, 2},
        // Limit
        {"abc", "ab", true, false, false, {}, 1, 2, 2, 2},
        {"abc", "ab", true, false, false, {}, 1, 1, 0, 0},
        // skip codes: the hit spans every character scanned
        {"a\nb", "ab", true, false, false, Codes({scLF}), 1, -1, 3, 2},
        {"a\n\nb", "ab", true, false, false, Codes({scLF}), 1, -1, 0, 0},
        {"a\n\nb", "ab", true, false, false, Codes({scLF, scLF_Multi}), 1, -1, 4, 2},
        {"a\rb", "ab", true, false, false, Codes({scCR}), 1, -1, 3, 2},
        {"a\rb", "ab", true, false, false, Codes({scLF}), 1, -1, 0, 0},
        {"a\x7f" "b", "ab", true, false, false, Codes({scCRLF}), 1, -1, 3, 2},
        {"a-\nb", "ab", true, false, false, Codes({scHyphen, scLF}), 1, -1, 4, 3},
        {"a-\nb", "ab", true, false, false, Codes({scLF}), 1, -1, 0, 0},
        {"a-b", "ab", true, false, false, Codes({scHyphen}), 1, -1, 0, 0},  // a hyphen only before a line end
        {"a b", "ab", true, false, false, Codes({scSpace}), 1, -1, 3, 3},
        {"a　b", "ab", true, false, false, Codes({scSpace2}), 1, -1, 3, 3},
        {"a\tb", "ab", true, false, false, Codes({scTab}), 1, -1, 3, 3},
        {"a\x01\x1f" "b", "ab", true, false, false, Codes({scC0}), 1, -1, 4, 4},
        {"a\u0085b", "ab", true, false, false, Codes({scC1}), 1, -1, 3, 3},
        {"a b", "ab", true, false, false, Codes({scSpace}), 1, 2, 0, 0},  // the hit would pass Limit
        {"a b", "ab", true, false, false, Codes({scSpace}), 1, 3, 3, 3},  // its last character exactly at Limit
        {" ab", "ab", true, false, false, Codes({scSpace}), 1, -1, 0, 0},  // nothing is skipped before the first
        // the two refinements across lines
        {"\n\n\na", "\n\na", true, false, false, Codes({scLF, scLF_Multi}), 1, -1, 0, 0},
        {"\n\nb", "\nb", true, false, false, Codes({scLF, scLF_Multi}), 1, -1, 0, 0},
        {"\n\nb", "\nb", true, false, false, Codes({scLF, scLF_Multi}), 2, -1, 2, 1},
    };
    for (const Case& k : cases) {
        TSearch s;
        Prepare(s, U(k.word), k.caseSensitive, k.codes);
        const QString text = U(k.text);
        const bool hit = s.IsNormalSearchWordA(s.SearchWord, s.SearchLen, text, k.start, k.limit, k.english, k.whole);
        const auto what = ::testing::Message() << k.text << " / " << k.word << " at " << k.start;
        EXPECT_EQ(hit, k.lenA > 0) << what;
        EXPECT_EQ(s.CouldSearch, hit) << what;
        if (!hit) {
            EXPECT_EQ(s.SearchOver_LEC_Count, 0) << what;
            continue;
        }
        EXPECT_EQ(s.SearchedStartMassCharIndex, k.start) << what;
        EXPECT_EQ(s.SearchedStopMassCharIndex, k.start + k.lenA - 1) << what;
        EXPECT_EQ(s.SearchedLenA, k.lenA) << what;
        EXPECT_EQ(s.SearchedLen, k.len) << what;
        EXPECT_EQ(s.SearchedWord, text.mid(k.start - 1, k.lenA)) << what;
    }
}

TEST(PlainMatcher, LineEndOnlyHitsAndPaintedLinesNeverSkipLineEnds) {
    TSearch s;
    Prepare(s, U("ab"), true, Codes({scLF, scSpace, scMultiLineOnly}));
    s.SkipCRLFSearching = true;
    EXPECT_FALSE(s.IsNormalSearchWordA(s.SearchWord, 2, U("ab"), 1, -1, false, false));
    EXPECT_FALSE(s.IsNormalSearchWordA(s.SearchWord, 2, U("a b"), 1, -1, false, false));
    EXPECT_TRUE(s.IsNormalSearchWordA(s.SearchWord, 2, U("a\nb"), 1, -1, false, false));
    EXPECT_TRUE(s.SearchedOver_LEC);
    s.SkipCRLFSearching = false;
    SearchLinePainting() = true;
    EXPECT_FALSE(s.IsNormalSearchWord(s.SearchWord, 2, U("a\nb"), 1, -1, false, false));
    EXPECT_TRUE(s.IsNormalSearchWord(s.SearchWord, 2, U("a b"), 1, -1, false, false));
    SearchLinePainting() = false;
    // A one-character word matches in both forms alike.
    Prepare(s, U("a"), true);
    EXPECT_TRUE(s.IsNormalSearchWord(s.SearchWord, 1, U("xa"), 2, -1, false, false));
    EXPECT_TRUE(s.IsNormalSearchWordA(s.SearchWord, 1, U("xa"), 2, -1, false, false));
}

TEST(PlainMatcher, UsersSkipCharactersTakeRangesHyphensAndPairs) {
    const QString pair1 = U("𠀋"), pair2 = U("𠂉"), pair3 = U("𡈽");  // U+2000B, U+20089, U+2123D
    struct Case {
        QString list;
        bool caseSensitive;
        QString in;   // characters (or pairs) in the list
        QString out;  // characters (or pairs) not in it
    };
    const Case cases[] = {
        {U("-az--"), false, U("-AMZamz"), U("0_")},                // folded to "-AZ--", text folded too
        {U("-az--"), true, U("-amz"), U("AZ0")},
        {U("x-"), true, U("x"), U("-y")},                            // a hyphen without two after it
        {U("x-a"), true, U("xa"), U("-b")},                          // ... and the next character read alone
        {U("\\x41\\-"), true, U("A"), U("-\\x")},                    // escapes read: "A-", a last hyphen alone
        {U("-") + pair1 + pair3, true, pair1 + pair2 + pair3, U("a") + U("𡈾")},
        {pair2, true, pair2, pair1 + QChar(pair2[0])},               // a high surrogate alone is no entry
        {U("-a") + pair2, true, U("az") + pair1 + pair2, U("`") + pair3},  // single to pair: the pairs up to it
        {U("-az"), true, U("m"), pair1},                             // two single ends hold no pair
        {U("--"), true, U("-"), pair1},
    };
    for (const Case& k : cases) {
        TSearch s;
        s.CharacterSearching = k.caseSensitive;
        s.SearchSkipChars = k.list;
        s.SetSearchSkipChars_Use();
        const auto check = [&](const QString& chars, bool expected) {
            for (qsizetype i = 0; i < chars.size(); ++i) {
                const char16_t c = chars[i].unicode();
                bool got = false;
                QString shown(chars[i]);
                if (QChar::isHighSurrogate(c) && i + 1 < chars.size() && chars[i + 1].isLowSurrogate()) {
                    got = s.DoIncludeSearchSkipChars(c, chars[i + 1].unicode());
                    shown += chars[++i];
                } else {
                    got = s.DoIncludeSearchSkipChars(s.SearchUpperCase(c));
                }
                EXPECT_EQ(got, expected) << qPrintable(k.list) << " : " << qPrintable(shown);
            }
        };
        check(k.in, true);
        check(k.out, false);
    }
    // The matcher passes over a listed pair as one character.
    TSearch s;
    Prepare(s, U("ab"), true, Codes({scSkipChars}), pair1);
    EXPECT_TRUE(s.IsNormalSearchWordA(s.SearchWord, 2, U("a") + pair1 + U("b"), 1, -1, false, false));
    EXPECT_EQ(s.SearchedLenA, 4);
}

TEST(PlainMatcher, ShiftTableAndQuickSearchMissNoHitWhenLowBytesCollide) {
    TSearch s;
    const QString word = U("aちb");  // 'a' is 0x61, 'ち' is U+3061
    s.SetSkipTable(reinterpret_cast<const char16_t*>(word.utf16()), 3);
    EXPECT_EQ(SkipTable()[0x61], 2);  // the later 'ち' wins with the smaller shift
    EXPECT_EQ(SkipTable()[0x62], 1);
    EXPECT_EQ(SkipTable()[0x00], 4);
    EXPECT_EQ(SkipTable()[256], 4);

    // Random texts over colliding characters: the quick search finds the first window a plain
    // comparison finds, from every start.
    std::mt19937 rng(7);
    const QString alphabet = U("aAちbBぢ\n");
    for (int round = 0; round < 200; ++round) {
        QString text, w;
        for (int i = 0; i < 60; ++i) text += alphabet[int(rng() % alphabet.size())];
        for (int i = 0, n = 1 + int(rng() % 3); i < n; ++i) w += alphabet[int(rng() % alphabet.size())];
        const bool cs = rng() % 2;
        QString folded = w;
        if (!cs) folded = folded.toUpper();  // only ASCII letters occur among the foldable ones
        for (int32_t from = 0; from < text.size(); from += 7) {
            int32_t expected = -1;
            for (int32_t i = from; i + w.size() <= text.size() && expected < 0; ++i)
                if (cs ? text.mid(i, w.size()) == w : text.mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0)
                    expected = i;
            int32_t pos = from;
            const char16_t* p = s.QuickSearch(cs, reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()),
                                              pos, int32_t(folded.size()), reinterpret_cast<const char16_t*>(folded.utf16()));
            EXPECT_EQ(p ? pos : -1, expected) << qPrintable(text) << " / " << qPrintable(w) << " from " << from;
        }
    }
}

TEST(PlainMatcher, PreparingTheWordsFoldsEscapesAndStyles) {
    const QString file = testsupport::PathInHome(QStringLiteral("word.txt"));
    testsupport::WriteFile(file, "\r\nab\r\ncd\r\n");
    TSearch s;
    s.IsSearchWordFile = true;
    s.OriginalSearchWord = file;
    s.SearchSW_DeleteCodeSet = TSearchSW_DeleteCodeSet({swdCRLF});
    s.OriginalReplaceWord = U("x\\ty");
    s.Replace_ReplaceCtrlCode = true;
    s.CharacterSearching = false;
    s.WordSearching = true;
    s.SkipCodeSearching = true;
    s.CanFindNoMore = true;
    s.SetSearchWordInfo(false);
    EXPECT_EQ(s.UseOriginalSearchWord, U("\x7f" "abcd\x7f"));
    EXPECT_EQ(s.SearchWord, U("\x7f" "ABCD\x7f"));
    EXPECT_EQ(s.SearchLen, 6);
    EXPECT_EQ(s.FirstChar, 0x7F);
    EXPECT_EQ(s.ReplaceWord, U("x\ty"));
    EXPECT_FALSE(s.CanFindNoMore);
    EXPECT_EQ(s.SearchStyle, TSearchStyles({ssWord, ssSkipCode}));
    // A pattern keeps its case.
    s.IsSearchWordFile = false;
    s.OriginalSearchWord = U("a.c");
    s.Regular_ExpressionSearching = true;
    s.SetSearchWordInfo(false);
    EXPECT_EQ(s.SearchWord, U("a.c"));
    EXPECT_TRUE(s.SearchStyle.Contains(ssRegular_Expression));

    // Word limits: with DoSet a file is read whole; without it, and always in SetSearchDatasC, a word
    // over the limits is refused.
    QString wf, use;
    bool tooLarge = true;
    SetSearchDatasA(true, true, file, wf, use, tooLarge);
    EXPECT_FALSE(tooLarge);
    EXPECT_EQ(use, U("\x7f" "ab\x7f" "cd\x7f"));
    QString big(int(kSearchWordMaxChars) + 1, u'a');
    tooLarge = false;
    SetSearchDatasC(big, tooLarge);
    EXPECT_TRUE(big.isEmpty());
    EXPECT_TRUE(tooLarge);
}

TEST(PlainMatcher, TextsThatShowAWordNeverCutAPair) {
    TSearch s;
    QString r;
    s.GetShowingWord(U("a\tb\x7f") + QChar(0) + U("\x1b\x07"), r);
    EXPECT_EQ(r, U("a\\tb\\r\\n\\0\\e\\a"));
    const QString pair = U("𠀋");
    GetShowSearchText(U("abcd") + pair + U("efgh"), U("…"), 10, r);  // the pair at the cut goes to the head
    EXPECT_EQ(r, U("abcd") + pair + U("…") + U("efgh"));
    GetShowSearchText(U("abcdefgh") + pair + U("ij"), U("…"), 6, r);  // nor is it cut at the tail
    EXPECT_EQ(r, U("abc…ij"));
    GetShowSearchText(U("short"), U("…"), 6, r);
    EXPECT_EQ(r, U("short"));
    s.ShortSearchWord(U("0123456789abcdefghijKL"), r);
    EXPECT_EQ(r, U("0123456789abcdefghij..."));
}
