/*
 * Keeps the document's bookmarks and line marks, and undoes and redoes bookmark steps from the
 * undo journal. A bookmark is one index across six parallel arrays whose valid length is
 * C_BookMarkCount; SetBookMarkA and DeleteBookMark change one entry in all six. User actions go
 * through AddBookMark, DoDeleteBookMark or the selection functions, which also tell the owner and
 * write journal steps. The Undo_ and Redo_ functions read those steps back with the Entry readers,
 * apply them, tell the owner and set C_PreEditType. Line marks are a list of row numbers plus the
 * liLineMarked flag in the row's LineInfo, and the two must change together.
 */
#include "Editors_BookMark.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <vector>

#include "BookMarkList.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Record.h"
#include "Editors_Undo.h"
#include "Editors_UndoFiles.h"
#include "M_Msgs.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_Marks.h"
#include "editor/view/Editors_Walk.h"
#include "platform/BinaryIO.h"

namespace {

TCommonData& Com(TCustomEditor* e) {
    return *e->FCommon;
}

// One bookmark as the journal keeps it.
struct Entry {
    QString id, name;
    // A document offset; it stays 0 in an entry read by ReadAddEntry, whose step stores no
    // position.
    int64_t pos = 0;
    uint32_t access = 0;
    double created = 0, accessed = 0;
};

// The bytes of Range in the parts of a data kind; a range its parts cannot hold is a damaged journal.
QByteArray ReadRange(TCustomEditor* e, TUndoDataType kind, const TUndoFileInfo2& r) {
    // Start and stop may lie in different parts, so the two positions are compared only when both
    // are in the same part.
    if (r.StartFileIndex < 0 || r.StopFileIndex < r.StartFileIndex || r.StartFilePos < 0 ||
        r.StopFilePos < 0 || (r.StartFileIndex == r.StopFileIndex && r.StopFilePos < r.StartFilePos))
        UndoJournalDamaged(e);
    QByteArray out;
    for (int32_t part = r.StartFileIndex; part <= r.StopFileIndex; ++part) {
        QFile f(GetUndoFileName(e, kind, part));
        if (!f.open(QIODevice::ReadOnly)) UndoJournalDamaged(e);
        // Only the first and the last part are read partially. A range from part 2 at 900 to part
        // 4 at 50 yields part 2 from byte 900 on, all of part 3 and the first 50 bytes of part 4.
        const int64_t from = part == r.StartFileIndex ? r.StartFilePos : 0;
        const int64_t to = part == r.StopFileIndex ? r.StopFilePos : f.size();
        if (to > f.size() || !f.seek(from)) UndoJournalDamaged(e);
        const QByteArray b = f.read(to - from);
        // A short read counts as damage too, so that entries are not decoded from incomplete
        // bytes.
        if (b.size() != to - from) UndoJournalDamaged(e);
        out += b;
    }
    return out;
}

// Reads one entry at the reader's place: 16-bit lengths (Wide: 32-bit) with their UTF-16 texts, the
// position and, with Full, the access count and both times; every length is checked against what
// is left.
Entry ReadEntry(TCustomEditor* e, plat::BinaryReader& r, bool wide, bool full) {
    Entry x;
    auto text = [&](QString& s) {
        const int64_t n = wide ? int64_t(r.I32()) : int64_t(r.U16());
        // n counts UTF-16 units of two bytes, so a text of 5 needs 10 bytes. n is 64-bit, so the
        // doubling cannot overflow, and a negative 32-bit length is caught as well.
        if (n < 0 || n * 2 > r.Remaining()) UndoJournalDamaged(e);
        s = r.Utf16(int(n));
    };
    text(x.id);
    text(x.name);
    // The position takes 8 bytes; the access count (4) and the two times (8 each) bring a full
    // entry to 28.
    if (r.Remaining() < (full ? 28 : 8)) UndoJournalDamaged(e);
    x.pos = r.I64();
    if (full) {
        x.access = r.U32();
        x.created = r.F64();
        x.accessed = r.F64();
    }
    return x;
}

// The info of a bookmark step of one entry, from its spilled copy when it was spilled.
Entry ReadStepEntry(TCustomEditor* e, bool full) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, c.C_DoEditSize);
    // Two 0xFF bytes where the identifier's length would stand mark a spilled entry; the 32 bytes
    // after them are its range, hence at least 34. The spilled copy uses 32-bit lengths, so it is
    // read as wide.
    if (b.size() >= 34 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xFF) {
        TUndoFileInfo2 range;
        UndoFileInfo2FromBytes(b, 2, range);
        const QByteArray spilled = ReadSpilledInfo(e, range);
        plat::BinaryReader r(spilled);
        return ReadEntry(e, r, true, full);
    }
    plat::BinaryReader r(b);
    return ReadEntry(e, r, false, full);
}

// An etAddBookMark info: identifier, name, access count and times (no position).
Entry ReadAddEntry(TCustomEditor* e) {
    TCommonData& c = Com(e);
    const QByteArray b = ReadStepInfo(e, c.C_DoEditSize);
    // Both forms meet in body, so a single reader serves them; only the width of the lengths
    // differs.
    QByteArray body = b;
    bool wide = false;
    if (b.size() >= 34 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xFF) {
        TUndoFileInfo2 range;
        UndoFileInfo2FromBytes(b, 2, range);
        body = ReadSpilledInfo(e, range);
        wide = true;
    }
    plat::BinaryReader r(body);
    Entry x;
    auto text = [&](QString& s) {
        const int64_t n = wide ? int64_t(r.I32()) : int64_t(r.U16());
        if (n < 0 || n * 2 > r.Remaining()) UndoJournalDamaged(e);
        s = r.Utf16(int(n));
    };
    text(x.id);
    text(x.name);
    // 20 bytes are the access count (4) and two times (8 each). The missing position is the reason
    // why AddBookMark journals a caret move before the step.
    if (r.Remaining() < 20) UndoJournalDamaged(e);
    x.access = r.U32();
    x.created = r.F64();
    x.accessed = r.F64();
    return x;
}

