// The clean-up program: removes the 64-bit editor's data after one question, when the user starts
// it with "/Uninstall". It reads the folders from the editor's registry values (opening keys, never
// creating them), deletes only the editor's own files and folders in them, and then the registry
// keys "Data" and "Work" of the editor's key, which itself stays with its other sub-keys.
// Invariant: nothing is deleted while a 64-bit editor runs; every folder is resolved before the
// first deletion; a link is never followed; the root, the home folder and mount points are never
// removed; a folder goes only when it is empty after its own entries went.
#pragma once

#include <QString>
#include <QStringList>

// The exit codes of a run.
enum TCleanUpExit : int {
    ceDone = 0,      // nothing asked for, answered No, or everything deleted
    ceStayed = 1,    // something of the editor's could not be deleted (the closing message names it)
    ceRefused = 2,   // a 64-bit editor runs: nothing was changed
};

// The folders a clean-up works on, as the registry names them, resolved and without duplicates
// (each without a trailing "/"). AppDataDir is empty when the registry names none.
struct TCleanUpFolders {
    QString AppDataDir;
    QStringList ListFiles;   // the "<F>" list files of the work folder entries (in the data folder)
    QStringList CommonWorkDirs, MemoFileDirs, FSLDirs, WorkDirs;
};

// Reads the folders from the registry; nothing when the editor's key is missing.
TCleanUpFolders ReadCleanUpFolders();

// Deletes the editor's own entries of the folders; returns what stayed (paths), empty when all went.
QStringList DeleteCleanUpFolders(const TCleanUpFolders& Folders);

// The whole run for the program's arguments (without the program's name): the switch, the running
// editor's check, the question, the deletions, the registry keys and the closing message.
int RunCleanUp(const QStringList& Arguments);

// The program: the application object and RunCleanUp over the command line.
int CleanUpMain(int argc, char** argv);
