/*
 * Keeps the text blocks in C_Lines at a workable size and carries edits into them, while the
 * totals, the cursor's position and the visible position stay in step. A block is its text, one
 * flag entry per display row and three counts; MassHold makes it resident for an operation and
 * swaps it out again afterwards. Deletions go through DeleteStrs and then ModifyStrMass, which
 * merges or divides the block they leave, and ModifyStrMassSerial re-cuts a whole range. Positions
 * inside a block are 1-based character indexes. The line being edited lives in a separate buffer,
 * so it has to be written back before code reads whole blocks.
 */
#include "Editors_MassOpe.h"

#include <QFile>
#include <algorithm>

#include "EditProgressF.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_TempPos.h"
#include "M_SysUtils.h"
#include "platform/FileRemoval.h"
#include "platform/Tuning.h"
#include "editor/view/Editors_BlockText.h"

namespace {

constexpr TLineInfos kEdited = LI_BIT(liEdited);

TLineInfos LineEndBit() { return LI_BIT(liLineEnd); }

// Releases a block at scope end when the operation made it resident.
struct MassHold {
    // The hold releases only what it loaded itself: when the block was resident already, `loaded`
    // stays false and an outer hold or the editor keeps it. Holds on one block can therefore be
    // nested.
    TCustomEditor* editor;
    PStrMass mass = nullptr;
    bool loaded = false;
    MassHold(TCustomEditor* e, int32_t index) : editor(e)
    {
        TCommonData& c = *e->FCommon;
        // With an index outside the table `mass` stays null, so HasText is false and the
        // destructor does nothing.
        if (index < 0 || index >= c.C_Lines->Count()) return;
        loaded = DoLoadMassInfo(e, index);
        mass = c.C_Lines->Get(index);
    }
    ~MassHold()
    {
        // This still uses the block's record, so a held block must not be deleted from C_Lines
        // before the hold ends. MergeStrMass holds the block that survives for this reason.
        if (loaded && mass) DeleteMassInfo(editor, mass);
    }
    // An empty text means the block is not resident, as when its swap file could not be read;
    // callers give up then instead of editing against counts that have no text behind them.
    bool HasText() const { return mass && !mass->MassStr.isEmpty(); }
    MassHold(const MassHold&) = delete;
    MassHold& operator=(const MassHold&) = delete;
};

// The counts of a resident block agree with its text and flags.
[[maybe_unused]] bool CountsAgree(const TStrMass* m)
{
    // A swapped-out block passes, because its counts stay valid while its text is away.
    return m->MassStr.isEmpty() || (m->CharCount == m->MassStr.size() && m->LineCount == int32_t(m->LineInfo.size()));
}

bool ValidIndex(const TCommonData& c, int32_t index) { return c.C_Lines && index >= 0 && index < c.C_Lines->Count(); }

// The logical lines of a text: its line ends, plus one for a last line without a line end.
int32_t ReturnsIn(QStringView text)
{
    // Two lines separated by one line end give 2, one line closed by a line end gives 1, and an
    // empty text gives 0.
    int32_t n = 0;
    for (QChar ch : text)
        if (IsMassLineEnd(ch.unicode())) ++n;
    if (!text.isEmpty() && !IsMassLineEnd(text.back().unicode())) ++n;
    return n;
}

void TellPanes(TCustomEditor* e, int64_t charIndex, int64_t delta)
{
    // The delta is positive for inserted characters and negative for removed ones, counted from
    // the document character index.
    e->ModifyVisibleFirstCharIndex(charIndex, delta, -100, -100, 1);
}

// The block table in the state files no longer matches the blocks' counts.
void TableChanged(TCommonData& c) { c.C_StrMassInfoChanged = true; }

}  // namespace

// ---------------------------------------------------------------- position fix-ups

void ModifyCurMassInfoA(TCustomEditor* Editor, int32_t Lines, int32_t Returns, int32_t IndexDelta, int32_t Chars)
{
    TCommonData& c = *Editor->FCommon;
    const int32_t index = c.C_CurMassIndex + IndexDelta;
    // The target block has to be in the table already, which is why DivideStrMass inserts its new
    // block before calling this.
    if (!ValidIndex(c, index)) return;
    c.C_CurMassIndex = index;
    // The cached pointers follow the index, or later reads would go to the block the cursor has
    // left.
    c.C_CurPStrMass = c.C_Lines->Get(index);
    c.C_CurMassStr = &c.C_CurPStrMass->MassStr;
    c.C_CurMassTopLine += Lines;
    c.C_CurMassTopReturnCharY += Returns;
    c.C_CurMassTopCharIndex += Chars;
    c.C_CurMassLine -= Lines;
    c.C_CurMassReturnCharY -= Returns;
    c.C_CurMassCharIndex -= Chars;
    c.C_CurMassCharIndexA -= Chars;
    c.C_CurLineTopMassLine -= Lines;
    c.C_CurLineTopMassCharIndex -= Chars;
}

void ModifyVisibleFirstInfoC(TCustomEditor* Editor, int32_t Lines, int32_t Returns, int32_t IndexDelta, int32_t Chars)
{
    // Does for the first visible position what ModifyCurMassInfoA does for the cursor: tops grow
    // by what the in-block offsets lose, so the view shows the same text. The last visible index
    // moves by the same step.
    TCustomEditor& p = *Editor;
    p.FVisibleFirstMassIndex += IndexDelta;
    p.FVisibleLastMassIndex += IndexDelta;
    p.FVisibleFirstMassTopLine += Lines;
    p.FVisibleFirstMassTopReturnCharY += Returns;
    p.FVisibleFirstMassTopCharIndex += Chars;
    p.FVisibleFirstMassLine -= Lines;
    p.FVisibleFirstMassReturnCharY -= Returns;
    p.FVisibleFirstMassCharIndex -= Chars;
    p.FVisibleFirstLineTopMassLine -= Lines;
    p.FVisibleFirstLineTopMassCharIndex -= Chars;
}

void ModifyVisibleFirstInfoB(TCustomEditor* Editor, int32_t MassIndex, int32_t Lines, int32_t Kind, int32_t Chars,
                             int32_t Returns)
{
    TCustomEditor& p = *Editor;
    // Kind 1 follows a division of MassIndex. If the top visible line starts after the cut, it now
    // belongs to the new block and its offsets are rebased; if the view starts in a later block,
    // just the indexes move up by one.
    if (Kind == 1) {
        if (MassIndex == p.FVisibleFirstMassIndex && Chars < p.FVisibleFirstLineTopMassCharIndex) {
            ModifyVisibleFirstInfoC(Editor, Lines, Returns, 1, Chars);
        } else if (MassIndex < p.FVisibleFirstMassIndex) {
            ++p.FVisibleFirstMassIndex;
            ++p.FVisibleLastMassIndex;
        }
    } else if (Kind == 2) {
        // Kind 2 follows a merge of MassIndex with the block after it. A view starting in the
        // absorbed block is rebased onto the survivor, hence the negated amounts; a view starting
        // further on merely drops one index.
        if (p.FVisibleFirstMassIndex == MassIndex + 1) {
            ModifyVisibleFirstInfoC(Editor, -Lines, -Returns, -1, -Chars);
        } else if (MassIndex + 1 < p.FVisibleFirstMassIndex) {
            --p.FVisibleFirstMassIndex;
            --p.FVisibleLastMassIndex;
        }
    }
}

// ---------------------------------------------------------------- divide and merge

