// The mouse on the split container's borders: the release rules of a dragged border, the cursors and
// clicks of erasing mode, real drags on a shown control with the views the panes copy, and the drag
// line drawn over the panes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>

#include "Beep.h"
#include "ControlTestUtil.h"
#include "M_WinUtils.h"
#include "editor/editing/ControlsBase_Splitter.h"
#include "editor/store/Editors.h"

namespace {

// X = 400, XB = 600, Y = 300, YB = 450 in an 800 x 600 container with the default splitter width.
const TSplitGeometry G{800, 600, 400, 600, 300, 450, 2, 4};
constexpr int32_t E = 8, T = 4;

std::string Text(const TLayoutChange& c) {
    static const char* names[] = {"none", "single", "keep", "kind", "beep"};
    return std::string(names[c.Kind]) + (c.Kind == lcSingleKeeping || c.Kind == lcDivide ? " " + std::to_string(c.Arg) : "");
}

TEST(Splitter, WhereAReleasedBorderLeavesTheLayout) {
    struct Case {
        TWindowDivideState state;
        int16_t cursor;
        bool first;
        QPoint p;
        const char* result;
    };
    const int16_t all = crSizeAll, we = crSizeWE, ns = crSizeNS;
    const std::vector<Case> cases = {
        // Within the edge zone (x < 8, x > W - 8, ...) and just outside it.
        {wdVDouble, ns, true, {400, 7}, "keep 2"},
        {wdVDouble, ns, true, {400, 8}, "none"},
        {wdVDouble, ns, true, {400, 593}, "single"},
        {wdVDouble, ns, true, {400, 592}, "none"},
        {wdHDouble, we, true, {7, 300}, "keep 2"},
        {wdHDouble, we, true, {793, 300}, "single"},
        // The meeting point of the cross into each corner leaves the pane diagonally opposite.
        {wdCross, all, true, {2, 2}, "keep 4"},
        {wdCross, all, true, {2, 598}, "keep 3"},
        {wdCross, all, true, {798, 2}, "keep 2"},
        {wdCross, all, true, {798, 598}, "single"},
        {wdCross, all, true, {2, 300}, "kind 5"},
        {wdCross, all, true, {798, 300}, "kind 6"},
        {wdCross, all, true, {400, 2}, "kind 7"},
        {wdCross, all, true, {400, 598}, "kind 8"},
        {wdCross, all, true, {100, 100}, "none"},
        {wdCross, we, true, {2, 2}, "kind 1"},
        {wdCross, we, true, {798, 300}, "kind 2"},
        {wdCross, ns, true, {798, 2}, "kind 3"},
        {wdCross, ns, true, {400, 598}, "kind 4"},
        {wdRightDouble, all, true, {2, 2}, "keep 3"},
        {wdRightDouble, all, true, {2, 598}, "keep 2"},
        {wdRightDouble, all, true, {2, 300}, "kind 4"},
        {wdRightDouble, all, true, {798, 300}, "single"},
        {wdRightDouble, all, true, {400, 2}, "kind 5"},
        {wdRightDouble, we, true, {798, 300}, "single"},
        {wdRightDouble, ns, true, {600, 598}, "kind 3"},
        {wdLeftDouble, all, true, {2, 598}, "keep 3"},
        {wdLeftDouble, all, true, {798, 2}, "keep 2"},
        {wdLeftDouble, all, true, {798, 300}, "kind 4"},
        {wdLeftDouble, we, true, {2, 300}, "keep 3"},
        {wdLeftDouble, we, true, {798, 300}, "kind 1"},
        {wdLeftDouble, ns, true, {200, 2}, "kind 2"},
        // A triple's border released beyond the other one removes the middle pane.
        {wdVTriple, ns, true, {400, 2}, "kind 1"},
        {wdVTriple, ns, true, {400, 598}, "single"},
        {wdVTriple, ns, true, {400, 451}, "kind 2"},
        {wdVTriple, ns, true, {400, 450}, "none"},
        {wdVTriple, ns, false, {400, 2}, "keep 3"},
        {wdVTriple, ns, false, {400, 598}, "kind 3"},
        {wdVTriple, ns, false, {400, 299}, "kind 4"},
        {wdHTriple, we, true, {601, 300}, "kind 2"},
        {wdHTriple, we, false, {399, 300}, "kind 4"},
        {wdHTriple, we, false, {2, 300}, "keep 3"},
        {wdDownDouble, all, true, {2, 2}, "keep 3"},
        {wdDownDouble, all, true, {798, 300}, "kind 5"},
        {wdDownDouble, all, true, {400, 598}, "single"},
        {wdDownDouble, ns, true, {400, 2}, "kind 3"},
        {wdUpDouble, all, true, {2, 598}, "keep 3"},
        {wdUpDouble, all, true, {400, 2}, "keep 2"},
        {wdUpDouble, all, true, {400, 598}, "kind 6"},
        {wdUpDouble, ns, true, {400, 2}, "keep 2"},
        {wdUpDouble, we, true, {798, 100}, "kind 2"},
        {wdSingle, crDefault, true, {2, 2}, "none"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Text(DragReleaseChange(k.state, k.cursor, k.first, k.p, G, E)), k.result)
            << int(k.state) << " cursor " << k.cursor << " first " << k.first << " at " << k.p.x() << ","
            << k.p.y();
}

TEST(Splitter, HoverAndErasingCursorsNameTheBorderUnderTheMouse) {
    struct Case {
        TWindowDivideState state;
        QPoint p;
        int16_t hover;     // the sizing cursor outside erasing mode
        int16_t erase;     // the cursor of erasing mode
        bool first;        // first border, upper or left half
        TLayoutChange click; // an erasing click there with pane 1 focused
    };
    const std::vector<Case> cases = {
        {wdVDouble, {100, 300}, crSizeNS, crOkErase, true, {lcSingle, 0}},
        {wdHDouble, {400, 100}, crSizeWE, crOkErase, true, {lcSingle, 0}},
        {wdCross, {400, 300}, crSizeAll, crOkErase, true, {lcSingle, 0}},
        {wdCross, {100, 300}, crSizeNS, crOkErase, true, {lcDivide, 9}},
        {wdCross, {700, 301}, crSizeNS, crOkErase, false, {lcDivide, 10}},
        {wdCross, {401, 100}, crSizeWE, crOkErase, true, {lcDivide, 11}},
        {wdCross, {399, 500}, crSizeWE, crOkErase, false, {lcDivide, 12}},
        // Full-height and full-width borders of the three-pane layouts cannot go.
        {wdRightDouble, {400, 100}, crSizeWE, crNoErase, true, {lcBeep, 0}},
        {wdLeftDouble, {400, 500}, crSizeWE, crNoErase, false, {lcBeep, 0}},
        {wdDownDouble, {100, 300}, crSizeNS, crNoErase, true, {lcBeep, 0}},
        {wdUpDouble, {700, 300}, crSizeNS, crNoErase, false, {lcBeep, 0}},
        {wdRightDouble, {600, 300}, crSizeNS, crOkErase, false, {lcDivide, 3}},
        {wdDownDouble, {400, 500}, crSizeWE, crOkErase, false, {lcDivide, 2}},
        // The tolerance is the half width plus 2: 296 <= y < 304 is on Y.
        {wdVTriple, {100, 296}, crSizeNS, crOkErase, true, {lcDivide, 2}},
        {wdVTriple, {100, 446}, crSizeNS, crOkErase, false, {lcDivide, 3}},
        {wdHTriple, {603, 100}, crSizeWE, crOkErase, false, {lcDivide, 3}},
        {wdSingle, {100, 100}, crDefault, crErase, true, {lcNone, 0}},
    };
    for (const Case& k : cases) {
        const TSplitterHit hover = SplitterHitAt(k.state, G, T, k.p);
        const TEraseHit erase = EraseHitAt(k.state, G, T, k.p);
        const std::string where = std::to_string(int(k.state)) + " at " + std::to_string(k.p.x()) + "," +
                                  std::to_string(k.p.y());
        EXPECT_EQ(hover.Cursor, k.hover) << where;
        EXPECT_EQ(EraseCursorOf(erase.Erase), k.erase) << where;
        EXPECT_EQ(erase.IsSplitPosA, k.first) << where;
        EXPECT_EQ(CombineChange(erase.Erase, k.state, erase.IsSplitPosA, 1), k.click) << where;
    }
    // The focused pane keeps its text: the border goes on the side away from it.
    EXPECT_EQ(CombineChange(esHorz, wdVDouble, true, 2), (TLayoutChange{lcSingleKeeping, 2}));
    EXPECT_EQ(CombineChange(esBoth, wdCross, true, 3), (TLayoutChange{lcSingleKeeping, 3}));
    EXPECT_EQ(CombineChange(esHorz, wdVTriple, false, 3), (TLayoutChange{lcDivide, 4}));
    EXPECT_EQ(CombineChange(esVert, wdUpDouble, true, 2), (TLayoutChange{lcDivide, 1}));
}

// An editor control that logs the view copies its panes make.
struct LoggingEditors : TEditors {
    using TEditors::TEditors;
    std::vector<std::string> log;
    void AdjustScrollX(int32_t A, int32_t B) override {
        log.push_back(std::to_string(A) + "<-" + std::to_string(B) + " x");
        TEditors::AdjustScrollX(A, B);
    }
    void AdjustScrollY(int32_t A, int32_t B) override {
        log.push_back(std::to_string(A) + "<-" + std::to_string(B) + " y");
        TEditors::AdjustScrollY(A, B);
    }
};

using Shown = ShownControlOf<LoggingEditors>;
using Log = std::vector<std::string>;

QString Lines(int n) {
    QString s;
    for (int i = 0; i < n; ++i)
        s += QString::number(i) + u'\n';
    return s;
}

// Hovers over From, presses, moves to To and releases there.
void Drag(QWidget* Box, QPoint From, QPoint To) {
    QTest::mouseMove(Box, From);
    QTest::mousePress(Box, Qt::LeftButton, Qt::NoModifier, From);
    QTest::mouseMove(Box, To);
    QTest::mouseRelease(Box, Qt::LeftButton, Qt::NoModifier, To);
}

TEST(Splitter, DraggingABorderMovesItOnRelease) {
    Shown s(Lines(200), wdVDouble);
    LoggingEditors* box = s.box;
    QTest::mouseMove(box, QPoint(100, 300));
    EXPECT_EQ(box->OwnCursor(), crSizeNS);
    EXPECT_EQ(box->cursor().shape(), Qt::SizeVerCursor);
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(100, 300));
    EXPECT_EQ(box->ChangeWindowMethod(), cwmDragDrop);
    QTest::mouseMove(box, QPoint(100, 200));
    // The panes stay until the release; the line shows where the border goes.
    EXPECT_EQ(s.Pane(1)->geometry(), QRect(0, 0, 800, 298));
    EXPECT_EQ(box->LineRects(), (std::vector<QRect>{QRect(0, 196, 800, 8)}));
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(100, 200));
    EXPECT_TRUE(box->LineRects().empty());
    EXPECT_EQ(box->ChangeWindowMethod(), cwmNone);
    EXPECT_EQ(box->WindowDivideState(), wdVDouble);
    EXPECT_EQ(box->FSplitPosY, 200);
    EXPECT_EQ(s.Pane(1)->geometry(), QRect(0, 0, 800, 198));
    EXPECT_EQ(s.Pane(2)->geometry(), QRect(0, 202, 800, 398));
    EXPECT_TRUE(box->log.empty());
    EXPECT_EQ(box->OwnCursor(), crDefault);
}

