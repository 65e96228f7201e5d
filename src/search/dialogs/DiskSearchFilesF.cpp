// The found-files window: its controls, the rows of a range of the list file, the range controls,
// showing, closing and the settings it keeps.
#include "DiskSearchFilesF.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include "editor/store/EditProgressF.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_Edits.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/DiskSearchListF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"
#include "tools/ListViewLayout.h"
#include "foundation/OwnWorkFolders.h"
#include "foundation/DataFolderNames.h"

namespace {

// Names this window in two places: the settings path given to SetSelfRegPath and the slot that
// holds the window's handle, which showEvent fills and closeEvent sets back to 0.
const QString kSlot = QStringLiteral("DiskSearchFiles");

// The designed columns: caption, alignment, width, sort kind; then the column dialogs' widths and,
// where it differs from the designed one, their caption.
struct TColumnDesign {
    const char* Caption;
    Qt::Alignment Align;
    int Width;
    TSortItemType Sort;
    int InfoWidth;
    // Null means that the column dialogs use Caption as it is. Only the entry for 検索行数 sets it, so
    // DefaultColumnInfos hands that column on as 改行数.
    const char* InfoCaption = nullptr;
};
// The position in this table is the column's own number, and code below relies on it by literal: 6
// is the file name, 7 the folder, 13 and 14 the shown dates, 15 and 16 their raw values.
// SF_ItemOrders translates such a number into the place the column has in the list. Moving an
// entry therefore means changing those literals too.
const TColumnDesign kColumns[TDiskSearchFilesForm::ColumnCount] = {
    {"No", Qt::AlignLeft, 50, siInteger, 35},
    {"File_No", Qt::AlignRight, 50, siInteger, 35},
    {"検索数", Qt::AlignRight, 80, siInteger, 50},
    {"ファイル位置", Qt::AlignRight, 80, siInteger, 50},
    {"完了", Qt::AlignHCenter, 50, siStr, 35},
    {"内/外", Qt::AlignHCenter, 50, siStr, 35},
    {"ファイル名", Qt::AlignLeft, 150, siFileName, 100},
    {"フォルダ", Qt::AlignLeft, 200, siFileName, 200},
    {"種類", Qt::AlignLeft, 50, siFileName, 50},
    {"文字コード", Qt::AlignLeft, 100, siLS_Str, 100},
    {"検索行数", Qt::AlignRight, 100, siInteger, 100, "改行数"},
    {"ファイルサイズ", Qt::AlignRight, 100, siInteger, 100},
    {"文字数", Qt::AlignRight, 100, siInteger, 100},
    {"更新日時", Qt::AlignLeft, 150, siTime, 80},
    {"検索日時", Qt::AlignLeft, 150, siTime, 80},
    {"更新日時A", Qt::AlignLeft, 0, siDecimal, 0},
    {"検索日時A", Qt::AlignLeft, 0, siDecimal, 0},
};

// While a list is out of sight, a change of its current row has nothing to repaint; the list would
// still ask where the old and the new current row's lines lie, and so lay out every row at once
// rather than when it is first shown.
class TQuietCurrentRow {
public:
    // The flag is read before it may be cleared, so the destructor can put back what was there.
    // For a visible list nothing changes, and the destructor writes the same value again. Guards
    // may nest: an inner one finds false and restores false, and the outer one then restores the
    // real value.
    explicit TQuietCurrentRow(QTreeView* View) : FView(View), FFullRow(View->allColumnsShowFocus()) {
        if (!FView->isVisible()) FView->setAllColumnsShowFocus(false);
    }
    ~TQuietCurrentRow() { FView->setAllColumnsShowFocus(FFullRow); }
    TQuietCurrentRow(const TQuietCurrentRow&) = delete;
    TQuietCurrentRow& operator=(const TQuietCurrentRow&) = delete;

private:
    QTreeView* FView;
    bool FFullRow;
};

// Draws the rows' cells as the style does. A list whose rows are all one line high measures its
// rows' height on each layout from the texts of row 0, which costs a text layout per column; the
// rows here hold one line of the list's font each, so their height is asked of the style once per
// font and style, for a line of the characters the rows hold: Latin letters and figures, kana,
// kanji and the marks. A cell with a font, picture, check box or line break of its own is measured
// as it is, and so is every width (fitting a column to its texts).
class TFoundFilesDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Answers height requests from a remembered line height and leaves everything else to the base
    // class. The width it returns is 0, which does no harm because such a request is only after
    // the height.
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        // The list asks for a row's height with an option of width -1.
        if (Option.rect.width() >= 0 || !Index.isValid()) return QStyledItemDelegate::sizeHint(Option, Index);
        // Any of these roles can make a cell taller than one line of the list's font: a size of
        // its own, another font, a picture or a check box. One valid value is enough to fall back
        // to real measuring.
        for (int role : {int(Qt::SizeHintRole), int(Qt::FontRole), int(Qt::DecorationRole), int(Qt::CheckStateRole)})
            if (Index.data(role).isValid()) return QStyledItemDelegate::sizeHint(Option, Index);
        const QString text = Index.data(Qt::DisplayRole).toString();
        if (text.contains(u'\n') || text.contains(QChar::LineSeparator) || text.contains(QChar::ParagraphSeparator))
            return QStyledItemDelegate::sizeHint(Option, Index);
        return QSize(0, LineHeight(Option));
    }

