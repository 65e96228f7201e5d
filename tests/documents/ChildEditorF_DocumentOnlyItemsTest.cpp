// The items only a document window has, picked with real clicks in the menu bar and the pop-up: the
// file's information, the finish-message switches, the help items with their topics, the redisplay
// of the text, the arrangement of minimised windows, the folders of the desktop's favourites and
// recent items, going back to an earlier layout, and the viewer's labels that open the partial-open
// dialog.
#include "DocumentWindowFixture.h"
#include "MenuClicks.h"

#include "FileViewerF.h"
#include "fileio/File_PartOpenF.h"
#include "platform/DesktopPlaces.h"
#include "platform/Launcher.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "foundation/M_ComCtrls.h"
#include "tools/Expl_OpenDirF.h"

namespace {

// Records what the program hands to the desktop; the help file counts as installed.
struct RecordingLauncher : plat::ILauncher {
    std::vector<int> Topics;
    std::vector<QStringList> Started;
    std::vector<QUrl> Opened;
    bool HelpInstalled = true;
    // Creating the object installs it and remembers the launcher it replaces. This member stands
    // last so that the lists and the flag are ready before the program can reach them. Recorders
    // have to end in the reverse order of their creation, or the destructor would put back the
    // wrong launcher.
    plat::ILauncher* Previous = plat::SetLauncher(this);
    ~RecordingLauncher() override { plat::SetLauncher(Previous); }
    bool StartProgram(const QString& Program, const QStringList& Arguments, const QString&) override {
        // The program comes first and its arguments follow, so a test can skip the program's name
        // with mid(1) and compare the arguments alone.
        Started.push_back(QStringList{Program} + Arguments);
        return true;
    }
    bool OpenDocument(const QUrl& Url) override {
        Opened.push_back(Url);
        return true;
    }
    bool ShowHelpFile(int Topic) override {
        // The topic is recorded even when HelpInstalled is false; the result alone tells the
        // caller whether help was shown.
        Topics.push_back(Topic);
        return HelpInstalled;
    }
};

} // namespace

TEST(DocumentOnlyItems, TheFilesInformationShowsItsFileOrSaysThereIsNone) {
    FileViewerDatas() = TFileViewerDatas(); // no viewer of an earlier test is taken for the main one
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("docs/info.txt"));
    ASSERT_NE(w, nullptr);
    // The information is read from disk, so the document's name needs a real file behind it.
    testsupport::WriteFile(w->ChildName, "on disk\r\n");
    {
        // Has to exist before the click: a modal dialog keeps the click from returning until
        // something closes it. The title is kept for the check after the dialog is gone.
        ModalCloser closer;
        ASSERT_TRUE(ClickBarPath(f.main.menuBar(), {"CHI_FileItem", "CHI_ActiveFileInfoItem"}));
        EXPECT_TRUE(closer.Title.contains(QStringLiteral("info.txt"))) << closer.Title.toStdString();
    }
    // A file that is gone: a message naming it, no viewer.
    QFile::remove(w->ChildName);
    // Emptied so that the message checked below can only come from this second pick.
    f.responder.Shown.clear();
    ASSERT_TRUE(ClickPopupItem(w, pgFile, "CHI_ActiveFileInfoPopItem"));
    EXPECT_TRUE(f.responder.LastText().endsWith(QStringLiteral("は外部ファイルに存在しません。")))
        << f.responder.LastText().toStdString();
}

