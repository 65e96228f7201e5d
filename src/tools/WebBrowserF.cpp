/*
 * Keeps a list of web browsers in the registry and lets the user edit it in a modal dialog. While
 * the dialog is open, the rows of the list view are the working copy: the constructor fills them
 * from the registry, the commands change them in place, and DoExec alone writes them back, so a
 * cancel drops the edits. Font, column widths, sort label, delete confirmation and window position
 * go another way: finish() stores them however the dialog is closed. In the registry the entries
 * lie in numbered slots that run against the order of the No column, and reading and writing must
 * both keep to that.
 */
#include "WebBrowserF.h"
#include "foundation/ListViewWiring.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "SetWebBrowserF.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Browsers.h"
#include "settings/ControlFontF.h"
#include "shell/EditorMainF.h"
#include "tools/ListEditF.h"
#include "tools/ListViewLayout.h"

namespace {

constexpr const char* kUnit = "WebBrowserF";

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

} // namespace

// The scroll bar limits the value to its own range, so a step past either end just stops there.
void ScrollSideways(QTreeWidget* View, int Pixels) {
    QScrollBar* bar = View->horizontalScrollBar();
    bar->setValue(bar->value() + Pixels);
}

QString WebBrowserListKey() {
    return MirezaRegis().ControlsPath + QStringLiteral("WebBrowser\\ListItem\\");
}

// Gives each row its registry slot, 1 to the number of rows, each used once. The smallest No gets
// the highest slot: "2", "1", "3" are ranked as rows 1, 0, 2 and yield the slots 2, 3, 1.
// ReadWebBrowserList counts down from the highest slot and so meets the rows in ascending No
// again.
std::vector<int32_t> ListItemSlots(const QStringList& Numbers) {
    const auto number = [&](qsizetype i) {
        const int64_t n = ListItem_No(Numbers[i]);
        // A number that is zero or negative ranks behind all others and ends up in the lowest
        // slots.
        return n > 0 ? n : INT64_MAX;
    };
    std::vector<qsizetype> order(size_t(Numbers.size()));
    std::iota(order.begin(), order.end(), 0);
    // The sort must be stable: rows with equal numbers, and those without a usable one, then keep
    // their order in the list.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return number(a) < number(b); });
    std::vector<int32_t> slotOf(order.size());
    const int32_t count = int32_t(order.size());
    for (size_t rank = 0; rank < order.size(); ++rank)
        slotOf[size_t(order[rank])] = count - int32_t(rank);
    return slotOf;
}

// Reads from slot Count down to 1, the reverse of the slot order, to get the rows by ascending No.
// An entry lacking its number, name or program file is left out, and the rest are numbered without
// a gap: if slot 2 of 3 is incomplete, slots 3 and 1 become the rows "1" and "2".
std::vector<TWebBrowserRow> ReadWebBrowserList() {
    std::vector<TWebBrowserRow> rows;
    TRegistry* reg = AppRegistry();
    // Opened without creating it; a missing key simply means an empty list.
    if (!reg || !reg->OpenKey(WebBrowserListKey(), false)) return rows;
    const int32_t count = IntegerRead(QStringLiteral("Count"), 0);
    for (int32_t k = count; k >= 1; --k) {
        const QString p = QString::number(k) + u'_';
        QString no, name, exe;
        StringNameRead(p + QStringLiteral("No"), QString(), no);
        StringNameRead(p + QStringLiteral("Name"), QString(), name);
        StringNameRead(p + QStringLiteral("Exe"), QString(), exe);
        if (no.isEmpty() || name.isEmpty() || exe.isEmpty()) continue;
        // The stored number only has to be present. The one shown comes from the rows collected so
        // far.
        rows.push_back({QString::number(rows.size() + 1), name, exe});
    }
    reg->CloseKey();
    return rows;
}

