/*
 * Keeps a table of the open editor windows, one row per document, and lets the user switch to,
 * close or step through them from the list or from the button strip above it. Other parts of the
 * program feed rows in and update them by full path; row commands go back to the main window by
 * tab index or document name. Fields are addressed by fixed indexes and WL_ItemOrders turns each
 * into the column it shows in, so code outside the Tab column goes through that mapping. Column 0
 * holds the tab number as text, which ties a row to its tab even after rows are sorted or dragged.
 * Settings and layout are read on each show and written on close, and the From_WLF_Type,
 * DoGetWindow and Created flags change how the same calls behave.
 */
#include "WindowsListF.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "documents/ChildEditorF.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_Controls.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Files.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_StdUtils.h"
#include "foundation/M_TimeStrs.h"
#include "foundation/M_WinUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Clock.h"
#include "settings/ControlFontF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"
#include "editor/store/Editors_Utils.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewLayout.h"
#include "tools/ListViewTimesF.h"
#include "foundation/DataFolderNames.h"

namespace {

const QString kRegName = QStringLiteral("WindowList");
const QString kLayoutFile = DataFolderNames::WindowsListLayout;
const QString kDialogName = QStringLiteral("Windows");
const QString kDialogTitle = QStringLiteral("ウィンドウ");
// The cell text is itself the state: ActivateWindowsListItem finds the marked rows by comparing
// with this string, so writing and testing have to use the same constant.
const QString kActive = QStringLiteral("●");

// Design data of one field. InfoWidth goes into WL_ColumnInfos, which the settings dialogs are
// handed, while StartWidth is the width the column itself first gets; for 文字数 these are 120 and
// 100.
struct TFieldDesign {
    const char* Caption;
    bool Right;
    int32_t InfoWidth, StartWidth;
    TSortItemType Sort;
};
using F = TWindowsListForm;
// Indexed by field number, so the entries must stay in the order of the wf... constants. The last
// four are the raw date-time values behind the formatted date columns; they sort as decimals and
// have no width.
const TFieldDesign kFields[F::wfCount] = {{"Tab", false, 35, 40, siInteger},
                                          {"A", false, 25, 25, siStr},
                                          {"ファイル名", false, 300, 300, siFileName},
                                          {"種類", false, 40, 40, siFileName},
                                          {"C-Code", false, 40, 40, siStr},
                                          {"WFC-Code", false, 40, 40, siStr},
                                          {"改行", false, 100, 100, siStr},
                                          {"文字数", true, 120, 100, siInteger},
                                          {"改行数", true, 100, 120, siInteger},
                                          {"行数", true, 100, 120, siInteger},
                                          {"W", false, 25, 25, siStr},
                                          {"×", false, 25, 25, siStr},
                                          {"しおり", true, 30, 50, siInteger},
                                          {"編集", true, 30, 50, siStr},
                                          {"開いた日時", false, 80, 80, siTime},
                                          {"開始日時", false, 80, 80, siTime},
                                          {"最新日時", false, 80, 80, siTime},
                                          {"編集日時", false, 80, 80, siTime},
                                          {"Open時間", true, 80, 80, siPastTime},
                                          {"T-Open時間", true, 80, 80, siPastTime},
                                          {"Active時間", true, 80, 80, siPastTime},
                                          {"T-Active時間", true, 80, 50, siPastTime},
                                          {"Ver", false, 80, 50, siStr},
                                          {"フォルダ名", false, 300, 300, siFileName},
                                          {"フルパス名", false, 300, 300, siFileName},
                                          {"開いた日時A", false, 0, 0, siDecimal},
                                          {"開始日時A", false, 0, 0, siDecimal},
                                          {"最新日時A", false, 0, 0, siDecimal},
                                          {"編集日時A", false, 0, 0, siDecimal}};

// Indexed by TWindowChangeType: 0 switches windows, 1 scrolls the tabs, 2 moves the tab.
const char* const kChangeCaptions[] = {"ウィンドウタブ操作 - [ウィンドウ切替]",
                                       "ウィンドウタブ操作 - [タブスクロール]",
                                       "ウィンドウタブ操作 - [タブ移動]"};
// Indexed by WindowListShowType. The name becomes part of where the window position is stored, so
// changing one loses the position kept under it.
const char* const kShowTypeNames[] = {"Main", "FileNameTab", "CompareFile_A", "CompareFile_B"};

QString Thousands(int64_t Value) {
    QString s;
    ThousandFormat(static_cast<long double>(Value), s);
    return s;
}

QString TimeSpan(int64_t Milliseconds) {
    QString s;
    GetTimeStrFrom(s, Milliseconds);
    return s;
}

// 1 gives the hollow mark, 2 the filled one, and every other value an empty cell.
QString EditMark(uint8_t EditType) {
    return EditType == 1 ? QStringLiteral("□") : EditType == 2 ? QStringLiteral("■") : QString();
}

// Sets a value for a scope and puts 0 back on every way out.
struct TTypeScope {
    // A reference to the caller's variable, which therefore has to outlive the scope.
    uint8_t& Value;
    TTypeScope(uint8_t& V, uint8_t To) : Value(V) { Value = To; }
    // Puts back 0, not the value found on entry. Scopes on the same variable must not be nested,
    // since the inner one would end the outer one's state early.
    ~TTypeScope() { Value = 0; }
};

// Looks at Shift, Ctrl and Alt alone. The keypad flag is ignored on purpose of matching: the
// keypad Enter key carries it and still has to count as a plain key.
bool NoModifiers(const QKeyEvent* Event) {
    return (Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
}

} // namespace

// Builds the window in an order that matters: strip, list, menu, then columns, saved layout and
// caption. Event filters are installed before the list and menu exist, which eventFilter allows
// for by passing events on until both are there.
TWindowsListForm::TWindowsListForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("WindowsListForm"));
    setModal(false);
    // TempCaption equal to Title stands for an empty list; ListChanged tests for exactly this, and
    // DeleteWindowsList restores it when the last row goes.
    TempCaption = Title;
    // The window list keeps its values directly under the data key.
    SelfRegPath = MirezaRegis().DataPath + kRegName + u'\\';
    // Common is deleted and rewritten as a whole by RegisWrite, so values that have to survive a
    // save cannot be kept there unless RegisWrite writes them too. Window positions are kept apart
    // under PosSize.
    SelfRegPath_Common = SelfRegPath + QStringLiteral("Common\\");
    SelfRegPath_PosSize = SelfRegPath + QStringLiteral("PosSize\\");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    OpeWindowTabPanel = new QWidget(this);
    OpeWindowTabPanel->setObjectName(QStringLiteral("OpeWindowTabPanel"));
    OpeWindowTabPanel->setFixedHeight(33);
    OpeWindowTabPanel->setAutoFillBackground(true);
    OpeWindowTabPanel->installEventFilter(this);
    auto* strip = new QHBoxLayout(OpeWindowTabPanel);
    strip->setContentsMargins(4, 4, 4, 4);
    strip->setSpacing(2);
    // Makes one strip button. Each gets the event filter, so that focus changes repaint the strip
    // and key presses reach BtnKeyDown.
    const auto button = [&](const char* Name, const QString& Caption, const QString& Hint) {
        auto* b = new QPushButton(Caption, OpeWindowTabPanel);
        b->setObjectName(QString::fromLatin1(Name));
        b->setFixedSize(25, 25);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then
        // click one of them; in this window Enter in the list opens the row.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setToolTip(Hint);
        b->installEventFilter(this);
        strip->addWidget(b);
        return b;
    };
    ChangeBtn = button("ChangeBtn", QString(), QStringLiteral("操作切り替え"));
    ChangeBtn->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    // The position in this table is the TWindowTabButton value passed to TabButtonClick, so its
    // order must match that enumeration and the routine names listed there.
    static const char* const names[6][3] = {
        {"TopWindowBtn", "|<", "タブの最初に移動"}, {"PriorWindow2Btn", "<<", "左側に複数移動"},
        {"PriorWindowBtn", "<", "左側に一つ移動"},  {"NextWindowBtn", ">", "右側に一つ移動"},
        {"NextWindow2Btn", ">>", "右側に複数移動"}, {"LastWindowBtn", ">|", "タブの最後に移動"}};
    for (int i = 0; i < 6; ++i) {
        TabButtons[size_t(i)] =
            button(names[i][0], QString::fromLatin1(names[i][1]), QString::fromUtf8(names[i][2]));
        // The index is captured by value because the loop variable is gone by the time the button
        // is clicked.
        connect(TabButtons[size_t(i)], &QPushButton::clicked, this,
                [this, i] { TabButtonClick(TWindowTabButton(i)); });
    }
    CloseBtn = button("CloseBtn", QStringLiteral("×"), QStringLiteral("リストの選択ファイルを閉じる"));
    HelpBtn = button("HelpBtn", QStringLiteral("?"), QStringLiteral("ヘルプ"));
    strip->addStretch(1);
    connect(ChangeBtn, &QPushButton::clicked, this, [this] { ChangeBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        repaint();
        CloseSelectWindow();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        repaint();
        DoShowHelp(60701000);
    });
    layout->addWidget(OpeWindowTabPanel);

    WindowsListView = new TM_ListView(this);
    WindowsListView->setObjectName(QStringLiteral("WindowsListView"));
    WindowsListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    WindowsListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    WindowsListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    WindowsListView->setRootIsDecorated(false);
    WindowsListView->setColumnCount(wfCount);
    WindowsListView->setContextMenuPolicy(Qt::CustomContextMenu);
    WindowsListView->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Two filters are needed: keys and focus arrive at the list itself, while mouse and drag
    // events arrive at its viewport.
    WindowsListView->installEventFilter(this);
    WindowsListView->viewport()->installEventFilter(this);
    layout->addWidget(WindowsListView, 1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->stop();
    // Scrolls while a drag rests near an edge: ListView_DragOver is handed the timer and
    // FScrollCode, and each tick of 100 ms scrolls by the code found there.
    // ListView_DragDrop_Reset ends it.
    connect(Timer1, &QTimer::timeout, this, [this] { ListView_VScroll(WindowsListView, FScrollCode); });
    // Rows are dragged within the list; they keep their numbers.
    WindowsListView->setDragEnabled(true);
    // DragDrop mode lets the view start drags and receive them, but eventFilter handles the move
    // and the drop itself, so Qt's own row insertion does not run.
    WindowsListView->setDragDropMode(QAbstractItemView::DragDrop);
    WindowsListView->setDefaultDropAction(Qt::MoveAction);
    WindowsListView->viewport()->setAcceptDrops(true);

    // The pop-up menu: the list settings (menu 1), then the commands (menu 2).
    WindowsListPopupMenu = new QMenu(this);
    WindowsListPopupMenu->setObjectName(QStringLiteral("WindowsListPopupMenu"));
    QMenu* m = WindowsListPopupMenu;
    // Adds an action owned by the menu and names it. SetPopupMenu_Enabled finds three of the
    // actions by these names, so a renamed one must be renamed there as well.
    const auto item = [&](const char* Name, const QString& Caption, auto&& Slot) {
        QAction* a = m->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        connect(a, &QAction::triggered, this, Slot);
        return a;
    };
    item("M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"), [] {});
    item("ModifyColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"), [this] {
        if (TEditorMainForm* main = EditorMainForm()) main->ModifyColumnWidth(WindowsListView);
    });
    item("ShowItemsPopItem", QStringLiteral("項目表示(&H)"), [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // The dialog learns its caller through these shared values, so both are set before it is
        // shown. The font and time dialogs below follow the same pattern with their own data.
        ListViewItemsDatas().TempListViewItemsShowType = lvisWindowsList;
        ListViewItemsDatas().TempStandardForm_LVItems = this;
        main->ShowSetListViewItemsForm(this, kDialogTitle, WL_ItemOrders, &WL_ColumnInfos, kShowItemCount,
                                       WindowsListView, kDialogName);
    });
    item("FileNamePopItem", QStringLiteral("ファイル名(&B)"), [this] { FileNamePopItemClick(); });
    item("FontPopItem", QStringLiteral("フォント設定(&U)"), [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        ControlFontDatas().TempControlFontShowType = cfsWindowsList;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        main->ShowSetControlFontForm(this, kDialogTitle, nullptr, WindowsListView, WindowsListView,
                                     kDialogName);
    });
    item("ShowTimesPopItem", QStringLiteral("時間表示(&J)"), [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        ListViewTimesDatas().TempListViewTimesShowType = lvtsWindowsList;
        ListViewTimesDatas().TempStandardForm_LVTimes = this;
        main->ShowSetListViewTimesForm(this, kDialogTitle, WL_HourTypes, WL_YearTypes, &WL_ColumnInfos,
                                       kTimeCount, kShowItemCount, WindowsListView, kDialogName);
    });
    item("M1_HelpPopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60701210); });
    // Divides the two menus held in one QMenu. PopupMenu_M1 (header) and PopupMenu_M2 (rows) are
    // both given this separator, so an action belongs to a menu by being added before or after it.
    M1_EndPopItem = m->addSeparator();
    M1_EndPopItem->setObjectName(QStringLiteral("M1_EndPopItem"));
    item("M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"), [] {});
    // false means that the menu command leaves the list open even when SelectQuit is on; the next
    // item is the one that opens and closes.
    item("OpenPopItem", QStringLiteral("ウィンドウを表示(&Y)"), [this] { SetWindowsListItem_Open(false); });
    item("OpenClosePopItem", QStringLiteral("ウィンドウを表示して終了(&H)"),
         [this] { SetWindowsListItem_Close(); });
    item("ClosePopItem", QStringLiteral("ウィンドウを閉じる(&B)"), [this] { CloseSelectWindow(); });
    SelectQuitPopItem = m->addAction(QStringLiteral("実行後すぐ終了？(&U)"));
    SelectQuitPopItem->setObjectName(QStringLiteral("SelectQuitPopItem"));
    SelectQuitPopItem->setCheckable(true);
    // The check mark is the master and SelectQuit follows it, so RegisRead sets the action and not
    // the member.
    connect(SelectQuitPopItem, &QAction::toggled, this, [this](bool On) { SelectQuit = On; });
    item("EndPopItem", QStringLiteral("終了(&J)"), [this] { close(); });
    item("M2_HelpPopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60701220); });
    // Row commands are enabled each time just before the menu shows, so the current row may change
    // freely in between.
    connect(WindowsListPopupMenu, &QMenu::aboutToShow, this, [this] { SetPopupMenu_Enabled(); });
    connect(WindowsListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
        ReportErrors("WindowsListF", "WindowsListViewContextPopup", this, [&] {
            PopupMenu_M2(WindowsListPopupMenu, M1_EndPopItem, WindowsListView->viewport()->mapToGlobal(P));
        });
    });
    connect(WindowsListView->header(), &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
        ReportErrors("WindowsListF", "WindowsListViewContextPopup", this, [&] {
            PopupMenu_M1(WindowsListPopupMenu, M1_EndPopItem, WindowsListView->header()->mapToGlobal(P));
        });
    });
    WindowsListView->OnColumnClick = [this](TM_ListView*, int Column) { ColumnClick(Column); };
    // Just notes the double click. The row is opened when the button is released, in eventFilter,
    // after the view has finished with the mouse.
    connect(WindowsListView, &QTreeWidget::itemDoubleClicked, this, [this] { ListDoubleClicked = true; });

    // The design columns at their start widths, the layout file, the sort types.
    SetIdentityOrders(WL_ItemOrders);
    for (const TFieldDesign& f : kFields)
        WL_ColumnInfos.push_back(
            {f.Right ? Qt::AlignRight : Qt::AlignLeft, QString::fromUtf8(f.Caption), f.InfoWidth});
    SetListColumnsFromInfos(WindowsListView, WL_ColumnInfos);
    // The edit mark is an exception: WL_ColumnInfos keeps it right-aligned as designed, but its
    // column is set up left-aligned.
    for (int32_t k = 0; k < wfCount; ++k)
        SetListColumn(WindowsListView, k, WL_ColumnInfos[size_t(k)].Caption,
                      k == wfEdit ? Qt::AlignLeft : WL_ColumnInfos[size_t(k)].Alignment,
                      kFields[k].StartWidth);
    // Has to follow the column set-up, since it changes the widths and order of existing columns.
    // Created is still false here, so it also sets the sort types.
    LoadWL_ColumnInfos();
    SetWindowChangeType(wcMoveCurrent);
    PaintStrip(false);
    resize(700, 500);
}

