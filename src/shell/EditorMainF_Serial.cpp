/*
 * Opens several files joined, or the pieces of a divided file, as one document, or inserts them at
 * the caret, and saves a document in pieces. Menu handlers note where the request came from and
 * call one of two dialog methods; osfNone means open, osfSerial and osfBox mean insert. The dialog
 * method collects the files into FSerialFiles, sets shared values for the window to come and
 * passes on to OpenOrInsertSerialFiles. A TSerialOpenScope surrounds all this and resets those
 * values afterwards, so they are valid only during the call. Files dropped on the joined-open
 * dialog become rows of its list.
 */
#include "EditorMainF_Serial.h"

#include "EditorMainF.h"
#include "EditorMainF_Open.h"
#include "Mireza_Datas.h"

#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_Paste.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_Datas.h"
#include "editor/store/Editors_Types.h"
#include "fileio/OpenDividedFilesF.h"
#include "fileio/OpenSerialFilesF.h"
#include "fileio/SaveDividedFileF.h"
#include "foundation/M_FileUtils.h"
#include "foundation/AppWinFix.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "editor/editing/Editors_FileOpe.h"

#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr const char* kUnit = "EditorMainF";

// Puts back, on every way out, what a joined or divided open set for the window being created.
struct TSerialOpenScope {
    TEditorMainForm* Main;
    // Empty while no name is held. It is filled only after IsFileUsing has returned false, so the
    // destructor never releases a name that was refused because it was in use.
    QString LockedName;
    // Tells the destructor that SaveTempWorkFileCharCodeInfo has run; without a preceding save
    // there would be nothing of this call to restore.
    bool WorkFileCodeKept = false;
    explicit TSerialOpenScope(TEditorMainForm* m) : Main(m) {
        MirezaDatas().AppWorking = true;
        ChildEditorDatas().OpenReadOnlyType = 0;
    }
    // Runs after a cancel, an early return or an error alike. AppWorking is cleared last, so the
    // shared values are already back in place when the program stops counting as busy.
    ~TSerialOpenScope() {
        ChildEditorDatas().OpenReadOnlyType = 0;
        Main->Free_SerialFiles();
        Main->FOpeningSerialFiles = false;
        if (!LockedName.isEmpty()) RegisWrite_FileUsing(LockedName, 0);
        if (WorkFileCodeKept) RestoreTempWorkFileCharCodeInfo();
        MirezaDatas().CurrentChildWorkFileCharCodeType = 0;
        MirezaDatas().CurrentChildEncodeUTF8 = false;
        ShellDatas().CurrentChildWF_CharNumDefine = false;
        ShellDatas().CurrentChildCompress = false;
        EditorsDatas().FileInserting = false;
        MirezaDatas().AppWorking = false;
    }
};

// "挿入" or "上書き" by the insert mode of the current control's active document.
QString InsertModeText(TEditors* Editors) {
    // Without an active document the text is empty, and the caption made from it simply lacks the
    // mode.
    if (!Editors || !Editors->FActiveEditor || !Editors->FActiveEditor->FCommon) return QString();
    return Editors->FActiveEditor->FCommon->C_InsertKey ? QStringLiteral("挿入") : QStringLiteral("上書き");
}

// Serial mode in a document with insert mode on gives "カーソル位置に読み込む - 連続挿入 - 複数ファイル". Each mode
// other than osfSerial reads as the box form, so callers ask for this caption only when inserting.
QString InsertCaption(TOpenSerialFiles Mode, TEditors* Editors, const QString& Kind) {
    return QStringLiteral("カーソル位置に読み込む - ") +
           (Mode == osfSerial ? QStringLiteral("連続") : QStringLiteral("箱型")) + InsertModeText(Editors) +
           QStringLiteral(" - ") + Kind;
}

}  // namespace

// Leaves the pointer null, not an empty list; OpenOrInsertSerialFiles tests for both before it
// inserts.
void TEditorMainForm::Free_SerialFiles() {
    FSerialFiles.reset();
}

void TEditorMainForm::OpenSerialFilesItemClick() {
    OpenSerialFiles_Do(fsosMain);
}

void TEditorMainForm::OpenDividedFilesItemClick() {
    OpenDividedFiles_Do(fdosMain);
}

