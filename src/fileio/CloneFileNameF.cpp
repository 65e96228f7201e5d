/*
 * Lets the user edit the format that makes a clone's file name, with a history list and an example
 * of the resulting name. showEvent loads the history and then puts CloneFormat into the edit
 * field; OkBtnClick takes the text back once CheckFormat has passed it. done() saves the history
 * and the window position on the way out, after OK and cancel alike. The show type decides under
 * which sub-key the position is kept, or that the window is just centred.
 */
#include "CloneFileNameF.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "M_Msgs.h"
#include "M_OpeCtrls.h"
#include "Mireza_Stds.h"
#include "Mireza_Utils.h"
#include "foundation/FormFit.h"
#include "foundation/Mireza_Datas.h"
#include "shell/EditorMainF_Panels.h"
#include "tools/ListEditF.h"

namespace {
const int kWidth = 365, kHeight = 165;
QString HistoryFile() { return GetComboBoxListDir() + QStringLiteral("CloneFormatComboBox.cbl"); }
}  // namespace

// The returned text is a storage key for ReadPosSize and WritePosSize, not something the user
// sees; changing one loses the position stored under it. An empty result means that no position is
// read or written.
QString GetCloneFileNameShowTypeName(uint8_t ShowType)
{
    switch (ShowType) {
    case cfnsSave_Plural_Confirm: return QStringLiteral("Save_Plural_Confirm");
    case cfnsSave_Plural_Do: return QStringLiteral("Save_Plural_Do");
    case cfnsSave_Single_Confirm: return QStringLiteral("Save_Single_Confirm");
    default: return {};
    }
}

TCloneFileNameForm::TCloneFileNameForm(QWidget* Owner) : TDlgForm(Owner)
{
    setObjectName(QStringLiteral("CloneFileNameForm"));
    WindowSizeChangeType = 1;
    TempCaption = QStringLiteral("クローンファイル名");
    setWindowTitle(GetCaption(TempCaption));
    SetSelfRegPath(QStringLiteral("CloneFileName"));
    CloneFormatComboBox = new QComboBox(this);
    CloneFormatComboBox->setObjectName(QStringLiteral("CloneFormatComboBox"));
    CloneFormatComboBox->setEditable(true);
    CloneFileNameLabel = new QLabel(this);
    CloneFileNameLabel->setObjectName(QStringLiteral("CloneFileNameLabel"));
    CloneFileNameLabel->setTextFormat(Qt::PlainText);
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Without this a focused button would take over as the default, and Enter would press it
        // instead of OK.
        b->setAutoDefault(false);
        return b;
    };
    CloneFileNameBtn = button("CloneFileNameBtn", QStringLiteral("クローンファイル名(&H) →"));
    OkBtn = button("OkBtn", QStringLiteral("OK"));
    OkBtn->setDefault(true);
    CancelBtn = button("CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"));
    // The button shows its whole caption in the font at hand, however narrow the window is made.
    CloneFileNameBtn->setMinimumWidth(TextFitSize(CloneFileNameBtn).width());
    // The example is made from the text being typed, not from CloneFormat, which changes on OK.
    // The window is then fitted, because the new name may be wider than the label was.
    connect(CloneFileNameBtn, &QPushButton::clicked, this, [this] {
        ShowExample(CloneFileNamePreview(QString(), false, CloneFormatComboBox->currentText()));
        FitFormToText(this);
    });
    connect(OkBtn, &QPushButton::clicked, this, &TCloneFileNameForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        CloneFileNameResult = false;
        reject();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60119500); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { DoShowHelp(60119500); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BoxWithListEditButton(CloneFormatComboBox, "CloneFormatListEditBtn", CloneFormatListEditBtn));
    connect(CloneFormatListEditBtn, &QPushButton::clicked, this, [this] {
        EditComboBoxHistory(ltCloneFormat, CloneFormatListEditBtn, CloneFormatComboBox, this,
                            QStringLiteral("CloneFormatComboBox.cbl"));
        // The history is never left empty.
        if (CloneFormatComboBox->count() == 0) {
            CloneFormatComboBox->addItem(kDefaultCloneFormat);
            ReportErrors("M_OpeCtrls", "CloneFormatListEditBtnClick", this,
                         [&] { SaveTextComboBox(CloneFormatComboBox, HistoryFile()); });
        }
    });
    auto* preview = new QHBoxLayout;
    preview->addWidget(CloneFileNameBtn);
    preview->addWidget(CloneFileNameLabel, 1);
    layout->addLayout(preview);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OkBtn, CancelBtn, HelpBtn}) buttons->addWidget(b);
    layout->addLayout(buttons);
    setMinimumWidth(kWidth);
    // The height is the larger of 165 and what the layout asks for: a hint of 150 gives 165, a
    // hint of 190 gives 190. Being fixed, it leaves the user only the width to change.
    setFixedHeight(std::max(kHeight, sizeHint().height()));
    resize(kWidth, height());
}

