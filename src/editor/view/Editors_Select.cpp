#include "Editors_Select.h"

#include "Editors.h"
#include "Editors_CurPos.h"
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

namespace {

// The start takes the place SetSelectStop computed for the stop.
void CopyStopToStart(TCommonData& c) {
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
}

// The index of the first character of display line Line (one past the text below the last line).
int64_t LineTopCharIndex(TCustomEditor* Editor, int64_t Line) {
    TCommonData& c = *Editor->FCommon;
    if (Line > c.C_LastLine) return c.C_LastCharIndex + 1;
    CalcTempInfoFromLine(Editor, Line);
    return c.C_TempLineTopCharIndex;
}

} // namespace

void SetSelection(TCustomEditor* Editor, TSelectType ASelectType, int64_t AStartData, int64_t AStopData,
                  int32_t AStartOverCharX, int32_t AStopOverCharX) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_EditOption.Contains(eoCanUndo) && (c.C_Undoing || c.C_Redoing)) return;
    if (c.C_IsFreezingSelection || !c.C_Lines || c.C_Lines->Count() == 0) return;
    Editor->SetCurLineToStrMass();
    Editor->SetLastEditInfo();
    c.C_DoDrawSelection = true;
    bool swapped = false;
    const bool byLines = ASelectType == stLine || ASelectType == stHScale || ASelectType == stHScale_CSV_Header;
    if (ASelectType == stSerial || ASelectType == stBox) {
        --AStartData;
        --AStopData;
    } else if (byLines) {
        if (!c.C_WindowOption.Contains(woVScaleFromZero)) {
            --AStartData;
            --AStopData;
        }
        if (AStartData > AStopData) {
            std::swap(AStartData, AStopData);
            swapped = true;
        }
        AStartData = std::clamp<int64_t>(AStartData, 0, c.C_LastLine);
        AStopData = std::clamp<int64_t>(AStopData, 0, c.C_LastLine);
    } else {
        return;
    }
    if (ASelectType == stLine) {
        AStartData = LineTopCharIndex(Editor, AStartData);
        AStopData = LineTopCharIndex(Editor, AStopData + 1);
        AStartOverCharX = AStopOverCharX = 0;
    }
    if (ASelectType == stHScale || ASelectType == stHScale_CSV_Header) {
        // The band keeps the columns of the current ruler selection and takes the lines.
        c.C_SelStartCharY = AStartData;
        c.C_SelStopCharY = AStopData;
        c.C_SelectType = AStartData > 0 || AStopData < c.C_LastLine ? stBox : ASelectType;
        MoveCurrentA(Editor, c.C_SelStopCharX, swapped ? AStartData : AStopData);
    } else {
        SetSelectStop(Editor, std::max<int64_t>(0, AStartData), AStartOverCharX, ASelectType, true, false);
        CopyStopToStart(c);
        SetSelectStop(Editor, std::max<int64_t>(0, AStopData), AStopOverCharX, ASelectType, true, false);
        const bool toStart = swapped;
        MoveCurCharIndex(Editor, toStart ? c.C_SelStartCharIndex : c.C_SelStopCharIndex,
                         toStart ? c.C_SelStartOverCharX : c.C_SelStopOverCharX, 1);
    }
    Editor->InvalidateEditors();
    Editor->SelectChanged(ASelectType);
    c.C_DoDrawSelection = true;
    c.C_ManualSelected = true;
}
