/*
 * Lets the user pick a one-byte delimiter from a list or type its code in hexadecimal. When shown,
 * the dialog takes the show type and reference window from the shared CSV_DelimiterDatas and loads
 * ResultDelimiter into its controls. The edit box is what OK reads in either case, since a list
 * choice writes its code there too. OK checks format, range and two special codes in that order
 * before it stores the result. Closing by any button passes through done, which keeps the
 * placement.
 */
#include "CSV_DelimiterF.h"

#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"

#include <QComboBox>
#include <QEvent>
#include <QShowEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <array>

namespace {
// The order is that of the first six combo items, so an index here is also an item number; the
// seventh item, 6, stands for a typed code.
constexpr std::array<uint8_t, 6> kCodes{0x2C, 0x20, 0x09, 0x2F, 0x3B, 0x3A};
const QString kCrLf = QStringLiteral("\r\n");

// There is no padding: 0x09 gives "0x9", whose three characters CheckDelimiterStr accepts.
QString hexText(uint8_t code) {
    return QStringLiteral("0x") + QString::number(code, 16).toUpper();
}

// The name a show type's placement is kept under; empty for a type that keeps none.
QString showTypeName(int type) {
    // showEvent reads and done writes the placement under this name, so both must get it from
    // here.
    switch (type) {
    case csvdsCSV_Edit:
        return QStringLiteral("CSV_Edit");
    case csvdsCSV_Field:
        return QStringLiteral("CSV_Field");
    case csvdsCSV_Insert:
        return QStringLiteral("CSV_Insert");
    case csvdsTextProcessing:
        return QStringLiteral("TextProcessing");
    default:
        return QString();
    }
}
} // namespace

TCSV_DelimiterDatas& CSV_DelimiterDatas() {
    // One instance for the program, made at the first call; callers fill it before the dialog is
    // shown.
    static TCSV_DelimiterDatas datas;
    return datas;
}

