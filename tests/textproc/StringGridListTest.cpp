// The list grid with its own row marks, driven by real mouse and key events: a Shift-click without
// an anchor, plain and Ctrl gestures, the keys of a frozen selection and of Shift, the ranges with
// open ends, inverting a mixed range, the row height from the font and the margin, the caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>

#include "textproc/M_StringGridLists.h"

namespace {

struct GridFixture : ::testing::Test {
    TStringGridList grid;
    QString caption;
    GridFixture() {
        grid.setColumnCount(3);
        grid.SetRowCount(21);
        for (int r = 1; r < 21; ++r)
            grid.SetCell(0, r, QString::number(r));
        grid.resize(300, 600);
        grid.OnShowCurrentLineCaptionEvent = [this](TStringGridList*, const QString& c) { caption = c; };
        grid.OnKeyDown = [](TStringGridList* g, int& Key, Qt::KeyboardModifiers Shift) {
            if (g->KeyDownA(Key, Shift)) Key = 0;
        };
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    QPoint RowPoint(int Row) {
        return QPoint(10, grid.rowViewportPosition(Row - 1) + grid.DefaultRowHeight() / 2);
    }
    void Click(int Row, Qt::KeyboardModifiers Mods = {}) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Mods, RowPoint(Row));
    }
    std::vector<int> Marked() {
        std::vector<int> rows;
        for (int r = 1; r < grid.RowCount(); ++r)
            if (grid.RowSelected(r)) rows.push_back(r);
        return rows;
    }
};

std::vector<int> Range(int From, int To) {
    std::vector<int> v;
    for (int r = From; r <= To; ++r)
        v.push_back(r);
    return v;
}

TEST_F(GridFixture, ClicksMarkAsTheirModifiersSay) {
    // No anchor yet: Shift-click marks from the first data row.
    Click(4, Qt::ShiftModifier);
    EXPECT_EQ(Marked(), Range(1, 4));
    EXPECT_EQ(grid.Row(), 4);
    Click(6);
    EXPECT_EQ(Marked(), std::vector<int>{6});
    EXPECT_EQ(grid.SelectStartRow, 6);
    Click(9, Qt::ControlModifier);
    EXPECT_EQ(Marked(), (std::vector<int>{6, 9}));
    Click(6, Qt::ControlModifier); // toggles off
    EXPECT_EQ(Marked(), std::vector<int>{9});
    // Shift from the anchor 6 clears the rest.
    Click(8, Qt::ShiftModifier);
    EXPECT_EQ(Marked(), Range(6, 8));
    // Ctrl+Shift adds from the anchor without clearing.
    Click(2);
    Click(12, Qt::ControlModifier);
    Click(14, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Marked(), (std::vector<int>{2, 12, 13, 14}));
    EXPECT_EQ(caption, QStringLiteral("    14 /     20"));
}

TEST_F(GridFixture, APlainDragMarksOnlyTheRowsBetweenAnchorAndPointer) {
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, RowPoint(3));
    QMouseEvent moveFar(QEvent::MouseMove, RowPoint(7), grid.viewport()->mapToGlobal(RowPoint(7)),
                        Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(grid.viewport(), &moveFar);
    EXPECT_EQ(Marked(), Range(3, 7));
    QMouseEvent moveBack(QEvent::MouseMove, RowPoint(5), grid.viewport()->mapToGlobal(RowPoint(5)),
                         Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(grid.viewport(), &moveBack);
    EXPECT_EQ(Marked(), Range(3, 5));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, RowPoint(5));
    EXPECT_EQ(grid.SelectStopRow, 5);
    EXPECT_FALSE(grid.SelectStarted);
}

TEST_F(GridFixture, AFrozenSelectionOnlyMovesTheCurrentRow) {
    Click(3);
    grid.Select(10, 11);
    grid.DidSelectFreeze = true;
    const std::vector<int> before = Marked();
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid.Row(), 5);
    Click(8);
    EXPECT_EQ(grid.Row(), 8);
    QTest::keyClick(&grid, Qt::Key_End);
    EXPECT_EQ(grid.Row(), 20);
    EXPECT_EQ(Marked(), before);
}

TEST_F(GridFixture, KeysMarkFromTheAnchor) {
    Click(5);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Marked(), Range(5, 7));
    EXPECT_EQ(grid.SelectStartRow, 5);
    QTest::keyClick(&grid, Qt::Key_Up, Qt::ControlModifier); // Ctrl alone: only the current row
    EXPECT_EQ(grid.Row(), 6);
    EXPECT_EQ(Marked(), Range(5, 7));
    QTest::keyClick(&grid, Qt::Key_Home); // no modifier: the target alone, as the new anchor
    EXPECT_EQ(Marked(), std::vector<int>{1});
    EXPECT_EQ(grid.SelectStartRow, 1);
    QTest::keyClick(&grid, Qt::Key_Up); // already at the first row: nothing changes
    EXPECT_EQ(grid.Row(), 1);
}

TEST_F(GridFixture, RangesTakeOpenEndsAndEitherOrder) {
    grid.SelectAmong(9, 3);
    EXPECT_EQ(Marked(), Range(3, 9));
    grid.FlagClear();
    grid.SelectAmong(-1, 4);
    EXPECT_EQ(Marked(), Range(1, 4));
    grid.SelectAmong_Remove(2, 3);
    EXPECT_EQ(Marked(), (std::vector<int>{1, 4}));
    // Inverting a range of marked and unmarked rows flips each row.
    grid.SelectAmong_Reverse(-1, 5);
    EXPECT_EQ(Marked(), (std::vector<int>{2, 3, 5}));
    grid.SetRow(18);
    grid.SelectDownward();
    EXPECT_EQ(Marked(), (std::vector<int>{2, 3, 5, 18, 19, 20}));
    grid.SelectAll_Reverse();
    EXPECT_EQ(Marked().size(), 14u);
}

TEST_F(GridFixture, TheRowHeightFollowsTheFontAndTheMargin) {
    QFont f = grid.font();
    f.setPointSize(f.pointSize() + 6);
    grid.SetRowMargin(6);
    grid.setFont(f);
    const int text = QFontMetrics(f).boundingRect(QStringLiteral("A")).height();
    EXPECT_EQ(grid.DefaultRowHeight(), text + 12);
    grid.SetRowMargin(0);
    EXPECT_EQ(grid.DefaultRowHeight(), text);
}

TEST_F(GridFixture, ShowCurrentLineScrollsAFarRowToTheMiddle) {
    grid.resize(300, grid.horizontalHeader()->height() + 5 * grid.DefaultRowHeight() + 4);
    QApplication::processEvents();
    grid.ShowCurrentLine(15);
    EXPECT_EQ(grid.Row(), 15);
    EXPECT_LE(grid.TopRow(), 15);
    EXPECT_GT(grid.TopRow() + grid.VisibleRowCount(), 15);
    grid.ShowCurrentLineCaption();
    EXPECT_EQ(caption, QStringLiteral("    15 /     20"));
}

} // namespace