bool DivideStrMass(TCustomEditor* Editor, int32_t Index)
{
    // Cuts the block after the first line end at or past the threshold and puts the rest into a
    // new block behind it. With a threshold of 10 and line ends at 6, 12 and 20, the cut is 12 and
    // the first block keeps two logical lines. Returns false, with nothing changed, when there is
    // no such place.
    TCommonData& c = *Editor->FCommon;
    if (!ValidIndex(c, Index)) return false;
    MassHold hold(Editor, Index);
    if (!hold.HasText()) return false;
    PStrMass m = hold.mass;
    // The tuned minimum is a floor, so a small configured block length cannot produce tiny blocks.
    const int32_t threshold = std::max(c.C_StrMassLength, plat::Tuned().StrMassDivideMin);
    const QString& s = m->MassStr;
    int32_t li = 0, lines = 0, returns = 0, cut = 0;
    for (int32_t p = 1; p <= s.size(); ++p) {
        const char16_t ch = s.at(p - 1).unicode();
        // The end-of-file mark closes a logical line here just as a line end does.
        if (!IsMassLineEnd(ch) && ch != EOF_CHAR) continue;
        // Under word wrap one logical line spans several flag entries, so the rows up to the one
        // carrying the line-end flag are skipped; without wrap a line is exactly one entry.
        if (c.C_WordWrap) {
            while (li < m->LineCount - 1 && !(m->LineInfo[size_t(li)] & LineEndBit())) ++li;
        }
        ++li;
        lines = li;
        ++returns;
        if (p >= threshold) {
            cut = p;
            break;
        }
    }
    // A block without a line end past the threshold (one long line) stays whole; so does a cut
    // at its very end, which would leave nothing for the new block.
    if (cut == 0 || cut >= m->CharCount || lines >= m->LineCount) return false;
    // Changes begin only here, after the last early return, so a refused division leaves the block
    // and its change marks untouched.
    TableChanged(c);
    MassChanged(m);
    c.C_MassIndexChanged = true;
    // The new block gets its own swap file number and is marked changed, since its text is in no
    // swap file yet.
    auto* nb = new TStrMass;
    nb->MassFileNameNum = GetMassFileNameNum(Editor);
    nb->MassInfo = MI_BIT(miChanged) | MI_BIT(miEdited);
    nb->CharCount = m->CharCount - cut;
    nb->LineCount = m->LineCount - lines;
    nb->ReturnCount = m->ReturnCount - returns;
    // The tail of the text and of the flags is copied out before the first block is truncated; the
    // other way round it would be lost.
    nb->MassStr = m->MassStr.mid(cut);
    nb->LineInfo.assign(m->LineInfo.begin() + lines, m->LineInfo.end());
    m->MassStr.truncate(cut);
    m->LineInfo.resize(size_t(lines));
    m->CharCount = cut;
    m->LineCount = lines;
    m->ReturnCount = returns;
    c.C_Lines->Insert(Index + 1, nb);
    // Index 12 is still in the first half when the cut is 12, while 15 becomes index 3 of the new
    // block. A cursor in a later block keeps its offsets and just moves one index up.
    if (Index == c.C_CurMassIndex && cut < c.C_CurMassCharIndex) {
        ModifyCurMassInfoA(Editor, lines, returns, 1, cut);
    } else if (Index < c.C_CurMassIndex) {
        ++c.C_CurMassIndex;
    }
    Editor->ModifyVisibleFirstInfoB(Index, lines, 1, cut, returns);
    Q_ASSERT(CountsAgree(m) && CountsAgree(nb));
    // The new half goes to its swap file at once.
    DeleteMassInfo(Editor, nb);
    return true;
}

void MergeStrMass(TCustomEditor* Editor, int32_t Index, int32_t Index2, bool DoDelete)
{
    // Appends the text, flags and counts of block Index2 to block Index. With DoDelete the second
    // record and its swap file go too; without it the record stays in the table and the caller has
    // to remove it, as DeleteSerial does.
    TCommonData& c = *Editor->FCommon;
    if (Index < 0 || !c.C_Lines || Index2 >= c.C_Lines->Count() || Index2 <= Index) return;
    c.C_MassIndexChanged = true;
    MassHold hold(Editor, Index);
    if (!hold.HasText()) return;
    PStrMass a = hold.mass;
    DoLoadMassInfo(Editor, Index2);
    PStrMass b = c.C_Lines->Get(Index2);
    // A second block that cannot be read is left alone: merging it would drop its text.
    if (b->MassStr.isEmpty()) return;
    TableChanged(c);
    MassChanged(a);
    // When the first block ends inside a line, that line's open row and the second block's first
    // row are one and the same, so one entry has to go. An open block of 3 lines and a block of 2
    // merge into 3 + 2 - 1 = 4.
    const int32_t d = IsMassLineEnd(a->MassStr.back().unicode()) ? 0 : 1;
    const int32_t aLines = a->LineCount, aReturns = a->ReturnCount, aChars = a->CharCount;
    // Cursor and view are rebased with the first block's counts from before the merge, because
    // those are the distance by which the second block's contents move.
    if (c.C_CurMassIndex == Index2) ModifyCurMassInfoA(Editor, -aLines, -aReturns, -1, -aChars);
    Editor->ModifyVisibleFirstInfoB(Index, aLines, 2, aChars, aReturns);
    a->MassStr += b->MassStr;
    // The first block's last entry is dropped for an open line, and the second block's first entry
    // describes the joined row from then on.
    a->LineInfo.resize(size_t(aLines - d));
    a->LineInfo.insert(a->LineInfo.end(), b->LineInfo.begin(), b->LineInfo.begin() + b->LineCount);
    a->CharCount += b->CharCount;
    a->LineCount += b->LineCount - d;
    a->ReturnCount += b->ReturnCount - d;
    Q_ASSERT(CountsAgree(a));
    if (DoDelete) {
        // The file number and the file name both come from the second block's record, so the
        // record leaves the table last.
        SetMassFileNameNum_False(Editor, b->MassFileNameNum);
        DeleteWorkFile(Editor, b);
        if (c.C_CurMassIndex > Index2) --c.C_CurMassIndex;
        c.C_Lines->Delete(Index2);
    }
}

int32_t ModifyStrMass(TCustomEditor* Editor, int32_t& AMassIndex, int64_t& PreLen, int32_t StartIndex,
                      int32_t TotalIndex, int64_t TotalMass, bool DoShow, TEditProgressForm* AProgress)
{
    // Brings one block back within the size limits. A block ending inside a line is first joined
    // with its successor, then it is divided if too long or merged if too short. The result rises
    // by one per division and falls by one per merge requested, and AMassIndex moves past the
    // added blocks so that a caller's loop can go on from it.
    TCommonData& c = *Editor->FCommon;
    // DivideStrMass and MergeStrMass set this flag again, so after the call it tells whether block
    // indexes may have shifted.
    c.C_MassIndexChanged = false;
    int32_t result = 0;
    // The starting index is kept apart because AMassIndex advances during the divisions while the
    // work stays on this block.
    const int32_t i = AMassIndex;
    if (!ValidIndex(c, i)) return 0;
    {
        MassHold hold(Editor, i);
        if (!hold.HasText()) return 0;
        PStrMass m = hold.mass;
        const int32_t maxLen = c.C_MaxStrMassLength, minLen = c.C_MinStrMassLength;
        if (i < c.C_Lines->Count() - 1 && !IsMassLineEnd(m->MassStr.back().unicode())) {
            MergeStrMass(Editor, i, i + 1, true);
            --result;
        }
        const int32_t s = m->CharCount;
        // The successor's size is taken before a merge removes its record; s + n then tells
        // whether the merged block has grown too long.
        const int32_t n = i < c.C_Lines->Count() - 1 ? c.C_Lines->Get(i + 1)->CharCount : 0;
        // The division of block i and, one level further, of both its halves.
        auto divideTwoLevels = [&](bool counted) {
            if (!DivideStrMass(Editor, i)) return;
            ++AMassIndex;
            if (counted) ++result;
            // The pointer to the second half stays good when the first half is divided again, but
            // its index does not, so p2Index moves along. For example, 250 characters with a cut
            // at 100 give 100 and 150, and a limit of 120 then cuts the 150 into 100 and 50.
            PStrMass p2 = c.C_Lines->Get(i + 1);
            int32_t p2Index = i + 1;
            if (m->CharCount >= maxLen && DivideStrMass(Editor, i)) {
                ++AMassIndex;
                ++result;
                ++p2Index;
            }
            if (p2->CharCount >= maxLen && DivideStrMass(Editor, p2Index)) {
                ++AMassIndex;
                ++result;
            }
        };
        if (s >= maxLen) {
            divideTwoLevels(true);
        } else if (i < c.C_Lines->Count() - 1 && s <= minLen) {
            MergeStrMass(Editor, i, i + 1, true);
            --result;
            if (s + n >= maxLen) divideTwoLevels(true);
        }
    }
    if (DoShow && AProgress) {
        // ShowProgress gets the step since the last call, not the total: with TotalMass 1000 and 3
        // of 10 blocks done the value is 300, and after a PreLen of 200 the step is 100.
        const int64_t value =
            TotalIndex > 0 ? TotalMass * int64_t(AMassIndex - StartIndex) / int64_t(TotalIndex) : 0;
        bool stop = false;
        ShowProgress(true, AProgress, stop, value - PreLen);
        PreLen = value;
    }
    return result;
}

