// Where the program's files live on this platform. With MRZA_HOME set, every place is a folder
// inside it (so tests and portable runs never touch the user's real folders); otherwise the
// XDG folders. Folders that only this user may open are created 0700.
#pragma once

#include <QString>

namespace plat {

// MRZA_HOME when set, else empty.
QString RelocatedHome();
// The user's home folder: the starting place for the user's own files.
QString HomeDir();
// The user's data folder (XDG_DATA_HOME): the "personal folder" where the program keeps data.
QString UserDataDir();
// The user's configuration folder: where the lasting registry database lives.
QString ConfigDir();
// The per-user runtime folder (XDG_RUNTIME_DIR, else a private folder in /tmp), created 0700:
// the volatile registry database, mutex lock files and instance sockets live here.
QString RuntimeDir();
// The folder that holds the program's registry databases and sockets, created 0700.
QString PrivateDir(const QString& base);
// Creates the folder and its parents with mode 0700 where they are missing; false on failure.
bool MakePrivateDir(const QString& path);

}  // namespace plat
