/*
 * Puts one tab or blank at the top of the logical lines in a range, or takes it away, and replays
 * both for undo and redo. The commands pick the range and open a journal group; RunFrame then
 * prepares the journal writers and the progress window, RunTopPass rebuilds the text block by
 * block, and EditTab_Finalize renews rows, selection and caret. The four operations share this one
 * path and differ only by TopOp. A deletion also records one yes or no per line, which its undo
 * reads back in the same order. The buffer of the caret's line must be written back before a pass,
 * as the blocks alone are read.
 */
#include "Editors_LineTop.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_BookMark.h"
#include "Editors_LineBits.h"
#include "Editors_MassOpe.h"
#include "Editors_Record.h"
#include "Editors_Undo.h"
#include "Editors_UndoFiles.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_Select.h"
#include "editor/view/Editors_Walk.h"
#include "platform/BinaryIO.h"

namespace {

// A range of more logical lines than this shows the progress window.
constexpr int64_t kProgressLines = 1000;

TCommonData& Com(TCustomEditor* e) {
    return *e->FCommon;
}

// What a pass does at each line top.
enum class TopOp { Insert, Delete, UndoInsert, UndoDelete };

// One pass over the line tops of logical lines First .. Last.
struct TopPass {
    TopOp op = TopOp::Insert;
    QChar ch;
    int64_t first = 0, last = 0;
    // Borrowed from RunFrame, which owns the objects. The first three are null when the operation
    // or the missing journal has no use for them, so the pass tests info and use before writing;
    // load is set for UndoDelete.
    TSaveLineInfo* info = nullptr;
    TSaveLineUse* use = nullptr;
    TLoadLineUse* load = nullptr;
    TLinePassProgress* progress = nullptr;
    // Results: characters put in (positive) or taken out (negative), the last line passed, the
    // blocks touched, the display lines of the first and last line and the first line's top.
    int64_t delta = 0, lastDone = -1;
    int32_t firstMass = 0, lastMass = 0;
    int64_t firstRow = 0, lastRow = 0, firstTop = 0;
};

void RunTopPass(TCustomEditor* e, TopPass& p) {
    TCommonData& c = Com(e);
    // The last line is located first and the first line second: both walks leave their result in
    // the same C_Temp fields, and the loop starts from those of the first line.
    c.C_CalcFlag = 1;
    CalcTempInfoFromReturnLine(e, p.last);
    p.lastRow = c.C_TempLine;
    c.C_CalcFlag = 1;
    CalcTempInfoFromReturnLine(e, p.first);
    p.firstMass = p.lastMass = c.C_TempMassIndex;
    const int32_t firstTopIndex = c.C_TempLineTopMassCharIndex;
    const int32_t firstTopRow = c.C_TempLineTopMassLine;
    p.firstRow = c.C_TempLine;
    // Indexes inside a block count from 1, document indexes from 0, hence the - 1: a block
    // beginning at 500 with the line top at 21 gives 520.
    int64_t newTop = c.C_TempMassTopCharIndex;
    p.firstTop = newTop + firstTopIndex - 1;
    // One before the range means that no line has been passed yet.
    p.lastDone = p.first - 1;
    int64_t line = p.first;
    const bool marks = p.op != TopOp::UndoInsert;
    for (int32_t k = p.firstMass; k < c.C_Lines->Count() && line <= p.last; ++k) {
        // A stop is looked at only between blocks, so a block is either rebuilt to the end of its
        // part of the range or left untouched.
        if (p.progress && p.progress->stop) break;
        TMassLoadScope scope(e, k);
        PStrMass m = scope.Mass();
        const QString& s = m->MassStr;
        const int32_t n = int32_t(s.size());
        // Blocks after the first are entered at character 1 and row 0: the pass relies on a block
        // beginning at the top of a logical line.
        int32_t i = k == p.firstMass ? firstTopIndex : 1;
        int32_t row = k == p.firstMass ? firstTopRow : 0;
        QString out;
        out.reserve(n + (p.op == TopOp::Insert || p.op == TopOp::UndoDelete ? m->ReturnCount + 1 : 0));
        out.append(QStringView(s).left(i - 1));
        // Text and flags are built as copies and stored together after the block's last line. The
        // old text is still being read through s until then.
        std::vector<TLineInfos> flags = m->LineInfo;
        int64_t deltaHere = 0, linesHere = 0;
        while (i <= n && line <= p.last) {
            const int32_t end = GetLineEndCharIndex(s, i, n);
            const char16_t head = s[i - 1].unicode();
            // Saved before PassLineRows sets the edited mark, so the record holds the state before
            // the edit. It takes the flags of the line's first row, one entry per line whether or
            // not the line is changed.
            if (p.info) p.info->SaveLineInfoBuf(size_t(row) < flags.size() ? flags[size_t(row)] : LI_LINE);
            bool touched = false;
            int32_t from = i;
            switch (p.op) {
            case TopOp::Insert:
                // A line that begins with its own line end is empty and gets no character.
                touched = !IsMassLineEnd(head);
                break;
            case TopOp::UndoDelete:
                // Reads one entry for each line, in step with the writer below; skipping a line
                // here would shift the answers for the rest.
                touched = p.load->GetLineBoolBuf();
                break;
            case TopOp::Delete:
            case TopOp::UndoInsert:
                // The answer is stored for untouched lines too, which keeps the record aligned
                // with the line numbers.
                touched = head == p.ch;
                if (p.use) p.use->SaveLineUseBuf(touched);
                break;
            }
            if (touched) {
                if (p.op == TopOp::Insert || p.op == TopOp::UndoDelete) {
                    // The position is that in the new text, with earlier changes already counted:
                    // for line tops at 0, 10 and 20 and a character put before each, the calls
                    // name 0, 11 and 22.
                    e->ModifyVisibleFirstCharIndex(newTop + out.size(), 1, -100, -100, 1);
                    out.append(p.ch);
                    ++deltaHere;
                } else {
                    e->ModifyVisibleFirstCharIndex(newTop + out.size(), -1, -100, -100, 1);
                    // Copying starts one character later, which is how the line loses its first
                    // character.
                    ++from;
                    --deltaHere;
                }
            }
            out.append(QStringView(s).mid(from - 1, std::max(0, std::min(end, n) - from + 1)));
            // Runs for untouched lines as well, because row has to reach the first row of the next
            // line. Undoing an insertion sets no edited marks.
            PassLineRows(flags, row, touched && marks);
            ++line;
            ++linesHere;
            // The document ends here even if the range asks for more lines; both counters are
            // pushed past their ends so that the loops finish and no remainder is copied.
            if (end > n || s[end - 1].unicode() == EOF_CHAR) {
                line = p.last + 1;
                i = n + 1;
                break;
            }
            i = end + 1;
        }
        // What follows the last line of the range in this block is kept as it is.
        if (i <= n) out.append(QStringView(s).mid(i - 1));
        // A block without a changed line keeps its text and flags and is not marked as changed.
        if (deltaHere != 0) {
            MassChanged(m);
            m->MassStr = out;
            m->CharCount = int32_t(out.size());
            m->LineInfo = std::move(flags);
            c.C_LastCharIndex += deltaHere;
            c.C_TextChanged = true;
        }
        p.delta += deltaHere;
        p.lastMass = k;
        p.lastDone = std::min(line, p.last + 1) - 1;
        // CharCount is the new count by now, so the next block's top includes the characters added
        // or removed so far.
        newTop += m->CharCount;
        if (p.progress) p.progress->Report(linesHere);
    }
}

// The common end of the four passes: blocks back to size, rows re-cut, the selection set again
// over the changed lines, repaint and progress closed.
void EditTab_Finalize(TCustomEditor* e, TopPass& p, bool couldUndo, bool forward, TSelectType selectType,
                      int64_t selHigh, int64_t oldLastChar, int64_t oldLastLine, int64_t oldLastReturn) {
    TCommonData& c = Com(e);
    e->SetCurLineToStrMass();
    // The caret goes to the first line's top, a place the pass does not shift, before the rows are
    // cut again.
    SetCurCharIndexB(e, p.firstTop, 0);
    const int32_t lastMass =
        std::clamp(p.lastMass, p.firstMass, std::max(p.firstMass, c.C_Lines->Count() - 1));
    TLinePassProgress* progress = p.progress;
    TEditProgressForm* none = nullptr;
    Finalize_Edit(e, p.firstMass, lastMass, 0, 0, oldLastChar, oldLastLine, oldLastReturn, p.firstRow,
                  p.lastRow, p.last - p.first + 1, stNone, progress ? progress->shown : false,
                  progress ? progress->form : none);
    // The window was handed to Finalize_Edit; clearing the flag tells the destructor of
    // TLinePassProgress that it is no longer open.
    if (progress) progress->shown = false;
    // Other selection types, among them none, end here without a new selection or a caret step.
    if (selectType != stSerial && selectType != stLine && selectType != stAll) return;
    // The new selection begins at the top of the first line, and its end moves with the text: an
    // old end at 40 becomes 43 after three insertions and 37 after three deletions. The limits
    // keep it inside the document when the range was cut short.
    const int64_t start = p.firstTop;
    const int64_t stop = std::clamp<int64_t>(selHigh + p.delta, start, c.C_LastCharIndex);
    // A selection drawn backwards stays backwards, with its ends passed in exchanged order.
    if (forward)
        SetSelectRange(e, start, stop, 0, 0, selectType, true, false);
    else
        SetSelectRange(e, stop, start, 0, 0, selectType, true, false);
    if (selectType == stAll)
        SetCurCharIndexB(e, c.C_SelStartCharIndex, 0);
    else if (c.C_SelStartCharIndex < c.C_SelStopCharIndex)
        SetCurCharIndexB(e, c.C_SelStopCharIndex, 0);
    if (couldUndo) {
        DoEdit_Select(e);
        // The selection step puts the caret at the selection's start: the caret's place is
        // journalled after it, so that redo leaves the caret where the command did.
        DoEdit_MoveCurCharIndex(e, c.C_CurCharIndex, c.C_CurOverCharX, etMoveCurCharIndex);
    }
    e->InvalidateEditors();
    e->CaretPosChanged();
}

// The selection ends as a pass remembers them: the smaller and the larger index and the direction.
struct SelEnds {
    int64_t low = 0, high = 0;
    bool forward = true;
};

SelEnds TakeSelEnds(TCommonData& c) {
    // Columns past a line end have no characters, so they are taken off before the ends are
    // compared.
    const int64_t a = c.C_SelStartCharIndex - c.C_SelStartOverCharX;
    const int64_t b = c.C_SelStopCharIndex - c.C_SelStopOverCharX;
    return {std::min(a, b), std::max(a, b), a <= b};
}

// Checks a replayed line range against the document.
void CheckLines(TCustomEditor* e, int64_t& first, int64_t& last) {
    if (last < first) std::swap(first, last);
    // The lines come from the journal, not from the current document, so they are compared with
    // its line count before a block is changed.
    if (first < 0 || last > Com(e).C_LastReturnCharY) UndoJournalDamaged(e);
}

// The whole frame of a pass: locate, journal writers, progress, the pass and its end.
void RunFrame(TCustomEditor* e, TopOp op, TSelectType selectType, bool tab, int64_t first, int64_t last,
              const TUndoFileInfo2* lineUse) {
    TCommonData& c = Com(e);
    e->SetCurLineToStrMass();
    // Holds for the whole pass and gets its former value back on return or exception.
    TKeepValue<bool> noIncrease(c.C_NoIncreaseEditing, true);
    if (last < first) std::swap(first, last);
    first = std::max<int64_t>(0, first);
    last = std::min(last, c.C_LastReturnCharY);
    // An empty range ends before a journal writer or a window is created, so it leaves no trace.
    if (last < first) return;
    // Ends and totals have to be taken before the pass: it changes C_LastCharIndex, and the
    // finishing step works from the old values.
    const SelEnds sel = TakeSelEnds(c);
    const int64_t oldLastChar = c.C_LastCharIndex, oldLastLine = c.C_LastLine,
                  oldLastReturn = c.C_LastReturnCharY;
    // The two undo operations write no step of their own; the commands and their redo do when the
    // pane can undo.
    const bool journal = (op == TopOp::Insert || op == TopOp::Delete) && e->CouldUndo();
    std::optional<TSaveLineInfo> info;
    std::optional<TSaveLineUse> use;
    std::optional<TLoadLineUse> load;
    if (journal) info.emplace(e, first);
    if (journal && op == TopOp::Delete) use.emplace(e, udLineUse);
    // LineUse must not be null for UndoDelete; the other callers pass null and do not get here.
    if (op == TopOp::UndoDelete) load.emplace(e, first, last, *lineUse, udLineUse);
    TLinePassProgress progress;
    // Indexed by the value of TopOp, so the rows must stay in the order of that enumeration. Only
    // the two forward passes may be stopped; a replay has to cover its whole recorded range.
    static const struct {
        const char* routine;
        TEditProgress tab, space;
        bool canStop;
    } kinds[] = {
        {"InsertTabToLineTopA", fpInsertTabToLineTop, fpInsertTabToLineTop, true},
        {"DeleteTabFromLineTopA", fpDeleteTabFromLineTop, fpDeleteSpaceFromLineTop, true},
        {"UndoInsertTabToLineTop", fpUndoInsertTabToLineTop, fpUndoInsertTabToLineTop, false},
        {"UndoDeleteTabFromLineTop", fpUndoDeleteTabFromLineTop, fpUndoDeleteSpaceFromLineTop, false}};
    const auto& kind = kinds[int(op)];
    progress.Start(e, kind.routine, last - first + 1, tab ? kind.tab : kind.space, kind.canStop);
    TopPass p;
    p.op = op;
    p.ch = QChar(tab ? u'\t' : u' ');
    p.first = first;
    p.last = last;
    p.info = info ? &*info : nullptr;
    p.use = use ? &*use : nullptr;
    p.load = load ? &*load : nullptr;
    p.progress = &progress;
    // A failure is kept instead of leaving at once, because blocks before it may already be
    // changed and still need their rows, caret and repaint. It is thrown again at the very end.
    std::exception_ptr failure;
    try {
        RunTopPass(e, p);
    } catch (...) {
        failure = std::current_exception();
    }
    // A stopped pass is journalled for the lines it passed, so that its undo touches no other line.
    const int64_t done = std::max(first, p.lastDone);
    try {
        if (journal && !failure) {
            // The writers are finished before the step is written, as the step for a deletion
            // contains the range of its record.
            info->Finish();
            if (op == TopOp::Insert) {
                DoEdit_InsertTabToLineTop(e, first, done, tab);
            } else {
                use->Finish();
                const TUndoFileInfo2 range = use->FileInfo();
                DoEdit_DeleteTabFromLineTop(e, tab, first, done, range);
                // The place where this record stops is remembered as the current position in the
                // line-use data.
                c.C_LineUseDataFileIndex = range.StopFileIndex;
                c.C_LineUseDataFilePos = range.StopFilePos;
            }
        }
    } catch (...) {
        // An error while journalling does not replace an earlier one; the first is the one
        // reported.
        if (!failure) failure = std::current_exception();
    }
    // Replays get stNone from their callers and take the selection type from C_PreSelectType
    // instead.
    const bool replay = op == TopOp::UndoInsert || op == TopOp::UndoDelete;
    EditTab_Finalize(e, p, journal, sel.forward, replay ? c.C_PreSelectType : selectType, sel.high,
                     oldLastChar, oldLastLine, oldLastReturn);
    if (failure) std::rethrow_exception(failure);
}

// The lines of an etInsertTabToLineTop step.
struct InsertStep {
    int64_t first = 0, last = 0;
    bool tab = true;
};

InsertStep ReadInsertStep(TCustomEditor* e) {
    // The step is 17 bytes long: first line in bytes 0 to 7, last line in 8 to 15, and one byte
    // that is nonzero for a tab and zero for a blank. Another size is treated as a damaged
    // journal.
    if (Com(e).C_DoEditSize != 17) UndoJournalDamaged(e);
    const QByteArray b = ReadStepInfo(e, 17);
    InsertStep s{I64At(b, 0), I64At(b, 8), b[16] != 0};
    CheckLines(e, s.first, s.last);
    return s;
}

struct DeleteStep {
    bool tab = true;
    int64_t first = 0, last = 0;
    TUndoFileInfo2 lineUse;
};

DeleteStep ReadDeleteStep(TCustomEditor* e) {
    // 49 bytes, with the flag in front this time: byte 0 tab or blank, first line from 1, last
    // line from 9, and the range of the line-use record in the 32 bytes from 17 on.
    if (Com(e).C_DoEditSize != 49) UndoJournalDamaged(e);
    const QByteArray b = ReadStepInfo(e, 49);
    DeleteStep s;
    s.tab = b[0] != 0;
    s.first = I64At(b, 1);
    s.last = I64At(b, 9);
    if (!UndoFileInfo2FromBytes(b, 17, s.lineUse)) UndoJournalDamaged(e);
    CheckLines(e, s.first, s.last);
    return s;
}

} // namespace

