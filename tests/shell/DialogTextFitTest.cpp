// Every dialog the program makes shows the whole caption of each label, button, check box, radio
// button and group box in the default font, and every control lies inside the window that holds it.
#include "EditorMainF.h"
#include "DialogTextCheck.h"
#include "TestSupport.h"
#include "foundation/AppWinFix.h"
#include "foundation/Mireza_Datas.h"

#include "EveryDialog.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using everydialog::kRows;
using everydialog::Row;

TEST(DialogTextFit, EveryDialogShowsTheWholeTextOfItsControls) {
    TEditorMainForm main;
    main.FormCreate();
    main.show();
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.Name);
        QPointer<QWidget> form = r.Make(&main);
        ASSERT_TRUE(form);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        QTest::qWait(50);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QStringList found = dialogtext::FaultsOnEveryPage(form);
        EXPECT_TRUE(found.isEmpty()) << r.Name << ":\n  " << found.join(QStringLiteral("\n  ")).toStdString();
        if (form) {
            form->hide();
            delete form.data();
        }
    }
    main.FormClose();
}
