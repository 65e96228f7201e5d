// The folder window's property items: each opens the property dialog through the main window's
// routines, which remember the dialog for the activation check, and a name that vanished is told.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "ScriptedResponder.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Regis.h"
#include "shell/EditorMainF_Commands.h"
#include "tools/FolderF.h"

namespace {

// Runs the pop-up item Name of Menu as a click on it would.
void runItem(QMenu* Menu, const char* Name) {
    QAction* a = Menu->findChild<QAction*>(QString::fromLatin1(Name));
    ASSERT_NE(a, nullptr) << Name;
    a->trigger();
}

// Selects the list row that shows Name.
void selectRow(TM_ListView* List, const QString& Name) {
    for (int i = 0; i < List->Count(); ++i)
        if (List->Item(i)->text(2) == Name) {
            List->setCurrentItem(List->Item(i));
            List->Item(i)->setSelected(true);
            return;
        }
    ADD_FAILURE() << Name.toStdString();
}

} // namespace

TEST(FolderProperties, FileAndFolderItemsRememberTheirDialogAndTellAMissingName) {
    RegisOpen();
    ScriptedResponder responder;
    QTemporaryDir tmp;
    QDir d(tmp.path());
    ASSERT_TRUE(d.mkdir(QStringLiteral("sub")));
    {
        QFile f(d.filePath(QStringLiteral("a.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    auto* w = new TFolderForm;
    w->InitDir = tmp.path();
    w->ControlRegPath = QStringLiteral("Test");
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    TCommandDatas& c = CommandDatas();

    struct Row {
        const char* menu;  // "list" or "tree"
        QString row;       // list row to select first, or none
        QString name;      // the remembered name
    } rows[] = {{"list", QStringLiteral("a.txt"), QStringLiteral("a.txt")},
                {"list", QStringLiteral("sub"), QStringLiteral("sub")},
                {"tree", QString(), QDir(tmp.path()).dirName()}};
    for (const Row& r : rows) {
        c.FilePropertyDlgShowing = false;
        c.FilePropertyName.clear();
        if (!r.row.isEmpty()) selectRow(w->FileListView, r.row);
        const size_t shown = responder.Shown.size();
        if (QLatin1String(r.menu) == QLatin1String("list"))
            runItem(w->ListPopupMenu, "FilePropertyPopItem");
        else
            runItem(w->TreePopupMenu, "FolderPropertyPopItem");
        EXPECT_EQ(responder.Shown.size(), shown) << r.name.toStdString();
        EXPECT_TRUE(c.FilePropertyDlgShowing) << r.name.toStdString();
        EXPECT_EQ(c.FilePropertyName, r.name);
        ASSERT_NE(c.FilePropertyDlg, nullptr) << r.name.toStdString();
        EXPECT_EQ(c.FilePropertyDlg->windowTitle(), r.name + QStringLiteral("のプロパティ"));
        c.FilePropertyDlg->close();
    }

    // A listed file that was deleted since: its message, and no dialog is remembered.
    selectRow(w->FileListView, QStringLiteral("a.txt"));
    ASSERT_TRUE(QFile::remove(d.filePath(QStringLiteral("a.txt"))));
    runItem(w->ListPopupMenu, "FilePropertyPopItem");
    EXPECT_TRUE(responder.LastText().endsWith(QStringLiteral("外部ファイルは存在しません。")))
        << responder.LastText().toStdString();
    EXPECT_FALSE(c.FilePropertyDlgShowing);
    // A listed folder that was deleted since.
    selectRow(w->FileListView, QStringLiteral("sub"));
    ASSERT_TRUE(d.rmdir(QStringLiteral("sub")));
    runItem(w->ListPopupMenu, "FilePropertyPopItem");
    EXPECT_TRUE(responder.LastText().endsWith(QStringLiteral("このフォルダは存在しません。")))
        << responder.LastText().toStdString();
    EXPECT_FALSE(c.FilePropertyDlgShowing);

    w->CancelBtn->click();
    delete w;
    RegisClose();
}
