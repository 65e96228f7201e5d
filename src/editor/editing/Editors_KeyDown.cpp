/*
 * Turns Qt key events into caret moves, selections and edits. PaneKeyPress sends keys that have a
 * virtual code to KeyDown, which picks a handler, and types the remaining ones as characters. The
 * handlers work on the current pane and share the document's state in TCommonData; many write the
 * line buffer back, settle the selection, move the caret and then redraw. A move can make another
 * pane current, so several handlers ask for CurrentEditor again afterwards. KeyDown sets flags
 * that KeyUp clears, and the event filter drops keyboard and mouse input while the program is
 * busy.
 */
#include "Editors_KeyDown.h"

#include "Editors.h"
#include "Editors_CSVMove.h"
#include "Editors_Caret.h"
#include "Editors_CurPos.h"
#include "Editors_CursorKeys.h"
#include "Editors_EditKeys.h"
#include "Editors_Focus.h"
#include "Editors_Ime.h"
#include "Editors_LineBreak.h"
#include "Editors_LineBuffer.h"
#include "Editors_LineEdited.h"
#include "Editors_Lines.h"
#include "Editors_Assist.h"
#include "Editors_HorzPos.h"
#include "Editors_Scroll.h"
#include "Editors_SelDelete.h"
#include "Editors_SmallEdits.h"
#include "Editors_Keys.h"
#include "Editors_QuickWrap.h"
#include "Editors_Record.h"
#include "Editors_Select.h"
#include "Editors_SelectDrop.h"
#include "M_Msgs.h"
#include "M_WinUtils.h"

#include <QApplication>
#include <QInputMethod>
#include <QKeyEvent>

namespace {

// Sets a flag for a scope, also when the scope is left by an exception.
struct FlagOn {
    bool& flag;
    explicit FlagOn(bool& f) : flag(f) { flag = true; }
    ~FlagOn() { flag = false; }
};

// While this holds, Up and Down do nothing and Left stops at the input's start index, so the arrow
// keys stay inside the input.
bool InputMode(const TCommonData& c) {
    return c.C_ScanfStarted;
}

// Extends a selection being made to the caret after a move. From: the pane the key was pressed in,
// which may have handed the caret to e; its moving selection is drawn too, so that it moves again.
void FollowSelection(TCustomEditor* e, TCustomEditor* From = nullptr) {
    TCommonData& c = *e->FCommon;
    if (!c.C_Selecting || c.C_SelectType == stNone) {
        CaretShow(e);
        return;
    }
    if (From) From->FDidDrawMovingSelect = true;
    // The stop is taken from the caret's present index, so the caller must have finished the move
    // and worked out the new position by now.
    SetSelectStop(e, c.C_CurCharIndex, c.C_CurOverCharX, c.C_SelectType, false, false);
    // A selection grown by the keys is the user's: the next edit journals it, so that undo brings
    // it back with the caret where it stood.
    c.C_ManualSelected = true;
    e->SetSelCurQuickWordWrapLine(false);
    e->InvalidateEditors();
    e->FDidDrawMovingSelect = true;
    CaretShow(e);
}

} // namespace

// Returns 0 for a key without a command, which PaneKeyPressA takes as the sign to go on with the
// typed text. Backtab becomes a plain VK_TAB, so its Shift has to be added by the caller.
uint16_t VirtualKeyOf(int QtKey) {
    switch (QtKey) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

// Only these three modifiers are kept. Qt's keypad bit is dropped, so Shift with the keypad's
// Enter still compares equal to a set of ssShift alone in KeyDown_Return.
TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers) {
    TShiftState s;
    if (Modifiers & Qt::ShiftModifier) s.Include(ssShift);
    if (Modifiers & Qt::AltModifier) s.Include(ssAlt);
    if (Modifiers & Qt::ControlModifier) s.Include(ssCtrl);
    return s;
}

// Both flags live elsewhere and are reached through pointers that may be null; a null one counts
// as not busy.
bool IsInputBusy(const TCustomEditor* Editor) {
    const TCommonData* c = Editor->FCommon;
    return c && ((c->C_PAppWorking && *c->C_PAppWorking) || (c->C_PWorking && *c->C_PWorking));
}

