// The short texts by which search lists and the registry keep a search's kind and options, and the
// preparation of a stored word: word files, escapes and line-end codes.
#include <gtest/gtest.h>

#include "M_IniFiles.h"
#include "M_Searchs.h"
#include "Search_Datas.h"
#include "TestSupport.h"
#include "platform/Exceptions.h"

using MRegularExpressions::TRegExOption;
using MRegularExpressions::TRegExOptions;

using namespace std::literals;

namespace {
// Reads the literal as UTF-8, so marks such as "○" and "×" arrive as one character each and not as
// separate bytes.
QString U(const char* s) {
    return QString::fromUtf8(s);
}
// The text of a UTF-16 literal, NUL units included.
QString T(std::u16string_view s) {
    // The length comes from the view and not from a terminator. One expected result in the escape
    // table begins with a NUL unit and would otherwise shrink to an empty text. toString copies
    // the units, so the result does not depend on the literal.
    return QStringView(s.data(), qsizetype(s.size())).toString();
}
} // namespace

TEST(SearchTexts, EveryKindLetterReadsBackAndOthersAreNone) {
    // Casts the numbers from 0 up to stFolderReplace to kinds, so the round trip relies on that
    // being the highest value. A kind added after it would not be reached until this bound is
    // moved.
    for (uint8_t t = 0; t <= uint8_t(TSearchType::stFolderReplace); ++t)
        EXPECT_EQ(GetSearchTypeFrom(GetSearchTypeStr(TSearchType(t))), TSearchType(t)) << int(t);
    EXPECT_EQ(GetSearchTypeStr(TSearchType::stReplace), QStringLiteral("R"));
    EXPECT_EQ(GetSearchTypeStr(TSearchType::stFolderReplace), QStringLiteral("H"));
    // A kind is one exact capital letter: lower case, a doubled letter, an unused letter and an
    // empty text read as stNone.
    for (const char* s : {"", "X", "s", "SS"})
        EXPECT_EQ(GetSearchTypeFrom(U(s)), TSearchType::stNone) << s;
}

TEST(SearchTexts, FolderSearchObjectCodes) {
    const struct {
        TSearchType type;
        int32_t code;
    } cases[] = {{TSearchType::stDiskSearch, 2},
                 {TSearchType::stDiskReplace, 7},
                 {TSearchType::stSearch_OpenDlg, 21},
                 {TSearchType::stReplace_OpenDlg, 22},
                 {TSearchType::stDefinedFileSearch, 11},
                 {TSearchType::stDefinedFileReplace, 12},
                 {TSearchType::stFolderSearch, 13},
                 {TSearchType::stFolderReplace, 14},
                 {TSearchType::stSearch, -9}};
    // -9 is passed as the third argument and is expected back for stSearch, the one kind in the
    // table that gets no code of its own. The other kinds must give their fixed number whatever
    // that argument is.
    for (const auto& k : cases)
        EXPECT_EQ(GetSearchObjectType(k.type, 2, -9), k.code) << int(k.type);
}

TEST(SearchTexts, OptionMarks) {
    EXPECT_EQ(GetSearchOption(true), U("○"));
    EXPECT_EQ(GetSearchOption(false), U("×"));
    // The whole text has to equal the mark. Even "○ " with a trailing space is false, so a missing
    // or altered option reads as switched off.
    for (const char* s : {"×", "", "1", "true", "○ "})
        EXPECT_FALSE(IsTrueOption(U(s))) << s;
    EXPECT_TRUE(IsTrueOption(U("○")));
}

