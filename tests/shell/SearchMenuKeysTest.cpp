// The access keys of the search menus: Alt+S opens the main window's search menu and F in it opens
// the search dialog; the document window's own search menu answers F the same way; a key that a
// disabled item carries too still runs the enabled one, and one that two enabled items carry only
// moves between them.
#include "../documents/DocumentWindowFixture.h"
#include "foundation/M_MenuCtrls.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"

#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

bool DialogShowing() {
    TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
    return f && f->isVisible();
}

void CloseDialog() {
    if (TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"))) f->close();
    QCoreApplication::processEvents();
}

// The menu that shows as a pop-up now (the one keys go to).
QMenu* ShownMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

TEST(SearchMenuKeys, AltSThenFOpensTheSearchDialogFromTheMainWindow) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_TRUE(w);
    fx.main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fx.main));
    QTest::keyClick(PaneOf(w), Qt::Key_S, Qt::AltModifier);
    QCoreApplication::processEvents();
    // The search menu of the active document (the main window's own while none is active).
    QMenu* search = ShownMenu();
    ASSERT_TRUE(search) << "Alt+S opens a menu";
    EXPECT_TRUE(search->objectName() == QStringLiteral("CHI_SearchItem") ||
                search->objectName() == QStringLiteral("SearchItem"))
        << search->objectName().toStdString();
    QTest::keyClick(search, Qt::Key_F);
    QCoreApplication::processEvents();
    EXPECT_FALSE(search->isVisible());
    EXPECT_TRUE(DialogShowing());
    CloseDialog();
}

TEST(SearchMenuKeys, TheMainWindowsSearchMenuAnswersF) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_TRUE(w);
    QMenu* search = fx.main.menuBar()->findChild<QMenu*>(QStringLiteral("SearchItem"));
    ASSERT_TRUE(search);
    search->popup(fx.main.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(search));
    QTest::keyClick(search, Qt::Key_F);
    QCoreApplication::processEvents();
    EXPECT_FALSE(search->isVisible());
    EXPECT_TRUE(DialogShowing());
    CloseDialog();
}

TEST(SearchMenuKeys, TheDocumentWindowsSearchMenuAnswersFToo) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_TRUE(w);
    QMenu* search = w->ChildEditorMenu->findChild<QMenu*>(QStringLiteral("CHI_SearchItem"));
    ASSERT_TRUE(search);
    search->popup(fx.main.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(search));
    QTest::keyClick(search, Qt::Key_F);
    QCoreApplication::processEvents();
    EXPECT_FALSE(search->isVisible());
    EXPECT_TRUE(DialogShowing());
    CloseDialog();
}

TEST(SearchMenuKeys, AKeyOfTwoEnabledItemsMovesBetweenThemAndRunsNeither) {
    QWidget owner;
    owner.show();
    QMenu menu(&owner);
    int runs = 0;
    QAction* one = menu.addAction(QStringLiteral("一(&S)"), [&] { ++runs; });
    QAction* two = menu.addAction(QStringLiteral("二(&S)"), [&] { ++runs; });
    QAction* off = menu.addAction(QStringLiteral("三(&T)"), [&] { ++runs; });
    QAction* on = menu.addAction(QStringLiteral("四(&T)"), [&] { ++runs; });
    off->setEnabled(false);
    InstallSharedMenuAccessKeys();
    InstallSharedMenuAccessKeys();
    menu.popup(owner.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(&menu, Qt::Key_S);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(menu.activeAction() == one || menu.activeAction() == two);
    EXPECT_TRUE(menu.isVisible());
    QTest::keyClick(&menu, Qt::Key_T);
    EXPECT_EQ(runs, 1) << "the one enabled item of T runs once";
    EXPECT_FALSE(menu.isVisible());
    (void)on;
}
