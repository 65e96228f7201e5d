/*
 * Sorts, moves, renumbers and deletes the rows of list views, and routes the keys of lists, trees
 * and page controls through replaceable handlers. A header click passes through ColClick and
 * DoColumnSort to ColumnSort, which turns the shared direction, has ListSortOrder work out the new
 * order from the column's texts and lets CustomSort rearrange the items. The current item and the
 * selection are handled separately throughout: SetItemIndex moves only the former, so methods that
 * want both set both. Deletions end in ListItem_Free, after which row numbers and item pointers
 * must be read again.
 */
#include "M_ComCtrls.h"

#include "M_DateTimes.h"
#include "M_StdUtils.h"
#include "M_SysUtils.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

int64_t CompareValues(long double a, long double b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Commas count as thousands separators, never as a decimal sign: "1,234.5" gives 1234.5 and "1,5"
// gives 15.
long double DecimalOf(const QString& text) {
    bool ok = false;
    const double v = QString(text).remove(u',').toDouble(&ok);
    return ok ? v : 0;
}

}  // namespace

TListViewSortState& ListViewSortState() {
    static TListViewSortState state;
    return state;
}

void ResetListSortState() {
    TListViewSortState& state = ListViewSortState();
    // With column 0 as the previous one and ascending on, a first sort of column 0 turns to
    // descending, while a first sort of another column starts ascending.
    state.SharedSortColumn = 0;
    state.SharedSortPrevColumn = 0;
    state.SharedSortAscending = true;
}

bool TurnListSortState(int Column, TSortItemType Type, std::array<bool, 64>& SortOrders) {
    TListViewSortState& state = ListViewSortState();
    SortOrders.fill(true);
    state.SharedSortColumn = static_cast<uint16_t>(Column);
    // The same column again flips the direction, another column starts ascending: sorting column
    // 2, 2, then 3 gives ascending, descending, ascending. The previous column may be overwritten
    // only after this comparison.
    if (state.SharedSortColumn == state.SharedSortPrevColumn) state.SharedSortAscending = !state.SharedSortAscending;
    else state.SharedSortAscending = true;
    if (Column >= 0 && Column < 64) SortOrders[size_t(Column)] = !state.SharedSortAscending;
    state.SharedSortPrevColumn = state.SharedSortColumn;
    state.SharedSortType = Type;
    return state.SharedSortAscending;
}

// Sorts positions, not texts: entry k of the result is the old position of the text that belongs
// at k. Decimals "3", "1", "2" ascending give 1, 2, 0.
std::vector<int> ListSortOrder(const std::vector<QString>& Texts, TSortItemType Type, bool Ascending) {
    std::vector<int> order(Texts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Values are read before anything moves, so that a text that is no date ends the sort untouched.
    std::vector<long double> keys;
    if (Type == siDecimal || Type == siTime) {
        keys.reserve(Texts.size());
        for (const QString& t : Texts)
            keys.push_back(Type == siDecimal ? DecimalOf(t)
                                             : (t.isEmpty() ? 0.0L : static_cast<long double>(StrToDateTimeUse(t))));
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        int64_t r = 0;
        const QString& ta = Texts[size_t(a)];
        const QString& tb = Texts[size_t(b)];
        switch (Type) {
        case siNone:
        case siStr:
        case siFileName: r = CompareStrNumName(ta, tb, false); break;
        case siLS_Str: r = CompareStrNumName(ta, tb, true); break;
        case siInteger:
        case siPastTime: r = CompareIntStr(ta, tb); break;
        case siDecimal:
        case siTime: r = CompareValues(keys[size_t(a)], keys[size_t(b)]); break;
        }
        // Descending negates the comparison instead of reversing the result, so equal texts give 0
        // both ways and the stable sort keeps their order.
        return (Ascending ? r : -r) < 0;
    });
    return order;
}

int64_t ListItem_No(const QString& Text) {
    bool ok = false;
    // A number too large for 64 bits fails to convert and so counts as 0 too.
    const qlonglong v = QString(Text).remove(u',').toLongLong(&ok);
    return ok ? v : 0;
}

TListColumnKinds* ListColumnKindsOf(QAbstractItemView* View) {
    // The two classes are unrelated, so only a run-time cast can find one from the other; a null
    // View gives nullptr.
    return dynamic_cast<TListColumnKinds*>(View);
}

const TListColumnKinds* ListColumnKindsOf(const QAbstractItemView* View) {
    return dynamic_cast<const TListColumnKinds*>(View);
}

