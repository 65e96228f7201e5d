/*
 * Turns the clipboard, a list of files or a string into one TPasteSource and inserts it at the
 * caret, either as a stream or as a box. The entry points do their own checks and selection
 * handling, then go to PasteTextSerial or PasteTextBox. Both of those flush the current line, note
 * the caret and document sizes, insert, and then place the caret and repaint from the noted
 * values. The panes work on shared state in TCommonData, so flags changed for a paste are held by
 * scope objects that restore them on every exit.
 */
#include "Editors_Paste.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <exception>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_BoxPaste.h"
#include "Editors_InsertSerial.h"
#include "Editors_LineEdited.h"
#include "Editors_MassOpe.h"
#include "Editors_Record.h"
#include "Editors_SelDelete.h"
#include "Editors_UndoFiles.h"
#include "Editors_EditKeys.h"
#include "Editors_LineBuffer.h"
#include "M_FileNames.h"
#include "M_Files.h"
#include "M_Msgs.h"
#include "M_SysUtils.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_Keys.h"
#include "foundation/OwnWorkFolders.h"

namespace {

// Sets a flag for a scope and puts its old value back.
template <typename T> struct Keep {
    // A reference to the flag itself, so the flag must outlive the Keep. Nested Keeps on one flag
    // unwind in reverse order, each putting back the value it found.
    T& ref;
    T old;
    Keep(T& r, T v) : ref(r), old(r) { ref = v; }
    ~Keep() { ref = old; }
    // A copy would write the old value back a second time, possibly after the flag had been
    // changed again.
    Keep(const Keep&) = delete;
    Keep& operator=(const Keep&) = delete;
};

// Pairs ChangeWorkingCursor with RestoreCursor for one pane, so early returns and exceptions also
// restore the cursor. It keeps the pane it was given, even when the paste goes on in another one.
struct WorkingCursor {
    TCustomEditor* e;
    explicit WorkingCursor(TCustomEditor* editor) : e(editor) { ChangeWorkingCursor(e); }
    ~WorkingCursor() { RestoreCursor(e); }
    WorkingCursor(const WorkingCursor&) = delete;
    WorkingCursor& operator=(const WorkingCursor&) = delete;
};

// A file list alone does not count as a source: FileName must name its first file as well. A
// journal range counts only with a positive length.
bool HasSource(const TPasteSource& s) {
    return !s.Text.isEmpty() || !s.FileName.isEmpty() || (s.UndoFile && s.UndoLen > 0);
}

// The caret a paste left goes on in the column of the multi-column view that shows its line; that
// pane then keeps the caret's x for vertical moves.
void OfferNextColumn(TCustomEditor* e) {
    // After the move the current pane may no longer be e, so it is asked for again instead of
    // running AfterMove on e.
    if (e->MoveCurrentWindow()) AfterMove(e->CurrentEditor());
}

} // namespace

void InsertClipboard(TCustomEditor* Editor, bool Serial, int32_t LineEndCodeSet, uint8_t CtrlCodeSet) {
    // The clipboard exists only under a QGuiApplication; with a plain core application, or none,
    // the paste does nothing.
    QClipboard* clipboard =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard) return;
    TCommonData& c = *Editor->FCommon;
    // Declared before the other scope objects and therefore destroyed last: CaretPosChanged runs
    // once the flags and the cursor are back, and also after the early returns below.
    struct Notify {
        TCustomEditor* e;
        ~Notify() { e->CaretPosChanged(); }
    } notify{Editor};
    if (c.C_IsReadOnly || OverLimit_CurOverCharX(Editor, true)) return;
    Start_ReEdit(Editor);
    // Must stay alive until the paste is done, because source.Text is only a view into this
    // string.
    const QString text = clipboard->text();
    // Noted before SelDelete, since the decision about DoEdit_Continue comes after the deletion.
    const bool hadSelection = c.C_SelectType != stNone;
    if (hadSelection) SelDelete(Editor, false);
    if (text.isEmpty()) return;
    if (hadSelection && Editor->CouldUndo() && !c.C_IsReadOnly) DoEdit_Continue(Editor);
    WorkingCursor working(Editor);
    Keep<TFileInsertType> insertType(c.C_FileInsertType, fitClipboard);
    Keep<bool> pasting(EditorsDatas().TextPasting, true);
    Keep<bool> inserting(c.C_Inserting, true);
    TPasteSource source;
    source.CharCode = ccUTF16LE_BOM;
    source.LineEndCodeSet = LineEndCodeSet;
    source.CtrlCodeSet = CtrlCodeSet;
    source.Text = text;
    if (Serial)
        PasteTextSerial(Editor, source);
    else
        PasteTextBox(Editor, source);
}

void SerialPaste(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    InsertClipboard(Editor, true, ALineEndCodeSet, ACtrlCodeSet);
}

