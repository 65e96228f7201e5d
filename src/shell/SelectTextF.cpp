/*
 * Lets the user enter the start and end of a selection as numbers and applies them to the document
 * active in the main window. Each end is a pair of edits whose text changes feed a count control
 * and a spin box; commands read those controls, not the text. ShowSelf looks up the current
 * document, and the commands work on what its last call found. ControlType names the end that
 * position commands write to, so it must be set before SetSelectPosition and SetPositionData run.
 * The shared SelectTextDatas is read once, at the first show.
 */
#include "SelectTextF.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include "EditorMainF.h"
#include "editor/store/Editors.h"
#include "editor/view/Editors_Jump.h"
#include "editor/view/Editors_Select.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Controls.h"
#include "foundation/M_Edits.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

namespace {

// The limits are shared by each edit and the control beside it, so neither can hold a value that
// the other would have to cut.
constexpr int64_t kMaxCount = 102400000000000LL;
constexpr int32_t kMaxOverX = 10000;
constexpr int kHelpContext = 60301000;
const char* const kUnit = "SelectTextF";

// Any number but 1 means the start, the same rule that end() follows.
QString EndWord(uint8_t N) {
    return N == 1 ? QStringLiteral("終点") : QStringLiteral("始点");
}

} // namespace

// Created at the first call and kept until the program ends, so values put there outlive each
// dialog, which deletes itself on closing.
TSelectTextDatas& SelectTextDatas() {
    static TSelectTextDatas datas;
    return datas;
}

// The order matters: the kind list is filled before its signal is connected, and both ends are
// built before the tab order and SetControlType use their controls. The stored values are not read
// here but at the first show.
TSelectTextForm::TSelectTextForm(QWidget* Owner) : TDlgForm(Owner) {
    setAttribute(Qt::WA_DeleteOnClose);
    WindowSizeChangeType = 0;
    SetSelfRegPath(QStringLiteral("SelectText"));
    TempCaption = QStringLiteral("テキスト選択");
    setWindowTitle(TempCaption);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);

    TypeStaticText = new QLabel(QStringLiteral("選択種類(&E)"), this);
    TypeStaticText->setObjectName(QStringLiteral("TypeStaticText"));
    // A list to choose from: the four kinds are the only texts it can show.
    auto* combo = new TM_ComboBox(this, false);
    TypeComboBox = combo;
    TypeComboBox->setObjectName(QStringLiteral("TypeComboBox"));
    QFont listFont = font();
    listFont.setPixelSize(12);
    TypeComboBox->setFont(listFont);
    TypeComboBox->addItems({QStringLiteral("連続選択"), QStringLiteral("行選択"), QStringLiteral("箱型選択"),
                            QStringLiteral("ルーラー選択")});
    TypeComboBox->setCurrentIndex(0);
    TypeStaticText->setBuddy(TypeComboBox);

    RangeGroup = new QGroupBox(QStringLiteral("選択範囲"), this);
    RangeGroup->setObjectName(QStringLiteral("RangeGroup"));
    auto* rangeLayout = new QVBoxLayout(RangeGroup);
    // Each end takes its own access keys, because both groups are visible at once and shared
    // letters would be ambiguous.
    buildEnd(0, QStringLiteral(" 始点(&R) "), u'F', u'T', u'G');
    buildEnd(1, QStringLiteral(" 終点(&Y) "), u'H', u'U', u'J');
    rangeLayout->addWidget(BeginGroup);
    rangeLayout->addWidget(EndGroup);

    auto button = [this](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        if (!hint.isEmpty()) b->setToolTip(hint);
        return b;
    };
    SetCurrentSelectionBtn = button("SetCurrentSelectionBtn", QStringLiteral("選択設定(&I)"),
                                    QStringLiteral("対象ファイルの選択を設定"));
    SelTopBtn = button("SelTopBtn", QStringLiteral("選択先頭(&K)"), QStringLiteral("選択先頭にジャンプ"));
    SelBottomBtn =
        button("SelBottomBtn", QStringLiteral("選択最後(&O)"), QStringLiteral("選択最後にジャンプ"));
    FreezeBtn = button("FreezeBtn", QStringLiteral("選択凍結(&L)"), QString());
    ExeBtn = button("ExeBtn", QStringLiteral("実行(&P)"), QString());
    CloseBtn = button("CloseBtn", QStringLiteral("閉じる"), QString());
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"), QString());

    auto* left = new QVBoxLayout;
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(TypeStaticText);
    typeRow->addWidget(TypeComboBox, 1);
    left->addLayout(typeRow);
    left->addWidget(RangeGroup, 1);
    auto* right = new QVBoxLayout;
    for (QPushButton* b :
         {SetCurrentSelectionBtn, SelTopBtn, SelBottomBtn, FreezeBtn, ExeBtn, CloseBtn, HelpBtn})
        right->addWidget(b);
    right->addStretch(1);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(right);

    setTabOrder(TypeComboBox, BeginEdit);
    // buildEnd has chained the controls inside each group, and the operate button closes that
    // chain, so the buttons on the right continue from the end group's last control.
    QWidget* prev = EndOperateBtn;
    for (QPushButton* b :
         {SetCurrentSelectionBtn, SelTopBtn, SelBottomBtn, FreezeBtn, ExeBtn, CloseBtn, HelpBtn}) {
        setTabOrder(prev, b);
        prev = b;
    }

    // Connected after the items were added and the first chosen, so filling the list does not run
    // the handler on a half-built form. showEvent makes the first call itself.
    connect(TypeComboBox, &QComboBox::currentIndexChanged, this,
            [this] { ReportErrors(kUnit, "TypeComboBoxChange", this, [this] { TypeComboBoxChange(); }); });
    connect(SetCurrentSelectionBtn, &QPushButton::clicked, this, [this] { SetCurrentSelection(); });
    connect(SelTopBtn, &QPushButton::clicked, this, [this] { JumpSelectEnd(true); });
    connect(SelBottomBtn, &QPushButton::clicked, this, [this] { JumpSelectEnd(false); });
    connect(FreezeBtn, &QPushButton::clicked, this, [this] { FreezeBtnClick(); });
    connect(ExeBtn, &QPushButton::clicked, this, [this] { Execute(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        update();
        close();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        update();
        DoShowHelp(kHelpContext);
    });
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { DoShowHelp(kHelpContext); });

    SetControlType(0);
    resize(485, 265);
}

