/*
 * Paints the strips above the text, placing everything from the margins, scale heights and colours
 * kept in the editor and its common data. DrawHScale paints the ruler and then the field header,
 * and each of them gives up early when DoIntersectRect finds nothing to draw. The caret-column
 * mark also has a path of its own: DrawHScaleFocus opens a canvas scope, paints the mark at
 * C_PreIndex over in the background colour and, on a move, fills the one at C_CurIndex. Ticks and
 * marks share one grid, column n starting at FMarginXA + n * C_SpaceCharWidth.
 */
#include "Editors_HScale.h"

#include <QFontMetrics>
#include <QPalette>
#include <algorithm>

#include "Editors.h"
#include "Editors_CSV.h"
#include "Editors_DrawSurface.h"
#include "Editors_Options.h"
#include "Editors_Paint.h"

namespace {

const TCommonData& Common(const TCustomEditor* Editor) {
    return *Editor->FCommon;
}

bool Has(const TCustomEditor* Editor, TWindowOption Option) {
    return Common(Editor).C_WindowOption.Contains(Option);
}

QFont RulerFont(const TCustomEditor* Editor) {
    const TCommonData& c = Common(Editor);
    return c.C_HScaleFont ? *c.C_HScaleFont : Editor->FFont;
}

bool Wrapping(const TCustomEditor* Editor) {
    return Common(Editor).C_WordWrap || Common(Editor).C_DoQuickWordWrap;
}

int32_t UsualWidth(const TCustomEditor* Editor) {
    return Editor->FUsualWidth > 0 ? Editor->FUsualWidth : Editor->FClientWidth;
}

int32_t TextWidth(const QFont& Font, const QString& Text) {
    return QFontMetrics(Font).horizontalAdvance(Text);
}

// Inclusive end points from the exclusive ones the layout gives.
void VLine(TCustomEditor* Editor, int32_t X, int32_t Y1, int32_t Y2, const QColor& Color) {
    // Y1 0 and Y2 10 paint rows 0 to 9; an empty or reversed span paints nothing.
    if (Y2 > Y1) Editor->FCanvas->Line(X, Y1, X, Y2 - 1, Color);
}

void HLine(TCustomEditor* Editor, int32_t X1, int32_t X2, int32_t Y, const QColor& Color) {
    if (X2 > X1) Editor->FCanvas->Line(X1, Y, X2 - 1, Y, Color);
}

} // namespace

void DrawHScaleFocusRect(TCustomEditor* Editor, int32_t Index, const QColor& Color) {
    const TCommonData& c = Common(Editor);
    // The product is taken in 64 bits and narrowed only after the range test, so a huge column
    // index cannot wrap round into the visible area.
    const int64_t x = int64_t(c.C_SpaceCharWidth) * Index + Editor->FMarginXA;
    if (x < Editor->FMarginX || x >= Editor->FClientWidth || !Editor->FCanvas) return;
    // The mark leaves the tick pixels alone: with a column width of 8 it fills x + 1 to x + 7,
    // between the ticks at x and x + 8.
    Editor->FCanvas->FillRect(QRect(int32_t(x) + 1, Editor->FScaleY_Ruler - 9, c.C_SpaceCharWidth - 1, 6),
                              Color);
}

void DrawHScaleFocusRectA(TCustomEditor* Editor, int32_t Index) {
    const TCommonData& c = Common(Editor);
    // The erasing colour has to match the ruler background on that side of the wrap width. With
    // C_WordWrapLength 80, column 79 takes C_HScaleColor and column 80 takes C_HScaleColor2.
    const bool beyond = Wrapping(Editor) && Index >= c.C_WordWrapLength;
    DrawHScaleFocusRect(Editor, Index, ColorOf(Editor, beyond ? c.C_HScaleColor2 : c.C_HScaleColor));
}

