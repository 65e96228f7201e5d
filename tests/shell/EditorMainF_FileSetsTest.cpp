// File sets and the documents open at the last exit: the lists written to the registry, the marks of
// the work-file panel, the menu states, and the lists read back.
#include "EditorMainF_FileSets.h"

#include "ClosingFixture.h"
#include "Mireza_AppDirs.h"
#include "platform/Registry.h"
#include "workfolders/WorkFilerF.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

using namespace testsupport;

namespace {

// The registry path of a list key, as the store names it.
QString KeyOf(const char* Name) {
    QString path = MirezaRegis().DataPath + QString::fromLatin1(Name);
    while (path.startsWith(u'\\')) path.remove(0, 1);
    return path;
}

// Searches the whole menu bar, submenus included, and gives null for an unknown name; the callers
// use the result without a check.
QAction* MainItem(TEditorMainForm& Main, const char* Name) {
    return Main.menuBar()->findChild<QAction*>(QString::fromLatin1(Name));
}

} // namespace

// The unnamed document is opened between the two named ones, so a number skipped for it would
// leave a gap in the stored list and c.txt would not be read back as the second entry.
TEST(FileSets, SavingLeavesOutUnnamedDocumentsAndNumbersTheRestDensely) {
    ClosingFixture f;
    TChildEditorForm* a = f.OpenFile(QStringLiteral("s/a.txt"));
    f.Open(PathInHome(QStringLiteral("s/new.txt")));  // never saved: no file name
    TChildEditorForm* c = f.OpenFile(QStringLiteral("s/c.txt"));
    f.main.SaveCurrentFileSetItemClick();
    QStringList names;
    QString active;
    ASSERT_TRUE(ReadFileList(QString::fromLatin1(kFileSetKey), names, active));
    EXPECT_EQ(names, (QStringList{a->ChildName, c->ChildName}));
    // The document opened last is the active one, and it is stored separately from the list.
    EXPECT_EQ(active, c->ChildName);
    EXPECT_TRUE(ShellDatas().ExistsFileSet);
    EXPECT_TRUE(MainItem(f.main, "SaveCurrentFileSetItem")->isChecked());
    // The command must not leave the instance marked as busy.
    EXPECT_FALSE(MirezaDatas().AppWorking);

    // A second save asks first; No keeps the set as it was.
    f.responder.Answer({mrNo});
    f.main.SaveCurrentFileSetItemClick();
    EXPECT_TRUE(f.responder.LastText().startsWith(QStringLiteral("ファイルセットが保存されています。")));
    ASSERT_TRUE(ReadFileList(QString::fromLatin1(kFileSetKey), names, active));
    // Still the two names of the first save, read again from the registry and not from memory.
    EXPECT_EQ(names.size(), 2);

    // The menu states follow the key.
    f.main.CheckExistsFileSet();
    EXPECT_TRUE(MainItem(f.main, "OpenSavedFileSetItem")->isEnabled());
    // Closing the set is not offered in the main window's menu, even though a set is saved and
    // documents are open.
    EXPECT_FALSE(MainItem(f.main, "CloseFileSetItem")->isEnabled());
    // The answer is queued before the command, because the question is asked and answered while
    // the command runs.
    f.responder.Answer({mrYes});
    f.main.ReleaseFileSetItemClick();
    EXPECT_FALSE(plat::Registry::KeyExists(KeyOf(kFileSetKey)));
    // The item states are read only after this call, which brings both the shared flag and the
    // menu in line with the registry.
    f.main.CheckExistsFileSet();
    EXPECT_FALSE(ShellDatas().ExistsFileSet);
    EXPECT_FALSE(MainItem(f.main, "OpenSavedFileSetItem")->isEnabled());
    EXPECT_FALSE(MainItem(f.main, "SaveCurrentFileSetItem")->isChecked());
}

TEST(FileSets, OnlyUnsavedNewDocumentsWriteAnEmptySet) {
    ClosingFixture f;
    TChildEditorForm* n = f.Open(PathInHome(QStringLiteral("s/new.txt")));
    f.main.SaveCurrentFileSetItemClick();
    ASSERT_TRUE(plat::Registry::KeyExists(KeyOf(kFileSetKey)));
    // A stored count of 0 has to be told apart from a missing value, hence the default of -1. The
    // active name is written even though that document is not in the list.
    EXPECT_EQ(plat::Registry::ReadInteger(KeyOf(kFileSetKey), QStringLiteral("Count")).value_or(-1), 0);
    EXPECT_EQ(plat::Registry::ReadString(KeyOf(kFileSetKey), QStringLiteral("ActiveFile")).value_or(QString()),
              n->ChildName);
    // The key alone does not make a set: with a count of 0 the flag stays false and the item
    // unchecked.
    EXPECT_FALSE(ShellDatas().ExistsFileSet);
    EXPECT_FALSE(MainItem(f.main, "SaveCurrentFileSetItem")->isChecked());
}

