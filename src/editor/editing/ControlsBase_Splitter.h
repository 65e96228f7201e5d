// The mouse on the split container's borders: which border a drag would move, where a released
// border leaves the layout (a border released near the window edge removes the panes beyond it),
// which border a click in erasing mode removes, how removing panes changes the state, the pane views
// and the focus, the bars of the drag line, and the three cursors of erasing mode.
// Invariant: a change names only panes of the state it starts from, and the new state is set before
// any view copy runs.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "ControlsBase.h"
#include "Editors_PaneLayout.h"

// The program's cursors of erasing mode: no border under the mouse, a border that can go, one that cannot.
enum : int16_t { crErase = 1, crOkErase = 2, crNoErase = 3 };

// What a released border or an erasing click does: nothing, one pane (pane 1 keeping its view),
// one pane with pane 1 taking pane Arg's view, the removal rule Arg of the state, or only a beep.
enum TLayoutChangeKind : uint8_t { lcNone, lcSingle, lcSingleKeeping, lcDivide, lcBeep };
struct TLayoutChange {
    TLayoutChangeKind Kind = lcNone;
    int32_t Arg = 0;
    bool operator==(const TLayoutChange&) const = default;
};

// The border under container point P with the hit tolerance T: the sizing cursor that shows it
// (crDefault, crSizeNS, crSizeWE or crSizeAll) and whether it is the first of two parallel borders.
struct TSplitterHit {
    int16_t Cursor = 0;
    bool IsSplitPosA = true;
    bool operator==(const TSplitterHit&) const = default;
};
TSplitterHit SplitterHitAt(TWindowDivideState State, const TSplitGeometry& G, int32_t T, QPoint P);

// The border under P in erasing mode: what a click there erases, and which half or which of two
// parallel borders it is (false: the second border, the lower or the right half).
struct TEraseHit {
    TEraseSplit Erase = esNone;
    bool IsSplitPosA = true;
    bool operator==(const TEraseHit&) const = default;
};
TEraseHit EraseHitAt(TWindowDivideState State, const TSplitGeometry& G, int32_t T, QPoint P);
// The cursor of erasing mode for what a click would erase.
int16_t EraseCursorOf(TEraseSplit Erase);

// The change a border moved with Cursor and released at the raw point P makes; E is the edge zone.
TLayoutChange DragReleaseChange(TWindowDivideState State, int16_t Cursor, bool IsSplitPosA, QPoint P,
                                const TSplitGeometry& G, int32_t E);
// The change an erasing click makes; A is the focused pane.
TLayoutChange CombineChange(TEraseSplit Erase, TWindowDivideState State, bool IsSplitPosA, int32_t A);

// Removing panes from From by rule Kind with pane A focused (Drag: the change comes from a drag):
// the new state, the view copies in order, the pane to focus (0: the focus stays) and whether the
// first border first moves onto the second (the top or left pane of a triple layout goes).
struct TDivideChange {
    TWindowDivideState State = wdSingle;
    std::vector<TAdjustStep> Steps;
    int32_t Focus = 0;
    bool JoinFirstBorder = false;
};
TDivideChange DivideChangeOf(TWindowDivideState From, int32_t Kind, int32_t A, bool Drag);

// The bars of the drag line of a horizontal border at Y and of a vertical border at X in State, each
// 2 x T thick and centred on its position; State's partial borders get a one-pixel line where the
// border does not run.
std::vector<QRect> HorzLineRects(TWindowDivideState State, const TSplitGeometry& G, int32_t T, int32_t Y);
std::vector<QRect> VertLineRects(TWindowDivideState State, const TSplitGeometry& G, int32_t T, int32_t X);

// Loads the three cursors of erasing mode and registers them as cursors 1, 2 and 3 (once).
void LoadEraseCursors();

// The transparent layer over the panes that shows the drag line in the 8 x 8 checker pattern,
// inverting what lies below; it takes no mouse input.
class TSplitterLine : public QWidget {
  public:
    explicit TSplitterLine(TControlsBase* Owner);

  protected:
    void paintEvent(QPaintEvent* Event) override;

  private:
    TControlsBase* owner_;
};