TEST(DocumentOnlyItems, TheOverwritesFinishMessageCanBeTurnedOffAndOn) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open(QStringLiteral("docs/save.txt"));
    ASSERT_NE(w, nullptr);
    // The test counts on starting with the switch on, since each click only reverses it.
    ASSERT_TRUE(ShellDatas().ShowMsg_Finish_OverWrite);
    const QString finished = QStringLiteral("「上書き」は終了しました。");
    // Typing first gives the save something to write. The list is emptied after the typing, so
    // only messages of the save are counted; each matching one adds 1, which also tells one
    // message from two.
    const auto saveCount = [&] {
        Type(w, QStringLiteral("x"));
        f.responder.Shown.clear();
        w->CHI_FileSaveItemClick();
        QCoreApplication::processEvents();
        int n = 0;
        for (const auto& r : f.responder.Shown) n += r.Text.contains(finished);
        return n;
    };
    EXPECT_EQ(saveCount(), 1);
    ASSERT_TRUE(ClickPopupItem(w, pgFile, "CHI_Msg_Finish_OverWriteItem"));
    EXPECT_FALSE(ShellDatas().ShowMsg_Finish_OverWrite);
    EXPECT_EQ(saveCount(), 0);
    // The pop-up shows the setting it switches.
    w->ShowPopupGroup(pgFile);
    // The check marks are read while the menu is open, after its group has been set up, so they
    // are the ones a user would see.
    w->ChildPopupMenu->popup(w->mapToGlobal(QPoint(20, 20)));
    EXPECT_FALSE(w->ChildMenuItem(QStringLiteral("CHI_Msg_Finish_OverWriteItem"))->isChecked());
    EXPECT_TRUE(w->ChildMenuItem(QStringLiteral("CHI_Msg_Finish_SaveClonePopItem"))->isChecked());
    w->ChildPopupMenu->close();
    ASSERT_TRUE(ClickPopupItem(w, pgFile, "CHI_Msg_Finish_OverWriteItem"));
    EXPECT_TRUE(ShellDatas().ShowMsg_Finish_OverWrite);
    // The save-clone switch is separate: it was still checked while the overwrite switch was off,
    // and only its own click turns it off.
    ASSERT_TRUE(ClickPopupItem(w, pgFile, "CHI_Msg_Finish_SaveClonePopItem"));
    EXPECT_FALSE(ShellDatas().ShowMsg_Finish_SaveClone);
}

TEST(DocumentOnlyItems, EachHelpItemOpensItsTopicOrSaysNoHelpIsInstalled) {
    DocumentWindowFixture f;
    RecordingLauncher launcher;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    const struct {
        TChildPopupGroup Group;
        const char* Name;
        const char* Caption; // each names the group it helps with
        int Topic;
    } pops[] = {{pgEdit, "CHI_Help_M1_PopItem", "M1：ヘルプ(&M)", 10003210},
                {pgJump, "CHI_Help_M2_PopItem", "M2：ヘルプ(&M)", 10003220},
                {pgSearch, "CHI_Help_M3_PopItem", "M3：ヘルプ(&M)", 10003230},
                {pgFile, "CHI_Help_M4_PopItem", "M4：ヘルプ(&M)", 10003240},
                {pgWindow, "CHI_Help_M5_PopItem", "M5：ヘルプ(&M)", 10003250},
                {pgCSVHeader, "CHI_Help_CSV_Header_PopItem", "CSVヘッダー：ヘルプ(&M)", 10003245},
                {pgSelect, "CHI_Help_SelectPopItem", "範囲選択：ヘルプ(&M)", 10003310}};
    for (const auto& p : pops) {
        launcher.Topics.clear();
        ASSERT_TRUE(ClickPopupItem(w, p.Group, p.Name)) << p.Name;
        // Comparing whole lists demands exactly one help call: a second call, or none, fails just
        // like a wrong topic.
        EXPECT_EQ(launcher.Topics, std::vector<int>{p.Topic}) << p.Name;
        EXPECT_EQ(w->ChildMenuItem(QString::fromUtf8(p.Name))->text(), QString::fromUtf8(p.Caption));
    }
    const struct {
        // The lists stay valid as long as the array because they are written inside its
        // initializer. A list assigned to a row later would point to names that are already gone.
        std::initializer_list<const char*> Path;
        int Topic;
    } menus[] = {{{"CHI_HelpItem", "CHI_MEditorHelpItem"}, 1000},
                 {{"CHI_SearchItem", "CHI_SearchInfoHelpItem"}, 30400200},
                 {{"CHI_SearchItem", "CHI_FindNextMenuItem", "CHI_SearchNextHelpItem"}, 30404000}};
    for (const auto& m : menus) {
        launcher.Topics.clear();
        // On failure the second name of the path is printed, so each path needs at least two
        // entries.
        ASSERT_TRUE(ClickBarPath(f.main.menuBar(), m.Path)) << *std::next(m.Path.begin());
        EXPECT_EQ(launcher.Topics, std::vector<int>{m.Topic});
    }
    // A part of a file has its own topic.
    w->ChildPartReadSize = 16;
    launcher.Topics.clear();
    // The same item gave topic 1000 in the table above; only the part size set on the window makes
    // the difference.
    ASSERT_TRUE(ClickBarPath(f.main.menuBar(), {"CHI_HelpItem", "CHI_MEditorHelpItem"}));
    EXPECT_EQ(launcher.Topics, std::vector<int>{30102000});
    // Put back, so that the window no longer counts as a part of a file in the steps that follow.
    w->ChildPartReadSize = -1;
    // Without the help file: the notice.
    launcher.HelpInstalled = false;
    f.responder.Shown.clear();
    // The first item of the table is picked again: its topic is still asked for, but the launcher
    // now answers false, which leads to the notice.
    ASSERT_TRUE(ClickPopupItem(w, pgEdit, "CHI_Help_M1_PopItem"));
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("ヘルプファイルがインストールされていません。"));
}

