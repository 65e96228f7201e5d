/*
 * Opens documents for the main window, whether a file comes from a menu command, the open dialogs,
 * the command line or a drop. These routes settle a file name and an encoding and mostly end in
 * OpenFile, which brings a document already open here to the front, settles ownership with other
 * running instances, and then calls CreateChildEditor. Instances agree through registry entries
 * (open file, file in use) and window messages, so the order of those writes and posts matters.
 * Inside the process, arguments and modes travel through the shared records ShellDatas,
 * MirezaDatas and ChildEditorDatas; they are set just before a call and put back afterwards, often
 * by small guard structs so that a failure resets them too. AppWorking and SerialDropFiles mark a
 * command in progress, and the work-file list is rebuilt only once they are clear.
 */
#include "EditorMainF_Open.h"

#include "EditorMainF.h"
#include "EditorMainF_DiskSearchList.h"
#include "Mireza_Run.h"
#include "Mireza_AppDirs.h"
#include "Mireza_AppMessages.h"
#include "Mireza_Datas.h"
#include "Mireza_SmallDialogs.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_CursorKeys.h"
#include "editor/store/Editors_Load.h"
#include "editor/store/Editors_Types.h"
#include "editor/store/Editors_Utils.h"
#include "fileio/DropFileF.h"
#include "fileio/File_OpenF.h"
#include "Regis_Dlgs.h"
#include "fileio/OpenSameFileF.h"
#include "search/dialogs/DiskSearchListF.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Files.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/M_StrUtils.h"
#include "platform/BinaryIO.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "workfolders/WorkFilerF.h"
#include "platform/LineEnds.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"
#include "platform/Tuning.h"
#include "tools/WindowsListF.h"

#include <QApplication>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

#include <algorithm>
#include <utility>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Runs body; a failure is reported as "EditorMainF -> Routine".
template <class Body> bool Guarded(QWidget* owner, const char* routine, Body&& body) {
    return ReportErrors("EditorMainF", routine, owner, std::forward<Body>(body));
}

QString AppNo(int32_t n) { return QString::number(n); }

// A path as the document is known by: absolute and without "." or ".." steps.
QString AbsoluteName(const QString& name) {
    // An empty name is handed back as it is, because Qt leaves absoluteFilePath() undefined for an
    // empty path.
    if (name.isEmpty()) return name;
    // cleanPath works on the text alone: "/a/./b/../c.txt" becomes "/a/c.txt". Links are not
    // followed here; ResolvedName does that.
    return QDir::cleanPath(QFileInfo(name).absoluteFilePath());
}

// The file a link points to, made absolute.
QString ResolvedName(const QString& name) {
    QString target;
    // The name is made absolute before the link check and the target once more after it, so
    // callers can compare the result with the names documents are known by.
    FileName_CheckLink(AbsoluteName(name), target);
    return AbsoluteName(target);
}

// Sets the busy mark for the lifetime of the guard and clears it after.
class TAppWorkingScope {
  public:
    // The guard does not nest. The destructor writes false whatever the mark was before, so an
    // inner guard would end the outer one's busy time; create it only after IsAppWorking() has
    // said no.
    TAppWorkingScope() { MirezaDatas().AppWorking = true; }
    ~TAppWorkingScope() { MirezaDatas().AppWorking = false; }
    // A copy would clear the mark when it is destroyed, while the first guard is still meant to
    // hold it.
    TAppWorkingScope(const TAppWorkingScope&) = delete;
    TAppWorkingScope& operator=(const TAppWorkingScope&) = delete;
};

} // namespace

// ---- Helpers of the drop and command-line paths

QStringList CommandLineWords(const QString& Text) {
    // Splits a command line by calling GetParamStr_S until the text runs out. The program's own
    // name comes out as word 0, which is why the callers start at index 1.
    QStringList words;
    // p walks inside this buffer, so units has to live as long as the loop.
    const std::u16string units = Text.toStdU16String();
    const char16_t* p = units.c_str();
    for (;;) {
        QString word;
        p = GetParamStr_S(p, word);
        // An empty word alone does not end the loop, since an empty quoted argument can stand in
        // the middle; the text must be used up as well. Such a word is kept, so later words hold
        // their positions.
        if (word.isEmpty() && (!p || *p == 0)) break;
        words << word;
    }
    return words;
}

