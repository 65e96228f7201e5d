// What the registry routines fill of the recent-files window: its list of rows (a caption and twelve
// columns) and the order in which its columns are shown. The window itself comes with the other tool windows.
// Invariant: RO_ItemOrders[k] - 1 is the sub-item position of logical column k (1 to 12).
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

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
    std::array<uint8_t, 2> RO_YearTypes{0, 0}, RO_HourTypes{0, 0};

    // The text of logical column k of a row.
    QString Column(const TListRow& Row, int32_t K) const {
        return Row.SubItems.value(RO_ItemOrders[size_t(K)] - 1);
    }
};

struct TToolFormsDatas {
    TRecentFilesForm* RecentFilesForm = nullptr; // the recent-files window, once made
};

// The tool windows' program-wide values.
inline TToolFormsDatas& ToolFormsDatas() {
    static TToolFormsDatas datas;
    return datas;
}