// Saves by the No column and not by position in Rows: rows standing as 3, 1, 2 are read back as 1,
// 2, 3.
void WriteWebBrowserList(const std::vector<TWebBrowserRow>& Rows) {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    // The old key goes first; otherwise the higher slots of a longer earlier list would stay
    // behind, such as 4 and 5 after a change from five rows to three.
    reg->DeleteKey(WebBrowserListKey());
    if (!reg->OpenKey(WebBrowserListKey(), true)) return;
    reg->WriteInteger(QStringLiteral("Count"), int32_t(Rows.size()));
    QStringList numbers;
    for (const TWebBrowserRow& r : Rows)
        numbers << r.No;
    const std::vector<int32_t> slotOf = ListItemSlots(numbers);
    for (size_t i = 0; i < Rows.size(); ++i) {
        const QString k = QString::number(slotOf[i]);
        // The slot is stored as the number, not the row's own No: of three rows, the one numbered
        // "1" is written as 3_No = "3". Reading numbers the rows afresh and shows "1" again.
        reg->WriteString(k + QStringLiteral("_No"), k);
        reg->WriteString(k + QStringLiteral("_Name"), Rows[i].Name);
        reg->WriteString(k + QStringLiteral("_Exe"), Rows[i].Exe);
    }
    reg->CloseKey();
}

// Numbers run from 1 within this result only; CollectiveAdd passes on just the name and program
// file, and appendRow gives the number that fits the list.
std::vector<TWebBrowserRow> InstalledWebBrowserRows() {
    std::vector<TWebBrowserRow> rows;
    for (const auto& [name, exe] : plat::InstalledBrowsers())
        rows.push_back({QString::number(rows.size() + 1), name, exe});
    return rows;
}

// ---------------------------------------------------------------- the list dialog

