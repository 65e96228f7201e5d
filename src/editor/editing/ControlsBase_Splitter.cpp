/*
 * Turns mouse actions on the container's bars into layout changes. MouseDown, MouseMove and
 * MouseUp branch on FChangeWindowMethod to hover, drag, place or erase a border. The decisions sit
 * in free functions: hit tests name the border, DragReleaseChange and CombineChange pick a
 * TLayoutChange, and DivideChangeOf expands a removal rule into a new state, view copies and a
 * focus move. Views are copied before ChangeWindow and FreeUnitEditors run, so a pane about to go
 * can still be read. The drag line is a set of rectangles in FLineRects that DrawLine toggles and
 * TSplitterLine paints over the panes.
 */
#include "ControlsBase_Splitter.h"

#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "EditorsControl.h"
#include "M_Msgs.h"
#include "M_WinUtils.h"
#include "Mireza_Utils.h"
#include "editor/store/Editors.h"

// The cursor images, kept with the program's other resources.
#include "../../../resources/cursors/ERASE.xpm"
#include "../../../resources/cursors/NOERASE.xpm"
#include "../../../resources/cursors/OKERASE.xpm"

namespace {

// Pane a takes pane b's view. In a list of steps the order matters, because a pane must be read
// before a later step overwrites it.
TAdjustStep Sc(int32_t a, int32_t b) {
    return {akScroll, a, b, false};
}
TAdjustStep X(int32_t a, int32_t b) {
    return {akX, a, b, false};
}
TAdjustStep Y(int32_t a, int32_t b) {
    return {akY, a, b, false};
}

constexpr TLayoutChange kNone{lcNone, 0};
constexpr TLayoutChange kSingle{lcSingle, 0};
// One pane remains and shows what pane q showed; AdjustSingle copies that view into pane 1 before
// the reset.
constexpr TLayoutChange Keep(int32_t q) {
    return {lcSingleKeeping, q};
}
// The number k has no meaning by itself: DivideChangeOf reads it together with the state being
// left, so rule 2 of the cross and rule 2 of a triple are different removals.
constexpr TLayoutChange Rule(int32_t k) {
    return {lcDivide, k};
}

// True when p lies on the border at v: v - t <= p < v + t.
bool On(int32_t v, int32_t p, int32_t t) {
    // Half-open, so the band is exactly 2 * t pixels wide: v = 100 and t = 4 accept 96 to 103.
    return v - t <= p && p < v + t;
}

// Applies a single-pane or removal change to the container (no layout yet).
void ApplyLayoutChange(TControlsBase& Box, const TLayoutChange& Change) {
    switch (Change.Kind) {
    case lcSingle:
        Box.ResetSingle();
        break;
    case lcSingleKeeping:
        Box.AdjustSingle(1, Change.Arg);
        break;
    case lcDivide:
        Box.ChangeWindowDivide(Box.WindowDivideState(), Change.Arg);
        break;
    // lcNone and lcBeep change nothing here; DoWindowCombine handles both before it gets this far.
    default:
        break;
    }
}

// The 8 x 8 checker of black and white the drag line is drawn with.
QImage CheckerPattern() {
    QImage image(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, (x + y) % 2 == 0 ? 0xFFFFFFFFu : 0xFF000000u);
    return image;
}

} // namespace

// ---- rules ----

TSplitterHit SplitterHitAt(TWindowDivideState State, const TSplitGeometry& G, int32_t T, QPoint P) {
    // The point is taken to be on some bar already. With a single border its position is not even
    // tested, and in the default branch a point off the vertical border counts as being on the
    // horizontal one. With X = 400, Y = 300 and T = 4, (402, 298) moves both borders, (402, 100)
    // the vertical one and (100, 300) the horizontal one.
    switch (State) {
    case wdSingle:
        return {crDefault, true};
    case wdVDouble:
        return {crSizeNS, true};
    case wdHDouble:
        return {crSizeWE, true};
    case wdVTriple:
        // The flag is false only on the second border; elsewhere the first border is the one that
        // moves.
        return {crSizeNS, !On(G.YB, P.y(), T)};
    case wdHTriple:
        return {crSizeWE, !On(G.XB, P.x(), T)};
    default: {
        const bool onX = On(G.X, P.x(), T), onY = On(G.Y, P.y(), T);
        if (onX && onY) return {crSizeAll, true};
        return {onX ? int16_t(crSizeWE) : int16_t(crSizeNS), true};
    }
    }
}

