// Block restructuring and edits inside blocks, checked against a plain model of the text and its
// line flags after every step: random edit sequences with lowered block sizes, and the table cases.
#include <gtest/gtest.h>

#include <random>

#include "Editors_MassOpe.h"
#include "Editors_TempPos.h"
#include "StoreTestUtil.h"
#include "platform/Tuning.h"

namespace {

// Block text stores a CRLF pair as the one character 0x7F, so every kind of line end takes exactly
// one index. 0xFFFF is the sentinel that closes the last block.
const QChar CRLF(0x7F), EOFC(0xFFFF);
// kE is the flag the edits are expected to set. kMarked is a bystander that must travel with its
// line through every re-cut.
constexpr TLineInfos kE = LI_BIT(liEdited), kMarked = LI_BIT(liLineMarked);

// The model: the block-coded text and one flag byte per logical line (no word wrap).
struct Model {
    // Includes the closing sentinel, so the last valid index is size() - 1 and flags has one entry
    // more than there are line ends.
    QString text;
    std::vector<TLineInfos> flags;

    int32_t LineOf(int64_t p) const
    {
        int32_t n = 0;
        for (int64_t i = 0; i < p; ++i)
            if (IsMassLineEnd(text.at(i).unicode())) ++n;
        return n;
    }
};

// A block place of document index p: block, display line, logical line, line top and offset.
struct Place {
    int32_t mass, linePos, ret, top, x;
};

// The results are copied out of the shared C_Temp fields because the next walk overwrites them; a
// range delete needs two places at once. top counts from 1 within the block and x from 0 within
// the line, so top + x is the 1-based place the edit functions take.
Place PlaceOf(TestDoc& d, int64_t p)
{
    d.c->C_CalcFlag = 1;  // from a document end: the last walk's place predates the edit
    CalcTempInfoFromCharIndex(d.ed.get(), p);
    const TCommonData& c = *d.c;
    return {c.C_TempMassIndex, c.C_TempMassLine, c.C_TempMassReturnCharY, c.C_TempLineTopMassCharIndex,
            int32_t(p - c.C_TempLineTopCharIndex)};
}

// Every block agrees with its text, the blocks with the model, and the totals with the blocks.
void CheckDoc(TestDoc& d, const Model& model)
{
    TCommonData& c = *d.c;
    QString all;
    std::vector<TLineInfos> flags;
    for (int32_t i = 0; i < c.C_Lines->Count(); ++i) {
        SCOPED_TRACE(i);
        // The result tells whether this call did the loading. Only then is the info dropped again
        // below, so a block that was already loaded stays as it was.
        const bool loaded = DoLoadMassInfo(d.ed.get(), i);
        PStrMass m = c.C_Lines->Get(i);
        ASSERT_FALSE(m->MassStr.isEmpty());
        ASSERT_EQ(m->CharCount, m->MassStr.size());
        ASSERT_EQ(m->LineCount, int32_t(m->LineInfo.size()));
        // The sentinel counts as a return too, so the last line is counted although no line end
        // closes it.
        int32_t returns = 0;
        for (QChar ch : m->MassStr)
            if (IsMassLineEnd(ch.unicode()) || ch == EOFC) ++returns;
        ASSERT_EQ(m->ReturnCount, returns);
        // Display lines and logical lines coincide only because these documents have no word wrap.
        ASSERT_EQ(m->LineCount, m->ReturnCount);
        // A block may be cut only after a line end. The last block is the one that ends in the
        // sentinel instead.
        if (i + 1 < c.C_Lines->Count()) ASSERT_TRUE(IsMassLineEnd(m->MassStr.back().unicode()));
        else ASSERT_EQ(m->MassStr.back(), EOFC);
        all += m->MassStr;
        flags.insert(flags.end(), m->LineInfo.begin(), m->LineInfo.end());
        if (loaded) DeleteMassInfo(d.ed.get(), m);
    }
    ASSERT_EQ(all, model.text);
    ASSERT_EQ(flags, model.flags);
    ASSERT_EQ(c.C_LastCharIndex, model.text.size() - 1);
    ASSERT_EQ(c.C_LastReturnCharY, int64_t(model.flags.size()) - 1);
    ASSERT_EQ(c.C_LastLine, int64_t(model.flags.size()) - 1);
}

// A random piece of text: letters, and line ends when withLineEnds.
QString RandomText(std::mt19937& rng, int maxLen, bool withLineEnds)
{
    const int n = 1 + int(rng() % unsigned(maxLen));
    QString s;
    for (int i = 0; i < n; ++i) {
        // Values 0, 1 and 2 give LF, CR and the CRLF code, so about three characters in ten are
        // line ends. A CR followed by an LF stays two line ends here, as the pair has its own
        // code.
        const unsigned r = rng() % 10;
        if (withLineEnds && r < 3) s += r == 0 ? QChar(LEC_LF) : r == 1 ? QChar(LEC_CR) : CRLF;
        else s += QChar(u'a' + char16_t(rng() % 26));
    }
    return s;
}

// A document of lowered block sizes with random flag bits, and its model.
void Prepare(TestDoc& d, Model& model, std::mt19937& rng, int lines)
{
    QByteArray bytes;
    for (int i = 0; i < lines; ++i) bytes += QByteArray(int(rng() % 9), 'k') + (i % 3 == 0 ? "\r\n" : "\n");
    ASSERT_TRUE(d.LoadBytes(bytes, ccUTF8));
    // Lowering the size cuts nothing by itself. The blocks keep the sizes they were loaded with
    // until a re-cut runs, so the first edits also exercise large divisions.
    d.ed->SetStrMassLengthPower(16);
    for (int32_t i = 0; i < d.c->C_Lines->Count(); ++i) {
        DoLoadMassInfo(d.ed.get(), i);
        PStrMass m = d.c->C_Lines->Get(i);
        for (TLineInfos& b : m->LineInfo) b = TLineInfos(LI_LINE | (rng() % 3 == 0 ? kE : 0) | (rng() % 4 == 0 ? kMarked : 0));
        // The flags were written straight into LineInfo, so the block is reported as changed
        // before its info is dropped and later loaded again.
        MassChanged(m);
        DeleteMassInfo(d.ed.get(), m);
    }
    // No block's info is held any more at this point, so the list of blocks in use is emptied to
    // agree.
    d.c->C_CurrentUsingStrMasses.clear();
    model.text = d.Text();
    for (int32_t i = 0; i < d.c->C_Lines->Count(); ++i) {
        DoLoadMassInfo(d.ed.get(), i);
        const auto& li = d.c->C_Lines->Get(i)->LineInfo;
        model.flags.insert(model.flags.end(), li.begin(), li.end());
        DeleteMassInfo(d.ed.get(), d.c->C_Lines->Get(i));
    }
}

// ModifyStrMass moves the index it is given when it cuts. Here that is a local copy, so the
// caller's index is stale afterwards and every step looks its place up again with PlaceOf.
void Rebalance(TestDoc& d, int32_t index)
{
    int64_t pre = 0;
    ModifyStrMass(d.ed.get(), index, pre, index, 1, 100, false, nullptr);
}

// Each step draws one of six operations: 0 and 1 insert, 2 overwrites, 3 deletes one character, 4
// deletes a range and 5 re-cuts the whole document. The same change is made to the model by plain
// string and vector calls, then both are compared. The generator is seeded by number, so a failing
// seed and step can be repeated.
TEST(MassOpe, RandomEditsKeepTextCountsAndFlags)
{
    plat::ScopedTuning tuning;
    // Without this the blocks would stay whole: the threshold table further down shows a text of
    // this block size left uncut at 1024.
    plat::Tuned().StrMassDivideMin = 1;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        TestDoc d;
        Model model;
        Prepare(d, model, rng, 40);
        ASSERT_NO_FATAL_FAILURE(CheckDoc(d, model));
        for (int step = 0; step < 150; ++step) {
            SCOPED_TRACE(step);
            TCommonData& c = *d.c;
            const int64_t last = c.C_LastCharIndex;
            // p may equal last, the sentinel's own index, so insertions at the very end of the
            // document are covered.
            const int64_t p = int64_t(rng() % uint64_t(last + 1));
            // The caret sits before the edit: its document position must survive every re-cut.
            const int64_t caret = int64_t(rng() % uint64_t(p + 1));
            MoveCurCharIndex(d.ed.get(), caret, 0);
            const unsigned op = rng() % 6;
            // Decides whether a deletion marks the remaining line as edited; the model follows it
            // below.
            c.C_DoSelDelete = rng() % 2 == 0;
            if (op == 0 || op == 1) {
                const bool lines = op == 1;
                const QString t = RandomText(rng, 12, lines);
                const Place pl = PlaceOf(d, p);
                const bool loaded = DoLoadMassInfo(d.ed.get(), pl.mass);
                // Text drawn for operation 1 can still lack a line end. It then takes the plain
                // insertion path, as InsertLinesToMass is used here only for text that has one.
                if (lines && t.contains(QChar(LEC_LF)) + t.contains(QChar(LEC_CR)) + t.contains(CRLF) > 0) {
                    InsertLinesToMass(d.ed.get(), t, p, pl.mass, pl.linePos, pl.top + pl.x);
                    const int32_t line = model.LineOf(p);
                    int k = 0;
                    for (QChar ch : t) k += IsMassLineEnd(ch.unicode());
                    const TLineInfos e = model.flags[size_t(line)];
                    // With k line ends inserted into line n, line n keeps the head and k entries
                    // follow it. For k = 2 and n = 3 the new entries are 4 and 5, and 5 holds the
                    // old tail.
                    model.flags[size_t(line)] |= LI_BIT(liLineEnd) | kE;
                    std::vector<TLineInfos> add(size_t(k), TLineInfos(LI_LINE | kE));
                    // The tail takes over how the split line ended: if that line had no line-end
                    // flag, the last new entry gets none either.
                    if (!(e & LI_BIT(liLineEnd))) add.back() = TLineInfos(LI_BIT(liPreLineEnd) | kE);
                    model.flags.insert(model.flags.begin() + line + 1, add.begin(), add.end());
                } else {
                    QString plain = t;
                    plain.remove(QChar(LEC_LF)).remove(QChar(LEC_CR)).remove(CRLF);
                    // Removing the line ends can leave nothing, and the insertion should have at
                    // least one character.
                    if (plain.isEmpty()) plain = QStringLiteral("z");
                    InsertStrToMass(d.ed.get(), plain, p, pl.mass, pl.linePos, pl.top + pl.x);
                    model.text.insert(p, plain);
                    // The info is released before the re-cut, while pl.mass still names the same
                    // block. Afterwards that index may belong to another one.
                    if (loaded) DeleteMassInfo(d.ed.get(), c.C_Lines->Get(pl.mass));
                    Rebalance(d, pl.mass);
                    // The model already has the filtered text and the block is re-cut; the shared
                    // tail below would insert the unfiltered t as well. The flags stay untouched
                    // because a plain insertion changes none.
                    goto check;
                }
                model.text.insert(p, t);
                if (loaded) DeleteMassInfo(d.ed.get(), c.C_Lines->Get(pl.mass));
                Rebalance(d, pl.mass);
            } else if (op == 2) {
                const QString t = RandomText(rng, 6, false);
                const Place pl = PlaceOf(d, p);
                const bool loaded = DoLoadMassInfo(d.ed.get(), pl.mass);
                OverWriteCurStrToMass(d.ed.get(), t, p, pl.mass, pl.top + pl.x);
                int64_t i = 0;
                // Overwriting stops at a line end or the sentinel and inserts what is left. At a
                // line end i stays 0 and the whole text is inserted.
                while (i < t.size() && p + i < model.text.size() && !IsMassLineEnd(model.text.at(p + i).unicode()) &&
                       model.text.at(p + i) != EOFC)
                    ++i;
                ASSERT_EQ(c.C_OverWriteStr, model.text.mid(p, i));
                model.text.replace(p, i, t);
                if (loaded) DeleteMassInfo(d.ed.get(), c.C_Lines->Get(pl.mass));
                Rebalance(d, pl.mass);
            } else if (op == 3 || op == 4) {
                // The sentinel itself is never deleted. Nothing was edited, so the checks are
                // skipped as well.
                if (p >= last) continue;
                // q is exclusive and at most last, so the last character removed is the one before
                // the sentinel, and a range has at most 60 characters.
                const int64_t q = op == 3 ? p + 1 : p + 1 + int64_t(rng() % uint64_t(std::min<int64_t>(last - p, 60)));
                // Both places are taken before the deletion, as it shifts everything behind p.
                const Place a = PlaceOf(d, p), b = PlaceOf(d, q);
                const int32_t la = model.LineOf(p), lb = model.LineOf(q);
                if (op == 3) {
                    DeleteStr(d.ed.get(), p, a.mass, a.linePos, a.ret, a.top, a.x, 1);
                } else {
                    DeleteSerial(d.ed.get(), p, a.mass, a.linePos, a.ret, a.top, a.x, b.mass, b.linePos, b.ret, b.top,
                                 b.x);
                }
                TLineInfos m = model.flags[size_t(lb)];
                if (c.C_DoSelDelete) m |= kE;
                if (la < lb) m = TLineInfos((m & ~LI_BIT(liPreLineEnd)) | (model.flags[size_t(la)] & LI_BIT(liPreLineEnd)));
                model.flags[size_t(lb)] = m;
                model.flags.erase(model.flags.begin() + la, model.flags.begin() + lb);
                model.text.remove(p, q - p);
            } else {
                // A full re-cut changes neither text nor flags, so the model is left alone.
                ModifyStrMassSerial(d.ed.get(), 0, c.C_Lines->Count() - 1);
                ASSERT_EQ(c.C_CurCharIndex, caret);
            }
        check:
            ASSERT_NO_FATAL_FAILURE(CheckDoc(d, model));
            ASSERT_TRUE(c.C_CurMassIndex >= 0 && c.C_CurMassIndex < c.C_Lines->Count());
            // Cutting and merging renumber the blocks, so the cached pointer, index and top of the
            // caret's block must move together. C_CurMassCharIndexA counts from 1, hence the - 1
            // in the next check.
            ASSERT_EQ(c.C_CurPStrMass, c.C_Lines->Get(c.C_CurMassIndex));
            ASSERT_EQ(c.C_CurMassTopCharIndex + c.C_CurMassCharIndexA - 1, caret);
            int64_t top = 0;
            for (int32_t k = 0; k < c.C_CurMassIndex; ++k) top += c.C_Lines->Get(k)->CharCount;
            ASSERT_EQ(c.C_CurMassTopCharIndex, top);
        }
        // Every block within the limits after a full re-cut (the last may be smaller).
        ModifyStrMassSerial(d.ed.get(), 0, d.c->C_Lines->Count() - 1);
        ASSERT_NO_FATAL_FAILURE(CheckDoc(d, model));
        // Cuts fall only after line ends, so a block may pass the maximum by part of a line; the
        // 40 characters allow for that.
        for (int32_t k = 0; k + 1 < d.c->C_Lines->Count(); ++k)
            EXPECT_LE(d.c->C_Lines->Get(k)->CharCount, d.c->C_MaxStrMassLength + 40);
    }
}

