/*
 * Carries out requests to start programs and open documents, through an installed launcher when
 * there is one and through Qt otherwise. StartProgram, OpenDocument and ShowHelpFile each look at
 * the one shared pointer first; the address and path helpers never do.
 */
#include "Launcher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace plat {

namespace {
// Not owned: nothing here deletes it, so it must outlive its time as the installed one.
ILauncher* installed = nullptr;
}  // namespace

ILauncher* SetLauncher(ILauncher* launcher) {
    ILauncher* previous = installed;
    installed = launcher;
    return previous;
}

bool StartProgram(const QString& program, const QStringList& arguments, const QString& workDir, int64_t* pid) {
    if (program.isEmpty()) return false;
    if (installed) return installed->StartProgram(program, arguments, workDir);
    qint64 started = 0;
    const bool ok = QProcess::startDetached(program, arguments, workDir, &started);
    if (ok && pid) *pid = started;
    return ok;
}

QUrl DocumentUrl(const QString& pathOrUrl) {
    if (pathOrUrl.isEmpty()) return {};
    // A scheme of two or more letters followed by ":" is a web address; anything else is a path.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    // "C:/a.txt" has one letter before the colon, fails the pattern and becomes a file address;
    // "https:" matches. A leading slash settles it without the pattern.
    return pathOrUrl.startsWith(QLatin1Char('/')) || !scheme.match(pathOrUrl).hasMatch()
               ? QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath())
               : QUrl(pathOrUrl, QUrl::TolerantMode);
}

bool OpenDocument(const QString& pathOrUrl) {
    const QUrl url = DocumentUrl(pathOrUrl);
    if (installed) return url.isValid() && !url.isEmpty() && installed->OpenDocument(url);
    return url.isValid() && !url.isEmpty() && QDesktopServices::openUrl(url);
}

QString HelpFilePath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Mireza.chm"));
}

QUrl HelpFileUrl(const QString& path, int topic) {
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    // Set apart from the path, because fromLocalFile takes a "#" as part of the file name.
    url.setFragment(QString::number(topic));
    return url;
}

bool ShowHelpFile(int topic) {
    if (installed) return installed->ShowHelpFile(topic);
    const QString path = HelpFilePath();
    if (!QFileInfo(path).isFile()) return false;
    return QDesktopServices::openUrl(HelpFileUrl(path, topic));
}

}  // namespace plat
