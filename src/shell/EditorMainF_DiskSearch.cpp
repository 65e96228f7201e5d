// What a search over open documents and work files asks of the main window: the document names of the
// window tab list, their windows, opening and closing them, and the work-file panel's rows.
#include "EditorMainF.h"

#include <memory>

#include "ChildEditorF.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "search/M_Searchs.h"
#include "workfolders/WorkFilerF.h"

namespace {

class TMainDiskSearchHost : public TDiskSearchHost {
  public:
    explicit TMainDiskSearchHost(TEditorMainForm* Main) : main_(Main) {}
    QStringList WindowTabNames() const override { return main_->FWindowTabStr; }
    QWidget* FindChildForm(const QString& AFileName) const override { return main_->GetChildFormFrom(AFileName); }
    void OpenFile(const QString& AFileName) override { main_->OpenFile(AFileName, AFileName); }
    void CloseFile(QWidget* AForm) override {
        if (auto* child = qobject_cast<TChildEditorForm*>(AForm); child && child->Common())
            main_->CloseFile(child->Common()->C_CurrentFileName);
    }
    std::vector<TWorkFileRow> WorkFileRows() const override {
        std::vector<TWorkFileRow> rows;
        const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        if (!panel) return rows;
        for (int32_t i = 0; i < int32_t(panel->WorkFileListView.size()); ++i) {
            TWorkFileRow row;
            row.FullPath = panel->Cell(i, TWorkFilerForm::kFullNameColumn);
            if (row.FullPath.isEmpty()) continue;
            // The instance that has the document open, as the registry records it.
            const int32_t app = RegisRead_AppNumberFrom(row.FullPath);
            if (app > 0) row.App = QString::number(app);
            row.Open = !panel->Cell(i, TWorkFilerForm::kOpenColumn).isEmpty();
            row.Selected = panel->WorkFileListView[size_t(i)].Selected;
            rows.push_back(row);
        }
        return rows;
    }
    QString AppNumber() const override { return QString::number(MirezaDatas().AppNumber); }
    void SetOpeningForSearch(bool On) override {
        if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm) panel->OpenFileFromWorkFiler = On;
    }
    bool SelectedRowsOnly() const override {
        const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        return panel && panel->From_WF_Type != 0;
    }
    uint8_t DocumentEditState(QWidget* AForm, double& SaveTime) const override {
        SaveTime = 0;
        auto* child = qobject_cast<TChildEditorForm*>(AForm);
        if (!child || !child->Common()) return 255;
        SaveTime = child->ChildSaveTime;
        return child->GetEditType();
    }

  private:
    TEditorMainForm* main_;
};

} // namespace

void TEditorMainForm::InstallDiskSearchHost(bool Install) {
    static std::unique_ptr<TMainDiskSearchHost> host;
    if (Install) {
        host = std::make_unique<TMainDiskSearchHost>(this);
        DiskSearchHost() = host.get();
    } else if (host && DiskSearchHost() == host.get()) {
        DiskSearchHost() = nullptr;
        host.reset();
    }
}