TEST(DocumentOnlyItems, TheMainWindowsHelpItemsWithoutADocument) {
    DocumentWindowFixture f;
    RecordingLauncher launcher;
    // With no document open the bar shows the main window's own items, whose names lack the CHI_
    // prefix.
    ASSERT_TRUE(ClickBarPath(f.main.menuBar(), {"HelpItem", "MEditorHelpItem"}));
    EXPECT_EQ(launcher.Topics, std::vector<int>{1000});
    launcher.Topics.clear();
    f.main.MainPopupMenu->popup(f.main.mapToGlobal(QPoint(30, 30)));
    // The item's rectangle is used for the click below, so the menu has to be laid out and on
    // screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.main.MainPopupMenu));
    QAction* help = f.main.MainPopupMenu->findChild<QAction*>(QStringLiteral("Help_PopItem"));
    ASSERT_NE(help, nullptr);
    QTest::mouseClick(f.main.MainPopupMenu, Qt::LeftButton, {}, f.main.MainPopupMenu->actionGeometry(help).center());
    EXPECT_EQ(launcher.Topics, std::vector<int>{20004210});
    // Nothing to close: "すべて閉じる" waits for a document.
    QMenu* file = f.main.menuBar()->findChild<QMenu*>(QStringLiteral("FileItem"));
    ASSERT_NE(file, nullptr);
    // Opening the menu lets the program bring its items up to date, so the enabled state is read
    // only while it is open.
    file->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    EXPECT_FALSE(file->findChild<QAction*>(QStringLiteral("CloseAllWindowItem"))->isEnabled());
    file->close();
}

TEST(DocumentOnlyItems, RedisplayingTheActiveFileKeepsTheTypedLineInItsBlockAndRepaints) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    Type(w, QStringLiteral("ab"));
    TCommonData& c = *w->Common();
    // The blocks' text as stored, without writing the caret's line back first.
    const auto stored = [&] {
        QString text;
        for (int32_t i = 0; i < c.C_Lines->Count(); ++i) {
            // A block's text can be read only while the block is loaded. The result tells whether
            // this call loaded it, and only then is it released again, so that looking at the text
            // leaves each block as it was.
            const bool loaded = w->ChildEditor->MainEditor()->DoLoadMassInfo(i);
            text += c.C_Lines->Get(i)->MassStr;
            if (loaded) w->ChildEditor->MainEditor()->DeleteMassInfo(c.C_Lines->Get(i));
        }
        return text;
    };
    // The typed "ab" is still held apart as the caret's line. Without this check the test could
    // not show that the redisplay is what writes it into the block.
    ASSERT_FALSE(stored().contains(QStringLiteral("ab")));
    PaintCounter paints;
    // Installed only after the typing and the first look at the blocks. The counter is declared
    // after the fixture and so ends before it; Qt then drops the filter by itself.
    PaneOf(w)->installEventFilter(&paints);
    ASSERT_TRUE(ClickBarPath(f.main.menuBar(), {"CHI_HelpItem", "CHI_UpdateActiveFileItem"}));
    EXPECT_TRUE(stored().startsWith(QStringLiteral("ab")));
    // Qt paints later, from the event loop, so the test waits up to five seconds instead of
    // checking at once.
    QTRY_VERIFY_WITH_TIMEOUT(paints.Paints[PaneOf(w)] > 0, 5000);
    // Exactly "ab": writing the line back must neither double it nor lose it.
    EXPECT_EQ(DocText(w), QStringLiteral("ab"));
    EXPECT_FALSE(w->CHI_Working);
}

