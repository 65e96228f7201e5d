// The search folder dialog: F5 in the folder box, the caption that follows the replace tick, the
// choices kept between instances, the refusals, and a folder search set up through it whose
// folder, sub-folder tick, encoding, work-file treatment and file conditions reach the search object.
// Also the refusal of backup names that leave the original's folder.
#include "DocumentWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Edits.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Launcher.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "search/dialogs/SearchFolderF.h"

namespace {

// Records what the dialog asks the desktop to open.
struct RecordingLauncher : plat::ILauncher {
    // Each opened address is kept in order, so a test can compare the size before and after an
    // action and read the newest entry with last().
    QList<QUrl> Opened;
    // The initializer installs this object as soon as it is constructed and keeps the launcher
    // that was there before, which the destructor puts back. The recorder is therefore active for
    // just its own scope.
    plat::ILauncher* previous = plat::SetLauncher(this);
    ~RecordingLauncher() override { plat::SetLauncher(previous); }
    bool StartProgram(const QString&, const QStringList&, const QString&) override { return true; }
    bool OpenDocument(const QUrl& Url) override {
        Opened << Url;
        return true;
    }
    bool ShowHelpFile(int) override { return true; }
};

// Sets the shared form data first, because the dialog is opened through the main form and takes no
// arguments here. SearchReplacing is set to false on every call, so a replace tick found later
// comes from the stored choices. The returned pointer is the shared one; the caller does not own
// it, and it becomes stale once the dialog is released.
TSearchFolderForm* OpenFolderDialog(TEditorMainForm& Main) {
    SearchFormDatas().NextSearchFormShowType = sfsFolderSearch_Main;
    SearchFormDatas().SearchMenuKind = smExternalFolder;
    SearchFormDatas().SearchReplacing = false;
    Main.SearchSingleFolder();
    QCoreApplication::processEvents();
    return SearchFolderFDatas().SearchFolderForm;
}

// Replaces the text with real key events, as a user would. An empty Text sends no keys after the
// Delete, so the box is left empty.
void TypeFolder(TSearchFolderForm* F, const QString& Text) {
    QLineEdit* e = F->SearchFolderComboBox->lineEdit();
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, Text);
}

// Lets deferred releases happen.
void Settle() {
    // DeferredDelete events are requested by type because an ordinary processEvents() call need
    // not deliver them. Repeating the round catches releases that are posted while earlier ones
    // are handled.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace

TEST(SearchFolderDialog, F5OpensAnExistingFolderAndTellsAboutAnEmptyOrMissingOne) {
    DocumentWindowFixture fx;
    RecordingLauncher launcher;
    TSearchFolderForm* f = OpenFolderDialog(fx.main);
    ASSERT_NE(f, nullptr);
    const QString dir = testsupport::PathInHome(QStringLiteral("tree"));
    // Only "tree" is created; "none" stays a mere path, which gives the missing-folder row.
    QDir().mkpath(dir);
    const QString missing = testsupport::PathInHome(QStringLiteral("none"));
    struct Row {
        QString text;
        QString message; // empty: opened
    };
    const Row rows[] = {
        {QString(), QStringLiteral("「検索フォルダ」が設定されていません。")},
        {missing, missing + QStringLiteral("\r\nこのフォルダは存在しません。")},
        {dir, QString()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text.toStdString());
        // Both counts are taken before the key press, so each row tests its own effect: a refusal
        // adds one message and opens nothing, while the existing folder adds one opened address
        // and no message.
        const size_t shown = fx.responder.Shown.size();
        const qsizetype opened = launcher.Opened.size();
        TypeFolder(f, r.text);
        QTest::keyClick(f->SearchFolderComboBox->lineEdit(), Qt::Key_F5);
        if (r.message.isEmpty()) {
            EXPECT_EQ(fx.responder.Shown.size(), shown);
            ASSERT_EQ(launcher.Opened.size(), opened + 1);
            EXPECT_EQ(launcher.Opened.last().toLocalFile(), dir);
        } else {
            ASSERT_EQ(fx.responder.Shown.size(), shown + 1);
            EXPECT_EQ(fx.responder.LastText(), r.message);
            EXPECT_EQ(launcher.Opened.size(), opened);
        }
        // Either widget counts, since the focus may be reported on the combo box or on its inner
        // line edit.
        EXPECT_TRUE(f->SearchFolderComboBox->hasFocus() || f->SearchFolderComboBox->lineEdit()->hasFocus());
    }
    // OK refuses the same two texts and sets nothing up.
    for (const Row& r : rows) {
        // The existing folder is skipped because OK would accept it and go on to set up a search.
        // The last message left by the F5 loop is the missing-folder one, so the empty row cannot
        // pass on a leftover text.
        if (r.message.isEmpty()) continue;
        TypeFolder(f, r.text);
        QTest::mouseClick(f->OkBtn, Qt::LeftButton);
        EXPECT_EQ(fx.responder.LastText(), r.message);
        EXPECT_FALSE(f->SearchFolderResult);
    }
    f->close();
    Settle();
}

TEST(SearchFolderDialog, ReplaceTickChangesTheCaptionAndChoicesOutliveTheInstance) {
    DocumentWindowFixture fx;
    TSearchFolderForm* f = OpenFolderDialog(fx.main);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral("外部ファイル検索 - 指定フォルダ")));
    EXPECT_TRUE(f->SubFolderCheck->isChecked());
    EXPECT_EQ(f->CharCodeComboBox->currentIndex(), 0);
    // The click lands 6 pixels from the left edge, on the tick itself, because the middle of a
    // wide check box can lie outside the area that reacts.
    QTest::mouseClick(f->ReplaceCheck, Qt::LeftButton, {}, QPoint(6, f->ReplaceCheck->height() / 2));
    EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral("外部ファイル置換 - 指定フォルダ")));
    QTest::mouseClick(f->SubFolderCheck, Qt::LeftButton, {}, QPoint(6, f->SubFolderCheck->height() / 2));
    f->CharCodeComboBox->setCurrentIndex(9);
    f->WFFComboBox->setCurrentIndex(2);
    const QString dir = testsupport::PathInHome(QStringLiteral("tree"));
    QDir().mkpath(dir);
    TypeFolder(f, dir);
    // Moving the window away from where it opened keeps a default placement from passing as a
    // restored one.
    f->move(f->x() + 30, f->y() + 20);
    const QPoint place = f->pos();
    // Cancel closes and releases the dialog.
    QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
    // The pointer checked next becomes null only after the deferred release has run. From here f
    // is stale until the dialog is opened again.
    Settle();
    EXPECT_EQ(SearchFolderFDatas().SearchFolderForm, nullptr);
    // A new instance reads the stored choices, its history and its place.
    f = OpenFolderDialog(fx.main);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->ReplaceCheck->isChecked());
    EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral("外部ファイル置換 - 指定フォルダ")));
    EXPECT_FALSE(f->SubFolderCheck->isChecked());
    EXPECT_EQ(f->CharCodeComboBox->currentIndex(), 9);
    EXPECT_EQ(f->WFFComboBox->currentIndex(), 2);
    EXPECT_EQ(f->SearchFolderComboBox->currentText(), dir);
    EXPECT_EQ(f->pos(), place);
    EXPECT_EQ(f->height(), 200);
    f->close();
    Settle();
}

