// The application-wide options as every floor reads them: the values the options holder keeps while
// the program runs (window sizes, status bar, window tabs, the four window-name sets, new files,
// search display, the folder-search result list, confirmations) and the program-wide variables it
// feeds. The holder itself, which reads, writes and applies them, is the settings' TCommonOptionForm.
// Invariant: a value that was never read holds its default, so a program without stored options
// behaves as on a first start.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "foundation/M_Types.h"

// Where the options dialog was opened from.
enum TCommonOptionShowType : uint8_t { cosMain, cosChild };

// The values of the application options holder.
struct TCommonOptionValues {
    virtual ~TCommonOptionValues() = default;

    // Main and document windows.
    uint8_t FAppWindowSize = 0;  // 0 as at the last end, 1 maximised, 2 work area, 3 middle, 4 and 5 minimised
    uint8_t FTextWindowSize = 0; // a new document window: 0 full window, 1 not full, 2 as last time
    bool FAllSameWindowName = true;

    // The status bar: shown, which panels show, the character code in decimal, the font size.
    bool FStatusBarShow = true, FStatusBarXY = true, FStatusBarChar = true, FStatusBarCode = true,
         FStatusBar10 = false, FStatusBarIns = true, FStatusBarOption = true, FStatusBarLineEndCode = true,
         FStatusBarCtrlCode = true;
    int32_t FStatusBarFontSize = 11;

    // The window tabs: position (0 top, 1 bottom, 2 hidden), look (0 flat buttons, 1 buttons, 2 tabs),
    // font, the step of the "two" tab commands, colours (0x00BBGGRR, or 0xFF000000 + a system colour)
    // and font styles (bit 0 bold, 1 italic, 2 underline) of the other tabs and of the current one.
    uint8_t FWindowTabPos = 0, FWindowTabType = 0;
    QString FTabFontName = QStringLiteral("ＭＳ Ｐゴシック");
    uint8_t FTabFontSize = 10;
    uint16_t FOpeTab2 = 2;
    uint32_t FTabBackColor = 0xFF00000F, FTabFontColor = 0xFF000012;
    uint8_t FTabFontStyle = 0;
    uint32_t FActiveTabBackColor = 0xFFFFFF, FActiveTabFontColor = 0xFF0000;
    uint8_t FActiveTabFontStyle = 0;