private:
    // Found once per font and style for all the windows of the run.
    static int LineHeight(const QStyleOptionViewItem& Option) {
        // The style is known by address and by name, since a style created later could get the
        // address of one already deleted. The font is compared as a whole, so a change of family
        // or size gives a new entry.
        struct TKnown {
            const QStyle* Style;
            QString StyleName;
            QFont Font;
            int Height;
        };
        // Shared by every instance of the delegate and used without a lock, so it may be touched
        // from the GUI thread only, where views ask for their sizes.
        static std::vector<TKnown> known;
        const QWidget* widget = Option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        for (const TKnown& k : known)
            if (k.Style == style && k.StyleName == style->name() && k.Font == Option.font) return k.Height;
        // Works on a copy reduced to plain text, so that icon or check box space of the asking
        // cell cannot get into the remembered height.
        QStyleOptionViewItem line = Option;
        line.features = QStyleOptionViewItem::HasDisplay;
        line.text = QStringLiteral("Ag09/.:_あア漢字内外○●△▲");
        const int height = style->sizeFromContents(QStyle::CT_ItemViewItem, &line, QSize(), widget).height();
        // Holds at most 16 entries. The front one goes first, which is the one added earliest and
        // not the one unused for longest; if it is needed again it is simply measured again.
        if (known.size() >= 16) known.erase(known.begin());
        known.push_back({style, style->name(), Option.font, height});
        return height;
    }
};

// Turns typed or stored text into a number. Blanks around it are ignored, so " 42 " gives 42,
// while empty text, "12a" or a number too large for 64 bits gives Default. Negative numbers pass
// through, so callers that cannot use them clamp the result.
int64_t NumberOf(const QString& Text, int64_t Default) {
    bool ok = false;
    const qlonglong v = Text.trimmed().toLongLong(&ok);
    return ok ? v : Default;
}

} // namespace

// The order of the steps matters. SF_ItemOrders must hold the plain order 0, 1, 2 and so on before
// BuildControls, which reads it through ApplyHiddenColumns, and the list must exist before
// LoadLayout fills its columns. A problem with the layout file is not asked for here; showEvent
// loads the layout again and reports it.
TDiskSearchFilesForm::TDiskSearchFilesForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("DiskSearchFilesForm"));
    TempCaption = QStringLiteral("検索ファイル");
    setWindowTitle(TempCaption);
    setModal(false);
    SetSelfRegPath(kSlot);
    for (int32_t c = 0; c < ColumnCount; ++c)
        SF_ItemOrders[size_t(c)] = c;
    DefaultColumnInfos();
    BuildControls();
    LoadLayout(nullptr);
    resize(720, 400);
}

// Applies the stored column layout and date styles to the list. The sort kinds are gathered by
// column number and then set through the order just read, as a column may now stand elsewhere. For
// the same reason the raw date columns are hidden afresh at their new places.
void TDiskSearchFilesForm::LoadLayout(QString* Problem) {
    LoadListViewLayout(ListViewLayoutPath(DataFolderNames::DiskSearchFilesLayout), ShowColumnCount, SF_ItemOrders,
                       DiskSearchFilesListView, SF_YearTypes, SF_HourTypes, Problem);
    std::array<TSortItemType, ColumnCount> kinds{};
    for (int32_t c = 0; c < ColumnCount; ++c)
        kinds[size_t(c)] = kColumns[c].Sort;
    SetColumnTypesFromOrders(DiskSearchFilesListView, SF_ItemOrders, kinds);
    ApplyHiddenColumns();
}

TDiskSearchFilesForm::~TDiskSearchFilesForm() {
    // The shared pointer is cleared only while it still points here, so that destroying an old
    // window does not cut off another one registered since.
    SelectFileOpening = false;
    if (DiskSearchDatas().DiskSearchFilesForm == this) DiskSearchDatas().DiskSearchFilesForm = nullptr;
}

void TDiskSearchFilesForm::DefaultColumnInfos() {
    SF_ColumnInfos.clear();
    for (const TColumnDesign& d : kColumns)
        SF_ColumnInfos.push_back({d.Align, QString::fromUtf8(d.InfoCaption ? d.InfoCaption : d.Caption), d.InfoWidth});
}

