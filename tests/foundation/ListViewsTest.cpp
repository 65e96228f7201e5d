// List views, tree views and page controls: sorting by header clicks, key handling, reordering,
// the "No" column and the helpers of the list windows.
#include "M_ComCtrls.h"
#include "M_ListView_Ope.h"
#include "M_PageCtrls.h"
#include "M_TreeView_Ope.h"
#include "ScriptedResponder.h"
#include "platform/Exceptions.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Fills a list: one row per entry, columns separated by "|".
void Fill(TM_ListView& view, const QStringList& rows) {
    // Clearing first lets a test refill the same view; the view owns the new items and deletes
    // them on the next clear.
    view.clear();
    for (const QString& row : rows) {
        // split() keeps empty parts, so an empty caption or cell still takes its column.
        auto* item = new QTreeWidgetItem(row.split(u'|'));
        view.addTopLevelItem(item);
    }
}

// Reads from the top row down, so the result shows the present order of the rows.
QStringList Column(const TM_ListView& view, int column) {
    QStringList out;
    for (int i = 0; i < view.Count(); ++i) out << view.Item(i)->text(column);
    return out;
}

// Gives row numbers in rising order, whatever the order of selection was.
std::vector<int> Selected(const TM_ListView& view) {
    std::vector<int> rows;
    for (int i = 0; i < view.Count(); ++i)
        if (view.Item(i)->isSelected()) rows.push_back(i);
    return rows;
}

