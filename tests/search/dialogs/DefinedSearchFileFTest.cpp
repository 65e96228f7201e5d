// The defined search file dialog: the entry checks and their messages, the code an F entry stores,
// add, insert, change and copy, ticks, delete with and without its question, dragging rows, the
// load dialog's set extension, and closing while the search dialog it opened shows.
#include "DocumentWindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include "../../shell/ModalTestUtil.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Msgs.h"
#include "platform/Launcher.h"
#include "search/M_Searchs.h"
#include "search/dialogs/DefinedSearchFileF.h"
#include "search/dialogs/SearchF.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

// Opens the dialog through the main window's own command and finds the form through the shared
// DefinedSearchFileFDatas. The main window and the responder that records and answers messages
// come from the base, which is built before these members and destroyed after them.
struct DefinedFixture : DocumentWindowFixture {
    QString root = testsupport::PathInHome(U("tree"));
    // Borrowed, not owned: the form belongs to the program and is reached again through the shared
    // data when the fixture ends.
    TDefinedSearchFileForm* f = nullptr;

    DefinedFixture() {
        QDir().mkpath(root + U("/sub"));
        // The files must exist because an F entry for a missing file is refused. Their content is
        // plain ASCII, which matters to the tests about the detected code.
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
            testsupport::WriteFile(root + u'/' + U(name), "abc\n");
        SearchFormDatas().NextSearchFormShowType = sfsDefinedFileSearch_Main;
        main.DefinedSearchFile_Do();
        QCoreApplication::processEvents();
        f = DefinedSearchFileFDatas().DefinedSearchFileForm;
        // Drops whatever was shown while opening, so a test counts only messages it caused itself.
        responder.Shown.clear();
    }
    ~DefinedFixture() {
        // Looks the form up again instead of using f, because a test may have ended with the form
        // already gone.
        if (DefinedSearchFileFDatas().DefinedSearchFileForm) {
            // The type is 1 after a search was started from the dialog. Setting it back to 0
            // before close() ends that state, so the form is not left open for the next test.
            DefinedSearchFileFDatas().DefinedSearchFileForm->DefinedSearchFileType = 0;
            DefinedSearchFileFDatas().DefinedSearchFileForm->close();
        }
        for (int i = 0; i < 3; ++i) {
            // processEvents alone does not carry out deleteLater outside a running event loop, so
            // the deferred deletions are sent explicitly. The rounds repeat because a deletion or
            // an event handled in one round may post another.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    void SetF(const QString& Dir, const QString& Name) {
        // The current page decides whether Exec makes an F or an M entry, so it is switched here
        // together with the fields. Both names are set as edit text, as if typed, and need not be
        // in the boxes' lists.
        f->FileInfoPageControl1->setCurrentWidget(f->TabSheet1_1);
        f->DirName_F_ComboBox->setEditText(Dir);
        f->FileName_F_ComboBox->setEditText(Name);
    }
    void SetM(const QString& Dir, const QString& Mask) {
        f->FileInfoPageControl1->setCurrentWidget(f->TabSheet1_2);
        f->DirName_M_ComboBox->setEditText(Dir);
        f->FileMaskComboBox->setEditText(Mask);
    }
    void AddF(const char* Name) {
        SetF(root, U(Name));
        // A fixed item other than 0 keeps the rows independent of code detection, which item 0
        // would bring in.
        f->CharCodeComboBox->setCurrentIndex(1);
        // The argument selects the command: 0 appends, 1 inserts before the current row and 2
        // changes the current row.
        f->Exec(0);
    }
    // "No|tick|F/M|name" of every row.
    QStringList Rows() const {
        QStringList rows;
        TM_ListView* v = f->DefinedSearchFileListView;
        for (int i = 0; i < v->Count(); ++i) {
            const QTreeWidgetItem* r = v->Item(i);
            // The number is the item's own text, while the other values go through Rows.Column.
            // Column 1 gives the search mark, so a first row for a.txt reads "1|1|○|a.txt", and
            // "×" takes the mark's place when the row is set not to be searched.
            rows << r->text(0) + u'|' + (TDefinedSearchFileList::IsChecked(r) ? u'1' : u'0') + u'|' +
                        f->Rows.Column(r, 1) + u'|' + f->Rows.Column(r, 3);
        }
        return rows;
    }
    QStringList Names() const {
        QStringList names;
        for (int i = 0; i < f->DefinedSearchFileListView->Count(); ++i)
            names << f->Rows.Column(f->DefinedSearchFileListView->Item(i), 3);
        return names;
    }
};
} // namespace

