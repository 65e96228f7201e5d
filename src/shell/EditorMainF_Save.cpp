/*
 * Carries out the main window's save commands: the active document, a document under another name,
 * a selection to a new or existing file, and several open documents chosen in the work-file panel.
 * The save-as commands run a dialog, copy its answers into locals, release it, lock the chosen
 * file name and only then let the editor write. Their work runs in a lambda given to ReportErrors,
 * so a return inside it ends only the lambda, and the method answers with what its result variable
 * holds by then. Shared state passes through FileSaveDatas, ShellDatas and the document's
 * TCommonData, where the C_ file fields tell the close and reopen steps which name applies. Small
 * guard structs reset the shared flags on every way out.
 */
#include "EditorMainF_Save.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QFileInfo>
#include <QStyle>
#include <QTabBar>
#include <memory>

#include "EditorMainF.h"
#include "editor/editing/DiskSearchLists.h"
#include "search/dialogs/DiskSearchListF.h"
#include "Mireza_AppDirs.h"
#include "Mireza_Datas.h"
#include "documents/ChildEditorF.h"
#include "documents/ChildEditorF_Save.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_FileOpe.h"
#include "editor/editing/Editors_SelDelete.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_Datas.h"
#include "editor/store/Editors_Types.h"
#include "editor/store/Editors_Undo.h"
#include "platform/Exceptions.h"
#include "fileio/File_SaveF.h"
#include "fileio/File_SaveSelAddF.h"
#include "fileio/M_OpeCtrls.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Files.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "workfolders/WorkFilerF.h"
#include "platform/LineEnds.h"

namespace {

// The file lock of a save target, taken for the lifetime of the holder when no other instance
// holds it.
class TFileUsingLock {
public:
    // IsFileUsing answers true when the name is already taken, so its negation is what this holder
    // owns. Test Held() before writing.
    explicit TFileUsingLock(const QString& FileName) : name_(FileName), held_(!IsFileUsing(FileName, true)) {}
    ~TFileUsingLock()
    {
        // A holder that did not get the lock leaves the record alone, because it belongs to
        // another instance.
        if (held_) RegisWrite_FileUsing(name_, 0);
    }
    bool Held() const { return held_; }

private:
    QString name_;
    bool held_;
};

// A dialog released (deferred) when the command has read it.
template <class Form> struct TReleased {
    // Stays null until the form is created, so leaving the scope early releases nothing.
    Form* Dialog = nullptr;
    ~TReleased()
    {
        if (Dialog) FormRelease(Dialog);
    }
};

// Both kinds are treated as a block selection: the dialogs get their box items, and the add
// command never cuts such a selection.
bool IsBoxSelect(const TCommonData& c) { return c.C_SelectType == stBox || c.C_SelectType == stHScale; }

}  // namespace

// Places a window of Size just inside the top left corner of Main, e pixels in and c + e pixels
// down, then pushes it back into Work. QRect::right() is the last pixel inside, hence the + 1.
// With Main.left 1500, e 8, width 800 and Work covering 0 to 1919, left starts at 1508, would end
// at 2308, passes the limit 1912 and becomes 1112.
QRect LeftTopPlace(const QRect& Main, const QSize& Size, const QRect& Work, int32_t e, int32_t c)
{
    int left = Main.left() + e;
    int top = Main.top() + c + e;
    if (left + Size.width() > Work.right() + 1 - e) left = Work.right() + 1 - Size.width() - e;
    // Tested after the right edge so that the left edge wins: a window wider than the work area
    // sticks out on the right and keeps its left side in view. The top and bottom tests follow the
    // same order.
    if (left < Work.left() + e) left = Work.left() + e;
    if (top + Size.height() > Work.bottom() + 1 - e) top = Work.bottom() + 1 - Size.height() - e;
    if (top < Work.top() + e) top = Work.top() + e;
    return QRect(QPoint(left, top), Size);
}

void TEditorMainForm::SetPosForm_LeftTop(QWidget* AForm)
{
    if (!AForm) return;
    const int32_t e = style()->pixelMetric(QStyle::PM_DefaultFrameWidth) * 2;
    // c already contains e, and LeftTopPlace adds e once more for the top. With a frame width of 2
    // and a title bar of 24, e is 4 and c is 28, so the form lands 4 right of and 32 below the
    // main window's corner.
    const int32_t c = style()->pixelMetric(QStyle::PM_TitleBarHeight) + e;
    QRect work;
    GetScreenClientRect(work);
    // frameGeometry() includes the window frame, and move() places a top-level window by its
    // frame, so the fit is worked out for the whole window.
    AForm->move(LeftTopPlace(GetWindowRect(this), AForm->frameGeometry().size(), work, e, c).topLeft());
}

