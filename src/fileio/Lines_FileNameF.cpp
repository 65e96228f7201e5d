/*
 * Takes one line range of an open text, the file it goes to, and its encoding, line ends and
 * control code settings, and hands them as one set to the TSaveAsLinesForm list. The members must
 * hold their values before the form is shown: showEvent copies them into the controls, and Exec
 * checks the controls and copies them back. IsFromZero decides whether line numbers start at 0 or
 * 1, and all the range code must follow it. The form is modeless and deleted on close, so the list
 * may change or disappear while it is open.
 */
#include "Lines_FileNameF.h"

#include "File_SaveF.h"
#include "SaveAsLinesF.h"

#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_Utils.h"
#include "editor/store/LineEndCodeSetF.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Edits.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/M_StrUtils.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Panels.h"
#include "tools/ListEditF.h"
#include "platform/LineEnds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr const char* kUnit = "Lines_FileNameF";
constexpr int kHelpContext = 60113000;
// Shared upper bound of the number boxes, their spinners and boxValue, so that a number a box
// accepts is not cut down later.
constexpr int64_t kMaxLine = 102400000000000LL;
const QString kCrLf = QStringLiteral("\r\n");

// Used by both the range label and the "too many lines" error, so the two show a line count in the
// same form.
QString LinesText(int64_t Lines) {
    QString s;
    AddCommaToNumber(QString::number(Lines), s);
    return s + QStringLiteral(" 行");
}

}  // namespace