// The editor is also the QObject parent, so the filter is deleted together with it and editor_
// needs no owner here.
TEditorInputFilter::TEditorInputFilter(TCustomEditor* Editor) : QObject(Editor), editor_(Editor) {}

bool TEditorInputFilter::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != editor_ || !editor_->FCommon) return false;
    TCommonData& c = *editor_->FCommon;
    const QEvent::Type t = Event->type();
    // Pause ends a running search by clearing its flag. This has to come before the busy test,
    // which would otherwise swallow the key while the search is working.
    if (t == QEvent::KeyPress && c.C_SearchedFileLine_Finding &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Pause) {
        c.C_SearchedFileLine_Finding = false;
        return true;
    }
    if (!IsInputBusy(editor_)) return false;
    // Returning true drops the event. Types outside this list, such as paint and resize, still
    // reach the editor, so it keeps drawing while it is busy.
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

namespace {

// The key press itself; PaneKeyPress tells the input method afterwards.
void PaneKeyPressA(TCustomEditor* Editor, QKeyEvent* Event) {
    TShiftState shift = ShiftStateOf(Event->modifiers());
    // Qt reports Shift+Tab as a key of its own. With ssShift in the set, KeyDown_Tab takes its
    // focus branch whether or not the event carries the modifier.
    if (Event->key() == Qt::Key_Backtab) shift.Include(ssShift);
    uint16_t key = VirtualKeyOf(Event->key());
    if (key != 0) {
        KeyDown(Editor, key, shift);
        return;
    }
    TCommonData& c = *Editor->CurrentEditor()->FCommon;
    // Keys with a virtual code have already left for KeyDown, which tests both flags itself; this
    // guards the typed characters.
    if (!c.C_CanKeyDown || c.C_KeyDownProcessing) return;
    // Ctrl with @, a letter or [ \ ] ^ _ types that control code, as the keyboard sends it.
    const int k = Event->key();
    if (shift.Contains(ssCtrl) && !shift.Contains(ssAlt) && k >= Qt::Key_At && k <= Qt::Key_Underscore) {
        // Qt's letter keys have the codes of the capitals, so the low five bits give the control
        // code: Ctrl+A is 0x41 and becomes 1, Ctrl+[ is 0x5B and becomes 27.
        char16_t code = char16_t(k & 0x1F);
        KeyPress(Editor, code);
        return;
    }
    if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return;
    const QString text = Event->text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t ch = text[i].unicode();
        // DEL and the control characters are left out of the event's text, except the tab.
        if (ch == 0x7F || (ch < 0x20 && ch != u'\t')) continue;
        if (QChar::isHighSurrogate(ch) && i + 1 < text.size()) {
            // A character beyond U+FFFF is typed as one text.
            InsertImeStr(Editor, text.mid(i, 2), Editor->CurrentEditor()->FCommon->C_InsertKey);
            ++i;
            continue;
        }
        KeyPress(Editor, ch);
    }
}

} // namespace

void PaneKeyPress(TCustomEditor* Editor, QKeyEvent* Event) {
    // Escape takes back a composition shown in the pane; the text is as it was.
    if (Event->key() == Qt::Key_Escape && HasPreedit(Editor->CurrentEditor())) {
        // The key is used up here. Passed on, the same Escape would also cancel a selection or
        // switch the column view's key mode.
        CancelPreedit(Editor->CurrentEditor());
        return;
    }
    PaneKeyPressA(Editor, Event);
    // The input method follows the caret to its new place.
    if (Editor->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImInputItemClipRectangle);
}

