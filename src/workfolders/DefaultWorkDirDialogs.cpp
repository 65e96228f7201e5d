#include "workfolders/DefaultWorkDirDialogs.h"

#include "foundation/M_FileNames.h"
#include "foundation/M_Msgs.h"
#include "platform/Places.h"

#include <QFileInfo>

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
    MessageDlgCenterPos(Text + QStringLiteral("\r\n\r\n") + Folders.join(QStringLiteral("\r\n")), mtInformation,
                        mbOKOnly, mbOK, Owner);
}

void InstallDefaultWorkDirDialogs() {
    static TDefaultWorkDirDialogs defaults;
    if (IWorkDirDialogs* installed = SetWorkDirDialogs(&defaults)) SetWorkDirDialogs(installed);
}
