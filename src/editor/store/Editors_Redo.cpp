/*
 * Replays undone journal steps by running the editing routines again with the values the journal
 * kept. Redo bars nested calls and hands over to RedoA, which finds the step's framing, lowers
 * C_UndoCount and lets a handler apply it; _RedoA then continues with following steps that form
 * one action with it. State passes through the pane's TCommonData: C_PreEditType names the step
 * just done, C_Undone tells how the journal positions stand. A handler has to leave the info
 * position at the end of its step, and has to take from the redo stack just what the undo pushed
 * for it, or later steps read wrong bytes.
 */
#include "Editors_Redo.h"

#include <QFile>
#include <algorithm>

#include "Editors.h"
#include "Editors_LineEdited.h"
#include "Editors_Record.h"
#include "Editors_Undo.h"
#include "Editors_UndoFiles.h"
#include "M_SysUtils.h"
#include "editor/editing/Editors_BlockEdit.h"
#include "editor/editing/Editors_BoxPaste.h"
#include "editor/editing/Editors_CharConv.h"
#include "editor/editing/Editors_BookMark.h"
#include "editor/editing/Editors_BoxDelete.h"
#include "editor/editing/Editors_EditKeys.h"
#include "editor/editing/Editors_LineBuffer.h"
#include "editor/editing/Editors_LineTop.h"
#include "editor/editing/Editors_Paste.h"
#include "editor/editing/Editors_SelDelete.h"
#include "editor/editing/Editors_TrailBlanks.h"
#include "editor/editing/Editors_SelectDrop.h"
#include "editor/editing/Editors_Search.h"
#include "Search_Datas.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_Keys.h"
#include "editor/view/Editors_Select.h"
#include "platform/BinaryIO.h"

namespace {

TCommonData& Com(TCustomEditor* e) {
    return *e->FCommon;
}

// Takes one UTF-16 unit off the redo stack, low byte first: the bytes 0x42, 0x30 give 0x3042.
char16_t PopUnit(TCustomEditor* e) {
    const QByteArray b = PopRedoStack(e, 2);
    return char16_t(uint8_t(b[0]) | (uint8_t(b[1]) << 8));
}

// The type bytes can span several files, so the end is reached only in the last file with the
// position at or past its size. With two files, index 0 is never the end; index 1 at position 10
// of 10 is.
bool AtJournalEnd(const TCommonData& c) {
    return !(c.C_UndoEditTypeFileIndex < c.C_UndoEditTypeFileCount - 1 ||
             (c.C_UndoEditTypeFileIndex == c.C_UndoEditTypeFileCount - 1 &&
              c.C_UndoEditTypeFilePos < c.C_UndoEditTypeFileSize));
}

// ---------------------------------------------------------------- handlers

void Redo_FirstEdit(TCustomEditor* e) {
    SetFirstEdit(e, true);
}

// The info is two 12-byte pairs, each an 8-byte character index and a 4-byte overhang; the caret
// goes to the second pair, the place it had moved to.
void Redo_MoveCursor(TCustomEditor* e) {
    TCommonData& c = Com(e);
    // A selection that the preceding step put back is dropped before the caret leaves it.
    if (c.C_PreEditType == etSelect) CancelSelecting(e);
    if (c.C_PreEditType == etMoveCursor && c.C_Undone) {
        // The undo left the info after the step: its new position is the last 12 bytes.
        Seek_EditInfo(e, -12);
    } else {
        // Here the info position is at the step's start, so the pair the caret came from is read
        // past first.
        ReadStepInfo(e, 12);
    }
    const QByteArray b = ReadStepInfo(e, 12);
    Do_MoveCursor(e, I64At(b, 0), I32At(b, 8));
}

void Redo_MoveCurCharIndex(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, 24);
    e->SetCurLineToStrMass();
    // The overhang counts columns past the line end and is part of the stored index, so
    // subtracting it gives a real text position: 105 with overhang 5 becomes 100. The clamp then
    // keeps the caret inside the text if that is shorter, so with a last index of 90 it lands on
    // 90.
    MoveCurCharIndex(e, std::clamp<int64_t>(I64At(b, 12) - I32At(b, 20), 0, c.C_LastCharIndex), 0, 1);
    c.C_PreEditType = c.C_DoEditType;
}

// The typed unit is not in the info; it comes off the redo stack and goes through the normal key
// path. C_InsertKey is set outright, not held for the call, so insert mode stays on afterwards.
void Redo_KeyPress(TCustomEditor* e) {
    TCommonData& c = Com(e);
    char16_t ch = PopUnit(e);
    c.C_InsertKey = true;
    KeyPress(e, ch);
    c.C_PreEditType = etKeyPress;
}

void Redo_KeyPressOverWrite(TCustomEditor* e) {
    TCommonData& c = Com(e);
    // The info is read just to get past it; the unit to write again is on the redo stack.
    ReadStepInfo(e, c.C_DoEditSize);
    const char16_t ch = PopUnit(e);
    c.C_InsertKey = false;
    InsertStr(e, QString(QChar(ch)), false, true);
    c.C_PreEditType = etKeyPressOverWrite;
}

// The popped unit is the line-end code the new line had. It stands in for C_UseLineEndCode during
// the call, so the redone line end does not depend on the pane's present setting, which comes back
// at the end of the block.
void Redo_Return(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const char16_t code = PopUnit(e);
    {
        TKeepValue<bool> insert(c.C_InsertKey, true);
        TKeepValue<char16_t> lineEnd(c.C_UseLineEndCode, code);
        ReturnKey(e, Qt::NoModifier);
    }
    c.C_PreEditType = etReturn;
}

