/*
 * Asks for a fixed wrap width from 8 to 5120 and whether to wrap. The text field holds the value
 * that counts: Width reads it, OK checks it, and the narrow spin box beside it only serves to step
 * it. Typing and stepping keep the two in line, with the text allowed to be out of range until OK
 * is pressed. OK ends through accept and the other way out through reject, and both reach done,
 * where the placement is written.
 */
#include "WordWrapLength_FixF.h"

#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const int kWidth = 304, kHeight = 159;
// The message in OKBtnClick spells these limits out as text, so change it along with them.
const int32_t kMinWidth = 8, kMaxWidth = 5120;
} // namespace

TWordWrapLength_FixForm::TWordWrapLength_FixForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("WordWrapLength_FixForm"));
    TempCaption = QStringLiteral("折り返し：指定幅");
    setWindowTitle(TempCaption);
    // One placement for every opening, directly under the dialog's own key.
    SelfRegPath = MirezaRegis().DataPath + QStringLiteral("WordWrapLength_Fix\\");
    SelfRegPath_Common = SelfRegPath + QStringLiteral("Common\\");
    SelfRegPath_PosSize = SelfRegPath + QStringLiteral("PosSize\\");

    WordWrapLength_FixStaticText = new QLabel(QStringLiteral("指定幅(&Y)"), this);
    WordWrapLength_FixStaticText->setObjectName(QStringLiteral("WordWrapLength_FixStaticText"));
    WordWrapLength_FixEdit = new QLineEdit(QStringLiteral("80"), this);
    WordWrapLength_FixEdit->setObjectName(QStringLiteral("WordWrapLength_FixEdit"));
    WordWrapLength_FixEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    WordWrapLength_FixStaticText->setBuddy(WordWrapLength_FixEdit);
    WordWrapLength_FixUpDown = new QSpinBox(this);
    WordWrapLength_FixUpDown->setObjectName(QStringLiteral("WordWrapLength_FixUpDown"));
    WordWrapLength_FixUpDown->setRange(kMinWidth, kMaxWidth);
    WordWrapLength_FixUpDown->setValue(80);
    // At 18 pixels there is room for little more than the arrows; the number is read in the text
    // field.
    WordWrapLength_FixUpDown->setFixedWidth(18);
    DoWordWrapCheck = new QCheckBox(QStringLiteral("折り返す(&J)"), this);
    DoWordWrapCheck->setObjectName(QStringLiteral("DoWordWrapCheck"));
    QuickCheck = new QCheckBox(QStringLiteral("QUICK(&U)"), this);
    QuickCheck->setObjectName(QStringLiteral("QuickCheck"));
    CurrentStateLabel = new QLabel(QStringLiteral("[現状]  "), this);
    CurrentStateLabel->setObjectName(QStringLiteral("CurrentStateLabel"));
    auto button = [this](const char* Name, const QString& Text) {
        auto* b = new QPushButton(Text, this);
        b->setObjectName(QLatin1String(Name));
        // No button is a default one, so QDialog has none to press on Enter. In the width field
        // the event filter handles that key instead.
        b->setAutoDefault(false);
        return b;
    };
    OKBtn = button("OKBtn", QStringLiteral("OK(&/)"));
    CancelBtn = button("CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"));

    auto* grid = new QGridLayout;
    grid->addWidget(WordWrapLength_FixStaticText, 0, 0);
    grid->addWidget(WordWrapLength_FixEdit, 0, 1);
    grid->addWidget(WordWrapLength_FixUpDown, 0, 2);
    grid->addWidget(DoWordWrapCheck, 0, 3);
    grid->addWidget(QuickCheck, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(CurrentStateLabel);
    layout->addLayout(buttons);

    connect(WordWrapLength_FixUpDown, &QSpinBox::valueChanged, this, [this](int v) {
        // The text is rewritten only when its number differs, so "080" stays as typed while the
        // spin box is at 80.
        if (Width() != v) WordWrapLength_FixEdit->setText(QString::number(v));
    });
    // textEdited reports the user's typing, not setText. Typing "100" over 80 leaves the spin box
    // at 80 after "1", which is below 8, then moves it to 10 and to 100. Out-of-range text leaves
    // the last good value as the base for the next step.
    connect(WordWrapLength_FixEdit, &QLineEdit::textEdited, this, [this] {
        const int32_t v = Width();
        if (v >= kMinWidth && v <= kMaxWidth) {
            const QSignalBlocker block(WordWrapLength_FixUpDown);
            WordWrapLength_FixUpDown->setValue(v);
        }
    });
    connect(OKBtn, &QPushButton::clicked, this, &TWordWrapLength_FixForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TWordWrapLength_FixForm::CancelBtnClick);
    const auto help = [] { DoShowHelp(60604500); };
    connect(HelpBtn, &QPushButton::clicked, this, help);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, help);
    WordWrapLength_FixEdit->installEventFilter(this);
    resize(kWidth, std::max(kHeight, sizeHint().height()));
}

