/*
 * Lets the user choose a folder in a tree, with the entries of that folder listed beside it, and
 * hands the choice back in SelectDir with FolderResult set. SetTreePath moves the tree's selection
 * without listing anything; DoSelectFolder lists the folder through ShowFolderName and
 * Search_Files and records it in the history that GoBack and GoAhead walk. ShowFolderName skips
 * the folder already in TempSelectedFolder, so code that needs a fresh listing clears that first.
 * Listing, expanding and collapsing handle events while they run: DoType tells which one is at
 * work (0 for none), and setting it to 0 stops them. Settings are read when the window is first
 * shown and written in done.
 */
#include "FolderF.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "documents/FileViewerF.h"
#include "foundation/ListViewWiring.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/M_SysUtils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/M_WinUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "settings/ControlFontF.h"
#include "settings/GetStringF.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Commands.h"
#include "shell/EditorMainF_DiskSearchFiles.h"
#include "shell/EditorMainF_Help.h"
#include "shell/EditorMainF_Open.h"
#include "shell/Mireza_SmallDialogs.h"
#include "tools/ListEditF.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewLayout.h"
#include "tools/ListViewTimesF.h"
#include "tools/M_FolderEx.h"
#include "foundation/DataFolderNames.h"

namespace {

constexpr const char* kUnit = "FolderF";
const QString kCrLf = QStringLiteral("\r\n");
const QString kComboFile = QStringLiteral("SelectFolderNameComboBox.cbl");
const QString kLayoutFile = DataFolderNames::FileShellLayout;
// Least widths of the two panes. The constructor sets them on the widgets, and regisRead applies
// them again to the widths it works out from the registry.
constexpr int kTreeMin = 50, kListMin = 100;
// The viewer's show type for a file of this window: its place is kept under "FolderDlg".
constexpr uint8_t vfFolderDlg = 29;

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    // A push button in a dialog is normally auto-default and would take Enter while it has the
    // focus. Turning that off leaves Enter to the default button, OKBtn.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* Check(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* c = new QCheckBox(Caption, Parent);
    c->setObjectName(QString::fromLatin1(Name));
    return c;
}

// The shortcut set here acts in the whole window unless its context is narrowed later, as the
// constructor does for the tree's actions.
QAction* Item(QMenu* Menu, const char* Name, const QString& Caption, const QKeySequence& Key = {}) {
    QAction* a = Menu->addAction(Caption);
    a->setObjectName(QString::fromLatin1(Name));
    if (!Key.isEmpty()) a->setShortcut(Key);
    return a;
}

// The two parts are joined as they stand, so GetComboBoxListDir has to return a path ending in its
// separator.
QString comboFilePath() {
    return GetComboBoxListDir() + kComboFile;
}

