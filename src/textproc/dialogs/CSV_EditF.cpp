/*
 * Lets the user assemble an output CSV from fields of several input files: a list row stands for
 * one output column, and a run hands the ticked rows to CSVFile_Editing. The list widget is itself
 * the data; its cells are reached by logical column through CSV_E_ItemOrders, so a changed column
 * order does not disturb the logic. FormShow loads the stored state and closeEvent writes it back.
 * ExecBtnClick checks and saves first, then DoExec turns the rows into an edit list and a file
 * list. Settings files pass through the same controls, with the rows in a companion list file.
 */
#include "CSV_EditF.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidgetItem>
#include <functional>

#include "CSV_InsertF.h"
#include "CSV_OptionF.h"
#include "TP_SetFileF.h"
#include "documents/FileViewerF.h"
#include "fileio/File_OpenF.h"
#include "foundation/FormFit.h"
#include "foundation/M_ChangeCharCodes.h"
#include "foundation/ListViewWiring.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Files.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/M_StrUtils.h"
#include "foundation/M_Strings.h"
#include "foundation/M_SysUtils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "platform/BinaryIO.h"
#include "platform/Exceptions.h"
#include "search/M_Searchs.h"
#include "shell/EditorMainF.h"
#include "settings/ControlFontF.h"
#include "shell/Mireza_SmallDialogs.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewLayout.h"
#include "textproc/CSV_DelimiterF.h"
#include "foundation/DataFolderNames.h"

namespace {

const char* const kUnit = "CSV_EditF";
// Upper bound of the output line count. Written with separators it is 102,400,000,000,000, which
// is 19 characters and so fits the 21 that the validator of FileEndEdit admits.
constexpr int64_t kMaxLineCount = 102400000000000;

// Each logical column: the list's own caption, the caption the column infos name it by (the same
// but for the example column), its alignment and its width.
struct TColumnDesign {
    const char* Caption;
    const char* InfoCaption;
    Qt::Alignment Alignment;
    int Width;
};
// Entry k describes header section k, because the constructor walks this table and the header with
// one index. The captions are plain char strings and must stay UTF-8, since they are read with
// fromUtf8.
const TColumnDesign kColumns[TCSV_EditForm::ceCount] = {
    {"No", "No", Qt::AlignLeft, 50},
    {"基準", "基準", Qt::AlignHCenter, 40},
    {"FN", "FN", Qt::AlignLeft, 40},
    {"項目", "項目", Qt::AlignLeft, 40},
    {"項目例", "項目データ例", Qt::AlignLeft, 100},
    {"オプション", "オプション", Qt::AlignLeft, 70},
    {"区切り", "区切り", Qt::AlignLeft, 60},
    {"文字コード", "文字コード", Qt::AlignLeft, 70},
    {"ファイル名", "ファイル名", Qt::AlignLeft, 100},
    {"フォルダ名", "フォルダ名", Qt::AlignLeft, 300}};

// The cells of a column stand as its caption does (the caption column stays on the left).
class TColumnAlignedDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    // Takes the alignment from the header at drawing time, so cells keep following a header whose
    // columns were rearranged. Just the horizontal part is kept and the vertical is set to
    // centred: a header of AlignHCenter gives cells centred both ways. A header without an
    // alignment leaves the base class's choice.
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
        QStyledItemDelegate::initStyleOption(Option, Index);
        if (Index.column() <= 0) return;
        const QVariant a = Index.model()->headerData(Index.column(), Qt::Horizontal, Qt::TextAlignmentRole);
        if (a.isValid())
            Option->displayAlignment = Qt::Alignment(a.toInt() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    }
};

QString Crlf() {
    return QStringLiteral("\r\n");
}

void Inform(const QString& Text, QWidget* Owner) {
    MessageDlgCenterPos(Text, mtInformation, mbOKOnly, mbOK, Owner);
}

// "0x2C" and "44" alike.
int32_t IntegerOf(const QString& Text) {
    // Text that is no number gives 0, which the callers cannot tell from a written zero. "0x2C"
    // loses its prefix and "2C" is read in base 16 as 44; "44" is read in base 10; "" and "abc"
    // give 0.
    bool ok = false;
    const QString t = Text.trimmed();
    const int32_t v =
        t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) ? t.mid(2).toInt(&ok, 16) : t.toInt(&ok);
    return ok ? v : 0;
}

QString Thousands(int64_t N) {
    QString s;
    ThousandFormat(N, s);
    return s;
}

// The Shift_JIS bytes of a text (the option strings are kept so).
QByteArray SJisOf(const QString& Text) {
    QByteArray b;
    ToSJis(QStringView(Text), b);
    return b;
}

} // namespace

// Built at the first call and shared from then on. Its CSV_EditForm pointer does not own the
// window; closeEvent and the destructor reset it when it still refers to the window that goes
// away.
TCSV_EditDatas& CSV_EditDatas() {
    static TCSV_EditDatas d;
    return d;
}

// The least distance between the tops of two buttons of the column beside the list.
constexpr int kLeastButtonStep = 21;

// Hexadecimal without padding: a comma (44) gives "0x2C" and a tab (9) gives "0x9". Upper-casing
// applies to the digits alone, so the prefix keeps its small x. IntegerOf reads the result back
// when a run is prepared.
QString DelimiterText(uint8_t Delimiter) {
    return QStringLiteral("0x") + QString::number(Delimiter, 16).toUpper();
}

