// The commands on the rows of the defined search file list: page toggle, selection, ticks, marks,
// delete, move, clear, view, the list's keys, drag reordering, the pop-up menu and the settings of
// its columns, font and time display.
#include "DefinedSearchFileF.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidgetItem>

#include "foundation/M_MenuCtrls.h"
#include "documents/FileViewerF.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Open.h"
#include "settings/ControlFontF.h"
#include "shell/Mireza_SmallDialogs.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewLayout.h"
#include "tools/ListViewTimesF.h"
#include "foundation/DataFolderNames.h"

namespace {
// ReportErrors gets this unit name together with an operation name at each guarded command below,
// so an error can be traced to its command. The operation names need not match the method names:
// DeleteItem passes "Delete" and ViewFileA passes "ViewFile".
constexpr const char* kUnit = "DefinedSearchFileF";
const QString kNoRow = QStringLiteral("指定検索ファイルリストで対象となる行が選択されていません。");
} // namespace

// Tests isHidden, not isVisible: a child widget counts as not visible while its dialog is hidden,
// but as hidden only when it was hidden itself. The answer therefore stays right while the whole
// dialog is out of sight.
bool TDefinedSearchFileForm::PageShowing() const { return FileInfoPageControl && !FileInfoPageControl->isHidden(); }

// The button's caption is the state that is toggled: "表示(&X)" means the page is hidden now and
// this click shows it. Code that shows or hides the page by another way must change the caption
// too, or the next click repeats the state already on screen. ArrangeControls comes last because
// it lays out for the new state.
void TDefinedSearchFileForm::ShowBtnClick() {
    const bool show = ShowBtn->text() == QStringLiteral("表示(&X)");
    FileInfoPageControl->setVisible(show);
    ShowBtn->setText(show ? QStringLiteral("隠す(&X)") : QStringLiteral("表示(&X)"));
    ArrangeControls();
}

// True means the command must stop, and the user has then already been told why, so callers simply
// return.
bool TDefinedSearchFileForm::NoCurrentRow() {
    if (DefinedSearchFileListView->ItemIndex() >= 0) return false;
    MessageDlgCenterPos(kNoRow, mtInformation, mbOKOnly, mbOK, this);
    return true;
}

void TDefinedSearchFileForm::SelectAll() { DefinedSearchFileListView->selectAll(); }

void TDefinedSearchFileForm::ClearSelection() { DefinedSearchFileListView->ClearSelectionEx(); }

// DidCheck is one flag for the whole list, flipped even when nothing is selected, and it does not
// look at the ticks the rows have. With DidCheck false, the first use ticks the selected rows and
// the second unticks whatever is selected by then, even rows that were never ticked.
void TDefinedSearchFileForm::CheckSelected() {
    DidCheck = !DidCheck;
    for (QTreeWidgetItem* row : DefinedSearchFileListView->selectedItems()) TDefinedSearchFileList::SetChecked(row, DidCheck);
}

// Writes through Rows, which holds the column order, rather than straight into the item. The menu
// passes "○" to include a row in the search and "×" to leave it out.
void TDefinedSearchFileForm::SetDoSearchA(const QString& AMark) {
    ReportErrors(kUnit, "SetDoSearchA", this, [&] {
        for (QTreeWidgetItem* row : DefinedSearchFileListView->selectedItems()) Rows.SetColumn(row, 1, AMark);
    });
}