// The entries logged in Range of BookMarkData (at most Count with Count >= 0).
std::vector<Entry> LoadEntries(TCustomEditor* e, const TUndoFileInfo2& range, int64_t count, bool full) {
    const QByteArray b = ReadRange(e, udBookMark, range);
    plat::BinaryReader r(b);
    std::vector<Entry> out;
    // With a negative count the range is read to its end. Otherwise reading stops at count
    // entries, and finding fewer means damage.
    while (r.Remaining() > 0 && (count < 0 || int64_t(out.size()) < count))
        out.push_back(ReadEntry(e, r, false, full));
    if (count >= 0 && int64_t(out.size()) < count) UndoJournalDamaged(e);
    return out;
}

// The range and count of an etDeleteBookMarks / etDeleteBookMarkAll step.
void ReadRangeCount(TCustomEditor* e, TUndoFileInfo2& range, int32_t& count) {
    const QByteArray b = ReadStepInfo(e, 36);
    // The step info is a 32-byte range followed by a 32-bit count at offset 32, 36 bytes in all.
    if (b.size() < 36 || !UndoFileInfo2FromBytes(b, 0, range)) UndoJournalDamaged(e);
    count = plat::BinaryReader(QByteArrayView(b.constData() + 32, 4)).I32();
    if (count < 0) UndoJournalDamaged(e);
}

TUndoFileInfo2 ReadRangeOnly(TCustomEditor* e) {
    TUndoFileInfo2 range;
    // These steps hold the range without a count, so the entries are loaded with count -1, up to
    // the range's end.
    const QByteArray b = ReadStepInfo(e, 32);
    if (b.size() < 32 || !UndoFileInfo2FromBytes(b, 0, range)) UndoJournalDamaged(e);
    return range;
}

// Appends entries after the existing bookmarks; their number.
int32_t AppendEntries(TCustomEditor* e, const std::vector<Entry>& entries) {
    TCommonData& c = Com(e);
    const int32_t old = c.C_BookMarkCount;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& x = entries[i];
        // SetBookMarkA appends only at an index equal to C_BookMarkCount, so the count has to rise
        // with each entry.
        SetBookMarkA(e, old + int32_t(i), x.id, x.name, x.pos, x.access, x.created, x.accessed);
        c.C_BookMarkCount = old + int32_t(i) + 1;
    }
    // The arrays now hold the new entries while the count is back at its old value. The caller
    // must set old + added before SetBookMarkA or DeleteBookMark runs again, because their
    // FitArrays would cut the new entries off.
    c.C_BookMarkCount = old;
    return int32_t(entries.size());
}

// Removes every bookmark standing on one of the positions, reporting each.
bool RemoveAtPoses(TCustomEditor* e, const std::vector<Entry>& entries) {
    TCommonData& c = Com(e);
    bool any = false;
    // i moves on only past a bookmark that stays; after a removal the next one has slid into place
    // i.
    for (int32_t i = 0; i < c.C_BookMarkCount;) {
        const int64_t pos = c.C_BookMarkPoses[size_t(i)];
        const bool hit =
            std::any_of(entries.begin(), entries.end(), [&](const Entry& x) { return x.pos == pos; });
        if (!hit) {
            ++i;
            continue;
        }
        // Told before the deletion, while index i still names this bookmark.
        e->BookMarkDeleted(i, false);
        DeleteBookMark(e, i, true);
        any = true;
    }
    return any;
}

// The six arrays trimmed to the count (a damaged record may have left them uneven).
void FitArrays(TCommonData& c) {
    // resize also lengthens a short array with default values, so that afterwards each index below
    // the count is valid in all six.
    const size_t n = size_t(std::max(0, c.C_BookMarkCount));
    c.C_BookMarkIDs.resize(n);
    c.C_BookMarkNames.resize(n);
    c.C_BookMarkPoses.resize(n);
    c.C_BookMarkAccesses.resize(n);
    c.C_BookMarkCreateTimes.resize(n);
    c.C_BookMarkAccessTimes.resize(n);
}

} // namespace