TEST(DefinedSearchFileDialog, EntryChecksRefuseInOrderAndFocusTheField) {
    DefinedFixture fx;
    ASSERT_NE(fx.f, nullptr);
    fx.f->ShowBtnClick();
    const QString missing = fx.root + U("/none");
    // The row numbers in the messages count from 1 and refer to the two rows added before the
    // loop, a.txt and then the mask row. The folder typed with "//" has to be reduced to one
    // slash, or it would not be recognised as the folder of row 1. With a missing folder the file
    // is missing too, yet only the folder is reported.
    struct TCase {
        bool Mask;
        QString Dir, Name;
        QString Message;
        const char* Focus;
    } cases[] = {
        {false, QString(), U("a.txt"), U("「フォルダ名」が設定されていません。"), "DirName_F_ComboBox"},
        {false, missing, U("a.txt"), missing + U("\r\nこのフォルダは存在しません。"), "DirName_F_ComboBox"},
        {false, fx.root, QString(), U("「ファイル名」が設定されていません。"), "FileName_F_ComboBox"},
        {false, fx.root, U("x.txt"), fx.root + U("/\r\nx.txt\r\nは外部ファイルが存在しません。"), "FileName_F_ComboBox"},
        {false, fx.root + U("//"), U("a.txt"), fx.root + U("/\r\na.txt\r\nは既に「指定ファイルリスト」の 1 行目に設定されています。"),
         "FileName_F_ComboBox"},
        {true, QString(), U("*.*"), U("「フォルダ名」が設定されていません。"), "DirName_M_ComboBox"},
        {true, missing, U("*.*"), missing + U("\r\nこのフォルダは存在しません。"), "DirName_M_ComboBox"},
        {true, fx.root, QString(), U("「ファイルマスク」が設定されていません。"), "FileMaskComboBox"},
        // Another M row for the same folder is refused whatever its masks.
        {true, fx.root, U("*.cpp"), fx.root + U("/\r\nは既に「指定ファイルリスト」の 2 行目に設定されています。"),
         "DirName_M_ComboBox"},
    };
    fx.AddF("a.txt");
    fx.SetM(fx.root, U("*.txt"));
    fx.f->Exec(0);
    ASSERT_EQ(fx.f->DefinedSearchFileListView->Count(), 2);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message.toStdString());
        fx.responder.Shown.clear();
        if (c.Mask) fx.SetM(c.Dir, c.Name);
        else fx.SetF(c.Dir, c.Name);
        fx.f->Exec(0);
        // Exactly one message: the first failed check ends the command and later checks stay
        // silent.
        ASSERT_EQ(fx.responder.Shown.size(), 1u);
        EXPECT_EQ(fx.responder.LastText(), c.Message);
        // In an editable combo box the focus sits on the inner line edit, so the loop climbs the
        // parents until it meets the expected name. Running out of parents leaves a null pointer,
        // which fails the check below. The form's own focusWidget is used, which does not need the
        // window to be active.
        QWidget* focus = fx.f->focusWidget();
        while (focus && focus->objectName() != QString::fromLatin1(c.Focus)) focus = focus->parentWidget();
        EXPECT_NE(focus, nullptr);
        // A refused entry must leave the list as it was, and later cases rely on the same two
        // rows.
        EXPECT_EQ(fx.f->DefinedSearchFileListView->Count(), 2);
    }
}

