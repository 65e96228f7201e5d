/*
 * Implements two host interfaces on top of the application's live windows, one for the options
 * holder and one for the output-name dialog. Calls that need a window fetch it anew and do
 * nothing, or return false or null, when it is absent. The second host maps an option type to a
 * record inside an open dialog, which is then edited in place. InstallCommonOptionHost has to run
 * before either host can be reached.
 */
#include "Mireza_CommonOptionHost.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QTabBar>
#include <QToolBar>

#include "EditorMainF.h"
#include "Regis_Dlgs.h"
#include "documents/ChildEditorF.h"
#include "foundation/Mireza_Regis.h"
#include "Mireza_FolderPicks.h"
#include "editor/editing/DiskSearchLists.h"
#include "search/dialogs/DiskSearchListF.h"
#include "fileio/File_OpenF.h"
#include "fileio/File_PartOpenF.h"
#include "settings/CommonOptionF.h"
#include "settings/OtherFileNameOptionF.h"
#include "textproc/dialogs/CSV_EditF.h"
#include "textproc/dialogs/TextProcessingF.h"
#include "tools/ListEditF.h"
#include "workfolders/WorkFilerF.h"
#include "workfolders/WorkFolderScans.h"

namespace {

// Finds the strip by its object name among all descendants of Main. The toolbar must carry exactly
// this name, otherwise hiding it silently does nothing and WindowTabVisible reports false.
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
        // A non-null strip implies a non-null main, so main is dereferenced only after that test.
        // isHidden looks at the strip's own state: it still counts as visible while the main
        // window itself is not on screen.
        return strip && !strip->isHidden() && main->FileNameTabControl;
    }
    void SetWindowTabStyle(uint8_t Type, const QFont& Font, int32_t PanelHeight) override {
        TEditorMainForm* main = EditorMainForm();
        if (!main || !main->FileNameTabControl) return;
        QTabBar* tabs = main->FileNameTabControl;
        // Flat buttons and buttons draw no tab base line; tabs do.
        tabs->setDrawBase(Type == 2);
        // Type 0 gives document mode without a base line, type 1 neither, and type 2 the base line
        // alone.
        tabs->setDocumentMode(Type == 0);
        tabs->setFont(Font);
        // This is a minimum, so a tall font can still make the tabs higher than PanelHeight.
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
    // False also stands for a missing panel; WorkFilerExists tells the two cases apart.
    bool WorkFilerConfirmDelete() const override {
        const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        return panel && panel->ConfirmDelete_Size_Checked;
    }
    // Keeps the flag, which WorkFilerConfirmDelete reads, in step with the tick of the menu item.
    // The item may be absent while the panel exists, hence its own test.
    void SetWorkFilerConfirmDelete(bool Checked) override {
        TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        if (!panel) return;
        panel->ConfirmDelete_Size_Checked = Checked;
        if (panel->ConfirmDelete_Size_PopItem) panel->ConfirmDelete_Size_PopItem->setChecked(Checked);
    }
    void LoadBookMarkInfoAll() override { LoadWorkFileBookMarks(); }
    bool ShowOpenFileDlg() const override { return RegisRead_ShowOpenDlg(); }
    void SetShowOpenFileDlg(bool Show) override {
        TRegistry* reg = AppRegistry();
        // ControlsPath must end with its separator, because the sub-key name is appended directly.
        // If there is no registry object or the key does not open, the setting is dropped without
        // a message, and CloseKey is not called.
        if (!reg || !reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("OpenFile\\"), true)) return;
        reg->WriteBool(QStringLiteral("ShowOpenFileDlg"), Show);
        reg->CloseKey();
    }
    bool IsNewFileOpening() const override { return CheckIsNewFileOpening(); }
    bool GetFolder(QString& Dir, const QString& Comment, const QString& RegPath, QWidget* Owner) override {
        return ::GetFolder(Dir, Comment, RegPath, Owner);
    }
    void ShowListEditForm(uint8_t AType, QWidget* AControl, QWidget* AForm) override {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // Set before the call so that the form is already in place while ShowListEditForm runs;
        // without a main window the previous value stays.
        TempStandardForm_ListEdit = AForm;
        main->ShowListEditForm(AType, AControl, AForm);
    }
};

// The output-name dialog edits the record of the open dialog, the partial-open dialog, the
// text-processing dialog or the CSV editing window.
class TMainOtherFileNameOptionHost final : public TOtherFileNameOptionHost {
  public:
    // The pointer leads into the dialog object itself, so edits take effect there directly and it
    // must not be kept beyond the dialog's life. Null means that the dialog is not open or the
    // type is unknown.
    TOtherFileName_Infos* OwnerRecord(uint8_t OptionType) override {
        switch (OptionType) {
        case ofnoFile_Open:
            // The open dialog is found by scanning the top-level widgets, and the first match
            // wins; the other dialogs are reached through their registered form pointers.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = qobject_cast<TFile_OpenForm*>(w)) return &form->OtherFileName_Info;
            return nullptr;
        case ofnoFile_PartOpen: {
            TFile_PartOpenForm* form = File_PartOpenDatas().File_PartOpenForm;
            return form ? &form->OtherFileName_Info : nullptr;
        }
        case ofnoTextProcessing:
        // Both text-processing types share one form and therefore one record.
        case ofnoTextProcessing_Select: {
            TTextProcessingForm* form = TextProcessingFDatas().TextProcessingForm;
            return form ? &form->OtherFileName_Info : nullptr;
        }
        case ofnoCSV_Editing: {
            TCSV_EditForm* form = CSV_EditDatas().CSV_EditForm;
            return form ? &form->OtherFileName_Info : nullptr;
        }
        default:
            return nullptr;
        }
    }
    void ShowListEditForm(uint8_t AType, QWidget* AControl, QWidget* AForm) override {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        TempStandardForm_ListEdit = AForm;
        main->ShowListEditForm(AType, AControl, AForm);
    }
    bool GetFolder(QString& Dir, const QString& Comment, const QString& RegPath, QWidget* Owner) override {
        return ::GetFolder(Dir, Comment, RegPath, Owner);
    }
};

} // namespace

void InstallCommonOptionHost() {
    // Both hosts are static because only their addresses are handed over; a repeated call
    // registers the same two objects again.
    static TMainCommonOptionHost host;
    SetCommonOptionHost(&host);
    static TMainOtherFileNameOptionHost otherNameHost;
    SetOtherFileNameOptionHost(&otherNameHost);
}
