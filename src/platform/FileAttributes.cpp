/*
 * Each query makes its own stat call and nothing is cached, so an answer holds only for that
 * moment; an empty path counts as missing.
 */
#include "FileAttributes.h"

#include <QFile>
#include <sys/stat.h>

namespace plat {

namespace {
bool statOf(const QString& path, struct stat& st) {
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0;
}
}  // namespace

uint32_t GetFileAttributes(const QString& path) {
    struct stat st;
    if (!statOf(path, st)) return INVALID_FILE_ATTRIBUTES;
    uint32_t a = 0;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) a |= FILE_ATTRIBUTE_READONLY;
    if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
    // A writable folder gives 0x10, a read-only one 0x11; a file with mode 0644 sets neither bit
    // and gives 0x80.
    return a == 0 ? FILE_ATTRIBUTE_NORMAL : a;
}

bool IsReadOnlyFile(const QString& path) {
    const uint32_t a = GetFileAttributes(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing file would
    // count as read-only.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY);
}

bool SetFileAttributes(const QString& path, uint32_t attributes) {
    Q_UNUSED(attributes);
    struct stat st;
    return statOf(path, st);
}

}  // namespace plat
