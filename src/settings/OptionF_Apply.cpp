/*
 * Builds the apply page of TOptionForm, keeps its widgets in step with the form's fields, and
 * moves those fields to and from the registry. The fields hold the state: click handlers write
 * them first and then rerun the enabling rules, while ShowApplyPage copies them back into the
 * widgets. BuildApplyPage has to run before anything that touches a widget, since it creates them
 * all. The shared Setting flag marks changes made by code, so that handlers guarded by it do not
 * take them for user input.
 */
#include "OptionF_Apply.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "OptionF.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Registry.h"

// Works on plain values, with no widget access. Range is the id of the chosen range button, 0 to
// 3. Range 0 disables everything; 1 leaves only OnlyColors; 2 adds OptionConfirm; 3 opens the
// extension controls as well. For example, (3, true, false) enables ExtCombo but not ActiveExt,
// because there is no active window to take an extension from.
TApplyPageEnabling ApplyPageEnabling(int32_t Range, bool ExtChecked, bool ActiveWindow) {
    const bool all = Range == 3, ext = all && ExtChecked;
    TApplyPageEnabling e;
    e.OpeningGroup = all;
    e.ExtOption = all;
    e.ActiveExt = ext && ActiveWindow;
    e.ExtCombo = ext;
    e.OptionConfirm = Range == 2 || Range == 3;
    e.OnlyColors = Range != 0;
    return e;
}

namespace {

// Button ids follow the order of Items, starting at 0, and the same number is appended to Name for
// the object name, as in "ApplicationRadioGroup2". These ids are what the form's fields hold, so
// reordering the items changes the meaning of values already stored. The button group is a child
// of the returned box and is destroyed with it.
QGroupBox* RadioGroup(QWidget* Parent, const char* Name, const QString& Caption, const QStringList& Items,
                      QButtonGroup*& Buttons) {
    auto* g = new QGroupBox(Caption, Parent);
    g->setObjectName(QString::fromLatin1(Name));
    auto* v = new QVBoxLayout(g);
    Buttons = new QButtonGroup(g);
    int i = 0;
    for (const QString& item : Items) {
        auto* rb = new QRadioButton(item, g);
        rb->setObjectName(QString::fromLatin1(Name) + QString::number(i));
        Buttons->addButton(rb, i++);
        v->addWidget(rb);
    }
    return g;
}

QCheckBox* Check(QWidget* Parent, const char* Name, const QString& Caption, QLayout* Layout) {
    auto* c = new QCheckBox(Caption, Parent);
    c->setObjectName(QString::fromLatin1(Name));
    Layout->addWidget(c);
    return c;
}

} // namespace

