/*
 * Ends the instance on demand and hands folders, web pages and files to other programs, beside the
 * help items and the save-as-lines window. Commands that open a single folder end in Expl_Open,
 * which replaces a missing folder by the desktop folder; Expl_OpenA is the strict entry that
 * reports it instead. Web pages go either to the browser set in ShellDatas or to the desktop's
 * own. The view-mode flag for dropped files also lives in ShellDatas, and HelpItemClick shows it
 * in the menu. BindHelpMenu makes the connections and needs the menu bar to hold its help menu
 * already.
 */
#include "EditorMainF_Help.h"

#include "EditorMainF.h"
#include "Mireza_Datas.h"
#include "Regis_Dlgs.h"

#include "documents/ChildEditorF.h"
#include "fileio/SaveAsLinesF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_MenuCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "tools/Expl_OpenDirF.h"
#include "platform/DesktopPlaces.h"
#include "platform/Launcher.h"
#include "platform/Places.h"
#include "platform/LineEnds.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStandardPaths>

#include <cstdlib>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

// Returns a reference to the stored function pointer, so assigning to HaltExit() changes what
// DoHalt calls from then on. The static is set to std::exit at the first call.
THaltExit& HaltExit() {
    static THaltExit exit = &std::exit;
    return exit;
}

QString DocumentsFolder() {
    // A relocated home wins over the documents location that the system reports, so the folder
    // stays inside that home.
    if (!plat::RelocatedHome().isEmpty()) return plat::HomeDir() + QStringLiteral("/Documents");
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return docs.isEmpty() ? plat::HomeDir() : docs;
}

QString DesktopFolder() {
    QString desktop;
    GetWindowFolderPath(CSIDL_DESKTOP, desktop);
    // A path that is not a directory, an empty one included, gives the home folder, so callers
    // need no fallback of their own.
    return QFileInfo(desktop).isDir() ? desktop : plat::HomeDir();
}

// ---------------------------------------------------------------- forced end

bool TEditorMainForm::DoHalt() {
    // There are up to two questions, both with No as the default button: one only when something
    // is marked as working, then one about the end itself. The method returns false as soon as
    // either is not answered with Yes.
    TMirezaDatas& m = MirezaDatas();
    const QString no = QStringLiteral("このミレザエディタ No.") + QString::number(m.AppNumber);
    TChildEditorForm* child = ActiveChildForm();
    if (m.AppWorking || m.WMUserProcessing || (child && child->CHI_Working)) {
        if (MessageDlgCenterPos(no + QStringLiteral(" は作業中です。") + kCrLf + QStringLiteral("「作業中」を解除しますか？"),
                                mtConfirmation, mbYesNo, mbNo, this) != mrYes)
            return false;
        // The marks are cleared before the second question, so they stay cleared even if the user
        // then declines to end the instance.
        m.AppWorking = false;
        m.WMUserProcessing = false;
        if (child) child->CHI_Working = false;
    }
    if (MessageDlgCenterPos(no + QStringLiteral(" を強制終了しますか？"), mtConfirmation, mbYesNo, mbNo, this) != mrYes)
        return false;
    AppClosing = true;
    ReportErrors("EditorMainF", "DoHalt", this, [] {
        // The clipboard entry is reset only if it names this instance, because another instance's
        // claim must stay. This has to happen before the exit call, which normally does not come
        // back.
        if (RegisRead_ClpbrdUsing() == OwnAppHandle()) RegisWrite_ClpbrdUsing(0);
    });
    // std::exit does not unwind the stack, so destructors of local objects here and in the callers
    // do not run. The return below is reached only with a replacement function that returns.
    HaltExit()(0);
    return true;
}

void TEditorMainForm::HaltItemClick() {
    DoHalt();
}

// ---------------------------------------------------------------- folders

