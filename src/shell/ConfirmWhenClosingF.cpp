#include "ConfirmWhenClosingF.h"

#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QString Thousands(int32_t Value) {
    QString s;
    ThousandFormat(Value, s);
    return s;
}
} // namespace

TConfirmWhenClosingForm::TConfirmWhenClosingForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("ConfirmWhenClosingForm"));
    TempCaption = QStringLiteral("閉じるときの保存確認");
    setWindowTitle(TempCaption);
    SetSelfRegPath(QStringLiteral("ConfirmWhenClosing"));
    ConfirmWhenClosingMethodGroup = new QGroupBox(QStringLiteral(" 変更ファイル(&Y) "), this);
    ConfirmWhenClosingMethodGroup->setObjectName(QStringLiteral("ConfirmWhenClosingMethodGroup"));
    auto* radios = new QVBoxLayout(ConfirmWhenClosingMethodGroup);
    const char* items[] = {"1.  確認も保存もしない", "2.  一つ一つ確認", "3.  すべて保存"};
    for (int i = 0; i < 3; ++i) {
        MethodRadios[i] = new QRadioButton(QString::fromUtf8(items[i]), ConfirmWhenClosingMethodGroup);
        MethodRadios[i]->setObjectName(QStringLiteral("MethodRadio%1").arg(i));
        radios->addWidget(MethodRadios[i]);
    }
    ShowCheck = new QCheckBox(QStringLiteral("今後も表示(&H)"), this);
    ShowCheck->setObjectName(QStringLiteral("ShowCheck"));
    OkBtn = new QPushButton(QStringLiteral("OK(&U)"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(QStringLiteral("ヘルプ"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    Label1_N = new QLabel(this);
    Label1_N->setObjectName(QStringLiteral("Label1_N"));
    Label2_N = new QLabel(this);
    Label2_N->setObjectName(QStringLiteral("Label2_N"));

    auto* layout = new QVBoxLayout(this);
    const auto countRow = [&](const QString& Caption, QLabel* Number) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(Caption, this));
        row->addWidget(Number);
        row->addWidget(new QLabel(QStringLiteral("個"), this));
        row->addStretch(1);
        layout->addLayout(row);
    };
    countRow(QStringLiteral("これから閉じるファイル ："), Label1_N);
    countRow(QStringLiteral("このうち変更されているファイル ："), Label2_N);
    layout->addWidget(ConfirmWhenClosingMethodGroup);
    layout->addWidget(ShowCheck);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    layout->addLayout(buttons);

    connect(OkBtn, &QPushButton::clicked, this, &TConfirmWhenClosingForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TConfirmWhenClosingForm::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60118000); });
}

QString TConfirmWhenClosingForm::ShowTypeName(TConfirmWhenClosingShowType Type) {
    static const char* const names[] = {"All_Finish", "All_Menu", "All_Temp", "All", "NonActive", "Forward",
                                        "Backward", "ActiveSameExt", "ActiveDifferentExt", "SameExt", "DifferentExt"};
    return Type <= cwcsDifferentExt ? QString::fromLatin1(names[Type]) : QString();
}

int32_t TConfirmWhenClosingForm::Method() const {
    for (int i = 0; i < 3; ++i)
        if (MethodRadios[i]->isChecked()) return i;
    return 0;
}

void TConfirmWhenClosingForm::SetMethod(int32_t Index) { MethodRadios[Index >= 0 && Index < 3 ? Index : 0]->setChecked(true); }

void TConfirmWhenClosingForm::OkBtnClick() {
    ConfirmWhenClosingResult = true;
    TShellDatas& s = ShellDatas();
    s.ConfirmWhenClosingType = uint8_t(Method());
    s.DoShowConfirmWhenClosingForm = ShowCheck->isChecked();
    accept();
}

void TConfirmWhenClosingForm::CancelBtnClick() {
    ConfirmWhenClosingResult = false;
    reject();
}

void TConfirmWhenClosingForm::showEvent(QShowEvent* Event) {
    const TShellDatas& s = ShellDatas();
    ConfirmWhenClosingShowType = s.TempConfirmWhenClosingShowType;
    ReadPosSize(ShowTypeName(ConfirmWhenClosingShowType), 289, 210, true, true);
    Label1_N->setText(Thousands(CloseCount));
    Label2_N->setText(Thousands(ChangeCount));
    SetMethod(s.ConfirmWhenClosingType);
    ShowCheck->setChecked(s.DoShowConfirmWhenClosingForm);
    TDlgForm::showEvent(Event);
    OkBtn->setFocus();
}

void TConfirmWhenClosingForm::done(int Result) {
    WritePosSize(ShowTypeName(ConfirmWhenClosingShowType));
    TDlgForm::done(Result);
}

bool TConfirmWhenClosingForm::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate) setWindowTitle(GetCaption(TempCaption));
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F1) {
        DoShowHelp(60118000);
        return true;
    }
    return TDlgForm::event(Event);
}
