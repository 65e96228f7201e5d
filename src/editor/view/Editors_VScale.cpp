/*
 * Paints the vertical ruler at the left of the text: background, frame, row numbers and
 * separators. DrawVScale is the full repaint; it takes its rows from the quick word wrap table or
 * from the text blocks and passes each one to a number routine, then to DrawVScaleRuledLine.
 * DrawVScaleFocus is the small repaint after the caret changed lines and redraws two cells through
 * DrawVScaleLine. Both paths end in DrawVScaleLineA, which picks the colours from the row's flags
 * and the caret's line. Line and number values run from 0 throughout; GetVScaleText alone turns
 * them into the shown text. FDrawBeginLine is set for the first row of a full repaint, so that
 * this row gets a number even inside a wrapped line.
 */
#include "Editors_VScale.h"

#include <QPalette>
#include <algorithm>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_CurPos.h"
#include "Editors_DrawStr.h"
#include "Editors_DrawSurface.h"
#include "Editors_Options.h"
#include "Editors_Paint.h"
#include "Editors_QuickWrap.h"
#include "Editors_Walk.h"
#include "M_StdUtils.h"

namespace {

const TCommonData& Common(const TCustomEditor* Editor) {
    return *Editor->FCommon;
}

bool Has(const TCustomEditor* Editor, TWindowOption Option) {
    return Common(Editor).C_WindowOption.Contains(Option);
}

// The ruler's own font when one is set, else the pane's font.
QFont RulerFont(const TCustomEditor* Editor) {
    const TCommonData& c = Common(Editor);
    return c.C_VScaleFont ? *c.C_VScaleFont : Editor->FFont;
}

// Logical lines are counted (the ruler shows logical-line numbers).
bool CountsReturns(const TCustomEditor* Editor) {
    return Common(Editor).C_ShowWordWrapOnlyReturn;
}

// Sets the canvas's number colour and the style of font class Fc.
void SetNumberFont(TCustomEditor* Editor, const QColor& Color, TAccentFonts Fc) {
    Editor->FCanvas->SetTextColor(Color);
    Editor->FCanvas->SetFont(StyledFont(RulerFont(Editor), Common(Editor).C_DefinedFontStyles[Fc]));
}

QColor FontColorOf(TCustomEditor* Editor, TAccentFonts Fc) {
    return ColorOf(Editor, Common(Editor).C_DefinedFontColors[Fc]);
}

QColor BackColorOf(TCustomEditor* Editor, TAccentFonts Fc) {
    return ColorOf(Editor, Common(Editor).C_DefinedBackColors[Fc]);
}

// Draws a separator across the ruler at y in Color, Width pixels thick.
void DrawVScaleLine_Do(TCustomEditor* Editor, const QColor& Color, int32_t Width, int32_t Y) {
    // With the 3D frame the separator keeps clear of the frame's lines: at FScaleX 50 they stand
    // at x 47 and 49, and the separator runs from 2 to 46. Without it the whole width is used.
    const bool d3 = Has(Editor, woScale3D);
    const int32_t x1 = d3 ? 2 : 0, x2 = (d3 ? Editor->FScaleX - 3 : Editor->FScaleX) - 1;
    for (int32_t i = 0; i < Width; ++i)
        Editor->FCanvas->Line(x1, Y + i, x2, Y + i, Color);
}

} // namespace

// Format is an optional "%", a width and a closing letter: "%5d" with 42 gives three blanks and
// "42". A closing "n" sends the value through ThousandFormat before the padding, so whatever that
// adds counts towards the width. A longer number is not cut, and an empty Format gives the bare
// number.
QString FormatScaleNumber(const QString& Format, int64_t Value) {
    int32_t places = 0;
    qsizetype i = Format.startsWith(u'%') ? 1 : 0;
    while (i < Format.size() && Format[i].isDigit())
        places = places * 10 + Format[i++].digitValue();
    QString text;
    if (Format.endsWith(u'n'))
        ThousandFormat(static_cast<long double>(Value), text);
    else
        text = QString::number(Value);
    return text.rightJustified(places, u' ');
}

