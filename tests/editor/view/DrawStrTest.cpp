// Drawing a piece of a row on a recording surface: cells, marks, the areas after the text, the
// column view's cut and the guide lines of fills. Widths are fixed: 8 px half-width, 16 px full-width.
#include <gtest/gtest.h>

#include "DrawTestUtil.h"
#include "editor/view/Editors_ColorRuns.h"
#include "editor/view/Editors_DrawStr.h"
#include "editor/view/Editors_LineBreak.h"
#include "editor/view/Editors_Marks.h"

#include <QCoreApplication>
#include <stdexcept>

namespace {

constexpr TColor kWhite = 0xFFFFFF, kLineEnd = 0xC0C0C0, kCtrlBack = 0x00FFFF, kSelBack = 0x800000;

struct PieceDoc : SurfaceDoc {
    PieceDoc() {
        c.C_DefinedFontColors[fcText] = 0x000000;
        c.C_DefinedBackColors[fcText] = kWhite;
        c.C_DefinedBackColors[fcCtrlCode0] = kCtrlBack;
        c.C_DefinedFontColors[fcCtrlCode0] = 0x0000FF;
        c.C_DefinedBackColors[fcSelectText] = kSelBack;
        c.C_DefinedFontColors[fcSelectText] = 0xFFFFFF;
        c.C_TextWindowColor = kLineEnd;
        c.C_WindowOption = {woTextWindowLineEndColor};
        c.C_SymbolOption = {};
        SetIntervalTabs(ed, 4); // a stop every 32 px
    }

    // Draws all of Text as one piece at the text origin of the first row; the pen x reached.
    int32_t Draw(const QString& Text) {
        surface.Log.clear();
        int32_t x = ed->FMarginXA;
        int64_t y = ed->FMarginY;
        DrawStrA(ed, Text, 1, int32_t(Text.size()), x, y);
        return x;
    }
    bool Has(const QString& Entry) const { return surface.Log.contains(Entry); }
    int Count(const QString& Prefix) const {
        int n = 0;
        for (const QString& e : surface.Log)
            n += e.startsWith(Prefix);
        return n;
    }
};

QString Fill(int x, int y, int w, int h, TColor c) {
    return QStringLiteral("fill %1,%2,%3,%4 %5")
        .arg(x)
        .arg(y)
        .arg(w)
        .arg(h)
        .arg(QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)).name());
}

TEST(DrawStr, ATabFillsItsCellToTheNextStopAndShowsItsMarkAtTheCellsStart) {
    PieceDoc p;
    p.c.C_SymbolOption = {soTab};
    p.c.C_TabColor = 0x0000FF;
    // Origin x 2, row top 4: the cell reaches the stop at 32 px from the origin.
    EXPECT_EQ(p.Draw(QStringLiteral("\t\n")), 34);
    EXPECT_TRUE(p.Has(Fill(2, 4, 32, 16, kWhite)));
    EXPECT_TRUE(p.Has(QStringLiteral("line 2,10-4,12 #ff0000")));
    EXPECT_TRUE(p.Has(QStringLiteral("line 4,12-1,15 #ff0000")));
    // The line end without its mark: the line-end area starts right after the cell.
    EXPECT_TRUE(p.Has(Fill(34, 4, 366, 16, kLineEnd)));
    // After a character the tab still ends at the same stop.
    EXPECT_EQ(p.Draw(QStringLiteral("ab\t")), 34);
    EXPECT_TRUE(p.Has(Fill(18, 4, 16, 16, kWhite)));
}

