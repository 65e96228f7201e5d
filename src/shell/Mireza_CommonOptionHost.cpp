#include "Mireza_CommonOptionHost.h"

#include <QFont>
#include <QTabBar>
#include <QToolBar>

#include "EditorMainF.h"
#include "editor/editing/DiskSearchLists.h"
#include "search/dialogs/DiskSearchListF.h"
#include "settings/CommonOptionF.h"
#include "workfolders/WorkFilerF.h"

namespace {

QToolBar* TabStrip(TEditorMainForm* Main) {
    return Main ? Main->findChild<QToolBar*>(QStringLiteral("FileNameTabToolBar")) : nullptr;
}

class TMainCommonOptionHost final : public TCommonOptionHost {
  public:
    bool MainFormExists() const override { return EditorMainForm() != nullptr; }
    void HideWindowTabPanel() override {
        if (QToolBar* strip = TabStrip(EditorMainForm())) strip->hide();
    }
    void SetWindowTab() override {
        if (TEditorMainForm* main = EditorMainForm()) main->SetWindowTab();
    }
    bool WindowTabVisible() const override {
        TEditorMainForm* main = EditorMainForm();
        const QToolBar* strip = TabStrip(main);
        return strip && !strip->isHidden() && main->FileNameTabControl;
    }
    void SetWindowTabStyle(uint8_t Type, const QFont& Font, int32_t PanelHeight) override {
        TEditorMainForm* main = EditorMainForm();
        if (!main || !main->FileNameTabControl) return;
        QTabBar* tabs = main->FileNameTabControl;
        // Flat buttons and buttons draw no tab base line; tabs do.
        tabs->setDrawBase(Type == 2);
        tabs->setDocumentMode(Type == 0);
        tabs->setFont(Font);
        tabs->setMinimumHeight(PanelHeight);
        main->ResetWindowTabFileName();
    }
    void SetAllWindowNames() override {
        if (TEditorMainForm* main = EditorMainForm()) main->SetAllWindowNames();
    }
    void SetStatusBar() override {
        if (TEditorMainForm* main = EditorMainForm()) main->SetStatusBar();
    }
    void DrawEditorCaretPos() override {
        if (TEditorMainForm* main = EditorMainForm()) main->DrawEditorCaretPos();
    }
    TSearch* SearchObject() override {
        TEditorMainForm* main = EditorMainForm();
        return main ? main->FSearch : nullptr;
    }
    TEditors* DiskSearchList() override {
        TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm;
        return form ? form->List() : nullptr;
    }
    bool WorkFilerExists() const override { return WorkFilerDatas().WorkFilerForm != nullptr; }
    bool WorkFilerConfirmDelete() const override {
        const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        return panel && panel->ConfirmDelete_Size_Checked;
    }
    void SetWorkFilerConfirmDelete(bool Checked) override {
        if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm) panel->ConfirmDelete_Size_Checked = Checked;
    }
};

} // namespace

void InstallCommonOptionHost() {
    static TMainCommonOptionHost host;
    SetCommonOptionHost(&host);
}
