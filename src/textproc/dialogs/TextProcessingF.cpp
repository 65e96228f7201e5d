/*
 * Builds the text-processing dialog in code, keeps its controls in step with the chosen process,
 * and carries its settings to and from the registry and the history files. The constructor builds
 * the pages, loads the history lists, reads the registry and then applies the process type, in
 * that order, because each step works on what the one before left behind. ProcessType, 0 to 6, is
 * the state most handlers share: the visible pages, enabled controls and window title are worked
 * out again from it after a change. showEvent finishes the set-up that waits for the first
 * showing, and closeEvent does the saving. TextProcessingResult tells closeEvent, and through it a
 * modal caller, whether a job was accepted.
 */
#include "TextProcessingF.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Edits.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/ProgramIdentity.h"
#include "shell/Mireza_FolderPicks.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_SmallDialogs.h"
#include "textproc/CSV_DelimiterF.h"
#include "tools/ListEditF.h"

namespace {

constexpr const char* kUnit = "TextProcessingF";

// Hands the widget back with its own type, so that it can be created, named and stored in one
// expression. Names go through Latin-1, so they must not hold Japanese text.
template <class T> T* Named(T* W, const char* Name) {
    W->setObjectName(QString::fromLatin1(Name));
    return W;
}

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W,
                    int H = 24) {
    auto* b = Named(new QPushButton(Caption, Parent), Name);
    // A push button in a Qt dialog is an auto-default button unless told otherwise, and Enter
    // could then press whichever one has the focus.
    b->setAutoDefault(false);
    b->setGeometry(X, Y, W, H);
    return b;
}

// A check box takes its designed width whatever the font: the dialog widens it to its caption when
// it is shown and moves what stands beside it along, which it can do only for controls built apart.
QCheckBox* Check(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W = 220) {
    auto* c = Named(new QCheckBox(Caption, Parent), Name);
    c->setGeometry(X, Y, W, 20);
    return c;
}

// The left edge for a control that stands Gap pixels right of Before, and never left of Designed.
int RightOf(const QWidget* Before, int Gap, int Designed) {
    // Worked for WriteAllBtn: ReadAllBtn at 8 and 90 wide with a gap of 4 gives 8 + 90 + 4 = 102,
    // the designed place. Widened to 120 it gives 132, and the button moves right instead of being
    // covered.
    return std::max(Designed, Before->x() + Before->width() + Gap);
}

QLabel* Label(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W = 120) {
    auto* l = Named(new QLabel(Caption, Parent), Name);
    l->setGeometry(X, Y, W, 20);
    return l;
}

QSpinBox* UpDown(QWidget* Parent, const char* Name, int Min, int Max, int Step, int Value, int X, int Y) {
    auto* s = Named(new QSpinBox(Parent), Name);
    // The range must come before the value: a new QSpinBox runs from 0 to 99 and cuts a value to
    // its range, so a cache default of 1024 set first would end as 99.
    s->setRange(Min, Max);
    s->setSingleStep(Step);
    s->setValue(Value);
    s->setGeometry(X, Y, 90, 22);
    return s;
}

// The position in this list is the ProcessType: 0 to 2 work on lines, 3 to 5 on fields, 6 converts
// the character code. The number is also stored in the registry, and the length sets the size of
// IsSingleFiles, so an item put in the middle would change the meaning of stored settings and of
// the comparisons with ProcessType throughout the dialog.
const QStringList& ProcessItems() {
    static const QStringList items = {
        QStringLiteral("行 > 重複行削除"),     QStringLiteral("行 > 重複行マーク"),
        QStringLiteral("行 > 並び替え"),       QStringLiteral("項目 > 重複行削除"),
        QStringLiteral("項目 > 重複行マーク"), QStringLiteral("項目 > 並び替え"),
        QStringLiteral("文字コード変換")};
    return items;
}

// The compare types' short names of the title.
const QStringList& CompareShortNames() {
    // Looked up with the index of CompareStrTypeComboBox, so these 19 names must stay in the same
    // order and number as CompareTypeItems. The lookup uses value(), which gives an empty string,
    // not a crash, for an index past the end.
    static const QStringList names = {QStringLiteral("0. コード単位"),
                                      QStringLiteral("1. コード単位(大小区別なし)"),
                                      QStringLiteral("2. 文字"),
                                      QStringLiteral("3. 文字(大小区別なし)"),
                                      QStringLiteral("4. 文字(比較オプション)"),
                                      QStringLiteral("5. 順番"),
                                      QStringLiteral("6. 数値"),
                                      QStringLiteral("7. 文字長(1文字)"),
                                      QStringLiteral("8. 文字長(2文字)"),
                                      QStringLiteral("9. 金額(8ﾊﾞｲﾄ)"),
                                      QStringLiteral("10. 日付(8ﾊﾞｲﾄ)"),
                                      QStringLiteral("11. 正の整数(4ﾊﾞｲﾄ)"),
                                      QStringLiteral("12. 整数A(4ﾊﾞｲﾄ)"),
                                      QStringLiteral("13. 整数B(8ﾊﾞｲﾄ)"),
                                      QStringLiteral("14. 実数A(8ﾊﾞｲﾄ)"),
                                      QStringLiteral("15. 実数B(10ﾊﾞｲﾄ)"),
                                      QStringLiteral("16. １６進数A(4ﾊﾞｲﾄ)"),
                                      QStringLiteral("17. １６進数B(8ﾊﾞｲﾄ)"),
                                      QStringLiteral("18. 書式付整数(8ﾊﾞｲﾄ)")};
    return names;
}

// The items of the compare-type list; item 15 names the byte size of the build's extended real.
QStringList CompareTypeItems() {
    QStringList items = {QStringLiteral(" 0. コード単位"),
                         QStringLiteral(" 1. コード単位（大小区別なし）"),
                         QStringLiteral(" 2. 文字"),
                         QStringLiteral(" 3. 文字（大小区別なし）"),
                         QStringLiteral(" 4. 文字（比較オプション）"),
                         QStringLiteral(" 5. 順番"),
                         QStringLiteral(" 6. 数値"),
                         QStringLiteral(" 7. 文字長（1文字）"),
                         QStringLiteral(" 8. 文字長（2文字）"),
                         QStringLiteral(" 9. 金額（８バイト）"),
                         QStringLiteral("10. 日付（８バイト）"),
                         QStringLiteral("11. 正の整数（４バイト）"),
                         QStringLiteral("12. 整数A（４バイト）"),
                         QStringLiteral("13. 整数B（８バイト）"),
                         QStringLiteral("14. 実数A（８バイト）"),
                         QString(),
                         QStringLiteral("16. １６進数A（４バイト）"),
                         QStringLiteral("17. １６進数B（８バイト）"),
                         QStringLiteral("18. 書式付整数（８バイト）")};
    // The list above keeps slot 15 free so that the items after it stay at their own numbers; the
    // text is chosen only when SortRealBKeySize has told the size, 10 bytes or otherwise 8.
    items[15] = SortRealBKeySize() == 10 ? QStringLiteral("15. 実数B（１０バイト）")
                                         : QStringLiteral("15. 実数B（８バイト）");
    return items;
}

// TitleText passes powers of two, which a long double holds exactly, so the conversion for
// ThousandFormat loses nothing.
QString PowerCount(int64_t N) {
    QString s;
    ThousandFormat(static_cast<long double>(N), s);
    return s;
}

} // namespace

// ---------------------------------------------------------------- TTP_RadioGroup

TTP_RadioGroup::TTP_RadioGroup(const QString& Caption, const QStringList& Items, QWidget* Parent)
    : QGroupBox(Caption, Parent), FGroup(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    for (int i = 0; i < Items.size(); ++i) {
        auto* b = new QRadioButton(Items[i], this);
        b->setObjectName(objectName() + QString::number(i));
        // The button's id is its position in Items. checkedId can therefore serve directly as
        // ItemIndex, and the numbers written to the registry follow the order of the items.
        FGroup->addButton(b, i);
        layout->addWidget(b);
    }
    // A group with items starts with the first one chosen, so ItemIndex gives -1 only for a group
    // built from an empty list.
    if (!Items.isEmpty()) FGroup->button(0)->setChecked(true);
    // idClicked comes from a click, not from setChecked. SetItemIndex therefore stays silent, and
    // restoring settings does not run the handlers connected to Clicked.
    connect(FGroup, &QButtonGroup::idClicked, this, [this] { emit Clicked(); });
}

int TTP_RadioGroup::ItemIndex() const {
    return FGroup->checkedId();
}

// An index without a button leaves the present choice alone. A stored value of 7 for a group of
// three thus keeps the earlier item instead of clearing the group.
void TTP_RadioGroup::SetItemIndex(int Index) {
    if (QAbstractButton* b = FGroup->button(Index)) b->setChecked(true);
}

QRadioButton* TTP_RadioGroup::Button(int Index) const {
    return qobject_cast<QRadioButton*>(FGroup->button(Index));
}

// ---------------------------------------------------------------- the dialog

TTextProcessingFDatas& TextProcessingFDatas() {
    // Created on the first call and kept until the program ends, so it outlives a dialog. The
    // constructor puts its form pointer here and the destructor takes it out again.
    static TTextProcessingFDatas datas;
    return datas;
}

