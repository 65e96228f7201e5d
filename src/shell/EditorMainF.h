// TEditorMainForm: the main window. For now it holds what the editing windows ask of it: which
// editor control the commands act on (GetEditors with its kind EditorsType), freezing that
// control's selection, moving its caret to an end of the selection, and opening the single
// text-selection window.
// Invariant: EditorsType is 0 exactly when the last GetEditors found no editor control.
#pragma once

#include <QPointer>
#include <cstdint>

#include "AppWinFix.h"

class TEditors;

class TEditorMainForm : public TCustomMainForm {
    Q_OBJECT
  public:
    // Becomes the instance's main window (MirezaDatas().MainForm).
    explicit TEditorMainForm(QWidget* Parent = nullptr);
    ~TEditorMainForm() override;

    // The editor control that editing commands act on: the active document window's; nil when
    // there is none. Sets EditorsType (1 a document window, 0 none).
    TEditors* GetEditors();
    // Freezes (result 1) or unfreezes (result 2) the selection of GetEditors' control after asking;
    // 0 when nothing changed (no selection, or No). The question is centred on Control.
    uint8_t DoFreezeSelection(QWidget* Control);
    // The caret of GetEditors' control to the start (IsTop) or the end of its selection.
    void MoveCursorSelect(bool IsTop);
    // Opens the text-selection window as the single instance (a showing one is closed first), owned
    // by Owner, with Control as its DialogParent, modeless.
    void SelectText(QWidget* Owner, QWidget* Control);

    uint8_t EditorsType = 0;
    // The editor control of the active document window (document windows set it when activated).
    QPointer<TEditors> ActiveChildEditors;
};

// The instance's main window, or nil before it exists.
TEditorMainForm* EditorMainForm();
