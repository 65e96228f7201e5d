#include "M_MenuCtrls.h"

#include <QMenu>

void SetMenuItem_Check(QAction* Item, bool Value, const QString& Text) {
    if (!Item) return;
    Item->setCheckable(true);
    Item->setChecked(Value);
    Item->setText((Value ? QStringLiteral("ON：") : QStringLiteral("OFF：")) + Text);
}

void DoMenuEnabled(QAction* Item, bool Value) {
    if (!Item) return;
    Item->setEnabled(Value);
    if (QMenu* sub = Item->menu()) {
        sub->setEnabled(Value);
        for (QAction* child : sub->actions()) DoMenuEnabled(child, Value);
    }
}