TM_ListView::TM_ListView(QWidget* parent) : QTreeWidget(parent) {
    // The state is shared, so creating a list also restarts the sort direction for the lists that
    // already exist.
    ResetListSortState();
    ColumnTypes.fill(siNone);
    SortOrders.fill(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);
    // The list closes the input method: nothing typed into it is text.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &TM_ListView::ColClick);
}

void TM_ListView::SetCheckboxes(bool V) {
    FCheckboxes = V;
    for (int i = 0; i < Count(); ++i) {
        // Writing the state back looks idle but stores a value where there was none, and an item
        // shows a box only when it has one. An empty value removes the box. Items added later are
        // not touched here.
        if (V) Item(i)->setCheckState(0, Item(i)->checkState(0));
        else Item(i)->setData(0, Qt::CheckStateRole, QVariant());
    }
}

int TM_ListView::IndexOf(const QTreeWidgetItem* Item) const {
    return Item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(Item)) : -1;
}

int TM_ListView::ItemIndex() const { return IndexOf(currentItem()); }

void TM_ListView::SetItemIndex(int Index) {
    if (Index < 0 || Index >= Count()) {
        // NoUpdate leaves the selection as it is; the widget's own setCurrentItem could change it.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    selectionModel()->setCurrentIndex(indexFromItem(Item(Index)), QItemSelectionModel::NoUpdate);
}

void TM_ListView::SelectOnly(int Index) {
    clearSelection();
    if (Index < 0 || Index >= Count()) return;
    SetItemIndex(Index);
    Item(Index)->setSelected(true);
}

void TM_ListView::focusInEvent(QFocusEvent* event) {
    FKeyDowned = false;
    QTreeWidget::focusInEvent(event);
}

void TM_ListView::keyPressEvent(QKeyEvent* event) {
    // Space with several items selected drops the selection first, before any handler sees the
    // key.
    if (!FKeyDowned && event->key() == Qt::Key_Space && selectedItems().size() > 1) clearSelection();
    HandleListKeyDown(this, FKeyDowned, event, [&] { QTreeWidget::keyPressEvent(event); });
}

void TM_ListView::keyReleaseEvent(QKeyEvent* event) {
    int key = event->key();
    if (OnKeyUp) OnKeyUp(this, key, event->modifiers());
    QTreeWidget::keyReleaseEvent(event);
    FKeyDowned = false;
}

void TM_ListView::ColClick(int Column) {
    // The handler runs before the sort flag is read, so it can still allow or prevent the sort of
    // this very click.
    if (OnColumnClick) OnColumnClick(this, Column);
    if (FCanSortOnColClick) DoColumnSort(Column);
}

void TM_ListView::DoColumnSort(int Column) {
    ColumnSort(Column);
    SortColumn = Column;
}

void TM_ListView::DoSortColumn(int Index) {
    if (Index < 0 || Index >= columnCount()) return;
    // Two turns restore the direction of a column sorted last: descending goes to ascending and
    // back. For any other column they give ascending, then descending.
    DoColumnSort(Index);
    DoColumnSort(Index);
}

void TM_ListView::ColumnSort(int Column) {
    // The kind and order arrays hold 64 entries, which limits the column. Returning here also
    // leaves the shared direction unturned.
    if (Column < 0 || Column >= 64 || Count() < 2) return;
    const bool ascending = TurnListSortState(Column, ColumnTypes[Column], SortOrders);
    std::vector<QString> texts;
    texts.reserve(size_t(Count()));
    for (int i = 0; i < Count(); ++i)
        texts.push_back(Item(i)->text(Column));
    const std::vector<int> order = ListSortOrder(texts, ColumnTypes[Column], ascending);
    // Inverts the order into a target row for each item: order 1, 2, 0 gives item 1 rank 0, item 2
    // rank 1 and item 0 rank 2. The comparison is then a plain subtraction.
    std::unordered_map<const QTreeWidgetItem*, int> rank;
    for (size_t k = 0; k < order.size(); ++k)
        rank[Item(order[k])] = int(k);
    CustomSort([&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return rank.at(a) - rank.at(b); });
}

void TM_ListView::CustomSort(const std::function<int(const QTreeWidgetItem*, const QTreeWidgetItem*)>& Compare) {
    const int n = Count();
    if (n < 2) return;
    std::vector<QTreeWidgetItem*> items;
    items.reserve(n);
    for (int i = 0; i < n; ++i) items.push_back(Item(i));
    std::stable_sort(items.begin(), items.end(),
                     [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return Compare(a, b) < 0; });
    // Taking an item out of the widget loses its selection and current state, so both are noted
    // before and set again after the items are back.
    std::vector<QTreeWidgetItem*> selected;
    for (QTreeWidgetItem* it : items)
        if (it->isSelected()) selected.push_back(it);
    QTreeWidgetItem* current = currentItem();
    // Keeps selection handlers from running while the list is half empty. The view misses those
    // signals too, hence the explicit update at the end.
    const QSignalBlocker block(selectionModel());
    while (topLevelItemCount() > 0) takeTopLevelItem(topLevelItemCount() - 1);
    for (QTreeWidgetItem* it : items) addTopLevelItem(it);
    if (current) SetItemIndex(IndexOf(current));
    for (QTreeWidgetItem* it : selected) it->setSelected(true);
    viewport()->update();
}

void TM_ListView::Move(int Index, int ToIndex) {
    const int count = Count();
    if (Index == ToIndex || Index < 0 || Index >= count || ToIndex > count) return;
    // The item is cloned and the original deleted, so pointers to the original end here. The copy
    // goes in first, which shifts rows: moving 1 to 3 inserts at 4, and deleting row 1 brings the
    // copy to 3; moving 3 to 1 inserts at 1 and pushes the original to row 4, Index + 1.
    QTreeWidgetItem* copy = Item(Index)->clone();
    if (ToIndex == -1 || ToIndex == count) addTopLevelItem(copy);
    else if (Index < ToIndex) insertTopLevelItem(ToIndex + 1, copy);
    else insertTopLevelItem(ToIndex, copy);
    delete Item(Index < ToIndex || ToIndex == -1 ? Index : Index + 1);
    const int at = IndexOf(copy);
    SetItemIndex(at);
    copy->setSelected(true);
}

bool TM_ListView::Exchange(int Index, int Index2) {
    const int count = Count();
    if (Index < 0 || Index >= count || Index2 < 0 || Index2 >= count) return false;
    // Assignment copies data and flags but neither children nor place: the item objects stay in
    // their rows, and so do selection and current item.
    QTreeWidgetItem temp(*Item(Index));
    *Item(Index) = *Item(Index2);
    *Item(Index2) = temp;
    viewport()->update();
    return true;
}

void TM_ListView::DeleteItemIndex(bool NumberCaption) {
    if (Count() > 0) DeleteItemIndexA(ItemIndex(), NumberCaption);
}

void TM_ListView::DeleteItemIndexA(int Index, bool NumberCaption) {
    if (Count() == 0 || Index < 0 || Index >= Count()) return;
    // Must be read before the item is freed.
    const int64_t number = NumberCaption ? ListItem_No(Item(Index)->text(0)) : 0;
    ListItem_Free(Item(Index));
    // Deleting the last of five items makes row 3 current; an emptied list gives -1, no current
    // item.
    SetItemIndex(qMin(Index, Count() - 1));
    if (NumberCaption) {
        for (int i = 0; i < Count(); ++i) {
            const int64_t n = ListItem_No(Item(i)->text(0));
            // Goes by number, not by row, so it works in any sort order: after deleting number 3,
            // captions 4 and 5 become 3 and 4.
            if (n > number) Item(i)->setText(0, QString::number(n - 1));
        }
    }
}

void TM_ListView::Delete_SelectItems(bool NumberCaption) {
    const int first = Delete_SelectItemsA(NumberCaption);
    clearSelection();
    if (first >= 0 && Count() > 0) {
        const int at = qMin(first, Count() - 1);
        SetItemIndex(at);
        Item(at)->setSelected(true);
    }
    viewport()->repaint();
}

int TM_ListView::Delete_SelectItemsA(bool NumberCaption) {
    std::vector<int> rows;
    for (int i = 0; i < Count(); ++i)
        if (Item(i)->isSelected()) rows.push_back(i);
    if (rows.empty()) return -1;
    // Going from the bottom up keeps the remaining row numbers valid: of rows 1 and 3, deleting 3
    // first leaves 1 where it was.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int row = *it;
        if (row >= Count()) continue;
        scrollToItem(Item(row));
        SetItemIndex(row);
        Delay(50);
        if (row >= Count()) continue;  // messages handled during the wait may have changed the list
        DeleteItemIndexA(row, NumberCaption);
        SetItemIndex(row - 1);
        viewport()->repaint();
    }
    return rows.front();
}

