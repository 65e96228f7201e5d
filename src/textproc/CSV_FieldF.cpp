/*
 * Arranges the active delimited document in columns and lets the user edit its fields in a dialog.
 * The arrangement itself lives in the document's common data; the grid holds an editable copy in
 * which row r stands for field r - 1. Set_CSV_Info_ActiveForm copies document to dialog and
 * records the file name, against which later operations check the active file.
 * Arrange_CSV_ActiveFile copies the other way, while the show, align and width commands change
 * both sides at once. Editors are reached through a host that must be registered first; two
 * routines with fixed settings work without the dialog.
 */
#include "CSV_FieldF.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <tuple>

#include "foundation/M_MenuCtrls.h"
#include "CSV_DelimiterF.h"
#include "CSV_FieldColorBtns.h"
#include "CSV_FieldHost.h"
#include "M_StringGridLists.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_Utils.h"
#include "editor/view/Editors_CSV.h"
#include "editor/view/Editors_CSVMove.h"
#include "editor/view/Editors_CharWidth.h"
#include "editor/view/Editors_Focus.h"
#include "editor/view/Editors_Options.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/M_SysUtils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Exceptions.h"
#include "settings/ControlFontF.h"

namespace {

// Heads the error texts, followed by " -> " and the routine, so a message shows where it arose.
const QString kUnit = QStringLiteral("CSV_FieldF");
const QString kCrLf = QStringLiteral("\r\n");
// Colours have red in the low byte and blue in the high one, as kRed and kBlue show.
constexpr TColor kSkyBlue = 0xF0CAA6, kBlue = 0xFF0000, kRed = 0x0000FF, kLineColor = 0xA6CAF0;
// The grid's columns. RegisRead, RegisWrite and the header texts go by the same order, so a new
// column has to be added in all of them.
constexpr int kColNo = 0, kColABC = 1, kColName = 2, kColShow = 3, kColAlign = 4, kColWidth = 5;

// Returns the pointer by reference, so that SetCSV_FieldHost can assign through it; it is null
// until a host is registered.
TCSV_FieldHost*& HostSlot() {
    static TCSV_FieldHost* host = nullptr;
    return host;
}

// Null without a host. Callers test the result, which makes the routines do nothing before a host
// is set.
TEditors* EditorsOf(uint8_t ParentType) {
    TCSV_FieldHost* host = HostSlot();
    return host ? host->CSV_Editors(ParentType) : nullptr;
}

// The hourglass while a routine runs; restored on every path.
struct TBusyCursor {
    // Qt stacks override cursors, so each construction needs its one restore; nested use is fine
    // for that reason.
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
};

QString Letters(int32_t N) {
    QString s;
    GetAlphabet(N, s);
    return s;
}

// The inverse of AlignCode. The grid holds the word, the document the letter; a letter other than
// C and R shows as Left.
QString AlignText(char16_t A) {
    if (A == u'C') return QStringLiteral("Center");
    if (A == u'R') return QStringLiteral("Right");
    return QStringLiteral("Left");
}

// The words must match exactly, letter case included; any other text, such as one read from a
// field list file, becomes L.
char16_t AlignCode(const QString& Text) {
    if (Text == QStringLiteral("Center")) return u'C';
    if (Text == QStringLiteral("Right")) return u'R';
    return u'L';
}

QString DocumentName(TEditors* Editors) {
    // Without editors or common data the name is empty, and the questions built from it just lack
    // the file line.
    const TCommonData* c = Editors ? Editors->CommonDatas() : nullptr;
    return c ? GetMsg_Dir_FileName(c->C_CurrentFileName) : QString();
}

bool AskYes(const QString& Text, QWidget* Owner) {
    // Closing the box without an answer is not mrYes either, so it counts as a refusal.
    return MessageDlgCenterPos(Text, mtConfirmation, mbYesNo, mbYes, Owner) == mrYes;
}

void Inform(const QString& Text, QWidget* Owner) {
    MessageDlgCenterPos(Text, mtInformation, mbOKOnly, mbOK, Owner);
}

// Shown from two places: before arranging, and when hiding the selected rows would leave no field.
const QString kAllHidden = QStringLiteral("すべての項目（フィールド）が非表示の設定です。\r\n"
                                          "少なくとも1項目は表示に設定してください。");

// The field rows' cells: marks, hot tracking and the show column as "○" or "×".
class TFieldListDelegate : public QStyledItemDelegate {
  public:
    explicit TFieldListDelegate(TStringGridList* Grid) : QStyledItemDelegate(Grid), grid_(Grid) {}
    void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        // The model counts from 0 without the header, the grid's own rows count the header as 0.
        const int32_t row = Index.row() + 1;
        const bool selected = grid_->RowSelected(row);
        // Tracking pauses while SelectStarted is set, so the row under the mouse then keeps its
        // ordinary colour.
        const bool over = grid_->MouseOverRow == row && !grid_->SelectStarted;
        QColor back = Option.palette.color(QPalette::Base);
        if (over && !selected)
            back = QColor(0xFF, 0xFF, 0xCC); // 0xCCFFFF
        else if (over && selected)
            back = QColor(0xC0, 0xFF, 0xFF); // 0xFFFFC0
        else if (selected)
            back = QColor(0xDD, 0xFF, 0xFF); // 0xFFFFDD
        const QRect r = Option.rect;
        // The last pixel row is left out for the separator line drawn below.
        P->fillRect(r.adjusted(0, 0, 0, -1), back);
        // The cell keeps "1" or another text; only the drawing turns it into a mark, so code
        // reading the cell must compare with "1", not with the circle.
        QString text = Index.data().toString();
        if (Index.column() == kColShow)
            text = text == QStringLiteral("1") ? QStringLiteral("○") : QStringLiteral("×");
        P->setPen(Option.palette.color(QPalette::Text));
        P->drawText(r.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        P->setPen(QColor(0xC0, 0xC0, 0xC0));
        P->drawLine(r.bottomLeft(), r.bottomRight());
        // Both sides are 0-based here. The current row gets dotted lines above and below, cell by
        // cell, which join up across the columns.
        if (Index.row() == grid_->Row() - 1 && grid_->hasFocus()) {
            QPen pen(Option.palette.color(QPalette::Highlight));
            pen.setStyle(Qt::DotLine);
            P->setPen(pen);
            P->drawLine(r.topLeft(), r.topRight());
            P->drawLine(r.bottomLeft() - QPoint(0, 1), r.bottomRight() - QPoint(0, 1));
        }
    }

  private:
    TStringGridList* grid_;
};

QSpinBox* NumberBox(QWidget* Parent, const char* Name, int Min, int Max, int Value) {
    auto* s = new QSpinBox(Parent);
    s->setObjectName(QString::fromLatin1(Name));
    // The range has to come before the value: a new spin box runs from 0 to 99 and would cut 1000
    // down to 99.
    s->setRange(Min, Max);
    s->setGroupSeparatorShown(true);
    s->setValue(Value);
    return s;
}

QCheckBox* Check(QWidget* Parent, const char* Name, const QString& Caption, bool Checked) {
    auto* c = new QCheckBox(Caption, Parent);
    c->setObjectName(QString::fromLatin1(Name));
    c->setChecked(Checked);
    return c;
}

} // namespace

void SetCSV_FieldHost(TCSV_FieldHost* Host) {
    // Only the pointer is kept, so the host has to withdraw itself with null before it is
    // destroyed.
    HostSlot() = Host;
}
TCSV_FieldHost* CSV_FieldHost() {
    return HostSlot();
}

TCSV_FieldDatas& CSV_FieldDatas() {
    // Holds the pointer to the open window and what its opener wants from it; FormShow reads the
    // latter once, at the first show.
    static TCSV_FieldDatas datas;
    return datas;
}

// ---------------------------------------------------------------- routines without the window

bool IsWordWrap_ActiveFile(uint8_t ParentType, bool Check, QWidget* Owner) {
    TEditors* editors = EditorsOf(ParentType);
    // Callers pass the arrange tick as Check: taking the columns away is possible for a wrapped
    // file, so with Check false there is no message.
    if (!Check || !editors) return false;
    const TCommonData& c = *editors->CommonDatas();
    if (!c.C_ShowOption.Contains(soWordWrap)) return false;
    Inform(GetMsg_Dir_FileName(c.C_CurrentFileName) + kCrLf + kCrLf +
               QStringLiteral("このファイルはワードラップしています。\r\n"
                              "ワードラップしているファイルはCSV整列できません。\r\n"
                              "ワードラップを解除してから再度実行してください。"),
           Owner);
    // True means that the user has been told and the caller must stop.
    return true;
}

// Writes the same document fields as Arrange_CSV_ActiveFile_Common, with constants instead of the
// dialog's controls; a new option has to be added in both.
void Arrange_CSV_ActiveFile_Common_Direct(uint8_t ParentType, uint8_t Delimiter) {
    TEditors* editors = EditorsOf(ParentType);
    TCustomEditor* pane = editors ? editors->ActiveEditor() : nullptr;
    if (!pane) return;
    TCommonData& c = *editors->CommonDatas();
    c.C_CSV_Delimiter = Delimiter;
    c.C_CursorOption.Exclude(coFreeCursor_Horz).Exclude(coFreeCursor_Vert);
    // Measured in the pane, so it needs an active one; the width is kept in 16 bits.
    c.C_CSV_DelimiterWidth = uint16_t(GetCharWidthA(pane, char16_t(Delimiter), true));
    c.C_CSV_ShowHorzLine = true;
    c.C_CSV_HorzLineColor = kLineColor;
    c.C_CSV_ShowVertLine = true;
    c.C_CSV_VertLineColor = kLineColor;
    c.C_CSV_DoDrawSearchedWord = true;
    c.C_CSV_ShowDelimiter = false;
    c.C_CSV_ShowLineEndCode = false;
    c.C_CSV_ShowEOF = false;
    c.C_CSV_ModifyFieldWidthLineNum = 1000;
    c.C_CSV_HeaderBackColor = clBtnFace;
    c.C_CSV_HeaderFontColor = clBtnText;
    c.C_CSV_ActiveHeaderBackColor = 0xFF000014; // clBtnHighlight
    c.C_CSV_ActiveHeaderFontColor = kBlue;
    c.C_CSV_ActiveHeaderFocusRectShow = true;
    c.C_CSV_ActiveHeaderFocusRectColor = kRed;
    // Names are left out here, so headers show the number and the letters of a field.
    c.C_CSV_FieldNameOption = {csvfnNumber, csvfnAlphabet};
    c.C_CSV_FieldNameAlignType = 0;
    c.C_CSV_FieldHorzMargin = 4;
    c.C_CSV_FieldVertMargin = 4;
    c.C_CSV_HorzScrollMargin = 5;
    // The vertical margin of the fields is realised as line spacing of the editor.
    editors->SetLineSpace(uint16_t(c.C_CSV_FieldVertMargin));
    editors->UpdateEditors();
}

void AutoArrange_CSV_ActiveFile_Direct(uint8_t ParentType, uint8_t Delimiter) {
    try {
        TEditors* editors = EditorsOf(ParentType);
        if (!editors || !editors->ActiveEditor()) return;
        // The editors serve as owner of the message, since there is no dialog here. The test comes
        // before any option is written, so a wrapped file stays as it was.
        if (IsWordWrap_ActiveFile(ParentType, true, editors)) return;
        TBusyCursor busy;
        TCommonData& c = *editors->CommonDatas();
        // The flag says whether fields exist already. It is set before the arranging and once more
        // at the end, because the arranging can change the list.
        c.C_CSV_Arranged = !c.C_CSV_FieldInfoes.empty();
        Arrange_CSV_ActiveFile_Common_Direct(ParentType, Delimiter);
        Arrange_CSV_Pages(editors->ActiveEditor(), -1, -1);
        // Saved after the arranging, so that the host finds the finished fields.
        if (TCSV_FieldHost* host = HostSlot()) host->SaveCSVInfoes(ParentType);
        c.C_CSV_Arranged = !c.C_CSV_FieldInfoes.empty();
    } catch (const std::exception& e) {
        // The error goes on to the caller with the routine's name in front; nothing is shown here.
        throw Exception(kUnit + QStringLiteral(" -> AutoArrange_CSV_ActiveFile_Direct") + kCrLf +
                        ExceptionMessage(e));
    }
}

// ---------------------------------------------------------------- the window

