/*
 * Lets the user choose two open documents and how to compare them, then prepares the main window
 * and opens the comparison window. Each real showing loads the histories and stored settings into
 * the controls; OK checks the two names, fills the shared CompareFileDatas, stores the settings
 * and arranges the documents. A document can also be picked in the window list: WindowNameGetType
 * remembers which side is waiting, and the choice is fetched when the list hides or this dialog
 * becomes active again. Histories and placement are saved however the dialog ends, the settings
 * only through OK.
 */
#include "CompareFileSetF.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "CompareFileF.h"
#include "ListEditF.h"
#include "WindowsListF.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/CompareFileSetF.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Controls.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_Strings.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Arrange.h"
#include "shell/Mireza_AppDirs.h"

namespace {

constexpr const char* kUnit = "CompareFileSetF";
constexpr int kHelp = 60410000;
constexpr int32_t kDefaultWidth = 625, kDefaultHeight = 415;

// The object names given here are more than labels: HistoryFileName builds file names from them.
template <class T> T* Named(T* Widget, const char* Name) {
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

// AFileComboBox, for instance, is kept as Comp_AFileComboBox.cbl in the list directory. Renaming a
// box would cut it off from its saved history.
QString HistoryFileName(const QComboBox* Box) {
    return GetComboBoxListDir() + QStringLiteral("Comp_") + Box->objectName() + QStringLiteral(".cbl");
}

} // namespace

// Returns the text of the first rule broken, or an empty string when the pair is accepted. IsOpen
// is passed in, so the rules themselves depend on no window.
QString CompareFileSetRefusal(const QString& A, const QString& B,
                              const std::function<bool(const QString&)>& IsOpen) {
    // Emptiness is tested before equality; otherwise two empty boxes would be reported as the same
    // file.
    if (A.isEmpty() || B.isEmpty()) return QStringLiteral("二つのファイル名を選択してください。");
    if (A == B) return QStringLiteral("二つのファイルは同じです。\r\n異なるファイルを指定してください。");
    // A is tested first, so when neither document is open the message names A.
    for (const QString& name : {A, B})
        if (!IsOpen(name)) return name + QStringLiteral("\r\n") + QStringLiteral("は今開いていません。");
    return {};
}

// The position in this list is what gets stored and handed to the comparison, 0 for No1 to 6 for
// No7. Reordering would change the meaning of saved settings, and a longer list needs the limit of
// 6 raised in RegisRead and OkBtnClick.
QStringList CompareLineEndItems() {
    return {QStringLiteral("No1.  CRLF  or  CR  or  LF"),
            QStringLiteral("No2.  CRLF  or  CR"),
            QStringLiteral("No3.  CRLF  or  LF"),
            QStringLiteral("No4.  CR  or  LF"),
            QStringLiteral("No5.  CRLF"),
            QStringLiteral("No6.  CR"),
            QStringLiteral("No7.  LF")};
}

TCompareFileSetForm::TCompareFileSetForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("CompareFileSetForm"));
    TempCaption = QStringLiteral("ファイル比較の設定");
    setWindowTitle(TempCaption);
    WindowSizeChangeType = 1;
    SetSelfRegPath(QStringLiteral("CompareFileSet"));

    // Makes an editable box with a history. NoInsert stops Qt from adding the text on Enter, so
    // entries are added by OkBtnClick instead. The filter on the line edit is what lets
    // eventFilter see Enter there.
    const auto history = [this](const char* Name) {
        auto* b = Named(new TM_ComboBox(this), Name);
        b->setEditable(true);
        b->setInsertPolicy(QComboBox::NoInsert);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->lineEdit()->installEventFilter(this);
        return b;
    };
    const auto button = [this](const QString& Caption, const char* Name) {
        return Named(new QPushButton(Caption, this), Name);
    };
    const auto check = [this](const QString& Caption, const char* Name) {
        return Named(new QCheckBox(Caption, this), Name);
    };

    // A and B.
    AGroupBox = Named(new QGroupBox(QStringLiteral(" &A ファイル "), this), "AGroupBox");
    AFileComboBox = history("AFileComboBox");
    Refe_A_Btn = button(QStringLiteral("A 選択(&R)"), "Refe_A_Btn");
    AFileListEditBtn = button(QStringLiteral("..."), "AFileListEditBtn");
    BGroupBox = Named(new QGroupBox(QStringLiteral(" &B ファイル "), this), "BGroupBox");
    BFileComboBox = history("BFileComboBox");
    Refer_B_Btn = button(QStringLiteral("B 選択(&F)"), "Refer_B_Btn");
    BFileListEditBtn = button(QStringLiteral("..."), "BFileListEditBtn");
    // The widgets were made as children of the dialog and move into their group here, so both
    // sides get the same row: box, list button, choose button.
    for (auto [group, box, refer, edit] :
         {std::tuple{AGroupBox, AFileComboBox, Refe_A_Btn, AFileListEditBtn},
          std::tuple{BGroupBox, BFileComboBox, Refer_B_Btn, BFileListEditBtn}}) {
        auto* row = new QHBoxLayout(group);
        box->setParent(group);
        refer->setParent(group);
        edit->setParent(group);
        edit->setFixedWidth(25);
        row->addWidget(box, 1);
        row->addWidget(edit);
        row->addWidget(refer);
    }
    ChangeFileBtn = button(QStringLiteral("A、Bファイル交換(&Q)"), "ChangeFileBtn");

    // Arrangement.
    ArrangeGroupBox = Named(new QGroupBox(QStringLiteral(" 並べ方(&E) "), this), "ArrangeGroupBox");
    // The three buttons share one parent, which makes Qt keep them mutually exclusive.
    // ArrangeTypeOf relies on that.
    HorzRadioBtn = Named(new QRadioButton(QStringLiteral("左右"), ArrangeGroupBox), "HorzRadioBtn");
    VertRadioBtn = Named(new QRadioButton(QStringLiteral("上下"), ArrangeGroupBox), "VertRadioBtn");
    CurrentRadioBtn = Named(new QRadioButton(QStringLiteral("現状"), ArrangeGroupBox), "CurrentRadioBtn");
    {
        auto* col = new QVBoxLayout(ArrangeGroupBox);
        for (QRadioButton* r : {HorzRadioBtn, VertRadioBtn, CurrentRadioBtn})
            col->addWidget(r);
    }

    // Line ends.
    LineEndGroupBox = Named(new QGroupBox(QStringLiteral(" 改行コード "), this), "LineEndGroupBox");
    CompareLineEndCodeCheck = check(QStringLiteral("比較(&X)"), "CompareLineEndCodeCheck");
    IsSameCurrentLineEndCodeCheck =
        check(QStringLiteral("カレント改行コードは同じ(&C)"), "IsSameCurrentLineEndCodeCheck");
    // All three boxes offer the same seven choices and cannot be typed into, so their index alone
    // is the setting.
    const auto lineEndBox = [this](const char* Name) {
        auto* b = Named(new QComboBox(this), Name);
        b->addItems(CompareLineEndItems());
        b->setCurrentIndex(0);
        return b;
    };
    CRLF_ComboBox = lineEndBox("CRLF_ComboBox");
    CR_ComboBox = lineEndBox("CR_ComboBox");
    LF_ComboBox = lineEndBox("LF_ComboBox");
    {
        auto* grid = new QGridLayout(LineEndGroupBox);
        grid->addWidget(CompareLineEndCodeCheck, 0, 0);
        grid->addWidget(IsSameCurrentLineEndCodeCheck, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("A ファイル"), LineEndGroupBox), 1, 0);
        grid->addWidget(new QLabel(QStringLiteral("B ファイル"), LineEndGroupBox), 1, 1);
        // The captions are plain UTF-8 literals and therefore pass through fromUtf8 below. The
        // buddy link sends the label's access key to its box: Alt+W goes to the CRLF box.
        const struct {
            const char* Caption;
            QComboBox* Box;
        } rows[] = {{"(&W)  CRLF              ＝", CRLF_ComboBox},
                    {"(&S)  CR                ＝", CR_ComboBox},
                    {"(&Z)  LF                ＝", LF_ComboBox}};
        // Grid rows 0 and 1 already hold the two check boxes and the headings.
        int r = 2;
        for (const auto& row : rows) {
            auto* label = new QLabel(QString::fromUtf8(row.Caption), LineEndGroupBox);
            label->setBuddy(row.Box);
            row.Box->setParent(LineEndGroupBox);
            grid->addWidget(label, r, 0);
            grid->addWidget(row.Box, r, 1);
            ++r;
        }
    }

    // Where the carets go when nothing differs.
    JumpEndGroupBox =
        Named(new QGroupBox(QStringLiteral(" 比較後、最後または最初に移動 "), this), "JumpEndGroupBox");
    JumpEndWhenCompare_A_Check = check(QStringLiteral("A ファイル(&H)"), "JumpEndWhenCompare_A_Check");
    JumpEndWhenCompare_B_Check = check(QStringLiteral("B ファイル(&N)"), "JumpEndWhenCompare_B_Check");
    {
        auto* row = new QHBoxLayout(JumpEndGroupBox);
        for (QCheckBox* c : {JumpEndWhenCompare_A_Check, JumpEndWhenCompare_B_Check}) {
            c->setParent(JumpEndGroupBox);
            row->addWidget(c);
        }
    }

    // Skipped characters.
    SkipGroupBox = Named(new QGroupBox(QStringLiteral("スキップコード"), this), "SkipGroupBox");
    SkipCode_Use_Check = check(QStringLiteral("有効(&Y)"), "SkipCode_Use_Check");
    CRLF_Check = check(QStringLiteral("CRLF(&T)"), "CRLF_Check");
    CR_Check = check(QStringLiteral("CR(&G)"), "CR_Check");
    LF_Check = check(QStringLiteral("LF(&V)"), "LF_Check");
    Tab_Check = check(QStringLiteral("タブ(&O)"), "Tab_Check");
    Space_Check = check(QStringLiteral("半角空白(&U)"), "Space_Check");
    Space2_Check = check(QStringLiteral("全角空白(&J)"), "Space2_Check");
    C0_Check = check(QStringLiteral("制御C0(&I)"), "C0_Check");
    C1_Check = check(QStringLiteral("制御C1(&K)"), "C1_Check");
    SkipChars_Check = check(QStringLiteral("指定文字 : 有効(&P)"), "SkipChars_Check");
    SkipCharsComboBox = history("SkipCharsComboBox");
    SkipCharsListEditBtn = button(QStringLiteral("..."), "SkipCharsListEditBtn");
    SkipCharsListEditBtn->setFixedWidth(25);
    {
        auto* grid = new QGridLayout(SkipGroupBox);
        grid->addWidget(SkipCode_Use_Check, 0, 0);
        QCheckBox* kinds[] = {CRLF_Check,  CR_Check,     LF_Check, Tab_Check,
                              Space_Check, Space2_Check, C0_Check, C1_Check};
        for (int i = 0; i < 8; ++i) {
            kinds[i]->setParent(SkipGroupBox);
            // Four to a row beneath the main check: index 5, the full-width space, lands in row 1
            // + 5 / 4 = 2, column 5 % 4 = 1.
            grid->addWidget(kinds[i], 1 + i / 4, i % 4);
        }
        SkipCode_Use_Check->setParent(SkipGroupBox);
        SkipChars_Check->setParent(SkipGroupBox);
        grid->addWidget(SkipChars_Check, 3, 0);
        auto* label = new QLabel(QStringLiteral("指定文字(&L)"), SkipGroupBox);
        label->setBuddy(SkipCharsComboBox);
        SkipCharsComboBox->setParent(SkipGroupBox);
        SkipCharsListEditBtn->setParent(SkipGroupBox);
        grid->addWidget(label, 3, 1);
        grid->addWidget(SkipCharsComboBox, 3, 2);
        grid->addWidget(SkipCharsListEditBtn, 3, 3);
    }
    Alphabet_Check = check(QStringLiteral("英文字大小区別(&M)"), "Alphabet_Check");

    OkBtn = button(QStringLiteral("OK(&/)"), "OkBtn");
    CancelBtn = button(QStringLiteral("キャンセル"), "CancelBtn");
    HelpBtn = button(QStringLiteral("ヘルプ"), "HelpBtn");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AGroupBox);
    layout->addWidget(BGroupBox);
    {
        auto* row = new QHBoxLayout;
        row->addWidget(ChangeFileBtn);
        row->addStretch(1);
        layout->addLayout(row);
    }
    {
        auto* row = new QHBoxLayout;
        row->addWidget(ArrangeGroupBox);
        row->addWidget(LineEndGroupBox, 1);
        layout->addLayout(row);
    }
    layout->addWidget(JumpEndGroupBox);
    layout->addWidget(SkipGroupBox);
    {
        auto* row = new QHBoxLayout;
        row->addWidget(Alphabet_Check);
        row->addStretch(1);
        for (QPushButton* b : {OkBtn, CancelBtn, HelpBtn})
            row->addWidget(b);
        layout->addLayout(row);
    }

    // The sides are numbered 1 and 2 because 0 in WindowNameGetType means that no choice is
    // awaited.
    connect(Refe_A_Btn, &QPushButton::clicked, this, [this] { ReferBtnClick(1); });
    connect(Refer_B_Btn, &QPushButton::clicked, this, [this] { ReferBtnClick(2); });
    connect(ChangeFileBtn, &QPushButton::clicked, this, [this] { ChangeFileBtnClick(); });
    connect(AFileListEditBtn, &QPushButton::clicked, this,
            [this] { ListEditBtnClick(ltComp_AFile, AFileListEditBtn, AFileComboBox); });
    connect(BFileListEditBtn, &QPushButton::clicked, this,
            [this] { ListEditBtnClick(ltComp_BFile, BFileListEditBtn, BFileComboBox); });
    connect(SkipCharsListEditBtn, &QPushButton::clicked, this,
            [this] { ListEditBtnClick(ltComp_SkipChars, SkipCharsListEditBtn, SkipCharsComboBox); });
    // toggled also fires when code changes the state, which clicked would not, so loading a
    // different stored value updates the dependent controls too.
    connect(CompareLineEndCodeCheck, &QCheckBox::toggled, this, [this] { CompareLineEndCodeCheckClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelp); });
    OkBtn->setDefault(true);

    CurrentRadioBtn->setChecked(true);
    // This can fire the toggled handler connected above, which touches the check box and the three
    // boxes below it; they must all exist by this point.
    CompareLineEndCodeCheck->setChecked(true);
    IsSameCurrentLineEndCodeCheck->setChecked(true);
    Alphabet_Check->setChecked(true);
    resize(kDefaultWidth, kDefaultHeight);
}

