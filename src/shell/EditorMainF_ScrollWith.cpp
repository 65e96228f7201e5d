// The other document windows follow the active one: scrolling and caret moves are repeated in
// every other showing document window that is neither minimised nor maximised.
#include "EditorMainF.h"

#include <QMdiSubWindow>

#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"

namespace {

// The editor control of a document window that follows the active one; nil for the active window
// itself and for a hidden, minimised or maximised one.
TEditors* FindEditor(const TEditorMainForm& Main, TChildEditorForm* AForm) {
    if (!AForm || AForm == Main.ActiveChildForm() || !AForm->isVisible()) return nullptr;
    const QWidget* frame = AForm->SubWindow() ? static_cast<QWidget*>(AForm->SubWindow()) : AForm;
    if (frame->isMinimized() || frame->isMaximized()) return nullptr;
    return AForm->ChildEditor;
}

// Calls Step on each following editor control; nothing with fewer than two document windows.
template <class Step> void EachFollower(const TEditorMainForm& Main, Step&& step) {
    const QList<TChildEditorForm*> forms = Main.ChildForms();
    if (forms.size() < 2) return;
    for (TChildEditorForm* f : forms)
        if (TEditors* e = FindEditor(Main, f)) step(e);
}

} // namespace

void TEditorMainForm::DoHorzScrollWith(int32_t DeltaCharX, TTimerActive TimerActive, bool IncreaseScroll,
                                       bool PageScrolling) {
    EachFollower(*this, [&](TEditors* e) { e->HorzScrollWith(DeltaCharX, TimerActive, IncreaseScroll, PageScrolling); });
}

void TEditorMainForm::DoVertScrollWith(int64_t DeltaCharY, TTimerActive TimerActive, bool IncreaseScroll,
                                       bool PageScrolling) {
    EachFollower(*this, [&](TEditors* e) { e->VertScrollWith(DeltaCharY, TimerActive, IncreaseScroll, PageScrolling); });
}

void TEditorMainForm::DoMoveCurCharXWith(int32_t DeltaCharX) {
    EachFollower(*this, [&](TEditors* e) { e->MoveCurCharXWith(DeltaCharX); });
}

void TEditorMainForm::DoMoveCurCharYWith(int64_t DeltaCharY) {
    EachFollower(*this, [&](TEditors* e) { e->MoveCurCharYWith(DeltaCharY); });
}

bool TEditorMainForm::CouldScrollWith() {
    bool could = true;
    EachFollower(*this, [&](TEditors* e) { could = could && e->CouldScroll(); });
    return could;
}
