// Auto-scroll timers and the bands a growing selection repaints.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "ViewTestUtil.h"
#include "editor/view/Editors_AutoScroll.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Scroll.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A pane that records every band marked for a repaint.
class RecordingPane : public TCustomEditor {
  public:
    // The fields stand in the argument order of PartialInvalidate, so a call can be stored as one
    // brace list. The defaulted comparison lets whole vectors of bands be compared.
    struct Band {
        int32_t x1, x2;
        int64_t line1, line2;
        bool operator==(const Band&) const = default;
    };
    std::vector<Band> bands;
    // Records the arguments first and then passes them on to the base class, so the pane still
    // handles the repaint itself while the test watches.
    void PartialInvalidate(int32_t X1, int32_t X2, int64_t Line1, int64_t Line2) override {
        bands.push_back({X1, X2, Line1, Line2});
        TCustomEditor::PartialInvalidate(X1, X2, Line1, Line2);
    }
};

// GoogleTest finds this operator by the namespace of Band and uses it in failure messages, as in
// [92..168 x 8..10]; without it a failure would print raw bytes.
std::ostream& operator<<(std::ostream& os, const RecordingPane::Band& b) {
    return os << "[" << b.x1 << ".." << b.x2 << " x " << b.line1 << ".." << b.line2 << "]";
}

// A shown pane of 300 lines of 60 characters.
struct Pane : ViewDoc {
    // The same object that ed owns, under its own type, so that bands can be reached. It must not
    // be deleted here or used after ed is replaced.
    RecordingPane* rec = nullptr;
    Pane() {
        auto p = std::make_unique<RecordingPane>();
        // Taken before the move, because p is null afterwards.
        rec = p.get();
        ed = std::move(p);
        // Read again from the new pane, since c has to match the pane now held in ed.
        c = ed->FCommon;
        ed->SetMeasurer(&measurer);
        ed->SetCharSize(true);
        QString t;
        for (int i = 0; i < 300; ++i)
            t += QString(60, QChar(u'a' + i % 26)) + u"\n"_s;
        Build({t + QChar(0xFFFF)});
        ed->resize(400, 300);
        ed->show();
        // Delivers the pending show and resize events before a test reads client sizes or visible
        // lines.
        QCoreApplication::processEvents();
    }
};

TEST(AutoScroll, TheTimerRunsFasterTheFartherThePointerIsBeyondTheEdge) {
    Pane d;
    TCustomEditor& e = *d.ed;
    d.c->C_VScrollSpeed = 100;
    d.c->C_HScrollSpeed = 200;
    // The integer division drops a partly visible line: with 290 pixels of text and lines of 16,
    // 290 / 16 * 16 gives 288.
    const int32_t bottom =
        e.FMarginY + (e.FClientHeight - e.FMarginY) / d.c->C_LineHeight * d.c->C_LineHeight;
    struct Case {
        int32_t below; // pixels below the last whole line
        int interval;  // -1: stopped
    };
    // The interval is the speed less 15 for each pixel, and not below 0: 100 - 15 x 4 is 40, 100 -
    // 15 x 1 is 85, and 7 pixels would give -5, so 0. At 0 pixels the pointer is not beyond the
    // edge and no timer runs.
    for (const Case& k : {Case{4, 40}, Case{7, 0}, Case{30, 0}, Case{1, 85}, Case{0, -1}}) {
        // Each case starts from the same old point, which none of them uses, so the result does
        // not depend on the case before.
        e.FOldMousePoint = QPoint(-1, -1);
        SetScrollTimer(&e, QPoint(e.FMarginX + 20, bottom + k.below));
        QTimer* t = ScrollTimer(&e, kVertScrollTimer);
        if (k.interval < 0) {
            EXPECT_FALSE(t->isActive()) << k.below;
            EXPECT_EQ(e.FTimerActive, taNone) << k.below;
        } else {
            EXPECT_TRUE(t->isActive()) << k.below;
            EXPECT_EQ(t->interval(), k.interval) << k.below;
            EXPECT_EQ(e.FTimerActive, taVert) << k.below;
            EXPECT_TRUE(e.FIncreaseScroll);
        }
    }
    // Back inside the text: the timer stops.
    SetScrollTimer(&e, QPoint(e.FMarginX + 20, bottom + 4));
    SetScrollTimer(&e, QPoint(e.FMarginX + 20, e.FMarginY + 30));
    EXPECT_FALSE(ScrollTimer(&e, kVertScrollTimer)->isActive());
    EXPECT_EQ(e.FTimerActive, taNone);

    // Left of the text while scrolled right: the horizontal timer, 200 - 15 x 3.
    SetScrollX(&e, 10 * d.c->C_SpaceCharWidth, e.FCurrentScrollX);
    // Only x is outside here; y lies within the text, so the vertical timer has no reason to
    // start.
    SetScrollTimer(&e, QPoint(e.FMarginX - 3, e.FMarginY + 30));
    EXPECT_EQ(e.FTimerActive, taHorz);
    EXPECT_FALSE(e.FIncreaseScroll);
    EXPECT_EQ(ScrollTimer(&e, kHorzScrollTimer)->interval(), 155);
    TimerStop(&e);
    EXPECT_EQ(e.FTimerActive, taNone);
    EXPECT_FALSE(ScrollTimer(&e, kHorzScrollTimer)->isActive());
}

