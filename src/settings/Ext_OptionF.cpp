/*
 * Keeps a table that assigns an option file to a file extension, lets the user edit it and answers
 * lookups by extension. The vector Rows holds the table: ShowRows rebuilds the list widget from
 * it, while renumbering and dragging change the widget first and come back through
 * TakeRowsFromList. Edits of the rows end in RegisWrite, which stores the whole table, and showing
 * the dialog loads it again with RegisRead. Additions, changes and deletions are also passed to
 * the option-set list of the options dialog, if that dialog exists. A second, modal dialog takes
 * the texts of one row and checks them; SetExt_Option opens it and puts the result into the table.
 */
#include "Ext_OptionF.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QScopeGuard>
#include <QShortcut>
#include <utility>
#include <QTimer>
#include <QHeaderView>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ControlFontF.h"
#include "OptionF.h"
#include "OptionF_Sets.h"
#include "foundation/M_WinPoses.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/ListViewWiring.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Registry.h"

namespace {

// These numbers also form the stored names ColWidth_0 to ColWidth_2, so a reordered column would
// receive the width saved for another one.
enum { kColNo, kColExt, kColOption };
// Indexed by Ext_OptionShowType, so the order has to follow that type. The name selects which
// stored window position is used.
const char* const kShowTypeNames[] = {"Main", "DSL", "Child"};
// The remembered folder and extension of the option-file dialogs.
const QString kOptionDialog = QStringLiteral("Option\\");

// The rows, font, column widths and the use flag share this one key whichever way the dialog was
// opened; just the window position is kept per show type.
QString CommonKey() {
    return MirezaRegis().DataPath + QStringLiteral("Controls\\Ext_Option\\Common");
}

// The extension without one leading period.
QString WithoutPeriod(const QString& Ext) {
    // ".txt" gives "txt" and "txt" stays as it is, while "..txt" keeps its second period.
    return Ext.startsWith(u'.') ? Ext.mid(1) : Ext;
}

// The option-set list's row of an extension.
QString SetRowName(const QString& Ext) {
    // Add_Item, Change_Item and Delete address the option-set list by this name, and ShowOptions
    // builds the same one. The prefix must stay identical in all four, or a row written by one is
    // not found by another.
    return kExtSetMark + Ext;
}

} // namespace

