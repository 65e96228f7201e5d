// Menu item helpers: an ON/OFF check item, enabling a whole sub-menu tree at once, and access keys
// that several items of one menu share. A missing item is ignored.
#pragma once

#include <QAction>
#include <QString>

#include <initializer_list>
#include <utility>

// Checks or unchecks Item and captions it "ON：" + Text or "OFF：" + Text.
void SetMenuItem_Check(QAction* Item, bool Value, const QString& Text);
// Enables or disables Item and, recursively, every item of its sub-menu.
void DoMenuEnabled(QAction* Item, bool Value);
// Enables each item of Owner's (found by its object name among Owner's children) as its pair says.
void SetMenuItemsEnabled(const QObject* Owner, std::initializer_list<std::pair<const char*, bool>> States);
// From now on, in every menu of the program, an access key that several shown items share runs
// the only enabled one among them (a key that no enabled item or more than one carries keeps the
// usual stepping between its items). Calling it again changes nothing.
void InstallSharedMenuAccessKeys();
