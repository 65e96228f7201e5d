/*
 * Takes back edits step by step from a journal kept in files: the kinds of steps, their sizes and
 * their data lie in separate streams, and undo walks them from the end towards the start. UndoA
 * finds the record to take back, runs the handler for its kind, and calls itself again while
 * neighbouring steps belong together. A handler reads the step's info, changes the text through
 * the editing functions, and pushes text that leaves the document on a stack file for redo. They
 * share the state in TCommonData, above all C_DoEditType, the caret index and C_UndoCount against
 * C_RedoCount. Info that fails a handler's checks raises an exception through Damaged.
 */
#include "Editors_Undo.h"

#include <QFile>
#include <algorithm>

#include "Editors.h"
#include "Editors_LineBits.h"
#include "Editors_LineEdited.h"
#include "Editors_Record.h"
#include "Editors_Redo.h"
#include "Editors_Save.h"
#include "Editors_UndoFiles.h"
#include "M_ChangeCharCodes.h"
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
#include "editor/editing/Editors_JournalRange.h"
#include "editor/editing/Editors_Search.h"
#include "Search_Datas.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Select.h"
#include "platform/BinaryIO.h"
#include "platform/Exceptions.h"
#include "platform/WinErrors.h"

namespace {

TCommonData& Com(TCustomEditor* e) {
    return *e->FCommon;
}

// Does not return, because UndoJournalDamaged throws. The handlers can therefore use it as a plain
// check before going on, and the scope guards in the callers still run on the way out.
[[noreturn]] void Damaged(TCustomEditor* e) {
    UndoJournalDamaged(e);
}

// The caret pair of 12 bytes at Offset of B.
void PairAt(const QByteArray& b, int32_t offset, int64_t& index, int32_t& over) {
    // The slice has a name so that it outlives the reader built on it. The pair is an 8-byte index
    // followed by a 4-byte overhang, and the index already includes the overhang: index 45 with
    // over 5 means the line ends at 40.
    const QByteArray part = b.mid(offset, 12);
    plat::BinaryReader r(part);
    index = r.I64();
    over = r.I32();
}

// ---------------------------------------------------------------- handlers

void Undo_FirstEdit(TCustomEditor* e) {
    SetFirstEdit(e, false);
}

// The info holds 24 bytes and undo uses the first 12-byte pair of them. All 24 are read
// nevertheless, so that the journal position ends behind the info.
void Undo_MoveCursor(TCustomEditor* e) {
    const QByteArray b = ReadStepInfo(e, 24);
    int64_t index;
    int32_t over;
    PairAt(b, 0, index, over);
    Do_MoveCursor(e, index, over);
}

void Undo_MoveCurCharIndex(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, 24);
    int64_t index;
    int32_t over;
    PairAt(b, 0, index, over);
    // The line buffer is committed before the caret leaves the line. The index includes the
    // overhang, so its upper bound does too: with a last index of 100 and over 3, an index up to
    // 103 is accepted and a larger one is cut to 103.
    e->SetCurLineToStrMass();
    MoveCurCharIndex(e, std::clamp<int64_t>(index, 0, c.C_LastCharIndex + over), over, 1);
    c.C_PreEditType = c.C_DoEditType;
}

// The typed character is read from in front of the caret and pushed for redo before the backspace
// removes it; the other way round, redo would get the character before it. The journal info is not
// needed, since the text itself still holds the character.
void Undo_KeyPress(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const char16_t ch = e->GetPreChar();
    PushRedoStack(e, QByteArray(reinterpret_cast<const char*>(&ch), 2));
    c.C_InsertKey = true;
    BackSpaceKey(e, Qt::NoModifier);
    c.C_PreEditType = etKeyPress;
}

void Undo_KeyPressOverWrite(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, c.C_DoEditSize);
    if (b.size() < 2) Damaged(e);
    // The replaced UTF-16 unit is stored low byte first: the bytes 42 30 (hex) give the unit 3042.
    const char16_t old = char16_t(uint8_t(b[0]) | (uint8_t(b[1]) << 8));
    const char16_t ch = e->GetPreChar();
    PushRedoStack(e, QByteArray(reinterpret_cast<const char*>(&ch), 2));
    // With insert mode off, the old character overwrites the typed one once the caret stands one
    // position before it. Inserting it instead would leave both characters on the line.
    c.C_InsertKey = false;
    e->SetCurLineToStrMass();
    SetCurCharIndex(e, c.C_CurCharIndex - 1, 0);
    InsertStr(e, QString(QChar(old)), false, false);
    c.C_PreEditType = etKeyPressOverWrite;
}

void Undo_Return(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const char16_t ch = e->GetPreChar();
    PushRedoStack(e, QByteArray(reinterpret_cast<const char*>(&ch), 2));
    {
        // Insert mode is forced just for the backspace, which joins the two lines by removing the
        // line end. The line-end code was pushed before this, because it can no longer be read
        // from the text afterwards.
        TKeepValue<bool> insert(c.C_InsertKey, true);
        BackSpaceKey(e, Qt::NoModifier);
    }
    c.C_PreEditType = etReturn;
}

void Undo_Change_CRLF(TCustomEditor* e) {
    TCommonData& c = Com(e);
    // The info is the old line-end code in one byte followed by the 8-byte index behind that line
    // end. A line end counts as a single character position whatever its code, so the range from
    // index - 1 to index covers it and the indexes behind it stay the same after the exchange.
    const QByteArray b = ReadStepInfo(e, 9);
    const char16_t old = uint8_t(b[0]);
    const int64_t index = I64At(b, 1);
    // The changed line end lies just before the index: delete it and put the old code back.
    CaretTo(e, index - 1, 0);
    DeleteSelStr(e, index - 1, index, stSerial, etChange_CRLF, false, false);
    InsertCurLine(e, QString(QChar(old)), true, true, true);
    c.C_PreEditType = etChange_CRLF;
}

void Undo_Tab(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, 1);
    // The info tells how many characters the tab step inserted, and one backspace is sent for
    // each. A stored 0 still removes one character.
    const int32_t n = std::max<int32_t>(1, uint8_t(b[0]));
    TKeepValue<bool> insert(c.C_InsertKey, true);
    for (int32_t i = 0; i < n; ++i)
        BackSpaceKey(e, Qt::NoModifier);
    c.C_PreEditType = etTab;
}

// Removes the indent before the caret and then undoes the step before it as well, since an indent
// follows another edit. The 4-byte info has two 2-byte fields: the length in UTF-16 units, and at
// offset 2 the length in work-code units, which is filled in here so that redo knows how much to
// take from the stack.
void Undo_Indent(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, 4);
    const int32_t l = plat::BinaryReader(QByteArrayView(b.left(2))).U16();
    if (l <= 0 || l > c.C_CurCharIndex) Damaged(e);
    QString s;
    e->GetPreString(l, s);
    if (s.size() != l) Damaged(e);
    const QByteArray w = ToWorkCode(e, s);
    QByteArray field;
    plat::BinaryWriter(field).U16(uint16_t(WorkCodeUnits(e, w)));
    RewriteStepInfo(e, 2, field);
    PushRedoStack(e, w);
    DeleteSelStr(e, c.C_CurCharIndex - l, c.C_CurCharIndex, stSerial, etIndent, false, true);
    // UndoA returns at once while C_UndoWorking is set, and it goes past the record just undone
    // only when C_Undone is set. Both must be changed before the nested call, which then undoes
    // the step in front of the indent.
    c.C_Undone = true;
    c.C_UndoWorking = false;
    UndoA(e);
}

