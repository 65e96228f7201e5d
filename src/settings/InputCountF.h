// TInputCountForm: the modal numeric input ("数値データの入力"). The opener sets the caption, the
// range text, the bounds and the start value, shows it and reads CountResult and the value; the
// opener releases it.
// Invariant: the value read after OK always lies within the bounds the opener set.
#pragma once

#include "foundation/AppWinFix.h"

class QLabel;
class QPushButton;
class QSpinBox;

class TInputCountForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TInputCountForm(QWidget* Owner = nullptr);

    // OK: a value outside the bounds becomes the nearer bound; CountResult; closes.
    void OKBtnClick();
    // Closes without a value.
    void CancelBtnClick();

    QSpinBox* CountEdit = nullptr;  // the edit with its up-down control
    QLabel* CountStaticText = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr;
    bool CountResult = false;
    QWidget* ParentControl = nullptr;  // the window the dialog is placed over

  protected:
    void showEvent(QShowEvent* Event) override;
};

// Asks for a number from Min to Max in Unit, starting at Current, with the caption Title + " " +
// Unit, over Owner; the number confirmed, or -1 when the user cancelled.
int32_t GetCount(QWidget* Owner, const QString& Title, const QString& Unit, int32_t Min, int32_t Max,
                 int32_t Current);
