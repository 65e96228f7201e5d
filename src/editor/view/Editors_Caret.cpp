/*
 * Sizes, places and shows the caret of a pane, draws its line cursors, reports its position and
 * finishes an edit. CaretShow leads: it takes off the old line cursors, updates rulers and row
 * colours, draws the new line cursors, places the system caret and finally copies the C_Cur values
 * into their C_Pre counterparts. The steps before that copy compare the two sets to learn what
 * moved. Line cursors are XORed into the backing image, so the same stroke draws and erases them,
 * and the FDidDraw flags record which of the two comes next.
 */
#include "Editors_Caret.h"

#include "Editors.h"
#include "Editors_CSV.h"
#include "Editors_CharWidth.h"
#include "Editors_CurPos.h"
#include "Editors_DrawSurface.h"
#include "Editors_HorzPos.h"
#include "Editors_Keys.h"
#include "Editors_MassOpe.h"
#include "Editors_Options.h"
#include "Editors_Paint.h"
#include "Editors_QuickWrap.h"
#include "Editors_Scroll.h"
#include "Editors_Select.h"
#include "EditProgressF.h"
#include "M_WinUtils.h"

#include <QImage>
#include <algorithm>

namespace {

// With line selection the focused pane shows its caret row in the selection colours: the row left
// goes back to the text colours. An unfocused result list marks its caret row with the line cursor.
void DrawLineSelectRows(TCustomEditor* Editor, bool Focused) {
    const TCommonData& c = *Editor->FCommon;
    if (Focused) {
        // On an unchanged row there is nothing to swap. Otherwise the old row is painted before
        // the new one, using C_PreCharY, which CaretShow has not yet overtaken.
        if (c.C_PreCharY == c.C_CurCharY) return;
        DrawColorLine(Editor, c.C_DefinedFontColors[fcText],
                      c.C_WindowOption.Contains(woTextWindowSameColor) ? c.C_TextWindowColor
                                                                       : c.C_DefinedBackColors[fcText],
                      false, c.C_DefinedFontStyles[fcText], c.C_PreCharY);
        DrawColorLine(Editor, c.C_DefinedFontColors[fcSelectText], c.C_DefinedBackColors[fcSelectText], true,
                      c.C_DefinedFontStyles[fcSelectText], c.C_CurCharY);
    } else if (!Editor->FDidDrawHorzLineCursor && c.C_SearchFileListCount > 0) {
        // Calling the A function directly passes by the option test in DrawHorzLineCursor, so the
        // row is marked even with the horizontal line cursor switched off. It also passes by
        // MustToggle, which is why the drawn flag is tested here first.
        DrawHorzLineCursorA(Editor, true, false);
    }
}

} // namespace

