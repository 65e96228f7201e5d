/*
 * Opens the window-option, common-option and extension-option dialogs for the main window and
 * applies what the user confirms. A menu command first records the wanted page or show type in
 * shared option data; an opener then refuses while the program is busy or the same dialog is open,
 * sets the busy flags and runs the dialog modally. The dialog forms outlive a showing, so each
 * opener resets the state it depends on. Scope guards undo the flags, so a new early return
 * belongs either before the flags are set or after the guard exists. Confirmed common options can
 * also move the data folder, which deletes old entries only after a checked copy.
 */
#include "EditorMainF_Options.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>

#include "EditorMainF.h"
#include "Mireza_AppMessages.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Files.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "settings/CommonOptionF.h"
#include "settings/CommonOptionF_Dialog.h"
#include "settings/Ext_OptionF.h"
#include "settings/OptionF.h"
#include "foundation/DataFolderNames.h"

namespace {

// Entry i here and entry i of kItems belong to the same menu item. A new page needs both tables,
// the two bounds of 9 below and the run of show types counted from osChild_ScrollBar to grow
// together.
const char* const kPages[] = {"TabSheet_ScrollBar", "TabSheet_Window", "TabSheet_Show",
                              "TabSheet_Font",      "TabSheet_Color",  "TabSheet_File",
                              "TabSheet_Edit",      "TabSheet_Cursor", "TabSheet_Prohibit"};
const char* const kItems[] = {"ScrollBarOptItem", "WindowOptItem", "ShowOptItem",
                              "FontOptItem",      "ColorOptItem",  "FileOptItem",
                              "EditOptItem",      "CursorOptItem", "ProhibitOptItem"};

// The document's editor control, when the window has one.
TEditors* EditorsOf(TChildEditorForm* Child) {
    return Child ? Child->ChildEditor : nullptr;
}

} // namespace

// An index outside 0 to 8 gives an empty string, not nullptr, so the result can go straight into
// QString::fromLatin1. Index 6 gives TabSheet_Edit.
const char* OptionPageOfItem(int Index) {
    return Index >= 0 && Index < 9 ? kPages[Index] : "";
}

const char* OptionPageItemName(int Index) {
    return Index >= 0 && Index < 9 ? kItems[Index] : "";
}

// Show type 0 keeps the TabSheet_Apply page, which the opener hides for show type 2.
void TEditorMainForm::IndividualOptionItemClick() {
    OptionDatas().TempStandardForm_Opt = nullptr;
    OptionDatas().TempOptionShowType = osMain;
    ShowIndividualOption(this, true, 0);
}

void TEditorMainForm::OptionPageItemClick(int Index) {
    OptionDatas().TempStandardForm_Opt = nullptr;
    // Relies on the document show types being consecutive: item 3 gives osChild_ScrollBar + 3, and
    // the next line opens TabSheet_Font.
    OptionDatas().TempOptionShowType = TOptionShowType(osChild_ScrollBar + Index);
    OpenOptionForm(QString::fromLatin1(OptionPageOfItem(Index)), true);
}

// Finds the tab control nested in an option page, or nullptr when there is no dialog or the page
// has none. Index is a position in OptionPageControl, not a menu item index: the window page is
// item 1 but position 3, the edit page item 6 but position 8.
QTabWidget* TEditorMainForm::GetChildPageControl(int Index) const {
    TOptionForm* form = OptionDatas().OptionForm;
    if (!form || !form->OptionPageControl) return nullptr;
    static const QHash<int, QString> inner{{3, QStringLiteral("PageControl_Window")},
                                           {4, QStringLiteral("PageControl_Show")},
                                           {5, QStringLiteral("PageControl_Font")},
                                           {8, QStringLiteral("PageControl_Edit")},
                                           {9, QStringLiteral("PageControl_Cursor")}};
    // A miss also covers -1, which currentIndex gives when no tab is current, so callers can pass
    // that value unchecked.
    const auto it = inner.find(Index);
    return it == inner.end() ? nullptr : form->findChild<QTabWidget*>(*it);
}

// Does nothing without an active document, editor or pane, which lets the cleanup guards call it
// unconditionally.
void TEditorMainForm::ActivateChildForm() {
    if (TEditors* e = EditorsOf(ActiveChildForm()))
        if (TCustomEditor* pane = e->ActiveEditor()) pane->setFocus();
}

