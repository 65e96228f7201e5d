/*
 * Paints the marks for blanks, tabs, control codes, line ends and the end of the file, and draws
 * bookmarked characters. The mark functions draw nothing without a usable canvas from Surface or
 * when their display option is off; blanks, tabs and line ends take their colour from MarkColor,
 * which depends on the drawing state in the common data. DrawBookMarks hands each bookmark to
 * DrawBookMark, which turns its character index into a line and column. Outside a paint that only
 * invalidates the line; during a paint the character is drawn again through DrawBookMarkA.
 */
#include "Editors_Marks.h"

#include <algorithm>
#include <cstdlib>

#include "Editors.h"
#include "Editors_DrawStr.h"
#include "Editors_DrawSurface.h"
#include "Editors_BlockText.h"
#include "Editors_CurPos.h"
#include "Editors_HorzPos.h"
#include "Editors_Options.h"
#include "Editors_QuickWrap.h"
#include "Editors_Walk.h"

namespace {

// Null tells the callers to draw nothing; it also covers a missing editor or common data, so they
// may use FCommon only after this test.
TDrawSurface* Surface(TCustomEditor* Editor) {
    return Editor && Editor->FCommon && Editor->FUsing ? Editor->FCanvas : nullptr;
}

// The colour of a blank, TAB or line-end mark whose own colour is Own.
QColor MarkColor(TCustomEditor* Editor, TColor Own, bool IsReturn) {
    const TCommonData& c = *Editor->FCommon;
    // The order of the tests matters: a line or search-word colour already set on the canvas wins
    // over the selection and over the mark's own colour.
    if (c.C_ColorLineDrawing || (IsReturn && c.C_SearchedWordDrawing)) return Editor->FCanvas->TextColor();
    // In box and scale selections a line-end mark keeps its own colour, even while C_IsSelected is
    // set.
    if (IsReturn &&
        (c.C_SelectType == stBox || c.C_SelectType == stHScale || c.C_SelectType == stHScale_CSV_Header))
        return ColorOf(Editor, Own);
    if ((c.C_IsSelected || c.C_ColorStrDrawing) && !c.C_BookMarkDrawing)
        return ColorOf(Editor, c.C_DefinedFontColors[fcSelectText]);
    return ColorOf(Editor, Own);
}

// Every second pixel from one end to the other, both ends included.
void DotHLine(TDrawSurface* S, int32_t X1, int32_t X2, int32_t Y, const QColor& Color) {
    // DrawSpace can pass its ends reversed: for a mark narrower than 4 pixels, right falls left of
    // left.
    if (X1 > X2) std::swap(X1, X2);
    for (int32_t x = X1; x <= X2; x += 2)
        S->SetPixel(x, Y, Color);
}
void DotVLine(TDrawSurface* S, int32_t X, int32_t Y1, int32_t Y2, const QColor& Color) {
    if (Y1 > Y2) std::swap(Y1, Y2);
    for (int32_t y = Y1; y <= Y2; y += 2)
        S->SetPixel(X, y, Color);
}

// The left edge of a mark W wide placed in a cell of Cell pixels by the horizontal placement.
int32_t PlaceInCell(const TCommonData& c, int32_t X, int32_t Cell, int32_t W) {
    // For a mark 8 wide in a cell of 16 the offset is 4 centred and 8 at the right. A mark wider
    // than its cell starts at X instead of reaching into the cell before.
    switch (c.C_CharHorzPosType) {
    case chCenter:
        return X + std::max(0, (Cell - W) / 2);
    case chRight:
        return X + std::max(0, Cell - W);
    default:
        return X;
    }
}

} // namespace

QString CtrlCodeMarkText(char16_t Code) {
    if (Code < 32) return QStringLiteral("^") + QChar(char16_t(Code + 64));
    return QStringLiteral("%1").arg(int(Code), 2, 16, QLatin1Char('0')).toUpper();
}

