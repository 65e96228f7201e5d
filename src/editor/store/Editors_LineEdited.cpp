/*
 * Sets, saves, puts back and clears the edited mark, a bit in the flags of each display row.
 * WalkRun turns a count of logical lines into a range of rows and hands it to the caller's
 * function, so its three callers differ only in what they do with the rows. It stays within one
 * block: a run that reaches further is cut at the block's end. The functions for the current line
 * go through SetLineEdited and may record an undo step.
 */
#include "Editors_LineEdited.h"

#include <functional>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Record.h"

namespace {

// Walks a run of Count logical lines from Line of block MassIndex (moving to the next block while a
// block has no flags or text); Apply gets the block and the inclusive display-line range. Returns
// false when nothing was walked because the line lies outside the first block with flags.
bool WalkRun(TCustomEditor* e, int32_t massIndex, int32_t line, int64_t count, int64_t& row,
             const std::function<void(PStrMass, int32_t, int32_t)>& apply)
{
    TCommonData& c = *e->FCommon;
    for (int32_t b = massIndex; b < c.C_Lines->Count(); ++b, line = 0) {
        const TMassLoadScope scope(e, b);
        PStrMass m = scope.Mass();
        const int32_t n = int32_t(m->LineInfo.size());
        if (n == 0 || m->MassStr.isEmpty()) continue;
        // After a skipped block line is 0, so this can only fail for the block the caller named.
        if (line < 0 || line >= n) return false;
        // Starts at the logical line's first row, taking row along, so that a wrapped line is
        // handled whole.
        if (c.C_WordWrap)
            while (line > 0 && !(m->LineInfo[size_t(line)] & LI_BIT(liPreLineEnd))) --line, --row;
        int32_t end = line;
        int64_t left = count;
        // Each pass adds one logical line. From row 2 with count 2, where rows 2 and 3 are one
        // wrapped line and row 4 the next, end goes to 3, then to 4.
        for (;;) {
            while (end < n - 1 && !(m->LineInfo[size_t(end)] & LI_BIT(liLineEnd))) ++end;
            --left;
            if (left <= 0 || end >= n - 1) break;
            ++end;
        }
        // The callers read row inside apply as the first row of the range; it moves to the last
        // row only afterwards. Both ends are needed for the repaint.
        apply(m, line, end);
        row += end - line;
        MassChanged(m);
        return true;
    }
    return false;
}

}  // namespace

void SetLineEdited(TCustomEditor* Editor, int64_t FirstRow, int32_t MassIndex, int32_t Line, bool Value,
                   int64_t Count)
{
    if (Count <= 0) return;
    TCommonData& c = *Editor->FCommon;
    if (MassIndex < 0 || MassIndex >= c.C_Lines->Count()) {
        Editor->VScaleInvalidate(FirstRow, FirstRow);
        return;
    }
    int64_t row = FirstRow;
    int64_t start = FirstRow;
    bool first = true;
    const bool done = WalkRun(Editor, MassIndex, Line, Count, row, [&](PStrMass m, int32_t from, int32_t to) {
        if (first) start = row, first = false;
        for (int32_t i = from; i <= to; ++i) {
            if (Value) m->LineInfo[size_t(i)] |= LI_BIT(liEdited);
            else m->LineInfo[size_t(i)] &= TLineInfos(~LI_BIT(liEdited));
        }
        // ClearAllLineEdited visits only blocks with this flag. Unmarking leaves it set, as other
        // rows of the block may still be marked.
        if (Value) m->MassInfo |= MI_BIT(miEdited);
    });
    if (done) Editor->VScaleInvalidate(start, row);
}

void SaveLineEdited(TCustomEditor* Editor, QByteArray& Bytes, int32_t MassIndex, int32_t Line, int64_t Count)
{
    Bytes.clear();
    if (Count <= 0 || MassIndex < 0 || MassIndex >= Editor->FCommon->C_Lines->Count()) return;
    int64_t row = 0;
    WalkRun(Editor, MassIndex, Line, Count, row, [&](PStrMass m, int32_t from, int32_t to) {
        // One flag byte per logical line, taken at its first row, so the saved marks still fit if
        // the line is wrapped differently later.
        for (int32_t i = from; i <= to; ++i)
            if (m->LineInfo[size_t(i)] & LI_BIT(liPreLineEnd)) Bytes.append(char(m->LineInfo[size_t(i)]));
    });
}