void TDiskSearchFilesForm::BuildControls() {
    DiskSearchFilesListView = new TFoundFilesView(this);
    TFoundFilesView* lv = DiskSearchFilesListView;
    lv->setObjectName(QStringLiteral("DiskSearchFilesListView"));
    lv->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lv->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv->setRootIsDecorated(false);
    lv->setItemDelegate(new TFoundFilesDelegate(lv));
    lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list still has its designed order here, so the column number can serve directly as the
    // place in the list.
    for (int32_t c = 0; c < ColumnCount; ++c) {
        lv->ColumnTypes[size_t(c)] = kColumns[c].Sort;
        lv->Model()->Alignments[size_t(c)] = kColumns[c].Align;
        lv->Model()->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(kColumns[c].Caption));
        lv->Model()->setHeaderData(c, Qt::Horizontal, int(kColumns[c].Align | Qt::AlignVCenter), Qt::TextAlignmentRole);
        lv->setColumnWidth(c, kColumns[c].Width);
    }
    ApplyHiddenColumns();
    lv->OnKeyDown = [this](TFoundFilesView*, int& Key, Qt::KeyboardModifiers Shift) { ListKeyDown(Key, Shift); };
    lv->OnRowsDropped = [this](TFoundFilesView*, int Row, Qt::KeyboardModifiers Keys) { DropRows(Row, Keys); };
    lv->OnColumnClick = [this](TFoundFilesView* V, int Column) {
        // The sort that follows turns the column's order flag; the label shows where it goes.
        const bool descending = FFirstSort && Column == 0 ? false : V->SortOrders[size_t(Column)];
        // A fresh load leaves the rows under "▼ No" with FFirstSort set. The first click on column
        // 0 then shows "▲ No" whatever the column's flag says, and from the next click on the flag
        // decides. A click on another column ends this special case as well.
        FFirstSort = false;
        SortLabel->setText((descending ? QStringLiteral("▼ ") : QStringLiteral("▲ ")) +
                           V->Caption(Column));
    };
    // Only notes the double click. The jump waits for the button's release, which eventFilter sees
    // on the viewport.
    connect(lv, &QAbstractItemView::doubleClicked, this, [this] { ListDoubleClicked = true; });
    // Mouse events of an item view arrive at its viewport, so a filter on the list itself would
    // miss the release.
    lv->viewport()->installEventFilter(this);
    lv->setContextMenuPolicy(Qt::CustomContextMenu);

    const auto button = [this](QWidget* Parent, QPushButton*& B, const char* Name, const QString& Caption,
                               const QString& Hint, auto Slot) {
        B = new QPushButton(Caption, Parent);
        B->setObjectName(QString::fromLatin1(Name));
        B->setToolTip(Hint);
        // Push buttons in a dialog are auto-default otherwise, and Enter could press one of them;
        // here Enter belongs to the list and to the range edits.
        B->setAutoDefault(false);
        connect(B, &QPushButton::clicked, this, Slot);
    };
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    File_No_Label = new QLabel(Panel1);
    File_No_Label->setObjectName(QStringLiteral("File_No_Label"));
    button(Panel1, ReadBtn, "ReadBtn", QStringLiteral("&Read"), QStringLiteral("検索ファイルを読み込む"), [this] { ReadBtnClick(); });
    button(Panel1, TopBtn, "TopBtn", QStringLiteral("&Top"), QStringLiteral("リスト先頭"), [this] { TopBtnClick(); });
    button(Panel1, PrevBtn, "PrevBtn", QStringLiteral("&Prev"), QStringLiteral("前へ"), [this] { PrevBtnClick(); });
    button(Panel1, NextBtn, "NextBtn", QStringLiteral("&Next"), QStringLiteral("次へ"), [this] { NextBtnClick(); });
    button(Panel1, EndBtn, "EndBtn", QStringLiteral("&End"), QStringLiteral("最後"), [this] { EndBtnClick(); });
    button(Panel1, AllBtn, "AllBtn", QStringLiteral("&All"), QStringLiteral("全部"), [this] { AllBtnClick(); });
    BeginStaticText = new QLabel(QStringLiteral("&Begin :"), Panel1);
    BeginStaticText->setObjectName(QStringLiteral("BeginStaticText"));
    BeginEdit = new TM_Edit_MB(Panel1);
    BeginEdit->setObjectName(QStringLiteral("BeginEdit"));
    BeginEdit->setText(QStringLiteral("1"));
    BeginStaticText->setBuddy(BeginEdit);
    BeginIncDec = new TIncDec(Panel1);
    BeginIncDec->setObjectName(QStringLiteral("BeginIncDec"));
    BeginIncDec->SetMin(1);
    BeginIncDec->SetCount(1);
    // Setting text by program does not emit textEdited, so Range keeps its old value at this
    // point. It gets the new one when ControlsToRange next reads the edit.
    BeginIncDec->OnCountChange = [this](TIncDec*, int64_t Count) { BeginEdit->setText(QString::number(Count)); };
    BeginIncDec->OnMouseDown = [this](TIncDec*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { BeginEdit->setFocus(); };
    ShowCountStaticText = new QLabel(QStringLiteral("&Count :"), Panel1);
    ShowCountStaticText->setObjectName(QStringLiteral("ShowCountStaticText"));
    ShowCountEdit = new TM_Edit(Panel1);
    ShowCountEdit->setObjectName(QStringLiteral("ShowCountEdit"));
    ShowCountEdit->setText(QStringLiteral("1024"));
    ShowCountStaticText->setBuddy(ShowCountEdit);
    ShowCountUpDown = new TIncDec(Panel1);
    ShowCountUpDown->setObjectName(QStringLiteral("ShowCountUpDown"));
    ShowCountUpDown->SetMin(0);
    ShowCountUpDown->SetCount(1024);
    ShowCountUpDown->OnCountChange = [this](TIncDec*, int64_t Count) { ShowCountEdit->setText(QString::number(Count)); };
    // Runs for the user's typing only. An emptied edit gives 0, "25" gives 25, and text that is no
    // number gives 1.
    connect(BeginEdit, &QLineEdit::textEdited, this, [this](const QString& Text) {
        Range.Begin = Text.isEmpty() ? 0 : NumberOf(Text, 1);
        BeginIncDec->SetCount(Range.Begin);
    });
    // An edit left empty gets "1" back, so the next ControlsToRange reads 1 rather than 0.
    connect(BeginEdit, &QLineEdit::editingFinished, this, [this] {
        if (BeginEdit->text().isEmpty()) BeginEdit->setText(QStringLiteral("1"));
    });
    // Negative or unreadable input becomes 0, so Range.Count cannot go below zero from here.
    connect(ShowCountEdit, &QLineEdit::textEdited, this, [this](const QString& Text) {
        Range.Count = std::max<int64_t>(NumberOf(Text, 0), 0);
        ShowCountUpDown->SetCount(Range.Count);
    });
    for (QWidget* w : {static_cast<QWidget*>(BeginEdit), static_cast<QWidget*>(ShowCountEdit)})
        w->installEventFilter(this);
    auto* row1 = new QHBoxLayout(Panel1);
    row1->setContentsMargins(2, 2, 2, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{ReadBtn, TopBtn, PrevBtn, NextBtn, EndBtn, AllBtn, BeginStaticText,
                                                      BeginEdit, BeginIncDec, ShowCountStaticText, ShowCountEdit,
                                                      ShowCountUpDown})
        row1->addWidget(w);
    row1->addWidget(File_No_Label, 1);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    SortLabel = new QLabel(Panel2);
    SortLabel->setObjectName(QStringLiteral("SortLabel"));
    DiskSearchFilesStaticText = new QLabel(QStringLiteral("検索ファイルリスト(&Y)"), Panel2);
    DiskSearchFilesStaticText->setObjectName(QStringLiteral("DiskSearchFilesStaticText"));
    DiskSearchFilesStaticText->setBuddy(lv);
    button(Panel2, QuitBtn, "QuitBtn", QStringLiteral("×"), QStringLiteral("閉じる"), [this] { close(); });
    button(Panel2, Show_Hide_Btn, "Show_Hide_Btn", QStringLiteral("&Hide"), QStringLiteral("上部コントロールの表示切り替え"), [this] {
        DoShowControl = !DoShowControl;
        Show_TopControls_Do();
    });
    button(Panel2, JumpFileBtn, "JumpFileBtn", QStringLiteral("&Jump"), QStringLiteral("検索ファイルにジャンプ"), [this] { Jump(); });
    button(Panel2, ViewFileBtn, "ViewFileBtn", QStringLiteral("&View"), QStringLiteral("検索ファイルを見る"), [this] { ViewFileBtnClick(); });
    button(Panel2, HelpBtn, "HelpBtn", QStringLiteral("?"), QString(), [this] { ShowHelp(); });
    button(Panel2, MinimizeBtn, "MinimizeBtn", QStringLiteral("-"), QStringLiteral("最小化"), [this] { showMinimized(); });
    button(Panel2, ExplorerBtn, "ExplorerBtn", QStringLiteral("E&xpl"), QStringLiteral("フォルダを見る"), [this] { ExplorerBtnClick(); });
    button(Panel2, OpenBtn, "OpenBtn", QStringLiteral("&Open"), QStringLiteral("ファイルを開く"), [this] { Open(); });
    auto* row2 = new QHBoxLayout(Panel2);
    row2->setContentsMargins(2, 2, 2, 2);
    row2->addWidget(DiskSearchFilesStaticText);
    row2->addWidget(SortLabel, 1);
    for (QPushButton* b : {JumpFileBtn, OpenBtn, ViewFileBtn, ExplorerBtn, Show_Hide_Btn, HelpBtn, MinimizeBtn, QuitBtn})
        row2->addWidget(b);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    // The list has the only stretch factor, so it takes the room that Panel1 gives up when the top
    // controls are hidden.
    layout->addWidget(lv, 1);
    BuildPopupMenu();
}