// Walks the display rows of one logical line up to and including the row with liLineEnd and leaves
// Row behind it. A line wrapped into three rows and entered at 4 leaves Row at 7. False means that
// the flags ran out before a line end was found.
bool PassLineRows(std::vector<TLineInfos>& Flags, int32_t& Row, bool Edited) {
    const int32_t n = int32_t(Flags.size());
    for (;;) {
        if (Row >= n) return false;
        TLineInfos& f = Flags[size_t(Row)];
        if (Edited) f |= LI_BIT(liEdited);
        ++Row;
        if (f & LI_BIT(liLineEnd)) return true;
    }
}

TLinePassProgress::~TLinePassProgress() {
    // Runs on an exception too, so the window does not outlive the pass.
    Finalize_Progress(shown, form);
}

void TLinePassProgress::Start(TCustomEditor* Editor, const char* Routine, int64_t Lines, TEditProgress Kind,
                              bool CanStop) {
    if (Lines <= kProgressLines) return;
    // Without a window shown stays false, Report does nothing, and the pass runs on unseen and
    // cannot be stopped.
    if (!Create_Progress(form, QString::fromLatin1(Routine)) || !form) return;
    shown = true;
    form->StartProgress(Editor->GetEditControl(), Com(Editor).C_CurrentFileName, QString(), Lines, 1, true,
                        CanStop, Kind, uint8_t(Editor->GetUndoType()));
}

