// The list-column dialog as the main window's launcher fills it: the calling list, its column
// infos and order, the count of columns that can be shown, the caption and registry name. The
// dialog itself comes with the other tool windows; until then filling and showing only mark it shown.
// Invariant: the program has at most one list-column dialog (ListViewItemsDatas().ListViewItemsForm).
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "foundation/Mireza_Types.h"

class QWidget;
class TM_ListView;

struct TListViewItemsForm {
    virtual ~TListViewItemsForm() = default;
    QString TempCaption;                          // the caption the opener gives
    QString RegName;                              // the calling window's registry name
    TM_ListView* ObjectView = nullptr;            // the list whose columns are set
    int32_t ObjectShowColumnCount = 0;            // the columns that can be shown
    TColumnInfoArray* ObjectColumnInfos = nullptr; // the list's column infos, changed in place
    std::span<int32_t> ObjectItemOrders;          // the list's column order, changed in place
    QWidget* DialogParent = nullptr;
    bool Showing = false;
    // Fills the controls from the fields above.
    virtual void SetInit() {}
    // Shows the dialog without blocking.
    virtual void ShowModeless() { Showing = true; }
};

struct TListViewItemsDatas {
    TListViewItemsForm* ListViewItemsForm = nullptr; // the dialog, once made
};

// The list-column dialog's program-wide values.
inline TListViewItemsDatas& ListViewItemsDatas() {
    static TListViewItemsDatas datas;
    return datas;
}
