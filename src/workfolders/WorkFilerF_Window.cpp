// The work-file panel's window: its controls and pop-up sections, showing, activation and closing,
// the settings under "Controls\WorkFiler", the column layout file, the sort label and the keys and
// clicks on the list.
#include "WorkFilerF.h"
#include "foundation/Mireza_UiHelpers.h"
#include "IndWorkDirListEditF.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QCloseEvent>
#include <QWindowStateChangeEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidgetItem>

#include "foundation/CommonOptionDatas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_Labels.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "settings/ControlFontF.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Search.h"
#include "shell/Mireza_Datas.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewLayout.h"
#include "tools/ListViewTimesF.h"
#include "settings/WindowNameF.h"
#include "foundation/DataFolderNames.h"

namespace {

// Also the first value of TempCaption and OriginalCaption. GetTempCaption adds the work folder to
// the title only while those two are equal.
const QString kCaption = QStringLiteral("ベルダファイラー");
// This title and kRegName below are handed to the dialogs for the shown items, the time formats
// and the font.
const QString kTitle = QStringLiteral("ワークファイル");
const QString kRegName = QStringLiteral("WorkFile");
const QString kLayoutFile = DataFolderNames::WorkFileListLayout;
// Kept in the order of the sheets array in SetControlsWhenShowingCheck, which needs the captions
// again whenever it puts the tabs back.
const char* const kSheetCaptions[] = {"操作 1", "操作 2", "操作 3", "操作 4", "複数保存"};

// The design width and alignment of each column id.
constexpr int32_t kWidths[TWorkFilerForm::kColumnCount] = {
    50, 25, 25, 35, 25, 35, 300, 40, 40, 40, 100, 120, 100, 100, 25, 25, 50, 100, 50,
    80, 80, 80, 80, 80, 80, 40,  80, 80, 80, 300, 300, 300, 0,   0,  0,  0,  0,   0};
// Takes a column id, not a place in the view; RefreshListView turns the id into the place through
// WF_ItemOrders. Id 12 is aligned right, id 14 left.
bool RightAligned(int32_t Id) {
    return Id == 3 || Id == 5 || (Id >= 11 && Id <= 13) || Id == 16 || Id == 17 || (Id >= 25 && Id <= 27);
}

// A pop-up item: named, captioned, in its section, enabled only when it has an action here.
QAction* Item(QMenu* Menu, const char* Name, const QString& Caption, int32_t Section, bool Enabled = false) {
    QAction* a = Menu->addAction(Caption);
    a->setObjectName(QString::fromLatin1(Name));
    // ShowPopupSection compares this property with the section asked for. An action without it
    // reads as 0 and would stay hidden in the sections 1 to 4.
    a->setProperty("Section", Section);
    a->setEnabled(Enabled);
    return a;
}

QAction* Separator(QMenu* Menu, const char* Name, int32_t Section) {
    QAction* a = Menu->addSeparator();
    a->setObjectName(QString::fromLatin1(Name));
    // The separator carries a section too, so it comes and goes with the items above it.
    a->setProperty("Section", Section);
    return a;
}

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W = 75) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    // The designed width is a minimum: with W 70 and a size hint of 82 the button becomes 82 wide.
    // Callers therefore place the next button by width(), not by W.
    b->setGeometry(X, Y, std::max(W, b->sizeHint().width()), 25);
    // The wiring in the constructor enables the button when it gives it an action; the few buttons
    // connected by hand have to be enabled by hand as well.
    b->setEnabled(false); // the row operations come with their own work
    return b;
}

TM_LabelButton* LabelButton(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* l = new TM_LabelButton(Parent);
    l->setObjectName(QString::fromLatin1(Name));
    l->setText(Caption);
    l->Loaded();
    // Sized after the text is set, since the row above the list is laid out by the labels' actual
    // widths.
    l->adjustSize();
    return l;
}

// "同じファイルを開く": opens the current row's work file, then the active document's file again
// through the open dialog.
void OpenSameFile(TWorkFilerForm& Panel) {
    ReportErrors("WorkFilerF", "OpenSameFile", &Panel, [&] {
        if (IsAppWorking()) return;
        Panel.TakeListViewRows();
        if (Panel.ItemIndex < 0) {
            Panel.SelectItemDlg();
            return;
        }
        Panel.OpenWorkFile();
        // The second opening waits 100 ms, so that the events raised by opening the work file are
        // handled first. Panel as the context drops the call if the panel is destroyed meanwhile.
        // The delayed part runs outside the ReportErrors around it and so has one of its own.
        QTimer::singleShot(100, &Panel, [&Panel] {
            ReportErrors("WorkFilerF", "OpenSameFile", &Panel, [] {
                if (TEditorMainForm* main = EditorMainForm()) main->OpenFileActiveDir_SameItemClick();
            });
        });
    });
}

// "Up" / "Dn": the current row's number changes place with the one before / after; unless busy.
void MoveCurrentRow(TWorkFilerForm& Panel, bool Up) {
    if (IsAppWorking()) return;
    // Brings the rows and ItemIndex up to date with the view before the view is changed.
    Panel.TakeListViewRows();
    if (Up)
        ListView_Up(Panel.ListView, true);
    else
        ListView_Down(Panel.ListView, true);
    // The move is made in the view only. Without copying it back, the next RefreshListView would
    // rebuild the list in the old order.
    Panel.TakeListViewRows();
}

} // namespace

QString WorkFilerShowTypeName(TWorkFilerShowType Type) {
    static const char* const kNames[] = {"Main",
                                         "DSL",
                                         "Child",
                                         "Child_HScale",
                                         "Child_HScale_Ruler",
                                         "FormDblClick",
                                         "SaveFiles_Main",
                                         "SaveFiles_DSL",
                                         "SaveFiles_Child"};
    // The table follows the order of the show types, and a new type needs its name at the same
    // place. A value above 8 is held at the last entry, so 9 also gives "SaveFiles_Child". The
    // names serve as keys of the stored window positions; changing one loses the place stored
    // under it.
    return QString::fromLatin1(kNames[std::min<int>(Type, 8)]);
}

