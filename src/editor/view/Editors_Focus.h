// How a pane reacts to the window system around the text: its new size, the keyboard focus coming
// and going (per pane FFocused, per document C_IsFocused), the mouse pointer hidden while the user
// types over the pane, and where the input method shows its composition.
// Invariant: C_IsFocused is set while any pane of the document has the focus; within an editor
// control at most the pane holding the focus shows the focus marks (FFocused).
#pragma once

#include <QRect>
#include <QWidget>
#include <cstdint>

#include "Editors.h"

// Runs f on every pane of the editor control holding Editor (only Editor when it stands alone).
template <typename F> void ForEachPane(TCustomEditor* Editor, F f) {
    if (auto* box = qobject_cast<TEditors*>(Editor->FParentEditor)) {
        for (int k = 1; k <= 4; ++k)
            if (box->FEditor[size_t(k)]) f(box->FEditor[size_t(k)]);
        return;
    }
    f(Editor);
}

// After the pane took its new client size: the widths kept, the rectangles rebuilt and, once the
// scroll information was set, the scroll ranges and scrolled margins again.
void WMSize(TCustomEditor* Editor);
// The pane got the focus: focus marks, C_IsFocused, the insert mode told and the caret shown.
void WMSetFocus(TCustomEditor* Editor);
// The pane lost the focus to NewFocus (none when it went to another program): the line written back,
// the focus marks removed unless the focus stays in the pane's editor control.
void WMKillFocus(TCustomEditor* Editor, QWidget* NewFocus);
// The pointer shows again, as an I-beam over the text area and an arrow elsewhere.
void ShowCursor(TCustomEditor* Editor);
// While typing: the pointer hides when it lies over the editor control (coAlwaysShow keeps it) and
// no visible top-level window of the program covers it.
void HideCursor(TCustomEditor* Editor);
// True while HideCursor hid the pointer.
bool IsCursorHidden(const TCustomEditor* Editor);
// Where the input method's composition shows (the caret's x and row y) and the area it is kept in:
// from the left margin and the caret row down to the client's bottom, to the right edge or, under
// word wrap, not far past the wrap guide and never beyond the client width.
QPoint ImeCompositionPos(TCustomEditor* Editor);
QRect ImeCompositionArea(TCustomEditor* Editor);
// The message of a composition refused beyond 1024 columns past the line end.
QString ImeOverLimitMessage();
