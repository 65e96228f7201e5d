/*
 * Runs the search and replace commands on the window the user is in and opens the dialogs of the
 * searches over files. SetSearchObject stores the kind of search in FSearch and has DoSearch show
 * the dialog; DoFindNext, ReplaceAtHit and Replace_All then work on the active pane.
 * SearchProcessing is shared by these commands, so a second one that arrives while one runs
 * returns at once. RepeatCommandState tells the next call which command ran last. The launchers
 * record their menu number in LastSearchMenu and keep the one before it in PreSearchMenu.
 */
#include "EditorMainF_Search.h"

#include "settings/CommonOptionF.h"
#include "documents/ChildEditorF.h"
#include "documents/FileViewerF.h"
#include "editor/editing/EditorsControl.h"
#include "search/SearchCommands.h"
#include "editor/store/Editors.h"
#include "foundation/M_Controls.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Beep.h"
#include "search/M_Searchs.h"
#include "search/dialogs/DefinedSearchFileF.h"
#include "search/dialogs/DiskSearchListF.h"
#include "search/dialogs/SearchF.h"
#include "search/dialogs/SearchFolderF.h"
#include "shell/Mireza_Datas.h"

#include <QApplication>

namespace {

constexpr const char* kUnit = "EditorMainF";

// The search-word length limit of the commands on open documents.
constexpr int64_t kCommandWordLimit = 10000000;

const QString& SearchWordTooLargeText() {
    static const QString text = QStringLiteral(
        "検索文字列の文字数が1千万個を超えています。\r\n内部ファイル検索・置換は実行できません。\r\n"
        "外部ファイル検索・置換ならば実行できる場合があります。");
    return text;
}

const QString& ReplaceWordTooLargeText() {
    static const QString text = QStringLiteral(
        "置換文字列の文字数が1千万個を超えています。\r\n内部ファイル検索・置換は実行できません。\r\n"
        "外部ファイル検索・置換ならば実行できる場合があります。");
    return text;
}

// Sets a flag for the scope and clears it on every way out.
class TFlagScope {
  public:
    // The flag is set without looking at its old value and cleared rather than restored, so a
    // caller tests it before making the scope. A second scope on the same flag would clear it
    // while the first command is still running.
    explicit TFlagScope(bool& Flag) : flag_(Flag) { flag_ = true; }
    ~TFlagScope() { flag_ = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

  private:
    bool& flag_;
};

// Runs a callable when the scope ends.
template <class F>
class TAtEnd {
  public:
    // The callable also runs when an exception leaves the scope, and since a destructor may not
    // throw here, an exception out of it would end the program. Several guards in one block run in
    // reverse order of declaration.
    explicit TAtEnd(F f) : f_(std::move(f)) {}
    ~TAtEnd() { f_(); }
    TAtEnd(const TAtEnd&) = delete;
    TAtEnd& operator=(const TAtEnd&) = delete;