// Shifts bookmark positions after a text change at P by D. A negative S moves the positions from P
// on, S = 0 does the same with AModify added to the position in the test, and a positive S treats
// S characters as replaced, of which the first R keep their bookmarks. Moved positions do not fall
// below 0.
void ResetBookMark(TCustomEditor* Editor, int64_t P, int64_t D, int32_t S, int32_t R, int32_t AModify) {
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    const int32_t n = std::min<int32_t>(c.C_BookMarkCount, int32_t(c.C_BookMarkPoses.size()));
    if (n <= 0 || D == 0) return;
    c.C_BookMarkChanged = true;
    // R cannot exceed the replaced length, and a nonzero R makes the test count positions from 1.
    // The list of hit bookmarks is emptied so that it holds this change's hits only.
    if (S > 0) {
        if (R != 0) AModify = 1;
        R = std::min(R, S);
        c.C_TempBookMarkIndexes.clear();
    }
    for (int32_t i = 0; i < n; ++i) {
        int64_t& pos = c.C_BookMarkPoses[size_t(i)];
        // Negative positions are bookmarks already parked by an earlier replacement; shifting them
        // would lose the place kept in the number.
        if (pos < 0) continue;
        if (S < 0) {
            if (pos >= P) pos = std::max<int64_t>(0, pos + D);
        } else if (S == 0) {
            // With P = 10 and D = 3, a bookmark at 10 goes to 13. With AModify = 1 one at 9 is
            // moved too, to 12.
            if (pos + AModify >= P) pos = std::max<int64_t>(0, pos + D);
        } else {
            const int64_t v = pos + AModify;
            // Take P = 11, S = 4, R = 2, D = -2 and AModify = 1. Position 11 gives v = 12, below
            // 13, and stays; 12 gives 13, below 15, and is parked as -12; 14 gives 15 and moves to
            // 12.
            if (v < P + R) continue;
            if (v < P + S) {
                // The sign marks the bookmark as hit while its old place stays readable, and its
                // index is noted in C_TempBookMarkIndexes.
                pos = -pos;
                c.C_TempBookMarkIndexes.push_back(i);
            } else {
                pos = std::max<int64_t>(0, pos + D);
            }
        }
    }
}

// Removes the bookmarks from Start up to, but not including, Stop and gathers their data on the
// way, so that one journal step can hold them all.
void DoDeleteBookMarkSerial(TCustomEditor* Editor, int64_t Start, int64_t Stop, bool DoContinue) {
    TCommonData& c = *Editor->FCommon;
    std::vector<QString> ids, names;
    std::vector<int64_t> poses;
    std::vector<uint32_t> accesses;
    std::vector<double> created, accessed;
    // The arrays may be shorter than the count, so the loop is bounded by both.
    const auto n = [&](const auto& v) {
        return std::min<size_t>(v.size(), size_t(std::max(0, c.C_BookMarkCount)));
    };
    size_t count = n(c.C_BookMarkPoses);
    for (size_t i = 0; i < count;) {
        const int64_t pos = c.C_BookMarkPoses[i];
        if (pos < Start || pos >= Stop) {
            ++i;
            continue;
        }
        // Told while the bookmark still stands at i: the owner finds it there by its name.
        Editor->BookMarkDeleted(int32_t(i), false);
        // An array too short for index i contributes a default value, which keeps the collected
        // vectors equally long for the journal call.
        auto take = [&](auto& from, auto& to) {
            if (i < from.size()) {
                to.push_back(from[i]);
                from.erase(from.begin() + ptrdiff_t(i));
            } else {
                to.push_back({});
            }
        };
        take(c.C_BookMarkIDs, ids);
        take(c.C_BookMarkNames, names);
        take(c.C_BookMarkPoses, poses);
        take(c.C_BookMarkAccesses, accesses);
        take(c.C_BookMarkCreateTimes, created);
        take(c.C_BookMarkAccessTimes, accessed);
        --c.C_BookMarkCount;
        // The loop limit shrinks with the arrays, and i stays, as the next bookmark now stands
        // there.
        --count;
        c.C_BookMarkChanged = true;
    }
    // The bookmarks are gone either way; with nothing found, or while C_DoReopenPartFile is set,
    // just the journal step is left out.
    if (poses.empty() || c.C_DoReopenPartFile) return;
    DoEdit_DeleteBookMarks(Editor, int32_t(poses.size()), ids, names, poses, accesses, created, accessed);
    if (DoContinue) DoEdit_Continue(Editor);
}

void DoDeleteBookMarkBox(TCustomEditor* Editor, int64_t Start, int64_t Stop, bool DoContinue) {
    TCommonData& c = Com(Editor);
    // The box may have been drawn in either direction, so its edges are put in order first.
    const int32_t left = std::min(c.C_SelStartX, c.C_SelStopX), right = std::max(c.C_SelStartX, c.C_SelStopX);
    std::vector<Entry> gone;
    const std::vector<int32_t> listed = CalcBookMarkIndex(Editor, Start, Stop, false);
    int32_t deleted = 0;
    for (int32_t index : listed) {
        // The indexes were listed before any deletion and come in rising order, so each must be
        // lowered by the number already removed. Of 2, 5 and 7, after deleting 2 the second is
        // found at 4.
        const int32_t i = index - deleted;
        const int64_t pos = c.C_BookMarkPoses[size_t(i)];
        c.C_CalcFlag = 1;
        const TCharPos at = GetCharPos(Editor, pos);
        // Read straight after GetCharPos, because the C_Temp fields are shared working storage
        // that later position calls may overwrite.
        const int32_t rowTop = c.C_TempMassCharIndex;
        int32_t x = 0;
        {
            TMassLoadScope scope(Editor, c.C_TempMassIndex);
            x = GetPosXA(Editor, scope.Mass()->MassStr, rowTop, at.CharX, false);
        }
        // The bookmark must fit into the box with the width of a space. For a box from 40 to 80
        // and a width of 8, x = 72 is deleted and x = 73 stays, as 81 lies beyond the edge.
        if (x < left || right < x + c.C_SpaceCharWidth) continue;
        // Copied before DeleteBookMark takes the entry out of the arrays.
        gone.push_back({c.C_BookMarkIDs[size_t(i)], c.C_BookMarkNames[size_t(i)], pos,
                        c.C_BookMarkAccesses[size_t(i)], c.C_BookMarkCreateTimes[size_t(i)],
                        c.C_BookMarkAccessTimes[size_t(i)]});
        Editor->BookMarkDeleted(i, false);
        DeleteBookMark(Editor, i, false);
        ++deleted;
    }
    // Without undo, or while C_DoReopenPartFile is set, the deletion stands but is not journaled.
    if (gone.empty() || c.C_DoReopenPartFile || !Editor->CouldUndo()) return;
    std::vector<QString> ids, names;
    std::vector<int64_t> poses;
    std::vector<uint32_t> accesses;
    std::vector<double> created, accessed;
    for (const Entry& x : gone) {
        ids.push_back(x.id);
        names.push_back(x.name);
        poses.push_back(x.pos);
        accesses.push_back(x.access);
        created.push_back(x.created);
        accessed.push_back(x.accessed);
    }
    DoEdit_DeleteBookMarks(Editor, int32_t(gone.size()), ids, names, poses, accesses, created, accessed);
    if (DoContinue) DoEdit_Continue(Editor);
}