// Looks at Shift, Ctrl and Alt alone. The keypad modifier does not count, so Enter on the keypad
// passes like the main one.
bool noModifiers(Qt::KeyboardModifiers M) {
    return !(M & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

// Strips trailing slashes so that two spellings of a folder compare equal: "/home/u//" becomes
// "/home/u". The size test keeps the root, since "/" must not turn into an empty path.
QString withoutSlash(QString Dir) {
    while (Dir.size() > 1 && Dir.endsWith(u'/'))
        Dir.chop(1);
    return Dir;
}

// "/", the home folder and the mount points: folders that are never renamed.
bool IsFixedFolder(const QString& Dir) {
    const QString dir = withoutSlash(Dir);
    if (dir == QStringLiteral("/") || dir == withoutSlash(QDir::homePath())) return true;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (withoutSlash(v.rootPath()) == dir) return true;
    return false;
}

} // namespace

// Gives the name AskStop puts into its question for a DoType value. The value 0, no work running,
// has no name and gives an empty string.
QString FolderJobName(uint8_t DoType) {
    switch (DoType) {
    case 1:
        return QStringLiteral("ファイル検索");
    case 2:
        return QStringLiteral("フォルダツリーの展開");
    case 3:
        return QStringLiteral("フォルダツリーの折りたたみ");
    default:
        return {};
    }
}

// Builds the widgets, menus and connections, loads the folder-name list and leaves the window
// without a folder. The start folder, sizes and check boxes come later, in showEvent, so a caller
// can set its fields between construction and showing.
TFolderForm::TFolderForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("FolderForm"));
    setWindowTitle(QStringLiteral("フォルダーの参照"));
    SetSelfRegPath(QStringLiteral("Folder"));
    // The order here is the logical column order used by SetListViewCell and ListViewCell: 0
    // number, 1 kind, 2 name, 3 size, 4 time text, 5 the time as a plain number. Column 5 has
    // width 0 and stays out of sight.
    FS_ColumnInfos = {
        {Qt::AlignLeft, QStringLiteral("No"), 35},       {Qt::AlignLeft, QStringLiteral("種類"), 50},
        {Qt::AlignLeft, QStringLiteral("名前"), 150},    {Qt::AlignRight, QStringLiteral("サイズ"), 100},
        {Qt::AlignLeft, QStringLiteral("更新日時"), 80}, {Qt::AlignLeft, QStringLiteral("更新日時A"), 0}};

    // The folder tree.
    model_ = new QFileSystemModel(this);
    model_->setRootPath(QStringLiteral("/"));
    FolderShellTreeView = new QTreeView(this);
    FolderShellTreeView->setObjectName(QStringLiteral("FolderShellTreeView"));
    FolderShellTreeView->setModel(model_);
    // The model also offers columns besides the name; the tree shows column 0 and hides the rest.
    for (int c = 1; c < model_->columnCount(); ++c)
        FolderShellTreeView->hideColumn(c);
    FolderShellTreeView->header()->hide();
    FolderShellTreeView->setMinimumWidth(kTreeMin);
    FolderShellTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The file list.
    FileListView = new TM_ListView(this);
    FileListView->setObjectName(QStringLiteral("FileListView"));
    FileListView->setColumnCount(6);
    SetListColumnsFromInfos(FileListView, FS_ColumnInfos);
    // One sort kind per logical column, in the same order as FS_ColumnInfos. Adding or moving a
    // column means changing both lists, and the cells written in Search_Files.
    const TSortItemType kinds[] = {siInteger, siFileName, siFileName, siInteger, siTime, siDecimal};
    SetColumnTypesFromOrders(FileListView, FS_ItemOrders, kinds);
    FileListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FileListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FileListView->setMinimumWidth(kListMin);
    FileListView->setContextMenuPolicy(Qt::CustomContextMenu);
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setHandleWidth(6);
    // Without this, dragging the handle far enough would fold a pane away to nothing in spite of
    // its minimum width.
    Splitter->setChildrenCollapsible(false);
    Splitter->addWidget(FolderShellTreeView);
    Splitter->addWidget(FileListView);

    FolderNameComboBox = new QComboBox(this);
    FolderNameComboBox->setObjectName(QStringLiteral("FolderNameComboBox"));
    FolderNameComboBox->setEditable(true);
    FolderNameComboBox->setMaxVisibleItems(20);
    // Enter in the edit field must not add the text to the list by itself. Folders enter it
    // through SetTopItem_ComboBox, on OK and when the window closes.
    FolderNameComboBox->setInsertPolicy(QComboBox::NoInsert);
    auto* nameLabel = new QLabel(QStringLiteral("フォルダ名(&T)"), this);
    nameLabel->setBuddy(FolderNameComboBox);
    auto* treeLabel = new QLabel(QStringLiteral("フォルダ(&G)"), this);
    treeLabel->setBuddy(FolderShellTreeView);
    FileLabel = new QLabel(QStringLiteral("ファイル(&K)"), this);
    FileLabel->setBuddy(FileListView);
    SortLabel = new QLabel(this);
    SortLabel->setObjectName(QStringLiteral("SortLabel"));
    FolderNameListEditBtn = Button(this, "FolderNameListEditBtn", QStringLiteral("…"));
    GoBackBtn = Button(this, "GoBackBtn", QStringLiteral("←"));
    GoAheadBtn = Button(this, "GoAheadBtn", QStringLiteral("→"));
    OKBtn = Button(this, "OKBtn", QStringLiteral("OK(&/)"));
    OKBtn->setDefault(true);
    OKABtn = Button(this, "OKABtn", QStringLiteral("OK(&Y)"));
    CancelBtn = Button(this, "CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"));
    ExplorerBtn = Button(this, "ExplorerBtn", QStringLiteral("Explorer(&U)"));
    CreateBtn = Button(this, "CreateBtn", QStringLiteral("新規作成(&V)"));
    ShowFileListViewBtn = Button(this, "ShowFileListViewBtn", QStringLiteral("&Hide"));
    RootCheck = Check(this, "RootCheck", QStringLiteral("ルートで開く (&I)"));
    HiddenFolderCheck = Check(this, "HiddenFolderCheck", QStringLiteral("隠しフォルダ (&J)"));
    HiddenFileCheck = Check(this, "HiddenFileCheck", QStringLiteral("隠しファイル (&L)"));

    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(FolderNameComboBox, 1);
    nameRow->addWidget(FolderNameListEditBtn);
    nameRow->addWidget(GoBackBtn);
    nameRow->addWidget(GoAheadBtn);
    layout->addLayout(nameRow);
    auto* labels = new QHBoxLayout;
    labels->addWidget(treeLabel);
    labels->addWidget(HiddenFolderCheck);
    labels->addStretch(1);
    labels->addWidget(FileLabel);
    labels->addWidget(SortLabel);
    labels->addWidget(HiddenFileCheck);
    layout->addLayout(labels);
    layout->addWidget(Splitter, 1);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(ExplorerBtn), static_cast<QWidget*>(RootCheck),
                       static_cast<QWidget*>(CreateBtn), static_cast<QWidget*>(ShowFileListViewBtn)})
        buttons->addWidget(w);
    buttons->addStretch(1);
    for (QPushButton* b : {OKBtn, OKABtn, CancelBtn, HelpBtn})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    resize(833, 510);

    // The tree's menu.
    TreePopupMenu = new QMenu(this);
    TreePopupMenu->setObjectName(QStringLiteral("TreePopupMenu"));
    QAction* ok = Item(TreePopupMenu, "OKPopItem", QStringLiteral("OK(&O)"));
    QAction* explorer = Item(TreePopupMenu, "ExplorerPopItem", QStringLiteral("Explorer(&J)"), Qt::Key_F8);
    QAction* explorerRoot =
        Item(TreePopupMenu, "ExplorerRootPopItem", QStringLiteral("Explorer:ルートで開く(&N)"));
    QAction* folderProperty = Item(TreePopupMenu, "FolderPropertyPopItem", QStringLiteral("プロパティ(&L)"));
    TreePopupMenu->addSeparator();
    QAction* create = Item(TreePopupMenu, "CreatePopItem", QStringLiteral("新規作成(&Y)"),
                           QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction* rename = Item(TreePopupMenu, "RenamePopItem", QStringLiteral("名前変更(&H)"),
                           QKeySequence(Qt::CTRL | Qt::Key_C));
    TreePopupMenu->addSeparator();
    QAction* expand = Item(TreePopupMenu, "ExpandPopItem", QStringLiteral("展開(&I)"));
    QAction* collapse = Item(TreePopupMenu, "CollapsePopItem", QStringLiteral("折りたたむ(&K)"));
    QAction* refreshNode =
        Item(TreePopupMenu, "RefreshSelectPopItem", QStringLiteral("選択フォルダ更新(&B)"));
    QAction* refresh = Item(TreePopupMenu, "RefreshPopItem", QStringLiteral("更新"), Qt::Key_F2);
    TreePopupMenu->addSeparator();
    QAction* treeFont = Item(TreePopupMenu, "TreeFontPopItem", QStringLiteral("フォント設定(&O)"));
    QAction* treeHelp = Item(TreePopupMenu, "TreeHelpPopItem", QStringLiteral("ヘルプ(&M)"));
    // The list's menu: the header part, then the rows part.
    ListPopupMenu = new QMenu(this);
    ListPopupMenu->setObjectName(QStringLiteral("ListPopupMenu"));
    Item(ListPopupMenu, "M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"));
    QAction* fit = Item(ListPopupMenu, "ColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"));
    QAction* renumber = Item(ListPopupMenu, "RenumberPopItem", QStringLiteral("「No」振り直し(&H)"));
    QAction* listFont = Item(ListPopupMenu, "ListFontPopItem", QStringLiteral("フォント設定(&U)"));
    QAction* showItems = Item(ListPopupMenu, "ShowItemsPopItem", QStringLiteral("項目表示(&B)"));
    QAction* showTimes = Item(ListPopupMenu, "ShowTimesPopItem", QStringLiteral("時間表示(&J)"));
    QAction* headHelp = Item(ListPopupMenu, "M1_HelpPopItem", QStringLiteral("ヘルプ(&M)"));
    ListSeparator = ListPopupMenu->addSeparator();
    ListSeparator->setObjectName(QStringLiteral("M1_EndPopItem"));
    // The separator serves as the boundary between the header part and the rows part of the menu;
    // it is handed to ListView_ConnectPopupMenu below for that purpose.
    ListSeparator->setVisible(false);
    Item(ListPopupMenu, "M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"));
    QAction* view = Item(ListPopupMenu, "ViewFilePopItem", QStringLiteral("ファイルを見る(&Y)"));
    QAction* copyName = Item(ListPopupMenu, "CopyFileNamePopItem", QStringLiteral("ファイル名コピー(&H)"));
    QAction* fileProperty = Item(ListPopupMenu, "FilePropertyPopItem", QStringLiteral("プロパティ(&B)"));
    QAction* rowHelp = Item(ListPopupMenu, "M2_HelpPopItem", QStringLiteral("ヘルプ(&M)"));
    // The window's own keys: back, forward and OK.
    auto* back = new QAction(this);
    back->setObjectName(QStringLiteral("GoBackItem"));
    back->setText(QStringLiteral("戻る"));
    back->setShortcut(Qt::Key_F5);
    auto* ahead = new QAction(this);
    ahead->setObjectName(QStringLiteral("GoAheadItem"));
    ahead->setText(QStringLiteral("進む"));
    ahead->setShortcut(Qt::Key_F6);
    auto* okKey = new QAction(this);
    okKey->setObjectName(QStringLiteral("OKItem"));
    okKey->setShortcut(Qt::Key_F7);
    // These three keep the default shortcut context, so F5, F6 and F7 work whichever child of the
    // window has the focus.
    addActions({back, ahead, okKey});
    // The tree's keys are bound to the tree widget itself. With a window-wide context, Ctrl+C
    // would start a rename while the user is copying text in the folder-name field.
    FolderShellTreeView->addActions({explorer, create, rename, refresh});
    for (QAction* a : {explorer, create, rename, refresh})
        a->setShortcutContext(Qt::WidgetShortcut);

    connect(back, &QAction::triggered, this, [this] { GoBack(); });
    connect(ahead, &QAction::triggered, this, [this] { GoAhead(); });
    connect(okKey, &QAction::triggered, this, [this] { OKBtnClick(); });
    connect(GoBackBtn, &QPushButton::clicked, this, [this] { GoBack(); });
    connect(GoAheadBtn, &QPushButton::clicked, this, [this] { GoAhead(); });
    connect(OKBtn, &QPushButton::clicked, this, &TFolderForm::OKBtnClick);
    connect(OKABtn, &QPushButton::clicked, this, &TFolderForm::OKBtnClick);
    connect(ok, &QAction::triggered, this, &TFolderForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TFolderForm::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60804000); });
    connect(treeHelp, &QAction::triggered, this, [] { DoShowHelp(60804010); });
    connect(headHelp, &QAction::triggered, this, [] { DoShowHelp(60804020); });
    connect(rowHelp, &QAction::triggered, this, [] { DoShowHelp(60804030); });
    // Captures nothing but this and is copied into the lambdas below, because those connections
    // outlive the constructor's local variables. Without a main window the command does nothing.
    const auto openExplorer = [this](bool AsRoot) {
        if (TEditorMainForm* main = EditorMainForm()) main->Expl_Open(TreePath(), AsRoot);
    };
    connect(ExplorerBtn, &QPushButton::clicked, this,
            [this, openExplorer] { openExplorer(RootCheck->isChecked()); });
    connect(explorer, &QAction::triggered, this, [openExplorer] { openExplorer(false); });
    connect(explorerRoot, &QAction::triggered, this, [openExplorer] { openExplorer(true); });
    connect(folderProperty, &QAction::triggered, this,
            [this] { ShowFolderProperty(TreePath(), this); });
    connect(CreateBtn, &QPushButton::clicked, this, [this] { CreateNewDir(); });
    connect(create, &QAction::triggered, this, [this] { CreateNewDir(); });
    connect(rename, &QAction::triggered, this, [this] { ChangeSelectDirName(); });
    connect(expand, &QAction::triggered, this, [this] { ExpandAll(true); });
    connect(collapse, &QAction::triggered, this, [this] { ExpandAll(false); });
    connect(refreshNode, &QAction::triggered, this, [this] {
        const QString dir = TreePath();
        // The folder is the one already listed, so ShowFolderName would return at once if the
        // remembered folder were not cleared.
        TempSelectedFolder.clear();
        SetTreePath(dir);
        ShowFolderName();
    });
    connect(refresh, &QAction::triggered, this, [this] {
        const QString dir = TreePath();
        setFolderFilter();
        SetTreePath(dir);
    });
    connect(treeFont, &QAction::triggered, this, [this] {
        ControlFontDatas().TempControlFontShowType = cfsFolderFont;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        if (TEditorMainForm* main = EditorMainForm())
            main->ShowSetControlFontForm(this, QStringLiteral("シェル-フォルダツリー"), nullptr, nullptr,
                                         FolderShellTreeView, QStringLiteral("Shell_FolderTree"));
    });
    connect(listFont, &QAction::triggered, this, [this] {
        ControlFontDatas().TempControlFontShowType = cfsFolderPop;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        if (TEditorMainForm* main = EditorMainForm())
            main->ShowSetControlFontForm(this, QStringLiteral("シェル-ファイル"), nullptr, FileListView,
                                         FileListView, QStringLiteral("Shell_FileList"));
    });
    connect(showItems, &QAction::triggered, this, [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        ListViewItemsDatas().TempListViewItemsShowType = lvisFolder;
        ListViewItemsDatas().TempStandardForm_LVItems = this;
        main->ShowSetListViewItemsForm(this, QStringLiteral("シェル-ファイル"), FS_ItemOrders,
                                       &FS_ColumnInfos, 5, FileListView, QStringLiteral("Shell_FileList"));
    });
    connect(showTimes, &QAction::triggered, this, [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        ListViewTimesDatas().TempListViewTimesShowType = lvtsFolder;
        ListViewTimesDatas().TempStandardForm_LVTimes = this;
        main->ShowSetListViewTimesForm(this, QStringLiteral("シェル-ファイル"), FS_HourTypes, FS_YearTypes,
                                       &FS_ColumnInfos, 1, 5, FileListView, QStringLiteral("Shell_FileList"));
    });
    connect(fit, &QAction::triggered, this, [this] { ListView_ModifyColumnWidth(FileListView); });
    connect(renumber, &QAction::triggered, this,
            [this] { ListView_Renumber(FileListView, SortLabel, this); });
    connect(view, &QAction::triggered, this, [this] { ViewFileItem(); });
    connect(copyName, &QAction::triggered, this, [this] { CopyFileNameItem(); });
    connect(fileProperty, &QAction::triggered, this, [this] { PropertyItem(); });
    connect(FolderNameListEditBtn, &QPushButton::clicked, this, [this] {
        TempStandardForm_ListEdit = this;
        if (TEditorMainForm* main = EditorMainForm())
            main->ShowListEditForm(ltSelectFolder, FolderNameComboBox, this);
        // The list is saved right after the list editor call returns, so that changes made there
        // do not wait for this window to close.
        ReportErrors(kUnit, "FolderNameListEditBtnClick", this,
                     [&] { SaveTextComboBox(FolderNameComboBox, comboFilePath()); });
    });
    connect(ShowFileListViewBtn, &QPushButton::clicked, this, [this] { ShowFileListView(); });
    // Connected to clicked, which setChecked does not emit. Restoring the box in regisRead
    // therefore starts no listing; showEvent applies the filter itself afterwards.
    connect(HiddenFolderCheck, &QCheckBox::clicked, this, [this] {
        Delay(250);
        // The folder is noted before the filter changes and selected again afterwards, since a
        // changed filter can alter what the tree holds.
        const QString dir = TreePath();
        setFolderFilter();
        if (!SetTreePath(dir)) return;
        // This box also decides whether hidden folders appear as rows in the file list, so the
        // same folder has to be listed anew.
        TempSelectedFolder.clear();
        ShowFolderName();
    });
    connect(HiddenFileCheck, &QCheckBox::clicked, this, [this] {
        Delay(250);
        TempSelectedFolder.clear();
        ShowFolderName();
    });
    // Listing hangs on the mouse click, not on a change of the current index, so SetTreePath can
    // move the selection quietly. Movement with the keys is picked up in eventFilter.
    connect(FolderShellTreeView, &QTreeView::clicked, this, [this] { DoSelectFolder(); });
    connect(FolderShellTreeView, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        const QModelIndex index = FolderShellTreeView->indexAt(At);
        // The menu's commands work on TreePath, so the folder under the pointer is selected before
        // the menu opens. A click on empty space leaves the selection alone, and the menu then
        // acts on the current folder.
        if (index.isValid()) {
            FolderShellTreeView->setCurrentIndex(index);
            DoSelectFolder();
        }
        TreePopupMenu->popup(FolderShellTreeView->viewport()->mapToGlobal(At));
    });
    // The header group over the column header, the row group over the rows (the first row too).
    ListView_ConnectPopupMenu(FileListView, ListPopupMenu, ListSeparator);
    connect(FileListView, &QTreeWidget::itemDoubleClicked, this, [this] { ViewFileItem(); });
    connect(FileListView->header(), &QHeaderView::sectionClicked, this,
            [this](int Column) { ShowColumnSortLabel(FileListView, SortLabel, FFirstSort, Column); });
    // Plain Enter opens the row and plain C copies its file name. Key is set to 0 once it has been
    // used; with Shift, Ctrl or Alt held it is left as it came.
    FileListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers Shift) {
        if (!noModifiers(Shift)) return;
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            ViewFileItem();
            Key = 0;
        } else if (Key == Qt::Key_C) {
            CopyFileNameItem();
            Key = 0;
        }
    };
    FolderShellTreeView->installEventFilter(this);
    FileListView->installEventFilter(this);
    FolderNameComboBox->installEventFilter(this);
    // An editable combo box has a line edit of its own that receives the typing, so both objects
    // are watched; eventFilter treats Enter from either alike.
    if (FolderNameComboBox->lineEdit()) FolderNameComboBox->lineEdit()->installEventFilter(this);

    setFolderFilter();
    updateHistoryButtons();
    ReportErrors(kUnit, "FormCreate", this, [&] { LoadTextComboBox(FolderNameComboBox, comboFilePath()); });
    // Loading the list may leave an entry selected. Clearing the index empties the field, so an
    // old folder is not taken for the current one.
    FolderNameComboBox->setCurrentIndex(-1);
}

