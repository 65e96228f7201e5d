// The main window's side of the found-files window: showing it from the result-list menu, and the
// file-name copy its rows offer.
#pragma once

#include <QString>

class QWidget;
class TEditorMainForm;

// The result-list menu's "検索ファイルリスト": shows the found-files window of the last folder search.
void DSL_ShowSearchFileListItemClick(TEditorMainForm* Main);
// Shows the found-files window (made once) unless busy or another instance shows its own.
void ShowDiskSearchFilesForm(TEditorMainForm* Main);
// The file-name copy dialog for AFileName (empty: both boxes empty), over AControl (else Main).
void ShowCopyFileNameForm(TEditorMainForm* Main, const QString& AFileName, QWidget* AControl);
// The result list's "ファイル名コピー": the empty file-name copy dialog, placed as the list's opener.
void DSL_CopyFileNameItemClick(TEditorMainForm* Main);
