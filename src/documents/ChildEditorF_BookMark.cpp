// The document window's bookmark-window command: the window is opened for this document window
// through the main window, with only this window's busy flag set meanwhile; and the deletion of the
// bookmark at the caret or of those in the selection.
#include "ChildEditorF.h"

#include "ChildEditorF_Commands.h"

#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_BookMark.h"
#include "editor/view/Editors_AutoScroll.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Beep.h"
#include "shell/EditorMainF.h"
#include "editor/editing/BookMarkList.h"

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
        if (TBookMarkList* window = BookMarkDatas().BookMarkForm) {
            window->OwnerForm = this; // placed against this document window
            window->ShowType = 1;
        }
        main->ShowBookMarkForm();
    });
}

namespace {
// Whether the bookmark commands may change Form's document: a write-protected one says so.
bool BookMarksChangeable(TChildEditorForm& Form) {
    const TCommonData* c = Form.Common();
    if (!c) return false;
    if (c->C_IsReadOnly) {
        Msg_DoNot_BookMark(c->C_CurrentFileName, false, &Form);
        return false;
    }
    return true;
}
} // namespace

void TChildEditorForm::CHI_DeleteBookMarkItemClick() {
    update();
    if (!ChildEditor || !BookMarksChangeable(*this)) return;
    if (IsAppWorking() || CHI_Working) return;
    TChildWorking working(this);
    ReportErrors("ChildEditorF", "CHI_DeleteBookMarkItemClick", this, [this] {
        TBookMarkList* window = BookMarkDatas().BookMarkForm;
        TCustomEditor* pane = ChildEditor->ActiveEditor();
        if (!window || !pane) return;
        const int32_t index = GetCurrentBookMarkIndex(pane);
        if (index < 0) {
            DoMessageBeep(plat::MB_ICONEXCLAMATION);
            return;
        }
        TCommonData& c = *Common();
        const QString id = c.C_BookMarkIDs[size_t(index)], name = c.C_BookMarkNames[size_t(index)];
        EraseLineCursor(pane);
        // The bookmark window's row goes with the bookmark; the document deletes it journalled.
        window->DeleteListViewItem(window->GetBookMarkListViewIndex(name, c.C_CurrentFileName));
        const int32_t before = c.C_BookMarkCount;
        BookMarkInfoChanged = DeleteBookMarkName(pane, id, name, bkSingle) || BookMarkInfoChanged;
        // The deletion raises no event of the editor control: the count cells are told here.
        if (c.C_BookMarkCount < before) ChangeBookMarkCounts(c.C_BookMarkCount - before);
        RedrawLineCursor(pane);
    });
}

void TChildEditorForm::CHI_DeleteSelectBookMarkItemClick() {
    update();
    if (!ChildEditor || !BookMarksChangeable(*this)) return;
    if (IsAppWorking() || CHI_Working) return;
    TChildWorking working(this);
    ReportErrors("ChildEditorF", "CHI_DeleteSelectBookMarkItemClick", this, [this] {
        if (TCustomEditor* pane = ChildEditor->ActiveEditor()) DeleteSelectBookMarks(pane);
    });
}
