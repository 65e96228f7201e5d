// Renaming a work file from the panel: the work-file folder keeps its files and only its records name
// the new file; the row, the bookmarks, the window list and the window tab follow, and an open document
// is closed and opened again under the new name at its tab with its caret.
// Invariant: nothing of the work-file folder is moved or deleted by a rename, so a rename that stops half
// way still leaves every edit in the work files; a name some instance has open or that already has work
// files is never given, so no two work folders claim one file.
#include "WorkFilerF.h"

#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "editor/view/Editors_CurPos.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Files.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_AppDirs.h"
#include "shell/Mireza_Datas.h"
#include "shell/Regis_Dlgs.h"
#include "tools/BookMarkF.h"
#include "tools/WindowsListF.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTabBar>

namespace {

constexpr const char* kUnit = "WorkFilerF";

// The folders of the work file of AFileName (the first one first); empty when no entry claims it.
QStringList WorkFileFolders(const QString& AFileName, QString& AEntry, QString& AEntryText,
                            QString& AUseWorkDir) {
    return GetWorkFileFolderName(AFileName, AEntry, AEntryText, AUseWorkDir)
        .split(QStringLiteral("<+>"), Qt::SkipEmptyParts);
}

// The bookmarks of NowName now belong to NewName (the bookmark window's rows too, when it is there).
void RenameBookMarks(const QString& NowName, const QString& NewName) {
    if (NowName == NewName) return;
    if (TBookMarkForm* window = BookMarkWindow())
        window->RenameBookMark(NowName, NewName);
    else
        ChangeFileName_BookMark(NowName, NewName);
}

} // namespace

void TWorkFilerForm::SetFileNamed(const QString& AFileInfo) {
    ReportErrors(kUnit, "SetFileNamed", EditorMainForm(), [&] {
        TM_MemIniFile info(AFileInfo);
        info.WriteBool(QStringLiteral("DataInfo"), QStringLiteral("FileNamed"), true);
        info.UpdateFile();
    });
}

void TWorkFilerForm::Rename() {
    if (IsAppWorking()) return;
    ReportErrors(kUnit, "Rename", MsgOwner(), [&] {
        TakeListViewRows();
        if (WorkFileListView.empty()) return;
        if (ItemIndex < 0 || size_t(ItemIndex) >= WorkFileListView.size()) {
            SelectItemDlg();
            return;
        }
        if (!Check_CanOperate(2, MsgOwner())) return;
        From_WF_Type = 3;
        const auto type = qScopeGuard([this] { From_WF_Type = 0; });
        const QString name = Cell(ItemIndex, kFullNameColumn);
        TEditorMainForm* main = EditorMainForm();
        if (!main || main->IsOpeningByOtherApp_Msg_WFF(name) || main->IsWorking(name)) return;
        const bool open = !Cell(ItemIndex, kOpenColumn).isEmpty();
        const QString newName = RenameIndWorkDir(name, false);
        if (newName.isEmpty() || newName == name) return;
        // A name that is open somewhere or has work files already would be claimed twice.
        if (GetUsingTypeB(newName, MsgOwner()) != 0) return;
        RenameA(name, newName, open);
    });
}

QString TWorkFilerForm::RenameIndWorkDir(const QString& NowName, bool) {
    TEditorMainForm* main = EditorMainForm();
    return main ? main->GetNewFileName_Save(NowName) : QString();
}

