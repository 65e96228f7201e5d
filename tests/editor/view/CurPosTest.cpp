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

// After an edit of the caret's line the row table, the block's row flags and C_LastLine match a
// document built from the edited text; the caret stands on the row holding its column.
TEST(CurPos, RebuildingTheLineRowsFollowsTheEditedText) {
    const QString a = QStringLiteral("\u3042");
    const struct {
        const char* name;
        int before, after; // full-width characters on the first line
        int32_t wrapX;     // caret column in the line after the edit
        int32_t row, charX;
        bool movedDown;
    } cases[] = {
        {"grows by a row", 2, 4, 4, 1, 1, false},
        {"shrinks by two rows", 8, 2, 1, 0, 1, false},
        {"stays one row without a caret move", 1, 2, 2, 0, 2, false},
        {"caret after a wrapped row's end", 2, 5, 3, 1, 0, true},
        {"caret at the line end", 2, 7, 7, 2, 1, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QString rest = QStringLiteral("xy\n") + QChar(0xFFFF);
        const QString edited = a.repeated(k.after) + QStringLiteral("\n");
        ViewDoc want;
        want.Build({edited + rest}, 6);
        ViewDoc d;
        d.Build({a.repeated(k.before) + QStringLiteral("\n") + rest}, 6);
        TCustomEditor& e = *d.ed;
        TCommonData& c = *d.c;
        SetCurCharXY(&e, 0, 0);
        c.C_CurInfo |= LI_BIT(liEdited);
        c.C_CurLineStr = edited;
        c.C_CurLineStrLen = int32_t(edited.size());
        c.C_CurLineChanged = true;
        // The edit keeps the block's and the document's character counts.
        c.C_Lines->Get(0)->CharCount += int32_t(edited.size()) - c.C_PreLinestrLen;
        c.C_LastCharIndex += int64_t(edited.size()) - c.C_PreLinestrLen;
        c.C_WrapCharX = k.wrapX;
        c.C_CurCharIndex = k.wrapX;
        c.C_FirstEdited = false;
        SetCurLineInfo(&e);

        const int32_t rows = int32_t(want.lineFirstRow[1]);
        EXPECT_EQ(c.C_CurLineCount, rows);
        EXPECT_EQ(c.C_LastLine, want.c->C_LastLine);
        EXPECT_EQ(c.C_CurLineIndex, k.row);
        EXPECT_EQ(c.C_CurCharY, k.row);
        EXPECT_EQ(c.C_CurCharX, k.charX);
        EXPECT_EQ(c.C_CurOverCharX, 0);
        EXPECT_EQ(c.C_FirstEdited, k.movedDown);
        EXPECT_EQ(c.C_CurLineLen, c.C_CurLineCurLen);
        EXPECT_EQ(c.C_CurLineEndMassCharIndex, int32_t(edited.size()));
        std::vector<TLineInfos> flags = want.c->C_Lines->Get(0)->LineInfo;
        for (int32_t r = 0; r < rows; ++r)
            flags[size_t(r)] |= LI_BIT(liEdited);
        EXPECT_EQ(c.C_Lines->Get(0)->LineInfo, flags);
        EXPECT_EQ(c.C_Lines->Get(0)->LineCount, int32_t(flags.size()));

        // Written back, the block reads as the edited document and the caret keeps its place.
        e.SetCurLineToStrMass();
        EXPECT_EQ(c.C_Lines->Get(0)->MassStr, want.text);
        EXPECT_EQ(c.C_CurCharY, want.RowOf(k.wrapX));
        EXPECT_EQ(c.C_Lines->Get(0)->LineInfo, flags);
    }
}

// The caret goes to the smaller end going forward and the larger one going back, past-line-end
// columns left out; the selection stays.
TEST(CurPos, MoveCursorSelectGoesToAnEndOfTheSelectionOrFoundWord) {
    const struct {
        const char* name;
        TSelectType type;
        int64_t start, stop;
        int32_t startOver, stopOver;
        bool found;
        int64_t forward, back;
    } cases[] = {
        {"stream made backwards", stSerial, 9, 2, 0, 0, false, 2, 9},
        {"box with its stop past a line end", stBox, 1, 9, 0, 2, false, 1, 7},
        {"found word", stNone, 8, 3, 0, 0, true, 8, 11},
        {"neither", stNone, 0, 0, 0, 0, false, 5, 5},
    };
    for (const auto& k : cases) {
        for (const bool forward : {true, false}) {
            SCOPED_TRACE(std::string(k.name) + (forward ? " forward" : " back"));
            ViewDoc d;
            d.Build({QStringLiteral("abc\ndef\nghi\n") + QChar(0xFFFF)});
            TCustomEditor& e = *d.ed;
            TCommonData& c = *d.c;
            SetCurCharXY(&e, 1, 1);
            c.C_SelectType = k.type;
            c.C_SelStartCharIndex = k.start;
            c.C_SelStartOverCharX = k.startOver;
            c.C_SelStopCharIndex = k.stop;
            c.C_SelStopOverCharX = k.stopOver;
            c.C_ProperSearched = k.found;
            c.C_ProperSearchedCharIndex = k.start;
            c.C_ProperSearchedLen = int32_t(k.stop);
            MoveCursorSelect(&e, forward);
            const int64_t want = forward ? k.forward : k.back;
            EXPECT_EQ(c.C_CurCharIndex, want);
            EXPECT_EQ(c.C_CurOverCharX, 0);
            EXPECT_EQ(c.C_CurCharY, d.RowOf(want));
            EXPECT_EQ(c.C_SelectType, k.type);
        }
    }
}

// A pending edit of the caret's line is written back before the caret moves to the selection.
TEST(CurPos, MoveCursorSelectWritesThePendingEditBack) {
    ViewDoc d;
    d.Build({QStringLiteral("abc\ndef\n") + QChar(0xFFFF)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    SetCurCharXY(&e, 1, 0);
    c.C_CurLineStr = QStringLiteral("aXc\n");
    c.C_CurLineChanged = true;
    c.C_SelectType = stSerial;
    c.C_SelStartCharIndex = 5;
    c.C_SelStopCharIndex = 6;
    MoveCursorSelect(&e, false);
    EXPECT_FALSE(c.C_CurLineChanged);
    EXPECT_EQ(c.C_Lines->Get(0)->MassStr.left(4), QStringLiteral("aXc\n"));
    EXPECT_EQ(c.C_CurCharIndex, 6);
    EXPECT_EQ(c.C_CurLineStr, QStringLiteral("def\n"));
}

} // namespace
