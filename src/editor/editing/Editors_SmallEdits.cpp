#include "Editors_SmallEdits.h"

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_BlockEdit.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"

void InsertText(TCustomEditor* Editor, const QString& Text) {
    if (!Editor || !Editor->FCommon || Text.isEmpty()) return;
    // Each piece is collected in a string that grows as needed (no fixed-size buffer).
    QString piece;
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = Text.at(i).unicode();
        if (u == LEC_CR && i + 1 < n && Text.at(i + 1).unicode() == LEC_LF) {
            piece.append(QChar(LEC_CRLF));
            ++i;
        } else {
            piece.append(QChar(u));
        }
        if (u == LEC_CR || u == LEC_LF) {
            InsertCurLine(Editor, piece, true, true, true);
            piece.clear();
        }
    }
    if (!piece.isEmpty()) InsertCurLine(Editor, piece, true, true, false);
    MoveCurrentA(Editor, Editor->FCommon->C_CurCharX, Editor->FCommon->C_CurCharY);
}

void Inputable(TCustomEditor* Editor, uint8_t InputType) {
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    c.C_ScanfType = InputType;
    switch (InputType) {
    case 0:
        c.C_ScanfStarted = false;
        c.C_EditOption.Exclude(eoCanInput);
        c.C_ReadOnly = true;
        break;
    case 1:
    case 2:
        c.C_ScanfStarted = true;
        c.C_EditOption.Include(eoCanInput);
        c.C_ReadOnly = false;
        c.C_ScanfStartCharIndex = c.C_CurCharIndex;
        MoveCurrentA(Editor, c.C_CurCharX, c.C_CurCharY);
        Editor->setFocus();
        break;
    case 3:
        c.C_ScanfStarted = true;
        c.C_EditOption.Exclude(eoCanInput);
        c.C_ReadOnly = true;
        Editor->setFocus();
        break;
    default:
        break;
    }
    c.C_IsReadOnly = c.C_ReadOnly || c.C_CSV_Key_Mode;
}

void NewFile(TCustomEditor* Editor) {
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    CaretHide(Editor);
    c.C_FileNamed = false;
    c.C_CurrentFileName.clear();
    c.C_LineEndPosMax = 0;
    c.C_LastCharIndex = 0;
    c.C_LastReturnCharY = 0;
    c.C_CurLineChanged = false;
    c.C_Lines->Clear();
    c.C_CurrentUsingStrMasses.clear();
    Editor->SetFileEndMark();
}

void SetEdited(TMassInfos& MassInfo, bool Edited) {
    if (Edited)
        MassInfo |= MI_BIT(miEdited);
    else
        MassInfo &= TMassInfos(~MI_BIT(miEdited));
}

void DeleteLinesItem(TCustomEditor* Editor, int32_t Index) {
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return;
    TCommonData& c = *Editor->FCommon;
    if (Index < 0 || Index >= c.C_Lines->Count()) return;
    PStrMass m = c.C_Lines->Get(Index);
    c.C_LastCharIndex -= m->CharCount;
    c.C_LastLine -= m->LineCount;
    c.C_LastReturnCharY -= m->ReturnCount;
    c.C_Lines->Delete(Index);
}
