/*
 * Runs a modeless-style dialog loop around the active editor: it takes a number, saves it in a
 * history and moves the pane to that line, paragraph line, page or character. On activation the
 * form binds UseEditors, lets ShowSelf derive the kinds and number ranges from the pane's options,
 * picks the history folder and loads the last state from it. Execute stores everything and then
 * hands the numbers to one of the Jump functions, chosen by LineTypeIndex and IsPaging. Losing
 * activation or closing saves again. Folder, kind and visibility must be settled in that order
 * before a history is loaded, because the file name and the use of the second box depend on them.
 */
#include "JumpF.h"

#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "documents/FileViewerF.h"
#include "editor/view/Editors_Jump.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Beep.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtEndian>

#include <algorithm>

namespace {

const char* const kUnit = "JumpF";
constexpr int kHelpContext = 60408000;
constexpr int kPopupHelpContext = 60408020;
constexpr int64_t kMaxLine = 9007199254740991LL; // 2^53 - 1
// Tells ShowListEditForm which list is edited: ltJump goes with the first box, ltJump2 with the
// second.
constexpr uint8_t ltJump = 32, ltJump2 = 33;
const QString kFormInfoName = QStringLiteral("Jump_Form_Info.wrk");

// These words are both the entries of KindComboBox and the keys that ComboBox1FileName compares
// with its current text. The list and the file choice have to share them, or a kind loses its
// history file.
const QString kLine = QStringLiteral("通し行");
const QString kReturn = QStringLiteral("段落行");
const QString kPage = QStringLiteral("ページ");
const QString kChar = QStringLiteral("文字数");

// The text a number box shows for V: digits, with commas when the box uses them.
void ShowNumber(TM_IntComboBox* Box, int64_t V) {
    Box->setEditText(QString::number(V));
    Box->SetNumberText();
}

// Drops everything but the number characters, so "1,200" and "1200" compare as equal. An empty
// result is how callers recognise a box without a number.
QString DigitsOf(const QString& Text) {
    QString digits;
    GetNumberOnly(Text, digits);
    return digits;
}

// The box's number as typed (digits only); the box's lower bound when it holds none.
int64_t BoxNumber(TM_IntComboBox* Box) {
    Box->SetNumberText();
    return Box->IntValue();
}

} // namespace

// One instance for the whole program, built at the first call. showEvent takes the owner window
// and the show type from it, so they have to be set before the form is shown.
TJumpDatas& JumpDatas() {
    static TJumpDatas datas;
    return datas;
}

// ---------------------------------------------------------------- the form's file and position

QByteArray JumpFormInfoBytes(const TJumpFormInfo& Info) {
    // Layout: three little-endian 32-bit values at offsets 0, 4 and 8, a flag byte at 12 and, only
    // when the flag is 1, a fourth value at 13. That gives 13 bytes without a second index and 17
    // with one.
    QByteArray bytes(Info.HasSecond ? 17 : 13, '\0');
    qToLittleEndian<int32_t>(Info.Kind, bytes.data());
    qToLittleEndian<int32_t>(Info.Method, bytes.data() + 4);
    qToLittleEndian<int32_t>(Info.Index1, bytes.data() + 8);
    bytes[12] = Info.HasSecond ? 1 : 0;
    if (Info.HasSecond) qToLittleEndian<int32_t>(Info.Index2, bytes.data() + 13);
    return bytes;
}

// Reverses JumpFormInfoBytes and is strict about the size. On a false result Info keeps what it
// held, since the fields are gathered in a local first.
bool ParseJumpFormInfo(const QByteArray& Bytes, TJumpFormInfo& Info) {
    if (Bytes.size() != 13 && Bytes.size() != 17) return false;
    const auto flag = uint8_t(Bytes[12]);
    // Flag and length must agree: 13 bytes with flag 0 or 17 bytes with flag 1. This also keeps
    // the read at offset 13 inside the array.
    if (flag > 1 || (flag == 1) != (Bytes.size() == 17)) return false;
    TJumpFormInfo i;
    i.Kind = qFromLittleEndian<int32_t>(Bytes.constData());
    i.Method = qFromLittleEndian<int32_t>(Bytes.constData() + 4);
    i.Index1 = qFromLittleEndian<int32_t>(Bytes.constData() + 8);
    i.HasSecond = flag == 1;
    if (i.HasSecond) i.Index2 = qFromLittleEndian<int32_t>(Bytes.constData() + 13);
    Info = i;
    return true;
}

// Turns the pane's counters into the numbers a user would type for the given kind. Without a pane
// or its common data the result is a default TJumpCurrentPos.
TJumpCurrentPos JumpCurrentPos(const TCustomEditor* Pane, int32_t LineTypeIndex) {
    TJumpCurrentPos r;
    if (!Pane || !Pane->FCommon) return r;
    const TCommonData& c = *Pane->FCommon;
    // The bases are what is added to the counters for display: 0 when the view numbers from zero,
    // otherwise 1. Lines and pages have separate options, so one may start at 0 while the other
    // starts at 1.
    const int64_t lineBase = c.C_WindowOption.Contains(woVScaleFromZero) ? 0 : 1;
    const int64_t pageBase = c.C_WindowOption.Contains(woPageFromZero) ? 0 : 1;
    const bool paging = c.C_WindowOption.Contains(woPageVScale);
    const bool wrapping = c.C_ShowOption.Contains(soWordWrap);
    switch (LineTypeIndex) {
    case 0:
        r.First = c.C_CurCharY + lineBase;
        break;
    case 1:
        if (paging) {
            // The page and the line on it that the page jump reads back: the last line of a
            // page stays on that page.
            const int64_t p = std::max<int64_t>(1, c.C_PageLines);
            // With woOnlyReturnLineNum, pages are divided by paragraph lines instead of display
            // lines.
            const int64_t a = c.C_WindowOption.Contains(woOnlyReturnLineNum) ? c.C_CurReturnCharY : c.C_CurCharY;
            r.First = a / p + pageBase;
            r.Second = a % p + lineBase;
            r.HasSecond = true;
        } else if (wrapping) {
            r.First = c.C_CurReturnCharY + lineBase;
        } else {
            // With neither paging nor wrapping, kind 1 has no meaning of its own and the character
            // position is reported, as in the default case.
            r.First = c.C_CurCharIndex + 1;
        }
        break;
    default:
        r.First = c.C_CurCharIndex + 1;
        break;
    }
    return r;
}

