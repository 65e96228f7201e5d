// The search-information and search-option lists keep their column layout across windows, and a
// damaged layout file gives the design layout.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "search/dialogs/SearchDataF.h"
#include "search/dialogs/SearchOptionF.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewLayout.h"

namespace {

// Hides row Hide and moves row Up one place up in the column dialog aimed at the list, then OK.
void ChangeLayout(TM_ListView* View, std::span<int32_t> Orders, TColumnInfoArray* Infos, int32_t N, int Hide,
                  int Up) {
    TListViewItemsForm d;
    d.ObjectView = View;
    d.ObjectShowColumnCount = N;
    d.ObjectColumnInfos = Infos;
    d.ObjectItemOrders = Orders;
    d.SetInit();
    d.ItemOrderListView->Item(Hide)->setCheckState(0, Qt::Unchecked);
    d.ItemOrderListView->SetItemIndex(Up);
    QTest::mouseClick(d.UpBtn, Qt::LeftButton);
    d.Execute();
}

// The layout files live in the application data folder of this test's home; later tests of this
// program must not find them.
struct OwnAppDataDir {
    OwnAppDataDir() { MirezaDatas().AppDataDir.clear(); }
    ~OwnAppDataDir() {
        QFile::remove(ListViewLayoutPath(QStringLiteral("SearchData.mzd")));
        QFile::remove(ListViewLayoutPath(QStringLiteral("SearchOptionList.mzd")));
        MirezaDatas().AppDataDir.clear();
    }
};

} // namespace

TEST(ListColumnLayouts, TheSearchInformationLayoutSurvivesTheWindow) {
    OwnAppDataDir dataDir;
    RegisOpen();
    ScriptedResponder boxes;
    {
        TSearchDataForm form;
        ChangeLayout(form.ListView, form.SD_ItemOrders, &form.SD_ColumnInfos, 19, 2, 3);
        EXPECT_EQ(form.ListView->headerItem()->text(2), QStringLiteral("置換文字列"));
    }
    EXPECT_TRUE(QFileInfo::exists(ListViewLayoutPath(QStringLiteral("SearchData.mzd"))));
    {
        TSearchDataForm again;
        EXPECT_EQ(again.SD_ItemOrders[2], 3);
        EXPECT_EQ(again.SD_ItemOrders[3], 2);
        EXPECT_EQ(again.ListView->headerItem()->text(2), QStringLiteral("置換文字列"));
        EXPECT_EQ(ListColumnWidth(again.ListView, 3), 0);
        EXPECT_EQ(ListColumnWidth(again.ListView, 19), 0);
        EXPECT_EQ(again.ListView->ColumnTypes[18], siTime);
        // A new row puts its words under their moved columns.
        const TListRow row = again.MakeRow(QStringLiteral("1"), QStringList{QStringLiteral("S"), QStringLiteral("検索"),
                                                                           QStringLiteral("置換")});
        EXPECT_EQ(row.SubItems.value(1), QStringLiteral("置換"));
        EXPECT_EQ(again.Column(row, 2), QStringLiteral("検索"));
    }
    EXPECT_TRUE(boxes.Shown.empty());

    // A file cut short: the error is told and the window shows its design layout.
    const QString path = ListViewLayoutPath(QStringLiteral("SearchData.mzd"));
    testsupport::WriteFile(path, testsupport::ReadFile(path).left(30));
    {
        TSearchDataForm damaged;
        EXPECT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(damaged.SD_ItemOrders[2], 2);
        EXPECT_EQ(damaged.ListView->headerItem()->text(2), QStringLiteral("検索文字列"));
        EXPECT_GT(ListColumnWidth(damaged.ListView, 3), 0);
    }
    RegisClose();
}