    // The four window-name sets in force (document captions when all are named alike, tab captions, the
    // window-options dialog's caption, the file name of the edit progress window), then the options
    // dialog's working copies of them. A set: which parts of a file name a caption shows, how long
    // shortened folder and file names may be, and the texts around the window number and the
    // read-only mark.
    TWindowNames FCommonWindowNames = TWindowNames::FromRaw(1287);
    uint16_t FCommonWindowShortFolderNameLen = 20, FCommonWindowShortFileNameLen = 20;
    QString FCommonWindowNameNumberForwardStr, FCommonWindowNameNumberBackwardStr = QStringLiteral(" ");
    QString FCommonWindowNameReadOnlyForwardStr = QStringLiteral("★"), FCommonWindowNameReadOnlyBackwardStr;
    TWindowNames FTabNames = TWindowNames::FromRaw(1027);
    uint16_t FTabShortFolderNameLen = 20, FTabShortFileNameLen = 20;
    QString FTabNameNumberForwardStr, FTabNameNumberBackwardStr = QStringLiteral(" ");
    QString FTabNameReadOnlyForwardStr = QStringLiteral("★"), FTabNameReadOnlyBackwardStr;
    TWindowNames FOptionWindowNames = TWindowNames::FromRaw(1027);
    uint16_t FOptionShortFolderNameLen = 20, FOptionShortFileNameLen = 20;
    QString FOptionNameNumberForwardStr, FOptionNameNumberBackwardStr = QStringLiteral(" ");
    QString FOptionNameReadOnlyForwardStr = QStringLiteral("★"), FOptionNameReadOnlyBackwardStr;
    TWindowNames FEditProgressWindowNames = TWindowNames::FromRaw(262);
    uint16_t FEditProgressShortFolderNameLen = 20, FEditProgressShortFileNameLen = 20;
    QString FEditProgressNameNumberForwardStr, FEditProgressNameNumberBackwardStr = QStringLiteral(" ");
    QString FEditProgressNameReadOnlyForwardStr = QStringLiteral("★"), FEditProgressNameReadOnlyBackwardStr;
    TWindowNames FTempWindowNames = TWindowNames::FromRaw(1287);
    uint16_t FTempWindowShortFolderNameLen = 20, FTempWindowShortFileNameLen = 20;
    QString FTempWindowNameNumberForwardStr, FTempWindowNameNumberBackwardStr = QStringLiteral(" ");
    QString FTempWindowNameReadOnlyForwardStr = QStringLiteral("★"), FTempWindowNameReadOnlyBackwardStr;
    TWindowNames FTempTabNames = TWindowNames::FromRaw(1027);
    uint16_t FTempTabShortFolderNameLen = 20, FTempTabShortFileNameLen = 20;
    QString FTempTabNameNumberForwardStr, FTempTabNameNumberBackwardStr = QStringLiteral(" ");
    QString FTempTabNameReadOnlyForwardStr = QStringLiteral("★"), FTempTabNameReadOnlyBackwardStr;
    TWindowNames FTempOptionWindowNames = TWindowNames::FromRaw(1027);
    uint16_t FTempOptionShortFolderNameLen = 20, FTempOptionShortFileNameLen = 20;
    QString FTempOptionNameNumberForwardStr, FTempOptionNameNumberBackwardStr = QStringLiteral(" ");
    QString FTempOptionNameReadOnlyForwardStr = QStringLiteral("★"), FTempOptionNameReadOnlyBackwardStr;
    TWindowNames FTempEditProgressWindowNames = TWindowNames::FromRaw(262);
    uint16_t FTempEditProgressShortFolderNameLen = 20, FTempEditProgressShortFileNameLen = 20;
    QString FTempEditProgressNameNumberForwardStr, FTempEditProgressNameNumberBackwardStr = QStringLiteral(" ");
    QString FTempEditProgressNameReadOnlyForwardStr = QStringLiteral("★"), FTempEditProgressNameReadOnlyBackwardStr;

    // A new empty document: the counter name's stem, how its name is made from the time (0 off, 1 to
    // 11), the time name's prefix, extension, folder (with a trailing "/"; empty: the desktop) and
    // encoding.
    QString FNewFileName = QStringLiteral("新規-");
    uint8_t FNewFileAsDateType = 2;
    QString FNewFileTopStr, FNewFileExt = QStringLiteral("txt"), FNewFileDir;
    TCharacterCodeType FNewFileCharCode = ccUTF16LE_BOM;
    // The common work file's size limit in megabytes; a closing document asks whether to keep its
    // work files; the overwrite and clone saves ask first.
    int32_t FCommonWorkFileSize = 2048;
    bool FConfirmSaveWorkFile = false;
    bool FConfirmSaveFile = true;

    // How searches show: beep, the direction texts and colours, the searched and replacing words, the
    // option texts and the visible blanks.
    bool FSearchBeep = false;
    QString FSearchDownStr = QStringLiteral("↓下方検索"), FSearchUpStr = QStringLiteral("↑上方検索");
    uint32_t FSearchDownTextColor = 0x000000, FSearchDownBackColor = 0x00FFFF;
    uint32_t FSearchUpTextColor = 0x000000, FSearchUpBackColor = 0x00FF00;
    bool FSearchStrShow = true, FReplaceStrShow = true;
    uint16_t FSearchStrNum = 30, FReplaceStrNum = 30;
    uint32_t FSearchReplaceStrTextColor = 0xFF0000, FSearchReplaceStrBackColor = 0xFFFFFF;
    uint32_t FSearchReplaceArrowColor = 0x000000, FSearchReplaceArrowBackColor = 0xE7FFE7;
    uint8_t FSearchOptionShowType = 1;
    QString FSearchOptionOffStr = QStringLiteral("×");
    uint32_t FSearchOptionStrTextColor = 0x000000, FSearchOptionStrBackColor = 0xFFFFDF;
    bool FSearchSpaceVisible = true, FSearchSpace2Visible = true;