TWorkFilerForm::TWorkFilerForm(QWidget* Owner) : TDlgForm(Owner) {
    // WF_ItemOrders is indexed by column id and gives the place in the view. It starts with every
    // id at its own place, until LoadWF_ColumnInfos applies a stored layout.
    for (int32_t k = 0; k < kColumnCount; ++k)
        WF_ItemOrders[size_t(k)] = k;
    setObjectName(QStringLiteral("WorkFilerForm"));
    setModal(false);
    setWindowTitle(kCaption);
    TempCaption = OriginalCaption = kCaption;
    SetSelfRegPath(QStringLiteral("WorkFiler"));
    SelfRegPath_FileIndex = SelfRegPath + QStringLiteral("FileIndex\\");
    ShellDatas().DoConfirmSaveWhenClose = true;
    ShellDatas().WorkFilesOpening = false;

    // The upper controls.
    WFF_PageControl = new QTabWidget(this);
    WFF_PageControl->setObjectName(QStringLiteral("WFF_PageControl"));
    const auto sheet = [&](QWidget*& Sheet, const char* Name, const QString& Caption) {
        // Made without a parent; addTab below gives the page to the tab widget, which then owns
        // it.
        Sheet = new QWidget;
        Sheet->setObjectName(QString::fromLatin1(Name));
        WFF_PageControl->addTab(Sheet, Caption);
    };
    sheet(TabSheet1, "TabSheet1", QString::fromUtf8(kSheetCaptions[0]));
    sheet(TabSheet2, "TabSheet2", QString::fromUtf8(kSheetCaptions[1]));
    sheet(TabSheet3, "TabSheet3", QString::fromUtf8(kSheetCaptions[2]));
    sheet(TabSheet4, "TabSheet4", QString::fromUtf8(kSheetCaptions[3]));
    sheet(TabSheet5, "TabSheet5", QString::fromUtf8(kSheetCaptions[4]));
    int x = 6;
    for (const auto& [name, caption] :
         std::initializer_list<std::pair<const char*, const char*>>{{"OpenBtn", "開く(H)"},
                                                                    {"CloseFileBtn", "閉じる(C)"},
                                                                    {"RenameBtn", "名前変更(N)"},
                                                                    {"DeleteBtn", "削 除(Del)"},
                                                                    {"OpenSameBtn", "&Open"},
                                                                    {"OpenDirAllBtn", "Open&A"},
                                                                    {"OpenDirExtBtn", "Open&B"},
                                                                    {"SaveBtn", "&Save"}}) {
        // The place of the next button comes from the real width. If the first one, at 6, needs 82
        // pixels, the second starts at 6 + 82 + 4 = 92.
        x += Button(TabSheet1, name, QString::fromUtf8(caption), x, 4, 70)->width() + 4;
    }
    x = 6;
    for (const auto& [name, caption] :
         std::initializer_list<std::pair<const char*, const char*>>{{"MoveBtn", "移 動(&M)"},
                                                                    {"CopyBtn", "複 写(&P)"},
                                                                    {"DelCheckOnBtn", "？&+"},
                                                                    {"DelCheckOffBtn", "？&-"},
                                                                    {"UpBtn", "Up"},
                                                                    {"DownBtn", "Dn"},
                                                                    {"DeleteSelectBtn", "選択削除(&D)"},
                                                                    {"SearchBtn", "検索・置換(&F)"},
                                                                    {"SaveFilesBtn", "複数保存(&S)"}}) {
        x += Button(TabSheet2, name, QString::fromUtf8(caption), x, 4, 64)->width() + 3;
    }
    // Each check box at its designed place, or after the one before it when a larger font needs it.
    int checkX = 8;
    const auto check = [&](const char* Name, const QString& Caption, int X) {
        auto* c = new QCheckBox(Caption, TabSheet3);
        c->setObjectName(QString::fromLatin1(Name));
        // With a first box reaching to pixel 170, checkX is 178 and the second box goes there
        // instead of to its designed 160.
        c->move(std::max(X, checkX), 6);
        c->adjustSize();
        checkX = c->geometry().right() + 8;
        return c;
    };
    OpenByClickCheck = check("OpenByClickCheck", QStringLiteral("クリックで開く(&Y)"), 8);
    CloseByClickCheck = check("CloseByClickCheck", QStringLiteral("クリックで閉じる(&U)"), 160);
    ConfirmSaveWhenCloseCheck =
        check("ConfirmSaveWhenCloseCheck", QStringLiteral("閉じるとき保存確認(&I)"), 320);
    auto* dirLabel = new QLabel(QStringLiteral("個別ワークフォルダ(&W) :"), TabSheet4);
    dirLabel->setObjectName(QStringLiteral("WorkDirLabel"));
    dirLabel->move(8, 9);
    dirLabel->adjustSize();
    WorkDirComboBox = new QComboBox(TabSheet4);
    WorkDirComboBox->setObjectName(QStringLiteral("WorkDirComboBox"));
    WorkDirComboBox->setGeometry(dirLabel->width() + 14, 5, 360, 24);
    WorkDirComboBox->setEditable(true);
    // Pressing Enter in an editable box would otherwise add the typed text to its entries. Here
    // Enter goes to WorkDirComboBoxChange instead, through returnPressed.
    WorkDirComboBox->setInsertPolicy(QComboBox::NoInsert);
    // The buddy makes the label's Alt+W move the focus to the box.
    dirLabel->setBuddy(WorkDirComboBox);
    QPushButton* editBtn = Button(TabSheet4, "WorkDirEditBtn", QStringLiteral("編集(&E)"), dirLabel->width() + 380, 4);
    editBtn->setEnabled(true);
    connect(editBtn, &QPushButton::clicked, this, [this] { WorkDirEditBtnClick(); });
    CheckBtn = Button(TabSheet5, "CheckBtn", QStringLiteral("チェック(&R)"), 10, 10);
    auto* conditions = new QGroupBox(QStringLiteral(" チェック条件 "), TabSheet5);
    conditions->setObjectName(QStringLiteral("CheckConditionGroup"));
    int cx = 8;
    for (const auto& [box, name, caption] :
         std::initializer_list<std::tuple<QCheckBox**, const char*, const char*>>{
             {&CheckChangedCheck, "CheckChangedCheck", "変更されている(&Y)"},
             {&CheckNoFileCheck, "CheckNoFileCheck", "外部ファイルがない(&H)"},
             {&CheckSelectedCheck, "CheckSelectedCheck", "選択(&T)"},
             {&CheckOpenedCheck, "CheckOpenedCheck", "開いている(&G)"},
             {&CheckOutsideCheck, "CheckOutsideCheck", "条件外(&U)"}}) {
        *box = new QCheckBox(QString::fromUtf8(caption), conditions);
        (*box)->setObjectName(QString::fromLatin1(name));
        (*box)->adjustSize();
        (*box)->move(cx, 18);
        // The running sum becomes the width of the group below, so larger captions widen the group
        // and push the save button to the right.
        cx += (*box)->width() + 8;
    }
    conditions->setGeometry(CheckBtn->x() + CheckBtn->width() + 10, 2, cx, 42);
    SaveFiles_SaveBtn = Button(TabSheet5, "SaveFiles_SaveBtn", QStringLiteral("保存(&K)"),
                               conditions->x() + conditions->width() + 10, 10);
    // These two are connected directly and not through the wiring below, so they are enabled here.
    CheckBtn->setEnabled(true);
    SaveFiles_SaveBtn->setEnabled(true);
    connect(CheckBtn, &QPushButton::clicked, this, [this] { CheckBtnClick(); });
    connect(SaveFiles_SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    // The page leaves the tabs but is not deleted. TabSheet5 and its controls stay valid, and
    // SetControlsWhenShowingCheck puts the page back for a multiple save.
    WFF_PageControl->removeTab(WFF_PageControl->indexOf(TabSheet5));

    SelectAll_LabelBtn = LabelButton(this, "SelectAll_LabelBtn", QStringLiteral("すべて選択"));
    ShowControl_LabelBtn = LabelButton(this, "ShowControl_LabelBtn", QStringLiteral("隠す"));
    ShowControl_LabelBtn->SetChangeText(QStringLiteral("表示"));
    ShowControl_LabelBtn->SetDoChangeLabelCaption(true);
    Menu1_LabelBtn = LabelButton(this, "Menu1_LabelBtn", QStringLiteral("Ｍ１"));
    Menu2_LabelBtn = LabelButton(this, "Menu2_LabelBtn", QStringLiteral("Ｍ２"));
    Menu3_LabelBtn = LabelButton(this, "Menu3_LabelBtn", QStringLiteral("Ｍ３"));
    Menu4_LabelBtn = LabelButton(this, "Menu4_LabelBtn", QStringLiteral("Ｍ4"));
    ListLabel = new QLabel(QStringLiteral("ベルダファイルリスト"), this);
    ListLabel->setObjectName(QStringLiteral("ListLabel"));
    ListLabel->adjustSize();
    SortLabel = new QLabel(this);
    SortLabel->setObjectName(QStringLiteral("SortLabel"));
    HelpBtn = new QPushButton(QStringLiteral("?"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    CloseBtn = new QPushButton(QStringLiteral("×"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));

    ListView = new TM_ListView(this);
    ListView->setObjectName(QStringLiteral("WorkFileListView"));
    ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setRootIsDecorated(false);
    // Sorting has to go through ColumnClick, which sorts WorkFileListView. A sort of the view
    // alone would leave the rows behind it in another order.
    ListView->SetCanSortOnColClick(false);
    ListView->setContextMenuPolicy(Qt::CustomContextMenu);
    ListView->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both objects need the filter: keys arrive at the list itself, mouse and drag events at its
    // viewport.
    ListView->installEventFilter(this);
    ListView->viewport()->installEventFilter(this);
    ListView->setDragEnabled(true);
    ListView->setAcceptDrops(true);
    ListView->viewport()->setAcceptDrops(true);
    ListView->setDragDropMode(QAbstractItemView::DragDrop);
    ListView->setDefaultDropAction(Qt::MoveAction);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    // While rows are dragged, ListView_DragOver keeps DragScrollCode up to date, and each tick
    // scrolls the list by it.
    connect(Timer1, &QTimer::timeout, this, [this] { ListView_VScroll(ListView, DragScrollCode); });
    Timer1->stop();

    // The pop-up menu in four sections.
    WorkFilerPopupMenu = new QMenu(this);
    WorkFilerPopupMenu->setObjectName(QStringLiteral("WorkFilerPopupMenu"));
    QMenu* m = WorkFilerPopupMenu;
    // The cancel items have no action connected; choosing one just closes the menu.
    Item(m, "M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"), 1, true);
    connect(Item(m, "ModifyColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"), 1, true), &QAction::triggered,
            this, [this] { ModifyColumnWidthItemClick(); });
    connect(Item(m, "RenumberPopItem", QStringLiteral("「No」振り直し(&H)"), 1, true), &QAction::triggered,
            this, [this] { RenumberItemClick(); });
    connect(Item(m, "ShowItemsPopItem", QStringLiteral("項目表示(&B)"), 1, true), &QAction::triggered, this,
            [this] { ShowItemsItemClick(); });
    connect(Item(m, "FileNamePosPopItem", QStringLiteral("ファイル名(&U)"), 1, true), &QAction::triggered,
            this, [this] { FileNamePosItemClick(); });
    connect(Item(m, "FontPopItem", QStringLiteral("フォント設定(&J)"), 1, true), &QAction::triggered, this,
            [this] { FontItemClick(); });
    connect(Item(m, "ShowTimesPopItem", QStringLiteral("時間表示(&N)"), 1, true), &QAction::triggered, this,
            [this] { ShowTimesItemClick(); });
    connect(Item(m, "A_WorkDirEditPopItem", QStringLiteral("A 個別ワークフォルダ - 編集(&I)"), 1, true),
            &QAction::triggered, this, [this] { WorkFolder_Edit(1); });
    connect(Item(m, "B_WorkDirEditPopItem", QStringLiteral("B 個別ワークフォルダ - 編集(&K)"), 1, true),
            &QAction::triggered, this, [this] { WorkFolder_Edit(2); });
    // This item and the next are created disabled like the plain items of the other sections, and
    // get their actions from the wiring further down.
    Item(m, "M1_CurrentWorkDirPopItem", QStringLiteral("カレント個別ワークフォルダ確認(&O)"), 1);
    Item(m, "M1_SelectWorkDirPopItem", QStringLiteral("選択行の個別ワークフォルダ確認(&L)"), 1);
    connect(Item(m, "M1_HelpPopItem", QStringLiteral("ヘルプ(&M)"), 1, true), &QAction::triggered, this,
            [this] { DoShowHelp(SaveFiles_Doing ? 60109210 : 60106210); });
    Separator(m, "M1_EndPopItem", 1);
    Item(m, "M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"), 2, true);
    for (const auto& [name, caption] : std::initializer_list<std::pair<const char*, const char*>>{
             {"OpenPopItem", "開く(&Y)"},
             {"ClosePopItem", "閉じる(&H)"},
             {"DeletePopItem", "削 除(&B)"},
             {"DeleteSelectPopItem", "選択削除(&U)"},
             {"RenamePopItem", "名前変更(&J)"},
             {"SavePopItem", "保存(&N)"},
             {"SaveFilesPopItem", "複数保存(&I)"},
             {"SearchPopItem", "検索・置換(&K)"},
             {"OpenSameFilePopItem", "同じファイルを開く(&R)"},
             {"ActiveFileInfoPopItem", "外部ファイル情報(&F)"},
             {"ShowFolderPopItem", "フォルダを見る(&C)"},
             {"M2_CurrentWorkDirPopItem", "カレント個別ワークフォルダ確認(&D)"},
             {"M2_SelectWorkDirPopItem", "選択行の個別ワークフォルダ確認(&X)"}})
        Item(m, name, QString::fromUtf8(caption), 2);
    connect(Item(m, "M2_HelpPopItem", QStringLiteral("ヘルプ(&M)"), 2, true), &QAction::triggered, this,
            [] { DoShowHelp(60106220); });
    Separator(m, "M2_EndPopItem", 2);
    Item(m, "M3_CancelPopItem", QStringLiteral("M3 ： キャンセル(&T)"), 3, true);
    for (const auto& [name, caption] : std::initializer_list<std::pair<const char*, const char*>>{
             {"OpenFileDirAllPopItem", "外部ファイルを開く(&Y)"},
             {"OpenFileDirPopItem", "同じフォルダで開く(&H)"},
             {"OpenFileDirExtPopItem", "同じフォルダと拡張子で開く(&B)"},
             {"CopyFileNamePopItem", "ファイル名コピー(&J)"},
             {"OpenSavedFileSetPopItem", "ファイルセットを開く(&I)"},
             {"CloseFileSetPopItem", "ファイルセットを閉じる(&K)"},
             {"SaveCurrentFileSetPopItem", "ファイルセットを保存(&O)"},
             {"ReleaseFileSetPopItem", "ファイルセットを解除(&L)"}})
        Item(m, name, QString::fromUtf8(caption), 3);
    connect(Item(m, "M3_HelpPopItem", QStringLiteral("ヘルプ(&M)"), 3, true), &QAction::triggered, this,
            [] { DoShowHelp(60106230); });
    Separator(m, "M3_EndPopItem", 3);
    Item(m, "M4_CancelPopItem", QStringLiteral("M4 ： キャンセル(&T)"), 4, true);
    const auto toggle = [&](const char* Name, const QString& Caption, bool* Field) {
        // Field is kept as a pointer for the life of the menu item, so it may only point to
        // something that lives as long: a member of the panel or an entry of ShellDatas().
        QAction* a = Item(m, Name, Caption, 4, true);
        a->setCheckable(true);
        if (Field)
            connect(a, &QAction::toggled, this, [this, Field](bool On) {
                *Field = On;
                // These three fields have a check box in "操作 3" as well, which follows the menu
                // item here. The remaining toggles have no box.
                if (Field == &ShellDatas().DoConfirmSaveWhenClose || Field == &DoOpenByClick ||
                    Field == &DoCloseByClick) {
                    OpenByClickCheck->setChecked(DoOpenByClick);
                    CloseByClickCheck->setChecked(DoCloseByClick);
                    ConfirmSaveWhenCloseCheck->setChecked(ShellDatas().DoConfirmSaveWhenClose);
                }
            });
        return a;
    };
    OpenByClickPopItem = toggle("OpenByClickPopItem", QStringLiteral("クリックで開く(&Y)"), &DoOpenByClick);
    CloseByClickPopItem =
        toggle("CloseByClickPopItem", QStringLiteral("クリックで閉じる(&H)"), &DoCloseByClick);
    ConfirmSaveWhenClosePopItem =
        toggle("ConfirmSaveWhenClosePopItem", QStringLiteral("閉じるとき保存確認(&B)"),
               &ShellDatas().DoConfirmSaveWhenClose);
    QMenu* confirm = m->addMenu(QStringLiteral("削除確認(&U)"));
    confirm->menuAction()->setObjectName(QStringLiteral("ConfirmDeletePopItem"));
    // A submenu shows in its parent through its menuAction, so the section is set on that action.
    // The entries inside need none, since ShowPopupSection looks at the top level only.
    confirm->menuAction()->setProperty("Section", 4);
    const char* const confirmNames[] = {"ConfirmDelete_DoAllPopItem", "ConfirmDelete_DoNotAllPopItem",
                                        "ConfirmDelete_DefinePopItem", "ConfirmDelete_QuestionPopItem",
                                        "ConfirmDelete_FileSetPopItem"};
    const char* const confirmCaptions[] = {"(&A)すべて確認する", "(&B)すべて確認しない", "(&C)以下の指定通り",
                                           "？ - 確認(&Q)", "FS - 確認(&F)"};
    // The index i means the same setting in both tables here, in ConfirmDelete and in the name
    // lists of RegisRead_Set and RegisWrite_Set. All of them must be reordered together. The items
    // are independent check marks; ticking one does not clear another.
    for (size_t i = 0; i < 5; ++i) {
        QAction* a = confirm->addAction(QString::fromUtf8(confirmCaptions[i]));
        a->setObjectName(QString::fromLatin1(confirmNames[i]));
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, [this, i](bool On) { ConfirmDelete[i] = On; });
        ConfirmDeletePopItems[i] = a;
    }
    ConfirmDelete_Size_PopItem = confirm->addAction(QStringLiteral("サイズ - 確認(&S)"));
    ConfirmDelete_Size_PopItem->setObjectName(QStringLiteral("ConfirmDelete_Size_PopItem"));
    ConfirmDelete_Size_PopItem->setCheckable(true);
    // Set before the signal is connected, so that this first value is not written to the common
    // options.
    ConfirmDelete_Size_PopItem->setChecked(ConfirmDelete_Size_Checked);
    connect(ConfirmDelete_Size_PopItem, &QAction::toggled, this, [this](bool On) {
        ConfirmDelete_Size_Checked = On;
        // Passes the choice on to the common options while their values exist; without them the
        // panel's own field is all that changes.
        if (TCommonOptionValues* options = CommonOptionDatas().CommonOptionForm)
            options->FWFF_DeleteConfirm = On;
    });
    Item(m, "DelCheckOnPopItem", QStringLiteral("？&＋"), 4);
    Item(m, "DelCheckOffPopItem", QStringLiteral("？&－"), 4);
    DeleteSelectMsgPopItem = toggle("DeleteSelectMsgPopItem", QStringLiteral("選択削除：終了メッセージ(&J)"),
                                    &DoConfirm_DeleteSelect);
    SelectQuitPopItem = toggle("SelectQuitPopItem", QStringLiteral("実行後すぐ終了？(&N)"), &SelectQuit);
    connect(Item(m, "M4_HelpPopItem", QStringLiteral("ヘルプ(&M)"), 4, true), &QAction::triggered, this,
            [] { DoShowHelp(60106240); });
    Separator(m, "M4_EndPopItem", 4);

    // The buttons and pop-up items of opening, closing and deleting work files.
    const auto wire = [this](const char* Name, auto Action) {
        const QString name = QString::fromLatin1(Name);
        // Looks for a button first and for a menu item only if there is none. A name that fits
        // neither is passed over silently, so a mistyped name shows up as a control that stays
        // disabled.
        if (auto* b = findChild<QPushButton*>(name)) {
            b->setEnabled(true);
            connect(b, &QPushButton::clicked, this, Action);
        } else if (QAction* a = WorkFilerPopupMenu->findChild<QAction*>(name)) {
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, Action);
        }
    };
    // The folders of the current entry, or of the current row's entry.
    for (const char* name : {"M1_CurrentWorkDirPopItem", "M2_CurrentWorkDirPopItem"})
        wire(name, [this] {
            // The show type and the calling window are handed over in shared variables, so both
            // are set before the confirmation is called.
            TempIndWorkDirListEditShowType = iwdleWorkFiler_Current;
            TempStandardForm_IndWorkDirListEdit = this;
            ConfirmIndWorkDirName(WorkDirComboBox->currentText(), this);
        });
    for (const char* name : {"M1_SelectWorkDirPopItem", "M2_SelectWorkDirPopItem"})
        wire(name, [this] {
            // The row is asked from the view at the moment of the click, so a list without a
            // current row gives -1 and only the request to select one.
            const int32_t row = ListView->ItemIndex();
            if (row < 0) {
                SelectItemDlg();
                return;
            }
            TempIndWorkDirListEditShowType = iwdleWorkFiler_Select;
            TempStandardForm_IndWorkDirListEdit = this;
            ConfirmIndWorkDirName(Cell(row, kWorkFolderCol), this);
        });
    for (const char* name : {"OpenBtn", "OpenPopItem"})
        wire(name, [this] { OpenWorkFiles(); });
    for (const char* name : {"CloseFileBtn", "ClosePopItem"})
        wire(name, [this] { CloseWorkFiles(); });
    for (const char* name : {"DeleteBtn", "DeletePopItem"})
        wire(name, [this] { DeleteWorkFile(); });
    for (const char* name : {"DeleteSelectBtn", "DeleteSelectPopItem"})
        wire(name, [this] { DeleteSelectItems(); });
    for (const char* name : {"OpenSameBtn", "OpenFileDirAllPopItem"})
        wire(name, [this] { OpenFile_Same(); });
    for (const char* name : {"OpenDirAllBtn", "OpenFileDirPopItem"})
        wire(name, [this] { OpenFile_DirAll(); });
    for (const char* name : {"OpenDirExtBtn", "OpenFileDirExtPopItem"})
        wire(name, [this] { OpenFile_DirExt(); });
    for (const char* name : {"SaveBtn", "SavePopItem"})
        wire(name, [this] { SaveBtnClick(); });
    for (const char* name : {"SaveFilesBtn", "SaveFilesPopItem"})
        wire(name, [this] {
            // The busy test stands here because SavePluralFiles_Do has no IsAppWorking test of its
            // own.
            if (!IsAppWorking()) SavePluralFiles_Do(this);
        });
    wire("MoveBtn", [this] { MoveBtnClick(); });
    wire("CopyBtn", [this] { CopyBtnClick(); });
    for (const char* name : {"RenameBtn", "RenamePopItem"})
        wire(name, [this] { Rename(); });
    for (const char* name : {"SearchBtn", "SearchPopItem"})
        wire(name, [this] { DiskSearchFrom_WF(); });
    wire("ActiveFileInfoPopItem", [this] { ActiveFileInfoPopItemClick(); });
    wire("OpenSameFilePopItem", [this] { OpenSameFile(*this); });
    wire("UpBtn", [this] { MoveCurrentRow(*this, true); });
    wire("DownBtn", [this] { MoveCurrentRow(*this, false); });
    // The file-set items run the main window's commands of the same names.
    const auto fileSet = [this](void (TEditorMainForm::*Command)()) {
        return [this, Command] {
            ReportErrors("WorkFilerF", "FileSetPopItemClick", this, [&] {
                // The main window is looked up when the item is chosen, not when it is wired, so
                // the command simply does nothing while there is no main window.
                if (TEditorMainForm* main = EditorMainForm()) (main->*Command)();
            });
        };
    };
    wire("OpenSavedFileSetPopItem", fileSet(&TEditorMainForm::OpenSavedFileSetItemClick));
    wire("CloseFileSetPopItem", fileSet(&TEditorMainForm::CloseFileSetItemClick));
    wire("SaveCurrentFileSetPopItem", fileSet(&TEditorMainForm::SaveCurrentFileSetItemClick));
    wire("ReleaseFileSetPopItem", fileSet(&TEditorMainForm::ReleaseFileSetItemClick));
    wire("ShowFolderPopItem", [this] { ShowFolderPopItemClick(); });
    wire("CopyFileNamePopItem", [this] { CopyFileNamePopItemClick(); });
    for (const char* name : {"DelCheckOnBtn", "DelCheckOnPopItem"})
        wire(name, [this] { SetDeleteConfirm(true); });
    for (const char* name : {"DelCheckOffBtn", "DelCheckOffPopItem"})
        wire(name, [this] { SetDeleteConfirm(false); });

    // The check boxes of "操作 3" and the M4 items set the same fields.
    connect(OpenByClickCheck, &QCheckBox::toggled, this,
            [this](bool On) { OpenByClickPopItem->setChecked(On); });
    // A click on the box sets the menu item, the item sets the field, and its handler sets the
    // boxes again. The circle ends there, because setChecked with the state a control already has
    // sends no toggled signal.
    connect(CloseByClickCheck, &QCheckBox::toggled, this,
            [this](bool On) { CloseByClickPopItem->setChecked(On); });
    connect(ConfirmSaveWhenCloseCheck, &QCheckBox::toggled, this,
            [this](bool On) { ConfirmSaveWhenClosePopItem->setChecked(On); });
    connect(WFF_PageControl, &QTabWidget::currentChanged, this, [this] {
        // The fields can change while the tab is out of sight, so the boxes are filled again each
        // time it comes to the front.
        if (WFF_PageControl->currentWidget() != TabSheet3) return;
        OpenByClickCheck->setChecked(DoOpenByClick);
        CloseByClickCheck->setChecked(DoCloseByClick);
        ConfirmSaveWhenCloseCheck->setChecked(ShellDatas().DoConfirmSaveWhenClose);
    });

    // Label buttons, buttons, list events.
    SelectAll_LabelBtn->OnMouseUp = [this](TM_LabelButton*, Qt::MouseButton B, Qt::KeyboardModifiers, int,
                                           int) {
        if (B == Qt::LeftButton) ListView->selectAll();
    };
    ShowControl_LabelBtn->OnMouseUp = [this](TM_LabelButton*, Qt::MouseButton B, Qt::KeyboardModifiers, int,
                                             int) {
        // ControlBtnsShowing is true while the controls are hidden, so the negated value asks for
        // the other state.
        if (B == Qt::LeftButton) HideWFFPageControl(!ControlBtnsShowing);
    };
    TM_LabelButton* const menus[] = {Menu1_LabelBtn, Menu2_LabelBtn, Menu3_LabelBtn, Menu4_LabelBtn};
    for (int32_t k = 0; k < 4; ++k)
        menus[k]->OnMouseUp = [this, k](TM_LabelButton* L, Qt::MouseButton B, Qt::KeyboardModifiers, int,
                                        int) {
            if (B != Qt::LeftButton) return;
            // The third label opens the section with the file-set items; their state is brought up
            // to date before the menu shows.
            if (k == 2)
                if (TEditorMainForm* main = EditorMainForm()) main->CheckExistsFileSet();
            if (k == 3) {
                OpenByClickPopItem->setChecked(DoOpenByClick);
                CloseByClickPopItem->setChecked(DoCloseByClick);
                ConfirmSaveWhenClosePopItem->setChecked(ShellDatas().DoConfirmSaveWhenClose);
            }
            // The labels are numbered from 0 and the sections from 1. The menu's corner lies 100
            // pixels left of the label's corner and 15 below it.
            ShowPopupSection(k + 1, L->mapToGlobal(QPoint(-100, 15)));
        };
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        // While a multiple save is being chosen the button opens that help. Otherwise it answers
        // only when the instance is not busy.
        if (SaveFiles_Doing)
            DoShowHelp(60109000);
        else if (!IsAppWorking())
            DoShowHelp(60106000);
    });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { close(); });
    // Leaves the header's sectionClicked signal below as the one handler of a column click.
    ListView->OnColumnClick = nullptr;
    connect(ListView->header(), &QHeaderView::sectionClicked, this, [this](int C) { ColumnClick(C); });
    connect(ListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
        ReportErrors("WorkFilerF", "WorkFileListViewContextPopup", this, [&] {
            ShowPopupSection(SaveFiles_Doing ? 1 : 2, ListView->viewport()->mapToGlobal(P));
        });
    });
    connect(ListView->header(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& P) { ShowPopupSection(1, ListView->header()->mapToGlobal(P)); });
    // Keeps the Selected marks and ItemIndex in step with the user's selection. RefreshListView
    // blocks this signal while it rebuilds the list.
    connect(ListView, &QTreeWidget::itemSelectionChanged, this, [this] { TakeListViewRows(); });
    connect(WorkFilerPopupMenu, &QMenu::aboutToShow, this, [this] { SetPopupMenu_Enabled(); });

    // The designed columns come first and the stored layout is laid over them, so the list has
    // usable columns even without a layout file.
    SetWF_ColumnInfos();
    LoadWF_ColumnInfos();
    WorkDirComboBox->view()->setMinimumHeight(14);
    // activated is sent for a choice by the user only, so filling the box or setting its text from
    // code does not switch the folder.
    connect(WorkDirComboBox, &QComboBox::activated, this, [this] { WorkDirComboBoxChange(); });
    WorkDirComboBox->view()->installEventFilter(this);
    connect(WorkDirComboBox->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { WorkDirComboBoxChange(); });
    resize(750, 400);
    SetControlsWhenShowingCheck();
    // The right button released on the window or its tabs; watched once every control exists.
    installEventFilter(this);
    WFF_PageControl->installEventFilter(this);
    WFF_PageControl->tabBar()->installEventFilter(this);
    TabSheet4->findChild<QLabel*>(QStringLiteral("WorkDirLabel"))->installEventFilter(this);
}