// Creates and connects the controls with their designed defaults. The stored settings and rows are
// not read here but in FormShow, when the window is shown; only the column layout is taken at the
// end of construction.
TCSV_EditForm::TCSV_EditForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("CSV_EditForm"));
    TempCaption = QStringLiteral("CSVファイル編集");
    setWindowTitle(TempCaption);
    setModal(false);
    // Low enough for the button column beside the list, at its least spacing, above the bottom row.
    setMinimumHeight(166 + 11 * kLeastButtonStep + 4 + 36);
    resize(548, 460);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* filePage = new QWidget(PageControl);
    filePage->setObjectName(QStringLiteral("FileSheet"));
    auto* otherPage = new QWidget(PageControl);
    otherPage->setObjectName(QStringLiteral("OtherSheet"));
    PageControl->addTab(filePage, QStringLiteral("ファイル"));
    PageControl->addTab(otherPage, QStringLiteral("その他"));

    const auto button = [](QWidget* Parent, const char* Name, const QString& Caption) {
        auto* b = new QPushButton(Caption, Parent);
        b->setObjectName(QString::fromLatin1(Name));
        return b;
    };
    const auto label = [this](QWidget* Parent, const char* Name, const QString& Caption, bool Clickable) {
        auto* l = new QLabel(Caption, Parent);
        l->setObjectName(QString::fromLatin1(Name));
        if (Clickable) {
            l->setCursor(Qt::PointingHandCursor);
            // A QLabel has no click signal, so the clickable labels are watched through
            // eventFilter, which also gives them their hover and press look.
            l->installEventFilter(this);
        }
        return l;
    };
    const auto check = [](QWidget* Parent, const char* Name, const QString& Caption) {
        auto* c = new QCheckBox(Caption, Parent);
        c->setObjectName(QString::fromLatin1(Name));
        return c;
    };

    FileNameBtn = button(filePage, "FileNameBtn", QStringLiteral("ファイル(&E) → "));
    ObjectLabel = label(filePage, "ObjectLabel", QStringLiteral("対象ファイル ： "), true);
    OutputLabel = label(filePage, "OutputLabel", QStringLiteral("出力ファイル ： "), true);
    CharCodeLabel = label(filePage, "CharCodeLabel", QStringLiteral("文字コード → "), true);
    ObjectNameLabel = label(filePage, "ObjectNameLabel", QString(), false);
    OutputNameLabel = label(filePage, "OutputNameLabel", QString(), false);
    CharCodeNameLabel = label(filePage, "CharCodeNameLabel", QString(), false);
    DelimiterBtn = button(filePage, "DelimiterBtn", QStringLiteral("区切り文字(&X) → "));
    DelimiterLabel = label(filePage, "DelimiterLabel", QString(), false);
    LineEndCodeComboBox = new TM_ComboBox(filePage, false, false);
    LineEndCodeComboBox->setObjectName(QStringLiteral("LineEndCodeComboBox"));
    LineEndCodeComboBox->addItems({QStringLiteral("文字コード → CRLF"), QStringLiteral("CRLF"),
                                   QStringLiteral("CR"), QStringLiteral("LF")});
    StandardLineEndCodeCheck =
        check(filePage, "StandardLineEndCodeCheck", QStringLiteral("基準ファイル改行コード(&F)"));
    StandardDelimiterCheck =
        check(filePage, "StandardDelimiterCheck", QStringLiteral("基準ファイル区切り(&C)"));
    StandardCharCodeCheck =
        check(filePage, "StandardCharCodeCheck", QStringLiteral("基準ファイル文字コード(&R)"));

    auto* method = new QGroupBox(QStringLiteral(" 方法（&E)  "), otherPage);
    method->setObjectName(QStringLiteral("FileEndMethodRadio"));
    FileEndMethodRadio0 = new QRadioButton(QStringLiteral("基準ファイル行数"), method);
    FileEndMethodRadio0->setObjectName(QStringLiteral("FileEndMethodRadio0"));
    FileEndMethodRadio1 = new QRadioButton(QStringLiteral("指定行数"), method);
    FileEndMethodRadio1->setObjectName(QStringLiteral("FileEndMethodRadio1"));
    FileEndMethodRadio0->setChecked(true);
    FileEndMethodRadio0->setGeometry(12, 24, 180, 20);
    FileEndMethodRadio1->setGeometry(12, 50, 180, 20);
    method->setGeometry(8, 8, 200, 84);
    FileEndEdit = new QLineEdit(QStringLiteral("0"), otherPage);
    FileEndEdit->setObjectName(QStringLiteral("FileEndEdit"));
    // Digits and commas alone can be typed. An empty field passes too and is read as 0 by
    // FileEndLineCount; the upper limit is not the validator's work but is applied by clamping
    // when the text is read.
    FileEndEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]{0,21}")), FileEndEdit));
    FileEndEdit->setGeometry(220, 56, 160, 24);
    FileEndIncDec = new TIncDec(otherPage);
    FileEndIncDec->setObjectName(QStringLiteral("FileEndIncDec"));
    FileEndIncDec->SetMin(0);
    FileEndIncDec->SetMax(kMaxLineCount);
    FileEndIncDec->move(384, 58);

    CSVListView = new TM_ListView(this);
    CSVListView->setObjectName(QStringLiteral("CSVListView"));
    CSVListView->setColumnCount(ceCount);
    for (int k = 0; k < ceCount; ++k) {
        const TColumnDesign& c = kColumns[k];
        CSVListView->headerItem()->setText(k, QString::fromUtf8(c.Caption));
        CSVListView->headerItem()->setTextAlignment(k, c.Alignment | Qt::AlignVCenter);
        CSVListView->setColumnWidth(k, c.Width);
        // Kept beside the header as the designed description of the columns; ShowSetListViewItems
        // passes it to the column dialog, which names the example column by its longer caption.
        CSV_E_ColumnInfos.push_back({c.Alignment, QString::fromUtf8(c.InfoCaption), c.Width});
    }
    CSVListView->setItemDelegate(new TColumnAlignedDelegate(CSVListView));
    CSVListView->SetCheckboxes(true);
    CSVListView->SetCanSortOnColClick(false);
    CSVListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    CSVListView->setRootIsDecorated(false);
    CSVListView->setAllColumnsShowFocus(true);
    CSVListView->installEventFilter(this);
    // Rows are reordered by dragging them within the list; near its edges the list scrolls.
    ListView_EnableRowDrag(CSVListView, this);
    // Scrolls the list ten times a second while it runs. The timer and FScrollCode are both handed
    // to ListEdit_RowDragEvent from eventFilter, so the drag handling decides on them; closeEvent
    // stops the timer in any case.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { ListView_VScroll(CSVListView, FScrollCode); });

    InsertBtn = button(this, "InsertBtn", QStringLiteral("挿入(&H)"));
    StandardBtn = button(this, "StandardBtn", QStringLiteral("基準(&I)"));
    OptionBtn = button(this, "OptionBtn", QStringLiteral("オプション(&N)"));
    EmptyBtn = button(this, "EmptyBtn", QStringLiteral("空(&B)"));
    DeliteBtn = button(this, "DeliteBtn", QStringLiteral("削除(&U)"));
    ClearBtn = button(this, "ClearBtn", QStringLiteral("クリア(&J)"));
    SelectBtn = button(this, "SelectBtn", QStringLiteral("選択(&K)"));
    UpBtn = button(this, "UpBtn", QStringLiteral("Up(&O)"));
    DownBtn = button(this, "DownBtn", QStringLiteral("Dn(&L)"));
    ReadBtn = button(this, "ReadBtn", QStringLiteral("読み込み(&T)"));
    WriteBtn = button(this, "WriteBtn", QStringLiteral("保存(&G)"));
    ExecBtn = button(this, "ExecBtn", QStringLiteral("実行(&/)"));
    OutputBtn = button(this, "OutputBtn", QStringLiteral("出力(&V)"));
    CloseBtn = button(this, "CloseBtn", QStringLiteral("閉じる"));
    HelpBtn = button(this, "HelpBtn", QStringLiteral("ヘルプ"));
    SaveWhenClosingCheck = check(this, "SaveWhenClosingCheck", QStringLiteral("保存"));
    SaveWhenClosingCheck->setChecked(true);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("CSVListPopupMenu"));
    // Makes one menu entry. A null Slot leaves the entry without a command, as for the two cancel
    // entries and the confirmation entry, whose checked state is read where it is needed.
    const auto item = [this](const char* Name, const QString& Caption, std::function<void()> Slot) {
        QAction* a = PopupMenu->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        // The menu's own handling ends before a command that opens a dialog.
        if (Slot) connect(a, &QAction::triggered, this, [this, Slot] { QTimer::singleShot(0, this, Slot); });
        return a;
    };
    // The header part.
    item("M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"), nullptr);
    item("ModifyColumnWidthPopItem", QStringLiteral("列幅調整(&L)"), [this] {
        if (TEditorMainForm* main = EditorMainForm()) main->ModifyColumnWidth(CSVListView);
    });
    item("ShowListItemPopItem", QStringLiteral("項目表示(&K)"), [this] { ShowSetListViewItems(); });
    item("FontPopItem", QStringLiteral("フォント設定(&O)"), [this] { ShowSetControlFont(); });
    item("Help_M1_PopItem", QStringLiteral("ヘルプ(&P)"), [] { DoShowHelp(60912210); });
    // One menu serves the header and the rows. This separator marks the border between the two
    // parts and is passed to ListViewContextPopup with each request.
    M1_EndPopItem = PopupMenu->addSeparator();
    M1_EndPopItem->setObjectName(QStringLiteral("M1_EndPopItem"));
    // The rows part.
    item("M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"), nullptr);
    item("InsertPopItem", QStringLiteral("挿入(&R)"), [this] { ShowCSV_InsertForm(); });
    item("StandardPopItem", QStringLiteral("基準ファイル(&F)"), [this] { SetStandardFileSymbol(); });
    item("OptionPopItem", QStringLiteral("オプション(&C)"), [this] { ShowCSV_OptionForm(); });
    item("EmptyPopItem", QStringLiteral("空項目挿入(&T)"), [this] { AddEmpty(); });
    item("DeletePopItem", QStringLiteral("削除(&G)"), [this] { Delete(); });
    item("ClearPopItem", QStringLiteral("クリア(&V)"), [this] { Clear(); });
    PopupMenu->addSeparator();
    item("ReadPopItem", QStringLiteral("読み込み(&U)"), [this] { ReadCSV_EditInfos(); });
    item("WritePopItem", QStringLiteral("保存(&J)"), [this] { WriteCSV_EditInfos(); });
    PopupMenu->addSeparator();
    ConfirmDeletePopItem = item("ConfirmDeletePopItem", QStringLiteral("削除確認？(&I)"), nullptr);
    ConfirmDeletePopItem->setCheckable(true);
    ConfirmDeletePopItem->setChecked(true);
    item("Help_M2_PopItem", QStringLiteral("ヘルプ(&P)"), [] { DoShowHelp(60912220); });
    // Marking the standard file needs a current row; deleting needs a row (without a current one it
    // says which row is missing).
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] {
        // Looked up by the object names given when the entries were made. The names must stay the
        // same in both places, because findChild returns null for an unknown name and the result
        // is used without a test.
        PopupMenu->findChild<QAction*>(QStringLiteral("StandardPopItem"))
            ->setEnabled(CSVListView->ItemIndex() >= 0);
        PopupMenu->findChild<QAction*>(QStringLiteral("DeletePopItem"))->setEnabled(RowCount() > 0);
    });
    CSVListView->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling widget Qt reports the position in viewport coordinates, while the list's own
    // origin lies above the header. Mapping it to the list keeps a click on the first row from
    // being taken for one on the header.
    connect(CSVListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& Pos) {
        bool handled = false;
        ListViewContextPopup(CSVListView, CSVListView->viewport()->mapTo(CSVListView, Pos), handled,
                             PopupMenu, M1_EndPopItem);
    });
    QHeaderView* header = CSVListView->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& Pos) {
        bool handled = false;
        ListViewContextPopup(CSVListView, header->viewport()->mapTo(CSVListView, Pos), handled, PopupMenu,
                             M1_EndPopItem);
    });

    connect(FileNameBtn, &QPushButton::clicked, this, [this] { ShowTP_SetFileForm(0); });
    connect(DelimiterBtn, &QPushButton::clicked, this, [this] { DelimiterBtnClick(); });
    connect(LineEndCodeComboBox, &QComboBox::activated, this, [this] { SetLineEndCodeComboBox(); });
    // Watching one of the two radio buttons is enough: they share a group box and exclude each
    // other, so a change of method in either direction toggles this one.
    connect(FileEndMethodRadio0, &QRadioButton::toggled, this, [this] { SetStandardSymbolByMethod(); });
    // Leaving the field rewrites its text in the standard form: a typed 1234567 becomes 1,234,567,
    // and a count above the limit becomes the limit.
    connect(FileEndEdit, &QLineEdit::editingFinished, this,
            [this] { SetFileEndLineCount(FileEndLineCount()); });
    // The count and its spin control mirror each other.
    connect(FileEndEdit, &QLineEdit::textChanged, this,
            [this] { FileEndIncDec->SetCount(FileEndLineCount()); });
    // QLineEdit signals textChanged only when the text really differs, so writing back a count
    // that is already formatted does not start another round between the field and the spin
    // control.
    FileEndIncDec->OnCountChange = [this](TIncDec*, int64_t Count) { SetFileEndLineCount(Count); };
    FileEndIncDec->OnMouseUp = [this](TIncDec*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        FileEndEdit->setFocus();
    };
    // The output button's pop-up opens the output file, as the button does.
    OutputPopupMenu = new QMenu(this);
    OutputPopupMenu->setObjectName(QStringLiteral("OutputPopupMenu"));
    QAction* showOutput = OutputPopupMenu->addAction(QStringLiteral("出力ファイル表示(&H)"));
    showOutput->setObjectName(QStringLiteral("ShowOutputFilePopItem"));
    connect(showOutput, &QAction::triggered, this,
            [this] { QTimer::singleShot(0, this, [this] { OutputBtnClick(); }); });
    OutputBtn->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(OutputBtn, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& Pos) { OutputPopupMenu->popup(OutputBtn->mapToGlobal(Pos)); });
    connect(InsertBtn, &QPushButton::clicked, this, [this] { ShowCSV_InsertForm(); });
    connect(StandardBtn, &QPushButton::clicked, this, [this] { SetStandardFileSymbol(); });
    connect(OptionBtn, &QPushButton::clicked, this, [this] { ShowCSV_OptionForm(); });
    connect(EmptyBtn, &QPushButton::clicked, this, [this] { AddEmpty(); });
    connect(DeliteBtn, &QPushButton::clicked, this, [this] { Delete(); });
    connect(ClearBtn, &QPushButton::clicked, this, [this] { Clear(); });
    connect(SelectBtn, &QPushButton::clicked, this, [this] { CheckAll_CSVList(); });
    connect(UpBtn, &QPushButton::clicked, this, [this] { Up(); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { Down(); });
    connect(ReadBtn, &QPushButton::clicked, this, [this] { ReadCSV_EditInfos(); });
    connect(WriteBtn, &QPushButton::clicked, this, [this] { WriteCSV_EditInfos(); });
    connect(ExecBtn, &QPushButton::clicked, this, [this] { ExecBtnClick(); });
    connect(OutputBtn, &QPushButton::clicked, this, [this] { OutputBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        CSV_EditResult = false;
        close();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60912000); });
    connect(CSVListView, &QTreeWidget::itemDoubleClicked, this, [this] { ViewFile_ItemIndex(); });
    CSVListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers Shift) {
        // Keys pressed with Shift, Ctrl or Alt are left to the list, so the plain letters O, U and
        // D act as commands without taking combinations away.
        if (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return;
        switch (Key) {
        case Qt::Key_Insert:
            ShowCSV_InsertForm();
            break;
        case Qt::Key_Delete:
            Delete();
            break;
        case Qt::Key_O:
            ShowCSV_OptionForm();
            break;
        case Qt::Key_U:
            Up();
            break;
        case Qt::Key_D:
            Down();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ViewFile_ItemIndex();
            break;
        default:
            return;
        }
        // Reached by the handled keys alone, as the default case returns earlier. Zero marks the
        // key as used up; other keys keep their code and go on to the list.
        Key = 0;
    };
    SetSelfRegPath(QStringLiteral("CSV_Edit"));
    // Layout comes before the column file is read, and that file last of all, so that a stored
    // order and stored widths replace the designed ones set above.
    Layout();
    ReadFile_ColumnInfos();
}

TCSV_EditForm::~TCSV_EditForm() {
    // The list goes down with the window's children; its events must no longer reach this form.
    CSVListView->viewport()->removeEventFilter(this);
    CSVListView->removeEventFilter(this);
    // The pointer may already belong to a newer window: closeEvent clears it and deletion follows
    // later. Without the comparison, the end of the old window would cut off the new one.
    if (CSV_EditDatas().CSV_EditForm == this) CSV_EditDatas().CSV_EditForm = nullptr;
}

namespace {
// Designed widths, widened to what the control's caption needs in the font at hand.
int FitWidth(const QWidget* Control, int Designed) {
    return std::max(Designed, TextFitSize(Control).width());
}
// Feeds the running maximum back in as the designed width, so the result is the widest need in the
// group and never below Designed. With an empty list Designed itself comes back.
int FitWidth(std::initializer_list<const QWidget*> Controls, int Designed) {
    int w = Designed;
    for (const QWidget* c : Controls)
        w = FitWidth(c, w);
    return w;
}
} // namespace

