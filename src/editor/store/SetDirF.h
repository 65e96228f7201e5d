// TSetDirForm: the modal folder prompt (caption "フォルダの設定") in which the user names an existing
// folder when one a setting relies on is missing.
// Invariant: SetDirResult is true only after OK with a folder that exists; nothing is ever created.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QLabel;

class TSetDirForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetDirForm(QWidget* parent = nullptr);

    // Accepts an existing folder; tells the user about an empty or missing one and stays open.
    void OKBtnClick();
    // Closes without a folder.
    void CancelBtnClick();
    // Lets the user pick a folder into DirEdit.
    void DirBtnClick();
    // The help button does nothing.
    void HelpBtnClick() {}

    QLabel* DirStaticText = nullptr;
    QLineEdit* DirEdit = nullptr;
    QPushButton* DirBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    bool Opened = false;
    QWidget* DialogParent = nullptr;
    bool SetDirResult = false;

protected:
    void showEvent(QShowEvent* event) override;
};
