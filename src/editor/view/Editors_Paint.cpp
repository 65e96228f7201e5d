/*
 * Paints one editor pane: it works out which rows the region under repaint touches, draws them
 * with selection, search hits and marks, and then clears the per-paint flags. Paint runs
 * PaintStages, which settles the visible range and draws the rulers before DrawEditRect; outside
 * quick wrap the text then goes through DrawRows and a per-row callback. Order matters:
 * DoIntersectRect sets FDrawRect, CalcDrawLine turns that into C_DrawFirstLine and C_DrawLastLine,
 * and DrawRows cuts its rows to those two. The C_ fields live in FCommon, which several panes can
 * share, so a drawing step that changes them for a moment puts them back through a scope or
 * Restore object.
 */
#include "Editors_Paint.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>

#include "Editors.h"
#include "Editors_Accent.h"
#include "Editors_Assist.h"
#include "Editors_BlockText.h"
#include "Editors_Caret.h"
#include "Editors_ColorRuns.h"
#include "Editors_CurPos.h"
#include "Editors_DrawSelect.h"
#include "Editors_Marks.h"
#include "Editors_DrawStr.h"
#include "Editors_DrawSurface.h"
#include "Editors_HScale.h"
#include "Editors_HorzPos.h"
#include "Editors_Options.h"
#include "Editors_QuickWrap.h"
#include "Editors_Scroll.h"
#include "Editors_VScale.h"
#include "Editors_Walk.h"

// ---- canvas, clip and font guards ----

void EnsureFirstBackImage(TCustomEditor* Editor) {
    // The image is made here only until the first paint has ended, because the end of a paint
    // clears FFirstDraw, and only once the client area has a size. In other cases a null image
    // stays null and the caller has to test for it.
    if (Editor->FBackImage.isNull() && Editor->FFirstDraw && Editor->FClientWidth > 0 && Editor->FClientHeight > 0)
        Editor->NewBackImage();
}

// Scopes may nest: if a canvas is already set, this one owns nothing and its destructor leaves
// canvas and clip alone, so only the outermost scope releases the surface. FCanvas can still be
// null afterwards, when there is no back image, so callers test it before drawing.
TCanvasScope::TCanvasScope(TCustomEditor* Editor) : editor_(Editor) {
    if (editor_->FCanvas) return;
    EnsureFirstBackImage(editor_);
    if (editor_->FBackImage.isNull()) return;
    own_ = std::make_unique<TImageDrawSurface>(&editor_->FBackImage);
    editor_->FCanvas = own_.get();
    // A new surface starts with a null remembered clip, so a TClipScope opened on it does not
    // bring back a rectangle left from an earlier canvas.
    editor_->FCanvasClip = QRect();
    own_->SetFont(editor_->FFont);
}

TCanvasScope::~TCanvasScope() {
    if (!own_) return;
    editor_->FCanvas = nullptr;
    editor_->FCanvasClip = QRect();
    // The drawn area has to be read before the surface is destroyed. FCanvas is already null by
    // then, so nothing can reach the surface while it goes away.
    const QRect drawn = own_->Drawn();
    own_.reset();
    // Drawing outside a paint went into the image: the screen shows the drawn part at the next copy.
    if (!editor_->FPainting && !drawn.isEmpty()) editor_->update(drawn);
}

// Valid only while FCanvas is set; the constructor does not guarantee that.
TDrawSurface& TCanvasScope::Canvas() const {
    return *editor_->FCanvas;
}

// Keeps the remembered clip and the surface's clip in step. The field is stored even without a
// canvas, since TClipScope takes the clip to restore from it.
void SetCanvasClip(TCustomEditor* Editor, const QRect& Rect) {
    Editor->FCanvasClip = Rect;
    if (Editor->FCanvas) Editor->FCanvas->SetClip(Rect);
}

// Replaces the current clip and does not intersect with it, so an inner scope has to pass a
// rectangle that already lies within the outer one. Scopes must end in reverse order, as nested
// blocks do, for the right clip to come back.
TClipScope::TClipScope(TCustomEditor* Editor, const QRect& Rect)
    : editor_(Editor), old_(Editor->FCanvasClip) {
    SetCanvasClip(editor_, Rect);
}

TClipScope::~TClipScope() {
    SetCanvasClip(editor_, old_);
}

// What is saved is the pane's base font FFont, not the font last set on the canvas, so the end of
// any such scope leaves the canvas on the base font.
TFontScope::TFontScope(TCustomEditor* Editor, const QFont& Font) : editor_(Editor) {
    TCommonData& c = *editor_->FCommon;
    c.C_TempFont = std::make_unique<QFont>(editor_->FFont);
    if (editor_->FCanvas) editor_->FCanvas->SetFont(Font);
}

TFontScope::~TFontScope() {
    TCommonData& c = *editor_->FCommon;
    if (editor_->FCanvas) editor_->FCanvas->SetFont(c.C_TempFont ? *c.C_TempFont : editor_->FFont);
}

// Bit 1 is bold, 2 italic, 4 underline and 8 strike-out, so style 5 gives bold underlined text.
// All four attributes are set either way: a clear bit removes an attribute that Font already had.
QFont StyledFont(const QFont& Font, uint8_t Style) {
    QFont f = Font;
    f.setBold(Style & 1);
    f.setItalic(Style & 2);
    f.setUnderline(Style & 4);
    f.setStrikeOut(Style & 8);
    return f;
}

void TextOut_Editors(TCustomEditor* Editor, int32_t X, const QString& Text, int32_t Y) {
    if (Editor->FCanvas) Editor->FCanvas->TextOut(X, Y, Text);
}

// ---- line ranges ----

