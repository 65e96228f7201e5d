// The document store's types: a block of whole lines (TStrMass), the block list, the line-flag and
// block-state bytes, and the document record TCommonData shared by every pane of one editor control.
// Invariant: inside a block every line ends in exactly one code unit (0x0A, 0x0D, 0x7F for CR LF) and
// the last block ends in U+FFFF; CharCount equals MassStr's length while the block is resident.
#pragma once

#include <QBrush>
#include <QFile>
#include <QFont>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "M_Operations.h"
#include "M_Types.h"
#include "platform/EnumSet.h"

class QWidget;
class TCustomEditor;
class TSearch;

// Block codes of line ends and of the document end.
constexpr char16_t LEC_LF = 0x000A;
constexpr char16_t LEC_CR = 0x000D;
constexpr char16_t LEC_CRLF = 0x007F;
constexpr char16_t EOF_CHAR = 0xFFFF;

// TLineInfo members: bit n of a line-flag byte (TLineInfos).
enum TLineInfo : uint8_t { liPreLineEnd, liLineEnd, liEdited, liLineMarked, liNone };
using TLineInfos = uint8_t;
constexpr TLineInfos LI_BIT(TLineInfo m) { return TLineInfos(1u << m); }
// The flag byte of an unwrapped line: it starts and ends a logical line.
constexpr TLineInfos LI_LINE = LI_BIT(liPreLineEnd) | LI_BIT(liLineEnd);

// TMassInfo members: bit n of a block's state byte.
enum TMassInfo : uint8_t { miShowing, miChanged, miEdited, miResetUndo };
using TMassInfos = uint8_t;
constexpr TMassInfos MI_BIT(TMassInfo m) { return TMassInfos(1u << m); }

// One block of whole lines of a document.
struct TStrMass {
    QString MassStr;                // the text while resident; empty when swapped out
    int32_t MassFileNameNum = -1;   // swap file number N (Str<N>.wrk); -1: none
    TMassInfos MassInfo = 0;
    std::vector<TLineInfos> LineInfo;  // one byte per display line; empty when swapped out
    int32_t CharCount = 0;
    int32_t LineCount = 0;
    int32_t ReturnCount = 0;
};
using PStrMass = TStrMass*;

// The document's blocks in order (TEditorList). The list owns its blocks: every operation that
// drops positions disposes their blocks (text and line flags released, record freed); Add, Insert,
// Put and InsertItems only store pointers. Capacity is the list's own count of reserved slots.
class TEditorList {
public:
    TEditorList() = default;
    TEditorList(const TEditorList&) = delete;
    TEditorList& operator=(const TEditorList&) = delete;
    // Disposes every block still held.
    ~TEditorList() { Clear(); }
    int32_t Count() const { return int32_t(items_.size()); }
    int32_t Capacity() const { return capacity_; }
    // The block at Index (no range check beyond a debug assertion).
    PStrMass Get(int32_t index) const;
    PStrMass operator[](int32_t index) const { return Get(index); }
    void Put(int32_t index, PStrMass item);
    // Appends a block and returns its index.
    int32_t Add(PStrMass item);
    void Insert(int32_t index, PStrMass item);
    // Disposes the blocks at Value .. Count - 1 when Value lies inside, then sets the count (new slots null).
    void SetCount(int32_t value);
    // Disposes the blocks from Value on and sets the capacity; refused (EListError) below the count.
    void SetCapacity(int32_t value);
    // Disposes the blocks at Index .. ToIndex that lie in the list; their slots become null.
    void DisposeItems(int32_t index, int32_t toIndex);
    // Disposes every block and releases the slots.
    void Clear();
    // Disposes block Index and removes its slot; an index outside the list does nothing.
    void Delete(int32_t index);
    // Disposes blocks From .. To and removes their slots; the capacity shrinks to the count.
    void DeleteItems(int32_t from, int32_t to);
    // Stores AList's pointers at AIndex (AList keeps them: empty it with Detach, not Clear).
    void InsertItems(int32_t aIndex, const TEditorList& aList);
    // Empties the list without disposing its blocks (they belong elsewhere now).
    void Detach();

private:
    static void Dispose(PStrMass& item);
    std::vector<PStrMass> items_;
    int32_t capacity_ = 0;
};

// A place and a range in one journal kind.
struct TUndoFileInfo {
    int32_t UndoFileIndex = 0;
    int64_t UndoFilePos = 0;
};
struct TUndoFileInfo2 {
    int32_t StartFileIndex = 0;
    int64_t StartFilePos = 0;
    int32_t StopFileIndex = 0;
    int64_t StopFilePos = 0;
};

// The kinds of journal step, one byte each in the journal; etNone is what a reset journal holds.
enum TEditType : uint8_t {
    etNone, etFirstEdit, etAddBookMark, etDeleteBookMark, etDeleteBookMarkAll, etDeleteBookMarkOverWrite,
    etDeleteBookMarks, etMoveCursor, etMoveCurCharIndex, etPasteBackward, etKeyPress, etKeyPressOverWrite,
    etReturn, etChange_CRLF, etChange_CRLF_DeleteBox, etTab, etIndent, etKeyIme,
    etKeyImeOverWrite, etBackSpace, etDelete, etBackSpaceReturn, etDeleteReturn, etBackSpace2,
    etDelete2, etInsertSerial, etInsertBox, etOverWriteSerial, etOverWriteBox, etSelectDropInsertSerial,
    etSelectDropOverWriteSerial, etCutOverFileEnd, etDeleteLineEndSpace, etDeleteLastEmptyLines, etDeleteSerial, etTrimSerial,
    etDeleteBox, etDeleteSpaceTabs, etInsertTabToLineTop, etDeleteTabFromLineTop, etChangeCharType, etSearchReplace,
    etSearchReplaceAll, etSearchReplaceAllSelect, etDeleteBookMark_SearchReplace, etSelectDropBegin, etSelectDropEnd, etSelectDropDeleteSerial,
    etSelect, etOverLineEnd, etOverFileEnd, etLineInfo, etLineInfoA, etContinue,
    etEditBegin, etEditEnd
};

// The 16 journal kinds, each a family of numbered part files: four record kinds, then the data kinds.
enum TUndoDataType : uint8_t {
    udUndoEditType, udUndoEditSize, udUndoEditInfo, udUndoSaveInfo, udLineInfo, udLineUse, udLineUse_2, udInsert,
    udOverWrite, udDelete, udUndoData, udBookMark, udOption, udSelectDrop, udSearchWord, udReplaceWord
};

