// The main window's selection commands on the editor control a command aims at: freezing its
// selection (the document becomes write-protected while frozen) and releasing it again.
// Invariant: releasing a freeze gives the document back the write protection it had before the
// freeze; a document that was write-protected before stays so.
#include "EditorMainF.h"

#include "documents/ChildEditorF.h"
#include "documents/FileViewerF.h"
#include "search/dialogs/DiskSearchListF.h"
#include "shell/EditorMainF_DiskSearchList.h"
#include "shell/SelectTextF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_SelDelete.h"
#include "editor/store/Editors.h"
#include "editor/editing/Editors_Copy.h"
#include "foundation/M_Clipbrds.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/AppWinFix.h"
#include "settings/WordWrapLength_FixF.h"
#include "shell/Mireza_Datas.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>

namespace {

// Shows Caption on the action Name of Form's menu and pop-up menu; the menu item's hint is the
// caption without its accelerator.
void SetFreezeCaption(TChildEditorForm& Form, const QString& Item, const QString& PopItem, const QString& Caption) {
    // The removal matches the exact text "(&E)", so "選択凍結(&E)" gives the hint "選択凍結", while a
    // caption with another accelerator letter would keep it in the hint. A form without the menu
    // item still gets its pop-up twins changed below.
    if (QAction* a = Form.ChildMenuItem(Item)) {
        a->setText(Caption);
        QString hint = Caption;
        hint.remove(QStringLiteral("(&E)"));
        a->setStatusTip(hint);
    }
    // findChildren also descends into submenus and returns each action of that name, so a twin is
    // found wherever it hangs under the pop-up menu.
    if (Form.ChildPopupMenu)
        for (QAction* a : Form.ChildPopupMenu->findChildren<QAction*>(PopItem)) a->setText(Caption);
}

// Shows Caption on a menu item and, when Hint, as its hint (the caption without its accelerator).
void SetCaption(QAction* Item, const QString& Caption, bool Hint) {
    // A failed lookup arrives here as null and is passed over, which lets SetFreezeCaptions hand
    // on its results unchecked.
    if (!Item) return;
    Item->setText(Caption);
    if (Hint) {
        QString hint = Caption;
        hint.remove(QStringLiteral("(&E)"));
        Item->setStatusTip(hint);
    }
}

// Null both when no file viewer is the target of commands and when FileViewMenuItem finds nothing;
// SetCaption accepts either.
QAction* ViewerItem(const char* Name) {
    TFileViewerForm* viewer = CommandFileViewer();
    return viewer ? viewer->FileViewMenuItem(QString::fromUtf8(Name)) : nullptr;
}

// The freeze captions of the result list (kind 2) and the file viewer (kind 3): the menu item
// with its hint, then its twins.
void SetFreezeCaptions(uint8_t Kind, bool Hot, bool Freezing) {
    // Freezing is the state after the switch, and the caption names what the next click will do: a
    // frozen selection shows "選択凍結解除(&E)".
    const QString caption =
        Hot ? (Freezing ? QStringLiteral("ホット検索凍結解除(&E)") : QStringLiteral("ホット検索凍結(&E)"))
            : (Freezing ? QStringLiteral("選択凍結解除(&E)") : QStringLiteral("選択凍結(&E)"));
    // Twins has a fixed size of two; a row with one twin fills the other place with nullptr, which
    // the loop below skips.
    struct TRow {
        const char* Item;
        const char* Twins[2];
    };
    const TRow list[] = {
        {"DSL_FreezeSelectionItem", {"DSL_FreezeSelectionPopItem", nullptr}},
        {"DSL_FreezeHotFoundItem", {"DSL_SW_FreezeHotFoundItem", "DSL_FreezeHotFoundPopItem"}}};
    const TRow viewer[] = {
        {"FV_FreezeSelectionItem", {"FV_FreezeSelectionPopItem", nullptr}},
        {"FV_FreezeHotFoundItem", {"FV_SW_FreezeHotFoundItem", "FV_FreezeHotFoundPopItem"}}};
    // Row 0 holds the selection items and row 1 the hot-search items, so the order inside both
    // tables matters. Each Kind other than 2 is taken as the viewer; the callers check for 2 or 3
    // first.
    const TRow& row = (Kind == 2 ? list : viewer)[Hot ? 1 : 0];
    const auto find = [Kind](const char* Name) {
        return Kind == 2 ? DSLItem(nullptr, Name) : ViewerItem(Name);
    };
    SetCaption(find(row.Item), caption, true);
    for (const char* twin : row.Twins)
        if (twin) SetCaption(find(twin), caption, false);
}

} // namespace

