/*
 * Loads, saves and inserts files for a pane; the TCustomEditor methods at the end pass straight on
 * to free functions of the same names. A load settles the encoding and amount, runs LoadBefore,
 * reads through LoadAllFile under a guard that closes file and progress form, and ends in
 * FinishLoad. SaveAs and the save menus write the pending line into the blocks, call SaveAsFile
 * and read the outcome from C_FileSaved. File names come from callbacks in the shared
 * FileDialogHost. The loads, the dialog commands and InsertFile report exceptions instead of
 * passing them on.
 */
#include "Editors_FileOpe.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <exception>

#include "AppWinFix.h"
#include "EditProgressF.h"
#include "Editors.h"
#include "Editors_ListInfo.h"
#include "Editors_Load.h"
#include "Editors_Paste.h"
#include "Editors_Save.h"
#include "Editors_SmallEdits.h"
#include "Editors_Undo.h"
#include "Editors_UndoFiles.h"
#include "M_CharCodes.h"
#include "M_FileUtils.h"
#include "M_IniFiles.h"
#include "M_Files.h"
#include "Mireza_Utils.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Keys.h"
#include "platform/FileAttributes.h"
#include "platform/Tuning.h"

namespace {

const QString kUnit = QStringLiteral("Editors");

void ReportError(TCustomEditor* Editor, const QString& Routine, const std::exception& e)
{
    Message_Error_Editor(ErrorReportText(kUnit, Routine, e), Editor->GetEditControl());
}

// The end of a read (step shared by the whole, the part and the joined read): the last block, the
// caret and cursor, the state files and the rulers.
void FinishLoad(TCustomEditor* Editor, int16_t Cursor)
{
    Editor->ModifyLastStrMass();
    Editor->LoadAfter(Cursor);
    Editor->SaveListInfo();
    Editor->ScaleChanged();
}

// Relies on the order of the enum: the accepted encodings lie side by side between these two. A
// value placed outside the span is refused when a selection is saved or a file is inserted from
// the menu.
bool IsTextCode(TCharacterCodeType Code) { return Code >= ccShift_JIS && Code <= ccUTF7; }

// A document left without blocks by a read that stopped gets its end mark back.
void KeepEndMark(TCustomEditor* Editor)
{
    // The key functions return at once on a document without blocks, so without the end mark it
    // would take no typing.
    if (Editor->FCommon->C_Lines && Editor->FCommon->C_Lines->Count() == 0) Editor->SetFileEndMark();
}

}  // namespace

bool FinishSaveCommand(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    // C_FileSaved is the signal SaveAsFile leaves behind. It is read once here and cleared below,
    // so that a later save that fails cannot be taken for a good one.
    const bool saved = c.C_FileSaved;
    if (saved) {
        c.C_FileChangeCount = 0;
        // The work folder tells at once that the file holds the text: a start after the program was
        // killed before its next commit does not take the document for one left with unsaved edits.
        SaveListInfoA(Editor);
    }
    // After a good save the document counts as changed only if it still has no name. After a
    // failed one it counts as changed when edits are pending or it was never named.
    Editor->ChangeFile(saved ? !c.C_FileNamed : (c.C_FileChangeCount != 0 || !c.C_FileNamed));
    c.C_FileSaved = false;
    return saved;
}

TFileOpeDatas& FileOpeDatas()
{
    // A local static is built at the first call, so code that runs during program start can use it
    // whatever the order of initialisation. All callers share the one object.
    static TFileOpeDatas datas;
    return datas;
}

TFileDialogHost& FileDialogHost()
{
    // Its callbacks may be unset; SaveAsMenu and InsertFileMenu treat that like a cancelled
    // dialog.
    static TFileDialogHost host;
    return host;
}

