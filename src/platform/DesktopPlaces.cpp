/*
 * Turns two per-user desktop files, a line-based bookmark list and an XML list of used files, into
 * existing local folders, and asks gio to show the recent items. A Read function finds its file
 * through the XDG variables, reads a bounded number of bytes and hands them to a parser. Both
 * parsers turn addresses into paths with LocalPath and collect them through AddFolder, which drops
 * duplicates and stops at the limit.
 */
#include "DesktopPlaces.h"

#include "Launcher.h"
#include "Places.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <utility>
#include <vector>

namespace plat {

namespace {

constexpr qint64 kMaxListBytes = 16 * 1024 * 1024;
constexpr int kMaxFolders = 1000;

// An unset, empty or relative variable gives Fallback, which must begin with a slash because it is
// appended to the home folder as it is.
QString XdgDir(const char* Variable, const QString& Fallback) {
    const QString dir = qEnvironmentVariable(Variable);
    return QDir::isAbsolutePath(dir) ? dir : HomeDir() + Fallback;
}

// The local folder a "file:" address names, empty for anything else.
QString LocalPath(const QString& Address) {
    const QUrl url(Address, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    if (!QDir::isAbsolutePath(path) || path.contains(QChar(0))) return {};
    // AddFolder compares paths as text, so "/a/b/" and "/a/./b" must both become "/a/b" to count
    // as one folder.
    return QDir::cleanPath(path);
}

void AddFolder(QStringList& Folders, QSet<QString>& Seen, const QString& Dir) {
    if (Dir.isEmpty() || Seen.contains(Dir) || Folders.size() >= kMaxFolders) return;
    if (!QFileInfo(Dir).isDir()) return;
    Seen.insert(Dir);
    Folders << Dir;
}

QByteArray ReadLimited(const QString& FileName, bool& Exists) {
    QFile file(FileName);
    // The isFile test comes first because opening a named pipe could block; Exists is also false
    // for a file that cannot be opened.
    Exists = QFileInfo(FileName).isFile() && file.open(QIODevice::ReadOnly);
    return Exists ? file.read(kMaxListBytes) : QByteArray();
}

}  // namespace

QString DesktopBookmarksFile() {
    return XdgDir("XDG_CONFIG_HOME", QStringLiteral("/.config")) + QStringLiteral("/gtk-3.0/bookmarks");
}

QString RecentlyUsedFile() {
    return XdgDir("XDG_DATA_HOME", QStringLiteral("/.local/share")) + QStringLiteral("/recently-used.xbel");
}

QStringList BookmarkFolders(const QByteArray& Bytes) {
    QStringList folders;
    QSet<QString> seen;
    for (const QByteArray& raw : Bytes.split('\n')) {
        QByteArray line = raw.trimmed();
        const qsizetype blank = line.indexOf(' ');
        if (blank >= 0) line.truncate(blank);  // the label after the address
        if (line.isEmpty()) continue;
        AddFolder(folders, seen, LocalPath(QString::fromUtf8(line)));
    }
    return folders;
}

QStringList RecentlyUsedFolders(const QByteArray& Bytes) {
    // (time of last use, folder) of each local file, in file order.
    std::vector<std::pair<QString, QString>> uses;
    QXmlStreamReader xml(Bytes);
    // Up to 10000 uses are kept, as many files can share one folder; a syntax error makes atEnd
    // true and ends the loop with the uses read so far.
    while (!xml.atEnd() && uses.size() < size_t(kMaxFolders) * 10) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("bookmark")) continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QString path = LocalPath(a.value(QLatin1String("href")).toString());
        if (path.isEmpty()) continue;
        // The latest of three times counts; a missing attribute gives an empty text, which sorts
        // below any time.
        QString when = a.value(QLatin1String("visited")).toString();
        for (const char* other : {"modified", "added"})
            when = std::max(when, a.value(QLatin1String(other)).toString());
        uses.emplace_back(when, QFileInfo(path).absolutePath());
    }
    // Times are ISO 8601 in UTC: their texts sort as the times do.
    std::stable_sort(uses.begin(), uses.end(), [](const auto& L, const auto& R) { return L.first > R.first; });
    QStringList folders;
    QSet<QString> seen;
    // The newest use of a folder comes first, so its older ones are dropped as duplicates.
    for (const auto& use : uses) AddFolder(folders, seen, use.second);
    return folders;
}

QStringList ReadBookmarkFolders(bool& Exists) {
    const QByteArray bytes = ReadLimited(DesktopBookmarksFile(), Exists);
    return BookmarkFolders(bytes);
}

QStringList ReadRecentlyUsedFolders(bool& Exists) {
    const QByteArray bytes = ReadLimited(RecentlyUsedFile(), Exists);
    return RecentlyUsedFolders(bytes);
}

bool CanShowRecentPlace() {
    if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty()) return false;
    QStringList dirs = qEnvironmentVariable("XDG_DATA_DIRS").split(u':', Qt::SkipEmptyParts);
    if (dirs.isEmpty()) dirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    for (const QString& dir : dirs)
        if (QFileInfo(dir + QStringLiteral("/gvfs/mounts/recent.mount")).isFile()) return true;
    return false;
}

bool ShowRecentPlace() {
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    return !gio.isEmpty() && StartProgram(gio, {QStringLiteral("open"), QStringLiteral("recent:///")});
}

}  // namespace plat