enum TEditorClass : uint8_t {
    ecCustomEditor, ecSingleEditor, ecPrintView, ecEditor, ecTextList, ecBookMarkList, ecLineMarkList,
    ecDiskSearchList, ecEditors
};
enum TUseScrollBar : uint8_t { usShow, usShowUnenable, usHideUnenable, usHide };
enum TFileInsertType : uint8_t {
    fitNone, fitSingle, fitPlural, fitDivided, fitWorkFile, fitCommonWorkFile, fitMemoFile, fitClipboard
};
enum TSelectType : uint8_t {
    stNone, stSerial, stBox, stLine, stHScale, stHScale_Ruler, stHScale_CSV_Header, stAll
};
enum TCharHorzPosType : uint8_t { chLeft, chCenter, chRight };
enum TCharVertPosType : uint8_t { cvTop, cvCenter, cvBottom };
enum THowBoxSelectSide : uint8_t { hbsLeft, hbsRight, hbsOut, hbsIn };
enum TMouseDownRange : uint8_t {
    mdNone, mdCorner, mdHScale, mdHScale_Ruler, mdHScale_CSV_Header, mdVScale, mdEdit
};
enum TCursorHorzLineType : uint8_t { chNone, chUpper, chUnder, chDouble, chCSV_Key_Mode };
enum TSpaceTabChange : uint8_t { stcNone, stcSpace, stcTab };
enum TSpaceTabChangePos : uint8_t { stTop, stOther };
enum TFileUsingType : uint8_t { fuNone, fuSaveBegin, fuSaveEnd, fuLoadBegin, fuLoadEnd };
enum TDoChange_CRLF_Type : uint8_t {
    crlfPaste_Use_7F, crlfPaste_DoNotChange_7F, crlfSave_Use_7F, crlfPaste_Confirm
};
enum TCSV_FieldNameOption : uint8_t { csvfnNumber, csvfnAlphabet, csvfnName };
enum TSearchSW_DeleteCode : uint8_t { swdCRLF, swdCR, swdLF };
enum TSearchRW_DeleteCode : uint8_t { rwdCRLF, rwdCR, rwdLF };

enum TCursorOption : uint8_t {
    coFreeCursor_Horz, coFreeCursor_Vert, coFixedVerticalMoving, coAutoIndent, coAutoIndentWideSpace,
    coAutoReturn, coFixedPosCursor, coSelectBackwardCursor, coPasteBackwardCursor,
    coLeftCursorOnHalfCharWidth, coCtrlKeyUpDown, coShowPosCenterLine, coOverLineEndAtUndo, coAlwaysShow,
    coInsertReturn, coDoNotInputTab
};
enum TEditOption : uint8_t {
    eoCanInput, eoCanSelect, eoOverWriteMode, eoCanUndo, eoCanDeleteLineEndByBackSpace,
    eoDeleteOnlySpaceTabLineByReturn, eoScrollVScaleNotText, eoSelectLineSpace, eoFillTabs,
    eoSubstituteSpaceForTab, eoDeleteLineEndSpace, eoDeleteLastEmptyLines, eoTabToSpaceByWidth,
    eoSaveSelectBlock, eoDoubleClickSelect, eoTripleClickSelect, eoReplaceSelect, eoAllWord, eoNoAllHalf,
    eoNoAll, eoNoLargeSmall, eoNoNumAlpha
};
enum TSymbolOption : uint8_t {
    soReturn, soReturn_CR, soReturn_LF, soSameFigure_CR, soSameFigure_FF, soSameFigure_LF, soFormFeed,
    soEOF, soSpace, soWideSpace, soTab, soBoxSpace, soBoxWideSpace
};
enum TShowOption : uint8_t {
    soLeftMarginLine, soWordWrapLengthLine, soHorzLineCursor, soVertLineCursor, soLineInWordWrap,
    soVScaleHorzLineCursor, soWordWrapHorzLineCursor, soHorzRuledLine, soVertRuledLine,
    soWordWrapReturnLine, soPageLine, soEOFLine, soTabStopLine, soMultiColumn, soWordWrap,
    soWordWrap_WindowWidth, soProhibit, soWordWrapProhibit, soInWordWrapLineProhibit,
    soInWordWrapLineProhibit_Tab, soReturnProhibit, soShowAllTabWidth, soLineSelect, soSameCharWidth,
    soProportional
};
enum TWindowOption : uint8_t {
    woScale3D, woScaleBorder, woUseMinchoScale, woVScaleFromZero, woHScaleFromZero, woHScaleWordWrap,
    woPageFromZero, woVScaleMinFigure, woVScaleThousand, woVScaleSameColor, woTextWindowSameColor,
    woTextWindowLineSpaceColor, woTextWindowLineEndColor, woVScaleRuledLine, woVScaleRuledLine_Return,
    woVScaleRuledLine_Page, woVScaleRuledLine_EOF, woPageVScale, woEditVScaleChange,
    woEditVScaleNumLineChange, woOnlyReturnLineNum, woVScaleShowEndFigure
};
enum TFileOption : uint8_t { foEncodeUTF8, foCutLineEndSpace, foCutFileEndSpaceLine, foCutOnlyEOFLine, foSaveOneFile };
enum TAccentFonts : uint8_t {
    fcText, fcCtrlCode0, fcCtrlCode1, fcBookMarkText, fcVScaleFont, fcVScaleFocusFont, fcVScaleEditedFont,
    fcVScaleEditedFocusFont, fcSelectText, fcSearchText, fcFindText, fcHankaku, fcLargeAlphabet_1,
    fcSmallAlphabet_1, fcArabicNumeral_1, fcSymbol_1, fcKATAKANA_1, fcZenkaku, fcLargeAlphabet_2,
    fcSmallAlphabet_2, fcArabicNumeral_2, fcSymbol_2, fcKANJI, fcHIRAGANA, fcKATAKANA_2, fcLargeGreek,
    fcSmallGreek, fcLargeRomanNumeral, fcSmallRomanNumeral
};
constexpr int ACCENT_FONTS_COUNT = 29;

// Colours as stored: 0x00BBGGRR, or 0xFF000000 + a system colour index.
using TColor = uint32_t;
constexpr TColor COLOR_SYS(uint32_t index) { return 0xFF000000u | index; }
constexpr TColor clWindow = COLOR_SYS(5), clWindowText = COLOR_SYS(8), clHighlight = COLOR_SYS(13),
                 clHighlightText = COLOR_SYS(14), clBtnFace = COLOR_SYS(15), clBtnShadow = COLOR_SYS(16),
                 clBtnText = COLOR_SYS(18), clHotLight = COLOR_SYS(26);
