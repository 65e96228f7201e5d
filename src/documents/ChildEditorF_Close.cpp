// Closing a document window: the close question, the work folder kept, renamed or deleted, the
// document taken out of the tabs and the tool windows, and the next window activated.
// A close that fails while asking or saving keeps the window and its work folder as they were.
#include "ChildEditorF_Close.h"
#include "ChildEditorF.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors_ListInfo.h"
#include "editor/store/Editors_Types.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Clock.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "settings/OptionF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"
#include "shell/SessionEnd.h"
#include "shell/Mireza_SmallDialogs.h"
#include "tools/BookMarkF.h"
#include "tools/RecentFilesF.h"
#include "workfolders/WorkFilerF.h"

namespace {

// The document name at NextActiveType for a close of entry Pos of Count entries; empty for none.
QString NextActiveName(const QStringList& Names, int32_t Pos, uint8_t Type) {
    // Names must still hold the closing document, since Pos counts in that list. With fewer than
    // two entries there is no neighbour to go to, and a Pos of -1, an unlisted name, gives the
    // empty answer too.
    const int32_t n = int32_t(Names.size());
    if (n < 2 || Pos < 0 || Pos >= n) return {};
    int32_t next = -1;
    // With A, B, C, D open and C closing (Pos 2), type 1 gives A, type 2 gives B, types 3 and 4
    // give D. At the ends the choice turns inward: closing D gives C under types 3 and 4, closing
    // A gives B under types 1 and 2. No branch can give Pos itself.
    switch (Type) {
    case 1: next = Pos == 0 ? 1 : 0; break;
    case 2: next = Pos == 0 ? 1 : Pos - 1; break;
    case 3: next = Pos == n - 1 ? Pos - 1 : Pos + 1; break;
    case 4: next = Pos == n - 1 ? Pos - 1 : n - 1; break;
    default: return {};
    }
    return Names[next];
}

} // namespace

void CloseWorkFileRow(TWorkFilerForm& Panel, const QString& AFileName, double CloseTime, bool DeleteRow) {
    // Column kinds of the panel's rows.
    constexpr int32_t kAppColumn = 3, kTabColumn = 5, kClosedTimeColumn = 20, kClosedTimeAColumn = 33;
    const int32_t row = Panel.GetWorkFileListIndex(AFileName);
    if (row < 0) return;
    // Read before the cells are blanked. An empty or non-numeric cell leaves its flag false, and
    // the matching renumbering below is then skipped instead of being done against 0.
    bool hasTab = false, numbered = false;
    const int32_t tab = Panel.Cell(row, kTabColumn).toInt(&hasTab);
    const int32_t number = Panel.Cell(row, 0).toInt(&numbered);
    Panel.SetCell(row, kAppColumn, QString());
    Panel.SetCell(row, TWorkFilerForm::kOpenColumn, QString());
    Panel.SetCell(row, kTabColumn, QString());
    QString closed = DateTimeToStr(CloseTime);
    SetTimeStr(closed, 0, 0);
    Panel.SetCell(row, kClosedTimeColumn, closed);
    Panel.SetCell(row, kClosedTimeAColumn, QString::number(CloseTime, 'g', 15));
    if (DeleteRow) Panel.WorkFileListView.erase(Panel.WorkFileListView.begin() + row);
    // The tabs after the closed one move up by one; so do the row numbers after a deleted row.
    for (int32_t i = 0; i < int32_t(Panel.WorkFileListView.size()); ++i) {
        // Closing tab 2 of 4 turns tabs 3 and 4 into 2 and 3, whether or not the row goes. Row
        // numbers move only when the row was deleted: without a gap there is nothing to close.
        // Rows with an empty tab cell keep it empty.
        bool ok = false;
        const int32_t t = Panel.Cell(i, kTabColumn).toInt(&ok);
        if (ok && hasTab && t > tab) Panel.SetCell(i, kTabColumn, QString::number(t - 1));
        const int32_t n = Panel.Cell(i, 0).toInt(&ok);
        if (ok && DeleteRow && numbered && n > number) Panel.SetCell(i, 0, QString::number(n - 1));
    }
}