// Swaps the single unit before the stored index for a CRLF line end. With index 50, the range 49
// to 50 is deleted and the new code is inserted at 49. The first info byte is not needed here.
void Redo_Change_CRLF(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, 9);
    const int64_t index = I64At(b, 1);
    CaretTo(e, index - 1, 0);
    DeleteSelStr(e, index - 1, index, stSerial, etChange_CRLF, false, false);
    InsertCurLine(e, QString(QChar(LEC_CRLF)), true, true, true);
    c.C_PreEditType = etChange_CRLF;
}

void Redo_Tab(TCustomEditor* e) {
    TCommonData& c = Com(e);
    // The byte is the number of spaces the tab was written as, and 0 means a real tab character: 4
    // inserts four spaces, 0 inserts "\t".
    const int32_t n = uint8_t(ReadStepInfo(e, 1)[0]);
    TKeepValue<bool> insert(c.C_InsertKey, true);
    InsertStr(e, n > 0 ? QString(n, u' ') : QStringLiteral("\t"), true, true);
    c.C_PreEditType = etTab;
}

// The info gives just the length, a 16-bit count of work-code units at offset 2; the indent string
// itself lies on the redo stack in the work code and is converted back before it is inserted.
void Redo_Indent(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, 4);
    const int32_t w = plat::BinaryReader(QByteArrayView(b.mid(2, 2))).U16();
    const int64_t bytes =
        c.C_WorkFileCharCode == ccUTF8 || c.C_WorkFileCharCode == ccShift_JIS ? w : 2 * int64_t(w);
    const QString s = FromWorkCode(e, PopRedoStack(e, bytes));
    TKeepValue<bool> insert(c.C_InsertKey, true);
    InsertStr(e, s, true, true);
    c.C_PreEditType = etIndent;
}

// The bytes of N work-code units.
int64_t WorkCodeBytes(const TCommonData& c, int64_t n) {
    // UTF-8 and Shift_JIS are counted in single bytes, other codes in 2-byte units: a count of 3
    // is 3 bytes in UTF-8 and 6 in a 2-byte code.
    return c.C_WorkFileCharCode == ccUTF8 || c.C_WorkFileCharCode == ccShift_JIS ? n : 2 * n;
}

// The 4-byte length Back bytes before the info position gets the string's length in characters
// again (the undo held its work-code length there).
void RestoreImeLength(TCustomEditor* e, int32_t back, const QString& s) {
    const TCommonData& c = Com(e);
    // With 2-byte units the field is left as it stands. In UTF-8, two kana were held as 6 while
    // the step was undone and become 2 again here, which is the form a later undo meets.
    if (c.C_WorkFileCharCode != ccUTF8 && c.C_WorkFileCharCode != ccShift_JIS) return;
    QByteArray field;
    plat::BinaryWriter(field).I32(int32_t(s.size()));
    RewriteStepInfo(e, back, field);
}

// The committed string of the step with info B, popped from the redo stack (the length at the
// start of the info becoming its length in characters again).
QString PopCommit(TCustomEditor* e, const QByteArray& b) {
    const int32_t w = I32At(b, 0);
    // A commit step without text is treated as a damaged journal, before the length is used to pop
    // the stack.
    if (w <= 0) UndoJournalDamaged(e);
    const QString s = FromWorkCode(e, PopRedoStack(e, WorkCodeBytes(Com(e), w)));
    // The length field opens the info, so it lies the whole info size behind the current position.
    // This holds only while the caller has read the info to its end and not moved since.
    RestoreImeLength(e, int32_t(b.size()), s);
    return s;
}

// The committed string comes off the redo stack and is inserted at the caret, the caret after it.
void Redo_KeyIme(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, c.C_DoEditSize);
    if (b.size() < 4) UndoJournalDamaged(e);
    const QString s = PopCommit(e, b);
    c.C_InsertKey = true;
    InsertStr(e, s, true, true);
    ScrollToCaretRow(e);
    c.C_PreEditType = etKeyIme;
}

// The committed string comes off the redo stack and is written over the text at the caret again.
void Redo_KeyImeOverWrite(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, c.C_DoEditSize);
    if (b.size() < 8) UndoJournalDamaged(e);
    const int32_t l = I32At(b, 4);
    if (l < 0) UndoJournalDamaged(e);
    // The same sum decides whether the replaced text was stored in the info or spilled, so both
    // sides must agree on it. In UTF-8 a length of 65527 gives 65535 and is still inline; 65528 is
    // spilled, and offset 8 then holds a range instead of text.
    if (8 + WorkCodeBytes(c, l) > kMaxStepInfoSize) {
        // The replaced text lies in UndoData: its next data goes after it again.
        TUndoFileInfo2 range;
        if (!UndoFileInfo2FromBytes(b, 8, range)) UndoJournalDamaged(e);
        SetUndoFileInfo2(e, udUndoData, range, false);
    }
    const QString s = PopCommit(e, b);
    c.C_InsertKey = false;
    InsertStr(e, s, false, true);
    ScrollToCaretRow(e);
    c.C_PreEditType = etKeyImeOverWrite;
}

// Replays the key itself with no modifier. The key routine works out from the text whether one
// unit or a pair goes, so the caret must already stand where the undo left it.
void Redo_Delete(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const TEditType t = c.C_DoEditType;
    ReadStepInfo(e, c.C_DoEditSize);
    TKeepValue<bool> insert(c.C_InsertKey, true);
    if (t == etBackSpace || t == etBackSpace2)
        BackSpaceKey(e, Qt::NoModifier);
    else
        DeleteKey(e, Qt::NoModifier);
    c.C_PreEditType = t;
}

