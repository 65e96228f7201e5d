/*
 * Holds a document's text in numbered blocks and moves each block between memory and its own swap
 * file: a 4-byte count, the text in the work encoding, then one flag byte per line. Everything
 * hangs on the shared record TCommonData, which SetCommonData must fill first, because it creates
 * the block list and the table of used file numbers. A number from that table is turned into a
 * folder and file name. Callers load a block, read or edit it and drop it again; dropping writes a
 * changed block first and keeps it in memory when the write fails. DestroyA ends the record's
 * life.
 */
#include "Editors_Assist.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <sys/stat.h>

#include "Editors.h"
#include "Editors_Datas.h"
#include "Editors_PreparedBlock.h"
#include "Editors_Utils.h"
#include "M_Msgs.h"
#include "Mireza_Utils.h"
#include "Search_Datas.h"
#include "platform/BinaryIO.h"
#include "platform/CodePages.h"
#include "platform/FileReader.h"
#include "platform/FileWriter.h"
#include "platform/FontNames.h"
#include "editor/view/Editors_CSV.h"
#include "platform/LineEnds.h"

namespace {

// Octal mode: the owner may read and write a swap file, group and others get no access. It goes
// with the 0700 folders made by CheckWorkStrDir.
constexpr int kSwapFilePermissions = 0600;

// The folder with a trailing delimiter.
QString WithDelimiter(const QString& dir) { return dir.isEmpty() || dir.endsWith(u'/') ? dir : dir + u'/'; }

// The archive name of a swap file: its extension replaced by ".zip".
QString ZipNameOf(const QString& name)
{
    // A dot counts as the start of an extension only when it lies behind the last slash.
    // "/w/Dir1/Str7.wrk" becomes "/w/Dir1/Str7.zip", while "/a.b/Str7" has its dot in a folder
    // name and becomes "/a.b/Str7.zip". With neither dot nor slash both are -1 and the name is
    // kept whole.
    const int dot = name.lastIndexOf(u'.');
    const int slash = name.lastIndexOf(u'/');
    return (dot > slash ? name.left(dot) : name) + QStringLiteral(".zip");
}

// The plain consistency message of the store: processing continues.
void ShowStoreError(const QString& text) { MessageDlgCenterPos(text, mtInformation, mbOKOnly, mbOK, nullptr); }

// The work code as the swap files use it; an unset one reads as Shift_JIS.
TCharacterCodeType SwapCode(TCommonData& c)
{
    // The replacement is stored in the record, not just returned, so later reads and writes use
    // the same code. After that SetWorkFileCharCode no longer changes it, since it acts only on
    // ccNone or ccAuto; the choice of a work code therefore has to come before the first swap file
    // access.
    if (c.C_WorkFileCharCode != ccShift_JIS && c.C_WorkFileCharCode != ccUTF8 &&
        c.C_WorkFileCharCode != ccUTF16LE_BOM)
        c.C_WorkFileCharCode = ccShift_JIS;
    return c.C_WorkFileCharCode;
}

// Tells the user once per document that a character cannot be kept in the swap files: one outside
// Shift_JIS, or in UTF-8 a surrogate code unit without its partner (UTF-8 writes U+FFFD for it).
void WarnUnkeepableChar(TCustomEditor* editor, TCharacterCodeType code)
{
    TCommonData& c = *editor->FCommon;
    if (c.C_UnkeepableCharWarned) return;
    // Set before the message box opens, so a save started while the box is showing returns above
    // and does not open a second one.
    c.C_UnkeepableCharWarned = true;
    MessageDlgCenterPos(
        code == ccUTF8
            ? QStringLiteral("作業ファイルの文字コード(UTF-8)で保持できない文字（対になっていないサロゲート）が"
                             "含まれています。\r\n"
                             "この文字は、保存すると U+FFFD（置換文字）として書き込まれます。")
            : QStringLiteral("作業ファイルの文字コード(Shift_JIS)で保持できない文字が含まれています。\r\n"
                             "この文字は、Unicode の文字コードで保存しないと失われます。"),
        mtWarning, mbOKOnly, mbOK, editor->GetEditControl());
}

// Tells the user once per document that swap text holds byte sequences that do not come back the
// same after decoding and encoding again (codes read as the same character as another code,
// unassigned codes, stray bytes): once re-encoded they will be written in another form. From then
// on a save over the document's file asks first.
void WarnChangedForm(TCustomEditor* editor, bool exact) {
    TCommonData& c = *editor->FCommon;
    // Once the warning has been given, the loaders skip the comparison and leave exact at true, so
    // either condition alone is enough to return here.
    if (c.C_ChangedFormWarned || exact) return;
    c.C_ChangedFormWarned = true;
    // The bit stays in the record after the message is closed; it is what carries the finding on
    // to a later save.
    c.C_LoadInexact |= LIX_Undecodable;
    MessageDlgCenterPos(
        QStringLiteral("この文書には、保存すると元と異なるバイト列で書き込まれる文字が含まれています。\r\n"
                       "（同じ文字を表す別のコード、文字が割り当てられていないコード、"
                       "文字コードとして正しくないバイトなど）"),
        mtWarning, mbOKOnly, mbOK, editor->GetEditControl());
}

void ReportSaveFailure(TCustomEditor* editor, const QString& message)
{
    Message_Error_Editor(QStringLiteral("Editors_Assist -> SaveMassInfo\r\n") + message, editor->GetEditControl());
}

}  // namespace

// ---------------------------------------------------------------- document record