// A ReadSize below 0 reads the whole file and ignores AOffSet; 0 or more reads at most that many
// bytes from AOffSet on. Refusals up to LoadBefore leave the text as it was, apart from giving an
// empty document its end mark.
void LoadAsFile(TCustomEditor* Editor, const QString& FileName, TCharacterCodeType CharCode, int64_t ReadSize,
                int64_t AOffSet, bool IsInvalidLineEndCode, uint8_t CtrlCodeSet, int32_t LineEndCodeSet)
{
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    try {
        if (!CanOpenFile_Msg(FileName, true, Editor->GetEditControl())) return;
        if (CharCode == ccAuto) CharCode = GetFileCharCode(FileName);
        // ccBinary is a finding and not an encoding to read by, so a binary file that DoOpenBinary
        // lets through is read as ccShift_JIS.
        if (CharCode == ccBinary) {
            if (!DoOpenBinary(FileName, Editor->GetEditControl())) return;
            CharCode = ccShift_JIS;
        }
        // The amount is decided before the document is touched: a request that reads nothing leaves
        // the document as it was.
        const int64_t fileSize = FileSize64From(FileName);
        if (fileSize < 0) return;
        const bool part = ReadSize >= 0;
        int64_t amount = fileSize;
        if (part) {
            AOffSet = std::max<int64_t>(0, AOffSet);
            // An offset behind the end reads nothing, while one exactly at the end goes on with an
            // amount of 0.
            if (fileSize < AOffSet) {
                // A document emptied by its caller keeps at least its end mark.
                KeepEndMark(Editor);
                return;
            }
            // A part is cut at the end of the file: 500 bytes wanted from offset 900 of a 1000
            // byte file give 100.
            amount = std::min(ReadSize, fileSize - AOffSet);
        } else {
            AOffSet = 0;
        }
        // Taken before LoadBefore, since FinishLoad hands this value to LoadAfter once the read is
        // over.
        const int16_t cursor = Editor->FCursor;
        Editor->LoadBefore();
        // The width table depends on the pane's font alone: built here, it is ready for the first
        // paint, and while a load begun early runs on its worker it costs the wait nothing.
        if (Editor->FUsing) Editor->GetCharWidthA(u' ', false);
        // A read-only file makes a read-only document; its permission bits stay as they are.
        if (plat::IsReadOnlyFile(FileName)) c.C_ReadOnly = c.C_IsReadOnly = true;
        TEditProgressForm* form = nullptr;
        bool show = false;
        {
            // The guard holds show and form by reference and so sees the values they have on the
            // way out, be it a normal end, a return or an exception. Its block closes before
            // FinishLoad, so by then the file is closed and the form is finished with. It also
            // runs when Create_Progress refused and no file had been opened.
            TAtExit closeProgress{[&] {
                Close_OpenFile(Editor);
                Finalize_Progress(show, form);
            }};
            // Only reads above this size get a progress form; smaller ones pass a null form and
            // show as false.
            if (amount > plat::Tuned().LoadProgressBytes) {
                if (!Create_Progress(form, QStringLiteral("LoadAsFile"))) {
                    KeepEndMark(Editor);
                    return;
                }
                show = true;
                const TEditProgress kind = part ? (c.C_WordWrap ? fpPartRead_WordWrap : fpPartRead)
                                                : (c.C_WordWrap ? fpRead_WordWrap : fpRead);
                form->StartProgress(Editor->GetEditControl(), FileName, QString(), amount, 1, true, true, kind,
                                    uint8_t(Editor->GetUndoType()));
                c.C_TotalFileSize = amount;
            }
            Open_OpenFile(Editor);
            // A whole read passes -1 in place of a size, a part its clipped amount. A false result
            // only raises C_OpenError: the steps after it still run, so text read up to that point
            // gets its line information and caret.
            if (!Editor->LoadAllFile(FileName, CharCode, LineEndCodeSet, CtrlCodeSet, IsInvalidLineEndCode, AOffSet,
                                     part ? amount : -1, show, form))
                c.C_OpenError = true;
            SetLinesInfoFromFile(Editor);
        }
        FinishLoad(Editor, cursor);
    } catch (const std::exception& e) {
        // Whatever was read before the failure is not the file: the document counts as not loaded.
        c.C_OpenError = true;
        KeepEndMark(Editor);
        // ReportNoRoom is asked first, and the general message appears only when it returns false,
        // so one failure is reported once.
        if (!ReportNoRoom(Editor, FileName, e)) ReportError(Editor, QStringLiteral("LoadAsFile"), e);
    }
}