TEST(DrawStr, EachEndOfAPieceLeavesThePenAndTheLineEndAreaWhereItsMarkEnds) {
    struct Case {
        const char* name;
        QString text;
        std::initializer_list<TSymbolOption> options;
        int32_t pen;       // where the line-end area begins
        int32_t markLines; // lines drawn for the mark
    };
    const Case cases[] = {
        {"CR LF without its mark", QStringLiteral("ab\x7F"), {}, 18, 0},
        {"CR LF with its mark", QStringLiteral("ab\x7F"), {soReturn}, 26, 4},
        {"a CR with the LF mark only", QStringLiteral("ab\r"), {soReturn_LF}, 18, 0},
        {"a CR with its mark", QStringLiteral("ab\r"), {soReturn_CR}, 26, 3},
        {"the end of the file with its mark", QStringLiteral("ab\xFFFF"), {soEOF}, 24, 13},
        {"the end of the file without it", QStringLiteral("ab\xFFFF"), {}, 18, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PieceDoc p;
        p.c.C_SymbolOption = plat::EnumSet<TSymbolOption, 2>(k.options);
        EXPECT_EQ(p.Draw(k.text), k.pen);
        EXPECT_TRUE(p.Has(Fill(k.pen, 4, 400 - k.pen, 16, kLineEnd)))
            << p.surface.Log.join(u'\n').toStdString();
        EXPECT_EQ(p.Count(QStringLiteral("line ")), k.markLines);
        EXPECT_EQ(p.c.C_DrawStrEnd, 4);
        // The brush is the text back colour again.
        EXPECT_EQ(p.surface.BrushColor(), QColor(Qt::white));
    }
}

TEST(DrawStr, APieceBeforeItsLineEndLeavesTheRestOfTheRowAlone) {
    PieceDoc p;
    EXPECT_EQ(p.Draw(QStringLiteral("abc")), 26);
    EXPECT_EQ(p.Count(QStringLiteral("fill")), 1); // only the text cells
    EXPECT_EQ(p.Count(QStringLiteral("text")), 3);
}

TEST(DrawStr, LoneSurrogatesAreColouredBoxesAndAPairIsOneGlyph) {
    PieceDoc p;
    EXPECT_EQ(p.Draw(QStringLiteral("a\xDC00"
                                    "b\xD800"
                                    "c")),
              2 + 8 * 5);
    EXPECT_TRUE(p.Has(QStringLiteral("fill 10,4,8,16 #90ee90")));
    EXPECT_TRUE(p.Has(QStringLiteral("fill 26,4,8,16 #f0c9a6")));
    EXPECT_EQ(p.Count(QStringLiteral("text")), 3);

    const QString pair = QStringLiteral("a") + QChar(0xD83D) + QChar(0xDE00);
    EXPECT_EQ(p.Draw(pair), 2 + 8 + 16);
    EXPECT_TRUE(p.Has(QStringLiteral("text 10,4 #000000 ") + QChar(0xD83D) + QChar(0xDE00)));
}

TEST(DrawStr, AControlCodeShowsItsMarkOnItsClassBackUnlessDrawnSelected) {
    PieceDoc p;
    EXPECT_EQ(p.Draw(QStringLiteral("a\x07"
                                    "b")),
              2 + 8 + 18 + 8);
    EXPECT_TRUE(p.Has(Fill(10, 4, 18, 16, kCtrlBack)));
    EXPECT_TRUE(p.Has(QStringLiteral("text 10,4 #ff0000 ^G")));

    // Inside a highlighted run the cell keeps the control-code colours.
    p.c.C_UseAccent = true;
    p.c.C_FontsCheckedOption = {fcHankaku};
    p.c.C_DefinedFontColors[fcHankaku] = 0x00FF00;
    p.c.C_DefinedBackColors[fcHankaku] = 0x0000FF;
    const QString text = QStringLiteral("a\x07"
                                        "b");
    bool over = false;
    CalcDrawStrFontInfo(p.ed, over, text, 0, 1, 3);
    p.surface.Log.clear();
    int32_t x = p.ed->FMarginXA, run = 0;
    int64_t y = p.ed->FMarginY;
    DrawStr(p.ed, text, 1, 3, x, y, run);
    EXPECT_TRUE(p.Has(Fill(10, 4, 18, 16, kCtrlBack)));
    EXPECT_TRUE(p.Has(QStringLiteral("text 10,4 #ff0000 ^G")));
    EXPECT_TRUE(p.Has(QStringLiteral("text 2,4 #00ff00 a")));

    // Drawn selected, the cell takes the selection's back colour.
    p.c.C_IsSelected = true;
    p.c.C_SelectType = stSerial;
    SetFontBrushColor(p.ed, 0xFFFFFF, kSelBack, 0);
    p.Draw(text);
    EXPECT_TRUE(p.Has(Fill(10, 4, 18, 16, kSelBack)));
    EXPECT_TRUE(p.Has(QStringLiteral("text 10,4 #ffffff ^G")));
}

TEST(DrawStr, RunsAreDrawnInTheirColoursAndTheSurfaceIsLeftAsItWas) {
    PieceDoc p;
    p.c.C_UseAccent = true;
    p.c.C_FontsCheckedOption = {fcKANJI};
    p.c.C_DefinedFontColors[fcKANJI] = 0x0000FF;
    p.c.C_DefinedBackColors[fcKANJI] = 0xFFFF00;
    p.c.C_DefinedFontStyles[fcKANJI] = fsBold;
    const QString text = QStringLiteral("ab漢字c\n");
    bool over = false;
    CalcDrawStrFontInfo(p.ed, over, text, 0, 1, 6);
    ASSERT_EQ(p.c.C_DrawStrFontInfoCount, 3);
    int32_t x = p.ed->FMarginXA, run = 0;
    int64_t y = p.ed->FMarginY;
    DrawStr(p.ed, text, 1, 6, x, y, run);
    EXPECT_EQ(x, 2 + 16 + 32 + 8);
    EXPECT_EQ(run, 2);
    EXPECT_TRUE(p.Has(QStringLiteral("text 18,4 #ff0000 漢")));
    EXPECT_TRUE(p.Has(Fill(18, 4, 32, 16, 0xFFFF00)));
    EXPECT_TRUE(p.Has(QStringLiteral("text 50,4 #000000 c")));
    EXPECT_EQ(p.surface.TextColor(), QColor(Qt::black));
    EXPECT_EQ(p.surface.BrushColor(), QColor(Qt::white));
    EXPECT_EQ(p.surface.FontStyle(), 0);
    EXPECT_FALSE(p.c.C_AccentDrawing || p.c.C_FirstAccentDrawing || p.c.C_LastDrawStr);
}

TEST(DrawStr, TheColumnViewCutsAFieldAtItsMarginAndShowsDelimitersOnlyWhenAsked) {
    PieceDoc p;
    p.c.C_CSV_Form = true;
    p.c.C_CSV_Delimiter = u',';
    p.c.C_CSV_FieldHorzMargin = 2;
    p.c.C_CSV_FieldInfoes.resize(3);
    for (int f = 0; f < 3; ++f) {
        p.c.C_CSV_FieldInfoes[size_t(f)].FieldWidth = 40;
        p.c.C_CSV_FieldInfoes[size_t(f)].FieldPos = 40 * (f + 1);
    }
    p.c.C_CSV_FieldCount = 3;
    p.c.C_CSV_ShowFieldIndexes = {0, 1, 2};
    p.c.C_CSV_CurrentField = 2;
    // Field 0 runs from x 2 to 42: its text from 4, cut where a character would pass 40.
    p.Draw(QStringLiteral("abcdefgh,x\n"));
    EXPECT_EQ(p.Count(QStringLiteral("text ")), 5); // a, b, c, d and x
    EXPECT_TRUE(p.Has(QStringLiteral("text 28,4 #000000 d")));
    EXPECT_FALSE(p.Has(QStringLiteral("text 36,4 #000000 e")));
    EXPECT_TRUE(p.Has(QStringLiteral("text 44,4 #000000 x")));

    p.Draw(QStringLiteral("ab,x\n"));
    EXPECT_FALSE(p.Has(QStringLiteral("text 20,4 #000000 ,")));
    p.c.C_CSV_ShowDelimiter = true;
    p.Draw(QStringLiteral("ab,x\n"));
    EXPECT_TRUE(p.Has(QStringLiteral("text 20,4 #000000 ,")));
    EXPECT_TRUE(p.Has(QStringLiteral("text 44,4 #000000 x")));

    // The current field is drawn whole; the next field shows only right of its text.
    p.c.C_CSV_CurrentField = 0;
    p.c.C_CSV_ShowDelimiter = false;
    p.Draw(QStringLiteral("abcdefgh,xyz1234\n"));
    EXPECT_TRUE(p.Has(QStringLiteral("text 60,4 #000000 h")));
    EXPECT_FALSE(p.Has(QStringLiteral("text 60,4 #000000 z")));
    EXPECT_TRUE(p.Has(QStringLiteral("text 68,4 #000000 1")));
    // In key mode it is cut like the others.
    p.c.C_CSV_Key_Mode = true;
    p.Draw(QStringLiteral("abcdefgh,x\n"));
    EXPECT_FALSE(p.Has(QStringLiteral("text 36,4 #000000 e")));
    p.c.C_CSV_Key_Mode = false;
    p.c.C_CSV_CurrentField = 2;

    // Right and centred fields start where their text ends at the cell's margin or sits in its middle.
    p.c.C_CSV_FieldInfoes[1].FieldAlign = u'R';
    p.c.C_CSV_FieldInfoes[2].FieldAlign = u'C';
    p.Draw(QStringLiteral("a,xy,z\n"));
    EXPECT_TRUE(p.Has(QStringLiteral("text 64,4 #000000 x"))); // 42 + 40 - 16 - 2
    EXPECT_TRUE(p.Has(QStringLiteral("text 98,4 #000000 z"))); // 82 + (40 - 8) / 2
    p.c.C_CSV_FieldInfoes[1].FieldAlign = p.c.C_CSV_FieldInfoes[2].FieldAlign = u'L';

    // A delimiter inside double quotes belongs to the field.
    p.Draw(QStringLiteral("\"a,b\",x\n"));
    EXPECT_TRUE(p.Has(QStringLiteral("text 20,4 #000000 ,")));
    EXPECT_TRUE(p.Has(QStringLiteral("text 44,4 #000000 x")));
}

TEST(DrawStr, GuideLinesAppearOnlyInsideTheFilledRectangle) {
    PieceDoc p;
    p.c.C_ShowOption = {soTabStopLine, soVertRuledLine, soHorzRuledLine};
    p.c.C_TabStopLineColor = 0x0000FF;
    p.c.C_VertRuledLineColor = 0x00FF00;
    p.c.C_VertRuledLineWidth = 50;
    p.c.C_HorzRuledLineColor = 0xFF0000;
    p.c.C_HorzRuledLineHeight = 16;
    p.surface.Log.clear();
    RectFillA(p.ed, 2, 4, 100, 36);
    // Tab stops every 32 px from the origin (x 2), one pixel right of each stop; ruled lines every 50 px.
    EXPECT_EQ(
        p.surface.Log,
        QStringList({Fill(2, 4, 98, 32, kWhite), QStringLiteral("line 2,4-99,4 #0000ff"),
                     QStringLiteral("line 2,20-99,20 #0000ff"), QStringLiteral("line 2,4-2,35 #00ff00"),
                     QStringLiteral("line 52,4-52,35 #00ff00"), QStringLiteral("line 3,4-3,35 #ff0000"),
                     QStringLiteral("line 35,4-35,35 #ff0000"), QStringLiteral("line 67,4-67,35 #ff0000"),
                     QStringLiteral("line 99,4-99,35 #ff0000")}));
    p.surface.Log.clear();
    RectFillA(p.ed, 40, 5, 50, 19);
    EXPECT_EQ(p.surface.Log, QStringList({Fill(40, 5, 10, 14, kWhite)}));
    // Outside the text area nothing is filled.
    p.surface.Log.clear();
    RectFillA(p.ed, 400, 4, 420, 20);
    EXPECT_TRUE(p.surface.Log.isEmpty());
}

TEST(DrawStr, LineSpacingBandsTakeTheLineSpaceColour) {
    PieceDoc p;
    p.c.C_LineHeight = 20;
    p.c.C_CharVertPosA = 2;
    p.c.C_WindowOption = {woTextWindowLineSpaceColor};
    p.c.C_TextWindowColor = 0x00FF00;
    p.Draw(QStringLiteral("ab"));
    EXPECT_TRUE(p.Has(Fill(2, 6, 16, 16, kWhite)));
    EXPECT_TRUE(p.Has(Fill(2, 4, 16, 2, 0x00FF00)));
    EXPECT_TRUE(p.Has(Fill(2, 22, 16, 2, 0x00FF00)));
}

TEST(DrawStr, NothingIsDrawnWhileThePaneIsNotInUse) {
    PieceDoc p;
    p.ed->FUsing = false;
    EXPECT_EQ(p.Draw(QStringLiteral("abc\n")), 2);
    EXPECT_TRUE(p.surface.Log.isEmpty());
}

} // namespace