// The 4-byte length at the start of the info, rewritten with the work-code length of Text.
void RewriteImeLength(TCustomEditor* e, int32_t back, const QByteArray& text) {
    // In the other work codes one unit is one UTF-16 unit, so the length already stored is right
    // and the journal is left alone. In UTF-8 a three-byte character counts as 3 where the step
    // had 1.
    if (Com(e).C_WorkFileCharCode != ccShift_JIS && Com(e).C_WorkFileCharCode != ccUTF8) return;
    QByteArray field;
    plat::BinaryWriter(field).I32(int32_t(WorkCodeUnits(e, text)));
    RewriteStepInfo(e, back, field);
}

// The committed string of N units before the caret goes to the redo stack in the work code (the
// length at the start of the step's info of InfoSize bytes becoming its work-code length) and off
// the caret's line.
void TakeCommitBack(TCustomEditor* e, int32_t infoSize, int32_t n) {
    // The text is fetched before it is deleted, and a shorter result than asked for means that
    // journal and document no longer agree. The info is rewritten while the journal position still
    // stands at its end, which is the point RewriteImeLength counts back from.
    QString s;
    e->GetPreString(n, s);
    if (s.size() != n) Damaged(e);
    const QByteArray w = ToWorkCode(e, s);
    RewriteImeLength(e, infoSize, w);
    PushRedoStack(e, w);
    DeleteCurLineStr(e, n);
}

// The committed string before the caret comes off the line onto the redo stack.
void Undo_KeyIme(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, c.C_DoEditSize);
    if (b.size() < 4) Damaged(e);
    // The length must be positive and must not exceed C_WrapCharX; anything else is treated as
    // damage before the text is touched.
    const int32_t n = I32At(b, 0);
    if (n <= 0 || n > c.C_WrapCharX) Damaged(e);
    c.C_InsertKey = true;
    TakeCommitBack(e, int32_t(b.size()), n);
    ScrollToCaretRow(e);
    c.C_PreEditType = etKeyIme;
}

// The replaced text of an input-method overwrite as the step holds it (in the info, or in
// UndoData when it was too long for the info).
QString ImeOverWrittenText(TCustomEditor* e, const QByteArray& b, int32_t l) {
    // The length L counts work-code units, so it takes L bytes in UTF-8 and Shift_JIS and 2 * L
    // otherwise. The 8 bytes in front are the two lengths of the step: L = 10 in UTF-16 needs 20
    // bytes and an info of 28. Once that sum exceeds kMaxStepInfoSize, the info holds a range in
    // UndoData instead of the text.
    const TCharacterCodeType code = Com(e).C_WorkFileCharCode;
    const int64_t bytes = code == ccUTF8 || code == ccShift_JIS ? int64_t(l) : 2 * int64_t(l);
    if (l < 0) Damaged(e);
    if (8 + bytes > kMaxStepInfoSize) {
        int32_t at = 8;
        TUndoFileInfo2 range;
        if (!UndoFileInfo2FromBytes(b, at, range)) Damaged(e);
        const QString s = FromWorkCode(e, ReadJournalRange(e, udUndoData, range));
        // A step recorded after this undo writes its data from here.
        SetUndoFileInfo2(e, udUndoData, range, true);
        return s;
    }
    if (b.size() < 8 + bytes) Damaged(e);
    return FromWorkCode(e, b.mid(8, bytes));
}

// The committed string goes to the redo stack and the text it replaced comes back, the caret
// before it.
void Undo_KeyImeOverWrite(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, c.C_DoEditSize);
    if (b.size() < 8) Damaged(e);
    const int32_t n = I32At(b, 0), l = I32At(b, 4);
    if (n <= 0 || n > c.C_WrapCharX) Damaged(e);
    // The committed string must leave the line before the old text comes in, so that the old text
    // lands where the string began. An empty old text is normal, for instance when the input went
    // past the end of the line, and nothing is inserted then.
    const QString old = ImeOverWrittenText(e, b, l);
    c.C_InsertKey = false;
    TakeCommitBack(e, int32_t(b.size()), n);
    if (!old.isEmpty()) InsertStr(e, old, true, false);
    ScrollToCaretRow(e);
    c.C_PreEditType = etKeyImeOverWrite;
}

// Serves backspace and delete alike. The kinds ending in 2 hold two UTF-16 units, which go back in
// one insertion. The last argument of InsertStr puts the caret behind the text for the backspace
// kinds and leaves it in front for the delete kinds, which is where it stood before the key.
void Undo_Delete(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const TEditType t = c.C_DoEditType;
    const int32_t units = t == etBackSpace2 || t == etDelete2 ? 2 : 1;
    const QByteArray b = ReadStepInfo(e, 2 * units);
    QString s;
    for (int32_t i = 0; i < units; ++i)
        s += QChar(char16_t(uint8_t(b[2 * i]) | (uint8_t(b[2 * i + 1]) << 8)));
    TKeepValue<bool> insert(c.C_InsertKey, true);
    InsertStr(e, s, true, t == etBackSpace || t == etBackSpace2);
    c.C_PreEditType = t;
}

void Undo_DeleteReturn(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const TEditType t = c.C_DoEditType;
    // One byte carries both the code and the marks: 4 is CR, 8 is LF, neither is CRLF; 1 is the
    // edited mark of the upper line and 2 that of the lower. A value of 6 brings back a CR with
    // the upper line unmarked and the lower one marked.
    const uint8_t flags = uint8_t(ReadStepInfo(e, 1)[0]);
    const char16_t code = flags & 4 ? LEC_CR : (flags & 8 ? LEC_LF : LEC_CRLF);
    e->SetCurLineToStrMass();
    InsertCurLine(e, QString(QChar(code)), true, false, true);
    e->SetCurLineToStrMass();
    // The marks are set after the line end is inserted, because the lower line does not exist
    // before. The caret stands before the line end here, so one position further is the start of
    // the lower line, and SetLineEdited works on the caret's line. A backspace leaves the caret
    // there; a delete takes it back.
    SetLineEdited(e, c.C_CurCharY, c.C_CurMassIndex, c.C_CurMassLine, (flags & 1) != 0, 1);
    const int64_t at = c.C_CurCharIndex;
    SetCurCharIndex(e, at + 1, 0);
    SetLineEdited(e, c.C_CurCharY, c.C_CurMassIndex, c.C_CurMassLine, (flags & 2) != 0, 1);
    if (t != etBackSpaceReturn) SetCurCharIndex(e, at, 0);
    e->SetCurInfo();
    c.C_PreEditType = t;
}

// Fields of a serial paste step, as the recorder wrote them.
struct PasteInfo {
    // The first three fields locate the pasted text: it starts at index - over and runs for count
    // positions. With index 10, over 2 and count 5 that is 8 up to 13.
    int64_t index = 0;
    int32_t over = 0;
    int64_t count = 0;
    TUndoFileInfo2 overWrite;
    int64_t written = 0, wrote = 0;
    uint8_t overFlag = 0, crlfSet = 0;
    TUndoFileInfo2 drop;
    int64_t dropLen = 0;
    // Undo fills these two in: the place in InsertData where it saved the pasted text, and the
    // length written there.
    TUndoFileInfo place;
    int64_t placeCount = 0;
    int32_t placeOffset = 0; // where the undo's place and count start in the info
};

