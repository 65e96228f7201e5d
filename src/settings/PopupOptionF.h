// TPopupOptionForm: the small reset pop-up of the window-options dialog. Its three choices put the
// latest change, the current settings or the initial settings into the controls it was opened for;
// it stays up until "閉じる", so the user can switch between them.
// Invariant: every showing starts on "最新の変更", which leaves the controls as they are.
#pragma once

#include <functional>

#include "foundation/AppWinFix.h"
#include "settings/OptionF.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

class TPopupOptionForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TPopupOptionForm(QWidget* Owner = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
    QPushButton *CloseButton = nullptr, *HelpBtn = nullptr;
    // Called with the value set of the choice.
    std::function<void(TControlValue)> OnChoose;

    // Selects "最新の変更" and applies it.
    void SelectLatest();
    // Tag 1, 2, 3: the latest change, the current settings, the initial settings.
    void RadioButtonClick(int Tag);

  protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
};