// ---------------------------------------------------------------- creation

TJumpForm::TJumpForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("JumpForm"));
    // Closing destroys the form, so nobody may keep using a pointer to it afterwards. The
    // destructor clears the one held in SearchFormDatas.
    setAttribute(Qt::WA_DeleteOnClose);
    TempCaption = QStringLiteral("ジャンプ");
    CaptionA = TempCaption;
    setWindowTitle(TempCaption);
    const TMirezaRegis& regis = MirezaRegis();
    JumpRegPath = regis.ControlsPath + QStringLiteral("Jump\\");
    JumpA_RegPath = regis.ControlsPath + QStringLiteral("JumpA\\");
    // This key contains the application handle and so belongs to the running instance, while
    // JumpRegPath is shared. RegisWrite fills both and RegisRead prefers this one.
    SelfRegPath = regis.WorkPath + QString::number(OwnAppHandle()) + QStringLiteral("\\Jump\\");
    SelfRegPath_PosSize = JumpRegPath + QStringLiteral("PosSize\\");

    auto name = [](QWidget* w, const char* n) { w->setObjectName(QString::fromLatin1(n)); };
    GroupBox1 = new QGroupBox(this);
    name(GroupBox1, "GroupBox1");
    KindStaticText = new QLabel(QStringLiteral("種類(&Y)"), GroupBox1);
    name(KindStaticText, "KindStaticText");
    KindComboBox = new QComboBox(GroupBox1);
    name(KindComboBox, "KindComboBox");
    // A provisional list for the time before a pane is known. ShowSelf rebuilds it from the pane's
    // options.
    KindComboBox->addItems({kLine, kChar});
    KindStaticText->setBuddy(KindComboBox);
    MethodStaticText = new QLabel(QStringLiteral("方法(&U)"), GroupBox1);
    name(MethodStaticText, "MethodStaticText");
    MethodComboBox = new QComboBox(GroupBox1);
    name(MethodComboBox, "MethodComboBox");
    MethodComboBox->addItems({QStringLiteral("ジャンプ"), QStringLiteral("戻る"), QStringLiteral("進む")});
    MethodComboBox->setCurrentIndex(0);
    MethodStaticText->setBuddy(MethodComboBox);
    StaticText1 = new QLabel(QStringLiteral("通し行(&H) :"), GroupBox1);
    name(StaticText1, "StaticText1");
    ComboBox1 = new TM_IntComboBox(GroupBox1);
    name(ComboBox1, "ComboBox1");
    StaticText1->setBuddy(ComboBox1);
    IncDec1 = new TIncDec(GroupBox1);
    name(IncDec1, "IncDec1");
    JumpListEditBtn = new QPushButton(QStringLiteral("..."), GroupBox1);
    name(JumpListEditBtn, "JumpListEditBtn");
    JumpListEditBtn->setToolTip(QStringLiteral("検索文字列リスト編集"));
    StaticText2 = new QLabel(QStringLiteral("表示行(&B)"), GroupBox1);
    name(StaticText2, "StaticText2");
    ComboBox2 = new TM_IntComboBox(GroupBox1);
    name(ComboBox2, "ComboBox2");
    ComboBox2->setEditText(QStringLiteral("1"));
    StaticText2->setBuddy(ComboBox2);
    IncDec2 = new TIncDec(GroupBox1);
    name(IncDec2, "IncDec2");
    Jump2_EditListBtn = new QPushButton(QStringLiteral("..."), GroupBox1);
    name(Jump2_EditListBtn, "Jump2_EditListBtn");
    Jump2_EditListBtn->setToolTip(QStringLiteral("検索文字列リスト編集"));
    ParagraphLastCheck = new QCheckBox(QStringLiteral("段落の最後(&N)"), GroupBox1);
    name(ParagraphLastCheck, "ParagraphLastCheck");
    MenuBtn = new QPushButton(QStringLiteral("&Menu"), GroupBox1);
    name(MenuBtn, "MenuBtn");
    JumpBtn = new QPushButton(QStringLiteral("&Jump"), this);
    name(JumpBtn, "JumpBtn");
    HelpBtn = new QPushButton(QStringLiteral("Help"), this);
    name(HelpBtn, "HelpBtn");
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    name(CloseBtn, "CloseBtn");
    // Enter jumps, unless Close or Help has the focus: then that button acts.
    for (QPushButton* b : {JumpListEditBtn, Jump2_EditListBtn, MenuBtn, JumpBtn})
        b->setAutoDefault(false);
    JumpBtn->setDefault(true);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const char* n, const QString& caption) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setObjectName(QString::fromLatin1(n));
        return a;
    };
    ThousandsPopItem = item("ThousandsPopItem", QStringLiteral("３桁区切り(&Y)"));
    ThousandsPopItem->setCheckable(true);
    ThousandsPopItem->setChecked(true);
    UseFilePopItem = item("UseFilePopItem", QStringLiteral("個別(&H)"));
    UseFilePopItem->setCheckable(true);
    UseFilePopItem->setChecked(true);
    ClearPopItem = item("ClearPopItem", QStringLiteral("クリア(&B)"));
    SaveCurrentPosPopItem = item("SaveCurrentPosPopItem", QStringLiteral("カレント位置保存(&U)"));
    DeleteDoubleLinePopItem = item("DeleteDoubleLinePopItem", QStringLiteral("重複行削除(&J)"));
    HelpPopItem = item("HelpPopItem", QStringLiteral("ヘルプ(&M)"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& P) { PopupMenu1->popup(mapToGlobal(P)); });

    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(KindStaticText, 0, 0);
    grid->addWidget(KindComboBox, 0, 1);
    grid->addWidget(MethodStaticText, 0, 2);
    grid->addWidget(MethodComboBox, 0, 3, 1, 2);
    grid->addWidget(StaticText1, 1, 0);
    grid->addWidget(ComboBox1, 1, 1, 1, 2);
    grid->addWidget(IncDec1, 1, 3);
    grid->addWidget(JumpListEditBtn, 1, 4);
    grid->addWidget(StaticText2, 2, 0);
    grid->addWidget(ComboBox2, 2, 1, 1, 2);
    grid->addWidget(IncDec2, 2, 3);
    grid->addWidget(Jump2_EditListBtn, 2, 4);
    grid->addWidget(ParagraphLastCheck, 3, 0, 1, 2);
    grid->addWidget(MenuBtn, 3, 3, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(JumpBtn);
    buttons->addWidget(HelpBtn);
    buttons->addWidget(CloseBtn);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttons);

    // Every item of the four boxes is 14 pixels high.
    for (QComboBox* box : {KindComboBox, MethodComboBox, static_cast<QComboBox*>(ComboBox1),
                           static_cast<QComboBox*>(ComboBox2)})
        box->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item { min-height: 14px; max-height: 14px; }"));

    // The activated signal comes only from a choice by the user, not from setCurrentIndex. Code
    // that sets the kind itself therefore has to call KindComboBoxChange, as LoadFormInfo does.
    connect(KindComboBox, &QComboBox::activated, this,
            [this] { ReportErrors(kUnit, "KindComboBoxChange", this, [this] { KindComboBoxChange(); }); });
    connect(MethodComboBox, &QComboBox::activated, this,
            [this] { ReportErrors(kUnit, "MethodComboBoxChange", this, [this] { MethodComboBoxChange(); }); });
    ComboBox1->OnChange = [this](TM_IntComboBox*) { ComboBox1Change(); };
    ComboBox2->OnChange = [this](TM_IntComboBox*) { ComboBox2Change(); };
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    // This carries the number from spin to box, and numberChanged carries it the other way. The
    // minimum is asked for at each change, so it follows the options of the pane in use.
    IncDec1->OnCountChange = [this](TIncDec*, int64_t Count) { countChanged(ComboBox1, Count, GetMinValue1()); };
    IncDec2->OnCountChange = [this](TIncDec*, int64_t Count) { countChanged(ComboBox2, Count, GetMinValue2()); };
    // Pressing a spin takes the focus to it; releasing it gives the focus to its box.
    IncDec1->OnMouseDown = [](TIncDec* S, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        if (!S->hasFocus()) S->setFocus();
    };
    IncDec2->OnMouseDown = IncDec1->OnMouseDown;
    IncDec1->OnMouseUp = [this](TIncDec*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ComboBox1->setFocus(); };
    IncDec2->OnMouseUp = [this](TIncDec*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ComboBox2->setFocus(); };
    IncDec1->setFocusPolicy(Qt::ClickFocus);
    IncDec2->setFocusPolicy(Qt::ClickFocus);
    // Lets eventFilter see Enter on the check box before the box itself gets the key.
    ParagraphLastCheck->installEventFilter(this);

    connect(JumpBtn, &QPushButton::clicked, this, [this] { Execute(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelpContext); });
    connect(MenuBtn, &QPushButton::clicked, this,
            [this] { PopupMenu1->popup(MenuBtn->mapToGlobal(QPoint(-100, 50))); });
    connect(ThousandsPopItem, &QAction::triggered, this, [this] { SetThousandsCheck(); });
    connect(UseFilePopItem, &QAction::triggered, this, [this](bool Checked) {
        // The histories are saved where they belong before the folder changes.
        UseFilePopItem->setChecked(!Checked);
        // JumpWorkDir still names the old folder here, because only SetUseFileCheck below computes
        // it anew. Calling that first would write the old lists into the new folder.
        SaveAll();
        UseFilePopItem->setChecked(Checked);
        SetUseFileCheck();
    });
    connect(ClearPopItem, &QAction::triggered, this, [this] { ClearPopItemClick(); });
    connect(SaveCurrentPosPopItem, &QAction::triggered, this,
            [this] { ReportErrors(kUnit, "SaveCurrentPosPopItemClick", this, [this] { SaveCurrentPos(); }); });
    connect(DeleteDoubleLinePopItem, &QAction::triggered, this, [this] { DeleteDoubleLinePopItemClick(); });
    connect(HelpPopItem, &QAction::triggered, this, [] { DoShowHelp(kPopupHelpContext); });
    // The enabled states are worked out each time the menu opens, so nothing has to update them
    // when a list or the active editor changes.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
    auto editList = [this](uint8_t Type, TM_IntComboBox* Box, bool First) {
        if (TEditorMainForm* main = EditorMainForm()) main->ShowListEditForm(Type, Box, this);
        ReportErrors(kUnit, "EditListBtnClick", this, [&] {
            if (First)
                SaveComboBox1();
            else
                SaveComboBox2();
        });
        Box->SetNumberText();
        if (First)
            ComboBox1Change();
        else
            ComboBox2Change();
    };
    // editList is captured by value, since the local lambda is gone once the constructor returns.
    connect(JumpListEditBtn, &QPushButton::clicked, this, [this, editList] { editList(ltJump, ComboBox1, true); });
    connect(Jump2_EditListBtn, &QPushButton::clicked, this, [this, editList] { editList(ltJump2, ComboBox2, false); });

    SecondShow();
    resize(445, 150);
}