void TEditorMainForm::Expl_Exec(int CSIDL) {
    repaint();
    ReportErrors("EditorMainF", "Expl_Exec", this, [&] {
        // The desktop keeps no folders of favourites or recent items: the file manager shows the recent
        // items where it can, else the folder list shows the folders of the desktop's own lists.
        if (CSIDL == CSIDL_RECENT && plat::CanShowRecentPlace() && plat::ShowRecentPlace()) return;
        if (CSIDL == CSIDL_FAVORITES || CSIDL == CSIDL_RECENT) {
            const bool favourites = CSIDL == CSIDL_FAVORITES;
            // The reader fills this in, and it tells the two empty cases apart in the message: the
            // list file is there but records no existing folder, or the file itself is missing.
            bool exists = false;
            const QStringList dirs =
                favourites ? plat::ReadBookmarkFolders(exists) : plat::ReadRecentlyUsedFolders(exists);
            if (dirs.isEmpty()) {
                MessageDlgCenterPos(QString(favourites ? QStringLiteral("お気に入りのフォルダ")
                                                       : QStringLiteral("最近使った項目のフォルダ")) +
                                        QStringLiteral("はありません。") + kCrLf +
                                        (favourites ? plat::DesktopBookmarksFile() : plat::RecentlyUsedFile()) +
                                        kCrLf +
                                        (exists ? QStringLiteral("に存在するフォルダが記録されていません。")
                                                : QStringLiteral("が存在しません。")),
                                    mtInformation, mbOKOnly, mbOK, this);
                return;
            }
            Expl_OpenDesktopList(this, favourites ? 4 : 5, dirs);
            return;
        }
        // CSIDL_PERSONAL gives the documents folder; any other number that gets this far opens the
        // desktop folder.
        Expl_Open(CSIDL == CSIDL_PERSONAL ? DocumentsFolder() : DesktopFolder(), false);
    });
}

void TEditorMainForm::Expl_Open(const QString& ADir, bool AsRoot) {
    Q_UNUSED(AsRoot);  // the desktop's file manager has no rooted view: the folder opens plainly
    ReportErrors("EditorMainF", "Expl_Open", this, [&] {
        // The replacement is silent; a message appears only when the launcher cannot open the
        // folder finally chosen.
        const QString dir = QFileInfo(ADir).isDir() ? ADir : DesktopFolder();
        if (!plat::OpenDocument(dir))
            Message_Error(QStringLiteral("EditorMainF -> Expl_Open") + kCrLf + GetMsg_Dir_FileName(dir) + kCrLf +
                              QStringLiteral("フォルダを開くことができませんでした。"),
                          this);
    });
}

void TEditorMainForm::Expl_OpenA(const QString& ADir, QWidget* AControl) {
    if (QFileInfo(ADir).isDir())
        Expl_Open(ADir, false);
    else
        MessageDlgCenterPos(ADir + kCrLf + QStringLiteral("このフォルダは存在しません。"), mtInformation, mbOKOnly, mbOK,
                            AControl ? AControl : this);
}

void TEditorMainForm::Expl_Open_Do(TM_ListView* AListView, int32_t AColIndex, bool AsRoot, QWidget* AControl) {
    Q_UNUSED(AsRoot);
    QWidget* owner = AControl ? AControl : this;
    QTreeWidgetItem* row = AListView ? AListView->currentItem() : nullptr;
    // The current row counts only while it is selected; otherwise the first selected row is taken.
    // With row 3 current but only row 5 selected, row 5 is used. Without a list or a selection,
    // row is null and the message below follows.
    if (AListView && (!row || !row->isSelected())) {
        const QList<QTreeWidgetItem*> selected = AListView->selectedItems();
        row = selected.isEmpty() ? nullptr : selected.first();
    }
    if (!row) {
        MessageDlgCenterPos(QStringLiteral("リストが選択されていません。"), mtInformation, mbOKOnly, mbOK, owner);
        return;
    }
    Expl_OpenA(TM_ListView::ColumnText(row, AColIndex), owner);
}

void TEditorMainForm::ViewFolder(const QString& ADir) {
    QString dir = ADir;
    // Each pass tests dir before replacing it. If ADir is missing and the first fallback exists,
    // the first pass stores that fallback and the second pass stops. The desktop folder, stored by
    // the last pass, is not tested here, but Expl_Open tests whatever it receives.
    for (const QString& next : {RegisRead_DropFileDir(), RegisRead_RecentDir(), DesktopFolder()}) {
        if (QFileInfo(dir).isDir()) break;
        dir = next;
    }
    Expl_Open(dir, false);
}

void TEditorMainForm::Expl_ActiveItemClick() {
    repaint();
    TChildEditorForm* child = ActiveChildForm();
    if (!child) return;
    // absolutePath drops the file name, so /home/u/a.txt opens /home/u. A folder that is gone is
    // reported, not replaced.
    Expl_OpenA(QFileInfo(child->ChildName).absolutePath(), this);
}

