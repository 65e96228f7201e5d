// The work-folder dialogs the foundation asks for: the common work / file-search-list folder
// chooser, and the viewer of an individual work folder entry's folders.
// Invariant: a folder handed back exists and no other instance works in it.
#pragma once

#include "foundation/Mireza_Utils.h"

class TDefaultWorkDirDialogs : public IWorkDirDialogs {
  public:
    // The folder the user chose in the chooser; empty when the user cancelled.
    QString PickWorkDir(const TWorkDirRequest& Request) override;
    // Shows Text's folders, each once, in the viewer.
    void ConfirmWorkDirs(const QString& Text, const QStringList& Folders, QWidget* Owner) override;
};

// Installs the program's own choice unless dialogs are installed already.
void InstallDefaultWorkDirDialogs();