// The key routine joins the lines again; the joined line is then marked as edited. The line buffer
// goes to its block before the mark is set, and the caret's line data is taken anew after it.
void Redo_DeleteReturn(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const TEditType t = c.C_DoEditType;
    TKeepValue<bool> insert(c.C_InsertKey, true);
    if (t == etBackSpaceReturn)
        BackSpaceKey(e, Qt::NoModifier);
    else
        DeleteKey(e, Qt::NoModifier);
    ReadStepInfo(e, 1);
    e->SetCurLineToStrMass();
    SetLineEdited(e, c.C_CurCharY, c.C_CurMassIndex, c.C_CurMassLine, true, 1);
    e->SetCurInfo();
    c.C_PreEditType = t;
}

// Pastes again from the insert data file, where the undone text was kept, rather than from the
// clipboard. The info holds the index at 0, its overhang at 8, the CRLF set at 20, the file place
// at 21 and the length at 37, 45 bytes in all.
void Redo_PasteSerial(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const TEditType t = c.C_DoEditType;
    const QByteArray b = ReadStepInfo(e, c.C_DoEditSize);
    // The overwrite kinds change no text here; reading their info past is their whole replay.
    if (t != etInsertSerial) {
        c.C_PreEditType = t;
        return;
    }
    if (b.size() < 45) UndoJournalDamaged(e);
    const int64_t index = I64At(b, 0);
    const int32_t over = I32At(b, 8);
    const uint8_t crlfSet = uint8_t(b[20]);
    TUndoFileInfo place;
    UndoFileInfoFromBytes(b, 21, place);
    const int64_t count = I64At(b, 37);
    ChangeWorkingCursor(e);
    TAtExit restore{[e] { RestoreCursor(e); }};
    TKeepValue<bool> insert(c.C_InsertKey, true);
    CaretTo(e, index - over, 0);
    // CaretTo has gone to the real text position; this adds the overhang again if one is pending
    // in C_MoveOverCharX.
    Redo_MoveCurCharIndexA(e, index - over);
    c.C_InsertDataFileIndex = place.UndoFileIndex;
    OpenUndoFileB(e, udInsert, place.UndoFilePos);
    {
        // The file is closed when the block ends, also if the paste throws, and so before the
        // truncation below.
        TAtExit close{[&c] { FileClose(&c, c.C_InsertDataFile); }};
        TKeepValue<plat::EnumSet<TDoChange_CRLF_Type, 1>> crlf(
            c.C_DoChange_CRLF_Set, plat::EnumSet<TDoChange_CRLF_Type, 1>::FromRaw(crlfSet));
        TPasteSource src;
        src.CharCode = c.C_WorkFileCharCode;
        src.UndoFile = c.C_InsertDataFile;
        src.UndoLen = count;
        TPasteRecord rec;
        DoPasteTextSerial(e, src, rec);
    }
    // The text is back in the document, so its copy is dropped: the place returns to where the
    // copy began, which reading may have moved, and the file is cut there. Cutting before the
    // paste had finished would destroy its source.
    c.C_InsertDataFileInfo = place;
    c.C_InsertDataFileIndex = place.UndoFileIndex;
    c.C_InsertDataFilePos = place.UndoFilePos;
    TruncateUndoFile(e, udInsert);
    c.C_PreEditType = t;
}

void Redo_CutOverFileEnd(TCustomEditor* e) {
    ReadStepInfo(e, 8);
    Com(e).C_PreEditType = etCutOverFileEnd;
}

// Deletes the range between the indexes at 0 and 8 again. The 32-byte place of the deleted text
// starts at 24, hence the minimum of 56 bytes.
void Redo_DeleteSerial(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const TEditType t = c.C_DoEditType;
    const QByteArray b = ReadStepInfo(e, c.C_DoEditSize);
    if (b.size() < 56) UndoJournalDamaged(e);
    const int64_t a = I64At(b, 0), bIndex = I64At(b, 8);
    TUndoFileInfo2 range;
    UndoFileInfo2FromBytes(b, 24, range);
    // The deleted text still lies in this range from the first time, so new data has to go on
    // after it. A dragged selection keeps its text in its own data kind.
    SetUndoFileInfo2(e, t == etSelectDropDeleteSerial ? udSelectDrop : udDelete, range, false);
    c.C_CalcFlag = 1;
    CaretTo(e, a, 0);
    DeleteSelStr(e, a, bIndex, stSerial, t, t == etTrimSerial, true);
    AfterMove(e);
    c.C_PreEditType = t;
}

// Opens a drag. While C_UndoSelectDropping is set, RedoA keeps chaining, so the delete and the
// paste of one drag come back with a single redo.
void Redo_SelectDropBegin(TCustomEditor* e) {
    TCommonData& c = Com(e);
    SetUndoFileInfo2(e, udSelectDrop, c.C_SelectDropFileInfo, false);
    c.C_UndoSelectDropping = true;
    c.C_PreEditType = etSelectDropBegin;
}

// Closes the drag and takes back the use count from the info. The place of the dragged text is put
// after C_SelectDropFileInfo again, as at the start.
void Redo_SelectDropEnd(TCustomEditor* e) {
    TCommonData& c = Com(e);
    c.C_SelectDropFileUseCount = I32At(ReadStepInfo(e, 4), 0);
    SetUndoFileInfo2(e, udSelectDrop, c.C_SelectDropFileInfo, false);
    c.C_UndoSelectDropping = false;
    c.C_PreEditType = etSelectDropEnd;
}