// Builds the controls, connects them and reads the stored settings. Nothing about the text itself
// is known yet: the range, name and encoding are filled in by showEvent, which also repeats
// SetIsFromZero and refreshLineEnds with the final values.
TLines_FileNameForm::TLines_FileNameForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("Lines_FileNameForm"));
    // The form is deleted after close(), so code that runs after a close, as at the end of Exec,
    // must not touch its members.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    WindowSizeChangeType = 1;
    // Only the stem of the title; showEvent passes it through GetCaption for the title the user
    // sees.
    TempCaption = QStringLiteral("行範囲とファイル名の");
    setWindowTitle(TempCaption);
    SetSelfRegPath(QStringLiteral("Lines_FileName"));

    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        if (name) l->setObjectName(QLatin1String(name));
        return l;
    };
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // With autoDefault off, Return does not press one of these buttons. Return in the input
        // boxes reaches Exec through eventFilter instead.
        b->setAutoDefault(false);
        return b;
    };
    auto check = [this](const char* name, const QString& text) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    auto* fileLabel = label(nullptr, QStringLiteral("対象ファイル："));
    FileNameEdit = new QLineEdit(this);
    FileNameEdit->setObjectName(QStringLiteral("FileNameEdit"));
    FileNameEdit->setReadOnly(true);
    TabNumberLabel = label("TabNumberLabel", QString());
    BeginLineLabel = label("BeginLineLabel", QStringLiteral("初めの行(&R)"));
    EndLineLabel = label("EndLineLabel", QStringLiteral("終わりの行(&F)"));
    // Each number box has its own spinner; either one follows the other.
    auto numberBox = [&](const char* name, const char* spinName, uint8_t section, TIncDec*& spin) {
        auto* e = new TM_Edit(this);
        e->setObjectName(QLatin1String(name));
        e->SetOnlyNumber(true);
        e->SetIntNumber(true);
        e->SetThousands(true);
        e->SetIntMax(kMaxLine);
        e->SetIntMin(1);
        e->SetText(QStringLiteral("1"));
        e->installEventFilter(this);
        spin = new TIncDec(this);
        spin->setObjectName(QLatin1String(spinName));
        spin->SetMax(kMaxLine);
        spin->SetMin(1);
        spin->SetCount(1);
        spin->SetAutoChange(false);
        spin->setFixedSize(16, e->sizeHint().height());
        // A spinner step marks its section before it writes the number, so the "current line" and
        // "last line" buttons afterwards fill the box that was stepped, even when that box never
        // had the focus.
        spin->OnCountChange = [this, e, section](TIncDec*, int64_t Count) {
            markSection(section);
            e->SetText(QString::number(Count));
        };
        // The way back from typing to the spinner. Empty or non-numeric text is skipped, so while
        // a box is being retyped the spinner keeps its last count instead of falling to a wrong
        // one.
        connect(e, &QLineEdit::textChanged, this, [e, spin](const QString& text) {
            if (text.isEmpty() || !IsNumberStr(text)) return;
            bool ok = false;
            const int64_t v = e->Text().toLongLong(&ok);
            if (ok) spin->SetCount(v);
        });
        return e;
    };
    BeginLineEdit = numberBox("BeginLineEdit", "BeginLineIncDec", 1, BeginLineIncDec);
    EndLineEdit = numberBox("EndLineEdit", "EndLineIncDec", 2, EndLineIncDec);
    BeginLineLabel->setBuddy(BeginLineEdit);
    EndLineLabel->setBuddy(EndLineEdit);
    LineCountLabel = label("LineCountLabel", QStringLiteral("行数  "));
    CurLineBtn = button("CurLineBtn", QStringLiteral("現在の行(&T)"));
    LastLineBtn = button("LastLineBtn", QStringLiteral("最後の行(&G)"));
    FromZeroCheck = check("FromZeroCheck", QStringLiteral("０から数える(&P)"));
    auto* nameLabel = label(nullptr, QStringLiteral("ファイル名(&Y)"));
    FileNameComboBox = new QComboBox(this);
    FileNameComboBox->setObjectName(QStringLiteral("FileNameComboBox"));
    FileNameComboBox->setEditable(true);
    FileNameComboBox->installEventFilter(this);
    nameLabel->setBuddy(FileNameComboBox);
    ReferBtn = button("ReferBtn", QStringLiteral("参照(&U)"));
    RefFolderCheck = check("RefFolderCheck", QStringLiteral("フォルダ指定く(&J)"));
    auto* codeLabel = label(nullptr, QStringLiteral("文字コード(&H)"));
    CharCodeComboBox = new QComboBox(this);
    CharCodeComboBox->setObjectName(QStringLiteral("CharCodeComboBox"));
    // The position in this list is the value passed to GetCharCodeFromIndex and stored in
    // ResultCharCodeIndex, so items can't be reordered or inserted without changing that mapping.
    // Item 0 is special: it stands for OriginalCharCode, and showEvent puts that encoding's name
    // into its text.
    CharCodeComboBox->addItems({QStringLiteral("現状"), QStringLiteral("Shift_JIS"), QStringLiteral("JIS"),
                                QStringLiteral("EUC-JP"), QStringLiteral("UTF-16LE"), QStringLiteral("UTF-16LE（BOM）"),
                                QStringLiteral("UTF-16BE"), QStringLiteral("UTF-16BE（BOM）"), QStringLiteral("UTF-8"),
                                QStringLiteral("UTF-8（BOM）"), QStringLiteral("UTF-7")});
    CharCodeComboBox->installEventFilter(this);
    codeLabel->setBuddy(CharCodeComboBox);
    auto* lineEndGroup = new QGroupBox(QStringLiteral(" 改行コード "), this);
    lineEndGroup->setObjectName(QStringLiteral("LineEndCodeGroupBox"));
    CRLFLabel = label("CRLFLabel", QString());
    CRLabel = label("CRLabel", QString());
    LFLabel = label("LFLabel", QString());
    LineEndCodeBtn = button("LineEndCodeBtn", QStringLiteral("設定(&K)"));
    InvalidLineEndCheck = check("InvalidLineEndCheck", QStringLiteral("無効(&I)"));
    InvalidLineEndCheck->setChecked(plat::kDefaultIsInvalidLineEndCode);
    // Adding the controls to the group's layout makes them children of the group, although they
    // were created with the form as parent. The font loop and underlineSection rely on this to
    // find them through the group.
    auto* lineEnds = new QGridLayout(lineEndGroup);
    lineEnds->addWidget(new QLabel(QStringLiteral("CR+LF → "), lineEndGroup), 0, 0);
    lineEnds->addWidget(CRLFLabel, 0, 1);
    lineEnds->addWidget(new QLabel(QStringLiteral("CR    → "), lineEndGroup), 1, 0);
    lineEnds->addWidget(CRLabel, 1, 1);
    lineEnds->addWidget(new QLabel(QStringLiteral("LF    → "), lineEndGroup), 2, 0);
    lineEnds->addWidget(LFLabel, 2, 1);
    lineEnds->addWidget(LineEndCodeBtn, 0, 2);
    lineEnds->addWidget(InvalidLineEndCheck, 1, 2);
    auto* ctrlGroup = new QGroupBox(QStringLiteral(" 制御コード "), this);
    ctrlGroup->setObjectName(QStringLiteral("CtrlCodeGroupBox"));
    C0Check = check("C0Check", QStringLiteral("C0 ： 0x00 ～ 0x1F(&O)"));
    C1Check = check("C1Check", QStringLiteral("C1 ： 0x80 ～ 0x9F(&L)"));
    C0Check->setChecked(true);
    C1Check->setChecked(true);
    auto* ctrl = new QVBoxLayout(ctrlGroup);
    ctrl->addWidget(C0Check);
    ctrl->addWidget(C1Check);
    OkBtn = button("OkBtn", QStringLiteral("OK(&/)"));
    CancelBtn = button("CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"));

    auto* grid = new QGridLayout;
    grid->addWidget(fileLabel, 0, 0);
    grid->addWidget(FileNameEdit, 0, 1, 1, 2);
    grid->addWidget(TabNumberLabel, 0, 3);
    grid->addWidget(BeginLineLabel, 1, 0);
    auto* beginBox = new QHBoxLayout;
    beginBox->addWidget(BeginLineEdit, 1);
    beginBox->addWidget(BeginLineIncDec);
    grid->addLayout(beginBox, 1, 1);
    grid->addWidget(CurLineBtn, 1, 2);
    grid->addWidget(FromZeroCheck, 1, 3);
    grid->addWidget(EndLineLabel, 2, 0);
    auto* endBox = new QHBoxLayout;
    endBox->addWidget(EndLineEdit, 1);
    endBox->addWidget(EndLineIncDec);
    grid->addLayout(endBox, 2, 1);
    grid->addWidget(LastLineBtn, 2, 2);
    grid->addWidget(LineCountLabel, 3, 1, 1, 3);
    grid->addWidget(nameLabel, 4, 0);
    // FileNameListEditBtn is passed by reference and receives its button here. This must stay
    // ahead of the Sections table and the connect calls, which use the pointer.
    grid->addWidget(BoxWithListEditButton(FileNameComboBox, "FileNameListEditBtn", FileNameListEditBtn), 4, 1, 1, 2);
    grid->addWidget(ReferBtn, 4, 3);
    grid->addWidget(RefFolderCheck, 5, 3);
    grid->addWidget(codeLabel, 6, 0);
    grid->addWidget(CharCodeComboBox, 6, 1, 1, 2);
    auto* groups = new QHBoxLayout;
    groups->addWidget(lineEndGroup, 1);
    groups->addWidget(ctrlGroup);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OkBtn, CancelBtn, HelpBtn}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    // The section the focus enters is marked by its underlined caption. A group's own controls keep
    // their plain font when its title is underlined.
    Sections = {{BeginLineLabel, {BeginLineEdit, BeginLineIncDec}},
                {EndLineLabel, {EndLineEdit, EndLineIncDec}},
                {nameLabel, {FileNameComboBox, FileNameListEditBtn, ReferBtn}},
                {codeLabel, {CharCodeComboBox}},
                {lineEndGroup, {lineEndGroup}},
                {ctrlGroup, {ctrlGroup}}};
    for (QGroupBox* g : {lineEndGroup, ctrlGroup})
        for (QWidget* w : g->findChildren<QWidget*>()) {
            // Setting the underline explicitly, even to false, marks it as the control's own font
            // attribute. Qt then no longer passes the group's underline down to the control when
            // underlineSection changes the group's font.
            QFont f = w->font();
            f.setUnderline(false);
            w->setFont(f);
        }
    for (const TSection& sec : Sections)
        for (QWidget* m : sec.Members) {
            // Some of these widgets were given the filter earlier. Qt moves a filter that is
            // installed again rather than adding it twice, so eventFilter still runs once per
            // event.
            m->installEventFilter(this);
            for (QWidget* w : m->findChildren<QWidget*>()) w->installEventFilter(this);
        }

    connect(FromZeroCheck, &QCheckBox::clicked, this, [this](bool on) { SetIsFromZero(on); });
    connect(CurLineBtn, &QPushButton::clicked, this, [this] { SetLine_TextBox(false); });
    // The name box's list is edited and written to its history; the dialog loads no history itself.
    connect(FileNameListEditBtn, &QPushButton::clicked, this, [this] {
        EditComboBoxHistory(ltDSL_FileName, FileNameListEditBtn, FileNameComboBox, this,
                            QStringLiteral("DSL_FileNameComboBox.cbl"));
    });
    connect(LastLineBtn, &QPushButton::clicked, this, [this] { SetLine_TextBox(true); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { Exec(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        // The result is cleared before close(), because closing runs closeEvent and leads to the
        // form's deletion.
        Line_FileNameResult = false;
        close();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelpContext); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [] { DoShowHelp(kHelpContext); });
    connect(ReferBtn, &QPushButton::clicked, this, [this] { ReferBtnClick(); });
    // The signal activated comes only from the user's choice, not from setCurrentIndex, so
    // showEvent can select an item without overwriting ResultCharCode. The line end display
    // depends on the encoding and is refreshed after ResultCharCode has changed.
    connect(CharCodeComboBox, &QComboBox::activated, this, [this](int index) {
        ResultCharCode = index == 0 ? OriginalCharCode : GetCharCodeFromIndex(index, true);
        refreshLineEnds();
    });
    // A click changes only the display. IsInvalidLineEndCode takes over the box's state in Exec,
    // so a cancelled dialog does not store it.
    connect(InvalidLineEndCheck, &QCheckBox::clicked, this, [this] { refreshLineEnds(); });
    connect(LineEndCodeBtn, &QPushButton::clicked, this, [this] {
        LineEndCodeSetDatas().TempLineEndCodeSetShowType = lecssLines_FileName;
        LineEndCodeSetDatas().TempStandardForm_LineEndCodeSet = this;
        // The current set goes in and the chosen one replaces it, for the encoding now selected
        // rather than the original one.
        UseLineEndCodeSet = GetLineEndCodeTypes(this, ResultCharCode, UseLineEndCodeSet, nullptr, nullptr, nullptr, false);
        refreshLineEnds();
    });

    SetIsFromZero(false);
    // OpenKey with false does not create the key; when it is missing, the members keep their
    // initial values. The path is shortened by its last character in the same way here, in Exec
    // and in closeEvent, so that all three open the same key.
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_Common.chopped(1), false)) {
        // Only the member is set here. The boxes' minimum and the range label follow when
        // showEvent calls SetIsFromZero with it.
        IsFromZero = BoolRead(QStringLiteral("IsFromZero"), false);
        RefFolderCheck->setChecked(BoolRead(QStringLiteral("RefFolder"), false));
        UseLineEndCodeSet = IntegerRead(QStringLiteral("LineEndCodeSet"), -1);
        IsInvalidLineEndCode =
            BoolRead(QStringLiteral("IsInvalidLineEndCode"), plat::kDefaultIsInvalidLineEndCode);
        reg->CloseKey();
    }
    resize(440, std::max(365, sizeHint().height()));
}

