/*
 * Lets the user choose which parts of a file name are shown and previews the choice on a fixed
 * sample path. EditWindowNameSetting drives one round: it leaves the show type and the caller in
 * WindowNameDatas, makes the form, loads the setting, runs the form modally and copies the result
 * back only after OK. While the dialog is open the controls alone hold the choice, and
 * ControlNames turns them into the flag set used by both the preview and the result. The two
 * shared values must be in place before the form is shown, because its first showEvent reads them
 * to find the stored position.
 */
#include "WindowNameF.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "foundation/M_FileNames.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/Mireza_Datas.h"

namespace {

const QString kCaption = QStringLiteral("ファイル名の設定");

// The check boxes and labels take the width they were designed with, up to the control beside them,
// whatever the font: the dialog grows them and moves their neighbours along when it is shown, which
// it can do only for controls that stand apart.
QCheckBox* Check(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W) {
    auto* c = new QCheckBox(Caption, Parent);
    c->setObjectName(QString::fromLatin1(Name));
    c->setGeometry(X, Y, W, 20);
    return c;
}

// The '&' letter of a caption works as a shortcut only once Edit or Length has made an input the
// label's buddy, so each such label is created before its input.
QLabel* Label(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W) {
    auto* l = new QLabel(Caption, Parent);
    l->setObjectName(QString::fromLatin1(Name));
    l->setGeometry(X, Y, W, 16);
    return l;
}

QLineEdit* Edit(QWidget* Parent, const char* Name, QLabel* Buddy, int X, int Y) {
    auto* e = new QLineEdit(Parent);
    e->setObjectName(QString::fromLatin1(Name));
    e->setGeometry(X, Y, 60, 22);
    Buddy->setBuddy(e);
    return e;
}

// The range also limits what SetInit can load, because setValue pulls a number to the nearer end:
// a stored length of 200 becomes 128 and 3 becomes 6. After OK the caller gets the limited number.
QSpinBox* Length(QWidget* Parent, const char* Name, QLabel* Buddy, int X, int Y) {
    auto* s = new QSpinBox(Parent);
    s->setObjectName(QString::fromLatin1(Name));
    s->setRange(6, 128);
    s->setValue(20);
    s->setGeometry(X, Y, 64, 22);
    Buddy->setBuddy(s);
    return s;
}

} // namespace

// The table follows the order of TWindowNameShowType, so a new show type needs its name at the
// same place. A value past the end takes the last name. The names are keys of stored positions:
// changing one makes the dialog miss the position saved under the old name.
QString WindowNameShowTypeName(TWindowNameShowType Type) {
    static const char* const kNames[] = {"WorkFiler",
                                         "WindowList",
                                         "Option_WindowName",
                                         "CommonOption_SetAllSame",
                                         "CommonOption_SetTabName",
                                         "CommonOption_SetOption",
                                         "CommonOption_SetEditProgress",
                                         "BookMark_FileName"};
    return QString::fromLatin1(kNames[std::min<int>(Type, wnsBookMark_FileName)]);
}

// A range test on the enum order: it holds for the values 2 to 5 and fails for 0, 1, 6 and 7. A
// show type inserted between the two ends is accepted without any change here.
bool WindowNameNumberAvailable(TWindowNameShowType Type) {
    return Type >= wnsOption_WindowName && Type <= wnsCommonOption_SetOption;
}

// The path has several folder levels and an extension, so the part-path and extension choices have
// something to act on. "Documents and Settings" has 22 characters, more than the preset length of
// 20, while "WindowNameTest.txt" has 18.
QString TWindowNameForm::SamplePath() {
    return QStringLiteral("/Documents and Settings/Mireza/Data/WindowNameTest.txt");
}

