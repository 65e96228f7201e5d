// The history editors reached from the search dialogs: the folder buttons of the search dialog and
// the folder dialog open the folder history editor, and the picker's name history and the search
// dialog's word history open the list editor; OK writes back, Cancel leaves the box as it was.
#include "DocumentWindowFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "ModalTestUtil.h"
#include "fileio/GetOpenFileNameF.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "search/dialogs/SearchFolderF.h"
#include "tools/ListEditF.h"
#include "workfolders/WorkFolderListEditF.h"

namespace {

// Returns null when no document window opened or the form is not found by its name; each test
// asserts on that before using the dialog.
TSearchForm* OpenFind(DocumentWindowFixture& fx) {
    TChildEditorForm* w = fx.Open();
    if (!w) return nullptr;
    w->CHI_FindItemClick();
    QCoreApplication::processEvents();
    return ExistsSearchForm(QStringLiteral("SearchForm"));
}

QStringList ItemsOf(const QComboBox* Box) {
    QStringList l;
    for (int i = 0; i < Box->count(); ++i) l << Box->itemText(i);
    return l;
}

// Creates the folder in the test's home and returns it with a trailing slash, the form in which
// the boxes and editors are compared below. An existing folder is simply reused.
QString Folder(const char* Name) {
    const QString dir = testsupport::PathInHome(QString::fromLatin1(Name)) + u'/';
    QDir().mkpath(dir);
    return dir;
}

// Selects the last entry on purpose: with two or more items the index is not 0, so a later check
// for index 0 proves that the editor's OK moved the selection.
void Fill(QComboBox* Box, const QStringList& Items) {
    Box->clear();
    Box->addItems(Items);
    Box->setCurrentIndex(Items.size() - 1);
}

// Clicks Button; the editor that shows is handled by Act.
template <class Editor> bool ClickWith(QPushButton* Button, std::function<void(Editor*)> Act) {
    // The handler is registered before the click because the editor runs inside it: the click
    // returns only once Act has closed the editor, so Act must end with OK or Cancel. The result
    // stays false when no editor of that type appeared, which the tests check with EXPECT_TRUE.
    bool ran = false;
    whenShown<Editor>([&](Editor* e) {
        ran = true;
        Act(e);
    });
    QTest::mouseClick(Button, Qt::LeftButton);
    return ran;
}

}  // namespace

TEST(SearchListEditors, FolderButtonsOfTheSearchDialogEditTheirHistories) {
    DocumentWindowFixture fx;
    TSearchForm* f = OpenFind(fx);
    ASSERT_NE(f, nullptr);
    const QString a = Folder("fa"), b = Folder("fb");
    Fill(f->FSLDirComboBox, {a, b});
    // Reset after the box was filled, so that the flag seen later comes from the editor alone:
    // still false after Cancel, true after OK.
    SearchFormDatas().FSLDirListChanged = false;

    // Cancel leaves the box and its history as they were.
    EXPECT_TRUE(ClickWith<TWorkFolderListEditForm>(f->FSLDirEditBtn, [](TWorkFolderListEditForm* e) {
        // An entry is really deleted in the editor before Cancel; otherwise an unchanged box would
        // prove nothing.
        e->WorkFolderListView->setFocus();
        QTest::keyClick(e->WorkFolderListView, Qt::Key_Delete);
        QTest::mouseClick(e->CancelBtn, Qt::LeftButton);
    }));
    EXPECT_EQ(ItemsOf(f->FSLDirComboBox), (QStringList{a, b}));
    EXPECT_FALSE(SearchFormDatas().FSLDirListChanged);

    // OK writes the new order back, the box selects its first entry and the history is to be saved.
    QString title;
    EXPECT_TRUE(ClickWith<TWorkFolderListEditForm>(f->FSLDirEditBtn, [&](TWorkFolderListEditForm* e) {
        // Copied while the editor is open, as it is not to be used after the click has returned.
        title = e->windowTitle();
        e->WorkFolderListView->setFocus();
        // The D key moves the entry the editor starts on one place down, so {a, b} becomes {b, a}.
        QTest::keyClick(e->WorkFolderListView, Qt::Key_D);
        QTest::mouseClick(e->OkBtn, Qt::LeftButton);
    }));
    EXPECT_TRUE(title.endsWith(QStringLiteral("ファイル検索リストフォルダの編集")));
    EXPECT_EQ(ItemsOf(f->FSLDirComboBox), (QStringList{b, a}));
    EXPECT_EQ(f->FSLDirComboBox->currentIndex(), 0);
    EXPECT_TRUE(SearchFormDatas().FSLDirListChanged);

    // A word folder moved to the top that no longer exists leaves the default folder in the box.
    const QString gone = testsupport::Home() + QStringLiteral("/gone/");
    // The missing folder is put last and is never created. Moving the first entry down brings it
    // to the top: {a, gone} becomes {gone, a}.
    Fill(f->SearchWordDirComboBox, {a, gone});
    EXPECT_TRUE(ClickWith<TWorkFolderListEditForm>(f->SearchWordDirEditListBtn, [](TWorkFolderListEditForm* e) {
        e->WorkFolderListView->setFocus();
        QTest::keyClick(e->WorkFolderListView, Qt::Key_D);
        QTest::mouseClick(e->OkBtn, Qt::LeftButton);
    }));
    EXPECT_EQ(ItemsOf(f->SearchWordDirComboBox), (QStringList{gone, a}));
    // List and text differ here: the missing folder keeps its place as first entry, while the box
    // shows the default folder.
    EXPECT_EQ(f->SearchWordDirComboBox->currentText(), DirWithSlash(DefaultSearchWordDir()));
    f->close();
}

