// Mouse input with real QTest sequences on an offscreen pane: clicks, drags of every kind, double
// and triple clicks against a stepped clock, ruler and corner clicks, the right button's reports,
// field-border drags of the column view and the wheel.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWheelEvent>

#include "ViewTestUtil.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Mouse.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Select.h"
#include "M_Msgs.h"
#include "platform/Beep.h"

namespace {

// A shown pane with both rulers over twelve lines "word 00 xx\n" .. (11 characters each), with
// selection by dragging and by double and triple clicks; the click clock is stepped by the test.
struct MouseDoc : ViewDoc {
    // Milliseconds that the pane's click clock reads. Nothing but the test moves it, so the gap
    // between two presses is exact: Click adds 1000 first, DoubleClick a further 100, while Press,
    // Move and Release leave it alone.
    int64_t now = 100000;
    // The clock found at construction, kept so that the destructor can put it back.
    std::function<int64_t()> oldClock;
    // One entry per right-button report: its kind and the caret index at the moment the handler
    // ran, which shows whether the caret had moved before the report and not merely afterwards.
    std::vector<std::pair<TRightMouseDownType, int64_t>> rights;

    MouseDoc() {
        QString s;
        for (int i = 0; i < 12; ++i)
            s += QStringLiteral("word %1 xx\n").arg(i, 2, 10, QChar(u'0'));
        // U+FFFF closes the text after the last line break, so it stands on a row of its own below
        // the twelve lines.
        Build({s + QChar(0xFFFF)});
        c->C_CursorOption = TCursorOptions{};
        c->C_EditOption = TEditOptions{eoCanSelect, eoDoubleClickSelect, eoTripleClickSelect};
        // The rulers are switched on and the margins computed before the pane is shown, because Px
        // builds its pixels from FMarginXA and the ruler tests need both strips to have a size.
        ed->SetShowHScale(true);
        ed->SetShowVScale(true);
        ed->SetVScaleWidth();
        ed->CalcMarginX();
        ed->CalcMarginY();
        ed->resize(400, 300);
        ed->show();
        QCoreApplication::processEvents();
        oldClock = MouseClock();
        // The lambda holds this and reads now at call time, so a later change of now takes effect
        // at once. It must not outlive the object, which is why the destructor replaces it.
        MouseClock() = [this] { return now; };
        ed->OnRightMouseDown = [this](TCustomEditor*, TRightMouseDownType t, uint8_t, int32_t, int32_t) {
            rights.push_back({t, c->C_CurCharIndex});
        };
    }
    // Where two of these objects live together, as in the Shift-drag test, the later one is
    // destroyed first: it puts back the clock of the earlier one, which then puts back the clock
    // found at the start.
    ~MouseDoc() { MouseClock() = oldClock; }

