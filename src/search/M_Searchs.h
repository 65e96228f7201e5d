// The search engine's services that highlighting and painting use (the search object's message for
// an invalid pattern, the pattern hits of the text around a pane's drawn lines), the short texts by
// which search lists and the registry store a search's kind and options, and the preparation of a
// stored word (word files, escapes, line-end codes).
// Invariant: hit positions are 1-based in the collected text, whose first character has the document
// index ATopCharIndex + 1; a hit that is not to be drawn has remIndexA -1. Every option text reads back
// to the value it was written from.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

#include "Editors_Types.h"
#include "regex/M_MRegularExpressions.h"

class TCustomEditor;
class TSearch;
namespace MRegularExpressions {
class TRegEx;
}

// The text from C_SearchAnalysisRangeCharCount1 characters before the first drawn character to as
// many after the last (the caret line's buffer laid over its block, a final end mark dropped);
// ATopCharIndex := the document index of its first character less one.
QString GetStr_ForShowingSearchedWord(TCustomEditor* Editor, int64_t& ATopCharIndex);
// AMatchInfoes := every match of ARegex in that text, in order; ATopCharIndex as above. Hits that fail
// the search object's whole-word or English-word test stay listed, not to be drawn. A failing match
// is reported and gives no hits.
void Search_RegExp_MultiLines(TCustomEditor* Editor, MRegularExpressions::TRegEx& ARegex,
                              std::vector<TRegExpMatchInfo>& AMatchInfoes, int64_t& ATopCharIndex);

// ---- Search kinds and option texts

// The kinds of search (ordinal values are stored; scoped, as the selection kinds use the name stNone).
enum class TSearchType : uint8_t {
    stNone,
    stSearch,
    stReplace,
    stReplace_Serial,
    stSearchFile,
    stDiskSearch,
    stDiskReplace,
    stSearch_OpenDlg,
    stReplace_OpenDlg,
    stDefinedFileSearch,
    stDefinedFileReplace,
    stFolderSearch,
    stFolderReplace
};
using TSearchSW_DeleteCodeSet = plat::EnumSet<TSearchSW_DeleteCode, 1>;
using TSearchRW_DeleteCodeSet = plat::EnumSet<TSearchRW_DeleteCode, 1>;

// The one-letter code of a search kind ("N", "S", "R", ...).
QString GetSearchTypeStr(TSearchType AType);
// The kind of a one-letter code; stNone for any other text.
TSearchType GetSearchTypeFrom(QStringView S);
// The folder-search object code of a kind (AIndex the target chosen in the dialog); ADefault for others.
int32_t GetSearchObjectType(TSearchType AType, int32_t AIndex, int32_t ADefault);
// "○" for true, "×" for false.
QString GetSearchOption(bool B);
// Only "○" is true.
bool IsTrueOption(QStringView S);
// The letters of the set in declaration order ("N" for an empty set).
QString GetRegExpOptionStr(MRegularExpressions::TRegExOptions Options);
// The set of every option letter found in S; other characters are ignored.
MRegularExpressions::TRegExOptions CalcRegExpOptions(QStringView S);
// "SW:R" or "SW:0", then "/RW:R" or "/RW:0".
QString GetSWRW_Rep_Ctrl(bool SW, bool RW);
// SW and RW: whether the character after "SW:" (or "RW:") is "R".
void CalcSWRW_Rep_Ctrl(QStringView S, bool& SW, bool& RW);
// "SW:" + the letters A (0x7F mark), B (CR), C (LF) of SWSet, and with WithRW "RW:" + those of RWSet,
// "/" between the two parts; an empty set writes nothing for its part.
QString GetSWRW_Del_CRLF(bool WithRW, TSearchSW_DeleteCodeSet SWSet, TSearchRW_DeleteCodeSet RWSet);
// The two sets of a GetSWRW_Del_CRLF text: RWSet from "RW:" on, SWSet from the text before it.
void CalcSWRW_DeleteCodeSets(QStringView S, TSearchSW_DeleteCodeSet& SWSet, TSearchRW_DeleteCodeSet& RWSet);
// The count with thousands separators.
QString GetSearchAnalyCharCountStr(int32_t N);
// The number made of the digits of S; raises EConvertError when S holds no digit or too many.
int32_t GetSearchAnalyCharCount(QStringView S);
// The file's name, "<", and its folder with a trailing "/".
QString GetFileName_SearchMenuFile(const QString& AFileName);
// A menu caption for a search-word file: "F" or "F-" + the delete letters in double quotes, then
// GetFileName_SearchMenuFile.
QString GetFileName_SearchMenu(const QString& AFileName, TSearchSW_DeleteCodeSet ADeleteSet);
// The same for a replace-word file.
QString GetFileName_ReplaceMenu(const QString& AFileName, TSearchRW_DeleteCodeSet ADeleteSet);

// ---- Word preparation

