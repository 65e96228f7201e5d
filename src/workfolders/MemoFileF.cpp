#include "MemoFileF.h"

#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TMemoFileShowType& MemoFileShowType() {
    static TMemoFileShowType type = mfsMain;
    return type;
}

TMemoFileForm::TMemoFileForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("MemoFileForm"));
    TempCaption = QStringLiteral("メモファイル設定");
    setWindowTitle(TempCaption);
    setModal(true);
    MemoFileDirStaticText = new QLabel(QStringLiteral("メモファイルフォルダ(&F)"), this);
    MemoFileDirStaticText->setObjectName(QStringLiteral("MemoFileDirStaticText"));
    MemoFileDirEdit = new QLineEdit(QDir::toNativeSeparators(MirezaDatas().CurrentMemoFileDir), this);
    MemoFileDirEdit->setObjectName(QStringLiteral("MemoFileDirEdit"));
    MemoFileDirStaticText->setBuddy(MemoFileDirEdit);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MemoFileDirStaticText);
    layout->addWidget(MemoFileDirEdit);
    layout->addLayout(buttons);
    resize(420, sizeHint().height());
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TMemoFileForm::OKBtnClick() {
    if (MemoFileDirEdit->text().trimmed().isEmpty()) {
        MessageDlgCenterPos(QStringLiteral("メモファイルフォルダを入力してください。"), mtInformation, mbOKOnly, mbOK,
                            this);
        MemoFileDirEdit->setFocus();
        return;
    }
    MemoFileResult = true;
    accept();
}

void TMemoFileForm::CancelBtnClick() {
    MemoFileResult = false;
    reject();
}

void TMemoFileForm::Execute() {
    QString dir = QDir::fromNativeSeparators(MemoFileDirEdit->text().trimmed());
    if (!dir.endsWith(u'/')) dir += u'/';
    MirezaDatas().CurrentMemoFileDir = dir;
    if (OnDeleteUnnecessaryMemoFile) OnDeleteUnnecessaryMemoFile();
}
