/*
 * Implements a list on top of a Qt table in which rows carry their own mark, stored as item data
 * in the first cell, while Qt's selection is switched off. Qt's mouse events are passed to
 * MouseDownA, MouseMoveA and MouseUpA with the header height added to Y; these find the row and
 * let ApplyGesture or MarkOnly set the marks. KeyDownA does the same for movement keys.
 * SelectStartRow is the anchor shared by mouse, keys and timer, and a drag held at the upper or
 * lower edge continues through Timer1. Setting marks does not call Repaint by itself, so the
 * gesture methods do that afterwards.
 */
#include "M_StringGridLists.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "foundation/M_StdUtils.h"

namespace {
constexpr int kMarkRole = Qt::UserRole + 1; // the selection mark in a row's first cell

// "%6.0n" of Delphi: the number with thousands separators, right-aligned in 6 places.
QString Number6(int32_t Value) {
    QString s;
    ThousandFormat(Value, s);
    // rightJustified pads but does not cut: a text of nine characters such as 1,234,567 keeps its
    // full length, so the caption grows instead of losing digits.
    return s.rightJustified(6, u' ');
}
} // namespace

TStringGridList::TStringGridList(QWidget* Parent) : QTableWidget(Parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The marks replace Qt's selection; with a selection mode set, a click would build a second
    // selection beside them.
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Scrolling by whole rows makes the scroll bar value a row index, which SetTopRow relies on,
    // and keeps the top row from being cut off, which GetPointFromCell would report as not
    // visible.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    // Without tracking Qt sends moves only while a button is down, and MouseMoveA could not follow
    // MouseOverRow.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    Timer1 = new QTimer(this);
    // Each tick scrolls by at most one row, so this interval sets the speed of a drag held at the
    // edge.
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    SetRowMargin(0);
}

TStringGridList::~TStringGridList() {
    // The grid is also the timer's parent; deleting a child takes it off the parent's list, so
    // QObject does not delete it a second time.
    Timer1->stop();
    delete Timer1;
    Timer1 = nullptr;
}

// ---- the grid in grid rows

void TStringGridList::SetRowCount(int32_t Value) {
    // Value counts the header, which the table does not: 11 gives 10 table rows, and 1, 0 or a
    // negative number gives none.
    setRowCount(std::max(1, Value) - 1);
}

// Row 0 is read from the horizontal header and data row ARow from table row ARow - 1. A cell that
// has no item reads as an empty string.
QString TStringGridList::Cell(int32_t ACol, int32_t ARow) const {
    const QTableWidgetItem* item = ARow == 0 ? horizontalHeaderItem(ACol) : this->item(ARow - 1, ACol);
    return item ? item->text() : QString();
}

// Positions outside the grid are ignored. Qt keeps no item for a cell that was not written, so one
// is created on first use and then belongs to the table.
void TStringGridList::SetCell(int32_t ACol, int32_t ARow, const QString& Value) {
    if (ACol < 0 || ACol >= columnCount() || ARow < 0 || ARow >= RowCount()) return;
    if (ARow == 0) {
        QTableWidgetItem* h = horizontalHeaderItem(ACol);
        if (!h) setHorizontalHeaderItem(ACol, h = new QTableWidgetItem);
        h->setText(Value);
        return;
    }
    QTableWidgetItem* it = item(ARow - 1, ACol);
    if (!it) setItem(ARow - 1, ACol, it = new QTableWidgetItem);
    it->setText(Value);
}

int32_t TStringGridList::Row() const {
    return currentRow() < 0 ? 0 : currentRow() + 1;
}

void TStringGridList::SetRow(int32_t ARow) {
    if (ARow < 1 || ARow >= RowCount()) return;
    // NoUpdate leaves Qt's selection alone. The current column is kept; it is -1 before any cell
    // was current, which becomes column 0.
    setCurrentCell(ARow - 1, std::max(0, currentColumn()), QItemSelectionModel::NoUpdate);
}

int32_t TStringGridList::TopRow() const {
    const int r = rowAt(0);
    return r < 0 ? 1 : r + 1;
}

void TStringGridList::SetTopRow(int32_t ARow) {
    verticalScrollBar()->setValue(std::max(0, ARow - 1));
}

