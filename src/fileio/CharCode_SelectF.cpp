/*
 * Offers ten encodings in a list and turns the chosen position into an encoding value by a fixed
 * offset of two, so the order of the items is part of the logic. showEvent preselects
 * OriginalCharCode, and the button and the Enter key both end in OKBtnClick, which sets the result
 * before it closes the dialog.
 */
#include "CharCode_SelectF.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "Mireza_Stds.h"
#include "Mireza_Utils.h"

TCharCode_SelectForm::TCharCode_SelectForm(QWidget* Owner) : TDlgForm(Owner)
{
    setObjectName(QStringLiteral("CharCode_SelectForm"));
    TempCaption = QStringLiteral("文字コード");
    setWindowTitle(GetCaption(TempCaption));
    CharCodeComboBox = new QComboBox(this);
    CharCodeComboBox->setObjectName(QStringLiteral("CharCodeComboBox"));
    CharCodeComboBox->addItems({QStringLiteral("Shift_JIS"), QStringLiteral("JIS"), QStringLiteral("EUC-JP"),
                                QStringLiteral("UTF-16LE"), QStringLiteral("UTF-16LE（BOM）"), QStringLiteral("UTF-16BE"),
                                QStringLiteral("UTF-16BE（BOM）"), QStringLiteral("UTF-8"), QStringLiteral("UTF-8（BOM）"),
                                QStringLiteral("UTF-7")});
    CharCodeComboBox->installEventFilter(this);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TCharCode_SelectForm::OKBtnClick);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(CharCodeComboBox, 1);
    layout->addWidget(OKBtn);
}

void TCharCode_SelectForm::showEvent(QShowEvent* event)
{
    TDlgForm::showEvent(event);
    if (Opened) return;
    CenterOnDialogParentOnce();
    // Ordinal 2 selects item 0 and ordinal 11 selects item 9, the last. An ordinal of 12 would
    // need item 10, which fails the count test, so the selection stays as it was.
    if (OriginalCharCode > ccAuto && OriginalCharCode - 2 < CharCodeComboBox->count()) {
        CharCodeComboBox->setCurrentIndex(OriginalCharCode - 2);
        ResultCharCode = OriginalCharCode;
    }
    CharCodeComboBox->setFocus();
}

void TCharCode_SelectForm::changeEvent(QEvent* event)
{
    TDlgForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) setWindowTitle(GetCaption(TempCaption));
}

bool TCharCode_SelectForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true eats the key, so Enter in the list does not also press the default button and
    // accept a second time.
    if (watched == CharCodeComboBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OKBtnClick();
            return true;
        }
    }
    return TDlgForm::eventFilter(watched, event);
}

void TCharCode_SelectForm::OKBtnClick()
{
    // Item 0 gives ordinal 2. The flag is set before accept so that it already holds when the
    // dialog ends.
    ResultCharCode = static_cast<TCharacterCodeType>(CharCodeComboBox->currentIndex() + 2);
    CharCode_SelectResult = true;
    accept();
}
