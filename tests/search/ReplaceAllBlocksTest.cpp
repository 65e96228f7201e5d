// The forward replace-all goes one block at a time: it loads a block with hits once, replaces its hits
// from the last to the first and passes over the blocks without one. What it leaves must not depend
// on where the blocks end: the text, the edited-line marks, the bookmarks, the caret and the journal
// records of a run over many small blocks (some swapped out, hits running across block ends, blocks
// without a hit between blocks with hits) are those of the same run over the text in one block, and
// one undo and one redo give back the states before and after it.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QRegularExpression>

#include "../editor/store/UndoRandomRun.h"
#include "EditProgressF.h"
#include "../editor/editing/EditTestUtil.h"
#include "Editors_BookMark.h"
#include "search/SearchCommands.h"
#include "ScriptedResponder.h"
#include "Search_Datas.h"
#include "search/M_Searchs.h"

namespace {

struct Case {
    const char* name;
    const char* word;
    const char* by;
    bool pattern, ignoreCase;
};

struct BlocksDoc : EditDoc {
    TSearch s;
    BlocksDoc(const std::vector<QString>& blocks, const Case& k, int32_t wrapColumns = 0) : EditDoc(blocks, wrapColumns) {
        c->C_WorkFileCharCode = ccUTF8;
        c->C_SearchObject = &s;
        s.OriginalSearchWord = QString::fromUtf8(k.word);
        s.OriginalReplaceWord = QString::fromUtf8(k.by);
        s.Regular_ExpressionSearching = k.pattern;
        s.ReplaceRegular_ExpressionSearching = k.pattern;
        s.CharacterSearching = !k.ignoreCase;
        s.ForwardSearching = true;
        s.SetSearchWordInfo(true);
        s.ReplaceSearching = true;
    }
    ~BlocksDoc() { c->C_SearchObject = nullptr; }
    TCustomEditor* E() { return ed.get(); }
    void CaretAt(int64_t at) {
        ed->SetCurLineToStrMass();
        SetCurCharIndex(E(), at, 0);
    }
    void SwapOut() {
        ed->SetCurLineToStrMass();
        for (int32_t i = 0; i < c->C_Lines->Count(); ++i) {
            PStrMass m = c->C_Lines->Get(i);
            if (i != c->C_CurMassIndex && !m->MassStr.isEmpty()) DeleteMassInfo(ed.get(), m);
        }
    }
    QByteArray Journal() {
        QByteArray all;
        for (int32_t i = 0; i < c->C_UndoDataFileCount; ++i) {
            QFile f(GetUndoFileName(E(), udUndoData, i));
            if (f.open(QIODevice::ReadOnly)) all += f.readAll();
        }
        return all;
    }
    // The text, marks and caret with the bookmarks' places; ByLine: the edited marks one a logical
    // line (from the row each line begins on) instead of one a row, which does not depend on the wrap.
    std::string State(bool byLine = false) {
        undorun::Snapshot now = undorun::Take(*this);
        if (byLine) {
            now.edited.clear();
            for (int32_t i = 0; i < c->C_Lines->Count(); ++i) {
                const bool loaded = DoLoadMassInfo(E(), i);
                for (TLineInfos f : c->C_Lines->Get(i)->LineInfo)
                    if (f & LI_BIT(liPreLineEnd)) now.edited.push_back((f & LI_BIT(liEdited)) != 0);
                if (loaded) DeleteMassInfo(E(), c->C_Lines->Get(i));
            }
        }
        std::string out = undorun::Show(now) + " marks";
        for (const int64_t p : c->C_BookMarkPoses)
            out += " " + std::to_string(p);
        return out;
    }
};

struct RunStates {
    int64_t count = 0;
    std::string before, after, undone, redone;
    QByteArray journal;
    QString textBefore, text;
};

RunStates RunOn(const std::vector<QString>& blocks, const Case& k, bool swapped, int32_t wrapColumns = 0) {
    BlocksDoc d(blocks, k, wrapColumns);
    const bool byLine = wrapColumns >= 0;
    // An edited line and bookmarks inside a hit, between hits and after the last one.
    d.CaretAt(9);
    char16_t typed = u'!';
    KeyPress(d.E(), typed);
    for (const auto& [at, id] : {std::pair{1, "I0"}, std::pair{12, "I1"}, std::pair{31, "I2"}}) {
        d.CaretAt(at);
        EXPECT_TRUE(AddBookMark(d.E(), QString::fromUtf8(id), QString::fromUtf8(id), 0, 0, 0));
    }
    d.CaretAt(0);
    if (swapped) d.SwapOut();
    RunStates r;
    r.before = d.State(byLine);
    r.textBefore = d.Doc();
    r.count = SearchReplaceAllA(d.E());
    r.text = d.Doc();
    r.after = d.State(byLine);
    r.journal = d.Journal();
    d.CheckTotals();
    if (swapped) d.SwapOut();
    Undo(d.E());
    r.undone = d.State(byLine);
    d.CheckTotals();
    if (swapped) d.SwapOut();
    Redo(d.E());
    r.redone = d.State(byLine);
    d.CheckTotals();
    return r;
}

TEST(ReplaceAllBlocks, ARunOverManyBlocksLeavesWhatTheRunOverOneBlockLeaves) {
    // Blocks end at line ends; the third and fourth hold no hit.
    const std::vector<QString> blocks = {QStringLiteral("xab\nqq ab\n"), QStringLiteral("ab ab\n"),
                                         QStringLiteral("zzzz\nzz\n"),   QStringLiteral("zzzzzz\n"),
                                         QStringLiteral("yyab\nab\n"),   B("abb end ab")};
    QString whole;
    for (const QString& b : blocks)
        whole += b;
    const Case cases[] = {
        {"shorter", "ab", "Q", false, false},
        {"line ends come in", "ab", "x\ny", false, false},
        {"across block ends, lines removed", "\nab", "", false, false},
        {"whole lines removed", "ab\n", "", false, false},
        {"ignoring case, longer", "AB", "ab\n\n", false, true},
        {"pattern with groups", "(a)(b+)", "$2-$1", true, false},
        {"pattern across block ends", "b\\n(a|y)", "[$1]", true, false},
        {"hits of three texts in turn", "[abq]", "c", true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedResponder answers;
        const RunStates one = RunOn({whole}, k, false, -1);
        // The model: every hit after the caret replaced in one pass over the text.
        QString text = B("xab\nqq ab!\nab ab\nzzzz\nzz\nzzzzzz\nyyab\nab\nabb end ab");
        text.chop(1);
        const QString pattern = k.pattern ? QString::fromUtf8(k.word) : QRegularExpression::escape(QString::fromUtf8(k.word));
        QString by = QString::fromUtf8(k.by);
        by.replace(QStringLiteral("$"), QStringLiteral("\\"));
        text.replace(QRegularExpression(pattern, k.ignoreCase ? QRegularExpression::CaseInsensitiveOption
                                                              : QRegularExpression::NoPatternOption),
                     by);
        EXPECT_EQ(one.text, text + QChar(EOF_CHAR));
        EXPECT_GT(one.count, 0);
        EXPECT_EQ(one.undone, one.before);
        EXPECT_EQ(one.redone, one.after);
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(swapped ? "swapped out" : "resident");
            const RunStates many = RunOn(blocks, k, swapped, -1);
            EXPECT_EQ(many.count, one.count);
            EXPECT_EQ(many.before, one.before);
            EXPECT_EQ(many.after, one.after);
            EXPECT_EQ(many.journal.toHex().toStdString(), one.journal.toHex().toStdString());
            EXPECT_EQ(many.undone, one.before);
            EXPECT_EQ(many.redone, one.after);
        }
        EXPECT_TRUE(answers.Shown.empty());
    }
}

// Unwrapped, the hits of a block that hold no line end are replaced (and undone and redone) in one pass
// over the block; wrapped, one by one. Both give the same text, marks, caret, bookmarks and journal,
// and undo and redo give back the states before and after the run, over awkward text: wide and narrow
// characters, tabs, a character of two UTF-16 units and a replacement character, a CR at a block's end and an LF at
// the next block's start, a line of many hits, hits next to line ends and the end mark.
TEST(ReplaceAllBlocks, HitsReplacedInOnePassLeaveWhatReplacingThemOneByOneLeaves) {
    const QString odd = QStringLiteral("\nのの\U00020BB7の\uFFFDの") + QChar(LEC_CRLF);
    QString longLine;
    for (int i = 0; i < 60; ++i)
        longLine += QStringLiteral("あの\tx");
    longLine += QChar(LEC_CRLF);
    const std::vector<QString> blocks = {QStringLiteral("aの\tのの") + QChar(LEC_CRLF) + QStringLiteral("ノxの\r"), odd,
                                         longLine, QStringLiteral("zz\nのの\n"), B("の末のの")};
    QString whole;
    for (const QString& b : blocks)
        whole += b;
    const Case cases[] = {
        {"as long", "の", "ノ", false, false},
        {"longer", "の", "ノノ\tノ", false, false},
        {"removed", "の", "", false, false},
        {"across a tab", "の\t", "X", false, false},
        {"ignoring case", "A", "bb", false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedResponder answers;
        const RunStates one = RunOn({whole}, k, false);
        if (!k.ignoreCase) {
            QString text = one.textBefore;
            EXPECT_EQ(one.text, text.replace(QString::fromUtf8(k.word), QString::fromUtf8(k.by)));
        }
        EXPECT_GT(one.count, 0);
        EXPECT_EQ(one.undone, one.before);
        EXPECT_EQ(one.redone, one.after);
        for (const int32_t wrap : {0, 7}) {
            for (const bool swapped : {false, true}) {
                SCOPED_TRACE(std::string(swapped ? "swapped out" : "resident") + ", wrap " + std::to_string(wrap));
                const RunStates many = RunOn(blocks, k, swapped, wrap);
                EXPECT_EQ(many.count, one.count);
                EXPECT_EQ(many.before, one.before);
                EXPECT_EQ(many.after, one.after);
                EXPECT_EQ(many.journal.toHex().toStdString(), one.journal.toHex().toStdString());
                EXPECT_EQ(many.undone, one.before);
                EXPECT_EQ(many.redone, one.after);
            }
        }
        EXPECT_TRUE(answers.Shown.empty());
    }
}

// A progress window that notes its hit and line counters after every refresh.
struct NotingProgress : TEditProgressForm {
    void SetProgressStep(int64_t Step) override {
        TEditProgressForm::SetProgressStep(Step);
        Hits.push_back(State2LabelA->text());
        Lines.push_back(State3LabelA->text());
    }
    static inline std::vector<QString> Hits, Lines;
};

// A long run counts in its progress window the hits replaced and the lines searched as it goes, and
// ends showing them all, forward and backward.
TEST(ReplaceAllBlocks, ALongRunCountsItsHitsAndLinesInItsProgressWindow) {
    std::vector<QString> blocks(12, QStringLiteral("ab ab\nzz\n"));
    blocks.back() = B("ab end");
    int64_t now = 0;
    EditProgressClock().Now = [&now] { return now += 300; };
    EditProgressClock().Wait = [](int32_t) {};
    SetEditProgressFactory([]() -> TEditProgressForm* { return new NotingProgress; });
    struct Reset {
        ~Reset() {
            SetEditProgressFactory(nullptr);
            ResetEditProgressClock();
        }
    } reset;
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "backward");
        NotingProgress::Hits.clear();
        NotingProgress::Lines.clear();
        ScriptedResponder answers;
        BlocksDoc d(blocks, {"plain", "ab", "Q", false, false});
        d.s.ForwardSearching = forward;
        d.c->C_StrMassLength = 16;
        d.CaretAt(forward ? 0 : d.c->C_LastCharIndex);
        ASSERT_EQ(SearchReplaceAllA(d.E()), 23);
        ASSERT_GT(NotingProgress::Hits.size(), 2u);
        EXPECT_EQ(NotingProgress::Hits.back(), QStringLiteral("23 個"));
        EXPECT_EQ(NotingProgress::Lines.back(), QStringLiteral("23 行"));
        // On the way the counts rise from nothing to all of them.
        const auto number = [](const QString& t) { return t.section(u' ', 0, 0).remove(u',').toLongLong(); };
        bool between = false;
        for (size_t i = 1; i < NotingProgress::Hits.size(); ++i) {
            EXPECT_GE(number(NotingProgress::Hits[i]), number(NotingProgress::Hits[i - 1]));
            EXPECT_GE(number(NotingProgress::Lines[i]), number(NotingProgress::Lines[i - 1]));
            const int64_t h = number(NotingProgress::Hits[i]), l = number(NotingProgress::Lines[i]);
            between = between || (h > 0 && h < 23 && l > 0 && l < 23);
        }
        EXPECT_TRUE(between);
    }
}

}  // namespace