void BoxPaste(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    InsertClipboard(Editor, false, ALineEndCodeSet, ACtrlCodeSet);
}

// The leading :: selects the free function; the plain name would find this member, which takes no
// editor argument.
void TCustomEditor::SerialPaste(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    ::SerialPaste(this, ALineEndCodeSet, ACtrlCodeSet);
}

void TCustomEditor::BoxPaste(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    ::BoxPaste(this, ALineEndCodeSet, ACtrlCodeSet);
}

// Checks the first file before touching the document, so a refused file leaves the selection as it
// was. Only FileName is checked here, not the later entries of FilesList.
void PasteFile(TCustomEditor* Editor, TCharacterCodeType CharCode, int32_t LineEndCodeSet, bool Serial,
               TSerialFilesInfo* FilesList, const QString& FileName, uint8_t CtrlCodeSet) {
    TCommonData& c = *Editor->FCommon;
    const QFileInfo first(FileName);
    const size_t count = FilesList ? FilesList->SF_SerialFiles.size() : 1;
    if (!first.isFile()) {
        DoMessageBeep(0x40);
        MessageDlgCenterPos(GetMsg_Dir_FileName(FileName) + QStringLiteral("は存在しません。"), mtError,
                            mbOKOnly, mbOK, Editor->GetEditControl());
        return;
    }
    // An empty first file is refused only when it is the sole one. With three files listed, count
    // is 3 and the paste goes on, since the others may hold data.
    if (first.size() == 0 && count <= 1) {
        DoMessageBeep(0x40);
        MessageDlgCenterPos(GetMsg_Dir_FileName(FileName) +
                                QStringLiteral("は存在しますが、データがありません。"),
                            mtError, mbOKOnly, mbOK, Editor->GetEditControl());
        return;
    }
    Start_ReEdit(Editor);
    if (c.C_SelectType != stNone) {
        SelDelete(Editor, false);
        if (Editor->CouldUndo() && !c.C_IsReadOnly) DoEdit_Continue(Editor);
    }
    WorkingCursor working(Editor);
    // No file attribute is changed to read the files.
    Keep<bool> pasting(EditorsDatas().TextPasting, true);
    // Declared outside the if because FilesList, and through it source, may point to it until the
    // paste has finished.
    TSerialFilesInfo single;
    if (!FilesList) {
        single.SF_SerialFiles.push_back({FileName, CharCode, LineEndCodeSet});
        FilesList = &single;
    }
    TPasteSource source;
    source.CharCode = CharCode;
    source.LineEndCodeSet = LineEndCodeSet;
    source.CtrlCodeSet = CtrlCodeSet;
    source.FileName = FileName;
    source.FilesList = FilesList;
    if (Serial)
        PasteTextSerial(Editor, source);
    else
        PasteTextBox(Editor, source);
    Editor->CaretPosChanged();
}

// The text goes through a file so that it takes the same route as a file paste. The order matters:
// remove a leftover file, arm the removal, write, check the size, then paste.
void PasteStr(TCustomEditor* Editor, const QString& Text, bool Serial) {
    TCommonData& c = *Editor->FCommon;
    QString dir = c.C_MainUseWorkDir;
    if (!dir.endsWith(u'/')) dir += u'/';
    const QString temp = dir + WorkFolderNames::TempPasteStr;
    const QString cannotDelete = temp + QStringLiteral("\r\n") +
                                 QStringLiteral("このファイルを削除できません。") + QStringLiteral("\r\n") +
                                 QStringLiteral("手動で削除した後、もう一度実行してください。");
    // A leftover that cannot be deleted stops the paste before anything in the document changes.
    if (QFileInfo::exists(temp) && !QFile::remove(temp)) {
        ErrorMsg(cannotDelete, Editor->GetEditControl());
        return;
    }
    // Armed before the file is written, so a partly written file is removed too. It is destroyed
    // after the paste has returned, when the file is no longer needed.
    struct Remove {
        QString name;
        ~Remove() { QFile::remove(name); }
    } remove{temp};
    StrToFile(temp, Text);
    // UTF-16 without a byte order mark takes exactly two bytes per QChar: "abc" must give 6 bytes,
    // and a surrogate pair counts as two units and gives 4.
    if (QFileInfo(temp).size() != 2 * int64_t(Text.size())) {
        // A text that did not reach the file whole is not pasted in part.
        ErrorMsg(temp + QStringLiteral("\r\n") + QStringLiteral("このファイルに書き込めませんでした。"),
                 Editor->GetEditControl());
        return;
    }
    TSerialFilesInfo list;
    list.SF_SerialFiles.push_back({temp, ccUTF16LE, -1});
    Keep<bool> pasting(EditorsDatas().TextPasting, true);
    TPasteSource source;
    source.CharCode = ccUTF16LE;
    source.LineEndCodeSet = -1;
    source.CtrlCodeSet = 3;
    source.FileName = temp;
    source.FilesList = &list;
    Keep<bool> insert(c.C_InsertKey, true);
    if (Serial)
        PasteTextSerial(Editor, source);
    else
        PasteTextBox(Editor, source);
}