TEST(SearchTexts, PatternOptionLetters) {
    const TRegExOptions im{TRegExOption::roIgnoreCase, TRegExOption::roMultiLine};
    EXPECT_EQ(GetRegExpOptionStr(im), QStringLiteral("IM"));
    EXPECT_EQ(GetRegExpOptionStr(TRegExOptions{}), QStringLiteral("N"));
    EXPECT_EQ(CalcRegExpOptions(u"xPMyI"),
              (TRegExOptions{TRegExOption::roIgnoreCase, TRegExOption::roMultiLine,
                             TRegExOption::roIgnorePatternSpace}));
    // Seven option bits give 128 sets, so every combination is written and read back once.
    for (uint8_t raw = 0; raw < 128; ++raw) {
        const TRegExOptions set = TRegExOptions::FromRaw(raw);
        const TRegExOptions back = CalcRegExpOptions(GetRegExpOptionStr(set));
        // An empty set is written "N", which reads back as roNone.
        EXPECT_EQ(back.ToRaw(), raw ? raw : 1) << int(raw);
    }
}

TEST(SearchTexts, EscapeSwitchesAndDeleteSets) {
    // Fixes the text itself, since a round trip alone would also pass with any other notation that
    // both functions agreed on.
    EXPECT_EQ(GetSWRW_Rep_Ctrl(true, false), QStringLiteral("SW:R/RW:0"));
    // Bit 0 of k is the search flag and bit 1 the replace flag, so 0 to 3 cover the four
    // combinations. k = 2, for instance, means sw false and rw true.
    for (int k = 0; k < 4; ++k) {
        bool sw = false, rw = false;
        CalcSWRW_Rep_Ctrl(GetSWRW_Rep_Ctrl(k & 1, k & 2), sw, rw);
        EXPECT_EQ(sw, bool(k & 1));
        EXPECT_EQ(rw, bool(k & 2));
    }
    // Raw bits 1, 2 and 4 stand for the letters A, B and C, so 6 is written "BC". An empty set
    // leaves out its whole half together with the slash, which is why sw 0 with rw 2 gives just
    // "RW:B".
    const struct {
        bool withRW;
        uint8_t sw, rw;
        const char* text;
    } cases[] = {{true, 0, 2, "RW:B"},
                 {true, 1, 6, "SW:A/RW:BC"},
                 {false, 7, 7, "SW:ABC"},
                 {true, 0, 0, ""},
                 {true, 4, 0, "SW:C"}};
    for (const auto& k : cases) {
        const QString text = GetSWRW_Del_CRLF(k.withRW, TSearchSW_DeleteCodeSet::FromRaw(k.sw),
                                              TSearchRW_DeleteCodeSet::FromRaw(k.rw));
        EXPECT_EQ(text, U(k.text));
        TSearchSW_DeleteCodeSet sw;
        TSearchRW_DeleteCodeSet rw;
        CalcSWRW_DeleteCodeSets(text, sw, rw);
        EXPECT_EQ(sw.ToRaw(), k.sw) << k.text;
        // Without withRW the replace half is never written, so it has to read back as empty. The
        // third case passes rw 7 and expects 0.
        EXPECT_EQ(rw.ToRaw(), k.withRW ? k.rw : 0) << k.text;
    }
}

TEST(SearchTexts, AnalysisRangeCountAndMenuCaptions) {
    EXPECT_EQ(GetSearchAnalyCharCountStr(10000), QStringLiteral("10,000"));
    EXPECT_EQ(GetSearchAnalyCharCount(u"12,345"), 12345);
    EXPECT_THROW(GetSearchAnalyCharCount(u"abc"), EConvertError);
    // This number has digits only but exceeds the 32-bit maximum of 2,147,483,647. It must be
    // refused like "abc" and not wrap to some other count.
    EXPECT_THROW(GetSearchAnalyCharCount(u"99999999999"), EConvertError);
    EXPECT_EQ(GetFileName_SearchMenu(QStringLiteral("/d/w.txt"), {}), QStringLiteral("\"F\"w.txt</d/"));
    // Raw 5 is 1 + 4, so the letters A and C follow the F. The empty set in the line before leaves
    // a bare "F" without the hyphen.
    EXPECT_EQ(GetFileName_ReplaceMenu(QStringLiteral("/d/w.txt"), TSearchRW_DeleteCodeSet::FromRaw(5)),
              QStringLiteral("\"F-AC\"w.txt</d/"));
}

