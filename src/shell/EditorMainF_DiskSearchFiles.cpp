// Showing the found-files window from the result-list menu, and the file-name copy it offers.
#include "EditorMainF_DiskSearchFiles.h"

#include "EditorMainF.h"

#include "foundation/M_SysUtils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "search/dialogs/DiskSearchFilesF.h"
#include "search/dialogs/DiskSearchListF.h"
#include "tools/CopyFileNameF.h"
#include "shell/EditorMainF_DiskSearchList.h"

void DSL_ShowSearchFileListItemClick(TEditorMainForm* Main) { ShowDiskSearchFilesForm(Main); }

void ShowDiskSearchFilesForm(TEditorMainForm* Main) {
    Main->repaint();
    if (IsAppWorking()) return;
    ReportErrors("EditorMainF", "ShowDiskSearchFileForm", Main, [&] {
        if (TDiskSearchListForm* result = DiskSearchDatas().DiskSearchListForm) {
            // Nothing is opened while the result list is busy.
            if (result->DSL_Working) return;
            if (!result->Showing) {
                // A result list that exists but is hidden is shown first. Showing is read again
                // after the wait, and the command gives up if the list still did not appear.
                ShowDiskSearchListItemClick(Main);
                Delay(250);
                if (!result->Showing) return;
            }
        }
        if (IsDialogBoxOpening(QStringLiteral("DiskSearchFiles"), QStringLiteral("[検索ファイル]"))) return;
        TDiskSearchDatas& d = DiskSearchDatas();
        // Made on first use and kept in the shared record, so later calls bring the same window
        // forward again.
        if (!d.DiskSearchFilesForm) d.DiskSearchFilesForm = new TDiskSearchFilesForm(Main);
        TDiskSearchFilesForm* f = d.DiskSearchFilesForm;
        // Set before the window is shown. Below, a minimized window is restored and a hidden one
        // is placed on the main window, while one already visible keeps its position.
        f->ShowFromMenu = true;
        if (f->isMinimized())
            f->showNormal();
        else if (!f->isVisible())
            SetPosOnControl(f, Main);
        f->show();
        f->raise();
        f->activateWindow();
    });
}

// Without a control the dialog is given the main window instead.
void ShowCopyFileNameForm(TEditorMainForm* Main, const QString& AFileName, QWidget* AControl) {
    ShowCopyFileNameDialog(AFileName, AControl ? AControl : Main);
}

void DSL_CopyFileNameItemClick(TEditorMainForm* Main) {
    if (!Main || IsAppWorking()) return;
    // Both shared values must be set before the dialog opens; the file name passed along is empty,
    // and the result list, if there is one, serves as the control.
    TempCopyFileNameShowType = cfnsDSL;
    TempStandardForm_CopyFileName = nullptr;
    QWidget* list = DiskSearchDatas().DiskSearchListForm;
    ShowCopyFileNameForm(Main, QString(), list ? list : static_cast<QWidget*>(Main));
}
