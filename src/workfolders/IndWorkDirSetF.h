// The entry dialog "個別ワークフォルダ設定" (TIndWorkDirSetForm): the user composes an entry of the
// individual work folder list (one folder, folders joined by "<+>", or "<F>" + a list file), checks
// that its folders exist and differ, and OK adds it unchecked to the list window that opened it.
// Modeless, one at a time, living while that list window lives; it frees itself when closed.
// Invariant: nothing reaches the list window unless every folder of the entry exists, none twice.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>

#include "foundation/AppWinFix.h"

class QCheckBox;
class QPushButton;
class TM_ComboBox;
class TIndWorkDirForm;

// The list window the next entry dialog adds to.
inline QPointer<QWidget> TempStandardForm_IndWorkDirSet;

// Checks an entry text: Message is the refusal (empty when the entry is sound), Normal the entry as
// it is stored (each folder with its trailing "/", joined by "<+>"; a list-file entry as typed).
void CheckIndWorkDirText(const QString& Text, QString& Normal, QString& Message);

class TIndWorkDirSetForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TIndWorkDirSetForm(QWidget* Owner = nullptr);
    ~TIndWorkDirSetForm() override;

    bool Created = false;                // the placement was read
    bool PluralIndWorkDirResult = false; // true after an entry was added
    QPointer<TIndWorkDirForm> ListForm;  // the list window added to

    TM_ComboBox* IndWorkDirComboBox = nullptr;
    QPushButton* IndWorkDirListEditBtn = nullptr;
    QCheckBox* PluralFoldersCheck = nullptr;
    QPushButton *AddBtn = nullptr, *ConfirmWorkFolderBtn = nullptr, *OkBtn = nullptr, *CancelBtn = nullptr,
                *HelpBtn = nullptr;

    static QString HistoryFileName();

    void AddBtnClick();
    void ConfirmWorkFolderBtnClick();
    void IndWorkDirListEditBtnClick();
    // Checks the drop-down's entry, telling the user what is wrong; on success the text is the
    // stored form and the typed text heads the history.
    bool CheckIndWorkDir();
    void OkBtnClick();

  protected:
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void done(int Result) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void SaveHistory();
};
