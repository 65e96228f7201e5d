#include "CharCode_SelectF.h"

#include "foundation/Mireza_Stds.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TCharCode_SelectForm::TCharCode_SelectForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("CharCode_SelectForm"));
    TempCaption = QStringLiteral("文字コード");
    setWindowTitle(TempCaption);
    CharCodeComboBox = new QComboBox(this);
    CharCodeComboBox->setObjectName(QStringLiteral("CharCodeComboBox"));
    // Item i is the encoding of ordinal i + 2.
    CharCodeComboBox->addItems({QStringLiteral("Shift_JIS"), QStringLiteral("JIS"), QStringLiteral("EUC-JP"),
                                QStringLiteral("UTF-16LE"), QStringLiteral("UTF-16LE（BOM）"), QStringLiteral("UTF-16BE"),
                                QStringLiteral("UTF-16BE（BOM）"), QStringLiteral("UTF-8"), QStringLiteral("UTF-8（BOM）"),
                                QStringLiteral("UTF-7")});
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CharCodeComboBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &TCharCode_SelectForm::OKBtnClick);
}

void TCharCode_SelectForm::OKBtnClick() {
    const int item = CharCodeComboBox->currentIndex();
    if (item < 0) return;
    ResultCharCode = TCharacterCodeType(item + 2);
    CharCode_SelectResult = true;
    accept();
}

void TCharCode_SelectForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    if (Opened) return;
    CenterOnDialogParentOnce();
    if (OriginalCharCode > ccAuto && OriginalCharCode <= ccUTF7) {
        CharCodeComboBox->setCurrentIndex(int(OriginalCharCode) - 2);
        ResultCharCode = OriginalCharCode;
    }
    CharCodeComboBox->setFocus();
}

bool TCharCode_SelectForm::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate) setWindowTitle(GetCaption(TempCaption));
    return TDlgForm::event(Event);
}
