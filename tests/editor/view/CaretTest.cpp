// Character metrics, the caret's shape and report, the line cursors on the backing image and the
// pane's layout properties.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include "ViewTestUtil.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CharWidth.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Paint.h"
#include "editor/view/Editors_Scroll.h"
#include "EditProgressF.h"
#include "M_WinUtils.h"

namespace {

// Gives n one-letter lines and then the U+FFFF end mark. Lines(40) fills rows 0 to 39 and leaves
// the mark alone on row 40.
QString Lines(int n) {
    QString s;
    for (int i = 0; i < n; ++i)
        s += QStringLiteral("a\n");
    return s + QChar(0xFFFF);
}

// A font whose blank has no width.
struct NoBlankMeasurer : testsupport::TFixedCharMeasurer {
    double TextWidth(QStringView Text, bool Regular) override {
        // Only a text that is exactly one blank measures 0; a longer text with blanks in it still
        // gets its width from the base class.
        return Text == u" " ? 0 : TFixedCharMeasurer::TextWidth(Text, Regular);
    }
};

TEST(Metrics, SetCharSizeFromFixedMetrics) {
    ViewDoc d;
    TCommonData& c = *d.c;
    EXPECT_EQ(c.C_CharWidth, 8);
    EXPECT_EQ(c.C_CharHeight, 16);
    EXPECT_EQ(c.C_Leading, 4);
    EXPECT_EQ(c.C_LeadingHeight, 12);
    EXPECT_EQ(c.C_ReturnWidth, 8);
    EXPECT_EQ(c.C_EOFWidth, 6);
    EXPECT_FALSE(c.C_ShowOption.Contains(soProportional));
    // One cell per character: every column is the widest cell.
    d.ed->SetSpaceCharMethod(2);
    EXPECT_EQ(c.C_SpaceCharWidth, c.C_MaxSpaceCharWidth);
    EXPECT_EQ(c.C_SpaceWidthA, c.C_SpaceCharWidth);

    // Declared before the document, so it is destroyed after the pane that was handed its address.
    NoBlankMeasurer m;
    ViewDoc blank;
    blank.ed->SetMeasurer(&m);
    blank.ed->SetCharSize(true);
    EXPECT_EQ(blank.c->C_SpaceWidth, 0);
    // The measured 0 stays visible in C_SpaceWidth, while the A width must come out above zero
    // even for such a font.
    EXPECT_GT(blank.c->C_SpaceWidthA, 0);
}

TEST(Caret, ShapePerModeAndCharacter) {
    ViewDoc d;
    // Column 0 holds a half-width letter and column 1 a full-width one, so the two cell widths can
    // be told apart on one line.
    d.Build({QStringLiteral("a\u3042\n") + QChar(0xFFFF)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_InsertKey = true;
    CaretSizeSet(&e);
    EXPECT_EQ(c.C_CaretWidth, 2);
    EXPECT_EQ(c.C_CaretHeight, c.C_CharHeight + 1);

    e.SetSpaceCharMethod(1); // fixed half- and full-width cells
    c.C_InsertKey = false;
    // OverCaretSizeSet takes the width from the character at the caret, so the caret has to be
    // moved before each call.
    SetCurCharXY(&e, 1, 0);
    OverCaretSizeSet(&e);
    EXPECT_EQ(c.C_CaretWidth, c.C_DoubleSpaceCharWidth);
    SetCurCharXY(&e, 0, 0);
    OverCaretSizeSet(&e);
    EXPECT_EQ(c.C_CaretWidth, c.C_SpaceCharWidth);
    SetCurCharXY(&e, 5, 0); // past the line end
    OverCaretSizeSet(&e);
    EXPECT_EQ(c.C_CaretWidth, c.C_SpaceCharWidth);
    // A selection keeps the bar in overwrite mode.
    c.C_SelectType = stSerial;
    // C_InsertKey is still false here, so the narrow width can come only from the selection.
    CaretSizeSet(&e);
    EXPECT_EQ(c.C_CaretWidth, 2);
}

TEST(Caret, PositionReportNumbering) {
    ViewDoc d;
    d.Build({Lines(130)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    SetCurCharXY(&e, 0, 0);
    // Without options, column and line count from 1. ReturnLine and Page hold -1 when there is
    // nothing to report for them.
    TCaretPosInfo r = GetCaretPosInfo(&e);
    EXPECT_EQ(r.Index, 1);
    EXPECT_EQ(r.Line, 1);
    EXPECT_EQ(r.ReturnLine, -1);
    EXPECT_EQ(r.Page, -1);
    EXPECT_EQ(r.CharIndex, 1);
    EXPECT_EQ(r.CurWChar, u'a');
    c.C_WindowOption = TWindowOptions{woHScaleFromZero, woVScaleFromZero};
    r = GetCaretPosInfo(&e);
    EXPECT_EQ(r.Index, 0);
    EXPECT_EQ(r.Line, 0);
    // The shift to counting from zero also reaches the placeholder, which turns from -1 into -2.
    EXPECT_EQ(r.ReturnLine, -2);

    c.C_WindowOption = TWindowOptions{woPageVScale};
    c.C_PageLines = 60;
    SetCurCharXY(&e, 0, 125);
    r = GetCaretPosInfo(&e);
    EXPECT_EQ(r.Page, 3);
    EXPECT_EQ(r.PageLine, 6);
    EXPECT_EQ(r.PageNum, 60);
    EXPECT_EQ(r.Line, 126);
    EXPECT_EQ(r.ReturnLine, -1);
    // Every line here ends in its own return, so once return lines are reported, the number equals
    // the row's 126.
    c.C_ShowWordWrapOnlyReturn = true;
    EXPECT_EQ(GetCaretPosInfo(&e).ReturnLine, 126);
}

TEST(Caret, ReportedCodeUnitsOfPairsAndLineEnds) {
    ViewDoc d;
    // U+2000B is stored as the pair D840 DC0B. The second line starts with a high surrogate that
    // has no partner; the z after it also ends the hex escape, as it is no hex digit.
    d.Build({QStringLiteral("a\U0002000B\n\xD840z\n") + QChar(0xFFFF)});
    TCustomEditor& e = *d.ed;
    // A whole pair reports both halves. The lone high surrogate reports 0 as the next unit, not
    // the z that follows it, and a caret past the line end reports 0 twice.
    const struct {
        int32_t x;
        int64_t y;
        uint16_t cur, next;
    } cases[] = {{1, 0, 0xD840, 0xDC0B}, {0, 1, 0xD840, 0}, {5, 0, 0, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.x);
        SetCurCharXY(&e, k.x, k.y);
        const TCaretPosInfo r = GetCaretPosInfo(&e);
        EXPECT_EQ(r.CurWChar, k.cur);
        EXPECT_EQ(r.NextWChar, k.next);
    }
}

TEST(Caret, LineCursorsDrawnTwiceLeaveTheImageAsItWas) {
    ViewDoc d;
    d.Build({Lines(40)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    e.resize(300, 200);
    e.show();
    QCoreApplication::processEvents();
    // Focused and unfocused colours are set alike, so the result does not depend on whether the
    // window system gives the pane the focus.
    c.C_FocusLineCursorBkColor = c.C_NonFocusLineCursorBkColor = 0x0000FF;
    c.C_FocusLineCursorFgColor = c.C_NonFocusLineCursorFgColor = 0x00FF00;
    const QImage before = e.FBackImage.copy();
    // Drawing doubles as erasing: a second call at the same x undoes the first. An erase must
    // therefore repeat the position and colours of the draw.
    DrawCursorVertLine(&e, e.FMarginX + 20);
    EXPECT_NE(e.FBackImage, before);
    DrawCursorVertLine(&e, e.FMarginX + 20);
    EXPECT_EQ(e.FBackImage, before);

    c.C_ShowOption.Include(soHorzLineCursor);
    c.C_CursorHorzLineType = chDouble;
    SetCurCharXY(&e, 0, 3);
    c.C_PreCharY = -1;
    DrawHorzLineCursor(&e, false, true, false);
    EXPECT_TRUE(e.FDidDrawHorzLineCursor);
    EXPECT_NE(e.FBackImage, before);
    // Because drawing toggles, a second pass would wipe the line out and the erase below would
    // then paint it back. FDidDrawHorzLineCursor prevents that.
    DrawHorzLineCursor(&e, false, true, false); // already drawn: nothing happens
    DrawHorzLineCursor(&e, false, false, false);
    EXPECT_FALSE(e.FDidDrawHorzLineCursor);
    EXPECT_EQ(e.FBackImage, before);
    // With a line space wider than the character's offset the upper line sits on the row's top.
    c.C_CursorHorzLineSpace = 5;
    c.C_CursorHorzLineType = chUpper;
    const int32_t top = int32_t(GetPosY(&e, 3));
    // The image equals the saved one again at this point, so single pixels can be compared. The
    // row's top pixel must change and the one above it, which belongs to row 2, must not.
    DrawCursorHorzLine(&e, top);
    EXPECT_NE(e.FBackImage.pixel(e.FMarginX + 4, top), before.pixel(e.FMarginX + 4, top));
    EXPECT_EQ(e.FBackImage.pixel(e.FMarginX + 4, top - 1), before.pixel(e.FMarginX + 4, top - 1));
}

// With line selection the focused pane shows only its caret row in the selection colours; an
// unfocused result list marks the caret row with the line cursor instead.
TEST(Caret, LineSelectionFollowsTheCaretRow) {
    ViewDoc d;
    d.Build({Lines(40)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_DefinedBackColors[fcText] = 0xFFFFFF;
    c.C_DefinedBackColors[fcSelectText] = 0x0000FF;
    c.C_ShowOption.Include(soLineSelect);
    e.resize(300, 200);
    e.show();
    QApplication::setActiveWindow(&e);
    // The selection colours on the caret row depend on the focus, so the test stops here if the
    // window does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    e.setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(e.hasFocus());
    // Samples the row's background close to the right edge, far from the single letter at the
    // left, so no glyph pixel is hit.
    auto back = [&](int64_t row) {
        return QColor(e.FBackImage.pixel(e.FClientWidth - 4, int(GetPosY(&e, row)) + c.C_CharVertPos + 1));
    };
    const QColor text = ColorOf(&e, c.C_DefinedBackColors[fcText]);
    const QColor sel = ColorOf(&e, c.C_DefinedBackColors[fcSelectText]);
    // The order matters: first the character position, then the caret position derived from it,
    // then CaretShow, which works with both.
    auto moveTo = [&](int64_t row) {
        SetCurCharXY(&e, 0, row);
        CalcCaretPosFromChar(&e, false);
        CaretShow(&e);
    };
    moveTo(2);
    EXPECT_EQ(back(2), sel);
    moveTo(4);
    // A move has to repaint two rows: the one left goes back to the text colour and the one
    // entered takes the selection colour. C_PreCharY then holds the new row for the next move.
    EXPECT_EQ(back(2), text);
    EXPECT_EQ(back(4), sel);
    EXPECT_EQ(c.C_PreCharY, 4);

    e.clearFocus();
    QCoreApplication::processEvents();
    // Cleared by hand so that the next check sees only what the move to row 6 does.
    e.FDidDrawHorzLineCursor = false;
    moveTo(6);
    EXPECT_FALSE(e.FDidDrawHorzLineCursor); // a plain document draws no line cursor
    // A count above zero is what makes the pane behave as a result list here.
    c.C_SearchFileListCount = 1;
    moveTo(8);
    EXPECT_TRUE(e.FDidDrawHorzLineCursor);
    EXPECT_NE(back(8), sel);
}

TEST(Properties, RangeChecksAndRecomputation) {
    ViewDoc d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    c.C_WordWrap = true;
    // Lengths from 1 to 2097152 are accepted. The values just outside are ignored and must not
    // even ask for a new wrap, so the flag is reset before each try.
    for (int32_t v : {0, 2097153}) {
        c.C_NeedRedoWordWrap = false;
        e.SetWordWrapLength(v);
        EXPECT_FALSE(c.C_NeedRedoWordWrap) << v;
    }
    e.SetWordWrapLength(2097152);
    EXPECT_TRUE(c.C_NeedRedoWordWrap);

    // A valid 100 goes in first, so that the refused 0 and 2097153 show up as an unchanged value
    // instead of a clamped one.
    e.SetLineLength(100);
    e.SetLineLength(0);
    e.SetLineLength(2097153);
    EXPECT_EQ(c.C_LineLength, 100);
    e.SetLineLength(2097152);
    EXPECT_EQ(c.C_LineLength, 2097152);

    // Unlike the line length, a tab that is too large is clamped, here from 40 to 32, while -1 is
    // accepted as it is.
    e.SetInitialTab(40);
    EXPECT_EQ(c.C_InitialTab, 32);
    e.SetInitialTab(-1);
    EXPECT_EQ(c.C_InitialTab, -1);

    const bool insert = c.C_InsertKey;
    // Mode 2 leaves the insert flag as it was; mode 1 switches it off.
    e.SetInputMode(2);
    EXPECT_EQ(c.C_InputMode, 2);
    EXPECT_EQ(c.C_InsertKey, insert);
    e.SetInputMode(1);
    EXPECT_FALSE(c.C_InsertKey);

    // Wider spacing keeps the number of scrolled columns.
    e.FVisibleFirstChar = 10;
    // The scroll offset is kept in pixels, so it must be scaled with the cell: 10 columns of 10
    // pixels make 100. Left unscaled, the pane would start at another column.
    e.FCurrentScrollX = 10 * c.C_SpaceCharWidth;
    e.SetCharSpace(2);
    EXPECT_EQ(c.C_SpaceCharWidth, 10);
    EXPECT_EQ(e.FCurrentScrollX, 100);

    // Vertical placement from the line spacing.
    e.SetCharVertPosType(cvTop);
    e.SetCharVertSpace(2);
    e.SetLineSpace(8);
    EXPECT_EQ(c.C_LineHeight, c.C_CharHeight + 8);
    EXPECT_EQ(c.C_CharVertPos, 0);
    EXPECT_EQ(c.C_CharVertPosA, 2);
    e.SetCharVertPosType(cvBottom);
    EXPECT_EQ(c.C_CharVertPos, 8);
    EXPECT_EQ(c.C_CharVertPosA, 6);
    e.SetCharVertPosType(cvCenter);
    EXPECT_EQ(c.C_CharVertPosA, 4);
}

} // namespace

namespace {

TEST(Caret, ShowOptionsDrawAndEraseTheLineCursors) {
    ViewDoc d;
    d.Build({Lines(40)});
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    e.resize(300, 200);
    e.show();
    QCoreApplication::processEvents();
    c.C_FocusLineCursorBkColor = c.C_NonFocusLineCursorBkColor = 0x0000FF;
    c.C_FocusLineCursorFgColor = c.C_NonFocusLineCursorFgColor = 0x00FF00;
    SetCurCharXY(&e, 1, 2);
    // The line cursors are drawn at the caret, so its position is brought up to date before the
    // reference image is taken.
    CalcCaretPosFromChar(&e, false);
    const QImage before = e.FBackImage.copy();
    // The options are changed in a copy, so the pane still holds the old ones when the setter is
    // called.
    TShowOptions on = c.C_ShowOption;
    on.Include(soVertLineCursor);
    on.Include(soHorzLineCursor);
    e.SetShowOption(on);
    EXPECT_TRUE(e.FDidDrawVertLineCursor);
    EXPECT_TRUE(e.FDidDrawHorzLineCursor);
    EXPECT_NE(e.FBackImage, before);
    TShowOptions off = on;
    off.Exclude(soVertLineCursor);
    off.Exclude(soHorzLineCursor);
    // Switching the options off must erase at the very places drawn before, or the image would not
    // match the saved one.
    e.SetShowOption(off);
    EXPECT_FALSE(e.FDidDrawVertLineCursor);
    EXPECT_FALSE(e.FDidDrawHorzLineCursor);
    EXPECT_EQ(e.FBackImage, before);
}

} // namespace

namespace {

TEST(Caret, WorkingCursorIsIdempotentAndRestoresThePanesCursor) {
    ViewDoc d;
    TCustomEditor& e = *d.ed;
    TCommonData& c = *d.c;
    bool owner = false, app = false;
    c.C_PWorking = &owner;
    c.C_PAppWorking = &app;
    std::vector<int16_t> told;
    e.OnCursorChanged = [&](TCustomEditor*, int16_t k) { told.push_back(k); };
    e.FCursor = crIBeam;
    ChangeWorkingCursor(&e);
    // If this call saved the current cursor again, it would save the hourglass, and RestoreCursor
    // could not bring the I-beam back.
    ChangeWorkingCursor(&e); // a second change only sets the flags
    EXPECT_TRUE(owner && app);
    EXPECT_EQ(e.FCursor, crHourGlass);
    RestoreCursor(&e);
    RestoreCursor(&e); // without a change: only the flags
    EXPECT_FALSE(owner || app);
    EXPECT_EQ(e.FCursor, crIBeam);
    // Four calls lead to two reports, one for each real change of the cursor.
    EXPECT_EQ(told, (std::vector<int16_t>{crHourGlass, crIBeam}));
    // The two flags are destroyed before the document, which was declared first, so the pointers
    // to them are taken back.
    c.C_PWorking = c.C_PAppWorking = nullptr;
}

} // namespace

namespace {

// A progress window that only counts how it was stopped and released.
struct CountingProgress : TEditProgressForm {
    // Static, because the counts are read after the form itself has been deleted.
    static inline int Stopped = 0, Released = 0;
    ~CountingProgress() override { ++Released; }
    void StopProgress() override { ++Stopped; }
};

// An edit that put a tab before each of the first two lines while text from the start of line 0
// to the start of line 2 was selected, the caret at the selection's stop.
struct IndentedSelection : ViewDoc {
    // The last character index, line and return line of the text before the edit; Finalize_Edit
    // gets them to work out how much the text has grown.
    int64_t lastCharIndex = 0, lastLine = 0, lastReturn = 0;
    int caretReports = 0;
    explicit IndentedSelection(TSelectType Kind) {
        Build({QStringLiteral("ab\ncd\nef\n") + QChar(0xFFFF)});
        c->C_SelStartCharIndex = 0;
        c->C_SelStartCharX = 0;
        c->C_SelStartOverCharX = 0;
        SetSelectStopAt(6, Kind);
        SetCurCharIndexB(ed.get(), 6, 0);
        lastCharIndex = c->C_LastCharIndex;
        lastLine = c->C_LastLine;
        lastReturn = c->C_LastReturnCharY;
        // Each tab adds one character, so the e moves from index 6 to 8. The old end values must
        // be saved before this build replaces the text.
        Build({QStringLiteral("\tab\n\tcd\nef\n") + QChar(0xFFFF)});
        // Attached after both builds and the caret placement, so that the reports counted come
        // from Finalize_Edit.
        ed->OnCaretPosChanged = [this](TCustomEditor*, const TCaretPosInfo&) { ++caretReports; };
    }
    void SetSelectStopAt(int64_t Index, TSelectType Kind) {
        c->C_SelStopCharIndex = Index;
        c->C_SelStopOverCharX = 0;
        c->C_SelStopCharX = 0;
        c->C_SelectType = Kind;
    }
    void Finalize(TSelectType Kind, bool DoShow, TEditProgressForm* Progress) {
        Finalize_Edit(ed.get(), 0, 0, 0, 1, lastCharIndex, lastLine, lastReturn, 0, 1, 0, Kind, DoShow,
                      Progress);
        // Finalize_Edit clears the pointer it is given, but that is this function's own parameter.
        // The caller's copy still points to the released form and must not be used again.
        EXPECT_EQ(Progress, nullptr);
    }
};

TEST(FinalizeEdit, TheSelectionStopFollowsTheTextsGrowthAndTheCaretReturnsToIt) {
    IndentedSelection d(stSerial);
    auto* progress = new CountingProgress;
    // The counters are shared by all forms of this type, so they start from zero here.
    CountingProgress::Stopped = CountingProgress::Released = 0;
    d.Finalize(stSerial, true, progress);
    TCommonData& c = *d.c;
    EXPECT_EQ(c.C_SelectType, stSerial);
    EXPECT_EQ(c.C_SelStartCharIndex, 0);
    EXPECT_EQ(c.C_SelStopCharIndex, 8);
    EXPECT_EQ(c.C_SelStopCharY, 2);
    EXPECT_EQ(c.C_SelStopCharX, 0);
    EXPECT_EQ(c.C_CurCharIndex, 8);
    EXPECT_EQ(c.C_CurCharY, 2);
    EXPECT_EQ(c.C_CurCharX, 0);
    EXPECT_EQ(CountingProgress::Stopped, 1);
    EXPECT_EQ(CountingProgress::Released, 1);
    EXPECT_EQ(d.caretReports, 1);
}

TEST(FinalizeEdit, ABoxSelectionIsDroppedWithTheCaretAtItsStart) {
    for (TSelectType kind : {stBox, stHScale}) {
        IndentedSelection d(kind);
        d.Finalize(kind, false, nullptr);
        EXPECT_EQ(d.c->C_SelectType, stNone) << int(kind);
        EXPECT_EQ(d.c->C_CurCharIndex, 0) << int(kind);
        // The stop is moved along with the text even though the selection itself is dropped.
        EXPECT_EQ(d.c->C_SelStopCharIndex, 8) << int(kind);
    }
}

TEST(FinalizeEdit, WithoutASelectionOnlyTheCaretIsPlacedAgain) {
    IndentedSelection d(stNone);
    d.c->C_SelectType = stNone;
    d.Finalize(stNone, false, nullptr);
    TCommonData& c = *d.c;
    EXPECT_EQ(c.C_SelectType, stNone);
    EXPECT_EQ(c.C_SelStopCharIndex, 6); // untouched
    // With no selection the caret keeps its index instead of following the growth. In the new text
    // index 6 is the d, on row 1 after the tab and the c, hence column 2.
    EXPECT_EQ(c.C_CurCharIndex, 6);
    EXPECT_EQ(c.C_CurCharY, 1);
    EXPECT_EQ(c.C_CurCharX, 2);
    EXPECT_EQ(d.caretReports, 1);
}

} // namespace

namespace {

// The ruled lines lie every so many lines and blanks: their spacing follows the counts, the line
// height and the blank width, also after the line space or the character spacing changes.
TEST(RuledLines, SpacingFollowsTheCountsTheLineHeightAndTheBlankWidth) {
    ViewDoc d;
    TCommonData& c = *d.c;
    SetHorzRuledLineNum(d.ed.get(), 3);
    SetVertRuledLineNum(d.ed.get(), 4);
    EXPECT_EQ(c.C_HorzRuledLineHeight, 3 * int32_t(c.C_LineHeight));
    EXPECT_EQ(c.C_VertRuledLineWidth, 4 * int32_t(c.C_SpaceCharWidth));
    // Both setters must recompute the ruled spacing. The expected values below are taken from the
    // new line height and blank width, so a stale spacing would not match.
    d.ed->SetLineSpace(c.C_LineSpace + 5);
    d.ed->SetCharSpace(c.C_CharSpace + 2);
    EXPECT_EQ(c.C_HorzRuledLineHeight, 3 * int32_t(c.C_LineHeight));
    EXPECT_EQ(c.C_VertRuledLineWidth, 4 * int32_t(c.C_SpaceCharWidth));
    // Rules out that the equality above holds merely because both sides are zero.
    EXPECT_GT(c.C_HorzRuledLineHeight, 0);
    // A count of 0 is valid and brings the spacing down to 0.
    SetHorzRuledLineNum(d.ed.get(), 0);
    EXPECT_EQ(c.C_HorzRuledLineHeight, 0);
}

} // namespace
