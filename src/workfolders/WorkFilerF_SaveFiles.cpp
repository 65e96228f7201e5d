// The panel's multi-save: choosing the documents in the panel's multiple-save layout (check boxes,
// ticks by conditions), asking the method of the run once, then opening, saving and closing again each
// selected row. A row another instance holds is never touched; a document whose save failed stays changed and
// is not counted as saved. And the search over the selected rows, which the search dialog starts and
// the search engine runs.
#include "WorkFilerF.h"

#include "documents/ChildEditorF.h"
#include "editor/store/EditProgressF.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_WinPoses.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "fileio/M_OpeCtrls.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_AppDirs.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Shows a notice with a single OK button over Owner. Questions with a choice, as in
// Skip_Stop_Process, call MessageDlgCenterPos themselves.
void information(const QString& Text, QWidget* Owner) {
    MessageDlgCenterPos(Text, mtInformation, mbOKOnly, mbOK, Owner);
}

} // namespace

// Decides by the text of the app column: an empty cell is held by no instance, otherwise the
// number must be this instance's own. With AppNumber 2, "" and "2" are operable, "3" and "x" are
// not.
bool TWorkFilerForm::IsOperableRow(int32_t Row) const {
    const QString app = Cell(Row, kAppColumn);
    if (app.isEmpty()) return true;
    bool numeric = false;
    const int32_t n = app.toInt(&numeric);
    // toInt gives 0 for text that is no number, so the flag is tested too; otherwise such a cell
    // would match an instance numbered 0.
    return numeric && n == MirezaDatas().AppNumber;
}

void TWorkFilerForm::ListOpenDocuments() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    const QList<TChildEditorForm*> forms = main->ChildForms();
    for (int32_t i = 0; i < int32_t(forms.size()); ++i) {
        const QString name = forms[i]->ChildName;
        if (name.isEmpty() || GetWorkFileListIndex(name) >= 0) continue;
        // The caption is built before the push, so with 4 rows the new one is numbered "5" and
        // sits at index 4. The view is not rebuilt here; a RefreshListView has to follow before
        // the rows are seen.
        WorkFileListView.push_back({QString::number(WorkFileListView.size() + 1), {}});
        const int32_t row = int32_t(WorkFileListView.size()) - 1;
        SetCell(row, kFullNameColumn, name);
        SetCell(row, kOpenColumn, QStringLiteral("●"));
        SetCell(row, kAppColumn, QString::number(MirezaDatas().AppNumber));
    }
}

// Runs the panel as a modal chooser. It saves nothing itself: the result is the ticks in
// WorkFileListView, SaveFileCount and DoSaveFiles, which SaveBtnClick_SaveFiles sets before the
// panel closes.
void TWorkFilerForm::ShowModal_SaveFiles(QWidget* Parent) {
    // The show type the opener chose; the main window's when it chose none of the mode's.
    const TWorkFilerShowType type = WorkFilerDatas().TempWorkFilerShowType;
    // The type also names the window position that FormShow reads and FormClose writes, so the
    // chooser keeps a place of its own.
    WorkFilerShowType = type >= wfsSaveFiles_Main ? type : wfsSaveFiles_Main;
    StandardForm = Parent ? Parent : static_cast<QWidget*>(EditorMainForm());
    SaveFiles_Doing = true;
    // The usual layout, caption and rows come back on every way out.
    struct Usual {
        TWorkFilerForm& panel;
        ~Usual() {
            // The flag falls first, because the layout and the list below are rebuilt according to
            // it.
            panel.SaveFiles_Doing = false;
            panel.setWindowTitle(GetCaption(panel.GetTempCaption(panel.TempCaption)));
            panel.SetControlsWhenShowingCheck();
            panel.RefreshListView();
        }
    } usual{*this};
    setWindowTitle(GetCaption(
        QStringLiteral("複数保存：保存するファイルにチェックをつけて[保存]ボタンを実行してください")));
    exec();
}