    // Character index of a column, counted from the start of the text: At(3, 4) is 3 * 11 + 4 =
    // 37. Column 10 is the line break, and column 11 would already be column 0 of the next line.
    static int64_t At(int64_t line, int32_t col) { return line * 11 + col; }
    // The pane pixel of column col of line (inside the character cell's left half).
    QPoint Px(int64_t line, int32_t col) const {
        return QPoint(ed->FMarginXA + col * c->C_SpaceCharWidth + 1, int32_t(GetPosY(ed.get(), line)) + 2);
    }
    void Press(QPoint p, Qt::KeyboardModifiers m = {}) { QTest::mousePress(ed.get(), Qt::LeftButton, m, p); }
    // Built by hand so that the move can carry modifiers and a held button. A move is caused by no
    // button, hence NoButton first, while the left button counts as still down; without that state
    // it would be a hover.
    void Move(QPoint p, Qt::KeyboardModifiers m = {}) {
        QMouseEvent ev(QEvent::MouseMove, p, ed->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, m);
        QCoreApplication::sendEvent(ed.get(), &ev);
    }
    void Release(QPoint p, Qt::KeyboardModifiers m = {}) {
        QTest::mouseRelease(ed.get(), Qt::LeftButton, m, p);
    }
    // The pointer passes a midpoint before it reaches b, so the selection has to follow more than
    // one move. The clock is not stepped, and the modifiers are held from the press to the
    // release.
    void Drag(QPoint a, QPoint b, Qt::KeyboardModifiers m = {}) {
        Press(a, m);
        Move((a + b) / 2, m);
        Move(b, m);
        Release(b, m);
    }
    // The clock steps before the press, which puts it past the 600 ms in which a press after a
    // double click counts as the third. Tests that need a press inside that window call
    // QTest::mouseClick themselves.
    void Click(QPoint p, Qt::KeyboardModifiers m = {}) {
        now += 1000;
        QTest::mouseClick(ed.get(), Qt::LeftButton, m, p);
    }
    // A double click as the platform delivers it: a click, then the second press as a double click.
    void DoubleClick(QPoint p) {
        // The first click comes 1000 ms after whatever went before and the second press 100 ms
        // after it, so now is left at the time of the second press. The closing Release ends that
        // press.
        Click(p);
        now += 100;
        QTest::mouseDClick(ed.get(), Qt::LeftButton, {}, p);
        Release(p);
    }
    // The stop end follows the pointer, so an upward drag leaves start above stop. Lo and Hi put
    // the ends in order; Hi is the index just past the last selected character.
    int64_t Lo() const { return std::min(c->C_SelStartCharIndex, c->C_SelStopCharIndex); }
    int64_t Hi() const { return std::max(c->C_SelStartCharIndex, c->C_SelStopCharIndex); }
};

TEST(Mouse, AreasOfThePane) {
    MouseDoc d;
    TCustomEditor& e = *d.ed;
    ASSERT_GT(e.FScaleX, 0);
    ASSERT_GT(e.FScaleY, 0);
    struct Case {
        int32_t x, y;
        TMouseDownRange want;
    };
    // The strips include pixel 0 and exclude FScaleX and FScaleY themselves: FScaleX - 1 is still
    // the line-number ruler, while the point (FScaleX, FScaleY) is the first one of the text area.
    const Case cases[] = {
        {1, 1, mdCorner},
        {e.FScaleX, 1, mdHScale},
        {e.FScaleX - 1, e.FScaleY, mdVScale},
        {e.FScaleX, e.FScaleY, mdEdit},
        {300, 200, mdEdit},
    };
    for (const Case& k : cases) {
        SetMouseDownRange(&e, k.x, k.y);
        EXPECT_EQ(d.c->C_MouseDownRange, k.want) << k.x << "," << k.y;
    }
    // In the column view the top strip is shared by the ruler above FScaleY_Ruler and the field
    // header below it. The split is set by hand here, because just the flag is switched and no
    // layout runs.
    d.c->C_CSV_Form = true;
    e.FScaleY_Ruler = e.FScaleY / 2;
    SetMouseDownRange(&e, e.FScaleX + 5, 1);
    EXPECT_EQ(d.c->C_MouseDownRange, mdHScale_Ruler);
    SetMouseDownRange(&e, e.FScaleX + 5, e.FScaleY - 1);
    EXPECT_EQ(d.c->C_MouseDownRange, mdHScale_CSV_Header);
}

TEST(Mouse, AClickPlacesTheCaretAndEndsItsPress) {
    MouseDoc d;
    d.Click(d.Px(3, 5));
    EXPECT_EQ(d.c->C_CurCharY, 3);
    EXPECT_EQ(d.c->C_CurCharX, 5);
    EXPECT_EQ(d.c->C_SelectType, stNone);
    // The release has to clear both the pressed flag and the remembered area, or a later hover
    // would be taken as part of this press.
    EXPECT_FALSE(d.c->C_MouseDowned);
    EXPECT_EQ(d.c->C_MouseDownRange, mdNone);
    EXPECT_TRUE(d.ed->hasFocus());
}

TEST(Mouse, DragsSelectByTheirKind) {
    struct Case {
        const char* name;
        Qt::KeyboardModifiers mods;
        int64_t fromLine;
        int32_t fromCol;
        int64_t toLine;
        int32_t toCol;
        TSelectType want;
        int64_t lo, hi;
    };
    const Case cases[] = {
        {"stream", {}, 1, 2, 3, 4, stSerial, MouseDoc::At(1, 2), MouseDoc::At(3, 4)},
        {"stream upward", {}, 3, 4, 1, 2, stSerial, MouseDoc::At(1, 2), MouseDoc::At(3, 4)},
        {"box with Alt", Qt::AltModifier, 1, 2, 3, 4, stBox, MouseDoc::At(1, 2), MouseDoc::At(3, 4)},
        {"column 0 to column 0", {}, 1, 0, 4, 0, stLine, MouseDoc::At(1, 0), MouseDoc::At(4, 0)},
    };
    for (const Case& k : cases) {
        // A new pane for each case, since a press inside a selection left by the case before would
        // be handled differently from a press on plain text.
        MouseDoc d;
        d.Drag(d.Px(k.fromLine, k.fromCol), d.Px(k.toLine, k.toCol), k.mods);
        EXPECT_EQ(d.c->C_SelectType, k.want) << k.name;
        EXPECT_EQ(d.Lo(), k.lo) << k.name;
        EXPECT_EQ(d.Hi(), k.hi) << k.name;
        EXPECT_FALSE(d.c->C_Selecting) << k.name;
        EXPECT_TRUE(d.c->C_ManualSelected) << k.name;
        // The caret ends where the pointer was released, so after the upward drag it is at the low
        // end, index 13, and not at the high one.
        EXPECT_EQ(d.c->C_CurCharIndex, d.c->C_SelStopCharIndex) << k.name;
    }
}

TEST(Mouse, ABoxDragSelectsTheSameColumnsOnEveryRow) {
    MouseDoc d;
    d.Drag(d.Px(1, 6), d.Px(4, 2), Qt::AltModifier);
    ASSERT_EQ(d.c->C_SelectType, stBox);
    const int32_t w = d.c->C_SpaceCharWidth;
    // A box keeps its sides as pixel distances from the text's left edge. The drag runs from
    // column 6 to column 2, so start and stop are in reverse order and min and max sort them.
    EXPECT_EQ(std::min(d.c->C_SelStartX, d.c->C_SelStopX), 2 * w);
    EXPECT_EQ(std::max(d.c->C_SelStartX, d.c->C_SelStopX), 6 * w);
    EXPECT_TRUE(InSelectRangeXY(d.ed.get(), d.Px(2, 3).x(), d.Px(2, 3).y()));
    EXPECT_FALSE(InSelectRangeXY(d.ed.get(), d.Px(2, 7).x(), d.Px(2, 7).y()));
}

TEST(Mouse, RulerDragsSelectLinesAndColumnBands) {
    {
        MouseDoc d;
        const QPoint a(2, d.Px(2, 0).y()), b(2, d.Px(5, 0).y());
        d.Drag(a, b);
        EXPECT_EQ(d.c->C_SelectType, stLine);
        EXPECT_EQ(d.Lo(), MouseDoc::At(2, 0));
        EXPECT_EQ(d.Hi(), MouseDoc::At(5, 0));
    }
    {
        MouseDoc d;
        d.Click(d.Px(2, 0));
        const QPoint a(d.Px(0, 1).x(), 3), b(d.Px(0, 5).x(), 3);
        d.Drag(a, b);
        EXPECT_EQ(d.c->C_SelectType, stHScale);
        const int32_t w = d.c->C_SpaceCharWidth;
        EXPECT_EQ(std::min(d.c->C_SelStartX, d.c->C_SelStopX), 1 * w);
        EXPECT_EQ(std::max(d.c->C_SelStartX, d.c->C_SelStopX), 5 * w);
        EXPECT_EQ(std::min(d.c->C_SelStartCharY, d.c->C_SelStopCharY), 0);
        EXPECT_EQ(std::max(d.c->C_SelStartCharY, d.c->C_SelStopCharY), d.c->C_LastLine);
    }
}

TEST(Mouse, ShiftDragGrowsFromTheCaretAndLineSelectModeNeverSelects) {
    MouseDoc d;
    d.Click(d.Px(1, 3));
    d.Drag(d.Px(2, 6), d.Px(4, 1), Qt::ShiftModifier);
    EXPECT_EQ(d.c->C_SelectType, stSerial);
    EXPECT_EQ(d.Lo(), MouseDoc::At(1, 3));
    EXPECT_EQ(d.Hi(), MouseDoc::At(4, 1));

    MouseDoc m;
    m.c->C_ShowOption.Include(soLineSelect);
    m.Drag(m.Px(1, 2), m.Px(3, 4));
    EXPECT_EQ(m.c->C_SelectType, stNone);
}

TEST(Mouse, DoubleAndTripleClicksAgainstTheClock) {
    {
        // Double click: the word; a third press on the line within 600 ms: the whole line.
        MouseDoc d;
        d.DoubleClick(d.Px(2, 1));
        EXPECT_EQ(d.c->C_SelectType, stSerial);
        EXPECT_EQ(d.Lo(), MouseDoc::At(2, 0));
        EXPECT_EQ(d.Hi(), MouseDoc::At(2, 4));
        EXPECT_TRUE(d.c->C_TripleClicked);
        // DoubleClick left now at the second press, so this press comes 599 ms after it, the last
        // millisecond inside the window; the next block takes 600, the first one outside.
        d.now += 599;
        QTest::mouseClick(d.ed.get(), Qt::LeftButton, {}, d.Px(2, 8));
        EXPECT_EQ(d.Lo(), MouseDoc::At(2, 0));
        EXPECT_EQ(d.Hi(), MouseDoc::At(3, 0));
        EXPECT_FALSE(d.c->C_TripleClicked);
    }
    {
        // After 600 ms the third press is an ordinary click.
        MouseDoc d;
        d.DoubleClick(d.Px(2, 1));
        d.now += 600;
        QTest::mouseClick(d.ed.get(), Qt::LeftButton, {}, d.Px(2, 8));
        EXPECT_EQ(d.c->C_SelectType, stNone);
        EXPECT_EQ(d.c->C_CurCharIndex, MouseDoc::At(2, 8));
    }
    {
        // On another line it is an ordinary click too.
        MouseDoc d;
        d.DoubleClick(d.Px(2, 1));
        d.now += 10;
        QTest::mouseClick(d.ed.get(), Qt::LeftButton, {}, d.Px(4, 3));
        EXPECT_EQ(d.c->C_SelectType, stNone);
        EXPECT_EQ(d.c->C_CurCharIndex, MouseDoc::At(4, 3));
    }
    {
        // The pane's timer 3 closes the window as well.
        MouseDoc d;
        d.DoubleClick(d.Px(2, 1));
        // The timer handler is called directly and now stays as it was, so it is the timer and not
        // the elapsed time that clears the flag.
        MouseTimer(d.ed.get(), TRIPLE_CLICK_TIMER);
        EXPECT_FALSE(d.c->C_TripleClicked);
    }
}

TEST(Mouse, ADoubleClickFollowedByADragKeepsTheWord) {
    MouseDoc d;
    d.Click(d.Px(2, 1));
    d.now += 100;
    QTest::mouseDClick(d.ed.get(), Qt::LeftButton, {}, d.Px(2, 1));
    d.Move(d.Px(5, 3));
    d.Release(d.Px(5, 3));
    EXPECT_EQ(d.c->C_SelectType, stSerial);
    EXPECT_EQ(d.Lo(), MouseDoc::At(2, 0));
    EXPECT_EQ(d.Hi(), MouseDoc::At(2, 4));
}

TEST(Mouse, TheRightButtonReportsWithoutMovingTheCaret) {
    MouseDoc d;
    TCustomEditor& e = *d.ed;
    d.Drag(d.Px(1, 2), d.Px(1, 8));
    const int64_t caret = d.c->C_CurCharIndex;
    QTest::mouseClick(&e, Qt::RightButton, {}, d.Px(1, 4));
    QTest::mouseClick(&e, Qt::RightButton, {}, d.Px(5, 4));
    ASSERT_EQ(d.rights.size(), 2u);
    EXPECT_EQ(d.rights[0], std::make_pair(rmdSelect, caret));
    EXPECT_EQ(d.rights[1], std::make_pair(rmdEdit, caret));
    EXPECT_EQ(d.c->C_SelectType, stNone); // the press off the selection removed it
    EXPECT_EQ(d.c->C_CurCharIndex, caret);

    // With the caret beyond its line end (free cursor) the text area is reported empty.
    d.c->C_CursorOption = TCursorOptions{coFreeCursor_Horz};
    d.Click(d.Px(3, 20));
    ASSERT_GT(d.c->C_CurOverCharX, 0);
    // The pointer is over real text here, yet the report is rmdEmpty: the caret's place beyond its
    // line end decides, not the pressed point. The ruler and the corner below still report their
    // own kinds with the caret unchanged.
    QTest::mouseClick(&e, Qt::RightButton, {}, d.Px(1, 1));
    EXPECT_EQ(d.rights.back().first, rmdEmpty);
    QTest::mouseClick(&e, Qt::RightButton, {}, QPoint(2, d.Px(4, 0).y()));
    EXPECT_EQ(d.rights.back().first, rmdVScale);
    QTest::mouseClick(&e, Qt::RightButton, {}, QPoint(1, 1));
    EXPECT_EQ(d.rights.back().first, rmdCorner);
}

TEST(Mouse, CornerAndRulerClicks) {
    MouseDoc d;
    TCustomEditor& e = *d.ed;
    const QPoint corner(1, 1);
    // The corner works as a switch: one click selects the whole text, the next one removes that
    // selection. Click's 1000 ms keep the two from being taken as a double click.
    d.Click(corner);
    EXPECT_EQ(d.c->C_SelectType, stAll);
    EXPECT_EQ(d.Lo(), 0);
    EXPECT_EQ(d.Hi(), d.c->C_LastCharIndex);
    d.Click(corner);
    EXPECT_EQ(d.c->C_SelectType, stNone);
    d.Click(corner, Qt::AltModifier);
    EXPECT_EQ(d.c->C_CurCharIndex, d.c->C_LastCharIndex);
    d.Click(corner, Qt::ControlModifier);
    EXPECT_EQ(d.c->C_CurCharIndex, 0);

    // The line-number ruler: the pressed line at the kept x; Alt: its end; Ctrl: column 0.
    d.Click(d.Px(0, 4));
    const int32_t ruler = 2;
    d.Click(QPoint(ruler, d.Px(6, 0).y()));
    EXPECT_EQ(d.c->C_CurCharY, 6);
    EXPECT_EQ(d.c->C_CurCharX, 4);
    d.Click(QPoint(ruler, d.Px(7, 0).y()), Qt::AltModifier);
    EXPECT_EQ(d.c->C_CurCharY, 7);
    // Column 10 is the place before the line break, after the ten visible characters of the line.
    EXPECT_EQ(d.c->C_CurCharX, 10);
    d.Click(QPoint(ruler, d.Px(8, 0).y()), Qt::ControlModifier);
    EXPECT_EQ(d.c->C_CurCharY, 8);
    EXPECT_EQ(d.c->C_CurCharX, 0);

    // The column ruler: the column under the pointer on the caret's row.
    d.Click(QPoint(d.Px(0, 3).x(), 3));
    EXPECT_EQ(d.c->C_CurCharY, 8);
    EXPECT_EQ(d.c->C_CurCharX, 3);
    // With Ctrl the column ruler goes to the first row instead of staying on row 8, still at the
    // column under the pointer.
    d.Click(QPoint(d.Px(0, 2).x(), 3), Qt::ControlModifier);
    EXPECT_EQ(d.c->C_CurCharY, 0);
    EXPECT_EQ(d.c->C_CurCharX, 2);
    (void)e;
}

TEST(Mouse, APressInsideTheSelectionReleasedWithoutDraggingRemovesIt) {
    MouseDoc d;
    d.Drag(d.Px(1, 2), d.Px(3, 4));
    ASSERT_EQ(d.c->C_SelectType, stSerial);
    // Index 27 lies inside the selection 13 to 37. A release without any move in between drops the
    // selection, places the caret at the pressed point and leaves C_CanMoveCursorSelected off.
    d.Click(d.Px(2, 5));
    EXPECT_EQ(d.c->C_SelectType, stNone);
    EXPECT_EQ(d.c->C_CurCharIndex, MouseDoc::At(2, 5));
    EXPECT_FALSE(d.c->C_CanMoveCursorSelected);
}

TEST(Mouse, ThePointerShowsWhatAPressWouldDo) {
    MouseDoc d;
    TCustomEditor& e = *d.ed;
    d.Drag(d.Px(1, 2), d.Px(1, 8));
    const auto hover = [&](QPoint p) {
        // Neither a causing nor a held button, so this is a plain hover. The event is handled
        // before sendEvent returns, and the cursor shape can be read straight away.
        QMouseEvent ev(QEvent::MouseMove, p, e.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&e, &ev);
        return e.cursor().shape();
    };
    EXPECT_EQ(hover(d.Px(3, 3)), Qt::IBeamCursor);
    EXPECT_EQ(hover(d.Px(1, 4)), Qt::ArrowCursor);
    EXPECT_EQ(hover(QPoint(2, d.Px(3, 0).y())), Qt::ArrowCursor);
    // The flags add up from here on. Line-select mode takes the arrow away from the selected text,
    // and C_Working then overrides the shape whatever lies under the pointer.
    d.c->C_ShowOption.Include(soLineSelect);
    EXPECT_EQ(hover(d.Px(1, 4)), Qt::IBeamCursor);
    d.c->C_Working = true;
    EXPECT_EQ(hover(d.Px(1, 4)), Qt::WaitCursor);
}

TEST(Mouse, AFrozenSelectionStaysWhateverThePointerDoes) {
    MouseDoc d;
    d.Drag(d.Px(1, 2), d.Px(2, 3));
    d.c->C_IsFreezingSelection = true;
    const int64_t lo = d.Lo(), hi = d.Hi();
    d.Drag(d.Px(4, 1), d.Px(6, 1));
    d.DoubleClick(d.Px(5, 1));
    // Without the freeze, this Shift press would stretch the range to index 80. With it the range
    // stays 13 to 25 and just the caret moves.
    QTest::mouseClick(d.ed.get(), Qt::LeftButton, Qt::ShiftModifier, d.Px(7, 3));
    EXPECT_EQ(d.c->C_SelectType, stSerial);
    EXPECT_EQ(d.Lo(), lo);
    EXPECT_EQ(d.Hi(), hi);
    // A Shift press still moves the caret.
    EXPECT_EQ(d.c->C_CurCharIndex, MouseDoc::At(7, 3));
}

// Three shown fields of widths 40, 60 and 50 with margins of 4 in the column view.
struct FieldDoc : MouseDoc {
    FieldDoc() {
        c->C_CSV_Form = true;
        c->C_CSV_FieldHorzMargin = 4;
        c->C_CSV_FieldInfoes.resize(3);
        const uint16_t widths[] = {40, 60, 50};
        int32_t sum = 0;
        for (int k = 0; k < 3; ++k) {
            c->C_CSV_FieldInfoes[size_t(k)].FieldWidth = widths[k];
            // FieldPos is the running sum including the field's own width, that is, its right
            // edge: 40, 100 and 150. Moving one border therefore shifts the positions of all the
            // fields after it.
            c->C_CSV_FieldInfoes[size_t(k)].FieldPos = sum += widths[k];
        }
        c->C_CSV_ShowFieldIndexes = {0, 1, 2};
        c->C_CSV_AllWidth = sum;
        // The column view changes the top strip, so the layout and then the margins are computed
        // again. Without this the header used by the border drag would have no height.
        ed->LayoutPane();
        ed->CalcMarginX();
        ed->CalcMarginY();
    }
    std::vector<int32_t> Pos() const {
        std::vector<int32_t> r;
        for (const auto& f : c->C_CSV_FieldInfoes)
            r.push_back(f.FieldPos);
        return r;
    }
};

TEST(Mouse, AFieldBorderIsCaughtWithinThreePixels) {
    FieldDoc d;
    TCustomEditor& e = *d.ed;
    struct Case {
        int32_t dx;
        int32_t field;
    };
    const int32_t border = e.FMarginXA + 100; // the right border of field 1
    for (const Case& k : {Case{-3, 1}, Case{0, 1}, Case{3, 1}, Case{4, -1}, Case{-4, -1}}) {
        // Cleared before each probe, so that a miss is seen to leave -1 and cannot show the index
        // of an earlier hit.
        d.c->C_CSV_Field_Index_WidthChanging = -1;
        const bool on = IsCSV_Header_FieldBorder(&e, border + k.dx);
        EXPECT_EQ(on, k.field >= 0) << k.dx;
        EXPECT_EQ(d.c->C_CSV_Field_Index_WidthChanging, k.field) << k.dx;
        if (on) {
            // The stored position is the border's own, 100, and not the pointer's, so catching it
            // three pixels off does not shift the drag's starting point.
            EXPECT_EQ(d.c->C_CSV_Field_Pos_WidthChanging, 100);
        }
    }
    d.c->C_CSV_Form = false;
    EXPECT_FALSE(IsCSV_Header_FieldBorder(&e, border));
}

TEST(Mouse, FieldWidthsChangeButNeverBelowTheirMargins) {
    struct Case {
        int32_t field, delta;
        std::vector<int32_t> pos;
    };
    // Field 1 widened by 30 becomes 90, so its edge moves to 130 and the next one to 180. Narrowed
    // by 200 it would be negative; it stops at 8, giving edges 48 and 98.
    const Case cases[] = {
        {1, 30, {40, 130, 180}},
        {0, -10, {30, 90, 140}},
        {1, -200, {40, 48, 98}}, // beyond the left edge: the least width, 2 x 4
    };
    for (const Case& k : cases) {
        FieldDoc d;
        Change_CSV_FieldWidth(d.ed.get(), k.field, k.delta);
        EXPECT_EQ(d.Pos(), k.pos) << k.field << " " << k.delta;
        EXPECT_EQ(d.c->C_CSV_AllWidth, k.pos.back());
    }
}

TEST(Mouse, DraggingAFieldBorderOnTheHeaderWidensTheField) {
    FieldDoc d;
    TCustomEditor& e = *d.ed;
    ASSERT_GT(e.FScaleY, e.FScaleY_Ruler);
    // Halfway between the ruler's lower edge and the strip's lower edge, so the press falls in the
    // header and not on the ruler.
    const int32_t y = (e.FScaleY_Ruler + e.FScaleY) / 2;
    const QPoint from(e.FMarginXA + 40, y), to(e.FMarginXA + 40 + 30, y);
    SetMouseDownRange(&e, from.x(), from.y());
    ASSERT_EQ(d.c->C_MouseDownRange, mdHScale_CSV_Header);
    d.Drag(from, to);
    EXPECT_EQ(d.Pos(), (std::vector<int32_t>{70, 130, 180}));
    // The release must leave no border caught and no guide position behind, otherwise the next
    // move over the header would go on resizing.
    EXPECT_EQ(d.c->C_CSV_Field_Index_WidthChanging, -1);
    EXPECT_FALSE(d.c->C_CSV_Field_WidthChanging);
    EXPECT_EQ(e.FDrawX, 0);
    // Dragged far to the left the field keeps its least width.
    d.Drag(QPoint(e.FMarginXA + 70, y), QPoint(e.FScaleX + 1, y));
    EXPECT_EQ(d.Pos()[0], 8);
}

TEST(Mouse, TheWheelScrollsByLinesOrPagesAndBeepsAtTheTop) {
    MouseDoc d;
    TCustomEditor& e = *d.ed;
    // Three hundred short lines replace the twelve, because the text must be taller than the pane
    // before the wheel can scroll it.
    d.Build({[] {
        QString s;
        for (int i = 0; i < 300; ++i)
            s += QStringLiteral("l%1\n").arg(i);
        return s + QChar(0xFFFF);
    }()});
    e.LayoutPane();
    std::vector<uint32_t> beeps;
    // The hook writes into the local vector by reference, so it has to be removed before the test
    // ends. That is done before the count is checked.
    plat::SetBeepHook([&](uint32_t k) { beeps.push_back(k); });
    const QPointF at(100, 100);
    const auto wheel = [&](int dy, Qt::KeyboardModifiers m) {
        // The angle is 120 for one notch, positive when turned away from the user, which scrolls
        // up. The pixel delta is left empty, so the angle alone drives the scroll.
        QWheelEvent ev(at, e.mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, m, Qt::NoScrollPhase,
                       false);
        QCoreApplication::sendEvent(&e, &ev);
    };
    wheel(120, {});
    EXPECT_EQ(e.FCurrentScrollY, 0);
    EXPECT_FALSE(d.c->C_MouseWheeling);
    wheel(-120, Qt::ControlModifier);
    const int64_t page = e.FCurrentScrollY;
    EXPECT_GT(page, int64_t(QApplication::wheelScrollLines()) * d.c->C_LineHeight);
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(e.FCurrentScrollY, 0);
    // Shift moves the caret a line; on line 0 upward it only beeps.
    wheel(120, Qt::ShiftModifier);
    EXPECT_EQ(d.c->C_CurCharY, 0);
    plat::SetBeepHook({});
    EXPECT_EQ(beeps.size(), IsDoBeep() ? 2u : 0u);
}

} // namespace
