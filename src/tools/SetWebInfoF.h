// One favourite web site (TSetWebInfoForm "ウェブサイト"): its name and address, added to the
// favourite-sites list or changed in it.
// Invariant: OK leaves a name and an address that no other row of the list uses.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "InternetF.h"

class QLineEdit;
class QPushButton;

// The message for an address or a name another row already uses (SetType 0 add, 1 change of row
// ChangedRow); the address is checked first. Empty when there is no conflict; AddressTaken tells
// which edit it concerns.
QString WebSiteConflictMsg(const std::vector<TWebSiteRow>& Rows, uint8_t SetType, int32_t ChangedRow,
                           const QString& Name, const QString& Address, bool& AddressTaken);

class TSetWebInfoForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TSetWebInfoForm(QWidget* Owner = nullptr);

    QString WebName, WebAddress; // results
    bool SetWebInfoResult = false;
    uint8_t SetType = 0;         // 0 add, 1 change
    std::vector<TWebSiteRow> ListRows; // the list the site must fit into
    int32_t ChangedRow = -1;     // the row a change replaces

    QLineEdit *NameEdit = nullptr, *AddressEdit = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

    // Takes the edits after the checks; a failed check keeps the dialog open.
    void OKBtnClick();

  protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
    void keyPressEvent(QKeyEvent* Event) override;
};