// LineOf supplies the layout to fill and BoxOf the widget that becomes the parent. The handlers
// are connected last, after every widget they use exists.
void TOptionForm::BuildApplyPage(const std::function<QHBoxLayout*(const char*, bool)>& LineOf,
                                 const std::function<QWidget*(const char*)>& BoxOf) {
    QWidget* page = BoxOf("TabSheet_Apply");
    auto* column = new QVBoxLayout;
    LineOf("TabSheet_Apply", false)->addLayout(column, 1);
    // The order of these four items is fixed by ApplyPageEnabling and SetApplicationGroupInfo,
    // which test for ids 0, 2 and 3.
    column->addWidget(
        RadioGroup(page, "ApplicationRadioGroup", QStringLiteral(" 範囲(&T)"),
                   {QStringLiteral("適用しない"), QStringLiteral("アクティブファイル"),
                    QStringLiteral("ベルダファイル - 選択"), QStringLiteral("すべてのファイル")},
                   ApplicationButtons));
    auto* all = new QGroupBox(QStringLiteral("すべてのファイル - 条件"), page);
    all->setObjectName(QStringLiteral("AllFilesGroup"));
    auto* allLayout = new QVBoxLayout(all);
    OptionOpeningGroup =
        RadioGroup(all, "OptionOpeningRadioGroup", QStringLiteral(" 開閉の区別(&Y) "),
                   {QStringLiteral("開いている"), QStringLiteral("閉じている"), QStringLiteral("両方共")},
                   OptionOpeningButtons);
    allLayout->addWidget(OptionOpeningGroup);
    auto* extLine = new QHBoxLayout;
    allLayout->addLayout(extLine);
    ExtOptionCheckBox = Check(all, "ExtOptionCheck", QStringLiteral("拡張子(&U)"), extLine);
    ActiveExtCheckBox = Check(all, "ActiveExtCheck", QStringLiteral("アクティブファイルと同じ(&I)"), extLine);
    auto* comboLine = new QHBoxLayout;
    allLayout->addLayout(comboLine);
    ExtOptionCombo = new QComboBox(all);
    ExtOptionCombo->setObjectName(QStringLiteral("ExtOptionComboBox"));
    ExtOptionCombo->setEditable(true);
    comboLine->addWidget(ExtOptionCombo, 1);
    ExtOptionListEditBtn = new QPushButton(QStringLiteral("..."), all);
    ExtOptionListEditBtn->setObjectName(QStringLiteral("ExtOptionListEditBtn"));
    comboLine->addWidget(ExtOptionListEditBtn);
    column->addWidget(all);
    auto* opts = new QGroupBox(QStringLiteral("適用オプション"), page);
    opts->setObjectName(QStringLiteral("ApplyOptionGroup"));
    auto* optsLayout = new QHBoxLayout(opts);
    OnlyColorsCheckBox = Check(opts, "OnlyColorsCheck", QStringLiteral("色分けのみ(&J)"), optsLayout);
    OptionConfirmCheckBox = Check(opts, "OptionConfirmCheck", QStringLiteral("確認(&N)"), optsLayout);
    column->addWidget(opts);
    auto* bottom = new QHBoxLayout;
    column->addLayout(bottom);
    SaveApplyPageBtn = new QPushButton(QStringLiteral("「適用」設定を保存"), page);
    SaveApplyPageBtn->setObjectName(QStringLiteral("SaveApplyPageBtn"));
    bottom->addWidget(SaveApplyPageBtn);
    ConfirmApplyPageCheckBox =
        Check(page, "ConfirmApplyPageCheck", QStringLiteral("「適用」設定を確認"), bottom);
    column->addStretch();

    connect(ApplicationButtons, &QButtonGroup::idClicked, this, [this](int Id) {
        if (Setting) return;
        ApplicationRadioGroup = Id;
        SetApplicationGroupInfo();
    });
    connect(OptionOpeningButtons, &QButtonGroup::idClicked, this, [this](int Id) {
        if (!Setting) OptionOpeningRadioGroup = Id;
    });
    // clicked is emitted for user clicks but not for setChecked, so this handler needs no Setting
    // guard. The field must be set before the call, which reads it.
    connect(ExtOptionCheckBox, &QCheckBox::clicked, this, [this](bool On) {
        ExtOptionCheck = On;
        SetExtOptionInfo();
    });
    connect(ActiveExtCheckBox, &QCheckBox::clicked, this, [this](bool On) {
        ActiveExtCheck = On;
        SetExtOptionExt();
    });
    // Unlike clicked, currentTextChanged also fires when code calls setEditText, so the guard is
    // what keeps such updates from being taken as typed text.
    connect(ExtOptionCombo, &QComboBox::currentTextChanged, this, [this](const QString& Text) {
        if (!Setting) ExtOptionComboBox = Text;
    });
    connect(OnlyColorsCheckBox, &QCheckBox::clicked, this, [this](bool On) { OnlyColorsCheck = On; });
    connect(OptionConfirmCheckBox, &QCheckBox::clicked, this, [this](bool On) { OptionConfirmCheck = On; });
    connect(ConfirmApplyPageCheckBox, &QCheckBox::clicked, this,
            [this](bool On) { ConfirmApplyPageCheck = On; });
    connect(SaveApplyPageBtn, &QPushButton::clicked, this, [this] { RegisWrite_ApplyOption_Active(); });
    // Without a host the button does nothing.
    connect(ExtOptionListEditBtn, &QPushButton::clicked, this, [this] {
        if (TOptionHost* host = OptionHost()) host->ShowListEditForm(46, ExtOptionCombo, this);
    });
}

