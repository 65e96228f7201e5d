// The search object's settings: the registry key, the copies to and from a search record, the
// kinds of search, and search-data files kept byte for byte; its comparison at one position and its
// word-boundary tests.
#include <gtest/gtest.h>

#include <QWidget>

#include "M_IniFiles.h"
#include "M_Searchs.h"
#include "Mireza_Regis.h"
#include "ScriptedResponder.h"
#include "Search_Datas.h"
#include "TestSupport.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

struct Registry {
    Registry() { RegisOpen(); }
    ~Registry() { RegisClose(); }
    QString Key() const { return MirezaRegis().DataPath + QStringLiteral("SearchObject\\Search_Options"); }
};
} // namespace

TEST(SearchObject, RegistryValuesReadWithDefaultsAndAreRewrittenWhole) {
    Registry reg;
    TRegistry* r = AppRegistry();
    ASSERT_TRUE(r->OpenKey(reg.Key(), true));
    r->WriteBool(QStringLiteral("DoSkip"), true);
    r->WriteInteger(QStringLiteral("SkipCodeSet"), 0x0104);
    r->WriteInteger(QStringLiteral("SearchSW_DeleteCodeSet"), 9);  // wider than its three bits
    r->WriteInteger(QStringLiteral("SearchAnalysisRangeCharCount"), -5);
    r->WriteString(QStringLiteral("Stray"), QStringLiteral("x"));
    r->CloseKey();
    {
        TSearch s(nullptr);
        EXPECT_TRUE(s.SkipCodeSearching);
        EXPECT_EQ(s.SearchSkipCodeSet, TSearchSkipCodeSet({scLF, scHyphen}));
        EXPECT_TRUE(s.SearchSW_DeleteCodeSet.Empty());
        EXPECT_EQ(s.SearchAnalysisRangeCharCount, 10000);
        EXPECT_EQ(s.RegExpOptions.ToRaw(), 0);
        EXPECT_FALSE(s.SkipCRLFSearching || s.Replace_SearchCtrlCode || s.Replace_ReplaceCtrlCode);
        EXPECT_TRUE(s.SearchSkipChars.isEmpty());
        EXPECT_TRUE(s.CharacterSearching && s.ForwardSearching && s.ReplaceConfirmSearching);
        EXPECT_EQ(s.PreSearchCharIndex, -1);
        EXPECT_EQ(s.SearchLimitLineLength, 2097152);
        EXPECT_EQ(s.MemoryWordPos.size(), 10u);
        s.SearchSkipChars = U("-az");
        s.Replace_ReplaceCtrlCode = true;
    }
    ASSERT_TRUE(r->OpenKey(reg.Key(), false));
    EXPECT_EQ(r->GetValueNames(),
              QStringList({"RegExpOptions", "SearchAnalysisRangeCharCount", "DoSkip", "SkipCodeSet", "SearchSkipChars",
                           "Replace_SearchCtrlCode", "Replace_ReplaceCtrlCode", "SearchSW_DeleteCodeSet",
                           "SearchRW_DeleteCodeSet", "SkipCRLF"}));
    EXPECT_EQ(r->ReadString(QStringLiteral("SearchSkipChars")), U("-az"));
    EXPECT_TRUE(r->ReadBool(QStringLiteral("Replace_ReplaceCtrlCode")));
    r->CloseKey();
    // A value of the wrong kind is reported, and the object keeps what it had.
    ASSERT_TRUE(r->OpenKey(reg.Key(), true));
    r->WriteString(QStringLiteral("DoSkip"), QStringLiteral("yes"));
    r->CloseKey();
    ScriptedResponder answers;
    TSearch s(nullptr);
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_TRUE(answers.LastText().contains(U("M_Searchs -> RegisRead")));
}

