// The search engine: the search object TSearch (find next and previous in a document, replace at
// the hit, replace all forward and backward with undo, the hits of every open document, the work
// files and files on disk for the result list), the services that highlighting and painting use (the
// search object's message for an invalid pattern, the pattern hits of the text around a pane's drawn
// lines), the short texts by which search lists and the registry store a search's kind and options,
// and the preparation of a stored word (word files, escapes, line-end codes).
// Invariant: hit positions are 1-based in the collected text, whose first character has the document
// index ATopCharIndex + 1; a hit that is not to be drawn has remIndexA -1. Every option text reads back
// to the value it was written from.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Editors_ListInfo.h"
#include "Editors_Types.h"
#include "SwapBlockScan.h"
#include "M_DateTimes.h"
#include "platform/Exceptions.h"
#include "regex/M_MRegularExpressions.h"

class TCustomEditor;
class TDiskSearchLists;
class QWidget;
class QFileInfo;
class TSearchProgressForm;
struct TDslTempEntry;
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

// ---- The search object

// Where the next search starts.
enum TSearchStartType : uint8_t { ssCursor, ssTop, ssBottom };
// Which kind of window the search runs in.
enum TSearchWindowType : uint8_t { swNone, swChildWindow, swViewFile, swDiskSearchList, swDisk };
// How a file condition bounds its range.
enum TSearchFileRange : uint8_t { srRange, srStart, srStop, srOnly };
// Which time of a file a time condition reads.
enum TFileTimeType : uint8_t { ttCreate, ttWrite, ttAccess };
// The characters a plain or pattern search may pass over inside a hit (16 bits as stored).
enum TSearchSkipCode : uint8_t {
    scCRLF,
    scCR,
    scLF,
    scSpace,
    scSpace2,
    scTab,
    scC0,
    scC1,
    scHyphen,
    scCRLF_Multi,
    scCR_Multi,
    scLF_Multi,
    scMultiLineOnly,
    scSkipChars
};
using TSearchSkipCodeSet = plat::EnumSet<TSearchSkipCode, 2>;

// A failure of the search engine.
class ESearchError : public Exception {
  public:
    using Exception::Exception;
};

// Folder and file name lists: the tokens of one analysis of a folder or mask text. A name token
// holds first its written name, then the names built from it; IsLast marks names that are results.
enum TAnalizeTypes : uint8_t { atName, atExtractName, atExtract, atStart, atStop, atBreak };
struct TAnalizeFileName {
    QStringList AnalizeList;
    TAnalizeTypes AnalizeType = atName;
    bool IsAdding = false, IsLast = true;
};

// One character a pattern search deleted from the text it matched: its place in the full text,
// the characters kept before it, and the character.
struct TSearchSkipCharInfo {
    int32_t sscIndex = 0;
    int32_t sscIndexA = 0;
    char16_t sscChar = 0;
};
using TSearchSkipCharInfoes = std::vector<TSearchSkipCharInfo>;
// A hit in a text whose skip characters were deleted, given its place in the full text: deletions
// before it move its start (mIndexA), those inside it lengthen it (mLengthA).
void MapBackSkipChars(MRegularExpressions::TMatch& M, const TSearchSkipCharInfoes& Info);

// One hit collected for replace-all and result lists.
struct TTempSearchedInfo {
    int64_t tsiSearchedCharIndex = 0;
    int64_t tsiSearchedReturnLine = 0;
    int32_t tsiSearchedStartMassCharIndex = 0, tsiSearchedStopMassCharIndex = 0;
    int32_t tsiSearchedLenA = 0;
    QString tsiSearchedWord;
    QString tsiSearchedWord_Replace;
    int32_t tsiSearchOver_LEC_Count = 0;
    // The engine's match of a pattern hit (its groups fill a replacement template); unset for a plain hit.
    MRegularExpressions::TMatch tsiMatch;
};
using TTempSearchedInfoes = std::vector<TTempSearchedInfo>;
using TNormalMatchInfoes = std::vector<TNormalMatchInfo>;

// The shift table of the quick search: entry (low byte of a character) is how far the window may
// move when that character follows it; entry 256 is unused but kept.
using TSkipTable = std::array<int32_t, 257>;
// The program's shift table, rebuilt whenever a search word is prepared.
TSkipTable& SkipTable();

// The program's one search object: every setting of a search, the prepared words, the range of the
// running search, the last hit and the state of a folder search. Positions in a searched text are
// 1-based; a searched text ends its lines in LF, CR or 0x7F (CR LF) and its last block in 0xFFFF.
// Invariant: SearchWord is UseOriginalSearchWord (ASCII upper case for a plain case-blind search),
// SearchLen its length and SkipTable built from it, from SetSearchWordInfo on.
class TSearch {
  public:
    // A search object with the defaults and nothing read or written (documents and painters keep
    // such a one when the program has none).
    TSearch();
    // The program's search object: the defaults, then the settings of the registry; it makes the folder
    // search's progress window when the program has none.
    explicit TSearch(QWidget* AOwner);
    // The program's object writes its settings back to the registry and releases the progress window it made.
    ~TSearch();
    TSearch(const TSearch&) = delete;
    TSearch& operator=(const TSearch&) = delete;

    // ---- Settings
    // Reads "Search_Options" (missing or out-of-range values give the defaults); a failure is
    // reported and the defaults stay.
    void RegisRead();
    // Deletes "Search_Options" and writes it again with every value; a failure is reported.
    void RegisWrite();
    // Forgets the last hit.
    void ResetSearchedDatas();
    // Copies the settings into AInfo; its direction and replace flags keep their values.
    void DoSaveSearchData(TSearchDatas& AInfo) const;
    // Takes every setting of AInfo and prepares the skip-character list.
    void DoLoadSearchData(const TSearchDatas& AInfo);
    // Loads ResultSearchData.
    void RestoreFromResultSearchData();
    // Replace-all of the search word in the document window AForm (forward or backward): the count,
    // -1 when AForm is no document window or the run failed.
    int64_t Replace_Serial(bool IsForward, QWidget* AForm);
    int64_t Replace_Serial_Forward(QWidget* AForm) { return Replace_Serial(true, AForm); }
    int64_t Replace_Serial_Backward(QWidget* AForm) { return Replace_Serial(false, AForm); }
    // One search over documents or files of object type ASearchObjectType: the count of the last
    // document searched through its pane, -1 when none was. Types 8 and 9 replace all in the active
    // document window, forward or backward; the others search nothing yet.
    int64_t DiskSearch(uint8_t ASearchObjectType);
    // The body of DiskSearch.
    int64_t DoDiskSearch(uint8_t ASearchObjectType);