namespace {

TCommonData& Common(TCustomEditor* Editor) {
    return *Editor->FCommon;
}

bool HasBlocks(const TCommonData& c) {
    return c.C_Lines && c.C_Lines->Count() > 0;
}

QColor TextWindowColor(TCustomEditor* Editor) {
    return Editor->isEnabled() ? ColorOf(Editor, Common(Editor).C_TextWindowColor)
                               : Editor->palette().color(QPalette::Button);
}

// Null when the parent is not a TEditors; the callers here then treat the pane as standing alone.
TEditors* ControlOf(TCustomEditor* Editor) {
    return qobject_cast<TEditors*>(Editor->FParentEditor);
}

// Fills Rect on the canvas limited to the region being repainted.
void FillClipped(TCustomEditor* Editor, const QRect& Rect, const QColor& Color) {
    // The bounding rectangle of the region is used, so with a region in several parts the fill may
    // also cover the gaps between them. Outside a paint the region does not apply and the whole
    // rectangle is filled.
    const QRect r = Editor->FPainting ? Rect.intersected(Editor->FClipHandle.boundingRect()) : Rect;
    if (!r.isEmpty()) Editor->FCanvas->FillRect(r, Color);
}

} // namespace

// A partly visible row counts as a row: a height of 105 with rows of 20 gives 5 + 1 = 6. Without a
// usable line height the answer is 1.
int32_t GetVisibleLineCount(const TCustomEditor* Editor) {
    const int32_t h = Editor->FCommon->C_LineHeight;
    if (h <= 0) return 1;
    return Editor->FClientHeight / h + (Editor->FClientHeight % h ? 1 : 0);
}

// On success FDrawRect becomes the bounding box of the overlap, and the steps that follow work
// from it; each call replaces the result of the one before. On false FDrawRect keeps its old
// value, so the caller must not go on with it.
bool DoIntersectRect(TCustomEditor* Editor, const QRect& Rect) {
    const QRegion r = Editor->FClipHandle.intersected(Rect);
    if (r.isEmpty()) return false;
    Editor->FDrawRect = r.boundingRect();
    return true;
}

// Turns the pixel range of FDrawRect into display lines. With FMarginYA 10, rows of 20 and a
// rectangle from y 50 to 109, the first line is (50 - 10) / 20 = 2 and the last is (110 - 1 - 10)
// / 20 = 4.
void CalcDrawLine(TCustomEditor* Editor, bool Clamp) {
    TCommonData& c = Common(Editor);
    const int32_t h = std::max<int32_t>(1, c.C_LineHeight);
    const QRect clip = Editor->FDrawRect;
    // QRect::bottom() is the last pixel inside the rectangle, so one is added to get an exclusive
    // end, which the division below takes off again.
    const int64_t bottom = std::min<int64_t>(clip.bottom() + 1, Editor->FClientHeight);
    c.C_DrawFirstLine = std::max<int64_t>(0, (clip.top() - Editor->FMarginYA) / h);
    c.C_DrawLastLine = std::max<int64_t>(c.C_DrawFirstLine, (bottom - 1 - Editor->FMarginYA) / h);
    // Only the last line is clamped. If the rectangle lies below the text, the last line ends up
    // smaller than the first, and DrawRows then draws nothing.
    if (Clamp) c.C_DrawLastLine = std::min(c.C_DrawLastLine, c.C_LastLine);
}

// Records where the drawn range starts and ends in the text. The C_Temp fields are rewritten by
// each CalcTempInfoFromLine call, so those of the first row are copied out before the row after
// the last one is looked up.
void CalcDrawFirstInfo(TCustomEditor* Editor) {
    TCommonData& c = Common(Editor);
    if (!HasBlocks(c)) return;
    c.C_CalcFlag = 3;
    CalcTempInfoFromLine(Editor, std::min(c.C_DrawFirstLine, c.C_LastLine));
    c.C_DrawFirstMassIndex = c.C_TempMassIndex;
    c.C_DrawFirstMassLine = c.C_TempMassLine;
    c.C_DrawFirstMassCharIndex = c.C_TempLineTopMassCharIndex;
    c.C_DrawFirstMassReturnCharY = c.C_TempMassReturnCharY;
    c.C_DrawFirstReturnCharY = c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY;
    c.C_DrawFirstCharIndex = c.C_TempLineTopCharIndex;
    // C_DrawLastCharIndex is an exclusive end: the first character of the row after the last drawn
    // one. If the drawn range reaches the last row there is no such row (C_LastLine 9,
    // C_DrawLastLine 9), and the end is one past the last character.
    if (c.C_DrawLastLine + 1 > c.C_LastLine) {
        c.C_DrawLastCharIndex = c.C_LastCharIndex + 1;
        return;
    }
    c.C_CalcFlag = 3;
    CalcTempInfoFromLine(Editor, c.C_DrawLastLine + 1);
    c.C_DrawLastCharIndex = c.C_TempLineTopCharIndex;
}

// Derives the first visible line from the scroll position; SetVisibleFirstReturnCharY goes the
// other way.
void CalcVisibleFirstInfo(TCustomEditor* Editor) {
    TCommonData& c = Common(Editor);
    const int64_t line = c.C_LineHeight > 0 ? Editor->FCurrentScrollY / c.C_LineHeight : 0;
    if (!HasBlocks(c)) {
        Editor->FVisibleFirstLine = line;
        return;
    }
    c.C_CalcFlag = 1;
    CalcTempInfoFromLine(Editor, std::min(line, c.C_LastLine));
    SetVisibleFirstInfo(Editor);
    Editor->FVisibleFirstLine = line;
}

// Moves the view so that a given logical line comes first, and then derives the scroll position
// from it. The scroll position depends on the line found, and the margins, scroll bar and last
// visible row are brought up to date after it, so the order of the calls counts.
void SetVisibleFirstReturnCharY(TCustomEditor* Editor) {
    TCommonData& c = Common(Editor);
    if (!HasBlocks(c)) return;
    // Keeps the next paint after a re-wrap from working the first line out again from the scroll
    // position.
    Editor->FDidSetVisibleFirstInfo = true;
    c.C_CalcFlag = 1;
    CalcTempInfoFromReturnLine(Editor,
                               std::clamp<int64_t>(Editor->FVisibleFirstReturnCharY, 0, c.C_LastReturnCharY));
    SetVisibleFirstInfo(Editor);
    Editor->UpdateEditors();
    Editor->FCurrentScrollY = Editor->FVisibleFirstLine * c.C_LineHeight;
    CalcMarginYA(Editor);
    Editor->CalcMarginY();
    SetVScrollBar(Editor);
    CalcVisibleLastInfo(Editor);
}

