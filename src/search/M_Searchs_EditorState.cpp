// Each document keeps its own search settings: the record restored into the program's search object
// when the document becomes active, and the prepared word and options its panes highlight with.
#include "M_Searchs.h"

#include <QFileInfo>

#include <exception>

#include "Editors.h"
#include "Mireza_Utils.h"
#include "Search_Datas.h"

namespace {
constexpr const char* kUnit = "Editors_Assist";

void Report(TCustomEditor* Editor, const char* Routine, const std::exception& e) {
    Message_Error_Editor(ErrorReportText(QString::fromUtf8(kUnit), QString::fromUtf8(Routine), e), Editor);
}
} // namespace

void SetSearchInfos(TCustomEditor* Editor, TSearch* ASearch, bool DoSet) {
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    if (ASearch) c.C_SearchObject = ASearch;
    TSearch* s = c.C_SearchObject;
    if (!s) return;
    if (!DoSet && s->SearchWord.size() > kSearchWordMaxChars) {
        s->SearchWord.clear();
        s->SearchLen = 0;
    }
    c.C_SearchWord1 = s->SearchWord;
    c.C_FirstChar1 = s->FirstChar;
    c.C_CharacterSearch1 = s->CharacterSearching;
    c.C_EnglishSearch1 = s->EnglishSearching;
    c.C_WordSearch1 = s->WordSearching;
    c.C_Regular_ExpressionSearch1 = s->Regular_ExpressionSearching;
    c.C_ReplaceRegular_ExpressionSearch1 = s->ReplaceRegular_ExpressionSearching;
    c.C_RegExpOptions1 = s->RegExpOptions.ToRaw();
    c.C_SearchAnalysisRangeCharCount1 = s->SearchAnalysisRangeCharCount;
    c.C_SkipCodeSearch1 = s->SkipCodeSearching;
    c.C_SearchSkipCodeSet1 = s->SearchSkipCodeSet.ToRaw();
    c.C_Replace_SearchCtrlCode1 = s->Replace_SearchCtrlCode;
    c.C_Replace_ReplaceCtrlCode1 = s->Replace_ReplaceCtrlCode;
    c.C_SearchSW_DeleteCodeSet1 = s->SearchSW_DeleteCodeSet;
    c.C_SearchRW_DeleteCodeSet1 = s->SearchRW_DeleteCodeSet;
    c.C_SkipCRLFSearch1 = s->SkipCRLFSearching;
    c.C_SearchListCharCode1 = TCharacterCodeType(s->SearchListCharCode);
    c.C_CRLF_SubStr1 = s->CRLF_SubStr;
    c.C_CR_SubStr1 = s->CR_SubStr;
    c.C_LF_SubStr1 = s->LF_SubStr;
}

void GetSearchInfos(TCustomEditor* Editor, TSearch* ASearch) {
    if (!Editor || !Editor->FCommon || !ASearch || ASearch->DiskSearching) return;
    const TCommonData& c = *Editor->FCommon;
    TSearch& s = *ASearch;
    s.SearchWord = c.C_SearchWord1;
    s.SearchLen = int32_t(s.SearchWord.size());
    s.FirstChar = c.C_FirstChar1;
    s.CharacterSearching = c.C_CharacterSearch1;
    s.EnglishSearching = c.C_EnglishSearch1;
    s.WordSearching = c.C_WordSearch1;
    s.Regular_ExpressionSearching = c.C_Regular_ExpressionSearch1;
    s.ReplaceRegular_ExpressionSearching = c.C_ReplaceRegular_ExpressionSearch1;
    s.RegExpOptions = MRegularExpressions::TRegExOptions::FromRaw(uint8_t(c.C_RegExpOptions1 & 0x7F));
    s.SearchAnalysisRangeCharCount = c.C_SearchAnalysisRangeCharCount1;
    s.SkipCodeSearching = c.C_SkipCodeSearch1;
    s.SearchSkipCodeSet = TSearchSkipCodeSet::FromRaw(c.C_SearchSkipCodeSet1);
    s.Replace_SearchCtrlCode = c.C_Replace_SearchCtrlCode1;
    s.Replace_ReplaceCtrlCode = c.C_Replace_ReplaceCtrlCode1;
    s.SearchSW_DeleteCodeSet = c.C_SearchSW_DeleteCodeSet1;
    s.SearchRW_DeleteCodeSet = c.C_SearchRW_DeleteCodeSet1;
    s.SkipCRLFSearching = c.C_SkipCRLFSearch1;
    s.SearchListCharCode = int32_t(c.C_SearchListCharCode1);
    s.CRLF_SubStr = c.C_CRLF_SubStr1;
    s.CR_SubStr = c.C_CR_SubStr1;
    s.LF_SubStr = c.C_LF_SubStr1;
}

void SetSearchWordInfoFrom(TCustomEditor* Editor, const QString& ASearchWord) {
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    QString w = ASearchWord;
    if (!c.C_CharacterSearch1)
        for (QChar& ch : w)
            if (ch.unicode() >= u'a' && ch.unicode() <= u'z') ch = QChar(char16_t(ch.unicode() - 0x20));
    c.C_SearchWord1 = w;
    if (!c.C_Regular_ExpressionSearch1 && !w.isEmpty()) c.C_FirstChar1 = w.at(0).unicode();
}

void SaveSearchData(TCustomEditor* Editor) {
    try {
        if (!Editor || !Editor->FCommon || !Editor->FCommon->C_SearchObject) return;
        Editor->FCommon->C_SearchObject->DoSaveSearchData(Editor->FCommon->C_SearchData);
    } catch (const std::exception& e) {
        Report(Editor, "SaveSearchData", e);
    }
}

void RestoreSearchData(TCustomEditor* Editor) {
    try {
        if (!Editor || !Editor->FCommon || !Editor->FCommon->C_SearchObject) return;
        TSearch& s = *Editor->FCommon->C_SearchObject;
        s.DoLoadSearchData(Editor->FCommon->C_SearchData);
        s.ReplaceWord.clear();
        s.SearchedLineStr.clear();
        s.SearchedLineCount = 0;
        if (s.SearchType != TSearchType::stReplace && s.SearchType != TSearchType::stReplace_Serial) {
            s.ReplaceLen = 0;
            return;
        }
        s.ReplaceWordTooLarge = false;
        QString word;
        const bool fromFile = s.IsReplaceWordFile && QFileInfo(s.OriginalReplaceWord).isFile();
        if (fromFile) {
            SetSearchDatasB(true, s.OriginalReplaceWord, s.OriginalReplaceWordFile, word, s.ReplaceWordTooLarge);
        } else {
            word = s.OriginalReplaceWord;
            s.OriginalReplaceWordFile.clear();
        }
        if (s.Replace_ReplaceCtrlCode) {
            QString expanded;
            s.ChangeCode_Word(word, expanded);
            word = expanded;
        }
        if (fromFile && !s.SearchRW_DeleteCodeSet.Empty()) {
            QString kept;
            SearchRW_DoDeleteCode(word, s.SearchRW_DeleteCodeSet, kept);
            word = kept;
        }
        s.UseOriginalReplaceWord = word;
        s.ReplaceWord = word;
        s.ReplaceLen = int32_t(word.size());
    } catch (const std::exception& e) {
        Report(Editor, "RestoreSearchData", e);
    }
}
