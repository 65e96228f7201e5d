// What a search over open documents and work files asks of the main window: the document names of the
// window tab list, their windows, opening and closing them, and the work-file panel's rows.
#include "EditorMainF.h"

#include <QHeaderView>
#include <memory>

#include "ChildEditorF.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/M_ComCtrls.h"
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
            // The instance the row shows as having the document open; without one, the instance the
            // registry records.
            const QString shown = panel->Cell(i, TWorkFilerForm::kAppColumn);
            if (!TWorkFilerForm::IsSameApp(shown)) {
                row.App = shown;
            } else if (const int32_t app = RegisRead_AppNumberFrom(row.FullPath); app > 0) {
                row.App = QString::number(app);
            }
            row.Open = !panel->Cell(i, TWorkFilerForm::kOpenColumn).isEmpty();
            row.Selected = panel->WorkFileListView[size_t(i)].Selected;
            row.Number = ListItem_No(panel->Cell(i, TWorkFilerForm::kNoCol));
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
    void Start_DiskSearchFrom_WF() override {
        TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        if (!panel) return;
        // The run is the panel's operation also when the search dialog, left open after an earlier
        // run or closed by its OK, no longer holds the panel's mark.
        panel->From_WF_Type = 5;
        panel->Start_DiskSearchFrom_WF();
    }
    void Stop_DiskSearchFrom_WF() override {
        if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm) panel->Stop_DiskSearchFrom_WF();
    }
    void SetWorkFileSorting(bool On) override {
        if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm; panel && panel->ListView)
            panel->ListView->header()->setSectionsClickable(On);
    }
    void ShowWorkFileRow(int64_t ANumber) override {
        if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm)
            panel->ShowRow(panel->GetWorkFileListIndexFrom(ANumber));
    }
    QWidget* ProgressListForm(uint8_t ASearchObjectType) const override {
        // A search over work files stacks its progress window with the panel.
        TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        if ((ASearchObjectType == 2 || ASearchObjectType == 7) && panel && panel->isVisible()) return panel;
        return nullptr;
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
