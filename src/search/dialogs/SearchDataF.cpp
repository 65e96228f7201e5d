// The search-information window: its controls, keys, popup menu, showing, placement and the
// settings it keeps; the list control is refilled from the rows after every change.
#include "SearchDataF.h"

#include <QAction>
#include <QCloseEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/store/EditProgressF.h"
#include "foundation/M_MenuCtrls.h"
#include "foundation/ListViewWiring.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF.h"
#include "shell/Regis_Dlgs.h"

namespace {

constexpr int kHelpContext = 60401500;
// Names this window's registry slot: the constructor passes it to SetSelfRegPath, and the window
// handle is written under it and set back to 0 on destruction.
const QString kSlot = QStringLiteral("SearchData");

// Indexed by logical column, 0 to ColumnCount, so the array has 22 entries. The sort code looks
// captions up by the same index, so a caption, its width below and its logical column must keep
// one position.
const char* const kCaptions[TSearchDataForm::ColumnCount + 1] = {
    "No",       "S/R",   "検索文字列", "置換文字列", "Char",      "Engl",        "Word",       "S_Reg",
    "コード置換", "R_Reg", "Undo",       "検索文字数", "正規表現",   "改行コード削除", "Skip",       "SkipCode",
    "SkipChars", "SkipCRLF", "開始日時", "開始日時A", "検索文字列A", "置換文字列A"};
// A width of 0 means hidden: BuildControls hides those columns (19 to 21) but they stay in the
// list, so every row has the same number of cells.
const int kWidths[TSearchDataForm::ColumnCount + 1] = {50, 40, 100, 100, 40, 40, 40,  40, 50, 50, 40,
                                                         60, 100, 60, 40, 60, 100, 40, 100, 0, 0, 0};

} // namespace

// The order of the calls matters. The controls must exist before SetSD_ColumnInfos takes the
// design layout from them, the stored layout is then loaded over that design, and RegisReadCommon
// needs the list, the two check items and the registry path.
TSearchDataForm::TSearchDataForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("SearchDataForm"));
    TempCaption = QStringLiteral("検索情報");
    setWindowTitle(TempCaption);
    setModal(false);
    SetSelfRegPath(kSlot);
    BuildControls();
    SetSD_ColumnInfos();
    LoadSD_ColumnInfos();
    RegisReadCommon();
    if (AppRegistry()) RegisWrite_Handle(kSlot, OwnAppHandle());
}

TSearchDataForm::~TSearchDataForm() {
    ReportErrors("SearchDataF", "FormDestroy", nullptr, [&] {
        // RegisWriteCommon uses the registry without testing it, so the test has to be made here.
        if (AppRegistry()) RegisWriteCommon();
        SaveSD_ColumnInfos();
        TSearchDialogsDatas& d = SearchDialogsDatas();
        // Several windows may exist in turn, and the shared pointer names one of them. Just that
        // one stores its rows and clears the pointer, so a window that has been replaced does not
        // overwrite the list of the current one.
        if (d.SearchDataForm == this) {
            RegisWrite_SearchData();
            d.SearchDataForm = nullptr;
        }
        if (AppRegistry()) RegisWrite_Handle(kSlot, 0);
    });
    // The private search dialog is held by a QPointer. If it is already gone, data() gives null
    // and the delete does nothing.
    delete SD_SearchForm.data();
}