TEST(MassOpe, DivideAndMergeThresholds)
{
    plat::ScopedTuning tuning;
    // A block of exactly max characters is divided; below the default threshold nothing is cut.
    struct Row {
        int32_t divideMin;
        int32_t lines;  // lines of "abc\n" in one block
        int32_t expectBlocks;
    };
    // Six lines make 24 characters, exactly the maximum, and are divided; five make 20 and stay
    // whole. The third row has the size of the first but a threshold above it.
    const Row rows[] = {{1, 6, 2}, {1, 5, 1}, {1024, 6, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lines);
        plat::Tuned().StrMassDivideMin = r.divideMin;
        TestDoc d;
        QByteArray bytes;
        for (int i = 0; i < r.lines; ++i) bytes += "abc\n";
        ASSERT_TRUE(d.LoadBytes(bytes.chopped(1), ccUTF8));  // last line ends in the sentinel: 4 x lines chars
        d.ed->SetStrMassLengthPower(16);                    // min 8, max 24
        int32_t index = 0;
        int64_t pre = 0;
        // Returns the change in the number of blocks and leaves index on the last piece: 1 and 1
        // after a division into two, 0 and 0 without one.
        const int32_t delta = ModifyStrMass(d.ed.get(), index, pre, 0, 1, 100, false, nullptr);
        EXPECT_EQ(d.c->C_Lines->Count(), r.expectBlocks);
        EXPECT_EQ(delta, r.expectBlocks - 1);
        EXPECT_EQ(index, r.expectBlocks - 1);
        EXPECT_EQ(d.Text(), Coded(QString::fromLatin1(bytes.chopped(1))));
    }
}

