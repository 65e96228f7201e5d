/*
 * Builds the common frame around a dialog's body and does the work that is due at showing and
 * closing. A dialog calls BuildMethodDlgFrame while it is constructed, ShowMethodDlg at each
 * showing and CloseMethodDlg when it is done. These steps share state through the form: its Opened
 * and StandardForm fields, and the file label, which is found again by its object name.
 */
#include "MethodDlgFrame.h"

#include "ChildEditorF.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"

QString GetActiveFileName() {
    TEditorMainForm* main = EditorMainForm();
    TChildEditorForm* child = main ? main->ActiveChildForm() : nullptr;
    if (!child) return QString();
    // Tab indexes start at 0, so the first tab gives "No.1"; without a tab control, or without a
    // current tab, -1 gives "No.0".
    const int32_t tab = main->FileNameTabControl ? main->FileNameTabControl->currentIndex() : -1;
    return QStringLiteral("No.") + QString::number(tab + 1) + QStringLiteral("   ") + child->ChildName;
}

TChildEditorForm* ActiveTransferWindow() {
    TEditorMainForm* main = EditorMainForm();
    TChildEditorForm* child = main ? main->FActiveChild : nullptr;
    // A window that has no editor control counts as none, so callers need just one null test
    // before they use the window.
    return child && child->ChildEditor ? child : nullptr;
}

QCheckBox* BuildMethodDlgFrame(TDlgForm* Form, QWidget* Body, int32_t HelpContext,
                               const std::function<void()>& Execute) {
    auto* layout = new QVBoxLayout(Form);
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("対象ファイル："), Form);
    auto* name = new QLabel(Form);
    // ShowMethodDlg finds the label by this name and fills it, so the two strings must stay equal.
    name->setObjectName(QStringLiteral("FileNameLabel"));
    top->addWidget(caption);
    top->addWidget(name, 1);
    layout->addLayout(top);
    // Every page's tab shows its whole caption: the dialog is at least as wide as the tab row.
    if (auto* pages = qobject_cast<QTabWidget*>(Body)) pages->setUsesScrollButtons(false);
    layout->addWidget(Body, 1);
    auto* bottom = new QHBoxLayout;
    auto* init = new QCheckBox(QStringLiteral("初期設定(&P)"), Form);
    init->setObjectName(QStringLiteral("InitCheck"));
    auto* ok = new QPushButton(QStringLiteral("OK"), Form);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), Form);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    auto* help = new QPushButton(QStringLiteral("ヘルプ"), Form);
    help->setObjectName(QStringLiteral("HelpBtn"));
    bottom->addWidget(init);
    bottom->addStretch(1);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    bottom->addWidget(help);
    layout->addLayout(bottom);
    // Execute is captured by copy because the parameter is a reference that may not outlive this
    // call. It runs before accept, so the choices are stored before the dialog closes.
    QObject::connect(ok, &QPushButton::clicked, Form, [Form, Execute] {
        Execute();
        Form->accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, Form, &QDialog::reject);
    const auto showHelp = [Form, HelpContext] {
        Form->repaint();
        DoShowHelp(HelpContext);
    };
    QObject::connect(help, &QPushButton::clicked, Form, showHelp);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), Form);
    QObject::connect(f1, &QShortcut::activated, Form, showHelp);
    // Resizable in width only.
    Form->WindowSizeChangeType = 1;
    return init;
}

void ShowMethodDlg(TDlgForm* Form, QCheckBox* InitCheck, int32_t DefaultWidth, int32_t DefaultHeight) {
    // The stored place is read once per form object; later showings leave the form where it is.
    // StandardForm is set first, before ReadPosSize runs.
    if (!Form->Opened) {
        Form->StandardForm = EditorMainForm();
        Form->ReadPosSize(QString(), DefaultWidth, DefaultHeight, true, false);
        Form->Opened = true;
    }
    // Unchecked at every showing, so that making the choices the defaults has to be asked for each
    // time.
    InitCheck->setChecked(false);
    if (auto* name = Form->findChild<QLabel*>(QStringLiteral("FileNameLabel"))) name->setText(GetActiveFileName());
    Form->setWindowTitle(GetCaption(Form->TempCaption));
}

void CloseMethodDlg(TDlgForm* Form) {
    // StandardForm is set at the first showing, so a form that got no main window there writes no
    // place.
    if (Form->StandardForm) Form->WritePosSize(QString());
}