// ---- histories

void TCompareFileSetForm::LoadTextComboBoxes() {
    // The three boxes here must match those in SaveTextComboBoxes, as both derive the file from
    // the box itself.
    for (TM_ComboBox* b : {AFileComboBox, BFileComboBox, SkipCharsComboBox})
        LoadTextComboBox(b, HistoryFileName(b));
}

void TCompareFileSetForm::SaveTextComboBoxes() {
    for (TM_ComboBox* b : {AFileComboBox, BFileComboBox, SkipCharsComboBox})
        SaveTextComboBox(b, HistoryFileName(b));
}

// ---- stored values

void TCompareFileSetForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    // Without the stored key the controls simply keep the values they have.
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    QString a, b, skipChars;
    StringNameRead(QStringLiteral("A"), QString(), a);
    StringNameRead(QStringLiteral("B"), QString(), b);
    // 2 leaves the windows as they are, so with nothing stored no document is moved.
    const int32_t arrange = IntegerRead(QStringLiteral("ArrangeType"), 2);
    JumpEndWhenCompare_A_Check->setChecked(BoolRead(QStringLiteral("JumpEndWhenCompare_A"), false));
    JumpEndWhenCompare_B_Check->setChecked(BoolRead(QStringLiteral("JumpEndWhenCompare_B"), false));
    CompareLineEndCodeCheck->setChecked(BoolRead(QStringLiteral("CompareLineEndCode"), true));
    IsSameCurrentLineEndCodeCheck->setChecked(BoolRead(QStringLiteral("IsSameCurrentLineEndCode"), true));
    for (auto [name, box] :
         {std::pair{"CRLF_LineEndCode", CRLF_ComboBox}, std::pair{"CR_LineEndCode", CR_ComboBox},
          std::pair{"LF_LineEndCode", LF_ComboBox}}) {
        const int32_t i = IntegerRead(QLatin1String(name), 0);
        // A stored index outside 0 to 6 falls back to the first entry; 7, for example, would
        // otherwise select nothing.
        box->setCurrentIndex(i >= 0 && i <= 6 ? i : 0);
    }
    SkipCode_Use_Check->setChecked(BoolRead(QStringLiteral("SkipCode_Use"), false));
    for (auto [name, c] : {std::pair{"Skip_CRLF", CRLF_Check}, std::pair{"Skip_CR", CR_Check},
                           std::pair{"Skip_LF", LF_Check}, std::pair{"Skip_Tab", Tab_Check},
                           std::pair{"Skip_Space", Space_Check}, std::pair{"Skip_Space2", Space2_Check},
                           std::pair{"Skip_C0", C0_Check}, std::pair{"Skip_C1", C1_Check}})
        c->setChecked(BoolRead(QLatin1String(name), false));
    SkipChars_Check->setChecked(BoolRead(QStringLiteral("SkipChars_Use"), false));
    StringNameRead(QStringLiteral("SkipChars"), QString(), skipChars);
    Alphabet_Check->setChecked(BoolRead(QStringLiteral("Alphabet"), true));
    reg->CloseKey();
    // A name whose document is not open here any more leaves its box empty.
    AFileComboBox->setEditText(!a.isEmpty() && IsOpeningByThisApp(a) ? a : QString());
    BFileComboBox->setEditText(!b.isEmpty() && IsOpeningByThisApp(b) ? b : QString());
    SkipCharsComboBox->setEditText(skipChars);
    SetArrangeType(uint8_t(arrange >= 0 && arrange <= 2 ? arrange : 2));
    // Called directly because toggled stays silent when the stored state equals the present one.
    CompareLineEndCodeCheckClick();
}

void TCompareFileSetForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    // The old key goes first, so that it ends up holding just the values written below. The names
    // here have to match those RegisRead asks for.
    reg->DeleteKey(SelfRegPath_Common);
    if (!reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteString(QStringLiteral("A"), AFileComboBox->currentText());
    reg->WriteString(QStringLiteral("B"), BFileComboBox->currentText());
    reg->WriteInteger(QStringLiteral("ArrangeType"), ArrangeTypeOf());
    reg->WriteBool(QStringLiteral("JumpEndWhenCompare_A"), JumpEndWhenCompare_A_Check->isChecked());
    reg->WriteBool(QStringLiteral("JumpEndWhenCompare_B"), JumpEndWhenCompare_B_Check->isChecked());
    reg->WriteBool(QStringLiteral("CompareLineEndCode"), CompareLineEndCodeCheck->isChecked());
    reg->WriteBool(QStringLiteral("IsSameCurrentLineEndCode"), IsSameCurrentLineEndCodeCheck->isChecked());
    reg->WriteInteger(QStringLiteral("CRLF_LineEndCode"), CRLF_ComboBox->currentIndex());
    reg->WriteInteger(QStringLiteral("CR_LineEndCode"), CR_ComboBox->currentIndex());
    reg->WriteInteger(QStringLiteral("LF_LineEndCode"), LF_ComboBox->currentIndex());
    reg->WriteBool(QStringLiteral("SkipCode_Use"), SkipCode_Use_Check->isChecked());
    for (auto [name, c] : {std::pair{"Skip_CRLF", CRLF_Check}, std::pair{"Skip_CR", CR_Check},
                           std::pair{"Skip_LF", LF_Check}, std::pair{"Skip_Tab", Tab_Check},
                           std::pair{"Skip_Space", Space_Check}, std::pair{"Skip_Space2", Space2_Check},
                           std::pair{"Skip_C0", C0_Check}, std::pair{"Skip_C1", C1_Check}})
        reg->WriteBool(QLatin1String(name), c->isChecked());
    reg->WriteBool(QStringLiteral("SkipChars_Use"), SkipChars_Check->isChecked());
    reg->WriteString(QStringLiteral("SkipChars"), SkipCharsComboBox->currentText());
    reg->WriteBool(QStringLiteral("Alphabet"), Alphabet_Check->isChecked());
    reg->CloseKey();
}