namespace {

// The creation values of a record; Editor is the pane that owns it, or none for a record that only
// keeps the books of a load (no fonts, cursor or search state of a pane then).
void SetCreationValues(TCommonData& c, TCustomEditor* Editor)
{
    // 1. title texts and flags
    c.C_WindowNames = {wnExt, wnFullPath, wnReadOnlyMark};
    c.C_WindowShortFolderNameLen = 20;
    c.C_WindowShortFileNameLen = 20;
    c.C_WindowNameNumberBackwardStr = QStringLiteral(" ");
    c.C_WindowNameReadOnlyForwardStr = QStringLiteral("★");
    c.C_CanPaint = true;
    c.C_PreActiveEditorType = 1;
    c.C_EditorClass = ecSingleEditor;
    c.C_FileChangeCount = 0;
    c.C_EditDateTime = 0;
    c.C_EditSystemTime = {1899, 12, 6, 30, 0, 0, 0, 0};
    // 2. current-line buffer and positions
    c.C_CurLineStr.clear();
    c.C_CurLineInfo.assign(1, 0);
    c.C_CurLinePos.assign(1, 1);
    c.C_PreLineCount = 1;
    c.C_CurLineCount = 1;
    c.C_CurLineLeftCharIndex = 1;
    c.C_CurLineCurLen = 1;
    c.C_SaveCharIndex = -1;
    c.C_SearchCharIndex = -1;
    c.C_RedoCharIndex = -1;
    c.C_SearchFileLine = 1;
    c.C_CurrentUsingStrMasses.assign(1, 0);
    c.C_CurLineTopMassCharIndex = 1;
    c.C_CurLineEndMassCharIndex = 1;
    c.C_TempMassCharIndex = 1;
    c.C_TempLineTopMassCharIndex = 1;
    c.C_TempLineCount = 1;
    c.C_CurAccentRangePos.clear();
    // 3. selection, search marks, encodings
    c.C_SearchedWordCharIndex = -1;
    c.C_SearchedWordLen = -1;
    c.C_CurrentCharCode = ccNone;
    // ccNone is the state that SetWorkFileCharCode and SetWorkFileCharCodeType look for. Any real
    // code set here would stop both from choosing one to suit the document.
    c.C_WorkFileCharCode = ccNone;
    c.C_WorkFileCharCodeType = 0;
    c.C_CurrentLineEndCodeType = leCRLF;
    c.C_IsInvalidLineEndCode = plat::kDefaultIsInvalidLineEndCode;
    c.C_FocusLineCursorBkColor = 0xFFFF00;
    c.C_FocusLineCursorFgColor = 0xFFFF00;
    c.C_NonFocusLineCursorBkColor = 0x00FFFF;
    c.C_NonFocusLineCursorFgColor = 0x00FFFF;
    // 4. cursor brush
    c.C_CursorBrush = std::make_unique<QBrush>();
    // 5. mouse and key flags, wrapping, sizes
    c.C_CanKeyDown = true;
    c.C_DoSaveMassInfoWhenEnd = true;
    c.C_WordWrapLength = c.C_WordWrapLength_Fix = c.C_WordWrapLength_Win = 80;
    c.C_WordWrapPos = 80;
    c.C_QuickWordWrap = true;
    c.C_DoQuickWordWrap = c.C_QuickWordWrap && c.C_ShowOption.Contains(soWordWrap);
    c.C_LineLength = 524288;
    c.C_SaveFileSize = 2048;
    c.C_SaveOneFile = false;
    c.C_WorkFileSize = 2048;
    SetStrMassLengthPower(c, 2048000);
    // 6. search drawing, metrics, CSV view, tabs, colours
    c.C_CanDrawSearchedWord = true;
    c.C_DrawSearchedStartCharIndex = -1;
    c.C_DrawSearchedStopCharIndex = -1;
    c.C_DoShowCtrlCode0 = true;
    c.C_DoShowCtrlCode1 = true;
    c.C_DoDrawSelection = true;
    // Column view of delimited text: no field table, every setting at its reset value.
    Reset_CSV_Infoes(c);
    Reset_CSV_Datas(c);
    c.C_VariableFontWidths.clear();
    c.C_PreFontName.clear();
    c.C_PreFontSize = 0;
    c.C_SpaceCharMethod = 0;
    c.C_LastLine = -1;
    c.C_LeftMargin = 2;
    c.C_TopMargin = 2;
    c.C_TotalFileSize = -1;
    c.C_StrMassInfoChanged = true;
    c.C_SelectBoxOptionChanged = true;
    c.C_InitialTab = 4;
    c.C_TabString = QStringLiteral("2");
    // C_TabCount is the number of entries assigned here, so the two values have to change
    // together.
    c.C_Tabs.assign(32, 0);
    c.C_TabCount = 32;
    c.C_InsertKey = true;
    c.C_ScrollBarWidth = 17;
    c.C_CharHorzPosType = chCenter;
    c.C_CharVertPosType = cvCenter;
    c.C_FixedPitchFont = true;
    c.C_FixedSpaceCharWidth = true;
    c.C_TextWindowColor = clWindow;
    c.C_HScaleColor = clBtnFace;
    c.C_HScaleColor2 = clBtnShadow;
    c.C_VScaleColor = clBtnFace;
    c.C_VScaleRuledLineColor = 0xC0C0C0;
    c.C_VScaleRuledLine_ReturnColor = 0x000000;
    c.C_VScaleRuledLine_PageColor = 0x000080;
    c.C_VScaleRuledLine_EOFColor = 0x008000;
    c.C_CornerColor = clBtnFace;
    c.C_HScaleLineColor = 0x000000;
    c.C_HScaleFontColor = 0x000000;
    c.C_HScaleFocusColor = 0x800000;
    c.C_ScaleBorderColor = 0x000000;
    c.C_EOFColor = c.C_SpaceColor = c.C_TabColor = c.C_ReturnColor = 0x008000;
    c.C_ReturnColor_CR = 0x000080;
    c.C_ReturnColor_LF = 0xFF0000;
    c.C_FormFeedColor = 0x0000FF;
    c.C_WideSpaceColor = 0x008000;
    c.C_LeftMarginLineColor = c.C_WordWrapLengthLineColor = c.C_HorzRuledLineColor = c.C_VertRuledLineColor =
        clBtnFace;
    c.C_WordWrapReturnLineColor = 0xC0C0C0;
    c.C_PageLineColor = 0x000080;
    c.C_EOFLineColor = 0x008000;
    c.C_TabStopLineColor = 0x00FFFF;
    c.C_ActiveSignColor = 0x0080FF;
    c.C_VScaleFontColor = 0x000000;
    // The pane's drawing colours and styles, as the view's setters store them.
    c.C_DefinedFontColors[fcText] = clWindowText;
    c.C_DefinedBackColors[fcText] = clWindow;
    c.C_DefinedBackColors[fcVScaleFont] = clBtnFace;
    c.C_DefinedFontColors[fcVScaleFocusFont] = 0xFFFFFF;
    c.C_DefinedBackColors[fcVScaleFocusFont] = 0x800000;
    c.C_DefinedFontColors[fcVScaleEditedFont] = 0x000000;
    c.C_DefinedBackColors[fcVScaleEditedFont] = clBtnFace;
    c.C_DefinedFontStyles[fcVScaleEditedFont] = fsBold;
    c.C_DefinedFontColors[fcVScaleEditedFocusFont] = 0xFFFFFF;
    c.C_DefinedBackColors[fcVScaleEditedFocusFont] = 0x800000;
    c.C_DefinedFontStyles[fcVScaleEditedFocusFont] = fsBold;
    c.C_DefinedFontColors[fcBookMarkText] = 0x000000;
    c.C_DefinedBackColors[fcBookMarkText] = 0xFFFF00;
    c.C_DefinedFontColors[fcSelectText] = clHighlightText;
    c.C_DefinedBackColors[fcSelectText] = clHighlight;
    c.C_DefinedFontColors[fcFindText] = 0xFFFFFF;
    c.C_DefinedBackColors[fcFindText] = 0x008000;
    // 7. ruler fonts
    c.C_ScaleFontName = QStringLiteral("ＭＳ ゴシック");
    if (Editor) {
        // QFont reports a point size of -1 when the font was set in pixels; 10 is used then. The
        // horizontal ruler is two points smaller than the pane but at least 1: a pane of 12 gives
        // rulers of 10 and 12, a pane of 2 gives 1 and 2.
        const int paneSize = Editor->FFont.pointSize() > 0 ? Editor->FFont.pointSize() : 10;
        const QString scaleFamily = plat::InstalledFontName(c.C_ScaleFontName);
        c.C_HScaleFont = std::make_unique<QFont>(scaleFamily, std::max(1, paneSize - 2));
        c.C_VScaleFont = std::make_unique<QFont>(scaleFamily, paneSize);
        c.C_TempFont = std::make_unique<QFont>();
    }
    // 8. rulers, scroll bars, speeds, keys, search state, option sets
    c.C_ShowHScale = true;
    c.C_ShowVScale = true;
    c.C_UseHScrollBar = usHideUnenable;
    c.C_UseVScrollBar = usHideUnenable;
    c.C_HScrollType = 2;
    c.C_HScrollNum = 10;
    c.C_HScrollSpeed = 200;
    c.C_VScrollSpeed = 300;
    c.C_InputMode = 2;
    c.C_CtrlKeyUpDownLine = 2;
    c.C_KeyPaintLineNum = 1;
    c.C_PageLines = 25;
    c.C_CursorHorzLineType = chUpper;
    c.C_CursorHorzLineSpace = 2;
    c.C_HorzRuledLineNum = 1;
    c.C_VertRuledLineNum = 2;
    c.C_ActiveSignThickness = 1;
    c.C_SpaceTabChangePos = {stTop, stOther};
    c.C_RegExpAnalysisRangeType1 = 1;
    c.C_SearchAnalysisRangeCharCount1 = 10000;
    c.C_SearchListCharCode1 = ccUTF16LE_BOM;
    c.C_CRLF_SubStr1 = QStringLiteral("■");
    c.C_CR_SubStr1 = QStringLiteral("▲");
    c.C_LF_SubStr1 = QStringLiteral("▼");
    c.C_CursorOption = {coFreeCursor_Horz, coFreeCursor_Vert};
    c.C_EditOption = {};
    c.C_SymbolOption = {soReturn, soReturn_CR, soReturn_LF, soEOF};
    c.C_ShowOption = {};
    c.C_WindowOption = {woEditVScaleChange};
    c.C_FileOption = {};
    c.C_FontsCheckedOption = {fcText};
    c.C_BookMarkIDs.clear();
    c.C_BookMarkNames.clear();
    c.C_BookMarkPoses.clear();
    c.C_BookMarkCount = 0;
    c.C_LineMark.clear();
    c.C_LineMarkCount = 0;
    c.C_LineTopProhibit.clear();
    c.C_LineEndProhibit.clear();
    // The wrap flags are derived from C_ShowOption and so must follow its reset above. As it is
    // empty now, C_WordWrap, C_DoQuickWordWrap and C_ShowWordWrapOnlyReturn all come out false,
    // whatever the record held before. Code that changes soWordWrap later has to derive them anew.
    c.C_WordWrap = c.C_ShowOption.Contains(soWordWrap) && !c.C_QuickWordWrap;
    c.C_DoQuickWordWrap = c.C_QuickWordWrap && c.C_ShowOption.Contains(soWordWrap);
    c.C_ShowWordWrapOnlyReturn =
        c.C_DoQuickWordWrap || (c.C_WordWrap && c.C_WindowOption.Contains(woOnlyReturnLineNum));
    // 9. swap file numbers and work folders
    c.C_UseMassNumes = std::make_unique<TBoolByBit>();
    // An empty table together with a last number of -1 means that no swap file number is taken;
    // the first call of GetMassFileNameNum then gives 0.
    c.C_UseMassNumes->SetBoolsLength(0);
    c.C_FileNumInWorkStrDir = EditorsDatas().FileNumInWorkStrDir;
    c.C_LastMassFileNameNum = -1;
    c.C_MainUseWorkDir.clear();
    c.C_IndWorkDirName.clear();
    c.C_IndWorkDirStr.clear();
    // 10. blocks
    c.C_Lines = std::make_unique<TEditorList>();
    c.C_Compressed = false;
    c.C_ReadOnly = false;
    c.C_IsReadOnly = false;
    c.C_UseWorkDirs.clear();
    // The count is 1 while the folder list is still empty. PlaceOf looks at the list as well as
    // the count, so swap files go to C_MainUseWorkDir until the list is filled.
    c.C_UseWorkDirCount = 1;
    if (Editor) c.C_PreCursor = Editor->FCursor;
    c.C_AccentRangeSize = 128000;
    c.C_ScanfStartCharIndex = -1;
    c.C_IsProhibit = c.C_ShowOption.Contains(soProhibit);
    // 11. journal and search state
    ResetUndoData(&c);
    ResetSearchData(c);
}

}  // namespace

