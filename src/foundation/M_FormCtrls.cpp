/*
 * Deletes a widget through Qt's deferred deletion instead of destroying it inside the call.
 */
#include "M_FormCtrls.h"

#include <QWidget>

void FormRelease(QWidget* Form) {
    if (Form) Form->deleteLater();
}