void CloseRecentFileRows(TRecentFilesForm& Recent, const QString& AFileName) {
    // Logical columns of the rows: the instance number and the full path.
    constexpr int32_t kAppColumn = 1, kFullNameColumn = 9;
    for (TListRow& row : Recent.RecentFilesListView) {
        if (Recent.Column(row, kFullNameColumn) != AFileName) continue;
        // RO_ItemOrders gives where the logical column stands, and SubItems leaves out the first
        // column, hence the minus one: order 3 is SubItems[2]. Order 0 gives -1 and is passed
        // over, as is a row too short to have the cell.
        const int32_t at = Recent.RO_ItemOrders[kAppColumn] - 1;
        if (at >= 0 && at < row.SubItems.size()) row.SubItems[at].clear();
    }
}

// The work-folder question: keep the work files (a name for an unnamed document), delete them, or
// cancel the close.
static void AskKeepWorkFile(TChildEditorForm* Form, bool& CanClose) {
    TCommonData& c = *Form->Common();
    TShellDatas& s = ShellDatas();
    if (!WorkFilerDatas().WorkFilerForm) return;
    const TCommonOptionForm* o = CommonOptionForm();
    const bool confirm = o && o->FConfirmSaveWorkFile;
    // The question is left out only when confirming is off and the document is named or being
    // renamed. An unnamed document outside a rename is asked about even with confirming off,
    // because its work files need a name to be kept.
    if (!confirm && !(!c.C_FileNamed && !s.FileRenaming)) {
        Form->OpeWorkFileType = owfSave;
        CanClose = true;
        return;
    }
    QString text = GetMsg_Dir_FileName(Form->ChildName) + QStringLiteral("\r\n\r\n") +
                   QStringLiteral("ベルダファイルを残しておきますか？");
    if (!c.C_FileNamed) text += QStringLiteral("\r\n\r\n") + QStringLiteral("残しておく場合は新しい名前をつけてください。");
    TEditorMainForm* main = EditorMainForm();
    const int answer = MessageDlgCenterPos(text, mtConfirmation, mbYesNoCancel, mbYes, main);
    Form->repaint();
    if (answer == mrYes) {
        // The name is only noted here; FormClose does the renaming. An empty one, which a missing
        // main window gives as well, calls the close off rather than dropping the work files.
        Form->AfterName = main ? main->GetNewFileName_Save(c.C_CurrentFileName) : QString();
        if (!Form->AfterName.isEmpty()) {
            Form->OpeWorkFileType = owfSave;
            CanClose = true;
        } else {
            CanClose = false;
        }
    } else if (answer == mrNo) {
        Form->OpeWorkFileType = owfDelete;
        CanClose = true;
    } else {
        CanClose = false;
    }
}