PasteInfo ReadPasteInfo(TCustomEditor* e, const QByteArray& b, TEditType t) {
    PasteInfo p;
    const bool over = t == etOverWriteSerial || t == etSelectDropOverWriteSerial;
    // The smallest info: 20 bytes for the pair and the count, 49 more for an overwrite (a 32-byte
    // range, two 8-byte numbers and a flag), one byte for crlfSet and 24 for place and count. A
    // plain insertion therefore needs 45 bytes and its placeOffset is 21.
    const int32_t need = 20 + (over ? 49 : 0) + 1 + 24;
    if (b.size() < need) Damaged(e);
    PairAt(b, 0, p.index, p.over);
    p.count = I64At(b, 12);
    int32_t o = 20;
    if (over) {
        UndoFileInfo2FromBytes(b, o, p.overWrite);
        p.written = I64At(b, o + 32);
        p.wrote = I64At(b, o + 40);
        p.overFlag = uint8_t(b[o + 48]);
        o += 49;
    }
    p.crlfSet = uint8_t(b[o]);
    o += 1;
    p.placeOffset = o;
    // A drop paste long enough for it ends in a 32-byte range and an 8-byte length, 40 bytes in
    // place of the 24 of place and count.
    if (b.size() >= o + 40 && (t == etSelectDropInsertSerial || t == etSelectDropOverWriteSerial)) {
        UndoFileInfo2FromBytes(b, o, p.drop);
        p.dropLen = I64At(b, o + 32);
    } else {
        UndoFileInfoFromBytes(b, o, p.place);
        p.placeCount = I64At(b, o + 16);
    }
    if (p.count < 0 || p.count > Com(e).C_LastCharIndex + 1 + p.count) Damaged(e);
    return p;
}

void Undo_PasteSerial(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const TEditType t = c.C_DoEditType;
    if (t != etInsertSerial) {
        // Overwrite and drop pastes come with their editing commands.
        ReadStepInfo(e, c.C_DoEditSize);
        c.C_PreEditType = t;
        return;
    }
    const QByteArray b = ReadStepInfo(e, c.C_DoEditSize);
    const PasteInfo p = ReadPasteInfo(e, b, t);
    if (p.index - p.over + p.count > c.C_LastCharIndex) Damaged(e);
    // The caret is moved to the start of the pasted text, saved from there and then deleted. The
    // saving has to come first, since the document is the only source this handler uses for the
    // text redo will need.
    ChangeWorkingCursor(e);
    TAtExit restore{[e] { RestoreCursor(e); }};
    TKeepValue<bool> insert(c.C_InsertKey, true);
    CaretTo(e, p.index - p.over, 0);
    // The pasted text goes to the end of InsertData, where its redo finds it again.
    QFile*& f = c.C_InsertDataFile;
    OpenUndoFileB(e, udInsert, -1);
    TUndoFileInfo place{c.C_InsertDataFileIndex, f->size()};
    int64_t written = 0;
    {
        TAtExit close{[&c] {
            // The size is noted while the file is still open, as the end of the written data;
            // C_InsertDataFileInfo below is built from this value and so must be set after the
            // block has ended.
            c.C_InsertDataFilePos = c.C_InsertDataFile ? c.C_InsertDataFile->size() : 0;
            FileClose(&c, c.C_InsertDataFile);
        }};
        f->seek(place.UndoFilePos);
        written = SaveSerialFile(e, f, p.count, 0, p.crlfSet == 0, sfInsert);
    }
    QByteArray fill = UndoFileInfoBytes(place);
    plat::BinaryWriter(fill).I64(written);
    // The 24 bytes written replace the reserved tail of the info. For a plain insertion of 45
    // bytes the step back is 45 - 21 = 24, so the position ends at the end of the info again.
    RewriteStepInfo(e, int32_t(b.size() - p.placeOffset), fill);
    c.C_InsertDataFileInfo = {c.C_InsertDataFileIndex, c.C_InsertDataFilePos};
    DeleteSelStr(e, p.index - p.over, p.index - p.over + p.count, stSerial, t, false, false);
    CaretTo(e, p.index - p.over, 0);
    e->CaretPosChanged();
    c.C_PreEditType = t;
}

void Undo_CutOverFileEnd(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const int64_t index = I64At(ReadStepInfo(e, 8), 0);
    // The index is checked against the text before CutLast removes what follows it.
    if (index < 0 || index > c.C_LastCharIndex) Damaged(e);
    CutLast(e, index);
    c.C_PreEditType = etCutOverFileEnd;
}

// Pastes the deleted text back from its data file at the index where it was taken out. The info is
// three 8-byte numbers (a, b, count) and a 32-byte range, 56 bytes, and the two kinds that delete
// blanks or empty lines at an end add a 4-byte n.
void Undo_DeleteSerial(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const TEditType t = c.C_DoEditType;
    const bool withN = t == etDeleteLineEndSpace || t == etDeleteLastEmptyLines;
    const QByteArray b = ReadStepInfo(e, c.C_DoEditSize);
    if (b.size() < 56 + (withN ? 4 : 0)) Damaged(e);
    const int64_t a = I64At(b, 0), bIndex = I64At(b, 8), count = I64At(b, 16);
    TUndoFileInfo2 range;
    UndoFileInfo2FromBytes(b, 24, range);
    const int32_t n = withN ? I32At(b, 56) : 0;
    if (a < 0 || a > c.C_LastCharIndex || count < 0 || bIndex < a) Damaged(e);
    ChangeWorkingCursor(e);
    TAtExit restore{[e] { RestoreCursor(e); }};
    CaretTo(e, a, 0);
    // A dragged selection has its own data file, so the kind chosen here must be used for
    // positioning, opening and closing alike.
    const TUndoDataType kind = t == etSelectDropDeleteSerial ? udSelectDrop : udDelete;
    QFile*& f = kind == udDelete ? c.C_DeleteDataFile : c.C_SelectDropDataFile;
    SetUndoFileInfo2(e, kind, range, true);
    OpenUndoFileB(e, kind, range.StartFilePos);
    {
        // The guard closes the file and puts the stream's position back to the start of the range,
        // even when the paste throws. F is a reference to the file pointer in the shared state, so
        // FileClose works on that pointer and not on a copy.
        TAtExit close{[e, &c, &f, kind, range] {
            FileClose(&c, f);
            SetUndoFileInfo2(e, kind, range, true);
        }};
        TKeepValue<plat::EnumSet<TDoChange_CRLF_Type, 1>> crlf(
            c.C_DoChange_CRLF_Set,
            plat::EnumSet<TDoChange_CRLF_Type, 1>{crlfPaste_Use_7F, crlfPaste_DoNotChange_7F});
        TKeepValue<bool> insert(c.C_InsertKey, true);
        TPasteSource src;
        src.CharCode = c.C_WorkFileCharCode;
        src.UndoFile = f;
        src.UndoLen = count;
        TPasteRecord rec;
        DoPasteTextSerial(e, src, rec);
    }
    if (withN)
        CaretTo(e, c.C_CurCharIndex + (bIndex - a) - n, 0);
    else
        CaretTo(e, a, 0);
    c.C_PreEditType = t;
}

void Undo_Select(TCustomEditor* e) {
    Redo_SelectA(e, etSelect, true);
}