// Reads a box as a line number inside the allowed range. Text that is no number counts as 0 and is
// then clamped like the rest: counting from 1, both "0" and unreadable text give 1; counting from
// 0, they give 0.
int64_t TLines_FileNameForm::boxValue(TM_Edit* Box) const {
    bool ok = false;
    int64_t v = Box->Text().toLongLong(&ok);
    if (!ok) v = 0;
    return std::clamp<int64_t>(v, IsFromZero ? 0 : 1, kMaxLine);
}

// Switches the base of the line numbers: the minimum of boxes and spinners and the range label
// change together. Numbers already in the boxes are not converted here. For a text of 120 lines
// the label runs from 1 to 120, or from 0 to 119 when counting from zero.
void TLines_FileNameForm::SetIsFromZero(bool FromZero) {
    IsFromZero = FromZero;
    const int64_t least = FromZero ? 0 : 1;
    for (TM_Edit* e : {BeginLineEdit, EndLineEdit}) e->SetIntMin(least);
    for (TIncDec* s : {BeginLineIncDec, EndLineIncDec}) s->SetMin(least);
    const int64_t limit = OriginalLastReturnLine - (FromZero ? 1 : 0);
    LineCountLabel->setText(QStringLiteral("行数： ") + (FromZero ? u'0' : u'1') + QStringLiteral(" ～ ") +
                            LinesText(limit));
}

