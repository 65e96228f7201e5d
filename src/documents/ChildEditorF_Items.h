// The commands only a document window has beside the command table's: its file as it is on disk, the
// file-name copy of its file, the result-list and found-files items of its search menu, the help of
// the search information and of "次を検索", the switch of arranging minimised windows, the redisplay
// of its text, and the items that add them to its menu bar and connect its pop-up's own items.
#pragma once

class TChildEditorForm;

// Adds the window's own items to its menu bar and connects those of its pop-up.
void MakeDocumentOnlyItems(TChildEditorForm* Form);
// The file viewer (modal) on the window's file; a message when the file is not on disk.
void CHI_ActiveFileInfoItemClick(TChildEditorForm* Form);
// The file-name copy dialog for the window's file.
void CHI_CopyFileNameItemClick(TChildEditorForm* Form);
void CHI_ShowDiskSearchListItemClick(TChildEditorForm* Form);
void CHI_ShowSearchFileListItemClick(TChildEditorForm* Form);
void CHI_SearchInfoHelpItemClick(TChildEditorForm* Form);
void CHI_SearchNextHelpItemClick(TChildEditorForm* Form);
// Asks, then switches whether arrangements take minimised windows too.
void CHI_IncludeMinWinsItemClick(TChildEditorForm* Form);