TEST(MassOpe, MergeKeepsCurrentBlockAndPane)
{
    plat::ScopedTuning tuning;
    plat::Tuned().StrMassDivideMin = 1;
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(QByteArray("aaaa\nbbbb\ncccc\ndddd\neeee\nffff"), ccUTF8));
    d.ed->SetStrMassLengthPower(8);  // min 4, max 12: divisions after 8 characters
    // The 30 characters, sentinel included, fall into three blocks of 10: the first line end at or
    // after 8 characters is the tenth.
    ModifyStrMassSerial(d.ed.get(), 0, 0);
    ASSERT_EQ(d.c->C_Lines->Count(), 3);
    MoveCurCharIndex(d.ed.get(), 27, 0);  // "f" line, last block
    PStrMass cur = d.c->C_CurPStrMass;
    d.ed->FVisibleFirstMassIndex = 2;
    d.ed->FVisibleFirstMassTopCharIndex = 20;
    // Blocks 0 and 1 join in front of the caret's block, which only slides from index 2 to 1. Its
    // pointer must stay the same object, and the pane's first block follows the new number.
    MergeStrMass(d.ed.get(), 0, 1, true);
    EXPECT_EQ(d.c->C_CurPStrMass, cur);
    EXPECT_EQ(d.c->C_CurMassIndex, 1);
    EXPECT_EQ(d.ed->FVisibleFirstMassIndex, 1);
    // Merging into the current block moves the caret into the first block at the same place.
    MergeStrMass(d.ed.get(), 0, 1, true);
    EXPECT_EQ(d.c->C_CurMassIndex, 0);
    EXPECT_EQ(d.c->C_CurMassTopCharIndex + d.c->C_CurMassCharIndexA - 1, 27);
    EXPECT_EQ(d.ed->FVisibleFirstMassIndex, 0);
    EXPECT_EQ(d.ed->FVisibleFirstMassTopCharIndex, 0);
}

