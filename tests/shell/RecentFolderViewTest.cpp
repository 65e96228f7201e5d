// The recent-files window's "view folder" item opens the row's folder through the main window's list
// routine: no selected row and a folder that vanished are told, an existing folder is opened.
#include "../documents/DocumentWindowFixture.h"

#include <gtest/gtest.h>
#include "platform/Launcher.h"
#include "shell/Regis_Dlgs.h"
#include "tools/RecentFilesF.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>
#include <QUrl>

using namespace testsupport;

namespace {

// Registers itself through SetLauncher for its own lifetime, so requested URLs land in Opened and
// nothing is started. Its address is what gets registered, so the object has to live as long as
// the code under test may launch something.
struct OpenedFolders : plat::ILauncher {
    QList<QUrl> Opened;
    // SetLauncher returns the launcher it replaces, and the destructor hands that one back.
    plat::ILauncher* previous = plat::SetLauncher(this);
    ~OpenedFolders() override { plat::SetLauncher(previous); }
    bool StartProgram(const QString&, const QStringList&, const QString&) override { return true; }
    bool OpenDocument(const QUrl& Url) override {
        Opened << Url;
        return true;
    }
    bool ShowHelpFile(int) override { return true; }
};

} // namespace

TEST(RecentFolderView, NoRowAndAVanishedFolderAreToldAnExistingFolderOpens) {
    DocumentWindowFixture f;
    OpenedFolders launcher;
    const QString kept = PathInHome(QStringLiteral("kept/a.txt"));
    const QString gone = PathInHome(QStringLiteral("gone/b.txt"));
    const QString goneDir = QFileInfo(gone).absolutePath();
    // QDir::rmdir succeeds only on an existing, empty folder, so this also proves that the folder
    // was there before it vanished.
    ASSERT_TRUE(QDir().rmdir(goneDir));
    ASSERT_TRUE(QDir().mkpath(PathInHome(QStringLiteral("kept"))));
    RegisAdd_RecentFiles({kept, ccUTF8, 46000.0});
    RegisAdd_RecentFiles({gone, ccUTF8, 46001.0});
    f.main.OpenRecentFiles();
    TRecentFilesForm* form = ToolFormsDatas().RecentFilesForm;
    ASSERT_TRUE(form && form->Window);
    auto* list = form->Window->findChild<QTreeWidget*>(QStringLiteral("RecentFilesListView"));
    QAction* view = form->Window->findChild<QAction*>(QStringLiteral("ExplOpenPopItem"));
    ASSERT_TRUE(list && view);
    // Finds the row by the full path in column 9, so the test need not know the row order. Without
    // a match it records a failure and leaves nothing selected.
    const auto select = [&](const QString& File) {
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(9) == File) {
                list->setCurrentItem(list->topLevelItem(i));
                return;
            }
        ADD_FAILURE() << File.toStdString();
    };

    // A tree widget keeps its current item apart from its selection, so both are cleared to get
    // the "no row" case.
    list->setCurrentItem(nullptr);
    list->clearSelection();
    view->trigger();
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("リストが選択されていません。"));
    EXPECT_TRUE(launcher.Opened.isEmpty());

    select(gone);
    view->trigger();
    EXPECT_EQ(f.responder.LastText(),
              goneDir + QStringLiteral("/\r\nこのフォルダは存在しません。"));
    EXPECT_TRUE(launcher.Opened.isEmpty());

    // The message count taken here must not change below: an existing folder opens without a
    // message.
    const size_t shown = f.responder.Shown.size();
    select(kept);
    view->trigger();
    EXPECT_EQ(f.responder.Shown.size(), shown);
    ASSERT_EQ(launcher.Opened.size(), 1);
    // cleanPath drops a trailing slash, so the comparison holds with or without one in the URL.
    EXPECT_EQ(QDir::cleanPath(launcher.Opened[0].toLocalFile()), PathInHome(QStringLiteral("kept")));
    form->Window->close();
}