TCSV_FieldForm::TCSV_FieldForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("CSV_FieldForm"));
    // The window frees itself on closing, so no one may keep using a plain pointer to it after
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    TempCaption = QStringLiteral("CSVファイル整列");
    setWindowTitle(TempCaption);
    SetSelfRegPath(QStringLiteral("CSV_Field"));
    setMinimumSize(449, 317);
    BuildControls();
    // The menus refer to the grid and therefore come after the controls.
    BuildMenus();
    // Stays off until Set_CSV_Info_ActiveForm has loaded a document's fields; without them there
    // is nothing to execute.
    ExecuteBtn->setEnabled(false);
    SelectFreezeCheck->setEnabled(false);
    resize(409, 262);
}

TCSV_FieldForm::~TCSV_FieldForm() {
    // closeEvent normally clears the pointer; this covers a window destroyed without closing. The
    // comparison protects the entry of a newer window.
    if (CSV_FieldDatas().CSV_FieldForm == this) CSV_FieldDatas().CSV_FieldForm = nullptr;
}

// Creates the grid, the option pages and the bottom row, and connects their signals. Access keys
// such as Y and H recur from page to page; Qt heeds only those of visible widgets, and one page
// shows at a time. Keys of the bottom row are visible together with each page and must differ from
// all of them.
void TCSV_FieldForm::BuildControls() {
    auto* top = new QVBoxLayout(this);
    auto* grid = new TStringGridList(this);
    FieldListStringGrid = grid;
    grid->setObjectName(QStringLiteral("FieldListStringGrid"));
    grid->setColumnCount(6);
    // Row 0 is the header, so a grid of n fields has n + 1 rows.
    grid->SetRowCount(1);
    const char* headers[] = {"No", "ABC", "Name", "Show", "Align", "Width"};
    for (int c = 0; c < 6; ++c)
        grid->SetCell(c, 0, QString::fromLatin1(headers[c]));
    // The grid is the delegate's parent and frees it.
    grid->setItemDelegate(new TFieldListDelegate(grid));
    grid->horizontalHeader()->setDefaultSectionSize(90);
    grid->setColumnWidth(kColNo, 45);
    grid->setColumnWidth(kColABC, 45);
    grid->setColumnWidth(kColName, 150);
    grid->setColumnWidth(kColShow, grid->DefaultRowHeight() + 35);
    grid->setColumnWidth(kColAlign, 30);
    grid->setColumnWidth(kColWidth, 50);
    // The label has no text of its own: ShowCountLabel asks the grid, and the grid answers through
    // this callback.
    grid->OnShowCurrentLineCaptionEvent = [this](TStringGridList*, const QString& C) {
        CountLabel->setText(C);
    };
    grid->OnDoubleClickEvent = [this](TStringGridList*) { JumpField(); };
    // Key is passed by reference, and 0 marks it as used. Enter jumps to the field of the current
    // row; other keys are cleared only when KeyDownA reports that it handled them.
    grid->OnKeyDown = [this](TStringGridList* G, int& Key, Qt::KeyboardModifiers Shift) {
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            JumpField();
            Key = 0;
            return;
        }
        if (G->KeyDownA(Key, Shift)) Key = 0;
    };
    top->addWidget(grid, 1);

    OptionPageControl = new QTabWidget(this);
    OptionPageControl->setObjectName(QStringLiteral("OptionPageControl"));
    // Pages are numbered in the order of these calls. FormShow opens number 6, the "操作" page, so a
    // page put in before it means changing that number as well.
    auto page = [this](const char* Name, const QString& Caption) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(Name));
        OptionPageControl->addTab(w, Caption);
        return w;
    };
    auto button = [](QWidget* Parent, const char* Name, const QString& Caption) {
        auto* b = new QPushButton(Caption, Parent);
        b->setObjectName(QString::fromLatin1(Name));
        return b;
    };

    // 基本
    QWidget* basic = page("BasicSheet", QStringLiteral("基本"));
    auto* bl = new QGridLayout(basic);
    DelimiterBtn = button(basic, "DelimiterBtn", QStringLiteral("区切り文字(&Y) → "));
    DelimiterLabel = new QLabel(basic);
    DelimiterLabel->setObjectName(QStringLiteral("DelimiterLabel"));
    AutoArrangeBtn = button(basic, "AutoArrangeBtn", QStringLiteral("自動CSV整列(&H)"));
    FieldNameFromFileBtn =
        button(basic, "FieldNameFromFileBtn", QStringLiteral("アクティブファイルから項目名取得(&J)"));
    FieldNameFromClipboardBtn =
        button(basic, "FieldNameFromClipboardBtn", QStringLiteral("クリップボードから項目名取得(&N)"));
    DeleteArrangeInfoBtn = button(basic, "DeleteArrangeInfoBtn", QStringLiteral("CSV整列情報削除(&U)"));
    bl->addWidget(DelimiterBtn, 0, 0);
    bl->addWidget(DelimiterLabel, 0, 1);
    bl->addWidget(AutoArrangeBtn, 0, 2);
    bl->addWidget(FieldNameFromFileBtn, 1, 0, 1, 2);
    bl->addWidget(FieldNameFromClipboardBtn, 1, 2);
    bl->addWidget(DeleteArrangeInfoBtn, 2, 0);
    connect(DelimiterBtn, &QPushButton::clicked, this, [this] { SetUseDelimiter(); });
    connect(AutoArrangeBtn, &QPushButton::clicked, this, [this] { AutoArrangeReported(); });
    // The current line of the document serves as the line of names. The flag true lets
    // SetFieldNameFrom also remove the end marks that only a line of the editor carries.
    connect(FieldNameFromFileBtn, &QPushButton::clicked, this, [this] {
        TEditors* e = Editors();
        if (e) SetFieldNameFrom(e->CommonDatas()->C_CurLineStr, true);
    });
    connect(FieldNameFromClipboardBtn, &QPushButton::clicked, this,
            [this] { SetFieldNameFrom(QApplication::clipboard()->text(), false); });
    connect(DeleteArrangeInfoBtn, &QPushButton::clicked, this, [this] { DeleteArrangeInfo(); });

    // 表示
    QWidget* show = page("ShowSheet", QStringLiteral("表示"));
    auto* sl = new QGridLayout(show);
    ShowHorzLineCheck = Check(show, "ShowHorzLineCheck", QStringLiteral("行罫線(&Y) :"), true);
    HorzLineColorBtn = NewCSV_ColorButton(show, QStringLiteral("HorzLineColorBtn"), kSkyBlue);
    ShowVertLineCheck = Check(show, "ShowVertLineCheck", QStringLiteral("項目罫線(&H) :"), true);
    VertLineColorBtn = NewCSV_ColorButton(show, QStringLiteral("VertLineColorBtn"), kSkyBlue);
    DoDrawSearchedWordCheck =
        Check(show, "DoDrawSearchedWordCheck", QStringLiteral("検索文字強調(&B)"), false);
    ShowDelimiterCheck = Check(show, "ShowDelimiterCheck", QStringLiteral("区切り文字(&U)"), false);
    ShowLineEndCodeCheck = Check(show, "ShowLineEndCodeCheck", QStringLiteral("改行コード(&J)"), false);
    ShowEOFCheck = Check(show, "ShowEOFCheck", QStringLiteral("EOF(&N)"), false);
    // The start value 1000 is the one the direct arranging uses too.
    ModifyFieldWidthLineNumEdit =
        NumberBox(show, "ModifyFieldWidthLineNumEdit", 0, kCSV_ModifyFieldWidthLineNumMax, 1000);
    auto* modifyLabel = new QLabel(QStringLiteral("項目幅調整行数(&I) :"), show);
    modifyLabel->setBuddy(ModifyFieldWidthLineNumEdit);
    sl->addWidget(ShowHorzLineCheck, 0, 0);
    sl->addWidget(HorzLineColorBtn, 0, 1);
    sl->addWidget(ShowVertLineCheck, 1, 0);
    sl->addWidget(VertLineColorBtn, 1, 1);
    sl->addWidget(DoDrawSearchedWordCheck, 0, 2);
    sl->addWidget(ShowDelimiterCheck, 1, 2);
    sl->addWidget(ShowLineEndCodeCheck, 2, 2);
    sl->addWidget(ShowEOFCheck, 3, 2);
    sl->addWidget(modifyLabel, 2, 0);
    sl->addWidget(ModifyFieldWidthLineNumEdit, 2, 1);

    // 余白
    QWidget* margin = page("MarginSheet", QStringLiteral("余白"));
    auto* ml = new QGridLayout(margin);
    FieldHorzMarginEdit = NumberBox(margin, "FieldHorzMarginEdit", 0, kCSV_FieldHorzMarginMax, 10);
    FieldVertMarginEdit = NumberBox(margin, "FieldVertMarginEdit", 0, kCSV_FieldVertMarginMax, 6);
    HorzScrollMarginEdit = NumberBox(margin, "HorzScrollMarginEdit", 0, kCSV_HorzScrollMarginMax, 5);
    // Each label is tied to its box as buddy, so its access key moves the focus there.
    const std::pair<QString, QSpinBox*> margins[] = {
        {QStringLiteral("項目左右余白(&Y) :"), FieldHorzMarginEdit},
        {QStringLiteral("項目上下余白(&H) :"), FieldVertMarginEdit},
        {QStringLiteral("水平スクロール余白(&U) :"), HorzScrollMarginEdit}};
    int mr = 0;
    for (const auto& [caption, box] : margins) {
        auto* l = new QLabel(caption, margin);
        l->setBuddy(box);
        ml->addWidget(l, mr, 0);
        ml->addWidget(box, mr++, 1);
    }

    // ヘッダー
    QWidget* header = page("HeaderSheet", QStringLiteral("ヘッダー"));
    auto* hl = new QGridLayout(header);
    HeaderBackColorBtn = NewCSV_ColorButton(header, QStringLiteral("HeaderBackColorBtn"), clBtnFace);
    HeaderFontColorBtn = NewCSV_ColorButton(header, QStringLiteral("HeaderFontColorBtn"), clBtnText);
    ActiveHeaderBackColorBtn =
        NewCSV_ColorButton(header, QStringLiteral("ActiveHeaderBackColorBtn"), 0xFF000014);
    ActiveHeaderFontColorBtn = NewCSV_ColorButton(header, QStringLiteral("ActiveHeaderFontColorBtn"), kBlue);
    ActiveHeaderFocusRectCheck =
        Check(header, "ActiveHeaderFocusRectCheck", QStringLiteral("アクティブ囲み(&N)"), true);
    ActiveHeaderFocusRectColorBtn =
        NewCSV_ColorButton(header, QStringLiteral("ActiveHeaderFocusRectColorBtn"), kRed);
    // Here the buddies are colour buttons: the key in the label focuses the button and does not
    // open the picker.
    const std::pair<QString, QWidget*> colours[] = {
        {QStringLiteral("背景色(&Y) :"), HeaderBackColorBtn},
        {QStringLiteral("文字色(&H) :"), HeaderFontColorBtn},
        {QStringLiteral("アクティブ背景色(&U) :"), ActiveHeaderBackColorBtn},
        {QStringLiteral("アクティブ文字色(&J) :"), ActiveHeaderFontColorBtn}};
    int hr = 0;
    for (const auto& [caption, btn] : colours) {
        auto* l = new QLabel(caption, header);
        l->setBuddy(btn);
        hl->addWidget(l, hr, 0);
        hl->addWidget(btn, hr++, 1);
    }
    hl->addWidget(ActiveHeaderFocusRectCheck, 0, 2);
    hl->addWidget(ActiveHeaderFocusRectColorBtn, 0, 3);

    // 項目名
    QWidget* names = page("FieldNameSheet", QStringLiteral("項目名"));
    auto* nl = new QGridLayout(names);
    FieldNameNumberCheck = Check(names, "FieldNameNumberCheck", QStringLiteral("項目名 - 数字(&Y)"), true);
    FieldNameAlphabetCheck =
        Check(names, "FieldNameAlphabetCheck", QStringLiteral("項目名 - アルファベット(&H)"), true);
    FieldNameNameCheck = Check(names, "FieldNameNameCheck", QStringLiteral("項目名 - 名前(&B)"), true);
    FieldNameAlignComboBox = new QComboBox(names);
    FieldNameAlignComboBox->setObjectName(QStringLiteral("FieldNameAlignComboBox"));
    // The index is stored as FieldNameAlignType, from 0 to 3, in the document and in option files,
    // so items must not change places.
    FieldNameAlignComboBox->addItems({QStringLiteral("項目と同じ"), QStringLiteral("左寄せ"),
                                      QStringLiteral("中央寄せ"), QStringLiteral("右寄せ")});
    FieldNameAlignComboBox->setCurrentIndex(0);
    auto* alignLabel = new QLabel(QStringLiteral("項目名 - Align(&U) :"), names);
    alignLabel->setBuddy(FieldNameAlignComboBox);
    nl->addWidget(FieldNameNumberCheck, 0, 0);
    nl->addWidget(FieldNameAlphabetCheck, 1, 0);
    nl->addWidget(FieldNameNameCheck, 2, 0);
    nl->addWidget(alignLabel, 0, 1);
    nl->addWidget(FieldNameAlignComboBox, 0, 2);

    // 保存
    QWidget* save = page("SaveSheet", QStringLiteral("保存"));
    auto* vl = new QGridLayout(save);
    ReadOptionBtn = button(save, "ReadOptionBtn", QStringLiteral("読み込み(&Y)"));
    WriteOptionBtn = button(save, "WriteOptionBtn", QStringLiteral("保存(&H)"));
    ReadFieldListBtn = button(save, "ReadFieldListBtn", QStringLiteral("読み込み(&U)"));
    WriteFieldListBtn = button(save, "WriteFieldListBtn", QStringLiteral("保存(&J)"));
    vl->addWidget(new QLabel(QStringLiteral("オプション"), save), 0, 0);
    vl->addWidget(ReadOptionBtn, 0, 1);
    vl->addWidget(WriteOptionBtn, 0, 2);
    vl->addWidget(new QLabel(QStringLiteral("項目リスト"), save), 1, 0);
    vl->addWidget(ReadFieldListBtn, 1, 1);
    vl->addWidget(WriteFieldListBtn, 1, 2);
    // Kind 1 stands for the options and 2 for the field list. Reading and writing use the same
    // registry name, so both dialogs start in the folder used last by either.
    connect(ReadOptionBtn, &QPushButton::clicked, this, [this] {
        ReadBtnClick(1, QStringLiteral("CSV_Arrange_Option"), QStringLiteral("CSV整列-オプション"));
    });
    connect(WriteOptionBtn, &QPushButton::clicked, this, [this] {
        WriteBtnClick(1, QStringLiteral("CSV_Arrange_Option"), QStringLiteral("CSV整列オプション"));
    });
    connect(ReadFieldListBtn, &QPushButton::clicked, this, [this] {
        ReadBtnClick(2, QStringLiteral("CSV_Arrange_FieldList"), QStringLiteral("CSV整列-項目リスト"));
    });
    connect(WriteFieldListBtn, &QPushButton::clicked, this, [this] {
        WriteBtnClick(2, QStringLiteral("CSV_Arrange_FieldList"), QStringLiteral("CSV整列-項目リスト"));
    });

    // 操作
    QWidget* operate = page("OperateSheet", QStringLiteral("操作"));
    auto* ol = new QHBoxLayout(operate);
    JumpBtn = button(operate, "JumpBtn", QStringLiteral("&Jump"));
    ShowBtn = button(operate, "ShowBtn", QStringLiteral("&Show"));
    HideBtn = button(operate, "HideBtn", QStringLiteral("&Hide"));
    AlignBtn = button(operate, "AlignBtn", QStringLiteral("&Align"));
    WidthBtn = button(operate, "WidthBtn", QStringLiteral("&Width"));
    ShowAllBtn = button(operate, "ShowAllBtn", QStringLiteral("Show&All"));
    for (QPushButton* b : {JumpBtn, ShowBtn, HideBtn, AlignBtn, WidthBtn, ShowAllBtn})
        ol->addWidget(b);
    connect(JumpBtn, &QPushButton::clicked, this, [this] { JumpField(); });
    connect(ShowBtn, &QPushButton::clicked, this, [this] { SetFieldShow(true); });
    connect(HideBtn, &QPushButton::clicked, this, [this] { SetFieldShow(false); });
    connect(AlignBtn, &QPushButton::clicked, this, [this] {
        // No row was clicked here, so a row remembered from the context menu is forgotten; the
        // menu opens 20 pixels below the mouse.
        popupRow_ = -1;
        PopupAlignMenu(QCursor::pos() + QPoint(0, 20));
    });
    connect(WidthBtn, &QPushButton::clicked, this, [this] { AskWidth(); });
    connect(ShowAllBtn, &QPushButton::clicked, this, [this] { SetFieldShow_All(); });

    // 選択
    QWidget* select = page("SelectSheet", QStringLiteral("選択"));
    auto* gl = new QGridLayout(select);
    StartEdit = NumberBox(select, "StartEdit", 1, 100000, 1);
    StopEdit = NumberBox(select, "StopEdit", 1, 100000, 1);
    StartBtn = button(select, "StartBtn", QStringLiteral("Start(&U)"));
    StopBtn = button(select, "StopBtn", QStringLiteral("Stop(&J)"));
    RangeComboBox = new QComboBox(select);
    RangeComboBox->setObjectName(QStringLiteral("RangeComboBox"));
    // RangeSelect goes by the index: 0 takes all rows, 1 those up to Start, 2 those from Start on
    // and 3 those between Start and Stop.
    RangeComboBox->addItems(
        {QStringLiteral("すべて"), QStringLiteral("上方"), QStringLiteral("下方"), QStringLiteral("2行間")});
    RangeComboBox->setCurrentIndex(3);
    SelectBtn = button(select, "SelectBtn", QStringLiteral("選択(&I)"));
    SelectRemoveBtn = button(select, "SelectRemoveBtn", QStringLiteral("選択解除(&K)"));
    SelectReverseBtn = button(select, "SelectReverseBtn", QStringLiteral("選択反転(&M)"));
    auto* startLabel = new QLabel(QStringLiteral("Start(&Y):"), select);
    startLabel->setBuddy(StartEdit);
    auto* stopLabel = new QLabel(QStringLiteral("Stop(&H):"), select);
    stopLabel->setBuddy(StopEdit);
    auto* rangeLabel = new QLabel(QStringLiteral("範囲(&T)"), select);
    rangeLabel->setBuddy(RangeComboBox);
    gl->addWidget(startLabel, 0, 0);
    gl->addWidget(StartEdit, 0, 1);
    gl->addWidget(StartBtn, 0, 2);
    gl->addWidget(stopLabel, 1, 0);
    gl->addWidget(StopEdit, 1, 1);
    gl->addWidget(StopBtn, 1, 2);
    gl->addWidget(rangeLabel, 0, 3);
    gl->addWidget(RangeComboBox, 0, 4);
    gl->addWidget(SelectBtn, 1, 3);
    gl->addWidget(SelectRemoveBtn, 1, 4);
    gl->addWidget(SelectReverseBtn, 1, 5);
    // Copies the current row number into a box and ignores the header row. The slots hold copies
    // of this lambda, as the local one is gone when BuildControls returns.
    auto takeRow = [this](QSpinBox* Box) {
        const int32_t r = FieldListStringGrid->Row();
        if (r >= 1 && r < FieldListStringGrid->RowCount()) Box->setValue(r);
    };
    connect(StartBtn, &QPushButton::clicked, this, [takeRow, this] { takeRow(StartEdit); });
    connect(StopBtn, &QPushButton::clicked, this, [takeRow, this] { takeRow(StopEdit); });
    connect(SelectBtn, &QPushButton::clicked, this, [this] { RangeSelect(0); });
    connect(SelectRemoveBtn, &QPushButton::clicked, this, [this] { RangeSelect(1); });
    connect(SelectReverseBtn, &QPushButton::clicked, this, [this] { RangeSelect(2); });
    // Connected after the pages were added: the first addTab makes its page current and would
    // otherwise set a caption in the middle of the construction.
    connect(OptionPageControl, &QTabWidget::currentChanged, this, [this] { SetPageCaption(); });
    top->addWidget(OptionPageControl);

    auto* bottom = new QHBoxLayout;
    CSV_ArrangeCheck = Check(this, "CSV_ArrangeCheck", QStringLiteral("CSV整列(&V)"), true);
    SelectFreezeCheck = Check(this, "SelectFreezeCheck", QStringLiteral("選択凍結(&C)"), false);
    CountLabel = new QLabel(this);
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    ExecuteBtn = button(this, "ExecuteBtn", QStringLiteral("実行(&/)"));
    CloseBtn = button(this, "CloseBtn", QStringLiteral("閉じる"));
    HelpBtn = button(this, "HelpBtn", QStringLiteral("ヘルプ"));
    bottom->addWidget(CSV_ArrangeCheck);
    bottom->addWidget(SelectFreezeCheck);
    bottom->addWidget(CountLabel, 1);
    bottom->addWidget(ExecuteBtn);
    bottom->addWidget(CloseBtn);
    bottom->addWidget(HelpBtn);
    top->addLayout(bottom);
    // The tick only passes its state on; the grid acts on it.
    connect(SelectFreezeCheck, &QCheckBox::toggled, this,
            [this](bool On) { FieldListStringGrid->DidSelectFreeze = On; });
    connect(ExecuteBtn, &QPushButton::clicked, this, [this] {
        // Arrange_CSV_ActiveFile lets exceptions out, and Qt does not support them leaving a slot,
        // so they end here as a message.
        try {
            Arrange_CSV_ActiveFile();
        } catch (const std::exception& e) {
            Message_Error(ExceptionMessage(e), this);
        }
    });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60911700); });
}