int32_t TStringGridList::VisibleRowCount() const {
    // With a viewport 205 high and rows of 20, ten rows fit. If TopRow is 1 and RowCount is 6, the
    // five existing data rows win.
    const int fit = viewport()->height() / std::max(1, DefaultRowHeight());
    return std::max(1, std::min(fit, RowCount() - TopRow()));
}

int32_t TStringGridList::DefaultRowHeight() const {
    return verticalHeader()->defaultSectionSize();
}

void TStringGridList::SetDefaultRowHeight(int32_t Value) {
    verticalHeader()->setDefaultSectionSize(std::max(1, Value));
}

// ---- marks

bool TStringGridList::RowSelected(int32_t ARow) const {
    if (ARow < 1 || ARow >= RowCount()) return false;
    const QTableWidgetItem* it = item(ARow - 1, 0);
    return it && it->data(kMarkRole).toInt() == 1;
}

// Header and out-of-range rows are ignored, so loops over a range may run past the data rows.
// Clearing a row without an item creates none.
void TStringGridList::SetRowSelected(int32_t ARow, bool Value) {
    if (ARow < 1 || ARow >= RowCount() || columnCount() == 0) return;
    QTableWidgetItem* it = item(ARow - 1, 0);
    if (!it) {
        if (!Value) return;
        setItem(ARow - 1, 0, it = new QTableWidgetItem);
    }
    it->setData(kMarkRole, Value ? QVariant(1) : QVariant());
}

void TStringGridList::SetColMargin(int32_t Value) {
    if (Value == FColMargin) return;
    FColMargin = Value;
    Repaint();
}

void TStringGridList::SetRowMargin(int32_t Value) {
    FRowMargin = Value;
    // A text height of 14 with Value 3 gives rows of 20. The height depends on the current font,
    // hence the repeat in changeEvent.
    SetDefaultRowHeight(QFontMetrics(font()).boundingRect(QStringLiteral("A")).height() + 2 * Value);
    Repaint();
}

void TStringGridList::ModifyColWidths(int32_t AMargin) {
    for (int32_t c = 0; c < columnCount(); ++c)
        ModifyColWidth(c, AMargin);
}

void TStringGridList::ModifyColWidth(int32_t Index, int32_t AMargin) {
    if (Index < 0 || Index >= columnCount()) return;
    const QFontMetrics fm(font());
    int32_t widest = 0;
    for (int32_t r = 0; r < RowCount(); ++r)
        widest = std::max(widest, int32_t(fm.horizontalAdvance(Cell(Index, r))));
    setColumnWidth(Index, widest + AMargin);
}

// ---- the gestures

void TStringGridList::MarkOnly(int32_t From, int32_t To) {
    if (From > To) std::swap(From, To);
    for (int32_t r = 1; r < RowCount(); ++r)
        SetRowSelected(r, r >= From && r <= To);
}

// The row passed in is one end of the range and SelectStartRow the other. With Ctrl the rows
// between them take one state and the others keep their marks; without Ctrl, MarkOnly rewrites the
// whole list, so the range also shrinks when the pointer comes back.
void TStringGridList::ApplyGesture(int32_t ARow, bool Ctrl, bool Shift) {
    if (ARow < 1 || ARow >= RowCount()) return;
    if (Ctrl && Shift) {
        const int32_t anchor = SelectStartRow >= 1 ? SelectStartRow : std::max(1, Row());
        const bool state = Ctrl_SelectStart ? Ctrl_Selected : true;
        for (int32_t r = std::min(anchor, ARow); r <= std::max(anchor, ARow); ++r)
            SetRowSelected(r, state);
    } else if (Ctrl) {
        const int32_t anchor = SelectStartRow >= 1 ? SelectStartRow : ARow;
        for (int32_t r = std::min(anchor, ARow); r <= std::max(anchor, ARow); ++r)
            SetRowSelected(r, Ctrl_Selected);
    } else {
        MarkOnly(SelectStartRow >= 1 ? SelectStartRow : 1, ARow);
    }
    Repaint();
}

// Unlike SetRow alone, this also scrolls the row into view; the timer methods call SetRow because
// they have already placed the top row themselves.
void TStringGridList::MoveCurrent(int32_t ARow) {
    SetRow(ARow);
    if (ARow >= 1 && ARow < RowCount()) scrollTo(model()->index(ARow - 1, 0));
}