TEraseHit EraseHitAt(TWindowDivideState State, const TSplitGeometry& G, int32_t T, QPoint P) {
    switch (State) {
    // Same tests as SplitterHitAt, but the result names the border to remove. In a cross, where
    // each border has two halves, IsSplitPosA tells which half was hit: true for the left or upper
    // one. CombineChange picks its rule by that.
    case wdSingle:
        return {esNone, true};
    case wdVDouble:
        return {esHorz, true};
    case wdHDouble:
        return {esVert, true};
    case wdVTriple:
        return {esHorz, !On(G.YB, P.y(), T)};
    case wdHTriple:
        return {esVert, !On(G.XB, P.x(), T)};
    default: {
        const bool onX = On(G.X, P.x(), T), onY = On(G.Y, P.y(), T);
        if (onX && onY) return {esBoth, true};
        if (onX) {
            // The vertical border; a full-height one cannot go.
            const bool fullHeight = State == wdRightDouble || State == wdLeftDouble;
            // A full-height border has two panes on one side and one on the other, so removing it
            // would leave no layout among the divide states; esNoErase makes the click beep
            // instead.
            return {fullHeight ? esNoErase : esVert, !(P.y() > G.Y + T)};
        }
        const bool fullWidth = State == wdDownDouble || State == wdUpDouble;
        return {fullWidth ? esNoErase : esHorz, !(P.x() > G.X + T)};
    }
    }
}

int16_t EraseCursorOf(TEraseSplit Erase) {
    switch (Erase) {
    case esNone:
        // With a single pane there is no border to remove, so the plain erasing cursor shows.
        return crErase;
    case esNoErase:
        return crNoErase;
    default:
        return crOkErase;
    }
}

// Decides which panes a drag has squeezed out. P must be the raw mouse point: the border itself is
// held within E to W - E, so its position could never pass these tests. With W = 800 and E = 8, a
// release at x = 7 is past the left edge and one at 793 past the right, while 8 and 792 remove
// nothing. The result is kNone when the release squeezes out no pane.
TLayoutChange DragReleaseChange(TWindowDivideState State, int16_t Cursor, bool IsSplitPosA, QPoint P,
                                const TSplitGeometry& G, int32_t E) {
    const int32_t x = P.x(), y = P.y();
    const bool left = x < E, right = x > G.W - E, top = y < E, bottom = y > G.H - E;
    const bool all = Cursor == crSizeAll, we = Cursor == crSizeWE, ns = Cursor == crSizeNS;
    // The four-way rows: (left & top, left & bottom, left), (right & top, right & bottom, right),
    // (top, bottom) when neither side.
    auto fourWay = [&](TLayoutChange lt, TLayoutChange lb, TLayoutChange l, TLayoutChange rt,
                       TLayoutChange rb, TLayoutChange r, TLayoutChange t, TLayoutChange b) {
        // Left is tested before right and top before bottom, which settles the case of a container
        // so small that both are true.
        if (left) return top ? lt : bottom ? lb : l;
        if (right) return top ? rt : bottom ? rb : r;
        return top ? t : bottom ? b : kNone;
    };
    auto pair = [](bool first, TLayoutChange a, bool second, TLayoutChange b) {
        return first ? a : second ? b : kNone;
    };
    switch (State) {
    case wdVDouble:
        return pair(top, Keep(2), bottom, kSingle);
    case wdHDouble:
        return pair(left, Keep(2), right, kSingle);
    case wdCross:
        // Dragging the crossing into a corner leaves the pane diagonally opposite: top-left keeps
        // pane 4, bottom-left pane 3, top-right pane 2, and bottom-right keeps pane 1 without any
        // copying. Reaching just one edge removes the column or row on that side.
        if (all) return fourWay(Keep(4), Keep(3), Rule(5), Keep(2), kSingle, Rule(6), Rule(7), Rule(8));
        if (we) return pair(left, Rule(1), right, Rule(2));
        if (ns) return pair(top, Rule(3), bottom, Rule(4));
        return kNone;
    case wdRightDouble:
        if (all) return fourWay(Keep(3), Keep(2), Rule(4), kSingle, kSingle, kSingle, Rule(5), Rule(6));
        if (we) return pair(left, Rule(1), right, kSingle);
        if (ns) return pair(top, Rule(2), bottom, Rule(3));
        return kNone;
    case wdLeftDouble:
        // Only pane 3 lies right of the vertical border, so every release at the left edge keeps
        // it, whatever the height.
        if (all) return fourWay(Keep(3), Keep(3), Keep(3), Keep(2), kSingle, Rule(4), Rule(5), Rule(6));
        if (we) return pair(left, Keep(3), right, Rule(1));
        if (ns) return pair(top, Rule(2), bottom, Rule(3));
        return kNone;
    case wdVTriple:
        // The first border can also be dragged past the second. With YB = 400 and H = 600, a
        // release at y = 450 gives rule 2, which drops the middle pane. Reaching the bottom edge
        // squeezes out panes 2 and 3 together, so pane 1 is left alone.
        if (IsSplitPosA) return top ? Rule(1) : bottom ? kSingle : y > G.YB ? Rule(2) : kNone;
        // For the second border the roles swap: the top edge squeezes out panes 1 and 2, and
        // passing above the first border drops the middle pane by rule 4.
        return top ? Keep(3) : bottom ? Rule(3) : y < G.Y ? Rule(4) : kNone;
    case wdHTriple:
        if (IsSplitPosA) return left ? Rule(1) : right ? kSingle : x > G.XB ? Rule(2) : kNone;
        return left ? Keep(3) : right ? Rule(3) : x < G.X ? Rule(4) : kNone;
    case wdDownDouble:
        if (all) return fourWay(Keep(3), kSingle, Rule(4), Keep(2), kSingle, Rule(5), Rule(6), kSingle);
        if (we) return pair(left, Rule(1), right, Rule(2));
        if (ns) return pair(top, Rule(3), bottom, kSingle);
        return kNone;
    case wdUpDouble:
        if (all) return fourWay(Keep(2), Keep(3), Rule(4), Keep(2), kSingle, Rule(5), Keep(2), Rule(6));
        if (we) return pair(left, Rule(1), right, Rule(2));
        if (ns) return pair(top, Keep(2), bottom, Rule(3));
        return kNone;
    default:
        return kNone;
    }
}