void SetSavedLineEdited(TCustomEditor* Editor, const QByteArray& Bytes, int64_t FirstRow, int32_t MassIndex,
                        int32_t Line, int64_t Count)
{
    TCommonData& c = *Editor->FCommon;
    if (Count <= 0 || MassIndex < 0 || MassIndex >= c.C_Lines->Count()) return;
    int64_t row = FirstRow;
    int64_t start = FirstRow;
    const bool done = WalkRun(Editor, MassIndex, Line, Count, row, [&](PStrMass m, int32_t from, int32_t to) {
        start = row;
        qsizetype k = 0;
        for (int32_t i = from; i <= to; ++i) {
            // k moves on only at a line end, so the rows of a wrapped line share a byte: rows 3
            // and 4 of one line use byte 0, row 5 byte 1. Lines beyond the saved bytes are
            // unmarked.
            const bool on = k < Bytes.size() && (uint8_t(Bytes.at(k)) & LI_BIT(liEdited));
            if (on) m->LineInfo[size_t(i)] |= LI_BIT(liEdited);
            else m->LineInfo[size_t(i)] &= TLineInfos(~LI_BIT(liEdited));
            if (m->LineInfo[size_t(i)] & LI_BIT(liLineEnd)) ++k;
        }
    });
    if (!done) return;
    if (c.C_WordWrap) {
        Editor->PartialInvalidate(0, 0, start, 9007199254740991LL);
        Editor->VScaleInvalidate(start, 9007199254740991LL);
    } else {
        Editor->VScaleInvalidate(start, row);
    }
}

void SetCurLineEditedDo(TCustomEditor* Editor, bool FirstEdit, int64_t Count)
{
    TCommonData& c = *Editor->FCommon;
    PStrMass m = c.C_CurPStrMass;
    if (!m || c.C_CurMassLine < 0 || size_t(c.C_CurMassLine) >= m->LineInfo.size()) return;
    // Further edits in a marked line end here and record no new step. The other lines of Count are
    // not looked at then.
    if (m->LineInfo[size_t(c.C_CurMassLine)] & LI_BIT(liEdited)) return;
    if (FirstEdit) c.C_FirstEdited = true;
    SetLineEdited(Editor, c.C_CurCharY, c.C_CurMassIndex, c.C_CurMassLine, true, Count);
    Editor->SetCurInfo();
    if (FirstEdit && Editor->CouldUndo()) DoEdit_FirstEdit(Editor);
}

// The first variant notes the first edit and, where undo is possible, records it; the second only
// marks.
void SetCurLineEdited(TCustomEditor* Editor, int64_t Count) { SetCurLineEditedDo(Editor, true, Count); }
void SetCurLineEditedA(TCustomEditor* Editor, int64_t Count) { SetCurLineEditedDo(Editor, false, Count); }

void ClearAllLineEdited(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    for (int32_t i = 0; c.C_Lines && i < c.C_Lines->Count(); ++i) {
        PStrMass m = c.C_Lines->Get(i);
        if (!(m->MassInfo & MI_BIT(miEdited))) continue;
        if (!m->MassStr.isEmpty()) {
            for (auto& b : m->LineInfo) b &= TLineInfos(~LI_BIT(liEdited));
            SaveMassInfo(Editor, m, true, true);
        } else {
            // Without text the row flags are left alone, and the block is given miResetUndo
            // instead.
            m->MassInfo |= MI_BIT(miResetUndo);
        }
        m->MassInfo &= TMassInfos(~MI_BIT(miEdited));
    }
    // These flag copies are held apart from the blocks and would otherwise keep the mark.
    c.C_CurInfo &= TLineInfos(~LI_BIT(liEdited));
    c.C_PreInfo &= TLineInfos(~LI_BIT(liEdited));
}
