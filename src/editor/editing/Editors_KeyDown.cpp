#include "Editors_KeyDown.h"

#include "Editors.h"
#include "Editors_Caret.h"
#include "Editors_CurPos.h"
#include "Editors_CursorKeys.h"
#include "Editors_Focus.h"
#include "Editors_Keys.h"
#include "Editors_Record.h"
#include "Editors_Select.h"
#include "M_Msgs.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// Sets a flag for a scope, also when the scope is left by an exception.
struct FlagOn {
    bool& flag;
    explicit FlagOn(bool& f) : flag(f) { flag = true; }
    ~FlagOn() { flag = false; }
};

bool InputMode(const TCommonData& c) {
    return c.C_ScanfStarted;
}

// Extends a selection being made to the caret after a move.
void FollowSelection(TCustomEditor* e) {
    TCommonData& c = *e->FCommon;
    if (!c.C_Selecting || c.C_SelectType == stNone) {
        CaretShow(e);
        return;
    }
    SetSelectStop(e, c.C_CurCharIndex, c.C_CurOverCharX, c.C_SelectType, false, false);
    e->InvalidateEditors();
    e->FDidDrawMovingSelect = true;
    CaretShow(e);
}

} // namespace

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

TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers) {
    TShiftState s;
    if (Modifiers & Qt::ShiftModifier) s.Include(ssShift);
    if (Modifiers & Qt::AltModifier) s.Include(ssAlt);
    if (Modifiers & Qt::ControlModifier) s.Include(ssCtrl);
    return s;
}

bool IsInputBusy(const TCustomEditor* Editor) {
    const TCommonData* c = Editor->FCommon;
    return c && ((c->C_PAppWorking && *c->C_PAppWorking) || (c->C_PWorking && *c->C_PWorking));
}

TEditorInputFilter::TEditorInputFilter(TCustomEditor* Editor) : QObject(Editor), editor_(Editor) {}

bool TEditorInputFilter::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != editor_ || !editor_->FCommon) return false;
    TCommonData& c = *editor_->FCommon;
    const QEvent::Type t = Event->type();
    if (t == QEvent::KeyPress && c.C_SearchedFileLine_Finding &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Pause) {
        c.C_SearchedFileLine_Finding = false;
        return true;
    }
    if (!IsInputBusy(editor_)) return false;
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

void PaneKeyPress(TCustomEditor* Editor, QKeyEvent* Event) {
    TShiftState shift = ShiftStateOf(Event->modifiers());
    if (Event->key() == Qt::Key_Backtab) shift.Include(ssShift);
    uint16_t key = VirtualKeyOf(Event->key());
    if (key != 0) {
        KeyDown(Editor, key, shift);
        return;
    }
}

void KeyDown(TCustomEditor* Editor, uint16_t& Key, TShiftState Shift) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    struct Downed {
        TCustomEditor* pane;
        explicit Downed(TCustomEditor* p) : pane(p) { pane->FKeyDowned = true; }
        ~Downed() { pane->FKeyDowned = false; }
    } downed(Editor);
    if (c.C_KeyDownProcessing) Key = 0;
    if (c.C_ScanfStarted && c.C_ScanfType == 3) {
        e->GetCharReturn(char16_t(Key));
        return;
    }
    if (!c.C_CanKeyDown) return;
    if (c.C_ProperSearched) {
        c.C_ProperSearched = false;
        e->InvalidateEditors();
    }
    c.C_KeyDownShift = Shift.ToRaw();
    c.C_KeyDowned = true;
    c.C_MovedCurrentWindow = false;
    c.C_Accessed = true;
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
        if (c.C_SelectType != stNone) CancelSelecting(e);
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
    case VK_PROCESSKEY:
        if (c.C_ProperSearched || c.C_SearchedWordSelected)
            e->InvalidateEditors();
        else
            HideCursor(e);
        break;
    default:
        break;
    }
}

void KeyDown_Do(TCustomEditor* Editor, uint16_t Key, TShiftState Shift) {
    KeyDown(Editor, Key, Shift);
}

void KeyUp(TCustomEditor* Editor, uint16_t Key, TShiftState Shift) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    Editor->FKeyDowned = false;
    c.C_CanKeyDown = true;
    c.C_KeyDownShift = 0;
    c.C_KeyDowned = false;
    if (c.C_MovedCurrentWindow) {
        c.C_MovedCurrentWindow = false;
        return;
    }
    if (Key >= VK_SHIFT && Key <= VK_MENU) {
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
    bool writeBack = AShift.Contains(ssShift) || AShift.Contains(ssCtrl) || AShift.Contains(ssAlt);
    if (AKey == VK_UP && c.C_CurCharY == c.C_CurLineTopCharY) writeBack = true;
    if (AKey == VK_DOWN && c.C_CurCharY == c.C_CurLineTopCharY + c.C_CurLineCount - 1) writeBack = true;
    if (writeBack) e->SetCurLineToStrMass();
    e->FPageKey = false;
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
    e = e->CurrentEditor();
    CalcCaretPosFromChar(e, true, -1);
    MoveCursor(e);
    FollowSelection(e);
    if (AKey == VK_LEFT || AKey == VK_RIGHT) {
        e->FFixedPosX = e->FCurrentX;
        c.C_CSV_FixedField = c.C_CSV_CurrentField;
    }
}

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
    e = e->CurrentEditor();
    CalcCaretPosFromChar(e, true, -1);
    MoveCursor(e);
    FollowSelection(e);
    e->FFixedPosX = e->FCurrentX;
    c.C_CSV_FixedField = c.C_CSV_CurrentField;
}

void KeyDown_Insert(TCustomEditor* Editor, TShiftState) {
    TCustomEditor* e = Editor->CurrentEditor();
    SetInsertKey(e, !e->FCommon->C_InsertKey);
}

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

void KeyDown_Return(TCustomEditor*, TShiftState) {}
void KeyDown_Tab(TCustomEditor*, TShiftState) {}
void KeyDown_Delete(TCustomEditor*, uint16_t, TShiftState) {}