TWindowNameForm::TWindowNameForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("WindowNameForm"));
    setWindowTitle(kCaption);
    TempCaption = kCaption;
    SetSelfRegPath(QStringLiteral("WindowName"));

    FileNameGroup = new QGroupBox(QStringLiteral(" ファイル名 "), this);
    FileNameGroup->setObjectName(QStringLiteral("FileNameGroup"));
    FileNameGroup->setGeometry(8, 6, 540, 196);
    QWidget* g = FileNameGroup;
    NumberCheck = Check(g, "NumberCheck", QStringLiteral("1.番号(&E)"), 12, 22, 130);
    NumberForwardLabel = Label(g, "NumberForwardLabel", QStringLiteral("前(&D)"), 150, 25, 36);
    NumberForwardEdit = Edit(g, "NumberForwardEdit", NumberForwardLabel, 190, 21);
    NumberBackwardLabel = Label(g, "NumberBackwardLabel", QStringLiteral("後(&X)"), 262, 25, 36);
    NumberBackwardEdit = Edit(g, "NumberBackwardEdit", NumberBackwardLabel, 302, 21);
    FullPathCheck = Check(g, "FullPathCheck", QStringLiteral("2. フルパス(&R)"), 12, 52, 130);
    PartPathGroup = new QGroupBox(QStringLiteral(" 部分パス "), g);
    PartPathGroup->setObjectName(QStringLiteral("PartPathGroup"));
    PartPathGroup->setGeometry(150, 44, 380, 40);
    DriveCheck = Check(PartPathGroup, "DriveCheck", QStringLiteral("ドライブ(&T)"), 10, 16, 106);
    TopFolderCheck = Check(PartPathGroup, "TopFolderCheck", QStringLiteral("最上位フォルダ(&G)"), 120, 16, 126);
    LastFolderCheck = Check(PartPathGroup, "LastFolderCheck", QStringLiteral("最下位フォルダ(&V)"), 250, 16, 124);
    ExtCheck = Check(g, "ExtCheck", QStringLiteral("3. 拡張子(&C)"), 12, 92, 130);
    TypeRadioGroup = new QGroupBox(QStringLiteral(" タイプ(&B) "), g);
    TypeRadioGroup->setObjectName(QStringLiteral("TypeRadioGroup"));
    TypeRadioGroup->setGeometry(150, 86, 380, 40);
    // The button ids 0, 1 and 2 are the contract with SetInit and ControlNames, which translate
    // them to and from wnRevPath and wnRevFilePath. Reordering the two arrays below changes what a
    // stored setting selects.
    TypeButtons = new QButtonGroup(this);
    const char* const typeNames[] = {"NormalPathRadio", "RevPathRadio", "RevFilePathRadio"};
    const char* const typeCaptions[] = {"正パス", "逆パス", "逆ファイル名"};
    for (int k = 0; k < 3; ++k) {
        auto* r = new QRadioButton(QString::fromUtf8(typeCaptions[k]), TypeRadioGroup);
        r->setObjectName(QString::fromLatin1(typeNames[k]));
        // The buttons start at 10, 130 and 250 and are 110 wide, so the last one ends at 360
        // inside the 380 wide group.
        r->setGeometry(10 + 120 * k, 16, 110, 20);
        TypeButtons->addButton(r, k);
    }
    // One type is checked from the start, and the exclusive group then keeps exactly one checked,
    // so checkedId() gives 0, 1 or 2 and not -1.
    TypeButtons->button(0)->setChecked(true);
    ShortFolderNameCheck = Check(g, "ShortFolderNameCheck", QStringLiteral("4. フォルダ名短縮(&Y)"), 12, 134, 174);
    ShortFolderNameLenLabel = Label(g, "ShortFolderNameLenLabel", QStringLiteral("文字長(&H)"), 190, 137, 66);
    ShortFolderNameLenEdit = Length(g, "ShortFolderNameLenEdit", ShortFolderNameLenLabel, 260, 133);
    ShortFileNameCheck = Check(g, "ShortFileNameCheck", QStringLiteral("5. ファイル名短縮(&U)"), 12, 164, 174);
    ShortFileNameLenLabel = Label(g, "ShortFileNameLenLabel", QStringLiteral("文字長(&J)"), 190, 167, 66);
    ShortFileNameLenEdit = Length(g, "ShortFileNameLenEdit", ShortFileNameLenLabel, 260, 163);
    // The read-only row belongs to the dialog, not to the group, so its coordinates count from the
    // dialog's corner: x 20 is the group's 8 plus the 12 used by the boxes inside it.
    ReadOnlyMarkCheck = Check(this, "ReadOnlyMarkCheck", QStringLiteral("6 書き込み禁止マーク(&I)"), 20, 212, 186);
    ReadOnlyForwardLabel = Label(this, "ReadOnlyForwardLabel", QStringLiteral("前(&K)"), 210, 215, 36);
    ReadOnlyForwardEdit = Edit(this, "ReadOnlyForwardEdit", ReadOnlyForwardLabel, 250, 211);
    ReadOnlyBackwardLabel = Label(this, "ReadOnlyBackwardLabel", QStringLiteral("後(&M)"), 322, 215, 36);
    ReadOnlyBackwardEdit = Edit(this, "ReadOnlyBackwardEdit", ReadOnlyBackwardLabel, 362, 211);

    PreTestGroup = new QGroupBox(QStringLiteral(" テスト前 "), this);
    PreTestGroup->setObjectName(QStringLiteral("PreTestGroup"));
    PreTestGroup->setGeometry(8, 240, 540, 40);
    PreTestLabel = Label(PreTestGroup, "PreTestLabel", SamplePath(), 10, 18, 520);
    AfterTestGroup = new QGroupBox(QStringLiteral(" テスト後 "), this);
    AfterTestGroup->setObjectName(QStringLiteral("AfterTestGroup"));
    AfterTestGroup->setGeometry(8, 282, 540, 40);
    AfterTestLabel = Label(AfterTestGroup, "AfterTestLabel", QString(), 10, 18, 520);

    const auto button = [&](const char* Name, const QString& Caption, int X) {
        auto* b = new QPushButton(Caption, this);
        b->setObjectName(QString::fromLatin1(Name));
        b->setGeometry(X, 326, 90, 24);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then
        // press the focused one. With this off, Enter goes to the default button, OK, even while
        // テスト has the focus.
        b->setAutoDefault(false);
        return b;
    };
    TestBtn = button("TestBtn", QStringLiteral("テスト(&O)"), 8);
    OkBtn = button("OkBtn", QStringLiteral("OK(&/)"), 262);
    OkBtn->setDefault(true);
    CancelBtn = button("CancelBtn", QStringLiteral("キャンセル"), 358);
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"), 454);

    // Only boxes that switch other controls on or off are connected. The clicked signal comes from
    // the user and not from setChecked, so code that sets these boxes has to call ApplyEnabling
    // itself.
    for (QCheckBox* c :
         {NumberCheck, FullPathCheck, ShortFolderNameCheck, ShortFileNameCheck, ReadOnlyMarkCheck})
        connect(c, &QCheckBox::clicked, this, [this] { ApplyEnabling(); });
    connect(TestBtn, &QPushButton::clicked, this, [this] { ShowPath(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { SetResult(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        WindowNameResult = false;
        close();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60805000); });
    // The same size is given to ReadPosSize in showEvent; change both together when the layout
    // grows.
    resize(558, 352);
}

// Reads only the check states, so it can be called at any time and repeatedly. Disabled inputs
// keep their contents, and these come back when the box is checked again.
void TWindowNameForm::ApplyEnabling() {
    const bool number = NumberCheck->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{NumberForwardLabel, NumberBackwardLabel,
                                                      NumberForwardEdit, NumberBackwardEdit})
        w->setEnabled(number);
    // A full path already contains the drive and the folders, so the three part boxes are open
    // only while it is off.
    const bool part = !FullPathCheck->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{DriveCheck, TopFolderCheck, LastFolderCheck})
        w->setEnabled(part);
    ShortFolderNameLenLabel->setEnabled(ShortFolderNameCheck->isChecked());
    ShortFolderNameLenEdit->setEnabled(ShortFolderNameCheck->isChecked());
    ShortFileNameLenLabel->setEnabled(ShortFileNameCheck->isChecked());
    ShortFileNameLenEdit->setEnabled(ShortFileNameCheck->isChecked());
    ReadOnlyForwardEdit->setEnabled(ReadOnlyMarkCheck->isChecked());
    ReadOnlyBackwardEdit->setEnabled(ReadOnlyMarkCheck->isChecked());
}

