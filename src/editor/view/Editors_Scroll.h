// Scrolling and pane geometry: the 64-bit offsets kept at whole cells and lines, the extents and
// the ratio that maps them onto the int-valued scroll bars, the scroll-bar codes, the layout of
// corner, rulers and text area, and the pane's first and last visible lines.
// Invariant: FCurrentScrollX is a multiple of C_SpaceCharWidth, FCurrentScrollY of C_LineHeight,
// FMarginXA = FMarginX - FCurrentScrollX and FMarginYA = FMarginY - FCurrentScrollY.
#pragma once

#include <cstdint>

class TCustomEditor;

// The scroll-bar requests (the values of the platform the design came from).
enum TScrollCode : uint8_t {
    SB_LINEUP,
    SB_LINEDOWN,
    SB_PAGEUP,
    SB_PAGEDOWN,
    SB_THUMBPOSITION,
    SB_THUMBTRACK,
    SB_TOP,
    SB_BOTTOM,
    SB_ENDSCROLL
};
constexpr TScrollCode SB_LINELEFT = SB_LINEUP, SB_LINERIGHT = SB_LINEDOWN, SB_PAGELEFT = SB_PAGEUP,
                      SB_PAGERIGHT = SB_PAGEDOWN, SB_LEFT = SB_TOP, SB_RIGHT = SB_BOTTOM;
// The largest value a scroll bar holds.
constexpr int64_t SCROLL_BAR_MAX = 2147483647;
// The most display lines the vertical range counts.
constexpr int64_t MAX_SCROLL_LINES = 9007199254740991LL;

// 1 while the vertical extent is below 2^31 - 1 pixels, else the extent / (2^31 - 1).
long double GetScrollY_Ratio(const TCustomEditor* Editor);
// A pixel value rounded down to a whole cell / line.
int32_t AdjustPosX(const TCustomEditor* Editor, int32_t X);
int32_t AdjustPosY(const TCustomEditor* Editor, int32_t Y);
int64_t AdjustPosY64(const TCustomEditor* Editor, int64_t Y);
// FMarginXA / FMarginYA from the margins and the offsets.
void CalcMarginXA(TCustomEditor* Editor);
void CalcMarginYA(TCustomEditor* Editor);
// The widest line in pixels.
int32_t GetLineEndPosMax(TCustomEditor* Editor);
// The horizontal / vertical extents (margin included) and the enabling of the bars by their modes.
void CalcMaxScrollX(TCustomEditor* Editor);
void CalcMaxScrollY(TCustomEditor* Editor);
// Range and page of a bar from the extents.
void HScrollInfo(TCustomEditor* Editor);
void VScrollInfo(TCustomEditor* Editor);
// The extent, then the bar's range.
void SetHScroll(TCustomEditor* Editor);
void SetVScroll(TCustomEditor* Editor);
// The bar's thumb at the current offset (the vertical one through the ratio).
void SetHScrollPos(TCustomEditor* Editor);
void SetVScrollPos(TCustomEditor* Editor);
// Range, then thumb.
void SetHScrollBar(TCustomEditor* Editor);
void SetVScrollBar(TCustomEditor* Editor);
// The vertical thumb position of a pixel offset.
int64_t VScrollThumbPos(const TCustomEditor* Editor, int64_t ScrollY);

// Interactive horizontal scroll from Old towards NewScrollX (clamped, rounded up to a cell).
void SetScrollX(TCustomEditor* Editor, int32_t NewScrollX, int32_t OldScrollX);
// Direct horizontal set for aligned or restored panes (no hooks).
void SetScrollXA(TCustomEditor* Editor, int32_t NewScrollX, int32_t OldScrollX);
// Interactive vertical scroll; the lines scrolled (positive: the text moved down).
int64_t SetScrollY(TCustomEditor* Editor, int64_t NewScrollY, int64_t OldScrollY);
// Direct vertical set, walking with pane AEditorType of the control; the lines scrolled.
int64_t SetScrollYA(TCustomEditor* Editor, uint8_t AEditorType, int64_t NewScrollY, int64_t OldScrollY);
// The scroll-bar requests; Pos is the bar's track position for the thumb codes.
void WMHScroll(TCustomEditor* Editor, TScrollCode Code, int32_t Pos);
void WMVScroll(TCustomEditor* Editor, TScrollCode Code, int32_t Pos);
// The vertical scroll of Code asked for by a command rather than the bar or the wheel: the caret stays
// on its character, wherever that is on the screen afterwards.
void VScrollKeepingCaret(TCustomEditor* Editor, TScrollCode Code);

// The rectangles of corner, rulers, scrolled areas and text area.
void CalcDrawRect(TCustomEditor* Editor);
// Copies the walk's temporary position into the pane's first visible line.
void SetVisibleFirstInfo(TCustomEditor* Editor);
// The last visible line and block from the first one and the client height.
void CalcVisibleLastInfo(TCustomEditor* Editor);