void CaretShow(TCustomEditor* Editor) {
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    if (c.C_EditorClass == ecPrintView || !c.C_CanPaint || !Editor->isVisible() || Editor->FFirstDraw) return;
    const bool focused = Editor->hasFocus();
    const bool lines = Editor->FCanDrawLineCursor && !Editor->FPageScrolling;
    // The old lines must go before the row colours change beneath them: XOR restores the image
    // only over the pixels it was applied to.
    if (lines) DrawLineCursor(Editor, false, false, false);
    // The rulers' caret marks follow the caret (on every pane of a control, through the overrides).
    if (c.C_PreIndex != c.C_CurIndex) Editor->DrawHScaleFocus(true);
    // Under quick wrap several display rows share one logical line, so C_CurCharY can stay the
    // same while the caret changes row; the wrap row numbers are compared instead.
    const bool rowMoved = c.C_DoQuickWordWrap
                              ? Editor->FPreQuickWordWrapLine != Editor->FCurQuickWordWrapLine
                              : c.C_PreCharY != c.C_CurCharY;
    if (rowMoved) {
        Editor->DrawVScaleFocus();
        if (c.C_ShowOption.Contains(soLineSelect) && !Editor->FScrolled) DrawLineSelectRows(Editor, focused);
    }
    if (lines) DrawLineCursor(Editor, false, true, false);
    // This comes after the row colouring above, which still needs to see FScrolled.
    ResetScrolled(Editor);
    if (focused) {
        // A selection or insert mode gets the thin caret; overwriting without a selection gets one
        // as wide as the character under it. The size and offsets must be set before the caret is
        // created and placed.
        if (c.C_SelectType != stNone || c.C_InsertKey)
            CaretSizeSet(Editor);
        else
            OverCaretSizeSet(Editor);
        Editor->CreateSystemCaret(c.C_CaretWidth, c.C_CaretHeight);
        CaretPosSet(Editor);
        if (!c.C_ProperSearched) ShowCaretA(Editor);
    }
    // Panes that are not active stop here, so only the active one notifies the others and stores
    // the C_Pre values.
    if (!Editor->FIsActive) return;
    const bool rowChanged = c.C_PreCharY != c.C_CurCharY;
    // C_LastCharIndex takes part so that an edit which changes the text's length counts as a
    // change even when the caret stays where it was.
    if (c.C_PreIndex == c.C_CurIndex && c.C_PreCharX == c.C_CurCharX && !rowChanged && !rowMoved &&
        c.C_PreLastCharIndex == c.C_LastCharIndex)
        return;
    if (focused) {
        // Under quick wrap the rows of one line share its line: a column within them is not
        // followed as on an unchanged row.
        if (!rowChanged && !c.C_DoQuickWordWrap) {
            if (c.C_CanHorzScrollWith && c.C_PreCharX != c.C_CurCharX && !Editor->FVScrolling)
                Editor->MoveCurCharXWithOther();
        } else {
            if (c.C_MouseDowned) Editor->MoveCurCharXWithOther();
            if (c.C_CanVertScrollWith) Editor->MoveCurCharYWithOther();
        }
        Editor->CaretPosChanged();
    }
    // The copy has to come last: done earlier, it would make the comparisons above, and those in
    // the line cursor routines, see no movement.
    c.C_PreIndex = c.C_CurIndex;
    c.C_PrePosX = c.C_CurPosX;
    c.C_PreCharX = c.C_CurCharX;
    c.C_PreCharY = c.C_CurCharY;
    c.C_PreInfo = c.C_CurInfo;
    c.C_QWW_PreCharX = c.C_QWW_CurCharX;
    c.C_QWW_PreCharY = c.C_QWW_CurCharY;
    c.C_QWW_PreLineTopIndex = c.C_QWW_CurLineTopIndex;
    c.C_PreLastCharIndex = c.C_LastCharIndex;
    if (c.C_DoQuickWordWrap) Editor->SetPreQuickWordWrapLine(Editor->FCurQuickWordWrapLine);
}

void CaretHide(TCustomEditor* Editor) {
    if (!Editor || !Editor->FCommon) return;
    Editor->ShowSystemCaret(false);
    if (Editor->FCanDrawLineCursor) DrawLineCursor(Editor, false, false, false);
}

void ShowCaretA(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    // In the field-key mode the system caret stays hidden, and the line cursors frame the current
    // field instead. A caret scrolled under the left or top margin is hidden too.
    Editor->ShowSystemCaret(!c.C_CSV_Key_Mode && Editor->hasFocus() &&
                            Editor->FCurrentX >= Editor->FMarginX && Editor->FCurrentY >= Editor->FMarginY);
}

void CaretPosSet(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    // A caret that left the text area is parked above it.
    if (Editor->FCurrentX < Editor->FMarginX || Editor->FCurrentY < Editor->FMarginY ||
        Editor->FCurrentY > Editor->FClientHeight) {
        Editor->PlaceSystemCaret(0, -int32_t(c.C_LineHeight));
        return;
    }
    // The two offsets come from SetCaretSize, so a sizing routine has to run before this one
    // whenever the mode or the font changes.
    Editor->PlaceSystemCaret(Editor->FCurrentX + c.C_CaretAdjustX,
                             int32_t(Editor->FCurrentY) + c.C_CaretAdjustY);
}

void ShowCaretFromChar(TCustomEditor* Editor, int64_t Y) {
    CalcCaretPosFromChar(Editor, false, Y);
    CaretShow(Editor);
}

void SetCaretSize(TCustomEditor* Editor, int32_t Width, int32_t Height, int32_t AdjustX, int32_t AdjustY) {
    TCommonData& c = *Editor->FCommon;
    // The sizes are stored in 16 bits, so they are clamped first: -3 becomes 0 and 70000 becomes
    // 65535 instead of wrapping round.
    c.C_CaretWidth = uint16_t(std::clamp(Width, 0, 0xFFFF));
    c.C_CaretHeight = uint16_t(std::clamp(Height, 0, 0xFFFF));
    c.C_CaretAdjustX = AdjustX;
    // Callers give the offset relative to the character; adding its vertical position in the row
    // makes it relative to the row's top. With a position of 3, an AdjustY of -1 is stored as 2.
    c.C_CaretAdjustY = AdjustY + c.C_CharVertPosA;
}

