// The line-number ruler: number texts (pages, end figures, from zero), what a paint of the ruler
// draws, separators, and the caret-line highlight moved outside a paint.
#include <gtest/gtest.h>

#include "PaintTestUtil.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_VScale.h"

namespace {

TEST(VScale, NumberTexts) {
    ViewDoc d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    struct Case {
        TWindowOptions options;
        int64_t firstVisible, caret, number;
        const char* format;
        QString text;
    };
    const TWindowOptions page{woPageVScale}, zero{woVScaleFromZero}, end{woVScaleShowEndFigure};
    const Case cases[] = {
        {{}, 0, 99, 0, "%3d", QStringLiteral("  1")},
        {zero, 0, 99, 0, "%3d", QStringLiteral("  0")},
        {{}, 0, 99, 1233, "%3d", QStringLiteral("1234")},
        {TWindowOptions{woVScaleThousand}, 0, 99, 12344, "%6.0n", QStringLiteral("12,345")},
        // Pages of 50 lines: the first visible row names its page, the others count within it.
        {page, 120, 999, 120, "%3d", QStringLiteral("P3")},
        {page, 120, 999, 121, "%3d", QStringLiteral(" 22")},
        {page, 120, 999, 150, "%3d", QStringLiteral("P4")},
        {page, 149, 999, 149, "%3d", QStringLiteral(" 50")}, // the first visible row is its page's last
        {page | TWindowOptions{woPageFromZero}, 0, 999, 150, "%3d", QStringLiteral("P3")},
        {page | zero, 0, 999, 151, "%3d", QStringLiteral("  1")},
        // End figures: the figure is taken after the 1 is added; 20 stays whole.
        {end, 0, 999, 10, "%3d", QStringLiteral("  1")},
        {end, 0, 999, 18, "%3d", QStringLiteral("  9")},
        {end, 0, 999, 19, "%3d", QStringLiteral(" 20")},
        {end, 0, 12, 12, "%3d", QStringLiteral(" 13")},   // the caret's line
        {end, 14, 999, 14, "%3d", QStringLiteral(" 15")}, // the first visible line
    };
    c.C_PageLines = 50;
    for (const Case& k : cases) {
        c.C_WindowOption = k.options;
        e.FVisibleFirstLine = k.firstVisible;
        c.C_CurCharY = k.caret;
        e.FScaleXFormat = QString::fromLatin1(k.format);
        EXPECT_EQ(GetVScaleText(&e, k.number, k.number), k.text)
            << "number " << k.number << " format " << k.format;
    }
}

struct RulerDoc : PaintDoc {
    RulerDoc() : PaintDoc({NumberedLines(40)}) {
        c->C_VScaleColor = 0x00EEEEEE;
        c->C_VScaleFontColor = 0x00000000;
        c->C_DefinedFontColors[fcVScaleFocusFont] = 0x000000FF;
        c->C_DefinedBackColors[fcVScaleFocusFont] = 0x00FFFF00;
        c->C_DefinedBackColors[fcVScaleFont] = 0x00DDDDDD;
        c->C_WindowOption = TWindowOptions{};
        ed->SetShowVScale(true);
        QCoreApplication::processEvents();
    }
    int32_t NumberY(int64_t Line) const { return int32_t(GetPosY(ed.get(), Line)) + c->C_CharVertPosA; }
    // Number N as the ruler's format writes it.
    QString Shown(int64_t N) const { return FormatScaleNumber(ed->FScaleXFormat, N); }
};

TEST(VScale, APaintOfTheRulerDrawsItsNumbersAndNoText) {
    RulerDoc d;
    TCustomEditor& e = *d.ed;
    const QStringList log = d.PaintRecorded(QRegion(e.FVScaleRect));
    const QStringList texts = Entries(log, QStringLiteral("text"));
    ASSERT_FALSE(texts.isEmpty());
    for (const QString& t : texts)
        EXPECT_TRUE(t.startsWith(QStringLiteral("text 3,"))) << t.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("text 3,%1 #000000 %2").arg(d.NumberY(1)).arg(d.Shown(2))));
    // The caret's line (0) in the caret-line colours.
    EXPECT_TRUE(texts.contains(QStringLiteral("text 3,%1 #ff0000 %2").arg(d.NumberY(0)).arg(d.Shown(1))));
}

// A ruler switched off and on again comes back at its width on the next paint, with the text moved
// right of it, though its figure count did not change.
TEST(VScale, ARulerShownAgainTakesItsWidthOnTheNextPaint) {
    RulerDoc d;
    TCustomEditor& e = *d.ed;
    d.PaintRecorded(QRegion(0, 0, 400, 300));
    const int32_t width = e.FScaleX, margin = e.FMarginX;
    ASSERT_GT(width, 0);
    e.SetShowVScale(false);
    d.PaintRecorded(QRegion(0, 0, 400, 300));
    EXPECT_EQ(e.FScaleX, 0);
    e.SetShowVScale(true);
    const QStringList log = d.PaintRecorded(QRegion(0, 0, 400, 300));
    EXPECT_EQ(e.FScaleX, width);
    EXPECT_EQ(e.FMarginX, margin);
    EXPECT_TRUE(Entries(log, QStringLiteral("text")).contains(
        QStringLiteral("text 3,%1 #000000 %2").arg(d.NumberY(1)).arg(d.Shown(2))));
}

