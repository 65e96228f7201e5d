/*
 * Decides which editor control a main-window command acts on and holds the small states that
 * several command handlers share. GetEditors makes the choice and leaves a matching number in
 * EditorsType, 0 when there is no target; GetActiveEditor builds on it, while GetCurrentForm makes
 * a similar choice of widget and falls back to the window itself. The focus tests read
 * FCurrentFocus, where 1 means the document and 2 the result list. The property routines open a
 * dialog first and then record it in CommandDatas, and IsFilePropertyDlgShowing drops that record
 * once the dialog is gone.
 */
#include "EditorMainF_Commands.h"

#include "EditorMainF.h"
#include "Mireza_Datas.h"
#include "Mireza_Menus.h"
#include "Mireza_SmallDialogs.h"
#include "Regis_Dlgs.h"

#include "documents/ChildEditorF.h"
#include "documents/FileViewerF.h"
#include "editor/editing/EditorsControl.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "search/dialogs/DiskSearchListF.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QTabBar>

#include <algorithm>

// The record is built on the first call and lives until the program ends. It is handed out by
// reference, so a change made by one handler is seen by the others.
TCommandDatas& CommandDatas() {
    static TCommandDatas datas;
    return datas;
}

namespace {

// Remembers the property dialog just opened for Name, or that none opened.
void RememberPropertyDlg(bool Shown, const QString& Name, QWidget* Owner) {
    TCommandDatas& d = CommandDatas();
    d.FilePropertyDlgShowing = Shown;
    // The name is stored even when no dialog opened, so it means something only while
    // FilePropertyDlgShowing is true.
    d.FilePropertyName = Name;
    // Cleared before the search so that a dialog from an earlier call is not kept when no widget
    // matches. In that case IsFilePropertyDlgShowing finds a null pointer and resets the record.
    d.FilePropertyDlg = nullptr;
    if (!Shown) return;
    // The dialog just made is the last of its name.
    const QWidgetList all = Owner ? Owner->findChildren<QWidget*>() : QApplication::topLevelWidgets();
    for (QWidget* w : all)
        if (w->objectName() == QLatin1String("FilePropertyDlg")) d.FilePropertyDlg = w;
}

} // namespace

void ShowFileProperty(const QString& Path, QWidget* Owner) {
    const QFileInfo info(Path);
    ShowFilePropertyDlg_Msg(Path, Owner);
    RememberPropertyDlg(info.isFile(), info.fileName(), Owner);
}

void ShowFolderProperty(const QString& ADir, QWidget* Owner) {
    // cleanPath removes a trailing slash, without which fileName() would be empty: "C:/work/"
    // becomes "C:/work" and is remembered as "work". The dialog itself still receives ADir
    // unchanged.
    const QString dir = QDir::cleanPath(ADir);
    ShowFolderPropertyDlg_Msg(ADir, Owner);
    RememberPropertyDlg(QFileInfo(dir).isDir(), QFileInfo(dir).fileName(), Owner);
}

namespace {

// The result-list window and its editor control when it is showing.
const TDiskSearchListForm* ShowingResultList() {
    const TDiskSearchListForm* list = DiskSearchDatas().DiskSearchListForm;
    // Null covers both cases, a window that was never made and one that exists but is not showing.
    return list && list->Showing ? list : nullptr;
}

// Does not look at Showing, so callers that need a visible list must test that first. Null when
// there is no window or its control is not a TEditors.
TEditors* ResultListEditors() {
    const TDiskSearchListForm* list = DiskSearchDatas().DiskSearchListForm;
    return list ? qobject_cast<TEditors*>(list->DiskSearchList.data()) : nullptr;
}

} // namespace

// With no document open, a showing list counts as focused whatever FCurrentFocus holds.
bool TEditorMainForm::IsFileSearchListFocus() const {
    return ShowingResultList() && (FCurrentFocus == 2 || MirezaDatas().UseMDIChildCount == 0);
}

// A showing list whose text is empty (C_LastCharIndex of 0) counts as having no data.
bool TEditorMainForm::ExistsFileSearchListData() const {
    if (!ShowingResultList()) return false;
    const TEditors* list = ResultListEditors();
    return list && list->CommonDatas() && list->CommonDatas()->C_LastCharIndex > 0;
}

bool TEditorMainForm::IsCurrentEditorFocus() const {
    // The active document window hands its editor control over when it is activated.
    return FCurrentFocus == 1 && ActiveChildEditors && (!FActiveChild || FActiveChild->ChildEditor);
}

TEditors* TEditorMainForm::GetEditors() {
    // Reset before the guarded block, so a null result comes with type 0 and not with the number
    // of the previous call.
    EditorsType = 0;
    TEditors* result = nullptr;
    ReportErrors("EditorMainF", "GetEditors", this, [&] {
        if (const TFileViewerForm* viewer = CommandFileViewer()) {
            EditorsType = 3;
            result = viewer->FileViewer;
        } else if (IsFileSearchListFocus() ||
                   (ExistsFileSearchListData() && MirezaDatas().UseMDIChildCount == 0)) {
            // Once the list is chosen the document is no longer tried: if the control is missing,
            // the result stays null and EditorsType stays 0.
            if ((result = ResultListEditors())) EditorsType = 2;
        } else if (IsCurrentEditorFocus()) {
            EditorsType = 1;
            result = ActiveChildEditors;
        }
    });
    return result;
}

TCustomEditor* TEditorMainForm::GetActiveEditor() {
    TEditors* editors = GetEditors();
    return editors ? editors->ActiveEditor() : nullptr;
}