// Says whether the user's exclusion list names Ext, ignoring case and one leading dot on either
// side: "LOG" matches a listed ".log". Without the options form or without an extension nothing is
// excluded.
bool IsNoDropFileExt(const QString& Ext) {
    const TCommonOptionForm* o = CommonOptionForm();
    if (!o || Ext.isEmpty()) return false;
    const QString bare = Ext.startsWith(u'.') ? Ext.mid(1) : Ext;
    // The entry is taken by value because its dot is cut off below; the stored option must stay as
    // the user wrote it.
    for (QString listed : o->FDoNotDropFileExts) {
        if (listed.startsWith(u'.')) listed.remove(0, 1);
        if (listed.compare(bare, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// The gate for dropped files and command-line files. It returns the detected encoding, or ccNone
// for "do not open", which covers a missing options form, an undetectable or binary file, and an
// excluded extension while FDoDropFileExt is on.
TCharacterCodeType MayOpenFileName(const QString& AFileName) {
    const TCommonOptionForm* o = CommonOptionForm();
    if (!o) return ccNone;
    const TCharacterCodeType code = GetFileCharCode(AFileName);
    if (code == ccNone) return ccNone;
    if (o->FDoDropFileExt && IsNoDropFileExt(QFileInfo(AFileName).suffix())) return ccNone;
    if (code == ccBinary) return ccNone;
    return code;
}

// Keeps the local files in their dropped order and leaves out other URLs, so a dragged web link
// yields an empty list.
QStringList DroppedFileNames(const QList<QUrl>& Urls) {
    QStringList names;
    for (const QUrl& url : Urls)
        if (url.isLocalFile()) names << url.toLocalFile();
    return names;
}

// ---- The open routine

TChildEditorForm* TEditorMainForm::CreateChildEditor(TCharacterCodeType CharCode, int32_t ALineEndCodeSet,
                                                     uint8_t ACtrlCodeSet, bool AIsInvalidLineEndCode,
                                                     const QString& AWindowName, const QString& AFileName) {
    // This overload passes its arguments on through the shared records, since the overload without
    // parameters takes none. They must all be written before that call.
    TWorkingCursor busy;
    TShellDatas& s = ShellDatas();
    s.CurrentChildCharCode = CharCode;
    s.CurrentLineEndCodeSet = ALineEndCodeSet;
    s.CurrentIsInvalidLineEndCode = AIsInvalidLineEndCode;
    s.CurrentCtrlCodeSet = ACtrlCodeSet;
    MirezaDatas().CurrentChildName = AWindowName;
    s.CurrentLoadFileName = AFileName;
    TChildEditorForm* child = CreateChildEditor();
    // A document given up while it was made has told the user why.
    if (!child && MDIClient) return nullptr;
    if (!child)
        Error_CreateObject(QStringLiteral("EditorMainF"), QStringLiteral("CreateChildEditor"),
                           QStringLiteral("TChildEditorForm"));
    // A visible document goes through the normal activation. One that is still hidden is made the
    // active one by hand: the previous document gets its FormDeactivate and FActivatedChild is
    // cleared, so the record of the activated document does not point at the old one.
    if (child->isVisible()) {
        ActivateChild(child);
    } else if (FActiveChild != child) {
        if (FActiveChild) FActiveChild->FormDeactivate();
        FActivatedChild = nullptr;
    }
    FActiveChild = child;
    // Focus goes to the document only when it is on screen; a hidden one becomes FActiveChild
    // without touching FCurrentFocus.
    if (child->isVisible()) {
        child->setFocus();
        FCurrentFocus = 1;
    }
    return child;
}

// AWindowName is the name the document is known by in tabs, registry and work files, while
// AFileName is where its bytes come from. They differ when a file is opened under another name.
// The method returns nothing, so a caller that must know the outcome looks at the documents
// afterwards, as DropFiles and OpenFilePart do.
void TEditorMainForm::OpenFile(const QString& AFileName, const QString& AWindowName, TCharacterCodeType CharCode,
                               int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet, bool AIsInvalidLineEndCode) {
    try {
        // 1. A document open here already only comes to the front.
        if (ShellDatas().Close_Open_TabIndex < 0) {
            // The shortcut applies only while Close_Open_TabIndex is negative. With a tab index
            // set there, a name that is already open goes on to the ownership check and
            // CreateChildEditor instead.
            if (TChildEditorForm* open = GetChildFormFrom(AWindowName)) {
                // The tab row is tried first. Without a tab control, or with no tab of that name
                // (-1), the MDI window is activated directly.
                const qsizetype at = FWindowTabStr.indexOf(AWindowName);
                if (FileNameTabControl && at >= 0)
                    ActivateFile(int32_t(at));
                else if (QMdiSubWindow* sub = open->SubWindow())
                    MDIClient->setActiveSubWindow(sub);
                // Activating leaves a minimized window minimized, so it is restored separately,
                // whichever way it was activated.
                if (QMdiSubWindow* sub = open->SubWindow(); sub && sub->isMinimized()) sub->showNormal();
                return;
            }
        }
        // 2.
        if (GetFileOpenType(AWindowName) <= 1) return;
        // 3.
        CreateChildEditor(CharCode, ALineEndCodeSet, ACtrlCodeSet, AIsInvalidLineEndCode, AWindowName, AFileName);
        // 4. The work-file panel's list takes the document's row and marks it as held here (at once
        // unless a command of the panel or of the instance still runs; then once it is over).
        if (GetChildFormFrom(AWindowName)) RegisWrite_OpenFile(AWindowName, OwnAppHandle());
        // This runs even when no document came of step 3, so the panel shows the state that was
        // actually reached.
        RefreshWorkFileList();
    } catch (const std::exception& e) {
        // A failure may leave a half-made document behind, so whatever carries this name is closed
        // before the message box appears.
        CloseFile(AWindowName);
        MessageDlgCenterPos(QStringLiteral("EditorMainF -> OpenFile") + kCrLf + ExceptionMessage(e), mtError, mbOKOnly,
                            mbOK, this);
    }
}

// Decides whether this instance may open the file. 3 means it is free, 2 that the other instance
// has given it up, 1 that the other instance was asked to show it instead, and 0 that nothing is
// to be done. OpenFile goes on with 2 and 3 only.
uint8_t TEditorMainForm::GetFileOpenType(const QString& AFileName) {
    // While a file is being renamed or opened under another name, the other instances are not
    // asked at all and the answer is 3.
    const TShellDatas& s = ShellDatas();
    // 1.
    if (s.FileRenaming || s.OpenSingleFileAsAnotherName) return 3;
    const quint64 ownHandle = OwnAppHandle();
    const QString own = AppNo(MirezaDatas().AppNumber);
    // 2. Another instance is busy with the file.
    quint64 h = IsFileWorking(AFileName);
    // A busy file is refused outright; the offer to close it over there is made only in step 4.
    // The instance's own handle does not count, so its own work does not block it.
    if (h != 0 && h != ownHandle) {
        const QString n = AppNo(RegisRead_AppNumber(h));
        MessageDlgCenterPos(AFileName + kCrLf + QStringLiteral("は、他のミレザエディタ No.") + n +
                                QStringLiteral(" で編集中です。") + kCrLf + kCrLf + QStringLiteral("ミレザエディタ No.") +
                                n + QStringLiteral(" で編集が終了してから、") + kCrLf +
                                QStringLiteral("再度このミレザエディタ No.") + own + QStringLiteral(" で開いてください。"),
                            mtInformation, mbOKOnly, mbOK, this);
        return 0;
    }
    // 3.
    h = RegisRead_OpenFile(AFileName);
    // With a single instance running, an entry still in the registry is ignored, so it cannot keep
    // the file from being opened.
    if (GetAppCount() <= 1 || h == 0 || h == ownHandle) return 3;
    // 4.
    const QString n = AppNo(RegisRead_AppNumber(h));
    const QString text =
        AFileName + kCrLf + QStringLiteral("は、他のミレザエディタ No.") + n + QStringLiteral(" で開いています。") + kCrLf +
        kCrLf + QStringLiteral("ミレザエディタ No.") + n + QStringLiteral(" で閉じてから、") + kCrLf +
        QStringLiteral("このミレザエディタ No.") + own + QStringLiteral(" で開きますか？") + kCrLf + kCrLf +
        QStringLiteral("[はい] ならば、") + kCrLf + QStringLiteral("  ミレザエディタ No.") + n +
        QStringLiteral(" で閉じてから、") + kCrLf + QStringLiteral("  このミレザエディタ No.") + own +
        QStringLiteral(" で開きます。") + kCrLf + kCrLf + QStringLiteral("[いいえ] ならば、") + kCrLf +
        QStringLiteral("  ミレザエディタ No.") + n + QStringLiteral(" をアクティブにしてから、") + kCrLf +
        QStringLiteral("  このファイルを表示します。") + kCrLf + kCrLf + QStringLiteral("[キャンセル] ならば、") + kCrLf +
        QStringLiteral("  何もしません。");
    const int answer = MessageDlgCenterPos(text, mtConfirmation, mbYesNoCancel, mbYes, this);
    // Yes asks the other instance to close the file, No has it come forward with the file, and
    // Cancel or a closed box gives 0.
    if (answer == mrNo) {
        RegisWrite_Active_App_File(AFileName, h);
        return 1;
    }
    if (answer != mrYes) return 0;
    // The open that asks may hold the file's lock; the other instance must be free to save the file
    // while it closes it, so the lock is let go for the request and taken again for the open.
    const bool locked = RegisRead_FileUsing(AFileName) == ownHandle;
    // Writing 0 gives the lock up. locked remembers that it was held here, because it is taken
    // again below only in that case; a caller that came without a lock leaves without one.
    if (locked) RegisWrite_FileUsing(AFileName, 0);
    // The message posted next carries only 0, so the file name travels through the registry and
    // must be there before the post.
    RegisWrite_CloseFileName(AFileName);
    // A wait the user stopped is a refusal: the file stays where it is.
    const bool answered = !WindowExists(h) || Post_Msg(h, UM_CloseFileName, 0) || !WindowExists(h);
    // Another instance that took the lock meanwhile is named, and nothing is opened.
    if (locked && IsFileUsing(AFileName, true)) return 0;
    // answered is also true when the other window was gone before the post or vanished during it,
    // since nobody is left to hold the file. Only a window that still exists and did not take the
    // request counts as a refusal. The test stands after the lock has been taken back.
    if (!answered) return 0;
    // The other instance kept the document (it is busy, or its user kept the changes): opening it here
    // as well would give two instances one file to edit.
    if (RegisRead_OpenFile(AFileName) == h) return 0;
    // The other instance is brought forward first and this one last, so this window ends up in
    // front.
    RegisForegroundWindow(h);
    RegisForegroundWindow(ownHandle);
    if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm) panel->OtherAppWindowOpened = true;
    return 2;
}

// Returns the window handle of the instance that is busy with the file, or 0 for none. The panel's
// list gives the instance number; a number other than this one's is confirmed by asking that
// window. After a reported failure the result stays 0, which callers read as "not busy".
quint64 TEditorMainForm::IsFileWorking(const QString& AFileName) {
    quint64 result = 0;
    Guarded(this, "IsFileWorking", [&] {
        // The message below carries only this window's handle, so the name is put in the registry
        // for the receiver. Cleanup deletes it on every way out, failures included.
        RegisWrite_WorkingFileName(AFileName);
        struct Cleanup {
            ~Cleanup() { RegisDelete_WorkingFileName(); }
        } cleanup;
        const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        // -1 stands for "no panel" as well, and both cases end with the answer 0.
        const int32_t n = panel ? panel->GetAppNumFromWFL(AFileName) : -1;
        if (n == -1) return;
        if (n == MirezaDatas().AppNumber) {
            result = OwnAppHandle();
            return;
        }
        const quint64 h = RegisRead_AppHandle(n);
        // A row can name an instance whose window is no longer registered; without a handle there
        // is nobody to ask.
        if (h == 0) return;
        // Zeroed before the request and again after it, so that no earlier value is carried in and
        // none is left for the next question.
        ShellDatas().FileIsWorking = 0;
        int64_t answer = 0;
        // The file counts as busy only when the message got through and the reply is not 0.
        if (Post_Msg(h, UM_WorkingFileName, int64_t(OwnAppHandle()), &answer) && answer != 0) result = h;
        ShellDatas().FileIsWorking = 0;
    });
    return result;
}

// Looks only at documents open in this instance; a name that is not open here gives false. For the
// other instances see IsFileWorking.
bool TEditorMainForm::IsWorking(const QString& DocName) {
    const TChildEditorForm* f = GetChildFormFrom(DocName);
    return f && f->CHI_Working;
}

// Closes the document and then removes its row and work files through the panel. The close comes
// first so that no open document stands on the files being deleted.
void TEditorMainForm::Close_DeleteFile(const QString& AFileName) {
    CloseFile(AFileName);
    Delay(50);
    if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm) {
        // A panel that never listed the work files lists them first.
        if (panel->GetWorkFileListIndex(AFileName) < 0) panel->SetWorkFileListViewA();
        // The index is looked up afresh, because SetWorkFileListViewA may just have rebuilt the
        // rows and the earlier search gave no usable one.
        panel->DeleteWorkFileA(panel->GetWorkFileListIndex(AFileName));
    }
}

// Asks for a refresh from the event loop. WorkFileListRefreshAsked merges requests: ten calls in
// one turn start one timer, and RefreshWorkFileList clears the flag when it runs.
void TEditorMainForm::KeepWorkFileListCurrent() {
    if (WorkFileListRefreshAsked || AppClosing) return;
    WorkFileListRefreshAsked = true;
    QTimer::singleShot(0, this, [this] { RefreshWorkFileList(); });
}

// Rebuilds the panel's rows from the work folders without disturbing what the user sees. It notes
// order, selection and current row by file name, has the rows made anew, sorts them back into the
// old order and marks them again. Row indexes held from before the call are no longer valid after
// it.
void TEditorMainForm::RefreshWorkFileList() {
    // Cleared before any early return, so that a later request can start a timer again.
    WorkFileListRefreshAsked = false;
    TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
    if (!panel || AppClosing) return;
    // A command of the panel or of the instance still runs (it walks the rows by index): the rebuild
    // waits until it is over.
    if (panel->From_WF_Type != 0 || panel->SavePluralFiles_Doing || MirezaDatas().AppWorking ||
        ShellDatas().SaveFilesMode || ShellDatas().SerialDropFiles) {
        // Raised again for the waiting time, so KeepWorkFileListCurrent does not add a second
        // timer beside the 50 ms retry.
        WorkFileListRefreshAsked = true;
        QTimer::singleShot(50, this, [this] { RefreshWorkFileList(); });
        return;
    }
    // With the panel on screen, the view's state is first taken into WorkFileListView; the
    // snapshot below reads the rows, not the view.
    if (panel->isVisible()) panel->TakeListViewRows();
    // The rows as the user left them: order, selection and the current row, by file name.
    QStringList order, selected;
    QString current;
    for (size_t i = 0; i < panel->WorkFileListView.size(); ++i) {
        const QString name = panel->Cell(int32_t(i), TWorkFilerForm::kFullNameColumn);
        order << name;
        if (panel->WorkFileListView[i].Selected) selected << name;
        if (int32_t(i) == panel->ItemIndex) current = name;
    }
    panel->SetWorkFileListViewA();
    // Known rows keep their places, new ones follow in the order the folders gave them.
    std::vector<std::pair<qsizetype, size_t>> keys;
    for (size_t i = 0; i < panel->WorkFileListView.size(); ++i) {
        // With old rows A, B, C and new rows B, D, A the keys are (1,0), (3+1,1) and (0,2), which
        // sort to A, B, D. Adding the size of the old list puts each new name after the last known
        // place.
        const qsizetype at = order.indexOf(panel->Cell(int32_t(i), TWorkFilerForm::kFullNameColumn));
        keys.emplace_back(at < 0 ? order.size() + qsizetype(i) : at, i);
    }
    // Pairs compare by place first and by new index second, so rows that share a name keep the
    // order in which the folders gave them.
    std::sort(keys.begin(), keys.end());
    std::vector<TWorkFilerForm::TRow> rows = std::move(panel->WorkFileListView);
    panel->WorkFileListView.clear();
    // Each index occurs in keys exactly once, so no row is moved from twice.
    for (const auto& k : keys) panel->WorkFileListView.push_back(std::move(rows[k.second]));
    // Stays -1 when the file of the current row has gone; no neighbouring row is chosen in its
    // place.
    panel->ItemIndex = -1;
    for (size_t i = 0; i < panel->WorkFileListView.size(); ++i) {
        const QString name = panel->Cell(int32_t(i), TWorkFilerForm::kFullNameColumn);
        panel->WorkFileListView[i].Selected = selected.contains(name);
        if (!current.isEmpty() && name == current) panel->ItemIndex = int32_t(i);
    }
    // A hidden panel is not drawn; its rows are up to date all the same.
    if (panel->isVisible()) panel->RefreshListView();
}

// ---- Messages about a file another instance has open

namespace {

// The number of the other instance that has AFileName open; 0 when none or this one.
int32_t OtherHolderNumber(const QString& AFileName) {
    // Zero and negative numbers mean that no instance has the file. This instance's own number is
    // also turned into 0, so the message methods below stay silent about a file open here.
    const int32_t n = RegisRead_AppNumberFrom(AFileName);
    if (n <= 0 || n == MirezaDatas().AppNumber) return 0;
    return n;
}

// The common start of the three messages. It ends with an empty line, so the caller's text begins
// a new paragraph.
QString HolderHead(const QString& AFileName, int32_t n) {
    // File names are the registry's value names as they stand (any text is a value name there), so the
    // name is shown unchanged: "*" and "@" are both ordinary characters of a file name here.
    return GetMsg_Dir_FileName(AFileName) + kCrLf + QStringLiteral("は、他のミレザエディタ No.") +
           AppNo(n) + QStringLiteral(" で開いています。") + kCrLf + kCrLf;
}

} // namespace

// Returns true when another instance has the file open, after telling the user; the caller must
// then stop. False means nothing was shown and the command may go on.
bool TEditorMainForm::IsOpeningByOtherApp_Msg_Open(const QString& AFileName, bool IsOpenFilePart) {
    const int32_t n = OtherHolderNumber(AFileName);
    if (n == 0) return false;
    const QString own = AppNo(MirezaDatas().AppNumber), other = AppNo(n);
    QString text = HolderHead(AFileName, n) + QStringLiteral("他のミレザエディタで開いているファイルと") + kCrLf +
                   QStringLiteral("同名のファイルを開くことはできません。") + kCrLf + kCrLf +
                   QStringLiteral("次の二通りの方法があります。") + kCrLf + kCrLf + QStringLiteral("1. このミレザエディタ No.") +
                   own + kCrLf + QStringLiteral("   の[ベルダファイラー]ダイアログボックスで「開く」を実行すると、") + kCrLf +
                   QStringLiteral("   他のミレザエディタ No.") + other + QStringLiteral(" で開いているファイルが閉じて、") +
                   kCrLf + QStringLiteral("   このミレザエディタ No.") + own + QStringLiteral("で開きます。") + kCrLf +
                   QStringLiteral("   その後、このメニューを再度実行します。") + kCrLf + kCrLf +
                   QStringLiteral("2. 他のミレザエディタ No.") + other + QStringLiteral(" でこのメニューを実行します。");
    // The closing hint speaks of the same-name dialog, so it is left out when the call comes from
    // OpenFilePart.
    if (!IsOpenFilePart)
        text += kCrLf + kCrLf + QStringLiteral("どちらの方法でも[同名ファイルを開く]ダイアログボックスが開きます。") + kCrLf +
                QStringLiteral("後は、そこで方法を選択してください。");
    MessageDlgCenterPos(text, mtInformation, mbOKOnly, mbOK, this);
    return true;
}

// The same test for the panel's rename, delete, move, copy and save commands: true means the user
// has been told and the command must not run.
bool TEditorMainForm::IsOpeningByOtherApp_Msg_WFF(const QString& AFileName) {
    const int32_t n = OtherHolderNumber(AFileName);
    if (n == 0) return false;
    MessageDlgCenterPos(HolderHead(AFileName, n) + QStringLiteral("他のミレザエディタで開いているファイルを、") + kCrLf +
                            QStringLiteral("「名前変更」、「削除」、「移動」、「複写」、「Save」をすることはできません。") +
                            kCrLf + kCrLf + QStringLiteral("ミレザエディタ No.") + AppNo(n) +
                            QStringLiteral(" で閉じてから、もう一度実行してください。"),
                        mtInformation, mbOKOnly, mbOK, this);
    return true;
}

// The same test for closing: true means the file can only be closed in the instance the message
// names.
bool TEditorMainForm::IsOpeningByOtherApp_Msg_Close(const QString& AFileName) {
    const int32_t n = OtherHolderNumber(AFileName);
    if (n == 0) return false;
    MessageDlgCenterPos(HolderHead(AFileName, n) + QStringLiteral("他のミレザエディタで開いているファイルを閉じることはできません。") +
                            kCrLf + kCrLf + QStringLiteral("ミレザエディタ No.") + AppNo(n) +
                            QStringLiteral(" で閉じてください。"),
                        mtInformation, mbOKOnly, mbOK, this);
    return true;
}

// ---- New empty documents

void TEditorMainForm::FileNewItemClick() {
    repaint();
    FileNew(true);
}

// DoMenu tells whether the call is a command of its own. With true it refuses while another
// command runs and holds the busy mark itself; with false it neither tests nor touches the mark,
// so the one a caller holds survives.
void TEditorMainForm::FileNew(bool DoMenu) {
    if (DoMenu && IsAppWorking()) return;
    TShellDatas& s = ShellDatas();
    if (DoMenu) MirezaDatas().AppWorking = true;
    Guarded(this, "FileNew", [&] {
        const TCommonOptionForm* o = CommonOptionForm();
        if (!o) return;
        QString name, load;
        // With date naming, the document gets a name built from the time stamp and nothing to
        // load. Otherwise the name is FNewFileName plus a running count, and the same name is
        // passed as the load name too.
        if (o->FNewFileAsDateType != 0) {
            s.OpenEmptyFileType = oefEmpty;
            QString stamp;
            GetDateTimeNowStr(stamp);
            // Two new documents within one second still get different names.
            while (stamp == LastNewFileStamp) {
                Delay(1000);
                GetDateTimeNowStr(stamp);
            }
            // Stored before the document is made, so the next call compares with this stamp even
            // if making the document fails.
            LastNewFileStamp = stamp;
            QString dated;
            GetNewFileNameAsDate(stamp, dated);
            GetFileNameAsDateTime(o->FNewFileDir, o->FNewFileTopStr + dated, o->FNewFileExt, name);
        } else {
            s.OpenEmptyFileType = oefNewFile;
            const int32_t n = RegisRead_FileNewCount();
            name = o->FNewFileName + QString::number(n);
            // With "New" as FNewFileName and a count of 3, the document is "New3" and 4 is stored.
            // The count moves on before the document exists, so a failed attempt uses its number
            // up and the name is not given out twice.
            RegisWrite_FileNewCount(n + 1);
            load = name;
        }
        CreateChildEditor(o->FNewFileCharCode, 0, 3, false, name, load);
    });
    // Placed after Guarded so that it also runs when the body failed; otherwise the next document
    // to be opened could be taken for an empty one.
    s.OpenEmptyFileType = oefNone;
    if (DoMenu) MirezaDatas().AppWorking = false;
}

// ---- The command line and dropped files

namespace {

// The individual work folders as stored, read before the options holder exists: the list the holder
// reads at its start, else the first start's folder.
QStringList StoredWorkDirList() {
    if (const TCommonOptionForm* options = CommonOptionForm()) return options->FWorkDirList;
    QStringList list;
    const QString program = QStringLiteral("Software\\") + ProgramIdentity().InternalName;
    const QString key = program + QStringLiteral("\\Data\\CommonOption\\WorkDirs");
    if (plat::Registry::KeyExists(key)) {
        // A missing count reads as 0, which rejects every entry and leads on to the first start's
        // folder.
        const int32_t count = plat::Registry::ReadInteger(key, QStringLiteral("Count")).value_or(0);
        // Only the values the key holds are read, whatever its count says.
        for (const QString& name : plat::Registry::ValueNames(key)) {
            bool ok = false;
            const int32_t i = name.toInt(&ok);
            // Only plain decimal names below the count pass. With a count of 3, "0" to "2" are
            // read, while "3" is out of range, "01" does not match its own number written back,
            // and "Count" is no number at all.
            if (!ok || i < 0 || i >= count || name != QString::number(i)) continue;
            const QString dir = plat::Registry::ReadString(key, name).value_or(QString());
            if (!dir.isEmpty()) list << dir;
        }
    }
    // This is also reached when the key exists but holds no usable folder.
    if (list.isEmpty()) {
        const QString initial = program + QStringLiteral("\\Data\\InitialWorkDir");
        const QString dir = plat::Registry::ReadString(initial, QStringLiteral("1")).value_or(QString());
        if (!dir.isEmpty()) list << dir;
    }
    return list;
}

// Whether the open of Name may read its bytes: not when an instance holds it open, nor when a work
// folder holds its work files (the open asks first, and mostly opens the work files).
bool OpenReadsBytes(const QString& Name) {
    try {
        const QString program = QStringLiteral("Software\\") + ProgramIdentity().InternalName;
        // An entry under this name is enough, whichever instance wrote it. The answer false merely
        // means that the file is not loaded ahead of time; the normal open still goes its full
        // way.
        if (plat::Registry::ValueExists(program + QStringLiteral("\\Work\\OpenFile"), Name)) return false;
        return !ExistsWorkFile(StoredWorkDirList(), Name);
    } catch (const std::exception&) {
        return false;  // the open looks again and reports what is wrong
    }
}

// The one file the command line names, which is what the early load reads; empty when it names none or
// several, or when its open will not read it from its bytes.
QString EarlyLoadParamFile() {
    // Works from the raw arguments, since it can run before the main window and the options form
    // exist.
    const QStringList words = CommandLineWords(CommandLineText(RunDatas().Arguments));
    QString only;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString name = ResolvedName(words[i]);
        // Words that name no existing file, such as switches or mistyped paths, are passed over
        // and do not count as a second file.
        if (!QFileInfo(name).isFile()) continue;
        // A second existing file ends the search: for "a.txt b.txt" nothing is loaded early,
        // because the early load serves a single document.
        if (!only.isEmpty()) return QString();
        only = name;
    }
    // A small file is not read early at all (BeginEarlyLoad): its work folders need no look.
    if (!only.isEmpty() && QFileInfo(only).size() <= plat::Tuned().LoadProgressBytes) return only;
    return only.isEmpty() || OpenReadsBytes(only) ? only : QString();
}

} // namespace

// The settings the command line's open gives its document (see DropFiles); the load's worker judges the
// encoding as the open does.
void BeginParamFileEarlyLoad() {
    // The values -1, 3 and the default flag repeat what DropFiles passes to OpenFile. If one place
    // changes, the other has to follow, or the early load is prepared with settings the open does
    // not use.
    const QString only = EarlyLoadParamFile();
    if (!only.isEmpty()) BeginEarlyLoad(only, ccAuto, -1, 3, plat::kDefaultIsInvalidLineEndCode);
}

// The variant for an instance whose folder is already known: the early load gets the path of that
// folder's "Load" subfolder. Without an instance folder nothing is started.
void StartParamFileEarlyLoad(const QString& InstanceDir) {
    const QString& dir = InstanceDir;
    if (dir.isEmpty()) return;
    const QString only = EarlyLoadParamFile();
    if (!only.isEmpty())
        StartEarlyLoad(only, ccAuto, -1, 3, plat::kDefaultIsInvalidLineEndCode,
                       dir + QStringLiteral("/Load"));
}

// Opens the files named by the command line that was stored in the instance folder's
// CommandLine.txt. The file holds a 32-bit count followed by that many UTF-16 units; the words
// after the program name go through the same checks as dropped files and then to DropFiles.
void TEditorMainForm::OpenParamFileName() {
    const QString file = MirezaDatas().AppInstanceDir + QStringLiteral("/CommandLine.txt");
    // Whatever the command line opened, an early load no document took is of no more use.
    struct Discard {
        // The guard is declared ahead of the first return, so the early load is dropped even when
        // there is no command-line file to read.
        ~Discard() { DiscardEarlyLoad(); }
    } discard;
    if (MirezaDatas().AppInstanceDir.isEmpty() || !QFileInfo(file).isFile()) return;
    Guarded(this, "OpenParamFileName", [&] {
        QFile in(file);
        QByteArray bytes;
        if (in.open(QIODevice::ReadOnly)) bytes = in.readAll();
        in.close();
        // Removed before the content is looked at, so a command line that turns out to be damaged
        // or fails to open is not run a second time.
        QFile::remove(file);
        plat::BinaryReader r(bytes);
        const int32_t count = r.I32();
        // The count takes 4 bytes and each unit 2, so a count of 10 needs at least 24 bytes. The
        // product is formed in 64 bits because a huge count would overflow 32; a negative or too
        // large count opens nothing.
        if (count < 0 || int64_t(count) * 2 > bytes.size() - 4) return;
        const QString text = r.Utf16(count);
        const QStringList words = CommandLineWords(text);
        QList<TDropFileInfo> list;
        // Word 0 is the program itself.
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString name = ResolvedName(words[i]);
            // A file that cannot be opened is named with the reason, as the open dialog names it;
            // the others still open.
            if (!CanOpenFile_Msg(name, MirezaDatas().DoBeeping, this)) continue;
            const TCharacterCodeType code = MayOpenFileName(name);
            if (code != ccNone) list.append(TDropFileInfo{name, code});
        }
        if (!list.isEmpty()) DropFiles(list);
    });
}