void TDiskSearchFilesForm::ApplyHiddenColumns() {
    // The two raw date columns only sort their shown twins.
    for (int32_t c : {15, 16}) {
        // SF_ItemOrders turns the column numbers 15 and 16 into list places. This has to run after
        // each change of the order; otherwise the raw numbers would show and another column might
        // stay hidden.
        DiskSearchFilesListView->setColumnWidth(SF_ItemOrders[size_t(c)], 0);
        DiskSearchFilesListView->setColumnHidden(SF_ItemOrders[size_t(c)], true);
    }
}

void TDiskSearchFilesForm::RefreshTimeColumns() {
    // The shown dates follow the stored styles; rows without a date keep theirs empty. Cells that
    // still show a loaded range's texts in its column order take the styles from the range.
    TFoundFilesModel* model = DiskSearchFilesListView->Model();
    // The short way is open only if a range is loaded, its texts were laid out in the present
    // column order, and the model still shows that very range. If one of these fails, each date is
    // made anew from its raw value.
    const bool loadedOrder = FRows && FRows->Orders == SF_ItemOrders && model->Loaded() == FRows;
    if (loadedOrder) FRows->Rows.SetStyles(SF_YearTypes, SF_HourTypes);
    for (int32_t i = 0; i < model->Count(); ++i)
        for (int32_t k = 0; k < 2; ++k) {
            // The two rounds pair column 13 with 15 and column 14 with 16; k also picks the year
            // and hour style of the pair.
            const int shown = SF_ItemOrders[size_t(13 + k)];
            // A cell is skipped only if both the shown date and its raw twin still come from the
            // range, because SetStyles has already taken care of it. Cells whose text was replaced
            // since are converted below.
            if (loadedOrder && model->ShowsLoaded(i, shown) && model->ShowsLoaded(i, SF_ItemOrders[size_t(15 + k)]))
                continue;
            const QString raw = Column(i, 15 + k);
            bool ok = false;
            const double v = raw.toDouble(&ok);
            QString text;
            // Empty or unreadable raw text leaves the shown date empty, so a row without a date
            // does not get a made-up one.
            if (ok && !raw.isEmpty()) {
                text = DateTimeToStr(v);
                SetTimeStr(text, SF_YearTypes[size_t(k)], SF_HourTypes[size_t(k)]);
            }
            model->SetText(i, shown, text);
        }
    // The dates made anew keep the rows' height: the list is only drawn again.
    if (loadedOrder) DiskSearchFilesListView->viewport()->update();
}

// ---------------------------------------------------------------- the list file

