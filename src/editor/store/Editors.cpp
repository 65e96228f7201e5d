#include "Editors.h"

#include "Editors_Assist.h"
#include "Editors_Datas.h"
#include "Editors_Load.h"
#include "Editors_ListInfo.h"
#include "Editors_MassOpe.h"
#include "Editors_RepeatedLines.h"
#include "Editors_TempPos.h"
#include "Editors_Save.h"

#include <utility>

TCustomEditor::TCustomEditor(QWidget* parent, PCommonData Shared) : QWidget(parent)
{
    FParentEditor = nullptr;
    if (Shared) {
        FCommon = Shared;
    } else {
        SetCommonData();
    }
}

TCustomEditor::~TCustomEditor()
{
    if (ownsCommon_ && FCommon) {
        ::DestroyA(this);
        delete FCommon;
        FCommon = nullptr;
    }
}

void TCustomEditor::SetCommonData()
{
    FCommon = new TCommonData;
    ownsCommon_ = true;
    ::SetCommonData(this);
    ChangeCharVertPos();
    ::SetFileEndMark(this);
}

void TCustomEditor::DiskFileUsing(const QString& FileName, TFileUsingType FileUsingType)
{
    if (OnDiskFileUsing) OnDiskFileUsing(this, FileName, FileUsingType);
}

bool TCustomEditor::IsDiskFileUsing(const QString& FileName)
{
    return OnIsDiskFileUsing ? OnIsDiskFileUsing(this, FileName) : false;
}

int32_t TCustomEditor::GetUndoType() const
{
    if (!FCommon) return 0;
    if (FCommon->C_Undoing) return 1;
    if (FCommon->C_Redoing) return 2;
    return 0;
}

QWidget* TCustomEditor::GetEditControl()
{
    if (FParentEditor) return FParentEditor;
    if (isVisible()) return this;
    return FCommon ? FCommon->C_MDIForm : nullptr;
}

void TCustomEditor::SetStrMassLength(int32_t L)
{
    if (!FCommon || L <= 0) return;
    if (FCommon->C_LastCharIndex > 0 || FCommon->C_UndoCount > 0 || FCommon->C_RedoCount > 0) return;
    SetStrMassLengthPower(L);
}

void TCustomEditor::SetStrMassLengthPower(int32_t L)
{
    if (!FCommon || L <= 0) return;
    FCommon->C_StrMassLength = L;
    FCommon->C_MinStrMassLength = L / 2;
    FCommon->C_MaxStrMassLength = L + L / 2;
}

void TCustomEditor::SetCurLineToStrMass()
{
    if (!FCommon || !FCommon->C_CurLineChanged) return;
    ::SetCurLineStrToStrMass(this);
    ::SetCurLineInfoToStrMass(this);
    FCommon->C_CurLineChanged = false;
    MoveCurCharIndex(this, FCommon->C_CurCharIndex, FCommon->C_CurOverCharX);
}

void TCustomEditor::ClearAll()
{
    if (!FCommon || !FCommon->C_Lines) return;
    TCommonData& c = *FCommon;
    for (int32_t i = 0; i < c.C_Lines->Count(); ++i) {
        PStrMass m = c.C_Lines->Get(i);
        RemoveMassInfo(this, m);
        if (m->MassFileNameNum >= 0) SetMassFileNameNum_False(this, m->MassFileNameNum);
    }
    c.C_Lines->Clear();
    c.C_LastLine = -1;
    c.C_LastReturnCharY = -1;
    c.C_LastCharIndex = -1;
    c.C_CurCharIndex = 0;
    ::SetFileEndMark(this);
}

bool TCustomEditor::DoLoadMassInfo(int32_t Index) { return ::DoLoadMassInfo(this, Index); }
void TCustomEditor::DeleteMassInfo(PStrMass Mass) { ::DeleteMassInfo(this, Mass); }
void TCustomEditor::SetFileEndMark() { ::SetFileEndMark(this); }

bool TCustomEditor::LoadAllFile(const QString& FileName, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                                uint8_t CtrlCodeSet, bool IsInvalidLineEndCode, int64_t StartPos,
                                int64_t ReadSize, bool ShowProgress, TEditProgressForm* ProgressForm)
{
    return ::LoadAllFile(this, FileName, CharCode, LineEndCodeSet, CtrlCodeSet, IsInvalidLineEndCode, StartPos,
                         ReadSize, ShowProgress, ProgressForm);
}