// Builds the three pop-up menus. The object names are more than labels: ReadyMenus finds the items
// by them, so a renamed item also needs its new name there.
void TCSV_FieldForm::BuildMenus() {
    auto add = [this](QMenu* Menu, const char* Name, const QString& Caption, std::function<void()> Act,
                      const QKeySequence& Key = {}) {
        QAction* a = Menu->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        // The cancel items pass an empty function; choosing one just closes the menu.
        if (Act) connect(a, &QAction::triggered, this, Act);
        if (!Key.isEmpty()) {
            // Adding the action to the window as well makes its shortcut work with the menu
            // closed, as long as the focus is within this window.
            a->setShortcut(Key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        return a;
    };
    TStringGridList* g = FieldListStringGrid;
    HeaderPopupMenu = new QMenu(this);
    HeaderPopupMenu->setObjectName(QStringLiteral("HeaderPopupMenu"));
    add(HeaderPopupMenu, "H_CancelItem", QStringLiteral("キャンセル(&C)"), {});
    HeaderPopupMenu->addSeparator();
    add(HeaderPopupMenu, "H_AutoArrangeItem", QStringLiteral("自動CSV整列(&A)"),
        [this] { AutoArrangeReported(); });
    HeaderPopupMenu->addSeparator();
    // Adjusts the columns of this grid, not the field widths of the document.
    add(HeaderPopupMenu, "H_ModifyColWidthsItem", QStringLiteral("項目幅調整(&M)"),
        [g] { g->ModifyColWidths(20); });
    add(HeaderPopupMenu, "H_RowMarginItem", QStringLiteral("項目上下余白(&G)"), [this] { AskRowMargin(); });
    add(HeaderPopupMenu, "H_FontItem", QStringLiteral("フォント設定(&F)"), [this] {
        // The font dialog gets its show type and reference window through shared data, which has
        // to be filled before it is opened.
        ControlFontDatas().TempControlFontShowType = cfsCSV_Field;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        ShowControlFontForm(this, QStringLiteral("CSV項目"), nullptr, nullptr, FieldListStringGrid,
                            QStringLiteral("CSV_Field"));
    });
    HeaderPopupMenu->addSeparator();
    add(HeaderPopupMenu, "H_HelpItem", QStringLiteral("ヘルプ(&H)"), [] { DoShowHelp(60911710); });

    RowPopupMenu = new QMenu(this);
    RowPopupMenu->setObjectName(QStringLiteral("RowPopupMenu"));
    add(RowPopupMenu, "R_CancelItem", QStringLiteral("キャンセル(&C)"), {});
    RowPopupMenu->addSeparator();
    add(
        RowPopupMenu, "R_ActiveFieldItem", QStringLiteral("アクティブ項目表示(&A)"),
        [this] { ShowActiveField(); }, QKeySequence(Qt::CTRL | Qt::Key_F));
    add(
        RowPopupMenu, "R_CurrentRowItem", QStringLiteral("カレント行表示(&G)"),
        [g] { g->ShowCurrentLine(std::max(1, g->Row())); }, QKeySequence(Qt::CTRL | Qt::Key_G));
    RowPopupMenu->addSeparator();
    QMenu* ops = RowPopupMenu->addMenu(QStringLiteral("項目操作(&O)"));
    ops->setObjectName(QStringLiteral("R_OperateMenu"));
    add(ops, "R_ShowItem", QStringLiteral("&Show"), [this] { SetFieldShow(true); });
    add(ops, "R_HideItem", QStringLiteral("&Hide"), [this] { SetFieldShow(false); });
    // The menu appears one row height below the top of the Width cell, in the clicked row or else
    // the current one. A cell scrolled out to the left or top has negative coordinates; the limit
    // 0 keeps the menu at the grid.
    add(ops, "R_AlignItem", QStringLiteral("&Align"), [this] {
        const int32_t row = popupRow_ >= 1 ? popupRow_ : FieldListStringGrid->Row();
        const QPoint p = FieldListStringGrid->GetPointFromCell(kColWidth, row);
        PopupAlignMenu(FieldListStringGrid->mapToGlobal(
            QPoint(std::max(0, p.x()), std::max(0, p.y()) + FieldListStringGrid->DefaultRowHeight())));
    });
    add(ops, "R_WidthItem", QStringLiteral("&Width"), [this] { AskWidth(); });
    add(ops, "R_ShowAllItem", QStringLiteral("ShowA&ll"), [this] { SetFieldShow_All(); });
    // Select, deselect and invert: all rows, upward and downward, on Ctrl, Shift+Ctrl and Ctrl+Alt.
    using TRange = void (TStringGridList::*)();
    // One line per operation with its three member functions; the loop below makes a submenu of
    // three items from each.
    const struct {
        const char *Name, *Caption, *Suffix;
        Qt::Key Key;
        TRange All, Up, Down;
    } ranges[] = {
        {"R_Select", "選択(&S)", "選択", Qt::Key_A, &TStringGridList::SelectAll,
         &TStringGridList::SelectUpward, &TStringGridList::SelectDownward},
        {"R_Remove", "選択解除(&D)", "選択解除", Qt::Key_D, &TStringGridList::SelectAll_Remove,
         &TStringGridList::SelectUpward_Remove, &TStringGridList::SelectDownward_Remove},
        {"R_Reverse", "選択反転(&R)", "選択反転", Qt::Key_R, &TStringGridList::SelectAll_Reverse,
         &TStringGridList::SelectUpward_Reverse, &TStringGridList::SelectDownward_Reverse},
    };
    for (const auto& r : ranges) {
        QMenu* m = RowPopupMenu->addMenu(QString::fromUtf8(r.Caption));
        m->setObjectName(QString::fromLatin1(r.Name) + QStringLiteral("Menu"));
        const QString suffix = QString::fromUtf8(r.Suffix);
        // Example: "R_Remove" with Key_D gives R_RemoveAllItem on Ctrl+D, R_RemoveUpItem on
        // Ctrl+Shift+D and R_RemoveDownItem on Ctrl+Alt+D.
        const std::tuple<const char*, const char*, TRange, QKeySequence> items[] = {
            {"AllItem", "すべて", r.All, QKeySequence(Qt::CTRL | r.Key)},
            {"UpItem", "上方", r.Up, QKeySequence(Qt::SHIFT | Qt::CTRL | r.Key)},
            {"DownItem", "下方", r.Down, QKeySequence(Qt::CTRL | Qt::ALT | r.Key)},
        };
        const char* access[] = {"(&A)", "(&B)", "(&C)"};
        int k = 0;
        for (const auto& [name, caption, range, key] : items) {
            // Kept in a variable because add receives a bare pointer into it.
            const QByteArray objectName = QByteArray(r.Name) + name;
            // The member pointer is captured by value under its own name, since the binding ends
            // with the loop pass while the action lives on.
            add(
                m, objectName.constData(),
                QString::fromUtf8(caption) + suffix + QString::fromLatin1(access[k++]),
                [g, range = range] { (g->*range)(); }, key);
        }
    }
    RowPopupMenu->addSeparator();
    add(RowPopupMenu, "R_HelpItem", QStringLiteral("ヘルプ(&H)"), [] { DoShowHelp(60911720); });

    AlignPopupMenu = new QMenu(this);
    AlignPopupMenu->setObjectName(QStringLiteral("AlignPopupMenu"));
    add(AlignPopupMenu, "A_CancelItem", QStringLiteral("Align：キャンセル"), {});
    AlignPopupMenu->addSeparator();
    add(AlignPopupMenu, "A_LeftItem", QStringLiteral("&Left"), [this] { SetAlign_Field(1); });
    add(AlignPopupMenu, "A_CenterItem", QStringLiteral("&Center"), [this] { SetAlign_Field(2); });
    add(AlignPopupMenu, "A_RightItem", QStringLiteral("&Right"), [this] { SetAlign_Field(3); });

    for (QMenu* m : {HeaderPopupMenu, RowPopupMenu, AlignPopupMenu}) {
        // Qt ignores the shortcut of a disabled action. The items are therefore limited only while
        // a menu is open and all enabled again when it hides; otherwise the state at the last
        // popup would block the keys later.
        connect(m, &QMenu::aboutToShow, this, [this] { ReadyMenus(true); });
        connect(m, &QMenu::aboutToHide, this, [this] { ReadyMenus(false); });
    }

    // The column header carries the header set of the pop-up menu.
    g->horizontalHeader()->setObjectName(QStringLiteral("FieldListHeader"));
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& Pos) {
        // Remembered for the Align item, which places its menu by this row; 0 is the header and
        // gets the header menu.
        popupRow_ = g->RightMouseDownRow;
        (g->RightMouseDownRow == 0 ? HeaderPopupMenu : RowPopupMenu)->popup(g->viewport()->mapToGlobal(Pos));
    });
    // The column header is a widget of its own with its own coordinates, so it needs a separate
    // connection.
    g->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this, g](const QPoint& Pos) {
        HeaderPopupMenu->popup(g->horizontalHeader()->mapToGlobal(Pos));
    });
}

