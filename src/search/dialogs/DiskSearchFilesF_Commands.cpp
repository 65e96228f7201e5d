// The found-files window's row commands (jump, open, batch open, view, folder, name copy), its
// popup menu and the column, font and time settings.
#include "DiskSearchFilesF.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "foundation/M_MenuCtrls.h"
#include "documents/FileViewerF.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/store/Editors_Save.h"
#include "editor/view/Editors_Jump.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/ListViewWiring.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "search/dialogs/DiskSearchListF.h"
#include "settings/ControlFontF.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_DiskSearchFiles.h"
#include "shell/Mireza_AppDirs.h"
#include "shell/Mireza_SmallDialogs.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewTimesF.h"
#include "workfolders/WorkFilerF.h"

namespace {
const char* const kUnit = "DiskSearchFilesF";
} // namespace

void TDiskSearchFilesForm::Msg_NoSelect() {
    MessageDlgCenterPos(QStringLiteral("検索ファイルリストで対象となる行が選択されていません。"), mtInformation, mbOKOnly,
                        mbOK, this);
}

void TDiskSearchFilesForm::ShowHelp() { DoShowHelp(60406800); }

// The target is the text of logical column 3. When the result window is not showing, or has no
// active pane, the jump is skipped, but the closing option below still applies.
void TDiskSearchFilesForm::Jump() {
    if (IsAppWorking()) return;
    const int32_t row = CurrentRow();
    if (row < 0) {
        Msg_NoSelect();
        return;
    }
    ReportErrors(kUnit, "Jump", this, [&] {
        bool ok = false;
        const int64_t line = Column(row, 3).remove(u',').toLongLong(&ok);
        TDiskSearchListForm* result = DiskSearchDatas().DiskSearchListForm;
        if (result && result->Showing && result->List() && result->List()->ActiveEditor())
            JumpA(result->List()->ActiveEditor(), 0, ok ? line : 0);
    });
    // The check mark of the menu item is itself the setting. Without it the window takes the
    // activation and the focus back, so that the next row can be chosen from the keyboard.
    if (JumpQuitPopItem->isChecked()) {
        close();
    } else {
        activateWindow();
        DiskSearchFilesListView->setFocus();
    }
}

// There are two routes, chosen by logical column 5. A row marked "外" goes straight to OpenFileA; a
// row with other text counts as a work file and goes to OpenFile, after a question when that work
// file does not exist.
void TDiskSearchFilesForm::Open() {
    const int32_t row = CurrentRow();
    if (row < 0) {
        Msg_NoSelect();
        return;
    }
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    ReportErrors(kUnit, "OpenBtnClick", this, [&] {
        const QString name = RowFileName(row);
        const TCharacterCodeType code = GetCharCodeFrom(Column(row, 9));
        if (Column(row, 5) == u"外") {
            main->OpenFileA(ftPlane, name, code, 0, false, -1, true);
            return;
        }
        if (!ExistsWorkFile(name)) {
            const QString msg = GetMsg_Dir_FileName(name) + QStringLiteral("\r\n") +
                                QStringLiteral("このワークファイルフォルダは存在しません。") + QStringLiteral("\r\n\r\n") +
                                QStringLiteral("外部ファイルを読み込みますか？") + QStringLiteral("\r\n\r\n") +
                                QStringLiteral("[はい]ならば、") + QStringLiteral("\r\n") +
                                QStringLiteral("  外部ファイルがあれば読み込みます。") + QStringLiteral("\r\n\r\n") +
                                QStringLiteral("[いいえ] [キャンセル]ならば、") + QStringLiteral("\r\n") +
                                QStringLiteral("  何もしません。");
            if (MessageDlgCenterPos(msg, mtConfirmation, mbYesNo, mbYes, this) != mrYes) return;
            // Yes alone is not enough: CanOpenFile_Msg must also accept the name before OpenFile
            // is reached. Leaving the lambda here ends the command without opening anything.
            if (!CanOpenFile_Msg(name, true, this)) return;
        }
        main->OpenFile(name, name, code, -1, 3);
    });
}

