// The folder window on a temporary tree: its list, its history, its name checks, its splitter and
// its stop question, driven with real clicks and keys.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "ClosingFixture.h"
#include "ModalTestUtil.h"
#include "foundation/Mireza_Datas.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "documents/FileViewerF.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Regis.h"
#include "settings/ControlFontF.h"
#include "settings/GetStringF.h"
#include "tools/FolderF.h"
#include "ListEditorTestUtil.h"

namespace {

// Leaves a one-byte file at Path, cutting down one that is already there; the file is closed when
// f goes out of scope. ASSERT_TRUE needs a function that returns void, and on failure it leaves
// just this helper, so the calling test runs on and fails later at its list checks.
void touch(const QString& Path) {
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// A shown folder window starting in Dir; closed (cancelled) and deleted at the end.
struct Window {
    // Owned by this struct: the destructor deletes it, so a test must not delete the window
    // itself.
    TFolderForm* f = new TFolderForm;
    // Dir and Key are set before show(), so that they are in place when the window first appears.
    // Key is the name of the subkey below "Folder\" from which the window takes its stored folder:
    // the test that stores one writes it under "Folder\Caller\" and passes "Caller" here.
    explicit Window(const QString& Dir, const QString& Key = QStringLiteral("Test")) {
        f->InitDir = Dir;
        f->ControlRegPath = Key;
        f->show();
        // An EXPECT, because the fatal ASSERT macros cannot be used in a constructor. A window
        // that does not appear is reported and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
    }
    // Runs at the end of the scope, also when an ASSERT leaves the test early, and also after a
    // test has already pressed OK.
    ~Window() {
        f->CancelBtn->click();
        delete f;
    }
    // The names in the order of the rows. Column 2 holds the name, column 0 the row's number and
    // column 1 the extension, or <DIR> for a folder.
    QStringList names() const {
        QStringList n;
        for (int i = 0; i < f->FileListView->Count(); ++i)
            n << f->FileListView->Item(i)->text(2);
        return n;
    }
    // Selects Dir as a click in the tree would.
    void select(const QString& Dir) {
        // When the path cannot be set, the macro returns from here before DoSelectFolder, so the
        // window is not told of a selection that did not take place. The two calls belong
        // together: the first moves the tree, the second makes the window act on it.
        ASSERT_TRUE(f->SetTreePath(Dir));
        f->DoSelectFolder();
    }
};

} // namespace

TEST(FolderWindow, ListsFoldersFirstAndDotNamesOnlyByTheirBox) {
    RegisOpen();
    QTemporaryDir tmp;
    QDir d(tmp.path());
    for (const char* n : {"b_dir", ".hid_dir"})
        ASSERT_TRUE(d.mkdir(QString::fromLatin1(n)));
    for (const char* n : {"a.txt", ".hidden", "c.LOG"})
        touch(d.filePath(QString::fromLatin1(n)));
    Window w(tmp.path());
    EXPECT_EQ(w.f->FolderNameComboBox->currentText(), tmp.path());
    // Three of the five entries: .hid_dir and .hidden are left out while both boxes are clear, and
    // the folder stands before the files.
    EXPECT_EQ(w.names(), (QStringList{"b_dir", "a.txt", "c.LOG"}));
    EXPECT_EQ(w.f->FileListView->Item(0)->text(1), QStringLiteral("<DIR>"));
    // The extension keeps its letter case and loses its dot.
    EXPECT_EQ(w.f->FileListView->Item(2)->text(1), QStringLiteral("LOG"));
    // Rows are numbered from 1 with the folders counted in, so the item at index 2 shows 3.
    EXPECT_EQ(w.f->FileListView->Item(2)->text(0), QStringLiteral("3"));
    EXPECT_EQ(w.f->SortLabel->text(), QStringLiteral("▼ No"));
    // QTest clicks the middle of a widget by default, which in a wide check box can lie beyond the
    // part that reacts. The point 6 pixels from the left at half height hits the box itself.
    QTest::mouseClick(w.f->HiddenFileCheck, Qt::LeftButton, {},
                      QPoint(6, w.f->HiddenFileCheck->height() / 2));
    // The two boxes work apart from each other: .hidden appears among the files while .hid_dir
    // stays out until its own box is ticked.
    EXPECT_EQ(w.names(), (QStringList{"b_dir", ".hidden", "a.txt", "c.LOG"}));
    QTest::mouseClick(w.f->HiddenFolderCheck, Qt::LeftButton, {},
                      QPoint(6, w.f->HiddenFolderCheck->height() / 2));
    EXPECT_EQ(w.names(), (QStringList{".hid_dir", "b_dir", ".hidden", "a.txt", "c.LOG"}));
    // Hiding the list empties it; showing it lists the folder again.
    QTest::mouseClick(w.f->ShowFileListViewBtn, Qt::LeftButton);
    EXPECT_EQ(w.f->ShowFileListViewBtn->text(), QStringLiteral("&Show"));
    EXPECT_TRUE(w.f->FileListView->isHidden());
    QTest::mouseClick(w.f->ShowFileListViewBtn, Qt::LeftButton);
    // Two folders and three files: both boxes still count when the list is filled again.
    EXPECT_EQ(w.names().size(), 5);
    RegisClose();
}

// The history is a list with a current place in it. Selecting a folder cuts off what lies after
// that place and adds the folder at the end; back and ahead just move the place.
TEST(FolderWindow, BackTwiceThenANewFolderDropsTheLaterHistory) {
    RegisOpen();
    QTemporaryDir tmp;
    QDir d(tmp.path());
    for (const char* n : {"1", "2", "3", "4"})
        ASSERT_TRUE(d.mkdir(QString::fromLatin1(n)));
    Window w(tmp.path());
    // The starting folder is the one entry so far, so there is nothing to go back to.
    EXPECT_FALSE(w.f->GoBackBtn->isEnabled());
    for (const char* n : {"1", "2", "3"})
        w.select(d.filePath(QString::fromLatin1(n)));
    // The same folder again adds nothing.
    w.select(d.filePath(QStringLiteral("3")));
    // The starting folder, 1, 2 and 3; the second selection of 3 is not counted.
    EXPECT_EQ(w.f->HistoryList.size(), 4);
    QTest::mouseClick(w.f->GoBackBtn, Qt::LeftButton);
    // F5 does the same as the back button. The click went from 3 to 2, and this key goes on to 1.
    QTest::keyClick(w.f->FolderShellTreeView, Qt::Key_F5);
    EXPECT_EQ(w.f->TreePath(), d.filePath(QStringLiteral("1")));
    EXPECT_EQ(w.f->FolderNameComboBox->currentText(), d.filePath(QStringLiteral("1")));
    EXPECT_TRUE(w.f->GoAheadBtn->isEnabled());
    // F6 goes ahead, from 1 to 2. The click on the back button below returns to 1, so that 2 and 3
    // both lie ahead when 4 is selected.
    QTest::keyClick(w.f->FolderShellTreeView, Qt::Key_F6);
    EXPECT_EQ(w.f->TreePath(), d.filePath(QStringLiteral("2")));
    QTest::mouseClick(w.f->GoBackBtn, Qt::LeftButton);
    w.select(d.filePath(QStringLiteral("4")));
    // Selecting 4 while standing on 1 drops 2 and 3, which leaves the start, 1 and 4.
    EXPECT_EQ(w.f->HistoryList,
              (QStringList{tmp.path(), d.filePath(QStringLiteral("1")), d.filePath(QStringLiteral("4"))}));
    EXPECT_FALSE(w.f->GoAheadBtn->isEnabled());
    EXPECT_TRUE(w.f->GoBackBtn->isEnabled());
    RegisClose();
}

TEST(FolderWindow, RenameKeepsTheInputOpenOnAnExistingNameOrAForbiddenCharacter) {
    RegisOpen();
    QTemporaryDir tmp;
    QDir d(tmp.path());
    for (const char* n : {"old", "taken"})
        ASSERT_TRUE(d.mkdir(QString::fromLatin1(n)));
    ScriptedResponder boxes;
    // The input belongs to the folder window, not to the main window that the modal window blocks.
    QWidget main;
    MirezaDatas().MainForm = &main;
    // main is a local, so the global pointer to it must be cleared before it goes, also when an
    // ASSERT ends the test early. Locals are destroyed in reverse order: first the folder window
    // w, then this guard, then main.
    const auto restore = qScopeGuard([] { MirezaDatas().MainForm = nullptr; });
    Window w(d.filePath(QStringLiteral("old")));
    // One answer for each try: a name that exists, a name with a forbidden character, and one that
    // is accepted.
    const QStringList typed{QStringLiteral("taken"), QStringLiteral("a?b"), QStringLiteral("new")};
    int asked = 0;
    // A std::function, because the lambda calls itself through the name answer. It holds asked and
    // typed by reference, and all of them live until the end of the test.
    std::function<void()> answer = [&] {
        whenShown<TGetStringForm>([&](TGetStringForm* g) {
            if (asked == 0) {
                EXPECT_EQ(g->ResultEdit->text(), QStringLiteral("old"));
                EXPECT_EQ(g->parentWidget(), w.f);
            }
            g->ResultEdit->setText(typed[asked++]);
            // The next answer is set up before Return is pressed, because that key can lead
            // straight to the next input. With asked at 1 and 2 another answer is prepared; at 3
            // none is, so no handler is left waiting.
            if (asked < typed.size()) answer();
            QTest::keyClick(g->ResultEdit, Qt::Key_Return);
        });
    };
    // Must come before the key press below: the input is modal, so keyClick does not return until
    // the input has been dealt with.
    answer();
    QTest::keyClick(w.f->FolderShellTreeView, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(asked, 3);
    // One box for "taken" and one for "a?b"; "new" goes through without a message.
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[0].Text,
              QStringLiteral(
                  "入力したフォルダ\r\ntaken\r\nは同じフォルダが存在します。\r\n他の名前に変えてください。"));
    EXPECT_TRUE(
        boxes.Shown[1].Text.startsWith(QStringLiteral("次の文字はフォルダ名、ファイル名に使用できません。")));
    // The folder is renamed on the disk, not just in the tree: the old path is gone and the new
    // one is a folder.
    EXPECT_FALSE(QFileInfo::exists(d.filePath(QStringLiteral("old"))));
    EXPECT_TRUE(QFileInfo(d.filePath(QStringLiteral("new"))).isDir());
    EXPECT_EQ(w.f->TreePath(), d.filePath(QStringLiteral("new")));
    // The root is never renamed.
    w.f->activateWindow();
    // The window is made active and the tree focused again, so that the next key does not depend
    // on where the closed inputs left the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.f));
    w.f->FolderShellTreeView->setFocus();
    ASSERT_TRUE(w.f->SetTreePath(QStringLiteral("/")));
    QTest::keyClick(w.f->FolderShellTreeView, Qt::Key_C, Qt::ControlModifier);
    // The third box in all is the refusal. On failure the tree's path and the last message are
    // printed, which tells a wrong selection from a missing refusal.
    ASSERT_EQ(boxes.Shown.size(), 3u) << w.f->TreePath().toStdString() << boxes.LastText().toStdString();
    RegisClose();
}

TEST(FolderWindow, TheSplitterKeepsBothSidesAtTheirMinimum) {
    RegisOpen();
    QTemporaryDir tmp;
    Window w(tmp.path());
    // handle(1) is the one between the two sides; a QSplitter also has a handle(0), which stays
    // hidden.
    QSplitterHandle* handle = w.f->Splitter->handle(1);
    ASSERT_NE(handle, nullptr);
    const auto drag = [&](int ToX) {
        const QPoint start = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        const QPoint to(ToX, start.y());
        // The move is built by hand so that it carries the left button as held down, since a
        // splitter handle ignores a move without it. The button that caused the event is NoButton,
        // as for every mouse move.
        QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
    };
    drag(-5000);
    // 5000 pixels is far past either edge, so each drag ends at a limit. A QSplitter by default
    // lets a side collapse to 0 when it is pulled beyond its minimum; 50 here and 100 below show
    // that neither side does.
    EXPECT_EQ(w.f->FolderShellTreeView->width(), 50);
    drag(5000);
    EXPECT_EQ(w.f->FileListView->width(), 100);
    RegisClose();
}

TEST(FolderWindow, ASizeStoredOnALargerScreenIsKeptInsideThisOne) {
    RegisOpen();
    TRegistry* reg = AppRegistry();
    // The size lies directly under "Folder\", not under a caller's subkey, and is written before
    // the window is made so that the window finds it.
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("Folder\\"), true));
    reg->WriteInteger(QStringLiteral("Width"), 20000);
    reg->WriteInteger(QStringLiteral("Height"), 15000);
    reg->CloseKey();
    QTemporaryDir tmp;
    {
        Window w(tmp.path());
        const QRect area = w.f->screen()->availableGeometry();
        const QRect g = w.f->geometry();
        // The window frame, which the platform adds around it, is not counted.
        EXPECT_LE(g.width(), area.width());
        EXPECT_LE(g.height(), area.height());
        EXPECT_TRUE(area.contains(g.topLeft())) << g.x() << "," << g.y();
    }
    RegisClose();
}

