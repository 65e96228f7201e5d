// The program's end asks once how its documents close (TConfirmWhenClosingForm). A whole program run
// by a test answers it with this.
#pragma once

#include "shell/ConfirmWhenClosingF.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// From now on, every closing confirmation that shows is answered with OK and Method (0 neither ask
// nor save, 1 ask one by one, 2 save all first). The answering stops with Owner.
inline void AnswerClosingConfirmations(QObject* Owner, int Method = 0) {
    auto* timer = new QTimer(Owner);
    QObject::connect(timer, &QTimer::timeout, Owner, [Method] {
        if (auto* d = qobject_cast<TConfirmWhenClosingForm*>(QApplication::activeModalWidget())) {
            d->MethodRadios[Method]->setChecked(true);
            d->OkBtn->click();
        }
    });
    timer->start(10);
}