// Gives a pane's record its starting state, including the ruler fonts sized after the pane's own
// font. The block list and number table are replaced by new ones, so pointers into the old ones
// are invalid afterwards. Without a record nothing happens.
void SetCommonData(TCustomEditor* Editor)
{
    if (!Editor || !Editor->FCommon) return;
    SetCreationValues(*Editor->FCommon, Editor);
}

// The form for a record without a pane: C_HScaleFont, C_VScaleFont, C_TempFont and C_PreCursor are
// left as they were, so code working on such a record must not expect the fonts to exist.
void SetCommonData(TCommonData& Common)
{
    SetCreationValues(Common, nullptr);
}

// Sets the wanted block length and the limits around it, half below and half above: 2048000 gives
// 1024000 and 3072000. Zero or a negative length keeps all three former values. The upper limit
// has to fit 32 bits, so L may be at most 1431655765.
void SetStrMassLengthPower(TCommonData& Common, int32_t L)
{
    if (L <= 0) return;
    Common.C_StrMassLength = L;
    Common.C_MinStrMassLength = L / 2;
    Common.C_MaxStrMassLength = L + L / 2;
}

// Forgets the undo and redo history of a record and leaves its text alone. Journal files that are
// held open keep their file objects and only have their recorded size and position set to 0. The
// objects of the other kinds are deleted, so in a new record those pointers must already be null.
void ResetUndoData(TCommonData* Common)
{
    if (!Common) return;
    TCommonData& c = *Common;
    c.C_UndoCount = c.C_RedoCount = 0;
    c.C_UndoEditCount = c.C_RedoEditCount = 0;
    c.C_Undone = c.C_Undoing = c.C_Redoing = c.C_UndoWorking = c.C_DoNotContinue = false;
    c.C_DoChange_CRLF_Set = {};
    c.C_CR_LF_Method_DragDrop = 0;
    c.C_PreEditType = c.C_DoEditType = etNone;
    c.C_DoEditSize = 0;
    c.C_OverWriteStr.clear();
    c.C_DidSetPreMovePos = false;
// The MRZA_JOURNAL lists apply the macro to their journal kinds and paste each kind's name into
// the field names. A kind added to a list therefore needs fields named after the same pattern in
// TCommonData.
#define MRZA_RESET_SIZE(k) c.C_##k##FileSize = 0;
    MRZA_JOURNAL_HELD(MRZA_RESET_SIZE)
#undef MRZA_RESET_SIZE
#define MRZA_RESET_POS(k) c.C_##k##FilePos = 0;
    MRZA_JOURNAL_KINDS(MRZA_RESET_POS)
#undef MRZA_RESET_POS
    // The kinds from LineInfoData on are not held open: their records are dropped.
#define MRZA_RESET_UNHELD(k)      \
    delete c.C_##k##File;         \
    c.C_##k##File = nullptr;      \
    c.C_##k##FileUse = false;
    MRZA_JOURNAL_UNHELD(MRZA_RESET_UNHELD)
#undef MRZA_RESET_UNHELD
#define MRZA_RESET_COUNT(k)   \
    c.C_##k##FileCount = 1;   \
    c.C_##k##FileIndex = 0;
    MRZA_JOURNAL_KINDS(MRZA_RESET_COUNT)
#undef MRZA_RESET_COUNT
    c.C_SearchWordDataFileCount = 0;
    c.C_ReplaceWordDataFileCount = 0;
    c.C_SelectDropFileUseCount = 0;
    c.C_InsertDataFileInfo = {};
    c.C_OptionDataFileInfo = {};
    c.C_SavedSelectBoxOption = true;
}

void InitInfos(TCustomEditor* Editor)
{
    if (Editor && Editor->FCommon) InitInfos(*Editor->FCommon);
}

// Puts the caret and the column view's field positions back to the start. C_LastLine and the
// blocks are not touched, unlike in ResetListEditor, which also declares the record to have no
// lines.
void InitInfos(TCommonData& c)
{
    c.C_LineEndPosMax = 0;
    c.C_CSV_CurrentField = 0;
    c.C_CSV_FixedField = 0;
    c.C_CurCharX = 0;
    c.C_PreCharX = 0;
    // The caret at column 0 of display line 0.
    c.C_CurCharY = 0;
    c.C_CurCharIndex = 0;
    c.C_CurOverCharX = 0;
}

void DestroyA(TCustomEditor* Editor)
{
    if (Editor && Editor->FCommon) DestroyA(*Editor->FCommon);
}

// Releases what the record owns. Nothing is saved here, so changed blocks must be written before.
// Afterwards C_Lines and C_UseMassNumes are null; the number functions use the table without a
// check, so SetCommonData has to run again before any of them is called.
void DestroyA(TCommonData& c)
{
    c.C_UseWorkDirs.clear();
    c.C_CurLineInfo.clear();
    c.C_CurLinePos.clear();
    c.C_DrawStrFontInfo.clear();
    c.C_CurAccentRangePos.clear();
    c.C_Tabs.clear();
    c.C_LineTopProhibitArray.clear();
    c.C_LineEndProhibitArray.clear();
    c.C_BoxSelectStartCharX.clear();
    c.C_BoxSelectStopCharX.clear();
    Reset_CSV_Infoes(c);
    c.C_BookMarkIDs.clear();
    c.C_BookMarkNames.clear();
    c.C_TempBookMarkIndexes.clear();
    c.C_BookMarkPoses.clear();
    c.C_BookMarkAccesses.clear();
    c.C_BookMarkCreateTimes.clear();
    c.C_BookMarkAccessTimes.clear();
    c.C_LineMarkPtr.clear();
    c.C_LineMark.clear();
    c.C_VariableFontWidths.clear();
    c.C_CurrentUsingStrMasses.clear();
    c.C_UseMassNumes.reset();
    c.C_Lines.reset();
    c.C_CursorBrush.reset();
    c.C_HScaleFont.reset();
    c.C_VScaleFont.reset();
    c.C_TempFont.reset();
    // Only these three classes close their held journal files explicitly, and only while
    // C_DoCloseFiles is not set. For other classes the file objects are just deleted.
    const bool holdsJournal =
        c.C_EditorClass == ecEditor || c.C_EditorClass == ecDiskSearchList || c.C_EditorClass == ecEditors;
// The pointer is set to null after the delete, so a second DestroyA skips the kind instead of
// closing and deleting it again.
#define MRZA_CLOSE_HELD(k)                                                  \
    if (c.C_##k##File) {                                                    \
        if (holdsJournal && !c.C_DoCloseFiles) c.C_##k##File->close();      \
        delete c.C_##k##File;                                               \
        c.C_##k##File = nullptr;                                            \
    }
    MRZA_JOURNAL_HELD(MRZA_CLOSE_HELD)
#undef MRZA_CLOSE_HELD
#define MRZA_FREE_UNHELD(k) \
    delete c.C_##k##File;   \
    c.C_##k##File = nullptr;
    MRZA_JOURNAL_UNHELD(MRZA_FREE_UNHELD)
#undef MRZA_FREE_UNHELD
}