TEST(MassOpe, LastBlockFoldsOnlyBelowAThirdOfMin)
{
    struct Row {
        int lastChars;
        int expectBlocks;
    };
    // min 30: a last block of 10 = min div 3 stays, 9 merges
    for (const Row& r : {Row{10, 2}, Row{9, 1}}) {
        SCOPED_TRACE(r.lastChars);
        plat::ScopedTuning tuning;
        plat::Tuned().StrMassDivideMin = 1;
        TestDoc d;
        QByteArray bytes = QByteArray(29, 'a') + "\n" + QByteArray(r.lastChars - 1, 'b');
        ASSERT_TRUE(d.LoadBytes(bytes, ccUTF8));
        // Size 20 is used only to cut the text into blocks of 30 and lastChars, the sentinel being
        // counted in the second. The size is then raised to 60, so the last block is judged
        // against the larger minimum.
        d.ed->SetStrMassLengthPower(20);
        ASSERT_TRUE(DivideStrMass(d.ed.get(), 0));
        d.ed->SetStrMassLengthPower(60);
        ModifyLastStrMass(d.ed.get());
        EXPECT_EQ(d.c->C_Lines->Count(), r.expectBlocks);
        EXPECT_EQ(d.Text(), Coded(QString::fromLatin1(bytes)));
    }
}

