/*
 * Carries out the document window's commands to save, save as, save the selection, insert files
 * and close. A save command gives up when the instance or the window is busy, leaves its settings
 * in shared records, and lets the main window do the work inside ReportErrors. Most of them then
 * announce the end if the user's switch for it is on. The shared settings must be written before
 * the main window is called. Save-as also keeps the time of its last end, to swallow repeated
 * clicks.
 */
#include "ChildEditorF_Save.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>

#include "ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_Datas.h"
#include "editor/store/Editors_Types.h"
#include "fileio/File_SaveF.h"
#include "fileio/File_SaveSelAddF.h"
#include "fileio/M_OpeCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Clock.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"
#include "workfolders/WorkFilerF.h"

uint32_t& LastSaveAsTick()
{
    static uint32_t tick = 0;
    return tick;
}

namespace {

// The clock is cut to 32 bits and wraps after about 49.7 days, so times may be compared only by
// unsigned subtraction.
uint32_t GetTickCount() { return uint32_t(plat::MonotonicMs()); }

// The busy guard of the window's commands: the instance or the window is busy.
bool Busy(const TChildEditorForm* w) { return IsAppWorking() || w->CHI_Working; }

TCustomEditor* ActivePane(const TChildEditorForm* w)
{
    if (!w->ChildEditor) return nullptr;
    TCustomEditor* pane = w->ChildEditor->ActiveEditor();
    // With no active pane the main editor serves as the target.
    return pane ? pane : w->ChildEditor->MainEditor();
}

// Runs a save command and, when it saved and the switch is on, announces its end over the window.
template <class Body> void SaveWithFinish(TChildEditorForm* w, const char* Routine, bool Switch, Body&& body,
                                          const QString& Text)
{
    // Starting at 0 makes a body that fails before its result is assigned count as not saved, so
    // nothing is announced.
    int result = 0;
    ReportErrors("ChildEditorF", Routine, w, [&] { result = body(); });
    if (result != 0 && Switch) Msg_SaveFinish(Text, w);
}

}  // namespace

void TChildEditorForm::CHI_FileSaveItemClick()
{
    update();
    if (Busy(this)) return;
    OpeCtrlsDatas().TempSave_Single_ConfirmShowType = sscsChild;
    OpeCtrlsDatas().TempStandardForm_SaveSingle = nullptr;
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    // The switch is evaluated before the save starts; changing it during the save affects the next
    // one only.
    SaveWithFinish(this, "CHI_FileSaveItemClick", ShellDatas().ShowMsg_Finish_OverWrite, [&] {
        uint8_t doType = 0, methodType = 0;
        QString format;
        // Mode 1 overwrites and takes an empty format; the clone command below passes 2 and
        // kDefaultCloneFormat.
        return main->FileSaveActiveFile(1, doType, format, methodType) ? 1 : 0;
    }, QStringLiteral("上書き"));
}

void TChildEditorForm::CHI_SaveCloneItemClick()
{
    update();
    if (Busy(this)) return;
    OpeCtrlsDatas().TempSave_Single_ConfirmShowType = sscsChild;
    OpeCtrlsDatas().TempStandardForm_SaveSingle = nullptr;
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    SaveWithFinish(this, "CHI_SaveCloneItemClick", ShellDatas().ShowMsg_Finish_SaveClone, [&] {
        uint8_t doType = 0, methodType = 0;
        QString format = kDefaultCloneFormat;
        return main->FileSaveActiveFile(2, doType, format, methodType) ? 1 : 0;
    }, QStringLiteral("クローン保存"));
}

void TChildEditorForm::CHI_SaveFilesItemClick()
{
    update();
    if (Busy(this)) return;
    // The show type tells the shared work-file panel data that the request came from a document
    // window.
    WorkFilerDatas().TempWorkFilerShowType = wfsSaveFiles_Child;
    if (TEditorMainForm* main = EditorMainForm()) main->SaveFiles_Do();
}

void TChildEditorForm::CHI_FileSaveAsItemClick()
{
    // A second click within a second of the end of the last save-as is taken as a repeat.
    if (uint32_t(GetTickCount() - LastSaveAsTick()) < 1000) return;
    bool saved = false;
    ReportErrors("ChildEditorF", "CHI_FileSaveAsItemClick", this, [&] {
        repaint();
        if (Busy(this)) return;
        // The working mark ends with the lambda, so the window is free again before the finish
        // message appears.
        TChildWorking working(this);
        saved = FileSaveAs();
    });
    if (saved && ShellDatas().ShowMsg_Finish_SaveAs) Msg_SaveFinish(QStringLiteral("名前をつけて保存"), this);
    // Stamped last, after any message, and also when the save was refused as busy or gave no
    // result.
    LastSaveAsTick() = GetTickCount();
}