// Has to run after each change of ResultCharCode, UseLineEndCodeSet or the "invalid" box, since
// the three labels are worked out from them.
void TLines_FileNameForm::refreshLineEnds() {
    SetLineEndCodeTypes(ResultCharCode, UseLineEndCodeSet, InvalidLineEndCheck, LineEndCodeBtn, CRLFLabel, CRLabel,
                        LFLabel);
}

// Copies the members into the controls. The base is applied before the numbers, so that a
// BeginLine of 0 meets a minimum that already admits it.
void TLines_FileNameForm::showEvent(QShowEvent* event) {
    TDlgForm::showEvent(event);
    SetIsFromZero(IsFromZero);
    FromZeroCheck->setChecked(IsFromZero);
    BeginLineEdit->SetText(QString::number(BeginLine));
    EndLineEdit->SetText(QString::number(EndLine));
    FileNameComboBox->setEditText(SaveFileName);
    QString code;
    GetCharCodeName(OriginalCharCode, false, code);
    CharCodeComboBox->setItemText(0, QStringLiteral("現状 → ") + code);
    // The clamp keeps the index inside the list: -1 selects item 0, and 11 selects the last of the
    // eleven items, index 10.
    CharCodeComboBox->setCurrentIndex(std::clamp(ResultCharCodeIndex, 0, CharCodeComboBox->count() - 1));
    setWindowTitle(GetCaption(TempCaption));
    // The place and size are read at the first show only. StandardForm is the list window if it
    // still exists, otherwise the main window, and has to be set before ReadPosSize; closeEvent
    // stores the place only when both StandardForm and Opened are set.
    if (!Opened) {
        Opened = true;
        StandardForm = SaveAsLines ? static_cast<QWidget*>(SaveAsLines.data()) : MirezaDatas().MainForm.data();
        ReadPosSize(QString(), 440, height(), true, false);
    }
    QString tab;
    if (UseEditorsType == 1) GetTabNumberStr(tab);
    TabNumberLabel->setText(tab);
    InvalidLineEndCheck->setChecked(IsInvalidLineEndCode);
    refreshLineEnds();
    // Bit 0 holds C0 and bit 1 holds C1: a value of 3 checks both boxes, 2 checks C1 alone. Exec
    // builds the value again from the two boxes with GetCtrlCodeSet.
    C0Check->setChecked(ResultCtrlCodeSet & 1);
    C1Check->setChecked(ResultCtrlCodeSet & 2);
    if (TEditorMainForm* main = EditorMainForm()) main->SetCtrlCode_1_Check(C1Check, true);
    FileNameComboBox->setFocus();
}