QString TDiskSearchFilesForm::GetFileName_SearchFileList(int Which) {
    TEditorMainForm* main = EditorMainForm();
    if (!main || !main->FSearch) return QString();
    return DirWithSlash(main->FSearch->SearchFileWorkDir) +
           (Which == 0 ? WorkFolderNames::SearchFileList : WorkFolderNames::SearchFileInfo);
}

// Returns -1 when no file name can be formed, which is different from a list of 0 files: showEvent
// loads rows only for a total of 0 or more.
int64_t TDiskSearchFilesForm::GetSearchFileCount() {
    const QString name = GetFileName_SearchFileList(1);
    if (name.isEmpty()) return -1;
    int64_t count = 0;
    double time = 0;
    ReadSearchFileInfo(name, count, time);
    return count;
}

double TDiskSearchFilesForm::GetSearchFileTime() {
    const QString name = GetFileName_SearchFileList(1);
    if (name.isEmpty()) return 0;
    int64_t count = 0;
    double time = 0;
    ReadSearchFileInfo(name, count, time);
    return time;
}

// Hands the count and time now on disk to Range and refreshes the display only if Range calls them
// new. RangeToControls has to come before ShowFileRange, which begins by reading the edits and
// would otherwise bring their old numbers back into Range.
bool TDiskSearchFilesForm::DoLoadSearchFileInfo() {
    const bool isNew = Range.DoLoadSearchFileInfo(GetSearchFileCount(), GetSearchFileTime());
    if (isNew) {
        RangeToControls();
        ShowCaption();
        ShowFileRange();
    }
    return isNew;
}

// Replaces the list's rows with Count lines of the file, starting at line First, counted from 1. A
// First or Count of 0 or less, or an empty name, empties the list instead. Rows that could be read
// are shown even if others are damaged, and the message about those comes last.
void TDiskSearchFilesForm::LoadSearchFileInfo(const QString& FileName, int64_t Count, int64_t First) {
    TFoundFilesView* lv = DiskSearchFilesListView;
    // A row number marked in the old contents would point to some other file after the load.
    FMarkedRow = -1;
    if (First <= 0 || Count <= 0 || FileName.isEmpty()) {
        ClearRows();
        return;
    }
    {
        const TQuietCurrentRow quiet(lv);
        // Dropped before the rows change, because rows taken over in place would otherwise keep a
        // selection and a current row that belonged to other files.
        lv->selectionModel()->clear();
    }
    const QString info = GetFileName_SearchFileList(1);
    if (!info.isEmpty()) ReadSearchFileInfo(info, Range.TotalFileCount, Range.SearchFileTime);
    // Needs its matching restore below, since override cursors stack up. A return added between
    // the two would leave the wait cursor on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int64_t damaged = 0;
    TSearchFileListRead status;
    {
        // The lines are kept as they are read; the list shows them as rows and makes their texts
        // when it shows, sorts or reads them.
        // The text maker keeps what it learnt of the local zone while the zone stays the same.
        FRowTexts = SharedSearchFileRowTexts();
        // Rows loaded in the same column order by the same text maker take the new lines in place.
        std::shared_ptr<TFoundFileRows> rows;
        if (FRows && FRows->Orders == SF_ItemOrders && FRows->Rows.MadeBy(FRowTexts)) rows = FRows;
        else rows = std::make_shared<TFoundFileRows>(FRowTexts, SF_ItemOrders, SF_YearTypes, SF_HourTypes);
        // Reads into the rows object first; the list learns of it only at LoadRows. The status and
        // the damaged count are kept for the message at the end.
        status = rows->Rows.Read(FileName, First, Count, damaged);
        // Reused rows still carry the styles of their earlier load, so they are given the present
        // ones. For newly made rows this repeats what their constructor received.
        rows->Rows.SetStyles(SF_YearTypes, SF_HourTypes);
        FRows = std::move(rows);
        // The list keeps as many of its rows as the new range fills, and gains or loses the rest.
        const TQuietCurrentRow quiet(lv);
        lv->LoadRows(FRows);
    }
    QApplication::restoreOverrideCursor();
    if (lv->Count() > 0) {
        // Puts the sort label back in step with rows that have just been read in file order; the
        // next click on column 0 is treated as the first one.
        FFirstSort = true;
        SortLabel->setText(QStringLiteral("▼ No"));
        const TQuietCurrentRow quiet(lv);
        lv->SetItemIndex(0);
    } else {
        SortLabel->clear();
    }
    // Shown after the cursor is restored and the list is filled, so the user does not face a
    // message box under a wait cursor.
    if (status == sflDamaged || damaged > 0)
        Message_Error(QStringLiteral("検索ファイルリストが壊れているため、読み込めない行があります。\r\n") + FileName, this);
}

// Letting go of FRows as well makes the next load start with a new rows object and sends
// RefreshTimeColumns down its cell-by-cell way.
void TDiskSearchFilesForm::ClearRows() {
    RemoveRowsFrom(0);
    FRows.reset();
    SortLabel->clear();
}

void TDiskSearchFilesForm::RemoveRowsFrom(int32_t Row) {
    const TQuietCurrentRow quiet(DiskSearchFilesListView);
    DiskSearchFilesListView->Model()->RemoveFrom(Row);
}

// Moves the selected rows to Row. Shift sends them to the top and Ctrl to the end, where the row
// count stands for the place after the last row; with both keys held, Shift wins.
void TDiskSearchFilesForm::DropRows(int Row, Qt::KeyboardModifiers Keys) {
    TFoundFilesView* lv = DiskSearchFilesListView;
    if (lv->Count() == 0) return;
    if (Keys & Qt::ShiftModifier) Row = 0;
    else if (Keys & Qt::ControlModifier) Row = lv->Count();
    if (!lv->MoveSelectedRows(Row)) return;
    // The first list column is numbered afresh from 1 after a move, so a row dragged from place 5
    // to the top reads 1 and the four it passed read 2 to 5.
    for (int32_t r = 0; r < lv->Count(); ++r)
        lv->Model()->SetText(r, 0, QString::number(r + 1));
}

