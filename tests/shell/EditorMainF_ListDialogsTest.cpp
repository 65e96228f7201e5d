// The launchers of the dialogs the list windows share: what each hands its dialog before the dialog
// fills itself and shows, the captions, one dialog kept across launches, and fitting column widths.
#include "EditorMainF_ListDialogs.h"

#include "ClosingFixture.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ListView_Ope.h"
#include "settings/ControlFontF.h"
#include "tools/CompareFileF.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewTimesF.h"

#include <QFont>
#include <array>
#include <gtest/gtest.h>

namespace {

// A dialog double that records, at each call, what the launcher had handed it by then.
template <class Form>
struct Recording : Form {
    // One entry per call, in call order, so comparing the whole list checks the sequence as well
    // as the values held at each step.
    QStringList Calls;
    // The base SetInit is not called, so the dialog never fills itself; the entry joins the
    // caption and the settings name with '|'. The this-> is required because Form is a template
    // parameter and its members are not found by plain name lookup.
    void SetInit() override { Calls << QStringLiteral("SetInit ") + this->TempCaption + u'|' + this->RegName; }
    void ShowModeless() override { Calls << QStringLiteral("Show"); }
};

// Puts Double in the slot Slot for one test and gives the slot back empty.
template <class Form>
struct Installed {
    // A reference to the global pointer itself, so the destructor clears the same slot the
    // launcher reads.
    Form*& Slot;
    // The old value of the slot is overwritten and not kept, so this expects an empty slot.
    Installed(Form*& S, Form* Double) : Slot(S) { Slot = Double; }
    // The double lives on the test's stack. Declaring the guard after the double makes it run
    // first on exit, so the slot never points at a destroyed dialog.
    ~Installed() { Slot = nullptr; }
};

} // namespace

TEST(ListDialogs, TheFontLauncherHandsOverItsTargetsBeforeTheDialogFillsAndShows) {
    ClosingFixture f;
    Recording<TControlFontForm> dialog;
    Installed<TControlFontForm> slot(ControlFontDatas().ControlFontForm, &dialog);
    QWidget parent, control;
    TM_ListView list;
    QFont font;
    f.main.ShowSetControlFontForm(&parent, QStringLiteral("ウィンドウ一覧表"), &font, &list, &control,
                                  QStringLiteral("WindowsList"));
    // The caption is put together from the name passed in, "リスト" because a list was given, and
    // "のフォント設定". SetInit coming first with both values present shows that they were set before it
    // ran.
    EXPECT_EQ(dialog.Calls, (QStringList{QStringLiteral("SetInit ウィンドウ一覧表リストのフォント設定|WindowsList"),
                                         QStringLiteral("Show")}));
    EXPECT_EQ(dialog.DialogParent, &control); // the control it was opened from, not the window
    EXPECT_EQ(dialog.ObjectListView, &list);
    EXPECT_EQ(dialog.ObjectFont, &font);
    // Without a list the caption has no "リスト"; the same dialog serves again.
    dialog.Calls.clear();
    f.main.ShowSetControlFontForm(&parent, QStringLiteral("フォルダ"), &font, nullptr, &control,
                                  QStringLiteral("FolderFont"));
    EXPECT_EQ(dialog.Calls.value(0), QStringLiteral("SetInit フォルダのフォント設定|FolderFont"));
    // The first launch left &list here, so null shows that the target is written on every launch
    // and no stale list survives.
    EXPECT_EQ(dialog.ObjectListView, nullptr);
    EXPECT_EQ(ControlFontDatas().ControlFontForm, &dialog);
}

