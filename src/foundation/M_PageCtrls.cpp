/*
 * Searches the pages by object name and changes only the tab's visibility, so page indices stay
 * unchanged.
 */
#include "M_PageCtrls.h"

void ShowTabSheet(QTabWidget* PageControl, const QString& Name, bool Visible) {
    if (!PageControl) return;
    for (int i = 0; i < PageControl->count(); ++i) {
        if (PageControl->widget(i)->objectName() == Name) {
            PageControl->setTabVisible(i, Visible);
            return;
        }
    }
}
