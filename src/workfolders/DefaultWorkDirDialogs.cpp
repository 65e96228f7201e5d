/*
 * Answers the foundation's two work-folder requests by building a form for each call, copying the
 * request into its fields and running it with exec(). The form is destroyed when the call returns,
 * so the chosen folder is copied out before that.
 */
#include "workfolders/DefaultWorkDirDialogs.h"

#include <QLabel>
#include <memory>

#include "workfolders/IndWorkDirListEditF.h"
#include "workfolders/WorkDirF.h"
#include "workfolders/WorkFolderListEditF.h"

QString TDefaultWorkDirDialogs::PickWorkDir(const TWorkDirRequest& Request) {
    TempWorkDirType = Request.ForFileSearchList ? wdWorkDir_DSL : wdWorkDir_Common;
    auto chooser = std::make_unique<TWorkDirForm>(GetOwnerHandle(Request.Owner));
    chooser->UseGetWorkDirType = Request.ForFileSearchList ? gwdFSL : gwdCommon;
    chooser->Title = Request.Title;
    chooser->InitialDir = Request.InitialDir;
    chooser->CurrentDir = Request.CurrentDir;
    chooser->DirKey = Request.DirKey;
    chooser->Init();
    chooser->DialogParent = Request.Owner;
    chooser->exec();
    return chooser->WorkDirResult ? chooser->ResultWorkDir : QString();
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
    // SetWorkDirDialogs hands back the dialogs that were set before, so a non-null earlier choice
    // goes straight back in. The defaults object is static because its pointer stays registered.
    if (IWorkDirDialogs* installed = SetWorkDirDialogs(&defaults)) SetWorkDirDialogs(installed);
}
