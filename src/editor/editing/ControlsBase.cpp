/*
 * Arranges one to four editor panes in a container and paints the borders between them. Pane
 * places, border places, the next layout and the order of the panes are worked out from a divide
 * state and a geometry passed in, while the object holds the current state, the border positions
 * and the panes. DivideWindow picks the new state; from one or two panes SetWindowDivideState then
 * starts placing a border with the mouse, and from three the cross is laid out at once.
 * ChangeWindow applies a state to the panes, and a resize goes through it as well after the
 * borders have been pulled inside.
 */
#include "ControlsBase.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "ControlsBase_Splitter.h"
#include "EditorsControl.h"
#include "foundation/M_WinUtils.h"

TControlsBase::TControlsBase(QWidget* parent) : QWidget(parent) {
    // Panes are numbered from 1 to 4 throughout, so the arrays are indexed by the pane number
    // itself.
    for (int32_t i = 1; i <= 4; ++i)
        ResetUnitEditor(i);
    FScrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    FMouseDown = false;
    FLineVisible = false;
    // SetSplitterWidth would also lay out the window, and the divide state is not set until
    // further down.
    SetSplitterWidthA(4);
    FResizeStyle = rsPattern;
    FWindowDivideState = FPreWindowDivideState = wdSingle;
    FChangeWindowMethod = cwmNone;
    FWindowDividing = false;
    FIsSplitPosA = true;
    FControlsCursor = crDefault;
    FWinCount = FPreWinCount = 1;
    // While this constructor runs the object is not yet a TEditors for qobject_cast, so this
    // leaves FMultiColumn false.
    SetMultiColumnByState();
    // The bars report the mouse without a button, so that the cursor can show the border below it.
    setMouseTracking(true);
}

TControlsBase::~TControlsBase() = default;

void TControlsBase::ResetUnitEditor(int32_t Index) {
    FControl[size_t(Index)] = nullptr;
    FPointInControl[size_t(Index)] = {false, false};
}

int32_t TControlsBase::WinCountOf(TWindowDivideState State) {
    switch (State) {
    case wdSingle:
        return 1;
    case wdVDouble:
    case wdHDouble:
        return 2;
    case wdCross:
        return 4;
    // The six remaining states have three panes each; a new state with another count needs its own
    // case.
    default:
        return 3;
    }
}

// X and Y are the middle of a border, and the panes keep HalfWidth away from it. With W 400, X 200
// and a half width of 2, the left pane covers columns 0 to 197 and the right one 202 to 399,
// leaving 198 to 201 for the border. SplitterRects computes that strip separately, so the two must
// be changed together.
QRect TControlsBase::PaneBounds(TWindowDivideState State, int32_t Index, const TSplitGeometry& G) {
    const int32_t W = G.W, H = G.H, X = G.X, XB = G.XB, Y = G.Y, YB = G.YB, h = G.HalfWidth, S = G.Width;
    // Places of the cross layout: top-left, bottom-left, top-right, bottom-right.
    const QRect topLeft(0, 0, X - h, Y - h), bottomLeft(0, Y + h, X - h, H - Y - h),
        topRight(X + h, 0, W - X - h, Y - h), bottomRight(X + h, Y + h, W - X - h, H - Y - h);
    const QRect left(0, 0, X - h, H), right(X + h, 0, W - X - h, H), top(0, 0, W, Y - h),
        bottom(0, Y + h, W, H - Y - h);
    switch (State) {
    case wdSingle:
        if (Index == 1) return QRect(0, 0, W, H);
        break;
    case wdVDouble:
        if (Index == 1) return top;
        if (Index == 2) return bottom;
        break;
    case wdHDouble:
        if (Index == 1) return left;
        if (Index == 2) return right;
        break;
    case wdCross:
        if (Index == 1) return topLeft;
        if (Index == 2) return bottomLeft;
        if (Index == 3) return topRight;
        if (Index == 4) return bottomRight;
        break;
    case wdRightDouble:
        if (Index == 1) return left;
        if (Index == 2) return topRight;
        if (Index == 3) return bottomRight;
        break;
    case wdLeftDouble:
        if (Index == 1) return topLeft;
        if (Index == 2) return bottomLeft;
        if (Index == 3) return right;
        break;
    case wdVTriple:
        if (Index == 1) return top;
        if (Index == 2) return QRect(0, Y + h, W, YB - Y - S);
        // Starts directly below the second border: with YB 200 and h 2 that border covers rows 197
        // to 200 and this pane begins at 201.
        if (Index == 3) return QRect(0, YB + h - 1, W, H - YB - h);
        break;
    case wdHTriple:
        if (Index == 1) return left;
        if (Index == 2) return QRect(X + h, 0, XB - X - S, H);
        if (Index == 3) return QRect(XB + h - 1, 0, W - XB - h, H);
        break;
    case wdDownDouble:
        if (Index == 1) return top;
        if (Index == 2) return bottomLeft;
        if (Index == 3) return bottomRight;
        break;
    case wdUpDouble:
        if (Index == 1) return topLeft;
        if (Index == 2) return bottom;
        if (Index == 3) return topRight;
        break;
    }
    // A pane number that the state does not have gives a rectangle of width and height 0.
    return QRect();
}