// Takes away the blanks that filled the gap between the line end and a caret beyond it. The 13
// bytes read first are a flag, the index of the old line end and the number of blanks.
void Undo_OverLineEnd(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, 13);
    const uint8_t flag = uint8_t(b[0]);
    const int64_t index = I64At(b, 1);
    const int32_t l = I32At(b, 9);
    if (l < 0 || index < 0 || index > c.C_LastCharIndex) Damaged(e);
    // The blanks are not needed, but their bytes must be read past so that the journal position
    // ends behind the step: 2 bytes per blank when they are inline, 32 for a range when they would
    // not fit. Four blanks make 8 more bytes.
    if (13 + 2 * int64_t(l) > kMaxStepInfoSize)
        ReadStepInfo(e, 32);
    else
        ReadStepInfo(e, 2 * int64_t(l));
    const bool keepAtEnd = c.C_WordWrap || !c.C_CursorOption.Contains(coOverLineEndAtUndo);
    (void)flag;
    CaretTo(e, index, 0);
    DeleteSelStr(e, index + l, index, stSerial, etOverLineEnd, false, keepAtEnd);
    CaretTo(e, index, 0);
    // During the undo of a drag the caret stays at the line end. Otherwise it goes back beyond it
    // when the option allows and lines are not wrapped; if not, it stays at the end and
    // C_MoveOverCharX keeps the distance.
    if (!c.C_UndoSelectDropping) {
        if (keepAtEnd)
            c.C_MoveOverCharX = l;
        else
            SetCurCharIndex(e, index + l, l);
    }
    c.C_PreEditType = etOverLineEnd;
}

void Undo_OverFileEnd(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, 5);
    const uint8_t flag = uint8_t(b[0]);
    const int32_t l = I32At(b, 1);
    if (l < 0 || l > c.C_LastCharIndex) Damaged(e);
    // The caret's index counts the added rows' line ends while they exist: its column on its row
    // is what it keeps once they are gone.
    const int32_t noted = c.C_CurCharX;
    const int64_t row = c.C_CurCharY;
    // The added rows are the last l characters of the text, so they are cut off from the end. The
    // flag then restores the edited mark of the line the caret is on afterwards, which is why this
    // line has to follow the deletion.
    DeleteSelStr(e, c.C_LastCharIndex - l, c.C_LastCharIndex, stSerial, etOverFileEnd, false, false);
    SetLineEdited(e, c.C_CurCharY, c.C_CurMassIndex, c.C_CurMassLine, flag != 0, 1);
    e->SetCurInfo();
    if (!c.C_UndoSelectDropping) {
        // Back on the row it stood on below the old end, at the column it had there when the caret
        // may stay past the line end.
        int32_t column = 0;
        if (!c.C_WordWrap && c.C_CursorOption.Contains(coOverLineEndAtUndo)) column = std::max(0, noted);
        MoveCurrentA(e, column, row);
    }
    c.C_PreEditType = etOverFileEnd;
}

// Puts back the saved line information for count lines from first on. Both kinds begin with the
// same 32 bytes; the longer one has 16 more, which are read so that the journal position is right.
void Undo_LineInfo(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const TEditType t = c.C_DoEditType;
    const QByteArray b = ReadStepInfo(e, t == etLineInfoA ? 48 : 32);
    const int64_t first = I64At(b, 0), count = I64At(b, 8);
    TUndoFileInfo place;
    UndoFileInfoFromBytes(b, 16, place);
    if (first < 0 || count < 0 || first + count > c.C_LastReturnCharY + 2) Damaged(e);
    RestoreLineInfo(e, count, first, place);
    e->SetCurInfo();
    // The position in the line-info data returns to the start of this step's data, so that what is
    // written there next takes its place.
    c.C_LineInfoDataFileIndex = place.UndoFileIndex;
    c.C_LineInfoDataFilePos = place.UndoFilePos;
    c.C_PreEditType = t;
}

// Stands for no change of its own: it undoes the step before it. C_UndoWorking must be cleared
// first, or the nested UndoA would return at once.
void Undo_Continue(TCustomEditor* e) {
    TCommonData& c = Com(e);
    c.C_PreEditType = etContinue;
    c.C_Undone = true;
    c.C_UndoWorking = false;
    UndoA(e);
}

void Undo_SelectDropBegin(TCustomEditor* e) {
    TCommonData& c = Com(e);
    SetUndoFileInfo2(e, udSelectDrop, c.C_SelectDropFileInfo, true);
    c.C_UndoSelectDropping = false;
    c.C_PreEditType = etSelectDropBegin;
}

// Undo meets the end of a drag before its beginning. The flag set here makes UndoA go on from step
// to step until Undo_SelectDropBegin clears it, so that one undo takes back the whole drag.
void Undo_SelectDropEnd(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const int32_t n = I32At(ReadStepInfo(e, 4), 0);
    SetUndoFileInfo2(e, udSelectDrop, c.C_SelectDropFileInfo, true);
    c.C_SelectDropFileUseCount = n - 1;
    c.C_UndoSelectDropping = true;
    c.C_PreEditType = etSelectDropEnd;
}

// Closes a group that Undo_EditEnd opened, as the journal is read backwards. Groups can be nested:
// after two ends the count is 2, the inner beginning brings it to 1, and UndoA goes on because it
// tests the count as well as the flag. The outer beginning brings it to 0.
void Undo_EditBegin(TCustomEditor* e) {
    TCommonData& c = Com(e);
    c.C_UndoEditing = false;
    if (c.C_UndoEditCount > 0) c.C_UndoEditCount -= 1;
    c.C_PreEditType = etEditBegin;
}

void Undo_EditEnd(TCustomEditor* e) {
    TCommonData& c = Com(e);
    c.C_UndoEditing = true;
    c.C_UndoEditCount += 1;
    c.C_PreEditType = etEditEnd;
}

void Undo_SearchReplace(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const TSearchReplaceStep st = ReadSearchReplaceStep(e);
    const int64_t preLast = c.C_LastCharIndex;
    const int32_t r = int32_t(st.ReplaceStr.size());
    // After a forward replacement the caret stands behind the new string, so it goes back by its
    // length first: caret 20 and a string of 3 units give 17. A backward replacement left it in
    // front already.
    if (st.Forward) CaretTo(e, c.C_CurCharIndex - c.C_CurOverCharX - r, 0);
    const int64_t at = c.C_CurCharIndex - c.C_CurOverCharX;
    QString now;
    e->GetCurString(r, now);
    if (now.size() != r) Damaged(e);
    // Pushed as plain UTF-16, two bytes per unit, and not in the work code as the typed and
    // input-method strings are.
    PushRedoStack(e, QByteArray(reinterpret_cast<const char*>(now.utf16()), qsizetype(2 * r)));
    const TReplaceRange range = ReplaceRangeAt(e, at, now, st.ReplacedStr);
    int32_t row = range.MassLine;
    DrawReplaceStrA(e, range);
    if (range.MassIndex >= 0 && range.MassIndex < c.C_Lines->Count()) {
        const PStrMass m = c.C_Lines->Get(range.MassIndex);
        row = std::min<int32_t>(row, int32_t(m->LineInfo.size()) - 1);
        // The saved edited marks belong to whole lines, while a wrapped line fills several rows.
        // The loop goes up to the first row of the line, the one whose predecessor ended in a line
        // end, and Lines + 1 lines are marked from there, so that 0 still means one line.
        while (row > 0 && !(m->LineInfo[size_t(row)] & LI_BIT(liPreLineEnd)))
            --row;
        SetSavedLineEdited(e, st.LineInfos, range.Line, range.MassIndex, std::max(0, row), int64_t(st.Lines) + 1);
    }
    if (c.C_SelectType != stNone) ModifySelectRange(e, c.C_SelectType, preLast);
    CaretTo(e, at, 0);
    if (c.C_SearchObject && SearchRangeHost().ReplacedShown)
        SearchRangeHost().ReplacedShown(c.C_SearchObject, false, 0, 0);
    c.C_PreEditType = etSearchReplace;
}