void CaretSizeSet(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    // Overwrite mode takes a block a space wide, and character spacing takes a bar of the leading
    // height set down by half the leading. The plain bar starts one pixel above the character:
    // with a height of 16 it is 17 pixels tall and ends level with the character's bottom.
    if (!c.C_InsertKey && c.C_SelectType == stNone)
        SetCaretSize(Editor, c.C_SpaceCharWidth + 1, c.C_CharHeight + 1, 0, 0);
    else if (c.C_CharSpace != 0)
        SetCaretSize(Editor, 2, c.C_LeadingHeight, 0, c.C_Leading / 2);
    else
        SetCaretSize(Editor, 2, c.C_CharHeight + 1, 0, -1);
}

void OverCaretSizeSet(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    // This sets height and offsets for all cases below, which then correct the width alone. When
    // the block's text cannot be read, the return below leaves this width of a space plus one.
    SetCaretSize(Editor, c.C_SpaceCharWidth + 1, c.C_CharHeight + 1, 0, 0);
    auto width = [&](int32_t w) { c.C_CaretWidth = uint16_t(std::clamp(w, 0, 0xFFFF)); };
    if (c.C_CurCharX > c.C_CurLineLen || c.C_CurCharY > c.C_LastLine) {
        width(c.C_SpaceCharWidth);
        return;
    }
    QStringView text;
    int32_t pos = 0;
    // An edited line lives in C_CurLineStr, otherwise the text is the block's. C_WrapCharX is
    // 0-based and gets one added, while C_CurMassCharIndexA is already 1-based, so pos - 1 indexes
    // either string.
    if (c.C_CurLineChanged) {
        text = QStringView(c.C_CurLineStr);
        pos = c.C_WrapCharX + 1;
    } else {
        if (!c.C_CurMassStr || c.C_CurMassStr->size() < c.C_CurMassCharIndexA) return;
        text = QStringView(*c.C_CurMassStr);
        pos = c.C_CurMassCharIndexA;
    }
    // On a line end (or past the text) the cell is a half-width one: there is no character to overwrite.
    if (c.C_SpaceCharMethod == 2 || pos < 1 || pos > text.size() || IsLineEndOrEOF(text[pos - 1].unicode())) {
        width(c.C_SpaceCharWidth);
        return;
    }
    int32_t units = 1;
    const char16_t u = text[pos - 1].unicode();
    int32_t w = 0;
    // A high surrogate is measured together with its low half as one character; a lone one is
    // measured as a single unit.
    if (u >= 0xD800 && u <= 0xDBFF) {
        units = pos < text.size() && text[pos].unicode() >= 0xDC00 && text[pos].unicode() <= 0xDFFF ? 2 : 1;
        w = GetCharWidthB(Editor, reinterpret_cast<const char16_t*>(text.utf16()) + pos - 1, units, false);
    } else {
        w = GetCharWidthA(Editor, u, false);
    }
    // With a fixed pitch font the measured width is rounded to one of two cells. With a space of 8
    // pixels, a width of 6 gives 8, and 9 gives the double width.
    if (c.C_SpaceCharMethod == 1 && c.C_FixedPitchFont)
        width(w > c.C_SpaceCharWidth ? c.C_DoubleSpaceCharWidth : c.C_SpaceCharWidth);
    else
        width(w);
}

void ResetScrolled(TCustomEditor* Editor) {
    if (!Editor->FScrolled) return;
    // The flag is cleared in all panes of the parent control, not just in this one, so the next
    // CaretShow of a sibling pane does not take the same scroll into account again.
    if (auto* box = qobject_cast<TEditors*>(Editor->FParentEditor)) {
        for (TCustomEditor* p : box->FEditor)
            if (p) p->FScrolled = false;
    }
    Editor->FScrolled = false;
}

