// The panel's open and close commands: a work file opens by its real file name (the main window's open
// routine restores the document from its work folder or hands it to the instance that has it), a close
// keeps the work files; the opens through the open dialogs; closing and selecting by individual work
// folder entry. Every busy flag is set by a guard, so a failure leaves none behind.
#include "WorkFilerF.h"

#include "documents/ChildEditorF.h"
#include "fileio/File_OpenF.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "settings/OptionF.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_DiskSearchFiles.h"
#include "shell/Mireza_SmallDialogs.h"
#include "shell/Mireza_AppMessages.h"
#include "shell/Mireza_Datas.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QScopeGuard>

namespace {

// Turns panel commands into calls on the main window, with the row data as the only input. A
// command first calls TakeListViewRows, then goes by ItemIndex or by the Selected marks, and
// passes on file names read from the cells rather than row numbers. OpenWorkFiles and
// CloseWorkFilesA take several rows and fall back to the single-row routines when at most one is
// marked. From_WF_Type, AppWorking and the opening and closing flags are shared state that is
// raised only around the calls they describe. With SelectQuit set, several commands close the
// panel before the main window does its work.
constexpr const char* kUnit = "WorkFilerF";

// Sets Flag to Value until the end of the scope, then back to Reset.
template <class T> auto Hold(T& Flag, T Value, T Reset) {
    Flag = Value;
    return qScopeGuard([&Flag, Reset] { Flag = Reset; });
}

} // namespace

// The answer changes once a command has closed the panel: a message asked for before close()
// belongs to the panel, one asked for after it to the main window. That is why it is called afresh
// for each message and not stored.
QWidget* TWorkFilerForm::MsgOwner() {
    if (isVisible()) return this;
    return EditorMainForm();
}

void TWorkFilerForm::ShowRow(int32_t Row) {
    if (!isVisible() || !ListView || Row < 0 || Row >= ListView->topLevelItemCount()) return;
    ListView->scrollToItem(ListView->topLevelItem(Row));
}

// Stays silent when the list is empty or DoCloseBeforeOpenType is not 0, so callers must return
// after it whether or not a message appeared.
void TWorkFilerForm::SelectItemDlg() {
    if (WorkFileListView.empty() || ShellDatas().DoCloseBeforeOpenType != 0) return;
    DoBeep();
    MessageDlgCenterPos(QStringLiteral("ベルダファイルリストを選択してください"), mtInformation, mbOKOnly,
                        mbOK, MsgOwner());
}

// An index whose name cell is empty is ignored. The flag covers only the OpenFile call and is down
// again when the caller goes on.
void TWorkFilerForm::OpenWorkFileA(int32_t AIndex) {
    TEditorMainForm* main = EditorMainForm();
    const QString name = Cell(AIndex, kFullNameColumn);
    if (!main || name.isEmpty()) return;
    const auto fromPanel = Hold(OpenFileFromWorkFiler, true, false);
    main->OpenFile(name, name, ccAuto, -1, 3, true);
}

void TWorkFilerForm::OpenWorkFile() {
    if (IsAppWorking()) return;
    TShellDatas& s = ShellDatas();
    const auto type = Hold<uint8_t>(From_WF_Type, 1, 0);
    const auto opening = Hold(s.WorkFilesOpening, true, false);
    // These guards stand outside the ReportErrors call, so they run only after it has returned, on
    // early returns as well as on errors.
    const auto nameType = qScopeGuard([&s] { s.FileNameType = 0; });
    ReportErrors(kUnit, "OpenWorkFile", MsgOwner(), [&] {
        TakeListViewRows();
        if (ItemIndex < 0 || size_t(ItemIndex) >= WorkFileListView.size()) {
            SelectItemDlg();
            return;
        }
        if (SelectQuit)
            close();
        else if (isVisible())
            ListView->setFocus();
        const QString name = Cell(ItemIndex, kFullNameColumn);
        // The check comes after the panel may have closed, so a bad name is reported over the main
        // window in that case.
        if (!IsRightFileName(name)) {
            MessageDlgCenterPos(GetMsg_Dir_FileName(name) +
                                    QStringLiteral("\r\nファイル名が正しくありません。"),
                                mtInformation, mbOKOnly, mbOK, MsgOwner());
            return;
        }
        OpenWorkFileA(ItemIndex);
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // The file is open in another instance, which was asked to show it.
        QString file;
        // The record is read again after the message is posted and then cleared, so the next open
        // does not meet it. The other window is brought forward from here only if the second read
        // gives an empty file name. With no window recorded, or one that is gone, the command goes
        // on as for a document opened here.
        quint64 other = 0;
        RegisRead_Active_App_File(file, other);
        if (other != 0 && WindowExists(other)) {
            Post_Msg(other, UM_Active_App_File, 0);
            RegisRead_Active_App_File(file, other);
            RegisWrite_Active_App_File(QString(), 0);
            if (file.isEmpty()) RegisForegroundWindow(other);
            return;
        }
        // 0 leaves the document's C_FileNamed as it is; 2 sets it to true and any other value to
        // false. The guard above puts FileNameType back to 0 only after this has been read.
        if (s.FileNameType != 0)
            if (TChildEditorForm* child = main->ActiveChildForm(); child && child->Common())
                child->Common()->C_FileNamed = s.FileNameType == 2;
        // The document window is activated after the panel, so that the panel does not end up in
        // front of the file just opened.
        if (!SelectQuit && isVisible()) {
            activateWindow();
            if (TChildEditorForm* child = main->ActiveChildForm()) child->activateWindow();
        }
    });
}

