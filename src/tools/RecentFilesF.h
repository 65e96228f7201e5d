// What the registry routines fill of the recent-files window: its list of rows (a caption and twelve
// columns) and the order in which its columns are shown. The window itself comes with the other tool windows.
// Invariant: RO_ItemOrders[k] - 1 is the sub-item position of logical column k (1 to 12).
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/Mireza_Types.h"

class QWidget;

// One row of a list: its caption (the row number) and its sub-items.
struct TListRow {
    QString Caption;
    QStringList SubItems;
};

struct TRecentFilesForm {
    static constexpr int32_t ColumnCount = 12;
    std::vector<TListRow> RecentFilesListView;
    // Logical column k shows at sub-item position RO_ItemOrders[k] - 1 (index 0 unused).
    std::array<int32_t, ColumnCount + 1> RO_ItemOrders{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // The date and time display types of the two time columns (SetTimeStr).
    std::array<uint8_t, 2> RO_YearTypes{0, 0}, RO_HourTypes{1, 1};
    // The design columns: caption, alignment and width of each field.
    TColumnInfoArray RO_ColumnInfos;
    // The list's first change put "▼ No" in the sort label; the next click on "No" sorts upwards.
    bool FFirstSort = false;

    // The text of logical column k of a row.
    QString Column(const TListRow& Row, int32_t K) const {
        return Row.SubItems.value(RO_ItemOrders[size_t(K)] - 1);
    }

    // The first row whose full path is AFileName (compared exactly); -1 when none.
    int32_t GetRecentFilesListViewIndex(const QString& AFileName) const;
    // The document AFileName became active here: its rows take this instance's number and, with
    // Scroll while the window shows and did not open it, come into view.
    void ChildActivated(const QString& AFileName, bool Scroll);
    // Refreshes row Row after its file was opened: size, open time now, last-write time; with
    // OpenItemIndexTop the row becomes number 1 and the rows numbered before it move down one place.
    void ModifyOpenItemIndex(int32_t Row);
    // Deletes row Row; every row numbered above it moves down by one.
    void DeleteRowRenumbering(int32_t Row);
    // Swaps the number of row Row with the row numbered one below (Down false) or above (Down true);
    // false when there is no such row.
    bool MoveRowNumber(int32_t Row, bool Down);

    // The window: its list, button strip and pop-up menu; the rows are the window's list in order.
    QPointer<QWidget> Window;  // the window once shown; none after it was closed
    bool ShowFromMenu = false; // the menu asked for the window
    uint8_t From_RFF_Type = 0; // 1 while a row is opened, 2 while the folder dialog opens a file
    // The options ("Common" values).
    bool OpenItemIndexTop = true, SelectQuit = false, ConfirmDelete = true;
    // Fills the window's list from the rows.
    void ShowRows();
    // The current row of the window's list; -1 when none.
    int32_t CurrentRow() const;
    // Opens the file of row Row again (through the open dialog filled with its values); nothing
    // while busy, after a notice for a missing file, one in use or one that cannot be read.
    void OpenBtnClick(int32_t Row);
    // The open dialog on the current row's folder, with all files or the row's extension only.
    void OpenFile_DirExtA(bool SameExt);
    // Deletes the current row / the selected rows, after the question when ConfirmDelete is set.
    void Delete();
    void DeleteSelect();
    // The current row takes the next lower (Up) or higher (Down) number.
    void Up();
    void Down();
    // The "Common" values and the rows, read when the window shows and written when it closes.
    void RegisRead();
    void RegisWrite();
    // The window's position ("PosSize": Left and Top as the main window's coordinate minus the window's).
    void RegisRead_Pos();
    void RegisWrite_Pos();
    // Writes the values and rows back and releases the window's slot among the instances.
    void Closing();
};

struct TToolFormsDatas {
    TRecentFilesForm* RecentFilesForm = nullptr; // the recent-files window, once made
};

// The tool windows' program-wide values.
inline TToolFormsDatas& ToolFormsDatas() {
    static TToolFormsDatas datas;
    return datas;
}