TEST(SearchFolderDialog, AFolderSearchSetUpHereHandsItsSettingsToTheSearchObject) {
    DocumentWindowFixture fx;
    TSearchFolderForm* f = OpenFolderDialog(fx.main);
    ASSERT_NE(f, nullptr);
    const QString dir = testsupport::PathInHome(QStringLiteral("tree"));
    const QString list = testsupport::PathInHome(QStringLiteral("fsl"));
    QDir().mkpath(dir);
    QDir().mkpath(list);
    TypeFolder(f, dir); // typed without a trailing "/"
    // The tick starts on, so this click turns it off; the search object must later show false.
    QTest::mouseClick(f->SubFolderCheck, Qt::LeftButton, {}, QPoint(6, f->SubFolderCheck->height() / 2));
    f->CharCodeComboBox->setCurrentIndex(8); // UTF-8
    f->WFFComboBox->setCurrentIndex(1);
    // Enter in the folder box is OK.
    QTest::keyClick(f->SearchFolderComboBox->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->SearchFolderResult);
    EXPECT_EQ(SearchRunDatas().DiskFindObjectType, 13);
    TSearchForm* sf = SearchFormDatas().SearchForm;
    ASSERT_NE(sf, nullptr);
    ASSERT_TRUE(sf->isVisible());
    EXPECT_EQ(sf->Search_Caption, QStringLiteral("外部ファイル検索 - 指定フォルダ"));

    // While the search dialog shows, the folder dialog may not be cancelled or closed.
    QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
    // The refusal leaves both dialogs open, which the following steps rely on.
    EXPECT_TRUE(fx.responder.LastText().contains(QStringLiteral("ダイアログボックスが表示中は")))
        << fx.responder.LastText().toStdString();
    f->close();
    EXPECT_TRUE(f->isVisible());

    // The search dialog's confirmation takes the folder and the file conditions.
    sf->SearchComboBox->setEditText(QStringLiteral("word"));
    sf->FSLDirComboBox->setEditText(list);
    sf->DoNotExecCheck->setChecked(true);
    sf->Search_PageControl->setCurrentWidget(sf->FileOpt1_TabSheet);
    QTest::mouseClick(sf->FileSizeCheck, Qt::LeftButton, {}, QPoint(6, sf->FileSizeCheck->height() / 2));
    // This is the main form's own search object. SubDirSearching is set to true beforehand so that
    // the false expected below can come only from the folder dialog's cleared tick.
    TSearch& s = *fx.main.FSearch;
    s.SubDirSearching = true;
    sf->Exec_OK();
    ASSERT_TRUE(sf->SearchResult) << fx.responder.LastText().toStdString();
    EXPECT_EQ(s.SearchType, TSearchType::stFolderSearch);
    EXPECT_EQ(s.SearchDirName, dir);
    EXPECT_EQ(s.FSearchDirNames.size(), 1);
    EXPECT_FALSE(s.SubDirSearching);
    EXPECT_EQ(s.SearchFileCharCode, ccUTF8);
    EXPECT_EQ(s.WorkFileFolderDealType, 1);
    EXPECT_TRUE(s.FileSizeSearching);
    // 27 is the size of the list held in the memo by default; 43 would mean the built-in list had
    // been used instead.
    EXPECT_EQ(s.DoNotSearchFileExts.size(), 27);
    // The search dialog has to go first, because the folder dialog refuses to close while it is
    // visible.
    sf->close();
    f->close();
    Settle();
}

