// The list time-format dialog as the main window's launcher fills it: the calling list, its column
// infos, the year and hour styles of its time columns, the column counts, the caption and registry
// name. The dialog itself comes with the other tool windows; until then filling and showing only
// mark it shown.
// Invariant: the program has at most one time-format dialog (ListViewTimesDatas().ListViewTimesForm).
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "foundation/Mireza_Types.h"

class QWidget;
class TM_ListView;

struct TListViewTimesForm {
    virtual ~TListViewTimesForm() = default;
    QString TempCaption;                           // the caption the opener gives
    QString RegName;                               // the calling window's registry name
    TM_ListView* ObjectView = nullptr;             // the list whose time columns are set
    int32_t ObjectShowItemCount = 0;               // bounds the listed date-time columns
    int32_t ObjectTimeItemCount = 0;               // the count of time columns
    TColumnInfoArray* ObjectColumnInfos = nullptr; // the list's column infos
    std::span<uint8_t> ObjectYearTypes;            // the year style of each time column, changed in place
    std::span<uint8_t> ObjectHourTypes;            // the hour style of each time column, changed in place
    QWidget* DialogParent = nullptr;
    bool Showing = false;
    // Fills the controls from the fields above.
    virtual void SetInit() {}
    // Shows the dialog without blocking.
    virtual void ShowModeless() { Showing = true; }
};

struct TListViewTimesDatas {
    TListViewTimesForm* ListViewTimesForm = nullptr; // the dialog, once made
};

// The time-format dialog's program-wide values.
inline TListViewTimesDatas& ListViewTimesDatas() {
    static TListViewTimesDatas datas;
    return datas;
}
