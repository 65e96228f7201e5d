// Picking a document window's items as the user does: clicks through the menu bar and its
// sub-menus, a right click's pop-up group and its sub-menus, and closing the modal window an item
// opens.
#pragma once

#include "DocumentWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <initializer_list>

inline QAction* Named(const QList<QAction*>& Items, const QString& Name) {
    for (QAction* a : Items)
        if (a->objectName() == Name || (a->menu() && a->menu()->objectName() == Name)) return a;
    return nullptr;
}

// Clicks through the menu bar: the top menu Path[0], then each item of the path in the menu the
// previous click opened. False when a step is missing or its menu does not show.
inline bool ClickBarPath(QMenuBar* Bar, std::initializer_list<const char*> Path) {
    auto step = Path.begin();
    QAction* top = Named(Bar->actions(), QString::fromUtf8(*step));
    if (!top || !top->menu()) return false;
    QTest::mouseClick(Bar, Qt::LeftButton, {}, Bar->actionGeometry(top).center());
    QMenu* menu = top->menu();
    while (++step != Path.end()) {
        if (!QTest::qWaitForWindowExposed(menu)) return false;
        QAction* item = Named(menu->actions(), QString::fromUtf8(*step));
        if (!item || !item->isVisible() || !item->isEnabled()) {
            menu->close();
            return false;
        }
        if (!item->menu()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            QCoreApplication::processEvents();
            return true;
        }
        // A sub-menu opens beside its item, as the pointer resting on it opens it.
        QTest::mouseMove(menu, menu->actionGeometry(item).center());
        item->menu()->popup(menu->mapToGlobal(menu->actionGeometry(item).topRight()));
        menu = item->menu();
    }
    return false;
}

// Clicks through the pop-up after a right click in the document's text, its group Group shown:
// the item Path[0], then each item of the path in the sub-menu the previous step opened. False when
// a step is missing, hidden or disabled.
inline bool ClickPopupPath(TChildEditorForm* w, TChildPopupGroup Group, std::initializer_list<const char*> Path) {
    w->ShowPopupGroup(Group);
    QMenu* menu = w->ChildPopupMenu;
    menu->popup(w->mapToGlobal(QPoint(20, 20)));
    for (auto step = Path.begin(); step != Path.end(); ++step) {
        if (!QTest::qWaitForWindowExposed(menu)) return false;
        QAction* item = Named(menu->actions(), QString::fromUtf8(*step));
        if (!item || !item->isVisible() || !item->isEnabled()) {
            menu->close();
            w->ChildPopupMenu->close();
            return false;
        }
        if (!item->menu()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            QCoreApplication::processEvents();
            // A sub-menu opened on its own leaves the pop-up open behind it.
            if (w->ChildPopupMenu->isVisible()) w->ChildPopupMenu->close();
            return true;
        }
        QTest::mouseMove(menu, menu->actionGeometry(item).center());
        item->menu()->popup(menu->mapToGlobal(menu->actionGeometry(item).topRight()));
        menu = item->menu();
    }
    w->ChildPopupMenu->close();
    return false;
}

// Clicks the pop-up item Name after a right click in the document's text.
inline bool ClickPopupItem(TChildEditorForm* w, TChildPopupGroup Group, const char* Name) {
    return ClickPopupPath(w, Group, {Name});
}

// Closes the next modal window once it shows, keeping its title.
struct ModalCloser {
    QString Title;
    QTimer timer;
    ModalCloser() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                Title = modal->windowTitle();
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
                timer.stop();
            }
        });
        timer.start(50);
    }
};