// 0 is side by side, 1 is one above the other, and any other value selects the button that keeps
// the present arrangement.
void TCompareFileSetForm::SetArrangeType(uint8_t Type) {
    FArrangeType = Type;
    (Type == 0 ? HorzRadioBtn : Type == 1 ? VertRadioBtn : CurrentRadioBtn)->setChecked(true);
}

// Reads the buttons and not FArrangeType, which does not follow the user's clicks; Execute copies
// the result back into the field.
uint8_t TCompareFileSetForm::ArrangeTypeOf() const {
    return HorzRadioBtn->isChecked() ? 0 : VertRadioBtn->isChecked() ? 1 : 2;
}

// ---- showing

void TCompareFileSetForm::ShowModeless() {
    if (isVisible()) {
        if (isMinimized()) showNormal();
        raise();
        activateWindow();
        return;
    }
    show();
}

void TCompareFileSetForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Running FormShow for them would replace what the user has entered with the stored
    // values.
    if (!Event->spontaneous()) FormShow();
}

void TCompareFileSetForm::FormShow() {
    ReportErrors(kUnit, "FormShow", this, [&] {
        // The dialog is used again after closing, so the result of an earlier OK must be cleared:
        // OkBtnClick accepts whenever this is true.
        CompareFileSetResult = false;
        WindowNameGetType = 0;
        // The histories come before the stored values, so that the texts RegisRead puts into the
        // boxes are the ones that remain.
        LoadTextComboBoxes();
        RegisRead();
        StandardForm = MirezaDatas().MainForm;
        ReadPosSize(QString(), kDefaultWidth, kDefaultHeight, true, false);
        Opened = true;
    });
}

void TCompareFileSetForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // The event arrives on losing activation as well as on gaining it; the second test keeps just
    // the gain.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TCompareFileSetForm::FormActivate() {
    ReportErrors(kUnit, "FormActivate", this, [&] {
        setWindowTitle(GetCaption(TempCaption));
        TakeChosenWindow();
    });
}

// Reached from two sides, the dialog's activation and the list's hiding, in either order.
// Whichever comes first with the choice ended clears WindowNameGetType, and the other then returns
// at once.
void TCompareFileSetForm::TakeChosenWindow() {
    ReportErrors(kUnit, "TakeChosenWindow", this, [&] {
        if (WindowNameGetType == 0) return;
        TWindowsListForm* list = WindowsListDatas().WindowsListForm;
        // The choice is taken once the list has ended its choosing (chosen, or closed).
        if (!list || list->DoGetWindow) return;
        // The side is kept in a local before the field is cleared, as it still decides which box
        // gets the name.
        const uint8_t side = WindowNameGetType;
        WindowNameGetType = 0;
        // A list closed without a choice ends the waiting but leaves the box as it was.
        if (list->ResultWindowName.isEmpty()) return;
        TM_ComboBox* box = side == 1 ? AFileComboBox : BFileComboBox;
        if (side == 1) {
            CompareFileIndex_A = list->ResultWindowIndex;
            CompareFileName_A = list->ResultWindowName;
        } else {
            CompareFileIndex_B = list->ResultWindowIndex;
            CompareFileName_B = list->ResultWindowName;
        }
        box->setEditText(list->ResultWindowName);
        box->setFocus();
    });
}

