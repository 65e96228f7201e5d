// The document window's editing commands: undo and redo, cut, copy and paste through the clipboard
// (held against other instances while in use), delete with or without undo, the line and line-start
// commands and the write protection. Each acts on the active pane of ChildEditor.
// Invariant: the working flags, the clipboard lock and the program-wide paste and delete switches
// are set only for one command and are cleared on every way out of it.
#include "ChildEditorF.h"

#include <QAction>
#include <QMenuBar>
#include <QTabBar>
#include <new>

#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_Copy.h"
#include "editor/editing/Editors_KeyDown.h"
#include "editor/editing/Editors_LineTop.h"
#include "editor/editing/Editors_Paste.h"
#include "editor/editing/Editors_SelDelete.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_Datas.h"
#include "editor/store/Editors_Record.h"
#include "editor/store/Editors_Redo.h"
#include "editor/store/Editors_Undo.h"
#include "foundation/M_Clipbrds.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"
#include "tools/WindowsListF.h"
#include "workfolders/WorkFilerF.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Sets the working flags (SetWorking) for one command and clears them at its end, also after a failure.
class TWorking {
  public:
    TWorking(TChildEditorForm& Form, bool On) : form_(Form), on_(On) { Set(true); }
    ~TWorking() { Set(false); }
    TWorking(const TWorking&) = delete;
    TWorking& operator=(const TWorking&) = delete;

  private:
    void Set(bool Value) {
        if (on_) form_.SetWorking(Value);
    }
    TChildEditorForm& form_;
    bool on_;
};

// Releases this instance's hold on the clipboard when the command ends.
struct TClipboardHold {
    ~TClipboardHold() { RegisWrite_ClpbrdUsing(0); }
};

// The busy test of the commands: true (after the instance's busy notice) when they must not run.
bool Busy(const TChildEditorForm& Form) { return IsAppWorking() || Form.CHI_Working; }

// Empties the clipboard after a failed copy.
void ClearClpbrd_Error() { ClearClipboard(); }

void ReportError(const QString& Routine, const QString& Text, QWidget* Owner) {
    Message_Error(QStringLiteral("ChildEditorF -> ") + Routine + kCrLf + Text, Owner);
}

} // namespace

// ---------------------------------------------------------------- undo and redo

void TChildEditorForm::CHI_UndoItemClick() {
    repaint();
    Undo(true, true);
}

void TChildEditorForm::CHI_RedoItemClick() {
    repaint();
    Undo(false, true);
}

void TChildEditorForm::Undo(bool IsUndo, bool Guarded) {
    if (Undo_Redoing) return;
    TKeepValue<bool> undoing(Undo_Redoing, true);
    if (!ChildEditor) return;
    TShellDatas& s = ShellDatas();
    // A held key repeats the command past the busy test, so that a long step's progress window does
    // not stop the repetition.
    if (Guarded && s.RepeatCommandState == 0 && Busy(*this)) return;
    try {
        TWorking working(*this, Guarded);
        TKeepValue<bool> running(MirezaDatas().UndoOrFindNextRunning, true);
        TCustomEditor* pane = ChildEditor->ActiveEditor();
        if (IsUndo) {
            if (ChildEditor->CanUndo && pane) {
                s.RepeatCommandState = 1;
                ::Undo(pane);
            } else
                DoBeep();
        } else {
            if (ChildEditor->CanRedo && pane) {
                s.RepeatCommandState = 2;
                ::Redo(pane);
            } else
                DoBeep();
        }
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QStringLiteral("ChildEditorF"), QStringLiteral("Undo"), e), this);
    }
}

// ---------------------------------------------------------------- clipboard

void TChildEditorForm::CHI_CutItemClick() {
    repaint();
    Cut(false, true);
}
void TChildEditorForm::CHI_CutMoreItemClick() {
    repaint();
    Cut(true, true);
}
void TChildEditorForm::CHI_CopyItemClick() {
    repaint();
    Copy(false, true);
}
void TChildEditorForm::CHI_CopyMoreItemClick() {
    repaint();
    Copy(true, true);
}

