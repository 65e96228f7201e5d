// The dialog copying the option files of the rows selected in an option list into a folder the user
// names; a file of the same name there is replaced without a question.
#pragma once

#include <QPointer>

#include "foundation/AppWinFix.h"

class QPushButton;
class TM_ComboBox;
class TSearchOptionForm;

class TSaveSearchOptionForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TSaveSearchOptionForm(QWidget* Owner = nullptr);
    ~TSaveSearchOptionForm() override;

    TM_ComboBox* SaveSearchOptionDirComboBox = nullptr;
    QPushButton *SaveSearchOptionDirListEditBtn = nullptr, *AddBtn = nullptr, *OkBtn = nullptr,
                *CancelBtn = nullptr, *HelpBtn = nullptr;
    bool Created = false;
    bool SaveSearchOptionResult = false;
    QPointer<TSearchOptionForm> SourceList; // the option list whose selected rows are copied

    // The history file of the folder box.
    static QString HistoryFileName();
    // Copies the selected rows' files into the folder of the box; false (after the notice) when the
    // folder is not given or does not exist.
    bool CopySearchOptionFile();
    void OkBtnClick();

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
