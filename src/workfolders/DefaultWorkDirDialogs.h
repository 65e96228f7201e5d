// The work-folder choice the program makes while the work-folder panel is not there to ask: the
// folder in use, else the one the first start made. The folder confirmation shows the folders of an
// entry in the plural work folder dialog's viewing mode.
// Invariant: a folder handed back exists; when it cannot be made the user is told and none is.
#pragma once

#include "foundation/Mireza_Utils.h"

class TDefaultWorkDirDialogs : public IWorkDirDialogs {
  public:
    // The request's folder in use, else its first-start folder, made when missing; empty (after
    // telling the user) when there is none or it cannot be made.
    QString PickWorkDir(const TWorkDirRequest& Request) override;
    // Shows Text's folders, each once, in the viewer.
    void ConfirmWorkDirs(const QString& Text, const QStringList& Folders, QWidget* Owner) override;
};

// Installs the program's own choice unless dialogs are installed already.
void InstallDefaultWorkDirDialogs();