namespace {
// Cut (IsCut) or copy of the selection to the clipboard with the clipboard channel's values; the
// clipboard is emptied and the failure told when the text does not fit in memory.
void ToClipboard(TChildEditorForm& Form, bool IsCut, bool More, bool Guarded) {
    if (!Form.ChildEditor || !Form.ChildEditor->ActiveEditor()) return;
    if (Guarded && Busy(Form)) return;
    // Tests and takes the lock in one step; another instance's hold is told and ends the command.
    if (IsClpbrdUsing(true)) return;
    TClipboardHold hold;
    TWorking working(Form, Guarded);
    const QString routine = IsCut ? QStringLiteral("Cut") : QStringLiteral("Copy");
    const QString tooLarge = IsCut ? QStringLiteral("切り取るテキストが大きすぎます。")
                                   : QStringLiteral("コピーするテキストが大きすぎます。");
    try {
        const int32_t set = Form.IsBoxSelecting() ? Form.GetLineEndCodeSet_Clipboard_CopyBox()
                                                  : Form.GetLineEndCodeSet_Clipboard_CopySerial();
        // One text flavour here: a Shift_JIS-only copy would place the same text. A cut deletes the
        // selection only after the whole of it reached the clipboard.
        if (IsCut)
            SelCut(Form.ChildEditor->ActiveEditor(), false, More, set, Form.CtrlCodeSetOf(0, false));
        else
            SelCopy(Form.ChildEditor->ActiveEditor(), false, More, set, Form.CtrlCodeSetOf(0, false));
        if (TEditorMainForm* main = EditorMainForm()) main->update();
    } catch (const std::bad_alloc&) {
        ClearClpbrd_Error();
        ReportError(routine, QStringLiteral("メモリ不足です。") + kCrLf + tooLarge, &Form);
    } catch (const std::exception& e) {
        ClearClpbrd_Error();
        ReportError(routine, ExceptionMessage(e) + kCrLf + QStringLiteral("メモリ不足です。") + kCrLf + tooLarge, &Form);
    }
}
} // namespace

void TChildEditorForm::Cut(bool More, bool Guarded) { ToClipboard(*this, true, More, Guarded); }

void TChildEditorForm::Copy(bool More, bool Guarded) { ToClipboard(*this, false, More, Guarded); }

void TChildEditorForm::CHI_SerialPasteItemClick() { Paste(true, "CHI_SerialPasteItemClick"); }
void TChildEditorForm::CHI_BoxPasteItemClick() { Paste(false, "CHI_BoxPasteItemClick"); }

void TChildEditorForm::Paste(bool Serial, const char* Routine) {
    repaint();
    if (Busy(*this)) return;
    if (!ChildEditor || !ChildEditor->ActiveEditor()) return;
    if (IsClpbrdUsing(true)) return;
    TClipboardHold hold;
    TWorking working(*this, true);
    try {
        TKeepValue<bool> pasting(EditorsDatas().TextPasting, true);
        TCustomEditor* pane = ChildEditor->ActiveEditor();
        if (Serial)
            SerialPaste(pane, GetLineEndCodeSet_Clipboard_PasteSerial(), CtrlCodeSetOf(0, true));
        else
            BoxPaste(pane, GetLineEndCodeSet_Clipboard_PasteBox(), CtrlCodeSetOf(0, true));
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QStringLiteral("ChildEditorF"), QString::fromUtf8(Routine), e), this);
    }
}

// ---------------------------------------------------------------- delete

void TChildEditorForm::CHI_DeleteItemClick() { CHI_Delete(true); }
void TChildEditorForm::CHI_DeleteCanNotUndoItemClick() { CHI_Delete(false); }

