// The application options the editor's windows read: how progress windows form file names and how
// often they refresh. The options window is built around these values.
// Invariant: without an options holder the file names a progress window forms are empty.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "foundation/M_Types.h"

// The application options holder.
struct TCommonOptionForm {
    TWindowNames FEditProgressWindowNames{wnExt, wnFullPath, wnRevFilePath};
    int32_t FEditProgressShortFolderNameLen = 20, FEditProgressShortFileNameLen = 20;
    QString FEditProgressNameNumberForwardStr, FEditProgressNameNumberBackwardStr = QStringLiteral(" ");
    QString FEditProgressNameReadOnlyForwardStr = QStringLiteral("★"), FEditProgressNameReadOnlyBackwardStr;

    // Taking up options another instance changed; the options window completes these.
    virtual ~TCommonOptionForm() = default;
    // Re-reads the options, shows them in the controls and applies them in this instance.
    virtual void RegisRead() {}
    virtual void SetCurrentOptionItems() {}
    virtual void Execute_OtherApp() {}

    // Folder lists, drop-file settings, start-up size and options page kept in the registry by the main
    // window.
    QStringList FWorkDirList;     // individual work folders (entries of one or more folders)
    QStringList FMemoFileDirList; // memo-file folders
    bool FDoDropFileNum = true, FDoDropFileExt = true;
    int32_t FDropFileNum = 20;
    QStringList DoNotDropFileExtMemo; // the lines of the do-not-drop extension memo
    QStringList FDoNotDropFileExts;   // the extension set built from the memo
    uint8_t FAppWindowSize = 0; // 0 as at the last end, 1 maximised, 2 work area, 3 middle, 4 and 5 minimised
    QStringList CommonOptionPages;     // the component names of CommonOptionPageControl's pages, in order
    int32_t CommonOptionPageIndex = 0; // the active page
    bool FDSL_Showing = false;         // the holder shows the folder-search-list options
    uint8_t FNewFileAsDateType = 0;    // how a new file's name is made from the time (0 off, 1 to 11)
    // A new empty document: the counter name's stem, the time name's prefix, extension and folder
    // (empty: the desktop), and its encoding.
    QString FNewFileName = QStringLiteral("新規-"), FNewFileTopStr, FNewFileExt = QStringLiteral("txt"), FNewFileDir;
    TCharacterCodeType FNewFileCharCode = ccUTF16LE_BOM;
    // The system open dialog's filter, "description|mask|...", from the file types.
    QString FOpenDialogFilter = QStringLiteral("テキストファイル (*.txt)|*.txt|すべてのファイル (*.*)|*.*");

    // Window captions when all windows are named alike, and the window tab captions.
    bool FAllSameWindowName = true;
    TWindowNames FCommonWindowNames{wnNumber, wnExt, wnFullPath, wnRevFilePath, wnReadOnlyMark};
    int32_t FCommonWindowShortFolderNameLen = 20, FCommonWindowShortFileNameLen = 20;
    QString FCommonWindowNameNumberForwardStr, FCommonWindowNameNumberBackwardStr = QStringLiteral(" ");
    QString FCommonWindowNameReadOnlyForwardStr = QStringLiteral("★"), FCommonWindowNameReadOnlyBackwardStr;
    TWindowNames FTabNames{wnNumber, wnExt, wnReadOnlyMark};
    int32_t FTabShortFolderNameLen = 20, FTabShortFileNameLen = 20;
    QString FTabNameNumberForwardStr, FTabNameNumberBackwardStr = QStringLiteral(" ");
    QString FTabNameReadOnlyForwardStr = QStringLiteral("★"), FTabNameReadOnlyBackwardStr;
    uint16_t FOpeTab2 = 2;        // the step of the "two" tab commands
    // The window tabs' colours (0x00BBGGRR, or 0xFF000000 + a system colour: button face, button
    // text) and font styles (bit 0 bold, 1 italic, 2 underline): the current tab's and the others'.
    uint32_t FTabBackColor = 0xFF00000F, FTabFontColor = 0xFF000012;
    uint32_t FActiveTabBackColor = 0xFFFFFF, FActiveTabFontColor = 0xFF0000;
    uint8_t FTabFontStyle = 0, FActiveTabFontStyle = 0;
    uint8_t FTextWindowSize = 0;  // a new document window: 0 maximised, 1 normal, 2 as the others
    uint8_t FWindowTabPos = 0;    // the window tab strip: 0 at the top, 1 at the bottom, 2 hidden
    bool AutoModifyChildWinSize_ToolBar = true; // a maximised document window fits new toolbars
    bool FConfirmSaveWorkFile = false; // a closing document asks whether to keep its work files
    bool ShowTitle_OptionCheck = false; // the option choice shows in the main window's caption
    bool FConfirmSaveFile = true;       // the overwrite and clone saves ask first

    // The status bar: shown, which panels show, the character code in decimal, the font size.
    bool FStatusBarShow = true, FStatusBarXY = true, FStatusBarChar = true, FStatusBarCode = true,
         FStatusBar10 = false, FStatusBarIns = true, FStatusBarOption = true, FStatusBarLineEndCode = true,
         FStatusBarCtrlCode = true;
    int32_t FStatusBarFontSize = 11;
    // The common work file's size limit in megabytes; the word-wrap questions for large documents
    // (character limit in millions, line limit in tens of thousands; a limit of 0 always asks).
    int32_t FCommonWorkFileSize = 2048;
    bool FWordWrap_Confirm_CharCount_Do = true, FWordWrap_Confirm_ReturnCount_Do = true;
    int32_t FWordWrap_Confirm_CharCount = 1000, FWordWrap_Confirm_ReturnCount = 1000;

    // Result lists: block length in thousands of characters, word wrap and its width, and the characters
    // a hit line shows around a hit.
    int32_t FDSL_StrMassLength = 2048;
    bool FDSL_WordWrap = false;
    int32_t FDSL_WordWrapLength = 1024;
    int32_t FDSL_LineShowCharNum = 1000;
};

struct TCommonOptionDatas {
    // The options holder, once the program made it.
    TCommonOptionForm* CommonOptionForm = nullptr;
    // Refresh period of a progress window (milliseconds) and whether only the timer refreshes it.
    uint16_t EditProgressInterval = 250;
    bool UseEditProgressInterval = false;
    // The most rows the recent-files list shows.
    int32_t RecentFileListNum = 128;
    // The folder picker: 0 the platform's folder dialog, 1 the two-pane dialog, 2 the program's window.
    uint8_t GetFolderType = 0;
};

// The settings' program-wide values.
inline TCommonOptionDatas& CommonOptionDatas() {
    static TCommonOptionDatas datas;
    return datas;
}