TWindowsListForm::~TWindowsListForm() {
    // Runs while the list still exists; Qt deletes the child widgets after this body, in the base
    // class destructor.
    Clear_ListView(WindowsListView);
}

// ---- cells

int32_t TWindowsListForm::RowCount() const {
    return WindowsListView->topLevelItemCount();
}

// Reads by field, not by column: with WL_ItemOrders[7] = 2, field 7 (文字数) comes from column 2. A
// row out of range gives an empty string.
QString TWindowsListForm::Cell(int32_t Row, int32_t Field) const {
    const QTreeWidgetItem* item = WindowsListView->topLevelItem(Row);
    return item ? ListViewCell(item, WL_ItemOrders, Field) : QString();
}

// Does nothing for a row out of range, so callers may pass an index that has gone stale.
void TWindowsListForm::SetCell(int32_t Row, int32_t Field, const QString& Text) {
    if (QTreeWidgetItem* item = WindowsListView->topLevelItem(Row))
        SetListViewCell(item, WL_ItemOrders, Field, Text);
}

// Formats a date with the year and hour style of its pair: 0 opened, 1 created, 2 last access, 3
// edited. The opened and edited times pass EmptyForZero, so 0 leaves their cells blank; the other
// two format 0 like any date.
QString TWindowsListForm::TimeText(TDateTime Value, int32_t Pair, bool EmptyForZero) const {
    if (Value == 0 && EmptyForZero) return QString();
    QString s = DateTimeToStr(Value);
    SetTimeStr(s, WL_YearTypes[size_t(Pair)], WL_HourTypes[size_t(Pair)]);
    return s;
}