TJumpForm::~TJumpForm() {
    // The pointer is cleared only if it still refers to this form, so the entry of another form
    // that has taken its place is left alone.
    if (SearchFormDatas().JumpForm == this) SearchFormDatas().JumpForm = nullptr;
}

QString TJumpForm::PosSizeName(uint8_t ShowType) {
    // The result is the name under which size and position are kept. Any other show type gives an
    // empty name, which makes showEvent and closeEvent skip reading and writing them.
    switch (ShowType) {
    case jsChild:
        return QStringLiteral("Child");
    case jsDSL:
        return QStringLiteral("DSL");
    case jsViewer:
        return QStringLiteral("Viewer");
    default:
        return QString();
    }
}

// ---------------------------------------------------------------- the editor control

bool TJumpForm::GetActiveEditors() {
    TEditorMainForm* main = EditorMainForm();
    // UseEditors is replaced even when the result is false. It can then be null or an editor
    // control without an active pane, so callers test the result or pane() before going on.
    UseEditors = main ? main->GetEditors() : nullptr;
    return UseEditors && UseEditors->ActiveEditor();
}

// Asks for the active pane on each call instead of keeping it, so a change of pane inside the same
// control is followed. Null when there is no control or no pane.
TCustomEditor* TJumpForm::pane() const { return UseEditors ? UseEditors->ActiveEditor() : nullptr; }

