/*
 * Keeps the panel's rows in step with the documents: it looks rows up by full file name, reads and
 * writes their cells, hands a document's records over to a new name and rebuilds the list with its
 * marks. Cell and SetCell translate a column kind into a display column through WF_ItemOrders, and
 * the look-ups and marks here go through them. A row is found by its full-name cell, so the index
 * has to be taken again after a rebuild. The request to close a document arrives through the
 * registry and its outcome is left in ShellDatas.
 */
#include "WorkFilerF.h"

#include "tools/BookMarkF.h"
#include "tools/WindowsListF.h"
#include "documents/ChildEditorF.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_ListInfo.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_Files.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_FileSets.h"
#include "shell/Mireza_AppDirs.h"
#include "shell/Mireza_Datas.h"
#include "shell/Regis_Dlgs.h"

#include <QDir>
#include <QScopeGuard>
#include <QTreeWidgetItem>
#include <QFileInfo>

void TWorkFilerForm::CloseWorkFileFolder() {
    TEditorMainForm* main = EditorMainForm();
    // The document closes for the other instance unasked, keeping its work files.
    ShellDatas().CloseByOtherApp = true;
    // The guard clears the flag on every way out, including the early returns inside the lambda,
    // so a later ordinary close is not taken for one requested by another instance.
    const auto closing = qScopeGuard([] { ShellDatas().CloseByOtherApp = false; });
    ReportErrors("WorkFilerF", "FileNew", main, [&] {
        const QString name = RegisRead_CloseFileName();
        // Cleared before the name is checked or used, so one request is acted on once even if the
        // close below fails.
        RegisWrite_CloseFileName(QString());
        if (name.isEmpty()) return;
        ShellDatas().FileNameType = 1;
        if (!main) return;
        // The type is settled before CloseFile, while the document's form can still be asked. It
        // stays 1 when there is no such form or its C_FileNamed is false.
        if (const TChildEditorForm* f = main->GetChildFormFrom(name); f && f->Common() && f->Common()->C_FileNamed)
            ShellDatas().FileNameType = 2;
        main->CloseFile(name);
    });
}

int32_t TWorkFilerForm::GetAppNumFromWFL(const QString& AFileName) const {
    const int32_t n = RegisRead_AppNumberFrom(AFileName);
    // Zero and negative numbers both become -1, leaving callers a single value for "none".
    return n > 0 ? n : -1;
}

QString TWorkFilerForm::Cell(int32_t Row, int32_t Kind) const {
    if (Row < 0 || size_t(Row) >= WorkFileListView.size() || Kind < 0 || Kind >= int32_t(WF_ItemOrders.size()))
        return {};
    const int32_t col = WF_ItemOrders[size_t(Kind)];
    const TRow& row = WorkFileListView[size_t(Row)];
    // Display column 0 is the caption, so SubItems starts at column 1: a kind shown in column 5 is
    // read from SubItems[4]. A row with fewer sub-items gives an empty text.
    return col == 0 ? row.Caption : row.SubItems.value(col - 1);
}

void TWorkFilerForm::SetCell(int32_t Row, int32_t Kind, const QString& Text) {
    if (Row < 0 || size_t(Row) >= WorkFileListView.size() || Kind < 0 || Kind >= int32_t(WF_ItemOrders.size()))
        return;
    const int32_t col = WF_ItemOrders[size_t(Kind)];
    TRow& row = WorkFileListView[size_t(Row)];
    if (col == 0) {
        row.Caption = Text;
    } else {
        while (row.SubItems.size() < col) row.SubItems.append(QString());
        // The padding above makes this index valid: for column 5 in a row with two sub-items,
        // three empty ones are appended and SubItems[4] exists.
        row.SubItems[col - 1] = Text;
    }
    // A showing list follows at once while it holds the same rows.
    if (ListView && ListView->topLevelItemCount() == int(WorkFileListView.size()))
        if (QTreeWidgetItem* item = ListView->topLevelItem(Row)) item->setText(col, Text);
}

int32_t TWorkFilerForm::GetWorkFileListIndex(const QString& AFileName) const {
    for (size_t i = 0; i < WorkFileListView.size(); ++i)
        if (Cell(int32_t(i), kFullNameColumn) == AFileName) return int32_t(i);
    // The comparison is exact and the first match wins; an empty name would match a row whose
    // full-name cell is empty.
    return -1;
}

