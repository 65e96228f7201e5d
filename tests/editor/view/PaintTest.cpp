// The pane's paint: skipped paints, the lines a region covers, the end-of-file line, the active-pane
// sign, the blocks that stay in memory after the panes paint, a scroll that repaints only the
// uncovered strip, and the first visible row found again from its logical line.
#include <gtest/gtest.h>

#include <QTest>
#include <stdexcept>

#include "PaintTestUtil.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Scroll.h"

namespace {

// The text payloads of Log's text entries, joined.
QString JoinedText(const QStringList& Log) {
    QString s;
    for (const QString& t : Entries(Log, QStringLiteral("text")))
        s += t.section(u' ', 3);
    return s;
}

TEST(Paint, SkippedPaintsDrawNothing) {
    PaintDoc d({NumberedLines(20)});
    TCustomEditor& e = *d.ed;
    const QRegion all(0, 0, e.FClientWidth, e.FClientHeight);
    d.c->C_MoveToSearchedWord = 2;
    EXPECT_TRUE(d.PaintRecorded(all).isEmpty());
    EXPECT_EQ(d.c->C_MoveToSearchedWord, 1);
    d.c->C_MoveToSearchedWord = 0;
    // The paint that follows the setting of the scroll bars is skipped once.
    e.FDidSetScrollBar = e.FSizeChanged = true;
    EXPECT_TRUE(d.PaintRecorded(all).isEmpty());
    EXPECT_FALSE(e.FDidSetScrollBar);
    EXPECT_FALSE(e.FSizeChanged);
    EXPECT_FALSE(d.PaintRecorded(all).isEmpty());
}

TEST(Paint, ARegionDrawsOnlyTheLinesItCovers) {
    PaintDoc d({NumberedLines(20)});
    TCustomEditor& e = *d.ed;
    const int32_t h = d.c->C_LineHeight;
    const QRect row2(e.FMarginX, int32_t(GetPosY(&e, 2)), e.FClientWidth - e.FMarginX, h);
    const QString text = JoinedText(d.PaintRecorded(QRegion(row2)));
    EXPECT_TRUE(text.startsWith(QStringLiteral("line 2"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("line 1")));
    EXPECT_FALSE(text.contains(QStringLiteral("line 3")));
    // Nothing of the text area in a paint of the ruler's strip alone.
    d.ed->SetShowVScale(true);
    QCoreApplication::processEvents();
    for (const QString& t : Entries(d.PaintRecorded(QRegion(e.FVScaleRect)), QStringLiteral("text")))
        EXPECT_TRUE(t.startsWith(QStringLiteral("text 3,"))) << t.toStdString();
}

TEST(Paint, AColourLineRepaintsOneLineInTheGivenColours) {
    PaintDoc d({NumberedLines(20)});
    TCustomEditor& e = *d.ed;
    const QStringList log = d.Recorded([&] { DrawColorLine(&e, 0x000000FF, 0x00FF0000, false, 0, 2); });
    const int32_t y = int32_t(GetPosY(&e, 2));
    EXPECT_TRUE(log.contains(QStringLiteral("fill %1,%2,%3,%4 #0000ff")
                                 .arg(e.FMarginXA)
                                 .arg(y + d.c->C_CharVertPos)
                                 .arg(e.FClientWidth - e.FMarginXA)
                                 .arg(d.c->C_CharHeight)));
    QString text;
    for (const QString& t : Entries(log, QStringLiteral("text"))) {
        EXPECT_TRUE(t.contains(QStringLiteral(" #ff0000 "))) << t.toStdString();
        text += t.section(u' ', 3);
    }
    EXPECT_TRUE(text.startsWith(QStringLiteral("line 2"))) << text.toStdString();
    EXPECT_FALSE(d.c->C_ColorLineDrawing);
}

// A surface whose text output fails.
struct FailingSurface : testsupport::TRecordingDrawSurface {
    void TextOut(int32_t, int32_t, const QString&) override { throw std::runtime_error("text"); }
};

TEST(Paint, AFailingDrawingLeavesTheClipFontAndPaintFlagsAsBefore) {
    PaintDoc d({NumberedLines(20)});
    TCustomEditor& e = *d.ed;
    e.SetShowVScale(true);
    QCoreApplication::processEvents();
    FailingSurface failing;
    e.FCanvas = &failing;
    e.FClipHandle = QRegion(0, 0, e.FClientWidth, e.FClientHeight);
    d.c->C_TextChanged = true;
    EXPECT_THROW(e.Paint(), std::runtime_error);
    e.FCanvas = nullptr;
    EXPECT_FALSE(e.FPainting);
    EXPECT_FALSE(e.FDrawBeginLine);
    EXPECT_FALSE(d.c->C_TextChanged); // the change flags are consumed also by a failed paint
    EXPECT_TRUE(e.FCanvasClip.isEmpty());
    // The last clip and font the surface was given are the paint's starting ones.
    QStringList clips = Entries(failing.Log, QStringLiteral("clip")),
                fonts = Entries(failing.Log, QStringLiteral("font"));
    ASSERT_FALSE(clips.isEmpty());
    EXPECT_EQ(clips.last(), QStringLiteral("clip 0,0,0,0"));
    ASSERT_FALSE(fonts.isEmpty());
    EXPECT_EQ(fonts.last(), QStringLiteral("font ") + e.FFont.family());
}

TEST(Paint, AFocusedListDrawsTheCaretRowInTheSelectedTextColours) {
    PaintDoc d({NumberedLines(20)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_DefinedFontColors[fcSelectText] = 0x000000FF;
    c.C_DefinedBackColors[fcSelectText] = 0x00FF0000;
    c.C_CurCharY = 2;
    c.C_DrawFirstLine = 0;
    c.C_DrawLastLine = 4;
    for (bool focus : {true, false}) {
        QStringList red;
        for (const QString& t :
             Entries(d.Recorded([&] { DrawEditRectNoneA(&e, 0, 4, focus); }), QStringLiteral("text")))
            if (t.contains(QStringLiteral(" #ff0000 "))) red << t.section(u' ', 3);
        if (focus)
            EXPECT_TRUE(red.join(QString()).startsWith(QStringLiteral("line 2")))
                << red.join(u'|').toStdString();
        else
            EXPECT_TRUE(red.isEmpty()) << red.join(u'|').toStdString();
    }
}

TEST(Paint, TheEndOfFileLineLiesBelowTheLastLineOnlyWhenItShows) {
    PaintDoc d({QStringLiteral("a\nb\nc") + QChar(0xFFFF)});
    TCustomEditor& e = *d.ed;
    d.c->C_ShowOption.Include(soEOFLine);
    d.c->C_EOFLineColor = 0x000000FF;
    const QRegion all(0, 0, e.FClientWidth, e.FClientHeight);
    const int32_t y = int32_t(GetPosY(&e, 3)) + 1;
    QStringList red;
    for (const QString& l : Entries(d.PaintRecorded(all), QStringLiteral("line")))
        if (l.endsWith(QStringLiteral("#ff0000"))) red << l;
    EXPECT_EQ(
        red,
        QStringList(
            {QStringLiteral("line %1,%2-%3,%2 #ff0000").arg(e.FScaleX).arg(y).arg(e.FClientWidth - 1),
             QStringLiteral("line %1,%2-%3,%2 #ff0000").arg(e.FScaleX).arg(y + 1).arg(e.FClientWidth - 1)}));

    PaintDoc tall({NumberedLines(100)});
    tall.c->C_ShowOption.Include(soEOFLine);
    tall.c->C_EOFLineColor = 0x000000FF;
    EXPECT_FALSE(tall.PaintRecorded(all).join(u'\n').contains(QStringLiteral("#ff0000")));
}

// Blocks of Lines lines each, "b<k> l<i>", in a record shared by the panes of a control.
void BuildBlocks(TCommonData& c, int Blocks, int Lines) {
    c.C_Lines->Clear();
    int64_t chars = 0;
    for (int k = 0; k < Blocks; ++k) {
        auto* m = new TStrMass;
        for (int i = 0; i < Lines; ++i)
            m->MassStr += QStringLiteral("b%1 l%2\n").arg(k).arg(i);
        if (k == Blocks - 1) m->MassStr[m->MassStr.size() - 1] = QChar(0xFFFF);
        m->CharCount = int32_t(m->MassStr.size());
        m->LineCount = m->ReturnCount = Lines;
        m->LineInfo.assign(size_t(Lines), LI_LINE);
        chars += m->CharCount;
        c.C_Lines->Add(m);
    }
    c.C_LastLine = c.C_LastReturnCharY = int64_t(Blocks) * Lines - 1;
    c.C_LastCharIndex = chars - 1;
    c.C_CurrentUsingStrMasses.clear();
}

TEST(Paint, AfterTwoPanesPaintTheBlocksEitherShowsStayListed) {
    testsupport::TFixedCharMeasurer measurer;
    TEditors box;
    box.FWinCount = 2;
    auto* one = new TCustomEditor(&box, nullptr, 1);
    auto* two = new TCustomEditor(&box, one->FCommon, 2);
    box.FEditor[1] = one;
    box.FEditor[2] = two;
    one->SetMeasurer(&measurer);
    two->SetMeasurer(&measurer);
    one->SetCharSize(true);
    TCommonData& c = *one->FCommon;
    BuildBlocks(c, 10, 10);
    box.resize(400, 200);
    one->setGeometry(0, 0, 400, 70);
    two->setGeometry(0, 100, 400, 70);
    box.show();
    QCoreApplication::processEvents();
    SetScrollY(two, 52 * c.C_LineHeight, two->FCurrentScrollY);
    testsupport::TRecordingDrawSurface rec;
    for (TCustomEditor* p : {one, two}) {
        p->FCanvas = &rec;
        p->FDoPaint = true;
    }
    c.C_CurrentUsingStrMasses = {3};
    one->FClipHandle = QRegion(0, 0, one->FClientWidth, one->FClientHeight);
    one->Paint();
    // The other pane still waits to paint: the list is not rebuilt yet.
    EXPECT_EQ(c.C_CurrentUsingStrMasses, std::vector<int32_t>({3}));
    two->FClipHandle = QRegion(0, 0, two->FClientWidth, two->FClientHeight);
    two->Paint();
    EXPECT_EQ(c.C_CurrentUsingStrMasses, std::vector<int32_t>({0, 5}));
    one->FCanvas = two->FCanvas = nullptr;
}

TEST(Paint, TheActivePaneSignIsDrawnOnlyWithTwoPanes) {
    TEditors box;
    box.FWinCount = 2;
    auto* one = new TCustomEditor(&box, nullptr, 1);
    box.FEditor[1] = one;
    TCommonData& c = *one->FCommon;
    c.C_ActiveSignPos = 0;
    c.C_ActiveSignThickness = 0;
    c.C_ActiveSignColor = 0x000000FF;
    c.C_TextWindowColor = 0x00FFFFFF;
    one->CalcMarginY();
    box.resize(300, 200);
    one->setGeometry(0, 0, 300, 200);
    box.show();
    QCoreApplication::processEvents();
    testsupport::TRecordingDrawSurface rec;
    one->FCanvas = &rec;
    const QString sign =
        QStringLiteral("line %1,%2-%3,%2 ").arg(one->FScaleX).arg(one->FScaleY).arg(one->FClientWidth - 1);
    DrawActiveLine(one, true);
    DrawActiveLine(one, false);
    EXPECT_EQ(rec.Log, QStringList({sign + QStringLiteral("#ff0000"), sign + QStringLiteral("#ffffff")}));
    rec.Log.clear();
    box.FWinCount = 1;
    DrawActiveLine(one, true);
    EXPECT_TRUE(rec.Log.isEmpty());
    one->FCanvas = nullptr;
}

TEST(Paint, AScrollByOneLineRepaintsOnlyTheUncoveredStrip) {
    PaintDoc d({NumberedLines(100)});
    TCustomEditor& e = *d.ed;
    e.SetShowVScale(true);
    e.InvalidateEditor();
    QCoreApplication::processEvents();
    const int32_t h = d.c->C_LineHeight;
    SetScrollY(&e, h, 0);
    const QRect area = e.FVScrollRectA;
    EXPECT_EQ(e.FDirtyRegion, QRegion(QRect(area.left(), area.bottom() - h + 1, area.width(), h)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(e.FDirtyRegion.isEmpty());
    // The moved image with its strip painted equals a whole repaint at the new offset.
    const QImage scrolled = e.FBackImage.copy();
    e.InvalidateEditor();
    QCoreApplication::processEvents();
    EXPECT_EQ(scrolled, e.FBackImage);
}

TEST(Paint, AResizedPaneIsPaintedWhole) {
    PaintDoc d({NumberedLines(100)}, 200, 100);
    TCustomEditor& e = *d.ed;
    e.SetShowVScale(true);
    e.resize(420, 320);
    QCoreApplication::processEvents();
    EXPECT_EQ(e.FBackImage.size(), QSize(e.FClientWidth, e.FClientHeight));
    const QImage resized = e.FBackImage.copy();
    e.InvalidateEditor();
    QCoreApplication::processEvents();
    EXPECT_EQ(resized, e.FBackImage);
}

TEST(Paint, TheFirstVisibleRowIsFoundAgainFromItsLogicalLine) {
    PaintDoc d({QStringLiteral("abcdefghij\nkl\nmnopqrstuvwx\nyz") + QChar(0xFFFF)});
    d.Build({QStringLiteral("abcdefghij\nkl\nmnopqrstuvwx\nyz") + QChar(0xFFFF)}, 4);
    TCustomEditor& e = *d.ed;
    e.FVisibleFirstReturnCharY = 2;
    SetVisibleFirstReturnCharY(&e);
    EXPECT_EQ(e.FVisibleFirstLine, d.lineFirstRow[2]);
    EXPECT_EQ(e.FCurrentScrollY, d.lineFirstRow[2] * d.c->C_LineHeight);
    EXPECT_EQ(e.FMarginYA, e.FMarginY - e.FCurrentScrollY);
    EXPECT_EQ(e.FVisibleFirstCharIndex, d.rows[size_t(d.lineFirstRow[2])].first);
}


// On a screen with two pixels per unit (run by its own test entry with QT_SCALE_FACTOR=2) the
// backing image holds the screen's pixels, and a scroll moves them as a whole repaint would draw them.
TEST(PaintScaled, TheBackImageHoldsTheScreensPixelsAndScrollsInThem) {
    PaintDoc d({NumberedLines(100)});
    TCustomEditor& e = *d.ed;
    if (e.devicePixelRatioF() < 2) GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
    e.SetShowVScale(true);
    e.InvalidateEditor();
    QCoreApplication::processEvents();
    EXPECT_EQ(e.FBackImage.devicePixelRatio(), e.devicePixelRatioF());
    EXPECT_EQ(e.FBackImage.size(), QSize(e.FClientWidth, e.FClientHeight) * 2);
    SetScrollY(&e, d.c->C_LineHeight, 0);
    QCoreApplication::processEvents();
    const QImage scrolled = e.FBackImage.copy();
    e.InvalidateEditor();
    QCoreApplication::processEvents();
    EXPECT_EQ(scrolled, e.FBackImage);
    // What reaches the screen is the image at its own resolution.
    const QImage shown = e.grab().toImage();
    EXPECT_EQ(shown.size(), e.size() * 2);
}
} // namespace