std::vector<QRect> TControlsBase::SplitterRects(TWindowDivideState State, const TSplitGeometry& G) {
    const int32_t h = G.HalfWidth;
    // QRect built from two points includes the second one, hence the subtractions of 1. With Y 100
    // and h 2 the strip covers rows 98 to 101. dhsRight begins at X and dhsLeft ends before it, so
    // the border stays on the side that is divided.
    auto horz = [&](TDrawHorzSplitter Kind) {
        const int32_t l = Kind == dhsRight ? G.X : 0, r = Kind == dhsLeft ? G.X : G.W;
        return QRect(QPoint(l, G.Y - h), QPoint(r - 1, G.Y + h - 1));
    };
    auto vert = [&](TDrawVertSplitter Kind) {
        const int32_t t = Kind == dvsDown ? G.Y : 0, b = Kind == dvsUp ? G.Y : G.H;
        return QRect(QPoint(G.X - h, t), QPoint(G.X + h - 1, b - 1));
    };
    std::vector<QRect> r;
    switch (State) {
    case wdSingle:
        break;
    case wdVDouble:
        r = {horz(dhsAll)};
        break;
    case wdVTriple:
        r = {horz(dhsAll), QRect(QPoint(0, G.YB - h - 1), QPoint(G.W - 1, G.YB + h - 2))};
        break;
    case wdHDouble:
        r = {vert(dvsAll)};
        break;
    case wdHTriple:
        r = {vert(dvsAll), QRect(QPoint(G.XB - h - 1, 0), QPoint(G.XB + h - 2, G.H - 1))};
        break;
    case wdCross:
        r = {horz(dhsAll), vert(dvsAll)};
        break;
    case wdRightDouble:
        r = {horz(dhsRight), vert(dvsAll)};
        break;
    case wdLeftDouble:
        r = {horz(dhsLeft), vert(dvsAll)};
        break;
    case wdDownDouble:
        r = {horz(dhsAll), vert(dvsDown)};
        break;
    case wdUpDouble:
        r = {horz(dhsAll), vert(dvsUp)};
        break;
    }
    return r;
}

// Returning State itself means that the layout cannot be divided that way, and DivideWindow relies
// on this to stop. The layouts with one whole and two half panes become the cross for any
// direction, while the cross and the two triple layouts take no further division.
TWindowDivideState TControlsBase::DividedState(TWindowDivideState State, TDivideWindow AState) {
    switch (State) {
    case wdSingle:
        if (AState == dwDivideHorz) return wdHDouble;
        if (AState == dwDivideVert) return wdVDouble;
        return State;
    case wdVDouble:
        if (AState == dwDivideUp) return wdUpDouble;
        if (AState == dwDivideDown) return wdDownDouble;
        if (AState == dwDivideHorz) return wdCross;
        if (AState == dwDivideVert) return wdVTriple;
        return State;
    case wdHDouble:
        if (AState == dwDivideLeft) return wdLeftDouble;
        if (AState == dwDivideRight) return wdRightDouble;
        if (AState == dwDivideHorz) return wdHTriple;
        if (AState == dwDivideVert) return wdCross;
        return State;
    case wdRightDouble:
    case wdLeftDouble:
    case wdDownDouble:
    case wdUpDouble:
        return wdCross;
    default:
        return State;
    }
}

