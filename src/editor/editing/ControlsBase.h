// TControlsBase: the split container that lays out up to four editor panes over one document in one
// of ten divide states, paints the splitter bars between them, divides the layout step by step and
// names the next and previous pane. Pane numbers name places (top-left 1, bottom-left 2, top-right 3,
// bottom-right 4; a pane spanning two places takes the lower number and the rest close up).
// Invariant: FWinCount equals the pane count of FWindowDivideState after every ChangeWindow; panes
// numbered above FWinCount have zero bounds until FreeUnitEditors frees them.
#pragma once

#include <QBrush>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editor/store/Editors_Types.h"

struct TRestoreWindow;
class TSplitterLine;

enum TWindowDivideState : uint8_t {
    wdSingle,
    wdVDouble,
    wdHDouble,
    wdCross,
    wdRightDouble,
    wdLeftDouble,
    wdVTriple,
    wdHTriple,
    wdDownDouble,
    wdUpDouble
};
enum TDivideWindow : uint8_t {
    dwDivideLeft,
    dwDivideRight,
    dwDivideUp,
    dwDivideDown,
    dwDivideHorz,
    dwDivideVert,
    dwDivideCross
};
enum TChangeWindowMethod : uint8_t {
    cwmNone,
    cwmDragDrop,
    cwmDelBorder,
    cwmDirectly,
    cwmStepByStep,
    cwmRestore
};
enum TEraseSplit : uint8_t { esNone, esHorz, esVert, esBoth, esNoErase };
enum TDrawHorzSplitter : uint8_t { dhsLeft, dhsRight, dhsAll };
enum TDrawVertSplitter : uint8_t { dvsUp, dvsDown, dvsAll };
// How the drag line of a splitter is drawn.
enum TResizeStyle : uint8_t { rsNone, rsLine, rsUpdate, rsPattern };

// The split positions and bar widths a layout is computed from.
struct TSplitGeometry {
    int32_t W = 0, H = 0, X = 0, XB = 0, Y = 0, YB = 0, HalfWidth = 2, Width = 4;
};

class TControlsBase : public QWidget {
    Q_OBJECT
  public:
    explicit TControlsBase(QWidget* parent = nullptr);
    ~TControlsBase() override;

    // The pane count of a divide state: 1, 2, 4 for the cross, 3 for the three-pane states.
    static int32_t WinCountOf(TWindowDivideState State);
    // The bounds (left, top, width, height) of pane Index in State; an empty rectangle for a pane the
    // state does not have.
    static QRect PaneBounds(TWindowDivideState State, int32_t Index, const TSplitGeometry& G);
    // The splitter bars State shows, as rectangles from (left, top) up to (right, bottom) exclusive.
    static std::vector<QRect> SplitterRects(TWindowDivideState State, const TSplitGeometry& G);
    // The layout a step-by-step division in direction AState makes of State; State itself when none.
    static TWindowDivideState DividedState(TWindowDivideState State, TDivideWindow AState);
    // The pane after / before Active in reading order in State.
    static int32_t NextPaneOf(TWindowDivideState State, int32_t Active);
    static int32_t PriorPaneOf(TWindowDivideState State, int32_t Active);

