// The search-option list's column layout: its design columns, the layout file read at creation and
// at each showing and written at close, and the column and font dialogs of its pop-up menu.
#include "SearchOptionF.h"

#include <QAction>
#include <QMenu>

#include "foundation/M_ComCtrls.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/Mireza_Utils.h"
#include "settings/ControlFontF.h"
#include "shell/EditorMainF.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewLayout.h"
#include "foundation/DataFolderNames.h"

namespace {

// The arrays SO_ItemOrders and SO_FieldTypes in the class are sized 9 separately, so a change here
// must be made there too.
constexpr int32_t kColumns = 9;
const QString kLayoutFile = DataFolderNames::SearchOptionListLayout;
const QString kTitle = QStringLiteral("検索オプション");
const QString kRegName = QStringLiteral("SearchOption");

} // namespace

// Has to run before LoadSO_ColumnInfos: here column c still holds field c, while afterwards the
// list's ColumnTypes follow the loaded order and would be stored under the wrong fields.
void TSearchOptionForm::SetSO_ColumnInfos() {
    SO_ColumnInfos.clear();
    const QTreeWidgetItem* header = SearchOptionListView->headerItem();
    for (int c = 0; c < kColumns; ++c) {
        SO_ColumnInfos.push_back({ByteToAlignment(AlignmentToByte(Qt::Alignment(header->textAlignment(c)))),
                                  header->text(c), ListColumnWidth(SearchOptionListView, c)});
        SO_FieldTypes[size_t(c)] = SearchOptionListView->ColumnTypes[size_t(c)];
    }
}

void TSearchOptionForm::LoadSO_ColumnInfos() {
    QString problem;
    // The load overwrites SO_ItemOrders, and this copy is then the only record of which column
    // each field's text still stands in.
    const std::vector<int32_t> before(SO_ItemOrders.begin(), SO_ItemOrders.end());
    if (LoadListViewLayout(ListViewLayoutPath(kLayoutFile), kColumns, SO_ItemOrders, SearchOptionListView, {}, {},
                           &problem)) {
        // Rows shown before the read move their cells to the columns the file gives.
        for (int i = 0; i < SearchOptionListView->Count(); ++i) {
            QTreeWidgetItem* item = SearchOptionListView->Item(i);
            // All texts of a row are collected before one is written back, since moving them in
            // place would overwrite cells not yet read. If fields 1 and 2 swap columns, cells
            // holds both texts first, then field 1 goes to column 2 and field 2 to column 1. Field
            // 0 is left out, hence the index k - 1.
            QStringList cells;
            for (int32_t k = 1; k < kColumns; ++k)
                cells << item->text(before[size_t(k)]);
            for (int32_t k = 1; k < kColumns; ++k)
                SetListViewCell(item, SO_ItemOrders, k, cells[k - 1]);
        }
    }
    // The text is tested apart from the return value, so a load that returns false without a
    // problem text passes silently.
    if (!problem.isEmpty()) Message_Error(QStringLiteral("SearchOptionF -> FormShow\r\n") + problem, this);
    // Runs after a failed load as well, using the order still in force. With field 3 at column 5,
    // column 5 sorts by SO_FieldTypes[3].
    SetColumnTypesFromOrders(SearchOptionListView, SO_ItemOrders, SO_FieldTypes);
}

void TSearchOptionForm::SaveSO_ColumnInfos() const {
    SaveListViewLayout(ListViewLayoutPath(kLayoutFile), kColumns, SO_ItemOrders, SearchOptionListView, {}, {});
}

void TSearchOptionForm::AddColumnPopupItems() {
    const auto item = [this](const char* Name, const QString& Caption, auto Slot) {
        QAction* a = SearchOptionPopupMenu->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        connect(a, &QAction::triggered, this, Slot);
        return a;
    };
    // The empty slot makes this item do nothing but close the menu.
    item("M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"), [] {});
    item("ModifyColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"), [this] {
        if (TEditorMainForm* main = EditorMainForm()) main->ModifyColumnWidth(SearchOptionListView);
    });
    item("RenumberPopItem", QStringLiteral("「No」振り直し(&H)"), [this] {
        ReportErrors("SearchOptionF", "RenumberPopItemClick", this,
                     [&] { ListView_Renumber(SearchOptionListView, SortLabel, this); });
    });
    item("ShowListItemPopItem", QStringLiteral("項目表示(&B)"), [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // Both shared fields are set before the dialog is requested, and stay untouched when there
        // is no main form.
        ListViewItemsDatas().TempListViewItemsShowType = lvisSearchOption;
        ListViewItemsDatas().TempStandardForm_LVItems = this;
        main->ShowSetListViewItemsForm(this, kTitle, SO_ItemOrders, &SO_ColumnInfos, kColumns, SearchOptionListView,
                                       kRegName);
    });
    item("FontPopItem", QStringLiteral("フォント設定(&J)"), [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        ControlFontDatas().TempControlFontShowType = cfsSearchOption;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        main->ShowSetControlFontForm(this, kTitle, nullptr, SearchOptionListView, SearchOptionListView, kRegName);
    });
    item("M1_HelpPopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60403410); });
    // Must stay the last item added here, because its position separates group M1 from the M2
    // items that follow.
    M1_EndPopItem = item("M1_EndPopItem", QString(), [] {});
    M1_EndPopItem->setVisible(false);
}
