/*
 * Serves the CSV field window by passing its calls on to free functions or to the window that
 * ParentType selects: 1 for the active child, 2 for the shown viewer, with other values ignored.
 * Windows are looked up again at each call, so a missing one turns a save or a margin change into
 * a no-op.
 */
#include "Mireza_CSV_FieldHost.h"

#include "EditorMainF.h"
#include "Mireza_ActiveWindows.h"
#include "Mireza_SmallDialogs.h"
#include "documents/ChildEditorF.h"
#include "documents/FileViewerF.h"
#include "textproc/CSV_FieldHost.h"

namespace {

TChildEditorForm* ActiveChild() {
    TEditorMainForm* main = EditorMainForm();
    return main ? main->ActiveChildForm() : nullptr;
}

class TMainCSV_FieldHost final : public TCSV_FieldHost {
  public:
    TEditors* CSV_Editors(uint8_t ParentType) override { return GetCSV_Editors(ParentType); }
    // The leading :: reaches the free function; without it the member would call itself endlessly.
    uint8_t GetDelimiter(uint8_t Current, QWidget* Owner) override { return ::GetDelimiter(Current, Owner); }
    void Delete_CSV_ArrangeInfo_ActiveFile(QWidget* Owner) override {
        ::Delete_CSV_ArrangeInfo_ActiveFile(Owner);
    }
    void SaveCSVInfoes(uint8_t ParentType) override {
        if (ParentType == 1) {
            if (TChildEditorForm* child = ActiveChild()) child->SaveCSVInfoes_PartChildEditor();
        } else if (ParentType == 2) {
            if (TFileViewerForm* viewer = ShownFileViewer()) viewer->SaveCSVInfoes_FileViewer();
        }
    }
    void SetCSV_FieldVertMargin(uint8_t ParentType, int32_t Value) override {
        if (ParentType == 1) {
            if (TChildEditorForm* child = ActiveChild()) child->ChildPart_CSV_FieldVertMargin = Value;
        } else if (ParentType == 2) {
            if (TFileViewerForm* viewer = ShownFileViewer()) viewer->View_CSV_FieldVertMargin = Value;
        }
    }
    // With no viewer shown, the registered form is returned instead, which may be null.
    QWidget* FileViewerWindow() override {
        TFileViewerForm* shown = ShownFileViewer();
        return shown ? shown : FileViewerDatas().FileViewerForm;
    }
};

} // namespace

void InstallCSV_FieldHost() {
    // Static because the host is passed by address and must outlive this call.
    static TMainCSV_FieldHost host;
    SetCSV_FieldHost(&host);
}