void TM_ListView::ClearSelectionEx() {
    clearSelection();
    if (Count() > 0 && ItemIndex() < 0) SetItemIndex(0);
}

void TM_ListView::ItemIndex_Power(int Index) {
    if (Index < 0 || Index >= Count()) return;
    SetItemIndex(Index);
    Item(Index)->setSelected(true);
}

int TM_ListView::ItemIndex_Focus() const {
    // Only the current item has the focus, so no other item can be both selected and focused.
    return ItemIndex();
}

void TM_ListView::ClearSelect() { clearSelection(); }

void TM_ListView::ListItem_Clear(QTreeWidgetItem* Item) {
    if (!Item) return;
    for (int c = 0; c < Item->columnCount(); ++c) Item->setText(c, QString());
}

void TM_ListView::ListItem_Free(QTreeWidgetItem* Item) {
    if (!Item) return;
    ListItem_Clear(Item);
    // The item's destructor takes it out of its list, and the rows below move up by one.
    delete Item;
}

bool TM_ListView::ListItem_Clear_Delete(int Index) {
    if (Index < 0 || Index >= Count()) return false;
    ListItem_Free(Item(Index));
    return true;
}

void TM_ListView::DeleteDoubleItems(int SubIndex) {
    // SubIndex 0 is column 1, so -1 compares the captions.
    const int column = SubIndex + 1;
    for (int i = Count() - 1; i >= 1; --i) {
        const QString text = Item(i)->text(column);
        for (int j = 0; j < i; ++j) {
            if (Item(j)->text(column) == text) {
                ListItem_Free(Item(i));
                // Item i is gone, so the search must stop. Since i runs downwards, the first
                // occurrence survives: a, b, a, a becomes a, b.
                break;
            }
        }
    }
}