// Gives the highest line a position may take. The order of the tests matters: a selection stops
// one line behind the last even when the free vertical cursor is on. With C_LastLine at 9 the
// result is 10 while selecting, 2^53 - 1 (in effect no limit) with the free cursor, 10 when the
// mouse went down on the vertical scale, and otherwise 9.
int64_t LimitLine(const TCommonData* Common)
{
    if (!Common) return 0;
    if (Common->C_Selecting) return Common->C_LastLine + 1;
    if (Common->C_CursorOption.Contains(coFreeCursor_Vert)) return 9007199254740991LL;
    if (Common->C_MouseDownRange == mdVScale) return Common->C_LastLine + 1;
    return Common->C_LastLine;
}

// Chooses the swap file encoding from the document's encoding, once: a work code already chosen is
// kept, because existing swap files are read with it. The UTF-16 forms and UTF-7 are kept as
// UTF-16, or as UTF-8 when foEncodeUTF8 is set; UTF-8 stays UTF-8, and the remaining codes use
// Shift_JIS.
void SetWorkFileCharCode(TCommonData* Common)
{
    if (!Common) return;
    TCommonData& c = *Common;
    if (c.C_WorkFileCharCode != ccNone && c.C_WorkFileCharCode != ccAuto) return;
    // Relies on the order of the enumerators: a current code below ccShift_JIS leaves the work
    // code unset, so a later call can still decide.
    if (c.C_CurrentCharCode < ccShift_JIS) return;
    switch (c.C_CurrentCharCode) {
    case ccUTF16LE:
    case ccUTF16LE_BOM:
    case ccUTF16BE:
    case ccUTF16BE_BOM:
    case ccUTF7:
        c.C_WorkFileCharCode = c.C_FileOption.Contains(foEncodeUTF8) ? ccUTF8 : ccUTF16LE_BOM;
        break;
    case ccUTF8:
    case ccUTF8_BOM:
        c.C_WorkFileCharCode = ccUTF8;
        break;
    default:
        c.C_WorkFileCharCode = ccShift_JIS;
        break;
    }
}

// Types 1 to 3 force an encoding, 0 derives it from the document's code. Only ccNone is replaced.
// With type 0 and a document code not yet known the work code stays ccNone, and a later call may
// still set it. Another type is recorded but chooses nothing.
void SetWorkFileCharCodeType(TCommonData* Common, uint8_t Type)
{
    if (!Common || Common->C_WorkFileCharCode != ccNone) return;
    Common->C_WorkFileCharCodeType = Type;
    switch (Type) {
    case 0: SetWorkFileCharCode(Common); break;
    case 1: Common->C_WorkFileCharCode = ccShift_JIS; break;
    case 2: Common->C_WorkFileCharCode = ccUTF16LE_BOM; break;
    case 3: Common->C_WorkFileCharCode = ccUTF8; break;
    default: break;
    }
}

void Reset_ScaleXWidthChanged(TCustomEditor* Editor)
{
    // The editor control resets the flag of its other panes when it grows them.
    if (Editor) Editor->FScaleXWidthChanged = false;
}

// Puts caret, line end, selection and search result state back to those of a record without lines;
// -1 as last line means there is none. C_Lines and the swap file numbers are not touched, so
// emptying them is up to the caller.
void ResetListEditor(TCommonData* Common)
{
    if (!Common) return;
    TCommonData& c = *Common;
    c.C_CurCharX = 0;
    c.C_CurCharY = 0;
    c.C_CurIndex = 0;
    c.C_CurPosX = 0;
    c.C_PrePosX = 0;
    c.C_LineEndPosMax = 0;
    c.C_LastLine = -1;
    c.C_SelectType = stNone;
    c.C_SearchedFileLine = false;
    c.C_SearchedWordSelected = false;
    c.C_SearchFileListCount = 0;
}

// ---------------------------------------------------------------- swap file names and numbers

int32_t GetWorkStrDirIndex(const TCommonData* Common, int32_t N)
{
    // A setting of 0 or less counts as one file per folder, which keeps the divisions below valid.
    const int32_t perDir = std::max(1, Common->C_FileNumInWorkStrDir);
    // With several work folders the blocks are dealt out in turn, so N is first reduced to its
    // position within its own folder. With 2 folders and 100 files per Dir, block 501 is number
    // 250 there and the result is 3; with one folder it would be 501 / 100 + 1 = 6.
    if (Common->C_IsPluralIndWorkDir && Common->C_UseWorkDirCount > 0) {
        const int32_t cnt = Common->C_UseWorkDirCount;
        const int32_t m = (N - N % cnt) / cnt;
        return m / perDir + 1;
    }
    return N / perDir + 1;
}

int32_t GetBeadsFolderIndex(const TCommonData* Common, int32_t N) { return GetWorkStrDirIndex(Common, N); }

// Builds the path of subfolder K below the main work folder, without a trailing delimiter: "/w"
// and 3 give "/w/Dir3". The subfolder numbers start at 1.
QString GetWorkStrDirNameOnly(const TCommonData* Common, int32_t K)
{
    return WithDelimiter(Common->C_MainUseWorkDir) + QStringLiteral("Dir") + QString::number(K);
}

namespace {
// The folder (without trailing delimiter), in-folder number and file name of swap file N.
struct SwapPlace {
    QString dir;
    // Runs on through the whole work folder and does not start again in each Dir: with 100 files
    // per Dir and a single work folder, swap file 250 is Dir3/Str250.wrk.
    int32_t inDir = 0;
    QString file;
};

// Maps a block's number to its place on disk by calculation alone. With work folders A, B and C
// and 100 files per Dir, block 1000 goes to B (1000 % 3 = 1) as number 333, so to
// B/Dir4/Str333.wrk. The folder list, its count and C_FileNumInWorkStrDir must therefore stay the
// same once swap files exist, or the numbers would point to other files.
SwapPlace PlaceOf(const TCommonData* c, int32_t N)
{
    SwapPlace p;
    const int32_t perDir = std::max(1, c->C_FileNumInWorkStrDir);
    if (c->C_IsPluralIndWorkDir && c->C_UseWorkDirCount > 0 && !c->C_UseWorkDirs.isEmpty()) {
        const int32_t cnt = c->C_UseWorkDirCount;
        // The list should hold C_UseWorkDirCount entries: value() gives an empty string for a
        // missing one, and the path would then be relative to the current directory.
        const QString base = WithDelimiter(c->C_UseWorkDirs.value(N % cnt));
        p.inDir = (N - N % cnt) / cnt;
        p.dir = base + QStringLiteral("Dir") + QString::number(p.inDir / perDir + 1);
    } else {
        p.inDir = N;
        p.dir = GetWorkStrDirNameOnly(c, N / perDir + 1);
    }
    p.file = p.dir + QStringLiteral("/Str") + QString::number(p.inDir) + QStringLiteral(".wrk");
    return p;
}
}  // namespace

QString GetWorkStrDirName(const TCommonData* Common, int32_t N, bool CheckDir)
{
    const SwapPlace p = PlaceOf(Common, N);
    // Any number may be the first written into its folder (a new document's blocks are numbered
    // before any is written), so a missing folder is made whatever the number.
    if (CheckDir) CheckWorkStrDir(p.dir);
    return p.dir;
}

// Writers pass CheckDir as true, which may create folders and throws when that fails. Readers pass
// false, so that looking up a name creates nothing on disk.
QString GetWorkStrFileName(const TCommonData* Common, int32_t N, bool CheckDir)
{
    const SwapPlace p = PlaceOf(Common, N);
    if (CheckDir) CheckWorkStrDir(p.dir);
    return p.file;
}

// Makes sure that the folder exists. The result tells whether it had to be made: false means it
// was already there and is no failure, as a failure throws.
bool CheckWorkStrDir(const QString& Dir)
{
    if (QFileInfo(Dir).isDir()) return false;
    // Work folders are private to the user: every folder made here is 0700.
    const QString clean = QDir::cleanPath(Dir);
    // mkdir makes one level at a time, so the path is walked from its root and each missing parent
    // is made before its child. Folders that already exist keep their permissions.
    QStringList parts = clean.split(u'/');
    QString path = clean.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        if (part.isEmpty()) continue;
        path += part;
        if (!QFileInfo(path).isDir()) ::mkdir(QFile::encodeName(path).constData(), 0700);
        path += u'/';
    }
    // The results of the single mkdir calls are not looked at; what counts is whether the folder
    // is there at the end. A folder that another process made in between is accepted this way.
    if (!QFileInfo(Dir).isDir())
        throw Exception(QStringLiteral("Editors_Assist -> CheckWorkStrDir\r\nForceDirectories") +
                        QStringLiteral("のオブジェクトを生成できませんでした。"));
    return true;
}