// Without a pane the least number is 1, the same as for a view that does not count from zero.
int64_t TJumpForm::GetMinValue1() const {
    const TCustomEditor* p = pane();
    return p && p->FCommon->C_WindowOption.Contains(woVScaleFromZero) ? 0 : 1;
}

int64_t TJumpForm::GetMinValue2() const {
    const TCustomEditor* p = pane();
    return p && p->FCommon->C_WindowOption.Contains(woPageFromZero) ? 0 : 1;
}

// ---------------------------------------------------------------- kinds and boxes

void TJumpForm::ShowSelf() {
    // Reads the options of the current pane into IsPaging, IsWordWrap and IsOnlyReturn, then
    // rebuilds the kinds and limits from them. It must run before anything that looks at those
    // flags, such as the file names and SecondShow. Without a pane the old state stays.
    TCustomEditor* p = pane();
    if (!p) return;
    const TCommonData& c = *p->FCommon;
    IsPaging = c.C_WindowOption.Contains(woPageVScale);
    IsWordWrap = c.C_ShowOption.Contains(soWordWrap);
    IsOnlyReturn = c.C_WindowOption.Contains(woOnlyReturnLineNum);
    const bool zero = c.C_WindowOption.Contains(woVScaleFromZero);
    const int64_t m = zero ? 0 : (MethodComboBox->currentIndex() == 1 ? 1 : 0);
    // Counting from zero lowers the upper limits by one: a page of 40 lines then ends at 39
    // instead of 40.
    const int64_t s = zero ? 1 : 0;
    QStringList kinds;
    if (IsPaging) {
        kinds = {kLine, kPage, kChar};
        IncDec2->SetMin(m);
        // The outer maximum keeps the upper limit from falling below the lower one when the page
        // length is 0.
        IncDec2->SetMax(std::max<int64_t>(m, int64_t(UseEditors->GetPageLines()) - s));
    } else if (IsWordWrap) {
        kinds = {kLine, kReturn, kChar};
    } else {
        kinds = {kLine, kChar};
    }
    {
        const QSignalBlocker block(KindComboBox);
        KindComboBox->clear();
        KindComboBox->addItems(kinds);
        int index = LineTypeIndex;
        if (index == 2 && kinds.size() == 2) index = 1;
        if (index == 1 && kinds.size() == 2) index = 0, LineTypeIndex = 0;
        KindComboBox->setCurrentIndex(std::clamp(index, 0, int(kinds.size()) - 1));
    }
    IncDec1->SetMin(m);
    IncDec1->SetMax(kMaxLine - s);
    // The boxes take their limits from the spins, so that typing and spinning accept the same
    // range. For the second pair the upper limit is set above only while paging.
    ComboBox1->SetIntMin(IncDec1->Min());
    ComboBox1->SetIntMax(IncDec1->Max());
    ComboBox2->SetIntMin(IncDec2->Min());
    ComboBox2->SetIntMax(IncDec2->Max());
    SecondShow();
}

// Shows the controls that fit LineTypeIndex, IsPaging and IsWordWrap, and has to be called after a
// change to one of them. Other methods then use the visibility of ComboBox2 as the sign that a
// second number is in play.
void TJumpForm::SecondShow() {
    const bool second = LineTypeIndex == 1 && IsPaging;
    // The list type is spelled out because the four pointers have different classes, from which
    // the loop could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{StaticText2, ComboBox2, IncDec2, Jump2_EditListBtn})
        w->setVisible(second);
    // The check box depends on wrapping and not on paging, so it can appear beside the second box.
    // Both JumpB and JumpC receive its state.
    ParagraphLastCheck->setVisible(LineTypeIndex == 1 && IsWordWrap);
    switch (LineTypeIndex) {
    case 0:
        StaticText1->setText(QStringLiteral("通し行(&H) :"));
        break;
    case 1:
        if (IsPaging) {
            StaticText1->setText(QStringLiteral("ページ(&H) :"));
            StaticText2->setText(IsWordWrap && IsOnlyReturn ? QStringLiteral("段落行(&B) :")
                                                             : QStringLiteral("表示行(&B) :"));
        } else {
            StaticText1->setText(QStringLiteral("段落行(&H) :"));
        }
        break;
    default:
        StaticText1->setText(QStringLiteral("文字数(&H) :"));
        break;
    }
}

void TJumpForm::KindComboBoxChange() {
    // Applies the chosen kind: it sets LineTypeIndex, adjusts the visible controls and then loads
    // the history that belongs to the kind. The typed number is dropped first, as it meant
    // something else under the previous kind.
    ComboBox1->setEditText(QString());
    // The second entry is ambiguous. With paging or wrapping the list has three entries and
    // position 1 means page or paragraph line (1); with two entries it means characters (2). Other
    // positions are used as they are, and -1, no selection, becomes 0.
    LineTypeIndex = KindComboBox->currentIndex() == 1 ? ((IsPaging || IsWordWrap) ? 1 : 2)
                                                      : std::max(0, KindComboBox->currentIndex());
    SecondShow();
    LoadComboBox1();
    ComboBox1->SetNumberText();
    ComboBox1Change();
    // isVisibleTo tells whether the box would be shown along with the form. Unlike isVisible it
    // gives the right answer while the form itself is still hidden.
    if (ComboBox2->isVisibleTo(this)) {
        ComboBox2->setEditText(QString());
        LoadComboBox2();
        ComboBox2->SetNumberText();
        ComboBox2Change();
    }
    // Comes after the loads so that the entries just read get the grouping chosen in the menu.
    SetThousandsCheck();
}