// Follows the places on the screen, not the pane numbers. The cross goes 1, 3, 2, 4 and back to 1,
// which is top-left, top-right, bottom-left, bottom-right. With wdUpDouble pane 2 is the whole
// bottom one, so the order is 1, 3, 2.
int32_t TControlsBase::NextPaneOf(TWindowDivideState State, int32_t Active) {
    switch (State) {
    case wdVDouble:
    case wdHDouble:
        return Active == 1 ? 2 : 1;
    case wdCross:
        return Active == 1 ? 3 : Active == 2 ? 4 : Active == 3 ? 2 : 1;
    case wdRightDouble:
    case wdVTriple:
    case wdHTriple:
    case wdDownDouble:
        return Active == 1 ? 2 : Active == 2 ? 3 : 1;
    case wdLeftDouble:
    case wdUpDouble:
        return Active == 1 ? 3 : Active == 3 ? 2 : 1;
    default:
        return 1;
    }
}

// The exact reverse of NextPaneOf: in the cross 1 leads to 4, 4 to 2, 2 to 3 and 3 to 1. A change
// to one order must be made in the other too.
int32_t TControlsBase::PriorPaneOf(TWindowDivideState State, int32_t Active) {
    switch (State) {
    case wdVDouble:
    case wdHDouble:
        return Active == 1 ? 2 : 1;
    case wdCross:
        return Active == 1 ? 4 : Active == 2 ? 3 : Active == 4 ? 2 : 1;
    case wdRightDouble:
    case wdVTriple:
    case wdHTriple:
    case wdDownDouble:
        return Active == 1 ? 3 : Active == 3 ? 2 : 1;
    case wdLeftDouble:
    case wdUpDouble:
        return Active == 1 ? 2 : Active == 2 ? 3 : 1;
    default:
        return 1;
    }
}

bool TControlsBase::AdjustScrollWindow() {
    return false;
}

void TControlsBase::ChangingWindowDivideState() {
    if (OnWindowDivideStateChanging) OnWindowDivideStateChanging(this);
}

void TControlsBase::ChangedWindowDivideState() {
    if (OnWindowDivideStateChanged) OnWindowDivideStateChanged(this);
}

void TControlsBase::CombineWindow() {
    // Remembers the cursor that StopWindowBorderDeleting puts back.
    FTempCursor = FControlsCursor;
    SetControlsCursor(crErase);
}

void TControlsBase::StopWindowBorderDeleting() {
    // Focus loss calls this at any time; without the test it would put back an old FTempCursor
    // although no border was being deleted.
    if (FChangeWindowMethod != cwmDelBorder) return;
    FChangeWindowMethod = cwmNone;
    SetControlsCursor(FTempCursor);
}

void TControlsBase::RestoreWindow() {
    if (OnWindowRestored) OnWindowRestored(this);
}

void TControlsBase::WindowRestored() {
    if (OnWindowRestored) OnWindowRestored(this);
}

void TControlsBase::WindowSaved() {
    if (OnWindowSaved) OnWindowSaved(this);
}

void TControlsBase::SaveWindow() {
    if (OnWindowSaved) OnWindowSaved(this);
}

void TControlsBase::Resize() {
    if (OnResize) OnResize(this);
}

void TControlsBase::SetSplitterWidth(int32_t Value) {
    if (Value == FSplitterWidth) return;
    SetSplitterWidthA(Value);
    ChangeWindow(false);
}

// Sets the width with its derived values and does no layout. A width of 4 gives 8 for the double,
// 2 for the half and 4 for the wider half; an odd width loses its remainder in the half.
void TControlsBase::SetSplitterWidthA(int32_t Value) {
    FSplitterWidth = Value;
    FSplitterWidth2 = 2 * Value;
    FHalfSplitWidth = Value / 2;
    FHalfSplitWidthA = FHalfSplitWidth + 2;
}