// ---------------------------------------------------------------- the document side

TEditors* TCSV_FieldForm::Editors() const {
    // Asked of the host at each call, because the active document can change while the window is
    // open.
    return EditorsOf(CSV_ParentType);
}

// Null without editors or without an active pane; each operation tests this before it touches the
// document.
TCustomEditor* TCSV_FieldForm::Pane() const {
    TEditors* e = Editors();
    return e ? e->ActiveEditor() : nullptr;
}

// Guards the operations against writing one file's list into another. It is also true without
// editors and for a file that has no fields yet, so callers still have to test the pane.
bool TCSV_FieldForm::IsActiveFile_CSV_ObjectFile() {
    TEditors* editors = Editors();
    if (!editors) return true;
    TCommonData& c = *editors->CommonDatas();
    // Brings the flag in line with the field list before it is tested.
    c.C_CSV_Arranged = !c.C_CSV_FieldInfoes.empty();
    // Example: with the list loaded from A, an active file B that has fields gives the message and
    // false; a B without fields passes.
    if (!c.C_CSV_Arranged || CSV_ObjectFileName == c.C_CurrentFileName) return true;
    Inform(QStringLiteral("アクティブファイル(A)") + kCrLf + GetMsg_Dir_FileName(c.C_CurrentFileName) +
               kCrLf + kCrLf + QStringLiteral("現在、項目リストに表示されているデータは") + kCrLf +
               QStringLiteral("下記のファイル(B)") + kCrLf + GetMsg_Dir_FileName(CSV_ObjectFileName) + kCrLf +
               QStringLiteral("に対応するものです。") + kCrLf + kCrLf +
               QStringLiteral("[実行]ボタンをクリックする前に") + kCrLf +
               QStringLiteral("ファイル(B)をアクティブにしてください。"),
           this);
    return false;
}

// Takes a snapshot of the controls and changes nothing. UseDelimiter and UseRowCount have no input
// control and come from the members.
TCSV_FieldOptions TCSV_FieldForm::OptionsFromControls() const {
    TCSV_FieldOptions o;
    o.UseDelimiter = UseDelimiter;
    o.ShowHorzLine = ShowHorzLineCheck->isChecked();
    o.ShowVertLine = ShowVertLineCheck->isChecked();
    o.HorzLineColor = CSV_ColorButtonColor(HorzLineColorBtn);
    o.VertLineColor = CSV_ColorButtonColor(VertLineColorBtn);
    o.HeaderBackColor = CSV_ColorButtonColor(HeaderBackColorBtn);
    o.HeaderFontColor = CSV_ColorButtonColor(HeaderFontColorBtn);
    o.ActiveHeaderBackColor = CSV_ColorButtonColor(ActiveHeaderBackColorBtn);
    o.ActiveHeaderFontColor = CSV_ColorButtonColor(ActiveHeaderFontColorBtn);
    o.ActiveHeaderFocusRectColor = CSV_ColorButtonColor(ActiveHeaderFocusRectColorBtn);
    o.ActiveHeaderFocusRectShow = ActiveHeaderFocusRectCheck->isChecked();
    // One bit per tick: 1 number, 2 letters, 4 name. Number and name together give 5. The same
    // values are stored in the document and in option files.
    o.FieldNameOption = (FieldNameNumberCheck->isChecked() ? 1 : 0) |
                        (FieldNameAlphabetCheck->isChecked() ? 2 : 0) |
                        (FieldNameNameCheck->isChecked() ? 4 : 0);
    // A combo box without a selection reports -1, which counts as 0.
    o.FieldNameAlignType = std::max(0, FieldNameAlignComboBox->currentIndex());
    o.ShowDelimiter = ShowDelimiterCheck->isChecked();
    o.ShowLineEndCode = ShowLineEndCodeCheck->isChecked();
    o.ShowEOF = ShowEOFCheck->isChecked();
    o.DoDrawSearchedWord = DoDrawSearchedWordCheck->isChecked();
    o.FieldHorzMargin = FieldHorzMarginEdit->value();
    o.FieldVertMargin = FieldVertMarginEdit->value();
    o.HorzScrollMargin = HorzScrollMarginEdit->value();
    o.ModifyFieldWidthLineNum = ModifyFieldWidthLineNumEdit->value();
    o.FieldCount = UseRowCount;
    return o;
}

// Leaves out the delimiter and the field count, so callers set UseDelimiter, its label and
// UseRowCount themselves. The number boxes limit values to their ranges, so an excessive value
// from a file ends at the maximum.
void TCSV_FieldForm::OptionsToControls(const TCSV_FieldOptions& o) {
    ShowHorzLineCheck->setChecked(o.ShowHorzLine);
    ShowVertLineCheck->setChecked(o.ShowVertLine);
    SetCSV_ColorButtonColor(HorzLineColorBtn, o.HorzLineColor);
    SetCSV_ColorButtonColor(VertLineColorBtn, o.VertLineColor);
    SetCSV_ColorButtonColor(HeaderBackColorBtn, o.HeaderBackColor);
    SetCSV_ColorButtonColor(HeaderFontColorBtn, o.HeaderFontColor);
    SetCSV_ColorButtonColor(ActiveHeaderBackColorBtn, o.ActiveHeaderBackColor);
    SetCSV_ColorButtonColor(ActiveHeaderFontColorBtn, o.ActiveHeaderFontColor);
    SetCSV_ColorButtonColor(ActiveHeaderFocusRectColorBtn, o.ActiveHeaderFocusRectColor);
    ActiveHeaderFocusRectCheck->setChecked(o.ActiveHeaderFocusRectShow);
    FieldNameNumberCheck->setChecked(o.FieldNameOption & 1);
    FieldNameAlphabetCheck->setChecked(o.FieldNameOption & 2);
    FieldNameNameCheck->setChecked(o.FieldNameOption & 4);
    // The value may come from a file; an index out of range would leave the box without a
    // selection.
    FieldNameAlignComboBox->setCurrentIndex(std::clamp(o.FieldNameAlignType, 0, 3));
    ShowDelimiterCheck->setChecked(o.ShowDelimiter);
    ShowLineEndCodeCheck->setChecked(o.ShowLineEndCode);
    ShowEOFCheck->setChecked(o.ShowEOF);
    DoDrawSearchedWordCheck->setChecked(o.DoDrawSearchedWord);
    FieldHorzMarginEdit->setValue(o.FieldHorzMargin);
    FieldVertMarginEdit->setValue(o.FieldVertMargin);
    HorzScrollMarginEdit->setValue(o.HorzScrollMargin);
    ModifyFieldWidthLineNumEdit->setValue(o.ModifyFieldWidthLineNum);
}