namespace {

TEST(DrawStr, APieceDrawnIntoAnImageShowsItsCellsAndMarks) {
    PieceDoc p;
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        TImageDrawSurface surface(&image);
        surface.SetFont(p.ed->FFont);
        p.ed->FCanvas = &surface;
        SetFontBrushColor(p.ed, 0x000000, kWhite, fsBold);
        p.c.C_SymbolOption = {soReturn};
        p.c.C_ReturnColor = 0x0000FF;
        int32_t x = p.ed->FMarginXA;
        int64_t y = p.ed->FMarginY;
        DrawStrA(p.ed, QStringLiteral("漢\x01\x7F"), 1, 3, x, y);
        EXPECT_EQ(surface.FontStyle(), fsBold);
        p.ed->FCanvas = nullptr;
    }
    // The control code's cell on its class colour (yellow), the line-end area in its colour.
    EXPECT_EQ(image.pixelColor(2 + 16 + 17, 4 + 15), QColor(255, 255, 0));
    EXPECT_EQ(image.pixelColor(150, 10), QColor(0xC0, 0xC0, 0xC0));
    // The kanji and the return arrow left pixels of their colours.
    bool black = false, red = false;
    for (int yy = 4; yy < 20; ++yy)
        for (int xx = 2; xx < 80; ++xx) {
            black |= image.pixelColor(xx, yy) == QColor(Qt::black);
            red |= image.pixelColor(xx, yy) == QColor(Qt::red);
        }
    EXPECT_TRUE(black);
    EXPECT_TRUE(red);
}

} // namespace

