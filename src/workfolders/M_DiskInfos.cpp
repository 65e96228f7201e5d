/*
 * Lists the mounted fixed volumes and reads their sizes through QStorageInfo.
 */
#include "workfolders/M_DiskInfos.h"

#include "platform/Volumes.h"

#include <QStorageInfo>

QStringList GetFixedDrives() {
    QStringList drives;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || !s.isReady()) continue;
        QString root = s.rootPath();
        if (plat::DriveKindOf(root) != plat::DriveKind::Fixed) continue;
        while (root.size() > 1 && root.endsWith(u'/')) root.chop(1);
        // A root mounted twice is listed once.
        if (!drives.contains(root)) drives << root;
    }
    drives.sort();
    return drives;
}

void GetDiskInfoes(const QString& Root, int64_t& Total, int64_t& Free, int64_t& Used) {
    Total = Free = Used = 0;
    const QStorageInfo s(Root);
    if (!s.isValid() || !s.isReady()) return;
    Total = s.bytesTotal();
    Free = s.bytesAvailable();
    // QStorageInfo reports -1 for sizes it cannot tell; all three values then stay 0, so no caller
    // meets a negative size.
    if (Total < 0 || Free < 0) {
        Total = Free = 0;
        return;
    }
    Used = Total - Free;
}