// DoMenu tells whether this call owns AppWorking. When true, the call is refused while the program
// is busy and sets and clears the flag itself; when false, the flag is neither tested nor touched,
// so a caller that holds it keeps it.
void TEditorMainForm::ShowIndividualOption(QWidget* AControl, bool DoMenu, uint8_t AOptionShowType) {
    repaint();
    if (DoMenu && IsAppWorking()) return;
    if (IsDialogBoxOpening(QStringLiteral("IndiOption"), QStringLiteral("[個別オプション]"))) return;
    TMirezaDatas& m = MirezaDatas();
    TOptionDatas& d = OptionDatas();
    // Every flag is cleared on every way out.
    const auto cleanUp = qScopeGuard([&] {
        // Looked up on the way out, not kept from the start, so the flag and the focus go to the
        // document that is active once the dialog has closed.
        TChildEditorForm* child = ActiveChildForm();
        if (EditorsOf(child)) child->CHI_Working = false;
        ActivateChildForm();
        d.DoLoadChangedColors = false;
        if (DoMenu) m.AppWorking = false;
    });
    // Set only once the guard exists, so that the return for a missing form below clears the flags
    // as well.
    if (DoMenu) m.AppWorking = true;
    d.DoLoadChangedColors = true;
    TOptionForm* form = d.OptionForm;
    if (!form) return;
    ReportErrors("EditorMainF", "ShowIndividualOption", this, [&] {
        form->FOptionShowType = AOptionShowType;
        if (AOptionShowType == 2) form->HideTabSheet(QStringLiteral("TabSheet_Apply"));
        // The same form serves OpenOptionForm, which leaves range 1 and a document page behind;
        // without this reset the main window's options would open in that state.
        form->FApplicationRange = 0;
        form->ApplicationRadioGroup = 0;
        form->SetActivePage(QStringLiteral("TabSheet_Set"));
        SetPosOnControl(form, AControl ? AControl : this);
        if (form->ShowModalOptions()) form->Execute();
        update();
    });
}

// Opens the shared dialog on page AName for the active document and does nothing without one.
// Range 1 and the hidden TabSheet_Set page distinguish it from ShowIndividualOption, which uses
// range 0 and starts on that page.
void TEditorMainForm::OpenOptionForm(const QString& AName, bool DoMenu) {
    repaint();
    if (DoMenu && IsAppWorking()) return;
    TChildEditorForm* child = ActiveChildForm();
    if (!child) return;
    if (IsDialogBoxOpening(QStringLiteral("IndiOption"), QStringLiteral("[個別オプション]"))) return;
    TMirezaDatas& m = MirezaDatas();
    TOptionDatas& d = OptionDatas();
    const auto cleanUp = qScopeGuard([&] {
        if (TOptionForm* form = d.OptionForm) form->FOptionShowType = 0;
        if (EditorsOf(child)) child->CHI_Working = false;
        ActivateChildForm();
        d.DoLoadChangedColors = false;
        if (DoMenu) m.AppWorking = false;
    });
    if (DoMenu) m.AppWorking = true;
    d.DoLoadChangedColors = true;
    TOptionForm* form = d.OptionForm;
    if (!form) return;
    ReportErrors("EditorMainF", "OpenOptionForm", this, [&] {
        form->FOptionShowType = 1;
        SetPosOnControl(form, this);
        // The title carries the document's name for this showing only. The inner guard puts the
        // old one back when the block ends, after Execute has run.
        const QString caption = form->windowTitle();
        const auto restoreCaption = qScopeGuard([&] { form->setWindowTitle(caption); });
        QString name = child->ChildName;
        if (TEditors* e = EditorsOf(child); e && CommonOptionDatas().CommonOptionForm) {
            const TCommonOptionValues& o = *CommonOptionDatas().CommonOptionForm;
            // A copy, so the read-only part can be switched to suit this document without changing
            // the stored option.
            TWindowNames names = o.FOptionWindowNames;
            if (e->CommonDatas() && e->CommonDatas()->C_IsReadOnly)
                names.Include(wnReadOnly);
            else
                names.Exclude(wnReadOnly);
            QString shortName;
            GetShortenFileName(child->ChildName, names, GetWindowIndex(child->ChildName),
                               o.FOptionShortFolderNameLen, o.FOptionShortFileNameLen,
                               o.FOptionNameNumberForwardStr, o.FOptionNameNumberBackwardStr,
                               o.FOptionNameReadOnlyForwardStr, o.FOptionNameReadOnlyBackwardStr, shortName);
            name = shortName;
        }
        form->setWindowTitle(GetCaption(QStringLiteral("個別オプション：") + name));
        form->FApplicationRange = 1;
        form->HideTabSheet(QStringLiteral("TabSheet_Set"));
        form->SetActivePage(AName);
        // Read after SetActivePage, because a saved sub-page is valid only for the page it was
        // saved with. With OptionPage 8 and OptionChildPage 2, opening position 8 selects sub-tab
        // 2, while opening position 3 leaves its sub-tabs as they stand.
        const int page = form->OptionPageControl->currentIndex();
        // The sub-page last left open for this document.
        if (EditorsOf(child) && child->OptionPage == page)
            if (QTabWidget* inner = GetChildPageControl(page))
                inner->setCurrentIndex(child->OptionChildPage < 0 ? 0 : child->OptionChildPage);
        const bool ok = form->ShowModalOptions();
        update();
        if (ok) form->Execute();
        // Runs after a cancelled dialog too, so the last position is remembered however the dialog
        // was closed. -1 records that there was no page or no nested tab control; on reopening, a
        // negative sub-page becomes 0.
        if (EditorsOf(child)) {
            const int shown = form->OptionPageControl->currentIndex();
            child->OptionPage = int8_t(shown < 0 ? -1 : shown);
            QTabWidget* inner = GetChildPageControl(shown);
            child->OptionChildPage = int8_t(inner ? inner->currentIndex() : -1);
            child->SetMenuItem_Enabled_Child();
            child->SetToolBarToChildEditorMenu();
        }
    });
}