    // ---- Word preparation
    // Prepares both words, the skip table and SearchStyle from the fields; DoSet reads word files
    // without the size limits.
    void SetSearchWordInfo(bool DoSet);
    // Result := S with its escapes expanded (Mode 1).
    void ChangeCode_Word(QStringView S, QString& Result) const;
    // SearchSkipChars_Use := the typed skip characters decoded (ASCII upper case for a plain
    // case-blind search).
    void SetSearchSkipChars_Use();
    // Whether Ch (a single character) or the pair High, Low is one of the user's skip characters.
    bool DoIncludeSearchSkipChars(char16_t Ch) const;
    bool DoIncludeSearchSkipChars(char16_t High, char16_t Low) const;
    // SearchMsg := the invalid-pattern message naming the search-word file or the search word.
    void SetSearchMsg();
    // Result := S with control codes written as escapes.
    void GetShowingWord(QStringView S, QString& Result) const;
    // Result := S shortened to 20 characters with "...".
    void ShortSearchWord(const QString& S, QString& Result) const;
    void ShortReplaceWord(const QString& S, QString& Result) const;

    // ---- The plain matcher
    // Rebuilds SkipTable from the first ALen characters of AWord.
    void SetSkipTable(const char16_t* AWord, int32_t ALen);
    // 0 when Count characters of P match Q (P folded when not CaseSensitive), else P's minus Q's unit.
    static int32_t SearchStrComp(bool CaseSensitive, const char16_t* P, const char16_t* Q, int32_t Count);
    // The first window at or after offset Pos (0-based) of Text that equals Word, Pos := its offset;
    // nullptr when none.
    const char16_t* QuickSearch(bool CaseSensitive, const char16_t* Text, int32_t TextLen, int32_t& Pos,
                                int32_t WordLen, const char16_t* Word) const;
    // ASCII case folding of a plain case-blind search; any other character as it is.
    char16_t SearchUpperCase(char16_t WC) const;
    char16_t SearchLowerCase(char16_t WC) const;
    // Whether AWord occurs at Start of PWS across lines (skip codes applied), not reaching beyond
    // Limit (negative: no limit), passing the word tests asked for; records the hit.
    bool IsNormalSearchWordA(QStringView AWord, int32_t AWordLen, QStringView PWS, int32_t Start,
                             int32_t Limit, bool IsEnglish, bool IsWord);
    // The same for a search inside one line (line-by-line search, highlighting).
    bool IsNormalSearchWord(QStringView AWord, int32_t AWordLen, QStringView PWS, int32_t Start,
                            int32_t Limit, bool IsEnglish, bool IsWord);
    // Whether a hit of Len characters at Start passes the English-word and whole-word tests; sets
    // CouldSearch.
    bool CheckIsWord(QStringView PWS, int32_t Start, int32_t Len, int32_t Limit, bool IsEnglish, bool IsWord);
    // No ASCII letter, digit or "_" touches the hit.
    bool IsEnglishSearchingW(QStringView PWS, int32_t Start, int32_t Len, int32_t Limit) const;
    // Both neighbours are ASCII other than a letter, digit or "_" (after it also the end mark).
    bool IsWordSearchingW(QStringView PWS, int32_t Start, int32_t Len, int32_t Limit) const;

    // ---- Plain search over a block's text (positions 1-based)
    // One hit, position by position from Start to Stop (forward or backward); Start := the hit or
    // Stop; ACharIndex and AReturnCount follow.
    bool NormalSearch(bool IsForward, QStringView PWS, int32_t& Start, int32_t& Stop, int32_t Limit,
                      int64_t& ACharIndex, int64_t& AReturnCount);
    // The first hit across lines from Start (beginning no later than Stop, ending before SelStop
    // when it is not -1, reaching no further than Limit); Start := the hit or Stop.
    bool NormalSearch_FW_ML(QStringView PWS, int32_t& Start, int32_t& Stop, int32_t SelStop, int32_t Limit,
                            int64_t& ACharIndex, bool IsSingle, TNormalMatchInfoes& AMatchInfoes);
    // Every hit of the range, none overlapping, appended to AInfo; the count.
    int32_t NormalSearch_FW_ML_MI(QStringView PWS, int32_t Start, int32_t Stop, int32_t SelStop, int32_t Limit,
                                  int64_t ACharIndex, int64_t AReturnCount, TTempSearchedInfoes& AInfo);
    // The last hit beginning between Stop and Start in PWS followed by PWSA; Start := the hit or Stop.
    bool NormalSearch_BW_ML(QStringView PWS, QStringView PWSA, int32_t& Start, int32_t& Stop, int32_t SelStop,
                            int32_t MassStrLen, int64_t& ACharIndex, bool IsSingle,
                            TNormalMatchInfoes& AMatchInfoes);
    // Adds one to Counter; above 0 it is reset and window messages are pumped.
    void DoProcessMessages(int32_t& Counter);
    // The text shown around the hit: the hit with ShowLineCountHalf characters on each side, within
    // its line.
    QString GetSearchTextLine(const QString* P, int32_t ALineTopPos, int32_t ASearchWordEndPos) const;
    QString GetSearchTextLineA(QStringView P, int32_t ALineTopPos, int32_t ASearchWordEndPos) const;

    // ---- Pattern search over a block's text
    // ARegex := the search word compiled with the pattern options (case folding when case
    // distinction is off), in literal mode unless AIsRealRegEx; nothing when the search is plain.
    void Create_Regular_Expression(std::optional<MRegularExpressions::TRegEx>& ARegex, bool AIsRealRegEx);
    // S without the characters the skip codes pass over (mapping in AInfo); ALineCount -1 is first
    // set to the line ends in S.
    QString DeleteSkipChars(QStringView S, int32_t& ALineCount, TSearchSkipCharInfoes& AInfo, bool IsRegExp);
    // Whether a matched text keeps the line-end rules of the skip codes.
    bool CheckRetCount_RegExpSearchedWord(QStringView S) const;
    // Records a non-empty pattern hit found at AStart of a text copied from I1 of PWS.
    void SetRegular_ExpressionSearchedInfo(QStringView PWS, int32_t ALen, int32_t AStart, int32_t I1,
                                           const MRegularExpressions::TMatch& AMatch);
    // Line by line, forward or backward, one hit.
    bool RegExpSearch(bool IsForward, QStringView PWS, int32_t& Start, int32_t& Stop, int32_t Limit,
                      int64_t& ACharIndex, int64_t& AReturnCount, MRegularExpressions::TRegEx& ARegex,
                      bool& IsRegexpError);
    // Forward across lines, one hit.
    bool RegExpSearch_FW_ML_SI(QStringView PWS, int32_t& Start, int32_t& Stop, int32_t SelStop, int32_t Limit,
                               int64_t& ACharIndex, MRegularExpressions::TRegEx& ARegex,
                               MRegularExpressions::TMatch& AMatch, bool& IsRegexpError);
    // Backward across lines, one hit (Start the lowest position, Stop the highest a hit may begin at).
    bool RegExpSearch_BW_ML_SI(QStringView PWS, QStringView PWSA, int32_t Start, int32_t Stop, int32_t SelStop,
                               int32_t Limit, int64_t& ACharIndex, MRegularExpressions::TRegEx& ARegex,
                               bool& IsRegexpError);
    // Every hit of the range appended to AInfo; the count.
    int32_t RegExpSearch_FW_ML_MI(QStringView PWS, int32_t Start, int32_t Stop, int32_t SelStop, int32_t Limit,
                                  int64_t ACharIndex, int64_t AReturnCount, MRegularExpressions::TRegEx& ARegex,
                                  TTempSearchedInfoes& AInfo, bool& IsRegexpError);
    // The check a pattern search asks the engine now and then; true stops it.
    std::function<bool()> StopCheck;
    // The last pattern search was stopped by StopCheck (not a "not found").
    bool RegExpStopped = false;
    // While a search that lists its hits walks one document (its text unchanged meanwhile): the line
    // ends of the blocks its walks read from their swap files, so that placing a hit need not read
    // them again. Nothing at other times.
    TSwapLineEndMap* FSwapLineEnds = nullptr;

