#include "EditorMainF_Windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

#include "EditorMainF.h"
#include "documents/ChildEditorF.h"

TChildEditorForm* TEditorMainForm::ActiveChildForm() const {
    if (FActiveChild) return FActiveChild;
    if (!MDIClient) return nullptr;
    if (QMdiSubWindow* sub = MDIClient->activeSubWindow()) return qobject_cast<TChildEditorForm*>(sub->widget());
    return nullptr;
}

QList<TChildEditorForm*> TEditorMainForm::ChildForms() const {
    QList<TChildEditorForm*> forms;
    if (!MDIClient) return forms;
    for (QMdiSubWindow* sub : MDIClient->subWindowList(QMdiArea::CreationOrder))
        if (auto* f = qobject_cast<TChildEditorForm*>(sub->widget())) forms.append(f);
    return forms;
}

TChildEditorForm* TEditorMainForm::CreateChildEditor() {
    if (!MDIClient) return nullptr;
    auto* form = new TChildEditorForm();
    QMdiSubWindow* sub = MDIClient->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    MDIClient->setActiveSubWindow(sub);
    return form;
}

void TEditorMainForm::MoveCurrentNext() {}
void TEditorMainForm::MoveCurrentPrior() {}