// ---------------------------------------------------------------- the common options dialog

void TEditorMainForm::CommonOptionItemClick() {
    CommonOptionDatas().TempCommonOptionShowType = cosMain;
    ShowCommonOption();
}

void TEditorMainForm::ShowCommonOption() {
    repaint();
    if (IsAppWorking()) return;
    if (IsDialogBoxOpening(QStringLiteral("CommonOption"), QStringLiteral("[共通オプション]"))) return;
    TMirezaDatas& m = MirezaDatas();
    // The result list had the focus: its folder stays this instance's while the dialog shows.
    const bool lockFSL = FCurrentFocus == 2;
    // Copied before the dialog runs, so the guard releases the same folder that was registered
    // even if CurrentFSLDir changes meanwhile.
    const QString fslDir = m.CurrentFSLDir;
    if (lockFSL) RegisWrite_FSLDirUsing(fslDir, OwnAppHandle());
    m.AppWorking = true;
    // The tab strip's watcher does not run while the dialog shows.
    QObject* watcher = findChild<QObject*>(QStringLiteral("TabStripWatcher"));
    QWidget* strip = FileNameTabControl ? FileNameTabControl->parentWidget() : nullptr;
    if (watcher && FileNameTabControl) {
        FileNameTabControl->removeEventFilter(watcher);
        if (strip) strip->removeEventFilter(watcher);
    }
    // Mirrors the set-up above: the filter returns to both the tab control and its parent, and the
    // folder entry is cleared under the same condition that wrote it.
    const auto restore = qScopeGuard([&] {
        if (watcher && FileNameTabControl) {
            FileNameTabControl->installEventFilter(watcher);
            if (strip) strip->installEventFilter(watcher);
        }
        m.AppWorking = false;
        if (lockFSL) RegisWrite_FSLDirUsing(fslDir, 0);
    });
    ReportErrors("EditorMainF", "ShowCommonOption", this, [&] { SetCommonOption(); });
}

// One document without a file name is enough to disable the box. It is worked out again before
// each showing, since documents open and close in between.
void TEditorMainForm::SetEnabled_NewFileNameComboBox() {
    TCommonOptionDialog* dialog = CommonOptionDialog(this);
    if (!dialog) return;
    bool unnamed = false;
    for (TChildEditorForm* child : ChildForms())
        if (child->Common() && !child->Common()->C_FileNamed) unnamed = true;
    if (auto* box = dialog->findChild<QWidget*>(QStringLiteral("NewFileNameComboBox"))) box->setEnabled(!unnamed);
}

