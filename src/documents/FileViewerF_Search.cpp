// The file viewer's search items: the same main-window commands as a document window's, for the
// viewer's editor control.
#include "FileViewerF.h"

#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "editor/store/Search_Datas.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchDataF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_SmallDialogs.h"

#include <QAction>

// Passes the viewer's search commands on to the main window, which carries them out for the
// viewer's editor control. MakeSearchItems prepares this: it gives the control's document the main
// window's search object, then connects the menu actions, found by name, to the handlers. Every
// handler fetches the main window anew and does nothing when there is none. The handlers that
// change the word marking or apply stored search data call SetMenuItem_Enabled afterwards.
void TFileViewerForm::FV_FindItemClick() {
    if (TEditorMainForm* main = EditorMainForm()) main->SetSearchObject(TSearchType::stSearch, swViewFile, true);
}

void TFileViewerForm::FV_FindNextItemClick() {
    if (TEditorMainForm* main = EditorMainForm()) main->DoFindNext(this, swViewFile);
}

void TFileViewerForm::FV_ChangeFindDirItemClick() {
    if (TEditorMainForm* main = EditorMainForm()) main->ChangeFindDir(FileViewer, swViewFile);
}

void TFileViewerForm::FV_DoAccentSearchedWordItemClick() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    main->SetDoAccentSearchedWord(3, FileViewer, nullptr, FileViewMenuItem(QStringLiteral("FV_DoAccentSearchedWordItem")),
                                  FileViewMenuItem(QStringLiteral("FV_FindNextItem")),
                                  FileViewMenuItem(QStringLiteral("FV_FindItem")));
    // Comes after the call above, so that whatever it reads is the state the change left behind.
    SetMenuItem_Enabled();
}

void TFileViewerForm::FV_SearchInfoListItemClick() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    // Both fields lie in the dialogs' shared data and are not arguments of ShowSearchDataForm, so
    // they have to be set before the call.
    SearchDialogsDatas().TempSearchDataShowType = sdsViewer;
    SearchDialogsDatas().TempStandardForm_SearchData = nullptr;
    main->ShowSearchDataForm(this, FileViewer, swViewFile);
}

void TFileViewerForm::FV_RackSearchInfoApplyItemClick() {
    TEditorMainForm* main = EditorMainForm();
    // The main window is tested first, so SearchDataToApplyExists does not run without one.
    if (!main || !SearchDataToApplyExists(this)) return;
    // Set on the document's common data before the search data is applied, so the flag is already
    // on during ApplySearchDataTo.
    FileViewer->MainEditor()->FCommon->C_DoShowSearchDirMenuItem = true;
    main->ApplySearchDataTo(FileViewer, SearchState().SearchData_Temp, 3);
    SetMenuItem_Enabled();
}

void TFileViewerForm::FV_RackSearchInfoSaveItemClick() {
    TEditorMainForm* main = EditorMainForm();
    if (main && SearchDataToSaveExists(FileViewer)) main->SearchInfoSave(this, FileViewer, swViewFile);
}

void TFileViewerForm::FV_FreezeHotFoundItemClick() {
    if (TEditorMainForm* main = EditorMainForm()) main->DoFreezeHotFound(this);
}

void TFileViewerForm::FV_CopySearchWordItemClick() {
    if (TEditorMainForm* main = EditorMainForm()) main->DoCopySearchWord(this);
}

void TFileViewerForm::FV_MoveTopSearchWordItemClick() {
    if (TEditorMainForm* main = EditorMainForm()) main->MoveTopSearchWord();
}

void TFileViewerForm::FV_MoveBottomSearchWordItemClick() {
    if (TEditorMainForm* main = EditorMainForm()) main->MoveBottomSearchWord();
}

void TFileViewerForm::MakeSearchItems() {
    // The viewer's document searches with the program's search object.
    if (TEditorMainForm* main = EditorMainForm(); main && FileViewer && FileViewer->MainEditor())
        FileViewer->MainEditor()->FCommon->C_SearchObject = main->FSearch;
    // Pairs the name of a menu action with the member function it runs. The name is the look-up
    // key for FileViewMenuItem, so it must match the action's name exactly.
    const struct {
        const char* Name;
        void (TFileViewerForm::*Handler)();
    } rows[] = {{"FV_FindItem", &TFileViewerForm::FV_FindItemClick},
                {"FV_FindNextItem", &TFileViewerForm::FV_FindNextItemClick},
                {"FV_ChangeFindDirItem", &TFileViewerForm::FV_ChangeFindDirItemClick},
                {"FV_DoAccentSearchedWordItem", &TFileViewerForm::FV_DoAccentSearchedWordItemClick},
                {"FV_SearchInfoListItem", &TFileViewerForm::FV_SearchInfoListItemClick},
                {"FV_RackSearchInfoApplyItem", &TFileViewerForm::FV_RackSearchInfoApplyItemClick},
                {"FV_RackSearchInfoSaveItem", &TFileViewerForm::FV_RackSearchInfoSaveItemClick},
                {"FV_FreezeHotFoundItem", &TFileViewerForm::FV_FreezeHotFoundItemClick},
                {"FV_CopySearchWordItem", &TFileViewerForm::FV_CopySearchWordItemClick},
                {"FV_MoveTopSearchWordItem", &TFileViewerForm::FV_MoveTopSearchWordItemClick},
                {"FV_MoveBottomSearchWordItem", &TFileViewerForm::FV_MoveBottomSearchWordItemClick}};
    for (const auto& r : rows) {
        QAction* a = FileViewMenuItem(QString::fromUtf8(r.Name));
        // A name without an action is passed over, and the remaining rows are still connected.
        if (!a) continue;
        a->setProperty("Unbuilt", false);
        a->setEnabled(true);
        // The lambda needs its own copy of the pointer: rows is a local array and is gone by the
        // time an action is triggered.
        const auto handler = r.Handler;
        // Having this as the context object ends the connection with the form. Each run of this
        // method adds a further connection, so it must run once per action, or one trigger would
        // call the handler twice.
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }
}
