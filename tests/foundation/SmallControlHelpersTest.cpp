// Focus, layout, menu, clipboard, list and list-box helpers.
#include "M_Clipbrds.h"
#include "M_Controls.h"
#include "M_ListBoxCtrls.h"
#include "M_ListCtrls.h"
#include "M_MenuCtrls.h"
#include "M_StdCtrls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

QStringList Lines(const QListWidget& lb) {
    QStringList out;
    for (int i = 0; i < lb.count(); ++i) out << lb.item(i)->text();
    return out;
}

// Walks the rows from the top, so the result is ascending whatever order the items were selected
// in, and tests can compare whole vectors.
std::vector<int> SelectedRows(const QListWidget& lb) {
    std::vector<int> rows;
    for (int i = 0; i < lb.count(); ++i)
        if (lb.item(i)->isSelected()) rows.push_back(i);
    return rows;
}

}  // namespace

TEST(ControlSetFocus, OnlyAShowingEnabledControlTakesTheFocus) {
    QWidget window;
    auto* tabs = new QTabWidget(&window);
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;
    auto* edit1 = new QLineEdit(page1);
    auto* edit2 = new QLineEdit(page2);
    tabs->addTab(page1, "a");
    tabs->addTab(page2, "b");
    window.show();
    window.activateWindow();
    // The window has to be active before focus is tested. Otherwise hasFocus would be false for
    // every field and the refusals below would pass without proving anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    ControlSetFocus(edit2);  // on the page that is not showing
    EXPECT_FALSE(edit2->hasFocus());
    ControlSetFocus(nullptr);
    edit1->setEnabled(false);
    // The field is on the visible page, so being disabled is the one reason left to refuse the
    // focus. The same call succeeds once it is enabled again.
    ControlSetFocus(edit1);
    EXPECT_FALSE(edit1->hasFocus());
    edit1->setEnabled(true);
    ControlSetFocus(edit1);
    EXPECT_TRUE(edit1->hasFocus());
}

TEST(ControlAlign, SuspensionIsNeverDeeperThanOneLevel) {
    QWidget box;
    auto* layout = new QVBoxLayout(&box);
    ControlDisableAlign(&box);
    ControlDisableAlign(&box);
    EXPECT_FALSE(layout->isEnabled());
    // A single enable undoes two disables. The calls are not counted, so an inner disable and
    // enable pair ends the suspension of an outer one too.
    ControlEnableAlign(&box);
    EXPECT_TRUE(layout->isEnabled());
    ControlDisableAlign(&box);
    // This variant resumes the layout and stores the alignment in one call; ControlAlign reads the
    // stored value back.
    ControlEnableAlign_Set(&box, TAlign::alClient);
    EXPECT_TRUE(layout->isEnabled());
    EXPECT_EQ(ControlAlign(&box), TAlign::alClient);
    ControlDisableAlign(nullptr);  // nothing happens
}

TEST(MenuCtrls, CheckCaptionAndRecursiveEnabling) {
    QMenu top;
    QAction* item = top.addAction("x");
    SetMenuItem_Check(item, true, "折り返し");
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(item->text(), QString("ON：折り返し"));
    SetMenuItem_Check(item, false, "折り返し");
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(item->text(), QString("OFF：折り返し"));

    QMenu* sub = top.addMenu("sub");
    QAction* a = sub->addAction("a");
    QMenu* subsub = sub->addMenu("subsub");
    QAction* b = subsub->addAction("b");
    // Qt does not pass the state of a submenu entry on to the actions inside it, so the helper has
    // to walk down itself: a is one level below and b two.
    DoMenuEnabled(sub->menuAction(), false);
    EXPECT_FALSE(sub->menuAction()->isEnabled());
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
    DoMenuEnabled(sub->menuAction(), true);
    EXPECT_TRUE(b->isEnabled());
}

TEST(Clipbrds, TextIsSeenAndCleared) {
    // The tests write to the clipboard of the whole application, so a test that reads it must put
    // its own text there first.
    QGuiApplication::clipboard()->setText("abc");
    EXPECT_TRUE(HasClipboard());
    EXPECT_TRUE(HasClipboard_Calc(0, CF_UNICODETEXT));
    EXPECT_FALSE(HasClipboard_Calc(0, 2));  // a bitmap is never reported
    ClearClipboard();
    EXPECT_FALSE(HasClipboard());
}

