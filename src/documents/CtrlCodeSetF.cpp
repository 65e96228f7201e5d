/*
 * Builds a tabbed dialog in code and carries sixteen check boxes to and from the active document
 * window. Showing the dialog places it and fills the boxes through SetControls; the callback
 * handed to BuildMethodDlgFrame runs Execute, which writes them back. Both fetch the window afresh
 * from ActiveTransferWindow, so no window pointer is held between calls, and both do nothing when
 * there is none.
 */
#include "CtrlCodeSetF.h"

#include "ChildEditorF.h"
#include "MethodDlgFrame.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors_Utils.h"
#include "foundation/Mireza_Utils.h"

TCtrlCodeSetForm*& CtrlCodeSetForm() {
    static TCtrlCodeSetForm* form = nullptr;
    return form;
}

TCtrlCodeSetForm::TCtrlCodeSetForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("CtrlCodeSetForm"));
    SetSelfRegPath(QStringLiteral("CtrlCodeSet"));
    TempCaption = QStringLiteral("制御コード編集方法");
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    const char16_t* const pages[] = {u"クリップボード", u"共用ワークファイル", u"個別ワークファイル", u"メモファイル"};
    for (size_t p = 0; p < 4; ++p) {
        auto* page = new QWidget(PageControl);
        auto* layout = new QVBoxLayout(page);
        for (size_t paste = 0; paste < 2; ++paste) {
            layout->addWidget(new QLabel(paste ? QStringLiteral("貼り付け") : QStringLiteral("コピー・切り取り"), page));
            const QString stem = QString::fromLatin1(kTransferChannels[p]) +
                                 (paste ? QStringLiteral("_Paste") : QStringLiteral("_Copy")) +
                                 QStringLiteral("_CtrlCode_");
            auto* c0 = new QCheckBox(paste ? QStringLiteral("C0 ： 0x00 ～ 0x1F(&U)") : QStringLiteral("C0 ： 0x00 ～ 0x1F(&Y)"), page);
            auto* c1 = new QCheckBox(paste ? QStringLiteral("C1 ： 0x80 ～ 0x9F(&J)") : QStringLiteral("C1 ： 0x80 ～ 0x9F(&H)"), page);
            c0->setObjectName(stem + QStringLiteral("0_Check"));
            c1->setObjectName(stem + QStringLiteral("1_Check"));
            layout->addWidget(c0);
            layout->addWidget(c1);
            // The slot must match the order of the window's CtrlCodeSet array, which SetControls
            // and Execute walk with the same index: page 2 with paste 1 lands in slot 5.
            C0Checks[p * 2 + paste] = c0;
            C1Checks[p * 2 + paste] = c1;
        }
        layout->addStretch(1);
        PageControl->addTab(page, QString::fromUtf16(pages[p]));
    }
    InitCheck = BuildMethodDlgFrame(this, PageControl, 60305000, [this] { Execute(); });
}

TCtrlCodeSetForm::~TCtrlCodeSetForm() {
    // Clears the shared pointer just when it still names this form, so that destroying one dialog
    // cannot drop another's entry.
    if (CtrlCodeSetForm() == this) CtrlCodeSetForm() = nullptr;
}

void TCtrlCodeSetForm::SetControls() {
    TChildEditorForm* w = ActiveTransferWindow();
    if (!w) return;
    ReportErrors("CtrlCodeSetF", "SetControls", this, [&] {
        PageControl->setCurrentIndex(w->CtrlCodeSet_Dlg_Page);
        // In Shift_JIS the bytes 0x81 to 0x9F begin two-byte characters. Without common data the
        // work file's code is unknown and the C1 boxes stay usable.
        const bool c1 = !w->Common() || w->Common()->C_WorkFileCharCode != ccShift_JIS;
        for (size_t i = 0; i < C0Checks.size(); ++i) {
            SetCtrlCodeCheckBox(w->CtrlCodeSet[i], C0Checks[i], C1Checks[i]);
            C1Checks[i]->setEnabled(c1);
        }
    });
}

void TCtrlCodeSetForm::Execute() {
    TChildEditorForm* w = ActiveTransferWindow();
    if (!w) return;
    ReportErrors("CtrlCodeSetF", "Execute", this, [&] {
        // A tab widget without a current page reports -1, which would become 255 in the unsigned
        // byte; the clamp comes before the narrowing for that reason.
        w->CtrlCodeSet_Dlg_Page = uint8_t(std::max(0, PageControl->currentIndex()));
        // A greyed box keeps and stores its state.
        for (size_t i = 0; i < C0Checks.size(); ++i)
            w->CtrlCodeSet[i] = GetCtrlCodeSet(C0Checks[i]->isChecked(), C1Checks[i]->isChecked());
        if (InitCheck->isChecked()) w->RegisWrite_CtrlCodeSet_Init();
    });
}

void TCtrlCodeSetForm::showEvent(QShowEvent* Event) {
    ShowMethodDlg(this, InitCheck, 472, 243);
    SetControls();
    TDlgForm::showEvent(Event);
}

void TCtrlCodeSetForm::done(int Result) {
    CloseMethodDlg(this);
    TDlgForm::done(Result);
}
