// TGetStringForm: the modal one-line text input. The opener sets the caption, the edit's text and
// AddNumber, shows it and reads GetStringResult and ResultString; the opener releases it.
// Invariant: GetStringResult is true only after OK (or Enter in the edit); ResultString never ends
// in the first half of a surrogate pair.
#pragma once

#include "foundation/AppWinFix.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TGetStringForm : public TDlgForm {
    Q_OBJECT
  public:
    // Resizable in width only, centred on the screen until its first showing places it over DialogParent.
    explicit TGetStringForm(QWidget* Owner = nullptr);

    // OK: ResultString := the edit's text without a trailing half surrogate pair; GetStringResult; closes.
    void Exec();
    // Closes without a text.
    void CancelBtnClick();

    QLabel* StaticText1 = nullptr;
    QLineEdit* ResultEdit = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    bool GetStringResult = false;
    QString ResultString;
    bool AddNumber = true;  // the caption carries the instance number

  protected:
    void showEvent(QShowEvent* Event) override;
    bool event(QEvent* Event) override;
    void reject() override;
};