using TFontStyles = uint8_t;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
constexpr TFontStyles fsBold = 1;
constexpr TFontStyles fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;

// The styles and matching options of a search or a highlight definition (16 bits as stored).
enum TSearchStyle : uint8_t {
    ssBold,
    ssItalic,
    ssUnderline,
    ssStrikeout,
    ssCharacter,
    ssEnglish,
    ssWord,
    ssSkipCRLF,
    ssSkipCode,
    ssRegular_Expression,
    ssReplaceRegular_Expression,
    ssLine,
    ssShortRange,
    ssRange
};
using TSearchStyles = plat::EnumSet<TSearchStyle, 2>;

// Element records that the view, the highlighting, the search engine and the CSV view fill;
// they carry the fields those subsystems define.
enum TAccentType : uint8_t { atWord, atLine, atShortRange, atLongRange };
struct TAccentInfo {
    QString AccentName;
    TAccentType AccentType = atWord;
    TColor FontColor = 0, BackColor = 0;
    TSearchStyles SearchStyle;
    QString AccentStr;
    bool AccentUsed = false;
};
// One recorded start or stop of a long highlight range in the visible text.
struct TAccentRangePos {
    bool IsCurLine = false;     // found in the caret line's edit copy
    bool IsAccentStart = false; // a start text, else a stop text
    int64_t AccentPos = 0;      // document index of the text's first character
};
// One colour run of a piece of a line: it ends at StrStop (1-based in the drawn text).
struct TDrawStrFontInfo {
    int32_t StrStop = 0;
    TColor FontColor = 0, BackColor = 0;
    TFontStyles FontStyle = 0;
};
struct TAccentWord {
    QString AccentWord;
    int32_t AccentInfoIndex = 0;
};
struct TRegular_ExpressionAccentWord {
    QString AccentWord;
    int32_t AccentInfoIndex = 0;
};
// One hit of the current search in the visible text. remIndexA is 1-based from the base character
// index C_CharIndex0 (-1: not drawn), remLengthA its length in the full text.
struct TRegExpMatchInfo {
    int32_t remIndex = 0, remLength = 0;
    QString remValue;
    int32_t remIndexA = -1, remLengthA = 0;
    QString remValueA;
    int64_t remCharIndex = 0, remReturnCount = 0;
};
// One hit of a plain search: its position, its length (skipped characters included), the line
// ends inside it and the matched text.
struct TNormalMatchInfo {
    int32_t nmIndex = 0, nmLength = 0, nmReturn = 0;
    QString nmValue;
};
struct TCSV_FieldInfo {
    QString FieldName;
    bool FieldShow = true;
    char16_t FieldAlign = u'L';  // 'L', 'C' or 'R'
    uint16_t FieldWidth = 0;
    int32_t FieldPos = 0;        // running width up to and including this field (not stored)
};

// The persisted settings of one search.
struct TSearchDatas {
    int32_t sdSearchType = 0;
    QString sdOriginalSearchWord;
    QString sdUseOriginalSearchWord;
    QString sdOriginalSearchWordFile;
    bool sdIsSearchWordFile = false;
    QString sdOriginalReplaceWord;
    QString sdUseOriginalReplaceWord;
    QString sdOriginalReplaceWordFile;
    bool sdIsReplaceWordFile = false;
    bool sdCharacterSearching = false, sdWordSearching = false, sdEnglishSearching = false,
         sdRegular_ExpressionSearching = false, sdReplaceRegular_ExpressionSearching = false,
         sdDrawSearchedWordSearching = false, sdReplaceUndoableSearching = false,
         sdReplaceConfirmSearching = false, sdReplaceAllSearching = false, sdReplaceSearching = false,
         sdForwardSearching = false;
    int32_t sdRegExpOptions = 0;
    int32_t sdSearchAnalysisRangeCharCount = 0;
    bool sdSkipCodeSearching = false;
    uint16_t sdSearchSkipCodeSet = 0;
    QString sdSearchSkipChars;
    bool sdReplace_SearchCtrlCode = false, sdReplace_ReplaceCtrlCode = false;
    uint8_t sdSearchSW_DeleteCodeSet = 0, sdSearchRW_DeleteCodeSet = 0;
    bool sdSkipCRLFSearching = false, sdSearchWordTooLarge = false, sdReplaceWordTooLarge = false;
};

// The 16 journal kinds, in their order: X(kind, name-ending separator).
#define MRZA_JOURNAL_KINDS(X)                                                                       \
    X(UndoEditType) X(UndoEditSize) X(UndoEditInfo) X(UndoSaveInfo) X(LineInfoData) X(LineUseData)   \
    X(LineUseData_2_) X(InsertData) X(OverWriteData) X(DeleteData) X(UndoData) X(BookMarkData)       \
    X(OptionData) X(SelectDropData) X(SearchWordData) X(ReplaceWordData)
#define MRZA_JOURNAL_HELD(X) X(UndoEditType) X(UndoEditSize) X(UndoEditInfo) X(UndoSaveInfo)
#define MRZA_JOURNAL_UNHELD(X)                                                                      \
    X(LineInfoData) X(LineUseData) X(LineUseData_2_) X(InsertData) X(OverWriteData) X(DeleteData)     \
    X(UndoData) X(BookMarkData) X(OptionData) X(SelectDropData) X(SearchWordData) X(ReplaceWordData)

// Why a document is not its file byte for byte (bits of C_LoadInexact): bytes that do not decode to
// characters which encode back to them, a line broken at the loader's length limit, UTF-16 that is not
// well-formed (a surrogate alone, a zero unit, an odd last byte).
enum : uint8_t { LIX_Undecodable = 1, LIX_LineSplit = 2, LIX_BadUtf16 = 4 };

// Everything about one open document; created by the first pane of an editor control and shared by
// reference with the other panes.
struct TCommonData {
    // identity and window title
    QString C_VersionStr, C_ApplicationDir;
    TEditorClass C_EditorClass = ecCustomEditor;
    bool C_OpenError = false;
    // What the load found that makes a save change the file beyond the user's edits (LIX_ bits); a
    // save over the file asks first while it is set.
    uint8_t C_LoadInexact = 0;
    TWindowNames C_WindowNames;
    uint16_t C_WindowShortFolderNameLen = 0, C_WindowShortFileNameLen = 0;
    QString C_WindowNameNumberForwardStr, C_WindowNameNumberBackwardStr;
    QString C_WindowNameReadOnlyForwardStr, C_WindowNameReadOnlyBackwardStr;
    bool C_Closed = false, C_Accessed = false;
    double C_LastAccessTime = 0;
    QString* C_CurMassStr = nullptr;
    bool C_CurLineChanged = false, C_DoNotSetCurLineToStrMass = false, C_Opened = false, C_CanPaint = false,
         C_IsFocused = false, C_Compressed = false, C_IsReadOnly = false;
    uint8_t C_MoveToSearchedWord = 0, C_InputCtrlCodeType = 0;