void TOptionForm::ShowApplyPage() {
    // Keeping the earlier value lets a nested call restore the flag instead of clearing it while
    // an outer caller still relies on it.
    const bool was = std::exchange(Setting, true);
    // button() returns null for an id outside the group, in which case the current selection stays
    // as it is.
    if (QAbstractButton* b = ApplicationButtons->button(ApplicationRadioGroup)) b->setChecked(true);
    if (QAbstractButton* b = OptionOpeningButtons->button(OptionOpeningRadioGroup)) b->setChecked(true);
    ExtOptionCheckBox->setChecked(ExtOptionCheck);
    ActiveExtCheckBox->setChecked(ActiveExtCheck);
    ExtOptionCombo->setEditText(ExtOptionComboBox);
    OnlyColorsCheckBox->setChecked(OnlyColorsCheck);
    OptionConfirmCheckBox->setChecked(OptionConfirmCheck);
    ConfirmApplyPageCheckBox->setChecked(ConfirmApplyPageCheck);
    // Saving and confirming the page belong to a showing for the active window.
    SaveApplyPageBtn->setVisible(FOptionShowType == 1);
    ConfirmApplyPageCheckBox->setVisible(FOptionShowType == 1);
    Setting = was;
    // Runs after the fields are shown because it may still change them: with range 1 and
    // ActiveExtCheck set, it unticks the box and puts the earlier extension back.
    SetApplicationGroupInfo();
}

void TOptionForm::SetApplicationGroupInfo() {
    const bool active = OptionHost() && OptionHost()->TextWindowActive();
    const TApplyPageEnabling e = ApplyPageEnabling(ApplicationRadioGroup, ExtOptionCheck, active);
    // "Same as active file" only holds for range 3, so leaving that range drops it. setChecked
    // does not trigger the click handler, hence the explicit call to restore the text. The
    // enabling computed above stays valid, as ActiveExtCheck is not one of its inputs.
    if (ApplicationRadioGroup != 3 && ActiveExtCheck) {
        ActiveExtCheck = false;
        ActiveExtCheckBox->setChecked(false);
        SetExtOptionExt();
    }
    OptionOpeningGroup->setEnabled(e.OpeningGroup);
    ExtOptionCheckBox->setEnabled(e.ExtOption);
    ActiveExtCheckBox->setEnabled(e.ActiveExt);
    ExtOptionCombo->setEnabled(e.ExtCombo);
    ExtOptionListEditBtn->setEnabled(e.ExtCombo);
    OptionConfirmCheckBox->setEnabled(e.OptionConfirm);
    OnlyColorsCheckBox->setEnabled(e.OnlyColors);
}

// Turning the extension condition off also turns off the option that depends on it, before the
// enabling is refreshed.
void TOptionForm::SetExtOptionInfo() {
    ReportErrors("OptionF", "SetExtOptionInfo", this, [&] {
        if (!ExtOptionCheck && ActiveExtCheck) {
            ActiveExtCheck = false;
            ActiveExtCheckBox->setChecked(false);
            SetExtOptionExt();
        }
        SetApplicationGroupInfo();
    });
}

// Swaps the combo text when ActiveExtCheck changes. With "txt" entered and main.cpp active,
// ticking saves "txt" in ExtOptionExt and shows "cpp"; unticking brings "txt" back and discards
// edits made in between. Call it once per change: a second call while ticked would overwrite the
// saved text with the active extension.
void TOptionForm::SetExtOptionExt() {
    const bool was = std::exchange(Setting, true);
    if (ActiveExtCheck) {
        ExtOptionExt = ExtOptionComboBox;
        ExtOptionComboBox = SetExtOptionExtA();
    } else {
        ExtOptionComboBox = ExtOptionExt;
    }
    ExtOptionCombo->setEditText(ExtOptionComboBox);
    Setting = was;
}

// Gives the part after the last dot, so "a.tar.gz" yields "gz". The result is empty if there is no
// host, no active window or no suffix.
QString TOptionForm::SetExtOptionExtA() {
    QString ext;
    ReportErrors("OptionF", "SetExtOptionExtA", this, [&] {
        if (TOptionWindow* w = OptionHost() ? OptionHost()->ActiveWindow() : nullptr)
            ext = QFileInfo(w->OptionFileName()).suffix();
    });
    return ext;
}