// Key is a reference because it can be set to 0 for the caller to see.
void KeyDown(TCustomEditor* Editor, uint16_t& Key, TShiftState Shift) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    // The flag belongs to the pane that got the key, not to e. The destructor clears it on the
    // early returns and on an exception too.
    struct Downed {
        TCustomEditor* pane;
        explicit Downed(TCustomEditor* p) : pane(p) { pane->FKeyDowned = true; }
        ~Downed() { pane->FKeyDowned = false; }
    } downed(Editor);
    // A zeroed key matches no case of the switch, so no handler starts inside another one; the
    // shift state and the flags below are still updated.
    if (c.C_KeyDownProcessing) Key = 0;
    // For this kind of input the key code itself is handed over as the character, and no handler
    // sees the key.
    if (c.C_ScanfStarted && c.C_ScanfType == 3) {
        e->GetCharReturn(char16_t(Key));
        Inputable(e, 0);
        return;
    }
    if (!c.C_CanKeyDown) return;
    if (c.C_ProperSearched) {
        c.C_ProperSearched = false;
        e->InvalidateEditors();
    }
    c.C_KeyDownShift = Shift.ToRaw();
    c.C_KeyDowned = true;
    // Cleared for every key that gets this far. If it is set again by the time of the release,
    // KeyUp skips its scroll reset and caret update.
    c.C_MovedCurrentWindow = false;
    c.C_Accessed = true;
    // Column view: the field and scroll before the key, for the header's repaint.
    const int32_t csvField = c.C_CSV_CurrentField, csvScrollX = e->FCurrentScrollX;
    switch (Key) {
    case VK_BACK:
    case VK_DELETE:
        KeyDown_Delete(e, Key, Shift);
        break;
    case VK_TAB:
        KeyDown_Tab(e, Shift);
        break;
    case VK_RETURN:
        KeyDown_Return(e, Shift);
        break;
    case VK_PAUSE:
        CaretShow(e);
        break;
    case VK_ESCAPE:
        e->FPageKey = false;
        c.C_ProperSearched = false;
        // A selection takes precedence: the first Escape cancels it, and only the next one
        // switches the key mode.
        if (c.C_SelectType != stNone) {
            CancelSelecting(e);
        } else if (c.C_CSV_Form) {
            // The column view's key mode: the caret hides and the text is read-only while it is on.
            c.C_CSV_Key_Mode = !c.C_CSV_Key_Mode;
            // Derived anew from both flags, so that leaving the mode gives back editing only if
            // C_ReadOnly is off.
            c.C_IsReadOnly = c.C_CSV_Key_Mode || c.C_ReadOnly;
            e->InvalidateEditors();
            e->UpdateEditors();
            CaretShow(e);
        }
        break;
    case VK_PRIOR:
        KeyDown_Prior(e, Shift);
        break;
    case VK_NEXT:
        KeyDown_Next(e, Shift);
        break;
    case VK_END:
    case VK_HOME:
        KeyDown_Home_End(e, Key, Shift);
        break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        KeyDown_MoveCursor(e, Key, Shift);
        break;
    case VK_INSERT:
        KeyDown_Insert(e, Shift);
        break;
    // VirtualKeyOf does not yield this code, so it can only come from a direct caller of KeyDown.
    case VK_PROCESSKEY:
        if (c.C_ProperSearched || c.C_SearchedWordSelected)
            e->InvalidateEditors();
        else
            HideCursor(e);
        break;
    default:
        break;
    }
    // In the column view's key mode nothing may be selected.
    if (c.C_CSV_Form && c.C_CSV_Key_Mode && c.C_SelectType != stNone) {
        DoMessageBeep(0);
        CancelSelecting(e);
        e->InvalidateEditors();
    }
    // Gets the field and scroll position saved before the switch, to be compared with what the
    // handler left behind.
    CSV_AfterKeyDown(e, csvField, csvScrollX);
}

// Takes the key by value, so callers can pass a constant where KeyDown wants a variable.
void KeyDown_Do(TCustomEditor* Editor, uint16_t Key, TShiftState Shift) {
    KeyDown(Editor, Key, Shift);
}

void KeyUp(TCustomEditor* Editor, uint16_t Key, TShiftState Shift) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    Editor->FKeyDowned = false;
    // Key presses are allowed again before the early return below, so a key that moved to another
    // window does not leave the keyboard locked.
    c.C_CanKeyDown = true;
    c.C_KeyDownShift = 0;
    c.C_KeyDowned = false;
    if (c.C_MovedCurrentWindow) {
        c.C_MovedCurrentWindow = false;
        return;
    }
    if (Key >= VK_SHIFT && Key <= VK_MENU) {
        // Releasing Ctrl while Shift is still held goes on selecting. Once Shift is up only the
        // extending stops; the selection itself stays.
        if (c.C_Selecting && !Shift.Contains(ssShift)) c.C_Selecting = false;
    } else if ((Key >= 19 && Key <= 31) || (Key >= 91 && Key <= 135) || Key == 144 || Key == 145 ||
               Key == 229 || Key == 244 || Key == VK_INSERT) {
        // nothing more for these keys
    } else {
        ResetScrolled(e);
    }
    c.C_CanMoveCursorSelected = false;
    CaretShow(e);
}

