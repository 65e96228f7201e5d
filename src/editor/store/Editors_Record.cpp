/*
 * Appends editing steps to the undo journal and walks back over them. A step is a type byte, a
 * size whose width depends on the type, and info bytes; bulk data goes to separate data files, and
 * the info then holds the range it occupies there. The recorders build their info as Fields and go
 * through DoEdit_Common, which cuts off undone steps first and then writes type and size, so the
 * info must follow the frame at once and have the announced length. DecFilePos reads the same
 * three streams backwards and depends on that length. Cursor moves are special: MoveCursor
 * rewrites the last move or remembers a pending one, which Start_ReEdit later turns into a record.
 */
#include "Editors_Record.h"

#include "editor/view/Editors_CurPos.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Datas.h"
#include "Editors_LineEdited.h"
#include "Editors_Save.h"
#include "Editors_TempPos.h"
#include "Editors_UndoFiles.h"
#include "Editors_Utils.h"
#include "M_ChangeCharCodes.h"
#include "M_DateTimes.h"
#include "M_FileNames.h"
#include "M_Msgs.h"
#include "Search_Datas.h"
#include "editor/editing/Editors_BookMark.h"
#include "platform/BinaryIO.h"
#include "platform/Tuning.h"

// ---------------------------------------------------------------- pane services

void TCustomEditor::SelectChanged(TSelectType SelectType)
{
    if (FCommon && FCommon->C_SearchObject) {
        TSearch* s = FCommon->C_SearchObject;
        const TCommonData& c = *FCommon;
        const TSearchRangeHost& host = SearchRangeHost();
        if (host.SetTextSelected) host.SetTextSelected(s, SelectType != stNone);
        // The ends are compared as text positions, that is, index minus the columns past the line
        // end. A start of 105 with 5 columns over and a stop of 102 with none compare as 100 and
        // 102, so the selection is not reversed although 102 is below 105. The host still gets the
        // plain indexes.
        if (SelectType != stNone && host.SetSearchRange) {
            // The selection in text order is the search range.
            const bool reversed =
                c.C_SelStopCharIndex - c.C_SelStopOverCharX < c.C_SelStartCharIndex - c.C_SelStartOverCharX;
            host.SetSearchRange(s, reversed ? c.C_SelStopCharIndex : c.C_SelStartCharIndex,
                                reversed ? c.C_SelStopCharY : c.C_SelStartCharY,
                                reversed ? c.C_SelStartCharIndex : c.C_SelStopCharIndex,
                                reversed ? c.C_SelStartCharY : c.C_SelStopCharY);
        }
    }
    if (OnSelectChanged) OnSelectChanged(this, SelectType);
}

void TCustomEditor::SetCurInfo() {
    SetCurInfoA(this);
}

void TCustomEditor::ClearBookMark()
{
    ::ClearBookMark(this); // bookmarks
}

namespace {

TCommonData& Com(TCustomEditor* e) { return *e->FCommon; }

// The fields of a step's info, each one write of the record kind (a part change falls between fields).
struct Fields {
    std::vector<QByteArray> f;
    // The reference holds only until the next New, because the growing vector may move its
    // elements. The helpers below use it within a single statement for that reason.
    QByteArray& New()
    {
        f.emplace_back();
        return f.back();
    }
    void U8(uint8_t v) { plat::BinaryWriter(New()).U8(v); }
    void U16(uint16_t v) { plat::BinaryWriter(New()).U16(v); }
    void I32(int32_t v) { plat::BinaryWriter(New()).I32(v); }
    void I64(int64_t v) { plat::BinaryWriter(New()).I64(v); }
    void F64(double v) { plat::BinaryWriter(New()).F64(v); }
    // An empty text adds no entry, so no write of zero bytes is made for it. Callers whose text
    // varies in length store the length in a field of its own before it.
    void Text(const QString& s)
    {
        if (!s.isEmpty()) plat::BinaryWriter(New()).Utf16(s);
    }
    void Raw(const QByteArray& b)
    {
        if (!b.isEmpty()) New() = b;
    }
    void Range(const TUndoFileInfo2& r) { New() = UndoFileInfo2Bytes(r); }
    void Point(const TUndoFileInfo& p) { New() = UndoFileInfoBytes(p); }
    void Append(const Fields& o) { f.insert(f.end(), o.f.begin(), o.f.end()); }
    // Record announces this sum in the frame. DecFilePos later steps back by the announced size,
    // so it has to equal the bytes that Write appends.
    int64_t Size() const
    {
        int64_t n = 0;
        for (const auto& b : f) n += b.size();
        return n;
    }
    QByteArray Joined() const
    {
        QByteArray all;
        for (const auto& b : f) all += b;
        return all;
    }
    void Write(TCustomEditor* e) const
    {
        for (const auto& b : f) StringWrite_EditInfo(e, b);
    }
};

// Sets the step's type and size and frames it.
void Frame(TCustomEditor* e, TEditType t, int64_t size, bool doModify = true)
{
    // Leaves C_DoEditType and C_DoEditSize set to the new step. A caller that passes a size worked
    // out by hand must write exactly that many info bytes afterwards, or walking back through the
    // journal would land inside a record.
    TCommonData& c = Com(e);
    c.C_DoEditType = t;
    c.C_DoEditSize = int32_t(size);
    DoEdit_Common(e, doModify);
}

// Frames a step and writes its fields.
void Record(TCustomEditor* e, TEditType t, const Fields& info, bool doModify = true)
{
    // The frame goes first because DoEdit_Common may cut off undone steps. Info written before
    // that cut would lie behind the wrong record.
    Frame(e, t, info.Size(), doModify);
    info.Write(e);
}

// The handle, part index and position fields of the data kinds the recorders append to.
struct DataRef {
    // These are references into the common data, so an index or position that is changed by a call
    // in between is seen here without fetching the fields again.
    QFile*& File;
    int32_t& Index;
    int64_t& Pos;
};
// A kind without a case of its own gets the UndoData fields, so a recorder that appends to a
// further kind needs a new case here.
DataRef Data(TCommonData& c, TUndoDataType k)
{
    switch (k) {
    case udLineInfo: return {c.C_LineInfoDataFile, c.C_LineInfoDataFileIndex, c.C_LineInfoDataFilePos};
    case udLineUse: return {c.C_LineUseDataFile, c.C_LineUseDataFileIndex, c.C_LineUseDataFilePos};
    case udLineUse_2: return {c.C_LineUseData_2_File, c.C_LineUseData_2_FileIndex, c.C_LineUseData_2_FilePos};
    case udDelete: return {c.C_DeleteDataFile, c.C_DeleteDataFileIndex, c.C_DeleteDataFilePos};
    case udBookMark: return {c.C_BookMarkDataFile, c.C_BookMarkDataFileIndex, c.C_BookMarkDataFilePos};
    case udOption: return {c.C_OptionDataFile, c.C_OptionDataFileIndex, c.C_OptionDataFilePos};
    case udSearchWord: return {c.C_SearchWordDataFile, c.C_SearchWordDataFileIndex, c.C_SearchWordDataFilePos};
    case udReplaceWord:
        return {c.C_ReplaceWordDataFile, c.C_ReplaceWordDataFileIndex, c.C_ReplaceWordDataFilePos};
    default: return {c.C_UndoDataFile, c.C_UndoDataFileIndex, c.C_UndoDataFilePos};
    }
}

// Appends Bytes at the end of a data kind; the range written. The file is closed and its stop taken
// on every exit.
TUndoFileInfo2 AppendData(TCustomEditor* e, TUndoDataType k, const QByteArray& bytes)
{
    TCommonData& c = Com(e);
    DataRef d = Data(c, k);
    TUndoFileInfo2 r;
    OpenUndoFileB(e, k, -1);
    // The start is the end of the part open now. The stop is read again after the write through
    // the same references, so a move to another part during the write shows as a different
    // StopFileIndex.
    r.StartFileIndex = d.Index;
    r.StartFilePos = d.File->size();
    d.Pos = r.StartFilePos;
    try {
        int64_t n = bytes.size();
        Write_AnsiChar(e, d.File, bytes, d.Pos, n);
    } catch (...) {
        // After a failed write the position still goes to the real end of the file, so that it
        // agrees with the bytes that did arrive. The handle is closed before the error travels on.
        r.StopFileIndex = d.Index;
        r.StopFilePos = d.File ? d.File->size() : 0;
        d.Pos = r.StopFilePos;
        FileClose(&c, d.File);
        throw;
    }
    r.StopFileIndex = d.Index;
    r.StopFilePos = d.File->size();
    d.Pos = r.StopFilePos;
    FileClose(&c, d.File);
    return r;
}

// Spills a step's whole info to UndoData (its 2-byte size field could not hold it); the info
// then holds the mark and the range.
void RecordSpilledWhole(TCustomEditor* e, TEditType t, const QByteArray& info)
{
    // The info has 34 bytes here: 2 for the mark and 32 for the range. Framing can call
    // TruncateUndoFiles, so the data is appended only after it.
    Frame(e, t, 2 + 32);
    const TUndoFileInfo2 r = AppendData(e, udUndoData, info);
    Fields f;
    // The mark stands where an unspilled step has its first 2-byte length or count. The callers
    // also spill whenever such a value reaches the mark, so a reader cannot take one for the
    // other.
    f.U16(kSpilledStepMark);
    f.Range(r);
    f.Write(e);
}

// One layout serves the step that deletes a single bookmark and the records in BookMarkData: two
// texts with their lengths, then 28 fixed bytes (8 + 4 + 8 + 8). An id of 3 units and a name of 5
// take 2 + 6 + 2 + 10 + 28 = 48 bytes.
void BookMarkRecord(Fields& f, const QString& id, const QString& name, int64_t pos, uint32_t access, double create,
                    double accessTime)
{
    f.U16(uint16_t(id.size()));
    f.Text(id);
    f.U16(uint16_t(name.size()));
    f.Text(name);
    f.I64(pos);
    f.I32(int32_t(access));
    f.F64(create);
    f.F64(accessTime);
}

TDateTime NowDateTime() { return DateTimeFromQDateTime(QDateTime::currentDateTime()); }

bool IsUtf16Work(const TCommonData& c) { return c.C_WorkFileCharCode == ccUTF16LE_BOM; }

// The result depends on C_WorkFileCharCode, which is why DoEdit_KeyImeOverWrite calls
// SetWorkFileCharCode before it converts. A code other than UTF-16 and UTF-8 is written as
// Shift_JIS.
QByteArray ToWorkBytes(const TCommonData& c, const QString& s)
{
    QByteArray b;
    if (IsUtf16Work(c)) plat::BinaryWriter(b).Utf16(s);
    else if (c.C_WorkFileCharCode == ccUTF8) ToUTF8(s, b);
    else ToSJis(s, b);
    return b;
}

// An index outside the array gives an empty or zero value, so a bad bookmark index leads to a
// blank record and not to a read past the end.
template <typename T> T At(const std::vector<T>& v, int32_t i) { return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : T{}; }

// True when no type byte lies before the position, so there is no step left to walk back over.
bool TypeFileAtStart(const TCommonData& c) { return c.C_UndoEditTypeFileIndex == 0 && c.C_UndoEditTypeFilePos == 0; }

// Looks at the type byte that lies Back places before the position and returns to where it was.
// From position 10 with back 2 it seeks to 8, the read leaves it at 9, and the last seek brings it
// to 10; with back 1 the read alone restores it. A failed seek or read gives etNone.
uint8_t ReadTypeBefore(TCustomEditor* e, int32_t back)
{
    uint8_t t = etNone;
    if (!Seek_EditType(e, -back)) return etNone;
    if (!Read_EditType(e, &t, 1)) t = etNone;
    if (back > 1) Seek_EditType(e, back - 1);
    return t;
}

// Moves a record kind whose position is 0 of a part above 0 to the end of the previous part.
void ToPreviousPartEnd(TCustomEditor* e, TUndoDataType k, QFile* f, int32_t& index, int64_t pos)
{
    // At position 0 of a later part the preceding record lies in the part before, so a seek
    // backwards would find nothing here. The index is lowered before the open, because the open
    // goes by it. In part 0 there is nothing earlier and the call does nothing.
    if (pos != 0 || index <= 0) return;
    if (f) f->close();
    index -= 1;
    OpenUndoFileB(e, k, -1);
}

}  // namespace