void Undo_SearchReplaceAll(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const TSearchReplaceAllStep st = ReadSearchReplaceAllStep(e);
    ChangeWorkingCursor(e);
    TAtExit restore{[e]() { RestoreCursor(e); }};
    int64_t caret = c.C_CurCharIndex - c.C_CurOverCharX;
    if (SearchJournalHost().ReplayReplaceAll) SearchJournalHost().ReplayReplaceAll(e, true, caret, st);
    // The data stream goes back to the start of this step's range after the replay has used it.
    SetUndoFileInfo2(e, udUndoData, st.Range, true);
    CaretTo(e, caret, 0);
    c.C_PreEditType = etSearchReplaceAll;
}

// A step kind whose editing command is not built yet: its info is passed over.
void Undo_Skip(TCustomEditor* e) {
    TCommonData& c = Com(e);
    ReadStepInfo(e, c.C_DoEditSize);
    c.C_PreEditType = c.C_DoEditType;
}

// Chooses the handler for a kind. Caret moves and etPasteBackward do not arrive here, since UndoA
// deals with them itself. Kinds without a case of their own have their info read past by
// Undo_Skip, and values above etEditEnd are ignored.
void UndoStep(TCustomEditor* e, TEditType t) {
    switch (t) {
    case etFirstEdit:
        Undo_FirstEdit(e);
        break;
    case etMoveCurCharIndex:
        Undo_MoveCurCharIndex(e);
        break;
    case etKeyPress:
        Undo_KeyPress(e);
        break;
    case etKeyPressOverWrite:
        Undo_KeyPressOverWrite(e);
        break;
    case etReturn:
        Undo_Return(e);
        break;
    case etChange_CRLF:
        Undo_Change_CRLF(e);
        break;
    case etTab:
        Undo_Tab(e);
        break;
    case etIndent:
        Undo_Indent(e);
        break;
    case etKeyIme:
        Undo_KeyIme(e);
        break;
    case etKeyImeOverWrite:
        Undo_KeyImeOverWrite(e);
        break;
    case etBackSpace:
    case etDelete:
    case etBackSpace2:
    case etDelete2:
        Undo_Delete(e);
        break;
    case etBackSpaceReturn:
    case etDeleteReturn:
        Undo_DeleteReturn(e);
        break;
    case etInsertSerial:
    case etOverWriteSerial:
    case etSelectDropOverWriteSerial:
        Undo_PasteSerial(e);
        break;
    case etSelectDropInsertSerial: // the paste of a dragged selection
        Undo_SelectDropPasteSerial(e);
        break;
    case etCutOverFileEnd:
        Undo_CutOverFileEnd(e);
        break;
    // box paste
    case etInsertBox:
        Undo_PasteBox(e);
        break;
    case etDeleteLineEndSpace:
    case etDeleteLastEmptyLines:
    case etDeleteSerial:
    case etTrimSerial:
    case etSelectDropDeleteSerial:
        Undo_DeleteSerial(e);
        break;
    case etSelectDropBegin:
        Undo_SelectDropBegin(e);
        break;
    case etSelectDropEnd:
        Undo_SelectDropEnd(e);
        break;
    case etSelect:
        Undo_Select(e);
        break;
    case etOverLineEnd:
        Undo_OverLineEnd(e);
        break;
    case etOverFileEnd:
        Undo_OverFileEnd(e);
        break;
    case etLineInfo:
    case etLineInfoA:
        Undo_LineInfo(e);
        break;
    case etContinue:
        Undo_Continue(e);
        break;
    case etEditBegin:
        Undo_EditBegin(e);
        break;
    case etEditEnd:
        Undo_EditEnd(e);
        break;
    case etAddBookMark: // bookmarks
        Undo_AddBookMark(e);
        break;
    case etDeleteBookMark:
        Undo_DeleteBookMark(e);
        break;
    case etDeleteBookMarkAll:
    case etDeleteBookMarks:
        Undo_DeleteBookMarks(e);
        break;
    case etDeleteBookMarkOverWrite:
        Undo_DeleteBookMarkOverWrite(e);
        break;
    case etDeleteBox: // box delete
        Undo_DeleteBox(e);
        break;
    case etDeleteSpaceTabs: // blank runs
        Undo_DeleteSpaceTabs(e);
        break;
    case etInsertTabToLineTop: // line-top indents
        Undo_InsertTabToLineTop(e);
        break;
    case etDeleteTabFromLineTop:
        Undo_DeleteTabFromLineTop(e);
        break;
    case etChangeCharType: // character conversion
        Undo_ChangeCharType(e);
        break;
    case etSearchReplace: // replacements
        Undo_SearchReplace(e);
        break;
    case etSearchReplaceAll:
    case etSearchReplaceAllSelect:
        Undo_SearchReplaceAll(e);
        break;
    case etDeleteBookMark_SearchReplace:
        Undo_DeleteBookMark_SearchReplace(e);
        break;
    case etNone:
    case etChange_CRLF_DeleteBox:
        break;
    default:
        if (uint8_t(t) <= etEditEnd) Undo_Skip(e);
        break;
    }
}

// Whether a step of this kind before an edit is undone together with the edit.
bool TakenAlongBack(TEditType pre) {
    return pre == etFirstEdit || pre == etDeleteLineEndSpace || pre == etDeleteLastEmptyLines ||
           pre == etOverLineEnd || pre == etOverFileEnd || pre == etLineInfo || pre == etLineInfoA ||
           pre == etContinue;
}

// The step to undo: the record before the journal position, or the one before that after an undo.
void FindStepToUndo(TCustomEditor* e) {
    TCommonData& c = Com(e);
    TDecFilePos d;
    DecFilePos(e, false, d);
    // Without a preceding undo the record just found is the one to take back. Otherwise its type
    // byte and its size field, whose width GetSizeType gives and which can be absent, are stepped
    // over before the search is repeated.
    if (!c.C_Undone) return;
    // The record found was undone last: go one record further back.
    Seek_EditType(e, -1);
    const int32_t w = GetSizeType(e, c.C_DoEditType);
    if (w > 0) Seek_EditSize(e, -w);
    DecFilePos(e, false, d);
}

} // namespace

// ---------------------------------------------------------------- journal reading

void UndoJournalDamaged(TCustomEditor* Editor) {
    throw EFileError(Com(Editor).C_UndoEditInfoFileName + QStringLiteral("\r\nUndo 情報が壊れています。"),
                     plat::ERROR_IO_DEVICE);
}

// Collects a range of journal data into one array, piece by piece as the reader hands it out, and
// so needs memory for the whole range.
QByteArray ReadJournalRange(TCustomEditor* Editor, TUndoDataType Kind, const TUndoFileInfo2& Range) {
    TJournalRangeReader r(Editor, Kind, Range);
    QByteArray out;
    while (r.More()) {
        const int64_t n = r.Left();
        out.append(r.Need(n), qsizetype(n));
        r.Skip(n);
    }
    return out;
}