// Writes the look of the arrangement into the document but not the fields, which the callers
// handle next. Without a pane it does nothing.
void TCSV_FieldForm::Arrange_CSV_ActiveFile_Common() {
    TEditors* editors = Editors();
    TCustomEditor* pane = Pane();
    if (!pane) return;
    TCommonData& c = *editors->CommonDatas();
    const TCSV_FieldOptions o = OptionsFromControls();
    c.C_CSV_Delimiter = UseDelimiter;
    c.C_CursorOption.Exclude(coFreeCursor_Horz).Exclude(coFreeCursor_Vert);
    // The width depends on the pane's characters and is therefore measured anew at each arranging.
    c.C_CSV_DelimiterWidth = uint16_t(GetCharWidthA(pane, char16_t(UseDelimiter), true));
    c.C_CSV_ShowHorzLine = o.ShowHorzLine;
    c.C_CSV_HorzLineColor = o.HorzLineColor;
    c.C_CSV_ShowVertLine = o.ShowVertLine;
    c.C_CSV_VertLineColor = o.VertLineColor;
    c.C_CSV_DoDrawSearchedWord = o.DoDrawSearchedWord;
    c.C_CSV_ShowDelimiter = o.ShowDelimiter;
    c.C_CSV_ShowLineEndCode = o.ShowLineEndCode;
    c.C_CSV_ShowEOF = o.ShowEOF;
    c.C_CSV_ModifyFieldWidthLineNum = o.ModifyFieldWidthLineNum;
    c.C_CSV_HeaderBackColor = o.HeaderBackColor;
    c.C_CSV_HeaderFontColor = o.HeaderFontColor;
    c.C_CSV_ActiveHeaderBackColor = o.ActiveHeaderBackColor;
    c.C_CSV_ActiveHeaderFontColor = o.ActiveHeaderFontColor;
    c.C_CSV_ActiveHeaderFocusRectShow = o.ActiveHeaderFocusRectShow;
    c.C_CSV_ActiveHeaderFocusRectColor = o.ActiveHeaderFocusRectColor;
    // The set takes the three bits as they are, in the layout that Set_CSV_Info_ActiveForm reads
    // back with ToRaw.
    c.C_CSV_FieldNameOption = decltype(c.C_CSV_FieldNameOption)::FromRaw(uint8_t(o.FieldNameOption));
    c.C_CSV_FieldNameAlignType = uint8_t(o.FieldNameAlignType);
    c.C_CSV_FieldHorzMargin = o.FieldHorzMargin;
    c.C_CSV_FieldVertMargin = o.FieldVertMargin;
    c.C_CSV_HorzScrollMargin = o.HorzScrollMargin;
    // Line spacing changes only for a document already shown in columns; a plain text keeps its
    // own at this point.
    if (c.C_CSV_Form) editors->SetLineSpace(uint16_t(c.C_CSV_FieldVertMargin));
    editors->UpdateEditors();
}

// Lets the arranging code find the fields by itself, unlike Arrange_CSV_ActiveFile, which imposes
// the grid's rows. The checks and the question come first, so a refusal changes nothing.
void TCSV_FieldForm::AutoArrange_CSV_ActiveFile() {
    try {
        if (!IsActiveFile_CSV_ObjectFile()) return;
        if (IsWordWrap_ActiveFile(CSV_ParentType, CSV_ArrangeCheck->isChecked(), this)) return;
        TEditors* editors = Editors();
        if (!editors || !editors->ActiveEditor()) return;
        TCommonData& c = *editors->CommonDatas();
        QString question = DocumentName(editors) + kCrLf + kCrLf +
                           QStringLiteral("このアクティブファイルを自動的にCSV整列しますか？") + kCrLf +
                           kCrLf + QStringLiteral("実行前に区切り文字（デリミタ）が") + kCrLf +
                           QStringLiteral("間違いないか確認してください。");
        // Fields that already have widths will get new ones, so the question says so.
        if (c.C_CSV_Form && !c.C_CSV_FieldInfoes.empty())
            question += kCrLf + QStringLiteral("実行すると項目幅が調整されます。");
        if (!AskYes(question, this)) return;
        TBusyCursor busy;
        c.C_CSV_Arranged = !c.C_CSV_FieldInfoes.empty();
        // Remembered now, because reloading the list below can change the number of rows.
        const int32_t row = FieldListStringGrid->Row();
        Arrange_CSV_ActiveFile_Common();
        // The options have to be in the document by now, as the delimiter among them decides where
        // the fields split.
        Arrange_CSV_Pages(editors->ActiveEditor(), -1, -1);
        // The fields found have to come back into the grid, which also ties the window to this
        // file.
        Set_CSV_Info_ActiveForm();
        if (CSV_ParentType == 1 || CSV_ParentType == 2)
            if (TCSV_FieldHost* host = HostSlot()) host->SaveCSVInfoes(CSV_ParentType);
        c.C_CSV_Arranged = !c.C_CSV_FieldInfoes.empty();
        // Example: row 8 was current and 4 fields remain, so RowCount is 5 and row 4 is taken. The
        // inner max keeps the upper bound at 1 for an empty list, as clamp needs bounds in order.
        const int32_t kept = std::clamp(row, 1, std::max(1, FieldListStringGrid->RowCount() - 1));
        FieldListStringGrid->SetRow(kept);
        // Start and end of the selection range move along, so a later range selection begins at
        // the restored row.
        FieldListStringGrid->SelectStartRow = kept;
        FieldListStringGrid->SelectStopRow = kept;
        ShowCountLabel();
    } catch (const std::exception& e) {
        throw Exception(kUnit + QStringLiteral(" -> AutoArrange_CSV_ActiveFile") + kCrLf +
                        ExceptionMessage(e));
    }
}

void TCSV_FieldForm::AutoArrangeReported() {
    // The button and the menu item call this form, because an exception must not leave their
    // slots.
    try {
        AutoArrange_CSV_ActiveFile();
    } catch (const std::exception& e) {
        Message_Error(ExceptionMessage(e), this);
    }
}

// The number and the letters follow from Row, so callers pass only the four cells that belong to
// the field.
void TCSV_FieldForm::SetRowCells(int32_t Row, const QString& Name, const QString& Show, const QString& Align,
                                 const QString& Width) {
    TStringGridList* g = FieldListStringGrid;
    g->SetCell(kColNo, Row, QString::number(Row));
    g->SetCell(kColABC, Row, Letters(Row));
    g->SetCell(kColName, Row, Name);
    g->SetCell(kColShow, Row, Show);
    g->SetCell(kColAlign, Row, Align);
    g->SetCell(kColWidth, Row, Width);
}

void TCSV_FieldForm::Set_CSV_Info_ActiveForm() {
    // Cleared at the start and set again at the very end: if the routine returns early or fails,
    // the window is tied to no file, and the guard stops operations on an arranged one.
    CSV_ObjectFileName.clear();
    TEditors* editors = Editors();
    if (!editors) return;
    TCommonData& c = *editors->CommonDatas();
    if (!c.C_CSV_Form) return;
    UseDelimiter = uint8_t(c.C_CSV_Delimiter);
    // Written in hexadecimal without padding, so a tab shows as 0x9.
    DelimiterLabel->setText(QStringLiteral("0x%1").arg(UseDelimiter, 0, 16));
    TCSV_FieldOptions o;
    o.ShowHorzLine = c.C_CSV_ShowHorzLine;
    o.HorzLineColor = c.C_CSV_HorzLineColor;
    o.ShowVertLine = c.C_CSV_ShowVertLine;
    o.VertLineColor = c.C_CSV_VertLineColor;
    o.DoDrawSearchedWord = c.C_CSV_DoDrawSearchedWord;
    o.ShowDelimiter = c.C_CSV_ShowDelimiter;
    o.ShowLineEndCode = c.C_CSV_ShowLineEndCode;
    o.ShowEOF = c.C_CSV_ShowEOF;
    o.ModifyFieldWidthLineNum = c.C_CSV_ModifyFieldWidthLineNum;
    o.HeaderBackColor = c.C_CSV_HeaderBackColor;
    o.HeaderFontColor = c.C_CSV_HeaderFontColor;
    o.ActiveHeaderBackColor = c.C_CSV_ActiveHeaderBackColor;
    o.ActiveHeaderFontColor = c.C_CSV_ActiveHeaderFontColor;
    o.ActiveHeaderFocusRectShow = c.C_CSV_ActiveHeaderFocusRectShow;
    o.ActiveHeaderFocusRectColor = c.C_CSV_ActiveHeaderFocusRectColor;
    // Only the three bits that have a tick are passed on.
    o.FieldNameOption = c.C_CSV_FieldNameOption.ToRaw() & 7;
    o.FieldNameAlignType = c.C_CSV_FieldNameAlignType;
    o.FieldHorzMargin = c.C_CSV_FieldHorzMargin;
    o.FieldVertMargin = c.C_CSV_FieldVertMargin;
    o.HorzScrollMargin = c.C_CSV_HorzScrollMargin;
    OptionsToControls(o);
    // Later arranging goes by this count, so it has to follow the document.
    UseRowCount = c.C_CSV_FieldCount;
    TStringGridList* g = FieldListStringGrid;
    // The count and the list can differ in length; only fields present in both are read, which
    // keeps the index within the list.
    const int32_t count = std::min<int32_t>(c.C_CSV_FieldCount, int32_t(c.C_CSV_FieldInfoes.size()));
    g->SetRowCount(c.C_CSV_FieldCount + 1);
    for (int32_t i = 0; i < count; ++i) {
        TCSV_FieldInfo& f = c.C_CSV_FieldInfoes[size_t(i)];
        // Selections belonged to the previous contents of the row.
        g->SetRowSelected(i + 1, false);
        // f refers to the document, so an unknown letter is replaced there too, not just in the
        // grid.
        if (f.FieldAlign != u'L' && f.FieldAlign != u'C' && f.FieldAlign != u'R') f.FieldAlign = u'L';
        // A shown field is "1" and a hidden one an empty text, the form that the other routines
        // test for.
        SetRowCells(i + 1, f.FieldName, f.FieldShow ? QStringLiteral("1") : QString(),
                    AlignText(f.FieldAlign), QString::number(f.FieldWidth));
    }
    CSV_ObjectFileName = c.C_CurrentFileName;
    ExecuteBtn->setEnabled(true);
}