// Stricter than GetEditors about the list: it needs FCurrentFocus to be 2, and having no documents
// open is not enough. The result is never null as long as a viewer found has its control.
QWidget* TEditorMainForm::GetCurrentForm() {
    if (const TFileViewerForm* viewer = CommandFileViewer()) return viewer->FileViewer;
    if (ShowingResultList() && FCurrentFocus == 2)
        if (QWidget* list = DiskSearchDatas().DiskSearchListForm->DiskSearchList) return list;
    return this;
}

int32_t TEditorMainForm::CurrentTabIndex() const {
    return FileNameTabControl ? FileNameTabControl->currentIndex() : -1;
}

int32_t TEditorMainForm::GetMDIChildIndex(const QString& AFileName) const {
    const QList<TChildEditorForm*> forms = ChildForms();
    // The scan keeps to both limits: with five forms and a count of 3, only indexes 0 to 2 are
    // compared. The comparison respects letter case, and a name that is not found gives -1.
    const int32_t n = std::min<int32_t>(int32_t(forms.size()), MirezaDatas().UseMDIChildCount);
    for (int32_t i = 0; i < n; ++i)
        if (forms[i]->ChildName == AFileName) return i;
    return -1;
}

// An index out of range and a tab name without a window both fall back to the active document. The
// result can therefore belong to another tab than AIndex, or be null when no document is active.
TChildEditorForm* TEditorMainForm::GetTabOrderForm(int32_t AIndex) const {
    if (AIndex < 0 || FWindowTabStr.isEmpty() || AIndex >= FWindowTabStr.size()) return FActiveChild;
    if (TChildEditorForm* form = GetChildFormFrom(FWindowTabStr[AIndex])) return form;
    return FActiveChild;
}

void TEditorMainForm::PaintActiveEditor() {
    // The panes cover the control: each of them is drawn again.
    if (ActiveChildEditors) ActiveChildEditors->InvalidateEditors();
}

namespace {
const char* const kAppItems[] = {"AppNextItem",         "AppPrevItem",           "AppMaximizeItem",
                                 "AppMinimizeItem",     "AppRestoreItem",        "AppArrangeCascadeItem",
                                 "AppArrangeVertItem",  "AppArrangeHorzItem",    "AppArrangeTileHItem",
                                 "AppArrangeTileVItem", "AppArrangeTile_HNItem", "AppArrangeTile_VNItem",
                                 "AppSameSizePosItem"};
} // namespace

void TEditorMainForm::SetAppMenuItem_Enabled_Main(bool Value) {
    for (const char* name : kAppItems)
        for (QAction* a : findChildren<QAction*>(QString::fromUtf8(name)))
            a->setEnabled(Value && ActionConnected(a));
}

// The same items exist in the main window, in the document windows and in the result list, so all
// of them are switched together; the list is skipped while it does not exist.
void TEditorMainForm::DoSetAppMenuItem_Enabled(bool Enabled) {
    SetAppMenuItem_Enabled_Main(Enabled);
    for (TChildEditorForm* child : ChildForms())
        child->SetAppMenuItem_Enabled_Child(Enabled);
    if (TDiskSearchListForm* list = DiskSearchDatas().DiskSearchListForm) list->SetAppMenuItem_Enabled_DSL(Enabled);
}

// Not a pure query: a record whose dialog was closed is cleared here. The QPointer turns null when
// the dialog is destroyed, and a dialog that is merely hidden counts as closed too.
bool TEditorMainForm::IsFilePropertyDlgShowing() {
    TCommandDatas& d = CommandDatas();
    if (!d.FilePropertyDlgShowing) return false;
    if (d.FilePropertyDlg && d.FilePropertyDlg->isVisible()) return true;
    d.FilePropertyDlgShowing = false;
    d.FilePropertyName.clear();
    return false;
}

void TEditorMainForm::HelpAboutClick() {
    update();
    if (IsAppWorking()) return;
    ShowAboutBoxForm(this);
}

void TEditorMainForm::RegisWrite_OpenDir(const QString& AFileName) {
    RegisWrite_HistoryDir(QFileInfo(AFileName).absolutePath() + u'/');
}

void TEditorMainForm::SetBrowserName() {
    QString& name = ShellDatas().WebBrowserExeName;
    // Emptied first, so that each early return leaves no name behind from a previous call.
    name.clear();
    TRegistry* reg = AppRegistry();
    // The favourite-sites window keeps the choice in its common key.
    if (!reg || !reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("Internet\\Common\\"), false))
        return;
    if (reg->ValueExists(QStringLiteral("BrowserName")))
        name = reg->ReadString(QStringLiteral("BrowserName"));
    reg->CloseKey();
    // A recorded program that no longer exists is dropped, which lets GetBrowserName look for
    // another one.
    if (!QFileInfo(name).isFile()) name.clear();
}

// The stored path is tested again on each call, because the file can vanish while the program
// runs. GetIexplore writes into the shared name, so a browser it finds is kept for later calls.
// The result can still be empty after the message, and callers must test for that.
QString TEditorMainForm::GetBrowserName() {
    QString& name = ShellDatas().WebBrowserExeName;
    if (name.isEmpty() || !QFileInfo(name).isFile()) GetIexplore(name);
    if (name.isEmpty()) ShowBrowserMsg();
    return name;
}

void TEditorMainForm::ShowBrowserMsg() {
    MessageDlgCenterPos(
        QStringLiteral("ウェブブラウザが設定されていません。\r\n"
                       "メニュー → ヘルプ → インターネット\r\n"
                       " → [インターネット]ダイアログボックス：[ウェブブラウザ]コンボボックス\r\n"
                       "で設定してください。"),
        mtInformation, mbOKOnly, mbOK, this);
}

void TEditorMainForm::CtrlCode_Help_PopItemClick() {
    DoShowHelp(30328000);
}