// Empty text, text that is no number and a number too large for an int all give 0. That lies below
// the minimum, so OK refuses them by the same range test.
int32_t TWordWrapLength_FixForm::Width() const {
    bool numeric = false;
    const int32_t v = WordWrapLength_FixEdit->text().trimmed().toInt(&numeric);
    return numeric ? v : 0;
}

void TWordWrapLength_FixForm::SetWidth(int32_t Value) {
    WordWrapLength_FixEdit->setText(QString::number(Value));
    // Without the blocker a value out of range would be replaced: for 6000 the spin box stops at
    // 5120, and its signal would write that into the text. Blocked, the text keeps 6000 and OK
    // reports it.
    const QSignalBlocker block(WordWrapLength_FixUpDown);
    WordWrapLength_FixUpDown->setValue(Value);
}

void TWordWrapLength_FixForm::OKBtnClick() {
    const int32_t v = Width();
    if (v < kMinWidth || v > kMaxWidth) {
        MessageDlgCenterPos(QStringLiteral("指定幅は8～5,120の間で設定してください。"), mtInformation, mbOKOnly, mbOK,
                            this);
        WordWrapLength_FixEdit->setFocus();
        // A refused width leaves the dialog open and the result flag as it was.
        return;
    }
    WordWrapLength_FixResult = true;
    accept();
}

void TWordWrapLength_FixForm::CancelBtnClick() {
    WordWrapLength_FixResult = false;
    // The base class is named on purpose: a plain reject() would come back to this method through
    // the override below and never end.
    TDlgForm::reject();
}

void TWordWrapLength_FixForm::reject() { CancelBtnClick(); }

void TWordWrapLength_FixForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    StandardForm = MirezaDatas().MainForm;
    // Without a main window the dialog is centred, and done then writes no placement.
    if (StandardForm) ReadPosSize(QString(), kWidth, kHeight, false, false);
    else CenterOnDialogParentOnce();
    Opened = true;
}

bool TWordWrapLength_FixForm::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate) {
        setWindowTitle(GetCaption(TempCaption));
        // The width field takes the focus at each activation, also on return from another window,
        // so the keys handled by the filter work at once.
        WordWrapLength_FixEdit->setFocus();
    }
    return TDlgForm::event(Event);
}

bool TWordWrapLength_FixForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == WordWrapLength_FixEdit) {
        if (Event->type() == QEvent::KeyRelease) KeyDowned = false;
        if (Event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(Event);
            const bool ours = key->modifiers() == Qt::NoModifier &&
                              (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                               key->key() == Qt::Key_F2 || key->key() == Qt::Key_F3);
            if (ours) {
                // One action per press: a held key repeats nothing.
                if (!KeyDowned && !key->isAutoRepeat()) {
                    KeyDowned = true;
                    if (key->key() == Qt::Key_F3) DoWordWrapCheck->toggle();
                    else OKBtnClick();
                }
                // The key is consumed even when it does nothing, so a held Enter reaches neither
                // the field nor the dialog. F3 toggles wrapping; the other keys act as OK.
                return true;
            }
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}

void TWordWrapLength_FixForm::done(int r) {
    // Written before the base class ends the dialog, for OK and cancel alike.
    if (StandardForm) WritePosSize(QString());
    TDlgForm::done(r);
}
