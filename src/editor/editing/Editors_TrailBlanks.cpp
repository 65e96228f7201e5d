/*
 * Removes blanks around the caret or empty lines at the end of the document, and replays
 * journalled blank removals. Both removers first measure how far the blanks reach, let
 * DeleteLastSpaceTabsStart shorten the range for bookmarks, ask DoDeleteSelectDropSpace whether a
 * running drop permits it, and then have DeleteLastSpaceTabs journal and delete. For undo and
 * redo, ReadRuns checks all runs of a step before ReplayRuns changes any text. The handlers move
 * the journal range and the caret only after the replay has succeeded. Character positions count
 * from 0 in the document, but from 1 inside a block.
 */
#include "Editors_TrailBlanks.h"

#include <QFile>
#include <algorithm>
#include <exception>
#include <limits>
#include <vector>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_LineBits.h"
#include "Editors_MassOpe.h"
#include "Editors_Record.h"
#include "Editors_Undo.h"
#include "Editors_UndoFiles.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_Select.h"
#include "editor/view/Editors_Walk.h"
#include "platform/BinaryIO.h"

namespace {

TCommonData& Com(TCustomEditor* e) {
    return *e->FCommon;
}

bool IsBlank(char16_t u) {
    return u == u' ' || u == u'\t';
}

// One run entry of etDeleteSpaceTabs read back.
struct Run {
    // Index in the text as it was before the removal, for undo and redo alike.
    int64_t position = 0;
    QString text;
};

// Reads the run entries of one step front to back across the parts of UndoData. Each entry is
// checked against what its part holds, so a damaged journal is reported, never read past.
class RunReader {
  public:
    RunReader(TCustomEditor* e, int32_t part, int64_t pos) : e_(e) {
        // Part 0 is accepted even when the part count is 0. The code behind this and the other
        // checks counts on UndoJournalDamaged not returning.
        if (part < 0 || pos < 0 || part >= std::max(1, Com(e).C_UndoDataFileCount)) UndoJournalDamaged(e);
        Open(part, pos);
    }
    // The next run; false when the parts hold no more.
    bool Next(Run& r) {
        // A loop rather than a single test, so that empty parts are passed over, as is a start
        // position exactly at the end of a part.
        while (file_.pos() >= file_.size()) {
            if (part_ + 1 >= std::max(1, Com(e_).C_UndoDataFileCount)) return false;
            Open(part_ + 1, 0);
        }
        // An entry is 8 bytes of position, 2 bytes of length and then 2 bytes for each character.
        // It must lie wholly in one part: a short read is damage, not a reason to go on in the
        // next part.
        const QByteArray head = file_.read(10);
        if (head.size() != 10) UndoJournalDamaged(e_);
        plat::BinaryReader h(head);
        r.position = h.I64();
        const int64_t len = h.U16();
        const QByteArray text = file_.read(2 * len);
        if (text.size() != 2 * len || r.position < 0) UndoJournalDamaged(e_);
        r.text.resize(qsizetype(len));
        plat::BinaryReader t(text);
        for (QChar& ch : r.text)
            ch = QChar(t.U16());
        return true;
    }

