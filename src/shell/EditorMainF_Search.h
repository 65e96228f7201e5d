// The main window's search commands: setting the search object up for a kind of search and the
// window the user is in, repeating the last search (held keys take the repeat step), turning the
// direction, replacing at the hit, replace-all with its list question, and the launchers of the
// searches over files.
// Invariant: SearchProcessing is set exactly while one of these commands runs; every way out
// clears it together with the busy flags and folder locks the command took.
#pragma once

#include "EditorMainF.h"

// Whether the program's search object is replacing over several files now.
bool SerialReplaceRunning();