// Records the number box in use, 1 for the first line and 2 for the last, and shows its caption in
// bold. The value stays when the focus moves on to a button, which is how SetLine_TextBox knows
// the box it should fill.
void TLines_FileNameForm::markSection(uint8_t Type) {
    FocusType = Type;
    for (QLabel* l : {BeginLineLabel, EndLineLabel}) {
        QFont f = l->font();
        f.setBold(Type == (l == BeginLineLabel ? 1 : 2));
        l->setFont(f);
    }
}

// Finds the section whose member is the focused widget or contains it; a group box is listed as
// its own member, so its inner controls match through isAncestorOf. When no section matches, the
// last underline stays.
void TLines_FileNameForm::underlineSection(QWidget* Focused) {
    const TSection* entered = nullptr;
    for (const TSection& s : Sections)
        for (QWidget* m : s.Members)
            if (m == Focused || m->isAncestorOf(Focused)) entered = &s;
    if (!entered) return;
    for (const TSection& s : Sections) {
        QFont f = s.Caption->font();
        f.setUnderline(&s == entered);
        s.Caption->setFont(f);
    }
}

// Focus changes are only observed and passed on. Return in one of the four input boxes is
// consumed, so that the dialog does not handle the same key again after Exec.
bool TLines_FileNameForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::FocusIn) {
        if (auto* w = qobject_cast<QWidget*>(Watched)) underlineSection(w);
        if (Watched == BeginLineEdit) markSection(1);
        else if (Watched == EndLineEdit) markSection(2);
    } else if (Event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(Event);
        // The Enter key of the number pad carries KeypadModifier, so that flag is masked out
        // before the test. Ctrl+Enter or Shift+Enter still counts as modified and is left alone.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            (Watched == BeginLineEdit || Watched == EndLineEdit || Watched == FileNameComboBox ||
             Watched == CharCodeComboBox)) {
            Exec();
            return true;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}