    // ---- Messages that end a search
    // RangeMsg + "の" + StartPosMsg + "検索を終わりました。".
    QString SearchFinishMsg() const;
    // "選択範囲" in a selection, else "ファイル".
    QString RangeMsg() const;
    // "下方" forward, else "上方".
    QString StartPosMsg() const;
    // The not-found box over AOwner, once per prepared word (CanFindNoMore): 1 OK, 6 Yes, 7 No, 5 when
    // it was closed otherwise or not shown.
    int32_t CanNotFindMessage(QWidget* AOwner = nullptr);
    // The report of Count replacements, asking whether to go to the last one: 6 Yes or 7 No.
    int32_t ReplaceAllMessage(double Count, QWidget* AOwner = nullptr);
    // Whether to end the selection: 6 Yes or 7 No.
    int32_t DoEraseSelectMessage(QWidget* AOwner = nullptr);

    // ---- 1. Search word
    QString OriginalSearchWord, UseOriginalSearchWord, OriginalSearchWordFile;
    bool IsSearchWordFile = false, SearchWordTooLarge = false;
    QString SearchWord;
    int32_t SearchLen = 0;
    char16_t FirstChar = 0;
    // ---- 2. Replace word
    QString OriginalReplaceWord, UseOriginalReplaceWord, OriginalReplaceWordFile;
    bool IsReplaceWordFile = false, ReplaceWordTooLarge = false;
    QString ReplaceWord;
    int32_t ReplaceLen = 0;
    // ---- 3. Options
    bool CharacterSearching = true, WordSearching = false, EnglishSearching = false,
         Regular_ExpressionSearching = false, ReplaceRegular_ExpressionSearching = false;
    MRegularExpressions::TRegExOptions RegExpOptions;
    bool DrawSearchedWordSearching = true, SkipCodeSearching = false;
    TSearchSkipCodeSet SearchSkipCodeSet;
    // Hits must hold a line end; while set, a display row that cannot be computed ends at a line end.
    bool SkipCRLFSearching = false;
    bool Replace_SearchCtrlCode = false, Replace_ReplaceCtrlCode = false;
    TSearchSW_DeleteCodeSet SearchSW_DeleteCodeSet;
    TSearchRW_DeleteCodeSet SearchRW_DeleteCodeSet;
    int32_t SearchAnalysisRangeCharCount = 10000;
    bool ReplaceConfirmSearching = true, ReplaceAllSearching = false, ReplaceUndoableSearching = true,
         ReplaceSearching = false, ForwardSearching = true;
    QString SearchSkipChars;
    int32_t SearchSkipCharsLen = 0;
    QString SearchSkipChars_Use;
    int32_t SearchSkipChars_UseLen = 0;
    bool PreForwardSearching = true, TempForwardSearching = true;
    TSearchStartType SearchStartType = ssCursor;
    TSearchStyles SearchStyle;
    char16_t SearchUseLineEndCode = 0;
    QString CRLF_SubStr, CR_SubStr, LF_SubStr;
    // ---- 4. Kind and target
    TSearchType SearchType = TSearchType::stNone, PreSearchType = TSearchType::stNone,
                ConfirmSearchType = TSearchType::stSearch;
    TSearchWindowType SearchWindowType = swNone, PreSearchWindowType = swNone;
    uint8_t SearchObjectType = 0;
    QString SearchObjectStr;
    // The message for an invalid pattern.
    QString SearchMsg;
    TSearchDatas LastSearchData, ResultSearchData;
    bool SelectSearching = false, IsSearchTextSelected = false, SearchingInSingleReturnLine = true;
    // ---- 5. Range of the running search
    int64_t SearchStartCharIndex = 0;
    int32_t SearchStartOverCharX = 0, SearchStartMassIndex = 0, SearchStartMassCharIndex = 0,
            SearchStartMassCharIndexA = 0, SearchStartMassLine = 0, SearchStartMassReturnCharY = 0;
    int64_t SearchStartIndex = 0, SearchStartLine = 0, SearchStartReturnLine = 0;
    int64_t SearchStopCharIndex = 0;
    int32_t SearchStopOverCharX = 0, SearchStopMassIndex = 0, SearchStopMassCharIndex = 0,
            SearchStopMassCharIndexA = 0, SearchStopMassLine = 0, SearchStopMassReturnCharY = 0;
    int64_t SearchStopIndex = 0, SearchStopLine = 0, SearchStopReturnLine = 0;
    int32_t SearchLineLength = 0;
    int64_t PreSearchCharIndex = -1;
    int32_t PreSearchOverCharX = 0;
    // ---- 6. Last hit
    bool Searched = false, CouldSearch = false, CouldSearchA = false, CanFindNoMore = false;
    int64_t SearchedCharIndex = 0;
    int32_t SearchedLen = 0, SearchedLenA = 0, SearchedIndex = 0;
    int64_t SearchedLine = 0, SearchedReturnLine = 0;
    int32_t SearchedMassIndex = 0, SearchedMassLine = 0, SearchedMassCharIndex = 0, SearchedMassCharIndexA = 0;
    int64_t SearchedMassReturnCharY = 0;
    int64_t SearchedStartCharIndex = 0, SearchedStopCharIndex = 0;
    int32_t SearchedStopMassCharIndex_OLEC = 0, SearchedMassCharCount_OLEC = 0, SearchedStartMassCharIndex = 0,
            SearchedStopMassCharIndex = 0;
    QString SearchedWord, SearchedWordB, SearchedWord_Replace, SearchedLineStr;
    int32_t SearchedLineCount = 0;
    int64_t SearchedLineEndCount = -1;
    int32_t SearchOver_LEC_Count = 0, SearchOver_LEC_CountB = 0;
    bool SearchedOver_LEC = false, SearchReplaced = false;
    int64_t SearchReplacedCharIndex = 0;
    int32_t SearchReplacedLen = -1;
    int64_t TotalSearchedWordCount = 0, SearchedWordCount = 0;
    // ---- 7. Run state
    bool Search_Doing = false, SearchWord_Painting = false, SearchedWordPainting = false,
         DidSetSearchWordInfo = false, SearchFileLine_Doing = false, DiskSearching = false,
         DiskSearching_Started = false, Replace_Serial_Doing = false, Replace_DeleteLEC_Doing = false,
         SearchBeep = false, StopSearching = false, SkipSearchDir = false, SkipSearchFile = false;
    int64_t SearchStartTime = 0, SearchFileTime = 0;
    // The progress window shows the running disk search (from its opening to its finished state).
    bool SearchProgressShowing = false;
    double DSL_BeginTime = 0, DSL_EndTime = 0;
    // ---- 8. Folder search
    QString SelfRegPath;
    QStringList FExtractDirList, FExtractDirNames, FExtractFileNames, FSearchFileNames, FExtractFileList,
        FSearchDirNames, FSearchFileList;
    std::vector<QStringList> FExtractNames;
    std::vector<TAnalizeFileName> FAnalizeTypes;
    QWidget* FOwner = nullptr;
    bool FSingleSearch = false;
    QByteArray FZenkaku, FZenkaku1, FZenkaku2;
    QString OriginalSearchDir, SearchFileWorkDir, SearchDirName, ExtractWorkDir, SearchFileName,
        SearchedFileName, WFF_SearchFileName;
    QStringList DoNotSearchFileExts;  // extensions left out, without dot
    int32_t SearchListCharCode = 0, SearchFileCharCode = 0;  // ccNone
    bool FRBO_MakeBackupFile = true, FRBO_BackupToFolder = false, FRBO_AddExt = false, FRBO_AddDate = false,
         FRBO_Overwrite = false;
    QString FRBO_BackupFolder, FRBO_BackupExt;
    int64_t StartFileSize = 0, StopFileSize = 0;
    double StartDateTime_Create = 0, StopDateTime_Create = 0, StartDateTime_Access = 0, StopDateTime_Access = 0,
           StartDateTime_Write = 0, StopDateTime_Write = 0;
    TSearchFileRange FileSizeRange = srRange, FileTimeRange_Create = srRange, FileTimeRange_Access = srRange,
                     FileTimeRange_Write = srRange;
    bool FileSizeSearching = false, FileTimeSearching_Create = false, FileTimeSearching_Access = false,
         FileTimeSearching_Write = false, HourMinuteSearching_Create = false, HourMinuteSearching_Access = false,
         HourMinuteSearching_Write = false, DoNotSearchFileExtSearching = true, DoNotSearchCharCodeSearching = false;
    bool GS_SJIS = true, GS_JIS = true, GS_EUC = true, GS_UTF7 = true, GS_UTF8 = true, GS_UTF8N = true,
         GS_UTF16LE = true, GS_UTF16BE = true, GS_UTF16LEN = true, GS_UTF16BEN = true, GS_ASCII = true;
    int32_t ExtractFileAttr = 0;
    TFileTimeType FileTimeType = ttWrite;
    bool SubDirSearching = false;
    int32_t WorkFileFolderDealType = 0;
    bool DiskAllSearching = false;
    int64_t SearchFileList_BeginLine = 0, SearchFileCount = 0, HaveFileCount = 0;
    bool HaveFileSearched = false, DidSearchFile = false;
    int32_t SearchLimitLineLength = 2097152, ShowLineCount = 0, ShowLineCountHalf = 0;
    int32_t MemoryPosCount = 10, MemoryPosIndex = 0;
    std::vector<int32_t> MemoryWordPos, MemoryStrPos, MemoryBracket;
    // ---- 9. Display of results
    QString SearchDownStr = QStringLiteral("↓下方検索"), SearchUpStr = QStringLiteral("↑上方検索");
    TColor SearchDownTextColor = 0, SearchDownBackColor = 0x00FFFF, SearchUpTextColor = 0, SearchUpBackColor = 0x00FF00;
    bool SearchStrShow = true, ReplaceStrShow = true;
    int32_t SearchStrNum = 20, ReplaceStrNum = 20;
    TColor SearchReplaceStrTextColor = 0xFF0000, SearchReplaceStrBackColor = 0xFFFFFF, SearchReplaceArrowColor = 0,
           SearchReplaceArrowBackColor = 0xE7FFE7;
    int32_t SearchOptionShowType = 1;
    QString SearchOptionOffStr = QStringLiteral("□");
    TColor SearchOptionStrTextColor = 0x00000000, SearchOptionStrBackColor = 0x00FFFF00;
    bool SearchSpaceVisible = true, SearchSpace2Visible = true;