void TJumpForm::MethodComboBoxChange() {
    TCustomEditor* p = pane();
    // Entry 0 jumps to an absolute position, where a line number of 0 makes sense only in views
    // that count from zero. The other two move by a distance, so they allow 0.
    if (MethodComboBox->currentIndex() == 0) {
        if (p && p->FCommon->C_WindowOption.Contains(woVScaleFromZero)) return;
        // The count leaves 0 before the minimum is raised, so it is not below the new limit when
        // that is set.
        if (IncDec2->Count() == 0) IncDec2->SetCount(1);
        IncDec2->SetMin(1);
        ComboBox2->SetIntMin(1);
    } else {
        IncDec2->SetMin(0);
        ComboBox2->SetIntMin(0);
    }
}

void TJumpForm::numberChanged(TM_IntComboBox* Box, TIncDec* Spin, int64_t Min) {
    if (DigitsOf(Box->currentText()).isEmpty()) {
        // A digit typed over a selection empties the box for a moment: an empty box takes the
        // least number only when it stays empty.
        QTimer::singleShot(0, this, [this, Box, Spin] {
            // The text is looked at again once pending input is done. With "120" selected, typing
            // 5 empties the box and then fills it; by now it holds "5" and nothing is replaced.
            if (!DigitsOf(Box->currentText()).isEmpty()) return;
            // The minimum is asked for again instead of using Min, as the active pane may have
            // changed since the timer was started.
            const int64_t least = Box == ComboBox1 ? GetMinValue1() : GetMinValue2();
            ShowNumber(Box, least);
            Spin->SetCount(least);
        });
        return;
    }
    int64_t v = BoxNumber(Box);
    // Only the lower bound is enforced here: 0 with Min 1 becomes 1 and is written back to the
    // box. The spin is set afterwards, so both show the same number.
    if (v < Min) {
        v = Min;
        ShowNumber(Box, v);
    }
    Spin->SetCount(v);
}

void TJumpForm::countChanged(TM_IntComboBox* Box, int64_t Count, int64_t Min) {
    // A count below the least number, such as 0 where numbering starts at 1, is shown as that
    // least number.
    ShowNumber(Box, std::max(Count, Min));
}

void TJumpForm::ComboBox1Change() { numberChanged(ComboBox1, IncDec1, GetMinValue1()); }
void TJumpForm::ComboBox2Change() { numberChanged(ComboBox2, IncDec2, GetMinValue2()); }

void TJumpForm::CheckComboBox2() {
    // Limits the line on a page to the page length: 50 typed for a page of 40 lines becomes 40. A
    // page length of 0 or less sets no limit. Execute calls this before it reads the box for
    // JumpC.
    TCustomEditor* p = pane();
    if (!p || !IsPaging) return;
    int64_t v = BoxNumber(ComboBox2);
    const int64_t lines = p->FCommon->C_PageLines;
    if (lines > 0 && v > lines) v = lines;
    ShowNumber(ComboBox2, v);
}

void TJumpForm::SetThousandsCheck() {
    const bool on = ThousandsPopItem->isChecked();
    auto apply = [on](TM_IntComboBox* Box) {
        // Index and text are taken before SetThousands, which may change what the box shows.
        const int index = Box->currentIndex();
        const QString text = Box->currentText();
        Box->SetThousands(on);
        // The edit text is replaced by the selected entry only if both hold the same digits, as
        // with "1200" and "1,200". Without this test a number typed over an old selection would be
        // lost to that entry.
        if (index >= 0 && DigitsOf(Box->itemText(index)) == DigitsOf(text))
            Box->setEditText(Box->itemText(index));
        Box->SetNumberText();
    };
    apply(ComboBox1);
    if (ComboBox2->isVisibleTo(this)) apply(ComboBox2);
}

// ---------------------------------------------------------------- histories

void TJumpForm::SetJumpWordDir() {
    // Chooses where histories and the state file live: the pane's own work folder if the menu item
    // asks for it and the pane has one, otherwise the common list folder.
    TCustomEditor* p = pane();
    if (UseFilePopItem->isChecked() && p && !p->FCommon->C_MainUseWorkDir.isEmpty())
        JumpWorkDir = p->FCommon->C_MainUseWorkDir;
    else
        JumpWorkDir = GetComboBoxListDir();
    // File names are appended directly, so the path needs its trailing slash. An empty path stays
    // empty, which is the sign for the loading and saving methods to do nothing.
    if (!JumpWorkDir.isEmpty() && !JumpWorkDir.endsWith(u'/')) JumpWorkDir += u'/';
}

void TJumpForm::SetUseFileCheck() {
    // The folder has to be settled first, because KindComboBoxChange reloads the lists from it.
    SetJumpWordDir();
    KindComboBoxChange();
}

QString TJumpForm::ComboBox1FileName() const {
    // Goes by the text and not by the position, since the second entry can be page, paragraph line
    // or characters. Pages have two files, because their histories differ depending on whether
    // lines are counted by paragraph.
    const QString kind = KindComboBox->currentText();
    QString name;
    if (kind == kLine)
        name = QStringLiteral("Jump_LinePosComboBox.cbl");
    else if (kind == kReturn)
        name = QStringLiteral("Jump_ReturnPosComboBox.cbl");
    else if (kind == kPage)
        name = IsOnlyReturn ? QStringLiteral("Jump_PageReturnPosComboBox.cbl")
                            : QStringLiteral("Jump_PageLinePosComboBox.cbl");
    else if (kind == kChar)
        name = QStringLiteral("Jump_CharPosComboBox.cbl");
    // Empty for an unknown kind or without a folder. The load, save and clear methods test for
    // this and then leave box and disk untouched.
    return name.isEmpty() || JumpWorkDir.isEmpty() ? QString() : JumpWorkDir + name;
}