// Moves the focus to the control belonging to a numbered field. Types 3 and 9 share the encoding
// box, 7 and 11 the C0 box, and each number without a case of its own goes to the line end
// settings.
void TLines_FileNameForm::FocusBy(uint8_t Type) {
    switch (Type) {
    case 0: BeginLineEdit->setFocus(); break;
    case 1: EndLineEdit->setFocus(); break;
    case 2: FileNameComboBox->setFocus(); break;
    case 3:
    case 9: CharCodeComboBox->setFocus(); break;
    case 7:
    case 11: C0Check->setFocus(); break;
    // A disabled widget can't take the focus, so C0Check stands in for C1Check. The default case
    // falls back from LineEndCodeBtn to InvalidLineEndCheck in the same way.
    case 8: (C1Check->isEnabled() ? C1Check : C0Check)->setFocus(); break;
    default: (LineEndCodeBtn->isEnabled() ? static_cast<QWidget*>(LineEndCodeBtn) : InvalidLineEndCheck)->setFocus(); break;
    }
}

// Puts the caret's line or the last line of the active editor into the box marked by FocusType,
// after asking. Without a list, its matching text or an active editor it does nothing.
void TLines_FileNameForm::SetLine_TextBox(bool Last) {
    ReportErrors(kUnit, "SetLine_TextBox", this, [&] {
        if (!SaveAsLines || !SaveAsLines->IsObjectFile()) return;
        if (!UseEditors || !UseEditors->ActiveEditor()) return;
        const TCommonData& c = *UseEditors->ActiveEditor()->FCommon;
        // The editor's counters start at 0, so 1 is added unless the dialog counts from zero too:
        // a counter of 41 becomes 42, or stays 41. The number is taken before the question, so the
        // answer applies to the line at the time of the click.
        const int64_t line = (Last ? c.C_LastReturnCharY : c.C_CurReturnCharY) + (IsFromZero ? 0 : 1);
        QString what;
        GetFile_Selection(UseEditorsType, what);
        const QString msg = what + QStringLiteral("の") + (Last ? QStringLiteral("最後") : QStringLiteral("現在")) +
                            QStringLiteral("の行を") + kCrLf + QStringLiteral("「") +
                            (FocusType == 2 ? QStringLiteral("終わり") : QStringLiteral("初め")) +
                            QStringLiteral("の行」として設定しますか？");
        if (MessageDlgCenterPos(msg, mtConfirmation, mbYesNo, mbYes, this) != mrYes) return;
        (FocusType == 2 ? EndLineEdit : BeginLineEdit)->SetText(QString::number(line));
    });
}