void ModifyLastStrMass(TCustomEditor* Editor)
{
    // Folds a small last block into the one before it. The decision needs the counts alone, so
    // neither block is loaded unless they really merge.
    TCommonData& c = *Editor->FCommon;
    const int32_t count = c.C_Lines ? c.C_Lines->Count() : 0;
    if (count < 2) return;
    const PStrMass prev = c.C_Lines->Get(count - 2), last = c.C_Lines->Get(count - 1);
    // The merged size has to stay below the maximum, or the next rebalancing would divide the
    // block again. With a minimum of 3000, a last block under 1000 characters qualifies.
    if (prev->CharCount + last->CharCount < c.C_MaxStrMassLength && last->CharCount < c.C_MinStrMassLength / 3)
        MergeStrMass(Editor, count - 2, count - 1, true);
}

void ModifyCurStrMass(TCustomEditor*)
{
    // Typing leaves the blocks as they are: the next ModifyStrMass or ModifyStrMassSerial that
    // reaches the current block rebalances it, so no keystroke pays for a re-cut.
}

// ---------------------------------------------------------------- re-cutting runs

namespace {

// Where the re-cut of a run reads from: the run's blocks in order, the next character and flag entry.
struct RunSource {
    // pos and li advance together: whenever a line end has been copied, li stands at the first
    // flag entry of the line that starts at pos. A new block can therefore begin in the middle of
    // a source block.
    TCustomEditor* editor;
    std::vector<PStrMass> blocks;
    size_t k = 0;         // current source block
    int32_t pos = 1;      // next character, 1-based
    int32_t li = 0;       // next line-flag entry
    int32_t returns = 0;  // logical lines taken from the current block

    bool Current() const { return k < blocks.size(); }
    PStrMass Block() const { return blocks[k]; }
};

// Frees a source block that was copied out completely: its text, swap file, number and record.
void DropSource(TCustomEditor* e, PStrMass m)
{
    // The swap file number is given back before the record is deleted, as the record is the one
    // place that holds it.
    RemoveMassInfo(e, m);
    if (m->MassFileNameNum >= 0) SetMassFileNameNum_False(e, m->MassFileNameNum);
    delete m;
}

// Writes a finished new block to its swap file and appends it swapped out; an empty one is discarded.
void CloseNewBlock(TCustomEditor* e, PStrMass nb, std::vector<PStrMass>& out, TEditProgressForm* form, bool& stop)
{
    // Gives back the spare room reserved for the copy and takes the character and line counts from
    // what was really copied; ReturnCount was already kept up during copying.
    nb->MassStr.squeeze();
    nb->LineInfo.shrink_to_fit();
    nb->CharCount = int32_t(nb->MassStr.size());
    nb->LineCount = int32_t(nb->LineInfo.size());
    // Nothing was copied when the rest of the run could not be read. The file number goes back so
    // that it can be used again.
    if (nb->MassStr.isEmpty() || nb->LineInfo.empty()) {
        SetMassFileNameNum_False(e, nb->MassFileNameNum);
        delete nb;
        return;
    }
    out.push_back(nb);
    // A block that cannot be written stays resident and changed: its text is not lost.
    DeleteMassInfo(e, nb);
    ShowProgress(form != nullptr, form, stop, nb->CharCount);
}

// Re-cuts one run of blocks into new blocks of about equal size appended to `out`. When stopped,
// what was not copied stays: the rest of a partly copied block and the run's later blocks.
void MergeDivideStrMass(TCustomEditor* e, std::vector<PStrMass> run, std::vector<PStrMass>& out,
                        TEditProgressForm* form, bool& stop)
{
    // Copies the run character by character into new blocks that each end at a line end, or at the
    // end-of-file mark, and frees a source block as soon as it is used up. Memory thus holds
    // little more than one source and one target block.
    TCommonData& c = *e->FCommon;
    int64_t sum = 0;
    for (PStrMass m : run) sum += m->CharCount;
    // A run without characters has nothing to cut, so its records are passed on as they are.
    if (sum == 0) {
        out.insert(out.end(), run.begin(), run.end());
        return;
    }
    const int64_t maxLen = c.C_MaxStrMassLength;
    int64_t n = 1, size = sum;
    // A run that fits into one block becomes one block, which is how small neighbours are merged.
    // Otherwise the count is rounded up and the size evened out: 250 characters with a block
    // length of 100 give 3 blocks of about 83.
    if (sum > maxLen) {
        const int64_t len = std::max(1, c.C_StrMassLength);
        n = (sum + len - 1) / len;
        size = sum / n;
    }
    RunSource src{e, std::move(run)};
    const TLineInfos lineEnd = LineEndBit();
    // Makes the current source block resident; one that cannot be read is passed on unchanged.
    auto loadSource = [&](PStrMass nb) {
        // An unreadable block goes to the output in its place in the order. If a new block already
        // has text, that one is closed first, since otherwise the unreadable block would land
        // ahead of text that precedes it.
        while (src.Current()) {
            PStrMass m = src.Block();
            if (m->MassStr.isEmpty()) LoadMassInfo(e, m, true, true);
            if (!m->MassStr.isEmpty() && int32_t(m->LineInfo.size()) >= m->LineCount) return true;
            m->MassStr.clear();
            if (nb && !nb->MassStr.isEmpty()) return false;  // close the block being built first
            out.push_back(m);
            ++src.k;
            src.pos = 1;
            src.li = 0;
            src.returns = 0;
        }
        return false;
    };
    // A stop is looked at only between new blocks, so a new block is always finished before the
    // re-cut ends.
    for (int64_t j = 0; j < n && src.Current() && !stop; ++j) {
        auto* nb = new TStrMass;
        nb->MassFileNameNum = GetMassFileNameNum(e);
        nb->MassInfo = MI_BIT(miChanged) | MI_BIT(miEdited);
        // The reserve goes beyond the target size because a block runs on to the next line end; it
        // is capped by the length of the whole run.
        nb->MassStr.reserve(qsizetype(std::min<int64_t>(size + 2097152, sum + 1)));
        nb->LineInfo.reserve(size_t(std::min<int64_t>(plat::Tuned().LineInfoReserve, sum + 1)));
        // The last new block ignores the target size and takes all that remains.
        const bool last = j == n - 1;
        bool close = false;
        while (!close && loadSource(nb)) {
            PStrMass m = src.Block();
            const QString& s = m->MassStr;
            while (src.pos <= m->CharCount) {
                const char16_t ch = s.at(src.pos - 1).unicode();
                nb->MassStr.append(QChar(ch));
                ++src.pos;
                if (IsMassLineEnd(ch)) {
                    ++nb->ReturnCount;
                    ++src.returns;
                    // Copies the entries of each display row of the finished logical line, up to
                    // the one flagged as its end. A line wrapped into three rows brings three
                    // entries.
                    while (src.li < m->LineCount) {
                        const TLineInfos b = m->LineInfo[size_t(src.li++)];
                        nb->LineInfo.push_back(b);
                        if (b & lineEnd) break;
                    }
                    if (!last && nb->MassStr.size() >= size) {
                        close = true;
                        break;
                    }
                } else if (ch == EOF_CHAR) {
                    // The end-of-file mark has no line end to trigger the copy above, so the
                    // remaining rows are taken here and counted as one logical line.
                    if (src.li < m->LineCount) {
                        ++nb->ReturnCount;
                        ++src.returns;
                        nb->LineInfo.insert(nb->LineInfo.end(), m->LineInfo.begin() + src.li,
                                            m->LineInfo.begin() + m->LineCount);
                        src.li = m->LineCount;
                    }
                    close = true;
                    break;
                }
            }
            // This also runs when the new block was closed on the source block's last character,
            // so a used-up block is freed at once and not looked at again.
            if (src.pos > m->CharCount) {
                // A source block that ended inside a line hands its open line to the next block,
                // whose flag entries describe it (as a merge does).
                DropSource(e, m);
                ++src.k;
                src.pos = 1;
                src.li = 0;
                src.returns = 0;
            }
        }
        CloseNewBlock(e, nb, out, form, stop);
    }
    if (!src.Current()) return;
    // Stopped: the unconsumed rest of the current block and the later blocks stay in the document.
    PStrMass m = src.Block();
    if (src.pos > 1 && !m->MassStr.isEmpty()) {
        // pos is the next 1-based character, so pos - 1 characters have moved to a new block. They
        // are removed here together with their li flag entries, or the same text would stand in
        // the document twice.
        const int32_t taken = src.pos - 1;
        m->MassStr.remove(0, taken);
        m->LineInfo.erase(m->LineInfo.begin(), m->LineInfo.begin() + src.li);
        m->CharCount -= taken;
        m->LineCount -= src.li;
        // The logical lines are counted afresh from the remaining text.
        m->ReturnCount = ReturnsIn(m->MassStr);
        MassChanged(m);
    }
    for (size_t k = src.k; k < src.blocks.size(); ++k) {
        out.push_back(src.blocks[k]);
        DeleteMassInfo(e, src.blocks[k]);
    }
}

}  // namespace