// ---- blocks kept in memory ----

bool PaintFinish(TCustomEditor* Editor) {
    // The shared flags of a paint may be cleared only when no pane of the control still has
    // FDoPaint set. A pane without a control, or of type 0, has nobody to wait for.
    TEditors* box = ControlOf(Editor);
    if (!box || Editor->FEditorType == 0) return true;
    for (TCustomEditor* p : box->FEditor)
        if (p && p->FDoPaint) return false;
    return true;
}

// Rebuilds the list of blocks that stay loaded and releases those that dropped out. The list is
// the union over the panes on the same document, so a block still visible in a sibling pane is not
// released. If the list was 3, 4, 5 and is now 4, 5, 6, only block 3 goes to DeleteMassInfo.
void SetCurrentUsingStrMasses(TCustomEditor* Editor) {
    TCommonData& c = Common(Editor);
    if (!HasBlocks(c)) return;
    std::vector<TCustomEditor*> panes;
    if (TEditors* box = ControlOf(Editor); box && Editor->FEditorType != 0) {
        for (TCustomEditor* p : box->FEditor)
            if (p && p->FCommon == Editor->FCommon) panes.push_back(p);
    } else {
        panes.push_back(Editor);
    }
    // The look-back of long-range highlighting needs the block before the first visible one.
    const bool back = c.C_UseAccentRange && Editor->FVisibleFirstMassCharIndex <= c.C_AccentRangeSize;
    std::vector<int32_t> list;
    list.reserve(size_t(3 * panes.size()));
    const int32_t count = c.C_Lines->Count();
    for (TCustomEditor* p : panes) {
        // Stepping back one block from block 0 is clamped to 0, and the last index never falls
        // below the first, so each pane adds at least one block.
        const int32_t first = std::clamp(p->FVisibleFirstMassIndex - (back ? 1 : 0), 0, count - 1);
        const int32_t last = std::clamp(p->FVisibleLastMassIndex, first, count - 1);
        for (int32_t k = first; k <= last; ++k)
            if (std::find(list.begin(), list.end(), k) == list.end()) list.push_back(k);
    }
    // The caret's block stays resident too: the current-line buffer is written back into it.
    if (c.C_CurMassIndex >= 0 && c.C_CurMassIndex < count &&
        std::find(list.begin(), list.end(), c.C_CurMassIndex) == list.end())
        list.push_back(c.C_CurMassIndex);
    // The new list is in place before the first release, so it is complete even if a release
    // throws. Old indexes are checked against the present count because the document may have
    // fewer blocks by now.
    const std::vector<int32_t> old = std::move(c.C_CurrentUsingStrMasses);
    c.C_CurrentUsingStrMasses = list;
    for (int32_t k : old)
        if (k >= 0 && k < count && std::find(list.begin(), list.end(), k) == list.end())
            DeleteMassInfo(Editor, c.C_Lines->Get(k));
}

// ---- the text area ----

namespace {

bool IsUsingBlock(const TCommonData& c, int32_t k) {
    return std::find(c.C_CurrentUsingStrMasses.begin(), c.C_CurrentUsingStrMasses.end(), k) !=
           c.C_CurrentUsingStrMasses.end();
}

// Draws one row from the text origin (the piece drawing fills the rest of the row); Whole: the row
// in the selected-text colours and style (the caret's row of a focused list).
void DrawLineMarkedLine(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Stop, int64_t Y,
                        int32_t& RunIndex, bool Whole) {
    int32_t x = Editor->FMarginXA;
    int64_t y = Y;
    const TCommonData& c = Common(Editor);
    if (Whole)
        DrawColorStr(Editor, Text, Start, Stop, x, y, RunIndex, c.C_DefinedFontColors[fcSelectText],
                     c.C_DefinedBackColors[fcSelectText], c.C_DefinedFontStyles[fcSelectText]);
    else
        DrawStr(Editor, Text, Start, Stop, x, y, RunIndex);
}

} // namespace

