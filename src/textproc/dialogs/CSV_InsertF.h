// TCSV_InsertForm "CSVファイル編集：挿入": picks fields of one input file for the list of the CSV
// editing window. The user names the file, its encoding and delimiter, picks one of its lines in the
// read-only viewer, sees that line split into its fields, ticks the ones wanted and inserts them
// before the window's current row or appends them.
// Invariant: row n of the field list is field n of the picked line; an example text holds at most
// 128 characters and never half of a surrogate pair.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>

#include "foundation/AppWinFix.h"
#include "foundation/M_Types.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class TCSV_EditForm;
class TM_ComboBox;
class TM_ListView;

class TCSV_InsertForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TCSV_InsertForm(QWidget* Owner = nullptr);
    ~TCSV_InsertForm() override;

    bool Opened = false;
    // The window is shown and fitted to its texts: from now on its controls follow its size.
    bool FollowsSize = false;
    bool Checking = false;
    int32_t InitItemIndex = 0;
    bool CSV_InsertResult = false;
    QPointer<TCSV_EditForm> DialogParent;
    uint8_t UseDelimiter = ',';
    TCharacterCodeType UseCharCode = ccNone;

    TM_ComboBox* FileNameComboBox = nullptr;
    QPushButton *FileNameListEditBtn = nullptr, *ReferBtn = nullptr, *ViewFileBtn = nullptr, *GetCharCodeBtn = nullptr,
                *DelimiterBtn = nullptr, *SetBtn = nullptr, *SelectBtn = nullptr, *ChangeBtn = nullptr,
                *ExecBtn = nullptr, *CloseBtn = nullptr, *HelpBtn = nullptr;
    QComboBox* CharCodeComboBox = nullptr;
    QLabel* DelimiterLabel = nullptr;
    TM_ListView* AddCSVListView = nullptr;
    QCheckBox* DoAddCheck = nullptr;
    // The field list's pop-up: over its column header the items before M1_EndPopItem, over its rows
    // those after it.
    QMenu* PopupMenu = nullptr;
    QAction* M1_EndPopItem = nullptr;

    // The picked line (its line end the last character) split into the field list.
    void SetFields(const QString& Line);
    // Detects the file's encoding (messages for a missing file or name when Report).
    void CalcCharCode(bool Report);
    void SetBtnClick();
    void ViewFileBtnClick();
    // Picks the file in the open dialog, titled by what 実行 will do with its fields.
    void ShowOpenDialog();
    void DelimiterBtnClick();
    void Change();
    void CheckAll_AddCSVList();
    void ExecBtnClick();
    void RegisRead();
    void RegisWrite();
    void RegisWriteClose();
    // The list-font dialog for the field list.
    void ShowSetControlFont();
    static QString HistoryFile();

  protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void changeEvent(QEvent* Event) override;

  private:
    bool ReadDelimiter();
};
