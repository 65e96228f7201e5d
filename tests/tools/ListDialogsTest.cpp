// The column dialog, the time-format dialog and the list-font dialog working on a real list with
// real clicks and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidgetItem>

#include "PopupTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/Mireza_Regis.h"
#include "settings/ControlFontF.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewLayout.h"
#include "tools/ListViewTimesF.h"

namespace {

// A window's list: fields No, 名前, サイズ, 日時 (N = 4) and the hidden raw column 日時A.
struct Target {
    // The list that the dialogs work on. They hold pointers to it and to infos, so the target must
    // outlive them; the tests declare it first for that reason.
    TM_ListView view;
    // One entry for each field, with alignment, caption and width. The raw column's width of 0 is
    // what hides it.
    TColumnInfoArray infos{{Qt::AlignRight, QStringLiteral("No"), 40},
                           {Qt::AlignLeft, QStringLiteral("名前"), 90},
                           {Qt::AlignRight, QStringLiteral("サイズ"), 60},
                           {Qt::AlignLeft, QStringLiteral("日時"), 120},
                           {Qt::AlignLeft, QStringLiteral("日時A"), 0}};
    // Ties field numbers to the columns they are shown in. It starts with each field in the column
    // of its own number, and cells are written and read through it by field.
    std::vector<int32_t> orders{0, 1, 2, 3, 4};
    // One entry for each date-time column, and this list has one.
    std::vector<uint8_t> years{0}, hours{1};
    Target() {
        view.setColumnCount(5);
        SetListColumnsFromInfos(&view, infos);
        const TSortItemType types[] = {siInteger, siStr, siInteger, siTime, siDecimal};
        // The types are given by field: the shown date sorts as a time, the raw column as a
        // decimal number.
        SetColumnTypesFromOrders(&view, orders, types);
        // The raw values are day counts with the time of day as a fraction. The second row's 0
        // stands for a row without a date.
        row(QStringLiteral("1"), QStringLiteral("a.txt"), QStringLiteral("10"), QStringLiteral("45000.5"));
        row(QStringLiteral("2"), QStringLiteral("b.txt"), QStringLiteral("20"), QStringLiteral("0"));
    }
    // Adds a row at the end; the view owns the item. The shown date, field 3, stays empty, so text
    // found there later comes from the time-format dialog.
    void row(const QString& No, const QString& Name, const QString& Size, const QString& Raw) {
        auto* item = new QTreeWidgetItem(&view);
        for (auto [k, text] : {std::pair{0, No}, {1, Name}, {2, Size}, {3, QString()}, {4, Raw}})
            SetListViewCell(item, orders, k, text);
    }
};

// Makes the dialog target t, as the main window's launcher does, and shows it.
void open(TListViewItemsForm& d, Target& t) {
    // All fields are set before SetInit, which fills the dialog from them. The count of 4 keeps
    // the hidden raw column out of the dialog's rows. A window that does not appear ends this
    // helper but not the calling test.
    d.ObjectView = &t.view;
    d.ObjectShowColumnCount = 4;
    d.ObjectColumnInfos = &t.infos;
    d.ObjectItemOrders = t.orders;
    d.RegName = QStringLiteral("Test");
    d.SetInit();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
}

// Makes the time-format dialog target t's one date-time column and shows it.
void openTimes(TListViewTimesForm& d, Target& t) {
    // The list has four shown fields, of which one is a date, so years and hours need one entry
    // each. As in open, SetInit comes after the fields and before show().
    d.ObjectView = &t.view;
    d.ObjectShowItemCount = 4;
    d.ObjectTimeItemCount = 1;
    d.ObjectColumnInfos = &t.infos;
    d.ObjectYearTypes = t.years;
    d.ObjectHourTypes = t.hours;
    d.SetInit();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
}

// Clicks the caption text of a dialog row, making it the current row.
void clickRow(TM_ListView* list, int Row) {
    // The click lands 5 pixels into column 1, the caption. Column 0 holds the check box, where a
    // click could switch the check as well as select the row.
    const QRect r = list->visualItemRect(list->Item(Row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(list->columnViewportPosition(1) + 5, r.center().y()));
}

// Clicks a radio button on its indicator.
void clickRadio(QAbstractButton* B) {
    // Near the left edge at half height, because the middle of a wide radio button can lie beyond
    // the part that reacts to a click.
    QTest::mouseClick(B, Qt::LeftButton, {}, QPoint(6, B->height() / 2));
}

// Each row as its number and caption, such as "2 名前". The number is included so that the tests see
// the rows numbered afresh after a move.
QStringList rowTexts(TM_ListView* list) {
    QStringList texts;
    for (int i = 0; i < list->Count(); ++i)
        texts << list->Item(i)->text(0) + u' ' + list->Item(i)->text(1);
    return texts;
}

} // namespace

TEST(ListViewItemsDialog, HidingAndMovingAColumnChangesTheTargetInPlace) {
    Target t;
    TListViewItemsForm d;
    open(d, t);
    TM_ListView* list = d.ItemOrderListView;
    ASSERT_EQ(rowTexts(list), (QStringList{"1 No", "2 名前", "3 サイズ", "4 日時"}));
    EXPECT_EQ(list->ItemIndex(), 1) << "row 1 is selected at showing";

    // Uncheck 名前 with the space key, then move サイズ up above it.
    clickRow(list, 1);
    // Space switches the check of the current row. A column that is not shown has no width to set,
    // so the width box is disabled with it.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(d.ItemChecks[1]);
    EXPECT_FALSE(d.ColumnWidthEdit->isEnabled());
    clickRow(list, 2);
    QTest::mouseClick(d.UpBtn, Qt::LeftButton);
    EXPECT_EQ(rowTexts(list), (QStringList{"1 No", "2 サイズ", "3 名前", "4 日時"}));
    // Before the move the checks were true, false, true, true. Rows 1 and 2 change places, so the
    // false goes with 名前 to row 2.
    EXPECT_EQ(d.ItemChecks, (std::vector<bool>{true, true, false, true})) << "checks move with their rows";
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);

