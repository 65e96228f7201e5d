// The pane's paint: skipped paints, the lines a region covers, the end-of-file line, the active-pane
// sign, the blocks that stay in memory after the panes paint, a scroll that repaints only the
// uncovered strip, the first visible row found again from its logical line, and the guide lines of
// the column view and a fill repeated on the other panes of a control.
#include <gtest/gtest.h>

#include <QTest>
#include <stdexcept>

#include "PaintTestUtil.h"
#include "Search_Datas.h"
#include "editor/view/Editors_CSV.h"
#include "editor/view/Editors_DrawSelect.h"
#include "editor/view/Editors_DrawStr.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_Select.h"

namespace {

// The text payloads of Log's text entries, joined.
QString JoinedText(const QStringList& Log) {
    QString s;
    // An entry reads "text x,y colour payload". Taking everything from the fourth part on keeps
    // the blanks inside the drawn text.
    for (const QString& t : Entries(Log, QStringLiteral("text")))
        s += t.section(u' ', 3);
    return s;
}

TEST(Paint, SkippedPaintsDrawNothing) {
    PaintDoc d({NumberedLines(20)});
    TCustomEditor& e = *d.ed;
    const QRegion all(0, 0, e.FClientWidth, e.FClientHeight);
    // The value counts the paints still to be skipped: this paint draws nothing and takes it from
    // 2 to 1. It is set to 0 below so that it cannot hide the effect of the scroll-bar flags.
    d.c->C_MoveToSearchedWord = 2;
    EXPECT_TRUE(d.PaintRecorded(all).isEmpty());
    EXPECT_EQ(d.c->C_MoveToSearchedWord, 1);
    d.c->C_MoveToSearchedWord = 0;
    // The paint that follows the setting of the scroll bars is skipped once.
    e.FDidSetScrollBar = e.FSizeChanged = true;
    EXPECT_TRUE(d.PaintRecorded(all).isEmpty());
    EXPECT_FALSE(e.FDidSetScrollBar);
    EXPECT_FALSE(e.FSizeChanged);
    // The skipped paint cleared both flags, so the same region is now drawn.
    EXPECT_FALSE(d.PaintRecorded(all).isEmpty());
}

TEST(Paint, ARegionDrawsOnlyTheLinesItCovers) {
    PaintDoc d({NumberedLines(20)});
    TCustomEditor& e = *d.ed;
    const int32_t h = d.c->C_LineHeight;
    // Exactly the height of row 2, from its top edge; one pixel more would bring a neighbouring
    // row into the region.
    const QRect row2(e.FMarginX, int32_t(GetPosY(&e, 2)), e.FClientWidth - e.FMarginX, h);
    const QString text = JoinedText(d.PaintRecorded(QRegion(row2)));
    EXPECT_TRUE(text.startsWith(QStringLiteral("line 2"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("line 1")));
    EXPECT_FALSE(text.contains(QStringLiteral("line 3")));
    // Nothing of the text area in a paint of the ruler's strip alone.
    d.ed->SetShowVScale(true);
    QCoreApplication::processEvents();
    // The line numbers of the ruler are drawn at x = 3, so a text entry with another x would come
    // from the text area.
    for (const QString& t : Entries(d.PaintRecorded(QRegion(e.FVScaleRect)), QStringLiteral("text")))
        EXPECT_TRUE(t.startsWith(QStringLiteral("text 3,"))) << t.toStdString();
}

TEST(Paint, AColourLineRepaintsOneLineInTheGivenColours) {
    PaintDoc d({NumberedLines(20)});
    TCustomEditor& e = *d.ed;
    // Colour values keep red in the lowest byte: 0x000000FF is logged as #ff0000 and 0x00FF0000 as
    // #0000ff. The first one is used for the text, the second for the fill behind it.
    const QStringList log = d.Recorded([&] { DrawColorLine(&e, 0x000000FF, 0x00FF0000, false, 0, 2); });
    // The fill begins C_CharVertPos below the row's top and is C_CharHeight tall, so it covers the
    // character band and not necessarily the full line height.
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
    // Just the text output is replaced. Clips and fonts still go to the recording base, and its
    // log shows what the pane restored after the exception.
    void TextOut(int32_t, int32_t, const QString&) override { throw std::runtime_error("text"); }
};

TEST(Paint, AFailingDrawingLeavesTheClipFontAndPaintFlagsAsBefore) {
    PaintDoc d({NumberedLines(20)});
    TCustomEditor& e = *d.ed;
    e.SetShowVScale(true);
    QCoreApplication::processEvents();
    FailingSurface failing;
    // The pane holds a plain pointer to a local surface that is destroyed before the pane, so it
    // is set back to null as soon as the paint has thrown.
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
    // The paint starts with an empty clip, and the empty rectangle is logged as four zeros. Its
    // being the last entry shows that the clip was put back after the failure, not left at some
    // row.
    EXPECT_EQ(clips.last(), QStringLiteral("clip 0,0,0,0"));
    ASSERT_FALSE(fonts.isEmpty());
    EXPECT_EQ(fonts.last(), QStringLiteral("font ") + e.FFont.family());
}

TEST(Paint, AFocusedListDrawsTheCaretRowInTheSelectedTextColours) {
    PaintDoc d({NumberedLines(20)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    // The selection colours are set to values that ordinary text does not use here, so a red text
    // entry can come from nothing but the highlighted caret row.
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
    // The text has rows 0 to 2, so row 3 is where the next one would begin. The mark is two pixels
    // thick, drawn as lines at y and y + 1 from the ruler's edge to the last client pixel.
    const int32_t y = int32_t(GetPosY(&e, 3)) + 1;
    QStringList red;
    for (const QString& l : Entries(d.PaintRecorded(all), QStringLiteral("line")))
        if (l.endsWith(QStringLiteral("#ff0000"))) red << l;
    EXPECT_EQ(
        red,
        QStringList(
            {QStringLiteral("line %1,%2-%3,%2 #ff0000").arg(e.FScaleX).arg(y).arg(e.FClientWidth - 1),
             QStringLiteral("line %1,%2-%3,%2 #ff0000").arg(e.FScaleX).arg(y + 1).arg(e.FClientWidth - 1)}));

    // A hundred lines do not fit into the pane, so the end of the text is out of sight and red may
    // appear nowhere in the log, not even in another kind of entry.
    PaintDoc tall({NumberedLines(100)});
    tall.c->C_ShowOption.Include(soEOFLine);
    tall.c->C_EOFLineColor = 0x000000FF;
    EXPECT_FALSE(tall.PaintRecorded(all).join(u'\n').contains(QStringLiteral("#ff0000")));
}

// Blocks of Lines lines each, "b<k> l<i>", in a record shared by the panes of a control.
void BuildBlocks(TCommonData& c, int Blocks, int Lines) {
    // Old blocks are removed first, and the index list is emptied at the end, because its entries
    // would refer to blocks that no longer exist. Lines must be at least 1: the last block needs a
    // character to turn into the end mark.
    c.C_Lines->Clear();
    int64_t chars = 0;
    for (int k = 0; k < Blocks; ++k) {
        auto* m = new TStrMass;
        for (int i = 0; i < Lines; ++i)
            m->MassStr += QStringLiteral("b%1 l%2\n").arg(k).arg(i);
        // The final line break is overwritten, not followed, by the end mark. The block keeps its
        // length, and the character and line counts set below hold for all blocks alike.
        if (k == Blocks - 1) m->MassStr[m->MassStr.size() - 1] = QChar(0xFFFF);
        m->CharCount = int32_t(m->MassStr.size());
        m->LineCount = m->ReturnCount = Lines;
        m->LineInfo.assign(size_t(Lines), LI_LINE);
        chars += m->CharCount;
        c.C_Lines->Add(m);
    }
    // Both are indexes counted from 0: 10 blocks of 10 lines give 99. No line is wrapped, so the
    // last display row and the last logical line are the same number.
    c.C_LastLine = c.C_LastReturnCharY = int64_t(Blocks) * Lines - 1;
    c.C_LastCharIndex = chars - 1;
    c.C_CurrentUsingStrMasses.clear();
}

TEST(Paint, AfterTwoPanesPaintTheBlocksEitherShowsStayListed) {
    testsupport::TFixedCharMeasurer measurer;
    TEditors box;
    box.FWindowDivideState = wdVDouble;
    box.CreateUnitEditor(2);
    TCustomEditor* one = box.FEditor[1];
    TCustomEditor* two = box.FEditor[2];
    one->SetMeasurer(&measurer);
    two->SetMeasurer(&measurer);
    one->SetCharSize(true);
    // Both panes work on one record, so the text built through pane one is also what pane two
    // shows.
    TCommonData& c = *one->FCommon;
    BuildBlocks(c, 10, 10);
    box.resize(400, 200);
    box.show();
    QCoreApplication::processEvents();
    // The sizes are set after the first events have run, so that the box's own layout does not
    // replace them. The low panes show few rows, which keeps each within one block.
    one->setGeometry(0, 0, 400, 70);
    two->setGeometry(0, 100, 400, 70);
    QCoreApplication::processEvents();
    // Row 52 lies in block 5, since a block has ten lines, while pane one stays at the top in
    // block 0.
    SetScrollY(two, 52 * c.C_LineHeight, two->FCurrentScrollY);
    testsupport::TRecordingDrawSurface rec;
    for (TCustomEditor* p : {one, two}) {
        p->FCanvas = &rec;
        // Marks both panes as waiting to paint. The list of blocks in use is rebuilt by the last
        // one to finish, so both must be waiting before the first paint.
        p->FDoPaint = true;
    }
    // Block 3 is shown by neither pane. It serves as a mark: as long as it is there, the list has
    // not been rebuilt.
    c.C_CurrentUsingStrMasses = {3};
    one->FClipHandle = QRegion(0, 0, one->FClientWidth, one->FClientHeight);
    one->Paint();
    // The other pane still waits to paint: the list is not rebuilt yet.
    EXPECT_EQ(c.C_CurrentUsingStrMasses, std::vector<int32_t>({3}));
    two->FClipHandle = QRegion(0, 0, two->FClientWidth, two->FClientHeight);
    two->Paint();
    // The rebuilt list joins what the two panes show and drops block 3. If it came from the last
    // painter alone, block 0 would be missing although pane one still shows it.
    EXPECT_EQ(c.C_CurrentUsingStrMasses, std::vector<int32_t>({0, 5}));
    // The recorder was declared after the box and is destroyed first, so the panes must let go of
    // it here.
    one->FCanvas = two->FCanvas = nullptr;
}

TEST(Paint, TheActivePaneSignIsDrawnOnlyWithTwoPanes) {
    TEditors box;
    box.FWindowDivideState = wdVDouble;
    // The pane count is set by hand and no second pane is created; the drawing of the sign is
    // tested against this number alone.
    box.FWinCount = 2;
    TCustomEditor* one = box.FEditor[1];
    TCommonData& c = *one->FCommon;
    c.C_ActiveSignPos = 0;
    c.C_ActiveSignThickness = 0;
    c.C_ActiveSignColor = 0x000000FF;
    c.C_TextWindowColor = 0x00FFFFFF;
    // The margins are computed after the sign's position and thickness have been set, and the
    // expected line below reads FScaleY from that result.
    one->CalcMarginY();
    box.resize(300, 200);
    box.show();
    QCoreApplication::processEvents();
    one->setGeometry(0, 0, 300, 200);
    QCoreApplication::processEvents();
    testsupport::TRecordingDrawSurface rec;
    one->FCanvas = &rec;
    const QString sign =
        QStringLiteral("line %1,%2-%3,%2 ").arg(one->FScaleX).arg(one->FScaleY).arg(one->FClientWidth - 1);
    // The second call draws the same line in the window colour, which is how the sign is taken
    // away when a pane stops being active.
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
    // The new offset comes first and the old one second, so the text moves up by one line height.
    SetScrollY(&e, h, 0);
    const QRect area = e.FVScrollRectA;
    // Besides the strip, the margins beside the text are painted again.
    const QRegion margins = QRegion(QRect(area.left(), e.FScaleY, area.width(), e.FMarginY - e.FScaleY)) +
                            QRegion(QRect(e.FScaleX, area.top(), e.FMarginX - e.FScaleX, area.height()));
    // A QRect's bottom is its last pixel inside, so a strip of height h starts at bottom - h + 1.
    EXPECT_EQ(e.FDirtyRegion, QRegion(QRect(area.left(), area.bottom() - h + 1, area.width(), h)) + margins);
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
    // The pane grows in both directions. Comparing with a full repaint shows that the added area
    // was drawn too and that nothing of the smaller picture was left in place.
    e.resize(420, 320);
    QCoreApplication::processEvents();
    EXPECT_EQ(e.FBackImage.size(), QSize(e.FClientWidth, e.FClientHeight));
    const QImage resized = e.FBackImage.copy();
    e.InvalidateEditor();
    QCoreApplication::processEvents();
    EXPECT_EQ(resized, e.FBackImage);
}

TEST(Paint, APaneLaidOutBeforeItsFirstPaintMakesItsImageWhenFirstDrawn) {
    // The sizes a pane takes before it ever paints leave no image behind; what first draws it, its
    // paint or a drawing of its own, makes the image at the size it has then and draws all of it.
    for (const bool byPaintEvent : {true, false}) {
        SCOPED_TRACE(byPaintEvent ? "paint event" : "drawing outside a paint");
        ViewDoc d;
        d.Build({NumberedLines(100)});
        TCustomEditor& e = *d.ed;
        e.resize(200, 100);
        e.show();
        ASSERT_GT(e.FClientWidth, 0);
        // Being resized and shown has not made an image yet, since no events have been processed;
        // this is the state that both ways of drawing start from.
        EXPECT_TRUE(e.FBackImage.isNull());
        if (byPaintEvent) {
            QCoreApplication::processEvents();
        } else {
            e.FClipHandle = QRegion(0, 0, e.FClientWidth, e.FClientHeight);
            e.Paint();
        }
        ASSERT_EQ(e.FBackImage.size(), QSize(e.FClientWidth, e.FClientHeight));
        // The blank image takes the same size and format, because images that differ in either
        // compare as unequal. The inequality below then really means that something was drawn on
        // it.
        QImage blank(e.FBackImage.size(), e.FBackImage.format());
        blank.fill(e.palette().color(QPalette::Base));
        EXPECT_NE(e.FBackImage, blank);
    }
}

TEST(Paint, TheFirstVisibleRowIsFoundAgainFromItsLogicalLine) {
    PaintDoc d({QStringLiteral("abcdefghij\nkl\nmnopqrstuvwx\nyz") + QChar(0xFFFF)});
    d.Build({QStringLiteral("abcdefghij\nkl\nmnopqrstuvwx\nyz") + QChar(0xFFFF)}, 4);
    TCustomEditor& e = *d.ed;
    // Just the logical line is given. The first row, the scroll offset, the top margin and the
    // first character index must all be worked out from it, and they are checked against the rows
    // the helper recorded.
    e.FVisibleFirstReturnCharY = 2;
    SetVisibleFirstReturnCharY(&e);
    EXPECT_EQ(e.FVisibleFirstLine, d.lineFirstRow[2]);
    EXPECT_EQ(e.FCurrentScrollY, d.lineFirstRow[2] * d.c->C_LineHeight);
    // The scrolled margin is the fixed one less the offset, so it becomes negative once the text
    // has moved up by more than FMarginY.
    EXPECT_EQ(e.FMarginYA, e.FMarginY - e.FCurrentScrollY);
    EXPECT_EQ(e.FVisibleFirstCharIndex, d.rows[size_t(d.lineFirstRow[2])].first);
}


// On a screen with two pixels per unit (run by its own test entry with QT_SCALE_FACTOR=2) the
// backing image holds the screen's pixels, and a scroll moves them as a whole repaint would draw them.
TEST(PaintScaled, TheBackImageHoldsTheScreensPixelsAndScrollsInThem) {
    PaintDoc d({NumberedLines(100)});
    TCustomEditor& e = *d.ed;
    // At a scale of one the doubled sizes below could not hold, so the ordinary run skips this
    // test instead of failing it.
    if (e.devicePixelRatioF() < 2) GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
    e.SetShowVScale(true);
    e.InvalidateEditor();
    QCoreApplication::processEvents();
    EXPECT_EQ(e.FBackImage.devicePixelRatio(), e.devicePixelRatioF());
    // The client size is in logical units and the image size in screen pixels, hence the factor 2.
    EXPECT_EQ(e.FBackImage.size(), QSize(e.FClientWidth, e.FClientHeight) * 2);
    // The offset is in logical units as well, so the stored pixels have to move by twice this
    // amount. A move by the unscaled amount would show up as a difference from the full repaint.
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

// The cells of a row drawn in the selection colours: the text in the selected font colour with the
// column of its first character, and the span the selected back colour fills.
struct SelectedCells {
    QString text;
    // -1 means that no selected text was found, which is also what the test tables write for an
    // unselected row.
    int32_t firstColumn = -1;
    // Pixels in the pane: fillLeft is the first one filled and fillRight the one just after the
    // last. Both stay at -1 when nothing was filled in the given colour.
    int32_t fillLeft = -1, fillRight = -1;
};

SelectedCells SelectedOn(const QStringList& Row, const TCustomEditor& E, const QString& Font,
                         const QString& Back) {
    SelectedCells r;
    for (const QString& s : Row) {
        // The second part of an entry is "x,y" for text and "x,y,width,height" for a fill. The
        // width is therefore read just after the entry has been found to be a fill.
        const QStringList xy = s.section(u' ', 1, 1).split(u',');
        const int32_t x = xy[0].toInt();
        if (s.startsWith(u"text ") && s.section(u' ', 2, 2) == Font) {
            // Taken from the first matching entry alone, so the row's entries must come from left
            // to right. A text at FMarginXA plus two character widths gives column 2.
            if (r.firstColumn < 0) r.firstColumn = (x - E.FMarginXA) / E.FCommon->C_SpaceCharWidth;
            r.text += s.section(u' ', 3);
        } else if (s.startsWith(u"fill ") && s.section(u' ', 2, 2) == Back && xy[2].toInt() > 0) {
            // The span is widened to enclose all the matching fills, so several pieces count as
            // one. Fills of no width were left out above, as they would move an edge without
            // colouring a pixel.
            r.fillLeft = r.fillLeft < 0 ? x : std::min(r.fillLeft, x);
            r.fillRight = std::max(r.fillRight, x + xy[2].toInt());
        }
    }
    return r;
}

TEST(Paint, ASelectionIsDrawnInTheSelectionColoursOverExactlyItsCells) {
    PaintDoc d({NumberedLines(20)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_DefinedFontColors[fcSelectText] = 0x000000FF;
    c.C_DefinedBackColors[fcSelectText] = 0x0000FF00;
    const QString font = QStringLiteral("#ff0000"), back = QStringLiteral("#00ff00");
    const int32_t w = c.C_SpaceCharWidth;
    const QRegion all(0, 0, e.FClientWidth, e.FClientHeight);
    // The picture without a selection, recorded before the first one is set, is the measure for
    // the rows that a selection must leave alone.
    const QStringList plain = d.PaintRecorded(all);
    // Each line "line N" and its line end take 7 characters.
    struct Case {
        const char* name;
        TSelectType type;
        int64_t start, stop;
        // Per display line 0..6: the selected text and its first column ("" for none).
        std::vector<std::pair<QString, int32_t>> rows;
        // The row whose selection runs on over its line end (-1: none).
        int64_t throughLineEnd;
    };
    const Case cases[] = {
        {"stream over two lines",
         stSerial,
         7 + 2,
         14 + 4,
         {{"", -1}, {"ne 1", 2}, {"line", 0}, {"", -1}, {"", -1}, {"", -1}, {"", -1}},
         1},
        {"stream inside one line",
         stSerial,
         21 + 1,
         21 + 3,
         {{"", -1}, {"", -1}, {"", -1}, {"in", 1}, {"", -1}, {"", -1}, {"", -1}},
         -1},
        {"box over three rows",
         stBox,
         14 + 1,
         28 + 4,
         {{"", -1}, {"", -1}, {"ine", 1}, {"ine", 1}, {"ine", 1}, {"", -1}, {"", -1}},
         -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetSelectRange(&e, k.start, k.stop, 0, 0, k.type, true, false);
        const QStringList log = d.PaintRecorded(all);
        for (int64_t line = 0; line < int64_t(k.rows.size()); ++line) {
            const QStringList row = RowEntries(log, e, line);
            const SelectedCells s = SelectedOn(row, e, font, back);
            const auto& [text, column] = k.rows[size_t(line)];
            EXPECT_EQ(s.text, text) << "line " << line << "\n" << row.join(u'\n').toStdString();
            EXPECT_EQ(s.firstColumn, column) << "line " << line;
            // Rows without selected text are compared entry by entry with the plain picture, so
            // even an extra fill in an ordinary colour would be noticed.
            if (text.isEmpty()) {
                // An unselected line is drawn exactly as without a selection.
                EXPECT_EQ(row.join(u'\n').toStdString(), RowEntries(plain, e, line).join(u'\n').toStdString())
                    << "line " << line;
                continue;
            }
            // The selected back colour fills the selected cells and nothing beside them.
            EXPECT_EQ(s.fillLeft, e.FMarginXA + column * w) << "line " << line;
            // The characters have one fixed width, so the right edge follows from the text's
            // length. Where the line end is selected as well, the fill has to go beyond this
            // point.
            const int32_t right = e.FMarginXA + (column + int32_t(text.size())) * w;
            if (line == k.throughLineEnd)
                EXPECT_GT(s.fillRight, right) << "line " << line;
            else
                EXPECT_EQ(s.fillRight, right) << "line " << line;
        }
        // The order of the ends does not matter.
        SetSelectRange(&e, k.stop, k.start, 0, 0, k.type, true, false);
        EXPECT_EQ(d.PaintRecorded(all), log);
    }
}

TEST(Paint, SerialLinesAreDrawnWholeInTheirColoursWithTheHitInTheFoundColours) {
    PaintDoc d({NumberedLines(20)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_DefinedFontColors[fcText] = 0;
    c.C_DefinedFontColors[fcSelectText] = 0x000000FF;
    c.C_DefinedFontColors[fcFindText] = 0x0000FF00;
    d.PaintRecorded(QRegion(0, 0, e.FClientWidth, e.FClientHeight));
    // The text drawn on each of lines 0..5, by font colour.
    const auto drawn = [&](const QStringList& Log) {
        std::vector<QStringList> rows;
        for (int64_t line = 0; line <= 5; ++line) {
            QStringList r;
            for (const QString& t : RowEntries(Log, e, line))
                if (t.startsWith(u"text ")) {
                    const QString colour = t.section(u' ', 2, 2), text = t.section(u' ', 3);
                    // Neighbouring pieces of one colour are joined, so the expected rows do not
                    // depend on how the drawing cuts a line into runs. A change of colour starts a
                    // new "colour:text" item.
                    if (!r.isEmpty() && r.last().startsWith(colour))
                        r.last() += text;
                    else
                        r << colour + u':' + text;
                }
            rows.push_back(r);
        }
        return rows;
    };
    const QStringList none;
    using Rows = std::vector<QStringList>;
    EXPECT_EQ(drawn(d.Recorded([&] { DrawSerialLines(&e, true, 3, 2); })),
              (Rows{none, none, {"#ff0000:line 2"}, {"#ff0000:line 3"}, none, none}));
    EXPECT_EQ(drawn(d.Recorded([&] { DrawSerialLines(&e, false, 2, 2); })),
              (Rows{none, none, {"#000000:line 2"}, none, none, none}));
    EXPECT_EQ(drawn(d.Recorded([&] { DrawSerialLines(&e, true, 2, 3); })), (Rows(6, none)));
    // While this flag is set the whole line takes the found colour instead of the selection
    // colour, so it must be off again before a single hit is tested.
    c.C_FindWordDrawing = true;
    EXPECT_EQ(drawn(d.Recorded([&] { DrawSerialLines(&e, true, 1, 1); })),
              (Rows{none, {"#00ff00:line 1"}, none, none, none, none}));
    c.C_FindWordDrawing = false;
    // The hit "ne" on line 3 (block indexes 24 and 25).
    c.C_ProperSearched = true;
    c.C_ProperSearchedStartMassIndex = c.C_ProperSearchedStopMassIndex = 0;
    c.C_ProperSearchedStartMassCharIndex = 24;
    c.C_ProperSearchedStopMassCharIndex = 25;
    EXPECT_EQ(drawn(d.Recorded([&] { DrawSerialLines(&e, true, 3, 3); })),
              (Rows{none, none, none, {"#ff0000:li", "#00ff00:ne", "#ff0000: 3"}, none, none}));
    c.C_ProperSearched = false;
    // The selection colours were used without a selection: the drawing must not leave the pane in
    // the selected state.
    EXPECT_FALSE(c.C_IsSelected);
}

TEST(Paint, BookmarkedCharactersAreDrawnInTheBookmarkColours) {
    PaintDoc d({NumberedLines(20)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_DefinedFontColors[fcBookMarkText] = 0x000000FF;
    c.C_DefinedBackColors[fcBookMarkText] = 0x0000FF00;
    const QString font = QStringLiteral("#ff0000"), back = QStringLiteral("#00ff00");
    // "n" of "line 2" (column 2) and the hidden one at "line 3" (never drawn).
    const int64_t at = 2 * 7 + 2, hidden = -(3 * 7 + 1);
    c.C_BookMarkIDs = {QStringLiteral("1"), QStringLiteral("2")};
    c.C_BookMarkNames = {QStringLiteral("a"), QStringLiteral("b")};
    c.C_BookMarkPoses = {at, hidden};
    c.C_BookMarkAccesses = {0, 0};
    c.C_BookMarkCreateTimes = {0, 0};
    c.C_BookMarkAccessTimes = {0, 0};
    // The mark's data lie in parallel lists joined by index, so this count has to agree with the
    // length of all of them.
    c.C_BookMarkCount = 2;
    const QStringList log = d.PaintRecorded(QRegion(0, 0, e.FClientWidth, e.FClientHeight));
    const SelectedCells row2 = SelectedOn(RowEntries(log, e, 2), e, font, back);
    EXPECT_EQ(row2.text, QStringLiteral("n"));
    EXPECT_EQ(row2.firstColumn, 2);
    EXPECT_EQ(row2.fillLeft, e.FMarginXA + 2 * c.C_SpaceCharWidth);
    EXPECT_EQ(row2.fillRight, e.FMarginXA + 3 * c.C_SpaceCharWidth);
    for (int64_t line : {1, 3})
        EXPECT_TRUE(SelectedOn(RowEntries(log, e, line), e, font, back).text.isEmpty()) << line;
}

TEST(Paint, TheColumnViewDrawsItsRowAndFieldLinesOnlyWhenTheyAreOn) {
    ViewDoc d;
    d.Build({QStringLiteral("ab,cd\nef,gh\n") + QChar(0xFFFF)});
    TCommonData& c = *d.c;
    // The window and the text background are both white, so a test point that no line crosses
    // reads as white whichever of the two was drawn there.
    c.C_TextWindowColor = c.C_DefinedBackColors[fcText] = 0x00FFFFFF;
    c.C_DefinedFontColors[fcText] = 0x00000000;
    d.ed->resize(300, 120);
    d.ed->show();
    QCoreApplication::processEvents();
    // This call switches the column view on and lays out its fields. The two checks after it guard
    // the reading of the first field's position.
    Arrange_CSV_Pages(d.ed.get(), -1, -1);
    ASSERT_TRUE(c.C_CSV_Form);
    ASSERT_GE(c.C_CSV_FieldInfoes.size(), 2u);
    c.C_CSV_HorzLineColor = 0x000000FF;
    c.C_CSV_VertLineColor = 0x00FF0000;
    TCustomEditor& e = *d.ed;
    const TCSV_FieldInfo& first = c.C_CSV_FieldInfoes[0];
    // A point on the boundary between the two rows in the empty part of the first cell, and a point
    // in the middle of the first row on the first field's right edge.
    const QPoint onRowLine(e.FMarginXA + first.FieldPos - 3, int32_t(GetPosY(&e, 1)));
    const QPoint onFieldLine(e.FMarginXA + first.FieldPos, int32_t(GetPosY(&e, 0)) + c.C_LineHeight / 2);
    struct Case {
        bool horz, vert;
        QColor atRowLine, atFieldLine;
    };
    // All four combinations are tried, so a switch that also affected the other kind of line would
    // show up. Red and blue follow from the byte order: 0x000000FF is red and 0x00FF0000 blue.
    const Case cases[] = {
        {true, true, Qt::red, Qt::blue},
        {true, false, Qt::red, Qt::white},
        {false, true, Qt::white, Qt::blue},
        {false, false, Qt::white, Qt::white},
    };
    for (const Case& k : cases) {
        c.C_CSV_ShowHorzLine = k.horz;
        c.C_CSV_ShowVertLine = k.vert;
        // The whole pane is drawn again for each case, otherwise a line from the case before could
        // remain in the image.
        e.InvalidateEditor();
        QCoreApplication::processEvents();
        const QImage image = e.grab().toImage();
        EXPECT_EQ(image.pixelColor(onRowLine), k.atRowLine) << k.horz << k.vert;
        EXPECT_EQ(image.pixelColor(onFieldLine), k.atFieldLine) << k.horz << k.vert;
    }
}

TEST(Paint, AFillOutsideAPaintOnTheActivePaneIsRepeatedOnTheOtherPane) {
    testsupport::TFixedCharMeasurer measurer;
    TEditors box;
    box.FWindowDivideState = wdVDouble;
    box.CreateUnitEditor(2);
    TCustomEditor* one = box.FEditor[1];
    TCustomEditor* two = box.FEditor[2];
    // The fill is passed on from the active pane alone, so the active one has to be named before
    // the test draws.
    box.FActiveEditor = one;
    for (TCustomEditor* p : {one, two}) {
        p->SetMeasurer(&measurer);
        p->SetCharSize(true);
    }
    TCommonData& c = *one->FCommon;
    BuildBlocks(c, 10, 10);
    box.resize(400, 260);
    box.show();
    QCoreApplication::processEvents();
    one->setGeometry(0, 0, 400, 120);
    two->setGeometry(0, 130, 400, 120);
    QCoreApplication::processEvents();
    // Two rows of offset make the panes differ, while row 4, which is filled below, stays visible
    // in both.
    SetScrollY(two, 2 * c.C_LineHeight, two->FCurrentScrollY);
    testsupport::TRecordingDrawSurface rec1, rec2;
    one->FCanvas = &rec1;
    two->FCanvas = &rec2;
    // The recorders start with different brushes. A green fill in the second log therefore proves
    // that the colour was carried over, and white afterwards that the pane's own brush was put
    // back.
    rec1.SetBrushColor(Qt::green);
    rec2.SetBrushColor(Qt::white);
    const int32_t x = one->FMarginXA + 8;
    const int64_t y = GetPosY(one, 4);
    // The same row lies this much higher or lower in the other pane. It must not be 0, or a fill
    // repeated without any shift would pass as well.
    const int32_t dy = int32_t(two->FMarginYA - one->FMarginYA);
    ASSERT_NE(dy, 0);
    RectFill(one, x, x + 16, y, y + c.C_LineHeight);
    EXPECT_EQ(Entries(rec1.Log, QStringLiteral("fill")),
              QStringList(QStringLiteral("fill %1,%2,16,%3 #00ff00").arg(x).arg(y).arg(c.C_LineHeight)));
    EXPECT_EQ(Entries(rec2.Log, QStringLiteral("fill")),
              QStringList(QStringLiteral("fill %1,%2,16,%3 #00ff00").arg(x).arg(y + dy).arg(c.C_LineHeight)));
    EXPECT_EQ(rec2.BrushColor(), QColor(Qt::white));
    // Not repeated from a pane that is not active, nor during a paint.
    rec1.Log.clear();
    rec2.Log.clear();
    // Pane two records its own fill here, so just the first log has to be empty; the second is
    // cleared again before the next check.
    RectFill(two, x, x + 16, y, y + c.C_LineHeight);
    EXPECT_TRUE(Entries(rec1.Log, QStringLiteral("fill")).isEmpty());
    rec2.Log.clear();
    // Set by hand to stand for a paint in progress, during which each pane draws for itself. It is
    // cleared straight after the call so that the pane is not left in that state.
    one->FPainting = true;
    RectFill(one, x, x + 16, y, y + c.C_LineHeight);
    one->FPainting = false;
    EXPECT_TRUE(Entries(rec2.Log, QStringLiteral("fill")).isEmpty());
    // The recorders are destroyed before the box, so both panes must drop their pointers first.
    one->FCanvas = two->FCanvas = nullptr;
}

} // namespace
