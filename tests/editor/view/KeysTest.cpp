// The caret to its line end, by itself and from the far right of the horizontal scroll bar.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>

#include "ViewTestUtil.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Keys.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Scroll.h"

namespace {

// A shown pane 400 pixels wide over a 200-character line, a short line and a long last line.
struct LongLines : ViewDoc {
    LongLines() {
        Build({QString(200, u'x') + QStringLiteral("\nab\n") + QString(120, u'y') + QChar(0xFFFF)});
        c->C_CursorOption = TCursorOptions{};
        ed->resize(400, 300);
        ed->show();
        QCoreApplication::processEvents();
    }
};

TEST(Keys, TheFarRightOfTheScrollBarPutsTheCaretAtItsLineEndInView) {
    struct Case {
        int64_t line;
        int32_t lineEnd, room; // the line end's column and the blanks kept free right of it
    };
    for (const Case& k : {Case{0, 200, 2}, Case{2, 120, 4}}) {
        LongLines d;
        TCustomEditor& e = *d.ed;
        TCommonData& c = *d.c;
        SetCurCharXY(&e, 0, k.line);
        ASSERT_TRUE(e.FHScrollBar->isEnabled());
        e.FHScrollBar->triggerAction(QAbstractSlider::SliderToMaximum);
        EXPECT_EQ(c.C_CurCharY, k.line);
        EXPECT_EQ(c.C_CurCharX, k.lineEnd);
        const int32_t w = c.C_SpaceCharWidth;
        EXPECT_GT(e.FCurrentScrollX, 0);
        EXPECT_EQ(e.FCurrentScrollX % w, 0);
        EXPECT_LE(e.FCurrentX + k.room * w, e.FClientWidth) << k.line;
        EXPECT_GT(e.FCurrentX + (k.room + 2) * w, e.FClientWidth) << k.line;
        EXPECT_EQ(e.FFixedPosX, e.FCurrentX);
        EXPECT_EQ(e.FHScrollBar->value(), e.FCurrentScrollX);
    }
}

TEST(Keys, AShortLinesEndNeedsNoScroll) {
    LongLines d;
    TCustomEditor& e = *d.ed;
    SetCurCharXY(&e, 0, 1);
    MoveLineEnd(&e);
    EXPECT_EQ(d.c->C_CurCharX, 2);
    EXPECT_EQ(e.FCurrentScrollX, 0);
    EXPECT_EQ(e.FCurrentX, e.FMarginX + 2 * d.c->C_SpaceCharWidth);
}

TEST(Keys, TheLineEndOfAScrolledAwayLineScrollsBackLeft) {
    LongLines d;
    TCustomEditor& e = *d.ed;
    SetScrollX(&e, 150 * d.c->C_SpaceCharWidth, e.FCurrentScrollX);
    SetCurCharXY(&e, 0, 1);
    MoveLineEnd(&e);
    EXPECT_EQ(d.c->C_CurCharX, 2);
    EXPECT_GE(e.FCurrentX, e.FMarginX);
    EXPECT_LE(e.FCurrentX + 2 * d.c->C_SpaceCharWidth, e.FClientWidth);
}

} // namespace