// The target is the element in front of which the moved one lands, counted in the list before the
// move. Moving A from 0 to 2 puts it before C and gives BACD, not BCAD. A target of -1 or of the
// list's length means the end, and an index outside the list, such as 9, leaves it unchanged.
TEST(ListCtrls, ListMoveTable) {
    struct Row {
        int index, to;
        QString expected;
    } rows[] = {{0, 2, "BACD"}, {3, 1, "ADBC"}, {0, -1, "BCDA"}, {1, 1, "ABCD"},
                {0, 4, "BCDA"}, {2, 0, "CABD"}, {3, 3, "ABCD"}, {9, 0, "ABCD"}};
    for (const Row& r : rows) {
        std::vector<QChar> list{u'A', u'B', u'C', u'D'};
        List_Move(list, r.index, r.to);
        QString got;
        for (QChar c : list) got += c;
        EXPECT_EQ(got, r.expected) << r.index << " -> " << r.to;
    }
    QList<int*> pointers;
    int values[3] = {1, 2, 3};
    for (int& v : values) pointers.append(&v);
    // The same call takes a QList of pointers as well as the vector above, and moves the pointers,
    // not the values they point to.
    List_Move(pointers, 2, 0);
    EXPECT_EQ(*pointers[0], 3);
}

TEST(ListCtrls, StringListClearAndIndex) {
    QStringList list{"a", "B", "c"};
    EXPECT_EQ(GetNoListIndex(list, "B"), 1);
    EXPECT_EQ(GetNoListIndex(list, "b"), -1);
    EXPECT_EQ(GetNoListIndex(QStringList(), "a"), -1);
    // Clearing empties the strings but keeps their number, so indexes into the list stay valid.
    StringList_Clear(list);
    EXPECT_EQ(list, QStringList({"", "", ""}));
}

TEST(StdCtrls, DeleteDuplicatedItemsTable) {
    // CR LF, a lone CR and a lone LF all end a line. Blank lines are dropped, the first of equal
    // lines is kept, and case counts. The first row splits into a, a, blank, b, a and comes out as
    // a and b, with CR LF after each line, the last one included.
    struct Row {
        QString text, expected;
    } rows[] = {
        {"a\r\na\r\n\r\nb\r\na", "a\r\nb\r\na\r\n"},
        {"", ""},
        {"\r\n\n\r", ""},
        {"x\ny\ry", "x\r\ny\r\n"},
        {"a\r\nA\r\na", "a\r\nA\r\na\r\n"},
    };
    for (const Row& r : rows) EXPECT_EQ(DeleteDuplicatedItems(r.text), r.expected) << r.text.toStdString();
}

TEST(StdCtrls, CaretAndCharacterOfAnEdit) {
    QLineEdit edit;
    EXPECT_EQ(GetCaretPos_Edit(&edit), 0);
    EXPECT_EQ(GetCaretPos_Edit(nullptr), 0);
    // The text is four UTF-16 units long: a, the two halves of one character, and b. The positions
    // below count units, not characters.
    edit.setText(QString("a") + QChar(0xD842) + QChar(0xDF9F) + "b");
    edit.setCursorPosition(1);
    EXPECT_EQ(GetCaretPos_Edit(&edit), 2);
    edit.setSelection(3, 1);
    // The result is the start of the selection plus one, 3 + 1 = 4, although the cursor itself
    // stands at its end. An empty edit gives 0 and not 1, as the first check shows.
    EXPECT_EQ(GetCaretPos_Edit(&edit), 4);
    EXPECT_EQ(GetCurChar_Edit(&edit, 1), QString("a"));
    EXPECT_EQ(GetCurChar_Edit(&edit, 2), QString() + QChar(0xD842) + QChar(0xDF9F));
    // Position 3 is the second half of the pair and comes back alone; position 2 gives the whole
    // character. Positions 0 and 5 lie outside the text and give an empty string.
    EXPECT_EQ(GetCurChar_Edit(&edit, 3), QString(QChar(0xDF9F)));
    EXPECT_EQ(GetCurChar_Edit(&edit, 4), QString("b"));
    EXPECT_EQ(GetCurChar_Edit(&edit, 5), QString());
    EXPECT_EQ(GetCurChar_Edit(&edit, 0), QString());
}