// Number is the counted line (logical or display), Line the row's own line, used only to recognise
// the first visible row and the caret's. With 50 lines to a page, Number 100 gives "P3" and Number
// 101 gives 2; the two from-zero options each lower their part by one.
QString GetVScaleText(TCustomEditor* Editor, int64_t Number, int64_t Line) {
    const TCommonData& c = Common(Editor);
    const bool first = Line == Editor->FVisibleFirstLine;
    if (Has(Editor, woPageVScale) && c.C_PageLines > 0) {
        const int64_t r = Number % c.C_PageLines, p = Number / c.C_PageLines;
        // The first visible row names its page even in mid-page, so that the page can be told
        // without scrolling. On a page's last line it keeps its number, because the very next row
        // carries a page label.
        if (r == 0 || (first && r != c.C_PageLines - 1)) {
            const int64_t page = p + (Has(Editor, woPageFromZero) ? 0 : 1);
            QString text;
            if (Has(Editor, woVScaleThousand))
                ThousandFormat(static_cast<long double>(page), text);
            else
                text = QString::number(page);
            return QStringLiteral("P") + text;
        }
        return FormatScaleNumber(Editor->FScaleXFormat, r + (Has(Editor, woVScaleFromZero) ? 0 : 1));
    }
    // The end-figure test works on the shown number, after the 1 is added: 123 becomes 3 while 120
    // stays whole. The caret's row and the first visible row stay whole too, so a caret move
    // changes the text of two rows and both must be redrawn.
    int64_t n = Number + (Has(Editor, woVScaleFromZero) ? 0 : 1);
    if (Has(Editor, woVScaleShowEndFigure) && !c.C_DoQuickWordWrap && Line != c.C_CurCharY && !first &&
        n % 10 != 0)
        n %= 10;
    return FormatScaleNumber(Editor->FScaleXFormat, n);
}

namespace {

// Whether the row at Y showing line Line is the caret's (under quick word wrap its own row, not
// just its logical line).
bool IsCaretRow(const TCustomEditor* Editor, int32_t Y, int64_t Line) {
    const TCommonData& c = Common(Editor);
    if (Line != c.C_CurCharY) return false;
    // The caret's y lies above the text while its row is not shown.
    return !c.C_DoQuickWordWrap || Y == Editor->FCurrentY;
}

} // namespace

// The cell behind one row's number. DrawVScale leaves this same rectangle out of its background
// fill on the caret's row; if one changes, the other must follow, or a strip stays unpainted.
void DrawVScaleRect(TCustomEditor* Editor, int32_t Y, const QColor& Color) {
    const TCommonData& c = Common(Editor);
    Editor->FCanvas->FillRect(QRect(2, Y + c.C_CharVertPosA, Editor->FScaleX - 5, c.C_CharHeight), Color);
}