// ---- buttons

void TCompareFileSetForm::ReferBtnClick(uint8_t Side) {
    ReportErrors(kUnit, "ReferBtnClick", this, [&] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        main->CreateWindowsListForm();
        TWindowsListForm* list = WindowsListDatas().WindowsListForm;
        if (!list) return;
        // The side is noted before the list is shown, since both later calls of TakeChosenWindow
        // depend on it.
        WindowNameGetType = Side;
        WindowsListDatas().TempStandardForm_WindowList = this;
        WindowsListDatas().TempWindowListShowType = Side == 1 ? wlsCompareFile_A : wlsCompareFile_B;
        // A list still open is closed before DoGetWindow is set. If the filter from an earlier
        // choice is still installed, that hiding queues a TakeChosenWindow; it runs later from the
        // event loop, finds DoGetWindow true and leaves the new choice waiting.
        if (list->isVisible()) list->close();
        list->DoGetWindow = true;
        // The list's closing hands the choice over (this dialog comes forward then).
        list->removeEventFilter(this);
        list->installEventFilter(this);
        main->ShowWindowsListForm(this, false);
        // The list is chosen from: it comes in front of this dialog.
        list->raise();
        list->activateWindow();
    });
}

void TCompareFileSetForm::ChangeFileBtnClick() {
    // The A text is kept aside because the next line overwrites its box. Nothing is checked here;
    // that waits for OK.
    const QString a = AFileComboBox->currentText();
    AFileComboBox->setEditText(BFileComboBox->currentText());
    BFileComboBox->setEditText(a);
}

void TCompareFileSetForm::ListEditBtnClick(uint8_t AType, QPushButton* Button, TM_ComboBox* Box) {
    ReportErrors(kUnit, "ListEditBtnClick", this, [&] {
        // Tells the list editor which dialog it serves, and so has to be set before the editor is
        // shown.
        TempStandardForm_ListEdit = this;
        if (TEditorMainForm* main = EditorMainForm()) main->ShowListEditForm(AType, Button, this);
        // Only the box belonging to the button is written, into its own history file, as soon as
        // the editor call returns.
        SaveTextComboBox(Box, HistoryFileName(Box));
    });
}

void TCompareFileSetForm::CompareLineEndCodeCheckClick() {
    // Disabled controls keep their values, and OkBtnClick and RegisWrite still read them, so
    // switching the comparison of line ends off and on again loses nothing.
    const bool on = CompareLineEndCodeCheck->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{IsSameCurrentLineEndCodeCheck, CRLF_ComboBox,
                                                      CR_ComboBox, LF_ComboBox})
        w->setEnabled(on);
}