// Builds and wires the controls but reads no rows: Rows stays empty until RegisRead runs, which
// showEvent does.
TExt_OptionForm::TExt_OptionForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("Ext_OptionForm"));
    setModal(true);
    setWindowTitle(QStringLiteral("拡張子-オプションファイル"));
    TempCaption = windowTitle();
    SetSelfRegPath(QStringLiteral("Ext_Option"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    SortLabel = new QLabel(this);
    SortLabel->setObjectName(QStringLiteral("SortLabel"));
    UseCheck = new QCheckBox(QStringLiteral("適用(&T)"), this);
    UseCheck->setObjectName(QStringLiteral("UseCheck"));
    top->addWidget(SortLabel, 1);
    top->addWidget(UseCheck);
    layout->addLayout(top);
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    Ext_OptionListView = new TM_ListView(this);
    Ext_OptionListView->setObjectName(QStringLiteral("Ext_OptionListView"));
    Ext_OptionListView->setColumnCount(3);
    Ext_OptionListView->setHeaderLabels(
        {QStringLiteral("No"), QStringLiteral("拡張子"), QStringLiteral("オプションファイル")});
    Ext_OptionListView->setRootIsDecorated(false);
    Ext_OptionListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Ext_OptionListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ext_OptionListView->ColumnTypes[kColNo] = TSortItemType(4);
    Ext_OptionListView->ColumnTypes[kColExt] = TSortItemType(3);
    Ext_OptionListView->ColumnTypes[kColOption] = TSortItemType(3);
    body->addWidget(Ext_OptionListView, 1);
    auto* buttons = new QVBoxLayout;
    body->addLayout(buttons);
    const auto button = [&](const char* Name, const QString& Caption) {
        auto* b = new QPushButton(Caption, this);
        b->setObjectName(QString::fromLatin1(Name));
        buttons->addWidget(b);
        return b;
    };
    AddBtn = button("AddBtn", QStringLiteral("追加(A)"));
    ChangeBtn = button("ChangeBtn", QStringLiteral("変更(C)"));
    DeleteBtn = button("DeleteBtn", QStringLiteral("削除(Del)"));
    SetBtn = button("SetBtn", QStringLiteral("設定(S)"));
    UpBtn = button("UpBtn", QStringLiteral("Up"));
    DownBtn = button("DownBtn", QStringLiteral("Dn"));
    buttons->addStretch();
    CloseBtn = button("CloseBtn", QStringLiteral("閉じる"));
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"));
    connect(AddBtn, &QPushButton::clicked, this, [this] { SetExt_Option(true); });
    connect(ChangeBtn, &QPushButton::clicked, this, [this] { SetExt_Option(false); });
    // True means that the user asked for it: Delete then puts its question and removes the
    // option-set row as well.
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { Delete(true, SelectedRow()); });
    connect(SetBtn, &QPushButton::clicked, this, [this] { ShowOptions(); });
    connect(UpBtn, &QPushButton::clicked, this, [this] { Up(); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { Down(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60601000); });
    // The switch takes effect at once through the shared flag, while the registry learns of it at
    // the next RegisWrite.
    connect(UseCheck, &QCheckBox::toggled, this, [](bool On) { OptionDatas().Use_Ext_Option = On; });
    // Ticking a row changes Rows here and is stored by a later RegisWrite. ShowRows also sets off
    // this signal while it fills the list, and Showing keeps those half-filled items from being
    // written back into Rows.
    connect(Ext_OptionListView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Item, int Column) {
        const int32_t i = RowOf(Item);
        if (Showing || Column != kColNo || i < 0) return;
        Rows[size_t(i)].Checked = Item->checkState(kColNo) == Qt::Checked;
    });
    // ListKeyDown gets Key by reference: it sets it to 0 for a key it acted on and leaves other
    // keys as they came.
    Ext_OptionListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers Shift) {
        ListKeyDown(Key, Shift);
    };
    connect(Ext_OptionListView, &QTreeWidget::itemDoubleClicked, this, [this] { ShowOptions(); });
    // Captions are numbers the table keeps; they are not edited in place.
    Ext_OptionListView->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Dragging rows reorders them; the list scrolls near its edges meanwhile.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    // DragScrollCode is read anew at each tick. eventFilter hands both the timer and this code to
    // ListEdit_RowDragEvent, which handles the drag.
    connect(Timer1, &QTimer::timeout, this, [this] { ListView_VScroll(Ext_OptionListView, DragScrollCode); });
    ListView_EnableRowDrag(Ext_OptionListView, this);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // The object names matter beyond identification: the aboutToShow handler below looks two of
    // these actions up by name.
    const auto item = [&](const char* Name, const QString& Caption, const std::function<void()>& Run) {
        QAction* a = PopupMenu->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        connect(a, &QAction::triggered, this, Run);
        return a;
    };
    item("ModifyColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"),
         [this] { ListView_ModifyColumnWidth(Ext_OptionListView); });
    item("RenumberPopItem", QStringLiteral("「No」振り直し(&H)"), [this] {
        // Renumbering works on the list's texts; TakeRowsFromList must follow to bring Rows into
        // the same order and store it.
        ListView_Renumber(Ext_OptionListView, SortLabel, this);
        TakeRowsFromList();
    });
    item("FontPopItem", QStringLiteral("フォント設定(&B)"), [this] {
        ReportErrors("Ext_OptionF", "FontPopItemClick", this, [&] {
            // Both values have to be set before the call, since the font dialog reads them while
            // it is being shown. No font object is passed, so the list's own font is read and
            // changed; RegisWrite stores it later.
            ControlFontDatas().TempControlFontShowType = cfsExt_Option;
            ControlFontDatas().TempStandardForm_ControlFont = this;
            ShowControlFontForm(this, QStringLiteral("拡張子-オプション"), nullptr, Ext_OptionListView,
                                Ext_OptionListView, QStringLiteral("Ext_Option"));
        });
    });
    item("M1_HelpPopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60601210); });
    M1_EndPopItem = PopupMenu->addSeparator();
    M1_EndPopItem->setObjectName(QStringLiteral("M1_EndPopItem"));
    item("SetPopItem", QStringLiteral("設定(&S)"), [this] { ShowOptions(); });
    item("DeletePopItem", QStringLiteral("削 除(&D)"), [this] { Delete(true, SelectedRow()); });
    item("ClosePopItem", QStringLiteral("終了(&Q)"), [this] { close(); });
    item("M2_HelpPopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60601220); });
    // Setting up a row's options needs a row, deleting one a chosen row.
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] {
        const bool rows = Ext_OptionListView->topLevelItemCount() > 0;
        // findChild() returns null for an unknown name and the result is used unchecked, so a
        // renamed action needs the same change here.
        PopupMenu->findChild<QAction*>(QStringLiteral("SetPopItem"))->setEnabled(rows);
        PopupMenu->findChild<QAction*>(QStringLiteral("DeletePopItem"))
            ->setEnabled(rows && SelectedRow() >= 0);
    });
    Ext_OptionListView->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates. It is converted to the list's
    // own, as the header's handler below does, so the popup code receives one coordinate system
    // from both.
    connect(Ext_OptionListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& Pos) {
        bool handled = false;
        ListViewContextPopup(Ext_OptionListView, Ext_OptionListView->viewport()->mapTo(Ext_OptionListView, Pos),
                             handled, PopupMenu, M1_EndPopItem);
    });
    QHeaderView* header = Ext_OptionListView->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& Pos) {
        bool handled = false;
        ListViewContextPopup(Ext_OptionListView, header->viewport()->mapTo(Ext_OptionListView, Pos), handled,
                             PopupMenu, M1_EndPopItem);
    });
    // The table is in use from the start unless the user turned it off.
    OptionDatas().Use_Ext_Option = true;
    UseCheck->setChecked(true);
    resize(530, 250);
}

TExt_OptionForm::~TExt_OptionForm() {
    // The pointer is cleared just when it names this dialog, so that destroying one table does not
    // unhook another.
    if (OptionDatas().Ext_OptionForm == this) OptionDatas().Ext_OptionForm = nullptr;
}

