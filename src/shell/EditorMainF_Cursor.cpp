// The main window's caret commands on the editor control a command aims at: the ends of the text,
// the saved position and the jump back to it, and erasing the clipboard's text.
// Invariant: the busy flags, the result-list folder lock and the clipboard hold are set only while
// one command runs and are cleared on every way out of it.
#include "EditorMainF.h"

#include "Mireza_Datas.h"
#include "Mireza_Menus.h"

#include "documents/ChildEditorF.h"

#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_KeyDown.h"
#include "editor/store/Editors.h"
#include "foundation/M_Clipbrds.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"

#include <QAction>

namespace {

// The busy frame of the caret commands: the instance's and the document's busy flags set while the
// step runs, the result-list folder held when the list has the focus.
template <typename Step>
void Guarded(TEditorMainForm& Main, TEditors* AEditors, const char* Routine, Step&& step) {
    Main.update();
    if (IsAppWorking() || !AEditors || !AEditors->FActiveEditor || !AEditors->FActiveEditor->FCommon) return;
    TCommonData& c = *AEditors->FActiveEditor->FCommon;
    if (c.C_PWorking && *c.C_PWorking) return;
    TMirezaDatas& m = MirezaDatas();
    const bool list = Main.FCurrentFocus == 2;
    const QString fsl = m.CurrentFSLDir;
    struct Flags {
        bool* doc;
        bool list;
        QString fsl;
        ~Flags() {
            if (list) RegisWrite_FSLDirUsing(fsl, 0);
            if (doc) *doc = false;
            MirezaDatas().AppWorking = false;
        }
    } flags{c.C_PWorking, list, fsl};
    m.AppWorking = true;
    if (c.C_PWorking) *c.C_PWorking = true;
    if (list) RegisWrite_FSLDirUsing(fsl, OwnAppHandle());
    ReportErrors("EditorMainF", Routine, &Main, [&] { step(AEditors->FActiveEditor); });
}

QString Grouped(int64_t Value) {
    QString s;
    ThousandFormat(static_cast<long double>(Value), s);
    return s;
}

} // namespace

void TEditorMainForm::JumpFileTop(TEditors* AEditors) {
    Guarded(*this, AEditors, "JumpFileTop", [](TCustomEditor* pane) { ::JumpFileTop(pane); });
}

void TEditorMainForm::JumpFileEnd(TEditors* AEditors) {
    Guarded(*this, AEditors, "JumpFileEnd", [](TCustomEditor* pane) { ::JumpFileEnd(pane); });
}

void TEditorMainForm::SaveCurrentPos(TEditors* AEditors) {
    if (!AEditors || !AEditors->FActiveEditor || !AEditors->FActiveEditor->FCommon) return;
    ReportErrors("EditorMainF", "SaveCurrentPos", this, [&] {
        if (MessageDlgCenterPos(QStringLiteral("「現在位置」を保存しますか？"), mtConfirmation, mbYesNo, mbYes,
                                AEditors) != mrYes)
            return;
        TCommonData& c = *AEditors->FActiveEditor->FCommon;
        const int64_t pos = c.C_CurCharIndex - c.C_CurOverCharX;
        if (pos > c.C_LastCharIndex) {
            MessageDlgCenterPos(QStringLiteral("「現在位置」はファイル最後の位置を超えていますので、\r\n"
                                               "「現在位置」を保存できません。"),
                                mtInformation, mbOKOnly, mbOK, AEditors);
            return;
        }
        c.C_SaveCharIndex = pos;
    });
}

void TEditorMainForm::JumpSavePos(TEditors* AEditors) {
    if (!AEditors || !AEditors->FActiveEditor || !AEditors->FActiveEditor->FCommon) return;
    ReportErrors("EditorMainF", "JumpSavePos", this, [&] {
        const TCommonData& c = *AEditors->FActiveEditor->FCommon;
        const int64_t saved = c.C_SaveCharIndex;
        if (saved == -1) {
            MessageDlgCenterPos(QStringLiteral("「現在位置」は保存されていません。"), mtInformation, mbOKOnly, mbOK,
                                AEditors);
            return;
        }
        if (saved > c.C_LastCharIndex || saved < 0) {
            MessageDlgCenterPos(QStringLiteral("保存されている「現在位置」は") + u' ' + Grouped(saved) + u' ' +
                                    QStringLiteral("です。\r\nこれはファイル最後の位置") + u' ' +
                                    Grouped(c.C_LastCharIndex) + u' ' + QStringLiteral("を超えています。"),
                                mtInformation, mbOKOnly, mbOK, AEditors);
            return;
        }
        AEditors->ActiveCharIndex(saved);
    });
}

void TEditorMainForm::SaveCurrentPosItemClick() { SaveCurrentPos(GetEditors()); }

void TEditorMainForm::JumpSavePosItemClick() { JumpSavePos(GetEditors()); }

// ---------------------------------------------------------------- the clipboard's text

void TEditorMainForm::EraseClipboardTextItemClick() {
    if (IsAppWorking()) return;
    DoEraseClipboardText();
}

void TEditorMainForm::DoEraseClipboardText() {
    if (IsClpbrdUsing(false)) return;
    struct Hold {
        bool held = false;
        ~Hold() {
            if (held) RegisWrite_ClpbrdUsing(0);
        }
    } hold;
    ReportErrors("EditorMainF", "DoEraseClipboardText", this, [&] {
        if (MessageDlgCenterPos(QStringLiteral("クリップボードのテキストを削除しますか？"), mtConfirmation, mbYesNo,
                                mbYes, this) != mrYes)
            return;
        RegisWrite_ClpbrdUsing(OwnAppHandle());
        hold.held = true;
        ClearClipboard();
        HasText = HasClipboard();
        SetMenuEnabled_HasText(false);
    });
}

void TEditorMainForm::HasClipboardText() {
    HasText = HasClipboard();
    SetMenuEnabled_HasText(HasText);
}

void TEditorMainForm::SetMenuEnabled_HasText(bool Value) {
    HasText = Value;
    for (QAction* a : findChildren<QAction*>(QStringLiteral("EraseClipboardTextItem")))
        a->setEnabled(Value && ActionConnected(a));
    if (TChildEditorForm* child = ActiveChildForm()) {
        if (child->ChildEditor) child->SetMenuItem_Enabled_Child();
    }
}