void TWorkFilerForm::OpenWorkFiles() {
    if (IsAppWorking()) return;
    const auto opening = Hold(ShellDatas().WorkFilesOpening, true, false);
    // Clears OptionResult at the end of the whole command, including the single-file path, so an
    // answer left there does not reach a later command.
    const auto batch = qScopeGuard([] {
        if (TOptionForm* options = OptionDatas().OptionForm) options->OptionResult = false;
    });
    ReportErrors(kUnit, "OpenWorkFiles", MsgOwner(), [&] {
        TakeListViewRows();
        // The names are copied before the first file is opened, so the loop does not depend on the
        // rows keeping their order or number while documents open.
        std::vector<QString> names;
        for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i)
            if (WorkFileListView[size_t(i)].Selected) names.push_back(Cell(i, kFullNameColumn));
        if (names.size() <= 1) {
            OpenWorkFile();
            return;
        }
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // Raised only after the single-file branch, since OpenWorkFile makes its own IsAppWorking
        // test.
        const auto working = Hold(MirezaDatas().AppWorking, true, false);
        // Header clicks are off during the batch so that the user cannot start a sort in the
        // middle of it; the guard turns them on again even if an open throws.
        ListView->header()->setSectionsClickable(false);
        const auto sorting = qScopeGuard([this] { ListView->header()->setSectionsClickable(true); });
        if (SelectQuit)
            close();
        else if (isVisible())
            ListView->setFocus();
        const auto fromPanel = Hold(OpenFileFromWorkFiler, true, false);
        for (const QString& name : names) {
            main->OpenFile(name, name, ccAuto, -1, 3, true);
            main->repaint();
            Delay(50);
        }
    });
}

void TWorkFilerForm::CloseWorkFile() {
    const auto closing = Hold(ShellDatas().WorkFilerClosing, true, false);
    TakeListViewRows();
    if (ItemIndex < 0 || size_t(ItemIndex) >= WorkFileListView.size()) {
        SelectItemDlg();
        return;
    }
    CloseWorkFileA(ItemIndex);
}

// Does nothing for a row whose open column is empty, so RenameA can call it without testing
// whether the document is open. A document that another instance has open, or that is being worked
// on, is left alone.
void TWorkFilerForm::CloseWorkFileA(int32_t AIndex) {
    ReportErrors(kUnit, "CloseWorkFileA", MsgOwner(), [&] {
        TEditorMainForm* main = EditorMainForm();
        if (!main || Cell(AIndex, kOpenColumn).isEmpty()) return;
        const QString name = Cell(AIndex, kFullNameColumn);
        if (main->IsOpeningByOtherApp_Msg_Close(name) || main->IsWorking(name)) return;
        {
            // The inner block lowers AppWorking as soon as CloseFile returns or throws, before the
            // panel is activated.
            const auto working = Hold(MirezaDatas().AppWorking, true, false);
            main->CloseFile(name);
        }
        if (!SelectQuit && isVisible()) activateWindow();
    });
}

void TWorkFilerForm::CloseWorkFiles() {
    const auto closing = Hold(ShellDatas().WorkFilerClosing, true, false);
    CloseWorkFilesA();
}