TEST(FolderWindow, AStoredFolderThatVanishedFallsBackToItsNearestAncestor) {
    RegisOpen();
    QTemporaryDir tmp;
    QDir d(tmp.path());
    ASSERT_TRUE(d.mkpath(QStringLiteral("a/b")));
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("Folder\\Caller\\"), true));
    // c and d do not exist, so the nearest folder that does is a/b, two steps up. InitDir exists
    // as well, so a window that preferred it would show the top of the tree instead.
    reg->WriteString(QStringLiteral("SelectDir"), d.filePath(QStringLiteral("a/b/c/d")));
    reg->CloseKey();
    {
        // The stored folder wins over InitDir.
        Window w(tmp.path(), QStringLiteral("Caller"));
        EXPECT_EQ(w.f->TreePath(), d.filePath(QStringLiteral("a/b")));
        w.select(d.filePath(QStringLiteral("a")));
        // The name box is given the same folder as the tree, so that OK meets one answer in both.
        w.f->FolderNameComboBox->setEditText(d.filePath(QStringLiteral("a")));
        QTest::mouseClick(w.f->OKBtn, Qt::LeftButton);
        EXPECT_TRUE(w.f->FolderResult);
    }
    // Opened without leave to create the key, and after the window is gone, so the value read is
    // one that outlived the window.
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("Folder\\Caller\\"), false));
    EXPECT_EQ(reg->ReadString(QStringLiteral("SelectDir")), d.filePath(QStringLiteral("a")));
    reg->CloseKey();
    RegisClose();
}