TEST(MassOpe, LinesMoveAcrossTheBorder)
{
    plat::ScopedTuning tuning;
    plat::Tuned().StrMassDivideMin = 1;
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(QByteArray("11\n22\n33\n44\n55\n66"), ccUTF8));
    d.ed->SetStrMassLengthPower(9);
    ASSERT_TRUE(DivideStrMass(d.ed.get(), 0));  // "11\n22\n33\n" | "44\n55\n66"
    MoveCurCharIndex(d.ed.get(), 6, 0);          // start of "33"
    // The last two lines, "22" and "33", go to the next block. The caret stands on "33" and goes
    // with it: block 1 now starts at 3 and the caret is its fourth character.
    MoveStrMassEndLineToNext(d.ed.get(), 0, 2);
    PStrMass a = d.c->C_Lines->Get(0), b = d.c->C_Lines->Get(1);
    EXPECT_EQ(a->CharCount, 3);
    EXPECT_EQ(a->ReturnCount, 1);
    EXPECT_EQ(b->ReturnCount, 5);
    EXPECT_EQ(d.c->C_CurMassIndex, 1);
    EXPECT_EQ(d.c->C_CurMassTopCharIndex + d.c->C_CurMassCharIndexA - 1, 6);
    // Three lines return, one more than was moved out, so block 0 ends with four and the caret is
    // back in it at the same document position.
    MoveStrMassTopLineToPrior(d.ed.get(), 1, 3);
    EXPECT_EQ(d.c->C_Lines->Get(0)->ReturnCount, 4);
    EXPECT_EQ(d.c->C_CurMassIndex, 0);
    EXPECT_EQ(d.c->C_CurMassTopCharIndex + d.c->C_CurMassCharIndexA - 1, 6);
    EXPECT_EQ(d.Text(), Coded(QStringLiteral("11\n22\n33\n44\n55\n66")));
}