// The anchor is reset together with the marks, so a caller that starts a new selection has to set
// SelectStartRow after this call, as KeyDownA and MouseDownA do.
void TStringGridList::FlagClear() {
    for (int32_t r = 1; r < RowCount(); ++r)
        SetRowSelected(r, false);
    SelectStartRow = -1;
    SelectStopRow = -1;
    Ctrl_SelectStart = false;
    Ctrl_Selected = false;
    Repaint();
}

void TStringGridList::ShowCurrentLineCaption() {
    if (OnShowCurrentLineCaptionEvent)
        OnShowCurrentLineCaptionEvent(this, Number6(Row()) + QStringLiteral(" / ") + Number6(RowCount() - 1));
}

void TStringGridList::ShowCurrentLine(int32_t ARow) {
    const int32_t visible = VisibleRowCount();
    if (ARow < TopRow() || ARow >= TopRow() + visible) {
        // The row goes to the middle, but not so far that space stays empty below the last row.
        // With RowCount 101 and 10 visible rows, row 50 gives top 45, while row 100 gives min(95,
        // 91) = 91, showing rows 91 to 100.
        const int32_t top = std::min(ARow - visible / 2, RowCount() - visible);
        SetTopRow(std::max(FixedRows(), top));
    }
    if (ARow >= FixedRows() && ARow < RowCount()) SetRow(ARow);
}

// ---- keys

bool TStringGridList::KeyDownA(int Key, Qt::KeyboardModifiers Shift) {
    const int32_t cur = Row();
    if (cur < 1 || cur >= RowCount()) return false;
    const int32_t last = RowCount() - 1;
    int32_t target;
    switch (Key) {
    case Qt::Key_PageUp:
        // A page keeps one row in common with the last view: from row 25 with 10 visible rows,
        // Page Up goes to 16 and Page Down to 34.
        target = std::max(1, cur - VisibleRowCount() + 1);
        break;
    case Qt::Key_PageDown:
        target = std::min(last, cur + VisibleRowCount() - 1);
        break;
    case Qt::Key_End:
        target = last;
        break;
    case Qt::Key_Home:
        target = 1;
        break;
    case Qt::Key_Up:
        target = std::max(1, cur - 1);
        break;
    case Qt::Key_Down:
        target = std::min(last, cur + 1);
        break;
    default:
        return false;
    }
    // A movement key is always the list's own: the table would move across columns for some of them.
    if (target == cur) return true;
    MoveKeyDowned = true;
    const bool ctrl = Shift & Qt::ControlModifier, shift = Shift & Qt::ShiftModifier;
    // Ctrl alone moves the current row and leaves marks and anchor as they are; a frozen selection
    // treats the movement keys the same way.
    if (DidSelectFreeze || (ctrl && !shift)) {
        MoveCurrent(target);
        ShowCurrentLineCaption();
        return true;
    }
    if (shift && !ctrl) {
        // The anchor stays put, so repeated keys stretch or shrink one range: from anchor 4,
        // target 7 marks 4 to 7 and a following target 6 leaves 4 to 6.
        MarkOnly(SelectStartRow >= 1 ? SelectStartRow : 1, target);
    } else if (ctrl && shift) {
        ApplyGesture(target, true, true);
    } else {
        FlagClear();
        SetRowSelected(target, true);
        SelectStartRow = target;
    }
    MoveCurrent(target);
    SelectStopRow = target;
    Repaint();
    ShowCurrentLineCaption();
    return true;
}

void TStringGridList::KeyUpA(int /*Key*/, Qt::KeyboardModifiers /*Shift*/) {
    MoveKeyDowned = false;
    ShowCurrentLineCaption();
}

void TStringGridList::keyPressEvent(QKeyEvent* Event) {
    int key = Event->key();
    // The handler gets a local copy of the key. Setting it to 0 stops the event here; another
    // value has no effect on the table, which receives the original event.
    if (OnKeyDown) OnKeyDown(this, key, Event->modifiers());
    if (key == 0) {
        Event->accept();
        return;
    }
    QTableWidget::keyPressEvent(Event);
}

void TStringGridList::keyReleaseEvent(QKeyEvent* Event) {
    QTableWidget::keyReleaseEvent(Event);
    // Auto-repeat produces releases while the key is still held; skipping them keeps MoveKeyDowned
    // set until the real release.
    if (!Event->isAutoRepeat()) KeyUpA(Event->key(), Event->modifiers());
}