// Saves the active document by one of three methods: 0 in place, 1 under a new name, 2 under a
// serial-numbered name. AType picks the question asked first: 1 a yes/no message, 2 the
// single-save dialog, 3 DoSaveActiveFile. DoType, SerialNumberFormat and MethodType are
// references, so the caller sees the answers. A refusal or a busy application or document gives
// false.
bool TEditorMainForm::FileSaveActiveFile(uint8_t AType, uint8_t& DoType, QString& SerialNumberFormat,
                                         uint8_t& MethodType)
{
    bool result = false;
    ReportErrors("EditorMainF", "FileSaveActiveFile", this, [&] {
        // While the multiple save is choosing, the busy test just below is passed over, and so are
        // the confirmations for types 1 and 2.
        TFileSaveDatas& fs = FileSaveDatas();
        // 1.
        if (!fs.SaveFilesChoosing && IsAppWorking()) return;
        TChildEditorForm* child = ActiveChildForm();
        if (!child || !child->ChildEditor || child->CHI_Working) return;
        TCommonData* c = child->Common();
        if (!c) return;
        // 2.
        TChildWorking working(child);
        // 3.
        uint8_t method = 0;
        // A copy, so the name used in the questions and for the serial number stays the one the
        // document had when the command began.
        const QString name = child->ChildName;
        const TCommonOptionForm* options = CommonOptionForm();
        // Without an options form, or with FConfirmSaveFile off, types 1 and 2 ask nothing and go
        // on with method 0.
        if ((AType == 1 || AType == 2) && !fs.SaveFilesChoosing && options && options->FConfirmSaveFile) {
            if (AType == 1) {
                QString msg;
                GetMsgWhenSave(c, name, true, msg);
                if (MessageDlgCenterPos(msg, mtConfirmation, mbYesNo, mbYes, child) != mrYes) return;
            } else {
                MethodType = 0;
                OpeCtrlsDatas().TempSave_Single_ConfirmShowType = sscsChild;
                OpeCtrlsDatas().TempStandardForm_SaveSingle = nullptr;
                DoType = Do_Save_Single(SerialNumberFormat, name, c->C_CurrentCharCode, child);
                // 1 and 2 end the command without saving; 3 and 4 select the new name and the
                // serial number; other values keep method 0.
                if (DoType == 1 || DoType == 2) return;
                if (DoType == 3) method = 1;
                if (DoType == 4) method = 2;
            }
        }
        // 4.
        if (AType == 3) {
            QWidget* owner = this;
            if (!DoSaveActiveFile(DoType, MethodType, SerialNumberFormat, name, c->C_CurrentCharCode, owner)) return;
            if (DoType == 3) method = 1;
            // Tested last, so the serial number wins: DoType 3 together with MethodType 2 first
            // gives method 1 and ends as method 2.
            if (MethodType == 2 || DoType == 4) method = 2;
        }
        // 5.
        QString serialName;
        // serialName is filled for method 2 only; the writability check that follows tests it in
        // place of the document's own name.
        if (method == 2) GetSerialNumberFileName(name, SerialNumberFormat, serialName);
        // 6.
        if (!CanSaveFile_Msg(method == 2 ? serialName : name, IsDoBeep(), child)) return;
        // 7.
        if (!c->C_FileNamed) {
            // A document that has no name yet has nothing to be saved over, so it goes to save-as
            // whichever method was chosen. This way out also skips the work-file list update
            // further down.
            result = child->FileSaveAs();
            return;
        }
        // ActiveEditor() can be null, in which case the main pane does the saving.
        TCustomEditor* pane = child->ChildEditor->ActiveEditor();
        if (!pane) pane = child->ChildEditor->MainEditor();
        bool saved = false;
        switch (method) {
        case 0: saved = pane->SaveMenu(); break;
        case 1: saved = child->FileSaveAs(); break;
        default: saved = pane->SaveAs(serialName); break;
        }
        if (saved) {
            RefreshWorkFileList();
            if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm) panel->SetSaveTime(child->ChildName, child->ChildSaveTime);
        }
        result = saved;
    });
    return result;
}