TEST(FolderWindow, PauseDuringAListingLeavesAPartialList) {
    RegisOpen();
    QTemporaryDir tmp;
    QDir d(tmp.path());
    ASSERT_TRUE(d.mkdir(QStringLiteral("many")));
    for (int i = 0; i < 400; ++i)
        touch(d.filePath(QStringLiteral("many/f%1.txt").arg(i)));
    ScriptedResponder boxes; // answers Yes, the default
    Window w(tmp.path());
    // The timer fires when events are next handled. select() runs the whole listing before it
    // returns, so the key can reach the list in time just because the listing handles events on
    // its way.
    QTimer::singleShot(0, w.f, [&] { QTest::keyClick(w.f->FileListView, Qt::Key_Pause); });
    w.select(d.filePath(QStringLiteral("many")));
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("ファイル検索を中止しますか?"));
    // Above 0 shows that the rows read before the stop are kept, below 400 that the listing really
    // ended early.
    EXPECT_GT(w.f->FileListView->Count(), 0);
    EXPECT_LT(w.f->FileListView->Count(), 400);
    EXPECT_EQ(w.f->DoType, 0);
    RegisClose();
}

TEST(FolderWindow, EnterInTheNameBoxMakesAMissingFolderAfterTheQuestion) {
    RegisOpen();
    QTemporaryDir tmp;
    ScriptedResponder boxes;
    Window w(tmp.path());
    // Neither x nor y exists, so a single Yes has to make both levels.
    const QString fresh = tmp.filePath(QStringLiteral("x/y"));
    // The first round's No leaves the folder missing, so the second round meets the same question
    // and its Yes makes the folder. Two boxes in all prove that No made nothing.
    boxes.Answer({mrNo, mrYes});
    for (int round = 0; round < 2; ++round) {
        w.f->FolderNameComboBox->setEditText(fresh);
        QTest::keyClick(w.f->FolderNameComboBox->lineEdit(), Qt::Key_Return);
    }
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_TRUE(boxes.Shown[0].Text.startsWith(fresh + QStringLiteral("\r\nこのフォルダは存在しません。")));
    EXPECT_TRUE(QFileInfo(fresh).isDir());
    EXPECT_EQ(w.f->TreePath(), fresh);
    // Return in the name box does not count as OK: the window stays open.
    EXPECT_TRUE(w.f->isVisible());
    RegisClose();
}

