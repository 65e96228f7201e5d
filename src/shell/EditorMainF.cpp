#include "EditorMainF.h"

#include "Editors.h"
#include "M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "editor/editing/SelectTextF.h"
#include "editor/view/Editors_CurPos.h"

#include <QAction>

namespace {

// The word that names a target of the given kind in messages.
QString TargetWord(uint8_t Type) {
    QString s;
    GetFile_Selection(Type, s);
    return s;
}

} // namespace

TEditorMainForm::TEditorMainForm(QWidget* Parent) : TCustomMainForm(Parent) {
    MirezaDatas().MainForm = this;
}

TEditorMainForm::~TEditorMainForm() {
    if (MirezaDatas().MainForm == this) MirezaDatas().MainForm = nullptr;
}

TEditors* TEditorMainForm::GetEditors() {
    EditorsType = 0;
    if (ActiveChildEditors) {
        EditorsType = 1;
        return ActiveChildEditors;
    }
    return nullptr;
}

uint8_t TEditorMainForm::DoFreezeSelection(QWidget* Control) {
    TEditors* editors = GetEditors();
    if (!editors || !editors->FActiveEditor || !editors->FActiveEditor->FCommon) return 0;
    TCommonData& c = *editors->FActiveEditor->FCommon;
    if (c.C_SelectType == stNone) return 0;
    const QString word = TargetWord(EditorsType);
    QWidget* owner = Control ? Control : this;
    if (c.C_IsFreezingSelection) {
        if (MessageDlgCenterPos(word + QStringLiteral("の選択凍結を解除しますか？"), mtConfirmation, mbYesNo,
                                mbYes, owner) != mrYes)
            return 0;
        c.C_IsFreezingSelection = false;
        return 2;
    }
    if (MessageDlgCenterPos(word + QStringLiteral("の選択状態を凍結しますか？"), mtConfirmation, mbYesNo,
                            mbYes, owner) != mrYes)
        return 0;
    c.C_IsFreezingSelection = true;
    return 1;
}

void TEditorMainForm::MoveCursorSelect(bool IsTop) {
    TEditors* editors = GetEditors();
    if (!editors || !editors->FActiveEditor) return;
    ::MoveCursorSelect(editors->FActiveEditor, IsTop);
}

void TEditorMainForm::SelectText(QWidget* Owner, QWidget* Control) {
    TSelectTextDatas& d = SelectTextDatas();
    if (d.SelectTextForm) {
        d.SelectTextForm->close();
        delete d.SelectTextForm;
    }
    auto* form = new TSelectTextForm(Owner ? Owner : this);
    d.SelectTextForm = form;
    form->DialogParent = Control;
    form->show();
}

TEditorMainForm* EditorMainForm() {
    return qobject_cast<TEditorMainForm*>(MirezaDatas().MainForm.data());
}

// ---- What other instances' requests ask of the main window

void TEditorMainForm::Application_Restore() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
}

void TEditorMainForm::SysCommand(uint32_t Command) {
    switch (Command) {
    case SC_RESTORE:
        // A minimised window comes back as it was before; a maximised one becomes normal.
        if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
        else setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        break;
    case SC_MAXIMIZE:
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        break;
    case SC_MINIMIZE:
        setWindowState(windowState() | Qt::WindowMinimized);
        break;
    case SC_CLOSE:
        close();
        break;
    default:
        break;
    }
}

void TEditorMainForm::OpeMemoFile(uint16_t Key) {
    int number = 0;
    if (Key >= 0x31 && Key <= 0x39) number = Key - 0x30;
    else if (Key >= 0x41 && Key <= 0x5A) number = Key - 0x40;
    else if (Key >= 0x61 && Key <= 0x7A) number = Key - 0x60;
    if (number == 0) return;
    const QString name = QStringLiteral("MemoFile") + QString::number(number) + QStringLiteral("_PopItem");
    if (auto* item = findChild<QAction*>(name)) item->trigger();
}

void TEditorMainForm::AppQuit() {
    QMetaObject::invokeMethod(this, [this] { SysCommand(SC_CLOSE); }, Qt::QueuedConnection);
}

void TEditorMainForm::OpenFile(const QString& /*LoadName*/, const QString& /*DocName*/) {}

bool TEditorMainForm::CloseFile(const QString& /*DocName*/) { return false; }

bool TEditorMainForm::IsWorking(const QString& /*DocName*/) { return false; }

QString TEditorMainForm::ActiveChildDocName() { return QString(); }

void TEditorMainForm::DoSetAppMenuItem_Enabled(bool /*Enabled*/) {}

void TEditorMainForm::SetWindowControl(bool /*Initial*/) {}
