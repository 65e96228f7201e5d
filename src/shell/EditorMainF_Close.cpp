// Closing documents from the main window: one document by name, all of them (menu and program end)
// and the tab menu's close family, with one decision for the whole run about the changed documents.
// Invariant: AppWorking and ContinueClosing are set only while a run is going, and always cleared.
#include "EditorMainF_Close.h"

#include "ConfirmWhenClosingF.h"
#include "EditorMainF.h"
#include "SessionEnd.h"
#include "Mireza_Datas.h"
#include "Mireza_SmallDialogs.h"
#include "WhileSaveFileAllF.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_FileOpe.h"
#include "editor/store/Editors_Save.h"
#include "editor/store/Editors_Types.h"
#include "fileio/File_SaveF.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "Mireza_ActiveWindows.h"
#include "Mireza_AppDirs.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTabBar>

// The extension with its dot, or an empty string. A dot counts only behind the last slash:
// "/a.b/c" gives nothing, "/a/x.tar.gz" gives ".gz", and a bare ".profile" is all extension.
QString CloseFileExt(const QString& AFileName) {
    const qsizetype slash = AFileName.lastIndexOf(u'/');
    const qsizetype dot = AFileName.lastIndexOf(u'.');
    return dot > slash ? AFileName.mid(dot) : QString();
}

// Letter case does not matter: "A.TXT" passes for ".txt" with IsSame and is refused without it. An
// empty AExt matches the names that have no extension.
bool PassesExtFilter(const QString& AFileName, const QString& AExt, bool IsSame, bool DoFilter) {
    if (!DoFilter) return true;
    const bool same = CloseFileExt(AFileName).compare(AExt, Qt::CaseInsensitive) == 0;
    return IsSame ? same : !same;
}

namespace {

// Sets a flag for the lifetime of the guard and clears it afterwards, whatever happens.
struct TFlagScope {
    // Held by reference, so the flag must outlive the guard.
    bool& flag;
    explicit TFlagScope(bool& Flag) : flag(Flag) { flag = true; }
    // Writes false and not the value found at the start, so a guard belongs only on a flag that is
    // not already set by an outer user.
    ~TFlagScope() { flag = false; }
    // A copy would clear the flag when it dies, while the first guard still needs it set.
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;
};

// A missing form or one without common data counts as unchanged.
bool IsChanged(const TChildEditorForm* F) {
    const TCommonData* c = F ? F->Common() : nullptr;
    return c && c->C_FileChangeCount > 0;
}

} // namespace

// The result tells whether the document was marked as named, not whether it really closed.
bool TEditorMainForm::CloseFile(const QString& DocName) {
    TChildEditorForm* f = GetChildFormFrom(DocName);
    if (!f) return false;
    // Read before the close, so the answer does not depend on what the close leaves of the form.
    const bool named = f->Common() && f->Common()->C_FileNamed;
    f->ChildFormClose();
    return named;
}

bool TEditorMainForm::SaveAsMenu_Closing(TChildEditorForm* Child) {
    if (!Child || !Child->ChildEditor || !Child->ChildEditor->ActiveEditor()) return false;
    return SaveAsMenu(Child->ChildEditor->ActiveEditor(), ftClosing, Child);
}

// DoFinish goes before DoMenu when both are set. The result comes from the forms themselves, not
// from the run: it is true when each form still listed is marked Closed, or none is listed, so a
// cancelled run gives false.
bool TEditorMainForm::CloseAllFiles(bool DoMenu, bool DoFinish) {
    TShellDatas& s = ShellDatas();
    if (DoMenu && IsAppWorking()) return false;
    // Stays set through the saving and the whole run, and is cleared below before the result is
    // worked out.
    s.FinishClosing = DoFinish;
    if (DoFinish && MirezaDatas().UseMDIChildCount > 0) SaveFiles_Finish();
    if (DoFinish) {
        if (!FWindowTabStr.isEmpty())
            if (TChildEditorForm* f = GetChildFormFrom(FWindowTabStr.first()))
                if (QMdiSubWindow* sub = f->SubWindow()) MDIClient->setActiveSubWindow(sub);
        s.TempConfirmWhenClosingShowType = cwcsAll_Finish;
        CloseFiles_Defined(cfAll_Finish);
    } else if (DoMenu) {
        s.TempConfirmWhenClosingShowType = cwcsAll_Menu;
        CloseFiles_Defined(cfAll_Menu);
    } else {
        s.TempConfirmWhenClosingShowType = cwcsAll_Temp;
        CloseFiles_Defined(cfAll_Temp);
    }
    s.FinishClosing = false;
    for (const TChildEditorForm* f : ChildForms())
        if (!f->Closed) return false;
    return true;
}