// Returns indexes in rising order, which DoDeleteBookMarkBox relies on. The range is half open:
// Start is included, Stop is not.
std::vector<int32_t> CalcBookMarkIndex(TCustomEditor* Editor, int64_t Start, int64_t Stop, bool WholeRows) {
    TCommonData& c = Com(Editor);
    // Widens the range to full rows: Start goes back to the start of its row, and Stop goes to the
    // start of the next row. On the last row there is no next one, so C_LastCharIndex + 1 is
    // taken, which still includes a bookmark at the document's end.
    if (WholeRows) {
        c.C_CalcFlag = 3;
        GetCharPos(Editor, Start);
        Start = c.C_TempLineTopCharIndex;
        c.C_CalcFlag = 3;
        const TCharPos p = GetCharPos(Editor, Stop);
        Stop = p.CharY < c.C_LastLine
                   ? (c.C_CalcFlag = 3, CalcTempInfoFromLine(Editor, p.CharY + 1), c.C_TempLineTopCharIndex)
                   : c.C_LastCharIndex + 1;
    }
    std::vector<int32_t> out;
    const int32_t n = std::min<int32_t>(c.C_BookMarkCount, int32_t(c.C_BookMarkPoses.size()));
    for (int32_t i = 0; i < n; ++i) {
        const int64_t pos = c.C_BookMarkPoses[size_t(i)];
        if (pos >= 0 && pos >= Start && pos < Stop) out.push_back(i);
    }
    return out;
}

void DoDeleteBookMark(TCustomEditor* Editor) {
    const int32_t i = GetCurrentBookMarkIndex(Editor);
    if (i < 0) return;
    const TCommonData& c = Com(Editor);
    // Copied because the owner may remove the bookmark during the event below, after which index i
    // could name another one or none.
    const QString id = c.C_BookMarkIDs[size_t(i)], name = c.C_BookMarkNames[size_t(i)];
    // The step is written from the entry at i, so it must come before the event that can remove
    // it.
    if (Editor->CouldUndo()) DoEdit_DeleteBookMark(Editor, i);
    // The owner (the document window through the bookmark window) removes the bookmark on this
    // event; one that no owner removed goes here, so that the document matches its journal.
    Editor->BookMarkDeleted(i, true);
    // Searched again by identifier and name rather than by i; -1 means that the owner has done the
    // removal.
    const int32_t left = GetBookMarkIndex(Editor, id, name);
    if (left >= 0) DeleteBookMark(Editor, left, true);
    if (Editor->CouldUndo()) DoEdit_Continue(Editor);
}

// Picks the deletion by the kind of selection: running text goes by offset alone, box kinds also
// by horizontal place. Other kinds delete nothing, but the selection is still restored and
// repainted.
void DeleteSelectBookMarks(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = Com(e);
    e->SetCurLineToStrMass();
    Start_ReEdit(e);
    if (e->CouldUndo()) CanDoEdit_Select(e);
    // Paired with RestoreSelectInfo below; a way out added between the two must restore as well.
    e->ResetSelectInfo();
    // The columns beyond the line's text are taken off, as bookmark positions are plain document
    // offsets: 105 with 5 such columns gives 100.
    const int64_t start = c.C_SelStartCharIndex - c.C_SelStartOverCharX;
    const int64_t stop = c.C_SelStopCharIndex - c.C_SelStopOverCharX;
    switch (c.C_SelectType) {
    case stSerial:
    case stLine:
    case stAll:
        DoDeleteBookMarkSerial(e, start, stop, false);
        break;
    case stBox:
    case stHScale:
    case stHScale_CSV_Header:
        DoDeleteBookMarkBox(e, start, stop, false);
        break;
    default:
        break;
    }
    e->RestoreSelectInfo();
    e->PartialInvalidate(-1, -1, c.C_SelStartCharY, c.C_SelStopCharY);
}

// Both texts must match exactly; with duplicates the first index wins, and -1 means none.
int32_t GetBookMarkIndex(TCustomEditor* Editor, const QString& ID, const QString& Name) {
    const TCommonData& c = Com(Editor);
    const int32_t n = std::min<int32_t>(c.C_BookMarkCount,
                                        int32_t(std::min(c.C_BookMarkIDs.size(), c.C_BookMarkNames.size())));
    for (int32_t i = 0; i < n; ++i)
        if (c.C_BookMarkIDs[size_t(i)] == ID && c.C_BookMarkNames[size_t(i)] == Name) return i;
    return -1;
}

