// TConfirmWhenClosingForm: the confirmation before several documents close at once. It shows how
// many documents close and how many of them are changed, and lets the user choose once what happens
// to the changed ones (ConfirmWhenClosingType: 0 neither ask nor save, 1 ask one by one, 2 save all).
// Invariant: ConfirmWhenClosingType and DoShowConfirmWhenClosingForm change only on OK.
#pragma once

#include "foundation/AppWinFix.h"
#include "shell/Mireza_Datas.h"

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TConfirmWhenClosingForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TConfirmWhenClosingForm(QWidget* Owner = nullptr);

    // The name of a show type's position sub-key.
    static QString ShowTypeName(TConfirmWhenClosingShowType Type);
    // The chosen method (0 to 2) of the radio group.
    int32_t Method() const;
    void SetMethod(int32_t Index);
    // OK: the method and the show check become the settings; the dialog closes confirmed.
    void OkBtnClick();
    void CancelBtnClick();

    QGroupBox* ConfirmWhenClosingMethodGroup = nullptr;
    QRadioButton* MethodRadios[3] = {};
    QCheckBox* ShowCheck = nullptr;
    QPushButton *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
    QLabel *Label1_N = nullptr, *Label2_N = nullptr;
    bool ConfirmWhenClosingResult = false;
    TCloseFilesType CloseType = cfNone;
    int32_t CloseCount = 0, ChangeCount = 0;
    TConfirmWhenClosingShowType ConfirmWhenClosingShowType = cwcsAll_Menu;

  protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
    bool event(QEvent* Event) override;
};