// ---- the mouse

int TStringGridList::HeaderHeight() const {
    return horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
}

int32_t TStringGridList::RowAtY(int Y) const {
    if (Y < HeaderHeight()) return -1;
    // Qt counts Y from the viewport's top, below the header. With a header of 20 and rows of 20, Y
    // 45 becomes 25, which is the second visible row.
    const int r = rowAt(Y - HeaderHeight());
    return r < 0 ? -1 : r + 1;
}

void TStringGridList::MouseDownA(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y,
                                 bool DoubleClick) {
    if (MouseOverRow >= 0) {
        const int32_t old = MouseOverRow;
        MouseOverRow = -1;
        InvalidateRow(old);
    }
    const int32_t row = Y < HeaderHeight() ? 0 : RowAtY(Y);
    // The right button just records its cell and returns, so the marks are still intact when the
    // owner reads that position.
    if (Button == Qt::RightButton) {
        RightMouseDownCol = columnAt(X);
        RightMouseDownRow = row;
        return;
    }
    if (Button != Qt::LeftButton || row < 1) return;
    if (DoubleClick) {
        if (OnDoubleClickEvent) OnDoubleClickEvent(this);
        return;
    }
    setSelectionBehavior(QAbstractItemView::SelectRows);
    if (!DidSelectFreeze && !(Shift & Qt::AltModifier)) {
        SelectStarted = true;
        const bool ctrl = Shift & Qt::ControlModifier, shift = Shift & Qt::ShiftModifier;
        lastDragCtrl_ = ctrl;
        lastDragShift_ = shift;
        if (ctrl && shift) {
            ApplyGesture(row, true, true);
            if (SelectStartRow < 1) SelectStartRow = std::max(1, Row());
        } else if (ctrl) {
            Ctrl_SelectStart = true;
            // The clicked row is flipped and its new state remembered, so a drag from here gives
            // that state to the rows it passes: starting on a marked row it unmarks them.
            Ctrl_Selected = !RowSelected(row);
            SetRowSelected(row, Ctrl_Selected);
            SelectStartRow = row;
        } else if (shift) {
            MarkOnly(SelectStartRow >= 1 ? SelectStartRow : 1, row);
        } else {
            FlagClear();
            SetRowSelected(row, true);
            SelectStartRow = row;
        }
        SelectStopRow = row;
        Repaint();
    }
    MoveCurrent(row);
    ShowCurrentLineCaption();
}

void TStringGridList::MouseMoveA(Qt::KeyboardModifiers /*Shift*/, int X, int Y) {
    ScrollType = 0;
    const int clientHeight = viewport()->height() + HeaderHeight();
    if (SelectStarted && !DidSelectFreeze && X >= 0 && X < viewport()->width()) {
        // With TopRow 5, 10 visible rows and RowCount 21, the last visible row is 14 and the last
        // data row 20, so rows remain below and the lower edge may scroll.
        const bool hiddenBelow = TopRow() + VisibleRowCount() - 1 < RowCount() - 1;
        if (Y < HeaderHeight() && Y >= 0 && TopRow() > 1) {
            ScrollType = 1;
            Timer1->start();
            return;
        }
        // The band is one row high at the bottom of the client area. From here on the timer
        // extends the selection, even while the pointer rests.
        if (Y > clientHeight - DefaultRowHeight() && hiddenBelow) {
            ScrollType = 2;
            Timer1->start();
            return;
        }
    }
    Timer1->stop();
    int32_t row = RowAtY(Y);
    if (!SelectStarted) {
        // Hovering is followed outside a drag only. Both the row left and the row entered are
        // redrawn, as both change their look.
        if (row >= 1 && row != MouseOverRow) {
            const int32_t old = MouseOverRow;
            MouseOverRow = row;
            if (old >= 1) InvalidateRow(old);
            InvalidateRow(row);
        }
        return;
    }
    if (DidSelectFreeze) return;
    if (Y < HeaderHeight()) row = TopRow();
    if (row < 1) return;
    ApplyGesture(row, Ctrl_SelectStart || lastDragCtrl_, lastDragCtrl_ && lastDragShift_);
    MoveCurrent(row);
    SelectStopRow = row;
    ShowCurrentLineCaption();
}