void ModifyStrMassSerial(TCustomEditor* Editor, int32_t FromMassIndex, int32_t ToMassIndex)
{
    // Re-cuts the blocks between two indexes, given in either order and clamped to the table. Runs
    // that begin at a block outside the size limits are handed to MergeDivideStrMass, and the
    // table is rebuilt from the result.
    TCommonData& c = *Editor->FCommon;
    if (FromMassIndex < 0 || ToMassIndex < 0 || !c.C_Lines || c.C_Lines->Count() == 0) return;
    if (ToMassIndex < FromMassIndex) std::swap(FromMassIndex, ToMassIndex);
    const int32_t count = c.C_Lines->Count();
    FromMassIndex = std::min(FromMassIndex, count - 1);
    ToMassIndex = std::min(ToMassIndex, count - 1);
    // The re-cut reads whole blocks: the line being edited goes back into its block first.
    Editor->SetCurLineToStrMass();
    // The cursor is remembered by its document character index, because block indexes and offsets
    // lose their meaning in the re-cut.
    const int64_t curCharIndex = c.C_CurCharIndex;
    const int32_t curOver = c.C_CurOverCharX;
    struct Finish {
        TCustomEditor* e;
        int64_t index;
        int32_t over;
        ~Finish()
        {
            // This runs on each return from here on and finds the cursor's block anew. As it is
            // declared before the progress scope, it is destroyed after it, when the table is
            // complete and the cached pointers are cleared.
            e->FCommon->C_CalcFlag = 8;
            MoveCurCharIndex(e, index, over);
        }
    } finish{Editor, curCharIndex, curOver};
    const int32_t minLen = c.C_MinStrMassLength, maxLen = c.C_MaxStrMassLength;
    auto outOfRange = [&](PStrMass m) { return m->CharCount < minLen || m->CharCount > maxLen; };
    // A single block has no neighbour to merge with, so being too short is no reason to work on
    // it.
    if (count == 1 && c.C_Lines->Get(0)->CharCount < maxLen) return;
    int32_t first = -1, last = -1;
    int64_t total = 0;
    // Narrows the range to the first and last blocks outside the limits; well-sized blocks at
    // either end are not touched.
    for (int32_t k = FromMassIndex; k <= ToMassIndex; ++k) {
        PStrMass m = c.C_Lines->Get(k);
        if (!outOfRange(m)) continue;
        if (first < 0) first = k;
        last = k;
        total += m->CharCount;
    }
    if (total == 0) return;
    TEditProgressForm* form = nullptr;
    // Holds a reference to the pointer, since the form is created later and only when the amount
    // of text calls for it.
    struct FormScope {
        TEditProgressForm*& f;
        ~FormScope() { Finalize_Progress(f != nullptr, f); }
    } formScope{form};
    if (total > plat::Tuned().ModifyStrMassProgressChars) {
        if (!Create_Progress(form, QString()) || !form)
            Error_CreateObject(QStringLiteral("Editors_MassOpe"), QStringLiteral("ModifyStrMassSerial"),
                               QStringLiteral("TEditProgressForm:EditProgressForm"));
        form->StartProgress(Editor->GetEditControl(), c.C_CurrentFileName, QString(), total, 0, true, true,
                            fpModifyStrMass, uint8_t(Editor->GetUndoType()));
    }
    std::vector<PStrMass> all;
    all.reserve(size_t(count));
    for (int32_t k = 0; k < count; ++k) all.push_back(c.C_Lines->Get(k));
    std::vector<PStrMass> result(all.begin(), all.begin() + first);
    bool stop = false;
    int32_t runStart = -1;
    int64_t sum = 0;
    for (int32_t k = first; k <= last; ++k) {
        PStrMass m = all[size_t(k)];
        // After a stop the remaining blocks go over unchanged, so no text is dropped from the new
        // table.
        if (stop) {
            result.push_back(m);
            continue;
        }
        // A well-sized block is passed on when no run is open, but inside a run it is re-cut with
        // its neighbours.
        if (runStart < 0 && !outOfRange(m)) {
            result.push_back(m);
            continue;
        }
        if (runStart < 0) {
            runStart = k;
            sum = 0;
        }
        sum += m->CharCount;
        // A run is closed once it exceeds twice the maximum, which limits what one re-cut handles:
        // with a maximum of 120, blocks of 50, 60 and 140 make 250 and close it. The block at
        // `last` is itself outside the limits, so no run stays open after the loop.
        if (sum > 2 * int64_t(maxLen) || k == last) {
            MergeDivideStrMass(Editor, std::vector<PStrMass>(all.begin() + runStart, all.begin() + k + 1), result,
                               form, stop);
            runStart = -1;
            sum = 0;
        }
    }
    result.insert(result.end(), all.begin() + last + 1, all.end());
    // The table still lists source blocks that the re-cut has freed, so it is emptied without
    // touching them and filled from `result`. Code added to the loop above must not reach blocks
    // through C_Lines.
    c.C_Lines->Detach();  // the blocks live on in `result`
    for (PStrMass m : result) c.C_Lines->Add(m);
    c.C_StrMassInfoChanged = true;
    // The cursor's old block may be among those freed; the cached pointers are cleared before the
    // cursor is placed again.
    c.C_CurPStrMass = nullptr;
    c.C_CurMassStr = nullptr;
}

