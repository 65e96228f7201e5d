// The search-information window: one row per distinct past search (a caption and 21 columns; items
// 19 to 21 are hidden and carry the raw start time and words), applying a row to an editor, the
// rack, rows added from its own search dialog, moved, deleted and kept in ".sil" files.
// Invariant: SearchDatas[i] is the record of row i of SearchDataListView; the list control only
// mirrors SearchDataListView (ShowRows) and gives the current row and the selection.
#pragma once

#include <QMultiHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "Editors_Types.h"
#include "foundation/AppWinFix.h"
#include "foundation/Mireza_Types.h"
#include "tools/RecentFilesF.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class TM_ListView;
class TEditors;
class TSearchForm;
enum TSearchWindowType : uint8_t;

// Which stored position the window uses.
enum TSearchDataShowType : uint8_t { sdsMain, sdsChild, sdsDSL, sdsViewer };

// ---- Rows as texts (no window needed)

// The logical cells 1 to 21 of a new row for the record (the start time Now as a date-time number).
QStringList SearchDataCells(const TSearchDatas& AInfo, double Now, uint8_t YearType, uint8_t HourType);
// The logical cells 1 to 21 of a row from the 19 stored texts of one ".sil" row or registry entry (in
// the order of kSearchInfoBaseNames), and the record they give; false when the range holds no digit.
bool SearchDataCellsFromTexts(const QStringList& Texts, uint8_t YearType, uint8_t HourType, QStringList& Cells,
                              TSearchDatas& Record);
// The record a row's logical cells 1 to 21 give (words read from their files, escapes expanded).
void SearchDataFromCells(const QStringList& Cells, TSearchDatas& Record);
// The raw search-word cell (item 20) of a row equal to the record.
QString SearchDataWordKey(const TSearchDatas& AInfo);
// Whether a row's logical cells 1 to 21 store the same search as the record (only search and
// replace records can).
bool SearchDataCellsEqual(const QStringList& Cells, const TSearchDatas& AInfo);

class TSearchDataForm : public TDlgForm {
    Q_OBJECT
public:
    static constexpr int32_t ColumnCount = 21;
    explicit TSearchDataForm(QWidget* Owner = nullptr);
    ~TSearchDataForm() override;