// Tells the user once about documents whose changes were left unsaved by an earlier run.
void TEditorMainForm::TellLeftChangedDocuments() {
    // exchange raises the flag on the first call whatever happens next. If another instance is
    // running at that moment, the message is skipped and a later call does not bring it back.
    if (std::exchange(LeftChangesTold, true) || GetAppCount() > 1) return;
    Guarded(this, "TellLeftChangedDocuments", [&] {
        const QStringList names = LeftChangedDocuments();
        if (names.isEmpty()) return;
        // A long list names the first ones and counts the rest.
        constexpr qsizetype kShown = 10;
        QString list;
        for (qsizetype i = 0; i < std::min(names.size(), kShown); ++i)
            list += QStringLiteral("  ") + names[i] + kCrLf;
        // With 13 names, the first ten are listed and the last line says that 3 more exist.
        if (names.size() > kShown)
            list += QStringLiteral("  ほか ") + QString::number(names.size() - kShown) +
                    QStringLiteral(" 件") + kCrLf;
        MessageDlgCenterPos(
            QStringLiteral("ミレザエディタが前回、次のファイルの変更を保存しないまま終了しました。") + kCrLf +
                QStringLiteral("変更した内容はベルダファイルに残っています。") + kCrLf + kCrLf + list +
                kCrLf +
                QStringLiteral("ファイルを開いて「ベルダファイルを開く」を選ぶと、変更した内容に戻ります。"),
            mtInformation, mbOKOnly, mbOK, this);
    });
}