// ---------------------------------------------------------------- framing

void DoEdit_Common(TCustomEditor* Editor, bool DoModify)
{
    TCommonData& c = Com(Editor);
    SetWorkFileCharCode(&c);
    // Undone steps must go before the type and size are written, since both are written at the
    // current position. The walk back inside overwrites C_DoEditType and C_DoEditSize but restores
    // them, so the lines below still see the new step.
    if (DoModify) ModifyUndoCount(Editor);
    c.C_RedoCount += 1;
    const uint8_t t = c.C_DoEditType;
    Write_EditType(Editor, &t, 1);
    WriteEditSize(Editor, t, c.C_DoEditSize);
    c.C_PreEditType = c.C_DoEditType;
    ChangeFileCount(Editor, c.C_DoEditType, true);
    // A cursor move changes no text and leaves these flags alone. A selection step sets them too,
    // but it does not count as an edit for the last edited position.
    if (c.C_DoEditType != etMoveCursor) {
        c.C_ManualSelected = false;
        c.C_StrMassInfoChanged = true;
        if (c.C_DoEditType != etSelect) Editor->SetLastEditedPos();
    }
    c.C_RedoCursorMoved = false;
    c.C_Undone = false;
    c.C_Accessed = true;
    Editor->UndoChanged();
}

void ModifyUndoCount(TCustomEditor* Editor)
{
    TCommonData& c = Com(Editor);
    // C_RedoCount is the number of steps in the journal and C_UndoCount how many of them lie
    // behind the current position. With 2 of 5 undone the cut goes ahead; with 0 or with all 5 the
    // function returns at once.
    if (!(0 < c.C_UndoCount && c.C_UndoCount < c.C_RedoCount)) return;
    const TEditType keptType = c.C_DoEditType;
    const int32_t keptSize = c.C_DoEditSize;
    // DecFilePos puts the type and size of the record it passes into the same two fields that hold
    // the step about to be written. The destructor puts the new step's values back on every way
    // out, an exception included.
    struct Restore {
        TCommonData& c;
        TEditType t;
        int32_t s;
        ~Restore()
        {
            c.C_DoEditType = t;
            c.C_DoEditSize = s;
        }
    } restore{c, keptType, keptSize};
    TDecFilePos d;
    // A new cursor move takes the place of an older one: the move just before the position is
    // passed so that the cut below removes it. If an undo left another kind of record there, that
    // record is passed first and the one before it is then tried in the same way.
    if (c.C_PreEditType != etNone && c.C_DoEditType == etMoveCursor) {
        TEditType p = etNone;
        Delete_etMoveCursor(Editor, p);
        if (c.C_Undone && p != etNone && p != etMoveCursor) {
            DecFilePos(Editor, true, d);
            Delete_etMoveCursor(Editor, p);
        }
    } else if (c.C_Undone) {
        // With C_Undone set, the position also goes back over the record just before it, so that
        // the cut starts in front of that record. After a selection step the position stays and
        // the count of undone steps drops by one instead.
        if (c.C_PreEditType == etSelect) c.C_UndoCount -= 1;
        else DecFilePos(Editor, true, d);
    }
    c.C_Undone = false;
    // The count can have reached 0 through the selection case above, and then there is nothing to
    // cut.
    if (c.C_UndoCount > 0) TruncateUndoFiles(Editor);
}

// Passes back over the record before the position if it is a cursor move and counts it among the
// undone steps; a later TruncateUndoFiles does the actual removal. Pre returns the type found,
// also when nothing was passed, and etNone at the start of the journal.
void Delete_etMoveCursor(TCustomEditor* Editor, TEditType& Pre)
{
    TCommonData& c = Com(Editor);
    Pre = etNone;
    if (TypeFileAtStart(c)) return;
    Pre = TEditType(ReadTypeBefore(Editor, 1));
    if (Pre != etMoveCursor) return;
    // A cursor move has 24 info bytes: 8 + 4 for the place it started from, then 8 + 4 for its
    // target. The first half goes back into the C_LastEdit fields, so that the next move starts
    // where this one did. The second seek returns to the end of the record, from where DecFilePos
    // counts its size.
    if (Seek_EditInfo(Editor, -24)) {
        char b[12];
        if (Read_EditInfo(Editor, b, 12)) {
            plat::BinaryReader r(QByteArrayView(b, 12));
            c.C_LastEditCharIndex = r.I64();
            c.C_LastEditOverCharX = r.I32();
        }
        Seek_EditInfo(Editor, 12);
    }
    TDecFilePos d;
    DecFilePos(Editor, true, d);
    c.C_UndoCount += 1;
}

// Loads the record before the position into C_DoEditType and C_DoEditSize and puts its start
// positions into D. With MoveBack all three streams end at the start of the record. Without it the
// type and size streams stay behind the record, while the info stream still goes to its start.
void DecFilePos(TCustomEditor* Editor, bool MoveBack, TDecFilePos& D)
{
    TCommonData& c = Com(Editor);
    ToPreviousPartEnd(Editor, udUndoEditType, c.C_UndoEditTypeFile, c.C_UndoEditTypeFileIndex,
                      c.C_UndoEditTypeFilePos);
    D.TypePos = c.C_UndoEditTypeFilePos - 1;
    c.C_DoEditType = TEditType(ReadTypeBefore(Editor, 1));
    const int32_t w = GetSizeType(Editor, c.C_DoEditType);
    ToPreviousPartEnd(Editor, udUndoEditSize, c.C_UndoEditSizeFile, c.C_UndoEditSizeFileIndex,
                      c.C_UndoEditSizeFilePos);
    D.SizePos = c.C_UndoEditSizeFilePos;
    // A type with size width 0 has no entry in the size stream, so its info size is taken as 0 and
    // that stream does not move.
    if (w > 0) {
        D.SizePos -= w;
        Seek_EditSize(Editor, -w);
        c.C_DoEditSize = ReadEditSize(Editor, c.C_DoEditType);
    } else {
        c.C_DoEditSize = 0;
    }
    if (MoveBack) {
        Seek_EditType(Editor, -1);
        if (w > 0) Seek_EditSize(Editor, -w);
    }
    D.DataPos = Seek_EditInfo(Editor, -c.C_DoEditSize) ? c.C_UndoEditInfoFilePos : 0;
}

// Takes one step off the total, and off the undone count as well when an undo led here. With both
// at 0 the previous type is cleared, or MoveCursor could take it for a cursor move and try to
// rewrite a record that no longer exists.
void DecUndoRedoCount(TCustomEditor* Editor)
{
    TCommonData& c = Com(Editor);
    if (c.C_Undone && c.C_UndoCount > 0) c.C_UndoCount -= 1;
    if (c.C_RedoCount > 0) c.C_RedoCount -= 1;
    if (c.C_UndoCount == 0 && c.C_RedoCount == 0) c.C_PreEditType = etNone;
    c.C_Undone = false;
}

