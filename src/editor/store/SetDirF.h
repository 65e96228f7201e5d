// TSetDirForm: the modal folder prompt (caption "フォルダの設定") in which the user names an existing
// folder when one a setting relies on is missing. It keeps its width under its registry key; its
// height is fixed. Invariant: SetDirResult is true only after OK with a folder that exists; nothing
// is ever created.
#pragma once

#include "AppWinFix.h"

#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;
class QLabel;

// The program's folder window, which the application installs: lets the user pick a folder starting
// at Dir, with Comment above the folders, modal over Owner; true and Dir := the folder when one was
// picked. Without a call the prompt's "参照" picks nothing.
struct TSetDirHost {
    std::function<bool(QString& Dir, const QString& Comment, QWidget* Owner)> PickFolder;
};
// The folder prompt's host.
TSetDirHost& SetDirHost();

class TSetDirForm : public TDlgForm {
    Q_OBJECT
public:
    // Builds the dialog at the stored width (default 400), resizable in width only.
    explicit TSetDirForm(QWidget* Owner = nullptr);

    // Accepts an existing folder; tells the user about an empty or missing one and stays open.
    void OKBtnClick();
    // Closes without a folder.
    void CancelBtnClick();
    // Lets the user pick a folder into DirEdit.
    void DirBtnClick();
    // The help button does nothing.
    void HelpBtnClick() {}
    // Closes the dialog and stores its width, however it was closed.
    void done(int r) override;

    QLabel* DirStaticText = nullptr;
    QLineEdit* DirEdit = nullptr;
    QPushButton* DirBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    bool SetDirResult = false;

protected:
    void showEvent(QShowEvent* event) override;
};