TWorkFilerForm::~TWorkFilerForm() = default;

void TWorkFilerForm::SetWF_ColumnInfos() {
    WF_ColumnInfos.clear();
    // Builds the columns in id order with their designed widths; a stored order and stored widths
    // are applied afterwards by LoadWF_ColumnInfos.
    for (int32_t k = 0; k < kColumnCount; ++k)
        WF_ColumnInfos.push_back(
            {RightAligned(k) ? Qt::AlignRight : Qt::AlignLeft, ColumnCaption(k), kWidths[k]});
    SetListColumnsFromInfos(ListView, WF_ColumnInfos);
}

// Runs in the constructor and again in FormShow, so a layout saved in between takes effect at the
// next showing.
void TWorkFilerForm::LoadWF_ColumnInfos() {
    ReportErrors("WorkFilerF", "LoadWF_ColumnInfos", this, [&] {
        QString problem;
        LoadListViewLayout(ListViewLayoutPath(kLayoutFile), kStoredColumnCount, WF_ItemOrders, ListView,
                           WF_YearTypes, WF_HourTypes, &problem);
        // The raw date columns are never shown.
        for (int32_t c = kStoredColumnCount; c < kColumnCount; ++c)
            SetListColumnWidth(ListView, c, 0);
        // The sort types are listed by column id; SetColumnTypesFromOrders gets WF_ItemOrders
        // along with them, because a moved column has to keep the type of its contents.
        std::array<TSortItemType, kColumnCount> types{};
        for (int32_t k = 0; k < kColumnCount; ++k)
            types[size_t(k)] = WorkFileColumnSortType(k);
        SetColumnTypesFromOrders(ListView, WF_ItemOrders, types);
        // A problem with the file is raised only at the end, when widths and sort types are
        // already set, so it costs a message but not a working list.
        if (!problem.isEmpty()) throw Exception(problem);
    });
}