// Builds the name shown from the full path and the WL_Window... settings. Index counts from 0 and
// is passed on as a number from 1, so row 4 is given as 5.
QString TWindowsListForm::FileNameOf(const QString& FullPath, int32_t Index) const {
    QString name;
    GetShortenFileName(FullPath, WL_WindowNames, Index + 1, WL_WindowShortFolderNameLen,
                       WL_WindowShortFileNameLen, WL_WindowNameNumberForwardStr,
                       WL_WindowNameNumberBackwardStr, WL_WindowNameReadOnlyForwardStr,
                       WL_WindowNameReadOnlyBackwardStr, name);
    return name;
}

// ---- rows

void TWindowsListForm::FillItem(QTreeWidgetItem* Item, const TFileInfo& i, int32_t AIndex) {
    const auto set = [&](int32_t Field, const QString& Text) {
        SetListViewCell(Item, WL_ItemOrders, Field, Text);
    };
    // A number is given just to a row without one, so refilling a dragged or sorted row keeps its
    // tie to its tab. AIndex 4 gives "5".
    if (Item->text(0).isEmpty()) Item->setText(0, QString::number(AIndex + 1));
    set(wfActive, QString());
    set(wfFileName, QString());
    set(wfExt, GetFileNameExt(i.FileName).toUpper());
    QString s;
    GetCharCodeName(i.C_Code, false, s);
    set(wfC_Code, s);
    s.clear();
    GetCharCodeName(i.WFC_Code, true, s);
    set(wfWFC_Code, s);
    s.clear();
    GetLineEndCodeCharFrom(i.C_Code, i.LineEndCodeType, s);
    set(wfLineEnd, s);
    set(wfChars, Thousands(i.CharsCount));
    set(wfReturns, Thousands(i.ReturnsCount));
    set(wfLines, Thousands(i.LinesCount));
    set(wfWordWrap, i.BoolInfo.Contains(bfiWordWrap) ? QStringLiteral("W") : QString());
    set(wfReadOnly, i.BoolInfo.Contains(bfiReadOnly) ? QStringLiteral("×") : QString());
    set(wfBookMarks, i.BookMarksCount > 0 ? Thousands(i.BookMarksCount) : QString());
    set(wfEdit, EditMark(i.EditType));
    set(wfOpenTime, TimeText(i.OpenTime, 0, true));
    set(wfFileCreateTime, TimeText(i.FileCreateTime, 1, false));
    set(wfLastAccessTime, TimeText(i.LastAccessTime, 2, false));
    set(wfEditTime, TimeText(i.EditTime, 3, true));
    set(wfOpenSpan, QStringLiteral("0"));
    set(wfTotalOpenSpan, TimeSpan(i.AccessTimes));
    set(wfActiveSpan, QStringLiteral("0"));
    set(wfTotalActiveSpan, TimeSpan(i.ActiveTimes));
    set(wfVersion, i.Version);
    QString folder;
    GetDirectoryNameFrom(i.FileName, true, folder);
    set(wfFolder, folder);
    set(wfFullPath, i.FileName);
    set(wfOpenTimeA, FloatToText(i.OpenTime));
    set(wfFileCreateTimeA, FloatToText(i.FileCreateTime));
    set(wfLastAccessTimeA, FloatToText(i.LastAccessTime));
    set(wfEditTimeA, FloatToText(i.EditTime));
    set(wfFileName, FileNameOf(i.FileName, AIndex));
}