// Applies the grid to the document after asking, or removes the columns when the arrange tick is
// off. Everything that can stop it, namely the wrong file, no visible field, word wrap and a
// refusal, is tested before the first change.
void TCSV_FieldForm::Arrange_CSV_ActiveFile() {
    if (!IsActiveFile_CSV_ObjectFile()) return;
    TStringGridList* g = FieldListStringGrid;
    bool anyShown = false;
    // The loop ends at the first visible field. Here any text other than empty and "0" counts as
    // visible.
    for (int32_t r = 1; r < g->RowCount() && !anyShown; ++r) {
        const QString s = g->Cell(kColShow, r);
        anyShown = !s.isEmpty() && s != QStringLiteral("0");
    }
    if (!anyShown) {
        Inform(kAllHidden, this);
        return;
    }
    if (IsWordWrap_ActiveFile(CSV_ParentType, CSV_ArrangeCheck->isChecked(), this)) return;
    TEditors* editors = Editors();
    TCustomEditor* pane = Pane();
    if (!pane) return;
    TCommonData& c = *editors->CommonDatas();
    // The tick decides between arranging and undoing, and the question names which it will be.
    const QString verb = CSV_ArrangeCheck->isChecked() ? QStringLiteral("CSV整列を実行しますか？")
                                                       : QStringLiteral("CSV整列を解除しますか？");
    if (!AskYes(DocumentName(editors) + kCrLf + kCrLf + QStringLiteral("このアクティブファイルに対して") +
                    verb,
                this))
        return;
    TBusyCursor busy;
    c.C_CSV_Arranged = !c.C_CSV_FieldInfoes.empty();
    Arrange_CSV_ActiveFile_Common();
    // The count comes from UseRowCount and not from the grid. A field without a grid row becomes
    // hidden, left-aligned and 200 wide, with a numbered name.
    c.C_CSV_FieldCount = std::max(0, UseRowCount);
    try {
        // Growing adds default entries, shrinking drops the last ones; the loop below then fills
        // each entry anew.
        c.C_CSV_FieldInfoes.resize(size_t(c.C_CSV_FieldCount));
    } catch (const std::bad_alloc&) {
        Error_CreateObject(kUnit, QStringLiteral("Arrange_CSV_ActiveFile"),
                           QStringLiteral("TList:C_CSV_FieldInfoes"));
    }
    // The index of visible fields is built in three steps: Init before the loop, one call per
    // visible field, and Final with the count reached.
    Set_ShowFieldIndexes_Init(pane);
    // p is the right edge reached so far. Example: widths 100, 50 and 80 with the second field
    // hidden give FieldPos 100, 100 and 180.
    int32_t shownCount = 0, p = 0, shownSoFar = 0;
    for (int32_t i = 0; i < c.C_CSV_FieldCount; ++i) {
        const int32_t row = i + 1;
        TCSV_FieldInfo& f = c.C_CSV_FieldInfoes[size_t(i)];
        const QString name = row < g->RowCount() ? g->Cell(kColName, row) : QString();
        // An empty name is replaced by a numbered one, for example "項目-3" for the third field.
        f.FieldName = name.isEmpty() ? QStringLiteral("項目-") + QString::number(i + 1) : name;
        f.FieldShow = row < g->RowCount() && g->Cell(kColShow, row) == QStringLiteral("1");
        // Only "1" counts as visible in this loop, so it can end with no visible field although
        // the test above passed; the last field is then shown, in the grid as well.
        if (!f.FieldShow && shownSoFar == 0 && i == c.C_CSV_FieldCount - 1) {
            // At least the last field stays visible.
            f.FieldShow = true;
            if (row < g->RowCount()) g->SetCell(kColShow, row, QStringLiteral("1"));
        }
        f.FieldAlign = row < g->RowCount() ? AlignCode(g->Cell(kColAlign, row)) : u'L';
        bool ok = false;
        const int64_t w = row < g->RowCount() ? g->Cell(kColWidth, row).toLongLong(&ok) : 0;
        // Text that is no number gives 200. Then the range applies: 12 becomes 30 and 70000
        // becomes 65535, the most the 16-bit field holds.
        f.FieldWidth = uint16_t(std::clamp<int64_t>(ok ? w : 200, 30, 0xFFFF));
        if (f.FieldShow) {
            ++shownSoFar;
            f.FieldPos = p + f.FieldWidth;
            Set_ShowFieldIndexes(pane, i, shownCount);
        } else {
            // A hidden field takes no room: its edge is that of the field before it.
            f.FieldPos = p;
        }
        p = f.FieldPos;
    }
    Set_ShowFieldIndexes_Final(pane, shownCount);
    if (CSV_ParentType == 1 || CSV_ParentType == 2)
        if (TCSV_FieldHost* host = HostSlot())
            host->SetCSV_FieldVertMargin(CSV_ParentType, c.C_CSV_FieldVertMargin);
    // Comes last, as the columns are drawn from the fields and positions set above; with the tick
    // off the fields are still stored but the column form ends.
    SetCSV_Form(pane, CSV_ArrangeCheck->isChecked());
    c.C_CSV_Arranged = !c.C_CSV_FieldInfoes.empty();
}

// Names the fields after the pieces of one line of text. It needs a document already in columns,
// and text of fewer than two characters is ignored.
void TCSV_FieldForm::SetFieldNameFrom(const QString& Text, bool FromFile) {
    if (!IsActiveFile_CSV_ObjectFile()) return;
    TEditors* editors = Editors();
    TCustomEditor* pane = Pane();
    if (!pane || Text.size() < 2) return;
    TCommonData& c = *editors->CommonDatas();
    if (!c.C_CSV_Form || c.C_CSV_FieldInfoes.empty()) return;
    QStringList fields;
    CalcFieldStrList(pane, Text, fields, true);
    TStringGridList* g = FieldListStringGrid;
    // Surplus pieces are dropped, and rows without a piece keep their names.
    for (int32_t k = 0; k < fields.size() && k + 1 < g->RowCount(); ++k) {
        QString s = fields[k];
        if (!s.isEmpty()) {
            const char16_t last = s.back().unicode();
            // A piece can still carry the separator that ended it: with a comma as delimiter
            // "Name," becomes "Name". The codes 0x7F and 0xFFFF are removed only from a line of
            // the document; in clipboard text they stay.
            if (last == c.C_CSV_Delimiter || last == u'\r' || last == u'\n' ||
                (FromFile && (last == 0x7F || last == 0xFFFF)))
                s.chop(1);
        }
        g->SetCell(kColName, k + 1, s);
        // The name goes into grid and document together, so that reloading the list below shows
        // the same.
        if (k < int32_t(c.C_CSV_FieldInfoes.size())) c.C_CSV_FieldInfoes[size_t(k)].FieldName = s;
    }
    // The header shows the names and has to be made again before the arrangement is finished.
    Arrange_CSV_Header(pane);
    Arrange_CSV_Finish(pane);
    Set_CSV_Info_ActiveForm();
}

// Rebuilds the right edges and the index of visible fields from the flags and widths in the
// document. It has to run after any change to these and before SetCSV_Form. With widths 100 and
// 80, hiding the first moves the second's edge from 180 to 80.
void TCSV_FieldForm::RecomputePositions(TCustomEditor* P) {
    TCommonData& c = *P->FCommon;
    Set_ShowFieldIndexes_Init(P);
    int32_t count = 0, pos = 0;
    for (int32_t i = 0; i < int32_t(c.C_CSV_FieldInfoes.size()); ++i) {
        TCSV_FieldInfo& f = c.C_CSV_FieldInfoes[size_t(i)];
        if (f.FieldShow) {
            pos += f.FieldWidth;
            Set_ShowFieldIndexes(P, i, count);
        }
        // Set for hidden fields as well; theirs equals the edge of the last visible field before
        // them, or 0.
        f.FieldPos = pos;
    }
    Set_ShowFieldIndexes_Final(P, count);
}

// The common precondition of the field commands: the right file, a pane, columns and at least one
// field. P is valid for use only when the result is true; on false it may be null or hold a pane
// without columns.
bool TCSV_FieldForm::CanOperateFields(TCustomEditor*& P) {
    if (!IsActiveFile_CSV_ObjectFile()) return false;
    P = Pane();
    if (!P) return false;
    const TCommonData& c = *P->FCommon;
    return c.C_CSV_Form && !c.C_CSV_FieldInfoes.empty();
}

// Tests the same as CanOperateFields except for the file, so that opening a menu raises no
// message.
bool TCSV_FieldForm::HasFieldColumns() const {
    const TCustomEditor* pane = Pane();
    return pane && pane->FCommon->C_CSV_Form && !pane->FCommon->C_CSV_FieldInfoes.empty();
}

// With ForPopup false all conditions are true and every listed item is enabled, as the shortcuts
// need it while no menu is open.
void TCSV_FieldForm::ReadyMenus(bool ForPopup) {
    // Without a document there is no current field and nothing to arrange; the field operations need
    // the fields in columns; a selection is removed only where rows are selected.
    const bool document = !ForPopup || (Editors() && Pane());
    const bool fields = !ForPopup || HasFieldColumns();
    // Starting as true outside a popup also skips the search through the rows.
    bool marked = !ForPopup;
    for (int32_t r = 1; r < FieldListStringGrid->RowCount() && !marked; ++r)
        marked = FieldListStringGrid->RowSelected(r);
    // These names must match the object names given in BuildMenus, including the "R_Remove" names
    // put together there.
    SetMenuItemsEnabled(this, {
        {"H_AutoArrangeItem", document}, {"R_ActiveFieldItem", document}, {"R_ShowItem", fields},
        {"R_HideItem", fields},          {"R_AlignItem", fields},         {"R_WidthItem", fields},
        {"R_ShowAllItem", fields},       {"A_LeftItem", fields},          {"A_CenterItem", fields},
        {"A_RightItem", fields},         {"R_RemoveAllItem", marked},     {"R_RemoveUpItem", marked},
        {"R_RemoveDownItem", marked},
    });
}

// Shows or hides the selected rows, in the document and in the grid. Unlike Arrange_CSV_ActiveFile
// it works at once and without a question.
void TCSV_FieldForm::SetFieldShow(bool Show) {
    TCustomEditor* pane = nullptr;
    if (!CanOperateFields(pane)) return;
    TCommonData& c = *pane->FCommon;
    TStringGridList* g = FieldListStringGrid;
    // Grid and document may differ in length; the limit keeps the loops inside both.
    const int32_t n = std::min<int32_t>(int32_t(c.C_CSV_FieldInfoes.size()), g->RowCount() - 1);
    // Hiding needs one visible field to remain. Of three visible fields two selected ones can be
    // hidden; with all three selected the message appears and nothing changes. A field without a
    // grid row cannot be selected, so it counts as remaining.
    if (!Show) {
        bool left = false;
        for (int32_t i = 0; i < int32_t(c.C_CSV_FieldInfoes.size()) && !left; ++i)
            left = c.C_CSV_FieldInfoes[size_t(i)].FieldShow && !(i < n && g->RowSelected(i + 1));
        if (!left) {
            Inform(kAllHidden, this);
            return;
        }
    }
    for (int32_t i = 0; i < n; ++i) {
        if (!g->RowSelected(i + 1)) continue;
        c.C_CSV_FieldInfoes[size_t(i)].FieldShow = Show;
        g->SetCell(kColShow, i + 1, Show ? QStringLiteral("1") : QString());
    }
    // The flags are complete now, so the edges can be computed in one pass.
    RecomputePositions(pane);
    SetCSV_Form(pane, true);
}

void TCSV_FieldForm::SetAlign_Field(int32_t Tag) {
    TCustomEditor* pane = nullptr;
    // Tag is tested first, so an unknown one is ignored without the message that CanOperateFields
    // can raise.
    if (Tag < 1 || Tag > 3 || !CanOperateFields(pane)) return;
    TCommonData& c = *pane->FCommon;
    // The menu passes 1 for left, 2 for centre and 3 for right.
    const char16_t code = Tag == 1 ? u'L' : Tag == 2 ? u'C' : u'R';
    TStringGridList* g = FieldListStringGrid;
    const int32_t n = std::min<int32_t>(int32_t(c.C_CSV_FieldInfoes.size()), g->RowCount() - 1);
    for (int32_t i = 0; i < n; ++i) {
        if (!g->RowSelected(i + 1)) continue;
        // The document gets the letter and the grid the matching word, so a later
        // Arrange_CSV_ActiveFile reads the same alignment back.
        c.C_CSV_FieldInfoes[size_t(i)].FieldAlign = code;
        g->SetCell(kColAlign, i + 1, AlignText(code));
    }
    RecomputePositions(pane);
    SetCSV_Form(pane, true);
}

// Gives the selected rows one width. Text is accepted with blanks around it; "abc", 0 and negative
// numbers bring the message and change nothing.
void TCSV_FieldForm::SetWidth_Field(const QString& Text) {
    TCustomEditor* pane = nullptr;
    if (!CanOperateFields(pane)) return;
    QString digits;
    RemoveCommaFromNumber(Text.trimmed(), digits);
    bool ok = false;
    const int64_t value = digits.toLongLong(&ok);
    if (!ok || value <= 0) {
        MessageDlgCenterPos(QStringLiteral("30以上の整数を入力してください。"), mtError, mbOKOnly, mbOK,
                            this);
        return;
    }
    // Small positive numbers are raised instead of refused: 5 gives 30. The upper limit is what 16
    // bits hold.
    const uint16_t width = uint16_t(std::clamp<int64_t>(value, 30, 0xFFFF));
    TCommonData& c = *pane->FCommon;
    TStringGridList* g = FieldListStringGrid;
    const int32_t n = std::min<int32_t>(int32_t(c.C_CSV_FieldInfoes.size()), g->RowCount() - 1);
    for (int32_t i = 0; i < n; ++i) {
        if (!g->RowSelected(i + 1)) continue;
        c.C_CSV_FieldInfoes[size_t(i)].FieldWidth = width;
        // The cell shows the limited width, not the text typed.
        g->SetCell(kColWidth, i + 1, QString::number(width));
    }
    // A new width shifts the edges of all visible fields after it.
    RecomputePositions(pane);
    SetCSV_Form(pane, true);
}