TEST(Splitter, ABorderDraggedToTheEdgeRemovesThePanesBeyondIt) {
    struct Case {
        TWindowDivideState state;
        QPoint from, to;
        int32_t focus;
        TWindowDivideState after;
        Log copies;
    };
    const std::vector<Case> cases = {
        {wdVDouble, {100, 300}, {100, 595}, 1, wdSingle, {}},
        {wdVDouble, {100, 300}, {100, 3}, 1, wdSingle, {"1<-2 x", "1<-2 y"}},
        {wdHDouble, {400, 100}, {3, 100}, 2, wdSingle, {"1<-2 x", "1<-2 y"}},
        // The cross's meeting point into the top-left corner leaves the bottom-right pane.
        {wdCross, {400, 300}, {1, 1}, 1, wdSingle, {"1<-4 x", "1<-4 y"}},
        {wdCross, {400, 300}, {400, 597}, 4, wdHDouble, {"2<-3 x", "2<-3 y"}},
        {wdCross, {400, 100}, {2, 100}, 3, wdVDouble, {"1<-3 x", "1<-3 y", "2<-4 x", "2<-4 y"}},
        // A drag always lets the remaining pane of the divided side take the other's line.
        {wdRightDouble, {600, 300}, {600, 2}, 2, wdHDouble, {"2<-3 x", "2<-3 y", "1<-2 y"}},
        // The first border of the triple released below the second removes the middle pane.
        {wdVTriple, {100, 300}, {100, 500}, 1, wdVDouble, {"2<-3 x", "2<-3 y"}},
        {wdVTriple, {100, 449}, {100, 100}, 3, wdVDouble, {"2<-3 x", "2<-3 y"}},
    };
    for (const Case& k : cases) {
        Shown s(Lines(300), k.state);
        LoggingEditors* box = s.box;
        box->ResetFocus(k.focus);
        const int32_t yb = box->FSplitPosYB;
        int saved = 0;
        box->OnWindowSaved = [&](QWidget*) { ++saved; };
        QTest::mouseMove(box, k.from);
        QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, k.from);
        QTest::mouseMove(box, k.to);
        // The line never comes closer than 8 pixels to an edge.
        EXPECT_FALSE(box->LineRects().empty()) << int(k.state);
        for (int32_t v : {box->FSplitPosX, box->FSplitPosXB})
            EXPECT_TRUE(v >= 8 && v <= 792) << int(k.state) << " x " << v;
        for (int32_t v : {box->FSplitPosY, box->FSplitPosYB})
            EXPECT_TRUE(v >= 8 && v <= 592) << int(k.state) << " y " << v;
        box->log.clear();
        QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, k.to);
        const std::string where = std::to_string(int(k.state)) + " to " + std::to_string(k.to.x()) + "," +
                                  std::to_string(k.to.y());
        EXPECT_EQ(box->WindowDivideState(), k.after) << where;
        EXPECT_EQ(box->FWinCount, TControlsBase::WinCountOf(k.after)) << where;
        EXPECT_EQ(box->log, k.copies) << where;
        for (int32_t i = box->FWinCount + 1; i <= 4; ++i)
            EXPECT_EQ(s.Pane(i), nullptr) << where << " pane " << i;
        if (k.state == wdVTriple && k.to.y() > yb) {
            EXPECT_EQ(box->FSplitPosY, yb) << where;
        }
        // The restore command returns to the layout before the drag, not saved by the drag itself.
        EXPECT_EQ(box->FRestoreWindow.State, uint8_t(k.state)) << where;
        EXPECT_EQ(box->FTempRestoreWindow, nullptr) << where;
        EXPECT_EQ(saved, 0) << where;
    }
}