TEST(SearchFolderDialog, BackupNamePartsThatLeaveTheFolderAreRefused) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    w->CHI_ReplaceItemClick();
    QCoreApplication::processEvents();
    TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
    ASSERT_NE(f, nullptr);
    // Each expected message is put together from three parts: the option that is on, the field
    // name in brackets and the reason for the refusal.
    const QString top =
        QStringLiteral("追加文字列：\r\n「検索ファイル名の先頭に追加」\r\nがONになっていますが、\r\n");
    const QString end =
        QStringLiteral("追加文字列：\r\n「検索ファイル名の最後に追加」\r\nがONになっていますが、\r\n");
    const QString ext =
        QStringLiteral("拡張子：\r\n「検索ファイルと異なる拡張子に変更する」\r\nがONになっていますが、\r\n");
    const QString slash = QStringLiteral("に「/」を含めることはできません。");
    const QString dots = QStringLiteral("に「.」、「..」は指定できません。");
    // Pointers to members let one table pair each tick with its text box; the loop applies them to
    // the dialog with ->*.
    struct Case {
        QCheckBox* TSearchForm::*check;
        TM_ComboBox* TSearchForm::*box;
        QString text, message;
    };
    // "../x" gets the slash message, although it also contains "..". The dots message is expected
    // where the whole text is "." or "..", so "_old.x" passes with a dot inside it. The accepted
    // case stands last, after all checks that SearchResult is still false.
    const Case cases[] = {
        {&TSearchForm::FRBO_FileTopAddStrCheck, &TSearchForm::FRBO_FileTopAddStrComboBox,
         QStringLiteral("../x"), top + QStringLiteral("[追加文字列]") + slash},
        {&TSearchForm::FRBO_FileEndAddStrCheck, &TSearchForm::FRBO_FileEndAddStrComboBox,
         QStringLiteral(".."), end + QStringLiteral("[追加文字列]") + dots},
        {&TSearchForm::FRBO_ExtChangeCheck, &TSearchForm::FRBO_ChangeExtComboBox, QStringLiteral("."),
         ext + QStringLiteral("[拡張子]") + dots},
        {&TSearchForm::FRBO_ExtChangeCheck, &TSearchForm::FRBO_ChangeExtComboBox, QStringLiteral("a/b"),
         ext + QStringLiteral("[拡張子]") + slash},
        {&TSearchForm::FRBO_FileEndAddStrCheck, &TSearchForm::FRBO_FileEndAddStrComboBox,
         QStringLiteral("_old.x"), QString()},
    };
    f->SearchComboBox->setEditText(QStringLiteral("a"));
    f->ReplaceComboBox->setEditText(QStringLiteral("b"));
    f->FSLDirComboBox->setEditText(testsupport::PathInHome(QString()));
    f->DoNotExecCheck->setChecked(true);
    // Set once for all cases, since the loop clears only the four ticks it names.
    f->FRBO_MakeBackupFileCheck->setChecked(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The texts of earlier cases stay in their boxes, so their ticks must be cleared first.
        // With the extension tick left on, for example, the "a/b" of the fourth case would still
        // be in force when "_old.x" is tried.
        for (QCheckBox* b : {f->FRBO_FolderChangeCheck, f->FRBO_FileTopAddStrCheck,
                             f->FRBO_FileEndAddStrCheck, f->FRBO_ExtChangeCheck})
            b->setChecked(false);
        (f->*c.check)->setChecked(true);
        (f->*c.box)->setEditText(c.text);
        // Comparing with this count proves that a refusal shows exactly one message, even when
        // several cases share the same ending.
        const size_t shown = fx.responder.Shown.size();
        f->Exec_OK();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(f->SearchResult) << fx.responder.LastText().toStdString();
            continue;
        }
        EXPECT_FALSE(f->SearchResult);
        ASSERT_EQ(fx.responder.Shown.size(), shown + 1);
        EXPECT_EQ(fx.responder.LastText(), c.message);
        // A refusal also brings forward the page that holds the rejected field.
        EXPECT_EQ(f->Search_PageControl->currentWidget(), f->FileReplace_TabSheet);
    }
    f->close();
}