// Writes the same count of columns that LoadWF_ColumnInfos reads; the raw date columns behind them
// are not stored.
void TWorkFilerForm::SaveWF_ColumnInfos() {
    ReportErrors("WorkFilerF", "SaveWF_ColumnInfos", this, [&] {
        SaveListViewLayout(ListViewLayoutPath(kLayoutFile), kStoredColumnCount, WF_ItemOrders, ListView,
                           WF_YearTypes, WF_HourTypes);
    });
}

void TWorkFilerForm::RegisRead_Set() {
    TRegistry* reg = AppRegistry();
    // Opened without creating it: if the key does not exist yet, all settings keep the values they
    // have.
    if (!reg || !reg->OpenKey(SelfRegPath_Common, false)) return;
    ReportErrors("WorkFilerF", "RegisRead_Set", this, [&] {
        // This helper and the two after it ask for the value's existence first, so a single
        // missing entry gets its default and the others are still read.
        const auto flag = [&](const char* Name, bool Default) {
            const QString n = QString::fromLatin1(Name);
            return reg->ValueExists(n) ? reg->ReadBool(n) : Default;
        };
        const auto integer = [&](const char* Name, int32_t Default) {
            const QString n = QString::fromLatin1(Name);
            return reg->ValueExists(n) ? reg->ReadInteger(n) : Default;
        };
        const auto text = [&](const char* Name, const QString& Default) {
            const QString n = QString::fromLatin1(Name);
            return reg->ValueExists(n) ? reg->ReadString(n) : Default;
        };
        WF_WindowNames = uint16_t(integer("WF_WindowNames", 0));
        WF_WindowShortFolderNameLen = integer("WF_ShortFolderNameLen", 20);
        WF_WindowShortFileNameLen = integer("WF_ShortFileNameLen", 20);
        WF_WindowNameNumberForwardStr = text("WF_NumberForward", QString());
        WF_WindowNameNumberBackwardStr = text("WF_NumberBackward", QStringLiteral(" "));
        WF_WindowNameReadOnlyForwardStr = text("WF_ReadOnlyForward", QStringLiteral("★"));
        WF_WindowNameReadOnlyBackwardStr = text("WF_ReadOnlyBackward", QString());
        SelectQuitPopItem->setChecked(flag("SelectQuit", false));
        DeleteSelectMsgPopItem->setChecked(flag("DoConfirm_DeleteSelect", true));
        OpenByClickPopItem->setChecked(flag("DoOpenByClick", false));
        CloseByClickPopItem->setChecked(flag("DoCloseByClick", false));
        ConfirmSaveWhenClosePopItem->setChecked(flag("DoConfirmSaveWhenClose", true));
        // The default false means that the upper controls are in view.
        ControlBtnsShowing = flag("ControlBtnsShowing", false);
        const char* const names[] = {"ConfirmDelete_DoAll", "ConfirmDelete_DoNotAll", "ConfirmDelete_Define",
                                     "ConfirmDelete_Question", "ConfirmDelete_FileSet"};
        const bool defaults[] = {false, false, true, true, true};
        for (size_t i = 0; i < 5; ++i)
            ConfirmDeletePopItems[i]->setChecked(flag(names[i], defaults[i]));
        QFont f = ListView->font();
        f.setFamily(text("FontName", QStringLiteral("ＭＳ Ｐゴシック")));
        const int32_t size = integer("FontSize", 10);
        // Only 1 to 199 is taken. A font measured in pixels has the point size -1; RegisWrite_Set
        // stores that as it is, and it is passed over here so that the list keeps its size.
        if (size > 0 && size < 200) f.setPointSize(size);
        ListView->setFont(f);
    });
    // Stands after the ReportErrors call and not inside it, so the key is closed on the way out of
    // a failed read as well.
    reg->CloseKey();
}

