// The menu items that start a file search: the search dialog in its internal-file kind, the folder
// search dialog, from the main window, the result list and a document window, and none while busy.
#include "DocumentWindowFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "search/M_Searchs.h"
#include "search/dialogs/DefinedSearchFileF.h"
#include "search/dialogs/SearchF.h"
#include "search/dialogs/SearchFolderF.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "search/dialogs/DiskSearchListF.h"
#include "search/dialogs/SearchDataF.h"

namespace {

// A null menu gives null, so a menu that was not created fails in Click's first assertion and not
// here. findChild goes through all descendants by object name, so an item inside a submenu is
// found from the menu bar too.
QAction* ItemIn(QWidget* Menu, const QString& Name) {
    return Menu ? Menu->findChild<QAction*>(Name) : nullptr;
}

bool SearchDialogShowing() {
    TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
    return f && f->isVisible();
}

bool FolderDialogShowing() {
    TSearchFolderForm* f = SearchFolderFDatas().SearchFolderForm;
    return f && f->isVisible();
}

// Covers the search and folder dialogs only; a test that opens the defined-files dialog closes
// that one itself. Either form may be missing, so this also works after a row that opened just one
// of them.
void CloseDialogs() {
    if (TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"))) f->close();
    if (TSearchFolderForm* f = SearchFolderFDatas().SearchFolderForm) f->close();
    QCoreApplication::processEvents();
}

// Runs Item as a click on it does and lets the dialog it opens show.
void Click(QAction* Item) {
    // ASSERT ends only this function, not the test that called it. The caller goes on and its own
    // expectations then fail as well; code after a Click therefore still runs, such as putting a
    // busy flag back.
    ASSERT_NE(Item, nullptr);
    ASSERT_TRUE(Item->isEnabled()) << Item->objectName().toStdString();
    Item->trigger();
    QCoreApplication::processEvents();
}

} // namespace

TEST(SearchMenuCommands, EachWindowsItemsOpenTheirDialogInTheirKind) {
    DocumentWindowFixture fx;
    struct Row {
        const char* Menu; // "main", "popup", "list" or "child"
        const char* Item;
        bool Folder;
        TSearchFormShowType ShowType;
    };
    // The show type carries both the kind of search and the window the command came from. The menu
    // bar and the main popup menu share sfsDiskSearch_Main, while the list and the document window
    // have values of their own.
    const Row rows[] = {
        {"main", "DiskFindItem", false, sfsDiskSearch_Main},
        {"popup", "DiskFindPopItem", false, sfsDiskSearch_Main},
        {"main", "SearchFolderItem", true, sfsFolderSearch_Main},
        {"list", "DSL_DiskFindItem", false, sfsDiskSearch_DSL},
        {"list", "DSL_SearchFolderItem", true, sfsFolderSearch_DSL},
        {"child", "CHI_DiskFindItem", false, sfsDiskSearch_Child},
        {"child", "CHI_SearchFolderItem", true, sfsFolderSearch_Child},
    };
    // Opened at the first "child" row and kept for the second. The five rows before it run without
    // a document window opened by this test, so their items have to work without one.
    TChildEditorForm* w = nullptr;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Item);
        const QString menu = QString::fromLatin1(r.Menu);
        QWidget* in = fx.main.menuBar();
        if (menu == QLatin1String("popup")) in = fx.main.MainPopupMenu;
        if (menu == QLatin1String("list")) in = DiskSearchDatas().DSLMenu;
        if (menu == QLatin1String("child")) {
            if (!w) w = fx.Open();
            ASSERT_NE(w, nullptr);
            in = w->ChildEditorMenu;
        }
        // A stale kind from an earlier command must not carry over.
        SearchFormDatas().SearchMenuKind = smReplace;
        // Set against the expected result before each click, like the kind above and the object
        // type below. The checks after the click then pass only if the command itself wrote the
        // fields, not because they held the right value already.
        SearchFormDatas().SearchReplacing = true;
        SearchRunDatas().DiskFindObjectType = 14;
        Click(ItemIn(in, QString::fromLatin1(r.Item)));
        EXPECT_FALSE(SearchFormDatas().SearchReplacing);
        if (r.Folder) {
            EXPECT_TRUE(FolderDialogShowing());
            EXPECT_FALSE(SearchDialogShowing());
            EXPECT_EQ(SearchFormDatas().SearchMenuKind, smExternalFolder);
        } else {
            EXPECT_TRUE(SearchDialogShowing());
            EXPECT_FALSE(FolderDialogShowing());
            EXPECT_EQ(SearchFormDatas().SearchMenuKind, smInternalSearch);
            EXPECT_EQ(SearchRunDatas().DiskFindObjectType, 0);
            EXPECT_EQ(fx.main.FSearch->SearchType, TSearchType::stDiskSearch);
        }
        EXPECT_EQ(SearchFormDatas().NextSearchFormShowType, r.ShowType);
        // Each row also expects the other dialog to be hidden. The popup row leaves the search
        // dialog open, and without this close the folder row after it could find it still showing.
        CloseDialogs();
    }
}