// C is a column number from kColumns, not a place in the list, so callers are unaffected by the
// user's column order. A number out of range gives an empty string.
QString TDiskSearchFilesForm::Column(int32_t Row, int32_t C) const {
    return C >= 0 && C < ColumnCount ? DiskSearchFilesListView->Model()->Text(Row, SF_ItemOrders[size_t(C)]) : QString();
}

// Folder and name are joined as they stand, with no separator added, so the folder text has to end
// in its own.
QString TDiskSearchFilesForm::RowFileName(int32_t Row) const { return Column(Row, 7) + Column(Row, 6); }

// Goes through the rows from the top and builds each row's full name, so the cost grows with the
// list. The comparison is exact, including upper and lower case; with duplicates the first row
// wins, and -1 means not found.
int32_t TDiskSearchFilesForm::GetDiskSearchFilesListViewIndex(const QString& FileName) const {
    for (int32_t i = 0; i < DiskSearchFilesListView->Count(); ++i)
        if (RowFileName(i) == FileName) return i;
    return -1;
}

int32_t TDiskSearchFilesForm::CurrentRow() const { return DiskSearchFilesListView->ItemIndex(); }

// ---------------------------------------------------------------- range controls

void TDiskSearchFilesForm::RangeToControls() {
    const int64_t t = std::max<int64_t>(Range.TotalFileCount, 0);
    BeginIncDec->SetMax(std::max<int64_t>(t, 1));
    BeginIncDec->SetCount(Range.Begin);
    BeginEdit->setText(QString::number(Range.Begin));
    ShowCountUpDown->SetMax(t);
    ShowCountUpDown->SetCount(Range.Count);
    ShowCountEdit->setText(QString::number(Range.Count));
}

// The edits, not the counters, are the source here. An empty first number gives 0, and a count
// that is negative or unreadable gives 0.
void TDiskSearchFilesForm::ControlsToRange() {
    const QString b = BeginEdit->text();
    Range.Begin = b.isEmpty() ? 0 : NumberOf(b, 1);
    Range.Count = std::max<int64_t>(NumberOf(ShowCountEdit->text(), 0), 0);
}

void TDiskSearchFilesForm::Set_Begin_Show_Positions() {
    Range.Set_Begin_Show_Positions();
    RangeToControls();
}

// Takes the typed values into Range, lets Range work out the last file number, and writes the
// result back to the controls. Since it starts from the edits, a caller that has changed
// Range.Begin or Range.Count must call RangeToControls first or lose the change.
void TDiskSearchFilesForm::ShowFileRange() {
    ControlsToRange();
    const int64_t e = Range.ShowFileRange();
    RangeToControls();
    if (Range.TotalFileCount > 0) {
        QString b, en;
        ThousandFormat(Range.Begin, b);
        ThousandFormat(e, en);
        File_No_Label->setText(QStringLiteral("File_No. %1 ～ %2").arg(b, en));
    } else {
        File_No_Label->clear();
    }
}

// The title describes BeginFileCount and ShowFileCount, the pair used to load rows, while
// File_No_Label describes Begin and Count, the pair in the edits. The two may differ until the
// next read. Of the controls, only those for the count are updated here.
void TDiskSearchFilesForm::ShowCaption() {
    const int64_t e = Range.ShowCaption();
    ShowCountUpDown->SetCount(Range.Count);
    ShowCountEdit->setText(QString::number(Range.Count));
    QString t, s, b, en;
    ThousandFormat(std::max<int64_t>(Range.TotalFileCount, 0), t);
    ThousandFormat(Range.ShowFileCount, s);
    QString text = QStringLiteral("　　全体： %1 個　　表示： %2 個").arg(t, s);
    if (Range.TotalFileCount > 0) {
        ThousandFormat(Range.BeginFileCount, b);
        ThousandFormat(e, en);
        text += QStringLiteral("　　File_No. %1 ～ %2").arg(b, en);
    }
    setWindowTitle(GetCaption(TempCaption) + text);
}

// Turns the typed range into loaded rows: the edits go into Range, Range.Read runs, then title and
// label are renewed, and the lines are read from the resulting first number and count. The five
// handlers that follow load no rows.
void TDiskSearchFilesForm::ReadBtnClick() {
    ControlsToRange();
    Range.Read();
    ShowCaption();
    ShowFileRange();
    LoadSearchFileInfo(GetFileName_SearchFileList(0), Range.ShowFileCount, Range.BeginFileCount);
}

// This handler and the next four share one pattern. The edits are read first so that typed numbers
// count, Range moves, and RangeToControls runs before ShowFileRange because the latter reads the
// edits again.
void TDiskSearchFilesForm::TopBtnClick() {
    ControlsToRange();
    Range.Top();
    RangeToControls();
    ShowFileRange();
}

void TDiskSearchFilesForm::PrevBtnClick() {
    ControlsToRange();
    Range.Prev();
    RangeToControls();
    ShowFileRange();
}

void TDiskSearchFilesForm::NextBtnClick() {
    ControlsToRange();
    Range.Next();
    RangeToControls();
    ShowFileRange();
}

void TDiskSearchFilesForm::EndBtnClick() {
    ControlsToRange();
    Range.End();
    RangeToControls();
    ShowFileRange();
}

