/*
 * Asks for a whole number within bounds and remembers the dialog's place for each show type.
 * GetCount fills the two Temp slots and runs the form; showEvent takes the slots over, empties
 * them and places the window, and done stores the place again. The bounds live in TCountEdit apart
 * from the spin box's own range, so typing may pass them until OK clamps the value.
 */
#include "InputCountF.h"

#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// The name serves as the key of the stored place, so renaming one loses the place saved under it.
// An empty name tells showEvent and done to leave the storage alone.
QString InputCountShowTypeName(TInputCountShowType Type) {
    switch (Type) {
    case icsFontSize: return QStringLiteral("FontSize");
    case icsLineSpace: return QStringLiteral("LineSpace");
    case icsCharSpace: return QStringLiteral("CharSpace");
    case icsWordWrapLength: return QStringLiteral("WordWrapLength");
    default: return QString();
    }
}

TInputCountShowType& TempInputCountShowType() {
    static TInputCountShowType type = icsNone;
    return type;
}

QWidget*& TempStandardForm_InputCount() {
    static QWidget* form = nullptr;
    return form;
}

TCountEdit::TCountEdit(QWidget* Parent) : QSpinBox(Parent) {
    // Wider than the bounds on purpose: with the spin box's default range of 0 to 99, setValue and
    // typing would be cut there.
    setRange(-999999999, 999999999);
}

void TCountEdit::SetBounds(int32_t Min, int32_t Max) {
    min_ = Min;
    // Reversed bounds shrink to one value: 10 and 5 give 10 to 10. The current value is not
    // touched.
    max_ = std::max(Min, Max);
}

void TCountEdit::stepBy(int Steps) {
    // Added in 64 bits so that a large step cannot overflow. From a typed 150 with bounds 0 to
    // 100, even one step down lands on 100.
    setValue(std::clamp<int64_t>(int64_t(value()) + Steps, min_, max_));
    selectAll();
}

QAbstractSpinBox::StepEnabled TCountEdit::stepEnabled() const {
    StepEnabled e = StepNone;
    // A typed value above the maximum can only step down, one below the minimum only up.
    if (value() < max_) e |= StepUpEnabled;
    if (value() > min_) e |= StepDownEnabled;
    return e;
}

TInputCountForm::TInputCountForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("InputCountForm"));
    SetSelfRegPath(QStringLiteral("InputCount"));
    TempCaption = QStringLiteral("数値データの入力");
    CountStaticText = new QLabel(this);
    CountStaticText->setObjectName(QStringLiteral("CountStaticText"));
    CountEdit = new TCountEdit(this);
    CountEdit->setObjectName(QStringLiteral("CountEdit"));
    CountEdit->setValue(2);
    // A number field takes no input-method text.
    CountEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    OKBtn = new QPushButton(QStringLiteral("Ok"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CountStaticText);
    layout->addWidget(CountEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &TInputCountForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TInputCountForm::CancelBtnClick);
    resize(326, 167);
}

void TInputCountForm::OKBtnClick() {
    ReportErrors("InputCountF", "OKBtnClick", this, [&] {
        // Turns text still being edited into the value first; the clamp then sees it, and 250
        // typed with bounds 1 to 100 becomes 100.
        CountEdit->interpretText();
        CountEdit->setValue(std::clamp(CountEdit->value(), CountEdit->Min(), CountEdit->Max()));
        CountResult = true;
        accept();
    });
}

void TInputCountForm::CancelBtnClick() {
    CountResult = false;
    reject();
}

void TInputCountForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    StandardForm = TempStandardForm_InputCount();
    if (!StandardForm) StandardForm = MirezaDatas().MainForm.data();
    // Copied into the form because done needs the type after the slot is reset.
    InputCountShowType = TempInputCountShowType();
    // Emptied at once, so that a form shown later without setting the slots does not inherit this
    // one's type and window.
    TempStandardForm_InputCount() = nullptr;
    TempInputCountShowType() = icsNone;
    const QString key = InputCountShowTypeName(InputCountShowType);
    if (!key.isEmpty() && StandardForm)
        ReadPosSize(key, 326, 167, true, false);
    else if (ParentControl)
        SetPosOnControl(this, ParentControl);
    CountEdit->setFocus();
    CountEdit->selectAll();
}

void TInputCountForm::done(int Result) {
    const QString key = InputCountShowTypeName(InputCountShowType);
    // Runs after OK and cancel alike; a form never shown still has icsNone and stores nothing.
    if (!key.isEmpty()) WritePosSize(key);
    TDlgForm::done(Result);
}

int32_t GetCount(QWidget* Owner, const QString& Title, const QString& Unit, int32_t Min, int32_t Max,
                 int32_t Current, TInputCountShowType ShowType) {
    TInputCountForm form(Owner);
    form.setWindowTitle(GetCaption(Title + u' ' + Unit));
    form.CountStaticText->setText(QString::number(Min) + QStringLiteral(" から ") + QString::number(Max) +
                                  QStringLiteral(" の範囲で指定してください。単位：") + Unit);
    form.CountEdit->SetBounds(Min, Max);
    // Current is not clamped here: 0 with a range of 1 to 100 is shown as 0, and OK returns 1.
    form.CountEdit->setValue(Current);
    form.ParentControl = Owner;
    // Both slots must be filled before exec, whose showing reads them.
    TempInputCountShowType() = ShowType;
    TempStandardForm_InputCount() = ShowType == icsNone ? nullptr : Owner;
    form.exec();
    return form.CountResult ? form.CountEdit->value() : -1;
}
