// The time-format dialog ("時間表示"): how each date-time column of a list window is shortened (a
// year type and an hour type per date-time field). OK re-renders the checked columns from their raw
// columns at once; the window writes the types to its layout file when it closes.
// Invariant: dialog row i stands for the i-th date-time column of the target in display order and
// for pair TempOrders[i]. The program has at most one time-format dialog
// (ListViewTimesDatas().ListViewTimesForm).
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/AppWinFix.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Types.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// Which window asked for the dialog: names the stored position.
enum TListViewTimesShowType : uint8_t {
    lvtsWorkFiler, lvtsWindowsList, lvtsSearchData, lvtsRecentFiles, lvtsIndWorkDir, lvtsFolder,
    lvtsDiskSearchFiles, lvtsDefinedSearchFile, lvtsBookMark
};
// The registry sub-key of a show type's position.
QString ListViewTimesShowTypeName(TListViewTimesShowType Type);

class TListViewTimesForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TListViewTimesForm(QWidget* Owner = nullptr);
    ~TListViewTimesForm() override;

    QString RegName;                               // the calling window's registry name
    QPointer<QTreeView> ObjectView;                // the list whose time columns are set
    int32_t ObjectShowItemCount = 0;               // bounds the listed date-time columns
    int32_t ObjectTimeItemCount = 0;               // P: the count of date-time fields
    TColumnInfoArray* ObjectColumnInfos = nullptr; // the list's design column infos
    std::span<uint8_t> ObjectYearTypes;            // the year type of each pair, changed in place
    std::span<uint8_t> ObjectHourTypes;            // the hour type of each pair, changed in place
    bool Showing = false;                          // shown since the last fill
    std::vector<uint8_t> YearTypes, HourTypes;     // per row
    std::vector<int32_t> TempOrders;               // per row: the pair index
    TListViewTimesShowType ListViewTimesShowType = lvtsWorkFiler;

    // Refills the rows from the target's date-time columns.
    virtual void SetInit();
    // Shows the dialog without blocking.
    virtual void ShowModeless();
    // Gives the checked rows' types to the window and re-renders their columns.
    void Execute();

    TM_ListView* TimeItemListView = nullptr;
    QGroupBox *YearRadioGroup = nullptr, *HourRadioGroup = nullptr;
    QButtonGroup *YearButtons = nullptr, *HourButtons = nullptr;
    QLabel* DateTimeLabel = nullptr;
    QCheckBox* OK_CloseCheck = nullptr;
    QPushButton *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

signals:
    // OK changed the cells of the target list's date-time columns.
    void Applied(QTreeView* View);

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    // F1 opens the dialog's help.
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void BuildControls();
    // The size the dialog opens at when none is stored: enough for every control in its font.
    QSize DefaultSize() const;
    int32_t Row() const;
    void ShowRow();
    void ShowTime();
    bool Filling = false;
};

struct TListViewTimesDatas {
    TListViewTimesForm* ListViewTimesForm = nullptr; // the dialog, once made
    // Set by the window's menu handler before it opens the dialog.
    TListViewTimesShowType TempListViewTimesShowType = lvtsWorkFiler;
    QPointer<QWidget> TempStandardForm_LVTimes;
};

// The time-format dialog's program-wide values.
inline TListViewTimesDatas& ListViewTimesDatas() {
    static TListViewTimesDatas datas;
    return datas;
}
