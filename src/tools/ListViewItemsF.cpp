// The list-column dialog: its controls, filling from the target list, row editing (checks, widths,
// moves and drops) and applying the rows to the target list.
#include "ListViewItemsF.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ListViewLayout.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Registry.h"
#include "settings/ControlFontF.h"

namespace {

// Topic numbers handed to DoShowHelp: the first by the help button and F1, the second by the help
// entry of the popup menu.
constexpr int kHelpContext = 60806000;
constexpr int kPopupHelpContext = 60806010;

} // namespace

// Indexes a table laid out in the order of the enum, with lvisCSV_Edit as the last value allowed.
// A new show type needs a name at its own place here and, if it is added at the end, a new bound
// below. A value past the bound gives an empty string. showEvent and closeEvent store the dialog
// position under these names, so renaming one loses the position saved under the old name.
QString ListViewItemsShowTypeName(TListViewItemsShowType Type) {
    static const char* const names[] = {"WorkFiler",  "WindowsList", "BookMark",        "SearchData",
                                        "SearchOption", "RecentFiles", "IndWorkDir",      "Folder",
                                        "DiskSearchFiles", "DefinedSearchFile", "CSV_Edit"};
    return Type <= lvisCSV_Edit ? QString::fromLatin1(names[Type]) : QString();
}

TListViewItemsForm::TListViewItemsForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("ListViewItemsForm"));
    // closeEvent calls deleteLater itself, so Qt must not add a deletion of its own.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setModal(false);
    BuildControls();
}

// Covers a dialog destroyed without a close, for example together with its owner. The comparison
// leaves the pointer alone when it already names a newer dialog.
TListViewItemsForm::~TListViewItemsForm() {
    if (ListViewItemsDatas().ListViewItemsForm == this) ListViewItemsDatas().ListViewItemsForm = nullptr;
}