void TWorkFilerForm::SaveBtnClick() {
    ReportErrors("WorkFilerF", "SaveBtnClick", this, [&] {
        TakeListViewRows();
        if (SaveFiles_Doing) {
            // A refusal, such as no ticked row, leaves the panel open for another try.
            if (SaveBtnClick_SaveFiles(this)) close();
            return;
        }
        // Outside the choosing step: the selected rows, with the method asked per file.
        if (IsAppWorking() || WorkFileListView.empty()) return;
        if (ItemIndex < 0 || size_t(ItemIndex) >= WorkFileListView.size()) {
            SelectItemDlg();
            return;
        }
        if (!Check_CanOperate(2, this) || !EditorMainForm()) return;
        SaveFiles(this);
    });
}

// Asks whether to go on, and answers the running loop through shared flags: SaveFiles tests
// SavePluralFiles_Doing before it opens the next row, the search gets StopSearching. closeEvent
// calls this while From_WF_Type is 4 or more.
void TWorkFilerForm::Skip_Stop_Process(uint8_t) {
    ReportErrors("WorkFilerF", "Skip_Stop_Process", this, [&] {
        const bool saving = SavePluralFiles_Doing;
        if (saving) {
            if (!Do_Save_Plural(1, SavePluralMethod, SavePluralFormat, this)) SavePluralFiles_Doing = false;
        } else {
            if (MessageDlgCenterPos(QStringLiteral("処理を中止しますか?"), mtConfirmation, mbYesNo, mbNo,
                                    this) != mrYes)
                return;
            if (TEditorMainForm* main = EditorMainForm(); main && main->FSearch)
                main->FSearch->StopSearching = true;
        }
        // True only while the recorded progress window is being closed. A multiple save gets here
        // whatever the answer was, a search only after Yes.
        From_WF_SkipFile = true;
        const auto skip = qScopeGuard([this] { From_WF_SkipFile = false; });
        CloseRecordedEditProgress();
    });
}

void TWorkFilerForm::DiskSearchFrom_WF() {
    TEditorMainForm* main = EditorMainForm();
    ReportErrors("WorkFilerF", "DiskSearchFrom_WF", this, [&] {
        TakeListViewRows();
        if (IsAppWorking() || WorkFileListView.empty() || !main) return;
        if (ItemIndex < 0 || size_t(ItemIndex) >= WorkFileListView.size()) {
            information(QStringLiteral("ベルダファイルリストで\r\n検索するファイル（行）を選択してください。"), this);
            return;
        }
        if (!Check_CanOperate(12, this)) return;
        // Without the search dialog showing for it afterwards the panel is not left marked.
        const auto unmark = qScopeGuard([this] {
            const TSearchForm* dialog = SearchFormDatas().SearchForm;
            // A 5 left behind would make closeEvent and done refuse to close the panel although no
            // search is under way.
            if (From_WF_Type == 5 && !(dialog && dialog->isVisible())) From_WF_Type = 0;
        });
        // The dialog opens as the main window's internal search does, for the selected rows.
        TSearchFormDatas& d = SearchFormDatas();
        d.NextSearchFormShowType = sfsNone;
        d.NextSearchFormStandard = nullptr;
        d.SearchReplacing = false;
        SearchRunDatas().DiskFindObjectType = 0;
        From_WF_Type = 5;
        HideUpperControls();
        d.SearchMenuKind = smInternalSearch_WorkFiler;
        main->DoDiskFind();
    });
}

void TWorkFilerForm::HideUpperControls() {
    // ControlBtnsShowing is true when the upper controls are already hidden, so there is nothing
    // to do and no wait.
    if (ControlBtnsShowing || SaveFiles_Doing) return;
    HideWFFPageControl(true);
    Delay(250);
}