TEST(DefinedSearchFileDialog, CodeStoredForANewFileEntry) {
    DefinedFixture fx;
    ASSERT_NE(fx.f, nullptr);
    struct TCase {
        const char* Name;
        int Item;          // the code box's item
        bool PickedByHand; // item chosen from the box (item 0 then means detect when searching)
        const char* Stored;
        size_t Messages;
    } cases[] = {
        {"a.txt", 0, true, "1", 0},   // item 0 chosen by hand
        {"b.txt", 0, false, "2", 0},  // item 0 after no detection: the code detected now (ASCII reads as Shift_JIS)
        {"c.txt", 8, false, "9", 0},  // a hand-picked code: that code (UTF-8)
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fx.responder.Shown.clear();
        fx.SetF(fx.root, U(c.Name));
        // An entry made before may have left a detected code here, so each case starts again from
        // the state without detection.
        fx.f->AutoCharCode = ccNone;
        fx.f->CharCodeComboBox->setCurrentIndex(c.Item);
        // setCurrentIndex does not count as a user's choice in Qt, so the handler for a pick is
        // called directly where the case needs one.
        if (c.PickedByHand) fx.f->CharCodeComboBoxSelect(c.Item);
        fx.f->Exec(0);
        // Looks the row up by its full path and returns a negative index when it is not listed,
        // which stops the test before Item(row) is used.
        const int row = fx.f->GetDefinedSearchFileListViewIndex(fx.root + u'/' + U(c.Name));
        ASSERT_GE(row, 0);
        // Column 10 holds the stored code, which is the box item plus one: item 8 gives "9" and a
        // picked item 0 gives "1". b.txt also has item 0 but stores "2", because there the code
        // found at entry time is stored in place of the wish to detect later.
        EXPECT_EQ(fx.f->Rows.Column(fx.f->DefinedSearchFileListView->Item(row), 10), U(c.Stored));
        EXPECT_EQ(fx.responder.Shown.size(), c.Messages);
    }
    // Copying a row whose stored code equals the detected one selects item 0, which names the code.
    fx.f->DefinedSearchFileListView->SetItemIndex(1);
    // Row 1 is b.txt with "2" stored. Its bytes are detected as Shift_JIS again, so the copy shows
    // the automatic item with that name instead of the item for Shift_JIS.
    fx.f->CurrentItem_To_FileInfoPageControl();
    EXPECT_EQ(fx.f->CharCodeComboBox->currentIndex(), 0);
    EXPECT_EQ(fx.f->CharCodeComboBox->itemText(0), U("自動 → Shift_JIS"));
    // A row stored with another code selects that code's item.
    fx.f->DefinedSearchFileListView->SetItemIndex(2);
    // Row 2 is c.txt with "9" stored, which is item 8. Its ASCII bytes alone would be detected as
    // Shift_JIS, so the stored code has to win over detection.
    fx.f->CurrentItem_To_FileInfoPageControl();
    EXPECT_EQ(fx.f->CharCodeComboBox->currentIndex(), 8);
}

TEST(DefinedSearchFileDialog, AddInsertChangeAndCopyRows) {
    DefinedFixture fx;
    ASSERT_NE(fx.f, nullptr);
    fx.AddF("a.txt");
    fx.AddF("b.txt");
    // Insert goes before the current row and renumbers.
    fx.f->DefinedSearchFileListView->SetItemIndex(1);
    fx.SetF(fx.root, U("c.txt"));
    // b.txt is current at index 1, so c.txt takes that index and b.txt moves to 2. The current
    // index stays 1 and therefore now means the new row.
    fx.f->Exec(1);
    EXPECT_EQ(fx.Names(), QStringList({U("a.txt"), U("c.txt"), U("b.txt")}));
    EXPECT_EQ(fx.f->DefinedSearchFileListView->ItemIndex(), 1);
    // Insert without a current row appends with the next number.
    fx.f->DefinedSearchFileListView->SetItemIndex(-1);
    fx.SetF(fx.root, U("d.txt"));
    fx.f->Exec(1);
    EXPECT_EQ(fx.Rows().last(), U("4|1|○|d.txt"));
    // Change: the current row's own file is accepted, another row's file is refused naming that row.
    fx.f->DefinedSearchFileListView->SetItemIndex(0);
    // The search mark is part of what a change writes, so replacing a.txt by itself still has a
    // visible effect: "○" becomes "×".
    fx.f->DoSearchRadio1->setChecked(true);
    fx.SetF(fx.root, U("a.txt"));
    fx.f->Exec(2);
    EXPECT_EQ(fx.Rows().first(), U("1|1|×|a.txt"));
    fx.responder.Shown.clear();
    fx.SetF(fx.root, U("b.txt"));
    fx.f->Exec(2);
    EXPECT_TRUE(fx.responder.LastText().endsWith(U("は既に「指定ファイルリスト」の 3 行目に設定されています。")));
    fx.SetF(fx.root, U("e.txt"));
    // The refused change left row 0 in place and current, so this one replaces a.txt where it
    // stands and the other rows keep their order.
    fx.f->Exec(2);
    EXPECT_EQ(fx.Names(), QStringList({U("e.txt"), U("c.txt"), U("b.txt"), U("d.txt")}));
    // An M entry marked "×" stores "*.*" and no exclusion masks; copying it back fills the M page.
    fx.f->DoSearchRadio1->setChecked(true);
    // Uses the subfolder with real masks and an exclusion, so that "*.*" and the empty exclusion
    // in the stored row must come from the "×" mark and not from the fields.
    fx.SetM(fx.root + U("/sub"), U("*.txt"));
    fx.f->FileMask_ExtractComboBox->setEditText(U("*.bak"));
    fx.f->SubDirCheck->setChecked(false);
    fx.f->WFFComboBox->setCurrentIndex(2);
    fx.f->Exec(0);
    const QTreeWidgetItem* m = fx.f->DefinedSearchFileListView->Item(4);
    EXPECT_EQ(fx.f->Rows.Column(m, 3), U("*.*"));
    EXPECT_EQ(fx.f->Rows.Column(m, 6), QString());
    // Column 5 joins two settings as digits: 0 for the cleared SubDirCheck and 2 for the index of
    // WFFComboBox.
    EXPECT_EQ(fx.f->Rows.Column(m, 5), U("02"));
    // Moves the page, the check box, the combo box and the radio button away from the stored
    // values first. Without this, the checks after the copy would pass on what was left from
    // entering the row.
    fx.SetF(QString(), QString());
    fx.f->SubDirCheck->setChecked(true);
    fx.f->WFFComboBox->setCurrentIndex(0);
    fx.f->DoSearchRadio0->setChecked(true);
    fx.f->DefinedSearchFileListView->SetItemIndex(4);
    fx.f->CurrentItem_To_FileInfoPageControl();
    EXPECT_EQ(fx.f->FileInfoPageControl1->currentWidget(), fx.f->TabSheet1_2);
    // The folder is stored with a closing slash although it was entered without one.
    EXPECT_EQ(fx.f->DirName_M_ComboBox->currentText(), fx.root + U("/sub/"));
    EXPECT_TRUE(fx.f->DoSearchRadio1->isChecked());
    EXPECT_FALSE(fx.f->SubDirCheck->isChecked());
    EXPECT_EQ(fx.f->WFFComboBox->currentIndex(), 2);
}