void SetCharSizeA(TCustomEditor* Editor, bool Force) {
    if (Force || Editor->FCommon->C_FontChanged) {
        SetCharSize(Editor, Force || Editor->FCommon->C_FontChanged);
        CaretSizeSet(Editor);
    }
    // The margins are recalculated on each call, even when the font is unchanged, and after the
    // character size so that they can use the new one.
    Editor->CalcMarginX();
    Editor->CalcMarginY();
}

bool CaretBlockReadable(TCustomEditor* Editor) {
    if (!Editor || !Editor->FCommon) return false;
    TCommonData& c = *Editor->FCommon;
    if (!c.C_Lines || c.C_CurMassIndex < 0 || c.C_CurMassIndex >= c.C_Lines->Count()) return false;
    // An edited line is read from C_CurLineStr, so the state of its block does not matter.
    if (c.C_CurLineChanged) return true;
    PStrMass m = c.C_Lines->Get(c.C_CurMassIndex);
    // An empty block with a MassFileNameNum of 0 or more is given a chance to be filled by
    // SetCurLine. The block is then fetched again rather than read through m, and its text decides
    // the result.
    if (m->MassStr.isEmpty() && m->MassFileNameNum >= 0) SetCurLine(Editor);
    return !c.C_Lines->Get(c.C_CurMassIndex)->MassStr.isEmpty();
}

TCaretPosInfo GetCaretPosInfo(TCustomEditor* Editor) {
    TCaretPosInfo r;
    // Without a readable block the record goes back with its default values.
    if (!CaretBlockReadable(Editor)) return r;
    TCommonData& c = *Editor->FCommon;
    PStrMass m = c.C_Lines->Get(c.C_CurMassIndex);
    r.ScaleIndex = c.C_CurIndex;
    r.Index = c.C_CurCharX;
    r.WrapIndex = c.C_WrapCharX;
    r.PageNum = c.C_PageLines;
    r.Line = c.C_CurCharY;
    r.ReturnLine = c.C_CurReturnCharY;
    r.CharIndex = c.C_CurCharIndex;
    r.TotalChars = c.C_LastCharIndex;
    r.TotalLine = c.C_LastLine;
    r.TotalReturn = c.C_LastReturnCharY;
    // A character is reported only when the caret stands within the text and not beyond its line's
    // end.
    if (c.C_CurCharIndex <= c.C_LastCharIndex && c.C_CurOverCharX == 0) {
        // The stored index lies past the block's text, so the caret position is worked out again.
        // C_CurMassStr and the index are therefore read only after this call.
        if (!c.C_CurLineChanged && m->MassStr.size() < c.C_CurMassCharIndexA)
            SetCurCharXYA(Editor, c.C_CurCharX, c.C_CurCharY, false, -1);
        const QString* text = c.C_CurLineChanged ? &c.C_CurLineStr : c.C_CurMassStr;
        const int32_t pos = c.C_CurLineChanged ? c.C_WrapCharX + 1 : c.C_CurMassCharIndexA;
        if (text && pos >= 1 && pos <= text->size()) {
            r.CurWChar = text->at(pos - 1).unicode();
            // A NUL in the text is reported as CurWChar 0 with NextWChar 1. For a high surrogate
            // NextWChar carries the low half, or 0 when the next unit is not one.
            if (r.CurWChar == 0) {
                r.NextWChar = 1;
            } else if (r.CurWChar >= 0xD800 && r.CurWChar <= 0xDBFF && pos < text->size()) {
                const char16_t next = text->at(pos).unicode();
                r.NextWChar = next >= 0xDC00 && next <= 0xDFFF ? next : 0;
            }
        }
    }
    const auto& w = c.C_WindowOption;
    if (!w.Contains(woHScaleFromZero)) {
        ++r.ScaleIndex;
        ++r.Index;
        ++r.WrapIndex;
    }
    if (c.C_FixedSpaceCharWidth) r.ScaleIndex = -1;
    const bool fromZero = w.Contains(woVScaleFromZero);
    if (w.Contains(woPageVScale) && c.C_PageLines > 0) {
        const int64_t base = c.C_ShowWordWrapOnlyReturn ? r.ReturnLine : r.Line;
        if (!c.C_ShowWordWrapOnlyReturn) r.ReturnLine = -2;
        r.PageLine = int32_t(base % c.C_PageLines);
        r.Page = base / c.C_PageLines;
        r.TotalLine /= c.C_PageLines;
        r.TotalReturn /= c.C_PageLines;
        if (!fromZero) {
            ++r.Line;
            ++r.ReturnLine;
            ++r.PageLine;
        }
        if (!w.Contains(woPageFromZero)) ++r.Page;
    } else {
        // The marker is set before the shift below, so an unused return line comes out as -2 when
        // counting from zero and as -1 when counting from one.
        if (!c.C_ShowWordWrapOnlyReturn) r.ReturnLine = -2;
        if (!fromZero) {
            ++r.Line;
            ++r.ReturnLine;
        }
        r.Page = -1;
    }
    // With paging on, the totals were already divided into page numbers, so this step turns the
    // last page's index into a page count: 125 / 50 gives 2, then 3.
    if (!fromZero) {
        ++r.CharIndex;
        ++r.TotalChars;
        ++r.TotalLine;
        ++r.TotalReturn;
    }
    return r;
}