    // The folder-search result list: the tag jump's choice (0 work file first, 1 the file on disk
    // first, 2 ask, 3 nothing), its line numbers, ruled lines, font, marks, word wrap, cursor lines,
    // the block length of the list (thousands of characters) and the characters a hit line shows.
    uint8_t FDSL_TagJumpFileType = 2;
    bool FDSL_VScaleMinFigure = true;
    int32_t FDSL_VScaleMinFigureNum = 3;
    bool FDSL_VScaleShowEndFigure = true;
    bool FDSL_VScaleRuledLine = false;
    uint32_t FDSL_VScaleRuledLineColor = 0xC0C0C0;
    bool FDSL_VScaleRuledLine_Return = false;
    uint32_t FDSL_VScaleRuledLine_ReturnColor = 0x000000;
    bool FDSL_VScaleRuledLine_EOF = true;
    uint32_t FDSL_VScaleRuledLine_EOFColor = 0x008000;
    bool FDSL_HorzRuledLine = false;
    uint32_t FDSL_HorzRuledLineColor = 0xFF00000F;
    int32_t FDSL_HorzRuledLineNum = 1;
    bool FDSL_VertRuledLine = false;
    uint32_t FDSL_VertRuledLineColor = 0xFF00000F;
    int32_t FDSL_VertRuledLineNum = 2;
    bool FDSL_WordWrapReturnLine = false;
    uint32_t FDSL_WordWrapReturnLineColor = 0xC0C0C0;
    bool FDSL_EOFLine = true;
    uint32_t FDSL_EOFLineColor = 0x008000;
    bool FDSL_LineInWordWrap = true;
    bool FDSL_UseMinchoScale = false;
    QString FDSL_FontName = QStringLiteral("ＭＳ ゴシック");
    int32_t FDSL_CharSet = 1;
    bool FDSL_Proportional = false;
    int32_t FDSL_FontSize = 10;
    int32_t FDSL_LineSpace = 4;
    uint32_t FDSL_SearchWordFontColor = 0xFF000008, FDSL_SearchWordBackColor = 0x00FFFF;
    uint8_t FDSL_SearchWordFontStyles = 0;
    bool FDSL_CanDrawSearchedWord = true;
    bool FDSL_EOFSymbol = true;
    uint32_t FDSL_EOFColor = 0x008000;
    bool FDSL_ReturnSymbol = true, FDSL_ReturnSymbol_CR = true, FDSL_ReturnSymbol_LF = true;
    uint32_t FDSL_ReturnColor = 0x008000, FDSL_ReturnColor_CR = 0x000080, FDSL_ReturnColor_LF = 0xFF0000;
    bool FDSL_FormFeedSymbol = true;
    uint32_t FDSL_FormFeedColor = 0x0000FF;
    bool FDSL_SpaceSymbol = true;
    uint32_t FDSL_SpaceColor = 0x008000;
    bool FDSL_WideSpaceSymbol = true;
    uint32_t FDSL_WideSpaceColor = 0x008000;
    bool FDSL_BoxSpace = false;
    bool FDSL_TabSymbol = true;
    uint32_t FDSL_TabColor = 0x008000;
    bool FDSL_WordWrapLine = true;
    uint32_t FDSL_WordWrapLineColor = 0xFF00000F;
    bool FDSL_WordWrap = false;
    int32_t FDSL_WordWrapLength = 80;
    int32_t FDSL_StrMassLength = 2048;
    int32_t FDSL_LineShowCharNum = 2048;
    uint8_t FDSL_CursorHorzLineType = 1;
    int32_t FDSL_CursorHorzLineSpace = 1;
    bool FDSL_VScaleHorzLineCursor = false, FDSL_WordWrapHorzLineCursor = false;
    bool FDSL_VertLineCursor = true;
    uint32_t FDSL_FocusLineCursorBkColor = 0xFFFF00, FDSL_FocusLineCursorFgColor = 0xFFFF00;
    uint32_t FDSL_NonFocusLineCursorBkColor = 0x00FFFF, FDSL_NonFocusLineCursorFgColor = 0x00FFFF;