// Fills the number cell and prints the number in one of four looks: edited caret row, caret row,
// edited row, plain row. In a list the edited mark is ignored.
void DrawVScaleLineA(TCustomEditor* Editor, TLineInfos Info, int32_t Y, int64_t Number, int64_t Line) {
    if (!Editor->FUsing) return;
    const TCommonData& c = Common(Editor);
    const bool edited = !c.C_IsList && Has(Editor, woEditVScaleChange) && (Info & LI_BIT(liEdited));
    const bool caret = IsCaretRow(Editor, Y, Line);
    if (caret && edited) {
        // The ground of an edited caret row is refilled only under these conditions; otherwise the
        // digits go over what already stands in the cell.
        if (c.C_PowerDrawVScaleRect || c.C_FirstEdited || !c.C_TextChanged || c.C_DoEditType == 1 ||
            Editor->FVScrolling || Editor->FHScrolling)
            DrawVScaleRect(Editor, Y, BackColorOf(Editor, fcVScaleEditedFocusFont));
        SetNumberFont(Editor, FontColorOf(Editor, fcVScaleEditedFocusFont), fcVScaleEditedFocusFont);
    } else if (caret) {
        DrawVScaleRect(Editor, Y, BackColorOf(Editor, fcVScaleFocusFont));
        SetNumberFont(Editor, FontColorOf(Editor, fcVScaleFocusFont), fcVScaleFocusFont);
    } else if (edited) {
        // With woVScaleSameColor an edited row keeps the ruler's ground and differs by its font
        // alone.
        DrawVScaleRect(Editor, Y,
                       Has(Editor, woVScaleSameColor) ? ColorOf(Editor, c.C_VScaleColor)
                                                      : BackColorOf(Editor, fcVScaleEditedFont));
        SetNumberFont(Editor, FontColorOf(Editor, fcVScaleEditedFont), fcVScaleEditedFont);
    } else {
        DrawVScaleRect(Editor, Y, GetUseVScaleBackColor(Editor));
        SetNumberFont(Editor, ColorOf(Editor, c.C_VScaleFontColor), fcVScaleFont);
    }
    TextOut_Editors(Editor, 3, GetVScaleText(Editor, Number, Line), Y + c.C_CharVertPosA);
    // The plain font goes back on the canvas because DrawVScaleNothingLine sets a colour but no
    // font and draws with the one it finds.
    SetNumberFont(Editor, ColorOf(Editor, c.C_VScaleFontColor), fcVScaleFont);
}

// A dot near the ruler's right edge for an edited row that shows no number. Callers test the
// edited mark and C_IsList first.
void DrawVScaleNothingLine(TCustomEditor* Editor, int32_t Y) {
    const TCommonData& c = Common(Editor);
    if (!Has(Editor, woEditVScaleChange) || Has(Editor, woEditVScaleNumLineChange)) return;
    Editor->FCanvas->SetTextColor(ColorOf(Editor, c.C_VScaleFontColor));
    TextOut_Editors(Editor, Editor->FScaleX - c.C_CharWidth - 5, QStringLiteral("\uFF65"),
                    Y + c.C_CharVertPosA);
}

// Draws a row while counting logical lines. Number is a running counter: for a line wrapped into
// three rows it stays the same through all three and moves on after the last, the one flagged
// liLineEnd.
void DrawVScaleLineB(TCustomEditor* Editor, int64_t& Number, TLineInfos Info, int32_t Y, int64_t Line) {
    const TCommonData& c = Common(Editor);
    // An empty document and the rows below the last line have no line-end flags to count by, so
    // each such row is numbered and counts as one line.
    if (!c.C_Lines || c.C_Lines->Count() == 0 || Line > c.C_LastLine) {
        DrawVScaleLineA(Editor, Info, Y, Number, Line);
        ++Number;
        return;
    }
    // Besides a logical line's first row, the caret's row and the topmost row get the number. The
    // FVisibleFirstLine test is left out under quick word wrap, where all rows of a logical line
    // share one Line and each would be numbered.
    if (IsCaretRow(Editor, Y, Line) || Editor->FDrawBeginLine ||
        (!c.C_DoQuickWordWrap && Line == Editor->FVisibleFirstLine) || (Info & LI_BIT(liPreLineEnd))) {
        DrawVScaleLineA(Editor, Info, Y, Number, Line);
    } else {
        DrawVScaleRect(Editor, Y, ColorOf(Editor, c.C_VScaleColor));
        if ((Info & LI_BIT(liEdited)) && !c.C_IsList) DrawVScaleNothingLine(Editor, Y);
    }
    if (Info & LI_BIT(liLineEnd)) ++Number;
}