    // Search dialog: the searched object's name and the backup options of a replace in files
    QString SearchedObjectName;
    bool FRBO_ChangeFolder_Use = false, FRBO_FileTopAddStr_Use = false, FRBO_FileEndAddStr_Use = false,
         FRBO_ChangeExt_Use = false;
    QString FRBO_ChangeFolder, FRBO_FileTopAddStr, FRBO_FileEndAddStr, FRBO_ChangeExt = QStringLiteral("bak");

    // Folder and file name lists
    // True while the folder text is analysed (its excluded names then end in "/").
    bool FSettingDir = false;
    // Builds the folder, excluded-folder, mask and excluded-mask lists from SearchDirName (with
    // ExtractWorkDir) and SearchFileName; a failure is reported and leaves every list empty.
    void SetSearchFileNameList();
    // The folder text analysed into FSearchDirNames and FExtractDirNames (names up to 1,024 characters).
    void SetSearchDirName();
    // The mask text analysed into FSearchFileNames and FExtractFileNames (names up to 256 characters).
    void SetSearchFileName();
    // Text analysed into SearchList and ExtractList; the token list is empty afterwards.
    void SetSearchNameList(const QString& Text, int32_t Limit, QStringList& SearchList, QStringList& ExtractList);
    // The tokens of Text in FAnalizeTypes.
    void SetAnalizeTypes(const QString& Text, int32_t Limit);
    // Every name token combined with the names before it and the groups around it.
    void SetAnalizeNames();
    // The names of the last tokens added, lower-cased and once each, to SearchList or ExtractList.
    void SetSearchNames(QStringList& SearchList, QStringList& ExtractList);
    // FExtractNames: per search folder, the excluded folders whose text contains it.
    void EditExtractNames();
    // Raises ESearchError when SearchDirName or SearchFileName has unbalanced angle brackets.
    void CheckSearchFileName();
    // Raises ESearchError when Text (the folder text when IsDir) has unbalanced angle brackets.
    static void CheckSearchFileNameA(const QString& Text, bool IsDir);
    // Pattern prefilter
    // The text every hit of the compiled pattern holds as it stands in the document (Fold := true: with
    // ASCII letters perhaps in the other case), for passing over blocks without it; empty when there is
    // none (skip codes deleted before matching, or no literal the pattern always holds).
    QString RegExpPrefilterWord(MRegularExpressions::TRegEx& ARegex, bool& Fold) const;

  private:
    // The comparison at one position (AcrossLines: the block form with its two refinements).
    bool CompareAt(QStringView AWord, int32_t AWordLen, QStringView PWS, int32_t Start, int32_t Limit,
                   bool IsEnglish, bool IsWord, bool AcrossLines);
    // Matching one prepared text with the caller's stop check handed to the engine.
    bool RegisterOwned = false;
    // The folder search's progress window made by the program's object (kept program-wide while it lives).
    std::unique_ptr<TSearchProgressForm> FProgressForm;