TEST(MassOpe, EditCases)
{
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(QByteArray("abcd\nxy"), ccUTF8));
    // One entry with the value 0: block 0 is listed as in use while its info is held. The edit
    // functions are called directly below and no re-cut runs, so m stays valid throughout.
    d.c->C_CurrentUsingStrMasses.assign(1, 0);
    DoLoadMassInfo(d.ed.get(), 0);
    PStrMass m = d.c->C_Lines->Get(0);
    // Overwriting three characters two before a line end replaces two and inserts the third.
    OverWriteCurStrToMass(d.ed.get(), QStringLiteral("XYZ"), 2, 0, 3);
    EXPECT_EQ(m->MassStr, QStringLiteral("abXYZ\nxy") + EOFC);
    EXPECT_EQ(d.c->C_OverWriteStr, QStringLiteral("cd"));
    // Three line ends inserted mid-line: three new entries, all edited, the last keeps the line end.
    InsertLinesToMass(d.ed.get(), QStringLiteral("1\n2\n3\n"), 1, 0, 0, 2);
    EXPECT_EQ(m->LineCount, 5);
    EXPECT_EQ(std::vector<TLineInfos>(m->LineInfo.begin(), m->LineInfo.begin() + 4),
              std::vector<TLineInfos>(4, TLineInfos(LI_LINE | kE)));
    EXPECT_EQ(d.c->C_LastReturnCharY, 4);
    // GetIndent: three tabs before a letter with the caret at column 3; U+3000 only with the option.
    TestDoc e;
    ASSERT_TRUE(e.LoadBytes(QByteArray("\t\t\tx\n\xe3\x80\x80\xe3\x80\x80y"), ccUTF8));
    e.c->C_CurrentUsingStrMasses.assign(1, 0);
    DoLoadMassInfo(e.ed.get(), 0);
    MoveCurCharIndex(e.ed.get(), 3, 0);
    QString s;
    GetIndent(e.ed.get(), s);
    EXPECT_EQ(s, QStringLiteral("\t\t\t"));
    // Index 7 is the "y" after the two wide spaces at 5 and 6. The tabs left in s from the call
    // before must be replaced, not kept.
    MoveCurCharIndex(e.ed.get(), 7, 0);
    GetIndent(e.ed.get(), s);
    EXPECT_EQ(s, QString());
    e.c->C_CursorOption.Include(coAutoIndentWideSpace);
    GetIndent(e.ed.get(), s);
    EXPECT_EQ(s, QString(2, QChar(0x3000)));
    EXPECT_EQ(InvalidStartCharY(e.ed.get(), 0), 0);
}