// Handles a drop in one of two ways, chosen by DoDropToViewFile: either the acceptable files are
// collected and opened together by DropFiles, or a single file is shown by ViewFile without
// becoming a document.
void TEditorMainForm::WMDropFiles(const QStringList& FileNames) {
    // Tested before the guard is made, because the guard's destructor would clear the busy mark of
    // the command that is still running.
    if (IsAppWorking()) return;
    TAppWorkingScope busy;
    Guarded(this, "WMDropFiles", [&] {
        const bool view = ShellDatas().DoDropToViewFile;
        QList<TDropFileInfo> list;
        TDropFileInfo looked;
        bool lookedOpens = false;
        for (const QString& dropped : FileNames) {
            const QString name = ResolvedName(dropped);
            // A file that cannot be opened is named with the reason, as the open dialog names it;
            // the others still open.
            lookedOpens = CanOpenFile_Msg(name, MirezaDatas().DoBeeping, this);
            const TCharacterCodeType code = lookedOpens ? MayOpenFileName(name) : ccNone;
            // looked keeps the last file examined, accepted or not. For viewing, the loop stops at
            // the first acceptable file; if there is none, the last one dropped remains. One that
            // merely has an excluded extension still leaves lookedOpens true and is shown.
            looked = TDropFileInfo{name, code};
            if (code == ccNone) continue;
            if (view) break;
            list.append(looked);
        }
        if (!view) {
            if (!list.isEmpty()) DropFiles(list);
            return;
        }
        // The user has been told why the last file looked at cannot be shown.
        if (looked.DropFileName.isEmpty() || !lookedOpens) return;
        QString line;
        ViewFile(looked.DropFileName, looked.DropCharCode, -1, 1, 3, 0, this, line);
    });
}