void Redo_OverLineEnd(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, 13);
    const int64_t index = I64At(b, 1);
    const int32_t l = I32At(b, 9);
    // A fill below the old end: the rows added with it come back first (the caret stands on the
    // last of them).
    if (index > c.C_LastCharIndex && c.C_CurCharY > c.C_LastLine) AddLastLines(e);
    // The index is checked after the rows are added, because an index past the old end is valid
    // once they exist.
    if (l < 0 || index < 0 || index > c.C_LastCharIndex) UndoJournalDamaged(e);
    QString fill;
    // 13 fixed bytes and 2 per character have to fit the size field: 32761 characters make 65535
    // and are inline, 32762 make 65537, so the info holds a 32-byte range instead.
    if (13 + 2 * int64_t(l) > kMaxStepInfoSize) {
        TUndoFileInfo2 r;
        UndoFileInfo2FromBytes(ReadStepInfo(e, 32), 0, r);
        const QByteArray raw = ReadSpilledInfo(e, r);
        fill = QString(reinterpret_cast<const QChar*>(raw.constData()), raw.size() / 2);
    } else {
        const QByteArray raw = ReadStepInfo(e, 2 * int64_t(l));
        fill = QString(reinterpret_cast<const QChar*>(raw.constData()), raw.size() / 2);
    }
    CaretTo(e, index, 0);
    InsertCurLine(e, fill, true, true, false);
    c.C_PreEditType = etOverLineEnd;
}

// Reads the number of rows added below the old end and at most moves the caret; no text is
// inserted here. With C_LastLine at 10 and a count of 3, the row is 13.
void Redo_OverFileEnd(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, 5);
    const int32_t l = I32At(b, 1);
    if (l < 0) UndoJournalDamaged(e);
    // With the caret kept past the line end it still stands on the last of the added rows; otherwise
    // it goes to the start of that row. The fill that follows makes the rows exist again.
    if (c.C_WordWrap || !c.C_CursorOption.Contains(coOverLineEndAtUndo)) {
        const int64_t row = c.C_LastLine + l;
        if (c.C_CurCharY != row) MoveCurrentA(e, 0, row);
    }
    c.C_PreEditType = etOverFileEnd;
}

// Moves just the write place of the line marks to the end of what this step saved, so that later
// marks do not overwrite it.
void Redo_LineInfo(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const TEditType t = c.C_DoEditType;
    const QByteArray b = ReadStepInfo(e, t == etLineInfoA ? 48 : 32);
    const int64_t count = I64At(b, 8);
    TUndoFileInfo first, second;
    UndoFileInfoFromBytes(b, 16, first);
    if (t == etLineInfoA) {
        UndoFileInfoFromBytes(b, 32, second);
        c.C_LineInfoDataFileIndex = second.UndoFileIndex;
        c.C_LineInfoDataFilePos = second.UndoFilePos;
    } else {
        c.C_LineInfoDataFileIndex = first.UndoFileIndex;
        // The marks take one bit each, rounded up to whole bytes: a count of 17 takes 2 bytes and
        // 1 more for the rest, 3 in all.
        c.C_LineInfoDataFilePos = first.UndoFilePos + count / 8 + (count % 8 > 0 ? 1 : 0);
    }
    c.C_PreEditType = t;
}

void Redo_Continue(TCustomEditor* e) {
    TCommonData& c = Com(e);
    c.C_UndoWorking = false;
    c.C_PreEditType = etContinue;
}

// Brackets can nest, which is why a count is kept beside the flag. For begin, begin, end, end it
// runs 1, 2, 1, 0: the inner end clears C_UndoEditing, but the count of 1 keeps RedoA chaining
// until the outer end.
void Redo_EditBegin(TCustomEditor* e) {
    TCommonData& c = Com(e);
    c.C_UndoEditing = true;
    c.C_RedoEditCount += 1;
    c.C_PreEditType = etEditBegin;
}

void Redo_EditEnd(TCustomEditor* e) {
    TCommonData& c = Com(e);
    c.C_UndoEditing = false;
    if (c.C_RedoEditCount > 0) c.C_RedoEditCount -= 1;
    c.C_PreEditType = etEditEnd;
}

// Writes the replacement over the hit at the caret, both texts coming from the step's info. The
// caret without its overhang must be the start of the hit.
void Redo_SearchReplace(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const TSearchReplaceStep st = ReadSearchReplaceStep(e);
    // The text length before the replacement is noted, because ModifySelectRange needs it to
    // adjust a selection once the length has changed.
    const int64_t preLast = c.C_LastCharIndex;
    const int64_t at = c.C_CurCharIndex - c.C_CurOverCharX;
    const int32_t r = int32_t(st.ReplaceStr.size());
    if (c.C_SearchObject && SearchRangeHost().ReplacedShown)
        SearchRangeHost().ReplacedShown(c.C_SearchObject, true, at, r);
    DrawReplaceStrA(e, ReplaceRangeAt(e, at, st.ReplacedStr, st.ReplaceStr));
    // A forward search ends after the new text, a backward one at its start: a 5-character
    // replacement at 40 leaves the caret at 45 or 40.
    CaretTo(e, st.Forward ? at + r : at, 0);
    // The undo also left the replacement on the redo stack. It is not needed from there, but must
    // come off, or the next step would pop it as its own text.
    PopRedoStack(e, 2 * int64_t(r));
    if (c.C_SelectType != stNone) ModifySelectRange(e, c.C_SelectType, preLast);
    c.C_PreEditType = etSearchReplace;
}

void Redo_SearchReplaceAll(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const TEditType t = c.C_DoEditType;
    const TSearchReplaceAllStep st = ReadSearchReplaceAllStep(e);
    ChangeWorkingCursor(e);
    TAtExit restore{[e]() { RestoreCursor(e); }};
    int64_t caret = c.C_CurCharIndex - c.C_CurOverCharX;
    if (SearchJournalHost().ReplayReplaceAll) SearchJournalHost().ReplayReplaceAll(e, false, caret, st);
    // The log of the run is kept for another undo, so new data in UndoData continues after its
    // range.
    SetUndoFileInfo2(e, udUndoData, st.Range, false);
    CaretTo(e, caret, 0);
    c.C_PreEditType = t;
}

