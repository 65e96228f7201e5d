// The file viewer's find, find next and direction items: the same main-window commands as a
// document window's, for the viewer's editor control.
#include "FileViewerF.h"

#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "search/M_Searchs.h"
#include "shell/EditorMainF.h"

#include <QAction>

void TFileViewerForm::FV_FindItemClick() {
    if (TEditorMainForm* main = EditorMainForm()) main->SetSearchObject(TSearchType::stSearch, swViewFile, true);
}

void TFileViewerForm::FV_FindNextItemClick() {
    if (TEditorMainForm* main = EditorMainForm()) main->DoFindNext(this, swViewFile);
}

void TFileViewerForm::FV_ChangeFindDirItemClick() {
    if (TEditorMainForm* main = EditorMainForm()) main->ChangeFindDir(FileViewer, swViewFile);
}

void TFileViewerForm::MakeSearchItems() {
    // The viewer's document searches with the program's search object.
    if (TEditorMainForm* main = EditorMainForm(); main && FileViewer && FileViewer->MainEditor())
        FileViewer->MainEditor()->FCommon->C_SearchObject = main->FSearch;
    const struct {
        const char* Name;
        void (TFileViewerForm::*Handler)();
    } rows[] = {{"FV_FindItem", &TFileViewerForm::FV_FindItemClick},
                {"FV_FindNextItem", &TFileViewerForm::FV_FindNextItemClick},
                {"FV_ChangeFindDirItem", &TFileViewerForm::FV_ChangeFindDirItemClick}};
    for (const auto& r : rows) {
        QAction* a = FileViewMenuItem(QString::fromUtf8(r.Name));
        if (!a) continue;
        a->setProperty("Unbuilt", false);
        a->setEnabled(true);
        const auto handler = r.Handler;
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }
}