namespace {

// A surface whose text output fails, as a full or lost drawing device would.
class TFailingSurface : public testsupport::TRecordingDrawSurface {
  public:
    void TextOut(int32_t, int32_t, const QString&) override { throw std::runtime_error("drawing failed"); }
};

TEST(DrawStr, AFailingDrawingLeavesTheSurfaceAndTheFlagsAsTheyWere) {
    PieceDoc p;
    TFailingSurface failing;
    p.ed->FCanvas = &failing;
    failing.SetTextColor(Qt::black);
    failing.SetBrushColor(Qt::white);
    p.c.C_UseAccent = true;
    p.c.C_FontsCheckedOption = {fcKANJI};
    p.c.C_DefinedFontColors[fcKANJI] = 0x0000FF;
    p.c.C_DefinedFontStyles[fcKANJI] = fsItalic;
    const QString text = QStringLiteral("漢字\x01");
    bool over = false;
    CalcDrawStrFontInfo(p.ed, over, text, 0, 1, 3);
    int32_t x = p.ed->FMarginXA, run = 0;
    int64_t y = p.ed->FMarginY;
    EXPECT_THROW(DrawColorStr(p.ed, text, 1, 3, x, y, run, 0x00FF00, 0x123456, fsBold), std::runtime_error);
    EXPECT_FALSE(p.c.C_ColorStrDrawing || p.c.C_AccentDrawing || p.c.C_FirstAccentDrawing ||
                 p.c.C_LastDrawStr);
    // The normal text colours are set again.
    EXPECT_EQ(failing.TextColor(), QColor(Qt::black));
    EXPECT_EQ(failing.BrushColor(), QColor(Qt::white));
    EXPECT_EQ(failing.FontStyle(), 0);
    // A control-code mark restores its spacing and colour when its text fails.
    failing.SetTextColor(Qt::green);
    EXPECT_THROW(DrawCtrlCode(p.ed, 0, 0, 0x01), std::runtime_error);
    EXPECT_EQ(failing.TextColor(), QColor(Qt::green));
    EXPECT_EQ(failing.CharExtra(), 0);
    p.ed->FCanvas = nullptr;
}

} // namespace