TEST(SearchTexts, EscapesExpand) {
    // "\n" becomes a line feed in mode 1 but 0x7F in modes 2 and 3, while a CR LF pair becomes a
    // single 0x7F even in mode 1, escaped or real. Unknown or incomplete escapes stay as typed:
    // "\x4" lacks a second digit, and "\\n" keeps both backslashes, so its n is not taken for a
    // line end. Some literals are split after \x7F because a following a or b would be read as
    // another hex digit.
    const struct {
        std::u16string_view in;
        int32_t mode;
        std::u16string_view out;
    } cases[] = {
        {u"a\\nb"sv, 1, u"a\nb"sv},
        {u"a\\nb"sv, 2,
         u"a\x7F"
         u"b"sv},
        {u"a\\nb"sv, 3,
         u"a\x7F"
         u"b"sv},
        {u"\\r\\n"sv, 1, u"\x7F"sv},
        {u"\\r"sv, 1, u"\r"sv},
        {u"\\t\\f\\e"sv, 1, u"\t\f\x1B"sv},
        {u"\\c@\\cZ\\ca\\c5"sv, 1, u"\x00\x1A\x01\x1F"sv},
        {u"\\x41\\x4"sv, 1, u"A\\x4"sv},
        {u"\\q\\"sv, 1, u"\\q\\"sv},
        {u"\\cz\\c!"sv, 1, u"\x1A\\c!"sv},
        {u"\\\\n"sv, 1, u"\\\\n"sv},
        {u"x\r\ny"sv, 1, u"x\x7Fy"sv},
    };
    for (const auto& k : cases) {
        QString got;
        DoChangeCode_Word(T(k.in), k.mode, got);
        EXPECT_EQ(got, T(k.out)) << T(k.in).toStdString() << " mode " << k.mode;
    }
}

TEST(SearchTexts, LineEndCodesGoFromTheMiddleOnly) {
    // Bit 1 removes 0x7F, bit 2 CR and bit 4 LF, so set 2 takes the CR out of "a\rb\nc" and set 6
    // takes both. Codes before the first and after the last ordinary character stay. A text of
    // codes only is not emptied: one line feed stays and two become one.
    const struct {
        std::u16string_view in;
        uint8_t set;
        std::u16string_view out;
    } cases[] = {
        {u"\x7F\x7F"
         u"a\x7F"
         u"b\x7F"sv,
         1,
         u"\x7F\x7F"
         u"ab\x7F"sv},
        {u"a\rb\nc"sv, 2, u"ab\nc"sv},
        {u"a\rb\nc"sv, 6, u"abc"sv},
        {u"\n"sv, 7, u"\n"sv},
        {u"\n\n"sv, 7, u"\n"sv},
        {u""sv, 7, u""sv},
        {u"a\x7F"
         u"b"sv,
         0,
         u"a\x7F"
         u"b"sv},
    };
    for (const auto& k : cases) {
        QString got;
        SearchSW_DoDeleteCode(T(k.in), TSearchSW_DeleteCodeSet::FromRaw(k.set), got);
        EXPECT_EQ(got, T(k.out)) << int(k.set);
        // The replace side uses the same three bits and the same rules, so one table serves both
        // functions.
        SearchRW_DoDeleteCode(T(k.in), TSearchRW_DeleteCodeSet::FromRaw(k.set), got);
        EXPECT_EQ(got, T(k.out)) << int(k.set);
    }
}

