// The individual work folder list "個別ワークフォルダ" (TIndWorkDirForm): one row per entry of the
// user's list with its tick (in use), its number, the current mark and its work-file counts. An
// execution checks the rows, stores the list in "WorkFolderList.lst" and has the work-file panel
// take the ticked entries and the current one. Entries whose folders are missing (a disk not
// mounted) are not shown but kept: they are written back in their places with their ticks.
// Invariant: Hidden keeps the entries not shown in file order, each with the number of shown rows
// that came before it in the file.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "foundation/AppWinFix.h"
#include "foundation/Mireza_Types.h"

class QCheckBox;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidgetItem;
class TM_ListView;
class TIndWorkDirSetForm;
struct TWorkFilerForm;

// One line of "WorkFolderList.lst".
struct TIndWorkDirLine {
    bool Checked = false;
    QString Entry;
    bool operator==(const TIndWorkDirLine&) const = default;
};

// The bytes of "WorkFolderList.lst": UTF-16LE without byte-order mark, each line the tick ("1" or
// "0"), "|" and the entry, ended by CR LF.
QByteArray WorkFolderListBytes(const std::vector<TIndWorkDirLine>& Lines);
// The lines of such bytes. A line gives its entry as everything after its first "|"; lines without
// an entry are skipped.
std::vector<TIndWorkDirLine> ParseWorkFolderList(const QByteArray& Bytes);
// The bytes of "IWDN_CreateTime.lst": UTF-16LE without byte-order mark, Lines joined by CR LF with
// no line end after the last one.
QByteArray CreateTimeListBytes(const QStringList& Lines);
// The lines of UTF-16LE bytes split at CR, LF or CR LF.
QStringList Utf16LeLines(const QByteArray& Bytes);

class TIndWorkDirForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TIndWorkDirForm(QWidget* Owner = nullptr);
    ~TIndWorkDirForm() override;

    // Field ids of the list (the display column of each is WF_ItemOrders[id]).
    static constexpr int32_t kNoCol = 0, kCurrentCol = 1, kUseCol = 2, kWFFCol = 3, kOpenCol = 4,
                             kEntryCol = 5, kCreateCol = 6, kUpdateCol = 7, kCreateRawCol = 8,
                             kUpdateRawCol = 9, kColumnCount = 10;
    // Fields 0 to kShowItemCount - 1 are shown and stored in the layout file; the raw date-times
    // stay hidden at their own index.
    static constexpr int32_t kShowItemCount = 8, kTimeCount = 2;
    int32_t WF_ItemOrders[kColumnCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<uint8_t> WF_YearTypes{0, 0};
    std::vector<uint8_t> WF_HourTypes{1, 1};
    TColumnInfoArray WF_ColumnInfos;

    bool Created = false;          // the list has been loaded
    bool DoCheck = false;          // the next "チェック" ticks (true) or unticks
    bool DoSelect = false;         // the next "A 選択" / "B 選択" selects (true) or unselects
    bool FFirstSort = false;       // the list was filled and not sorted since
    bool WorkFolderResult = false; // true after a successful execution
    QString ResultWorkFolderName;  // the entry chosen as current at the last execution

    TM_ListView* IndWorkDirListView = nullptr;
    QLabel* SortLabel = nullptr;
    QPushButton *ExecBtn = nullptr, *CheckBtn = nullptr, *CurrentBtn = nullptr, *UpBtn = nullptr,
                *DnBtn = nullptr, *ReloadBtn = nullptr, *CloseBtn = nullptr;
    QPushButton *DeleteBtn = nullptr, *AddBtn = nullptr, *AddPluralBtn = nullptr, *ConfirmBtn = nullptr;
    QPushButton *ASelectBtn = nullptr, *BSelectBtn = nullptr, *RenumberBtn = nullptr, *HelpBtn = nullptr;
    // The list's pop-up menu: the list settings above M1_EndPopItem, the commands below it.
    QMenu* IndWorkDirPopupMenu = nullptr;
    QAction* M1_EndPopItem = nullptr;
    QMenu* DeletePopupMenu = nullptr;
    // The entry dialog while it is open.
    QPointer<TIndWorkDirSetForm> IndWorkDirSetForm;
    QCheckBox* ExecQuitCheck = nullptr;

    // The files in the application data folder.
    static QString WorkFolderListFileName();
    static QString CreateTimeFileName();

    // Adds a row numbered No for the entry unless one of its folders is missing; NewData: added now.
    // False when no row was added.
    bool Add_Line_ListView(int32_t No, bool AChecked, const QString& AIndWorkDirName, bool NewData);
    // Empties the list and fills it from "WorkFolderList.lst" (without it: the panel's folder list,
    // all ticked), then takes the creation times.
    void LoadListInfo();
    void Load_IndWorkDirName_CreateDateTime();
    // "◎" on every row whose "Use" is "●".
    void SetCurrentWorkDir_Init();
    // "◎" on the current row only.
    void SetCurrentWorkDir();
    // The checks of an execution; then ExecA. False when a check failed.
    bool Exec();
    // Stores the list, lets the panel take it, refreshes the marks.
    void ExecA();
    // Refills the panel's folder box with the ticked entries in ascending number.
    void Execute();
    // The index of the first row whose entry is AFolderName; -1 when none.
    int32_t GetIndWorkDirListViewIndex(const QString& AFolderName) const;
    // Adds one folder picked by the user as a new unchecked row, unless a row holds it.
    void AddOneFolder();
    // Shows the entry dialog, which adds an entry of any form.
    void ShowIndWorkDirSetForm();
    // Shows the folders of the current row's entry.
    void ConfirmWorkFolder();
    // Ticks or unticks (alternately) every selected row.
    void CheckBtnClick();
    // Exchanges the number of the current row with the row numbered one less (Up) or one more.
    void MoveNumber(bool Up);
    // After a confirmation numbers the rows 1 to N in their display order.
    void Renumber();
    // Selects (alternately unselects) in the panel the work files of the current row's entry; with
    // OnlyThis every other work file is unselected.
    void SelectWorkFiles(bool OnlyThis);
    // The column, time-format and list-font dialogs.
    void ShowItems();
    void ShowTimes();
    void ShowFont();
    // Renders both date-time columns from their raw columns by their pairs; rows without a work-file
    // count keep empty "WFF" and "更新日時" cells.
    void SetTimeColumns();
    // The delete menu's commands on the current row's entry: close or delete its work files; remove
    // the entry from the list (WithFolder: also its work files and, when empty, its folder).
    enum TDeleteCommand : uint8_t { dcCloseWFF, dcRemoveEntry, dcDeleteWFF, dcDeleteEntry };
    void DeleteCommand(TDeleteCommand Command);
    // "WorkFolderList.lst" and "IWDN_CreateTime.lst" written from the list.
    void SaveListFiles();
    // The lines of the list in ascending number with the kept hidden entries in their places.
    std::vector<TIndWorkDirLine> ListLines() const;

    // Cell text of row Row, field Field.
    QString Cell(int32_t Row, int32_t Field) const;
    void SetCell(int32_t Row, int32_t Field, const QString& Text);

    // Entries not shown: their line, creation-time text and the number of shown rows before them.
    struct THidden {
        TIndWorkDirLine Line;
        QString CreateTime;
        int32_t After = 0;
    };
    std::vector<THidden> Hidden;

  protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    QTimer* DragTimer = nullptr;
    int DragScrollCode = -1;
    void BuildPopupMenu();
    void LoadLayout();
    void SaveLayout();
    void RegisRead();
    void RegisWrite();
    // Opens the delete menu at Point (global).
    void PopupDeleteMenu(const QPoint& Point);
    // The work-file panel that opened the window (else the program's panel).
    TWorkFilerForm* Panel() const;
    void ModifyIndWorkDirListView();
    void Message(const QString& Text);
    // Asks E + (the open-work-files note) + Question; true on Yes.
    bool CheckOpen_WFF(const QString& E, bool Open, const QString& Question);
    // Tells that the only row cannot go; true when the list has exactly one row.
    bool CheckOnly_WFF();
    // Brings row Row's "WFF" and "Open" up to date.
    void RefreshCounts(int32_t Row);
    // Rows sorted by their number.
    std::vector<int32_t> RowsByNumber() const;
};