// Passes over a step without replaying it; the whole info is read so that the next step's info
// starts where it should.
void Redo_Skip(TCustomEditor* e) {
    TCommonData& c = Com(e);
    ReadStepInfo(e, c.C_DoEditSize);
    c.C_PreEditType = c.C_DoEditType;
}

// Picks the handler for a step. Cursor moves and selections do not come here: RedoA handles them
// itself, because whether the redo goes on after them depends on their neighbours.
void RedoStep(TCustomEditor* e, TEditType t) {
    switch (t) {
    case etFirstEdit:
        Redo_FirstEdit(e);
        break;
    case etMoveCurCharIndex:
    case etPasteBackward:
        Redo_MoveCurCharIndex(e);
        break;
    case etKeyPress:
        Redo_KeyPress(e);
        break;
    case etKeyPressOverWrite:
        Redo_KeyPressOverWrite(e);
        break;
    case etReturn:
        Redo_Return(e);
        break;
    case etChange_CRLF:
        Redo_Change_CRLF(e);
        break;
    case etTab:
        Redo_Tab(e);
        break;
    case etIndent:
        Redo_Indent(e);
        break;
    case etKeyIme:
        Redo_KeyIme(e);
        break;
    case etKeyImeOverWrite:
        Redo_KeyImeOverWrite(e);
        break;
    case etBackSpace:
    case etDelete:
    case etBackSpace2:
    case etDelete2:
        Redo_Delete(e);
        break;
    case etBackSpaceReturn:
    case etDeleteReturn:
        Redo_DeleteReturn(e);
        break;
    case etInsertSerial:
    case etOverWriteSerial:
    case etSelectDropOverWriteSerial:
        Redo_PasteSerial(e);
        break;
    case etSelectDropInsertSerial: // the paste of a dragged selection
        Redo_SelectDropPasteSerial(e);
        break;
    case etCutOverFileEnd:
        Redo_CutOverFileEnd(e);
        break;
    // box paste
    case etInsertBox:
        Redo_PasteBox(e);
        break;
    case etDeleteLineEndSpace:
    case etDeleteLastEmptyLines:
    case etDeleteSerial:
    case etTrimSerial:
    case etSelectDropDeleteSerial:
        Redo_DeleteSerial(e);
        break;
    case etSelectDropBegin:
        Redo_SelectDropBegin(e);
        break;
    case etSelectDropEnd:
        Redo_SelectDropEnd(e);
        break;
    case etOverLineEnd:
        Redo_OverLineEnd(e);
        break;
    case etOverFileEnd:
        Redo_OverFileEnd(e);
        break;
    case etLineInfo:
    case etLineInfoA:
        Redo_LineInfo(e);
        break;
    case etContinue:
        Redo_Continue(e);
        break;
    case etEditBegin:
        Redo_EditBegin(e);
        break;
    case etEditEnd:
        Redo_EditEnd(e);
        break;
    case etAddBookMark: // bookmarks
        Redo_AddBookMark(e);
        break;
    case etDeleteBookMark:
        Redo_DeleteBookMark(e);
        break;
    case etDeleteBookMarkAll:
    case etDeleteBookMarks:
        Redo_DeleteBookMarks(e);
        break;
    case etDeleteBookMarkOverWrite:
        Redo_DeleteBookMarkOverWrite(e);
        break;
    case etDeleteBox: // box delete
        Redo_DeleteBox(e);
        break;
    case etDeleteSpaceTabs: // blank runs
        Redo_DeleteSpaceTabs(e);
        break;
    case etInsertTabToLineTop: // line-top indents
        Redo_InsertTabToLineTop(e);
        break;
    case etDeleteTabFromLineTop:
        Redo_DeleteTabFromLineTop(e);
        break;
    case etChangeCharType: // character conversion
        Redo_ChangeCharType(e);
        break;
    case etSearchReplace: // replacements
        Redo_SearchReplace(e);
        break;
    case etSearchReplaceAll:
    case etSearchReplaceAllSelect:
        Redo_SearchReplaceAll(e);
        break;
    case etDeleteBookMark_SearchReplace:
        Redo_DeleteBookMark_SearchReplace(e);
        break;
    case etNone:
    case etChange_CRLF_DeleteBox:
        break;
    default:
        // A kind up to etEditEnd without a case still has its info consumed; a larger value
        // touches nothing.
        if (uint8_t(t) <= etEditEnd) Redo_Skip(e);
        break;
    }
}

// A box or column-band step ends with the OptionData place of its layout options and whether the
// step saved them itself.
void ReadSavedBoxOptionsPlace(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, 33);
    UndoFileInfo2FromBytes(b, 0, c.C_OptionDataFileInfo);
    c.C_SavedSelectBoxOption = b[32] != 0;
}

// Whether the box recorded with the layout options at C_OptionDataFileInfo can be drawn under the
// current ones (SetDoDrawSelection drops the selection when not).
bool BoxSelectionDrawable(TCustomEditor* e, TSelectType s) {
    TCommonData& c = Com(e);
    TSelectBoxOptions options;
    // Options the record does not hold are the pane's own.
    options.sboBoxSelectSide = c.C_BoxSelectSide;
    options.sboCursorOption = c.C_CursorOption;
    options.sboEditOption = c.C_EditOption;
    const auto index = c.C_OptionDataFileIndex;
    const auto pos = c.C_OptionDataFilePos;
    // New layout records go on at the file's current end, wherever this one lies.
    TAtExit back{[&c, index, pos] {
        c.C_OptionDataFileIndex = index;
        c.C_OptionDataFilePos = pos;
    }};
    c.C_OptionDataFileIndex = c.C_OptionDataFileInfo.StartFileIndex;
    c.C_OptionDataFilePos = c.C_OptionDataFileInfo.StartFilePos;
    LoadSelectBoxOptions(e, options);
    SetDoDrawSelection(e, s, options);
    return c.C_DoDrawSelection;
}

} // namespace