// Matches only a bookmark exactly at the caret's offset, not one elsewhere on its row.
int32_t GetCurrentBookMarkIndex(TCustomEditor* Editor) {
    const TCommonData& c = Com(Editor);
    const int32_t n = std::min<int32_t>(c.C_BookMarkCount, int32_t(c.C_BookMarkPoses.size()));
    for (int32_t i = 0; i < n; ++i)
        if (c.C_BookMarkPoses[size_t(i)] == c.C_CurCharIndex) return i;
    return -1;
}

void ClearBookMark(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    // Nothing to clear leaves C_BookMarkChanged as it was. The owner is not told here;
    // Redo_DeleteBookMarks, for one, does that itself.
    if (c.C_BookMarkCount <= 0 && c.C_BookMarkPoses.empty()) return;
    c.C_BookMarkIDs.clear();
    c.C_BookMarkNames.clear();
    c.C_BookMarkPoses.clear();
    c.C_BookMarkAccesses.clear();
    c.C_BookMarkCreateTimes.clear();
    c.C_BookMarkAccessTimes.clear();
    c.C_BookMarkCount = 0;
    c.C_BookMarkChanged = true;
    Editor->PartialInvalidate(-1, -1, 0, c.C_LastLine);
}

// Adds at the caret, behind the existing bookmarks. When SetBookMark refuses the place, neither
// the owner nor the journal hears of it.
bool AddBookMark(TCustomEditor* Editor, const QString& ID, const QString& Name, uint32_t Access,
                 double CreateTime, double AccessTime) {
    TCommonData& c = Com(Editor);
    if (!c.C_IsReadOnly) Start_ReEdit(Editor);
    const int32_t n = c.C_BookMarkCount;
    const bool added = SetBookMark(Editor, uint32_t(n), ID, Name, Access, CreateTime, AccessTime);
    Editor->InvalidateEditors();
    if (!added) return false;
    Editor->BookMarkAdded(ID, Name, Access, CreateTime, AccessTime);
    if (Editor->CouldUndo() && !c.C_IsReadOnly) {
        // The step for an added bookmark stores no position, so the caret's place is journaled
        // first and tied to it. Redo_AddBookMark counts on the caret standing there again.
        DoEdit_MoveCurCharIndex(Editor, c.C_CurCharIndex, c.C_CurOverCharX, etMoveCurCharIndex);
        DoEdit_Continue(Editor);
        DoEdit_AddBookMark(Editor, n);
    }
    return true;
}

bool SetBookMark(TCustomEditor* Editor, uint32_t Index, const QString& ID, const QString& Name,
                 uint32_t Access, double CreateTime, double AccessTime) {
    TCommonData& c = Com(Editor);
    Editor->SetCurLineToStrMass();
    // The place right at C_LastCharIndex is still allowed; just those beyond it are refused, with
    // a message.
    if (c.C_CurCharIndex > c.C_LastCharIndex) {
        DoBeep();
        MessageDlgCenterPos(QStringLiteral("ﾌｧｲﾙの最後尾より後ろにしおりをつけることはできません。"), mtError,
                            mbOKOnly, mbOK, Editor->GetEditControl());
        return false;
    }
    // One position holds one bookmark. The message shows the number counted from 1, so index 2 is
    // shown as 3.
    const int32_t same = GetCurrentBookMarkIndex(Editor);
    if (same >= 0) {
        DoBeep();
        MessageDlgCenterPos(QStringLiteral("( ") + QString::number(same + 1) +
                                QStringLiteral(" )番目と同じ位置です。"),
                            mtError, mbOKOnly, mbOK, Editor->GetEditControl());
        return false;
    }
    // An index equal to the count appends; a larger one would leave a gap and is refused.
    if (int64_t(Index) > int64_t(c.C_BookMarkCount)) return false;
    SetBookMarkA(Editor, int32_t(Index), ID, Name, c.C_CurCharIndex, Access, CreateTime, AccessTime);
    return true;
}

// Writes an entry without checking its position, which is why undo can use it. An index below the
// count overwrites, one equal to it appends, and others are ignored.
void SetBookMarkA(TCustomEditor* Editor, int32_t Index, const QString& ID, const QString& Name, int64_t Pos,
                  uint32_t Access, double CreateTime, double AccessTime) {
    TCommonData& c = Com(Editor);
    if (Index < 0 || Index > c.C_BookMarkCount) return;
    // Evens out the arrays first, so that push_back lands at Index in all six.
    FitArrays(c);
    if (Index == c.C_BookMarkCount) {
        c.C_BookMarkIDs.push_back(ID);
        c.C_BookMarkNames.push_back(Name);
        c.C_BookMarkPoses.push_back(Pos);
        c.C_BookMarkAccesses.push_back(Access);
        c.C_BookMarkCreateTimes.push_back(CreateTime);
        c.C_BookMarkAccessTimes.push_back(AccessTime);
        ++c.C_BookMarkCount;
    } else {
        const size_t i = size_t(Index);
        c.C_BookMarkIDs[i] = ID;
        c.C_BookMarkNames[i] = Name;
        c.C_BookMarkPoses[i] = Pos;
        c.C_BookMarkAccesses[i] = Access;
        c.C_BookMarkCreateTimes[i] = CreateTime;
        c.C_BookMarkAccessTimes[i] = AccessTime;
    }
    c.C_BookMarkChanged = true;
    DrawBookMark(Editor, Index, true);
}

