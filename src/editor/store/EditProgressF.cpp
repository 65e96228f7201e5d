#include "EditProgressF.h"

#include <QFileInfo>

#include "Editors.h"
#include "M_Msgs.h"

namespace {
// A whole number with "," every three digits, as "%0.0n" writes it.
QString ThousandsText(int64_t v)
{
    QString digits = QString::number(v < 0 ? -v : v);
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, u',');
    return v < 0 ? QStringLiteral("-") + digits : digits;
}
}  // namespace

void TEditProgressForm::StartProgress(QWidget*, const QString&, int32_t, TEditProgress, bool, bool, int32_t, bool,
                                      int64_t AMax, const QString&)
{
    Max = AMax;
    Position = 0;
    Result = true;
}

void TEditProgressForm::SetProgressStep(int64_t Step)
{
    if (Position < Max) Position += Step;
}

void TEditProgressForm::SetLabelData(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t) {}

void TEditProgressForm::StopProgress() { DoShowForm = false; }

void TEditProgressForm::GetSerialNumber(int64_t Index, int64_t Count, QString& S)
{
    S = QStringLiteral(" ") + ThousandsText(Index) + QStringLiteral(" / ") + ThousandsText(Count) +
        QStringLiteral(" : ");
}

void TEditProgressForm::GetUseFileName(const QString& FileName, QString& S) { S = FileName; }

namespace {
TEditProgressForm* (*progressFactory)() = nullptr;
TEditProgressForm* recordedProgress = nullptr;
}  // namespace

TEditProgressForm* RecordedEditProgress() { return recordedProgress; }

void CloseRecordedEditProgress()
{
    if (recordedProgress && recordedProgress->DoShowForm) recordedProgress->StopProgress();
}

void SetEditProgressFactory(TEditProgressForm* (*Factory)()) { progressFactory = Factory; }

bool Create_Progress(TEditProgressForm*& Form, const QString&)
{
    Form = progressFactory ? progressFactory() : new TEditProgressForm;
    recordedProgress = Form;
    return Form != nullptr;
}

void ShowProgress(bool DoShow, TEditProgressForm* Form, bool& Stop, int64_t Step)
{
    if (!DoShow || !Form) return;
    Form->SetProgressStep(Step);
    if (!Stop && !Form->Result) Stop = true;
}

void Finalize_Progress(bool DoShow, TEditProgressForm*& Form)
{
    if (DoShow && Form) Form->StopProgress();
    if (Form == recordedProgress) recordedProgress = nullptr;
    delete Form;
    Form = nullptr;
}

void ResetLastInfo(TCustomEditor* Editor, PStrMass Mass, bool DoAdd)
{
    if (!Editor || !Editor->FCommon || !Mass) return;
    TCommonData& c = *Editor->FCommon;
    const int64_t sign = DoAdd ? 1 : -1;
    c.C_LastCharIndex += sign * Mass->CharCount;
    c.C_LastLine += sign * Mass->LineCount;
    c.C_LastReturnCharY += sign * Mass->ReturnCount;
}

bool CalcSerialFilesInfo(TCustomEditor* Editor, TSerialFilesInfo& Info)
{
    Info.SF_FileSize = 0;
    auto& list = Info.SF_SerialFiles;
    for (size_t i = 0; i < list.size();) {
        // The size is read as it stands: no attribute is changed to read it.
        const QFileInfo fi(list[i].SFL_FileName);
        const int64_t size = fi.isFile() ? fi.size() : 0;
        Info.SF_FileSize += size;
        if (size == 0) list.erase(list.begin() + qsizetype(i));
        else ++i;
    }
    const bool wrapped = Editor && Editor->FCommon && Editor->FCommon->C_WordWrap;
    Info.SF_DoShow = Info.SF_FileSize > (wrapped ? 524288 : 1048576);
    if (list.empty()) {
        DoMessageBeep(0x30);
        MessageDlgCenterPos(QStringLiteral("読み込むファイルが存在しません。"), mtInformation, mbOKOnly, mbOK,
                            Editor ? Editor->GetEditControl() : nullptr);
        return false;
    }
    return true;
}

void GetFilesListInfo(const std::vector<TSerialFilesListInfo>& List, int32_t& AIndex, QString& AFileName,
                      TCharacterCodeType& ACharCode, int32_t& ALineEndCodeSet)
{
    ACharCode = ccNone;
    ALineEndCodeSet = -1;
    const int32_t count = int32_t(List.size());
    while (AIndex < count) {
        while (!QFileInfo(AFileName).isFile()) {
            if (AIndex + 1 < count) {
                ++AIndex;
                AFileName = List[size_t(AIndex)].SFL_FileName;
            } else {
                AFileName.clear();
                break;
            }
        }
        if (AFileName.isEmpty()) return;
        ACharCode = List[size_t(AIndex)].SFL_CharCode;
        ALineEndCodeSet = List[size_t(AIndex)].SFL_LineEndCodeSet;
        if (ACharCode != ccBinary) return;
        if (AIndex + 1 >= count) {
            AFileName.clear();
            return;
        }
        ++AIndex;
        AFileName = List[size_t(AIndex)].SFL_FileName;
    }
}

void ShowProgressLabel2(TCustomEditor* Editor, TEditProgressForm* Form, const std::vector<TSerialFilesListInfo>& List,
                        int32_t Index)
{
    if (!Form || !Editor || !Editor->FCommon || Index < 0 || Index >= int32_t(List.size())) return;
    QString name;
    Form->GetUseFileName(List[size_t(Index)].SFL_FileName, name);
    switch (Editor->FCommon->C_FileInsertType) {
    case fitSingle: Form->Label2 = name; break;
    case fitPlural:
    case fitDivided: {
        QString num;
        TEditProgressForm::GetSerialNumber(int64_t(Index) + 1, int64_t(List.size()), num);
        Form->Label2 = num + name;
        break;
    }
    default: break;
    }
}