// Creates the controls and wires them with lambdas that work on the per-row vectors. Edits made
// here change the dialog's rows and vectors only; the target list stays as it is until Execute
// runs.
void TListViewItemsForm::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QStringLiteral("(&Y)列項目リスト：表示する項目にチェックをつけてください"), this);
    layout->addWidget(hint);
    auto* body = new QHBoxLayout;
    ItemOrderListView = new TM_ListView(this);
    ItemOrderListView->setObjectName(QStringLiteral("ItemOrderListView"));
    ItemOrderListView->setColumnCount(2);
    ItemOrderListView->setHeaderLabels({QStringLiteral("No"), QStringLiteral("列項目名")});
    ItemOrderListView->setRootIsDecorated(false);
    ItemOrderListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ItemOrderListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ItemOrderListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting by a header click would move the items without ItemChecks, AutoChecks and
    // ItemWidths, and the row index would then pick another row's values.
    ItemOrderListView->SetCanSortOnColClick(false);
    ItemOrderListView->SetCheckboxes(true);
    ItemOrderListView->setDragEnabled(true);
    ItemOrderListView->setAcceptDrops(true);
    ItemOrderListView->setDragDropMode(QAbstractItemView::DragDrop);
    // After a drag that ends as a move, a Qt item view deletes the dragged rows from its model.
    // Copy keeps the items in place, and ReorderRows rewrites their contents instead.
    ItemOrderListView->setDefaultDropAction(Qt::CopyAction);
    // Qt delivers drag and drop events of an item view to its viewport, so the filter has to sit
    // there and not on the list itself.
    ItemOrderListView->viewport()->installEventFilter(this);
    ItemOrderListView->setContextMenuPolicy(Qt::CustomContextMenu);
    hint->setBuddy(ItemOrderListView);
    body->addWidget(ItemOrderListView, 1);

    // Takes the member pointer by reference, so it is filled as the button is made. Slots reach
    // other buttons through this at click time, which lets OkBtn's slot use CancelBtn although
    // that is created later.
    const auto button = [this](QPushButton*& B, const char* Name, const QString& Caption, auto Slot) {
        B = new QPushButton(Caption, this);
        B->setObjectName(QString::fromLatin1(Name));
        // Push buttons in a Qt dialog are auto-default at first and would answer Enter when
        // focused. Switching it off leaves Enter to OkBtn, the one made default below.
        B->setAutoDefault(false);
        connect(B, &QPushButton::clicked, this, Slot);
    };
    auto* side = new QVBoxLayout;
    auto* moveGroup = new QGroupBox(QStringLiteral(" 移動 "), this);
    auto* moveLayout = new QHBoxLayout(moveGroup);
    button(UpBtn, "UpBtn", QStringLiteral("&Up"), [this] { MoveRow(true); });
    button(DownBtn, "DownBtn", QStringLiteral("&Dn"), [this] { MoveRow(false); });
    moveLayout->addWidget(UpBtn);
    moveLayout->addWidget(DownBtn);
    side->addWidget(moveGroup);

    auto* widthGroup = new QGroupBox(QStringLiteral(" 幅調整 "), this);
    auto* widthLayout = new QVBoxLayout(widthGroup);
    AutoWidthCheck = new QCheckBox(QStringLiteral("自動(&A)"), widthGroup);
    AutoWidthCheck->setObjectName(QStringLiteral("AutoWidthCheck"));
    widthLayout->addWidget(AutoWidthCheck);
    auto* widthRow = new QHBoxLayout;
    auto* widthLabel = new QLabel(QStringLiteral("幅（&W):"), widthGroup);
    ColumnWidthEdit = new QLineEdit(widthGroup);
    ColumnWidthEdit->setObjectName(QStringLiteral("ColumnWidthEdit"));
    widthLabel->setBuddy(ColumnWidthEdit);
    // Stores the typed width for the current row; Execute hands it to the column. An input such as
    // "abc" or "-5" throws inside ReportErrors and leaves the stored width as it was.
    button(WidthOkBtn, "WidthOkBtn", QStringLiteral("&Ok"), [this] {
        ReportErrors("ListViewItemsF", "WidthOkBtnClick", this, [&] {
            const int32_t row = Row();
            if (row < 0 || size_t(row) >= ItemWidths.size()) return;
            const QString text = ColumnWidthEdit->text().trimmed();
            bool ok = true;
            // An empty field counts as 0. A checked row with width 0 is not hidden at OK: Execute
            // finds the column at width 0 and fits it automatically.
            const int32_t width = text.isEmpty() ? 0 : text.toInt(&ok);
            if (!ok || width < 0)
                throw EConvertError(QStringLiteral("'%1' は有効な整数値ではありません。").arg(ColumnWidthEdit->text()));
            ItemWidths[size_t(row)] = width;
        });
    });
    widthRow->addWidget(widthLabel);
    widthRow->addWidget(ColumnWidthEdit);
    widthRow->addWidget(WidthOkBtn);
    widthLayout->addLayout(widthRow);
    side->addWidget(widthGroup);

    // Flips between checking and unchecking all rows. ItemChecks is not written here: each changed
    // item fires itemChanged, whose handler copies the state.
    button(AllBtn, "AllBtn", QStringLiteral("全部選択(&H)"), [this] {
        AllCheck = !AllCheck;
        for (int i = 0; i < ItemOrderListView->Count(); ++i)
            ItemOrderListView->Item(i)->setCheckState(0, AllCheck ? Qt::Checked : Qt::Unchecked);
    });
    // Flips the auto flag of the checked rows; unchecked rows keep theirs, since their columns get
    // no width at OK.
    button(AllAutoWidthBtn, "AllAutoWidthBtn", QStringLiteral("全部幅調整自動(&J)"), [this] {
        AllAutoWidth = !AllAutoWidth;
        for (size_t i = 0; i < AutoChecks.size(); ++i)
            if (ItemChecks[i]) AutoChecks[i] = AllAutoWidth;
        const int32_t row = Row();
        if (row >= 0 && size_t(row) < ItemChecks.size() && ItemChecks[size_t(row)]) {
            // The flags are already written, so the toggled handler must stay quiet. With it
            // blocked, the enabled states have to be set by hand in the next call.
            const QSignalBlocker block(AutoWidthCheck);
            AutoWidthCheck->setChecked(AllAutoWidth);
            SetWidthControls(true, AllAutoWidth);
        }
    });
    side->addWidget(AllBtn);
    side->addWidget(AllAutoWidthBtn);
    side->addStretch(1);
    body->addLayout(side);
    layout->addLayout(body, 1);

    auto* bottom = new QHBoxLayout;
    OK_CloseCheck = new QCheckBox(QStringLiteral("OKで閉じる(&C)"), this);
    OK_CloseCheck->setObjectName(QStringLiteral("OK_CloseCheck"));
    bottom->addWidget(OK_CloseCheck);
    bottom->addStretch(1);
    // Applies the rows at once and then either closes or stays open for another round. Execute can
    // run several times on the same target, because it updates the order array it starts from.
    button(OkBtn, "OkBtn", QStringLiteral("OK(&/)"), [this] {
        ReportErrors("ListViewItemsF", "OkBtnClick", this, [&] { Execute(); });
        if (OK_CloseCheck->isChecked()) close();
        else {
            // The changes are already in the target list and closing does not undo them, so the
            // button now reads "close" instead of "cancel".
            CancelBtn->setText(QStringLiteral("閉じる"));
            activateWindow();
            ItemOrderListView->setFocus();
        }
    });
    // Leaves the target list untouched, but closeEvent still stores the font, the column widths
    // and the position.
    button(CancelBtn, "CancelBtn", QStringLiteral("キャンセル"), [this] { close(); });
    button(HelpBtn, "HelpBtn", QStringLiteral("ヘルプ"), [] { DoShowHelp(kHelpContext); });
    OkBtn->setDefault(true);
    bottom->addWidget(OkBtn);
    bottom->addWidget(CancelBtn);
    bottom->addWidget(HelpBtn);
    layout->addLayout(bottom);

    // Created stopped. The drag helpers called in eventFilter receive this timer together with
    // ScrollCode, and each tick passes the current ScrollCode on to ListView_VScroll.
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { ListView_VScroll(ItemOrderListView, ScrollCode); });

    PopupMenu = new QMenu(this);
    PopupMenu->addAction(QStringLiteral("キャンセル(&T)"));
    connect(PopupMenu->addAction(QStringLiteral("列幅調整(&Y)")), &QAction::triggered, this,
            [this] { ListView_ModifyColumnWidth(ItemOrderListView); });
    connect(PopupMenu->addAction(QStringLiteral("フォント設定(&H)")), &QAction::triggered, this, [this] {
        ControlFontDatas().TempControlFontShowType = cfsListViewItems;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        ShowControlFontForm(this, QStringLiteral("列項目リスト"), nullptr, ItemOrderListView, ItemOrderListView,
                            QStringLiteral("ListView_ItemOrder"));
    });
    connect(PopupMenu->addAction(QStringLiteral("ヘルプ(&M)")), &QAction::triggered, this,
            [] { DoShowHelp(kPopupHelpContext); });
    // A scroll area reports the menu position in viewport coordinates, so the viewport does the
    // mapping. Mapping from the list itself would put the menu off by the frame and header.
    connect(ItemOrderListView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& P) { PopupMenu->popup(ItemOrderListView->viewport()->mapToGlobal(P)); });
    // The column header shows the same menu.
    QHeaderView* header = ItemOrderListView->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this,
            [this, header](const QPoint& P) { PopupMenu->popup(header->viewport()->mapToGlobal(P)); });

    connect(ItemOrderListView, &QTreeWidget::currentItemChanged, this, [this] { ShowItemInfo(); });
    // Clears Key only when a check was really toggled; a space with Ctrl or Alt, or without a
    // current item, passes on unchanged. The toggle reaches ItemChecks through itemChanged.
    ItemOrderListView->OnKeyDown = [](TM_ListView* Sender, int& Key, Qt::KeyboardModifiers Shift) {
        if (Key == Qt::Key_Space && !(Shift & (Qt::ControlModifier | Qt::AltModifier)) && ToggleCurrentCheck(Sender))
            Key = 0;
    };
    // Keeps ItemChecks equal to the check boxes, whether the change came from the mouse, the space
    // key or AllBtn. It also fires for text changes, where it just stores the same state again.
    connect(ItemOrderListView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Item, int) {
        // While SetInit, ReorderRows or Execute writes the items, the vectors may not match the
        // rows yet, so the signals are ignored.
        if (Filling) return;
        const int32_t row = ItemOrderListView->IndexOf(Item);
        if (row < 0 || size_t(row) >= ItemChecks.size()) return;
        ItemChecks[size_t(row)] = Item->checkState(0) == Qt::Checked;
        if (row == Row()) ShowItemInfo();
    });
    connect(AutoWidthCheck, &QCheckBox::toggled, this, [this](bool On) {
        const int32_t row = Row();
        if (row <= 0 || size_t(row) >= AutoChecks.size()) return;
        AutoChecks[size_t(row)] = On;
        SetWidthControls(ItemChecks[size_t(row)], On);
    });
    resize(400, 251);
}