TEST(DocumentOnlyItems, ArrangingMinimisedWindowsIsAskedThenSwitched) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(f.main.FIncludeMinWins);
    // The answer is laid ready before the click, because the question is asked while the click is
    // still running.
    f.responder.Answer({mrNo});
    ASSERT_TRUE(ClickBarPath(f.main.menuBar(), {"CHI_WindowItem", "CHI_IncludeMinWinsItem"}));
    EXPECT_FALSE(f.main.FIncludeMinWins);
    ASSERT_FALSE(f.responder.Shown.empty());
    EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("最小化ｳｨﾝﾄﾞｳもすべて含んで整列")));
    f.responder.Answer({mrYes});
    ASSERT_TRUE(ClickBarPath(f.main.menuBar(), {"CHI_WindowItem", "CHI_IncludeMinWinsItem"}));
    EXPECT_TRUE(f.main.FIncludeMinWins);
    QAction* item = w->ChildMenuItem(QStringLiteral("CHI_IncludeMinWinsItem"));
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(item->text().startsWith(QStringLiteral("ON：")));
    // Both busy marks have to be cleared once the command ends, whichever answer was given, or
    // later commands would find the program still at work.
    EXPECT_FALSE(MirezaDatas().AppWorking);
    EXPECT_FALSE(w->CHI_Working);
}

TEST(DocumentOnlyItems, GoingBackToAnEarlierLayoutWaitsForOne) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    QMenu* divide = w->ChildMenuItem(QStringLiteral("CHI_DivideItem"))->menu();
    ASSERT_NE(divide, nullptr);
    // Opens the real menu each time so that the item's state is current. A failed wait is reported
    // with EXPECT, since ASSERT cannot be used in a function that returns a value.
    const auto restoreEnabled = [&] {
        divide->popup(QPoint(10, 10));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(divide));
        const bool enabled = w->ChildMenuItem(QStringLiteral("CHI_RestoreWindowItem"))->isEnabled();
        divide->close();
        return enabled;
    };
    EXPECT_FALSE(restoreEnabled());
    ASSERT_TRUE(ClickBarPath(f.main.menuBar(), {"CHI_DivideItem", "CHI_VDoubleWindowItem"}));
    // Proves that the window really was divided; otherwise the last check would hold even if going
    // back did nothing.
    ASSERT_NE(w->ChildEditor->WindowDivideState(), wdSingle);
    EXPECT_TRUE(restoreEnabled());
    ASSERT_TRUE(ClickBarPath(f.main.menuBar(), {"CHI_DivideItem", "CHI_RestoreWindowItem"}));
    EXPECT_EQ(w->ChildEditor->WindowDivideState(), wdSingle);
}