void TCloneFileNameForm::showEvent(QShowEvent* event)
{
    TDlgForm::showEvent(event);
    LoadTextComboBox(CloneFormatComboBox, HistoryFile());
    if (CloneFormatComboBox->count() == 0) CloneFormatComboBox->addItem(kDefaultCloneFormat);
    // Selecting the first entry also writes it into the edit field, so the current format has to
    // be put in afterwards.
    CloneFormatComboBox->setCurrentIndex(0);
    CloneFormatComboBox->setEditText(CloneFormat);
    ShowExample(CloneFileNamePreview(QString(), false, CloneFormat));
    StandardForm = OpeCtrlsDatas().TempStandardForm_Clone;
    if (!StandardForm) StandardForm = MirezaDatas().MainForm;
    CloneFileNameShowType = OpeCtrlsDatas().TempCloneFileNameShowType;
    // The show type must be copied before this, since done() uses the same field to find the key
    // to write.
    const QString name = GetCloneFileNameShowTypeName(CloneFileNameShowType);
    if (name.isEmpty())
        CenterOnDialogParentOnce();
    else
        ReadPosSize(name, kWidth, height(), true, false);
    OkBtn->setFocus();
}

void TCloneFileNameForm::ShowExample(const QString& Name)
{
    // The example is shown whole: the window grows to it when it is shown (or by the caller).
    CloneFileNameLabel->setText(Name);
    // The old minimum is replaced on each call, so a short name after a long one lets the label
    // shrink again.
    CloneFileNameLabel->setMinimumWidth(CloneFileNameLabel->sizeHint().width());
}

// Stops at the first failure: empty text gives false without a message, and a text that
// CloneFormatError objects to gives false after its message. OkBtnClick then leaves the dialog
// open.
bool TCloneFileNameForm::CheckFormat()
{
    const QString text = CloneFormatComboBox->currentText();
    if (text.isEmpty()) return false;
    const QString error = CloneFormatError(text);
    if (error.isEmpty()) return true;
    MessageDlgCenterPos(error, mtInformation, mbOKOnly, mbOK, this);
    return false;
}

void TCloneFileNameForm::OkBtnClick()
{
    if (!CheckFormat()) return;
    CloneFormat = CloneFormatComboBox->currentText();
    if (CloneFormat.isEmpty()) CloneFormat = kDefaultCloneFormat;
    AddList_ComboBox(CloneFormat, CloneFormatComboBox, false, true);
    CloneFileNameResult = true;
    accept();
}

// Both accept and reject come through here, so history edits are kept even when the user cancels.
// The default is added before saving, so that an emptied list is not stored empty.
void TCloneFileNameForm::done(int r)
{
    ReportErrors("M_OpeCtrls", "TCloneFileNameForm", this, [&] {
        if (CloneFormatComboBox->count() == 0) CloneFormatComboBox->addItem(kDefaultCloneFormat);
        SaveTextComboBox(CloneFormatComboBox, HistoryFile());
    });
    const QString name = GetCloneFileNameShowTypeName(CloneFileNameShowType);
    if (!name.isEmpty() && StandardForm) WritePosSize(name);
    TDlgForm::done(r);
}