// CanClose comes in true from closeEvent and is turned false to refuse. The outcome for the work
// folder is left in OpeWorkFileType and AfterName, which FormClose reads, so the two must run in
// this order for one close.
void TChildEditorForm::FormCloseQuery(bool& CanClose) {
    if (!ChildEditor) return;
    TShellDatas& s = ShellDatas();
    // 1.
    AfterName.clear();
    if (Closed) return;
    // 2. Closed by another instance, or the process is asked to end: the work files stay, unasked.
    if (s.CloseByOtherApp || SessionEndingBySignal()) {
        OpeWorkFileType = owfSave;
        Closed = true;
        return;
    }
    TEditorMainForm* main = EditorMainForm();
    const bool answered = ReportErrors("ChildEditorF", "FormCloseQuery", main, [&] {
        TCommonData& c = *Common();
        // 4.
        s.FileClosing = true;
        // owfNone is what the early returns below leave behind. For it FormClose goes on to delete
        // the work folders, unless a changed name is pending or a rename is under way; an unnamed
        // document without text therefore goes without a question.
        OpeWorkFileType = owfNone;
        if (!main) return;
        // 5.
        if (main->IsNewFileClosingForReopen || s.FileRenaming || s.DoCloseBeforeOpenType == 1 ||
            (!c.C_FileNamed && c.C_LastCharIndex <= 0))
            return;
        // 6.
        const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        if (s.DoCloseAfterOpen || s.DoCloseAfterSave || s.WorkFileViewing ||
            (s.WorkFilerClosing && !s.DoConfirmSaveWhenClose) || (panel && panel->From_WF_Type != 0)) {
            // Reached before the change count is looked at, so even a changed document closes here
            // unasked, with its work files kept.
            OpeWorkFileType = owfSave;
            return;
        }
        // 7., 8.
        if (c.C_FileChangeCount > 0) {
            int32_t answer = 1;
            if (main->DoQuestionWhitchSave) {
                // On quitting, the main window may be minimised or covered; it is brought up first
                // so that the question can be seen.
                if (s.DoAppQuit) {
                    main->Application_Restore();
                    main->raise();
                    main->activateWindow();
                }
                answer = GetClosingChangedFileType(1);
            }
            repaint();
            switch (answer) {
            case 0:
                if (!main->SaveAsMenu_Closing(this)) {
                    CanClose = false;
                    break;
                }
                OpeWorkFileType = owfSave;
                c.C_FileNamed = true;
                if (!s.DoSaveAsAnotherName && !c.C_ChangedFileName.isEmpty()) {
                    const QString changed = c.C_ChangedFileName;
                    ChangeWindowName(changed);
                    c.C_CurrentFileName = changed;
                    c.C_ChangedFileName.clear();
                }
                s.DoSaveAsAnotherName = false;
                break;
            case 1:
                AskKeepWorkFile(this, CanClose);
                break;
            case 2:
                CanClose = false;
                s.AllFileClosing = false;
                break;
            case 3:
                CanClose = false;
                s.ClosingDefinedFiles = false;
                s.AllFileClosing = false;
                s.ContinueClosing = false;
                break;
            default:
                break;
            }
        } else {
            AskKeepWorkFile(this, CanClose);
        }
    });
    // A failure while asking or saving keeps the window open: nothing is decided about its work files.
    if (!answered) {
        CanClose = false;
        OpeWorkFileType = owfSave;
        AfterName.clear();
    }
    // 9.
    Closed = CanClose;
}