// Asks how to open a file that is already in use as a document. AMethod comes back as 0 to open it
// under its own name, 1 to open it under AOpenName, 2 to discard the existing document first, and
// 3 to leave it alone. DropFiles acts on these values.
void TEditorMainForm::WhatOpenFileName(const QString& AOpeName, uint8_t AUseType, QString& AOpenName,
                                       const QString& AFileName, uint8_t& AMethod) {
    AOpenName = AFileName;
    AMethod = 0;
    // Use type 0 means there is nothing to ask: no dialog appears, and the preset name and method
    // 0 stand.
    if (AUseType == 0) return;
    OpenSameFileDatas().TempOpenSameFileShowType = osfsDropFile;
    OpenSameFileDatas().TempStandardForm_OpenSameFile = nullptr;
    TOpenSameFileForm form(this);
    form.OpenFileName = AFileName;
    form.OriginalOpenFileName = AFileName;
    form.OpenType = AUseType;
    form.setWindowTitle(AOpeName);
    form.SetCaption_Width();
    form.exec();
    // A cancelled dialog becomes 3, whatever choice was marked in it.
    AMethod = form.OpenSameFileResult ? form.OpenSameFileType : 3;
    if (AMethod == 1) {
        AOpenName = GetAnotherOpenFileName(AFileName);
        // An empty name means the user gave up in the second dialog; that too ends as "leave it
        // alone".
        if (AOpenName.isEmpty()) AMethod = 3;
    }
}

// Opens the listed files one after another, asking for each one already in use. SerialDropFiles is
// both the mark that a series runs, which holds back the rebuild of the work-file list, and the
// stop signal: once it is cleared, the loop ends at its next test.
void TEditorMainForm::DropFiles(const QList<TDropFileInfo>& AList) {
    TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
    if (!panel) return;
    TShellDatas& s = ShellDatas();
    // 2.
    s.SerialDropFiles = true;
    // Kept outside the guarded body, so the user's setting can be put back even if an open fails
    // halfway.
    const bool keepQuestion = DoQuestionWhitchSave;
    bool opened = false;
    Guarded(this, "DropFiles", [&] {
        // 3.
        std::unique_ptr<TDropFileForm> window;
        // The progress window appears only for two or more files; a single file opens without it.
        if (AList.size() > 1) {
            window = std::make_unique<TDropFileForm>(this);
            window->move(mapToGlobal(QPoint(0, 0)));
            window->Label5->setText(QStringLiteral("中止するときは×ボタンをクリックするか、Breakキーを押してください。"));
        }
        // With no document open the keys were the result list's: the main window takes them, so that
        // the list is not left active under the documents the drop opens.
        if (const TDiskSearchListForm* list = DiskSearchDatas().DiskSearchListForm;
            MirezaDatas().UseMDIChildCount == 0 && list && list->Showing)
            setFocus();
        const TCommonOptionForm* o = CommonOptionForm();
        // 5.
        for (qsizetype i = 0; i < AList.size(); ++i) {
            const QString file = AList[i].DropFileName;
            if (window) {
                window->Label1->setText(QString::number(i + 1) + QStringLiteral(" / ") + QString::number(AList.size()));
                window->Label2->setText(QFileInfo(file).absolutePath());
                window->Label3->setText(QFileInfo(file).fileName());
                window->Timer1Timer();
                window->show();
                // Lets the progress window paint and its close button be noticed. The flag is
                // tested right after this, so a stop takes effect before the file just announced
                // is opened.
                QCoreApplication::processEvents();
            }
            if (!s.SerialDropFiles) break;
            const uint8_t u = GetUsingTypeA(file, this);
            QString name;
            uint8_t method = 0;
            WhatOpenFileName(QStringLiteral("ドロップファイル"), u, name, file, method);
            // OpenFile reports no result, so success is read from the number of documents before
            // and after.
            const int before = int(ChildForms().size());
            switch (method) {
            case 0:
                OpenFile(file, file, AList[i].DropCharCode, -1, 3, plat::kDefaultIsInvalidLineEndCode);
                break;
            case 1:
                // The bytes come from file, but the document is known as name, so the document
                // already open under the file's own name is untouched.
                OpenFile(file, name, AList[i].DropCharCode, -1, 3, plat::kDefaultIsInvalidLineEndCode);
                break;
            case 2: {
                const bool keep = DoCloseBeforeOpenType;
                // Raised only for this close and then put back to what it was.
                DoCloseBeforeOpenType = true;
                Close_DeleteFile(file);
                DoCloseBeforeOpenType = keep;
                OpenFile(file, file, AList[i].DropCharCode, -1, 3, plat::kDefaultIsInvalidLineEndCode);
                break;
            }
            default: break;
            }
            // From 3 documents to 4 is an opened file; from 3 to 3 means an existing one only came
            // to the front. Method 2 closes one first, so 3, then 2, then 3 again must count as
            // opened, and the comparison is made with one less.
            const bool openedNow = method <= 2 && int(ChildForms().size()) > before - (method == 2 ? 1 : 0);
            if (openedNow) {
                opened = true;
                // Beyond the limit the new document stays only as work files.
                if (o && o->FDoDropFileNum && ChildForms().size() > o->FDropFileNum && u != 1) {
                    // With FDropFileNum set to 5, the sixth document is closed again right after
                    // opening. The save question is switched off for just this close, so a long
                    // series does not stop at each file; files with use type 1 are exempt.
                    DoQuestionWhitchSave = false;
                    // The document goes by its own name, which for method 1 is the newly chosen
                    // one and not the file's.
                    CloseFile(method == 1 ? name : file);
                    DoQuestionWhitchSave = keepQuestion;
                }
            }
            // The window paints what the open changed before the next file: the parts it left as
            // they were (bars, menus, other windows) are not drawn again.
            QCoreApplication::processEvents();
            // The second test catches a stop that arrived while the file was being opened, before
            // the next one is announced.
            if (!s.SerialDropFiles) break;
        }
        // 6.
        if (window) {
            window->Label5->setText(QStringLiteral("終了しました。"));
            // Keeps the finished text on screen for a moment; the window goes away when the body
            // ends.
            Delay(2000);
        }
    });
    // The later closes ask as before.
    DoQuestionWhitchSave = keepQuestion;
    s.SerialDropFiles = false;
    // 7.
    if (opened) {
        // The window comes to the front only if a document was really opened. The finishing
        // message is kept for a series; a single file shows its result by itself.
        if (AList.size() > 1) Msg_SaveFinish(QStringLiteral("ドロップファイル"), this);
        Application_Restore();
        raise();
        activateWindow();
    }
}

// ---- Drops on the main window

namespace {

// Takes the files dragged onto the main window to WMDropFiles.
class TFileDropFilter : public QObject {
  public:
    // The main window becomes the filter's parent and so deletes it; main_ cannot outlive the
    // window it points to.
    explicit TFileDropFilter(TEditorMainForm* Main) : QObject(Main), main_(Main) {}

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched != main_) return false;
        if (Event->type() == QEvent::DragEnter || Event->type() == QEvent::DragMove) {
            // Qt's drag-enter and drag-move events derive from QDropEvent, so this one cast serves
            // both.
            auto* e = static_cast<QDropEvent*>(Event);
            // A drag without URLs, such as selected text, is passed on to the window's own
            // handling.
            if (!e->mimeData()->hasUrls()) return false;
            e->acceptProposedAction();
            return true;
        }
        if (Event->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(Event);
            // The names are copied out now, because the event's mime data belongs to the drag and
            // may be gone by the time the queued call runs.
            const QStringList names = DroppedFileNames(e->mimeData()->urls());
            e->acceptProposedAction();
            // The drag ends first; the files open from the event loop.
            QMetaObject::invokeMethod(main_, [m = main_, names] { m->WMDropFiles(names); }, Qt::QueuedConnection);
            return true;
        }
        return false;
    }

  private:
    TEditorMainForm* main_;
};

} // namespace