void TCustomEditor::ResetSelectInfo()
{
    selectExchanged_ = false;
    if (!FCommon) return;
    TCommonData& c = *FCommon;
    if (c.C_SelStartCharIndex - c.C_SelStartOverCharX < c.C_SelStopCharIndex - c.C_SelStopOverCharX ||
        (c.C_SelStartCharIndex - c.C_SelStartOverCharX == c.C_SelStopCharIndex - c.C_SelStopOverCharX &&
         c.C_SelStartCharX <= c.C_SelStopCharX))
        return;
    std::swap(c.C_SelStartX, c.C_SelStopX);
    std::swap(c.C_SelStartCharX, c.C_SelStopCharX);
    std::swap(c.C_SelStartOverCharX, c.C_SelStopOverCharX);
    std::swap(c.C_SelStartCharY, c.C_SelStopCharY);
    std::swap(c.C_SelStartCharIndex, c.C_SelStopCharIndex);
    std::swap(c.C_SelStartReturnCharY, c.C_SelStopReturnCharY);
    std::swap(c.C_SelStartMassIndex, c.C_SelStopMassIndex);
    std::swap(c.C_SelStartMassCharIndex, c.C_SelStopMassCharIndex);
    std::swap(c.C_SelStartMassCharIndexA, c.C_SelStopMassCharIndexA);
    std::swap(c.C_SelStartMassLine, c.C_SelStopMassLine);
    std::swap(c.C_SelStartMassReturnCharY, c.C_SelStopMassReturnCharY);
    selectExchanged_ = true;
}

void TCustomEditor::RestoreSelectInfo()
{
    if (!selectExchanged_ || !FCommon) return;
    // Exchanging again undoes the exchange.
    selectExchanged_ = false;
    TCommonData& c = *FCommon;
    std::swap(c.C_SelStartX, c.C_SelStopX);
    std::swap(c.C_SelStartCharX, c.C_SelStopCharX);
    std::swap(c.C_SelStartOverCharX, c.C_SelStopOverCharX);
    std::swap(c.C_SelStartCharY, c.C_SelStopCharY);
    std::swap(c.C_SelStartCharIndex, c.C_SelStopCharIndex);
    std::swap(c.C_SelStartReturnCharY, c.C_SelStopReturnCharY);
    std::swap(c.C_SelStartMassIndex, c.C_SelStopMassIndex);
    std::swap(c.C_SelStartMassCharIndex, c.C_SelStopMassCharIndex);
    std::swap(c.C_SelStartMassCharIndexA, c.C_SelStopMassCharIndexA);
    std::swap(c.C_SelStartMassLine, c.C_SelStopMassLine);
    std::swap(c.C_SelStartMassReturnCharY, c.C_SelStopMassReturnCharY);
}

void TCustomEditor::SaveFile(TCharacterCodeType CharCode, int32_t LineEndCodeSet, uint8_t CtrlCodeSet,
                             const QString& FileName, int64_t SaveFileSize, bool Divided, bool DoChangeFileName)
{
    ::SaveFile(this, CharCode, LineEndCodeSet, CtrlCodeSet, FileName, SaveFileSize, Divided, DoChangeFileName);
}

void TCustomEditor::SaveAsFile(TCharacterCodeType CharCode, int32_t LineEndCodeSet, uint8_t CtrlCodeSet,
                               const QString& FileName, bool DoChangeFileName)
{
    SetCurLineToStrMass();
    if (IsDiskFileUsing(FileName)) return;
    if (FCommon) FCommon->C_FileSaved = false;
    ::SaveFile(this, CharCode, LineEndCodeSet, CtrlCodeSet, FileName, GetUseSaveFileSize(this), false,
               DoChangeFileName);
}

void TCustomEditor::SaveDividedFile(TCharacterCodeType CharCode, int32_t LineEndCodeSet, uint8_t CtrlCodeSet,
                                    const QString& FileName, int64_t FileSize, bool DoChangeFileName)
{
    SetCurLineToStrMass();
    if (IsDiskFileUsing(FileName)) return;
    if (FCommon) FCommon->C_FileSaved = false;
    struct Flag {
        Flag() { EditorsDatas().DividedSaving = true; }
        ~Flag() { EditorsDatas().DividedSaving = false; }
    } flag;
    ::SaveFile(this, CharCode, LineEndCodeSet, CtrlCodeSet, FileName, FileSize, true, DoChangeFileName);
}

void TCustomEditor::ModifyVisibleFirstInfo(int64_t, int64_t, int64_t, int64_t) {}

void TCustomEditor::ModifyVisibleFirstCharIndex(int64_t, int64_t, int32_t, int32_t, int32_t)
{
    // A single pane only moves its bookmarks, which the view keeps; the multi-pane control moves
    // its panes' first-visible indexes.
}

void TCustomEditor::ChangeFile(bool Changed)
{
    if (OnFileChanged) OnFileChanged(this, Changed);
}

void TCustomEditor::UndoChanged()
{
    if (OnUndoChanged && FCommon && !FCommon->C_IsReadOnly) OnUndoChanged(this);
}

void TEditors::SaveWindow()
{
    if (!FActiveEditor || !FActiveEditor->FCommon) return;
    FRestoreWindow.ScrollX[0] = FActiveEditor->FCurrentScrollX;
    FRestoreWindow.ScrollY[0] = FActiveEditor->FCurrentScrollY;
    FRestoreWindow.AWidth = width();
    FRestoreWindow.AHeight = height();
    FRestoreWindow.CharX = FActiveEditor->FCommon->C_CurCharX;
    FRestoreWindow.CharY = FActiveEditor->FCommon->C_CurCharY;
    FRestoreWindow.FocusIndex = 1;
}

