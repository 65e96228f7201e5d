/*
 * Shows sixteen combo boxes, four on each of four pages, and copies their choices from and to the
 * active document window. The constructor fills the lists and hands the pages to the shared frame,
 * whose OK button calls Execute. Each showing prepares the frame and then loads the window's
 * values through SetControls. SetControls and Execute use the same list index, and both do nothing
 * without an active window that has an editor.
 */
#include "LineEndCodeSetMethodF.h"

#include "ChildEditorF.h"
#include "MethodDlgFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QTabWidget>

#include "foundation/Mireza_Utils.h"

// Returns the pointer itself by reference, so that a caller can store the open dialog in it and
// the destructor can clear it.
TLineEndCodeSetMethodForm*& LineEndCodeSetMethodForm() {
    static TLineEndCodeSetMethodForm* form = nullptr;
    return form;
}

TLineEndCodeSetMethodForm::TLineEndCodeSetMethodForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("LineEndCodeSetMethodForm"));
    SetSelfRegPath(QStringLiteral("LineEndCodeSetMethod"));
    TempCaption = QStringLiteral("改行コード変換方法");
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    const char16_t* const pages[] = {u"クリップボード", u"共用ワークファイル", u"個別ワークファイル", u"メモファイル"};
    // The row number is the stored value, so the order of both lists is part of the data. The same
    // text has different numbers in them: CRLF is 5 here and 2 in the box list.
    const QStringList serial{QStringLiteral("個別設定"), QStringLiteral("変換しない"), QStringLiteral("前回と同じ"),
                             QStringLiteral("カレント"), QStringLiteral("文字コード対応"), QStringLiteral("CRLF"),
                             QStringLiteral("CR"), QStringLiteral("LF")};
    const QStringList box{QStringLiteral("カレント"), QStringLiteral("文字コード対応"), QStringLiteral("CRLF"),
                          QStringLiteral("CR"), QStringLiteral("LF")};
    for (size_t p = 0; p < 4; ++p) {
        auto* page = new QWidget(PageControl);
        auto* form = new QFormLayout(page);
        const bool memo = p == 3;
        const QString labels[] = {memo ? QStringLiteral("(&A)コピー") : QStringLiteral("(&A)コピー・切り取り"),
                                  memo ? QStringLiteral("(&B)箱型コピー") : QStringLiteral("(&B)箱型コピー・切り取り"),
                                  QStringLiteral("(&C)貼り付け"), QStringLiteral("(&D)箱型貼り付け")};
        for (size_t o = 0; o < 4; ++o) {
            auto* list = new QComboBox(page);
            list->setObjectName(QString::fromLatin1(kTransferChannels[p]) + u'_' +
                                QString::fromLatin1(kTransferOperations[o]) + QStringLiteral("_ComboBox"));
            // Operations 0 and 2 (copy and paste) take the long list, 1 and 3 (their box forms)
            // the short one.
            list->addItems(o % 2 == 0 ? serial : box);
            form->addRow(labels[o], list);
            // Page 2 with operation 3 lands at 2 * 4 + 3 = 11, and the window's array is read and
            // written with the same index.
            Lists[p * 4 + o] = list;
        }
        PageControl->addTab(page, QString::fromUtf16(pages[p]));
    }
    InitCheck = BuildMethodDlgFrame(this, PageControl, 60303000, [this] { Execute(); });
}

TLineEndCodeSetMethodForm::~TLineEndCodeSetMethodForm() {
    // The test keeps the pointer when it refers to another instance.
    if (LineEndCodeSetMethodForm() == this) LineEndCodeSetMethodForm() = nullptr;
}

void TLineEndCodeSetMethodForm::SetControls() {
    TChildEditorForm* w = ActiveTransferWindow();
    if (!w) return;
    ReportErrors("LineEndCodeSetMethodF", "SetControls", this, [&] {
        PageControl->setCurrentIndex(w->LineEndCodeSetMethod_Dlg_Page);
        for (size_t i = 0; i < Lists.size(); ++i) Lists[i]->setCurrentIndex(w->LineEndCodeSetMethod[i]);
    });
}

void TLineEndCodeSetMethodForm::Execute() {
    TChildEditorForm* w = ActiveTransferWindow();
    if (!w) return;
    ReportErrors("LineEndCodeSetMethodF", "Execute", this, [&] {
        // Without a current page or row Qt reports -1, which would become 255 in a uint8_t; the
        // lower bound stores 0 instead.
        w->LineEndCodeSetMethod_Dlg_Page = uint8_t(std::max(0, PageControl->currentIndex()));
        for (size_t i = 0; i < Lists.size(); ++i)
            w->LineEndCodeSetMethod[i] = uint8_t(std::max(0, Lists[i]->currentIndex()));
        // Comes after the loop, so the window already holds the new choices when the defaults are
        // written.
        if (InitCheck->isChecked()) w->RegisWrite_LineEndCodeSetMethod_Init();
    });
}

void TLineEndCodeSetMethodForm::showEvent(QShowEvent* Event) {
    ShowMethodDlg(this, InitCheck, 472, 243);
    // Reloading at every showing drops choices that were left in the lists by a cancelled dialog.
    SetControls();
    TDlgForm::showEvent(Event);
}

void TLineEndCodeSetMethodForm::done(int Result) {
    // QDialog runs done for accept and reject alike, so the place is kept after OK and after
    // cancel.
    CloseMethodDlg(this);
    TDlgForm::done(Result);
}
