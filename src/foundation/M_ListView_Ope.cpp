#include "M_ListView_Ope.h"

#include "M_Controls.h"
#include "M_Msgs.h"
#include "M_SysUtils.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <unordered_set>
#include <vector>

namespace {

int TopIndex(QTreeWidget* view) {
    const QModelIndex index = view->indexAt(QPoint(1, 1));
    return index.isValid() ? index.row() : 0;
}

int RowHeight(QTreeWidget* view) {
    if (view->topLevelItemCount() > 0) {
        const int h = view->visualItemRect(view->topLevelItem(0)).height();
        if (h > 0) return h;
    }
    return view->fontMetrics().height() + 2;
}

int VisibleRowCount(QTreeWidget* view) { return view->viewport()->height() / RowHeight(view); }

void Renumber(QTreeView* view, int from) {
    QAbstractItemModel* model = view->model();
    const int rows = model->rowCount();
    for (int i = qMax(0, from); i < rows; ++i)
        model->setData(model->index(i, 0), QString::number(i + 1), Qt::DisplayRole);
}

int ItemWithNumber(TM_ListView* view, int64_t number) {
    for (int i = 0; i < view->Count(); ++i)
        if (ListItem_No(view->Item(i)->text(0)) == number) return i;
    return -1;
}

}  // namespace

int ListColumnCount(const QTreeView* View) {
    return View && View->model() ? View->model()->columnCount() : 0;
}

QString ListColumnCaption(const QTreeView* View, int C) {
    if (C < 0 || C >= ListColumnCount(View)) return {};
    return View->model()->headerData(C, Qt::Horizontal, Qt::DisplayRole).toString();
}

int GetListViewHeaderHeight(const QTreeView* View) {
    if (!View || ListColumnCount(View) == 0 || View->header()->isHidden()) return 0;
    return View->header()->height();
}

void ListView_Up(TM_ListView* View) {
    if (!View || View->ItemIndex() < 0) return;
    QTreeWidgetItem* current = View->Item(View->ItemIndex());
    const int64_t n = ListItem_No(current->text(0));
    if (n <= 1) return;
    const int other = ItemWithNumber(View, n - 1);
    if (other >= 0) View->Item(other)->setText(0, QString::number(n));
    current->setText(0, QString::number(n - 1));
}

void ListView_Down(TM_ListView* View) {
    if (!View || View->ItemIndex() < 0) return;
    QTreeWidgetItem* current = View->Item(View->ItemIndex());
    const int64_t n = ListItem_No(current->text(0));
    if (n >= View->Count()) return;
    const int other = ItemWithNumber(View, n + 1);
    if (other >= 0) View->Item(other)->setText(0, QString::number(n));
    current->setText(0, QString::number(n + 1));
}

void DeleteListViewItem(TM_ListView* View, int Index) {
    if (!View || Index < 0 || Index >= View->Count()) return;
    const int64_t n = ListItem_No(View->Item(Index)->text(0));
    if (n >= 1 && n < View->Count()) {
        for (int i = 0; i < View->Count(); ++i) {
            const int64_t m = ListItem_No(View->Item(i)->text(0));
            if (m > n) View->Item(i)->setText(0, QString::number(m - 1));
        }
    }
    const bool wasCurrent = View->ItemIndex() == Index;
    TM_ListView::ListItem_Free(View->Item(Index));
    if (wasCurrent) View->SetItemIndex(qMin(Index, View->Count() - 1));
    if (View->isVisible()) View->viewport()->repaint();
}

void ListView_Selected(QTreeWidget* View, bool Value) {
    if (!View) return;
    if (Value) View->selectAll();
    else View->clearSelection();
}

