#include "WorkFilerF.h"

#include "documents/ChildEditorF.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_ListInfo.h"
#include "foundation/M_Files.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_AppDirs.h"
#include "shell/Mireza_Datas.h"

#include <QDir>
#include <QFileInfo>

void TWorkFilerForm::CloseWorkFileFolder() {
    TEditorMainForm* main = EditorMainForm();
    ReportErrors("WorkFilerF", "FileNew", main, [&] {
        const QString name = RegisRead_CloseFileName();
        RegisWrite_CloseFileName(QString());
        if (name.isEmpty()) return;
        ShellDatas().FileNameType = 1;
        if (!main) return;
        if (const TChildEditorForm* f = main->GetChildFormFrom(name); f && f->Common() && f->Common()->C_FileNamed)
            ShellDatas().FileNameType = 2;
        main->CloseFile(name);
    });
}

int32_t TWorkFilerForm::GetAppNumFromWFL(const QString& AFileName) const {
    const int32_t n = RegisRead_AppNumberFrom(AFileName);
    return n > 0 ? n : -1;
}

void TWorkFilerForm::DeleteWorkFileA(const QString& AFileName) {
    if (IsOpening(AFileName)) return;
    QString dirName, dirStr, useDir;
    const QString folders = GetWorkFileFolderName(AFileName, dirName, dirStr, useDir);
    if (folders.isEmpty()) return;
    // Only the work folder's own files go; a folder left empty goes with them.
    for (const QString& dir : folders.split(QStringLiteral("<+>"), Qt::SkipEmptyParts)) {
        if (!QFileInfo(dir).isDir()) continue;
        DeleteIndWorkDirFiles(dir, true);
        QDir().rmdir(dir);
    }
}