void TDiskSearchFilesForm::AllBtnClick() {
    ControlsToRange();
    Range.All();
    RangeToControls();
    ShowFileRange();
}

// ---------------------------------------------------------------- keys and mouse

void TDiskSearchFilesForm::ListKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    const bool ctrl = Shift & Qt::ControlModifier, shift = Shift & Qt::ShiftModifier, alt = Shift & Qt::AltModifier;
    // Only these three modifiers are looked at, so Enter on the number pad, which carries a keypad
    // modifier, still counts as plain.
    const bool plain = !ctrl && !shift && !alt;
    const int k = Key;
    Key = 0;
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && plain) Jump();
    else if (k == Qt::Key_O && plain) Open();
    else if (k == Qt::Key_V && plain) ViewFileBtnClick();
    else if (k == Qt::Key_A && ctrl && !shift && !alt) DiskSearchFilesListView->selectAll();
    else if (k == Qt::Key_A && ctrl && shift && !alt) DiskSearchFilesListView->ClearSelectionEx();
    else if ((k == Qt::Key_Left || k == Qt::Key_Right) && alt && !ctrl && !shift) {
        QScrollBar* bar = DiskSearchFilesListView->horizontalScrollBar();
        bar->setValue(bar->value() + (k == Qt::Key_Left ? -50 : 50));
    } else if (k == Qt::Key_F1 && plain) ShowHelp();
    else Key = k;
}

bool TDiskSearchFilesForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == DiskSearchFilesListView->viewport() && Event->type() == QEvent::MouseButtonRelease &&
        ListDoubleClicked) {
        ListDoubleClicked = false;
        // Put off until control is back in the event loop, so the list finishes handling the
        // release before Jump runs. With this as context the call is dropped if the window is
        // destroyed meanwhile.
        QTimer::singleShot(0, this, [this] { Jump(); });
    }
    if (Watched == BeginEdit || Watched == ShowCountEdit) {
        if (Event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(Event);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
                ShowFileRange();
                // Enter ends here and does not go on to the edit or the dialog.
                return true;
            }
        } else if (Event->type() == QEvent::MouseButtonDblClick) {
            ShowFileRange();
            return true;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------- top controls

void TDiskSearchFilesForm::Show_TopControls_Do() {
    Panel1->setVisible(DoShowControl);
    Show_Hide_Btn->setText(DoShowControl ? QStringLiteral("&Hide") : QStringLiteral("&Show"));
}

// Switching off also hides Panel1 and with it the range controls. QuitBtn is left out on purpose
// of the list below, so the window can still be asked to close.
void TDiskSearchFilesForm::Show_Enabled_Controls(bool On) {
    DoShowControl = On;
    Show_TopControls_Do();
    for (QPushButton* b : {MinimizeBtn, Show_Hide_Btn, JumpFileBtn, OpenBtn, ViewFileBtn, ExplorerBtn, HelpBtn})
        b->setEnabled(On);
}

// ---------------------------------------------------------------- showing and closing

void TDiskSearchFilesForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // Spontaneous events come from the window system, for instance when a minimized window is
    // restored. Settings, layout and rows are then left as they are.
    if (Event->spontaneous()) return;
    Showing = true;
    if (AppRegistry()) RegisWrite_Handle(kSlot, OwnAppHandle());
    ListDoubleClicked = false;
    // The stored total and time must be in Range before DoLoadSearchFileInfo hands it the present
    // ones. The layout likewise comes before any load, since new rows are laid out by
    // SF_ItemOrders, and RefreshTimeColumns serves rows kept from an earlier showing.
    RegisRead();
    QString problem;
    LoadLayout(&problem);
    if (!problem.isEmpty()) Message_Error(problem, this);
    RefreshTimeColumns();
    const bool isNew = DoLoadSearchFileInfo();
    // Rows are loaded on the first showing and when the list file is new; otherwise the window
    // comes back with the rows it had.
    if (!Created || isNew) {
        if (Range.TotalFileCount >= 0) {
            // With nothing stored RegisRead leaves 0 here, which is taken as a wish for all files:
            // a total of 300 gives 300 to show.
            if (Range.ShowFileCount == 0) Range.ShowFileCount = Range.TotalFileCount;
            Set_Begin_Show_Positions();
            ShowCaption();
            ShowFileRange();
            LoadSearchFileInfo(GetFileName_SearchFileList(0), Range.ShowFileCount, Range.BeginFileCount);
        }
        Created = true;
        StandardForm = MirezaDatas().MainForm.data();
        ReadPosSize(QString(), 720, 400, true, true);
        DiskSearchFilesListView->setFocus();
        // Given only for a showing asked for from the menu and above the limit: 1024 rows pass
        // silently, 1025 bring the message. The flag is cleared below, so it holds for one
        // showing.
        if (ShowFromMenu && DiskSearchFilesListView->Count() > 1024)
            MessageDlgCenterPos(QStringLiteral("「検索ファイルリスト」の項目数が 1,024 個を超えています。\r\n"
                                               "項目数が多くなると、メモリ使用量が増えて動作も悪くなります。\r\n"
                                               "不要な項目を削除して整理してください。"),
                                mtInformation, mbOKOnly, mbOK, this);
    }
    ShowFromMenu = false;
    Show_TopControls_Do();
}

void TDiskSearchFilesForm::hideEvent(QHideEvent* Event) {
    TDlgForm::hideEvent(Event);
    // Minimizing also sends a hide event, a spontaneous one, and the window still counts as
    // showing then.
    if (!Event->spontaneous()) Showing = false;
}

void TDiskSearchFilesForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // This event comes both when the window gains and when it loses activation; the second test
    // keeps the gain only.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (AppRegistry()) RegisWrite_Active(quint64(winId()));
        ShowCaption();
        ShowFileRange();
        EditProgressDatas().EditingFormActivated = true;
    }
}

void TDiskSearchFilesForm::closeEvent(QCloseEvent* Event) {
    // While selected files are being opened the close is refused whatever the answer. Yes only
    // clears the flag, and the window has to be closed once more after that.
    if (SelectFileOpening) {
        Event->ignore();
        if (MessageDlgCenterPos(QStringLiteral("[選択外部ファイルを開く]\r\n中止しますか？\r\n\r\n"
                                               "　中止の場合は今開いているファイルを\r\n　開いた後で終了します。"),
                                mtConfirmation, mbYesNo, mbYes, this) == mrYes)
            SelectFileOpening = false;
        return;
    }
    // While this flag is set the window is minimized instead of closed, and nothing is saved.
    if (ShellDatas().OpenByRecentFilesForm) {
        Event->ignore();
        showMinimized();
        return;
    }
    // Saves settings, position and column layout before the base class handles the close. The
    // handle of 0 takes back the one written in showEvent, and the layout goes to the same file
    // that LoadLayout reads.
    ReportErrors("DiskSearchFilesF", "FormClose", this, [&] {
        if (AppRegistry()) {
            RegisWrite();
            RegisWrite_Handle(kSlot, 0);
        }
        EditProgressDatas().EditingFormActivated = false;
        WritePosSize(QString());
        SaveListViewLayout(ListViewLayoutPath(DataFolderNames::DiskSearchFilesLayout), ShowColumnCount, SF_ItemOrders,
                           DiskSearchFilesListView, SF_YearTypes, SF_HourTypes);
    });
    TDlgForm::closeEvent(Event);
}

// The default font is set first, so it holds even without a registry or a stored key. In that case
// the early return leaves Range and the menu checks as they were.
void TDiskSearchFilesForm::RegisRead() {
    // The list font without stored values.
    QFont f = DiskSearchFilesListView->font();
    f.setFamily(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPointSize(10);
    DiskSearchFilesListView->setFont(f);
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, false)) return;
    ReportErrors("DiskSearchFilesF", "RegisRead", this, [&] {
        const auto flag = [&](const char* Name, bool Default) {
            const QString n = QString::fromLatin1(Name);
            return reg->ValueExists(n) ? reg->ReadBool(n) : Default;
        };
        const auto text = [&](const char* Name, const QString& Default) {
            const QString n = QString::fromLatin1(Name);
            return reg->ValueExists(n) ? reg->ReadString(n) : Default;
        };
        DoShowControl = flag("DoShowControl", true);
        JumpQuitPopItem->setChecked(flag("JumpQuit", false));
        CloseWithDSLPopItem->setChecked(flag("CloseWithDSL", false));
        // Absent or unreadable values fall back to a total of -1 for unknown, a first file of 1
        // and a count of 0. The clamps do the same for stored numbers out of range, so a first
        // file of 0 becomes 1.
        Range.TotalFileCount = NumberOf(text("TotalFileCount", QStringLiteral("-1")), -1);
        Range.BeginFileCount = std::max<int64_t>(NumberOf(text("BeginFileCount", QStringLiteral("1")), 1), 1);
        Range.ShowFileCount = std::max<int64_t>(NumberOf(text("ShowFileCount", QStringLiteral("0")), 0), 0);
        bool ok = false;
        const double t = text("SearchFileTime", QStringLiteral("0.0")).toDouble(&ok);
        Range.SearchFileTime = ok ? t : 0;
        if (const QString name = text("FontName", QString()); !name.isEmpty()) f.setFamily(name);
        if (reg->ValueExists(QStringLiteral("FontSize"))) {
            const int32_t size = reg->ReadInteger(QStringLiteral("FontSize"));
            // Sizes from 1 to 199 are taken; others keep the 10 points set above. That covers the
            // -1 a font reports when its size is given in pixels.
            if (size > 0 && size < 200) f.setPointSize(size);
        }
        DiskSearchFilesListView->setFont(f);
    });
}

void TDiskSearchFilesForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    // The whole key is dropped and written anew, so every value RegisRead looks for must be
    // written below under the same name, or it falls back to its default next time.
    reg->DeleteKey(SelfRegPath_Common);
    if (!reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteBool(QStringLiteral("DoShowControl"), DoShowControl);
    reg->WriteBool(QStringLiteral("JumpQuit"), JumpQuitPopItem->isChecked());
    reg->WriteBool(QStringLiteral("CloseWithDSL"), CloseWithDSLPopItem->isChecked());
    // The counts are 64 bits wide and go out as text, which NumberOf reads back without cutting
    // them to the 32 bits of an integer value.
    reg->WriteString(QStringLiteral("TotalFileCount"), QString::number(Range.TotalFileCount));
    reg->WriteString(QStringLiteral("BeginFileCount"), QString::number(Range.BeginFileCount));
    reg->WriteString(QStringLiteral("ShowFileCount"), QString::number(Range.ShowFileCount));
    // Keeps 15 significant digits, so a value with five digits before the point keeps ten after
    // it.
    reg->WriteString(QStringLiteral("SearchFileTime"), QString::number(Range.SearchFileTime, 'g', 15));
    reg->WriteString(QStringLiteral("FontName"), DiskSearchFilesListView->font().family());
    reg->WriteInteger(QStringLiteral("FontSize"), DiskSearchFilesListView->font().pointSize());
}