TEST(StdCtrls, PasteCopyAndDeleteListBoxLines) {
    QListWidget lb;
    // The default mode of a list widget allows one selected item, and the copy below needs
    // several.
    lb.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QGuiApplication::clipboard()->setText("c\r\na\r\nc");
    Paste_ListBox(&lb);
    // Pasted lines are sorted and repeated ones are dropped: c, a, c becomes a, c. The second
    // paste merges into the lines already there and skips the blank one.
    EXPECT_EQ(Lines(lb), QStringList({"a", "c"}));
    EXPECT_EQ(SelectedRows(lb), std::vector<int>{0});

    QGuiApplication::clipboard()->setText("b\n\nd");
    Paste_ListBox(&lb);
    EXPECT_EQ(Lines(lb), QStringList({"a", "b", "c", "d"}));

    // Row 0 is selected after the paste as well, which is why a appears in the copied text beside
    // b and d.
    lb.item(1)->setSelected(true);
    lb.item(3)->setSelected(true);
    Copy_ListBox(&lb);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("a\r\nb\r\nd"));
    lb.clearSelection();
    // Copying with nothing selected empties the clipboard; the lines copied before do not stay
    // there.
    Copy_ListBox(&lb);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST(StdCtrls, DeleteListBoxSelectsTheLineAtTheLowestDeletedPosition) {
    QListWidget lb;
    lb.setSelectionMode(QAbstractItemView::ExtendedSelection);
    lb.addItems({"1", "2", "3", "4", "5", "6"});
    lb.item(1)->setSelected(true);
    lb.item(3)->setSelected(true);
    Delete_ListBox(&lb);
    EXPECT_EQ(Lines(lb), QStringList({"1", "3", "5", "6"}));
    // Rows 1 and 3 are deleted and the lowest of them is 1. The line now at that row is 3, and it
    // becomes both current and selected.
    EXPECT_EQ(lb.currentRow(), 1);
    EXPECT_EQ(SelectedRows(lb), std::vector<int>{1});

    // The line selected by the first deletion has to be deselected, or it would be deleted along
    // with the last two.
    lb.clearSelection();
    lb.item(2)->setSelected(true);
    lb.item(3)->setSelected(true);
    Delete_ListBox(&lb);
    EXPECT_EQ(Lines(lb), QStringList({"1", "3"}));
    // The lowest deleted row was 2, and a list of two lines has no row 2, so nothing is selected.
    EXPECT_TRUE(SelectedRows(lb).empty());
}

TEST(ListBoxCtrls, DrawingTheDropLineTwiceLeavesTheListBoxAsItWas) {
    QListWidget lb;
    lb.resize(200, 150);
    lb.addItems({"one", "two", "three"});
    lb.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lb));
    const QImage before = lb.grab().toImage();
    // Drawing works as a toggle: the same position a second time takes the line away. Callers have
    // to remember the position they drew at in order to erase it.
    ListBox_DrawMoveLine(&lb, 1);
    EXPECT_EQ(ListBox_MoveLine(&lb)->Lines(), QList<int>({lb.visualItemRect(lb.item(1)).top() + 1}));
    EXPECT_NE(lb.grab().toImage(), before);
    ListBox_DrawMoveLine(&lb, 1);
    EXPECT_TRUE(ListBox_MoveLine(&lb)->Lines().isEmpty());
    EXPECT_EQ(lb.grab().toImage(), before);
    ListBox_DrawMoveLine(&lb, -2);  // nothing
    EXPECT_TRUE(ListBox_MoveLine(&lb)->Lines().isEmpty());
    ListBox_DrawMoveLine(&lb, 3);  // below the last item
    const QRect last = lb.visualItemRect(lb.item(2));
    // An index equal to the number of items puts the line under the last item, at its top plus its
    // height plus one.
    EXPECT_EQ(ListBox_MoveLine(&lb)->Lines(), QList<int>({last.top() + last.height() + 1}));
}