// Acts on the current row only, whatever else is selected. An empty list returns without a word;
// the notice appears only when there are rows but none is current.
void TDefinedSearchFileForm::DeleteItem() {
    ReportErrors(kUnit, "Delete", this, [&] {
        TM_ListView* v = DefinedSearchFileListView;
        if (v->Count() == 0 || NoCurrentRow()) return;
        // Scrolled into view before the question, so the user can see which row is about to go.
        v->scrollToItem(v->Item(v->ItemIndex()));
        // The question depends on the menu's check item and has Yes as its default button. With
        // the item unchecked the row is deleted at once.
        if (ConfirmDeleteItem->isChecked() &&
            MessageDlgCenterPos(QStringLiteral("削除しますか？"), mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        v->DeleteItemIndex(true);
    });
}

// Removes the selected rows, yet still needs a current row: without one it stops with the notice
// even if rows are selected.
void TDefinedSearchFileForm::DeleteSelect() {
    ReportErrors(kUnit, "DeleteSelect", this, [&] {
        TM_ListView* v = DefinedSearchFileListView;
        if (v->Count() == 0 || NoCurrentRow()) return;
        v->scrollToItem(v->Item(v->ItemIndex()));
        if (ConfirmDeleteItem->isChecked() &&
            MessageDlgCenterPos(QStringLiteral("選択行を削除しますか？"), mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        v->Delete_SelectItems(true);
        // Follows the deletion so that the numbering covers only the rows that remain.
        Rows.Renumber();
        Delay(500);
        Msg_SaveFinish(QStringLiteral("選択削除"), this);
    });
}

// Asks every time, whatever the state of ConfirmDeleteItem, and has No as the default button,
// because the whole list goes at once.
void TDefinedSearchFileForm::ClearList() {
    if (MessageDlgCenterPos(QStringLiteral("[指定ファイル]リストをクリアしますか?"), mtConfirmation, mbYesNo, mbNo,
                            this) != mrYes)
        return;
    DefinedSearchFileListView->clear();
}

void TDefinedSearchFileForm::UpItem() {
    ReportErrors(kUnit, "Up", this, [&] {
        if (NoCurrentRow()) return;
        DefinedSearchFileListView->UpItemIndex(true);
    });
}

void TDefinedSearchFileForm::DownItem() {
    ReportErrors(kUnit, "Down", this, [&] {
        if (NoCurrentRow()) return;
        DefinedSearchFileListView->DownItemIndex(true);
    });
}

void TDefinedSearchFileForm::ViewFileA() {
    ReportErrors(kUnit, "ViewFile", this, [&] {
        if (NoCurrentRow()) return;
        const QTreeWidgetItem* row = DefinedSearchFileListView->Item(DefinedSearchFileListView->ItemIndex());
        TEditorMainForm* main = EditorMainForm();
        // Column 3 decides how the row is treated: if it holds a usable file name the row is shown
        // in the viewer, otherwise it is handled as a folder with a mask.
        if (IsRightFileName(Rows.Column(row, 3))) {
            bool ok = false;
            const int32_t code = Rows.Column(row, 10).toInt(&ok);
            // Column 10 holds the character code as a number. Text that is no number, an empty
            // cell or 0 ends the command silently, since there is no code to read the file with.
            if (!ok || code == 0) return;
            QString line;
            // Set just before the call and put back to vfNone right after, so that this viewer
            // type applies to this one call only. Keep the three lines together.
            TempViewFileType() = vfDefinedSearchFile;
            ViewFile(Rows.Column(row, 9), TCharacterCodeType(code), -1, 1, 3, 0, this, line);
            TempViewFileType() = vfNone;
            return;
        }
        // A mask row: its folder opens in the file manager.
        const QString dir = Rows.Column(row, 4);
        if (main && QFileInfo(dir).isDir()) main->Expl_Open(dir, false);
    });
}

// Works for file and mask rows alike, since column 4 is the folder in both. Without a current row
// it shows no notice and passes an empty folder name.
void TDefinedSearchFileForm::ExplorerItemClick() {
    TM_ListView* v = DefinedSearchFileListView;
    const QTreeWidgetItem* row = v->Item(v->ItemIndex());
    if (TEditorMainForm* main = EditorMainForm()) main->ViewFolder(row ? Rows.Column(row, 4) : QString());
}

void TDefinedSearchFileForm::ShowColumnItemsClick() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    // The dialog works on a vector of int32_t while Rows keeps the order as uint8_t, so the order
    // is copied out here and copied back after the call.
    std::vector<int32_t> orders(Rows.DS_ItemOrders.begin(), Rows.DS_ItemOrders.end());
    ListViewItemsDatas().TempListViewItemsShowType = lvisDefinedSearchFile;
    ListViewItemsDatas().TempStandardForm_LVItems = this;
    main->ShowSetListViewItemsForm(this, QStringLiteral("指定検索ファイル"), orders, &DS_ColumnInfos,
                                   DS_SettableColumnCount, DefinedSearchFileListView, QStringLiteral("DefinedSearchFile"));
    // Each entry is checked before it is narrowed: -1, for example, would turn into 255 as
    // uint8_t. An entry outside 0 to DS_ColumnCount - 1 leaves the old value at that position.
    for (size_t i = 0; i < Rows.DS_ItemOrders.size() && i < orders.size(); ++i)
        if (orders[i] >= 0 && orders[i] < DS_ColumnCount) Rows.DS_ItemOrders[i] = uint8_t(orders[i]);
}

void TDefinedSearchFileForm::ShowFontClick() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    ControlFontDatas().TempControlFontShowType = cfsDefinedSearchFile;
    ControlFontDatas().TempStandardForm_ControlFont = this;
    main->ShowSetControlFontForm(this, QStringLiteral("指定検索ファイル"), &ListFont, DefinedSearchFileListView,
                                 DefinedSearchFileListView, QStringLiteral("DefinedSearchFile"));
}

void TDefinedSearchFileForm::ShowTimeClick() {
    ReportErrors(kUnit, "ShowDefinedSearchFileTimePosItemClick", this, [&] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        TM_ListView* v = DefinedSearchFileListView;
        // Rows with an empty column 7 are remembered before the dialog runs, because afterwards a
        // time may stand there and the rows could no longer be told apart. The pointers are used
        // again after the call, so the rows must not be deleted in between.
        std::vector<QTreeWidgetItem*> maskRows;
        for (int32_t i = 0; i < v->Count(); ++i)
            if (Rows.Column(v->Item(i), 7).isEmpty()) maskRows.push_back(v->Item(i));
        ListViewTimesDatas().TempListViewTimesShowType = lvtsDefinedSearchFile;
        ListViewTimesDatas().TempStandardForm_LVTimes = this;
        main->ShowSetListViewTimesForm(this, QStringLiteral("指定検索ファイル"), Rows.DS_HourTypes, Rows.DS_YearTypes,
                                       &DS_ColumnInfos, 1, 11, v, QStringLiteral("DefinedSearchFile"));
        // Blanks columns 7 and 8 again in the remembered rows, so that a change of time format
        // leaves no time in rows that had none.
        for (QTreeWidgetItem* row : maskRows) {
            Rows.SetColumn(row, 7, QString());
            Rows.SetColumn(row, 8, QString());
        }
    });
}

// False hands the key back to eventFilter, which passes it on to the default handling, so a
// combination not listed here keeps its usual effect in the list.
bool TDefinedSearchFileForm::ListKeyDown(int Key, Qt::KeyboardModifiers Shift) {
    // Only Shift, Ctrl and Alt count. Enter on the number pad also carries Qt::KeypadModifier;
    // without this mask it would not compare equal to NoModifier and would do nothing here.
    const Qt::KeyboardModifiers mods = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool none = mods == Qt::NoModifier, ctrl = mods == Qt::ControlModifier;
    QScrollBar* h = DefinedSearchFileListView->horizontalScrollBar();
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (none) ViewFileA();
        else if (ctrl) CurrentItem_To_FileInfoPageControl();
        else return false;
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (mods != Qt::AltModifier) return false;
        // Scrolls by 50 units a press. QScrollBar limits the value to its own range, so no check
        // is needed at either end.
        h->setValue(h->value() + (Key == Qt::Key_Left ? -50 : 50));
        return true;
    case Qt::Key_Delete:
        if (none) DeleteItem();
        else if (ctrl) DeleteSelect();
        else return false;
        return true;
    case Qt::Key_A:
        if (ctrl) SelectAll();
        else if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) ClearSelection();
        else return false;
        return true;
    default: break;
    }
    // The single-letter commands work only without modifiers. Plain A never gets this far, as its
    // case above has already returned false.
    if (!none) return false;
    switch (Key) {
    case Qt::Key_C: DiskSearchFrom_DSFF(2); return true;
    case Qt::Key_D: DownItem(); return true;
    case Qt::Key_E: DiskSearchFrom_DSFF(4); return true;
    case Qt::Key_F: DiskSearchFrom_DSFF(1); return true;
    case Qt::Key_R: DiskSearchFrom_DSFF(3); return true;
    case Qt::Key_S: CurrentItem_To_FileInfoPageControl(); return true;
    case Qt::Key_U: UpItem(); return true;
    default: return false;
    }
}