// Callers treat a negative result as no current row and check the upper bound against the vector
// they index.
int32_t TListViewItemsForm::Row() const {
    return ItemOrderListView->ItemIndex();
}

// An unchecked row gets no width at all, so everything is disabled for it. A checked row can be
// switched to auto, and its width can be typed only while auto is off.
void TListViewItemsForm::SetWidthControls(bool Checked, bool Auto) {
    AutoWidthCheck->setEnabled(Checked);
    ColumnWidthEdit->setEnabled(Checked && !Auto);
    WidthOkBtn->setEnabled(Checked && !Auto);
}

// Runs on each change of the current item and after edits that may alter its values. It returns
// early when the row has no vector entry, as can happen while the rows are being cleared or
// filled.
void TListViewItemsForm::ShowItemInfo() {
    const int32_t row = Row();
    if (row < 0 || size_t(row) >= ItemChecks.size()) return;
    const bool checked = ItemChecks[size_t(row)], autoWidth = AutoChecks[size_t(row)];
    // setChecked would otherwise fire toggled, whose handler writes AutoChecks; showing a row must
    // not edit it.
    const QSignalBlocker block(AutoWidthCheck);
    AutoWidthCheck->setChecked(autoWidth);
    ColumnWidthEdit->setText(QString::number(ItemWidths[size_t(row)]));
    SetWidthControls(checked, autoWidth);
}

