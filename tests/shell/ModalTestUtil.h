// Acting on a modal dialog from a test: the act runs inside the dialog's own event loop.
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Runs act on the modal dialog of class Form as soon as it shows.
template <class Form> void whenShown(std::function<void(Form*)> act) {
    QTimer::singleShot(0, [act] {
        for (int i = 0; i < 300; ++i) {
            if (auto* f = qobject_cast<Form*>(QApplication::activeModalWidget())) {
                act(f);
                return;
            }
            QTest::qWait(10);
        }
        ADD_FAILURE() << "no dialog showed";
    });
}
