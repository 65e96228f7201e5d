/*
 * Runs a dialog that edits an ordered list of folder paths taken from a combo box and, through
 * Execute, puts the result back into it. The opener sets the kind, title and owner before showing;
 * the first showEvent turns them into registry paths, rows, font and position. From then on the
 * list view itself holds the data: the add, delete and move handlers read it with Items, change
 * that copy and redraw it with ShowRows. OkBtnClick and the Cancel button only record the outcome
 * and close the dialog, and done stores font and placement either way.
 */
#include "WorkFolderListEditF.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/ListViewWiring.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "settings/ControlFontF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_FolderPicks.h"
#include "tools/ListEditF.h"
#include "workfolders/WorkFilerF.h"

namespace {

constexpr const char* kUnit = "WorkFolderListEditF";
constexpr int32_t kHelpContext = 60501000;

// Turning auto-default off matters because push buttons in a QDialog otherwise react to Enter.
// Here plain Enter is handled by ListKeyDown, as OK.
QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    b->setAutoDefault(false);
    return b;
}

QAction* Item(QMenu* Menu, const char* Name, const QString& Caption) {
    QAction* a = Menu->addAction(Caption);
    a->setObjectName(QString::fromLatin1(Name));
    return a;
}

// The drop-down of a kind in its opener, for the openers that name one.
QString BoxNameOf(TWorkDirType AType) {
    switch (AType) {
    case wdWorkDir_Common:
    case wdWorkDir_DSL: return QStringLiteral("WorkDirComboBox");
    case wdSearch_DSL: return QStringLiteral("FSLDirComboBox");
    case wdSearch_SearchWord: return QStringLiteral("SearchWordDirComboBox");
    case wdSearchFolder_Edit: return QStringLiteral("SearchFolderComboBox");
    // An empty name means the kind has no known combo box; showEvent then skips its lookup and
    // works only with an OriginalComboBox set beforehand.
    default: return {};
    }
}

}  // namespace

// The table is indexed by the enum value, so its order has to follow TWorkDirType, with
// wdCommonOption_CommonWorkDir as the last valid index; larger values give a null string. Entries
// 1 and 4 are both "DSLFolderListEdit", so those two kinds share one registry key and whatever is
// stored under it.
QString WorkDirTypeKeyName(TWorkDirType AType) {
    static const char* const keys[] = {"CommonWorkFolderListEdit", "DSLFolderListEdit",  "WorkFolderListEdit",
                                       "MemoFileFolderListEdit",   "DSLFolderListEdit",  "SearchWordDirListEdit",
                                       "SearchFolderListEdit",     "IndWorkDirSetListEdit", "CommonWorkDirListEdit"};
    return AType <= wdCommonOption_CommonWorkDir ? QString::fromLatin1(keys[AType]) : QString();
}

// The result names the stored window placement. wfleNone and values above it give a null string,
// which showEvent and done both take as "no stored placement". A new type needs its name here at
// the same index, before wfleNone.
QString WorkFolderListEditTypeName(TWorkFolderListEditType AType) {
    static const char* const names[] = {"WorkDir", "SearchFolder", "Search", "MemoFile", "CommonOption"};
    return AType < wfleNone ? QString::fromLatin1(names[AType]) : QString();
}

// Returns the row where the folder ends up, whether it was found or appended. The path goes
// through DirWithSlash first, so the exact, case-sensitive comparison uses the form that gets
// stored. With two rows, a new folder is appended and gives 2, while one equal to the first row
// gives 0 and leaves the list as it was.
int AddFolderRow(QStringList& Items, const QString& Dir) {
    const QString dir = DirWithSlash(Dir);
    const int at = int(Items.indexOf(dir));
    if (at >= 0) return at;
    Items.append(dir);
    return int(Items.size()) - 1;
}