// Builds the window in code: the list and its handlers, the buttons, the popup menu and the
// layout. It fills no rows; they come with the first show.
void TSearchDataForm::BuildControls() {
    ListView = new TM_ListView(this);
    ListView->setObjectName(QStringLiteral("SearchDataListView"));
    ListView->setColumnCount(ColumnCount + 1);
    ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setRootIsDecorated(false);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The control's own sorting stays off because it would reorder the items without the rows and
    // records behind them. OnColumnClick below sorts those and then refills the control.
    ListView->SetCanSortOnColClick(false);
    QStringList headers;
    for (int i = 0; i <= ColumnCount; ++i)
        headers << QString::fromUtf8(kCaptions[i]);
    ListView->setHeaderLabels(headers);
    for (int i = 0; i <= ColumnCount; ++i) {
        ListView->setColumnWidth(i, kWidths[i]);
        if (kWidths[i] == 0) ListView->setColumnHidden(i, true);
    }
    // The four search flags are centred.
    for (int c : {4, 5, 6, 7})
        ListView->headerItem()->setTextAlignment(c, Qt::AlignHCenter);
    ListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers Shift) { ListKeyDown(Key, Shift); };
    ListView->OnColumnClick = [this](TM_ListView*, int Column) {
        // Sorting orders the rows themselves; the time column sorts by its hidden number.
        // The clicked column shows the field whose order names it.
        int field = Column;
        // Column is the position on screen, and SD_ItemOrders maps a logical column to that
        // position, so the map is searched backwards. If SD_ItemOrders[5] is 2, a click on
        // position 2 gives field 5.
        for (int k = 0; k <= ColumnCount; ++k)
            if (SD_ItemOrders[size_t(k)] == Column) {
                field = k;
                break;
            }
        const int key = field == 18 ? 19 : field;
        // Each column keeps its own order: a column clicked again turns, another one starts upwards.
        bool ascending = TurnListSortState(Column, key == 0 || key == 15 || key == 19 ? siInteger : siStr,
                                           ListView->SortOrders);
        // The filled list stands "▼ No": its first sort by number goes upwards.
        if (field == 0 && FFirstSort && !ascending) {
            // The shared state and the state of this column are set together with the local value,
            // so that the stored direction agrees with the order shown now.
            ascending = true;
            ListViewSortState().SharedSortAscending = true;
            ListView->SortOrders[size_t(Column)] = false;
        }
        // Cleared by a sort on any column, so the special case above applies just to the first
        // sort after the label was set.
        FFirstSort = false;
        // Row numbers are sorted instead of the rows, so one resulting order can be applied to
        // both SearchDataListView and SearchDatas, which must stay parallel.
        std::vector<size_t> order(SearchDataListView.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // The "this->" is required: the int parameter Column of the enclosing lambda hides the
        // method of that name.
        const auto text = [&](size_t i) {
            return key == 0 ? SearchDataListView[i].Caption : this->Column(SearchDataListView[i], key);
        };
        // Numeric keys compare as numbers, so "2" comes before "10", where a text comparison would
        // put "10" first. A cell that is no number converts to 0 and sorts with the zeros.
        const bool numeric = key == 0 || key == 15 || key == 19;
        // The sort is stable and the comparison strict in both directions, so rows with equal keys
        // keep their present order whether the sort runs upwards or downwards.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const int c = numeric ? (text(a).toDouble() < text(b).toDouble() ? -1 : text(a).toDouble() > text(b).toDouble())
                                  : text(a).compare(text(b));
            return ascending ? c < 0 : c > 0;
        });
        std::vector<TListRow> rows;
        std::vector<TSearchDatas> datas;
        for (size_t i : order) {
            rows.push_back(SearchDataListView[i]);
            if (i < SearchDatas.size()) datas.push_back(SearchDatas[i]);
        }
        SearchDataListView.swap(rows);
        // The records are exchanged only when one was collected for every row.
        if (datas.size() == SearchDataListView.size()) SearchDatas.swap(datas);
        SortLabel->setText((ascending ? QStringLiteral("▲ ") : QStringLiteral("▼ ")) +
                           QString::fromUtf8(kCaptions[field]));
        // Refills the control from the sorted rows; the first row becomes the current and selected
        // one, whatever was selected before.
        ShowRows(0);
    };
    // Qt sends this signal while the button is still down. It just sets a flag here, and
    // eventFilter applies the row when the button is released.
    connect(ListView, &QTreeWidget::itemDoubleClicked, this, [this] { ListDoubleClicked = true; });
    // In an item view the mouse and drop events arrive at the viewport, not at the view itself, so
    // the filter has to sit there.
    ListView->viewport()->installEventFilter(this);
    // The rows are reordered by dragging them, keeping their numbers.
    ListView->setDragEnabled(true);
    ListView->setDragDropMode(QAbstractItemView::DragDrop);
    ListView->setAcceptDrops(true);
    ListView->viewport()->setAcceptDrops(true);
    ListView->setDropIndicatorShown(true);
    // Repeats the scrolling every 100 ms while it runs, in the direction held in DragScrollCode.
    // It is not started here; the drag helpers called in eventFilter receive both the timer and
    // the code.
    DragTimer = new QTimer(this);
    DragTimer->setInterval(100);
    connect(DragTimer, &QTimer::timeout, this, [this] { ListView_VScroll(ListView, DragScrollCode); });

    SortLabel = new QLabel(this);
    SortLabel->setObjectName(QStringLiteral("SortLabel"));
    const auto button = [this](QPushButton*& B, const char* Name, const QString& Caption, auto Slot) {
        B = new QPushButton(Caption, this);
        B->setObjectName(QString::fromLatin1(Name));
        // Push buttons in a QDialog are auto-default, so Enter could press one of them. Enter is
        // meant to apply the current row through ListKeyDown.
        B->setAutoDefault(false);
        connect(B, &QPushButton::clicked, this, Slot);
    };
    button(SetBtn, "SetBtn", QStringLiteral("&Set"), [this] { SetSearchData(); });
    button(GetBtn, "GetBtn", QStringLiteral("&Get"), [this] { Get(); });
    button(AddBtn, "AddBtn", QStringLiteral("&Add"), [this] { Add_SearchInfo(); });
    button(DelBtn, "DelBtn", QStringLiteral("Del"), [this] { Delete(); });
    button(UpBtn, "UpBtn", QStringLiteral("Up"), [this] { MoveSelected(true); });
    button(DnBtn, "DnBtn", QStringLiteral("Dn"), [this] { MoveSelected(false); });
    button(ViewSWBtn, "ViewSWBtn", QStringLiteral("&ViewSW"), [this] { ViewWordFile(false); });
    button(ViewRWBtn, "ViewRWBtn", QStringLiteral("View&RW"), [this] { ViewWordFile(true); });
    button(SaveBtn, "SaveBtn", QStringLiteral("Sa&ve"), [this] { SaveBtnClick(); });
    button(LoadBtn, "LoadBtn", QStringLiteral("&Load"), [this] { LoadSearchInfoList(); });
    button(CloseBtn, "CloseBtn", QStringLiteral("×"), [this] { close(); });
    button(HelpBtn, "HelpBtn", QStringLiteral("?"), [] { DoShowHelp(kHelpContext); });

    SearchDataPopupMenu = new QMenu(this);
    SearchDataPopupMenu->setObjectName(QStringLiteral("SearchDataPopupMenu"));
    // The object name given here is more than a label: SearchDataPopupMenuPopup addresses the
    // items to enable by these names, so renaming one means changing both places.
    const auto item = [this](const char* Name, const QString& Caption, auto Slot) {
        QAction* a = SearchDataPopupMenu->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        connect(a, &QAction::triggered, this, Slot);
        return a;
    };
    // Over the column header the items before M1_EndPopItem, over the rows the items after it.
    item("M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"), [] {});
    item("ModifyColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"), [this] {
        if (TEditorMainForm* main = EditorMainForm()) main->ModifyColumnWidth(ListView);
    });
    item("RenumberPopItem", QStringLiteral("「No」振り直し(&H)"), [this] {
        if (MessageDlgCenterPos(QStringLiteral("「No」を振り直しますか？"), mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        // Numbers follow the order the rows have at this moment, starting at 1, so a list sorted
        // by another column takes that order as its new numbering.
        for (size_t i = 0; i < SearchDataListView.size(); ++i)
            SearchDataListView[i].Caption = QString::number(i + 1);
        SortLabel->setText(QStringLiteral("▼ No"));
        ShowRows(ItemIndex());
    });
    item("ShowListItemPopItem", QStringLiteral("項目表示(&B)"), [this] { ShowSetListViewItems(); });
    item("FontPopItem", QStringLiteral("フォント設定(&U)"), [this] { ShowSetControlFont(); });
    item("ShowTimePopItem", QStringLiteral("時間表示(&J)"), [this] { ShowSetListViewTimes(); });
    item("Help_M1_PopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60401520); });
    QAction* m1End = SearchDataPopupMenu->addSeparator();
    m1End->setObjectName(QStringLiteral("M1_EndPopItem"));
    item("M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"), [] {});
    item("SetPopItem", QStringLiteral("設定(&Y)"), [this] { SetSearchData(); });
    item("GetPopItem", QStringLiteral("検索情報ラックに保存(&H)"), [this] { Get(); });
    item("AddPopItem", QStringLiteral("追加(&B)"), [this] { Add_SearchInfo(); });
    item("DeletePopItem", QStringLiteral("削 除(&N)"), [this] { Delete(); });
    item("SelectAllPopItem", QStringLiteral("すべて選択(&U)"), [this] { ListView->selectAll(); });
    item("DeleteSelectPopItem", QStringLiteral("選択削除(&J)"), [this] { DeleteSelect(); });
    item("ViewSWPopItem", QStringLiteral("検索文字列：ファイルを見る(&N)"), [this] { ViewWordFile(false); });
    item("ViewRWPopItem", QStringLiteral("置換文字列：ファイルを見る(&I)"), [this] { ViewWordFile(true); });
    // Needs no action of its own: a checkable item toggles itself when chosen, and
    // RegisWriteCommon stores the state. The same holds for the delete confirmation below.
    SelectQuitItem = item("SelectQuitPopItem", QStringLiteral("実行後すぐ終了？(&K)"), [] {});
    SelectQuitItem->setCheckable(true);
    ConfirmDeleteItem = item("ConfirmDeletePopItem", QStringLiteral("削除確認？(&O)"), [] {});
    ConfirmDeleteItem->setCheckable(true);
    ConfirmDeleteItem->setChecked(true);
    item("ClosePopItem", QStringLiteral("終了(&L)"), [this] { close(); });
    item("HelpPopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60401540); });
    // The enabled states are worked out anew each time the menu opens, since the rows, the current
    // row and the target editor may have changed.
    connect(SearchDataPopupMenu, &QMenu::aboutToShow, this, [this] { SearchDataPopupMenuPopup(); });
    ListView_ConnectPopupMenu(ListView, SearchDataPopupMenu, m1End);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    for (QPushButton* b : {SetBtn, GetBtn, AddBtn, DelBtn, UpBtn, DnBtn, ViewSWBtn, ViewRWBtn, SaveBtn, LoadBtn})
        top->addWidget(b);
    top->addWidget(SortLabel, 1);
    top->addWidget(HelpBtn);
    top->addWidget(CloseBtn);
    layout->addLayout(top);
    layout->addWidget(ListView, 1);
    resize(800, 400);
}

// ---------------------------------------------------------------- rows shown

namespace {
// The list control's item for a row.
QTreeWidgetItem* RowItem(const TListRow& row) {
    // Sub-items are already stored in the order of the columns on screen, so they follow the
    // caption without going through SD_ItemOrders.
    QStringList texts{row.Caption};
    texts << row.SubItems;
    auto* it = new QTreeWidgetItem(texts);
    for (int c : {4, 5, 6, 7})
        it->setTextAlignment(c, Qt::AlignHCenter);
    return it;
}
} // namespace

// Saves rebuilding a long list for one new row: with 500 rows and 499 items just one item is
// inserted. Any other difference in the counts, or an empty list, goes through ShowRows.
void TSearchDataForm::ShowAddedTopRow() {
    // The control mirrors every row but the new one: only that one is added.
    if (SearchDataListView.empty() || ListView->topLevelItemCount() + 1 != qsizetype(SearchDataListView.size())) {
        ShowRows(0);
        return;
    }
    const QSignalBlocker block(ListView);
    ListView->insertTopLevelItem(0, RowItem(SearchDataListView.front()));
    ListView->setCurrentItem(ListView->topLevelItem(0), 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ListView->scrollToItem(ListView->topLevelItem(0));
    if (SortLabel->text().isEmpty()) {
        SortLabel->setText(QStringLiteral("▼ No"));
        FFirstSort = true;
    }
}

// Rebuilds the control completely, so item pointers taken before the call are no longer valid.
// Callers that want to keep the current row pass ItemIndex(), which is evaluated before the items
// are cleared.
void TSearchDataForm::ShowRows(int32_t Current, const std::vector<int32_t>& Selected) {
    // Keeps the list from sending signals for the clearing, filling and selecting below, which are
    // not actions of the user.
    const QSignalBlocker block(ListView);
    ListView->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(SearchDataListView.size()));
    for (const TListRow& row : SearchDataListView) items << RowItem(row);
    ListView->addTopLevelItems(items);
    // A number outside the list gives a null item and is skipped.
    for (int32_t i : Selected)
        if (QTreeWidgetItem* it = ListView->topLevelItem(i)) it->setSelected(true);
    if (Current >= 0 && Current < ListView->topLevelItemCount()) {
        // Without a given selection the current row becomes the single selected one. With one,
        // NoUpdate is needed, because ClearAndSelect would reduce the selection just restored to
        // this row.
        ListView->setCurrentItem(ListView->topLevelItem(Current), 0,
                                 Selected.empty() ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                  : QItemSelectionModel::NoUpdate);
        ListView->scrollToItem(ListView->topLevelItem(Current));
    }
    // Emptying the list clears the label, so the next filling starts again with "▼ No" and its
    // special first sort. A label that already names a sort is left alone.
    if (SearchDataListView.empty()) SortLabel->clear();
    else if (SortLabel->text().isEmpty()) {
        SortLabel->setText(QStringLiteral("▼ No"));
        FFirstSort = true;
    }
}

int32_t TSearchDataForm::ItemIndex() const {
    QTreeWidgetItem* it = ListView->currentItem();
    // As the control mirrors the rows one to one, this number also indexes SearchDataListView and
    // SearchDatas.
    return it ? ListView->indexOfTopLevelItem(it) : -1;
}

std::vector<int32_t> TSearchDataForm::SelectedRows() const {
    std::vector<int32_t> rows;
    for (int i = 0; i < ListView->topLevelItemCount(); ++i)
        if (ListView->topLevelItem(i)->isSelected()) rows.push_back(i);
    return rows;
}

bool TSearchDataForm::CanSet() const {
    return SD_Editors && SD_SearchWindowType != swNone;
}

void TSearchDataForm::SearchDataPopupMenuPopup() {
    const bool rows = !SearchDataListView.empty();
    const int32_t index = ItemIndex();
    // Tells whether the current row's word cell, logical column 3 for the replacement and 2 for
    // the search word, begins with one of the two marks. "<F> a.txt" enables the view item and
    // "a.txt" does not; without a current row the answer is false.
    const auto wordCell = [&](bool Replace) {
        if (index < 0 || index >= int32_t(SearchDataListView.size())) return false;
        const QString cell = Column(SearchDataListView[size_t(index)], Replace ? 3 : 2);
        return cell.startsWith(QStringLiteral("<T> ")) || cell.startsWith(QStringLiteral("<F> "));
    };
    SetMenuItemsEnabled(SearchDataPopupMenu, {
        {"SetPopItem", rows && CanSet()},
        {"SelectAllPopItem", rows},
        {"ViewSWPopItem", wordCell(false)},
        {"ViewRWPopItem", wordCell(true)},
    });
}

// ---------------------------------------------------------------- keys and mouse

void TSearchDataForm::ListKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    const bool ctrl = Shift & Qt::ControlModifier, shift = Shift & Qt::ShiftModifier, alt = Shift & Qt::AltModifier;
    // Other modifiers are not looked at, so Enter on the numeric keypad, which carries the keypad
    // modifier, still counts as plain.
    const bool plain = !ctrl && !shift && !alt;
    const int handled = Key;
    // Key goes back to the caller: 0 means the key was used up here. It is cleared first, and the
    // last branch restores it for keys this list does not handle.
    Key = 0;
    if ((handled == Qt::Key_Return || handled == Qt::Key_Enter) && plain) SetSearchData();
    else if (handled == Qt::Key_Delete && plain) Delete();
    else if (handled == Qt::Key_Delete && ctrl && !shift && !alt) DeleteSelect();
    else if (handled == Qt::Key_A && plain) Add_SearchInfo();
    else if (handled == Qt::Key_A && ctrl && !shift && !alt) ListView->selectAll();
    else if (handled == Qt::Key_A && ctrl && shift && !alt) ListView->clearSelection();
    else if (handled == Qt::Key_D && plain) MoveSelected(false);
    else if (handled == Qt::Key_U && plain) MoveSelected(true);
    else if (handled == Qt::Key_G && plain) Get();
    else if ((handled == Qt::Key_Left || handled == Qt::Key_Right) && alt && !ctrl && !shift) {
        QScrollBar* bar = ListView->horizontalScrollBar();
        // The scroll bar limits the value to its own range, so no check is needed at either end.
        bar->setValue(bar->value() + (handled == Qt::Key_Left ? -50 : 50));
    } else if (handled == Qt::Key_F1 && plain) DoShowHelp(kHelpContext);
    else Key = handled;
}

bool TSearchDataForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == ListView->viewport() && Event->type() == QEvent::MouseButtonRelease && ListDoubleClicked) {
        ListDoubleClicked = false;
        // The zero timer runs SetSearchData after the release event has been dealt with, as the
        // event still goes on to the view from here. With this window as context, the call is
        // dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [this] { SetSearchData(); });
    }
    if (Watched == ListView->viewport() && Event->type() == QEvent::Drop && IsAppWorking()) {
        ListView_DragDrop_Reset(DragTimer, DragScrollCode);
        // A drop while the program is busy is used up without effect. The ignore action tells the
        // drag's source that nothing was moved, so it does not remove its own items.
        static_cast<QDropEvent*>(Event)->setDropAction(Qt::IgnoreAction);
        Event->accept();
        return true;
    }
    if (Watched == ListView->viewport() && Event->type() == QEvent::Drop) {
        // The view moves its items; the rows and their settings follow the items' new order.
        const int count = ListView->topLevelItemCount();
        if (size_t(count) != SearchDataListView.size()) return true;
        // Each item is marked with its old row number before the move, and the mark travels with
        // it. If the third of rows A, B, C is dropped at the top, the marks read 2, 0, 1 and the
        // rows are rebuilt as C, A, B.
        for (int i = 0; i < count; ++i)
            ListView->topLevelItem(i)->setData(0, Qt::UserRole + 1, i);
        ListEdit_RowDragEvent(ListView, Event, DragTimer, DragScrollCode, true);
        std::vector<TListRow> rows;
        std::vector<TSearchDatas> datas;
        std::vector<int32_t> selected;
        bool moved = false;
        for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = ListView->topLevelItem(i);
            const int from = item->data(0, Qt::UserRole + 1).toInt();
            // A mark outside the rows ends the handling before anything is exchanged, as the new
            // order is still held in the local vectors.
            if (from < 0 || size_t(from) >= SearchDataListView.size()) return true;
            moved = moved || from != i;
            rows.push_back(SearchDataListView[size_t(from)]);
            if (size_t(from) < SearchDatas.size()) datas.push_back(SearchDatas[size_t(from)]);
            if (item->isSelected()) selected.push_back(i);
        }
        // A drop that leaves every row in its place changes nothing and does not mark the list as
        // changed.
        if (!moved || rows.size() != SearchDataListView.size()) return true;
        SearchDataListView.swap(rows);
        if (datas.size() == SearchDataListView.size()) SearchDatas.swap(datas);
        SearchDataListChanged = true;
        // The control is filled again from the reordered rows, with the moved rows selected at
        // their new places.
        ShowRows(selected.empty() ? ItemIndex() : selected.front(), selected);
        return true;
    }
    if (Watched == ListView->viewport() &&
        ListEdit_RowDragEvent(ListView, Event, DragTimer, DragScrollCode, true))
        return true;
    // Events used up by the drag handling above do not reach the base class.
    return TDlgForm::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------- showing and closing