void TEditorMainForm::CloseAllWindowItemClick() {
    CloseAllDialogBox();
    repaint();
    CloseAllFiles(true, false);
}

void TEditorMainForm::ExitItemClick() {
    repaint();
    AppQuit();
}

// First and last tab index of a close type, both inclusive, and the number of tabs it takes. With
// 6 tabs and the menu opened on index 2, cfForward gives 0 to 2 (3 tabs), cfBackward 2 to 5 (4
// tabs), cfNonActive 0 to 5 but a count of 5. For the extension types the count is still that of
// all tabs; GetChangeFileCount corrects it.
void TEditorMainForm::GetClosingFilesRange(TCloseFilesType ACloseType, int32_t& AFirst, int32_t& ACount,
                                           int32_t& ALast) const {
    AFirst = ALast = -1;
    ACount = 0;
    const int32_t n = int32_t(FWindowTabStr.size());
    if (n == 0) return;
    switch (ACloseType) {
    case cfAll_Temp: case cfAll_Finish: case cfAll_Menu: case cfAll: case cfNonActive:
    case cfActiveSameExt: case cfActiveDifferentExt: case cfSameExt: case cfDifferentExt:
        AFirst = 0;
        ALast = n - 1;
        break;
    case cfForward:
        // The tab the menu was opened on belongs to the range in both directions. Without a valid
        // one the range stays empty.
        if (TabIndex_Popup >= 0 && TabIndex_Popup < n) {
            AFirst = 0;
            ALast = TabIndex_Popup;
        }
        break;
    case cfBackward:
        if (TabIndex_Popup >= 0 && TabIndex_Popup < n) {
            AFirst = TabIndex_Popup;
            ALast = n - 1;
        }
        break;
    default:
        break;
    }
    // An empty range is reported as -1, -1 and a count of 0; callers test the indexes for being
    // negative.
    if (AFirst < 0 || ALast < 0) {
        AFirst = ALast = -1;
        return;
    }
    // The active tab lies inside the cfNonActive range and is skipped by the loops, so it is taken
    // off here.
    ACount = ALast - AFirst + 1 - (ACloseType == cfNonActive ? 1 : 0);
}

// Translates a close type into the arguments of PassesExtFilter. For types that do not look at
// extensions DoFilter is false and every name passes.
void TEditorMainForm::Get_Ext_IsSameExt(TCloseFilesType ACloseType, QString& AExt, bool& IsSame,
                                        bool& DoFilter) const {
    AExt.clear();
    IsSame = DoFilter = false;
    if (FWindowTabStr.isEmpty()) return;
    // Relies on the four extension types standing next to each other in the enumeration, with
    // cfActiveSameExt first and cfDifferentExt last.
    if (ACloseType < cfActiveSameExt || ACloseType > cfDifferentExt) return;
    DoFilter = true;
    IsSame = ACloseType == cfActiveSameExt || ACloseType == cfSameExt;
    // The "active" types compare with the current tab, the other two with the tab the menu was
    // opened on.
    const int32_t ref = (ACloseType == cfActiveSameExt || ACloseType == cfActiveDifferentExt)
                            ? (FileNameTabControl ? FileNameTabControl->currentIndex() : -1)
                            : TabIndex_Popup;
    // A reference index outside the list leaves AExt empty while the filter stays on, which then
    // stands for names without an extension.
    if (ref >= 0 && ref < FWindowTabStr.size()) AExt = CloseFileExt(FWindowTabStr[ref]);
}