TWorkFolderListEditForm::TWorkFolderListEditForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("WorkFolderListEditForm"));
    TempCaption = QStringLiteral("ワークフォルダの編集");
    WFLStaticText = new QLabel(this);
    WFLStaticText->setObjectName(QStringLiteral("WFLStaticText"));
    WorkFolderListView = new TM_ListView(this);
    WorkFolderListView->setObjectName(QStringLiteral("WorkFolderListView"));
    WorkFolderListView->setColumnCount(2);
    WorkFolderListView->setHeaderLabels({QStringLiteral("No"), QStringLiteral("フォルダ名")});
    WorkFolderListView->setColumnWidth(0, 35);
    WorkFolderListView->setColumnWidth(1, 300);
    WorkFolderListView->setRootIsDecorated(false);
    WorkFolderListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    WorkFolderListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Row order is part of the edited data, since Items reads the rows from top to bottom; sorting
    // on a header click would rewrite it.
    WorkFolderListView->SetCanSortOnColClick(false);
    // The buddy link makes the &Y mnemonic, which showEvent puts in the label text, move the focus
    // to the list.
    WFLStaticText->setBuddy(WorkFolderListView);

    AddBtn = Button(this, "AddBtn", QStringLiteral("追加(&H)"));
    DeleteBtn = Button(this, "DeleteBtn", QStringLiteral("削除(Del)"));
    UpBtn = Button(this, "UpBtn", QStringLiteral("&Up"));
    DownBtn = Button(this, "DownBtn", QStringLiteral("&Dn"));
    ExplorerBtn = Button(this, "ExplorerBtn", QStringLiteral("Explorer(&N)"));
    OkBtn = Button(this, "OkBtn", QStringLiteral("OK(&/)"));
    CancelBtn = Button(this, "CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"));

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {AddBtn, DeleteBtn, UpBtn, DownBtn, ExplorerBtn}) side->addWidget(b);
    side->addStretch(1);
    for (QPushButton* b : {OkBtn, CancelBtn, HelpBtn}) side->addWidget(b);
    auto* grid = new QGridLayout(this);
    grid->addWidget(WFLStaticText, 0, 0);
    grid->addWidget(WorkFolderListView, 1, 0);
    grid->addLayout(side, 1, 1);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    Item(PopupMenu, "M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"));
    QAction* fit = Item(PopupMenu, "M1_ColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"));
    QAction* font = Item(PopupMenu, "M1_FontPopItem", QStringLiteral("フォント設定(&H)"));
    QAction* help1 = Item(PopupMenu, "M1_HelpPopItem", QStringLiteral("ヘルプ(&M)"));
    // This invisible entry separates the M1_ entries from the M2_ ones. Menu order follows
    // creation order, so it has to be created between the two groups.
    M1_EndPopItem = Item(PopupMenu, "M1_EndPopItem", QString());
    M1_EndPopItem->setVisible(false);
    Item(PopupMenu, "M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"));
    QAction* add = Item(PopupMenu, "AddPopItem", QStringLiteral("追加(&Y)"));
    QAction* del = Item(PopupMenu, "DeletePopItem", QStringLiteral("削 除(&H)"));
    QAction* view = Item(PopupMenu, "ViewFolderPopItem", QStringLiteral("フォルダを見る(&B)"));
    QAction* help2 = Item(PopupMenu, "M2_HelpPopItem", QStringLiteral("ヘルプ(&M)"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    // The timer is not started here. eventFilter hands it to the row drag code together with
    // DragScrollCode, and while it runs the list scrolls by that code every 100 ms.
    connect(Timer1, &QTimer::timeout, this, [this] { ListView_VScroll(WorkFolderListView, DragScrollCode); });

    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
    connect(UpBtn, &QPushButton::clicked, this, [this] { UpDownClick(true); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { UpDownClick(false); });
    connect(ExplorerBtn, &QPushButton::clicked, this, [this] { ExplorerBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        WorkFolderListEditResult = false;
        reject();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelpContext); });
    connect(help1, &QAction::triggered, this, [] { DoShowHelp(60501010); });
    connect(help2, &QAction::triggered, this, [] { DoShowHelp(60501020); });
    connect(add, &QAction::triggered, this, [this] { AddBtnClick(); });
    connect(del, &QAction::triggered, this, [this] { DeleteBtnClick(); });
    connect(view, &QAction::triggered, this, [this] { ExplorerBtnClick(); });
    connect(fit, &QAction::triggered, this, [this] {
        if (TEditorMainForm* main = EditorMainForm()) main->ModifyColumnWidth(WorkFolderListView);
    });
    connect(font, &QAction::triggered, this, [this] {
        if (TEditorMainForm* main = EditorMainForm()) {
            ControlFontDatas().TempControlFontShowType = cfsWorkFolderListEdit;
            ControlFontDatas().TempStandardForm_ControlFont = this;
            main->ShowSetControlFontForm(this, QStringLiteral("ワークフォルダリストの編集"), nullptr,
                                         WorkFolderListView, WorkFolderListView,
                                         QStringLiteral("WorkFolderListEdit"));
        }
    });

    WorkFolderListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers Shift) {
        ListKeyDown(Key, Shift);
    };
    ListView_ConnectPopupMenu(WorkFolderListView, PopupMenu, M1_EndPopItem);
    // Fitting the columns to their rows needs rows.
    SetListItemsNeed({fit}, lnRows);
    ListView_EnableRowDrag(WorkFolderListView, this);
    resize(400, 300);
}