    // The work-file panel's delete: ask first, and from how many million characters; the wrap at the
    // window width asks for large documents (character limit in millions, line limit in tens of
    // thousands; a limit of 0 always asks).
    bool FWFF_DeleteConfirm = true;
    int32_t FWFF_DeleteCharNum = 500;
    bool FWordWrap_Confirm_CharCount_Do = true, FWordWrap_Confirm_ReturnCount_Do = true;
    int32_t FWordWrap_Confirm_CharCount = 1000, FWordWrap_Confirm_ReturnCount = 1000;

    // Folder lists kept by the main window: individual work folders and memo-file folders, newest first.
    QStringList FWorkDirList;
    QStringList FMemoFileDirList;
    // Files dropped on the main window: whether their number and their extensions count, the number,
    // the lines of the do-not-drop extension memo and the extension set built from them.
    bool FDoDropFileNum = true, FDoDropFileExt = true;
    int32_t FDropFileNum = 20;
    QStringList DoNotDropFileExtMemo;
    QStringList FDoNotDropFileExts;

    // The file-type lists' view: the list it shows and showed before (0 open, 1 save), whether one of
    // them changed, the column widths and selected rows of each, the delete question, the view's font.
    uint8_t CurrentSetFileType = 0, PreSetFileType = 0;
    bool FileTypeChanged = false;
    std::array<int32_t, 3> ColWidth_Open{50, 100, 100}, ColWidth_Save{50, 100, 100};
    int32_t ItemIndex_Open = 0, ItemIndex_Save = 0;
    bool FileTypeConfirmDelete = true;
    int32_t FileTypeFontSize = 9;
    QString FileTypeFontName = QStringLiteral("ＭＳ Ｐゴシック");

    // One showing of the options dialog: what changed, whether it closed with OK, whether its controls
    // hold the stored values, whether the result list opened it, where it was opened from.
    bool FWindowTabChanged = false, FWindowNameChanged = false, FOptionWindowNameChanged = false,
         FEditProgressWindowNameChanged = false;
    bool CommonOptionResult = false;
    bool FCommonOptionOpened = false;
    bool FDSL_Showing = false;
    bool IsNewFileOpening = false;
    TCommonOptionShowType CommonOptionShowType = cosMain;
    QString TempCaption;
    bool FDrawFocusCursorLine = true;
    QStringList CommonOptionPages;     // the component names of CommonOptionPageControl's pages, in order
    int32_t CommonOptionPageIndex = 0; // the active page
};

struct TCommonOptionDatas {
    // The options holder, once the program made it.
    TCommonOptionValues* CommonOptionForm = nullptr;
    // Refresh period of a progress window (milliseconds) and whether only the timer refreshes it.
    uint16_t EditProgressInterval = 250;
    bool UseEditProgressInterval = false;
    // How long dialogs that stay in memory wait before they show (milliseconds).
    uint16_t DlgShowDelayTime = 250;
    // The most rows the recent-files list shows.
    int32_t RecentFileListNum = 128;
    // The folder picker: 0 the platform's folder dialog, 1 the two-pane dialog, 2 the program's window.
    uint8_t GetFolderType = 0;
    // A maximised document window fits the main window when it is maximised and when toolbars change.
    bool AutoModifyChildWinSize_Maximize = true, AutoModifyChildWinSize_ToolBar = true;
    // The filter texts ("name|mask|...|") of every open and of every save dialog that offers file types.
    QString OpenFileTypeFilter, SaveFileTypeFilter;
    // What the last taking of the options changed in the search display: texts and lengths, colours.
    bool SearchOptionStrChanged = false, SearchOptionColorChanged = false;
    // Where the options dialog is being opened from.
    TCommonOptionShowType TempCommonOptionShowType = cosMain;
};

// The settings' program-wide values.
inline TCommonOptionDatas& CommonOptionDatas() {
    static TCommonOptionDatas datas;
    return datas;
}