void TWorkFilerForm::RenameA(const QString& AFileName, const QString& BFileName, bool DoOpen) {
    TShellDatas& s = ShellDatas();
    // The hand-over's program-wide values live only for this call.
    const auto reset = qScopeGuard([&s] {
        s.RenamingOldFileName.clear();
        s.FileRenaming = false;
        ChildEditorDatas().OpenReadOnlyType = 0;
        s.Close_Open_WorkFileIndex = -1;
        s.Close_Open_TabIndex = -1;
    });
    ReportErrors(kUnit, "RenameA", MsgOwner(), [&] {
        TEditorMainForm* main = EditorMainForm();
        // 1.
        int32_t row = GetWorkFileListIndex(AFileName);
        if (row < 0) return;
        const QString number = Cell(row, kNoCol);
        const bool openHere = !Cell(row, kOpenColumn).isEmpty();
        ChildEditorDatas().OpenReadOnlyType = Cell(row, kReadOnlyCol).isEmpty() ? 2 : 1;
        s.Close_Open_WorkFileIndex = row;
        // 2. The document comes to the front, so that its tab and caret are the ones kept.
        if (main && main->FileNameTabControl) {
            if (openHere) {
                main->OpenFile(AFileName, AFileName);
                QCoreApplication::processEvents();
            }
            s.Close_Open_TabIndex = int32_t(main->FWindowTabStr.indexOf(AFileName));
        }
        // 3.
        bool caretKept = false;
        int64_t caretIndex = 0;
        int32_t caretOver = 0;
        if (TChildEditorForm* child = main ? main->GetChildFormFrom(AFileName) : nullptr;
            child && child->ChildEditor && child->Common()) {
            if (!child->SavedEditorInfo) {
                child->DoSaveEditorInfo();
                child->SavedEditorInfo = true;
            }
            const TCommonData& c = *child->Common();
            s.CurrentChildWordWrap = c.C_ShowOption.Contains(soWordWrap);
            caretIndex = c.C_CurCharIndex;
            caretOver = c.C_CurOverCharX;
            caretKept = true;
        }
        // 4.
        s.FileRenaming = true;
        s.RenamingOldFileName = AFileName;
        // 5.
        CloseWorkFileA(row);
        const bool renamed = RenameIndWorkDirA(row, AFileName, false, BFileName);
        const QString now = renamed ? BFileName : AFileName;
        if (DoOpen) OpenWorkFileA(row);
        QCoreApplication::processEvents();
        row = GetWorkFileListIndex(now);
        // 6.
        if (openHere && row >= 0) {
            SetCell(row, kNoCol, number);
            SetCell(row, kOpenColumn, QStringLiteral("●"));
            SetCell(row, kAppColumn, QString::number(MirezaDatas().AppNumber));
            if (TWindowsListForm* list = WindowsListDatas().WindowsListForm) list->SetActiveSymbol(now);
        }
        // 7.
        if (row >= 0) {
            for (size_t i = 0; i < WorkFileListView.size(); ++i)
                WorkFileListView[i].Selected = int32_t(i) == row;
            ItemIndex = row;
            if (ListView) {
                RefreshListView();
                ShowRow(row);
            }
        }
        if (TChildEditorForm* child = main && caretKept ? main->GetChildFormFrom(now) : nullptr;
            child && child->ChildEditor) {
            if (TCustomEditor* pane = child->ChildEditor->ActiveEditor()) {
                if (child->Common()->C_ShowOption.Contains(soWordWrap))
                    MoveCurCharIndex(pane, caretIndex - caretOver, 0, 1);
                else
                    MoveCurCharIndex(pane, caretIndex, caretOver, 1);
            }
        }
        if (!renamed && AFileName != BFileName)
            MessageDlgCenterPos(
                GetMsg_Dir_FileName(AFileName) +
                    QStringLiteral(
                        "\r\nのワークファイルフォルダが見つからないため、名前を変更できませんでした。"),
                mtInformation, mbOKOnly, mbOK, MsgOwner());
    });
}

bool TWorkFilerForm::RenameIndWorkDirA(int32_t AIndex, const QString& AFileName, bool Closing,
                                       const QString& BFileName) {
    bool done = false;
    ReportErrors(kUnit, "RenameIndWorkDirA", MsgOwner(), [&] {
        QString entry, entryText, useWorkDir;
        const QStringList folders = WorkFileFolders(AFileName, entry, entryText, useWorkDir);
        if (folders.isEmpty()) return;
        for (const QString& dir : folders)
            if (!QFileInfo(dir).isDir()) return;
        SetCell(AIndex, kFileSetColumn, QString());
        try {
            SaveFileNameToWorkDir(BFileName, entry, entryText, useWorkDir);
        } catch (...) {
            // Records naming two files would lose the document at its next opening: back to the old name.
            try {
                SaveFileNameToWorkDir(AFileName, entry, entryText, useWorkDir);
            } catch (...) {
            }
            throw;
        }
        SetFileNamed(folders.first() + QStringLiteral("FileInfo.dat"));
        RenameBookMarks(AFileName, BFileName);
        done = true;
        if (Closing) return;
        ChangeFileNameTo(AIndex, BFileName);
        if (TWindowsListForm* list = WindowsListDatas().WindowsListForm) {
            const int32_t at = list->GetWindowsListIndex(AFileName);
            if (at >= 0) list->ChangeFileNameTo(at, BFileName);
        }
        const int32_t tab = ShellDatas().Close_Open_TabIndex;
        TEditorMainForm* main = EditorMainForm();
        if (main && main->FileNameTabControl && tab >= 0 && tab < main->FWindowTabStr.size() &&
            tab < main->FileNameTabControl->count()) {
            main->FWindowTabStr[tab] = BFileName;
            main->FileNameTabControl->setTabText(tab, main->GetTabName(BFileName, tab));
        }
    });
    return done;
}