// Reads column 1 in display order and ignores the numbers in column 0. The result is a copy, so
// changes to it show up only after ShowRows.
QStringList TWorkFolderListEditForm::Items() const {
    QStringList l;
    for (int i = 0; i < WorkFolderListView->Count(); ++i) l.append(WorkFolderListView->Item(i)->text(1));
    return l;
}

// The current row and the selection can differ: in extended selection mode, Ctrl+click can
// deselect the row that stays current. Such a row gives -1. When several rows are selected, only
// the current one is returned, so the commands act on a single row.
int TWorkFolderListEditForm::SelectedRow() const {
    const int i = WorkFolderListView->ItemIndex();
    return i >= 0 && WorkFolderListView->Item(i)->isSelected() ? i : -1;
}

// Rebuilds the whole list, which renumbers column 0 from 1, while Current counts from 0. A Current
// outside the rows, such as -1 for an empty list, leaves the choice of row alone. Item pointers
// fetched before this call are dead afterwards, because clear deletes the old items.
void TWorkFolderListEditForm::ShowRows(const QStringList& Rows, int Current) {
    WorkFolderListView->clear();
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < Rows.size(); ++i) items.append(new QTreeWidgetItem({QString::number(i + 1), Rows[i]}));
    // The items are created without a parent; this call hands their ownership to the tree widget.
    WorkFolderListView->addTopLevelItems(items);
    if (Current >= 0 && Current < WorkFolderListView->Count()) {
        WorkFolderListView->ItemIndex_Power(Current);
        WorkFolderListView->scrollToItem(WorkFolderListView->Item(Current));
    }
}

// Guard for the commands that need a target row: on false the user has already been told, so the
// caller just returns.
bool TWorkFolderListEditForm::NeedSelected() {
    if (SelectedRow() >= 0) return true;
    MessageDlgCenterPos(QStringLiteral("ワークフォルダリストで対象となる行が選択されていません。"), mtInformation,
                        mbOKOnly, mbOK, this);
    return false;
}