TSelectTextForm::~TSelectTextForm() = default;

// Builds one end, 0 for the start and 1 for the end, and stores its controls in the fields that
// end() returns. Text is the leading value: setting an edit moves the control beside it, and
// moving that control writes the edit.
void TSelectTextForm::buildEnd(uint8_t N, const QString& Caption, QChar OverKey, QChar CurrentKey,
                               QChar OperateKey) {
    const QString p = N == 0 ? QStringLiteral("Begin") : QStringLiteral("End");
    auto* group = new QGroupBox(Caption, this);
    group->setObjectName(p + QStringLiteral("Group"));
    auto* edit = new TM_Edit(group);
    edit->setObjectName(p + QStringLiteral("Edit"));
    edit->SetOnlyNumber(true);
    edit->SetIntNumber(true);
    edit->SetThousands(true);
    // The lower limit of 1 holds for characters; TypeComboBoxChange may lower it to 0 for line
    // kinds.
    edit->SetIntMax(kMaxCount);
    edit->SetIntMin(1);
    edit->SetText(QStringLiteral("1"));
    auto* incDec = new TIncDec(group);
    incDec->setObjectName(p + QStringLiteral("IncDec"));
    incDec->SetMax(kMaxCount);
    incDec->SetMin(1);
    incDec->SetCount(1);
    incDec->SetAutoChange(false);
    auto* label = new QLabel(QStringLiteral("文字"), group);
    label->setObjectName(p + QStringLiteral("Label"));
    auto* overText = new QLabel(QStringLiteral("行末超え(&") + OverKey + QStringLiteral(")"), group);
    overText->setObjectName(p + QStringLiteral("OverXStaticText"));
    overText->setToolTip(QStringLiteral("行末超え"));
    auto* overEdit = new TM_Edit(group);
    overEdit->setObjectName(p + QStringLiteral("OverXEdit"));
    overEdit->SetOnlyNumber(true);
    overEdit->SetIntNumber(true);
    overEdit->SetThousands(true);
    overEdit->SetIntMax(kMaxOverX);
    overEdit->SetIntMin(0);
    overEdit->SetText(QStringLiteral("0"));
    overText->setBuddy(overEdit);
    auto* upDown = new QSpinBox(group);
    upDown->setObjectName(p + QStringLiteral("OverXUpDown"));
    upDown->setRange(0, kMaxOverX);
    // The spin box can stay this narrow because the edit beside it shows the same number.
    upDown->setFixedWidth(18);
    auto* overLabel = new QLabel(QStringLiteral("桁"), group);
    overLabel->setObjectName(p + QStringLiteral("OverXLabel"));
    auto* current = new QPushButton(QStringLiteral("現在(&") + CurrentKey + QStringLiteral(")"), group);
    current->setObjectName(p + QStringLiteral("CurrentBtn"));
    auto* operate = new QPushButton(QStringLiteral("操作(&") + OperateKey + QStringLiteral(")"), group);
    operate->setObjectName(p + QStringLiteral("OperateBtn"));
    operate->setToolTip(QStringLiteral("操作メニュー"));

    auto* grid = new QGridLayout(group);
    grid->addWidget(edit, 0, 0, 1, 2);
    grid->addWidget(incDec, 0, 2);
    grid->addWidget(label, 0, 3);
    grid->addWidget(current, 0, 4);
    grid->addWidget(overText, 1, 0);
    grid->addWidget(overEdit, 1, 1);
    grid->addWidget(upDown, 1, 2);
    grid->addWidget(overLabel, 1, 3);
    grid->addWidget(operate, 1, 4);
    setTabOrder(edit, incDec);
    setTabOrder(incDec, overEdit);
    setTabOrder(overEdit, upDown);
    setTabOrder(upDown, current);
    setTabOrder(current, operate);

    // The fields are filled before the signals are connected, because the handlers reach the
    // controls through end(N).
    if (N == 0) {
        BeginGroup = group, BeginEdit = edit, BeginIncDec = incDec, BeginLabel = label;
        BeginOverXStaticText = overText, BeginOverXEdit = overEdit, BeginOverXUpDown = upDown;
        BeginOverXLabel = overLabel, BeginCurrentBtn = current, BeginOperateBtn = operate;
        BeginSetPopupMenu = buildMenu(0);
    } else {
        EndGroup = group, EndEdit = edit, EndIncDec = incDec, EndLabel = label;
        EndOverXStaticText = overText, EndOverXEdit = overEdit, EndOverXUpDown = upDown;
        EndOverXLabel = overLabel, EndCurrentBtn = current, EndOperateBtn = operate;
        EndSetPopupMenu = buildMenu(1);
    }

    connect(edit, &QLineEdit::textChanged, this, [this, N] { editChanged(N); });
    // A step from 5 to 6 writes "6" into the edit, whose change handler sets the count to 6 again
    // without raising this event, so the exchange ends there.
    incDec->OnCountChange = [this, N](TIncDec*, int64_t Count) {
        if (!settingData_) end(N).edit->SetText(QString::number(Count));
    };
    // The press takes the focus and the release passes it to the edit, so typing can go on after
    // stepping.
    incDec->OnMouseDown = [incDec](TIncDec*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        if (!incDec->hasFocus()) incDec->setFocus();
    };
    incDec->OnMouseUp = [edit](TIncDec*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        edit->setFocus();
    };
    // The blocked signal keeps the spin box from writing back while the user types. Emptying an
    // edit that held 5 moves the spin box to 0; without the block that would put "0" into the edit
    // at once.
    connect(overEdit, &QLineEdit::textChanged, this, [overEdit, upDown] {
        const QSignalBlocker block(upDown);
        upDown->setValue(int(std::clamp<int64_t>(overEdit->Text().toLongLong(), 0, kMaxOverX)));
    });
    connect(upDown, &QSpinBox::valueChanged, this,
            [overEdit](int v) { overEdit->SetText(QString::number(v)); });
    connect(current, &QPushButton::clicked, this, [this, N] { SetCurrentPosition(N); });
    // The menu exists by now, as the branch above has built it, so the lambda can hold its
    // pointer.
    QMenu* menu = N == 0 ? BeginSetPopupMenu : EndSetPopupMenu;
    connect(operate, &QPushButton::clicked, this,
            [operate, menu] { menu->popup(operate->mapToGlobal(QPoint(0, operate->height()))); });
    // This must follow the creation of the last control: a widget added to the group later would
    // not report its focus, and ControlType would not follow it.
    for (QWidget* w : group->findChildren<QWidget*>())
        w->installEventFilter(this);
}

