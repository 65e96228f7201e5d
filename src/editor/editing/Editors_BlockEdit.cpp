#include "Editors_BlockEdit.h"

#include <algorithm>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_LineBuffer.h"
#include "Editors_MassOpe.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Invalid.h"

namespace {

// Lays the caret's logical line out again (word wrap) and writes it back.
void RewrapCaretLine(TCustomEditor* e) {
    TCommonData& c = *e->FCommon;
    if (!c.C_WordWrap || c.C_CurCharY > c.C_LastLine) return;
    c.C_CurLineChanged = true;
    SetCurLineInfo(e);
    e->SetCurLineToStrMass();
}

// Change marks, the panes and the repaint after a block edit that began on row PreRow.
void FinishBlockEdit(TCustomEditor* e, int64_t preRow, int64_t preLast, int64_t preReturns) {
    TCommonData& c = *e->FCommon;
    c.C_TextChanged = true;
    c.C_LastLineChanged = preLast != c.C_LastLine;
    c.C_LastReturnChanged = preReturns != c.C_LastReturnCharY;
    e->ModifyVisibleFirstInfo(std::max<int64_t>(0, preRow - 1), c.C_LastLine - preLast, c.C_CurReturnCharY,
                              c.C_LastReturnCharY - preReturns);
    const int64_t from = e->InvalidStartCharY(std::min(preRow, c.C_CurCharY));
    const int64_t to =
        c.C_LastLineChanged || c.C_LastReturnChanged ? INVALID_TO_END : std::max(preRow, c.C_CurCharY);
    e->VScaleInvalidate(from, to);
    e->PartialInvalidate(0, -1, from, to);
}

} // namespace

void InsertCurLine(TCustomEditor* Editor, const QString& S, bool Insert, bool DoMove, bool IsReturn) {
    TCustomEditor* e = Editor;
    TCommonData& c = *e->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0 || S.isEmpty()) return;
    c.C_ShortTextChanged = true;
    c.C_OverWriteStr.clear();
    e->SetCurLineToStrMass();
    if (c.C_CurPStrMass) MassChanged(c.C_CurPStrMass);
    const int64_t preRow = c.C_CurCharY, preLast = c.C_LastLine, preReturns = c.C_LastReturnCharY;
    const bool below = c.C_CurCharY > c.C_LastLine;
    ModifyInsertCurLine(e, true, false);
    e->SetCurLineToStrMass();
    const int64_t at = c.C_CurCharIndex;
    if (!Insert && c.C_CurLineStrLen != c.C_WrapCharX + 1 && !below)
        OverWriteCurStrToMass(e, S, at, c.C_CurMassIndex, c.C_CurMassCharIndexA);
    else if (IsReturn)
        InsertLinesToMass(e, S, at, c.C_CurMassIndex, c.C_CurMassLine, c.C_CurMassCharIndexA);
    else
        InsertStrToMass(e, S, at, c.C_CurMassIndex, c.C_CurMassLine, c.C_CurMassCharIndexA);
    ModifyCurStrMass(e);
    if (c.C_WordWrap) {
        // The rows of every logical line the text touched are cut again, last line first.
        SetCurCharIndex(e, at + S.size(), 0);
        const int64_t lastLine = c.C_CurReturnCharY;
        SetCurCharIndex(e, at, 0);
        while (true) {
            RewrapCaretLine(e);
            if (c.C_CurReturnCharY >= lastLine) break;
            const int64_t next = c.C_CurCharIndex - c.C_WrapCharX + c.C_CurLineStrLen;
            SetCurCharIndex(e, next, 0);
        }
    }
    SetCurCharIndex(e, DoMove ? at + S.size() : at, 0);
    SetCurInfoA(e);
    FinishBlockEdit(e, preRow, preLast, preReturns);
    ScrollToCaretRow(e);
    AfterEdit(e);
}

void DeleteCurLine(TCustomEditor* Editor, int32_t Count, bool InBuffer, bool Stay) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0 || Count <= 0) return;
    const int64_t preRow = c.C_CurCharY, preLast = c.C_LastLine, preReturns = c.C_LastReturnCharY;
    if (InBuffer) {
        const bool old = c.C_DoNotSetCurLineToStrMass;
        c.C_DoNotSetCurLineToStrMass = true;
        c.C_CurLineChanged = true;
        if (!Stay) {
            c.C_CurCharX -= Count;
            c.C_WrapCharX -= Count;
            c.C_CurCharIndex -= Count;
            c.C_CurMassCharIndexA -= Count;
        }
        c.C_CurLineStr.truncate(c.C_CurLineStrLen);
        c.C_CurLineStr.remove(c.C_WrapCharX, Count);
        c.C_CurLineStrLen = int32_t(c.C_CurLineStr.size());
        e->ModifyVisibleFirstCharIndex(c.C_CurCharIndex, -Count, -100, -100, 1);
        if (c.C_CurPStrMass) {
            c.C_CurPStrMass->CharCount -= Count;
            MassChanged(c.C_CurPStrMass);
        }
        c.C_LastCharIndex -= Count;
        c.C_StrMassInfoChanged = true;
        SetCurLineInfo(e);
        SetCurInfoA(e);
        c.C_DoNotSetCurLineToStrMass = old;
    } else {
        e->SetCurLineToStrMass();
        const int64_t at = c.C_CurCharIndex;
        DeleteStr(e, at, c.C_CurMassIndex, c.C_CurMassLine, c.C_CurMassReturnCharY, c.C_CurMassCharIndex,
                  c.C_CurCharX, Count);
        SetCurCharIndex(e, at, 0);
        RewrapCaretLine(e);
        SetCurCharIndex(e, at, 0);
        SetCurInfoA(e);
    }
    c.C_ShortTextChanged = true;
    if (preReturns != c.C_LastReturnCharY) e->SetCurLineToStrMass();
    FinishBlockEdit(e, preRow, preLast, preReturns);
}