    // ---- virtual operations (the editor control overrides most of them) ----
    virtual bool AdjustScrollWindow();
    virtual void AdjustFirstX(int32_t, int32_t, bool) {}
    virtual void AdjustFirstXB(int32_t, int32_t, bool) {}
    virtual void AdjustFirstY(int32_t, int32_t, bool) {}
    virtual void AdjustFirstYB(int32_t, int32_t, bool) {}
    virtual void AdjustScrollX(int32_t, int32_t) {}
    virtual void AdjustScrollY(int32_t, int32_t) {}
    // Raises OnWindowDivideStateChanging.
    virtual void ChangingWindowDivideState();
    // Raises OnWindowDivideStateChanged.
    virtual void ChangedWindowDivideState();
    // Enters border-erasing mode.
    virtual void CombineWindow();
    virtual void FreeUnitEditors() {}
    virtual void SetFocusDividedWindow() {}
    // Raises OnWindowRestored.
    virtual void RestoreWindow();
    virtual void ResetFocus(int32_t) {}
    virtual void ResetScrollPos() {}
    virtual void ResetSingle() {}
    // Sets the layout Value: a divided one is placed with the mouse, wdSingle is applied at once.
    virtual void SetWindowDivideState(TWindowDivideState Value);
    // Raise OnWindowRestored / OnWindowSaved.
    virtual void WindowRestored();
    virtual void WindowSaved();
    virtual int32_t GetMarginX(int32_t) { return 0; }
    virtual int32_t GetMarginY(int32_t) { return 0; }
    // Raises OnResize.
    virtual void Resize();
    // Divides the current layout once more in direction AState.
    virtual void DivideWindow(TDivideWindow AState);
    // Raises OnWindowSaved.
    virtual void SaveWindow();
    virtual void SaveTempWindow() {}
    // Applies the current state: pane count, multi-column borders, new panes, bounds and bars.
    virtual void ChangeWindow(bool DoAdjust);

    // ---- properties ----
    TWindowDivideState WindowDivideState() const { return FWindowDivideState; }
    int32_t GetWinCount() const { return WinCountOf(FWindowDivideState); }
    // Stores Value; callers set it before starting a change.
    void SetChangeWindowMethod(TChangeWindowMethod Value) { FChangeWindowMethod = Value; }
    TChangeWindowMethod ChangeWindowMethod() const { return FChangeWindowMethod; }
    // A new width re-lays the panes; the current one changes nothing.
    void SetSplitterWidth(int32_t Value);
    void SetSplitterWidthA(int32_t Value);
    int32_t SplitterWidth() const { return FSplitterWidth; }
    // Gives every existing pane up to FWinCount the cursor Value (when it differs from the current).
    void SetControlsCursor(int16_t Value);
    int16_t ControlsCursor() const { return FControlsCursor; }
    void SetBiDiMode(Qt::LayoutDirection Value);
    // The multi-column flag: the document shows soMultiColumn and the state has a vertical border.
    void SetMultiColumnByState();
    // The next / previous pane in reading order from the editor control's active pane.
    int32_t GetNextDividedWindow();
    int32_t GetPriorDividedWindow();
    // The number of the pane holding the keyboard focus; 1 when none does.
    int32_t FocusControl();
    // P := the caret of pane Index in container coordinates (unchanged without that pane).
    void GetCurrentPoint(int32_t Index, QPoint& P);
    // Q := container point P in pane Index's client coordinates.
    void ParentToControl(int32_t Index, const QPoint& P, QPoint& Q);
    // Records, for every existing pane, whether container point P lies inside its width and height.
    void CalcControlsClientWindowPoint(const QPoint& P);
    // The geometry of the current split positions and bar widths.
    TSplitGeometry Geometry() const;
    // Lays the panes out for the current state (zero bounds for panes no longer in it).
    void SetBoundsWindows();
    // The splitter bars of the current state.
    std::vector<QRect> CurrentSplitterRects() const;
    // Repaints the bars (they are painted with the container).
    void DrawSplitters();
    // Ends border-erasing mode.
    void StopWindowBorderDeleting();
    // The mouse on the container: hover cursor, drag, placing click, erasing click, release.
    void MouseDown(Qt::MouseButton Button, int32_t X, int32_t Y);
    void MouseMove(int32_t X, int32_t Y);
    void MouseUp(Qt::MouseButton Button, int32_t X, int32_t Y);
    // The container's cursor shows which border a drag at (X, Y) would move.
    void SetSplitterCursor(int32_t X, int32_t Y);
    // In erasing mode: FEraseSplit and the container's cursor for the border at (X, Y).
    void SetDelBorderCursor(int32_t X, int32_t Y);
    // Applies the release of a dragged border at the raw point (X, Y) and lays the panes out.
    void DragDropWindowChange(int32_t X, int32_t Y);
    // Removes the border under the erasing click and lays the panes out (a beep where none can go).
    void DoWindowCombine();
    // Removes panes of State by rule Kind: sets the new state, copies the views, moves the focus.
    void ChangeWindowDivide(TWindowDivideState State, int32_t Kind);
    // Pane A takes pane B's view, then the layout becomes wdSingle with pane 1 focused.
    void AdjustSingle(int32_t A, int32_t B);
    // The container's own cursor (not the panes').
    void SetOwnCursor(int16_t Value);
    int16_t OwnCursor() const { return FCursor; }
    // The bars of the drag line shown now (empty while none is shown).
    const std::vector<QRect>& LineRects() const { return FLineRects; }
    // Applies the shrinking rules to the borders for the client size W x H (the WMSize clamps).
    void ClampSplitPos(int32_t W, int32_t H);
    // The multi-column border positions for client width W.
    void SetSplitPosX();