// Walks display rows and calls Draw for each one with its characters as a 1-based, inclusive range
// within the block's text. The requested lines are first cut to the drawn range and to the text,
// so callers have to set C_DrawFirstLine and C_DrawLastLine beforehand.
void DrawRows(TCustomEditor* Editor, int64_t FirstLine, int64_t LastLine, const TRowDraw& Draw) {
    TCommonData& c = Common(Editor);
    if (!HasBlocks(c)) return;
    FirstLine = std::max(FirstLine, c.C_DrawFirstLine);
    LastLine = std::min({LastLine, c.C_DrawLastLine, c.C_LastLine});
    if (FirstLine > LastLine) return;
    c.C_CalcFlag = 3;
    CalcTempInfoFromLine(Editor, FirstLine);
    // Rows are cut from the top of the logical line holding the first row.
    int32_t k = c.C_TempMassIndex;
    int32_t first = c.C_TempLineTopMassCharIndex;
    // The display line on which the logical line begins. With FirstLine 12, its row 5th in the
    // block's numbering and the line's top at 3, counting starts at 12 - (5 - 3) = 10; rows 10 and
    // 11 are then cut to find the wrap points but are not drawn.
    int64_t rowLine = FirstLine - (c.C_TempMassLine - c.C_TempLineTopMassLine);
    int64_t blockTop = c.C_TempMassTopCharIndex; // the document index of the block's first character
    const bool runs = HasColorRunSources(c);
    while (rowLine <= LastLine && k < c.C_Lines->Count()) {
        c.C_DrawingMassIndex = k;
        TBlockText b(Editor, k);
        if (b.Loaded() && IsUsingBlock(c, k)) b.Keep();
        const QStringView text = b.Text();
        while (first <= b.Size() && rowLine <= LastLine) {
            const int32_t lineEnd = b.LineEndFrom(first);
            // Colour runs are computed once for a whole logical line, and the run index is passed
            // by reference through its wrapped rows, so it starts at 0 per line and not per row.
            int32_t run = 0;
            if (runs) {
                bool overEnd = false;
                CalcDrawStrFontInfo(Editor, overEnd, text, blockTop, first, std::min(lineEnd, b.Size()));
                c.C_SearchOverReturn = overEnd;
            }
            int32_t f = first;
            for (;;) {
                bool le = true;
                // Without word wrap the logical line is a single row and the loop ends after one
                // pass.
                const int32_t last = c.C_WordWrap ? b.RowLast(f, lineEnd, le) : lineEnd;
                if (rowLine >= FirstLine) Draw(text, f, last, GetPosY(Editor, rowLine), rowLine, run);
                ++rowLine;
                if (le || last >= lineEnd || rowLine > LastLine) break;
                // The next row begins right after the last one: a line of 250 characters whose
                // rows end at 100, 200 and 250 is cut at 1, 101 and 201.
                f = last + 1;
            }
            first = lineEnd + 1;
        }
        // The document index moves on by the full character count of the block just passed, while
        // positions inside a block start again at 1.
        blockTop += b.Mass()->CharCount;
        ++k;
        first = 1;
    }
    // Here -1 stands for no block being drawn.
    c.C_DrawingMassIndex = -1;
}

// Draws rows without a selection. With LineSelectFocus set, the row whose display line equals
// C_CurCharY gets the selected-text look.
void DrawEditRectNoneA(TCustomEditor* Editor, int64_t FirstLine, int64_t LastLine, bool LineSelectFocus) {
    const int64_t curLine = Common(Editor).C_CurCharY;
    DrawRows(Editor, FirstLine, LastLine,
             [&](QStringView Text, int32_t First, int32_t Last, int64_t Y, int64_t Line, int32_t& RunIndex) {
                 DrawLineMarkedLine(Editor, Text, First, Last, Y, RunIndex,
                                    LineSelectFocus && Line == curLine);
             });
}

namespace {

// These types select columns, not a stretch of text, so each row is drawn between the same two x
// positions.
bool IsBoxSelection(TSelectType t) {
    return t == stBox || t == stHScale || t == stHScale_Ruler || t == stHScale_CSV_Header;
}

// A row of a box-like selection: the columns between the two ends' x drawn selected.
void DrawSelectBoxRow(TCustomEditor* Editor, QStringView Text, int32_t First, int32_t Last, int64_t Y,
                      int32_t& RunIndex, const TDrawSelectPart& Draw) {
    const TCommonData& c = Common(Editor);
    // Each row looks up its own characters under the two x positions, since the same columns can
    // fall on different characters from row to row.
    const TSelectInfo s = GetSelectInfo(Editor, Text, First, c.C_SelStartX, c.C_SelStopX);
    DrawSelectStrB(Editor, Text, First, Last, s.PosX1, s.PosX2, s.CharIndex1, s.CharIndex2, Y, RunIndex,
                   false, Draw);
}

// The selected lines of a box-like selection: only the selected columns of each row.
void DrawEditRectBox(TCustomEditor* Editor, const TDrawSelectPart& Draw) {
    const TCommonData& c = Common(Editor);
    // The line order is settled here, whichever end comes first: a start line of 8 and a stop line
    // of 5 select rows 5 to 8.
    const int64_t first = std::min(c.C_SelStartCharY, c.C_SelStopCharY);
    const int64_t last = std::max(c.C_SelStartCharY, c.C_SelStopCharY);
    DrawRows(Editor, c.C_DrawFirstLine, c.C_DrawLastLine,
             [&](QStringView Text, int32_t First, int32_t Last, int64_t Y, int64_t Line, int32_t& RunIndex) {
                 if (Line < first || Line > last)
                     DrawLineMarkedLine(Editor, Text, First, Last, Y, RunIndex, false);
                 else
                     DrawSelectBoxRow(Editor, Text, First, Last, Y, RunIndex, Draw);
             });
}

// The selected lines of a stream, line or whole-text selection (its ends in text order): the first
// row selected from the start, the rows between whole, the last row up to the stop.
void DrawEditRectSerial(TCustomEditor* Editor, const TDrawSelectPart& Draw) {
    const TCommonData& c = Common(Editor);
    const int64_t first = c.C_SelStartCharY, last = c.C_SelStopCharY;
    DrawRows(
        Editor, c.C_DrawFirstLine, c.C_DrawLastLine,
        [&](QStringView Text, int32_t First, int32_t Last, int64_t Y, int64_t Line, int32_t& RunIndex) {
            // The one-row cases have to be tested before the first-row case: on a selection within
            // one row, Line == first holds too, and the stop position would be ignored.
            if (Line < first || Line > last)
                DrawLineMarkedLine(Editor, Text, First, Last, Y, RunIndex, false);
            else if (first == last && c.C_SelStartOverCharX == 0)
                DrawSelectBoxRow(Editor, Text, First, Last, Y, RunIndex, Draw);
            else if (first == last)
                // Only columns past the line end are selected: the text stays unselected.
                DrawSelectStrA(Editor, Text, First, Last, Editor->FMarginXA, Y, RunIndex, false, false, Draw);
            else if (Line == first)
                DrawSelectStrC(Editor, Text, First, Last, c.C_SelStartX, Y, false, false, Draw);
            else if (Line == last)
                DrawSelectStrC(Editor, Text, First, Last, c.C_SelStopX, Y, true, false, Draw);
            else
                DrawSelectStrA(Editor, Text, First, Last, Editor->FMarginXA, Y, RunIndex, true, false, Draw);
        });
}

} // namespace