// Hands out the lowest free swap file number and marks it as taken at once, so the next call gives
// another. With 0 and 2 taken the result is 1; with no gap the table grows by one. The functions
// here keep C_LastMassFileNameNum at the length of the table minus one.
int32_t GetMassFileNameNum(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    TBoolByBit& bits = *c.C_UseMassNumes;
    for (int32_t i = 0; i < bits.BoolsCount(); ++i) {
        if (!bits.GetBool(i)) {
            bits.SetBool(i, true);
            c.C_LastMassFileNameNum = std::max(c.C_LastMassFileNameNum, i);
            return i;
        }
    }
    const int32_t n = bits.BoolsCount();
    bits.SetBoolsLength(n + 1);
    bits.SetBool(n, true);
    c.C_LastMassFileNameNum = n;
    return n;
}

void SetMassFileNameNum_True(TCustomEditor* Editor, int32_t N)
{
    SetMassFileNameNum_True(*Editor->FCommon, N);
}

// Marks a given number as taken, for a block whose number is already fixed; GetMassFileNameNum
// will then pass over it. A negative number is ignored.
void SetMassFileNameNum_True(TCommonData& c, int32_t N)
{
    TBoolByBit& bits = *c.C_UseMassNumes;
    if (N < 0) return;
    if (N >= bits.BoolsCount()) {
        const int32_t old = bits.BoolsCount();
        bits.SetBoolsLength(N + 1);
        // The numbers between the old end and N exist now but are free: with a length of 3 and N =
        // 6, numbers 3 to 5 are cleared and 6 is set. A stray set bit among them would block a
        // number that no block uses.
        bits.SetBools(old, N - 1, false);
        bits.SetBool(N, true);
        c.C_LastMassFileNameNum = N;
        return;
    }
    bits.SetBool(N, true);
}

void SetMassFileNameNum_False(TCustomEditor* Editor, int32_t N)
{
    SetMassFileNameNum_False(*Editor->FCommon, N);
}

// Gives a number back for reuse. It deals with the table only; the swap file itself is removed
// elsewhere, as by RemoveMassInfo. Numbers outside the table are ignored.
void SetMassFileNameNum_False(TCommonData& c, int32_t N)
{
    TBoolByBit& bits = *c.C_UseMassNumes;
    if (N < 0 || N >= bits.BoolsCount()) return;
    if (N == bits.BoolsCount() - 1 && N > 0) {
        int32_t k = 0;
        // When the highest number is freed, the free numbers just below it go too. With 0, 2 and 5
        // taken, freeing 5 finds 2 and cuts the table to length 3. The search stops before 0
        // because k is 0 then in any case, and bit 0 keeps its own state.
        for (int32_t i = N - 1; i > 0; --i) {
            if (bits.GetBool(i)) {
                k = i;
                break;
            }
        }
        bits.SetBoolsLength(k + 1);
        c.C_LastMassFileNameNum = k;
        return;
    }
    bits.SetBool(N, false);
}

// ---------------------------------------------------------------- swap files

void MassChanged(PStrMass Mass)
{
    // miChanged means that memory is newer than the swap file; SaveMassInfo clears it after a
    // write and the release functions go by it. miEdited is not cleared by a save. An edit that
    // skips this call would be lost when the block is dropped.
    if (Mass) Mass->MassInfo |= MI_BIT(miChanged) | MI_BIT(miEdited);
}

namespace {

// The buffer the last swap file read of this thread left behind for the next one.
thread_local QByteArray g_swapReadSpare;
// A larger buffer (a swap file of an unusually long block) is let go instead.
constexpr qsizetype kSwapReadSpareMax = qsizetype(32) << 20;

// Out := the whole content of file Name, in Out's own memory when it is large enough.
void ReadSwapFile(const QString& Name, QByteArray& Out)
{
    plat::FileReader f(Name);
    const int64_t size = f.Size();
    // The memory is kept when the new size fits its capacity. The second resize cuts the buffer to
    // the bytes really read, so a short read shows up as missing data and not as leftovers of the
    // previous file.
    Out.resize(qsizetype(size));
    Out.resize(qsizetype(f.Read(Out.data(), size)));
}

}  // namespace

// Brings a block's text, flags or both into memory; a MassFileNameNum of -1 means it has no swap
// file. It does not check whether the block is already resident and would overwrite unsaved edits,
// so callers such as DoLoadMassInfo test that first. There is no result: the caller sees from
// MassStr and LineInfo whether the load worked.
void LoadMassInfo(TCustomEditor* Editor, PStrMass Mass, bool LoadStr, bool LoadLineInfo)
{
    if (!Editor || !Editor->FCommon || !Mass || Mass->MassFileNameNum == -1) return;
    TCommonData& c = *Editor->FCommon;
    const QString name = GetWorkStrFileName(&c, Mass->MassFileNameNum, false);
    try {
        // With compression SaveMassInfo keeps only the archive and removes the plain file, so the
        // file has to be unpacked before the ordinary read below can find it.
        if (c.C_Compressed) {
            const QString zip = ZipNameOf(name);
            if (!QFileInfo(QFileInfo(name).path()).isDir() || !QFileInfo::exists(zip)) return;
            ExtractFileFromZip(zip);
        }
        // A block read ahead can replace the file access only when its flags can be used as they
        // are. With miResetUndo set they still have to be cleaned and written back, which the path
        // below does.
        if (LoadStr && !c.C_Compressed && !(Mass->MassInfo & MI_BIT(miResetUndo))) {
            if (std::optional<TPreparedBlock> b =
                    TakePreparedBlock(name, SwapCode(c), std::max(0, Mass->LineCount))) {
                Mass->MassStr = std::move(b->Text);
                Mass->LineInfo = std::move(b->LineInfo);
                WarnChangedForm(Editor, b->Exact);
                return;
            }
        }
        if (!QFileInfo::exists(name)) return;
        // The swap file's bytes go into this thread's spare buffer, so that a walk loading block after
        // block does not have fresh pages mapped in for each one. The buffer is taken out while in use:
        // a load started from a message box shown below gets a buffer of its own.
        struct Spare {
            QByteArray bytes;
            // Runs on every way out, also after an exception or an early return. If a nested load
            // has meanwhile left a larger buffer behind, that one stays.
            ~Spare() {
                if (bytes.capacity() > g_swapReadSpare.capacity() && bytes.capacity() <= kSwapReadSpareMax)
                    g_swapReadSpare = std::move(bytes);
            }
        } buffer{std::exchange(g_swapReadSpare, QByteArray())};
        ReadSwapFile(name, buffer.bytes);
        const QByteArray& data = buffer.bytes;
        if (data.isEmpty()) return;
        const bool resetUndo = Mass->MassInfo & MI_BIT(miResetUndo);
        plat::BinaryReader r(data, name);
        const int32_t h = r.Remaining() >= 4 ? r.I32() : 0;
        const TCharacterCodeType code = SwapCode(c);
        // The stored count is in 16-bit units for UTF-16 and in bytes for the other codes; unit
        // turns it into bytes. A count of 100 therefore puts the line flags at byte 204 in UTF-16
        // and at byte 104 otherwise.
        const int64_t unit = code == ccUTF16LE_BOM ? 2 : 1;
        r.CheckCount(h, unit);
        if (LoadStr) {
            if (code == ccUTF16LE_BOM) {
                Mass->MassStr = r.Utf16(h);
            } else {
                // Decoded straight from the file's bytes; the form is checked while decoding.
                const QByteArrayView bytes = QByteArrayView(data).sliced(r.Pos(), h);
                r.Skip(h);
                bool exact = true;
                // Passing nullptr leaves out the comparison of the form once the user has been
                // told; exact then stays true and no second message appears.
                Mass->MassStr = DecodeSwapText(bytes, code, c.C_ChangedFormWarned ? nullptr : &exact);
                WarnChangedForm(Editor, exact);
            }
        } else if (LoadLineInfo) {
            r.Skip(h * unit);
        } else {
            r.Skip(h * unit);
        }
        // The flags lie directly behind the text, so the text must have been read or skipped by
        // now. They are also read when only the text was asked for, which keeps both parts of a
        // resident block together.
        if (LoadStr || LoadLineInfo || resetUndo) {
            const int64_t count = r.CheckCount(std::max(0, Mass->LineCount), 1);
            const QByteArray flags = r.Bytes(count);
            Mass->LineInfo.assign(flags.begin(), flags.end());
        }
        if (resetUndo) {
            if (int32_t(Mass->LineInfo.size()) < Mass->LineCount)
                ShowStoreError(QStringLiteral("Error: Editors_Assist -> LoadMassInfo -> No.1"));
            // miResetUndo asks for the liEdited marks stored with the lines to be removed. The
            // cleaned flags go back to the file without the text, and a successful write clears
            // miResetUndo, so this happens once per block; after a failed write the next load does
            // it again.
            for (TLineInfos& b : Mass->LineInfo) b &= TLineInfos(~LI_BIT(liEdited));
            SaveMassInfo(Editor, Mass, false, true);
        }
    } catch (const std::exception& e) {
        // A damaged swap file leaves the block unloaded; nothing else is touched.
        Mass->MassStr.clear();
        Mass->LineInfo.clear();
        Message_Error_Editor(QStringLiteral("Editors_Assist -> LoadMassInfo\r\n") + ExceptionMessage(e),
                             Editor->GetEditControl());
    }
}