// Runs the checks in order and returns at the first that fails, leaving the dialog open for
// correction. Only when all have passed are the results stored, the list updated and the form
// closed.
void TLines_FileNameForm::Exec() {
    ReportErrors(kUnit, "Exec", this, [&] {
        // 1. The text must still be the one the list was made for.
        if (!SaveAsLines || !SaveAsLines->IsObjectFile()) return;
        // The name is read once, so the file that is asked about, checked for duplicates and
        // handed to the list is the same. An empty name passes the overwrite question and is
        // stopped in step 4.
        const QString name = FileNameComboBox->currentText();
        // 2. An existing file is replaced only when the user agrees.
        if (!name.isEmpty() && QFileInfo(name).isFile()) {
            DoMessageBeep(0);
            QString question;
            GetAddMsgWhenSave(name, question);
            // "No" is the default button, so a quick Return does not agree to replacing the file.
            if (MessageDlgCenterPos(question, mtConfirmation, mbYesNo, mbNo, this) != mrYes) {
                FileNameComboBox->setFocus();
                return;
            }
        }
        // 3. A name that another set already writes.
        if (!SaveAsLines->Changing && SaveAsLines->ExistsFileName(name)) {
            DoMessageBeep(0x10);
            ErrorMsg(QStringLiteral("ファイル名") + kCrLf + GetMsg_Dir_FileName(name) + kCrLf +
                         QStringLiteral("は既に使われています。") + kCrLf + QStringLiteral("他の名前にしてください。"),
                     this);
            return;
        }
        // 4. Every box must hold something.
        if (BeginLineEdit->text().isEmpty() || EndLineEdit->text().isEmpty() || name.isEmpty()) {
            DoBeep();
            return;
        }
        // 5.
        BeginLine = boxValue(BeginLineEdit);
        EndLine = boxValue(EndLineEdit);
        // Equal numbers are accepted and mean a range of one line.
        if (BeginLine > EndLine) {
            DoMessageBeep(0x10);
            ErrorMsg(QStringLiteral("初めの行は終わりの行より\r\n大きくしてはいけません。"), this);
            return;
        }
        // 6. The first line must lie in the text; the last may run past its end.
        const int64_t limit = OriginalLastReturnLine - (IsFromZero ? 1 : 0);
        // Uses the same limit as the range label. With 120 lines counted from zero, a first line
        // of 119 passes and 120 is refused, while a last line of 500 is accepted.
        if (BeginLine > limit) {
            DoMessageBeep(0x10);
            ErrorMsg(GetMsg_Dir_FileName(OriginalFileName) + kCrLf + QStringLiteral("の行数は ") + LinesText(limit) +
                         QStringLiteral(" です。") + kCrLf + QStringLiteral("初めの行がファイルの行数を超えています。"),
                     this);
            return;
        }
        // 7. Acceptance.
        IsInvalidLineEndCode = InvalidLineEndCheck->isChecked();
        if (TRegistry* reg = AppRegistry()) {
            // The key is deleted before it is written anew. IsFromZero and RefFolder return to it
            // through closeEvent, which the close() below triggers, so this must come before the
            // close. Without a registry object the settings are not stored, but the set is still
            // accepted.
            reg->DeleteKey(SelfRegPath_Common.chopped(1));
            if (reg->OpenKey(SelfRegPath_Common.chopped(1), true)) {
                reg->WriteInteger(QStringLiteral("LineEndCodeSet"), UseLineEndCodeSet);
                reg->WriteBool(QStringLiteral("IsInvalidLineEndCode"), IsInvalidLineEndCode);
                reg->CloseKey();
            }
        }
        SaveFileName = name;
        ResultCharCodeIndex = CharCodeComboBox->currentIndex();
        ResultCharCode = ResultCharCodeIndex == 0 ? OriginalCharCode : GetCharCodeFromIndex(ResultCharCodeIndex, true);
        // -10 tells the list that line end codes are invalid for this set. UseLineEndCodeSet keeps
        // the user's choice and is what the registry remembers, so it is there again when the box
        // is unchecked.
        ResultLineEndCodeSet = IsInvalidLineEndCode ? -10 : UseLineEndCodeSet;
        ResultCtrlCodeSet = GetCtrlCodeSet(C0Check->isChecked(), C1Check->isChecked());
        Line_FileNameResult = true;
        // 8. The list takes the set; this dialog closes.
        QPointer<TSaveAsLinesForm> list = SaveAsLines;
        // Taken before the list is updated and the form closed. From here on the steps after
        // close() use only this flag and the local list pointer, never the form's members.
        const bool adding = !list->Changing;
        list->Add_Change_TreeView(IsFromZero, BeginLine, EndLine, SaveFileName, ResultCharCodeIndex,
                                  ResultLineEndCodeSet, ResultCtrlCodeSet);
        close();
        Delay(500);
        // The list window may have been destroyed during the delay; the QPointer is null then and
        // nothing is left to activate.
        if (!list) return;
        if (list->isMinimized()) list->showNormal();
        list->activateWindow();
        list->FileNameTreeView->setFocus();
        // For an added set the last top-level item is selected, index SetCount() - 1. After a
        // change the selection is left where it was.
        if (adding && list->SetCount() > 0)
            list->FileNameTreeView->setCurrentItem(list->FileNameTreeView->topLevelItem(list->SetCount() - 1));
    });
}