void KeyDown_MoveCursor(TCustomEditor* Editor, uint16_t AKey, TShiftState AShift) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    HideCursor(e);
    // The line buffer holds one logical line with all its rows, and a plain move inside it needs
    // no write-back. With top row 10 and 3 rows, Down writes back on row 12 but not on row 11, and
    // Up only on row 10.
    bool writeBack = AShift.Contains(ssShift) || AShift.Contains(ssCtrl) || AShift.Contains(ssAlt);
    if (AKey == VK_UP && c.C_CurCharY == c.C_CurLineTopCharY) writeBack = true;
    if (AKey == VK_DOWN && c.C_CurCharY == c.C_CurLineTopCharY + c.C_CurLineCount - 1) writeBack = true;
    if (writeBack) e->SetCurLineToStrMass();
    e->FPageKey = false;
    // This runs while the caret's index still names the old place; FollowSelection sets the
    // selection's stop from the new one after the move.
    CheckKeySelecting(e, AShift);
    EraseSels(e, AShift);
    e->SetLastEditInfo();
    switch (AKey) {
    case VK_LEFT:
        if (InputMode(c) && c.C_CurCharIndex <= c.C_ScanfStartCharIndex) return;
        LeftKey(e, AShift);
        break;
    case VK_UP:
        if (InputMode(c)) return;
        UpKey(e, AShift);
        break;
    case VK_RIGHT:
        // During input, Right stops when the line is just one unit longer than the caret's column:
        // at C_WrapCharX 7 with a length of 8.
        if (InputMode(c) && c.C_CurOverCharX == 0 && c.C_CurLineStrLen == c.C_WrapCharX + 1) return;
        RightKey(e, AShift);
        break;
    case VK_DOWN:
        if (InputMode(c)) return;
        DownKey(e, AShift);
        break;
    default:
        return;
    }
    TCustomEditor* const from = e;
    // The move may have made another pane current, and the caret must be worked out and drawn
    // there.
    e = e->CurrentEditor();
    CalcCaretPosFromChar(e, true, -1);
    MoveCursor(e);
    FollowSelection(e, from);
    // Only sideways moves renew the remembered x and field. Up and Down leave them alone, so the
    // column survives a run through shorter lines.
    if (AKey == VK_LEFT || AKey == VK_RIGHT) {
        e->FFixedPosX = e->FCurrentX;
        c.C_CSV_FixedField = c.C_CSV_CurrentField;
    }
}

// The line is written back without a condition, since a page move normally leaves it. FPageKey is
// not cleared here, unlike in the arrow, Home and End handlers, so PageUpKey finds the value the
// previous key left.
void KeyDown_Prior(TCustomEditor* Editor, TShiftState AShift) {
    TCustomEditor* e = Editor->CurrentEditor();
    HideCursor(e);
    e->SetCurLineToStrMass();
    CheckKeySelecting(e, AShift);
    EraseSels(e, AShift);
    e->SetLastEditInfo();
    PageUpKey(e, AShift);
    MoveCursor(e);
    FollowSelection(e);
}

// Takes the same steps as KeyDown_Prior, and likewise leaves FPageKey as it was.
void KeyDown_Next(TCustomEditor* Editor, TShiftState AShift) {
    TCustomEditor* e = Editor->CurrentEditor();
    HideCursor(e);
    e->SetCurLineToStrMass();
    CheckKeySelecting(e, AShift);
    EraseSels(e, AShift);
    e->SetLastEditInfo();
    PageDownKey(e, AShift);
    MoveCursor(e);
    FollowSelection(e);
}