void TStringGridList::MouseUpA(Qt::MouseButton /*Button*/, Qt::KeyboardModifiers /*Shift*/, int X, int Y) {
    Timer1->stop();
    ScrollType = 0;
    if (SelectStarted) {
        SelectStarted = false;
        const bool inside = X >= 0 && X < viewport()->width();
        const int32_t lastVisible = TopRow() + VisibleRowCount() - 1;
        if (inside && Y < HeaderHeight()) {
            MoveCurrent(TopRow());
            SelectStopRow = TopRow();
        } else if (inside && Y > HeaderHeight() + VisibleRowCount() * DefaultRowHeight()) {
            MoveCurrent(std::min(lastVisible, RowCount() - 1));
            SelectStopRow = Row();
        } else if (const int32_t row = RowAtY(Y); row >= 1) {
            SelectStopRow = row;
        }
    }
    if (DidSelectFreeze) Repaint();
}

void TStringGridList::mousePressEvent(QMouseEvent* Event) {
    QTableWidget::mousePressEvent(Event);
    const QPoint p = Event->position().toPoint();
    // Event positions are relative to the viewport, while MouseDownA expects them from the top of
    // the whole grid, header included.
    MouseDownA(Event->button(), Event->modifiers(), p.x(), p.y() + HeaderHeight(), false);
}

void TStringGridList::mouseDoubleClickEvent(QMouseEvent* Event) {
    QTableWidget::mouseDoubleClickEvent(Event);
    const QPoint p = Event->position().toPoint();
    MouseDownA(Event->button(), Event->modifiers(), p.x(), p.y() + HeaderHeight(), true);
}

void TStringGridList::mouseMoveEvent(QMouseEvent* Event) {
    // The table's own drag handling would move the current cell on its own terms.
    const QPoint p = Event->position().toPoint();
    MouseMoveA(Event->modifiers(), p.x(), p.y() + HeaderHeight());
}

void TStringGridList::mouseReleaseEvent(QMouseEvent* Event) {
    QTableWidget::mouseReleaseEvent(Event);
    const QPoint p = Event->position().toPoint();
    MouseUpA(Event->button(), Event->modifiers(), p.x(), p.y() + HeaderHeight());
}

void TStringGridList::leaveEvent(QEvent* Event) {
    QTableWidget::leaveEvent(Event);
    if (MouseOverRow >= 1 && !SelectStarted) {
        const int32_t old = MouseOverRow;
        MouseOverRow = -1;
        InvalidateRow(old);
    }
}

void TStringGridList::changeEvent(QEvent* Event) {
    QTableWidget::changeEvent(Event);
    if (Event->type() == QEvent::FontChange) SetRowMargin(FRowMargin);
}

// ---- the timer

void TStringGridList::Timer1Timer() {
    if (!SelectStarted) {
        Timer1->stop();
        return;
    }
    if (ScrollType == 1)
        TimerDrawSelection_Upward();
    else if (ScrollType == 2)
        TimerDrawSelection_Downward();
}

void TStringGridList::TimerDrawSelection_Upward() {
    // ShowCurrentLineCaption runs the owner's callback; should that process events, a further tick
    // arrives in the middle of this one and is dropped here.
    if (TimerDrawing) return;
    TimerDrawing = true;
    if (TopRow() > 1) SetTopRow(TopRow() - 1);
    const int32_t row = TopRow();
    ApplyGesture(row, Ctrl_SelectStart || lastDragCtrl_, lastDragCtrl_ && lastDragShift_);
    SetRow(row);
    SelectStopRow = row;
    ShowCurrentLineCaption();
    TimerDrawing = false;
}

void TStringGridList::TimerDrawSelection_Downward() {
    if (TimerDrawing) return;
    TimerDrawing = true;
    if (TopRow() + VisibleRowCount() - 1 < RowCount() - 1) SetTopRow(TopRow() + 1);
    // Computed after the scroll, so that it names the row that has just come into view; the
    // minimum holds it to the last data row.
    const int32_t row = std::min(TopRow() + VisibleRowCount() - 1, RowCount() - 1);
    ApplyGesture(row, Ctrl_SelectStart || lastDragCtrl_, lastDragCtrl_ && lastDragShift_);
    SetRow(row);
    SelectStopRow = row;
    ShowCurrentLineCaption();
    TimerDrawing = false;
}

// ---- geometry