void TSearchDataForm::ShowTypeName(QString& Name) const {
    // Must stay in the order of TSearchDataShowType, whose values index it. A value beyond
    // sdsViewer gives an empty name, and the callers then neither read nor write a stored
    // position.
    static const char* const names[] = {"Main", "Child", "DSL", "Viewer"};
    Name = SearchDataShowType <= sdsViewer ? QString::fromLatin1(names[SearchDataShowType]) : QString();
}

void TSearchDataForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // A spontaneous show comes from the window system, for example when the window is restored,
    // and needs no reloading.
    if (Event->spontaneous()) return;
    TSearchDialogsDatas& d = SearchDialogsDatas();
    // The list is rebuilt from the stored copy, which the search dialog keeps up to date.
    TSearchDataForm* held = std::exchange(d.SearchDataForm, this);
    // This window is made the registered one for the time of the reading. Another window that was
    // registered before is put back afterwards; if there was none, this one stays.
    RegisRead_SearchData();
    if (held && held != this) d.SearchDataForm = held;
    ShowRows(ItemIndex() >= 0 ? ItemIndex() : 0);
    // When the main window's restore shows an already prepared window, the rows are refreshed but
    // its position, caption and size notice are left alone.
    if (Created && d.MainWindowRestoring) return;
    setMinimumHeight(2 * style()->pixelMetric(QStyle::PM_TitleBarHeight));
    if (!Created) {
        ListView->setFocus();
        if (ItemIndex() < 0 && !SearchDataListView.empty()) ShowRows(0);
        Created = true;
    }
    // The reference window is held by a QPointer, so if it has been destroyed the main window
    // takes its place.
    StandardForm = d.TempStandardForm_SearchData ? d.TempStandardForm_SearchData.data() : MirezaDatas().MainForm.data();
    SearchDataShowType = d.TempSearchDataShowType;
    QString name;
    ShowTypeName(name);
    if (!name.isEmpty()) ReadPosSize(name, 800, 400, true, true);
    else CenterOnDialogParentOnce();
    setWindowTitle(GetCaption(TempCaption));
    // Exactly 1,024 rows pass without the notice; 1,025 bring it up.
    if (SearchDataListView.size() > 1024)
        MessageDlgCenterPos(QStringLiteral("「検索情報リスト」の項目数が 1,024 個を超えています。\r\n"
                                           "項目数が多くなると、メモリ使用量が増えて動作も悪くなります。\r\n"
                                           "不要な項目を削除して整理してください。"),
                            mtInformation, mbOKOnly, mbOK, this);
    SetBtn->setEnabled(CanSet());
}

void TSearchDataForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // Qt sends this event both on gaining and on losing activation; the second test lets only the
    // gain through.
    if (Event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // The window activated last becomes the registered one, which also decides whose rows are
    // stored on destruction.
    SearchDialogsDatas().SearchDataForm = this;
    RegisWrite_Active(OwnAppHandle());
    setWindowTitle(GetCaption(TempCaption));
    EditProgressDatas().EditingFormActivated = true;
}

void TSearchDataForm::closeEvent(QCloseEvent* Event) {
    EditProgressDatas().EditingFormActivated = false;
    QString name;
    ShowTypeName(name);
    if (!name.isEmpty()) WritePosSize(name);
    // Qt looks at this attribute after the close event has been handled, so setting it here is
    // early enough. The closed window is then deleted, and its destructor writes the settings and
    // the rows.
    setAttribute(Qt::WA_DeleteOnClose, true);
    TDlgForm::closeEvent(Event);
}

void TSearchDataForm::RegisReadCommon() {
    // The list font without stored values.
    QFont f = ListView->font();
    f.setFamily(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPointSize(10);
    ListView->setFont(f);
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, false)) return;
    ReportErrors("SearchDataF", "RegisRead", this, [&] {
        if (reg->ValueExists(QStringLiteral("SelectQuit")))
            SelectQuitItem->setChecked(reg->ReadBool(QStringLiteral("SelectQuit")));
        if (reg->ValueExists(QStringLiteral("ConfirmDelete")))
            ConfirmDeleteItem->setChecked(reg->ReadBool(QStringLiteral("ConfirmDelete")));
        if (reg->ValueExists(QStringLiteral("FontName"))) {
            const QString name = reg->ReadString(QStringLiteral("FontName"));
            if (!name.isEmpty()) f.setFamily(name);
        }
        if (reg->ValueExists(QStringLiteral("FontSize"))) {
            const int32_t size = reg->ReadInteger(QStringLiteral("FontSize"));
            // Sizes 1 to 199 are accepted, others keep the 10 set above. A font sized in pixels
            // reports a point size of -1, which RegisWriteCommon stores as it is and this test
            // drops.
            if (size > 0 && size < 200) f.setPointSize(size);
        }
        ListView->setFont(f);
    });
}

// The caller must have made sure that there is a registry. The value names have to match those in
// RegisReadCommon.
void TSearchDataForm::RegisWriteCommon() {
    TRegistry* reg = AppRegistry();
    // Removing the key first drops values left from earlier, so it holds just the four written
    // below.
    reg->DeleteKey(SelfRegPath_Common);
    if (!reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteBool(QStringLiteral("SelectQuit"), SelectQuitItem->isChecked());
    reg->WriteBool(QStringLiteral("ConfirmDelete"), ConfirmDeleteItem->isChecked());
    reg->WriteString(QStringLiteral("FontName"), ListView->font().family());
    reg->WriteInteger(QStringLiteral("FontSize"), ListView->font().pointSize());
}
