// Scroll offsets kept at whole cells and lines, the extents and the ratio onto the scroll bars,
// the invalid areas of a change, and scrolling with real wheel and scroll-bar events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <QDir>
#include <algorithm>
#include <cmath>

#include "Editors_Load.h"
#include "TestSupport.h"
#include "ViewTestUtil.h"
#include "editor/view/Editors_BlockText.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Invalid.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Scroll.h"

namespace {

QString Lines(int n) {
    QString s;
    for (int i = 0; i < n; ++i)
        s += QStringLiteral("line %1\n").arg(i);
    return s + QChar(0xFFFF);
}

// A shown pane over n lines, its first paint done.
struct ShownDoc : ViewDoc {
    explicit ShownDoc(int n, int w = 400, int h = 300) {
        Build({Lines(n)});
        c->C_CursorOption = TCursorOptions{};
        ed->resize(w, h);
        ed->show();
        QCoreApplication::processEvents();
        ed->FDirtyRegion = QRegion();
    }
};

TEST(Scroll, OffsetsAreClampedAndRoundedUpToWholeCellsAndLines) {
    ShownDoc d(100);
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    SetScrollY(&e, -1000, 160);
    EXPECT_EQ(e.FCurrentScrollY, 0);
    const int64_t top = e.FMaxScrollY - e.FMarginY + c.C_LineHeight;
    SetScrollY(&e, 1000000000000LL, 0);
    EXPECT_EQ(e.FCurrentScrollY, (top + c.C_LineHeight - 1) / c.C_LineHeight * c.C_LineHeight);
    SetScrollY(&e, 33, e.FCurrentScrollY);
    EXPECT_EQ(e.FCurrentScrollY, 48);
    EXPECT_EQ(e.FVisibleFirstLine, 3);
    EXPECT_EQ(e.FMarginYA, e.FMarginY - 48);

    c.C_SpaceCharWidth = 7;
    e.FMaxScrollX = 100000;
    SetScrollX(&e, 13, 0);
    EXPECT_EQ(e.FCurrentScrollX, 14);
    EXPECT_EQ(e.FMarginXA, e.FMarginX - 14);
    SetScrollX(&e, -1000, 14);
    EXPECT_EQ(e.FCurrentScrollX, 0);
}

TEST(Scroll, TheRatioMapsTallDocumentsOntoTheBar) {
    ShownDoc d(10);
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    e.FUseVScrollBar = usShow;
    VScrollInfo(&e); // the bar shows now, so the layout keeps the extent set below
    e.FMaxScrollY = 3LL << 31;
    const long double r = GetScrollY_Ratio(&e);
    EXPECT_NEAR(double(r), 3.0 * 2147483648.0 / 2147483647.0, 1e-9);
    VScrollInfo(&e);
    QScrollBar* bar = e.FVScrollBar;
    const int64_t max = int64_t(bar->maximum()) + bar->pageStep() - 1;
    EXPECT_EQ(max, int64_t((e.FMaxScrollY - e.FMarginY) / r));
    EXPECT_GT(max, 2147483647LL - e.FMarginY);
    // A thumb at 1000 is 1000 x R pixels, rounded up to a line.
    WMVScroll(&e, SB_THUMBTRACK, 1000);
    const int64_t raw = int64_t(1000 * r);
    EXPECT_EQ(e.FCurrentScrollY, (raw + c.C_LineHeight - 1) / c.C_LineHeight * c.C_LineHeight);
    EXPECT_EQ(bar->sliderPosition(), int(e.FCurrentScrollY / r));

    e.FMaxScrollY = 10000000000LL;
    e.FCurrentScrollY = 4656612864LL;
    EXPECT_NEAR(double(VScrollThumbPos(&e, e.FCurrentScrollY)), 4656612864.0 / (1e10 / 2147483647.0), 1.0);
    e.FMaxScrollY = 30000; // below 32768 the thumb is the offset itself
    EXPECT_EQ(VScrollThumbPos(&e, 4800), 4800);
}

TEST(Scroll, ExtentsByWrapModeAndBarMode) {
    ShownDoc d(3, 400, 600);
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_WordWrap = true;
    c.C_WordWrapLength = 80;
    EXPECT_EQ(GetLineEndPosMax(&e), 680);
    c.C_WordWrap = false;
    EXPECT_EQ(GetLineEndPosMax(&e), 2097157 * c.C_MaxSpaceCharWidthA);

    // Three rows in a tall pane: the range covers the window's rows; the bar is off while not scrolled.
    e.FUseVScrollBar = usShowUnenable;
    e.FVScrollBarEnabled = true;
    CalcMaxScrollY(&e);
    const int64_t rows = (e.FClientHeight - e.FMarginY) / c.C_LineHeight + 1;
    EXPECT_EQ(e.FMaxScrollY, rows * c.C_LineHeight + e.FMarginY);
    EXPECT_FALSE(e.FVScrollBarEnabled);

    // The free vertical cursor 200 rows below the text extends the range to it.
    c.C_CursorOption = TCursorOptions{coFreeCursor_Vert};
    c.C_CurCharY = 200;
    CalcMaxScrollY(&e);
    EXPECT_EQ(e.FMaxScrollY, 201 * c.C_LineHeight + e.FMarginY);
}

TEST(Scroll, MarginsOfAPaneInAControlWithTwoPanes) {
    TEditors box;
    box.FWinCount = 2;
    TCustomEditor* one = box.FEditor[1];
    one->FCommon->C_LeftMargin = 0;
    one->FCommon->C_ActiveSignPos = 1;
    one->FCommon->C_ActiveSignThickness = 3;
    one->FShowVScale = false;
    one->CalcMarginX();
    EXPECT_EQ(one->FMarginX, 5);
    box.FWinCount = 1;
    one->CalcMarginX();
    EXPECT_EQ(one->FMarginX, 0);
}

TEST(Invalid, PartialInvalidateClipsToTheVisibleLines) {
    ShownDoc d(100);
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    const int32_t h = c.C_LineHeight;
    // X1 = -1 reaches x 0, X2 = -1 the right edge.
    e.PartialInvalidate(-1, -1, 3, 2);
    EXPECT_EQ(e.FDirtyRegion, QRegion(QRect(0, int(GetPosY(&e, 2)), e.FClientWidth, 2 * h)));
    e.FDirtyRegion = QRegion();
    e.PartialInvalidate(16, 40, 1, 1);
    EXPECT_EQ(e.FDirtyRegion, QRegion(QRect(e.FMarginXA + 16, int(GetPosY(&e, 1)), 24, h)));
    e.FDirtyRegion = QRegion();

    SetScrollY(&e, 20 * h, 0);
    e.FDirtyRegion = QRegion();
    e.PartialInvalidate(0, -1, 2, 5); // above the window
    EXPECT_TRUE(e.FDirtyRegion.isEmpty());
    e.PartialInvalidate(0, -1, 2, -1); // to the end: from the first visible line down
    EXPECT_EQ(e.FDirtyRegion.boundingRect().top(), e.FMarginY);
    EXPECT_EQ(e.FDirtyRegion.boundingRect().bottom(), e.FClientHeight - 1);
}

TEST(Invalid, AnEditRepaintsItsRowsOrEverythingBelowWhenTheLineCountChanged) {
    ShownDoc d(100);
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    const int32_t h = c.C_LineHeight;
    DoInvalidate(&e, 4, 4, c.C_LastLine, 4, 0);
    EXPECT_EQ(e.FDirtyRegion.boundingRect(),
              QRect(e.FMarginX, int(GetPosY(&e, 4)), e.FClientWidth - e.FMarginX, h));
    e.FDirtyRegion = QRegion();
    DoInvalidate(&e, 4, 5, c.C_LastLine - 1, 4, 1);
    EXPECT_TRUE(c.C_LastLineChanged);
    EXPECT_EQ(e.FDirtyRegion.boundingRect().top(), int(GetPosY(&e, 4)));
    EXPECT_EQ(e.FDirtyRegion.boundingRect().bottom(), e.FClientHeight - 1);

    // A pane that is not showing keeps its paint state.
    ViewDoc hidden;
    hidden.Build({Lines(10)});
    hidden.ed->FDoPaint = false;
    hidden.ed->PartialInvalidate(0, -1, 0, -1);
    EXPECT_FALSE(hidden.ed->FDoPaint);
    EXPECT_TRUE(hidden.ed->FDirtyRegion.isEmpty());
}

TEST(Scroll, TheWheelScrollsAndKeepsTheCaretsScreenRow) {
    ShownDoc d(200);
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    SetCurCharXYA(&e, 2, 5, true);
    const int64_t screenY = e.FCurrentY;
    const QPointF at(50, 50);
    QWheelEvent down(at, e.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&e, &down);
    const int lines = QApplication::wheelScrollLines();
    EXPECT_EQ(e.FCurrentScrollY, int64_t(lines) * c.C_LineHeight);
    EXPECT_EQ(e.FVisibleFirstLine, lines);
    EXPECT_EQ(c.C_CurCharY, 5 + lines);
    EXPECT_EQ(e.FCurrentY, screenY);

    // With the fixed-position option the caret stays on its character.
    c.C_CursorOption = TCursorOptions{coFixedPosCursor};
    QWheelEvent up(at, e.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&e, &up);
    EXPECT_EQ(e.FCurrentScrollY, 0);
    EXPECT_EQ(c.C_CurCharY, 5 + lines);
}

TEST(Scroll, ScrollBarClicksAndDragsScrollThePane) {
    ShownDoc d(500);
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    QScrollBar* bar = e.FVScrollBar;
    ASSERT_TRUE(bar->isVisible());
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = Qt::Vertical;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.pageStep = bar->pageStep();
    opt.singleStep = bar->singleStep();
    const QRect handle =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    // A click below the handle pages down.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(handle.center().x(), handle.bottom() + 5));
    const int64_t page = AdjustPosY(&e, e.FClientHeight - e.FMarginY - c.C_LineHeight - 1);
    EXPECT_EQ(e.FCurrentScrollY, page);
    EXPECT_EQ(bar->value(), int(e.FCurrentScrollY));
    // Dragging the handle tracks the thumb to whole lines.
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    const QRect moved =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    QTest::mousePress(bar, Qt::LeftButton, {}, moved.center());
    QTest::mouseMove(bar, moved.center() + QPoint(0, 40));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, moved.center() + QPoint(0, 40));
    EXPECT_GT(e.FCurrentScrollY, page);
    EXPECT_EQ(e.FCurrentScrollY % c.C_LineHeight, 0);
    EXPECT_EQ(e.FVisibleFirstLine, e.FCurrentScrollY / c.C_LineHeight);
}

} // namespace

