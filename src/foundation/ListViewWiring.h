// The wiring the list dialogs share: a list's pop-up menu split at a separator between the column
// header and the rows, and the reordering of rows by dragging them inside the list.
// Invariant: a pop-up connection lives as long as the menu it shows.
#pragma once

class QAction;
class QMenu;
class QObject;
class QTreeView;

// A right click on View's rows pops up Menu's items after Separator, one on its column header
// the items before it.
void ListView_ConnectPopupMenu(QTreeView* View, QMenu* Menu, QAction* Separator);
// Lets View's rows be dragged and dropped inside it; its viewport's events pass Watcher's event
// filter first, which moves the rows.
void ListView_EnableRowDrag(QTreeView* View, QObject* Watcher);