TEST(SearchMenuCommands, TheDefinedFilesItemsOpenTheDefinedFilesDialog) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    const struct {
        QWidget* Menu;
        const char* Name;
        TSearchFormShowType ShowType;
    } items[] = {{fx.main.menuBar(), "DefinedSearchFileItem", sfsDefinedFileSearch_Main},
                 {DiskSearchDatas().DSLMenu, "DSL_DefinedSearchFileItem", sfsDefinedFileSearch_DSL},
                 {w->ChildEditorMenu, "CHI_DefinedSearchFileItem", sfsDefinedFileSearch_Child}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.Name);
        QAction* a = ItemIn(item.Menu, QString::fromLatin1(item.Name));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QStringLiteral("外部ファイル検索・置換 - 指定ファイル(&H)"));
        Click(a);
        TDefinedSearchFileForm* f = DefinedSearchFileFDatas().DefinedSearchFileForm;
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(SearchFormDatas().NextSearchFormShowType, item.ShowType);
        EXPECT_EQ(SearchFormDatas().SearchMenuKind, smExternalDefinedFile);
        f->close();
        QCoreApplication::processEvents();
    }
}

TEST(SearchMenuCommands, StartingAFolderOrDefinedFilesSearchClosesTheOtherDialog) {
    DocumentWindowFixture fx;
    const QString dir = testsupport::PathInHome(QStringLiteral("tree"));
    QDir().mkpath(dir);
    testsupport::WriteFile(dir + QStringLiteral("/a.txt"), "abc\n");
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) {
            // processEvents called outside a running event loop does not have to deliver deferred
            // deletions, so they are sent explicitly first. The rounds repeat because deleting or
            // closing one window can post further events.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    };
    // Read from the shared data at each use, since the dialog can be closed and replaced between
    // the stages. For the same reason the local pointer defined is fetched again after each
    // opening.
    const auto definedDialog = [] { return DefinedSearchFileFDatas().DefinedSearchFileForm; };
    const auto showing = [](QWidget* W) { return W && W->isVisible(); };

    Click(ItemIn(fx.main.menuBar(), QStringLiteral("DefinedSearchFileItem")));
    TDefinedSearchFileForm* defined = definedDialog();
    ASSERT_TRUE(showing(defined));
    defined->FileInfoPageControl1->setCurrentWidget(defined->TabSheet1_1);
    defined->DirName_F_ComboBox->setEditText(dir);
    defined->FileName_F_ComboBox->setEditText(QStringLiteral("a.txt"));
    defined->CharCodeComboBox->setCurrentIndex(1);
    defined->Exec(0);
    ASSERT_EQ(defined->DefinedSearchFileListView->Count(), 1);

    // OK in the folder dialog opens the folder search and closes the defined-files dialog.
    Click(ItemIn(fx.main.menuBar(), QStringLiteral("SearchFolderItem")));
    TSearchFolderForm* folder = SearchFolderFDatas().SearchFolderForm;
    ASSERT_TRUE(showing(folder));
    EXPECT_TRUE(showing(definedDialog()));
    folder->SearchFolderComboBox->setEditText(dir);
    QTest::mouseClick(folder->OkBtn, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(SearchDialogShowing());
    EXPECT_EQ(SearchFormDatas().ActiveSearchForm->Search_Caption, QStringLiteral("外部ファイル検索 - 指定フォルダ"));
    EXPECT_FALSE(showing(definedDialog()));
    EXPECT_TRUE(FolderDialogShowing());

    // A run of the defined-files dialog closes the folder search and its dialog.
    Click(ItemIn(fx.main.menuBar(), QStringLiteral("DefinedSearchFileItem")));
    defined = definedDialog();
    ASSERT_TRUE(showing(defined));
    // The file added in the first stage is still listed after the folder search closed the dialog,
    // so the run below has something to search.
    ASSERT_EQ(defined->DefinedSearchFileListView->Count(), 1);
    QTest::mouseClick(defined->SearchBtn, Qt::LeftButton);
    QCoreApplication::processEvents();
    settle();
    EXPECT_FALSE(FolderDialogShowing());
    ASSERT_TRUE(SearchDialogShowing());
    // A showing search dialog proves nothing here, because the folder search showed one as well.
    // The caption tells that the search now works on the defined files.
    EXPECT_EQ(SearchFormDatas().ActiveSearchForm->Search_Caption, QStringLiteral("外部ファイル検索 - 指定ファイル"));
    EXPECT_TRUE(showing(definedDialog()));

    // The folder dialog shows unconfirmed while the internal-file search switches to the defined
    // files: the run closes the folder dialog, and the search dialog stays in the defined-files kind.
    SearchFormDatas().ActiveSearchForm->close();
    definedDialog()->DefinedSearchFileType = 0;
    definedDialog()->close();
    settle();
    Click(ItemIn(fx.main.menuBar(), QStringLiteral("SearchFolderItem")));
    ASSERT_TRUE(FolderDialogShowing());
    Click(ItemIn(fx.main.menuBar(), QStringLiteral("DiskFindItem")));
    ASSERT_TRUE(SearchDialogShowing());
    // Turns the showing search dialog to the defined files; the defined-files dialog opens through
    // this and not through a menu item. The folder dialog was never confirmed, and it stays open
    // until SearchBtn starts the run.
    SearchFormDatas().ActiveSearchForm->SwitchItemClick(4);
    QCoreApplication::processEvents();
    defined = definedDialog();
    ASSERT_TRUE(showing(defined));
    EXPECT_TRUE(FolderDialogShowing());
    QTest::mouseClick(defined->SearchBtn, Qt::LeftButton);
    settle();
    EXPECT_FALSE(FolderDialogShowing());
    ASSERT_TRUE(SearchDialogShowing());
    EXPECT_EQ(SearchFormDatas().ActiveSearchForm->Search_Caption, QStringLiteral("外部ファイル検索 - 指定ファイル"));
    EXPECT_EQ(SearchFormDatas().SearchMenuKind, smExternalDefinedFile);

    SearchFormDatas().ActiveSearchForm->close();
    definedDialog()->DefinedSearchFileType = 0;
    definedDialog()->close();
    CloseDialogs();
    settle();
}

TEST(SearchMenuCommands, NothingOpensWhileTheProgramIsBusy) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    const std::pair<QWidget*, const char*> items[] = {{fx.main.menuBar(), "DiskFindItem"},
                                                      {fx.main.menuBar(), "SearchFolderItem"},
                                                      {w->ChildEditorMenu, "CHI_DiskFindItem"},
                                                      {w->ChildEditorMenu, "CHI_SearchFolderItem"}};
    for (const auto& [menu, name] : items) {
        SCOPED_TRACE(name);
        MirezaDatas().AppWorking = true;
        // Click asserts that the item is enabled, so the busy state must not grey it out: the
        // refusal has to come from the command. The flag goes back before the expectations, so
        // closing dialogs and the fixture's end do not run as busy.
        Click(ItemIn(menu, QString::fromLatin1(name)));
        MirezaDatas().AppWorking = false;
        EXPECT_FALSE(SearchDialogShowing());
        EXPECT_FALSE(FolderDialogShowing());
    }
    // The document window's own busy mark refuses its items as well.
    w->SetWorking(true);
    // AppWorking is false again at this point, so only the window's own mark can refuse the
    // command.
    Click(ItemIn(w->ChildEditorMenu, QStringLiteral("CHI_DiskFindItem")));
    w->SetWorking(false);
    EXPECT_FALSE(SearchDialogShowing());
    CloseDialogs();
}

TEST(SearchMenuCommands, TheMainWindowsSearchInformationItemShowsTheListWithoutADocument) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    QAction* item = ItemIn(fx.main.menuBar(), QStringLiteral("SearchInfoListItem"));
    Click(item);
    TSearchDataForm* list = SearchDialogsDatas().SearchDataForm;
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    // A document window is open, yet the list must not be tied to it: the main window's item gives
    // swNone and no editor.
    EXPECT_EQ(list->SD_SearchWindowType, swNone);
    EXPECT_EQ(list->SD_Editors, nullptr);
    list->close();
    QCoreApplication::processEvents();
}