TEST(ListColumnLayouts, TheSearchOptionLayoutIsWrittenAtCloseAndReadAtShowing) {
    OwnAppDataDir dataDir;
    RegisOpen();
    {
        TSearchOptionForm form(true);
        form.show();
        ChangeLayout(form.SearchOptionListView, form.SO_ItemOrders, &form.SO_ColumnInfos, 9, 1, 4);
        form.close();
    }
    const QString path = ListViewLayoutPath(QStringLiteral("SearchOptionList.mzd"));
    // Nine order bytes and nine column records, no time pairs.
    int64_t expected = 9;
    TSearchOptionForm again(true);
    for (int c = 0; c < 9; ++c)
        expected += 2 + 2 * again.SearchOptionListView->headerItem()->text(c).size() + 1 + 4;
    EXPECT_EQ(QFileInfo(path).size(), expected);
    EXPECT_EQ(again.SO_ItemOrders[4], 3);
    EXPECT_EQ(again.SearchOptionListView->headerItem()->text(3), QStringLiteral("検索文字列"));
    EXPECT_EQ(ListColumnWidth(again.SearchOptionListView, 1), 0);
    RegisClose();
}

TEST(ListColumnLayouts, AClickOnAMovedColumnSortsByTheFieldItShows) {
    OwnAppDataDir dataDir;
    RegisOpen();
    ScriptedResponder boxes;
    TSearchDataForm form;
    ChangeLayout(form.ListView, form.SD_ItemOrders, &form.SD_ColumnInfos, 19, 2, 3);
    ASSERT_EQ(form.ListView->headerItem()->text(2), QStringLiteral("置換文字列"));
    form.SearchDataListView = {form.MakeRow(QStringLiteral("1"), {QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("x")}),
                               form.MakeRow(QStringLiteral("2"), {QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("y")})};
    form.ShowRows(0);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QHeaderView* header = form.ListView->header();
    const QPoint at(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    const bool ascending = form.SortLabel->text().startsWith(QStringLiteral("▲"));
    EXPECT_TRUE(form.SortLabel->text().endsWith(QStringLiteral("置換文字列")));
    // Sorted by the replace words (x before y ascending), not by the search words in field 2.
    EXPECT_EQ(form.Column(form.SearchDataListView.front(), 3), ascending ? QStringLiteral("x") : QStringLiteral("y"));
    EXPECT_EQ(form.Column(form.SearchDataListView.back(), 3), ascending ? QStringLiteral("y") : QStringLiteral("x"));
    form.close();
}

// The search flags show centred; the column dialog gives the counts and the regular-expression
// letters their right alignment and the replace flags their centred one.
TEST(ListColumnLayouts, TheColumnDialogAlignsTheSearchInformationColumnsByItsDefaults) {
    OwnAppDataDir dataDir;
    RegisOpen();
    ScriptedResponder boxes;
    {
        TSearchDataForm form;
        const auto alignment = [&](int Column) {
            return Qt::Alignment(form.ListView->headerItem()->textAlignment(Column)) &
                   Qt::AlignHorizontal_Mask;
        };
        for (int c : {4, 5, 6, 7})
            EXPECT_EQ(alignment(c), Qt::AlignHCenter) << form.ListView->headerItem()->text(c).toStdString();
        TListViewItemsForm d;
        d.ObjectView = form.ListView;
        d.ObjectShowColumnCount = 19;
        d.ObjectColumnInfos = &form.SD_ColumnInfos;
        d.ObjectItemOrders = form.SD_ItemOrders;
        d.SetInit();
        d.Execute();
        const struct {
            int Column;
            Qt::Alignment Alignment;
        } cases[] = {{1, Qt::AlignLeft},    {4, Qt::AlignHCenter},  {8, Qt::AlignLeft},
                     {9, Qt::AlignHCenter}, {10, Qt::AlignHCenter}, {11, Qt::AlignRight},
                     {12, Qt::AlignRight},  {18, Qt::AlignLeft}};
        for (const auto& c : cases)
            EXPECT_EQ(alignment(c.Column), c.Alignment)
                << form.ListView->headerItem()->text(c.Column).toStdString();
    }
    RegisClose();
}