void TCSV_EditForm::Layout() {
    // The file page has three columns (the buttons, the labels before the names, the names) and the
    // check boxes of the base file at the right; each column is as wide as its widest caption needs.
    const int buttonsW = FitWidth({FileNameBtn, DelimiterBtn}, 120);
    // When no caption needs more than its designed width, buttonsW is 120 and labelsX 136, labelsW
    // is 100 and namesX 236. The combo box then starts at 200 and the check boxes at the largest
    // of 370, 406 and 370, that is 406. A longer caption in another font pushes what stands to its
    // right further along.
    const int labelsX = 8 + buttonsW + 8, labelsW = FitWidth({ObjectLabel, OutputLabel, CharCodeLabel}, 100);
    const int namesX = labelsX + labelsW;
    const int checksW = FitWidth({StandardCharCodeCheck, StandardDelimiterCheck, StandardLineEndCodeCheck}, 180);
    const int delimiterW = FitWidth(DelimiterLabel, 60);
    const int comboX = std::max(200, labelsX + delimiterW + 4);
    const int checksX = std::max({370, namesX + 160 + 10, comboX + 160 + 10});
    const std::initializer_list<QPushButton*> column = {InsertBtn, StandardBtn, OptionBtn, EmptyBtn,
                                                        DeliteBtn, ClearBtn,  SelectBtn, UpBtn,
                                                        DownBtn,   ReadBtn,   WriteBtn};
    int columnW = 88;
    for (const QPushButton* b : column)
        columnW = FitWidth(b, columnW);
    // The window must hold the check boxes with their margins. With the designed widths this is
    // 406 + 180 + 8 + 16 = 610, more than the 480 given as the floor.
    const int leastW = std::max(480, checksX + checksW + 8 + 16);
    // The minimum is raised and never lowered here. Raising it may resize the window and bring
    // Layout in again through resizeEvent; the test ends that at the second pass, when the minimum
    // already suffices.
    if (minimumWidth() < leastW) setMinimumWidth(leastW);
    const int w = std::max(width(), leastW);
    PageControl->setGeometry(8, 8, w - 16, 150);
    FileNameBtn->setGeometry(8, 8, buttonsW, 26);
    ObjectLabel->setGeometry(labelsX, 8, labelsW, 20);
    ObjectNameLabel->setGeometry(namesX, 8, std::max(0, w - namesX - 24), 20);
    OutputLabel->setGeometry(labelsX, 32, labelsW, 20);
    OutputNameLabel->setGeometry(namesX, 32, std::max(0, w - namesX - 24), 20);
    CharCodeLabel->setGeometry(labelsX, 56, labelsW, 20);
    CharCodeNameLabel->setGeometry(namesX, 56, 160, 20);
    DelimiterBtn->setGeometry(8, 80, buttonsW, 26);
    DelimiterLabel->setGeometry(labelsX, 84, delimiterW, 20);
    LineEndCodeComboBox->setGeometry(comboX, 80, 160, 24);
    StandardCharCodeCheck->setGeometry(checksX, 56, checksW, 20);
    StandardDelimiterCheck->setGeometry(checksX, 80, checksW, 20);
    StandardLineEndCodeCheck->setGeometry(checksX, 100, checksW, 20);
    // The list starts at 8 and leaves a gap of 8 before the buttons. With w 610 and a button
    // column of 88, buttonsLeft is 514 and the list is 498 wide, ending at 506.
    const int listTop = 166, buttonsLeft = w - columnW - 8;
    CSVListView->setGeometry(8, listTop, buttonsLeft - 16, height() - listTop - 48);
    const int bottom = height() - 36;
    // The column of buttons beside the list ends above the bottom row: in a low window the buttons
    // come closer together (the window is never lower than their least spacing needs).
    const int step = std::clamp((bottom - 4 - listTop) / int(column.size()), kLeastButtonStep, 26);
    // In a window 460 high, bottom is 424 and (424 - 4 - 166) / 11 gives a step of 23, hence
    // buttons 21 high with 2 between them. At the least height of 437 the division gives exactly
    // 21.
    int y = listTop;
    for (QPushButton* b : column) {
        b->setGeometry(buttonsLeft, y, columnW, step - 2);
        y += step;
    }
    SaveWhenClosingCheck->setGeometry(8, bottom + 4, FitWidth(SaveWhenClosingCheck, 70), 20);
    ExecBtn->setGeometry(w - 4 * 92, bottom, 86, 26);
    OutputBtn->setGeometry(w - 3 * 92, bottom, 86, 26);
    CloseBtn->setGeometry(w - 2 * 92, bottom, 86, 26);
    HelpBtn->setGeometry(w - 92, bottom, 86, 26);
}

// ---------------------------------------------------------------- the list

QString TCSV_EditForm::Cell(int32_t Row, int32_t Column) const {
    // A row or column out of range gives an empty text, so callers need no test of their own for a
    // missing row. Column is the logical number; CSV_E_ItemOrders says in which list column it
    // stands at present.
    if (Row < 0 || Row >= RowCount() || Column < 0 || Column >= ceCount) return QString();
    return CSVListView->Item(Row)->text(CSV_E_ItemOrders[size_t(Column)]);
}

// The counterpart of Cell, with the same translation of the column. Writing outside the list is
// ignored without a message. Code that calls setText directly bypasses the translation and is
// right for column 0 alone, which stays first.
void TCSV_EditForm::SetCell(int32_t Row, int32_t Column, const QString& Text) {
    if (Row < 0 || Row >= RowCount() || Column < 0 || Column >= ceCount) return;
    CSVListView->Item(Row)->setText(CSV_E_ItemOrders[size_t(Column)], Text);
}

int32_t TCSV_EditForm::RowCount() const {
    return CSVListView->Count();
}

// The mark carries the method as well as the row: the filled circle when the output is as long as
// the base file, the open one when a line count is given. CanExec tests for the filled one, and
// GetStandardFileInfo finds the base row by comparing with the present mark.
QString TCSV_EditForm::StandardMark() const {
    return FileEndMethod() == 0 ? QStringLiteral("●") : QStringLiteral("○");
}

uint8_t TCSV_EditForm::FileEndMethod() const {
    return FileEndMethodRadio1->isChecked() ? 1 : 0;
}

// Reads the count from the text of the field, which is its one store. "1,234" loses its comma and
// gives 1234; an empty text or a number beyond 64 bits gives 0; the rest is held between 0 and
// kMaxLineCount.
int64_t TCSV_EditForm::FileEndLineCount() const {
    QString digits = FileEndEdit->text();
    digits.remove(u',');
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok);
    return ok ? std::clamp<int64_t>(n, 0, kMaxLineCount) : 0;
}

void TCSV_EditForm::SetFileEndLineCount(int64_t Count) {
    FileEndEdit->setText(Thousands(std::clamp<int64_t>(Count, 0, kMaxLineCount)));
}

// The parts are joined as they stand, so the folder cell must end with its own separator. An empty
// result means that the row names no file; ViewFile_ItemIndex, GetStandardFileInfo and
// GetFileNumber then use the target file instead.
QString TCSV_EditForm::RowFileName(int32_t Row) const {
    return Cell(Row, ceFolder) + Cell(Row, ceFileName);
}

void TCSV_EditForm::AddCSVData(int32_t Index, const QString& AFileName, TCharacterCodeType ACharCode,
                               uint8_t ADelimiter, const TAddCSVFieldInfo& AInfo) {
    // Taken before the item goes in, when an empty list can still be recognised. The row that
    // fills an empty list becomes the base row, so a new list has one without any action of the
    // user.
    const bool first = RowCount() == 0;
    auto* item = new QTreeWidgetItem();
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Checked);
    // An index below 0 or past the end appends; an index equal to the row count inserts at the
    // end, which comes to the same.
    if (Index < 0 || Index > RowCount())
        CSVListView->addTopLevelItem(item);
    else
        CSVListView->insertTopLevelItem(Index, item);
    // The item must be in the list by now, since SetCell reaches it by row number. FN is a
    // placeholder until SetFileNumbers runs, and the number in column 0 is given by
    // InsertCSVDatas.
    const int32_t row = CSVListView->IndexOf(item);
    QString code, folder;
    GetCharCodeName(ACharCode, true, code);
    GetDirectoryNameFrom(AFileName, true, folder);
    SetCell(row, ceStandard, first ? StandardMark() : QString());
    SetCell(row, ceFN, QStringLiteral("0"));
    SetCell(row, ceField, QString::number(AInfo.FieldIndex));
    SetCell(row, ceExample, AInfo.FieldData);
    SetCell(row, ceOption, QString());
    SetCell(row, ceDelimiter, DelimiterText(ADelimiter));
    SetCell(row, ceCharCode, code);
    SetCell(row, ceFileName, QFileInfo(AFileName).fileName());
    SetCell(row, ceFolder, folder);
}

// Adds a row that yields an output column without input data. Field "0" is what identifies such a
// row later on: SetFileNumbers, CanExec and SetLists all compare with it, while the example text
// is for the eye alone. The remaining cells stay empty, the base mark included.
void TCSV_EditForm::AddCSVEmpyData(int32_t Index) {
    auto* item = new QTreeWidgetItem();
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Checked);
    if (Index < 0 || Index > RowCount())
        CSVListView->addTopLevelItem(item);
    else
        CSVListView->insertTopLevelItem(Index, item);
    const int32_t row = CSVListView->IndexOf(item);
    SetCell(row, ceFN, QStringLiteral("0"));
    SetCell(row, ceField, QStringLiteral("0"));
    SetCell(row, ceExample, QStringLiteral("[空項目]"));
}

// Gives each row the position of its file in FileNameList, counted from 1. The search result -1
// becomes 0, which is also shown for an empty item, a row without a name and a name absent from
// the list. With the files A and B listed, a row of B shows 2.
void TCSV_EditForm::SetFileNumbers() {
    for (int32_t i = 0; i < RowCount(); ++i) {
        const QString name = RowFileName(i);
        const qsizetype n =
            name.isEmpty() || Cell(i, ceField) == QStringLiteral("0") ? -1 : FileNameList.indexOf(name);
        SetCell(i, ceFN, QString::number(n + 1));
    }
}

// Restoring comes before raising, so that the restored window does not end up in front of the
// dialog. A window that is not minimized is left alone, and so is the dialog's place.
void TCSV_EditForm::RestoreBeforeDialog(QWidget* Dialog) {
    if (!isMinimized()) return;
    showNormal();
    if (!Dialog) return;
    Dialog->raise();
    Dialog->activateWindow();
}

