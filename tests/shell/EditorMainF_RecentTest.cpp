// Opening files again: a document closed in this run reopens from the recent-files window by a double
// click on its row, through the open dialog filled with its values; a row whose file is gone says so
// and opens nothing.
#include "fileio/OpenSameFileF.h"
#include "ModalTestUtil.h"
#include "../documents/DocumentWindowFixture.h"
#include "tools/RecentFilesF.h"
#include "workfolders/WorkFilerF.h"

#include <QFile>
#include <QPushButton>
#include <QTreeWidget>

using namespace testsupport;

namespace {

// The recent-files window's row showing File; null when none.
QTreeWidgetItem* RowOf(QTreeWidget* List, const QString& File) {
    for (int i = 0; i < List->topLevelItemCount(); ++i)
        if (List->topLevelItem(i)->text(4) == File) return List->topLevelItem(i);
    return nullptr;
}

void DoubleClick(QTreeWidget* List, QTreeWidgetItem* Item) {
    const QRect r = List->visualItemRect(Item);
    QTest::mouseClick(List->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseDClick(List->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

QTreeWidget* ShownList(TEditorMainForm& Main) {
    Main.OpenRecentFiles();
    TRecentFilesForm* form = ToolFormsDatas().RecentFilesForm;
    if (form && form->Window) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form->Window));
    }
    return form && form->Window ? form->Window->findChild<QTreeWidget*>(QStringLiteral("RecentFilesListView")) : nullptr;
}

} // namespace

TEST(RecentFiles, ADoubleClickReopensAClosedDocument) {
    DocumentWindowFixture f;
    const QString file = PathInHome(QStringLiteral("docs/r.txt"));
    ASSERT_TRUE(f.Open(QStringLiteral("docs/r.txt")));
    ASSERT_TRUE(f.main.CloseFile(file));
    ASSERT_EQ(f.main.GetChildFormFrom(file), nullptr);
    WriteFile(file, "again");

    QTreeWidget* list = ShownList(f.main);
    ASSERT_TRUE(list);
    QTreeWidgetItem* row = RowOf(list, file);
    ASSERT_TRUE(row);
    // The closed document kept its work files: OK asks the same-file question, whose remembered
    // method opens them.
    ModalScript script({{QStringLiteral("File_OpenForm"),
                         [](QWidget* w) {
                             QTimer::singleShot(0, [w] {
                                 QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("OkBtn")), Qt::LeftButton);
                             });
                         }},
                        {QStringLiteral("OpenSameFileForm"),
                         [](QWidget* w) { static_cast<TOpenSameFileForm*>(w)->Exec(); }}});
    DoubleClick(list, row);
    EXPECT_TRUE(script.Done()) << f.responder.LastText().toStdString();
    TChildEditorForm* w = f.main.GetChildFormFrom(file);
    ASSERT_TRUE(w);
    EXPECT_FALSE(MirezaDatas().AppWorking);
    if (ToolFormsDatas().RecentFilesForm->Window) ToolFormsDatas().RecentFilesForm->Window->close();
}

TEST(RecentFiles, ARowWhoseFileIsGoneOpensNothing) {
    DocumentWindowFixture f;
    const QString file = PathInHome(QStringLiteral("docs/gone.txt"));
    ASSERT_TRUE(f.Open(QStringLiteral("docs/gone.txt")));
    ASSERT_TRUE(f.main.CloseFile(file));
    QFile::remove(file);
    WorkFilerDatas().WorkFilerForm->WorkFileListView.clear();

    QTreeWidget* list = ShownList(f.main);
    ASSERT_TRUE(list);
    QTreeWidgetItem* row = RowOf(list, file);
    ASSERT_TRUE(row);
    DoubleClick(list, row);
    EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("は外部ファイルもワークファイルフォルダもありません。")))
        << f.responder.LastText().toStdString();
    EXPECT_EQ(f.main.GetChildFormFrom(file), nullptr);
    if (ToolFormsDatas().RecentFilesForm->Window) ToolFormsDatas().RecentFilesForm->Window->close();
}