    // current line and caret
    QString C_CurLineStr;
    int32_t C_CurLineStrLen = 0, C_PreLinestrLen = 0, C_CurLineLen = 0;
    std::vector<TLineInfos> C_CurLineInfo;
    std::vector<int32_t> C_CurLinePos;
    int32_t C_PreLineCount = 0, C_CurLineCount = 0, C_CurLineIndex = 0, C_CurLineLeftCharIndex = 0,
            C_CurLineCurLen = 0;
    TLineInfos C_CurInfo = 0, C_PreInfo = 0;
    int32_t C_CurCharX = 0, C_PreCharX = 0;
    int64_t C_CurLineTopCharY = 0, C_CurCharY = 0, C_PreCharY = 0;
    int32_t C_CurIndex = 0, C_PreIndex = 0, C_CurPosX = 0, C_PrePosX = 0;
    int32_t C_QWW_CurCharX = 0, C_QWW_PreCharX = 0, C_QWW_CurCharY = 0, C_QWW_PreCharY = 0,
            C_QWW_CurLineTopIndex = 0, C_QWW_PreLineTopIndex = 0;
    int64_t C_CurCharIndex = 0;
    int32_t C_CurOverCharX = 0;
    int64_t C_SaveCharIndex = 0, C_SearchCharIndex = 0, C_EditStartCharIndex = 0;
    int32_t C_EditStartOverCharX = 0;
    int64_t C_LastEditCharIndex = 0;
    int32_t C_LastEditOverCharX = 0;
    int64_t C_LastEditedCharIndex = 0;
    int32_t C_LastEditedOverCharX = 0;
    int64_t C_LastCharIndex = 0, C_PreLastCharIndex = 0, C_PreMoveCharIndex = 0;
    int32_t C_PreMoveOverCharX = 0;
    int64_t C_RedoCharIndex = 0;
    int32_t C_RedoOverCharX = 0;
    bool C_RedoCursorMoved = false;
    int64_t C_CurReturnCharY = 0, C_CurReturnCharYA = 0, C_LastReturnCharY = 0;
    int32_t C_CharCount_SelectBox = 0, C_WrapCharX = 0, C_MoveOverCharX = 0;
    uint8_t C_PreActiveEditorType = 0;
    int64_t C_SearchFileLine = 0;

    // current block and temporary position
    int32_t C_CurMassIndex = 0;
    PStrMass C_CurPStrMass = nullptr;
    int64_t C_CurMassTopLine = 0, C_CurMassTopReturnCharY = 0, C_CurMassTopCharIndex = 0;
    int32_t C_CurMassLine = 0, C_CurMassReturnCharY = 0, C_CurMassCharIndex = 0, C_CurMassCharIndexA = 0;
    bool C_CurCharYSetting = false;
    int32_t C_CurLineTopMassCharIndex = 0, C_CurLineTopMassLine = 0;
    bool C_IsCalcStrMass = false;
    const QString* C_CalcMassStr = nullptr;
    int32_t C_CurLineEndMassCharIndex = 0, C_CalcModified = 0;
    int64_t C_TempLine = 0, C_TempLineTopCharIndex = 0;
    int32_t C_TempMassIndex = 0;
    int64_t C_TempMassTopLine = 0, C_TempMassTopReturnCharY = 0, C_TempMassTopCharIndex = 0;
    int32_t C_TempMassLine = 0, C_TempMassReturnCharY = 0, C_TempMassCharIndex = 0, C_TempLineTopMassLine = 0,
            C_TempLineTopMassCharIndex = 0, C_TempLineCount = 0;

    // drawing range
    int64_t C_DrawFirstLine = 0, C_DrawLastLine = 0;
    int32_t C_DrawFirstMassLine = 0, C_DrawFirstMassIndex = 0, C_DrawFirstMassCharIndex = 0,
            C_DrawFirstMassReturnCharY = 0;
    int64_t C_DrawFirstReturnCharY = 0, C_DrawFirstCharIndex = 0, C_DrawLastCharIndex = 0;

    // encodings and line ends
    TCharacterCodeType C_CurrentCharCode = ccNone;
    TLineEndCodeType C_CurrentLineEndCodeType = leNone;
    TLineEndCodeType C_UseLineEndCodeType = leNone;
    bool C_IsInvalidLineEndCode = false;
    char16_t C_UseLineEndCode = 0;

    // highlight range cache and control-code display
    std::vector<TAccentRangePos> C_CurAccentRangePos;
    int32_t C_CurAccentRangePosCount = 0;
    bool C_IsEditingLine = false, C_DoCalcAccentRangeInfo = false;
    uint8_t C_ShowCursorCount = 0;
    bool C_DoShowCtrlCode0 = false, C_DoShowCtrlCode1 = false, C_AccentDrawing = false;

    // CSV column view
    bool C_CSV_Form = false, C_CSV_Arranged = false, C_CSV_Key_Mode = false, C_CSV_MouseColSelecting = false,
         C_CSV_MouseColSelected = false;
    int32_t C_CSV_DrawSelectStrType = 0;
    uint16_t C_CSV_Delimiter = 0, C_CSV_DelimiterWidth = 0;
    int32_t C_CSV_FieldIndex = 0, C_CSV_FieldCount = 0, C_CSV_FirstField = 0, C_CSV_LastField = 0,
            C_CSV_AllWidth = 0;
    std::vector<TCSV_FieldInfo> C_CSV_FieldInfoes;
    std::vector<int32_t> C_CSV_ShowFieldIndexes;
    int32_t C_CSV_CurrentField = 0, C_CSV_FixedField = 0, C_CSV_SelStartFieldIndex = 0,
            C_CSV_SelStopFieldIndex = 0;
    uint8_t C_CSV_FieldNameAlignType = 0;
    bool C_CSV_HeaderSelect = false, C_CSV_ShowDelimiter = false, C_CSV_ShowLineEndCode = false,
         C_CSV_ShowEOF = false, C_CSV_ShowHorzLine = false, C_CSV_ShowVertLine = false,
         C_CSV_DoDrawSearchedWord = false;
    TColor C_CSV_HorzLineColor = 0, C_CSV_VertLineColor = 0, C_CSV_HeaderBackColor = 0,
           C_CSV_HeaderFontColor = 0, C_CSV_ActiveHeaderBackColor = 0, C_CSV_ActiveHeaderFontColor = 0,
           C_CSV_ActiveHeaderFocusRectColor = 0;
    bool C_CSV_ActiveHeaderFocusRectShow = false;
    plat::EnumSet<TCSV_FieldNameOption, 1> C_CSV_FieldNameOption;
    int32_t C_CSV_HorzScrollMargin = 0, C_CSV_FieldHorzMargin = 0, C_CSV_FieldVertMargin = 0,
            C_CSV_ModifyFieldWidthLineNum = 0;
    bool C_CSV_Field_WidthChanging = false;
    int32_t C_CSV_Field_Index_WidthChanging = 0, C_CSV_Field_Pos_WidthChanging = 0;
    uint16_t C_CSV_HeaderSelect_Delimiter = 0;