// A is the focused pane and decides which side of an erased border survives. In wdVDouble, focus
// in pane 1 simply drops pane 2, while focus in pane 2 first brings that pane's view into pane 1.
TLayoutChange CombineChange(TEraseSplit Erase, TWindowDivideState State, bool IsSplitPosA, int32_t A) {
    switch (Erase) {
    case esHorz:
        switch (State) {
        case wdVDouble:
            return A == 1 ? kSingle : Keep(2);
        case wdCross:
            return Rule(IsSplitPosA ? 9 : 10);
        case wdRightDouble:
            return Rule(A == 3 ? 2 : 3);
        case wdLeftDouble:
            return Rule(A == 2 ? 2 : 3);
        case wdVTriple:
            // Erasing the first border joins panes 1 and 2. Focus in pane 1 drops the middle pane
            // (rule 2); focus in pane 2 or 3 drops the top one (rule 1).
            if (IsSplitPosA) return Rule(A == 1 ? 2 : 1);
            return Rule(A == 3 ? 4 : 3);
        default:
            return kNone;
        }
    case esVert:
        switch (State) {
        case wdHDouble:
            return A == 1 ? kSingle : Keep(2);
        case wdCross:
            return Rule(IsSplitPosA ? 11 : 12);
        case wdHTriple:
            if (IsSplitPosA) return Rule(A == 1 ? 2 : 1);
            return Rule(A == 3 ? 4 : 3);
        case wdDownDouble:
            return Rule(A == 3 ? 1 : 2);
        case wdUpDouble:
            return Rule(A == 2 ? 1 : 2);
        default:
            return kNone;
        }
    case esBoth:
        if (State == wdSingle) return kNone;
        // Erasing at the crossing removes both borders at once, and the focused pane's view is the
        // one that stays.
        return A == 1 ? kSingle : Keep(A);
    case esNoErase:
        return {lcBeep, 0};
    default:
        return kNone;
    }
}

