// The caret's block as readers see it while its line is edited: after every key, undo and redo the
// block's text with the edited line laid over it equals the block as the store writes the line
// back, whether the reader's copy was made afresh or written into the storage of the last one.
#include <gtest/gtest.h>

#include "../editing/EditTestUtil.h"
#include "Editors_Redo.h"
#include "Editors_Undo.h"
#include "editor/editing/Editors_EditKeys.h"
#include "editor/view/Editors_BlockText.h"

namespace {

// Block k as the store writes it back: its string with the line buffer in place of the caret's line.
QString Written(EditDoc& d, int32_t k) {
    const bool loaded = DoLoadMassInfo(d.ed.get(), k);
    PStrMass m = d.c->C_Lines->Get(k);
    QString s = m->MassStr;
    if (d.c->C_CurLineChanged && k == d.c->C_CurMassIndex)
        s.replace(d.c->C_CurLineTopMassCharIndex - 1, d.c->C_PreLinestrLen,
                  d.c->C_CurLineStr.left(d.c->C_CurLineStrLen));
    if (loaded) DeleteMassInfo(d.ed.get(), m);
    return s;
}

// Every block of d reads as the store would write it.
void CheckBlocks(EditDoc& d, const char* what) {
    for (int32_t k = 0; k < d.c->C_Lines->Count(); ++k) {
        const QString want = Written(d, k);
        const TBlockText b(d.ed.get(), k);
        ASSERT_EQ(b.Text().toString(), want) << what << ", block " << k;
    }
}

// Awkward blocks: CR LF codes, lone CR and LF, U+FFFD for undecodable bytes, a lone surrogate,
// full- and half-width characters and a surrogate pair, tabs, and one long line.
std::vector<QString> AwkwardBlocks(int longLine) {
    const QString pair = QString::fromUtf8("\xF0\xA0\x80\x8B");
    return {QStringLiteral("ab\tc~日本語\rxy\n").replace(u'~', QChar(LEC_CRLF)),
            QStringLiteral("\uFFFD\uFFFDé~") .replace(u'~', QChar(LEC_CRLF)) + pair + QChar(0xD800) +
                QStringLiteral("ｶﾀｶﾅかな\t\t!\n"),
            QString(longLine, u'長') + QStringLiteral("x\n") + QString(longLine / 2, u'w') + QChar(LEC_CRLF),
            B("tail\tend")};
}

TEST(BlockText, TheEditedBlockReadsAsTheStoreWritesItAfterEveryKeyUndoAndRedo) {
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrap on" : "wrap off");
        EditDoc d(AwkwardBlocks(3000), wrap ? 7 : 0);
        // A second, smaller document typed into between the first one's keys: the overlay moves
        // between documents and blocks of other sizes.
        EditDoc other({B("small\none")});
        ASSERT_EQ(d.c->C_Lines->Count(), 4);
        uint32_t seed = 2024;
        auto next = [&](uint32_t n) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % n;
        };
        for (int step = 0; step < 600; ++step) {
            const int64_t last = d.c->C_LastCharIndex;
            if (next(4) == 0) MoveCurCharIndex(d.ed.get(), int64_t(next(uint32_t(last + 1))), 0, 0);
            const uint32_t op = next(14);
            SCOPED_TRACE(testing::Message() << "step " << step << " op " << op);
            static const char16_t typed[] = {u'a', u'\t', u'漢', u'ｱ', u' '};
            if (op < 6) {
                char16_t key = typed[next(5)];
                KeyPress(d.ed.get(), key);
            } else if (op == 6) {
                ReturnKey(d.ed.get(), Qt::NoModifier);
            } else if (op == 7) {
                BackSpaceKey(d.ed.get(), Qt::NoModifier);
            } else if (op == 8) {
                DeleteKey(d.ed.get(), Qt::NoModifier);
            } else if (op == 9) {
                Undo(d.ed.get());
            } else if (op == 10) {
                Redo(d.ed.get());
            } else if (op == 11) {
                // A reader still holding the caret's block across the next key keeps what it read.
                const TBlockText held(d.ed.get(), d.c->C_CurMassIndex);
                const QString before = held.Text().toString();
                char16_t key = u'h';
                KeyPress(d.ed.get(), key);
                CheckBlocks(d, "while an earlier reader holds the block");
                ASSERT_EQ(held.Text().toString(), before);
            } else if (op == 12) {
                char16_t key = u'o';
                KeyPress(other.ed.get(), key);
                CheckBlocks(other, "the other document");
            } else {
                ReturnKey(other.ed.get(), Qt::NoModifier);
            }
            CheckBlocks(d, "after the key");
            if (HasFailure()) return;
        }
        // The document as read equals the blocks with the last line written back.
        const QString read = d.Doc();
        d.ed->SetCurLineToStrMass();
        EXPECT_FALSE(d.c->C_CurLineChanged);
        EXPECT_EQ(d.Doc(), read);
        d.CheckTotals();
    }
}

} // namespace
