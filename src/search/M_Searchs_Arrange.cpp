// Placing the search progress window beside the list window a run works through.
#include "M_Searchs.h"

#include <QRect>
#include <QWidget>

#include "foundation/M_WinPoses.h"

void TSearch::ArrangeForm(QWidget* AProgressForm, QWidget* AListForm) {
    if (!AProgressForm || !AListForm || !AProgressForm->isVisible() || !AListForm->isVisible()) return;
    // Only windows of their own are stacked; a docked list stays where its dock holds it.
    if (!AProgressForm->isWindow() || !AListForm->isWindow()) return;
    QRect work;
    GetScreenClientRect(work);
    AProgressForm->move(AProgressForm->frameGeometry().left(), work.top());
    ArrangeForm_Bottom(AProgressForm->frameGeometry().height(), 0, AListForm);
}