// The origin of the request is stored before the dialog is made, and the form remembered from an
// earlier request is dropped. Nothing opens while the program is working.
void TEditorMainForm::OpenSerialFiles_Do(uint8_t AShowType) {
    TempFileSerialOpenShowType = AShowType;
    TempStandardForm_SerialOpen = nullptr;
    repaint();
    if (!IsAppWorking()) DoOpenSerialFilesForm(osfNone);
}

// The counterpart of OpenSerialFiles_Do for divided files, with its own pair of request fields.
void TEditorMainForm::OpenDividedFiles_Do(uint8_t AShowType) {
    TempFileDividedOpenShowType = AShowType;
    TempStandardForm_DividedOpen = nullptr;
    repaint();
    if (!IsAppWorking()) DoOpenDividedFilesForm(osfNone);
}

// The inserts act on a document window, whose placements they keep.
void TEditorMainForm::InsertFileSerial_Plural(TEditors* AEditors) {
    // AEditors serves only as a test that a document is active; the dialog method finds its
    // control again through GetEditors. The three inserts below work the same way, differing in
    // request type, dialog and mode.
    TempFileSerialOpenShowType = fsosChild_Insert;
    TempStandardForm_SerialOpen = nullptr;
    repaint();
    if (AEditors) DoOpenSerialFilesForm(osfSerial);
}

void TEditorMainForm::InsertFileBox_Plural(TEditors* AEditors) {
    TempFileSerialOpenShowType = fsosChild_InsertBox;
    TempStandardForm_SerialOpen = nullptr;
    repaint();
    if (AEditors) DoOpenSerialFilesForm(osfBox);
}

void TEditorMainForm::InsertFileSerial_Divided(TEditors* AEditors) {
    TempFileDividedOpenShowType = fdosChild_Insert;
    TempStandardForm_DividedOpen = nullptr;
    repaint();
    if (AEditors) DoOpenDividedFilesForm(osfSerial);
}

void TEditorMainForm::InsertFileBox_Divided(TEditors* AEditors) {
    TempFileDividedOpenShowType = fdosChild_InsertBox;
    TempStandardForm_DividedOpen = nullptr;
    repaint();
    if (AEditors) DoOpenDividedFilesForm(osfBox);
}

TCommandHandlers SerialInsertMenuHandlers(TEditorMainForm* Main) {
    // The active document's control, or none when no document is active.
    auto editors = [Main]() -> TEditors* { return Main->FActiveChild ? Main->ActiveChildEditors : nullptr; };
    // Each handler asks for the control when it is invoked, not when the table is built, so it
    // follows later changes of the active document. The handlers keep the Main pointer and must
    // not outlive the window.
    return {
        {223, [Main, editors] { Main->InsertFileSerial_Plural(editors()); }},
        {224, [Main, editors] { Main->InsertFileSerial_Divided(editors()); }},
        {226, [Main, editors] { Main->InsertFileBox_Plural(editors()); }},
        {227, [Main, editors] { Main->InsertFileBox_Divided(editors()); }},
    };
}

// Opens the collected files as the document Name, or pastes them at the caret of the current control.
void TEditorMainForm::OpenOrInsertSerialFiles(uint8_t Mode, const QString& Name, TCharacterCodeType CharCode,
                                              uint8_t CtrlCodeSet, bool InvalidLineEnd, bool Opened,
                                              uint8_t InsertType) {
    if (Mode == osfNone) {
        // A one-time request to close the document of this name before it is opened anew. It is
        // reset at once so that the next open does not close anything.
        if (ShellDatas().DoCloseBeforeOpenType == 1) {
            Close_DeleteFile(Name);
            ShellDatas().DoCloseBeforeOpenType = 0;
        }
        // Opened means the dialog method collected no list, so the file is opened in the ordinary
        // way. Otherwise the flag marks FSerialFiles as the source during OpenFile, and the scope
        // in the caller clears it.
        FOpeningSerialFiles = !Opened;
        OpenFile(Name, Name, CharCode, -1, CtrlCodeSet, InvalidLineEnd);
        return;
    }
    // The empty list has to be ruled out here because front() is called on it below. The list is
    // also missing when the dialog reported the files as already opened, and then nothing is
    // inserted.
    TEditors* editors = GetEditors();
    if (!editors || !editors->FActiveEditor || !FSerialFiles || FSerialFiles->empty()) return;
    TCustomEditor* pane = editors->FActiveEditor;
    // Marks the document and the program as inserting for the length of the paste; the destructor
    // takes both marks back even when PasteFile throws.
    struct InsertMark {
        TCustomEditor* Pane;
        InsertMark(TCustomEditor* p, TFileInsertType t) : Pane(p) {
            Pane->FCommon->C_FileInsertType = t;
            EditorsDatas().FileInserting = true;
        }
        ~InsertMark() {
            EditorsDatas().FileInserting = false;
            Pane->FCommon->C_FileInsertType = fitNone;
        }
    } mark(pane, TFileInsertType(InsertType));
    // The paste works on a local copy, so FSerialFiles itself stays untouched until the scope
    // frees it.
    TSerialFilesInfo list;
    list.SF_SerialFiles = *FSerialFiles;
    // Anything but osfSerial is pasted as a box. The first collected file lends its name to the
    // whole insert.
    PasteFile(pane, ccAuto, 255, Mode == osfSerial, &list, list.SF_SerialFiles.front().SFL_FileName, CtrlCodeSet);
}