void ClickHeader(TM_ListView& view, int column) {
    QHeaderView* header = view.header();
    // Mouse events of a scroll area go to its viewport, not to the header itself. The point lies 5
    // pixels inside the section, away from the border where a press would start resizing.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

// A list in a shown, active window, for tests that click, type or ask for positions on the screen.
// The window is declared first because the view is built with it as parent, and it deletes the
// view at the end.
struct ShownList {
    QWidget window;
    TM_ListView* view = new TM_ListView(&window);
    ShownList(int columns = 3) {
        view->setColumnCount(columns);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->resize(400, 300);
        // Fixed widths keep the sections inside the 400 pixel window, so header clicks can reach
        // them.
        for (int c = 0; c < columns; ++c) view->setColumnWidth(c, 100);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        // Key and focus tests need the window to be active. EXPECT is used because the ASSERT
        // macros return from the function, which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

}  // namespace

TEST(MListView, HeaderClicksAlternateTheDirection) {
    ShownList f;
    Fill(*f.view, {"1|x|b", "2|y|c", "3|z|a"});
    f.view->ColumnTypes[2] = siStr;
    const struct {
        QStringList order;
        bool sortOrder;
    } clicks[] = {{{"a", "b", "c"}, false}, {{"c", "b", "a"}, true}, {{"a", "b", "c"}, false}};
    for (const auto& c : clicks) {
        ClickHeader(*f.view, 2);
        EXPECT_EQ(Column(*f.view, 2), c.order);
        // The flag holds the direction the next click will take: false after an ascending sort,
        // true after a descending one. Column 1 was not clicked and keeps its initial true.
        EXPECT_EQ(f.view->SortOrders[2], c.sortOrder);
        EXPECT_TRUE(f.view->SortOrders[1]);
        EXPECT_EQ(f.view->SortColumn, 2);
    }
    // With sorting switched off the click still reaches OnColumnClick, but the rows stay as they
    // are.
    f.view->SetCanSortOnColClick(false);
    int clicked = -1;
    f.view->OnColumnClick = [&](TM_ListView*, int column) { clicked = column; };
    ClickHeader(*f.view, 2);
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(Column(*f.view, 2), QStringList({"a", "b", "c"}));
}

TEST(MListView, SortStateIsSharedAcrossLists) {
    // Both lists must exist before the first sort, because constructing a list resets the shared
    // state.
    TM_ListView a, b;
    Fill(a, {"1|b", "2|a"});
    Fill(b, {"1|a", "2|b"});
    a.ColumnSort(1);
    EXPECT_EQ(Column(a, 1), QStringList({"a", "b"}));
    b.ColumnSort(1);  // continues the direction of column 1: descending
    EXPECT_EQ(Column(b, 1), QStringList({"b", "a"}));
    EXPECT_FALSE(ListViewSortState().SharedSortAscending);
    TM_ListView c;  // a new list resets the shared state
    EXPECT_TRUE(ListViewSortState().SharedSortAscending);
    EXPECT_EQ(ListViewSortState().SharedSortPrevColumn, 0);
}

TEST(MListView, DoSortColumnReappliesTheLastDirection) {
    TM_ListView view;
    view.setColumnCount(3);
    Fill(view, {"1|b|x", "2|c|z", "3|a|y"});
    // ColumnSort and DoColumnSort turn the direction on each call, while DoSortColumn repeats the
    // last one. After two turns it is descending, and column 2 then comes out descending too,
    // although it was not sorted before.
    view.DoColumnSort(1);
    view.DoColumnSort(1);  // descending by column 1
    EXPECT_EQ(Column(view, 1), QStringList({"c", "b", "a"}));
    view.DoSortColumn(1);
    EXPECT_EQ(Column(view, 1), QStringList({"c", "b", "a"}));
    view.DoSortColumn(2);
    EXPECT_EQ(Column(view, 2), QStringList({"z", "y", "x"}));
    view.DoSortColumn(3);  // no such column: nothing
    EXPECT_EQ(Column(view, 2), QStringList({"z", "y", "x"}));
}

TEST(MListView, ComparisonsByColumnType) {
    // Each type reads the same kind of text differently. siInteger skips the thousands separator,
    // so "1,000" comes after "999". siStr compares the numbers inside a text by value and ignores
    // case, so "File2" precedes "file10". siLS_Str puts "B" before "a", whereas siFileName ignores
    // case. An empty text sorts first under siTime.
    struct Row {
        TSortItemType type;
        QStringList texts;
        QStringList ascending;
    } rows[] = {
        {siInteger, {"10", "9", "1,000", "999"}, {"9", "10", "999", "1,000"}},
        {siPastTime, {"20", "3", "100"}, {"3", "20", "100"}},
        {siStr, {"file10", "File2", "file1"}, {"file1", "File2", "file10"}},
        {siFileName, {"b", "A", "a1"}, {"A", "a1", "b"}},
        {siLS_Str, {"b", "a", "B"}, {"B", "a", "b"}},
        {siDecimal, {"1,000.5", "2.25", "", "x", "-1"}, {"-1", "", "x", "2.25", "1,000.5"}},
        {siTime, {"2024/01/02 10:00:00", "", "2023/12/31"}, {"", "2023/12/31", "2024/01/02 10:00:00"}},
    };
    for (const Row& r : rows) {
        // A new list per row also resets the shared direction, so the first sort of each type is
        // ascending.
        TM_ListView view;
        view.setColumnCount(2);
        QStringList lines;
        // The original position goes into column 0 and the text into column 1, the column being
        // sorted.
        for (int i = 0; i < r.texts.size(); ++i) lines << QString::number(i) + "|" + r.texts[i];
        Fill(view, lines);
        view.ColumnTypes[1] = r.type;
        view.ColumnSort(1);
        EXPECT_EQ(Column(view, 1), r.ascending) << int(r.type);
        view.ColumnSort(1);
        QStringList descending = r.ascending;
        std::reverse(descending.begin(), descending.end());
        // Equal keys keep their order in both directions.
        if (r.type != siDecimal) {
            // Under siDecimal "" and "x" both count as 0 and tie, so the descending order is not
            // the exact reverse of the ascending one and that row is left out here.
            EXPECT_EQ(Column(view, 1), descending) << int(r.type);
        }
    }
}

TEST(MListView, ATextThatIsNoDateEndsTheSortUntouched) {
    TM_ListView view;
    view.setColumnCount(2);
    Fill(view, {"1|2024/01/02", "2|yesterday"});
    view.ColumnTypes[1] = siTime;
    view.Item(1)->setSelected(true);
    // "yesterday" cannot be read as a time. The exception reaches the caller, and the rows are
    // still in their old order.
    EXPECT_THROW(view.ColumnSort(1), EConvertError);
    EXPECT_EQ(Column(view, 0), QStringList({"1", "2"}));
}

TEST(MListView, SortKeepsSelectionAndCurrentItem) {
    TM_ListView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setColumnCount(2);
    Fill(view, {"1|c", "2|a", "3|b"});
    // Row "c" is both selected and current; it sorts from row 0 to row 2, and both marks must
    // follow the item and not the row number.
    view.Item(0)->setSelected(true);
    view.SetItemIndex(0);
    view.ColumnSort(1);
    EXPECT_EQ(Column(view, 0), QStringList({"2", "3", "1"}));
    EXPECT_EQ(Selected(view), std::vector<int>{2});
    EXPECT_EQ(view.ItemIndex(), 2);
}

TEST(MListView, KeyDownNeverRunsTwiceAtOnce) {
    ShownList f;
    Fill(*f.view, {"1|a", "2|b"});
    f.view->setFocus();
    // depth counts handlers running at the moment and maxDepth the deepest nesting seen, which
    // would reach 2 if a second call started inside the first.
    int depth = 0, maxDepth = 0, calls = 0;
    f.view->OnKeyDown = [&](TM_ListView* view, int&, Qt::KeyboardModifiers) {
        ++calls;
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        if (calls == 1) {
            // A held key: the next key-down arrives while the handler pumps messages.
            QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
            QCoreApplication::processEvents();
        }
        --depth;
    };
    QTest::keyClick(f.view, Qt::Key_Down);
    EXPECT_EQ(maxDepth, 1);
    // The nested key was dropped and not kept for later; otherwise the handler would have run for
    // it as well.
    EXPECT_EQ(calls, 1);
    QTest::keyClick(f.view, Qt::Key_Down);  // after the first has ended, keys are handled again
    EXPECT_EQ(calls, 2);
}

TEST(MListView, TypedCharactersDoNotMoveTheSelection) {
    ShownList f;
    Fill(*f.view, {"apple", "banana", "cherry"});
    f.view->setFocus();
    f.view->ItemIndex_Power(0);
    QString seen;
    f.view->OnKeyPress = [&](TM_ListView*, QChar& c) { seen += c; };
    // By default a Qt item view searches for typed text, and "ch" would jump to "cherry". Here the
    // characters reach OnKeyPress and the current row stays at 0.
    QTest::keyClicks(f.view, "ch");
    EXPECT_EQ(seen, QString("ch"));
    EXPECT_EQ(f.view->ItemIndex(), 0);
    EXPECT_FALSE(f.view->testAttribute(Qt::WA_InputMethodEnabled));
    // Navigation keys still work; the typed search alone is held back.
    QTest::keyClick(f.view, Qt::Key_Down);
    EXPECT_EQ(f.view->ItemIndex(), 1);
}

TEST(MListView, SpaceWithSeveralSelectedDeselectsFirst) {
    ShownList f;
    Fill(*f.view, {"a", "b", "c"});
    f.view->setFocus();
    f.view->Item(0)->setSelected(true);
    f.view->Item(2)->setSelected(true);
    // Two rows are selected, with the current one among them, before the space key is sent.
    f.view->SetItemIndex(2);
    QTest::keyClick(f.view, Qt::Key_Space);
    EXPECT_LE(Selected(*f.view).size(), 1u);
}

TEST(MListView, MoveExchangeAndNumberedDeletes) {
    TM_ListView view;
    view.setColumnCount(2);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    Fill(view, {"1|a", "2|b", "3|c", "4|d"});
    // The second argument is the row the item has after the move: "a" taken from row 0 ends at row
    // 2. The moved item becomes the current one.
    view.Move(0, 2);
    EXPECT_EQ(Column(view, 1), QStringList({"b", "c", "a", "d"}));
    EXPECT_EQ(view.ItemIndex(), 2);
    view.Move(3, 0);
    EXPECT_EQ(Column(view, 1), QStringList({"d", "b", "c", "a"}));
    // A target of -1 means the end, so "d" goes from row 0 to row 3.
    view.Move(0, -1);
    EXPECT_EQ(Column(view, 1), QStringList({"b", "c", "a", "d"}));
    EXPECT_EQ(view.ItemIndex(), 3);
    view.Move(0, 9);  // out of range: nothing
    EXPECT_EQ(Column(view, 1), QStringList({"b", "c", "a", "d"}));

    EXPECT_TRUE(view.Exchange(0, 3));
    EXPECT_EQ(Column(view, 1), QStringList({"d", "c", "a", "b"}));
    // Four rows have indexes 0 to 3, so 4 is refused and nothing is swapped.
    EXPECT_FALSE(view.Exchange(0, 4));
    EXPECT_EQ(view.Count(), 4);

    Fill(view, {"1|a", "2|b", "3|c", "4|d"});
    // With true the remaining rows are numbered again from 1. The current index stays at 1, which
    // is now the row that followed the deleted one.
    view.DeleteItemIndexA(1, true);
    EXPECT_EQ(Column(view, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Column(view, 1), QStringList({"a", "c", "d"}));
    EXPECT_EQ(view.ItemIndex(), 1);
    // Deleting the last row leaves none at index 2, so the current index falls back to 1.
    view.DeleteItemIndexA(2, false);
    EXPECT_EQ(view.ItemIndex(), 1);
    EXPECT_TRUE(view.ListItem_Clear_Delete(0));
    EXPECT_FALSE(view.ListItem_Clear_Delete(5));
    EXPECT_EQ(Column(view, 1), QStringList({"c"}));
}

TEST(MListView, DeleteSelectedItems) {
    TM_ListView view;
    view.setColumnCount(2);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    Fill(view, {"1|a", "2|b", "3|c", "4|d", "5|e"});
    view.Item(1)->setSelected(true);
    view.Item(3)->setSelected(true);
    view.Delete_SelectItems(true);
    EXPECT_EQ(Column(view, 1), QStringList({"a", "c", "e"}));
    EXPECT_EQ(Column(view, 0), QStringList({"1", "2", "3"}));
    // After rows 1 and 3 are gone, the selection lands at row 1, where the first deleted row was.
    EXPECT_EQ(Selected(view), std::vector<int>{1});
    EXPECT_EQ(view.ItemIndex(), 1);
    view.clearSelection();
    // The result -1 says that nothing was selected and nothing deleted.
    EXPECT_EQ(view.Delete_SelectItemsA(false), -1);
}

TEST(MListView, UpDownAndDuplicates) {
    TM_ListView view;
    view.setColumnCount(2);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    Fill(view, {"1|a", "2|b", "3|c"});
    view.ItemIndex_Power(1);
    // With true the rows are renumbered after the move, so "No" still reads 1, 2, 3 from the top.
    view.UpItemIndex(true);
    EXPECT_EQ(Column(view, 1), QStringList({"b", "a", "c"}));
    EXPECT_EQ(Column(view, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Selected(view), std::vector<int>{0});
    EXPECT_EQ(view.ItemIndex(), 0);
    view.UpItemIndex(true);  // already first
    EXPECT_EQ(Column(view, 1), QStringList({"b", "a", "c"}));
    // With false the number travels with its row: "b" holds 1 and "a" holds 2, so the column reads
    // 2, 1, 3 after the swap.
    view.DownItemIndex(false);
    EXPECT_EQ(Column(view, 1), QStringList({"a", "b", "c"}));
    EXPECT_EQ(Column(view, 0), QStringList({"2", "1", "3"}));

    Fill(view, {"1|x|p", "2|y|p", "3|x|q", "4|Y|p"});
    // The index counts from the column after "No", so 1 means the texts p, p, q, p. The first row
    // of each text is kept, rows 2 and 4 go, and the numbers are not written anew.
    view.DeleteDoubleItems(1);
    EXPECT_EQ(Column(view, 0), QStringList({"1", "3"}));
}

TEST(ListViewOpe, ModifyListViewIndexTable) {
    // Whatever the captions were, the result holds the numbers 1 to the row count once each. Gaps
    // close while the order by value is kept: "1,000" and "2" become 2 and 1. A list that is
    // already complete, like 3, 1, 2, is left alone.
    struct Row {
        QStringList captions;
        int64_t start;
        QStringList expected;
    } rows[] = {
        {{"1", "3", "3", ""}, 3, {"1", "2", "3", "4"}},
        {{"2", "2", "5"}, 0, {"1", "2", "3"}},
        {{"", "", ""}, 0, {"1", "2", "3"}},
        {{"1,000", "2"}, 0, {"2", "1"}},
        {{"3", "1", "2"}, 0, {"3", "1", "2"}},
        // No two rows keep one number, however many share it.
        {{"1", "1", "1"}, 0, {"1", "2", "3"}},
        {{"2", "1", "2", "2", "1"}, 0, {"2", "1", "3", "4", "5"}},
        {{"7", "7", "7", "7"}, 0, {"1", "2", "3", "4"}},
        {{"1", "", "1", ""}, 0, {"1", "2", "3", "4"}},
    };
    for (const Row& r : rows) {
        TM_ListView view;
        QStringList lines = r.captions;
        Fill(view, lines);
        // Fill splits on "|" only: an empty caption stays empty.
        Modify_ListViewIndex(&view, r.start);
        // The rows themselves do not move; the numbers in column 0 are what changes.
        EXPECT_EQ(Column(view, 0), r.expected) << r.captions.join(',').toStdString();
    }
}

TEST(ListViewOpe, DragDropMovesTheSelectionBeforeTheTarget) {
    ShownList f(2);
    TM_ListView& view = *f.view;
    // Looks up the rectangle at the moment of the drop, since the rows have moved since the last
    // one. The point is 10 pixels inside the row and at half its height.
    auto dropOn = [&](int row, Qt::KeyboardModifiers keys, bool noRenumber) {
        const QRect r = view.visualItemRect(view.Item(row));
        return ListView_DragDrop(&view, &view, r.left() + 10, r.center().y(), noRenumber, keys);
    };
    Fill(view, {"1|a", "2|b", "3|c", "4|d", "5|e", "6|f"});
    view.Item(1)->setSelected(true);
    view.Item(3)->setSelected(true);
    view.Item(5)->setSelected(true);
    // With Shift the row under the pointer does not matter. The selected b, d and f go to the
    // front in their old order, stay selected, and the list is numbered again.
    EXPECT_TRUE(dropOn(4, Qt::ShiftModifier, false));  // Shift: onto the first item
    EXPECT_EQ(Column(view, 1), QStringList({"b", "d", "f", "a", "c", "e"}));
    EXPECT_EQ(Column(view, 0), QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(Selected(view), (std::vector<int>{0, 1, 2}));

    Fill(view, {"1|a", "2|b", "3|c", "4|d", "5|e"});
    view.Item(1)->setSelected(true);
    view.Item(2)->setSelected(true);
    EXPECT_TRUE(dropOn(1, Qt::NoModifier, true));  // onto a selected item: before the next unselected one
    // The next unselected row after b and c is d, and they already stand before it, so the order
    // is unchanged although the drop counts as done.
    EXPECT_EQ(Column(view, 1), QStringList({"a", "b", "c", "d", "e"}));
    EXPECT_EQ(Column(view, 0), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(view.ItemIndex(), 1);

    view.clearSelection();
    view.Item(0)->setSelected(true);
    // "a" goes before "d", the row dropped on, and takes its number 1 along because renumbering is
    // off.
    EXPECT_TRUE(dropOn(3, Qt::NoModifier, true));
    EXPECT_EQ(Column(view, 1), QStringList({"b", "c", "a", "d", "e"}));
    EXPECT_EQ(Column(view, 0), QStringList({"2", "3", "1", "4", "5"}));  // NoRenumber
    EXPECT_EQ(Selected(view), std::vector<int>{2});
    EXPECT_EQ(view.ItemIndex(), 2);

    // Dropped on row 0, yet Ctrl sends the item to the end.
    EXPECT_TRUE(dropOn(0, Qt::ControlModifier, false));  // Ctrl: to the end
    EXPECT_EQ(Column(view, 1), QStringList({"b", "c", "d", "e", "a"}));
    EXPECT_EQ(Selected(view), std::vector<int>{4});

    view.clearSelection();
    // With nothing selected there is nothing to move, and the drop reports false.
    EXPECT_FALSE(dropOn(0, Qt::NoModifier, false));
    QObject other;
    EXPECT_FALSE(ListView_DragDrop(&view, &other, 10, 10, false, Qt::NoModifier));
    EXPECT_FALSE(ListView_DragDrop(&view, &view, 0, 10, false, Qt::NoModifier));
}

TEST(ListViewOpe, DragOverScrollsNearTheEdges) {
    ShownList f(2);
    // An index of -1 appends. Sixty rows are more than the 300 pixel list can show, so there is
    // something to scroll.
    for (int i = 0; i < 60; ++i) InsertItem_ListView(f.view, -1, 1, true);
    QTimer timer;
    bool accept = false;
    // Starts with a value the function does not produce here, so the -1 below must have been
    // written by the call.
    int code = 5;
    const int h = f.view->viewport()->height();
    ListView_DragOver(f.view, 10, h / 2, accept, &timer, code);
    EXPECT_TRUE(accept);
    EXPECT_EQ(code, -1);
    EXPECT_FALSE(timer.isActive());
    // Within 3 pixels of the bottom the code becomes 1 and the timer is started at 100 ms; near
    // the top the code is 0, and -1 means no scrolling.
    ListView_DragOver(f.view, 10, h - 3, accept, &timer, code);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 100);
    const int top = f.view->indexAt(QPoint(1, 1)).row();
    // No event loop runs, so the timer does not fire and the scroll step is called by hand. One
    // call moves the list by one row.
    ListView_VScroll(f.view, code);
    EXPECT_EQ(f.view->indexAt(QPoint(1, 1)).row(), top + 1);
    ListView_DragOver(f.view, 10, 5, accept, &timer, code);
    EXPECT_EQ(code, 0);
    // Ends the drag: the timer must stop, or the list would go on scrolling after the drop.
    ListView_DragDrop_Reset(&timer, code);
    EXPECT_EQ(code, -1);
    EXPECT_FALSE(timer.isActive());
    // Without a list the drag is refused, which also overwrites the true left in accept by the
    // earlier calls.
    ListView_DragOver(nullptr, 10, 5, accept, &timer, code);
    EXPECT_FALSE(accept);
}

TEST(ListViewOpe, NumberHelpers) {
    TM_ListView view;
    view.setColumnCount(2);
    Fill(view, {"1|a", "2|b", "3|c"});
    view.SetItemIndex(1);
    // Changes the numbers and not the rows: the current row takes 1, and the row that held 1 takes
    // 2. It stops at 1, as ListView_Down stops at the row count.
    ListView_Up(&view);
    EXPECT_EQ(Column(view, 0), QStringList({"2", "1", "3"}));
    ListView_Up(&view);  // already 1
    EXPECT_EQ(Column(view, 0), QStringList({"2", "1", "3"}));
    ListView_Down(&view);
    ListView_Down(&view);
    EXPECT_EQ(Column(view, 0), QStringList({"1", "3", "2"}));
    ListView_Down(&view);  // already the count
    EXPECT_EQ(Column(view, 0), QStringList({"1", "3", "2"}));

    // The removed row held 1, so the larger numbers move down by one: 3 and 2 become 2 and 1. The
    // order given by the numbers is kept, not that of the rows.
    DeleteListViewItem(&view, 0);
    EXPECT_EQ(Column(view, 0), QStringList({"2", "1"}));
    EXPECT_EQ(Column(view, 1), QStringList({"b", "c"}));

    Fill(view, {"1|a", "2|b"});
    // Inserts before row 1 and asks for 2 columns besides "No", hence the column count of 3. The
    // last argument renumbers the list.
    QTreeWidgetItem* item = InsertItem_ListView(&view, 1, 2, true);
    EXPECT_EQ(item->columnCount(), 3);
    EXPECT_EQ(Column(view, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Column(view, 1), QStringList({"a", "", "b"}));
    EXPECT_TRUE(InsertPluralItems_ListView(&view, 0, 2, 1, true));
    EXPECT_EQ(Column(view, 0), QStringList({"1", "2", "3", "4", "5"}));
    // A count of 0 inserts nothing and is reported as false.
    EXPECT_FALSE(InsertPluralItems_ListView(&view, 0, 0, 1, true));
    EXPECT_EQ(GetItemFromCaption_ListView(&view, "3"), view.Item(2));
    EXPECT_EQ(GetItemFromCaption_ListView(&view, "9"), nullptr);
    QStringList numbers;
    ListView_DragDrop_SaveNo(&view, &numbers);
    EXPECT_EQ(numbers, QStringList({"1", "2", "3", "4", "5"}));
    // The thousands separator is skipped, and a text that is not a number gives 0 instead of
    // throwing.
    EXPECT_EQ(ListItem_No("1,234"), 1234);
    EXPECT_EQ(ListItem_No("x"), 0);
    Clear_ListView(&view);
    EXPECT_EQ(view.Count(), 0);
}

TEST(ListViewOpe, RenumberAsksFirst) {
    TM_ListView view;
    QLabel label;
    Fill(view, {"5", "9"});
    {
        // The scope ends the first responder before the second one is created, so the two scripted
        // answers cannot mix.
        ScriptedResponder responder;
        responder.Answer({mrNo});
        ListView_Renumber(&view, &label, nullptr);
        // After "No" the numbers are exactly as before.
        EXPECT_EQ(Column(view, 0), QStringList({"5", "9"}));
        ASSERT_EQ(responder.Shown.size(), 1u);
        EXPECT_EQ(responder.Shown[0].Text, QString("「No」振り直し\r\n\r\n　実行しますか ?"));
        EXPECT_EQ(responder.Shown[0].DlgType, mtConfirmation);
        EXPECT_EQ(responder.Shown[0].DefaultButton, mbYes);
    }
    ScriptedResponder responder;
    responder.Answer({mrYes});
    ListView_Renumber(&view, &label, nullptr);
    EXPECT_EQ(Column(view, 0), QStringList({"1", "2"}));
    // The label is set once the numbers have been written, to show that the list is in order of
    // "No".
    EXPECT_EQ(label.text(), QString("▼ No"));
}

TEST(ListViewOpe, ColumnWidthsAndCursor) {
    ShownList f(2);
    f.view->setHeaderLabels({"No", "ファイル名"});
    const QFontMetrics fm(f.view->font());
    // With no rows the header text alone decides the width, plus 15 pixels of room.
    EXPECT_EQ(GetListViewColumnWidth(f.view, 1), fm.horizontalAdvance("ファイル名") + 15);
    const QString longName = "a-rather-long-file-name.txt";
    Fill(*f.view, {"1|" + longName, "2|b"});
    // The widest of header and cells wins, here the long file name.
    EXPECT_EQ(GetListViewColumnWidth(f.view, 1), fm.horizontalAdvance(longName) + 15);
    f.view->SetCheckboxes(true);
    // Check boxes take another 14 pixels in the cells of column 0, 29 instead of 15, while the
    // header keeps its 15. The larger sum is used.
    EXPECT_EQ(GetListViewColumnWidth(f.view, 0), std::max(fm.horizontalAdvance("No") + 15, fm.horizontalAdvance("1") + 29));
    ListView_ModifyColumnWidth(f.view);
    EXPECT_EQ(f.view->columnWidth(1), fm.horizontalAdvance(longName) + 15);
    EXPECT_GT(GetListViewHeaderHeight(f.view), 0);

    f.view->ItemIndex_Power(0);
    // false moves one row down and takes the selection off the row that was left; at the last row
    // the call changes nothing.
    ListView_MoveCursor(f.view, false);
    EXPECT_EQ(f.view->ItemIndex(), 1);
    EXPECT_FALSE(f.view->Item(0)->isSelected());
    ListView_MoveCursor(f.view, false);  // last row: nothing
    EXPECT_EQ(f.view->ItemIndex(), 1);
    f.view->Item(1)->setSelected(true);
    // Going to row 0 also clears the selection set by hand on row 1.
    ListView_SetCursor(f.view, 0);
    EXPECT_EQ(f.view->ItemIndex(), 0);
    EXPECT_FALSE(f.view->Item(1)->isSelected());

    ShowItemIndex_ListView(f.view, 1);
    EXPECT_TRUE(f.view->hasFocus());
    EXPECT_EQ(Selected(*f.view), std::vector<int>{1});
    bool flag = false;
    // Copies the selection into the check boxes: selected row 1 is checked and row 0 is not. The
    // flag is passed by reference and set on the way.
    CheckSelectItems(f.view, flag);
    EXPECT_TRUE(flag);
    EXPECT_EQ(f.view->Item(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(f.view->Item(0)->checkState(0), Qt::Unchecked);
}

TEST(ListViewOpe, TopAndBottomItems) {
    ShownList f(1);
    for (int i = 0; i < 100; ++i) InsertItem_ListView(f.view, -1, 0, true);
    TopItem_ListView(f.view, f.view->Item(30));
    EXPECT_EQ(f.view->indexAt(QPoint(1, 1)).row(), 30);
    // Integer division counts whole rows: with a viewport of 290 and rows of 20 it gives 14, so
    // row 30 + 13 = 43 is the bottom one and row 44, half visible, is not.
    const int rows = f.view->viewport()->height() / f.view->visualItemRect(f.view->Item(0)).height();
    EXPECT_TRUE(IsBottomItem_ListView(f.view, f.view->Item(30 + rows - 1)));
    EXPECT_FALSE(IsBottomItem_ListView(f.view, f.view->Item(30 + rows)));
}

TEST(MTreeView, ExpandAndCollapseRuns) {
    TM_TreeView tree;
    std::vector<QTreeWidgetItem*> tops;
    for (int i = 0; i < 3; ++i) {
        // Three levels under each top node; the grandchild gives the child something to expand, so
        // the checks can tell whether a run goes deeper than one level.
        auto* top = new QTreeWidgetItem(&tree, {QString::number(i)});
        auto* child = new QTreeWidgetItem(top, {"c"});
        new QTreeWidgetItem(child, {"g"});
        tops.push_back(top);
    }
    tree.setCurrentItem(tops[1]);
    TreeView_Expand_Current(&tree);
    EXPECT_TRUE(tops[1]->isExpanded());
    EXPECT_TRUE(tops[1]->child(0)->isExpanded());
    EXPECT_FALSE(tops[0]->isExpanded());
    // Works on the nodes above the current one: node 0 opens at both levels and node 2 stays
    // closed.
    TreeView_Expand_Upper(&tree);
    EXPECT_TRUE(tops[0]->child(0)->isExpanded());
    EXPECT_FALSE(tops[2]->isExpanded());
    TreeView_Expand_Lower(&tree);
    EXPECT_TRUE(tops[2]->child(0)->isExpanded());
    // Collapsing downward includes the current node, so nodes 1 and 2 close with their children
    // and node 0 stays open.
    TreeView_Collapse_Lower(&tree);
    EXPECT_TRUE(tops[0]->isExpanded());
    EXPECT_FALSE(tops[1]->isExpanded());
    EXPECT_FALSE(tops[2]->child(0)->isExpanded());
    TreeView_Collapse_Upper(&tree);
    EXPECT_FALSE(tops[0]->isExpanded());
    tree.setCurrentItem(nullptr);
    TreeView_Expand_Current(&tree);  // no selected node: nothing
}

TEST(MPageControl, EscClosesTheDialog) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* pages = new TM_PageControl(&dialog);
    layout->addWidget(pages);
    pages->addTab(new QWidget, "一般");
    pages->addTab(new QWidget, "詳細");
    int keys = 0;
    pages->OnKeyDown = [&](TM_PageControl*, int&, Qt::KeyboardModifiers) { ++keys; };
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    pages->tabBar()->setFocus();
    // The key must start at the tab bar inside the page control, because the test is about a key
    // that has to find its way up to the dialog.
    ASSERT_TRUE(pages->tabBar()->hasFocus());
    QTest::keyClick(pages->tabBar(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // The handler sees the key once, although Esc is also passed on to close the dialog.
    EXPECT_EQ(keys, 1);
}

TEST(MPageCtrls, ShowTabSheetByName) {
    QTabWidget pages;
    auto* a = new QWidget;
    // The name that ShowTabSheet searches for is the page's object name, not the label on its tab.
    a->setObjectName("GeneralSheet");
    auto* b = new QWidget;
    b->setObjectName("DetailSheet");
    pages.addTab(a, "a");
    pages.addTab(b, "b");
    // The tab is hidden and not removed, so the page keeps index 1 and can be shown again.
    ShowTabSheet(&pages, "DetailSheet", false);
    EXPECT_FALSE(pages.isTabVisible(1));
    ShowTabSheet(&pages, "detailsheet", true);  // names compare exactly
    EXPECT_FALSE(pages.isTabVisible(1));
    ShowTabSheet(&pages, "DetailSheet", true);
    EXPECT_TRUE(pages.isTabVisible(1));
}
