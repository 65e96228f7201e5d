// The instances menu as the user sees it in the main window, the result list and a document window:
// its items in order, directly in the menu, with separators between the groups; and an item run from
// it by a click.
#include "../documents/DocumentWindowFixture.h"
#include "EditorMainF_DiskSearchList.h"
#include "Mireza_Commands.h"
#include "Mireza_Menus.h"
#include "Regis_Dlgs.h"
#include "foundation/Mireza_Regis.h"
#include "platform/Registry.h"
#include "search/dialogs/DiskSearchListF.h"
#include "shell/Mireza_Datas.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The menu's rows: "-" for a separator, else the item's name without Prefix and its caption; "[sub]"
// marks a row that opens a sub-menu.
QStringList Rows(const QMenu* Menu, const QString& Prefix) {
    QStringList rows;
    for (const QAction* a : Menu->actions()) {
        if (!a->isVisible()) continue;
        if (a->isSeparator()) {
            rows << QStringLiteral("-");
            continue;
        }
        QString name = a->objectName();
        if (name.startsWith(Prefix)) name.remove(0, Prefix.size());
        rows << name + u' ' + a->text() + (a->menu() ? QStringLiteral(" [sub]") : QString());
    }
    return rows;
}

const QStringList kAppRows = {
    QStringLiteral("AppExecItem もう一つ起動(&A)"),
    QStringLiteral("AppQuitItem 終了(&B)"),
    QStringLiteral("-"),
    QStringLiteral("AppNextItem 次のミレザエディタ(&C)"),
    QStringLiteral("AppPrevItem 前のミレザエディタ(&D)"),
    QStringLiteral("-"),
    QStringLiteral("AppMaximizeItem 最大化(&E)"),
    QStringLiteral("AppMinimizeItem 最小化(&F)"),
    QStringLiteral("AppRestoreItem 元に戻す(&G)"),
    QStringLiteral("-"),
    QStringLiteral("AppArrangeCascadeItem 重ねて並べる(&H)"),
    QStringLiteral("AppArrangeVertItem 上下に並べる(&I)"),
    QStringLiteral("AppArrangeHorzItem 左右に並べる(&J)"),
    QStringLiteral("AppArrangeTileHItem 横長格子状に並べる(&K)"),
    QStringLiteral("AppArrangeTileVItem 縦長格子状に並べる(&L)"),
    QStringLiteral("AppArrangeTile_HNItem 横の数を指定して並べる(&M)"),
    QStringLiteral("AppArrangeTile_VNItem 縦の数を指定して並べる(&N)"),
    QStringLiteral("AppSameSizePosItem 同じサイズで重ねる(&O)"),
    QStringLiteral("-"),
    QStringLiteral("WindowPlaceItem 位置合わせ(&P)"),
    QStringLiteral("-"),
    QStringLiteral("SetUseTempMaxWindowItem 一時的な最大化の設定(&Q)"),
};

// Menu holds the instance commands in order; its last row, which shows the temporary maximum's state,
// is checked by name only.
void ExpectAppRows(const QMenu* Menu, const QString& Prefix) {
    ASSERT_NE(Menu, nullptr) << qPrintable(Prefix);
    QStringList rows = Rows(Menu, Prefix);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows.takeLast().startsWith(QStringLiteral("DoUseTempMaxWindowItem "))) << qPrintable(Prefix);
    EXPECT_EQ(rows, kAppRows) << qPrintable(Prefix + u'\n' + rows.join(u'\n'));
}

} // namespace

TEST(InstancesMenu, ItsItemsStandInOrderWithSeparatorsInEveryWindow) {
    DocumentWindowFixture f;
    ExpectAppRows(f.main.menuBar()->findChild<QMenu*>(QStringLiteral("AppItem")), QString());
    ExpectAppRows(DiskSearchDatas().DSLMenu->findChild<QMenu*>(QStringLiteral("DSL_AppItem")), QStringLiteral("DSL_"));
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    ExpectAppRows(w->ChildEditorMenu->findChild<QMenu*>(QStringLiteral("CHI_AppItem")), QStringLiteral("CHI_"));

    // Keys stored by command number and buttons stored by image number still find the arrangement items.
    const TMenuItem* cascade = FindCommandByTag(TempMenu(), 192);
    ASSERT_NE(cascade, nullptr);
    EXPECT_EQ(cascade->Name, QStringLiteral("AppArrangeCascadeItem"));
    EXPECT_EQ(cascade->Parent()->Name, QStringLiteral("AppItem"));
    EXPECT_EQ(FindItemByImageIndex(TempMenu(), 98), FindCommandByTag(TempMenu(), 199));
    ASSERT_TRUE(AppRegistry()->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("ShortCut\\"), true));
    AppRegistry()->WriteInteger(QStringLiteral("192"), scCtrl | scShift | 'H');
    ::RegisRead_ShortCut();
    f.main.SetMainEditorMenu_ShortCut();
    QAction* shown = f.main.menuBar()->findChild<QAction*>(QStringLiteral("AppArrangeCascadeItem"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+H")));
}

TEST(InstancesMenu, AClickOnAnItemRunsIt) {
    DocumentWindowFixture f;
    f.main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.main));
    QMenuBar* bar = f.main.menuBar();
    QMenu* app = bar->findChild<QMenu*>(QStringLiteral("AppItem"));
    ASSERT_NE(app, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(app->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->isVisible(); }, 10000));
    QAction* item = app->findChild<QAction*>(QStringLiteral("DoUseTempMaxWindowItem"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("OFF：一時的な最大化を使う(&R)"));
    ASSERT_FALSE(ShellDatas().DoUseTempMaxWindow);
    f.responder.Answer({mrYes});
    QTest::mouseClick(app, Qt::LeftButton, {}, app->actionGeometry(item).center());
    EXPECT_TRUE(QTest::qWaitFor([] { return ShellDatas().DoUseTempMaxWindow; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app->isVisible(); }, 10000));
}
