/*
 * Asks for one line of text. The OK button and Enter in the edit both run Exec, which stores the
 * text and the result before closing; the cancel button, Escape and the close box meet in
 * CancelBtnClick. The caption is taken over at the first showing and, if AddNumber is set, rebuilt
 * at each activation.
 */
#include "GetStringF.h"

#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TGetStringForm::TGetStringForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("GetStringForm"));
    WindowSizeChangeType = 1;
    StaticText1 = new QLabel(QStringLiteral("入力(&H)："), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    ResultEdit = new QLineEdit(this);
    ResultEdit->setObjectName(QStringLiteral("ResultEdit"));
    StaticText1->setBuddy(ResultEdit);
    OkBtn = new QPushButton(QStringLiteral("OK(&/)"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StaticText1);
    layout->addWidget(ResultEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    connect(OkBtn, &QPushButton::clicked, this, &TGetStringForm::Exec);
    connect(CancelBtn, &QPushButton::clicked, this, &TGetStringForm::CancelBtnClick);
    // Enter in the edit is OK, and goes no further.
    connect(ResultEdit, &QLineEdit::returnPressed, this, &TGetStringForm::Exec);
    resize(360, sizeHint().height());
}

void TGetStringForm::Exec() {
    ReportErrors("GetStringF", "Exec", this, [&] {
        QString text = ResultEdit->text();
        // Half a pair is no character: "ab" followed by a lone high surrogate, three units,
        // becomes "ab". The edit is set as well, so that it agrees with ResultString.
        if (!text.isEmpty() && text.back().isHighSurrogate()) {
            text.chop(1);
            ResultEdit->setText(text);
        }
        ResultString = text;
        GetStringResult = true;
        accept();
    });
}

void TGetStringForm::CancelBtnClick() {
    GetStringResult = false;
    // Calls the base directly, since this class's reject leads back here.
    TDlgForm::reject();
}

void TGetStringForm::reject() {
    // Escape and the close box are a cancel.
    CancelBtnClick();
}

void TGetStringForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // Keeps the opener's plain caption once; taking the title again at a later showing could pick
    // up one that GetCaption had already changed.
    if (TempCaption.isEmpty()) TempCaption = windowTitle();
    CenterOnDialogParentOnce();
}

bool TGetStringForm::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate && AddNumber) setWindowTitle(GetCaption(TempCaption));
    return TDlgForm::event(Event);
}