void TWindowsListForm::AddWindowsList(const TFileInfo& AFileInfo) {
    ReportErrors("WindowsListF", "AddWindowsList", this, [&] {
        auto* item = new QTreeWidgetItem(QStringList(QString()));
        // Gives every column a text before the fields are placed, as WL_ItemOrders may send them
        // to the columns in any order.
        for (int c = 1; c < wfCount; ++c)
            item->setText(c, QString());
        // Alignment belongs to the field but is set on the column, hence the detour through
        // WL_ItemOrders.
        for (int32_t k = 0; k < wfCount; ++k)
            if (kFields[k].Right)
                item->setTextAlignment(WL_ItemOrders[size_t(k)], Qt::AlignRight | Qt::AlignVCenter);
        // Filled before it is added, so RowCount() is still the old count: with three rows present
        // the new one gets index 3 and number "4".
        FillItem(item, AFileInfo, RowCount());
        WindowsListView->addTopLevelItem(item);
        // Needs the row to be in the list already, because it tests the row count.
        ListChanged();
        if (isVisible()) {
            WindowsListView->scrollToItem(item);
            if (IsBottomItem_ListView(WindowsListView, item)) TopItem_ListView(WindowsListView, item);
        }
    });
}

void TWindowsListForm::SetWindowsListItem(const TFileInfo& AFileInfo, int32_t AIndex) {
    if (AIndex < 0) return;
    ReportErrors("WindowsListF", "SetWindowsListItem", this, [&] {
        QTreeWidgetItem* item = WindowsListView->topLevelItem(AIndex);
        // A negative index is ignored above, but one past the end is an error and is raised inside
        // the guarded block under this method's name.
        if (!item) throw Exception(QStringLiteral("List index out of bounds (%1)").arg(AIndex));
        FillItem(item, AFileInfo, AIndex);
    });
}

// Updates the counts and times of a row without touching its name, codes, line end or active mark.
// The spans are those still running; the totals add them to what the record holds, so AccessTimes
// 60000 and OpenSpan 5000 show 65000 ms as the total.
void TWindowsListForm::RefreshWindowsListItem(const TFileInfo& i, bool Accessed, int64_t OpenSpan,
                                              int64_t ActiveSpan) {
    const int32_t row = GetWindowsListIndex(i.FileName);
    if (row < 0) return;
    SetCell(row, wfChars, Thousands(i.CharsCount));
    SetCell(row, wfReturns, Thousands(i.ReturnsCount));
    SetCell(row, wfLines, Thousands(i.LinesCount));
    SetCell(row, wfWordWrap, i.BoolInfo.Contains(bfiWordWrap) ? QStringLiteral("W") : QString());
    SetCell(row, wfReadOnly, i.BoolInfo.Contains(bfiReadOnly) ? QStringLiteral("×") : QString());
    SetCell(row, wfBookMarks, i.BookMarksCount > 0 ? Thousands(i.BookMarksCount) : QString());
    // Last access and edit times, with their raw copies, change together here. Each shown time
    // needs its raw column written at the same moment, or the two would disagree.
    if (Accessed) {
        SetCell(row, wfLastAccessTime, TimeText(i.LastAccessTime, 2, false));
        SetCell(row, wfLastAccessTimeA, FloatToText(i.LastAccessTime));
        SetCell(row, wfEdit, EditMark(i.EditType));
        SetCell(row, wfEditTime, TimeText(i.EditTime, 3, true));
        SetCell(row, wfEditTimeA, FloatToText(i.EditTime));
    }
    SetCell(row, wfOpenSpan, TimeSpan(OpenSpan));
    SetCell(row, wfTotalOpenSpan, TimeSpan(i.AccessTimes + OpenSpan));
    SetCell(row, wfActiveSpan, TimeSpan(ActiveSpan));
    SetCell(row, wfTotalActiveSpan, TimeSpan(i.ActiveTimes + ActiveSpan));
}

// The key of all updates by name: the first row whose full path is exactly AFileName, case
// included, or -1. The callers take -1 to mean that there is nothing to update.
int32_t TWindowsListForm::GetWindowsListIndex(const QString& AFileName) const {
    for (int32_t i = 0; i < RowCount(); ++i)
        if (Cell(i, wfFullPath) == AFileName) return i;
    return -1;
}

void TWindowsListForm::DeleteWindowsList(const QString& AFileName) {
    const int32_t i = GetWindowsListIndex(AFileName);
    if (i < 0) return;
    // The row found is the last one, so the caption returns to its empty-list state first. The
    // next row added then starts the sort label afresh through ListChanged.
    if (RowCount() == 1) {
        TempCaption = Title;
        if (WindowsListView->hasFocus()) ShowCaption(TempCaption);
    }
    TM_ListView::ListItem_Free(WindowsListView->topLevelItem(i));
}

// Marks the row and makes it current but leaves other marks alone; ActivateWindowsListItem clears
// those beforehand.
void TWindowsListForm::SetActiveSymbol(const QString& AFileName) {
    const int32_t i = GetWindowsListIndex(AFileName);
    if (i < 0) return;
    SetCell(i, wfActive, kActive);
    WindowsListView->setCurrentItem(WindowsListView->topLevelItem(i));
}

// Moves the active mark to AFileName. Old marks go before the look-up, so a name that is not in
// the list leaves no row marked.
void TWindowsListForm::ActivateWindowsListItem(const QString& AFileName, bool Scroll) {
    for (int32_t i = 0; i < RowCount(); ++i)
        if (Cell(i, wfActive) == kActive && Cell(i, wfFullPath) != AFileName) SetCell(i, wfActive, QString());
    const int32_t row = GetWindowsListIndex(AFileName);
    if (row < 0) return;
    QTreeWidgetItem* item = WindowsListView->topLevelItem(row);
    // Scrolling is left out while From_WLF_Type is set, that is, while the list itself is opening
    // or closing a window, so the rows do not jump under the user.
    if (Scroll && isVisible() && From_WLF_Type == 0) {
        WindowsListView->scrollToItem(item);
        if (IsBottomItem_ListView(WindowsListView, item)) TopItem_ListView(WindowsListView, item);
    }
    // Already marked and current: stopping here avoids changing the selection and raising its
    // signals again.
    if (Cell(row, wfActive) == kActive && WindowsListView->currentItem() == item) return;
    if (QTreeWidgetItem* previous = WindowsListView->currentItem()) previous->setSelected(false);
    SetActiveSymbol(AFileName);
}

// Takes over a new path for a row. The full path is written first because SetFileName builds the
// short name from that cell and not from the argument.
void TWindowsListForm::ChangeFileNameTo(int32_t AIndex, const QString& AFileName) {
    if (AIndex < 0 || AIndex >= RowCount()) return;
    ReportErrors("WindowsListF", "ChangeFileNameTo", this, [&] {
        SetCell(AIndex, wfFullPath, AFileName);
        QString folder;
        GetDirectoryNameFrom(AFileName, true, folder);
        SetCell(AIndex, wfFolder, folder);
        SetCell(AIndex, wfExt, GetFileNameExt(AFileName).toUpper());
        SetFileName(AIndex);
    });
}

void TWindowsListForm::SetLineEndCodeType(const QString& AFileName, TCharacterCodeType ACharCode,
                                          uint8_t AUseLineEndCodeType) {
    ReportErrors("WindowsListF", "SetLineEndCodeType", this, [&] {
        const int32_t row = GetWindowsListIndex(AFileName);
        if (row < 0) return;
        // Starts from the text in the cell, where FillItem hands the same call an empty string.
        QString s = Cell(row, wfLineEnd);
        GetLineEndCodeCharFrom(ACharCode, AUseLineEndCodeType, s);
        SetCell(row, wfLineEnd, s);
    });
}

