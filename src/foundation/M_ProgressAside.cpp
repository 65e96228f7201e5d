/*
 * Keeps one list of registered windows and one count of live TProgressAside objects, both function
 * statics shared by the free functions and the class. The constructor raises the count, collects
 * the visible windows and hides them; the destructor lowers the count and passes the survivors to
 * their Restore. Widgets belong to the GUI thread, and so do these calls.
 */
#include "M_ProgressAside.h"

#include <algorithm>

namespace {

struct ProgressWindow {
    QPointer<QWidget> Window;
    TProgressRestore Restore;
};

std::vector<ProgressWindow>& progressWindows() {
    static std::vector<ProgressWindow> windows;
    return windows;
}

int& boxDepth() {
    static int depth = 0;
    return depth;
}

} // namespace

void RegisterProgressWindow(QWidget* Window, TProgressRestore Restore) {
    if (!Window) return;
    // Dropping an earlier entry first keeps one entry per window, so a second registration
    // replaces the Restore.
    UnregisterProgressWindow(Window);
    progressWindows().push_back({Window, std::move(Restore)});
}

void UnregisterProgressWindow(QWidget* Window) {
    auto& all = progressWindows();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [&](const ProgressWindow& p) { return !p.Window || p.Window == Window; }),
              all.end());
}

bool MessageBoxShowing() {
    return boxDepth() > 0;
}

TProgressAside::TProgressAside(bool Error) : error_(Error) {
    // A count, not a flag: with two nested boxes it goes 1, 2, 1, and MessageBoxShowing stays true
    // until the outer one ends.
    ++boxDepth();
    for (const ProgressWindow& p : progressWindows())
        if (p.Window && p.Window->isVisible()) hidden_.push_back(p.Window);
    // Hiding runs event handlers at once, so it waits until the walk over the shared list is done.
    for (QWidget* w : hidden_)
        w->hide();
}

TProgressAside::~TProgressAside() {
    // Lowered before the loop, so that a Restore run for the last box already finds
    // MessageBoxShowing false.
    --boxDepth();
    for (const QPointer<QWidget>& w : hidden_) {
        if (!w) continue;
        // A Restore may register or unregister windows: the window is looked up afresh each time.
        const auto& all = progressWindows();
        const auto it =
            std::find_if(all.begin(), all.end(), [&](const ProgressWindow& p) { return p.Window == w; });
        if (it == all.end() || !it->Restore) continue;
        // A copy, because the call may change the list and so move or destroy the entry that holds
        // the function.
        const TProgressRestore restore = it->Restore;
        restore(w, error_);
    }
}

QWidget* TProgressAside::VisibleOwner(QWidget* Owner) const {
    while (Owner && std::find(hidden_.begin(), hidden_.end(), Owner->window()) != hidden_.end())
        Owner = Owner->window()->parentWidget();
    return Owner;
}
