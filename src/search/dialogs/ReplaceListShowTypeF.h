// The dialog "連続置換" asked before a replace-all in a document window: what the run lists and
// whether it can be undone. Its choices are read from and written to the registry at every showing
// and every close, whatever the result; the caller takes them into the program only on OK.
// Invariant: ReplaceShowTypeResult is true only after OK of the current showing.
#pragma once

#include <cstdint>

#include "foundation/AppWinFix.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TReplaceListShowTypeForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TReplaceListShowTypeForm(QWidget* Owner = nullptr);

    bool ReplaceShowTypeResult = false; // OK closed the current showing
    uint8_t UseReplaceShowType = 2;     // the item chosen on OK
    bool UseReplaceUndoable = true;     // the undo choice on OK
    QWidget* ReplacingChildEditorForm = nullptr; // the document window the replace-all runs in

    QGroupBox* ReplaceListShowTypeGroup = nullptr;
    QButtonGroup* ReplaceListShowTypeButtons = nullptr;
    QCheckBox* UndoableCheck = nullptr;
    QPushButton *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

    // The checked item of the list group; -1 when none.
    int32_t ItemIndex() const;
    void OkBtnClick();
    void CancelBtnClick();

  protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
    bool event(QEvent* Event) override;
};