namespace {

TEST(Scroll, HighestVisibleLogicalLineCountsLineStartsAndRowsBeyondTheText) {
    ViewDoc d;
    // Wrapped at 4 cells: four rows of the first line, then "xy" and the end mark.
    d.Build({QStringLiteral("\u3042\u3044\u3046\u3048\u304A\u304B\u304D\nxy\n") + QChar(0xFFFF)}, 4);
    TCustomEditor& e = *d.ed;
    d.c->C_ShowWordWrapOnlyReturn = true;
    e.FVisibleFirstLine = 1;
    e.FVisibleFirstMassLine = 1;
    e.FVisibleFirstReturnCharY = 0;
    e.FVisibleLastLine = 7;
    e.CalcMaxVisibleReturnCharY();
    EXPECT_EQ(e.FMaxVisibleReturnCharY, 4); // lines 1 and 2 start on rows 4 and 5; rows 6 and 7 lie beyond
    d.c->C_ShowWordWrapOnlyReturn = false;
    e.CalcMaxVisibleReturnCharY();
    EXPECT_EQ(e.FMaxVisibleReturnCharY, 7);
}

} // namespace

namespace {

TEST(Scroll, ATimerScrollMovesTheImageAndMarksOnlyTheUncoveredStrip) {
    ShownDoc d(100);
    TCustomEditor& e = *d.ed;
    const QRect area = e.FVScrollRect;
    const QPoint dot(area.left() + 30, area.top() + 20);
    e.FBackImage.setPixel(dot, qRgb(255, 0, 0));
    // Besides the strip, the margin between the ruler and the text is painted again.
    const QRegion margin(QRect(e.FScaleX, area.top(), e.FMarginX - e.FScaleX, area.height()));
    e.FTimerActive = taVert;
    e.ScrollA(area, 0, 16);
    EXPECT_EQ(e.FBackImage.pixel(dot + QPoint(0, 16)), qRgb(255, 0, 0));
    EXPECT_EQ(e.FDirtyRegion, QRegion(QRect(area.left(), area.top(), area.width(), 16)) + margin);
    e.FDirtyRegion = QRegion();
    e.ScrollA(area, 0, -16); // back up: the strip at the bottom is uncovered
    EXPECT_EQ(e.FBackImage.pixel(dot), qRgb(255, 0, 0));
    EXPECT_EQ(e.FDirtyRegion, QRegion(QRect(area.left(), area.bottom() - 15, area.width(), 16)) + margin);
    e.FTimerActive = taNone;
}

} // namespace