// The counterpart of DrawVScaleLineB for a single row drawn out of sequence: the caller supplies
// the number and nothing is counted on. Continuation rows stay blank unless they hold the caret or
// are the first visible row.
void DrawVScaleLineC(TCustomEditor* Editor, TLineInfos Info, int32_t Y, int64_t Number, int64_t Line) {
    const TCommonData& c = Common(Editor);
    if (Line != 0 && Line <= c.C_LastLine && !(Info & LI_BIT(liPreLineEnd)) && Line != c.C_CurCharY &&
        Line != Editor->FVisibleFirstLine) {
        DrawVScaleRect(Editor, Y, ColorOf(Editor, c.C_VScaleColor));
        if ((Info & LI_BIT(liEdited)) && !c.C_IsList) DrawVScaleNothingLine(Editor, Y);
        return;
    }
    DrawVScaleLineA(Editor, Info, Y, Number, Line);
}

// Draws at most one separator, at the row's top edge; the first matching case wins: end of text,
// page, logical line, regular spacing. As Number runs from 0, a page of 50 lines gets its line
// above Number 50, the row that opens the next page.
void DrawVScaleRuledLine(TCustomEditor* Editor, TLineInfos Info, int32_t Y, int64_t Number, int64_t Line) {
    const TCommonData& c = Common(Editor);
    const bool after = Line > c.C_LastLine;
    // The continuation rows of a wrapped line carry the same number as its first row; without this
    // test a page line would appear above each of them.
    const bool starts = (Info & LI_BIT(liPreLineEnd)) != 0;
    if (Has(Editor, woVScaleRuledLine_EOF) && Line == c.C_LastLine + 1) {
        DrawVScaleLine_Do(Editor, ColorOf(Editor, c.C_VScaleRuledLine_EOFColor), 2, Y);
    } else if (Has(Editor, woVScaleRuledLine_Page) && c.C_PageLines > 0 && Number % c.C_PageLines == 0 &&
               (!CountsReturns(Editor) || starts || after)) {
        DrawVScaleLine_Do(Editor, ColorOf(Editor, c.C_VScaleRuledLine_PageColor), 1, Y);
    } else if (CountsReturns(Editor) && Has(Editor, woVScaleRuledLine_Return) && (starts || after)) {
        DrawVScaleLine_Do(Editor, ColorOf(Editor, c.C_VScaleRuledLine_ReturnColor), 1, Y);
    } else if (Has(Editor, woVScaleRuledLine) && c.C_LineHeight > 0) {
        const int64_t every = c.C_HorzRuledLineHeight / c.C_LineHeight;
        if (every > 0 && Line % every == 0)
            DrawVScaleLine_Do(Editor, ColorOf(Editor, c.C_VScaleRuledLineColor), 1, Y);
    }
}

// When display lines are counted, each row is flagged as a line's start, so that none is left
// blank as a continuation. The separator comes after the number because the cell's fill could
// cover it.
void DrawVScaleLine(TCustomEditor* Editor, TLineInfos Info, int32_t Y, int64_t Line) {
    if (!CountsReturns(Editor)) Info |= LI_BIT(liPreLineEnd);
    const int64_t number = CountsReturns(Editor) ? GetReturnLineFromLine(Editor, Line) : Line;
    DrawVScaleLineC(Editor, Info, Y, number, Line);
    DrawVScaleRuledLine(Editor, Info, Y, number, Line);
}

