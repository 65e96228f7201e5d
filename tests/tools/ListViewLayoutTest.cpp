// The layout file of a list window: bytes as written, strict reading, and the list it sets up.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTreeWidgetItem>

#include "TestSupport.h"
#include "foundation/M_ComCtrls.h"
#include "tools/ListViewLayout.h"

namespace {

// Checks that a list layout is written to fixed bytes, that damaged input is refused without
// touching the target, and that a layout survives the way through a file or a list view. The file
// tests start from one sample of three columns and one pair of time types; the window tests set up
// views, act on them through the shared helpers and read back headers or cells. The bytes carry no
// count of columns or pairs, so a reader has to be told both, here 3 and 1.
TListViewLayout sampleLayout() {
    TListViewLayout l;
    l.ItemOrders = {0, 2, 1};
    // The columns use each accepted alignment code once (1 right, 0 left, 2 centre), and include a
    // hidden column of width 0 and an empty caption.
    l.Columns = {{QStringLiteral("No"), 1, 50}, {QStringLiteral("日時"), 0, 0}, {QString(), 2, 120}};
    l.YearTypes = {2};
    l.HourTypes = {3};
    return l;
}

// A list of F columns captioned C0, C1, ... with widths 40.
void makeColumns(TM_ListView& View, int F) {
    View.setColumnCount(F);
    for (int c = 0; c < F; ++c)
        SetListColumn(&View, c, QStringLiteral("C%1").arg(c), Qt::AlignLeft, 40);
}

} // namespace

TEST(ListViewLayoutFile, BytesAreTheDocumentedFieldsInOrder) {
    const QByteArray bytes = ListViewLayoutBytes(sampleLayout());
    // A caption is its length in UTF-16 units as two bytes, then the units, low byte first;
    // alignment takes one byte and width four. So 0200 means two units, and 32000000 is 0x32 = 50.
    const QByteArray expected = QByteArray::fromHex("000201"                 // orders
                                                    "02004e006f00" "01" "32000000"  // "No", right, 50
                                                    "0200e5654266" "00" "00000000"  // "日時", left, hidden
                                                    "0000" "02" "78000000"          // empty caption, centre, 120
                                                    "0203");                        // year 2, hour 3
    EXPECT_EQ(bytes.toHex(), expected.toHex());
}

TEST(ListViewLayoutFile, RoundTripThroughAFile) {
    const QString path = testsupport::PathInHome(QStringLiteral("data/Test.mzd"));
    WriteListViewLayoutFile(path, sampleLayout());
    TListViewLayout read;
    ASSERT_TRUE(ReadListViewLayoutFile(path, 3, 1, read));
    EXPECT_EQ(read.ItemOrders, sampleLayout().ItemOrders);
    ASSERT_EQ(read.Columns.size(), 3u);
    EXPECT_EQ(read.Columns[1].Caption, QStringLiteral("日時"));
    EXPECT_TRUE(read.Columns[2].Caption.isEmpty());
    EXPECT_EQ(read.Columns[2].Alignment, 2);
    EXPECT_EQ(read.Columns[2].Width, 120);
    EXPECT_EQ(read.YearTypes, std::vector<uint8_t>{2});
    EXPECT_EQ(read.HourTypes, std::vector<uint8_t>{3});
}

TEST(ListViewLayoutFile, ShortOrDamagedBytesChangeNothing) {
    const QByteArray good = ListViewLayoutBytes(sampleLayout());
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The copies share their data with good until one is written to; that write detaches it, so
    // good stays intact for the cut cases.
    QByteArray badOrder = good, twice = good, badAlign = good, badWidth = good, badType = good;
    badOrder[0] = 1;                 // field 0 not at column 0
    // Orders become 0, 2, 2: field 0 is still in place, so the repeat alone has to be refused.
    twice[2] = 2;                    // two fields in one column
    badAlign[3 + 6] = 3;             // alignment 3
    // The first width lies in bytes 10 to 13; 0xFF in the highest sets the sign bit of the 32-bit
    // value.
    badWidth[3 + 10] = char(0xFF);   // negative width (top byte of the first width)
    badType[good.size() - 1] = 4;    // hour type 4
    // Cuts also fall inside a field: 8 bytes end halfway through the second character of the
    // caption, 12 bytes after two of the four width bytes, and one byte less than good leaves a
    // year type without its hour type.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"orders only", good.left(3)},
        {"cut in a caption", good.left(3 + 2 + 3)},
        {"cut in a width", good.left(3 + 2 + 4 + 1 + 2)},
        {"no pairs", good.left(good.size() - 2)},
        {"half a pair", good.left(good.size() - 1)},
        {"order out of place", badOrder},
        {"repeated order", twice},
        {"alignment", badAlign},
        {"width", badWidth},
        {"time type", badType},
    };
    for (const Case& c : cases) {
        TListViewLayout kept = sampleLayout();
        QString problem;
        EXPECT_FALSE(ParseListViewLayout(c.bytes, 3, 1, kept, &problem)) << c.what;
        EXPECT_FALSE(problem.isEmpty()) << c.what;
        EXPECT_EQ(kept.ItemOrders, sampleLayout().ItemOrders) << c.what;
        EXPECT_EQ(kept.Columns.size(), 3u) << c.what;
    }
    TListViewLayout read;
    EXPECT_TRUE(ParseListViewLayout(good + QByteArray("extra"), 3, 1, read)) << "bytes after the pairs are ignored";
}

