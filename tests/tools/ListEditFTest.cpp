/*
 * Exercises the editing of history lists at two levels: first the bare row rules on a
 * TListEditRows value, then the whole TListEditForm driven by synthesized clicks, keys, drops and
 * menu actions. Most form tests build an owner dialog whose combo box has a fixed object name, set
 * OwnerForm, call ShowListEdit with the list kind, and show the window before touching it. Edits
 * stay in the form's own rows; the owner's box is compared after OK has set ListEditResult and
 * Execute has run. Two tests go through blocking calls instead, so they register a whenShown
 * callback beforehand to operate the window while the call is running.
 */
#include "tools/ListEditF.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "fileio/GetOpenFileNameF.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/Mireza_Datas.h"
#include "documents/FileViewerF.h"
#include "shell/EditorMainF_Panels.h"

namespace {

// A dialog owning one history box under the name the list kind looks for.
struct OwnerDialog {
    // The box and the button are children of this dialog and are deleted by its destructor, so the
    // two raw pointers below own nothing.
    QDialog dialog;
    QComboBox* box;
    QPushButton* button;
    // The order matters: setEditText has no effect on a box that is not editable, and adding items
    // to an empty box makes the first one current, which would overwrite a text set earlier.
    OwnerDialog(const char* BoxName, const QStringList& Items, const QString& Text) {
        box = new QComboBox(&dialog);
        box->setObjectName(QString::fromLatin1(BoxName));
        box->setEditable(true);
        box->addItems(Items);
        box->setEditText(Text);
        button = new QPushButton(&dialog);
    }
    QStringList Items() const {
        QStringList l;
        for (int i = 0; i < box->count(); ++i) l << box->itemText(i);
        return l;
    }
};

// Returns the texts of column 1 and, on each call, also checks that column 0 numbers the rows 1,
// 2, 3 without gaps. Every comparison made through it therefore proves the renumbering after an
// add, move or delete as well.
QStringList Rows(TListEditForm* f) {
    QStringList l;
    for (int i = 0; i < f->EditListView->Count(); ++i) {
        EXPECT_EQ(f->EditListView->Item(i)->text(0), QString::number(i + 1));
        l << f->EditListView->Item(i)->text(1);
    }
    return l;
}

// The click goes to the viewport because visualItemRect gives viewport coordinates. The row must
// exist and the window must be laid out, or there is no rectangle to hit.
void ClickRow(TListEditForm* f, int Row) {
    TM_ListView* v = f->EditListView;
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualItemRect(v->Item(Row)).center());
}

}  // namespace

TEST(ListEditRows, EditingOperationsKeepTheRulesOfTheList) {
    // One operation on a list: the state before it, the value the operation must return, and the
    // state after it. A current of -1 means that no row is current.
    struct Case {
        const char* what;
        QStringList items;
        int current;
        std::function<bool(TListEditRows&)> act;
        bool changed;
        QStringList after;
        int currentAfter;
    };
    const QStringList abc{"a", "b", "c"};
    // The current row follows the text that was added or moved. After a deletion the index stays
    // and so falls on the next row: deleting 1 of a, b, c leaves 1 on "c". Only when the last row
    // goes does it step back, from 2 to 1, or from 0 to -1 once the list is empty. Refused
    // operations return false and leave both rows and index alone.
    const Case cases[] = {
        {"add after the current row", abc, 0, [](TListEditRows& r) { return r.Add("x"); }, true, {"a", "x", "b", "c"}, 1},
        {"add at the top without a current row", abc, -1, [](TListEditRows& r) { return r.Add("x"); }, true,
         {"x", "a", "b", "c"}, 0},
        {"add a listed text", abc, 1, [](TListEditRows& r) { return r.Add("c"); }, false, abc, 1},
        {"add an empty text", abc, 1, [](TListEditRows& r) { return r.Add(""); }, false, abc, 1},
        {"letter case differs", abc, 2, [](TListEditRows& r) { return r.Add("A"); }, true, {"a", "b", "c", "A"}, 3},
        {"replace the current row", abc, 1, [](TListEditRows& r) { return r.Replace("B"); }, true, {"a", "B", "c"}, 1},
        {"replace with a listed text", abc, 1, [](TListEditRows& r) { return r.Replace("a"); }, false, abc, 1},
        {"replace without a current row", abc, -1, [](TListEditRows& r) { return r.Replace("x"); }, false, abc, -1},
        {"delete in the middle", abc, 1, [](TListEditRows& r) { return r.Delete(); }, true, {"a", "c"}, 1},
        {"delete the last row", abc, 2, [](TListEditRows& r) { return r.Delete(); }, true, {"a", "b"}, 1},
        {"delete the only row", {"a"}, 0, [](TListEditRows& r) { return r.Delete(); }, true, {}, -1},
        {"up", abc, 2, [](TListEditRows& r) { return r.Move(true); }, true, {"a", "c", "b"}, 1},
        {"up at the first row", abc, 0, [](TListEditRows& r) { return r.Move(true); }, false, abc, 0},
        {"down", abc, 0, [](TListEditRows& r) { return r.Move(false); }, true, {"b", "a", "c"}, 1},
        {"down at the last row", abc, 2, [](TListEditRows& r) { return r.Move(false); }, false, abc, 2},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so the table's order has no influence on the
        // results.
        TListEditRows r{c.items, c.current};
        EXPECT_EQ(c.act(r), c.changed) << c.what;
        EXPECT_EQ(r.Items, c.after) << c.what;
        EXPECT_EQ(r.Current, c.currentAfter) << c.what;
    }
}