namespace {

// A sideways scroll moves the pixels inside the pane's own image: the strip left of the area and the
// rows below it keep theirs, and the moved dots land where the offset says, both ways.
TEST(Scroll, ASidewaysScrollMovesThePixelsInsideTheSameImage) {
    ShownDoc d(100);
    TCustomEditor& e = *d.ed;
    const QRect area = e.FHScrollRect;
    const uchar* bits = e.FBackImage.constBits();
    const QPoint left(area.left() - 1, area.top() + 5), dot(area.left() + 60, area.top() + 7);
    const QPoint last(area.right(), area.bottom());
    if (area.left() > 0) e.FBackImage.setPixel(left, qRgb(0, 0, 255));
    e.FBackImage.setPixel(dot, qRgb(255, 0, 0));
    e.FBackImage.setPixel(last, qRgb(0, 255, 0));
    // Besides the strip, the margin above the text is painted again.
    const QRegion margin(QRect(area.left(), e.FScaleY, area.width(), e.FMarginY - e.FScaleY));
    e.FTimerActive = taHorz;
    e.ScrollA(area, -24, 0);
    EXPECT_EQ(e.FBackImage.pixel(dot - QPoint(24, 0)), qRgb(255, 0, 0));
    EXPECT_EQ(e.FBackImage.pixel(last - QPoint(24, 0)), qRgb(0, 255, 0));
    EXPECT_EQ(e.FDirtyRegion, QRegion(QRect(area.right() - 23, area.top(), 24, area.height())) + margin);
    e.FDirtyRegion = QRegion();
    e.ScrollA(area, 24, 0);
    EXPECT_EQ(e.FBackImage.pixel(dot), qRgb(255, 0, 0));
    EXPECT_EQ(e.FDirtyRegion, QRegion(QRect(area.left(), area.top(), 24, area.height())) + margin);
    if (area.left() > 0) {
        EXPECT_EQ(e.FBackImage.pixel(left), qRgb(0, 0, 255));
    }
    EXPECT_EQ(e.FBackImage.constBits(), bits);
    e.FTimerActive = taNone;
}

} // namespace

