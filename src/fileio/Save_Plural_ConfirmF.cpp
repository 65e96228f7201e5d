/*
 * Asks what to do with one file while several are being saved, and keeps the rule for files of the
 * same name. TSaveMethodControls holds four radio buttons and a check box and packs them into one
 * number. The dialog adds these controls and a stop button to TSaveConfirmForm, loads the stored
 * rule at each showing and writes it back at closing. Create must run before the other methods of
 * the controls, because they use the widgets it makes.
 */
#include "Save_Plural_ConfirmF.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "File_SaveF.h"
#include "M_OpeCtrls.h"
#include "Mireza_Regis.h"
#include "Mireza_Stds.h"
#include "foundation/Mireza_Datas.h"
#include "workfolders/WorkFilerF.h"

namespace {
const int kWidth = 530, kHeight = 250;
}  // namespace

// Parent owns the widgets, but placing the group box and the check box in a layout is left to the
// caller. The radio buttons get their position as id, and Method, SetMethod and the stored setting
// rely on ids 0 to 3.
void TSaveMethodControls::Create(QWidget* Parent)
{
    SaveMethodRadio = new QGroupBox(QStringLiteral("同名ファイルへの対応(&K) F9"), Parent);
    SaveMethodRadio->setObjectName(QStringLiteral("SaveMethodRadio"));
    SaveMethodGroup = new QButtonGroup(Parent);
    auto* grid = new QHBoxLayout(SaveMethodRadio);
    const QString items[] = {QStringLiteral("確認"), QStringLiteral("上書き"), QStringLiteral("クローン"),
                             QStringLiteral("スキップ")};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(items[i], SaveMethodRadio);
        radio->setObjectName(QStringLiteral("SaveMethodRadio%1").arg(i));
        SaveMethodGroup->addButton(radio, i);
        grid->addWidget(radio);
    }
    SaveMethodGroup->button(0)->setChecked(true);
    Confirm_IndividualCheck = new QCheckBox(QStringLiteral("個別確認(&L) F10"), Parent);
    Confirm_IndividualCheck->setObjectName(QStringLiteral("Confirm_IndividualCheck"));
}

// Packs both choices into one number: the button id, plus 10 for individual confirmation. "クローン"
// (2) with the box checked gives 12. checkedId is -1 when no button is checked, which counts as 0.
uint8_t TSaveMethodControls::Method() const
{
    const int index = std::max(0, SaveMethodGroup->checkedId());
    return uint8_t(index + (Confirm_IndividualCheck->isChecked() ? 10 : 0));
}

// Reverses Method: 12 checks the box and selects button 2. A remainder beyond 3 falls back to
// button 0, so 7 gives button 0 without the check and 17 gives button 0 with it.
void TSaveMethodControls::SetMethod(uint8_t Value)
{
    Confirm_IndividualCheck->setChecked(Value >= 10);
    int index = Value >= 10 ? Value - 10 : Value;
    if (index < 0 || index > 3) index = 0;
    SaveMethodGroup->button(index)->setChecked(true);
}

// Steps round the four buttons, from 3 back to 0, and leaves individual confirmation unchanged.
void TSaveMethodControls::NextMethod()
{
    SaveMethodGroup->button((std::max(0, SaveMethodGroup->checkedId()) + 1) % 4)->setChecked(true);
}

// If the key can't be opened, the controls and CloneFormat keep what they had. The range check
// comes before 10 is added; otherwise a stored 12 would pass for button 2 with individual
// confirmation.
void TSaveMethodControls::Read(const QString& Path, QString& CloneFormat)
{
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(Path, true)) return;
    int method = IntegerRead(QStringLiteral("SaveMethod"), 0);
    if (method < 0 || method > 3) method = 0;
    SetMethod(uint8_t(method + (BoolRead(QStringLiteral("Confirm_Individual"), false) ? 10 : 0)));
    StringNameRead(QStringLiteral("SaveFile_CloneFormat"), kDefaultCloneFormat, CloneFormat);
}