// Opens the text selection for the kind of control the command aims at. EditorsType is read only
// after GetEditors has run, so the switch must stay below that call; kinds other than 2 and 3 go
// to the active document window.
void TEditorMainForm::SelectTextItemClick() {
    repaint();
    if (IsAppWorking()) return;
    TEditors* editors = GetEditors();
    if (!editors) return;
    TSelectTextDatas& d = SelectTextDatas();
    // The data record is shared through SelectTextDatas(), so the reference form is cleared here
    // and cannot remain from an earlier use.
    d.ReferenceForm = nullptr;
    switch (EditorsType) {
    case 2:
        d.SelectTextShowType = stsDSL;
        SelectText(this, DiskSearchDatas().DiskSearchListForm);
        break;
    case 3:
        d.SelectTextShowType = stsViewer;
        SelectText(this, CommandFileViewer());
        break;
    default:
        d.SelectTextShowType = stsChild;
        SelectText(this, ActiveChildForm());
        break;
    }
}

void TEditorMainForm::FreezeSelectionItemClick() {
    DoFreezeSelection(this);
}

// Switches the freeze after a confirmation and tells the caller what happened: 1 frozen, 2
// released, 0 nothing changed (program busy, no document, nothing suitable selected, or the
// question declined). Control only chooses the window that owns the messages; the document comes
// from GetEditors.
uint8_t TEditorMainForm::DoFreezeSelection(QWidget* Control) {
    uint8_t result = 0;
    if (IsAppWorking()) return result;
    ReportErrors("EditorMainF", "DoFreezeSelection", this, [&] {
        // Zeroed before GetEditors so that the tests on EditorsType further down cannot act on a
        // kind left over from an earlier command.
        EditorsType = 0;
        TEditors* editors = GetEditors();
        if (!editors || !editors->FActiveEditor || !editors->FActiveEditor->FCommon) return;
        TCommonData& c = *editors->FActiveEditor->FCommon;
        QWidget* owner = Control ? Control : this;
        // A plain selection of whatever type qualifies. When the selection is the searched word,
        // only the serial type does; for example, a non-serial selection with
        // C_SearchedWordSelected set is refused with the message below.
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
            // C_ReadOnlyA holds the protection from before the freeze. A document that was
            // writable has false there and true in C_IsReadOnly, so its protection is switched
            // back; one that was protected has true in C_ReadOnlyA and is left alone.
            if (!c.C_ReadOnlyA && document && c.C_IsReadOnly) SetReadOnlyB();
        } else {
            if (MessageDlgCenterPos(word + QStringLiteral("の選択状態を凍結しますか？"), mtConfirmation, mbYesNo,
                                    mbYes, owner) != mrYes)
                return;
            result = 1;
            // Must be stored before SetReadOnlyB, which changes the current protection. Stored
            // afterwards, the value would describe the frozen state and the release could not tell
            // which documents to make writable again.
            c.C_ReadOnlyA = c.C_IsReadOnly;
            if (!c.C_ReadOnlyA && document) SetReadOnlyB();
            // Set last, the mirror of the release: in both directions the protection is switched
            // while the freeze flag is off.
            c.C_IsFreezingSelection = true;
        }
        if (document)
            if (TChildEditorForm* child = ActiveChildForm()) {
                // A frozen selection that is the searched word is presented through the hot-search
                // items of the document window, so those take the new caption. The flag read is
                // still C_IsFreezingSelection, the one this method has just switched.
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
        // The result list and the viewer have their captions changed but no write protection
        // switched. The false selects their selection row, whichever sort of selection was frozen.
        if (EditorsType == 2 || EditorsType == 3)
            SetFreezeCaptions(EditorsType, false, c.C_IsFreezingSelection);
    });
    return result;
}