  public:
    // Result list and its side files
    // The control of the result window's list; none before the program made it.
    TDiskSearchLists* DSLList() const;
    // Whether the run keeps a list: not a replace run that lists nothing.
    bool KeepsDSL() const;
    // Readies the list before the progress window opens: the counts cleared, the list pointed at this
    // object with 0x7F line ends, its folder made and emptied of the program's own files.
    void PrepareDSL();
    // DSL_BeginTime := now; the list started afresh with its options and its head lines.
    void StartDSL();
    // DSL_EndTime := now; the not-found line, the summary over line 1, the list closed, the folder lock released.
    void SearchFinishDSL();
    // Shows the list window with its caret on line 0 and a new tag-jump identity.
    void ShowDSL();
    // Starts an empty list in the result-list folder (emptied of the program's own files).
    void Initialize_DiskSearchList();
    // The option texts of a list's head ("英文字大小区別：○ | ...").
    QString GetSearchOptionStr() const;
    QString GetReplaceOptionStr() const;
    // Adds the hit line of the hit at ASearchedStartMassCharIndex..ASearchedStopMassCharIndex (1-based)
    // of WS, whose line starts at ALineTopPos; the hit's text is ASearchedWord.
    void AddSearchList(const QString& ASearchedWord, QStringView WS, int32_t WS_Len, int32_t ALineTopPos,
                       int32_t ASearchedStartMassCharIndex, int32_t ASearchedStopMassCharIndex,
                       int32_t ASearchWordEndPos, int32_t AShowLineCount);
    // Appends one hit line (file name, place, context) to the pending lines; every 10 lines go to the list.
    // AShown: the three texts are already cut to what the line shows (ShownText).
    void AddSearchListAA(QStringView ASearchedWord, QStringView AForwardStr, QStringView ABackwardStr,
                         int32_t AShowLineCount, bool AShown = false);
    // What a hit line shows of Text when at most AMaxLength characters of it are shown.
    static QString ShownText(const QString& Text, int32_t AMaxLength);
    // Appends the pending lines to the list and empties them.
    void AddSearchListA();
    // Drops the pending lines and completes the list.
    void AddSearchListEnd();
    // Empties the list and deletes the program's own files of the result-list folder.
    void ClearSearchList();
    // Makes SearchedLineStr end in a line-end code.
    void Add_LineEndCode_SearchedLineStr();
    // S with every line-end code replaced by its substitute text.
    QString Delete_LEC(QStringView S) const;
    // Records the current target for "SearchFileList.sfl" and "SearchFileLine.dat" (nothing without
    // counted lines).
    void DiskSearch_SaveSearchFileInfo(bool AIsExternalFile);
    // The per-file record emptied: no side files open, no names, no counts.
    void ResetSearchFileRecord();
    // Creates "SearchFileList.sfl" and "SearchFileLine.dat" empty; raises the failed-creation error.
    void CreateSearchFileLists();
    // Closes both.
    void CloseSearchFileLists();
    // Writes "SearchFileInfo.sfl".
    void WriteSearchFileInfo();
    // The current time for the list's times (the clock double of a test when set).
    double DSL_Now() const;
    std::function<double()> DSL_Clock;

    std::unique_ptr<QFile> DSF_Hnd, DSF_HndA;
    int64_t DSF_FilePos = 0, DSF_FilePosA = 0, DSF_SearchFileCount = 0;
    QString DSF_FileName, DSF_DirName;
    TCharacterCodeType DSF_CharCode = ccNone;
    bool DSF_IsExternalFile = false;
    uint8_t DSF_DidSearchType = 0;
    int64_t DSF_SearchCount = 0, DSF_SearchedLineCount = 0, DSF_FileSize = 0;
    double DSF_FileWriteDate = 0;
    // A side file of this run could not be written and the user was told.
    bool DSF_WriteFailReported = false;

    // Disk search over open documents and work files, and its progress display
    // Lists the hit of ALen characters at document offset AAt of Editor (line, column, context);
    // hits come in text order within one document.
    void ListDocumentHit(TCustomEditor* Editor, int64_t AAt, int32_t ALen);
    // SearchedLine and SearchedIndex := the line and column of document offset AAt of Editor.
    void LocateDocumentHit(TCustomEditor* Editor, int64_t AAt);
    // Lists the hit of ALen characters at AAt at the line and column located (SearchedLine, SearchedIndex).
    void ListLocatedHit(TCustomEditor* Editor, int64_t AAt, int32_t ALen);
    // What a replace-all of the running disk search lists (ReplaceListShowType); 0 outside one.
    uint8_t ReplaceListingType() const;
    // Lists a replaced hit of a forward run as ReplaceListingType asks: ABefore (called before the
    // replacement) its searched text under the ".BAK" name at its place in the text before the run, in
    // its line as it was; after it the replacement, in its line as the run leaves it. The rows of a
    // line wait until the run has left that line (or FlushReplacedHits), so that the replacements
    // made later in the line are in them.
    void ListReplacedHit(TCustomEditor* Editor, int64_t AAt, const QString& ASearched, const QString& AReplaced,
                         bool ABefore);
    // Lists the rows ListReplacedHit holds back; called when the forward run is over.
    void FlushReplacedHits(TCustomEditor* Editor);
    // Lists a hit of a backward replace-all once the run is over, as ReplaceListingType asks: its searched
    // text under the ".BAK" name at its recorded place, the replacement at AAt of the finished text
    // (AFirst: the first hit listed of the run). Hits come in text order.
    void ListBackwardReplacedHit(TCustomEditor* Editor, const TDslTempEntry& AEntry, int64_t AAt, bool AFirst);
    // Searches (and in a replace run replaces in) the open document window AForm; its count.
    int64_t SearchOpenDocument(QWidget* AForm);
    // The open-dialog list of files to search: begun (emptied, kind AType), added to, emptied, ended.
    bool SearchFile_Begin(uint8_t AType);
    void SearchFile_Add(const QString& AFileName, TCharacterCodeType ACharCode);
    void SearchFile_Clear();
    void SearchFile_End();
    // The index of the first entry named exactly AFileName; -1 when none or no list.
    int32_t GetSearchFileIndex(const QString& AFileName) const;
    // The run's caption prefix of object type AType.
    QString GetSearchObjectStr(uint8_t AType) const;
    // Opens the progress window for a run; puts it into its finished state.
    void ShowSearchProgressForm();
    void FinishSearchProgressForm();
    // Counts a visited target and shows its name (code 0: a document, "  × ベルダファイル").
    void ShowFileName(const QString& AFileName, TCharacterCodeType ACharCode);
    // A folder entry that is not searched: after a searched one the file labels are emptied.
    void ShowWhenSkipSearchFile(bool ASearched);
    // Refreshes the hit counter when the refresh interval has passed; true when it did.
    bool ShowSearchCountLabel();
    // ShowSearchCountLabel; ASearchCount := 0 when it refreshed.
    void ShowSearchCount(int64_t& ASearchCount);
    // Writes the hit counter at once.
    void DoShowSearchCountLabel();
    // "%0.0n  /  %0.0n" of the targets with hits and the targets visited.
    void ShowSearchFileCountLabel();
    // The time label: the run time for the first target, else the file time, "  /  " and the run time.
    void ShowSearchTimeLabel();
    // The progress step of a file or document search: "%3d %" of ADone in ATotal (rounded up; 0 when
    // ATotal is 0), the hit counter when APending hits wait (APending := 0 when it refreshed), the time
    // label. ACopyCaption: the main window then takes the window's caption.
    void ShowSearchProgress(int64_t ADone, int64_t ATotal, int64_t& APending, bool ACopyCaption = false);
    // The size labels of a document search: "文字数 - 行数 ：" and the characters and logical lines of
    // the whole document (ARangeType 0), of a selection (1) or of a box selection (2).
    void ShowSearchRangeSize(int64_t AChars, int64_t ALines, uint8_t ARangeType);
    // Milliseconds of the run and of the current file, suspended time left out.
    int64_t RunTimeMs() const;
    int64_t FileTimeMs() const;

