/*
 * Offers three radio buttons and passes the matching value set to OnChoose as soon as one is
 * clicked, so closing has nothing left to apply. The owner assigns OnChoose; showing the form only
 * resets the selection, while SelectLatest also applies it.
 */
#include "PopupOptionF.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"

TPopupOptionForm::TPopupOptionForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("PopupOptionForm"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QVBoxLayout(GroupBox1);
    const char* const captions[] = {"最新の変更", "現在の設定", "初期の設定"};
    // Addresses of the member pointers, so the loop can fill the members; the order must match the
    // captions and the tags 1 to 3.
    QRadioButton** buttons[] = {&RadioButton1, &RadioButton2, &RadioButton3};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(captions[i]), GroupBox1);
        b->setObjectName(QStringLiteral("RadioButton") + QString::number(i + 1));
        g->addWidget(b);
        *buttons[i] = b;
        // Uses clicked, which a setChecked call does not emit, so selecting a button from code
        // applies nothing.
        connect(b, &QRadioButton::clicked, this, [this, i] { RadioButtonClick(i + 1); });
    }
    layout->addWidget(GroupBox1);
    auto* row = new QHBoxLayout;
    CloseButton = new QPushButton(QStringLiteral("閉じる"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    HelpBtn = new QPushButton(QStringLiteral("ヘルプ"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    row->addWidget(CloseButton);
    row->addWidget(HelpBtn);
    layout->addLayout(row);
    connect(CloseButton, &QPushButton::clicked, this, [this] { accept(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60604000); });
}

void TPopupOptionForm::SelectLatest() {
    RadioButton1->setChecked(true);
    // Called directly because setChecked alone would not reach the handler.
    RadioButtonClick(1);
}

void TPopupOptionForm::RadioButtonClick(int Tag) {
    ReportErrors("PopupOptionF", "OptionRadioGroupClick", this, [&] {
        // Without a receiver a choice has no effect; a tag outside 1 to 3 is ignored as well.
        if (!OnChoose) return;
        if (Tag == 1) OnChoose(cvChange);
        if (Tag == 2) OnChoose(cvCurrent);
        if (Tag == 3) OnChoose(cvInitial);
    });
}

void TPopupOptionForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    RegisWrite_Active(OwnAppHandle());
    // Moves the mark only and does not call OnChoose, so showing the form leaves the controls
    // unchanged.
    RadioButton1->setChecked(true);
    RadioButton1->setFocus();
}

void TPopupOptionForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        DoShowHelp(60604000);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}