void TEditorMainForm::SetCommonOption() {
    TCommonOptionForm* o = CommonOptionForm();
    TCommonOptionDialog* dialog = CommonOptionDialog(this);
    if (!o || !dialog) return;
    TMirezaDatas& m = MirezaDatas();
    // 1.
    const bool statusBar = o->FStatusBarShow;
    // The old values have to be taken before Execute, because the later steps act only where the
    // new value differs from them.
    const QString oldDataDir = m.AppDataDir;
    const QString oldWorkFile = m.CommonWorkFileName;
    // 2.
    SetEnabled_NewFileNameComboBox();
    o->FCommonOptionOpened = false;
    for (int i = 0; i < dialog->CommonOptionPageControl->count(); ++i)
        dialog->CommonOptionPageControl->setTabVisible(i, true);
    SetPosOnControl(dialog, this);
    dialog->exec();
    update();
    // 3.
    if (!o->CommonOptionResult) return;
    // A cancelled dialog has already returned above, so none of the steps from here on run for it.
    o->Execute();
    // 4.
    if (CommonOptionDatas().SearchOptionStrChanged)
        SetSearchDirStrMenuItem();
    else if (CommonOptionDatas().SearchOptionColorChanged)
        menuBar()->update();
    // 5.
    if (o->FStatusBarShow != statusBar) SetWindowControl(false);
    // 6. Paths compare exactly, as file names do here.
    if (m.CommonWorkFileName != oldWorkFile)
        if (TChildEditorForm* child = ActiveChildForm(); EditorsOf(child)) {
            child->SetMenuItem_Enabled_Child();
            child->SetToolBarToChildEditorMenu();
        }
    // 7.
    ToolBarChanged_DSL();
    // 8.
    if (m.AppDataDir != oldDataDir) {
        MoveAppDataDirFile(oldDataDir, m.AppDataDir);
        // Called whatever the move returned: a refused move has put the old folder back into
        // AppDataDir, and the folders then follow that one.
        SetAppDataDiries();
    }
    // 9.
    SetCommonOption_OtherApp();
}

namespace {

// Whether one folder lies inside the other (or both are the same).
bool FoldersNest(const QString& A, const QString& B) {
    // The closing slash makes the prefix test respect whole folder names: /data/app/ is no prefix
    // of /data/app2/, but it is one of /data/app/sub/.
    const QString a = QDir::cleanPath(QFileInfo(A).absoluteFilePath()) + u'/';
    const QString b = QDir::cleanPath(QFileInfo(B).absoluteFilePath()) + u'/';
    return a.startsWith(b) || b.startsWith(a);
}

// Every file below Dir with its size, by path relative to Dir; links are listed, not followed.
QMap<QString, qint64> TreeFiles(const QString& Dir) {
    QMap<QString, qint64> files;
    QDirIterator it(Dir, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(Dir);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // A link gets size -1, which no real file has, so a link matches only another link. If the
        // copy turned it into an ordinary file, the comparison fails and the old folder is kept.
        files.insert(base.relativeFilePath(info.filePath()), info.isSymLink() ? -1 : info.size());
    }
    return files;
}

// The entries of a data folder that are the program's own: its own sub-folders, the instance
// folders (named by a number) and the files directly in it.
bool IsOwnDataEntry(const QFileInfo& Info) {
    // Links are tested first because isDir follows them; a link to a folder would otherwise be
    // judged by its name like a real folder.
    if (Info.isSymLink() || !Info.isDir()) return true;
    if (DataFolderNames::OwnFolders().contains(Info.fileName())) return true;
    bool number = false;
    // The whole name must be a number: 1234 counts as an instance folder, 12a and backup do not.
    Info.fileName().toULongLong(&number);
    return number;
}

} // namespace