    struct TSearchFileInfo {
        QString FileName;
        TCharacterCodeType CharCode = ccAuto;
    };
    std::unique_ptr<std::vector<TSearchFileInfo>> FSearchFileInfoList;
    // Suspended milliseconds of the current file.
    int64_t FileSuspendedMs = 0;
    // The run was started from the work-file panel's command for its selected files: only the
    // panel's selected rows are searched, with the panel's controls off meanwhile.
    bool DiskSearchFrom_WF = false;

  private:
    // The enumerations of the targets by object type.
    void DiskSearch_ActiveDocument();
    void DiskSearch_OpenDocuments();
    void DiskSearch_WorkFiles();
    // Where the hit lister stands in the document last listed.
    struct THitWalk {
        const TCustomEditor* Editor = nullptr;
        int64_t Pos = 0, Line = 0, LineTop = 0;
        // The block the walk last entered at its top, and the line count there.
        int32_t TopBlock = -1;
        int64_t TopLine = 0;
        // Replace-all listing: line ends added by the replacements so far, where the last one ended
        // (line and column in the new text, column in the old one), and where the current hit starts.
        int64_t LineDelta = 0, PrevEndLine = -1, HitLine = 0;
        int32_t PrevEndNewCol = 0, PrevEndOldCol = 0, HitCol = 0, HitOldCol = 0;
        // The last replacement's end in the new text, and the old text of its line up to the end of
        // the matched text (at most 1,000,000 characters, as much as a row takes before its hit).
        int64_t PrevEndPos = -1;
        QString OldLine;
    } FHitWalk;
    // A replace-all row waiting for its line to be finished: the texts as shown, and for a replacement
    // the offset from which the rest of its line is read once it is (-1: After already holds it).
    struct TReplacedRow {
        QString FileName, Word, Before, After;
        int64_t Line = 0, RestFrom = -1;
        int32_t Index = 0, Length = 0;
        bool Uncounted = false;
    };
    std::vector<TReplacedRow> FReplacedRows;
    TReplacedRow FReplacedBak;
    bool FHasReplacedBak = false;
    // The text of the line from offset From up to and including its line end (at most about 1,000,000
    // characters), read a block at a time.
    QString LineRestFrom(TCustomEditor* Editor, int64_t From) const;
    int64_t FSearchResult = -1;

  public:
    // Folder walk and files on disk
    // Walks every folder of FSearchDirNames with its own excluded folders (object types 13 and 14).
    void DiskSearch_Folder();
    // Searches the files handed over by an open dialog (object types 21 and 22).
    void DiskSearch_SearchFile();
    // Walks Dir and, with SubDirSearching, its sub-folders, handing each file that passes the filters to
    // SearchFile_Do; a link to a folder is never followed and the program's own folders are never entered.
    void DirSearch(const QString& Dir, bool ExistsOpenFile);
    // The same for the mask row AIndex of the defined list (other rows' folders and listed files left out).
    void DirSearchA(int32_t AIndex, const QString& Dir, bool ExistsOpenFile);
    // Whether Dir (with one trailing "/") lies in an excluded folder of the folder being walked.
    bool IsExtractDir(const QString& Dir) const;
    // Whether Dir is the folder of another defined-list row (never the row's own folder).
    bool IsExtractDirA(const QString& Dir) const;
    // Whether AFileName is a file that has a defined-list row of its own.
    bool IsExtractFileA(const QString& AFileName) const;
    // Whether the entry passes the attribute, size and time filters, in that order.
    bool IsJustFile(const QFileInfo& Info) const;
    // Whether the extension of AFileName is one of DoNotSearchFileExts (a name without one never is).
    bool IsDoNotSearchExt(const QString& AFileName) const;
    // Whether the encoding filter lets files of ACode be searched.
    bool IsSearchCharCode(TCharacterCodeType ACode) const;
    // Whether Dir (one trailing "/") is or lies inside one of the program's own folders.
    bool IsOwnFolder(const QString& Dir) const;
    // The mask lists of a defined-list row: FSearchFileNames and FExtractFileNames from AText.
    void SetSearchFileMaskList(const QString& AText);
    void SetExtractFileMaskList(const QString& AText);
    static void SetFileMask_StringList(QStringList& AList, const QString& AText);
    // Searches (and in a replace run rewrites) one file on disk and records it for the result files.
    void SearchFile_Do(const QString& FileName, TCharacterCodeType CharCode);
    // Reads FileName in pieces in its encoding (0: detect), lists every hit and, in a replace run, writes
    // the replaced text to a temporary file that takes the file's place only when it is complete.
    void SearchExternalFile(const QString& FileName, TCharacterCodeType CharCode, bool IsReplacing);
    // The name the old content of a replaced file is kept under (the file's own name without backups);
    // raises ESearchError when an added text or the extension would leave the chosen folder.
    QString GetBackupFileName(const QString& SearchFileName) const;
    // Characters a buffer of a file on disk is filled to (at least), and bytes read at a time; tests lower them.
    int32_t ExternalReadTarget = 1000000;
    int32_t ExternalChunkBytes = 1048576;
    // Threads that help a walk over files on disk: workers that judge a folder's files ahead of it and one
    // that makes replaced files durable and puts them in place (-1: as the processors allow, 0: none, the
    // walk's own thread does everything).
    int32_t ExternalScanWorkers = -1;

    // Progress window placement
    // With both showing, puts AProgressForm at the top of the work area and fits AListForm below it.
    void ArrangeForm(QWidget* AProgressForm, QWidget* AListForm);

  private:
    // Hands one taken entry of the walk to the work-file treatment or to SearchFile_Do.
    void DirSearch_File(const QString& AFileName, bool AAlwaysDetect, const char* ARoutine);
    // The walk shared by DirSearch and DirSearchA (AIndex -1 for a folder search).
    void DirSearch_Walk(int32_t AIndex, const QString& Dir);
    // Whether the walk enters Dir (one trailing "/"): not excluded, a folder, not one of the program's own.
    bool WalksFolder(int32_t AIndex, const QString& Dir) const;
    // The files of Dir (one trailing "/") by name and for each its kind: 0 left to an F row of its own, 1
    // not taken, 2 taken; Taken := the full names of the taken ones, in walk order.
    QFileInfoList FolderFiles(int32_t AIndex, const QString& Dir, std::vector<uint8_t>& Kinds, QStringList& Taken);
    // The program's own folders, each with one trailing "/", gathered when a walk starts.
    QStringList FOwnFolders;

