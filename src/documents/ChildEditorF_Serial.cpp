// The document window's items for joined and divided files: they hand the window's editor control
// to the main window's dialogs; the divided save shows its finished message when asked to.
#include "ChildEditorF.h"
#include "ChildEditorF_Commands.h"

#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_Save.h"
#include "fileio/SaveDividedFileF.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"

namespace {

// Runs Call with the main window while neither the instance nor this window is busy.
template <class Call> void ForwardInsert(TChildEditorForm* w, Call&& call) {
    if (IsAppWorking() || w->CHI_Working || !w->ChildEditor) return;
    if (TEditorMainForm* main = EditorMainForm()) call(*main, w->ChildEditor);
}

}  // namespace

void TChildEditorForm::CHI_InsertFileSerial_PluralItemClick() {
    ForwardInsert(this, [](TEditorMainForm& m, TEditors* e) { m.InsertFileSerial_Plural(e); });
}

void TChildEditorForm::CHI_InsertFileSerial_DividedItemClick() {
    ForwardInsert(this, [](TEditorMainForm& m, TEditors* e) { m.InsertFileSerial_Divided(e); });
}

void TChildEditorForm::CHI_InsertFileBox_PluralItemClick() {
    ForwardInsert(this, [](TEditorMainForm& m, TEditors* e) { m.InsertFileBox_Plural(e); });
}

void TChildEditorForm::CHI_InsertFileBox_DividedItemClick() {
    ForwardInsert(this, [](TEditorMainForm& m, TEditors* e) { m.InsertFileBox_Divided(e); });
}

void TChildEditorForm::CHI_SaveDividedFileItemClick() {
    ForwardInsert(this, [this](TEditorMainForm& m, TEditors* e) {
        if (!e->FActiveEditor) return;
        TChildWorking working(this);
        TempSaveDividedFileShowType = sdfsChild;
        TempStandardForm_SaveDivided = nullptr;
        if (m.SaveDividedFile(e->FActiveEditor, ftPlane, this) && ShellDatas().ShowMsg_Finish_SaveDivided)
            Msg_SaveFinish(QStringLiteral("分割して保存"), this);
    });
}
