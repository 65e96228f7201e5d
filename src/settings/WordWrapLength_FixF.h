// TWordWrapLength_FixForm: the modal dialog "折り返し：指定幅" asking for a document window's fixed
// wrap width, whether it wraps and whether it wraps quickly. The opener sets the controls, shows it
// and reads WordWrapLength_FixResult, Width() and the two check boxes; the opener releases it.
// Invariant: WordWrapLength_FixResult is true only after an OK with a width from 8 to 5120.
#pragma once

#include "foundation/AppWinFix.h"

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TWordWrapLength_FixForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TWordWrapLength_FixForm(QWidget* Owner = nullptr);

    // The width in the edit as a number; 0 when it is not one.
    int32_t Width() const;
    // Sets the edit and the up-down to Value.
    void SetWidth(int32_t Value);
    // OK: a width outside 8 to 5120 is refused with a notice and the edit focused; otherwise closes.
    void OKBtnClick();
    void CancelBtnClick();

    QLineEdit* WordWrapLength_FixEdit = nullptr;
    QSpinBox* WordWrapLength_FixUpDown = nullptr;
    QLabel* WordWrapLength_FixStaticText = nullptr;
    QCheckBox* DoWordWrapCheck = nullptr;
    QCheckBox* QuickCheck = nullptr;
    QLabel* CurrentStateLabel = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    bool WordWrapLength_FixResult = false;
    bool KeyDowned = false;  // a key of the width edit is held down

  protected:
    void showEvent(QShowEvent* Event) override;
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void done(int r) override;
    void reject() override;
};
