// The program's main routine Run_mrza: the order in which an instance starts (the "Opening_" mutex,
// folders, the saved command line, the "Mutex_" mutex, registration, the main window) and ends (the
// "Terminating_" mutex, deregistration), and the named mutexes that serialise starts and closes.
// Invariant: every way out of Run_mrza releases what it took, in reverse order: "Terminating_", the
// registration, "Mutex_", then "Opening_" when still held.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace plat {
class NamedMutex;
}
class QWidget;
class TEditorMainForm;

// Lets a test or a benchmark watch an instance: called at the main window's first activation and
// first paint; names the program that further instances start.
class TRunDriver {
  public:
    virtual ~TRunDriver() = default;
    virtual void FirstActivated(TEditorMainForm* /*Form*/) {}
    virtual void FirstPainted(TEditorMainForm* /*Form*/) {}
    // The program file and arguments further instances start; empty for this program file.
    virtual QString ProgramFile() const { return {}; }
    virtual QStringList ProgramArguments() const { return {}; }
};

// The run's program-wide values.
struct TRunDatas {
    std::unique_ptr<plat::NamedMutex> OpeningMutexHandle;     // held while this instance starts
    std::unique_ptr<plat::NamedMutex> AppMutexHandle;         // "Mutex_": held shared for the whole run
    std::unique_ptr<plat::NamedMutex> TerminatingMutexHandle; // held from an accepted close request on
    bool CloseWaiting = false;                                // a close request waits for "Terminating_"
    bool FormCreateFailed = false;
    QString AppExeName, AppDir;
    TRunDriver* Driver = nullptr;
    QStringList Arguments; // the process's command line, program path first
};
TRunDatas& RunDatas();

// Runs one instance and returns the process's exit code. Uses the running QApplication when there is
// one (a test's), else makes its own from argc and argv.
int Run_mrza(int argc, char** argv, TRunDriver* Driver = nullptr);

// Takes "Opening_" + Name alone without waiting; true when another instance holds it (then no handle
// is kept), false when this instance now holds it.
bool AppOpening(const QString& Name);
// The same for "Terminating_" + Name.
bool AppTerminating(const QString& Name);
// Releases and forgets the "Terminating_" handle (a refused close).
void ReleaseTerminating();

// The bytes of "CommandLine.txt" for a command line: Int32 count of UTF-16 units, then the units.
QByteArray CommandLineBytes(const QStringList& Arguments);
// The command line as one text: each argument, quoted when it holds a blank or is empty, spaced.
QString CommandLineText(const QStringList& Arguments);
// Writes "CommandLine.txt" of RunDatas().Arguments into this instance's own folder. Raises EFileError.
void SaveCommandLine();
// The application data folder stored at the first run (value "4" of the data key's "InitialWorkDir"),
// else the default one.
QString GetAppDataDir_First();
// The data folder a start takes: the registry's, else the default; without a trailing "/".
QString StartDataDir();
// CanOpen := true, the program's file and folder; the first-run folder check. Returns CanOpen.
bool Proc_Init();
// Gives the toolkit's shared thread pool, which splits large fills, a single lasting thread.
void LimitPaintThreads();