// Only the first show loads anything. Without the Opened test, hiding and showing the dialog again
// would refill the list from the combo box and lose the edits made so far. The Temp fields and
// Title therefore have to be set before that first show.
void TWorkFolderListEditForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    if (Opened) return;
    Opened = true;
    ReportErrors(kUnit, "FormShow", this, [&] {
        // The kind and its registry paths.
        WorkDirType = TempWorkDirType;
        WorkFolderListEditType = TempWorkFolderListEditType;
        FolderRegPath = WorkDirTypeKeyName(WorkDirType);
        SetSelfRegPath(FolderRegPath);
        // Has to follow SetSelfRegPath, as the list's own path is built on SelfRegPath. The font
        // is read from it below and written back to it in done.
        SelfRegPath_ListView = SelfRegPath + QStringLiteral("ListView\\");
        // A combo box supplied by the opener wins; otherwise it is searched by object name among
        // the owner's children. If neither gives one, the list opens empty and Execute has nothing
        // to write to.
        if (!OriginalComboBox && OwnerForm && !BoxNameOf(WorkDirType).isEmpty())
            OriginalComboBox = OwnerForm->findChild<QComboBox*>(BoxNameOf(WorkDirType));
        // The rows, the font and the texts.
        QStringList rows;
        if (OriginalComboBox)
            for (int i = 0; i < OriginalComboBox->count(); ++i) rows.append(OriginalComboBox->itemText(i));
        ShowRows(rows, rows.isEmpty() ? -1 : 0);
        ListView_ModifyColumnWidth(WorkFolderListView);
        ListEdit_ReadListFont(WorkFolderListView, SelfRegPath_ListView);
        TempCaption = Title + QStringLiteral("の編集");
        setWindowTitle(GetCaption(TempCaption));
        WFLStaticText->setText(Title + QStringLiteral("のリスト(&Y)"));
        // The placement.
        StandardForm = TempStandardForm_WorkFolderListEdit ? TempStandardForm_WorkFolderListEdit.data()
                                                           : static_cast<QWidget*>(MirezaDatas().MainForm);
        const QString place = WorkFolderListEditTypeName(WorkFolderListEditType);
        if (!place.isEmpty())
            ReadPosSize(place, 400, 300, true, true);
        else
            CenterOnDialogParentOnce();
    });
    // With the focus on the list, the single-letter keys of ListKeyDown work at once.
    WorkFolderListView->setFocus();
}

void TWorkFolderListEditForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // The title is rebuilt whenever this window becomes the active one, but not when it loses
    // activation.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow()) setWindowTitle(GetCaption(TempCaption));
}

// The folder picker starts at the selected row, else at the first row, else with an empty path.
// Cancelling it leaves the list untouched. Picking a folder that is already listed adds no second
// row; the existing one becomes current instead.
void TWorkFolderListEditForm::AddBtnClick() {
    ReportErrors(kUnit, "AddBtnClick", this, [&] {
        QStringList rows = Items();
        const int from = SelectedRow() >= 0 ? SelectedRow() : 0;
        QString dir = rows.isEmpty() ? QString() : DirWithSlash(rows[from]);
        if (!GetFolder(dir, Title + QStringLiteral("を指定してください"), FolderRegPath, this)) return;
        const int at = AddFolderRow(rows, dir);
        ShowRows(rows, at);
        ListView_ModifyColumnWidth(WorkFolderListView);
    });
}