void DecFilePosA(TCustomEditor* Editor)
{
    TCommonData& c = Com(Editor);
    TDecFilePos d;
    DecFilePos(Editor, true, d);
    // The walk above has loaded the type of the dropped record. What callers need is the type of
    // the record now last, or etNone when the dropped one was the first.
    c.C_DoEditType = etNone;
    if (TypeFileAtStart(c)) return;
    DecUndoRedoCount(Editor);
    c.C_DoEditType = TEditType(ReadTypeBefore(Editor, 1));
    c.C_PreEditType = c.C_DoEditType;
}

// Overwrites the last 12 info bytes, the target half of a cursor move, so that a run of moves
// stays one step. The last record before the position must be a cursor move, otherwise the end of
// another step's info would be overwritten. The write brings the position back to where it was.
bool ModifyMoveCursor(TCustomEditor* Editor)
{
    if (!Seek_EditInfo(Editor, -12)) return false;
    WriteCurCharIndex(Editor);
    return true;
}

// Writes the 12 bytes of a position. While a drag of the selection is starting, the place recorded
// is the start of the selection and not the caret.
void WriteCurCharIndex(TCustomEditor* Editor)
{
    TCommonData& c = Com(Editor);
    Fields f;
    if (c.C_StartSelectDropping) {
        f.I64(c.C_SelStartCharIndex);
        f.I32(c.C_SelStartOverCharX);
    } else {
        f.I64(c.C_CurCharIndex);
        f.I32(c.C_CurOverCharX);
    }
    f.Write(Editor);
}

// Acts only while undone steps lie behind the position. In that state MoveCursor may have moved
// the caret without recording it and kept the place it came from; here that pending move becomes a
// record, or is put into an existing one, before the journal goes on.
void Start_ReEdit(TCustomEditor* Editor)
{
    TCommonData& c = Com(Editor);
    if (!Editor->CouldUndo() || c.C_IsList || c.C_UndoCount <= 0) return;
    if (!c.C_DidSetPreMovePos) {
        if (!c.C_Undone) TruncateUndoFiles(Editor);
        return;
    }
    c.C_DidSetPreMovePos = false;
    // DoEdit_MoveCursor takes the start of a move from the C_LastEdit fields, so the remembered
    // place has to be put there first.
    auto preMoveToLastEdit = [&c]() {
        c.C_LastEditCharIndex = c.C_PreMoveCharIndex;
        c.C_LastEditOverCharX = c.C_PreMoveOverCharX;
    };
    switch (c.C_DoEditType) {
    case etMoveCursor:
        if (!c.C_StartSelectDropping) preMoveToLastEdit();
        // The last record is itself a cursor move. It is dropped and written again, so that two
        // moves do not follow each other.
        DecFilePosA(Editor);
        TruncateUndoFiles(Editor);
        DoEdit_MoveCursor(Editor, true);
        break;
    case etSelect: {
        TEditType before = etNone;
        // Two type bytes must lie before the position to look past the selection step. At a
        // position below 2 they may be in an earlier part, so a part index above 0 is enough as
        // well.
        if (c.C_UndoEditTypeFileIndex > 0 || c.C_UndoEditTypeFilePos >= 2) before = TEditType(ReadTypeBefore(Editor, 2));
        // A selection that directly follows the end of a drop or of an edit group keeps its
        // record. Any other selection step here is dropped in favour of the move.
        if (before != etSelectDropEnd && before != etEditEnd) DecFilePosA(Editor);
        // After DecFilePosA this is the type of the record before the dropped selection. If that
        // is a cursor move, its target is rewritten and no second move is added. If the selection
        // was kept, the type is still etSelect and a new move is written.
        if (c.C_DoEditType == etMoveCursor) {
            if (!c.C_StartSelectDropping) preMoveToLastEdit();
            ModifyMoveCursor(Editor);
            TruncateUndoFiles(Editor);
        } else {
            DoEdit_MoveCursor(Editor, true);
        }
        break;
    }
    default:
        preMoveToLastEdit();
        DoEdit_MoveCursor(Editor, true);
        break;
    }
}

void MoveCursor(TCustomEditor* Editor)
{
    TCommonData& c = Com(Editor);
    // Editor control: the owner hears of every cursor move of a pane that has painted.
    if (auto* box = qobject_cast<TEditors*>(Editor->FParentEditor); box && box->OnMovedCursor && !Editor->FFirstDraw)
        box->OnMovedCursor(box);
    if (c.C_Undoing || c.C_Redoing) return;
    if (c.C_Selecting || c.C_UndoSelectDropping || c.C_CanSelectDrop || !Editor->CouldUndo() || c.C_IsList ||
        c.C_IsReadOnly)
        return;
    // With nothing undone, a move that follows a move only rewrites the target. A caret that goes
    // from 10 to 20 and then to 35 leaves one step from 10 to 35.
    if (c.C_UndoCount <= 0) {
        if (c.C_PreEditType == etMoveCursor) ModifyMoveCursor(Editor);
        // A move that left the caret where the last step left it (Ctrl+End at the end) is no step.
        else if (c.C_StartSelectDropping || c.C_CurCharIndex != c.C_LastEditCharIndex ||
                 c.C_CurOverCharX != c.C_LastEditOverCharX)
            DoEdit_MoveCursor(Editor, false);
        c.C_Undone = false;
        return;
    }
    // With undone steps behind the position, a last record that is a cursor move can take the new
    // target without cutting them off. C_RedoCursorMoved notes that the caret is no longer where
    // that record put it.
    if (!c.C_Undone && c.C_DoEditType == etMoveCursor) {
        c.C_RedoCursorMoved = true;
        if (ModifyMoveCursor(Editor)) return;
    }
    // Only the first unrecorded move stores its starting place; later ones leave it alone, so that
    // Start_ReEdit or SetPreMovePosToCurrent gets the place from before the whole run.
    if (!c.C_DidSetPreMovePos) {
        c.C_PreMoveCharIndex = c.C_LastEditCharIndex;
        c.C_PreMoveOverCharX = c.C_LastEditOverCharX;
        c.C_DidSetPreMovePos = true;
        if (c.C_UndoCount == c.C_RedoCount) Editor->UndoChanged();
    }
}

void SetPreMovePosToCurrent(TCustomEditor* Editor)
{
    // Takes the caret back to the place before the pending move and forgets that move.
    // MoveCurCharIndex is given the text position, so an index of 105 with 5 columns over goes to
    // 100; the 5 columns are then set again, but not under word wrap.
    TCommonData& c = Com(Editor);
    ::MoveCurCharIndex(Editor, c.C_PreMoveCharIndex - c.C_PreMoveOverCharX, 0);
    if (!c.C_WordWrap && c.C_PreMoveOverCharX > 0) c.C_CurOverCharX = c.C_PreMoveOverCharX;
    c.C_CSV_FixedField = c.C_CSV_CurrentField;
    c.C_DidSetPreMovePos = false;
}

void ChangeFileCount(TCustomEditor* Editor, TEditType T, bool Forward)
{
    TCommonData& c = Com(Editor);
    // The test depends on the order of the TEditType values: a new type counts as a change of the
    // document only if it is declared between these two.
    if (T < etKeyPress || T > etSearchReplaceAllSelect) return;
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    // Qt numbers the days from Monday 1 to Sunday 7. The remainder turns Sunday into 0 and leaves
    // the other days as they are.
    c.C_EditSystemTime = {uint16_t(d.year()), uint16_t(d.month()), uint16_t(d.dayOfWeek() % 7), uint16_t(d.day()),
                          uint16_t(t.hour()),  uint16_t(t.minute()), uint16_t(t.second()), uint16_t(t.msec())};
    // C_FileChangeCount is the signed distance from the unchanged state, and it goes below 0 when
    // steps from before that state are undone. Leaving 0 on either side calls ChangeFile(true),
    // and the step that comes back to 0 calls ChangeFile(false): 0 to 1 and 0 to -1 report a
    // change, 1 to 0 and -1 to 0 withdraw it.
    if (Forward) {
        if (c.C_FileChangeCount == 0) Editor->ChangeFile(true);
        else if (c.C_FileChangeCount == -1) Editor->ChangeFile(false);
        c.C_FileChangeCount += 1;
    } else {
        if (c.C_FileChangeCount == 0) Editor->ChangeFile(true);
        else if (c.C_FileChangeCount == 1) Editor->ChangeFile(false);
        c.C_FileChangeCount -= 1;
    }
}