    // scrolling, mouse and keyboard state
    bool C_DoReopenPartFile = false, C_ShowHScale = false, C_ShowVScale = false;
    TUseScrollBar C_UseHScrollBar = usShow, C_UseVScrollBar = usShow;
    uint8_t C_HScrollType = 0;
    int32_t C_HScrollNum = 0;
    int16_t C_PreCursor = 0;
    QWidget* C_MDIForm = nullptr;
    bool C_DoubleClicked = false, C_TripleClicked = false;
    int64_t C_TripleClickedCharY = 0;
    uint8_t C_SelectDragStartShift = 0;
    bool C_CanSelectDrop = false, C_CanKeyDown = false, C_KeyDowned = false, C_KeyDownProcessing = false,
         C_IsCtrlKeyDown = false, C_MouseWheeling = false, C_VertScrollBarClicking = false,
         C_FixedPosCursorVScrolling = false, C_PowerDrawVScaleRect = false, C_MassIndexChanged = false,
         C_NoIncreaseEditing = false, C_DoSaveMassInfoWhenEnd = false, C_FileSaved = false,
         C_FirstEdited = false;
    TFileInsertType C_FileInsertType = fitNone;
    bool C_FindWordDrawing = false;

    // blocks, sizes and wrapping
    uint16_t C_LeftMargin = 0;
    std::unique_ptr<TEditorList> C_Lines;
    int32_t C_LineEndPosMax = 0;
    int32_t C_WordWrapLength = 0, C_WordWrapLength_Fix = 0, C_WordWrapLength_Win = 0, C_WordWrapPos = 0;
    bool C_QuickWordWrap = false, C_DoQuickWordWrap = false;
    int32_t C_LineLength = 0, C_StrMassLength = 0, C_SaveFileSize = 0;
    bool C_SaveOneFile = false;
    int32_t C_WorkFileSize = 0, C_MinStrMassLength = 0, C_MaxStrMassLength = 0;
    int64_t C_LastLine = 0;
    int32_t C_DrawingMassIndex = 0;

    // selection
    int32_t C_SelStartX = 0, C_SelStartCharX = 0, C_SelStartOverCharX = 0;
    int64_t C_SelStartCharY = 0;
    int32_t C_QWW_SelStartX = 0, C_QWW_SelStartCharX = 0, C_QWW_SelStartCharY = 0, C_QWW_SelStartLineTopIndex = 0;
    int64_t C_SelStartCharIndex = 0, C_SelStartReturnCharY = 0;
    int32_t C_SelStartMassIndex = 0, C_SelStartMassCharIndex = 0, C_SelStartMassCharIndexA = 0,
            C_SelStartMassLine = 0, C_SelStartMassReturnCharY = 0;
    int32_t C_SelStopX = 0, C_SelStopCharX = 0, C_SelStopOverCharX = 0;
    int64_t C_SelStopCharY = 0;
    int32_t C_QWW_SelStopX = 0, C_QWW_SelStopCharX = 0, C_QWW_SelStopCharY = 0, C_QWW_SelStopLineTopIndex = 0;
    int64_t C_SelStopCharIndex = 0, C_SelStopReturnCharY = 0;
    int32_t C_SelStopMassIndex = 0, C_SelStopMassCharIndex = 0, C_SelStopMassCharIndexA = 0,
            C_SelStopMassLine = 0, C_SelStopMassReturnCharY = 0;
    int64_t C_HScaleSelLineTopCharIndex = 0;
    int32_t C_HScaleSelStartCharX = 0, C_HScaleSelStopCharX = 0, C_HScaleSelOverCharX = 0;
    bool C_Selecting = false, C_DoDrawSelection = false, C_IsFreezingSelection = false,
         C_IsFreezingHotFound = false;

    // search marks
    bool C_SearchedWordDrawing = false, C_SearchOverReturn = false, C_SearchedFileLine = false,
         C_SearchedWordSelected = false;
    int64_t C_SearchedWordCharIndex = 0;
    int32_t C_SearchedWordLen = 0;
    int32_t C_SearchedStartX = 0, C_SearchedStartCharX = 0, C_SearchedStartOverCharX = 0;
    int64_t C_SearchedStartCharY = 0, C_SearchedStartCharIndex = 0, C_SearchedStartReturnCharY = 0;
    int32_t C_SearchedStartMassIndex = 0, C_SearchedStartMassCharIndex = 0, C_SearchedStartMassCharIndexA = 0,
            C_SearchedStartMassLine = 0, C_SearchedStartMassReturnCharY = 0;
    int32_t C_SearchedStopX = 0, C_SearchedStopCharX = 0, C_SearchedStopOverCharX = 0;
    int64_t C_SearchedStopCharY = 0, C_SearchedStopCharIndex = 0, C_SearchedStopReturnCharY = 0;
    int32_t C_SearchedStopMassIndex = 0, C_SearchedStopMassCharIndex = 0, C_SearchedStopMassCharIndexA = 0,
            C_SearchedStopMassLine = 0, C_SearchedStopMassReturnCharY = 0;