void ChangeWorkingCursor(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_PWorking) *c.C_PWorking = true;
    if (c.C_PAppWorking) *c.C_PAppWorking = true;
    // A nested call must not get further, or the hourglass would be saved as the cursor to return
    // to. The outside flags above are set on each call all the same.
    if (c.C_Working) return;
    c.C_PreCursor = Editor->FCursor;
    SetCursor(Editor, crHourGlass);
    Editor->FCursor = crHourGlass;
    c.C_Working = true;
    Editor->CursorChanged(crHourGlass);
}

void RestoreCursor(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    // Calls are not counted: one restore ends the working state however many times it was entered.
    // The outside flags are cleared even when no cursor was changed.
    if (c.C_Working) {
        SetCursor(Editor, c.C_PreCursor);
        Editor->FCursor = c.C_PreCursor;
        Editor->CursorChanged(c.C_PreCursor);
        c.C_Working = false;
    }
    if (c.C_PWorking) *c.C_PWorking = false;
    if (c.C_PAppWorking) *c.C_PAppWorking = false;
}

void DrawLineCursor(TCustomEditor* Editor, bool Redraw, bool DoDraw, bool Power) {
    DrawHorzLineCursor(Editor, Redraw, DoDraw, Power);
    DrawVertLineCursor(Editor, Redraw, DoDraw, Power);
}

namespace {

// False when a line cursor is already in the wanted state (unless Power forces the toggle).
bool MustToggle(bool Drawn, bool Redraw, bool DoDraw, bool Power) {
    // The drawing below flips pixels whatever their state, so a request for the state already
    // reached has to be refused here, or it would undo itself.
    if (Power) return true;
    if (DoDraw && Drawn && !Redraw) return false;
    if (!DoDraw && !Drawn) return false;
    return true;
}

bool KeyMode(const TCommonData& c) {
    return c.C_CSV_Form && c.C_CSV_Key_Mode;
}

// Inverts the pixels of a rectangle of the backing image with the pattern of the two line-cursor colours.
void InvertRect(TCustomEditor* Editor, const QRect& Rect, bool Focused) {
    QImage& image = Editor->FBackImage;
    const QRect whole = BackImageRect(image);
    // The rectangle is clipped to the image and to the client width, since the loop below writes
    // straight into the scan lines.
    const QRect r = Rect.intersected(QRect(0, 0, std::min(whole.width(), Editor->FClientWidth), whole.height()));
    if (image.isNull() || r.isEmpty()) return;
    // The pattern runs over the image's own pixels.
    const QRect px = ToImagePixels(image, r);
    const TCommonData& c = *Editor->FCommon;
    const QRgb bk =
        ColorOf(Editor, Focused ? c.C_FocusLineCursorBkColor : c.C_NonFocusLineCursorBkColor).rgb();
    const QRgb fg =
        ColorOf(Editor, Focused ? c.C_FocusLineCursorFgColor : c.C_NonFocusLineCursorFgColor).rgb();
    // The checkerboard depends on the pixel's own coordinates and not on the rectangle's corner,
    // so a second pass hits each pixel with the same colour and restores it. White XOR FF0000
    // gives 00FFFF, and again gives white. The mask keeps the alpha byte untouched.
    for (int y = px.top(); y <= px.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = px.left(); x <= px.right(); ++x)
            line[x] ^= ((x + y) & 1 ? fg : bk) & 0x00FFFFFFu;
    }
    Editor->update(r);
}

} // namespace