void TWorkFilerForm::RegisWrite_Set() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    ReportErrors("WorkFilerF", "RegisWrite_Set", this, [&] {
        // The key is written afresh each time, so a value that is not written below is gone. A
        // setting added to RegisRead_Set must be added here too.
        reg->DeleteKey(SelfRegPath_Common);
        if (!reg->OpenKey(SelfRegPath_Common, true)) return;
        reg->WriteInteger(QStringLiteral("WF_WindowNames"), WF_WindowNames);
        reg->WriteInteger(QStringLiteral("WF_ShortFolderNameLen"), WF_WindowShortFolderNameLen);
        reg->WriteInteger(QStringLiteral("WF_ShortFileNameLen"), WF_WindowShortFileNameLen);
        reg->WriteString(QStringLiteral("WF_NumberForward"), WF_WindowNameNumberForwardStr);
        reg->WriteString(QStringLiteral("WF_NumberBackward"), WF_WindowNameNumberBackwardStr);
        reg->WriteString(QStringLiteral("WF_ReadOnlyForward"), WF_WindowNameReadOnlyForwardStr);
        reg->WriteString(QStringLiteral("WF_ReadOnlyBackward"), WF_WindowNameReadOnlyBackwardStr);
        reg->WriteBool(QStringLiteral("SelectQuit"), SelectQuit);
        reg->WriteBool(QStringLiteral("DoConfirm_DeleteSelect"), DoConfirm_DeleteSelect);
        reg->WriteBool(QStringLiteral("DoOpenByClick"), DoOpenByClick);
        reg->WriteBool(QStringLiteral("DoCloseByClick"), DoCloseByClick);
        reg->WriteBool(QStringLiteral("DoConfirmSaveWhenClose"), ShellDatas().DoConfirmSaveWhenClose);
        reg->WriteBool(QStringLiteral("ControlBtnsShowing"), ControlBtnsShowing);
        const char* const names[] = {"ConfirmDelete_DoAll", "ConfirmDelete_DoNotAll", "ConfirmDelete_Define",
                                     "ConfirmDelete_Question", "ConfirmDelete_FileSet"};
        // Same names in the same order as in RegisRead_Set; i is the index into ConfirmDelete.
        for (size_t i = 0; i < 5; ++i)
            reg->WriteBool(QString::fromLatin1(names[i]), ConfirmDelete[i]);
        reg->WriteInteger(QStringLiteral("FontSize"), ListView->font().pointSize());
        reg->WriteString(QStringLiteral("FontName"), ListView->font().family());
    });
    reg->CloseKey();
}

// Rebuilds the view from WorkFileListView; TakeListViewRows is the way back. Changes made in the
// view since the last take are lost here, so callers take the rows first, then change them, then
// refresh.
void TWorkFilerForm::RefreshListView() {
    // Clearing and selecting would send itemSelectionChanged, and TakeListViewRows would then copy
    // the half-restored selection over the rows that the loop below is still reading.
    const QSignalBlocker block(ListView);
    const int32_t top = ListView->verticalScrollBar()->value();
    ListView->clear();
    QList<QTreeWidgetItem*> items;
    for (const TRow& row : WorkFileListView) {
        QStringList texts{row.Caption};
        texts.append(row.SubItems);
        // Rows may have fewer texts than there are columns, as those added by ListOpenDocuments;
        // the missing ones become empty cells.
        while (texts.size() < kColumnCount)
            texts.append(QString());
        auto* item = new QTreeWidgetItem(texts);
        // The loop goes by column id and sets the alignment at the column's place in the view, so
        // right-aligned contents stay so after the columns are rearranged.
        for (int32_t c = 0; c < kColumnCount; ++c)
            if (RightAligned(c))
                item->setTextAlignment(WF_ItemOrders[size_t(c)], Qt::AlignRight | Qt::AlignVCenter);
        // An item without a check state shows no check box, so the boxes appear only while files
        // are being chosen for a multiple save.
        if (SaveFiles_Doing) item->setCheckState(0, row.Checked ? Qt::Checked : Qt::Unchecked);
        items.append(item);
    }
    // The items are added before they are selected, since an item that belongs to no view cannot
    // be selected.
    ListView->addTopLevelItems(items);
    for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i)
        items[i]->setSelected(WorkFileListView[size_t(i)].Selected);
    // NoUpdate moves the current row without touching the selection restored just above. An
    // ItemIndex outside the list leaves no current row.
    if (ItemIndex >= 0 && ItemIndex < items.size())
        ListView->setCurrentItem(items[ItemIndex], 0, QItemSelectionModel::NoUpdate);
    // Comes after the current row is set, because that can scroll the list.
    ListView->verticalScrollBar()->setValue(top);
    SortLabel->setText(SortCaption);
    SortLabel->adjustSize();
}

// Copies texts, order, selection and ticks from the view into WorkFileListView. The view wins: a
// cell changed in the rows alone is overwritten here unless RefreshListView has shown it first.
void TWorkFilerForm::TakeListViewRows() {
    // Different counts mean that the rows were added or removed and the view is not rebuilt yet.
    // With 5 rows and 4 items nothing is taken; otherwise the fifth row would be lost.
    if (!ListView || ListView->topLevelItemCount() != int(WorkFileListView.size())) return;
    std::vector<TRow> rows;
    rows.reserve(WorkFileListView.size());
    for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListView->topLevelItem(i);
        TRow row;
        row.Caption = item->text(0);
        for (int c = 1; c < kColumnCount; ++c)
            row.SubItems.append(item->text(c));
        row.Selected = item->isSelected();
        // Outside the multiple-save layout the items have no check boxes, so the earlier tick of
        // the same index is kept instead of being read as cleared.
        row.Checked =
            SaveFiles_Doing ? item->checkState(0) == Qt::Checked : WorkFileListView[size_t(i)].Checked;
        rows.push_back(row);
    }
    WorkFileListView = std::move(rows);
    ItemIndex = ListView->ItemIndex();
}

void TWorkFilerForm::ColumnClick(int32_t Column) {
    // Taken first, so that selection and ticks travel with their rows through the sort.
    TakeListViewRows();
    SortByColumn(Column);
    RefreshListView();
}

void TWorkFilerForm::Save_WF_Info() {
    if (!isVisible() || WorkFileListView.empty()) return;
    TakeListViewRows();
    TempSortCaption = SortCaption;
    const QTreeWidgetItem* top = ListView->itemAt(0, 0);
    // The top row is remembered by the text of its first cell, not by its index, so it can be
    // found again after the order has changed.
    TempTopItemCaption = top ? top->text(0) : QString();
    SelectItems.clear();
    for (const TRow& r : WorkFileListView)
        SelectItems.push_back(r.Selected);
    SelectItemCount = int32_t(SelectItems.size());
}

void TWorkFilerForm::Restore_WF_Info() {
    SortCaption = TempSortCaption;
    // The marks are restored by position, which makes sense only while the number of rows is
    // unchanged. With another count the present selection stays.
    if (SelectItemCount == int32_t(WorkFileListView.size()))
        for (size_t i = 0; i < WorkFileListView.size(); ++i)
            WorkFileListView[i].Selected = SelectItems[i];
    // Refreshed before the search for the top row, because the refresh replaces all items. If no
    // item has the remembered text, the list is not scrolled further.
    RefreshListView();
    for (int i = 0; i < ListView->topLevelItemCount(); ++i)
        if (ListView->topLevelItem(i)->text(0) == TempTopItemCaption) {
            ListView->scrollToItem(ListView->topLevelItem(i), QAbstractItemView::PositionAtTop);
            break;
        }
}

// After an ordinary minimising the former state returns. During a run (4 or more) the row of the
// current document is brought into view instead; the values between change nothing.
void TWorkFilerForm::Restore_WF_InfoA() {
    if (From_WF_Type == 0) {
        Restore_WF_Info();
    } else if (From_WF_Type >= 4) {
        const int32_t row = GetWorkFileListIndex(MirezaDatas().CurrentChildName);
        if (row >= 0) ListView->scrollToItem(ListView->topLevelItem(row));
    }
}

void TWorkFilerForm::SetItemIndex() {
    if (OtherAppWindowOpened) {
        // The mark serves one call only; the next one goes the usual way again.
        OtherAppWindowOpened = false;
        const int32_t row = GetWorkFileListIndex(MirezaDatas().CurrentChildName);
        for (size_t i = 0; i < WorkFileListView.size(); ++i)
            WorkFileListView[i].Selected = int32_t(i) == row;
        // If the current document is not in the list, the selection is cleared by the loop above
        // while ItemIndex stays as it was.
        if (row >= 0) ItemIndex = row;
    } else if (Created) {
        if (SortColumnIndex >= 0) {
            // Sorting again keeps the direction the user chose last.
            SortAscending[size_t(SortColumnIndex)] = !SortAscending[size_t(SortColumnIndex)];
            FFirstSort = false;
            SortByColumn(SortColumnIndex);
        }
        // The list may have become shorter since TempItemIndex was noted, so it is used only while
        // it still names a row.
        if (TempItemIndex >= 0 && size_t(TempItemIndex) < WorkFileListView.size()) ItemIndex = TempItemIndex;
    }
    RefreshListView();
}

QString TWorkFilerForm::GetTempCaption(const QString& ACaption) const {
    // A caption set for a special purpose is returned unchanged. Only the original one gets three
    // spaces and the current individual work folder behind it.
    if (ACaption != OriginalCaption) return ACaption;
    return ACaption + QStringLiteral("   ") + MirezaDatas().CurrentIndWorkDir;
}