// ---------------------------------------------------------------- lines across a border

void MoveStrMassEndLineToNext(TCustomEditor* Editor, int32_t Index, int32_t N)
{
    // Moves up to N whole logical lines from the end of one block to the start of the next. Fewer
    // move when the block has fewer, and its first line always stays.
    TCommonData& c = *Editor->FCommon;
    if (!c.C_Lines || Index < 0 || Index >= c.C_Lines->Count() - 1 || N <= 0) return;
    MassHold ha(Editor, Index), hb(Editor, Index + 1);
    if (!ha.HasText() || !hb.HasText()) return;
    PStrMass a = ha.mass, b = hb.mass;
    const QString& s = a->MassStr;
    int32_t returns = 0, chars = 0;
    // The search starts before the last character, so the line end closing the block is not taken
    // for a border. In a block of three lines, two characters each with their line ends, N = 1
    // finds the line end at 4 and moves the last 2 characters.
    for (int32_t p = int32_t(s.size()) - 1; p >= 1 && returns < N; --p) {
        if (!IsMassLineEnd(s.at(p - 1).unicode())) continue;
        ++returns;
        chars = int32_t(s.size()) - p;
    }
    if (returns == 0) return;
    // The display lines of the moved logical lines: the last entries up to the returns-th line start.
    int32_t lines = 0, starts = 0;
    for (int32_t k = a->LineCount - 1; k >= 0 && starts < returns; --k) {
        ++lines;
        // Counted backwards, a logical line is complete when its first row is reached, which is
        // the one with the liPreLineEnd flag.
        if (a->LineInfo[size_t(k)] & LI_BIT(liPreLineEnd)) ++starts;
    }
    TableChanged(c);
    MassChanged(a);
    MassChanged(b);
    b->MassStr.prepend(s.right(chars));
    b->LineInfo.insert(b->LineInfo.begin(), a->LineInfo.end() - lines, a->LineInfo.end());
    a->MassStr.chop(chars);
    a->LineInfo.resize(size_t(a->LineCount - lines));
    a->CharCount -= chars;
    a->LineCount -= lines;
    a->ReturnCount -= returns;
    b->CharCount += chars;
    b->LineCount += lines;
    b->ReturnCount += returns;
    // A cursor in the moved lines follows them into the next block. One that was in the next block
    // already stays there, but its offsets grow by what was put in front of it.
    if (c.C_CurMassIndex == Index && a->CharCount < c.C_CurMassCharIndex) {
        ModifyCurMassInfoA(Editor, a->LineCount, a->ReturnCount, 1, a->CharCount);
    } else if (c.C_CurMassIndex == Index + 1) {
        ModifyCurMassInfoA(Editor, -lines, -returns, 0, -chars);
    }
    Q_ASSERT(CountsAgree(a) && CountsAgree(b));
    // The caret row and logical line are passed with a change of 0: the text is the same, and only
    // the first visible position has to be worked out again for the new borders.
    c.C_NoIncreaseEditing = true;
    Editor->ModifyVisibleFirstInfo(c.C_CurCharY, 0, c.C_CurReturnCharY, 0);
    c.C_NoIncreaseEditing = false;
}

void MoveStrMassTopLineToPrior(TCustomEditor* Editor, int32_t Index, int32_t N)
{
    // The mirror image of MoveStrMassEndLineToNext: up to N logical lines go from the top of block
    // Index to the end of the block before it.
    TCommonData& c = *Editor->FCommon;
    if (!c.C_Lines || N <= 0 || Index <= 0 || Index >= c.C_Lines->Count()) return;
    MassHold ha(Editor, Index - 1), hb(Editor, Index);
    if (!ha.HasText() || !hb.HasText()) return;
    PStrMass a = ha.mass, b = hb.mass;
    const QString& s = b->MassStr;
    int32_t returns = 0, chars = 0;
    // The block keeps at least its last line.
    for (int32_t p = 1; p < int32_t(s.size()) && returns < N; ++p) {
        if (!IsMassLineEnd(s.at(p - 1).unicode())) continue;
        ++returns;
        chars = p;
    }
    if (returns == 0) return;
    int32_t lines = 0, ends = 0;
    for (int32_t k = 0; k < b->LineCount && ends < returns; ++k) {
        ++lines;
        // Counted forwards, a logical line is complete at its last row, the one with the line-end
        // flag.
        if (b->LineInfo[size_t(k)] & LineEndBit()) ++ends;
    }
    // The receiving block's old counts are kept, because a cursor that moves into it needs them as
    // the offset in front of its own.
    const int32_t aLines = a->LineCount, aReturns = a->ReturnCount, aChars = a->CharCount;
    TableChanged(c);
    MassChanged(a);
    MassChanged(b);
    a->MassStr += s.left(chars);
    a->LineInfo.insert(a->LineInfo.end(), b->LineInfo.begin(), b->LineInfo.begin() + lines);
    b->MassStr.remove(0, chars);
    b->LineInfo.erase(b->LineInfo.begin(), b->LineInfo.begin() + lines);
    a->CharCount += chars;
    a->LineCount += lines;
    a->ReturnCount += returns;
    b->CharCount -= chars;
    b->LineCount -= lines;
    b->ReturnCount -= returns;
    if (c.C_CurMassIndex == Index) {
        // Past the moved characters the cursor stays in its block, whose start is now later in the
        // document. Otherwise its line has moved, and it goes to the prior block behind the
        // characters that were there.
        if (chars < c.C_CurMassCharIndex)
            ModifyCurMassInfoA(Editor, lines, returns, 0, chars);
        else
            ModifyCurMassInfoA(Editor, -aLines, -aReturns, -1, -aChars);
    }
    Q_ASSERT(CountsAgree(a) && CountsAgree(b));
    c.C_NoIncreaseEditing = true;
    Editor->ModifyVisibleFirstInfo(c.C_CurCharY, 0, c.C_CurReturnCharY, 0);
    c.C_NoIncreaseEditing = false;
}

// ---------------------------------------------------------------- removing blocks

void DeleteWorkFile(TCustomEditor* Editor, PStrMass Mass)
{
    // A negative number means that the block has no swap file.
    if (!Mass || Mass->MassFileNameNum < 0) return;
    const QString name = GetWorkStrFileName(Editor->FCommon, Mass->MassFileNameNum, false);
    // The name goes now; the system's release of a large file's cached content, which takes
    // milliseconds a block, is left to a background thread.
    plat::RemoveFileReleasingLater(name);
    if (Editor->FCommon->C_Compressed) {
        const int dot = name.lastIndexOf(u'.');
        QFile::remove(name.left(dot) + QStringLiteral(".zip"));
    }
}

void DeleteStrMass(TCustomEditor* Editor, int64_t ACharIndex, int32_t Index, int32_t ToIndex, bool LastMerged)
{
    // Removes whole blocks, with their swap files, and takes their counts off the document totals.
    // The cursor fields are not adjusted here, so the caller has to place the cursor itself.
    TCommonData& c = *Editor->FCommon;
    if (!c.C_Lines || Index < 0 || ToIndex >= c.C_Lines->Count() || ToIndex < Index) return;
    TableChanged(c);
    c.C_TextChanged = true;
    for (int32_t k = Index; k <= ToIndex; ++k) {
        PStrMass m = c.C_Lines->Get(k);
        SetMassFileNameNum_False(Editor, m->MassFileNameNum);
        // Each block is reported at the same index, since after one is removed the next begins
        // there. With LastMerged the last block's text lives on in the first, so the panes must
        // not be told that it went.
        if (!(LastMerged && k == ToIndex)) TellPanes(Editor, ACharIndex, -int64_t(m->CharCount));
        c.C_LastCharIndex -= m->CharCount;
        c.C_LastLine -= m->LineCount;
        c.C_LastReturnCharY -= m->ReturnCount;
    }
    for (int32_t k = Index; k <= ToIndex; ++k) DeleteWorkFile(Editor, c.C_Lines->Get(k));
    c.C_Lines->DeleteItems(Index, ToIndex);
}

