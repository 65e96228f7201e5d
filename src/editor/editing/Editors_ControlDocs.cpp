/*
 * Works on the document as a whole: replaces its text from a file, puts the caret back at the top,
 * appends bookmarks and closes the journals. Free functions hold the steps that need several
 * calls, and most TEditors methods hand the active pane or FCommon on to them or to the pane. Both
 * ordinary loads end with ResetCurrent, because the caret's old place belongs to the text just
 * replaced.
 */
#include "Editors_ControlDocs.h"

#include <QDateTime>
#include <QFile>

#include "EditorsControl.h"
#include "Editors_BookMark.h"
#include "Editors_FileOpe.h"
#include "Editors_SelDelete.h"
#include "Exceptions.h"
#include "M_Controls.h"
#include "M_DateTimes.h"
#include "foundation/Mireza_Datas.h"
#include "editor/store/Editors_Assist.h"
#include "editor/store/Editors_Record.h"
#include "editor/store/Editors_Undo.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Jump.h"
#include "platform/WinErrors.h"

void ReopenPartFile(TEditors* Editors, const QString& FileName, TCharacterCodeType CharCode,
                    int32_t LineEndCodeSet, uint8_t CtrlCodeSet, bool IsInvalidLineEndCode, int64_t AOffSet,
                    int64_t ReadSize)
{
    TCustomEditor* e = Editors ? Editors->FActiveEditor : nullptr;
    if (!e || !e->FCommon) return;
    TCommonData& c = *e->FCommon;
    {
        // The deletion of the part shown before is not recorded, and the load keeps the state files.
        TKeepValue<bool> reopening(c.C_DoReopenPartFile, true);
        // SelDeleteC works on the selection, so everything is selected first. C_DoReopenPartFile
        // is already true here and goes back when the inner block ends, by return or by exception.
        SelectAllA(e, false, false);
        SelDeleteC(e);
        // The blocks go with their swap files; the end mark stays until the part is read.
        e->ClearAll();
        // Must follow the deletion: undo entries left from the earlier part would refer to text
        // that is gone.
        ResetUndoData(&c);
        c.C_StrMassInfoChanged = true;
        // The pane takes ReadSize before AOffSet, the other way round from this function's
        // parameters. Both are int64_t, so the compiler would not notice a swap.
        e->LoadAsFile(FileName, CharCode, ReadSize, AOffSet, IsInvalidLineEndCode, CtrlCodeSet, LineEndCodeSet);
    }
    // Comes after the inner block, when the reopening flag has been put back. The focus moves to
    // pane 1 unless the active type is already 1.
    if (Editors->FActiveEditorType != 1) ControlSetFocus(Editors->FEditor[1]);
}

void ResetCurrent(TEditors* Editors)
{
    TCustomEditor* e = Editors ? Editors->FActiveEditor : nullptr;
    if (!e || !e->FCommon) return;
    TCommonData& c = *e->FCommon;
    // A row that cannot be the caret's makes the move below count as a change.
    c.C_CurCharX = 0;
    c.C_CurCharY = -1;
    SetCurCharXY(e, 0, 0);
    CalcCaretPosFromChar(e, false);
    MoveCursor(e);
    // Both copies are taken last, once the calls above have put the caret at 0, 0. Taken earlier,
    // they would keep the column and field of the old place.
    e->FFixedPosX = e->FCurrentX;
    c.C_CSV_FixedField = c.C_CSV_CurrentField;
}

// A null Common or C_Lines counts as empty. CharCount includes the end mark, so a document holding
// just "a" gives 2 and is not empty, and two blocks are not taken as empty, whatever they hold.
bool EmptyFile(const TCommonData* Common)
{
    if (!Common || !Common->C_Lines || Common->C_Lines->Count() == 0) return true;
    return Common->C_Lines->Count() == 1 && Common->C_Lines->Get(0)->CharCount == 1;
}

void AddBookMarks(TCommonData* Common, const QString& ABookMarkID, const QString& ABookMarkName,
                  int64_t ABookMarkPos, uint32_t ABookMarkAccess, double ABookMarkCreateTime,
                  double ABookMarkAccessTime)
{
    if (!Common) return;
    // Entry i of each array describes the same bookmark, so the six pushes belong together.
    // C_BookMarkCount is not touched here; it has its own setter, SetBookMarkCount.
    Common->C_BookMarkIDs.push_back(ABookMarkID);
    Common->C_BookMarkNames.push_back(ABookMarkName);
    Common->C_BookMarkPoses.push_back(ABookMarkPos);
    Common->C_BookMarkAccesses.push_back(ABookMarkAccess);
    Common->C_BookMarkCreateTimes.push_back(ABookMarkCreateTime);
    Common->C_BookMarkAccessTimes.push_back(ABookMarkAccessTime);
}