    // Fields 1 and 2 have changed places. Such a swap reads the same from field to column and from
    // column to field.
    EXPECT_EQ(t.orders, (std::vector<int32_t>{0, 2, 1, 3, 4}));
    EXPECT_EQ(t.view.headerItem()->text(1), QStringLiteral("サイズ"));
    EXPECT_EQ(t.view.headerItem()->text(2), QStringLiteral("名前"));
    EXPECT_EQ(ListColumnWidth(&t.view, 2), 0) << "the unchecked column is hidden";
    EXPECT_GT(ListColumnWidth(&t.view, 1), 0);
    // The raw column keeps its width of 0 when the columns are laid out again.
    EXPECT_EQ(ListColumnWidth(&t.view, 4), 0);
    EXPECT_EQ(ListViewCell(t.view.Item(0), t.orders, 1), QStringLiteral("a.txt")) << "cells follow their field";
    // Read by column and not by field: column 1 now holds サイズ, so the second row shows 20 there.
    EXPECT_EQ(t.view.Item(1)->text(1), QStringLiteral("20"));
    EXPECT_EQ(t.view.ColumnTypes[1], siInteger);
    EXPECT_EQ(t.view.ColumnTypes[2], siStr) << "sort types follow their field";
    EXPECT_TRUE(d.isVisible()) << "without OKで閉じる the dialog stays";
    // The changes are already made, so the button now closes the dialog instead of cancelling.
    EXPECT_EQ(d.CancelBtn->text(), QStringLiteral("閉じる"));

    // Checking the hidden column again fits it to its contents.
    d.SetInit();
    // SetInit has read the list again, and the new order comes from the target itself.
    EXPECT_EQ(rowTexts(list), (QStringList{"1 No", "2 サイズ", "3 名前", "4 日時"}));
    clickRow(list, 2);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    // The width comes from measuring the contents; the 90 the column had before it was hidden is
    // not brought back.
    EXPECT_EQ(ListColumnWidth(&t.view, 2), GetListViewColumnWidth(&t.view, 2));
}