// Returns the number of changed documents in the range, or -1 when there is no range. ACloseCount
// is changed only for the extension types; for the others the value passed in stays.
int32_t TEditorMainForm::GetChangeFileCount(TCloseFilesType ACloseType, int32_t& ACloseCount) const {
    int32_t result = -1;
    ReportErrors("EditorMainF", "GetChangeFileCount", const_cast<TEditorMainForm*>(this), [&] {
        int32_t first, count, last;
        GetClosingFilesRange(ACloseType, first, count, last);
        if (FWindowTabStr.isEmpty() || first < 0 || last < 0) return;
        QString ext;
        bool same, filter;
        Get_Ext_IsSameExt(ACloseType, ext, same, filter);
        const int32_t current = FileNameTabControl ? FileNameTabControl->currentIndex() : -1;
        // The range's count is dropped and the matching documents are counted anew: 6 tabs with 2
        // matching turn 6 into 2.
        if (filter) ACloseCount = 0;
        result = 0;
        for (int32_t i = first; i <= last && i < FWindowTabStr.size(); ++i) {
            // Skipped before the test for changes, so unsaved text in the active document does not
            // count when that document stays open.
            if (ACloseType == cfNonActive && i == current) continue;
            const TChildEditorForm* f = GetChildFormFrom(FWindowTabStr[i]);
            if (!f || !f->ChildEditor) continue;
            if (!PassesExtFilter(f->ChildName, ext, same, filter)) continue;
            if (filter) ++ACloseCount;
            if (IsChanged(f)) ++result;
        }
    });
    return result;
}

// Returns the way of closing that was chosen, or -1 when the dialog was left without a
// confirmation.
int32_t TEditorMainForm::GetConfirmWhenClosingMethod(TCloseFilesType ACloseType, int32_t ACloseCount,
                                                     int32_t AChangeCount) {
    // A minimised main window is brought back first and given a moment, so that the question
    // appears over a visible window.
    if (isMinimized()) {
        Application_Restore();
        raise();
        Delay(100);
    }
    // exec runs its own event loop, in which the dialog can be destroyed along with its owner; the
    // QPointer turns null then, and the result stays -1.
    QPointer<TConfirmWhenClosingForm> form = new TConfirmWhenClosingForm(GetOwnerHandle(this));
    form->CloseType = ACloseType;
    form->CloseCount = ACloseCount;
    form->ChangeCount = AChangeCount;
    form->TempCaption = GetCloseTypeStr(ACloseType, true);
    // With nothing changed there is nothing to decide about saving, so the choice is greyed and
    // only the close itself is confirmed.
    form->ConfirmWhenClosingMethodGroup->setEnabled(AChangeCount > 0);
    form->exec();
    int32_t result = -1;
    if (form) {
        if (form->ConfirmWhenClosingResult) result = ShellDatas().ConfirmWhenClosingType;
        delete form;
    }
    return result;
}

// The wording of a close type for the dialog's caption or for a message. Four types put the tab's
// number in front of the text; the others either append it or do without it.
QString TEditorMainForm::GetCloseTypeStr(TCloseFilesType ACloseType, bool ForCaption) const {
    // Tabs are numbered from 1 for the user: index 2 is shown as No.3.
    const QString k = QString::number(TabIndex_Popup + 1);
    const bool directional = ACloseType == cfForward || ACloseType == cfBackward || ACloseType == cfSameExt ||
                             ACloseType == cfDifferentExt;
    QString number;
    if (!directional)
        number = QStringLiteral("：No.") + k;
    else if (TabIndex_Popup >= 0)
        number = (ForCaption ? QStringLiteral("  ") : QString()) + QStringLiteral("No.") + k +
                 (ACloseType == cfForward || ACloseType == cfBackward ? QStringLiteral("から") : QStringLiteral("と"));
    switch (ACloseType) {
    case cfAll_Finish: return QStringLiteral("すべて閉じる → ミレザエディタ終了");
    case cfAll_Menu: return QStringLiteral("すべて閉じる");
    case cfAll: return QStringLiteral("すべて閉じる") + number;
    case cfNonActive: return QStringLiteral("非アクティブを閉じる") + number;
    case cfForward: return number + QStringLiteral("前（左側）を閉じる");
    case cfBackward: return number + QStringLiteral("後ろ（右側）を閉じる");
    case cfActiveSameExt: return QStringLiteral("アクティブと同じ拡張子を閉じる");
    case cfActiveDifferentExt: return QStringLiteral("アクティブと異なる拡張子を閉じる");
    case cfSameExt: return number + QStringLiteral("同じ拡張子を閉じる");
    case cfDifferentExt: return number + QStringLiteral("異なる拡張子を閉じる");
    case cfSetConfirmSave: return QStringLiteral("閉じるときの保存確認") + number;
    default: return QStringLiteral("すべて閉じる");
    }
}