// A shown pane over a file of many small blocks loaded into its own work folder, every block kept
// in a swap file.
struct SwappedDoc {
    testsupport::TFixedCharMeasurer measurer;
    std::unique_ptr<TCustomEditor> ed = std::make_unique<TCustomEditor>();
    TCommonData* c = ed->FCommon;

    SwappedDoc() {
        ed->SetMeasurer(&measurer);
        ed->SetCharSize(true);
        ed->SetStrMassLengthPower(200);
        const QString work = testsupport::PathInHome(QStringLiteral("work/s/x")).chopped(1);
        QDir().mkpath(work);
        c->C_MainUseWorkDir = work;
        QString s;
        for (int i = 0; i < 3000; ++i)
            s += QStringLiteral("行%1 日本語のテキスト\r\n").arg(i);
        const QString p = testsupport::PathInHome(QStringLiteral("in/many.txt"));
        testsupport::WriteFile(p, s.toUtf8());
        c->C_Lines->Clear();
        c->C_UseMassNumes->SetBoolsLength(0);
        c->C_LastLine = c->C_LastReturnCharY = c->C_LastCharIndex = c->C_LastMassFileNameNum = -1;
        Open_OpenFile(ed.get());
        loaded = LoadAllFile(ed.get(), p, ccUTF8, 123, 0, false, 0, -1, false, nullptr);
        SetLinesInfoFromFile(ed.get());
        Close_OpenFile(ed.get());
        c->C_CursorOption = TCursorOptions{};
        ed->resize(400, 300);
        ed->show();
        QCoreApplication::processEvents();
    }
    // The blocks holding their text.
    std::vector<int32_t> Resident() const {
        std::vector<int32_t> r;
        for (int32_t k = 0; k < c->C_Lines->Count(); ++k)
            if (!c->C_Lines->Get(k)->MassStr.isEmpty()) r.push_back(k);
        return r;
    }
    std::vector<int32_t> InUse() const {
        std::vector<int32_t> r = c->C_CurrentUsingStrMasses;
        std::sort(r.begin(), r.end());
        r.erase(std::unique(r.begin(), r.end()), r.end());
        return r;
    }
    // Whether every block holding its text is one in use.
    bool NothingLoadedOutsideInUse() const {
        const std::vector<int32_t> inUse = InUse();
        for (int32_t k : Resident())
            if (!std::binary_search(inUse.begin(), inUse.end(), k)) return false;
        return true;
    }
    bool loaded = false;
};