namespace {

// Under quick word wrap: one number per logical line on its first row (and on the first row drawn
// and the caret's row), taken from the pane's row table.
void DrawQuickWrapRows(TCustomEditor* Editor) {
    TCustomEditor& e = *Editor;
    const TCommonData& c = *e.FCommon;
    if (e.FDoCalc_QWW || e.FQuickWordWrapLineData.empty()) QWW_DoCalcDrawInfo(Editor);
    // The caret's row as the table now stands (the view may have scrolled since it was placed).
    QWW_CalcCaretPos(Editor);
    TFontScope font(Editor, RulerFont(Editor));
    TClipScope below(Editor,
                     QRect(0, e.FMarginY, e.FScaleX, e.FClientHeight - e.FMarginY).intersected(e.FDrawRect));
    SetNumberFont(Editor, ColorOf(Editor, c.C_VScaleFontColor), fcVScaleFont);
    e.FDrawBeginLine = true;
    // Clears the flag on leaving even when the loop drew no row and so never reset it; a flag left
    // set would put a number on a later continuation row.
    struct Clear {
        bool& f;
        ~Clear() { f = false; }
    } clear{e.FDrawBeginLine};
    const int32_t v = std::max(0, e.FVisibleFirstQuickWordWrapLine);
    // Both tables are read with the same index, so the shorter one sets the limit.
    const int32_t n = int32_t(std::min(e.FQuickWordWrapLineData.size(), e.FQuickWordWrapLineInfo.size()));
    for (int32_t i = v; i < n; ++i) {
        const int32_t y = QWW_GetPosY(Editor, i - v);
        if (y >= e.FClientHeight) break;
        const int64_t line = e.FQuickWordWrapLineData[size_t(i)].qwwReturnLine;
        const TLineInfos info = e.FQuickWordWrapLineInfo[size_t(i)];
        // DrawVScaleLineB advances its counter, but here each row's line comes from the table, so
        // it gets a copy that is then dropped.
        int64_t number = line;
        DrawVScaleLineB(Editor, number, info, y, line);
        DrawVScaleRuledLine(Editor, info, y, line, line);
        e.FDrawBeginLine = false;
    }
}

} // namespace

namespace {

// Without word wrap every display line is a logical line: the block holding Line and its row in it
// follow from the blocks' line counts, counted from the first visible block, without reading any
// text (the caret line's pending edit is not copied in for this). TopReturn is the logical line of
// the block's first row. False when the line must be walked to.
bool LineBlock(TCustomEditor* Editor, int64_t Line, int32_t& K, int32_t& R, int64_t& TopReturn) {
    TCustomEditor& e = *Editor;
    const TCommonData& c = *e.FCommon;
    if (c.C_WordWrap || c.C_WordWrapping) return false;
    // The search starts from the stored first visible block, so a stale position must be renewed
    // before it is read. C_Lines must exist here; DrawVScale checks that before calling.
    if (e.FVisibleFirstStale) {
        e.FVisibleFirstStale = false;
        CalcVisibleFirstInfo(Editor);
    }
    const int32_t count = c.C_Lines->Count();
    int32_t k = e.FVisibleFirstMassIndex;
    if (k < 0 || k >= count) return false;
    int64_t top = e.FVisibleFirstMassTopLine, ret = e.FVisibleFirstMassTopReturnCharY;
    while (Line < top && k > 0) {
        --k;
        const PStrMass m = c.C_Lines->Get(k);
        top -= m->LineCount;
        ret -= m->ReturnCount;
    }
    while (k < count - 1 && Line >= top + c.C_Lines->Get(k)->LineCount) {
        const PStrMass m = c.C_Lines->Get(k);
        top += m->LineCount;
        ret += m->ReturnCount;
        ++k;
    }
    const PStrMass m = c.C_Lines->Get(k);
    // The downward search stops at the last block, so a line past its end is caught here.
    // Differing line and return counts mean a block whose rows are not one per logical line, and
    // the caller must then walk.
    if (Line < top || Line >= top + m->LineCount || m->LineCount != m->ReturnCount) return false;
    K = k;
    R = int32_t(Line - top);
    TopReturn = ret;
    return true;
}

} // namespace

