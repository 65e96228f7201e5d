// The search folder dialog "外部ファイル検索 - 指定フォルダ" (TSearchFolderForm): the folder (with
// its history), sub-folders, the encoding to read files with and the treatment of work-file
// folders for a search or replace over one folder; OK opens the search dialog for that kind, which
// reads this dialog's fields when the search runs.
// Invariant: one instance at a time, named by SearchFolderFDatas().SearchFolderForm; the dialog
// cannot be cancelled or closed while the search dialog it opened shows.
#pragma once

#include <QString>
#include <functional>

#include "foundation/AppWinFix.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TM_ComboBox;

class TSearchFolderForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TSearchFolderForm(QWidget* Owner = nullptr);
    ~TSearchFolderForm() override;

    bool Showed = false;             // the first showing is done
    bool SearchFolderResult = false; // OK set up a search

    TM_ComboBox* SearchFolderComboBox = nullptr;
    QPushButton *RefBtn = nullptr, *EditBtn = nullptr;
    QCheckBox *SubFolderCheck = nullptr, *ReplaceCheck = nullptr;
    QComboBox *CharCodeComboBox = nullptr, *WFFComboBox = nullptr;
    QPushButton *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

    // The history file of the folder box.
    static QString HistoryFileName();
    // "参照(&Y)": the chosen folder, with a trailing "/", becomes the box's first entry.
    void AddSearchFolder();
    // The folder-history button: the folder history editor edits the box's list; item 0 is selected after OK.
    void EditSearchFolderComboBox();
    // F5 in the folder box: opens the folder in the desktop's file manager, or tells why not.
    void OpenFolderKey();
    // Sets up the search over the folder and opens the search dialog for it.
    void OkBtnClick();
    // Closes unless the search dialog opened from here shows.
    void CancelBtnClick();
    // The caption follows the replace tick.
    void ReplaceCheckClick();
    void RegisRead_Common();
    void RegisWrite_Common();

  protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void reject() override;

  private:
    // The key of the show type's stored position ("Main", "DSL", "Child"); empty for other openers.
    QString ShowTypeKey() const;
    // Tells Text and puts the focus into the folder box.
    void Refuse(const QString& Text);
    // Whether closing is refused now (the search dialog this one opened shows).
    bool CloseRefused();
};

struct TSearchFolderFDatas {
    TSearchFolderForm* SearchFolderForm = nullptr; // the one instance, while it exists
};
TSearchFolderFDatas& SearchFolderFDatas();

// Releases the search folder dialog once its messages are handled and forgets it.
void Free_SearchFolderForm();
