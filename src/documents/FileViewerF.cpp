#include "FileViewerF.h"

#include "EditorsControl.h"
#include "Editors_Types.h"
#include "Editors_UndoFiles.h"
#include "UnitEditor.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"

#include <QDir>
#include <QVBoxLayout>

TFileViewerForm::TFileViewerForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("FileViewerForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FileViewer = new TEditors(this);
    FileViewer->setObjectName(QStringLiteral("FileViewer"));
    layout->addWidget(FileViewer);
    resize(640, 480);

    // The part of the file the opener chose.
    const TMirezaDatas& d = MirezaDatas();
    ViewFileName = d.CurrentChildName;
    if (ViewFileName.isEmpty()) return;
    // The viewer's only work folder: "ViewFile" in the application data folder, emptied first.
    TCustomEditor* pane = FileViewer->MainEditor();
    const QString work = QDir(GetAppDataDir()).filePath(QStringLiteral("ViewFile")) + u'/';
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    pane->FCommon->C_MainUseWorkDir = work;
    pane->FCommon->C_UseWorkDirs = QStringList{work};
    SetOtherWorkFiles(pane);
    FileViewer->LoadAsFile(ViewFileName, TCharacterCodeType(d.CurrentCharCode), d.CurrentPartLineEndCodeSet,
                           d.CurrentPartCtrlCodeSet, d.CurrentPartIsInvalidLineEndCode, d.CurrentPartOffSet,
                           d.CurrentPartReadSize);
    // The load's preparation emptied the work folder: the journal files start afresh.
    SetOtherWorkFiles(pane);
    pane->FCommon->C_ReadOnly = pane->FCommon->C_IsReadOnly = true;
    Caption = ViewFileName;
    setWindowTitle(Caption);
}

TFileViewerForm::~TFileViewerForm() {
    if (FileViewerDatas().FileViewerForm == this) FileViewerDatas().FileViewerForm = nullptr;
}

void TFileViewerForm::done(int Result) {
    TDlgForm::done(Result);
    if (OpenType == 0) return;  // the opener of a modal viewer puts the flags back
    TMirezaDatas& d = MirezaDatas();
    d.IsFileViewing = false;
    d.AppWorking = UseAppWorking;
    FormRelease(this);
}

void TFileViewerForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    Showing = true;
}

void TFileViewerForm::hideEvent(QHideEvent* Event) {
    Showing = false;
    TDlgForm::hideEvent(Event);
}