// Shows the codes of the document and of its work file; the flag in the second call asks for the
// work file's form of the name, as in FillItem.
void TWindowsListForm::SetCharCodes(const QString& AFileName, TCharacterCodeType ACharCode,
                                    TCharacterCodeType AWorkFileCharCode) {
    const int32_t row = GetWindowsListIndex(AFileName);
    if (row < 0) return;
    QString s;
    GetCharCodeName(ACharCode, false, s);
    SetCell(row, wfC_Code, s);
    s.clear();
    GetCharCodeName(AWorkFileCharCode, true, s);
    SetCell(row, wfWFC_Code, s);
}

void TWindowsListForm::SetReadOnlyMark(const QString& AFileName, bool ReadOnly) {
    const int32_t row = GetWindowsListIndex(AFileName);
    if (row >= 0) SetCell(row, wfReadOnly, ReadOnly ? QStringLiteral("×") : QString());
}

void TWindowsListForm::ChangeBookMark_WindowsList(const QString& AFileName, int32_t AChange) {
    ReportErrors("WindowsListF", "ChangeBookMark_WindowsList", this, [&] {
        const int32_t row = GetWindowsListIndex(AFileName);
        if (row < 0) return;
        // The cell is the only count at hand here, so it is read back as text with the locale's
        // group separator and commas removed. "1,234" with a change of -1 gives 1233; an empty
        // cell counts as 0.
        QString digits = Cell(row, wfBookMarks);
        digits.remove(QLocale().groupSeparator());
        digits.remove(u',');
        // The count stops at 0, which is shown as an empty cell: an empty cell with -1 stays
        // empty.
        const int64_t n = std::max<int64_t>(0, digits.trimmed().toLongLong() + AChange);
        SetCell(row, wfBookMarks, n == 0 ? QString() : QString::number(n));
    });
}

// Renumbers a row, normally after its tab has moved. The number is what GetListIndexFromTabIndex
// and CurTabIndexFromList go by, so a stale one leads to the wrong window.
void TWindowsListForm::SetRowNumber(const QString& AFileName, int32_t ANumber) {
    const int32_t i = GetWindowsListIndex(AFileName);
    if (i >= 0) SetCell(i, wfTab, QString::number(ANumber));
}

// ---- look-ups

int32_t TWindowsListForm::GetListIndexFromTabIndex(int32_t AIndex) const {
    if (AIndex < 0) return -1;
    const QString number = QString::number(AIndex + 1);
    for (int32_t i = 0; i < RowCount(); ++i)
        if (WindowsListView->topLevelItem(i)->text(0) == number) return i;
    return -1;
}

int32_t TWindowsListForm::CurListIndexFromTab() const {
    const TEditorMainForm* main = EditorMainForm();
    if (!main || !main->FileNameTabControl) return -1;
    return GetListIndexFromTabIndex(main->FileNameTabControl->currentIndex());
}

// The reverse way: the current row's number less 1, so "3" gives tab 2. -1 without a current row.
int32_t TWindowsListForm::CurTabIndexFromList() const {
    const QTreeWidgetItem* row = WindowsListView->currentItem();
    if (!row) return -1;
    return int32_t(ListItem_No(row->text(0))) - 1;
}

// Screen position of the current row, -1 when there is none. This is not the tab index; use
// CurTabIndexFromList for that.
int32_t TWindowsListForm::CurrentRow() const {
    return WindowsListView->indexOfTopLevelItem(WindowsListView->currentItem());
}

void TWindowsListForm::SelectRow(int32_t ARow) {
    // An index below 0 or past the end leaves the list without a current row.
    WindowsListView->setCurrentItem(ARow >= 0 ? WindowsListView->topLevelItem(ARow) : nullptr);
}

// ---- file names and times

void TWindowsListForm::SetFileName(int32_t I) {
    if (I < 0 || I >= RowCount()) return;
    ReportErrors("WindowsListF", "SetFileName", this,
                 [&] { SetCell(I, wfFileName, FileNameOf(Cell(I, wfFullPath), I)); });
}

void TWindowsListForm::SetFileNames() {
    ReportErrors("WindowsListF", "SetFileNames", this, [&] {
        for (int32_t i = 0; i < RowCount(); ++i)
            SetFileName(i);
        // The width call takes a column, so the field is mapped first. Done once after all names
        // are set, not for each row.
        AdjustListViewColumnWidth(WindowsListView, WL_ItemOrders[wfFileName]);
    });
}

// Brings the open times up to date on request; FormActivate calls it, so the values shown are
// those of the last activation and do not run on.
void TWindowsListForm::SetOpenTimes() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    ReportErrors("WindowsListF", "SetOpenTimes", this, [&] {
        const int64_t now = plat::MonotonicMs();
        const TChildEditorForm* active = main->ActiveChildForm();
        for (TChildEditorForm* f : main->ChildForms()) {
            // A window without an editor has no times to show yet.
            if (!f->ChildEditor) continue;
            // Only the active window is counting active time; the others are left as they are.
            if (f == active) f->SetItemInfo(true);
            const int32_t row = GetWindowsListIndex(f->ChildName);
            if (row < 0) continue;
            // The difference is taken modulo 2^32 ms, so it is never negative; a window started at
            // tick 1000 and read at 6000 shows 5000 ms. TickCounts holds the earlier time and is
            // added for the total.
            const int64_t open = int64_t(uint32_t(now - f->StartTickCount));
            SetCell(row, wfOpenSpan, TimeSpan(open));
            SetCell(row, wfTotalOpenSpan, TimeSpan(f->TickCounts + open));
        }
    });
}

// ---- captions

void TWindowsListForm::ShowCaption(const QString& Caption) {
    setWindowTitle(GetCaption(Caption));
}

// Values past the table fall back to the first caption.
QString TWindowsListForm::WindowChangeCaption(TWindowChangeType Value) {
    return QString::fromUtf8(kChangeCaptions[Value < 3 ? Value : 0]);
}

// Sets the mode that the six tab buttons work in and shows it as the window caption, which is
// where the user can see it.
void TWindowsListForm::SetWindowChangeType(TWindowChangeType Value) {
    FWindowChangeType = Value;
    ShowCaption(WindowChangeCaption(Value));
}

// Colours the strip to show whether the keyboard is on the buttons or in the list.
void TWindowsListForm::PaintStrip(bool Focused) {
    QPalette p = OpeWindowTabPanel->palette();
    p.setColor(QPalette::Window, Focused ? palette().color(QPalette::Button) : QColor(Qt::gray));
    OpeWindowTabPanel->setPalette(p);
}

// Acts on the first row of an empty list: the caption then names the Tab order. FFirstSort is set
// for the next header click, and since TempCaption no longer equals Title, further rows change
// nothing.
void TWindowsListForm::ListChanged() {
    if (RowCount() > 0 && TempCaption == Title) {
        FFirstSort = true;
        TempCaption = Title + QStringLiteral("     ▼ Tab");
        if (WindowsListView->hasFocus()) ShowCaption(TempCaption);
    }
}