void TDefinedSearchFileForm::DropRows(int AY, Qt::KeyboardModifiers Keys) {
    TM_ListView* v = DefinedSearchFileListView;
    // The x position is fixed at 1, so only the height of the drop picks the target row. A height
    // of 0 or less becomes 1, which still lies inside the top of the list.
    ListView_DragDrop(v, v, 1, std::max(1, AY), false, Keys);
}

// Both halves live in one menu, and ShowPopup shows one of them at a time. That is why access
// letters such as T, Y, H, B, U and M can occur in both; within a half each letter must stay
// unique. New items must be added on the right side of M1_EndPopItem.
void TDefinedSearchFileForm::BuildPopup() {
    DefinedSearchFilePopupMenu = new QMenu(this);
    DefinedSearchFilePopupMenu->setObjectName(QStringLiteral("DefinedSearchFilePopupMenu"));
    QMenu* m = DefinedSearchFilePopupMenu;
    const auto add = [&](const char* Name, const QString& Caption, std::function<void()> Run) {
        QAction* a = m->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        // Run is captured by value because the connection outlives this function. An item with no
        // Run gets no handler: choosing it only closes the menu, or toggles its check mark if it
        // has one.
        if (Run) connect(a, &QAction::triggered, this, [Run] { Run(); });
        return a;
    };
    // The header half.
    add("M1_CancelItem", QStringLiteral("M1 ： キャンセル(&T)"), nullptr);
    add("ModifyColumnWidthItem", QStringLiteral("列幅調整(&Y)"), [this] {
        if (TEditorMainForm* main = EditorMainForm()) main->ModifyColumnWidth(DefinedSearchFileListView);
    });
    add("ShowColumnItemsItem", QStringLiteral("項目表示(&H)"), [this] { ShowColumnItemsClick(); });
    add("FontItem", QStringLiteral("フォント設定(&B)"), [this] { ShowFontClick(); });
    add("ShowDefinedSearchFileTimePosItem", QStringLiteral("時間表示(&U)"), [this] { ShowTimeClick(); });
    add("Help_M1_Item", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60406540); });
    // This separator marks the border between the halves and is itself never shown; ShowPopup
    // finds it by pointer.
    M1_EndPopItem = m->addSeparator();
    M1_EndPopItem->setObjectName(QStringLiteral("M1_EndPopItem"));
    // The row half.
    add("M2_CancelItem", QStringLiteral("M2 ： キャンセル(&E)"), nullptr);
    add("ShowPageItem", QStringLiteral("隠す/表示(&D)"), [this] { ShowBtnClick(); });
    add("SetCurrentItemItem", QStringLiteral("現在行設定(&X)"), [this] { CurrentItem_To_FileInfoPageControl(); });
    add("DoSearchOnItem", QStringLiteral("検索 ○(&R)"), [this] { SetDoSearchA(QStringLiteral("○")); });
    add("DoSearchOffItem", QStringLiteral("検索 ×(&F)"), [this] { SetDoSearchA(QStringLiteral("×")); });
    m->addSeparator();
    add("SearchItem", QStringLiteral("検索(&C)"), [this] { DiskSearchFrom_DSFF(1); });
    add("ReplaceItem", QStringLiteral("置換(&T)"), [this] { DiskSearchFrom_DSFF(3); });
    add("CurrentSearchItem", QStringLiteral("現在行検索(&G)"), [this] { DiskSearchFrom_DSFF(2); });
    add("CurrentReplaceItem", QStringLiteral("現在行置換(&V)"), [this] { DiskSearchFrom_DSFF(4); });
    m->addSeparator();
    add("SelectAllItem", QStringLiteral("すべて選択(&Y)"), [this] { SelectAll(); });
    add("CheckItem", QStringLiteral("チェック(&H)"), [this] { CheckSelected(); });
    add("DeleteItem", QStringLiteral("削 除(&B)"), [this] { DeleteItem(); });
    add("DeleteSelectItem", QStringLiteral("選択削除(&U)"), [this] { DeleteSelect(); });
    m->addSeparator();
    add("ViewFileItem", QStringLiteral("ファイルを見る(&J)"), [this] { ViewFileA(); });
    add("ModifySelectCharCodeItem", QStringLiteral("文字コード修正(&N)"), [this] { ModifySelectCharCode(); });
    add("ExplorerItem", QStringLiteral("エクスプローラ(&I)"), [this] { ExplorerItemClick(); });
    m->addSeparator();
    // Needs no handler, since a checkable action toggles itself. DeleteItem and DeleteSelect read
    // its state when they run, and it starts checked so that deletions are confirmed until the
    // user turns this off.
    ConfirmDeleteItem = add("ConfirmDeleteItem", QStringLiteral("削除確認？(&O)"), nullptr);
    ConfirmDeleteItem->setCheckable(true);
    ConfirmDeleteItem->setChecked(true);
    add("QuitItem", QStringLiteral("終了(&L)"), [this] { QuitBtnClick(); });
    add("Help_M2_Item", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60406560); });
}