void DrawEditRectSelect(TCustomEditor* Editor) {
    TCommonData& c = Common(Editor);
    // The ends in text order while drawing; C_IsSelected marks only the selected parts being drawn.
    Editor->ResetSelectInfo();
    // Drawing swaps the shared selection state, so it is put back in a destructor, which also runs
    // when drawing a row throws.
    struct Restore {
        TCustomEditor* e;
        bool selected;
        ~Restore() {
            e->FCommon->C_IsSelected = selected;
            e->RestoreSelectInfo();
        }
    } restore{Editor, c.C_IsSelected};
    c.C_IsSelected = false;
    const TDrawSelectPart draw = DrawSelectPartOf(Editor);
    if (IsBoxSelection(c.C_SelectType))
        DrawEditRectBox(Editor, draw);
    else
        DrawEditRectSerial(Editor, draw);
}

void EraseEditRectAll(TCustomEditor* Editor) {
    Editor->FCanvas->FillRect(QRect(0, 0, Editor->FClientWidth, Editor->FClientHeight),
                              TextWindowColor(Editor));
}

// Fills only what the rows do not cover themselves: the margins above and left of the text, the
// strip right of the wrap guide and the area below the last row.
void EraseEditRect(TCustomEditor* Editor) {
    TCommonData& c = Common(Editor);
    TCustomEditor& e = *Editor;
    const QColor color = TextWindowColor(Editor);
    const int32_t w = e.FClientWidth, h = e.FClientHeight;
    FillClipped(Editor, QRect(e.FScaleX, e.FScaleY, w - e.FScaleX, e.FMarginY - e.FScaleY), color);
    FillClipped(Editor, QRect(e.FScaleX, e.FMarginY, e.FMarginX - e.FScaleX, h - e.FMarginY), color);
    // The y position of the row after the last one, which is the bottom edge of the text. It is
    // kept in 64 bits, as a long document scrolled far can pass the int range, and is narrowed
    // only after clamping.
    const int64_t lastY = GetPosY(Editor, c.C_LastLine + 1);
    if (c.C_WordWrap || c.C_DoQuickWordWrap) {
        // Nothing is drawn right of the wrap guide: what stood there before goes. Quick wrap's rows
        // are not display lines, so its whole height is cleared.
        const int32_t x = e.GetWordWrapLengthLinePos() + 1;
        const int32_t right = std::min(w, e.FDrawRect.right() + 1);
        // With FMarginY 30 and a height of 600, a text bottom of -400 becomes 30, which gives an
        // empty strip that FillClipped skips, and one of 900 becomes 600.
        const int32_t bottom =
            c.C_DoQuickWordWrap ? h : int32_t(std::clamp<int64_t>(lastY, e.FMarginY, h));
        if (x < right) FillClipped(Editor, QRect(x, e.FMarginY, right - x, bottom - e.FMarginY), color);
    }
    if (lastY < h) {
        const int32_t top = int32_t(std::max<int64_t>(lastY, e.FMarginY));
        FillClipped(Editor, QRect(e.FMarginX, top, w - e.FMarginX, h - top), color);
    }
}

// Marks the active pane when the control shows two or more: C_ActiveSignPos 0 draws along the top,
// 1 along the left, 2 a short corner of ten pixels each way, and 3 nothing. An inactive pane draws
// the same lines in the background colour, which wipes an earlier mark.
void DrawActiveLine(TCustomEditor* Editor, bool Active) {
    TCommonData& c = Common(Editor);
    TEditors* box = ControlOf(Editor);
    if (!box || box->FWinCount < 2 || c.C_ActiveSignPos == 3) return;
    TCustomEditor& e = *Editor;
    const int32_t width = c.C_ActiveSignThickness + 1;
    const int32_t offset = c.C_ActiveSignThickness == 0 ? 0 : 1;
    const QColor color = Active ? ColorOf(Editor, c.C_ActiveSignColor) : TextWindowColor(Editor);
    int32_t right = e.FClientWidth;
    if (c.C_WordWrap && c.C_WindowOption.Contains(woHScaleWordWrap)) right = e.GetWordWrapLengthLinePos() + 1;
    // A pen of width n is n parallel one-pixel lines.
    for (int32_t i = 0; i < width; ++i) {
        // Spreads the lines around the offset. A thickness of 2 gives width 3 and offset 1, so d
        // runs over -1, 0, 1 and the lines lie 0, 1 and 2 pixels from the edge; thickness 0 gives
        // one line right on it.
        const int32_t d = i - (width - 1) / 2;
        const int32_t y = e.FScaleY + offset + d, x = e.FScaleX + offset + d;
        if (c.C_ActiveSignPos == 0) {
            e.FCanvas->Line(e.FScaleX, y, right - 1, y, color);
        } else if (c.C_ActiveSignPos == 1) {
            e.FCanvas->Line(x, e.FScaleY, x, e.FClientHeight - 1, color);
        } else if (c.C_ActiveSignPos == 2) {
            e.FCanvas->Line(e.FScaleX, y, e.FScaleX + 9, y, color);
            e.FCanvas->Line(x, e.FScaleY, x, e.FScaleY + 9, color);
        }
    }
}

void DrawEOFLine(TCustomEditor* Editor) {
    TCommonData& c = Common(Editor);
    if (!c.C_ShowOption.Contains(soEOFLine)) return;
    // Under quick wrap the painted rows tell where the end lies (negative: not shown).
    if (c.C_DoQuickWordWrap && Editor->FFileEndPos < 0) return;
    // The line belongs to the row after the text; if even that row is above the drawn range, there
    // is nothing to draw.
    if (!c.C_DoQuickWordWrap && c.C_LastLine + 1 < c.C_DrawFirstLine) return;
    // Placed one pixel below the text: if the row after the last one starts at y 200, the two
    // lines are at 201 and 202.
    const int64_t y = c.C_DoQuickWordWrap ? int64_t(Editor->FFileEndPos) + 1 : GetPosY(Editor, c.C_LastLine + 1) + 1;
    if (y < Editor->FMarginY || y >= Editor->FClientHeight) return;
    const QColor color = ColorOf(Editor, c.C_EOFLineColor);
    for (int32_t i = 0; i < 2; ++i)
        Editor->FCanvas->Line(Editor->FScaleX, int32_t(y) + i, Editor->FClientWidth - 1, int32_t(y) + i,
                              color);
}