TEST(ListEditRows, WriteBackDropsRepeatsAndSelectsTheCurrentText) {
    TListEditRows r{{"a", "b", "a", "c", "b"}, 4};
    // The first occurrence of each text survives, giving a, b, c. Row 4 was the repeated "b", so
    // the result is the index of the surviving "b", which is 1.
    EXPECT_EQ(r.Finish(), 1);
    EXPECT_EQ(r.Items, (QStringList{"a", "b", "c"}));
    TListEditRows none{{"x", "y"}, -1};
    // With rows but no current one, the first row is chosen; only an empty list yields -1.
    EXPECT_EQ(none.Finish(), 0);
    TListEditRows empty;
    EXPECT_EQ(empty.Finish(), -1);
}

TEST(ListEditRows, JumpRowsKeepTheirDigits) {
    QStringList rows{"1,234", "56", "7,890,123"};
    // False strips the commas and true puts them back in groups of three. "56" is too short for a
    // comma and must pass unchanged both ways.
    ListEdit_SetJumpRows(rows, false);
    EXPECT_EQ(rows, (QStringList{"1234", "56", "7890123"}));
    ListEdit_SetJumpRows(rows, true);
    EXPECT_EQ(rows, (QStringList{"1,234", "56", "7,890,123"}));
}

TEST(ListEditForm, ShowsTheHistoryAndWritesTheEditedRowsBackInOrder) {
    // "abc" and "ABC" differ only in letter case and must both survive as separate rows. The box's
    // text matches neither, so the form opens without a current row.
    OwnerDialog owner("SearchComboBox", {"abc", "ABC", "x"}, "none of them");
    TListEditForm f;
    f.OwnerForm = &owner.dialog;
    f.ShowListEdit(ltSearch);
    f.show();
    // Row rectangles and synthesized clicks depend on a window that is really on screen, so the
    // test stops here if it never gets exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("検索文字列リストの編集")));
    EXPECT_EQ(f.EditListView->headerItem()->text(1), QStringLiteral("検索文字列"));
    EXPECT_EQ(f.EditListStaticText->text(), QStringLiteral("検索文字列リスト(&H)"));
    EXPECT_EQ(Rows(&f), (QStringList{"abc", "ABC", "x"}));
    // The box's text is not listed: it stands in the entry box, no row is selected.
    EXPECT_EQ(f.InputEdit->text(), QStringLiteral("none of them"));
    EXPECT_TRUE(f.EditListView->selectedItems().isEmpty());

    // Enter in the entry box adds at the top while no row is current.
    f.InputEdit->clear();
    QTest::keyClicks(f.InputEdit, QStringLiteral("new"));
    QTest::keyClick(f.InputEdit, Qt::Key_Return);
    EXPECT_EQ(Rows(&f), (QStringList{"new", "abc", "ABC", "x"}));
    // The Enter that added the row must not also close the window.
    EXPECT_TRUE(f.isVisible());
    // A click on a row copies its text; Ctrl+Enter replaces the current row.
    ClickRow(&f, 2);
    // "new" has pushed the others down by one, so row 2 is now "ABC".
    EXPECT_EQ(f.InputEdit->text(), QStringLiteral("ABC"));
    f.InputEdit->setText(QStringLiteral("Abc"));
    QTest::keyClick(f.InputEdit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Rows(&f), (QStringList{"new", "abc", "Abc", "x"}));
    // Replacing by a listed text changes nothing.
    f.InputEdit->setText(QStringLiteral("x"));
    QTest::mouseClick(f.ReplaceBtn, Qt::LeftButton);
    EXPECT_EQ(Rows(&f), (QStringList{"new", "abc", "Abc", "x"}));
    // Up, down and delete by buttons and by the list's keys.
    ClickRow(&f, 3);
    // BitBtn1 moves the current row up: "x" goes from row 3 to row 2. The U key below lifts it to
    // row 1, and D brings it back to row 2.
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(Rows(&f), (QStringList{"new", "abc", "x", "Abc"}));
    QTest::keyClick(f.EditListView, Qt::Key_U);
    EXPECT_EQ(Rows(&f), (QStringList{"new", "x", "abc", "Abc"}));
    QTest::keyClick(f.EditListView, Qt::Key_D);
    EXPECT_EQ(Rows(&f), (QStringList{"new", "abc", "x", "Abc"}));
    // With Shift held, D is not taken as the move command; otherwise "x" would have changed places
    // with "Abc".
    QTest::keyClick(f.EditListView, Qt::Key_D, Qt::ShiftModifier);
    EXPECT_EQ(Rows(&f), (QStringList{"new", "abc", "x", "Abc"}));
    ClickRow(&f, 3);
    QTest::mouseClick(f.DeleteBtn, Qt::LeftButton);
    EXPECT_EQ(Rows(&f), (QStringList{"new", "abc", "x"}));
    // Row 3 was the last one, so the current row steps back to 2. The Delete key can then remove
    // "x" without another click, which leaves "abc" current at row 1.
    EXPECT_EQ(f.EditListView->ItemIndex(), 2);
    QTest::keyClick(f.EditListView, Qt::Key_Delete);
    EXPECT_EQ(Rows(&f), (QStringList{"new", "abc"}));
    // The box is untouched until OK.
    EXPECT_EQ(owner.Items(), (QStringList{"abc", "ABC", "x"}));

    QTest::mouseClick(f.OkBtn, Qt::LeftButton);
    // Execute is called by hand here, so the test first makes sure that OK was accepted.
    ASSERT_TRUE(f.ListEditResult);
    f.Execute();
    EXPECT_EQ(owner.Items(), (QStringList{"new", "abc"}));
    // The text of the row that was current at OK becomes the box's text, replacing the unlisted
    // one it held before.
    EXPECT_EQ(owner.box->currentText(), QStringLiteral("abc"));
}

