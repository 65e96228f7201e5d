// The frame the three transfer-method dialogs share: the target file's label, the "初期設定(&P)"
// box, the OK, cancel and help buttons, and the dialog's place kept relative to the main window.
// Invariant: the dialogs act on the main window's active document window, never on another.
#pragma once

#include <QString>
#include <functional>

#include "foundation/AppWinFix.h"

class QCheckBox;
class QVBoxLayout;
class TChildEditorForm;

// "No." with the active document window's tab number, three blanks and its file name; empty
// without an active document window.
QString GetActiveFileName();

// The active document window with an editor control; none without one.
TChildEditorForm* ActiveTransferWindow();

// Lays out Form around Body: the file label, the body, the "初期設定(&P)" box (returned) and the
// buttons. OK runs Execute, then closes; the help button and F1 open the help at HelpContext.
QCheckBox* BuildMethodDlgFrame(TDlgForm* Form, QWidget* Body, int32_t HelpContext,
                               const std::function<void()>& Execute);

// The first showing places Form from its stored place (or 40/60 from the main window at the
// default size); the box is unchecked and the file label refreshed at every showing.
void ShowMethodDlg(TDlgForm* Form, QCheckBox* InitCheck, int32_t DefaultWidth, int32_t DefaultHeight);
// Keeps Form's place relative to the main window.
void CloseMethodDlg(TDlgForm* Form);