// Redraws one display line in given colours. It works inside a paint and outside one, because
// TCanvasScope supplies a canvas when none is set; a line outside 0 to C_LastLine is ignored.
void DrawColorLine(TCustomEditor* Editor, TColor FontColor, TColor BackColor, bool Selected,
                   TFontStyles FontStyle, int64_t Line) {
    TCommonData& c = Common(Editor);
    if (!Editor->FUsing || !HasBlocks(c) || Line < 0 || Line > c.C_LastLine) return;
    TCanvasScope canvas(Editor);
    if (!Editor->FCanvas) return;
    TClipScope clip(Editor, Editor->FEditRect);
    const TDrawStateSaver state(Editor->FCanvas);
    // A paint in progress goes on using the drawn range and the selection flag after this call, so
    // they are put back on every way out.
    struct Restore {
        TCommonData& c;
        bool s, l;
        int64_t first, last;
        ~Restore() {
            c.C_IsSelected = s;
            c.C_ColorLineDrawing = l;
            c.C_DrawFirstLine = first;
            c.C_DrawLastLine = last;
        }
    } restore{c, c.C_IsSelected, c.C_ColorLineDrawing, c.C_DrawFirstLine, c.C_DrawLastLine};
    SetFontBrushColor(Editor, FontColor, BackColor, FontStyle);
    c.C_IsSelected = Selected;
    const int64_t y = GetPosY(Editor, Line);
    Editor->FCanvas->FillBrush(QRect(Editor->FMarginXA, int32_t(y) + c.C_CharVertPos,
                                     Editor->FClientWidth - Editor->FMarginXA, c.C_CharHeight));
    c.C_ColorLineDrawing = true;
    // DrawRows cuts its rows to these two fields, so without setting them a line outside the range
    // of the last paint would not be drawn.
    c.C_DrawFirstLine = c.C_DrawLastLine = Line;
    DrawEditRectNoneA(Editor, Line, Line, false);
}

void DrawCorner(TCustomEditor* Editor) {
    TCustomEditor& e = *Editor;
    if (!DoIntersectRect(Editor, e.FCornerRect)) return;
    TCommonData& c = Common(Editor);
    e.FCanvas->FillRect(e.FCornerRect, ColorOf(Editor, c.C_CornerColor));
    // Both lines are counted inwards from the last pixel, since QRect::right() and bottom() are
    // inclusive: with a right edge of 49, an inset of 1 draws at x 49 and an inset of 3 at x 47.
    const int32_t r = e.FCornerRect.right(), b = e.FCornerRect.bottom();
    auto ell = [&](int32_t in, const QColor& color) {
        e.FCanvas->Line(r - in + 1, 0, r - in + 1, b - in + 1, color);
        e.FCanvas->Line(0, b - in + 1, r - in + 1, b - in + 1, color);
    };
    if (c.C_WindowOption.Contains(woScale3D)) {
        ell(1, ColorOf(Editor, clBtnShadow));
        ell(3, Editor->palette().color(QPalette::Light));
    } else if (c.C_WindowOption.Contains(woScaleBorder)) {
        ell(1, ColorOf(Editor, c.C_ScaleBorderColor));
    }
}

// One shared hook, returned by reference so that other code can assign it. While it is empty,
// TPaintHits lists nothing and no hits are drawn.
TDrawnHitsCollector& DrawnHitsCollector() {
    static TDrawnHitsCollector collector;
    return collector;
}

namespace {

// The hits of the current search around the drawn lines (the drawn range computed before), listed
// for one paint and dropped when it ends.
class TPaintHits {
  public:
    // The drawn lines must be known before construction, and the object has to live until the rows
    // are drawn, because C_RegExpMatchInfoes points at its own list.
    explicit TPaintHits(TCustomEditor* Editor) : c_(*Editor->FCommon) {
        TCommonData& c = c_;
        c.C_DidSearch_RegExp_MultiLines = c.C_DidSearch_Normal_MultiLines = false;
        // Hits are drawn only with a search object and a word. The document's switch stays as it is, so
        // that a list painted before it has its word shows the hits once the word comes.
        const bool draw = c.C_DoDrawSearchedWord && c.C_SearchObject && !c.C_SearchWord1.isEmpty();
        if (!draw || !DrawnHitsCollector() || !HasBlocks(c)) return;
        if (!c.C_DoQuickWordWrap)
            CalcDrawFirstInfo(Editor);
        else if (!QWW_CalcDrawFirstInfo(Editor))
            return;
        // Filled in by the collector; if it is left at -1, C_CharIndex0 becomes 0.
        int64_t top = -1;
        DrawnHitsCollector()(Editor, hits_, top);
        // The runs count a hit's 1-based position from the text's first character.
        c.C_CharIndex0 = top + 1;
        c.C_RegExpMatchInfoes = &hits_;
        c.C_DidSearch_RegExp_MultiLines = !hits_.empty();
        SetSearchWordAccent(Editor);
    }
    // Clears the pointer before the list it refers to is destroyed, so the shared data never keeps
    // a dangling one after the paint. Running it after an early return from the constructor does
    // no harm.
    ~TPaintHits() {
        c_.C_RegExpMatchInfoes = nullptr;
        c_.C_DidSearch_RegExp_MultiLines = false;
    }
    // A copy would have its own list, and its destructor would clear the shared pointer while the
    // first object is still in use.
    TPaintHits(const TPaintHits&) = delete;
    TPaintHits& operator=(const TPaintHits&) = delete;

  private:
    TCommonData& c_;
    std::vector<TRegExpMatchInfo> hits_;
};

} // namespace

