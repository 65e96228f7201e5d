#include "File_OpenF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "M_CharCodes.h"
#include "M_FileUtils.h"
#include "M_Msgs.h"
#include "Mireza_Stds.h"

QStringList CharCodeItemNames()
{
    return {QStringLiteral("Shift_JIS"),       QStringLiteral("JIS"),      QStringLiteral("EUC-JP"),
            QStringLiteral("UTF-16LE"),        QStringLiteral("UTF-16LE（BOM）"), QStringLiteral("UTF-16BE"),
            QStringLiteral("UTF-16BE（BOM）"), QStringLiteral("UTF-8"),    QStringLiteral("UTF-8（BOM）"),
            QStringLiteral("UTF-7")};
}

namespace {
template <typename W> W* Named(W* Widget, const char* Name)
{
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}
}  // namespace

TFile_OpenForm::TFile_OpenForm(QWidget* Owner) : TDlgForm(Owner)
{
    setObjectName(QStringLiteral("File_OpenForm"));
    TempCaption = QStringLiteral("ファイルを開く");
    setWindowTitle(GetCaption(TempCaption));
    auto* nameLabel = new QLabel(QStringLiteral("ファイル名(&T) "), this);
    FileNameComboBox = Named(new QComboBox(this), "FileNameComboBox");
    FileNameComboBox->setEditable(true);
    nameLabel->setBuddy(FileNameComboBox);
    OtherFileNameOptBtn =
        Named(new QPushButton(QStringLiteral("他のファイル名オプション(&D)"), this), "OtherFileNameOptBtn");
    auto* codeLabel = new QLabel(QStringLiteral("文字コード(&Q) "), this);
    CharCodeComboBox = Named(new QComboBox(this), "CharCodeComboBox");
    CharCodeComboBox->addItem(QStringLiteral("自動判別"));
    CharCodeComboBox->addItems(CharCodeItemNames());
    CharCodeComboBox->setCurrentIndex(0);
    codeLabel->setBuddy(CharCodeComboBox);
    WF_CharCodeStaticText =
        Named(new QLabel(QStringLiteral("ワークファイル文字コード(&W) "), this), "WF_CharCodeStaticText");
    WF_CharCodeComboBox = Named(new QComboBox(this), "WF_CharCodeComboBox");
    WF_CharCodeComboBox->addItems(
        {QStringLiteral("自動"), QStringLiteral("Shift_JIS"), QStringLiteral("Unicode"), QStringLiteral("UTF-8")});
    EncodeUTF8Check = Named(new QCheckBox(QStringLiteral("UTF-8(&S)"), this), "EncodeUTF8Check");
    WF_CharNumStaticText =
        Named(new QLabel(QStringLiteral("タリナファイル文字数(&Z) "), this), "WF_CharNumStaticText");
    WF_CharNumComboBox = Named(new QComboBox(this), "WF_CharNumComboBox");
    WF_CharNumComboBox->setEditable(true);
    WF_CharNumComboBox->setEditText(QStringLiteral("2048"));
    WF_CharNumListEditBtn = Named(new QPushButton(QStringLiteral("..."), this), "WF_CharNumListEditBtn");
    WF_CharNumDefineCheck = Named(new QCheckBox(QStringLiteral("指定(&X)"), this), "WF_CharNumDefineCheck");
    ReadOnlyCheck = Named(new QCheckBox(QStringLiteral("書き込み禁止で開く(&N)"), this), "ReadOnlyCheck");
    OptionStaticText = Named(new QLabel(QStringLiteral("オプション(&M)"), this), "OptionStaticText");
    OptionBtn = Named(new QPushButton(QStringLiteral("@現在"), this), "OptionBtn");
    ShowOpenDlgCheck = Named(new QCheckBox(QStringLiteral("表示く(&V)"), this), "ShowOpenDlgCheck");
    ShowOpenDlgCheck->setChecked(true);
    SearchBtn = Named(new QPushButton(QStringLiteral("検索・置換(&C)"), this), "SearchBtn");
    OkBtn = Named(new QPushButton(QStringLiteral("開く(&/)"), this), "OkBtn");
    OkBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(QStringLiteral("キャンセル"), this), "CancelBtn");

    auto* grid = new QGridLayout;
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(FileNameComboBox, 0, 1, 1, 3);
    grid->addWidget(codeLabel, 1, 0);
    grid->addWidget(CharCodeComboBox, 1, 1);
    grid->addWidget(OtherFileNameOptBtn, 1, 2, 1, 2);
    grid->addWidget(WF_CharCodeStaticText, 2, 0);
    grid->addWidget(WF_CharCodeComboBox, 2, 1);
    grid->addWidget(EncodeUTF8Check, 2, 2);
    grid->addWidget(WF_CharNumStaticText, 3, 0);
    grid->addWidget(WF_CharNumComboBox, 3, 1);
    grid->addWidget(WF_CharNumListEditBtn, 3, 2);
    grid->addWidget(WF_CharNumDefineCheck, 3, 3);
    grid->addWidget(ReadOnlyCheck, 4, 0, 1, 2);
    grid->addWidget(ShowOpenDlgCheck, 4, 2, 1, 2);
    grid->addWidget(OptionStaticText, 5, 0);
    grid->addWidget(OptionBtn, 5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SearchBtn);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(OkBtn, &QPushButton::clicked, this, &TFile_OpenForm::Exec);
    connect(CancelBtn, &QPushButton::clicked, this, &TFile_OpenForm::CancelBtnClick);
    resize(650, sizeHint().height());
}