void LoadAsFile_Single(TCustomEditor* Editor, const QString& FileName, TCharacterCodeType CharCode,
                       bool IsInvalidLineEndCode, uint8_t CtrlCodeSet, int32_t LineEndCodeSet)
{
    if (!Editor || !Editor->FCommon) return;
    Editor->SetLastEditInfo();
    LoadAsFile(Editor, FileName, CharCode, -1, 0, IsInvalidLineEndCode, CtrlCodeSet, LineEndCodeSet);
    // Runs after a refused or failed load as well, so the caret is at the start of the document in
    // every case.
    SetCurCharIndex(Editor, 0, 0);
    Editor->CaretPosChanged();
}

// Reads the listed files as one document; a null list reads nothing and only makes sure of the end
// mark. While CharCodeChanging is set, LoadBefore and FinishLoad are both left out, so the code
// that set it has to see to the preparation and the end of the load.
void LoadSerialFiles(TCustomEditor* Editor, const std::vector<TSerialFilesListInfo>* SerialFiles,
                     uint8_t CtrlCodeSet, bool IsPlural)
{
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    // Copied once, so that the start and the end of the load follow the same choice even if the
    // shared flag changes during the read.
    const bool changing = FileOpeDatas().CharCodeChanging;
    try {
        TSerialFilesInfo info;
        if (SerialFiles) {
            info.SF_SerialFiles = *SerialFiles;
            // A list whose sizes cannot be worked out ends the call here, before LoadBefore
            // touches the document.
            if (!CalcSerialFilesInfo(Editor, info)) return;
        }
        const int16_t cursor = Editor->FCursor;
        if (!changing) Editor->LoadBefore();
        TEditProgressForm* form = nullptr;
        bool show = false;
        if (SerialFiles) {
            TEditorsDatas& d = EditorsDatas();
            // UseSerialFilesInfo points at the local info, so it has to be null again before this
            // function returns; otherwise the shared data would keep a pointer to a dead object.
            TAtExit reset{[&] {
                d.UseSerialFilesInfo = nullptr;
                Close_OpenFile(Editor);
                Finalize_Progress(show, form);
            }};
            if (info.SF_DoShow) {
                if (!Create_Progress(form, QStringLiteral("LoadSerialFiles"))) {
                    KeepEndMark(Editor);
                    return;
                }
                show = true;
                const TEditProgress kind = IsPlural ? (c.C_WordWrap ? fpPluralRead_WordWrap : fpPluralRead)
                                                    : (c.C_WordWrap ? fpDividedRead_WordWrap : fpDividedRead);
                form->StartProgress(Editor->GetEditControl(), c.C_CurrentFileName, QString(), info.SF_FileSize, 1,
                                    true, true, kind, uint8_t(Editor->GetUndoType()));
            }
            d.UseSerialFilesInfo = &info;
            // The joined size stands in C_TotalFileSize during the read only. As total is declared
            // after the guard it is destroyed first, so the old size is back before the file is
            // closed.
            TKeepValue<int64_t> total(c.C_TotalFileSize, info.SF_FileSize);
            Open_OpenFile(Editor);
            if (!Editor->LoadAllFile(c.C_CurrentFileName, c.C_CurrentCharCode, 0, CtrlCodeSet,
                                     c.C_IsInvalidLineEndCode, 0, -1, show, form))
                c.C_OpenError = true;
            SetLinesInfoFromFile(Editor);
        } else {
            KeepEndMark(Editor);
        }
        if (!changing) FinishLoad(Editor, cursor);
    } catch (const std::exception& e) {
        // Whatever was read before the failure is not the file: the document counts as not loaded.
        c.C_OpenError = true;
        KeepEndMark(Editor);
        if (!ReportNoRoom(Editor, c.C_CurrentFileName, e))
            ReportError(Editor, QStringLiteral("LoadSerialFiles"), e);
    }
}