void TSaveMethodControls::Write(const QString& Path, const QString& CloneFormat) const
{
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(Path, true)) return;
    // Stored as the bare id from 0 to 3, with the check box as a value of its own, matching what
    // Read expects; the packed number from Method is not written.
    reg->WriteInteger(QStringLiteral("SaveMethod"), std::max(0, SaveMethodGroup->checkedId()));
    reg->WriteBool(QStringLiteral("Confirm_Individual"), Confirm_IndividualCheck->isChecked());
    reg->WriteString(QStringLiteral("SaveFile_CloneFormat"), CloneFormat);
}

TSave_Plural_ConfirmForm::TSave_Plural_ConfirmForm(QWidget* Owner) : TSaveConfirmForm(Owner, 2)
{
    setObjectName(QStringLiteral("Save_Plural_ConfirmForm"));
    HelpExists = 60109540;
    HelpMissing = 60109560;
    TempCaption = QStringLiteral("複数保存");
    setWindowTitle(GetCaption(TempCaption));
    SetSelfRegPath(QStringLiteral("Confirm_Save_Plural"));
    AnotherNameBtn->setText(QStringLiteral("名前をつけて保存(&A) F5"));
    StopBtn = new QPushButton(QStringLiteral("中止(&S) F4"), this);
    StopBtn->setObjectName(QStringLiteral("StopBtn"));
    StopBtn->setAutoDefault(false);
    ButtonRow->addWidget(StopBtn);
    Method.Create(this);
    ExtraRow->addWidget(Method.SaveMethodRadio);
    ExtraRow->addWidget(Method.Confirm_IndividualCheck);
    connect(StopBtn, &QPushButton::clicked, this, [this] { Answer(2); });
    // The caller opens the save-as dialog next, placed over the work-file panel's question.
    connect(AnotherNameBtn, &QPushButton::clicked, this, [] {
        FileSaveDatas().TempFileSaveShowType = fssWorkFiler_Save_Plural_Confirm;
        FileSaveDatas().TempStandardForm_FileSave = WorkFilerDatas().WorkFilerForm;
    });
    connect(CloneFileNameBtn, &QPushButton::clicked, this, [this] { CloneFileNameBtnClick(cfnsSave_Plural_Confirm); });
    connect(ViewBtn, &QPushButton::clicked, this, [this] { ViewBtnClick(1); });
    setMinimumWidth(kWidth);
    // Measured after the extra button and row are in place. 250 is the least height: a layout that
    // asks for 270 gets 270. Only the width can be changed by the user, from 530 upwards.
    setFixedHeight(std::max(kHeight, sizeHint().height()));
    resize(kWidth, height());
}

// Names TDlgForm directly, so no showEvent of TSaveConfirmForm runs, and the texts, placement and
// focus are all set here. Reading the rule at each showing picks up what the last closing stored.
void TSave_Plural_ConfirmForm::showEvent(QShowEvent* event)
{
    TDlgForm::showEvent(event);
    Method.Read(SelfRegPath_Common, SaveFile_CloneFormat);
    SetObjectTexts(QStringLiteral("複数保存：上書き"), QStringLiteral("複数保存：確認"));
    CloneBtn->setEnabled(Dlg_Type == 0);
    StandardForm = MirezaDatas().MainForm;
    if (StandardForm) {
        // One place for every use: the PosSize key itself.
        ReadPosSize(QString(), kWidth, height(), true, false);
    } else {
        // Without a main window the dialog is centred, and done, testing the same StandardForm,
        // stores no placement.
        CenterOnDialogParentOnce();
    }
    YesBtn->setFocus();
}

void TSave_Plural_ConfirmForm::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        // click goes through the button, so F4 gives the same answer as the mouse and does nothing
        // while the button is disabled.
        case Qt::Key_F4: StopBtn->click(); return;
        case Qt::Key_F9: Method.NextMethod(); return;
        case Qt::Key_F10: Method.Confirm_IndividualCheck->toggle(); return;
        default: break;
        }
    }
    TSaveConfirmForm::keyPressEvent(event);
}

// Stores the rule and clone format whatever the answer was, even after a stop, so a change made
// here applies to the next question.
void TSave_Plural_ConfirmForm::done(int r)
{
    Method.Write(SelfRegPath_Common, SaveFile_CloneFormat);
    if (StandardForm) WritePosSize(QString());
    TDlgForm::done(r);
}