// Updates the sort label after a header click. FFirstSort is used up by the click on whichever
// column it falls.
void TWindowsListForm::ColumnClick(int32_t Column) {
    ReportErrors("WindowsListF", "WindowsListViewColumnClick", this, [&] {
        // Keeps the index within SortOrders before it is read in the queued call.
        if (Column < 0 || Column >= 64) return;
        const bool first = FFirstSort && Column == 0;
        FFirstSort = false;
        // The label tells the order the click gave: it is read once the list has sorted.
        QMetaObject::invokeMethod(
            this,
            [this, Column, first] {
                // The first click on column 0 after the list was filled is labelled ▲ whatever
                // SortOrders says; other clicks follow SortOrders.
                const bool descending = !first && WindowsListView->SortOrders[size_t(Column)];
                TempCaption = Title + QStringLiteral("     ") +
                              (descending ? QStringLiteral("▼ ") : QStringLiteral("▲ ")) +
                              WindowsListView->headerItem()->text(Column);
                ShowCaption(TempCaption);
            },
            Qt::QueuedConnection);
    });
}

// ---- commands

void TWindowsListForm::SetWindowsListItem_Open(bool FromKey) {
    // Held for the whole method, so that ActivateWindowsListItem, when it is reached from the
    // switch, does not scroll the list.
    TTypeScope scope(From_WLF_Type, 1);
    bool quit = false;
    ReportErrors("WindowsListF", "SetWindowsListItem_Open", this, [&] {
        TEditorMainForm* main = EditorMainForm();
        QTreeWidgetItem* row = WindowsListView->currentItem();
        if (DoGetWindow && row) {
            // The row's number is counted from 1, the result from 0: number 3 gives
            // ResultWindowIndex 2 and the name at that place among the tabs.
            const int64_t b = ListItem_No(row->text(0));
            ResultWindowIndex = int32_t(b - 1);
            if (main) ResultWindowName = main->FWindowTabStr.value(qsizetype(b - 1));
            // Ends the choosing mode before close(), which clears it as well; the results stay for
            // the caller to read.
            DoGetWindow = false;
            OpeWindowTabPanel->setVisible(true);
            close();
            // The file-comparison settings take the focus back when they show.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("CompareFileSetForm") && w->isVisible())
                    ControlSetFocus(w);
            // Leaves with quit still false, so the list is not closed a second time below.
            return;
        }
        if (main && CurTabIndexFromList() >= 0) main->ActivateFile(CurTabIndexFromList());
        // Activating a file moves the focus to its window; these two calls bring it back so the
        // user can go on in the list.
        ControlSetFocus(this);
        activateWindow();
        // Only noted here and acted on after the guarded block, once the window has been switched.
        quit = FromKey && SelectQuit;
    });
    if (quit) close();
}

// Opens the current row's window and closes the list in any case, also when there is no row or no
// main window. The focus is not fetched back, unlike in SetWindowsListItem_Open.
void TWindowsListForm::SetWindowsListItem_Close() {
    ReportErrors("WindowsListF", "SetWindowsListItem_Close", this, [&] {
        TEditorMainForm* main = EditorMainForm();
        if (main && CurTabIndexFromList() >= 0) main->ActivateFile(CurTabIndexFromList());
    });
    close();
}

// Switches the commands that need a row. The property records that need on the action as well,
// beside the enabled state set here.
void TWindowsListForm::SetPopupMenu_Enabled() {
    const bool row = CurrentRow() >= 0;
    for (const char* name : {"OpenPopItem", "OpenClosePopItem", "ClosePopItem"})
        if (QAction* a = WindowsListPopupMenu->findChild<QAction*>(QString::fromLatin1(name))) {
            a->setProperty(kListItemNeedProperty, int(lnChosen));
            a->setEnabled(row);
        }
}

// Closes the window of the current row. It is refused while the application is working, before
// From_WLF_Type is touched.
void TWindowsListForm::CloseSelectWindow() {
    if (IsAppWorking()) return;
    TTypeScope scope(From_WLF_Type, 2);
    ReportErrors("WindowsListF", "CloseSelectWindow", this, [&] {
        TEditorMainForm* main = EditorMainForm();
        const int32_t row = CurrentRow();
        if (!main || row < 0) return;
        // The window whose document is the row's; a row whose document is gone closes nothing.
        TChildEditorForm* child = main->GetChildFormFrom(Cell(row, wfFullPath));
        if (!child) return;
        const int32_t tab = int32_t(main->FWindowTabStr.indexOf(child->ChildName));
        // The tab is brought to the front before closing, so the user sees which document is
        // meant. The window was looked up beforehand, because activation can move the current row.
        if (tab >= 0) main->ActivateFile(tab);
        child->PowerClose();
    });
}

void TWindowsListForm::ChangeBtnClick() {
    repaint();
    // Steps through the three modes in a circle: 0, 1, 2 and back to 0.
    ReportErrors("WindowsListF", "ChangeBtnClick", this,
                 [&] { SetWindowChangeType(TWindowChangeType((FWindowChangeType + 1) % 3)); });
}

void TWindowsListForm::TabButtonClick(TWindowTabButton Button) {
    // Names used in error reports, in the order of TWindowTabButton.
    static const char* const routines[] = {"TopWindowBtnClick",   "PriorWindow2BtnClick",
                                           "PriorWindowBtnClick", "NextWindowBtnClick",
                                           "NextWindow2BtnClick", "LastWindowBtnClick"};
    repaint();
    ReportErrors("WindowsListF", routines[Button < 6 ? Button : 0], this, [&] {
        if (!IsAppWorking())
            if (TEditorMainForm* main = EditorMainForm())
                main->WindowsListTabOperation(FWindowChangeType, Button);
        // The tab operation may have given the focus to an editor; fetching it back lets the
        // button be pressed again from the keyboard.
        ControlSetFocus(this);
    });
}

void TWindowsListForm::FileNamePopItemClick() {
    ReportErrors("WindowsListF", "FileNamePopItemClick", this, [&] {
        // The dialog edits a copy, so the settings keep their values until it has returned.
        TWindowNameSetting s{WL_WindowNames,
                             WL_WindowShortFolderNameLen,
                             WL_WindowShortFileNameLen,
                             WL_WindowNameNumberForwardStr,
                             WL_WindowNameNumberBackwardStr,
                             WL_WindowNameReadOnlyForwardStr,
                             WL_WindowNameReadOnlyBackwardStr};
        const bool changed = EditWindowNameSetting(this, wnsWindowList, QStringLiteral("WindowsListF"),
                                                   QStringLiteral("FileNamePopItemClick"), s);
        repaint();
        // The name flags are taken over whatever the result; lengths, marks and the renaming of
        // the rows depend on changed.
        WL_WindowNames = s.Names;
        if (!changed) return;
        // Lengths are kept to 16 bits here and in RegisRead, so 65556 would become 20.
        WL_WindowShortFolderNameLen = s.ShortFolderNameLen & 0xFFFF;
        WL_WindowShortFileNameLen = s.ShortFileNameLen & 0xFFFF;
        WL_WindowNameNumberForwardStr = s.NumberForward;
        WL_WindowNameNumberBackwardStr = s.NumberBackward;
        WL_WindowNameReadOnlyForwardStr = s.ReadOnlyForward;
        WL_WindowNameReadOnlyBackwardStr = s.ReadOnlyBackward;
        SetFileNames();
    });
}

// ---- settings and layout