void DrawSpace(TCustomEditor* Editor, int32_t X, int32_t Y, bool Wide) {
    TDrawSurface* s = Surface(Editor);
    if (!s) return;
    const TCommonData& c = *Editor->FCommon;
    if (!c.C_SymbolOption.Contains(Wide ? soWideSpace : soSpace)) return;
    const int32_t w = Wide ? c.C_WideSpaceWidth : c.C_SpaceWidth;
    int32_t x = X;
    if (c.C_SpaceCharMethod != 1) {
        x = PlaceInCell(c, X, c.C_SpaceCharWidth, w);
    } else if (!Wide || !c.C_FixedSpaceCharWidth) {
        x = X + c.C_CharHorzPos;
    } else {
        // A wide blank takes the double cell as soon as its width plus the character spacing no
        // longer fits a single one: 16 + 0 against a cell of 8 does.
        const int32_t cell = c.C_WideSpaceWidth + c.C_CharSpace > c.C_SpaceCharWidth
                                 ? c.C_DoubleSpaceCharWidth
                                 : c.C_SpaceCharWidth;
        x = PlaceInCell(c, X, cell, w);
    }
    const QColor color = MarkColor(Editor, Wide ? c.C_WideSpaceColor : c.C_SpaceColor, false);
    const int32_t left = x + 1, right = x + w - 3, bottom = Y + c.C_LeadingHeight;
    const bool box = c.C_SymbolOption.Contains(Wide ? soBoxWideSpace : soBoxSpace);
    // Without the box option only the lower third of the sides and the bottom are drawn, an open
    // tray. With C_LeadingHeight 18 the sides run from Y + 12 to Y + 18.
    int32_t top = bottom - c.C_LeadingHeight / 3;
    if (box) {
        top = Y + c.C_Leading;
        DotHLine(s, left, right, top, color);
    }
    DotVLine(s, left, top, bottom, color);
    DotVLine(s, right, top, bottom, color);
    DotHLine(s, left, right, bottom, color);
}

void DrawTab(TCustomEditor* Editor, int32_t X, int32_t Y) {
    TDrawSurface* s = Surface(Editor);
    if (!s) return;
    const TCommonData& c = *Editor->FCommon;
    if (!c.C_SymbolOption.Contains(soTab)) return;
    const QColor color = MarkColor(Editor, c.C_TabColor, false);
    // The two strokes meet at the tip x + e. With a character 9 wide and 18 high, e is 3 and the
    // tip lies at Y + 9.
    const int32_t e = c.C_CharWidth / 3, m = Y + c.C_CharHeight / 2, x = X + c.C_CharHorzPos;
    s->Line(x, m - e, x + e, m, color);
    s->Line(x + e, m, x - 1, m + e + 1, color);
}

void DrawCtrlCode(TCustomEditor* Editor, int32_t X, int32_t Y, char16_t Code) {
    TDrawSurface* s = Surface(Editor);
    if (!s) return;
    const TCommonData& c = *Editor->FCommon;
    const bool c0 = Code < 32;
    // Codes below 32 and codes 128 to 159 have separate switches; any other code, such as 0x7F,
    // draws nothing here.
    if (c0 ? !c.C_DoShowCtrlCode0 : !(Code >= 128 && Code <= 159 && c.C_DoShowCtrlCode1)) return;
    const TAccentFonts cls = c0 ? fcCtrlCode0 : fcCtrlCode1;
    const TDrawStateSaver saver(s);
    // The selection replaces only the colour; the font style stays that of the control-code class.
    const bool selected = c.C_IsSelected || c.C_ColorStrDrawing;
    s->SetTextColor(ColorOf(Editor, c.C_DefinedFontColors[selected ? fcSelectText : cls]));
    s->SetFontStyle(c.C_DefinedFontStyles[cls]);
    s->SetCharExtra(c0 ? -1 : -2);
    s->TextOut(X, Y, CtrlCodeMarkText(Code));
}