TEST(ListViewItemsDialog, TheFirstRowNeitherMovesNorHides) {
    Target t;
    TListViewItemsForm d;
    open(d, t);
    TM_ListView* list = d.ItemOrderListView;
    clickRow(list, 1);
    // Moving row 1 up would push No out of first place, and so would moving No down. Both clicks
    // leave the order as it was and raise no error here.
    QTest::mouseClick(d.UpBtn, Qt::LeftButton);
    clickRow(list, 0);
    QTest::mouseClick(d.DownBtn, Qt::LeftButton);
    EXPECT_EQ(rowTexts(list), (QStringList{"1 No", "2 名前", "3 サイズ", "4 日時"}));

    ScriptedResponder boxes;
    clickRow(list, 3);
    // A drop onto row 0 returns false and says why, with the first row's own caption in the
    // message.
    EXPECT_FALSE(d.DropOnRow(0, {}));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("先頭の[No]の前には移動できません。"));
    // Shift puts the dragged rows right after the first row, Ctrl at the end.
    EXPECT_TRUE(d.DropOnRow(2, Qt::ShiftModifier));
    // 日時 was dropped on row 2 but stands in row 1: with Shift, the row it is dropped on does not
    // decide the place.
    EXPECT_EQ(rowTexts(list), (QStringList{"1 No", "2 日時", "3 名前", "4 サイズ"}));
    clickRow(list, 1);
    EXPECT_TRUE(d.DropOnRow(2, Qt::ControlModifier));
    // Ctrl takes 日時 from row 1 to the end, although it too was dropped on row 2. This brings back
    // the first order.
    EXPECT_EQ(rowTexts(list), (QStringList{"1 No", "2 名前", "3 サイズ", "4 日時"}));
    clickRow(list, 3);
    EXPECT_TRUE(d.DropOnRow(2, {}));
    // Without a key the row goes before the one it is dropped on: 日時 takes row 2 and サイズ moves
    // down to row 3.
    EXPECT_EQ(rowTexts(list), (QStringList{"1 No", "2 名前", "3 日時", "4 サイズ"}));

    // An unchecked first row is checked again by OK.
    clickRow(list, 0);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    // The check is set again in the dialog's own list too, not just for the target's column.
    EXPECT_EQ(list->Item(0)->checkState(0), Qt::Checked);
    EXPECT_GT(ListColumnWidth(&t.view, 0), 0);
    // The last drop is what OK hands over: fields 2 and 3 have changed places, and the raw field
    // is still last.
    EXPECT_EQ(t.orders, (std::vector<int32_t>{0, 1, 3, 2, 4}));
}

TEST(ListViewItemsDialog, AWidthThatIsNoNumberIsReportedAndKeepsTheWidth) {
    Target t;
    TListViewItemsForm d;
    open(d, t);
    ScriptedResponder boxes;
    clickRow(d.ItemOrderListView, 2);
    d.ColumnWidthEdit->setText(QStringLiteral("幅"));
    QTest::mouseClick(d.WidthOkBtn, Qt::LeftButton);
    EXPECT_EQ(boxes.Shown.size(), 1u);
    // 60 is the width that infos gives サイズ; the refused text has not touched it.
    EXPECT_EQ(d.ItemWidths[2], 60);
    d.ColumnWidthEdit->setText(QStringLiteral("150"));
    // This button takes the width into the dialog, and OK then sets it on the target's column.
    QTest::mouseClick(d.WidthOkBtn, Qt::LeftButton);
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    EXPECT_EQ(ListColumnWidth(&t.view, 2), 150);
}