// Acts on the active document window, not on the control GetEditors returned. That is why the
// freeze methods call it only when EditorsType is 1; called for the list or the viewer, it would
// switch an unrelated document.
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

// ---------------------------------------------------------------- fixed word-wrap length

bool ApplyWordWrapLength_Fix(TCommonData& c, int32_t Fix, bool DoWordWrap, bool Quick, bool& ModeChanged) {
    // Reduces the two wrap flags to one number: 1 normal wrapping, 2 quick wrapping, 0 none. The
    // flags are rewritten below so that at most one of them is set.
    const auto mode = [&c] { return c.C_WordWrap ? 1 : c.C_DoQuickWordWrap ? 2 : 0; };
    // The old mode, length and options have to be taken before the assignments below, because both
    // tests for a change compare against them.
    const int m0 = mode();
    const int32_t oldLength = c.C_WordWrapLength;
    const bool wrapped = c.C_ShowOption.Contains(soWordWrap);
    const bool windowWidth = c.C_ShowOption.Contains(soWordWrap_WindowWidth);
    c.C_WordWrapLength_Fix = Fix;
    // Switching wrapping on counts as a change whatever the length. With wrapping already on, the
    // length must differ, and a window-width document also needs DoWordWrap: going from 100 to 80
    // there with DoWordWrap off only stores the fixed length and returns false here.
    bool changed = (!wrapped && DoWordWrap) || (wrapped && Fix != oldLength && (DoWordWrap || !windowWidth));
    c.C_QuickWordWrap = Quick;
    // Both flags depend on the wrapping state found on entry, since soWordWrap is not altered
    // here. A document that was unwrapped therefore leaves with both off, even when DoWordWrap is
    // set, and learns of the request only through the return value.
    c.C_DoQuickWordWrap = c.C_QuickWordWrap && wrapped;
    c.C_WordWrap = !c.C_QuickWordWrap && wrapped;
    c.C_ShowWordWrapOnlyReturn = c.C_DoQuickWordWrap || (c.C_WordWrap && c.C_WindowOption.Contains(woOnlyReturnLineNum));
    const int m1 = mode();
    // Only a move between normal and quick counts. Ticking quick on a normally wrapped document
    // gives 1 to 2 and reports a change even at the same length; going to or from 0 is not a mode
    // change.
    ModeChanged = (m0 == 1 && m1 == 2) || (m0 == 2 && m1 == 1);
    changed = changed || ModeChanged;
    if (changed) {
        // The length in force follows the fixed one only on a change, and the position is derived
        // from it: 80 characters at a space width of 8 give 640. The two must be updated together.
        c.C_WordWrapLength = c.C_WordWrapLength_Fix;
        c.C_WordWrapPos = c.C_WordWrapLength * c.C_SpaceCharWidth;
    }
    return changed;
}

