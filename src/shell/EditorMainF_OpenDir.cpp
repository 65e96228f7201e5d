// The main window's choice of the folder that file dialogs open in: the user picks one from the
// folders files were opened from.
#include "EditorMainF.h"

#include "tools/Expl_OpenDirF.h"

#include <QFileInfo>

void TEditorMainForm::Set_OpenDir(QString& ADir) {
    const QString dir = GetFolderWhenOpenFile(this);
    if (!dir.isEmpty() && QFileInfo(dir).isDir()) ADir = dir;
}

QString TEditorMainForm::GetFolderWhenOpenFile(QWidget* AParentForm) {
    return Expl_OpenFileDir(AParentForm ? AParentForm : this);
}