// Works out the whole layout anew from the window size, SaveFiles_Doing and ControlBtnsShowing. It
// keeps no result of the call before, so it can be called at any change of these, and has to be.
void TWorkFilerForm::SetControlsWhenShowingCheck() {
    const int w = width(), h = height();
    // The page control's designed heights (60, 71 for a multiple save) hold a taller tab bar and
    // taller buttons of a larger font too.
    const int tabs = WFF_PageControl->tabBar()->sizeHint().height();
    // With a tab bar of 24 pixels the designed 60 holds (24 + 36). With 30 the page becomes 66 and
    // the multiple-save page 77, and the label row moves down to 6 + 66 + 6 = 78.
    const int pageH = std::max(60, tabs + 36), savePageH = std::max(71, tabs + 47);
    int row = 6 + pageH + 6;
    // The multiple-save layout has its own tab only.
    if (SaveFiles_Doing != (WFF_PageControl->indexOf(TabSheet5) >= 0)) {
        // Taking the tabs out and putting them in changes the current tab, and the signal would
        // run the handler that fills the check boxes.
        const QSignalBlocker block(WFF_PageControl);
        // Removes the pages without deleting them; the member pointers bring them back in the next
        // lines.
        WFF_PageControl->clear();
        QWidget* const sheets[] = {TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5};
        // A multiple save runs through index 4 only, the usual layout through 0 to 3.
        for (size_t i = SaveFiles_Doing ? 4 : 0; i < (SaveFiles_Doing ? 5u : 4u); ++i)
            WFF_PageControl->addTab(sheets[i], QString::fromUtf8(kSheetCaptions[i]));
    }
    if (SaveFiles_Doing) {
        for (QWidget* l : std::initializer_list<QWidget*>{ShowControl_LabelBtn, Menu1_LabelBtn,
                                                          Menu2_LabelBtn, Menu3_LabelBtn, Menu4_LabelBtn})
            l->hide();
        WFF_PageControl->show();
        WFF_PageControl->setGeometry(0, 6, w, savePageH);
        row = 6 + savePageH + 6;
    } else {
        for (QWidget* l : std::initializer_list<QWidget*>{ShowControl_LabelBtn, Menu1_LabelBtn,
                                                          Menu2_LabelBtn, Menu3_LabelBtn, Menu4_LabelBtn})
            l->show();
        // True means hidden, against the sound of the name; the label row then moves up to 8.
        if (ControlBtnsShowing) {
            WFF_PageControl->hide();
            // The hidden page is also moved above the top edge, but keeps the full width and
            // height.
            WFF_PageControl->setGeometry(0, -pageH, w, pageH);
            row = 8;
        } else {
            WFF_PageControl->show();
            WFF_PageControl->setGeometry(0, 6, w, pageH);
        }
    }
    int x = 8;
    // The row above the list is as high as its tallest label (18 pixels at the designed font).
    int rowH = std::max(18, SortLabel->height());
    for (QWidget* l :
         std::initializer_list<QWidget*>{SelectAll_LabelBtn, ShowControl_LabelBtn, Menu1_LabelBtn,
                                         Menu2_LabelBtn, Menu3_LabelBtn, Menu4_LabelBtn, ListLabel}) {
        // isHidden tells whether a label was hidden explicitly. isVisible would be false for all
        // of them while the window itself is not shown yet, as during the constructor.
        if (l->isHidden()) continue;
        l->move(x, row);
        // A label at 8 with a width of 60 puts the next one at 80; hidden labels take no room.
        x += l->width() + 12;
        rowH = std::max(rowH, l->height());
    }
    SortLabel->move(x + 8, row);
    CloseBtn->setGeometry(w - 26, row - 3, 22, rowH);
    HelpBtn->setGeometry(w - 52, row - 3, 22, rowH);
    // The list takes what remains. In a window lower than the controls the height is held at 0 and
    // does not become negative.
    ListView->setGeometry(0, row + rowH, w, std::max(0, h - row - rowH));
}

void TWorkFilerForm::HideWFFPageControl(bool Value) {
    // True hides the upper controls. The label's changed text follows the same value, so it offers
    // to show them while they are hidden.
    ControlBtnsShowing = Value;
    FLabelCaptionChanged = Value;
    ShowControl_LabelBtn->SetLabelCaptionChanged(Value);
    ShowControl_LabelBtn->ShowLabelButton();
    ShowControl_LabelBtn->adjustSize();
    ShowControl_LabelBtn->repaint();
    // Comes after the label is resized, because the places of the labels behind it depend on its
    // new width.
    SetControlsWhenShowingCheck();
}

void TWorkFilerForm::ShowPopupSection(int32_t K, const QPoint& Pos) {
    // One menu holds all sections, and only the visibility of its items is switched. Whether an
    // item is enabled is decided separately in SetPopupMenu_Enabled, which runs when the menu is
    // about to show.
    for (QAction* a : WorkFilerPopupMenu->actions()) {
        bool visible = a->property("Section").toInt() == K;
        // The individual work folder edit items are not for the multiple-save layout.
        if (SaveFiles_Doing && (a->objectName() == QStringLiteral("A_WorkDirEditPopItem") ||
                                a->objectName() == QStringLiteral("B_WorkDirEditPopItem")))
            visible = false;
        a->setVisible(visible);
    }
    WorkFilerPopupMenu->popup(Pos);
}

const std::vector<const char*>& TWorkFilerForm::RowPopItems() {
    // Items that need at least one row in the list. The names must match the object names given in
    // the constructor; SetPopupMenu_Enabled passes over a name it does not find.
    static const std::vector<const char*> names{
        "OpenPopItem",         "ClosePopItem",          "DeletePopItem",         "DeleteSelectPopItem",
        "RenamePopItem",       "SavePopItem",           "SearchPopItem",         "OpenSameFilePopItem",
        "ActiveFileInfoPopItem", "ShowFolderPopItem",   "M1_SelectWorkDirPopItem", "M2_SelectWorkDirPopItem",
        "OpenFileDirAllPopItem", "OpenFileDirPopItem",  "OpenFileDirExtPopItem", "CopyFileNamePopItem",
        "DelCheckOnPopItem",   "DelCheckOffPopItem"};
    return names;
}

// Works in two passes: first the row items are enabled or disabled by the list alone, then hold
// takes some of them away. The order matters, since the first pass would enable again what hold
// had disabled.
void TWorkFilerForm::SetPopupMenu_Enabled() {
    TakeListViewRows();
    for (const char* name : RowPopItems())
        if (QAction* a = WorkFilerPopupMenu->findChild<QAction*>(QString::fromLatin1(name))) {
            a->setProperty(kListItemNeedProperty, int(lnRows));
            a->setEnabled(!WorkFileListView.empty());
        }
    // While text windows are open and the instance is busy, the items that open, delete or mark
    // files wait; the file information and the name copy still serve a multiple save, and closing
    // is not for the multiple-save layout.
    const TMirezaDatas& d = MirezaDatas();
    // Both parts are needed: a busy instance without open text windows holds nothing back here.
    const bool busy = d.UseMDIChildCount > 0 && d.AppWorking;
    const auto hold = [this](const char* Name, bool Hold) {
        QAction* a = WorkFilerPopupMenu->findChild<QAction*>(QString::fromLatin1(Name));
        // Can only disable. With Hold false the item keeps the state it got from the list, so an
        // empty list stays decisive.
        if (a && Hold) a->setEnabled(false);
    };
    for (const char* name : {"OpenPopItem", "DeletePopItem", "DelCheckOnPopItem", "DelCheckOffPopItem",
                             "OpenFileDirAllPopItem", "OpenFileDirPopItem", "OpenFileDirExtPopItem"})
        hold(name, busy);
    for (const char* name : {"ActiveFileInfoPopItem", "CopyFileNamePopItem"})
        hold(name, busy && !SaveFiles_Doing);
    hold("ClosePopItem", SaveFiles_Doing);
    // The current entry's folders need a current entry.
    for (const char* name : {"M1_CurrentWorkDirPopItem", "M2_CurrentWorkDirPopItem"})
        if (QAction* a = WorkFilerPopupMenu->findChild<QAction*>(QString::fromLatin1(name)))
            a->setEnabled(!WorkDirComboBox->currentText().isEmpty());
    // The file-set items as the stored set and the open documents allow.
    if (TEditorMainForm* main = EditorMainForm()) main->CheckExistsFileSet();
}

void TWorkFilerForm::ShowPanel(TWorkFilerShowType ShowType, QWidget* Reference) {
    // Written even when the panel is already showing, while WorkFilerShowType below is not.
    WorkFilerDatas().TempWorkFilerShowType = ShowType;
    if (isVisible()) {
        // A showing panel keeps the place and the show type it was opened with.
        raise();
        activateWindow();
        return;
    }
    // Set before show(), because FormShow runs from there and reads the window position under the
    // name of this type.
    WorkFilerShowType = ShowType;
    StandardForm = Reference ? Reference : static_cast<QWidget*>(EditorMainForm());
    show();
    raise();
    activateWindow();
}

void TWorkFilerForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // A restore from the task bar shows the window again without showing the panel anew.
    if (!Event->spontaneous()) FormShow();
}

void TWorkFilerForm::FormShow() {
    Showing = true;
    // While the main window is being restored, or a save or search runs, the panel is shown as it
    // stands: no settings, columns or positions are read again.
    if ((Created && ShellDatas().RestoringMainWindow) || From_WF_Type >= 4) return;
    ReportErrors("WorkFilerF", "FormShow", this, [&] {
        Reset_From_WF_Direct_Closing(false);
        DidShow = true;
        if (SaveFiles_Doing) {
            // Each choosing starts without ticks, and with DoCheck false the first press of the
            // check button ticks.
            DoSaveFiles = DoCheck = false;
            for (TRow& r : WorkFileListView)
                r.Checked = false;
        }
        RegisRead_Set();
        // Filled at the first showing only; later showings keep the entries.
        if (WorkDirComboBox->count() == 0) FillWorkDirComboBox();
        LoadWF_ColumnInfos();
        // Only if the list has not been built yet by an activation or an earlier showing.
        if (!FWorkFileFolderOpened && !Created) SetWorkFileListViewA();
        ChangeWindowNames();
        // For a multiple save the chosen rows stay selected.
        if (!Created && !ShellDatas().SaveFilesMode) {
            const int32_t row = GetWorkFileListIndex(MirezaDatas().CurrentChildName);
            // The current document's row if it is listed, otherwise the first one, and -1 for an
            // empty list, which then selects nothing.
            const int32_t pick = row >= 0 ? row : WorkFileListView.empty() ? -1 : 0;
            for (size_t i = 0; i < WorkFileListView.size(); ++i)
                WorkFileListView[i].Selected = int32_t(i) == pick;
            ItemIndex = pick;
            // Stays false when the first showing is for a multiple save, so the first ordinary
            // showing still makes this choice of a row.
            Created = true;
        }
        RefreshListView();
        // Each date column is formatted from its raw column with its own types.
        for (int32_t k = 0; k < kTimeColumnCount; ++k)
            SetTimeColumn(ListView, k, k, WF_ColumnInfos, WF_YearTypes, WF_HourTypes);
        // SetTimeColumn has written the formatted dates into the view only. They are taken over
        // into the rows here, or the next RefreshListView would bring back the old texts.
        TakeListViewRows();
        ReadPosSize(WorkFilerShowTypeName(WorkFilerShowType), 750, 400, true, true);
        // The stored size has just been applied, so the controls are laid out for it now.
        SetControlsWhenShowingCheck();
        // Width 0 means that the column is hidden, and adjusting it would bring it back into view.
        if (ListColumnWidth(ListView, 0) > 0) AdjustListViewColumnWidth(ListView, 0);
        ListView->horizontalScrollBar()->setValue(0);
        ListView->setFocus();
    });
}

void TWorkFilerForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
    if (Event->type() != QEvent::WindowStateChange) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(Event);
    // Maximised or restored, the controls follow the new size.
    if (!isMinimized()) SetControlsWhenShowingCheck();
    // The state is noted when the window goes down and put back when it comes up again. For a
    // multiple save showNormal waits on a zero timer, so that it runs after this change has been
    // handled.
    if (isMinimized()) {
        Save_WF_Info();
        // A multiple save keeps the panel in view.
        if (SaveFiles_Doing) QTimer::singleShot(0, this, [this] { showNormal(); });
    } else if (change->oldState() & Qt::WindowMinimized) {
        Restore_WF_InfoA();
    }
}

