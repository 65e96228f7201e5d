// TProhibitSetForm ("行頭禁則文字の追加" and its kin): adds a line-break list to the family chosen
// on the options page "禁則処理", or changes the selected one. It starts from the selected list;
// OK drops repeated characters and refuses a name the family already uses.
// Invariant: the page's lists change only on OK.
#pragma once

#include "foundation/AppWinFix.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TOptionForm;

class TProhibitSetForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TProhibitSetForm(QWidget* Owner = nullptr);

    QLineEdit *TitleEdit = nullptr, *ProhibitStrEdit = nullptr;
    QLabel *CurrentPosLabel = nullptr, *CurrentCharLabel = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
    bool Adding = true, ProhibitSetResult = false;
    QString OriginalTitle;
    TOptionForm* OptionForm = nullptr;

    // The name and characters of the family's selected list, and the caption.
    void SetData();
    void ShowProhibitStr();
    // Removes repeated characters from ProhibitStrEdit.
    bool CheckSameChar();
    void OKBtnClick();
    // The width the user gave the dialog: read when shown, stored whenever it closes.
    void RegisRead();
    void RegisWrite();

  protected:
    void done(int Result) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
};
