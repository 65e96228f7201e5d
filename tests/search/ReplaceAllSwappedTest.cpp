// Replace-all of a word over swapped-out blocks: each block that may hold a hit is loaded once for its
// search and its replacements, and the blocks without one are passed over by their stored bytes. The
// text, the edited-line marks after the run, after its undo and after its redo must be those of the
// same run with every block resident, also for hits across block ends and blocks passed over between
// blocks with hits.
#include <gtest/gtest.h>

#include "../editor/store/UndoRandomRun.h"
#include "../editor/editing/EditTestUtil.h"
#include "search/SearchCommands.h"
#include "ScriptedResponder.h"
#include "search/M_Searchs.h"

namespace {

struct RunDoc : EditDoc {
    TSearch s;
    RunDoc(const std::vector<QString>& blocks, TCharacterCodeType code, const QString& word, const QString& by,
           bool ignoreCase)
        : EditDoc(blocks) {
        c->C_WorkFileCharCode = code;
        c->C_SearchObject = &s;
        s.SearchWord = s.OriginalSearchWord = word;
        s.ReplaceWord = by;
        s.CharacterSearching = !ignoreCase;
        s.ForwardSearching = true;
        s.ReplaceSearching = true;
    }
    ~RunDoc() { c->C_SearchObject = nullptr; }
    TCustomEditor* E() { return ed.get(); }
    void SwapOut() {
        ed->SetCurLineToStrMass();
        for (int32_t i = 0; i < c->C_Lines->Count(); ++i) {
            PStrMass m = c->C_Lines->Get(i);
            if (i != c->C_CurMassIndex && !m->MassStr.isEmpty()) DeleteMassInfo(ed.get(), m);
        }
    }
    // The states before the run, after it, after its undo and after its redo.
    std::vector<std::string> Run(bool swapped, int64_t& count) {
        std::vector<std::string> states;
        ed->SetCurLineToStrMass();
        SetCurCharIndex(E(), 0, 0);
        states.push_back(undorun::Show(undorun::Take(*this)));
        if (swapped) SwapOut();
        count = SearchReplaceAllA(E());
        states.push_back(undorun::Show(undorun::Take(*this)));
        CheckTotals();
        if (swapped) SwapOut();
        Undo(E());
        states.push_back(undorun::Show(undorun::Take(*this)));
        if (swapped) SwapOut();
        Redo(E());
        states.push_back(undorun::Show(undorun::Take(*this)));
        CheckTotals();
        return states;
    }
};

TEST(ReplaceAllSwapped, TheRunOverSwappedBlocksEqualsTheRunOverResidentOnes) {
    // Blocks end at line ends; a hit of "\nab" runs from the end of one into the next.
    const std::vector<QString> blocks = {QStringLiteral("xab\nqqab\n"), QStringLiteral("xx\nab\n"),
                                         QStringLiteral("zzzzzz\n"),     QStringLiteral("zz\nzzzz\n"),
                                         QStringLiteral("yyab\n"),       QStringLiteral("aB y\n"),
                                         QStringLiteral("zzzzzzz\n"),    QStringLiteral("語ab語\n"),
                                         B("end ab")};
    struct Case {
        const char* word;
        const char* by;
        bool ignoreCase;
    };
    const Case cases[] = {{"ab", "Q", false},   {"ab", "XYZ", false}, {"ab", "", false},
                          {"ab", "\n", true},   {"\nab", "+", true},  {"語ab", "ab語", false}};
    for (const TCharacterCodeType code : {ccShift_JIS, ccUTF8, ccUTF16LE_BOM}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string("code ") + std::to_string(int(code)) + ", " + k.word + " by " + k.by);
            ScriptedResponder answers;
            const QString word = QString::fromUtf8(k.word), by = QString::fromUtf8(k.by);
            RunDoc resident(blocks, code, word, by, k.ignoreCase);
            RunDoc swapped(blocks, code, word, by, k.ignoreCase);
            int64_t want = 0, got = 0;
            const std::vector<std::string> a = resident.Run(false, want), b = swapped.Run(true, got);
            EXPECT_GT(want, 0);
            EXPECT_EQ(got, want);
            ASSERT_EQ(a.size(), b.size());
            EXPECT_EQ(b[1], a[1]) << "after the run";
            EXPECT_EQ(b[2], a[0]) << "after the undo";
            EXPECT_EQ(b[3], a[1]) << "after the redo";
            EXPECT_EQ(a[2], a[0]);
            EXPECT_EQ(a[3], a[1]);
            EXPECT_TRUE(answers.Shown.empty());
        }
    }
}

}  // namespace