// Asks for a new file name until one is accepted, and returns it; cancelling returns an empty
// string. Folder, extension and filter are read from the registry at the start and written back
// only after a name was accepted.
QString TEditorMainForm::GetNewFileName_Save(const QString& NowName)
{
    QString result;
    ReportErrors("EditorMainF", "GetNewFileName_Save", this, [&] {
        const QString regName = QStringLiteral("SaveNewFile\\");
        QString dir, ext, filterText;
        int32_t filterIndex = 1;
        ReadReg_Dialog(regName, dir, ext, filterText, filterIndex);
        const QString filter = SaveFileFilter();
        const QStringList qtFilters = FileDialogFilters(filter, false);
        // "notes.log" gives ".log" and "notes" gives ".txt". MessageFileExt gets this as the
        // extension to measure the chosen name against.
        QString defaultExt = QFileInfo(NowName).suffix();
        defaultExt = defaultExt.isEmpty() ? QStringLiteral(".txt") : QStringLiteral(".") + defaultExt;
        for (;;) {
            QFileDialog dlg(this, GetCaption(QStringLiteral("新しいファイル名を入力してください")),
                            dir.isEmpty() ? QFileInfo(NowName).absolutePath() : dir);
            dlg.setObjectName(QStringLiteral("NewFileNameDialog"));
            dlg.setAcceptMode(QFileDialog::AcceptSave);
            dlg.setOption(QFileDialog::DontUseNativeDialog, true);
            dlg.setNameFilters(qtFilters);
            // The stored index counts from 1 and the list from 0, so a stored 2 selects
            // qtFilters[1]. The range test keeps an outdated registry value from indexing past the
            // list.
            if (filterIndex >= 1 && filterIndex <= qtFilters.size()) dlg.selectNameFilter(qtFilters[filterIndex - 1]);
            dlg.selectFile(NowName);
            if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
            QString name = dlg.selectedFiles().first();
            // Folder and filter are taken over before the name is checked, so a refused name
            // brings the dialog back with the user's latest choices.
            dir = QFileInfo(name).absolutePath();
            filterText = dlg.selectedNameFilter();
            // indexOf gives -1 for a filter that is not in the list; adding 1 makes that 0, and
            // max lifts it to 1, the first filter.
            filterIndex = std::max<int32_t>(1, int32_t(qtFilters.indexOf(filterText)) + 1);
            name = WithFilterExtension(name, filterText);
            ext = QFileInfo(name).suffix().isEmpty() ? QString() : QStringLiteral(".") + QFileInfo(name).suffix();
            if (!MessageFileExt(name, defaultExt)) continue;
            // The current name is exempt from the in-use check; another name already in use leads
            // back to the dialog.
            if (name != NowName && GetUsingTypeB(name, this) != 0) continue;
            result = name;
            break;
        }
        WriteReg_Dialog(regName, dir, ext, filterText, filterIndex);
    });
    return result;
}

