// The disk queries of the first-start dialog: which volumes are fixed disks and how much room they
// have. A volume's mount point stands where a drive root stood.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// The mount points of the mounted fixed volumes, in name order, each without a trailing "/" (the
// root stays "/").
QStringList GetFixedDrives();

// The size of the volume holding Root: Total and Free (available to this user) in bytes, Used their
// difference; all three 0 when the volume cannot be read.
void GetDiskInfoes(const QString& Root, int64_t& Total, int64_t& Free, int64_t& Used);
