/*
 * Copies the shortcut keys held in TempMenu to the menus that show them, and runs the dialog that
 * changes them. Both menu entries for the dialog go through SetShortCutKey_Do, which marks the
 * program busy, to SetShortCutKey. After OK the dialog writes its keys into TempMenu, they are
 * saved, and the menus copy them again, so TempMenu must be up to date before any copying starts.
 * The active document takes its keys at once; the other documents, and a result list that is not
 * showing, only get their ShortCutChanged mark.
 */
#include "EditorMainF_ShortCut.h"

#include "EditorMainF.h"
#include "Mireza_Commands.h"
#include "Mireza_Menus.h"
#include "Regis_Dlgs.h"

#include "documents/ChildEditorF.h"
#include "foundation/AppWinFix.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "search/dialogs/DiskSearchListF.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Within Level, the first command item with ATag ends the level; a match in a sub-menu before it is
// replaced by a later one of the level.
bool FindKey(const TMenuItem& Level, int32_t ATag, uint16_t& Key) {
    bool found = false;
    for (int32_t i = 0; i < Level.Count(); ++i) {
        const TMenuItem& item = *Level.Item(i);
        if (item.Count() > 0) {
            // The call stands before "|| found" so that it runs even after an earlier match: a
            // later sub-menu may then replace Key, and one without the tag does not lose the
            // match.
            found = FindKey(item, ATag, Key) || found;
        } else if (IsCommandItem(item) && item.Tag == ATag) {
            Key = item.ShortCut;
            return true;
        }
    }
    return found;
}

} // namespace

uint16_t GetShortCutFrom(const TMenuItem& Temp, int32_t ATag) {
    // Tag 0 belongs to items without a command number, so a search for it could return the key of
    // an unrelated item.
    if (ATag <= 0) return 0;
    uint16_t key = 0;
    for (int32_t i = 0; i < Temp.Count(); ++i)
        if (FindKey(*Temp.Item(i), ATag, key)) break;
    return key;
}

// The maker is created on the first call and returned by reference, so the dialog's side installs
// itself by assigning to the result.
TShortCutKeyDialogMaker& ShortCutKeyDialogMaker() {
    static TShortCutKeyDialogMaker maker;
    return maker;
}

uint16_t TEditorMainForm::GetShortCutFrom(int32_t ATag) {
    return ::GetShortCutFrom(TempMenu(), ATag);
}

void TEditorMainForm::SetShortCut(QMenu* AItem) {
    if (AItem) CopyShortCutsFrom(TempMenu(), nullptr, AItem);
}

void TEditorMainForm::SetMainMenu_ShortCut(const QList<QAction*>& AMenu) {
    for (QAction* top : AMenu)
        if (top->menu()) SetShortCut(top->menu());
}

void TEditorMainForm::SetPopupMenu_ShortCut(QMenu* AMenu) {
    SetShortCut(AMenu);
}

void TEditorMainForm::SetMainEditorMenu_ShortCut() {
    // While a document window's menus are shown the bar holds those; the window's own are kept aside.
    SetMainMenu_ShortCut(FMainMenuActions.isEmpty() ? menuBar()->actions() : FMainMenuActions);
    SetPopupMenu_ShortCut(MainPopupMenu);
}

void TEditorMainForm::SetShortCut_DSL() {
    // The list's items of the command table take the keys of their commands.
    CopyShortCutsFrom(TempMenu(), DiskSearchDatas().DSLMenu, DiskSearchDatas().DSLPopupMenu);
}

void TEditorMainForm::SetShortCutChanged_Child() {
    // Every document with an editor is marked first, the active one included; its mark is cleared
    // only after its menus have taken the keys.
    for (TChildEditorForm* f : ChildForms())
        if (f->ChildEditor) f->ShortCutChanged = true;
    TChildEditorForm* active = ActiveChildForm();
    if (active && active->ChildEditor) {
        active->SetShortCut_Child();
        active->ShortCutChanged = false;
    }
}

void TEditorMainForm::SetShortCutChanged_DSL() {
    TDiskSearchListForm* list = DiskSearchDatas().DiskSearchListForm;
    if (!list) return;
    if (list->Showing) {
        SetShortCut_DSL();
        list->ShortCutChanged = false;
    } else {
        list->ShortCutChanged = true;
    }
}

void TEditorMainForm::RegisRead_ShortCut() {
    ::RegisRead_ShortCut();
}

void TEditorMainForm::SetShortCutKeys() {
    SetMainEditorMenu_ShortCut();
    SetShortCutChanged_Child();
    SetShortCutChanged_DSL();
}

void TEditorMainForm::SetShortCutKeyItemClick() {
    ShortCutKeyShowType = scksMain;
    SetShortCutKey_Do();
}

void TEditorMainForm::DSL_SetShortCutKeyItemClick() {
    ShortCutKeyShowType = scksDSL;
    SetShortCutKey_Do();
}

void TEditorMainForm::SetShortCutKey_Do() {
    repaint();
    if (IsAppWorking()) return;
    ReportErrors("EditorMainF", "SetShortCutKey_Do", this, [&] {
        // The flag falls in a destructor, so it is also cleared when SetShortCutKey throws. It is
        // set only after the IsAppWorking test, so another job's flag is not cleared here.
        struct TBusy {
            TBusy() { MirezaDatas().AppWorking = true; }
            ~TBusy() { MirezaDatas().AppWorking = false; }
        } busy;
        SetShortCutKey(0, 0);
    });
}

void TEditorMainForm::SetShortCutKey(uint8_t ACommandType, uint8_t ACommandMenu) {
    if (IsDialogBoxOpening(QStringLiteral("ShortCutKey"), QStringLiteral("[ショートカットキー]"))) return;
    std::unique_ptr<TShortCutKeyDialog> dialog;
    if (const TShortCutKeyDialogMaker& make = ShortCutKeyDialogMaker()) dialog = make(GetOwnerHandle(this));
    // The lines below use dialog without a test, so they rely on Error_CreateObject not returning.
    if (!dialog) Error_CreateObject(QStringLiteral("EditorMainF"), QStringLiteral("SetShortCutKey"),
                                    QStringLiteral("TShortCutKeyForm"));
    dialog->ShowType = TShortCutKeyShowType(ShortCutKeyShowType);
    dialog->ReferenceWindow = nullptr;
    dialog->DialogParent = this;
    dialog->CommandType = ACommandType;
    dialog->CommandMenu = ACommandMenu;
    dialog->ShowModal();
    repaint();
    // The result is copied out because the dialog is destroyed before it is tested.
    const bool applied = dialog->ShortCutKeyResult;
    if (applied) dialog->Execute();
    dialog.reset();
    if (!applied) return;
    RegisWrite_ShortCut();
    SetMainEditorMenu_ShortCut();
    SetShortCutChanged_Child();
    SetShortCutChanged_DSL();
    // Other running instances are told last, when the new keys have already been written by
    // RegisWrite_ShortCut.
    if (GetAppCount() > 1) SetShortCutKey_OtherApp();
}
