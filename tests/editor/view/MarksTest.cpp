// The marks of blanks, tabs, control codes, line ends and the end of the file on a recording surface.
#include <gtest/gtest.h>

#include "DrawTestUtil.h"
#include "editor/view/Editors_Marks.h"

namespace {

// Each test sets switches and colours on this document, draws one mark and reads the log that Take
// returns and empties, so no log carries over into the next check. Logged colours read as red,
// green, blue, while the settings hold red in the low byte: 0x0000FF is logged as #ff0000. Line
// ends get three different colours, so the log shows which setting a mark was drawn with.
struct MarkDoc : SurfaceDoc {
    MarkDoc() {
        c.C_DefinedFontColors[fcCtrlCode0] = 0x0000FF;
        c.C_DefinedFontColors[fcCtrlCode1] = 0x00FF00;
        c.C_DefinedFontColors[fcSelectText] = 0xFFFFFF;
        c.C_SpaceColor = c.C_WideSpaceColor = c.C_TabColor = 0x808080;
        c.C_ReturnColor = 0x0000FF;
        c.C_ReturnColor_CR = 0x00FF00;
        c.C_ReturnColor_LF = 0xFF0000;
    }
};

TEST(Marks, ControlCodesShowTheirTextInTheirClassColour) {
    const struct {
        char16_t code;
        const char* text;
        const char* color;
    } cases[] = {
        {0x00, "^@", "#ff0000"}, {0x07, "^G", "#ff0000"}, {0x1B, "^[", "#ff0000"},
        {0x1F, "^_", "#ff0000"}, {0x80, "80", "#00ff00"}, {0x9F, "9F", "#00ff00"},
    };
    MarkDoc m;
    for (const auto& k : cases) {
        DrawCtrlCode(m.ed, 10, 4, k.code);
        EXPECT_EQ(
            m.Take(),
            QStringList(
                {QStringLiteral("text 10,4 %1 %2").arg(QLatin1String(k.color), QLatin1String(k.text))}));
        // The surface's colour and spacing are back as they were.
        EXPECT_EQ(m.surface.TextColor(), QColor(Qt::black));
        EXPECT_EQ(m.surface.CharExtra(), 0);
    }
    // Each kind only with its switch on.
    m.c.C_DoShowCtrlCode1 = false;
    // 0x85 lies between 0x80 and 0x9F, which both left a mark above, so the empty log comes from
    // the switch and not from the code.
    DrawCtrlCode(m.ed, 10, 4, 0x85);
    EXPECT_TRUE(m.Take().isEmpty());
}

TEST(Marks, ASelectedPartGivesTheMarksTheSelectedTextColourButABoxKeepsTheLineEndsOwn) {
    MarkDoc m;
    m.c.C_SymbolOption = {soSpace, soTab, soReturn};
    // Reduces a drawing to the set of its colours, the last word of each log entry. A mark of many
    // strokes in one colour gives one element; a stray second colour gives two and fails the
    // comparison.
    const auto colours = [&](auto draw) {
        draw();
        QSet<QString> set;
        for (const QString& e : m.Take())
            set.insert(e.section(u' ', -1));
        return QStringList(set.values());
    };
    const auto space = [&] { DrawSpace(m.ed, 10, 4, false); };
    const auto tab = [&] { DrawTab(m.ed, 10, 4); };
    const auto ret = [&] { DrawReturn(m.ed, 10, 4, 0x7F); };
    EXPECT_EQ(colours(space), QStringList({QStringLiteral("#808080")}));
    EXPECT_EQ(colours(ret), QStringList({QStringLiteral("#ff0000")}));
    m.c.C_IsSelected = true;
    m.c.C_SelectType = stSerial;
    EXPECT_EQ(colours(space), QStringList({QStringLiteral("#ffffff")}));
    EXPECT_EQ(colours(tab), QStringList({QStringLiteral("#ffffff")}));
    EXPECT_EQ(colours(ret), QStringList({QStringLiteral("#ffffff")}));
    m.c.C_SelectType = stBox;
    EXPECT_EQ(colours(ret), QStringList({QStringLiteral("#ff0000")}));
    EXPECT_EQ(colours(space), QStringList({QStringLiteral("#ffffff")}));
    // A bookmark mark keeps the blanks' own colour.
    m.c.C_BookMarkDrawing = true;
    EXPECT_EQ(colours(space), QStringList({QStringLiteral("#808080")}));
}

TEST(Marks, ALoneCRInTheSameFigureIsTheReturnArrowInItsOwnColour) {
    MarkDoc m;
    m.c.C_SymbolOption = {soReturn, soReturn_CR};
    DrawReturn(m.ed, 10, 4, 0x7F);
    // Not const, because replaceInStrings below changes the list in place.
    QStringList crlf = m.Take();
    DrawReturn(m.ed, 10, 4, 0x0D);
    const QStringList arrow = m.Take();
    EXPECT_EQ(arrow.size(), 3); // a left arrow of its own
    m.c.C_SymbolOption = {soReturn, soReturn_CR, soSameFigure_CR};
    DrawReturn(m.ed, 10, 4, 0x0D);
    // Both marks are drawn at 10,4, so once the colour is swapped the logs must agree entry for
    // entry, coordinates included.
    EXPECT_EQ(m.Take(), crlf.replaceInStrings(QStringLiteral("#ff0000"), QStringLiteral("#00ff00")));
    // Without its switch a line end has no mark.
    DrawReturn(m.ed, 10, 4, 0x0A);
    EXPECT_TRUE(m.Take().isEmpty());
}

TEST(Marks, AWideBlankIsAClosedBoxOrAnOpenOneAThirdAsHigh) {
    MarkDoc m;
    m.c.C_SymbolOption = {soWideSpace, soBoxWideSpace};
    // Collects the distinct y values, sorted because a QSet has no order, so front is the top row
    // and back the bottom one. It needs entries whose second word is a plain "x,y"; a "line
    // x,y-x,y" entry would convert to 0.
    const auto rows = [&] {
        QSet<int> ys;
        for (const QString& e : m.Take())
            ys.insert(e.section(u' ', 1, 1).section(u',', 1).toInt());
        QList<int> l = ys.values();
        std::sort(l.begin(), l.end());
        return l;
    };
    // Leading 4, character body 12: from y 4 + 4 down to 4 + 12.
    DrawSpace(m.ed, 10, 4, true);
    const QList<int> box = rows();
    EXPECT_EQ(box.front(), 8);
    EXPECT_EQ(box.back(), 16);
    m.c.C_SymbolOption = {soWideSpace};
    DrawSpace(m.ed, 10, 4, true);
    const QList<int> open = rows();
    // 16 - 4 = 12: the open box covers y 12 to 16, the closed one 8 to 16.
    EXPECT_EQ(open.front(), 16 - 12 / 3);
    EXPECT_EQ(open.back(), 16);
    // Without the blank switch nothing is drawn.
    m.c.C_SymbolOption = {soSpace};
    DrawSpace(m.ed, 10, 4, true);
    EXPECT_TRUE(m.Take().isEmpty());
}

TEST(Marks, TheEndOfFileMarkIsATrianglePointingLeftOnTheTextBack) {
    MarkDoc m;
    m.c.C_SymbolOption = {soEOF};
    m.c.C_EOFColor = 0x0000FF;
    m.c.C_DefinedBackColors[fcText] = 0xFFFFFF;
    DrawEOF(m.ed, 10, 4);
    const QStringList log = m.Take();
    ASSERT_FALSE(log.isEmpty());
    // The background has to come first, since a later fill would cover the triangle.
    EXPECT_EQ(log.front(), QStringLiteral("fill 10,4,6,16 #ffffff"));
    // W 6: the tip at (10, 10), the base from (16, 4) to (16, 16).
    EXPECT_TRUE(log.contains(QStringLiteral("line 16,4-16,4 #ff0000")));
    // Row 10 is halfway between 4 and 16, so its stroke is the longest and reaches the tip.
    EXPECT_TRUE(log.contains(QStringLiteral("line 10,10-16,10 #ff0000")));
    EXPECT_TRUE(log.contains(QStringLiteral("line 16,16-16,16 #ff0000")));
    EXPECT_EQ(m.surface.BrushColor(), QColor(Qt::white));
    m.c.C_CSV_Form = true; // the column view has a switch of its own
    DrawEOF(m.ed, 10, 4);
    // soEOF is still set, yet not even the background fill is logged.
    EXPECT_TRUE(m.Take().isEmpty());
}

} // namespace