void TChildEditorForm::CHI_Delete(bool WithUndo) {
    repaint();
    if (Busy(*this)) return;
    if (!ChildEditor || !ChildEditor->ActiveEditor()) return;
    TWorking working(*this, true);
    bool& withoutUndo = EditorsDatas().DeleteWithoutUndo;
    try {
        TCustomEditor* pane = ChildEditor->ActiveEditor();
        TCommonData* c = Common();
        if (c && c->C_SelectType != stNone) {
            withoutUndo = !WithUndo;
            if (!WithUndo) {
                const QString text =
                    QStringLiteral("削除A:") + kCrLf + GetMsg_Dir_FileName(ChildName) + kCrLf +
                    QStringLiteral("削除Aは削除するテキストを保存しないので処理時間が短縮されます。") + kCrLf +
                    QStringLiteral("その代わり、削除する前の状態に戻すことはできません。") + kCrLf +
                    QStringLiteral("また、削除Aの実行前の Undo,Redo もすべて無効になります。") + kCrLf +
                    QStringLiteral("それでも、実行しますか？");
                if (MessageDlgCenterPos(text, mtWarning, mbYesNo, mbNo, ChildEditor->GetEditControl()) != mrYes) {
                    withoutUndo = false;
                    return;
                }
            }
            SelDelete(pane, false);
            withoutUndo = false;
            // The reset of the history behind the delete cleared the record's drag-and-drop method.
            if (!WithUndo) Set_CR_LF_Method_DragDrop();
        } else
            KeyDown_Delete(pane, 46, TShiftState());
        SetMenuItem_Enabled_Child();
        SetToolBarToChildEditorMenu();
    } catch (const std::exception& e) {
        withoutUndo = false;
        Message_Error(ErrorReportText(QStringLiteral("ChildEditorF"), QStringLiteral("CHI_DeleteItemClick"), e), this);
    }
}

// ---------------------------------------------------------------- line commands

namespace {
// Runs Body on the active pane under the guards of the line commands (repaint, busy, the control,
// the working flags); Lines adds the selection test of the line-start commands.
template <class Body>
void LineCommand(TChildEditorForm& Form, const char* Routine, bool Lines, Body&& body) {
    Form.repaint();
    if (Busy(Form)) return;
    if (!Form.ChildEditor || !Form.ChildEditor->ActiveEditor()) return;
    if (Lines && !Form.IsLinesSelecting()) return;
    TWorking working(Form, true);
    try {
        body(Form.ChildEditor->ActiveEditor());
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QStringLiteral("ChildEditorF"), QString::fromUtf8(Routine), e), &Form);
    }
}
} // namespace

void TChildEditorForm::CHI_DoubleLineItemClick() {
    LineCommand(*this, "CHI_DoubleLineItemClick", false, [](TCustomEditor* p) { DoubleLine(p); });
}
void TChildEditorForm::CHI_DeleteLineItemClick() {
    LineCommand(*this, "CHI_DeleteLineItemClick", false, [](TCustomEditor* p) { DeleteLine(p); });
}
void TChildEditorForm::CHI_InsertTabToLineTopItemClick() {
    LineCommand(*this, "CHI_InsertTabToLineTopItemClick", true, [](TCustomEditor* p) { InsertTabToLineTop(p, true); });
}
void TChildEditorForm::CHI_InsertSpaceToLineTopItemClick() {
    LineCommand(*this, "CHI_InsertSpaceToLineTopItemClick", true,
                [](TCustomEditor* p) { InsertTabToLineTop(p, false); });
}
void TChildEditorForm::CHI_DeleteTabFromLineTopItemClick() {
    LineCommand(*this, "CHI_DeleteTabFromLineTopItemClick", true,
                [](TCustomEditor* p) { DeleteTabFromLineTop(p, true); });
}
void TChildEditorForm::CHI_DeleteSpaceFromLineTopItemClick() {
    LineCommand(*this, "CHI_DeleteSpaceFromLineTopItemClick", true,
                [](TCustomEditor* p) { DeleteTabFromLineTop(p, false); });
}
void TChildEditorForm::CHI_ResetUndoItemClick() {
    LineCommand(*this, "CHI_ResetUndoItemClick", false, [this](TCustomEditor* p) {
        // The reset clears the record's drag-and-drop method with the history: the window's comes back.
        if (ResetUndo(p)) Set_CR_LF_Method_DragDrop();
    });
}