TEST(ListViewTimesDialog, OnlyCheckedRowsTakeTheChosenStyle) {
    Target t;
    t.years = {0};
    // The hour style starts at 0 here instead of the target's usual 1. The year style also starts
    // at 0, so the values 2 and 3 expected below can come from the dialog alone.
    t.hours = {0};
    TListViewTimesForm d;
    openTimes(d, t);
    ASSERT_EQ(d.TimeItemListView->Count(), 1);
    EXPECT_EQ(d.TimeItemListView->Item(0)->text(1), QStringLiteral("日時"));

    clickRadio(d.YearButtons->button(2));  // 日
    // A day by itself leaves no room for a time, so the hour styles are disabled and the choice is
    // moved to button 3.
    EXPECT_FALSE(d.HourRadioGroup->isEnabled());
    EXPECT_TRUE(d.HourButtons->button(3)->isChecked());
    // The label shows today's date in the chosen style, whether or not a row is checked.
    EXPECT_EQ(d.DateTimeLabel->text(), QDate::currentDate().toString(QStringLiteral("dd")));
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    EXPECT_EQ(t.years[0], 0) << "an unchecked row changes nothing";
    // The target left this cell empty, and it stays empty: OK rewrites no texts for an unchecked
    // row.
    EXPECT_TRUE(t.view.Item(0)->text(3).isEmpty());

    clickRow(d.TimeItemListView, 0);
    QTest::keyClick(d.TimeItemListView, Qt::Key_Space);
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    EXPECT_EQ(t.years[0], 2);
    // The forced hour choice is stored along with the year style, although the user did not click
    // it.
    EXPECT_EQ(t.hours[0], 3);
    // The whole part counts days from 1899/12/30, which makes 45000 the 15th of March 2023, and
    // the half is noon. The chosen style keeps the day alone.
    EXPECT_EQ(t.view.Item(0)->text(3), QStringLiteral("15")) << "45000.5 is 2023/03/15 12:00:00";
    EXPECT_TRUE(t.view.Item(1)->text(3).isEmpty()) << "a raw 0 shows nothing";

    // The year style comes first: it enables the hour styles again, and a click on a disabled
    // button would do nothing.
    clickRadio(d.YearButtons->button(1));
    clickRadio(d.HourButtons->button(1));
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    // The row is still checked from before, so this OK applies at once: month and day from the
    // year style, hour and minute from the hour style.
    EXPECT_EQ(t.view.Item(0)->text(3), QStringLiteral("03/15 12:00"));
}

// F1 on the list of either dialog asks for the dialog's help topic, as its help button does.
TEST(ListDialogsHelp, F1OnTheListOpensTheDialogsTopic) {
    HelpTopics help;
    Target t;
    TListViewItemsForm items;
    open(items, t);
    QTest::keyClick(items.ItemOrderListView, Qt::Key_F1);
    QTest::mouseClick(items.HelpBtn, Qt::LeftButton);
    TListViewTimesForm times;
    openTimes(times, t);
    QTest::keyClick(times.TimeItemListView, Qt::Key_F1);
    QTest::mouseClick(times.HelpBtn, Qt::LeftButton);
    // Two equal entries for each dialog, the first from F1 on its list and the second from its
    // help button, in the order of the calls above.
    EXPECT_EQ(help.Topics, (QList<int>{60806000, 60806000, 60808000, 60808000}));
}

TEST(ControlFontDialog, OkAppliesTheFontAndABadSizeIsReported) {
    RegisOpen();
    TM_ListView list;
    list.setColumnCount(1);
    // A font object of its own, apart from the one the list uses. The dialog is given both, and OK
    // has to change both.
    QFont font = list.font();
    TControlFontForm d;
    d.ObjectFont = &font;
    d.ObjectListView = &list;
    d.DialogParent = &list;
    d.RegName = QStringLiteral("Test");
    d.SetInit();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.FontNameComboBox->setCurrentIndex(1);
    d.FontSizeComboBox->setCurrentText(QStringLiteral("14"));
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    // family() gives the name that was asked for, not the font found for it, so this holds on a
    // machine without the font.
    EXPECT_EQ(font.family(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_EQ(list.font().pointSize(), 14);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.CancelBtn->text(), QStringLiteral("閉じる"));

    ScriptedResponder boxes;
    // The name is a good choice and the size is not, so the checks below can tell how far OK got.
    d.FontNameComboBox->setCurrentIndex(2);
    d.FontSizeComboBox->setCurrentText(QStringLiteral("大"));
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("OkBtnClick")));
    // The new name has been taken although the size failed, and the size stays at the 14 set
    // before: the two are not applied as one step.
    EXPECT_EQ(font.family(), QStringLiteral("ＭＳ Ｐ明朝"));
    EXPECT_EQ(font.pointSize(), 14);
    RegisClose();
}

TEST(ListViewItemsDialog, ItsOwnListFontAndOkCloseChoiceComeBackInTheNextDialog) {
    RegisOpen();
    Target t;
    {
        // Made with new and not deleted by the test: once OK closes it, the deferred deletion
        // delivered at the end of the block releases it.
        auto* d = new TListViewItemsForm;
        open(*d, t);
        QFont f = d->ItemOrderListView->font();
        f.setPointSize(15);
        d->ItemOrderListView->setFont(f);
        d->OK_CloseCheck->setChecked(true);
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);  // closes: OKで閉じる is ticked
        // The pointer may still be used here, because the deletion waits until the posted events
        // are sent below.
        EXPECT_FALSE(d->isVisible());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TListViewItemsForm again;
    open(again, t);
    // The second dialog is a new object, so the size and the tick can have reached it just through
    // what the first one stored.
    EXPECT_EQ(again.ItemOrderListView->font().pointSize(), 15);
    EXPECT_TRUE(again.OK_CloseCheck->isChecked());
    RegisClose();
}

