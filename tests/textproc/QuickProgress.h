// The progress window of a text-processing run whose end returns at once (no wait for the user); it
// records the step codes and result texts it was given and can ask for a stop at a step.
#pragma once

#include "M_TextProcessings.h"
#include "TP_ProgressF.h"

#include <QList>
#include <QStringList>

struct QuickProgress : TTP_ProgressForm {
    QList<int32_t> Works;
    QStringList Results;
    int32_t StopAtWork = -1;
    QString StopAtResult;  // a stop is asked when this text is shown (none when empty)
    int Stops = 0;
    void ShowWork(int32_t Step) override {
        Works << Step;
        if (Step == StopAtWork) TextProcessingDatas().TP_Stop = true;
        TTP_ProgressForm::ShowWork(Step);
    }
    void ShowResult(const QString& S) override {
        Results << S;
        if (!StopAtResult.isEmpty() && S == StopAtResult) TextProcessingDatas().TP_Stop = true;
        TTP_ProgressForm::ShowResult(S);
    }
    void Stop() override {
        ++Stops;
        if (!Finished) SetStop();
        DoClose = true;
        hide();
    }
};