// Qt delivers drag events only to widgets that accept drops, so the filter needs setAcceptDrops as
// well. Each call would add a further filter and open a drop once more, so this is to be called
// once per window.
void TEditorMainForm::InstallFileDrops() {
    setAcceptDrops(true);
    installEventFilter(new TFileDropFilter(this));
}

// ---- The open command and the open dialogs

void TEditorMainForm::FileOpenItemClick() {
    // The two open commands differ only in FileOpenFromDSL. It is set anew on each of them, so the
    // choice of an earlier command does not linger.
    TempStandardForm_FileOpen = nullptr;
    FileOpenFromDSL = false;
    FileOpen_Do();
}

void TEditorMainForm::DSL_FileOpenItemClick() {
    TempStandardForm_FileOpen = nullptr;
    FileOpenFromDSL = true;
    FileOpen_Do();
}

void TEditorMainForm::FileOpen_Do() {
    repaint();
    if (IsAppWorking()) return;
    // Follows the IsAppWorking() test for the same reason as in WMDropFiles.
    TAppWorkingScope busy;
    Guarded(this, "FileOpen_Do", [&] {
        // A registry setting decides which dialog comes first: the program's own one with no file
        // filled in, or the file picker, which leads on to it. The -100 lies below -1 and so makes
        // OpenFileA leave the dialog's line-end setting as it is.
        if (RegisRead_ShowOpenDlg())
            OpenFileA(ftPlane, QString(), ccNone, 0, false, -100, true);
        else
            OpenFile_Dlg(ftPlane, QString(), QString());
    });
}

// Lets the user pick an existing file, remembers folder and filter for the next time, and passes
// the file to OpenFileA, whose result it returns. Cancelling, or a file that cannot be opened,
// gives false.
bool TEditorMainForm::OpenFile_Dlg(TFileType AFileType, const QString& ADir, const QString& AExt) {
    // Plain files and disk-search lists remember their folder and filter under separate names.
    const QString regName =
        AFileType == ftDiskSearch ? QStringLiteral("OpenFile_DiskSearch\\") : QStringLiteral("OpenFile_Plane\\");
    QString dir = ADir, ext = AExt, filterText;
    int32_t filterIndex = 1;
    // 1.
    if (ADir.isEmpty() && AExt.isEmpty()) ReadReg_Dialog(regName, dir, ext, filterText, filterIndex);
    // 2.
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = MirezaDatas().CurrentIndWorkDir;
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = QDir::homePath();
    if (ext.isEmpty()) ext = QStringLiteral(".txt");
    if (!ext.startsWith(u'.')) ext.prepend(u'.');
    const QString filter = CommonOptionDatas().OpenFileTypeFilter;
    int32_t index = IndexOfFilter(filter, QStringLiteral("*") + ext);
    // Filter numbers count from 1 and the entry list from 0: a mask found as number 3 selects
    // entries[2]. An extension without a filter of its own falls back to the first.
    if (index <= 0) index = 1;
    // "description|mask|..." as the dialog's "description (mask)" entries.
    const QStringList entries = FileDialogFilters(filter, true);
    QFileDialog dialog(this, AFileType == ftDiskSearch ? QStringLiteral("内部ファイル検索：ファイルを開く")
                                                       : QStringLiteral("ファイルを開く"));
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(dir);
    dialog.setNameFilters(entries);
    dialog.selectNameFilter(entries.value(index - 1));
    dialog.selectFile(QStringLiteral("*") + ext);
    // 3.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    // 4.
    const QString file = ResolvedName(dialog.selectedFiles().first());
    if (!CanOpenFile_Msg(file, MirezaDatas().DoBeeping, this)) return false;
    // indexOf gives -1 for an unknown filter, which becomes 0 here and is replaced by 1 where it
    // is used.
    const int32_t chosen = int32_t(entries.indexOf(dialog.selectedNameFilter())) + 1;
    QString description;
    GetFilterFromFilterIndex(filter, chosen > 0 ? chosen : 1, description);
    const QString suffix = QFileInfo(file).suffix();
    // Written before the encoding is judged, so the dialog reopens in the same folder even after a
    // file that was then refused.
    WriteReg_Dialog(regName, QFileInfo(file).absolutePath(), suffix.isEmpty() ? QString() : u'.' + suffix, description,
                    chosen > 0 ? chosen : 1);
    QString folder;
    GetDirectoryNameFrom(file, true, folder);
    RegisWrite_HistoryDir(folder);
    // 5.
    const TCharacterCodeType code = GetFileCharCode(file);
    if (code != ccNone && code != ccBinary) return OpenFileA(AFileType, file, code, 0, false, -1, true);
    MessageDlgCenterPos(GetMsg_Dir_FileName(file) + kCrLf + QStringLiteral("は不正なファイルです。") + kCrLf +
                            QStringLiteral("ミレザエディタでは扱うことができません。"),
                        mtInformation, mbOKOnly, mbOK, this);
    return false;
}