    std::vector<TListRow> SearchDataListView;
    std::vector<TSearchDatas> SearchDatas;
    // Logical column k shows at sub-item position SD_ItemOrders[k] - 1 (index 0 unused).
    std::array<int32_t, ColumnCount + 1> SD_ItemOrders{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                       11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    std::array<uint8_t, 1> SD_YearTypes{0}, SD_HourTypes{1};
    bool SearchDataListChanged = false;

    // The text of logical column k of a row.
    QString Column(const TListRow& Row, int32_t K) const {
        return Row.SubItems.value(SD_ItemOrders[size_t(K)] - 1);
    }
    // Logical cells 1 to 21 of a row.
    QStringList Cells(const TListRow& Row) const;
    // A row captioned No from logical cells 1 to 21.
    TListRow MakeRow(const QString& No, const QStringList& Cells) const;
    // The first row that stores the same search as the record; -1 when none.
    int32_t GetSearchDataIndex(const TSearchDatas& Data) const;
    // The rows by their raw search-word cell (item 20), for looking up many records at once.
    QMultiHash<QString, int32_t> RowsByWord() const;
    // GetSearchDataIndex through ByWord, which must index the rows as they are.
    int32_t GetSearchDataIndex(const TSearchDatas& Data, const QMultiHash<QString, int32_t>& ByWord) const;
    // The first row whose search-word cell is ASearchWord exactly; -1 when none.
    int32_t GetSearchDataListViewIndex(const QString& ASearchWord) const;
    // Inserts a row for the record at the top (numbered highest); false when an equal row exists.
    bool AddSearchData(const TSearchDatas& AInfo);

    // ---- the window
    TM_ListView* ListView = nullptr; // objectName "SearchDataListView"
    QLabel* SortLabel = nullptr;
    bool FFirstSort = false; // the label was set to "▼ No" since the last sort
    QPushButton *SetBtn = nullptr, *GetBtn = nullptr, *AddBtn = nullptr, *DelBtn = nullptr, *UpBtn = nullptr,
                *DnBtn = nullptr, *ViewSWBtn = nullptr, *ViewRWBtn = nullptr, *SaveBtn = nullptr,
                *LoadBtn = nullptr, *CloseBtn = nullptr, *HelpBtn = nullptr;
    QMenu* SearchDataPopupMenu = nullptr;
    QAction *SelectQuitItem = nullptr, *ConfirmDeleteItem = nullptr;
    QTimer* Timer1 = nullptr;
    // Dragging rows: the edge scrolling while a drag is over the list.
    QTimer* DragTimer = nullptr;
    int DragScrollCode = -1;
    bool Created = false;
    bool ListDoubleClicked = false;
    TEditors* SD_Editors = nullptr;
    TSearchWindowType SD_SearchWindowType{};
    QPointer<TSearchForm> SD_SearchForm;
    TSearchDataShowType SearchDataShowType = sdsMain;

    // Fills the list control from the rows; Current becomes the current row, Selected the selection.
    void ShowRows(int32_t Current = -1, const std::vector<int32_t>& Selected = {});
    // After a row was inserted at the top: shows the rows as ShowRows(0) does, adding only that row
    // to the control when it held all the others.
    void ShowAddedTopRow();
    // The current row, -1 when none.
    int32_t ItemIndex() const;
    // The selected rows in list order.
    std::vector<int32_t> SelectedRows() const;
    // The record of the current row; false (after the notice) when there is none.
    bool GetSearchDataFromSDL(TSearchDatas& Data);
    // Applies the current row to the editor commands act on; nothing without an editor kind or while busy.
    void SetSearchData();
    // After the question, the current row's record becomes the rack's content.
    void Get();
    // Opens the private search dialog composing an entry for this list.
    void Add_SearchInfo();
    // Deletes the current row (after the question when asked for), renumbering the rows after it.
    void Delete();
    // Deletes every selected row, renumbering.
    void DeleteSelect();
    // Moves the selected rows one place up or down.
    void MoveSelected(bool Up);
    // Shows the search (or replace) word file of the current row in the file viewer.
    void ViewWordFile(bool Replace);
    // Whether the set button may apply rows (an editor of a window kind is known).
    bool CanSet() const;
    // Enables the row items that can act: applying a row needs rows and a window to apply to,
    // selecting all needs rows, viewing a word the current row's word (a text or a file).
    void SearchDataPopupMenuPopup();

    // ---- search-information list files
    void SaveSearchInfoList(bool AllRows);
    // The save dialog; the chosen name, or empty when cancelled.
    QString Write_SI_Datas(const QString& RegName, const QString& Title, const QString& Filter, const QString& Ext);
    // Writes the rows (all or the selected) into FileName; false when nothing was written.
    bool WriteFiles_ListView(const QString& FileName, bool WriteWhenEmpty, bool ReportWhenEmpty, bool AllRows);
    void LoadSearchInfoList();
    // The open dialog; the chosen name, or empty when cancelled.
    QString Read_SI_Datas(const QString& RegName, const QString& Title, const QString& Filter, const QString& Ext);
    // Appends the file's rows that equal no row of the list; the number appended.
    int32_t ReadFiles_ListView(const QString& FileName, bool ClearWhenMissing, bool ReportWhenMissing);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* Event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildControls();
    void ListKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void SaveBtnClick();
    void RegisReadCommon();
    void RegisWriteCommon();
    void ShowTypeName(QString& Name) const;
    void EraseRow(int32_t Index);

public:
    // Column layout ("SearchData.mzd": 19 stored columns, one time pair)
    TColumnInfoArray SD_ColumnInfos;
    // Takes the design captions, alignments and widths of the list's columns.
    void SetSD_ColumnInfos();
    // Reads the layout file into the order, the list's columns and the time styles (a damaged file is
    // reported and the design layout stays); columns 19 to 21 stay hidden.
    void LoadSD_ColumnInfos();
    // Writes the layout file; raises EFileError when it cannot be written.
    void SaveSD_ColumnInfos() const;
    // Takes the cells of the list control back into the rows after a dialog changed them in place.
    void SyncRowsFromListView();
    void ShowSetListViewItems();
    void ShowSetListViewTimes();
    void ShowSetControlFont();
};

struct TSearchDialogsDatas {
    TSearchDataForm* SearchDataForm = nullptr; // the search-information window, once made
    // Set by the command that opens the window: which position it uses and its reference window.
    TSearchDataShowType TempSearchDataShowType = sdsMain;
    QPointer<QWidget> TempStandardForm_SearchData;
    // True while the main window handles a restore from the minimised state.
    bool MainWindowRestoring = false;
};

// The search dialogs' program-wide values.
inline TSearchDialogsDatas& SearchDialogsDatas() {
    static TSearchDialogsDatas datas;
    return datas;
}

// The first row of the search-information list equal to the record; -1 when none or no list.
int32_t GetSearchDataIndex(const TSearchDatas& AInfo);
