// Random edits, undo and redo under stored word wrap: after every step the row flags of each
// block equal a fresh cut of the block's text, and the rows add up to the document's last line.
#include "UndoRandomRun.h"
#include "editor/view/Editors_WordWrap.h"

using namespace undorun;

namespace {

constexpr TLineInfos kRowBits = LI_BIT(liPreLineEnd) | LI_BIT(liLineEnd);

// Where the stored rows differ from a fresh wrap of the text (empty when they agree).
std::string WrapMismatch(EditDoc& d) {
    d.ed->SetCurLineToStrMass();
    std::string out;
    int64_t rows = 0;
    for (int32_t k = 0; k < d.c->C_Lines->Count(); ++k) {
        const bool loaded = DoLoadMassInfo(d.ed.get(), k);
        PStrMass m = d.c->C_Lines->Get(k);
        std::vector<TLineInfos> fresh;
        WrapBlockRows(d.ed.get(), QStringView(m->MassStr).left(m->CharCount), fresh);
        std::string stored, expected;
        for (TLineInfos f : m->LineInfo)
            stored += char('0' + (f & kRowBits));
        for (TLineInfos f : fresh)
            expected += char('0' + f);
        if (stored != expected || m->LineCount != int32_t(m->LineInfo.size()))
            out += "block " + std::to_string(k) + " rows " + stored + " fresh " + expected + "; ";
        rows += m->LineCount;
        if (loaded) DeleteMassInfo(d.ed.get(), m);
    }
    if (rows != d.c->C_LastLine + 1)
        out += "rows " + std::to_string(rows) + " last line " + std::to_string(d.c->C_LastLine);
    return out;
}

std::string CheckWrap(EditDoc& d) {
    const std::string mismatch = WrapMismatch(d);
    if (!mismatch.empty()) ADD_FAILURE() << mismatch;
    return mismatch;
}

// Stored wrap at three cells, so that typing and pasting make and remove rows all the time.
void WrapAtSixCells(EditDoc& d) {
    TCommonData& c = *d.c;
    c.C_QuickWordWrap = false;
    c.C_ShowOption.Exclude(soWordWrap_WindowWidth);
    c.C_WordWrapLength_Fix = 3;
    d.ed->DoWordWrap(true);
    ASSERT_TRUE(c.C_WordWrap);
    ASSERT_GT(c.C_LastLine, c.C_LastReturnCharY);
    ASSERT_EQ(WrapMismatch(d), "");
}

TEST(WordWrapUndo, RandomEditsKeepTheRowsOfAFreshWrap) {
    plat::ScopedTuning tuning;
    RandomRun run{"wrapped", ccUTF16LE_BOM, 0, 12};
    run.setup = WrapAtSixCells;
    run.observe = CheckWrap;
    RunRandomEdits(run);
}

TEST(WordWrapUndo, RandomEditsAcrossSmallBlocksKeepTheRows) {
    plat::ScopedTuning tuning;
    RandomRun run{"wrapped small blocks", ccUTF16LE_BOM, 5, 12};
    run.setup = WrapAtSixCells;
    run.observe = CheckWrap;
    run.firstSeed = 101;
    RunRandomEdits(run);
}

} // namespace