QPoint TStringGridList::GetPointFromCell(int32_t ACol, int32_t ARow) const {
    int x = -1, y = -1;
    if (ACol >= 0 && ACol < columnCount()) {
        const int cx = columnViewportPosition(ACol);
        // A column cut off on the left still counts as visible and is reported at 0; one wholly
        // outside keeps -1.
        if (cx + columnWidth(ACol) > 0 && cx < viewport()->width()) x = std::max(0, cx);
    }
    if (ARow == 0) {
        y = 0;
    } else if (ARow >= 1 && ARow < RowCount()) {
        const int cy = rowViewportPosition(ARow - 1);
        if (cy >= 0 && cy < viewport()->height()) y = cy + HeaderHeight();
    }
    return {x, y};
}

QRect TStringGridList::GetRectFromCell(int32_t ACol, int32_t BCol, int32_t ARow) const {
    const QPoint a = GetPointFromCell(ACol, ARow), b = GetPointFromCell(BCol, ARow);
    if (a.x() < 0 || a.y() < 0 || b.x() < 0) return {QPoint(-1, -1), QPoint(-1, -1)};
    const int height = ARow == 0 ? HeaderHeight() : DefaultRowHeight();
    // QRect takes the bottom right corner as part of the rectangle, hence the - 1: top 40 and
    // height 20 end at 59.
    return {QPoint(a.x(), a.y()),
            QPoint(columnViewportPosition(BCol) + columnWidth(BCol) - 1, a.y() + height - 1)};
}

QRect TStringGridList::GetRectFromRow(int32_t ARow) const {
    int first = -1, last = -1;
    for (int32_t c = 0; c < columnCount(); ++c) {
        if (GetPointFromCell(c, ARow).x() < 0) continue;
        if (first < 0) first = c;
        last = c;
    }
    if (first < 0) return {QPoint(-1, -1), QPoint(-1, -1)};
    return GetRectFromCell(first, last, ARow);
}

QRect TStringGridList::GetRectFromRows(int32_t ARow, int32_t BRow) const {
    const QRect a = GetRectFromRow(ARow), b = GetRectFromRow(BRow);
    if (a.top() < 0 || b.top() < 0) return {QPoint(-1, -1), QPoint(-1, -1)};
    return {QPoint(a.left(), std::max(0, a.top() - 3)), QPoint(std::max(a.right(), b.right()), b.bottom())};
}

void TStringGridList::InvalidateRow(int32_t ARow) {
    if (ARow == 0) {
        horizontalHeader()->viewport()->update();
        return;
    }
    const QRect r = GetRectFromRow(ARow);
    // The rectangle is in whole-grid positions and the viewport starts below the header, so the
    // header height is taken off again. A row out of view has top -1 and needs no redraw.
    if (r.top() >= 0) viewport()->update(r.translated(0, -HeaderHeight()));
}

void TStringGridList::InvalidateRows(int32_t ARow, int32_t BRow) {
    const QRect r = GetRectFromRows(ARow, BRow);
    if (r.top() >= 0) viewport()->update(r.translated(0, -HeaderHeight()));
}

void TStringGridList::Repaint() {
    viewport()->update();
}

// ---- ranges

void TStringGridList::SetSelectRange(int32_t& Start, int32_t& Stop) const {
    // On an empty list -1 and -1 become 1 and 0, swapped to 0 and 1; SetRowSelected ignores both
    // rows, so nothing is marked.
    if (Start == -1) Start = FixedRows();
    if (Stop == -1) Stop = RowCount() - 1;
    if (Start > Stop) std::swap(Start, Stop);
}

void TStringGridList::Select(int32_t Start, int32_t Stop) {
    SetSelectRange(Start, Stop);
    for (int32_t r = Start; r <= Stop; ++r)
        SetRowSelected(r, true);
    Repaint();
}

void TStringGridList::Select_Remove(int32_t Start, int32_t Stop) {
    SetSelectRange(Start, Stop);
    for (int32_t r = Start; r <= Stop; ++r)
        SetRowSelected(r, false);
    Repaint();
}

void TStringGridList::Select_Reverse(int32_t Start, int32_t Stop) {
    SetSelectRange(Start, Stop);
    for (int32_t r = Start; r <= Stop; ++r)
        SetRowSelected(r, !RowSelected(r));
    Repaint();
}
