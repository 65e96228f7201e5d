// The five data folders every start needs: the common work folder, the work folder (the first
// individual work folder), the memo-file folder, the file-search-list folder and the application
// data folder. Their names live in the registry under the data key's "InitialWorkDir".
// Invariant: after CheckWorkDir the four work folders end in "/" and the data folder does not, and
// none of them is empty, so no document's work files fall into the current folder.
#pragma once

#include <QString>

// The folders a first start proposes: the user's data folder + "/" + program name + "/" + the
// folder's own name, and the default application data folder.
struct TInitWorkDirs {
    QString CommonWorkDir;
    QString WorkDir;
    QString MemoFileDir;
    QString FSLDir;
    QString AppDataDir;
};
TInitWorkDirs DefaultInitWorkDirs();

// Reads the five folders into InitialCommonWorkDir, InitialIndWorkDir, InitialMemoFileDir,
// InitialFSLDir and AppDataDir; the ones missing take their defaults and the key is written anew
// with all five. Creates every folder that does not exist (a failure is left to the folder's later
// users) and normalises the names. A failure is reported and the start goes on.
void CheckWorkDir();