// Expects ObjectView, ObjectColumnInfos, ObjectShowColumnCount and ObjectItemOrders to be set
// first. Without a view or column infos the list ends up empty. Unapplied edits are lost, as
// checks and widths are read afresh from the target.
void TListViewItemsForm::SetInit() {
    Filling = true;
    ItemOrderListView->clear();
    // Bounded by the shortest of the three sources, so no index below can run past the order array
    // or the infos.
    const int32_t n = ObjectView && ObjectColumnInfos
                          ? std::min<int32_t>({ObjectShowColumnCount, int32_t(ObjectItemOrders.size()),
                                               int32_t(ObjectColumnInfos->size())})
                          : 0;
    // Inverts the order array, which maps a field to its display column. With orders {0, 2, 1},
    // display column 1 belongs to field 2, so row 1 shows the caption of info 2.
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j)
            if (ObjectItemOrders[size_t(j)] == i) {
                auto* item = new QTreeWidgetItem(ItemOrderListView);
                item->setText(0, QString::number(i + 1));
                item->setText(1, (*ObjectColumnInfos)[size_t(j)].Caption);
            }
    const size_t rows = size_t(ItemOrderListView->Count());
    ItemWidths.assign(rows, 0);
    ItemChecks.assign(rows, false);
    AutoChecks.assign(rows, false);
    for (size_t i = 0; i < rows; ++i) {
        // The width comes from the live column and not from the design infos. A hidden column
        // reads as 0, which makes its row unchecked.
        ItemWidths[i] = ListColumnWidth(ObjectView, int32_t(i));
        ItemChecks[i] = ItemWidths[i] > 0;
        ItemOrderListView->Item(int(i))->setCheckState(0, ItemChecks[i] ? Qt::Checked : Qt::Unchecked);
    }
    AllCheck = AllAutoWidth = false;
    LineNumberList.clear();
    Filling = false;
    ListView_ModifyColumnWidth(ItemOrderListView);
    FitListWidth();
    // Row 1 exists only from two rows on. When the dialog is still hidden, showEvent makes the
    // same call later.
    if (isVisible() && ItemOrderListView->Count() >= 2) ItemOrderListView->ItemIndex_Power(1);
    ShowItemInfo();
}