// Discards the list's items and makes them anew from Rows, numbered from 1, so item pointers held
// from before are dead afterwards. A Current outside the rows, such as -1, selects nothing.
// Showing is set throughout because filling the items sends change signals.
void TExt_OptionForm::ShowRows(int32_t Current) {
    Showing = true;
    Ext_OptionListView->clear();
    for (size_t i = 0; i < Rows.size(); ++i) {
        auto* item = new QTreeWidgetItem(Ext_OptionListView);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(kColNo, Rows[i].Checked ? Qt::Checked : Qt::Unchecked);
        item->setText(kColNo, QString::number(i + 1));
        item->setText(kColExt, Rows[i].Ext);
        item->setText(kColOption, Rows[i].FileName);
    }
    if (Current >= 0 && Current < int32_t(Rows.size())) {
        QTreeWidgetItem* item = Ext_OptionListView->topLevelItem(Current);
        item->setSelected(true);
        Ext_OptionListView->setCurrentItem(item);
    }
    // Supplies a label just when there is none, so a stored sort label survives the rebuild.
    if (!Rows.empty() && SortLabel->text().isEmpty()) SortLabel->setText(QStringLiteral("▼ No"));
    Showing = false;
}

int32_t TExt_OptionForm::RowOf(const QTreeWidgetItem* Item) const {
    if (!Item) return -1;
    // A sorted list shows the rows out of their order: the number tells which row an item shows.
    bool ok = false;
    // An item numbered 3 is row 2 wherever it stands in the list. A text that is no number, or a
    // number beyond the rows, falls back to the item's position, and an item that fits neither way
    // gives -1.
    const int32_t no = Item->text(kColNo).toInt(&ok);
    if (ok && no >= 1 && no <= int32_t(Rows.size())) return no - 1;
    const int i = Ext_OptionListView->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(Item));
    return i >= 0 && i < int32_t(Rows.size()) ? i : -1;
}

// With several rows selected, the first one that Qt returns counts. Without a selection the
// current item serves, and an empty list gives -1, which callers have to test.
int32_t TExt_OptionForm::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = Ext_OptionListView->selectedItems();
    if (!selected.isEmpty()) return RowOf(selected.first());
    return RowOf(Ext_OptionListView->currentItem());
}

// Rebuilds Rows from the widget, ordered by the numbers in the first column. Numbers 20, 10 and a
// blank become the rows that had 10, 20 and blank, which ShowRows then numbers 1, 2 and 3.
void TExt_OptionForm::TakeRowsFromList() {
    std::vector<std::pair<int64_t, Row>> numbered;
    for (int i = 0; i < Ext_OptionListView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Ext_OptionListView->topLevelItem(i);
        bool ok = false;
        const int64_t no = item->text(kColNo).toLongLong(&ok);
        // A text that is no number sorts behind the numbered rows, and the stable sort below
        // leaves such rows in the order in which they were shown.
        numbered.push_back({ok ? no : INT64_MAX,
                            {item->text(kColExt), item->text(kColOption), item->checkState(kColNo) == Qt::Checked}});
    }
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& A, const auto& B) { return A.first < B.first; });
    const QTreeWidgetItem* current = Ext_OptionListView->currentItem();
    // The current row is remembered by its extension because neither its item nor its index
    // outlives the rebuild.
    const QString currentExt = current ? current->text(kColExt) : QString();
    Rows.clear();
    int32_t keep = -1;
    for (auto& [no, row] : numbered) {
        // The size before the push is the index this row is about to get. The comparison must also
        // come before the move, which empties the row's texts.
        if (keep < 0 && !currentExt.isEmpty() && row.Ext == currentExt) keep = int32_t(Rows.size());
        Rows.push_back(std::move(row));
    }
    ShowRows(keep);
    RegisWrite();
}

// Combinations with Ctrl or Alt are left to others, whereas Shift makes no difference. A plain D
// moves the row down; deleting is on the Delete key.
void TExt_OptionForm::ListKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    if (Shift & (Qt::ControlModifier | Qt::AltModifier)) return;
    switch (Key) {
    case Qt::Key_Delete:
        Delete(true, SelectedRow());
        break;
    case Qt::Key_A:
        SetExt_Option(true);
        break;
    case Qt::Key_C:
        SetExt_Option(false);
        break;
    case Qt::Key_U:
        Up();
        break;
    case Qt::Key_D:
        Down();
        break;
    case Qt::Key_S:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ShowOptions();
        break;
    default:
        return;
    }
    Key = 0;
}

// Sees the drag events of the list's viewport before the widget does. An event that is taken ends
// here, so the tree's own drop handling does not run on top of it.
bool TExt_OptionForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Ext_OptionListView->viewport()) {
        bool taken = false;
        ReportErrors("Ext_OptionF", "Ext_OptionListViewDragDrop", this, [&] {
            taken = ListEdit_RowDragEvent(Ext_OptionListView, Event, Timer1, DragScrollCode);
            // After a drop the list has changed but Rows has not; without this step the next
            // ShowRows would bring the old order back.
            if (taken && Event->type() == QEvent::Drop) TakeRowsFromList();
        });
        if (taken) return true;
    }
    return TDlgForm::eventFilter(Watched, Event);
}