TEST(FileSets, TheDocumentsOpenAtExitAreRecordedInWindowOrder) {
    ClosingFixture f;
    TChildEditorForm* a = f.OpenFile(QStringLiteral("x/a.txt"));
    TChildEditorForm* b = f.OpenFile(QStringLiteral("x/b.txt"));
    // Seeds three entries where only two documents are open. Entries are numbered from 0, so the
    // third one is the value named 2, and saving must remove it rather than just overwrite the
    // first two.
    WriteFileList(QString::fromLatin1(kFilesFinishKey), QStringLiteral("stale"),
                  {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    f.main.SaveFiles_Finish();
    QStringList names;
    QString active;
    ASSERT_TRUE(ReadFileList(QString::fromLatin1(kFilesFinishKey), names, active));
    EXPECT_EQ(names, (QStringList{a->ChildName, b->ChildName}));
    // No value of the longer list before is left behind.
    EXPECT_FALSE(plat::Registry::ValueExists(KeyOf(kFilesFinishKey), QStringLiteral("2")));
}

TEST(FileSets, NothingToReopenIsToldAndDropsOnlyTheFileSet) {
    ClosingFixture f;
    WriteFileList(QString::fromLatin1(kFileSetKey), QString(), {PathInHome(QStringLiteral("gone.txt"))});
    WriteFileList(QString::fromLatin1(kFilesFinishKey), QString(), {PathInHome(QStringLiteral("gone.txt"))});
    // The list was written directly and not through the save command, so the flag is set by hand;
    // the command has to clear it.
    ShellDatas().ExistsFileSet = true;
    f.main.OpenSavedFileSetItemClick();
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("ファイルセットのベルダファイルが一つもありません。"));
    EXPECT_FALSE(plat::Registry::KeyExists(KeyOf(kFileSetKey)));
    EXPECT_FALSE(ShellDatas().ExistsFileSet);
    // Same missing file, other list: the message differs and the key survives, as the check on it
    // shows.
    f.main.OpenFiles_FinishItemClick();
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("前回終了時のファイルは一つもありません。"));
    EXPECT_TRUE(plat::Registry::KeyExists(KeyOf(kFilesFinishKey)));
}

// After a run that did not end through the quit command there is no list of its documents: the
// command says so instead of doing nothing.
TEST(FileSets, ReopeningTheLastRunsDocumentsWithoutAListSaysSo) {
    ClosingFixture f;
    // The premise of the test: a fresh fixture starts without a list of the last run.
    ASSERT_FALSE(plat::Registry::KeyExists(KeyOf(kFilesFinishKey)));
    f.main.OpenFiles_FinishItemClick();
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("前回終了時のファイルの一覧がありません。"));
    EXPECT_TRUE(f.main.ChildForms().empty());
}

TEST(FileSets, ReopeningSkipsMembersWhoseWorkFilesAreGone) {
    QStringList members;
    {
        // The first fixture lives only in this block. It saves the set and closes its documents,
        // and the registry key and work folders it leaves are what the second fixture works on.
        ClosingFixture f;
        for (const char* n : {"a.txt", "b.txt", "c.txt"}) members.append(f.OpenFile(QStringLiteral("m/") + QLatin1String(n))->ChildName);
        f.main.SaveCurrentFileSetItemClick();
        // Named, unchanged documents keep their work files when they close.
        for (TChildEditorForm* w : f.main.ChildForms()) ASSERT_TRUE(f.Close(w));
    }
    QString indName, indStr, use;
    // Looks up which folder under work1 belongs to the first member; its name comes back in use.
    GetWorkFileFolderName({PathInHome(QStringLiteral("work1/"))}, members[0], indName, indStr, use);
    // Must stop here if no folder was found: with an empty name the next line would hand the whole
    // work1 folder to the deletion.
    ASSERT_FALSE(use.isEmpty());
    DeleteOwnWorkFolder(PathInHome(QStringLiteral("work1/")) + use);
    ClosingFixture f;
    QStringList names;
    QString active;
    ASSERT_TRUE(ReadFileList(QString::fromLatin1(kFileSetKey), names, active));
    // The stored list still names all three members. The one without work files is dropped when
    // the list is filtered for reopening, not in the registry.
    EXPECT_EQ(names, members);
    EXPECT_EQ(ReopenableFiles(names), (QStringList{members[1], members[2]}));
}

