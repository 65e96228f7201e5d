// Long runs of keys at places all over a document of several blocks: after every key the text
// read back from the blocks equals a plain string edited the same way, and the totals add up.
#include <gtest/gtest.h>

#include "EditTestUtil.h"
#include "editor/editing/Editors_EditKeys.h"
#include "editor/view/Editors_LineBreak.h"

namespace {

// The plain model of the keys: a string with the block codes and a caret index.
struct Model {
    QString text;
    int64_t caret = 0;

    static bool LineEnd(char16_t u) { return u == LEC_LF || u == LEC_CR || u == LEC_CRLF; }
    void Type(char16_t ch) {
        text.insert(caret, QChar(ch));
        ++caret;
    }
    void BackSpace() {
        if (caret == 0) return;
        text.remove(--caret, 1);
    }
    void Delete() {
        if (text.at(caret).unicode() != EOF_CHAR) text.remove(caret, 1);
    }
};

// The rows the text makes when every logical line is cut afresh by the wrap routine.
int64_t FreshRows(TCustomEditor* e, const QString& s) {
    int64_t rows = 0;
    const int32_t n = int32_t(s.size());
    for (int32_t pos = 1; pos <= n;) {
        int32_t end = pos;
        while (end < n && !Model::LineEnd(s.at(end - 1).unicode()))
            ++end;
        for (int32_t first = pos;;) {
            bool le = false;
            int32_t last = e->FCommon->C_WordWrap ? GetWordWrapIndex(e, s, first, end, le) : end;
            ++rows;
            if (le || last >= end || last < first) break;
            first = last + 1;
        }
        pos = end + 1;
    }
    return rows;
}

TEST(EditSequence, EveryKeyLeavesTheBlocksEqualToAPlainModel) {
    for (bool wrap : {false, true}) {
        SCOPED_TRACE(wrap);
        const std::vector<QString> blocks = {QStringLiteral("ab\ncd\n"), QStringLiteral("efg\nhijklmnopq\n"),
                                             B("rst")};
        EditDoc d(blocks, wrap ? 6 : 0);
        Model m;
        for (const QString& b : blocks)
            m.text += b;
        uint32_t seed = 12345;
        auto next = [&](uint32_t n) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % n;
        };
        for (int step = 0; step < 400; ++step) {
            if (next(3) == 0) {
                m.caret = next(uint32_t(m.text.size()));
                MoveCurCharIndex(d.ed.get(), m.caret, 0, 0);
                ASSERT_EQ(d.c->C_CurCharIndex, m.caret) << step;
            }
            const uint32_t op = next(10);
            SCOPED_TRACE(testing::Message() << "step " << step << " op " << op << " at " << m.caret);
            if (op < 5) {
                char16_t key = op == 4 ? char16_t(0x3042) : char16_t(u'a' + next(26));
                m.Type(key);
                KeyPress(d.ed.get(), key);
            } else if (op == 5) {
                m.Type(LEC_CRLF);
                ReturnKey(d.ed.get(), Qt::NoModifier);
            } else if (op < 8) {
                m.BackSpace();
                BackSpaceKey(d.ed.get(), Qt::NoModifier);
            } else {
                m.Delete();
                DeleteKey(d.ed.get(), Qt::NoModifier);
            }
            ASSERT_EQ(d.Doc(), m.text) << "step " << step << " op " << op;
            ASSERT_EQ(d.c->C_CurCharIndex, m.caret) << "step " << step << " op " << op;
            d.CheckTotals();
            ASSERT_EQ(d.c->C_LastLine + 1, FreshRows(d.ed.get(), m.text));
            if (HasFailure()) return;
        }
    }
}

} // namespace
