// TWhileSaveFileAllForm: the progress window while several changed documents are saved before they
// close. Its stop button asks and, when confirmed, sets the main window's DoStop; the save in progress
// finishes first. Its check box turns the question per document on and off.
// Invariant: DoStop is set only after the user confirmed the stop.
#pragma once

#include "foundation/AppWinFix.h"

class QCheckBox;
class QPushButton;

class TWhileSaveFileAllForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TWhileSaveFileAllForm(QWidget* Owner = nullptr);

    // Asks whether to stop; on Yes sets DoStop and closes.
    void StopProgress();

    QPushButton* StopBtn = nullptr;
    QCheckBox* ConfirmCheck = nullptr;

  protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
};