void DrawHScaleFocus(TCustomEditor* Editor, bool Move) {
    TCustomEditor& e = *Editor;
    const TCommonData& c = Common(Editor);
    if (!e.FUsing || !e.FShowHScale) return;
    if (Move && c.C_PreIndex == c.C_CurIndex) return;
    // An empty clip would let the marks over the text.
    if (e.FHScaleRect_Ruler.isEmpty()) return;
    TCanvasScope canvas(Editor);
    if (!e.FCanvas) return;
    TClipScope clip(Editor, e.FHScaleRect_Ruler);
    // The old mark is erased before the new one is filled. Neither index is changed here, so
    // keeping C_PreIndex up to date is left to the caller.
    DrawHScaleFocusRectA(Editor, c.C_PreIndex);
    if (Move) DrawHScaleFocusRect(Editor, c.C_CurIndex, ColorOf(Editor, c.C_HScaleFocusColor));
}

void DrawHScale_Ruler(TCustomEditor* Editor) {
    TCustomEditor& e = *Editor;
    if (!e.FUsing || !DoIntersectRect(Editor, e.FHScaleRect_Ruler)) return;
    const TCommonData& c = Common(Editor);
    const int32_t sw = c.C_SpaceCharWidth;
    if (sw <= 0) return;
    // The destructor runs on every return below, so the usual width and left edge are stored even
    // when the loop breaks early. Until then UsualWidth still gives the value from before this
    // pass.
    struct Usual {
        TCustomEditor& e;
        ~Usual() {
            e.FUsualWidth = e.FClientWidth;
            e.FUsualLeft = e.FMarginX;
        }
    } usual{e};
    const QRect clipRect = e.FDrawRect;
    TClipScope clip(Editor, clipRect);
    const bool limited = Wrapping(Editor) && Has(Editor, woHScaleWordWrap);
    const int32_t wrapX = e.GetWordWrapLengthLinePos() + 1;
    const int32_t right = limited ? wrapX : UsualWidth(Editor);
    const int32_t R = e.FScaleY_Ruler;

    // Background, in the second colour beyond the wrap width.
    if (Wrapping(Editor)) {
        // The two areas meet without overlapping: with wrapX 641 the first ends at pixel 640 and
        // the second starts at 641. The max calls keep a width from going negative when the wrap
        // position is scrolled off to the left or lies beyond the client.
        const QRect inside = clipRect.intersected(QRect(0, 0, std::max(0, wrapX), R));
        const QRect beyond = clipRect.intersected(QRect(wrapX, 0, std::max(0, e.FClientWidth - wrapX), R));
        if (!inside.isEmpty()) e.FCanvas->FillRect(inside, ColorOf(Editor, c.C_HScaleColor));
        if (!beyond.isEmpty()) e.FCanvas->FillRect(beyond, ColorOf(Editor, c.C_HScaleColor2));
    } else {
        e.FCanvas->FillRect(clipRect, ColorOf(Editor, c.C_HScaleColor));
    }
    if (Has(Editor, woScale3D)) {
        HLine(Editor, e.FScaleX, right, R - 1, ColorOf(Editor, clBtnShadow));
        HLine(Editor, e.FScaleX, right, R - 3, e.palette().color(QPalette::Light));
    } else if (Has(Editor, woScaleBorder)) {
        HLine(Editor, e.FScaleX, right, R - 1, ColorOf(Editor, c.C_ScaleBorderColor));
    }

    TFontScope font(Editor, RulerFont(Editor));
    const QFont f = RulerFont(Editor);
    e.FCanvas->SetTextColor(ColorOf(Editor, c.C_HScaleFontColor));
    const QColor tick = ColorOf(Editor, c.C_HScaleLineColor);
    // Columns whose labels reach into the clip are drawn too, so that a cut label is drawn whole.
    const int64_t lastVisible = (int64_t(clipRect.right()) + 1 - e.FMarginXA) / sw;
    // k is the width of a label in columns, rounded up by one. Ten is added because the next
    // labelled column may have one more digit. A label 24 pixels wide over columns of 8 gives k =
    // 4, and the loop then runs four columns further on both sides of the clip.
    const int32_t k = TextWidth(f, QString::number(lastVisible + 10)) / sw + 1;
    const int64_t first = std::max<int64_t>(0, (int64_t(clipRect.left()) - e.FMarginXA) / sw - k);
    const int64_t last = lastVisible + k;
    for (int64_t n = first; n <= last; ++n) {
        const int64_t x64 = e.FMarginXA + n * sw;
        if (x64 > e.FClientWidth + k * sw) break;
        const int32_t x = int32_t(x64);
        // The first column that no longer fits before the wrap limit gets a full-height tick that
        // closes the ruler. With an origin of 0, width 8 and right 81, column 9 ends at 80 and
        // still fits, while column 10 draws the closing tick at 80.
        if (limited && x + sw > right - 1) {
            VLine(Editor, x, 0, R, tick);
            break;
        }
        if (n % 10 == 0) {
            VLine(Editor, x, 0, R - 4, tick);
            const QString label = QString::number(n);
            // Counting from zero, the label starts right of its tick. Counting from one, it ends
            // at the tick, so that 10 stands over the tenth column, whose index is 9; column 0 has
            // no room on its left and shows 1 on its right.
            if (Has(Editor, woHScaleFromZero))
                TextOut_Editors(Editor, x + 3, label, 1);
            else if (n == 0)
                TextOut_Editors(Editor, x + 3, QStringLiteral("1"), 1);
            else
                TextOut_Editors(Editor, x - TextWidth(f, label), label, 1);
        } else if (n % 5 == 0) {
            VLine(Editor, x, R - 13, R - 4, tick);
        } else {
            VLine(Editor, x, R - 8, R - 4, tick);
        }
    }
    // The background fill has wiped the mark, so it is drawn again, last, over the ticks.
    DrawHScaleFocusRect(Editor, c.C_CurIndex, ColorOf(Editor, c.C_HScaleFocusColor));
}