void TLinePassProgress::Report(int64_t Step) {
    if (!shown || !form) return;
    // ShowProgress gets stop as an argument; RunTopPass looks at it before it takes the next
    // block.
    ShowProgress(true, form, stop, Step);
}

bool IsReturnLineTop(TCustomEditor* Editor, int64_t CharIndex) {
    TCommonData& c = Com(Editor);
    // The start of the document is a line top even without a line end before it; an index behind
    // the last character is none.
    if (CharIndex <= 0) return true;
    if (CharIndex > c.C_LastCharIndex) return false;
    c.C_CalcFlag = 1;
    CalcTempInfoFromCharIndex(Editor, CharIndex);
    // Position inside the block, counted from 1. The character before it decides: in a block
    // beginning at 100, index 105 gives 6, and s[4] is looked at. The start of a block counts as a
    // line top without a look at the block before.
    const int64_t local = CharIndex - c.C_TempMassTopCharIndex + 1;
    if (local <= 1) return true;
    TMassLoadScope scope(Editor, c.C_TempMassIndex);
    const QString& s = scope.Mass()->MassStr;
    return local - 1 <= s.size() && IsMassLineEnd(s[local - 2].unicode());
}

bool IsLineTopSelectBottom(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    const int64_t a = c.C_SelStartCharIndex - c.C_SelStartOverCharX;
    const int64_t b = c.C_SelStopCharIndex - c.C_SelStopOverCharX;
    // The line numbers decide which end is the lower one; the larger index is used when the start
    // does not lie on a later line.
    return IsReturnLineTop(Editor, c.C_SelStartReturnCharY > c.C_SelStopReturnCharY ? a : std::max(a, b));
}