// Lets the user set the fixed wrap length and returns the answer of ApplyWordWrapLength_Fix, true
// when the wrapping in force has changed. A cancelled dialog or a missing document returns false
// and leaves the document as it was.
bool TEditorMainForm::WordWrap_WordWrapLengthSet(TChildEditorForm* AForm) {
    bool result = false;
    ReportErrors("EditorMainF", "WordWrap_WordWrapLengthSet", this, [&] {
        if (!AForm || !AForm->Common()) return;
        TCommonData& c = *AForm->Common();
        // The dialog is released whatever happens after it was made.
        struct Release {
            QWidget* Form;
            ~Release() { FormRelease(Form); }
        } release{new TWordWrapLength_FixForm(GetOwnerHandle(AForm))};
        TWordWrapLength_FixForm& f = *static_cast<TWordWrapLength_FixForm*>(release.Form);
        f.QuickCheck->setChecked(c.C_QuickWordWrap);
        f.DoWordWrapCheck->setChecked(c.C_ShowOption.Contains(soWordWrap));
        f.SetWidth(c.C_WordWrapLength_Fix);
        QString state;
        // The order of the tests matters: the window-width option may be set while wrapping is
        // off, so it is looked at only after soWordWrap.
        if (!c.C_ShowOption.Contains(soWordWrap))
            state = QStringLiteral("折り返し解除");
        else if (c.C_ShowOption.Contains(soWordWrap_WindowWidth))
            state = QStringLiteral("ウィンドウ幅で折り返し ： ") + QString::number(c.C_WordWrapLength_Win);
        else
            state = QStringLiteral("指定幅で折り返し ： ") + QString::number(c.C_WordWrapLength_Fix);
        f.CurrentStateLabel->setText(QStringLiteral("[現状]  ") + state);
        f.DialogParent = AForm;
        f.exec();
        if (!f.WordWrapLength_FixResult) return;
        bool modeChanged = false;
        result = ApplyWordWrapLength_Fix(c, f.Width(), f.DoWordWrapCheck->isChecked(), f.QuickCheck->isChecked(),
                                         modeChanged);
        // The mode change travels beside the return value in the shared data. It is written only
        // after a confirmed dialog, so on a cancel it keeps its earlier value.
        MirezaDatas().WordWrapModeChanged = modeChanged;
    });
    return result;
}

// ---------------------------------------------------------------- hot-search hit

uint8_t TEditorMainForm::DoFreezeHotFound(QWidget* Control) {
    // Follows the same steps and return values as DoFreezeSelection, but for the hit of the hot
    // search: it needs a search object with a proper hit instead of a selection, and keeps its
    // state in C_IsFreezingHotFound.
    uint8_t result = 0;
    if (IsAppWorking()) return result;
    ReportErrors("EditorMainF", "DoFreezeHotFound", this, [&] {
        EditorsType = 0;
        TEditors* editors = GetEditors();
        if (!editors || !editors->FActiveEditor || !editors->FActiveEditor->FCommon) return;
        TCommonData& c = *editors->FActiveEditor->FCommon;
        QWidget* owner = Control ? Control : this;
        if (!c.C_SearchObject || !c.C_ProperSearched) {
            MessageDlgCenterPos(QStringLiteral("アクティブファイルは選択されていません。"), mtInformation, mbOKOnly,
                                mbOK, owner);
            return;
        }
        QString word;
        GetFile_Selection(EditorsType, word);
        const bool document = EditorsType == 1;
        if (c.C_IsFreezingHotFound) {
            if (MessageDlgCenterPos(word + QStringLiteral("のホット検索凍結を解除しますか？"), mtConfirmation,
                                    mbYesNo, mbYes, owner) != mrYes)
                return;
            result = 2;
            // Cleared ahead of the protection switch, for the same reason as in DoFreezeSelection.
            c.C_IsFreezingHotFound = false;
            if (!c.C_ReadOnlyA && document && c.C_IsReadOnly) SetReadOnlyB();
        } else {
            if (MessageDlgCenterPos(word + QStringLiteral("のホット検索状態を凍結しますか？"), mtConfirmation,
                                    mbYesNo, mbYes, owner) != mrYes)
                return;
            result = 1;
            // The field is the one DoFreezeSelection uses as well, so a change to its meaning has
            // to be made in both methods.
            c.C_ReadOnlyA = c.C_IsReadOnly;
            if (!c.C_ReadOnlyA && document) SetReadOnlyB();
            c.C_IsFreezingHotFound = true;
        }
        if (document)
            if (TChildEditorForm* child = ActiveChildForm()) {
                const QString caption = c.C_ProperSearched && c.C_IsFreezingHotFound
                                            ? QStringLiteral("ホット検索凍結解除(&E)")
                                            : QStringLiteral("ホット検索凍結(&E)");
                SetFreezeCaption(*child, QStringLiteral("CHI_FreezeHotFoundItem"),
                                 QStringLiteral("CHI_FreezeHotFoundPopItem"), caption);
                if (QAction* a = child->ChildMenuItem(QStringLiteral("CHI_SW_FreezeHotFoundItem"))) a->setText(caption);
            }
        if (EditorsType == 2 || EditorsType == 3)
            SetFreezeCaptions(EditorsType, true, c.C_IsFreezingHotFound);
    });
    return result;
}

