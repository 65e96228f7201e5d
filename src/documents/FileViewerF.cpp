#include "FileViewerF.h"

#include "EditorsControl.h"
#include "Editors_Types.h"
#include "UnitEditor.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/Mireza_Datas.h"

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
    FileViewer->LoadAsFile(ViewFileName, TCharacterCodeType(d.CurrentCharCode), d.CurrentPartLineEndCodeSet,
                           d.CurrentPartCtrlCodeSet, d.CurrentPartIsInvalidLineEndCode, d.CurrentPartOffSet,
                           d.CurrentPartReadSize);
    if (TCustomEditor* pane = FileViewer->MainEditor(); pane && pane->FCommon)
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