namespace {
// N UTF-16 units inline at Offset of B, or (Long) the range there in Kind; Offset moves past them.
QString StepText(TCustomEditor* e, const QByteArray& b, int32_t& offset, int64_t n, bool isLong, TUndoDataType kind,
                 QByteArray* rest) {
    // A long text is fetched from the journal and the info holds just its 32-byte range. The data
    // can be longer than the text: what follows the 2 * n bytes goes to Rest, which the caller may
    // leave null.
    if (isLong) {
        TUndoFileInfo2 range;
        if (!UndoFileInfo2FromBytes(b, offset, range)) Damaged(e);
        offset += 32;
        QByteArray all = ReadJournalRange(e, kind, range);
        if (all.size() < 2 * n) Damaged(e);
        SetUndoFileInfo2(e, kind, range, e->GetUndoType() == 1);
        if (rest) *rest = all.mid(qsizetype(2 * n));
        return plat::BinaryReader(all).Utf16(int(n));
    }
    if (offset + 2 * n > b.size()) Damaged(e);
    const QString s = plat::BinaryReader(b.mid(offset, qsizetype(2 * n))).Utf16(int(n));
    offset += int32_t(2 * n);
    return s;
}
}  // namespace

TSearchReplaceStep ReadSearchReplaceStep(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    const QByteArray b = ReadStepInfo(Editor, c.C_DoEditSize);
    // The fixed part has 17 bytes: the direction, then Lines and three lengths of 4 bytes each.
    // With r = 3, o = 5 and m = 2 the replacement lies at 17 to 23, the replaced text at 23 to 33
    // and the line infos at 33 to 35.
    if (b.size() < 17) Damaged(Editor);
    TSearchReplaceStep st;
    st.Forward = uint8_t(b[0]) != 0;
    st.Lines = I32At(b, 1);
    const int32_t r = I32At(b, 5), o = I32At(b, 9), m = I32At(b, 13);
    if (st.Lines < 0 || r < 0 || o < 0 || m < 0) Damaged(Editor);
    int32_t at = 17;
    st.ReplaceStr = StepText(Editor, b, at, r, r > 64, udReplaceWord, nullptr);
    QByteArray rest;
    st.ReplacedStr = StepText(Editor, b, at, o, o > 64, udSearchWord, &rest);
    // The line infos follow the replaced text wherever that is kept: behind it in the journal
    // range when it is longer than 64 units, otherwise inline in the info.
    if (o > 64) {
        st.LineInfos = rest.left(m);
    } else {
        if (at + m > b.size()) Damaged(Editor);
        st.LineInfos = b.mid(at, m);
    }
    return st;
}

TSearchReplaceAllStep ReadSearchReplaceAllStep(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    const QByteArray b = ReadStepInfo(Editor, c.C_DoEditSize);
    // 34 bytes of fixed fields and the 32-byte range at the end, which is the size when both words
    // are empty. Words of up to 64 units lie inline between the two; a longer one is replaced by a
    // range of its own, so the place of the last range depends on both.
    if (b.size() < 66) Damaged(Editor);
    TSearchReplaceAllStep st;
    st.Forward = uint8_t(b[0]) != 0;
    st.LastCharIndex = I64At(b, 1);
    st.LastReturnCharY = I64At(b, 9);
    st.Flags = uint8_t(b[17]);
    st.Count = I64At(b, 18);
    const int32_t sw = I32At(b, 26), pw = I32At(b, 30);
    if (sw < 0 || pw < 0 || st.Count < 0) Damaged(Editor);
    int32_t at = 34;
    st.SearchWord = StepText(Editor, b, at, sw, sw > 64, udSearchWord, nullptr);
    st.ReplaceWord = StepText(Editor, b, at, pw, pw > 64, udReplaceWord, nullptr);
    if (!UndoFileInfo2FromBytes(b, at, st.Range)) Damaged(Editor);
    return st;
}

// Reads N bytes at the journal position and leaves the position behind them, which RewriteStepInfo
// relies on. The result has exactly N bytes, or is empty for N of 0 or less; too large an N or
// data that ends early throws.
QByteArray ReadStepInfo(TCustomEditor* Editor, int64_t N) {
    if (N <= 0) return {};
    if (N > kMaxStepInfoSize) Damaged(Editor);
    TCommonData& c = Com(Editor);
    // The recorder writes field by field and a field never leaves its part, so a step's info may
    // continue in the next part: read what this part holds, then go on in the next one.
    QByteArray b;
    while (b.size() < N) {
        int64_t take = std::min<int64_t>(N - b.size(), c.C_UndoEditInfoFileSize - c.C_UndoEditInfoFilePos);
        if (take <= 0) {
            if (!CanRead_EditInfo(Editor, 1)) Damaged(Editor);
            take = std::min<int64_t>(N - b.size(), c.C_UndoEditInfoFileSize - c.C_UndoEditInfoFilePos);
            if (take <= 0) Damaged(Editor);
        }
        QByteArray part;
        if (StringRead_EditInfo(Editor, take, part) != take) Damaged(Editor);
        b += part;
    }
    return b;
}

// Overwrites bytes that begin Back bytes before the journal position and then returns to that
// position. With Back 12 and 4 bytes to write, it goes back 12, writes 4 and goes forward 8. Bytes
// must not be longer than Back if it is to stay within what was read.
void RewriteStepInfo(TCustomEditor* Editor, int32_t Back, const QByteArray& Bytes) {
    if (!Seek_EditInfo(Editor, -Back)) Damaged(Editor);
    Write_EditInfo(Editor, Bytes.constData(), Bytes.size());
    if (Back != Bytes.size() && !Seek_EditInfo(Editor, Back - int32_t(Bytes.size()))) Damaged(Editor);
}

// Appends to the stack file and cuts it off behind the new entry. No length is stored with it, so
// redo has to know from the step how many bytes to take, which is why some handlers rewrite their
// lengths.
void PushRedoStack(TCustomEditor* Editor, const QByteArray& Bytes) {
    TCommonData& c = Com(Editor);
    if (Bytes.isEmpty()) return;
    if (!c.C_UndoSaveInfoFile || !c.C_UndoSaveInfoFile->isOpen())
        OpenUndoFileB(Editor, udUndoSaveInfo, c.C_UndoSaveInfoFilePos);
    Write_SaveInfo(Editor, Bytes.constData(), Bytes.size());
    TruncateUndoFile(Editor, udUndoSaveInfo);
}

QByteArray PopRedoStack(TCustomEditor* Editor, int64_t N) {
    TCommonData& c = Com(Editor);
    if (N <= 0) return {};
    // When the current file is used up, the top of the stack lies in the file before it. An entry
    // is expected to lie in one file, so asking for more than stands before the position is
    // damage.
    if (c.C_UndoSaveInfoFilePos == 0 && c.C_UndoSaveInfoFileIndex > 0) {
        if (c.C_UndoSaveInfoFile) c.C_UndoSaveInfoFile->close();
        c.C_UndoSaveInfoFileIndex -= 1;
        OpenUndoFileB(Editor, udUndoSaveInfo, -1);
    }
    if (N > c.C_UndoSaveInfoFilePos) Damaged(Editor);
    if (!Seek_SaveInfo(Editor, int32_t(-N))) Damaged(Editor);
    QByteArray b;
    if (StringRead_SaveInfo(Editor, N, b) != N) Damaged(Editor);
    // Reading moved the position forward again, so it goes back a second time and the file is cut
    // there; without this the entry would stay on the stack.
    Seek_SaveInfo(Editor, int32_t(-N));
    TruncateUndoFile(Editor, udUndoSaveInfo);
    return b;
}

// The work code is the one the journal keeps its text in: UTF-8, Shift_JIS, or otherwise the
// UTF-16 units as they lie in memory. FromWorkCode is the way back, where 65001 and 932 are the
// code page numbers of UTF-8 and Shift_JIS.
QByteArray ToWorkCode(TCustomEditor* Editor, const QString& S) {
    TCommonData& c = Com(Editor);
    QByteArray b;
    if (c.C_WorkFileCharCode == ccUTF8)
        ToUTF8(S, b);
    else if (c.C_WorkFileCharCode == ccShift_JIS)
        ToSJis(S, b);
    else
        b = QByteArray(reinterpret_cast<const char*>(S.utf16()), S.size() * 2);
    return b;
}