void TWindowNameForm::SetInit(TWindowNames AWindowNames, int32_t AShortFolderNameLen,
                              int32_t AShortFileNameLen, const QString& ANumberForward,
                              const QString& ANumberBackward, const QString& AReadOnlyForward,
                              const QString& AReadOnlyBackward) {
    ReportErrors("WindowNameF", "SetInit", this, [&] {
        NumberCheck->setChecked(AWindowNames.Contains(wnNumber));
        NumberForwardEdit->setText(ANumberForward);
        NumberBackwardEdit->setText(ANumberBackward);
        FullPathCheck->setChecked(AWindowNames.Contains(wnFullPath));
        // With neither reverse flag the button is 0, the normal path. If a setting holds both
        // flags, wnRevPath wins, and ControlNames later gives back that one alone.
        TypeButtons
            ->button(AWindowNames.Contains(wnRevPath)       ? 1
                     : AWindowNames.Contains(wnRevFilePath) ? 2
                                                            : 0)
            ->setChecked(true);
        DriveCheck->setChecked(AWindowNames.Contains(wnDrive));
        TopFolderCheck->setChecked(AWindowNames.Contains(wnTopFolder));
        LastFolderCheck->setChecked(AWindowNames.Contains(wnLastFolder));
        ExtCheck->setChecked(AWindowNames.Contains(wnExt));
        ShortFolderNameCheck->setChecked(AWindowNames.Contains(wnShortFolderName));
        ShortFolderNameLenEdit->setValue(AShortFolderNameLen);
        ShortFileNameCheck->setChecked(AWindowNames.Contains(wnShortFileName));
        ShortFileNameLenEdit->setValue(AShortFileNameLen);
        ReadOnlyMarkCheck->setChecked(AWindowNames.Contains(wnReadOnlyMark));
        ReadOnlyForwardEdit->setText(AReadOnlyForward);
        ReadOnlyBackwardEdit->setText(AReadOnlyBackward);
        ApplyEnabling();
    });
}