namespace {

TEST(DrawStr, PageAndLineEndLinesFallUnderTheRowsThatEndPagesAndLogicalLines) {
    PieceDoc p;
    p.c.C_WordWrapReturnLineColor = 0x0000FF;
    p.c.C_PageLineColor = 0x00FF00;
    p.c.C_PageLines = 2;
    p.c.C_ShowOption = {soWordWrapReturnLine, soPageLine};
    p.c.C_WindowOption = {woPageVScale, woOnlyReturnLineNum};
    // Wrapped at 4 columns: rows "aaaa" "aaaa" "aa" | "bb" | end; logical lines end under rows 2, 3 and 4.
    p.d.Build({QStringLiteral("aaaaaaaaaa\nbb\n\xFFFF")}, 4);
    p.ed->FVisibleFirstLine = 0;
    p.surface.Log.clear();
    RectFillA(p.ed, 2, 4, 100, 84);
    QStringList lines = p.surface.Log.filter(QStringLiteral("line "));
    EXPECT_EQ(lines, QStringList({QStringLiteral("line 2,51-99,51 #ff0000"),
                                  QStringLiteral("line 2,67-99,67 #00ff00"),
                                  QStringLiteral("line 2,83-99,83 #ff0000")}));
    // A fill over rows 1 and 2 only shows the line under row 2.
    p.surface.Log.clear();
    RectFillA(p.ed, 2, 20, 100, 52);
    EXPECT_EQ(p.surface.Log.filter(QStringLiteral("line ")),
              QStringList({QStringLiteral("line 2,51-99,51 #ff0000")}));

    // Unwrapped, every second display row ends a page.
    p.d.Build({QStringLiteral("a\nb\nc\nd\n\xFFFF")});
    p.c.C_ShowOption = {soPageLine};
    p.surface.Log.clear();
    RectFillA(p.ed, 2, 4, 100, 84);
    EXPECT_EQ(
        p.surface.Log.filter(QStringLiteral("line ")),
        QStringList({QStringLiteral("line 2,35-99,35 #00ff00"), QStringLiteral("line 2,67-99,67 #00ff00")}));
}

} // namespace