bool WorkFilesExists(TCustomEditor* Editor)
{
    if (!Editor || !Editor->FCommon) return false;
    const TCommonData& c = *Editor->FCommon;
    const QDir main(c.C_MainUseWorkDir);
    // Tests from cheap to costly: the undo files and the three state files must all be there
    // before any block file is counted.
    for (TUndoDataType k : {udUndoEditType, udUndoEditSize, udUndoEditInfo, udUndoSaveInfo})
        if (!QFileInfo(GetUndoFileName(Editor, k, 0)).isFile()) return false;
    for (const char* name : {"FileInfo.dat", "ListInfo.wrk", "Option.wrk"})
        if (!QFileInfo(main.filePath(QLatin1String(name))).isFile()) return false;
    int32_t listCount = 0;
    try {
        const TM_MemIniFile ini(main.filePath(QStringLiteral("FileInfo.dat")));
        // A missing ListCount gives 0, as does a file that cannot be read, and then the count of
        // block files can no longer fail the test.
        listCount = ini.ReadInteger(QStringLiteral("DataInfo"), QStringLiteral("ListCount"), 0);
    } catch (const std::exception& e) {
        ReportError(Editor, QStringLiteral("WorkFilesExists"), e);
        listCount = 0;
    }
    // The block files lie in numbered sub-folders of the document's work folders (the first is the
    // main one); a document given no list of them keeps its blocks below the main work folder.
    QStringList roots = c.C_UseWorkDirs.mid(0, c.C_UseWorkDirCount > 0 ? c.C_UseWorkDirCount : -1);
    if (roots.isEmpty()) roots << c.C_MainUseWorkDir;
    int64_t count = 0;
    for (const QString& root : roots) {
        const QDir dir(root);
        // Only files directly inside a sub-folder count; those lying in the work folder itself,
        // such as FileInfo.dat, do not.
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            count += QDir(dir.filePath(sub)).entryList(QDir::Files | QDir::Hidden | QDir::System).size();
    }
    // Surplus files are accepted and only numbers are compared: with ListCount 12, folders holding
    // 5 and 8 files pass with 13.
    return count >= listCount;
}

// Refusals all return 0: a target in use, an encoding outside the text ones, or no selection. The
// target is checked for use before GetFileCharCode looks into it.
int64_t SaveAsFileSel(TCustomEditor* Editor, bool More, bool Divided, uint8_t CtrlCodeSet, int32_t LineEndCodeSet,
                      TCharacterCodeType CharCode, const QString& FileName)
{
    if (!Editor || !Editor->FCommon) return 0;
    TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    if (Editor->IsDiskFileUsing(FileName)) return 0;
    // Appending in the automatic encoding takes the target's own; a missing target gives none.
    if (More && CharCode == ccAuto) CharCode = QFileInfo(FileName).isFile() ? GetFileCharCode(FileName) : ccNone;
    if (!IsTextCode(CharCode)) return 0;
    // A folder-search result list writes its selection with its own progress kinds.
    const TFileType kind = c.C_EditorClass == ecDiskSearchList ? ftDiskSearch : ftPlane;
    const int64_t limit = GetUseSaveFileSize(Editor);
    const bool oneFile = DoSaveOneFile(Editor);
    // Stream selections are one run of text, while box and ruler selections are written by a
    // routine of their own; both get the same size limit and file options.
    switch (c.C_SelectType) {
    case stSerial:
    case stLine:
    case stAll:
        return SaveAsFileSelSerial(Editor, CharCode, LineEndCodeSet, CtrlCodeSet, FileName, nullptr, limit, More,
                                   Divided, oneFile, kind);
    case stBox:
    case stHScale:
        return SaveAsFileSelBox(Editor, CharCode, LineEndCodeSet, CtrlCodeSet, FileName, nullptr, limit, More,
                                Divided, oneFile, kind);
    default:
        return 0;
    }
}