TEST(DefinedSearchFileDialog, TickDeleteAndDragRows) {
    DefinedFixture fx;
    ASSERT_NE(fx.f, nullptr);
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}) fx.AddF(name);
    TM_ListView* v = fx.f->DefinedSearchFileListView;
    // "チェック": the selected rows are ticked, then unticked, then ticked again; others never change.
    v->ClearSelect();
    v->Item(1)->setSelected(true);
    v->Item(3)->setSelected(true);
    QTest::mouseClick(fx.f->CheckBtn, Qt::LeftButton);
    // New rows are already ticked, so the first click changes nothing. Had the button flipped each
    // row's own tick, rows 2 and 4 would be unticked here.
    EXPECT_EQ(fx.Rows(), QStringList({U("1|1|○|a.txt"), U("2|1|○|b.txt"), U("3|1|○|c.txt"), U("4|1|○|d.txt"),
                                      U("5|1|○|e.txt")}));
    QTest::mouseClick(fx.f->CheckBtn, Qt::LeftButton);
    // The second click unticks the selected rows 2 and 4 alone; the selection itself has to
    // survive the clicks for this to work.
    EXPECT_EQ(fx.Rows(), QStringList({U("1|1|○|a.txt"), U("2|0|○|b.txt"), U("3|1|○|c.txt"), U("4|0|○|d.txt"),
                                      U("5|1|○|e.txt")}));
    QTest::mouseClick(fx.f->CheckBtn, Qt::LeftButton);
    EXPECT_EQ(fx.Rows()[1], U("2|1|○|b.txt"));

    // Dragging rows 2 and 5 onto row 1 puts them first, in their order, still selected.
    v->ClearSelect();
    v->Item(1)->setSelected(true);
    v->Item(4)->setSelected(true);
    // The drop position is taken from the drawn row and not from a fixed number, so it does not
    // depend on font or row height.
    const QRect first = v->visualItemRect(v->Item(0));
    // Calls the drop step directly with a height inside the list, without simulating a mouse drag.
    // Indexes 1 and 4, b.txt and e.txt, land before a.txt.
    fx.f->DropRows(first.center().y(), Qt::NoModifier);
    EXPECT_EQ(fx.Names(), QStringList({U("b.txt"), U("e.txt"), U("a.txt"), U("c.txt"), U("d.txt")}));
    // b.txt was number 2 before the move, so this shows that moved rows are numbered again.
    EXPECT_EQ(fx.Rows()[0].left(2), U("1|"));
    EXPECT_TRUE(v->Item(0)->isSelected());
    EXPECT_TRUE(v->Item(1)->isSelected());
    EXPECT_FALSE(v->Item(2)->isSelected());

    // Delete with the question: No keeps the row, Yes deletes it; without the question it goes at once.
    v->setFocus();
    v->SetItemIndex(2);
    fx.responder.Shown.clear();
    // The answer has to be queued before the key press, because the question is asked and answered
    // while the key is being handled.
    fx.responder.Answer({mrNo});
    QTest::keyClick(v, Qt::Key_Delete);
    EXPECT_EQ(fx.responder.LastText(), U("削除しますか？"));
    EXPECT_EQ(v->Count(), 5);
    fx.responder.Answer({mrYes});
    QTest::keyClick(v, Qt::Key_Delete);
    // Index 2 was a.txt after the drag, so that row goes and the rest keep their order.
    EXPECT_EQ(fx.Names(), QStringList({U("b.txt"), U("e.txt"), U("c.txt"), U("d.txt")}));
    fx.f->ConfirmDeleteItem->setChecked(false);
    fx.responder.Shown.clear();
    v->SetItemIndex(0);
    QTest::keyClick(v, Qt::Key_Delete);
    EXPECT_TRUE(fx.responder.Shown.empty());
    // Deleting b.txt from the top moves every remaining row up by one, and their numbers follow.
    EXPECT_EQ(fx.Rows(), QStringList({U("1|1|○|e.txt"), U("2|1|○|c.txt"), U("3|1|○|d.txt")}));
}

