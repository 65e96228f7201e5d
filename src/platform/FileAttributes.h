// File attributes as the program reads them: read-only means no write permission bit in the mode
// (judged from the bits, not from access(), which always allows root). Invariant: nothing here
// changes a file: hidden, system and archive are never reported, and setting attributes does nothing.
#pragma once

#include <QString>
#include <cstdint>

namespace plat {

enum : uint32_t {
    FILE_ATTRIBUTE_READONLY = 0x01,
    FILE_ATTRIBUTE_HIDDEN = 0x02,
    FILE_ATTRIBUTE_SYSTEM = 0x04,
    FILE_ATTRIBUTE_DIRECTORY = 0x10,
    FILE_ATTRIBUTE_ARCHIVE = 0x20,
    FILE_ATTRIBUTE_NORMAL = 0x80,
    INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF,
};

// The attributes of a file or folder (a symbolic link is followed): READONLY and DIRECTORY, or
// NORMAL when neither applies; INVALID_FILE_ATTRIBUTES when it does not exist.
uint32_t GetFileAttributes(const QString& path);
// True when the file exists and has no write permission bit for anyone.
bool IsReadOnlyFile(const QString& path);
// Leaves the file as it is (attributes cannot be set here); true when it exists.
bool SetFileAttributes(const QString& path, uint32_t attributes);

}  // namespace plat