TEST(SearchObject, RecordsCopyEveryFieldButDirectionAndReplaceOnSave) {
    TSearch s;
    s.SearchType = TSearchType::stFolderReplace;
    s.OriginalSearchWord = U("検索");
    s.CharacterSearching = false;
    s.SkipCodeSearching = true;
    s.SearchSkipCodeSet = TSearchSkipCodeSet({scTab, scSkipChars});
    s.SearchSkipChars = U("-az");
    s.ForwardSearching = false;
    s.ReplaceSearching = true;
    TSearchDatas d;
    ResetSearchData(d);
    d.sdReplaceSearching = false;
    d.sdForwardSearching = true;
    s.DoSaveSearchData(d);
    EXPECT_EQ(d.sdSearchType, 12);
    EXPECT_EQ(d.sdOriginalSearchWord, U("検索"));
    EXPECT_FALSE(d.sdCharacterSearching);
    EXPECT_EQ(d.sdSearchSkipCodeSet, (1u << scTab) | (1u << scSkipChars));
    EXPECT_TRUE(d.sdForwardSearching);
    EXPECT_FALSE(d.sdReplaceSearching);

    TSearch t;
    t.ResultSearchData = d;
    t.RestoreFromResultSearchData();
    EXPECT_EQ(t.SearchType, TSearchType::stFolderReplace);
    EXPECT_EQ(t.SearchSkipCharsLen, 3);
    EXPECT_EQ(t.SearchSkipChars_Use, U("-AZ"));  // prepared for a case-blind search
    EXPECT_TRUE(t.ForwardSearching);
    TSearchDatas e;
    CopySearchDataFrom(d, e);
    EXPECT_EQ(e.sdOriginalSearchWord, d.sdOriginalSearchWord);
    EXPECT_EQ(e.sdSearchSkipChars, d.sdSearchSkipChars);
    EXPECT_EQ(e.sdForwardSearching, d.sdForwardSearching);
    // A stored kind outside the enumeration loads as none.
    d.sdSearchType = 40;
    t.DoLoadSearchData(d);
    EXPECT_EQ(t.SearchType, TSearchType::stNone);
}

TEST(SearchObject, DiskSearchListsNothingAndAnswersMinusOneWithoutADocument) {
    ScriptedResponder answers;
    TSearch s;
    s.FSearchFileNames = QStringList{QStringLiteral("a.txt")};
    QWidget noEditor;
    const auto saved = SearchState().ActiveChildForm;
    for (QWidget* active : {static_cast<QWidget*>(nullptr), &noEditor}) {
        SearchState().ActiveChildForm = [active] { return active; };
        for (const int type : {0, 1, 2, 5, 7, 8, 9, 11, 13, 14, 21, 22, 255}) {
            s.DiskSearching_Started = true;
            EXPECT_EQ(s.DiskSearch(uint8_t(type)), -1) << type;
            EXPECT_FALSE(s.DiskSearching);
            EXPECT_FALSE(s.DiskSearching_Started);
            EXPECT_TRUE(s.FSearchFileNames.isEmpty());
        }
    }
    SearchState().ActiveChildForm = nullptr;
    EXPECT_EQ(s.DiskSearch(8), -1);
    SearchState().ActiveChildForm = saved;
    EXPECT_TRUE(answers.Shown.empty());
}

TEST(SearchObject, SearchDataFilesAreWrittenByteForByteAndReadWithinRange) {
    const QString file = testsupport::PathInHome(QStringLiteral("LastSearchData.mzd"));
    testsupport::WriteFile(file, QByteArray("\xFF\xFE", 2) +
                                     QByteArray(reinterpret_cast<const char*>(u"[Other]\r\nKeep=1\r\n\r\n"), 36));
    TSearchDatas d;
    ResetSearchData(d);
    d.sdSearchType = 1;
    d.sdOriginalSearchWord = U("語");
    d.sdSearchSkipCodeSet = 0x0005;
    WriteSearchData(d, file);
    const QByteArray bytes = testsupport::ReadFile(file);
    QString expected = U("[Other]\r\nKeep=1\r\n\r\n[DataInfo]\r\n");
    const char* lines[] = {"SearchType=1", "OriginalSearchWord={語}", "IsSearchWordFile=0", "OriginalReplaceWord={}",
                           "IsReplaceWordFile=0", "CharacterSearching=1", "WordSearching=0", "EnglishSearching=0",
                           "Regular_ExpressionSearching=0", "ReplaceRegular_ExpressionSearching=0",
                           "DrawSearchedWordSearching=1", "Replace_SearchCtrlCode=0", "Replace_ReplaceCtrlCode=0",
                           "ReplaceUndoableSearching=0", "ReplaceConfirmSearching=1", "ReplaceAllSearching=0",
                           "ReplaceSearching=0", "ForwardSearching=1", "RegExpOptions=0",
                           "SearchAnalysisRangeCharCount=10000", "SkipCodeSearching=0", "SearchSkipCodeSet=5",
                           "SearchSkipChars={}", "SearchSW_DeleteCodeSet=0", "SearchRW_DeleteCodeSet=0",
                           "SkipCRLFSearching=0", "SearchWordTooLarge=0", "ReplaceWordTooLarge=0"};
    for (const char* l : lines) expected += U(l) + U("\r\n");
    expected += U("\r\n");
    EXPECT_EQ(bytes, QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(expected.utf16()),
                                                            expected.size() * 2));

    // Values outside their type's range read as the defaults.
    TM_MemIniFile ini(file);
    ini.WriteInteger(QStringLiteral("DataInfo"), QStringLiteral("SearchType"), 13);
    ini.WriteInteger(QStringLiteral("DataInfo"), QStringLiteral("RegExpOptions"), 300);
    ini.WriteInteger(QStringLiteral("DataInfo"), QStringLiteral("SearchSkipCodeSet"), 70000);
    ini.WriteInteger(QStringLiteral("DataInfo"), QStringLiteral("SearchRW_DeleteCodeSet"), 8);
    ini.WriteInteger(QStringLiteral("DataInfo"), QStringLiteral("SearchAnalysisRangeCharCount"), -1);
    ini.UpdateFile();
    TSearchDatas r;
    ReadSearchData(r, file);
    EXPECT_EQ(r.sdSearchType, 0);
    EXPECT_EQ(r.sdRegExpOptions, 0);
    EXPECT_EQ(r.sdSearchSkipCodeSet, 0);
    EXPECT_EQ(r.sdSearchRW_DeleteCodeSet, 0);
    EXPECT_EQ(r.sdSearchAnalysisRangeCharCount, 10000);
    EXPECT_EQ(r.sdOriginalSearchWord, U("語"));
}