// Describes a removal without performing it. Kind is the rule number, A the focused pane, and Drag
// tells a dragged border from an erased one. An unknown rule leaves State equal to From, which
// ChangeWindowDivide takes as nothing to do.
TDivideChange DivideChangeOf(TWindowDivideState From, int32_t Kind, int32_t A, bool Drag) {
    TDivideChange c;
    c.State = From;
    // Maps the focused pane's old number to its number in the new layout. A pane missing from the
    // list leaves Focus untouched, and ChangeWindowDivide then does not move the focus. Entries
    // such as {1, 1} still set it, although the number stays the same.
    auto focus = [&](std::initializer_list<std::pair<int32_t, int32_t>> Moves) {
        for (const auto& [from, to] : Moves)
            if (from == A) c.Focus = to;
    };
    auto set = [&](TWindowDivideState State, std::vector<TAdjustStep> Steps) {
        c.State = State;
        c.Steps = std::move(Steps);
    };
    // The rules past 3 of the three-pane layouts repeat rules 1 to 3 (the triples have a fourth).
    const bool triple = From == wdVTriple || From == wdHTriple;
    // Rule 5 of wdRightDouble thus becomes rule 2, while rule 4 of wdVTriple stays 4. The cross is
    // exempt because it has twelve rules of its own.
    if (From != wdCross && Kind > (triple ? 4 : 3)) Kind -= 3;
    switch (From) {
    case wdCross:
        // The copies close the gaps in the numbering. When the left column goes, the right panes 3
        // and 4 become 1 and 2; when the right column goes, panes 1 and 2 are already in place and
        // no step is needed.
        switch (Kind) {
        case 1:
        case 5: // the left column goes
            set(wdVDouble, {Sc(1, 3), Sc(2, 4)});
            focus({{1, 1}, {3, 1}, {2, 2}, {4, 2}});
            break;
        case 2:
        case 6: // the right column goes
            set(wdVDouble, {});
            focus({{3, 1}, {4, 2}});
            break;
        case 3:
        case 7: // the top row goes
            set(wdHDouble, {Sc(1, 2), Sc(2, 4)});
            focus({{1, 1}, {2, 1}, {3, 2}, {4, 2}});
            break;
        case 4:
        case 8: // the bottom row goes
            set(wdHDouble, {Sc(2, 3)});
            focus({{2, 1}, {3, 2}, {4, 2}});
            break;
        case 9: // the left column joined
            set(wdRightDouble, A == 2 ? std::vector{Sc(1, 2), Y(3, 2)} : std::vector<TAdjustStep>{});
            // Panes 3 and 4 move down to 2 and 3 because the joined left column is now pane 1
            // alone. These steps must follow the ones for A == 2, which still need the old pane 2.
            c.Steps.insert(c.Steps.end(), {Sc(2, 3), Sc(3, 4)});
            focus({{2, 1}, {3, 2}, {4, 3}});
            break;
        case 10: // the right column joined
            set(wdLeftDouble, A == 4 ? std::vector{Sc(3, 4), Y(1, 3)} : std::vector<TAdjustStep>{});
            focus({{4, 3}});
            break;
        case 11: // the top row joined
            set(wdDownDouble, A == 3 ? std::vector{Sc(1, 3), X(2, 3)} : std::vector<TAdjustStep>{});
            // Comes after the steps for A == 3, since it overwrites pane 3, whose old view they
            // use.
            c.Steps.push_back(Sc(3, 4));
            focus({{3, 1}, {4, 3}});
            break;
        case 12: // the bottom row joined
            set(wdUpDouble, A == 4 ? std::vector{Sc(2, 4), X(1, 2)} : std::vector<TAdjustStep>{});
            focus({{4, 2}});
            break;
        default:
            break;
        }
        break;
    case wdRightDouble:
        // Rule 1 drops the full-height left pane, rule 2 the upper right one and rule 3 the lower
        // right one.
        if (Kind == 1) {
            set(wdVDouble, {Sc(1, 2), Sc(2, 3)});
            focus({{1, 1}, {2, 1}, {3, 2}});
        } else if (Kind == 2) {
            set(wdHDouble, {Sc(2, 3)});
            if (Drag || A == 3) c.Steps.push_back(Y(1, 2));
            focus({{2, 2}, {3, 2}});
        } else if (Kind == 3) {
            set(wdHDouble, {});
            focus({{3, 2}});
        }
        break;
    case wdLeftDouble:
        // Rule 1 drops the full-height right pane, rule 2 the upper left one and rule 3 the lower
        // left one. In the last two the right pane changes its number from 3 to 2.
        if (Kind == 1) {
            set(wdVDouble, {});
            focus({{3, 1}});
        } else if (Kind == 2) {
            set(wdHDouble, {Sc(1, 2), Sc(2, 3)});
            if (Drag || A == 2) c.Steps.push_back(Y(2, 1));
            focus({{1, 1}, {2, 1}, {3, 2}});
        } else if (Kind == 3) {
            set(wdHDouble, {Sc(2, 3)});
            focus({{2, 1}, {3, 2}});
        }
        break;
    case wdVTriple:
    case wdHTriple: {
        const TWindowDivideState to = From == wdVTriple ? wdVDouble : wdHDouble;
        // Rule 1 drops the first pane and rule 3 the last. Rules 2 and 4 both drop the middle pane
        // and differ in the border that stays: the second one for rule 2, the first one for rule
        // 4.
        if (Kind == 1) {
            set(to, {Sc(1, 2), Sc(2, 3)});
            c.JoinFirstBorder = true;
            if (From == wdVTriple)
                focus({{1, 1}, {2, 1}, {3, 2}});
            else
                focus({{2, 1}, {3, 2}});
        } else if (Kind == 2) {
            set(to, {Sc(2, 3)});
            c.JoinFirstBorder = true;
            focus({{2, 1}, {3, 2}});
        } else if (Kind == 3) {
            set(to, {});
            focus({{3, 2}});
        } else if (Kind == 4) {
            set(to, {Sc(2, 3)});
            focus({{2, 2}, {3, 2}});
        }
        break;
    }
    case wdDownDouble:
        // Rule 1 drops the lower left pane, rule 2 the lower right one and rule 3 the full-width
        // top pane.
        if (Kind == 1) {
            set(wdVDouble, {Sc(2, 3)});
            if (Drag || A == 3) c.Steps.push_back(X(1, 2));
            focus({{2, 2}, {3, 2}});
        } else if (Kind == 2) {
            set(wdVDouble, {});
            focus({{3, 2}});
        } else if (Kind == 3) {
            set(wdHDouble, {Sc(1, 2), Sc(2, 3)});
            focus({{1, 1}, {2, 1}, {3, 2}});
        }
        break;
    case wdUpDouble:
        // The full-width bottom pane is number 2 and the upper right one number 3. Rule 1 drops
        // the upper left pane, so pane 3 moves into 1; rule 3 drops the bottom pane, so pane 3
        // moves into 2.
        if (Kind == 1) {
            set(wdVDouble, {Sc(1, 3)});
            if (Drag || A == 3) c.Steps.push_back(X(2, 1));
            focus({{1, 1}, {3, 1}});
        } else if (Kind == 2) {
            set(wdVDouble, {});
            focus({{3, 1}});
        } else if (Kind == 3) {
            set(wdHDouble, {Sc(2, 3)});
            focus({{2, 1}, {3, 2}});
        }
        break;
    default:
        break;
    }
    return c;
}