// One complete run: find the tabs, ask once, save if that was chosen, close from the right, and
// activate the earlier document again. Any return on the way leaves the remaining documents open.
// A second call during a run is meant to stop at the busy test, so the flags below are set only
// after it.
void TEditorMainForm::CloseFiles_Defined(TCloseFilesType ACloseType) {
    TShellDatas& s = ShellDatas();
    // 1.
    if (ChildForms().isEmpty() || IsAppWorking()) return;
    // The guards live inside the try block, so an exception has already cleared the flags when the
    // message box opens.
    try {
        // 2.
        ActiveChild_SetFocus();
        TFlagScope working(MirezaDatas().AppWorking);
        TFlagScope continuing(s.ContinueClosing);
        TFlagScope defined(s.ClosingDefinedFiles);
        TFlagScope allClosing(s.AllFileClosing);
        s.ClosingAllToFinish = ACloseType == cfAll_Finish;
        // Clears the flag on all ways out, the early returns included.
        struct TFinishReset {
            ~TFinishReset() { ShellDatas().ClosingAllToFinish = false; }
        } finishReset;
        // 3.
        const int32_t current = FileNameTabControl ? FileNameTabControl->currentIndex() : -1;
        // Without a current tab there is neither an active document to return to nor one to spare.
        if (current < 0) return;
        QCoreApplication::processEvents();
        int32_t first = -1, count = 0, last = -1, changed = 0;
        QString activeName;
        // 4.
        if (!FWindowTabStr.isEmpty()) {
            // The index was taken before the pending events ran, and those may have removed tabs.
            if (current >= FWindowTabStr.size()) return;
            GetClosingFilesRange(ACloseType, first, count, last);
            if (first < 0 || last < 0) return;
            // Kept as a name because the index may point to another document once tabs have gone.
            activeName = FWindowTabStr[current];
            // count goes in as the size of the range and, for the extension types, comes back as
            // the number of matching documents.
            changed = GetChangeFileCount(ACloseType, count);
            // 5.
            if (count == 0) {
                // Reached for example by cfNonActive with a single tab (1 - 1 = 0), or when no
                // name matches the extension.
                MessageDlgCenterPos(QStringLiteral("[") + GetCloseTypeStr(ACloseType, false) + QStringLiteral("]") +
                                        QStringLiteral("\r\n\r\n") + QStringLiteral("該当するファイルは一つもありません。"),
                                    mtInformation, mbOKOnly, mbOK, this);
                return;
            }
            // 6.
            // The end asked by a signal asks nothing: every document keeps its work files (see
            // SessionEndingBySignal).
            const bool ending = SessionEndingBySignal();
            // The program end and the main menu always ask, cfAll_Temp never does, and the tab
            // menu's types follow the user's setting.
            const bool confirm = !ending && (ACloseType == cfAll_Finish || ACloseType == cfAll_Menu ||
                                             (ACloseType != cfAll_Temp && s.DoShowConfirmWhenClosingForm));
            // A negative answer is a cancel, and it comes before anything has been saved or
            // closed.
            if (confirm && GetConfirmWhenClosingMethod(ACloseType, count, changed) < 0) return;
            // 7.
            if (!ending && s.ConfirmWhenClosingType == 2 && changed > 0 && !SaveChangedFiles(ACloseType)) return;
        }
        // 8.
        QString ext;
        // Worked out before the first close: the extension is read through tab indexes, which
        // shift as soon as tabs disappear.
        bool same = false, filter = false;
        Get_Ext_IsSameExt(ACloseType, ext, same, filter);
        // Type 1 asks at each changed document as it closes; type 2 has saved the changed ones
        // beforehand.
        const bool askEach = s.ConfirmWhenClosingType == 1;
        const bool questionBefore = DoQuestionWhitchSave;
        // DoQuestionWhitchSave belongs to the main window and outlives the run, so its earlier
        // value is put back, also after an exception.
        struct TQuestionRestore {
            bool& flag;
            bool value;
            ~TQuestionRestore() { flag = value; }
        } questionRestore{DoQuestionWhitchSave, questionBefore};
        DoQuestionWhitchSave = askEach;
        // 9. From the last tab down to the first, so that the indexes still to come stay valid.
        for (int32_t i = last; i >= first && !FWindowTabStr.isEmpty(); --i) {
            // Comparing with the old index holds because only tabs to the right have gone so far.
            // With 5 tabs and current at 2, the run closes 4 and 3, passes over 2, then closes 1
            // and 0.
            if (ACloseType == cfNonActive && i == current) continue;
            // The flag can be cleared during a run to stop it; the documents not yet reached then
            // stay open.
            if (!s.ContinueClosing) break;
            // The list can shrink by more than one tab per step. Lower indexes may still exist, so
            // the loop goes on instead of ending.
            if (i >= FWindowTabStr.size()) continue;
            const QString name = FWindowTabStr[i];
            if (!PassesExtFilter(name, ext, same, filter)) continue;
            s.CurCloseType = ACloseType;
            // The close type is valid for one document at a time and falls back to cfNone even
            // when the close throws.
            struct TCloseTypeReset {
                ~TCloseTypeReset() { ShellDatas().CurCloseType = cfNone; }
            } closeTypeReset;
            CloseChildForm_Serial(name, askEach);
        }
        // 10.
        ActivateFile_CloseFiles(activeName);
    } catch (const std::exception& e) {
        MessageDlgCenterPos(QStringLiteral("EditorMainF -> CloseFiles_Defined") + QStringLiteral("\r\n") +
                                ExceptionMessage(e),
                            mtError, mbOKOnly, mbOK, this);
    }
}