// The pages are built first because everything after them reaches into their controls. Loading the
// histories before RegisRead matters as well: for a box without free text, RegisRead can choose a
// stored entry only if that entry is already in the list.
TTextProcessingForm::TTextProcessingForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("TextProcessingForm"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    TextProcessingFDatas().TextProcessingForm = this;
    SetSelfRegPath(QStringLiteral("TextProcessing"));
    TempCaption = QStringLiteral("テキスト処理");
    setAcceptDrops(true);
    BuildTop();
    BuildFilePage();
    BuildComparePage();
    BuildOptionPages();
    BuildMarkPage();
    BuildCSVPage();
    BuildRandomPage();
    BuildMarkAndFormatButtons();
    BuildMenus();
    // The timer is set up but not started. FScrollCode is read at each tick, every 100 ms, so a
    // change to it takes effect at the next tick without connecting again.
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { ListView_VScroll(FilesListView, FScrollCode); });
    resize(800, 500);
    setMinimumSize(640, 460);

    ReportErrors(kUnit, "FormCreate", this, [&] {
        MethodComboBox->setCurrentIndex(0);
        Divide2ComboBox->setCurrentIndex(0);
        DelimiterLabel->clear();
        CompareStrTypeComboBox->setCurrentIndex(0);
        // Gives each of the seven process types its own slot, true for a single file. This must
        // precede RegisRead, which writes to slots 2 and 5 by index even when it finds no stored
        // key.
        IsSingleFiles.assign(ProcessItems().size(), true);
        for (int i = 0; i < MethodComboBox->count(); ++i)
            OriginalStrs << MethodComboBox->itemText(i);
        LoadTextComboBoxes();
    });
    RegisRead();
    SetMarkEnabling();
    CompareStrTypeComboBoxChange();
    SetControlsByProcessType();
    // Puts the restored single or multiple mode on the file button. The short window title written
    // by this call is replaced at once by the full one from SetTitle, so the order of the two
    // calls matters.
    ChangeFileType(IsSingleFile);
    SetTitle();
}

TTextProcessingForm::~TTextProcessingForm() {
    // A dialog created later will have put its own pointer in the shared slot. Clearing without
    // this test would take that newer dialog out of reach.
    if (TextProcessingFDatas().TextProcessingForm == this)
        TextProcessingFDatas().TextProcessingForm = nullptr;
}