  public:
    // Defined search file list
    // Searches the taken F rows of the defined list (object types 11 and 12).
    void DiskSearch_DefinedSearchFile();
    // Walks the taken M rows of the defined list, each with its own masks and option.
    void DiskSearch_MaskFile();
    // Sets the walk's masks, option and folder from M row I of List, and the files of the ticked F rows
    // (Listed, from ListedFiles), which are left to their own rows.
    void SetMaskRow(const class TDefinedSearchFileList& List, int32_t I,
                    const std::vector<std::pair<int32_t, QString>>& Listed);
    // The files of the ticked rows of List that are not M rows, with their rows, in list order.
    static std::vector<std::pair<int32_t, QString>> ListedFiles(const TDefinedSearchFileList& List);
    // Adds to Files the taken files of the first folders of the M rows among Rows, in walk order, up to
    // Limit files in all; the walk's state is as it was after.
    void MaskRowsFilesAhead(const TDefinedSearchFileList& List, const std::vector<int32_t>& Rows, QStringList& Files,
                            qsizetype Limit);
    // FExtractDirNames := the folders of the ticked M rows (run kinds 1 and 3 only).
    void SetExtractDirList();

  private:
    // Gathers FOwnFolders, the folders no walk enters.
    void SetOwnFolders();
    // The first bytes of the file whose encoding the walk just judged (its name and at most the
    // detection sample), so that the search of that file reads them only once.
    QString FHeadFileName;
    QByteArray FHeadBytes;
    // While FHeadFileName is set: the file still open for its search (-1 once taken), its size and
    // last write (milliseconds since 1970 UTC).
    int FHeadFd = -1;
    int64_t FHeadSize = 0, FHeadWriteMs = 0;
    // Closes the head's file and forgets the head.
    void ReleaseHead();
    // The local day counts of the file times of a run.
    TLocalDayCounts FFileTimes;
    // The encoding of AFileName judged from its first bytes, which stay in FHeadBytes; ccNone when it
    // cannot be read. Judged: the walk's pool's result for the file, which stands while the file's size and
    // last write are still the ones it saw.
    TCharacterCodeType DetectSearchFileCharCode(const QString& AFileName, const struct TFolderScan* Judged = nullptr);
    // Replaced files whose new text is complete, waiting to be made durable together and renamed over
    // their originals (only while a run over files on disk keeps a batch open).
    struct TReplaceBatchDeleter {
        void operator()(struct TReplaceBatch* B) const;
    };
    std::unique_ptr<struct TReplaceBatch, TReplaceBatchDeleter> FReplaceBatch;
    // Opens the batch of a run over files on disk; CommitReplaceBatch makes every waiting file durable,
    // then replaces the originals, reporting each one that could not be replaced.
    void OpenReplaceBatch();
    void CommitReplaceBatch();
    // Shows the reports of replaced files that could not be put in place, in their order.
    void ReportReplaceErrors(const std::vector<QString>& Errors);
    // Gives the pacing of event pumping during a walk: true when messages are due (the first call of a
    // run always pumps).
    bool PumpDue();
    int64_t FLastPumpMs = -1;
    // The workers judging the files of the folder being walked (null when none run) and the result for
    // the file the walk hands on (FScannedName), taken in place of its detection and byte scan.
    class TFolderScanPool* FScanPool = nullptr;
    const struct TFolderScan* FScanned = nullptr;
    QString FScannedName;
    // The files of FExtractFileList by folder (one trailing "/") and name, kept for the whole defined-list
    // walk and cleared when it ends.
    QHash<QString, QSet<QString>> FExtractFilesByDir;
    QStringList FExtractFilesByDirOf; // the FExtractFileList FExtractFilesByDir was made from
    // Runs Walk with a pool of workers when the run's word is looked for in files' bytes.
    void WithScanPool(const std::function<void()>& Walk);
    // The walks of DiskSearch_Folder, DiskSearch_DefinedSearchFile and DiskSearch_MaskFile.
    void DiskSearch_FolderWalk();
    void DiskSearch_DefinedSearchFileWalk();
    void DiskSearch_MaskFileWalk();
    // The result for AFileName when the walk judged it whole (else null).
    const TFolderScan* ScannedWhole(const QString& AFileName) const;
};

// Copies every field of Source into Dest.
void CopySearchDataFrom(const TSearchDatas& Source, TSearchDatas& Dest);
// Whether APattern is a valid pattern (matched against "abcde"); an invalid one is shown in the
// error box with ACaption and the engine's message.
bool CheckRegExp(const QString& APattern, const QString& ACaption);
// SetSearchWordInfo's preparation of one word: Text, or the file Text when IsFile (with DoSet read
// whole; without it refused above the limits, TooLarge set).
void SetSearchDatasA(bool DoSet, bool IsFile, const QString& Text, QString& WordFile, QString& UseWord,
                     bool& TooLarge);
// Reads a word file without the size test; TooLarge when the word is over the length limit (the word stays).
void SetSearchDatasB(bool IsFile, const QString& Text, QString& WordFile, QString& UseWord, bool& TooLarge);
// Word := empty and TooLarge when not yet TooLarge and Word is over the length limit.
void SetSearchDatasC(QString& Word, bool& TooLarge);
// Text shortened in the middle to MaxLength with Separator, never cutting a surrogate pair.
void GetShowSearchText(const QString& Text, const QString& Separator, int32_t MaxLength, QString& Result);
// The start of the line holding AIndex (ALineTop) and the characters from there to AIndex (ACount).
void CalcLineTopPos(QStringView PWS, int32_t& ALineTop, int32_t& ACount, int32_t AIndex);
// The text before a hit on its line and after it through the line's end code.
void CalcForwardStr_BackwardStr(QString& AForwardStr, QString& ABackwardStr, QStringView PWS, int32_t ALimit,
                                int32_t ALineTopPos, int32_t AStartIndex, int32_t AStopIndex, int32_t AWordEndPos);
// When W is empty or begins with a line end: ACount := the characters between the line end before
// AIndex and AIndex (one less for an empty W); false otherwise.
bool CalcSearchedIndex(QStringView S, QStringView W, int32_t AIndex, int32_t& ACount);
// The painter is drawing the hits of one line: line ends are then never skipped.
bool& SearchLinePainting();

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

