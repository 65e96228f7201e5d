// The File menu refreshed as it opens: its file-set items follow whether a file set is saved.
#include "EditorMainF.h"

void TEditorMainForm::FileItemClick() { SetFileItems(); }

void TEditorMainForm::SetFileItems() { CheckExistsFileSet(); }