void TWorkFilerForm::CloseWorkFilesA() {
    ReportErrors(kUnit, "CloseWorkFilesA", MsgOwner(), [&] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        TakeListViewRows();
        if (SelectQuit) close();
        const auto selected = std::count_if(WorkFileListView.begin(), WorkFileListView.end(),
                                            [](const TRow& r) { return r.Selected; });
        // The count is of marked rows, not of rows that can be closed. With three marked and only
        // one open in this instance, the batch path still runs and closes that one; with none open
        // here the loop simply has nothing to do.
        if (selected > 1) {
            if (!Check_CanOperate(11, MsgOwner())) return;
            std::vector<std::pair<int32_t, QString>> rows;
            for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i)
                if (WorkFileListView[size_t(i)].Selected && !Cell(i, kOpenColumn).isEmpty() &&
                    IsSameApp(Cell(i, kAppColumn)))
                    rows.emplace_back(i, Cell(i, kFullNameColumn));
            {
                TShellDatas& s = ShellDatas();
                const auto working = Hold(MirezaDatas().AppWorking, true, false);
                const auto closeType = Hold(s.CurCloseType, cfWorkFileFolderForm, cfNone);
                const auto type = Hold<uint8_t>(From_WF_Type, 2, 0);
                ListView->header()->setSectionsClickable(false);
                const auto sorting = qScopeGuard([this] { ListView->header()->setSectionsClickable(true); });
                // The row number serves only for scrolling and the name does the closing. If rows
                // shift during the loop, the wrong line may be shown for a moment but the right
                // file is closed, and ShowRow ignores a number past the end.
                for (const auto& [row, name] : rows) {
                    if (isVisible()) {
                        ShowRow(row);
                        Delay(50);
                    }
                    main->CloseChildForm_Serial(name, false);
                }
            }
            if (!SelectQuit && isVisible()) activateWindow();
            return;
        }
        if (ItemIndex < 0 && selected == 0) {
            SelectItemDlg();
            return;
        }
        // One marked row without a current row ends here quietly, as the message above is only for
        // a list with no mark at all.
        if (ItemIndex < 0 || !Check_CanOperate(1, MsgOwner())) return;
        const auto type = Hold<uint8_t>(From_WF_Type, 2, 0);
        CloseWorkFileA(ItemIndex);
    });
}

void TWorkFilerForm::OpenFile_Same() {
    if (IsAppWorking()) return;
    const auto type = Hold<uint8_t>(From_WF_Type, 1, 0);
    ReportErrors(kUnit, "OpenFile_Same", MsgOwner(), [&] {
        TEditorMainForm* main = EditorMainForm();
        TakeListViewRows();
        if (ItemIndex < 0 || size_t(ItemIndex) >= WorkFileListView.size()) {
            SelectItemDlg();
            return;
        }
        if (!main) return;
        const QString name = Cell(ItemIndex, kFullNameColumn);
        const TCharacterCodeType code = GetCharCodeFrom(Cell(ItemIndex, kCodeCol));
        const bool wasShowing = isVisible();
        if (SelectQuit) close();
        TempFileOpenShowType = fosWorkFiler_Same;
        const bool opened = main->OpenFile_Same(name, code, 0, false, -1);
        // The panel comes back if it was showing, except when SelectQuit is set and the open
        // succeeded. A failed open therefore returns the user to the list even though the panel
        // was closed beforehand.
        if (wasShowing && !(SelectQuit && opened)) show();
        if (opened) {
            main->activateWindow();
            if (TChildEditorForm* child = main->ActiveChildForm()) child->repaint();
        }
        SetActiveIndex(main->ActiveChildDocName());
    });
}

void TWorkFilerForm::ActiveFileInfoPopItemClick() {
    ReportErrors(kUnit, "ActiveFileInfoPopItemClick", MsgOwner(), [&] {
        TakeListViewRows();
        if (ItemIndex < 0 || size_t(ItemIndex) >= WorkFileListView.size()) {
            SelectItemDlg();
            return;
        }
        QString line;
        ViewFile(Cell(ItemIndex, kFullNameColumn), GetCharCodeFrom(Cell(ItemIndex, kCodeCol)), -1, 1, 3, 0, this,
                 line);
    });
}

void TWorkFilerForm::ShowFolderPopItemClick() {
    ReportErrors(kUnit, "ShowFolderPopItemClick", MsgOwner(), [&] {
        TakeListViewRows();
        if (ItemIndex < 0 || size_t(ItemIndex) >= WorkFileListView.size()) {
            SelectItemDlg();
            return;
        }
        if (TEditorMainForm* main = EditorMainForm()) main->Expl_Open(Cell(ItemIndex, kFolderCol), false);
    });
}