TEST(DesktopPlaces, FavouritesAndRecentItemsListTheDesktopsFolders) {
    // The desktop's places of this test's home, put back afterwards.
    struct KeepEnv {
        // The variables belong to the whole test process, so changed values would reach the tests
        // that run afterwards.
        std::vector<std::pair<const char*, QByteArray>> kept;
        KeepEnv() {
            for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
                kept.emplace_back(v, qgetenv(v));
        }
        ~KeepEnv() {
            // qgetenv gives a null array for a variable that was not set and an empty one for a
            // variable set to nothing. Only the first is removed again; the second is put back as
            // empty.
            for (const auto& [name, value] : kept)
                value.isNull() ? qunsetenv(name) : qputenv(name, value);
        }
    } keep;
    // Declared after keep and therefore destroyed before it: the windows are gone by the time the
    // old variables return.
    DocumentWindowFixture f;
    RecordingLauncher launcher;
    const QString config = testsupport::PathInHome(QStringLiteral("xdg-config"));
    const QString data = testsupport::PathInHome(QStringLiteral("xdg-data"));
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    qputenv("XDG_DATA_HOME", data.toUtf8());
    // This folder is never created, so no recent place is found there and the item has to fall
    // back on the program's own list.
    qputenv("XDG_DATA_DIRS", testsupport::PathInHome(QStringLiteral("no-share")).toUtf8());
    // The blank in the name is deliberate: it is written as %20 in the addresses below and has to
    // come back as a blank in the row.
    const QString a = testsupport::PathInHome(QStringLiteral("places/a b"));
    const QString b = testsupport::PathInHome(QStringLiteral("places/b"));
    QDir().mkpath(a);
    QDir().mkpath(b);

    // Neither list exists: each item says so.
    for (const char* item : {"Expl_FavoriteItem", "Expl_RecentItem"}) {
        f.responder.Shown.clear();
        ASSERT_TRUE(ClickBarPath(f.main.menuBar(), {"HelpItem", "ExplItem", item})) << item;
        EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("はありません。"))) << item;
    }
    EXPECT_TRUE(launcher.Started.empty());

    // Five lines, of which two become rows. The first loses its label after the blank; the sftp
    // address is not a local folder, /gone/folder does not exist, and the last line is no address
    // at all.
    testsupport::WriteFile(config + QStringLiteral("/gtk-3.0/bookmarks"),
                           QUrl::fromLocalFile(a).toEncoded() + " Label\n" + "sftp://host/x\n" +
                               QUrl::fromLocalFile(b).toEncoded() + "\n" + "file:///gone/folder\n" + "not a url\n");
    ASSERT_TRUE(ClickBarPath(f.main.menuBar(), {"HelpItem", "ExplItem", "Expl_FavoriteItem"}));
    // The list opens as a window of its own without blocking the click, so it is picked up as the
    // active window; the cast gives null if some other window is in front.
    auto* list = qobject_cast<TExpl_OpenDirForm*>(QApplication::activeWindow());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->windowTitle().contains(QStringLiteral("お気に入り")));
    ASSERT_EQ(list->Rows().size(), 2u);
    EXPECT_EQ(list->Rows()[0].Dir, a);
    EXPECT_EQ(list->Rows()[1].Dir, b);
    list->close();

    // The entries name files, while the rows show their folders. Folder b was used in 2024, and
    // folder a in 2020 and again in 2019, which makes one row for a. The web address is left out
    // although it is the newest, and the broken end must not cost the entries read before it.
    const QByteArray xbel =
        "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\">\n"
        "<bookmark href=\"" + QUrl::fromLocalFile(a + QStringLiteral("/old.txt")).toEncoded() +
        "\" added=\"2020-01-01T00:00:00Z\" modified=\"2020-01-01T00:00:00Z\" visited=\"2020-01-01T00:00:00Z\"/>\n"
        "<bookmark href=\"" + QUrl::fromLocalFile(b + QStringLiteral("/new.txt")).toEncoded() +
        "\" added=\"2024-05-01T00:00:00Z\" modified=\"2024-05-01T00:00:00Z\" visited=\"2024-05-01T00:00:00Z\"/>\n"
        "<bookmark href=\"https://example.org/\" modified=\"2025-01-01T00:00:00Z\"/>\n"
        "<bookmark href=\"" + QUrl::fromLocalFile(a + QStringLiteral("/again.txt")).toEncoded() +
        "\" modified=\"2019-01-01T00:00:00Z\"/>\n<bookmark href=";  // broken off
    testsupport::WriteFile(data + QStringLiteral("/recently-used.xbel"), xbel);
    ASSERT_TRUE(ClickBarPath(f.main.menuBar(), {"HelpItem", "ExplItem", "Expl_RecentItem"}));
    list = qobject_cast<TExpl_OpenDirForm*>(QApplication::activeWindow());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->windowTitle().contains(QStringLiteral("最近使った項目")));
    ASSERT_EQ(list->Rows().size(), 2u);
    EXPECT_EQ(list->Rows()[0].Dir, b); // the latest use first
    EXPECT_EQ(list->Rows()[1].Dir, a);
    list->close();
    EXPECT_TRUE(launcher.Started.empty());

    // Where the file manager knows the recent place, it shows it, started with its arguments.
    const QString share = testsupport::PathInHome(QStringLiteral("share"));
    // The mount file under a data folder announces the recent place. It is written before
    // XDG_DATA_DIRS points there, so the next lookup finds it.
    testsupport::WriteFile(share + QStringLiteral("/gvfs/mounts/recent.mount"), "[Mount]\n");
    qputenv("XDG_DATA_DIRS", share.toUtf8());
    // Where the answer is no, this last part is left out and the test still passes on what came
    // before.
    if (plat::CanShowRecentPlace()) {
        ASSERT_TRUE(ClickBarPath(f.main.menuBar(), {"HelpItem", "ExplItem", "Expl_RecentItem"}));
        // Started was empty until now, so its one entry can only come from this pick.
        ASSERT_EQ(launcher.Started.size(), 1u);
        EXPECT_EQ(launcher.Started[0].mid(1), (QStringList{QStringLiteral("open"), QStringLiteral("recent:///")}));
    }
}

