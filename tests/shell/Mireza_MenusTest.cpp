/*
 * Checks the menu bar and the popup menu that are built from one command template. The template
 * gives each command its number, picture and key, and a table of handlers decides which commands
 * can run. Tests find an action by its number, whichever menu or sub-menu it sits in. Key changes
 * are made in the template and then copied to the built menus.
 */
#include "Mireza_Commands.h"
#include "Mireza_Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

TEST(MainMenus, NoDocumentMenuRunsOnlyBoundCommands) {
    int ran = 0;
    // Only command 118 has a handler, so it is the one command that may be enabled. The counter
    // shows whether a trigger really ran something.
    const TCommandHandlers handlers{{118, [&] { ++ran; }}};
    const auto temp = BuildTempMenu();
    QMenuBar bar;
    BuildMainEditorMenu(&bar, *temp, handlers);

    // The template's top items before index tmFile do not belong to the bar, so the count is the
    // template's less tmFile.
    ASSERT_EQ(bar.actions().size(), temp->Count() - tmFile);
    EXPECT_EQ(bar.actions().front()->text(), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(bar.actions().back()->text(), QStringLiteral("ヘルプ(&H)"));

    QAction* exitItem = FindCommandAction(&bar, 118);
    ASSERT_NE(exitItem, nullptr);
    EXPECT_EQ(exitItem->objectName(), QStringLiteral("ExitItem"));
    EXPECT_TRUE(exitItem->isEnabled());
    exitItem->trigger();
    EXPECT_EQ(ran, 1);

    // A command whose handler is not built yet is there, numbered, and disabled.
    QAction* newItem = FindCommandAction(&bar, 101);
    ASSERT_NE(newItem, nullptr);
    EXPECT_FALSE(newItem->isEnabled());
    // Qt ignores a trigger on a disabled action, so the counter stays at 1.
    newItem->trigger();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ActionImageIndex(newItem), 0);
    // The key is kept in two forms, as the template's number and as the QKeySequence that Qt
    // reacts to. Both have to agree.
    EXPECT_EQ(ActionShortCut(newItem), scCtrl | 'N');
    EXPECT_EQ(newItem->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(newItem->statusTip(), QStringLiteral("新規作成"));

    // Every command of the template is reachable by its number, sub-menus included, and a sub-menu
    // with nothing that runs is disabled.
    std::function<void(const TMenuItem&)> walk = [&](const TMenuItem& item) {
        // Items with children are walked into and not looked up themselves, and separators, with
        // the caption "-", carry no command. A failed assertion ends only the current call of
        // walk.
        for (int32_t i = 0; i < item.Count(); ++i) {
            const TMenuItem& sub = *item.Item(i);
            if (sub.Count() > 0) {
                walk(sub);
            } else if (sub.Caption != QLatin1String("-")) {
                QAction* a = FindCommandAction(&bar, sub.Tag);
                ASSERT_NE(a, nullptr) << sub.Name.toStdString();
                EXPECT_EQ(ActionImageIndex(a), sub.ImageIndex) << sub.Name.toStdString();
            }
        }
    };
    for (int32_t i = tmFile; i < temp->Count(); ++i)
        walk(*temp->Item(i));
    auto* fileSet = bar.findChild<QMenu*>(QStringLiteral("FileSetItem"));
    ASSERT_NE(fileSet, nullptr);
    // A sub-menu is switched off through its menuAction, the action that stands for it in the
    // parent menu.
    EXPECT_FALSE(fileSet->menuAction()->isEnabled());
    // Neither 0 nor an unknown number finds an action, so items without a command cannot be picked
    // up by mistake.
    EXPECT_EQ(FindCommandAction(&bar, 0), nullptr);
    EXPECT_EQ(FindCommandAction(&bar, 999999), nullptr);
}

TEST(MainMenus, PopupAndKeysFollowTheTemplate) {
    const TCommandHandlers handlers{{118, [] {}}};
    auto temp = BuildTempMenu();
    QMenuBar bar;
    QMenu popup;
    BuildMainEditorMenu(&bar, *temp, handlers);
    BuildMainPopupMenu(&popup, *temp, handlers);

    QAction* popExit = FindCommandAction(&popup, 118);
    ASSERT_NE(popExit, nullptr);
    // The popup's copy of a command has the same number but its own object name, ExitPopItem
    // beside ExitItem.
    EXPECT_EQ(popExit->objectName(), QStringLiteral("ExitPopItem"));
    EXPECT_TRUE(popExit->isEnabled());
    int separators = 0;
    for (QAction* a : popup.actions())
        separators += a->isSeparator();
    EXPECT_EQ(separators, 3);
    QAction* popDiskFind = FindCommandAction(&popup, 314);
    ASSERT_NE(popDiskFind, nullptr);
    EXPECT_EQ(popDiskFind->objectName(), QStringLiteral("DiskFindPopItem"));

    // A key the user gave a command in the template reaches both menus; a key taken away goes too.
    FindCommandByTag(*temp, 118)->ShortCut = scCtrl | 'Q';
    FindCommandByTag(*temp, 101)->ShortCut = 0;
    // The built menus hold their own copies of the keys, so the two changes above reach them only
    // through this call. A key of 0 clears the shortcut.
    CopyShortCutsFrom(*temp, &bar, &popup);
    EXPECT_EQ(FindCommandAction(&bar, 118)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_EQ(ActionShortCut(FindCommandAction(&popup, 118)), scCtrl | 'Q');
    EXPECT_TRUE(FindCommandAction(&bar, 101)->shortcut().isEmpty());
    EXPECT_EQ(ActionShortCut(FindCommandAction(&popup, 101)), 0);
}