// Takes rows in one of three ways. Without AList one empty item goes in; with DoAdd, or when no
// row is current, the fields are appended; otherwise they go in before the current row. Numbers,
// file numbers and selection are then brought up to date for the whole list.
void TCSV_EditForm::InsertCSVDatas(const QString& AFileName, TCharacterCodeType ACharCode, uint8_t ADelimiter,
                                   const std::vector<TAddCSVFieldInfo>* AList, bool DoAdd) {
    // A file from which no field was picked changes nothing, not even the list of file names. A
    // null AList goes on, because it asks for the empty item.
    if (!AFileName.isEmpty() && AList && AList->empty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    // Read once before anything is inserted: adding rows may move the current row, and the
    // insertion point must hold still for the whole batch.
    const int32_t current = CSVListView->ItemIndex();
    int32_t first = -1, count = 0;
    if (!AList) {
        AddCSVEmpyData(current);
        first = current < 0 ? 0 : current;
        count = 1;
    } else if (DoAdd || current < 0) {
        first = RowCount();
        for (const TAddCSVFieldInfo& f : *AList)
            AddCSVData(-1, AFileName, ACharCode, ADelimiter, f);
        count = int32_t(AList->size());
    } else {
        // Inserted from the last to the first at one fixed index, which leaves them in their given
        // order: for A, B and C at row 2, C goes in first, B pushes it down, then A pushes both,
        // giving A, B, C.
        for (auto it = AList->rbegin(); it != AList->rend(); ++it)
            AddCSVData(current, AFileName, ACharCode, ADelimiter, *it);
        first = current;
        count = int32_t(AList->size());
    }
    // An insertion shifts the rows below it, so the whole column is numbered afresh. Column 0 is
    // addressed directly because the row number keeps its place in every column order.
    for (int32_t i = 0; i < RowCount(); ++i)
        CSVListView->Item(i)->setText(0, QString::number(i + 1));
    if (!AFileName.isEmpty()) {
        // The name has to be in the list before SetFileNumbers searches for it, otherwise the new
        // rows would show 0. A name already there keeps its number.
        if (!FileNameList.contains(AFileName)) FileNameList << AFileName;
        SetFileNumbers();
    }
    CSVListView->SetItemIndex(first);
    AdjustListViewColumnWidth(CSVListView, 0);
    if (AList && first >= 0 && first + count <= RowCount()) {
        // Setting the current row may have selected it or left older rows selected. Clearing first
        // makes the selection exactly the batch just added.
        CSVListView->clearSelection();
        for (int32_t i = first; i < first + count; ++i)
            CSVListView->Item(i)->setSelected(true);
        // Scrolling to the last row and then to the first shows as much of the batch as fits, with
        // its beginning in view when it is longer than the list is high.
        CSVListView->scrollToItem(CSVListView->Item(first + count - 1));
        CSVListView->scrollToItem(CSVListView->Item(first));
        CSVListView->setFocus();
    }
}

void TCSV_EditForm::AddEmpty() {
    ReportErrors(kUnit, "AddEmpty", this, [&] {
        InsertCSVDatas(QString(), ccNone, UseDelimiter, nullptr, false);
        CSVListView->setFocus();
    });
}

void TCSV_EditForm::Delete() {
    ReportErrors(kUnit, "Delete", this, [&] {
        if (RowCount() == 0) return;
        const int32_t row = CSVListView->ItemIndex();
        if (row < 0) {
            Inform(QStringLiteral("CSVリストで対象となる行が選択されていません。"), this);
            return;
        }
        CSVListView->setFocus();
        if (ConfirmDeletePopItem->isChecked() &&
            MessageDlgCenterPos(QStringLiteral("削除しますか？"), mtConfirmation, mbYesNo, mbNo, this) !=
                mrYes)
            return;
        // The mark and the file name have to be read while the row still exists; after the
        // deletion the same index means another row.
        const bool wasStandard = !Cell(row, ceStandard).isEmpty();
        const QString file = RowFileName(row);
        CSVListView->DeleteItemIndexA(row, true);
        // A file stays listed as long as some remaining row takes a field from it. Once the last
        // one is gone, the name is dropped and the files behind it move up: with A and B listed,
        // deleting the last row of A turns the number of B from 2 into 1.
        bool named = false;
        for (int32_t i = 0; i < RowCount() && !named; ++i)
            named = RowFileName(i) == file && Cell(i, ceField) != QStringLiteral("0");
        if (!named) FileNameList.removeAll(file);
        SetFileNumbers();
        const int32_t now = CSVListView->ItemIndex();
        // A deleted base row passes its mark on to the row that is current afterwards, so the list
        // does not lose its base. When the list has become empty there is no current row and
        // nothing is marked.
        if (wasStandard && now >= 0) SetCell(now, ceStandard, StandardMark());
    });
}

void TCSV_EditForm::Clear() {
    ReportErrors(kUnit, "Clear", this, [&] {
        if (MessageDlgCenterPos(QStringLiteral("CSVリストをクリアしますか？"), mtConfirmation, mbYesNo, mbNo,
                                this) != mrYes)
            return;
        CSVListView->clear();
        // The names go with the rows, so that the file numbers of a new list begin at 1 again.
        FileNameList.clear();
    });
}

void TCSV_EditForm::Up() {
    ReportErrors(kUnit, "Up", this, [&] {
        if (CSVListView->ItemIndex() < 0) {
            Inform(QStringLiteral("CSVリストで対象となる行が選択されていません。"), this);
            return;
        }
        CSVListView->UpItemIndex(true);
    });
}

void TCSV_EditForm::Down() {
    ReportErrors(kUnit, "Down", this, [&] {
        if (CSVListView->ItemIndex() < 0) {
            Inform(QStringLiteral("CSVリストで対象となる行が選択されていません。"), this);
            return;
        }
        CSVListView->DownItemIndex(true);
    });
}

void TCSV_EditForm::CheckAll_CSVList() {
    ReportErrors(kUnit, "CheckAll_CSVList", this, [&] {
        // Works from a remembered flag and not from the rows: boxes ticked by hand do not
        // influence whether the next press ticks or clears. One press makes all the rows alike.
        Checking = !Checking;
        for (int32_t i = 0; i < RowCount(); ++i)
            CSVListView->Item(i)->setCheckState(0, Checking ? Qt::Checked : Qt::Unchecked);
    });
}

void TCSV_EditForm::SetStandardFileSymbol() {
    ReportErrors(kUnit, "SetStandardFileSymbol", this, [&] {
        const int32_t row = CSVListView->ItemIndex();
        if (row < 0) return;
        // Visits all the rows, so that marking one removes the mark from the others and a single
        // base row remains. Ticks are not looked at here; CanExec asks for a ticked one.
        for (int32_t i = 0; i < RowCount(); ++i)
            SetCell(i, ceStandard, i == row ? StandardMark() : QString());
    });
}

void TCSV_EditForm::SetStandardSymbolByMethod() {
    ReportErrors(kUnit, "SetStandardSymbolByMethod", this, [&] {
        // Rewrites a mark that exists and adds none. This has to follow each change of method,
        // because GetStandardFileInfo recognises the base row only by the mark of the method now
        // chosen.
        for (int32_t i = 0; i < RowCount(); ++i)
            if (!Cell(i, ceStandard).isEmpty()) SetCell(i, ceStandard, StandardMark());
    });
}

void TCSV_EditForm::ViewFile_ItemIndex() {
    ReportErrors(kUnit, "ViewFile_ItemIndex", this, [&] {
        const int32_t row = CSVListView->ItemIndex();
        if (row < 0) return;
        QString file = RowFileName(row);
        TCharacterCodeType code = GetCharCodeFrom(Cell(row, ceCharCode));
        // A row that names no file shows the target file instead, together with the character code
        // chosen or detected for that file, since the code cell of such a row need not hold one.
        if (file.isEmpty()) {
            file = ObjectNameLabel->text();
            code = GetUseCharCode();
        }
        if (IsFileNameNothing(file, MirezaDatas().DoBeeping, this)) return;
        QString line;
        // An unknown code is passed on as ccAuto, which leaves the detection to the viewer.
        ViewFile(file, code == ccNone ? ccAuto : code, -1, 0, 3, 0, this, line);
    });
}

void TCSV_EditForm::ShowCSV_InsertForm() {
    ReportErrors(kUnit, "ShowCSV_InsertForm", this, [&] {
        // Made at the first use and kept for the next, so the dialog holds its state between calls
        // until closeEvent deletes it. The delimiter is handed over each time because it may have
        // changed since.
        if (!FInsertForm) FInsertForm = new TCSV_InsertForm(this);
        FInsertForm->DialogParent = this;
        FInsertForm->UseDelimiter = UseDelimiter;
        SetPosOnControl(FInsertForm, this);
        FInsertForm->exec();
    });
}

void TCSV_EditForm::ShowCSV_OptionForm() {
    ReportErrors(kUnit, "ShowCSV_OptionForm", this, [&] {
        if (!FOptionForm) FOptionForm = new TCSV_OptionForm(this);
        FOptionForm->DialogParent = this;
        const int32_t row = CSVListView->ItemIndex();
        // The dialog starts from the option text of the current row. Without a current row it
        // starts empty, so that it does not show what an earlier call left behind.
        FOptionForm->ResultOptionStr = row >= 0 ? Cell(row, ceOption) : QString();
        SetPosOnControl(FOptionForm, this);
        FOptionForm->exec();
    });
}

// ---------------------------------------------------------------- job settings

void TCSV_EditForm::ShowTP_SetFileForm(uint8_t FocusType) {
    ReportErrors(kUnit, "ShowTP_SetFileForm", this, [&] {
        // Made anew for each call. FocusType is passed through to the dialog; the labels hand over
        // 0 for the target, 1 for the output and 2 for the character code.
        auto* f = new TTP_SetFileForm(this);
        // Deletes the dialog on each way out of the block, including the return after a cancelled
        // dialog and an exception. Its results must therefore be read before the block ends.
        struct Release {
            TTP_SetFileForm* f;
            ~Release() { delete f; }
        } release{f};
        f->SetFileType = 10;
        f->RegPath = QStringLiteral("CSV_Edit_SetFile");
        f->FileNameComboBox->setEditText(ObjectNameLabel->text());
        if (!OutputNameLabel->text().isEmpty())
            f->OutputFileNameComboBox->setEditText(OutputNameLabel->text());
        f->InitCharCode = GetCharCodeFrom(CharCodeNameLabel->text());
        f->FocusType = FocusType;
        f->TempCaption = QStringLiteral("CSVファイル編集：対象、出力ファイル名 ： 設定");
        f->setWindowTitle(f->TempCaption);
        {
            // The flag is raised while the modal dialog is open and goes back to its earlier
            // value, not simply to false, so that a caller which had already set it finds it
            // unchanged.
            bool& working = MirezaDatas().AppWorking;
            const bool was = working;
            working = true;
            struct Back {
                bool& w;
                bool was;
                ~Back() { w = was; }
            } back{working, was};
            f->exec();
        }
        // Leaving the dialog without a result keeps all the labels and codes as they were.
        if (!f->TP_SetFileResult) return;
        ObjectNameLabel->setText(f->FileNameComboBox->currentText());
        OutputNameLabel->setText(f->ResultOutputFileName);
        // The name stays empty when no code was chosen. GetUseCharCode then finds no code in the
        // label and detects it from the target file.
        QString name;
        if (f->ResultCharCode != ccNone) GetCharCodeName(f->ResultCharCode, false, name);
        CharCodeNameLabel->setText(name);
        // Has to come after the labels are set, since GetUseCharCode reads them. The line end
        // follows in turn: the choice goes back to "by character code", and SetLineEndCodeComboBox
        // works it out from UseCharCode.
        UseCharCode = GetUseCharCode();
        LineEndCodeComboBox->setCurrentIndex(0);
        SetLineEndCodeComboBox();
    });
}

void TCSV_EditForm::DelimiterBtnClick() {
    ReportErrors(kUnit, "DelimiterBtnClick", this, [&] {
        // The delimiter dialog takes its calling place and its window from this shared record, so
        // both are set before GetDelimiter. UseDelimiter goes in as the starting value and
        // receives the answer.
        CSV_DelimiterDatas().TempCSV_DelimiterShowType = csvdsCSV_Edit;
        CSV_DelimiterDatas().TempStandardForm = this;
        UseDelimiter = GetDelimiter(UseDelimiter, this);
        SetDelimiterLabel();
    });
}

void TCSV_EditForm::SetDelimiterLabel() {
    DelimiterLabel->setText(DelimiterText(UseDelimiter));
}

// A code named in the label wins. Otherwise the target file is examined on each call, so the
// answer can change with the file's contents. Without a target file the result is ccNone.
TCharacterCodeType TCSV_EditForm::GetUseCharCode() const {
    const TCharacterCodeType named = GetCharCodeFrom(CharCodeNameLabel->text());
    if (named != ccNone) return named;
    const QString target = ObjectNameLabel->text();
    return target.isEmpty() ? ccNone : GetFileCharCode(target);
}

// Turns the choice into the characters that DoExec hands to the job. In the default case they come
// from UseCharCode, which therefore has to be up to date before the call. The settings store the
// index, not the characters.
void TCSV_EditForm::SetLineEndCodeComboBox() {
    switch (LineEndCodeComboBox->currentIndex()) {
    case 1:
        UseLineEndCode = QStringLiteral("\r\n");
        break;
    case 2:
        UseLineEndCode = QStringLiteral("\r");
        break;
    case 3:
        UseLineEndCode = QStringLiteral("\n");
        break;
    default: {
        // CRLF is the fallback for a type that is neither LF nor CR. The result is also written
        // into the first entry, so the user sees what the automatic choice means at present.
        const TLineEndCodeType t = GetLineEndCodeTypeFrom(UseCharCode);
        const bool lf = t == leLF, cr = t == leCR;
        UseLineEndCode = lf ? QStringLiteral("\n") : cr ? QStringLiteral("\r") : QStringLiteral("\r\n");
        LineEndCodeComboBox->setItemText(0,
                                         QStringLiteral("文字コード → ") + (lf   ? QStringLiteral("LF")
                                                                            : cr ? QStringLiteral("CR")
                                                                                 : QStringLiteral("CRLF")));
        // Brings an unselected box (index -1), which also lands in this case, to the first entry.
        // The box is connected through activated, which Qt signals for user actions alone, so this
        // does not call the method again.
        LineEndCodeComboBox->setCurrentIndex(0);
        break;
    }
    }
}

void TCSV_EditForm::OutputBtnClick() {
    const QString output = OutputNameLabel->text();
    if (IsFileNameNothing(output, MirezaDatas().DoBeeping, this)) return;
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    // The opening kind and the window are left in shared variables and have to be set before
    // OpenFile_Same is called.
    TempFileOpenShowType = fosCSV_Edit_Same;
    TempStandardForm_FileOpen = this;
    // Uses UsedCharCode, the code of the last run, and not the present choice: the user may have
    // changed the settings since the file was written. Without a recorded code the detection is
    // left to the editor.
    main->OpenFile_Same(output, UsedCharCode == ccNone ? ccAuto : UsedCharCode, 0, false, -1);
}

// ---------------------------------------------------------------- the run

bool TCSV_EditForm::CanExec() {
    // Shows the reason and gives false, so that each check can be written as a single return. The
    // checks run from the plain omissions to the comparison of files, and the first that fails is
    // the one reported.
    const auto refuse = [this](const QString& Text) {
        Inform(Text, this);
        return false;
    };
    const QString target = ObjectNameLabel->text(), output = OutputNameLabel->text();
    if (target.isEmpty()) return refuse(QStringLiteral("対象ファイルが指定されていません。"));
    if (output.isEmpty()) return refuse(QStringLiteral("出力ファイルが指定されていません。"));
    if (RowCount() == 0) return refuse(QStringLiteral("CSVリストにデータが一つもありません。"));
    // Gathered in one pass over the ticked rows; unticked rows count for nothing here, even when
    // they carry the base mark.
    bool ticked = false, marked = false, emptyStandard = false;
    for (int32_t i = 0; i < RowCount(); ++i) {
        if (CSVListView->Item(i)->checkState(0) != Qt::Checked) continue;
        ticked = true;
        const QString mark = Cell(i, ceStandard);
        if (!mark.isEmpty()) marked = true;
        // The filled circle means that the output takes its length from the base file. An empty
        // item has no file whose lines could be counted, so that pairing is refused, while the
        // open circle with a given line count is accepted.
        if (mark == QStringLiteral("●") && Cell(i, ceField) == QStringLiteral("0")) emptyStandard = true;
    }
    if (!ticked) return refuse(QStringLiteral("CSVリストで一行も選択されていません。"));
    if (!marked)
        return refuse(QStringLiteral("CSVリストで基準ファイルは、") + Crlf() +
                      QStringLiteral("チェックが付いている行を指定してください。"));
    if (emptyStandard)
        return refuse(QStringLiteral("CSVリストで[空項目]の行が基準ファイルに指定されています。") + Crlf() +
                      QStringLiteral("この場合は、") + Crlf() +
                      QStringLiteral("　その他 ＞ 出力ファイル行数 ＞ 方法 ＞ 指定行数") + Crlf() +
                      QStringLiteral("を選択、指定してください。"));
    // The job replaces its output: it must not be a file the job reads.
    QStringList inputs{target};
    // The unticked rows are included as well, so a file that is merely listed cannot be the output
    // either.
    for (int32_t i = 0; i < RowCount(); ++i)
        if (!RowFileName(i).isEmpty()) inputs << RowFileName(i);
    // The canonical path resolves links and relative parts, so two spellings of one file are
    // recognised. It is empty for a file that does not exist yet; then the names alone are
    // compared, because two empty paths would otherwise count as equal.
    const QString resolvedOutput = QFileInfo(output).canonicalFilePath();
    for (const QString& in : inputs) {
        const QString resolved = QFileInfo(in).canonicalFilePath();
        if (in == output || (!resolvedOutput.isEmpty() && resolved == resolvedOutput))
            return refuse(QStringLiteral("対象ファイルと出力ファイルは同じ名前にすることはできません。"));
    }
    return true;
}

void TCSV_EditForm::ExecBtnClick() {
    ReportErrors(kUnit, "ExecBtnClick", this, [&] {
        // Checked on a copy, so that UseDelimiter keeps its value when GetUseDelimiter refuses.
        uint8_t delimiter = UseDelimiter;
        if (!GetUseDelimiter(delimiter, DelimiterLabel->text(), this)) return;
        UseDelimiter = delimiter;
        CSV_EditResult = true;
        if (!CanExec()) return;
        // The state is stored before the job begins, so it is kept even if the run does not end
        // normally. RegisWrite empties the registry key, hence RegisWriteA must come after it.
        RegisWrite();
        WriteFile_CSV_List(ListFileName(), true);
        RegisWriteA();
        {
            bool& working = MirezaDatas().AppWorking;
            working = true;
            setEnabled(false);
            // Enables the window and lowers the working flag when the block is left, by an
            // exception too. The block is closed before RegisWriteB, so the window is usable again
            // by then.
            struct Back {
                TCSV_EditForm* f;
                ~Back() {
                    f->setEnabled(true);
                    MirezaDatas().AppWorking = false;
                }
            } back{this};
            DoExec();
        }
        // DoExec sets UsedCharCode during the run, after RegisWrite has stored the earlier value.
        // This second write records the code the output was really written with.
        RegisWriteB();
    });
}

// Tells whether a ticked base row with real data exists. Without one DoExec leaves out the base
// file altogether, and the three options that follow the base file have no effect.
bool TCSV_EditForm::IsStandardFileNotEmpty() const {
    for (int32_t i = 0; i < RowCount(); ++i)
        if (CSVListView->Item(i)->checkState(0) == Qt::Checked && !Cell(i, ceStandard).isEmpty() &&
            Cell(i, ceField) != QStringLiteral("0"))
            return true;
    return false;
}

// Describes the first row whose mark fits the method now chosen. If none does, FileName stays
// empty, which DoExec takes as the sign to stop. A base row without a file name stands for the
// target file.
TStandardFileInfo TCSV_EditForm::GetStandardFileInfo() const {
    TStandardFileInfo s;
    const QString mark = StandardMark();
    for (int32_t i = 0; i < RowCount(); ++i) {
        if (Cell(i, ceStandard) != mark) continue;
        s.FileName = RowFileName(i);
        if (s.FileName.isEmpty()) s.FileName = ObjectNameLabel->text();
        s.CharCode = GetCharCodeFrom(Cell(i, ceCharCode));
        s.Delimiter = uint8_t(IntegerOf(Cell(i, ceDelimiter)));
        s.ListIndex = i;
        break;
    }
    return s;
}

// Gives the place of a file in BList and appends it when it is new, so rows of the same file share
// one entry. Code and delimiter come from the first row that names the file; differing values in
// later rows are not taken over. If BList holds A, a row of B gets 1 and the next row of A gets 0
// again.
int32_t TCSV_EditForm::GetFileNumber(std::vector<TCSVFileInfo>& BList, const QString& AFileName,
                                     TCharacterCodeType ACharCode, uint8_t ADelimiter) const {
    const QString name = AFileName.isEmpty() ? ObjectNameLabel->text() : AFileName;
    // File names compare exactly: names that differ in case are different files here.
    for (size_t i = 0; i < BList.size(); ++i)
        if (BList[i].FileName == name) return int32_t(i);
    // A row without a code of its own falls back on the one chosen or detected for the target
    // file.
    BList.push_back({name, ACharCode == ccNone ? GetUseCharCode() : ACharCode, ADelimiter});
    return int32_t(BList.size() - 1);
}

// Splits the option text of a row at its tabs. Item 0 is the quotation type, items 1 to 3 are the
// texts for CRLF, CR and LF, items 4, 6 and 8 are codes, and items 5, 7 and 9 their replacements.
// A shorter text leaves the values set at the top in force.
void TCSV_EditForm::CalcFieldOption(const QString& FieldOption, TCSVFile_EditInfo& AInfo, bool DoSetList) {
    ReportErrors(kUnit, "CalcFieldOption", nullptr, [&] {
        QStringList items;
        SetStringsFromDelimiterStr(items, FieldOption, u'\t');
        // Everything is reset first, because the loops below skip empty items. An empty option
        // text thus yields the three standard line-break texts with no option switched on.
        AInfo.DblQuartType = 0;
        AInfo.CSVOption = TCSVOptions();
        AInfo.CRLF_S = "\\n";
        AInfo.CR_S = "\\r";
        AInfo.LF_S = "\\l";
        AInfo.CodeA_S0.clear();
        AInfo.CodeB_S0.clear();
        AInfo.CodeC_S0.clear();
        AInfo.CodeA_S.clear();
        AInfo.CodeB_S.clear();
        AInfo.CodeC_S.clear();
        if (!items.isEmpty()) AInfo.DblQuartType = uint8_t(GetDblQuartType(items[0]));
        const auto item = [&](int I) {
            QString s = I < items.size() ? items[I] : QString();
            // When a run is prepared, the items holding replacement text are passed through
            // DoChangeCode_Word. Items 4, 6 and 8 are left as written, since SetLists still has to
            // read them as numbers. A missing item counts as empty.
            if (DoSetList && (I == 1 || I == 2 || I == 3 || I == 5 || I == 7 || I == 9) && !s.isEmpty()) {
                QString expanded;
                DoChangeCode_Word(s, 2, expanded);
                s = expanded;
            }
            return s;
        };
        struct Marked {
            int Item;
            QByteArray* Data;
            TCSVOption Bit;
        };
        // These items begin with a mark of one character: the circle switches the option on, and
        // any other mark keeps the text but leaves the option off. For item 4, "○0x09" stores
        // "0x09" in CodeA_S0 and includes coCodeA.
        const Marked marked[] = {{1, &AInfo.CRLF_S, coCRLF},    {2, &AInfo.CR_S, coCR},
                                 {3, &AInfo.LF_S, coLF},        {4, &AInfo.CodeA_S0, coCodeA},
                                 {6, &AInfo.CodeB_S0, coCodeB}, {8, &AInfo.CodeC_S0, coCodeC}};
        for (const Marked& m : marked) {
            const QString s = item(m.Item);
            if (s.isEmpty()) continue;
            *m.Data = SJisOf(s.mid(1));
            // The data was stored whatever the mark says. An item consisting of the mark alone
            // therefore replaces a standard text such as "\n" by an empty one, unlike an empty
            // item, which keeps it.
            if (s[0] == u'○') AInfo.CSVOption.Include(m.Bit);
        }
        // The replacement texts carry no mark. Whether they apply is decided by the option of the
        // code item just before them, so the whole item is taken as text.
        const std::pair<int, QByteArray*> replacements[] = {
            {5, &AInfo.CodeA_S}, {7, &AInfo.CodeB_S}, {9, &AInfo.CodeC_S}};
        for (const auto& [i, data] : replacements) {
            const QString s = item(i);
            if (!s.isEmpty()) *data = SJisOf(s);
        }
    });
}

// Turns the ticked rows, from top to bottom, into the entries of AList, and collects their files
// in BList. ACode is the code of the output and decides whether the texts are prepared as UTF-16
// or as bytes.
void TCSV_EditForm::SetLists(std::vector<TCSVFile_EditInfo>& AList, std::vector<TCSVFileInfo>& BList,
                             TCharacterCodeType ACode) const {
    const bool wide = IsCSVEditWide(ACode);
    for (int32_t i = 0; i < RowCount(); ++i) {
        if (CSVListView->Item(i)->checkState(0) != Qt::Checked) continue;
        TCSVFile_EditInfo info;
        if (Cell(i, ceField) == QStringLiteral("0")) {
            // An empty item belongs to no file, so -1 stands for it and BList is not extended.
            info.FileNumber = -1;
            info.FieldIndex = 0;
        } else {
            info.FileNumber = GetFileNumber(BList, RowFileName(i), GetCharCodeFrom(Cell(i, ceCharCode)),
                                            uint8_t(IntegerOf(Cell(i, ceDelimiter))));
            info.FieldIndex = IntegerOf(Cell(i, ceField));
        }
        CalcFieldOption(Cell(i, ceOption), info, true);
        // Reads the written code as a number and keeps one char of it: "0x09" gives 9. An empty
        // text leaves the char as the entry was created. The text is cleared because the char has
        // taken its place.
        const auto codeChar = [](QByteArray& S0, char& Ch) {
            if (!S0.isEmpty()) Ch = char(IntegerOf(QString::fromLatin1(S0)));
            S0.clear();
        };
        codeChar(info.CodeA_S0, info.CodeA_Ch);
        codeChar(info.CodeB_S0, info.CodeB_Ch);
        codeChar(info.CodeC_S0, info.CodeC_Ch);
        // The tables of bytes, words and lengths run in parallel, so index k must mean the same
        // text in each of them. Swapping entries in one table alone would pair a text with a
        // foreign length.
        QByteArray* bytes[] = {&info.CRLF_S,  &info.CR_S,    &info.LF_S,
                               &info.CodeA_S, &info.CodeB_S, &info.CodeC_S};
        if (wide) {
            QString* words[] = {&info.CRLF_WS,  &info.CR_WS,    &info.LF_WS,
                                &info.CodeA_WS, &info.CodeB_WS, &info.CodeC_WS};
            int32_t* lengths[] = {&info.LenW_CRLF,  &info.LenW_CR,    &info.LenW_LF,
                                  &info.LenW_CodeA, &info.LenW_CodeB, &info.LenW_CodeC};
            for (int k = 0; k < 6; ++k) {
                // The options are held in Shift_JIS and are converted once here, not for every
                // line of the job. The byte form is cleared afterwards, and the length counts
                // UTF-16 units.
                ToUTF16(*bytes[k], CP_SHIFT_JIS, *words[k]);
                bytes[k]->clear();
                *lengths[k] = int32_t(words[k]->size());
            }
            // The step through uint8_t matters where char is signed: the byte 0xB1 would otherwise
            // be widened as a negative number to 0xFFB1 and not to 0x00B1.
            info.CodeA_WCh = char16_t(uint8_t(info.CodeA_Ch));
            info.CodeB_WCh = char16_t(uint8_t(info.CodeB_Ch));
            info.CodeC_WCh = char16_t(uint8_t(info.CodeC_Ch));
        } else {
            int32_t* lengths[] = {&info.Len_CRLF,  &info.Len_CR,    &info.Len_LF,
                                  &info.Len_CodeA, &info.Len_CodeB, &info.Len_CodeC};
            for (int k = 0; k < 6; ++k) {
                // The length has to be taken after this conversion, because a text can occupy a
                // different number of bytes in the output's code. For Shift_JIS output the stored
                // bytes are used directly.
                if (ACode != ccShift_JIS) {
                    RawByteString converted;
                    Shift_JIS_CharCode(*bytes[k], ACode, converted);
                    *bytes[k] = converted.Bytes;
                }
                *lengths[k] = int32_t(bytes[k]->size());
            }
        }
        AList.push_back(std::move(info));
    }
}

void TCSV_EditForm::DoExec() {
    // Codes from the job: 1 is a complete run, 0 a run ended early, and 2 ends without a further
    // message. Any other value, such as this starting one, is reported as an error.
    int32_t result = -1;
    const bool ran = ReportErrors(kUnit, "DoExec", this, [&] {
        const bool standard = IsStandardFileNotEmpty();
        TStandardFileInfo s;
        if (standard) {
            CSVListView->setFocus();
            s = GetStandardFileInfo();
            if (s.FileName.isEmpty()) {
                // No ticked row carries the mark of the method chosen.
                Inform(QStringLiteral("CSVリストで基準ファイルは、") + Crlf() +
                           QStringLiteral("チェックが付いている行を指定してください。"),
                       this);
                result = 2;
                return;
            }
        }
        std::vector<TCSVFile_EditInfo> a;
        std::vector<TCSVFileInfo> b;
        // The base file is entered ahead of the rows and so gets file number 0, wherever its row
        // stands in the list. Its own row later finds this entry again.
        if (standard) GetFileNumber(b, s.FileName, s.CharCode, s.Delimiter);
        // The output code is settled in steps: the one in force for the target file, then that of
        // the base file if its box is ticked and its code is known, and Shift_JIS when neither
        // gives a definite code.
        TCharacterCodeType code = UseCharCode == ccNone ? GetUseCharCode() : UseCharCode;
        if (standard && StandardCharCodeCheck->isChecked() && s.CharCode != ccNone) code = s.CharCode;
        if (code == ccNone || code == ccAuto) code = ccShift_JIS;
        // Remembered for the output button and for RegisWriteB, which runs after the job.
        UsedCharCode = code;
        SetLists(a, b, code);
        TCSVFile_EditDatas d;
        d.OriginalFileName = ObjectNameLabel->text();
        d.OutputFileName = OutputNameLabel->text();
        d.CharCode = code;
        d.LineEndCode = UseLineEndCode.toLatin1();
        // The options tied to the base file count only when there is one. Otherwise the ticked
        // boxes are passed over, and the delimiter is the one chosen in this window.
        d.UseStandardLineEndCode = standard && StandardLineEndCodeCheck->isChecked();
        d.Delimiter = standard && StandardDelimiterCheck->isChecked() ? s.Delimiter : UseDelimiter;
        d.FileEndMethod = FileEndMethod();
        d.FileEndLineCount = FileEndLineCount();
        result = CSVFile_Editing(d, a, b, this);
    });
    // After an exception ReportErrors has dealt with the message, and for code 2 the reason was
    // shown before. A closing message here would be a second one.
    if (!ran || result == 2) return;
    // The message comes after the lists are gone and a short pause.
    Delay(500);
    const QString how = result == 1   ? QStringLiteral("最後まで無事に実行しました。")
                        : result == 0 ? QStringLiteral("途中で終了しました。")
                                      : QStringLiteral("エラーが発生しました。");
    Inform(QStringLiteral("CSVファイル編集は") + Crlf() + how, this);
}

// ---------------------------------------------------------------- stored state

void TCSV_EditForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    // Without a stored key the controls keep their present values. The delimiter label is still
    // filled, as the constructor leaves it empty.
    if (!reg || !reg->OpenKey(SelfRegPath_Common, false)) {
        SetDelimiterLabel();
        return;
    }
    // Closes the key on leaving the method, by whichever way.
    struct Close {
        TRegistry* r;
        ~Close() { r->CloseKey(); }
    } close{reg};
    QString text;
    StringNameRead(QStringLiteral("ObjectFileName"), QString(), text);
    ObjectNameLabel->setText(text);
    StringNameRead(QStringLiteral("OutputFileName"), QString(), text);
    OutputNameLabel->setText(text);
    StringNameRead(QStringLiteral("CharCodeName"), QString(), text);
    CharCodeNameLabel->setText(text);
    UsedCharCode = TCharacterCodeType(IntegerRead(QStringLiteral("UsedCharCode"), 0));
    StandardCharCodeCheck->setChecked(BoolRead(QStringLiteral("UseStandardCharCode"), false));
    // A stored index outside the four entries is brought to the nearest valid one, for instance 7
    // to 3.
    LineEndCodeComboBox->setCurrentIndex(std::clamp(IntegerRead(QStringLiteral("LineEndCodeType"), 0), 0, 3));
    StandardLineEndCodeCheck->setChecked(BoolRead(QStringLiteral("UseStandardLineEndCode"), false));
    // The default 44 is the comma.
    UseDelimiter = uint8_t(IntegerRead(QStringLiteral("UseDelimiter"), 44));
    StandardDelimiterCheck->setChecked(BoolRead(QStringLiteral("UseStandardDelimiter"), false));
    (IntegerRead(QStringLiteral("FileEndMethod"), 0) == 1 ? FileEndMethodRadio1 : FileEndMethodRadio0)
        ->setChecked(true);
    // The count is kept as decimal text: all of its 64 bits survive.
    StringNameRead(QStringLiteral("FileEndLineCount"), QStringLiteral("0"), text);
    SetFileEndLineCount(text.toLongLong());
    ConfirmDeletePopItem->setChecked(BoolRead(QStringLiteral("ConfirmDelete"), true));
    SaveWhenClosingCheck->setChecked(BoolRead(QStringLiteral("SaveWhenClosing"), true));
    // Both lines depend on what was read above: the code on the two name labels, the line end on
    // the code and the index of the box. Moved further up they would work with the earlier values.
    UseCharCode = GetUseCharCode();
    SetLineEndCodeComboBox();
    SetDelimiterLabel();
}

