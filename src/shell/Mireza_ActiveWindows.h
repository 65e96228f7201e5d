// Which window a command works on and where the focus goes back to: the editor control a
// delimited-text dialog works on, the window a dialog opens over, and the focus given back to the
// active document's editor or to the folder-search result list.
// Invariant: nothing here creates a window; a window that does not exist gives none.
#pragma once

#include <cstdint>

class QWidget;
class TEditors;
struct TDiskSearchListForm;

// The editor control of the CSV dialogs: 0 and 1 the active document's, 2 the file viewer's while it
// shows (the one shown or activated last, a modal viewer too); none otherwise.
TEditors* GetCSV_Editors(uint8_t ParentType);
// The active document window, else the main window; none without a main window.
QWidget* GetParentControl();
// Gives the focus to the active document's editor control unless its active pane has it, then
// handles events for 50 ms.
void ActiveChild_SetFocus();
// When Form is the folder-search result window and it shows, gives the focus to its result list and
// handles events for 50 ms.
void DiskSearchList_SetFocus(const TDiskSearchListForm* Form);