// Throws away the top N bytes of the redo stack, for a step whose text is had from elsewhere, and
// notes the step as done.
void Truncate_UndoSaveInfoFile(TCustomEditor* Editor, int64_t N, TEditType EditType) {
    PopRedoStack(Editor, N);
    Com(Editor).C_PreEditType = EditType;
}

// Puts the caret past the line end again by the pending overhang: index 100 with 5 pending gives
// 105 with overhang 5. The value is used once and then cleared; under word wrap it is neither used
// nor cleared.
void Redo_MoveCurCharIndexA(TCustomEditor* Editor, int64_t ACharIndex) {
    TCommonData& c = Com(Editor);
    if (c.C_WordWrap || c.C_MoveOverCharX <= 0) return;
    CaretTo(Editor, ACharIndex + c.C_MoveOverCharX, c.C_MoveOverCharX);
    c.C_MoveOverCharX = 0;
}

// Reads a recorded selection: a kind byte, a side byte and fields that depend on the kind. Draw
// decides just whether the selection is made; the reads and the caret moves happen either way, so
// the info position comes out the same.
void Redo_SelectA(TCustomEditor* Editor, TEditType AEditType, bool Draw) {
    TCommonData& c = Com(Editor);
    Editor->SetCurLineToStrMass();
    c.C_DoDrawSelection = true;
    TSelectType s = TSelectType(uint8_t(ReadStepInfo(Editor, 1)[0]));
    // A step that records no selection has no side byte, so reading one would run into the next
    // step.
    const uint8_t side = s != stNone ? uint8_t(ReadStepInfo(Editor, 1)[0]) : 0;
    c.C_PreSelectType = c.C_SelectType;
    switch (s) {
    case stSerial:
    case stLine: {
        const QByteArray b = ReadStepInfo(Editor, 24);
        const int64_t a = I64At(b, 0), z = I64At(b, 12);
        const int32_t ao = I32At(b, 8), zo = I32At(b, 20);
        CaretTo(Editor, a, ao);
        if (Draw) SetSelectRange(Editor, a - ao, z - zo, ao, zo, s, true, false);
        break;
    }
    case stBox: {
        const QByteArray b = ReadStepInfo(Editor, 24);
        const int64_t a = I64At(b, 0), z = I64At(b, 12);
        const int32_t ao = I32At(b, 8), zo = I32At(b, 20);
        c.C_SelStartCharIndex = a;
        c.C_SelStartOverCharX = ao;
        c.C_SelStopCharIndex = z;
        c.C_SelStopOverCharX = zo;
        ReadSavedBoxOptionsPlace(Editor);
        // The caret goes back to the end of the box it stood at.
        const int64_t at = side != 0 ? a : z;
        const int32_t atOver = side != 0 ? ao : zo;
        CaretTo(Editor, at, atOver);
        // With word wrap on, a caret column beyond the wrap length cannot be kept, so the caret
        // falls back to the text position without its overhang.
        if (c.C_WordWrap && c.C_WordWrapLength < c.C_CurCharX) CaretTo(Editor, at - atOver, 0);
        MoveCurrentB(Editor);
        if (Draw && BoxSelectionDrawable(Editor, s)) {
            SetSelectRange(Editor, a, z, ao, zo, stBox, true, false);
            Editor->VScaleInvalidate(c.C_SelStopCharY, std::min(c.C_SelStartCharY, c.C_CurCharY));
            Editor->update();
        } else if (Draw) {
            // The box no longer fits the layout, so SelectChanged below has to report that there
            // is no selection.
            s = stNone;
        }
        break;
    }
    case stHScale: {
        const QByteArray b = ReadStepInfo(Editor, 20);
        const int64_t top = I64At(b, 0);
        const int32_t startX = I32At(b, 8), stopX = I32At(b, 12), over = I32At(b, 16);
        if (top < 0 || top > c.C_LastCharIndex || startX < 0 || stopX < 0 || over < 0)
            UndoJournalDamaged(Editor);
        ReadSavedBoxOptionsPlace(Editor);
        // The caret goes to the top line first, because the column positions below are worked out
        // on the caret's row.
        CaretTo(Editor, top, 0);
        const bool drawable = Draw && BoxSelectionDrawable(Editor, s);
        if (drawable) {
            c.C_SelectType = stHScale;
            c.C_HScaleSelLineTopCharIndex = top;
            c.C_HScaleSelStartCharX = startX;
            c.C_HScaleSelStopCharX = stopX;
            c.C_HScaleSelOverCharX = over;
            c.C_SelStartX = GetPosX(Editor, startX, c.C_CurCharY, false);
            c.C_SelStopX = GetPosX(Editor, stopX, c.C_CurCharY, false);
            SetSelectStartInfo_HScale(Editor, true);
            SetSelectStopInfo_HScale(Editor, true);
            Editor->update();
        } else if (Draw) {
            s = stNone;
        }
        // The caret goes back to the band's stop column on its row.
        if (drawable || !c.C_WordWrap)
            CaretTo(Editor, top + stopX, over);
        else
            CaretTo(Editor, top + stopX - over, 0);
        break;
    }
    case stAll: {
        const QByteArray b = ReadStepInfo(Editor, 12);
        const int64_t a = I64At(b, 0);
        const int32_t ao = I32At(b, 8);
        if (c.C_SelStartCharIndex == 0 && a == 1)
            CaretTo(Editor, 0, 0);
        else
            CaretTo(Editor, a, ao);
        if (Draw) SelectAllA(Editor, true, false);
        break;
    }
    case stHScale_Ruler:
    case stHScale_CSV_Header:
        break;
    default:
        break;
    }
    Editor->SelectChanged(s);
    c.C_PreEditType = AEditType;
    // A refused box has cleared the flag; it is set again so that the refusal does not carry over
    // to later selections.
    c.C_DoDrawSelection = true;
}