void KeyDown_Home_End(TCustomEditor* Editor, uint16_t AKey, TShiftState AShift) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    HideCursor(e);
    // With Ctrl the move can go to the document's top or end, away from the buffered line, so the
    // buffer is written back first.
    if (AShift.Contains(ssShift) || AShift.Contains(ssCtrl) || AShift.Contains(ssAlt))
        e->SetCurLineToStrMass();
    e->FPageKey = false;
    CheckKeySelecting(e, AShift);
    EraseSels(e, AShift);
    e->SetLastEditInfo();
    if (AKey == VK_END)
        EndKey(e, AShift);
    else
        HomeKey(e, AShift);
    TCustomEditor* const from = e;
    e = e->CurrentEditor();
    CalcCaretPosFromChar(e, true, -1);
    MoveCursor(e);
    FollowSelection(e, from);
    // Home and End count as sideways moves: the new x becomes the one later Up and Down keys start
    // from.
    e->FFixedPosX = e->FCurrentX;
    c.C_CSV_FixedField = c.C_CSV_CurrentField;
}

void KeyDown_Insert(TCustomEditor* Editor, TShiftState) {
    TCustomEditor* e = Editor->CurrentEditor();
    SetInsertKey(e, !e->FCommon->C_InsertKey);
}

// Goes through KeyDown as Ctrl+Home, so the usual guards apply and nothing moves while
// C_CanKeyDown is off.
void JumpFileTop(TCustomEditor* Editor) {
    KeyDown_Do(Editor, VK_HOME, TShiftState{ssCtrl});
}

void JumpFileEnd(TCustomEditor* Editor) {
    KeyDown_Do(Editor, VK_END, TShiftState{ssCtrl});
}

void MoveFileTop(TCustomEditor* Editor) {
    JumpFileTop(Editor);
}

void MoveFileEnd(TCustomEditor* Editor) {
    JumpFileEnd(Editor);
}

namespace {

// The Qt modifiers of a shift state (the editing keys take them).
Qt::KeyboardModifiers ModifiersOf(TShiftState Shift) {
    Qt::KeyboardModifiers m;
    if (Shift.Contains(ssShift)) m |= Qt::ShiftModifier;
    if (Shift.Contains(ssAlt)) m |= Qt::AltModifier;
    if (Shift.Contains(ssCtrl)) m |= Qt::ControlModifier;
    return m;
}

bool AnyShift(TShiftState Shift) {
    return Shift.Contains(ssShift) || Shift.Contains(ssAlt) || Shift.Contains(ssCtrl);
}

// Edits are journalled only where undo is possible and the pane does not show a list.
bool Recording(TCustomEditor* e) {
    return e->CouldUndo() && !e->FCommon->C_IsList;
}

} // namespace

// Return has several meanings, tried in this order: dropping a selection picked up elsewhere,
// picking up or dropping one with Alt, replacing the selection, starting a selection with Shift,
// and last the line break itself.
void KeyDown_Return(TCustomEditor* Editor, TShiftState AShift) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    HideCursor(e);
    e->SetCurLineToStrMass();
    const TShiftState alt{ssAlt}, altCtrl{ssAlt, ssCtrl}, shiftAlt{ssShift, ssAlt}, shift{ssShift};
    // The editor control (a lone pane stands for its own) in which a selection was picked up.
    TCustomEditor* picked = AShift == alt ? e->WhitchSelectDragStarted() : nullptr;
    QWidget* pickedOwner = picked ? (picked->FParentEditor ? picked->FParentEditor : picked) : nullptr;
    if (picked && pickedOwner != e->FParentEditor && !c.C_CanSelectDrop) {
        if (c.C_SelectType != stNone) CancelSelecting(e);
        // The Ctrl state passed on is the one noted when the selection was picked up, not that of
        // the keys held now.
        SelectDropFromOther(e, picked, picked->FCommon->C_SelectDragStartShift);
        return;
    }
    if (c.C_SelectType != stNone && AShift.Contains(ssAlt)) {
        if (c.C_CanSelectDrop && pickedOwner == e->FParentEditor) {
            c.C_CanMoveCursorSelected = true;
            SetCursor(e, crArrow);
            SelectDrop(e, e->FCurrentX, int32_t(e->FCurrentY), c.C_SelectDragStartShift);
            // No button is down: nothing else ends the drag state.
            c.C_CanMoveCursorSelected = false;
            return;
        }
        // This press only picks the selection up, and a later one drops it. Alt+Ctrl stores ssCtrl
        // for that drop, Alt alone stores 0; Shift+Alt does nothing while there is a selection.
        if (AShift == alt || AShift == altCtrl) {
            c.C_CanSelectDrop = true;
            c.C_SelectDragStartShift = AShift.Contains(ssCtrl) ? TShiftState{ssCtrl}.ToRaw() : 0;
            e->SelectDragStarted(c.C_SelectDragStartShift);
            DoBeep();
        }
        return;
    }
    if (c.C_SelectType != stNone) {
        if (!c.C_EditOption.Contains(eoSaveSelectBlock)) {
            EditSelectBlock(e);
            CalcCaretPosFromChar(e, true);
        }
    } else if (AShift == shiftAlt || AShift == shift) {
        // Shift starts a selection by lines and Shift+Alt one of type stHScale, both from the
        // caret; no line break is typed.
        c.C_SelectType = AShift == shift ? stLine : stHScale;
        SetSelectStartInfo(e);
        e->SelectChanged(c.C_SelectType);
        DoBeep();
        return;
    }
    e->FPageKey = false;
    if (c.C_IsReadOnly || OverLimit_CurOverCharX(e, true) || AnyShift(AShift)) return;
    EraseSels(e, AShift);
    Start_ReEdit(e);
    // The line is marked as edited before ReturnKey changes it. In overwrite mode without
    // coInsertReturn no edit is marked.
    if ((c.C_InsertKey || c.C_CursorOption.Contains(coInsertReturn)) && Recording(e)) SetCurLineEdited(e, 1);
    ReturnKey(e, ModifiersOf(AShift));
    AfterMove(e->CurrentEditor());
}