  private:
    F f_;
};

TDiskSearchListForm* ResultList() { return DiskSearchDatas().DiskSearchListForm; }

TCommonData* CommonOf(TEditors* AEditors) {
    TCustomEditor* pane = AEditors ? AEditors->ActiveEditor() : nullptr;
    return pane ? pane->FCommon : nullptr;
}

} // namespace

// Finds the window the dialog serves by focus, not by ASearchWindowType, which is only stored in
// FSearch. The order is: kinds over files, the viewer in front, the result list, the document
// window. With none of these in focus no dialog opens. With DoMenu the busy flags are tested and
// taken too. The result is false on every path, dialog or not.
bool TEditorMainForm::SetSearchObject(TSearchType ASearchType, TSearchWindowType ASearchWindowType, bool DoMenu) {
    if (SearchProcessing) return false;
    TFlagScope processing(SearchProcessing);
    ReportErrors(kUnit, "SetSearchObject", this, [&] {
        if (!SearchWordEditing) {
            if (DoMenu && IsAppWorking()) return;
            if (IsDialogBoxOpening(QStringLiteral("Search"), QStringLiteral("[検索]、[ファイル検索]、[置換]"))) return;
            const TSearchProgressForm* progress = SearchRunDatas().SearchProgressForm;
            if (progress && progress->Form() && progress->Form()->isVisible()) {
                MessageDlgCenterPos(
                    QStringLiteral("[検索中..]ダイアログボックスが表示されています。\r\n"
                                   "このダイアログボックスを閉じてから検索を実行してください。"),
                    mtInformation, mbOKOnly, mbOK, this);
                return;
            }
        }
        if (!FSearch) return;
        // Stored before the target window is known, so the new kind stays in FSearch even when no
        // dialog opens below. DoReplace reads it later: after stSearch the replace commands do
        // nothing, after stReplace they may run.
        FSearch->SearchType = ASearchType;
        FSearch->SearchWindowType = ASearchWindowType;
        if (TCommonOptionForm* options = CommonOptionForm()) options->SetSearchOption();
        if (ASearchType != TSearchType::stSearch && ASearchType != TSearchType::stReplace) {
            DoSearch(QStringLiteral("SearchForm"), SearchFormDatas().SearchForm, this);
            return;
        }
        TFileViewerForm* viewer = qobject_cast<TFileViewerForm*>(QApplication::activeWindow());
        if (viewer && viewer->Showing) {
            DoSearch(QStringLiteral("FV_SearchForm"), ExistsSearchForm(QStringLiteral("FV_SearchForm")),
                     viewer->FileViewer);
            return;
        }
        if (IsFileSearchListFocus() && ResultList()) {
            TDiskSearchListForm* list = ResultList();
            if (DoMenu && list->DSL_Working) return;
            if (DoMenu) list->DSL_Working = true;
            // A copy, so that the release below writes to the same folder even if CurrentFSLDir
            // changes while the dialog is opened.
            const QString dir = MirezaDatas().CurrentFSLDir;
            RegisWrite_FSLDirUsing(dir, OwnAppHandle());
            const TAtEnd release([&] {
                RegisWrite_FSLDirUsing(dir, 0);
                if (DoMenu) list->DSL_Working = false;
            });
            DoSearch(QStringLiteral("SearchForm"), SearchFormDatas().SearchForm, list->DiskSearchList);
            return;
        }
        if (IsCurrentEditorFocus()) {
            TChildEditorForm* child = ActiveChildForm();
            if (!child || !child->ChildEditor) return;
            if (DoMenu && child->CHI_Working) return;
            if (DoMenu) child->SetWorking(true);
            const TAtEnd release([&] {
                if (DoMenu) child->SetWorking(false);
            });
            DoSearch(QStringLiteral("SearchForm"), SearchFormDatas().SearchForm, child->ChildEditor);
        }
    });
    return false;
}

bool TEditorMainForm::MainReplace(TEditors* /*AEditors*/) {
    return SetSearchObject(TSearchType::stReplace, swChildWindow, true);
}

void TEditorMainForm::DSL_Find() { SetSearchObject(TSearchType::stSearch, swDiskSearchList, true); }

// Turns DiskFindObjectType, which the menu command has set beforehand, into a search kind: 13, for
// instance, gives stFolderSearch. A value outside the list opens nothing, though the menu numbers
// have moved on by then.
void TEditorMainForm::DoDiskFind() {
    ReportErrors(kUnit, "DoDiskFind", this, [&] {
        const TAtEnd release([] { RegisWrite_DiskSearchUsing(0); });
        update();
        if (IsAppWorking()) return;
        TSearchFormDatas& d = SearchFormDatas();
        // The old number is saved before it is overwritten: with 5 as the last menu, PreSearchMenu
        // becomes 5 and LastSearchMenu 3. The other two launchers do the same with 4 and 5.
        d.PreSearchMenu = d.LastSearchMenu;
        d.LastSearchMenu = 3;
        TSearchType type;
        switch (SearchRunDatas().DiskFindObjectType) {
        case 0: type = TSearchType::stDiskSearch; break;
        case 11: type = TSearchType::stDefinedFileSearch; break;
        case 12: type = TSearchType::stDefinedFileReplace; break;
        case 13: type = TSearchType::stFolderSearch; break;
        case 14: type = TSearchType::stFolderReplace; break;
        case 21: type = TSearchType::stSearch_OpenDlg; break;
        case 22: type = TSearchType::stReplace_OpenDlg; break;
        default: return;
        }
        SetSearchObject(type, swDisk, true);
    });
}

void TEditorMainForm::DefinedSearchFile_Do() {
    ReportErrors(kUnit, "DefinedSearchFile_Do", this, [&] {
        const TAtEnd release([] { RegisWrite_DefinedSearchFileUsing(0); });
        update();
        if (IsAppWorking()) return;
        TDefinedSearchFileForm*& form = DefinedSearchFileFDatas().DefinedSearchFileForm;
        if (!form) form = new TDefinedSearchFileForm(this);
        SearchFormDatas().PreSearchMenu = SearchFormDatas().LastSearchMenu;
        SearchFormDatas().LastSearchMenu = 4;
        form->DialogParent = this;
        // show() alone leaves a minimised window minimised, so it is first brought back to its
        // normal size.
        if (form->isMinimized()) form->showNormal();
        form->show();
        form->raise();
        form->activateWindow();
    });
}

void TEditorMainForm::SearchFolder_Do() {
    ReportErrors(kUnit, "SearchFolder_Do", this, [&] {
        const TAtEnd release([] { RegisWrite_SearchFolderUsing(0); });
        update();
        if (IsAppWorking()) return;
        SearchSingleFolder();
    });
}

// Does not test IsAppWorking; SearchFolder_Do does so before calling, and another caller would
// have to do the same.
void TEditorMainForm::SearchSingleFolder() {
    ReportErrors(kUnit, "SearchSingleFolder", this, [&] {
        TSearchFolderForm*& form = SearchFolderFDatas().SearchFolderForm;
        if (!form) form = new TSearchFolderForm(this);
        SearchFormDatas().PreSearchMenu = SearchFormDatas().LastSearchMenu;
        SearchFormDatas().LastSearchMenu = 5;
        form->DialogParent = this;
        if (form->isMinimized()) form->showNormal();
        form->show();
        form->raise();
        form->activateWindow();
    });
}

uint8_t TEditorMainForm::GetDiskSearchFileType() const {
    return FSearch ? SearchRunDatas().DiskSearchFileType : 0;
}

void TEditorMainForm::FindNextItemClick() {
    update();
    if (TDiskSearchListForm* list = ResultList())
        if (QWidget* control = list->DiskSearchList) DoFindNext(control->window(), swDiskSearchList);
}

void TEditorMainForm::ChangeFindDirItemClick() {
    if (TDiskSearchListForm* list = ResultList())
        ChangeFindDir(qobject_cast<TEditors*>(list->DiskSearchList.data()), swDiskSearchList);
}

// Repeats the last search in the editor that GetEditors names after AForm has been given the
// focus. The first call goes through SearchNext and sets RepeatCommandState to 3; as long as it
// stays 3, later calls take SearchNextA. A 4 left by Replace_FindNext leads to SearchNext again.
void TEditorMainForm::DoFindNext(QWidget* AForm, TSearchWindowType ASearchWindowType) {
    if (SearchProcessing) return;
    TFlagScope processing(SearchProcessing);
    // Declared after the flag scope, so it runs first: the focus is back on AForm before
    // SearchProcessing is cleared, also after a refusal.
    const TAtEnd focus([&] { ControlSetFocus(AForm); });
    ReportErrors(kUnit, "DoFindNext", this, [&] {
        if (IsAppWorking()) return;
        ControlSetFocus(AForm);
        TEditors* editors = GetEditors();
        TCustomEditor* pane = editors ? editors->ActiveEditor() : nullptr;
        TCommonData* c = pane ? pane->FCommon : nullptr;
        if (!c) return;
        if (c->C_PWorking && *c->C_PWorking) return;
        // A document without a working flag gets this local one, so the code below can write
        // through the pointer without a test. It is declared ahead of release, which still writes
        // to it at the end.
        bool localWorking = false;
        bool* working = c->C_PWorking ? c->C_PWorking : &localWorking;
        // No return may stand between these flags and the release guard, or the program would stay
        // marked as busy.
        MirezaDatas().AppWorking = true;
        *working = true;
        bool folderLocked = false;
        const TAtEnd release([&] {
            *working = false;
            MirezaDatas().AppWorking = false;
            if (folderLocked) RegisWrite_FSLDirUsing(MirezaDatas().CurrentFSLDir, 0);
        });
        TSearch* s = c->C_SearchObject ? c->C_SearchObject : FSearch;
        if (s && s->SearchLen > kCommandWordLimit) {
            DoMessageBeep(plat::MB_ICONASTERISK);
            MessageDlgCenterPos(SearchWordTooLargeText(), mtInformation, mbOKOnly, mbOK, AForm);
            return;
        }
        TShellDatas& shell = ShellDatas();
        // The folder mark is taken only by the first step of a run; with the state already at 3 it
        // is left out.
        if (shell.RepeatCommandState != 3 && FCurrentFocus == 2) {
            RegisWrite_FSLDirUsing(MirezaDatas().CurrentFSLDir, OwnAppHandle());
            folderLocked = true;
        }
        ControlSetFocus(pane);
        c->C_DoShowSearchDirMenuItem = true;
        if (ASearchWindowType == swChildWindow) c->C_SearchData_FSL_TagJumpId.clear();
        if (shell.RepeatCommandState == 3) {
            SearchNextA(pane);
        } else {
            shell.RepeatCommandState = 3;
            SearchNext(pane);
        }
        c->C_SearchNext_Direct_Prepared = false;
        DoChangeFindDir(ASearchWindowType);
        if (auto* child = qobject_cast<TChildEditorForm*>(AForm)) child->SetMenuItem_Enabled_Child();
    });
}

// The search object decides: its direction is flipped and the document's copy takes the new value
// instead of flipping its own. If the object searched forward and the copy said backward, both say
// backward afterwards. The two must agree, since the caption is built from the copy and the
// painting from the object.
void TEditorMainForm::ChangeFindDir(TEditors* AEditors, TSearchWindowType ASearchWindowType) {
    ReportErrors(kUnit, "ChangeFindDir", this, [&] {
        update();
        TCommonData* c = CommonOf(AEditors);
        TSearch* s = c && c->C_SearchObject ? c->C_SearchObject : FSearch;
        if (s) {
            s->ForwardSearching = !s->ForwardSearching;
            if (c) c->C_SearchData.sdForwardSearching = s->ForwardSearching;
        }
        DoChangeFindDir(ASearchWindowType);
    });
}

void TEditorMainForm::DoChangeFindDir(TSearchWindowType ASearchWindowType) {
    DrawSearchDirMenuItem(ASearchWindowType, true);
}

bool TEditorMainForm::DoReplace() const { return FSearch && FSearch->SearchType == TSearchType::stReplace; }

namespace {
// The document window of AForm with its editor control and active pane; nil when any is missing.
TCustomEditor* ChildPane(QWidget* AForm) {
    auto* child = qobject_cast<TChildEditorForm*>(AForm);
    return child && child->ChildEditor ? child->ChildEditor->ActiveEditor() : nullptr;
}
} // namespace

// Both single replacements: the hit is handed to SearchReplace and, with FindNext, the search then
// goes on. It needs FSearch set to replacing, since DoReplace is tested first.
void TEditorMainForm::ReplaceAtHit(QWidget* AForm, bool FindNext) {
    if (!DoReplace() || SearchProcessing || !ActiveChildForm()) return;
    TFlagScope processing(SearchProcessing);
    const TAtEnd focus([&] { ControlSetFocus(AForm); });
    ReportErrors(kUnit, FindNext ? "Replace_FindNext" : "Replace_Stay", this, [&] {
        update();
        if (IsAppWorking()) return;
        TCustomEditor* pane = ChildPane(AForm);
        TCommonData* c = pane ? pane->FCommon : nullptr;
        if (!c) return;
        // Staying needs a hit that has already been found, else it only beeps; the variant that
        // goes on calls SearchReplace without this test.
        if (!FindNext && !c->C_ProperSearched) {
            DoMessageBeep(plat::MB_ICONEXCLAMATION);
            return;
        }
        ControlSetFocus(AForm);
        c->C_DoShowSearchDirMenuItem = true;
        c->C_SearchNext_Direct_Prepared = false;
        c->C_SearchData_FSL_TagJumpId.clear();
        FSearch->SearchType = TSearchType::stReplace;
        FSearch->SearchWindowType = swChildWindow;
        ControlSetFocus(pane);
        SearchReplace(pane);
        if (!FindNext) return;
        TShellDatas& shell = ShellDatas();
        if (shell.RepeatCommandState == 4) {
            SearchNextA(pane);
        } else {
            shell.RepeatCommandState = 4;
            SearchNext(pane);
        }
    });
}

void TEditorMainForm::Replace_Stay(QWidget* AForm) { ReplaceAtHit(AForm, false); }

void TEditorMainForm::Replace_FindNext(QWidget* AForm) { ReplaceAtHit(AForm, true); }

// Asks how to list the changes, checks both word lengths, then replaces. True means the run gave a
// count of zero or more; a cancelled question, an over-long word or a negative count give false.
bool TEditorMainForm::Replace_All(QWidget* AForm) {
    if (!DoReplace() || SearchProcessing || !qobject_cast<TChildEditorForm*>(AForm)) return false;
    bool result = false;
    TFlagScope processing(SearchProcessing);
    const TAtEnd focus([&] { ControlSetFocus(AForm); });
    ReportErrors(kUnit, "Replace_All", this, [&] {
        update();
        if (IsAppWorking()) return;
        if (!SetReplaceListShowType(AForm)) return;
        // Read after the question, because SetReplaceListShowType writes the answer there.
        const bool undoable = SearchFormDatas().ReplaceListUndoable;
        TCustomEditor* pane = ChildPane(AForm);
        TCommonData* c = pane ? pane->FCommon : nullptr;
        TSearch* s = c && c->C_SearchObject ? c->C_SearchObject : FSearch;
        if (!c || !s) return;
        if (s->SearchLen > kCommandWordLimit) {
            DoMessageBeep(plat::MB_ICONASTERISK);
            MessageDlgCenterPos(SearchWordTooLargeText(), mtInformation, mbOKOnly, mbOK, AForm);
            return;
        }
        if (s->ReplaceLen > kCommandWordLimit) {
            DoMessageBeep(plat::MB_ICONASTERISK);
            MessageDlgCenterPos(ReplaceWordTooLargeText(), mtInformation, mbOKOnly, mbOK, AForm);
            return;
        }
        c->C_SearchNext_Direct_Prepared = false;
        c->C_SearchData_FSL_TagJumpId.clear();
        if (!undoable && !DoReplaceDoNotUndoing(true, AForm)) return;
        s->SearchType = TSearchType::stReplace;
        s->ReplaceUndoableSearching = undoable;
        s->ReplaceSearching = true;
        s->SearchWindowType = swChildWindow;
        s->SearchStartType = ssCursor;
        c->C_DoShowSearchDirMenuItem = true;
        const int64_t count = SearchReplaceAll(pane, AForm);
        Msg_ReplaceAll(AForm, count);
        result = count >= 0;
    });
    return result;
}

bool SerialReplaceRunning() {
    const TEditorMainForm* main = EditorMainForm();
    return main && main->FSearch && main->FSearch->Replace_Serial_Doing;
}