// Adds up both frame edges, the room for a vertical scroll bar and the needed column widths. It
// depends on the list's font, so it has to run again after RegisRead has changed that.
void TListViewItemsForm::FitListWidth() {
    int width = 2 * ItemOrderListView->frameWidth() + ItemOrderListView->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < ItemOrderListView->columnCount(); ++c) width += GetListViewColumnWidth(ItemOrderListView, c);
    ItemOrderListView->setMinimumWidth(width);
}

// On a hidden dialog show() runs showEvent before it returns, so settings and position are loaded
// by then. On a visible one no new show event comes and the dialog is just raised.
void TListViewItemsForm::ShowModeless() {
    Showing = true;
    show();
    raise();
    activateWindow();
}

void TListViewItemsForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // The window system sends spontaneous show events, for example after minimizing. Reading the
    // settings again then would throw away what the user changed since opening.
    if (Event->spontaneous()) return;
    // The path is built from RegName, so the caller must set that before the dialog is shown.
    SetSelfRegPath(QStringLiteral("ListViewItems\\") + RegName);
    RegisRead();
    // Repeated because the font just read from the registry can need wider columns than the one
    // SetInit measured with.
    FitListWidth();
    TListViewItemsDatas& d = ListViewItemsDatas();
    StandardForm = d.TempStandardForm_LVItems ? d.TempStandardForm_LVItems.data() : MirezaDatas().MainForm.data();
    // Copied out of the shared values so that closeEvent stores the position under the type the
    // dialog was opened with, even if the shared value has changed meanwhile.
    ListViewItemsShowType = d.TempListViewItemsShowType;
    ReadPosSize(ListViewItemsShowTypeName(ListViewItemsShowType), 400, 251, true, true);
    Opened = true;
    setWindowTitle(GetCaption(TempCaption));
    if (ItemOrderListView->Count() >= 2) ItemOrderListView->ItemIndex_Power(1);
    ItemOrderListView->setFocus();
}

void TListViewItemsForm::closeEvent(QCloseEvent* Event) {
    ReportErrors("ListViewItemsF", "FormClose", this, [&] {
        RegisWrite();
        WritePosSize(ListViewItemsShowTypeName(ListViewItemsShowType));
    });
    TDlgForm::closeEvent(Event);
    Showing = false;
    // The dialog is made anew at the next request.
    if (ListViewItemsDatas().ListViewItemsForm == this) ListViewItemsDatas().ListViewItemsForm = nullptr;
    // Deferred because the close event, and often a button's click handler, is still running on
    // this object. The shared pointer is cleared first, so a request in between does not get the
    // dying dialog.
    deleteLater();
}

// Opens the key without creating it; on the first use there is none and the controls keep their
// present state. BuildControls must have run, and showEvent sets the path beforehand.
void TListViewItemsForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, false)) return;
    ReportErrors("ListViewItemsF", "RegisRead", this, [&] {
        OK_CloseCheck->setChecked(BoolRead(QStringLiteral("OK_Close"), false));
        QFont f = ItemOrderListView->font();
        QString name;
        StringNameRead(QStringLiteral("FontName"), QStringLiteral("ＭＳ Pゴシック"), name);
        f.setFamily(name);
        const int32_t size = IntegerRead(QStringLiteral("FontSize"), 9);
        // Only 1 to 199 is taken. A font sized in pixels reports a point size of -1, which
        // RegisWrite would store, and such a value must not reach setPointSize.
        if (size > 0 && size < 200) f.setPointSize(size);
        ItemOrderListView->setFont(f);
        for (int c = 0; c < 2; ++c) {
            const QString value = QStringLiteral("ColWidth_%1").arg(c);
            // A missing or out-of-range value leaves the column at the width it has now.
            if (reg->ValueExists(value)) {
                const int32_t w = reg->ReadInteger(value);
                if (w > 0 && w < 10000) ItemOrderListView->setColumnWidth(c, w);
            }
        }
    });
}

void TListViewItemsForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    // Removing the key first clears values that are no longer written; it is then created again
    // and filled from the controls.
    reg->DeleteKey(SelfRegPath_Common);
    if (!reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteBool(QStringLiteral("OK_Close"), OK_CloseCheck->isChecked());
    reg->WriteString(QStringLiteral("FontName"), ItemOrderListView->font().family());
    reg->WriteInteger(QStringLiteral("FontSize"), ItemOrderListView->font().pointSize());
    for (int c = 0; c < 2; ++c)
        reg->WriteInteger(QStringLiteral("ColWidth_%1").arg(c), ItemOrderListView->columnWidth(c));
}

// ---------------------------------------------------------------- moving rows

void TListViewItemsForm::Renumber() {
    // Column 0 shows the row position plus 1, so it must be rewritten after each reorder; the
    // numbers do not travel with the rows.
    for (int i = 0; i < ItemOrderListView->Count(); ++i)
        ItemOrderListView->Item(i)->setText(0, QString::number(i + 1));
}

// Order must hold each row index exactly once, and Selected lists rows in the new numbering. The
// items stay where they are and only their contents are exchanged.
void TListViewItemsForm::ReorderRows(const std::vector<int32_t>& Order, const std::vector<int32_t>& Selected) {
    // Order[i] is the old row now at row i; texts, checks, widths and auto flags go with their rows.
    const size_t n = Order.size();
    QStringList texts;
    std::vector<bool> checks(n), autos(n);
    std::vector<int32_t> widths(n);
    // Everything is copied out before anything is written back; writing in place would overwrite
    // rows that are still to be read. With order {0, 2, 1}, new row 1 takes the values of old row
    // 2.
    for (size_t i = 0; i < n; ++i) {
        const size_t from = size_t(Order[i]);
        texts << ItemOrderListView->Item(int(from))->text(1);
        checks[i] = ItemChecks[from];
        autos[i] = AutoChecks[from];
        widths[i] = ItemWidths[from];
    }
    // Each write fires itemChanged, whose handler would store checks and refresh the width
    // controls while the vectors are still in the old order.
    Filling = true;
    for (size_t i = 0; i < n; ++i) {
        QTreeWidgetItem* item = ItemOrderListView->Item(int(i));
        item->setText(1, texts[int(i)]);
        item->setCheckState(0, checks[i] ? Qt::Checked : Qt::Unchecked);
        item->setSelected(false);
    }
    Filling = false;
    ItemChecks = std::move(checks);
    AutoChecks = std::move(autos);
    ItemWidths = std::move(widths);
    // The row numbers noted at the start of a drag no longer match the rows.
    LineNumberList.clear();
    Renumber();
    for (int32_t row : Selected)
        ItemOrderListView->Item(row)->setSelected(true);
    if (!Selected.empty()) ItemOrderListView->SetItemIndex(Selected.front());
    ShowItemInfo();
}