TFolderForm::~TFolderForm() = default;

// The registry key for what is remembered per caller: each ControlRegPath has its own last folder,
// while sizes, fonts and check boxes are shared under SelfRegPath. ControlRegPath must keep the
// same value from the first show, which reads the key, until done, which writes it.
QString TFolderForm::perCallerKey() const {
    return SelfRegPath + ControlRegPath + QStringLiteral("\\");
}

// Applies the hidden-folder box to the tree. The filter names no files, so the tree holds folders
// alone; it has to be called again whenever the box changes, by a click or from the registry.
void TFolderForm::setFolderFilter() {
    QDir::Filters f = QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives;
    if (HiddenFolderCheck->isChecked()) f |= QDir::Hidden;
    model_->setFilter(f);
}

// The path of the tree's current folder, empty when there is none. Callers test for the empty
// string before they use it.
QString TFolderForm::TreePath() const {
    return model_->filePath(FolderShellTreeView->currentIndex());
}

// Selects Dir in the tree and scrolls to it, without listing it or touching the history; the
// caller follows with ShowFolderName or DoSelectFolder when it wants that. Returns false, with the
// selection unchanged, when Dir is empty, is no existing folder or has no index in the model.
bool TFolderForm::SetTreePath(const QString& Dir) {
    if (Dir.isEmpty() || !QFileInfo(Dir).isDir()) return false;
    // The path is made absolute first, so a relative one is taken from the program's current
    // directory.
    const QModelIndex index = model_->index(QFileInfo(Dir).absoluteFilePath());
    if (!index.isValid()) return false;
    FolderShellTreeView->setCurrentIndex(index);
    FolderShellTreeView->scrollTo(index);
    return true;
}