TEST(ListDialogs, TheColumnAndTimeLaunchersWorkOnTheCallersOwnTables) {
    ClosingFixture f;
    Recording<TListViewItemsForm> items;
    Recording<TListViewTimesForm> times;
    Installed<TListViewItemsForm> itemsSlot(ListViewItemsDatas().ListViewItemsForm, &items);
    Installed<TListViewTimesForm> timesSlot(ListViewTimesDatas().ListViewTimesForm, &times);
    QWidget parent;
    TM_ListView list;
    // Thirteen columns exist but 10 is passed as the shown count below, so a launcher that took
    // the count from the table would be noticed.
    TColumnInfoArray columns(13);
    std::array<int32_t, 13> orders{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::array<uint8_t, 2> years{0, 0}, hours{0, 1};

    f.main.ShowSetListViewItemsForm(&parent, QStringLiteral("最近開いたファイル"), orders, &columns, 10, &list,
                                    QStringLiteral("RecentFiles"));
    EXPECT_EQ(items.Calls, (QStringList{QStringLiteral("SetInit 最近開いたファイルリストの項目表示設定|RecentFiles"),
                                        QStringLiteral("Show")}));
    EXPECT_EQ(items.DialogParent, &parent);
    EXPECT_EQ(items.ObjectView, &list);
    EXPECT_EQ(items.ObjectShowColumnCount, 10);
    EXPECT_EQ(items.ObjectColumnInfos, &columns);
    // What the dialog sets lands in the caller's order.
    items.ObjectItemOrders[3] = 9;
    // The entry started as 3, so 9 can only have arrived through the dialog's view of this same
    // array; a launcher handing over a copy would fail here.
    EXPECT_EQ(orders[3], 9);

    // Hours come before years, and both are two-byte arrays, so swapping them would still compile.
    // The writes below to hour 0 and year 1 land in the wrong array if that happens.
    f.main.ShowSetListViewTimesForm(&parent, QStringLiteral("最近開いたファイル"), hours, years, &columns, 2, 11,
                                    &list, QStringLiteral("RecentFiles"));
    EXPECT_EQ(times.Calls, (QStringList{QStringLiteral("SetInit 最近開いたファイルリストの時間表示設定|RecentFiles"),
                                        QStringLiteral("Show")}));
    EXPECT_EQ(times.ObjectTimeItemCount, 2);
    EXPECT_EQ(times.ObjectShowItemCount, 11);
    EXPECT_EQ(times.ObjectView, &list);
    times.ObjectHourTypes[0] = 3;
    times.ObjectYearTypes[1] = 2;
    EXPECT_EQ(hours[0], 3);
    EXPECT_EQ(years[1], 2);
}

TEST(ListDialogs, EachLauncherMakesItsDialogOnceWhenThereIsNone) {
    ClosingFixture f;
    // The test is about creation, so it stops at once if a dialog is already in the slot.
    ASSERT_EQ(CompareFileFormDatas().CompareFileForm, nullptr);
    f.main.ShowCompareFileForm();
    TCompareFileForm* made = CompareFileFormDatas().CompareFileForm;
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isVisible());
    f.main.ShowCompareFileForm();
    // The same pointer after a second launch means the first dialog was reused.
    EXPECT_EQ(CompareFileFormDatas().CompareFileForm, made);
    QFont font;
    // Both the list and the control are null here, and the dialog must still be made and shown.
    f.main.ShowSetControlFontForm(&f.main, QStringLiteral("x"), &font, nullptr, nullptr, QStringLiteral("x"));
    ASSERT_NE(ControlFontDatas().ControlFontForm, nullptr);
    EXPECT_TRUE(ControlFontDatas().ControlFontForm->Showing);
    // Both slots must be null afterwards, which is the state the creation check at the top of this
    // test relies on.
    ReleaseListDialogs();
    EXPECT_EQ(CompareFileFormDatas().CompareFileForm, nullptr);
    EXPECT_EQ(ControlFontDatas().ControlFontForm, nullptr);
}

TEST(ListDialogs, FittingColumnsLeavesHiddenColumnsHidden) {
    ClosingFixture f;
    TM_ListView list;
    list.setColumnCount(3);
    list.setHeaderLabels({QStringLiteral("No"), QStringLiteral("隠し"), QStringLiteral("フルパス名")});
    // The list given as parent owns the item and deletes it.
    auto* item = new QTreeWidgetItem(&list);
    item->setText(0, QStringLiteral("1"));
    item->setText(1, QStringLiteral("45000.5"));
    item->setText(2, QStringLiteral("/home/user/とても長いフォルダの名前/ファイル.txt"));
    list.setColumnWidth(0, 5);
    // Width 0 is what marks a column as hidden; columns 0 and 2 start at 5, too narrow for their
    // text, so that fitting has to change them.
    list.setColumnWidth(1, 0);
    list.setColumnWidth(2, 5);
    f.main.ModifyColumnWidth(&list);
    EXPECT_EQ(list.columnWidth(1), 0);
    EXPECT_EQ(list.columnWidth(0), GetListViewColumnWidth(&list, 0));
    EXPECT_EQ(list.columnWidth(2), GetListViewColumnWidth(&list, 2));
    // The long path needs more room than "1", which rules out a fitting that gives every column
    // one fixed width.
    EXPECT_GT(list.columnWidth(2), list.columnWidth(0));
    // No expectation follows: coming back from a null list is the whole check.
    f.main.ModifyColumnWidth(nullptr);
}