void TWorkFilerForm::resizeEvent(QResizeEvent* Event) {
    TDlgForm::resizeEvent(Event);
    // The tabs, the list and the buttons follow every size the window takes.
    SetControlsWhenShowingCheck();
}

void TWorkFilerForm::FormActivate() {
    // Opening work files can activate the panel again and again; the list is left alone until that
    // is over.
    if (ShellDatas().WorkFilesOpening) return;
    ReportErrors("WorkFilerF", "FormActivate", this, [&] {
        SetControlsWhenShowingCheck();
        RegisWrite_Active(OwnAppHandle());
        // A running serial replacement keeps its own title, and the multiple-save layout keeps the
        // one ShowModal_SaveFiles gave it.
        if (SerialReplaceRunning())
            setWindowTitle(GetCaption(QStringLiteral("置換 - ベルダファイラー - 選択 ： 実行中...")));
        else if (!SaveFiles_Doing)
            setWindowTitle(GetCaption(GetTempCaption(TempCaption)));
        SetWorkFileListViewB();
        if (DidShow) {
            if (SaveFiles_Doing) {
                WFF_PageControl->setCurrentWidget(TabSheet5);
            } else {
                // The detour over the third tab is intended: changing to it sends currentChanged,
                // whose handler fills the check boxes, and the first tab then comes to the front.
                // It happens once per showing, by DidShow.
                WFF_PageControl->setCurrentWidget(TabSheet3);
                WFF_PageControl->setCurrentWidget(TabSheet1);
            }
        }
        RefreshListView();
        ListView->setFocus();
        FWorkFileFolderOpened = true;
        DidShow = false;
    });
}

void TWorkFilerForm::closeEvent(QCloseEvent* Event) {
    if (From_WF_Type >= 4) {
        // A multiple save or a search over work files runs: closing asks whether to stop it.
        Event->ignore();
        Skip_Stop_Process(2);
        return;
    }
    TDlgForm::closeEvent(Event);
}

void TWorkFilerForm::done(int Result) {
    // Every way of closing (the close button, the title bar, Escape) passes here.
    if (From_WF_Type >= 4) return;
    // Stores the settings before the base class ends the dialog, while the window still has its
    // size and place.
    FormClose();
    TDlgForm::done(Result);
}

void TWorkFilerForm::FormClose() {
    QApplication::restoreOverrideCursor();
    Timer1->stop();
    Dragging = false;
    ShellDatas().WorkFileViewing = false;
    ShellDatas().WorkFilerClosing = false;
    Msg_CanOperateWFF = true;
    // The last changes in the view are taken over before settings and columns are written.
    TakeListViewRows();
    RegisWrite_Set();
    SaveWF_ColumnInfos();
    // Same name as in ReadPosSize at the showing, so each show type finds its own place again.
    WritePosSize(WorkFilerShowTypeName(WorkFilerShowType));
}

void TWorkFilerForm::hideEvent(QHideEvent* Event) {
    TDlgForm::hideEvent(Event);
    Showing = false;
    Dragging = false;
    Reset_From_WF_Direct_Closing(false);
}