TEST(AutoScroll, TicksScrollDownAndStopOnceTheCaretIsBeyondTheLastLine) {
    Pane d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_VScrollSpeed = 100;
    c.C_SelectType = stSerial;
    // Together with the selection type this sets up a drag in progress without sending mouse
    // events.
    c.C_MouseDowned = true;
    const int32_t bottom = e.FMarginY + (e.FClientHeight - e.FMarginY) / c.C_LineHeight * c.C_LineHeight;
    SetScrollTimer(&e, QPoint(e.FMarginX + 5 * c.C_SpaceCharWidth, bottom + 2));
    ASSERT_EQ(e.FTimerActive, taVert);
    const int64_t before = e.FCurrentScrollY;
    // The tick is called directly, so the test neither waits for the timer nor depends on its
    // interval.
    WMTimer(&e, kVertScrollTimer);
    EXPECT_EQ(e.FCurrentScrollY, before + c.C_LineHeight);
    EXPECT_EQ(c.C_SelStopCharY, c.C_CurCharY);
    // The pointer was placed five character widths into the text, and the selection's end takes
    // that column.
    EXPECT_EQ(c.C_SelStopCharX, 5);
    // The horizontal timer's ticks are ignored while the vertical one is active.
    WMTimer(&e, kHorzScrollTimer);
    EXPECT_EQ(e.FCurrentScrollY, before + c.C_LineHeight);
    // More ticks than the 300 lines, so the scroll surely reaches the end; the caret comes to rest
    // one past C_LastLine.
    for (int i = 0; i < 400; ++i)
        WMTimer(&e, kVertScrollTimer);
    EXPECT_EQ(c.C_CurCharY, c.C_LastLine + 1);
    const int64_t end = e.FCurrentScrollY;
    WMTimer(&e, kVertScrollTimer);
    EXPECT_EQ(e.FCurrentScrollY, end);
    EXPECT_TRUE(e.FDidDrawMovingSelect);
}