// Opens the options dialog on the chosen row's set and, if the user confirms, writes the values to
// that row's option file. Without a selection the first row is taken. An empty table is stored and
// nothing further happens.
void TExt_OptionForm::ShowOptions() {
    ReportErrors("Ext_OptionF", "ShowOptions", this, [&] {
        if (Ext_OptionListView->topLevelItemCount() > 0) {
            Ext_OptionListView->setFocus();
            if (SelectedRow() < 0) {
                Ext_OptionListView->topLevelItem(0)->setSelected(true);
                Ext_OptionListView->setCurrentItem(Ext_OptionListView->topLevelItem(0));
            }
        }
        RegisWrite();
        const int32_t index = SelectedRow();
        if (index < 0) return;
        // Copies instead of references, because both are still needed after a modal dialog has
        // run.
        const QString ext = Rows[size_t(index)].Ext;
        const QString file = Rows[size_t(index)].FileName;
        // Tested before the options dialog is touched, so a file that cannot be opened ends in a
        // message and leaves that dialog's state alone.
        if (!CanOpenFile(file)) {
            DoMessageBeep(0x10);
            MessageDlgCenterPos(QStringLiteral("オプションファイル\r\n") + file + QStringLiteral("\r\nを開くことができません。"),
                                mtError, mbOKOnly, mbOK, this);
            return;
        }
        TOptionForm* options = OptionDatas().OptionForm;
        if (!options || !options->OptionListView) return;
        options->RegisWrite_OptionList();
        QWidget* range = options->findChild<QGroupBox*>(QStringLiteral("ApplicationRadioGroup"));
        // While one extension's set is being edited, the choice of range and the button for this
        // table are disabled in the options dialog. The group box is looked up by name and may be
        // absent.
        const auto enable = [&](bool On) {
            if (range) range->setEnabled(On);
            if (options->Ext_OptionBtn) options->Ext_OptionBtn->setEnabled(On);
        };
        enable(false);
        // Runs on each way out from here on, errors included, so the controls cannot stay
        // disabled. It also resets OptionResult, which is why the answer is kept in a local
        // variable below.
        const auto restore = qScopeGuard([&] {
            options->OptionResult = false;
            enable(true);
        });
        // Looks for the row of this extension first and for the substitute row second. When
        // neither exists, the options dialog keeps the selection and controls it has.
        int32_t row = options->GetOptionListViewIndexFrom(kExtSetMark + ext);
        if (row < 0) row = options->GetOptionListViewIndex(2);
        if (row >= 0) {
            // The row is selected before SetOptionToItems is called, since that call is not told
            // which row is meant.
            options->OptionListView->clearSelection();
            options->OptionListView->topLevelItem(row)->setSelected(true);
            options->OptionListView->setCurrentItem(options->OptionListView->topLevelItem(row));
            options->SetOptionToItems();
        }
        options->FOptionOpened = false;
        bool confirmed = options->OptionResult;
        // A dialog that is already on screen is not opened a second time; its OptionResult read
        // above then decides whether the file is written.
        if (!options->isVisible()) {
            options->FApplicationRange = 0;
            options->ApplicationRadioGroup = 0;
            options->SetActivePage(QStringLiteral("TabSheet_Set"));
            // This window stands in as the reference window just while the options dialog runs.
            // The guard puts the earlier one back at the end of the block, even after an error.
            QWidget* const before = std::exchange(OptionDatas().TempStandardForm_Opt, this);
            const auto back = qScopeGuard([&] { OptionDatas().TempStandardForm_Opt = before; });
            confirmed = options->ShowModalOptions();
        }
        if (!confirmed) return;
        options->SetCurrentValues();
        options->WriteSpecialOption(file, true);
    });
}

// Loads font, sort label, use flag, column widths and rows from the registry, then shows them.
// Without a registry it returns at once and the present rows stay.
void TExt_OptionForm::RegisRead() {
    ReportErrors("Ext_OptionF", "RegisRead", this, [&] {
        if (!AppRegistry()) return;
        const QString key = CommonKey();
        if (!plat::Registry::KeyExists(key)) plat::Registry::CreateKey(key);
        // The values are fetched in one pass and then looked up by name, since the rows' names are
        // composed and several are needed per row.
        QHash<QString, plat::RegValue> stored;
        for (auto& [name, value] : plat::Registry::ReadValues(key))
            stored.insert(name, std::move(value));
        // A missing value and one of another type both give an empty text here; the number lookup
        // below gives no value in the same cases.
        const auto text = [&](const QString& Name) {
            const auto it = stored.constFind(Name);
            const QString* s = it == stored.cend() ? nullptr : std::get_if<QString>(&*it);
            return s ? *s : QString();
        };
        const auto number = [&](const QString& Name) -> std::optional<int32_t> {
            const auto it = stored.constFind(Name);
            const int32_t* n = it == stored.cend() ? nullptr : std::get_if<int32_t>(&*it);
            return n ? std::optional<int32_t>(*n) : std::nullopt;
        };
        QFont font = Ext_OptionListView->font();
        if (const QString name = text(QStringLiteral("FontName")); !name.isEmpty()) font.setFamily(name);
        if (const auto size = number(QStringLiteral("FontSize")); size && *size > 0) font.setPointSize(*size);
        Ext_OptionListView->setFont(font);
        SortLabel->setText(text(QStringLiteral("SortLabel")));
        // With nothing stored the table counts as in use; just a stored 0 turns it off.
        const bool use = number(QStringLiteral("Use_Ext_Option")).value_or(1) != 0;
        UseCheck->setChecked(use);
        // Set directly as well, because setChecked() sends no toggled signal when the box already
        // has that state.
        OptionDatas().Use_Ext_Option = use;
        for (int c = 0; c < 3; ++c)
            if (const auto w = number(QStringLiteral("ColWidth_") + QString::number(c)); w && *w > 0)
                Ext_OptionListView->setColumnWidth(c, *w);
        Rows.clear();
        // A count beyond the stored values cannot describe rows: the rows stop where the values do.
        const int32_t count =
            std::clamp(number(QStringLiteral("Count")).value_or(0), 0, int32_t(stored.size()));
        // A row lacking one of its four values is skipped and the later ones move up: if row 1 of
        // 0, 1 and 2 has no file, the others appear as 1 and 2. The stored number must be present
        // but is not used, as the order comes from the index in the names.
        for (int32_t i = 0; i < count; ++i) {
            const QString n = QString::number(i);
            const auto checked = number(n + QStringLiteral("_Checked"));
            const QString no = text(n + QStringLiteral("_No")), ext = text(n + QStringLiteral("_Ext")),
                          file = text(n + QStringLiteral("_Option"));
            if (!checked || no.isEmpty() || ext.isEmpty() || file.isEmpty()) continue;
            Rows.push_back({ext, file, *checked != 0});
        }
        ShowRows();
    });
}

