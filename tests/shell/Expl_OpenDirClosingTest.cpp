// A folder-list window still showing when the program ends stores its rows, as closing it would.
#include "../documents/DocumentWindowFixture.h"
#include "TestSupport.h"
#include "tools/Expl_OpenDirF.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

TEST(FolderListClosing, AShowingSelectionWindowStoresItsRowsWhenTheProgramEnds) {
    const QString a = testsupport::PathInHome(QStringLiteral("kept/a"));
    ASSERT_TRUE(QDir().mkpath(a));
    QString itemsKey;
    {
        DocumentWindowFixture fx;
        Expl_OpenDir(&fx.main, 1);
        QCoreApplication::processEvents();
        TExpl_OpenDirForm* form = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TExpl_OpenDirForm*>(w); f && f->isVisible()) form = f;
        ASSERT_TRUE(form);
        form->SetRows({{"1", a}});
        itemsKey = form->SelfRegPath_Items;
        // The fixture ends the main window as the program's end does.
    }
    RegisOpen();
    const std::vector<TFolderListRow> rows = ReadFolderListItems(itemsKey);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Dir, a);
    RegisClose();
}