void TDefinedSearchFileForm::ShowPopup(const QPoint& AGlobalPos, bool AOverHeader) {
    bool header = true;
    // Walks the actions in menu order, with header true up to the border. For a click on a row
    // (AOverHeader false) the items before the border compare true with false and are hidden,
    // while those after it compare false with false and are shown.
    for (QAction* a : DefinedSearchFilePopupMenu->actions()) {
        a->setVisible(header == AOverHeader && a != M1_EndPopItem);
        if (a == M1_EndPopItem) header = false;
    }
    // Must come before popup(), which returns at once with the menu already open.
    if (!AOverHeader) SetPopupItemsEnabled();
    DefinedSearchFilePopupMenu->popup(AGlobalPos);
}

// The names must match the object names given in BuildPopup. Items not listed, such as
// ViewFileItem and ExplorerItem, are left as they are. DeleteItem needs only rows, so it can be
// chosen without a current row and then shows the notice.
void TDefinedSearchFileForm::SetPopupItemsEnabled() {
    TM_ListView* v = DefinedSearchFileListView;
    const bool rows = v->Count() > 0;
    const bool current = v->ItemIndex() >= 0;
    const QList<QTreeWidgetItem*> selected = v->selectedItems();
    bool fileRow = false;
    // One file row is enough: a selection that mixes F and M rows still enables the code change.
    for (const QTreeWidgetItem* row : selected) fileRow = fileRow || Rows.Column(row, 2) == QStringLiteral("F");
    SetMenuItemsEnabled(DefinedSearchFilePopupMenu, {
        {"DoSearchOnItem", !selected.isEmpty()}, {"DoSearchOffItem", !selected.isEmpty()},
        {"SearchItem", rows},                    {"ReplaceItem", rows},
        {"CurrentSearchItem", current},          {"CurrentReplaceItem", current},
        {"SelectAllItem", rows},                 {"CheckItem", !selected.isEmpty()},
        {"DeleteItem", rows},                    {"DeleteSelectItem", rows},
        {"ModifySelectCharCodeItem", fileRow},
    });
}

