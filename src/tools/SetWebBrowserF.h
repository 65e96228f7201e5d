// One entry of the web browser list (TSetWebBrowserForm "ウェブブラウザ"): a browser's name and
// program file, added to the list or changed in it. The program file is chosen with the file-open
// dialog; a name left empty is then filled with the browser's service name.
// Invariant: OK leaves a name and an existing program file that no other row of the list uses.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "WebBrowserF.h"

class QLineEdit;
class QPushButton;

// The first row named Name (exact comparison); -1 when none.
int32_t BrowserNameExists(const std::vector<TWebBrowserRow>& Rows, const QString& Name);
// The first row whose program file is ExeFile (file-name comparison); -1 when none.
int32_t BrowserExeExists(const std::vector<TWebBrowserRow>& Rows, const QString& ExeFile);
// The message for a name or program file another row already uses (SetType 0 add, 1 change of row
// ChangedRow, -1 none selected); empty when there is no conflict. NameTaken tells which edit it
// concerns.
QString BrowserConflictMsg(const std::vector<TWebBrowserRow>& Rows, uint8_t SetType, int32_t ChangedRow,
                           const QString& Name, const QString& ExeFile, bool& NameTaken);

class TSetWebBrowserForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TSetWebBrowserForm(QWidget* Owner = nullptr);

    QString BrowserName;           // result: the name
    QString ExeFileName;           // result: the program file
    bool SetWebBrowserResult = false;
    uint8_t SetType = 0;           // 0 add, 1 change
    std::vector<TWebBrowserRow> ListRows; // the list the entry must fit into
    int32_t ChangedRow = -1;       // the row a change replaces

    QLineEdit *NameEdit = nullptr, *ExeFileEdit = nullptr;
    QPushButton *ReferBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

    // The file-open dialog for the program file.
    void ShowOpenDialog();
    // Takes the edits after the checks; a failed check keeps the dialog open.
    void OKBtnClick();

  protected:
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void done(int Result) override;
    void keyPressEvent(QKeyEvent* Event) override;
};