bool ResetUndo(TCustomEditor* Editor)
{
    TCommonData& c = Com(Editor);
    Editor->SetCurLineToStrMass();
    DoMessageBeep(0x30);
    // A delete without undo has asked its own question before it comes here.
    if (!EditorsDatas().UnrecordedEditing && !EditorsDatas().DeleteWithoutUndo) {
        const QString msg = GetMsg_Dir_FileName(c.C_CurrentFileName) + QStringLiteral("\r\n") +
                            QStringLiteral("ResetUndo を実行すると、Undo,Redo の情報は削除され、") +
                            QStringLiteral("\r\n") + QStringLiteral("今までのUndo,Redo はできなくなります。") +
                            QStringLiteral("\r\n") + QStringLiteral("それでも、実行しますか？");
        // No is the default button, and any answer but Yes returns false before undo data or
        // bookmarks have been touched. Callers must not go on as if the journal were empty in that
        // case.
        if (MessageDlgCenterPos(msg, mtWarning, mbYesNo, mbNo, Editor->GetEditControl()) != mrYes) return false;
    }
    const int16_t keptCursor = Editor->FCursor;
    // Puts the pane's cursor value back on every way out from here on, also when one of the calls
    // below throws.
    struct RestoreCursor {
        TCustomEditor* e;
        int16_t k;
        ~RestoreCursor() { e->FCursor = k; }
    } restoreCursor{Editor, keptCursor};
    Editor->ClearBookMark();
    Editor->BookMarkDeletedAll();
    // The four record streams are closed before their files are deleted, because an open handle
    // would go on referring to the removed file.
    for (QFile* f : {c.C_UndoEditTypeFile, c.C_UndoEditSizeFile, c.C_UndoEditInfoFile, c.C_UndoSaveInfoFile})
        if (f) f->close();
    static const char* const stems[] = {"UndoEditType", "UndoEditSize", "UndoEditInfo", "UndoSaveInfo",
                                        "LineInfoData", "LineUseData",  "InsertData",   "OverWriteData",
                                        "DeleteData",   "UndoData",     "BookMarkData", "OptionData",
                                        "SelectDropData", "WorkFile"};
    QString dir = c.C_MainUseWorkDir;
    if (!dir.isEmpty() && !dir.endsWith(u'/')) dir += u'/';
    for (const char* stem : stems) {
        const QString base = dir + QLatin1String(stem);
        QFile::remove(base + QStringLiteral(".wrk"));
        // Besides the plain name, the numbered parts go as well: UndoData.wrk, then UndoData0.wrk,
        // UndoData1.wrk and so on. The loop ends at the first number that does not exist, so it
        // counts on parts being numbered without gaps.
        for (int i = 0;; ++i) {
            const QString name = base + QString::number(i) + QStringLiteral(".wrk");
            if (!QFileInfo::exists(name)) break;
            QFile::remove(name);
        }
    }
    // The journal's fields are reset before the four streams are opened again, so that the open
    // does not meet the indexes and positions of the deleted parts.
    ResetUndoData(&c);
    for (TUndoDataType k : {udUndoEditType, udUndoEditSize, udUndoEditInfo, udUndoSaveInfo}) OpenUndoFileB(Editor, k, 0);
    ClearAllLineEdited(Editor);
    c.C_EditStartCharIndex = c.C_CurCharIndex;
    c.C_EditStartOverCharX = c.C_CurOverCharX;
    Editor->UndoChanged();
    Editor->InvalidateEditors();
    return true;
}

// ---------------------------------------------------------------- recorders

void DoEdit_FirstEdit(TCustomEditor* Editor) { Record(Editor, etFirstEdit, {}); }

void DoEdit_AddBookMark(TCustomEditor* Editor, int32_t Index)
{
    TCommonData& c = Com(Editor);
    if (c.C_IsReadOnly) return;
    const QString id = At(c.C_BookMarkIDs, Index), name = At(c.C_BookMarkNames, Index);
    // One reading of the clock gives both times the same value. The access field is written as 0,
    // and unlike the steps that delete a bookmark this one stores no position.
    const TDateTime now = NowDateTime();
    Fields f;
    f.U16(uint16_t(id.size()));
    f.Text(id);
    f.U16(uint16_t(name.size()));
    f.Text(name);
    f.I32(0);
    f.F64(now);
    f.F64(now);
    // The step is spilled when its info is too large or when a length reaches the mark. An id of
    // 70000 units would be stored as 4464 in 16 bits, so the fields built above are then thrown
    // away and the lengths are written anew with 4 bytes.
    if (f.Size() > kMaxStepInfoSize || id.size() >= kSpilledStepMark || name.size() >= kSpilledStepMark) {
        // Lengths as 4 bytes in the spilled copy: a 2-byte length could not hold them.
        Fields g;
        g.I32(int32_t(id.size()));
        g.Text(id);
        g.I32(int32_t(name.size()));
        g.Text(name);
        g.I32(0);
        g.F64(now);
        g.F64(now);
        RecordSpilledWhole(Editor, etAddBookMark, g.Joined());
        return;
    }
    Record(Editor, etAddBookMark, f);
}

void DoEdit_DeleteBookMark(TCustomEditor* Editor, int32_t Index)
{
    TCommonData& c = Com(Editor);
    if (c.C_IsReadOnly) return;
    // The values are read from the arrays here, so the step must be recorded while Index still
    // names the bookmark to be deleted.
    const QString id = At(c.C_BookMarkIDs, Index), name = At(c.C_BookMarkNames, Index);
    Fields f;
    BookMarkRecord(f, id, name, At(c.C_BookMarkPoses, Index), At(c.C_BookMarkAccesses, Index),
                   At(c.C_BookMarkCreateTimes, Index), At(c.C_BookMarkAccessTimes, Index));
    if (f.Size() > kMaxStepInfoSize || id.size() >= kSpilledStepMark || name.size() >= kSpilledStepMark) {
        // BookMarkRecord cannot be used for the spilled copy because its lengths have 2 bytes. The
        // order of the fields is the same.
        Fields g;
        g.I32(int32_t(id.size()));
        g.Text(id);
        g.I32(int32_t(name.size()));
        g.Text(name);
        g.I64(At(c.C_BookMarkPoses, Index));
        g.I32(int32_t(At(c.C_BookMarkAccesses, Index)));
        g.F64(At(c.C_BookMarkCreateTimes, Index));
        g.F64(At(c.C_BookMarkAccessTimes, Index));
        RecordSpilledWhole(Editor, etDeleteBookMark, g.Joined());
        return;
    }
    Record(Editor, etDeleteBookMark, f);
}

