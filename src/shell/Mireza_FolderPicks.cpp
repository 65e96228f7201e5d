/*
 * Asks the user for a folder through one of three pickers and reports whether one was chosen.
 * GetFolder only dispatches; each picker runs inside ReportErrors and sets its result flag last,
 * so a failure on the way counts as nothing chosen.
 */
#include "Mireza_FolderPicks.h"

#include "foundation/M_FormCtrls.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/CommonOptionDatas.h"
#include "tools/FolderF.h"
#include "tools/M_FolderEx.h"

#include <QPointer>

// Any option value other than 1 or 2 falls back to GetFolderA. RegPath matters only for
// GetFolderC.
bool GetFolder(QString& Dir, const QString& Comment, const QString& RegPath, QWidget* Owner) {
    switch (CommonOptionDatas().GetFolderType) {
    case 1: return GetFolderB(Dir, Comment, Owner);
    case 2: return GetFolderC(Dir, Comment, RegPath, Owner);
    default: return GetFolderA(Dir, Comment, Owner);
    }
}

bool GetFolderA(QString& Dir, const QString& Comment, QWidget* Owner) {
    bool chosen = false;
    ReportErrors("Mireza_Utils", "GetFolderA", Owner, [&] {
        TFolderEx folderEx(Owner);
        folderEx.FTitle = GetCaption(QStringLiteral("フォルダーの参照"));
        folderEx.FComment = Comment;
        // With no starting folder the dialog opens at the root.
        folderEx.FDefaultFolder = Dir.isEmpty() ? QStringLiteral("/") : Dir;
        folderEx.FPosSizeType = psOwnerCenter;
        const QString folder = folderEx.Execute();
        // An empty result means no choice; leaving here keeps the caller's Dir untouched.
        if (folder.isEmpty()) return;
        Dir = folder;
        chosen = true;
    });
    return chosen;
}

bool GetFolderB(QString& Dir, const QString& Comment, QWidget* Owner) {
    bool chosen = false;
    ReportErrors("Mireza_Utils", "GetFolderB", Owner, [&] {
        chosen = GetFolderFrom2PaneDlg(Dir, GetCaption(QStringLiteral("フォルダーの参照：") + Comment), Owner);
    });
    return chosen;
}

bool GetFolderC(QString& Dir, const QString& Comment, const QString& RegPath, QWidget* Owner) {
    bool chosen = false;
    // A QPointer turns null by itself if the form is destroyed while its modal loop runs, which is
    // why the form is tested again after exec.
    QPointer<TFolderForm> form;
    ReportErrors("Mireza_Utils", "GetFolderC", Owner, [&] {
        form = new TFolderForm(GetOwnerHandle(Owner));
        form->DialogParent = Owner;
        form->ControlRegPath = RegPath;
        form->InitDir = Dir;
        form->Comment = Comment;
        form->exec();
        if (Owner) Owner->repaint();
        if (form && form->FolderResult) {
            Dir = form->SelectDir;
            chosen = true;
        }
    });
    // Stands outside the guarded block so that the form is released even when that block failed
    // halfway.
    FormRelease(form);
    return chosen;
}
