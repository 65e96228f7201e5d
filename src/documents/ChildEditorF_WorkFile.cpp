// The document window's "ワークファイル(&R)" commands: copying, cutting and pasting through the
// common work file, the document's own work file and the memo files, each with the window's own
// line-end method, CR-LF method and control-code set for that channel.
// Invariant: the common-work-folder lock, the working flags and the record's paste CR-LF flags are
// held only while one command runs and are released on every way out of it.
#include "ChildEditorF.h"
#include "ChildEditorF_Commands.h"
#include "ChildEditorF_Menus.h"

#include <optional>

#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_Save.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/WorkDirTypes.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "shell/EditorMainF.h"

namespace {

// The channels of the window's transfer values.
constexpr int32_t kCommonWorkFile = 1, kWorkFile = 2;

// Releases this instance's lock on a common work folder when the command ends.
struct TCommonWorkDirHold {
    QString Dir;
    ~TCommonWorkDirHold() {
        if (!Dir.isEmpty()) RegisWrite_CommonWorkDirUsing(Dir, 0);
    }
};

// Empties the record's paste CR-LF flags when a paste from a work file ends.
struct TCRLFSetHold {
    TChildEditorForm& Form;
    ~TCRLFSetHold() {
        if (TCommonData* c = Form.Common()) c->C_DoChange_CRLF_Set = {};
    }
};

// Asks for the common work folder, records it and takes its lock; false (the lock not taken)
// when the user cancelled or another instance holds the folder, which it has told.
bool TakeCommonWorkDir(TChildEditorForm& Form, TCommonWorkDirHold& Hold) {
    QString dir;
    TempWorkDirShowType = wdsCommonWorkFile;
    GetCommonWorkDir(&Form, MirezaDatas().CommonWorkDir, dir);
    if (dir.isEmpty()) return false;
    SetCommonWorkFileName(dir);
    const QString locked = MirezaDatas().CommonWorkDir;
    if (IsCommonWorkDirUsing(locked, true)) return false;
    Hold.Dir = locked;
    return true;
}

bool Busy(const TChildEditorForm& Form) { return IsAppWorking() || Form.CHI_Working; }

} // namespace

// ---------------------------------------------------------------- the common work file

namespace {
void ToCommonWorkFile(TChildEditorForm& Form, bool Cut, bool More, bool Guarded) {
    if (!Form.ChildEditor || !Form.ChildEditor->ActiveEditor()) return;
    if (Guarded && Busy(Form)) return;
    TCommonWorkDirHold hold;
    if (!TakeCommonWorkDir(Form, hold)) return;
    std::optional<TChildWorking> working;
    if (Guarded) working.emplace(&Form);
    ReportErrors("ChildEditorF", Cut ? "CutCommonWorkFileSel" : "CopyCommonWorkFileSel", &Form, [&] {
        const int32_t set = Form.IsBoxSelecting() ? Form.GetLineEndCodeSet_CommonWorkFile_CopyBox()
                                                  : Form.GetLineEndCodeSet_CommonWorkFile_CopySerial();
        if (const TCommonOptionForm* options = CommonOptionForm())
            Form.ChildEditor->ActiveEditor()->SaveCommonWorkFileSel(
                set, Form.CtrlCodeSetOf(kCommonWorkFile, false), options->FCommonWorkFileSize, Cut, More,
                ftCommonWork);
        Form.SetMenuItem_Enabled_Child();
        Form.SetToolBarToChildEditorMenu();
    });
}

void FromCommonWorkFile(TChildEditorForm& Form, bool Serial, const char* Routine) {
    Form.repaint();
    if (Busy(Form) || !Form.ChildEditor || !Form.ChildEditor->ActiveEditor()) return;
    TCommonWorkDirHold hold;
    if (!TakeCommonWorkDir(Form, hold)) return;
    TChildWorking working(&Form);
    TCRLFSetHold crlf{Form};
    ReportErrors("ChildEditorF", Routine, &Form, [&] {
        Form.Set_DoChange_CRLF_Set(Form.CR_LF_Method[kCommonWorkFile]);
        TCustomEditor* pane = Form.ChildEditor->ActiveEditor();
        const uint8_t ctrl = Form.CtrlCodeSetOf(kCommonWorkFile, true);
        if (Serial)
            pane->PasteSerialFromCommonWorkFile(Form.GetLineEndCodeSet_CommonWorkFile_PasteSerial(), ctrl);
        else
            pane->PasteBoxFromCommonWorkFile(Form.GetLineEndCodeSet_CommonWorkFile_PasteBox(), ctrl);
    });
}
} // namespace

void TChildEditorForm::CopyCommonWorkFileSel(bool More, bool Guarded) { ToCommonWorkFile(*this, false, More, Guarded); }
void TChildEditorForm::CutCommonWorkFileSel(bool More, bool Guarded) { ToCommonWorkFile(*this, true, More, Guarded); }