bool SetLineRange(TCustomEditor* Editor, int64_t& First, int64_t& Last) {
    TCommonData& c = Com(Editor);
    if (c.C_SelectType == stNone) return false;
    const int64_t a = c.C_SelStartCharIndex - c.C_SelStartOverCharX;
    const int64_t b = c.C_SelStopCharIndex - c.C_SelStopOverCharX;
    const bool startFirst = c.C_SelStartReturnCharY < c.C_SelStopReturnCharY ||
                            (c.C_SelStartReturnCharY == c.C_SelStopReturnCharY && a <= b);
    First = std::min(c.C_SelStartReturnCharY, c.C_SelStopReturnCharY);
    Last = std::max(c.C_SelStartReturnCharY, c.C_SelStopReturnCharY);
    const int64_t firstEnd = startFirst ? a : b, secondEnd = startFirst ? b : a;
    if (!IsReturnLineTop(Editor, firstEnd)) return false;
    if (IsReturnLineTop(Editor, secondEnd)) {
        --Last;
        return Last >= First;
    }
    return secondEnd == c.C_LastCharIndex;
}

void InsertTabToLineTop(TCustomEditor* Editor, bool InsertTab) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = Com(e);
    e->SetCurLineToStrMass();
    int64_t first = 0, last = 0;
    // Checked before the journal group is opened, so a read-only document or a selection of
    // partial lines leaves no empty group behind.
    if (c.C_IsReadOnly || !SetLineRange(e, first, last)) return;
    const bool journal = e->CouldUndo();
    if (journal) {
        Start_ReEdit(e);
        CanDoEdit_Select(e);
        DoEdit_EditBegin(e);
    }
    // Closes the group on each way out, exceptions included. It uses the answer taken at the
    // start, so that begin and end stay paired even if CouldUndo changes meanwhile.
    TAtExit end{[e, journal] {
        if (journal) DoEdit_EditEnd(e);
    }};
    InsertTabToLineTopA(e, c.C_SelectType, InsertTab, first, last);
}