TEST(MassOpe, CurrentLineBufferWritesBack)
{
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(QByteArray("ab\ncd\nef"), ccUTF8));
    d.c->C_CurrentUsingStrMasses.assign(1, 0);
    DoLoadMassInfo(d.ed.get(), 0);
    MoveCurCharIndex(d.ed.get(), 4, 0);  // in "cd"
    TCommonData& c = *d.c;
    // The state during typing is set up by hand: the line buffer holds the new text while MassStr
    // still has the old "cd\n". C_PreLinestrLen is the old length, 3, which tells the write-back
    // how much to replace.
    c.C_CurLineStr = QStringLiteral("cXXd\n");
    c.C_PreLinestrLen = 3;
    c.C_CurLineStrLen = 5;
    c.C_CurLineChanged = true;
    // CharCount already includes the buffered line, 5 - 3 = 2 more, although MassStr does not yet.
    c.C_CurPStrMass->CharCount += 2;
    c.C_WrapCharX = 1;
    EXPECT_EQ(GetCurChar(d.ed.get()), u'X');
    EXPECT_EQ(GetPreChar(d.ed.get()), u'c');
    QString s;
    // Five characters are asked for, but only one stands before the caret on this line, and the
    // result does not reach into the line above.
    GetPreString(d.ed.get(), 5, s);
    EXPECT_EQ(s, QStringLiteral("c"));
    d.ed->SetCurLineToStrMass();
    EXPECT_FALSE(c.C_CurLineChanged);
    EXPECT_EQ(c.C_CurPStrMass->MassStr, QStringLiteral("ab\ncXXd\nef") + EOFC);
    // Shrinking the line moves the rest towards the start.
    MoveCurCharIndex(d.ed.get(), 3, 0);
    c.C_CurLineStr = QStringLiteral("\n");
    // The line now stored in the block is "cXXd\n", so the old length is 5 and CharCount drops by
    // 5 - 1 = 4.
    c.C_PreLinestrLen = 5;
    c.C_CurLineStrLen = 1;
    c.C_CurLineChanged = true;
    c.C_CurPStrMass->CharCount -= 4;
    d.ed->SetCurLineToStrMass();
    EXPECT_EQ(c.C_CurPStrMass->MassStr, QStringLiteral("ab\n\nef") + EOFC);
}

}  // namespace