// Opens the selected rows in a loop that handles events between files, so the user can act
// meanwhile. The title, the disabled controls, From_DSFF_Type and SelectFileOpening are set before
// the loop and put back after it, which is why the loop leaves by break and never returns from the
// method.
void TDiskSearchFilesForm::OpenSelectFilePopItemClick() {
    if (IsAppWorking()) return;
    if (MessageDlgCenterPos(QStringLiteral("[選択ファイルを開く]\r\n実行しますか？"), mtConfirmation, mbYesNo, mbYes,
                            this) != mrYes)
        return;
    TFoundFilesView* lv = DiskSearchFilesListView;
    TFoundFilesModel* model = lv->Model();
    // Writes the saved text back to the marked row. The range check is needed because the list can
    // lose rows while events run. Setting FMarkedRow to -1 makes a second call do nothing. SetText
    // takes a list column, hence SF_ItemOrders[4]: if logical column 4 stands in list column 6,
    // the text goes to 6.
    const auto unmark = [&] {
        if (FMarkedRow >= 0 && FMarkedRow < lv->Count()) model->SetText(FMarkedRow, SF_ItemOrders[4], FSavedMark);
        FMarkedRow = -1;
    };
    setWindowTitle(GetCaption(QStringLiteral("選択ファイルを開く：実行中...")));
    ArrangeForm_Bottom(180, 0, this);
    Show_Enabled_Controls(false);
    Delay(50);
    From_DSFF_Type = 1;
    SelectFileOpening = true;
    FMarkedRow = -1;
    ReportErrors(kUnit, "OpenSelectFilePopItemClick", this, [&] {
        // The row numbers are copied once before the first file opens, so a later change of the
        // selection does not alter the running batch.
        const std::vector<int> rows = lv->SelectedRows();
        TWorkFilerForm* filer = WorkFilerDatas().WorkFilerForm;
        for (int32_t row : rows) {
            // Pending events are handled before each row, which gives a stop request the chance to
            // clear SelectFileOpening before the test below.
            QCoreApplication::processEvents();
            if (!SelectFileOpening) break;
            TEditorMainForm* main = EditorMainForm();
            // The main window and the row count are read afresh for each row, because the events
            // just handled may have changed either of them.
            if (!main || row >= lv->Count()) break;
            const QString kind = Column(row, 5);
            const QString name = RowFileName(row);
            const TCharacterCodeType code = GetCharCodeFrom(Column(row, 9));
            // Without the work filer window no name counts as listed, so "内" rows are passed over
            // and "外" rows depend on the disk alone.
            const bool listed = filer && filer->GetWorkFileListIndex(name) >= 0;
            bool open = false, thenClose = false;
            // An "内" row opens only when listed. An "外" row opens when listed or when the file is
            // on disk, and is closed again if it was not listed. For example, an unlisted "外" file
            // on disk gives open and thenClose both true, while a row of another kind leaves open
            // false and is skipped.
            if (kind == u"内") {
                open = listed;
            } else if (kind == u"外") {
                open = listed || QFileInfo(name).isFile();
                thenClose = !listed;
            }
            if (!open) continue;
            lv->scrollTo(model->index(row, 0), QAbstractItemView::PositionAtTop);
            // The previous row must get its text back before FSavedMark is overwritten, or that
            // text would be lost. This also keeps the number of marked rows at one.
            unmark();
            FSavedMark = model->Text(row, SF_ItemOrders[4]);
            FMarkedRow = row;
            // The filled sign shows which row is being worked on. Other texts stay as they are,
            // yet are still remembered, and unmark writes the same text back.
            if (FSavedMark == u"○") model->SetText(row, SF_ItemOrders[4], QStringLiteral("●"));
            else if (FSavedMark == u"△") model->SetText(row, SF_ItemOrders[4], QStringLiteral("▲"));
            main->OpenFile(name, name, code, -1, 3);
            Delay(50);
            if (thenClose) {
                main->CloseFile(name);
                Delay(50);
            }
        }
    });
    // The flags fall before the waiting and the finish message, while the last row keeps its
    // filled sign until unmark runs after the message. A stopped batch comes through here too.
    SelectFileOpening = false;
    From_DSFF_Type = 0;
    Delay(500);
    Msg_SaveFinish(QStringLiteral("選択外部ファイルを開く"), this);
    unmark();
    Show_Enabled_Controls(true);
    setWindowTitle(GetCaption(QStringLiteral("検索ファイル")));
}