void TEditorMainForm::DoOpenSerialFilesForm(uint8_t Mode) {
    // Stands outside ReportErrors, so the shared values are put back after an error has been
    // handled there too.
    TSerialOpenScope scope(this);
    ReportErrors(kUnit, "DoOpenSerialFilesForm", this, [&] {
        // Stays null when opening, which is why the uses of editors below are guarded by the mode.
        TEditors* editors = Mode == osfNone ? nullptr : GetEditors();
        if (Mode != osfNone && !editors) return;
        // QPointer turns null if the form is destroyed while its dialog runs; the test after exec
        // depends on that.
        QPointer<TOpenSerialFilesForm> form = new TOpenSerialFilesForm(GetOwnerHandle(this));
        form->TempCaption = Mode == osfNone ? QStringLiteral("複数ファイルをつなげて開く")
                                            : InsertCaption(TOpenSerialFiles(Mode), editors, QStringLiteral("複数ファイル"));
        form->setWindowTitle(GetCaption(form->TempCaption));
        const bool open = Mode == osfNone;
        // An insert starts from the encoding of the document it goes into.
        if (!open && editors->FActiveEditor && editors->FActiveEditor->FCommon)
            form->UseCharCodeComboBox->setCurrentIndex(
                GetCharCodeIndex(editors->FActiveEditor->FCommon->C_CurrentCharCode, true));
        // These choices concern a document about to be created, such as its work file and
        // read-only state. An insert goes into an existing one, so they are disabled.
        for (QWidget* w :
             {static_cast<QWidget*>(form->UseCharCodeComboBox),
              static_cast<QWidget*>(form->WF_CharCodeComboBox), static_cast<QWidget*>(form->EncodeUTF8Check),
              static_cast<QWidget*>(form->WF_CharNumComboBox), static_cast<QWidget*>(form->WF_CharNumListEditBtn),
              static_cast<QWidget*>(form->WF_CharNumDefineCheck), static_cast<QWidget*>(form->ReadOnlyCheck),
              static_cast<QWidget*>(form->OptionStaticText), static_cast<QWidget*>(form->OptionBtn)})
            w->setEnabled(open);
        // Opened, the block length stays with "指定".
        if (open) form->WF_CharNumDefineCheckClick();
        form->OptionBtn->setText(open ? GetUseOptionName() : QString());
        if (!open) form->OkBtn->setText(QStringLiteral("OK(&/)"));
        form->SearchFilesBtn->setVisible(open);
        EditorsDatas().FileInserting = !open;
        form->DialogParent = this;
        form->exec();
        if (!form) return;
        // All results are copied out before FormRelease, after which the form and its widgets must
        // no longer be read. A new result belongs in this block.
        const bool search = form->SearchFileResult;
        const bool confirmed = form->OpenSerialFilesResult;
        const QString name = form->OpenFileNameComboBox->currentText();
        const bool invalidLineEnd = form->UseLineEndCodeComboBox->currentIndex() == 0;
        const uint8_t wfCode = uint8_t(form->WF_CharCodeComboBox->currentIndex());
        const bool utf8 = form->EncodeUTF8Check->isChecked();
        const uint8_t ctrl = form->ResultCtrlCodeSet;
        const int32_t charNum = form->ResultWF_CharNum;
        const bool charNumDefine = form->ResultWF_CharNumDefine;
        const bool opened = form->IsOpened;
        const TCharacterCodeType code = form->SerialFilesCharCode;
        // Collecting needs the live form, so it is done before the release. The list is made only
        // for a confirmed dialog whose files are not yet opened.
        if (confirmed && !opened) {
            FSerialFiles = std::make_unique<std::vector<TSerialFilesListInfo>>();
            form->Execute(*FSerialFiles);
        }
        ShellDatas().CurrentChildCompress = form->CompressCheck->isChecked();
        ShellDatas().IsPlural = true;
        // During the open, 1 asks for read-only and 2 for writable; the scope puts back 0, the
        // value outside such an open.
        ChildEditorDatas().OpenReadOnlyType = form->IsReadOnly ? 1 : 2;
        FormRelease(form.data());
        repaint();
        // The files were handed to a search: the search dialog opens for them.
        if (search) return DoDiskFind();
        if (!confirmed) return;
        // An insert works on the current document; an open locks the new document's name.
        if (open) {
            // A name already in use ends the command before any shared work-file value is changed.
            // An insert creates no document and skips the check.
            if (IsFileUsing(name, true)) return;
            scope.LockedName = name;
        }
        // The present work-file encoding is saved before the two assignments below overwrite it,
        // and the flag is set straight after so that the scope restores it.
        SaveTempWorkFileCharCodeInfo(wfCode, utf8);
        scope.WorkFileCodeKept = true;
        MirezaDatas().CurrentChildWorkFileCharCodeType = wfCode;
        MirezaDatas().CurrentChildEncodeUTF8 = utf8;
        ShellDatas().CurrentChildWF_CharNum = charNum;
        ShellDatas().CurrentChildWF_CharNumDefine = charNumDefine;
        OpenOrInsertSerialFiles(Mode, name, code, ctrl, invalidLineEnd, opened, fitPlural);
    });
}