std::vector<QRect> HorzLineRects(TWindowDivideState State, const TSplitGeometry& G, int32_t T, int32_t Y) {
    // Thick parts show where the bar will lie; thin ones only extend the line by one pixel across
    // a pane that the border does not divide. For wdRightDouble with X = 400, W = 800 and T = 4,
    // the line is thin from 0 to 396 and thick from 396 to 800. A state without a horizontal
    // border gives no rectangles.
    auto thick = [&](int32_t l, int32_t r) { return QRect(l, Y - T, r - l, 2 * T); };
    auto thin = [&](int32_t l, int32_t r) { return QRect(l, Y, r - l, 1); };
    switch (State) {
    case wdRightDouble:
        return {thin(0, G.X - T), thick(G.X - T, G.W)};
    case wdLeftDouble:
        return {thick(0, G.X + T), thin(G.X + T, G.W)};
    case wdVDouble:
    case wdCross:
    case wdVTriple:
    case wdDownDouble:
    case wdUpDouble:
        return {thick(0, G.W)};
    default:
        return {};
    }
}

std::vector<QRect> VertLineRects(TWindowDivideState State, const TSplitGeometry& G, int32_t T, int32_t X) {
    auto thick = [&](int32_t t, int32_t b) { return QRect(X - T, t, 2 * T, b - t); };
    auto thin = [&](int32_t t, int32_t b) { return QRect(X, t, 1, b - t); };
    switch (State) {
    case wdHDouble:
    case wdCross:
    case wdRightDouble:
    case wdLeftDouble:
    case wdHTriple:
        return {thick(0, G.H)};
    case wdDownDouble:
        return {thin(0, G.Y - T), thick(G.Y - T, G.H)};
    case wdUpDouble:
        return {thick(0, G.Y + T), thin(G.Y + T, G.H)};
    default:
        return {};
    }
}