TCSV_DelimiterForm::TCSV_DelimiterForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("CSV_DelimiterForm"));
    TempCaption = QStringLiteral("CSVファイル：区切り文字");
    setWindowTitle(TempCaption);
    DelimiterComboBox = new TM_ComboBox(this, false, false);
    DelimiterComboBox->setObjectName(QStringLiteral("DelimiterComboBox"));
    DelimiterComboBox->addItems({QStringLiteral("コンマ（0x2C）"), QStringLiteral("スペース（0x20）"),
                                 QStringLiteral("タブ（0x09）"), QStringLiteral("スラッシュ（0x2F）"),
                                 QStringLiteral("セミコロン（0x3B）"), QStringLiteral("コロン（0x3A）"),
                                 QStringLiteral("その他（入力）")});
    DelimiterEdit = new QLineEdit(this);
    DelimiterEdit->setObjectName(QStringLiteral("DelimiterEdit"));
    DelimiterCodeLabel = new QLabel(QStringLiteral("16進法"), this);
    DelimiterCodeLabel->setObjectName(QStringLiteral("DelimiterCodeLabel"));
    OkBtn = new QPushButton(QStringLiteral("OK(&/)"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CloseBtn = new QPushButton(QStringLiteral("閉じる"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    HelpBtn = new QPushButton(QStringLiteral("ヘルプ"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("区切り文字(&Y) :"), DelimiterComboBox);
    auto* editRow = new QHBoxLayout;
    editRow->addWidget(DelimiterEdit, 1);
    editRow->addWidget(DelimiterCodeLabel);
    form->addRow(QStringLiteral("→ 入力(&U) :"), editRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OkBtn, CloseBtn, HelpBtn})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // activated comes only from a choice by the user, so SetDelimiterComboBox has to call
    // DelimiterComboBoxChange itself.
    connect(DelimiterComboBox, &QComboBox::activated, this, &TCSV_DelimiterForm::DelimiterComboBoxChange);
    connect(OkBtn, &QPushButton::clicked, this, &TCSV_DelimiterForm::OkBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TCSV_DelimiterForm::CloseBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60917000); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { DoShowHelp(60917000); });
    // The chooser keeps its placements beside the dialogs' keys, not among them.
    SelfRegPath = MirezaRegis().DataPath + QStringLiteral("CSV_Delimiter\\");
    SelfRegPath_Common = SelfRegPath + QStringLiteral("Common\\");
    SelfRegPath_PosSize = SelfRegPath + QStringLiteral("PosSize\\");
}

// Example: 0x09 selects item 2 and leaves "0x9" in a locked edit; 0x41 is not in kCodes, so item 6
// is selected and "0x41" stays editable.
void TCSV_DelimiterForm::SetDelimiterComboBox(uint8_t Code) {
    int item = 6;
    for (size_t i = 0; i < kCodes.size(); ++i)
        if (kCodes[i] == Code) item = int(i);
    DelimiterComboBox->setCurrentIndex(item);
    // For the other items DelimiterComboBoxChange writes the text.
    if (item == 6) DelimiterEdit->setText(hexText(Code));
    DelimiterComboBoxChange();
}

void TCSV_DelimiterForm::DelimiterComboBoxChange() {
    const int item = DelimiterComboBox->currentIndex();
    if (item >= 0 && item < int(kCodes.size())) {
        DelimiterEdit->setText(hexText(kCodes[size_t(item)]));
        DelimiterEdit->setEnabled(false);
    } else
        DelimiterEdit->setEnabled(true);
}

QString TCSV_DelimiterForm::CheckDelimiterStr(const QString& Text) {
    const QString format = QStringLiteral("区切り文字は3文字または4文字の16進法で指定してください。");
    if (Text.isEmpty()) return QStringLiteral("区切り文字が指定されていません。");
    if (Text.size() != 3 && Text.size() != 4)
        return format + kCrLf + QStringLiteral("たとえば、コンマは0x2c、半角スペースは0x20という表示です。");
    // The length test above leaves one or two characters after the prefix, so the loop checks at
    // least one digit.
    bool hex = Text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive);
    for (qsizetype i = 2; hex && i < Text.size(); ++i) {
        const QChar c = Text[i];
        hex = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    }
    if (hex) return QString();
    return format + kCrLf + QStringLiteral("文字列が間違っています。") + kCrLf +
           QStringLiteral("書式は \"0x\" の次に16進数を表す1文字または2文字を追加します。") + kCrLf +
           QStringLiteral("使える文字は\"0\"から\"9\"、\"A\"から\"F\",\"a\"から\"f\" です。");
}

void TCSV_DelimiterForm::OkBtnClick() {
    ReportErrors("CSV_DelimiterF", "OkBtnClick", this, [&] {
        const QString text = DelimiterEdit->text();
        if (const QString wrong = CheckDelimiterStr(text); !wrong.isEmpty()) {
            MessageDlgCenterPos(wrong, mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        // The check has passed, so the rest is one or two hexadecimal digits and the conversion
        // cannot fail.
        const int code = text.mid(2).toInt(nullptr, 16);
        // Two digits reach 0xFF, so the upper half passes the format check and is turned down
        // here.
        if (code >= 0x80) {
            MessageDlgCenterPos(QStringLiteral("ミレザエディタでは、") + kCrLf +
                                    QStringLiteral("区切り文字として指定することができるコードは、") + kCrLf +
                                    QStringLiteral("　　0x00 ～ 0x7F") + kCrLf + QStringLiteral("だけです。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        QString question;
        if (code == 0x00)
            question = QStringLiteral("指定した区切り文字は 0x00 です。") + kCrLf +
                       QStringLiteral("0x00 はミレザエディタのテキスト処理では扱うことはできませんが、") +
                       kCrLf + QStringLiteral("よろしいですか？");
        else if (code == 0x7F)
            question = QStringLiteral("指定した区切り文字は 0x7F です。") + kCrLf +
                       QStringLiteral("0x7F はミレザエディタでは読み込むことはできませんが、") + kCrLf +
                       QStringLiteral("よろしいですか？");
        // Ordinary codes leave the question empty and no box appears; any answer but yes keeps the
        // dialog open.
        if (!question.isEmpty() &&
            MessageDlgCenterPos(question, mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        // Both results are set before accept, which ends the caller's modal loop.
        ResultDelimiter = uint8_t(code);
        CSV_DelimiterResult = true;
        accept();
    });
}

void TCSV_DelimiterForm::CloseBtnClick() {
    // ResultDelimiter keeps the caller's preset.
    CSV_DelimiterResult = false;
    reject();
}

void TCSV_DelimiterForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // A spontaneous show comes from the window system, for instance after minimizing; loading
    // again would discard what the user has typed.
    if (Event->spontaneous()) return;
    QWidget* caller = CSV_DelimiterDatas().TempStandardForm;
    StandardForm = caller ? caller : MirezaDatas().MainForm.data();
    CSV_DelimiterShowType = CSV_DelimiterDatas().TempCSV_DelimiterShowType;
    if (const QString name = showTypeName(CSV_DelimiterShowType); !name.isEmpty())
        ReadPosSize(name, 309, 158, false, false);
    else
        SetPosOnControl(this, DialogParent);
    // done stores a placement only once this is set, so a dialog that was never shown cannot
    // overwrite the kept one.
    Opened = true;
    SetDelimiterComboBox(ResultDelimiter);
}

void TCSV_DelimiterForm::done(int Result) {
    // accept and reject both end here; the placement is taken before the base class closes the
    // window.
    if (Opened && StandardForm)
        if (const QString name = showTypeName(CSV_DelimiterShowType); !name.isEmpty()) WritePosSize(name);
    TDlgForm::done(Result);
}

bool TCSV_DelimiterForm::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate) setWindowTitle(GetCaption(TempCaption));
    return TDlgForm::event(Event);
}
