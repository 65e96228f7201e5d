#include "workfolders/DefaultWorkDirDialogs.h"

#include "foundation/M_FileNames.h"
#include "foundation/M_Msgs.h"
#include "platform/Places.h"

#include <QFileInfo>
#include <QLabel>
#include <memory>

#include "workfolders/IndWorkDirListEditF.h"

QString TDefaultWorkDirDialogs::PickWorkDir(const TWorkDirRequest& Request) {
    const QString dir = Request.CurrentDir.isEmpty() ? Request.InitialDir : Request.CurrentDir;
    if (dir.isEmpty()) {
        MessageDlgCenterPos(Request.Title + QStringLiteral("が決まっていません。"), mtWarning, mbOKOnly, mbOK,
                            Request.Owner);
        return {};
    }
    if (!QFileInfo(dir).isDir() && !plat::MakePrivateDir(dir)) {
        MessageDlgCenterPos(Request.Title + QStringLiteral("\r\n") + GetMsg_Dir_FileName(dir) +
                                QStringLiteral("\r\nを作ることができません。"),
                            mtWarning, mbOKOnly, mbOK, Request.Owner);
        return {};
    }
    return dir;
}

void TDefaultWorkDirDialogs::ConfirmWorkDirs(const QString& Text, const QStringList& Folders, QWidget* Owner) {
    auto viewer = std::make_unique<TIndWorkDirListEditForm>(GetOwnerHandle(Owner));
    viewer->DialogParent = Owner;
    viewer->IndWorkDirNameLabel->setText(Text);
    viewer->Confirm_Doing = true;
    viewer->ConfirmWorkDirs = Folders;
    viewer->exec();
}

void InstallDefaultWorkDirDialogs() {
    static TDefaultWorkDirDialogs defaults;
    if (IWorkDirDialogs* installed = SetWorkDirDialogs(&defaults)) SetWorkDirDialogs(installed);
}
