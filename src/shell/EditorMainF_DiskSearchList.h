// The arithmetic and the decisions behind the main window's result-list panel: the dock's height
// from its share, the share from a dragged height, whether a folder holds a complete saved list, and
// what a tag jump does with a file that is on disk, has work files, or both.
// Invariant: the share is a whole per cent rounded up, so showing the list again never makes it
// smaller than the user left it.
#pragma once

#include <QString>
#include <cstdint>

// The dock panel's height: ClientHeight x Ratio / 100.
int32_t DockPanelHeight(int32_t ClientHeight, int32_t Ratio);
// The list's share of ClientHeight in per cent, rounded up (250 of 1000 gives 25, 251 gives 26).
int32_t DSL_SizeRatioFrom(int32_t ListHeight, int32_t ClientHeight);
// True when ADir holds "FileInfo.dat", "ListInfo.wrk", "SearchInfo.wrk" and "Dir1/Str0.wrk".
bool DSL_FileExists(const QString& ADir);

// What a tag jump does with the file of a hit line.
enum TTagJumpAction : uint8_t {
    tjaOpenWorkFile, // open the work file
    tjaReplace,      // open the disk file as new, replacing a work file of that name
    tjaAskReplace,   // ask whether to replace the work file by the disk file
    tjaAskDialog,    // ask with the open-same-file dialog
    tjaNothing,      // do nothing
    tjaNoFile        // nothing to open: the warning
};
// The action for a file on disk (OnDisk) and/or with work files (WorkFile), under the common
// option TagJumpFileType (0 work file first, 1 disk file first, 2 ask, 3 nothing).
TTagJumpAction TagJumpAction(bool OnDisk, bool WorkFile, uint8_t TagJumpFileType);

class QAction;
class QDockWidget;
class QWidget;
class TCustomEditor;
class TEditorMainForm;
enum TCharacterCodeType : uint8_t;

// ---- The main window's result-list panel; Main is the main window.
// Makes the dock panel, the result window in it (hidden) and the result-list menus.
void MakeDiskSearchList(TEditorMainForm* Main);
// The result-list menu item or popup item of that name; nil when none.
QAction* DSLItem(TEditorMainForm* Main, const char* Name);
// Whether the menu bar shows the result-list menu.
bool DSLMenuShown(TEditorMainForm* Main);
// The client height the dock's share is taken of.
int32_t MainClientHeight(TEditorMainForm* Main);
// Lets the user choose a result-list folder and shows its list.
void ShowDiskSearchListItemClick(TEditorMainForm* Main);
void ShowDiskSearchListA(TEditorMainForm* Main);
// Docks, shows and fills the list (DoReadFile: the list text was just produced or loaded).
void ShowDiskSearchList(TEditorMainForm* Main, bool DoReadFile);
void HideDiskSearchListItemClick(TEditorMainForm* Main);
// Hides the list; DoDelete also removes the program's own files of its folder and empties it.
void HideDiskSearchList(TEditorMainForm* Main, bool DoDelete, bool DoMenu);
// Hides the list unless the instance or the list is busy or a hiding runs already.
void HideDiskSearchListA(TEditorMainForm* Main);
void DSL_DeleteDiskSearchListItemClick(TEditorMainForm* Main);
// Asks, then empties the list and removes the program's own files of its folder.
void DeleteDiskSearchList(TEditorMainForm* Main, bool DoMenu);
void DSL_LoadDiskSearchListItemClick(TEditorMainForm* Main);
// Loads a saved list text into the list.
void LoadDiskSearchList(TEditorMainForm* Main, const QString& AFileName, TCharacterCodeType ACharCode,
                        int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);
// Saves the list's state into its folder (only while it shows with a size).
void SaveDiskSearchList(TEditorMainForm* Main);
void TagJumpItemClick(TEditorMainForm* Main);
void TagJump_Do(TEditorMainForm* Main);
// The tag jump from AEditor's caret line into the file the line names.
void ShowDiskSearchListLine(TEditorMainForm* Main, TCustomEditor* AEditor);
// Shows the hit of the list's caret line in its document, the focus staying in the list.
void ShowDiskSearchListLineA(TEditorMainForm* Main);
// Carries the run's settings into the active document when its run identity differs.
void DoAfter_ShowDiskSearchListLine(TEditorMainForm* Main, const QString& ChildTagJumpId, const QString& ListTagJumpId);
// The run's settings from "SearchFileInfo.sfl" into the search object; true when complete.
bool ReadSearchInfos(TEditorMainForm* Main);
// The run's time stamp from "SearchFileInfo.sfl"; empty without the search object.
QString GetDiskSearchFile_DateTime(TEditorMainForm* Main);
// The list's caret to the saved search line (a notice when there is none or it is past the end).
void DSL_JumpSearchLineItemClick(TEditorMainForm* Main);
// Lays the window out with the dock panel shown at its share (MakeVisible) or collapsed.
void ShowDockPanel(TEditorMainForm* Main, QDockWidget* APanel, bool MakeVisible, QWidget* AClient);
// The dock's height was dragged: DSL_SizeRatio follows it, rounded up.
void BottomHSplitterMoved(TEditorMainForm* Main);
// The list's caret to the next (previous) file block, under the folder lock.
void DSL_PriorSearchedFileLineItemClick(TEditorMainForm* Main);
void DSL_NextSearchedFileLineItemClick(TEditorMainForm* Main);
void DSL_SelectItemClick(TEditorMainForm* Main);
// Runs a cursor key of the key-binding sub-menu on the list's active pane (Routine: 0 cursor move,
// 1 line start/end, 2 page up, 3 page down, 4 Enter).
void DSL_MoveItemClick(TEditorMainForm* Main, uint16_t Key, bool Ctrl, uint8_t Routine);
void DSL_OptionPopItemClick(TEditorMainForm* Main);
void DSL_SaveAsLinesItemClick(TEditorMainForm* Main);

// The list's twins of the main window's commands: they open, show or set up through the main
// window's dialogs for the list (the show type of the list where the dialog has one).
void DSL_OpenSerialFilesItemClick(TEditorMainForm* Main);
void DSL_OpenDividedFilesItemClick(TEditorMainForm* Main);
void DSL_FilePartOpenItemClick(TEditorMainForm* Main);
void DSL_FileViewItemClick(TEditorMainForm* Main);
void DSL_WorkFilerItemClick(TEditorMainForm* Main);
void DSL_MemoFileSetItemClick(TEditorMainForm* Main);
void DSL_CopyFileNameItemClick(TEditorMainForm* Main);
// The list's caret to its first (last) character, the list focused; nothing while it is hidden.
void DSL_FileTopItemClick(TEditorMainForm* Main);
void DSL_FileEndItemClick(TEditorMainForm* Main);
void DSL_JumpPosItemClick(TEditorMainForm* Main);
void DSL_SaveSearchPosItemClick(TEditorMainForm* Main);
void DSL_JumpSavePosItemClick(TEditorMainForm* Main);
void DSL_DoUseTempMaxWindowItemClick(TEditorMainForm* Main);
void DSL_DoDropToViewFileItemClick(TEditorMainForm* Main);
// The list saved divided into pieces, its folder held for this instance meanwhile.
void DSL_SaveDividedFileItemClick(TEditorMainForm* Main);