// Chooses how the text area is drawn: blank while wrapping runs, from the quick-wrap table, only
// the end line when the view is past the text, or row by row. The first clip includes the margins,
// which erasing and the active-pane mark need; the second is narrowed to FEditRect so that rows
// stay off them.
void DrawEditRect(TCustomEditor* Editor) {
    TCustomEditor& e = *Editor;
    if (!e.FUsing || !DoIntersectRect(Editor, e.FFullEditRect)) return;
    TCommonData& c = Common(Editor);
    if (c.C_WordWrapping) {
        EraseEditRectAll(Editor);
        return;
    }
    TClipScope clip(Editor, e.FDrawRect);
    const TDrawStateSaver state(e.FCanvas);
    SetFontBrushColor(Editor, c.C_DefinedFontColors[fcText], c.C_TextWindowColor,
                      c.C_DefinedFontStyles[fcText]);
    e.FCanvas->SetBrushColor(GetUseTextBackColor(Editor));
    if (e.FErase) EraseEditRect(Editor);
    // Comes after erasing, which fills the same edges and would cover the mark.
    DrawActiveLine(Editor, e.FIsActive && e.hasFocus());
    // Quick word wrap draws the rows of its own table.
    if (c.C_DoQuickWordWrap) {
        if (!DoIntersectRect(Editor, e.FEditRect)) return;
        TClipScope text(Editor, e.FDrawRect);
        // The quick-wrap rows are worked out before the hits, because TPaintHits asks quick wrap
        // for the drawn range.
        QWW_DoCalcDrawInfo(Editor);
        const TPaintHits hits(Editor);
        QWW_DrawEditRect(Editor, false);
        DrawBookMarks(Editor, true);
        if (DoIntersectRect(Editor, e.FEditRect)) DrawEOFLine(Editor);
        return;
    }
    // The view can be scrolled past the text. No row is left to draw, but the end line may still
    // show: with C_LastLine 9 and a first visible line of 10 it lies at the top of the text area.
    if (c.C_LastLine < e.FVisibleFirstLine && HasBlocks(c)) {
        DrawEOFLine(Editor);
        return;
    }
    if (!DoIntersectRect(Editor, e.FEditRect)) return;
    TClipScope text(Editor, e.FDrawRect);
    // Needs the FDrawRect just set from FEditRect, and has to come before the hits, since
    // TPaintHits reads the drawn lines through CalcDrawFirstInfo.
    CalcDrawLine(Editor, true);
    const TPaintHits hits(Editor);
    // A re-opened part of a file shows no selection on this paint.
    const bool selected = c.C_IsSelected;
    const TSelectType type = c.C_SelectType;
    // The hide flag is copied when the object is made, so the selection is restored exactly when
    // it was hidden, even if C_DoReopenPartFile changes while drawing.
    struct Restore {
        TCommonData& c;
        bool s;
        TSelectType t;
        bool hide;
        ~Restore() {
            if (hide) {
                c.C_IsSelected = s;
                c.C_SelectType = t;
            }
        }
    } restore{c, selected, type, c.C_DoReopenPartFile};
    if (c.C_DoReopenPartFile) {
        c.C_IsSelected = false;
        c.C_SelectType = stNone;
    }
    if (c.C_TextChanged) e.FHorzScrolled = false;
    if (!c.C_Deleting && c.C_SelectType != stNone && c.C_DoDrawSelection)
        DrawEditRectSelect(Editor);
    else
        DrawEditRectNoneA(Editor, c.C_DrawFirstLine, c.C_DrawLastLine,
                          c.C_ShowOption.Contains(soLineSelect) && e.hasFocus());
    // bookmarks: drawn over the painted text
    DrawBookMarks(Editor, true);
    if (DoIntersectRect(Editor, e.FEditRect)) DrawEOFLine(Editor);
}

// ---- the paint ----