bool TWorkFilerForm::IsFileChanged(const QString& AFileName) {
    bool changed = false;
    ReportErrors("WorkFilerF", "IsFileChanged", this, [&] {
        QString entry, entryText, subFolder;
        // The folder may be followed by more text after "<+>"; "A<+>B" gives "A". It must end with
        // its separator, as the file name is appended directly.
        const QString folder = GetWorkFileFolderName(AFileName, entry, entryText, subFolder)
                                   .section(QStringLiteral("<+>"), 0, 0);
        if (folder.isEmpty() || !QFileInfo::exists(folder + QStringLiteral("FileInfo.dat"))) return;
        const TM_MemIniFile info(folder + QStringLiteral("FileInfo.dat"));
        const QString data = QStringLiteral("DataInfo");
        // Text must exist, and it must have been edited or never named. LastCharIndex 120 with
        // FileChangeCount 0 and FileNamed false is changed; LastCharIndex 0 is not, whatever the
        // rest says. Missing entries read as unchanged.
        changed = info.ReadInt64(data, QStringLiteral("LastCharIndex"), 0) > 0 &&
                  (info.ReadInt64(data, QStringLiteral("FileChangeCount"), 0) > 0 ||
                   !info.ReadBool(data, QStringLiteral("FileNamed"), true));
    });
    return changed;
}

void TWorkFilerForm::CheckBtnClick() {
    ReportErrors("WorkFilerF", "CheckBtnClick", this, [&] {
        // Each press reverses what the next one does: one ticks the matching rows, the following
        // one clears them.
        DoCheck = !DoCheck;
        if (!SaveFiles_Doing) return;
        TakeListViewRows();
        int32_t count = 0;
        for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i) {
            TRow& row = WorkFileListView[size_t(i)];
            const QString name = Cell(i, kFullNameColumn);
            // The conditions in this order; the first one failing decides.
            bool met = !CheckSelectedCheck->isChecked() || row.Selected;
            met = met && (!CheckOpenedCheck->isChecked() || !Cell(i, kOpenColumn).isEmpty());
            met = met && (!CheckChangedCheck->isChecked() || IsFileChanged(name));
            met = met && (!CheckNoFileCheck->isChecked() || !QFileInfo::exists(name));
            // Without the "outside" box the rows that meet the conditions are taken, with it the
            // others. With no condition chosen every row meets them, so "outside" alone takes none
            // and the notice below appears.
            if (met == CheckOutsideCheck->isChecked()) continue;
            row.Checked = DoCheck;
            ++count;
        }
        RefreshListView();
        if (count == 0)
            information(QStringLiteral("チェック条件に適合するファイルが一つもありません。"), this);
    });
}

bool TWorkFilerForm::SaveBtnClick_SaveFiles(QWidget* Owner) {
    if (IsAppWorking()) return false;
    if (WorkFileListView.empty()) {
        information(QStringLiteral("ベルダファイルが一つもありません。"), Owner);
        return false;
    }
    SaveFileCount = 0;
    // A ticked row held by another instance does not count, so ticks on such rows alone end in the
    // notice below.
    for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i)
        if (WorkFileListView[size_t(i)].Checked && IsOperableRow(i)) ++SaveFileCount;
    if (SaveFileCount == 0) {
        information(QStringLiteral("チェックされているファイルが一つもありません。"), Owner);
        return false;
    }
    DoSaveFiles = true;
    return true;
}

void TWorkFilerForm::SavePluralFiles_Do(QWidget* Owner) {
    ReportErrors("WorkFilerF", "SavePluralFiles_Do", Owner, [&] {
        if (!Check_CanOperate(12, Owner)) return;
        SavePluralMethod = 0;
        if (!Do_Save_Plural(0, SavePluralMethod, SavePluralFormat, Owner)) return;
        if (!EditorMainForm()) return;
        // From here closeEvent and done keep the panel open. It is set last, because Finish in
        // SaveFiles is what puts it back to 0 and an earlier return would not reach that.
        From_WF_Type = 4;
        SaveFiles(Owner);
    });
}