void InsertTabToLineTopA(TCustomEditor* Editor, TSelectType SelectType, bool InsertTab, int64_t First,
                         int64_t Last) {
    RunFrame(Editor, TopOp::Insert, SelectType, InsertTab, First, Last, nullptr);
}

void UndoInsertTabToLineTop(TCustomEditor* Editor, bool InsertTab, int64_t First, int64_t Last) {
    // No record of the changed lines is needed: an insertion skips only lines that begin with a
    // line end, and those do not begin with the tab or blank looked for here.
    RunFrame(Editor, TopOp::UndoInsert, stNone, InsertTab, First, Last, nullptr);
}

void DeleteTabFromLineTop(TCustomEditor* Editor, bool DeleteTab) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = Com(e);
    e->SetCurLineToStrMass();
    if (c.C_IsReadOnly) return;
    const bool journal = e->CouldUndo();
    if (journal) {
        Start_ReEdit(e);
        CanDoEdit_Select(e);
        DoEdit_EditBegin(e);
    }
    TAtExit end{[e, journal] {
        if (journal) DoEdit_EditEnd(e);
    }};
    // Without a selection the caret's line is the range; unlike the insertion, this command also
    // accepts a selection that begins or ends inside a line.
    int64_t first = c.C_CurReturnCharY, last = first;
    if (c.C_SelectType != stNone) {
        first = std::min(c.C_SelStartReturnCharY, c.C_SelStopReturnCharY);
        last = std::max(c.C_SelStartReturnCharY, c.C_SelStopReturnCharY);
        // A selection ending at a line top leaves that line out; an empty one acts on its line.
        if (last > first && IsLineTopSelectBottom(e)) --last;
    }
    // Must come before the pass, since bookmark positions and characters are compared in the old
    // text.
    DoDeleteBookMark_DeleteTabFromLineTop(e, DeleteTab, first, last);
    DeleteTabFromLineTopA(e, c.C_SelectType, DeleteTab, first, last);
}