// ---- A document's own search settings
// ASearch (when given) becomes the document's search object; the prepared word and options are copied
// into the document's highlighting fields. Without DoSet a word over the length limit is emptied first.
void SetSearchInfos(TCustomEditor* Editor, TSearch* ASearch, bool DoSet);
// The document's highlighting fields copied back into ASearch (nothing without one or while a folder
// search runs).
void GetSearchInfos(TCustomEditor* Editor, TSearch* ASearch);
// The document's highlighted word := ASearchWord (ASCII upper case when case is ignored); for a plain
// search its first character too.
void SetSearchWordInfoFrom(TCustomEditor* Editor, const QString& ASearchWord);
// The search object's settings kept in the document's search record; a failure is reported.
void SaveSearchData(TCustomEditor* Editor);
// The document's search record loaded into the search object, the replace word rebuilt for a
// replacement (a word file that is gone leaves its typed name); a failure is reported.
void RestoreSearchData(TCustomEditor* Editor);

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
// After a stop: asks whether to jump to where S ("検索", "置換") stopped and, on Yes, puts the caret at
// the 1-based character index ACharIndex.
void JumpByStopping(TCustomEditor* Editor, const QString& S, int64_t ACharIndex);
// Shows a result-list hit in its document: the caret at column AWrapCharX (from 1) of logical line
// AReturnCharY (from 1) with ALen characters selected from there; AReturnCharY - 1.
int64_t SearchFileLine(TCustomEditor* Editor, int64_t AReturnCharY, int32_t AWrapCharX, int32_t ALen);

// The replacement of a hit whose text (or the text a pattern replacement works on) is Source: for a
// pattern replacement the template expanded with the groups of AMatch (the match that found the hit)
// or, without one, applied to Source under the search's options; else ReplaceWord.
QString GetReplacementWord(const TSearch& s, const QString& Source,
                           const MRegularExpressions::TMatch* AMatch = nullptr);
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

// ---- Stopped searches and the search dialog's kind switch (program-wide)
struct TSearchStopDatas {
    bool Stopped = false; // the last find in a document was stopped by the user
    bool Jumped = false;  // the user chose to jump to where a stopped find or run got to
};
TSearchStopDatas& SearchStopDatas();
// A kind switch of the search dialog while it is pending: the dialog being switched, its replace
// check and place when the switch began, and the dialogs showing then.
struct TSearchMenuSwitchInfo {
    bool SearchMenuSwitching = false;
    bool ReplaceState = false;
    int32_t Left = 0, Top = 0;
    QWidget* SwitchedForm = nullptr;
    QWidget* SearchFolderForm = nullptr;
    QWidget* DefinedSearchFileForm = nullptr;
    QWidget* FileOpenForm = nullptr;
    QWidget* OpenSerialFilesForm = nullptr;
    QWidget* OpenDividedFilesForm = nullptr;
};
TSearchMenuSwitchInfo& SearchMenuSwitchInfo();
// Ends a pending kind switch: the flag, the replace state, the switched dialog and the five dialogs cleared.
void ResetSearchMenuInfo();

// ---- Result list
// The next hit line counts for the current target's lines (set again by each added line).
bool& DSLCountLine();
// Dir with one trailing "/" (an empty text stays empty).
QString DirWithSlash(const QString& Dir);
// The elapsed time of AMSec milliseconds: hours "時間", minutes "分", seconds "秒" and milliseconds.
QString GetDSLElapsedStr(int64_t AMSec);

// What a disk search needs of the main window: its document windows in tab order and the work-file
// panel's rows. The main window installs its own; without one only the active document is searched.
struct TDiskSearchHost {
    virtual ~TDiskSearchHost() = default;
    // The document names of the window tab list, in order.
    virtual QStringList WindowTabNames() const = 0;
    // The document window of AFileName; none when it is not open.
    virtual QWidget* FindChildForm(const QString& AFileName) const = 0;
    // Opens or activates the document AFileName.
    virtual void OpenFile(const QString& AFileName) = 0;
    // Closes the document window AForm.
    virtual void CloseFile(QWidget* AForm) = 0;
    // One row of the work-file panel: the instance column ("App"), the full path, whether it is open,
    // whether it is selected, and its number (the caption's, which stays with the row through a sort).
    struct TWorkFileRow {
        QString App, FullPath;
        bool Open = false, Selected = false;
        int64_t Number = -1;
    };
    virtual std::vector<TWorkFileRow> WorkFileRows() const { return {}; }
    // The number this instance shows in the "App" column.
    virtual QString AppNumber() const { return {}; }
    // The panel runs a command of its own on its selected rows (From_WF_Type set).
    virtual bool SelectedRowsOnly() const { return false; }
    // The panel opens a file on behalf of a search while set.
    virtual void SetOpeningForSearch(bool /*On*/) {}
    // A search the panel started runs over its selected rows: the panel's controls are off (and on
    // again at the end, the panel's operation over).
    virtual void Start_DiskSearchFrom_WF() {}
    virtual void Stop_DiskSearchFrom_WF() {}
    // Sorting the panel's list by a column click is allowed or not.
    virtual void SetWorkFileSorting(bool /*On*/) {}
    // Scrolls the panel's row numbered ANumber into view while the panel shows.
    virtual void ShowWorkFileRow(int64_t /*ANumber*/) {}
    // The list window a run of ASearchObjectType stacks its progress window with; none when absent.
    virtual QWidget* ProgressListForm(uint8_t /*ASearchObjectType*/) const { return nullptr; }
    // The open document AForm's edit state (0 never edited, 1 saved since its last edit, 2 changed;
    // 255 unknown) and its window's last save time.
    virtual uint8_t DocumentEditState(QWidget* /*AForm*/, double& SaveTime) const {
        SaveTime = 0;
        return 255;
    }
};
TDiskSearchHost*& DiskSearchHost();
// Whether AFileName passes the run's file masks (every name without masks).
bool IsSearchFile(const TSearch& s, const QString& AFileName);
// Whether AFileName falls under the run's excluded masks (none without masks).
bool IsExtractFile(const TSearch& s, const QString& AFileName);

// ---- Values a run shares with the search dialogs (program-wide)
// The dialogs choose what a replace run lists and which file search the main window sets up; the
// engine keeps the folder search's progress window and the open dialogs' file list kind.
struct TSearchRunDatas {
    uint8_t ReplaceListShowType = 2; // what a replace run lists (0 nothing .. 3 both)
    uint8_t DiskFindObjectType = 0;  // the file search the main window's disk-find command sets up
    uint8_t DiskSearchFileType = 0;  // which open dialog handed its file list: 1 single, 2 joined, 3 divided
    TSearchProgressForm* SearchProgressForm = nullptr; // the folder search's progress window, while it exists
    bool SearchProgressShowing = false;                // the search progress window is showing
    bool SearchFromSearchForm = false; // the search dialog's run dispatches: a find keeps its start position
};
TSearchRunDatas& SearchRunDatas();

// What a run needs of the result-list window: its list control, and the window shown and its state
// saved after a run. The application installs it; without it (or while the window is not made) a
// run keeps no list and shows nothing.
struct TSearchListHost {
    std::function<TDiskSearchLists*()> List; // the window's list control; none while there is no window
    std::function<void()> ShowList;          // shows the window
    std::function<void()> SaveList;          // saves the list's state
};
TSearchListHost& SearchListHost();