QString FromWorkCode(TCustomEditor* Editor, const QByteArray& B) {
    TCommonData& c = Com(Editor);
    QString s;
    if (c.C_WorkFileCharCode == ccUTF8)
        ToUTF16(B, 65001, s);
    else if (c.C_WorkFileCharCode == ccShift_JIS)
        ToUTF16(B, 932, s);
    else
        s = QString(reinterpret_cast<const QChar*>(B.constData()), B.size() / 2);
    return s;
}

// A unit is a byte in UTF-8 and Shift_JIS and two bytes in UTF-16. The character あ thus counts 3,
// 2 or 1.
int64_t WorkCodeUnits(TCustomEditor* Editor, const QByteArray& B) {
    const TCharacterCodeType code = Com(Editor).C_WorkFileCharCode;
    return code == ccUTF8 || code == ccShift_JIS ? B.size() : B.size() / 2;
}

// ---------------------------------------------------------------- helpers

void Do_MoveCursor(TCustomEditor* Editor, int64_t ACharIndex, int32_t AOverCharX) {
    TCommonData& c = Com(Editor);
    // The caret is brought into view and drawn where it now stands, not only reported there; quick
    // wrap lays its rows out afresh first.
    Editor->SetCurLineToStrMass();
    if (c.C_DoQuickWordWrap && c.C_Lines && c.C_Lines->Count() > 0) Editor->CurrentEditor()->FDoCalc_QWW = true;
    // The overhang is taken off first, so the caret goes to a real position in the text: index 45
    // with over 5 gives 40. The missing 5 columns are added further down, where the settings allow
    // a caret beyond the line end.
    const int64_t at = std::clamp<int64_t>(ACharIndex - AOverCharX, 0, std::max<int64_t>(0, c.C_LastCharIndex));
    // Among panes shown as columns, the one that shows the caret's row takes the caret before it is
    // brought into view, so that no column scrolls for a row already on screen.
    bool shown = false;
    if (!c.C_DoQuickWordWrap && c.C_Lines && c.C_Lines->Count() > 0) {
        SetCurCharIndex(Editor->CurrentEditor(), at, 0);
        Editor->CurrentEditor()->MoveCurrentWindow();
        TCustomEditor* p = Editor->CurrentEditor();
        shown = c.C_CurCharY >= p->FVisibleFirstLine && c.C_CurCharY <= p->FVisibleLastLine &&
                GetPosY(p, c.C_CurCharY) + c.C_LineHeight <= p->FClientHeight;
        if (shown) {
            // A row on screen is not scrolled to: the caret is drawn and reported where it stands.
            ShowCaretFromChar(p, -1);
            p->UpdateEditors();
            AfterEdit(p);
            SetCurLine(p);
            p->SetCurInfo();
        }
    }
    if (!shown) MoveCurCharIndex(Editor, at, 0, 1);
    c.C_MoveOverCharX = AOverCharX;
    if (!c.C_DoQuickWordWrap && AOverCharX > 0 && !c.C_WordWrap &&
        (!Editor->CouldUndo() || c.C_CursorOption.Contains(coOverLineEndAtUndo))) {
        c.C_JustOverLineEnd = false;
        MoveCurrentA(Editor, c.C_CurCharX + AOverCharX, c.C_CurCharY);
        c.C_MoveOverCharX = 0;
    }
    c.C_PreEditType = etMoveCursor;
}

// Deletes by selecting the range and removing the selection, so an existing selection is lost. The
// two indexes may come in either order. Equal ones delete nothing, yet the selection is still
// cleared and EditType still becomes the previous edit's type.
void DeleteSelStr(TCustomEditor* Editor, int64_t StartIndex, int64_t StopIndex, TSelectType SelectType,
                  TEditType EditType, bool Trimming, bool KeepAtEnd) {
    TCommonData& c = Com(Editor);
    if (StartIndex != StopIndex) {
        TKeepValue<bool> deleting(c.C_Deleting, true);
        Editor->SetCurLineToStrMass();
        SetSelectRange(Editor, std::min(StartIndex, StopIndex), std::max(StartIndex, StopIndex), 0, 0,
                       SelectType, true, false);
        SelDeleteA(Editor, Trimming, KeepAtEnd, true, false, true);
    }
    c.C_SelectType = stNone;
    c.C_SearchedFileLine = false;
    c.C_SearchedWordSelected = false;
    c.C_PreEditType = EditType;
}

void SetFirstEdit(TCustomEditor* Editor, bool Flag) {
    TCommonData& c = Com(Editor);
    SetLineEdited(Editor, c.C_CurCharY, c.C_CurMassIndex, c.C_CurMassLine, Flag, 1);
    Editor->SetCurInfo();
    c.C_PreEditType = etFirstEdit;
}

// Brings a caret that was moved after an undo or redo back to where that step left it. True tells
// UndoA to stop there, so that the user sees the place first and the next undo changes the text.
bool RedoingCursorMoved(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = Com(e);
    if (!c.C_RedoCursorMoved) return false;
    if (c.C_RedoCharIndex >= 0 &&
        (c.C_CurCharIndex != c.C_RedoCharIndex || c.C_CurOverCharX != c.C_RedoOverCharX))
        SetRedoPosToCurrent(e);
    if (!c.C_Undone) ModifyMoveCursor(e);
    // Cleared here as well, because SetRedoPosToCurrent is skipped when the caret already stands
    // at the noted place.
    c.C_RedoCursorMoved = false;
    c.C_DidSetPreMovePos = false;
    return true;
}

void SetRedoPosToCurrent(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    if (!c.C_RedoCursorMoved) return;
    Editor->SetCurLineToStrMass();
    // An overhang survives just without word wrap. Otherwise it is taken off the index, so that
    // the caret stands at the line end: 45 with over 5 becomes 40.
    if (!c.C_WordWrap && c.C_RedoOverCharX > 0)
        SetCurCharIndexB(Editor, c.C_RedoCharIndex, c.C_RedoOverCharX);
    else
        SetCurCharIndexB(Editor, c.C_RedoCharIndex - c.C_RedoOverCharX, 0);
    ShowCaretFromChar(Editor, -1);
    c.C_CSV_FixedField = c.C_CSV_CurrentField;
    c.C_RedoCursorMoved = false;
}

// ---------------------------------------------------------------- driver

void Undo(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    // A second call that arrives while an undo or redo is running is dropped. The flag is cleared
    // by a guard, so an exception from a damaged journal does not block later undos.
    if (c.C_Undoing || c.C_Redoing) return;
    c.C_Undoing = true;
    TAtExit clear{[&c] { c.C_Undoing = false; }};
    UndoA(Editor);
    Delay(5);
}

// Undoes one more step from within an undo: the two flags let the nested UndoA through its first
// check and make it go past the record just undone.
void _UndoA(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    c.C_Undone = true;
    c.C_UndoWorking = false;
    UndoA(Editor);
}

