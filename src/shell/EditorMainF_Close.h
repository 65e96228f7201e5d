// Closing documents from the main window: one by name, all (menu, program end) and the tab menu's
// close family. The routines are methods of TEditorMainForm (EditorMainF.h); this unit adds the two
// rules the family compares document names by.
// Invariant: a close run never leaves AppWorking or ContinueClosing set.
#pragma once

#include <QString>

// The extension of a document name: from the last dot behind the last folder separator on, the dot
// included; empty without one.
QString CloseFileExt(const QString& AFileName);
// Whether AFileName passes the extension filter (letter case ignored): always without the filter,
// else its extension equals AExt for IsSame and differs from it otherwise.
bool PassesExtFilter(const QString& AFileName, const QString& AExt, bool IsSame, bool DoFilter);