// Looks at whether a box is checked, not whether it is enabled. With the full path and the drive
// both checked, the set holds wnFullPath and wnDrive although the drive box is greyed, so the part
// choices survive a switch to full path and back.
TWindowNames TWindowNameForm::ControlNames() const {
    TWindowNames names;
    const std::pair<const QCheckBox*, TWindowName> boxes[] = {{NumberCheck, wnNumber},
                                                              {ExtCheck, wnExt},
                                                              {FullPathCheck, wnFullPath},
                                                              {ShortFolderNameCheck, wnShortFolderName},
                                                              {ShortFileNameCheck, wnShortFileName},
                                                              {DriveCheck, wnDrive},
                                                              {TopFolderCheck, wnTopFolder},
                                                              {LastFolderCheck, wnLastFolder},
                                                              {ReadOnlyMarkCheck, wnReadOnlyMark}};
    for (const auto& [box, name] : boxes)
        if (box->isChecked()) names.Include(name);
    // Id 0 adds no flag: the normal path is expressed by the absence of both reverse flags.
    if (TypeButtons->checkedId() == 1) names.Include(wnRevPath);
    if (TypeButtons->checkedId() == 2) names.Include(wnRevFilePath);
    return names;
}

void TWindowNameForm::SetResult() {
    ReportErrors("WindowNameF", "SetResult", this, [&] {
        ResultWindowNames = ControlNames();
        ResultWindowShortFolderNameLen = ShortFolderNameLenEdit->value();
        ResultWindowShortFileNameLen = ShortFileNameLenEdit->value();
        ResultWindowNameNumberForwardStr = NumberForwardEdit->text();
        ResultWindowNameNumberBackwardStr = NumberBackwardEdit->text();
        ResultWindowNameReadOnlyForwardStr = ReadOnlyForwardEdit->text();
        ResultWindowNameReadOnlyBackwardStr = ReadOnlyBackwardEdit->text();
    });
    // The caller tells OK from the other ways out by this flag, not by the return value of exec().
    // It starts false, so it has to be set before the dialog closes.
    WindowNameResult = true;
    close();
}

void TWindowNameForm::ShowPath() {
    ReportErrors("WindowNameF", "ShowPath", this, [&] {
        TWindowNames names = ControlNames();
        // The sample is treated as read-only so that the read-only mark can be tried out. The flag
        // goes into a local copy, which keeps it out of what SetResult stores.
        names.Include(wnReadOnly);
        QString name;
        GetShortenFileName(PreTestLabel->text(), names, 3, ShortFolderNameLenEdit->value(),
                           ShortFileNameLenEdit->value(), NumberForwardEdit->text(),
                           NumberBackwardEdit->text(), ReadOnlyForwardEdit->text(),
                           ReadOnlyBackwardEdit->text(), name);
        AfterTestLabel->setText(name);
    });
}

