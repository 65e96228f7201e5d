#include "Mireza_OptionHost.h"

#include "EditorMainF.h"
#include "Mireza_Datas.h"
#include "documents/ChildEditorF.h"
#include "settings/OptionF.h"
#include "workfolders/WorkFilerF.h"

namespace {

class TMainOptionHost final : public TOptionHost {
  public:
    QWidget* MainWindow() override { return EditorMainForm(); }
    int32_t UseMDIChildCount() override {
        TEditorMainForm* main = EditorMainForm();
        return main ? int32_t(main->ChildForms().size()) : 0;
    }
    bool TextWindowActive() override {
        TEditorMainForm* main = EditorMainForm();
        return main && main->ActiveChildForm();
    }
    bool WorkFilerExists() override { return WorkFilerDatas().WorkFilerForm != nullptr; }
    int32_t WorkFilerCount() override {
        const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        return panel ? int32_t(panel->WorkFileListView.size()) : 0;
    }
    void SetOptionSelectMethod(uint8_t Index) override {
        if (TEditorMainForm* main = EditorMainForm())
            main->SetOptionSelectMethod(Index);
        else
            ShellDatas().OptionSelectMethod = Index;
    }
    QString GetUseOptionName() override {
        TEditorMainForm* main = EditorMainForm();
        return main ? main->GetUseOptionName() : QString();
    }
    void RefreshStatus() override {
        if (TEditorMainForm* main = EditorMainForm()) {
            main->SetStatusBar();
            main->DrawEditorCaretPos();
        }
    }
    bool DiskFileOpening() override { return ShellDatas().DiskFileOpening; }
    void ApplyOptionsToChildForm() override {
        // The active window takes the current block; the other ranges come with the apply page.
        TEditorMainForm* main = EditorMainForm();
        TOptionForm* options = OptionDatas().OptionForm;
        if (!main || !options || options->FApplicationRange != 1) return;
        if (TChildEditorForm* child = main->ActiveChildForm()) options->ApplyOptions(child->ChildEditor);
    }
};

} // namespace

void InstallOptionHost() {
    static TMainOptionHost host;
    SetOptionHost(&host);
}
