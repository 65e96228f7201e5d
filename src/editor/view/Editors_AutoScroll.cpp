#include "Editors_AutoScroll.h"

#include "Editors.h"
#include "Editors_Caret.h"
#include "Editors_CurPos.h"
#include "Editors_Select.h"

#include <algorithm>

void SetScrollTimer(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    // The pointer as the last move left it.
    int32_t x = int32_t(Editor->FPreMouseDownedX);
    int64_t y = Editor->FPreMouseDownedY;
    const int32_t right = Editor->FClientWidth - c.C_SpaceCharWidth;
    const int64_t bottom = Editor->FClientHeight - c.C_LineHeight - 1;
    switch (c.C_MouseDownRange) {
    case mdHScale:
    case mdHScale_Ruler:
    case mdHScale_CSV_Header:
        x = std::clamp(x, Editor->FMarginX, std::max(Editor->FMarginX, right));
        CalcCharPos(Editor, x, true, false, Editor->FTempCurrentY);
        CalcCaretPosFromChar(Editor, true);
        break;
    case mdVScale:
        y = std::clamp<int64_t>(y, Editor->FMarginY, std::max<int64_t>(Editor->FMarginY, bottom));
        CalcCharPos(Editor, Editor->FFixedPosX, true, true, y);
        CalcCaretPosFromChar(Editor, true);
        Editor->FTempCurrentX = Editor->FFixedPosX;
        break;
    default:
        CalcCaretPosFromXY(Editor, x, y, true);
        break;
    }
    Editor->FOldMousePoint = QPoint(x, int32_t(y));
}

void TimerStop(TCustomEditor* Editor) {
    Editor->FTimerActive = taNone;
}

void DrawMovingSelect(TCustomEditor* Editor, bool DoDraw) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection || c.C_SelectType == stNone) return;
    const int32_t xa = Editor->FCurrentX - Editor->FMarginXA;
    if (xa == c.C_SelStopX && c.C_CurCharY == Editor->FTempCharY) return;
    const int64_t oldStop = c.C_SelStopCharY;
    Editor->FTempCharY = c.C_CurCharY;
    if (DoDraw && !c.C_CanMoveCursorSelected) {
        switch (c.C_SelectType) {
        case stBox:
            Editor->PartialInvalidate(-1, -1, std::min({oldStop, c.C_CurCharY, c.C_SelStartCharY}),
                                      std::max({oldStop, c.C_CurCharY, c.C_SelStartCharY}));
            break;
        case stHScale:
        case stHScale_Ruler:
        case stHScale_CSV_Header:
            Editor->PartialInvalidate(-1, -1, 0, -1);
            break;
        default:
            Editor->PartialInvalidate(-1, -1, std::min(oldStop, c.C_CurCharY),
                                      std::max(oldStop, c.C_CurCharY));
            Editor->VScaleInvalidate(std::min(oldStop, c.C_CurCharY), std::max(oldStop, c.C_CurCharY));
            break;
        }
    }
    if (!c.C_CanMoveCursorSelected) {
        switch (c.C_SelectType) {
        case stHScale:
        case stHScale_Ruler:
            c.C_SelStopX = xa;
            SetSelectStopInfo_Box(Editor, true, c.C_LastLine);
            c.C_HScaleSelStopCharX = c.C_CurCharX;
            c.C_HScaleSelOverCharX = c.C_CurOverCharX;
            break;
        case stHScale_CSV_Header:
            break;
        case stLine:
            SetSelectStopInfo(Editor);
            break;
        default:
            SetSelectStopAtCaret(Editor);
            break;
        }
        c.C_ManualSelected = true;
    }
    ShowCaretA(Editor);
}
