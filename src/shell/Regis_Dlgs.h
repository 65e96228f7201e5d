// The main window's lasting settings in the registry below the data key's "CommonOption" and "Controls"
// keys: window size and state, current folders, folder lists, finish messages, drop-file settings, the
// temporary maximum rectangle, toolbar lists and switches, shortcut keys, folder histories, bookmark keys,
// the options page, and the recent files, search history and last search.
// Invariant: every routine opens its own key before it reads or writes (the registry object's current key
// moves with every call), and does nothing without the registry object.
#pragma once

#include <QRect>
#include <QString>
#include <cstdint>

#include "Mireza_ToolBtns.h"
#include "settings/CommonOptionF.h"
#include "foundation/Mireza_Types.h"

class TMenuItem;
struct TSearchDatas;

// ---- Start and end of the main window

// CommonOptionPath and ControlsPath from DataPath.
void SetUsePath();
// Every setting the main window reads while it is created, in the fixed order.
void RegisRead_AppStart();
// Every setting the main window writes when it may close, in the fixed order.
void RegisWrite_AppQuit();

// ---- Single settings
void RegisRead_CurrentDir();
void RegisWrite_CurrentDir();
void RegisRead_MirezaData();
void RegisWrite_MirezaData();
// Whether the open command shows its dialog (true without the registry object or the key).
bool RegisRead_ShowOpenDlg();
void RegisRead_UseTempMaxWindow();
void RegisWrite_UseTempMaxWindow_Rect();
void RegisWrite_UseTempMaxWindow_DoUse();
void RegisRead_AppWindow();
void RegisWrite_AppWindow();
void RegisRead_ToolBar();
void RegisWrite_ToolBar();
// Reads the toolbar key Name into List; false for a missing key, a count of 0 or a missing value.
bool RegisRead_ToolBarA(const QString& Name, TToolBtnList* List);
void RegisWrite_ToolBarA(const QString& Name, const TToolBtnList* List);
void RegisRead_ToolBar_DoShow();
void RegisWrite_ToolBar_DoShow();
void RegisRead_ShortCut();
void RegisWrite_ShortCut();
// Every command item of TempMenu loses its key.
void ClearMenuShortCut();
// Writes the keys of Item's command items (recursively) into the current key.
void RegisWrite_ShortCut_ListUp(const TMenuItem& Item);
void RegisRead_WorkDir();
void RegisWrite_WorkDir();
void RegisRead_MemoFileDir();
void RegisWrite_MemoFileDir();
void RegisRead_MemoFileInfo();
void RegisWrite_MemoFileInfo();
void RegisRead_DoDropToViewFile();
void RegisWrite_DoDropToViewFile();

// The main window's bounds placed by stored values within the work area R: left and top raised to
// R's, width cut at R's right edge (at least 300), height at its bottom edge (at least 200).
QRect AppWindowStoredBounds(const QRect& R, int32_t Left, int32_t Top, int32_t Width, int32_t Height);

// ---- Bookmark keys (a left-over store: found, deleted and moved only)

// The key path for FileName's bookmarks below ControlsPath + "BookMark\" (with a trailing "\").
QString GetKeyName_BookMark(const QString& FileName);
void DeleteReg_BookMark(const QString& FileName);
void ChangeFileName_BookMark(const QString& OldFileName, const QString& NewFileName);

// ---- Folder histories
QString RegisRead_UseDir(const QString& Name);
void RegisWrite_UseDir(const QString& Name, const QString& Dir);
QString RegisRead_RecentDir();
void RegisWrite_RecentDir(const QString& Dir);
QString RegisRead_DropFileDir();
void RegisWrite_DropFileDir(const QString& Dir);
// Appends Dir (with a trailing "/") to the folder history unless it is there.
void RegisWrite_HistoryDir(const QString& Dir);

// ---- Recent files, search history and the last search

// The row of the recent-files list whose full file name is FileName; -1 when none.
int32_t GetRecentFilesIndex(const QString& FileName);
void RegisRead_RecentFiles();
void RegisWrite_RecentFiles();
// Records a file as opened last: 2 a new entry, 1 an older entry of the file retired, 0 nothing written.
uint8_t RegisAdd_RecentFiles(const TRecentFilesInfo& Info);
void RegisRead_SearchData();
void RegisWrite_SearchData();
void RegisRead_SearchData_Temp();
void RegisWrite_SearchData_Temp();