QString TJumpForm::ComboBox2FileName() const {
    if (JumpWorkDir.isEmpty()) return QString();
    return JumpWorkDir + (IsOnlyReturn ? QStringLiteral("Jump2_ReturnPosComboBox.cbl")
                                       : QStringLiteral("Jump2_LinePosComboBox.cbl"));
}

void TJumpForm::LoadComboBox1() {
    if (const QString f = ComboBox1FileName(); !f.isEmpty()) LoadTextComboBox(ComboBox1, f);
}
void TJumpForm::SaveComboBox1() {
    if (const QString f = ComboBox1FileName(); !f.isEmpty()) SaveTextComboBox(ComboBox1, f);
}
void TJumpForm::ClearComboBox1() {
    if (const QString f = ComboBox1FileName(); !f.isEmpty()) ClearTextComboBox(ComboBox1, f);
}
void TJumpForm::LoadComboBox2() {
    if (const QString f = ComboBox2FileName(); !f.isEmpty()) LoadTextComboBox(ComboBox2, f);
}
void TJumpForm::SaveComboBox2() {
    if (const QString f = ComboBox2FileName(); !f.isEmpty()) SaveTextComboBox(ComboBox2, f);
}
void TJumpForm::ClearComboBox2() {
    if (const QString f = ComboBox2FileName(); !f.isEmpty()) ClearTextComboBox(ComboBox2, f);
}

void TJumpForm::SaveAll() {
    ReportErrors(kUnit, "SaveAll", this, [&] {
        // Both calls come before the saves, so that any change they make to the lists reaches the
        // files.
        SetIntTextComboBox(ComboBox1);
        SetIntTextComboBox(ComboBox2);
        SaveComboBox1();
        if (IsPaging) SaveComboBox2();
        RegisWrite();
        RegisWriteA();
    });
}

void TJumpForm::SaveFormInfo() {
    // Stores kind, method and selected entries next to the histories, since the indexes are valid
    // only for the lists in that folder.
    if (JumpWorkDir.isEmpty()) return;
    TJumpFormInfo info;
    info.Kind = KindComboBox->currentIndex();
    info.Method = MethodComboBox->currentIndex();
    info.Index1 = ComboBox1->currentIndex();
    info.HasSecond = ComboBox2->isVisibleTo(this);
    info.Index2 = ComboBox2->currentIndex();
    // The work folder may not exist yet, and opening the file for writing would not create it. If
    // the file still cannot be opened, the state is silently not stored.
    QDir().mkpath(JumpWorkDir);
    QFile f(JumpWorkDir + kFormInfoName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(JumpFormInfoBytes(info));
}

void TJumpForm::LoadFormInfo() {
    TJumpFormInfo info;
    QFile f(JumpWorkDir + kFormInfoName);
    // Reads up to 18 bytes, one more than the longest valid record. A file that is too long
    // therefore arrives with 18 bytes and is refused, instead of passing as a valid 17.
    const bool read = !JumpWorkDir.isEmpty() && f.open(QIODevice::ReadOnly) && ParseJumpFormInfo(f.read(18), info);
    if (read) {
        if (info.Kind >= 0 && info.Kind < KindComboBox->count()) KindComboBox->setCurrentIndex(info.Kind);
        if (info.Method >= 0 && info.Method < MethodComboBox->count()) MethodComboBox->setCurrentIndex(info.Method);
    }
    // Called even when no state was read, because it also loads the histories. It must come before
    // the entries are selected below, as the stored indexes refer to the loaded lists.
    KindComboBoxChange();
    if (!read) return;
    // A stored entry outside the history leaves the box without a selected entry.
    auto select = [](TM_IntComboBox* Box, int32_t Index) {
        if (Index >= 0 && Index < Box->count()) {
            Box->setCurrentIndex(Index);
            Box->SetNumberText();
        } else {
            Box->setCurrentIndex(-1);
            Box->setEditText(QString());
        }
    };
    select(ComboBox1, info.Index1);
    IncDec1->SetCount(ComboBox1->IntValue());
    // Both conditions are needed: the file may come from a paging view while the present pane does
    // not page, or the other way round.
    if (info.HasSecond && ComboBox2->isVisibleTo(this)) {
        select(ComboBox2, info.Index2);
        IncDec2->SetCount(ComboBox2->IntValue());
    }
}

// ---------------------------------------------------------------- the registry

void TJumpForm::readFive() {
    // Reads under the key that RegisRead has just opened. A type out of range is pulled to the
    // nearest valid one, so 7 becomes 2, while an invalid method is ignored and the box keeps its
    // entry.
    LineTypeIndex = std::clamp(IntegerRead(QStringLiteral("JumpType"), 0), 0, 2);
    const int32_t method = IntegerRead(QStringLiteral("JumpMethod"), 0);
    if (method >= 0 && method <= 2) MethodComboBox->setCurrentIndex(method);
    ParagraphLastCheck->setChecked(BoolRead(QStringLiteral("JumpIsLast"), false));
    QString text;
    StringNameRead(QStringLiteral("JumpPos1"), QStringLiteral("0"), text);
    ComboBox1->setEditText(text);
    StringNameRead(QStringLiteral("JumpPos2"), QStringLiteral("0"), text);
    ComboBox2->setEditText(text);
}

void TJumpForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    // The key of the running instance wins, and the shared one serves only when it is absent or
    // cannot be opened. A position is taken from the instance key alone.
    if (reg->KeyExists(SelfRegPath) && reg->OpenKey(SelfRegPath, false)) {
        if (reg->ValueExists(QStringLiteral("Top")) && reg->ValueExists(QStringLiteral("Left"))) {
            if (QWidget* main = MirezaDatas().MainForm) {
                QRect area;
                GetScreenClientRect(area);
                const QRect m = GetWindowRect(main);
                QPoint p(m.left() + reg->ReadInteger(QStringLiteral("Left")),
                         m.top() + reg->ReadInteger(QStringLiteral("Top")));
                // Keeps the form on the screen. With an area from 0 to 1919 and a width of 445, a
                // left edge of 1600 becomes 1474. The inner maximum covers a form wider than the
                // area, where clamp would otherwise get its limits in the wrong order.
                p.setX(std::clamp(p.x(), area.left(), std::max(area.left(), area.right() - width())));
                p.setY(std::clamp(p.y(), area.top(), std::max(area.top(), area.bottom() - height())));
                move(p);
            }
        }
        readFive();
    } else if (reg->OpenKey(JumpRegPath, false)) {
        readFive();
    }
}

void TJumpForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    // Writes the same values twice: under the instance key for this run, and under the shared key
    // as the start values for an instance that has none yet. A key that cannot be opened is
    // skipped without stopping the other.
    for (const QString& key : {SelfRegPath, JumpRegPath}) {
        if (!reg->OpenKey(key, true)) continue;
        reg->WriteInteger(QStringLiteral("JumpType"), LineTypeIndex);
        reg->WriteInteger(QStringLiteral("JumpMethod"), std::max(0, MethodComboBox->currentIndex()));
        reg->WriteBool(QStringLiteral("JumpIsLast"), ParagraphLastCheck->isChecked());
        reg->WriteString(QStringLiteral("JumpPos1"), ComboBox1->currentText());
        reg->WriteString(QStringLiteral("JumpPos2"), ComboBox2->currentText());
    }
}

void TJumpForm::RegisReadA() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(JumpA_RegPath, false)) return;
    // Only the width is restored; the height stays as it is, and showEvent fixes it later.
    resize(IntegerRead(QStringLiteral("Width"), width()), height());
    ThousandsPopItem->setChecked(BoolRead(QStringLiteral("Thousands"), true));
    UseFilePopItem->setChecked(BoolRead(QStringLiteral("UseFile"), true));
    // This is the position in the list, whereas "JumpType" holds LineTypeIndex. The two differ for
    // characters in a list of two entries: position 1, type 2.
    const int32_t kind = IntegerRead(QStringLiteral("Kind"), 0);
    if (kind >= 0 && kind < KindComboBox->count()) KindComboBox->setCurrentIndex(kind);
}

void TJumpForm::RegisWriteA() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(JumpA_RegPath, true)) return;
    reg->WriteInteger(QStringLiteral("Width"), width());
    reg->WriteBool(QStringLiteral("Thousands"), ThousandsPopItem->isChecked());
    reg->WriteBool(QStringLiteral("UseFile"), UseFilePopItem->isChecked());
    reg->WriteInteger(QStringLiteral("Kind"), std::max(0, KindComboBox->currentIndex()));
}

// ---------------------------------------------------------------- the jump

bool TJumpForm::IsActiveForm() const { return isVisible() && isActiveWindow(); }

bool TJumpForm::CloseOrHelpFocused() const { return CloseBtn->hasFocus() || HelpBtn->hasFocus(); }

void TJumpForm::Execute() {
    ReportErrors(kUnit, "Execute", this, [&] {
        // The active editor is looked up again, so the jump goes to the one in use now and not to
        // the one found at the last activation.
        if (!GetActiveEditors()) return;
        if (ComboBox1->currentText().isEmpty()) {
            plat::MessageBeep(plat::MB_OK);
            ComboBox1->setFocus();
            return;
        }
        if (ComboBox2->isVisibleTo(this) && ComboBox2->currentText().isEmpty()) {
            plat::MessageBeep(plat::MB_OK);
            ComboBox2->setFocus();
            return;
        }
        // State and histories are stored before the jump, so they are already written whatever the
        // jump does.
        SaveFormInfo();
        SaveAll();
        TCustomEditor* p = pane();
        // The method entry is passed on as the starting point of the jump: 0 absolute, 1 backward,
        // 2 forward.
        const int32_t from = std::max(0, MethodComboBox->currentIndex());
        switch (LineTypeIndex) {
        case 0:
            JumpA(p, from, BoxNumber(ComboBox1));
            break;
        case 1:
            if (IsPaging) {
                // Has to come before the number is read, so that JumpC gets the line already
                // limited to the page.
                CheckComboBox2();
                JumpC(p, from, BoxNumber(ComboBox1), BoxNumber(ComboBox2), ParagraphLastCheck->isChecked());
            } else {
                JumpB(p, from, BoxNumber(ComboBox1), ParagraphLastCheck->isChecked());
            }
            break;
        default:
            JumpD(p, from, BoxNumber(ComboBox1));
            break;
        }
        // Asks for the activation again after the jump, so that the next number can be typed at
        // once.
        activateWindow();
    });
}

void TJumpForm::SaveCurrentPos() {
    // Puts the pane's present position into the boxes and their histories without jumping.
    if (!GetActiveEditors()) return;
    const TJumpCurrentPos pos = JumpCurrentPos(pane(), LineTypeIndex);
    ShowNumber(ComboBox1, pos.First);
    SetIntTextComboBox(ComboBox1);
    SaveComboBox1();
    // Brings the spin in line with the new number; otherwise its next step would start from the
    // old count.
    ComboBox1Change();
    if (pos.HasSecond && ComboBox2->isVisibleTo(this)) {
        ShowNumber(ComboBox2, pos.Second);
        SetIntTextComboBox(ComboBox2);
        SaveComboBox2();
        ComboBox2Change();
    }
}

void TJumpForm::ClearPopItemClick() {
    if (MessageDlgCenterPos(QStringLiteral("コンボボックスリストをすべて削除しますか？"), mtConfirmation, mbYesNo, mbYes,
                            this) != mrYes)
        return;
    ReportErrors(kUnit, "ClearPopItemClick", this, [&] {
        // Clears the history of the chosen kind only, since the file name comes from KindComboBox.
        // The files of the other kinds remain.
        ClearComboBox1();
        ComboBox1->setEditText(QString());
        if (ComboBox2->isVisibleTo(this)) {
            ClearComboBox2();
            ComboBox2->setEditText(QString());
        }
    });
}