// Fills the fields only; the widgets follow at the next ShowApplyPage. An empty path leaves the
// fields untouched. The range and ActiveExtCheck are not read here.
void TOptionForm::RegisRead_ApplyOption() {
    ReportErrors("OptionF", "RegisRead_ApplyOption", this, [&] {
        const QString path = KeyPath(QStringLiteral("Controls\\ApplyOption"));
        if (path.isEmpty()) return;
        const auto number = [&](const char16_t* Name, int32_t Default) {
            return plat::Registry::ReadInteger(path, Name).value_or(Default);
        };
        // Limits the value to the three existing buttons: a stored 7 becomes 2 and -1 becomes 0.
        OptionOpeningRadioGroup = std::clamp(number(u"OptionOpening", 0), 0, 2);
        ExtOptionCheck = number(u"ExtOption", 0) != 0;
        OnlyColorsCheck = number(u"OnlyColors", 0) != 0;
        // Confirmation is on when no value is stored, whereas the other flags default to off.
        OptionConfirmCheck = number(u"OptionConfirm", 1) != 0;
        const QString confirm = KeyPath(QStringLiteral("Controls\\Apply_Confirm"));
        ConfirmApplyPageCheck = plat::Registry::ReadInteger(confirm, u"ConfirmApplyPage").value_or(0) != 0;
    });
}

void TOptionForm::RegisWrite_ApplyOption() {
    ReportErrors("OptionF", "RegisWrite_ApplyOption", this, [&] {
        const QString path = KeyPath(QStringLiteral("Controls\\ApplyOption"));
        if (path.isEmpty()) return;
        plat::Registry::ReplaceValues(
            path, {{QStringLiteral("OptionOpening"), int32_t(OptionOpeningRadioGroup)},
                   {QStringLiteral("ExtOption"), int32_t(ExtOptionCheck ? 1 : 0)},
                   {QStringLiteral("OnlyColors"), int32_t(OnlyColorsCheck ? 1 : 0)},
                   {QStringLiteral("OptionConfirm"), int32_t(OptionConfirmCheck ? 1 : 0)}});
    });
}

// ConfirmApplyPage has a key of its own, so it can be written without touching the other apply
// options.
void TOptionForm::RegisWrite_Apply_Confirm() {
    const QString path = KeyPath(QStringLiteral("Controls\\Apply_Confirm"));
    if (!path.isEmpty())
        plat::Registry::ReplaceValues(
            path, {{QStringLiteral("ConfirmApplyPage"), int32_t(ConfirmApplyPageCheck ? 1 : 0)}});
}

// Stores the page under a separate key, and only after the user answers yes. Unlike
// RegisWrite_ApplyOption it includes the range and ActiveExt; the extension text itself is not
// written.
void TOptionForm::RegisWrite_ApplyOption_Active() {
    ReportErrors("OptionF", "RegisWrite_ApplyOption_Active", this, [&] {
        if (MessageDlgCenterPos(QStringLiteral("[適用]ページの設定を保存しますか？"), mtConfirmation, mbYesNo,
                                mbYes, this) != mrYes)
            return;
        const QString path = KeyPath(QStringLiteral("Apply_Active"));
        if (path.isEmpty()) return;
        // "OptionComfirm" is the name this key has always been read under.
        plat::Registry::ReplaceValues(
            path, {{QStringLiteral("ApplicationRange"), int32_t(ApplicationRadioGroup)},
                   {QStringLiteral("OptionOpening"), int32_t(OptionOpeningRadioGroup)},
                   {QStringLiteral("ExtOption"), int32_t(ExtOptionCheck ? 1 : 0)},
                   {QStringLiteral("ActiveExt"), int32_t(ActiveExtCheck ? 1 : 0)},
                   {QStringLiteral("OnlyColors"), int32_t(OnlyColorsCheck ? 1 : 0)},
                   {QStringLiteral("OptionComfirm"), int32_t(OptionConfirmCheck ? 1 : 0)}});
    });
}