void DoDeleteBookMark_DeleteTabFromLineTop(TCustomEditor* Editor, bool DeleteTab, int64_t First,
                                           int64_t Last) {
    TCommonData& c = Com(Editor);
    if (c.C_BookMarkCount <= 0) return;
    if (Last < First) std::swap(First, Last);
    c.C_CalcFlag = 1;
    CalcTempInfoFromReturnLine(Editor, First);
    // Start and stop are document indexes around the whole range: the top of the first line and
    // the top of the line after the last, or one behind the last character when no line follows.
    const int64_t start = c.C_TempMassTopCharIndex + c.C_TempLineTopMassCharIndex - 1;
    // Every line of the range loses its first character, the last one too.
    int64_t stop = c.C_LastCharIndex + 1;
    if (Last < c.C_LastReturnCharY) {
        c.C_CalcFlag = 1;
        CalcTempInfoFromReturnLine(Editor, Last + 1);
        stop = c.C_TempMassTopCharIndex + c.C_TempLineTopMassCharIndex - 1;
    }
    const char16_t ch = DeleteTab ? u'\t' : u' ';
    std::vector<QString> ids, names;
    std::vector<int64_t> poses;
    std::vector<uint32_t> accesses;
    std::vector<double> created, accessed;
    const std::vector<int32_t> listed = CalcBookMarkIndex(Editor, start, stop, false);
    int32_t deleted = 0;
    for (int32_t index : listed) {
        // Each deletion moves the later bookmarks down by one, while the list still holds the old
        // numbers: with 2, 5 and 6 listed, bookmark 5 is found at 4 once 2 is gone.
        const int32_t i = index - deleted;
        if (i < 0 || i >= c.C_BookMarkCount) continue;
        const int64_t pos = c.C_BookMarkPoses[size_t(i)];
        // Only a bookmark standing exactly on the character that will be removed is dropped; one
        // further along its line is kept.
        if (pos < 0 || !IsReturnLineTop(Editor, pos)) continue;
        c.C_CalcFlag = 1;
        CalcTempInfoFromCharIndex(Editor, pos);
        bool removed = false;
        {
            TMassLoadScope scope(Editor, c.C_TempMassIndex);
            const QString& s = scope.Mass()->MassStr;
            const int64_t local = pos - c.C_TempMassTopCharIndex + 1;
            removed = local >= 1 && local <= s.size() && s[local - 1].unicode() == ch;
        }
        if (!removed) continue;
        // The bookmark's data lies in parallel lists that may be shorter than the count, so a
        // missing entry is replaced by an empty value.
        const auto at = [i](const auto& v, auto none) { return size_t(i) < v.size() ? v[size_t(i)] : none; };
        ids.push_back(at(c.C_BookMarkIDs, QString()));
        names.push_back(at(c.C_BookMarkNames, QString()));
        poses.push_back(pos);
        accesses.push_back(at(c.C_BookMarkAccesses, 0u));
        created.push_back(at(c.C_BookMarkCreateTimes, 0.0));
        accessed.push_back(at(c.C_BookMarkAccessTimes, 0.0));
        // The notice goes out while the index still names this bookmark, and its data has been
        // copied above for the journal.
        Editor->BookMarkDeleted(i, false);
        DeleteBookMark(Editor, i, true);
        ++deleted;
    }
    if (poses.empty() || !Editor->CouldUndo()) return;
    // One step carries all dropped bookmarks.
    DoEdit_DeleteBookMarks(Editor, int32_t(poses.size()), ids, names, poses, accesses, created, accessed);
    DoEdit_Continue(Editor);
}