TEST(ListEditForm, ButtonsNeedACurrentRowAndOkNeedsARow) {
    // Collects the messages the form raises. The size of Shown tells a refusal with a message from
    // a click that is silently ignored.
    ScriptedResponder answers;
    OwnerDialog owner("FileComboBox", {"*.txt", "*.cpp"}, "other");
    TListEditForm f;
    f.OwnerForm = &owner.dialog;
    f.ShowListEdit(ltFile);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // "other" is not in the list, so no row is current yet: the deletion is answered with a
    // message and both rows stay.
    QTest::mouseClick(f.DeleteBtn, Qt::LeftButton);
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_EQ(answers.LastText(), QStringLiteral("文字列リストで対象となる行が選択されていません。"));
    EXPECT_EQ(Rows(&f).size(), 2);
    ClickRow(&f, 0);
    QTest::mouseClick(f.DeleteBtn, Qt::LeftButton);
    // No second row click is needed: after the first deletion "*.cpp" has moved up to row 0 and is
    // current.
    QTest::mouseClick(f.DeleteBtn, Qt::LeftButton);
    EXPECT_TRUE(Rows(&f).isEmpty());
    // With an empty list the buttons do nothing and OK is refused.
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    // Still one message: on an empty list the move button stays silent, although there is no
    // current row here either.
    EXPECT_EQ(answers.Shown.size(), 1u);
    QTest::mouseClick(f.OkBtn, Qt::LeftButton);
    EXPECT_EQ(answers.LastText(), QStringLiteral("少なくともひとつはリストになくてはなりません。"));
    EXPECT_FALSE(f.ListEditResult);
    EXPECT_TRUE(f.isVisible());
    f.close();

    // The excluded-file-mask list may be emptied.
    OwnerDialog masks("FileMask_ExtractComboBox", {"*.bak"}, "*.bak");
    TListEditForm g;
    g.OwnerForm = &masks.dialog;
    g.ShowListEdit(ltExtractFileMask);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    ClickRow(&g, 0);
    QTest::mouseClick(g.DeleteBtn, Qt::LeftButton);
    QTest::mouseClick(g.OkBtn, Qt::LeftButton);
    ASSERT_TRUE(g.ListEditResult);
    g.Execute();
    // The emptied list reaches the box as no items and no text; the old "*.bak" must not linger in
    // the edit field.
    EXPECT_EQ(masks.box->count(), 0);
    EXPECT_EQ(masks.box->currentText(), QString());
}

