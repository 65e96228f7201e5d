// TCSV_SetChangeCodeForm "コード変更": edits one replacement of a field option: its object (a
// single-byte code "0x" + one or two hexadecimal digits, fixed for the line-end rows) and the text
// that replaces it. Created for one edit and released after it.
// Invariant: CSV_SetChangeCodeResult is true only after OK with an acceptable object.
#pragma once

#include <QString>
#include <cstdint>

#include "foundation/AppWinFix.h"

class QLineEdit;
class QPushButton;

class TCSV_SetChangeCodeForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TCSV_SetChangeCodeForm(QWidget* Owner = nullptr);

    bool CSV_SetChangeCodeResult = false;
    uint8_t SetType = 0;  // 0: the current row of the caller's list
    uint8_t CodeType = 1; // 0: a line-end row, whose object is fixed; 1: a code row

    QLineEdit *ObjectEdit = nullptr, *ChangeEdit = nullptr;
    QPushButton *OkBtn = nullptr, *CloseBtn = nullptr, *HelpBtn = nullptr;

    // The message for an object text that cannot be taken; empty when it can (an empty one can).
    static QString CheckObjectStr(const QString& Text);
    void OkBtnClick();

  protected:
    void showEvent(QShowEvent* Event) override;
    // Every way of closing (buttons, Escape, the title bar) stores the settings kept at close.
    void done(int Result) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool event(QEvent* Event) override;
};
