// The window-options dialog opened from the main window: "個別オプション(&O)" on the settings page, each
// page item on its page for the active document (from the main menu and from the document window's
// twin), the status bar's option panel; Cancel changes nothing and every busy flag is cleared.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

#include "../documents/DocumentWindowFixture.h"
#include "ModalTestUtil.h"
#include "shell/EditorMainF_Options.h"
#include "shell/EditorMainF_StatusBar.h"

namespace {

// Picks Item and cancels the options dialog it shows; the page it was shown on, empty when none.
QString PageShownBy(QAction* Item) {
    QString page;
    whenShown<TOptionForm>([&](TOptionForm* d) {
        page = d->ActivePageName();
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    Item->trigger();
    QTest::qWait(20);
    return page;
}

TEST(WindowOptionItems, EachItemOpensItsPageAndCancelChangesNothing) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    TOptionForm* form = OptionDatas().OptionForm;
    ASSERT_NE(form, nullptr);
    const TWindowOptionValues cur = form->Cur;
    auto* all = f.main.menuBar()->findChild<QAction*>(QStringLiteral("IndividualOptionItem"));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(PageShownBy(all), QStringLiteral("TabSheet_Set"));
    for (int n = 0; n < 9; ++n) {
        SCOPED_TRACE(OptionPageItemName(n));
        auto* item = f.main.menuBar()->findChild<QAction*>(QString::fromLatin1(OptionPageItemName(n)));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        EXPECT_EQ(PageShownBy(item), QString::fromLatin1(OptionPageOfItem(n)));
        QAction* twin = w->ChildMenuItem(QStringLiteral("CHI_") + QString::fromLatin1(OptionPageItemName(n)));
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(PageShownBy(twin), QString::fromLatin1(OptionPageOfItem(n)));
        EXPECT_FALSE(MirezaDatas().AppWorking);
        EXPECT_FALSE(w->CHI_Working);
        EXPECT_FALSE(OptionDatas().DoLoadChangedColors);
    }
    EXPECT_EQ(form->Cur, cur);
    // The page the user left open comes back for the same document.
    whenShown<TOptionForm>([&](TOptionForm* d) {
        d->findChild<QTabWidget*>(QStringLiteral("PageControl_Show"))->setCurrentIndex(2);
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    f.main.OptionPageItemClick(2);
    QString sub;
    whenShown<TOptionForm>([&](TOptionForm* d) {
        sub = d->findChild<QTabWidget*>(QStringLiteral("PageControl_Show"))->currentWidget()->objectName();
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    f.main.OptionPageItemClick(2);
    EXPECT_EQ(sub, QStringLiteral("TabSheet_Show3"));
}

TEST(WindowOptionItems, ARightClickOnTheStatusBarsOptionPanel) {
    DocumentWindowFixture f;
    ASSERT_NE(f.Open(), nullptr);
    ASSERT_NE(f.main.EditorStatusBar, nullptr);
    int32_t left = 0;
    for (int i = 0; i < 4; ++i)
        left += f.main.EditorStatusBar->Widths[size_t(i)];
    QString page;
    // The dialog opens once the click has been handled.
    f.main.EditorStatusBarMouseDown(Qt::RightButton, false, left + 2);
    whenShown<TOptionForm>([&](TOptionForm* d) {
        page = d->ActivePageName();
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    QTest::qWait(200);
    EXPECT_EQ(page, QStringLiteral("TabSheet_Set"));
    EXPECT_FALSE(MirezaDatas().AppWorking);
    f.main.EditorStatusBarMouseUp();
}

} // namespace