// Collects the complete state first and hands it over in one call, so a caller need not say what
// changed. RegisRead expects exactly these names and types.
void TExt_OptionForm::RegisWrite() {
    ReportErrors("Ext_OptionF", "RegisWrite", this, [&] {
        if (!AppRegistry()) return;
        std::vector<std::pair<QString, plat::RegValue>> values;
        values.emplace_back(QStringLiteral("FontName"), Ext_OptionListView->font().family());
        // A font set in pixels gives -1 here, which RegisRead ignores because it takes just sizes
        // above 0.
        values.emplace_back(QStringLiteral("FontSize"), int32_t(Ext_OptionListView->font().pointSize()));
        values.emplace_back(QStringLiteral("SortLabel"), SortLabel->text());
        values.emplace_back(QStringLiteral("Use_Ext_Option"), int32_t(UseCheck->isChecked() ? 1 : 0));
        for (int c = 0; c < 3; ++c)
            values.emplace_back(QStringLiteral("ColWidth_") + QString::number(c),
                                int32_t(Ext_OptionListView->columnWidth(c)));
        values.emplace_back(QStringLiteral("Count"), int32_t(Rows.size()));
        for (size_t i = 0; i < Rows.size(); ++i) {
            // The names count from 0 and the shown number from 1: the first row is stored as
            // 0_Checked, 0_No with the text "1", 0_Ext and 0_Option.
            const QString n = QString::number(i);
            values.emplace_back(n + QStringLiteral("_Checked"), int32_t(Rows[i].Checked ? 1 : 0));
            values.emplace_back(n + QStringLiteral("_No"), QString::number(i + 1));
            values.emplace_back(n + QStringLiteral("_Ext"), Rows[i].Ext);
            values.emplace_back(n + QStringLiteral("_Option"), Rows[i].FileName);
        }
        plat::Registry::ReplaceValues(CommonKey(), values);
    });
}

// The first match in row order wins and case is ignored, so "TXT" finds "txt". With IsChecked set,
// rows whose tick is off are passed over. Neither side has a period removed here.
int32_t TExt_OptionForm::GetExtOptionListViewIndex(const QString& AExt, bool IsChecked) const {
    for (size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].Ext.compare(AExt, Qt::CaseInsensitive) == 0 && (!IsChecked || Rows[i].Checked))
            return int32_t(i);
    return -1;
}

// For callers that hold the extension with its period: ".txt" is looked up as "txt".
int32_t TExt_OptionForm::GetExtOptionListViewIndexEx(const QString& AExt_Period, bool IsChecked) const {
    return GetExtOptionListViewIndex(WithoutPeriod(AExt_Period), IsChecked);
}

// An empty result means that no row matched, or, with DoCheck, that the matching row is not
// ticked.
QString TExt_OptionForm::GetOptionFileFromExt(const QString& AExt, bool DoCheck) const {
    const int32_t i = GetExtOptionListViewIndex(AExt, DoCheck);
    return i < 0 ? QString() : Rows[size_t(i)].FileName;
}

bool TExt_OptionForm::ExitExists(const QString& AExt) const {
    // Unticked rows count too, so an extension that is switched off still cannot be entered a
    // second time.
    return GetExtOptionListViewIndex(AExt, false) >= 0;
}

// Appends the row ticked and selects it. The caller has to rule out an extension that is already
// in the table; the row dialog does so before it accepts.
void TExt_OptionForm::Add_Item(const QString& Ext, const QString& FileName) {
    Rows.push_back({Ext, FileName, true});
    if (TOptionForm* options = OptionDatas().OptionForm; options && options->OptionListView) {
        options->AddOptionList(true, true, SetRowName(Ext), FileName);
        options->RegisWrite_OptionList();
    }
    ShowRows(int32_t(Rows.size()) - 1);
    // The columns are fitted before RegisWrite so that the fitted widths are the ones stored.
    ListView_ModifyColumnWidth(Ext_OptionListView);
    RegisWrite();
}