// Saves the whole document under a name chosen in the dialog and returns true when it was written.
// AFileType tells the occasion: ftPlane is the one that can rename the document afterwards,
// ftClosing hands the name on to the close, and ftDiskSearch saves the search list with renaming
// disabled in the dialog.
bool TEditorMainForm::SaveAsMenu(TCustomEditor* AEditor, uint8_t AFileType, QWidget* AControl)
{
    if (!AEditor || !AEditor->FCommon) return false;
    bool result = false;
    ReportErrors("EditorMainF", "SaveAsMenu", this, [&] {
        TCommonData& c = *AEditor->FCommon;
        TFileSaveDatas& fs = FileSaveDatas();
        QString fileName, serialFormat;
        TCharacterCodeType charCode = ccNone;
        int32_t lineEndCodeSet = -1;
        uint8_t ctrlCodeSet = 3, saveType = 0;
        bool rename = false;
        // SaveAsFile reports its success through C_FileSaved, so the earlier value is kept here to
        // be put back after the write.
        const bool savedBefore = c.C_FileSaved;
        {
            // The form is released at the end of this block, so each answer needed later must be
            // copied out before then.
            TReleased<TFile_SaveForm> h;
            // The nothrow form yields null when memory runs out, which brings the failure to
            // Error_CreateObject with the method and class named.
            h.Dialog = new (std::nothrow) TFile_SaveForm(GetOwnerHandle(AControl));
            if (!h.Dialog) Error_CreateObject(QStringLiteral("EditorMainF"), QStringLiteral("SaveAsMenu"), QStringLiteral("TFile_SaveForm"));
            TFile_SaveForm& f = *h.Dialog;
            f.IsNewFileSavingAs = !c.C_FileNamed;
            f.SaveFileType = TFileType(AFileType);
            f.DialogParent = AControl;
            f.EditorCommonData = &c;
            f.TempCaption = QStringLiteral("名前をつけて保存");
            f.DialogTitle = GetCaption(f.TempCaption);
            f.OriginalCharCode = c.C_CurrentCharCode;
            // Result starts equal to Original, so a dialog that leaves the encoding alone still
            // hands back the current one.
            f.ResultCharCode = c.C_CurrentCharCode;
            f.OriginalLineEndCodeType = c.C_CurrentLineEndCodeType;
            f.OriginalFileName = c.C_CurrentFileName;
            if (AFileType == ftDiskSearch) f.ChangeFileNameCheck->setEnabled(false);
            f.exec();
            repaint();
            if (!f.File_SaveResult) return;
            fileName = f.ResultFileName;
            charCode = f.ResultCharCode;
            lineEndCodeSet = f.ResultLineEndCodeSet;
            ctrlCodeSet = f.ResultCtrlCodeSet;
            saveType = f.ResultSaveType;
            serialFormat = f.ResultSerialNumberFormat;
            // While the file is being closed the rename is dropped, since it would close the
            // window and open it again in the middle of that close.
            rename = f.DoChangeFileName && !fs.FileClosing;
            // The name chosen while the window is being closed is the one the close goes on with.
            const bool another = AFileType == ftClosing || (fs.DoSaveAsAnotherName && !fs.FileClosing);
            // Choosing the same name again leaves C_ChangedFileName as it was.
            if (another && fileName != c.C_CurrentFileName) c.C_ChangedFileName = fileName;
        }
        TFileUsingLock lock(fileName);
        if (!lock.Held()) return;
        // Read before the write, because the save can change C_FileNamed and both the failure
        // handling and the rename need the earlier state.
        const bool wasNamed = c.C_FileNamed;
        // A document without a name takes the one it is saved under.
        if (AFileType == ftPlane && !wasNamed) rename = true;
        repaint();
        bool saved = false;
        // The serial number is worked out from the chosen name, and the copy goes through SaveAs.
        // The encoding and line-end answers are not passed on this way, and no rename follows.
        if (saveType == 2) {
            QString serialName;
            GetSerialNumberFileName(fileName, serialFormat, serialName);
            saved = AEditor->SaveAs(serialName);
        } else {
            AEditor->SaveAsFile(charCode, lineEndCodeSet, ctrlCodeSet, fileName, rename);
            // A failed first save must not leave the document marked as named, or the next save
            // would write in place instead of asking for a name.
            if (!wasNamed && !c.C_FileSaved) c.C_FileNamed = false;
            if (AFileType == ftPlane || AFileType == ftDiskSearch) {
                // Ordinary saves and the search list are judged by FinishSaveCommand. The
                // remaining types, closing among them, read the flag directly and reset the change
                // count themselves.
                saved = FinishSaveCommand(AEditor);
            } else {
                saved = c.C_FileSaved;
                if (saved) c.C_FileChangeCount = 0;
            }
        }
        // Runs before the failure return so that the flag is settled either way: false after an
        // ordinary save-as, the earlier value for the other types.
        c.C_FileSaved = AFileType == ftPlane ? false : savedBefore;
        if (!saved) return;
        result = true;
        if (AFileType == ftPlane && rename && saveType != 2) {
            // Saving a named a.txt as b.txt with rename closes its window and opens b.txt. A
            // document that had no name only records the new one, and not even that while
            // DoSaveAsAnotherName is set.
            if (wasNamed)
                ChangeFileName(fileName);
            else if (!fs.DoSaveAsAnotherName)
                c.C_ChangedFileName = fileName;
        }
    });
    return result;
}

