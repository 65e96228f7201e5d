/*
 * Four drop-down lists edit the line-break conversion choices of the window that
 * ActiveTransferWindow returns: SetControls loads them on showing, Execute writes them back. A
 * list's position in Lists is the index into the window's CR_LF_Method, and its selected row is
 * the value stored there. Both methods look the window up anew and do nothing when there is none.
 */
#include "CR_LF_MethodF.h"

#include "ChildEditorF.h"
#include "MethodDlgFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QWidget>

#include "foundation/Mireza_Utils.h"

TCR_LF_MethodForm*& CR_LF_MethodForm() {
    static TCR_LF_MethodForm* form = nullptr;
    return form;
}

TCR_LF_MethodForm::TCR_LF_MethodForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("CR_LF_MethodForm"));
    SetSelfRegPath(QStringLiteral("CR_LFMethod"));
    TempCaption = QStringLiteral("[CR-LF] 変換方法");
    auto* body = new QWidget(this);
    auto* form = new QFormLayout(body);
    const char* const names[] = {"CR_LF_Method_DragDrop", "CR_LF_Method_CommonWorkFile", "CR_LF_Method_WorkFile",
                                 "CR_LF_Method_MemoFile"};
    const char16_t* const labels[] = {u"ドラッグ＆ドロップ(&Y)", u"共用ワークファイル(&H)", u"個別ワークファイル(&U)",
                                      u"メモファイル(&J)"};
    for (size_t i = 0; i < Lists.size(); ++i) {
        auto* list = new QComboBox(body);
        list->setObjectName(QString::fromLatin1(names[i]));
        // The row order is the stored value: 0 leaves breaks alone, 1 converts to CRLF, 2 asks.
        // Reordering rows would change what stored values mean.
        list->addItems({QStringLiteral("変換しない"), QStringLiteral("CRLFに変換する"), QStringLiteral("確認する")});
        form->addRow(QString::fromUtf16(labels[i]), list);
        Lists[i] = list;
    }
    InitCheck = BuildMethodDlgFrame(this, body, 60304000, [this] { Execute(); });
}

TCR_LF_MethodForm::~TCR_LF_MethodForm() {
    // Another instance's registration stays untouched.
    if (CR_LF_MethodForm() == this) CR_LF_MethodForm() = nullptr;
}

void TCR_LF_MethodForm::SetControls() {
    TChildEditorForm* w = ActiveTransferWindow();
    if (!w) return;
    ReportErrors("CR_LF_MethodF", "SetControls", this, [&] {
        for (size_t i = 0; i < Lists.size(); ++i) Lists[i]->setCurrentIndex(w->CR_LF_Method[i]);
    });
}

void TCR_LF_MethodForm::Execute() {
    TChildEditorForm* w = ActiveTransferWindow();
    if (!w) return;
    ReportErrors("CR_LF_MethodF", "Execute", this, [&] {
        for (size_t i = 0; i < Lists.size(); ++i) {
            // With no row selected currentIndex is -1, which the cast alone would turn into 255;
            // max makes it 0.
            w->CR_LF_Method[i] = uint8_t(std::max(0, Lists[i]->currentIndex()));
            // Entry 0 is the drag-and-drop choice, stored before this call.
            if (i == 0) w->Set_CR_LF_Method_DragDrop();
        }
        if (InitCheck->isChecked()) w->RegisWrite_CR_LF_Method_Init();
    });
}

void TCR_LF_MethodForm::showEvent(QShowEvent* Event) {
    ShowMethodDlg(this, InitCheck, 440, 200);
    // Choices left unconfirmed at an earlier showing are replaced here by the window's values.
    SetControls();
    TDlgForm::showEvent(Event);
}

void TCR_LF_MethodForm::done(int Result) {
    CloseMethodDlg(this);
    TDlgForm::done(Result);
}
