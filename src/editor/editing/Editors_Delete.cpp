/*
 * Takes the text of a stream selection out of the blocks with one DeleteSerial call, then drops
 * the selection and puts the caret where the text began.
 */
#include "Editors_Delete.h"

#include "Editors.h"
#include "Editors_MassOpe.h"
#include "Editors_TempPos.h"

void SelDeleteA(TCustomEditor* Editor, bool) {
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    if (c.C_SelectType != stSerial && c.C_SelectType != stLine && c.C_SelectType != stAll) return;
    Editor->SetCurLineToStrMass();
    Editor->ResetSelectInfo();
    // The indexes count columns past the text too, so these are taken off: index 105 with 3 such
    // columns gives 102.
    const int64_t start = c.C_SelStartCharIndex - c.C_SelStartOverCharX;
    const int64_t stop = c.C_SelStopCharIndex - c.C_SelStopOverCharX;
    // Nothing is left to delete when the selection covered only columns past the text; it is still
    // dropped.
    if (stop > start)
        DeleteSerial(Editor, start, c.C_SelStartMassIndex, c.C_SelStartMassLine, c.C_SelStartMassReturnCharY,
                     c.C_SelStartMassCharIndex, c.C_SelStartCharX - c.C_SelStartOverCharX,
                     c.C_SelStopMassIndex, c.C_SelStopMassLine, c.C_SelStopMassReturnCharY,
                     c.C_SelStopMassCharIndex, c.C_SelStopCharX - c.C_SelStopOverCharX);
    c.C_SelectType = stNone;
    MoveCurCharIndex(Editor, start, 0);
}