// Replaces the extension and file of a row and leaves its tick and position alone. An index
// outside the table changes nothing.
void TExt_OptionForm::Change_Item(int32_t Index, const QString& Ext, const QString& FileName) {
    if (Index < 0 || Index >= int32_t(Rows.size())) return;
    Row& row = Rows[size_t(Index)];
    if (TOptionForm* options = OptionDatas().OptionForm; options && options->OptionListView) {
        // The option-set row is found by the old extension, so this has to happen before row.Ext
        // is overwritten.
        options->ChangeOptionList(SetRowName(row.Ext), SetRowName(Ext), FileName);
        options->RegisWrite_OptionList();
    }
    row.Ext = Ext;
    row.FileName = FileName;
    ShowRows(Index);
    RegisWrite();
}

// With InSelf false no question is asked and the option-set row is not removed here, so both are
// then up to the caller.
void TExt_OptionForm::Delete(bool InSelf, int32_t AIndex) {
    ReportErrors("Ext_OptionF", "Delete", this, [&] {
        if (AIndex < 0 || AIndex >= int32_t(Rows.size())) return;
        if (InSelf && MessageDlgCenterPos(QStringLiteral("削除しますか？"), mtConfirmation, mbYesNo, mbYes,
                                          this) != mrYes)
            return;
        // Copied before the row is erased, since the option-set list is still addressed by this
        // extension afterwards.
        const QString ext = Rows[size_t(AIndex)].Ext;
        Rows.erase(Rows.begin() + AIndex);
        // The selection stays at the same place, or moves to the new last row: deleting index 2 of
        // three rows selects index 1. Deleting the sole row gives -1, which selects nothing.
        ShowRows(std::min(AIndex, int32_t(Rows.size()) - 1));
        if (TOptionForm* options = OptionDatas().OptionForm; options && options->OptionListView) {
            const int32_t row = options->GetOptionListViewIndexFrom(SetRowName(ext));
            // The loaded mark is read before DeleteOptionList takes the row away. When the deleted
            // set was the loaded one, SetInitItem_Active is called afterwards.
            const bool loaded = row >= 0 && options->OptionListView->topLevelItem(row)->text(1) == kSetLoaded;
            if (InSelf) options->DeleteOptionList(SetRowName(ext));
            if (loaded) options->SetInitItem_Active();
            options->RegisWrite_OptionList();
        }
        RegisWrite();
    });
}

// Swaps two neighbours in Rows, so the move goes by row number even when the list is shown sorted.
// The selection follows the moved row, which lets repeated presses carry it on; the top row and a
// missing selection do nothing.
void TExt_OptionForm::Up() {
    const int32_t i = SelectedRow();
    if (i <= 0 || i >= int32_t(Rows.size())) return;
    std::swap(Rows[size_t(i)], Rows[size_t(i - 1)]);
    ShowRows(i - 1);
    RegisWrite();
}

void TExt_OptionForm::Down() {
    const int32_t i = SelectedRow();
    // The sum i + 1 is the neighbour's index, so the last row stops here, as does -1.
    if (i < 0 || i + 1 >= int32_t(Rows.size())) return;
    std::swap(Rows[size_t(i)], Rows[size_t(i + 1)]);
    ShowRows(i + 1);
    RegisWrite();
}

// Runs the row dialog for a new row or for the selected one. Changing needs a valid row, whereas
// adding works on an empty table as well.
void TExt_OptionForm::SetExt_Option(bool Adding) {
    ReportErrors("Ext_OptionF", "SetExt_Option", this, [&] {
        const int32_t index = SelectedRow();
        if (!Adding && (index < 0 || index >= int32_t(Rows.size()))) return;
        TExt_OptionSetForm form(this, Adding);
        if (!Adding) {
            // The original extension must be set before the dialog runs: its OK check compares
            // with it so that a row may keep its own extension.
            form.OriginalExt = Rows[size_t(index)].Ext;
            form.OriginalOption = Rows[size_t(index)].FileName;
            form.ExtComboBox->setCurrentText(form.OriginalExt);
            form.OptionFileComboBox->setCurrentText(form.OriginalOption);
        }
        form.exec();
        // The dialog's own flag decides, not the result of exec(). It becomes true just after the
        // checks of OkBtnClick have passed, so the texts below are valid for a row.
        if (!form.Ext_OptionSetResult) return;
        const QString ext = form.ExtComboBox->currentText().trimmed();
        const QString file = form.OptionFileComboBox->currentText().trimmed();
        if (Adding)
            Add_Item(ext, file);
        else
            Change_Item(index, ext, file);
    });
}

void TExt_OptionForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    setWindowTitle(GetCaption(TempCaption));
    // Another window may have changed the table since it was last shown.
    RegisRead();
    // Ext_OptionShowType has to be set before the dialog is shown, because it selects the position
    // read here and written again on closing.
    ReadPosSize(QString::fromLatin1(kShowTypeNames[Ext_OptionShowType]), 530, 250, true, true);
}

void TExt_OptionForm::closeEvent(QCloseEvent* Event) {
    // Ticks, column widths, the font and the use flag are not stored at the moment they change, so
    // closing stores them together with the rows.
    RegisWrite();
    WritePosSize(QString::fromLatin1(kShowTypeNames[Ext_OptionShowType]));
    TDlgForm::closeEvent(Event);
}