void DrawHorzLineCursor(TCustomEditor* Editor, bool Redraw, bool DoDraw, bool Power) {
    const TCommonData& c = *Editor->FCommon;
    // The field-key mode draws its frame through the line cursors, so it works without the display
    // option.
    if (!KeyMode(c) && !c.C_ShowOption.Contains(soHorzLineCursor)) return;
    if (!MustToggle(Editor->FDidDrawHorzLineCursor, Redraw, DoDraw, Power)) return;
    Editor->DrawHorzLineCursorA(DoDraw, Power);
}

void DrawVertLineCursor(TCustomEditor* Editor, bool Redraw, bool DoDraw, bool Power) {
    const TCommonData& c = *Editor->FCommon;
    if (!KeyMode(c) && !c.C_ShowOption.Contains(soVertLineCursor)) return;
    if (!MustToggle(Editor->FDidDrawVertLineCursor, Redraw, DoDraw, Power)) return;
    Editor->DrawVertLineCursorA(DoDraw, Power);
}

void DrawHorzLineCursorA(TCustomEditor* Editor, bool DoDraw, bool Power) {
    const TCommonData& c = *Editor->FCommon;
    // Under quick wrap the line follows the caret's row through the rows of its logical line.
    const bool rowMoved = c.C_DoQuickWordWrap ? Editor->FPreQuickWordWrapLine != Editor->FCurQuickWordWrapLine
                                              : c.C_PreCharY != c.C_CurCharY;
    // While the caret stays on its row, both the erasing and the drawing pass of CaretShow skip
    // the flip, and the line simply stays on the image.
    if (rowMoved || Editor->FPainting || Power) {
        // The position is renewed only for drawing. An erase must use the stored one, because the
        // caret has moved on by then.
        if (DoDraw)
            Editor->FCursorHorzLinePos = c.C_DoQuickWordWrap ? QWW_GetPosY(Editor, Editor->FCurQuickWordWrapLine)
                                                             : GetPosY(Editor, c.C_CurCharY);
        DrawHorzLineCursorB(Editor);
    }
    Editor->FPreHorzFocused = Editor->hasFocus();
}

void DrawVertLineCursorA(TCustomEditor* Editor, bool DoDraw, bool Power) {
    const TCommonData& c = *Editor->FCommon;
    // As with the horizontal line, an unchanged pixel position leaves the drawn line alone, and
    // only a draw stores a new place.
    if (c.C_PrePosX != c.C_CurPosX || Editor->FPainting || Power) {
        if (DoDraw) Editor->FCursorVertLinePos = Editor->FMarginXA + c.C_CurPosX;
        DrawVertLineCursorB(Editor);
    }
    Editor->FPreVertFocused = Editor->hasFocus();
}

namespace {

// The focus pattern a line cursor now on the image was drawn in. The pane's "previous focus" flags
// follow the focus while the cursor stays drawn (a focus change does not draw it again), so the
// cursor goes off in the pattern it was drawn in, else inverting it again would leave a line.
const char* const kHorzDrawnFocused = "mrzaHorzLineCursorFocused";
const char* const kVertDrawnFocused = "mrzaVertLineCursorFocused";

// Toggles a line cursor through Draw with Flag holding the pattern it was drawn in when it goes off.
template <class TDraw> void ToggleLineCursor(TCustomEditor* Editor, bool Drawn, bool& Flag, const char* Kept,
                                             TDraw&& Draw) {
    // Draw reads the pattern from the pane's flag, so the kept value is put there for an erase and
    // the current focus state is returned afterwards.
    const bool focused = Flag;
    if (Drawn)
        Flag = Editor->property(Kept).toBool();
    else
        Editor->setProperty(Kept, focused);
    Draw();
    Flag = focused;
}

} // namespace

void DrawHorzLineCursorB(TCustomEditor* Editor) {
    ToggleLineCursor(Editor, Editor->FDidDrawHorzLineCursor, Editor->FPreHorzFocused, kHorzDrawnFocused,
                     [&] { DrawCursorHorzLine(Editor, Editor->FCursorHorzLinePos); });
    // The state flips even when the line lay outside the visible area and nothing was painted. The
    // matching erase uses the same stored position and is left out in the same way.
    Editor->FDidDrawHorzLineCursor = !Editor->FDidDrawHorzLineCursor;
}