bool TDefinedSearchFileForm::eventFilter(QObject* Watched, QEvent* Event) {
    TM_ListView* v = DefinedSearchFileListView;
    // F3 in the F sub-page's folder and file-name boxes reads the file's code.
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F3 &&
        static_cast<QKeyEvent*>(Event)->modifiers() == Qt::NoModifier) {
        // In an editable combo box the keys go to the inner line edit, so both objects are
        // compared.
        for (QComboBox* box : {static_cast<QComboBox*>(DirName_F_ComboBox), static_cast<QComboBox*>(FileName_F_ComboBox)})
            if (Watched == box || Watched == box->lineEdit()) {
                SetFileNameInfo();
                return true;
            }
    }
    // Keys arrive at the list itself, while mouse and drag events arrive at its viewport, hence
    // the two separate tests. The null test covers events that come before the list is built.
    if (v && Watched == v && Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        if (ListKeyDown(key->key(), key->modifiers())) return true;
    }
    if (v && Watched == v->viewport()) {
        switch (Event->type()) {
        case QEvent::MouseButtonRelease:
            if (ListDoubleClicked) {
                ListDoubleClicked = false;
                // The file opens on the release that ends the double click, and only after the
                // list has finished handling that release, thanks to the zero timer. With this as
                // context the call is dropped if the dialog is destroyed first.
                QTimer::singleShot(0, this, [this] { ViewFileA(); });
            }
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events both derive from QDropEvent, so one cast serves both cases.
            auto* drag = static_cast<QDropEvent*>(Event);
            if (drag->mimeData()->hasUrls()) {
                drag->acceptProposedAction();
                return true;
            }
            // Besides files, only rows dragged from this same list are taken.
            if (drag->source() != v) return false;
            bool accept = false;
            ListView_DragOver(v, int(drag->position().x()), int(drag->position().y()), accept, Timer1, FScrollCode);
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
            return true;
        }
        case QEvent::DragLeave: ListView_DragDrop_Reset(Timer1, FScrollCode); return false;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(Event);
            // Runs before the kinds of drop are told apart, so the scroll state of the drag is
            // reset whichever way the drop ends.
            ListView_DragDrop_Reset(Timer1, FScrollCode);
            if (drop->mimeData()->hasUrls()) {
                drop->acceptProposedAction();
                if (TEditorMainForm* main = EditorMainForm())
                    main->Do_WMDropFiles(DroppedFileNames(drop->mimeData()->urls()), dfDefinedSearchFile, v,
                                         drop->modifiers(), v->viewport()->rect().contains(drop->position().toPoint()));
                return true;
            }
            if (drop->source() != v) return false;
            DropRows(int(drop->position().y()), drop->modifiers());
            // DropRows has already moved the rows. Reporting MoveAction would make the item view
            // that started the drag remove its selected rows as the moved originals, so
            // IgnoreAction is reported instead.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            return true;
        }
        default: break;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}

