// What kind of volume holds a folder and how much room it has, in the drive types the program's
// checks use: a mount point stands where a drive letter stood. Invariant: local, tmpfs and overlay
// file systems are fixed disks, network and fuse ones remote, a removable device removable.
#pragma once

#include <QString>
#include <cstdint>

namespace plat {

// The drive types, numbered as the program's checks compare them.
enum class DriveKind : int {
    Unknown = 0,
    NoRoot = 1,
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CDRom = 5,
    RamDisk = 6,
};

// The kind of the volume that holds `path` (or its nearest existing parent); NoRoot for an empty or relative path.
DriveKind DriveKindOf(const QString& path);
// The kind for a file-system type and device as the mount table gives them (the rule DriveKindOf applies).
DriveKind DriveKindFor(const QByteArray& fileSystemType, const QByteArray& device);
// Bytes available to this user on the volume that holds `path`; -1 when it cannot be told.
int64_t FreeDiskSpace(const QString& path);

}  // namespace plat