void LoadEraseCursors() {
    // The pixmaps are built on the first call and not again. QPixmap needs the running GUI
    // application, so that call has to come after the application object exists.
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    RegisterCursor(crErase, QCursor(QPixmap(cursor_erase), 0, 0));
    RegisterCursor(crOkErase, QCursor(QPixmap(cursor_okerase), 0, 0));
    RegisterCursor(crNoErase, QCursor(QPixmap(cursor_noerase), 0, 0));
}

// ---- the drag line's layer ----

TSplitterLine::TSplitterLine(TControlsBase* Owner) : QWidget(Owner), owner_(Owner) {
    setObjectName(QStringLiteral("SplitterLine"));
    // The layer covers the whole container during a drag; without this it would receive the moves
    // and the release that the container's handlers wait for.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // No background is filled in, so the panes stay visible around the line and there is something
    // to invert.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void TSplitterLine::paintEvent(QPaintEvent*) {
    if (!owner_->FLineVisible || owner_->FLineRects.empty()) return;
    QPainter p(this);
    // White pattern pixels invert what the panes show, black ones leave it.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // A brush exists only for rsPattern. The rsLine style falls back to solid white, which inverts
    // every pixel of the bars.
    const QBrush brush = owner_->FBrush ? *owner_->FBrush : QBrush(Qt::white);
    for (const QRect& r : owner_->FLineRects)
        p.fillRect(r, brush);
}

// ---- the container's mouse ----

void TControlsBase::AllocateLineDC() {
    ReportErrors("Editors", "TControlsBase.AllocateLineDC", this, [&] {
        if (!FLineDC) FLineDC = new TSplitterLine(this);
        // Geometry and stacking are renewed for each line, since the container may have been
        // resized and panes created after the layer was made. Matching rect() also lets
        // FLineRects, which are in container coordinates, be painted without an offset.
        FLineDC->setGeometry(rect());
        FLineDC->raise();
        FLineDC->show();
        if (FResizeStyle == rsPattern && !FBrush) FBrush = std::make_unique<QBrush>(CheckerPattern());
    });
}

void TControlsBase::ReleaseLineDC() {
    // The layer is only hidden and serves the next line again; as a child widget it is deleted
    // with the container.
    if (FLineDC) FLineDC->hide();
    FBrush.reset();
}

void TControlsBase::DrawLine() {
    // Each call flips between shown and hidden, so code that moves a border hides the line first,
    // changes the position and then shows it again. Hiding also empties FLineRects.
    FLineVisible = !FLineVisible;
    FLineRects.clear();
    if (FLineVisible) {
        const TSplitGeometry g = Geometry();
        const int32_t t = FHalfSplitWidthA;
        auto add = [&](const std::vector<QRect>& Rects) {
            FLineRects.insert(FLineRects.end(), Rects.begin(), Rects.end());
        };
        const TWindowDivideState state = FWindowDivideState, pre = FPreWindowDivideState;
        if (FCursor == crSizeAll) {
            add(HorzLineRects(state, g, t, FSplitPosY));
            add(VertLineRects(state, g, t, FSplitPosX));
        } else if (FCursor == crSizeWE) {
            add(VertLineRects(state, g, t, FIsSplitPosA ? FSplitPosX : FSplitPosXB));
        } else if (FCursor == crSizeNS) {
            add(HorzLineRects(state, g, t, FIsSplitPosA ? FSplitPosY : FSplitPosYB));
        }
        // A triple layout divided from a layout without its kind of border gets its second border
        // halfway between the new one and the edge.
        if (FWindowDividing && state == wdHTriple && (pre == wdSingle || pre == wdVDouble || pre == wdVTriple)) {
            // This changes the stored position and not just the picture, so the second border is
            // already set when the placing click applies the layout. X = 300 in a width of 900
            // puts it at 600.
            FSplitPosXB = FSplitPosX + (g.W - FSplitPosX) / 2;
            add(VertLineRects(state, g, t, FSplitPosXB));
        }
        if (FWindowDividing && state == wdVTriple && (pre == wdSingle || pre == wdHDouble || pre == wdHTriple)) {
            FSplitPosYB = FSplitPosY + (g.H - FSplitPosY) / 2;
            add(HorzLineRects(state, g, t, FSplitPosYB));
        }
    }
    if (FLineDC) FLineDC->update();
}

void TControlsBase::StartDrawLine() {
    // crDefault means that no border can move, as with a single pane.
    if (FCursor == crDefault) return;
    AllocateLineDC();
    if (FResizeStyle == rsPattern || FResizeStyle == rsLine) DrawLine();
}