void ListView_VScroll(QTreeWidget* View, int Code) {
    if (!View || Code < 0) return;
    if (Code == 0) View->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (Code == 1) View->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void ListView_DragDrop_Reset(QTimer* Timer, int& ScrollCode) {
    ScrollCode = -1;
    if (Timer) Timer->stop();
}

void ListView_DragOver(QTreeWidget* View, int X, int Y, bool& Accept, QTimer* Timer, int& ScrollCode) {
    Q_UNUSED(X);
    Accept = View != nullptr;
    if (!View) return;
    if (Y >= 20 && Y < View->viewport()->height() - 20) {
        ScrollCode = -1;
        if (Timer) Timer->stop();
    } else {
        ScrollCode = Y < 20 ? 0 : 1;
        if (Timer) {
            Timer->setInterval(100);
            Timer->start();
        }
    }
}

bool ListView_DragDrop(TM_ListView* View, QObject* Source, int X, int Y, bool NoRenumber) {
    Qt::KeyboardModifiers keys;
    if (KeyDowned_Shift()) keys |= Qt::ShiftModifier;
    if (KeyDowned_Ctrl()) keys |= Qt::ControlModifier;
    return ListView_DragDrop(View, Source, X, Y, NoRenumber, keys);
}

bool ListView_DragDrop(TM_ListView* View, QObject* Source, int X, int Y, bool NoRenumber, Qt::KeyboardModifiers Keys) {
    if (!View || Source != View || View->Count() == 0) return false;
    if (!(X > 0 && X < View->viewport()->width() && Y > 0)) return false;
    QTreeWidgetItem* target = View->itemAt(X, Y);
    if (target) {
        if (Keys & Qt::ShiftModifier) target = View->Item(0);
        else if (Keys & Qt::ControlModifier) target = nullptr;
    }
    std::vector<QTreeWidgetItem*> selected;
    for (int i = 0; i < View->Count(); ++i)
        if (View->Item(i)->isSelected()) selected.push_back(View->Item(i));
    if (selected.empty()) return false;
    if (target && target->isSelected()) {
        QTreeWidgetItem* next = nullptr;
        for (int i = View->IndexOf(target); i < View->Count(); ++i) {
            if (!View->Item(i)->isSelected()) {
                next = View->Item(i);
                break;
            }
        }
        target = next;
    }
    std::vector<QTreeWidgetItem*> moved;
    for (QTreeWidgetItem* source : selected) {
        QTreeWidgetItem* copy = source->clone();
        if (target) View->insertTopLevelItem(View->IndexOf(target), copy);
        else View->addTopLevelItem(copy);
        moved.push_back(copy);
        TM_ListView::ListItem_Free(source);
    }
    const int k = static_cast<int>(moved.size());
    const int t = target ? View->IndexOf(target) : View->Count();
    View->clearSelection();
    for (int i = t - k; i < t; ++i) View->Item(i)->setSelected(true);
    if (!NoRenumber) Renumber(View, 0);
    if (t > 0 && k > 0 && t - k >= 0 && t - k < View->Count()) {
        if (t < View->Count()) View->scrollToItem(View->Item(t));
        View->scrollToItem(View->Item(t - k));
        View->SetItemIndex(t - k);
    }
    return true;
}

bool ListEdit_RowDragEvent(TM_ListView* View, QEvent* Event, QTimer* Timer, int& ScrollCode, bool KeepNumbers) {
    switch (Event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(Event);
        bool accept = false;
        ListView_DragOver(View, int(drag->position().x()), int(drag->position().y()), accept, Timer, ScrollCode);
        drag->setDropAction(Qt::MoveAction);
        drag->accept();
        return true;
    }
    case QEvent::DragLeave: ListView_DragDrop_Reset(Timer, ScrollCode); return false;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(Event);
        ListView_DragDrop_Reset(Timer, ScrollCode);
        // Rows of this list only; a drop without a known source counts when it carries rows.
        const bool rows = drop->source() == View ||
                          (!drop->source() && drop->mimeData() &&
                           drop->mimeData()->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist")));
        if (rows) {
            const QPoint p = drop->position().toPoint();
            ListView_DragDrop(View, View, p.x(), p.y(), KeepNumbers, drop->modifiers());
        }
        // The rows are moved here; the view must not move them again.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    default: return false;
    }
}

void Modify_ListViewIndex(TM_ListView* View, int64_t StartNumber) {
    if (!View) return;
    const int count = View->Count();
    int64_t next = StartNumber;
    for (int i = 0; i < count; ++i)
        if (View->Item(i)->text(0).isEmpty()) View->Item(i)->setText(0, QString::number(++next));
    for (int64_t n = 1; n <= count; ++n) {
        const QString text = QString::number(n);
        int first = -1;
        for (int i = 0; i < count && first < 0; ++i)
            if (QString(View->Item(i)->text(0)).remove(u',') == text) first = i;
        if (first >= 0) {
            // Every later holder of n moves on to n + 1; the next round sorts those out in turn,
            // so no two rows keep one number.
            for (int j = first + 1; j < count; ++j)
                if (QString(View->Item(j)->text(0)).remove(u',') == text)
                    View->Item(j)->setText(0, QString::number(n + 1));
        } else {
            int smallest = -1;
            int64_t smallestNo = 0;
            for (int i = 0; i < count; ++i) {
                const int64_t no = ListItem_No(View->Item(i)->text(0));
                if (no > n && (smallest < 0 || no < smallestNo)) {
                    smallest = i;
                    smallestNo = no;
                }
            }
            if (smallest >= 0) View->Item(smallest)->setText(0, text);
        }
    }
}

void CheckSelectItems(TM_ListView* View, bool& CheckFlag) {
    if (!View || View->Count() == 0) return;
    CheckFlag = !CheckFlag;
    for (int i = 0; i < View->Count(); ++i)
        if (View->Item(i)->isSelected()) View->Item(i)->setCheckState(0, CheckFlag ? Qt::Checked : Qt::Unchecked);
}

void Clear_ListView(QTreeWidget* View) {
    if (!View) return;
    for (int i = View->topLevelItemCount() - 1; i >= 0; --i) TM_ListView::ListItem_Free(View->topLevelItem(i));
}

void TopItem_ListView(QTreeWidget* View, QTreeWidgetItem* Item) {
    if (!View || !Item) return;
    View->scrollToItem(Item, QAbstractItemView::PositionAtTop);
}

bool IsBottomItem_ListView(QTreeWidget* View, QTreeWidgetItem* Item) {
    if (!View || !Item) return false;
    const int index = View->indexOfTopLevelItem(Item);
    if (index < 0) return false;
    return TopIndex(View) + VisibleRowCount(View) == index + 1;
}

QTreeWidgetItem* GetItemFromCaption_ListView(QTreeWidget* View, const QString& Text) {
    if (!View) return nullptr;
    for (int i = 0; i < View->topLevelItemCount(); ++i)
        if (View->topLevelItem(i)->text(0) == Text) return View->topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem* InsertItem_ListView(QTreeWidget* View, int Index, int SubItemCount, bool Renumber_) {
    if (!View) return nullptr;
    auto* item = new QTreeWidgetItem;
    for (int c = 0; c <= SubItemCount; ++c) item->setText(c, QString());
    if (Index < 0 || Index >= View->topLevelItemCount()) View->addTopLevelItem(item);
    else View->insertTopLevelItem(Index, item);
    if (Renumber_) Renumber(View, View->indexOfTopLevelItem(item));
    return item;
}

bool InsertPluralItems_ListView(QTreeWidget* View, int Index, int Count, int SubItemCount, bool Renumber_) {
    if (!View || Count <= 0) return false;
    int at = Index;
    int first = -1;
    for (int i = 0; i < Count; ++i) {
        QTreeWidgetItem* item = InsertItem_ListView(View, at, SubItemCount, false);
        if (first < 0) first = View->indexOfTopLevelItem(item);
        if (at >= 0) ++at;
    }
    if (Renumber_) Renumber(View, first);
    return true;
}

void ShowItemIndex_ListView(TM_ListView* View, int Index) {
    if (!View || View->Count() == 0) return;
    ControlSetFocus(View);
    View->clearSelection();
    View->SetItemIndex(Index);
    if (Index >= 0 && Index < View->Count()) {
        View->Item(Index)->setSelected(true);
        View->scrollToItem(View->Item(Index));
    }
}

void ListView_SetFocus(QTreeWidget* View) {
    if (!View || !View->isVisible()) return;
    ControlSetFocus(View);
    if (!View->currentItem() && View->topLevelItemCount() > 0)
        View->selectionModel()->setCurrentIndex(View->model()->index(0, 0), QItemSelectionModel::NoUpdate);
}

int GetListViewColumnWidth(const QTreeView* View, int Index) {
    if (!View || Index < 0 || Index >= ListColumnCount(View)) return 0;
    const QFontMetrics fm(View->font());
    int width = fm.horizontalAdvance(ListColumnCaption(View, Index)) + 15;
    const auto* list = dynamic_cast<const TM_ListView*>(View);
    const int extra = (Index == 0 && list && list->Checkboxes()) ? 29 : 15;
    const QAbstractItemModel* model = View->model();
    const int rows = model->rowCount();
    for (int i = 0; i < rows; ++i)
        width = qMax(width, fm.horizontalAdvance(model->data(model->index(i, Index), Qt::DisplayRole).toString()) + extra);
    return width;
}

void AdjustListViewColumnWidth(QTreeView* View, int Index) {
    if (!View || Index < 0 || Index >= ListColumnCount(View)) return;
    View->setColumnWidth(Index, GetListViewColumnWidth(View, Index));
}

void ListView_ModifyColumnWidth(QTreeView* View) {
    if (!View) return;
    for (int c = 0; c < ListColumnCount(View); ++c) AdjustListViewColumnWidth(View, c);
}

void ListView_MoveCursor(TM_ListView* View, bool Up) {
    if (!View || View->Count() == 0) return;
    if (View->ItemIndex() < 0) View->SetItemIndex(0);
    const int current = View->ItemIndex();
    const int to = Up ? current - 1 : current + 1;
    if (to < 0 || to >= View->Count()) return;
    View->SetItemIndex(to);
    View->Item(current)->setSelected(false);
    View->scrollToItem(View->Item(current));
}

void ListView_SetCursor(TM_ListView* View, int Index) {
    if (!View || Index < 0 || Index >= View->Count()) return;
    const int previous = View->ItemIndex();
    if (Index == previous) return;
    View->SetItemIndex(Index);
    if (previous >= 0) {
        View->Item(previous)->setSelected(false);
        View->scrollToItem(View->Item(previous));
    }
}

void ListView_Renumber(QTreeView* View, QLabel* SortLabel, QWidget* Owner) {
    if (!View) return;
    if (MessageDlgCenterPos(QStringLiteral("「No」振り直し\r\n\r\n　実行しますか ?"), mtConfirmation, mbYesNo, mbYes,
                            Owner) != mrYes)
        return;
    Renumber(View, 0);
    if (SortLabel) SortLabel->setText(QStringLiteral("▼ No"));
}

void ListView_DragDrop_SaveNo(QTreeWidget* View, QStringList* List) {
    if (!View || !List) return;
    List->clear();
    for (int i = 1; i <= View->topLevelItemCount(); ++i) List->append(QString::number(i));
}
