// Pop-up menus and help from a test: a menu opened where a right click would open it, the items it
// shows, an item picked with the mouse, and the help topics the program asks for.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QList>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/Launcher.h"

// Records the help topics asked for while it lives; starts and opens nothing.
struct HelpTopics : plat::ILauncher {
    QList<int> Topics;
    plat::ILauncher* previous = plat::SetLauncher(this);
    ~HelpTopics() override { plat::SetLauncher(previous); }
    bool StartProgram(const QString&, const QStringList&, const QString&) override { return true; }
    bool OpenDocument(const QUrl&) override { return true; }
    bool ShowHelpFile(int Topic) override {
        Topics << Topic;
        return true;
    }
};

// Opens Menu where a right click at Pos of Widget would, and gives the object names of the items it
// shows (separators left out).
inline QStringList PopupItems(QMenu* Menu, QWidget* Widget, QPoint Pos) {
    QContextMenuEvent e(QContextMenuEvent::Mouse, Pos, Widget->mapToGlobal(Pos));
    QApplication::sendEvent(Widget, &e);
    QTest::qWait(20);
    QStringList shown;
    for (QAction* a : Menu->actions())
        if (a->isVisible() && !a->isSeparator()) shown << a->objectName();
    return shown;
}

// Clicks the item Name of the menu that shows and lets its command run.
inline void Pick(QMenu* Menu, const char* Name) {
    QAction* a = Menu->findChild<QAction*>(QString::fromLatin1(Name));
    ASSERT_NE(a, nullptr) << Name;
    ASSERT_TRUE(Menu->isVisible() && a->isVisible() && a->isEnabled()) << Name;
    QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(a).center());
    QTest::qWait(20);
}
