// The places the desktop keeps for the user: the folders bookmarked in the file manager and the
// files used lately. Both lists are files other programs write, read here with limits and without
// trusting their contents; only local folders that exist come back.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plat {

// The desktop's bookmark file: $XDG_CONFIG_HOME/gtk-3.0/bookmarks (~/.config when unset).
QString DesktopBookmarksFile();
// The desktop's recently used list: $XDG_DATA_HOME/recently-used.xbel (~/.local/share when unset).
QString RecentlyUsedFile();

// The local folders of a bookmark file's lines ("file:///path label"), in file order, each once;
// other addresses, relative or malformed ones and folders that do not exist are left out.
QStringList BookmarkFolders(const QByteArray& Bytes);
// The folders of the local files in a recently used list, the latest use first, each once; files of
// other addresses and folders that do not exist are left out. A list that breaks off gives the
// folders read before the break.
QStringList RecentlyUsedFolders(const QByteArray& Bytes);

// The folders of the file; Exists tells whether the file was there to read.
QStringList ReadBookmarkFolders(bool& Exists);
QStringList ReadRecentlyUsedFolders(bool& Exists);

// Whether the file manager can show the desktop's recent items itself ("recent:///" through gio and
// the recent-files backend), and showing them there; false when it could not start.
bool CanShowRecentPlace();
bool ShowRecentPlace();

}  // namespace plat