// Saves the changed documents of the range ahead of the closing. A false result makes
// CloseFiles_Defined give up before it has closed anything.
bool TEditorMainForm::SaveChangedFiles(TCloseFilesType ACloseType) {
    TShellDatas& s = ShellDatas();
    bool result = true;
    QPointer<TWhileSaveFileAllForm> progress;
    // Deleting the form sets the QPointer to null, so a second call finds nothing to delete.
    // DoStop is cleared so that a stop request does not carry over into the next run.
    const auto closeProgress = [&] {
        delete progress.data();
        DoStop = false;
    };
    ReportErrors("EditorMainF", "SaveChangedFiles", this, [&] {
        DoStop = false;
        // Names are collected first and saved afterwards, because event handling and saving can
        // change the tabs and so make indexes worthless.
        QStringList names;
        if (!FWindowTabStr.isEmpty()) {
            int32_t first, count, last;
            GetClosingFilesRange(ACloseType, first, count, last);
            if (first < 0 || last < 0) {
                MessageDlgCenterPos(QStringLiteral("正常に実行できません。"), mtInformation, mbOKOnly, mbOK, this);
                result = false;
                return;
            }
            QString ext;
            bool same, filter;
            Get_Ext_IsSameExt(ACloseType, ext, same, filter);
            const int32_t current = FileNameTabControl ? FileNameTabControl->currentIndex() : -1;
            if (current < 0) return;
            for (int32_t i = first; i <= last && i < FWindowTabStr.size(); ++i) {
                if (ACloseType == cfNonActive && i == current) continue;
                TChildEditorForm* f = GetChildFormFrom(FWindowTabStr[i]);
                if (f && IsChanged(f) && PassesExtFilter(f->ChildName, ext, same, filter)) names.append(f->ChildName);
            }
        }
        const bool plural = names.size() > 1;
        if (plural) {
            // Starts without questions: with several files the user is asked only if the flag is
            // switched on while the saving is under way.
            s.DoConfirmWhenSaveFiles = false;
            progress = new TWhileSaveFileAllForm(this);
            progress->move(mapToGlobal(QPoint(0, 0)));
            progress->show();
        }
        int32_t number = 0;
        for (const QString& name : names) {
            // Lets the progress window take input, which is how DoStop can change between two
            // files.
            QCoreApplication::processEvents();
            if (DoStop) {
                closeProgress();
                return;
            }
            TChildEditorForm* f = GetChildFormFrom(name);
            // A document that was closed or renamed since the names were collected is passed over.
            if (!f || f->ChildName != name) continue;
            ++number;
            // A form already at work is left alone. This test also makes sure that the guard below
            // clears only a flag it set itself.
            if (f->CHI_Working || !CanSaveFile_Msg(name, true, f->ChildEditor)) continue;
            if (QMdiSubWindow* sub = f->SubWindow()) MDIClient->setActiveSubWindow(sub);
            repaint();
            Delay(50);
            TFlagScope busy(f->CHI_Working);
            const TCloseFilesType before = s.CurCloseType;
            // Marks the save as part of a series; the run's own close type returns at the end of
            // each pass.
            s.CurCloseType = cfSerialSave;
            struct TRestore {
                TCloseFilesType value;
                ~TRestore() { ShellDatas().CurCloseType = value; }
            } restore{before};
            if (progress) {
                QString a, b;
                ThousandFormat(number, a);
                ThousandFormat(names.size(), b);
                progress->setWindowTitle(GetCaption(QStringLiteral("複数保存：実行中...  ") + QStringLiteral("No.") + a +
                                                    QStringLiteral(" / ") + b));
            }
            bool save = true;
            // Answer 0 saves, 2 and 3 end the saving with a false result, and any other answer
            // leaves this file unsaved and goes on. Without a progress window, that is with a
            // single file, nothing is asked here.
            if (s.DoConfirmWhenSaveFiles && progress) {
                const int32_t answer = GetClosingChangedFileType(0);
                if (answer == 2 || answer == 3) {
                    // Answer 3 also clears the flag that the close loop tests.
                    if (answer == 3) s.ContinueClosing = false;
                    closeProgress();
                    result = false;
                    return;
                }
                save = answer == 0;
            }
            if (save && f->ChildEditor && f->ChildEditor->ActiveEditor()) {
                // A document without a file asks for its name under this command's own place.
                FileSaveDatas().TempFileSaveShowType = fssSaveChangedFiles;
                FileSaveDatas().TempStandardForm_FileSave = nullptr;
                SaveMenu(f->ChildEditor->ActiveEditor());
            }
        }
        closeProgress();
    });
    // The normal ways out have deleted the window already, so it still exists here only after an
    // exception.
    if (progress) closeProgress();
    return result;
}