// Runs in the same order as DoOpenSerialFilesForm: set up, exec, copy the results, collect,
// release, lock, open or insert. It differs in its form and in marking the result as divided, so
// changes to the order usually concern both methods.
void TEditorMainForm::DoOpenDividedFilesForm(uint8_t Mode) {
    TSerialOpenScope scope(this);
    ReportErrors(kUnit, "DoOpenDividedFilesForm", this, [&] {
        TEditors* editors = Mode == osfNone ? nullptr : GetEditors();
        if (Mode != osfNone && !editors) return;
        QPointer<TOpenDividedFilesForm> form = new TOpenDividedFilesForm(GetOwnerHandle(this));
        form->TempCaption = Mode == osfNone ? QStringLiteral("分割ファイルを開く")
                                            : InsertCaption(TOpenSerialFiles(Mode), editors, QStringLiteral("分割ファイル"));
        form->setWindowTitle(GetCaption(form->TempCaption));
        const bool open = Mode == osfNone;
        for (QWidget* w :
             {static_cast<QWidget*>(form->WF_CharCodeComboBox), static_cast<QWidget*>(form->EncodeUTF8Check),
              static_cast<QWidget*>(form->WF_CharNumComboBox), static_cast<QWidget*>(form->WF_CharNumListEditBtn),
              static_cast<QWidget*>(form->WF_CharNumDefineCheck), static_cast<QWidget*>(form->ReadOnlyCheck),
              static_cast<QWidget*>(form->OptionStaticText), static_cast<QWidget*>(form->OptionBtn)})
            w->setEnabled(open);
        // Opened, the block length stays with "指定".
        if (open) form->WF_CharNumDefineCheckClick();
        form->OptionBtn->setText(open ? GetUseOptionName() : QString());
        form->SearchBtn->setVisible(open);
        if (!open) {
            form->OkBtn->setText(QStringLiteral("OK(&/)"));
            // This form has a plain encoding field where the joined one has a combo box; it
            // receives the document's encoding for an insert.
            if (editors->FActiveEditor && editors->FActiveEditor->FCommon)
                form->UseCharCode = editors->FActiveEditor->FCommon->C_CurrentCharCode;
        }
        form->DialogParent = this;
        form->exec();
        if (!form) return;
        const bool search = form->SearchFileResult;
        const bool confirmed = form->OpenDividedFilesResult;
        const QString name = form->OpenFileNameComboBox->currentText();
        const bool invalidLineEnd = form->LineEndCode_InvalidCheck->isChecked();
        const uint8_t wfCode = uint8_t(form->WF_CharCodeComboBox->currentIndex());
        const bool utf8 = form->EncodeUTF8Check->isChecked();
        const uint8_t ctrl = form->ResultCtrlCodeSet;
        const int32_t charNum = form->ResultWF_CharNum;
        const bool charNumDefine = form->ResultWF_CharNumDefine;
        const bool opened = form->IsOpened;
        if (confirmed && !opened) {
            FSerialFiles = std::make_unique<std::vector<TSerialFilesListInfo>>();
            form->Execute(*FSerialFiles);
        }
        // Read after Execute, so an encoding changed on the form while the pieces are collected is
        // the one used, but before FormRelease ends the form's life.
        const TCharacterCodeType code = form->ResultCharCode;
        ShellDatas().CurrentChildCompress = form->CompressCheck->isChecked();
        // Tells the two kinds of open apart for the new document: false for pieces of one file,
        // true for separate files joined.
        ShellDatas().IsPlural = false;
        ChildEditorDatas().OpenReadOnlyType = form->IsReadOnly ? 1 : 2;
        FormRelease(form.data());
        repaint();
        // The pieces were handed to a search: the search dialog opens for them.
        if (search) return DoDiskFind();
        if (!confirmed) return;
        if (open) {
            if (IsFileUsing(name, true)) return;
            scope.LockedName = name;
        }
        SaveTempWorkFileCharCodeInfo(wfCode, utf8);
        scope.WorkFileCodeKept = true;
        MirezaDatas().CurrentChildWorkFileCharCodeType = wfCode;
        MirezaDatas().CurrentChildEncodeUTF8 = utf8;
        ShellDatas().CurrentChildWF_CharNum = charNum;
        ShellDatas().CurrentChildWF_CharNumDefine = charNumDefine;
        OpenOrInsertSerialFiles(Mode, name, code, ctrl, invalidLineEnd, opened, fitDivided);
    });
}

