#include "Editors_Select.h"

#include "Editors.h"
#include "Editors_HorzPos.h"
#include "Editors_Walk.h"

#include <algorithm>

void SetSelectStop(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX, TSelectType ASelectType,
                   bool FromFirst, bool FromReturnLine) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection || !c.C_Lines) return;
    OverCharX = std::max(0, OverCharX);
    CharIndex =
        std::clamp<int64_t>(CharIndex, OverCharX, std::max<int64_t>(0, c.C_LastCharIndex) + OverCharX);
    c.C_SelectType = ASelectType;
    const int64_t at = CharIndex - OverCharX;
    c.C_CalcFlag = FromFirst || FromReturnLine ? 1 : 2;
    CalcTempInfoFromCharIndex(Editor, at);
    if (c.C_TempMassIndex < 0 || c.C_TempMassIndex >= c.C_Lines->Count()) return;
    const int32_t column = int32_t(CharIndex - c.C_TempLineTopCharIndex);
    c.C_SelStopMassIndex = c.C_TempMassIndex;
    c.C_SelStopMassCharIndex = c.C_TempMassCharIndex;
    c.C_SelStopMassCharIndexA = c.C_TempMassCharIndex + column;
    c.C_SelStopMassLine = c.C_TempMassLine;
    c.C_SelStopMassReturnCharY = c.C_TempMassReturnCharY;
    c.C_SelStopCharIndex = CharIndex;
    c.C_SelStopCharX = column;
    c.C_SelStopOverCharX = OverCharX;
    c.C_SelStopCharY = c.C_TempLine;
    c.C_SelStopReturnCharY = c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY;
    c.C_SelStopX = GetPosX(Editor, column, c.C_SelStopCharY, true);
}

void SetSelectStartInfo(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection) return;
    c.C_SelStartCharIndex = c.C_CurCharIndex;
    c.C_SelStartOverCharX = c.C_CurOverCharX;
    c.C_SelStartCharX = c.C_CurCharX;
    c.C_SelStartCharY = c.C_CurCharY;
    c.C_SelStartReturnCharY = c.C_CurReturnCharY;
    c.C_SelStartMassIndex = c.C_CurMassIndex;
    c.C_SelStartMassCharIndex = c.C_CurMassCharIndex;
    c.C_SelStartMassCharIndexA = c.C_CurMassCharIndexA;
    c.C_SelStartMassLine = c.C_CurMassLine;
    c.C_SelStartMassReturnCharY = c.C_CurMassReturnCharY;
    c.C_SelStartX = Editor->FCurrentX;
    SetSelectStop(Editor, c.C_CurCharIndex, c.C_CurOverCharX, c.C_SelectType, false, false);
}

void EraseSelectInfo(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_SelectType == stNone) return;
    const int64_t a = std::min(c.C_SelStartCharY, c.C_SelStopCharY);
    const int64_t b = std::max(c.C_SelStartCharY, c.C_SelStopCharY);
    c.C_SelectType = stNone;
    c.C_IsSelected = false;
    Editor->PartialInvalidate(0, -1, a, b);
    Editor->SelectChanged(stNone);
}

void CancelSelecting(TCustomEditor* Editor) {
    Editor->FCommon->C_Selecting = false;
    EraseSelectInfo(Editor);
}