void TFolderForm::firstSortLabel() {
    ShowFirstSortLabel(FileListView, SortLabel, FFirstSort);
}

// Brings the name field and the file list into line with the tree's current folder. It does
// nothing without a current folder or when that folder is the one in TempSelectedFolder, so
// repeated calls for one folder cost nothing.
void TFolderForm::ShowFolderName() {
    const QString dir = TreePath();
    if (dir.isEmpty() || dir == TempSelectedFolder) return;
    SortLabel->clear();
    FolderNameComboBox->setEditText(dir);
    // Set before the listing starts, because Search_Files handles events: a second request for the
    // same folder arriving in the middle then returns at once instead of starting over.
    TempSelectedFolder = dir;
    Search_Files(dir);
}

// Fills the list with Dir's folders and then its files, each group ordered by name. A hidden list
// is just emptied, which is why ShowFileListView forces a new listing when it brings the list
// back. The caller gets control back when the listing is finished or stopped.
void TFolderForm::Search_Files(const QString& Dir) {
    FileListView->clear();
    if (FileListView->isHidden()) return;
    DoType = 1;
    // Shared by both passes, so the numbering runs on: with 3 folders and 2 files the folders get
    // 1 to 3 and the files 4 and 5.
    int number = 0;
    // Events are handled after the first row, then every few hundredths of a second: often enough
    // for Pause and the window to answer, seldom enough that the list is not laid out per row.
    QElapsedTimer pumped;
    pumped.start();
    const auto list = [&](QDir::Filters Kind, bool Hidden) {
        // System adds entries that are neither plain files nor folders, which on Unix includes
        // links whose target is missing.
        QDir::Filters filter = Kind | QDir::NoDotAndDotDot | QDir::System;
        if (Hidden) filter |= QDir::Hidden;
        const QFileInfoList entries = QDir(Dir).entryInfoList(filter, QDir::Name);
        for (const QFileInfo& info : entries) {
            // DoType can change while events are handled below. Pause sets it to 0, and choosing
            // another folder runs a nested listing that clears the list, fills it and leaves 0
            // behind. Either way this loop must stop, or it would add rows of the old folder under
            // the new one.
            if (DoType != 1) return;
            auto* item = new QTreeWidgetItem(FileListView);
            // A link to a folder counts as a folder here, because isDir follows links.
            const bool folder = info.isDir();
            const double days = DateTimeFromQDateTime(info.lastModified());
            QString time = DateTimeToStr(days);
            SetTimeStr(time, FS_YearTypes[0], FS_HourTypes[0]);
            QString size;
            // Folders keep an empty size cell. selectedRowName recognises them by it, so a size
            // must not be shown for folders without changing the test there.
            if (!folder) AddCommaToNumber(QString::number(info.size()), size);
            SetListViewCell(item, FS_ItemOrders, 0, QString::number(++number));
            SetListViewCell(item, FS_ItemOrders, 1,
                            folder ? QStringLiteral("<DIR>") : info.suffix().toUpper());
            SetListViewCell(item, FS_ItemOrders, 2, info.fileName());
            SetListViewCell(item, FS_ItemOrders, 3, size);
            SetListViewCell(item, FS_ItemOrders, 4, time);
            // The time once more as a number, giving the hidden column a value that does not
            // depend on the chosen date and time format. Eight decimals of a day are finer than a
            // millisecond.
            SetListViewCell(item, FS_ItemOrders, 5, QString::number(days, 'f', 8));
            // The row is complete at this point and is not touched again after the events: a
            // nested listing may have cleared the list and deleted it.
            if (number == 1 || pumped.elapsed() >= 25) {
                QCoreApplication::processEvents();
                pumped.restart();
            }
        }
    };
    list(QDir::Dirs, HiddenFolderCheck->isChecked());
    // The files are skipped when the folder pass was stopped or overtaken by another listing.
    if (DoType == 1) list(QDir::Files, HiddenFileCheck->isChecked());
    DoType = 0;
    firstSortLabel();
}