// The actions keep N by value, so each menu stays bound to its own end whichever group has the
// focus.
QMenu* TSelectTextForm::buildMenu(uint8_t N) {
    const QString w = EndWord(N);
    auto* menu = new QMenu(this);
    menu->setObjectName(N == 0 ? QStringLiteral("BeginSetPopupMenu") : QStringLiteral("EndSetPopupMenu"));
    // This entry has no handler; choosing it only closes the menu.
    menu->addAction(w + QStringLiteral("設定 - キャンセル(&Y)"));
    QAction* jump = menu->addAction(w + QStringLiteral("に移動(&H)"), this, [this, N] { JumpPos(N); });
    QAction* top = menu->addAction(QStringLiteral("ファイル先頭を") + w + QStringLiteral("に設定(&J)"), this,
                                   [this, N] { SetTopPosition(N); });
    QAction* bottom = menu->addAction(QStringLiteral("ファイル最後を") + w + QStringLiteral("に設定(&U)"),
                                      this, [this, N] { SetBottomPosition(N); });
    // Moving to a position and taking the file's ends need the document the dialog selects in.
    connect(menu, &QMenu::aboutToShow, this, [this, jump, top, bottom] {
        const bool document = targetPane() != nullptr;
        for (QAction* a : {jump, top, bottom})
            a->setEnabled(document);
    });
    // Clearing touches only the dialog's own controls, so it stays enabled without a document.
    menu->addAction(w + QStringLiteral("設定をクリア(&N)"), this, [this, N] { ClearPositionData(N); });
    return menu;
}