void TWorkFilerForm::ChangeFileName(const QString& NowName, const QString& NewName, const QString& AIndWorkDirName,
                                    const QString& AMainUseWorkDir) {
    if (NewName.isEmpty() || AMainUseWorkDir.isEmpty()) return;
    QString mainUseWorkDir = AMainUseWorkDir;
    while (mainUseWorkDir.size() > 1 && mainUseWorkDir.endsWith(u'/')) mainUseWorkDir.chop(1);
    if (!QFileInfo(mainUseWorkDir).isDir()) return;
    // The work folder names its document in its information files; the folder itself keeps its name.
    QString indWorkDirName, indWorkDirStr, useWorkDir;
    // Looked up under NowName, so it has to come before the records are rewritten for NewName.
    GetWorkFileFolderName(NowName, indWorkDirName, indWorkDirStr, useWorkDir);
    if (useWorkDir.isEmpty()) {
        QString dir = AMainUseWorkDir;
        while (dir.endsWith(u'/')) dir.chop(1);
        // With no folder found, the last part of the path serves: "/work/a/Doc1/" gives "Doc1/".
        useWorkDir = dir.mid(dir.lastIndexOf(u'/') + 1) + u'/';
        indWorkDirName = AIndWorkDirName;
        indWorkDirStr = AIndWorkDirName;
    }
    SaveFileNameToWorkDir(NewName, indWorkDirName, indWorkDirStr, useWorkDir);
    SetFileNamed(mainUseWorkDir + QStringLiteral("/FileInfo.dat"));
    ChangeFileNameTo(GetWorkFileListIndex(NowName), NewName);
    // An unchanged name still has its records and row written above; only the window list and
    // bookmarks are left alone.
    if (NowName != NewName) {
        if (TWindowsListForm* list = WindowsListDatas().WindowsListForm)
            list->ChangeFileNameTo(list->GetWindowsListIndex(NowName), NewName);
        if (TBookMarkForm* window = BookMarkWindow())
            window->RenameBookMark(NowName, NewName);
        else
            ChangeFileName_BookMark(NowName, NewName);
    }
}

QString TWorkFilerForm::NameNewFile(const QString& NowName, const QString& AIndWorkDirName,
                                   const QString& AMainUseWorkDir) {
    TEditorMainForm* main = EditorMainForm();
    const QString name = main ? main->GetNewFileName_Save(NowName) : QString();
    // A cancelled dialog or a missing main window leaves the name empty, and nothing is recorded.
    if (!name.isEmpty()) ChangeFileName(NowName, name, AIndWorkDirName, AMainUseWorkDir);
    return name;
}

void TWorkFilerForm::Reset_From_WF_Direct_Closing(bool Value) {
    From_WF_Direct_Closing = Value;
    // Forgotten for either Value, so a caller that wants a document activated afterwards must set
    // the name after this call.
    DirectClosingFileName.clear();
}

void TWorkFilerForm::SetWorkFileListViewA() {
    ReportErrors("WorkFilerF", "SetWorkFileListViewA", EditorMainForm(), [&] {
        if (From_WF_Type >= 4 || ShellDatas().SaveFilesMode) return;
        // The order matters: the rebuild replaces the rows, so the marks are put in after it, and
        // the visible list is refreshed last to show them.
        SetWorkFileListView(true);
        SetWorkFileListView_Active();
        SetWorkFileList_FileSet();
        if (isVisible()) RefreshListView();
    });
}

void TWorkFilerForm::SetWorkFileListView_Active() {
    const int32_t row = GetWorkFileListIndex(MirezaDatas().CurrentChildName);
    // Only adds the mark and never clears one from another row, relying on freshly rebuilt rows.
    if (row >= 0) SetCell(row, kOpenColumn, QStringLiteral("●"));
}

void TWorkFilerForm::SetWorkFileList_FileSet() {
    ReportErrors("WorkFilerF", "SetWorkFileList_FileSet", EditorMainForm(), [&] {
        QStringList names;
        QString active;
        if (!ReadFileList(QString::fromLatin1(kFileSetKey), names, active)) return;
        for (const QString& name : names) {
            // Empty names are screened out here because the look-up could match them to a row
            // without a full name; listed files without a row are passed over.
            const int32_t row = name.isEmpty() ? -1 : GetWorkFileListIndex(name);
            if (row >= 0) SetCell(row, kFileSetColumn, QStringLiteral("FS"));
        }
    });
}
