// TCharCode_SelectForm: the small modal chooser of one concrete encoding (no automatic choice). The
// caller sets DialogParent and OriginalCharCode, shows it and reads CharCode_SelectResult and
// ResultCharCode. Invariant: CharCode_SelectResult is true only after OK (or Enter in the list).
#pragma once

#include "foundation/AppWinFix.h"
#include "foundation/M_Types.h"

class QComboBox;
class QPushButton;

class TCharCode_SelectForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TCharCode_SelectForm(QWidget* Owner = nullptr);

    // ResultCharCode := the chosen item's encoding; CharCode_SelectResult; closes.
    void OKBtnClick();

    QComboBox* CharCodeComboBox = nullptr;
    QPushButton* OKBtn = nullptr;
    TCharacterCodeType OriginalCharCode = ccNone;
    TCharacterCodeType ResultCharCode = ccNone;
    bool CharCode_SelectResult = false;

  protected:
    void showEvent(QShowEvent* Event) override;
    bool event(QEvent* Event) override;
};
