// The search engine's services for painting (the text around the drawn lines and the pattern hits in
// it, positions counted from the text's first character) and each document's own search settings.
#include <gtest/gtest.h>

#include <QFile>

#include "../editor/view/ViewTestUtil.h"
#include "M_Searchs.h"
#include "Search_Datas.h"
#include "TestSupport.h"
#include "regex/M_MRegularExpressions.h"

namespace {

// Three blocks; the drawn lines are "ghi\n" (character indexes 8 to 11).
struct DrawnDoc : ViewDoc {
    DrawnDoc() {
        Build({QStringLiteral("abc\ndef\n"), QStringLiteral("ghi\njkl\n"),
               QStringLiteral("mno\n") + QChar(0xFFFF)});
        c->C_DrawFirstMassIndex = 1;
        c->C_DrawFirstMassCharIndex = 1;
        c->C_DrawFirstCharIndex = 8;
        c->C_DrawLastCharIndex = 11;
    }
};

TEST(Searchs, TheTextAroundTheDrawnLinesRunsAcrossBlocks) {
    struct Case {
        int32_t range;
        const char* text;
        int64_t top;
    };
    const Case cases[] = {
        {0, "ghi\n", 7},
        {3, "ef\nghi\njkl", 4},
        {8, "abc\ndef\nghi\njkl\nmno\n", -1},
        {100, "abc\ndef\nghi\njkl\nmno\n", -1},
    };
    for (const Case& k : cases) {
        DrawnDoc d;
        d.c->C_SearchAnalysisRangeCharCount1 = k.range;
        int64_t top = 99;
        EXPECT_EQ(GetStr_ForShowingSearchedWord(d.ed.get(), top), QString::fromUtf8(k.text)) << k.range;
        EXPECT_EQ(top, k.top) << k.range;
    }
}

TEST(Searchs, PatternHitsAreListedInOrderAndWordTestsMarkTheFailingOnes) {
    using namespace MRegularExpressions;
    MRegularExpressionsDatas().RealRegExMode = true;
    DrawnDoc d;
    d.c->C_SearchAnalysisRangeCharCount1 = 3;
    TSearch search;
    d.c->C_SearchObject = &search;
    std::vector<TRegExpMatchInfo> hits(5);
    int64_t top = 0;
    TRegEx across(QStringLiteral("[a-z]\\n[a-z]"));
    Search_RegExp_MultiLines(d.ed.get(), across, hits, top);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(top, 4);
    // "f\ng" and "i\nj": the first begins at character index top + 2 = 6.
    EXPECT_EQ(hits[0].remIndexA, 2);
    EXPECT_EQ(hits[0].remValueA, QStringLiteral("f\ng"));
    EXPECT_EQ(hits[1].remIndexA, 6);
    EXPECT_EQ(hits[1].remLengthA, 3);
    EXPECT_FALSE(search.SearchedWordPainting);

    // With whole words asked, "gh" inside "ghi" stays listed but is not to be drawn.
    search.WordSearching = true;
    TRegEx part(QStringLiteral("gh|jkl"));
    Search_RegExp_MultiLines(d.ed.get(), part, hits, top);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].remIndex, 4);
    EXPECT_EQ(hits[0].remIndexA, -1);
    EXPECT_EQ(hits[0].remLengthA, 0);
    EXPECT_EQ(hits[1].remIndexA, 8);
    EXPECT_EQ(hits[1].remValueA, QStringLiteral("jkl"));
}

// With skip codes on, the hits on screen are found as the search finds them: over the text without
// its skip characters, and drawn at their place in the full text; a hit across a line end is not drawn.
TEST(Searchs, PatternHitsPassOverSkipCharactersAndAreDrawnInTheFullText) {
    using namespace MRegularExpressions;
    MRegularExpressionsDatas().RealRegExMode = true;
    ViewDoc d;
    d.Build({QStringLiteral("ab\ta b\nc\nd\n") + QChar(0xFFFF)});
    d.c->C_DrawFirstMassIndex = 0;
    d.c->C_DrawFirstMassCharIndex = 1;
    d.c->C_DrawFirstCharIndex = 0;
    d.c->C_DrawLastCharIndex = 10;
    d.c->C_SearchAnalysisRangeCharCount1 = 100;
    TSearch search;
    search.SkipCodeSearching = true;
    search.SearchSkipCodeSet = TSearchSkipCodeSet({scTab, scSpace, scLF});
    d.c->C_SearchObject = &search;
    std::vector<TRegExpMatchInfo> hits;
    int64_t top = 0;
    TRegEx pattern(QStringLiteral("ab|c\\nd"));
    Search_RegExp_MultiLines(d.ed.get(), pattern, hits, top);
    // Searched text "abab\nc\nd\n": "ab", "ab" (in full "a b" after the tab) and "c\nd".
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].remIndexA, 1);
    EXPECT_EQ(hits[0].remValueA, QStringLiteral("ab"));
    EXPECT_EQ(hits[1].remIndex, 3);
    EXPECT_EQ(hits[1].remIndexA, 4);
    EXPECT_EQ(hits[1].remValueA, QStringLiteral("a b"));
    EXPECT_EQ(hits[2].remValue, QStringLiteral("c\nd"));
    EXPECT_EQ(hits[2].remIndexA, -1);
    EXPECT_EQ(hits[2].remLengthA, 0);
    EXPECT_FALSE(search.SearchedWordPainting);
}

} // namespace

