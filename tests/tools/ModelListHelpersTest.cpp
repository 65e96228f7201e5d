// The shared list helpers on a plain tree view over an item model: cells and captions are reached
// only through the model, column kinds through the view's TListColumnKinds.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/Mireza_Utils.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewLayout.h"

namespace {

// Runs the shared list helpers against a QTreeView over a QStandardItemModel, with the column
// kinds mixed in through a second base class. Each test builds a fresh ModelList, lets a helper or
// the column dialog act on its view, then reads cells and captions from the model, and kinds and
// widths from the view. The dialog is given pointers to the view and the column infos, so the
// ModelList has to outlive it.
class KindsTreeView : public QTreeView, public TListColumnKinds {};

// A window's list: fields No, 名前, サイズ, 日時 (N = 4) and the hidden raw column 日時A, with the
// captions set on the model.
struct ModelList {
    // Declared before the view and so destroyed after it; setModel does not make the view the
    // owner of the model.
    QStandardItemModel model{0, 5};
    KindsTreeView view;
    TColumnInfoArray infos{{Qt::AlignRight, QStringLiteral("No"), 40},
                           {Qt::AlignLeft, QStringLiteral("名前"), 90},
                           {Qt::AlignRight, QStringLiteral("サイズ"), 60},
                           {Qt::AlignLeft, QStringLiteral("日時"), 120},
                           {Qt::AlignLeft, QStringLiteral("日時A"), 0}};
    std::vector<int32_t> orders{0, 1, 2, 3, 4};
    ModelList() {
        // The header has no sections until a model is set, so this comes before the widths.
        view.setModel(&model);
        for (int c = 0; c < 5; ++c) {
            model.setHeaderData(c, Qt::Horizontal, infos[size_t(c)].Caption, Qt::DisplayRole);
            model.setHeaderData(c, Qt::Horizontal, QVariant::fromValue(infos[size_t(c)].Alignment),
                                Qt::TextAlignmentRole);
            SetListColumnWidth(&view, c, infos[size_t(c)].Width);
        }
        // Only 日時 is siTime; its raw twin is siDecimal, so a search by kind can tell the two
        // apart.
        const TSortItemType types[] = {siInteger, siStr, siInteger, siTime, siDecimal};
        SetColumnTypesFromOrders(&view, orders, types);
        row({"5", "a.txt", "10", "old", "45000.5"});
        row({"9", "b.txt", "20", "old", "0"});
    }
    void row(const QStringList& Cells) {
        QList<QStandardItem*> items;
        // Ownership of these items passes to the model in appendRow.
        for (const QString& text : Cells) items << new QStandardItem(text);
        model.appendRow(items);
    }
    QString cell(int Row, int Column) const { return model.index(Row, Column).data().toString(); }
    QString caption(int Column) const { return model.headerData(Column, Qt::Horizontal).toString(); }
};

} // namespace