// Moves the active document to NewName by closing its window and opening the new file in the old
// tab position. If the window survives the close, it is kept and its records are switched to the
// new name instead.
void TEditorMainForm::ChangeFileName(const QString& NewName)
{
    TChildEditorForm* child = ActiveChildForm();
    if (!child || !child->ChildEditor || !child->Common()) return;
    TShellDatas& s = ShellDatas();
    // Declared outside the lambda, so the word-wrap flag lasts through the reopening and is
    // cleared however the method ends.
    struct Reset {
        ~Reset() { ShellDatas().CurrentChildWordWrap = false; }
    } reset;
    ReportErrors("EditorMainF", "ChangeFileName", this, [&] {
        TCommonData& c = *child->Common();
        // 1.
        s.CurrentChildWordWrap = c.C_ShowOption.Contains(soWordWrap);
        // 2.
        int32_t position = -1;
        // The position is noted only when the tab is not the last one, because a reopened document
        // is looked for at the end. With four tabs and tab 1 current, the new tab 3 is moved to 1;
        // with tab 3 current no move is needed.
        if (FileNameTabControl && FileNameTabControl->currentIndex() >= 0 &&
            FileNameTabControl->currentIndex() < FileNameTabControl->count() - 1)
            position = FileNameTabControl->currentIndex();
        // 3.
        const QString oldName = child->ChildName;
        // The window is renamed first; the two fields are then set so that during the close
        // C_CurrentFileName still holds the old name and C_ChangedFileName the new one.
        child->ChangeWindowName(NewName);
        c.C_CurrentFileName = oldName;
        c.C_ChangedFileName = NewName;
        // 4.
        QPointer<TChildEditorForm> closing(child);
        {
            // Set only around CloseFile; the guard's destructor clears it even when the close
            // throws.
            IsNewFileClosingForReopen = true;
            struct Clear {
                bool& flag;
                ~Clear() { flag = false; }
            } clear{IsNewFileClosingForReopen};
            CloseFile(oldName);
        }
        // The QPointer turns null once the window is destroyed, and Closed covers one that is
        // closed but not yet deleted. Only past this test may child and c still be used.
        if (closing && !closing->Closed) {
            // The window stayed open: it keeps the document under its new name, and so does its work
            // folder (the work-file panel lists the document by the name recorded there).
            c.C_CurrentFileName = NewName;
            // The rename is complete here, so no changed name is left pending.
            c.C_ChangedFileName.clear();
            c.C_FileNamed = true;
            if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm; panel && oldName != NewName)
                panel->ChangeFileName(oldName, NewName, c.C_IndWorkDirName, c.C_MainUseWorkDir);
            KeepWorkFileListCurrent();
            return;
        }
        // 5.
        s.CurrentChildCharCode = ccAuto;
        // These shared settings are put in place ahead of OpenFile so that values left from an
        // earlier command do not carry over.
        s.CurrentLineEndCodeSet = -1;
        s.CurrentCtrlCodeSet = 3;
        s.CurrentIsInvalidLineEndCode = plat::kDefaultIsInvalidLineEndCode;
        OpenFile(NewName, NewName);
        if (position >= 0 && FileNameTabControl && FileNameTabControl->count() > 0) {
            // MoveTab acts on the current tab, so the reopened one is made current first.
            FileNameTabControl->setCurrentIndex(FileNameTabControl->count() - 1);
            MoveTab(position);
        }
    });
}

