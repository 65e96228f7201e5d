// Helpers of the list windows: the "No" column of 1-based numbers kept consistent while items are
// moved, inserted and deleted, reordering by dragging with edge scrolling, column widths and
// cursor moves. A missing list view is ignored. After a renumbering every caption is its position.
// The header, column-width and renumbering helpers take any tree view and reach its cells and
// captions only through the view's model.
#pragma once

#include "M_ComCtrls.h"

#include <QLabel>
#include <QStringList>
#include <QTimer>

// The number of columns of the list View shows; 0 without a view.
int ListColumnCount(const QTreeView* View);
// The caption of column C of the list View shows; an empty text outside its columns.
QString ListColumnCaption(const QTreeView* View, int C);
// The pixel height of the column header; 0 when the list has no columns.
int GetListViewHeaderHeight(const QTreeView* View);
// Gives the current item the number one closer to 1, and the item that had it the current number.
void ListView_Up(TM_ListView* View);
// Gives the current item the number one closer to the count, and the item that had it the current number.
void ListView_Down(TM_ListView* View);
// Deletes item Index, closing the gap in the numbers of the items after it.
void DeleteListViewItem(TM_ListView* View, int Index);
// Selects (true) or deselects every item.
void ListView_Selected(QTreeWidget* View, bool Value);
// Scrolls one line up (Code 0) or down (Code 1); nothing for a negative Code.
void ListView_VScroll(QTreeWidget* View, int Code);
// Drag start and end: no edge scrolling.
void ListView_DragDrop_Reset(QTimer* Timer, int& ScrollCode);
// Drag over client point (X, Y): scrolls while the pointer is within 20 pixels of the top or bottom.
void ListView_DragOver(QTreeWidget* View, int X, int Y, bool& Accept, QTimer* Timer, int& ScrollCode);
// Drops the selected items before the item at (X, Y) (Shift: the first item; Ctrl: the end); true when moved.
bool ListView_DragDrop(TM_ListView* View, QObject* Source, int X, int Y, bool NoRenumber, Qt::KeyboardModifiers Keys);
// The same with the keyboard's modifiers as they are now.
bool ListView_DragDrop(TM_ListView* View, QObject* Source, int X, int Y, bool NoRenumber);
// The reordering of a numbered list by dragging its rows, for an event of the list's viewport: the
// selected rows move before the row dropped on (Shift: to the top; Ctrl or below the last row: to
// the end) and the list scrolls near its edges with Timer; true when the event was taken. With
// KeepNumbers the rows keep their "No"; else the list is numbered anew.
bool ListEdit_RowDragEvent(TM_ListView* View, QEvent* Event, QTimer* Timer, int& ScrollCode,
                           bool KeepNumbers = false);
// Repairs the "No" column: empty captions numbered from StartNumber + 1, then gaps and repeats mended.
void Modify_ListViewIndex(TM_ListView* View, int64_t StartNumber);
// Inverts CheckFlag and gives every selected item's check box that value.
void CheckSelectItems(TM_ListView* View, bool& CheckFlag);
// Deletes every item, the last first.
void Clear_ListView(QTreeWidget* View);
// Scrolls so that Item is the top row.
void TopItem_ListView(QTreeWidget* View, QTreeWidgetItem* Item);
// True when Item is the last fully visible row.
bool IsBottomItem_ListView(QTreeWidget* View, QTreeWidgetItem* Item);
// The first item whose caption equals Text exactly; nullptr when none.
QTreeWidgetItem* GetItemFromCaption_ListView(QTreeWidget* View, const QString& Text);
// Inserts one item with SubItemCount empty sub-items at Index (−1: appended); renumbers from there when asked.
QTreeWidgetItem* InsertItem_ListView(QTreeWidget* View, int Index, int SubItemCount, bool Renumber);
// Inserts Count such items; false without a view or for Count ≤ 0.
bool InsertPluralItems_ListView(QTreeWidget* View, int Index, int Count, int SubItemCount, bool Renumber);
// Focuses the list and makes Index the one selected, current item, scrolled into view.
void ShowItemIndex_ListView(TM_ListView* View, int Index);
// Focuses a showing list; item 0 becomes current when there is no current item.
void ListView_SetFocus(QTreeWidget* View);
// The width column Index needs for its caption and every item's text.
int GetListViewColumnWidth(const QTreeView* View, int Index);
// Sets column Index to the width it needs.
void AdjustListViewColumnWidth(QTreeView* View, int Index);
// Sets every column to the width it needs.
void ListView_ModifyColumnWidth(QTreeView* View);
// Moves the current item one row up or down; the row left is deselected.
void ListView_MoveCursor(TM_ListView* View, bool Up);
// Makes Index the current item; the row left is deselected.
void ListView_SetCursor(TM_ListView* View, int Index);
// Asks, and on Yes numbers every caption by its position and shows "▼ No" in SortLabel.
void ListView_Renumber(QTreeView* View, QLabel* SortLabel, QWidget* Owner);
// Fills List with the numbers 1 .. item count.
void ListView_DragDrop_SaveNo(QTreeWidget* View, QStringList* List);