void TJumpForm::DeleteDoubleLinePopItemClick() {
    // Changes the lists in the boxes only. The files follow with the next save, for instance when
    // the form loses activation.
    ComboBox1->DeleteDoubleItems();
    if (ComboBox2->isVisibleTo(this)) ComboBox2->DeleteDoubleItems();
}

void TJumpForm::PopupMenu1Popup() {
    TEditorMainForm* main = EditorMainForm();
    // Looks the editors up locally, so that opening the menu does not change UseEditors.
    TEditors* editors = main ? main->GetEditors() : nullptr;
    SaveCurrentPosPopItem->setEnabled(editors && editors->ActiveEditor());
    const auto repeats = [](const TM_IntComboBox* Box) {
        // An entry is a repeat if its text is already found further up. In "5", "9", "5" the last
        // entry has position 2 but is found at 0, so the menu item is enabled.
        for (int i = 1; i < Box->count(); ++i)
            if (Box->IndexOf(Box->itemText(i)) < i) return true;
        return false;
    };
    DeleteDoubleLinePopItem->setEnabled(repeats(ComboBox1) || (ComboBox2->isVisibleTo(this) && repeats(ComboBox2)));
}

// ---------------------------------------------------------------- life cycle

void TJumpForm::showEvent(QShowEvent* Event) {
    ReportErrors(kUnit, "FormShow", this, [&] {
        // The saved settings are read before the stored size is applied and before the first
        // activation, which uses them in ShowSelf.
        RegisRead();
        RegisReadA();
        TJumpDatas& d = JumpDatas();
        StandardForm = d.TempStandardForm_Jump ? d.TempStandardForm_Jump.data() : MirezaDatas().MainForm.data();
        JumpShowType = TJumpShowType(d.TempJumpShowType);
        if (JumpShowType == jsViewer)
            if (TFileViewerForm* viewer = CommandFileViewer()) StandardForm = viewer;
        if (const QString n = PosSizeName(JumpShowType); !n.isEmpty()) ReadPosSize(n, 445, 150, true, false);
        // Must follow the restored size. From here on only the width can be changed.
        setFixedHeight(height());
    });
    TDlgForm::showEvent(Event);
    // Offscreen and on some desktops activation comes late or not at all: take the editor control now.
    QTimer::singleShot(0, this, [this] {
        // Does nothing if the normal activation has already bound an editor control, or if the
        // form is on its way out.
        if (!closing_ && !UseEditors) activate();
    });
}

void TJumpForm::activate() {
    ReportErrors(kUnit, "FormActivate", this, [&] {
        if (!GetActiveEditors()) {
            // The flag is set before the close is queued, so that activation changes in between
            // are ignored. Closing is left to the event loop because it destroys the form, which
            // is still inside its own event handling here.
            closing_ = true;
            QTimer::singleShot(0, this, [this] { close(); });
            return;
        }
        RegisWrite_Active(quint64(winId()));
        // Runs at every activation, even for the same editors, because paging, wrapping or
        // numbering may have been changed while the form was inactive.
        ShowSelf();
        CaptionA = GetCaption(TempCaption);
        for (QComboBox* box : {static_cast<QComboBox*>(ComboBox1), static_cast<QComboBox*>(ComboBox2)})
            box->setAttribute(Qt::WA_InputMethodEnabled, false);
        // Coming back to the same editor control ends here, so a typed number is not overwritten
        // by the stored state.
        if (UseEditors == PreEditors) return;
        TEditorMainForm* main = EditorMainForm();
        if (main && main->EditorsType == 2)
            setWindowTitle(CaptionA + QStringLiteral("：ディスク検索リスト"));
        else
            setWindowTitle(CaptionA + QStringLiteral("：") +
                           QFileInfo(pane()->FCommon->C_CurrentFileName).fileName());
        // The order matters: LoadFormInfo reads from the folder chosen here and fills the lists
        // that SetThousandsCheck then formats.
        SetJumpWordDir();
        LoadFormInfo();
        SetThousandsCheck();
        // Set last, so that a load broken off by an exception is not taken as done and runs again
        // at the next activation.
        PreEditors = UseEditors;
    });
}

void TJumpForm::deactivate() {
    // Without an editor control nothing was loaded for one, so there is nothing to store.
    if (!UseEditors) return;
    PreEditors = UseEditors;
    ReportErrors(kUnit, "FormDeactivate", this, [&] {
        SaveFormInfo();
        SaveAll();
    });
}

void TJumpForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // Once the form is closing, activation changes are ignored; closeEvent does the last save
    // itself.
    if (Event->type() != QEvent::ActivationChange || closing_) return;
    if (isActiveWindow())
        activate();
    else
        deactivate();
}

void TJumpForm::closeEvent(QCloseEvent* Event) {
    // The flag comes first, so that the loss of activation during closing does not save a second
    // time. That is also why deactivate is called directly here.
    closing_ = true;
    deactivate();
    ReportErrors(kUnit, "FormClose", this, [&] {
        if (const QString n = PosSizeName(JumpShowType); !n.isEmpty()) WritePosSize(n);
    });
    TDlgForm::closeEvent(Event);
}

bool TJumpForm::event(QEvent* Event) {
    // F1 is taken here and reported as handled, so it does not reach the normal key handling of
    // the dialog.
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F1) {
        DoShowHelp(kHelpContext);
        return true;
    }
    return TDlgForm::event(Event);
}

bool TJumpForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == ParagraphLastCheck && Event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(Event);
        // The Enter key of the number pad carries KeypadModifier, which is masked out so that both
        // keys work. With Shift, Ctrl or Alt held the key passes on as usual.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Execute();
            // Returning true ends the key here. If it went on to the dialog, the default button
            // JumpBtn could run the same jump again.
            return true;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}
