// The main window's launchers of the dialogs every list window shares (methods of TEditorMainForm
// declared in EditorMainF.h): the list font, the time formats and the columns of a list, the
// file-comparison window, and fitting a list's column widths.
// Invariant: each dialog is made once and kept until the main window closes; a launch fills it anew
// and shows it without blocking.
#pragma once

#include <QString>

// Frees the shared list dialogs and the comparison window (the main window's closing).
void ReleaseListDialogs();
