#include "M_ListBoxCtrls.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

int ItemHeight(QListWidget* lb) {
    if (lb->count() > 0) {
        const int h = lb->visualItemRect(lb->item(0)).height();
        if (h > 0) return h;
        const int hint = lb->sizeHintForRow(0);
        if (hint > 0) return hint;
    }
    return lb->fontMetrics().height();
}

int ClientHeight(QListWidget* lb) { return lb->viewport()->height(); }

// The item under a client point, −1 below the last one.
int ItemAt(QListWidget* lb, int x, int y) {
    const QModelIndex index = lb->indexAt(QPoint(x, y));
    return index.isValid() ? index.row() : -1;
}

int TopIndex(QListWidget* lb) {
    if (lb->count() == 0) return 0;
    const int row = ItemAt(lb, 1, 1);
    return row < 0 ? 0 : row;
}

void SetTopIndex(QListWidget* lb, int index) {
    if (index < 0 || index >= lb->count()) return;
    lb->scrollToItem(lb->item(index), QAbstractItemView::PositionAtTop);
}

}  // namespace

TListBoxMoveLine::TListBoxMoveLine(QListWidget* ListBox) : QWidget(ListBox), FViewport(ListBox->viewport()) {
    setObjectName(QStringLiteral("ListBoxMoveLine"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // A child of the list box itself (not of its viewport), so that scrolling does not carry it.
    setGeometry(FViewport->geometry());
    FViewport->installEventFilter(this);
    raise();
    show();
}

void TListBoxMoveLine::ToggleLine(int Y) {
    const qsizetype at = FLines.indexOf(Y);
    if (at >= 0) FLines.removeAt(at);
    else FLines.append(Y);
    update();
}

void TListBoxMoveLine::paintEvent(QPaintEvent*) {
    if (FLines.isEmpty()) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (int y : FLines) painter.fillRect(QRect(0, y, width(), 2), Qt::white);
}

bool TListBoxMoveLine::eventFilter(QObject* watched, QEvent* event) {
    // Only the viewport itself is asked, never the list box: while the list box is being destroyed
    // its viewport still sends events, but the list box is no longer whole.
    if (watched == FViewport && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        setGeometry(FViewport->geometry());
    return QWidget::eventFilter(watched, event);
}

TListBoxMoveLine* ListBox_MoveLine(QListWidget* ListBox) {
    if (!ListBox) return nullptr;
    auto* mark = ListBox->findChild<TListBoxMoveLine*>(QString(), Qt::FindDirectChildrenOnly);
    return mark ? mark : new TListBoxMoveLine(ListBox);
}

void ListBox_DrawMoveLine(QListWidget* ListBox, int Index) {
    if (!ListBox || Index < -1) return;
    const int count = ListBox->count();
    int y = 0;
    if (Index >= 0 && Index < count) {
        y = ListBox->visualItemRect(ListBox->item(Index)).top() + 1;
    } else if (Index == -1 || Index == count) {
        if (count > 0) {
            const QRect last = ListBox->visualItemRect(ListBox->item(count - 1));
            y = last.top() + last.height() + 1;
        } else {
            y = 1;
        }
    }
    ListBox_MoveLine(ListBox)->ToggleLine(y);
}

void ListBox_DragOver(QListWidget* ListBox, int X, int Y, bool& Accept, QTimer* Timer, int& ScrollCode,
                      int& LinePos) {
    Accept = ListBox != nullptr;
    if (!ListBox) return;
    if (Y >= 20 && Y < ClientHeight(ListBox) - 20) {
        ScrollCode = -1;
        if (Timer) Timer->stop();
    } else {
        ScrollCode = Y < 20 ? 0 : 1;
        if (Timer) {
            Timer->setInterval(100);
            Timer->start();
        }
    }
    const int index = ItemAt(ListBox, X, Y);
    ListBox_DrawMoveLine(ListBox, LinePos);
    ListBox_DrawMoveLine(ListBox, index);
    LinePos = index;
}

void ListBox_VScroll(QListWidget* ListBox, int ScrollCode, int& LinePos) {
    if (!ListBox || ScrollCode < 0) return;
    ListBox_DrawMoveLine(ListBox, LinePos);
    if (ScrollCode == 0) ListBox->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (ScrollCode == 1) ListBox->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    int index = 0;
    if (ScrollCode == 0) {
        index = TopIndex(ListBox);
    } else if (ScrollCode == 1) {
        const int itemHeight = ItemHeight(ListBox);
        const int clientHeight = ClientHeight(ListBox);
        const int partial = clientHeight % itemHeight;
        if (partial != 0) index = ItemAt(ListBox, 20, clientHeight - partial / 2);
        else index = TopIndex(ListBox) + clientHeight / itemHeight - 1;
    }
    ListBox_DrawMoveLine(ListBox, index);
    LinePos = index;
}

bool ListBox_UpDown(QListWidget* ListBox, const std::function<void(int From, int To)>& MoveParallel, bool Up) {
    if (!ListBox) return false;
    const int current = ListBox->currentRow();
    if (current < 0) return false;
    ListBox->clearSelection();
    if ((Up && current == 0) || (!Up && current == ListBox->count() - 1)) return false;
    const int to = Up ? current - 1 : current + 1;
    if (MoveParallel) {
        MoveParallel(current, to);
    } else {
        QListWidgetItem* item = ListBox->takeItem(current);
        ListBox->insertItem(to, item);
    }
    ListBox->setCurrentRow(to, QItemSelectionModel::ClearAndSelect);
    ListBox->viewport()->update();
    return true;
}

bool ListBox_UpDown(QListWidget* ListBox, bool Up) { return ListBox_UpDown(ListBox, nullptr, Up); }

void ListBox_ShowSelectItems(QListWidget* ListBox, int Index, int Count) {
    if (!ListBox || ListBox->count() == 0) return;
    const int clientHeight = ClientHeight(ListBox);
    int lastVisible = ItemAt(ListBox, 20, clientHeight - ItemHeight(ListBox) / 2);
    // Below the last item the point counts as the position after it.
    if (lastVisible < 0) lastVisible = ListBox->count();
    int top = TopIndex(ListBox);
    if (lastVisible < Index + Count) {
        top += Index + Count - lastVisible;
        SetTopIndex(ListBox, qMin(top, ListBox->count() - 1));
        top = TopIndex(ListBox);
    }
    if (Index < top) SetTopIndex(ListBox, Index);
}