void TControlsBase::StopDrawLine() {
    // The two calls end hidden from either start: a visible line is hidden by the first, and a
    // hidden one is shown by the first and hidden by the second.
    if (FResizeStyle == rsPattern || FResizeStyle == rsLine) DrawLine();
    if (FLineVisible) DrawLine();
    ReleaseLineDC();
}

void TControlsBase::SetSplitterPos(int32_t X, int32_t Y) {
    if (FCursor == crDefault) return;
    const bool drawn = FResizeStyle == rsPattern || FResizeStyle == rsLine;
    if (drawn && FLineVisible) DrawLine();
    const int32_t E = FSplitterWidth2;
    // Keeps the border at least E from both edges: with a width of 800 and E = 8, from 8 to 792.
    // In a container narrower than 2 * E the upper limit wins, a case in which std::clamp would be
    // undefined.
    X = std::min(std::max(X, E), width() - E);
    Y = std::min(std::max(Y, E), height() - E);
    if (FCursor == crSizeAll) {
        FSplitPosX = X;
        FSplitPosY = Y;
    } else if (FCursor == crSizeWE) {
        // Only a triple has a second border of the same direction, so in the other states
        // FIsSplitPosA is ignored here.
        if (FWindowDivideState == wdHTriple && !FIsSplitPosA)
            FSplitPosXB = X;
        else
            FSplitPosX = X;
    } else if (FCursor == crSizeNS) {
        if (FWindowDivideState == wdVTriple && !FIsSplitPosA)
            FSplitPosYB = Y;
        else
            FSplitPosY = Y;
    }
    if (drawn) DrawLine();
}

void TControlsBase::SetSplitterCursor(int32_t X, int32_t Y) {
    const TSplitterHit hit = SplitterHitAt(FWindowDivideState, Geometry(), FHalfSplitWidthA, QPoint(X, Y));
    FIsSplitPosA = hit.IsSplitPosA;
    SetOwnCursor(hit.Cursor);
}

void TControlsBase::SetDelBorderCursor(int32_t X, int32_t Y) {
    const TEraseHit hit = EraseHitAt(FWindowDivideState, Geometry(), FHalfSplitWidthA, QPoint(X, Y));
    FIsSplitPosA = hit.IsSplitPosA;
    FEraseSplit = hit.Erase;
    SetOwnCursor(EraseCursorOf(FEraseSplit));
}

void TControlsBase::AdjustSingle(int32_t A, int32_t B) {
    if (auto* control = qobject_cast<TEditors*>(this)) RunAdjustSteps(control, {Sc(A, B)});
    ResetSingle();
}

void TControlsBase::ChangeWindowDivide(TWindowDivideState State, int32_t Kind) {
    // The focus is read before any view or pane changes, because the rules are chosen by the old
    // pane numbers.
    const int32_t a = FocusControl();
    const TDivideChange c = DivideChangeOf(State, Kind, a, FChangeWindowMethod == cwmDragDrop);
    if (c.State == State) return;
    // A two-pane layout uses only the first position, so when the second border is the survivor
    // its position is moved there. With FSplitPosY = 200 and FSplitPosYB = 400, the remaining
    // border stays at 400.
    if (c.JoinFirstBorder) {
        if (State == wdVTriple)
            FSplitPosY = FSplitPosYB;
        else
            FSplitPosX = FSplitPosXB;
    }
    FWindowDivideState = c.State;
    if (auto* control = qobject_cast<TEditors*>(this)) RunAdjustSteps(control, c.Steps);
    if (c.Focus != 0) ResetFocus(c.Focus);
}

void TControlsBase::DragDropWindowChange(int32_t X, int32_t Y) {
    // FCursor still names the dragged border here, so it may be reset only after this call.
    ApplyLayoutChange(*this, DragReleaseChange(FWindowDivideState, FCursor, FIsSplitPosA, QPoint(X, Y),
                                               Geometry(), FSplitterWidth2));
    SetOwnCursor(crDefault);
    ChangeWindow(false);
    FreeUnitEditors();
    ResetScrollPos();
}