void TControlsBase::SetControlsCursor(int16_t Value) {
    if (Value == FControlsCursor) return;
    for (int32_t i = 1; i <= FWinCount; ++i)
        if (FControl[size_t(i)]) {
            // The field is set along with the widget's cursor because FControlsCursor is read back
            // from pane 1 below.
            if (auto* pane = qobject_cast<TCustomEditor*>(FControl[size_t(i)])) pane->FCursor = Value;
            ::SetCursor(FControl[size_t(i)], Value);
        }
    auto* first = qobject_cast<TCustomEditor*>(FControl[1]);
    FControlsCursor = first ? first->FCursor : Value;
    SetOwnCursor(Value);
}

void TControlsBase::SetOwnCursor(int16_t Value) {
    FCursor = Value;
    ::SetCursor(this, Value);
}

void TControlsBase::SetBiDiMode(Qt::LayoutDirection Value) {
    for (int32_t i = 1; i <= FWinCount; ++i)
        if (FControl[size_t(i)]) FControl[size_t(i)]->setLayoutDirection(Value);
    FBiDiMode = FControl[1] ? FControl[1]->layoutDirection() : Value;
}

void TControlsBase::SetMultiColumnByState() {
    FMultiColumn = false;
    auto* control = qobject_cast<TEditors*>(this);
    if (!control || !control->FCommon) return;
    // The states listed are those with a vertical border, thus with panes side by side; in the
    // others FMultiColumn stays false whatever the option says. The result depends on the current
    // state, so it has to be worked out again after a state change.
    switch (FWindowDivideState) {
    case wdHDouble:
    case wdCross:
    case wdRightDouble:
    case wdLeftDouble:
    case wdHTriple:
    case wdDownDouble:
    case wdUpDouble:
        FMultiColumn = control->FCommon->C_ShowOption.Contains(soMultiColumn);
        break;
    default:
        break;
    }
}

int32_t TControlsBase::GetNextDividedWindow() {
    auto* control = qobject_cast<TEditors*>(this);
    if (!control) return 1;
    return NextPaneOf(FWindowDivideState, control->FActiveEditorType);
}

int32_t TControlsBase::GetPriorDividedWindow() {
    auto* control = qobject_cast<TEditors*>(this);
    if (!control) return 1;
    return PriorPaneOf(FWindowDivideState, control->FActiveEditorType);
}

int32_t TControlsBase::FocusControl() {
    for (int32_t i = 1; i <= FWinCount && i <= 4; ++i)
        if (FControl[size_t(i)] && FControl[size_t(i)]->hasFocus()) return i;
    // Pane 1 also stands for the case that no pane has the focus.
    return 1;
}

// Translates the pane's current point into the container's coordinates. P keeps its value when the
// number is out of range or the slot holds no editor.
void TControlsBase::GetCurrentPoint(int32_t Index, QPoint& P) {
    if (Index < 1 || Index > 4) return;
    auto* pane = qobject_cast<TCustomEditor*>(FControl[size_t(Index)]);
    if (!pane) return;
    P = pane->mapTo(this, QPoint(pane->FCurrentX, int32_t(pane->FCurrentY)));
}

void TControlsBase::ParentToControl(int32_t Index, const QPoint& P, QPoint& Q) {
    if (Index < 1 || Index > 4 || !FControl[size_t(Index)]) return;
    Q = FControl[size_t(Index)]->mapFrom(this, P);
}

void TControlsBase::CalcControlsClientWindowPoint(const QPoint& P) {
    for (int32_t i = 1; i <= FWinCount && i <= 4; ++i) {
        QWidget* w = FControl[size_t(i)];
        if (!w) continue;
        QPoint q;
        ParentToControl(i, P, q);
        // The two axes are recorded separately: a point to the right of pane 1 but within its
        // height gives {false, true}. The triple layouts need just one axis to tell on which side
        // of the old border the point lies.
        FPointInControl[size_t(i)] = {q.x() >= 0 && q.x() < w->width(), q.y() >= 0 && q.y() < w->height()};
    }
}