void TListViewItemsForm::MoveRow(bool Up) {
    const int32_t row = Row();
    const int32_t count = ItemOrderListView->Count();
    // Row 0 is fixed, so row 1 cannot go up and row 0 cannot go down. The tests also stop a
    // missing current row (-1) and the last row going down.
    if (Up ? row < 2 : (row < 1 || row >= count - 1)) return;
    std::vector<int32_t> order(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        order[size_t(i)] = i;
    const int32_t other = Up ? row - 1 : row + 1;
    // Moving row 2 of 4 up gives order {0, 2, 1, 3}, and the moved row is then selected at its new
    // place, 1.
    std::swap(order[size_t(row)], order[size_t(other)]);
    ReorderRows(order, {other});
}

// Splits the rows into selected and staying ones, keeps the order within both groups and puts the
// selected block back as one piece. With rows 0 to 4, rows 1 and 3 selected and Before 4, at is 2
// and the order becomes {0, 2, 1, 3, 4}.
bool TListViewItemsForm::DropRows(int32_t Before) {
    const int32_t count = ItemOrderListView->Count();
    if (count == 0) return false;
    if (Before == 0) {
        MessageDlgCenterPos(QStringLiteral("先頭の[") + ItemOrderListView->Item(0)->text(1) +
                                QStringLiteral("]の前には移動できません。"),
                            mtInformation, {mbOK}, mbOK, this);
        return false;
    }
    // From here on Before is at least 1. Row 0 is below that and always among the staying rows, so
    // the block cannot land in front of it.
    Before = std::clamp(Before, 1, count);
    std::vector<int32_t> moved, rest;
    for (int32_t i = 0; i < count; ++i)
        (i > 0 && ItemOrderListView->Item(i)->isSelected() ? moved : rest).push_back(i);
    if (moved.empty()) return false;
    // The place before row Before among the rows that stay (a selected target moves on to the next one).
    int32_t at = int32_t(rest.size());
    for (size_t i = 0; i < rest.size(); ++i)
        if (rest[i] >= Before) {
            at = int32_t(i);
            break;
        }
    std::vector<int32_t> order(rest.begin(), rest.begin() + at);
    order.insert(order.end(), moved.begin(), moved.end());
    order.insert(order.end(), rest.begin() + at, rest.end());
    // The block now fills consecutive rows starting at at; in the example above, rows 2 and 3.
    std::vector<int32_t> selected;
    for (size_t i = 0; i < moved.size(); ++i)
        selected.push_back(at + int32_t(i));
    ReorderRows(order, selected);
    return true;
}

bool TListViewItemsForm::DropOnRow(int32_t Target, Qt::KeyboardModifiers Keys) {
    const int32_t count = ItemOrderListView->Count();
    const bool shift = Keys & Qt::ShiftModifier, ctrl = Keys & Qt::ControlModifier;
    // Shift means the first movable place, which is 1 because row 0 is fixed, and it wins over
    // Ctrl, which means the end. Both ignore the row under the pointer; without them a drop on row
    // 0 gets the message from DropRows.
    if (shift) return DropRows(1);
    if (ctrl) return DropRows(count);
    return DropRows(Target < 0 ? count : Target);
}

void TListViewItemsForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(kHelpContext);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

// Replaces the list's own handling of drags: returning true keeps the event from QTreeWidget,
// which would otherwise insert copies of the dragged rows.
bool TListViewItemsForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == ItemOrderListView->viewport()) {
        switch (Event->type()) {
        case QEvent::DragEnter: {
            auto* e = static_cast<QDragEnterEvent*>(Event);
            if (e->source() != ItemOrderListView) return false;
            LineNumberList.clear();
            for (int i = 0; i < ItemOrderListView->Count(); ++i)
                LineNumberList << ItemOrderListView->Item(i)->text(0);
            // Row 0 never moves, so it is taken out of the selection being dragged.
            if (ItemOrderListView->Count() > 0) ItemOrderListView->Item(0)->setSelected(false);
            ListView_DragDrop_Reset(Timer1, ScrollCode);
            e->setDropAction(Qt::CopyAction);
            e->accept();
            return true;
        }
        case QEvent::DragMove: {
            auto* e = static_cast<QDragMoveEvent*>(Event);
            bool accept = true;
            ListView_DragOver(ItemOrderListView, e->position().toPoint().x(), e->position().toPoint().y(), accept,
                              Timer1, ScrollCode);
            e->setDropAction(Qt::CopyAction);
            e->accept();
            return true;
        }
        case QEvent::DragLeave:
            ListView_DragDrop_Reset(Timer1, ScrollCode);
            return false;
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(Event);
            ListView_DragDrop_Reset(Timer1, ScrollCode);
            const QPoint p = e->position().toPoint();
            if (e->source() == ItemOrderListView && ItemOrderListView->viewport()->rect().contains(p)) {
                QTreeWidgetItem* target = ItemOrderListView->itemAt(p);
                const Qt::KeyboardModifiers keys = e->modifiers();
                const int32_t row = target ? ItemOrderListView->IndexOf(target) : -1;
                // The move waits until the drop event has been finished, because it rewrites the
                // rows and may open a message box. The row index and keys are taken now, as they
                // belong to the moment of the drop. With this as context, a dialog destroyed in
                // between cancels the call.
                QTimer::singleShot(0, this, [this, row, keys] { DropOnRow(row, keys); });
            }
            // The rows are moved here; the list must not move them again.
            e->setDropAction(Qt::CopyAction);
            e->accept();
            return true;
        }
        default:
            break;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------- applying

void TListViewItemsForm::Execute() {
    // The target view may have been destroyed since the fill; the QPointer is then null and
    // nothing is applied. The steps below depend on their order: save the old layout, set columns
    // and orders, move cells, fit widths, place the sort types.
    if (!ObjectView || !ObjectColumnInfos) return;
    const int32_t n = std::min<int32_t>({ObjectShowColumnCount, int32_t(ObjectItemOrders.size()),
                                         int32_t(ObjectColumnInfos->size()), ItemOrderListView->Count()});
    TListColumnKinds* kinds = ListColumnKindsOf(ObjectView.data());
    std::vector<TSortItemType> types(static_cast<size_t>(n), siNone);
    std::vector<int32_t> old(static_cast<size_t>(n));
    // The old column and sort type of each field are saved before the order array is overwritten;
    // the cells and types could not be found afterwards.
    for (int32_t i = 0; i < n; ++i) {
        old[size_t(i)] = ObjectItemOrders[size_t(i)];
        if (kinds) types[size_t(i)] = kinds->ColumnTypes[size_t(old[size_t(i)])];
    }
    // Column 0 must stay visible, so its check is forced on. The signal is held back and
    // ItemChecks is read again from the items just below.
    Filling = true;
    if (n > 0) ItemOrderListView->Item(0)->setCheckState(0, Qt::Checked);
    Filling = false;
    for (int32_t r = 0; r < n; ++r)
        ItemChecks[size_t(r)] = ItemOrderListView->Item(r)->checkState(0) == Qt::Checked;
    // Starts at 1 because row 0 stays with column 0. A row knows its field by the caption alone.
    // From orders {0, 1, 2, 3}, moving the last row to place 1 gives {0, 2, 3, 1}: field 3 is now
    // shown in column 1.
    for (int32_t r = 1; r < n; ++r) {
        const QString text = ItemOrderListView->Item(r)->text(1);
        for (int32_t p = 0; p < n; ++p) {
            const TColumnInfo& info = (*ObjectColumnInfos)[size_t(p)];
            if (info.Caption != text) continue;
            SetListColumn(ObjectView, r, info.Caption, info.Alignment,
                          ItemChecks[size_t(r)] ? ItemWidths[size_t(r)] : 0);
            ObjectItemOrders[size_t(p)] = r;
            break;
        }
    }
    // With a single column there is nothing to move.
    if (n >= 2) {
        // Each row's cells are read, then written back at their fields' new columns.
        QAbstractItemModel* model = ObjectView->model();
        const int rows = model->rowCount();
        QStringList cells;
        for (int i = 0; i < rows; ++i) {
            // All cells of a row are read before the first is written, since the columns trade
            // places. In the example above field 1 is read from column 1 and written to column 2.
            // The list starts at field 1, hence the index p - 1.
            cells.clear();
            for (int32_t p = 1; p < n; ++p)
                cells << model->data(model->index(i, old[size_t(p)]), Qt::DisplayRole).toString();
            for (int32_t p = 1; p < n; ++p)
                model->setData(model->index(i, ObjectItemOrders[size_t(p)]), cells[p - 1], Qt::DisplayRole);
        }
    }
    // Runs after the cells are in place, so the fit is made on the final contents. It catches
    // checked rows set to auto and those whose width of 0 has just hidden the column.
    for (int32_t i = 0; i < n; ++i)
        if (ItemChecks[size_t(i)] && (ListColumnWidth(ObjectView, i) == 0 || AutoChecks[size_t(i)])) {
            // A positive width makes the column visible again before it is measured and given its
            // final width.
            SetListColumnWidth(ObjectView, i, 1);
            SetListColumnWidth(ObjectView, i, GetListViewColumnWidth(ObjectView, i));
        }
    for (int32_t c = n; c < ListColumnCount(ObjectView); ++c)
        SetListColumnWidth(ObjectView, c, 0);
    // Sort types belong to fields, so each follows its field to the new column; otherwise a column
    // would be sorted by the rules of the field that stood there before.
    if (kinds)
        for (int32_t i = 0; i < n; ++i)
            kinds->ColumnTypes[size_t(ObjectItemOrders[size_t(i)])] = types[size_t(i)];
    // Sent last, so receivers find the columns, cells, orders and sort types already consistent.
    emit Applied(ObjectView);
}
