// The list editor from a test: which window a history button's list editor is placed over.
#pragma once

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "ModalTestUtil.h"
#include "tools/ListEditF.h"

// Clicks Button, which opens the list editor modally, cancels the editor and gives the window it
// was placed over; the editor's previous opener is set to another window first, so that only the
// button's own setting can name the result.
inline QWidget* ListEditorReferenceOf(QAbstractButton* Button) {
    QWidget before;
    TempStandardForm_ListEdit = &before;
    QWidget* reference = nullptr;
    bool ran = false;
    whenShown<TListEditForm>([&](TListEditForm* e) {
        ran = true;
        reference = e->StandardForm;
        QTest::mouseClick(e->CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(Button, Qt::LeftButton);
    EXPECT_TRUE(ran) << "no list editor showed";
    return reference;
}