TEST(VScale, MovingTheCaretRedrawsExactlyTheTwoNumbers) {
    RulerDoc d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_PreCharY = 5;
    c.C_CurCharY = 6;
    const QStringList texts = Entries(d.Recorded([&] { DrawVScaleFocus(&e); }), QStringLiteral("text"));
    EXPECT_EQ(texts, QStringList({QStringLiteral("text 3,%1 #000000 %2").arg(d.NumberY(5)).arg(d.Shown(6)),
                                  QStringLiteral("text 3,%1 #ff0000 %2").arg(d.NumberY(6)).arg(d.Shown(7))}));
    // No change of line: nothing is drawn.
    c.C_PreCharY = 6;
    EXPECT_TRUE(d.Recorded([&] { DrawVScaleFocus(&e); }).isEmpty());
}

// While a selection is dragged, placing the caret on a shown row moves the ruler's mark there at once.
TEST(VScale, PlacingTheCaretRowWhileSelectingMovesTheMark) {
    RulerDoc d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_PreCharY = c.C_CurCharY = 2;
    EXPECT_TRUE(Entries(d.Recorded([&] { SetCurCharY(&e, -1, 4); }), QStringLiteral("text")).isEmpty());
    c.C_CurCharY = 2;
    c.C_Selecting = true;
    const QStringList texts = Entries(d.Recorded([&] { SetCurCharY(&e, -1, 4); }), QStringLiteral("text"));
    c.C_Selecting = false;
    EXPECT_EQ(texts, QStringList({QStringLiteral("text 3,%1 #000000 %2").arg(d.NumberY(2)).arg(d.Shown(3)),
                                  QStringLiteral("text 3,%1 #ff0000 %2").arg(d.NumberY(4)).arg(d.Shown(5))}));
}

TEST(VScale, TheEndOfFileSeparatorLiesBelowTheLastLine) {
    RulerDoc d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    d.Build({QStringLiteral("a\nb\nc") + QChar(0xFFFF)});
    c.C_WindowOption = TWindowOptions{woVScaleRuledLine_EOF};
    c.C_VScaleRuledLine_EOFColor = 0x000000FF;
    const QStringList lines = Entries(d.PaintRecorded(QRegion(e.FVScaleRect)), QStringLiteral("line"));
    const int32_t y = int32_t(GetPosY(&e, 3));
    QStringList red;
    for (const QString& l : lines)
        if (l.endsWith(QStringLiteral("#ff0000"))) red << l;
    EXPECT_EQ(red, QStringList({QStringLiteral("line 0,%1-%2,%1 #ff0000").arg(y).arg(e.FScaleX - 1),
                                QStringLiteral("line 0,%1-%2,%1 #ff0000").arg(y + 1).arg(e.FScaleX - 1)}));
}

TEST(VScale, UnderWordWrapContinuationRowsShowOnlyTheEditedMark) {
    RulerDoc d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    // One logical line wrapped into rows of 4 cells; its second row edited.
    d.Build({QStringLiteral("abcdefghij\nk") + QChar(0xFFFF)}, 4);
    c.C_ShowWordWrapOnlyReturn = true;
    c.C_WindowOption = TWindowOptions{woEditVScaleChange};
    c.C_Lines->Get(0)->LineInfo[1] |= LI_BIT(liEdited);
    // The caret already shown there: the paint alone is recorded, not the mark's move after a first paint.
    c.C_CurCharY = c.C_PreCharY = 9;
    const QStringList texts = Entries(d.PaintRecorded(QRegion(e.FVScaleRect)), QStringLiteral("text"));
    auto at = [&](int64_t line) {
        QStringList r;
        for (const QString& t : texts)
            if (t.section(u' ', 1, 1).endsWith(QStringLiteral(",%1").arg(d.NumberY(line))))
                r << t.section(u' ', 3);
        return r;
    };
    EXPECT_EQ(at(0), QStringList({d.Shown(1)}));
    EXPECT_EQ(at(1), QStringList({QStringLiteral("\uFF65")})); // edited continuation row
    EXPECT_TRUE(at(2).isEmpty());                              // plain continuation row
    EXPECT_EQ(at(3), QStringList({d.Shown(2)}));               // the next logical line

    // Counting display lines, each row has its own number, continuation rows too.
    c.C_ShowWordWrapOnlyReturn = false;
    c.C_Lines->Get(0)->LineInfo[1] &= TLineInfos(~LI_BIT(liEdited));
    const QStringList rows = Entries(d.PaintRecorded(QRegion(e.FVScaleRect)), QStringLiteral("text"));
    for (int64_t line = 0; line <= 3; ++line) {
        bool shown = false;
        for (const QString& t : rows)
            shown = shown || (t.section(u' ', 1, 1).endsWith(QStringLiteral(",%1").arg(d.NumberY(line))) &&
                              t.section(u' ', 3) == d.Shown(line + 1));
        EXPECT_TRUE(shown) << line;
    }
}

} // namespace