    // drag and drop and journal word files
    bool C_ReadOnlyA = false, C_DoSelDelete = false, C_DragDropStarted = false, C_CanMoveCursorSelected = false,
         C_SelectInfoGetting = false, C_SelectInfoGettingStart = false, C_StartSelectDropping = false,
         C_SelectDropping = false, C_UndoSelectDropping = false;
    int64_t C_SelectDropCharIndex = 0;
    int32_t C_SelectDropOverCharX = 0, C_SelectDropDeleteSpaceCount = 0;
    TUndoFileInfo2 C_SelectDropFileInfo;
    int64_t C_SelectDropFileLen = 0;
    int32_t C_SelectDropFileUseCount = 0;
    // Dragging a selection: the end of the selection the last drop left (-1: none), so that only that
    // selection reuses the saved drop text.
    int64_t C_SelectDropSelStopCharIndex = -1;
    TUndoFileInfo2 C_SearchWordFileInfo;
    int64_t C_SearchWordFileLen = 0;
    int32_t C_SearchWordFileUseCount = 0;
    TUndoFileInfo2 C_ReplaceWordFileInfo;
    int64_t C_ReplaceWordFileLen = 0;
    int32_t C_ReplaceWordFileUseCount = 0;
    QString C_SearchWordFile_FSL, C_ReplaceWordFile_FSL;

    // tabs and input method
    bool C_UndoEditing = false;
    int32_t C_InitialTab = 0;
    QString C_TabString;
    std::vector<int32_t> C_Tabs;
    uint16_t C_TabCount = 0, C_TabIndex = 0, C_TabMax = 0, C_TabWidth = 0, C_MaxTabWidth = 0, C_TopMargin = 0;
    int32_t C_Ime = 0;
    bool C_ImeEnd = false;
    QFont C_ImeFont;            // the composition window's font
    QString* C_ImeStr = nullptr;
    int32_t C_ImeSize = 0;
    QPoint* C_CompForm = nullptr;  // the composition window's place (kept by the input-method code)

    // resident blocks
    std::vector<int32_t> C_CurrentUsingStrMasses;

    // caret, metrics and colours
    uint16_t C_ScrollBarWidth = 0;
    TSelectType C_SelectType = stNone, C_PreSelectType = stNone;
    bool C_IsSelected = false, C_ManualSelected = false, C_Deleting = false, C_InsertKey = false;
    uint16_t C_CaretWidth = 0, C_CaretHeight = 0;
    int32_t C_CaretAdjustX = 0, C_CaretAdjustY = 0;
    TCharHorzPosType C_CharHorzPosType = chLeft;
    TCharVertPosType C_CharVertPosType = cvTop;
    uint16_t C_CharVertSpace = 0, C_CharHorzPos = 0, C_CharVertPos = 0, C_CharVertPosA = 0, C_CharHeight = 0,
             C_CharSpace = 0, C_CharHalfSpace = 0, C_CharWidth = 0, C_LineHeight = 0, C_LineSpace = 0,
             C_Leading = 0, C_LeadingHeight = 0;
    bool C_FixedPitchFont = false, C_FixedSpaceCharWidth = false;
    uint16_t C_MaxCharWidth = 0, C_MaxSpaceCharWidth = 0, C_MaxSpaceCharWidthA = 0, C_SpaceCharWidth = 0,
             C_DoubleSpaceCharWidth = 0, C_SpaceDoubleCharWidth = 0, C_CtrlCodeWidth1 = 0, C_CtrlCodeWidth1A = 0,
             C_CtrlCodeWidth2 = 0, C_CtrlCodeWidth2A = 0, C_SurrogateWidth = 0, C_SurrogateWidthA = 0,
             C_EOFWidth = 0, C_SpaceWidth = 0, C_SpaceWidthA = 0, C_WideSpaceWidth = 0, C_ReturnWidth = 0;
    TColor C_TextWindowColor = 0, C_HScaleColor = 0, C_HScaleColor2 = 0, C_VScaleColor = 0,
           C_VScaleRuledLineColor = 0, C_VScaleRuledLine_ReturnColor = 0, C_VScaleRuledLine_PageColor = 0,
           C_VScaleRuledLine_EOFColor = 0, C_CornerColor = 0, C_HScaleLineColor = 0, C_HScaleFontColor = 0,
           C_HScaleFocusColor = 0, C_ScaleBorderColor = 0, C_EOFColor = 0, C_SpaceColor = 0, C_TabColor = 0,
           C_ReturnColor = 0, C_ReturnColor_CR = 0, C_ReturnColor_LF = 0, C_FormFeedColor = 0,
           C_WideSpaceColor = 0, C_LeftMarginLineColor = 0, C_WordWrapLengthLineColor = 0,
           C_HorzRuledLineColor = 0, C_VertRuledLineColor = 0, C_WordWrapReturnLineColor = 0,
           C_PageLineColor = 0, C_EOFLineColor = 0, C_TabStopLineColor = 0, C_ActiveSignColor = 0;
    int32_t C_HorzRuledLineHeight = 0, C_VertRuledLineWidth = 0;
    TColor C_FocusLineCursorBkColor = 0, C_FocusLineCursorFgColor = 0, C_NonFocusLineCursorBkColor = 0,
           C_NonFocusLineCursorFgColor = 0, C_VScaleFontColor = 0;

    // fonts and input
    std::unique_ptr<QFont> C_HScaleFont, C_VScaleFont, C_TempFont;
    QString C_ScaleFontName;
    std::array<char16_t, 3> C_WideChars{};
    uint8_t C_InputMode = 0;
    bool C_ImeOpened = false;
    uint32_t C_Conversion = 0, C_Sentence = 0;
    int32_t C_HScrollSpeed = 0, C_VScrollSpeed = 0;
    THowBoxSelectSide C_BoxSelectSide = hbsLeft;
    std::vector<int32_t> C_BoxSelectStartCharX, C_BoxSelectStopCharX;
    bool C_LastDrawStr = false;
    std::vector<TDrawStrFontInfo> C_DrawStrFontInfo;
    int32_t C_DrawStrFontInfoCount = 0, C_DrawStrFontInfoSize = 0;

    // highlighting
    bool C_DoCalcAccentRangeFrontType = false;
    std::vector<TAccentInfo> C_AccentInfos;
    int32_t C_AccentInfoCount = 0;
    std::vector<TAccentWord> C_AccentWords;
    int32_t C_AccentWordCount = 0;
    bool C_UseAccentWord = false, C_FirstAccentDrawing = false;
    std::vector<TRegular_ExpressionAccentWord> C_Regular_ExpressionAccentWords;
    int32_t C_Regular_ExpressionAccentWordCount = 0;
    bool C_UseRegular_ExpressionAccentWord = false;
    std::vector<TAccentWord> C_AccentLines;
    int32_t C_AccentLineCount = 0;
    bool C_UseAccentLine = false;
    std::vector<TAccentWord> C_AccentShortRanges;
    int32_t C_AccentShortRangeCount = 0;
    bool C_UseAccentShortRange = false;
    std::vector<TAccentWord> C_AccentRanges;
    int32_t C_AccentRangeCount = 0;
    bool C_UseAccentRange = false;
    QString C_AccentRangeStart, C_AccentRangeStop;
    int32_t C_AccentRangeStartLen = 0, C_AccentRangeStopLen = 0, C_AccentRangeTypeIndex = 0;
    bool C_ExistsAccentRange = false;
    int32_t C_AccentRangeSize = 0;
    std::array<TColor, ACCENT_FONTS_COUNT> C_DefinedFontColors{}, C_DefinedBackColors{};
    std::array<TFontStyles, ACCENT_FONTS_COUNT> C_DefinedFontStyles{};
    bool C_UseAccent = false, C_UseAccent_Add = false;