  private:
    void Open(int32_t part, int64_t pos) {
        part_ = part;
        file_.close();
        file_.setFileName(GetUndoFileName(e_, udUndoData, part));
        // A position equal to the size passes; Next then moves on to the following part.
        if (!file_.open(QIODevice::ReadOnly) || pos > file_.size() || !file_.seek(pos))
            UndoJournalDamaged(e_);
    }
    TCustomEditor* e_;
    QFile file_;
    int32_t part_ = 0;
};

// The runs of one step, checked: ascending, inside A .. B of the text before the removal, never
// over more than the text holds.
std::vector<Run> ReadRuns(TCustomEditor* e, int32_t part, int64_t A, int64_t B, int64_t pos, int64_t count) {
    // B itself belongs to the range. With A 10 and B 19, a run of 2 at 18 ends at 20, which is B +
    // 1, and passes; a run of 3 there is refused.
    if (count < 0 || A < 0 || B < A) UndoJournalDamaged(e);
    RunReader reader(e, part, pos);
    std::vector<Run> runs;
    int64_t end = A;
    for (int64_t i = 0; i < count; ++i) {
        Run r;
        if (!reader.Next(r)) UndoJournalDamaged(e);
        if (r.position < end || r.position + r.text.size() > B + 1) UndoJournalDamaged(e);
        // The next run may begin exactly here but not earlier, which keeps the runs ascending and
        // free of overlap.
        end = r.position + r.text.size();
        runs.push_back(std::move(r));
    }
    return runs;
}

// Rewrites the blocks from the first run's block on: the runs go back in (Undo) or out again.
void ReplayRuns(TCustomEditor* e, const std::vector<Run>& runs, bool undo) {
    TCommonData& c = Com(e);
    if (runs.empty()) return;
    e->SetCurLineToStrMass();
    TKeepValue<bool> noIncrease(c.C_NoIncreaseEditing, true);
    const int64_t oldLastLine = c.C_LastLine;
    // Positions are those of the text before the removal: for undo the first run's place in the
    // present text is the same (nothing before it changes).
    if (!undo && runs.back().position + runs.back().text.size() > c.C_LastCharIndex) UndoJournalDamaged(e);
    if (undo && runs.front().position > c.C_LastCharIndex) UndoJournalDamaged(e);
    c.C_CalcFlag = 1;
    // GetCharPos also leaves the block index and the block's first character in the C_Temp fields,
    // so these are read directly after the call. The row in first is needed again once the text
    // has changed.
    const TCharPos first = GetCharPos(e, runs.front().position);
    const int32_t firstMass = c.C_TempMassIndex;
    int64_t oldTop = c.C_TempMassTopCharIndex; // block's first character in the present text
    int64_t newTop = oldTop;                   // the same in the text being written
    size_t next = 0;
    int32_t lastMass = firstMass;
    // An error in the middle is held back so that the blocks already rewritten still get their
    // line information renewed below; only then is it thrown on.
    std::exception_ptr failure;
    try {
        for (int32_t k = firstMass; k < c.C_Lines->Count() && next < runs.size(); ++k) {
            TMassLoadScope scope(e, k);
            PStrMass m = scope.Mass();
            const QString& s = m->MassStr;
            const int32_t n = int32_t(s.size());
            QString out;
            out.reserve(n + (undo ? 1024 : 0));
            // The 1-based place in s of the first character not yet copied to out.
            int32_t at = 1;
            while (next < runs.size()) {
                const Run& r = runs[next];
                const int64_t len = r.text.size();
                if (undo) {
                    // The run goes in where the text being written reaches its position.
                    const int64_t need = r.position - (newTop + out.size());
                    if (need < 0) UndoJournalDamaged(e);
                    // A run due exactly at the end of this block goes in at the start of the next
                    // one.
                    if (need >= n - at + 1) break;
                    out.append(QStringView(s).mid(at - 1, need));
                    at += int32_t(need);
                    // Reported before the run is appended, while newTop + out.size() is still the
                    // place where it begins.
                    e->ModifyVisibleFirstCharIndex(newTop + out.size(), len, -100, -100, 1);
                    out.append(r.text);
                } else {
                    // Positions are those of the text before this pass.
                    const int64_t local = r.position - oldTop + 1;
                    // The run starts in a later block; the tail of this one is copied unchanged.
                    if (local > n) break;
                    // For redo a run has to lie inside one block and must not reach back over what
                    // is already copied.
                    if (local < at || local + len - 1 > n) UndoJournalDamaged(e);
                    // Only blanks may be taken out. If the text here is anything else, it does not
                    // match the journal and the replay stops before this block is changed.
                    for (int64_t i = 0; i < len; ++i)
                        if (!IsBlank(s[local - 1 + i].unicode())) UndoJournalDamaged(e);
                    out.append(QStringView(s).mid(at - 1, local - at));
                    e->ModifyVisibleFirstCharIndex(newTop + out.size(), -len, -100, -100, 1);
                    // Redo example: in "ab", two blanks and CR, a run at position 2 gives local 3.
                    // "ab" is copied, at becomes 5, and the CR follows as the tail.
                    at = int32_t(local + len);
                }
                ++next;
            }
            if (at <= n) out.append(QStringView(s).mid(at - 1));
            lastMass = k;
            // One pass only adds or only removes, so an equal size means that the block is
            // unchanged and need not be marked.
            if (out.size() != n) {
                MassChanged(m);
                c.C_LastCharIndex += int64_t(out.size()) - n;
                m->MassStr = out;
                m->CharCount = int32_t(out.size());
            }
            // Both tops advance by their own block size, since the old and the new text drift
            // apart with each run.
            oldTop += n;
            newTop += m->CharCount;
        }
        // Runs left over after the last block have no place in this text.
        if (next < runs.size()) UndoJournalDamaged(e);
    } catch (...) {
        failure = std::current_exception();
    }
    c.C_TextChanged = true;
    e->ModifyStrMassSerial(firstMass, std::min(lastMass, c.C_Lines->Count() - 1));
    // The row difference is valid only now that the line information has been renewed.
    e->ModifyVisibleFirstInfo(first.CharY, c.C_LastLine - oldLastLine, c.C_CurReturnCharY, 0);
    if (failure) std::rethrow_exception(failure);
}

// The fields of an etDeleteSpaceTabs step.
struct SpaceTabsStep {
    int64_t a = 0, b = 0;
    TUndoFileInfo2 range;
    int32_t count = 0;
    bool doMove = false;
};

SpaceTabsStep ReadSpaceTabsStep(TCustomEditor* e) {
    TCommonData& c = Com(e);
    // The 53 bytes are a at 0, b at 8, the 32-byte file range at 16, the count at 48 and one flag
    // byte at 52.
    if (c.C_DoEditSize != 53) UndoJournalDamaged(e);
    const QByteArray b = ReadStepInfo(e, 53);
    SpaceTabsStep s;
    s.a = I64At(b, 0);
    s.b = I64At(b, 8);
    if (!UndoFileInfo2FromBytes(b, 16, s.range)) UndoJournalDamaged(e);
    s.count = I32At(b, 48);
    s.doMove = b[52] != 0;
    if (s.a < 0 || s.b < s.a || s.count < 0) UndoJournalDamaged(e);
    return s;
}

} // namespace