void TCSV_EditForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    // Deleting the key drops leftovers, but also the values that RegisWriteA and RegisWriteB keep
    // under the same path. A call of RegisWrite must therefore be followed by RegisWriteA, as
    // ExecBtnClick and closeEvent do; UsedCharCode is written again here.
    reg->DeleteKey(SelfRegPath_Common);
    if (!reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteString(QStringLiteral("ObjectFileName"), ObjectNameLabel->text());
    reg->WriteString(QStringLiteral("OutputFileName"), OutputNameLabel->text());
    reg->WriteString(QStringLiteral("CharCodeName"), CharCodeNameLabel->text());
    reg->WriteInteger(QStringLiteral("UsedCharCode"), UsedCharCode);
    reg->WriteBool(QStringLiteral("UseStandardCharCode"), StandardCharCodeCheck->isChecked());
    reg->WriteInteger(QStringLiteral("LineEndCodeType"), LineEndCodeComboBox->currentIndex());
    reg->WriteBool(QStringLiteral("UseStandardLineEndCode"), StandardLineEndCodeCheck->isChecked());
    reg->WriteInteger(QStringLiteral("UseDelimiter"), UseDelimiter);
    reg->WriteBool(QStringLiteral("UseStandardDelimiter"), StandardDelimiterCheck->isChecked());
    reg->WriteInteger(QStringLiteral("FileEndMethod"), FileEndMethod());
    reg->WriteString(QStringLiteral("FileEndLineCount"), QString::number(FileEndLineCount()));
    reg->CloseKey();
}