TEST(ListEditForm, DroppedRowsMoveBeforeTheRowUnderThem) {
    OwnerDialog owner("ReplaceComboBox", {"a", "b", "c", "d"}, "a");
    TListEditForm f;
    f.OwnerForm = &owner.dialog;
    f.ShowListEdit(ltReplace);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Plays one whole drop: makes row From current, offers the drag over the middle of row OnRow,
    // then drops there with the given keys held.
    const auto drop = [&](int From, int OnRow, Qt::KeyboardModifiers Keys) {
        f.EditListView->clearSelection();
        f.EditListView->ItemIndex_Power(From);
        QMimeData data;
        // This is the format in which Qt's item views carry their own dragged rows. The payload is
        // a dummy, as the row to move is taken from the list's current row.
        data.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray("x"));
        const QPoint at = f.EditListView->visualItemRect(f.EditListView->Item(OnRow)).center();
        // Delivered to the list's watcher as the window system delivers a drop on the list.
        QObject& watcher = f;
        QDragMoveEvent over(at, Qt::MoveAction, &data, Qt::LeftButton, Keys);
        // The event is cleared first, so an accepted state afterwards can only come from the
        // filter.
        over.ignore();
        watcher.eventFilter(f.EditListView->viewport(), &over);
        EXPECT_TRUE(over.isAccepted());
        QDropEvent ev(at, Qt::MoveAction, &data, Qt::LeftButton, Keys);
        watcher.eventFilter(f.EditListView->viewport(), &ev);
    };
    // Without keys "d" lands in front of "b", the row under the pointer.
    drop(3, 1, Qt::NoModifier);
    EXPECT_EQ(Rows(&f), (QStringList{"a", "d", "b", "c"}));
    // Shift sends the row to the top wherever it is dropped: "b" is released over "c" in row 3 and
    // still ends up first.
    drop(2, 3, Qt::ShiftModifier);
    EXPECT_EQ(Rows(&f), (QStringList{"b", "a", "d", "c"}));
    // Ctrl sends the row to the bottom: "b" is released over row 1 and ends up last.
    drop(0, 1, Qt::ControlModifier);
    EXPECT_EQ(Rows(&f), (QStringList{"a", "d", "c", "b"}));
}

