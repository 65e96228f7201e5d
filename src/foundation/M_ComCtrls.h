// The program's list view, tree view and page control. Every TM_ListView shares one sort state,
// so a header click continues the direction of the last sort of that column in whatever list it
// was done. Invariant: the key-down handler of a list or tree never runs twice at once
// (FKeyDowned is set only while one key-down is being handled).
#pragma once

#include "M_Types.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTreeWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The sort state shared by every TM_ListView of the program.
struct TListViewSortState {
    uint16_t SharedSortColumn = 0;
    uint16_t SharedSortPrevColumn = 0;
    bool SharedSortAscending = true;
    TSortItemType SharedSortType = siNone;
};
// The program's one sort state of list views.
TListViewSortState& ListViewSortState();

// Starts the shared sort state again, as each new list does: as if column 0 had last been sorted
// ascending.
void ResetListSortState();
// Turns the shared sort state for a sort by Column of kind Type, as a header click on a list does,
// and sets SortOrders as such a list keeps them (only Column's flag changes: it tells whether the
// column's next sort is descending). Whether this sort is ascending.
bool TurnListSortState(int Column, TSortItemType Type, std::array<bool, 64>& SortOrders);
// The positions of Texts in the order a list sorts a column of kind Type: equal texts keep their
// order, and a text that is no number or date sorts as 0.
std::vector<int> ListSortOrder(const std::vector<QString>& Texts, TSortItemType Type, bool Ascending);

// The key-down handling shared by the lists and the tree: one key-down at a time (KeyDowned is set
// while one is handled), typed characters seen by the key-press event and then discarded; the rest
// goes to BaseHandler.
template <class View, class BaseHandler>
void HandleListKeyDown(View* view, bool& keyDowned, QKeyEvent* event, BaseHandler&& baseHandler) {
    if (keyDowned) {
        event->accept();  // the key becomes 0
        return;
    }
    keyDowned = true;
    const auto clear = qScopeGuard([&] { keyDowned = false; });
    int key = event->key();
    if (view->OnKeyDown) view->OnKeyDown(view, key, event->modifiers());
    if (key == 0) {
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool typed = text.size() == 1 && text.at(0).isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typed) {
        QChar c = text.at(0);
        if (view->OnKeyPress) view->OnKeyPress(view, c);
        // Typing never moves the selection; Space keeps its own work in the list.
        if (key != Qt::Key_Space) {
            event->accept();
            return;
        }
    }
    baseHandler();
}

// The number in a "No" caption: the text without commas as an integer, 0 when it is none.
int64_t ListItem_No(const QString& Text);

// The sort kind of each column of a list, which the list helpers read whatever view shows the list.
class TListColumnKinds {
public:
    virtual ~TListColumnKinds() = default;
    std::array<TSortItemType, 64> ColumnTypes{};
};
// The column kinds of View, or nullptr when its class keeps none.
TListColumnKinds* ListColumnKindsOf(QAbstractItemView* View);
const TListColumnKinds* ListColumnKindsOf(const QAbstractItemView* View);

class TM_ListView : public QTreeWidget, public TListColumnKinds {
    Q_OBJECT
public:
    static constexpr int NoColumn = -1;
    explicit TM_ListView(QWidget* parent = nullptr);

    bool CanSortOnColClick() const { return FCanSortOnColClick; }
    void SetCanSortOnColClick(bool V) { FCanSortOnColClick = V; }
    // Whether the items show check boxes (in the caption column).
    bool Checkboxes() const { return FCheckboxes; }
    void SetCheckboxes(bool V);

    std::array<bool, 64> SortOrders;
    int SortColumn = NoColumn;

    int Count() const { return topLevelItemCount(); }
    QTreeWidgetItem* Item(int Index) const { return topLevelItem(Index); }
    int IndexOf(const QTreeWidgetItem* Item) const;
    // The current (focused) item's index, −1 when there is none.
    int ItemIndex() const;
    // Makes Index the current item without changing the selection (−1: no current item).
    void SetItemIndex(int Index);
    // The text of column Column of Item: the caption for 0, sub-item Column − 1 otherwise.
    static QString ColumnText(const QTreeWidgetItem* Item, int Column) { return Item->text(Column); }

    // Sorts by Column (see ColumnSort) and remembers it as SortColumn.
    void DoColumnSort(int Column);
    // Sorts by a valid column twice: the list ends in that column's last direction (or descending).
    void DoSortColumn(int Index);
    // Sorts by Column with the shared sort state; nothing for no column or fewer than 2 items.
    void ColumnSort(int Column);
    // Sorts the items with a comparison (negative: A before B), keeping selection and current item.
    void CustomSort(const std::function<int(const QTreeWidgetItem* A, const QTreeWidgetItem* B)>& Compare);

    // Moves the item at Index so that it ends at ToIndex (−1 or the count: the end); it becomes current.
    void Move(int Index, int ToIndex);
    // Swaps the contents of two items; false when either index is outside the list.
    bool Exchange(int Index, int Index2);
    // Deletes the current item (see DeleteItemIndexA).
    void DeleteItemIndex(bool NumberCaption);
    // Deletes the item at Index, makes the item now there current and, with NumberCaption, closes the number gap.
    void DeleteItemIndexA(int Index, bool NumberCaption);
    // Deletes every selected item; the item at the first deleted position becomes selected and current.
    void Delete_SelectItems(bool NumberCaption);
    // Deletes the selected items from the last to the first; the first selected index, −1 when none.
    int Delete_SelectItemsA(bool NumberCaption);
    // Clears the selection; the focused item (else item 0) stays or becomes the current item.
    void ClearSelectionEx();
    // Selects Index and makes it the current item (nothing for an invalid Index).
    void ItemIndex_Power(int Index);
    // The item that has the focus: the current item (−1 when there is none).
    int ItemIndex_Focus() const;
    // Deselects every item.
    void ClearSelect();
    // Empties the caption and every sub-item of Item.
    static void ListItem_Clear(QTreeWidgetItem* Item);
    // Empties Item and removes it from its list.
    static void ListItem_Free(QTreeWidgetItem* Item);
    // Empties and deletes the item at Index; false for an index outside the list.
    bool ListItem_Clear_Delete(int Index);
    // Deletes every item whose sub-item SubIndex repeats that of an earlier item.
    void DeleteDoubleItems(int SubIndex);
    // Moves the focused item one up (renumbering both when NumberCaption).
    void UpItemIndex(bool NumberCaption);
    // Moves the focused item one down (renumbering both when NumberCaption).
    void DownItemIndex(bool NumberCaption);
    // Exchanges the focused item with its neighbour above (DoUp) or below; the neighbour place becomes current.
    void UpDownItemIndex(bool DoUp, bool NumberCaption);

    std::function<void(TM_ListView* Sender, int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown, OnKeyUp;
    std::function<void(TM_ListView* Sender, QChar& Key)> OnKeyPress;
    std::function<void(TM_ListView* Sender, int Column)> OnColumnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void ColClick(int Column);
    void SelectOnly(int Index);

    bool FKeyDowned = false;
    bool FCanSortOnColClick = true;
    bool FCheckboxes = false;
};

class TM_TreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TM_TreeView(QWidget* parent = nullptr);

    std::function<void(TM_TreeView* Sender, int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown, OnKeyUp;
    std::function<void(TM_TreeView* Sender, QChar& Key)> OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool FKeyDowned = false;
};

class TM_PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TM_PageControl(QWidget* parent = nullptr);

    std::function<void(TM_PageControl* Sender, int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown, OnKeyUp;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};
