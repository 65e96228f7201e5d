// The document window's "文字変換" command: the modeless conversion dialog, made afresh each time.
// Invariant: at most one conversion dialog exists; a showing one is closed before the new one.
#include "ChangeCharF.h"
#include "ChildEditorF.h"

#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"

void TChildEditorForm::CHI_ChangeCharItemClick() {
    if (IsAppWorking() || CHI_Working) return;
    ReportErrors("ChildEditorF", "CHI_ChangeCharItemClick", this, [this] {
        if (TChangeCharForm* showing = ChangeCharForm()) {
            ChangeCharForm() = nullptr;
            showing->close();
            delete showing;
            Delay(500);
        }
        auto* form = new TChangeCharForm(GetOwnerHandle(EditorMainForm()));
        ChangeCharForm() = form;
        form->DialogParent = this;
        form->show();
    });
}