void DrawVScale(TCustomEditor* Editor) {
    TCustomEditor& e = *Editor;
    if (!e.FUsing || !DoIntersectRect(Editor, e.FVScaleRect)) return;
    TCommonData& c = *e.FCommon;
    const QRect ruler = e.FVScaleRect;
    TClipScope clip(Editor, e.FDrawRect);
    // The background, except the inside of the caret's number cell, so that it does not flicker.
    const QColor back = ColorOf(Editor, c.C_VScaleColor);
    // Kept in 64 bits because the caret may be far outside the view; it is narrowed only after the
    // test that it lies within the pane.
    const int64_t caretTop =
        c.C_DoQuickWordWrap ? QWW_GetPosY(Editor, e.FCurQuickWordWrapLine) : GetPosY(Editor, c.C_CurCharY);
    QRegion fill(ruler);
    if (caretTop >= e.FMarginY && caretTop < e.FClientHeight && c.C_CurCharY <= c.C_LastLine)
        fill -= QRect(2, int32_t(caretTop) + c.C_CharVertPosA, e.FScaleX - 5, c.C_CharHeight);
    for (const QRect& r : fill.intersected(e.FDrawRect))
        e.FCanvas->FillRect(r, back);
    if (Has(Editor, woScale3D)) {
        e.FCanvas->Line(e.FScaleX - 1, e.FScaleY, e.FScaleX - 1, e.FClientHeight - 1,
                        ColorOf(Editor, clBtnShadow));
        e.FCanvas->Line(e.FScaleX - 3, e.FScaleY, e.FScaleX - 3, e.FClientHeight - 1,
                        Editor->palette().color(QPalette::Light));
    } else if (Has(Editor, woScaleBorder)) {
        e.FCanvas->Line(e.FScaleX - 1, e.FScaleY, e.FScaleX - 1, e.FClientHeight - 1,
                        ColorOf(Editor, c.C_ScaleBorderColor));
    }
    // While C_WordWrapping is set the ruler stays without numbers; no block or row table is read.
    if (c.C_WordWrapping) return;
    if (c.C_DoQuickWordWrap) return DrawQuickWrapRows(Editor);
    CalcDrawLine(Editor, false);
    TFontScope font(Editor, RulerFont(Editor));
    TClipScope below(Editor,
                     QRect(0, e.FMarginY, e.FScaleX, e.FClientHeight - e.FMarginY).intersected(e.FDrawRect));
    SetNumberFont(Editor, ColorOf(Editor, c.C_VScaleFontColor), fcVScaleFont);
    e.FDrawBeginLine = true;
    struct Clear {
        bool& f;
        ~Clear() { f = false; }
    } clear{e.FDrawBeginLine};

    const bool returns = CountsReturns(Editor);
    int64_t line = c.C_DrawFirstLine;
    int64_t number = line;
    const bool blocks = c.C_Lines && c.C_Lines->Count() > 0;
    // Draws the row for line and steps line on. The number is moved on only by DrawVScaleLineB,
    // and only when logical lines are counted.
    auto row = [&](TLineInfos info) {
        const int32_t y = int32_t(GetPosY(Editor, line));
        if (returns) {
            const int64_t before = number;
            DrawVScaleLineB(Editor, number, info, y, line);
            DrawVScaleRuledLine(Editor, info, y, before, line);
        } else {
            // Display numbering: every row, a wrapped line's continuation rows too, has its number.
            DrawVScaleLineA(Editor, info, y, line, line);
            DrawVScaleRuledLine(Editor, info, y, line, line);
        }
        e.FDrawBeginLine = false;
        ++line;
    };
    if (blocks && line <= c.C_LastLine) {
        int32_t k = 0, r = 0;
        int64_t topReturn = 0;
        if (LineBlock(Editor, line, k, r, topReturn)) {
            c.C_CalcFlag = 0; // as a walk leaves it
        } else {
            c.C_CalcFlag = 3;
            CalcTempInfoFromLine(Editor, line);
            k = c.C_TempMassIndex;
            r = c.C_TempMassLine;
            topReturn = c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY - r;
        }
        number = returns ? topReturn + r : line;
        while (line <= c.C_DrawLastLine && line <= c.C_LastLine && k < c.C_Lines->Count()) {
            // Each block is held only while its own rows are drawn. Its LineInfo may be shorter
            // than its line count; rows without an entry are drawn as LI_LINE.
            TMassLoadScope scope(Editor, k, true);
            const PStrMass m = scope.Mass();
            for (; r < m->LineCount && line <= c.C_DrawLastLine && line <= c.C_LastLine; ++r)
                row(r < int32_t(m->LineInfo.size()) ? m->LineInfo[size_t(r)] : LI_LINE);
            ++k;
            r = 0;
        }
    } else if (returns && blocks) {
        number = c.C_LastReturnCharY + 1 + (line - c.C_LastLine - 1);
    }
    // Rows below the end of the document show the numbers that would follow.
    while (line <= c.C_DrawLastLine)
        row(0);
}