TEST(DefinedSearchFileDialog, LoadDialogReadsTheSetExtensionAndRunsNeedRows) {
    DefinedFixture fx;
    ASSERT_NE(fx.f, nullptr);
    fx.AddF("a.txt");
    fx.AddF("b.txt");
    const QString set = testsupport::PathInHome(U("sets/list.dds"));
    QDir().mkpath(testsupport::PathInHome(U("sets")));
    // Saves straight to the given path without a dialog, so the load below has a real set to find.
    fx.f->SaveFileInfoA(set);
    // A file of the same base name that is no set: reading it as picked could not bring the two
    // rows back.
    testsupport::WriteFile(testsupport::PathInHome(U("sets/list.txt")), "not a set");
    // Empties the list first, so the names checked later can only come from the file.
    fx.f->DefinedSearchFileListView->clear();
    // The answer is prepared before LoadFileInfo, which does not return until its file dialog has
    // been closed.
    whenShown<QFileDialog>([](QFileDialog* d) { AnswerFileDialog(d, testsupport::PathInHome(U("sets/list.txt"))); });
    fx.f->LoadFileInfo();
    // The dialog was answered with list.txt, yet the rows of list.dds appear: the extension of a
    // set replaces the one picked, and no error is shown.
    EXPECT_EQ(fx.Names(), QStringList({U("a.txt"), U("b.txt")}));
    EXPECT_TRUE(fx.responder.Shown.empty()) << fx.responder.LastText().toStdString();

    // "検索" on an empty list does nothing and says nothing.
    fx.f->DefinedSearchFileListView->clear();
    QTest::mouseClick(fx.f->SearchBtn, Qt::LeftButton);
    // The type stays 0, so no search was begun and the dialog can still be closed.
    EXPECT_EQ(fx.f->DefinedSearchFileType, 0);
    EXPECT_TRUE(fx.responder.Shown.empty());
}