TSplitGeometry TControlsBase::Geometry() const {
    return TSplitGeometry{width(),    height(),    FSplitPosX,      FSplitPosXB,
                          FSplitPosY, FSplitPosYB, FHalfSplitWidth, FSplitterWidth};
}

void TControlsBase::BoundsSet(int32_t Index, const QRect& R) {
    if (Index < 1 || Index > 4 || !FControl[size_t(Index)]) return;
    // Border positions near an edge can make a computed size negative; such a pane gets size 0.
    FControl[size_t(Index)]->setGeometry(R.left(), R.top(), std::max(0, R.width()), std::max(0, R.height()));
}

void TControlsBase::ResetBounds() {
    // Panes beyond the new count are folded to nothing: going from 3 to 1 does this for panes 3
    // and 2. It needs FPreWinCount from before the change, which ChangeWindow records first.
    for (int32_t i = FPreWinCount; i > FWinCount; --i)
        BoundsSet(i, QRect(0, 0, 0, 0));
}

// Sorts the old and the new border so that FSplitPosY is the upper one, as PaneBounds needs. With
// the old border at 200, a new one at 120 within pane 1 gives 120 and 200, and a new one at 300
// gives 200 and 300. It must act just while a division is under way, or a later resize would
// overwrite the borders again.
void TControlsBase::SetBoundsVTripleA() {
    if (!FWindowDividing) return;
    switch (FPreWindowDivideState) {
    case wdVDouble:
    case wdCross:
    case wdDownDouble:
    case wdUpDouble:
        if (FPointInControl[1][1]) {
            FSplitPosYB = FPreSplitPosY;
        } else {
            FSplitPosYB = FSplitPosY;
            FSplitPosY = FPreSplitPosY;
        }
        break;
    default:
        break;
    }
}

void TControlsBase::SetBoundsHTripleA() {
    // With several columns SetSplitPosX has already set both borders to thirds of the width, so
    // there is nothing to sort.
    if (!FWindowDividing || FMultiColumn) return;
    switch (FPreWindowDivideState) {
    case wdHDouble:
    case wdCross:
    case wdRightDouble:
    case wdLeftDouble:
        if (FPointInControl[1][0]) {
            FSplitPosXB = FPreSplitPosX;
        } else {
            FSplitPosXB = FSplitPosX;
            FSplitPosX = FPreSplitPosX;
        }
        break;
    default:
        break;
    }
}

void TControlsBase::SetBoundsWindows() {
    setUpdatesEnabled(false);
    ResetBounds();
    if (FWindowDivideState == wdVTriple) SetBoundsVTripleA();
    if (FWindowDivideState == wdHTriple) SetBoundsHTripleA();
    // Copies the border positions, so it must come after the triple layouts have sorted them.
    const TSplitGeometry g = Geometry();
    for (int32_t i = WinCountOf(FWindowDivideState); i >= 1; --i)
        BoundsSet(i, PaneBounds(FWindowDivideState, i, g));
    setUpdatesEnabled(true);
}

std::vector<QRect> TControlsBase::CurrentSplitterRects() const {
    return SplitterRects(FWindowDivideState, Geometry());
}

void TControlsBase::DrawSplitters() {
    // Asks for a repaint; the borders themselves are painted later by paintEvent.
    update();
}

void TControlsBase::PaintSplitters(QPainter& Painter) {
    const QColor face = palette().color(QPalette::Button);
    for (const QRect& r : CurrentSplitterRects())
        Painter.fillRect(r, face);
}

// Replaces the X positions by equal columns, so in this mode a dragged position does not last.
// Without FSameScaleScrollBar the scroll bar's width is taken off first: a width of 820 with a bar
// of 20 gives a border at 400, otherwise at 410. wdRightDouble and wdLeftDouble use half of the
// whole width in both cases.
void TControlsBase::SetSplitPosX() {
    if (!FMultiColumn) return;
    auto* control = qobject_cast<TEditors*>(this);
    const bool same = control && control->FSameScaleScrollBar;
    const int32_t W = width();
    switch (FWindowDivideState) {
    case wdHDouble:
    case wdCross:
    case wdDownDouble:
    case wdUpDouble:
        FSplitPosX = same ? W / 2 : (W - FScrollBarWidth) / 2;
        break;
    case wdRightDouble:
    case wdLeftDouble:
        FSplitPosX = W / 2;
        break;
    case wdHTriple:
        if (same) {
            FSplitPosX = W / 3;
            FSplitPosXB = 2 * (W / 3);
        } else {
            FSplitPosX = (W - FScrollBarWidth) / 3;
            FSplitPosXB = 2 * FSplitPosX;
        }
        break;
    default:
        break;
    }
}