// ---------------------------------------------------------------- edits inside blocks

void InsertLineInfo(std::vector<TLineInfos>& LineInfo, const TLineInfos* Buf, int32_t Pos, int32_t Count,
                    int32_t Length)
{
    // Length is the entry count after the insertion. Entries are shifted from the back so that
    // none is overwritten before it is moved: A B C with Pos 1, Count 2 and Length 5 becomes A x y
    // B C.
    if (int32_t(LineInfo.size()) < Length) LineInfo.resize(size_t(Length));
    for (int32_t k = Length - 1; k >= Pos + Count; --k) LineInfo[size_t(k)] = LineInfo[size_t(k - Count)];
    std::copy(Buf, Buf + Count, LineInfo.begin() + Pos);
}

void DeleteLineInfo(std::vector<TLineInfos>& LineInfo, int32_t LineCount, int32_t From, int32_t To)
{
    // To is included: removing 1 to 2 from A B C D leaves A D. From greater than To means nothing
    // to remove.
    if (From > To) return;
    for (int32_t k = To + 1; k < LineCount; ++k) LineInfo[size_t(From + k - To - 1)] = LineInfo[size_t(k)];
    LineInfo.resize(size_t(From + (LineCount - To - 1)));
}

void InsertStrToMass(TCustomEditor* Editor, const QString& Text, int64_t ACharIndex, int32_t MassIndex, int32_t,
                     int32_t Pos)
{
    // For text without line ends: the flag entries and line counts stay as they are. The block
    // must be resident already, since this does not load it.
    TCommonData& c = *Editor->FCommon;
    if (!ValidIndex(c, MassIndex)) return;
    PStrMass m = c.C_Lines->Get(MassIndex);
    if (m->MassStr.isEmpty() || Text.isEmpty()) return;
    const int32_t l = int32_t(Text.size());
    m->MassStr.insert(Pos - 1, Text);
    TellPanes(Editor, ACharIndex, l);
    m->CharCount += l;
    c.C_LastCharIndex += l;
    MassChanged(m);
    c.C_TextChanged = true;
    TableChanged(c);
    Q_ASSERT(CountsAgree(m));
}

void InsertLinesToMass(TCustomEditor* Editor, const QString& Text, int64_t ACharIndex, int32_t MassIndex,
                       int32_t LinePos, int32_t Pos)
{
    // Inserts text that may hold line ends, adding one flag entry and one logical line for each of
    // them. Like InsertStrToMass it needs a resident block.
    TCommonData& c = *Editor->FCommon;
    if (!ValidIndex(c, MassIndex)) return;
    PStrMass m = c.C_Lines->Get(MassIndex);
    if (m->MassStr.isEmpty() || Text.isEmpty() || LinePos < 0 || LinePos >= m->LineCount) return;
    const int32_t l = int32_t(Text.size());
    m->MassStr.insert(Pos - 1, Text);
    // The row's flags are kept from before the change, because the last new row takes over its
    // tail and with it its old ending.
    const TLineInfos e = m->LineInfo[size_t(LinePos)];
    m->LineInfo[size_t(LinePos)] |= LI_BIT(liLineEnd) | kEdited;
    int32_t k = 0;
    if (Pos >= 1)
        for (QChar ch : Text)
            if (IsMassLineEnd(ch.unicode())) ++k;
    if (k > 0) {
        const TLineInfos whole = LI_BIT(liPreLineEnd) | LI_BIT(liLineEnd) | kEdited;
        std::vector<TLineInfos> buf(size_t(k), whole);
        // Two line ends inserted into a row add two rows: the first is a whole line, the second
        // starts a line and ends one only if the split row did. In a wrapped line the rows that
        // follow still belong to it.
        buf.back() = (e & LI_BIT(liLineEnd)) ? whole : TLineInfos(LI_BIT(liPreLineEnd) | kEdited);
        m->LineCount += k;
        m->ReturnCount += k;
        c.C_LastLine += k;
        c.C_LastReturnCharY += k;
        InsertLineInfo(m->LineInfo, buf.data(), LinePos + 1, k, m->LineCount);
    }
    m->CharCount += l;
    c.C_LastCharIndex += l;
    TellPanes(Editor, ACharIndex, l);
    MassChanged(m);
    c.C_TextChanged = true;
    TableChanged(c);
    Q_ASSERT(CountsAgree(m));
}

void OverWriteCurStrToMass(TCustomEditor* Editor, const QString& Text, int64_t ACharIndex, int32_t MassIndex,
                           int32_t Pos)
{
    // Replaces characters up to the end of the line and inserts what is left of Text, so a line
    // end is never overwritten. Typing "xyz" over the b of a line "ab" replaces one character,
    // inserts two and gives "axyz".
    TCommonData& c = *Editor->FCommon;
    if (!ValidIndex(c, MassIndex)) return;
    PStrMass m = c.C_Lines->Get(MassIndex);
    if (m->MassStr.isEmpty() || Pos < 1) return;
    const int32_t l = int32_t(Text.size());
    int32_t i = 0;
    while (i < l && Pos + i <= m->CharCount) {
        const char16_t ch = m->MassStr.at(Pos + i - 1).unicode();
        if (IsMassLineEnd(ch) || ch == EOF_CHAR) break;
        ++i;
    }
    // The surplus goes in behind the overwritten stretch, so positions Pos to Pos + i - 1 still
    // hold the old characters for the lines below.
    if (i < l) {
        m->MassStr.insert(Pos + i - 1, Text.mid(i));
        m->CharCount += l - i;
        c.C_LastCharIndex += l - i;
        TellPanes(Editor, ACharIndex + i, l - i);
    }
    // The replaced characters are saved before they are overwritten.
    c.C_OverWriteStr = m->MassStr.mid(Pos - 1, i);
    m->MassStr.replace(Pos - 1, i, Text.left(i));
    MassChanged(m);
    c.C_TextChanged = true;
    TableChanged(c);
    Q_ASSERT(CountsAgree(m));
}