// A quicker read for callers that need a block's text only briefly: the text goes into the
// caller's Text, while the block itself receives just its line flags. Bytes and Text can be reused
// from block to block. On false the caller has to use LoadMassInfo, and the contents of both
// buffers mean nothing.
bool ReadMassText(TCustomEditor* Editor, PStrMass Mass, QByteArray& Bytes, QString& Text)
{
    if (!Editor || !Editor->FCommon || !Mass || Mass->MassFileNameNum == -1) return false;
    TCommonData& c = *Editor->FCommon;
    const TCharacterCodeType code = SwapCode(c);
    // A resident block is refused because its memory may be newer than the file. Compressed files,
    // UTF-16 and blocks with a pending miResetUndo need the extra steps of LoadMassInfo.
    if (c.C_Compressed || (code != ccUTF8 && code != ccShift_JIS) || (Mass->MassInfo & MI_BIT(miResetUndo)) ||
        !Mass->MassStr.isEmpty() || !Mass->LineInfo.empty())
        return false;
    const QString name = GetWorkStrFileName(&c, Mass->MassFileNameNum, false);
    try {
        if (std::optional<TPreparedBlock> b = TakePreparedBlock(name, code, std::max(0, Mass->LineCount))) {
            Text = std::move(b->Text);
            Mass->LineInfo = std::move(b->LineInfo);
            WarnChangedForm(Editor, b->Exact);
            return true;
        }
        plat::FileReader f(name);
        const int64_t size = f.Size();
        if (size <= 0) return false;
        Bytes.resize(qsizetype(size));
        if (f.Read(Bytes.data(), size) != size) return false;
        f.Close();
        plat::BinaryReader r(Bytes, name);
        const int32_t h = r.Remaining() >= 4 ? r.I32() : 0;
        r.CheckCount(h, 1);
        const QByteArrayView bytes = QByteArrayView(Bytes).sliced(r.Pos(), h);
        r.Skip(h);
        const int64_t count = r.CheckCount(std::max(0, Mass->LineCount), 1);
        // Points into Bytes, which must not be resized before the flags are copied below. The copy
        // comes after the decoding, so a text that fails to decode leaves the block without flags,
        // as it was.
        const auto* flags = reinterpret_cast<const TLineInfos*>(Bytes.constData() + r.Pos());
        bool exact = true;
        DecodeSwapTextTo(bytes, code, c.C_ChangedFormWarned ? nullptr : &exact, Text);
        Mass->LineInfo.assign(flags, flags + count);
        WarnChangedForm(Editor, exact);
        return true;
    } catch (const std::exception&) {
        // The ordinary load reads the file again and reports what is wrong with it.
        return false;
    }
}

namespace {

// Writes a block's swap file in UTF-8: the byte count of the text, the text (Sentinel adds the end
// mark 0x1A) and the line flags. The text is encoded a piece at a time through one small buffer, so
// a block of millions of characters needs no buffer of its size. The text holds no surrogate alone.
void WriteUtf8SwapFile(const QString& Name, QStringView Body, bool Sentinel, QByteArrayView Flags)
{
    constexpr qsizetype kPiece = 64 * 1024;
    plat::FileWriter f(Name, plat::FileWriter::Mode::Create, kSwapFilePermissions);
    QByteArray piece;
    // A UTF-16 unit takes at most 3 bytes in UTF-8 (a surrogate pair takes 4 for its two units).
    // The count, 65536 * 3 = 196608 bytes of text and a little spare therefore fit without the
    // buffer growing during encoding.
    piece.reserve(4 + kPiece * 3 + 8);
    // Holds the place of the byte count, which is known only at the end. It goes out in front of
    // the first piece and is overwritten after the last one.
    plat::BinaryWriter(piece).I32(0);
    int64_t bytes = 0;
    for (qsizetype at = 0; at < Body.size();) {
        qsizetype n = std::min(kPiece, Body.size() - at);
        // A surrogate pair is encoded within one piece.
        if (at + n < Body.size() && Body[at + n - 1].isHighSurrogate()) --n;
        // Measured per piece so that the 4 bytes of the count, still in the buffer during the
        // first round, are not counted as text.
        const qsizetype before = piece.size();
        plat::EncodeCodePageAppend(plat::CP_UTF8, Body.mid(at, n), piece);
        bytes += piece.size() - before;
        f.Write(piece);
        piece.resize(0);
        at += n;
    }
    // The end mark belongs to the counted text although Body comes without it. With an empty Body
    // the loop has written nothing, and the buffer still holds the count's place for the write
    // below.
    if (Sentinel) {
        piece.append(char(0x1A));
        ++bytes;
    }
    piece.append(Flags);
    f.Write(piece);
    QByteArray count;
    plat::BinaryWriter(count).I32(int32_t(bytes));
    f.Seek(0);
    f.Write(count);
    f.Close();
}

}  // namespace

