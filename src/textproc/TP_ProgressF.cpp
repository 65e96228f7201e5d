#include "TP_ProgressF.h"

void TTP_ProgressForm::ShowFileName(const QString&, const QString&, const QString&, const QString&) {}
void TTP_ProgressForm::ShowWork(int32_t) {}
void TTP_ProgressForm::ShowResult(const QString&) {}
void TTP_ProgressForm::ShowInfo(int64_t, int64_t) {}

TTP_ProgressForm*& TP_ProgressForm() {
    static TTP_ProgressForm* Form = nullptr;
    return Form;
}