// A word file larger than this many bytes, or a word longer than this many characters, is refused.
inline constexpr int64_t kSearchWordFileMaxBytes = 52428800;
inline constexpr int64_t kSearchWordMaxChars = 10000000;
// The word in use: Text itself (WordFile emptied), or the text of the file Text (WordFile := Text; CR LF
// as 0x7F); a missing file gives an empty word, a file or text over the limits an empty word and TooLarge.
void SetSearchDatas(bool IsFile, const QString& Text, QString& WordFile, QString& UseWord, bool& TooLarge);
// Result := S with its escapes expanded ("\n", "\r", "\t", "\f", "\e", "\c", "\x"), Mode 1 LF, 2 CR LF or
// 3 0x7F for "\n", then every CR LF as 0x7F.
void DoChangeCode_Word(QStringView S, int32_t Mode, QString& Result);
// Result := S without the line-end codes of DeleteSet (bit 0 0x7F, 1 CR, 2 LF) inside it; the runs of
// line-end codes at either edge stay.
void SearchSW_DoDeleteCode(QStringView S, TSearchSW_DeleteCodeSet DeleteSet, QString& Result);
void SearchRW_DoDeleteCode(QStringView S, TSearchRW_DeleteCodeSet DeleteSet, QString& Result);
// The main search object's two space-visibility switches (both true without the object).
void GetSearchSpaceVisible(bool& ASpace, bool& ASpace2);

// ---- Searching and replacing in a document
// The engine's plain-word search: the prepared word (SearchWord) found over the blocks, ASCII
// letters compared without case unless CharacterSearching. Offsets are document offsets from 0.

// Sets the range of the next search from the caret and the selection (ForwardSearching and
// SearchStartType decide the sides); false, with the not-found box where due, when nothing can be
// searched.
bool SetSearchRange(TCustomEditor* Editor);
// Searches forward through the range; a hit is recorded and shown (DrawSearchedWord). False when no
// word or no range was searched, true otherwise, hit or not.
bool ForwardSearchW(TCustomEditor* Editor, bool SerialSearchNext);
// The same backward: the last hit that ends at or before the range's end.
bool BackwardSearchW(TCustomEditor* Editor, bool SerialSearchNext);
// Records the hit at document offset ACharIndex in block Index (its row, column and block place;
// with DoSetDraw the document's highlight too); false for an invalid block.
bool SetSearchedInfo(TCustomEditor* Editor, int32_t Index, bool DoSetDraw, uint8_t ACalcFlag, int64_t ACharIndex);
// The not-found box, once per prepared word and never during a replace-all.
void CanNotFindMessageA(TCustomEditor* Editor);

// The replacement of a hit whose text (or the text a pattern replacement works on) is Source: the
// template applied to it for a pattern replacement, else ReplaceWord.
QString GetReplacementWord(const TSearch& s, const QString& Source);
// Replaces every hit of the range, one journal record each in UndoData and one closing
// etSearchReplaceAll step; the number of hits, 0 in a read-only document, -1 without a range.
int64_t ForwardReplaceAll(TCustomEditor* Editor);
// The same from the range's end backward (the hits do not overlap, the last taken first).
int64_t BackwardReplaceAll(TCustomEditor* Editor);
// Puts the matched texts back in place of the replacements of the run logged in FileInfo (Undo) or
// the replacements in place of the matched texts (Redo); ACurCharIndex follows the text before it.
// Flags: bit 0 case-sensitive, 1 pattern search, 2 pattern replacement, 3 skip codes.
void UndoForwardReplaceAll(TCustomEditor* Editor, int64_t& ACurCharIndex, const QString& SearchWord,
                           int64_t ALastCharIndex, int64_t ALastReturnCharY, int64_t SearchCount,
                           const QString& ReplaceWord, uint8_t Flags, const TUndoFileInfo2& FileInfo);
void RedoForwardReplaceAll(TCustomEditor* Editor, int64_t& ACurCharIndex, const QString& SearchWord,
                           int64_t ALastCharIndex, int64_t ALastReturnCharY, int64_t SearchCount,
                           const QString& ReplaceWord, uint8_t Flags, const TUndoFileInfo2& FileInfo);
void UndoBackwardReplaceAll(TCustomEditor* Editor, int64_t& ACurCharIndex, const QString& SearchWord,
                            int64_t ALastCharIndex, int64_t ALastReturnCharY, int64_t SearchCount,
                            const QString& ReplaceWord, uint8_t Flags, const TUndoFileInfo2& FileInfo);
void RedoBackwardReplaceAll(TCustomEditor* Editor, int64_t& ACurCharIndex, const QString& SearchWord,
                            int64_t ALastCharIndex, int64_t ALastReturnCharY, int64_t SearchCount,
                            const QString& ReplaceWord, uint8_t Flags, const TUndoFileInfo2& FileInfo);