// Stores the choices that hold even when the window is closed without saving. SaveWhenClosing has
// to be among them, or switching it off would be forgotten at the next start. The key is opened
// without being deleted, so the other values remain.
void TCSV_EditForm::RegisWriteA() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteBool(QStringLiteral("ConfirmDelete"), ConfirmDeletePopItem->isChecked());
    reg->WriteBool(QStringLiteral("SaveWhenClosing"), SaveWhenClosingCheck->isChecked());
    reg->CloseKey();
    OtherFileName_RegisWrite(SelfRegPath_Common, OtherFileName_Info);
}

void TCSV_EditForm::RegisWriteB() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteInteger(QStringLiteral("UsedCharCode"), UsedCharCode);
    reg->CloseKey();
}

QString TCSV_EditForm::ListFileName() {
    return QDir(GetAppDataDir()).filePath(DataFolderNames::CSV_Edit_List_Files);
}

// Writes the row count, then for each row a check byte and nine texts, then the column widths, the
// font and, if asked for, the file names. A text is a 16-bit length followed by UTF-16 units.
// ParseFile_CSV_List reads the same sequence, so a change here needs its counterpart there.
void TCSV_EditForm::WriteFile_CSV_List(const QString& AFileName, bool WithFileNames) {
    ReportErrors(kUnit, "WriteFile_CSV_List", this, [&] {
        QByteArray bytes;
        plat::BinaryWriter w(bytes);
        const auto text = [&](const QString& S) {
            // The length field has 16 bits. A longer text is cut to 65535 units, so that the count
            // and the units written always agree; otherwise the reader would lose its place.
            const QString s = S.left(65535);
            w.U16(uint16_t(s.size()));
            w.Utf16(s);
        };
        w.I32(RowCount());
        for (int32_t i = 0; i < RowCount(); ++i) {
            w.U8(CSVListView->Item(i)->checkState(0) == Qt::Checked ? 1 : 0);
            // The texts are written by logical column and so do not depend on the order shown,
            // whereas the widths below belong to the list columns as they stand. Column 0 is left
            // out, because the reader numbers the rows itself.
            for (int32_t k = 1; k < ceCount; ++k)
                text(Cell(i, k));
        }
        for (int k = 0; k < ceCount; ++k)
            w.U16(uint16_t(std::clamp(CSVListView->columnWidth(k), 0, 65535)));
        text(CSVListView->font().family());
        // Qt gives -1 as the point size of a font that was set in pixels. It is stored as 0, which
        // ApplyFile_CSV_List passes over.
        w.U16(uint16_t(std::max(CSVListView->font().pointSize(), 0)));
        if (WithFileNames) {
            w.I32(int32_t(FileNameList.size()));
            for (const QString& f : FileNameList)
                text(f);
        }
        // QSaveFile writes beside the old file and replaces it at commit. If a step fails, the
        // earlier list is still there, and the exception brings the message.
        QSaveFile file(AFileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw EFileError(AFileName + QStringLiteral(" に書き込めません。"), 0);
    });
}

// Decodes into Data and touches no control, so a caller can refuse a damaged file while the window
// is still unchanged. Each read is preceded by a test of the bytes left. On false, Data may be
// partly filled and is not to be used.
bool TCSV_EditForm::ParseFile_CSV_List(const QByteArray& Bytes, bool WithFileNames, TListFileData& Data) {
    Data = TListFileData();
    plat::BinaryReader r(Bytes);
    const auto text = [&](QString& S) {
        if (r.Remaining() < 2) return false;
        const uint16_t n = r.U16();
        // The length counts 16-bit units, so twice as many bytes must follow. The product is
        // formed in 64 bits.
        if (r.Remaining() < int64_t(n) * 2) return false;
        S = r.Utf16(n);
        return true;
    };
    if (r.Remaining() < 4) return false;
    const int32_t rows = r.I32();
    // Each row takes at least its check byte and nine counts.
    if (rows < 0 || int64_t(rows) * 19 > r.Remaining()) return false;
    // The count has been held against the size of the file, so a damaged one cannot ask for a huge
    // table: 1000 rows are accepted only if at least 19,000 bytes follow.
    Data.Rows.resize(size_t(rows));
    for (TListFileData::Row& row : Data.Rows) {
        if (r.Remaining() < 1) return false;
        const uint8_t checked = r.U8();
        // The writer knows just 0 and 1. Another value shows that the reading has lost its place
        // or that the file is damaged.
        if (checked > 1) return false;
        row.Checked = checked == 1;
        for (QString& t : row.Texts)
            if (!text(t)) return false;
    }
    // What follows the rows may be missing at its end; a value cut in two is damage.
    for (int k = 0; k < ceCount && r.Remaining() > 0; ++k) {
        if (r.Remaining() < 2) return false;
        Data.Widths.push_back(r.U16());
    }
    // A file that ends after its rows or widths is complete for this purpose. HasFont stays false,
    // and the font of the list is then left alone.
    if (r.AtEnd()) return true;
    if (!text(Data.FontName) || r.Remaining() < 2) return false;
    Data.FontSize = r.U16();
    Data.HasFont = true;
    if (!WithFileNames || r.AtEnd()) return true;
    if (r.Remaining() < 4) return false;
    const int32_t names = r.I32();
    // Each name takes at least the two bytes of its length, which bounds the count in the same way
    // as that of the rows.
    if (names < 0 || int64_t(names) * 2 > r.Remaining()) return false;
    for (int32_t i = 0; i < names; ++i) {
        QString name;
        if (!text(name)) return false;
        if (!name.isEmpty()) Data.FileNames << name;
    }
    // Set only after all the names were read. A file without this part leaves it false, so that
    // ApplyFile_CSV_List can tell a missing part from an empty list.
    Data.HasFileNames = true;
    return true;
}

void TCSV_EditForm::ApplyFile_CSV_List(const TListFileData& Data) {
    CSVListView->clear();
    for (size_t i = 0; i < Data.Rows.size(); ++i) {
        auto* item = new QTreeWidgetItem();
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Data.Rows[i].Checked ? Qt::Checked : Qt::Unchecked);
        CSVListView->addTopLevelItem(item);
        // The row number is made afresh from the position; the nine stored texts begin with
        // logical column 1, which is why the index below is k - 1.
        item->setText(0, QString::number(i + 1));
        for (int32_t k = 1; k < ceCount; ++k)
            SetCell(int32_t(i), k, Data.Rows[i].Texts[size_t(k - 1)]);
    }
    for (size_t k = 0; k < Data.Widths.size(); ++k)
        CSVListView->setColumnWidth(int(k), Data.Widths[k]);
    if (Data.HasFont) {
        QFont font = CSVListView->font();
        // An empty family or a size of 0 means that the file holds no usable value, and that
        // property of the present font is kept.
        if (!Data.FontName.isEmpty()) font.setFamily(Data.FontName);
        if (Data.FontSize > 0) font.setPointSize(Data.FontSize);
        CSVListView->setFont(font);
    }
    if (Data.HasFileNames) FileNameList = Data.FileNames;
}