// Carries out what FormCloseQuery decided. The order counts: the tab position is read before the
// tab is removed, the state is saved before the files close, the files close before their folder
// is renamed or deleted, and ChildName is cleared last because the tab and the rows are found by
// it.
void TChildEditorForm::FormClose() {
    TShellDatas& s = ShellDatas();
    TEditorMainForm* main = EditorMainForm();
    ReportErrors("ChildEditorF", "FormClose:2", main, [&] {
        if (!ChildEditor) return;
        TCommonData& c = *Common();
        // 2.
        if (c.C_IsFreezingSelection || c.C_IsFreezingHotFound) {
            if (c.C_IsReadOnly && !c.C_ReadOnlyA) c.C_IsReadOnly = false;
            c.C_IsFreezingSelection = c.C_IsFreezingHotFound = false;
        }
        // 3.
        RegisWrite_OpenFile(ChildName, 0);
        for (const QString& dir : c.C_UseWorkDirs) RegisWrite_IndWorkDir(dir, false);
        // 4. Closing so that the file opens again: the replacing window takes the positions.
        if (s.DoCloseBeforeOpenType == 2 || s.FileRenaming) {
            // Only a rename saves the editor state here. The return leaves just this lambda: tab,
            // panel row, window count and work folder stay untouched, while the steps after the
            // lambda still run.
            if (s.FileRenaming) {
                DoSaveEditorInfo();
                if (ChildEditor->FActiveEditor) SaveAddingAccentInfo(ChildEditor->FActiveEditor);
            }
            ChildEditor->CloseFiles();
            Closed = true;
            return;
        }
        // 5. A document whose changes were not saved when the process was asked to end keeps the
        // close time it had: the next start names it as left with changes, as after a crash.
        if (!(SessionEndingBySignal() && c.C_FileChangeCount > 0))
            ChildCloseTime = DateTimeFromQDateTime(QDateTime::currentDateTime());
        SetItemInfo(true);
        SaveFormInfoB();
        TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        int32_t pos = -1;
        if (main) {
            // 7.
            pos = int32_t(main->FWindowTabStr.indexOf(ChildName));
            const int32_t tab = main->FileNameTabControl ? main->FileNameTabControl->currentIndex() : -1;
            s.NextActiveFileName.clear();
            if (!s.AllFileClosing && pos >= 0 && pos == tab)
                s.NextActiveFileName = NextActiveName(main->FWindowTabStr, pos, MirezaDatas().NextActiveType);
            // 8.
            if (StartActiveTickCount > 0) NewActiveTimes += uint32_t(plat::MonotonicMs() - StartActiveTickCount);
            // 9.
            main->RemoveWindowTab(this);
            // 11. The panel's row of the document.
            if (panel) {
                CloseWorkFileRow(*panel, ChildName, ChildCloseTime, !s.FileRenaming && OpeWorkFileType != owfSave);
                // UseMDIChildCount still includes this window, as it is lowered in step 15, so 1
                // means that the last one is closing.
                if (MirezaDatas().UseMDIChildCount <= 1) panel->Reset_From_WF_Direct_Closing(false);
            }
            // 12. The bookmark and recent-files rows of the document are no longer open in this instance.
            if (TBookMarkForm* marks = BookMarkWindow()) marks->ChildClosed(ChildName);
            if (TRecentFilesForm* recent = ToolFormsDatas().RecentFilesForm) CloseRecentFileRows(*recent, ChildName);
        }
        // 13. The state files; a failure here is told and the close goes on.
        ReportErrors("ChildEditorF", "FormClose:1", main, [&] {
            DoSaveEditorInfo();
            if (ChildEditor->FActiveEditor) SaveAddingAccentInfo(ChildEditor->FActiveEditor);
            ChildEditor->CloseFiles();
        });
        // 14. The work folder.
        if (panel && !LoadFailedClosing) {
            // The first case that applies wins: a name given in the question, then the decision in
            // OpeWorkFileType, then a pending changed name, then a rename, and otherwise deletion.
            // After a failed load the folder is not touched at all.
            if (!AfterName.isEmpty()) {
                const QString now = c.C_CurrentFileName;
                ChangeWindowName(AfterName);
                panel->ChangeFileName(now, AfterName, c.C_IndWorkDirName, c.C_MainUseWorkDir);
            } else if (OpeWorkFileType != owfNone) {
                QuestionNewFile();
            } else if (!c.C_ChangedFileName.isEmpty()) {
                panel->ChangeFileName(c.C_CurrentFileName, c.C_ChangedFileName, c.C_IndWorkDirName,
                                      c.C_MainUseWorkDir);
            } else if (s.FileRenaming) {
                panel->ChangeFileName(c.C_CurrentFileName, c.C_CurrentFileName, c.C_IndWorkDirName,
                                      c.C_MainUseWorkDir);
            } else {
                for (const QString& dir : c.C_UseWorkDirs)
                    if (dir != c.C_MainUseWorkDir) panel->DeleteIndWorkDir(QString(), dir);
                panel->DeleteIndWorkDir(c.C_CurrentFileName, c.C_MainUseWorkDir);
            }
        }
        // 15.
        if (MirezaDatas().UseMDIChildCount > 0) MirezaDatas().UseMDIChildCount -= 1;
        if (MirezaDatas().UseMDIChildCount == 0) {
            if (TOptionForm* options = OptionDatas().OptionForm) options->SetActiveFileSymbol(false);
            if (main) {
                main->FCurrentFocus = 0;
                // The caret's line and column no longer belong to any document.
                main->ResetEditorStatusBar();
            }
        }
        // 17.
        if (main && main->FActiveChild == this) {
            // Cleared only while they still belong to this window; another window may have become
            // active already, and its pointers must stay.
            main->FActiveChild = nullptr;
            main->ActiveChildEditors = nullptr;
        }
        if (MirezaDatas().CurrentChildName == ChildName) MirezaDatas().CurrentChildName.clear();
        ChildName.clear();
        OptionName.clear();
        SelfDefaultStates.clear();
        c.C_Accessed = false;
        if (s.FileRenaming && !c.C_FileNamed) s.FileRenaming = false;
    });
    // 18.
    s.FileClosing = false;
    Closed = true;
    if (main) main->KeepWorkFileListCurrent();
    // 19. The next window comes to the front once this one is gone.
    if (!s.ClosingAllToFinish && !s.AllFileClosing && main && !s.NextActiveFileName.isEmpty() &&
        MirezaDatas().UseMDIChildCount > 0) {
        const QString next = std::exchange(s.NextActiveFileName, QString());
        if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm; panel && panel->From_WF_Direct_Closing)
            panel->DirectClosingFileName = next;
        // After the area has settled on a window of its own choice.
        QMetaObject::invokeMethod(main, [main, next] {
            // The window is looked up by name only when the queued call runs, because it may
            // itself have closed by then; in that case nothing is activated.
            if (TChildEditorForm* f = main->GetChildFormFrom(next))
                if (QMdiSubWindow* sub = f->SubWindow()) main->MDIClient->setActiveSubWindow(sub);
        }, Qt::QueuedConnection);
    }
    s.NextActiveFileName.clear();
}