// Writes the selected text to a file chosen in the dialog. The document keeps its own name and
// saved state, as neither is touched here.
bool TEditorMainForm::SaveAsFileSel(TCustomEditor* AEditor, QWidget* AControl)
{
    if (!AEditor || !AEditor->FCommon) return false;
    bool result = false;
    ReportErrors("EditorMainF", "SaveAsFileSel", this, [&] {
        TCommonData& c = *AEditor->FCommon;
        QString fileName, serialFormat;
        TCharacterCodeType charCode = ccNone;
        int32_t lineEndCodeSet = -1;
        uint8_t ctrlCodeSet = 3, saveType = 0;
        {
            TReleased<TFile_SaveForm> h;
            h.Dialog = new (std::nothrow) TFile_SaveForm(GetOwnerHandle(AControl));
            if (!h.Dialog) Error_CreateObject(QStringLiteral("EditorMainF"), QStringLiteral("SaveAsFileSel"), QStringLiteral("TFile_SaveForm"));
            TFile_SaveForm& f = *h.Dialog;
            if (IsBoxSelect(c)) f.SetItems_SelectBox();
            f.SaveFileType = ftSelect;
            // Saving a part never renames the document, so the choice is both switched off and
            // hidden.
            f.ChangeFileNameCheck->setChecked(false);
            f.ChangeFileNameCheck->setVisible(false);
            f.DialogParent = AControl;
            f.EditorCommonData = &c;
            f.TempCaption = QStringLiteral("名前をつけて選択部分を保存");
            f.DialogTitle = GetCaption(QStringLiteral("選択部分を保存するファイル名を指定してください"));
            f.OriginalCharCode = c.C_CurrentCharCode;
            f.ResultCharCode = c.C_CurrentCharCode;
            f.OriginalLineEndCodeType = c.C_CurrentLineEndCodeType;
            f.OriginalFileName = c.C_CurrentFileName;
            f.exec();
            repaint();
            if (!f.File_SaveResult) return;
            fileName = f.ResultFileName;
            charCode = f.ResultCharCode;
            lineEndCodeSet = f.ResultLineEndCodeSet;
            ctrlCodeSet = f.ResultCtrlCodeSet;
            saveType = f.ResultSaveType;
            serialFormat = f.ResultSerialNumberFormat;
        }
        TFileUsingLock lock(fileName);
        if (!lock.Held()) return;
        if (saveType == 2) {
            QString serialName;
            GetSerialNumberFileName(fileName, serialFormat, serialName);
            result = AEditor->SaveAs(serialName);
        } else {
            result = AEditor->SaveAsFileSel(false, false, ctrlCodeSet, lineEndCodeSet, charCode, fileName) > 0 ||
                     QFileInfo(fileName).isFile();
        }
    });
    return result;
}

