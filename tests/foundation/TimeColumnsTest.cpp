/*
 * Checks the helpers that rewrite a list's visible time column from a raw number column, and those
 * that step the number in a row's text. A raw column is found by its header, the visible name plus
 * A. The stepping helpers also depend on the shared AppWorking flag, which the test must clear
 * again.
 */
#include "foundation/Mireza_Datas.h"
#include "Mireza_Utils.h"

#include "M_ComCtrls.h"
#include "ScriptedResponder.h"

#include <gtest/gtest.h>

namespace {
// A list with the columns Name, Time (a time column), TimeA (its raw column).
void fill(TM_ListView& view) {
    view.setColumnCount(3);
    view.setHeaderLabels({"Name", "Time", "TimeA"});
    view.ColumnTypes[1] = siTime;
    // The text "old" shows whether a cell was rewritten. The raw value counts days from
    // 1899/12/30: .3446180556 of a day is 29775 seconds, or 8:16:15.
    for (const char* raw : {"38730.3446180556", "0", ""}) view.addTopLevelItem(new QTreeWidgetItem({"f", "old", raw}));
}
}  // namespace

TEST(TimeColumns, FoundAndRefilledFromTheRawColumn) {
    TM_ListView view;
    fill(view);
    // The second argument counts time columns, not list columns, so 1 finds no second one.
    EXPECT_EQ(GetTimeColumnIndex(&view, 0), 1);
    EXPECT_EQ(GetTimeColumnIndex(&view, 1), -1);
    EXPECT_EQ(GetTimeColumnIndexFrom(&view, "Time", 0), 2);
    // Without a NameA header the named column itself is returned.
    EXPECT_EQ(GetTimeColumnIndexFrom(&view, "Name", 0), 0);

    const TColumnInfoArray columns = {{Qt::AlignLeft, "Name", 100}, {Qt::AlignLeft, "Time", 80},
                                      {Qt::AlignLeft, "TimeA", 0}};
    SetTimeColumn(&view, 0, 1, columns, {0, 1}, {0, 1});
    EXPECT_EQ(view.topLevelItem(0)->text(1), "01/13 8:16");  // 2006/01/13 8:16:15 without year and seconds
    EXPECT_EQ(view.topLevelItem(1)->text(1), "");            // raw "0": no time
    EXPECT_EQ(view.topLevelItem(2)->text(1), "");
    SetTimeColumn(&view, 0, 0, columns, {0, 1}, {0, 1});
    EXPECT_EQ(view.topLevelItem(0)->text(1), "2006/01/13 8:16:15");
}

TEST(TimeColumns, NumberingStepsRefusedWhileBusy) {
    TM_ListView view;
    view.setColumnCount(1);
    for (const char* n : {"1", "2"}) view.addTopLevelItem(new QTreeWidgetItem({n}));
    view.setCurrentItem(view.topLevelItem(1));
    ScriptedResponder responder;
    MirezaDatas().AppWorking = true;
    ListView_Up(&view, true);
    EXPECT_EQ(view.topLevelItem(1)->text(0), "2");
    EXPECT_EQ(responder.Shown.size(), 1u);  // the busy notice
    // The flag outlives this test, so leaving it set would block later steps.
    MirezaDatas().AppWorking = false;
    ListView_Up(&view, true);
    EXPECT_EQ(view.topLevelItem(1)->text(0), "1");
    ListView_Down(&view, false);
    EXPECT_EQ(view.topLevelItem(1)->text(0), "2");
}
