// The joined-open dialog's view commands: a row's file or the add box's file in the viewer, and
// their folders in the desktop's file manager (recorded here instead of opened).
#include "fileio/OpenSerialFilesF.h"

#include "../documents/DocumentWindowFixture.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "documents/FileViewerF.h"
#include "platform/Launcher.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

namespace {

// Drives the joined-open dialog with real clicks and key presses and checks what each command
// produces: a message in the scripted responder, a file in the shared viewer form, or a folder
// handed to the launcher. The recorder installs itself as the launcher in its constructor, hands
// the previous one back in its destructor, and keeps the local path of each URL it is asked to
// open. Both tests create it before the dialog, so it outlives the dialog and no command reaches
// the real desktop.
struct FolderRecorder : plat::ILauncher {
    QStringList opened;
    plat::ILauncher* previous;
    FolderRecorder() { previous = plat::SetLauncher(this); }
    ~FolderRecorder() override { plat::SetLauncher(previous); }
    bool StartProgram(const QString&, const QStringList&, const QString&) override { return false; }
    bool OpenDocument(const QUrl& url) override {
        opened << url.toLocalFile();
        return true;
    }
    bool ShowHelpFile(int) override { return false; }
};

// The viewer form is reached through shared data and may not exist, hence the null test. Events
// are processed before the flag is cleared, so work queued by the closing runs first; clearing the
// flag keeps one viewing from leaving the instance marked as working for the next.
void CloseViewer() {
    if (TFileViewerForm* v = FileViewerDatas().FileViewerForm) v->close();
    QCoreApplication::processEvents();
    MirezaDatas().AppWorking = false;
}

}  // namespace

TEST(SerialFilesView, EmptyListNoRowAndEmptyAddBoxAreToldAndNothingOpens) {
    DocumentWindowFixture fx;
    FolderRecorder folders;
    TOpenSerialFilesForm f;
    f.show();
    struct Row {
        const char* name;
        QPushButton* button;
        const char* text;
    } rows[] = {
        {"empty list", f.ViewFileBtn, "[つなぐファイルリスト]リストビューに\r\nファイルが一つもありません。"},
        {"empty add box: file", f.ViewFile_Set_Btn, "[追加ファイル名]コンボボックスに\r\nファイル名が指定されていません。"},
        {"empty add box: folder", f.ViewFolder_Set_Btn, "[追加ファイル名]コンボボックスに\r\nファイル名が指定されていません。"},
    };
    f.AddFileNameComboBox->setEditText(QString());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Two of the rows expect the same text, so a message left from the row before would let a
        // silent button pass.
        fx.responder.Shown.clear();
        QTest::mouseClick(r.button, Qt::LeftButton);
        EXPECT_EQ(fx.responder.LastText(), QString::fromUtf8(r.text));
    }
    EXPECT_TRUE(f.PageControl->currentWidget()->isAncestorOf(f.AddFileNameComboBox));
    // A list without a current row.
    const QString file = PathInHome(QStringLiteral("rows/a.txt"));
    WriteFile(file, "abc\r\n");
    f.AddFileNameComboBox->setEditText(file);
    QTest::mouseClick(f.AddBtn, Qt::LeftButton);
    // The list now holds one row, which gets past the empty-list message; dropping the current row
    // is what leads to the other message.
    f.OpenFilesListView->setCurrentItem(nullptr);
    QTest::keyClick(&f, Qt::Key_F8);
    EXPECT_EQ(fx.responder.LastText(),
              QStringLiteral("[つなぐファイルリスト]リストビューで\r\nファイルが選択されていません。"));
    // A viewer form that exists but is hidden also counts as nothing opened.
    EXPECT_TRUE(FileViewerDatas().FileViewerForm == nullptr || !FileViewerDatas().FileViewerForm->isVisible());
    EXPECT_TRUE(folders.opened.isEmpty());
}

TEST(SerialFilesView, ARowsFileShowsInTheViewerAndItsFolderInTheFileManager) {
    DocumentWindowFixture fx;
    FolderRecorder folders;
    TOpenSerialFilesForm f;
    f.show();
    const QString a = PathInHome(QStringLiteral("rows/one/a.txt"));
    const QString b = PathInHome(QStringLiteral("rows/two/b.txt"));
    WriteFile(a, "abc\r\n");
    WriteFile(b, "def\r\n");
    for (const QString& name : {a, b}) {
        f.AddFileNameComboBox->setEditText(name);
        QTest::mouseClick(f.AddBtn, Qt::LeftButton);
    }
    QTreeWidget* list = f.OpenFilesListView;
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Enter, F8 and the button show the current row's file.
    struct Way {
        const char* name;
        std::function<void()> run;
    } ways[] = {
        {"enter", [&] { list->setFocus(); QTest::keyClick(list, Qt::Key_Return); }},
        {"F8", [&] { QTest::keyClick(&f, Qt::Key_F8); }},
        {"button", [&] { QTest::mouseClick(f.ViewFileBtn, Qt::LeftButton); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        // The second row is chosen again for each way. The first row names another file, so a
        // command that ignored the current row would show a.txt and fail the path comparison.
        list->setCurrentItem(list->topLevelItem(1));
        w.run();
        TFileViewerForm* v = FileViewerDatas().FileViewerForm;
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(QFileInfo(v->ViewFileName).canonicalFilePath(), QFileInfo(b).canonicalFilePath());
        CloseViewer();
    }
    // F9 and the context item open the current row's folder; F12 the add box's folder.
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(&f, Qt::Key_F9);
    f.findChild<QAction*>(QStringLiteral("ExplPopItem"))->trigger();
    // The current row is still a.txt, so a folder of b.txt can only have come from the add box.
    f.AddFileNameComboBox->setEditText(b);
    QTest::keyClick(&f, Qt::Key_F12);
    ASSERT_EQ(folders.opened.size(), 3);
    EXPECT_EQ(folders.opened[0], QFileInfo(a).absolutePath());
    EXPECT_EQ(folders.opened[1], QFileInfo(a).absolutePath());
    EXPECT_EQ(folders.opened[2], QFileInfo(b).absolutePath());
    // F11 shows the add box's file.
    QTest::keyClick(&f, Qt::Key_F11);
    ASSERT_NE(FileViewerDatas().FileViewerForm, nullptr);
    EXPECT_EQ(QFileInfo(FileViewerDatas().FileViewerForm->ViewFileName).canonicalFilePath(), QFileInfo(b).canonicalFilePath());
    CloseViewer();
}