bool TChildEditorForm::IsLinesSelecting() {
    TCommonData* c = Common();
    if (!ChildEditor || !c) return false;
    if (c->C_WordWrap) {
        MessageDlgCenterPos(GetMsg_Dir_FileName(ChildName) + QStringLiteral("\r\n\r\n") +
                                QStringLiteral("ワードラップしているテキストに対しては実行できません。"),
                            mtInformation, mbOKOnly, mbOK, this);
        return false;
    }
    if (c->C_SelectType == stLine) return true;
    if ((c->C_SelectType == stSerial || c->C_SelectType == stAll) &&
        c->C_SelStartCharIndex - c->C_SelStartOverCharX == 0 &&
        c->C_SelStopCharIndex - c->C_SelStopOverCharX >= c->C_LastCharIndex)
        return true;
    MessageDlgCenterPos(GetMsg_Dir_FileName(ChildName) + QStringLiteral("\r\n\r\n") + QStringLiteral("範囲選択は") +
                            kCrLf + QStringLiteral("  1. 行選択") + kCrLf + QStringLiteral("  2. すべて選択") + kCrLf +
                            QStringLiteral("のどちらかにしてください。") + QStringLiteral("\r\n\r\n") +
                            QStringLiteral("これ以外の範囲選択では実行できません。"),
                        mtInformation, mbOKOnly, mbOK, this);
    return false;
}

bool TChildEditorForm::IsBoxSelecting() {
    const TCommonData* c = Common();
    return c && (c->C_SelectType == stBox || c->C_SelectType == stHScale);
}

// ---------------------------------------------------------------- write protection

void TChildEditorForm::CHI_ReadOnlyItemClick() {
    repaint();
    SetReadOnly();
}

void TChildEditorForm::SetReadOnly() {
    TCommonData* c = Common();
    if (!ChildEditor || !c) return;
    if (Busy(*this)) return;
    TWorking working(*this, true);
    try {
        if (c->C_IsFreezingSelection) {
            MessageDlgCenterPos(GetMsg_Dir_FileName(ChildName) + kCrLf + QStringLiteral("はただいま選択凍結されています。") +
                                    kCrLf + QStringLiteral("書き込み禁止を解除することはできません。") + kCrLf +
                                    QStringLiteral("書込み禁止を解除するには選択凍結を解除してください。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        if (Msg_DoCheck_MenuItem(QStringLiteral("書き込み禁止(&Z)"), c->C_IsReadOnly, this) == mrYes)
            SetReadOnlyA();
        else
            SetToolBarToChildEditorMenu();
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QStringLiteral("ChildEditorF"), QStringLiteral("SetReadOnly"), e), this);
    }
}

void TChildEditorForm::SetReadOnlyA() {
    TCommonData* c = Common();
    if (!ChildEditor || !c || !ChildEditorMenu) return;
    c->C_ReadOnly = !c->C_ReadOnly;
    c->C_IsReadOnly = c->C_ReadOnly;
    if (QAction* item = ChildMenuItem(QStringLiteral("CHI_ReadOnlyItem"))) {
        item->setCheckable(true);
        item->setChecked(c->C_IsReadOnly);
    }
    SetWindowNames();
    if (TWindowsListForm* list = WindowsListDatas().WindowsListForm) list->SetReadOnlyMark(ChildName, c->C_IsReadOnly);
    if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm)
        if (const int32_t row = panel->GetWorkFileListIndex(ChildName); row >= 0)
            panel->SetCell(row, TWorkFilerForm::kReadOnlyCol, c->C_IsReadOnly ? QStringLiteral("×") : QString());
    if (TEditorMainForm* main = EditorMainForm(); main && main->FileNameTabControl) {
        const int32_t tab = main->FileNameTabControl->currentIndex();
        if (tab >= 0) main->FileNameTabControl->setTabText(tab, main->GetTabName(c->C_CurrentFileName, tab));
    }
    SetMenuItem_Enabled_Child();
    SetToolBarToChildEditorMenu();
}

void TChildEditorForm::SetEnabled_FreezeSelectionItem(bool Drawed) {
    QAction* item = ChildMenuItem(QStringLiteral("CHI_FreezeSelectionItem"));
    if (!item || item->isEnabled() == Drawed) return;
    SetMenuItem_Enabled_Child();
    SetToolBarToChildEditorMenu();
}
