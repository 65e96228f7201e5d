#include "Editors_DrawStr.h"

#include "Editors.h"
#include "Editors_CharWidth.h"
#include "Editors_DrawSurface.h"
#include "Editors_HorzPos.h"
#include "Editors_LineBreak.h"
#include "Editors_Options.h"

QColor GetUseTextBackColor(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    return ColorOf(Editor, c.C_WindowOption.Contains(woTextWindowSameColor) ? c.C_TextWindowColor
                                                                            : c.C_DefinedBackColors[fcText]);
}

QColor GetUseVScaleBackColor(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    return ColorOf(Editor, c.C_WindowOption.Contains(woVScaleSameColor)
                               ? c.C_VScaleColor
                               : c.C_DefinedBackColors[fcVScaleFont]);
}

void DrawStr(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Stop, int32_t& X, int64_t& Y,
             int32_t&) {
    if (!Editor->FUsing || !Editor->FCanvas) return;
    TCommonData& c = *Editor->FCommon;
    TDrawSurface& canvas = *Editor->FCanvas;
    const int32_t top = int32_t(Y) + c.C_CharVertPosA;
    const QColor back = GetUseTextBackColor(Editor);
    canvas.SetTextColor(ColorOf(Editor, c.C_DefinedFontColors[fcText]));
    Stop = std::min<int32_t>(Stop, int32_t(Text.size()));
    int32_t i = std::max(1, Start);
    while (i <= Stop && X < Editor->FClientWidth) {
        const char16_t u = Text[i - 1].unicode();
        if (IsLineEndOrEOF(u)) break;
        const int32_t x0 = X;
        int32_t units = 1;
        if (u == u'\t') {
            CalcTabPos(Editor, X, true);
            canvas.FillRect(QRect(x0, top, X - x0, c.C_CharHeight), back);
        } else {
            X += GetCharAdvanceAt(Editor, Text, i, units);
            canvas.FillRect(QRect(x0, top, X - x0, c.C_CharHeight), back);
            canvas.TextOut(x0 + c.C_CharHorzPos, top, Text.mid(i - 1, units).toString());
        }
        i += units;
    }
}