// Shows the program's open dialog until its answers are usable, copies them, closes it and then
// carries out the open. True means that the open was handed on or an empty document was requested,
// not that a document now exists; a cancel, a refusal or a switch to the search gives false.
bool TEditorMainForm::OpenFileA(TFileType AFileType, const QString& AFileName, TCharacterCodeType ACharCode,
                                uint8_t AWorkFileCharCodeType, bool AEncodeUTF8, int32_t ALineEndCodeSet,
                                bool ShowDlg) {
    TShellDatas& s = ShellDatas();
    TMirezaDatas& m = MirezaDatas();
    bool result = false;
    // 1.
    ChildEditorDatas().OpenReadOnlyType = 0;
    Guarded(this, "OpenFileA", [&] {
        TempFileOpenShowType = fosMain;
        auto dialog = std::make_unique<TFile_OpenForm>(this);
        // 2.
        if (!AFileName.isEmpty()) {
            const TCharacterCodeType detected = GetFileCharCode(AFileName);
            // ccNone from the caller means "no wish", and the detected encoding is used.
            const TCharacterCodeType e = ACharCode == ccNone ? detected : ACharCode;
            dialog->FileNameComboBox->setEditText(AFileName);
            if (e != ccNone && e != ccBinary) {
                int32_t at = 0;
                // If the wanted encoding is the detected one, entry 0 (automatic) stays selected
                // and merely shows what it found. A differing one is selected explicitly, so the
                // load does not fall back to detection.
                if (e == detected) {
                    QString name;
                    GetCharCodeName(e, false, name);
                    dialog->CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + name);
                } else {
                    at = GetCharCodeIndex(e, true);
                }
                dialog->CharCodeComboBox->setCurrentIndex(at);
                dialog->InitItemIndex = at;
            }
        }
        // 3.
        dialog->WF_CharCodeComboBox->setCurrentIndex(AWorkFileCharCodeType);
        dialog->EncodeUTF8Check->setChecked(AEncodeUTF8);
        // Values from -1 up replace the dialog's line-end setting; lower ones, such as
        // FileOpen_Do's -100, leave it alone.
        if (ALineEndCodeSet >= -1) dialog->UseLineEndCodeSet = ALineEndCodeSet;
        dialog->OpenSingleFile = true;
        dialog->OpenFileType = AFileType;
        dialog->File_OpenSameFileType = -1;
        dialog->FirstShowDlg = ShowDlg;
        // 4.
        const bool plane = AFileType == ftPlane;
        dialog->OptionBtn->setEnabled(plane);
        dialog->OptionBtn->setText(plane ? GetUseOptionName() : QString());
        dialog->TempCaption = plane ? QStringLiteral("ファイルを開く") : QStringLiteral("ディスク検索リストの読み込み");
        // 5.
        bool accepted = false;
        bool newEmpty = false;
        QString loadName, docName;
        // continue shows the same dialog object again, so the user's entries are still there to
        // correct. accepted is set only at the very end, after all checks; the breaks before it
        // mean "nothing to open".
        for (;;) {
            dialog->exec();
            repaint();
            if (dialog->SearchFileResult) break;
            if (!dialog->File_OpenResult) break;
            if (!IsRightFileName(dialog->ResultFileName)) {
                MessageDlgCenterPos(QStringLiteral("ファイル名が正しくありません。"), mtWarning, mbOKOnly, mbOK, dialog.get());
                continue;
            }
            if (!dialog->ResultOtherName.isEmpty() && !IsRightFileName(dialog->ResultOtherName)) {
                MessageDlgCenterPos(QStringLiteral("他のファイル名が正しくありません。"), mtWarning, mbOKOnly, mbOK,
                                    dialog.get());
                continue;
            }
            const int32_t method = dialog->OpenNameIndex();
            if (dialog->OpenFileAnotherName) {
                loadName = dialog->ResultOriginalFileName;
                docName = dialog->ResultOtherName;
                newEmpty = !QFileInfo(loadName).isFile();
                // Makes GetFileOpenType answer 3 without asking the other instances. It is cleared
                // at the end of the method.
                s.OpenSingleFileAsAnotherName = true;
            } else {
                loadName = AbsoluteName(dialog->ResultFileName);
                docName = dialog->ResultOtherName.isEmpty() ? QString() : AbsoluteName(dialog->ResultOtherName);
                const bool exists = QFileInfo(loadName).isFile();
                // With work files present the document can be opened even if the file itself is
                // gone, so no question is asked. Only when neither exists is the user asked about
                // an empty file: No returns to the dialog, a closed box gives up.
                if (ExistsWorkFile(docName.isEmpty() ? loadName : docName)) {
                    newEmpty = dialog->File_OpenSameFileType == 2 && !exists;
                } else if (method != 2 && !exists) {
                    const int answer = MessageDlgCenterPos(
                        GetMsg_Dir_FileName(loadName) + kCrLf + QStringLiteral("は存在しません。") + kCrLf + kCrLf +
                            QStringLiteral("この名前で空のファイルを作成しますか？"),
                        mtConfirmation, mbYesNo, mbYes, dialog.get());
                    if (answer == mrNo) continue;
                    if (answer != mrYes) break;
                    newEmpty = true;
                }
            }
            // 1 opens read-only and 2 for editing; 0, restored at the end, means that no choice is
            // in force.
            ChildEditorDatas().OpenReadOnlyType = dialog->IsReadOnly ? 1 : 2;
            accepted = true;
            break;
        }
        // The answers are copied here because the dialog is destroyed before the document is
        // opened.
        const bool search = dialog->SearchFileResult;
        const TCharacterCodeType chosen = dialog->ResultCharCode;
        // A combo box without a selection gives -1, which would turn into 255 in a uint8_t; max
        // keeps it at 0.
        const uint8_t wfType = uint8_t(std::max(0, dialog->WF_CharCodeComboBox->currentIndex()));
        const bool utf8 = dialog->EncodeUTF8Check->isChecked();
        const int32_t lineEnd = dialog->ResultLineEndCodeSet;
        const bool invalid = dialog->LineEndCode_InvalidCheck->isChecked();
        const uint8_t ctrl = dialog->ResultCtrlCodeSet;
        const int32_t wfNum = dialog->ResultWF_CharNum;
        const bool wfDefine = dialog->ResultWF_CharNumDefine;
        const int32_t sameType = dialog->File_OpenSameFileType;
        const int32_t method = dialog->OpenNameIndex();
        // 6.
        dialog.reset();
        repaint();
        // 7.
        if (search) {
            // The file was handed to a search: the search dialog opens for it.
            DoDiskFind();
            return;
        }
        if (!accepted) return;
        TCommonOptionForm* o = CommonOptionForm();
        const TCharacterCodeType keptNewFileCode = o ? o->FNewFileCharCode : ccUTF16LE_BOM;
        // The option for new files is borrowed to carry the chosen encoding into the open. Restore
        // puts the user's own value back on every way out, exceptions included.
        if (o && chosen != ccNone) o->FNewFileCharCode = chosen;
        SaveTempWorkFileCharCodeInfo(wfType, utf8);
        m.CurrentChildWorkFileCharCodeType = wfType;
        m.CurrentChildEncodeUTF8 = utf8;
        s.CurrentChildWF_CharNum = wfNum;
        s.CurrentChildWF_CharNumDefine = wfDefine;
        if (docName.isEmpty()) docName = loadName;
        struct Restore {
            TCommonOptionForm* o;
            TCharacterCodeType code;
            ~Restore() {
                if (o) o->FNewFileCharCode = code;
                RestoreTempWorkFileCharCodeInfo();
                MirezaDatas().CurrentChildWorkFileCharCodeType = 0;
                MirezaDatas().CurrentChildEncodeUTF8 = false;
                ShellDatas().CurrentChildWF_CharNumDefine = false;
            }
        } restore{o, keptNewFileCode};
        // An empty document is wanted, so it is made directly and not through OpenFile. For method
        // 2 the load name stays empty too.
        if (sameType != 0 && (newEmpty || method == 2)) {
            if (DoCloseBeforeOpenType) {
                Close_DeleteFile(docName);
                // The request to discard the old document is good for one open only.
                DoCloseBeforeOpenType = false;
            }
            s.OpenEmptyFileType = oefEmpty;
            CreateChildEditor(o ? o->FNewFileCharCode : chosen, lineEnd, ctrl, invalid, docName,
                              method == 2 ? QString() : loadName);
            s.OpenEmptyFileType = oefNone;
            result = true;
            return;
        }
        TCharacterCodeType code = chosen;
        if (code == ccNone) return;
        // Automatic is settled from the file when there is one. If only work files exist it stays
        // ccAuto, and if neither exists it becomes ccNone, which ends the open.
        if (code == ccAuto) {
            if (QFileInfo(loadName).isFile())
                code = GetFileCharCode(loadName);
            else if (!ExistsWorkFile(docName))
                code = ccNone;
        }
        if (code == ccNone) return;
        if (code == ccBinary) {
            // A binary file is opened only after DoOpenBinary agrees, and is then treated as
            // ccShift_JIS.
            if (!DoOpenBinary(loadName, this)) return;
            code = ccShift_JIS;
        }
        if (IsFileUsing(docName, true)) return;
        struct Release {
            QString name;
            ~Release() {
                // The lock is given up only if the registry still names this instance, so one that
                // another instance has taken since is left standing.
                if (RegisRead_FileUsing(name) == OwnAppHandle()) RegisWrite_FileUsing(name, 0);
            }
        } release{docName};
        if (AFileType == ftPlane) {
            if (DoCloseBeforeOpenType) {
                Close_DeleteFile(docName);
                DoCloseBeforeOpenType = false;
            }
            OpenFile(loadName, docName, code, lineEnd, ctrl, invalid);
        } else if (AFileType == ftDiskSearch) {
            LoadDiskSearchList(this, loadName, code, lineEnd, ctrl);
        }
        result = true;
    });
    // 8.
    ChildEditorDatas().OpenReadOnlyType = 0;
    // Stands after the guarded body so that a failed open does not leave the next one without its
    // ownership check.
    s.OpenSingleFileAsAnotherName = false;
    return result;
}

// For callers with no use for the encoding chosen in the dialog, such as WhatOpenFileName.
QString TEditorMainForm::GetAnotherOpenFileName(const QString& AFileName) {
    TCharacterCodeType code = ccNone;
    return GetAnotherOpenFileName(AFileName, code);
}

// Asks for a different name under which AFileName is to be opened. An empty result means that
// there is nothing to open: the user gave up, or no usable encoding was found. OpenReadOnlyType
// stays set on return, for the open that follows.
QString TEditorMainForm::GetAnotherOpenFileName(const QString& AFileName, TCharacterCodeType& ACharCode) {
    QString other;
    ACharCode = ccNone;
    ChildEditorDatas().OpenReadOnlyType = 0;
    Guarded(this, "GetAnotherOpenFileName", [&] {
        TempFileOpenShowType = fosMain;
        auto dialog = std::make_unique<TFile_OpenForm>(this);
        // 1.
        dialog->OpenFileAnotherName = true;
        dialog->OpenSingleFile = true;
        dialog->OpenFileType = ftPlane;
        dialog->FileNameComboBox->setEditText(AFileName);
        dialog->OtherNameComboBox->setEditText(AFileName);
        dialog->TempComboBoxText = AFileName;
        dialog->ResultOriginalFileName = AFileName;
        dialog->SetOtherControl(true);
        dialog->Enabled_False_WhenSetAnotherFileName();
        dialog->DialogParent = this;
        dialog->OptionBtn->setText(GetUseOptionName());
        dialog->TempCaption = QStringLiteral("ファイルを開く：他の名前に変えてください");
        // 2.
        bool confirmed = false;
        for (;;) {
            dialog->exec();
            repaint();
            if (!dialog->File_OpenResult) break;
            // A name that is not valid brings the message below and then the same dialog again,
            // with the entries kept.
            if (IsRightFileName(dialog->ResultOtherName)) {
                other = dialog->ResultOtherName;
                ACharCode = dialog->ResultCharCode;
                ChildEditorDatas().OpenReadOnlyType = dialog->IsReadOnly ? 1 : 2;
                confirmed = true;
                break;
            }
            MessageDlgCenterPos(QStringLiteral("ファイル名が正しくありません。"), mtError, mbOKOnly, mbOK, dialog.get());
        }
        // 3.
        dialog.reset();
        if (!confirmed || other.isEmpty() || ACharCode == ccNone) {
            other.clear();
            return;
        }
        if (ACharCode == ccAuto) {
            // The encoding comes from the original file, but work files are looked for under the
            // new name, since that is the name the document will have.
            if (QFileInfo(AFileName).isFile())
                ACharCode = GetFileCharCode(AFileName);
            else if (!ExistsWorkFile(other))
                ACharCode = ccNone;
        }
        if (ACharCode == ccBinary) ACharCode = DoOpenBinary(AFileName, this) ? ccShift_JIS : ccNone;
        if (ACharCode == ccNone) other.clear();
    });
    return other;
}

