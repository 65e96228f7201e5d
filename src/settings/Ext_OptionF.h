// The extension table ("拡張子-オプションファイル"): which option file a document of a file-name
// extension gets when it opens, kept in the registry, edited row by row through
// "拡張子とオプションファイルの設定" and mirrored as the "C  " rows of the option-set list.
// Invariant: Rows is the table; the list view only shows it (its numbers run 1, 2, ... in order).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "foundation/AppWinFix.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidgetItem;
class TM_ListView;

// Who opened the table: the name of its placement sub-key.
enum TExt_OptionShowType : uint8_t { eosMain, eosDSL, eosChild };

class TExt_OptionForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TExt_OptionForm(QWidget* Owner = nullptr);
    ~TExt_OptionForm() override;

    struct Row {
        QString Ext;      // without a leading period, as typed
        QString FileName; // the option file
        bool Checked = true;
    };
    std::vector<Row> Rows;
    TExt_OptionShowType Ext_OptionShowType = eosMain;

    TM_ListView* Ext_OptionListView = nullptr;
    QLabel* SortLabel = nullptr;
    QCheckBox* UseCheck = nullptr;
    QPushButton *AddBtn = nullptr, *ChangeBtn = nullptr, *DeleteBtn = nullptr, *SetBtn = nullptr,
                *UpBtn = nullptr, *DownBtn = nullptr, *CloseBtn = nullptr, *HelpBtn = nullptr;
    // The list's menu: the header part before M1_EndPopItem, the rows part after it.
    QMenu* PopupMenu = nullptr;
    QAction* M1_EndPopItem = nullptr;

    // The table and the use switch from the registry (rows without all their values are skipped and
    // the rest numbered anew from 1), and back.
    void RegisRead();
    void RegisWrite();
    // The row of Ext compared as file names (without regard to case), only checked rows when
    // IsChecked; -1 when none. The Ex form first drops one leading period.
    int32_t GetExtOptionListViewIndex(const QString& AExt, bool IsChecked) const;
    int32_t GetExtOptionListViewIndexEx(const QString& AExt_Period, bool IsChecked) const;
    // The option file of the first such row; empty when none.
    QString GetOptionFileFromExt(const QString& AExt, bool DoCheck) const;
    bool ExitExists(const QString& AExt) const;
    // Adds a row or changes row Index, keeping the option-set list in step.
    void Add_Item(const QString& Ext, const QString& FileName);
    void Change_Item(int32_t Index, const QString& Ext, const QString& FileName);
    // Removes row AIndex (asked first when InSelf, which also removes its option-set row).
    void Delete(bool InSelf, int32_t AIndex);
    void Up();
    void Down();
    // The add or change dialog for a new row or the selected one.
    void SetExt_Option(bool Adding);
    // Edits the selected row's option file in the options dialog (shown over this table unless it is
    // showing already) and writes it back when that dialog closes with OK.
    void ShowOptions();
    // Rows in the order of the list's numbers, after the list reordered or renumbered them.
    void TakeRowsFromList();
    // The list from Rows, selecting row Current.
    void ShowRows(int32_t Current = -1);
    int32_t SelectedRow() const;

  protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    bool Showing = false;
    QTimer* Timer1 = nullptr;
    int DragScrollCode = -1;
    // The row of Rows an item of the list shows (its number), -1 for none.
    int32_t RowOf(const QTreeWidgetItem* Item) const;
    void ListKeyDown(int& Key, Qt::KeyboardModifiers Shift);
};

// "拡張子とオプションファイルの設定": one row's extension and option file.
class TExt_OptionSetForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TExt_OptionSetForm(TExt_OptionForm* Table, bool Adding);
    QComboBox *ExtComboBox = nullptr, *OptionFileComboBox = nullptr;
    QPushButton *OkBtn = nullptr, *CancelBtn = nullptr, *RefBtn = nullptr;
    QPushButton *ExtListEditBtn = nullptr, *OptionFileListEditBtn = nullptr;
    bool Adding = true;
    QString OriginalExt, OriginalOption;
    bool Ext_OptionSetResult = false;
    // Checks the two texts; closes with the result when they hold.
    void OkBtnClick();
    void RefBtnClick();

  protected:
    // Shown at the width stored by the last OK, over the table the first time.
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;

  private:
    TExt_OptionForm* Table = nullptr;
};
