// ZIP archives of one deflated entry, as the program stores compressed swap files. Names are
// written flagged UTF-8; a name read without that flag is code page 932. Invariant: an archive is
// replaced only when the new one is complete, and an entry is extracted only inside the folder
// asked for; every failure raises Exception with a Japanese message. libzip is loaded on first use;
// when it cannot be, every routine raises Exception naming the library.
#pragma once

#include "Exceptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace plat {

struct ZipEntry {
    QString Name;
    QByteArray Data;
};

// Creates (replacing, once complete) `zipPath` holding one deflated entry `entryName` with `data`;
// a new archive gets `permissions` less the umask. Raises Exception (EFileError when writing fails).
void ZipWriteEntry(const QString& zipPath, const QString& entryName, QByteArrayView data, int permissions = 0600);
// Creates (replacing, once complete) `zipPath` holding the file `filePath` as one deflated entry
// named by its file name. Raises Exception (EFileError when reading or writing fails).
void ZipAddFile(const QString& zipPath, const QString& filePath, int permissions = 0600);
// The names of the archive's entries, in archive order. Raises Exception.
QStringList ZipEntryNames(const QString& zipPath);
// The name and content of the archive's first entry. Raises Exception (also for an archive without entries).
ZipEntry ZipReadFirst(const QString& zipPath);
// Writes the first entry into `folder` under its name, replacing a file of that name; returns the
// written path; the old file is replaced only once the new one is complete. Raises Exception, also
// for a name that holds a folder part and for a symbolic link entry.
QString ZipExtractFirst(const QString& zipPath, const QString& folder);

// Test hook: the routines above load libzip from the library `name` (nullptr: the usual one) on
// their next call. Not for use while another thread works with an archive.
void SetZipLibraryNameForTest(const char* name);

}  // namespace plat