bool TWorkFilerForm::eventFilter(QObject* Watched, QEvent* Event) {
    // S or W in the folder box's open list shows the folders of the highlighted entry; in the box's
    // text the letters are typed.
    if (WorkDirComboBox && Watched == WorkDirComboBox->view() && Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        const bool letter = key->key() == Qt::Key_S || key->key() == Qt::Key_W;
        // Only Shift, Ctrl and Alt count, so other flags such as the keypad's do not get in the
        // way.
        const bool plain = (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
        const int32_t index = WorkDirComboBox->view()->currentIndex().row();
        if (letter && plain && index >= 0) {
            // The text is fetched while the list is still open; the index comes from its
            // highlighted row, which may differ from the box's current entry.
            const QString entry = WorkDirComboBox->itemText(index);
            WorkDirComboBox->hidePopup();
            ReportErrors("WorkFilerF", "WorkDirComboBoxKeyDown", this, [&] {
                TempIndWorkDirListEditShowType = iwdleWorkFiler;
                TempStandardForm_IndWorkDirListEdit = this;
                ConfirmIndWorkDirName(entry, this);
            });
            return true;
        }
    }
    // A click on the folder label, or the right button released on the window's upper controls,
    // opens the individual work folder list.
    if (Event->type() == QEvent::MouseButtonRelease && !SaveFiles_Doing) {
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        const bool plain = mouse->modifiers() == Qt::NoModifier;
        // The label is recognised by its object name, since no member points to it; renaming it in
        // the constructor would end the click.
        const bool label = Watched->objectName() == QStringLiteral("WorkDirLabel") &&
                           mouse->button() == Qt::LeftButton;
        const bool upper = (Watched == this || Watched == WFF_PageControl || Watched == WFF_PageControl->tabBar()) &&
                           mouse->button() == Qt::RightButton;
        if (plain && (label || upper)) {
            ReportErrors("WorkFilerF", "WorkFolder_Edit", this, [&] { WorkFolder_Edit(1); });
            // Consumed, so the release causes nothing further in the control it was meant for.
            return true;
        }
    }
    if (Watched == ListView && Event->type() == QEvent::KeyPress) {
        bool handled = false;
        ReportErrors("WorkFilerF", "WorkFileListViewKeyDown", this, [&] {
            auto* key = static_cast<QKeyEvent*>(Event);
            WorkFileListViewKeyDown(key);
            // The key handler reports through the event: accepted means used, and the list never
            // sees the key. After an error handled stays false and the list treats the key itself.
            handled = key->isAccepted();
        });
        if (handled) return true;
    }
    if (Watched == ListView && Event->type() == QEvent::KeyRelease) {
        TakeListViewRows();
        // Moving by keyboard also changes the row that a later click is compared with in
        // WorkFileListViewMouseDown.
        TempItemIndex = ListView->ItemIndex();
    }
    // Mouse events are looked at but not consumed, so the list still does its own selecting. Only
    // a drag event that was taken ends here.
    if (Watched == ListView->viewport()) {
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
            ReportErrors("WorkFilerF", "WorkFileListViewMouseDown", this,
                         [&] { WorkFileListViewMouseDown(static_cast<QMouseEvent*>(Event)); });
            break;
        case QEvent::MouseButtonRelease:
            ReportErrors("WorkFilerF", "WorkFileListViewMouseUp", this,
                         [&] { WorkFileListViewMouseUp(static_cast<QMouseEvent*>(Event)); });
            break;
        case QEvent::MouseButtonDblClick:
            // Only noted here; the opening or closing happens when the button is released.
            if (!SaveFiles_Doing) ListDoubleClicked = true;
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop: {
            bool taken = false;
            ReportErrors("WorkFilerF", "WorkFileListViewDragDrop", this,
                         [&] { taken = WorkFileListViewDragEvent(Event); });
            if (taken) return true;
            break;
        }
        default:
            break;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}

bool TWorkFilerForm::IsActiveRow(int32_t Row) const {
    // The mark is compared as text, so it must be the same character that ListOpenDocuments
    // writes.
    return Cell(Row, kOpenColumn) == QStringLiteral("●");
}

void TWorkFilerForm::WorkFileListViewMouseDown(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton || Event->modifiers() != Qt::NoModifier || Dragging ||
        SaveFiles_Doing)
        return;
    const QTreeWidgetItem* item = ListView->itemAt(Event->position().toPoint());
    const int32_t row = item ? ListView->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
    // Only a click on the row that already is the current one opens or closes it.
    if (row < 0 || row != TempItemIndex) return;
    if (DidOpenByClick || DidCloseByClick) {
        // The previous click has already acted and its mark was not yet used up; this press only
        // clears it, so a quick second press does not undo the first.
        DidOpenByClick = DidCloseByClick = false;
    } else if (DoCloseByClick && IsActiveRow(row)) {
        Reset_From_WF_Direct_Closing(true);
        // Set before the call, so that the mark already stands if the release arrives while the
        // file is being closed.
        DidCloseByClick = true;
        CloseWorkFile();
    } else if (DoOpenByClick && !IsActiveRow(row)) {
        DidOpenByClick = true;
        OpenWorkFile();
    }
}

void TWorkFilerForm::WorkFileListViewMouseUp(QMouseEvent* Event) {
    if (Dragging) return;
    TakeListViewRows();
    if (DidOpenByClick || DidCloseByClick) {
        // The press has opened or closed the file, so the release does nothing more. Without this
        // a double click would switch the same file back.
        DidOpenByClick = DidCloseByClick = false;
    } else if (ListDoubleClicked) {
        ListDoubleClicked = false;
        const auto selected = std::count_if(WorkFileListView.begin(), WorkFileListView.end(),
                                            [](const TRow& r) { return r.Selected; });
        // A double click acts on exactly one selected row and without modifier keys; with several
        // rows selected it is dropped.
        if (!SaveFiles_Doing && selected == 1 && Event->modifiers() == Qt::NoModifier && ItemIndex >= 0) {
            if (IsActiveRow(ItemIndex)) {
                Reset_From_WF_Direct_Closing(true);
                CloseWorkFile();
            } else {
                OpenWorkFile();
            }
        }
    }
    // Comes last, so that the next press is compared with the row this click ended on.
    TempItemIndex = ListView->ItemIndex();
}

bool TWorkFilerForm::WorkFileListViewDragEvent(QEvent* Event) {
    switch (Event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Enter and move events are both derived from QDropEvent, so one cast serves the two
        // cases.
        auto* drag = static_cast<QDropEvent*>(Event);
        // Drags from elsewhere are left to the base class and do not set Dragging.
        if (drag->source() != ListView) return false;
        Dragging = true;
        bool accept = false;
        ListView_DragOver(ListView, int(drag->position().x()), int(drag->position().y()), accept, Timer1,
                          DragScrollCode);
        drag->setDropAction(Qt::MoveAction);
        drag->accept();
        return true;
    }
    case QEvent::DragLeave:
        // Ends the scrolling that a drag near the edge may have started; without it the list could
        // go on scrolling after the pointer has left.
        ListView_DragDrop_Reset(Timer1, DragScrollCode);
        Dragging = false;
        return false;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(Event);
        ListView_DragDrop_Reset(Timer1, DragScrollCode);
        Dragging = false;
        // Rows of this list only; a drop without a known source counts when it carries rows.
        const bool rows =
            drop->source() == ListView ||
            (!drop->source() && drop->mimeData() &&
             drop->mimeData()->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist")));
        if (!rows) return false;
        // The numbers stay with their files: they are renumbered only on request.
        const QPoint p = drop->position().toPoint();
        if (ListView_DragDrop(ListView, ListView, p.x(), p.y(), true, drop->modifiers())) {
            TakeListViewRows();
            TempItemIndex = ItemIndex;
            // The order is now the user's own. With -1 SetItemIndex does not sort the list again
            // and the moved rows stay where they were dropped.
            SortColumnIndex = -1;
        }
        // The rows are moved here; the view must not move them again.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    default:
        return false;
    }
}

void TWorkFilerForm::WorkFileListViewKeyDown(QKeyEvent* Event) {
    const Qt::KeyboardModifiers mods =
        Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool none = mods == Qt::NoModifier, ctrl = mods == Qt::ControlModifier;
    const int key = Event->key();
    // Key events arrive accepted. Ignoring this one first lets every early return below mean "not
    // used", which eventFilter reads from the event.
    Event->ignore();
    if (key == Qt::Key_F1) {
        HelpBtn->click();
        Event->accept();
        return;
    }
    if (SaveFiles_Doing) {
        // Choosing what to save: select all, and tick the selected rows or every row.
        if (key == Qt::Key_A && ctrl) {
            ListView->selectAll();
        } else if (key == Qt::Key_C && (none || ctrl)) {
            // Takes the selection before the ticks are changed. Plain C changes the selected rows,
            // Ctrl+C all rows; DoCheck is shared with the check button, so key and button take
            // turns.
            TakeListViewRows();
            DoCheck = !DoCheck;
            for (TRow& r : WorkFileListView)
                if (ctrl || r.Selected) r.Checked = DoCheck;
            RefreshListView();
        } else {
            // Other keys are left unused here, so the keys that open, close or delete files have
            // no effect while files are being chosen.
            return;
        }
        TakeListViewRows();
        Event->accept();
        return;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    TakeListViewRows();
    if (enter && none) {
        // Enter acts by the current row: an open file is closed, anything else opens the selected
        // rows.
        if (ItemIndex >= 0 && IsActiveRow(ItemIndex)) {
            Reset_From_WF_Direct_Closing(true);
            CloseWorkFile();
        } else {
            OpenWorkFiles();
        }
    } else if (enter && ctrl) {
        CloseWorkFiles();
    } else if (key == Qt::Key_Delete && (none || ctrl)) {
        // Nothing to delete; the key stays unused and goes on to the list.
        if (WorkFileListView.empty()) return;
        if (none)
            DeleteWorkFile();
        else
            DeleteSelectItems();
    } else if (key == Qt::Key_A && none) {
        OpenFile_DirAll();
    } else if (key == Qt::Key_A && ctrl) {
        ListView->selectAll();
    } else if (key == Qt::Key_A && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        // The three forms of A are told apart by their modifiers: alone it opens files, with Ctrl
        // it selects all, with Ctrl and Shift it clears the selection.
        ListView->ClearSelectionEx();
    } else if (!none) {
        // Below this point only plain letters remain, so no branch there has to test the
        // modifiers.
        return;
    } else if (key == Qt::Key_B) {
        OpenFile_DirExt();
    } else if (key == Qt::Key_C) {
        CloseWorkFiles();
    } else if (key == Qt::Key_D || key == Qt::Key_U) {
        if (key == Qt::Key_D)
            ListView_Down(ListView, true);
        else
            ListView_Up(ListView, true);
    } else if (key == Qt::Key_F) {
        DiskSearchFrom_WF();
    } else if (key == Qt::Key_H) {
        OpenWorkFiles();
    } else if (key == Qt::Key_N) {
        Rename();
    } else if (key == Qt::Key_O) {
        OpenFile_Same();
    } else if (key == Qt::Key_S) {
        SaveBtnClick();
    } else {
        return;
    }
    // The commands may have moved, added or removed rows in the view, so the rows are taken again
    // before the key is reported as used.
    TakeListViewRows();
    Event->accept();
}

void TWorkFilerForm::keyPressEvent(QKeyEvent* Event) {
    // E presses the focused button or check box of the upper controls.
    if (Event->key() == Qt::Key_E && !SaveFiles_Doing &&
        !(Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        // A disabled or hidden button is passed over and the key goes on to the base class,
        // instead of being used up by a click without effect.
        if (auto* b = qobject_cast<QAbstractButton*>(focusWidget()); b && b->isEnabled() && b->isVisible()) {
            b->click();
            Event->accept();
            return;
        }
    }
    // F1 on the upper controls opens the help as on the list.
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        HelpBtn->click();
        Event->accept();
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

void TWorkFilerForm::Control_Enabled(bool AEnabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{WFF_PageControl, SelectAll_LabelBtn, ShowControl_LabelBtn,
                                                      Menu1_LabelBtn, Menu2_LabelBtn, Menu3_LabelBtn,
                                                      Menu4_LabelBtn, HelpBtn})
        if (w) w->setEnabled(AEnabled);
    // Left enabled throughout a run, because closing the panel is how the user asks to stop it.
    // The list is not switched here either.
    if (CloseBtn) CloseBtn->setEnabled(true);
}

void TWorkFilerForm::Start_DiskSearchFrom_WF() {
    Control_Enabled(false);
}

void TWorkFilerForm::Stop_DiskSearchFrom_WF() {
    // Undoes Start_DiskSearchFrom_WF and also clears the run type, after which closeEvent and done
    // let the panel close again. SaveFiles calls it on every way out.
    Control_Enabled(true);
    From_WF_Type = 0;
}

void TWorkFilerForm::ModifyColumnWidthItemClick() {
    if (TEditorMainForm* main = EditorMainForm()) main->ModifyColumnWidth(ListView);
}

void TWorkFilerForm::RenumberItemClick() {
    if (MessageDlgCenterPos(QStringLiteral("「No」振り直し\r\n\r\n　実行しますか ?"), mtConfirmation, mbYesNo,
                            mbNo, this) != mrYes)
        return;
    TakeListViewRows();
    // Numbers from 1 in the order now on screen: the row at index 0 gets "1". The question before
    // it has No as its default, since the old numbers are not kept.
    for (size_t i = 0; i < WorkFileListView.size(); ++i)
        SetCell(int32_t(i), kNoCol, QString::number(i + 1));
    // Rows numbered in their present order are in order of No, and the label above the list says
    // so.
    SortCaption = QStringLiteral("▼ No");
    RefreshListView();
}

void TWorkFilerForm::ShowItemsItemClick() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    // Taken before the dialog gets the view, so that the rows match what it is about to rearrange.
    TakeListViewRows();
    ListViewItemsDatas().TempListViewItemsShowType = lvisWorkFiler;
    ListViewItemsDatas().TempStandardForm_LVItems = this;
    main->ShowSetListViewItemsForm(this, kTitle, WF_ItemOrders, &WF_ColumnInfos, kStoredColumnCount, ListView,
                                   kRegName);
    if (TListViewItemsForm* form = ListViewItemsDatas().ListViewItemsForm) {
        // The dialog form can be the same object at each opening. Without removing the former
        // connection every opening would add another, and one change would be handled several
        // times.
        disconnect(form, &TListViewItemsForm::Applied, this, nullptr);
        connect(form, &TListViewItemsForm::Applied, this, [this](QTreeView* View) {
            // The signal names the view it was applied to; changes to other lists are none of this
            // panel's business.
            if (View == ListView) TakeListViewRows();
        });
    }
}

void TWorkFilerForm::ShowTimesItemClick() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    TakeListViewRows();
    ListViewTimesDatas().TempListViewTimesShowType = lvtsWorkFiler;
    ListViewTimesDatas().TempStandardForm_LVTimes = this;
    main->ShowSetListViewTimesForm(this, kTitle, WF_HourTypes, WF_YearTypes, &WF_ColumnInfos,
                                   kTimeColumnCount, kStoredColumnCount, ListView, kRegName);
    if (TListViewTimesForm* form = ListViewTimesDatas().ListViewTimesForm) {
        // As for the items dialog, the old connection goes first so that only one remains.
        disconnect(form, &TListViewTimesForm::Applied, this, nullptr);
        connect(form, &TListViewTimesForm::Applied, this, [this](QTreeView* View) {
            // The dialog reformats the dates in the view, and the rows must take them over before
            // the next RefreshListView.
            if (View == ListView) TakeListViewRows();
        });
    }
}

void TWorkFilerForm::FileNamePosItemClick() {
    ReportErrors("WorkFilerF", "FileNamePosPopItemClick", this, [&] {
        // The dialog works on this copy; the panel's own lengths and strings are replaced only
        // after it reports a change.
        TWindowNameSetting s{TWindowNames::FromRaw(WF_WindowNames),
                             WF_WindowShortFolderNameLen,
                             WF_WindowShortFileNameLen,
                             WF_WindowNameNumberForwardStr,
                             WF_WindowNameNumberBackwardStr,
                             WF_WindowNameReadOnlyForwardStr,
                             WF_WindowNameReadOnlyBackwardStr};
        const bool changed = EditWindowNameSetting(this, wnsWorkFiler, QStringLiteral("WorkFilerF"),
                                                   QStringLiteral("FileNamePosPopItemClick"), s);
        WF_WindowNames = s.Names.ToRaw();
        if (!changed) return;
        WF_WindowShortFolderNameLen = s.ShortFolderNameLen;
        WF_WindowShortFileNameLen = s.ShortFileNameLen;
        WF_WindowNameNumberForwardStr = s.NumberForward;
        WF_WindowNameNumberBackwardStr = s.NumberBackward;
        WF_WindowNameReadOnlyForwardStr = s.ReadOnlyForward;
        WF_WindowNameReadOnlyBackwardStr = s.ReadOnlyBackward;
        // The order and selection of the view are taken first; ChangeWindowNames then builds the
        // names with the new settings, and the refresh shows them.
        TakeListViewRows();
        ChangeWindowNames();
        RefreshListView();
        // Written at once and not only at closing, since FormShow reads the settings from the
        // registry again and would bring back the old ones.
        RegisWrite_Set();
    });
}

void TWorkFilerForm::FontItemClick() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    ControlFontDatas().TempControlFontShowType = cfsWorkFiler;
    ControlFontDatas().TempStandardForm_ControlFont = this;
    // The dialog gets the list itself. No field of the panel keeps the font; RegisWrite_Set reads
    // family and size from the list when the settings are stored.
    main->ShowSetControlFontForm(this, kTitle, nullptr, ListView, ListView, kRegName);
}