// A file row opened with a double click shows in the file viewer as the folder window's file: the
// viewer takes the folder window's show type (its place is kept under "FolderDlg"), and the next
// opener of a viewer starts without it.
TEST(FolderWindow, AFileRowOpensInTheViewerAsTheFolderWindowsFile) {
    RegisOpen();
    const QString dir = testsupport::PathInHome(QStringLiteral("folderview"));
    ASSERT_TRUE(QDir().mkpath(dir));
    testsupport::WriteFile(dir + QStringLiteral("/a.txt"), "text\r\n");
    {
        Window w(dir);
        // The test goes on just when a.txt is the sole row, because the clicks below go to item 0.
        ASSERT_EQ(w.names(), QStringList{QStringLiteral("a.txt")});
        TM_ListView* list = w.f->FileListView;
        const QPoint at = list->visualItemRect(list->Item(0)).center();
        // Item rectangles are in the viewport's coordinates, and the viewport takes the mouse
        // events, so the clicks go there and not to the list widget.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        TFileViewerForm* v = FileViewerDatas().FileViewerForm;
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(v->ViewFileName, dir + QStringLiteral("/a.txt"));
        EXPECT_EQ(QString::fromUtf8(ViewFileTypeNames[v->ViewFileType]), QStringLiteral("FolderDlg"));
        EXPECT_EQ(TempViewFileType(), vfNone);
        v->close();
    }
    RegisClose();
}

