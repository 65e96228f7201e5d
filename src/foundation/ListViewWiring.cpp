/*
 * Routes right clicks on a tree view's rows and on its column header to one shared pop-up routine,
 * and switches on row dragging with Watcher ahead of the viewport's own handling. Both functions
 * only set the view up; the work happens later, in signals and events.
 */
#include "ListViewWiring.h"

#include "Mireza_UiHelpers.h"

#include <QHeaderView>
#include <QMenu>
#include <QTreeView>

void ListView_ConnectPopupMenu(QTreeView* View, QMenu* Menu, QAction* Separator) {
    View->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(View, &QWidget::customContextMenuRequested, Menu, [View, Menu, Separator](const QPoint& Pos) {
        bool handled = false;
        // Pos counts from the viewport, which lies below the header: in a frameless list with a 24
        // pixel header, y 5 becomes y 29 in View.
        ListViewContextPopup(View, View->viewport()->mapTo(View, Pos), handled, Menu, Separator);
    });
    QHeaderView* header = View->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(header, &QWidget::customContextMenuRequested, Menu,
                     [View, header, Menu, Separator](const QPoint& Pos) {
                         bool handled = false;
                         ListViewContextPopup(View, header->viewport()->mapTo(View, Pos), handled, Menu, Separator);
                     });
}

void ListView_EnableRowDrag(QTreeView* View, QObject* Watcher) {
    View->setDragEnabled(true);
    View->setAcceptDrops(true);
    View->viewport()->setAcceptDrops(true);
    View->setDragDropMode(QAbstractItemView::DragDrop);
    View->setDefaultDropAction(Qt::MoveAction);
    View->viewport()->installEventFilter(Watcher);
}