// Returns the stored pointers, so it is of use only after buildEnd has run for that end.
TSelectTextForm::End TSelectTextForm::end(uint8_t N) const {
    if (N == 1) return {EndGroup, EndEdit, EndIncDec, EndLabel, EndOverXEdit, EndOverXUpDown};
    return {BeginGroup, BeginEdit, BeginIncDec, BeginLabel, BeginOverXEdit, BeginOverXUpDown};
}

// Keeps the count a valid number while the text is being edited: "12" gives 12, while an empty
// text or one that does not parse gives 1. Text() has to deliver plain digits, since toLongLong
// fails on a group separator.
void TSelectTextForm::editChanged(uint8_t N) {
    const End e = end(N);
    const QString t = e.edit->Text();
    bool ok = false;
    const int64_t v = t.toLongLong(&ok);
    // The count is set directly: no count-change event writes the edit back.
    e.incDec->SetCount(t.isEmpty() || !ok ? 1 : v);
}

// A pane without FCommon counts as no pane, so a caller that gets one may use its FCommon
// unchecked, as Execute does.
TCustomEditor* TSelectTextForm::targetPane() const {
    if (!UseEditors) return nullptr;
    TCustomEditor* pane = UseEditors->FActiveEditor;
    return pane && pane->FCommon ? pane : nullptr;
}

TCommonData* TSelectTextForm::target() const {
    TCustomEditor* pane = targetPane();
    return pane ? pane->FCommon : nullptr;
}

int64_t TSelectTextForm::lineBase() const {
    const TCommonData* c = target();
    return c && c->C_WindowOption.Contains(woVScaleFromZero) ? 0 : 1;
}

void TSelectTextForm::focusTarget() {
    TCustomEditor* pane = targetPane();
    if (!pane || !pane->isVisible()) return;
    // The focus moving into the document's window makes that window the active one, so the keys
    // reach the document at once; this window stays open behind it.
    if (!pane->isActiveWindow()) pane->window()->activateWindow();
    ControlSetFocus(pane);
}

// Only a plain yes counts; every other answer leaves the values alone.
bool TSelectTextForm::ask(const QString& Text) {
    return MessageDlgCenterPos(Text, mtConfirmation, mbYesNo, mbYes, this) == mrYes;
}

// Shows nothing: it looks up the main window's current document and its name for the questions.
// Type and name are reset first, so a failed call does not leave the name of an earlier document.
bool TSelectTextForm::ShowSelf() {
    UseEditorsType = 0;
    EditorName.clear();
    TEditorMainForm* main = EditorMainForm();
    if (!main) return false;
    UseEditors = main->GetEditors();
    if (!UseEditors) return false;
    UseEditorsType = main->EditorsType;
    GetFile_Selection(UseEditorsType, EditorName);
    return true;
}