void TWorkFolderListEditForm::DeleteBtnClick() {
    ReportErrors(kUnit, "DeleteBtnClick", this, [&] {
        if (!NeedSelected()) return;
        // The panel's folders: one holding an open work file stays listed.
        const QString folder = WorkFolderListView->Item(SelectedRow())->text(1);
        if (WorkDirType == wdWorkFiler && TWorkFilerForm::ExistsOpeningFileIn(folder)) {
            DoMessageBeep(0x40);
            MessageDlgCenterPos(
                folder + QStringLiteral("\r\nの中にあるワークファイルフォルダが開いています。\r\n\r\n"
                                        "そのファイルをすべて閉じてから、もう一度削除してください。"),
                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        // The change is made on a copy of the rows, and the list is redrawn only when Delete
        // reports success; UpDownClick treats Move the same way.
        TListEditRows r{Items(), SelectedRow()};
        if (r.Delete()) ShowRows(r.Items, r.Current);
    });
}

void TWorkFolderListEditForm::UpDownClick(bool Up) {
    ReportErrors(kUnit, Up ? "UpBtnClick" : "DownBtnClick", this, [&] {
        if (!NeedSelected()) return;
        TListEditRows r{Items(), SelectedRow()};
        if (r.Move(Up)) ShowRows(r.Items, r.Current);
    });
}

void TWorkFolderListEditForm::ExplorerBtnClick() {
    ReportErrors(kUnit, "ExplorerBtnClick", this, [&] {
        if (!NeedSelected()) return;
        // Trailing slashes are cut before the folder is shown: "/work/a//" becomes "/work/a". The
        // size test keeps a lone "/" whole, since cutting it would leave an empty path.
        QString dir = WorkFolderListView->Item(SelectedRow())->text(1);
        while (dir.size() > 1 && dir.endsWith(u'/')) dir.chop(1);
        if (TEditorMainForm* main = EditorMainForm()) main->ViewFolder(dir);
    });
}

// An empty list is refused and the dialog stays open. On success the combo box is still unchanged,
// because only Execute writes to it.
void TWorkFolderListEditForm::OkBtnClick() {
    ReportErrors(kUnit, "OkBtnClick", this, [&] {
        if (WorkFolderListView->Count() == 0) {
            DoMessageBeep(0x40);
            MessageDlgCenterPos(QStringLiteral("ワークフォルダは少なくとも一つは指定しなければなりません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        WorkFolderListEditResult = true;
        accept();
    });
}

// Replaces the combo box's entries with the current rows. WorkFolderListEditResult is not tested
// here, so the caller has to check it first; after Cancel the edited rows would be copied as well.
// Clearing also drops the combo box's current entry, and its change signals can fire during the
// refill.
void TWorkFolderListEditForm::Execute() {
    ReportErrors(kUnit, "Execute", this, [&] {
        if (!OriginalComboBox) return;
        OriginalComboBox->clear();
        OriginalComboBox->addItems(Items());
    });
}

// Handles keys pressed without Shift, Ctrl or Alt. The keypad modifier is not in the mask, so the
// keypad's Enter still reaches its case.
void TWorkFolderListEditForm::ListKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    if (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return;
    switch (Key) {
    case Qt::Key_A: AddBtnClick(); break;
    case Qt::Key_Delete: DeleteBtnClick(); break;
    case Qt::Key_U: UpDownClick(true); break;
    case Qt::Key_D: UpDownClick(false); break;
    case Qt::Key_E: ExplorerBtnClick(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: OkBtnClick(); break;
    case Qt::Key_F1: DoShowHelp(kHelpContext); break;
    default: return;
    }
    // Handled keys are set to 0 through the reference; modified or unlisted keys return earlier
    // with their value intact.
    Key = 0;
}

// Covers F1 when the focus is outside the list, for example on a button. F1 with a modifier goes
// to the base class.
void TWorkFolderListEditForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(kHelpContext);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

// Accept and reject both end here, so the font and placement are saved even after Cancel. The
// timer is stopped first so that no scroll tick follows the close.
void TWorkFolderListEditForm::done(int Result) {
    Timer1->stop();
    // The registry path and StandardForm are filled in by the first show; a dialog that was never
    // shown has nothing to save.
    if (Opened) {
        ReportErrors(kUnit, "FormClose", this, [&] {
            ListEdit_WriteListFont(WorkFolderListView, SelfRegPath_ListView);
            const QString place = WorkFolderListEditTypeName(WorkFolderListEditType);
            if (!place.isEmpty() && StandardForm) WritePosSize(place);
        });
    }
    TDlgForm::done(Result);
}

// Mouse and drag events of a tree widget arrive at its viewport, not at the widget itself, hence
// the comparison. Events the drag code does not take go on to the base class, which keeps normal
// clicking and selecting working.
bool TWorkFolderListEditForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == WorkFolderListView->viewport()) {
        bool taken = false;
        ReportErrors(kUnit, "WorkFolderListViewDragDrop", this,
                     [&] { taken = ListEdit_RowDragEvent(WorkFolderListView, Event, Timer1, DragScrollCode); });
        if (taken) return true;
    }
    return TDlgForm::eventFilter(Watched, Event);
}