TEST(ListViewLayoutFile, MissingFileIsNoProblemButAFailedWriteIsReported) {
    TListViewLayout read;
    // Starts non-empty, so the call has to clear it: false with an empty text is a missing file,
    // false with a text a damaged one.
    QString problem = QStringLiteral("x");
    EXPECT_FALSE(ReadListViewLayoutFile(testsupport::PathInHome(QStringLiteral("none.mzd")), 3, 1, read, &problem));
    EXPECT_TRUE(problem.isEmpty());

    // A write that cannot replace its target says so and leaves the target as it was.
    const QString folder = testsupport::PathInHome(QStringLiteral("Busy.mzd/keep"));
    // Writing keep makes Busy.mzd a folder with content, which a file cannot replace.
    testsupport::WriteFile(folder, "x");
    EXPECT_THROW(WriteListViewLayoutFile(QFileInfo(folder).path(), sampleLayout()), EFileError);
    EXPECT_EQ(testsupport::ReadFile(folder), QByteArray("x"));
}

TEST(ListViewLayoutWindow, SaveThenLoadRestoresOrdersColumnsAndPairs) {
    TM_ListView view;
    makeColumns(view, 5);
    std::vector<int32_t> orders{0, 2, 1, 3, 4};
    SetListColumn(&view, 1, QStringLiteral("B"), Qt::AlignRight, 0);
    SetListColumn(&view, 2, QStringLiteral("A"), Qt::AlignHCenter, 77);
    std::vector<uint8_t> years{1}, hours{2};
    const QString path = testsupport::PathInHome(QStringLiteral("data/W.mzd"));
    SaveListViewLayout(path, 3, orders, &view, years, hours);
    // Captions C0, B and A take two bytes a character, with 2 + 5 bytes around each: 3 + 11 + 9 +
    // 9 + 2 = 34.
    EXPECT_EQ(QFileInfo(path).size(), 3 + (2 + 4 + 5) + (2 + 2 + 5) + (2 + 2 + 5) + 2);

    TM_ListView fresh;
    makeColumns(fresh, 5);
    std::vector<int32_t> freshOrders{0, 1, 2, 3, 4};
    // Differs from the saved 1 and 2, so equal values afterwards can only come from the file.
    std::vector<uint8_t> y{0}, h{1};
    ASSERT_TRUE(LoadListViewLayout(path, 3, freshOrders, &fresh, y, h));
    EXPECT_EQ(freshOrders, orders);
    EXPECT_EQ(fresh.headerItem()->text(1), QStringLiteral("B"));
    EXPECT_EQ(ListColumnWidth(&fresh, 1), 0);
    EXPECT_EQ(ListColumnWidth(&fresh, 2), 77);
    EXPECT_EQ(AlignmentToByte(Qt::Alignment(fresh.headerItem()->textAlignment(2))), 2);
    EXPECT_EQ(y[0], 1);
    EXPECT_EQ(h[0], 2);
    EXPECT_EQ(ListColumnWidth(&fresh, 3), 0) << "columns from N on stay hidden";
    EXPECT_EQ(ListColumnWidth(&fresh, 4), 0);

    // A damaged file leaves the window's layout as it was.
    testsupport::WriteFile(path, testsupport::ReadFile(path).left(10));
    TM_ListView kept;
    makeColumns(kept, 5);
    std::vector<int32_t> keptOrders{0, 1, 2, 3, 4};
    QString problem;
    EXPECT_FALSE(LoadListViewLayout(path, 3, keptOrders, &kept, y, h, &problem));
    EXPECT_FALSE(problem.isEmpty());
    // The ten bytes left hold valid orders and end just before the first width, so unchanged
    // orders show that nothing is applied from a file that fails later on.
    EXPECT_EQ(keptOrders, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(kept.headerItem()->text(1), QStringLiteral("C1"));
}

// A shown column is at least as wide as its caption in the list's font; a hidden column stays hidden
// and a wider one keeps its width.
TEST(ListViewLayoutWindow, ColumnsHoldTheirWholeCaption) {
    TM_ListView view;
    view.setColumnCount(4);
    const QStringList captions{"C-Code", "WFC-Code", "T-Active時間", "No"};
    const int widths[] = {40, 40, 0, 200};
    for (int c = 0; c < 4; ++c) SetListColumn(&view, c, captions[c], Qt::AlignLeft, widths[c]);
    const auto fits = [&](int c) {
        // Measured in the view's own font, since pixel widths change with the fonts installed; the
        // column must exceed the text by more than 6 pixels.
        return view.columnWidth(c) > QFontMetrics(view.font()).horizontalAdvance(captions[c]) + 6;
    };
    EXPECT_TRUE(fits(0));
    EXPECT_TRUE(fits(1));
    EXPECT_EQ(ListColumnWidth(&view, 2), 0);
    EXPECT_EQ(ListColumnWidth(&view, 3), 200);
}

TEST(ListViewLayoutWindow, CellsGoThroughTheOrderArray) {
    TM_ListView view;
    makeColumns(view, 4);
    // Field 1 goes to column 3, field 2 to column 1 and field 3 to column 2. The reverse mapping
    // would be 0, 2, 3, 1, so a helper that reads the array the wrong way round fails below.
    const std::vector<int32_t> orders{0, 3, 1, 2};
    auto* item = new QTreeWidgetItem(&view);
    SetListViewCell(item, orders, 0, QStringLiteral("1"));
    SetListViewCell(item, orders, 1, QStringLiteral("f1"));
    SetListViewCell(item, orders, 2, QStringLiteral("f2"));
    EXPECT_EQ(item->text(3), QStringLiteral("f1"));
    EXPECT_EQ(item->text(1), QStringLiteral("f2"));
    EXPECT_EQ(ListViewCell(item, orders, 1), QStringLiteral("f1"));
    const std::vector<TSortItemType> types{siInteger, siTime, siStr, siStr};
    SetColumnTypesFromOrders(&view, orders, types);
    EXPECT_EQ(view.ColumnTypes[3], siTime);
    EXPECT_EQ(view.ColumnTypes[1], siStr);
}