// Works on all fields whether selected or not. The called routine changes the document; the loop
// only makes the grid agree with it.
void TCSV_FieldForm::SetFieldShow_All() {
    TCustomEditor* pane = nullptr;
    if (!CanOperateFields(pane)) return;
    Set_FieldShow_True_All(pane);
    for (int32_t r = 1; r < FieldListStringGrid->RowCount(); ++r)
        FieldListStringGrid->SetCell(kColShow, r, QStringLiteral("1"));
}

void TCSV_FieldForm::JumpField() {
    if (!IsActiveFile_CSV_ObjectFile()) return;
    TCustomEditor* pane = Pane();
    if (!pane) return;
    const TCommonData& c = *pane->FCommon;
    // The header row gives -1, which the test below turns away.
    const int32_t field = FieldListStringGrid->Row() - 1;
    // A hidden field has no column to go to, so the command does nothing for it.
    if (!c.C_CSV_Form || field < 0 || field >= int32_t(c.C_CSV_FieldInfoes.size()) ||
        !c.C_CSV_FieldInfoes[size_t(field)].FieldShow)
        return;
    JumpFieldIndex(pane, field);
    // The jump moves the position first; the cursor is then shown there.
    ShowCursor(pane);
}

// Puts three sample fields in place of the list, for the time after the document's arrangement was
// deleted.
void TCSV_FieldForm::Reset_FieldList() {
    TStringGridList* g = FieldListStringGrid;
    // Three fields and the header.
    g->SetRowCount(4);
    g->setColumnWidth(kColNo, 45);
    g->setColumnWidth(kColABC, 45);
    g->setColumnWidth(kColName, 100);
    g->setColumnWidth(kColShow, g->DefaultRowHeight() + 35);
    g->setColumnWidth(kColAlign, 80);
    g->setColumnWidth(kColWidth, 50);
    // A width of 30 or less gives way to 200 for the sample rows.
    if (UseFieldWidth <= 30) UseFieldWidth = 200;
    for (int32_t r = 1; r < 4; ++r) {
        g->SetRowSelected(r, false);
        SetRowCells(r, QStringLiteral("第") + QString::number(r) + QStringLiteral("項目"),
                    QStringLiteral("1"), QStringLiteral("Left"), QString::number(UseFieldWidth));
    }
    g->SetRow(1);
    // The sample rows belong to no document, so executing is off until Set_CSV_Info_ActiveForm
    // loads one.
    ExecuteBtn->setEnabled(false);
    ShowCountLabel();
}

// Fills the grid with UseRowCount numbered, visible, left-aligned fields, so that it has contents
// even when the active document has no columns.
void TCSV_FieldForm::SetFieldList() {
    TStringGridList* g = FieldListStringGrid;
    g->SetRowCount(UseRowCount + 1);
    for (int32_t r = 1; r <= UseRowCount; ++r)
        SetRowCells(r, QStringLiteral("項目-") + QString::number(r), QStringLiteral("1"),
                    QStringLiteral("Left"), QString::number(UseFieldWidth));
}

void TCSV_FieldForm::SetUseDelimiter() {
    try {
        // The chooser reads these when it is shown, so they are set before the host opens it: they
        // decide the name its placement is kept under and the window it refers to.
        CSV_DelimiterDatas().TempCSV_DelimiterShowType = csvdsCSV_Field;
        CSV_DelimiterDatas().TempStandardForm = this;
        // Only the window's own delimiter changes here; the document gets it at the next
        // arranging. Without a host it stays as it is.
        if (TCSV_FieldHost* host = HostSlot()) UseDelimiter = host->GetDelimiter(UseDelimiter, this);
        DelimiterLabel->setText(QStringLiteral("0x%1").arg(UseDelimiter, 0, 16));
    } catch (const std::exception& e) {
        Message_Error(kUnit + QStringLiteral(" -> SetUseDelimiter") + kCrLf + ExceptionMessage(e), this);
    }
}

void TCSV_FieldForm::DeleteArrangeInfo() {
    // The host removes the document's information; the window then returns to its sample rows
    // whether or not a host was there.
    if (TCSV_FieldHost* host = HostSlot()) host->Delete_CSV_ArrangeInfo_ActiveFile(this);
    Reset_FieldList();
}

void TCSV_FieldForm::ShowActiveField() {
    TStringGridList* g = FieldListStringGrid;
    // Without editors the first row stays current.
    g->SetRow(1);
    // The document counts fields from 0 and the grid from 1, hence the 1 added.
    if (TEditors* editors = Editors()) g->ShowCurrentLine(editors->CommonDatas()->C_CSV_CurrentField + 1);
    ShowCountLabel();
}

void TCSV_FieldForm::ShowCountLabel() {
    FieldListStringGrid->ShowCurrentLineCaption();
}

// Kind 0 selects, 1 deselects and 2 inverts. An end left at -1 is open. Example: range 2 with
// Start 3 passes 3 and -1, while range 1 passes -1 and 3.
void TCSV_FieldForm::RangeSelect(int Kind) {
    TStringGridList* g = FieldListStringGrid;
    int32_t start = -1, stop = -1;
    const int32_t s = StartEdit->value(), t = StopEdit->value();
    switch (RangeComboBox->currentIndex()) {
    case 1:
        stop = s;
        break;
    case 2:
        start = s;
        break;
    case 3:
        start = s, stop = t;
        break;
    // Index 0, all rows, leaves both ends open.
    default:
        break;
    }
    const int32_t last = g->RowCount() - 1;
    // The boxes allow numbers far beyond the list: 50 in a list of 10 fields is taken as 10.
    if (start > last) start = last;
    if (stop > last) stop = last;
    // A grid with only its header has no rows to work on.
    if (last < 1) return;
    if (Kind == 0) g->SelectAmong(start, stop);
    if (Kind == 1) g->SelectAmong_Remove(start, stop);
    if (Kind == 2) g->SelectAmong_Reverse(start, stop);
}

void TCSV_FieldForm::PopupAlignMenu(const QPoint& Global) {
    // Asked before the menu opens, so the user learns of the wrong file before choosing an
    // alignment.
    if (!IsActiveFile_CSV_ObjectFile()) return;
    AlignPopupMenu->popup(Global);
}

void TCSV_FieldForm::AskWidth() {
    QInputDialog dlg(this);
    dlg.setObjectName(QStringLiteral("InputQuery"));
    dlg.setWindowTitle(GetCaption(TempCaption));
    dlg.setLabelText(QStringLiteral("項目幅を指定してください"));
    dlg.setTextValue(QStringLiteral("200"));
    // The dialog takes any text; SetWidth_Field checks it and reports what it cannot use.
    if (dlg.exec() == QDialog::Accepted) SetWidth_Field(dlg.textValue());
}

// Concerns the rows of this grid, not the field margins of the document. The value is kept through
// RegisWrite.
void TCSV_FieldForm::AskRowMargin() {
    QInputDialog dlg(this);
    dlg.setObjectName(QStringLiteral("InputQuery"));
    dlg.setWindowTitle(GetCaption(TempCaption));
    dlg.setLabelText(QStringLiteral("項目上下余白（0～20ピクセル）を指定してください"));
    dlg.setTextValue(QString::number(FieldListStringGrid->RowMargin()));
    if (dlg.exec() != QDialog::Accepted) return;
    bool ok = false;
    const int v = dlg.textValue().trimmed().toInt(&ok);
    // Text that is no number, or one outside 0 to 20, leaves the margin as it was, without a
    // message.
    if (ok && v >= 0 && v <= 20) FieldListStringGrid->SetRowMargin(v);
}

// ---------------------------------------------------------------- showing and closing

void TCSV_FieldForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // A window can be shown more than once; loading again would discard the user's changes, so
    // FormShow runs for the first show only.
    if (!Created) FormShow();
}

// Loads in layers, each overriding the one before: default rows, the option file of the work
// folder, the registry, and last the active document. Changing the order would let older settings
// hide the document's own.
void TCSV_FieldForm::FormShow() {
    SetFieldList();
    ReadFile_Self();
    RegisRead();
    // Set_CSV_Info_ActiveForm leaves early for a document without columns, so the label is set
    // here for that case.
    DelimiterLabel->setText(QStringLiteral("0x%1").arg(UseDelimiter, 0, 16));
    Set_CSV_Info_ActiveForm();
    FieldListStringGrid->setFocus();
    FieldListStringGrid->SetRow(1);
    SelectFreezeCheck->setEnabled(true);
    ShowCountLabel();
    // An opener that asks for operate type 1 starts on the "操作" page, others on the first.
    OptionPageControl->setCurrentIndex(CSV_OperateType == 1 ? 6 : 0);
    TCSV_FieldDatas& d = CSV_FieldDatas();
    // The opener's window is the reference for the placement, with the main window when none was
    // given.
    StandardForm =
        d.TempStandardForm_CSV_Field ? d.TempStandardForm_CSV_Field.data() : MirezaDatas().MainForm.data();
    CSV_FieldShowType = d.TempCSV_FieldShowType;
    if (CSV_FieldShowType == csvfsChild) {
        RegisRead_Pos_Size(QStringLiteral("Child"));
    } else if (CSV_FieldShowType == csvfsViewer) {
        // With a viewer window present, the placement refers to it instead of the opener's window;
        // this has to be settled before the placement is read.
        if (TCSV_FieldHost* host = HostSlot())
            if (QWidget* viewer = host->FileViewerWindow()) StandardForm = viewer;
        RegisRead_Pos_Size(QStringLiteral("Viewer"));
    } else {
        SetPosOnControl(this, DialogParent);
    }
    SetPageCaption();
    // Comes after the list was loaded, since it moves to the row of the document's current field
    // and that row has to exist.
    ShowActiveField();
    // Set at the end, so that the flag stands for a completed first load.
    Created = true;
}

void TCSV_FieldForm::SetPageCaption() {
    const int i = OptionPageControl->currentIndex();
    // The tab's text is added to the fixed caption, which itself stays unchanged in TempCaption.
    setWindowTitle(GetCaption(TempCaption + QStringLiteral("：") + OptionPageControl->tabText(i)));
}

void TCSV_FieldForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow())
        setWindowTitle(GetCaption(TempCaption));
}

void TCSV_FieldForm::resizeEvent(QResizeEvent* Event) {
    TDlgForm::resizeEvent(Event);
    FieldListStringGrid->viewport()->update();
}

// Keeps all settings and then lets the window go. The inner block ends the hourglass before the
// event is accepted.
void TCSV_FieldForm::closeEvent(QCloseEvent* Event) {
    {
        TBusyCursor busy;
        // RegisWrite deletes the window's key before filling it, so the placement is written after
        // it and not before.
        RegisWrite();
        WriteFile_Self();
        // Reading in FormShow uses the same two names; a window opened in any other way stores its
        // place under "Child".
        RegisWrite_Pos_Size(CSV_FieldShowType == csvfsViewer ? QStringLiteral("Viewer")
                                                             : QStringLiteral("Child"));
    }
    // Qt deletes the window only later, on returning to the event loop. Clearing the pointer now
    // keeps an opener from reusing the closing window in between.
    if (CSV_FieldDatas().CSV_FieldForm == this) CSV_FieldDatas().CSV_FieldForm = nullptr;
    // Closed for good (and freed): the dialog's own close handling would only hide it.
    Event->accept();
}

void TCSV_FieldForm::reject() {
    // Esc arrives here. Going through close makes closeEvent save the settings and free the
    // window.
    close();
}

// ---------------------------------------------------------------- files

void TCSV_FieldForm::WriteFile_Option(const QString& FileName) {
    try {
        std::unique_ptr<TM_MemIniFile> ini;
        // Failure to allocate is reported with the names of the routine and the object; other
        // errors go to the outer handler.
        try {
            ini = std::make_unique<TM_MemIniFile>(FileName);
        } catch (const std::bad_alloc&) {
            Error_CreateObject(kUnit, QStringLiteral("WriteFile_Option"),
                               QStringLiteral("TM_MemIniFile:Ini"));
        }
        WriteCSV_FieldOptions(*ini, OptionsFromControls());
        // The entries are set in memory first; this call brings them into the file.
        ini->UpdateFile();
    } catch (const std::exception& e) {
        // Reported here and not passed on, so closeEvent can carry on with the placement after a
        // failed write.
        Message_Error_Editor(kUnit + QStringLiteral(" -> WriteFile_Option") + kCrLf + ExceptionMessage(e),
                             this);
    }
}