void TControlsBase::DoWindowCombine() {
    const int32_t a = FocusControl();
    SaveWindow();
    const TLayoutChange change = CombineChange(FEraseSplit, FWindowDivideState, FIsSplitPosA, a);
    // The flag named a half of the cross and has been used by now. It is put back to the first
    // border because in the layouts that follow it would mean something else.
    if (FWindowDivideState == wdCross) FIsSplitPosA = true;
    if (change.Kind == lcBeep) {
        DoBeep();
        return;
    }
    if (change.Kind == lcNone) return;
    ApplyLayoutChange(*this, change);
    ChangeWindow(false);
    FreeUnitEditors();
    ResetScrollPos();
}

void TControlsBase::MouseMove(int32_t X, int32_t Y) {
    switch (FChangeWindowMethod) {
    case cwmNone:
        SetSplitterCursor(X, Y);
        break;
    case cwmDelBorder:
        SetDelBorderCursor(X, Y);
        break;
    // The drag and the placing modes share this path: the border named by the cursor follows the
    // mouse.
    default:
        SetSplitterPos(X, Y);
        break;
    }
}

void TControlsBase::MouseDown(Qt::MouseButton, int32_t X, int32_t Y) {
    switch (FChangeWindowMethod) {
    case cwmNone:
        // The border under the press moves, also when no move over it came before.
        SetSplitterCursor(X, Y);
        FChangeWindowMethod = cwmDragDrop;
        // State and layout are saved before the line starts, so that MouseUp can tell whether the
        // drag removed panes and what to restore.
        FPreTempWindowDivideState = FWindowDivideState;
        SaveTempWindow();
        StartDrawLine();
        break;
    case cwmDelBorder:
        DoWindowCombine();
        break;
    default:
        // The click that places the new border there applies the layout.
        SetSplitterPos(X, Y);
        // Must run before ChangeWindow, as it tests the click against the bounds the panes have
        // before the new layout.
        CalcControlsClientWindowPoint(QPoint(X, Y));
        StopDrawLine();
        ChangeWindow(true);
        SetControlsCursor(FTempCursor);
        break;
    }
    FMouseDown = true;
}

void TControlsBase::MouseUp(Qt::MouseButton, int32_t X, int32_t Y) {
    switch (FChangeWindowMethod) {
    case cwmDragDrop:
        StopDrawLine();
        // FChangeWindowMethod must still be cwmDragDrop during this call, since ChangeWindowDivide
        // reads it to add the steps meant for a drag; it is reset only afterwards.
        DragDropWindowChange(X, Y);
        if (FTempRestoreWindow && FWindowDivideState != FPreTempWindowDivideState) {
            // The restore command returns to the layout before a drag that removed panes.
            if (auto* control = qobject_cast<TEditors*>(this)) control->FRestoreWindow = *FTempRestoreWindow;
            delete FTempRestoreWindow;
            FTempRestoreWindow = nullptr;
        }
        FChangeWindowMethod = cwmNone;
        break;
    case cwmDirectly:
        SetFocusDividedWindow();
        FWindowDividing = false;
        FChangeWindowMethod = cwmNone;
        break;
    case cwmStepByStep:
        FWindowDividing = false;
        FChangeWindowMethod = cwmNone;
        break;
    case cwmDelBorder:
        // Erasing goes on from click to click and ends by itself once no border is left.
        if (FWindowDivideState == wdSingle) StopWindowBorderDeleting();
        break;
    default:
        break;
    }
    FMouseDown = false;
    // While a division is still in progress the grab is kept, so moves outside the container go on
    // reaching it.
    if (!FWindowDividing && mouseGrabber() == this) releaseMouse();
}

void TControlsBase::mouseMoveEvent(QMouseEvent* Event) {
    // Hover moves arrive only if mouse tracking is on for the widget; otherwise Qt sends moves
    // only while a button is held.
    const QPoint p = Event->position().toPoint();
    ReportErrors("Editors", "TControlsBase.MouseMove", this, [&] { MouseMove(p.x(), p.y()); });
    QWidget::mouseMoveEvent(Event);
}

void TControlsBase::mousePressEvent(QMouseEvent* Event) {
    const QPoint p = Event->position().toPoint();
    ReportErrors("Editors", "TControlsBase.MouseDown", this, [&] { MouseDown(Event->button(), p.x(), p.y()); });
    QWidget::mousePressEvent(Event);
}

void TControlsBase::mouseReleaseEvent(QMouseEvent* Event) {
    const QPoint p = Event->position().toPoint();
    ReportErrors("Editors", "TControlsBase.MouseUp", this, [&] { MouseUp(Event->button(), p.x(), p.y()); });
    QWidget::mouseReleaseEvent(Event);
}
