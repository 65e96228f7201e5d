/*
 * Shows a read-only text row with close and help buttons, placed under a combo box. The
 * constructor registers the window in the slot behind CtrlCodeVisibleForm() and the destructor
 * empties it. ObjectComboBox must be set before the window is shown, because showEvent places the
 * window through FormShow at that moment.
 */
#include "CtrlCodeVisibleF.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Utils.h"

namespace {
constexpr int kHelpContext = 60407500;
}

TCtrlCodeVisibleForm*& CtrlCodeVisibleForm() {
    static TCtrlCodeVisibleForm* form = nullptr;
    return form;
}

TCtrlCodeVisibleForm::TCtrlCodeVisibleForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("CtrlCodeVisibleForm"));
    setWindowTitle(QStringLiteral("入力文字列"));
    setModal(false);
    // close() therefore leads to the destructor, which empties the slot; a plain pointer to this
    // window kept elsewhere dangles from then on.
    setAttribute(Qt::WA_DeleteOnClose);
    ShowCtrlStrEdit = new QLineEdit(this);
    ShowCtrlStrEdit->setObjectName(QStringLiteral("ShowCtrlStrEdit"));
    ShowCtrlStrEdit->setReadOnly(true);
    CloseBtn = new QPushButton(QStringLiteral("×"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    HelpBtn = new QPushButton(QStringLiteral("?"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    for (QPushButton* b : {CloseBtn, HelpBtn}) {
        b->setAutoDefault(false);
        b->setFixedWidth(24);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->addWidget(ShowCtrlStrEdit, 1);
    row->addWidget(CloseBtn);
    row->addWidget(HelpBtn);
    setMinimumWidth(60);
    resize(300, 32);
    connect(CloseBtn, &QPushButton::clicked, this, &TCtrlCodeVisibleForm::CloseBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TCtrlCodeVisibleForm::HelpBtnClick);
    CtrlCodeVisibleForm() = this;
}

TCtrlCodeVisibleForm::~TCtrlCodeVisibleForm() {
    // The slot is cleared just when it still names this window, so that a later window registered
    // there is not lost.
    if (CtrlCodeVisibleForm() == this) CtrlCodeVisibleForm() = nullptr;
}

void TCtrlCodeVisibleForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    FormShow();
}

void TCtrlCodeVisibleForm::FormShow() {
    // The QPointer is null when no box was set and also once the box has been destroyed.
    if (!ObjectComboBox) {
        SetPosOnControl(this, DialogParent);
        return;
    }
    // For a box 200 wide whose lower left corner is at (100, 224), the window goes to (76, 228)
    // and becomes 220 wide.
    const QPoint corner = ObjectComboBox->mapToGlobal(QPoint(0, ObjectComboBox->height()));
    resize(ObjectComboBox->width() + 20, height());
    move(corner.x() - 24, corner.y() + 4);
}

void TCtrlCodeVisibleForm::CloseBtnClick() {
    repaint();
    close();
}

void TCtrlCodeVisibleForm::HelpBtnClick() {
    repaint();
    DoShowHelp(kHelpContext);
}

void TCtrlCodeVisibleForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        HelpBtnClick();
        return;
    }
    TDlgForm::keyPressEvent(Event);
}
