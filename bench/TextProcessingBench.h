// What the text-processing benchmarks share: message boxes answered at once and a progress window
// that does not wait for the user at the end of a run.
#pragma once

#include "foundation/M_Msgs.h"
#include "textproc/TP_ProgressF.h"

namespace bench {

// Every box is answered with its default: a benchmark never waits on one.
class DefaultPresenter : public IMessagePresenter {
  public:
    int Present(const TMessageRequest& r) override { return MsgDlgBtnResult(r.DefaultButton); }
};

// The run's window; its end returns at once instead of waiting for the user.
struct QuickProgress : TTP_ProgressForm {
    void Stop() override {
        if (!Finished) SetStop();
        DoClose = true;
        hide();
    }
};

} // namespace bench