void PasteStrSerial(TCustomEditor* Editor, const QString& Text) {
    PasteStr(Editor, Text, true);
}

void PasteTextSerial(TCustomEditor* Editor, const TPasteSource& Source) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    // Asked only when changes can be undone and the confirm option is set. Any answer but Yes adds
    // both 7F options to the shared set, and this function does not take them out again.
    if (e->CouldUndo() && c.C_DoChange_CRLF_Set.Contains(crlfPaste_Confirm)) {
        const QString question = QStringLiteral(
            "貼り付け：[CR-LF] 変換方法\r\n\r\n[CR-LF]はCRLFに変換しますか?\r\n\r\n[はい]ならば、\r\n   "
            "CRLFに変換します。\r\n[いいえ]、[キャンセル]ならば、\r\n   変換しません。");
        if (MessageDlgCenterPos(question, mtConfirmation, mbYesNo, mbYes, e) != mrYes)
            c.C_DoChange_CRLF_Set.Include(crlfPaste_Use_7F).Include(crlfPaste_DoNotChange_7F);
        Delay(200);
    }
    // The report is dropped here; a caller that needs it calls DoPasteTextSerial itself.
    TPasteRecord record;
    DoPasteTextSerial(e, Source, record);
}

// Works in three stages: settle the pane and caret, insert under a try, then place, repaint and
// record whatever was inserted. Record is reset first, so a source with nothing to paste leaves
// Offset at -1.
void DoPasteTextSerial(TCustomEditor* Editor, const TPasteSource& Source, TPasteRecord& Record) {
    Editor->SetCurLineToStrMass();
    Record = TPasteRecord{};
    if (!HasSource(Source)) return;
    WorkingCursor working(Editor);
    EditSelectBlock(Editor);
    // Fetched after EditSelectBlock, so that the rest works on the pane that is current by then.
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    Keep<bool> insertMode(c.C_InsertKey, true);
    c.C_NoIncreaseEditing = false;
    if (!c.C_SelectDropping) Start_ReEdit(e);
    ModifyInsertCurLine(e, true, false);
    e->SetCurLineToStrMass();

    // The positions are read only after the current line has been prepared and flushed, so they
    // describe the document that the insertion meets.
    const int64_t offset = c.C_CurCharIndex;
    const int32_t over = c.C_CurOverCharX;
    const int64_t oldLastChar = c.C_LastCharIndex;
    // The caret index includes the columns beyond the line's end, so offset - over is the real
    // insertion point: index 15 with 5 columns over inserts at 10. toEnd counts the characters
    // behind that point, which the paste does not change.
    const int64_t toEnd = c.C_LastCharIndex - (offset - over);
    const int64_t oldLastLine = c.C_LastLine, oldLastReturn = c.C_LastReturnCharY;
    const int64_t row = c.C_CurCharY;
    const int32_t mass = c.C_CurMassIndex;
    Record.Kind = offset - over < c.C_LastCharIndex ? 0 : (over == 0 ? 1 : 2);
    Record.Offset = offset;

    if (e->CouldUndo() && !c.C_SelectDropping) SetCurLineEdited(e, 1);
    int32_t lastMass = mass;
    int64_t returnLines = 0, remaining = 0;
    TChange_CRLFs crlf;
    // Holds an exception until the document and the view agree again; it is thrown on at the very
    // end.
    std::exception_ptr failure;
    try {
        DoLoadMassInfo(e, mass);
        AddCurrentUsingStrMasses(&c);
        // A pasted text ends at its first NUL; a text the journal gives back is taken whole, as the
        // document held it.
        InsertTextSerialA(e, Source.CharCode, Source.LineEndCodeSet, Source.CtrlCodeSet, Source.Text,
                          Source.FileName, Source.FilesList, Source.UndoFile, Source.UndoLen, offset - over,
                          mass, c.C_CurMassLine, c.C_CurMassReturnCharY, c.C_CurMassCharIndexA, lastMass,
                          returnLines, remaining, Source.UndoFile == nullptr, crlf);
    } catch (...) {
        failure = std::current_exception();
    }
    // The rest runs also after a failure: the text inserted so far is placed, shown and recorded.
    e->ModifyStrMassSerial(mass, mass);
    if (c.C_DoQuickWordWrap) e->InvalidateEditors();
    c.C_TextChanged = false;
    c.C_LastLineChanged = c.C_LastLine != oldLastLine;
    c.C_LastReturnChanged = c.C_LastReturnCharY != oldLastReturn;
    // The caret goes back to its place before the paste first, because the repaint below starts
    // from the row information of that position.
    SetCurCharIndexB(e, offset, over);
    e->SetCurInfo();
    if (c.C_WordWrap) ModifyCurCharIndex(e, 0, c.C_LastReturnCharY - oldLastReturn, true);
    // A caret below the last line would start the repaint too low, so the smaller row is taken:
    // row 12 in a text whose last line was 10 starts at 10.
    e->Finalize_Invalid(std::min(row, oldLastLine), c.C_LastLine, oldLastLine, c.C_CurReturnCharY,
                        c.C_LastReturnCharY - oldLastReturn);
    if (e->CouldUndo() && c.C_CursorOption.Contains(coPasteBackwardCursor)) {
        // The end of the pasted text is found from the back. With 100 characters, the caret at 40
        // and 25 pasted, toEnd is 60 and the caret goes to 125 - 60 = 65. The journal step
        // receives the old position.
        SetCurCharIndexB(e, c.C_LastCharIndex - toEnd, 0);
        DoEdit_MoveCurCharIndex(e, offset, over, etPasteBackward);
    } else if (!c.C_WordWrap) {
        SetCurCharIndexB(e, offset, over);
    }
    AfterMove(e);
    e->CaretPosChanged();
    OfferNextColumn(e);
    // Filled in before the rethrow, so the caller also learns how much a failed paste added.
    Record.Growth = c.C_LastCharIndex - oldLastChar;
    Record.Flag = crlf.ToRaw();
    if (failure) std::rethrow_exception(failure);
}