TEST(FileSets, ReopeningOpensNeitherMembersWithoutWorkFilesNorOnesOpenElsewhere) {
    QStringList members;
    {
        ClosingFixture f;
        for (const char* n : {"a.txt", "b.txt", "c.txt"})
            members.append(f.OpenFile(QStringLiteral("o/") + QLatin1String(n))->ChildName);
        for (TChildEditorForm* w : f.main.ChildForms()) ASSERT_TRUE(f.Close(w));
    }
    // As above, the first member loses its work files while its document stays on disk, so a
    // missing document cannot be the reason it is left out.
    QString indName, indStr, use;
    GetWorkFileFolderName({PathInHome(QStringLiteral("work1/"))}, members[0], indName, indStr, use);
    ASSERT_FALSE(use.isEmpty());
    DeleteOwnWorkFolder(PathInHome(QStringLiteral("work1/")) + use);
    // Both lists reopen the same way: the file set and the documents open at the last exit.
    for (const auto& [key, command] : {std::pair{kFileSetKey, &TEditorMainForm::OpenSavedFileSetItemClick},
                                       std::pair{kFilesFinishKey, &TEditorMainForm::OpenFiles_FinishItemClick}}) {
        // Names the key in a failure message, since both passes run the same checks.
        SCOPED_TRACE(key);
        ClosingFixture f;
        WriteFileList(QString::fromLatin1(key), members[2], members);
        // Another running instance has the second member open.
        plat::InstanceChannel other(plat::InstanceChannel::OwnHandle() + 7919);
        // The other instance is a channel in this process with a handle different from the own
        // one. It has to be listening before the second member is registered under its handle.
        ASSERT_TRUE(other.Listen());
        RegisWrite_OpenFile(members[1], other.Handle());
        (f.main.*command)();
        ClosingFixture::Settle();
        QStringList open;
        for (TChildEditorForm* w : f.main.ChildForms()) open.append(w->ChildName);
        // Of three members the first has no work files and the second is held elsewhere, so just
        // the third opens.
        EXPECT_EQ(open, QStringList{members[2]});
        // The other instance still holds its document.
        EXPECT_EQ(RegisRead_OpenFile(members[1]), other.Handle());
        // Takes the entry back before the channel behind the handle goes away at the end of the
        // pass.
        RegisWrite_OpenFile(members[1], 0);
        // Closed as the user closes it, the member keeps its work files for the next list.
        for (TChildEditorForm* w : f.main.ChildForms()) ASSERT_TRUE(f.Close(w));
    }
}

TEST(FileSets, OpeningTheFileMenuRereadsWhetherASetIsSaved) {
    ClosingFixture f;
    TChildEditorForm* a = f.OpenFile(QStringLiteral("s/a.txt"));
    f.main.SaveCurrentFileSetItemClick();
    // The shared flag is true at this point and stays so when the key is deleted behind its back;
    // only a fresh look at the registry can turn it false.
    ASSERT_TRUE(ShellDatas().ExistsFileSet);
    // Another instance released the set: the document window's File menu shows it when it opens.
    ASSERT_TRUE(plat::Registry::DeleteTree(KeyOf(kFileSetKey)));
    QMenu* childFile = a->ChildEditorMenu ? a->ChildEditorMenu->findChild<QMenu*>(QStringLiteral("CHI_FileItem")) : nullptr;
    ASSERT_TRUE(childFile);
    emit childFile->aboutToShow();
    EXPECT_FALSE(ShellDatas().ExistsFileSet);
    // The main window's item follows as well, although the menu that was opened belongs to the
    // document window.
    EXPECT_FALSE(MainItem(f.main, "OpenSavedFileSetItem")->isEnabled());

    // The main window's own File menu, on the bar once no document is open, does the same.
    f.main.SaveCurrentFileSetItemClick();
    // The set is saved while a document is still open, because an empty one would not count. The
    // window is then closed and its delayed deletion carried out, so that the main window's menus
    // take the bar.
    ASSERT_TRUE(f.Close(a));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.main.CheckExistsFileSet();
    ASSERT_TRUE(MainItem(f.main, "OpenSavedFileSetItem")->isEnabled());
    ASSERT_TRUE(plat::Registry::DeleteTree(KeyOf(kFileSetKey)));
    QMenu* file = f.main.menuBar()->findChild<QMenu*>(QStringLiteral("FileItem"));
    ASSERT_TRUE(file);
    // A native menu bar is drawn by the platform outside the window and offers no place to click,
    // so the bar is put into the window.
    f.main.menuBar()->setNativeMenuBar(false);
    ASSERT_TRUE(f.main.menuBar()->actions().contains(file->menuAction()));
    // A real click is used here instead of the bare signal, so the test also covers the way from
    // the bar to the refresh.
    QTest::mouseClick(f.main.menuBar(), Qt::LeftButton, {},
                      f.main.menuBar()->actionGeometry(file->menuAction()).center());
    // The menu may appear with a delay, so the wait ends as soon as it is visible.
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }));
    file->close();
    EXPECT_FALSE(ShellDatas().ExistsFileSet);
    EXPECT_FALSE(MainItem(f.main, "OpenSavedFileSetItem")->isEnabled());
}

