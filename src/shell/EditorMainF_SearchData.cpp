// Showing the search-information window from the main window, the document windows and the viewer.
#include "EditorMainF.h"

#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchDataF.h"

void TEditorMainForm::ShowSearchDataForm(QWidget* AParent, TEditors* AEditors, TSearchWindowType ASearchWindowType) {
    if (IsAppWorking()) return;
    if (IsDialogBoxOpening(QStringLiteral("SearchData"), QStringLiteral("[検索情報]"))) return;
    ReportErrors("EditorMainF", "OpenSearchData", this, [&] {
        TSearchDialogsDatas& d = SearchDialogsDatas();
        // A window made for another kind of window is replaced.
        if (d.SearchDataForm && d.SearchDataForm->SD_SearchWindowType != ASearchWindowType)
            delete d.SearchDataForm;
        if (!d.SearchDataForm) d.SearchDataForm = new TSearchDataForm();
        TSearchDataForm* f = d.SearchDataForm;
        f->DialogParent = AParent;
        f->SD_Editors = AEditors;
        f->SD_SearchWindowType = ASearchWindowType;
        f->show();
        f->raise();
        f->activateWindow();
    });
}

void TEditorMainForm::SearchInfoListItemClick() {
    SearchDialogsDatas().TempSearchDataShowType = sdsMain;
    SearchDialogsDatas().TempStandardForm_SearchData = nullptr;
    ShowSearchDataForm(this, nullptr, swNone);
}