void DrawReturn(TCustomEditor* Editor, int32_t X, int32_t Y, char16_t Code) {
    TDrawSurface* s = Surface(Editor);
    if (!s) return;
    const TCommonData& c = *Editor->FCommon;
    TColor own = 0;
    // Code chooses both the option that allows the mark and its own colour. 0x7F stands here for
    // the general line end, and any other value draws nothing.
    switch (Code) {
    case 0x7F:
        if (!c.C_SymbolOption.Contains(soReturn)) return;
        own = c.C_ReturnColor;
        break;
    case 0x0D:
        if (!c.C_SymbolOption.Contains(soReturn_CR)) return;
        own = c.C_ReturnColor_CR;
        break;
    case 0x0A:
        if (!c.C_SymbolOption.Contains(soReturn_LF)) return;
        own = c.C_ReturnColor_LF;
        break;
    default:
        return;
    }
    const QColor color = MarkColor(Editor, own, true);
    // cc is the reach of the arrow head to each side of the shaft: a C_ReturnWidth of 10 gives 4.
    const int32_t x = X + c.C_CharHorzPos, cc = c.C_ReturnWidth / 2 - 1;
    // CR gets an arrow to the left and LF one downwards. With the matching soSameFigure option
    // they fall through to the bent arrow of the general line end and differ only in colour.
    if (Code == 0x0D && !c.C_SymbolOption.Contains(soSameFigure_CR)) {
        const int32_t m = Y + c.C_LeadingHeight / 2;
        s->Line(x, m, x + c.C_ReturnWidth, m, color);
        s->Line(x + cc, m - cc, x, m, color);
        s->Line(x, m, x + cc, m + cc + 1, color);
    } else if (Code == 0x0A && !c.C_SymbolOption.Contains(soSameFigure_LF)) {
        const int32_t b = Y + c.C_LeadingHeight - 1;
        s->Line(x + cc, Y + c.C_Leading + 1, x + cc, b, color);
        s->Line(x, b - cc, x + cc, b, color);
        s->Line(x + cc, b, x + 2 * cc + 1, b - cc - 1, color);
    } else {
        const int32_t h = c.C_LeadingHeight * 3 / 4, r = x + c.C_ReturnWidth - 2;
        s->Line(x, Y + h, r, Y + h, color);
        s->Line(r, Y + h, r, Y, color);
        s->Line(x + cc, Y + h - cc, x, Y + h, color);
        s->Line(x, Y + h, x + cc, Y + h + cc + 1, color);
    }
}

void DrawEOF(TCustomEditor* Editor, int32_t X, int32_t Y) {
    TDrawSurface* s = Surface(Editor);
    if (!s) return;
    const TCommonData& c = *Editor->FCommon;
    // CSV form has a switch of its own; soEOF has no effect there.
    if (c.C_CSV_Form ? !c.C_CSV_ShowEOF : !c.C_SymbolOption.Contains(soEOF)) return;
    const QColor back = GetUseTextBackColor(Editor);
    const int32_t half = c.C_CharSpace / 2;
    // The cleared area reaches half the character spacing beyond the mark on both sides: a spacing
    // of 5 adds 2 pixels left and right.
    s->FillRect(QRect(X - half, Y, c.C_EOFWidth + 2 * half, c.C_CharHeight), back);
    const QColor color = ColorOf(Editor, c.C_EOFColor);
    // With w = 6 this gives 13 rows: the first and last start at x + 6, and row 6 starts at x, the
    // tip of a triangle pointing left.
    const int32_t x = X + c.C_CharHorzPos, w = c.C_EOFWidth;
    // Filled row by row: the left edge runs from (x + w, y) to (x, y + w) and back to (x + w, y + 2w).
    for (int32_t r = 0; r <= 2 * w; ++r)
        s->Line(x + std::abs(w - r), Y + r, x + w, Y + r, color);
    s->SetBrushColor(back);
}