bool SaveAs(TCustomEditor* Editor, const QString& FileName)
{
    if (!Editor || !Editor->FCommon) return false;
    TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    // A copy under another name (a clone) leaves the document's own file as it was, and so its
    // changed state.
    const bool wasNamed = c.C_FileNamed;
    // Taken before SaveAsFile, which can change the document's name and its named state. The names
    // are compared as plain strings, so another spelling of the same path counts as a copy.
    const bool ownFile = wasNamed && FileName == c.C_CurrentFileName;
    Editor->SaveAsFile(c.C_CurrentCharCode, -1, 3, FileName, true);
    // The first save of an unnamed document counts as saving the document itself, not a copy.
    if (ownFile || !wasNamed) return FinishSaveCommand(Editor);
    const bool saved = c.C_FileSaved;
    // FinishSaveCommand is not run for a copy, so the signal has to be cleared here.
    c.C_FileSaved = false;
    return saved;
}

bool SaveMenu(TCustomEditor* Editor)
{
    if (!Editor || !Editor->FCommon) return false;
    TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    if (c.C_FileNamed)
        Editor->SaveAsFile(c.C_CurrentCharCode, -1, 3, c.C_CurrentFileName, true);
    else
        SaveAsMenu(Editor);
    // Runs after a cancelled dialog too. The result of SaveAsMenu is not needed, since C_FileSaved
    // tells whether anything was written.
    return FinishSaveCommand(Editor);
}

bool SaveAsMenu(TCustomEditor* Editor)
{
    if (!Editor || !Editor->FCommon) return false;
    TCommonData& c = *Editor->FCommon;
    try {
        Editor->SetCurLineToStrMass();
        TFileDialogAnswer answer;
        // The current name and encoding go in as the starting answer, so the dialog has them to
        // offer.
        answer.FileName = c.C_CurrentFileName;
        answer.CharCode = c.C_CurrentCharCode;
        const auto& ask = FileDialogHost().AskSaveName;
        const bool chosen = ask && ask(Editor, answer);
        Editor->repaint();
        if (!chosen) return false;
        if (answer.FileName != c.C_CurrentFileName) c.C_ChangedFileName = answer.FileName;
        if (QWidget* parent = Editor->GetParentEditor()) parent->update();
        const bool wasNamed = c.C_FileNamed;
        Editor->SaveAsFile(answer.CharCode, answer.LineEndCodeSet, answer.CtrlCodeSet, answer.FileName, true);
        // Only read and not cleared: SaveMenu passes the same flag on to FinishSaveCommand, which
        // would take a good save for a failed one if it were reset here.
        const bool saved = c.C_FileSaved;
        // Only a document without a name takes the chosen one here, and only after the save
        // succeeded.
        if (saved && !wasNamed) c.C_CurrentFileName = answer.FileName;
        // A document that was never saved stays unnamed until a save under the new name succeeded.
        if (!saved && !wasNamed) c.C_FileNamed = false;
        return saved;
    } catch (const std::exception& e) {
        ReportError(Editor, QStringLiteral("SaveAsMenu"), e);
        return false;
    }
}

void InsertFileMenu(TCustomEditor* Editor, bool IsSerial)
{
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsReadOnly || OverLimit_CurOverCharX(Editor, true)) return;
    try {
        TFileDialogAnswer answer;
        bool chosen = false;
        {
            // FileInserting is set while the dialog is open and drops at the end of this block,
            // also after an exception; it is therefore down again before InsertFile starts.
            TAtExit release{[] { EditorsDatas().FileInserting = false; }};
            EditorsDatas().FileInserting = true;
            const auto& ask = FileDialogHost().AskInsertFile;
            chosen = ask && ask(Editor, IsSerial, answer);
            Editor->repaint();
        }
        // A file whose encoding could not be told is not inserted.
        if (chosen && IsTextCode(answer.CharCode))
            InsertFile(Editor, answer.FileName, answer.CharCode, IsSerial, answer.CtrlCodeSet,
                       answer.LineEndCodeSet);
    } catch (const std::exception& e) {
        ReportError(Editor, QStringLiteral("InsertFileMenu"), e);
    }
}

