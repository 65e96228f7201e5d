#include "LineEndCodeSetF.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "Mireza_Stds.h"

TLineEndCodeSetForm::TLineEndCodeSetForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LineEndCodeSetForm"));
    setWindowTitle(GetCaption(QStringLiteral("改行コード")));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TLineEndCodeSetForm::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TLineEndCodeSetForm::Confirm()
{
    LineEndCodeSetResult = true;
    accept();
}
