#include "EditorMainF.h"

#include "Editors.h"
#include "M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "editor/editing/SelectTextF.h"
#include "editor/view/Editors_CurPos.h"

namespace {

// The word that names a target of the given kind in messages.
QString TargetWord(uint8_t Type) {
    QString s;
    GetFile_Selection(Type, s);
    return s;
}

} // namespace

TEditorMainForm::TEditorMainForm(QWidget* Parent) : TCustomMainForm(Parent) {
    MirezaDatas().MainForm = this;
}

TEditorMainForm::~TEditorMainForm() {
    if (MirezaDatas().MainForm == this) MirezaDatas().MainForm = nullptr;
}

TEditors* TEditorMainForm::GetEditors() {
    EditorsType = 0;
    if (ActiveChildEditors) {
        EditorsType = 1;
        return ActiveChildEditors;
    }
    return nullptr;
}

uint8_t TEditorMainForm::DoFreezeSelection(QWidget* Control) {
    TEditors* editors = GetEditors();
    if (!editors || !editors->FActiveEditor || !editors->FActiveEditor->FCommon) return 0;
    TCommonData& c = *editors->FActiveEditor->FCommon;
    if (c.C_SelectType == stNone) return 0;
    const QString word = TargetWord(EditorsType);
    QWidget* owner = Control ? Control : this;
    if (c.C_IsFreezingSelection) {
        if (MessageDlgCenterPos(word + QStringLiteral("の選択凍結を解除しますか？"), mtConfirmation, mbYesNo,
                                mbYes, owner) != mrYes)
            return 0;
        c.C_IsFreezingSelection = false;
        return 2;
    }
    if (MessageDlgCenterPos(word + QStringLiteral("の選択状態を凍結しますか？"), mtConfirmation, mbYesNo,
                            mbYes, owner) != mrYes)
        return 0;
    c.C_IsFreezingSelection = true;
    return 1;
}

void TEditorMainForm::MoveCursorSelect(bool IsTop) {
    TEditors* editors = GetEditors();
    if (!editors || !editors->FActiveEditor) return;
    ::MoveCursorSelect(editors->FActiveEditor, IsTop);
}

void TEditorMainForm::SelectText(QWidget* Owner, QWidget* Control) {
    TSelectTextDatas& d = SelectTextDatas();
    if (d.SelectTextForm) {
        d.SelectTextForm->close();
        delete d.SelectTextForm;
    }
    auto* form = new TSelectTextForm(Owner ? Owner : this);
    d.SelectTextForm = form;
    form->DialogParent = Control;
    form->show();
}

TEditorMainForm* EditorMainForm() {
    return qobject_cast<TEditorMainForm*>(MirezaDatas().MainForm.data());
}