TEST(Searchs, ADocumentKeepsItsOwnSearchSettings) {
    ViewDoc d;
    TSearch s;
    s.OriginalSearchWord = QStringLiteral("abc");
    s.CharacterSearching = false;
    s.SkipCodeSearching = true;
    s.SearchSkipCodeSet = TSearchSkipCodeSet({scTab, scHyphen});
    s.SetSearchWordInfo(true);
    SetSearchInfos(d.ed.get(), &s, true);
    EXPECT_EQ(d.c->C_SearchObject, &s);
    EXPECT_EQ(d.c->C_SearchWord1, QStringLiteral("ABC"));
    EXPECT_EQ(d.c->C_FirstChar1, u'A');
    EXPECT_FALSE(d.c->C_CharacterSearch1);
    // Back into another object, the same settings.
    TSearch other;
    GetSearchInfos(d.ed.get(), &other);
    EXPECT_EQ(other.SearchWord, QStringLiteral("ABC"));
    EXPECT_FALSE(other.CharacterSearching);
    EXPECT_EQ(other.SearchSkipCodeSet, s.SearchSkipCodeSet);
    EXPECT_TRUE(other.SkipCodeSearching);
    other.DiskSearching = true;
    other.SearchWord.clear();
    GetSearchInfos(d.ed.get(), &other);
    EXPECT_TRUE(other.SearchWord.isEmpty()) << "nothing while a folder search runs";
    SetSearchWordInfoFrom(d.ed.get(), QStringLiteral("xyz"));
    EXPECT_EQ(d.c->C_SearchWord1, QStringLiteral("XYZ"));
    EXPECT_EQ(d.c->C_FirstChar1, u'X');
    // A word over the limit is emptied unless the caller sets it on purpose.
    s.SearchWord = QString(kSearchWordMaxChars + 1, u'a');
    SetSearchInfos(d.ed.get(), nullptr, false);
    EXPECT_TRUE(s.SearchWord.isEmpty());
    EXPECT_TRUE(d.c->C_SearchWord1.isEmpty());
}

TEST(Searchs, RestoringADocumentsSearchRebuildsTheReplaceWord) {
    ViewDoc d;
    TSearch s;
    d.c->C_SearchObject = &s;
    const QString file = testsupport::PathInHome(QStringLiteral("replace.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("by\\tfile");
    }
    struct Case {
        const char* name;
        TSearchType type;
        bool fromFile, fileThere, escapes;
        QString word;
    };
    const Case cases[] = {
        {"typed, with escapes", TSearchType::stReplace, false, false, true, QStringLiteral("x\ty")},
        {"typed, kept", TSearchType::stReplace_Serial, false, false, false, QStringLiteral("x\\ty")},
        {"read again from its file", TSearchType::stReplace, true, true, true, QStringLiteral("by\tfile")},
        {"a file gone leaves its typed name", TSearchType::stReplace, true, false, false, file},
        {"no replacement", TSearchType::stSearch, false, false, false, QString()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ResetSearchData(d.c->C_SearchData);
        d.c->C_SearchData.sdSearchType = int32_t(k.type);
        d.c->C_SearchData.sdIsReplaceWordFile = k.fromFile;
        d.c->C_SearchData.sdOriginalReplaceWord = k.fromFile ? file : QStringLiteral("x\\ty");
        d.c->C_SearchData.sdReplace_ReplaceCtrlCode = k.escapes;
        if (!k.fileThere) QFile::rename(file, file + QStringLiteral(".gone"));
        s.ReplaceWord = QStringLiteral("stale");
        RestoreSearchData(d.ed.get());
        if (!k.fileThere) QFile::rename(file + QStringLiteral(".gone"), file);
        EXPECT_EQ(s.ReplaceWord, k.word);
        EXPECT_EQ(s.ReplaceLen, k.word.size());
        EXPECT_EQ(s.SearchType, k.type);
    }
    // The object's settings go back into the document's record.
    s.OriginalSearchWord = QStringLiteral("kept");
    SaveSearchData(d.ed.get());
    EXPECT_EQ(d.c->C_SearchData.sdOriginalSearchWord, QStringLiteral("kept"));
    d.c->C_SearchObject = nullptr;
}

TEST(SearchMenuSwitch, EndingAKindSwitchClearsItsState) {
    TSearchMenuSwitchInfo& i = SearchMenuSwitchInfo();
    QWidget w;
    i.SearchMenuSwitching = i.ReplaceState = true;
    i.SwitchedForm = i.SearchFolderForm = i.DefinedSearchFileForm = i.FileOpenForm = i.OpenSerialFilesForm =
        i.OpenDividedFilesForm = &w;
    ResetSearchMenuInfo();
    EXPECT_FALSE(i.SearchMenuSwitching);
    EXPECT_FALSE(i.ReplaceState);
    for (QWidget* f : {i.SwitchedForm, i.SearchFolderForm, i.DefinedSearchFileForm, i.FileOpenForm,
                       i.OpenSerialFilesForm, i.OpenDividedFilesForm})
        EXPECT_EQ(f, nullptr);
}