// The mark keeps to the viewport while the list box lives, and a window closed with a drop line
// drawn tears down without the mark asking the half-destroyed list box (the sanitizer run checks).
TEST(ListBoxCtrls, DropLineFollowsTheViewportAndClosesWithTheListBox) {
    QPointer<QWidget> window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* lb = new QListWidget(window);
    lb->setGeometry(0, 0, 200, 150);
    lb->addItems({"one", "two", "three"});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ListBox_DrawMoveLine(lb, 1);
    TListBoxMoveLine* mark = ListBox_MoveLine(lb);
    EXPECT_EQ(mark->geometry(), lb->viewport()->geometry());
    lb->resize(260, 190);
    // The list box is resized inside a shown window, so pending events are handled before the mark
    // is compared with the viewport.
    QCoreApplication::processEvents();
    EXPECT_EQ(mark->geometry(), lb->viewport()->geometry());
    EXPECT_EQ(mark->Lines().size(), 1);
    window->close();
    // Closing only schedules the deletion. Sending the deferred delete events here makes it happen
    // now, and the QPointer then reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST(ListBoxCtrls, DragOverScrollsNearTheEdgesAndMovesTheLine) {
    QListWidget lb;
    lb.resize(200, 150);
    for (int i = 0; i < 40; ++i) lb.addItem(QString::number(i));
    lb.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lb));
    QTimer timer;
    bool accept = false;
    int scrollCode = -1;
    // The value -2 draws no line, as the test of the drop line shows, so the first drag has
    // nothing to erase.
    int linePos = -2;
    const int h = lb.viewport()->height();

    ListBox_DragOver(&lb, 20, h / 2, accept, &timer, scrollCode, linePos);
    EXPECT_TRUE(accept);
    EXPECT_EQ(scrollCode, -1);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(linePos, lb.indexAt(QPoint(20, h / 2)).row());
    EXPECT_EQ(ListBox_MoveLine(&lb)->Lines().size(), 1);

    ListBox_DragOver(&lb, 20, h - 5, accept, &timer, scrollCode, linePos);
    // Near the lower edge the code is 1 and the timer starts; near the upper edge the code is 0.
    // In the middle it is -1 and the timer stays off.
    EXPECT_EQ(scrollCode, 1);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 100);
    EXPECT_EQ(ListBox_MoveLine(&lb)->Lines().size(), 1);  // the old line was erased

    const int topBefore = lb.indexAt(QPoint(1, 1)).row();
    // Called by hand in place of the timer's timeout, which this test does not connect. One call
    // scrolls by one row, and the drop line is redrawn without leaving a second one.
    ListBox_VScroll(&lb, scrollCode, linePos);
    EXPECT_EQ(lb.indexAt(QPoint(1, 1)).row(), topBefore + 1);
    EXPECT_EQ(ListBox_MoveLine(&lb)->Lines().size(), 1);
    ListBox_VScroll(&lb, 0, linePos);
    EXPECT_EQ(linePos, topBefore);

    ListBox_DragOver(&lb, 20, 5, accept, &timer, scrollCode, linePos);
    EXPECT_EQ(scrollCode, 0);
    ListBox_DragOver(nullptr, 20, 5, accept, &timer, scrollCode, linePos);
    EXPECT_FALSE(accept);
}

TEST(ListBoxCtrls, UpDownMovesTheCurrentLine) {
    QListWidget lb;
    lb.addItems({"a", "b", "c"});
    lb.setCurrentRow(1);
    EXPECT_TRUE(ListBox_UpDown(&lb, true));
    EXPECT_EQ(Lines(lb), QStringList({"b", "a", "c"}));
    EXPECT_EQ(lb.currentRow(), 0);
    EXPECT_EQ(SelectedRows(lb), std::vector<int>{0});
    EXPECT_FALSE(ListBox_UpDown(&lb, true));
    // At the top there is nowhere to move, so the call returns false, and it also drops the
    // selection.
    EXPECT_TRUE(SelectedRows(lb).empty());

    QStringList parallel{"x", "y", "z"};
    lb.setCurrentRow(1);
    // This overload hands the move to the callback, here from 1 to 2, and moves the current row
    // along. The list box text is not touched, so the caller must bring it into line with its own
    // data.
    EXPECT_TRUE(ListBox_UpDown(&lb, [&](int from, int to) { parallel.move(from, to); }, false));
    EXPECT_EQ(parallel, QStringList({"x", "z", "y"}));
    EXPECT_EQ(Lines(lb), QStringList({"b", "a", "c"}));  // left for the caller to redraw
    EXPECT_EQ(lb.currentRow(), 2);
    EXPECT_FALSE(ListBox_UpDown(nullptr, true));
}

TEST(ListBoxCtrls, ShowSelectItemsScrollsThemIntoView) {
    QListWidget lb;
    lb.resize(200, 150);
    for (int i = 0; i < 40; ++i) lb.addItem(QString::number(i));
    lb.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lb));
    ListBox_ShowSelectItems(&lb, 30, 2);
    const QRect view = lb.viewport()->rect();
    EXPECT_TRUE(view.contains(lb.visualItemRect(lb.item(30))));
    // The last row of the range may be partly cut off at the edge, so it has to intersect the
    // view, while the first one must be fully inside.
    EXPECT_TRUE(view.intersects(lb.visualItemRect(lb.item(32))));
    ListBox_ShowSelectItems(&lb, 3, 1);
    EXPECT_EQ(lb.indexAt(QPoint(1, 1)).row(), 3);
}