void TEditorMainForm::DoCopySearchWord(QWidget* Control) {
    // Both checks come before anything is claimed, so a copy running elsewhere is neither
    // disturbed nor released by this call.
    if (IsAppWorking() || IsClpbrdUsing()) return;
    QWidget* owner = Control ? Control : this;
    // The clipboard slot is released on every way out.
    struct Release {
        // False until this call has claimed the slot; an early return before that must not clear
        // an entry it did not write.
        bool held = false;
        ~Release() {
            if (held) RegisWrite_ClpbrdUsing(0);
        }
    } release;
    // The release object stands outside the try block, so it is destroyed after the handlers. The
    // slot is therefore still held while they clear the clipboard and show their message.
    try {
        EditorsType = 0;
        TEditors* editors = GetEditors();
        if (!editors || !editors->FActiveEditor || !editors->FActiveEditor->FCommon) return;
        TCustomEditor* pane = editors->FActiveEditor;
        const TCommonData& c = *pane->FCommon;
        const bool selected = c.C_SelectType == stSerial && c.C_SearchedWordSelected;
        // Either a hot-search hit or a selected searched word is enough; without one the command
        // ends silently.
        if (!(c.C_SearchObject && c.C_ProperSearched) && !selected) return;
        QString word;
        GetFile_Selection(EditorsType, word);
        if (MessageDlgCenterPos(word + QStringLiteral("の検索文字列をコピーしますか？"), mtConfirmation, mbYesNo,
                                mbYes, owner) != mrYes)
            return;
        owner->setFocus();
        // Claimed only after the question is answered, so the clipboard is not reserved while the
        // dialog waits.
        RegisWrite_ClpbrdUsing(OwnAppHandle());
        release.held = true;
        // A selected hit takes precedence over the hot-search hit. The end passed on is start plus
        // length, one past the last character: a hit at 120 of length 5 gives 120 and 125.
        const int64_t start = selected ? c.C_SearchedWordCharIndex : c.C_ProperSearchedCharIndex;
        const int64_t length = selected ? c.C_SearchedWordLen : c.C_ProperSearchedLen;
        CopySerialText(pane, start, start + length, false, false, -1, 3);
    } catch (const std::bad_alloc&) {
        // This handler must precede the one for std::exception, from which bad_alloc derives.
        // Clearing the clipboard and HasText together keeps a partly made copy from being offered
        // for pasting.
        ClearClipboard();
        HasText = false;
        Message_Error(QStringLiteral("EditorMainF -> DoCopySearchWord\r\nメモリ不足です。\r\nコピーするテキストが大きすぎます。"),
                      owner);
    } catch (const std::exception& e) {
        ClearClipboard();
        HasText = false;
        Message_Error(QStringLiteral("EditorMainF -> DoCopySearchWord\r\n") + ExceptionMessage(e) +
                          QStringLiteral("\r\nメモリ不足です。\r\nコピーするテキストが大きすぎます。"),
                      owner);
    }
}