void KeyDown_Tab(TCustomEditor* Editor, TShiftState AShift) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    // Ctrl+Tab only writes the line buffer back; nothing is typed and the focus stays.
    if (AShift.Contains(ssCtrl)) {
        e->SetCurLineToStrMass();
        return;
    }
    if (AShift == TShiftState{ssShift}) {
        e->SetCurLineToStrMass();
        e->MoveFocusWindow();
        return;
    }
    if (AnyShift(AShift)) return;
    if (c.C_IsReadOnly || OverLimit_CurOverCharX(e, true)) return;
    HideCursor(e);
    // In overwrite mode with coDoNotInputTab the key moves the caret to the next stop instead of
    // typing. TabKey repeats this test, and the two must agree, or the selection could be replaced
    // without a tab going in.
    const bool typing = c.C_InsertKey || !c.C_CursorOption.Contains(coDoNotInputTab);
    if (c.C_SelectType != stNone) {
        e->SetCurLineToStrMass();
        if (!c.C_EditOption.Contains(eoSaveSelectBlock) && typing && Recording(e)) EditSelectBlock(e);
    }
    e->FPageKey = false;
    EraseSels(e, AShift);
    Start_ReEdit(e);
    e->SetLastEditInfo();
    TabKey(e, AShift);
    if (!typing) MoveCursor(e);
}