void CloseFiles(TCommonData* Common)
{
    if (!Common) return;
    Common->C_DoCloseFiles = true;
    for (QFile* f : {Common->C_UndoEditTypeFile, Common->C_UndoEditSizeFile, Common->C_UndoEditInfoFile,
                     Common->C_UndoSaveInfoFile}) {
        if (!f || !f->isOpen()) continue;
        // Closing writes out what QFile still buffers, so a full disk may show up only now. That
        // is why the error is read after close() and not before.
        f->close();
        if (f->error() != QFileDevice::NoError)
            throw EFileError(f->fileName() + QStringLiteral("\r\nファイルを閉じられません。\r\n") + f->errorString(),
                             plat::ERROR_IO_DEVICE);
    }
}

// ---- the control's methods ----

void TEditors::LoadAsFile(const QString& FileName, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                          uint8_t CtrlCodeSet, bool IsInvalidLineEndCode, int64_t AOffSet, int64_t ReadSize)
{
    if (!FActiveEditor) return;
    FActiveEditor->LoadAsFile(FileName, CharCode, ReadSize, AOffSet, IsInvalidLineEndCode, CtrlCodeSet,
                              LineEndCodeSet);
    ResetCurrent();
}

void TEditors::LoadSerialFiles(const std::vector<TSerialFilesListInfo>* SerialFiles, uint8_t CtrlCodeSet,
                               bool IsPlural)
{
    if (!FActiveEditor) return;
    FActiveEditor->LoadSerialFiles(SerialFiles, CtrlCodeSet, IsPlural);
    ResetCurrent();
}

void TEditors::ReopenPartFile(const QString& FileName, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                              uint8_t CtrlCodeSet, bool IsInvalidLineEndCode, int64_t AOffSet, int64_t ReadSize)
{
    ::ReopenPartFile(this, FileName, CharCode, LineEndCodeSet, CtrlCodeSet, IsInvalidLineEndCode, AOffSet,
                     ReadSize);
}

void TEditors::InsertFileMenu(bool IsSerial)
{
    if (FActiveEditor) FActiveEditor->InsertFileMenu(IsSerial);
}

// The :: is needed here and in the other methods that share a name with a free function: inside
// the class the plain name finds the member.
void TEditors::ResetCurrent() { ::ResetCurrent(this); }

void TEditors::DoWordWrap(bool IsWordWrap, bool Quiet)
{
    if (FEditor[1]) FEditor[1]->DoWordWrap(IsWordWrap, Quiet);
}

void TEditors::ActiveLine(int64_t ALine)
{
    if (FActiveEditor) Jump(FActiveEditor, ALine);
}

void TEditors::ActiveCharIndex(int64_t ACharIndex)
{
    if (FActiveEditor) JumpCharIndex(FActiveEditor, ACharIndex);
}

bool TEditors::MoveCurrentWindow() { return FActiveEditor && FActiveEditor->MoveCurrentWindow(); }

QWidget* TEditors::GetEditControl() { return isVisible() ? this : MirezaDatas().MainForm.data(); }

void TEditors::AddBookMark(const QString& ABookMarkID, const QString& ABookMarkName)
{
    if (!FActiveEditor) return;
    const double now = DateTimeFromQDateTime(QDateTime::currentDateTime());
    ::AddBookMark(FActiveEditor, ABookMarkID, ABookMarkName, 0, now, now);
}

void TEditors::AddBookMarks(const QString& ABookMarkID, const QString& ABookMarkName, int64_t ABookMarkPos,
                            uint32_t ABookMarkAccess, double ABookMarkCreateTime, double ABookMarkAccessTime)
{
    ::AddBookMarks(FCommon, ABookMarkID, ABookMarkName, ABookMarkPos, ABookMarkAccess, ABookMarkCreateTime,
                   ABookMarkAccessTime);
}

bool TEditors::EmptyFile() { return ::EmptyFile(FCommon); }

void TEditors::CloseFiles() { ::CloseFiles(FCommon); }

void TEditors::MainFormSysCommand(int32_t CmdType)
{
    if (FCommon) FCommon->C_MainFormCmdType = CmdType;
}

void TEditors::ChildFormSysCommand(int32_t CmdType)
{
    if (FCommon) FCommon->C_ChildFormCmdType = CmdType;
}
