// The column ruler (labels, ticks, the colour and end line beyond the wrap width, the caret-column
// mark) and the field-name placement of the delimited-text header.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "PaintTestUtil.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HScale.h"
#include "editor/view/Editors_Options.h"

namespace {

// A small pane showing just the column ruler, with a different colour for each part, so a logged
// colour tells which part was drawn. The values hold blue in the high byte and red in the low one,
// while the log writes red first: the label colour 0x00000080 is logged as #800000, and the mark
// colour 0x00FF0000 as #0000ff.
struct HScaleDoc : PaintDoc {
    HScaleDoc() : PaintDoc({NumberedLines(10)}, 600, 200) {
        c->C_HScaleColor = 0x00EEEEEE;
        c->C_HScaleColor2 = 0x00CCCCCC;
        c->C_HScaleLineColor = 0x00000000;
        c->C_HScaleFontColor = 0x00000080;
        c->C_HScaleFocusColor = 0x00FF0000;
        // Starts with no window options, so labels count from one until a test sets
        // woHScaleFromZero.
        c->C_WindowOption = TWindowOptions{};
        ed->SetShowScale(true, false);
        QCoreApplication::processEvents();
    }
    QStringList Labels(const QStringList& Log) const { return Entries(Log, QStringLiteral("text")); }
    // Measured in the ruler's own font, since the x of a right-aligned label depends on its drawn
    // width.
    int32_t LabelWidth(const QString& Text) const {
        return QFontMetrics(*c->C_HScaleFont).horizontalAdvance(Text);
    }
};

TEST(HScale, LabelsCountFromOneOrFromZero) {
    HScaleDoc d;
    TCustomEditor& e = *d.ed;
    // x10 is the right edge of the tenth column. Counting from one, "10" names the column that
    // ends there, so the label ends at x10; counting from zero it names the column that starts
    // there, so the label begins 3 pixels after x10.
    const int32_t x0 = e.FMarginXA, x10 = x0 + 10 * d.c->C_SpaceCharWidth;
    QStringList labels = d.Labels(d.PaintRecorded(QRegion(e.FHScaleRect_Ruler)));
    EXPECT_TRUE(labels.contains(QStringLiteral("text %1,1 #800000 1").arg(x0 + 3)));
    EXPECT_TRUE(labels.contains(
        QStringLiteral("text %1,1 #800000 10").arg(x10 - d.LabelWidth(QStringLiteral("10")))));
    d.c->C_WindowOption = TWindowOptions{woHScaleFromZero};
    labels = d.Labels(d.PaintRecorded(QRegion(e.FHScaleRect_Ruler)));
    EXPECT_TRUE(labels.contains(QStringLiteral("text %1,1 #800000 0").arg(x0 + 3)));
    EXPECT_TRUE(labels.contains(QStringLiteral("text %1,1 #800000 10").arg(x10 + 3)));
}

TEST(HScale, BeyondTheWrapWidthTheSecondColourAndNoTicks) {
    HScaleDoc d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_WordWrap = true;
    // The wrap width is held both in columns and in pixels, and the two must agree.
    c.C_WordWrapLength = 20;
    c.C_WordWrapPos = 20 * c.C_SpaceCharWidth;
    c.C_WindowOption = TWindowOptions{woHScaleWordWrap};
    const int32_t w = e.FClientWidth;
    const QStringList log = d.PaintRecorded(QRegion(e.FHScaleRect_Ruler));
    const int32_t wrapX = e.GetWordWrapLengthLinePos();
    const int32_t R = e.FScaleY_Ruler;
    EXPECT_TRUE(
        log.contains(QStringLiteral("fill %1,0,%2,%3 #cccccc").arg(wrapX + 1).arg(w - wrapX - 1).arg(R)));
    // The full-height end line at the wrap width, and no tick right of it.
    EXPECT_TRUE(log.contains(QStringLiteral("line %1,0-%1,%2 #000000").arg(wrapX).arg(R - 1)));
    for (const QString& l : Entries(log, QStringLiteral("line")))
        EXPECT_LE(l.section(u' ', 1, 1).section(u',', 0, 0).toInt(), wrapX) << l.toStdString();
}

TEST(HScale, TheCaretColumnMarkMovesAndStaysForTheSameColumn) {
    HScaleDoc d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    // The mark is 6 pixels high from 9 above the ruler's bottom, which leaves 3 rows under it, and
    // it starts one pixel inside its cell.
    const int32_t sw = c.C_SpaceCharWidth, y = e.FScaleY_Ruler - 9;
    c.C_PreIndex = 3;
    c.C_CurIndex = 4;
    // The list comparison also fixes the order: the old cell 3 is filled with the ruler colour
    // first, then cell 4 is marked.
    const QStringList fills = Entries(d.Recorded([&] { DrawHScaleFocus(&e, true); }), QStringLiteral("fill"));
    EXPECT_EQ(
        fills,
        QStringList(
            {QStringLiteral("fill %1,%2,%3,6 #eeeeee").arg(e.FMarginXA + 3 * sw + 1).arg(y).arg(sw - 1),
             QStringLiteral("fill %1,%2,%3,6 #0000ff").arg(e.FMarginXA + 4 * sw + 1).arg(y).arg(sw - 1)}));
    c.C_PreIndex = 4;
    EXPECT_TRUE(d.Recorded([&] { DrawHScaleFocus(&e, true); }).isEmpty());
}

// Each new caret cell moves the column ruler's mark from the cell it last marked; no mark is left behind.
TEST(HScale, EveryNewCaretCellMovesTheMarkFromTheLastOne) {
    HScaleDoc d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    const int32_t sw = c.C_SpaceCharWidth, y = e.FScaleY_Ruler - 9;
    auto fill = [&](int32_t cell, const char* color) {
        return QStringLiteral("fill %1,%2,%3,6 %4").arg(e.FMarginXA + cell * sw + 1).arg(y).arg(sw - 1).arg(color);
    };
    // Places the caret by pixel and lets SetCurIndex work out the cell. The moves below build on
    // each other, as each one must clear the cell marked by the one before.
    auto moveTo = [&](int32_t cell) {
        e.FCurrentX = e.FMarginXA + cell * sw;
        return Entries(d.Recorded([&] { SetCurIndex(&e); }), QStringLiteral("fill"));
    };
    c.C_PreIndex = c.C_CurIndex = 0;
    EXPECT_EQ(moveTo(5), QStringList({fill(0, "#eeeeee"), fill(5, "#0000ff")}));
    EXPECT_EQ(moveTo(7), QStringList({fill(5, "#eeeeee"), fill(7, "#0000ff")}));
    EXPECT_TRUE(moveTo(7).isEmpty());
}

TEST(HScale, FieldNamesArePlacedByTheirAlignment) {
    ViewDoc d;
    TCommonData& c = *d.c;
    c.C_CSV_FieldInfoes.resize(3);
    c.C_CSV_FieldInfoes[0].FieldAlign = u'L';
    c.C_CSV_FieldInfoes[1].FieldAlign = u'C';
    c.C_CSV_FieldInfoes[2].FieldAlign = u'R';
    struct Case {
        uint8_t alignType;
        int32_t field, cell, text, left;
    };
    // Type 0 follows the field's own alignment; 1, 2 and 3 force left, centre and right, so field
    // 2 under type 1 lands at 8 despite its 'R'. For a cell of 100 and a text of 20, centre is
    // (100 - 20) / 2 = 40 and right is 100 - 20 - 8 = 72. A cell of 30 with a text of 40 would
    // give -18, which is raised to 8.
    const Case cases[] = {
        {1, 2, 100, 20, 8},  {2, 0, 100, 20, 40}, {3, 0, 100, 20, 72}, {0, 0, 100, 20, 8},
        {0, 1, 100, 20, 40}, {0, 2, 100, 20, 72}, {2, 0, 21, 20, 8},   {3, 0, 30, 40, 8}, // never below 8
    };
    for (const Case& k : cases) {
        c.C_CSV_FieldNameAlignType = k.alignType;
        EXPECT_EQ(GetFieldNameLeft(d.ed.get(), k.field, k.cell, k.text), k.left)
            << "type " << int(k.alignType) << " field " << k.field << " cell " << k.cell;
    }
}

} // namespace