void DeleteStrs(TCustomEditor* Editor, int64_t ACharIndex, PStrMass Mass, int32_t MassIndex, int32_t StartLinePos,
                int32_t StartReturn, int32_t StartTop, int32_t StartX, int32_t StopLinePos, int32_t StopReturn,
                int32_t StopTop, int32_t StopX)
{
    // Removes the characters from StartTop + StartX up to, but not including, StopTop + StopX
    // inside one block, and merges the flag entries of the rows in between into one.
    TCommonData& c = *Editor->FCommon;
    if (!ValidIndex(c, MassIndex)) return;
    MassHold hold(Editor, MassIndex);
    if (!hold.HasText()) return;
    PStrMass m = Mass ? Mass : hold.mass;
    const int32_t from = StartTop + StartX, to = StopTop + StopX;
    // A single deleted line end given with start and stop on the same row still joins two lines,
    // so the stop moves on to the next row.
    if (StartLinePos == StopLinePos && to - from == 1 && from >= 1 && from <= m->CharCount &&
        IsMassLineEnd(m->MassStr.at(from - 1).unicode())) {
        ++StopLinePos;
        ++StopReturn;
    }
    // Removing the block's last line end joins its last line with the next block's first: the
    // block keeps counting its (now open) last line, the document has one line fewer.
    int32_t joined = 0;
    // With 3 rows and a stop at row 3, joined is 1 and the stop becomes row 2. The block's own
    // counts then leave the joined line out, while the document totals below include it.
    if (StopLinePos >= m->LineCount) {
        joined = StopLinePos - (m->LineCount - 1);
        StopLinePos = m->LineCount - 1;
        StopReturn -= joined;
    }
    TLineInfos mi = m->LineInfo[size_t(StopLinePos)];
    if (c.C_DoSelDelete) mi |= kEdited;
    if (StartLinePos < StopLinePos) {
        // The surviving row begins where the first deleted row began, so it takes the line-start
        // flag from that one and keeps its own line-end flag.
        mi = TLineInfos((mi & ~LI_BIT(liPreLineEnd)) | (m->LineInfo[size_t(StartLinePos)] & LI_BIT(liPreLineEnd)));
        m->LineInfo[size_t(StopLinePos)] = mi;
        DeleteLineInfo(m->LineInfo, m->LineCount, StartLinePos, StopLinePos - 1);
    } else {
        m->LineInfo[size_t(StopLinePos)] = mi;
    }
    const int32_t d = to - from;
    m->MassStr.remove(from - 1, d);
    m->CharCount -= d;
    m->LineCount -= StopLinePos - StartLinePos;
    m->ReturnCount -= StopReturn - StartReturn;
    c.C_LastCharIndex -= d;
    c.C_LastLine -= StopLinePos - StartLinePos + joined;
    c.C_LastReturnCharY -= StopReturn - StartReturn + joined;
    c.C_TextChanged = true;
    TableChanged(c);
    MassChanged(m);
    TellPanes(Editor, ACharIndex, -int64_t(d));
    Q_ASSERT(CountsAgree(m));
    // The joined line's flag entry is the next block's first, which a merge keeps: a selection
    // deletion marks that one edited.
    if (joined > 0 && c.C_DoSelDelete && ValidIndex(c, MassIndex + 1)) {
        MassHold next(Editor, MassIndex + 1);
        if (next.HasText() && !next.mass->LineInfo.empty()) {
            next.mass->LineInfo[0] |= kEdited;
            MassChanged(next.mass);
        }
    }
}

void DeleteStr(TCustomEditor* Editor, int64_t ACharIndex, int32_t MassIndex, int32_t LinePos, int32_t Return,
               int32_t Top, int32_t X, int32_t Count)
{
    // Deletes Count characters starting in one row, then rebalances the block. A trailing line end
    // moves the stop to the next row and logical line.
    TCommonData& c = *Editor->FCommon;
    if (!ValidIndex(c, MassIndex) || Count <= 0) return;
    {
        MassHold hold(Editor, MassIndex);
        if (!hold.HasText()) return;
        const int32_t lastPos = Top + X + Count - 1;
        const bool lineEnd = lastPos >= 1 && lastPos <= hold.mass->CharCount &&
                             IsMassLineEnd(hold.mass->MassStr.at(lastPos - 1).unicode());
        if (lineEnd)
            DeleteStrs(Editor, ACharIndex, hold.mass, MassIndex, LinePos, Return, Top, X, LinePos + 1, Return + 1, Top,
                       X + Count);
        else
            DeleteStrs(Editor, ACharIndex, hold.mass, MassIndex, LinePos, Return, Top, X, LinePos, Return, Top,
                       X + Count);
    }
    int32_t index = MassIndex;
    int64_t preLen = 0;
    // If the deletion took the block's last line end, the block now ends inside a line, and this
    // call merges it with the next one.
    ModifyStrMass(Editor, index, preLen, MassIndex, 1, 100, false, nullptr);
}

void DeleteSerial(TCustomEditor* Editor, int64_t ACharIndex, int32_t StartMassIndex, int32_t StartLinePos,
                  int32_t StartReturn, int32_t StartTop, int32_t StartX, int32_t StopMassIndex, int32_t StopLinePos,
                  int32_t StopReturn, int32_t StopTop, int32_t StopX)
{
    // Deletes from a position in one block to a position in the same or a later block. Across
    // blocks, the last is merged into the first, the ones between are dropped whole, and the rest
    // is an ordinary deletion inside one block.
    TCommonData& c = *Editor->FCommon;
    if (!ValidIndex(c, StartMassIndex)) return;
    if (StartMassIndex == StopMassIndex) {
        DeleteStrs(Editor, ACharIndex, nullptr, StartMassIndex, StartLinePos, StartReturn, StartTop, StartX,
                   StopLinePos, StopReturn, StopTop, StopX);
    } else if (ValidIndex(c, StopMassIndex) && StopMassIndex > StartMassIndex) {
        MassHold ha(Editor, StartMassIndex);
        if (!ha.HasText()) return;
        PStrMass a = ha.mass;
        PStrMass b = c.C_Lines->Get(StopMassIndex);
        MassChanged(b);
        // DeleteStrMass takes off the counts of every block in its range, including the last one,
        // whose text now sits in the first. Adding them beforehand cancels that, so the totals
        // lose just what is really deleted.
        c.C_LastCharIndex += b->CharCount;
        c.C_LastLine += b->LineCount;
        c.C_LastReturnCharY += b->ReturnCount;
        // The stop position is turned from an offset in the last block into one in the merged
        // block, before the merge changes the first block's counts: behind 100 characters, offset
        // 5 becomes 105.
        StopLinePos += a->LineCount;
        StopReturn += a->ReturnCount;
        StopTop += a->CharCount;
        MergeStrMass(Editor, StartMassIndex, StopMassIndex, false);
        DeleteStrMass(Editor, ACharIndex, StartMassIndex + 1, StopMassIndex, true);
        DeleteStrs(Editor, ACharIndex, a, StartMassIndex, StartLinePos, StartReturn, StartTop, StartX, StopLinePos,
                   StopReturn, StopTop, StopX);
    }
    int32_t index = StartMassIndex;
    int64_t preLen = 0;
    ModifyStrMass(Editor, index, preLen, StartMassIndex, 1, 100, false, nullptr);
}

// ---------------------------------------------------------------- the current-line buffer

void SetCurLineStrToStrMass(TCustomEditor* Editor)
{
    // Replaces the edited line's old text in the block with the buffer's. The block's CharCount is
    // expected to include the edit already, as the assertion shows.
    TCommonData& c = *Editor->FCommon;
    if (!c.C_CurLineChanged || !c.C_CurPStrMass) return;
    PStrMass m = c.C_CurPStrMass;
    // The line goes into the block in place: nothing else may still share the block's string.
    ForgetOverlaidBlockText();
    m->MassStr.replace(c.C_CurLineTopMassCharIndex - 1, c.C_PreLinestrLen, c.C_CurLineStr.left(c.C_CurLineStrLen));
    // The stored length now equals the new one, so a second call replaces exactly the same stretch
    // again.
    c.C_PreLinestrLen = c.C_CurLineStrLen;
    c.C_CurMassStr = &m->MassStr;
    Q_ASSERT(m->MassStr.size() == m->CharCount);
}