TEST(ModelListHelpers, LayoutRoundTripsThroughTheModelsCaptions) {
    ModelList l;
    const QString path = testsupport::PathInHome(QStringLiteral("data/Model.mzd"));
    const std::vector<int32_t> saved{0, 2, 1, 3};
    const std::vector<uint8_t> years{2}, hours{3};
    SaveListViewLayout(path, 4, saved, &l.view, years, hours);

    // Column 1 is spoiled and column 4 shown, so the load has to restore the first from the file
    // and hide the second again.
    SetListColumn(&l.view, 1, QStringLiteral("x"), Qt::AlignHCenter, 10);
    SetListColumnWidth(&l.view, 4, 30);
    std::vector<int32_t> orders{0, 1, 2, 3};
    std::vector<uint8_t> readYears{0}, readHours{0};
    ASSERT_TRUE(LoadListViewLayout(path, 4, orders, &l.view, readYears, readHours));
    EXPECT_EQ(orders, saved);
    EXPECT_EQ(readYears, years);
    EXPECT_EQ(readHours, hours);
    EXPECT_EQ(l.caption(1), QStringLiteral("名前"));
    EXPECT_EQ(l.model.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_EQ(l.model.headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(ListColumnWidth(&l.view, 1), 90);
    EXPECT_EQ(ListColumnWidth(&l.view, 4), 0) << "columns from N on are hidden";
}

TEST(ModelListHelpers, TimeColumnIsRewrittenFromItsRawTwin) {
    ModelList l;
    EXPECT_EQ(GetTimeColumnIndex(&l.view, 0), 3);
    EXPECT_EQ(GetTimeColumnIndexFrom(&l.view, QStringLiteral("日時"), 4), 4);
    SetTimeColumn(&l.view, 0, 0, l.infos, {0}, {0});
    // The raw 45000.5 counts days: the whole part gives the date and the .5 gives noon.
    EXPECT_EQ(l.cell(0, 3), QStringLiteral("2023/03/15 12:00:00"));
    EXPECT_EQ(l.cell(1, 3), QString()) << "a raw 0 is no time";

    // A view that keeps no column kinds has no time column: nothing is rewritten.
    QTreeView plain;
    plain.setModel(&l.model);
    // Puts the old text back, as the call above has replaced it; an unchanged cell then shows that
    // the plain view had no effect.
    l.model.setData(l.model.index(0, 3), QStringLiteral("old"));
    EXPECT_EQ(GetTimeColumnIndex(&plain, 0), -1);
    SetTimeColumn(&plain, 0, 0, l.infos, {0}, {0});
    EXPECT_EQ(l.cell(0, 3), QStringLiteral("old"));
}

TEST(ModelListHelpers, RenumberWritesPositionsAfterTheConfirmation) {
    ModelList l;
    QLabel label;
    {
        // The block ends this responder's life before the second one is set up.
        ScriptedResponder responder;
        responder.Answer({mrNo});
        ListView_Renumber(&l.view, &label, nullptr);
        // Both cells are read as one string: 5 and 9 are still there after No, while 1 and 2
        // replace them after Yes.
        EXPECT_EQ(l.cell(0, 0) + l.cell(1, 0), QStringLiteral("59"));
        EXPECT_EQ(responder.Shown.size(), 1u);
    }
    ScriptedResponder responder;
    responder.Answer({mrYes});
    ListView_Renumber(&l.view, &label, nullptr);
    EXPECT_EQ(l.cell(0, 0) + l.cell(1, 0), QStringLiteral("12"));
    EXPECT_EQ(label.text(), QStringLiteral("▼ No"));
}

TEST(ModelListHelpers, ColumnDialogMovesCellsCaptionsAndKinds) {
    ModelList l;
    TListViewItemsForm d;
    QTreeView* applied = nullptr;
    QObject::connect(&d, &TListViewItemsForm::Applied, [&](QTreeView* View) { applied = View; });
    d.ObjectView = &l.view;
    d.ObjectShowColumnCount = 4;
    d.ObjectColumnInfos = &l.infos;
    d.ObjectItemOrders = l.orders;
    d.RegName = QStringLiteral("Test");
    d.SetInit();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    TM_ListView* list = d.ItemOrderListView;
    // Four rows for the four shown fields; the raw column 日時A is not offered.
    ASSERT_EQ(list->Count(), 4);

    // Move サイズ above 名前 and apply.
    list->SetItemIndex(2);
    // Row 2, counted from 0, is サイズ, so one step up swaps it with 名前.
    QTest::mouseClick(d.UpBtn, Qt::LeftButton);
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);

    EXPECT_EQ(applied, &l.view);
    // The new order is expected in the window's own array: field 1, 名前, is now in column 2 and
    // field 2, サイズ, in column 1.
    EXPECT_EQ(l.orders, (std::vector<int32_t>{0, 2, 1, 3, 4}));
    EXPECT_EQ(l.caption(1), QStringLiteral("サイズ"));
    EXPECT_EQ(l.caption(2), QStringLiteral("名前"));
    EXPECT_EQ(l.cell(0, 1), QStringLiteral("10"));
    EXPECT_EQ(l.cell(1, 2), QStringLiteral("b.txt"));
    // Kinds are looked up by column position, so they have to move along with the cells.
    EXPECT_EQ(l.view.ColumnTypes[1], siInteger);
    EXPECT_EQ(l.view.ColumnTypes[2], siStr);
    EXPECT_EQ(ListColumnWidth(&l.view, 4), 0);
}