TEST(Splitter, AFourWayDragMovesBothBordersOfTheCross) {
    Shown s(Lines(100), wdCross);
    LoggingEditors* box = s.box;
    Drag(box, QPoint(400, 300), QPoint(250, 150));
    EXPECT_EQ(box->WindowDivideState(), wdCross);
    EXPECT_EQ(box->FSplitPosX, 250);
    EXPECT_EQ(box->FSplitPosY, 150);
    EXPECT_EQ(s.Pane(4)->geometry(), QRect(252, 152, 548, 448));
    // A border only moved: the layout to restore is not the one before this drag.
    EXPECT_NE(box->FTempRestoreWindow, nullptr);
}

TEST(Splitter, ErasingModeRemovesBordersClickByClickUntilOnePaneIsLeft) {
    LoadEraseCursors();
    std::vector<uint32_t> beeps;
    plat::SetBeepHook([&](uint32_t k) { beeps.push_back(k); });
    Shown s(Lines(300), wdCross);
    LoggingEditors* box = s.box;
    const QPixmap erasing = CursorOf(crErase).pixmap();
    ASSERT_FALSE(erasing.isNull());
    box->SetChangeWindowMethod(cwmDelBorder);
    box->CombineWindow();
    for (int32_t i = 1; i <= 4; ++i)
        EXPECT_EQ(s.Pane(i)->cursor().pixmap().toImage(), erasing.toImage()) << "pane " << i;
    box->ResetFocus(2);
    // The left half of the horizontal border: the left column joins, pane 2's text stays in pane 1.
    QTest::mouseMove(box, QPoint(100, 300));
    EXPECT_EQ(box->OwnCursor(), crOkErase);
    box->log.clear();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(100, 300));
    EXPECT_EQ(box->WindowDivideState(), wdRightDouble);
    EXPECT_EQ(box->log, (Log{"1<-2 x", "1<-2 y", "3<-2 y", "2<-3 x", "2<-3 y", "3<-4 x", "3<-4 y"}));
    EXPECT_EQ(box->ChangeWindowMethod(), cwmDelBorder);
    EXPECT_EQ(s.Pane(4), nullptr);
    EXPECT_EQ(box->FocusControl(), 1);
    // The full-height border only beeps.
    QTest::mouseMove(box, QPoint(400, 100));
    EXPECT_EQ(box->OwnCursor(), crNoErase);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(400, 100));
    EXPECT_EQ(box->WindowDivideState(), wdRightDouble);
    EXPECT_EQ(beeps.size(), 1u);
    // The right half's border, then the last one: the mode ends with one pane.
    QTest::mouseMove(box, QPoint(600, 300));
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(600, 300));
    EXPECT_EQ(box->WindowDivideState(), wdHDouble);
    EXPECT_EQ(box->ChangeWindowMethod(), cwmDelBorder);
    QTest::mouseMove(box, QPoint(400, 100));
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(400, 100));
    EXPECT_EQ(box->WindowDivideState(), wdSingle);
    EXPECT_EQ(box->ChangeWindowMethod(), cwmNone);
    EXPECT_EQ(box->ControlsCursor(), crIBeam);
    EXPECT_EQ(s.Pane(1)->cursor().shape(), Qt::IBeamCursor);
    plat::SetBeepHook(nullptr);
}