TEST(ScrollBlocks, AJumpKeepsTheNewTopBlockForThePaintAndNoOtherBlockLoaded) {
    SwappedDoc d;
    ASSERT_TRUE(d.loaded);
    ASSERT_GT(d.c->C_Lines->Count(), 40);
    TCustomEditor& e = *d.ed;
    ASSERT_FALSE(d.InUse().empty());
    EXPECT_TRUE(d.NothingLoadedOutsideInUse());
    const int64_t h = d.c->C_LineHeight;
    // Jumps without a paint between them, forwards and back: the first ones keep their new top's
    // block loaded and in use; nothing outside the blocks in use stays loaded, and those stay few
    // however many jumps come before a paint.
    const std::vector<int64_t> jumps = {2500, 1200, 2900, 40, 700, 2200, 300, 2700, 1500, 900, 2000, 1800};
    for (size_t i = 0; i < jumps.size(); ++i) {
        const int64_t line = jumps[i];
        SCOPED_TRACE(line);
        SetScrollY(&e, line * h, e.FCurrentScrollY);
        EXPECT_EQ(e.FVisibleFirstLine, line);
        const int32_t top = e.FVisibleFirstMassIndex;
        const std::vector<int32_t> inUse = d.InUse();
        if (i < 5) {
            EXPECT_FALSE(d.c->C_Lines->Get(top)->MassStr.isEmpty());
            EXPECT_TRUE(std::binary_search(inUse.begin(), inUse.end(), top));
        }
        EXPECT_TRUE(d.NothingLoadedOutsideInUse());
        EXPECT_LE(inUse.size(), 16u);
    }
    QCoreApplication::processEvents();
    // The paint's list of blocks in use replaces the one the jumps grew: the shown blocks and the caret's.
    const std::vector<int32_t> inUse = d.InUse();
    for (int32_t k = e.FVisibleFirstMassIndex; k <= e.FVisibleLastMassIndex; ++k)
        EXPECT_TRUE(std::binary_search(inUse.begin(), inUse.end(), k)) << k;
    EXPECT_LE(inUse.size(), size_t(e.FVisibleLastMassIndex - e.FVisibleFirstMassIndex + 2));
    EXPECT_TRUE(d.NothingLoadedOutsideInUse());
    // The top's block reads as the text of its lines.
    const TBlockText top(&e, e.FVisibleFirstMassIndex);
    EXPECT_TRUE(top.Text().contains(QStringLiteral("行1800 日本語")));
}