// Decides whether a recorded box or column band still covers the same text. Its columns have a
// meaning only under the layout it was made in, so a differing option that shifts columns drops
// the selection. Other kinds are bound to character indexes and pass at once.
void SetDoDrawSelection(TCustomEditor* Editor, TSelectType SelectType, const TSelectBoxOptions& Options) {
    TCommonData& c = Com(Editor);
    c.C_DoDrawSelection = true;
    if (SelectType != stBox && SelectType != stHScale) return;
    bool ok = false;
    try {
        const bool savedWrap = Options.sboShowOption.Contains(soWordWrap);
        // Wrapping must be off on both sides, or on with the same length: 80 against 80 passes, 80
        // against 100 fails. With wrapping off, the stored length does not matter.
        ok = (!savedWrap && !c.C_WordWrap) ||
             (savedWrap && c.C_WordWrap && c.C_WordWrapLength == Options.sboWordWrapLength);
        ok = ok && Options.sboTabString.compare(c.C_TabString, Qt::CaseInsensitive) == 0 &&
             Options.sboBoxSelectSide == c.C_BoxSelectSide;
        ok = ok && Options.sboSpaceCharMethod == c.C_SpaceCharMethod &&
             Options.sboFontName.compare(Editor->FFont.family(), Qt::CaseInsensitive) == 0 &&
             Options.sboFontSize == uint16_t(Editor->FFont.pointSize()) &&
             Options.sboCharSpace == uint16_t(c.C_CharSpace);
        // Just the show options that influence where lines break are compared; a difference in the
        // others leaves the box valid.
        for (TShowOption o : {soProhibit, soWordWrapProhibit, soInWordWrapLineProhibit, soReturnProhibit})
            ok = ok && Options.sboShowOption.Contains(o) == c.C_ShowOption.Contains(o);
        ok = ok && Options.sboCursorOption.Contains(coLeftCursorOnHalfCharWidth) ==
                       c.C_CursorOption.Contains(coLeftCursorOnHalfCharWidth);
        ok = ok && Options.sboLineTopProhibit == c.C_LineTopProhibit &&
             Options.sboLineEndProhibit == c.C_LineEndProhibit;
    } catch (...) {
        ok = false;
    }
    if (!ok) {
        c.C_DoDrawSelection = false;
        SetSelectType(Editor, stNone);
    }
}

// Turns an undone cursor move into a redone one without moving the caret. It lowers C_UndoCount,
// clears C_Undone and notes the move's target as the place where the redo left the caret.
void UndoToRedo_MoveCursor(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = Com(e);
    c.C_Accessed = true;
    if (c.C_UndoCount > 0) c.C_UndoCount -= 1;
    // The undo left the info after the step: its new position is the last 12 bytes.
    if (!Seek_EditInfo(e, -12)) UndoJournalDamaged(e);
    const QByteArray b = ReadStepInfo(e, 12);
    c.C_DoEditType = etMoveCursor;
    c.C_PreEditType = etMoveCursor;
    c.C_Undone = false;
    e->UndoChanged();
    c.C_RedoCharIndex = I64At(b, 0);
    c.C_RedoOverCharX = I32At(b, 8);
    c.C_RedoCursorMoved = false;
    c.C_DidSetPreMovePos = false;
}

// ---------------------------------------------------------------- driver

void Redo(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    if (c.C_Undoing || c.C_Redoing) return;
    c.C_Redoing = true;
    // The flag is cleared on every way out, exceptions included; if it stayed set, further calls
    // would return at once.
    TAtExit clear{[&c] { c.C_Redoing = false; }};
    RedoA(Editor);
    Delay(5);
}

// Goes on to the next step of a chain. C_Undone has to be false so that RedoA reads a new type
// byte instead of the step just done, and C_UndoWorking has to be false because RedoA returns at
// once while it is set.
void _RedoA(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    c.C_PreEditType = c.C_DoEditType;
    c.C_Undone = false;
    c.C_UndoWorking = false;
    RedoA(Editor);
}