void TExt_OptionForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // Leaving the table stores the option-set list, whose extension rows follow the table.
    if (Event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        if (TOptionForm* options = OptionDatas().OptionForm; options && options->OptionListView)
            options->RegisWrite_OptionList();
}

void TExt_OptionForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(60601000);
        return;
    }
    // Plain letters arrive here when the focused child has not used them, for example from a
    // button. A adds a row as it does in the list, and E presses the focused button.
    if (Event->modifiers() == Qt::NoModifier) {
        if (Event->key() == Qt::Key_A) {
            SetExt_Option(true);
            return;
        }
        if (Event->key() == Qt::Key_E) {
            if (auto* b = qobject_cast<QPushButton*>(focusWidget())) b->click();
            return;
        }
    }
    TDlgForm::keyPressEvent(Event);
}

// ---------------------------------------------------------------- one row

namespace {
// File names of the two histories, looked up in the folder GetComboBoxListDir gives. Loading, list
// editing, OK and closing share them, so that they read and write the same files.
const QString kExtHistory = QStringLiteral("Ext_ExtComboBox.cbl");
const QString kOptionFileHistory = QStringLiteral("Ext_OptionFileComboBox.cbl");
} // namespace

// Whether a row is added or changed is fixed here and decides the caption and the test for
// duplicates. Table is the owner and is asked again at OK, so it has to live as long as this
// dialog.
TExt_OptionSetForm::TExt_OptionSetForm(TExt_OptionForm* Table, bool AAdding)
    : TDlgForm(Table), Adding(AAdding), Table(Table) {
    setObjectName(QStringLiteral("Ext_OptionSetForm"));
    setModal(true);
    SetSelfRegPath(QStringLiteral("Ext_OptionFile"));
    DialogParent = Table;
    TempCaption = QStringLiteral("拡張子とオプションファイルの設定");
    setWindowTitle(
        GetCaption(TempCaption + (Adding ? QStringLiteral(" - 追加") : QStringLiteral(" - 変更"))));
    auto* layout = new QVBoxLayout(this);
    // Makes one labelled row and returns its combo box; the button goes into the member passed by
    // reference. With autoDefault off, Enter in the field reaches OK and not the list button.
    const auto combo = [&](const char* Name, const QString& Caption, const char* ButtonName, QPushButton*& Button) {
        auto* label = new QLabel(Caption, this);
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(Name));
        c->setEditable(true);
        label->setBuddy(c);
        layout->addWidget(label);
        auto* row = new QHBoxLayout;
        row->addWidget(c, 1);
        Button = new QPushButton(QStringLiteral("..."), this);
        Button->setObjectName(QString::fromLatin1(ButtonName));
        Button->setAutoDefault(false);
        Button->setToolTip(QStringLiteral("リスト編集"));
        Button->setFixedWidth(30);
        row->addWidget(Button);
        layout->addLayout(row);
        return c;
    };
    ExtComboBox = combo("ExtComboBox", QStringLiteral("拡張子(&E) :"), "ExtListEditBtn", ExtListEditBtn);
    OptionFileComboBox = combo("OptionFileComboBox", QStringLiteral("オプションファイル(&O) :"),
                               "OptionFileListEditBtn", OptionFileListEditBtn);
    // The two histories: loaded here, written after each edit of a list and after OK.
    ReportErrors("Ext_OptionF", "LoadTextComboBoxes", this, [&] {
        LoadTextComboBox(ExtComboBox, GetComboBoxListDir() + kExtHistory);
        LoadTextComboBox(OptionFileComboBox, GetComboBoxListDir() + kOptionFileHistory);
    });
    // Filling an empty combo box makes its first entry current, so the fields are cleared after
    // loading. For a change, SetExt_Option puts the row's texts in afterwards.
    ExtComboBox->setEditText(QString());
    OptionFileComboBox->setEditText(QString());
    const auto listEdit = [this](uint8_t Type, QPushButton* Button, QComboBox* Box, const QString& File) {
        // The handler runs long after this helper has returned, so it captures its arguments by
        // value. The history is saved once the list editor call is over, even when there was no
        // host to open it.
        connect(Button, &QPushButton::clicked, this, [this, Type, Button, Box, File] {
            if (TOptionHost* host = OptionHost()) host->ShowListEditForm(Type, Button, this);
            ReportErrors("Ext_OptionF", "ListEditBtnClick", this,
                         [&] { SaveTextComboBox(Box, GetComboBoxListDir() + File); });
        });
    };
    listEdit(47, ExtListEditBtn, ExtComboBox, kExtHistory);
    listEdit(48, OptionFileListEditBtn, OptionFileComboBox, kOptionFileHistory);
    auto* buttons = new QHBoxLayout;
    RefBtn = new QPushButton(QStringLiteral("参照(&J)"), this);
    RefBtn->setObjectName(QStringLiteral("RefBtn"));
    OkBtn = new QPushButton(QStringLiteral("Ok(&/)"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(RefBtn);
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        Ext_OptionSetResult = false;
        reject();
    });
    connect(RefBtn, &QPushButton::clicked, this, [this] { RefBtnClick(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { DoShowHelp(60602000); });
    // The width of the row dialog, the height its rows need once laid out.
    resize(384, sizeHint().height());
}

// The checks run from cheap to costly: empty extension, empty file, duplicate extension, then
// opening the file. The first that fails returns with the dialog still open and the typed texts in
// place.
void TExt_OptionSetForm::OkBtnClick() {
    const QString ext = ExtComboBox->currentText().trimmed();
    const QString file = OptionFileComboBox->currentText().trimmed();
    const auto refuse = [&](const QString& Text) {
        DoMessageBeep(0x40);
        MessageDlgCenterPos(Text, mtInformation, mbOKOnly, mbOK, this);
    };
    if (ext.isEmpty()) return refuse(QStringLiteral("拡張子を入力してください。"));
    if (file.isEmpty()) return refuse(QStringLiteral("オプションファイルを入力してください。"));
    // When a row is changed, its own extension is no duplicate, so "txt" may become "TXT". When a
    // row is added, "TXT" is refused if "txt" exists.
    if (Table->ExitExists(ext) && (Adding || ext.compare(OriginalExt, Qt::CaseInsensitive) != 0))
        return refuse(ext + QStringLiteral("\r\nこの拡張子は既に設定されています。"));
    if (!CanOpenFile_Msg(file, MirezaDatas().DoBeeping, this)) return;
    // The outcome of this step is not tested, so a history or width that could not be stored does
    // not keep the row from being accepted.
    ReportErrors("Ext_OptionF", "OkBtnClick", this, [&] {
        AddList_ComboBox(ext, ExtComboBox, false, false);
        AddList_ComboBox(file, OptionFileComboBox, false, true);
        SaveTextComboBox(ExtComboBox, GetComboBoxListDir() + kExtHistory);
        SaveTextComboBox(OptionFileComboBox, GetComboBoxListDir() + kOptionFileHistory);
        if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath, true)) {
            reg->WriteInteger(QStringLiteral("Width"), width());
            reg->CloseKey();
        }
    });
    // The row takes the texts as typed, not a history entry that differs only in case.
    ExtComboBox->setEditText(ext);
    OptionFileComboBox->setEditText(file);
    // Set before accept(), because SetExt_Option reads it as soon as exec() returns.
    Ext_OptionSetResult = true;
    accept();
}