// Writes a block's text, its flags or both to its swap file and makes the folder if needed. On
// false the block keeps its text and its miChanged bit, and the caller must not drop it. True is
// also returned when the part asked for is empty; nothing is written then and the bits stay as
// they are.
bool SaveMassInfo(TCustomEditor* Editor, PStrMass Mass, bool SaveStr, bool SaveLineInfo)
{
    if (!Editor || !Editor->FCommon || !Mass) return false;
    if (SaveStr && Mass->MassStr.isEmpty()) return true;
    if (SaveLineInfo && Mass->LineInfo.empty()) return true;
    TCommonData& c = *Editor->FCommon;
    // The caret's line is edited in a buffer of its own. It has to go back into its block before
    // the text is written, or the file would lack the latest typing.
    Editor->SetCurLineToStrMass();
    QString name;
    try {
        name = GetWorkStrFileName(&c, Mass->MassFileNameNum, true);
        // A block read ahead from this file is not what the file holds from now on.
        ForgetPreparedBlock(name);
        if (c.C_Compressed && !SaveStr && !QFileInfo::exists(name)) {
            // Line flags alone are written into the text kept in the archive.
            const QString zip = ZipNameOf(name);
            if (QFileInfo::exists(zip)) ExtractFileFromZip(zip);
        }
        // Flags can only be written behind a text that is already in the file. Without a file both
        // parts are written; if the text is not resident either, the length test below ends the
        // save with false.
        if (!QFileInfo::exists(name)) SaveStr = SaveLineInfo = true;
        const TCharacterCodeType code = SwapCode(c);
        if (SaveStr) {
            if (Mass->MassStr.size() < Mass->CharCount) {
                ShowStoreError(QStringLiteral("Error: Editors_Assist -> SaveMassInfo -> _Check_MassStr -> No.1"));
                // Writing a shortened text would lose lines: the block stays as it is.
                return false;
            }
            const QStringView text(Mass->MassStr);
            // The end mark is taken off so that it has no part in the encoding, and the byte codes
            // put it back as 0x1A. UTF-16 writes it together with the text.
            const bool endsInSentinel = !text.isEmpty() && text.back() == QChar(EOF_CHAR);
            const QStringView body = endsInSentinel ? text.chopped(1) : text;
            // A view of LineInfo, not a copy; it covers at most LineCount entries, so surplus
            // entries do not reach the file. When LineInfo is empty the message is shown and the
            // text is still written, without flags.
            QByteArrayView flags;
            if (Mass->LineInfo.empty())
                ShowStoreError(QStringLiteral("Error: Editors_Assist -> SaveMassInfo -> No.1"));
            else if (Mass->LineCount > 0)
                flags = QByteArrayView(reinterpret_cast<const char*>(Mass->LineInfo.data()),
                                       std::min<qsizetype>(Mass->LineCount, qsizetype(Mass->LineInfo.size())));
            if (code == ccUTF8) {
                if (!body.isValidUtf16()) {
                    // UTF-8 would write the lone unit as U+FFFD: the text stays resident and changed,
                    // as it is while the document is open.
                    WarnUnkeepableChar(Editor, code);
                    return false;
                }
                WriteUtf8SwapFile(name, body, endsInSentinel, flags);
            } else {
                QByteArray out;
                plat::BinaryWriter w(out);
                if (code == ccUTF16LE_BOM) {
                    w.I32(int32_t(text.size()));
                    w.Utf16(text);
                } else {
                    bool lost = false;
                    // The text is encoded straight behind its count, which is filled in after.
                    out.reserve(4 + body.size() * 2 + 8 + 1 + flags.size());
                    w.I32(0);
                    plat::EncodeCodePageAppend(plat::CP_SJIS, body, out, &lost);
                    // Checked before the file is opened for writing, so the swap file keeps its
                    // former content when a character would be lost.
                    if (lost) {
                        // The text stays resident and changed; writing it would replace the character.
                        WarnUnkeepableChar(Editor, code);
                        return false;
                    }
                    if (endsInSentinel) out.append(char(0x1A));
                    QByteArray count;
                    // Counts the text and the end mark but not the 4 bytes of the count: ten
                    // two-byte characters with the mark give 21. The replacement has the same
                    // length, so the text behind it does not move.
                    plat::BinaryWriter(count).I32(int32_t(out.size() - 4));
                    out.replace(0, 4, count);
                }
                w.Bytes(flags);
                plat::FileWriter f(name, plat::FileWriter::Mode::Create, kSwapFilePermissions);
                f.Write(out);
                f.Close();
            }
            if (c.C_Compressed) {
                CreateZipFile(name, false);
                QFile::remove(name);
            }
        } else if (SaveLineInfo) {
            if (Mass->LineInfo.empty()) {
                ShowStoreError(QStringLiteral("Error: Editors_Assist -> SaveMassInfo -> No.1"));
            } else if (Mass->LineCount > 0) {
                // The text may not be resident, so the place of the flags is taken from the count
                // in the file: 5000 bytes of UTF-8 put them at 5004. Only the flags are
                // overwritten.
                plat::FileReader rd(name);
                const QByteArray head = rd.Read(4);
                rd.Close();
                if (head.size() < 4) throw EReadError(name + QStringLiteral("\r\n作業ファイルが壊れています。"));
                plat::BinaryReader hr(head, name);
                const int64_t h = hr.I32();
                const int64_t textBytes = h * (code == ccUTF16LE_BOM ? 2 : 1);
                plat::FileWriter f(name, plat::FileWriter::Mode::Update, kSwapFilePermissions);
                // Tested before the seek, so a damaged count cannot lead to flags being written
                // behind the real end of the file.
                if (h < 0 || 4 + textBytes > f.Size())
                    throw EReadError(name + QStringLiteral("\r\n作業ファイルが壊れています。"));
                f.Seek(4 + textBytes);
                f.Write(Mass->LineInfo.data(),
                        std::min<int64_t>(Mass->LineCount, int64_t(Mass->LineInfo.size())));
                f.Close();
                // The archive is what the next load reads: it takes the new flags too.
                if (c.C_Compressed) {
                    CreateZipFile(name, false);
                    QFile::remove(name);
                }
            }
        }
    } catch (const std::exception& e) {
        ReportSaveFailure(Editor, ExceptionMessage(e));
        return false;
    }
    // Reached only when no step failed. Clearing the bits earlier would let a release drop a block
    // that its file does not hold.
    Mass->MassInfo &= TMassInfos(~(MI_BIT(miChanged) | MI_BIT(miResetUndo)));
    return true;
}

// Tells whether a block may leave memory. Blocks listed in C_CurrentUsingStrMasses have to stay:
// with 3 and 4 listed, 4 gives false and 7 gives true. With an empty list blocks may go only while
// a progress display is showing.
bool DoDeleteMass(const TCommonData* Common, int32_t Index)
{
    if (!Common) return true;
    if (Common->C_CurrentUsingStrMasses.empty()) return EditorsDatas().EditProgressShowing;
    const auto& list = Common->C_CurrentUsingStrMasses;
    return std::find(list.begin(), list.end(), Index) == list.end();
}

// True means that this call loaded the block and the caller has to drop it again with
// DeleteMassInfo. False is not a failure: it also stands for a block that was already resident, or
// one that was loaded but is listed as in use.
bool DoLoadMassInfo(TCustomEditor* Editor, int32_t Index)
{
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return false;
    TCommonData& c = *Editor->FCommon;
    if (Index < 0 || Index >= c.C_Lines->Count()) return false;
    PStrMass m = c.C_Lines->Get(Index);
    if (!m->MassStr.isEmpty()) return false;
    LoadMassInfo(Editor, m, true, true);
    return !m->MassStr.isEmpty() && DoDeleteMass(&c, Index);
}

bool DoLoadMassStr(TCustomEditor* Editor, int32_t Index) { return DoLoadMassInfo(Editor, Index); }

// The same contract as DoLoadMassInfo for the line flags alone, which spares decoding the text.
// The matching release is DeleteMassLineInfo.
bool DoLoadMassLineInfo(TCustomEditor* Editor, int32_t Index)
{
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return false;
    TCommonData& c = *Editor->FCommon;
    if (Index < 0 || Index >= c.C_Lines->Count()) return false;
    PStrMass m = c.C_Lines->Get(Index);
    if (!m->LineInfo.empty()) return false;
    LoadMassInfo(Editor, m, false, true);
    return !m->LineInfo.empty() && DoDeleteMass(&c, Index);
}

// Drops a block's memory after writing it back if it has changed. SaveStr also decides whether the
// text is dropped at all; the flags go in either case. An unchanged block is not written, so its
// swap file must already hold the same content.
void DeleteMassInfoA(TCustomEditor* Editor, PStrMass Mass, bool SaveStr, bool SaveLineInfo)
{
    if (!Editor || !Mass) return;
    if (Mass->MassInfo & MI_BIT(miChanged)) {
        // A block that could not be written keeps its text: nothing edited is dropped.
        if (!SaveMassInfo(Editor, Mass, SaveStr, SaveLineInfo)) return;
    }
    // A new object is assigned because clear() would leave the vector's memory allocated, and
    // freeing memory is the purpose here.
    if (SaveStr) Mass->MassStr = QString();
    Mass->LineInfo = std::vector<TLineInfos>();
    Mass->MassInfo &= TMassInfos(~MI_BIT(miChanged));
}

void DeleteMassInfo(TCustomEditor* Editor, PStrMass Mass) { DeleteMassInfoA(Editor, Mass, true, true); }

void DeleteMassLineInfo(TCustomEditor* Editor, PStrMass Mass)
{
    // While the text is resident, someone else holds the block: its flags stay with it.
    if (!Mass || !Mass->MassStr.isEmpty()) return;
    DeleteMassInfoA(Editor, Mass, false, true);
}

// Empties memory of every block that can be read back from disk. Unlike DoDeleteMass it pays no
// heed to the list of blocks in use, so afterwards the caller has to load even the block of the
// caret's line again.
void ReleaseResidentMasses(TCustomEditor* Editor)
{
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return;
    TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    // The caret's line could not go back into its block: the block keeps what it holds.
    if (c.C_CurLineChanged) return;
    for (int32_t i = 0; i < c.C_Lines->Count(); ++i) {
        PStrMass m = c.C_Lines->Get(i);
        // A block without a file number has nowhere to be written and stays resident; a block with
        // neither text nor flags has nothing to release.
        if (m->MassFileNameNum < 0 || (m->MassStr.isEmpty() && m->LineInfo.empty())) continue;
        // An unchanged block is dropped only when its swap file is there to read it back from.
        if (!(m->MassInfo & MI_BIT(miChanged))) {
            const QString name = GetWorkStrFileName(&c, m->MassFileNameNum, false);
            if (!QFileInfo::exists(c.C_Compressed ? ZipNameOf(name) : name)) continue;
        }
        DeleteMassInfo(Editor, m);
    }
}