void TFile_OpenForm::showEvent(QShowEvent* event)
{
    TDlgForm::showEvent(event);
    setWindowTitle(GetCaption(TempCaption));
    CenterOnDialogParentOnce();
    if (FirstShowDlg && CharCodeComboBox->currentIndex() == 0) {
        AutoCharCode = ccNone;
        CalcCharCode();
    }
    FileNameComboBox->setFocus();
}

bool TFile_OpenForm::CalcCharCode()
{
    const QString name = FileNameComboBox->currentText().trimmed();
    const TCharacterCodeType code = QFileInfo(name).isFile() ? GetFileCharCode(name) : ccNone;
    if (code < ccShift_JIS || code > ccUTF7) {
        CharCodeComboBox->setItemText(0, QStringLiteral("自動判別"));
        CharCodeComboBox->setCurrentIndex(0);
        return false;
    }
    AutoCharCode = code;
    QString codeName;
    GetCharCodeName(code, false, codeName);
    CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + codeName);
    CharCodeComboBox->setCurrentIndex(0);
    return true;
}

TCharacterCodeType TFile_OpenForm::GetUseCharCode()
{
    const int32_t i = CharCodeComboBox->currentIndex();
    if (i > 0) return GetCharCodeFromIndex(i, true);
    if (AutoCharCode == ccNone && !CalcCharCode()) return ccNone;
    return AutoCharCode;
}

void TFile_OpenForm::Exec()
{
    const QString name = FileNameComboBox->currentText().trimmed();
    if (name.isEmpty()) {
        DoMessageBeep(0x40);
        MessageDlgCenterPos(QStringLiteral("ファイル名を設定してください。"), mtInformation, mbOKOnly, mbOK, this);
        FileNameComboBox->setFocus();
        return;
    }
    // The reason a file cannot be read is told by the check.
    if (!CanOpenFile_Msg(name, true, this)) {
        FileNameComboBox->setFocus();
        return;
    }
    // The automatic item names the encoding of the file named now, which may have been typed.
    if (CharCodeComboBox->currentIndex() == 0) AutoCharCode = ccNone;
    File_OpenResult = true;
    IsReadOnly = ReadOnlyCheck->isChecked();
    ResultFileName = name;
    ResultCharCode = GetUseCharCode();
    accept();
}

void TFile_OpenForm::CancelBtnClick() { reject(); }

void TFile_OpenForm::reject()
{
    File_OpenResult = false;
    ResultCharCode = ccNone;
    TDlgForm::reject();
}
