#include "EditProgressF.h"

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