// Lets the user pick the target file. An empty answer keeps the name already in the box; a chosen
// one only fills the box, and its checks wait for Exec.
void TLines_FileNameForm::ReferBtnClick() {
    ReportErrors(kUnit, "ReferBtnClick", this, [&] {
        const QString target =
            AskSaveFileName(this, GetCaption(QStringLiteral("ファイル名を指定してください")),
                            QStringLiteral("SaveAsLines_FileName\\"),
                            FileNameComboBox->currentText().trimmed(), RefFolderCheck->isChecked(), true);
        if (target.isEmpty()) return;
        FileNameComboBox->setEditText(target);
    });
}

// Reached from both OK and Cancel through close(). The number base and the folder check are
// therefore remembered even after Cancel, whereas the line end settings are stored only by Exec.
void TLines_FileNameForm::closeEvent(QCloseEvent* event) {
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_Common.chopped(1), true)) {
        reg->WriteBool(QStringLiteral("IsFromZero"), IsFromZero);
        reg->WriteBool(QStringLiteral("RefFolder"), RefFolderCheck->isChecked());
        reg->CloseKey();
    }
    // The place is written only if the form was shown and its reference window still exists.
    if (StandardForm && Opened) WritePosSize(QString());
    TDlgForm::closeEvent(event);
}