void DrawVertLineCursorB(TCustomEditor* Editor) {
    ToggleLineCursor(Editor, Editor->FDidDrawVertLineCursor, Editor->FPreVertFocused, kVertDrawnFocused,
                     [&] { DrawCursorVertLine(Editor, Editor->FCursorVertLinePos); });
    Editor->FDidDrawVertLineCursor = !Editor->FDidDrawVertLineCursor;
}

namespace {

// The client x of the current field's box in the column view (left and right edge). A line cursor
// goes off where it was drawn: the box of the draw is kept in the pane under Kept until then.
QPoint KeyModeFieldBox(TCustomEditor* Editor, bool Drawn, const char* Kept) {
    if (Drawn) return Editor->property(Kept).toPoint();
    const TCommonData& c = *Editor->FCommon;
    const int32_t f = c.C_CSV_CurrentField;
    // A field outside the table gets a box whose two edges coincide, and the horizontal frame is
    // then not drawn because it needs a positive width.
    const int32_t left = Editor->FMarginXA + CSV_FieldLeft(c, f);
    const int32_t right = f >= 0 && f < int32_t(c.C_CSV_FieldInfoes.size())
                              ? Editor->FMarginXA + c.C_CSV_FieldInfoes[size_t(f)].FieldPos
                              : left;
    const QPoint box(left, right);
    Editor->setProperty(Kept, box);
    return box;
}

const char* const kHorzFieldBox = "mrzaHorzLineCursorField";
const char* const kVertFieldBox = "mrzaVertLineCursorField";

} // namespace

void DrawCursorHorzLine(TCustomEditor* Editor, int64_t Y) {
    const TCommonData& c = *Editor->FCommon;
    if (Y < Editor->FMarginY || Y > Editor->FClientHeight - 1) return;
    const int32_t y = int32_t(Y);
    const int32_t left = c.C_ShowOption.Contains(soVScaleHorzLineCursor) ? 0 : Editor->FScaleX;
    int32_t right = Editor->FClientWidth;
    // With word wrap the line may end one space width past the wrap position instead of at the
    // pane's edge.
    if (c.C_WordWrap && c.C_ShowOption.Contains(soWordWrapHorzLineCursor))
        right = std::min(right, Editor->FMarginXA + c.C_WordWrapPos + c.C_SpaceCharWidth);
    if (right <= left) return;
    const bool focused = Editor->FPreHorzFocused;
    if (c.C_CSV_Form && c.C_CSV_Key_Mode) {
        // The field-key mode frames the current field: two-pixel lines along the row's top and
        // bottom, continued thinly to the pane's edges by the configured type.
        const QPoint box = KeyModeFieldBox(Editor, Editor->FDidDrawHorzLineCursor, kHorzFieldBox);
        const int32_t l = std::max(box.x(), Editor->FMarginX), r = std::min(box.y(), right);
        // The frame's height is the character plus line space, but never more than the row. With
        // 16, 4 and a row of 18 the last line is y + 17, so the lower bar covers y + 16 and y +
        // 17.
        const int32_t bottom = y + std::min<int32_t>(c.C_CharHeight + c.C_LineSpace, c.C_LineHeight) - 1;
        if (r > l) {
            InvertRect(Editor, QRect(l, y, r - l, 2), focused);
            InvertRect(Editor, QRect(l, bottom - 1, r - l, 2), focused);
        }
        const auto beside = [&](int32_t Row) {
            if (l > left) InvertRect(Editor, QRect(left, Row, l - left, 1), focused);
            if (right > r) InvertRect(Editor, QRect(std::max(r, left), Row, right - std::max(r, left), 1), focused);
        };
        if (c.C_CursorHorzLineType == chUpper || c.C_CursorHorzLineType == chDouble) beside(y);
        if (c.C_CursorHorzLineType == chUnder || c.C_CursorHorzLineType == chDouble) beside(bottom);
        return;
    }
    // Both lines are kept within the row's limits. For y 100, character position 3, height 16, row
    // height 20 and space 0 they lie at 102 and 119; with space 2 the lower one would be 121 and
    // is held at 120.
    const int32_t upper = std::max(y, y + c.C_CharVertPosA - c.C_CursorHorzLineSpace - 1);
    const int32_t under = std::min(y + int32_t(c.C_LineHeight),
                                   y + c.C_CharVertPosA + c.C_CharHeight + c.C_CursorHorzLineSpace);
    if (c.C_CursorHorzLineType == chUpper || c.C_CursorHorzLineType == chDouble)
        InvertRect(Editor, QRect(left, upper, right - left, 1), focused);
    if (c.C_CursorHorzLineType == chUnder || c.C_CursorHorzLineType == chDouble)
        InvertRect(Editor, QRect(left, under, right - left, 1), focused);
}