// Follows the same stages as the stream paste, but inserts row by row at one x position. Word wrap
// is tested before anything is flushed or deleted.
void PasteTextBox(TCustomEditor* Editor, const TPasteSource& Source) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_WordWrap) {
        DoBeep();
        return;
    }
    Editor->SetCurLineToStrMass();
    if (!HasSource(Source)) return;
    WorkingCursor working(Editor);
    EditSelectBlock(Editor);
    TCustomEditor* e = Editor->CurrentEditor();
    // Held for the whole box paste, whereas the stream paste clears this flag.
    Keep<bool> noIncrease(c.C_NoIncreaseEditing, true);
    if (!c.C_SelectDropping) Start_ReEdit(e);
    ModifyInsertCurLine(e, true, false);
    e->SetCurLineToStrMass();
    const int64_t offset = c.C_CurCharIndex;
    const int32_t over = c.C_CurOverCharX;
    const int64_t firstRow = c.C_CurCharY;
    const int64_t oldLastLine = c.C_LastLine, oldLastReturn = c.C_LastReturnCharY;
    // The left edge is kept as an x position and not as a character index, since the same x can
    // fall on a different character in each row.
    const int32_t boxX = GetPosX(e, c.C_CurCharX, c.C_CurCharY, true);
    int32_t mass = c.C_CurMassIndex;
    // PasteTextBoxA moves row on to the last row it pasted and counts the rows in lines; both are
    // used after the insertion.
    int64_t row = c.C_CurCharY, lines = 0;
    std::exception_ptr failure;
    try {
        DoLoadMassInfo(e, mass);
        AddCurrentUsingStrMasses(&c);
        PasteTextBoxA(e, Source.CharCode, Source.LineEndCodeSet, Source.CtrlCodeSet, Source.Text,
                      Source.FileName, Source.FilesList, Source.UndoFile, Source.UndoLen, mass, row, lines,
                      true);
    } catch (...) {
        failure = std::current_exception();
    }
    // The rest runs also after a failure: the rows pasted so far are shown and the caret placed.
    c.C_LastLineChanged = c.C_LastLine != oldLastLine;
    c.C_LastReturnChanged = c.C_LastReturnCharY != oldLastReturn;
    SetCurCharIndexB(e, offset, over);
    e->SetCurInfo();
    e->Finalize_Invalid(firstRow, c.C_LastLine, oldLastLine, c.C_CurReturnCharY,
                        c.C_LastReturnCharY - oldLastReturn);
    // With no row pasted, for instance after an early failure, the caret stays where it was and no
    // move is journalled.
    if (lines > 0 && e->CouldUndo() && c.C_CursorOption.Contains(coPasteBackwardCursor)) {
        // The box's last row at its left edge (its end when the row is shorter).
        SetCurCharIndexB(e, GetCharIndex(e, GetCharX(e, boxX, row), row), 0);
        DoEdit_MoveCurCharIndex(e, offset, over, etPasteBackward);
    }
    AfterMove(e);
    e->CaretPosChanged();
    OfferNextColumn(e);
    if (failure) std::rethrow_exception(failure);
}