TEST(FileSets, TheWorkFilePanelsItemsRunTheMainWindowsCommands) {
    ClosingFixture f;
    TChildEditorForm* a = f.OpenFile(QStringLiteral("s/a.txt"));
    TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
    ASSERT_TRUE(panel);
    // Uses a non-fatal check, as a fatal one cannot stand in a function that returns a value.
    const auto item = [&](const char* Name) {
        QAction* a = panel->WorkFilerPopupMenu->findChild<QAction*>(QString::fromLatin1(Name));
        EXPECT_TRUE(a) << Name;
        return a;
    };
    // Opens the panel's menu with its button and hides it at once; only the refresh done on
    // opening is wanted.
    const auto openM3 = [&] {
        QTest::mouseClick(panel->findChild<QWidget*>(QStringLiteral("Menu3_LabelBtn")), Qt::LeftButton);
        panel->WorkFilerPopupMenu->hide();
    };
    item("SaveCurrentFileSetPopItem")->trigger();
    QStringList names;
    QString active;
    ASSERT_TRUE(ReadFileList(QString::fromLatin1(kFileSetKey), names, active));
    EXPECT_EQ(names, QStringList{a->ChildName});
    // Opening M3 refreshes the items from the stored set.
    openM3();
    // Opposite of the main window's menu: with a set saved and a document open, the panel does
    // offer to close the set.
    EXPECT_TRUE(item("OpenSavedFileSetPopItem")->isEnabled());
    EXPECT_TRUE(item("CloseFileSetPopItem")->isEnabled());
    EXPECT_TRUE(item("ReleaseFileSetPopItem")->isEnabled());
    EXPECT_TRUE(item("SaveCurrentFileSetPopItem")->isChecked());

    f.responder.Answer({mrYes});
    item("ReleaseFileSetPopItem")->trigger();
    EXPECT_FALSE(plat::Registry::KeyExists(KeyOf(kFileSetKey)));
    // The menu is opened again after the release, since the states are checked as the user would
    // next see them.
    openM3();
    EXPECT_FALSE(item("OpenSavedFileSetPopItem")->isEnabled());
    EXPECT_FALSE(item("CloseFileSetPopItem")->isEnabled());
    EXPECT_FALSE(item("ReleaseFileSetPopItem")->isEnabled());
    EXPECT_FALSE(item("SaveCurrentFileSetPopItem")->isChecked());
}

TEST(FileSets, WithoutAnOpenDocumentTheListAndThePanelOfferNeitherSaveNorClose) {
    ClosingFixture f;
    TChildEditorForm* a = f.OpenFile(QStringLiteral("s/a.txt"));
    TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
    ASSERT_TRUE(panel);
    // Refreshes the panel's menu, requires the list's item to have the same state as the panel's,
    // and returns that state. A missing item is reported and counts as not offered.
    const auto offered = [&](const char* PopName, const char* ListName) {
        emit panel->WorkFilerPopupMenu->aboutToShow();
        QAction* pop = panel->WorkFilerPopupMenu->findChild<QAction*>(QString::fromLatin1(PopName));
        QAction* list = f.main.findChild<QAction*>(QString::fromLatin1(ListName));
        EXPECT_TRUE(pop && list) << PopName;
        EXPECT_EQ(pop && pop->isEnabled(), list && list->isEnabled()) << PopName;
        return pop && pop->isEnabled();
    };
    EXPECT_TRUE(offered("SaveCurrentFileSetPopItem", "DSL_SaveCurrentFileSetItem"));
    EXPECT_FALSE(offered("CloseFileSetPopItem", "DSL_CloseFileSetItem")) << "no set saved";
    f.main.SaveCurrentFileSetItemClick();
    ASSERT_TRUE(ShellDatas().ExistsFileSet);
    // With a set saved and a document open, the list's close is offered as the document window's is.
    EXPECT_TRUE(offered("CloseFileSetPopItem", "DSL_CloseFileSetItem"));
    ASSERT_TRUE(f.Close(a));
    // The closed document must be really gone before the states are asked for again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(offered("SaveCurrentFileSetPopItem", "DSL_SaveCurrentFileSetItem"));
    EXPECT_FALSE(offered("CloseFileSetPopItem", "DSL_CloseFileSetItem"));
    // The set is still saved, so closing it is refused for lack of an open document and not for
    // lack of a set.
    EXPECT_TRUE(ShellDatas().ExistsFileSet);
}