void TabKey(TCustomEditor* Editor, TShiftState) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (OverLineLength(e)) return;
    // Kept for the end of the method, where the distance moved enters the scroll amount.
    e->FPreCurrentX = e->FCurrentX;
    if (c.C_TabIndex != 0) ModifyCurrentTab(e);
    const bool typing = c.C_InsertKey || !c.C_CursorOption.Contains(coDoNotInputTab);
    CalcCaretPosFromChar(e, false);
    int32_t x = e->FCurrentX;
    // x goes in as the caret's position and comes back as that of the tab stop.
    CalcTabPos(e, x, true);
    if (typing) {
        const bool rec = Recording(e);
        int32_t n = 0;
        QString text(QChar(u'\t'));
        if (rec && c.C_EditOption.Contains(eoSubstituteSpaceForTab)) {
            const int32_t w = std::max<int32_t>(1, c.C_SpaceWidthA);
            // Whole spaces up to the stop, at least one. With a width of 8, a caret at 20 and a
            // stop at 45, 25 / 8 gives 3 spaces and x becomes 44. The lower bound on w keeps the
            // division from failing on a width of 0.
            n = std::max(1, (x - e->FCurrentX) / w);
            x = e->FCurrentX + n * w;
            text = QString(n, u' ');
        }
        if (rec) SetCurLineEdited(e, 1);
        e->FCurrentX = x;
        InsertStr(e, text, c.C_InsertKey, true);
        // A count of 0 stands for a real tab character, otherwise it is the number of spaces.
        // Without the limit the cast would turn 300 into 44.
        if (rec) DoEdit_Tab(e, uint8_t(std::min(n, 255)));
    } else {
        if (c.C_WordWrap) x = std::min(x, e->GetWordWrapLengthLinePos());
        int32_t column = GetCharX(e, x, c.C_CurCharY);
        const bool onText = c.C_CurCharY <= c.C_LastLine;
        // A caret inside the row does not jump past its last column: with a length of 10 and a
        // target of 14 it stops at 9. Free cursor movement lifts this unless coAutoReturn is on.
        if ((!IsFreeCursor_Horz(e) || c.C_CursorOption.Contains(coAutoReturn)) && onText &&
            c.C_CurCharX <= c.C_CurLineLen - 1)
            column = std::min(column, std::max(0, c.C_CurLineLen - 1));
        // Has to be worked out before SetCurCharX changes the column it tests. In a row of length
        // 10, Tab from column 5 that is held at 9 has not reached the end; the next Tab, from 9,
        // has.
        const bool reached = c.C_CurCharX >= c.C_CurLineLen - 1 || column > c.C_CurLineLen - 1;
        SetCurCharX(e, column);
        // The caret then goes to the start of the next row, if coAutoReturn allows it or that row
        // belongs to the same logical line, and never below LimitLine.
        if (reached && onText &&
            (c.C_CursorOption.Contains(coAutoReturn) || c.C_CurLineIndex < c.C_CurLineCount - 1) &&
            c.C_CurCharY + 1 <= LimitLine(&c))
            SetCurCharXY(e, 0, c.C_CurCharY + 1);
        MoveCurrentB(e);
    }
    e = e->CurrentEditor();
    CalcCaretPosFromChar(e, false);
    const int32_t w = std::max<int32_t>(1, c.C_SpaceCharWidth);
    // How far the caret and the space kept after it stick out on the right: x 790 with 2 spaces of
    // 8 in a width of 800 gives 6. At 0 or less no scrolling is needed.
    const int32_t a = LineEndSpace(e) * w + e->FCurrentX - e->FClientWidth;
    if (a > 0) {
        const int32_t b = ModifyScrollX(e, std::abs(e->FPreCurrentX - e->FCurrentX) + a);
        int32_t d = b;
        // Type 1 scrolls by a percentage of the text width: 800 less a margin of 50, at 20
        // percent, adds 150. Type 2 adds C_HScrollNum characters, but no more than the caret's
        // distance from the margin. The larger of b and d is used, so neither type scrolls less
        // than b.
        if (c.C_HScrollType == 1)
            d = ModifyScrollX(e, a + (e->FClientWidth - e->FMarginX) * c.C_HScrollNum / 100 -
                                     LineEndSpace(e) * w);
        else if (c.C_HScrollType == 2)
            d = ModifyScrollX(e, a + std::min(w * c.C_HScrollNum, e->FCurrentX - e->FMarginX));
        WMScroll(e, false, SB_LINERIGHT, std::max(b, d));
    }
    AfterMove(e);
    // Cleared even if the tab changed the pane, so that KeyUp still resets the scroll state and
    // shows the caret.
    c.C_MovedCurrentWindow = false;
}

void KeyDown_Delete(TCustomEditor* Editor, uint16_t AKey, TShiftState AShift) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (c.C_IsReadOnly) return;
    HideCursor(e);
    Start_ReEdit(e);
    e->FPageKey = false;
    // Either key deletes the whole selection. With eoSaveSelectBlock the selection is passed over
    // and the key works at the caret.
    if (c.C_SelectType != stNone && !c.C_EditOption.Contains(eoSaveSelectBlock)) {
        e->SetCurLineToStrMass();
        SelDelete(e, false);
    } else if (AKey == VK_BACK) {
        // During input, Backspace stops at the start index, so text that stood there before the
        // input cannot be erased.
        if (!(c.C_ScanfStarted && c.C_CurCharIndex <= c.C_ScanfStartCharIndex))
            BackSpaceKey(e, ModifiersOf(AShift));
    } else {
        DeleteKey(e, ModifiersOf(AShift));
    }
}