void TSelectTextForm::SetCaptionWithType() {
    setWindowTitle(GetCaption(TempCaption + QStringLiteral("：") + TypeComboBox->currentText()));
}

// Without a document the buttons keep their last state. The four buttons here act on an existing
// selection, while the execute button is left out because it makes one.
void TSelectTextForm::SetControlsState() {
    if (!ShowSelf()) return;
    const TCommonData* c = target();
    const bool selected = c && c->C_SelectType != stNone;
    for (QPushButton* b : {SetCurrentSelectionBtn, SelTopBtn, SelBottomBtn, FreezeBtn})
        b->setEnabled(selected);
    FreezeBtn->setText(c && c->C_IsFreezingSelection ? QStringLiteral("凍結解除(&L)")
                                                     : QStringLiteral("選択凍結(&L)"));
}

void TSelectTextForm::SetControlType(uint8_t N) {
    ControlType = N;
    // The start group may already be bold, so the plain font is made by clearing the flag and not
    // by taking the group's font as it is.
    QFont bold = BeginGroup->font();
    bold.setBold(true);
    QFont normal = bold;
    normal.setBold(false);
    BeginGroup->setFont(N == 0 ? bold : normal);
    EndGroup->setFont(N == 1 ? bold : normal);
}

// Only asks; the caller writes the values after a yes. The question names the end from
// ControlType, which must be set by then.
bool TSelectTextForm::SetSelectPosition(const QString& What) {
    if (!UseEditors) return false;
    return ask(EditorName + QStringLiteral("の") + What + QStringLiteral("位置を\r\n") +
               EndWord(ControlType) + QStringLiteral("の設定値にしますか？"));
}

// Writes to the end that ControlType selects. Only the texts are set; their change handlers carry
// the values into the count control and the spin box.
void TSelectTextForm::SetPositionData(int32_t OverX, int64_t Count) {
    if (Count < 0) Count = 0;
    const End e = end(ControlType == 1 ? 1 : 0);
    e.edit->SetText(QString::number(Count));
    e.overXEdit->SetText(QString::number(OverX));
}

void TSelectTextForm::SetCurrentPosition(uint8_t N) {
    ReportErrors(kUnit, "SetCurrentPosition", this, [&] {
        ControlType = N;
        update();
        if (!SetSelectPosition(QStringLiteral("カレット"))) return;
        const TCommonData* c = target();
        if (!c) return;
        switch (TypeComboBox->currentIndex()) {
        case 0:
            // Character indexes start at 0 and the dialog counts from 1. The index includes the
            // columns past the line's end: with a last index of 100, index 52 and overrun 2 give
            // position 50, so 53 and 2 are stored. Index 105 and overrun 2 give 103, which lies
            // past the last character, so the end is stored as 101 and 0.
            if (c->C_CurCharIndex - c->C_CurOverCharX > c->C_LastCharIndex)
                SetPositionData(0, c->C_LastCharIndex + 1);
            else
                SetPositionData(c->C_CurOverCharX, c->C_CurCharIndex + 1);
            break;
        // A box corner is taken as it stands, without the limit at the last character.
        case 2:
            SetPositionData(c->C_CurOverCharX, c->C_CurCharIndex + 1);
            break;
        case 1:
        case 3:
            // A caret below the last line counts as on it: line index 12 with a last index of 9
            // gives 10 when lines count from 1, and 9 when they count from 0.
            SetPositionData(0, (c->C_CurCharY > c->C_LastLine ? c->C_LastLine : c->C_CurCharY) + lineBase());
            break;
        default:
            break;
        }
    });
}

// The first character is 1 in both character kinds, while the first line follows the document's
// scale and may be 0. Neither has an overrun.
void TSelectTextForm::SetTopPosition(uint8_t N) {
    ReportErrors(kUnit, "SetTopPosition", this, [&] {
        ControlType = N;
        update();
        if (!SetSelectPosition(QStringLiteral("先頭"))) return;
        const int item = TypeComboBox->currentIndex();
        if (item == 0 || item == 2)
            SetPositionData(0, 1);
        else if (item == 1 || item == 3)
            SetPositionData(0, lineBase());
    });
}

