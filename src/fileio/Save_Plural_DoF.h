// TSave_Plural_DoForm: starts a multi-file save (Dlg_Type 0, "複数保存：開始") or asks whether an
// interrupted one goes on (1, "複数保存：中断"), with the same-name method and the clone format the
// run uses. Invariant: Save_Plural_DoResult is true only after OK ("OK（F2）" or "続行（F2）").
#pragma once

#include "AppWinFix.h"
#include "Save_Plural_ConfirmF.h"

class QLabel;
class QPushButton;

class TSave_Plural_DoForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TSave_Plural_DoForm(QWidget* Owner = nullptr);
    void done(int r) override;

    uint8_t Dlg_Type = 0;
    bool Save_Plural_DoResult = false;
    QString SaveFile_CloneFormat = QStringLiteral(" (1)");
    TSaveMethodControls Method;
    QLabel* CloneFileNameLabel = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* CloneFileNameBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
