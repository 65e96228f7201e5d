// A message-box presenter for tests: records every box (caption, text, kind, buttons) and answers
// with preset results in order, then with the box's default button. Installed for its lifetime.
#pragma once

#include "M_Msgs.h"

#include <deque>
#include <vector>

class ScriptedResponder : public IMessagePresenter {
public:
    ScriptedResponder() { previous_ = SetMessagePresenter(this); }
    ~ScriptedResponder() override { SetMessagePresenter(previous_); }
    ScriptedResponder(const ScriptedResponder&) = delete;
    ScriptedResponder& operator=(const ScriptedResponder&) = delete;

    // Queues the answers the next boxes give, in order.
    ScriptedResponder& Answer(std::initializer_list<int> results) {
        answers_.insert(answers_.end(), results);
        return *this;
    }
    int Present(const TMessageRequest& r) override {
        Shown.push_back(r);
        if (answers_.empty()) return MsgDlgBtnResult(r.DefaultButton);
        int a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // The text of the last box shown, or an empty text.
    QString LastText() const { return Shown.empty() ? QString() : Shown.back().Text; }

    std::vector<TMessageRequest> Shown;

private:
    std::deque<int> answers_;
    IMessagePresenter* previous_ = nullptr;
};