void TExt_OptionSetForm::RefBtnClick() {
    ReportErrors("Ext_OptionF", "RefBtnClick", this, [&] {
        QString dir, ext;
        ReadReg_Dir_Ext(kOptionDialog, dir, ext);
        // A remembered folder that no longer exists is replaced by the "Option" folder of the
        // application data.
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir() + QStringLiteral("/Option");
        if (ext.isEmpty()) ext = QStringLiteral(".opt");
        // The name filter is built as "*" plus this text, so a stored "opt" needs its period to
        // give "*.opt".
        if (!ext.startsWith(u'.')) ext.prepend(u'.');
        QFileDialog dlg(this, GetCaption(QStringLiteral("[個別オプション]ファイルを選択してください")), dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters({QStringLiteral("[個別オプション]ファイル(*") + ext + u')',
                            QStringLiteral("すべてのファイル(*)")});
        if (!OptionFileComboBox->currentText().isEmpty()) dlg.selectFile(OptionFileComboBox->currentText());
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        const QString chosen = dlg.selectedFiles().first();
        const QFileInfo info(chosen);
        // Remembers the folder and extension of the file as chosen, before a link is followed. A
        // file without a suffix leaves the earlier extension in force; "a.bak.opt" stores ".opt".
        WriteReg_Dir_Ext(kOptionDialog, info.absolutePath(),
                         info.suffix().isEmpty() ? ext : QStringLiteral(".") + info.suffix());
        // The target stays empty when there is nothing to follow, and the chosen file itself is
        // then entered.
        QString target;
        FileName_CheckLink(chosen, target);
        AddList_ComboBox(target.isEmpty() ? chosen : target, OptionFileComboBox, false, true);
    });
}

void TExt_OptionSetForm::showEvent(QShowEvent* Event) {
    int32_t width = 384;
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath, false)) {
        width = IntegerRead(QStringLiteral("Width"), 384);
        reg->CloseKey();
    }
    // A width stored on a larger screen that this one cannot show is not taken.
    QRect area;
    GetScreenClientRect(area);
    // A stored 2500 on a screen 1920 wide falls back to 384, while a stored 100 is raised to 200
    // below. The height stays as laid out.
    if (width > area.width()) width = 384;
    resize(std::max(width, 200), height());
    // Centring depends on the size, so it comes after the resize.
    CenterOnDialogParentOnce();
    TDlgForm::showEvent(Event);
    ExtComboBox->setFocus();
}

// In Qt both accept() and reject() end here, and so do Esc and the window's close button through
// reject(). The lists are saved before the base call, which hides the dialog and ends exec().
void TExt_OptionSetForm::done(int Result) {
    // Whatever ends the dialog, both histories keep what was put at their top.
    ReportErrors("Ext_OptionF", "FormClose", this, [&] {
        SaveTextComboBox(ExtComboBox, GetComboBoxListDir() + kExtHistory);
        SaveTextComboBox(OptionFileComboBox, GetComboBoxListDir() + kOptionFileHistory);
    });
    TDlgForm::done(Result);
}
