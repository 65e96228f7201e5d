// The main window's selection commands on the editor control a command aims at: freezing its
// selection (the document becomes write-protected while frozen) and releasing it again.
// Invariant: releasing a freeze gives the document back the write protection it had before the
// freeze; a document that was write-protected before stays so.
#include "EditorMainF.h"

#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_SelDelete.h"
#include "editor/store/Editors.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"

#include <QAction>
#include <QMenu>

namespace {

// Shows Caption on the action Name of Form's menu and pop-up menu; the menu item's hint is the
// caption without its accelerator.
void SetFreezeCaption(TChildEditorForm& Form, const QString& Item, const QString& PopItem, const QString& Caption) {
    if (QAction* a = Form.ChildMenuItem(Item)) {
        a->setText(Caption);
        QString hint = Caption;
        hint.remove(QStringLiteral("(&E)"));
        a->setStatusTip(hint);
    }
    if (Form.ChildPopupMenu)
        for (QAction* a : Form.ChildPopupMenu->findChildren<QAction*>(PopItem)) a->setText(Caption);
}

} // namespace

uint8_t TEditorMainForm::DoFreezeSelection(QWidget* Control) {
    uint8_t result = 0;
    if (IsAppWorking()) return result;
    ReportErrors("EditorMainF", "DoFreezeSelection", this, [&] {
        EditorsType = 0;
        TEditors* editors = GetEditors();
        if (!editors || !editors->FActiveEditor || !editors->FActiveEditor->FCommon) return;
        TCommonData& c = *editors->FActiveEditor->FCommon;
        QWidget* owner = Control ? Control : this;
        const bool qualifies = (c.C_SelectType != stNone && !c.C_SearchedWordSelected) ||
                               (c.C_SelectType == stSerial && c.C_SearchedWordSelected);
        if (!qualifies) {
            MessageDlgCenterPos(QStringLiteral("アクティブファイルは選択されていません。"), mtInformation, mbOKOnly,
                                mbOK, owner);
            return;
        }
        QString word;
        GetFile_Selection(EditorsType, word);
        // The write protection is switched only for a document window's own document.
        const bool document = EditorsType == 1;
        if (c.C_IsFreezingSelection) {
            if (MessageDlgCenterPos(word + QStringLiteral("の選択凍結を解除しますか？"), mtConfirmation, mbYesNo,
                                    mbYes, owner) != mrYes)
                return;
            result = 2;
            // Cleared first: the write protection cannot be lifted while the selection is frozen.
            c.C_IsFreezingSelection = false;
            if (!c.C_ReadOnlyA && document && c.C_IsReadOnly) SetReadOnlyB();
        } else {
            if (MessageDlgCenterPos(word + QStringLiteral("の選択状態を凍結しますか？"), mtConfirmation, mbYesNo,
                                    mbYes, owner) != mrYes)
                return;
            result = 1;
            c.C_ReadOnlyA = c.C_IsReadOnly;
            if (!c.C_ReadOnlyA && document) SetReadOnlyB();
            c.C_IsFreezingSelection = true;
        }
        if (document)
            if (TChildEditorForm* child = ActiveChildForm()) {
                if (c.C_SelectType == stSerial && c.C_SearchedWordSelected) {
                    const QString caption = c.C_IsFreezingSelection ? QStringLiteral("ホット検索凍結解除(&E)")
                                                                    : QStringLiteral("ホット検索凍結(&E)");
                    SetFreezeCaption(*child, QStringLiteral("CHI_FreezeHotFoundItem"),
                                     QStringLiteral("CHI_FreezeHotFoundPopItem"), caption);
                    if (QAction* a = child->ChildMenuItem(QStringLiteral("CHI_SW_FreezeHotFoundItem")))
                        a->setText(caption);
                } else {
                    SetFreezeCaption(*child, QStringLiteral("CHI_FreezeSelectionItem"),
                                     QStringLiteral("CHI_FreezeSelectionPopItem"),
                                     c.C_IsFreezingSelection ? QStringLiteral("選択凍結解除(&E)")
                                                             : QStringLiteral("選択凍結(&E)"));
                }
            }
    });
    return result;
}

void TEditorMainForm::SetReadOnlyB() {
    if (TChildEditorForm* child = ActiveChildForm()) child->SetReadOnlyA();
}

void TEditorMainForm::SelectAllItemClick() {
    update();
    if (IsAppWorking()) return;
    ReportErrors("EditorMainF", "SelectAllItemClick", this, [&] {
        if (TCustomEditor* pane = GetActiveEditor()) SelectAll(pane);
    });
}
