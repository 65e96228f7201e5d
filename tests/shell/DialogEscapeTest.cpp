// Escape in a dialog of the running program: on an open drop-down it closes the drop-down only; with
// no drop-down open it closes the dialog.
#include "EditorMainF.h"
#include "TestSupport.h"
#include "fileio/File_OpenF.h"
#include "fileio/File_SaveF.h"
#include "foundation/AppWinFix.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Opens Box's drop-down, presses Escape in it and reports whether the drop-down closed.
bool escapeClosesDropDown(QComboBox* Box) {
    Box->setFocus();
    Box->showPopup();
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 30000)) return false;
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* target = popup->focusWidget() ? popup->focusWidget() : popup;
    QTest::keyClick(target, Qt::Key_Escape);
    return QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 30000);
}

} // namespace

TEST(DialogEscape, AnOpenDropDownTakesEscapeAndTheDialogStays) {
    TEditorMainForm main;
    main.FormCreate();
    main.show();
    struct Row {
        const char* Name;
        std::function<TDlgForm*()> Make;
        std::function<QComboBox*(TDlgForm*)> Box;
    } rows[] = {
        {"open: encoding",
         [&] {
             GetOwnerHandle(&main);
             return new TFile_OpenForm(&main);
         },
         [](TDlgForm* f) { return static_cast<TFile_OpenForm*>(f)->CharCodeComboBox; }},
        {"open: file name history",
         [&] {
             GetOwnerHandle(&main);
             return new TFile_OpenForm(&main);
         },
         [](TDlgForm* f) { return static_cast<TFile_OpenForm*>(f)->FileNameComboBox; }},
        {"save: encoding",
         [&] {
             GetOwnerHandle(&main);
             return new TFile_SaveForm(&main);
         },
         [](TDlgForm* f) { return static_cast<TFile_SaveForm*>(f)->CharCodeComboBox; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Name);
        QPointer<TDlgForm> form = r.Make();
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        QComboBox* box = r.Box(form);
        box->addItem(QStringLiteral("/tmp/a.txt")); // a history needs an entry to drop down
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        EXPECT_TRUE(escapeClosesDropDown(box));
        QTest::qWait(50);
        EXPECT_TRUE(form && form->isVisible()) << "the dialog closed with its drop-down";
        // With nothing dropped down, Escape still closes the dialog.
        if (form) {
            // The offscreen platform leaves the closed drop-down as the active window.
            QApplication::setActiveWindow(form);
            QTest::keyClick(box, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !form || !form->isVisible(); }, 30000));
        }
        delete form.data();
    }
    main.FormClose();
}
