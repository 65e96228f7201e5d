#include "ChildEditorF.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "editor/editing/EditorsControl.h"
#include "foundation/Mireza_Datas.h"
#include "shell/EditorMainF.h"

TChildEditorDatas& ChildEditorDatas() {
    static TChildEditorDatas datas;
    return datas;
}

TChildEditorForm::TChildEditorForm(QWidget* Parent) : TCustomChildForm(Parent) {
    setObjectName(QStringLiteral("ChildEditorForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ChildEditor = new TEditors(this);
    ChildEditor->setObjectName(QStringLiteral("ChildEditor"));
    layout->addWidget(ChildEditor, 1);
    FormCreate();
}

TChildEditorForm::~TChildEditorForm() {
    if (TEditorMainForm* main = EditorMainForm())
        if (main->FActiveChild == this) main->FActiveChild = nullptr;
}

TCommonData* TChildEditorForm::Common() const { return ChildEditor ? ChildEditor->CommonDatas() : nullptr; }

QMdiSubWindow* TChildEditorForm::SubWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void TChildEditorForm::FormCreate() {
    if (!ChildEditor) return;
    ChildName = MirezaDatas().CurrentChildName;
    FileOpening = true;
}

void TChildEditorForm::closeEvent(QCloseEvent* Event) { Event->accept(); }
void TChildEditorForm::showEvent(QShowEvent* Event) { TCustomChildForm::showEvent(Event); }
void TChildEditorForm::resizeEvent(QResizeEvent* Event) { TCustomChildForm::resizeEvent(Event); }

TEditors* GetActiveChildEditor() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return nullptr;
    TChildEditorForm* child = main->ActiveChildForm();
    return child ? child->ChildEditor : nullptr;
}
