// The pane's paint: the stages of one paint over the region being repainted (rulers, corner, text
// area, active-pane sign, end-of-file line), the range of display lines a region covers, the blocks
// kept in memory between paints, and the canvas, clip and font guards every drawing step uses.
// Invariant: after any drawing step, also one left by an exception, the canvas has the clip and font
// it had before, and a block loaded only for drawing is released again.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Editors_Types.h"

class TCustomEditor;
class TDrawSurface;
class TImageDrawSurface;

// Gives the pane a canvas on its backing image while none is set; drawing done outside a paint is
// shown (the drawn part of the image is copied to the screen) when the scope ends.
class TCanvasScope {
  public:
    explicit TCanvasScope(TCustomEditor* Editor);
    ~TCanvasScope();
    TCanvasScope(const TCanvasScope&) = delete;
    TCanvasScope& operator=(const TCanvasScope&) = delete;
    TDrawSurface& Canvas() const;

  private:
    TCustomEditor* editor_;
    std::unique_ptr<TImageDrawSurface> own_;
};

// Sets the canvas clip to Rect (an empty rectangle removes it) and keeps it in FCanvasClip.
void SetCanvasClip(TCustomEditor* Editor, const QRect& Rect);

// Limits the canvas to a rectangle for its lifetime, then restores the previous clip.
class TClipScope {
  public:
    TClipScope(TCustomEditor* Editor, const QRect& Rect);
    ~TClipScope();
    TClipScope(const TClipScope&) = delete;
    TClipScope& operator=(const TClipScope&) = delete;

  private:
    TCustomEditor* editor_;
    QRect old_;
};

// Switches the canvas to a ruler font (kept in C_TempFont) and back to the pane's text font at the end.
class TFontScope {
  public:
    TFontScope(TCustomEditor* Editor, const QFont& Font);
    ~TFontScope();
    TFontScope(const TFontScope&) = delete;
    TFontScope& operator=(const TFontScope&) = delete;

  private:
    TCustomEditor* editor_;
};

// The pane's paint handler over FClipHandle: every stage in order; the end-of-paint clearing runs
// also after an exception.
void Paint(TCustomEditor* Editor);
// A pane laid out before its first paint has no backing image yet: it makes it when it is first drawn.
void EnsureFirstBackImage(TCustomEditor* Editor);
// True when no pane of the editor control (this pane alone outside one) still waits to paint.
bool PaintFinish(TCustomEditor* Editor);
// Intersects the region being repainted with Rect; FDrawRect becomes the bounding box of what is left.
bool DoIntersectRect(TCustomEditor* Editor, const QRect& Rect);

// The text area: erasing, active-pane sign, plain or selected lines, end-of-file line.
void DrawEditRect(TCustomEditor* Editor);
// Collects the hits of the current search in the text around the drawn lines into Hits for the
// highlighting of a paint (a hit at position p lies at document index ATopCharIndex + p). The search engine
// installs it; while none is installed no hits are drawn.
using TDrawnHitsCollector =
    std::function<void(TCustomEditor* Editor, std::vector<TRegExpMatchInfo>& Hits, int64_t& ATopCharIndex)>;
TDrawnHitsCollector& DrawnHitsCollector();
// Draws one display row: Text[First..Last] at row top Y of display line Line.
using TRowDraw = std::function<void(QStringView Text, int32_t First, int32_t Last, int64_t Y, int64_t Line,
                                    int32_t& RunIndex)>;
// Walks the display lines FirstLine .. LastLine that lie in the drawn range block by block (loading and
// releasing blocks, building each logical line's colour runs) and hands every row to Draw.
void DrawRows(TCustomEditor* Editor, int64_t FirstLine, int64_t LastLine, const TRowDraw& Draw);
// Draws display lines FirstLine .. LastLine that lie in the drawn range, without a selection.
void DrawEditRectNoneA(TCustomEditor* Editor, int64_t FirstLine, int64_t LastLine, bool LineSelectFocus);
// Draws the drawn range while a selection exists: the selected rows in the selection colours (a
// box-like selection only over its columns), the others plain.
void DrawEditRectSelect(TCustomEditor* Editor);
// Fills the margins, the part right of the wrap line and everything below the last line.
void EraseEditRect(TCustomEditor* Editor);
// Fills the whole client area in the text window colour.
void EraseEditRectAll(TCustomEditor* Editor);
// The active-pane sign in the sign colour (Active) or the text window colour.
void DrawActiveLine(TCustomEditor* Editor, bool Active);
// The 2-pixel line one pixel below the document's last line (option soEOFLine).
void DrawEOFLine(TCustomEditor* Editor);
// Repaints display line Line whole in the given colours and style.
void DrawColorLine(TCustomEditor* Editor, TColor FontColor, TColor BackColor, bool Selected,
                   TFontStyles FontStyle, int64_t Line);
// The corner between the two rulers.
void DrawCorner(TCustomEditor* Editor);
// Writes Text with its left edge at X and top at Y (a bold font one pixel tighter per character).
void TextOut_Editors(TCustomEditor* Editor, int32_t X, const QString& Text, int32_t Y);
// The pane's text font with a font class's style bits (bold, italic, underline, strike-out).
QFont StyledFont(const QFont& Font, uint8_t Style);

// Rows that fit the client height, a partial row counted.
int32_t GetVisibleLineCount(const TCustomEditor* Editor);
// C_DrawFirstLine / C_DrawLastLine from the clip's top and bottom (Clamp: at most the last line).
void CalcDrawLine(TCustomEditor* Editor, bool Clamp);
// Where the first drawn line lies (block, row, characters) and where the drawing ends.
void CalcDrawFirstInfo(TCustomEditor* Editor);
// Recomputes the first visible line's place from the pane's scroll offset.
void CalcVisibleFirstInfo(TCustomEditor* Editor);
// Rebuilds C_CurrentUsingStrMasses from the visible blocks of every pane and releases the others.
void SetCurrentUsingStrMasses(TCustomEditor* Editor);
// Recomputes the first visible row from the pane's first visible logical line, then the scroll
// offset, margins, scroll bar and last visible line.
void SetVisibleFirstReturnCharY(TCustomEditor* Editor);