    // cursor line, file identity and change flags
    void* C_CursorLineDC = nullptr;
    std::unique_ptr<QBrush> C_CursorBrush;
    void* C_PreBrush = nullptr;
    int32_t C_CtrlKeyUpDownLine = 0, C_KeyPaintLineNum = 0;
    bool C_FontChanged = false, C_FindFilePosShowing = false, C_FileNamed = false;
    QString C_ChangedFileName, C_CurrentFileName;
    int64_t C_TotalFileSize = 0;
    TMouseDownRange C_MouseDownRange = mdNone;
    bool C_MouseDowned = false;
    uint8_t C_MouseDownShift = 0, C_KeyDownShift = 0;
    bool C_VScrollNeed = false, C_DidWordWrap = false, C_WordWrapping = false, C_WordWrap_WindowWidth = false,
         C_TextChanged = false, C_ShortTextChanged = false, C_StrMassInfoChanged = false,
         C_LastLineChanged = false, C_LastReturnChanged = false, C_MovedCurrent = false, C_DoScrollUp = false;
    int32_t C_PageLines = 0;
    bool C_NeedCalcCharWidth = false, C_NeedRedoWordWrap = false, C_ColorLineDrawing = false,
         C_MovedCurrentWindow = false, C_MovedNextLineTop = false, C_LeftKeyAutoReturn = false;

    // option sets (bit n = member n)
    plat::EnumSet<TCursorOption, 2> C_CursorOption;
    plat::EnumSet<TEditOption, 4> C_EditOption;
    plat::EnumSet<TSymbolOption, 2> C_SymbolOption;
    plat::EnumSet<TShowOption, 4> C_ShowOption;
    plat::EnumSet<TWindowOption, 4> C_WindowOption;
    plat::EnumSet<TFileOption, 1> C_FileOption;
    plat::EnumSet<TAccentFonts, 4> C_FontsCheckedOption;

    // bookmarks and line marks
    std::vector<int32_t> C_TempBookMarkIndexes;
    std::vector<QString> C_BookMarkIDs, C_BookMarkNames;
    std::vector<int64_t> C_BookMarkPoses;
    std::vector<uint32_t> C_BookMarkAccesses;
    std::vector<double> C_BookMarkCreateTimes, C_BookMarkAccessTimes;
    int32_t C_BookMarkCount = 0;
    bool C_IsList = false, C_BookMarkChanged = false;
    std::vector<void*> C_LineMarkPtr;
    std::vector<int64_t> C_LineMark;
    int32_t C_LineMarkCount = 0;
    bool C_LineMarkChanged = false;

    // display options and line-break rules
    TCursorHorzLineType C_CursorHorzLineType = chNone;
    uint16_t C_CursorHorzLineSpace = 0, C_HorzRuledLineNum = 0, C_VertRuledLineNum = 0, C_ActiveSignPos = 0,
             C_ActiveSignThickness = 0;
    bool C_JustOverLineEnd = false, C_WordWrap = false, C_DoNotWordWrap = false, C_ShowWordWrapOnlyReturn = false,
         C_CanHorzScrollWith = false, C_CanNotHorzScrollWith = false, C_CanVertScrollWith = false,
         C_CanNotVertScrollWith = false, C_ComparingFileWith = false, C_SelectingAll = false,
         C_ReverseSelect = false, C_Inserting = false;
    TSpaceTabChange C_SpaceTabChange = stcNone;
    plat::EnumSet<TSpaceTabChangePos, 1> C_SpaceTabChangePos;
    bool C_KeyScrolling = false, C_Sorted = false;
    QString C_LineTopName, C_LineEndName, C_LineTopProhibit, C_LineEndProhibit;
    std::vector<char16_t> C_LineTopProhibitArray, C_LineEndProhibitArray;
    int32_t C_CalcFlag = 0;
    bool C_AbsoluteWorking = false;
    int32_t C_MainFormCmdType = 0, C_ChildFormCmdType = 0, C_DrawStrEnd = 0;
    bool C_DoNotDrawVScale = false;

    // work code and edit time
    TCharacterCodeType C_WorkFileCharCode = ccNone;
    uint8_t C_WorkFileCharCodeType = 0;
    QString C_WorkFileName;
    TEditType C_PreEditType = etNone, C_DoEditType = etNone;
    int32_t C_DoEditSize = 0;
    double C_EditDateTime = 0;
    std::array<uint16_t, 8> C_EditSystemTime{};  // year, month, day of week, day, hour, minute, second, ms

    // work folders
    QString C_MainUseWorkDir;
    QStringList C_UseWorkDirs;
    int32_t C_UseWorkDirCount = 0;
    QString C_IndWorkDirName, C_IndWorkDirStr;
    bool C_IsPluralIndWorkDir = false, C_DoCloseFiles = false, C_SelectBoxOptionChanged = false;

    // selection-bound search
    bool C_ProperSearching = false, C_ProperSearched = false;
    int64_t C_ProperSearchedCharIndex = 0;
    int32_t C_ProperSearchedLen = 0, C_ProperSearchedStartMassIndex = 0, C_ProperSearchedStopMassIndex = 0,
            C_ProperSearchedStartMassCharIndex = 0, C_ProperSearchedStopMassCharIndex = 0;
    QString C_ProperSearchedWord;

    // swap file numbers
    std::unique_ptr<TBoolByBit> C_UseMassNumes;
    int32_t C_LastMassFileNameNum = 0;
    int32_t C_FileNumInWorkStrDir = 0;