TEST(SearchObject, ComparesAWordAtOnePositionWithItsBoundaryTests) {
    struct Case {
        const char16_t* text;
        const char16_t* word; // as the search keeps it: upper-cased when case is ignored
        int32_t start;
        bool caseSensitive, english, whole;
        bool hit;
        int32_t lineEnds;
    };
    const Case cases[] = {
        {u"abc def", u"ABC", 1, false, false, false, true, 0},
        {u"abc def", u"ABC", 1, true, false, false, false, 0}, // case counts
        {u"xABCx", u"ABC", 2, true, false, false, true, 0},
        {u"xABCx", u"ABC", 2, true, true, false, false, 0},   // an ASCII letter touches it
        {u"あABCい", u"ABC", 2, true, true, false, true, 0},  // Japanese is a boundary for English words
        {u"あABCい", u"ABC", 2, true, false, true, false, 0}, // but not for whole words
        {u"(ABC)", u"ABC", 2, true, false, true, true, 0},
        {u"ABC_", u"ABC", 1, true, true, false, false, 0},
        {u"ABC\xFFFF", u"ABC", 1, true, false, true, true, 0}, // the end mark ends a whole word
        {u"AB\nCD", u"B\nC", 2, true, false, false, true, 1},
        {u"AB", u"ABC", 1, true, false, false, false, 0}, // runs past the text
        {u"AB", u"B", 3, true, false, false, false, 0},   // start beyond the text
    };
    for (const Case& k : cases) {
        const QString text = QString::fromUtf16(k.text), word = QString::fromUtf16(k.word);
        TSearch s;
        s.CharacterSearching = k.caseSensitive;
        const bool hit =
            s.IsNormalSearchWord(word, int32_t(word.size()), text, k.start, -1, k.english, k.whole);
        SCOPED_TRACE((text + QStringLiteral(" / ") + word).toStdString());
        EXPECT_EQ(hit, k.hit);
        EXPECT_EQ(s.CouldSearch, k.hit);
        EXPECT_EQ(s.SearchOver_LEC_Count, k.lineEnds);
        if (hit) {
            EXPECT_EQ(s.SearchedStartMassCharIndex, k.start);
            EXPECT_EQ(s.SearchedStopMassCharIndex, k.start + word.size() - 1);
            EXPECT_EQ(s.SearchedLen, word.size() - k.lineEnds);
        }
    }
}

TEST(SearchObject, ALimitEndsTheComparedText) {
    TSearch s;
    const QString text = QStringLiteral("ABCD");
    EXPECT_FALSE(s.IsNormalSearchWord(QStringLiteral("BCD"), 3, text, 2, 3, false, false));
    EXPECT_TRUE(s.IsNormalSearchWord(QStringLiteral("BC"), 2, text, 2, 3, false, false));
    // With the limit at the hit's end the character after it is not looked at.
    const QString dashed = QStringLiteral("-BCD");
    EXPECT_TRUE(s.CheckIsWord(dashed, 2, 2, 3, true, false));
    EXPECT_FALSE(s.CheckIsWord(dashed, 2, 2, -1, true, false));
    EXPECT_FALSE(s.CouldSearch);
}