void TM_ListView::UpItemIndex(bool NumberCaption) { UpDownItemIndex(true, NumberCaption); }

void TM_ListView::DownItemIndex(bool NumberCaption) { UpDownItemIndex(false, NumberCaption); }

void TM_ListView::UpDownItemIndex(bool DoUp, bool NumberCaption) {
    const int index = ItemIndex_Focus();
    if (Count() == 0 || index < 0) return;
    if ((DoUp && index == 0) || (!DoUp && index == Count() - 1)) return;
    const int to = DoUp ? index - 1 : index + 1;
    Exchange(index, to);
    // Exchange moved only the contents, so the selection has to follow by hand.
    Item(index)->setSelected(false);
    SetItemIndex(to);
    Item(to)->setSelected(true);
    scrollToItem(Item(to));
    if (NumberCaption) {
        // The captions were swapped along with the rest, so both rows get their row number again:
        // moving row 2 up leaves "2" in row 1 and "3" in row 2.
        Item(index)->setText(0, QString::number(index + 1));
        Item(to)->setText(0, QString::number(to + 1));
    }
}

TM_TreeView::TM_TreeView(QWidget* parent) : QTreeWidget(parent) {}

void TM_TreeView::focusInEvent(QFocusEvent* event) {
    FKeyDowned = false;
    QTreeWidget::focusInEvent(event);
}

void TM_TreeView::keyPressEvent(QKeyEvent* event) {
    // Printable characters other than Space end at OnKeyPress, so typing does not start the tree's
    // own item search.
    HandleListKeyDown(this, FKeyDowned, event, [&] { QTreeWidget::keyPressEvent(event); });
}

void TM_TreeView::keyReleaseEvent(QKeyEvent* event) {
    int key = event->key();
    if (OnKeyUp) OnKeyUp(this, key, event->modifiers());
    QTreeWidget::keyReleaseEvent(event);
    FKeyDowned = false;
}

TM_PageControl::TM_PageControl(QWidget* parent) : QTabWidget(parent) {}

void TM_PageControl::keyPressEvent(QKeyEvent* event) {
    QTabWidget::keyPressEvent(event);
    int key = event->key();
    if (OnKeyDown) OnKeyDown(this, key, event->modifiers());
    // Tests the handler's key, not the event's: a handler that changes key from Escape keeps the
    // window open.
    if (key == Qt::Key_Escape) {
        event->accept();
        if (QWidget* form = window()) form->close();
    }
}

void TM_PageControl::keyReleaseEvent(QKeyEvent* event) {
    int key = event->key();
    if (OnKeyUp) OnKeyUp(this, key, event->modifiers());
    QTabWidget::keyReleaseEvent(event);
}