void InsertFile(TCustomEditor* Editor, const QString& FileName, TCharacterCodeType CharCode, bool IsSerial,
                uint8_t CtrlCodeSet, int32_t LineEndCodeSet)
{
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    try {
        TSerialFilesInfo list;
        // The single file is wrapped in a list of one entry, the form in which PasteFile takes its
        // sources.
        list.SF_SerialFiles.push_back({FileName, CharCode, LineEndCodeSet});
        TKeepValue<TFileInsertType> insertType(c.C_FileInsertType, fitSingle);
        // The insert type and the shared RawTextReading switch hold for this insert only. Both
        // keepers live inside the try block, so the old values are back before the handler shows
        // its message.
        TKeepValue<bool> inserting(CharCodesSwitches().RawTextReading, true);
        PasteFile(Editor, CharCode, LineEndCodeSet, IsSerial, &list, FileName, CtrlCodeSet);
    } catch (const std::exception& e) {
        ReportError(Editor, QStringLiteral("InsertFile"), e);
    }
}

// ---- the pane's methods of the same names ----

void TCustomEditor::LoadAsFile(const QString& FileName, TCharacterCodeType CharCode, int64_t ReadSize,
                               int64_t AOffSet, bool IsInvalidLineEndCode, uint8_t CtrlCodeSet,
                               int32_t LineEndCodeSet)
{
    ::LoadAsFile(this, FileName, CharCode, ReadSize, AOffSet, IsInvalidLineEndCode, CtrlCodeSet, LineEndCodeSet);
}
void TCustomEditor::LoadAsFile_Single(const QString& FileName, TCharacterCodeType CharCode,
                                      bool IsInvalidLineEndCode, uint8_t CtrlCodeSet, int32_t LineEndCodeSet)
{
    ::LoadAsFile_Single(this, FileName, CharCode, IsInvalidLineEndCode, CtrlCodeSet, LineEndCodeSet);
}
void TCustomEditor::LoadSerialFiles(const std::vector<TSerialFilesListInfo>* SerialFiles, uint8_t CtrlCodeSet,
                                    bool IsPlural)
{
    ::LoadSerialFiles(this, SerialFiles, CtrlCodeSet, IsPlural);
}
// The leading :: is needed in these methods: inside the class the plain name finds the member,
// which hides the free function.
void TCustomEditor::NewFile() { ::NewFile(this); }
bool TCustomEditor::WorkFilesExists() { return ::WorkFilesExists(this); }
int64_t TCustomEditor::SaveAsFileSel(bool More, bool Divided, uint8_t CtrlCodeSet, int32_t LineEndCodeSet,
                                     TCharacterCodeType CharCode, const QString& FileName)
{
    return ::SaveAsFileSel(this, More, Divided, CtrlCodeSet, LineEndCodeSet, CharCode, FileName);
}
bool TCustomEditor::SaveAs(const QString& FileName) { return ::SaveAs(this, FileName); }
bool TCustomEditor::SaveMenu() { return ::SaveMenu(this); }
bool TCustomEditor::SaveAsMenu() { return ::SaveAsMenu(this); }
void TCustomEditor::InsertFileMenu(bool IsSerial) { ::InsertFileMenu(this, IsSerial); }
void TCustomEditor::InsertFile(const QString& FileName, TCharacterCodeType CharCode, bool IsSerial,
                               uint8_t CtrlCodeSet, int32_t LineEndCodeSet)
{
    ::InsertFile(this, FileName, CharCode, IsSerial, CtrlCodeSet, LineEndCodeSet);
}