void TCompareFileSetForm::OkBtnClick() {
    // A return in here leaves the lambda alone, and the code after it still runs. That is why
    // CompareFileSetResult, and not the return, decides whether the dialog closes; after a refusal
    // it is still false and the dialog stays open.
    ReportErrors(kUnit, "OkBtnClick", this, [&] {
        // 1. Two different names of documents open here.
        const QString refusal =
            CompareFileSetRefusal(AFileComboBox->currentText(), BFileComboBox->currentText(),
                                  [](const QString& Name) { return IsOpeningByThisApp(Name); });
        if (!refusal.isEmpty()) {
            DoBeep();
            ErrorMsg(refusal, this);
            return;
        }
        // 2. Each text to the top of its history.
        SetTextComboBox(AFileComboBox, false);
        SetTextComboBox(BFileComboBox, false);
        // An empty text would make a useless entry, so it is skipped. A and B need no such test,
        // as the refusal above has already ruled out empty names.
        if (!SkipCharsComboBox->currentText().isEmpty()) SetTextComboBox(SkipCharsComboBox, true);
        // 3. The line-end settings, and the command that runs a comparison.
        TCompareFileDatas& d = CompareFileDatas();
        d.CompareFile_LineEndCode = CompareLineEndCodeCheck->isChecked();
        d.CompareFile_IsSameCurrentLineEndCode = IsSameCurrentLineEndCodeCheck->isChecked();
        // With no selection the index is -1, which as a uint8_t would become 255; the clamp makes
        // it 0.
        d.CompareFile_LineEndCode_CRLF = uint8_t(std::clamp(CRLF_ComboBox->currentIndex(), 0, 6));
        d.CompareFile_LineEndCode_CR = uint8_t(std::clamp(CR_ComboBox->currentIndex(), 0, 6));
        d.CompareFile_LineEndCode_LF = uint8_t(std::clamp(LF_ComboBox->currentIndex(), 0, 6));
        if (TEditorMainForm* main = EditorMainForm())
            for (QAction* a :
                 main->menuBar()->findChildren<QAction*>(QStringLiteral("ExecuteCompareFileWithItem")))
                a->setEnabled(true);
        const QString a = AFileComboBox->currentText(), b = BFileComboBox->currentText();
        // 4.
        struct TRelease {
            // The names are held by value, so the destructor releases the marks of the compared
            // pair even if the boxes change during Execute. It also runs when Execute throws.
            QString A, B;
            // 5. Only the marks this instance holds: another instance's mark on a file it is saving stays.
            ~TRelease() {
                for (const QString& name : {A, B})
                    if (RegisRead_FileUsing(name) == OwnAppHandle()) RegisWrite_FileUsing(name, 0);
            }
        } release{a, b};
        Execute();
        // Reached only if Execute came back normally. After an exception the flag stays false and
        // the dialog is not accepted.
        CompareFileSetResult = true;
    });
    // 6.
    if (CompareFileSetResult) accept();
}