// Returns true only when the pieces were written; a cancel, a name in use or an error gives false.
// AControl chooses the window the dialog belongs to, with the main window as its fallback owner.
bool TEditorMainForm::SaveDividedFile(TCustomEditor* AEditor, TFileType AFileType, QWidget* AControl) {
    bool result = false;
    if (!AEditor || !AEditor->FCommon) return false;
    // Declared outside the guarded block so that the name can be released below even when the save
    // ends in an error.
    QString locked;
    ReportErrors(kUnit, "SaveDividedFile", this, [&] {
        TCommonData* c = AEditor->FCommon;
        const bool keptSaved = c->C_FileSaved;
        QPointer<TSaveDividedFileForm> form = new TSaveDividedFileForm(GetOwnerHandle(AControl ? AControl : this));
        form->setWindowTitle(GetCaption(form->TempCaption));
        form->EditorCommonData = c;
        form->SaveFileType = AFileType;
        const QString oldName = c->C_CurrentFileName;
        // Only a plain document has a file name of its own to offer and to change; for other types
        // the name starts empty and the choice to change it is disabled.
        if (AFileType == ftPlane) {
            form->OriginalFileName = oldName;
        } else {
            form->OriginalFileName.clear();
            form->ChangeFileNameCheck->setEnabled(false);
        }
        form->OriginalCharCode = form->ResultCharCode = c->C_CurrentCharCode;
        form->OriginalLineEndCodeType = c->C_CurrentLineEndCodeType;
        form->DialogParent = AControl;
        form->exec();
        repaint();
        if (!form) return;
        const bool confirmed = form->SaveDividedFileResult;
        const QString name = form->FileNameComboBox->currentText();
        const TCharacterCodeType code = form->ResultCharCode;
        const int32_t lineEndSet = form->ResultLineEndCodeSet;
        const uint8_t ctrl = form->ResultCtrlCodeSet;
        const int32_t size = form->ResultSize;
        const bool change = form->DoChangeFileName;
        FormRelease(form.data());
        if (!confirmed || IsFileUsing(name, true)) return;
        locked = name;
        // Taken before the list case below sets C_FileNamed, because the renaming at the end needs
        // the true state.
        const bool wasNamed = c->C_FileNamed;
        repaint();
        // Cleared so that a true value after the save can only come from this save and not from an
        // earlier one.
        c->C_FileSaved = false;
        // The result list has no file of its own; its save counts as done when every piece was written.
        const bool listSave = AFileType == ftDiskSearch;
        // Set just for the duration of the save and put back directly afterwards, as the list does
        // not become a named document.
        if (listSave) c->C_FileNamed = true;
        AEditor->SaveDividedFile(code, lineEndSet, ctrl, name, DividedPieceBytes(size), change);
        if (listSave) c->C_FileNamed = wasNamed;
        // The change count is cleared only when every piece was written.
        const bool written = AFileType == ftPlane ? FinishSaveCommand(AEditor) : c->C_FileSaved;
        // Must follow the reading of the result above. A plain document ends with false, the
        // others get their earlier value back: a list that entered with true still has true after
        // a failed save, while the method returns false.
        c->C_FileSaved = AFileType == ftPlane ? false : keptSaved;
        // The document takes the new name once its pieces exist.
        if (written && AFileType == ftPlane && change && wasNamed) ChangeFileName(name);
        result = written;
    });
    // An empty name means the save never got as far as the lock.
    if (!locked.isEmpty()) RegisWrite_FileUsing(locked, 0);
    return result;
}