TEST(Splitter, AClickInAPaneEndsErasingMode) {
    Shown s(Lines(10), wdVDouble);
    s.box->SetChangeWindowMethod(cwmDelBorder);
    s.box->CombineWindow();
    QTest::mouseClick(s.Pane(2), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(s.box->ChangeWindowMethod(), cwmNone);
    EXPECT_EQ(s.box->WindowDivideState(), wdVDouble);
    EXPECT_EQ(s.box->ControlsCursor(), crIBeam);
}

TEST(Splitter, TheDragLineInvertsThePanesInACheckerPattern) {
    Shown s(QString(), wdSingle);
    TEditors* box = s.box;
    QCoreApplication::processEvents();
    const QImage before = box->grab().toImage();
    box->DivideWindow(dwDivideVert);
    QTest::mouseMove(box, QPoint(400, 200));
    QCoreApplication::processEvents();
    const QImage during = box->grab().toImage();
    const QRect bar(0, 196, 800, 8);
    ASSERT_EQ(box->LineRects(), std::vector<QRect>{bar});
    int inverted = 0, kept = 0;
    for (int y = bar.top(); y <= bar.bottom(); ++y)
        for (int x = 100; x < 700; ++x) {
            const QRgb a = before.pixel(x, y) & 0xFFFFFF, b = during.pixel(x, y) & 0xFFFFFF;
            if ((x + y) % 2 == 0)
                inverted += b == (a ^ 0xFFFFFF);
            else
                kept += b == a;
        }
    EXPECT_EQ(inverted, 600 * 8 / 2);
    EXPECT_EQ(kept, 600 * 8 / 2);
    // Nothing outside the bar changes.
    EXPECT_EQ(during.copy(0, 0, 800, 190), before.copy(0, 0, 800, 190));
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(400, 200));
    EXPECT_TRUE(box->LineRects().empty());
    EXPECT_EQ(box->WindowDivideState(), wdVDouble);
    EXPECT_EQ(box->FSplitPosY, 200);
}

