/*
 * Resolves the window or editor control a command applies to and hands the keyboard focus back to
 * it. The lookups return null when there is no such window, and the two focus functions check
 * their target first, then handle events for a moment before the caller goes on.
 */
#include "Mireza_ActiveWindows.h"

#include "EditorMainF.h"
#include "EditorsControl.h"
#include "documents/ChildEditorF.h"
#include "documents/FileViewerF.h"
#include "foundation/M_Controls.h"
#include "foundation/M_SysUtils.h"
#include "search/dialogs/DiskSearchListF.h"

#include <QApplication>

namespace {
constexpr uint32_t kFocusSettle = 50;  // milliseconds of events after the focus moved
}  // namespace

TEditors* GetCSV_Editors(uint8_t ParentType) {
    switch (ParentType) {
    case 0:
    case 1: return GetActiveChildEditor();
    case 2: {
        const TFileViewerForm* viewer = ShownFileViewer();
        return viewer ? viewer->FileViewer : nullptr;
    }
    default: return nullptr;
    }
}

QWidget* GetParentControl() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return nullptr;
    if (QWidget* child = main->ActiveChildForm()) return child;
    return main;
}

void ActiveChild_SetFocus() {
    TEditors* editors = GetActiveChildEditor();
    if (!editors) return;
    QWidget* focused = QApplication::focusWidget();
    // A focus already in the active pane is left alone, which also skips the wait.
    if (focused && focused == static_cast<QWidget*>(editors->ActiveEditor())) return;
    ControlSetFocus(editors);
    Delay(kFocusSettle);
}

void DiskSearchList_SetFocus(const TDiskSearchListForm* Form) {
    // A Form other than the registered one fails the pointer comparison before its fields are
    // read.
    if (!Form || Form != DiskSearchDatas().DiskSearchListForm || !Form->Showing || !Form->DiskSearchList) return;
    ControlSetFocus(Form->DiskSearchList);
    Delay(kFocusSettle);
}