    // search state
    bool C_DidSearch_RegExp_MultiLines = false;
    std::vector<TRegExpMatchInfo>* C_RegExpMatchInfoes = nullptr;
    int64_t C_CharIndex0 = 0;
    bool C_DidSearch_Normal_MultiLines = false;
    std::vector<TNormalMatchInfo>* C_NormalMatchInfoes = nullptr;
    int64_t C_SearchFileListCount = 0;
    QString C_SearchWord1;
    char16_t C_FirstChar1 = 0;
    bool C_CharacterSearch1 = false, C_EnglishSearch1 = false, C_WordSearch1 = false;
    int32_t C_RegExpOptions1 = 0, C_RegExpAnalysisRangeType1 = 0, C_SearchAnalysisRangeCharCount1 = 0;
    TCharacterCodeType C_SearchListCharCode1 = ccNone;
    QString C_CRLF_SubStr1, C_CR_SubStr1, C_LF_SubStr1;
    bool C_SkipCodeSearch1 = false;
    uint16_t C_SearchSkipCodeSet1 = 0;
    bool C_Replace_SearchCtrlCode1 = false, C_Replace_ReplaceCtrlCode1 = false;
    plat::EnumSet<TSearchSW_DeleteCode, 1> C_SearchSW_DeleteCodeSet1;
    plat::EnumSet<TSearchRW_DeleteCode, 1> C_SearchRW_DeleteCodeSet1;
    bool C_SkipCRLFSearch1 = false, C_Regular_ExpressionSearch1 = false, C_ReplaceRegular_ExpressionSearch1 = false;
    TSearchDatas C_SearchData;
    QString C_SearchData_FSL_TagJumpId;

    // undo journal: 16 kinds, fields in runs
#define MRZA_J_NAME(k) QString C_##k##FileName;
    MRZA_JOURNAL_KINDS(MRZA_J_NAME)
#undef MRZA_J_NAME
#define MRZA_J_USE(k) bool C_##k##FileUse = false;
    MRZA_JOURNAL_UNHELD(MRZA_J_USE)
#undef MRZA_J_USE
#define MRZA_J_FILE(k) QFile* C_##k##File = nullptr;
    MRZA_JOURNAL_KINDS(MRZA_J_FILE)
#undef MRZA_J_FILE
#define MRZA_J_SIZE(k) int64_t C_##k##FileSize = 0;
    MRZA_JOURNAL_HELD(MRZA_J_SIZE)
#undef MRZA_J_SIZE
#define MRZA_J_POS(k) int64_t C_##k##FilePos = 0;
    MRZA_JOURNAL_KINDS(MRZA_J_POS)
#undef MRZA_J_POS
#define MRZA_J_COUNT(k) int32_t C_##k##FileCount = 0;
    MRZA_JOURNAL_KINDS(MRZA_J_COUNT)
#undef MRZA_J_COUNT
#define MRZA_J_INDEX(k) int32_t C_##k##FileIndex = 0;
    MRZA_JOURNAL_KINDS(MRZA_J_INDEX)
#undef MRZA_J_INDEX
    int32_t C_UndoCount = 0, C_RedoCount = 0;
    uint16_t C_UndoEditCount = 0, C_RedoEditCount = 0;
    bool C_Undone = false, C_Undoing = false, C_Redoing = false, C_UndoWorking = false, C_DoNotContinue = false,
         C_SavedSelectBoxOption = false;
    plat::EnumSet<TDoChange_CRLF_Type, 1> C_DoChange_CRLF_Set;
    uint8_t C_CR_LF_Method_DragDrop = 0;
    TUndoFileInfo C_InsertDataFileInfo;
    TUndoFileInfo2 C_OptionDataFileInfo;
    QString C_OverWriteStr;
    bool C_DidSetPreMovePos = false;

    // work flags and search drawing
    bool C_NeedRestoreWindow = false, C_IsProhibit = false, C_WordWrapLineDrawing = false, C_ReadOnly = false;
    TSearch* C_SearchObject = nullptr;
    bool C_DoShowSearchDirMenuItem = false, C_CanDrawSearchedWord = false, C_DoDrawSearchedWord = false,
         C_SearchNext_Direct_Prepared = false;
    int32_t C_DrawSearchedWordLineCount = 0;
    int64_t C_DrawSearchedStartCharIndex = 0, C_DrawSearchedStopCharIndex = 0;
    TAccentInfo C_SearchWordAccent;
    bool C_ColorStrDrawing = false, C_BookMarkDrawing = false, C_Working = false;
    bool* C_PWorking = nullptr;
    bool* C_PAppWorking = nullptr;
    bool C_Doing_Change_CRLF = false, C_Doing_Change_CRLF_Delete = false, C_ScanfStarted = false,
         C_SearchedFileLine_Finding = false;
    QString C_DiskSearchFile_DateTime;
    uint8_t C_ScanfType = 0;
    int64_t C_ScanfStartCharIndex = 0, C_FileChangeCount = 0;
    QString C_PreFontName;
    int32_t C_PreFontSize = 0;
    uint8_t C_SpaceCharMethod = 0;
    std::vector<uint16_t> C_VariableFontWidths;  // 16 bits: glyphs of 256 px and more keep their width
    uint16_t C_WidthIndex_Hankaku = 0, C_WidthIndex_Suzi = 0, C_WidthIndex_Latin = 0, C_WidthIndex_LatinA = 0,
             C_WidthIndex_LatinB1 = 0, C_WidthIndex_LatinB2 = 0, C_WidthIndex_LatinB3 = 0,
             C_WidthIndex_LatinB4 = 0, C_WidthIndex_LatinB5 = 0, C_WidthIndex_LatinB6 = 0, C_WidthIndex_IPA = 0,
             C_WidthIndex_Cyrillic = 0, C_WidthIndex_Greek = 0, C_WidthIndex_Comma = 0, C_WidthIndex_Money = 0,
             C_WidthIndex_CJK_Symbol = 0, C_WidthIndex_SmallChinese = 0, C_WidthIndex_LargeChinese = 0,
             C_WidthIndex_Korean = 0, C_WidthIndex_Hiragana = 0, C_WidthIndex_Katakana = 0,
             C_WidthIndex_Zenkaku = 0, C_WidthIndex_Common = 0;

    // Set once per document when a character could not be kept in Shift_JIS swap files.
    bool C_UnkeepableCharWarned = false;
    // Set once per document when swap text was found that decoding and encoding again would not
    // give back byte for byte (it will be written in another form once re-encoded).
    bool C_ChangedFormWarned = false;
};
using PCommonData = TCommonData*;

// The modifier keys and buttons held with a key or a click; stored as its byte (C_KeyDownShift).
enum TShiftStateKind : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = plat::EnumSet<TShiftStateKind, 1>;
