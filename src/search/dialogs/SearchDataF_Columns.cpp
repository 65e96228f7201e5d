// The search-information window's column layout: its design columns, the layout file read at
// creation and written when the window is destroyed, and the column, time and font dialogs.
#include "SearchDataF.h"

#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Utils.h"
#include "settings/ControlFontF.h"
#include "shell/EditorMainF.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewLayout.h"
#include "tools/ListViewTimesF.h"
#include "foundation/DataFolderNames.h"

namespace {

constexpr int32_t kStoredColumns = 19;
constexpr int32_t kTimeField = 18;
const QString kLayoutFile = DataFolderNames::SearchDataLayout;
const QString kTitle = QStringLiteral("検索情報");
const QString kRegName = QStringLiteral("SearchData");

// The sort type of each field: No and the counts are integers, the start time a time, its raw value a number.
TSortItemType FieldType(int32_t K) {
    if (K == 0 || K == 11) return siInteger;
    if (K == kTimeField) return siTime;
    if (K == kTimeField + 1) return siDecimal;
    return siStr;
}

} // namespace

void TSearchDataForm::SetSD_ColumnInfos() {
    // The column dialog's defaults: the captions of the list, with widths and alignments of their own.
    constexpr Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
    static const struct {
        Qt::Alignment Alignment;
        int32_t Width;
    } defaults[ColumnCount + 1] = {{L, 35},  {L, 40},  {L, 200}, {L, 200}, {C, 40},  {C, 40}, {C, 40}, {C, 40},
                                   {L, 100}, {C, 40},  {C, 40},  {R, 100}, {R, 80},  {L, 100}, {L, 40}, {L, 60},
                                   {L, 100}, {L, 40},  {L, 80},  {L, 0},   {L, 0},   {L, 0}};
    SD_ColumnInfos.clear();
    const QTreeWidgetItem* header = ListView->headerItem();
    for (int c = 0; c <= ColumnCount; ++c)
        SD_ColumnInfos.push_back({defaults[c].Alignment, header->text(c), defaults[c].Width});
}

void TSearchDataForm::LoadSD_ColumnInfos() {
    QString problem;
    LoadListViewLayout(ListViewLayoutPath(kLayoutFile), kStoredColumns, SD_ItemOrders, ListView, SD_YearTypes,
                       SD_HourTypes, &problem);
    if (!problem.isEmpty()) Message_Error(QStringLiteral("SearchDataF -> FormCreate\r\n") + problem, this);
    std::array<TSortItemType, ColumnCount + 1> types{};
    for (int32_t k = 0; k <= ColumnCount; ++k)
        types[size_t(k)] = FieldType(k);
    SetColumnTypesFromOrders(ListView, SD_ItemOrders, types);
}

void TSearchDataForm::SaveSD_ColumnInfos() const {
    SaveListViewLayout(ListViewLayoutPath(kLayoutFile), kStoredColumns, SD_ItemOrders, ListView, SD_YearTypes,
                       SD_HourTypes);
}

void TSearchDataForm::SyncRowsFromListView() {
    const int count = std::min<int>(ListView->topLevelItemCount(), int(SearchDataListView.size()));
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem* item = ListView->topLevelItem(i);
        TListRow& row = SearchDataListView[size_t(i)];
        for (int c = 1; c <= ColumnCount && c <= row.SubItems.size(); ++c)
            row.SubItems[c - 1] = item->text(c);
    }
}

void TSearchDataForm::ShowSetListViewItems() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    ListViewItemsDatas().TempListViewItemsShowType = lvisSearchData;
    ListViewItemsDatas().TempStandardForm_LVItems = this;
    main->ShowSetListViewItemsForm(this, kTitle, SD_ItemOrders, &SD_ColumnInfos, kStoredColumns, ListView, kRegName);
    if (TListViewItemsForm* form = ListViewItemsDatas().ListViewItemsForm) {
        disconnect(form, &TListViewItemsForm::Applied, this, nullptr);
        connect(form, &TListViewItemsForm::Applied, this, [this](QTreeView* View) {
            if (View == ListView) SyncRowsFromListView();
        });
    }
}

void TSearchDataForm::ShowSetListViewTimes() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    ListViewTimesDatas().TempListViewTimesShowType = lvtsSearchData;
    ListViewTimesDatas().TempStandardForm_LVTimes = this;
    main->ShowSetListViewTimesForm(this, kTitle, SD_HourTypes, SD_YearTypes, &SD_ColumnInfos, 1, 20, ListView,
                                   kRegName);
    if (TListViewTimesForm* form = ListViewTimesDatas().ListViewTimesForm) {
        disconnect(form, &TListViewTimesForm::Applied, this, nullptr);
        connect(form, &TListViewTimesForm::Applied, this, [this](QTreeView* View) {
            if (View == ListView) SyncRowsFromListView();
        });
    }
}

void TSearchDataForm::ShowSetControlFont() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    ControlFontDatas().TempControlFontShowType = cfsSearchData;
    ControlFontDatas().TempStandardForm_ControlFont = this;
    main->ShowSetControlFontForm(this, kTitle, nullptr, ListView, ListView, kRegName);
}
