// Program-wide state of the application shell that other subsystems read. The shell itself
// grows this record; until then it holds what the panes and the progress windows need.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/LineEnds.h"

// A rectangle as its four edges (right and bottom outside it).
struct TEdgeRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TEdgeRect&) const = default;
};

// How documents are being closed (the kind of the close in progress).
enum TCloseFilesType : uint8_t {
    cfNone, cfSingle_Menu, cfSingle_Tab, cfSingle_PopupMenu, cfAll_Temp, cfAll_Finish, cfAll_Menu, cfAll,
    cfNonActive, cfForward, cfBackward, cfActiveSameExt, cfActiveDifferentExt, cfSameExt, cfDifferentExt,
    cfSerialSave, cfSetConfirmSave, cfWorkFileFolderForm
};
// Which close command the closing confirmation serves; also the name of its position sub-key.
enum TConfirmWhenClosingShowType : uint8_t {
    cwcsAll_Finish, cwcsAll_Menu, cwcsAll_Temp, cwcsAll, cwcsNonActive, cwcsForward, cwcsBackward,
    cwcsActiveSameExt, cwcsActiveDifferentExt, cwcsSameExt, cwcsDifferentExt
};

struct TShellDatas {
    // The folder-search result list is showing, holds a result and is focused (or no document is open).
    bool FileSearchListFocused = false;

    // Requests between instances and the application's message filter.
    uint8_t FileNameType = 0;         // a close-file request's result: 0 no name, 1 named, 2 its document closed
    uint8_t FileIsWorking = 0;        // a busy-file request's result: the document window's busy flag
    bool DoAppQuit = false;           // the instance quits on another instance's request
    uint8_t RepeatCommandState = 0;   // a key repeats 0 nothing, 1 undo, 2 redo, 3 find next, 4 replace and find next
    uint8_t MemoFileType = 0;         // the memo-file choice pending: 1 copy, 2 paste, 3 box paste, 0 none
    bool DoShowMemoFileMenu = true;   // the memo-file pop-up opens also for a shortcut key
    bool MenuSelected = false;        // a menu of the menu bar was entered: pop-ups open at the mouse
    bool MenuShowing = false;         // a menu of the main window is open (its menu loop runs)
    int32_t StandardMemoFileCount = 5, MinMemoFileCount = 3, MemoFileTitleLen = 30; // memo-file menu sizes
    bool SerialDropFiles = false;     // a drop of several files is being read
    bool IsPlural = false;            // the files of a joined open are joined (a divided set: false)

    // Main-window settings kept in the registry (current folders, finish messages, closing, drops).
    bool FSLDirIsDocumentDir = false; // the result-list folder is a document's own (set by a replace-all)
    bool ShowMsg_Finish_OverWrite = true, ShowMsg_Finish_SaveClone = true, ShowMsg_Finish_SaveAs = true,
         ShowMsg_Finish_SaveDivided = true, ShowMsg_Finish_SaveAsLines = true, ShowMsg_Finish_SaveSel = true,
         ShowMsg_Finish_SaveSelMore = true;
    bool DoShowConfirmWhenClosingForm = true;
    uint8_t ConfirmWhenClosingType = 1; // 0 no question, 1 one by one, 2 save all first
    TEdgeRect UseTempMaxWindow;
    bool DoUseTempMaxWindow = false;
    bool DoDropToViewFile = false;
    int32_t DSL_SizeRatio = 25;     // the docked result list's height share in per cent
    bool MinimizedWhenOpen = false; // the main window minimises itself at its first activation

    // The description of the document the next document window opens (set by every opening path).
    QString CurrentLoadFileName;          // the file to load (may differ from the document name)
    uint8_t CurrentChildCharCode = 1;     // TCharacterCodeType of the load (ccAuto)
    int32_t CurrentLineEndCodeSet = -1;
    bool CurrentIsInvalidLineEndCode = plat::kDefaultIsInvalidLineEndCode;
    uint8_t CurrentCtrlCodeSet = 3;
    bool FilePartOpening = false;         // a partial open is in progress
    bool FilesComparing = false;          // a comparison of two documents runs
    uint8_t CompareFromPosType = 0;       // where a comparison starts
    int32_t CurrentChildWF_CharNum = 2048; // block length (thousands of characters) chosen in a dialog
    bool CurrentChildWF_CharNumDefine = false;
    bool CurrentChildCompress = false;
    uint8_t OpenEmptyFileType = 0;        // TOpenEmptyFileType
    bool FileRenaming = false;            // the window is recreated because its file got a new name
    bool OpenSingleFileAsAnotherName = false; // the open dialog opens a file under another name
    QString RenamingOldFileName;
    bool CurrentChildWordWrap = false;
    int32_t Close_Open_TabIndex = -1, Close_Open_WorkFileIndex = -1;
    bool OpenByRecentFilesForm = false, OpenByRecentFilesForm_OpenDir = false;
    QString OpenDirFileName;
    // The work folder the lookup found, and a newly made one (with "/"; empty for a restored document).
    QString CurrentUseWorkDir, NewUseWorkDir;
    // Which option set a new document gets (0 to 12).
    uint8_t OptionSelectMethod = 0;
    QString NextActiveFileName;           // a document to activate after a close
    bool MainRestoring = false;           // the main window is being restored from minimised
    bool MainActivatedInEditor = false;
    QString CurrentOptionName;            // the active document's option file
    bool DiskFileOpening = false;
    int32_t TabIndexAtMouseDown = -1;     // the current tab when the left button went down on the strip
    QString WebBrowserExeName;            // the chosen web browser's program file

    // Closing documents and windows.
    bool CloseByOtherApp = false;         // another instance closes this document
    bool FileClosing = false;             // a document window is closing
    uint8_t DoCloseBeforeOpenType = 0;    // 1 or 2 while a window closes so that its file can be reopened
    bool DoCloseAfterOpen = false, DoCloseAfterSave = false;
    bool AllFileClosing = false;          // every document window is being closed
    bool WorkFileViewing = false;
    bool DoConfirmSaveWhenClose = false;  // the work-file panel's close asks as a plain close does
    bool DoSaveAsAnotherName = false;
    bool WorkFilerClosing = false;        // the work-file panel closes work files
    bool SaveFilesMode = false;           // the main window shows the work-file panel for a multiple save
    bool WorkFilesOpening = false;        // the work-file panel opens files (its activation waits)
    bool RestoringMainWindow = false;     // the main window is being restored from its minimized state
    bool ClosingDefinedFiles = false;     // the main window closes a defined set of documents
    bool ClosingAllToFinish = false;      // every window closes because the program ends
    TCloseFilesType CurCloseType = cfNone;
    bool ContinueClosing = false;         // a multi-close runs; a Stop answer clears it
    bool FinishClosing = false;           // the documents close because the program ends
    TConfirmWhenClosingShowType TempConfirmWhenClosingShowType = cwcsAll_Menu;
    bool DoConfirmWhenSaveFiles = false;  // a save of several documents asks about each
    bool ExistsFileSet = false;           // a file set is saved
    bool SelelectedDivideMenu = false;    // a divide command of a menu changed the layout (spelled so)
};

// The shell's program-wide values.
inline TShellDatas& ShellDatas() {
    static TShellDatas datas;
    return datas;
}

// The folder-search result list is the focused pane (or no document window is open).
inline bool IsFileSearchListFocus() {
    return ShellDatas().FileSearchListFocused;
}
