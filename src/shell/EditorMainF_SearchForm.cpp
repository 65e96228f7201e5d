#include "EditorMainF_SearchForm.h"

#include <algorithm>

#include "documents/ChildEditorF.h"
#include "documents/FileViewerF.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"

void TEditorMainForm::DoSearch(QWidget* Control) {
    ReportErrors("EditorMainF", "DoSearch", this, [&] {
        if (IsDialogBoxOpening(QStringLiteral("Search"), QStringLiteral("[検索]、[ファイル検索]、[置換]"))) return;
        TSearchForm* form = ExistsSearchForm(QStringLiteral("SearchForm"));
        if (!form) {
            form = new TSearchForm(this);
            form->setObjectName(QStringLiteral("SearchForm"));
            form->UseSearchForm = form;
            SearchFormDatas().SearchForm = form;
        }
        if (form->isVisible()) {
            form->raise();
            form->activateWindow();
            return;
        }
        form->DoAdd_SearchInfo = false;
        const TFileViewerForm* viewer = FileViewerDatas().FileViewerForm;
        form->SearchFileType = viewer && viewer->Showing ? 2 : 0;
        form->DialogParent = Control;
        form->show();
        form->raise();
        form->activateWindow();
    });
}

void TEditorMainForm::FindItemClick() {
    if (TChildEditorForm* child = ActiveChildForm()) child->CHI_FindItemClick();
}

void TEditorMainForm::ReplaceItemClick() {
    if (TChildEditorForm* child = ActiveChildForm()) child->CHI_ReplaceItemClick();
}

bool TEditorMainForm::SetReplaceListShowType() {
    // The list of a replace-all comes with the search commands; until then the run lists nothing.
    return true;
}

void TEditorMainForm::SetFormPos(QWidget* AForm) {
    if (!AForm) return;
    const QRect main = frameGeometry();
    const QRect form = AForm->frameGeometry();
    AForm->move(std::max(0, main.left() + (main.width() - form.width()) / 2),
                std::max(0, main.top() + (main.height() - form.height()) / 2));
}