// Clearing the boxes does not stop SetInit from checking them again; only the disabled state
// lasts, and it keeps the user from changing them.
void TWindowNameForm::DisableNumberAndReadOnly() {
    NumberCheck->setChecked(false);
    NumberCheck->setEnabled(false);
    ReadOnlyMarkCheck->setChecked(false);
    ReadOnlyMarkCheck->setEnabled(false);
    ApplyEnabling();
}

void TWindowNameForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    ShowPath();
    // The preview is renewed at each show, but the position is read only at the first one, so
    // showing the form again does not move it back.
    if (Opened) return;
    // The reference window and show type are copied into the form here, so closeEvent writes under
    // the same name that was read, even if the shared values have changed since.
    StandardForm = WindowNameDatas().TempStandardForm_WinNam;
    if (!StandardForm) StandardForm = MirezaDatas().MainForm;
    WindowNameShowType = WindowNameDatas().TempWindowNameShowType;
    ReadPosSize(WindowNameShowTypeName(WindowNameShowType), 558, 352, true, false);
    Opened = true;
}

void TWindowNameForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // The title is built from TempCaption each time and not from the present title, so what
    // GetCaption makes of it does not pile up over activations.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow())
        setWindowTitle(GetCaption(TempCaption));
}

void TWindowNameForm::closeEvent(QCloseEvent* Event) {
    // StandardForm is set in the first showEvent; without a reference window no position is
    // stored.
    if (StandardForm) WritePosSize(WindowNameShowTypeName(WindowNameShowType));
    TDlgForm::closeEvent(Event);
}

void TWindowNameForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(60805000);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

bool EditWindowNameSetting(QWidget* Caller, TWindowNameShowType Type, const QString& Unit,
                           const QString& Routine, TWindowNameSetting& Setting) {
    TWindowNameDatas& d = WindowNameDatas();
    d.TempWindowNameShowType = Type;
    d.TempStandardForm_WinNam = Caller;
    // A local object whose destructor releases the form on each return and also when an exception
    // leaves the function. The shared pointer is emptied first, so it no longer names the form
    // while that is being released.
    struct Release {
        ~Release() { FormRelease(std::exchange(WindowNameDatas().WindowNameForm, nullptr)); }
    } release;
    if (!d.WindowNameForm) d.WindowNameForm = new TWindowNameForm(GetOwnerHandle(Caller));
    if (!d.WindowNameForm) Error_CreateObject(Unit, Routine, QStringLiteral("TWindowNameForm"));
    TWindowNameForm* f = d.WindowNameForm;
    // This has to come before SetInit, which leaves the boxes' enabled state alone but sets their
    // checks from Setting.Names.
    if (!WindowNameNumberAvailable(Type)) {
        f->DisableNumberAndReadOnly();
        // Taking the flags out keeps SetInit from checking the disabled boxes again; they are gone
        // from Setting even if the user cancels. For wnsCommonOption_SetEditProgress they stay:
        // SetInit checks the greyed boxes and ControlNames returns the flags as they came.
        if (Type != wnsCommonOption_SetEditProgress) {
            Setting.Names.Exclude(wnNumber);
            Setting.Names.Exclude(wnReadOnlyMark);
        }
    }
    f->DialogParent = Caller;
    f->SetInit(Setting.Names, Setting.ShortFolderNameLen, Setting.ShortFileNameLen, Setting.NumberForward,
               Setting.NumberBackward, Setting.ReadOnlyForward, Setting.ReadOnlyBackward);
    f->exec();
    if (Caller) Caller->repaint();
    // The guarded pointer is tested first: it turns null if the form was destroyed while exec()
    // ran, and f must not be touched then. On this way out the result fields are not copied.
    if (!d.WindowNameForm || !f->WindowNameResult) return false;
    Setting.Names = f->ResultWindowNames;
    // The spin boxes give 6 to 128, so the mask to 16 bits leaves these numbers unchanged.
    Setting.ShortFolderNameLen = f->ResultWindowShortFolderNameLen & 0xFFFF;
    Setting.ShortFileNameLen = f->ResultWindowShortFileNameLen & 0xFFFF;
    Setting.NumberForward = f->ResultWindowNameNumberForwardStr;
    Setting.NumberBackward = f->ResultWindowNameNumberBackwardStr;
    Setting.ReadOnlyForward = f->ResultWindowNameReadOnlyForwardStr;
    Setting.ReadOnlyBackward = f->ResultWindowNameReadOnlyBackwardStr;
    return true;
}
