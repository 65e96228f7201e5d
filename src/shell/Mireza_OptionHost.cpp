/*
 * Answers the option holder's questions about the main window, the work-file panel and the open
 * documents, and passes its requests on to them. The host object has no state of its own: each
 * method fetches the form or the shared flags at the moment of the call. Without a main window or
 * panel, queries give null, zero, false or an empty value, and nearly all requests do nothing.
 */
#include "Mireza_OptionHost.h"

#include "EditorMainF.h"
#include "Mireza_Datas.h"
#include "documents/ChildEditorF.h"
#include "settings/OptionF.h"
#include "workfolders/WorkFilerF.h"

#include <algorithm>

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
    // The exception among the requests: without a main window the choice is stored in ShellDatas
    // rather than dropped.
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
    void PopupUseOptionMenu(const QPoint& Pos) override {
        if (TEditorMainForm* main = EditorMainForm()) main->PopupMenu_UseOptionA(Pos);
    }
    void SetCaption_Option() override {
        if (TEditorMainForm* main = EditorMainForm()) main->SetCaption_Option();
    }
    void ShowExt_OptionFile(QWidget* AControl) override {
        if (TEditorMainForm* main = EditorMainForm()) main->SetExt_OptionFile(AControl);
    }
    // Needs the main window only; the status bar is set first, then the caret position is drawn.
    void RefreshStatus() override {
        if (TEditorMainForm* main = EditorMainForm()) {
            main->SetStatusBar();
            main->DrawEditorCaretPos();
        }
    }
    bool DiskFileOpening() override { return ShellDatas().DiskFileOpening; }
    bool FileRenaming() override { return ShellDatas().FileRenaming; }
    bool IsWordWrap_FileRenaming() override { return ChildEditorDatas().IsWordWrap_FileRenaming; }
    QStringList OpenWindowFiles() override {
        TEditorMainForm* main = EditorMainForm();
        return main ? main->FWindowTabStr : QStringList();
    }
    // A null result means either that no main window exists or that the lookup by file name gave
    // none; WorkFileRows uses it as its test for an open document.
    TOptionWindow* WindowOf(const QString& FileName) override {
        TEditorMainForm* main = EditorMainForm();
        return main ? main->GetChildFormFrom(FileName) : nullptr;
    }
    TOptionWindow* ActiveWindow() override {
        TEditorMainForm* main = EditorMainForm();
        return main ? main->ActiveChildForm() : nullptr;
    }
    void OpenFile(const QString& FileName) override {
        if (TEditorMainForm* main = EditorMainForm()) main->OpenFile(FileName, FileName, ccAuto);
    }
    void CloseFile(const QString& FileName) override {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // The window was opened only to take the options.
        ShellDatas().DoCloseAfterOpen = true;
        // The destructor lowers the flag even if CloseFile throws; left raised, it would still be
        // in force for later opens and closes. It sets false and does not restore an earlier
        // value, so these calls are not meant to nest.
        struct Reset {
            ~Reset() { ShellDatas().DoCloseAfterOpen = false; }
        } reset;
        main->CloseFile(FileName);
    }
    // The rows keep the panel's order. A row's Caption serves as the file name in the window
    // lookup, and the last value is false for every row.
    std::vector<TWorkFileRow> WorkFileRows() override {
        std::vector<TWorkFileRow> rows;
        const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        if (!panel) return rows;
        for (const TWorkFilerForm::TRow& r : panel->WorkFileListView)
            rows.push_back({r.Caption, WindowOf(r.Caption) != nullptr, r.Selected, false});
        return rows;
    }
    // Rewrites the mark of every row, not just the named ones, so an empty list clears the whole
    // selection. Names must match the Caption exactly, letter case included. The focused name is
    // ignored.
    void SelectWorkFiles(const QStringList& FileNames, const QString& /*Focused*/) override {
        TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        if (!panel) return;
        for (TWorkFilerForm::TRow& r : panel->WorkFileListView)
            r.Selected = std::any_of(FileNames.begin(), FileNames.end(),
                                     [&](const QString& n) { return n == r.Caption; });
    }
    void ShowListEditForm(uint8_t AType, QWidget* AControl, QWidget* AForm) override {
        if (TEditorMainForm* main = EditorMainForm()) main->ShowListEditForm(AType, AControl, AForm);
    }
};

} // namespace

void InstallOptionHost() {
    // Static because only its address is handed over, and that address has to stay valid after
    // this function returns. A repeated call passes the same object again.
    static TMainOptionHost host;
    SetOptionHost(&host);
}
