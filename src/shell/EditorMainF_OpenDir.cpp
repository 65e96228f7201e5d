// The main window's choice of the folder that file dialogs open in: the user picks a folder,
// starting at the folder recent files were opened from.
#include "EditorMainF.h"

#include "Mireza_FolderPicks.h"
#include "Regis_Dlgs.h"

#include <QDir>
#include <QFileInfo>

void TEditorMainForm::Set_OpenDir(QString& ADir) {
    const QString dir = GetFolderWhenOpenFile(this);
    if (!dir.isEmpty() && QFileInfo(dir).isDir()) ADir = dir;
}

QString TEditorMainForm::GetFolderWhenOpenFile(QWidget* AParentForm) {
    QString dir = RegisRead_RecentDir();
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = QDir::homePath();
    if (!GetFolderA(dir, QStringLiteral("ファイルを開くフォルダ"), AParentForm ? AParentForm : this)) return QString();
    return dir;
}