// With three entries, index 0 allows forward alone, index 1 both ways and index 2 back alone,
// since 2 + 1 is not below 3. Every change of HistoryIndex or HistoryList has to be followed by
// this call.
void TFolderForm::updateHistoryButtons() {
    GoBackBtn->setEnabled(HistoryIndex > 0);
    GoAheadBtn->setEnabled(HistoryIndex + 1 < HistoryList.size());
}

// The path for a folder chosen by the user: lists it and records it in the history. Choosing the
// folder at the current position again adds nothing.
void TFolderForm::DoSelectFolder() {
    ShowFolderName();
    // Read after the listing, not before: the user may have moved on to another folder while
    // events were handled, and the history should record the one selected now.
    const QString dir = TreePath();
    if (dir.isEmpty()) return;
    if (HistoryList.isEmpty()) {
        HistoryList.append(dir);
        HistoryIndex = 0;
    } else if (HistoryList.value(HistoryIndex) != dir) {
        // A new choice drops the entries ahead of the current position. With A, B, C and the
        // position at A, choosing D moves the index to 1, cuts the list to A and appends D,
        // leaving A, D.
        ++HistoryIndex;
        while (HistoryList.size() > HistoryIndex)
            HistoryList.removeLast();
        HistoryList.append(dir);
    }
    updateHistoryButtons();
}

// Steps back one entry without changing the list, so GoAhead can return. It is refused at the
// first entry and while any work is running.
void TFolderForm::GoBack() {
    if (HistoryIndex <= 0 || DoType != 0) return;
    // When the earlier folder can no longer be selected, the position stays where it was.
    if (!SetTreePath(HistoryList.value(HistoryIndex - 1))) return;
    // The index moves before the listing, which handles events: a folder chosen meanwhile is then
    // recorded after the right entry.
    --HistoryIndex;
    ShowFolderName();
    updateHistoryButtons();
}

// The mirror of GoBack: refused at the last entry, and the index again moves before the folder is
// listed.
void TFolderForm::GoAhead() {
    if (HistoryIndex + 1 >= HistoryList.size() || DoType != 0) return;
    if (!SetTreePath(HistoryList.value(HistoryIndex + 1))) return;
    ++HistoryIndex;
    ShowFolderName();
    updateHistoryButtons();
}