void DeleteTabFromLineTopA(TCustomEditor* Editor, TSelectType SelectType, bool DeleteTab, int64_t First,
                           int64_t Last) {
    RunFrame(Editor, TopOp::Delete, SelectType, DeleteTab, First, Last, nullptr);
}

void UndoDeleteTabFromLineTop(TCustomEditor* Editor, bool DeleteTab, const TUndoFileInfo2& LineUse,
                              int64_t First, int64_t Last) {
    // The record tells which lines had lost a character, so lines that never began with it do not
    // receive one.
    RunFrame(Editor, TopOp::UndoDelete, stNone, DeleteTab, First, Last, &LineUse);
}

void Undo_InsertTabToLineTop(TCustomEditor* Editor) {
    const InsertStep s = ReadInsertStep(Editor);
    UndoInsertTabToLineTop(Editor, s.tab, s.first, s.last);
    Com(Editor).C_PreEditType = etInsertTabToLineTop;
}

void Redo_InsertTabToLineTop(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    const InsertStep s = ReadInsertStep(Editor);
    // Replays the pass with the recorded lines and not with the current selection, which may
    // differ by now.
    InsertTabToLineTopA(Editor, c.C_PreSelectType, s.tab, s.first, s.last);
    c.C_PreEditType = etInsertTabToLineTop;
}