// Moves the bookmark to the caret with its other data unchanged. Its drawn mark is erased first,
// while the old position is still known.
void ChangeBookMark(TCustomEditor* Editor, int32_t Index) {
    TCommonData& c = Com(Editor);
    if (Index < 0 || Index >= c.C_BookMarkCount) return;
    DrawBookMark(Editor, Index, false);
    const size_t i = size_t(Index);
    // The bookmark's own place does not count as taken.
    const int64_t old = c.C_BookMarkPoses[i];
    // The formula gives a negative number even for 0: 120 becomes -121 and 0 becomes -1. So the
    // search for a bookmark at the caret cannot meet this one, and a refused move puts the old
    // value back.
    c.C_BookMarkPoses[i] = -1 - std::abs(old);
    if (!SetBookMark(Editor, uint32_t(Index), c.C_BookMarkIDs[i], c.C_BookMarkNames[i],
                     c.C_BookMarkAccesses[i], c.C_BookMarkCreateTimes[i], c.C_BookMarkAccessTimes[i]))
        c.C_BookMarkPoses[i] = old;
    Editor->InvalidateEditors();
}

void DeleteBookMark(TCustomEditor* Editor, int32_t Index, bool DoErase) {
    TCommonData& c = Com(Editor);
    if (Index < 0 || Index >= c.C_BookMarkCount) return;
    // Erasing the drawn mark needs the position, so it happens before the entries go.
    if (DoErase) DrawBookMark(Editor, Index, false);
    FitArrays(c);
    const auto at = ptrdiff_t(Index);
    c.C_BookMarkIDs.erase(c.C_BookMarkIDs.begin() + at);
    c.C_BookMarkNames.erase(c.C_BookMarkNames.begin() + at);
    c.C_BookMarkPoses.erase(c.C_BookMarkPoses.begin() + at);
    c.C_BookMarkAccesses.erase(c.C_BookMarkAccesses.begin() + at);
    c.C_BookMarkCreateTimes.erase(c.C_BookMarkCreateTimes.begin() + at);
    c.C_BookMarkAccessTimes.erase(c.C_BookMarkAccessTimes.begin() + at);
    --c.C_BookMarkCount;
    c.C_BookMarkChanged = true;
    Editor->InvalidateEditors();
}

// The result tells whether a journal step was written, not whether a bookmark was deleted: without
// undo or in a read-only document it is false even when one went.
bool DeleteBookMarkName(TCustomEditor* Editor, const QString& ID, const QString& Name,
                        TDoEdit_BookMark Type) {
    TCommonData& c = Com(Editor);
    const bool journal = Editor->CouldUndo() && !c.C_IsReadOnly;
    // For bkAll the identifier and name are not looked at.
    if (Type == bkAll) {
        if (!journal) {
            ClearBookMark(Editor);
            return false;
        }
        Start_ReEdit(Editor);
        DoEdit_MoveCurCharIndex(Editor, c.C_CurCharIndex, c.C_CurOverCharX, etMoveCurCharIndex);
        // Must run before ClearBookMark, because the step has to record bookmarks that are still
        // there.
        DoEdit_DeleteBookMarkAll(Editor);
        ClearBookMark(Editor);
        return true;
    }
    const int32_t i = GetBookMarkIndex(Editor, ID, Name);
    if (i < 0) return false;
    bool wrote = false;
    // Only bkSingle is journaled here; for other kinds the bookmark goes without a step, and the
    // false result says so.
    if (Type == bkSingle && journal) {
        Start_ReEdit(Editor);
        DoEdit_MoveCurCharIndex(Editor, c.C_CurCharIndex, c.C_CurOverCharX, etMoveCurCharIndex);
        DoEdit_DeleteBookMark(Editor, i);
        wrote = true;
    }
    DeleteBookMark(Editor, i, true);
    Editor->InvalidateEditors();
    return wrote;
}

void SetDoEdit_DeleteBookMark(TCustomEditor* Editor, int32_t Index) {
    if (Editor->CouldUndo() && Index >= 0 && Index < Com(Editor).C_BookMarkCount)
        DoEdit_DeleteBookMark(Editor, Index);
}

// Parked bookmarks (negative position) and a call in the bookmark list's own editor do nothing. A
// position beyond the document's end leads to the end.
void MoveToBookMark(TCustomEditor* Editor, int32_t Index) {
    TCommonData& c = Com(Editor);
    if (c.C_EditorClass == ecBookMarkList || Index < 0 || Index >= c.C_BookMarkCount) return;
    const int64_t pos = c.C_BookMarkPoses[size_t(Index)];
    if (pos < 0) return;
    Editor->SetCurLineToStrMass();
    c.C_CalcFlag = 1;
    const TCharPos at = GetCharPos(Editor, std::min(pos, std::max<int64_t>(0, c.C_LastCharIndex)));
    MoveCurrentA(Editor, at.CharX, at.CharY);
    ShowCaretFromChar(Editor, -1);
}

int32_t LoadBookMarkOverWrite(TCustomEditor* Editor, const TUndoFileInfo2& Range) {
    // The entries hold identifier, name and position only, so access count and times become 0. As
    // after AppendEntries, the caller still has to raise C_BookMarkCount.
    return AppendEntries(Editor, LoadEntries(Editor, Range, -1, false));
}