TEST(SearchTexts, WordFilesAreReadWithinTheLimits) {
    const QString file = testsupport::PathInHome(QStringLiteral("word.txt"));
    testsupport::WriteFile(file, "ab\r\ncd");
    // The start values are the opposite of what is expected, so a call that left wordFile or
    // tooLarge alone would fail.
    QString wordFile = QStringLiteral("old"), use;
    bool tooLarge = true;
    SetSearchDatas(false, QStringLiteral("typed"), wordFile, use, tooLarge);
    EXPECT_TRUE(wordFile.isEmpty());
    EXPECT_EQ(use, QStringLiteral("typed"));
    EXPECT_FALSE(tooLarge);

    SetSearchDatas(true, file, wordFile, use, tooLarge);
    EXPECT_EQ(wordFile, file);
    // The file's CR LF arrives as one 0x7F. The literal is split because the c of "cd" is a hex
    // digit.
    EXPECT_EQ(use, QStringLiteral("ab\x7F"
                                  "cd"));

    // use still holds the word of the call before, so a missing file has to clear it. It does not
    // count as too large.
    SetSearchDatas(true, file + QStringLiteral(".gone"), wordFile, use, tooLarge);
    EXPECT_TRUE(use.isEmpty());
    EXPECT_FALSE(tooLarge);

    QFile big(file);
    ASSERT_TRUE(big.open(QIODevice::ReadWrite));
    // Grows the file to one byte over the limit, the smallest size that has to be refused.
    ASSERT_TRUE(big.resize(kSearchWordFileMaxBytes + 1));
    big.close();
    SetSearchDatas(true, file, wordFile, use, tooLarge);
    EXPECT_TRUE(use.isEmpty());
    EXPECT_TRUE(tooLarge);
}

TEST(SearchTexts, ASearchDataFileRebuildsItsWordsWhenRead) {
    const QString word = testsupport::PathInHome(QStringLiteral("word.txt"));
    const QString file = testsupport::PathInHome(QStringLiteral("Search_Data.dat"));
    testsupport::WriteFile(word, "old");
    TSearchDatas d;
    ResetSearchData(d);
    d.sdSearchType = 1;
    d.sdIsSearchWordFile = true;
    d.sdOriginalSearchWord = word;
    d.sdOriginalReplaceWord = QStringLiteral("a\\tb");
    d.sdReplace_ReplaceCtrlCode = true;
    d.sdSearchWordTooLarge = true;
    WriteSearchData(d, file);
    // The word file changes after the first write, so "newword" can only come from reading it
    // again. Its text becomes 0x7F, new, 0x7F, word, 0x7F, and delete set 1 then drops the middle
    // code while the outer two stay.
    testsupport::WriteFile(word, "\r\nnew\r\nword\r\n");
    d.sdSearchSW_DeleteCodeSet = 1;
    WriteSearchData(d, file);

    TSearchDatas r;
    ReadSearchData(r, file);
    EXPECT_EQ(r.sdOriginalSearchWordFile, word);
    EXPECT_EQ(r.sdUseOriginalSearchWord, QStringLiteral("\x7F" "newword\x7F"));
    EXPECT_EQ(r.sdUseOriginalReplaceWord, QStringLiteral("a\tb"));
    // The word file is only a few bytes long, so true must come from the stored flag and not from
    // a fresh size check.
    EXPECT_TRUE(r.sdSearchWordTooLarge);  // as the file says

    // A file holding only its section with the kind reads as a case-sensitive forward plain search.
    QFile::remove(file);
    TM_MemIniFile ini(file);
    ini.WriteInteger(QStringLiteral("DataInfo"), QStringLiteral("SearchType"), 1);
    // The value has to be on disk before ReadSearchData opens the file by its path.
    ini.UpdateFile();
    // r still carries the values of the previous read, so each key absent from the file must
    // overwrite its field with a default. sdOriginalSearchWord, for one, held a path and has to
    // become empty.
    ReadSearchData(r, file);
    EXPECT_EQ(r.sdSearchType, 1);
    EXPECT_TRUE(r.sdOriginalSearchWord.isEmpty());
    EXPECT_TRUE(r.sdCharacterSearching && r.sdForwardSearching && r.sdDrawSearchedWordSearching);
    EXPECT_TRUE(r.sdReplaceConfirmSearching && r.sdReplaceUndoableSearching);
    EXPECT_EQ(r.sdSearchAnalysisRangeCharCount, 10000);
}
