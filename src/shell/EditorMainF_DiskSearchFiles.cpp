// Showing the found-files window from the result-list menu, and the file-name copy it offers.
#include "EditorMainF.h"

#include <QApplication>
#include <QClipboard>

#include "foundation/M_SysUtils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "search/dialogs/DiskSearchFilesF.h"
#include "search/dialogs/DiskSearchListF.h"
#include "shell/EditorMainF_DiskSearchList.h"

void TEditorMainForm::DSL_ShowSearchFileListItemClick() { ShowDiskSearchFilesForm(); }

void TEditorMainForm::ShowDiskSearchFilesForm() {
    repaint();
    if (IsAppWorking()) return;
    ReportErrors("EditorMainF", "ShowDiskSearchFileForm", this, [&] {
        if (TDiskSearchListForm* result = DiskSearchDatas().DiskSearchListForm) {
            if (result->DSL_Working) return;
            if (!result->Showing) {
                ShowDiskSearchListItemClick(this);
                Delay(250);
                if (!result->Showing) return;
            }
        }
        if (IsDialogBoxOpening(QStringLiteral("DiskSearchFiles"), QStringLiteral("[検索ファイル]"))) return;
        TDiskSearchDatas& d = DiskSearchDatas();
        if (!d.DiskSearchFilesForm) d.DiskSearchFilesForm = new TDiskSearchFilesForm(this);
        TDiskSearchFilesForm* f = d.DiskSearchFilesForm;
        f->ShowFromMenu = true;
        if (f->isMinimized())
            f->showNormal();
        else if (!f->isVisible())
            SetPosOnControl(f, this);
        f->show();
        f->raise();
        f->activateWindow();
    });
}

void TEditorMainForm::ShowCopyFileNameForm(const QString& AFileName, QWidget* /*AControl*/) {
    if (!AFileName.isEmpty()) QApplication::clipboard()->setText(AFileName);
}
