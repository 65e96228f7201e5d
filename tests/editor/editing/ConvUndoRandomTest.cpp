// The random undo run with character conversions, line-top indents and unindents and the blank
// clean-ups of selection deletes and Return among its steps: every state comes back on undo and
// again on redo.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>

#include "../store/UndoRandomRun.h"
#include "Editors_CharConv.h"
#include "Editors_LineEdited.h"
#include "Editors_LineTop.h"
#include "ScriptedResponder.h"

namespace {

using undorun::RandomRun;
using undorun::Runner;
using undorun::StepKind;

// The step's text taken as the model (the commands' own tests check the text itself).
void Follow(Runner& r) {
    r.m.text = r.d.Doc();
    r.m.caret = r.d.c->C_CurCharIndex;
}

// The caret to A (a fresh state when the move was journalled), then A .. B selected by hand.
void SelectFrom(Runner& r, int64_t a, int64_t b) {
    if (a != r.m.caret) {
        const int32_t before = r.d.c->C_RedoCount;
        r.MoveTo(a);
        r.Push(r.d.c->C_RedoCount != before);
    }
    SetSelectRange(r.E(), a, b, 0, 0, stSerial, true, false);
    r.d.c->C_ManualSelected = true;
}

// Two places A < B of the text (the end mark excluded).
bool Range(Runner& r, int64_t& a, int64_t& b) {
    const int64_t size = r.m.text.size();
    if (size < 2) return false;
    a = r.Next(uint32_t(size - 1));
    b = std::min<int64_t>(size - 1, a + 1 + r.Next(12));
    return true;
}

void Convert(Runner& r) {
    int64_t a = 0, b = 0;
    if (!Range(r, a, b)) return;
    const auto kind = TChangeCharType(r.Next(10));
    r.log.push_back("convert " + std::to_string(int(kind)) + " " + std::to_string(a) + ".." +
                    std::to_string(b));
    SelectFrom(r, a, b);
    ChangeCharType(r.E(), kind, TChangeChars::FromRaw(0xFF));
    Follow(r);
}

// The line tops of the text, the end of the text last.
std::vector<int64_t> LineTops(const QString& t) {
    std::vector<int64_t> tops{0};
    for (int64_t i = 0; i + 1 < t.size(); ++i)
        if (undorun::Model::LineEnd(t.at(i).unicode())) tops.push_back(i + 1);
    if (tops.back() != t.size() - 1) tops.push_back(t.size() - 1);
    return tops;
}

void Indent(Runner& r) {
    const std::vector<int64_t> tops = LineTops(r.m.text);
    if (tops.size() < 2) return;
    const size_t i = r.Next(uint32_t(tops.size() - 1));
    const size_t j = i + 1 + r.Next(uint32_t(tops.size() - 1 - i));
    const bool tab = r.Next(2) == 0;
    r.log.push_back(std::string("indent ") + (tab ? "tab " : "space ") + std::to_string(tops[i]) + ".." +
                    std::to_string(tops[j]));
    SelectFrom(r, tops[i], tops[j]);
    InsertTabToLineTop(r.E(), tab);
    Follow(r);
}

void Unindent(Runner& r) {
    int64_t a = 0, b = 0;
    if (!Range(r, a, b)) return;
    const bool tab = r.Next(2) == 0;
    r.log.push_back(std::string("unindent ") + (tab ? "tab " : "space ") + std::to_string(a) + ".." +
                    std::to_string(b));
    SelectFrom(r, a, b);
    DeleteTabFromLineTop(r.E(), tab);
    Follow(r);
}

// A selection delete with the blank clean-ups on.
void CleanDelete(Runner& r) {
    int64_t a = 0, b = 0;
    if (!Range(r, a, b)) return;
    r.log.push_back("clean delete " + std::to_string(a) + ".." + std::to_string(b));
    SelectFrom(r, a, b);
    auto& o = r.d.c->C_EditOption;
    o.Include(eoDeleteLineEndSpace);
    o.Include(eoDeleteLastEmptyLines);
    SelDelete(r.E(), false);
    o.Exclude(eoDeleteLineEndSpace);
    o.Exclude(eoDeleteLastEmptyLines);
    Follow(r);
}

// Return with the blanks before the caret removed.
void CleanReturn(Runner& r) {
    r.log.push_back("clean return");
    auto& o = r.d.c->C_EditOption;
    o.Include(eoDeleteOnlySpaceTabLineByReturn);
    Start_ReEdit(r.E());
    SetCurLineEdited(r.E(), 1);
    ReturnKey(r.E(), Qt::NoModifier);
    o.Exclude(eoDeleteOnlySpaceTabLineByReturn);
    Follow(r);
}

RandomRun ConvRun(const char* name, TCharacterCodeType work, int32_t blockLength, uint32_t seeds) {
    RandomRun v{name, work, blockLength, seeds};
    v.steps = {StepKind{"convert", Convert},
               StepKind{"convert", Convert},
               StepKind{"indent", Indent},
               StepKind{"unindent", Unindent},
               StepKind{"clean delete", CleanDelete},
               StepKind{"clean return", CleanReturn}};
    v.setup = [](EditDoc& d) {
        SetIntervalTabs(d.ed.get(), 4);
        // A conversion's step (90 bytes) is longer than the run's usual record parts.
        plat::Tuned().UndoRecordPartLimit = 200;
    };
    return v;
}

TEST(ConvUndoRandom, ConversionsIndentsAndCleanUpsAmongRandomEdits) {
    ScriptedResponder answers;
    plat::ScopedTuning tuning;
    ChangeCharDatas().ChangeCharUndoable = true;
    for (const TCharacterCodeType code : {ccUTF16LE_BOM, ccShift_JIS, ccUTF8})
        undorun::RunRandomEdits(ConvRun("conversions, indents and clean-ups", code, 0, 12));
}

TEST(ConvUndoRandom, OverSmallBlocksAndJournalParts) {
    ScriptedResponder answers;
    plat::ScopedTuning tuning;
    plat::Tuned().UndoDataPartLimit = 40;
    undorun::RunRandomEdits(ConvRun("blocks of 8 characters", ccUTF16LE_BOM, 8, 10));
}

} // namespace