void TSelectTextForm::SetBottomPosition(uint8_t N) {
    ReportErrors(kUnit, "SetBottomPosition", this, [&] {
        ControlType = N;
        update();
        if (!SetSelectPosition(QStringLiteral("最後の"))) return;
        const TCommonData* c = target();
        if (!c) return;
        const int item = TypeComboBox->currentIndex();
        // A last character index of 100 gives 101; a last line index of 9 gives 10, or 9 when
        // lines count from 0.
        if (item == 0 || item == 2)
            SetPositionData(0, c->C_LastCharIndex + 1);
        else if (item == 1 || item == 3)
            SetPositionData(0, c->C_LastLine + lineBase());
    });
}

// Sets 1 and no overrun whatever the kind. Unlike the other position commands it needs no
// document.
void TSelectTextForm::ClearPositionData(uint8_t N) {
    ReportErrors(kUnit, "ClearPositionData", this, [&] {
        update();
        ControlType = N;
        if (!ask(EndWord(N) + QStringLiteral("の設定値をクリアしますか？"))) return;
        const End e = end(N);
        e.edit->SetText(QStringLiteral("1"));
        e.overXEdit->SetText(QStringLiteral("0"));
    });
}

void TSelectTextForm::JumpPos(uint8_t N) {
    ReportErrors(kUnit, "JumpPos", this, [&] {
        ControlType = N;
        TCustomEditor* pane = targetPane();
        if (!pane) return;
        const End e = end(N);
        const int item = TypeComboBox->currentIndex();
        // The stored count includes the overrun, so it is taken off again: 53 with overrun 2 jumps
        // to 51. For the line kinds the overrun controls are disabled and their value is ignored.
        if (item == 0 || item == 2)
            JumpD(pane, 0, e.incDec->Count() - e.overXUpDown->value());
        else if (item == 1 || item == 3)
            JumpA(pane, 0, e.incDec->Count());
        focusTarget();
    });
}

// The main window moves the caret itself; the flag picks the end and the routine name used in
// error reports.
void TSelectTextForm::JumpSelectEnd(bool IsTop) {
    ReportErrors(kUnit, IsTop ? "SelTopBtnClick" : "SelBottomBtnClick", this, [&] {
        update();
        if (TEditorMainForm* main = EditorMainForm()) main->MoveCursorSelect(IsTop);
        focusTarget();
    });
}

// The reverse of Execute: the document's selection is turned into the numbers the dialog shows.
// The document is looked up afresh, and nothing changes without a selection or a yes.
void TSelectTextForm::SetCurrentSelection() {
    ReportErrors(kUnit, "SetCurrentSelection", this, [&] {
        if (!ShowSelf()) return;
        const TCommonData* c = target();
        if (!c || c->C_SelectType == stNone) return;
        if (!ask(EditorName +
                 QStringLiteral("の選択状態を\r\n[テキスト選択]ダイアログボックスに設定しますか？")))
            return;
        // The kind is set first, because its change handler sets the lower limit; a line number 0
        // written earlier would meet the limit of 1.
        auto set = [this](int item, int64_t start, int32_t startOver, int64_t stop, int32_t stopOver) {
            TypeComboBox->setCurrentIndex(item);
            BeginEdit->SetText(QString::number(start));
            BeginOverXEdit->SetText(QString::number(startOver));
            EndEdit->SetText(QString::number(stop));
            EndOverXEdit->SetText(QString::number(stopOver));
        };
        const bool fromZero = c->C_WindowOption.Contains(woVScaleFromZero);
        switch (c->C_SelectType) {
        // Both indexes go from counting at 0 to counting at 1. Start and stop keep their
        // direction, so a selection made backwards is shown with the larger number first.
        case stSerial:
        case stBox:
            set(c->C_SelectType == stSerial ? 0 : 2, c->C_SelStartCharIndex + 1, c->C_SelStartOverCharX,
                c->C_SelStopCharIndex + 1, c->C_SelStopOverCharX);
            break;
        case stLine: {
            const int64_t lo = std::min(c->C_SelStartCharY, c->C_SelStopCharY);
            const int64_t hi = std::max(c->C_SelStartCharY, c->C_SelStopCharY);
            if (fromZero)
                set(1, lo, 0, hi - 1, 0);
            else
                set(1, lo + 1, 0, hi, 0);
            break;
        }
        // Here the stop line belongs to the selection, so both ends get the same offset: 2 and 5
        // become 3 and 6, or stay as they are when counting from 0.
        case stHScale: {
            const int64_t b = fromZero ? 0 : 1;
            set(3, c->C_SelStartCharY + b, 0, c->C_SelStopCharY + b, 0);
            break;
        }
        default:
            break;
        }
        // Called even though set may have triggered it: choosing the kind already shown raises no
        // signal, and the limits must still follow this document's scale.
        TypeComboBoxChange();
    });
}

