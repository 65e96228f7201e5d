// Starting other programs and opening files, web addresses and the help file. Programs get their
// arguments as a list and are never started through a shell. Invariant: nothing here waits for
// the started program; a false result means it could not be started or opened.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>

namespace plat {

// Starts `program` with `arguments` (each reaches it as one argument) in `workDir` (the current
// folder when empty), detached; stores its process id in `pid` when given. True when it started.
bool StartProgram(const QString& program, const QStringList& arguments, const QString& workDir = {},
                  int64_t* pid = nullptr);
// The address OpenDocument opens: a file address for a path (made absolute), else the text as a web address.
QUrl DocumentUrl(const QString& pathOrUrl);
// Opens a file or folder (an absolute path) with the desktop's program for it, or a web address
// (a text with a scheme such as "https:") in the browser. True when the desktop accepted it.
bool OpenDocument(const QString& pathOrUrl);
// The help file's path: "Mireza.chm" beside the program.
QString HelpFilePath();
// The address of the help file at `path` opened at `topic`: the file's address with the topic's
// context number as its fragment ("#50002100"), the place a help viewer goes to.
QUrl HelpFileUrl(const QString& path, int topic);
// Opens the help file at the topic when the help file is installed; false when it is not (the
// caller shows its notice) or could not be opened.
bool ShowHelpFile(int topic);

// What StartProgram, OpenDocument and ShowHelpFile hand to the system; a test installs a recording
// one. The routines above go to the installed launcher when there is one.
class ILauncher {
public:
    virtual ~ILauncher() = default;
    virtual bool StartProgram(const QString& program, const QStringList& arguments, const QString& workDir) = 0;
    virtual bool OpenDocument(const QUrl& url) = 0;
    virtual bool ShowHelpFile(int topic) = 0;
};
// Installs `launcher` (none: the system's) and returns the one installed before.
ILauncher* SetLauncher(ILauncher* launcher);

}  // namespace plat