// Closes one document of a run. If the user is to be asked or a delay is set, its window is
// brought to the front first so that it can be seen; otherwise it closes where it is.
void TEditorMainForm::CloseChildForm_Serial(const QString& AFileName, bool DoConfirmSave) {
    ReportErrors("EditorMainF", "CloseChildForm_Serial", this, [&] {
        TChildEditorForm* f = GetChildFormFrom(AFileName);
        if (!f) return;
        const bool ask = f->ChildEditor && IsChanged(f) && DoConfirmSave;
        const bool delay = MirezaDatas().TextWindowClosingDelay;
        TChildEditorForm* target = f;
        if (ask || delay) {
            if (QMdiSubWindow* sub = f->SubWindow()) MDIClient->setActiveSubWindow(sub);
            QCoreApplication::processEvents();
            if (delay) {
                DelayTextWindowClosing();
                // The set delay counts towards the 250 ms before a question: 100 waits another
                // 150, 400 waits no longer. The comparison also keeps the unsigned subtraction
                // from wrapping.
                const uint32_t waited = MirezaDatas().TextWindowClosingDelayTime;
                if (ask && waited < 250) Delay(250 - waited);
            } else {
                // Only reached when a question is coming, as the outer condition holds here
                // through ask alone.
                Delay(250);
            }
            // Events ran during the wait, so f may be gone; the form is fetched again and f is not
            // used from here on.
            target = ActiveChildForm();
        }
        // If another window became active meanwhile, the name differs and nothing is closed.
        if (target && target->ChildEditor && target->ChildName == AFileName) target->ChildFormClose();
    });
}

