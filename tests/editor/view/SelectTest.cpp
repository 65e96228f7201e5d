// The selection: ends from indexes, the caret and rows, SetSelection, ordering, the hit test,
// word and line selection, the shift after a replace-all and the end of a gesture.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ViewTestUtil.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Select.h"

namespace {

TEST(Select, TheStopTakesThePlaceOfItsIndex) {
    struct Case {
        int64_t index;
        int32_t over;
        int64_t wantIndex, wantLine;
        int32_t wantCharX;
    };
    // "abc\n" holds 0 .. 3, "de\n" 4 .. 6, the end mark 7.
    const Case cases[] = {
        {4, 0, 4, 1, 0},   // a line's first character
        {8, 2, 8, 1, 4},   // two columns past the end of "de"
        {100, 0, 7, 2, 0}, // beyond the text: its end
        {-5, 0, 0, 0, 0},  // before the text: its start
    };
    for (const Case& k : cases) {
        ViewDoc d;
        d.Build({QStringLiteral("abc\nde\n") + QChar(0xFFFF)});
        SetSelectStop(d.ed.get(), k.index, k.over, stSerial, false, false);
        const TCommonData& c = *d.c;
        EXPECT_EQ(c.C_SelectType, stSerial) << k.index;
        EXPECT_EQ(c.C_SelStopCharIndex, k.wantIndex) << k.index;
        EXPECT_EQ(c.C_SelStopCharY, k.wantLine) << k.index;
        EXPECT_EQ(c.C_SelStopCharX, k.wantCharX) << k.index;
        EXPECT_EQ(c.C_SelStopOverCharX, k.over) << k.index;
        EXPECT_EQ(c.C_SelStopX, GetPosX(d.ed.get(), k.wantCharX, k.wantLine, false)) << k.index;
    }
}

TEST(Select, AFrozenSelectionKeepsItsStop) {
    ViewDoc d;
    d.Build({QStringLiteral("abc\nde\n") + QChar(0xFFFF)});
    SetSelectStop(d.ed.get(), 2, 0, stSerial, true, false);
    d.c->C_IsFreezingSelection = true;
    SetSelectStop(d.ed.get(), 5, 0, stBox, true, false);
    EXPECT_EQ(d.c->C_SelStopCharIndex, 2);
    EXPECT_EQ(d.c->C_SelectType, stSerial);
}

} // namespace