// Throws a block's content away without saving it and deletes its swap file. The block stays in
// C_Lines and its number stays taken; the caller has to remove the one and free the other with
// SetMassFileNameNum_False.
void RemoveMassInfo(TCustomEditor* Editor, PStrMass Mass)
{
    if (!Editor || !Editor->FCommon || !Mass) return;
    Mass->MassStr = QString();
    Mass->LineInfo = std::vector<TLineInfos>();
    Mass->MassInfo &= TMassInfos(~MI_BIT(miChanged));
    if (Mass->MassFileNameNum >= 0) QFile::remove(GetWorkStrFileName(Editor->FCommon, Mass->MassFileNameNum, false));
}

// Gives an empty document one block that holds nothing but the end mark, so that code working on
// lines finds a block. A document that already has blocks is left as it is.
void SetFileEndMark(TCustomEditor* Editor)
{
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return;
    TCommonData& c = *Editor->FCommon;
    if (c.C_Lines->Count() > 0) return;
    auto* m = new TStrMass;
    m->MassStr = QString(QChar(EOF_CHAR));
    m->LineInfo.assign(1, LI_LINE);
    // The end mark counts as a character and as a line of its own. CharCount has to match the
    // length of MassStr, since SaveMassInfo refuses a text shorter than that.
    m->CharCount = m->LineCount = m->ReturnCount = 1;
    m->MassFileNameNum = GetMassFileNameNum(Editor);
    // Marked as changed because no swap file exists yet; without the bit, dropping the block would
    // lose the end mark.
    m->MassInfo = MI_BIT(miChanged);
    c.C_Lines->Add(m);
    c.C_LineEndPosMax = 0;
    c.C_LastLine = 0;
    c.C_LastReturnCharY = 0;
    c.C_LastCharIndex = 0;
    c.C_CurCharX = 0;
    c.C_CurCharY = -1;
}

// Peeks at the first N characters of a block without making it resident. Block 0 is refused
// because it follows no other block. An empty result stands for every failure too, as read errors
// are not reported here.
QString GetNextStrFromMassStr(TCustomEditor* Editor, int32_t Index, int32_t N)
{
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return {};
    TCommonData& c = *Editor->FCommon;
    if (Index < 1 || Index >= c.C_Lines->Count() || N <= 0) return {};
    PStrMass m = c.C_Lines->Get(Index);
    if (!m->MassStr.isEmpty()) {
        QString s = m->MassStr.left(N);
        if (!s.isEmpty() && s.back() == QChar(EOF_CHAR)) s.chop(1);
        return s;
    }
    try {
        const QString name = GetWorkStrFileName(&c, m->MassFileNameNum, false);
        if (c.C_Compressed) {
            const QString zip = ZipNameOf(name);
            if (QFileInfo::exists(zip)) ExtractFileFromZip(zip);
        }
        if (!QFileInfo::exists(name)) return {};
        plat::FileReader f(name);
        const QByteArray head = f.Read(4);
        if (head.size() < 4) return {};
        plat::BinaryReader hr(head, name);
        const int64_t h = std::max<int32_t>(0, hr.I32());
        const TCharacterCodeType code = SwapCode(c);
        if (code == ccUTF16LE_BOM) {
            const int64_t units = std::min<int64_t>(N, h);
            const QByteArray bytes = f.Read(units * 2);
            plat::BinaryReader r(bytes, name);
            return r.Utf16(bytes.size() / 2);
        }
        // Reads enough bytes for N characters at their widest, 3 each in UTF-8 and 2 in Shift_JIS:
        // N = 10 reads 30 or 20. The limit h keeps the read from running into the line flags.
        const int64_t want = std::min<int64_t>(int64_t(N) * (code == ccUTF8 ? 3 : 2), h);
        QByteArray bytes = f.Read(want);
        // The end mark is the last byte of the stored text, so it can be among the bytes only when
        // all of the text was read.
        const bool whole = bytes.size() == h;
        if (whole && !bytes.isEmpty() && uint8_t(bytes.back()) == 0x1A) bytes.chop(1);
        // The bytes may end inside a character: only the first N characters are whole.
        QString s = plat::DecodeCodePage(code == ccUTF8 ? plat::CP_UTF8 : plat::CP_SJIS, bytes);
        // Narrow characters give more than was asked for: 30 bytes of ASCII decode to 30
        // characters, which are cut to 10. That also cuts off a character left broken at the end.
        if (s.size() > N) s.truncate(N);
        return s;
    } catch (const std::exception&) {
        return {};
    }
}

// Reads a character by its 1-based index as if the caret's line were already back in the block.
// With the line at 11 to 20 and C_CalcModified at 2, index 5 comes from the block, index 11 is the
// first character of C_CurLineStr, and index 21 is character 19 of the block. Positions outside
// the text give 0.
char16_t GetWideCharFromMassStr(const TCommonData* Common, int32_t Index)
{
    if (!Common || !Common->C_CalcMassStr) return 0;
    const QString& s = *Common->C_CalcMassStr;
    auto at = [&s](int32_t i) -> char16_t { return i >= 1 && i <= s.size() ? s.at(i - 1).unicode() : 0; };
    if (!Common->C_IsCalcStrMass) return at(Index);
    if (Index < Common->C_CurLineTopMassCharIndex) return at(Index);
    if (Index > Common->C_CurLineEndMassCharIndex) return at(Index - Common->C_CalcModified);
    const int32_t i = Index - Common->C_CurLineTopMassCharIndex + 1;
    return i >= 1 && i <= Common->C_CurLineStr.size() ? Common->C_CurLineStr.at(i - 1).unicode() : 0;
}

// Counts the display lines that the line around C_TempMassLine fills under word wrap. If rows 4 to
// 6 of the block form one line, row 5 gives 3. Only rows of this block are counted. Without word
// wrap or with an invalid block index the result stays 1.
void CalcTempLineCount(TCustomEditor* Editor)
{
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    c.C_TempLineCount = 1;
    if (!c.C_WordWrap || !c.C_Lines || c.C_TempMassIndex < 0 || c.C_TempMassIndex >= c.C_Lines->Count()) return;
    const bool loaded = DoLoadMassLineInfo(Editor, c.C_TempMassIndex);
    PStrMass m = c.C_Lines->Get(c.C_TempMassIndex);
    const auto& li = m->LineInfo;
    int32_t i = std::clamp<int32_t>(c.C_TempMassLine, 0, int32_t(li.size()) - 1);
    if (!li.empty()) {
        while (i > 0 && !(li[size_t(i)] & LI_BIT(liPreLineEnd))) --i;
        // The index now stands on the first row of the line, or on the block's first row if the
        // line began earlier. Counting runs up to and including the row marked liLineEnd.
        int32_t count = 0;
        for (; i < int32_t(li.size()); ++i) {
            ++count;
            if (li[size_t(i)] & LI_BIT(liLineEnd)) break;
        }
        c.C_TempLineCount = std::max(1, count);
    }
    if (loaded) DeleteMassLineInfo(Editor, m);
}

// Keeps a block resident for the lifetime of the object. The editor must have a record with a
// block list, and Index must be valid, since the block is fetched unchecked. In nested scopes on
// the same block the inner one finds it resident and leaves the release to the outer one.
TMassLoadScope::TMassLoadScope(TCustomEditor* Editor, int32_t Index, bool LineInfoOnly)
    : editor_(Editor), lineInfoOnly_(LineInfoOnly)
{
    loaded_ = LineInfoOnly ? DoLoadMassLineInfo(Editor, Index) : DoLoadMassInfo(Editor, Index);
    mass_ = Editor->FCommon->C_Lines->Get(Index);
}

// Releases only what the constructor loaded. A block marked as changed in the meantime is written
// first. The block must still exist at this point, so it may not be deleted while a scope holds
// it.
TMassLoadScope::~TMassLoadScope()
{
    if (!loaded_) return;
    if (lineInfoOnly_)
        DeleteMassLineInfo(editor_, mass_);
    else
        DeleteMassInfo(editor_, mass_);
}
