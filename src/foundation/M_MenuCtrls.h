// Menu item helpers: an ON/OFF check item and enabling a whole sub-menu tree at once.
// A missing item is ignored.
#pragma once

#include <QAction>
#include <QString>

// Checks or unchecks Item and captions it "ON：" + Text or "OFF：" + Text.
void SetMenuItem_Check(QAction* Item, bool Value, const QString& Text);
// Enables or disables Item and, recursively, every item of its sub-menu.
void DoMenuEnabled(QAction* Item, bool Value);
