// The main window's short commands of its instance and help menus: the forced end, the folders
// opened in the desktop's file manager, the web page and its HTML file, the active file opened with
// the desktop's program, the view mode for dropped files, help, and the save-as-lines window.
// Invariant: every program or folder is handed to the platform launcher as an argument list.
#pragma once

// How the forced end leaves the process (a normal exit); a test puts a recorder in its place.
using THaltExit = void (*)(int);
THaltExit& HaltExit();

#include <QString>

// Whether Address may be handed to a browser: it neither begins with "-" (a browser would read it
// as an option) nor holds control characters. Addresses come from files, the registry and the
// clipboard.
bool IsSafeWebAddress(const QString& Address);

// The special folders of favourites and recent items, by their classic numbers.
enum : int { CSIDL_FAVORITES = 0x0006, CSIDL_RECENT = 0x0008 };

// The user's documents folder (inside MRZA_HOME when that is set).
QString DocumentsFolder();
// The user's desktop folder, else the home folder when there is no desktop folder.
QString DesktopFolder();