// Gives the index of the bookmark with the highest position in the range, or -1; Stop itself is
// outside. With bookmarks at 3, 9 and 6 and the range 2 to 9, the result is index 2. Of equal
// positions the first one wins.
int32_t ExistsBookMark(TCustomEditor* Editor, int64_t Start, int64_t Stop) {
    TCommonData& c = Com(Editor);
    const int32_t n = std::min<int32_t>(c.C_BookMarkCount, int32_t(c.C_BookMarkPoses.size()));
    int32_t found = -1;
    for (int32_t i = 0; i < n; ++i) {
        const int64_t p = c.C_BookMarkPoses[size_t(i)];
        if (p >= Start && p < Stop && (found < 0 || p > c.C_BookMarkPoses[size_t(found)])) found = i;
    }
    return found;
}

// Outside a drop this permits everything and books nothing. During one, the removal must not touch
// the drop point, and a permitted removal is added to C_SelectDropDeleteSpaceCount. A negative
// DropCount selects the rule for a line end, any other value the rule for the end of the document.
bool DoDeleteSelectDropSpace(TCustomEditor* Editor, int64_t Before, int64_t After, int64_t DropCount) {
    TCommonData& c = Com(Editor);
    if (!c.C_SelectDropping) return true;
    const int64_t a = c.C_SelStartCharIndex - c.C_SelStartOverCharX;
    const int64_t b = c.C_SelStopCharIndex - c.C_SelStopOverCharX;
    const int64_t low = std::min(a, b), high = std::max(a, b);
    const int64_t drop = c.C_SelectDropCharIndex - c.C_SelectDropOverCharX;
    // With a selection from 20 to 30, Before 2 and After 3, drop points up to 17 and from 34 on
    // pass, while 18 to 33 are refused. With a DropCount of 4 instead, only drop points up to 15
    // pass.
    const bool ok = DropCount < 0 ? (low - Before > drop || high + After < drop) : low - DropCount > drop;
    if (ok) {
        // Added in 64 bits and capped, so the 32-bit counter cannot wrap.
        const int64_t sum = int64_t(c.C_SelectDropDeleteSpaceCount) + Before + After;
        c.C_SelectDropDeleteSpaceCount = int32_t(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    }
    return ok;
}

// The removal starts behind the last bookmark in its range, so that bookmark's character stays.
// With the caret at 10, Before 4 and After 2, the range is 6 up to but not including 12: a
// bookmark at 8 gives 9, one at 11 leaves nothing and gives -1.
int64_t DeleteLastSpaceTabsStart(TCustomEditor* Editor, int64_t Before, int64_t After) {
    TCommonData& c = Com(Editor);
    const int64_t caret = c.C_CurCharIndex - c.C_CurOverCharX;
    const int64_t s = caret - Before, e = caret + After;
    const int32_t k = ExistsBookMark(Editor, s, e);
    const int64_t start = k >= 0 ? c.C_BookMarkPoses[size_t(k)] + 1 : s;
    return start < e ? start : -1;
}

bool DeleteLastSpaceTabs(TCustomEditor* Editor, int64_t Before, int64_t After, TEditType EditKind) {
    TCommonData& c = Com(Editor);
    const int64_t start = DeleteLastSpaceTabsStart(Editor, Before, After);
    if (start < 0) return false;
    // The journal's count field is 32 bits: a larger count is not removed at all.
    if (After > std::numeric_limits<int32_t>::max()) return false;
    // Computed from the caret, so it must come before the caret moves to start.
    const int64_t stop = c.C_CurCharIndex - c.C_CurOverCharX + After;
    MoveCurCharIndex(Editor, start, 0, 1);
    TCustomEditor* e = Editor->CurrentEditor();
    // Fills the C_SelStart and C_SelStop fields from which the journal steps below take their
    // block, line and position.
    SetSelectRange(e, start, stop, 0, 0, stSerial, true, false);
    auto options = c.C_EditOption;
    if (e->CouldUndo()) {
        // The edited marks of the lines first, then the removed text: undo puts the text back
        // before the marks.
        TWordWrapTopLine top;
        top.WrapMassLine = c.C_SelStartMassLine;
        if (c.C_WordWrap)
            top = GetWordWrapTopLine(e, c.C_SelStartCharX, c.C_SelStartCharY, c.C_SelStartMassIndex,
                                     c.C_SelStartMassCharIndex, c.C_SelStartMassLine);
        SaveLineInfo_KnownRange(e, c.C_SelStartMassIndex, top.WrapMassLine, c.C_SelStartReturnCharY,
                                c.C_SelStopReturnCharY);
        const int32_t n = int32_t(After);
        DoEdit_DeleteSerial(e, EditKind, false, EditKind == etDeleteLineEndSpace ? n : 0,
                            EditKind == etDeleteLastEmptyLines ? n : 0);
        // The delete itself journals nothing more.
        options.Exclude(eoCanUndo);
    }
    {
        // Without eoCanUndo the delete adds no second step; the options come back when this block
        // is left, also by an exception.
        TKeepValue<decltype(options)> quiet(c.C_EditOption, options);
        DeleteSelStr(e, start, stop, stSerial, EditKind, false, false);
    }
    return true;
}

void DeleteLineEndSpaceTabs(TCustomEditor* Editor, bool After) {
    TCommonData& c = Com(Editor);
    Editor->SetCurLineToStrMass();
    PStrMass m = c.C_CurPStrMass;
    if (!m) return;
    const QString& s = m->MassStr;
    const int64_t n = s.size();
    const int64_t p = c.C_CurMassCharIndexA;
    if (p < 1 || n < p) return;
    int64_t after = 0, before = 0;
    const char16_t here = s[p - 1].unicode();
    // On a line end or the end mark there is nothing to look for ahead; the blanks before the
    // caret are still counted.
    if (After && !IsMassLineEnd(here) && here != EOF_CHAR) {
        for (int64_t i = p; i <= n; ++i) {
            const char16_t u = s[i - 1].unicode();
            if (IsMassLineEnd(u) || u == EOF_CHAR) break;
            // Text follows on this line, so the blanks are not trailing and those before the caret
            // stay as well.
            if (!IsBlank(u)) return;
            ++after;
        }
    }
    // Stops at the start of the block. In "ab", two blanks and CR, a caret on the second blank
    // gives before 1 and after 1.
    for (int64_t i = p - 1; i >= 1 && IsBlank(s[i - 1].unicode()); --i)
        ++before;
    if (before == 0 && after == 0) return;
    // Asked before DoDeleteSelectDropSpace, because that one books the count as soon as it agrees;
    // a range emptied by a bookmark must not be booked.
    if (DeleteLastSpaceTabsStart(Editor, before, after) < 0) return;
    if (!DoDeleteSelectDropSpace(Editor, before, after, -1)) return;
    if (DeleteLastSpaceTabs(Editor, before, after, etDeleteLineEndSpace))
        DoEdit_Continue(Editor->CurrentEditor());
}

void DeleteLastEmptyLines(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    Editor->SetCurLineToStrMass();
    const int32_t count = c.C_Lines->Count();
    if (c.C_CurMassIndex < 0 || c.C_CurMassIndex >= count) return;
    // Forward: only blanks and line ends from the caret's row to the end mark.
    int64_t dropCount = 0;
    bool lineEndMet = false, endMet = false;
    for (int32_t k = c.C_CurMassIndex; k < count && !endMet; ++k) {
        TMassLoadScope scope(Editor, k);
        const QString& s = scope.Mass()->MassStr;
        const int32_t from = k == c.C_CurMassIndex ? std::max(1, c.C_CurMassCharIndex) : 1;
        for (int32_t i = from; i <= int32_t(s.size()); ++i) {
            const char16_t u = s[i - 1].unicode();
            if (u == EOF_CHAR) {
                endMet = true;
                break;
            }
            // dropCount takes only the blanks ahead of the first line end, that is, the rest of
            // the caret's line. Any other character means the caret is not in the empty tail, and
            // nothing is removed.
            if (IsMassLineEnd(u))
                lineEndMet = true;
            else if (!IsBlank(u))
                return;
            else if (!lineEndMet)
                ++dropCount;
        }
    }
    const int64_t caret = c.C_CurCharIndex - c.C_CurOverCharX;
    // C_LastCharIndex is the index of the end mark, so the mark itself stays.
    const int64_t after = std::max<int64_t>(0, c.C_LastCharIndex - caret);
    // Backward: blanks and line ends before the caret, across lines and blocks.
    int64_t before = 0;
    bool stop = false;
    for (int32_t k = c.C_CurMassIndex; k >= 0 && !stop; --k) {
        TMassLoadScope scope(Editor, k);
        const QString& s = scope.Mass()->MassStr;
        const int32_t from = k == c.C_CurMassIndex ? c.C_CurMassCharIndexA - 1 : int32_t(s.size());
        for (int32_t i = std::min(from, int32_t(s.size())); i >= 1; --i) {
            const char16_t u = s[i - 1].unicode();
            if (!IsBlank(u) && !IsMassLineEnd(u)) {
                stop = true;
                break;
            }
            // Line ends count too, so the one closing the last line of text goes as well. For
            // "ab", CR, CR and end mark with the caret on the second CR, before and after are both
            // 1, and "ab" with the end mark remains.
            ++before;
        }
    }
    if (before == 0 && after == 0) return;
    if (DeleteLastSpaceTabsStart(Editor, before, after) < 0) return;
    if (!DoDeleteSelectDropSpace(Editor, before, after, dropCount)) return;
    // Here the continuation is set ahead of the removal and only if undo is possible, whereas
    // DeleteLineEndSpaceTabs sets it after a successful one.
    if (Editor->CurrentEditor()->CouldUndo()) DoEdit_Continue(Editor->CurrentEditor());
    DeleteLastSpaceTabs(Editor, before, after, etDeleteLastEmptyLines);
}

// Builds one entry in the form RunReader::Next reads back; two blanks take 8 + 2 + 4 = 14 bytes.
// The length field has 16 bits, so one entry holds at most 65535 characters.
QByteArray DeleteSpaceTabsRunBytes(int64_t Position, QStringView Text) {
    QByteArray out;
    plat::BinaryWriter w(out);
    w.I64(Position);
    w.U16(uint16_t(Text.size()));
    for (QChar ch : Text)
        w.U16(ch.unicode());
    return out;
}

void UndoDeleteSpaceTabs(TCustomEditor* Editor, int32_t PartIndex, int64_t ACharIndex, int64_t BCharIndex,
                         int64_t PartPos, int64_t DataCount) {
    ReplayRuns(Editor, ReadRuns(Editor, PartIndex, ACharIndex, BCharIndex, PartPos, DataCount), true);
}

void ReDeleteSpaceTabs(TCustomEditor* Editor, int32_t PartIndex, int64_t ACharIndex, int64_t BCharIndex,
                       int64_t PartPos, int64_t DataCount) {
    ReplayRuns(Editor, ReadRuns(Editor, PartIndex, ACharIndex, BCharIndex, PartPos, DataCount), false);
}

void Undo_DeleteSpaceTabs(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    const SpaceTabsStep s = ReadSpaceTabsStep(Editor);
    // Taken before the replay; afterwards it is limited to the new end, as the text may have
    // become shorter.
    const int64_t caret = c.C_CurCharIndex - c.C_CurOverCharX;
    UndoDeleteSpaceTabs(Editor, s.range.StartFileIndex, s.a, s.b, s.range.StartFilePos, s.count);
    CaretTo(Editor, std::min(caret, c.C_LastCharIndex), 0);
    // Reached only if the replay did not throw, so a damaged step leaves the journal's range as it
    // was. Undo passes true, redo false.
    SetUndoFileInfo2(Editor, udUndoData, s.range, true);
    c.C_PreEditType = etDeleteSpaceTabs;
}

void Redo_DeleteSpaceTabs(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    const SpaceTabsStep s = ReadSpaceTabsStep(Editor);
    const int64_t caret = c.C_CurCharIndex - c.C_CurOverCharX;
    ReDeleteSpaceTabs(Editor, s.range.StartFileIndex, s.a, s.b, s.range.StartFilePos, s.count);
    CaretTo(Editor, std::min(caret, c.C_LastCharIndex), 0);
    SetUndoFileInfo2(Editor, udUndoData, s.range, false);
    c.C_PreEditType = etDeleteSpaceTabs;
}

// The leading :: in these members is needed: inside the class the plain name finds the member,
// which takes no editor argument.
void TCustomEditor::DeleteLineEndSpaceTabs(bool After) {
    ::DeleteLineEndSpaceTabs(this, After);
}

void TCustomEditor::DeleteLastEmptyLines() {
    ::DeleteLastEmptyLines(this);
}

void TCustomEditor::UndoDeleteSpaceTabs(int32_t PartIndex, int64_t ACharIndex, int64_t BCharIndex,
                                        int64_t PartPos, int64_t DataCount) {
    ::UndoDeleteSpaceTabs(this, PartIndex, ACharIndex, BCharIndex, PartPos, DataCount);
}

void TCustomEditor::ReDeleteSpaceTabs(int32_t PartIndex, int64_t ACharIndex, int64_t BCharIndex,
                                      int64_t PartPos, int64_t DataCount) {
    ::ReDeleteSpaceTabs(this, PartIndex, ACharIndex, BCharIndex, PartPos, DataCount);
}
