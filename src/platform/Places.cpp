/*
 * Works out the program's folders from environment variables, read afresh at every call. A
 * relocated home wins over the XDG variables, and those over the defaults. RuntimeDir and
 * PrivateDir also try to create the folder they return; the others only give a path.
 */
#include "Places.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {
QString envPath(const char* name) {
    QByteArray v = qgetenv(name);
    // A variable set to nothing counts as unset.
    return v.isEmpty() ? QString() : QString::fromLocal8Bit(v);
}
QString under(const QString& sub) { return RelocatedHome() + QLatin1Char('/') + sub; }
}  // namespace

QString RelocatedHome() { return envPath("MRZA_HOME"); }

QString HomeDir() {
    if (!RelocatedHome().isEmpty()) return under(QStringLiteral("home"));
    return QDir::homePath();
}

QString UserDataDir() {
    if (!RelocatedHome().isEmpty()) return under(QStringLiteral("data"));
    QString x = envPath("XDG_DATA_HOME");
    return x.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : x;
}

QString ConfigDir() {
    if (!RelocatedHome().isEmpty()) return under(QStringLiteral("config"));
    QString x = envPath("XDG_CONFIG_HOME");
    return x.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : x;
}

QString RuntimeDir() {
    QString dir;
    if (!RelocatedHome().isEmpty()) {
        dir = under(QStringLiteral("runtime"));
    } else {
        QString x = envPath("XDG_RUNTIME_DIR");
        dir = x.isEmpty() ? QStringLiteral("/tmp/mrza-runtime-%1").arg(getuid()) : x;
    }
    MakePrivateDir(dir);
    return dir;
}

bool MakePrivateDir(const QString& path) {
    if (path.isEmpty()) return false;
    QFileInfo fi(path);
    if (fi.isDir()) return true;
    QString parent = fi.absolutePath();
    // mkdir makes one level only, so parents come first; the root is its own parent, which ends
    // the recursion.
    if (parent != path && !QFileInfo(parent).isDir() && !MakePrivateDir(parent)) return false;
    QByteArray p = QFile::encodeName(path);
    // EEXIST may mean another process was quicker; the last check still refuses a plain file of
    // that name.
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) return false;
    return QFileInfo(path).isDir();
}

QString PrivateDir(const QString& base) {
    QString dir = base + QStringLiteral("/mrza");
    // An existing folder keeps its mode here, so the chmod below is what narrows it.
    MakePrivateDir(dir);
    ::chmod(QFile::encodeName(dir).constData(), 0700);
    return dir;
}

}  // namespace plat