// ---- Another part of a file

void TEditorMainForm::OpenFilePart(const QString& AFileName, QString APartFileName, uint8_t AWorkFileCharCodeType,
                                   bool AEncodeUTF8, TCharacterCodeType ACharCode, int32_t ALineEndCodeSet,
                                   uint8_t ACtrlCodeSet, bool AIsInvalidLineEndCode, int64_t AOffSet,
                                   int64_t AReadSize, int32_t AWF_CharNum, bool AWF_CharNumDefine) {
    // Loads another section of a large file into its part document. The part is first opened as an
    // ordinary document, then its text is replaced by ReopenPartFile, and last the section's
    // settings are noted in the document. The checks come first, because nothing is locked or
    // marked yet and a plain return is enough.
    TShellDatas& s = ShellDatas();
    TMirezaDatas& m = MirezaDatas();
    const bool beep = m.DoBeeping;
    // 1., 2.
    if (IsFileNameNothing(AFileName, beep, this) || IsFileUsing(AFileName, false)) return;
    if (!CanOpenFile_Msg(AFileName, beep, this) || IsAppWorking()) return;
    // 3.
    if (APartFileName.isEmpty()) GetPartFileName(AFileName, APartFileName);
    if (IsFileUsing(APartFileName, false) || IsOpeningByOtherApp_Msg_Open(APartFileName, true)) return;
    // 4.
    const quint64 own = OwnAppHandle();
    // Both names are locked, the large file and the part, so no other instance takes either during
    // the exchange. Release gives up both locks and the busy mark when the method ends.
    RegisWrite_FileUsing(AFileName, own);
    RegisWrite_FileUsing(APartFileName, own);
    struct Release {
        QString file, part;
        ~Release() {
            RegisWrite_FileUsing(file, 0);
            RegisWrite_FileUsing(part, 0);
            MirezaDatas().AppWorking = false;
        }
    } release{AFileName, APartFileName};
    m.AppWorking = true;
    Guarded(this, "OpenFilePart", [&] {
        // Reset lives inside the guarded body and Release outside it, so the shared part settings
        // are cleared while the locks and the busy mark still hold.
        struct Reset {
            ~Reset() {
                Initialize_CurrentPartInfo();
                ChildEditorDatas().OpenReadOnlyType = 0;
                ShellDatas().Close_Open_WorkFileIndex = -1;
                ShellDatas().Close_Open_TabIndex = -1;
            }
        } reset;
        // 5. Only a part that is one of this program's documents is re-read.
        if (!QFileInfo(AFileName).isFile() || !ExistsWorkFile(APartFileName)) return;
        // A negative tab index lets OpenFile simply bring the part forward if it is already open,
        // rather than make a second document.
        s.Close_Open_WorkFileIndex = -1;
        s.Close_Open_TabIndex = -1;
        // The part's window holding edits: re-reading would drop them without a word.
        if (TChildEditorForm* open = GetChildFormFrom(APartFileName); open && open->GetEditType() == 2) {
            const int answer = MessageDlgCenterPos(
                GetMsg_Dir_FileName(APartFileName) + kCrLf + QStringLiteral("は変更されています。") + kCrLf + kCrLf +
                    QStringLiteral("変更を破棄して、別の部分を読み込みますか？"),
                mtConfirmation, mbYesNo, mbNo, this);
            // Only a clear Yes discards the edits; No is the preset button, and a closed box
            // counts as No.
            if (answer != mrYes) return;
        }
        // Opens the part under its own name for both file and window. The caller's control-code
        // and line-end choices come into play only with ReopenPartFile below.
        OpenFile(APartFileName, APartFileName, ACharCode, ALineEndCodeSet, 3, true);
        TChildEditorForm* child = ActiveChildForm();
        // OpenFile may have refused or failed without a result, so the active document must really
        // be the part before its content is replaced.
        if (!child || child->ChildName != APartFileName || !child->ChildEditor) return;
        TCommonData& c = *child->Common();
        SetList_CharCodeNameA(child, c.C_CurrentCharCode, c.C_WorkFileCharCode);
        // The part's settings are put into the shared record before the re-read, and Reset clears
        // them again afterwards.
        m.CurrentCharCode = ACharCode;
        m.CurrentPartOriginalFileName = AFileName;
        m.CurrentPartUseFileName = APartFileName;
        m.CurrentChildWorkFileCharCodeType = AWorkFileCharCodeType;
        m.CurrentChildEncodeUTF8 = AEncodeUTF8;
        m.CurrentPartLineEndCodeSet = ALineEndCodeSet;
        m.CurrentPartIsInvalidLineEndCode = AIsInvalidLineEndCode;
        m.CurrentPartCtrlCodeSet = ACtrlCodeSet;
        m.CurrentPartOffSet = AOffSet;
        m.CurrentPartReadSize = AReadSize;
        m.CurrentPartWF_CharNum = AWF_CharNum;
        m.CurrentPartWF_CharNumDefine = AWF_CharNumDefine;
        // The column view keeps its column position, sideways scroll and field into the new part.
        const TCustomEditor* current = child->ChildEditor->ActiveEditor()->CurrentEditor();
        // Read before ResetScrolls, which would lose these positions.
        const int32_t csvX = current->FFixedPosX, csvScrollX = current->FCurrentScrollX;
        const int32_t csvField = c.C_CSV_CurrentField;
        // The new part is shown from its top left in every pane; the show options outlive the reset.
        const TShowOptions shows = child->ChildEditor->GetShowOption();
        child->ChildEditor->ResetScrolls();
        c.C_DoReopenPartFile = true;
        struct ClearFlag {
            TCommonData& c;
            // Covers an exception in the re-read. On the normal way the flag is cleared right
            // after it, before the show options and the column view are put back.
            ~ClearFlag() { c.C_DoReopenPartFile = false; }
        } clearFlag{c};
        c.C_WorkFileCharCode = GetWorkFileCharCodeFrom(AWorkFileCharCodeType);
        // The length is given in thousands: 4 becomes 4000. The caller's number counts only when
        // AWF_CharNumDefine is set; otherwise the general setting applies.
        child->ChildEditor->SetStrMassLength((AWF_CharNumDefine ? AWF_CharNum : m.AlwaysUseStrMassLength) * 1000);
        // Saved before the re-read and loaded after it, so the column settings carry over to the
        // new text.
        child->SaveCSVInfoes_PartChildEditor();
        child->ChildEditor->ReopenPartFile(AFileName, ACharCode, ALineEndCodeSet, ACtrlCodeSet, AIsInvalidLineEndCode,
                                           AOffSet, AReadSize);
        c.C_DoReopenPartFile = false;
        child->ChildEditor->SetShowOption(shows);
        child->LoadCSVInfoes_PartChildEditor();
        if (c.C_CSV_Form) SetCharX_CSV_TopLine(child->ChildEditor->ActiveEditor(), csvX, csvScrollX, csvField);
        // The document takes over the new section's settings only now, so a failed re-read leaves
        // the former ones in place. SaveFormInfoA has to follow these assignments, as it saves the
        // document's information.
        child->ChildPartOriginalFileName = AFileName;
        child->ChildPartUseFileName = APartFileName;
        child->ChildWorkFileCharCodeType = AWorkFileCharCodeType;
        child->ChildEncodeUTF8 = AEncodeUTF8;
        child->ChildPartLineEndCodeSet = ALineEndCodeSet;
        child->ChildPartIsInvalidLineEndCode = AIsInvalidLineEndCode;
        child->ChildPartCtrlCodeSet = ACtrlCodeSet;
        child->ChildPartOffSet = AOffSet;
        child->ChildPartReadSize = AReadSize;
        child->ChildPartWF_CharNum = AWF_CharNum;
        child->ChildPartWF_CharNumDefine = AWF_CharNumDefine;
        child->SaveFormInfoA();
        child->ChildEditor->update();
        child->ChildEditor->setFocus();
        repaint();
    });
}

// Records a document's two encodings, sets its change count to zero and passes the encodings to
// the window list if that is open. A widget that is not a document, or one without common data, is
// ignored.
void TEditorMainForm::SetList_CharCodeNameA(QWidget* AForm, TCharacterCodeType ACharCode,
                                            TCharacterCodeType AWorkFileCharCode) {
    auto* child = qobject_cast<TChildEditorForm*>(AForm);
    if (!child || !child->Common()) return;
    TCommonData& c = *child->Common();
    c.C_CurrentCharCode = ACharCode;
    c.C_WorkFileCharCode = AWorkFileCharCode;
    c.C_FileChangeCount = 0;
    if (TWindowsListForm* list = WindowsListDatas().WindowsListForm)
        list->SetCharCodes(child->ChildName, ACharCode, AWorkFileCharCode);
}