TEST(DefinedSearchFileDialog, CloseIsRefusedWhileItsSearchDialogShows) {
    DefinedFixture fx;
    ASSERT_NE(fx.f, nullptr);
    fx.AddF("a.txt");
    QTest::mouseClick(fx.f->SearchBtn, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(fx.f->DefinedSearchFileType, 1);
    // 11 is the object code of stDefinedFileSearch, so the run and the search dialog's kind,
    // checked below, have to agree.
    EXPECT_EQ(SearchRunDatas().DiskFindObjectType, 11);
    ASSERT_TRUE(SearchFormDatas().ActiveSearchForm && SearchFormDatas().ActiveSearchForm->isVisible());
    EXPECT_EQ(SearchFormDatas().ActiveSearchForm->Search_Caption, U("外部ファイル検索 - 指定ファイル"));
    EXPECT_EQ(fx.main.FSearch->SearchType, TSearchType::stDefinedFileSearch);
    fx.responder.Shown.clear();
    // The rows are still needed by the open search dialog, so quitting is answered with one
    // message and the form stays.
    QTest::mouseClick(fx.f->QuitBtn, Qt::LeftButton);
    EXPECT_TRUE(fx.f->isVisible());
    EXPECT_EQ(fx.responder.Shown.size(), 1u);
    // With the search dialog closed the dialog hides and keeps its rows for the run.
    SearchFormDatas().ActiveSearchForm->close();
    // The same click now succeeds. The form is hidden and not destroyed, which is why the shared
    // pointer still equals f and the reopened dialog has its row without loading anything.
    QTest::mouseClick(fx.f->QuitBtn, Qt::LeftButton);
    EXPECT_FALSE(fx.f->isVisible());
    EXPECT_EQ(DefinedSearchFileFDatas().DefinedSearchFileForm, fx.f);
    fx.main.DefinedSearchFile_Do();
    EXPECT_TRUE(fx.f->isVisible());
    EXPECT_EQ(fx.Names(), QStringList{U("a.txt")});
}

TEST(DefinedSearchFileDialog, ColumnLayoutAndListComeBackNextTime) {
    {
        // Lives in an inner block so that its destructor closes the form, and with it stores the
        // layout and the list, before the second fixture opens a new one.
        DefinedFixture fx;
        ASSERT_NE(fx.f, nullptr);
        fx.AddF("a.txt");
        fx.f->DefinedSearchFileListView->setColumnWidth(4, 333);
        // The list is kept for next time because of this check box; the column widths are checked
        // separately from it.
        fx.f->SaveWhenClosingCheck->setChecked(true);
    }
    DefinedFixture again;
    ASSERT_NE(again.f, nullptr);
    EXPECT_EQ(again.f->DefinedSearchFileListView->columnWidth(4), 333);
    // Column 10 holds the stored code for the program's use and must remain hidden when the saved
    // widths are applied.
    EXPECT_TRUE(again.f->DefinedSearchFileListView->isColumnHidden(10));
    EXPECT_EQ(again.Names(), QStringList{U("a.txt")});
}

namespace {
// Records what the dialog asks the desktop to open.
struct RecordingLauncher : plat::ILauncher {
    QList<QUrl> Opened;
    // SetLauncher returns the launcher it replaces, so building this object installs it and
    // remembers the former one. Opened is declared first and so already exists when calls can
    // arrive.
    plat::ILauncher* previous = plat::SetLauncher(this);
    // Puts the former launcher back, so no pointer to a destroyed object stays installed after the
    // test.
    ~RecordingLauncher() override { plat::SetLauncher(previous); }
    bool StartProgram(const QString&, const QStringList&, const QString&) override { return true; }
    bool OpenDocument(const QUrl& Url) override {
        Opened << Url;
        return true;
    }
    bool ShowHelpFile(int) override { return true; }
};
} // namespace

TEST(DefinedSearchFileDialog, EnterOpensAMaskRowsFolderAndSkipsAFileRowWithoutCode) {
    DefinedFixture fx;
    ASSERT_NE(fx.f, nullptr);
    // Declared after the fixture and therefore destroyed before it: the former launcher is back
    // when the form closes.
    RecordingLauncher launcher;
    // Adds the rows directly and so passes by Exec's checks. That allows the second row to have
    // the code "0", which stands for a file row without a code.
    fx.f->Rows.AddSearchFileInfo(true, true, {U("○"), U("M"), U("*.*"), QString(), fx.root + U("/sub"), U("0"), U("10")});
    fx.f->Rows.AddSearchFileInfo(true, true, {U("○"), U("F"), U("a.txt"), QString(), fx.root, U("0"), U("00")});
    TM_ListView* v = fx.f->DefinedSearchFileListView;
    v->setFocus();
    v->SetItemIndex(0);
    QTest::keyClick(v, Qt::Key_Return);
    ASSERT_EQ(launcher.Opened.size(), 1);
    // cleanPath removes a closing slash, so the comparison does not depend on how the row stores
    // its folder.
    EXPECT_EQ(QDir::cleanPath(launcher.Opened.first().toLocalFile()), fx.root + U("/sub"));
    v->SetItemIndex(1);
    QTest::keyClick(v, Qt::Key_Return);
    // Still one: Enter on the file row neither reaches the launcher nor shows a message.
    EXPECT_EQ(launcher.Opened.size(), 1);
    EXPECT_TRUE(fx.responder.Shown.empty()) << fx.responder.LastText().toStdString();
    // Without a current row the commands say so.
    v->SetItemIndex(-1);
    // With no current row the key must lead to this message and not to a use of row -1.
    QTest::keyClick(v, Qt::Key_U);
    EXPECT_EQ(fx.responder.LastText(), U("指定検索ファイルリストで対象となる行が選択されていません。"));
}

TEST(DefinedSearchFileDialog, DroppedFilesSkipListedOnesAndTheHeaderMenuShowsItsHalf) {
    DefinedFixture fx;
    ASSERT_NE(fx.f, nullptr);
    fx.AddF("a.txt");
    // Dropped files take their mark from the entry fields, so b.txt arrives with "×" while the
    // listed a.txt keeps its "○".
    fx.f->DoSearchRadio1->setChecked(true);
    // Calls the main window's drop handler directly with three paths: one already listed, one new
    // and one that does not exist.
    fx.main.Do_WMDropFiles({fx.root + U("/a.txt"), fx.root + U("/b.txt"), fx.root + U("/gone.txt")},
                           dfDefinedSearchFile, fx.f->DefinedSearchFileListView, Qt::NoModifier, false);
    EXPECT_EQ(fx.Rows(), QStringList({U("1|1|○|a.txt"), U("2|1|×|b.txt")}));
    // A dropped file gets its code by detection, and the ASCII content gives "2" as it does for a
    // typed entry.
    EXPECT_EQ(fx.f->Rows.Column(fx.f->DefinedSearchFileListView->Item(1), 10), U("2"));
    // gone.txt counts among the 3 dropped files but neither as a duplicate nor as added, so the
    // two counts below add up to 2.
    EXPECT_TRUE(fx.responder.LastText().startsWith(U("ドロップファイルは終了しました。\r\n\r\nドロップファイル：     3 個\r\n"
                                                     "　　重複ファイル：     1 個\r\n　　追加ファイル：     1 個")))
        << fx.responder.LastText().toStdString();

    QStringList header;
    fx.f->ShowPopup(QPoint(10, 10), true);
    // Both halves share one menu and the unused half is hidden, so just the visible actions are
    // collected.
    for (QAction* a : fx.f->DefinedSearchFilePopupMenu->actions())
        if (a->isVisible()) header << a->text();
    fx.f->DefinedSearchFilePopupMenu->hide();
    EXPECT_EQ(header, QStringList({U("M1 ： キャンセル(&T)"), U("列幅調整(&Y)"), U("項目表示(&H)"), U("フォント設定(&B)"),
                                   U("時間表示(&U)"), U("ヘルプ(&M)")}));
}

TEST(DefinedSearchFileDialog, RowMenuItemsNeedRowsASelectionOrAFileRow) {
    DefinedFixture fx;
    ASSERT_NE(fx.f, nullptr);
    TM_ListView* v = fx.f->DefinedSearchFileListView;
    // The order matters: the digits of every expected text below follow it, from DoSearchOnItem on
    // the left to ModifySelectCharCodeItem on the right.
    const char* items[] = {"DoSearchOnItem", "DoSearchOffItem",    "SearchItem", "ReplaceItem",
                           "CurrentSearchItem", "CurrentReplaceItem", "SelectAllItem", "CheckItem",
                           "DeleteItem",     "DeleteSelectItem",   "ModifySelectCharCodeItem"};
    // "1" for each item enabled when the row half shows, in the order above.
    const auto shown = [&] {
        fx.f->ShowPopup(v->viewport()->mapToGlobal(QPoint(5, 5)), false);
        QString on;
        for (const char* name : items) {
            QAction* a = fx.f->DefinedSearchFilePopupMenu->findChild<QAction*>(QLatin1String(name));
            // An item that is not found counts as "0", so a changed object name shows up as a
            // wrong digit and not as a crash.
            on += a && a->isEnabled() ? u'1' : u'0';
        }
        fx.f->DefinedSearchFilePopupMenu->hide();
        return on;
    };
    EXPECT_EQ(shown(), U("00000000000")) << "an empty list";
    fx.AddF("a.txt");
    fx.SetM(fx.root + U("/sub"), U("*.txt"));
    fx.f->Exec(0);
    ASSERT_EQ(v->Count(), 2);
    // Without a selection, "00110010110" leaves on SearchItem, ReplaceItem, SelectAllItem,
    // DeleteItem and DeleteSelectItem. Choosing the mask row turns on all but the last item, the
    // one for the character code. That one needs a file row among the selected rows, and with both
    // selected a single file row is enough.
    struct {
        const char* State;
        int Current;
        std::vector<int> Selected;
        const char* Enabled;
    } const cases[] = {
        {"rows, none chosen", -1, {}, "00110010110"},
        {"the file row chosen", 0, {0}, "11111111111"},
        {"the mask row chosen", 1, {1}, "11111111110"},
        {"both chosen", 1, {0, 1}, "11111111111"},
    };
    for (const auto& c : cases) {
        // The current row is set first and the selection rebuilt afterwards, since making a row
        // current can also select it.
        v->SetItemIndex(c.Current);
        v->ClearSelect();
        for (int r : c.Selected) v->Item(r)->setSelected(true);
        EXPECT_EQ(shown(), U(c.Enabled)) << c.State;
    }
    // The header half keeps its items whatever the rows.
    v->clear();
    // The list is empty here, a state in which the whole row half was disabled, yet the column
    // width item must still be usable.
    fx.f->ShowPopup(QPoint(10, 10), true);
    QAction* width = fx.f->DefinedSearchFilePopupMenu->findChild<QAction*>(U("ModifyColumnWidthItem"));
    EXPECT_TRUE(width->isVisible() && width->isEnabled());
    fx.f->DefinedSearchFilePopupMenu->hide();
}

// Dropped files that cannot be opened (a folder named as a file, a link to nothing) are each named
// with the reason; the others are still added.
TEST(DefinedSearchFileDialog, DroppedFilesThatCannotBeOpenedAreToldAndTheOthersAdded) {
    DefinedFixture fx;
    ASSERT_NE(fx.f, nullptr);
    // Makes a folder whose name looks like a file's, so the path exists but cannot be read as one.
    QDir().mkpath(fx.root + U("/folder.txt"));
    // The link itself exists while its target does not, which is a different failure from the
    // folder's and has its own message.
    ASSERT_TRUE(QFile::link(fx.root + U("/nowhere.txt"), fx.root + U("/link.txt")));
    fx.main.Do_WMDropFiles({fx.root + U("/folder.txt"), fx.root + U("/a.txt"), fx.root + U("/link.txt")},
                           dfDefinedSearchFile, fx.f->DefinedSearchFileListView, Qt::NoModifier, false);
    EXPECT_EQ(fx.Rows(), QStringList({U("1|1|○|a.txt")}));
    // Two refusals and the closing summary. The refusals come in the order of the dropped paths,
    // although a.txt between them succeeds.
    ASSERT_EQ(fx.responder.Shown.size(), 3u);
    const QString folder = fx.root + u'/';
    EXPECT_EQ(fx.responder.Shown[0].Text, folder + U("\r\nfolder.txt\r\nファイルにアクセスできません。"));
    // Just the folder and the ending are compared, so the link's name and its target's name would
    // both pass, as each ends in ".txt".
    EXPECT_TRUE(fx.responder.Shown[1].Text.startsWith(folder)) << fx.responder.Shown[1].Text.toStdString();
    EXPECT_TRUE(fx.responder.Shown[1].Text.endsWith(U(".txt\r\nファイルが見つかりません。")))
        << fx.responder.Shown[1].Text.toStdString();
    EXPECT_TRUE(fx.responder.Shown[2].Text.startsWith(U("ドロップファイルは終了しました。")));
}

// "参 照(&O)" offers the open dialog's file types and comes back with the type picked last.
TEST(DefinedSearchFileDialog, TheBrowseButtonOffersTheFileTypesAndKeepsThePickedOne) {
    DefinedFixture fx;
    ASSERT_NE(fx.f, nullptr);
    // The text alternates captions and masks, so six parts make three types; the semicolon joins
    // two masks within the HTML type.
    CommonOptionDatas().OpenFileTypeFilter = U("テキスト|*.txt|HTML|*.htm;*.html|すべて|*.*");
    fx.f->FileInfoPageControl1->setCurrentWidget(fx.f->TabSheet1_1);
    QStringList offered;
    QString selected;
    const auto browse = [&](bool PickLast) {
        // Prepared before the click, because the click opens the file dialog and goes on only
        // after it is answered. offered and selected are filled by reference and so describe the
        // dialog shown last.
        whenShown<QFileDialog>([&, PickLast](QFileDialog* d) {
            offered = d->nameFilters();
            // Read before another filter is picked, so it is the type the dialog opened with.
            selected = d->selectedNameFilter();
            if (PickLast) d->selectNameFilter(offered.value(offered.size() - 1));
            AnswerFileDialog(d, fx.root + U("/b.txt"));
        });
        QTest::mouseClick(fx.f->Refer_F_Btn, Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    // The first dialog starts with the first type, and the last one, index 2, is picked before
    // answering with b.txt.
    browse(true);
    ASSERT_EQ(offered.size(), 3) << offered.join(u'\n').toStdString();
    EXPECT_EQ(selected, offered.value(0));
    EXPECT_EQ(fx.f->FileName_F_ComboBox->currentText(), U("b.txt"));
    browse(false);
    // Nothing is picked this time, so index 2 can only have been kept from the dialog before.
    EXPECT_EQ(selected, offered.value(2));
}