void TWindowsListForm::LoadWL_ColumnInfos() {
    ReportErrors("WindowsListF", "LoadWL_ColumnInfos", this, [&] {
        QString problem;
        LoadListViewLayout(ListViewLayoutPath(kLayoutFile), kShowItemCount, WL_ItemOrders, WindowsListView,
                           WL_YearTypes, WL_HourTypes, &problem);
        // The raw date columns are hidden after loading, whatever widths the layout left them.
        for (int32_t c = kShowItemCount; c < wfCount; ++c)
            SetListColumnWidth(WindowsListView, c, 0);
        // Sort types follow the columns once the layout order is known. After the first show
        // Created is set and they are left as they are.
        if (!Created) {
            std::array<TSortItemType, wfCount> types{};
            for (int32_t k = 0; k < wfCount; ++k)
                types[size_t(k)] = kFields[k].Sort;
            SetColumnTypesFromOrders(WindowsListView, WL_ItemOrders, types);
        }
        // Raised last, so that a layout file with a problem still leaves hidden columns and sort
        // types in place; the message is then reported.
        if (!problem.isEmpty()) throw Exception(problem);
    });
}

void TWindowsListForm::SaveWL_ColumnInfos() {
    // Stores the shown columns alone; the raw ones past kShowItemCount get their width from
    // LoadWL_ColumnInfos.
    ReportErrors("WindowsListF", "SaveWL_ColumnInfos", this, [&] {
        SaveListViewLayout(ListViewLayoutPath(kLayoutFile), kShowItemCount, WL_ItemOrders, WindowsListView,
                           WL_YearTypes, WL_HourTypes);
    });
}

void TWindowsListForm::SetTimeColumns() {
    // Each date-time column takes the pair of its own field, wherever it shows.
    for (int32_t k = 0; k < kTimeCount; ++k) {
        const int32_t c = GetTimeColumnIndex(WindowsListView, k);
        // Ends the loop at the first pair without a shown column.
        if (c < 0 || c >= kShowItemCount) break;
        // The raw column belonging to the caption tells the pair: column kShowItemCount + 2 gives
        // pair 2, the last access time, even if that date shows as the first of the date columns.
        const int32_t raw =
            GetTimeColumnIndexFrom(WindowsListView, ListColumnCaption(WindowsListView, c), kShowItemCount);
        SetTimeColumn(WindowsListView, k, raw - kShowItemCount, WL_ColumnInfos, WL_YearTypes, WL_HourTypes);
    }
}

// Reads the settings, with a default for each missing value. If the key cannot be opened, the
// current values stay. Row names are not rebuilt here; the caller does that.
void TWindowsListForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    ReportErrors("WindowsListF", "RegisRead", this, [&] {
        const auto integer = [&](const char* Name, int32_t Default) {
            const QString n = QString::fromLatin1(Name);
            return reg->ValueExists(n) ? reg->ReadInteger(n) : Default;
        };
        const auto text = [&](const char* Name, const QString& Default) {
            const QString n = QString::fromLatin1(Name);
            return reg->ValueExists(n) ? reg->ReadString(n) : Default;
        };
        WL_WindowNames = TWindowNames::FromRaw(uint16_t(integer("WindowNames", 0)));
        // Both flags are dropped even if they were stored, as the row number and the read-only
        // mark have columns of their own.
        WL_WindowNames.Exclude(wnNumber);
        WL_WindowNames.Exclude(wnReadOnlyMark);
        WL_WindowShortFolderNameLen = integer("WL_ShortFolderNameLen", 20) & 0xFFFF;
        WL_WindowShortFileNameLen = integer("WL_ShortFileNameLen", 20) & 0xFFFF;
        WL_WindowNameNumberForwardStr = text("WL_NumberForward", QString());
        WL_WindowNameNumberBackwardStr = text("WL_NumberBackward", QStringLiteral(" "));
        WL_WindowNameReadOnlyForwardStr = text("WL_ReadOnlyForward", QStringLiteral("★"));
        WL_WindowNameReadOnlyBackwardStr = text("WL_ReadOnlyBackward", QString());
        // Changing the check raises toggled, whose slot carries the value into SelectQuit.
        SelectQuitPopItem->setChecked(reg->ValueExists(QStringLiteral("SelectQuit")) &&
                                      reg->ReadBool(QStringLiteral("SelectQuit")));
        QFont f = WindowsListView->font();
        f.setFamily(text("FontName", QStringLiteral("ＭＳ Ｐゴシック")));
        const int32_t size = integer("FontSize", 10);
        // Sizes outside 1 to 199 leave the font's size as it is. That covers -1, which Qt reports,
        // and RegisWrite then stores, for a font sized in pixels.
        if (size > 0 && size < 200) f.setPointSize(size);
        WindowsListView->setFont(f);
    });
    reg->CloseKey();
}

void TWindowsListForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    ReportErrors("WindowsListF", "RegisWrite", this, [&] {
        // Clears the old values first, so that the key holds nothing but what is written below.
        reg->DeleteKey(SelfRegPath_Common);
        if (!reg->OpenKey(SelfRegPath_Common, true)) return;
        reg->WriteInteger(QStringLiteral("WindowNames"), WL_WindowNames.ToRaw());
        reg->WriteInteger(QStringLiteral("WL_ShortFolderNameLen"), WL_WindowShortFolderNameLen);
        reg->WriteInteger(QStringLiteral("WL_ShortFileNameLen"), WL_WindowShortFileNameLen);
        reg->WriteString(QStringLiteral("WL_NumberForward"), WL_WindowNameNumberForwardStr);
        reg->WriteString(QStringLiteral("WL_NumberBackward"), WL_WindowNameNumberBackwardStr);
        reg->WriteString(QStringLiteral("WL_ReadOnlyForward"), WL_WindowNameReadOnlyForwardStr);
        reg->WriteString(QStringLiteral("WL_ReadOnlyBackward"), WL_WindowNameReadOnlyBackwardStr);
        reg->WriteBool(QStringLiteral("SelectQuit"), SelectQuit);
        reg->WriteString(QStringLiteral("FontName"), WindowsListView->font().family());
        reg->WriteInteger(QStringLiteral("FontSize"), WindowsListView->font().pointSize());
    });
    // Stands outside the guarded block, so the early return inside it still gets here.
    reg->CloseKey();
}

// Names the stored position for the current use of the list, so each use keeps its own; values
// from 4 on share "Main". Reading and writing both go through it.
QString TWindowsListForm::ShowTypeName() const {
    return QString::fromLatin1(kShowTypeNames[WindowListShowType < 4 ? WindowListShowType : 0]);
}

// ---- life cycle

void TWindowsListForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    FormShow();
}

// Prepares the list on each show. Settings come first, because names depend on them; then the
// layout, the date columns, the first selection and last the position.
void TWindowsListForm::FormShow() {
    // When the main window is merely being restored, a list that has been set up keeps its state.
    if (Created && ShellDatas().RestoringMainWindow) return;
    ReportErrors("WindowsListF", "FormShow", this, [&] {
        setMinimumHeight(2 * GetWinCapBarHeight());
        // A flag left from an earlier double click would otherwise open a row at the next release
        // of the mouse.
        ListDoubleClicked = false;
        RegisRead();
        // The names take the setting just read; the column keeps the width the user gave it.
        for (int32_t i = 0; i < RowCount(); ++i)
            SetFileName(i);
        LoadWL_ColumnInfos();
        SetTimeColumns();
        TEditorMainForm* main = EditorMainForm();
        // On the first show the row of the active document is selected, or the first row if that
        // document has none. Later shows keep the user's row.
        if (!Created && RowCount() > 0) {
            WindowsListView->ClearSelectionEx();
            WindowsListView->setCurrentItem(nullptr);
            int32_t row = -1;
            if (main && main->FActiveChild && main->FActiveChild->ChildEditor)
                row = GetWindowsListIndex(main->FActiveChild->ChildName);
            WindowsListView->ItemIndex_Power(row >= 0 ? row : 0);
        }
        const TWindowsListDatas& d = WindowsListDatas();
        StandardForm = d.TempStandardForm_WindowList ? d.TempStandardForm_WindowList.data()
                                                     : static_cast<QWidget*>(main);
        // Must be set before ReadPosSize, as ShowTypeName takes the name from it; closeEvent uses
        // the same value to write the position back.
        WindowListShowType = d.TempWindowListShowType;
        ReadPosSize(ShowTypeName(), 700, 500, true, true);
        if (!Created) {
            ListView_SetFocus(WindowsListView);
            // Set at the end, since the steps above and LoadWL_ColumnInfos use it to recognise the
            // first show.
            Created = true;
        }
    });
}

void TWindowsListForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // The event comes both when the window gains and when it loses activation; just the gain
    // counts.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TWindowsListForm::FormActivate() {
    ReportErrors("WindowsListF", "FormActivate", this, [&] {
        RegisWrite_Active(OwnAppHandle());
        // Gives the keyboard a row to start from on the first activation, if nothing is selected.
        if (!FWindowsListOpened && WindowsListView->selectedItems().isEmpty() && RowCount() > 0)
            WindowsListView->ItemIndex_Power(0);
        SetOpenTimes();
        // The list takes the focus unless the user was on a strip button, which is left alone.
        if (!OpeWindowTabPanel->isAncestorOf(QApplication::focusWidget())) WindowsListView->setFocus();
        FWindowsListOpened = true;
    });
}

void TWindowsListForm::closeEvent(QCloseEvent* Event) {
    RegisWrite();
    SaveWL_ColumnInfos();
    // StandardForm is set in FormShow, so a window closed without having been set up does not
    // overwrite the stored position.
    if (StandardForm) WritePosSize(ShowTypeName());
    // Closing the list ends the window-choosing mode; the last choice stays.
    DoGetWindow = false;
    // Ends any drag scrolling, so that the timer does not go on working on a closed list.
    ListView_DragDrop_Reset(Timer1, FScrollCode);
    TDlgForm::closeEvent(Event);
}

// ---- events

bool TWindowsListForm::eventFilter(QObject* Watched, QEvent* Event) {
    // The controls send their first events while the window is still being built.
    if (!WindowsListView || !WindowsListPopupMenu) return TDlgForm::eventFilter(Watched, Event);
    const bool inStrip =
        Watched == OpeWindowTabPanel || OpeWindowTabPanel->isAncestorOf(qobject_cast<QWidget*>(Watched));
    if (Event->type() == QEvent::FocusIn) {
        if (Watched == WindowsListView) {
            ShowCaption(TempCaption);
            PaintStrip(false);
        } else if (inStrip) {
            ShowCaption(WindowChangeCaption(FWindowChangeType));
            PaintStrip(true);
        }
    } else if (Event->type() == QEvent::FocusOut && inStrip) {
        // The focus widget is already the new one when this event arrives, so moving between two
        // strip buttons does not flicker the colour.
        if (!OpeWindowTabPanel->isAncestorOf(QApplication::focusWidget())) PaintStrip(false);
    }
    if (Watched == OpeWindowTabPanel && Event->type() == QEvent::MouseButtonPress) {
        // A click on the bare strip moves the keyboard to the buttons, starting at the first.
        ChangeBtn->setFocus();
        return true;
    }
    if (Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        bool handled = false;
        if (Watched == WindowsListView) {
            ReportErrors("WindowsListF", "WindowsListViewKeyDown", this, [&] { handled = ListKeyDown(key); });
        } else if (auto* b = qobject_cast<QPushButton*>(Watched); b && inStrip) {
            ReportErrors("WindowsListF", "BtnKeyDown", this, [&] { handled = BtnKeyDown(b, key); });
        }
        // Handled keys must stop here; letters would otherwise also start the list's search by
        // typing.
        if (handled) return true;
    }
    if (Watched == WindowsListView->viewport()) {
        switch (Event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(Event);
            bool accept = false;
            // Works out from the pointer position whether the list has to scroll and sets the
            // timer and FScrollCode accordingly.
            ListView_DragOver(WindowsListView, int(drag->position().x()), int(drag->position().y()), accept,
                              Timer1, FScrollCode);
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
            return true;
        }
        case QEvent::DragLeave:
            ListView_DragDrop_Reset(Timer1, FScrollCode);
            break;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(Event);
            ListView_DragDrop_Reset(Timer1, FScrollCode);
            // Accepts rows from this list, and also a drop without a source widget if it carries
            // Qt's item data. Other drops are swallowed without effect.
            const bool rows =
                drop->source() == WindowsListView ||
                (!drop->source() && drop->mimeData() &&
                 drop->mimeData()->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist")));
            const QPoint p = drop->position().toPoint();
            // The rows move with their numbers: each stays tied to its window.
            if (rows)
                ListView_DragDrop(WindowsListView, WindowsListView, p.x(), p.y(), true, drop->modifiers());
            // The rows have been moved by now. If the drag ended as a MoveAction, the view would
            // remove the selected rows as its own part of the move; IgnoreAction prevents that.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (ListDoubleClicked) {
                ListDoubleClicked = false;
                ReportErrors("WindowsListF", "WindowsListViewMouseUp", this, [&] {
                    // Queued so that the view finishes handling the release before the windows are
                    // switched or this one is closed. true makes the double click obey SelectQuit
                    // like the Enter key.
                    QMetaObject::invokeMethod(
                        this, [this] { SetWindowsListItem_Open(true); }, Qt::QueuedConnection);
                });
            }
            break;
        default:
            break;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}

// Handles the keys of the list and tells whether the key was used. Delete and D are tested before
// the modifiers, so they close the window with Shift, Ctrl or Alt held too.
bool TWindowsListForm::ListKeyDown(QKeyEvent* Event) {
    const int key = Event->key();
    if (key == Qt::Key_Delete || key == Qt::Key_D) {
        CloseSelectWindow();
        return true;
    }
    if (!NoModifiers(Event)) return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_E:
        SetWindowsListItem_Open(true);
        return true;
    case Qt::Key_T:
        // T goes to the strip, and T there comes back to the list, so one key switches between the
        // two.
        ChangeBtn->setFocus();
        return true;
    case Qt::Key_F1:
        DoShowHelp(60701000);
        return true;
    default:
        return false;
    }
}

// The counterpart for the strip buttons: closing and help work as in the list, while E presses the
// focused button and does not open a row. Unused keys return false and keep their usual effect on
// a button.
bool TWindowsListForm::BtnKeyDown(QWidget* Button, QKeyEvent* Event) {
    const int key = Event->key();
    if (key == Qt::Key_Delete || key == Qt::Key_D) {
        CloseSelectWindow();
        return true;
    }
    if (!NoModifiers(Event)) return false;
    if (key == Qt::Key_T) {
        WindowsListView->setFocus();
        return true;
    }
    if (key == Qt::Key_E) {
        if (auto* b = qobject_cast<QPushButton*>(Button)) b->click();
        return true;
    }
    if (key == Qt::Key_F1) {
        DoShowHelp(60701000);
        return true;
    }
    return false;
}
