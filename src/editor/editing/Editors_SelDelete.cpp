#include "Editors_SelDelete.h"

#include "Editors.h"
#include "Editors_MassOpe.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Invalid.h"
#include "editor/view/Editors_Select.h"

void SelDelete(TCustomEditor* Editor, bool) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (c.C_SelectType == stNone) return;
    if (c.C_SelectType != stSerial && c.C_SelectType != stLine && c.C_SelectType != stAll) {
        CancelSelecting(e);
        return;
    }
    e->SetCurLineToStrMass();
    e->ResetSelectInfo();
    const int64_t from = c.C_SelStartCharIndex - c.C_SelStartOverCharX;
    const int64_t to = c.C_SelStopCharIndex - c.C_SelStopOverCharX;
    const int64_t row = c.C_SelStartCharY;
    const int64_t preLast = c.C_LastLine;
    if (to > from) {
        c.C_DoSelDelete = true;
        DeleteSerial(e, from, c.C_SelStartMassIndex, c.C_SelStartMassLine, c.C_SelStartMassReturnCharY,
                     c.C_SelStartMassCharIndex, c.C_SelStartCharX, c.C_SelStopMassIndex, c.C_SelStopMassLine,
                     c.C_SelStopMassReturnCharY, c.C_SelStopMassCharIndex, c.C_SelStopCharX);
        c.C_DoSelDelete = false;
    }
    e->RestoreSelectInfo();
    c.C_SelectType = stNone;
    c.C_IsSelected = false;
    SetCurCharIndex(e, from, 0);
    c.C_LastLineChanged = preLast != c.C_LastLine;
    e->PartialInvalidate(0, -1, row, INVALID_TO_END);
    e->VScaleInvalidate(row, INVALID_TO_END);
    e->SelectChanged(stNone);
    AfterEdit(e);
}
