// TCtrlCodeVisibleForm "入力文字列": a small modeless window showing the text of one word box of the
// search dialog with its control characters turned into visible marks, placed under that box.
// Invariant: at most one such window exists; CtrlCodeVisibleForm() names it until it is destroyed.
#pragma once

#include <QPointer>

#include "foundation/AppWinFix.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TCtrlCodeVisibleForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TCtrlCodeVisibleForm(QWidget* Owner = nullptr);
    ~TCtrlCodeVisibleForm() override;

    QLineEdit* ShowCtrlStrEdit = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPointer<QComboBox> ObjectComboBox; // the word box whose text is shown

    // Places the window under ObjectComboBox (24 pixels to its left, 4 below it, 20 wider), or
    // centred over DialogParent without a box.
    void FormShow();
    void CloseBtnClick();
    void HelpBtnClick();

  protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
};

// The one control-code window; nil when none exists.
TCtrlCodeVisibleForm*& CtrlCodeVisibleForm();