void DrawCursorVertLine(TCustomEditor* Editor, int32_t X) {
    const TCommonData& c = *Editor->FCommon;
    if (c.C_CSV_Form && c.C_CSV_Key_Mode) {
        // The field-key mode marks the current field's two box edges instead.
        const QPoint box = KeyModeFieldBox(Editor, Editor->FDidDrawVertLineCursor, kVertFieldBox);
        // The strip is drawn one pixel left of x, so a box from 100 to 180 is marked at columns
        // 100 and 178. Each edge is tested by itself, so one can show while the other is scrolled
        // away.
        for (const int32_t x : {box.x() + 1, box.y() - 1})
            if (x >= Editor->FMarginX && x <= Editor->FClientWidth - 1)
                InvertRect(Editor, QRect(x - 1, Editor->FScaleY, 1, Editor->FCursorVertLineLength),
                           Editor->FPreVertFocused);
        return;
    }
    if (X < Editor->FMarginX || X > Editor->FClientWidth - 1) return;
    InvertRect(Editor, QRect(X - 1, Editor->FScaleY, 1, Editor->FCursorVertLineLength),
               Editor->FPreVertFocused);
}

void Finalize_Edit(TCustomEditor* Editor, int32_t AMassIndex, int32_t BMassIndex, int32_t, int32_t,
                   int64_t ALastCharIndex, int64_t ALastLine, int64_t ALastReturnCharY, int64_t StartCharY,
                   int64_t StopCharY, int64_t ReturnRange, TSelectType ASelectType, bool DoShow,
                   TEditProgressForm*& AProgress) {
    TCommonData& c = *Editor->FCommon;
    ModifyStrMassSerial(Editor, AMassIndex, BMassIndex);
    if (c.C_WordWrap)
        ModifyCurCharIndex(Editor, StopCharY, ReturnRange, true);
    else
        SetCurCharIndexB(Editor, c.C_CurCharIndex, c.C_CurOverCharX, -1);
    TCustomEditor* active = Editor->CurrentEditor();
    if (ASelectType != stNone) {
        Editor->ResetSelectInfo();
        const bool boxLike = ASelectType == stBox || ASelectType == stHScale;
        // This is noted before the caret moves, because it decides at which end of the selection
        // the caret finishes.
        const bool atStart = c.C_CurCharIndex == c.C_SelStartCharIndex;
        if (!atStart || boxLike) SetCurCharIndexA(Editor, c.C_SelStartCharIndex, c.C_SelStartOverCharX);
        // The stop moves by as much as the text grew or shrank: if the total went from 1000 to
        // 1010, a stop at 200 becomes 210.
        SetSelectStop(active, c.C_SelStopCharIndex + (c.C_LastCharIndex - ALastCharIndex),
                      c.C_SelStopOverCharX, ASelectType, false, false);
        // Box-like selections are dropped once the edit is done. For the others, a caret that did
        // not begin at the selection's start was moved there above and now goes to its stop.
        if (boxLike)
            c.C_SelectType = stNone;
        else if (!atStart)
            SetCurCharIndexA(Editor, c.C_SelStopCharIndex, c.C_SelStopOverCharX);
        Editor->RestoreSelectInfo();
        // After undo or redo under word wrap, a caret left beyond its line's end steps back by the
        // overhang and drops it.
        if (c.C_WordWrap && (c.C_Undoing || c.C_Redoing) && c.C_CurOverCharX > 0)
            SetCurCharIndexA(Editor, c.C_CurCharIndex - c.C_CurOverCharX, 0);
    }
    // The repaint comes after caret and selection have settled, and it is given the change in
    // return lines as new count minus old.
    active->Finalize_Invalid(StartCharY, StopCharY, ALastLine, c.C_CurReturnCharY,
                             c.C_LastReturnCharY - ALastReturnCharY);
    Finalize_Progress(DoShow, AProgress);
    Editor->CaretPosChanged();
}