TEST(ListEditForm, CancelLeavesTheBoxAsItWas) {
    OwnerDialog owner("SearchComboBox", {"one", "two"}, "two");
    bool ran = false;
    // Registered before the call below, since ListEdit does not return until the editor is closed.
    // The ran flag proves that the callback was reached, as its expectations would otherwise be
    // skipped unnoticed.
    whenShown<TListEditForm>([&](TListEditForm* f) {
        ran = true;
        // Here the box's text is a listed one, so its row is current from the start.
        EXPECT_EQ(f->EditListView->ItemIndex(), 1);
        f->EditListView->setFocus();
        QTest::keyClick(f->EditListView, Qt::Key_Delete);
        QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
    });
    EXPECT_FALSE(PanelWindows().ListEdit(ltSearch, owner.button, &owner.dialog));
    EXPECT_TRUE(ran);
    EXPECT_EQ(owner.Items(), (QStringList{"one", "two"}));
    EXPECT_EQ(owner.box->currentText(), QStringLiteral("two"));

    // OK through the same entry writes the list back.
    whenShown<TListEditForm>([&](TListEditForm* f) {
        // The editor opens again on "two", row 1, so "three" is added behind it as row 2 and
        // becomes the box's text.
        f->InputEdit->setText(QStringLiteral("three"));
        QTest::mouseClick(f->AddBtn, Qt::LeftButton);
        QTest::mouseClick(f->OkBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(PanelWindows().ListEdit(ltSearch, owner.button, &owner.dialog));
    EXPECT_EQ(owner.Items(), (QStringList{"one", "two", "three"}));
    EXPECT_EQ(owner.box->currentText(), QStringLiteral("three"));
}

TEST(ListEditForm, WordListsTakeAFileNameFromThePickerIntoTheEntryBox) {
    const QString file = testsupport::PathInHome(QStringLiteral("words/w.txt"));
    testsupport::WriteFile(file, QByteArray("word"));
    OwnerDialog owner("SearchComboBox", {"abc"}, "abc");
    TListEditForm f;
    f.OwnerForm = &owner.dialog;
    f.ShowListEdit(ltSearch);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_TRUE(f.AddFilePopItem->isVisible());
    EXPECT_FALSE(f.JumpCommaPopItem->isVisible());
    QString caption;
    // The picker must be answered from a callback that is in place before the action is triggered.
    // The caption is copied out while the picker is open and compared afterwards.
    whenShown<TGetOpenFileNameForm>([&](TGetOpenFileNameForm* p) {
        caption = p->TempCaption;
        p->FileNameComboBox->setEditText(file);
        QTest::mouseClick(p->OkBtn, Qt::LeftButton);
    });
    f.AddFilePopItem->trigger();
    EXPECT_EQ(caption, QStringLiteral("検索文字列：ファイル名の取得"));
    EXPECT_EQ(f.InputEdit->text(), file);
    // Picking a file only fills the entry box; the rows do not change.
    EXPECT_EQ(Rows(&f), QStringList{"abc"});
}

// The viewer of a word list's file belongs to the editor: while the modal editor runs, only its own
// windows take the keys and the mouse, so a viewer of the main window could not be used.
TEST(ListEditForm, TheFileViewerBelongsToTheEditor) {
    const QString file = testsupport::PathInHome(QStringLiteral("words/v.txt"));
    testsupport::WriteFile(file, QByteArray("word\r\n"));
    QWidget main;
    // A main window is set so that the parent check below can tell the two possible owners apart.
    MirezaDatas().MainForm = &main;
    // Declared after the main widget and so run before that widget is destroyed, also when an
    // assertion ends the test early. MainForm never points to a dead widget.
    const auto restore = qScopeGuard([] { MirezaDatas().MainForm = nullptr; });
    // The row's text is itself the path of the file to view.
    OwnerDialog owner("SearchComboBox", {file}, file);
    TListEditForm f;
    f.OwnerForm = &owner.dialog;
    f.ShowListEdit(ltSearch);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ClickRow(&f, 0);
    f.ViewFilePopItem->trigger();
    ASSERT_TRUE(f.ListEdit_FileViewerForm);
    EXPECT_EQ(f.ListEdit_FileViewerForm->parentWidget(), &f);
    f.close();
}

// The pop-up as a right click on the list's rows shows it: the file items only for word lists, the
// jump item only for jump lists, and the items that need typed text or a chosen row off without them.
TEST(ListEditForm, ThePopupShowsTheItemsOfItsKindOfListEnabledByItsState) {
    OwnerDialog owner("FileComboBox", {"*.txt", "*.cpp"}, QString());
    TListEditForm f;
    f.OwnerForm = &owner.dialog;
    f.ShowListEdit(ltFile);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Looks an item up by object name; findChild returns null for an unknown name, so the names
    // must match exactly.
    const auto item = [&](const char* Name) { return f.EditListPopupMenu->findChild<QAction*>(QString::fromLatin1(Name)); };
    // Sends only the context menu event, without a mouse press. The row under the pointer is
    // therefore not selected by it, which is why Delete is still expected to be disabled after the
    // first call.
    const auto rightClick = [&] {
        TM_ListView* v = f.EditListView;
        QPoint at = v->visualItemRect(v->Item(1)).center();
        QContextMenuEvent ev(QContextMenuEvent::Mouse, at, v->viewport()->mapToGlobal(at));
        QApplication::sendEvent(v->viewport(), &ev);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.EditListPopupMenu->isVisible(); }, 30000));
        f.EditListPopupMenu->close();
    };
    rightClick();
    for (const char* hidden : {"ViewFilePopItem", "AddFilePopItem", "JumpCommaPopItem"}) EXPECT_FALSE(item(hidden)->isVisible()) << hidden;
    EXPECT_FALSE(item("AddPopItem")->isEnabled());
    EXPECT_FALSE(item("ReplacePopItem")->isEnabled());
    EXPECT_FALSE(item("DeletePopItem")->isEnabled());

    ClickRow(&f, 1);
    // Set after the row click, because that click copies the row's own text into the entry box.
    f.InputEdit->setText(QStringLiteral("*.h"));
    rightClick();
    EXPECT_TRUE(item("AddPopItem")->isEnabled());
    EXPECT_TRUE(item("ReplacePopItem")->isEnabled());
    EXPECT_TRUE(item("DeletePopItem")->isEnabled());
    f.close();
}