TEST(AutoScroll, ABoxRepaintsOnlyTheBandsThatChanged) {
    // Start x 40, old stop x 100, caret x 160 (from the text's column 0), tabs 8 wide.
    using B = RecordingPane::Band;
    struct Case {
        const char* name;
        // The box's start row, the row of its old stop and the caret's new row.
        int64_t s, o, n;
        // Vectors compare in order, so the sequence of the repaint calls is checked as well as
        // their extent.
        std::vector<B> want;
    };
    const Case cases[] = {
        {"growing upward", 10, 8, 5, {B{92, 168, 8, 10}, B{32, 168, 5, 7}}},
        {"shrinking upward", 3, 8, 5, {B{32, 108, 6, 8}, B{92, 168, 3, 5}}},
        {"crossing upward", 6, 8, 4, {B{32, 168, 4, 5}, B{96, 164, 6, 6}, B{32, 108, 7, 8}}},
        {"growing downward", 3, 8, 12, {B{92, 168, 3, 8}, B{32, 168, 9, 12}}},
        {"shrinking downward", 12, 8, 10, {B{32, 108, 8, 9}, B{92, 168, 10, 12}}},
        {"crossing downward", 9, 8, 12, {B{32, 108, 8, 8}, B{96, 164, 9, 9}, B{32, 168, 10, 12}}},
        {"same row", 3, 8, 8, {B{92, 168, 3, 8}, B{32, 168, 8, 8}}},
    };
    // Growing upward from 10, 8 to 5: rows 8 to 10 were in the box already and change only between
    // the old stop and the caret, 100 - 8 to 160 + 8. Rows 5 to 7 are new and need the full width,
    // 40 - 8 to 160 + 8. In a crossing the rows left behind repaint 32 to 108, the old box.
    for (const Case& k : cases) {
        Pane d;
        TCommonData& c = *d.c;
        TCustomEditor& e = *d.ed;
        c.C_MaxTabWidth = 8;
        // The start row of a crossing is widened by this value instead of the tab width: 100 - 4
        // to 160 + 4.
        c.C_MaxSpaceCharWidth = 4;
        c.C_SelectType = stBox;
        c.C_SelStartX = 40;
        c.C_SelStopX = 100;
        e.FCurrentXA = 160;
        c.C_SelStartCharY = k.s;
        c.C_SelStopCharY = k.o;
        c.C_CurCharY = k.n;
        // Showing the pane may have recorded bands already; only those of the next call count.
        d.rec->bands.clear();
        Do_InvalidBoxSelecting(&e);
        EXPECT_EQ(d.rec->bands, k.want) << k.name;
    }
}

TEST(AutoScroll, BandsAreClippedToTheVisibleLines) {
    Pane d;
    TCustomEditor& e = *d.ed;
    const int64_t last = e.FVisibleLastLine;
    struct Case {
        int64_t a, b, want1, want2;
    };
    // Bounds in reverse order are sorted, a range running past the end is cut at the last visible
    // line, and a range wholly below it gives -1 for both.
    for (const Case& k :
         {Case{3, 1, 1, 3}, Case{last - 1, last + 50, last - 1, last}, Case{last + 1, last + 9, -1, -1}}) {
        TDrawLines r;
        GetDrawLinesA(&e, r, k.a, k.b);
        EXPECT_EQ(r.Line1, k.want1) << k.a;
        EXPECT_EQ(r.Line2, k.want2) << k.a;
    }
    d.rec->bands.clear();
    d.c->C_MaxTabWidth = 8;
    // With both lines out of view no repaint call is made, not even an empty one.
    InvalidRangeLines(&e, 50, 4, last + 1, last + 9);
    EXPECT_TRUE(d.rec->bands.empty());
}

} // namespace

namespace {

TEST(AutoScroll, LeftOfTheTextTheTicksScrollOneColumnEachUntilColumnZero) {
    Pane d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_HScrollSpeed = 100;
    c.C_SelectType = stSerial;
    c.C_MouseDowned = true;
    const int32_t w = c.C_SpaceCharWidth;
    SetCurCharXY(&e, 8, 2);
    SetScrollX(&e, 6 * w, e.FCurrentScrollX);
    ASSERT_EQ(e.FCurrentScrollX, 6 * w);
    e.FOldMousePoint = QPoint(-1, -1);
    SetScrollTimer(&e, QPoint(e.FMarginX - 2, e.FMarginY + 2 * c.C_LineHeight + 1));
    ASSERT_EQ(e.FTimerActive, taHorz);
    ASSERT_FALSE(e.FIncreaseScroll);
    // Read after the timer is set, so the next check sees the effect of the tick alone.
    const int32_t column = c.C_CurCharX;
    WMTimer(&e, kHorzScrollTimer);
    EXPECT_EQ(c.C_CurCharX, column - 1);
    EXPECT_EQ(e.FCurrentScrollX, 5 * w);
    // The caret started at column 8, so 20 ticks go on well after column 0 and show that both
    // caret and scroll stop there.
    for (int i = 0; i < 20; ++i)
        WMTimer(&e, kHorzScrollTimer);
    EXPECT_EQ(c.C_CurCharX, 0);
    EXPECT_EQ(e.FCurrentScrollX, 0);
    EXPECT_EQ(c.C_SelStopCharX, 0);
    EXPECT_TRUE(e.FDidDrawMovingSelect);
}

} // namespace