bool TChildEditorForm::FileSaveAs()
{
    TEditorMainForm* main = EditorMainForm();
    if (!ChildEditor || !main) return false;
    bool result = false;
    ReportErrors("ChildEditorF", "FileSaveAs", this, [&] {
        // The editor information is saved once per window, before its first save-as.
        if (!SavedEditorInfo) {
            DoSaveEditorInfo();
            SavedEditorInfo = true;
        }
        TCommonData* c = Common();
        // Read before the save, which may give the document its name; afterwards a new document
        // could not be told from a named one.
        const bool wasNamed = c && c->C_FileNamed;
        result = main->SaveAsMenu(ActivePane(this), ftPlane, this);
        // The active window is looked up after the save and need not be this one. Only a document
        // that had no name before takes over the changed file name, unless the save was made under
        // another name.
        TChildEditorForm* active = main->ActiveChildForm();
        if (active && active->ChildEditor && result && !wasNamed) {
            TCommonData* ac = active->Common();
            if (ac && !ac->C_ChangedFileName.isEmpty() && !FileSaveDatas().DoSaveAsAnotherName)
                main->ChangeFileName(ac->C_ChangedFileName);
        }
        if (result) {
            main->RefreshWorkFileList();
            if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm)
                if (TChildEditorForm* a = main->ActiveChildForm()) panel->SetSaveTime(a->ChildName, a->ChildSaveTime);
        }
    });
    // Reset outside the guarded body, so a failed save-as does not pass the flag on to the next.
    FileSaveDatas().DoSaveAsAnotherName = false;
    return result;
}

uint8_t TChildEditorForm::SaveAsFileSelText(bool Append, bool Guard)
{
    if (!ChildEditor) return 0;
    TEditorMainForm* main = EditorMainForm();
    if (!main) return 0;
    uint8_t result = 0;
    ReportErrors("ChildEditorF", "SaveAsFileSelText", this, [&] {
        if (Guard && Busy(this)) return;
        // Without Guard the pointer stays null and the busy state is neither tested nor marked,
        // for a caller that deals with it itself.
        std::unique_ptr<TChildWorking> working(Guard ? new TChildWorking(this) : nullptr);
        if (Append) {
            FileSaveSelAddDatas().TempFile_SaveSelAddShowType = fssasChild;
            FileSaveSelAddDatas().TempStandardForm_SaveSelAdd = nullptr;
            result = main->SaveAsFileSelAdd(ActivePane(this), this);
        } else {
            FileSaveDatas().TempFileSaveShowType = fssMainSel;
            FileSaveDatas().TempStandardForm_FileSave = nullptr;
            // A plain save gives 0 or 1, while appending returns the main window's own code;
            // CHI_SaveAsFileSelMoreItemClick picks its message by that.
            result = main->SaveAsFileSel(ActivePane(this), this) ? 1 : 0;
        }
    });
    return result;
}

void TChildEditorForm::CHI_SaveAsFileSelItemClick()
{
    update();
    if (Busy(this)) return;
    SaveWithFinish(this, "CHI_SaveAsFileSelItemClick", ShellDatas().ShowMsg_Finish_SaveSel,
                   [&] { return int(SaveAsFileSelText(false, true)); }, QStringLiteral("選択部分を保存"));
}

void TChildEditorForm::CHI_SaveAsFileSelMoreItemClick()
{
    update();
    if (Busy(this)) return;
    uint8_t result = 0;
    ReportErrors("ChildEditorF", "CHI_SaveAsFileSelMoreItemClick", this,
                 [&] { result = SaveAsFileSelText(true, true); });
    // Code 1 announces a saved selection, any other nonzero code an appended one.
    if (result != 0 && ShellDatas().ShowMsg_Finish_SaveSelMore)
        Msg_SaveFinish(result == 1 ? QStringLiteral("選択部分を保存") : QStringLiteral("選択部分を追加保存"), this);
}

namespace {
void InsertFileCommand(TChildEditorForm* w, bool IsSerial, const char* Routine)
{
    if (Busy(w) || !w->ChildEditor) return;
    ReportErrors("ChildEditorF", Routine, w, [&] {
        // Marked inside the guarded body, so unwinding after a failure clears the mark as well.
        TChildWorking working(w);
        if (TCustomEditor* pane = ActivePane(w)) pane->InsertFileMenu(IsSerial);
    });
}
}  // namespace

void TChildEditorForm::CHI_InsertFileSerial_SingleItemClick()
{
    InsertFileCommand(this, true, "CHI_InsertFileSerial_SingleItemClick");
}

void TChildEditorForm::CHI_InsertFileBox_SingleItemClick()
{
    InsertFileCommand(this, false, "CHI_InsertFileBox_SingleItemClick");
}

void TChildEditorForm::CHI_CloseWindowItemClick()
{
    repaint();
    CHI_CloseItemClick();
}

void TChildEditorForm::PowerClose()
{
    // Inside the main window the surrounding frame has to be closed; a window without one closes
    // itself.
    if (QWidget* frame = SubWindow())
        frame->close();
    else
        close();
}

void TChildEditorForm::Msg_Finish_OverWriteItemClick()
{
    TShellDatas& s = ShellDatas();
    // CHI_FileSaveItemClick reads this switch at its next run.
    s.ShowMsg_Finish_OverWrite = !s.ShowMsg_Finish_OverWrite;
}

void TChildEditorForm::Msg_Finish_SaveClonePopItemClick()
{
    TShellDatas& s = ShellDatas();
    s.ShowMsg_Finish_SaveClone = !s.ShowMsg_Finish_SaveClone;
}
