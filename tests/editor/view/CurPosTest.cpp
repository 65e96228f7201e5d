// The caret's current position: the column limit, rows beyond the text, writing the line buffer
// back, the caret's pixel position and bringing a position into view.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ViewTestUtil.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Scroll.h"

namespace {

QString Lines(int n) {
    QString s;
    for (int i = 0; i < n; ++i)
        s += QStringLiteral("line %1\n").arg(i);
    return s + QChar(0xFFFF);
}

TEST(CurPos, ColumnIsClampedAndCountsPastTheLineEnd) {
    ViewDoc d;
    d.Build({QStringLiteral("abc\ndef\n") + QChar(0xFFFF)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    const struct {
        int32_t in, charX, over;
    } cases[] = {{3000000, MAX_CHAR_X, MAX_CHAR_X - 3}, {-5, 0, 0}, {3, 3, 0}, {5, 5, 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.in);
        SetCurCharXY(&e, 0, 1);
        SetCurCharX(&e, k.in);
        EXPECT_EQ(c.C_CurCharX, k.charX);
        EXPECT_EQ(c.C_CurOverCharX, k.over);
        EXPECT_EQ(c.C_CurCharIndex, 4 + k.charX);
        EXPECT_EQ(c.C_CurLineStr, QStringLiteral("def\n"));
    }
}

TEST(CurPos, CaretPixelIsPulledOntoTheRowUnlessTheCursorIsFree) {
    ViewDoc d;
    d.Build({QStringLiteral("a\u3042c\nxy\n") + QChar(0xFFFF)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_CursorOption = TCursorOptions{};
    SetCurCharXY(&e, 10, 0);
    CalcCaretPosFromChar(&e, true);
    EXPECT_EQ(c.C_CurCharX, 3);
    EXPECT_EQ(c.C_CurOverCharX, 0);
    EXPECT_EQ(e.FCurrentX, e.FMarginXA + 32);
    EXPECT_EQ(e.FCurrentY, GetPosY(&e, 0));

    c.C_CursorOption = TCursorOptions{coFreeCursor_Horz};
    SetCurCharXY(&e, 10, 0);
    CalcCaretPosFromChar(&e, true);
    EXPECT_EQ(c.C_CurCharX, 10);
    EXPECT_EQ(c.C_CurOverCharX, 7);
    EXPECT_EQ(e.FCurrentX, e.FMarginXA + 32 + 7 * c.C_SpaceWidthA);
}

TEST(CurPos, ARowBeyondTheLastLineHasAnEmptyBufferAndBothLineEndFlags) {
    ViewDoc d;
    d.Build({QStringLiteral("abc\n") + QChar(0xFFFF)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_CursorOption = TCursorOptions{coFreeCursor_Vert, coFreeCursor_Horz};
    SetCurCharXY(&e, 5, 10);
    EXPECT_EQ(c.C_CurCharY, 10);
    EXPECT_TRUE(c.C_CurLineStr.isEmpty());
    EXPECT_EQ(c.C_CurOverCharX, 5);
    EXPECT_EQ(c.C_CurInfo, LI_LINE);
    CalcCaretPosFromChar(&e, true);
    EXPECT_EQ(e.FCurrentX, e.FMarginXA + 5 * c.C_SpaceWidthA);
    // Without the free vertical cursor the row is the last one.
    c.C_CursorOption = TCursorOptions{};
    SetCurCharXY(&e, 0, 10);
    EXPECT_EQ(c.C_CurCharY, c.C_LastLine);
}

TEST(CurPos, LeavingALineWithAPendingEditWritesItBack) {
    ViewDoc d;
    d.Build({QStringLiteral("abc\ndef\n") + QChar(0xFFFF)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    SetCurCharXY(&e, 1, 0);
    c.C_CurLineStr = QStringLiteral("aXc\n");
    c.C_CurLineChanged = true;
    SetCurCharX(&e, 2); // a move inside the line keeps the edit in the buffer
    EXPECT_TRUE(c.C_CurLineChanged);
    EXPECT_EQ(c.C_Lines->Get(0)->MassStr.left(4), QStringLiteral("abc\n"));
    SetCurCharXY(&e, 1, 1);
    EXPECT_FALSE(c.C_CurLineChanged);
    EXPECT_EQ(c.C_Lines->Get(0)->MassStr.left(4), QStringLiteral("aXc\n"));
    EXPECT_EQ(c.C_CurLineStr, QStringLiteral("def\n"));
    EXPECT_EQ(c.C_CurCharIndex, 5);
}

TEST(CurPos, ShowPosPutsTheRowAQuarterDownOrAQuarterPlusALine) {
    ViewDoc d;
    d.Build({Lines(200)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_CursorOption = TCursorOptions{};
    e.resize(400, 300);
    e.show();
    QCoreApplication::processEvents();
    ASSERT_GT(e.FClientHeight, 100);
    const int64_t h = c.C_LineHeight;
    const int64_t quarter = e.FClientHeight / 4;
    // A row below the window lands a quarter down plus one line (snapped up to a whole line).
    ShowPos(&e, 0, 100, 0);
    int64_t y = GetPosY(&e, 100);
    EXPECT_LE(y, quarter + h);
    EXPECT_GT(y, quarter + h - h);
    EXPECT_EQ(e.FCurrentScrollY % h, 0);
    // A row one line above the window lands a quarter below the text area's top.
    const int64_t first = e.FVisibleFirstLine;
    ShowPos(&e, 0, first - 1, 0);
    y = GetPosY(&e, first - 1);
    EXPECT_LE(y, e.FMarginY + quarter);
    EXPECT_GT(y, e.FMarginY + quarter - h);
    // A visible row does not scroll.
    const int64_t before = e.FCurrentScrollY;
    ShowPos(&e, 0, e.FVisibleFirstLine + 2, 0);
    EXPECT_EQ(e.FCurrentScrollY, before);
    // The centre option puts it half way.
    c.C_CursorOption = TCursorOptions{coShowPosCenterLine};
    ShowPos(&e, 0, 150, 0);
    y = GetPosY(&e, 150);
    EXPECT_LE(y, e.FClientHeight / 2 + h);
    EXPECT_GT(y, e.FClientHeight / 2);
}

TEST(CurPos, ShowPosScrollsAColumnIntoViewWithTheWordWidth) {
    ViewDoc d;
    d.Build({QString(300, u'x') + QStringLiteral("\n") + QChar(0xFFFF)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    e.resize(400, 300);
    e.show();
    QCoreApplication::processEvents();
    ShowPos(&e, 200, 0, 4);
    // Column 200 lands four cells left of the right edge (snapped up to a whole cell).
    const int32_t x = e.FMarginXA + 200 * 8;
    EXPECT_LE(x, e.FClientWidth - 4 * c.C_SpaceCharWidth);
    EXPECT_GT(x, e.FClientWidth - 5 * c.C_SpaceCharWidth);
    EXPECT_EQ(e.FCurrentScrollX % c.C_SpaceCharWidth, 0);
    ShowPos(&e, 10, 0, 4);
    EXPECT_EQ(e.FCurrentScrollX, 6 * 8); // lands four cells right of the text's left edge
}

} // namespace