void SetCurLineInfoToStrMass(TCustomEditor* Editor)
{
    // Replaces the flag entries of the edited line with those of the buffer, since wrapping may
    // have given it a different number of rows.
    TCommonData& c = *Editor->FCommon;
    if (!c.C_CurLineChanged || !c.C_CurPStrMass) return;
    if ((c.C_DoQuickWordWrap && c.C_CurLineCount == c.C_PreLineCount) || c.C_CurLineInfo.empty()) return;
    PStrMass m = c.C_CurPStrMass;
    // The line's first row as an index into the block's entries: top row 105 in a block starting
    // at row 100 gives 5. A range that does not fit the entries is refused before anything is
    // erased.
    const int64_t p = c.C_CurLineTopCharY - c.C_CurMassTopLine;
    if (p < 0 || p + c.C_PreLineCount > int64_t(m->LineInfo.size())) return;
    auto at = m->LineInfo.begin() + p;
    m->LineInfo.erase(at, at + c.C_PreLineCount);
    const int32_t n = std::min<int32_t>(c.C_CurLineCount, int32_t(c.C_CurLineInfo.size()));
    m->LineInfo.insert(m->LineInfo.begin() + p, c.C_CurLineInfo.begin(), c.C_CurLineInfo.begin() + n);
    Q_ASSERT(int32_t(m->LineInfo.size()) == m->LineCount);
}

namespace {
char16_t BlockCharAt(const TCommonData& c, int32_t pos)
{
    // Takes a 1-based position and gives 0 outside the resident text, so callers can ask beyond a
    // border without checking.
    if (!c.C_CurPStrMass) return 0;
    const QString& s = c.C_CurPStrMass->MassStr;
    return pos >= 1 && pos <= s.size() ? s.at(pos - 1).unicode() : 0;
}
char16_t LineCharAt(const TCommonData& c, int32_t i)
{
    // Takes a 0-based index, unlike BlockCharAt, and stops at the line's used length even when the
    // buffer string is longer.
    return i >= 0 && i < c.C_CurLineStrLen && i < c.C_CurLineStr.size() ? c.C_CurLineStr.at(i).unicode() : 0;
}
}  // namespace

char16_t GetCurChar(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    if (c.C_CurLineChanged || c.C_QuickWordWrap) {
        const char16_t ch = LineCharAt(c, c.C_WrapCharX);
        // The buffer answers only for ordinary characters. At the line's end the edited line is
        // written back first, so that the block gives the right character.
        if (!IsMassLineEnd(ch) && ch != EOF_CHAR && c.C_WrapCharX < c.C_CurLineStrLen) return ch;
        Editor->SetCurLineToStrMass();
    }
    return BlockCharAt(c, c.C_CurMassCharIndexA);
}

char16_t GetPreChar(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    if (c.C_CurLineChanged || c.C_QuickWordWrap) {
        // At the start of the line the previous character belongs to the line before, which the
        // buffer does not hold; the line is written back and the block is asked.
        if (c.C_WrapCharX > 0) return LineCharAt(c, c.C_WrapCharX - 1);
        Editor->SetCurLineToStrMass();
    }
    return BlockCharAt(c, c.C_CurMassCharIndexA - 1);
}

uint32_t GetCurChar2(TCustomEditor* Editor)
{
    // Packs two characters, the one at the cursor in the low half and the next in the high half: A
    // followed by B gives 0x00420041. It does not write the line back, so a character beyond the
    // buffer reads as 0.
    const TCommonData& c = *Editor->FCommon;
    if (c.C_CurLineChanged || c.C_QuickWordWrap)
        return uint32_t(LineCharAt(c, c.C_WrapCharX)) | uint32_t(LineCharAt(c, c.C_WrapCharX + 1)) << 16;
    return uint32_t(BlockCharAt(c, c.C_CurMassCharIndexA)) | uint32_t(BlockCharAt(c, c.C_CurMassCharIndexA + 1)) << 16;
}

uint32_t GetPreChar2(TCustomEditor* Editor)
{
    // The character just before the cursor is in the high half and the one before that in the low
    // half, so the pair keeps its text order.
    const TCommonData& c = *Editor->FCommon;
    if (c.C_CurLineChanged || c.C_QuickWordWrap)
        return uint32_t(LineCharAt(c, c.C_WrapCharX - 2)) | uint32_t(LineCharAt(c, c.C_WrapCharX - 1)) << 16;
    return uint32_t(BlockCharAt(c, c.C_CurMassCharIndexA - 2)) |
           uint32_t(BlockCharAt(c, c.C_CurMassCharIndexA - 1)) << 16;
}

void GetCurString(TCustomEditor* Editor, int32_t Count, QString& S)
{
    // Gives up to Count characters from the cursor on, fewer at the end of the edited line or of
    // the block; it does not go on into the next block.
    const TCommonData& c = *Editor->FCommon;
    S.clear();
    if (Count <= 0) return;
    if (c.C_CurLineChanged || c.C_DoQuickWordWrap) {
        S = c.C_CurLineStr.left(c.C_CurLineStrLen).mid(c.C_WrapCharX, Count);
    } else if (c.C_CurPStrMass && c.C_CurMassCharIndexA >= 1) {
        S = c.C_CurPStrMass->MassStr.mid(c.C_CurMassCharIndexA - 1, Count);
    }
}

void GetPreString(TCustomEditor* Editor, int32_t Count, QString& S)
{
    const TCommonData& c = *Editor->FCommon;
    S.clear();
    if (Count <= 0) return;
    if (c.C_CurLineChanged || c.C_DoQuickWordWrap) {
        const int32_t from = std::max(0, c.C_WrapCharX - Count);
        S = c.C_CurLineStr.mid(from, c.C_WrapCharX - from);
    } else if (c.C_CurPStrMass) {
        // With the 1-based cursor index 6 and Count 3, end is 5 and from is 2, which takes the
        // three characters just before the cursor. Near the start the result is shorter.
        const int32_t end = c.C_CurMassCharIndexA - 1;  // units before the cursor
        const int32_t from = std::max(0, end - Count);
        S = c.C_CurPStrMass->MassStr.mid(from, std::max(0, end - from));
    }
}

void GetIndent(TCustomEditor* Editor, QString& S)
{
    const TCommonData& c = *Editor->FCommon;
    S.clear();
    // The indent is the logical line's: under word wrap the caret's row may be a later row of it.
    if (!c.C_CurPStrMass || c.C_CurLineTopMassCharIndex < 1) return;
    const QString& s = c.C_CurPStrMass->MassStr;
    const bool wide = c.C_CursorOption.Contains(coAutoIndentWideSpace);
    // The indent ends at the first other character or once it is as long as the caret's column, so
    // a caret inside the indent yields just the part before it.
    for (int32_t i = c.C_CurLineTopMassCharIndex; i <= s.size() && S.size() < c.C_WrapCharX; ++i) {
        const char16_t ch = s.at(i - 1).unicode();
        if (ch != u'\t' && ch != u' ' && !(wide && ch == 0x3000)) break;
        S.append(QChar(ch));
    }
}

int64_t InvalidStartCharY(TCustomEditor* Editor, int64_t CharY)
{
    // Works out the first row to repaint after a change at CharY, never below 0. It is the later
    // of the row above CharY and the top row of the cursor's logical line, moved up by
    // C_KeyPaintLineNum.
    const TCommonData& c = *Editor->FCommon;
    int64_t top = c.C_CurCharY;
    if (c.C_CurLineChanged) {
        top = c.C_CurLineTopCharY;
    } else if (c.C_CurPStrMass) {
        const auto& li = c.C_CurPStrMass->LineInfo;
        // The row is limited to the entries there are; with none it becomes -1 and the cursor's
        // own row stays as the top.
        int32_t j = std::min<int32_t>(c.C_CurMassLine, int32_t(li.size()) - 1);
        const int32_t from = j;
        while (j > 0 && !(li[size_t(j)] & LI_BIT(liPreLineEnd))) --j;
        // With the cursor at row 48, two rows below its line's start, top is 46.
        if (j >= 0) top = c.C_CurCharY - (from - j);
    }
    const int64_t r = std::max(CharY - 1, top) - c.C_KeyPaintLineNum;
    return r < 0 ? 0 : r;
}