TWebBrowserForm::TWebBrowserForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("WebBrowserForm"));
    setWindowTitle(QStringLiteral("ウェブフラウザ"));
    setMinimumSize(420, 260);

    auto* listLabel = new QLabel(QStringLiteral("ウェブブラウザリスト(&H)"), this);
    SortLabel = new QLabel(this);
    SortLabel->setObjectName(QStringLiteral("SortLabel"));
    BrowserListView = new TM_ListView(this);
    BrowserListView->setObjectName(QStringLiteral("BrowserListView"));
    BrowserListView->setColumnCount(3);
    BrowserListView->setHeaderLabels({QStringLiteral("No"), QStringLiteral("名前"), QStringLiteral("実行ファイル名")});
    BrowserListView->setColumnWidth(0, 35);
    BrowserListView->setColumnWidth(1, 200);
    BrowserListView->setColumnWidth(2, 400);
    BrowserListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    BrowserListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    BrowserListView->ColumnTypes[0] = siInteger;
    BrowserListView->ColumnTypes[1] = siLS_Str;
    BrowserListView->ColumnTypes[2] = siStr;
    listLabel->setBuddy(BrowserListView);

    AddBtn = Button(this, "AddBtn", QStringLiteral("追加(&Y)"));
    ChangeBtn = Button(this, "ChangeBtn", QStringLiteral("変更(&U)"));
    DeleteBtn = Button(this, "DeleteBtn", QStringLiteral("削除(&I)"));
    UpBtn = Button(this, "UpBtn", QStringLiteral("Up"));
    DownBtn = Button(this, "DownBtn", QStringLiteral("Dn"));
    CollectiveAddBtn = Button(this, "CollectiveAddBtn", QStringLiteral("一括追加(&T)"));
    OKBtn = Button(this, "OKBtn", QStringLiteral("OK(&/)"));
    CancelBtn = Button(this, "CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"));

    auto* top = new QHBoxLayout;
    top->addWidget(listLabel);
    top->addWidget(SortLabel, 1);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {AddBtn, ChangeBtn, DeleteBtn, UpBtn, DownBtn, CollectiveAddBtn})
        side->addWidget(b);
    side->addStretch(1);
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn})
        side->addWidget(b);
    auto* grid = new QGridLayout(this);
    grid->addLayout(top, 0, 0);
    grid->addWidget(BrowserListView, 1, 0);
    grid->addLayout(side, 1, 1);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    Item(PopupMenu, "M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"));
    QAction* fit = Item(PopupMenu, "M1_ColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"));
    QAction* renumber = Item(PopupMenu, "M1_RenumberPopItem", QStringLiteral("「No」振り直し(&H)"));
    QAction* help1 = Item(PopupMenu, "M1_HelpPopItem", QStringLiteral("ヘルプ(&M)"));
    // Never visible itself: it marks where the header's part of the shared menu ends and the rows'
    // part begins, and is handed to ListView_ConnectPopupMenu below for that. Items must be added
    // on the right side of it.
    M1_EndPopItem = PopupMenu->addSeparator();
    M1_EndPopItem->setObjectName(QStringLiteral("M1_EndPopItem"));
    M1_EndPopItem->setVisible(false);
    Item(PopupMenu, "M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"));
    QAction* add = Item(PopupMenu, "AddPopItem", QStringLiteral("追加(&Y)"));
    QAction* change = Item(PopupMenu, "ChangePopItem", QStringLiteral("変更(&U)"));
    QAction* del = Item(PopupMenu, "DeletePopItem", QStringLiteral("削除(&I)"));
    QAction* collective = Item(PopupMenu, "CollectiveAddPopItem", QStringLiteral("一括追加(&T)"));
    PopupMenu->addSeparator();
    ConfirmDeletePopItem = Item(PopupMenu, "ConfirmDeletePopItem", QStringLiteral("削除確認？(&U)"));
    ConfirmDeletePopItem->setCheckable(true);
    ConfirmDeletePopItem->setChecked(true);
    QAction* font = Item(PopupMenu, "FontPopItem", QStringLiteral("フォント設定(&B)"));
    QAction* help2 = Item(PopupMenu, "M2_HelpPopItem", QStringLiteral("ヘルプ(&M)"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Not started here. The timer is handed to ListEdit_RowDragEvent together with dragScroll_,
    // and each tick scrolls the list by the value dragScroll_ has at that moment.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { ListView_VScroll(BrowserListView, dragScroll_); });

    connect(AddBtn, &QPushButton::clicked, this, [this] { SetWebInfo(0); });
    connect(add, &QAction::triggered, this, [this] { SetWebInfo(0); });
    connect(ChangeBtn, &QPushButton::clicked, this, [this] { SetWebInfo(1); });
    connect(change, &QAction::triggered, this, [this] { SetWebInfo(1); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { Delete(); });
    connect(del, &QAction::triggered, this, [this] { Delete(); });
    connect(UpBtn, &QPushButton::clicked, this, [this] { UpDown(true); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { UpDown(false); });
    connect(CollectiveAddBtn, &QPushButton::clicked, this, [this] { CollectiveAdd(); });
    connect(collective, &QAction::triggered, this, [this] { CollectiveAdd(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { DoExec(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        WebBrowserResult = false;
        reject();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60907000); });
    connect(help1, &QAction::triggered, this, [] { DoShowHelp(60907210); });
    connect(help2, &QAction::triggered, this, [] { DoShowHelp(60907220); });
    connect(fit, &QAction::triggered, this, [this] { ListView_ModifyColumnWidth(BrowserListView); });
    connect(renumber, &QAction::triggered, this, [this] { ListView_Renumber(BrowserListView, SortLabel, this); });
    connect(font, &QAction::triggered, this, [this] {
        // Without a main window the item does nothing, as the font dialog is opened through it.
        if (TEditorMainForm* main = EditorMainForm()) {
            ControlFontDatas().TempControlFontShowType = cfsWebBrowser;
            ControlFontDatas().TempStandardForm_ControlFont = this;
            main->ShowSetControlFontForm(this, QStringLiteral("ウェブブラウザ"), nullptr, BrowserListView,
                                         BrowserListView, QStringLiteral("WebBrowser"));
        }
    });
    // A double click acts as OK, so it saves the list and closes the dialog; it does not open the
    // row for changing.
    connect(BrowserListView, &QTreeWidget::itemDoubleClicked, this, [this] { DoExec(); });
    connect(BrowserListView->header(), &QHeaderView::sectionClicked, this,
            [this](int Column) { ShowColumnSortLabel(BrowserListView, SortLabel, FFirstSort, Column); });
    BrowserListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers Shift) {
        listKeyDown(Key, Shift);
    };
    // The rows' part on a right click into the list, the columns' part on one on its header.
    ListView_ConnectPopupMenu(BrowserListView, PopupMenu, M1_EndPopItem);
    SetListItemsNeed({change, del}, lnChosen);
    BrowserListView->setDragEnabled(true);
    BrowserListView->setAcceptDrops(true);
    // Mouse and drop events of a scrolling view arrive at its viewport, so the filter has to sit
    // there and not on the view.
    BrowserListView->viewport()->installEventFilter(this);

    ReportErrors(kUnit, "FormCreate", this, [&] {
        // Has to come first, as the two paths below are built on SelfRegPath.
        SetSelfRegPath(QStringLiteral("WebBrowser"));
        SelfRegPath_ListInfo = SelfRegPath + QStringLiteral("ListInfo\\");
        SelfRegPath_ListItem = SelfRegPath + QStringLiteral("ListItem\\");
        TRegistry* reg = AppRegistry();
        if (reg && reg->OpenKey(SelfRegPath_Common, true)) {
            ConfirmDeletePopItem->setChecked(BoolRead(QStringLiteral("ConfirmDelete"), true));
            reg->CloseKey();
        }
        ListEdit_ReadListFont(BrowserListView, SelfRegPath_ListInfo);
        // Opened only if it exists. A value that is not stored leaves the label empty or the
        // column at its width set above (35, 200, 400).
        if (reg && reg->OpenKey(SelfRegPath_ListInfo, false)) {
            if (reg->ValueExists(QStringLiteral("SortLabel")))
                SortLabel->setText(reg->ReadString(QStringLiteral("SortLabel")));
            for (int c = 0; c < 3; ++c) {
                const QString name = QStringLiteral("ColWidth_") + QString::number(c);
                if (reg->ValueExists(name)) BrowserListView->setColumnWidth(c, reg->ReadInteger(name));
            }
            reg->CloseKey();
        }
        SetRows(ReadWebBrowserList());
    });
}

// Rows come in the order shown, with the texts as they stand. Both the saving in DoExec and the
// conflict check of the entry dialog work on this copy.
std::vector<TWebBrowserRow> TWebBrowserForm::Rows() const {
    std::vector<TWebBrowserRow> rows;
    for (int i = 0; i < BrowserListView->Count(); ++i) {
        const QTreeWidgetItem* item = BrowserListView->Item(i);
        rows.push_back({item->text(0), item->text(1), item->text(2)});
    }
    return rows;
}

// Takes the No texts as given and does not renumber. Clearing deletes the old items, so no item
// pointer may be kept across this call.
void TWebBrowserForm::SetRows(const std::vector<TWebBrowserRow>& Rows) {
    BrowserListView->clear();
    for (const TWebBrowserRow& r : Rows) {
        auto* item = new QTreeWidgetItem(BrowserListView);
        item->setText(0, r.No);
        item->setText(1, r.Name);
        item->setText(2, r.Exe);
    }
    ShowFirstSortLabel(BrowserListView, SortLabel, FFirstSort);
}

void TWebBrowserForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    ReportErrors(kUnit, "FormShow", this, [&] {
        // Position, caption text and StandardForm are settled on the first show only; selection,
        // focus and title are seen to on every show.
        if (!Opened) {
            TempCaption = QStringLiteral("ウェブフラウザ");
            // The favourite-sites window when it shows, else the main window.
            StandardForm = DialogParent && DialogParent->isVisible() ? DialogParent.data()
                                                                     : MirezaDatas().MainForm.data();
            ReadPosSize(QString(), 700, 300, true, true);
            Opened = true;
        }
        // Gives the keys and buttons a row to work on; a current row that already exists is left
        // alone.
        if (BrowserListView->Count() > 0 && BrowserListView->ItemIndex() < 0)
            ShowItemIndex_ListView(BrowserListView, 0);
        BrowserListView->setFocus();
        setWindowTitle(GetCaption(TempCaption));
    });
}

void TWebBrowserForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // Refreshes the title when the window becomes active, not when it loses activation.
    // TempCaption is empty until the first show, and the title then stays as the constructor set
    // it.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && !TempCaption.isEmpty())
        setWindowTitle(GetCaption(TempCaption));
}

// An empty list is refused and the dialog stays open, so deleting every row and pressing OK leaves
// the stored list as it was.
void TWebBrowserForm::DoExec() {
    ReportErrors(kUnit, "DoExec", this, [&] {
        if (BrowserListView->Count() == 0) {
            MessageDlgCenterPos(QStringLiteral("ウェブブラウザリストに一つも指定されていません。"), mtInformation,
                                mbOKOnly, mbOK, this);
            return;
        }
        WebBrowserResult = true;
        WriteWebBrowserList(Rows());
        accept();
    });
}

void TWebBrowserForm::appendRow(const QString& Name, const QString& Exe) {
    auto* item = new QTreeWidgetItem(BrowserListView);
    // The item is already in the view once constructed, so the count includes it: the fifth row
    // gets "5" without adding one.
    item->setText(0, QString::number(BrowserListView->Count()));
    item->setText(1, Name);
    item->setText(2, Exe);
}

void TWebBrowserForm::SetWebInfo(uint8_t SetType) {
    ReportErrors(kUnit, "SetWebInfo", this, [&] {
        const int32_t row = BrowserListView->ItemIndex();
        // The current row can be unselected in an extended selection, for example after a
        // Ctrl+click, so both are tested. Adding goes on without a row; changing does not.
        const bool selected = row >= 0 && BrowserListView->Item(row)->isSelected();
        if (SetType == 1 && !selected) return;
        // The pointer turns null if the dialog is destroyed while exec() runs. That is why it is
        // tested again before the results are read, and deleting a null pointer does no harm.
        QPointer<TSetWebBrowserForm> dialog = new TSetWebBrowserForm(GetOwnerHandle(this));
        if (!dialog) Error_CreateObject(kUnit, QStringLiteral("SetWebInfo"), QStringLiteral("TSetWebBrowserForm"));
        dialog->DialogParent = this;
        dialog->SetType = SetType;
        dialog->ListRows = Rows();
        dialog->ChangedRow = selected ? row : -1;
        if (SetType == 1) {
            dialog->NameEdit->setText(BrowserListView->Item(row)->text(1));
            dialog->ExeFileEdit->setText(BrowserListView->Item(row)->text(2));
        }
        dialog->exec();
        const bool ok = dialog && dialog->SetWebBrowserResult;
        // Copied out now, because the dialog is deleted before the list is touched.
        const QString name = ok ? dialog->BrowserName : QString();
        const QString exe = ok ? dialog->ExeFileName : QString();
        delete dialog.data();
        if (!ok) return;
        if (SetType == 0) {
            appendRow(name, exe);
            ShowFirstSortLabel(BrowserListView, SortLabel, FFirstSort);
            ShowItemIndex_ListView(BrowserListView, BrowserListView->Count() - 1);
            AdjustListViewColumnWidth(BrowserListView, 0);
        } else {
            // The number stays, so a changed entry keeps its place in the saved order. The row
            // index still fits, as the modal dialog blocked input to this list.
            BrowserListView->Item(row)->setText(1, name);
            BrowserListView->Item(row)->setText(2, exe);
        }
    });
}

void TWebBrowserForm::Delete() {
    ReportErrors(kUnit, "Delete", this, [&] {
        // An empty list is passed over in silence; a list with rows but no selection gets the
        // message below.
        if (BrowserListView->Count() == 0) return;
        const int32_t row = BrowserListView->ItemIndex();
        if (row < 0 || BrowserListView->selectedItems().isEmpty()) {
            MessageDlgCenterPos(QStringLiteral("ウェブブラウザリストで対象となる行が選択されていません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        // With the menu item unchecked the question is never asked and the deletion goes straight
        // ahead.
        if (ConfirmDeletePopItem->isChecked() &&
            MessageDlgCenterPos(QStringLiteral("削除しますか？"), mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        BrowserListView->DeleteItemIndex(true);
        // With the last row gone there is no order left for the label to describe.
        if (BrowserListView->Count() == 0) SortLabel->clear();
    });
}

void TWebBrowserForm::CollectiveAdd() {
    ReportErrors(kUnit, "CollectiveAdd", this, [&] {
        if (MessageDlgCenterPos(QStringLiteral("一括追加を実行しますか？"), mtConfirmation, mbYesNo, mbYes, this) !=
            mrYes)
            return;
        const std::vector<TWebBrowserRow> found = InstalledWebBrowserRows();
        // Numbering goes on from the rows present: three browsers added to a list of two become 3,
        // 4 and 5.
        for (const TWebBrowserRow& r : found)
            appendRow(r.Name, r.Exe);
        // Nothing found leaves the sort label and the current row untouched, without a message.
        if (found.empty()) return;
        ShowFirstSortLabel(BrowserListView, SortLabel, FFirstSort);
        AdjustListViewColumnWidth(BrowserListView, 0);
        ShowItemIndex_ListView(BrowserListView, BrowserListView->Count() - 1);
    });
}

void TWebBrowserForm::UpDown(bool Up) {
    ReportErrors(kUnit, Up ? "UpBtnClick" : "DownBtnClick", this, [&] {
        // An index below zero means there is no current row to move.
        if (BrowserListView->ItemIndex() < 0) return;
        ListView_UpDownNumbered(BrowserListView, Up);
    });
}

// Single-key commands of the list. A key that was used is set to 0 for the caller, while one that
// was not keeps its value and is left to the view.
void TWebBrowserForm::listKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    // Any of these modifiers switches the letter commands off, so Ctrl+C does not open the change
    // dialog. The keypad flag is not among them, which keeps the keypad's Enter working. Alt with
    // Left or Right, and no other modifier, scrolls by 50.
    if (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        if (Shift == Qt::AltModifier && (Key == Qt::Key_Left || Key == Qt::Key_Right)) {
            ScrollSideways(BrowserListView, Key == Qt::Key_Left ? -50 : 50);
            Key = 0;
        }
        return;
    }
    switch (Key) {
    case Qt::Key_A:
        SetWebInfo(0);
        break;
    case Qt::Key_C:
        SetWebInfo(1);
        break;
    case Qt::Key_Delete:
        Delete();
        break;
    case Qt::Key_T:
        CollectiveAdd();
        break;
    case Qt::Key_U:
        UpDown(true);
        break;
    case Qt::Key_D:
        UpDown(false);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        DoExec();
        break;
    default:
        // Leaves before the key is cleared, so that arrows and other keys still reach the view.
        return;
    }
    Key = 0;
}

void TWebBrowserForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(60907000);
        return;
    }
    // Enter stops here and never gets to QDialog's default-button handling. Within the list it is
    // taken by listKeyDown, which saves.
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) return;
    TDlgForm::keyPressEvent(Event);
}

// Runs its body once, and only for a dialog that has been shown; without that test a window never
// laid out would overwrite the stored settings.
void TWebBrowserForm::finish() {
    if (finished_ || !Opened) return;
    finished_ = true;
    Timer1->stop();
    ReportErrors(kUnit, "FormClose", this, [&] {
        TRegistry* reg = AppRegistry();
        if (reg && reg->OpenKey(SelfRegPath_Common, true)) {
            reg->WriteBool(QStringLiteral("ConfirmDelete"), ConfirmDeletePopItem->isChecked());
            reg->CloseKey();
        }
        if (reg) {
            // The deletion must precede both writers: the font goes into this key first, then the
            // label and the widths are added to it.
            reg->DeleteKey(SelfRegPath_ListInfo);
            ListEdit_WriteListFont(BrowserListView, SelfRegPath_ListInfo);
            if (reg->OpenKey(SelfRegPath_ListInfo, true)) {
                reg->WriteString(QStringLiteral("SortLabel"), SortLabel->text());
                for (int c = 0; c < 3; ++c)
                    reg->WriteInteger(QStringLiteral("ColWidth_") + QString::number(c),
                                      BrowserListView->columnWidth(c));
                reg->CloseKey();
            }
        }
        if (StandardForm) WritePosSize(QString());
    });
}

// Reached from accept() and reject() alike. finish() runs before the base class closes the dialog,
// while its geometry and columns are still as the user left them.
void TWebBrowserForm::done(int Result) {
    finish();
    TDlgForm::done(Result);
}

bool TWebBrowserForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == BrowserListView->viewport()) {
        bool taken = false;
        ReportErrors(kUnit, "BrowserListViewDragDrop", this,
                     [&] { taken = ListEdit_RowDragEvent(BrowserListView, Event, Timer1, dragScroll_); });
        // A row-drag event that was taken must not reach the viewport as well; others go the
        // normal way.
        if (taken) return true;
    }
    return TDlgForm::eventFilter(Watched, Event);
}

// Returns true only when OK has gone through. The list itself is not handed back: it is in the
// registry by then, for ReadWebBrowserList to fetch.
bool ShowWebBrowserForm(QWidget* AParent) {
    bool result = false;
    ReportErrors("InternetF", "SetWebBrowser", AParent, [&] {
        QPointer<TWebBrowserForm> form = new TWebBrowserForm(GetOwnerHandle(AParent));
        if (!form) Error_CreateObject(QStringLiteral("InternetF"), QStringLiteral("SetWebBrowser"),
                                      QStringLiteral("TWebBrowserForm"));
        // Needed before exec(), as the first show chooses StandardForm by it.
        form->DialogParent = AParent;
        form->exec();
        // Read before the deletion below; a form destroyed during exec() counts as cancelled.
        result = form && form->WebBrowserResult;
        delete form.data();
    });
    return result;
}
