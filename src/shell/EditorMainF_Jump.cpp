// The main window's jump dialog: one at a time, made anew for each command, modeless.
#include "EditorMainF.h"

#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Utils.h"
#include "search/dialogs/JumpF.h"
#include "search/dialogs/SearchF.h"

void TEditorMainForm::JumpPos(QWidget* AOwner, QWidget*) {
    ReportErrors("EditorMainF", "JumpPos", this, [&] {
        TSearchFormDatas& d = SearchFormDatas();
        if (TJumpForm* old = d.JumpForm) {
            // The shared pointer is cleared before the old form is hidden and queued for deletion,
            // so code that reads it during the wait below finds null and not a form about to go.
            d.JumpForm = nullptr;
            old->hide();
            old->deleteLater();
            Delay(500);
        }
        // A null AOwner falls back to the main window; otherwise the parent is the top-level
        // window that holds AOwner.
        auto* form = new TJumpForm(AOwner ? AOwner->window() : this);
        form->setWindowFlag(Qt::Dialog);
        d.JumpForm = form;
        form->show();
        form->activateWindow();
    });
}

void TEditorMainForm::JumpPosItemClick() {
    if (IsAppWorking() || !GetEditors()) return;
    TJumpDatas& j = JumpDatas();
    j.TempJumpShowType = EditorsType == 3 ? jsViewer : EditorsType == 2 ? jsDSL : jsChild;
    j.TempStandardForm_Jump = nullptr;
    JumpPos(this, GetCurrentForm());
}
