// The random undo run with drops of a selection (moves and copies) among its steps: every state
// comes back on undo and again on redo, across journal parts and small blocks.
#include <gtest/gtest.h>

#include "../store/UndoRandomRun.h"
#include "Editors_SelectDrop.h"
#include "ScriptedResponder.h"

namespace {

using undorun::RandomRun;
using undorun::Runner;
using undorun::StepKind;

// A stream selection A..B dropped at T (outside it) as a move or a copy; the caret went to T first.
void Drop(Runner& r, bool copy) {
    const int64_t size = r.m.text.size();
    if (size < 4) return;
    const int64_t a = r.Next(uint32_t(size - 2));
    const int64_t b = std::min<int64_t>(size - 1, a + 1 + r.Next(4));
    int64_t t = r.Next(uint32_t(size));
    if (t >= a && t <= b) t = b + 1 < size ? b + 1 : (a > 0 ? a - 1 : -1);
    if (t < 0) return;
    r.log.push_back(std::string(copy ? "drop copy " : "drop move ") + std::to_string(a) + ".." +
                    std::to_string(b) + " at " + std::to_string(t));
    if (t != r.m.caret) {
        const int32_t before = r.d.c->C_RedoCount;
        r.MoveTo(t);
        r.Push(r.d.c->C_RedoCount != before);
    }
    // Undoing the whole drop gives the dragged selection back with the caret at its start.
    undorun::Snapshot before = r.State();
    before.caret = a;
    r.states.push_back(before);
    TCustomEditor* e = r.E();
    SetSelectRange(e, a, b, 0, 0, stSerial, true, false);
    r.d.c->C_ManualSelected = true;
    SelectDrop(e, 0, 0, copy ? TShiftState{ssCtrl}.ToRaw() : 0);
    const QString moved = r.m.text.mid(a, b - a);
    int64_t at = t;
    if (!copy) {
        r.m.text.remove(a, b - a);
        if (t >= b) at -= b - a;
    }
    r.m.text.insert(at, moved);
    r.m.caret = at;
    // The dropped text stays selected; the run's other steps start without a selection.
    CancelSelecting(e);
    // The journal's selection step after the drop: an undo that does not begin the undo series
    // first only takes that selection back, the text and the caret staying as the drop left them.
    r.Push(true);
}

RandomRun DropRun(const char* name, TCharacterCodeType work, int32_t blockLength, uint32_t seeds) {
    RandomRun v{name, work, blockLength, seeds};
    v.steps = {StepKind{"drop move", [](Runner& r) { Drop(r, false); }},
               StepKind{"drop move", [](Runner& r) { Drop(r, false); }},
               StepKind{"drop copy", [](Runner& r) { Drop(r, true); }}};
    v.setup = [](EditDoc& d) {
        d.c->C_EditOption.Include(eoCanSelect);
        plat::Tuned().UndoRecordPartLimit = 200;
    };
    return v;
}

TEST(SelectDropUndoRandom, DropsAmongRandomEdits) {
    ScriptedResponder answers;
    plat::ScopedTuning tuning;
    for (const TCharacterCodeType code : {ccUTF16LE_BOM, ccShift_JIS, ccUTF8})
        undorun::RunRandomEdits(DropRun("drops", code, 0, 12));
}

TEST(SelectDropUndoRandom, DropsOverSmallBlocksAndDataParts) {
    ScriptedResponder answers;
    plat::ScopedTuning tuning;
    plat::Tuned().UndoDataPartLimit = 40;
    undorun::RunRandomEdits(DropRun("blocks of 8 characters", ccUTF16LE_BOM, 8, 10));
    undorun::RunRandomEdits(DropRun("blocks of 8 characters, Shift_JIS", ccShift_JIS, 8, 6));
}

} // namespace
