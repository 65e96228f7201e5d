/*
 * Matches a fixed browser table against the program search path, and picks a programs folder from
 * the same path.
 */
#include "Browsers.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace plat {

const std::vector<KnownBrowser>& KnownBrowsers() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<KnownBrowser> table = {
        {QStringLiteral("Internet Explorer"), QString()},
        {QStringLiteral("Google Chrome"), QStringLiteral("google-chrome")},
        {QStringLiteral("Mozilla Firefox"), QStringLiteral("firefox")},
        {QStringLiteral("Apple Safari"), QString()},
        {QStringLiteral("Opera"), QStringLiteral("opera")},
        {QStringLiteral("Chrome"), QStringLiteral("chromium")},
    };
    return table;
}

std::vector<std::pair<QString, QString>> InstalledBrowsers() {
    std::vector<std::pair<QString, QString>> found;
    for (const KnownBrowser& b : KnownBrowsers()) {
        if (b.Command.isEmpty()) continue;
        // Gives an empty string when no executable is found, which drops the row.
        const QString program = QStandardPaths::findExecutable(b.Command);
        if (!program.isEmpty()) found.emplace_back(b.Name, program);
    }
    return found;
}

QString ProgramsFolder() {
    const QString path = qEnvironmentVariable("PATH");
    // With PATH "/missing::/usr/bin" and no folder /missing, the empty part is skipped and
    // "/usr/bin" is returned.
    for (const QString& dir : path.split(QDir::listSeparator(), Qt::SkipEmptyParts))
        if (QFileInfo(dir).isDir()) return dir;
    return {};
}

} // namespace plat
