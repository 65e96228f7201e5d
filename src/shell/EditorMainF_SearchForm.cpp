/*
 * Opens the search dialog and holds the menu commands that lead to it. A file-search command first
 * leaves its showing key and kind in the shared dialog data and then starts its launcher; the disk
 * search comes back from there to DoSearch through SetSearchObject. Two further methods ask how a
 * replace-all lists its changes and centre a form over the main window.
 */
#include "EditorMainF_SearchForm.h"

#include <algorithm>

#include "documents/ChildEditorF.h"
#include "documents/FileViewerF.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/ReplaceListShowTypeF.h"
#include "search/dialogs/SearchF.h"
#include "foundation/AppWinFix.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/M_SysUtils.h"

// Looks the dialog up by AFormName and only if none is found takes ASearchForm or makes one. A
// dialog already visible is just brought to the front and keeps its owner and settings. The result
// is false on every path.
bool TEditorMainForm::DoSearch(const QString& AFormName, TSearchForm* ASearchForm, QWidget* Control) {
    ReportErrors("EditorMainF", "DoSearch", this, [&] {
        QWidget* owner = Control ? Control : this;
        TSearchForm* form = ExistsSearchForm(AFormName);
        if (form && form->isVisible()) {
            form->raise();
            form->activateWindow();
            return;
        }
        if (!form) form = ASearchForm;
        if (!form) {
            form = new TSearchForm(GetOwnerHandle(this));
            if (!form) Error_CreateObject(QStringLiteral("EditorMainF"), QStringLiteral("DoSearch"), QStringLiteral("TSearchForm"));
            form->setObjectName(AFormName);
            form->UseSearchForm = form;
            // Only the main window's dialog is kept in the shared data; the viewer's is found
            // again by its name.
            if (AFormName == QLatin1String("SearchForm")) SearchFormDatas().SearchForm = form;
            // The search it ran decides the search items of the document window it leaves.
            connect(form, &QDialog::finished, this, [this] {
                if (TChildEditorForm* child = ActiveChildForm()) child->SetMenuItem_Enabled_Child();
            });
        }
        // These are set for every showing, because the same dialog serves different owners.
        form->DoAdd_SearchInfo = false;
        const TFileViewerForm* viewer = FileViewerDatas().FileViewerForm;
        form->SearchFileType = viewer && viewer->Showing ? 2 : 0;
        form->DialogParent = owner;
        form->show();
        form->raise();
        form->activateWindow();
    });
    return false;
}

namespace {
// The search dialog's next showing for a file-search command: placed by its own key, over the main
// window, for a search (its replace box decides a replace).
void SetFileSearchPending(TSearchFormShowType ShowType, TSearchMenu Kind) {
    TSearchFormDatas& d = SearchFormDatas();
    d.NextSearchFormStandard = nullptr;
    d.NextSearchFormShowType = ShowType;
    d.SearchMenuKind = Kind;
    d.SearchReplacing = false;
}
} // namespace

void TEditorMainForm::FindItemClick() {
    // A document window in front finds in its own text; otherwise the find goes to the result list.
    if (TChildEditorForm* child = ActiveChildForm(); child && !IsFileSearchListFocus()) {
        child->CHI_FindItemClick();
        return;
    }
    SetFileSearchPending(sfsSearch_DSL, smSearch);
    update();
    DSL_Find();
}

void TEditorMainForm::ReplaceItemClick() {
    if (TChildEditorForm* child = ActiveChildForm()) child->CHI_ReplaceItemClick();
}

void TEditorMainForm::DiskFindItemClick() {
    SetFileSearchPending(sfsDiskSearch_Main, smInternalSearch);
    // 0 is the value that DoDiskFind turns into stDiskSearch, so it has to be set before the call.
    SearchRunDatas().DiskFindObjectType = 0;
    DoDiskFind();
}

void TEditorMainForm::DSL_DiskFindItemClick() {
    SetFileSearchPending(sfsDiskSearch_DSL, smInternalSearch);
    SearchRunDatas().DiskFindObjectType = 0;
    DoDiskFind();
}

void TEditorMainForm::DefinedSearchFileItemClick() {
    SetFileSearchPending(sfsDefinedFileSearch_Main, smExternalDefinedFile);
    DefinedSearchFile_Do();
}

void TEditorMainForm::DSL_DefinedSearchFileItemClick() {
    SetFileSearchPending(sfsDefinedFileSearch_DSL, smExternalDefinedFile);
    DefinedSearchFile_Do();
}

void TEditorMainForm::SearchFolderItemClick() {
    SetFileSearchPending(sfsFolderSearch_Main, smExternalFolder);
    SearchFolder_Do();
}

void TEditorMainForm::DSL_SearchFolderItemClick() {
    SetFileSearchPending(sfsFolderSearch_DSL, smExternalFolder);
    SearchFolder_Do();
}

// The answers are stored only when the dialog's result is true; otherwise the earlier choice stays
// in the shared data and the method gives false. The form pointer is declared outside the guarded
// block so that the form can be released after it.
bool TEditorMainForm::SetReplaceListShowType(QWidget* AForm) {
    auto* child = qobject_cast<TChildEditorForm*>(AForm);
    if (!child) return false;
    bool result = false;
    TReplaceListShowTypeForm* form = nullptr;
    ReportErrors("EditorMainF", "SetReplaceListShowType", this, [&] {
        form = new TReplaceListShowTypeForm(GetOwnerHandle(child));
        if (!form)
            Error_CreateObject(QStringLiteral("EditorMainF"), QStringLiteral("SetReplaceListShowType"),
                               QStringLiteral("TReplaceListShowTypeForm.Create"));
        form->ReplacingChildEditorForm = child;
        form->exec();
        result = form->ReplaceShowTypeResult;
        if (result) {
            SearchRunDatas().ReplaceListShowType = form->UseReplaceShowType;
            SearchFormDatas().ReplaceListUndoable = form->UseReplaceUndoable;
        }
    });
    if (form) FormRelease(form);
    return result;
}

// Centres AForm on the main window: with main left at 100, width 800 and a form 300 wide, x is 100
// + 250 = 350. A result below 0, as with main left at -200, width 300 and a form 500 wide, becomes
// 0; the right and bottom edges are not limited.
void TEditorMainForm::SetFormPos(QWidget* AForm) {
    if (!AForm) return;
    const QRect main = frameGeometry();
    const QRect form = AForm->frameGeometry();
    AForm->move(std::max(0, main.left() + (main.width() - form.width()) / 2),
                std::max(0, main.top() + (main.height() - form.height()) / 2));
}