// Works through the selected rows one at a time and keeps three counts: selected chooses the
// wording, operable tells whether anything could be tried, saved chooses the final message.
void TWorkFilerForm::SaveFiles(QWidget* Owner) {
    TEditorMainForm* main = EditorMainForm();
    int32_t selected = 0, operable = 0, saved = 0;
    // Every flag of the run is cleared on every way out.
    const QString caption = windowTitle();
    struct Finish {
        TWorkFilerForm& panel;
        QString caption;
        ~Finish() {
            panel.SkipSaveFile = false;
            panel.SavePluralFiles_Doing = false;
            panel.Stop_DiskSearchFrom_WF();
            panel.setWindowTitle(caption);
            if (panel.ListView) panel.ListView->header()->setSectionsClickable(true);
        }
    } finish{*this, caption};
    const bool ok = ReportErrors("WorkFilerF", "SaveFiles", Owner, [&] {
        if (!main) return;
        // The panel stays in view below the top of the screen while the documents come and go.
        if (isVisible()) ArrangeForm_Bottom(0, 220, this);
        Start_DiskSearchFrom_WF();
        setWindowTitle(GetCaption(QStringLiteral("複数保存 - ベルダファイラー - 選択 ： 実行中...")));
        // The loop goes by row index, and a sort in the middle of the run would move other rows
        // under it.
        if (ListView) ListView->header()->setSectionsClickable(false);
        OpeCtrlsDatas().TempSave_Single_ConfirmShowType = sscsWorkFiler;
        SavePluralFiles_Doing = true;
        SkipSaveFile = false;
        uint8_t doType = 0;
        for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i) {
            if (!WorkFileListView[size_t(i)].Selected) continue;
            ++selected;
            if (!IsOperableRow(i)) continue;
            // A stop asked for during the previous row takes effect here, before another document
            // is opened.
            if (!SavePluralFiles_Doing) break;
            ++operable;
            QString name = Cell(i, kFullNameColumn);
            // Read before the opening, because only a document that this run opened itself is
            // closed again at the end of the row.
            const bool wasClosed = Cell(i, kOpenColumn).isEmpty();
            main->OpenFile(name, name);
            Delay(50);
            // A document that did not open is neither saved nor closed, but it still counts as
            // operable.
            if (main->GetChildFormFrom(name)) {
                doType = 0;
                if (main->FileSaveActiveFile(3, doType, SavePluralFormat, SavePluralMethod)) ++saved;
                if (doType == 3) {
                    Delay(50);
                    const QString now = main->ActiveChildDocName();
                    // The save can leave the active document under another name, and CloseFile
                    // below needs the current one. An empty answer keeps the old name.
                    if (!now.isEmpty()) name = now;
                }
                // Ends the run after this row; the closing of this document still takes place.
                if (doType == 2) SavePluralFiles_Doing = false;
                Delay(50);
                if (wasClosed) main->CloseFile(name);
            }
            SkipSaveFile = false;
            QCoreApplication::processEvents();
        }
    });
    if (!ok) return;
    if (operable > 0) {
        // The wording follows the selection, not what could be operated: three selected rows of
        // which one is operable still give the plural title.
        const bool plural = selected >= 2;
        const QString title = plural ? QStringLiteral("複数保存 - ベルダファイル - 選択")
                                     : QStringLiteral("保存 - ベルダファイル");
        if (saved == 0) {
            Delay(500);
            information(title + QStringLiteral("\r\n") + (plural ? QStringLiteral("一つも") : QString()) +
                            QStringLiteral("保存できませんでした。"),
                        Owner);
        } else {
            Msg_SaveFinish(title, Owner);
        }
    } else {
        Delay(500);
        information(QStringLiteral("操作可能なベルダファイルが\r\n一つも選択されていません。"), Owner);
    }
}
