// The "制御コード編集方法" dialog: whether the C0 and C1 control codes are kept when each channel
// copies and pastes, for the active document window, and optionally as the default of windows created
// later. The C1 boxes are greyed for a Shift_JIS work file but their state is stored all the same.
// Invariant: cancelling changes nothing in the window; only the dialog's place is kept.
#pragma once

#include "foundation/AppWinFix.h"

#include <array>

class QCheckBox;
class QTabWidget;

class TCtrlCodeSetForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TCtrlCodeSetForm(QWidget* Owner = nullptr);
    ~TCtrlCodeSetForm() override;

    QTabWidget* PageControl = nullptr;
    // The C0 and C1 boxes of the eight sets: channel by channel, copy then paste.
    std::array<QCheckBox*, 8> C0Checks{}, C1Checks{};
    QCheckBox* InitCheck = nullptr;

    void SetControls();
    void Execute();

protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
};

// The open dialog; none while it is closed.
TCtrlCodeSetForm*& CtrlCodeSetForm();