void UndoA(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = Com(e);
    if (c.C_UndoWorking || c.C_IsReadOnly) return;
    if (RedoingCursorMoved(e)) return;
    // Everything has been undone, so the caret just returns to where it stood before the first
    // edit.
    if (c.C_UndoCount >= c.C_RedoCount) {
        if (c.C_ManualSelected) CancelSelecting(e);
        // Drawn where it goes, as every caret return of undo is.
        e->SetCurLineToStrMass();
        MoveCurCharIndex(e, c.C_EditStartCharIndex, c.C_EditStartOverCharX, 1);
        return;
    }
    if (c.C_DidSetPreMovePos) {
        if (c.C_ManualSelected) CancelSelecting(e);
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
    if (c.C_UndoEditTypeFileIndex == 0 && c.C_UndoEditTypeFilePos == 0) return;

    // However the function is left from here on, the final caret is noted as the one the step
    // left. RedoingCursorMoved compares against it. With chained steps the outermost call notes it
    // last.
    TAtExit finish{[e, &c] {
        c.C_RedoCharIndex = c.C_CurCharIndex;
        c.C_RedoOverCharX = c.C_CurOverCharX;
        c.C_RedoCursorMoved = false;
    }};
    e->ShowAllWindowText();
    // These three are taken before FindStepToUndo, which changes C_DoEditType, and before the
    // handler changes the text. They are compared with the state afterwards.
    const bool edited = CaretLineEdited(e);
    const bool selected = c.C_SelectType != stNone;
    const TEditType lastType = c.C_DoEditType;
    c.C_Accessed = true;

    FindStepToUndo(e);
    const TEditType t = c.C_DoEditType;
    TEditType pre = etNone;
    // Looks at the kind of the step before the found one without moving the position: back 2, read
    // 1, forward 1. At position 5 the found type is byte 4 and byte 3 is read. At position 1 of
    // the first file there is no earlier step and pre stays etNone.
    if (c.C_UndoEditTypeFileIndex > 0 || c.C_UndoEditTypeFilePos - 1 > 0) {
        Seek_EditType(e, -2);
        uint8_t b = etNone;
        if (Read_EditType(e, &b, 1)) pre = TEditType(b);
        Seek_EditType(e, 1);
    }
    if (c.C_ManualSelected)
        CancelSelecting(e);
    else if ((lastType == etSelectDropBegin || lastType == etSelect) && pre != etInsertTabToLineTop &&
             pre != etDeleteTabFromLineTop && pre != etLineInfo && pre != etLineInfoA)
        CancelSelecting(e);

    if (HasStepHandler(t)) ChangeFileCount(e, t, false);
    // Counted before the handler runs, because the handlers of an indent and a continuation call
    // UndoA themselves, and that call compares this counter with C_RedoCount.
    c.C_UndoCount += 1;
    bool chain = false;
    {
        c.C_UndoWorking = true;
        TAtExit working{[&c] { c.C_UndoWorking = false; }};
        // Typed kinds work on the caret line's buffer; for the others the line is committed to its
        // block first.
        if (!IsTypedKind(t)) SetCurLineToStrMassA(e);
        // In the multi-column view the step is replayed by the column that shows the caret.
        e->MoveCurrentWindow();
        e = e->CurrentEditor();
        ChangeWorkingCursor(e);
        TAtExit cursor{[e] { RestoreCursor(e); }};
        if (t != etMoveCursor) c.C_StrMassInfoChanged = true;
        if (t == etMoveCursor) {
            const int64_t at = c.C_CurCharIndex;
            Undo_MoveCursor(e);
            Delay(5);
            // A move that leaves the caret where it is shows nothing: the step before it goes back
            // with it, as redo goes on past such a move to the step after it.
            chain = at == c.C_CurCharIndex && pre != etNone;
        } else if (t == etPasteBackward) {
            Undo_MoveCurCharIndex(e);
            chain = true;
        } else {
            UndoStep(e, t);
        }
    }
    if (!chain) {
        // An open drag or group goes on whatever the kind of the step. The rest decides by the
        // kind just undone and the one before it, which would be undone next.
        if (c.C_UndoSelectDropping || c.C_UndoEditing || c.C_UndoEditCount > 0) {
            chain = true;
        } else if (t == etSelectDropBegin) {
            chain = pre == etSelect;
        } else if (t == etEditBegin) {
            // A group is an edit too: the records it was preceded by (the caret move and
            // continuation of a delete line) go back with it.
            chain = pre == etSelect || TakenAlongBack(pre);
        } else if (t == etSelect) {
            // A selection step goes on to the step before it when it is the first one undone and a
            // selection was there at the start.
            chain = c.C_UndoCount == 1 && selected;
        } else if (t != etPasteBackward && t != etIndent && t != etContinue) {
            // The handlers of an indent and a continuation undid the step before them themselves.
            chain = TakenAlongBack(pre);
        }
    }
    // The count limits the chain: once it has reached C_RedoCount no step is left to take back.
    if (chain && c.C_UndoCount < c.C_RedoCount) _UndoA(e);

    // Tells the next FindStepToUndo that the record it finds first has been undone already.
    c.C_Undone = true;
    e->UndoChanged();
    if (c.C_UndoCount >= c.C_RedoCount) {
        c.C_PreEditType = etNone;
        CancelSelecting(e);
    }
    // The row is redrawn when the caret line's edited mark differs from what it was before the
    // step.
    if (CaretLineEdited(e) != edited) e->VScaleInvalidate(c.C_CurCharY, c.C_CurCharY);
    // The caret the step left goes on in the column that shows its line.
    e->MoveCurrentWindow();
    e = e->CurrentEditor();
    e->ShowAllWindowText();
    e->UpdateEditors();
    CaretShow(e);
    if (t != etMoveCursor) e->SetLastEditedPos();
}

// Kinds whose handlers can work on the caret line's buffer uncommitted. A Return is not among
// them, although its undo is a backspace too.
bool IsTypedKind(TEditType t) {
    return t == etKeyPress || t == etKeyPressOverWrite || t == etTab || t == etBackSpace || t == etDelete ||
           t == etBackSpace2 || t == etDelete2;
}

// Tells UndoA whether to call ChangeFileCount for the step. It is also true for kinds that
// UndoStep merely reads past.
bool HasStepHandler(TEditType t) {
    return t != etOverWriteBox && uint8_t(t) <= etEditEnd;
}

bool CaretLineEdited(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    PStrMass m = c.C_CurPStrMass;
    // Without a block under the caret, or with a row outside it, the line counts as not edited.
    if (!m || c.C_CurMassLine < 0 || size_t(c.C_CurMassLine) >= m->LineInfo.size()) return false;
    return (m->LineInfo[size_t(c.C_CurMassLine)] & LI_BIT(liEdited)) != 0;
}

int64_t I64At(const QByteArray& b, int32_t offset) {
    // The slice is a temporary that lives to the end of the expression, so the number must be read
    // within it. Callers check the size beforehand, as mid gives a shorter slice near the end
    // instead of failing.
    return plat::BinaryReader(QByteArrayView(b.mid(offset, 8))).I64();
}
int32_t I32At(const QByteArray& b, int32_t offset) {
    return plat::BinaryReader(QByteArrayView(b.mid(offset, 4))).I32();
}

// The caret to the pair as a caret move of the store (the line committed first).
void CaretTo(TCustomEditor* e, int64_t index, int32_t over) {
    TCommonData& c = *e->FCommon;
    e->SetCurLineToStrMass();
    if (index < 0) index = 0;
    // The position without its overhang may not lie behind the text. With a last index of 100,
    // index 108 and over 3 give 105, so the index becomes 103: the end of the text plus the
    // overhang.
    if (index - over > c.C_LastCharIndex) index = c.C_LastCharIndex + over;
    SetCurCharIndex(e, index, over);
}
