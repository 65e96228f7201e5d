// The pane's keyboard: the input filter that swallows keys and mouse input while the document or
// the program is busy, the dispatch of a pressed key to its handler with the modifier rules, the
// handlers of the navigation and editing keys, the key release, and the keys' virtual-key codes.
// Invariant: every handler acts on the active pane of the editor control; a movement without
// Shift drops the selection unless eoSaveSelectBlock keeps it, and every key but a page key ends
// a series of page moves.
#pragma once

#include <QObject>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;
class QKeyEvent;

// Virtual-key codes of the keys the dispatch knows.
enum : uint16_t {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_PAUSE = 19,
    VK_ESCAPE = 27,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_PROCESSKEY = 229
};

// The virtual-key code of a Qt key (0 for a key the dispatch does not know).
uint16_t VirtualKeyOf(int QtKey);
// The shift state of Qt modifiers.
TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers);

// True while the document's or the program's busy flag is set: key and mouse input is swallowed.
bool IsInputBusy(const TCustomEditor* Editor);
// The pane's input filter: swallows keys and mouse input while busy, and a Pause key press while a
// result-line search runs (which stops it).
class TEditorInputFilter : public QObject {
  public:
    explicit TEditorInputFilter(TCustomEditor* Editor);
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    TCustomEditor* editor_;
};

// A key press reaching the pane: a known key goes to KeyDown, a character to typing.
void PaneKeyPress(TCustomEditor* Editor, QKeyEvent* Event);
// The key-down handling: dispatches Key (a virtual-key code) with Shift on the active pane.
void KeyDown(TCustomEditor* Editor, uint16_t& Key, TShiftState Shift);
// KeyDown as if the key had been pressed.
void KeyDown_Do(TCustomEditor* Editor, uint16_t Key, TShiftState Shift);
// The key release: keys are taken again, the key state cleared and the caret shown.
void KeyUp(TCustomEditor* Editor, uint16_t Key, TShiftState Shift);

// The handlers of the dispatch (also the main window's menu commands).
void KeyDown_Return(TCustomEditor* Editor, TShiftState AShift);
void KeyDown_Tab(TCustomEditor* Editor, TShiftState AShift);
void KeyDown_MoveCursor(TCustomEditor* Editor, uint16_t AKey, TShiftState AShift);
void KeyDown_Prior(TCustomEditor* Editor, TShiftState AShift);
void KeyDown_Next(TCustomEditor* Editor, TShiftState AShift);
void KeyDown_Home_End(TCustomEditor* Editor, uint16_t AKey, TShiftState AShift);
void KeyDown_Delete(TCustomEditor* Editor, uint16_t AKey, TShiftState AShift);
void KeyDown_Insert(TCustomEditor* Editor, TShiftState AShift);
// Types a tab (or the blanks standing for it) or, in overwrite mode with coDoNotInputTab, moves to
// the next tab stop.
void TabKey(TCustomEditor* Editor, TShiftState Shift);
// Ctrl+Home / Ctrl+End pressed on the pane.
void JumpFileTop(TCustomEditor* Editor);
void JumpFileEnd(TCustomEditor* Editor);
void MoveFileTop(TCustomEditor* Editor);
void MoveFileEnd(TCustomEditor* Editor);
