/*
 * Tells what kind of volume a path lies on and how many bytes are available there. Both path
 * queries first climb to the nearest existing ancestor, so a file not yet created is judged by the
 * volume it would land on, and then ask QStorageInfo about that place. The file-system type
 * decides the kind first; the kernel's removable mark is read only for types it leaves open.
 */
#include "Volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace plat {

namespace {
// The nearest folder of `path` that exists (the path itself when it does); empty for none.
QString existingAncestor(const QString& path) {
    if (path.isEmpty() || !path.startsWith(QLatin1Char('/'))) return {};
    QString p = QDir::cleanPath(path);
    while (!QFileInfo::exists(p)) {
        const int slash = p.lastIndexOf(QLatin1Char('/'));
        // Only the root is left: /a/b is cut to /a, and a missing /a then ends here.
        if (slash <= 0) return QStringLiteral("/");
        p.truncate(slash);
    }
    return p;
}

// True when the block device (a disk or a partition of one) is marked removable by the kernel.
bool isRemovableDevice(const QByteArray& device) {
    if (!device.startsWith("/dev/")) return false;
    // Links such as those under /dev/mapper are followed, since sysfs lists the kernel's own
    // names.
    const QString name = QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath().section(QLatin1Char('/'), -1);
    if (name.isEmpty()) return false;
    const QString sys = QStringLiteral("/sys/class/block/") + name;
    // A partition has no removable file of its own; for sda1 the second path follows the sysfs
    // link and reads that of sda.
    for (const QString& f : {sys + QStringLiteral("/removable"), sys + QStringLiteral("/../removable")}) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly)) return file.readAll().trimmed() == "1";
    }
    return false;
}
}  // namespace

DriveKind DriveKindFor(const QByteArray& fileSystemType, const QByteArray& device) {
    const QByteArray t = fileSystemType.toLower();
    if (t.startsWith("nfs") || t == "cifs" || t.startsWith("smb") || t == "fuse" || t.startsWith("fuse.") ||
        t == "9p" || t == "afs" || t == "ceph" || t == "glusterfs" || t == "davfs" || t == "sshfs")
        return DriveKind::Remote;
    if (t == "iso9660" || t == "udf") return DriveKind::CDRom;
    if (isRemovableDevice(device)) return DriveKind::Removable;
    return DriveKind::Fixed;
}

DriveKind DriveKindOf(const QString& path) {
    const QString folder = existingAncestor(path);
    if (folder.isEmpty()) return DriveKind::NoRoot;
    const QStorageInfo info(folder);
    if (!info.isValid()) return DriveKind::NoRoot;
    return DriveKindFor(info.fileSystemType(), info.device());
}

int64_t FreeDiskSpace(const QString& path) {
    const QString folder = existingAncestor(path);
    if (folder.isEmpty()) return -1;
    const QStorageInfo info(folder);
    return info.isValid() ? info.bytesAvailable() : -1;
}

}  // namespace plat