void TEditors::SetLineSpace(uint16_t Space)
{
    if (FActiveEditor && FActiveEditor->FCommon) FActiveEditor->FCommon->C_LineSpace = Space;
}

int32_t TCustomEditor::ModifyStrMass(int32_t& AMassIndex, int64_t& PreLen, int32_t StartIndex, int32_t TotalIndex,
                                     int64_t TotalMass, bool DoShow, TEditProgressForm* AProgress)
{
    return ::ModifyStrMass(this, AMassIndex, PreLen, StartIndex, TotalIndex, TotalMass, DoShow, AProgress);
}
void TCustomEditor::ModifyStrMassSerial(int32_t FromMassIndex, int32_t ToMassIndex)
{
    ::ModifyStrMassSerial(this, FromMassIndex, ToMassIndex);
}
void TCustomEditor::ModifyLastStrMass() { ::ModifyLastStrMass(this); }
void TCustomEditor::ModifyCurStrMass() { ::ModifyCurStrMass(this); }
void TCustomEditor::MoveStrMassEndLineToNext(int32_t Index, int32_t N) { ::MoveStrMassEndLineToNext(this, Index, N); }
void TCustomEditor::MoveStrMassTopLineToPrior(int32_t Index, int32_t N) { ::MoveStrMassTopLineToPrior(this, Index, N); }
void TCustomEditor::ModifyVisibleFirstInfoB(int32_t MassIndex, int32_t Lines, int32_t Kind, int32_t Chars,
                                            int32_t Returns)
{
    ::ModifyVisibleFirstInfoB(this, MassIndex, Lines, Kind, Chars, Returns);
}
void TCustomEditor::InsertStrToMass(const QString& Text, int64_t ACharIndex, int32_t MassIndex, int32_t LinePos,
                                    int32_t Pos)
{
    ::InsertStrToMass(this, Text, ACharIndex, MassIndex, LinePos, Pos);
}
void TCustomEditor::InsertLinesToMass(const QString& Text, int64_t ACharIndex, int32_t MassIndex, int32_t LinePos,
                                      int32_t Pos)
{
    ::InsertLinesToMass(this, Text, ACharIndex, MassIndex, LinePos, Pos);
}
void TCustomEditor::OverWriteCurStrToMass(const QString& Text, int64_t ACharIndex, int32_t MassIndex, int32_t Pos)
{
    ::OverWriteCurStrToMass(this, Text, ACharIndex, MassIndex, Pos);
}
void TCustomEditor::DeleteStr(int64_t ACharIndex, int32_t MassIndex, int32_t LinePos, int32_t Return, int32_t Top,
                              int32_t X, int32_t Count)
{
    ::DeleteStr(this, ACharIndex, MassIndex, LinePos, Return, Top, X, Count);
}
void TCustomEditor::DeleteSerial(int64_t ACharIndex, int32_t StartMassIndex, int32_t StartLinePos,
                                 int32_t StartReturn, int32_t StartTop, int32_t StartX, int32_t StopMassIndex,
                                 int32_t StopLinePos, int32_t StopReturn, int32_t StopTop, int32_t StopX)
{
    ::DeleteSerial(this, ACharIndex, StartMassIndex, StartLinePos, StartReturn, StartTop, StartX, StopMassIndex,
                   StopLinePos, StopReturn, StopTop, StopX);
}
void TCustomEditor::SetCurLineStrToStrMass() { ::SetCurLineStrToStrMass(this); }
void TCustomEditor::SetCurLineInfoToStrMass() { ::SetCurLineInfoToStrMass(this); }
char16_t TCustomEditor::GetCurChar() { return ::GetCurChar(this); }
char16_t TCustomEditor::GetPreChar() { return ::GetPreChar(this); }
uint32_t TCustomEditor::GetCurChar2() { return ::GetCurChar2(this); }
uint32_t TCustomEditor::GetPreChar2() { return ::GetPreChar2(this); }
void TCustomEditor::GetCurString(int32_t Count, QString& S) { ::GetCurString(this, Count, S); }
void TCustomEditor::GetPreString(int32_t Count, QString& S) { ::GetPreString(this, Count, S); }
void TCustomEditor::GetIndent(QString& S) { ::GetIndent(this, S); }
int64_t TCustomEditor::InvalidStartCharY(int64_t CharY) { return ::InvalidStartCharY(this, CharY); }
void TCustomEditor::SaveListInfo() { ::SaveListInfo(this); }
bool TCustomEditor::LoadListInfo(TEditors* AEditors) {
    return ::LoadListInfo(this, AEditors);
}
void TCustomEditor::SaveListInfo_SearchInfo(const QString& ADir) { ::SaveListInfo_SearchInfo(this, ADir); }
bool TCustomEditor::LoadListInfo_SearchInfo(const QString& ADir) { return ::LoadListInfo_SearchInfo(this, ADir); }
void TCustomEditor::LoadBefore() { ::LoadBefore(this); }
void TCustomEditor::LoadAfter(int16_t ACursor) { ::LoadAfter(this, ACursor); }
void TCustomEditor::DeleteRepeatedSameLines(bool SkipReturn) { ::DeleteRepeatedSameLines(this, SkipReturn); }
