#include "Editors.h"

#include "Editors_Assist.h"
#include "Editors_Datas.h"
#include "Editors_Load.h"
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
    // The editing code keeps the line being edited in its own buffer; until it does, there is
    // nothing to write back.
    if (FCommon) FCommon->C_CurLineChanged = false;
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
