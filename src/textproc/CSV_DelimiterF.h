// TCSV_DelimiterForm: the modal chooser of the one-byte delimiter of a delimited file: one of six
// common delimiters, or a code from 0x00 to 0x7F typed in hexadecimal. The caller presets
// ResultDelimiter and DialogParent and reads CSV_DelimiterResult and ResultDelimiter.
// Invariant: CSV_DelimiterResult is true only after OK with a valid code, which ResultDelimiter holds.
#pragma once

#include "foundation/AppWinFix.h"

#include <QPointer>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Who shows the chooser.
enum TCSV_DelimiterShowType : uint8_t { csvdsCSV_Edit, csvdsCSV_Field, csvdsCSV_Insert, csvdsTextProcessing };

class TCSV_DelimiterForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TCSV_DelimiterForm(QWidget* Owner = nullptr);

    // Selects the list item of Code, or "その他" with Code typed in hexadecimal.
    void SetDelimiterComboBox(uint8_t Code);
    // Item 6 lets the user type a code; the others write their code and lock the edit.
    void DelimiterComboBoxChange();
    // Takes a valid code from the edit (after asking about 0x00 and 0x7F) and closes; tells the
    // user what is wrong otherwise and stays open.
    void OkBtnClick();
    // Closes without a choice.
    void CloseBtnClick();
    // The message for a code text that is not "0x" and one or two hexadecimal digits; empty when valid.
    static QString CheckDelimiterStr(const QString& Text);

    QComboBox* DelimiterComboBox = nullptr;
    QLineEdit* DelimiterEdit = nullptr;
    QLabel* DelimiterCodeLabel = nullptr;
    QPushButton *OkBtn = nullptr, *CloseBtn = nullptr, *HelpBtn = nullptr;
    bool CSV_DelimiterResult = false;
    uint8_t ResultDelimiter = 44;
    TCSV_DelimiterShowType CSV_DelimiterShowType = csvdsCSV_Edit;

  protected:
    void showEvent(QShowEvent* Event) override;
    // Every way of closing stores the placement of the show type.
    void done(int Result) override;
    bool event(QEvent* Event) override;
};

// The show type and reference window a caller sets before asking for a delimiter.
struct TCSV_DelimiterDatas {
    TCSV_DelimiterShowType TempCSV_DelimiterShowType = csvdsCSV_Edit;
    QPointer<QWidget> TempStandardForm;
};
TCSV_DelimiterDatas& CSV_DelimiterDatas();