// The position of the first mark set on Line, or -1. Only entries within both the stored count and
// the array's size are looked at; a negative count is taken as none.
int32_t GetLineMarkIndex(const TCommonData& Common, int64_t Line) {
    const auto n = std::min<size_t>(Common.C_LineMark.size(), size_t(std::max(0, Common.C_LineMarkCount)));
    for (size_t i = 0; i < n; ++i)
        if (Common.C_LineMark[i] == Line) return int32_t(i);
    return -1;
}

namespace {

// Redraws the number of display line Line in the given colours, when it is visible.
void DrawFocusRect(TCustomEditor* Editor, int64_t Line, const QColor& FontColor, const QColor& BackColor,
                   TAccentFonts Fc, TLineInfos Info) {
    TCustomEditor& e = *Editor;
    if (Line < e.FVisibleFirstLine || Line > e.FVisibleLastLine || !e.isVisible()) return;
    const int64_t y = GetPosY(Editor, Line);
    if (y < e.FMarginY || y >= e.FClientHeight) return;
    // BackColor is laid down first, but DrawVScaleLine then picks its own colours from Info and
    // the caret's line and usually fills the cell again. BackColor remains on an edited caret row
    // whose ground DrawVScaleLineA leaves alone.
    TFontScope font(Editor, StyledFont(RulerFont(Editor), Common(Editor).C_DefinedFontStyles[Fc]));
    e.FCanvas->SetTextColor(FontColor);
    DrawVScaleRect(Editor, int32_t(y), BackColor);
    DrawVScaleLine(Editor, Info, int32_t(y), Line);
}

} // namespace

// Redraws the line the caret left and the one it reached. C_PreCharY, C_CurCharY and their infos
// must already describe the finished move, as the looks are chosen by comparing with C_CurCharY.
void DrawVScaleFocus(TCustomEditor* Editor) {
    TCustomEditor& e = *Editor;
    TCommonData& c = *e.FCommon;
    if (!e.FUsing || !e.FShowVScale || c.C_DoNotDrawVScale || e.FTimerActive == taVert) return;
    // A ruler not laid out yet has no width: an empty clip would let the numbers over the text.
    if (e.FScaleX <= 0) return;
    // Quick word wrap numbers rows, not lines: the shown rows' numbers are painted again.
    if (c.C_DoQuickWordWrap) return QWW_VScaleInvalidate(Editor, 0, -1);
    if (c.C_PreCharY == c.C_CurCharY) return;
    TCanvasScope canvas(Editor);
    if (!e.FCanvas) return;
    // Keeps both cells inside the ruler's column and below the top margin, so that a partly shown
    // row does not paint over what lies above.
    TClipScope clip(Editor, QRect(0, e.FMarginY, e.FScaleX, e.FClientHeight - e.FMarginY));
    DrawFocusRect(Editor, c.C_PreCharY, ColorOf(Editor, c.C_VScaleFontColor),
                  ColorOf(Editor, c.C_VScaleColor), fcVScaleFont, c.C_PreInfo);
    DrawFocusRect(Editor, c.C_CurCharY, FontColorOf(Editor, fcVScaleFocusFont),
                  BackColorOf(Editor, fcVScaleFocusFont), fcVScaleFocusFont, c.C_CurInfo);
}