// Writes the selection to a file, replacing or appending, and returns 0 for nothing written, 1 for
// a written file and 2 for an appended one. On request it then cuts the selection, inserts the
// saved text again and deletes the file; each of these steps depends on the one before.
uint8_t TEditorMainForm::SaveAsFileSelAdd(TCustomEditor* AEditor, QWidget* AControl)
{
    if (!AEditor || !AEditor->FCommon) return 0;
    uint8_t result = 0;
    TMirezaDatas& m = MirezaDatas();
    ReportErrors("EditorMainF", "SaveAsFileSelAdd", this, [&] {
        TCommonData& c = *AEditor->FCommon;
        QString fileName;
        TCharacterCodeType charCode = ccNone;
        int32_t lineEndCodeSet = -1;
        uint8_t ctrlCodeSet = 3;
        bool divided = false, append = false, cut = false, reinsert = false, deleteFile = false;
        const bool box = IsBoxSelect(c);
        // Read before the dialog opens, so the later decision to cut rests on where the focus was
        // when the command began.
        uint8_t operateFileType = FCurrentFocus;
        {
            TReleased<TFile_SaveSelAddForm> h;
            h.Dialog = new (std::nothrow) TFile_SaveSelAddForm(GetOwnerHandle(AControl));
            if (!h.Dialog)
                Error_CreateObject(QStringLiteral("EditorMainF"), QStringLiteral("SaveAsFileSelAdd"), QStringLiteral("TFile_SaveSelAddForm"));
            TFile_SaveSelAddForm& f = *h.Dialog;
            f.OperateFileType = operateFileType;
            if (box) f.SetItems_SelectBox();
            f.ActiveFileCharCode = c.C_CurrentCharCode;
            f.DialogParent = AControl;
            f.TempCaption = QStringLiteral("名前をつけて選択部分を追加保存");
            f.exec();
            repaint();
            if (!f.File_SaveSelAddResult) return;
            fileName = f.ResultFileName;
            charCode = f.ResultCharCode;
            lineEndCodeSet = f.ResultLineEndCodeSet;
            ctrlCodeSet = f.ResultCtrlCodeSet;
            divided = f.DividedFileCheck->isChecked();
            append = f.DoAddCheck->isChecked();
            // A ticked box that is disabled counts as off; the same holds for the next two
            // choices.
            cut = f.DeleteSelectTextCheck->isChecked() && f.DeleteSelectTextCheck->isEnabled();
            reinsert = f.InsertFileCheck->isChecked() && f.InsertFileCheck->isEnabled();
            deleteFile = f.DeleteFileCheck->isChecked() && f.DeleteFileCheck->isEnabled();
        }
        TFileUsingLock lock(fileName);
        if (!lock.Held()) return;
        // Covers each exit from here on, exceptions included; the assignment at the end of the
        // method serves the earlier exits, such as a cancelled dialog.
        struct EndWork {
            TMirezaDatas& m;
            ~EndWork()
            {
                m.AppWorking = false;
                EditorsDatas().DeleteReturnOnlySet = 0;
            }
        } endWork{m};
        // The old size has to be taken before writing. It shows afterwards whether the file grew
        // and where the new text begins: appending 20 bytes to a file of 100 gives offset 100 and
        // a new size of 120.
        const int64_t offset = append ? FileSize64From(fileName) : 0;
        int64_t written = 0;
        {
            // The selection is held frozen only for the length of the write, so that it can be
            // deleted afterwards.
            TKeepValue<bool> freezing(c.C_IsFreezingSelection, true);
            written = AEditor->SaveAsFileSel(append, divided, ctrlCodeSet, lineEndCodeSet, charCode, fileName);
        }
        // The selection is taken away only when its text reached the file.
        const bool reached = append ? FileSize64From(fileName) > offset || written > 0 : QFileInfo(fileName).isFile();
        if (!reached && written <= 0) return;
        // Set before the cut, so the early returns that follow still report that the text was
        // saved.
        result = append ? 2 : 1;
        if (box || operateFileType != 1 || !cut) return;
        Delay(50);
        m.AppWorking = false;
        // The cut works on the window that is active after the delay, not on AEditor, so its state
        // is checked anew: it must be writable and hold a running selection, not a block.
        TChildEditorForm* child = ActiveChildForm();
        if (!child || !child->ChildEditor) return;
        TCommonData* ac = child->Common();
        if (!ac || ac->C_IsReadOnly ||
            !(ac->C_SelectType == stSerial || ac->C_SelectType == stLine || ac->C_SelectType == stAll))
            return;
        TCustomEditor* target = child->ChildEditor->ActiveEditor();
        if (!target) target = child->ChildEditor->MainEditor();
        SelDelete(target, false);
        Delay(50);
        m.AppWorking = false;
        if (!reinsert) return;
        {
            TChildWorking working(child);
            // The pane is fetched again after the deletion and the delay instead of relying on the
            // earlier pointer.
            TCustomEditor* pane = child->ChildEditor->ActiveEditor();
            if (!pane) pane = child->ChildEditor->MainEditor();
            // With no earlier content the whole file is the saved text, so it can be inserted
            // directly.
            if (offset <= 0) {
                pane->InsertFile(fileName, charCode, true, 3, -1);
            } else {
                // Only the text just appended goes back in: the part of the file from its old size on,
                // read through a copy in the work folder that carries the encoding's mark.
                const QString part = QDir(ac->C_MainUseWorkDir).filePath(QStringLiteral("TempAppendPart.txt"));
                QFile in(fileName);
                if (!in.open(QIODevice::ReadOnly) || !in.seek(offset)) throw EFileError(fileName, 0);
                QByteArray bytes = in.readAll();
                in.close();
                static const QByteArray marks[] = {QByteArray("\xFF\xFE", 2), QByteArray("\xFE\xFF", 2),
                                                   QByteArray("\xEF\xBB\xBF", 3)};
                // Appended bytes start in the middle of the file and so carry no byte order mark.
                // Each test matches one encoding, so at most one mark is added: 20 bytes of UTF-8
                // become 23, beginning EF BB BF.
                if (charCode == ccUTF16LE_BOM) bytes.prepend(marks[0]);
                if (charCode == ccUTF16BE_BOM) bytes.prepend(marks[1]);
                if (charCode == ccUTF8_BOM) bytes.prepend(marks[2]);
                // Declared before out, so it is destroyed after it: the file is closed by the time
                // it is removed, also when the write fails.
                struct Remove {
                    QString name;
                    ~Remove() { QFile::remove(name); }
                } remove{part};
                QFile out(part);
                if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) throw EFileError(part, 0);
                // Closing flushes the bytes to disk before InsertFile reads the file by name.
                out.close();
                pane->InsertFile(part, charCode, true, 3, -1);
            }
        }
        Delay(50);
        // A file that was appended to is never deleted, since it also holds older text. This point
        // is reached only after the text was put back into the document.
        if (!append && deleteFile) {
            QFile::remove(fileName);
            Delay(50);
        }
    });
    m.AppWorking = false;
    return result;
}

