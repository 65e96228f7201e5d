// TAboutBoxForm: the modal box with the program's name, edition and version.
// Invariant: it shows the edition and version of the program that runs, never fixed texts.
#pragma once

#include "foundation/AppWinFix.h"

class QLabel;
class QPushButton;

class TAboutBoxForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TAboutBoxForm(QWidget* Owner = nullptr);

    QLabel *ProductName = nullptr, *ProductNameE = nullptr, *EditionLabel = nullptr, *VersionLabel = nullptr;
    QPushButton* CloseBtn = nullptr;

  protected:
    void showEvent(QShowEvent* Event) override;
    bool event(QEvent* Event) override;
};