    // ---- fields ----
    Qt::LayoutDirection FBiDiMode = Qt::LeftToRight;
    uint16_t FPreWinCount = 1;
    int32_t FFocus = 1;
    std::array<QWidget*, 5> FControl{};
    // Per pane: the ending click's x lies inside the pane's width, its y inside the height.
    std::array<std::array<bool, 2>, 5> FPointInControl{};
    int16_t FControlsCursor = 0;
    TChangeWindowMethod FChangeWindowMethod = cwmNone;
    TEraseSplit FEraseSplit = esNone;
    int32_t FHalfSplitWidth = 2, FHalfSplitWidthA = 4;
    bool FIsSplitPosA = true;
    bool FLineVisible = false, FMouseDown = false;
    std::function<void(QWidget*)> OnResize;
    int32_t FPreSplitPosX = 0, FPreSplitPosY = 0;
    TWindowDivideState FPreWindowDivideState = wdSingle, FPreTempWindowDivideState = wdSingle;
    TResizeStyle FResizeStyle = rsPattern;
    int32_t FScrollBarWidth = 16;
    int32_t FSplitterWidth2 = 8, FSplitterWidth = 4;
    int16_t FTempCursor = 0;
    bool FWindowDividing = false;
    std::function<void(QWidget*)> OnWindowRestored, OnWindowSaved, OnWindowDivideStateChanged,
        OnWindowDivideStateChanging;
    int32_t FSplitPosX = 0, FSplitPosXB = 0, FSplitPosY = 0, FSplitPosYB = 0;
    uint16_t FWinCount = 1;
    // The layout saved when a splitter drag starts (allocated on first use; freed by the editor control).
    TRestoreWindow* FTempRestoreWindow = nullptr;
    TWindowDivideState FWindowDivideState = wdSingle;
    bool FMultiColumn = false;
    // The container's own cursor; while a border is dragged or placed it names the border that moves.
    int16_t FCursor = 0;
    // The layer showing the drag line (made when a line starts), the line's pattern brush while a line
    // is shown, and the bars shown now.
    TSplitterLine* FLineDC = nullptr;
    std::unique_ptr<QBrush> FBrush;
    std::vector<QRect> FLineRects;

  protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    // Paints the bars with the button-face colour.
    void PaintSplitters(QPainter& Painter);

  private:
    void BoundsSet(int32_t Index, const QRect& R);
    void ResetBounds();
    void SetBoundsVTripleA();
    void SetBoundsHTripleA();
    void CursorSet();
    // Puts a border that was never placed, or lies outside the container, in the container's middle.
    void CentreUnplacedBorders();
    void StartDrawLine();
    void StopDrawLine();
    // Shows the layer of the drag line over the panes and makes the pattern brush.
    void AllocateLineDC();
    void ReleaseLineDC();
    // Shows or hides the bars of the borders being moved.
    void DrawLine();
    void ResetUnitEditor(int32_t Index);
    // Moves the border being placed to the mouse (x, y) by the cursor shown.
    void SetSplitterPos(int32_t X, int32_t Y);
};