int32_t GetFieldNameLeft(TCustomEditor* Editor, int32_t Field, int32_t CellWidth, int32_t TextWidth) {
    const TCommonData& c = Common(Editor);
    char16_t align = u'L';
    switch (c.C_CSV_FieldNameAlignType) {
    case 1:
        align = u'L';
        break;
    case 2:
        align = u'C';
        break;
    case 3:
        align = u'R';
        break;
    default:
        if (Field >= 0 && Field < int32_t(c.C_CSV_FieldInfoes.size()))
            align = c.C_CSV_FieldInfoes[size_t(Field)].FieldAlign;
        // Any alignment of the field other than L or C counts as right. A field index outside the
        // table keeps the left alignment set at the top.
        if (align != u'L' && align != u'C') align = u'R';
    }
    int32_t left = 8;
    if (align == u'C')
        left = (CellWidth - TextWidth) / 2;
    else if (align == u'R')
        left = CellWidth - 8 - TextWidth;
    // A name wider than its cell keeps its beginning visible: cell 100, text 120, right aligned
    // gives -28, which becomes 8.
    return std::max(8, left);
}

void DrawHScale_CSV_Header(TCustomEditor* Editor) {
    TCustomEditor& e = *Editor;
    const TCommonData& c = Common(Editor);
    if (!e.FUsing || !c.C_CSV_Form || !DoIntersectRect(Editor, e.FHScaleRect_CSV_Header)) return;
    // The smaller of the two counts keeps every index below inside C_CSV_FieldInfoes.
    const int32_t count = std::min<int32_t>(c.C_CSV_FieldCount, int32_t(c.C_CSV_FieldInfoes.size()));
    TClipScope clip(Editor, e.FDrawRect);
    const QColor back = ColorOf(Editor, c.C_CSV_HeaderBackColor);
    e.FCanvas->FillRect(e.FDrawRect, back);
    const QColor shadow = ColorOf(Editor, clBtnShadow), light = e.palette().color(QPalette::Light);
    const bool d3 = Has(Editor, woScale3D);
    if (d3) {
        HLine(Editor, e.FScaleX, e.FClientWidth, e.FScaleY - 1, shadow);
        HLine(Editor, e.FScaleX, e.FClientWidth, e.FScaleY - 3, light);
    }
    TFontScope font(Editor, RulerFont(Editor));
    const QFont f = RulerFont(Editor);
    // In 3D the border is two light columns left of x and two shadow columns right of it, so it
    // reaches into both neighbouring cells.
    auto edge = [&](int32_t x) {
        if (d3) {
            VLine(Editor, x - 1, e.FScaleY_CSV_Header, e.FScaleY - 3, light);
            VLine(Editor, x - 2, e.FScaleY_CSV_Header, e.FScaleY - 3, light);
            VLine(Editor, x + 1, e.FScaleY_CSV_Header, e.FScaleY - 3, shadow);
            VLine(Editor, x + 2, e.FScaleY_CSV_Header, e.FScaleY - 3, shadow);
        } else {
            VLine(Editor, x, e.FScaleY_CSV_Header, e.FScaleY - 3, ColorOf(Editor, clWindowText));
        }
    };
    auto name = [&](int32_t i, int32_t left, int32_t width, const QColor& color) {
        QString text;
        GetCSV_FieldName(Editor, i, c.C_CSV_FieldInfoes[size_t(i)].FieldName, text);
        e.FCanvas->SetTextColor(color);
        TextOut_Editors(Editor, left + GetFieldNameLeft(Editor, i, width, TextWidth(f, text)), text,
                        e.FScaleY_CSV_Header + 3);
    };
    for (int32_t i = 0; i < count; ++i) {
        const TCSV_FieldInfo& fi = c.C_CSV_FieldInfoes[size_t(i)];
        // FieldPos is the right edge of the field, measured from the text origin: origin 50,
        // FieldPos 200 and width 80 give a cell from 170 to 250.
        const int32_t rightX = e.FMarginXA + fi.FieldPos, left = rightX - fi.FieldWidth;
        if (rightX < e.FScaleX) continue;
        if (left > e.FClientWidth) {
            // The name of the field after the last one shown is written after it.
            if (fi.FieldShow) name(i, left, fi.FieldWidth, ColorOf(Editor, c.C_CSV_HeaderFontColor));
            break;
        }
        if (!fi.FieldShow) continue;
        const bool current = i == c.C_CSV_CurrentField;
        const QRect cell(QPoint(left, e.FScaleY_Ruler + 1), QPoint(rightX - 1, e.FScaleY - 4));
        e.FCanvas->FillRect(
            cell, ColorOf(Editor, current ? c.C_CSV_ActiveHeaderBackColor : c.C_CSV_HeaderBackColor));
        // Filling this cell has covered the part of the previous border that lay inside it, so the
        // left border is drawn again. Field 0 gets its left border at the end of the function.
        if (i != 0) edge(left);
        edge(rightX);
        {
            // This clip keeps a long name inside its own cell; it ends before the focus rectangle
            // is drawn.
            TClipScope cellClip(Editor, cell.intersected(e.FDrawRect));
            name(i, left, fi.FieldWidth,
                 ColorOf(Editor, current ? c.C_CSV_ActiveHeaderFontColor : c.C_CSV_HeaderFontColor));
        }
        if (current && c.C_CSV_ActiveHeaderFocusRectShow) {
            const QColor fc = ColorOf(Editor, c.C_CSV_ActiveHeaderFocusRectColor);
            const int32_t x1 = left + 4, y1 = e.FScaleY_Ruler, x2 = rightX - 3 - 1, y2 = e.FScaleY - 4 - 1;
            e.FCanvas->Line(x1, y1, x2, y1, fc);
            e.FCanvas->Line(x1, y2, x2, y2, fc);
            e.FCanvas->Line(x1, y1, x1, y2, fc);
            e.FCanvas->Line(x2, y1, x2, y2, fc);
        }
    }
    // The strip left of the text origin below the ruler.
    if (e.FMarginX > e.FScaleX)
        e.FCanvas->FillRect(
            QRect(e.FScaleX, e.FScaleY_Ruler, e.FMarginX - e.FScaleX, e.FScaleY - e.FScaleY_Ruler), back);
    // The first field's left border, when it lies within the text area.
    if (count > 0) {
        // This follows the strip fill, which would otherwise cover the light columns of a border
        // standing right at FMarginX.
        const TCSV_FieldInfo& fi = c.C_CSV_FieldInfoes.front();
        const int32_t left = e.FMarginXA + fi.FieldPos - fi.FieldWidth;
        if (fi.FieldShow && left >= e.FMarginX && left < e.FClientWidth) edge(left);
    }
}

void DrawHScale(TCustomEditor* Editor) {
    DrawHScale_Ruler(Editor);
    DrawHScale_CSV_Header(Editor);
}