// Replays one step and calls itself through _RedoA for the steps that belong to it. Nothing
// happens while a step is running, in a read-only pane or when C_UndoCount is 0.
void RedoA(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = Com(e);
    if (c.C_UndoWorking || c.C_IsReadOnly) return;
    if (RedoingCursorMoved(e)) return;
    // If the caret was moved after the undo, it first goes back to where the undo left it. When
    // that changes its position, this call ends there and no step is replayed.
    if (c.C_DidSetPreMovePos) {
        const int64_t at = c.C_CurCharIndex;
        // The typed line goes to its block before the caret leaves it.
        e->SetCurLineToStrMass();
        SetPreMovePosToCurrent(e);
        // The pane's caret fields (row, column, line buffer) follow the store's caret; a caret that
        // went back is brought into view and drawn there.
        if (at != c.C_CurCharIndex) {
            MoveCurCharIndex(e, c.C_CurCharIndex, c.C_CurOverCharX, 1);
            return;
        }
        SetCurCharIndex(e, c.C_CurCharIndex, c.C_CurOverCharX);
    }
    if (c.C_UndoCount <= 0) return;

    // Notes where the redo leaves the caret on each way out from here on, so that a later caret
    // move can be told from the redo's own.
    TAtExit finish{[&c] {
        c.C_RedoCharIndex = c.C_CurCharIndex;
        c.C_RedoOverCharX = c.C_CurOverCharX;
        c.C_RedoCursorMoved = false;
    }};
    e->ShowAllWindowText();
    const bool edited = CaretLineEdited(e);
    const bool selected = c.C_SelectType != stNone;
    // These three are taken now because the step overwrites them; lastType is the kind before this
    // step, as C_DoEditType is about to change.
    const TEditType lastType = c.C_DoEditType;
    c.C_Accessed = true;

    // After an undo the framing positions are still past the undone step, so its type and size are
    // read backward and the positions stay. In a running redo the next framing is read forward.
    // After an undone cursor move neither is done, and C_DoEditType is used as it stands.
    if (c.C_Undone && c.C_PreEditType != etMoveCursor) {
        TDecFilePos d;
        DecFilePos(e, false, d);
    } else if (!c.C_Undone) {
        uint8_t t = etNone;
        if (!Read_EditType(e, &t, 1)) UndoJournalDamaged(e);
        c.C_DoEditType = TEditType(t);
        c.C_DoEditSize = ReadEditSize(e, t);
    }
    const TEditType t = c.C_DoEditType;
    TEditType next = etNone;
    // Peeks at the following type byte and steps back over it, as the chain rules below need to
    // know it. At the journal's end next stays etNone.
    if (!AtJournalEnd(c)) {
        uint8_t b = etNone;
        if (Read_EditType(e, &b, 1)) {
            next = TEditType(b);
            Seek_EditType(e, -1);
        }
    }
    // A selection made by hand always goes. One left by the preceding step stays only after the
    // kinds listed, whose selection the coming step may still work with.
    if (c.C_ManualSelected)
        CancelSelecting(e);
    else if (lastType != etInsertTabToLineTop && lastType != etDeleteTabFromLineTop &&
             lastType != etSelectDropBegin && lastType != etSelect && lastType != etLineInfo &&
             lastType != etLineInfoA && lastType != etEditBegin)
        CancelSelecting(e);

    if (HasStepHandler(t)) ChangeFileCount(e, t, true);
    if (c.C_UndoCount > 0) c.C_UndoCount -= 1;
    bool chain = false, chained = false;
    {
        c.C_UndoWorking = true;
        TAtExit working{[&c] { c.C_UndoWorking = false; }};
        // Typed kinds go on in the line buffer, so a run of typed characters need not write the
        // line to its block each time; other kinds need the block up to date first.
        if (!IsTypedKind(t)) SetCurLineToStrMassA(e);
        // In the multi-column view the step is replayed by the column that shows the caret.
        e->MoveCurrentWindow();
        e = e->CurrentEditor();
        ChangeWorkingCursor(e);
        TAtExit cursor{[e] { RestoreCursor(e); }};
        if (t != etMoveCursor) c.C_StrMassInfoChanged = true;
        if (t == etMoveCursor) {
            const int64_t at = c.C_CurCharIndex;
            Redo_MoveCursor(e);
            Delay(5);
            c.C_Undone = false;
            c.C_PreEditType = c.C_DoEditType;
            // A move that leaves the caret where it was would look like a redo without effect, so
            // the next step follows at once. A selection after the move belongs to it as well.
            if ((at == c.C_CurCharIndex && next != etNone) || next == etSelect) chained = true;
        } else if (t == etSelect) {
            // Of several selection steps in a row, the later ones are read without being drawn,
            // and the redo goes on unless a drag begins next.
            if (c.C_PreEditType == etSelect) {
                Redo_SelectA(e, etSelect, false);
                c.C_Undone = false;
                c.C_PreEditType = c.C_DoEditType;
                chained = next != etSelectDropBegin;
            } else {
                Redo_SelectA(e, etSelect, true);
                chained = selected;
            }
        } else {
            RedoStep(e, t);
        }
    }
    if (!chained) {
        // Inside a drag or an edit bracket the chain runs on whatever the kind, until the closing
        // step has reset these.
        if (c.C_UndoSelectDropping || c.C_UndoEditing || c.C_RedoEditCount > 0) {
            chain = true;
        } else if (t == etFirstEdit || t == etOverLineEnd || t == etOverFileEnd || t == etLineInfo ||
                   t == etLineInfoA || t == etContinue) {
            chain = true;
        } else if (t == etSelectDropEnd) {
            chain = next == etSelect;
        } else if (t == etEditEnd) {
            chain = next == etContinue;
        } else if (!AtJournalEnd(c)) {
            // These following kinds complete the edit just done: a key press followed by
            // etLineInfo is redone together with it. After a cursor move or a selection, line
            // marks do not pull the redo onward.
            chain = next == etPasteBackward || next == etIndent || next == etContinue ||
                    ((next == etLineInfo || next == etLineInfoA) && t != etMoveCursor && t != etSelect);
        }
    }
    // The count is checked so that a chain stops at the last undone step even if its closing step
    // is not there.
    if ((chain || chained) && c.C_UndoCount > 0) _RedoA(e);

    c.C_Undone = false;
    e->UndoChanged();
    // The caret row's scale is drawn again only if the step changed that line's edited mark.
    if (CaretLineEdited(e) != edited) e->VScaleInvalidate(c.C_CurCharY, c.C_CurCharY);
    // The caret the step left goes on in the column that shows its line.
    e->MoveCurrentWindow();
    e = e->CurrentEditor();
    e->ShowAllWindowText();
    e->UpdateEditors();
    CaretShow(e);
    // A pure cursor move edits nothing, so it leaves the last edited position alone.
    if (t != etMoveCursor) e->SetLastEditedPos();
}