// Handles Enter in the folder-name field: goes to the folder typed there, offering to create it
// when it does not exist. A folder that is reached is listed and recorded like one clicked in the
// tree.
void TFolderForm::FolderNameEnter() {
    const QString dir = FolderNameComboBox->currentText();
    if (dir.isEmpty()) {
        MessageDlgCenterPos(QStringLiteral("[フォルダ名]コンボボックスにフォルダ名が指定されていません。"),
                            mtInformation, mbOKOnly, mbOK, this);
        return;
    }
    if (!QFileInfo(dir).isDir()) {
        if (MessageDlgCenterPos(dir + kCrLf + QStringLiteral("このフォルダは存在しません。") + kCrLf + kCrLf +
                                    QStringLiteral("作成しますか？") + kCrLf + kCrLf +
                                    QStringLiteral("[はい]ならば、") + kCrLf +
                                    QStringLiteral("  作成します。") + kCrLf + kCrLf +
                                    QStringLiteral("[いいえ] [キャンセル]ならば、") + kCrLf +
                                    QStringLiteral("  作成しません。"),
                                mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        // mkpath creates missing parent folders too, so for "/a/b/c" with only "/a" present both b
        // and c are made. A path naming an existing file also gets here, and ends in the failure
        // message.
        if (!QDir().mkpath(dir)) {
            MessageDlgCenterPos(dir + kCrLf + QStringLiteral("フォルダを作成できませんでした。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
    }
    if (SetTreePath(dir)) DoSelectFolder();
}

// Takes the text of the name field, not the tree's selection, so a folder typed without pressing
// Enter counts as well. An empty text or one that is no folder gets a message and leaves the
// window open.
void TFolderForm::OKBtnClick() {
    ReportErrors(kUnit, "OKBtnClick", this, [&] {
        SelectDir = FolderNameComboBox->currentText();
        if (SelectDir.isEmpty()) {
            MessageDlgCenterPos(QStringLiteral("[フォルダ名]テキストボックスで") + kCrLf +
                                    QStringLiteral("フォルダ名が指定されていません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        if (!QFileInfo(SelectDir).isDir()) {
            MessageDlgCenterPos(QStringLiteral("[フォルダ名]テキストボックスで指定したフォルダ") + kCrLf +
                                    QStringLiteral("　　") + SelectDir + kCrLf +
                                    QStringLiteral("はフォルダとして認識できません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        SetTopItem_ComboBox(FolderNameComboBox, SelectDir, true);
        // Set before accept, because accept leads into done, where regisWrite uses it to decide
        // which folder to remember. SelectDir is to be read as the user's choice when this is
        // true.
        FolderResult = true;
        accept();
    });
}

void TFolderForm::CancelBtnClick() {
    FolderResult = false;
    reject();
}

// Asks for a folder name and returns the full path, or an empty string when the user gives up.
// Mode 0 names a new folder inside the selected one, any other mode renames the selected one: for
// "/home/u/docs" and the name "x" the results are "/home/u/docs/x" and "/home/u/x".
QString TFolderForm::GetDirName(int Mode) {
    const QString tree = TreePath();
    if (tree.isEmpty()) return {};
    TGetStringForm input(GetOwnerHandle(this));
    input.setWindowTitle(Mode == 0 ? QStringLiteral("フォルダ：新規作成")
                                   : QStringLiteral("フォルダ：名前変更"));
    input.ResultEdit->setText(Mode == 0 ? QStringLiteral("新しいフォルダを入力してください")
                                        : QFileInfo(tree).fileName());
    // The whole text is selected, so typing replaces the prompt or the old name at once.
    input.ResultEdit->selectAll();
    input.DialogParent = FolderShellTreeView;
    // When renaming, the root has no parent and gives an empty one, for which no path is returned
    // below. ChangeSelectDirName turns the root away before it calls this.
    const QString parent =
        Mode == 0 ? tree : (withoutSlash(tree) == QStringLiteral("/") ? QString() : GetParentDir(tree));
    for (;;) {
        // Reset on each round, since the same form is shown again after a refused name: an OK from
        // the round before must not count when the user now cancels.
        input.GetStringResult = false;
        input.exec();
        if (!input.GetStringResult) return {};
        const QString name = input.ResultString;
        const QString refusal = NewFolderNameRefusal(name, parent);
        if (refusal.isEmpty() && !parent.isEmpty()) return QDir(parent).filePath(name);
        DoMessageBeep(0x40);
        MessageDlgCenterPos(refusal, mtInformation, mbOKOnly, mbOK, this);
    }
}

// Makes a folder inside the selected one, then selects, lists and records it.
void TFolderForm::CreateNewDir() {
    ReportErrors(kUnit, "CreateNewDir", this, [&] {
        const QString dir = GetDirName(0);
        if (dir.isEmpty()) return;
        // mkdir makes a single level, which is enough because the parent is the selected folder.
        // It also fails when the folder already exists, and that ends in the same message.
        if (!QDir().mkdir(dir)) {
            MessageDlgCenterPos(dir + kCrLf + QStringLiteral("フォルダを作成できませんでした。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        Delay(50);
        if (SetTreePath(dir)) DoSelectFolder();
        FolderShellTreeView->setFocus();
    });
}

// Renames the selected folder and goes to it under its new name. The root, the home folder and
// mount points are refused before a name is asked for.
void TFolderForm::ChangeSelectDirName() {
    ReportErrors(kUnit, "ChangeSelectDirName", this, [&] {
        const QString old = TreePath();
        if (old.isEmpty()) return;
        if (IsFixedFolder(old)) {
            MessageDlgCenterPos(old + kCrLf + QStringLiteral("このフォルダの名前は変更できません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        const QString dir = GetDirName(1);
        if (dir.isEmpty()) return;
        const QString parent = GetParentDir(old);
        // The selection leaves the folder before the rename, and so does the program's current
        // directory if it is this very folder. GetDirName has to come earlier, since it takes the
        // old name from the selection.
        SetTreePath(parent);
        if (withoutSlash(QDir::currentPath()) == withoutSlash(old)) QDir::setCurrent(parent);
        if (!QDir().rename(old, dir)) {
            MessageDlgCenterPos(old + kCrLf + QStringLiteral("フォルダの名前を変更できませんでした。"),
                                mtInformation, mbOKOnly, mbOK, this);
            // Puts the selection back on the folder, which still has its old name. No listing is
            // needed, as the file list was not changed in between.
            SetTreePath(old);
            return;
        }
        Delay(50);
        if (SetTreePath(dir)) DoSelectFolder();
        FolderShellTreeView->setFocus();
    });
}

// Expands or collapses the selected folder with everything below it. It walks the folders on disk
// because the model loads its branches on demand and may not know them yet. It is refused while
// other work is running.
void TFolderForm::ExpandAll(bool Expand) {
    if (DoType != 0) return;
    const QString start = TreePath();
    if (start.isEmpty()) return;
    // Folders for which IsCD_Drive answers yes are passed over, unless the start folder is such a
    // one itself; otherwise a walk started there would find nothing to do.
    const bool onOtherDrive = IsCD_Drive(start);
    DoType = Expand ? 2 : 3;
    // The earlier value is put back at the end instead of false, so that work already marked
    // elsewhere stays marked.
    const bool wasWorking = MirezaDatas().AppWorking;
    MirezaDatas().AppWorking = true;
    const std::function<void(const QString&)> walk = [&](const QString& Dir) {
        // Events are handled once per folder, which is what lets Pause reach AskStop. The test
        // follows directly, as the answer may have come in during this call.
        QCoreApplication::processEvents();
        if (DoType == 0) return;
        const QModelIndex index = model_->index(Dir);
        if (Expand) FolderShellTreeView->expand(index);
        QDir::Filters filter = QDir::Dirs | QDir::NoDotAndDotDot;
        if (HiddenFolderCheck->isChecked()) filter |= QDir::Hidden;
        QStringList children = QDir(Dir).entryList(filter, QDir::Name);
        // Expanding goes from the top down, collapsing from the bottom up. For a folder with
        // children a and b the order is folder, a, b when expanding and b, a, folder when
        // collapsing.
        if (!Expand) std::reverse(children.begin(), children.end());
        for (const QString& child : children) {
            const QString path = QDir(Dir).filePath(child);
            // Links are not followed: one pointing back to a folder above it would keep the walk
            // going round.
            if (QFileInfo(path).isSymLink()) continue;
            if (!onOtherDrive && IsCD_Drive(path)) continue;
            walk(path);
            // Leaves before the collapse below, so after a stop the folders still being walked
            // keep their state.
            if (DoType == 0) return;
        }
        if (!Expand) FolderShellTreeView->collapse(index);
    };
    walk(start);
    DoType = 0;
    MirezaDatas().AppWorking = wasWorking;
}

// Switches the file list on or off, along with the label, sort label and check box that belong to
// it, and returns the focus to the tree.
void TFolderForm::ShowFileListView() {
    if (FileListView->isHidden()) {
        FileListView->show();
        ShowFileListViewBtn->setText(QStringLiteral("&Hide"));
        // The columns get fixed widths each time the list is brought back; the last one stays at 0
        // so that the numeric time remains out of sight.
        const int widths[] = {35, 50, 200, 100, 150, 0};
        for (int c = 0; c < 6; ++c)
            SetListColumnWidth(FileListView, c, widths[c]);
        // While the list was hidden, folders were marked as shown without rows being added.
        // Clearing the mark makes ShowFolderName fill the list for the current folder.
        TempSelectedFolder.clear();
        ShowFolderName();
        if (FileListView->Count() > 0 && FileListView->selectedItems().isEmpty())
            FileListView->ItemIndex_Power(0);
    } else {
        FileListView->hide();
        ShowFileListViewBtn->setText(QStringLiteral("&Show"));
    }
    FileLabel->setVisible(FileListView->isVisible());
    SortLabel->setVisible(FileListView->isVisible());
    HiddenFileCheck->setVisible(FileListView->isVisible());
    FolderShellTreeView->setFocus();
}

// Joins the folder in the name field, where ShowFolderName writes the folder it lists, with the
// selected row's name. Without a selected row the result is empty.
QString TFolderForm::comboBoxFile() const {
    bool folder = false;
    const QString name = selectedRowName(&folder);
    if (name.isEmpty()) return {};
    return QDir(FolderNameComboBox->currentText()).filePath(name);
}

// Returns the selected row's name, empty when no row is selected. IsFolder is written just when
// there is a row, so callers start it at false. A row with a time but no size is a folder, which
// matches what Search_Files writes; the cells are looked up through FS_ItemOrders and so do not
// depend on the order on screen.
QString TFolderForm::selectedRowName(bool* IsFolder) const {
    const int row = FileListView->ItemIndex();
    if (row < 0 || FileListView->selectedItems().isEmpty()) return {};
    const QTreeWidgetItem* item = FileListView->Item(row);
    *IsFolder =
        ListViewCell(item, FS_ItemOrders, 3).isEmpty() && !ListViewCell(item, FS_ItemOrders, 4).isEmpty();
    return ListViewCell(item, FS_ItemOrders, 2);
}

// Opens the selected row: a folder is entered as if chosen in the tree, history included, and a
// file goes to the viewer.
void TFolderForm::ViewFileItem() {
    ReportErrors(kUnit, "ViewFile", this, [&] {
        bool folder = false;
        if (selectedRowName(&folder).isEmpty()) {
            MessageDlgCenterPos(QStringLiteral("ファイルが選択されていません。"), mtInformation, mbOKOnly,
                                mbOK, this);
            return;
        }
        QString file = comboBoxFile();
        if (folder) {
            if (SetTreePath(file)) DoSelectFolder();
            return;
        }
        QString target;
        // For a link the viewer gets the file it points to; an empty target means the file is used
        // as it is.
        FileName_CheckLink(file, target);
        if (!target.isEmpty()) file = target;
        QString line;
        // The show type is passed in this shared value, so it is set just before the viewer is
        // called and put back to vfNone right after it.
        TempViewFileType() = vfFolderDlg;
        ViewFile(file, MayOpenFileName(file), -1, 1, 3, 0, this, line);
        TempViewFileType() = vfNone;
    });
}

// Works for files alone: a selected folder gets the same message as no selection, unlike in
// ViewFileItem and PropertyItem.
void TFolderForm::CopyFileNameItem() {
    ReportErrors(kUnit, "CopyFileNamePopItemClick", this, [&] {
        bool folder = false;
        if (selectedRowName(&folder).isEmpty() || folder) {
            MessageDlgCenterPos(QStringLiteral("ファイルが選択されていません。"), mtInformation, mbOKOnly,
                                mbOK, this);
            return;
        }
        ShowCopyFileNameForm(EditorMainForm(), comboBoxFile(), this);
    });
}

// Shows the properties of the selected row. For a link to a file they are those of the target, and
// folders have a window of their own.
void TFolderForm::PropertyItem() {
    ReportErrors(kUnit, "FilePropaty_PopItemClick", this, [&] {
        bool folder = false;
        if (selectedRowName(&folder).isEmpty()) {
            MessageDlgCenterPos(QStringLiteral("ファイルが選択されていません。"), mtInformation, mbOKOnly,
                                mbOK, this);
            return;
        }
        QString file = comboBoxFile();
        if (folder) {
            ShowFolderProperty(file, this);
            return;
        }
        QString target;
        FileName_CheckLink(file, target);
        ShowFileProperty(target.isEmpty() ? file : target, this);
    });
}

// Asks whether to stop the running work; true means the user agreed. Setting DoType to 0 is a
// request: the question is asked from events that the work itself handles, so the loop goes on
// when this returns and ends at its next test of DoType.
bool TFolderForm::AskStop() {
    if (DoType == 0) return false;
    const uint8_t job = DoType;
    if (MessageDlgCenterPos(FolderJobName(job) + QStringLiteral("を中止しますか?"), mtConfirmation, mbYesNo,
                            mbYes, this) != mrYes)
        return false;
    DoType = 0;
    return true;
}

// Restores the shared settings and then the caller's last folder. Without a registry the values
// from the constructor and the caller stay as they are.
void TFolderForm::regisRead() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    if (reg->OpenKey(SelfRegPath, true)) {
        const int width = IntegerRead(QStringLiteral("Width"), 833),
                  height = IntegerRead(QStringLiteral("Height"), 510);
        // A stored size under 200 is raised to 200, so a damaged entry cannot make the window too
        // small to use.
        resize(std::max(width, 200), std::max(height, 200));
        // A size stored on a larger screen is brought inside this one's usable area.
        if (const QScreen* s = screen()) SetPosInRect(this, s->availableGeometry());
        const int tree = std::max(kTreeMin, IntegerRead(QStringLiteral("FolderTreeViewWidth"), 261));
        // With the defaults the tree gets 261 and the list 833 - 261 - 27 = 545. For a stored
        // width of 300 the sum would be 12, so the list gets its minimum of 100 instead.
        Splitter->setSizes({tree, std::max(kListMin, width - tree - 27)});
        const auto font = [&](QWidget* W, const char* Size, const char* Name) {
            QFont f = W->font();
            QString family;
            StringNameRead(QString::fromLatin1(Name), QStringLiteral("ＭＳ Ｐゴシック"), family);
            f.setFamily(family);
            const int size = IntegerRead(QString::fromLatin1(Size), 10);
            // pointSize, which regisWrite stores, is -1 for a font set in pixels. Such a value,
            // like any outside 1 to 199, leaves the widget's present size in place.
            if (size > 0 && size < 200) f.setPointSize(size);
            W->setFont(f);
        };
        font(FolderShellTreeView, "FontSize_FolderTree", "FontName_FolderTree");
        font(FileListView, "FontSize_FileList", "FontName_FileList");
        FileListView->setHidden(!BoolRead(QStringLiteral("DoShowFileListView"), true));
        HiddenFileCheck->setChecked(BoolRead(QStringLiteral("HiddenFile"), false));
        HiddenFolderCheck->setChecked(BoolRead(QStringLiteral("HiddenFolder"), false));
        RootCheck->setChecked(BoolRead(QStringLiteral("AsRoot"), false));
        reg->CloseKey();
    }
    // Opened without creating it, so a caller that has no stored folder yet leaves no empty key
    // behind.
    if (reg->OpenKey(perCallerKey(), false)) {
        QString stored;
        StringNameRead(QStringLiteral("SelectDir"), QString(), stored);
        // A stored folder replaces one the caller put into SelectDir; an empty entry leaves the
        // caller's value.
        if (!stored.isEmpty()) SelectDir = stored;
        reg->CloseKey();
    }
}

// Writes the same entries that regisRead reads, so names and defaults have to be changed in both
// places.
void TFolderForm::regisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    if (reg->OpenKey(SelfRegPath, true)) {
        reg->WriteInteger(QStringLiteral("Width"), width());
        reg->WriteInteger(QStringLiteral("Height"), height());
        reg->WriteInteger(QStringLiteral("FolderTreeViewWidth"), FolderShellTreeView->width());
        reg->WriteInteger(QStringLiteral("FontSize_FolderTree"), FolderShellTreeView->font().pointSize());
        reg->WriteString(QStringLiteral("FontName_FolderTree"), FolderShellTreeView->font().family());
        reg->WriteInteger(QStringLiteral("FontSize_FileList"), FileListView->font().pointSize());
        reg->WriteString(QStringLiteral("FontName_FileList"), FileListView->font().family());
        // isHidden tells whether the list itself was switched off, whatever the state of the
        // window around it; isVisible would also depend on the window.
        reg->WriteBool(QStringLiteral("DoShowFileListView"), !FileListView->isHidden());
        reg->WriteBool(QStringLiteral("HiddenFile"), HiddenFileCheck->isChecked());
        reg->WriteBool(QStringLiteral("HiddenFolder"), HiddenFolderCheck->isChecked());
        reg->WriteBool(QStringLiteral("AsRoot"), RootCheck->isChecked());
        reg->CloseKey();
    }
    if (reg->OpenKey(perCallerKey(), true)) {
        // After OK the chosen folder is remembered. Otherwise it is the folder last selected in
        // the tree, so a cancelled dialog also reopens where the user left it.
        reg->WriteString(QStringLiteral("SelectDir"), FolderResult ? SelectDir : TreePath());
        reg->CloseKey();
    }
}

// Prepares the window while Opened is not yet set; later show events end after the base class has
// handled them. The steps depend on each other: the registry supplies the check boxes for the
// filter and the folder for the start.
void TFolderForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    if (Opened) return;
    ReportErrors(kUnit, "FormShow", this, [&] {
        RegisWrite_Handle(QStringLiteral("FileShell"), OwnAppHandle());
        LoadListViewLayout(ListViewLayoutPath(kLayoutFile), 5, FS_ItemOrders, FileListView, FS_YearTypes,
                           FS_HourTypes);
        // The loaded layout may bring its own column widths, so the numeric time column is put
        // back to 0 after it.
        SetListColumnWidth(FileListView, 5, 0);
        regisRead();
        // The boxes were changed by setChecked, which does not run their click handlers, so the
        // filter is applied here, before the start folder is looked up in the tree.
        setFolderFilter();
        // The start: the stored folder of the caller, else InitDir, else its nearest existing
        // ancestor, else the desktop.
        QString start = SelectDir.isEmpty() ? InitDir : SelectDir;
        start = start.isEmpty() ? QString() : GetUpperDir(start);
        if (start.isEmpty() || !QFileInfo(start).isDir()) start = DesktopFolder();
        if (!QFileInfo(start).isDir()) start = QDir::homePath();
        SetTreePath(start);
        TempCaption = QStringLiteral("フォルダーの参照") +
                      (Comment.isEmpty() ? QString() : QStringLiteral("：") + Comment);
        setWindowTitle(GetCaption(TempCaption));
        CenterOnDialogParentOnce();
        FileLabel->setVisible(!FileListView->isHidden());
        SortLabel->setVisible(!FileListView->isHidden());
        HiddenFileCheck->setVisible(!FileListView->isHidden());
        ShowFileListViewBtn->setText(FileListView->isHidden() ? QStringLiteral("&Show")
                                                              : QStringLiteral("&Hide"));
        FolderShellTreeView->setFocus();
        // What the window shows first: the folder listed, the first history entry.
        ShowFolderName();
        // The history is set directly to this single entry, so going back ends at the folder the
        // window opened with.
        HistoryList = {TreePath()};
        HistoryIndex = 0;
        updateHistoryButtons();
    });
}

// Builds the title anew whenever the window becomes active. TempCaption is empty until the first
// show has set it, and the title is left alone until then.
bool TFolderForm::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate && !TempCaption.isEmpty())
        setWindowTitle(GetCaption(TempCaption));
    return TDlgForm::event(Event);
}

// Takes Pause while work is running and plain F1. Pause pressed in the tree or the file list is
// caught earlier, in eventFilter.
void TFolderForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Pause && DoType != 0) {
        AskStop();
        return;
    }
    if (Event->key() == Qt::Key_F1 && noModifiers(Event->modifiers())) {
        DoShowHelp(60804000);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

// Handles keys before the watched widgets see them; returning true ends their way there. Enter in
// the file list is not treated here but in its OnKeyDown handler.
bool TFolderForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        if (key->key() == Qt::Key_Pause && DoType != 0 &&
            (Watched == FolderShellTreeView || Watched == FileListView)) {
            AskStop();
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter is used up in the tree and the name field. If it went on to the dialog, it would
        // press the default button OK and close the window instead of showing the folder.
        if (enter && noModifiers(key->modifiers())) {
            if (Watched == FolderShellTreeView) {
                DoSelectFolder();
                return true;
            }
            if (Watched == FolderNameComboBox || Watched == FolderNameComboBox->lineEdit()) {
                FolderNameEnter();
                return true;
            }
        }
    }
    if (Event->type() == QEvent::KeyRelease && Watched == FolderShellTreeView) {
        // Moving in the tree with the keys lists the folder reached.
        const int key = static_cast<QKeyEvent*>(Event)->key();
        // Done on release, when the press has already moved the selection. Left and Right may just
        // open or close a branch; the folder is then unchanged and DoSelectFolder neither lists
        // nor records it again. The event still goes on to the tree.
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End ||
            key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Left || key == Qt::Key_Right)
            DoSelectFolder();
    }
    return TDlgForm::eventFilter(Watched, Event);
}

// The work handles events from within its own loop, so closing here would take the window away
// beneath it. The request is refused even when the user agrees to stop; the window closes at the
// next request.
void TFolderForm::closeEvent(QCloseEvent* Event) {
    if (DoType != 0) {
        AskStop();
        Event->ignore();
        return;
    }
    TDlgForm::closeEvent(Event);
}

// OK and Cancel end here through accept and reject. While work is running the window stays open
// for the same reason as in closeEvent, whatever the answer to the question.
void TFolderForm::done(int Result) {
    if (DoType != 0) {
        AskStop();
        return;
    }
    // Saves once per form object, and just for a window that was opened: one that was not shown
    // holds defaults, which would overwrite the stored settings.
    if (!closing_ && Opened) {
        closing_ = true;
        ReportErrors(kUnit, "FormClose", this, [&] {
            // Takes the same file, column count and tables as the loading in showEvent; the two
            // calls have to stay matched.
            SaveListViewLayout(ListViewLayoutPath(kLayoutFile), 5, FS_ItemOrders, FileListView, FS_YearTypes,
                               FS_HourTypes);
            // The folder in the name field goes to the top of the list on any close, Cancel
            // included, and before the list is saved on the next step.
            if (!FolderNameComboBox->currentText().isEmpty())
                SetTopItem_ComboBox(FolderNameComboBox, FolderNameComboBox->currentText(), true);
            SaveTextComboBox(FolderNameComboBox, comboFilePath());
            // Clears the handle that showEvent registered under the same name.
            RegisWrite_Handle(QStringLiteral("FileShell"), 0);
            regisWrite();
        });
    }
    TDlgForm::done(Result);
}
