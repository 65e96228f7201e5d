// TFolderForm: the program's own folder picker: the folder name with the folders chosen before, and
// a tree of folders, starting at InitDir (the home folder when none is given). The caller sets DialogParent, ControlRegPath, InitDir and Comment, shows it
// modally, reads FolderResult and SelectDir, and releases it.
// Invariant: FolderResult is true only after OK on a folder that exists, and SelectDir is then it.
#pragma once

#include "foundation/AppWinFix.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

class TFolderForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TFolderForm(QWidget* Owner = nullptr);

    // Takes the folder in FolderNameComboBox; a folder that does not exist is told and the window stays.
    void OKBtnClick();
    void CancelBtnClick();

    QComboBox* FolderNameComboBox = nullptr;
    QTreeView* FolderShellTreeView = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr;
    QString ControlRegPath;  // the caller's key for its last folder
    QString Comment;         // appended to the caption after "："
    QString InitDir;         // the start when no last folder is kept
    QString SelectDir;       // the chosen folder
    bool FolderResult = false;

  protected:
    void showEvent(QShowEvent* Event) override;
    bool event(QEvent* Event) override;

  private:
    QFileSystemModel* model_ = nullptr;
};
