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

void SetSelectStart(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX, TSelectType ASelectType,
                    bool FromFirst, bool FromReturnLine) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection) return;
    // The stop's walk fills the stop fields; they become the start's and the stop gets its own back.
    const int32_t x = c.C_SelStopX, charX = c.C_SelStopCharX, over = c.C_SelStopOverCharX,
                  mass = c.C_SelStopMassIndex, massChar = c.C_SelStopMassCharIndex,
                  massCharA = c.C_SelStopMassCharIndexA, massLine = c.C_SelStopMassLine,
                  massReturn = c.C_SelStopMassReturnCharY;
    const int64_t charY = c.C_SelStopCharY, index = c.C_SelStopCharIndex, ret = c.C_SelStopReturnCharY;
    SetSelectStop(Editor, CharIndex, OverCharX, ASelectType, FromFirst, FromReturnLine);
    c.C_SelStartX = c.C_SelStopX;
    c.C_SelStartCharX = c.C_SelStopCharX;
    c.C_SelStartOverCharX = c.C_SelStopOverCharX;
    c.C_SelStartCharY = c.C_SelStopCharY;
    c.C_SelStartCharIndex = c.C_SelStopCharIndex;
    c.C_SelStartReturnCharY = c.C_SelStopReturnCharY;
    c.C_SelStartMassIndex = c.C_SelStopMassIndex;
    c.C_SelStartMassCharIndex = c.C_SelStopMassCharIndex;
    c.C_SelStartMassCharIndexA = c.C_SelStopMassCharIndexA;
    c.C_SelStartMassLine = c.C_SelStopMassLine;
    c.C_SelStartMassReturnCharY = c.C_SelStopMassReturnCharY;
    c.C_SelStopX = x, c.C_SelStopCharX = charX, c.C_SelStopOverCharX = over, c.C_SelStopMassIndex = mass;
    c.C_SelStopMassCharIndex = massChar, c.C_SelStopMassCharIndexA = massCharA, c.C_SelStopMassLine = massLine;
    c.C_SelStopMassReturnCharY = massReturn, c.C_SelStopCharY = charY, c.C_SelStopCharIndex = index;
    c.C_SelStopReturnCharY = ret;
}

void SetSelectRange(TCustomEditor* Editor, int64_t StartCharIndex, int64_t StopCharIndex, int32_t StartOverCharX,
                    int32_t StopOverCharX, TSelectType ASelectType, bool FromFirst, bool FromReturnLine) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection) return;
    SetSelectStart(Editor, StartCharIndex, StartOverCharX, ASelectType, FromFirst, FromReturnLine);
    SetSelectStop(Editor, StopCharIndex, StopOverCharX, ASelectType, FromFirst, FromReturnLine);
    c.C_IsSelected = ASelectType != stNone;
}

void SetSelectType(TCustomEditor* Editor, TSelectType Value) {
    TCommonData& c = *Editor->FCommon;
    c.C_SelectType = Value;
    c.C_SelectingAll = false;
}

void SetSelectStartInfo_Top(TCustomEditor* Editor) {
    SetSelectStart(Editor, 0, 0, Editor->FCommon->C_SelectType, true, false);
}

void SetSelectStopInfo_Last(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    SetSelectStop(Editor, std::max<int64_t>(0, c.C_LastCharIndex), 0, c.C_SelectType, false, false);
}

void CancelSelecting(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection) return;
    c.C_CanSelectDrop = false;
    c.C_ManualSelected = false;
    c.C_SelectType = stNone;
    c.C_SelectingAll = false;
    c.C_IsSelected = false;
    c.C_Selecting = false;
}

int32_t GetCharCount_SelectBox(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    c.C_CalcFlag = 1;
    CalcTempInfoFromReturnLine(Editor, c.C_CurReturnCharY);
    return int32_t(std::max<int64_t>(0, c.C_CurCharIndex - c.C_TempLineTopCharIndex));
}