TEST(Splitter, AFoldedContainerKeepsItsBordersForWhenItOpensAgain) {
    Shown s(Lines(200), wdCross);
    TEditors* box = s.box;
    box->FSplitPosX = 250;
    box->FSplitPosY = 180;
    box->ChangeWindow(false);
    // A window folded to its title bar while another one comes to the front, then back.
    for (const QSize& folded : {QSize(112, 0), QSize(0, 0)}) {
        box->resize(folded);
        box->resize(800, 600);
        EXPECT_EQ(box->FSplitPosX, 250);
        EXPECT_EQ(box->FSplitPosY, 180);
        EXPECT_EQ(s.Pane(1)->geometry(), QRect(0, 0, 248, 178));
        EXPECT_EQ(s.Pane(4)->geometry(), QRect(252, 182, 548, 418));
    }
}

TEST(Splitter, ADivisionByNameShowsItsDragLineInTheMiddleAtOnce) {
    Shown s(QString(), wdSingle);
    TEditors* box = s.box;
    box->FSplitPosX = box->FSplitPosY = 0;
    box->SetChangeWindowMethod(cwmDirectly);
    box->SetWindowDivideState(wdCross);
    // No mouse move yet: the cross of the line stands in the middle.
    EXPECT_EQ(box->LineRects(), (std::vector<QRect>{QRect(0, 296, 800, 8), QRect(396, 0, 8, 600)}));
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    EXPECT_EQ(box->FSplitPosX, 300);
    EXPECT_EQ(box->FSplitPosY, 200);
}

TEST(Splitter, DividingIntoThreeRowsShowsBothNewBorders) {
    Shown s(QString(), wdSingle);
    TEditors* box = s.box;
    box->SetChangeWindowMethod(cwmDirectly);
    box->SetWindowDivideState(wdVTriple);
    QTest::mouseMove(box, QPoint(400, 220));
    // The second border halfway between the first and the bottom edge.
    EXPECT_EQ(box->FSplitPosYB, 410);
    EXPECT_EQ(box->LineRects(), (std::vector<QRect>{QRect(0, 216, 800, 8), QRect(0, 406, 800, 8)}));
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(400, 220));
    EXPECT_EQ(box->WindowDivideState(), wdVTriple);
    EXPECT_EQ(box->ChangeWindowMethod(), cwmNone);
    EXPECT_EQ(s.Pane(2)->geometry(), QRect(0, 222, 800, 186));
    EXPECT_EQ(s.Pane(3)->geometry(), QRect(0, 411, 800, 188));
}

} // namespace