void TTextProcessingForm::BuildTop() {
    Label(this, "ProcessStaticText", QStringLiteral("処理(&A)："), 8, 10, 60);
    ProcessComboBox = Named(new TM_ComboBox(this, false, false), "ProcessComboBox");
    ProcessComboBox->addItems(ProcessItems());
    ProcessComboBox->setGeometry(70, 8, 170, 24);
    ProcessLevelComboBox = Named(new TM_ComboBox(this, false, false), "ProcessLevelComboBox");
    ProcessLevelComboBox->addItems(
        {QStringLiteral("0：一貫処理"), QStringLiteral("1：分割並び替え"), QStringLiteral("2：統合処理")});
    ProcessLevelComboBox->setGeometry(248, 8, 130, 24);
    DivideProcessNoLabel = Label(this, "DivideProcessNoLabel", QStringLiteral("分割処理(&W)："), 386, 10, 90);
    DivideProcessNoEdit = Named(new QLineEdit(QStringLiteral("0"), this), "DivideProcessNoEdit");
    DivideProcessNoEdit->setGeometry(478, 8, 60, 24);
    DivideProcessNoLabel->setBuddy(DivideProcessNoEdit);
    Label(this, "ProjectStaticText", QStringLiteral("プロジェクト(&J)："), 8, 40, 100);
    ProjectComboBox = Named(new TM_ComboBox(this, false, true), "ProjectComboBox");
    ProjectComboBox->setGeometry(110, 38, 268, 24);
    BuildProjectControls();

    TP_PageControl = Named(new QTabWidget(this), "TP_PageControl");
    // FPages records each page with its caption in the designed order. Removing a tab loses both
    // its caption and its place, so SetPageVisible needs this record to bring the page back, and
    // the help button uses the same positions to find its topic.
    const auto page = [this](const char* Name, const QString& Caption) {
        auto* w = Named(new QWidget(), Name);
        TP_PageControl->addTab(w, Caption);
        FPages.emplace_back(w, Caption);
        return w;
    };
    TabSheet_File = page("TabSheet_File", QStringLiteral("ファイル"));
    TabSheet_CompareStr = page("TabSheet_CompareStr", QStringLiteral("比較文字列"));
    TabSheet_Opt1 = page("TabSheet_Opt1", QStringLiteral("オプション-1"));
    TabSheet_Opt2 = page("TabSheet_Opt2", QStringLiteral("オプション-2"));
    TabSheet_Mark = page("TabSheet_Mark", QStringLiteral("重複マーク"));
    TabSheet_CSV = page("TabSheet_CSV", QStringLiteral("CSV項目"));
    TabSheet_Random = page("TabSheet_Random", QStringLiteral("ランダム"));

    // The buttons of the bottom row are created at y 0, and some at x 0 too; resizeEvent gives
    // them their real places.
    ReadAllBtn = Button(this, "ReadAllBtn", QStringLiteral("読み込み(&Z)"), 8, 0, 90);
    WriteAllBtn = Button(this, "WriteAllBtn", QStringLiteral("保存(&X)"), 102, 0, 80);
    SaveWhenClosingCheck = Check(this, "SaveWhenClosingCheck", QStringLiteral("保存"), 190, 0, 60);
    SaveWhenClosingCheck->setChecked(true);
    OkBtn = Button(this, "OkBtn", QStringLiteral("OK(F2)"), 0, 0, 80);
    CloseBtn = Button(this, "CloseBtn", QStringLiteral("閉じる"), 0, 0, 80);
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"), 0, 0, 80);

    // activated reports a choice made by the user, not a setCurrentIndex from code. RegisRead and
    // ChangeProcessType can thus move the box without starting ProcessComboBoxChange, while the
    // level box below reacts to both.
    connect(ProcessComboBox, &QComboBox::activated, this, [this] { ProcessComboBoxChange(); });
    connect(ProcessLevelComboBox, &QComboBox::currentIndexChanged, this,
            [this] { ProcessLevelComboBoxChange(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(ReadAllBtn, &QPushButton::clicked, this, [this] { Read_AllInfo(); });
    connect(WriteAllBtn, &QPushButton::clicked, this, [this] { Write_AllInfo(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        // The topics are in the order of FPages, not of the visible tabs, whose indexes shift when
        // pages are hidden. With type 6 only the file page and the second option page are shown:
        // the latter is tab 1 but entry 3 of FPages, so it opens 60909300. A new page needs an
        // entry in this array too.
        static const int contexts[] = {60909000, 60909100, 60909200, 60909300, 60909400, 60909500, 60909600};
        const int at = TP_PageControl->currentIndex();
        QWidget* w = TP_PageControl->widget(at);
        for (size_t i = 0; i < FPages.size(); ++i)
            if (FPages[i].first == w) DoShowHelp(contexts[i]);
    });
    ProcessLevelComboBox->setCurrentIndex(0);
    // currentIndexChanged is sent only when the index really changes, so setting 0 on a box that
    // is already at 0 would leave the division number in sight. The direct call settles it.
    ProcessLevelComboBoxChange();
}

void TTextProcessingForm::resizeEvent(QResizeEvent* Event) {
    TDlgForm::resizeEvent(Event);
    const int w = width(), h = height();
    // The page area begins 68 pixels down, under the two rows at the top, and leaves 40 at the
    // bottom for the buttons. A dialog of 800 by 500 gives it 784 by 392 and puts the buttons at y
    // 466.
    TP_PageControl->setGeometry(8, 68, w - 16, h - 68 - 40);
    // The buttons keep the widths the dialog gave them for their captions; each row runs from its edge.
    const int y = h - 34;
    ReadAllBtn->move(8, y);
    WriteAllBtn->move(RightOf(ReadAllBtn, 4, 102), y);
    SaveWhenClosingCheck->move(RightOf(WriteAllBtn, 8, 190), y + 2);
    // The right-hand buttons are placed from the right edge inwards, each measured from the one
    // already moved, so their order cannot be changed. With 80-pixel buttons and a width of 800
    // they stand at 712, 626 and 540.
    HelpBtn->move(w - HelpBtn->width() - 8, y);
    CloseBtn->move(HelpBtn->x() - 6 - CloseBtn->width(), y);
    OkBtn->move(CloseBtn->x() - 6 - OkBtn->width(), y);
    // The list gets the same height as in LayoutFilePage for a page at least 182 high, where
    // methodTop - 48 is h - 62 - 48, that is h - 110. Changing one of the two formulas alone would
    // make the list jump when the other runs.
    if (FilesListView)
        FilesListView->setGeometry(8, 40, TabSheet_File->width() - 16, TabSheet_File->height() - 110);
}

void TTextProcessingForm::BuildComparePage() {
    QWidget* p = TabSheet_CompareStr;
    Label(p, "CompareStrTypeStaticText", QStringLiteral("比較方法(&C)："), 12, 12, 90);
    CompareStrTypeComboBox = Named(new TM_ComboBox(p, false, false), "CompareStrTypeComboBox");
    CompareStrTypeComboBox->addItems(CompareTypeItems());
    CompareStrTypeComboBox->setGeometry(104, 10, 240, 24);
    Label(p, "CompareFormatStaticText", QStringLiteral("書式(&F)："), 12, 44, 90);
    // The job's format is the chosen item: a new one comes in through " 設定(&F)", a file or the list editor.
    CompareFormatComboBox = Named(new TM_ComboBox(p, false), "CompareFormatComboBox");
    CompareFormatComboBox->setGeometry(104, 42, 240, 24);
    auto* edit = Button(p, "CompareFormatListEditBtn", QStringLiteral("..."), 348, 42, 26);
    connect(edit, &QPushButton::clicked, this, [this] { EditHistory(CompareFormatComboBox); });
    // Each later box raises y by 22 inside its own argument list, so the seven boxes run from 76
    // to 208 and a box added between them moves the rest down by itself.
    int y = 76;
    IGNORECASE_Check = Check(p, "IGNORECASE_Check", QStringLiteral("大文字/小文字を区別しない(&U)"), 12, y);
    IGNOREKANATYPE_Check =
        Check(p, "IGNOREKANATYPE_Check", QStringLiteral("ひらがな/カタカナを区別しない(&J)"), 12, y += 22);
    IGNORENONSPACE_Check =
        Check(p, "IGNORENONSPACE_Check", QStringLiteral("場所を取らない文字を区別しない(&N)"), 12, y += 22);
    IGNORESYMBOLS_Check = Check(p, "IGNORESYMBOLS_Check", QStringLiteral("記号を無視する(&I)"), 12, y += 22);
    IGNOREWIDTH_Check = Check(p, "IGNOREWIDTH_Check", QStringLiteral("1バイトと2バイト文字を区別しない(&K)"), 12, y += 22);
    STRINGSORT_Check = Check(p, "STRINGSORT_Check", QStringLiteral("句読点を記号として扱う(&M)"), 12, y += 22);
    LOCALE_SYSTEM_DEFAULT_Check =
        Check(p, "LOCALE_SYSTEM_DEFAULT_Check", QStringLiteral("システムロケール(&O)"), 12, y += 22);
    connect(CompareStrTypeComboBox, &QComboBox::currentIndexChanged, this, [this] { SetTitle(); });
    connect(IGNORECASE_Check, &QCheckBox::clicked, this, [this] { SetTitle(); });
    connect(IGNOREKANATYPE_Check, &QCheckBox::clicked, this, [this] { SetTitle(); });
}

void TTextProcessingForm::BuildOptionPages() {
    QWidget* p = TabSheet_Opt1;
    DeleteEmptyLineCheck = Check(p, "DeleteEmptyLineCheck", QStringLiteral("空行削除(&E)"), 12, 10);
    ShowOutputCheck = Check(p, "ShowOutputCheck", QStringLiteral("出力ファイルを開く(&O)"), 12, 32);
    ShowOutputCheck->setChecked(true);
    UseDblQuartCheck = Check(p, "UseDblQuartCheck", QStringLiteral("\"改行\"無視(&V)"), 12, 54);
    HeaderCheck = Check(p, "HeaderCheck", QStringLiteral("ヘッダ行(&H)"), 12, 76);
    DeleteEmptyFieldLineCheck =
        Check(p, "DeleteEmptyFieldLineCheck", QStringLiteral("空項目行削除(&B)"), 12, 98);
    DRLCheck = Check(p, "DRLCheck", QStringLiteral("重複行削除(&T)"), 12, 120);
    LEC_Add_Check = Check(p, "LEC_Add_Check", QStringLiteral("改行コード補足(&Y)"), 12, 142, 150);
    LEC_Add_ComboBox = Named(new TM_ComboBox(p, false, false), "LEC_Add_ComboBox");
    LEC_Add_ComboBox->addItems({QStringLiteral("CRLF"), QStringLiteral("CR"), QStringLiteral("LF")});
    LEC_Add_ComboBox->setGeometry(166, 140, 80, 24);
    DelPriorityRadioGroup =
        Named(new TTP_RadioGroup(
                  QStringLiteral(" 削除優先 "),
                  {QStringLiteral("前方優先"), QStringLiteral("後方優先"), QStringLiteral("前後不問")}, p),
              "DelPriorityRadioGroup");
    DelPriorityRadioGroup->setGeometry(280, 8, 140, 96);
    SortRadioGroup = Named(
        new TTP_RadioGroup(QStringLiteral(" 並び替え(&K) "),
                           {QStringLiteral("昇順"), QStringLiteral("降順"), QStringLiteral("ランダム")}, p),
        "SortRadioGroup");
    SortRadioGroup->setGeometry(430, 8, 140, 96);
    for (QCheckBox* c : {DeleteEmptyLineCheck, DRLCheck})
        connect(c, &QCheckBox::clicked, this, [this] { SetTitle(); });
    connect(UseDblQuartCheck, &QCheckBox::clicked, this, [this] {
        // DoUseDblQuart remembers the user's own choice for the line types and the conversion.
        // Types 3 to 5 force the box on, and that forced state must not replace the choice.
        if (ProcessType <= 2 || ProcessType == 6) DoUseDblQuart = UseDblQuartCheck->isChecked();
        SetTitle();
    });
    for (QCheckBox* c : {HeaderCheck, DeleteEmptyFieldLineCheck})
        connect(c, &QCheckBox::clicked, this, [this] { SetTitle(); });
    connect(DelPriorityRadioGroup, &TTP_RadioGroup::Clicked, this, [this] { SetTitle(); });
    // The sort order does more than change the title: a random order also shows another page and
    // disables controls, so it has a handler of its own.
    connect(SortRadioGroup, &TTP_RadioGroup::Clicked, this, [this] { SortRadioGroupClick(); });

    p = TabSheet_Opt2;
    ShowLevelRadioGroup =
        Named(new TTP_RadioGroup(
                  QStringLiteral(" 表示レベル "),
                  {QStringLiteral("レベル 0"), QStringLiteral("レベル 1"), QStringLiteral("レベル 2")}, p),
              "ShowLevelRadioGroup");
    ShowLevelRadioGroup->setGeometry(12, 8, 130, 96);
    // The third level is the default, where the group itself would start at the first. RegisRead
    // uses the same default of 2 when no value is stored.
    ShowLevelRadioGroup->SetItemIndex(2);
    Label(p, "ShowTime_100PerStaticText", QStringLiteral("100%表示時間(ms)："), 160, 10, 130);
    ShowTime_100PerUpDown = UpDown(p, "ShowTime_100PerUpDown", 0, 2000, 10, 250, 292, 8);
    Label(p, "TimeIntervalStaticText", QStringLiteral("経過時間表示間隔"), 160, 36, 130);
    TimeIntervalUpDown = UpDown(p, "TimeIntervalUpDown", 1, 3600, 1, 1, 292, 34);
    Label(p, "ShowWorkTimePerStaticText", QStringLiteral("作業表示時間調整"), 160, 62, 130);
    ShowWorkTimePerUpDown = UpDown(p, "ShowWorkTimePerUpDown", 0, 200, 1, 100, 292, 60);
    Label(p, "CacheStaticText", QStringLiteral("１次分割キャッシュ(KB)："), 12, 118, 150);
    CacheUpDown = UpDown(p, "CacheUpDown", 64, 104860, 4, 1024, 164, 116);
    Label(p, "WorkDirStaticText", QStringLiteral("ワークフォルダ："), 262, 118, 100);
    WorkDirComboBox = Named(new TM_ComboBox(p), "WorkDirComboBox");
    WorkDirComboBox->setEditable(true);
    WorkDirComboBox->setGeometry(364, 116, 260, 24);
    WorkDirReferBtn = Button(p, "WorkDirReferBtn", QStringLiteral("参照"), 628, 116, 50);
    auto* e1 = Button(p, "WorkDirListEditBtn", QStringLiteral("..."), 682, 116, 26);
    Label(p, "Cache2StaticText", QStringLiteral("２次分割キャッシュ(KB)："), 12, 150, 150);
    Cache2UpDown = UpDown(p, "Cache2UpDown", 64, 104860, 4, 1024, 164, 148);
    Label(p, "WorkDir2StaticText", QStringLiteral("ワークフォルダ："), 262, 150, 100);
    WorkDir2ComboBox = Named(new TM_ComboBox(p), "WorkDir2ComboBox");
    WorkDir2ComboBox->setEditable(true);
    WorkDir2ComboBox->setGeometry(364, 148, 260, 24);
    WorkDir2ReferBtn = Button(p, "WorkDir2ReferBtn", QStringLiteral("参照"), 628, 148, 50);
    auto* e2 = Button(p, "WorkDir2ListEditBtn", QStringLiteral("..."), 682, 148, 26);
    connect(e1, &QPushButton::clicked, this, [this] { EditHistory(WorkDirComboBox); });
    connect(e2, &QPushButton::clicked, this, [this] { EditHistory(WorkDir2ComboBox); });
    connect(WorkDirReferBtn, &QPushButton::clicked, this,
            [this] { SetWorkDir(WorkDirComboBox, QStringLiteral("１次分割")); });
    connect(WorkDir2ReferBtn, &QPushButton::clicked, this,
            [this] { SetWorkDir(WorkDir2ComboBox, QStringLiteral("２次分割")); });
}

void TTextProcessingForm::BuildMarkPage() {
    RLM_PageControl = Named(new QTabWidget(TabSheet_Mark), "RLM_PageControl");
    RLM_PageControl->setGeometry(4, 4, 700, 250);
    TabSheet_Mark1 = Named(new QWidget(), "TabSheet_Mark1");
    TabSheet_Mark2 = Named(new QWidget(), "TabSheet_Mark2");
    TabSheet_Mark3 = Named(new QWidget(), "TabSheet_Mark3");
    RLM_PageControl->addTab(TabSheet_Mark1, QStringLiteral("重複行ブロック"));
    RLM_PageControl->addTab(TabSheet_Mark2, QStringLiteral("重複行"));
    RLM_PageControl->addTab(TabSheet_Mark3, QStringLiteral("重複項目"));
    // The marks' check boxes (stem of the stored value, control name, caption) and text boxes.
    struct TCheckDef {
        const char *Stem, *Name;
        const char* Caption;
    };
    struct TBoxDef {
        const char *Stem, *Caption;
        uint8_t Kind;
    };
    struct TGroupDef {
        QWidget* Page;
        std::vector<TCheckDef> Checks;
        std::vector<TBoxDef> Boxes;
    };
    // A stem is also a storage name: a check box is kept in the registry as stem plus _CH, a text
    // box as stem plus _CB, and its history in a file named after the stem. Renaming a stem
    // therefore cuts the user off from the saved value. A check box and a text box may share a
    // stem, as RLM_Pre does, because the endings differ.
    const TGroupDef groups[] = {
        {TabSheet_Mark1,
         {{"RLBM_Use", "RLBM_UseCheck", "有効(&R)"},
          {"RLBM_Number", "RLBM_NumberCheck", "重複行ブロック番号(&T)"},
          {"RLBM_Thousand", "RLBM_ThousandCheck", "番号の3桁区切り(&Y)"},
          {"RLBM_Number_Forward", "RLBM_Number_ForwardCheck", "前方(&U)"},
          {"RLBM_Pre", "RLBM_Pre_Check", "重複行ブロック先頭の行頭(&I)"},
          {"RLBM_Back", "RLBM_Back_Check", "重複行ブロック最後の行末(&K)"},
          {"RLBM_Singular", "RLBM_Singular_Check", "1行でも有効(&B)"}},
         {{"RLBM_Number_Pre", "番号の前置文字(&G) :", ltTP_RLBM_Number_Pre},
          {"RLBM_Number_Back", "番号の後置文字(&H) :", ltTP_RLBM_Number_Back},
          {"RLBM_Pre", "", ltTP_RLBM_Pre},
          {"RLBM_Back", "", ltTP_RLBM_Back}}},
        {TabSheet_Mark2,
         {{"RLM_Use", "RLM_UseCheck", "有効(&R)"},
          {"RLM_Number", "RLM_NumberCheck", "重複行番号(&T)"},
          {"RLM_Thousand", "RLM_ThousandCheck", "番号の3桁区切り(&Y)"},
          {"RLM_Number_Forward", "RLM_Number_ForwardCheck", "前方(&U)"},
          {"RLM_Pre", "RLM_Pre_Check", "重複行の行頭(&I)"},
          {"RLM_Back", "RLM_Back_Check", "重複行の行末(&K)"},
          {"RLM_Empty", "RLM_Empty_Check", "重複行データ削除(&B)"},
          {"RLM_LineNumber", "RLM_LineNumber_Check", "行番号(&X)"},
          {"RLM_LN_Thousand", "RLM_LN_Thousand_Check", "3桁区切り(&C)"}},
         {{"RLM_Number_Pre", "番号の前置文字(&G) :", ltTP_RLM_Number_Pre},
          {"RLM_Number_Back", "番号の後置文字(&H) :", ltTP_RLM_Number_Back},
          {"RLM_Pre", "", ltTP_RLM_Pre},
          {"RLM_Back", "", ltTP_RLM_Back},
          {"RLM_LN_Back", "後置文字(&V) :", ltTP_RLM_LN_Back}}},
        {TabSheet_Mark3,
         {{"RFM_Use", "RFM_UseCheck", "有効(&R)"},
          {"RFM_Number", "RFM_NumberCheck", "重複項目番号(&T)"},
          {"RFM_Thousand", "RFM_ThousandCheck", "番号の3桁区切り(&Y)"},
          {"RFM_Number_Forward", "RFM_Number_ForwardCheck", "前方(&U)"},
          {"RFM_Pre", "RFM_Pre_Check", "重複項目の先頭(&I)"},
          {"RFM_Back", "RFM_Back_Check", "重複項目の最後(&K)"},
          {"RFM_Empty", "RFM_Empty_Check", "重複項目データ削除(&B)"}},
         {{"RFM_Number_Pre", "番号の前置文字(&G) :", ltTP_RFM_Number_Pre},
          {"RFM_Number_Back", "番号の後置文字(&H) :", ltTP_RFM_Number_Back},
          {"RFM_Pre", "", ltTP_RFM_Pre},
          {"RFM_Back", "", ltTP_RFM_Back}}},
    };
    for (const TGroupDef& g : groups) {
        int y = 8;
        for (const TCheckDef& c : g.Checks) {
            // The captions hold Japanese and must be decoded as UTF-8; the stems and control names
            // are plain ASCII, for which Latin-1 is enough.
            QCheckBox* box = Check(g.Page, c.Name, QString::fromUtf8(c.Caption), 8, y);
            FMarkChecks.emplace_back(box, QString::fromLatin1(c.Stem) + QStringLiteral("_CH"));
            y += 22;
        }
        // The text boxes form a second column from the top again, 30 pixels apart where the check
        // boxes are 22 apart, so the rows of the two columns do not line up.
        y = 8;
        for (const TBoxDef& b : g.Boxes) {
            const QString stem = QString::fromLatin1(b.Stem);
            if (*b.Caption) Label(g.Page, "", QString::fromUtf8(b.Caption), 240, y + 2, 130);
            auto* box = new TM_ComboBox(g.Page);
            box->setObjectName(stem + QStringLiteral("_ComboBox"));
            box->setEditable(true);
            box->setGeometry(372, y, 220, 24);
            auto* edit = new QPushButton(QStringLiteral("..."), g.Page);
            edit->setObjectName(stem + QStringLiteral("_ListEditBtn"));
            edit->setAutoDefault(false);
            edit->setGeometry(596, y, 26, 24);
            // The pointer is captured by value because the variable ends with this pass of the
            // loop. EditHistory later finds the box's file and list kind by comparing this pointer
            // with the entries of HistoryBoxes.
            connect(edit, &QPushButton::clicked, this, [this, box] { EditHistory(box); });
            FMarkBoxes.push_back({box, stem, b.Kind});
            y += 30;
        }
    }
    // This box belongs to the outer page and stands below the inner tabs, which end at y 254, so
    // it stays in sight whichever mark tab is chosen.
    RL_Only_Output_Check =
        Check(TabSheet_Mark, "RL_Only_Output_Check", QStringLiteral("重複行のみ出力(&Z)"), 8, 258);
    connect(RL_Only_Output_Check, &QCheckBox::clicked, this, [this] { SetTitle(); });
}

void TTextProcessingForm::BuildCSVPage() {
    QWidget* p = TabSheet_CSV;
    Label(p, "FieldStaticText", QStringLiteral("項目(&F)："), 12, 12, 80);
    FieldUpDown = UpDown(p, "FieldUpDown", 1, 32768, 1, 1, 94, 10);
    Label(p, "FieldCountStaticText", QStringLiteral("項目数(&C)："), 12, 42, 80);
    FieldCountUpDown = UpDown(p, "FieldCountUpDown", 1, 32768, 1, 1, 94, 40);
    DelimiterBtn = Button(p, "DelimiterBtn", QStringLiteral("区切り文字(&T) → "), 12, 74, 130);
    DelimiterLabel = Label(p, "DelimiterLabel", QString(), 150, 76, 80);
    connect(DelimiterBtn, &QPushButton::clicked, this, [this] { DelimiterBtnClick(); });
}

void TTextProcessingForm::BuildMenus() {
    ShortCutMenu = new QMenu(this);
    ShortCutMenu->setObjectName(QStringLiteral("ShortCutMenu"));
    const auto item = [this](const char* Name, const QString& Caption, const QKeySequence& Key, auto Slot) {
        QAction* a = ShortCutMenu->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        a->setShortcut(Key);
        a->setShortcutContext(Qt::WindowShortcut);
        // The action is added to the dialog as well as to the menu. A window shortcut needs a
        // widget of that window to belong to, and the popup menu alone would not make the keys
        // work while it is closed.
        addAction(a);
        connect(a, &QAction::triggered, this, Slot);
        return a;
    };
    QAction* ok = item("OkPopItem", QStringLiteral("OK(&/)"), QKeySequence(Qt::Key_F2), [this] {
        // F2 presses the button instead of calling OkBtnClick, so the key does nothing while OK is
        // disabled.
        if (OkBtn->isEnabled()) OkBtn->click();
    });
    ok->setEnabled(true);
    item("NextProjectPopItem", QStringLiteral("次のプロジェクト(&N)"), QKeySequence(Qt::Key_F3),
         [this] { ChangeProjectComboBox(true); });
    item("PrevProjectPopItem", QStringLiteral("前のプロジェクト(&B)"), QKeySequence(Qt::SHIFT | Qt::Key_F3),
         [this] { ChangeProjectComboBox(false); });
    item("ChangeProcessTypePopItem", QStringLiteral("テキスト処理切替(&C)"), QKeySequence(Qt::Key_F4),
         [this] { ChangeProcessType(); });
    item("FileChangePopItem", QStringLiteral("ファイル切替(&F)"), QKeySequence(Qt::Key_F5),
         [this] { FileChangeBtnClick(); });
    item("ViewFilePopItem_F8", QStringLiteral("ファイルを見る(&V)"), QKeySequence(Qt::Key_F8),
         [this] { ViewFile_ItemIndex(); });
    item("DeleteAllProjectsPopItem", QStringLiteral("全プロジェクト削除(&D)"),
         QKeySequence(Qt::CTRL | Qt::Key_F10), [this] { DeleteAll_ProjectName(); });
    item("HelpPopItem", QStringLiteral("ヘルプ(&H)"), QKeySequence(Qt::Key_F1), [this] { HelpBtn->click(); });
    item("WorkFolderPopItem", QStringLiteral("ワークフォルダを開く(&W)"),
         QKeySequence(Qt::CTRL | Qt::Key_F11), [this] { ConfirmCurrentProjectWorkDirPopItemClick(); });
}

// ---------------------------------------------------------------- process types and title

void TTextProcessingForm::SetPageVisible(QWidget* Page, bool Visible) {
    const int at = TP_PageControl->indexOf(Page);
    // A page already in the wanted state is left alone. Callers can therefore repeat the request
    // freely, as SetControlsByProcessType does, without a page being inserted twice or the current
    // tab being disturbed.
    if (Visible == (at >= 0)) return;
    if (!Visible) {
        // removeTab takes the page out of the tab row without deleting it. Its controls keep their
        // values, and RegisRead, RegisWrite and the title can go on using them while the page is
        // hidden.
        TP_PageControl->removeTab(at);
        return;
    }
    // Shown pages keep the designed order.
    int insertAt = 0;
    // insertAt counts the visible pages that come before the wanted one. To show the CSV page
    // while the file, compare and both option pages are visible and the mark page is not, the
    // count reaches 4 and CSV becomes the fifth tab.
    for (const auto& [w, caption] : FPages) {
        if (w == Page) {
            TP_PageControl->insertTab(insertAt, Page, caption);
            return;
        }
        if (TP_PageControl->indexOf(w) >= 0) ++insertAt;
    }
}

bool TTextProcessingForm::PageShown(QWidget* Page) const {
    return TP_PageControl->indexOf(Page) >= 0;
}

void TTextProcessingForm::SetVisible_CharCode_Method() {
    // Controls put out of sight are hidden: a child far to the right would widen the pages.
    const bool convert = ProcessType == 6;
    for (QWidget* w :
         std::initializer_list<QWidget*>{MethodStaticText, MethodComboBox, CalcFileSizeBtn, UseDivide2Check,
                                         Divide2StaticText, Divide2ComboBox, CheckDivideN_Btn})
        w->setVisible(!convert);
    // The conversion controls use the same row as the method controls, so the two sets must be
    // switched in opposite directions; both visible at once would overlap.
    ChangeCharCodeStaticText->setVisible(convert);
    ChangeCharCodeComboBox->setVisible(convert);
    LayoutFilePage();
}

void TTextProcessingForm::LayoutFilePage() {
    // The layout touches the controls of the whole file page, so it waits until both the list and
    // the label exist.
    if (!FilesListView || !FieldIndexLabel) return;
    const int w = TabSheet_File->width(), h = TabSheet_File->height();
    // The two control rows hang from the bottom edge. A page 362 high puts them at 300 and 330 and
    // leaves the list 252. Under 182 the first row stops at 120, so the list does not shrink to
    // nothing and the rows run out of sight at the bottom instead.
    const int methodTop = std::max(120, h - 62), secondTop = methodTop + 30;
    FilesListView->setGeometry(8, 40, std::max(100, w - 16), std::max(60, methodTop - 48));
    // Along each row a control stands after the one before it, as wide as the dialog made it.
    MethodStaticText->move(12, methodTop + 2);
    MethodComboBox->move(RightOf(MethodStaticText, 3, 95), methodTop);
    CalcFileSizeBtn->move(MethodComboBox->x() + MethodComboBox->width() + 10, methodTop);
    UseDivide2Check->move(MethodComboBox->x(), secondTop + 2);
    Divide2StaticText->move(RightOf(UseDivide2Check, 4, 220), secondTop + 2);
    Divide2ComboBox->move(RightOf(Divide2StaticText, 4, 295), secondTop);
    CheckDivideN_Btn->move(RightOf(Divide2ComboBox, 10, 415), secondTop);
    ChangeCharCodeStaticText->move(12, methodTop + 2);
    ChangeCharCodeComboBox->move(RightOf(ChangeCharCodeStaticText, 3, 147), methodTop);
    // Both labels keep to the right edge, 140 pixels in, but do not go left of 560, where they
    // would run into the controls of the rows on a narrow page.
    DelimiterALabel->move(std::max(560, w - 140), methodTop + 2);
    FieldIndexLabel->move(std::max(560, w - 140), secondTop + 2);
}

void TTextProcessingForm::Delimiter_FieldLabel(bool Visible) {
    DelimiterALabel->setVisible(Visible);
    FieldIndexLabel->setVisible(Visible);
}

void TTextProcessingForm::ShowMarkTabSheet() {
    SetPageVisible(TabSheet_Mark, ProcessType == 1 || ProcessType == 4);
    // The tab for repeated fields makes sense only for type 4. Testing its present index keeps it
    // from being added twice, and as it is the last of the three, appending it restores the
    // designed order.
    const int at = RLM_PageControl->indexOf(TabSheet_Mark3);
    if (ProcessType == 4 && at < 0)
        RLM_PageControl->addTab(TabSheet_Mark3, QStringLiteral("重複項目"));
    else if (ProcessType != 4 && at >= 0)
        RLM_PageControl->removeTab(at);
}

void TTextProcessingForm::SetControlsByProcessType() {
    // The steps build on each other: the file mode is settled first, then the pages, then the
    // quotation option, and the title comes last because it reads the results of all of them.
    ReportErrors(kUnit, "SetControlsByProcessType", this, [&] {
        // 1.
        SetVisible_CharCode_Method();
        // 2.
        switch (ProcessType) {
        case 1:
        case 4:
            TempCaption = QStringLiteral("重複行マーク");
            DelPriorityRadioGroup->setEnabled(true);
            SortRadioGroup->setEnabled(false);
            break;
        case 2:
        case 5:
            TempCaption = QStringLiteral("並び替え");
            // Sorting takes a single file, so a switch to a sort type in multiple mode turns the
            // mode back. CanChangeFileType refuses only the way out of single mode, so this call
            // is let through and shows no message.
            if (!IsSingleFile) FileChangeBtnClick();
            DelPriorityRadioGroup->setEnabled(false);
            SortRadioGroup->setEnabled(true);
            break;
        case 6:
            TempCaption = QStringLiteral("文字コード変換");
            DelPriorityRadioGroup->setEnabled(false);
            SortRadioGroup->setEnabled(false);
            break;
        default:
            TempCaption = QStringLiteral("重複行削除");
            DelPriorityRadioGroup->setEnabled(true);
            SortRadioGroup->setEnabled(false);
        }
        // 3.
        SetPageVisible(TabSheet_File, true);
        SetPageVisible(TabSheet_CompareStr, ProcessType != 6);
        SetPageVisible(TabSheet_Opt1, ProcessType != 6);
        SetPageVisible(TabSheet_Opt2, true);
        SetPageVisible(TabSheet_Mark, ProcessType == 1 || ProcessType == 4);
        SetPageVisible(TabSheet_CSV, ProcessType >= 3 && ProcessType <= 5);
        Delimiter_FieldLabel(ProcessType >= 3 && ProcessType <= 5);
        // 4.
        if (ProcessType >= 3 && ProcessType <= 5) {
            // Field processing has to read quoted fields, so the option is forced on and locked.
            // setChecked does not send clicked, so DoUseDblQuart keeps the user's choice: unticked
            // under type 0, the box shows ticked under type 4 and unticked again back at type 0.
            UseDblQuartCheck->setChecked(true);
            UseDblQuartCheck->setEnabled(false);
            DeleteEmptyFieldLineCheck->setEnabled(true);
        } else {
            UseDblQuartCheck->setChecked(DoUseDblQuart);
            UseDblQuartCheck->setEnabled(true);
            DeleteEmptyFieldLineCheck->setEnabled(false);
        }
        // 5.
        SortRadioGroupClick();
        // 6.
        SetTitle();
    });
}

void TTextProcessingForm::SortRadioGroupClick() {
    SetTitle();
    const bool sortType = ProcessType == 2 || ProcessType == 5;
    const bool random = SortRadioGroup->ItemIndex() == 2;
    // A random order compares nothing, so the compare method and the removal of repeated lines are
    // disabled with it. Both tests include sortType because the group keeps its choice under other
    // types, where a leftover random setting must have no effect.
    CompareStrTypeComboBox->setEnabled(!(sortType && random));
    DRLCheck->setEnabled(sortType && !random);
    SetPageVisible(TabSheet_Random, sortType && random);
}

// Only shows the mode it is given; IsSingleFile itself is changed by the caller. The callers run
// SetTitle afterwards to replace the short caption set by this method.
void TTextProcessingForm::ChangeFileType(bool Single) {
    const QString kind = Single ? QStringLiteral("単一") : QStringLiteral("複数");
    setWindowTitle(GetCaption(TempCaption + QStringLiteral(" ： ") + kind + QStringLiteral("ファイル")));
    FileChangeBtn->setText(kind + QStringLiteral("ファイル(F5)"));
}

QString TTextProcessingForm::TitleText() const {
    static const QStringList sortTitles = {QStringLiteral("昇順"), QStringLiteral("降順"),
                                           QStringLiteral("ランダム")};
    // ItemIndex can be -1 when nothing is chosen, and the value is used below to index sortTitles
    // directly, so it is raised to 0.
    const int sort = std::max(0, SortRadioGroup->ItemIndex());
    const bool sortType = ProcessType == 2 || ProcessType == 5;
    const bool random = sortType && sort == 2;
    // 1.
    QString s = QStringLiteral("[テキスト処理]  ");
    // A random order does not look at the field, so the field sort is announced under the name of
    // the line sort.
    if (ProcessType == 5 && random)
        s += QStringLiteral("行 > 並び替え");
    else
        s += ProcessItems().value(ProcessType);
    if (sortType) s += QStringLiteral(" - ") + sortTitles[sort];
    // 2.
    if (ProcessType != 6 && !random)
        s += QStringLiteral(" - ") +
             CompareShortNames().value(std::max(0, CompareStrTypeComboBox->currentIndex()));
    // 3.
    s += IsSingleFile ? QStringLiteral("：単一ファイル") : QStringLiteral("：複数ファイル");
    // 4.
    if (ProcessType == 6) return s;
    // Index 0 means one pass, and index n means 2 to the power n parts. The second division starts
    // at 2 parts, so its index gets 1 added: method index 3 with second index 1 gives 8 and 4. The
    // order of the items in both boxes therefore decides the numbers shown.
    const int method = MethodComboBox->currentIndex();
    if (method <= 0)
        s += QStringLiteral("：単一処理");
    else if (UseDivide2Check->isChecked())
        s += u'：' + PowerCount(int64_t(1) << method) + QStringLiteral(" - ") +
             PowerCount(int64_t(1) << (std::max(0, Divide2ComboBox->currentIndex()) + 1)) +
             QStringLiteral(" 分割");
    else
        s += u'：' + PowerCount(int64_t(1) << method) + QStringLiteral(" 分割");
    // 5.
    if (sortType && !random)
        s += DRLCheck->isChecked() ? QStringLiteral("：重複行削除") : QStringLiteral("：重複行不削除");
    else if (!sortType) {
        static const QStringList priorities = {QStringLiteral("前方優先"), QStringLiteral("後方優先"),
                                               QStringLiteral("前後不問")};
        s += u'：' + priorities.value(std::max(0, DelPriorityRadioGroup->ItemIndex()));
    }
    // 6.
    s += DeleteEmptyLineCheck->isChecked() ? QStringLiteral("：空行削除") : QStringLiteral("：空行不削除");
    // 7.
    if (UseDblQuartCheck->isChecked()) s += QStringLiteral("：CSV");
    return s;
}

void TTextProcessingForm::SetTitle() {
    // Handlers connected while the pages are being built may ask for the title before these
    // controls exist, and TitleText uses them without testing.
    if (!FilesListView || !SortRadioGroup || !MethodComboBox || !DelPriorityRadioGroup) return;
    setWindowTitle(GetCaption(TitleText()));
}

void TTextProcessingForm::DelimiterBtnClick() {
    // Both fields are set before GetDelimiter is called, so they are in place while it runs. Its
    // return value becomes the delimiter, and ShowDelimiter then brings both labels up to date.
    CSV_DelimiterDatas().TempCSV_DelimiterShowType = csvdsTextProcessing;
    CSV_DelimiterDatas().TempStandardForm = this;
    UseDelimiter = GetDelimiter(UseDelimiter, this);
    ShowDelimiter();
}

void TTextProcessingForm::ShowDelimiter() {
    // The code is shown in hexadecimal without leading zeros: 44 appears as 0x2C and 9 as 0x9.
    // Only the digits are put in capitals, so the x stays small.
    const QString code = QStringLiteral("0x") + QString::number(UseDelimiter, 16).toUpper();
    DelimiterLabel->setText(code);
    DelimiterALabel->setText(QStringLiteral("区切り ： ") + code);
}

void TTextProcessingForm::ProcessComboBoxChange() {
    ReportErrors(kUnit, "ProcessComboBoxChange", this, [&] {
        // A box without a chosen item reports -1, which would become 255 in the byte and lead far
        // outside IsSingleFiles in the next line.
        ProcessType = static_cast<uint8_t>(std::max(0, ProcessComboBox->currentIndex()));
        // Each type remembers its own file mode, and the switch is made only if the new type's
        // mode differs from the present one. ProcessType must already hold the new type, because
        // FileChangeBtnClick checks it and stores the mode under it.
        if (IsSingleFiles[ProcessType] != IsSingleFile) FileChangeBtnClick();
        SetControlsByProcessType();
        ShowMarkTabSheet();
    });
}

void TTextProcessingForm::ChangeProcessType() {
    ReportErrors(kUnit, "ChangeProcessType", this, [&] {
        // Steps through the types in a ring: 5 goes to 6, and 6 goes back to 0.
        ProcessType = ProcessType >= 6 ? 0 : ProcessType + 1;
        ProcessComboBox->setCurrentIndex(ProcessType);
        SetControlsByProcessType();
    });
}

void TTextProcessingForm::ProcessLevelComboBoxChange() {
    // The number of a divided part is asked for only at level 1, the divided sort; at the other
    // levels its label and box are hidden.
    const bool divided = ProcessLevelComboBox->currentIndex() == 1;
    DivideProcessNoLabel->setVisible(divided);
    DivideProcessNoEdit->setVisible(divided);
}

bool TTextProcessingForm::CanChangeFileType(bool Explain) {
    // Only the step from single to multiple is barred, and only for the two sort types. The way
    // back stays open, which SetControlsByProcessType relies on. With Explain false the same
    // answer comes without a message.
    if ((ProcessType == 2 || ProcessType == 5) && IsSingleFile) {
        if (Explain)
            MessageDlgCenterPos(
                QStringLiteral(
                    "「並び替え」の場合は\r\n単一ファイルから複数ファイルに\r\n切り替えることはできませ"
                    "ん。\r\n\r\n複数ファイルに対しては\r\n「重複行削除」、「重複行マーク」はで"
                    "きますが、\r\n「並び替え」はできません。"),
                mtInformation, mbOKOnly, mbOK, this);
        return false;
    }
    return true;
}

void TTextProcessingForm::FileChangeBtnClick() {
    ReportErrors(kUnit, "FileChangeBtnClick", this, [&] {
        if (!CanChangeFileType(true)) return;
        IsSingleFile = !IsSingleFile;
        ChangeFileType(IsSingleFile);
        // The new mode is kept under the current type, so that ProcessComboBoxChange finds it
        // again when the user returns to that type.
        if (ProcessType < IsSingleFiles.size()) IsSingleFiles[ProcessType] = IsSingleFile;
        SetTitle();
    });
}

void TTextProcessingForm::CloseBtnClick() {
    repaint();
    // The result must be cleared before close, because closeEvent reads it to decide what is saved
    // and which answer a modal caller gets.
    TextProcessingResult = false;
    ResultCharCode = ccNone;
    close();
}

void TTextProcessingForm::reject() {
    // Closing runs through here as well: a job OK has accepted keeps its result.
    if (!FClosing) {
        TextProcessingResult = false;
        ResultCharCode = ccNone;
    }
    // Goes through close so that leaving with Escape runs the same saving in closeEvent as the
    // close button does.
    close();
}

// ---------------------------------------------------------------- histories

std::vector<TTextProcessingForm::THistoryBox> TTextProcessingForm::HistoryBoxes() const {
    // The one table of boxes with a history: the file, whether upper and lower case count as
    // different, and the kind passed to the list editor. Loading, saving, updating and editing all
    // walk it, so a new box needs an entry only here. The pages must be built before the first
    // call, since the pointers are read when the table is made.
    std::vector<THistoryBox> boxes = {
        {CompareFormatComboBox, QStringLiteral("TP_CompareFormatComboBox.cbl"), true, ltTP_CompareFormat},
        {WorkDirComboBox, QStringLiteral("TP_WorkDirComboBox.cbl"), false, ltTP_WorkDir},
        {WorkDir2ComboBox, QStringLiteral("TP_WorkDir2ComboBox.cbl"), false, ltTP_WorkDir2}};
    // The mark boxes derive their file from the stem: RLM_Pre becomes TP_RLM_Pre_ComboBox.cbl.
    // They follow whatever BuildMarkPage put in FMarkBoxes.
    for (const auto& [box, stem, kind] : FMarkBoxes)
        boxes.push_back({box, QStringLiteral("TP_") + stem + QStringLiteral("_ComboBox.cbl"), true, kind});
    boxes.push_back({RandomSeedComboBox, QStringLiteral("TP_RandomSeedComboBox.cbl"), true, ltTP_RandomSeed});
    boxes.push_back(
        {RandomSeedStrComboBox, QStringLiteral("TP_RandomSeedStrComboBox.cbl"), true, ltTP_RandomSeedStr});
    return boxes;
}

void TTextProcessingForm::LoadTextComboBoxes() {
    ReportErrors(kUnit, "LoadTextComboBoxes", this, [&] {
        for (const THistoryBox& h : HistoryBoxes())
            LoadTextComboBox(h.Box, GetComboBoxListDir() + h.File);
    });
}

void TTextProcessingForm::SaveTextComboBoxes() {
    ReportErrors(kUnit, "SaveTextComboBoxes", this, [&] {
        for (const THistoryBox& h : HistoryBoxes())
            SaveTextComboBox(h.Box, GetComboBoxListDir() + h.File);
    });
}

void TTextProcessingForm::SetTextComboBoxes() {
    for (const THistoryBox& h : HistoryBoxes())
        SetTextComboBox(h.Box, h.CaseSensitive);
}

// Opens the list editor of the main form for one box. A box that is not in the table, or a missing
// main form, ends the method without any effect.
void TTextProcessingForm::EditHistory(TM_ComboBox* Box) {
    for (const THistoryBox& h : HistoryBoxes()) {
        if (h.Box != Box) continue;
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        main->ShowListEditForm(h.ListKind, Box, this);
        // The list is written as soon as the editor returns, so the edit reaches the file without
        // waiting for the dialog to close.
        ReportErrors(kUnit, "EditHistory", this,
                     [&] { SaveTextComboBox(Box, GetComboBoxListDir() + h.File); });
        return;
    }
}

void TTextProcessingForm::SetWorkDir(TM_ComboBox* Box, const QString& Division) {
    ReportErrors(kUnit, "SetWorkDir", this, [&] {
        static const QStringList names = {
            QStringLiteral("行 > 重複行削除"),     QStringLiteral("行 > 重複行マーク"),
            QStringLiteral("行 > 並び替え"),       QStringLiteral("項目 > 重複行処理"),
            QStringLiteral("項目 > 重複行マーク"), QStringLiteral("項目 > 並び替え"),
            QStringLiteral("文字コード変換")};
        // The box's present text is handed over as the starting folder, and the same variable
        // receives the choice. When GetFolder returns false the method leaves before the box is
        // touched, so the old folder stays.
        QString dir = Box->currentText();
        if (!GetFolder(dir,
                       names.value(ProcessType) + u'：' + Division +
                           QStringLiteral("ワークフォルダを指定してください"),
                       QStringLiteral("TextProcessing"), this))
            return;
        // The stored folder ends in a slash: /tmp/work becomes /tmp/work/, while a path that
        // already has one is not given a second.
        if (!dir.endsWith(u'/')) dir += u'/';
        Box->setEditText(dir);
    });
}

// ---------------------------------------------------------------- life cycle

void TTextProcessingForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. The set-up below must not run then, or it would reset the selected row while the
    // user is working.
    if (Event->spontaneous()) return;
    ReportErrors(kUnit, "FormShow", this, [&] {
        // The project list is read at the first showing, not in the constructor. The flag is
        // cleared only after both calls, so an exception out of them leaves it set, and closeEvent
        // then does not write a list that was not fully read.
        if (FirstShowDlg) {
            LoadProjectInfoList();
            InitSetProjectComboBox();
        }
        FirstShowDlg = false;
        Add_FileSize_Method(false, false);
        // Position and size are read once in the life of the dialog; later showings keep the place
        // the user gave it. Opened also tells closeEvent that there is a position worth writing.
        if (!Opened) {
            StandardForm = EditorMainForm();
            ReadPosSize(QString(), 800, 500, true, true);
            Opened = true;
        }
        ShowMarkTabSheet();
        RandomSeedComboBoxChange();
        SetStrToRandomLabel();
        SetTitle();
        // The stored row is used only if the list still has it. With three files a stored 5 or -1
        // leads to the first row, and an empty list gets no selection.
        if (ItemIndex_Use >= 0 && ItemIndex_Use < FilesListView->Count())
            FilesListView->ItemIndex_Power(ItemIndex_Use);
        else if (FilesListView->Count() > 0)
            FilesListView->ItemIndex_Power(0);
        if (TP_PageControl->currentWidget() == TabSheet_File) FilesListView->setFocus();
    });
}

void TTextProcessingForm::closeEvent(QCloseEvent* Event) {
    // The base class and done below can lead back into closing. The flag lets such a second event
    // pass straight to the base, so the saving runs once for each closing.
    if (FClosing) {
        TDlgForm::closeEvent(Event);
        return;
    }
    FClosing = true;
    ReportErrors(kUnit, "FormClose", this, [&] {
        // The current texts are taken into the lists only when saving is ticked, and this must
        // come before the lists are written. The files themselves are written in either case, as
        // the lists may have been changed in other ways.
        if (SaveWhenClosingCheck->isChecked()) SetTextComboBoxes();
        SaveTextComboBoxes();
        if (TextProcessingResult || SaveWhenClosingCheck->isChecked()) {
            // RegisWrite deletes the whole key before writing, so it has to be the first of the
            // three writers; run later it would wipe out what RegisWriteB and RegisWriteA had
            // stored. If this block is skipped, the settings of the earlier session stay as they
            // were.
            RegisWrite();
            RegisWriteB();
        }
        // A dialog that never showed has not read the project list: it must not write it.
        if (!FirstShowDlg) {
            if (SaveWhenClosingCheck->isChecked()) SaveCurrentProjectInfoFile();
            SaveProjectInfoList();
        }
        // Runs whatever the tick says, so that unticking the save box is itself remembered, along
        // with the column widths and the list font.
        RegisWriteA();
        if (Opened) WritePosSize(QString());
    });
    TDlgForm::closeEvent(Event);
    // Gives exec its answer: Accepted only when a job was accepted. It comes after the base
    // handling so that its result is the last one set.
    if (isModal()) done(TextProcessingResult ? Accepted : Rejected);
    // The same dialog object may be shown and closed again, and a flag left set would make the
    // next closing skip all the saving.
    FClosing = false;
}

// ---------------------------------------------------------------- registry

void TTextProcessingForm::RegisRead() {
    ReportErrors(kUnit, "RegisRead", this, [&] {
        TRegistry* reg = AppRegistry();
        // The key is opened without being created. If there is none, as on a first start, the
        // controls keep the values they were built with.
        if (!reg || !reg->OpenKey(SelfRegPath_Common, false)) {
            IsSingleFiles[2] = IsSingleFiles[5] = true;
            return;
        }
        SaveWhenClosingCheck->setChecked(BoolRead(QStringLiteral("SaveWhenClosing_CH"), true));
        // Only widths that were stored are applied, so a column without an entry keeps its
        // designed width instead of getting the 100 used as a fallback.
        for (int i = 0; i < 7; ++i)
            if (reg->ValueExists(QStringLiteral("ColWidth_") + QString::number(i)))
                FilesListView->setColumnWidth(
                    i, IntegerRead(QStringLiteral("ColWidth_") + QString::number(i), 100));
        QString font;
        StringNameRead(QStringLiteral("FontName"), QStringLiteral("ＭＳ Ｐゴシック"), font);
        const int32_t size = IntegerRead(QStringLiteral("FontSize"), 10);
        // Sizes from 1 to 199 are accepted and anything else becomes 10. This also covers -1,
        // which QFont reports as the point size of a font that was set in pixels and which
        // RegisWriteA would then store.
        ListFont = QFont(font, size > 0 && size < 200 ? size : 10);
        FilesListView->setFont(ListFont);
        QString text;
        // The two totals are 64-bit numbers and are kept as text, since the integer values here
        // are read as 32-bit. Text that is not a number gives 0.
        StringNameRead(QStringLiteral("CalcTotalLineCount"), QStringLiteral("-1"), text);
        CalcTotalLineCount = text.toLongLong();
        StringNameRead(QStringLiteral("CalcTotalFileSize"), QStringLiteral("-1"), text);
        CalcTotalFileSize = text.toLongLong();
        // The spin boxes limit what is read: a stored cache size of 10 ends as 64, the lowest
        // value allowed, so the numeric settings need no range test of their own.
        CacheUpDown->setValue(IntegerRead(QStringLiteral("CacheSize"), 1024));
        Cache2UpDown->setValue(IntegerRead(QStringLiteral("Cache2Size"), 1024));
        ShowTime_100PerUpDown->setValue(IntegerRead(QStringLiteral("ShowTime_100Per"), 250));
        TimeIntervalUpDown->setValue(IntegerRead(QStringLiteral("TimeInterval"), 1));
        ShowWorkTimePerUpDown->setValue(IntegerRead(QStringLiteral("ShowWorkTimePercent"), 100));
        const int32_t type = IntegerRead(QStringLiteral("ProcessType"), 0);
        // The type is used as an index into IsSingleFiles and compared in many places, so a stored
        // number outside 0 to 6 falls back to 0.
        ProcessType = type >= 0 && type <= 6 ? static_cast<uint8_t>(type) : 0;
        ProcessComboBox->setCurrentIndex(ProcessType);
        // Restores a box by index and falls back to the default if the stored index no longer fits
        // its list. An index of 5 for LEC_Add_ComboBox with its three items gives 0.
        const auto index = [&](QComboBox* Box, const char* Name, int Default) {
            const int32_t v = IntegerRead(QString::fromLatin1(Name), Default);
            Box->setCurrentIndex(v >= 0 && v < Box->count() ? v : Default);
        };
        index(ProcessLevelComboBox, "ProcessLevel", 0);
        ProcessLevelComboBoxChange();
        StringNameRead(QStringLiteral("ProjectTitle"), QString(), InitProjectTitle);
        StringNameRead(QStringLiteral("DivideProcessNo_Str"), QStringLiteral("0"), text);
        DivideProcessNoEdit->setText(text);
        IsSingleFile = BoolRead(QStringLiteral("IsSingleFile"), true);
        for (int i = 0; i < 7; ++i)
            IsSingleFiles[i] = BoolRead(QString::number(i) + QStringLiteral("IsSingleFile"), true);
        // Overrides whatever was stored for the two sort types, which take a single file.
        // ProcessComboBoxChange depends on this when it compares the slots with the present mode.
        IsSingleFiles[2] = IsSingleFiles[5] = true;
        ItemIndex_Use = IntegerRead(QStringLiteral("ItemIndex_Use"), -1);
        index(MethodComboBox, "MethodType_CBI", 0);
        UseDivide2Check->setChecked(BoolRead(QStringLiteral("UseDivide2_CH"), false));
        index(Divide2ComboBox, "Divide2_CBI", 0);
        index(ChangeCharCodeComboBox, "ChangeCharCode_CBI", 0);
        DelPriorityRadioGroup->SetItemIndex(IntegerRead(QStringLiteral("DeletePriority_RGI"), 0));
        SortRadioGroup->SetItemIndex(IntegerRead(QStringLiteral("Sort_RGI"), 0));
        ShowLevelRadioGroup->SetItemIndex(IntegerRead(QStringLiteral("ShowLevel_RGI"), 2));
        DeleteEmptyLineCheck->setChecked(BoolRead(QStringLiteral("DeleteEmptyLine_CH"), false));
        UseDblQuartCheck->setChecked(BoolRead(QStringLiteral("UseDblQuart_CH"), false));
        // The tick just restored is what the box last showed, which types 3 to 5 may have forced.
        // This second value is the user's own choice, and SetControlsByProcessType sets the box
        // from it for the other types.
        DoUseDblQuart = BoolRead(QStringLiteral("TempUseDblQuart"), false);
        LEC_Add_Check->setChecked(BoolRead(QStringLiteral("LEC_Add_CH"), false));
        index(LEC_Add_ComboBox, "LEC_Add_CBI", 0);
        HeaderCheck->setChecked(BoolRead(QStringLiteral("Header_CH"), false));
        DeleteEmptyFieldLineCheck->setChecked(BoolRead(QStringLiteral("DeleteEmptyFieldLine_CH"), false));
        ShowOutputCheck->setChecked(BoolRead(QStringLiteral("ShowOutput_CH"), true));
        ConfirmDeletePopItem->setChecked(BoolRead(QStringLiteral("ConfirmDelete"), true));
        for (auto [c, n] : CompareChecks())
            c->setChecked(BoolRead(QString::fromLatin1(n) + QStringLiteral("_CH"), false));
        DRLCheck->setChecked(BoolRead(QStringLiteral("DRL_CH"), false));
        const int32_t delimiter = IntegerRead(QStringLiteral("UseDelimiter"), 44);
        // The delimiter is kept in one byte and must be a 7-bit code; a stored number outside 0 to
        // 127 becomes 44.
        UseDelimiter = delimiter >= 0 && delimiter <= 0x7F ? static_cast<uint8_t>(delimiter) : 44;
        ShowDelimiter();
        index(CompareStrTypeComboBox, "CompareStrType_CBI", 0);
        const auto comboText = [&](QComboBox* Box, const char* Name) {
            QString v;
            StringNameRead(QString::fromLatin1(Name), QString(), v);
            // A box that already got a text from its history file keeps it, and an empty stored
            // value changes nothing. Otherwise an editable box takes the stored text as it is,
            // while a fixed list can only choose an item that matches exactly, including case;
            // without a match it stays unchanged.
            if (!Box->currentText().isEmpty() || v.isEmpty()) return;
            if (Box->isEditable())
                Box->setEditText(v);
            else if (const int at = Box->findText(v, Qt::MatchExactly | Qt::MatchCaseSensitive); at >= 0)
                Box->setCurrentIndex(at);
        };
        comboText(CompareFormatComboBox, "CompareFormat_CB");
        comboText(WorkDirComboBox, "WorkDir_CB");
        comboText(WorkDir2ComboBox, "WorkDir2_CB");
        QString seed;
        StringNameRead(QStringLiteral("RandomSeed_CB"), QString(), seed);
        if (RandomSeedComboBox->currentText().isEmpty() && !seed.isEmpty()) {
            const int at = RandomSeedComboBox->findText(seed, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (at >= 0) RandomSeedComboBox->setCurrentIndex(at);
        }
        comboText(RandomSeedStrComboBox, "RandomSeedStr_CB");
        FieldUpDown->setValue(IntegerRead(QStringLiteral("Field"), 1));
        FieldCountUpDown->setValue(IntegerRead(QStringLiteral("FieldCount"), 1));
        RL_Only_Output_Check->setChecked(BoolRead(QStringLiteral("RL_Only_Output_CH"), false));
        for (const auto& [box, stem, kind] : FMarkBoxes) {
            QString v;
            StringNameRead(stem + QStringLiteral("_CB"), QString(), v);
            // The marks are set without the tests in comboText, so an empty stored mark really
            // empties the box, whatever the history file had left in it.
            box->setEditText(v);
        }
        for (const auto& [check, name] : FMarkChecks)
            check->setChecked(BoolRead(name, false));
        RandomMethodRadioGroup->SetItemIndex(IntegerRead(QStringLiteral("RandomMethod_RGI"), 0));
        RandomRepeatCheck->setChecked(BoolRead(QStringLiteral("RandomRepeat_CH"), false));
        RandomSeedEveryTimeCheck->setChecked(BoolRead(QStringLiteral("RandomSeedEveryTime_CH"), false));
        RandomRepeatNumberUpDown->setValue(IntegerRead(QStringLiteral("RandomRepeatNumber"), 1));
        RandomSeedCheck->setChecked(BoolRead(QStringLiteral("RandomSeed_CH"), false));
        StringNameRead(QStringLiteral("RandomSeedNumber"), QString(), text);
        RandomSeedNumberEdit->SetEditText(text);
        StringNameRead(QStringLiteral("RandomSeedDate"), QStringLiteral("2000/01/01"), text);
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
        // A date that cannot be read gives 1 January 2000, the same day as the default text.
        RandomSeedYMDPicker->setDate(date.isValid() ? date : QDate(2000, 1, 1));
        StringNameRead(QStringLiteral("RandomSeedTime"), QStringLiteral("00:00"), text);
        QTime time = QTime::fromString(text, QStringLiteral("H:mm:ss"));
        // RegisWriteB stores the time with seconds, but the default text 00:00 has none and fails
        // the first pattern. The second pattern accepts the shorter form, and midnight is used if
        // both fail.
        if (!time.isValid()) time = QTime::fromString(text, QStringLiteral("H:mm"));
        RandomSeedHMPicker->setTime(time.isValid() ? time : QTime(0, 0));
        // The output-name options are read by a function that gets the path and not the open key,
        // so this key is closed before the call. RegisWriteB keeps the same order.
        reg->CloseKey();
        OtherFileName_RegisRead(SelfRegPath_Common, OtherFileName_Info);
    });
}

std::vector<std::pair<QCheckBox*, const char*>> TTextProcessingForm::CompareChecks() const {
    // Reading and writing share this table, so a box and its value name cannot drift apart. The
    // stored name gets _CH added: IGNORECASE becomes IGNORECASE_CH.
    return {{IGNORECASE_Check, "IGNORECASE"},
            {IGNOREKANATYPE_Check, "IGNOREKANATYPE"},
            {IGNORENONSPACE_Check, "IGNORENONSPACE"},
            {IGNORESYMBOLS_Check, "IGNORESYMBOLS"},
            {IGNOREWIDTH_Check, "IGNOREWIDTH"},
            {STRINGSORT_Check, "STRINGSORT"},
            {LOCALE_SYSTEM_DEFAULT_Check, "LOCALE_SYSTEM_DEFAULT"}};
}

void TTextProcessingForm::RegisWrite() {
    ReportErrors(kUnit, "RegisWrite", this, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg) return;
        // Deleting the key first clears out values that are no longer written. It also removes
        // everything the other two writers own, so RegisWrite must be followed by both of them, as
        // in closeEvent.
        reg->DeleteKey(SelfRegPath_Common);
        if (!reg->OpenKey(SelfRegPath_Common, true)) return;
        reg->WriteString(QStringLiteral("CompareFormat_CB"), CompareFormatComboBox->currentText());
        reg->WriteString(QStringLiteral("WorkDir_CB"), WorkDirComboBox->currentText());
        reg->WriteString(QStringLiteral("WorkDir2_CB"), WorkDir2ComboBox->currentText());
        reg->WriteString(QStringLiteral("RandomSeed_CB"), RandomSeedComboBox->currentText());
        // The seed text is cut to its first 256 UTF-16 units; a longer one comes back shortened at
        // the next start.
        reg->WriteString(QStringLiteral("RandomSeedStr_CB"), RandomSeedStrComboBox->currentText().left(256));
        for (const auto& [box, stem, kind] : FMarkBoxes)
            reg->WriteString(stem + QStringLiteral("_CB"), box->currentText());
        reg->CloseKey();
    });
}

void TTextProcessingForm::RegisWriteB() {
    ReportErrors(kUnit, "RegisWriteB", this, [&] {
        TRegistry* reg = AppRegistry();
        // The key is opened with creation allowed but without deletion, so these values join those
        // RegisWrite has just stored. Each name must match the one in RegisRead exactly, or the
        // setting falls back to its default at the next start.
        if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
        reg->WriteString(QStringLiteral("ProjectTitle"), ProjectComboBox->currentText());
        reg->WriteString(QStringLiteral("CalcTotalLineCount"), QString::number(CalcTotalLineCount));
        reg->WriteString(QStringLiteral("CalcTotalFileSize"), QString::number(CalcTotalFileSize));
        reg->WriteInteger(QStringLiteral("CacheSize"), CacheUpDown->value());
        reg->WriteInteger(QStringLiteral("Cache2Size"), Cache2UpDown->value());
        reg->WriteInteger(QStringLiteral("ShowTime_100Per"), ShowTime_100PerUpDown->value());
        reg->WriteInteger(QStringLiteral("TimeInterval"), TimeIntervalUpDown->value());
        reg->WriteInteger(QStringLiteral("ShowWorkTimePercent"), ShowWorkTimePerUpDown->value());
        reg->WriteInteger(QStringLiteral("ProcessType"), ProcessType);
        reg->WriteInteger(QStringLiteral("ProcessLevel"), ProcessLevelComboBox->currentIndex());
        reg->WriteString(QStringLiteral("DivideProcessNo_Str"), DivideProcessNoEdit->text());
        reg->WriteBool(QStringLiteral("IsSingleFile"), IsSingleFile);
        for (int i = 0; i < 7; ++i)
            reg->WriteBool(QString::number(i) + QStringLiteral("IsSingleFile"), IsSingleFiles[i]);
        // The selected row is stored as a number, -1 included, and showEvent checks it against the
        // length of the list before using it.
        reg->WriteInteger(QStringLiteral("ItemIndex_Use"), FilesListView->ItemIndex());
        reg->WriteInteger(QStringLiteral("MethodType_CBI"), MethodComboBox->currentIndex());
        reg->WriteBool(QStringLiteral("UseDivide2_CH"), UseDivide2Check->isChecked());
        reg->WriteInteger(QStringLiteral("Divide2_CBI"), Divide2ComboBox->currentIndex());
        reg->WriteInteger(QStringLiteral("ChangeCharCode_CBI"), ChangeCharCodeComboBox->currentIndex());
        reg->WriteInteger(QStringLiteral("DeletePriority_RGI"), DelPriorityRadioGroup->ItemIndex());
        reg->WriteInteger(QStringLiteral("Sort_RGI"), SortRadioGroup->ItemIndex());
        reg->WriteInteger(QStringLiteral("ShowLevel_RGI"), ShowLevelRadioGroup->ItemIndex());
        reg->WriteBool(QStringLiteral("DeleteEmptyLine_CH"), DeleteEmptyLineCheck->isChecked());
        reg->WriteBool(QStringLiteral("UseDblQuart_CH"), UseDblQuartCheck->isChecked());
        // Both the shown tick and the user's own choice are stored. Under types 3 to 5 the tick is
        // forced on, and without this second value the choice for the other types would be lost
        // between sessions.
        reg->WriteBool(QStringLiteral("TempUseDblQuart"), DoUseDblQuart);
        reg->WriteBool(QStringLiteral("LEC_Add_CH"), LEC_Add_Check->isChecked());
        reg->WriteInteger(QStringLiteral("LEC_Add_CBI"), LEC_Add_ComboBox->currentIndex());
        reg->WriteBool(QStringLiteral("Header_CH"), HeaderCheck->isChecked());
        reg->WriteBool(QStringLiteral("DeleteEmptyFieldLine_CH"), DeleteEmptyFieldLineCheck->isChecked());
        reg->WriteBool(QStringLiteral("ShowOutput_CH"), ShowOutputCheck->isChecked());
        reg->WriteBool(QStringLiteral("ConfirmDelete"), ConfirmDeletePopItem->isChecked());
        for (auto [c, n] : CompareChecks())
            reg->WriteBool(QString::fromLatin1(n) + QStringLiteral("_CH"), c->isChecked());
        reg->WriteBool(QStringLiteral("DRL_CH"), DRLCheck->isChecked());
        reg->WriteInteger(QStringLiteral("UseDelimiter"), UseDelimiter);
        reg->WriteInteger(QStringLiteral("CompareStrType_CBI"), CompareStrTypeComboBox->currentIndex());
        reg->WriteInteger(QStringLiteral("Field"), FieldUpDown->value());
        reg->WriteInteger(QStringLiteral("FieldCount"), FieldCountUpDown->value());
        reg->WriteBool(QStringLiteral("RL_Only_Output_CH"), RL_Only_Output_Check->isChecked());
        for (const auto& [check, name] : FMarkChecks)
            reg->WriteBool(name, check->isChecked());
        reg->WriteInteger(QStringLiteral("RandomMethod_RGI"), RandomMethodRadioGroup->ItemIndex());
        reg->WriteBool(QStringLiteral("RandomRepeat_CH"), RandomRepeatCheck->isChecked());
        reg->WriteBool(QStringLiteral("RandomSeedEveryTime_CH"), RandomSeedEveryTimeCheck->isChecked());
        reg->WriteInteger(QStringLiteral("RandomRepeatNumber"), RandomRepeatNumberUpDown->value());
        reg->WriteBool(QStringLiteral("RandomSeed_CH"), RandomSeedCheck->isChecked());
        reg->WriteString(QStringLiteral("RandomSeedNumber"), RandomSeedNumberEdit->text());
        reg->WriteString(QStringLiteral("RandomSeedDate"),
                         RandomSeedYMDPicker->date().toString(QStringLiteral("yyyy/MM/dd")));
        reg->WriteString(QStringLiteral("RandomSeedTime"),
                         RandomSeedHMPicker->time().toString(QStringLiteral("H:mm:ss")));
        reg->CloseKey();
        OtherFileName_RegisWrite(SelfRegPath_Common, OtherFileName_Info);
    });
}

void TTextProcessingForm::RegisWriteA() {
    ReportErrors(kUnit, "RegisWriteA", this, [&] {
        TRegistry* reg = AppRegistry();
        // Adds to the key without deleting it, so the other settings survive a closing in which
        // only these values are written.
        if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
        reg->WriteBool(QStringLiteral("SaveWhenClosing_CH"), SaveWhenClosingCheck->isChecked());
        for (int i = 0; i < 7; ++i)
            reg->WriteInteger(QStringLiteral("ColWidth_") + QString::number(i),
                              FilesListView->columnWidth(i));
        reg->WriteString(QStringLiteral("FontName"), ListFont.family());
        reg->WriteInteger(QStringLiteral("FontSize"), ListFont.pointSize());
        reg->CloseKey();
    });
}