// The tree's and the list's font items each give their own control the font chosen in the list-font
// dialog.
TEST(FolderWindow, TheTreeAndListFontItemsSetTheirOwnControlsFont) {
    ClosingFixture fixture;
    const QString dir = testsupport::PathInHome(QStringLiteral("folderfont"));
    ASSERT_TRUE(QDir().mkpath(dir));
    Window w(dir);
    // The sizes differ, so a font item that set the other control's font would fail its check.
    const struct {
        const char* Item;
        QWidget* Control;
        int Size;
    } cases[] = {{"TreeFontPopItem", w.f->FolderShellTreeView, 15},
                 {"ListFontPopItem", w.f->FileListView, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item);
        QAction* item = w.f->findChild<QAction*>(QString::fromLatin1(c.Item));
        ASSERT_TRUE(item);
        item->trigger();
        TControlFontForm* font = ControlFontDatas().ControlFontForm;
        ASSERT_TRUE(font && QTest::qWaitForWindowExposed(font));
        font->FontSizeComboBox->setEditText(QString::number(c.Size));
        QTest::mouseClick(font->OkBtn, Qt::LeftButton);
        EXPECT_EQ(c.Control->font().pointSize(), c.Size);
        font->close();
        // A deferred deletion waits for an event loop, which this test does not return to between
        // the cases. Delivering it here lets the closed dialog go before the next item opens one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The folder-name history button opens the list editor placed over this window, whichever window
// opened the list editor before.
TEST(FolderWindow, TheHistoryButtonOpensTheListEditorOverThisWindow) {
    ClosingFixture fixture;
    const QString dir = testsupport::PathInHome(QStringLiteral("folderhistory"));
    ASSERT_TRUE(QDir().mkpath(dir));
    Window w(dir);
    EXPECT_EQ(ListEditorReferenceOf(w.f->FolderNameListEditBtn), w.f);
    // The pointer is empty again after the opening, so a later opener cannot take over this window
    // by mistake.
    EXPECT_TRUE(TempStandardForm_ListEdit.isNull()) << "the reference serves one opening";
}