// The numbers are the rows of the list filled in the constructor. SetCurrentSelection, the
// position commands and the stored SelectType use the same ones, so a new kind must not shift
// them.
TSelectType TSelectTextForm::GetSelectType() const {
    switch (TypeComboBox->currentIndex()) {
    case 0:
        return stSerial;
    case 1:
        return stLine;
    case 2:
        return stBox;
    case 3:
        return stHScale;
    default:
        return stNone;
    }
}

void TSelectTextForm::Execute() {
    ReportErrors(kUnit, "Execute", this, [&] {
        TCustomEditor* pane = targetPane();
        if (!pane) return;
        const TCommonData& c = *pane->FCommon;
        // A frozen selection is refused here, before anything in the document is changed.
        if (c.C_IsFreezingSelection) {
            MessageDlgCenterPos(
                EditorName +
                    QStringLiteral("は選択凍結されています。\r\n選択凍結を解除してから実行してください。"),
                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        // The ruler kind can only adjust a ruler selection the document already has; the other
        // kinds may start from none.
        if (TypeComboBox->currentIndex() == 3 && c.C_SelectType != stHScale) {
            MessageDlgCenterPos(
                EditorName + QStringLiteral("でルーラー選択されていません。\r\n") +
                    QStringLiteral("[種類]ラジオグループで「ルーラー選択」を指定する場合は、\r\n") +
                    QStringLiteral("[テキスト選択]ダイアログボックスで設定する前に、\r\n") + EditorName +
                    QStringLiteral("でルーラー選択してください。"),
                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        // The numbers are handed over as shown, with characters counted from 1 and lines on the
        // document's own scale; no offset is taken off here.
        SetSelection(pane, GetSelectType(), BeginIncDec->Count(), EndIncDec->Count(),
                     BeginOverXUpDown->value(), EndOverXUpDown->value());
        // The new selection can enable the jump and freeze buttons, so their state is refreshed
        // before the focus leaves for the document.
        SetControlsState();
        focusTarget();
    });
}

void TSelectTextForm::FreezeBtnClick() {
    ReportErrors(kUnit, "FreezeBtnClick", this, [&] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // The button names the next action: after 1 the selection is frozen and the caption offers
        // the release, after 2 the reverse. Any other result leaves the caption.
        switch (main->DoFreezeSelection(DialogParent)) {
        case 1:
            FreezeBtn->setText(QStringLiteral("凍結解除(&L)"));
            break;
        case 2:
            FreezeBtn->setText(QStringLiteral("選択凍結(&L)"));
            break;
        default:
            break;
        }
    });
}

void TSelectTextForm::TypeComboBoxChange() {
    const int item = TypeComboBox->currentIndex();
    const bool lines = item == 1 || item == 3;
    // ShowSelf runs only for the line kinds and before lineBase, which reads the document it
    // finds. Without a document the limit is 1.
    const int64_t min = lines && ShowSelf() && lineBase() == 0 ? 0 : 1;
    for (uint8_t n : {uint8_t(0), uint8_t(1)}) {
        const End e = end(n);
        e.edit->SetIntMin(min);
        e.incDec->SetMin(min);
        if (e.incDec->Count() < min) e.edit->SetText(QString::number(min));
        e.label->setText(lines ? QStringLiteral("行") : QStringLiteral("文字"));
        // Overrun columns have no meaning for whole lines; the controls are only disabled, so
        // their numbers are back when a character kind is chosen.
        e.overXEdit->setEnabled(!lines);
        e.overXUpDown->setEnabled(!lines);
    }
    SetCaptionWithType();
}

// The kind is restored before the numbers, so that its lower limit is in force when they are
// written. Missing values give 1 for the counts and 0 for the overruns.
void TSelectTextForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    const int32_t item = IntegerRead(QStringLiteral("SelectType"), 0);
    // A stored kind outside the four items counts as the first.
    TypeComboBox->setCurrentIndex(item >= 0 && item <= 3 ? item : 0);
    QString s;
    StringNameRead(QStringLiteral("BeginCount"), QStringLiteral("1"), s);
    BeginEdit->SetText(s);
    StringNameRead(QStringLiteral("BeginOverX"), QStringLiteral("0"), s);
    BeginOverXEdit->SetText(s);
    StringNameRead(QStringLiteral("EndCount"), QStringLiteral("1"), s);
    EndEdit->SetText(s);
    StringNameRead(QStringLiteral("EndOverX"), QStringLiteral("0"), s);
    EndOverXEdit->SetText(s);
}

// The numbers come from the count controls and spin boxes, so an emptied edit is stored as a valid
// number. Counts are stored as text because their limit is far beyond a 32-bit integer.
void TSelectTextForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    if (reg->KeyExists(SelfRegPath_Common)) reg->DeleteKey(SelfRegPath_Common);
    if (!reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteInteger(QStringLiteral("SelectType"), TypeComboBox->currentIndex());
    reg->WriteString(QStringLiteral("BeginCount"), QString::number(BeginIncDec->Count()));
    reg->WriteString(QStringLiteral("BeginOverX"), QString::number(BeginOverXUpDown->value()));
    reg->WriteString(QStringLiteral("EndCount"), QString::number(EndIncDec->Count()));
    reg->WriteString(QStringLiteral("EndOverX"), QString::number(EndOverXUpDown->value()));
}

void TSelectTextForm::RegisRead_Pos_Size(const QString& Name) {
    // The size equals the one the constructor sets; change both together.
    ReadPosSize(Name, 485, 265, true, false);
}

void TSelectTextForm::RegisWrite_Pos_Size(const QString& Name) {
    WritePosSize(Name);
}

namespace {

// Each way of showing the dialog keeps its own position under this name. Changing a word here
// would lose the positions stored under it.
QString ShowTypeName(TSelectTextShowType T) {
    switch (T) {
    case stsViewer:
        return QStringLiteral("Viewer");
    case stsDSL:
        return QStringLiteral("DSL");
    default:
        return QStringLiteral("Child");
    }
}

} // namespace

void TSelectTextForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // Only the first show loads the settings; showing the window again must not overwrite what the
    // user has entered since.
    if (Opened) return;
    Opened = true;
    ReportErrors(kUnit, "FormShow", this, [&] {
        RegisRead();
        // Needed although RegisRead sets the kind: a stored kind equal to the current one raises
        // no signal, and limits, labels and caption would stay unset.
        TypeComboBoxChange();
        ShowSelf();
        SetControlsState();
        const TSelectTextDatas& d = SelectTextDatas();
        StandardForm = d.ReferenceForm ? d.ReferenceForm.data() : MirezaDatas().MainForm.data();
        // Copied into the form, so closeEvent stores the position under the name it was read from
        // even if the shared value has changed meanwhile.
        SelectTextShowType = d.SelectTextShowType;
        RegisRead_Pos_Size(ShowTypeName(SelectTextShowType));
    });
}

void TSelectTextForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // Minimising first hands the focus back to the document the window works on.
    if (Event->type() == QEvent::WindowStateChange && isMinimized()) {
        focusTarget();
        return;
    }
    // This event comes on gaining and on losing activation; only the gain is handled. The user may
    // have switched documents in between, so document, caption and buttons are refreshed.
    if (Event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    ReportErrors(kUnit, "FormActivate", this, [&] {
        if (AppRegistry()) RegisWrite_Active(quint64(winId()));
        ShowSelf();
        SetCaptionWithType();
        SetControlsState();
    });
}

void TSelectTextForm::closeEvent(QCloseEvent* Event) {
    // Closed from the title bar (not by 閉じる): the focus goes back to the document first.
    if (Event->spontaneous()) focusTarget();
    ReportErrors(kUnit, "FormClose", this, [&] {
        RegisWrite();
        // The position is stored only while there is a reference form; the entered values are
        // stored either way.
        if (StandardForm) RegisWrite_Pos_Size(ShowTypeName(SelectTextShowType));
    });
    TDlgForm::closeEvent(Event);
}

// Focus entering a control of either group makes that group the current end. The event is passed
// on, so the control still takes the focus as usual.
bool TSelectTextForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::FocusIn) {
        auto* w = qobject_cast<QWidget*>(Watched);
        if (w && BeginGroup->isAncestorOf(w))
            SetControlType(0);
        else if (w && EndGroup->isAncestorOf(w))
            SetControlType(1);
    }
    return TDlgForm::eventFilter(Watched, Event);
}