namespace {

// A shown pane over ten numbered lines of eight characters ("line 0\n" .. "line 9\n").
struct SelDoc : ViewDoc {
    SelDoc() {
        QString s;
        for (int i = 0; i < 10; ++i)
            s += QStringLiteral("line %1\n").arg(i);
        Build({s + QChar(0xFFFF)});
        c->C_CursorOption = TCursorOptions{};
        c->C_EditOption = TEditOptions{eoCanSelect, eoCanUndo};
        ed->resize(400, 300);
        ed->show();
        QCoreApplication::processEvents();
    }
    // Document index of column x of line y.
    static int64_t At(int64_t y, int32_t x) { return y * 7 + x; }
};

TEST(Selection, SetSelectionFollowsItsKindsRules) {
    struct Case {
        const char* name;
        TSelectType kind;
        int64_t start, stop;
        TSelectType wantKind;
        int64_t wantStart, wantStop, wantCaret;
    };
    const Case cases[] = {
        // 1-based indexes: a reversed stream keeps its order, the caret at the stop.
        {"reversed stream", stSerial, 10, 3, stSerial, 9, 2, 2},
        // Line numbers from 1, exchanged: lines 2 to 5, the stop at the next line's start.
        {"lines exchanged", stLine, 5, 2, stLine, SelDoc::At(1, 0), SelDoc::At(5, 0), SelDoc::At(1, 0)},
        {"stream beyond the end", stSerial, 1, 1000, stSerial, 0, 70, 70},
        {"box", stBox, 2, 17, stBox, 1, 16, 16},
    };
    for (const Case& k : cases) {
        SelDoc d;
        SetSelection(d.ed.get(), k.kind, k.start, k.stop, 0, 0);
        const TCommonData& c = *d.c;
        EXPECT_EQ(c.C_SelectType, k.wantKind) << k.name;
        EXPECT_EQ(c.C_SelStartCharIndex, k.wantStart) << k.name;
        EXPECT_EQ(c.C_SelStopCharIndex, k.wantStop) << k.name;
        EXPECT_EQ(c.C_CurCharIndex, k.wantCaret) << k.name;
        EXPECT_TRUE(c.C_ManualSelected) << k.name;
    }
}

TEST(Selection, AColumnBandStaysOnlyOverEveryLine) {
    struct Case {
        int64_t start, stop;
        TSelectType want;
    };
    for (const Case& k : {Case{1, 11, stHScale}, Case{2, 4, stBox}, Case{4, 2, stBox}}) {
        SelDoc d;
        d.c->C_SelStartX = 8;
        d.c->C_SelStopX = 24;
        SetSelection(d.ed.get(), stHScale, k.start, k.stop, 0, 0);
        EXPECT_EQ(d.c->C_SelectType, k.want) << k.start << ".." << k.stop;
        EXPECT_EQ(std::min(d.c->C_SelStartCharY, d.c->C_SelStopCharY), k.start == 1 ? 0 : 1);
    }
}

TEST(Selection, SetSelectionIsRefusedDuringUndoAndWhileFrozen) {
    SelDoc d;
    TCommonData& c = *d.c;
    c.C_Undoing = true;
    SetSelection(d.ed.get(), stSerial, 1, 5, 0, 0);
    EXPECT_EQ(c.C_SelectType, stNone);
    c.C_Undoing = false;
    SetSelection(d.ed.get(), stSerial, 1, 5, 0, 0);
    ASSERT_EQ(c.C_SelectType, stSerial);
    c.C_IsFreezingSelection = true;
    SetSelection(d.ed.get(), stSerial, 20, 30, 0, 0);
    CancelSelecting(d.ed.get());
    EXPECT_EQ(c.C_SelectType, stSerial);
    EXPECT_EQ(c.C_SelStopCharIndex, 4);
}

TEST(Selection, OrderingExchangesEveryFieldAndRestoringPutsThemBack) {
    SelDoc d;
    TCommonData& c = *d.c;
    SetSelection(d.ed.get(), stSerial, 30, 3, 0, 0);
    const int64_t startY = c.C_SelStartCharY, stopY = c.C_SelStopCharY;
    const int32_t startX = c.C_SelStartX, stopX = c.C_SelStopX;
    d.ed->ResetSelectInfo();
    EXPECT_TRUE(c.C_ReverseSelect);
    EXPECT_EQ(c.C_SelStartCharIndex, 2);
    EXPECT_EQ(c.C_SelStopCharIndex, 29);
    EXPECT_EQ(c.C_SelStartCharY, stopY);
    EXPECT_EQ(c.C_SelStopX, startX);
    d.ed->RestoreSelectInfo();
    d.ed->RestoreSelectInfo(); // a second restore changes nothing
    EXPECT_EQ(c.C_SelStartCharIndex, 29);
    EXPECT_EQ(c.C_SelStartCharY, startY);
    EXPECT_EQ(c.C_SelStopX, stopX);
}

TEST(Selection, TheHitTestIsInclusiveAtTheStartAndExclusiveAtTheStop) {
    SelDoc d;
    TCustomEditor& e = *d.ed;
    // Columns 2 of line 1 to 4 of line 3, given reversed.
    SetSelection(&e, stSerial, SelDoc::At(3, 4) + 1, SelDoc::At(1, 2) + 1, 0, 0);
    const int32_t w = d.c->C_SpaceCharWidth;
    const auto px = [&](int32_t col) { return e.FMarginXA + col * w; };
    const auto py = [&](int64_t line) { return GetPosY(&e, line) + 1; };
    struct Case {
        int32_t x;
        int64_t y;
        bool in;
    };
    const Case cases[] = {
        {px(2), py(1), true},  {px(2) - 1, py(1), false}, {px(0), py(2), true},  {px(4) - 1, py(3), true},
        {px(4), py(3), false}, {px(3), py(0), false},     {px(1), py(4), false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(InSelectRangeXY(&e, k.x, k.y), k.in) << k.x << "," << k.y;
    EXPECT_EQ(d.c->C_SelStartCharIndex, SelDoc::At(3, 4)); // the order is restored after the test

    // A box holds the same columns on every row.
    SetSelection(&e, stBox, SelDoc::At(1, 2) + 1, SelDoc::At(3, 4) + 1, 0, 0);
    EXPECT_TRUE(InSelectRangeXY(&e, px(3), py(2)));
    EXPECT_FALSE(InSelectRangeXY(&e, px(1), py(2)));
    EXPECT_FALSE(InSelectRangeXY(&e, px(5), py(2)));
}

TEST(Selection, ABoxStopLeftOfItsStartKeepsTheRectangle) {
    SelDoc d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    const int32_t w = c.C_SpaceCharWidth;
    c.C_SelectType = stBox;
    c.C_SelStartX = 5 * w;
    SetSelectStartInfo_BoxA(&e, 1);
    c.C_SelStopX = 2 * w;
    SetSelectStopInfo_Box(&e, true, 3);
    EXPECT_EQ(c.C_SelStartX, 2 * w);
    EXPECT_EQ(c.C_SelStopX, 5 * w);
    EXPECT_EQ(c.C_SelStartCharIndex, SelDoc::At(1, 2));
    EXPECT_EQ(c.C_SelStopCharIndex, SelDoc::At(3, 5));
}

TEST(Selection, WordsAndLinesAroundTheCaret) {
    struct Case {
        QString text;
        int32_t caret;
        bool line;
        int64_t start, stop;
    };
    const Case cases[] = {
        {QStringLiteral("hello world\nx\n"), 8, false, 6, 11},
        {QStringLiteral("hello world\nx\n"), 0, false, 0, 5},
        {QStringLiteral("ab  cd\n"), 3, false, 0, 2},         // between words: the word before
        {QStringLiteral("  ab\n"), 0, false, 2, 4},           // no word before: the one after
        {QStringLiteral("hello world\nx\n"), 3, true, 0, 12}, // the line with its line end
    };
    for (const Case& k : cases) {
        ViewDoc d;
        d.Build({k.text + QChar(0xFFFF)});
        d.c->C_TripleClicked = true; // as during a double click
        SetCurCharXY(d.ed.get(), k.caret, 0);
        ClickSelect(d.ed.get(), k.line);
        EXPECT_EQ(d.c->C_SelectType, stSerial) << k.text.toStdString();
        EXPECT_EQ(d.c->C_SelStartCharIndex, k.start) << k.text.toStdString();
        EXPECT_EQ(d.c->C_SelStopCharIndex, k.stop) << k.text.toStdString();
        EXPECT_EQ(d.c->C_CurCharIndex, k.start) << k.text.toStdString();
    }
}

TEST(Selection, AReplaceAllMovesOnlyTheLaterEnd) {
    SelDoc d;
    TCommonData& c = *d.c;
    SetSerialSelectInfo(d.ed.get(), 3, 60);
    // The document loses 7 characters inside the selection.
    const int64_t before = c.C_LastCharIndex;
    QString s;
    for (int i = 0; i < 9; ++i)
        s += QStringLiteral("line %1\n").arg(i);
    d.Build({s + QChar(0xFFFF)});
    ModifySelectRange(d.ed.get(), stSerial, before);
    EXPECT_EQ(c.C_SelStartCharIndex, 3);
    EXPECT_EQ(c.C_SelStopCharIndex, 53);
}

TEST(Selection, AGestureThatEndsAtColumnZeroIsALineSelection) {
    SelDoc d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    SetCurCharXYA(&e, 0, 1, true);
    SetSelectType(&e, stSerial);
    SetSelectStartInfo(&e);
    SetCurCharXYA(&e, 0, 4, true);
    SetSelectSearchInfo(&e);
    EXPECT_EQ(c.C_SelectType, stLine);
    EXPECT_FALSE(c.C_Selecting);
    // A stream started below the last line starts at the end of the text.
    CancelSelecting(&e);
    c.C_CursorOption = TCursorOptions{coFreeCursor_Vert};
    SetCurCharYA(&e, -1, c.C_LastLine + 3);
    SetSelectType(&e, stSerial);
    SetSelectStartInfo(&e);
    EXPECT_EQ(c.C_SelStartCharIndex, c.C_LastCharIndex);
    EXPECT_EQ(c.C_SelStartCharY, c.C_LastLine);
}

} // namespace