void TDiskSearchFilesForm::ViewFileBtnClick() {
    const int32_t row = CurrentRow();
    if (row < 0) {
        Msg_NoSelect();
        return;
    }
    ReportErrors(kUnit, "ViewFileBtnClick", this, [&] {
        QString line;
        // The view type is shared by the whole program, so it is set just around the call and put
        // back to vfNone; otherwise a later view would inherit the type of this window.
        TempViewFileType() = vfDSL_ViewFile;
        ViewFile(RowFileName(row), GetCharCodeFrom(Column(row, 9)), 0, 1, 0, 0, this, line);
        TempViewFileType() = vfNone;
    });
}

void TDiskSearchFilesForm::ExplorerBtnClick() {
    const int32_t row = CurrentRow();
    if (row < 0) {
        Msg_NoSelect();
        return;
    }
    if (TEditorMainForm* main = EditorMainForm()) main->Expl_OpenA(Column(row, 7), this);
}

void TDiskSearchFilesForm::CopyFileNamePopItemClick() {
    const int32_t row = CurrentRow();
    TEditorMainForm* main = EditorMainForm();
    // No message appears here, unlike in the other row commands, because SetPopupItemsEnabled has
    // already disabled the item in the same two cases.
    if (row < 0 || !main) return;
    ShowCopyFileNameForm(main, RowFileName(row), this);
}

// ---------------------------------------------------------------- popup menu

void TDiskSearchFilesForm::SetPopupItemsEnabled() {
    // The names must match the object names given in BuildPopupMenu; an item renamed there has to
    // be renamed here as well.
    SetMenuItemsEnabled(DiskSearchFilesPopupMenu, {
        {"CopyFileNamePopItem", CurrentRow() >= 0 && EditorMainForm()},
        {"SelectAllPopItem", DiskSearchFilesListView->Count() > 0},
    });
}