// Works on a copy of the order, so a failed load returns with Rows.DS_ItemOrders as it was.
void TDefinedSearchFileForm::LoadLayout() {
    std::vector<int32_t> orders(Rows.DS_ItemOrders.begin(), Rows.DS_ItemOrders.end());
    if (!LoadListViewLayout(ListViewLayoutPath(DataFolderNames::DefinedSearchFileLayout), DS_SettableColumnCount,
                            orders, DefinedSearchFileListView, Rows.DS_YearTypes, Rows.DS_HourTypes))
        return;
    for (size_t k = 0; k < orders.size(); ++k) Rows.DS_ItemOrders[k] = uint8_t(orders[k]);
    // The sort types are listed by column number for all DS_ColumnCount columns, not just the
    // settable ones, and then applied through the loaded order. Without this step a moved column
    // could be sorted by the type of the column that stood there before.
    std::vector<TSortItemType> types;
    for (int32_t k = 0; k < DS_ColumnCount; ++k) types.push_back(DS_ColumnSortType(k));
    SetColumnTypesFromOrders(DefinedSearchFileListView, orders, types);
}

// Passes the same path, column count and time styles as LoadLayout; the two calls must stay in
// step, or a saved layout cannot be read back.
void TDefinedSearchFileForm::SaveLayout() {
    ReportErrors(kUnit, "SaveLayout", this, [&] {
        const std::vector<int32_t> orders(Rows.DS_ItemOrders.begin(), Rows.DS_ItemOrders.end());
        SaveListViewLayout(ListViewLayoutPath(DataFolderNames::DefinedSearchFileLayout), DS_SettableColumnCount, orders,
                           DefinedSearchFileListView, Rows.DS_YearTypes, Rows.DS_HourTypes);
    });
}