void TWorkFilerForm::CopyFileNamePopItemClick() {
    ReportErrors(kUnit, "CopyFileNamePopItemClick", MsgOwner(), [&] {
        TakeListViewRows();
        if (ItemIndex < 0 || size_t(ItemIndex) >= WorkFileListView.size()) {
            SelectItemDlg();
            return;
        }
        if (TEditorMainForm* main = EditorMainForm())
            ShowCopyFileNameForm(main, Cell(ItemIndex, kFullNameColumn), this);
    });
}

void TWorkFilerForm::OpenFile_DirExtA(bool SameExt) {
    if (IsAppWorking()) return;
    const auto type = Hold<uint8_t>(From_WF_Type, 1, 0);
    ReportErrors(kUnit, "OpenFile_DirExtA", MsgOwner(), [&] {
        TEditorMainForm* main = EditorMainForm();
        TakeListViewRows();
        if (ItemIndex < 0 || size_t(ItemIndex) >= WorkFileListView.size()) {
            SelectItemDlg();
            return;
        }
        if (!main) return;
        const QString full = Cell(ItemIndex, kFullNameColumn);
        const QString suffix = QFileInfo(full).suffix();
        // QFileInfo::suffix gives only the last part, so "a.tar.gz" yields ".gz". A name without a
        // suffix yields ".*" even when SameExt is set.
        const QString ext = SameExt && !suffix.isEmpty() ? u'.' + suffix : QStringLiteral(".*");
        QString folder = Cell(ItemIndex, kFolderCol);
        if (folder.isEmpty()) folder = QFileInfo(full).path();
        if (!folder.endsWith(u'/')) folder += u'/';
        // The active document is compared before and after the dialog; if it is unchanged, as when
        // the dialog is cancelled, the panel's current row stays where it is.
        const QString before = main->ActiveChildDocName();
        main->OpenFile_Dlg(ftPlane, folder, ext);
        const QString after = main->ActiveChildDocName();
        if (after != before) SetActiveIndex(after);
    });
}

void TWorkFilerForm::SelectEx_WFF_In(const QString& AWorkDir, bool DoSelect, bool OnlyObjectWorkDir) {
    TakeListViewRows();
    QString dir = AWorkDir;
    // The comparison below is exact, so a folder given without its closing slash would match no
    // row.
    if (!dir.endsWith(u'/')) dir += u'/';
    int32_t first = -1;
    bool currentIn = false;
    for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i) {
        TRow& row = WorkFileListView[size_t(i)];
        if (Cell(i, kWorkFolderCol) == dir) {
            row.Selected = DoSelect;
            if (first < 0) first = i;
            if (i == ItemIndex) currentIn = true;
        } else if (OnlyObjectWorkDir) {
            row.Selected = false;
        }
    }
    // The current row moves only when it lies outside the folder. With rows 2 and 5 in the folder,
    // ItemIndex 0 becomes 2, while ItemIndex 5 stays. Unselecting never moves it.
    if (DoSelect && !currentIn && first >= 0) {
        ItemIndex = first;
        WorkFileListView[size_t(first)].Selected = true;
    }
    RefreshListView();
}

void TWorkFilerForm::Close_Delete_WFF_In(const QString& AWorkDir, uint8_t AType) {
    repaint();
    TakeListViewRows();
    const int32_t keep = ItemIndex;
    TEditorMainForm* main = EditorMainForm();
    // Remembered first because closing or deleting can change which document is active, and the
    // panel is set by this name at the end.
    const QString active = main ? main->ActiveChildDocName() : QString();
    QString dir = AWorkDir;
    if (!dir.endsWith(u'/')) dir += u'/';
    bool any = false;
    for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i) {
        // Marks are overwritten, not added to, so rows of other folders picked earlier carry no
        // mark when the command runs.
        WorkFileListView[size_t(i)].Selected = Cell(i, kWorkFolderCol) == dir;
        any = any || WorkFileListView[size_t(i)].Selected;
    }
    RefreshListView();
    if (any) {
        // Only 1 closes; any other AType deletes the marked items, so a new value needs its own
        // branch here.
        if (AType == 1)
            CloseWorkFiles();
        else
            DeleteSelectItems(false);
    }
    for (TRow& row : WorkFileListView)
        row.Selected = false;
    // The list may have become shorter, so the old index is capped: 7 with five rows left becomes
    // 4, an empty list gives -1, and -1 stays -1.
    ItemIndex = WorkFileListView.empty() ? -1 : std::min<int32_t>(keep, int32_t(WorkFileListView.size()) - 1);
    RefreshListView();
    SetActiveIndex(active);
}