void TEditorMainForm::DSL_FileSaveAsItemClick()
{
    repaint();
    // list stays null when there is no form, so the null test that comes first in the next
    // condition also protects form->DSL_Working.
    TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm;
    TDiskSearchLists* list = form ? form->List() : nullptr;
    if (!list || IsAppWorking() || form->DSL_Working) return;
    form->DSL_Working = true;
    struct Clear {
        bool& f;
        ~Clear() { f = false; }
    } clear{form->DSL_Working};
    // Both values must be set before SaveAsMenu, which creates and runs the dialog.
    FileSaveDatas().TempFileSaveShowType = fssDSL;
    FileSaveDatas().TempStandardForm_FileSave = form;
    SaveAsMenu(list->ActiveEditor(), ftDiskSearch, form);
}

// Returns 0, 1 or 2 when appending, as SaveAsFileSelAdd does, and 0 or 1 otherwise. The busy tests
// apply only to calls from the menu; other callers must make sure themselves that nothing is
// running.
uint8_t TEditorMainForm::SaveAsFileSelText_DSL(bool Append, bool FromMenu) {
    TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm;
    TDiskSearchLists* list = form ? form->List() : nullptr;
    if (!list || (FromMenu && (IsAppWorking() || form->DSL_Working))) return 0;
    if (Append) return SaveAsFileSelAdd(list->ActiveEditor(), form);
    FileSaveDatas().TempFileSaveShowType = fssDSLSel;
    FileSaveDatas().TempStandardForm_FileSave = form;
    return SaveAsFileSel(list->ActiveEditor(), form) ? 1 : 0;
}

void TEditorMainForm::SaveFilesItemClick() {
    // SaveFiles_Do takes no argument, so the place the command came from is left in this shared
    // value first.
    WorkFilerDatas().TempWorkFilerShowType = wfsSaveFiles_Main;
    SaveFiles_Do();
}

void TEditorMainForm::DSL_SaveFilesItemClick() {
    WorkFilerDatas().TempWorkFilerShowType = wfsSaveFiles_DSL;
    SaveFiles_Do();
}

// Saves several documents in two steps: the work-file panel is shown modally to tick them, then
// shown normally while SavePluralFiles_Do saves the selected rows. Leaving the first step without
// confirming saves nothing.
void TEditorMainForm::SaveFiles_Do()
{
    ReportErrors("EditorMainF", "SaveFiles_Do", this, [&] {
        repaint();
        if (IsAppWorking()) return;
        // The work-file panel chooses the documents; without it nothing is saved.
        TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        if (!panel) {
            MirezaDatas().AppWorking = false;
            return;
        }
        // The panel in view gives way to the one shown for choosing.
        if (panel->isMinimized()) {
            panel->showNormal();
            Delay(1000);
        }
        if (panel->isVisible()) {
            panel->close();
            Delay(1000);
        }
        if (TChildEditorForm* child = ActiveChildForm()) child->SaveWhenDeactive();
        // While the panel serves the multiple save its rows are not rebuilt.
        struct SaveFilesMode {
            // This mode spans both steps, whereas the Choosing guard inside ends before the saving
            // starts.
            SaveFilesMode() { ShellDatas().SaveFilesMode = true; }
            ~SaveFilesMode() { ShellDatas().SaveFilesMode = false; }
        } saveFilesMode;
        // The choosing step: the ticks become the selection when the save button confirmed them.
        {
            struct Choosing {
                TWorkFilerForm& panel;
                ~Choosing() {
                    panel.SaveFiles_Doing = false;
                    FileSaveDatas().SaveFilesChoosing = false;
                    MirezaDatas().AppWorking = false;
                }
            } choosing{*panel};
            FileSaveDatas().SaveFilesChoosing = true;
            // The rows must be filled before their ticks are cleared, or newly listed documents
            // would be missed.
            panel->ListOpenDocuments();
            // Cleared before the panel is shown, so a confirmation left from an earlier run cannot
            // count for this one.
            panel->DoSaveFiles = false;
            for (TWorkFilerForm::TRow& row : panel->WorkFileListView) row.Checked = false;
            panel->SaveFiles_Doing = true;
            panel->ShowModal_SaveFiles(this);
            // With rows 1 and 3 of three ticked, those two become selected and row 2 is
            // deselected. Without confirmation the selection stays as it was.
            if (panel->DoSaveFiles)
                for (TWorkFilerForm::TRow& row : panel->WorkFileListView) row.Selected = row.Checked;
            Delay(1000);
        }
        if (!panel->DoSaveFiles) return;
        ShowWorkFilerForm();
        Delay(1000);
        panel->SavePluralFiles_Do(this);
    });
}
