#include "File_SaveF.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "File_OpenF.h"
#include "M_CharCodes.h"
#include "Mireza_Stds.h"

TFile_SaveForm::TFile_SaveForm(QWidget* Owner) : TDlgForm(Owner)
{
    setObjectName(QStringLiteral("File_SaveForm"));
    TempCaption = QStringLiteral("名前をつけて保存");
    setWindowTitle(GetCaption(TempCaption));
    auto* nameLabel = new QLabel(QStringLiteral("ファイル名(&T) "), this);
    FileNameComboBox = new QComboBox(this);
    FileNameComboBox->setObjectName(QStringLiteral("FileNameComboBox"));
    FileNameComboBox->setEditable(true);
    nameLabel->setBuddy(FileNameComboBox);
    auto* codeLabel = new QLabel(QStringLiteral("文字コード(&G) "), this);
    CharCodeComboBox = new QComboBox(this);
    CharCodeComboBox->setObjectName(QStringLiteral("CharCodeComboBox"));
    CharCodeComboBox->addItem(QStringLiteral("現状 "));
    CharCodeComboBox->addItems(CharCodeItemNames());
    CharCodeComboBox->setCurrentIndex(0);
    codeLabel->setBuddy(CharCodeComboBox);
    OkBtn = new QPushButton(QStringLiteral("OK(&/)"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(FileNameComboBox, 1);
    layout->addLayout(nameRow);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(codeLabel);
    codeRow->addWidget(CharCodeComboBox, 1);
    layout->addLayout(codeRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OkBtn, &QPushButton::clicked, this, &TFile_SaveForm::Exec);
    connect(CancelBtn, &QPushButton::clicked, this, &TFile_SaveForm::CancelBtnClick);
    resize(435, sizeHint().height());
}

void TFile_SaveForm::showEvent(QShowEvent* event)
{
    TDlgForm::showEvent(event);
    setWindowTitle(GetCaption(TempCaption));
    CenterOnDialogParentOnce();
    const QString name = OriginalFileName.isEmpty() ? ResultFileName : OriginalFileName;
    if (!name.isEmpty()) FileNameComboBox->setEditText(name);
    presetCharCode_ = (ResultCharCode >= ccShift_JIS && ResultCharCode <= ccUTF7) ? ResultCharCode : ccShift_JIS;
    QString codeName;
    GetCharCodeName(presetCharCode_, false, codeName);
    CharCodeComboBox->setItemText(0, QStringLiteral("現状 → ") + codeName);
    CharCodeComboBox->setCurrentIndex(0);
    FileNameComboBox->setFocus();
}

TCharacterCodeType TFile_SaveForm::GetCurrentCharCode() const
{
    const int32_t i = CharCodeComboBox->currentIndex();
    return i <= 0 ? presetCharCode_ : GetCharCodeFromIndex(i, true);
}

void TFile_SaveForm::Exec()
{
    const QString name = FileNameComboBox->currentText().trimmed();
    if (name.isEmpty()) return;
    File_SaveResult = true;
    ResultFileName = name;
    ResultCharCode = GetCurrentCharCode();
    DoChangeFileName = SaveFileType != ftSelect && !OriginalFileName.isEmpty() && name != OriginalFileName;
    accept();
}

void TFile_SaveForm::CancelBtnClick() { reject(); }

void TFile_SaveForm::reject()
{
    File_SaveResult = false;
    ResultCharCode = ccNone;
    TDlgForm::reject();
}