void TEditorMainForm::Do_WMDropFiles_OpenSerialFiles(const QStringList& AFileNames, TOpenSerialFilesForm* AForm,
                                                     Qt::KeyboardModifiers AKeys, bool AInsert) {
    if (!AForm) return;
    ReportErrors(kUnit, "Do_WMDropFiles", AForm, [&] {
        QTreeWidget* list = AForm->OpenFilesListView;
        std::vector<std::pair<QString, TCharacterCodeType>> taken;
        for (const QString& dropped : AFileNames) {
            // A link is replaced by the file it leads to; when the check yields no name, the
            // dropped path itself is used. The duplicate test below thus compares targets with the
            // rows already in the list.
            QString name;
            FileName_CheckLink(dropped, name);
            if (name.isEmpty()) name = dropped;
            if (!AForm->CanDuplicateCheck->isChecked() && AForm->GetOpenFilesListViewIndex(name, true) >= 0) continue;
            // A file that cannot be opened is named with the reason; the others are still taken.
            if (!CanOpenFile_Msg(name, MirezaDatas().DoBeeping, AForm)) continue;
            // Files of unknown encoding and binary files are left out without a message. Rows are
            // made only later, so a drop without usable files leaves the list and its selection
            // unchanged.
            const TCharacterCodeType code = MayOpenFileName(name);
            if (code != ccNone && code != ccBinary) taken.emplace_back(name, code);
        }
        if (taken.empty()) return;
        const bool shift = AKeys & Qt::ShiftModifier, ctrl = AKeys & Qt::ControlModifier;
        const int current = list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
        // Where the rows go, for a list of five with row 2 current: Shift gives 0, Shift with Ctrl
        // gives 2, Ctrl alone gives 5, and no key gives 2 when AInsert is set and 5 otherwise.
        // Without a current row, the cases that need one fall back to the end.
        int at = list->topLevelItemCount();
        if (shift && !ctrl)
            at = 0;
        else if (((shift && ctrl) || (!shift && !ctrl && AInsert && at > 0)) && current >= 0)
            at = current;
        list->clearSelection();
        int placed = 0;
        // The running offset keeps the order of the drop: three files at position 2 become rows 2,
        // 3 and 4. Inserting each at the same position would reverse them.
        for (const auto& [name, code] : taken) {
            auto* row = new QTreeWidgetItem;
            list->insertTopLevelItem(at + placed++, row);
            AForm->Do_DropFiles(row, name, code);
            row->setSelected(true);
        }
        // The representative encoding follows a new first row.
        if (at == 0 && AForm->UseCharCodeComboBox->currentIndex() == 0) AForm->UseCharCodeComboBoxChange();
        // NoUpdate moves the current row without touching the selection; a plain setCurrentItem
        // would reduce the newly selected rows to one.
        list->setCurrentItem(list->topLevelItem(at), 0, QItemSelectionModel::NoUpdate);
        list->scrollToItem(list->topLevelItem(at));
        list->setFocus();
    });
}