void SaveBookMarks(TCustomEditor* Editor, TUndoFileInfo2& Range, int32_t Count, const std::vector<QString>& IDs,
                   const std::vector<QString>& Names, const std::vector<int64_t>& Poses,
                   const std::vector<uint32_t>& Accesses, const std::vector<double>& CreateTimes,
                   const std::vector<double>& AccessTimes)
{
    TCommonData& c = Com(Editor);
    DataRef d = Data(c, udBookMark);
    OpenUndoFileB(Editor, udBookMark, -1);
    Range.StartFileIndex = d.Index;
    Range.StartFilePos = d.File->size();
    d.Pos = Range.StartFilePos;
    // Runs after success and after failure alike, so that Range has a stop and the file is closed
    // even when a write throws.
    auto finish = [&]() {
        Range.StopFileIndex = d.Index;
        Range.StopFilePos = d.File ? d.File->size() : 0;
        d.Pos = Range.StopFilePos;
        FileClose(&c, d.File);
    };
    try {
        const int64_t limit = plat::Tuned().UndoDataPartLimit;
        for (int32_t i = 0; i < Count; ++i) {
            Fields rec;
            BookMarkRecord(rec, At(IDs, i), At(Names, i), At(Poses, i), At(Accesses, i), At(CreateTimes, i),
                           At(AccessTimes, i));
            const QByteArray bytes = rec.Joined();
            // A record is not split between two parts. With a limit of 1000 and a position of 980,
            // a record of 48 bytes would end at 1028, so a new part is opened and the record
            // starts at 0 there. If this happens to the first record, the range starts at the very
            // end of a part and its data lies in the next.
            if (d.Pos + bytes.size() > limit) {
                OpenUndoFileA(Editor, udBookMark, true, 0);
                d.Pos = 0;
            }
            int64_t n = bytes.size();
            Write_AnsiChar(Editor, d.File, bytes, d.Pos, n);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void SetDoEdit_DeleteBookMarks(TCustomEditor* Editor, int32_t Count, const std::vector<QString>& IDs,
                               const std::vector<QString>& Names, const std::vector<int64_t>& Poses,
                               const std::vector<uint32_t>& Accesses, const std::vector<double>& CreateTimes,
                               const std::vector<double>& AccessTimes)
{
    TCommonData& c = Com(Editor);
    // The caller sets C_DoEditType beforehand, as the frame takes the type from there. The 36
    // bytes are the range (32) and the count (4), which are written only after the bookmarks, when
    // the stop of the range is known.
    Frame(Editor, c.C_DoEditType, 36);
    TUndoFileInfo2 r;
    SaveBookMarks(Editor, r, Count, IDs, Names, Poses, Accesses, CreateTimes, AccessTimes);
    Fields f;
    f.Range(r);
    f.I32(Count);
    f.Write(Editor);
    c.C_BookMarkDataFileIndex = r.StopFileIndex;
    c.C_BookMarkDataFilePos = r.StopFilePos;
}

void DoEdit_DeleteBookMarkAll(TCustomEditor* Editor)
{
    TCommonData& c = Com(Editor);
    if (c.C_IsReadOnly) return;
    c.C_DoEditType = etDeleteBookMarkAll;
    SetDoEdit_DeleteBookMarks(Editor, c.C_BookMarkCount, c.C_BookMarkIDs, c.C_BookMarkNames, c.C_BookMarkPoses,
                              c.C_BookMarkAccesses, c.C_BookMarkCreateTimes, c.C_BookMarkAccessTimes);
}

void DoEdit_DeleteBookMarkOverWrite(TCustomEditor* Editor, const TUndoFileInfo2& AFileInfo)
{
    if (Com(Editor).C_IsReadOnly) return;
    // The bookmarks themselves are already in a data file; the step stores just the range that
    // holds them.
    Fields f;
    f.Range(AFileInfo);
    Record(Editor, etDeleteBookMarkOverWrite, f);
}

void DoEdit_DeleteBookMarks(TCustomEditor* Editor, int32_t ABookMarkCount, const std::vector<QString>& ABookMarkIDs,
                            const std::vector<QString>& ABookMarkNames, const std::vector<int64_t>& ABookMarkPoses,
                            const std::vector<uint32_t>& ABookMarkAccesses,
                            const std::vector<double>& ABookMarkCreateTimes,
                            const std::vector<double>& ABookMarkAccessTimes)
{
    TCommonData& c = Com(Editor);
    if (c.C_IsReadOnly) return;
    c.C_DoEditType = etDeleteBookMarks;
    SetDoEdit_DeleteBookMarks(Editor, ABookMarkCount, ABookMarkIDs, ABookMarkNames, ABookMarkPoses, ABookMarkAccesses,
                              ABookMarkCreateTimes, ABookMarkAccessTimes);
}

void DoEdit_MoveCursor(TCustomEditor* Editor, bool DoModify)
{
    TCommonData& c = Com(Editor);
    // The size is given by hand because WriteCurCharIndex writes the second 12 bytes. The
    // C_LastEdit fields must be read after the frame: cutting undone steps can pass over an older
    // move and load its start into them. If a move from 10 to 20 is dropped that way, the new move
    // to 35 is recorded as 10 to 35.
    Frame(Editor, etMoveCursor, 24, DoModify);
    Fields f;
    f.I64(c.C_LastEditCharIndex);
    f.I32(c.C_LastEditOverCharX);
    f.Write(Editor);
    WriteCurCharIndex(Editor);
}

void DoEdit_MoveCurCharIndex(TCustomEditor* Editor, int64_t ACharIndex, int32_t AOverCharX, TEditType AEditType)
{
    // Stores the given place first and the present caret second, so the caret must already be at
    // the target. A type other than etPasteBackward is recorded as etMoveCurCharIndex.
    TCommonData& c = Com(Editor);
    Fields f;
    f.I64(ACharIndex);
    f.I32(AOverCharX);
    f.I64(c.C_CurCharIndex);
    f.I32(c.C_CurOverCharX);
    Record(Editor, AEditType == etPasteBackward ? etPasteBackward : etMoveCurCharIndex, f);
}

void DoEdit_KeyPress(TCustomEditor* Editor) { Record(Editor, etKeyPress, {}); }

void DoEdit_KeyPressOverWrite(TCustomEditor* Editor)
{
    TCommonData& c = Com(Editor);
    // C_OverWriteStr must hold the replaced character when this is called. If it is empty no step
    // is written at all; if it is longer, only its first unit is kept.
    if (c.C_OverWriteStr.isEmpty()) return;
    Fields f;
    f.Text(c.C_OverWriteStr.left(1));
    Record(Editor, etKeyPressOverWrite, f);
}

void DoEdit_Return(TCustomEditor* Editor) { Record(Editor, etReturn, {}); }

void DoEdit_Change_CRLF(TCustomEditor* Editor, int64_t ACharIndex, uint8_t Ch)
{
    Fields f;
    f.U8(Ch);
    f.I64(ACharIndex);
    Record(Editor, etChange_CRLF, f);
}

void DoEdit_Tab(TCustomEditor* Editor, uint8_t Count)
{
    Fields f;
    f.U8(Count);
    Record(Editor, etTab, f);
}

void DoEdit_Indent(TCustomEditor* Editor, const QString& IndentStr)
{
    // The step keeps the length of the indent followed by a 16-bit zero, and not the text itself.
    Fields f;
    f.U16(uint16_t(IndentStr.size()));
    f.U16(0);
    Record(Editor, etIndent, f);
}

void DoEdit_KeyIme(TCustomEditor* Editor)
{
    Fields f;
    f.I32(Com(Editor).C_ImeSize);
    Record(Editor, etKeyIme, f);
}

void DoEdit_KeyImeOverWrite(TCustomEditor* Editor)
{
    TCommonData& c = Com(Editor);
    SetWorkFileCharCode(&c);
    const int32_t n = c.C_ImeStr ? int32_t(c.C_ImeStr->size()) : 0;
    const QByteArray old = ToWorkBytes(c, c.C_OverWriteStr);
    // The replaced length counts units in UTF-16 and bytes in the other codes. Three hiragana
    // letters give 3 in UTF-16, 9 in UTF-8 and 6 in Shift_JIS, so a reader must know the work code
    // to make use of it.
    const int32_t l = IsUtf16Work(c) ? int32_t(old.size() / 2) : int32_t(old.size());
    Fields f;
    f.I32(n);
    f.I32(l);
    if (8 + int64_t(old.size()) > kMaxStepInfoSize) {
        // The replaced text goes to UndoData; its length field tells the reader so.
        Frame(Editor, etKeyImeOverWrite, 8 + 32);
        f.Range(AppendData(Editor, udUndoData, old));
        f.Write(Editor);
        return;
    }
    f.Raw(old);
    Record(Editor, etKeyImeOverWrite, f);
}

void DoEdit_Delete(TCustomEditor* Editor, TEditType KeyType, int32_t UnitCount, uint32_t Units)
{
    // The first unit in text order is in the low 16 bits and is written first, so a surrogate pair
    // is stored high half before low half. A count other than 2 is recorded as a single unit.
    const bool two = UnitCount == 2;
    TEditType t;
    if (KeyType == etDelete) t = two ? etDelete2 : etDelete;
    else t = two ? etBackSpace2 : etBackSpace;
    Fields f;
    f.U16(uint16_t(Units & 0xFFFF));
    if (two) f.U16(uint16_t(Units >> 16));
    Record(Editor, t, f);
}

void DoEdit_DeleteReturn(TCustomEditor* Editor, TEditType AEditType, char16_t Ch)
{
    // Removing a line end joins two lines, so the step notes which of them already had the edited
    // flag: 1 for the current line and 2 for the next. The kind of line end adds 4 for CR, 8 for
    // LF or 16 for CR LF. A CR LF after a line edited before, with an unedited next line, gives 1
    // + 16 = 17.
    TCommonData& c = Com(Editor);
    uint8_t flags = 0;
    const int32_t cur = c.C_CurMassIndex;
    const int32_t count = c.C_Lines ? c.C_Lines->Count() : 0;
    if (cur >= 0 && cur < count) {
        const TMassLoadScope scope(Editor, cur);
        PStrMass m = scope.Mass();
        const int32_t lines = int32_t(m->LineInfo.size());
        if (lines > 0 && c.C_CurMassLine >= 0 && c.C_CurMassLine < lines) {
            // A line without the flag is marked now and its bit stays 0, which tells the two cases
            // apart later. The flag must be looked at before SetLineEdited, or the line would
            // count as edited before.
            if (m->LineInfo[size_t(c.C_CurMassLine)] & LI_BIT(liEdited)) flags |= 1;
            else SetLineEdited(Editor, c.C_CurCharY, cur, c.C_CurMassLine, true, 1);
            int32_t nb = cur, nl = c.C_CurMassLine;
            // The next line may be the first line of the following block, so its number starts
            // again at 0 there.
            if (c.C_CurMassLine < lines - 1) nl = c.C_CurMassLine + 1;
            else if (cur + 1 < count) nb = cur + 1, nl = 0;
            // The neighbour is loaded only when it is a different block, and it is released below
            // only if this call loaded it. A block that was in memory before stays there.
            const bool nloaded = nb != cur && DoLoadMassInfo(Editor, nb);
            PStrMass n = c.C_Lines->Get(nb);
            if (nl < int32_t(n->LineInfo.size())) {
                if (n->LineInfo[size_t(nl)] & LI_BIT(liEdited)) flags |= 2;
                else SetLineEdited(Editor, c.C_CurCharY + 1, nb, nl, true, 1);
            }
            if (nloaded) DeleteMassInfo(Editor, n);
        }
    }
    if (Ch == LEC_CR) flags |= 4;
    if (Ch == LEC_LF) flags |= 8;
    if (Ch == LEC_CRLF) flags |= 16;
    Fields f;
    f.U8(flags);
    Record(Editor, AEditType == etDeleteReturn ? etDeleteReturn : etBackSpaceReturn, f);
}

void DoEdit_PasteSerial(TCustomEditor* Editor, const TUndoFileInfo2& AOverWriteFileInfo, int64_t WrittenLen,
                        int64_t WroteLen, int64_t, int64_t UseLen, bool OverLineEnd)
{
    TCommonData& c = Com(Editor);
    const bool over = !c.C_InsertKey;
    // The type combines insert or overwrite with paste or drop. It also decides the layout of the
    // info, so a reader has to choose by type.
    TEditType t = over ? (c.C_SelectDropping ? etSelectDropOverWriteSerial : etOverWriteSerial)
                       : (c.C_SelectDropping ? etSelectDropInsertSerial : etInsertSerial);
    Fields f;
    f.I64(c.C_CurCharIndex);
    f.I32(c.C_CurOverCharX);
    f.I64(UseLen);
    // Only an overwriting step carries the replaced text's range, the two lengths and the line-end
    // flag, 49 bytes more than an inserting one.
    if (over) {
        f.Range(AOverWriteFileInfo);
        f.I64(WrittenLen);
        f.I64(WroteLen);
        f.U8(OverLineEnd ? 1 : 0);
    }
    f.U8(c.C_DoChange_CRLF_Set.ToRaw());
    if (c.C_SelectDropping) {
        f.Range(c.C_SelectDropFileInfo);
        f.I64(c.C_SelectDropFileLen);
    } else {
        // A plain paste has 24 zero bytes where a drop has 40 bytes of range and length. A plain
        // insert therefore takes 20 + 1 + 24 = 45 bytes and a dropped one 20 + 1 + 40 = 61.
        f.Raw(QByteArray(24, '\0'));
    }
    Record(Editor, t, f);
}

void DoEdit_PasteBox(TCustomEditor* Editor, bool DoInsert, bool AddFileEnd, char16_t WCh,
                     const TUndoFileInfo2& AFileInfo, const TUndoFileInfo2& BFileInfo,
                     const TUndoFileInfo2& CFileInfo, int64_t AddCharCount, int64_t AReturnCharY,
                     int64_t BReturnCharY, int64_t AddReturnCount, int32_t SpaceLen)
{
    Fields f;
    f.U8(DoInsert ? 1 : 0);
    f.U8(AddFileEnd ? 1 : 0);
    f.I64(AddCharCount);
    f.I64(AReturnCharY);
    f.I64(BReturnCharY);
    // The optional fields depend on the two flags at the start of the info, so a reader must look
    // at those before it can find the ranges. The third range is there only for overwriting, and
    // 16 zero bytes close both forms.
    if (AddFileEnd) {
        f.I64(AddReturnCount);
        f.I32(SpaceLen);
        f.U16(WCh);
    }
    f.Range(AFileInfo);
    f.Range(BFileInfo);
    if (!DoInsert) f.Range(CFileInfo);
    f.Raw(QByteArray(16, '\0'));
    Record(Editor, DoInsert ? etInsertBox : etOverWriteBox, f);
}

void DoEdit_CutOverFileEnd(TCustomEditor* Editor, int64_t ALastCharIndex)
{
    Fields f;
    f.I64(ALastCharIndex);
    Record(Editor, etCutOverFileEnd, f);
}

void DoEdit_DeleteSerial(TCustomEditor* Editor, TEditType AEditType, bool Trimming, int32_t ALineEndSpaceCount,
                         int32_t ALastEmptyLinesStrCount)
{
    TCommonData& c = Com(Editor);
    // The selection may have been made in either direction and may end past a line end. Both ends
    // are therefore reduced to text positions and put in order, and the line numbers are ordered
    // separately.
    const int64_t a = c.C_SelStartCharIndex - c.C_SelStartOverCharX;
    const int64_t b = c.C_SelStopCharIndex - c.C_SelStopOverCharX;
    const int64_t low = std::min(a, b), high = std::max(a, b);
    const int64_t first = std::min(c.C_SelStartReturnCharY, c.C_SelStopReturnCharY);
    const int64_t last = std::max(c.C_SelStartReturnCharY, c.C_SelStopReturnCharY);
    const bool spaceOrLines = AEditType == etDeleteLineEndSpace || AEditType == etDeleteLastEmptyLines;
    Fields f;
    // The text of a drop is already in the drop file, so the step points there and nothing is
    // copied to DeleteData.
    if (c.C_SelectDropping && !spaceOrLines) {
        f.I64(low);
        f.I64(high);
        f.I64(c.C_SelectDropFileLen);
        f.Range(c.C_SelectDropFileInfo);
        Record(Editor, etSelectDropDeleteSerial, f);
        return;
    }
    const TEditType t = Trimming ? etTrimSerial : AEditType;
    // The size is 3 * 8 + 32 = 56, or 60 with the count that the two special deletions add; the
    // writes below must come to the same sum. The caret then goes to the start of the range, since
    // SaveSerialFile is given lengths but no position.
    Frame(Editor, t, spaceOrLines ? 60 : 56);
    ::MoveCurCharIndex(Editor, low, 0);
    DataRef d = Data(c, udDelete);
    TUndoFileInfo2 r;
    int64_t copied = 0;
    OpenUndoFileB(Editor, udDelete, -1);
    r.StartFileIndex = d.Index;
    r.StartFilePos = d.File->size();
    auto finish = [&]() {
        r.StopFileIndex = d.Index;
        r.StopFilePos = d.File ? d.File->size() : 0;
        d.Pos = r.StopFilePos;
        FileClose(&c, d.File);
    };
    try {
        copied = SaveSerialFile(Editor, d.File, high - low, last - first + 1, false, sfDelete);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    f.I64(low);
    f.I64(high);
    f.I64(copied);
    f.Range(r);
    if (AEditType == etDeleteLineEndSpace) f.I32(ALineEndSpaceCount);
    if (AEditType == etDeleteLastEmptyLines) f.I32(ALastEmptyLinesStrCount);
    f.Write(Editor);
}

void DoEdit_DeleteBox(TCustomEditor* Editor, int64_t AValue, int64_t BValue, int64_t CValue,
                      const TUndoFileInfo2& ALineUseInfo, const TUndoFileInfo2& ADeleteInfo, uint8_t AByte)
{
    TCommonData& c = Com(Editor);
    Fields f;
    f.U8(c.C_SelectType);
    f.I64(AValue);
    f.I64(BValue);
    f.I64(CValue);
    f.Range(ALineUseInfo);
    f.Range(ADeleteInfo);
    f.U8(AByte);
    Record(Editor, etDeleteBox, f);
    // The data of both ranges was written before the step. The positions of the two kinds now move
    // to the end of those ranges, so that they lie behind everything the step owns.
    c.C_LineUseDataFileIndex = ALineUseInfo.StopFileIndex;
    c.C_LineUseDataFilePos = ALineUseInfo.StopFilePos;
    c.C_DeleteDataFileIndex = ADeleteInfo.StopFileIndex;
    c.C_DeleteDataFilePos = ADeleteInfo.StopFilePos;
}

void DoEdit_DeleteSpaceTabs(TCustomEditor* Editor, int64_t ACharIndex, int64_t BCharIndex,
                            const TUndoFileInfo2& AFileInfo, int32_t ADataCount, bool DoMove)
{
    TCommonData& c = Com(Editor);
    Fields f;
    f.I64(ACharIndex);
    f.I64(BCharIndex);
    f.Range(AFileInfo);
    f.I32(ADataCount);
    f.U8(DoMove ? 1 : 0);
    Record(Editor, etDeleteSpaceTabs, f);
    // The stop of the range becomes the UndoData position, as its bytes belong to this step from
    // now on.
    c.C_UndoDataFileIndex = AFileInfo.StopFileIndex;
    c.C_UndoDataFilePos = AFileInfo.StopFilePos;
}

void DoEdit_InsertTabToLineTop(TCustomEditor* Editor, int64_t AReturnCharY, int64_t BReturnCharY, bool InsertTab)
{
    Fields f;
    f.I64(AReturnCharY);
    f.I64(BReturnCharY);
    f.U8(InsertTab ? 1 : 0);
    Record(Editor, etInsertTabToLineTop, f);
}

void DoEdit_DeleteTabFromLineTop(TCustomEditor* Editor, bool DeleteTab, int64_t AReturnCharY, int64_t BReturnCharY,
                                 const TUndoFileInfo2& AFileInfo)
{
    Fields f;
    f.U8(DeleteTab ? 1 : 0);
    f.I64(AReturnCharY);
    f.I64(BReturnCharY);
    f.Range(AFileInfo);
    Record(Editor, etDeleteTabFromLineTop, f);
}

void DoEdit_ChangeCharType(TCustomEditor* Editor, uint8_t AChangeSet, int64_t StartCharIndex,
                           int64_t StartReturnCharY, int64_t StopReturnCharY, const TUndoFileInfo2& AFileInfo,
                           const TUndoFileInfo2& BFileInfo)
{
    TCommonData& c = Com(Editor);
    Fields f;
    f.U8(c.C_SelectType);
    f.U8(AChangeSet);
    f.I64(StartCharIndex);
    f.I64(StartReturnCharY);
    f.I64(StopReturnCharY);
    f.Range(AFileInfo);
    f.Range(BFileInfo);
    Record(Editor, etChangeCharType, f);
    // The two ranges belong to different kinds: the first to LineUseData, the second to UndoData.
    // Each position is set from its own range.
    c.C_LineUseDataFileIndex = AFileInfo.StopFileIndex;
    c.C_LineUseDataFilePos = AFileInfo.StopFilePos;
    c.C_UndoDataFileIndex = BFileInfo.StopFileIndex;
    c.C_UndoDataFilePos = BFileInfo.StopFilePos;
}

namespace {
QByteArray Utf16Of(const QString& s)
{
    QByteArray b;
    plat::BinaryWriter(b).Utf16(s);
    return b;
}
}  // namespace

void DoEdit_SearchReplace(TCustomEditor* Editor, const QByteArray& LineInfos, const QString& ReplaceStr,
                          const QString& ReplacedStr, bool Forward, int32_t OverLineEnds) {
    TCommonData& c = Com(Editor);
    const QString& o = ReplacedStr;
    const int32_t m = int32_t(LineInfos.size());
    // Texts of up to 64 units stay in the step; a longer one goes to a data file and leaves a
    // 32-byte range. The fixed part is 1 + 4 * 4 = 17 bytes. Replacing 3 units by 2 with one line
    // flag takes 17 + 4 + 6 + 1 = 28 bytes.
    const bool longR = ReplaceStr.size() > 64, longO = o.size() > 64;
    const int64_t size = 17 + (longR ? 32 : 2 * ReplaceStr.size()) + (longO ? 32 : 2 * o.size() + m);
    Frame(Editor, etSearchReplace, size);
    Fields f;
    f.U8(Forward ? 1 : 0);
    f.I32(OverLineEnds);
    f.I32(int32_t(ReplaceStr.size()));
    f.I32(int32_t(o.size()));
    f.I32(m);
    if (longR) {
        c.C_ReplaceWordFileInfo = AppendData(Editor, udReplaceWord, Utf16Of(ReplaceStr));
        f.Range(c.C_ReplaceWordFileInfo);
    } else {
        f.Text(ReplaceStr);
    }
    if (longO) {
        // The line flags go behind the text in the same range. The length of the text and the
        // number of flags are both in the step, so a reader can separate them again.
        c.C_SearchWordFileInfo = AppendData(Editor, udSearchWord, Utf16Of(o) + LineInfos);
        f.Range(c.C_SearchWordFileInfo);
    } else {
        f.Text(o);
        f.Raw(LineInfos);
    }
    f.Write(Editor);
}

void DoEdit_SearchReplaceAll(TCustomEditor* Editor, int64_t ALastCharIndex, int64_t ALastReturnCharY,
                             int64_t ASearchCount, const TUndoFileInfo2& AFileInfo, bool Forward,
                             uint8_t Flags, const QString& SearchWord, const QString& ReplaceWord) {
    TCommonData& c = Com(Editor);
    const QString& sw = SearchWord;
    const QString& pw = ReplaceWord;
    const bool longS = sw.size() > 64, longP = pw.size() > 64;
    // The fixed part is 1 + 8 + 8 + 1 + 8 + 4 + 4 = 34 bytes before the words and a 32-byte range
    // after them, 66 in all. It has to be known before the frame, so the words are measured first
    // and appended to their files later.
    const int64_t size = 66 + (longS ? 32 : 2 * sw.size()) + (longP ? 32 : 2 * pw.size());
    Frame(Editor, c.C_SelectType != stNone ? etSearchReplaceAllSelect : etSearchReplaceAll, size);
    Fields f;
    f.U8(Forward ? 1 : 0);
    f.I64(ALastCharIndex);
    f.I64(ALastReturnCharY);
    f.U8(Flags);
    f.I64(ASearchCount);
    f.I32(int32_t(sw.size()));
    f.I32(int32_t(pw.size()));
    if (longS) {
        c.C_SearchWordFileInfo = AppendData(Editor, udSearchWord, Utf16Of(sw));
        f.Range(c.C_SearchWordFileInfo);
    } else {
        f.Text(sw);
    }
    if (longP) {
        c.C_ReplaceWordFileInfo = AppendData(Editor, udReplaceWord, Utf16Of(pw));
        f.Range(c.C_ReplaceWordFileInfo);
    } else {
        f.Text(pw);
    }
    f.Range(AFileInfo);
    f.Write(Editor);
    c.C_UndoDataFileIndex = AFileInfo.StopFileIndex;
    c.C_UndoDataFilePos = AFileInfo.StopFilePos;
}

void DoEdit_DeleteBookMark_SearchReplace(TCustomEditor* Editor)
{
    TCommonData& c = Com(Editor);
    if (c.C_TempBookMarkIndexes.empty()) return;
    // The list is copied and emptied at once, so the same bookmarks are not recorded again by a
    // later call. The entries are indexes into the bookmark arrays, which must still be unchanged
    // here.
    const auto list = c.C_TempBookMarkIndexes;
    c.C_TempBookMarkIndexes.clear();
    Fields f, items;
    bool longText = false;
    for (int32_t i : list) {
        const QString id = At(c.C_BookMarkIDs, i), name = At(c.C_BookMarkNames, i);
        longText = longText || id.size() >= kSpilledStepMark || name.size() >= kSpilledStepMark;
        items.U16(uint16_t(id.size()));
        items.Text(id);
        items.U16(uint16_t(name.size()));
        items.Text(name);
        items.I64(At(c.C_BookMarkPoses, i));
    }
    // The first 2 bytes of this step are the count, so a count that reaches the mark spills the
    // step as well. The extra 2 in the size test stands for that count.
    if (longText || list.size() >= kSpilledStepMark || 2 + items.Size() > kMaxStepInfoSize) {
        // Count and lengths as 4 bytes in the spilled copy.
        Fields g;
        g.I32(int32_t(list.size()));
        for (int32_t i : list) {
            const QString id = At(c.C_BookMarkIDs, i), name = At(c.C_BookMarkNames, i);
            g.I32(int32_t(id.size()));
            g.Text(id);
            g.I32(int32_t(name.size()));
            g.Text(name);
            g.I64(At(c.C_BookMarkPoses, i));
        }
        RecordSpilledWhole(Editor, etDeleteBookMark_SearchReplace, g.Joined());
        return;
    }
    f.U16(uint16_t(list.size()));
    f.Append(items);
    Record(Editor, etDeleteBookMark_SearchReplace, f);
}

void DoEdit_SelectDropBegin(TCustomEditor* Editor) { Record(Editor, etSelectDropBegin, {}); }

void DoEdit_SelectDropEnd(TCustomEditor* Editor)
{
    Fields f;
    f.I32(Com(Editor).C_SelectDropFileUseCount);
    Record(Editor, etSelectDropEnd, f);
}

namespace {
// The layout-options reference of a box or ruler-column selection step (33 bytes).
void WriteBox(TCustomEditor* e)
{
    // Writes the last 33 bytes of the step, 32 for the range and 1 for a flag, and must directly
    // follow its other fields. While the options are unchanged, the step refers to the record
    // saved last and has flag 0, so a run of box selections shares one record. Changed options are
    // saved anew and give flag 1.
    TCommonData& c = Com(e);
    Fields f;
    if (!c.C_SelectBoxOptionChanged) {
        f.Range(c.C_OptionDataFileInfo);
        c.C_SavedSelectBoxOption = false;
        f.U8(0);
        f.Write(e);
        return;
    }
    TUndoFileInfo2 r;
    r.StartFileIndex = c.C_OptionDataFileIndex;
    r.StartFilePos = c.C_OptionDataFilePos;
    SaveSelectBoxOptions(e);
    r.StopFileIndex = c.C_OptionDataFileIndex;
    r.StopFilePos = c.C_OptionDataFilePos;
    f.Range(r);
    c.C_OptionDataFileInfo = r;
    c.C_SavedSelectBoxOption = true;
    f.U8(1);
    f.Write(e);
    // Cleared only after the step is written. If saving throws, the options still count as changed
    // and the next box selection saves them again.
    c.C_SelectBoxOptionChanged = false;
}
}  // namespace

void DoEdit_SelectA(TCustomEditor* Editor, TEditType AEditType)
{
    TCommonData& c = Com(Editor);
    const TSelectType st = c.C_SelectType;
    int64_t size = 1;
    // These sizes must match what is written below. A line or serial selection has 2 + 2 * 12 = 26
    // bytes and a box adds the 33 of WriteBox for 59. A ruler-column selection has 2 + 8 + 3 * 4 +
    // 33 = 55, a selection of everything 2 + 12 = 14, and no selection just its type byte.
    switch (st) {
    case stSerial:
    case stLine: size = 26; break;
    case stBox: size = 59; break;
    case stHScale: size = 55; break;
    case stAll: size = 14; break;
    case stHScale_Ruler:
    case stHScale_CSV_Header: size = 2; break;
    default: size = 1; break;
    }
    Frame(Editor, AEditType, size);
    Fields f;
    f.U8(st);
    if (st != stNone) {
        // The byte is 1 when the caret stands at the start of a selection that runs forward, and
        // also for every selection made while dropping.
        const bool side = (c.C_SelStopCharIndex > c.C_SelStartCharIndex && c.C_CurCharIndex == c.C_SelStartCharIndex) ||
                          c.C_SelectDropping;
        f.U8(side ? 1 : 0);
    }
    switch (st) {
    case stSerial:
    case stLine:
    case stBox:
        f.I64(c.C_SelStartCharIndex);
        f.I32(c.C_SelStartOverCharX);
        f.I64(c.C_SelStopCharIndex);
        f.I32(c.C_SelStopOverCharX);
        break;
    case stHScale:
        f.I64(c.C_HScaleSelLineTopCharIndex);
        f.I32(c.C_HScaleSelStartCharX);
        f.I32(c.C_HScaleSelStopCharX);
        f.I32(c.C_HScaleSelOverCharX);
        break;
    case stAll:
        f.I64(c.C_CurCharIndex);
        f.I32(c.C_CurOverCharX);
        break;
    default: break;
    }
    f.Write(Editor);
    if (st == stBox || st == stHScale) WriteBox(Editor);
    // Listeners are told after the whole step is written. Recording the end of a selection does
    // not notify them from here.
    if (st != stNone) Editor->SelectChanged(st);
}

void DoEdit_Select(TCustomEditor* Editor) { DoEdit_SelectA(Editor, etSelect); }

void CanDoEdit_Select(TCustomEditor* Editor)
{
    TCommonData& c = Com(Editor);
    // A selection made by hand is recorded late, when this is called, and not with each change.
    // The flag is cleared first, so that one selection gives one step.
    if (!c.C_ManualSelected) return;
    c.C_ManualSelected = false;
    DoEdit_Select(Editor);
}

void DoEdit_OverLineEnd(TCustomEditor* Editor, uint8_t Flag, const QString& FillStr, int64_t LineEndPos)
{
    Fields f;
    f.U8(Flag);
    f.I64(LineEndPos);
    f.I32(int32_t(FillStr.size()));
    // The fixed fields take 1 + 8 + 4 = 13 bytes. The length field holds the full length in both
    // forms, so a reader can repeat this test to tell whether text or a range follows.
    if (13 + 2 * int64_t(FillStr.size()) > kMaxStepInfoSize) {
        // The fill goes to UndoData; its length field tells the reader so.
        Frame(Editor, etOverLineEnd, 13 + 32);
        f.Range(AppendData(Editor, udUndoData, Utf16Of(FillStr)));
        f.Write(Editor);
        return;
    }
    f.Text(FillStr);
    Record(Editor, etOverLineEnd, f);
}

void DoEdit_OverFileEnd(TCustomEditor* Editor, uint8_t EditedFlag, int32_t Count)
{
    Fields f;
    f.U8(EditedFlag);
    f.I32(Count);
    Record(Editor, etOverFileEnd, f);
}

void DoEdit_LineInfo(TCustomEditor* Editor, int64_t SaveStart, int64_t SaveReturn, const TUndoFileInfo& AFileInfo,
                     const TUndoFileInfo& BFileInfo)
{
    TCommonData& c = Com(Editor);
    Fields f;
    f.I64(SaveStart);
    f.I64(SaveReturn);
    f.Point(AFileInfo);
    // If the flags lie in one part, their end follows from the start and the count, so one point
    // is enough. If they run on into another part, the end point is stored too and the type is
    // etLineInfoA.
    if (AFileInfo.UndoFileIndex == BFileInfo.UndoFileIndex) {
        Record(Editor, etLineInfo, f);
        c.C_LineInfoDataFileIndex = AFileInfo.UndoFileIndex;
        // One bit per line, rounded up to whole bytes: 16 lines take 2 bytes, 20 lines take 2 + 1
        // = 3.
        c.C_LineInfoDataFilePos = AFileInfo.UndoFilePos + SaveReturn / 8 + (SaveReturn % 8 > 0 ? 1 : 0);
    } else {
        f.Point(BFileInfo);
        Record(Editor, etLineInfoA, f);
        c.C_LineInfoDataFileIndex = BFileInfo.UndoFileIndex;
        c.C_LineInfoDataFilePos = BFileInfo.UndoFilePos;
    }
}

void DoEdit_Continue(TCustomEditor* Editor) { Record(Editor, etContinue, {}); }
void DoEdit_EditBegin(TCustomEditor* Editor) { Record(Editor, etEditBegin, {}); }
void DoEdit_EditEnd(TCustomEditor* Editor) { Record(Editor, etEditEnd, {}); }

// ---------------------------------------------------------------- box-selection layout options

void SaveSelectBoxOptions(TCustomEditor* Editor)
{
    TCommonData& c = Com(Editor);
    DataRef d = Data(c, udOption);
    OpenUndoFileB(Editor, udOption, -1);
    int64_t p = d.File->size();
    d.Pos = p;
    const int64_t limit = plat::Tuned().UndoDataPartLimit;
    // Each field is put down whole: one that would pass the limit opens a new part and starts at 0
    // there. A length and its text are two fields and may thus lie in different parts.
    // LoadSelectBoxOptions follows the same rule from the other side.
    auto put = [&](const QByteArray& b) {
        if (p + b.size() > limit) {
            OpenUndoFileA(Editor, udOption, true, 0);
            p = 0;
        }
        p += b.size();
        int64_t n = b.size();
        Write_AnsiChar(Editor, d.File, b, d.Pos, n);
    };
    // The lambda handed in decides how many bytes go to the file, so each call shows the stored
    // width of its field.
    auto num = [&](auto v, auto write) {
        QByteArray b;
        plat::BinaryWriter w(b);
        write(w, v);
        put(b);
    };
    auto str = [&](const QString& s) {
        num(int32_t(s.size()), [](plat::BinaryWriter& w, int32_t v) { w.I32(v); });
        if (!s.isEmpty()) put(Utf16Of(s));
    };
    try {
        // The order and widths from here on are the file format, and LoadSelectBoxOptions reads
        // them in the same order. A new field can only go at the end, where a reader can tell from
        // the stop of the range whether it is present.
        str(Editor->FFont.family());
        num(uint16_t(Editor->FFont.pointSize()), [](plat::BinaryWriter& w, uint16_t v) { w.U16(v); });
        num(c.C_CharSpace, [](plat::BinaryWriter& w, uint16_t v) { w.U16(v); });
        num(c.C_WordWrapLength, [](plat::BinaryWriter& w, int32_t v) { w.I32(v); });
        num(c.C_SymbolOption.ToRaw(), [](plat::BinaryWriter& w, uint16_t v) { w.U16(v); });
        num(c.C_ShowOption.ToRaw(), [](plat::BinaryWriter& w, uint32_t v) { w.U32(v); });
        num(c.C_SpaceCharMethod, [](plat::BinaryWriter& w, uint8_t v) { w.U8(v); });
        str(c.C_TabString);
        str(c.C_LineTopProhibit);
        str(c.C_LineEndProhibit);
        // The box side and the cursor and edit options follow, so that a box is judged by them too.
        num(uint8_t(c.C_BoxSelectSide), [](plat::BinaryWriter& w, uint8_t v) { w.U8(v); });
        num(c.C_CursorOption.ToRaw(), [](plat::BinaryWriter& w, uint16_t v) { w.U16(v); });
        num(c.C_EditOption.ToRaw(), [](plat::BinaryWriter& w, uint32_t v) { w.U32(v); });
    } catch (...) {
        c.C_OptionDataFilePos = d.File ? d.File->size() : 0;
        FileClose(&c, d.File);
        throw;
    }
    c.C_OptionDataFilePos = d.File->size();
    FileClose(&c, d.File);
}

void LoadSelectBoxOptions(TCustomEditor* Editor, TSelectBoxOptions& Options)
{
    TCommonData& c = Com(Editor);
    DataRef d = Data(c, udOption);
    // Reading starts at C_OptionDataFilePos, so the caller must have set the index and position to
    // the start of the wanted record.
    OpenUndoFileB(Editor, udOption, c.C_OptionDataFilePos);
    int64_t s = d.File->size();
    int64_t p = c.C_OptionDataFilePos;
    // A record that would pass the end of this journal part continues in the next one.
    auto reach = [&](int64_t n) {
        if (p + n > s) {
            OpenUndoFileA(Editor, udOption, false, 0);
            s = d.File->size();
            p = 0;
        }
    };
    // Gives n bytes in every case: what the file cannot supply is filled with zeros, so the
    // readers built on the result do not run short.
    auto take = [&](int64_t n) -> QByteArray {
        reach(n);
        p += n;
        if (d.File->atEnd()) return QByteArray(n, '\0');
        QByteArray b = d.File->read(n);
        if (b.size() < n) b.append(QByteArray(n - b.size(), '\0'));
        return b;
    };
    auto i32 = [&]() { return int32_t(plat::BinaryReader(take(4)).I32()); };
    auto str = [&]() {
        const int32_t n = i32();
        if (n <= 0) return QString();
        // A length beyond what the journal part holds is a damaged file, found before any allocation.
        reach(2 * int64_t(n));
        if (2 * int64_t(n) > s - p)
            throw EReadError(d.File->fileName() + QStringLiteral("\r\n作業ファイルが壊れています。"));
        const QByteArray b = take(2 * int64_t(n));
        return plat::BinaryReader(b).Utf16(n);
    };
    auto finish = [&]() {
        c.C_OptionDataFilePos = d.File ? d.File->pos() : 0;
        FileClose(&c, d.File);
    };
    // The fields go straight into Options as they are read. If an exception leaves this block,
    // those read so far have already replaced the caller's values.
    try {
        Options.sboFontName = str();
        Options.sboFontSize = plat::BinaryReader(take(2)).U16();
        Options.sboCharSpace = plat::BinaryReader(take(2)).U16();
        Options.sboWordWrapLength = i32();
        Options.sboSymbolOption = decltype(Options.sboSymbolOption)::FromRaw(plat::BinaryReader(take(2)).U16());
        Options.sboShowOption = decltype(Options.sboShowOption)::FromRaw(plat::BinaryReader(take(4)).U32());
        Options.sboSpaceCharMethod = plat::BinaryReader(take(1)).U8();
        Options.sboTabString = str();
        Options.sboLineTopProhibit = str();
        Options.sboLineEndProhibit = str();
        // A record of the form without the box side and the cursor and edit options ends here at
        // its range's stop: those keep the caller's values.
        const TUndoFileInfo2& range = c.C_OptionDataFileInfo;
        // The record goes on while the position is before the stop of the range, either in an
        // earlier part or at a lower place in the same one.
        if (d.Index < range.StopFileIndex || (d.Index == range.StopFileIndex && p < range.StopFilePos)) {
            const uint8_t side = plat::BinaryReader(take(1)).U8();
            // A byte above hbsIn names no value of the enumeration, so it is taken as damage
            // before the cast.
            if (side > hbsIn)
                throw EReadError(d.File->fileName() + QStringLiteral("\r\n作業ファイルが壊れています。"));
            Options.sboBoxSelectSide = THowBoxSelectSide(side);
            Options.sboCursorOption =
                decltype(Options.sboCursorOption)::FromRaw(plat::BinaryReader(take(2)).U16());
            Options.sboEditOption = decltype(Options.sboEditOption)::FromRaw(plat::BinaryReader(take(4)).U32());
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

TUndoFileInfo2 AppendJournalData(TCustomEditor* Editor, TUndoDataType K, const QByteArray& Bytes)
{
    return AppendData(Editor, K, Bytes);
}

QByteArray ReadSpilledInfo(TCustomEditor* Editor, const TUndoFileInfo2& Range)
{
    TCommonData& c = Com(Editor);
    DataRef d = Data(c, udUndoData);
    QByteArray out;
    // The index is set before the open, because the open goes by it. It follows the parts as they
    // are read and ends on the last one reached.
    d.Index = Range.StartFileIndex;
    OpenUndoFileB(Editor, udUndoData, Range.StartFilePos);
    try {
        for (;;) {
            const bool lastPart = d.Index == Range.StopFileIndex;
            // The last part is read up to the stop of the range, the ones before it up to their
            // end. A range from 900 in a part of 1000 bytes to 50 in the next gives 100 + 50
            // bytes.
            const int64_t end = lastPart ? Range.StopFilePos : d.File->size();
            out += d.File->read(std::max<int64_t>(0, end - d.File->pos()));
            // The second test ends the loop when there is no further part although the stop was
            // not reached; the result is then shorter than the range.
            if (lastPart || d.Index >= c.C_UndoDataFileCount - 1) break;
            OpenUndoFileA(Editor, udUndoData, false, 0);
        }
    } catch (...) {
        FileClose(&c, d.File);
        throw;
    }
    FileClose(&c, d.File);
    return out;
}