void Undo_AddBookMark(TCustomEditor* Editor) {
    const Entry x = ReadAddEntry(Editor);
    // Found by identifier and name, since the step has no position. A bookmark that is already
    // gone is passed over, and the step still counts as undone.
    const int32_t i = GetBookMarkIndex(Editor, x.id, x.name);
    if (i >= 0) {
        Editor->BookMarkDeleted(i, false);
        DeleteBookMark(Editor, i, true);
    }
    Editor->InvalidateEditors();
    Com(Editor).C_PreEditType = etAddBookMark;
}

void Undo_DeleteBookMark(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    const Entry x = ReadStepEntry(Editor, true);
    const int32_t old = c.C_BookMarkCount;
    // The bookmark returns at the end of the list, not at its former index. The owner is told only
    // if the count shows that it was really added.
    SetBookMarkA(Editor, old, x.id, x.name, x.pos, x.access, x.created, x.accessed);
    if (c.C_BookMarkCount > old) {
        const TAddingActiveBookMarkScope adding;
        Editor->BookMarkAdded(x.id, x.name, x.access, x.created, x.accessed);
    }
    Editor->InvalidateEditors();
    c.C_PreEditType = etDeleteBookMark;
}

void Undo_DeleteBookMarks(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    // Serves both etDeleteBookMarks and etDeleteBookMarkAll; the type is kept at the start so that
    // C_PreEditType gets it at the end.
    const TEditType t = c.C_DoEditType;
    TUndoFileInfo2 range;
    int32_t count = 0;
    ReadRangeCount(Editor, range, count);
    const int32_t old = c.C_BookMarkCount;
    const int32_t added = AppendEntries(Editor, LoadEntries(Editor, range, count, true));
    {
        const TAddingActiveBookMarkScope adding;
        // The owner is given the first new index and the number of entries while C_BookMarkCount
        // still has its old value; the count is raised right after.
        Editor->BookMarkSet(old, added);
    }
    c.C_BookMarkCount = old + added;
    Editor->PartialInvalidate(-1, -1, 0, c.C_LastLine);
    // Undo passes true and the matching redo false for the same range of bookmark data.
    SetUndoFileInfo2(Editor, udBookMark, range, true);
    Editor->InvalidateEditors();
    c.C_PreEditType = t;
}

void Undo_DeleteBookMarkOverWrite(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    const TUndoFileInfo2 range = ReadRangeOnly(Editor);
    const int32_t old = c.C_BookMarkCount;
    const int32_t added = LoadBookMarkOverWrite(Editor, range);
    // Even with no entries in the range, the journal range and C_PreEditType are still set, so
    // that the step completes.
    if (added > 0) {
        {
            const TAddingActiveBookMarkScope adding;
            Editor->BookMarkSet(old, added);
        }
        c.C_BookMarkCount = old + added;
        Editor->InvalidateEditors();
    }
    SetUndoFileInfo2(Editor, udBookMark, range, true);
    c.C_PreEditType = etDeleteBookMarkOverWrite;
}

void Redo_AddBookMark(TCustomEditor* Editor) {
    const Entry x = ReadAddEntry(Editor);
    {
        const TAddingActiveBookMarkScope adding;
        // Sets the bookmark at the caret, so the caret move journaled before this step must have
        // been redone already.
        AddBookMark(Editor, x.id, x.name, x.access, x.created, x.accessed);
    }
    Editor->InvalidateEditors();
    Com(Editor).C_PreEditType = etAddBookMark;
}

void Redo_DeleteBookMark(TCustomEditor* Editor) {
    const Entry x = ReadStepEntry(Editor, true);
    // A single bookmark is looked up by identifier and name, whereas the steps for several go by
    // position through RemoveAtPoses.
    const int32_t i = GetBookMarkIndex(Editor, x.id, x.name);
    if (i >= 0) {
        Editor->BookMarkDeleted(i, false);
        DeleteBookMark(Editor, i, true);
    }
    Editor->InvalidateEditors();
    Com(Editor).C_PreEditType = etDeleteBookMark;
}

void Redo_DeleteBookMarks(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    const TEditType t = c.C_DoEditType;
    TUndoFileInfo2 range;
    int32_t count = 0;
    ReadRangeCount(Editor, range, count);
    // Deleting all needs no entries, so the range is loaded only in the other case. There the
    // bookmarks are matched by position, which requires the text to be as it was when they were
    // deleted.
    if (t == etDeleteBookMarkAll) {
        ClearBookMark(Editor);
        Editor->BookMarkDeletedAll();
        Editor->PartialInvalidate(-1, -1, 0, c.C_LastLine);
    } else {
        RemoveAtPoses(Editor, LoadEntries(Editor, range, count, true));
        Editor->InvalidateEditors();
    }
    SetUndoFileInfo2(Editor, udBookMark, range, false);
    c.C_PreEditType = t;
}

void Redo_DeleteBookMarkOverWrite(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    const TUndoFileInfo2 range = ReadRangeOnly(Editor);
    // A repaint is needed only if a bookmark stood on one of the recorded positions.
    if (RemoveAtPoses(Editor, LoadEntries(Editor, range, -1, false))) Editor->InvalidateEditors();
    SetUndoFileInfo2(Editor, udBookMark, range, false);
    c.C_PreEditType = etDeleteBookMarkOverWrite;
}

// ---------------------------------------------------------------- line marks