void TEditorMainForm::Expl_PrevItemClick() {
    repaint();
    // This goes to Expl_Open directly, so a stored folder that no longer exists opens the desktop
    // folder without a message.
    Expl_Open(RegisRead_RecentDir(), false);
}

// ---------------------------------------------------------------- web pages

bool IsSafeWebAddress(const QString& Address) {
    if (Address.startsWith(u'-')) return false;
    // Refused are the code units 0x00 to 0x1F, 0x7F and 0x80 to 0x9F. A tab (0x09) or a line feed
    // (0x0A) fails, while a space (0x20) passes. An empty address passes as well, and the caller
    // has to deal with it.
    for (const QChar c : Address)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() <= 0x9F)) return false;
    return true;
}

// Returns true only if the launcher reports a start; each path that shows a message instead leaves
// the result at false.
bool TEditorMainForm::ShowWebPage(const QString& WebAddress, bool ByIE) {
    bool started = false;
    ReportErrors("EditorMainF", "ShowWebPage", this, [&] {
        const QString browser = ShellDatas().WebBrowserExeName;
        // A single space asks for the browser with no page. It skips the address test and becomes
        // an empty argument list.
        const bool blank = WebAddress == QStringLiteral(" ");
        if (!blank && !IsSafeWebAddress(WebAddress)) {
            MessageDlgCenterPos(QStringLiteral("[アドレス]") + kCrLf + WebAddress + kCrLf +
                                    QStringLiteral("はウェブブラウザに渡せません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        // ByIE passes over the browser chosen by the user, and so does a setting that is empty or
        // no longer names a file; the desktop's own browser is used then.
        if (!ByIE && !browser.isEmpty() && QFileInfo(browser).isFile()) {
            started = plat::StartProgram(browser, blank ? QStringList() : QStringList{WebAddress});
            return;
        }
        // Without a browser of the user's choice the desktop's own one stands in; it cannot be
        // started without a page.
        if (blank || WebAddress.isEmpty()) {
            ShowBrowserMsg();
            return;
        }
        started = plat::OpenDocument(WebAddress);
    });
    return started;
}

void TEditorMainForm::DoShowHTML() {
    ReportErrors("EditorMainF", "DoShowHTML", this, [&] {
        // No running browser tells its page here: the address comes from the clipboard.
        const QString address = QApplication::clipboard()->text().trimmed();
        // An empty path stands both for an empty clipboard and for text that URLToPath cannot turn
        // into a path, so one message covers the two. A path that is found must still be an
        // existing file, since the page is opened here as a document.
        const QString path = address.isEmpty() ? QString() : URLToPath(address);
        if (path.isEmpty()) {
            MessageDlgCenterPos(QStringLiteral("クリップボードにウェブページのアドレスがありません。\r\n"
                                               "ウェブブラウザでアドレスをコピーしてから実行してください。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        if (!QFileInfo(path).isFile()) {
            MessageDlgCenterPos(GetMsg_Dir_FileName(path) + kCrLf + QStringLiteral("は外部ファイルに存在しません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        OpenFile(path, path, ccAuto, -1, 3, plat::kDefaultIsInvalidLineEndCode);
    });
}

void TEditorMainForm::ShowWebPageItemClick() {
    if (TChildEditorForm* child = ActiveChildForm()) {
        child->CHI_ShowWebPageItemClick();
        return;
    }
    MessageDlgCenterPos(QStringLiteral("ウェブページとして表示するHTMLファイルが開かれていません。\r\n"
                                       "HTMLファイルを開いてから実行してください。"),
                        mtInformation, mbOKOnly, mbOK, this);
}

void TEditorMainForm::App_FileItemClick() {
    ReportErrors("EditorMainF", "App_FileItemClick", this, [&] {
        TChildEditorForm* child = ActiveChildForm();
        if (!child) return;
        // A document can be open without a file of its name on disk, and another program could not
        // load it, so this is tested before the launch.
        if (!QFileInfo(child->ChildName).isFile()) {
            MessageDlgCenterPos(GetMsg_Dir_FileName(child->ChildName) + kCrLf +
                                    QStringLiteral("は外部ファイルに存在しません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        plat::OpenDocument(child->ChildName);
    });
}

// ---------------------------------------------------------------- view mode and help

void TEditorMainForm::DoDropToViewFileExec() {
    repaint();
    TShellDatas& s = ShellDatas();
    if (Msg_DoCheck_MenuItem(QStringLiteral("ドロップファイルでファイルを見る(&D)"), s.DoDropToViewFile, this) != mrYes)
        return;
    // The write call is passed no value, so the flag has to be flipped before it.
    s.DoDropToViewFile = !s.DoDropToViewFile;
    RegisWrite_DoDropToViewFile();
}

void TEditorMainForm::DoDropToViewFileItemClick() {
    DoDropToViewFileExec();
    // This runs whatever the answer was and brings the check mark in line with the flag.
    HelpItemClick();
}

void TEditorMainForm::HelpItemClick() {
    for (QAction* a : menuBar()->findChildren<QAction*>(QStringLiteral("DoDropToViewFileItem")))
        SetMenuItem_Check(a, ShellDatas().DoDropToViewFile, QStringLiteral("ドロップファイルでファイルを見る(&D)"));
}

void TEditorMainForm::ShowHelp() {
    if (TChildEditorForm* child = ActiveChildForm()) {
        child->ShowHelp();
        return;
    }
    DoShowHelp(1000);
}

void TEditorMainForm::MEditorHelpItemClick() {
    DoShowHelp(1000);
}

void TEditorMainForm::Help_PopItemClick() {
    DoShowHelp(20004210);
}

// ---------------------------------------------------------------- save as lines

void TEditorMainForm::DoSaveAsLines(uint8_t AEditorsType) {
    ReportErrors("EditorMainF", "DoSaveAsLines", this, [&] {
        if (IsAppWorking()) return;
        if (IsDialogBoxOpening(QStringLiteral("SaveAsLines"), QStringLiteral("[行を指定して保存]"))) return;
        TEditors* editors = GetEditors();
        // The active editor's common data is read below, so both the control and an active editor
        // have to exist.
        if (!editors || !editors->ActiveEditor()) return;
        const TCommonData& c = *editors->ActiveEditor()->FCommon;
        TSaveAsLinesForm* form = SaveAsLinesForm();
        // An existing window is used again with the new editors and name, but SaveAsLinesShowType
        // is set only when the window is new.
        const bool created = !form;
        if (!form) form = new TSaveAsLinesForm(this);
        form->SaveAsLines_Editors = editors;
        form->SaveAsLines_EditorsType = AEditorsType;
        form->DialogParent = this;
        form->OriginalCharCode = c.C_CurrentCharCode;
        if (created) form->SaveAsLinesShowType = AEditorsType == 2 ? salsDSL : salsChild;
        if (AEditorsType == 2) {
            form->SaveAsLines_FileName = QStringLiteral("ファイル検索リスト");
        } else {
            const QFileInfo info(c.C_CurrentFileName);
            // For /home/u/a.txt this gives "a.txt < /home/u/".
            form->SaveAsLines_FileName = info.fileName() + QStringLiteral(" < ") + info.absolutePath() + u'/';
        }
        form->FileNameEdit->setText(form->SaveAsLines_FileName);
        // show() alone leaves a minimized window minimized, so it is brought back to its normal
        // state first.
        if (form->isMinimized()) form->showNormal();
        form->show();
        form->raise();
        form->activateWindow();
    });
}

void TEditorMainForm::Expl_DeskTopItemClick() {
    Expl_Exec(CSIDL_DESKTOP);
}

void TEditorMainForm::Expl_DocumentItemClick() {
    Expl_Exec(CSIDL_PERSONAL);
}

// Call this once. A second F1 shortcut on the same window would make the key ambiguous, and Qt
// then activates neither; the help item would also appear twice.
void TEditorMainForm::BindHelpMenu() {
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [this] { ShowHelp(); });
    if (QMenu* help = menuBar()->findChild<QMenu*>(QStringLiteral("HelpItem"))) {
        connect(help, &QMenu::aboutToShow, this, [this] { HelpItemClick(); });
        auto* general = new QAction(QStringLiteral("ミレザエディタのヘルプ(&H)"), help);
        general->setObjectName(QStringLiteral("MEditorHelpItem"));
        // value(0) gives null for an empty menu, and insertAction then appends; otherwise the item
        // goes to the top.
        help->insertAction(help->actions().value(0), general);
        connect(general, &QAction::triggered, this, [this] { MEditorHelpItemClick(); });
    }
}