namespace {

// The stages of a paint up to its end-of-paint clearing.
void PaintStages(TCustomEditor* Editor) {
    // Returns taken before the finish object exists leave the paint flags set, so the work they
    // ask for is still pending at the next paint. After that point, each way out runs the
    // clearing.
    TCustomEditor& e = *Editor;
    if (!e.FUsing || !e.FCommon) return;
    TCommonData& c = *e.FCommon;
    // A countdown of paints to skip: a value of 2 drops this paint and the next one.
    if (c.C_MoveToSearchedWord > 0) {
        --c.C_MoveToSearchedWord;
        return;
    }
    // Declared ahead of finish and therefore destroyed after it, so the clearing can still reset
    // the clip on a live canvas.
    TCanvasScope canvas(Editor);
    if (!e.FCanvas) return;
    if (c.C_WordWrapping) {
        EraseEditRectAll(Editor);
        return;
    }
    if (!c.C_CanPaint) return;
    if (e.FDidSetScrollBar) {
        e.FDidSetScrollBar = false;
        e.FSizeChanged = false;
        return;
    }
    if (e.FClientWidth <= 0 || e.FClipHandle.isEmpty()) return;

    // Kept in a local because the clearing resets FFirstDraw before it decides whether to show the
    // caret.
    const bool firstDraw = e.FFirstDraw;
    // The end-of-paint clearing, also after an exception.
    struct Finish {
        TCustomEditor& e;
        bool firstDraw;
        ~Finish() {
            TCommonData& c = *e.FCommon;
            SetCanvasClip(&e, QRect());
            // FDoPaint has to be false before PaintFinish is asked below, or this pane would count
            // itself as still waiting.
            e.FDoPaint = e.FPainting = e.FFirstDraw = e.FErase = e.FDoDrawVScale = e.FSizeChanged = false;
            e.FFollowing = e.FHScrolling = e.FVScrolling = e.FScrolled = e.FVScaleOnlyScrolling = false;
            e.FPageScrolling = e.FDidSetVisibleFirstInfo = false;
            c.C_SearchOverReturn = false;
            e.FPreVisibleFirstLine = e.FVisibleFirstLine;
            c.C_DrawStrFontInfoSize = 0;
            // The line cursors keep their own drawn flags (erased before the text, drawn again after it).
            if (!c.C_ShowOption.Contains(soLineSelect)) e.FCanDrawLineCursor = true;
            // The first paint that drew a long highlight range is followed by one whole repaint.
            if (e.FAccentRangeCount == 1) {
                e.FAccentRangeCount = 2;
                e.InvalidateEditor();
            }
            if (!PaintFinish(&e)) return;
            // A failure while releasing a block is reported by the store; the paint's clearing goes on.
            try {
                SetCurrentUsingStrMasses(&e);
            } catch (...) {
            }
            // Shared flags, cleared only after the last waiting pane: its siblings still read
            // C_DidWordWrap and C_MassIndexChanged to decide whether their visible range must be
            // computed again.
            c.C_DoCalcAccentRangeFrontType = c.C_DidWordWrap = c.C_TextChanged = c.C_ShortTextChanged = false;
            c.C_LastLineChanged = c.C_LastReturnChanged = c.C_PowerDrawVScaleRect = c.C_MassIndexChanged =
                false;
            c.C_KeyScrolling = c.C_FirstEdited = false;
            // An exception leaving a destructor ends the program, so the caret call is guarded as
            // well, and separately from the release of blocks.
            try {
                if (firstDraw) CaretShow(&e);
            } catch (...) {
            }
        }
    } finish{e, firstDraw};

    // DrawRows resets this only at its normal end, so a draw cut short by an exception can leave
    // an old block index here.
    c.C_DrawingMassIndex = -1;
    // From here on FillClipped limits its fills to the region being repainted.
    e.FPainting = true;
    c.C_SearchOverReturn = false;

    // The visible range.
    if (c.C_MassIndexChanged || e.FVisibleFirstStale) {
        CalcVisibleFirstInfo(Editor);
        CalcVisibleLastInfo(Editor);
    } else if (e.FSizeChanged) {
        // A resize leaves the first line where it is and moves only the last, except on the first
        // paint, when no first line has been worked out yet.
        if (firstDraw) CalcVisibleFirstInfo(Editor);
        CalcVisibleLastInfo(Editor);
    } else if (c.C_DidWordWrap && !e.FDidSetVisibleFirstInfo) {
        // After a re-wrap the same scroll position falls on other text, so both ends are computed
        // again, unless SetVisibleFirstReturnCharY has already placed the view.
        CalcVisibleFirstInfo(Editor);
        CalcVisibleLastInfo(Editor);
    }
    // Highlighting rules: the long-range state of the visible area.
    PaintAccentRangeInfo(Editor, c.C_MassIndexChanged || (e.FSizeChanged && firstDraw));

    if (!e.FPageScrolling) DrawLineCursor(Editor, false, false, false);

    // The line-number ruler: a new figure count lays the pane out again and the whole pane is drawn.
    // Its width is set on every paint, so a ruler switched on again takes its place at once.
    if (e.FShowVScale) {
        bool whole = e.FScaleXWidthChanged;
        if (!e.FScaleXWidthChanged) {
            e.CalcMaxVisibleReturnCharY();
            const int32_t figure = e.CalcVScaleFigure();
            e.SetVScaleWidth();
            if (figure != e.FVScaleFigure) {
                e.SetVScaleInfo(figure);
                whole = true;
            } else if (e.FScaleXChanged) {
                whole = true;
            }
        }
        if (whole) {
            e.SetVScaleWidth();
            e.FScaleXWidthChanged = false;
            e.FScaleXChanged = false;
            // A new ruler width shifts the text sideways, so the whole pane must be redrawn.
            // Widening the region here, before the drawing steps, lets their DoIntersectRect tests
            // succeed over the full area.
            e.FClipHandle = QRegion(0, 0, e.FClientWidth, e.FClientHeight);
        }
        DrawVScale(Editor);
    }
    if (e.FShowHScale) DrawHScale(Editor);
    if (e.FShowVScale && e.FShowHScale) DrawCorner(Editor);

    // Drawing moves the long-range state along the text; the next paint starts from the front state.
    const uint8_t frontType = e.FAccentRangeFrontType;
    DrawEditRect(Editor);
    e.FAccentRangeFrontType = frontType;
    if (!c.C_ProperSearched && c.C_FindFilePosShowing) DrawFindFilePosWord(Editor);
    if (e.FCanDrawLineCursor) DrawLineCursor(Editor, false, true, false);

    if (((e.FIsActive && !e.FScrollEditor) || e.FPageScrolling) && e.hasFocus())
        ShowCaretFromChar(Editor, -1);
    // The drawing steps leave FDrawRect at their last intersection; it ends the paint as the whole
    // text area.
    e.FDrawRect = e.FEditRect;
}

} // namespace

// Runs the stages and then brings the scroll bars up to date, but only if the paint was not
// skipped.
void Paint(TCustomEditor* Editor) {
    if (!Editor->FUsing || !Editor->FCommon) return;
    const TCommonData& c = *Editor->FCommon;
    // Read before PaintStages, whose clearing resets these flags; afterwards the change would no
    // longer be seen.
    const bool sized = Editor->FSizeChanged, lastChanged = c.C_LastLineChanged || c.C_LastReturnChanged;
    // Repeats conditions on which PaintStages gives up early. They are tested beforehand because
    // PaintStages itself resets FDidSetScrollBar and counts C_MoveToSearchedWord down.
    const bool painted = !Editor->FClipHandle.isEmpty() && c.C_CanPaint && !c.C_WordWrapping &&
                         !Editor->FDidSetScrollBar && c.C_MoveToSearchedWord == 0;
    PaintStages(Editor);
    if (!painted) return;
    // The scroll bars after the canvas is released: showing or hiding one lays the pane out anew.
    SetHScrollBar(Editor);
    if (sized || lastChanged) SetVScrollBar(Editor);
}