void SetLineMarkLine(TCustomEditor* Editor, int64_t ALine, bool Value) {
    TCommonData& c = Com(Editor);
    if (ALine < 0 || ALine > c.C_LastLine || c.C_Lines->Count() == 0) return;
    c.C_CalcFlag = 1;
    CalcTempInfoFromLine(Editor, ALine);
    {
        TMassLoadScope scope(Editor, c.C_TempMassIndex, true);
        PStrMass m = scope.Mass();
        const size_t row = size_t(c.C_TempMassLine);
        if (row < m->LineInfo.size()) {
            TLineInfos& f = m->LineInfo[row];
            const TLineInfos was = f;
            f = Value ? TLineInfos(f | LI_BIT(liLineMarked)) : TLineInfos(f & ~LI_BIT(liLineMarked));
            // The block is marked changed only when the flag really differs, so setting a mark
            // twice causes no needless write.
            if (f != was) m->MassInfo |= MI_BIT(miChanged);
        }
    }
    Editor->PartialInvalidate(-1, -1, ALine, ALine);
    Editor->VScaleInvalidate(ALine, ALine);
}

void AddLineMark(TCustomEditor* Editor, int64_t ALine) {
    TCommonData& c = Com(Editor);
    // Brings the list to the counted length first, so that the new row number lands at index
    // C_LineMarkCount.
    c.C_LineMark.resize(size_t(std::max(0, c.C_LineMarkCount)));
    c.C_LineMark.push_back(ALine);
    ++c.C_LineMarkCount;
    c.C_LineMarkChanged = true;
    SetLineMarkLine(Editor, ALine, true);
}

// Switches the flag of the listed row only; the entry itself stays in the list.
void SetLineMark(TCustomEditor* Editor, int32_t AIndex, bool Value) {
    TCommonData& c = Com(Editor);
    if (AIndex < 0 || AIndex >= c.C_LineMarkCount || size_t(AIndex) >= c.C_LineMark.size()) return;
    SetLineMarkLine(Editor, c.C_LineMark[size_t(AIndex)], Value);
}

void DeleteLineMarkIndex(TCustomEditor* Editor, int32_t AIndex) {
    TCommonData& c = Com(Editor);
    if (AIndex < 0 || AIndex >= c.C_LineMarkCount || size_t(AIndex) >= c.C_LineMark.size()) return;
    // The row number comes from the list, so the flag is cleared before the entry is erased.
    SetLineMarkLine(Editor, c.C_LineMark[size_t(AIndex)], false);
    c.C_LineMark.erase(c.C_LineMark.begin() + ptrdiff_t(AIndex));
    // C_LineMarkPtr can be shorter than C_LineMark, because AddLineMark does not extend it.
    if (size_t(AIndex) < c.C_LineMarkPtr.size())
        c.C_LineMarkPtr.erase(c.C_LineMarkPtr.begin() + ptrdiff_t(AIndex));
    --c.C_LineMarkCount;
    c.C_LineMarkChanged = true;
}

void DeleteLineMark(TCustomEditor* Editor, int64_t ALine) {
    TCommonData& c = Com(Editor);
    // The search stops at the counted entries. If that limit lies before the vector's end and
    // nothing matches, the index equals C_LineMarkCount and DeleteLineMarkIndex refuses it.
    const auto it = std::find(
        c.C_LineMark.begin(),
        c.C_LineMark.begin() + std::min<ptrdiff_t>(c.C_LineMarkCount, ptrdiff_t(c.C_LineMark.size())), ALine);
    if (it != c.C_LineMark.end()) DeleteLineMarkIndex(Editor, int32_t(it - c.C_LineMark.begin()));
}

void ClearLineMark(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    // The flags go first, as the row numbers are lost once the list is empty.
    for (int32_t i = 0; i < c.C_LineMarkCount && size_t(i) < c.C_LineMark.size(); ++i)
        SetLineMarkLine(Editor, c.C_LineMark[size_t(i)], false);
    c.C_LineMark.clear();
    c.C_LineMarkPtr.clear();
    c.C_LineMarkCount = 0;
    c.C_LineMarkChanged = true;
}

int32_t GetCurrentLineMarkIndex(TCustomEditor* Editor) {
    const TCommonData& c = Com(Editor);
    for (int32_t i = 0; i < c.C_LineMarkCount && size_t(i) < c.C_LineMark.size(); ++i)
        if (c.C_LineMark[size_t(i)] == c.C_CurCharY) return i;
    return -1;
}

int64_t GetLineFromLineMark(TCustomEditor*, int32_t) {
    return 0;
}

void MoveToLineMark(TCustomEditor* Editor, int32_t AIndex) {
    TCommonData& c = Com(Editor);
    if (c.C_EditorClass == ecLineMarkList) return;
    const int64_t line = GetLineFromLineMark(Editor, AIndex);
    if (line < 0) return;
    Editor->SetCurLineToStrMass();
    MoveCurrentA(Editor, 0, std::min(line, std::max<int64_t>(0, c.C_LastLine)));
    ShowCaretFromChar(Editor, -1);
}

void SetLineMarkTo(TCustomEditor* Editor, int32_t AIndex, int64_t ALine) {
    TCommonData& c = Com(Editor);
    if (AIndex < 0 || ALine < 0 || ALine >= c.C_Lines->Count()) return;
    // The list grows on demand with null in the gaps: index 4 in a list of 2 makes it 5 long, with
    // null at 2 and 3.
    if (c.C_LineMarkPtr.size() <= size_t(AIndex)) c.C_LineMarkPtr.resize(size_t(AIndex) + 1, nullptr);
    c.C_LineMarkPtr[size_t(AIndex)] = c.C_Lines->Get(int32_t(ALine));
}
