// The document window's bookmark-window command: the window is opened for this document window
// through the main window, with only this window's busy flag set meanwhile.
#include "ChildEditorF.h"

#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "tools/BookMarkF.h"

void TChildEditorForm::CHI_BookMarkItemClick() {
    update();
    if (CHI_Working) return;
    ReportErrors("ChildEditorF", "CHI_BookMarkItemClick", this, [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // Only the window is busy: the bookmark window works on the whole instance meanwhile.
        struct TWindowBusy {
            bool& flag;
            explicit TWindowBusy(bool& f) : flag(f) { flag = true; }
            ~TWindowBusy() { flag = false; }
        } busy(CHI_Working);
        if (TBookMarkForm* window = BookMarkDatas().BookMarkForm) {
            window->OwnerForm = nullptr;
            window->ShowType = 1;
        }
        main->ShowBookMarkForm();
    });
}