namespace {

TEST(DrawStr, FillsAndInvalidationsAreCutToTheTextArea) {
    PieceDoc p;
    p.surface.Log.clear();
    RectFill(p.ed, 500, -10, 300, 0); // corners in any order, partly outside
    EXPECT_EQ(p.surface.Log, QStringList({Fill(2, 4, 398, 196, kWhite)}));

    // A shown pane: columns 1 to 3 of lines 3 down to 2 become dirty, cut at the text area's top.
    TCustomEditor& e = *p.ed;
    p.d.Build({QStringLiteral("a\nb\nc\nd\n\xFFFF")});
    e.resize(300, 200);
    e.show();
    QCoreApplication::processEvents();
    e.FDirtyRegion = QRegion();
    const int32_t lh = p.c.C_LineHeight;
    Invalid(&e, 8, 24, 3, 2);
    EXPECT_EQ(e.FDirtyRegion, QRegion(QRect(e.FMarginXA + 8, e.FMarginY + 2 * lh, 16, 2 * lh)));
    e.FDirtyRegion = QRegion();
    Invalid(&e, -50, 8, -1, 0);
    EXPECT_EQ(e.FDirtyRegion, QRegion(QRect(e.FMarginX, e.FMarginY, e.FMarginXA + 8 - e.FMarginX, lh)));
    e.FCanvas = nullptr;
}

} // namespace