// The order matters. The old pane count is saved before the new one is taken, because ResetBounds
// folds the panes in between. The previous border positions are updated after SetBoundsWindows,
// because the triple layouts still need the old ones there. The two notifications enclose the
// layout.
void TControlsBase::ChangeWindow(bool DoAdjust) {
    FPreWinCount = FWinCount;
    FWinCount = uint16_t(GetWinCount());
    SetSplitPosX();
    ChangingWindowDivideState();
    if (DoAdjust) AdjustScrollWindow();
    SetBoundsWindows();
    FPreSplitPosX = FSplitPosX;
    FPreSplitPosY = FSplitPosY;
    DrawSplitters();
    ChangedWindowDivideState();
}

// Pulls a border back when the space after it is smaller than half a border plus a scroll bar.
// With W 300, h 2 and a bar of 20, an X of 290 becomes 300 - 2 - 20 - 5 = 273. In a triple layout
// the first border is then moved to just before the second, here 273 - 4 - 5 = 264 for a border
// width of 4. Layouts with borders in both directions pass through both switches.
void TControlsBase::ClampSplitPos(int32_t W, int32_t H) {
    const int32_t h = FHalfSplitWidth, sb = FScrollBarWidth, S = FSplitterWidth;
    switch (FWindowDivideState) {
    case wdHDouble:
    case wdCross:
    case wdRightDouble:
    case wdLeftDouble:
    case wdDownDouble:
    case wdUpDouble:
        if (W < FSplitPosX + h + sb) FSplitPosX = W - h - sb - 5;
        break;
    case wdHTriple:
        if (W < FSplitPosXB + h + sb) {
            FSplitPosXB = W - (h + sb + 5);
            FSplitPosX = FSplitPosXB - S - 5;
        }
        break;
    case wdVTriple:
        if (H < FSplitPosYB + h + sb) {
            FSplitPosYB = H - (h + sb + 5);
            FSplitPosY = FSplitPosYB - S - 5;
        }
        break;
    default:
        break;
    }
    switch (FWindowDivideState) {
    case wdVDouble:
    case wdCross:
    case wdRightDouble:
    case wdLeftDouble:
    case wdDownDouble:
    case wdUpDouble:
        if (H < FSplitPosY + h + sb) FSplitPosY = H - h - sb - 5;
        break;
    default:
        break;
    }
}

void TControlsBase::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    // A container without area (its window folded away while another one is shown in front) holds
    // no borders: they keep their places for when the window has its size again.
    if (width() <= 0 || height() <= 0) {
        Resize();
        return;
    }
    // Comes before the layout, so the panes are placed with borders that fit the new size.
    ClampSplitPos(width(), height());
    ChangeWindow(false);
    Resize();
}

void TControlsBase::moveEvent(QMoveEvent* Event) {
    QWidget::moveEvent(Event);
    Resize();
}

void TControlsBase::focusOutEvent(QFocusEvent* Event) {
    StopWindowBorderDeleting();
    QWidget::focusOutEvent(Event);
}

void TControlsBase::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintSplitters(p);
}

void TControlsBase::SetWindowDivideState(TWindowDivideState Value) {
    if (Value == FWindowDivideState) return;
    SaveWindow();
    // The old state is kept for CursorSet and the triple layouts, which choose by where the
    // division came from.
    FPreWindowDivideState = FWindowDivideState;
    FWindowDivideState = Value;
    FIsSplitPosA = true;
    if (Value != wdSingle) {
        FWindowDividing = true;
        CursorSet();
        // Qt lets just a visible widget grab the mouse.
        if (isVisible()) grabMouse();
        // The drag line shows at once, also when the command came from outside the panes.
        CentreUnplacedBorders();
        StartDrawLine();
    } else {
        if (auto* control = qobject_cast<TEditors*>(this)) control->AdjustSingleWindow();
        ChangeWindow(false);
        // The focus goes to pane 1 before FreeUnitEditors runs, and ChangeWindow has by then
        // folded the surplus panes.
        ResetFocus(1);
        FreeUnitEditors();
    }
    SetMultiColumnByState();
}