// Stores the settings, finds the two document windows, arranges them if asked, publishes the
// remaining options and then shows the comparison window. OkBtnClick has already checked the names
// and set the line-end options.
void TCompareFileSetForm::Execute() {
    // Done before the main window is looked up, so the settings are stored even when there is
    // none.
    RegisWrite();
    const QString a = AFileComboBox->currentText(), b = BFileComboBox->currentText();
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    const uint8_t arrange = ArrangeTypeOf();
    FArrangeType = arrange;
    main->ArrangeMinimize();
    TChildEditorForm *formA = nullptr, *formB = nullptr;
    // Remembers whether any window left the maximised state, as only then does the event loop have
    // to run. User input is excluded there, so no click or key can act halfway through the
    // arranging.
    bool restored = false;
    for (TChildEditorForm* f : main->ChildForms()) {
        // Windows without an editor or a frame can be neither compared nor placed.
        if (!f->ChildEditor || !f->SubWindow()) continue;
        // A maximised window could not be placed beside another, so it is restored first. With
        // type 2 it stays as it is.
        if (arrange != 2 && f->SubWindow()->isMaximized()) {
            f->SubWindow()->showNormal();
            restored = true;
        }
        // An exact match by name. If one of the two is not found its pointer stays null: the
        // placing is skipped, but the options are still passed on.
        if (f->ChildName == a)
            formA = f;
        else if (f->ChildName == b)
            formB = f;
    }
    // The area settles its size after leaving the maximised state; the windows are placed after that.
    if (restored) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    main->FUseCompareFileName_A = a;
    main->FUseCompareFileName_B = b;
    if (arrange != 2 && formA && formB) {
        // The area's size has to be worked out before FWidth0 and FHeight0 are used below.
        main->CalcMDISize();
        const TArrangeMetrics m = ArrangeMetrics(main->MDIClient);
        if (arrange == 0) {
            // Half the width for each window, at full height. With a width of 1000 and frame and
            // edge together 8, each gets (1000 - 8) / 2 = 496.
            int32_t w = (main->FWidth0 - m.DlgFrame - m.Edge) / 2, h = main->FHeight0 - m.DlgFrame - m.Edge;
            // Both calls are given the same left variable, and A is placed before B.
            int32_t left = 0;
            main->ArrangeHorzB(formA, left, h, w);
            main->ArrangeHorzB(formB, left, h, w);
        } else {
            // Here the height is halved and the width kept. The division drops an odd pixel: 693
            // gives 346 for each window.
            int32_t w = main->FWidth0 - m.DlgFrame - m.Edge, h = (main->FHeight0 - m.DlgFrame - m.Edge) / 2;
            int32_t top = 0;
            main->ArrangeVertB(formA, top, h, w);
            main->ArrangeVertB(formB, top, h, w);
        }
    }
    // The move, skip, specified-character and letter-case settings.
    TCompareFileDatas& d = CompareFileDatas();
    // These options are set whether or not the windows were arranged, and before the comparison
    // window appears, because it can start a run at once.
    d.JumpEndWhenCompare_A = JumpEndWhenCompare_A_Check->isChecked();
    d.JumpEndWhenCompare_B = JumpEndWhenCompare_B_Check->isChecked();
    d.CompareFile_SkipCode = SkipCode_Use_Check->isChecked();
    d.CompareFile_Skip_CRLF = CRLF_Check->isChecked();
    d.CompareFile_Skip_CR = CR_Check->isChecked();
    d.CompareFile_Skip_LF = LF_Check->isChecked();
    d.CompareFile_Skip_Tab = Tab_Check->isChecked();
    d.CompareFile_Skip_Space = Space_Check->isChecked();
    d.CompareFile_Skip_Space2 = Space2_Check->isChecked();
    d.CompareFile_Skip_C0 = C0_Check->isChecked();
    d.CompareFile_Skip_C1 = C1_Check->isChecked();
    d.CompareFile_SkipChars_Use = SkipChars_Check->isChecked();
    ChangeStrToCtrlCode(SkipCharsComboBox->currentText(), d.CompareFile_SkipChars);
    // Taken from the converted text, whose length can differ from what was typed.
    d.CompareFile_SkipCharsLen = int32_t(d.CompareFile_SkipChars.size());
    d.CompareFile_Alphabet = Alphabet_Check->isChecked();
    // B's window, then A's, to the front, so that A ends active.
    const TCompareFileForm* compare = CompareFileFormDatas().CompareFileForm;
    // With the comparison window already showing, the active document is left as it is.
    if (!compare || !compare->isVisible())
        for (TChildEditorForm* f : {formB, formA})
            if (f && f->SubWindow()) main->MDIClient->setActiveSubWindow(f->SubWindow());
    main->ShowCompareFileForm();
}

// ---- closing and keys

void TCompareFileSetForm::done(int Result) {
    // accept and reject both end up here, so the histories are kept after Cancel too. The settings
    // are not among what is saved.
    ReportErrors(kUnit, "FormClose", this, [&] {
        SaveTextComboBoxes();
        // StandardForm is set by FormShow; without it the dialog has no placement of its own to
        // store.
        if (StandardForm) WritePosSize(QString());
    });
    // Drops a choice still awaited, so that closing the window list later does not write into a
    // dialog that has already ended.
    WindowNameGetType = 0;
    TDlgForm::done(Result);
}

void TCompareFileSetForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(kHelp);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

// Serves two watched kinds of object: the window list, for the end of a choice, and the line
// edits, for Enter. The box for skipped characters carries the filter as well, but Enter there is
// passed on unchanged.
bool TCompareFileSetForm::eventFilter(QObject* Watched, QEvent* Event) {
    // The fetch is put off to the next turn of the event loop, so that the list can finish closing
    // and settle DoGetWindow and its result first. Passing this dialog as context cancels the call
    // if it is destroyed before then.
    if (Event->type() == QEvent::Hide && Watched == WindowsListDatas().WindowsListForm.data() &&
        WindowNameGetType != 0)
        QTimer::singleShot(0, this, [this] { TakeChosenWindow(); });
    // Enter without modifiers in the A or B box acts as OK.
    if (Event->type() == QEvent::KeyPress &&
        (Watched == AFileComboBox->lineEdit() || Watched == BFileComboBox->lineEdit())) {
        const auto* key = static_cast<QKeyEvent*>(Event);
        // Enter on the number pad arrives with KeypadModifier, which is masked out so that it
        // counts as plain Enter. Ctrl+Enter keeps a modifier and passes through.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            OkBtnClick();
            // The key is used up here; passed on, it could also press the default button and run
            // OK a second time.
            return true;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}
