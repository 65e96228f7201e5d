#include "AboutBoxF.h"

#include "foundation/Mireza_Stds.h"
#include "platform/ProgramIdentity.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBoxForm::TAboutBoxForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("AboutBoxForm"));
    TempCaption = QStringLiteral("バージョン情報");
    setWindowTitle(TempCaption);
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    ProductName = label("ProductName", QStringLiteral("ミレザエディタ"));
    ProductNameE = label("ProductNameE", QStringLiteral("Mireza Editor"));
    EditionLabel = label("EditionLabel", ProgramIdentity().EditionLabel);
    VersionLabel = label("VersionLabel", QStringLiteral("Version  ") + ProgramIdentity().VersionText);
    CloseBtn = new QPushButton(QStringLiteral("閉じる(ESC)"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));

    auto* layout = new QVBoxLayout(this);
    for (QLabel* l : {ProductName, ProductNameE, EditionLabel, VersionLabel}) layout->addWidget(l);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(CloseBtn);
    layout->addLayout(bottom);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBoxForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    CenterOnDialogParentOnce();
}

bool TAboutBoxForm::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate) setWindowTitle(GetCaption(TempCaption));
    return TDlgForm::event(Event);
}
