// TCharCode_SelectForm: the tiny modal chooser (caption "文字コード") of one concrete encoding.
// Invariant: ResultCharCode counts only when CharCode_SelectResult is set, which only OK (or Enter
// in the list) does; the close box leaves it false.
#pragma once

#include "AppWinFix.h"
#include "M_Types.h"

class QComboBox;
class QPushButton;

class TCharCode_SelectForm : public TDlgForm {
    Q_OBJECT
public:
    // Builds the chooser with its ten encodings and no choice made.
    explicit TCharCode_SelectForm(QWidget* Owner = nullptr);

    // OK: takes the selected encoding and closes.
    void OKBtnClick();

    QComboBox* CharCodeComboBox = nullptr;  // item i is the encoding of ordinal i + 2
    QPushButton* OKBtn = nullptr;
    TCharacterCodeType OriginalCharCode = ccNone;
    bool CharCode_SelectResult = false;
    TCharacterCodeType ResultCharCode = ccNone;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
