/*
 * Wraps the buttons of a toolbar into rows by hand while Qt's own toolbar layout is disabled.
 * Arrange does both the measuring and the placing: the size hints call it to learn the extent,
 * Rearrange calls it to set geometry. Rearrange follows resize, layout, show, style, font and
 * action events. It announces a new size only when the extent differs from the one in extent_, so
 * the layout request it causes finds nothing changed and the exchange ends.
 */
#include "WrapToolBar.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>
#include <QLayout>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// The size a widget of the bar takes: its hint within its own bounds (a fixed-size spacer has none).
QSize ItemSize(const QWidget* W) {
    QSize s = W->sizeHint();
    if (!s.isValid()) s = W->minimumSize();
    return s.expandedTo(W->minimumSize()).boundedTo(W->maximumSize());
}

} // namespace

TWrapToolBar::TWrapToolBar(QWidget* Parent) : QToolBar(Parent) {}

void TWrapToolBar::SetWrap(bool Wrap) {
    if (Wrap == wrap_) return;
    wrap_ = Wrap;
    // The toolbar's own layout keeps one row and sends the rest to its extension menu: it is off while
    // the buttons are wrapped here.
    if (QLayout* l = layout()) {
        l->setEnabled(!wrap_);
        // Sizes cached by the layout date from before it was turned off, so it has to compute its
        // single row afresh.
        if (!wrap_) l->invalidate();
    }
    // With 0 stored, Rearrange takes any real extent for a change; turned off, Rearrange returns
    // at once and updateGeometry below announces the plain hint.
    extent_ = 0;
    Rearrange();
    updateGeometry();
}

// Example, horizontal without margins, spacing 2, Length 100, three buttons of 40x20: they would
// start at 0, 42 and 84, but 84 + 40 exceeds 100, so the third opens a second row at across 22 and
// the result is 42.
int TWrapToolBar::Arrange(int Length, bool Place) const {
    const bool horizontal = orientation() == Qt::Horizontal;
    const QLayout* l = layout();
    const QMargins m = l ? l->contentsMargins() : QMargins();
    const int spacing = l ? std::max(0, l->spacing()) : 0;
    const int start = horizontal ? m.left() : m.top();
    const int stop = Length - (horizontal ? m.right() : m.bottom());
    const int across0 = horizontal ? m.top() : m.left();
    struct TItem {
        QWidget* W;
        QSize S;
    };
    std::vector<TItem> row;
    int across = across0, extent = 0;
    // A row is placed only when complete, because its widgets all get the extent of the largest
    // one.
    const auto flush = [&] {
        if (row.empty()) return;
        int along = start;
        for (const TItem& it : row) {
            const int len = horizontal ? it.S.width() : it.S.height();
            if (Place) {
                const QRect r = horizontal ? QRect(along, across, len, extent) : QRect(across, along, extent, len);
                it.W->setGeometry(r);
                if (it.W->isHidden()) it.W->show();
            }
            along += len + spacing;
        }
        across += extent + spacing;
        row.clear();
        extent = 0;
    };
    int along = start;
    for (QAction* a : actions()) {
        QWidget* w = widgetForAction(a);
        if (!w) continue;
        if (!a->isVisible()) {
            // The disabled layout no longer hides the widget of an invisible action.
            if (Place && !w->isHidden()) w->hide();
            continue;
        }
        const QSize s = ItemSize(w);
        const int len = horizontal ? s.width() : s.height();
        // An empty row takes its first widget even when that is longer than the bar.
        if (!row.empty() && along + len > stop) {
            flush();
            along = start;
        }
        row.push_back({w, s});
        extent = std::max(extent, horizontal ? s.height() : s.width());
        along += len + spacing;
    }
    flush();
    // Each row adds a spacing after it; the last one is taken off again, unless there was no row.
    const int end = across == across0 ? across0 : across - spacing;
    return end + (horizontal ? m.bottom() : m.right());
}

int TWrapToolBar::WrappedExtent(int Length) const {
    return Arrange(Length, false);
}

void TWrapToolBar::Rearrange() {
    if (!wrap_) return;
    // The extension button of the toolbar's own layout has nothing to offer while wrapping.
    for (QToolButton* b : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (b->objectName() == QStringLiteral("qt_toolbar_ext_button")) b->hide();
    const bool horizontal = orientation() == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    const int extent = Arrange(length, true);
    if (extent != extent_) {
        extent_ = extent;
        updateGeometry();
    }
}

QSize TWrapToolBar::sizeHint() const {
    const QSize hint = QToolBar::sizeHint();
    if (!wrap_) return hint;
    const bool horizontal = orientation() == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    // Before the bar has a length, one row of its buttons.
    const int extent = WrappedExtent(length > 0 ? length : (horizontal ? hint.width() : hint.height()));
    return horizontal ? QSize(hint.width(), std::max(extent, 0)) : QSize(std::max(extent, 0), hint.height());
}

QSize TWrapToolBar::minimumSizeHint() const {
    if (!wrap_) return QToolBar::minimumSizeHint();
    const QSize hint = sizeHint();
    // Along the bar it may shrink to one button; across, it needs its rows.
    return orientation() == Qt::Horizontal ? QSize(0, hint.height()) : QSize(hint.width(), 0);
}

bool TWrapToolBar::event(QEvent* Event) {
    // The base class goes first, so that Arrange measures the state it leaves.
    const bool done = QToolBar::event(Event);
    if (wrap_) {
        switch (Event->type()) {
        case QEvent::Resize:
        case QEvent::LayoutRequest:
        case QEvent::Show:
        case QEvent::StyleChange:
        case QEvent::FontChange:
            Rearrange();
            break;
        default:
            break;
        }
    }
    return done;
}

void TWrapToolBar::actionEvent(QActionEvent* Event) {
    // The base class creates or removes the action's widget, which widgetForAction has to reflect
    // before the rows are made.
    QToolBar::actionEvent(Event);
    if (wrap_) Rearrange();
}