void TCSV_FieldForm::ReadFile_Option(const QString& FileName) {
    try {
        const TM_MemIniFile ini(FileName);
        // The file is read completely before the first control changes.
        const TCSV_FieldOptions o = ReadCSV_FieldOptions(ini);
        OptionsToControls(o);
        // OptionsToControls does not cover the delimiter and the field count. The count goes into
        // the member alone; the rows of the grid stay as they are.
        UseDelimiter = o.UseDelimiter;
        DelimiterLabel->setText(QStringLiteral("0x%1").arg(UseDelimiter, 0, 16));
        UseRowCount = o.FieldCount;
    } catch (const std::exception& e) {
        Message_Error_Editor(kUnit + QStringLiteral(" -> ReadFile_Option") + kCrLf + ExceptionMessage(e),
                             this);
    }
}

void TCSV_FieldForm::WriteFile_Field(const QString& FileName) {
    // The check tells the user itself why the file cannot be written, so nothing more is reported
    // here.
    if (!CanSaveFile_Msg(FileName, MirezaDatas().DoBeeping, this)) return;
    try {
        TBusyCursor busy;
        std::vector<TCSV_FieldCells> rows;
        TStringGridList* g = FieldListStringGrid;
        // The header is skipped, as are the number and the letters, which follow from the row and
        // are made again on reading.
        for (int32_t r = 1; r < g->RowCount(); ++r)
            rows.push_back(
                {g->Cell(kColName, r), g->Cell(kColShow, r), g->Cell(kColAlign, r), g->Cell(kColWidth, r)});
        // A temporary file renamed over the old one: a failed write keeps the old file.
        QSaveFile file(FileName);
        // The tests run in this order and stop at the first failure. Without commit, QSaveFile
        // throws the temporary file away.
        if (!file.open(QIODevice::WriteOnly) || file.write(CSV_FieldListToBytes(rows)) < 0 || !file.commit())
            throw EFileError(file.errorString(), 0);
    } catch (const std::exception& e) {
        Message_Error_Editor(kUnit + QStringLiteral(" -> WriteFile_Field") + kCrLf + ExceptionMessage(e),
                             this);
    }
}

// Replaces the rows of the grid but not the document, which takes them over only when the user
// executes the arrangement.
void TCSV_FieldForm::ReadFile_Field(const QString& FileName) {
    if (!CanOpenFile_Msg(FileName, MirezaDatas().DoBeeping, this)) return;
    try {
        TBusyCursor busy;
        QFile file(FileName);
        if (!file.open(QIODevice::ReadOnly)) throw EFileError(file.errorString(), 0);
        const QByteArray bytes = file.readAll();
        // An empty file leaves the list as it is, without a message.
        if (bytes.isEmpty()) return;
        TCSV_FieldListRead read;
        // With false nothing usable was read; the return comes before the first change to the
        // grid.
        if (!CSV_FieldListFromBytes(bytes, read)) {
            Inform(GetMsg_Dir_FileName(FileName) + kCrLf + kCrLf +
                       QStringLiteral("項目リストファイルが壊れています。\r\n項目リストは変更していません。"),
                   this);
            return;
        }
        TStringGridList* g = FieldListStringGrid;
        // R counts the header: a list of 5 fields has R 6, and UseRowCount becomes 5.
        g->SetRowCount(read.R);
        for (int32_t r = 1; r < read.R; ++r) {
            g->SetCell(kColNo, r, QString::number(r));
            g->SetCell(kColABC, r, Letters(r));
            // The rows can end before R does. The row at which they end still gets its number and
            // letters; the loop then stops.
            if (r - 1 >= int32_t(read.Rows.size())) break;
            const TCSV_FieldCells& c = read.Rows[size_t(r - 1)];
            g->SetCell(kColName, r, c.Name);
            g->SetCell(kColShow, r, c.Show);
            g->SetCell(kColAlign, r, c.Align);
            g->SetCell(kColWidth, r, c.Width);
        }
        // A partly read list is displayed, but the field count that arranging uses stays
        // unchanged.
        if (read.Complete) UseRowCount = read.R - 1;
        ShowCountLabel();
        if (!read.Complete)
            Inform(GetMsg_Dir_FileName(FileName) + kCrLf + kCrLf +
                       QStringLiteral("項目リストファイルが壊れています。\r\n読み込めた項目だけを表示しています。"),
                   this);
    } catch (const std::exception& e) {
        Message_Error_Editor(kUnit + QStringLiteral(" -> ReadFile_Field") + kCrLf + ExceptionMessage(e),
                             this);
    }
}

// Keeps the options in the document's work folder on closing; ReadFile_Self looks for the same
// file name at the next opening. Without a document or an existing folder nothing is written and
// no message appears.
void TCSV_FieldForm::WriteFile_Self() {
    TEditors* editors = Editors();
    if (!editors) return;
    const QString dir = editors->CommonDatas()->C_MainUseWorkDir;
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) return;
    WriteFile_Option(QDir(dir).filePath(QStringLiteral("CSV_Option.dat")));
}

void TCSV_FieldForm::ReadFile_Self() {
    TEditors* editors = Editors();
    if (!editors) return;
    const QString dir = editors->CommonDatas()->C_MainUseWorkDir;
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) return;
    const QString name = QDir(dir).filePath(QStringLiteral("CSV_Option.dat"));
    // A missing file is normal at first use and is passed over, so ReadFile_Option raises no
    // message for it.
    if (QFileInfo(name).isFile()) ReadFile_Option(name);
}

void TCSV_FieldForm::WriteBtnClick(int32_t Kind, const QString& DialogName, const QString& DisplayName) {
    try {
        // Painted at once, so the window is up to date before the modal dialog covers it.
        repaint();
        QString dir, ext;
        // Empty results mean that nothing was remembered yet; the application's Option folder and
        // the extension of the kind then apply.
        ReadReg_Dir_Ext(DialogName + u'\\', dir, ext);
        if (dir.isEmpty()) dir = QDir(GetAppDataDir()).filePath(QStringLiteral("Option"));
        if (ext.isEmpty()) ext = Kind == 1 ? QStringLiteral(".cfo") : QStringLiteral(".cfl");
        // The save dialog calls this with an extension to get the filters; the reference it holds
        // is valid because that happens within the call.
        const auto filters = [&DisplayName](const QString& E) {
            return QStringList{QStringLiteral("[") + DisplayName + QStringLiteral("]ファイル(*") + E + u')',
                               QStringLiteral("すべてのファイル(*)")};
        };
        // The name comes back only once its extension and any file it would replace were agreed to.
        const QString chosen = AskSettingsFileSaveName(
            this, GetCaption(QStringLiteral("[") + DisplayName + QStringLiteral("]ファイルの保存")), dir, ext,
            filters);
        // Cancelling ends here, before the remembered folder changes.
        if (chosen.isEmpty()) return;
        // Stored ahead of the writing, so the folder is remembered even when the file cannot be
        // written.
        WriteReg_Dir_Ext(DialogName + u'\\', QFileInfo(chosen).absolutePath(), ext);
        if (Kind == 1)
            WriteFile_Option(chosen);
        else
            WriteFile_Field(chosen);
    } catch (const std::exception& e) {
        Message_Error(kUnit + QStringLiteral(" -> WritBtnClick（") + DisplayName + QStringLiteral("）") +
                          kCrLf + ExceptionMessage(e),
                      this);
    }
}

// The counterpart of WriteBtnClick with the same kinds, names and defaults.
void TCSV_FieldForm::ReadBtnClick(int32_t Kind, const QString& DialogName, const QString& DisplayName) {
    try {
        repaint();
        QString dir, ext;
        ReadReg_Dir_Ext(DialogName + u'\\', dir, ext);
        if (dir.isEmpty()) dir = QDir(GetAppDataDir()).filePath(QStringLiteral("Option"));
        if (ext.isEmpty()) ext = Kind == 1 ? QStringLiteral(".cfo") : QStringLiteral(".cfl");
        QFileDialog dlg(
            this, GetCaption(QStringLiteral("[") + DisplayName + QStringLiteral("]ファイルの読み込み")), dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters({QStringLiteral("[") + DisplayName + QStringLiteral("]ファイル(*") + ext + u')',
                            QStringLiteral("すべてのファイル(*)")});
        // Leaving without a choice changes neither the settings nor the remembered folder.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        const QString chosen = dlg.selectedFiles().first();
        const QFileInfo info(chosen);
        // The extension of the chosen file becomes the default for next time. A name without one
        // stores an empty text, and then the extension of the kind applies again.
        WriteReg_Dir_Ext(DialogName + u'\\', info.absolutePath(),
                         info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix());
        QString target;
        // The remembered folder is that of the chosen name, while the reading goes to the file a
        // link refers to.
        FileName_CheckLink(chosen, target);
        if (Kind == 1) {
            // An option file has to begin with the UTF-16LE mark; a field list is checked when its
            // bytes are taken apart.
            if (IsUTF16LE_BOM(target, this)) ReadFile_Option(target);
        } else {
            ReadFile_Field(target);
        }
    } catch (const std::exception& e) {
        Message_Error(kUnit + QStringLiteral(" -> ReadBtnClick（") + DisplayName + QStringLiteral("）") +
                          kCrLf + ExceptionMessage(e),
                      this);
    }
}

// ---------------------------------------------------------------- registry

void TCSV_FieldForm::RegisRead() {
    // Without a registry, or if the key cannot be opened, the values from the construction stay.
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath, true)) return;
    // A missing value gives the default, and so does one whose reading raises an error, for
    // instance because it has another type; one bad entry does not stop the others.
    auto num = [reg](const char* Name, int32_t Default) {
        const QString n = QString::fromLatin1(Name);
        try {
            return reg->ValueExists(n) ? reg->ReadInteger(n) : Default;
        } catch (const std::exception&) {
            return Default;
        }
    };
    const int32_t widths[] = {45, 45, 150, 50, 30, 50};
    TStringGridList* g = FieldListStringGrid;
    // The names are those RegisWrite makes, ColWidth0 to ColWidth5. The temporary string lasts
    // until the call is over.
    for (int c = 0; c < 6; ++c)
        g->setColumnWidth(c, std::max(0, num(("ColWidth" + std::to_string(c)).c_str(), widths[c])));
    QFont f = g->font();
    const QString fontName = reg->ValueExists(QStringLiteral("FontName"))
                                 ? reg->ReadString(QStringLiteral("FontName"))
                                 : QStringLiteral("ＭＳ Ｐゴシック");
    f.setFamily(fontName);
    // Qt accepts only sizes above 0, so a stored 0 or negative number is raised to 1.
    f.setPointSize(std::clamp(num("FontSize", 10), 1, 200));
    g->setFont(f);
    // The same range, 0 to 20, that AskRowMargin accepts.
    g->SetRowMargin(std::clamp(num("RowMargin", 2), 0, 20));
    g->SetDefaultRowHeight(num("DefaultRowHeight", g->DefaultRowHeight()));
    // A stored size below the minimum is raised to it.
    resize(std::max(minimumWidth(), num("Width", 409)), std::max(minimumHeight(), num("Height", 262)));
}

void TCSV_FieldForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    // The key is removed and written anew, so values that are no longer used do not remain in it.
    if (reg->KeyExists(SelfRegPath)) reg->DeleteKey(SelfRegPath);
    if (!reg->OpenKey(SelfRegPath, true)) return;
    TStringGridList* g = FieldListStringGrid;
    for (int c = 0; c < 6; ++c)
        reg->WriteInteger(QStringLiteral("ColWidth%1").arg(c), g->columnWidth(c));
    // Names and types have to agree with RegisRead, which falls back on its defaults otherwise.
    reg->WriteString(QStringLiteral("FontName"), g->font().family());
    reg->WriteInteger(QStringLiteral("FontSize"), g->font().pointSize());
    reg->WriteInteger(QStringLiteral("RowMargin"), g->RowMargin());
    reg->WriteInteger(QStringLiteral("DefaultRowHeight"), g->DefaultRowHeight());
    reg->WriteInteger(QStringLiteral("Width"), width());
    reg->WriteInteger(QStringLiteral("Height"), height());
}

void TCSV_FieldForm::RegisRead_Pos_Size(const QString& Name) {
    // Name separates the places of the window opened for a child window and for the viewer.
    ReadPosSize(Name, 450, 350, true, true);
}

void TCSV_FieldForm::RegisWrite_Pos_Size(const QString& Name) {
    // A window closed before its first show may have no reference window; the kept place then
    // stays untouched.
    if (StandardForm) WritePosSize(Name);
}