TEST(SearchListEditors, TheFolderDialogsHistoryButtonEditsItsList) {
    DocumentWindowFixture fx;
    // SearchSingleFolder takes no arguments; the kind of search is handed over in these shared
    // fields, so they are set before the call.
    SearchFormDatas().NextSearchFormShowType = sfsFolderSearch_Main;
    SearchFormDatas().SearchMenuKind = smExternalFolder;
    fx.main.SearchSingleFolder();
    QCoreApplication::processEvents();
    TSearchFolderForm* d = SearchFolderFDatas().SearchFolderForm;
    ASSERT_NE(d, nullptr);
    const QString a = Folder("s1"), b = Folder("s2"), c = Folder("s3");
    // The box stands on the third folder, but the editor starts on the first: Delete removes s1
    // and leaves {s2, s3}, and the box then selects s2.
    Fill(d->SearchFolderComboBox, {a, b, c});
    EXPECT_TRUE(ClickWith<TWorkFolderListEditForm>(d->EditBtn, [](TWorkFolderListEditForm* e) {
        EXPECT_TRUE(e->windowTitle().endsWith(QStringLiteral("検索フォルダの編集")));
        e->WorkFolderListView->setFocus();
        QTest::keyClick(e->WorkFolderListView, Qt::Key_Delete);
        QTest::mouseClick(e->OkBtn, Qt::LeftButton);
    }));
    EXPECT_EQ(ItemsOf(d->SearchFolderComboBox), (QStringList{b, c}));
    EXPECT_EQ(d->SearchFolderComboBox->currentIndex(), 0);
    EXPECT_EQ(d->SearchFolderComboBox->currentText(), b);
    d->CancelBtn->click();
}

TEST(SearchListEditors, ListButtonsRunTheListEditorOnTheirBoxes) {
    DocumentWindowFixture fx;
    TSearchForm* f = OpenFind(fx);
    ASSERT_NE(f, nullptr);
    Fill(f->SearchComboBox, {"alpha", "beta"});
    // The text in the box is what the editor must offer in its input line, which is checked
    // through entry.
    f->SearchComboBox->setEditText(QStringLiteral("beta"));
    QString title, entry;
    EXPECT_TRUE(ClickWith<TListEditForm>(f->SearchListEditBtn, [&](TListEditForm* e) {
        title = e->windowTitle();
        entry = e->InputEdit->text();
        // Add appends the input to the end and OK hands the list back. Unlike the folder editor,
        // which selects the first entry, this one leaves the added "gamma" in the box.
        e->InputEdit->setText(QStringLiteral("gamma"));
        QTest::mouseClick(e->AddBtn, Qt::LeftButton);
        QTest::mouseClick(e->OkBtn, Qt::LeftButton);
    }));
    EXPECT_TRUE(title.endsWith(QStringLiteral("検索文字列リストの編集")));
    EXPECT_EQ(entry, QStringLiteral("beta"));
    EXPECT_EQ(ItemsOf(f->SearchComboBox), (QStringList{"alpha", "beta", "gamma"}));
    EXPECT_EQ(f->SearchComboBox->currentText(), QStringLiteral("gamma"));
    // The history file holds the edited list at once.
    QComboBox probe;
    // A separate box reads the file while the dialog is still open, so the entries come from the
    // disk and not from the dialog's own list or from its closing.
    LoadTextComboBox(&probe, GetComboBoxListDir() + QStringLiteral("Search_SearchComboBox.cbl"));
    EXPECT_EQ(ItemsOf(&probe), (QStringList{"alpha", "beta", "gamma"}));
    f->close();
}

TEST(SearchListEditors, ThePickersNameHistoryOpensTheListEditor) {
    DocumentWindowFixture fx;
    const QString file = testsupport::PathInHome(QStringLiteral("words/w.txt"));
    testsupport::WriteFile(file, QByteArray("word"));
    // The picker gets its purpose from these globals, so they are set before it is constructed.
    TempGetOpenFileNameShowType = gofnsSearchWord;
    TempStandardForm_GetOpenFileName = nullptr;
    // Lives on the stack although it has the main window as parent. Being declared after the
    // fixture, it is destroyed first and removes itself from its parent, which therefore does not
    // delete it a second time.
    TGetOpenFileNameForm picker(&fx.main);
    picker.show();
    QCoreApplication::processEvents();
    // This name stands for no existing file, so the detection result checked below has to come
    // from the newly chosen one.
    Fill(picker.FileNameComboBox, {QStringLiteral("/none/x.txt")});
    QString title;
    EXPECT_TRUE(ClickWith<TListEditForm>(picker.FileNameListEditBtn, [&](TListEditForm* e) {
        title = e->windowTitle();
        e->InputEdit->setText(file);
        // Return in the input line adds the entry as the Add button does, and the editor stays
        // open for the OK click.
        QTest::keyClick(e->InputEdit, Qt::Key_Return);
        QTest::mouseClick(e->OkBtn, Qt::LeftButton);
    }));
    EXPECT_TRUE(title.endsWith(QStringLiteral("ファイル名リストの編集")));
    EXPECT_EQ(ItemsOf(picker.FileNameComboBox), (QStringList{QStringLiteral("/none/x.txt"), file}));
    EXPECT_EQ(picker.FileNameComboBox->currentText(), file);
    // The changed name was detected at once.
    EXPECT_TRUE(picker.CharCodeComboBox->itemText(0).startsWith(QStringLiteral("自動 → ")));
    QComboBox probe;
    LoadTextComboBox(&probe, GetComboBoxListDir() + QStringLiteral("GOFN_FileNameComboBox.cbl"));
    // Only the new name is asked for; other entries in the file are left open.
    EXPECT_TRUE(ItemsOf(&probe).contains(file));
    picker.reject();
}