void TChildEditorForm::CHI_CopyCommonWorkFileSelItemClick() {
    repaint();
    CopyCommonWorkFileSel(false, true);
}
void TChildEditorForm::CHI_CopyCommonWorkFileSelMoreItemClick() {
    repaint();
    CopyCommonWorkFileSel(true, true);
}
void TChildEditorForm::CHI_CutCommonWorkFileSelItemClick() {
    repaint();
    CutCommonWorkFileSel(false, true);
}
void TChildEditorForm::CHI_CutCommonWorkFileSelMoreItemClick() {
    repaint();
    CutCommonWorkFileSel(true, true);
}
void TChildEditorForm::CHI_PasteSerialFromCommonWorkFileItemClick() {
    FromCommonWorkFile(*this, true, "CHI_PasteSerialFromCommonWorkFileItemClick");
}
void TChildEditorForm::CHI_PasteBoxFromCommonWorkFileItemClick() {
    FromCommonWorkFile(*this, false, "CHI_PasteBoxFromCommonWorkFileItemClick");
}

// ---------------------------------------------------------------- the document's work file

namespace {
void ToWorkFile(TChildEditorForm& Form, bool Cut, bool More, bool Guarded) {
    if (!Form.ChildEditor || !Form.ChildEditor->ActiveEditor()) return;
    if (Guarded && Busy(Form)) return;
    std::optional<TChildWorking> working;
    if (Guarded) working.emplace(&Form);
    ReportErrors("ChildEditorF", Cut ? "CutWorkFileSel" : "CopyWorkFileSel", &Form, [&] {
        const int32_t set = Form.IsBoxSelecting() ? Form.GetLineEndCodeSet_WorkFile_CopyBox()
                                                  : Form.GetLineEndCodeSet_WorkFile_CopySerial();
        Form.ChildEditor->ActiveEditor()->SaveWorkFileSel(set, Form.CtrlCodeSetOf(kWorkFile, false), Cut, More);
        Form.SetMenuItem_Enabled_Child();
        Form.SetToolBarToChildEditorMenu();
    });
}

void FromWorkFile(TChildEditorForm& Form, bool Serial, const char* Routine) {
    Form.repaint();
    if (Busy(Form) || !Form.ChildEditor || !Form.ChildEditor->ActiveEditor()) return;
    TChildWorking working(&Form);
    TCRLFSetHold crlf{Form};
    ReportErrors("ChildEditorF", Routine, &Form, [&] {
        Form.Set_DoChange_CRLF_Set(Form.CR_LF_Method[kWorkFile]);
        TCustomEditor* pane = Form.ChildEditor->ActiveEditor();
        const uint8_t ctrl = Form.CtrlCodeSetOf(kWorkFile, true);
        if (Serial)
            pane->PasteSerialFromWorkFile(Form.GetLineEndCodeSet_WorkFile_PasteSerial(), ctrl);
        else
            pane->PasteBoxFromWorkFile(Form.GetLineEndCodeSet_WorkFile_PasteBox(), ctrl);
    });
}
} // namespace

void TChildEditorForm::CopyWorkFileSel(bool More, bool Guarded) { ToWorkFile(*this, false, More, Guarded); }
void TChildEditorForm::CutWorkFileSel(bool More, bool Guarded) { ToWorkFile(*this, true, More, Guarded); }

void TChildEditorForm::CHI_CopyWorkFileSelItemClick() {
    repaint();
    CopyWorkFileSel(false, true);
}
void TChildEditorForm::CHI_CopyWorkFileSelMoreItemClick() {
    repaint();
    CopyWorkFileSel(true, true);
}
void TChildEditorForm::CHI_CutWorkFileSelItemClick() {
    repaint();
    CutWorkFileSel(false, true);
}
void TChildEditorForm::CHI_CutWorkFileSelMoreItemClick() {
    repaint();
    CutWorkFileSel(true, true);
}
void TChildEditorForm::CHI_PasteSerialFromWorkFileItemClick() {
    FromWorkFile(*this, true, "CHI_PasteSerialFromWorkFileItemClick");
}
void TChildEditorForm::CHI_PasteBoxFromWorkFileItemClick() {
    FromWorkFile(*this, false, "CHI_PasteBoxFromWorkFileItemClick");
}

// ---------------------------------------------------------------- the memo files

void TChildEditorForm::CHI_CopyMemoFileSelItemClick() {
    Forward(cgBusy, cmU, nullptr, [](TEditorMainForm& m) { m.ShowMemoFilePopupMenu(1); });
}
void TChildEditorForm::CHI_PasteSerialFromMemoFileItemClick() {
    Forward(cgBusy, cmU, nullptr, [](TEditorMainForm& m) { m.ShowMemoFilePopupMenu(2); });
}
void TChildEditorForm::CHI_PasteBoxFromMemoFileItemClick() {
    Forward(cgBusy, cmU, nullptr, [](TEditorMainForm& m) { m.ShowMemoFilePopupMenu(3); });
}