// Moves the data from OldDir to NewDir and leaves AppDataDir naming the folder in use. False means
// the old folder was kept, its setting written back and the user told; this happens when one
// folder lies inside the other or when the copy is incomplete. The folder OldDir itself is not
// removed, only entries in it.
bool TEditorMainForm::MoveAppDataDirFile(const QString& OldDir, const QString& NewDir) {
    TMirezaDatas& m = MirezaDatas();
    const bool oldUsed = !OldDir.isEmpty() && QFileInfo(OldDir).isDir() && !IsEmptyFolder(OldDir);
    const auto keepOld = [&](const QString& Msg) {
        // The caller passes AppDataDir itself as NewDir, so this assignment changes NewDir too.
        // Msg is a finished string by then and still shows the folder the user chose.
        m.AppDataDir = OldDir;
        RegisWrite_AppDataDir();
        MessageDlgCenterPos(Msg, mtInformation, mbOKOnly, mbOK, this);
        return false;
    };
    if (oldUsed && FoldersNest(OldDir, NewDir))
        return keepOld(QStringLiteral("ミレザエディタデータフォルダ：\r\n") + NewDir +
                       QStringLiteral("\r\n元のデータフォルダの中や外側のフォルダには移せません。"));
    m.AppDataDir = NewDir;
    // From here on the copy target is what GetAppDataDir returns, which is why the field is set
    // before the call.
    m.AppDataDir = GetAppDataDir();
    // An empty or missing old folder: the new one gets the shipped defaults.
    if (!oldUsed) {
        SetAppDataDiries();
        return true;
    }
    // Copy, check, and only then delete the old folder's own entries.
    const bool copied = CopyFileAll(OldDir, m.AppDataDir, false);
    const QMap<QString, qint64> source = TreeFiles(OldDir), target = TreeFiles(m.AppDataDir);
    bool complete = copied;
    // Each file of the source must exist in the target with the same size; extra files in the
    // target do not matter. A file of 120 bytes that arrived with 80 makes the copy incomplete,
    // and nothing is deleted.
    for (auto it = source.cbegin(); complete && it != source.cend(); ++it)
        complete = target.contains(it.key()) && target.value(it.key()) == it.value();
    if (!complete)
        return keepOld(QStringLiteral("ミレザエディタデータフォルダ：\r\n") + NewDir +
                       QStringLiteral("\r\nデータフォルダをコピーできませんでした。\r\n元のデータフォルダ：\r\n") +
                       OldDir + QStringLiteral("\r\nをそのまま使います。"));
    const QDir old(OldDir);
    for (const QFileInfo& info :
         old.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // A folder of the user's own has been copied along but also stays in its old place.
        if (!IsOwnDataEntry(info)) continue;
        // A link to a folder has to take the other branch, where removing it deletes the link and
        // not what it points to.
        if (info.isDir() && !info.isSymLink()) {
            DeleteDirectoryFiles(info.filePath(), true, true);
            RemoveDir_Just(info.filePath());
        } else {
            QFile::remove(info.filePath());
        }
    }
    return true;
}

// Sent as the last step, when the data folder is settled, and also after a refused move.
void TEditorMainForm::SetCommonOption_OtherApp() {
    ReportErrors("EditorMainF", "SetCommonOption_OtherApp", this,
                 [&] { PassToOtherApps(QStringLiteral("共通オプションの設定"), UM_CommonOptionChanged); });
}

void TEditorMainForm::Ext_OptionItemClick() {
    if (TExt_OptionForm* form = OptionDatas().Ext_OptionForm) form->Ext_OptionShowType = eosMain;
    Ext_Option_Do();
}

void TEditorMainForm::DSL_Ext_OptionItemClick() {
    if (TExt_OptionForm* form = OptionDatas().Ext_OptionForm) form->Ext_OptionShowType = eosDSL;
    Ext_Option_Do();
}

// Holds AppWorking for the whole dialog. The guard is needed because SetExt_OptionFile can return
// without showing anything.
void TEditorMainForm::Ext_Option_Do() {
    repaint();
    if (IsAppWorking()) return;
    TMirezaDatas& m = MirezaDatas();
    m.AppWorking = true;
    const auto done = qScopeGuard([&] { m.AppWorking = false; });
    SetExt_OptionFile(this);
}

void TEditorMainForm::SetExt_OptionFile(QWidget* AControl) {
    ReportErrors("EditorMainF", "SetExt_OptionFile", this, [&] {
        if (IsDialogBoxOpening(QStringLiteral("Ext_Option"), QStringLiteral("[拡張子とオプション]"))) return;
        TExt_OptionForm* form = OptionDatas().Ext_OptionForm;
        if (!form) return;
        // The form may still be minimized from earlier use, and a modal dialog in that state would
        // block the program out of sight.
        if (form->isMinimized()) form->showNormal();
        form->Opened = false;
        form->DialogParent = AControl;
        RegisWrite_Handle(QStringLiteral("Ext_Option"), OwnAppHandle());
        // The handle is registered under the name tested above only while the dialog runs, so it
        // has to be cleared on each way out of the block.
        const auto free = qScopeGuard([] { RegisWrite_Handle(QStringLiteral("Ext_Option"), 0); });
        form->exec();
        update();
    });
}