void Undo_DeleteTabFromLineTop(TCustomEditor* Editor) {
    const DeleteStep s = ReadDeleteStep(Editor);
    UndoDeleteTabFromLineTop(Editor, s.tab, s.lineUse, s.first, s.last);
    // Set after the pass has read the record. Undo passes true here and redo false.
    SetUndoFileInfo2(Editor, udLineUse, s.lineUse, true);
    Com(Editor).C_PreEditType = etDeleteTabFromLineTop;
}

void Redo_DeleteTabFromLineTop(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    const DeleteStep s = ReadDeleteStep(Editor);
    // Calls the inner form, so bookmarks are not searched again; their removal is a journal step
    // of its own.
    DeleteTabFromLineTopA(Editor, c.C_PreSelectType, s.tab, s.first, s.last);
    SetUndoFileInfo2(Editor, udLineUse, s.lineUse, false);
    c.C_PreEditType = etDeleteTabFromLineTop;
}

// This member and those below only pass on to the free functions. The leading :: is needed, as the
// plain name would find the member itself.
void TCustomEditor::InsertTabToLineTop(bool InsertTab) {
    ::InsertTabToLineTop(this, InsertTab);
}

void TCustomEditor::InsertTabToLineTopA(TSelectType SelectType, bool InsertTab, int64_t First, int64_t Last) {
    ::InsertTabToLineTopA(this, SelectType, InsertTab, First, Last);
}

void TCustomEditor::UndoInsertTabToLineTop(bool InsertTab, int64_t First, int64_t Last) {
    ::UndoInsertTabToLineTop(this, InsertTab, First, Last);
}

void TCustomEditor::DeleteTabFromLineTop(bool DeleteTab) {
    ::DeleteTabFromLineTop(this, DeleteTab);
}

void TCustomEditor::DeleteTabFromLineTopA(TSelectType SelectType, bool DeleteTab, int64_t First,
                                          int64_t Last) {
    ::DeleteTabFromLineTopA(this, SelectType, DeleteTab, First, Last);
}

void TCustomEditor::UndoDeleteTabFromLineTop(bool DeleteTab, const TUndoFileInfo2& LineUse, int64_t First,
                                             int64_t Last) {
    ::UndoDeleteTabFromLineTop(this, DeleteTab, LineUse, First, Last);
}