// One menu serves two places, and the order of the calls decides where an item belongs: those
// added before M1_EndPopItem form the header group, those after it the row group. A new item
// therefore has to be added on the right side of that separator.
void TDiskSearchFilesForm::BuildPopupMenu() {
    DiskSearchFilesPopupMenu = new QMenu(this);
    QMenu* m = DiskSearchFilesPopupMenu;
    m->setObjectName(QStringLiteral("DiskSearchFilesPopupMenu"));
    // Adds an item, names it and connects it with this window as the context, so the connection
    // ends with the window. The action is returned for the few items that need further settings.
    const auto item = [this, m](const char* Name, const QString& Caption, auto Slot) {
        QAction* a = m->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        connect(a, &QAction::triggered, this, Slot);
        return a;
    };
    item("M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"), [] {});
    item("ModifyColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"), [this] {
        if (TEditorMainForm* main = EditorMainForm()) main->ModifyColumnWidth(DiskSearchFilesListView);
        // Adjusting the widths can touch columns that are set as hidden, so the hiding is applied
        // again afterwards.
        ApplyHiddenColumns();
    });
    item("RenumberPopItem", QStringLiteral("「No」振り直し(&H)"),
         [this] { ListView_Renumber(DiskSearchFilesListView, SortLabel, this); });
    item("ShowListItemPopItem", QStringLiteral("項目表示(&B)"), [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // The shared data must name the kind of list and this window before the dialog is called,
        // since they are not among its arguments alone. The font and time dialogs are prepared in
        // the same way.
        ListViewItemsDatas().TempListViewItemsShowType = lvisDiskSearchFiles;
        ListViewItemsDatas().TempStandardForm_LVItems = this;
        main->ShowSetListViewItemsForm(this, QStringLiteral("検索ファイル"), SF_ItemOrders, &SF_ColumnInfos,
                                       ShowColumnCount, DiskSearchFilesListView, QStringLiteral("DiskSearchFiles"));
        ApplyHiddenColumns();
    });
    item("FontPopItem", QStringLiteral("フォント設定(&U)"), [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        ControlFontDatas().TempControlFontShowType = cfsDiskSearchFiles;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        main->ShowSetControlFontForm(this, QStringLiteral("検索ファイル"), nullptr, DiskSearchFilesListView,
                                     this, QStringLiteral("DiskSearchFiles"));
    });
    item("ShowDiskSearchFilesTimePosItem", QStringLiteral("時間表示(&J)"), [this] { ShowDiskSearchFilesTimePosItemClick(); });
    item("Help_M1_PopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60406820); });
    M1_EndPopItem = m->addSeparator();
    M1_EndPopItem->setObjectName(QStringLiteral("M1_EndPopItem"));
    item("M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"), [] {});
    item("JumpSearchFilePopItem", QStringLiteral("ジャンプ(&Y)"), [this] { Jump(); });
    item("OpenFilePopItem", QStringLiteral("ファイルを開く(&K)"), [this] { Open(); });
    item("ViewFilePopItem", QStringLiteral("ファイルを見る(&H)"), [this] { ViewFileBtnClick(); });
    item("ExplorerPopItem", QStringLiteral("フォルダを見る(&B)"), [this] { ExplorerBtnClick(); });
    item("CopyFileNamePopItem", QStringLiteral("ファイル名コピー(&U)"), [this] { CopyFileNamePopItemClick(); });
    item("SelectAllPopItem", QStringLiteral("すべて選択(&J)"), [this] { DiskSearchFilesListView->selectAll(); });
    item("OpenSelectFilePopItem", QStringLiteral("選択ファイルを開く(&N)"), [this] {
        // A nested loop runs meanwhile; the menu's own handling ends first.
        QTimer::singleShot(0, this, [this] { OpenSelectFilePopItemClick(); });
    });
    m->addSeparator()->setObjectName(QStringLiteral("N1"));
    // The two checkable items have empty slots because Qt toggles the check mark itself; code that
    // needs the setting reads isChecked, as Jump does.
    JumpQuitPopItem = item("JumpQuitPopItem", QStringLiteral("ジャンプ後すぐ閉じる？(&I)"), [] {});
    JumpQuitPopItem->setCheckable(true);
    CloseWithDSLPopItem = item("CloseWithDSLPopItem", QStringLiteral("DSLと同時に閉じる？(&K)"), [] {});
    CloseWithDSLPopItem->setCheckable(true);
    item("ClosePopItem", QStringLiteral("閉じる(&L)"), [this] { close(); });
    item("Help_M2_PopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60406840); });
    // The states are worked out each time the menu is about to show, so changes of the current row
    // or the row count need no update of their own.
    connect(m, &QMenu::aboutToShow, this, [this] { SetPopupItemsEnabled(); });
    // The header group over the column header, the row group over the rows (the first row too).
    ListView_ConnectPopupMenu(DiskSearchFilesListView, DiskSearchFilesPopupMenu, M1_EndPopItem);
}

void TDiskSearchFilesForm::ShowDiskSearchFilesTimePosItemClick() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    ReportErrors(kUnit, "ShowDiskSearchFilesTimePosItemClick", this, [&] {
        // Rows without a count of examined lines keep their date columns empty.
        std::vector<int32_t> blank;
        // The empty rows must be collected before the refresh below. RefreshTimeColumns can fill
        // column 10 from its raw twin, and after that these rows could no longer be told from the
        // others.
        for (int32_t i = 0; i < DiskSearchFilesListView->Count(); ++i)
            if (Column(i, 10).isEmpty()) blank.push_back(i);
        ListViewTimesDatas().TempListViewTimesShowType = lvtsDiskSearchFiles;
        ListViewTimesDatas().TempStandardForm_LVTimes = this;
        main->ShowSetListViewTimesForm(this, QStringLiteral("検索ファイル"), SF_HourTypes, SF_YearTypes, &SF_ColumnInfos, 2,
                                       ShowColumnCount, DiskSearchFilesListView, QStringLiteral("DiskSearchFiles"));
        RefreshTimeColumns();
        // The list holds logical columns, and SF_ItemOrders is read after the dialog, so the texts
        // are cleared where the columns stand now.
        for (int32_t i : blank)
            for (int32_t c : {10, 13})
                DiskSearchFilesListView->Model()->SetText(i, SF_ItemOrders[size_t(c)], QString());
    });
}
