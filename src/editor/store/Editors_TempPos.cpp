/*
 * Places the caret by running the view's walk for a character index, which leaves its result in
 * the C_Temp* fields of the shared TCommonData, and then copying that result into the C_Cur*
 * fields. The copy has to follow the walk directly, since another walk would overwrite the C_Temp*
 * fields.
 */
#include "Editors_TempPos.h"

#include "Editors.h"
#include "Editors_Assist.h"

#include <algorithm>

void MoveCurCharIndex(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX)
{
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return;
    TCommonData& c = *Editor->FCommon;
    // The inner max keeps the upper bound from falling below 0, because std::clamp is undefined
    // when its bounds are reversed.
    CharIndex = std::clamp<int64_t>(CharIndex, 0, std::max<int64_t>(0, c.C_LastCharIndex));
    // The store's placements follow edits that may have moved the last walk's place: they start
    // from a document end unless the caller chose a start.
    if (c.C_CalcFlag == 0) c.C_CalcFlag = 1;
    CalcTempInfoFromCharIndex(Editor, CharIndex);
    // No caret field has been written here yet, so an unusable block index ends the move before a
    // partial copy.
    if (c.C_TempMassIndex < 0 || c.C_TempMassIndex >= c.C_Lines->Count()) return;
    c.C_CurMassIndex = c.C_TempMassIndex;
    c.C_CurPStrMass = c.C_Lines->Get(c.C_CurMassIndex);
    c.C_CurMassStr = &c.C_CurPStrMass->MassStr;
    c.C_CurMassTopLine = c.C_TempMassTopLine;
    c.C_CurMassTopReturnCharY = c.C_TempMassTopReturnCharY;
    c.C_CurMassTopCharIndex = c.C_TempMassTopCharIndex;
    c.C_CurMassLine = c.C_TempMassLine;
    c.C_CurMassReturnCharY = c.C_TempMassReturnCharY;
    const int32_t column = int32_t(CharIndex - c.C_TempLineTopCharIndex);
    c.C_CurMassCharIndex = c.C_TempMassCharIndex;
    c.C_CurMassCharIndexA = c.C_TempMassCharIndex + column;
    c.C_CurLineTopMassLine = c.C_TempLineTopMassLine;
    c.C_CurLineTopMassCharIndex = c.C_TempLineTopMassCharIndex;
    c.C_CurCharIndex = CharIndex;
    c.C_CurOverCharX = OverCharX;
    c.C_CurCharY = c.C_TempLine;
    c.C_CurLineTopCharY = c.C_TempLine - (c.C_TempMassLine - c.C_TempLineTopMassLine);
    c.C_CurReturnCharY = c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY;
    c.C_CurCharX = column + OverCharX;
    c.C_WrapCharX = c.C_CurMassCharIndexA - c.C_TempLineTopMassCharIndex;
    // Consumes the start choice, so the next call falls back to 1 unless its caller sets one.
    c.C_CalcFlag = 0;
}