// Settles the work folder when no name was given in the question. A document with a name, or with
// one pending, has its folders deleted under owfDelete or carried over to the pending name; under
// owfSave without a pending name nothing is to be done.
void TChildEditorForm::QuestionNewFile() {
    TShellDatas& s = ShellDatas();
    TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
    if (!ChildEditor || !panel || s.CloseByOtherApp) return;
    TCommonData& c = *Common();
    const auto deleteFolders = [&] {
        for (const QString& dir : c.C_UseWorkDirs)
            if (dir != c.C_MainUseWorkDir) panel->DeleteIndWorkDir(QString(), dir);
        panel->DeleteIndWorkDir(c.C_CurrentFileName, c.C_MainUseWorkDir);
    };
    if (c.C_FileNamed || !c.C_ChangedFileName.isEmpty()) {
        if (OpeWorkFileType == owfDelete)
            deleteFolders();
        else if (!c.C_ChangedFileName.isEmpty())
            panel->ChangeFileName(c.C_CurrentFileName, c.C_ChangedFileName, c.C_IndWorkDirName, c.C_MainUseWorkDir);
        return;
    }
    if (OpeWorkFileType == owfSave) {
        const QString name = panel->NameNewFile(c.C_CurrentFileName, c.C_IndWorkDirName, c.C_MainUseWorkDir);
        // Work files of an unnamed document are kept only under a name: an empty answer from
        // NameNewFile has the folders deleted, as under owfDelete.
        if (!name.isEmpty())
            ChangeWindowName(name);
        else
            deleteFolders();
    } else if (OpeWorkFileType == owfDelete) {
        deleteFolders();
    }
}

// Counts on FormClose having lowered UseMDIChildCount: the main window is reset only when no
// document window remains, and not while ClosingAllToFinish is set.
void TChildEditorForm::FormDestroy() {
    if (!ChildEditor) return;
    TShellDatas& s = ShellDatas();
    TEditorMainForm* main = EditorMainForm();
    if (s.ClosingAllToFinish || !main || MirezaDatas().UseMDIChildCount != 0) return;
    ReportErrors("ChildEditorF", "FormDestroy", main, [&] {
        main->FActiveChild = nullptr;
        main->ActiveChildEditors = nullptr;
        MirezaDatas().AppWorking = false;
        s.MainActivatedInEditor = false;
        main->MergeChildMenu(nullptr);
    });
}

void TChildEditorForm::ChildFormClose() {
    if (CHI_Working) return;
    if (QMdiSubWindow* sub = SubWindow())
        sub->close();
    else
        close();
}

void TChildEditorForm::CHI_CloseItemClick() {
    TShellDatas& s = ShellDatas();
    s.CurCloseType = cfSingle_Menu;
    // Its destructor clears CurCloseType on every way out, a refused close or an exception
    // included, so the menu's close type cannot stick to a later close.
    struct Reset {
        ~Reset() { ShellDatas().CurCloseType = cfNone; }
    } reset;
    ChildFormClose();
}

// An ignored event keeps the window open, which is how both a busy window and a refused question
// are answered. FormClose runs only after FormCloseQuery agreed, since it cannot be called off
// halfway.
void TChildEditorForm::closeEvent(QCloseEvent* Event) {
    if (CHI_Working) {
        Event->ignore();
        return;
    }
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        Event->ignore();
        return;
    }
    FormClose();
    Event->accept();
}