// Moves a border to the middle when it has no place yet or lies within two border widths of an
// edge. With a border of 4 and a width of 400, positions 8 to 392 stay, and 0 becomes 200.
void TControlsBase::CentreUnplacedBorders() {
    const int32_t E = FSplitterWidth2;
    if (FSplitPosX < E || FSplitPosX > width() - E) FSplitPosX = width() / 2;
    if (FSplitPosY < E || FSplitPosY > height() - E) FSplitPosY = height() / 2;
}

void TControlsBase::CursorSet() {
    FTempCursor = FControlsCursor;
    int16_t cursor = FControlsCursor;
    switch (FWindowDivideState) {
    case wdSingle:
        return;
    case wdVDouble:
    case wdVTriple:
        cursor = crSizeNS;
        break;
    case wdHDouble:
    case wdHTriple:
        cursor = crSizeWE;
        break;
    default:
        // Normally both borders of such a layout are placed together, hence the four-way cursor.
        // Step by step one border already exists: coming from wdVDouble the horizontal one is
        // there, so just the vertical one moves, sideways.
        if (FChangeWindowMethod != cwmStepByStep)
            cursor = crSizeAll;
        else if (FPreWindowDivideState == wdVDouble)
            cursor = crSizeWE;
        else if (FPreWindowDivideState == wdHDouble)
            cursor = crSizeNS;
        break;
    }
    SetControlsCursor(cursor);
}

void TControlsBase::DivideWindow(TDivideWindow AState) {
    const TWindowDivideState now = FWindowDivideState;
    const TWindowDivideState next = DividedState(now, AState);
    // A direction the layout cannot take leaves everything as it was, the change method too.
    if (next == now) return;
    // Noted before the layout changes, so that ResetFocus can return to the same pane.
    FFocus = FocusControl();
    FChangeWindowMethod = cwmStepByStep;
    if (now == wdSingle || now == wdVDouble || now == wdHDouble) {
        SetWindowDivideState(next);
        return;
    }
    // A three-pane layout becomes the cross at once, its borders where they are.
    SaveWindow();
    // The state is set directly here, because SetWindowDivideState would start a mouse drag, and
    // both borders already have their places.
    FChangeWindowMethod = cwmNone;
    FWindowDivideState = wdCross;
    auto* control = qobject_cast<TEditors*>(this);
    // Pane 4 is created before ChangeWindow, which gives bounds to the panes that exist.
    if (control) control->CreateUnitEditor(4);
    // True when the direction names the pane that is still whole: wdRightDouble has its left side
    // undivided, and dwDivideLeft divides just that one.
    const bool ownDirection = (AState == dwDivideLeft && now == wdRightDouble) ||
                              (AState == dwDivideRight && now == wdLeftDouble) ||
                              (AState == dwDivideUp && now == wdDownDouble) ||
                              (AState == dwDivideDown && now == wdUpDouble);
    switch (AState) {
    case dwDivideLeft:
        // Chosen by the direction and not by the layout left behind: dividing to the left records
        // wdRightDouble even when the state was wdDownDouble.
        FPreWindowDivideState = wdRightDouble;
        break;
    case dwDivideRight:
        FPreWindowDivideState = wdLeftDouble;
        break;
    case dwDivideUp:
        FPreWindowDivideState = wdDownDouble;
        break;
    case dwDivideDown:
        FPreWindowDivideState = wdUpDouble;
        break;
    default:
        FPreWindowDivideState = now;
        break;
    }
    if (ownDirection && control) control->AdjustCrossFromTriple();
    ResetFocus(FFocus);
    ChangeWindow(false);
    SetMultiColumnByState();
}