// Waits until the closed windows are destroyed, then activates the document that was active before
// the run. If that one was closed, the lookup finds nothing and the activation is left out.
void TEditorMainForm::ActivateFile_CloseFiles(const QString& ActiveFileName) {
    try {
        // Closed windows are really gone once their frames are deleted.
        for (int i = 0; i < 100 && ChildForms().size() > MirezaDatas().UseMDIChildCount; ++i) {
            // Deferred deletions are sent explicitly because processEvents alone does not carry
            // out those posted at this or an outer loop level. The limit of 100 rounds keeps a
            // window that never goes away from hanging the program.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        Delay(250);
        if (ActiveFileName.isEmpty()) return;
        if (ChildForms().isEmpty()) {
            // With the last form gone the pointer must not keep pointing to a deleted one.
            FActiveChild = nullptr;
            return;
        }
        if (TChildEditorForm* f = GetChildFormFrom(ActiveFileName))
            if (QMdiSubWindow* sub = f->SubWindow()) MDIClient->setActiveSubWindow(sub);
    } catch (const std::exception& e) {
        MessageDlgCenterPos(QStringLiteral("EditorMainF -> ActiveFile_CloseFiles:2") + QStringLiteral("\r\n") +
                                ExceptionMessage(e),
                            mtError, mbOKOnly, mbOK, this);
    }
}

// ---- The tab menu

namespace {

// Runs a close command of the tab menu for the tab it was opened on; the tab is forgotten afterwards.
void RunTabClose(TEditorMainForm* Main, TConfirmWhenClosingShowType Show, TCloseFilesType Type) {
    // A negative index means the menu was not opened on a tab, and nothing happens.
    if (Main->TabIndex_Popup < 0) return;
    ShellDatas().TempConfirmWhenClosingShowType = Show;
    Main->CloseFiles_Defined(Type);
    // Cleared only after the run, since the range, the extension and the captions are all worked
    // out from this index.
    Main->TabIndex_Popup = -1;
}

} // namespace

// Sets the check mark each time the menu opens, so a setting changed elsewhere shows correctly.
void TEditorMainForm::TabPopupMenuPopup() {
    if (!TabPopupMenu) return;
    if (QAction* a = TabPopupMenu->findChild<QAction*>(QStringLiteral("Tab_DoShowConfirmWhenClosingForm_PopItem"))) {
        a->setCheckable(true);
        a->setChecked(ShellDatas().DoShowConfirmWhenClosingForm);
    }
}

// Closes just the clicked tab's document, without the run of CloseFiles_Defined and its dialog.
void TEditorMainForm::Tab_Close_Self_PopItemClick() {
    if (TabIndex_Popup < 0) return;
    TShellDatas& s = ShellDatas();
    ReportErrors("EditorMainF", "Tab_Close_Self_PopItemClick", this, [&] {
        struct TReset {
            ~TReset() { ShellDatas().CurCloseType = cfNone; }
        } reset;
        s.CurCloseType = cfSingle_PopupMenu;
        // The index dates from the opening of the menu, and the list may have become shorter
        // since.
        if (TabIndex_Popup < FWindowTabStr.size())
            if (TChildEditorForm* f = GetChildFormFrom(FWindowTabStr[TabIndex_Popup])) f->ChildFormClose();
    });
    TabIndex_Popup = -1;
}

void TEditorMainForm::Tab_Close_All_PopItemClick() { RunTabClose(this, cwcsAll, cfAll); }
void TEditorMainForm::Tab_Close_NonActive_PopItemClick() { RunTabClose(this, cwcsNonActive, cfNonActive); }
void TEditorMainForm::Tab_Close_Forward_PopItemClick() { RunTabClose(this, cwcsForward, cfForward); }
void TEditorMainForm::Tab_Close_Backward_PopItemClick() { RunTabClose(this, cwcsBackward, cfBackward); }
void TEditorMainForm::Tab_Close_Active_Same_Ext_PopItemClick() {
    RunTabClose(this, cwcsActiveSameExt, cfActiveSameExt);
}
void TEditorMainForm::Tab_Close_Active_Different_Ext_PopItemClick() {
    RunTabClose(this, cwcsActiveDifferentExt, cfActiveDifferentExt);
}
void TEditorMainForm::Tab_Close_Same_Ext_PopItemClick() { RunTabClose(this, cwcsSameExt, cfSameExt); }
void TEditorMainForm::Tab_Close_Different_Ext_PopItemClick() {
    RunTabClose(this, cwcsDifferentExt, cfDifferentExt);
}

// Switches the confirmation for the tab menu's close types; closing from the main menu and at the
// program end asks regardless.
void TEditorMainForm::Tab_DoShowConfirmWhenClosingForm_PopItemClick() {
    TShellDatas& s = ShellDatas();
    s.DoShowConfirmWhenClosingForm = !s.DoShowConfirmWhenClosingForm;
    if (TabPopupMenu)
        if (QAction* a = TabPopupMenu->findChild<QAction*>(QStringLiteral("Tab_DoShowConfirmWhenClosingForm_PopItem")))
            a->setChecked(s.DoShowConfirmWhenClosingForm);
    TabIndex_Popup = -1;
}

void TEditorMainForm::Tab_Help_PopItemClick() {
    if (TabIndex_Popup >= 0) DoShowHelp(10002210);
    TabIndex_Popup = -1;
}

// Adds six items to the tab menu and connects all its commands by object name. To be called once:
// a second call would add the items again and connect the first ones twice, running each command
// two times.
void TEditorMainForm::AddTabCloseItems() {
    if (!TabPopupMenu) return;
    const std::pair<const char*, const char*> added[] = {
        {"Tab_Close_All_PopItem", "すべて閉じる(&G)"},
        {"Tab_Close_NonActive_PopItem", "非アクティブを閉じる(&V)"},
        {"Tab_Close_Active_Same_Ext_PopItem", "アクティブと同じ拡張子を閉じる(&U)"},
        {"Tab_Close_Active_Different_Ext_PopItem", "アクティブと異なる拡張子を閉じる(&J)"},
        {"Tab_DoShowConfirmWhenClosingForm_PopItem", "[保存確認] 表示？(&N)"},
        {"Tab_Help_PopItem", "ヘルプ(&M)"},
    };
    for (const auto& [name, caption] : added) {
        QAction* a = TabPopupMenu->addAction(QString::fromUtf8(caption));
        // The object name is the only link between an item and its handler, so it must match the
        // table below exactly.
        a->setObjectName(QString::fromLatin1(name));
    }
    // Five of these are not added above and are expected in the menu already; a name that is not
    // found is passed over without a message.
    const std::pair<const char*, void (TEditorMainForm::*)()> handlers[] = {
        {"Tab_Close_Self_PopItem", &TEditorMainForm::Tab_Close_Self_PopItemClick},
        {"Tab_Close_All_PopItem", &TEditorMainForm::Tab_Close_All_PopItemClick},
        {"Tab_Close_NonActive_PopItem", &TEditorMainForm::Tab_Close_NonActive_PopItemClick},
        {"Tab_Close_Forward_PopItem", &TEditorMainForm::Tab_Close_Forward_PopItemClick},
        {"Tab_Close_Backward_PopItem", &TEditorMainForm::Tab_Close_Backward_PopItemClick},
        {"Tab_Close_Active_Same_Ext_PopItem", &TEditorMainForm::Tab_Close_Active_Same_Ext_PopItemClick},
        {"Tab_Close_Active_Different_Ext_PopItem", &TEditorMainForm::Tab_Close_Active_Different_Ext_PopItemClick},
        {"Tab_Close_Same_Ext_PopItem", &TEditorMainForm::Tab_Close_Same_Ext_PopItemClick},
        {"Tab_Close_Different_Ext_PopItem", &TEditorMainForm::Tab_Close_Different_Ext_PopItemClick},
        {"Tab_DoShowConfirmWhenClosingForm_PopItem", &TEditorMainForm::Tab_DoShowConfirmWhenClosingForm_PopItemClick},
        {"Tab_Help_PopItem", &TEditorMainForm::Tab_Help_PopItemClick},
    };
    // As the handler runs only after the menu has closed, TabIndex_Popup has to keep its value
    // until then.
    for (const auto& [name, handler] : handlers)
        if (QAction* a = TabPopupMenu->findChild<QAction*>(QString::fromLatin1(name)))
            // Queued: the menu has closed before a run of closes and its questions start.
            connect(a, &QAction::triggered, this,
                    [this, h = handler] { QMetaObject::invokeMethod(this, [this, h] { (this->*h)(); }, Qt::QueuedConnection); });
    connect(TabPopupMenu, &QMenu::aboutToShow, this, &TEditorMainForm::TabPopupMenuPopup);
}