TEST(DocumentOnlyItems, TheViewersEncodingAndPlaceLabelsOpenThePartDialogAtTheirBox) {
    FileViewerDatas() = TFileViewerDatas();
    DocumentWindowFixture f;
    TMirezaDatas& d = MirezaDatas();
    const QString viewed = testsupport::PathInHome(QStringLiteral("view/labels.txt"));
    testsupport::WriteFile(viewed, "abc\r\n");
    // The viewer's constructor takes no arguments: the file and its encoding are handed over in
    // these shared fields. They are reset first and filled afterwards, before the viewer is
    // created.
    Initialize_CurrentPartInfo();
    d.CurrentChildName = viewed;
    d.CurrentCharCode = ccShift_JIS;
    d.CurrentPartOffSet = 0;
    d.CurrentPartReadSize = 1048576;
    auto v = std::make_unique<TFileViewerForm>();
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v.get()));
    for (const auto& [label, focus] : {std::pair{v->CharCodeLabel, 2}, std::pair{v->FilePosLabel, 3}}) {
        // Stays at -1 if the dialog never appears, which matches neither expected value.
        int shownFocus = -1;
        QTimer poll;
        // The click does not return while the modal dialog is open, so the timer, started
        // beforehand, looks for the dialog from inside its event loop. It notes the FocusType,
        // stops itself and rejects the dialog, which lets the click return.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* dlg = qobject_cast<TFile_PartOpenForm*>(QApplication::activeModalWidget())) {
                shownFocus = dlg->FocusType;
                poll.stop();
                dlg->reject();
            }
        });
        poll.start(20);
        // A hidden or empty label would offer nothing to click, and the failure would look like a
        // missing dialog.
        ASSERT_TRUE(label->isVisible() && !label->text().isEmpty()) << focus;
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        QCoreApplication::processEvents();
        EXPECT_EQ(shownFocus, focus) << label->objectName().toStdString();
    }
}

TEST(DocumentOnlyItems, TheViewersSearchWordFileOpensInASecondViewer) {
    FileViewerDatas() = TFileViewerDatas(); // no viewer of an earlier test is taken for the main one
    DocumentWindowFixture f;
    TMirezaDatas& d = MirezaDatas();
    const QString viewed = testsupport::PathInHome(QStringLiteral("view/viewed.txt"));
    const QString words = testsupport::PathInHome(QStringLiteral("view/words.txt"));
    testsupport::WriteFile(viewed, "abc\r\n");
    testsupport::WriteFile(words, "word\r\n");
    Initialize_CurrentPartInfo();
    d.CurrentChildName = viewed;
    d.CurrentCharCode = ccShift_JIS;
    d.CurrentPartOffSet = 0;
    d.CurrentPartReadSize = 1048576;
    auto v = std::make_unique<TFileViewerForm>();
    v->show();
    QCoreApplication::processEvents();
    // A reference into the viewer's own search data, so the values set below reach the menu item
    // directly; it is valid only while the viewer exists.
    TSearchDatas& data = v->FileViewer->MainEditor()->FCommon->C_SearchData;
    // Without a word file the item has nothing to show.
    QMenu* search = v->FileViewMenu->findChild<QMenu*>(QStringLiteral("FV_SearchItem"));
    ASSERT_NE(search, nullptr);
    search->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(search));
    EXPECT_FALSE(v->FileViewMenuItem(QStringLiteral("FV_ViewSearchWordFileItem"))->isEnabled());
    search->close();
    data.sdIsSearchWordFile = true;
    data.sdOriginalSearchWordFile = words;
    ASSERT_TRUE(ClickBarPath(v->FileViewMenu, {"FV_SearchItem", "FV_ViewSearchWordFileItem"}));
    TFileViewerForm* second = nullptr;
    // The test is given no pointer to the new window, so it searches the top-level windows for the
    // object name that sets this viewer apart.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("FV_SearchWord_FileViewerForm")) second = qobject_cast<TFileViewerForm*>(top);
    ASSERT_NE(second, nullptr) << f.responder.LastText().toStdString();
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->ViewFileName, words);
    // The word file's viewer must not take the place of the registered main one.
    EXPECT_NE(FileViewerDatas().FileViewerForm, second); // the main viewer is another one
    // A second pick shows the file again, in one second viewer.
    second->close();
    QCoreApplication::processEvents();
    ASSERT_TRUE(ClickBarPath(v->FileViewMenu, {"FV_SearchItem", "FV_ViewSearchWordFileItem"}));
    QCoreApplication::processEvents();
    // A QPointer turns null when its window is destroyed, so the check below fails cleanly instead
    // of reading a dead object.
    QPointer<TFileViewerForm> again;
    int seconds = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("FV_SearchWord_FileViewerForm") && top->isVisible()) {
            // Only visible windows count, so the closed viewer is not counted even if it still
            // exists, while two open ones would give 2.
            ++seconds;
            again = qobject_cast<TFileViewerForm*>(top);
        }
    EXPECT_EQ(seconds, 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ViewFileName, words);
    again->close();
    QCoreApplication::processEvents();
    v->close();
}