void TCSV_EditForm::ReportDamaged(const QString& AFileName) {
    MessageDlgCenterPos(GetMsg_Dir_FileName(AFileName) +
                            QStringLiteral("\r\n\r\nファイルが壊れているため、読み込めませんでした。"),
                        mtError, mbOKOnly, mbOK, this);
}

// Gives true only when the rows were taken into the list. A missing, unreadable or empty file
// gives false without a message, as at the first start; a damaged one is reported.
bool TCSV_EditForm::ReadFile_CSV_List(const QString& AFileName, bool WithFileNames) {
    bool done = false;
    ReportErrors(kUnit, "ReadFile_CSV_List", this, [&] {
        QFile file(AFileName);
        if (!file.open(QIODevice::ReadOnly)) return;
        const QByteArray bytes = file.readAll();
        if (bytes.isEmpty()) return;
        TListFileData data;
        if (!ParseFile_CSV_List(bytes, WithFileNames, data)) {
            ReportDamaged(AFileName);
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Cursor {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        ApplyFile_CSV_List(data);
        done = true;
    });
    return done;
}

// ---------------------------------------------------------------- the column layout

void TCSV_EditForm::ShowSetListViewItems() {
    ReportErrors(kUnit, "ShowSetListViewItems", this, [&] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // The caller's kind and window are put into the shared record before the dialog is opened.
        // The dialog receives the order array itself, through which Cell and SetCell find their
        // columns.
        ListViewItemsDatas().TempListViewItemsShowType = lvisCSV_Edit;
        ListViewItemsDatas().TempStandardForm_LVItems = this;
        main->ShowSetListViewItemsForm(this, QStringLiteral("CSV"), CSV_E_ItemOrders, &CSV_E_ColumnInfos,
                                       ceCount, CSVListView, QStringLiteral("CSV_Edit"));
    });
}

void TCSV_EditForm::ShowSetControlFont() {
    ReportErrors(kUnit, "ShowSetControlFont", this, [&] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        ControlFontDatas().TempControlFontShowType = cfsCSV_Edit;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        // The dialog stays open beside the window and changes the list's own font.
        main->ShowSetControlFontForm(this, QStringLiteral("CSV"), nullptr, CSVListView, CSVListView,
                                     QStringLiteral("CSV"));
    });
}

QString TCSV_EditForm::ColumnFileName() {
    return QDir(GetAppDataDir()).filePath(DataFolderNames::CSV_EditFiles);
}

bool TCSV_EditForm::ReadFile_ColumnInfos() {
    bool read = false;
    ReportErrors(kUnit, "ReadFile_ColumnInfos", this, [&] {
        // The order and the columns are taken together only when the file is whole and its order is
        // a permutation that keeps the row number first.
        QString problem;
        read = LoadListViewLayout(ColumnFileName(), ceCount, CSV_E_ItemOrders, CSVListView, {}, {}, &problem);
        // Thrown inside ReportErrors, so that a refused file is reported in the same way as any
        // other error of this window.
        if (!problem.isEmpty()) throw Exception(problem);
    });
    return read;
}

void TCSV_EditForm::WriteFile_ColumnInfos() {
    ReportErrors(kUnit, "WriteFile_ColumnInfos", this, [&] {
        SaveListViewLayout(ColumnFileName(), ceCount, CSV_E_ItemOrders, CSVListView, {}, {});
    });
}

// ---------------------------------------------------------------- settings files

QString TCSV_EditForm::CompanionListFileName(const QString& AFileName) {
    // The letter is added to the whole name, extension included: "job.cfe" has its rows in
    // "job.cfel".
    return AFileName + u'l';
}

namespace {

const QString& SettingsRegName() {
    static const QString name = QStringLiteral("CSV_Edit\\");
    return name;
}

// QFileDialog takes the pattern from the parentheses: ".cfe" yields a first filter that ends in
// "(*.cfe)".
QStringList SettingsFilters(const QString& Ext) {
    return {QStringLiteral("[CSVファイル編集の設定]ファイル(*") + Ext + u')',
            QStringLiteral("すべてのファイル(*.*)")};
}

// The folder and extension the settings dialogs start from.
void SettingsDir_Ext(QString& Dir, QString& Ext) {
    ReadReg_Dir_Ext(SettingsRegName(), Dir, Ext);
    // The remembered folder may have been removed since. The dialog then starts in the Option
    // folder below the application's data.
    if (Dir.isEmpty() || !QFileInfo(Dir).isDir())
        Dir = QDir(GetAppDataDir()).filePath(QStringLiteral("Option"));
    if (Ext.isEmpty()) Ext = QStringLiteral(".cfe");
}

// FileName with its extension replaced by Ext.
QString WithExt(const QString& FileName, const QString& Ext) {
    // Only the part after the last dot is exchanged: "a.b.txt" becomes "a.b.cfe" for ".cfe". The
    // extra 1 removes the dot, since Ext brings its own. A name without a suffix gets Ext added.
    const QString suffix = QFileInfo(FileName).suffix();
    return (suffix.isEmpty() ? FileName : FileName.left(FileName.size() - suffix.size() - 1)) + Ext;
}

// Whether an existing file other than the one the user chose may be replaced.
bool MayReplace(const QString& FileName, QWidget* Owner) {
    return !QFileInfo::exists(FileName) ||
           MessageDlgCenterPos(GetMsg_Dir_FileName(FileName) +
                                   QStringLiteral("\r\nは既に存在します。\r\n\r\n置き換えますか？"),
                               mtConfirmation, mbYesNo, mbNo, Owner) == mrYes;
}

const QString& Common() {
    static const QString name = QStringLiteral("Common");
    return name;
}

} // namespace