void DrawBookMarkA(TCustomEditor* Editor, QStringView Text, int32_t First, int32_t Last, int32_t CharX,
                   int64_t Line, bool Show) {
    TCommonData& c = *Editor->FCommon;
    if (!Surface(Editor) || First < 1 || Last < First || Last > Text.size()) return;
    int32_t column = CharX;
    int64_t y = 0;
    if (c.C_DoQuickWordWrap) {
        // Line is a logical line: the character stands on the shown row of it that holds CharX.
        int64_t index = 0;
        int32_t row = 0;
        // Replaces column with the one inside the shown row, which the x computation below needs;
        // when no row is found nothing is drawn.
        if (!QWW_MoveCurCharXCharY(Editor, CharX, false, Line, false, index, row, column)) return;
        y = QWW_GetPosY(Editor, row - Editor->FVisibleFirstQuickWordWrapLine);
    } else {
        if (Line < Editor->FVisibleFirstLine || Line > Editor->FVisibleLastLine) return;
        y = GetPosY(Editor, Line);
    }
    // First - column is the number of characters before the row, so First and column must describe
    // the same character.
    int32_t x = GetPosXA(Editor, Text, First - column, column, true);
    int32_t run = 0;
    // The destructor clears the flag on every way out, an exception included. A flag left set
    // would keep selected marks from taking the selection colour in MarkColor.
    struct Flag {
        bool& f;
        ~Flag() { f = false; }
    } flag{c.C_BookMarkDrawing};
    c.C_BookMarkDrawing = true;
    // Without Show the character is drawn by the ordinary text routine, which paints over the
    // bookmark colours.
    if (Show)
        DrawColorStr(Editor, Text, First, Last, x, y, run, c.C_DefinedFontColors[fcBookMarkText],
                     c.C_DefinedBackColors[fcBookMarkText], c.C_DefinedFontStyles[fcBookMarkText]);
    else
        DrawStr(Editor, Text, First, Last, x, y, run);
}

void DrawBookMark(TCustomEditor* Editor, int32_t Index, bool Show) {
    TCommonData& c = *Editor->FCommon;
    if (Index < 0 || Index >= c.C_BookMarkCount || size_t(Index) >= c.C_BookMarkPoses.size()) return;
    const int64_t pos = c.C_BookMarkPoses[size_t(Index)];
    if (pos < 0 || pos > c.C_LastCharIndex || c.C_Lines->Count() == 0) return;
    // Under quick wrap the painted range is that of the row table, which DrawBookMarkA consults.
    const bool qww = c.C_DoQuickWordWrap;
    // Bookmark positions count from 0 and the painted range from 1, hence pos + 1. An empty range
    // skips this test and leaves the decision to the line check below.
    if (Editor->FPainting && !qww && c.C_DrawLastCharIndex > c.C_DrawFirstCharIndex &&
        (pos + 1 < c.C_DrawFirstCharIndex || pos + 1 > c.C_DrawLastCharIndex))
        return;
    c.C_CalcFlag = c.C_CurCharY < Editor->FVisibleFirstLine ? 3 : 4;
    const TCharPos at = GetCharPos(Editor, pos);
    // Outside a paint nothing is drawn directly: the line is only marked, and the bookmark appears
    // with the next paint.
    if (!Editor->FPainting) {
        Editor->PartialInvalidate(-1, -1, at.CharY, at.CharY);
        return;
    }
    if (!qww && (at.CharY < std::max(Editor->FVisibleFirstLine, c.C_DrawFirstLine) ||
                 at.CharY > std::min(Editor->FVisibleLastLine, c.C_DrawLastLine)))
        return;
    // C_TempMassCharIndex and C_TempMassIndex must still belong to the position just looked up, so
    // no other position lookup may come between.
    const int32_t index = c.C_TempMassCharIndex + at.CharX;
    TBlockText b(Editor, c.C_TempMassIndex);
    const QStringView text = b.Text();
    if (index < 1 || index > text.size()) return;
    Editor->DrawBookMarkA(text, index, index, at.CharX, at.CharY, Show);
}

void DrawBookMarks(TCustomEditor* Editor, bool Show) {
    const TCommonData& c = *Editor->FCommon;
    // No filtering is needed here, since DrawBookMark drops negative positions and those beyond
    // the text.
    for (int32_t i = 0; i < c.C_BookMarkCount; ++i)
        DrawBookMark(Editor, i, Show);
}