// The item list shows its longest caption whole, in the default font and in a larger stored one, and
// its column header opens the list's menu.
TEST(ListViewItemsDialog, TheListShowsItsLongestCaptionWhole) {
    RegisOpen();
    Target t;
    const QString caption = QStringLiteral("ファイル名（フルパス）の表示");
    t.infos[1].Caption = caption;
    // The header is set again from infos, so that the list and the description the dialog reads
    // agree on the long caption.
    SetListColumnsFromInfos(&t.view, t.infos);
    // Tells whether the caption fits: there is nothing to scroll sideways, and the text, measured
    // in the list's present font, ends inside the viewport. It polls, since sizes may still settle
    // after the window is shown.
    const auto whole = [&](TListViewItemsForm& d) {
        TM_ListView* list = d.ItemOrderListView;
        const int need = QFontMetrics(list->font()).horizontalAdvance(caption);
        return QTest::qWaitFor([&] {
            return list->horizontalScrollBar()->maximum() == 0 &&
                   list->columnViewportPosition(1) + need <= list->viewport()->width();
        });
    };
    {
        auto* d = new TListViewItemsForm;
        open(*d, t);
        EXPECT_TRUE(whole(*d)) << d->ItemOrderListView->viewport()->width();
        QHeaderView* header = d->ItemOrderListView->header();
        // A header view takes its mouse events on its viewport, so the menu is asked for there.
        PopupItems(d->PopupMenu, header->viewport(), QPoint(10, header->height() / 2));
        EXPECT_TRUE(d->PopupMenu->isVisible());
        // An open menu would take the mouse, so it is hidden before the OK button is clicked.
        d->PopupMenu->hide();
        QFont f = d->ItemOrderListView->font();
        f.setPointSize(16);
        d->ItemOrderListView->setFont(f);
        d->OK_CloseCheck->setChecked(true);
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TListViewItemsForm again;
    open(again, t);
    // An ASSERT, because the width check below would prove nothing about a large font if the
    // stored one had not come back.
    ASSERT_EQ(again.ItemOrderListView->font().pointSize(), 16);
    EXPECT_TRUE(whole(again)) << again.ItemOrderListView->viewport()->width();
    RegisClose();
}

// At its default size the time-format dialog shows each of its buttons whole, none cut by its edge
// or squeezed below what its caption needs: the size it opens at already holds its controls, also
// before a window manager would enlarge it.
TEST(ListViewTimesDialog, EveryButtonShowsWholeAtTheDefaultSize) {
    RegisOpen();
    // Placed over the list's window as its launcher does, at the size it has when nothing is stored.
    QWidget list;
    list.resize(600, 400);
    list.show();
    // Set before the dialog is built, and cleared at the end because it points to a local widget.
    ListViewTimesDatas().TempStandardForm_LVTimes = &list;
    Target t;
    TListViewTimesForm d;
    // Checked before show(), so the sizes are the dialog's own and not ones given by a window
    // manager.
    EXPECT_GE(d.width(), d.minimumSizeHint().width());
    EXPECT_GE(d.height(), d.minimumSizeHint().height());
    openTimes(d, t);
    QApplication::processEvents();
    for (QPushButton* b : {d.OkBtn, d.CancelBtn, d.HelpBtn}) {
        // The button's place is mapped to the dialog, which is right also for a button that sits
        // inside another widget.
        const QRect inDialog(b->mapTo(&d, QPoint(0, 0)), b->size());
        EXPECT_TRUE(d.rect().contains(inDialog))
            << b->objectName().toStdString() << " at " << inDialog.right() << " in a dialog " << d.width() << " wide";
        // A button can lie inside the dialog and still be too narrow for its caption, so its width
        // is checked against its size hint as well.
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
    }
    ListViewTimesDatas().TempStandardForm_LVTimes = nullptr;
    RegisClose();
}