void TCSV_EditForm::ReadCSV_EditInfos() {
    ReportErrors(kUnit, "ReadCSV_EditInfos", this, [&] {
        QString dir, ext;
        SettingsDir_Ext(dir, ext);
        QFileDialog dlg(this, GetCaption(QStringLiteral("「CSVファイル編集」の設定を読み込む")), dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters(SettingsFilters(ext));
        dlg.selectFile(QStringLiteral("*") + ext);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        const QString chosen = dlg.selectedFiles().first();
        const QFileInfo info(chosen);
        // The folder and extension are remembered as soon as a file is chosen, so the next dialog
        // opens there even if loading fails. A file without a suffix leaves the extension in use.
        WriteReg_Dir_Ext(SettingsRegName(), info.absolutePath(),
                         info.suffix().isEmpty() ? ext : QStringLiteral(".") + info.suffix());
        QString target;
        FileName_CheckLink(chosen, target);
        // FileName_CheckLink may leave the target empty; the file is then opened under the chosen
        // name.
        if (target.isEmpty()) target = chosen;
        if (LoadCSV_EditInfos(target) && RowCount() > 0) CSVListView->SetItemIndex(0);
    });
}

// Checks the settings and the companion list completely before it changes a control, so a refused
// file does not leave a mixture of old and new values. True means that the settings were taken,
// whether or not a list lay beside them.
bool TCSV_EditForm::LoadCSV_EditInfos(const QString& AFileName) {
    bool done = false;
    ReportErrors(kUnit, "LoadCSV_EditInfos", this, [&] {
        if (!CanOpenFile_Msg(AFileName, MirezaDatas().DoBeeping, this)) return;
        if (!IsUTF16LE_BOM(AFileName, this)) {
            // The settings are refused; the list beside them is still taken.
            ReadFile_CSV_List(CompanionListFileName(AFileName), false);
            return;
        }
        const TM_MemIniFile ini(AFileName);
        const QString& s = Common();
        if (!ini.SectionExists(s)) {
            MessageDlgCenterPos(
                GetMsg_Dir_FileName(AFileName) +
                    QStringLiteral("\r\n\r\n「CSVファイル編集」の設定ファイルではありません。"),
                mtError, mbOKOnly, mbOK, this);
            return;
        }
        const int32_t charCode = ini.ReadInteger(s, QStringLiteral("UsedCharCode"), 0);
        const int32_t lineEnd = ini.ReadInteger(s, QStringLiteral("LineEndCodeType"), 0);
        const int32_t delimiter = ini.ReadInteger(s, QStringLiteral("UseDelimiter"), 44);
        const int32_t method = ini.ReadInteger(s, QStringLiteral("FileEndMethod"), 0);
        const int64_t count = ini.ReadInt64(s, QStringLiteral("FileEndLineCount"), 0);
        // The numbers are checked while they are still wide integers. The casts further down
        // depend on it: a delimiter of 300 would otherwise become 44 in a uint8_t and pass for a
        // comma.
        if (charCode < ccNone || charCode > ccBinary || lineEnd < 0 || lineEnd > 3 || delimiter < 1 ||
            delimiter > 255 || method < 0 || method > 1 || count < 0 || count > kMaxLineCount) {
            ReportDamaged(AFileName);
            return;
        }
        // The list is read whole before anything is taken: a damaged one leaves everything as it was.
        const QString listName = CompanionListFileName(AFileName);
        TListFileData list;
        bool hasList = false;
        QFile listFile(listName);
        // A missing or empty list file is no error. hasList then stays false, and the rows now in
        // the window are kept.
        if (listFile.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = listFile.readAll();
            if (!bytes.isEmpty()) {
                if (!ParseFile_CSV_List(bytes, false, list)) {
                    ReportDamaged(listName);
                    return;
                }
                hasList = true;
            }
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Cursor {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        ObjectNameLabel->setText(ini.ReadString(s, QStringLiteral("ObjectFileName"), QString()));
        OutputNameLabel->setText(ini.ReadString(s, QStringLiteral("OutputFileName"), QString()));
        CharCodeNameLabel->setText(ini.ReadString(s, QStringLiteral("CharCodeName"), QString()));
        StandardCharCodeCheck->setChecked(ini.ReadBool(s, QStringLiteral("UseStandardCharCode"), false));
        LineEndCodeComboBox->setCurrentIndex(lineEnd);
        StandardLineEndCodeCheck->setChecked(
            ini.ReadBool(s, QStringLiteral("UseStandardLineEndCode"), false));
        UseDelimiter = uint8_t(delimiter);
        SetDelimiterLabel();
        StandardDelimiterCheck->setChecked(ini.ReadBool(s, QStringLiteral("UseStandardDelimiter"), false));
        ConfirmDeletePopItem->setChecked(ini.ReadBool(s, QStringLiteral("ConfirmDelete"), true));
        (method == 1 ? FileEndMethodRadio1 : FileEndMethodRadio0)->setChecked(true);
        SetFileEndLineCount(count);
        // UsedCharCode comes from the file, whereas UseCharCode is worked out from the labels
        // filled above. The line end is settled last because it needs that code and the index set
        // before.
        UsedCharCode = TCharacterCodeType(charCode);
        UseCharCode = GetUseCharCode();
        SetLineEndCodeComboBox();
        if (hasList) ApplyFile_CSV_List(list);
        done = true;
    });
    return done;
}

void TCSV_EditForm::WriteCSV_EditInfos() {
    ReportErrors(kUnit, "WriteCSV_EditInfos", this, [&] {
        QString dir, ext;
        SettingsDir_Ext(dir, ext);
        // Declining a replacement leads back to the name dialog. The loop ends when the dialog
        // gives no name or when a save was carried out.
        for (;;) {
            // The name comes back once its extension and a file it replaces were agreed to.
            const QString chosen =
                AskSettingsFileSaveName(this, GetCaption(QStringLiteral("「CSVファイル編集」の設定を保存")),
                                        dir, ext, SettingsFilters);
            if (chosen.isEmpty()) return;
            const QString name = WithExt(chosen, ext);
            // Another existing file than the one agreed to is asked about, and so is a list file
            // that lies beside a settings file that is new.
            const bool existed = QFileInfo::exists(name);
            if (name != chosen && !MayReplace(name, this)) continue;
            if (!existed && !MayReplace(CompanionListFileName(name), this)) continue;
            WriteReg_Dir_Ext(SettingsRegName(), QFileInfo(name).absolutePath(), ext);
            SaveCSV_EditInfos(name);
            return;
        }
    });
}

// Writes the settings first and the rows second, into two files that belong together.
void TCSV_EditForm::SaveCSV_EditInfos(const QString& AFileName) {
    bool written = false;
    ReportErrors(kUnit, "SaveCSV_EditInfos", this, [&] {
        TM_MemIniFile ini(AFileName);
        // The object is opened on a name that may already exist; clearing it keeps entries of the
        // replaced file from living on in the new one.
        ini.Clear();
        const QString& s = Common();
        ini.WriteString(s, QStringLiteral("ObjectFileName"), ObjectNameLabel->text());
        ini.WriteString(s, QStringLiteral("OutputFileName"), OutputNameLabel->text());
        ini.WriteString(s, QStringLiteral("CharCodeName"), CharCodeNameLabel->text());
        ini.WriteInteger(s, QStringLiteral("UsedCharCode"), UsedCharCode);
        ini.WriteBool(s, QStringLiteral("UseStandardCharCode"), StandardCharCodeCheck->isChecked());
        ini.WriteInteger(s, QStringLiteral("LineEndCodeType"), LineEndCodeComboBox->currentIndex());
        ini.WriteBool(s, QStringLiteral("UseStandardLineEndCode"), StandardLineEndCodeCheck->isChecked());
        ini.WriteInteger(s, QStringLiteral("UseDelimiter"), UseDelimiter);
        ini.WriteBool(s, QStringLiteral("UseStandardDelimiter"), StandardDelimiterCheck->isChecked());
        ini.WriteBool(s, QStringLiteral("ConfirmDelete"), ConfirmDeletePopItem->isChecked());
        ini.WriteInteger(s, QStringLiteral("FileEndMethod"), FileEndMethod());
        // All 64 bits of the count are kept.
        ini.WriteInt64(s, QStringLiteral("FileEndLineCount"), FileEndLineCount());
        ini.UpdateFile();
        // Set after UpdateFile, so an exception leaves it false. The companion list is then not
        // written, and no new rows end up beside old settings.
        written = true;
    });
    if (written) WriteFile_CSV_List(CompanionListFileName(AFileName), false);
}

// ---------------------------------------------------------------- life cycle

void TCSV_EditForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Reloading then would replace unsaved rows by the stored ones.
    if (!Event->spontaneous()) FormShow();
}

void TCSV_EditForm::FormShow() {
    ReportErrors(kUnit, "FormShow", this, [&] {
        setEnabled(true);
        RegisWrite_Handle(QStringLiteral("CSV_Edit"), OwnAppHandle());
        // The settings are read before the list, in the order in which they were stored. Both
        // replace what the window holds at this moment.
        RegisRead();
        OtherFileName_RegisRead(SelfRegPath_Common, OtherFileName_Info);
        ReadFile_CSV_List(ListFileName(), true);
        // Position and size are restored at the first showing only, so that a window hidden and
        // shown again stays where the user put it.
        if (!Opened) {
            StandardForm = EditorMainForm();
            ReadPosSize(QString(), 548, 460, false, false);
            Opened = true;
        }
        setWindowTitle(GetCaption(TempCaption));
        CSVListView->setFocus();
    });
}

void TCSV_EditForm::closeEvent(QCloseEvent* Event) {
    Timer1->stop();
    ReportErrors(kUnit, "FormClose", this, [&] {
        // The two dialogs are deleted and their pointers cleared, so that a later call would make
        // new ones and not use a deleted object.
        if (FInsertForm) {
            delete FInsertForm;
            FInsertForm = nullptr;
        }
        if (FOptionForm) {
            delete FOptionForm;
            FOptionForm = nullptr;
        }
        // The column and font dialogs work on this window's list and order: they go with it.
        if (TListViewItemsForm* d = ListViewItemsDatas().ListViewItemsForm; d && d->ObjectView == CSVListView)
            d->close();
        if (TControlFontForm* d = ControlFontDatas().ControlFontForm; d && d->ObjectListView == CSVListView)
            d->close();
        // The job settings and rows are stored only on request. The column layout, the window's
        // place and the values of RegisWriteA are stored in either case, and RegisWriteA comes
        // after RegisWrite because that one deletes the key.
        if (SaveWhenClosingCheck->isChecked()) {
            RegisWrite();
            WriteFile_CSV_List(ListFileName(), true);
        }
        RegisWriteA();
        WriteFile_ColumnInfos();
        WritePosSize(QString());
        RegisWrite_Handle(QStringLiteral("CSV_Edit"), 0);
    });
    TDlgForm::closeEvent(Event);
    // The shared pointer is cleared at once, while the object lives on until control returns to
    // the event loop. deleteLater is needed here because close may have been called from one of
    // the window's own button handlers, which still has to return.
    if (CSV_EditDatas().CSV_EditForm == this) CSV_EditDatas().CSV_EditForm = nullptr;
    deleteLater();
}

void TCSV_EditForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow()) {
        RegisWrite_Active(OwnAppHandle());
        setWindowTitle(GetCaption(TempCaption));
    }
}

void TCSV_EditForm::resizeEvent(QResizeEvent* Event) {
    TDlgForm::resizeEvent(Event);
    // The positions are computed from the current size, so they are worked out again for each
    // resize.
    Layout();
}

void TCSV_EditForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        DoShowHelp(60912000);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

bool TCSV_EditForm::eventFilter(QObject* Watched, QEvent* Event) {
    // The clickable labels are given this filter before the list is created, so the pointer is
    // tested before it is used.
    if (CSVListView && Watched == CSVListView->viewport()) {
        bool taken = false;
        ReportErrors(kUnit, "CSVListViewDragDrop", this,
                     [&] { taken = ListEdit_RowDragEvent(CSVListView, Event, Timer1, FScrollCode); });
        // Only an event that the drag handling has claimed is withheld from the list. After an
        // error taken is still false, and the event goes its usual way.
        if (taken) return true;
    }
    auto* l = qobject_cast<QLabel*>(Watched);
    if (l && (l == ObjectLabel || l == OutputLabel || l == CharCodeLabel)) {
        switch (Event->type()) {
        case QEvent::Enter:
            LabelMouseEnter(l);
            break;
        case QEvent::Leave:
            LabelMouseLeave(l);
            break;
        case QEvent::MouseButtonPress:
            LabelMouseDown(l);
            break;
        case QEvent::MouseButtonRelease:
            LabelMouseUp(l);
            // A press that is dragged off the label and released elsewhere does not count as a
            // click, like a button. The look is reset before the test, so it returns to normal in
            // both cases.
            if (l->rect().contains(static_cast<QMouseEvent*>(Event)->position().toPoint()))
                ShowTP_SetFileForm(l == ObjectLabel ? 0 : l == OutputLabel ? 1 : 2);
            // The release is consumed here, because the dialog has run in the meantime and the
            // label has nothing more to do with it.
            return true;
        default:
            break;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}
