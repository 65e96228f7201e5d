/*
 * Compiles small patterns into state automata and checks their structure without running a search:
 * state kinds, transition targets, match lengths and the collected optimisation items. Automaton
 * takes a pattern through parser and compiler and keeps the regex object, from which the tests
 * read everything else. A state number is an index into its state list, and the alternatives at
 * one number are linked through FNext in the order they are tried. Chain and Items turn these
 * structures into text, so an expected automaton can be written as a short string.
 */
#include "RegexTestSupport.h"
#include "RENFA.h"

#include <gtest/gtest.h>

using namespace regextest;
using enum TREOption;

namespace {

// Indexed directly by FKind, so the order must follow the nk constants. A kind added there needs
// its name at the same position here, or Chain and Items print wrong names or read past the end.
const char* const KindNames[] = {
    "Normal",   "Char",    "Empty",      "Star",         "Plus",        "Bound",         "Loop",
    "LoopExit", "LoopEnd", "GroupBegin", "GroupEnd",     "KeepPattern", "Suspend",       "MatchEnd",
    "End",      "GoSub",   "AheadMatch", "AheadNoMatch", "BehindMatch", "BehindNoMatch", "IfMatch",
    "IfThen",   "Callout", "Define",     "Fail",         "Prune",       "Skip",          "Mark",
    "Then",     "Commit",  "Accept",     "Trie",         "Anchor"};

struct Automaton {
    std::unique_ptr<TMRegExp> Re;
    explicit Automaton(const QString& Pattern, TREOptions Options = {}) {
        Re = MakeRegExp(Pattern, Options);
        // The parser and the compiler are gone when the constructor returns, so the tests can rely
        // only on what hangs off Re. Parse has to come first because Compile works from the parser
        // it is handed.
        TREParser parser(Re.get(), Pattern);
        parser.Parse();
        TRENFA nfa(Re.get());
        nfa.Compile(&parser);
    }
    // The kinds of the chain at State, in try order.
    std::string Chain(int State) const {
        std::string r;
        for (TRENFAState* t = Re->FStateList[size_t(State)]; t; t = t->FNext) {
            if (!r.empty()) r += ' ';
            r += KindNames[t->FKind];
        }
        return r;
    }
    // The first state tried at that number. The pointer belongs to the automaton's data, so it
    // must not be used after the Automaton is gone.
    TRENFAState* Head(int State) const { return Re->FStateList[size_t(State)]; }
    TRENFAState* Entry() const { return Head(Re->FEntryState); }
};

TEST(RENFATest, RepeatsAndLoops) {
    Automaton star(u"x*"_qs);
    EXPECT_EQ(star.Chain(star.Re->FEntryState), "Star");
    EXPECT_EQ(star.Entry()->FTransitTo, star.Re->FExitState);
    // 0x7FFF is 32767, the same upper bound the parser's tree shows for an open repeat, as in
    // star{0,32767}.
    EXPECT_EQ(star.Entry()->FMax, 0x7FFF);
    EXPECT_EQ(star.Chain(star.Re->FExitState), "End");
    EXPECT_EQ(star.Re->FLoopState.Count(), 1);

    Automaton quest(u"x?"_qs);
    TRENFAState* loop = quest.Entry();
    ASSERT_EQ(loop->FKind, nkLoop);
    EXPECT_EQ(loop->FMin, 0);
    EXPECT_EQ(loop->FMax, 1);

    Automaton group(u"(ab)*"_qs);
    TRENFAState* l = group.Entry();
    // The loop state has two targets: FTransitTo is the start of the body and FExtendTo its end.
    // The checks below follow both, and would read unrelated states if the entry were of another
    // kind, hence the ASSERT.
    ASSERT_EQ(l->FKind, nkLoop);
    // At the body start the exit is tried before the body; the body end leads back to the start.
    EXPECT_EQ(group.Chain(l->FTransitTo), "LoopExit GroupBegin");
    EXPECT_EQ(group.Head(l->FTransitTo)->FTransitTo, group.Re->FExitState);
    EXPECT_EQ(group.Chain(l->FExtendTo), "LoopEnd");
    EXPECT_EQ(group.Head(l->FExtendTo)->FTransitTo, l->FTransitTo);
    EXPECT_EQ(group.Re->FGroups[1].FGroupBegin->FKind, nkGroupBegin);
    EXPECT_EQ(group.Re->FGroups[1].FGroupEnd->FKind, nkGroupEnd);
    // The length of one pass through "ab"; the star around the group does not change it.
    EXPECT_EQ(group.Re->FGroups[1].FCharLength, (TRETextPosRec{2, 2}));
}

TEST(RENFATest, LengthsOfPatternsAndGroups) {
    struct Case {
        QStringView Pattern;
        int Min;
        // -1 means no upper limit. For a(b|cd)e the shorter branch gives 1+1+1 = 3 and the longer
        // 1+2+1 = 4; (ab){2,} gives 2*2 = 4 and no limit. A back-reference adds 0 to the minimum
        // and removes the limit, so (a)\1 is 1 and -1. Lookarounds add nothing.
        int Max;
    } cases[] = {
        {u"a(b|cd)e", 3, 4},  {u"ab*", 1, -1},    {u"a+", 1, -1},        {u"a{2,3}", 2, 3},
        {u"(ab){2,}", 4, -1}, {u"(?:ab)?", 0, 2}, {u"a(?=bc)", 1, 1},    {u"(?>ab)", 2, 2},
        {u"(a)\\1", 1, -1},   {u"\\R", 1, 2},     {u"(?(1)ab|c)", 1, 2}, {u"a|", 0, 1},
        {u"\\b", 0, 0},
    };
    for (const Case& c : cases) {
        Automaton a(c.Pattern.toString());
        EXPECT_EQ(a.Re->FMinMatchLength, c.Min) << c.Pattern.toString().toStdString();
        EXPECT_EQ(a.Re->FGroups[0].FCharLength.Max, c.Max) << c.Pattern.toString().toStdString();
    }
    Automaton behind(u"(?<=ab|c)x"_qs);
    TRENFAState* b = behind.Entry();
    ASSERT_EQ(b->FKind, nkBehindMatch);
    // The range comes from the alternatives inside the lookbehind: 1 from "c", 2 from "ab".
    EXPECT_EQ(b->FMin, 1);
    EXPECT_EQ(b->FMax, 2);
    // Calls know their group's length before the group is built.
    Automaton sub(u"(?1)(ab)"_qs);
    // The call adds the 2 characters of group 1, which is defined after it, and the group itself
    // adds 2 more.
    EXPECT_EQ(sub.Re->FMinMatchLength, 4);
}

TEST(RENFATest, LiteralAlternativesGoToATrieTriedLast) {
    Automaton a(u"ab|e.f|cd"_qs);
    EXPECT_EQ(a.Chain(a.Re->FEntryState), "Char Trie");
    TRENFAState* trie = a.Entry()->FNext;
    auto* code = static_cast<TRETrieCode*>(trie->FCode);
    ASSERT_EQ(code->FSearch->FCodeList.size(), 2u);
    EXPECT_EQ(static_cast<TRELiteralCode*>(code->FSearch->FCodeList[0])->FStrings, u"ab"_qs);
    EXPECT_EQ(static_cast<TRELiteralCode*>(code->FSearch->FCodeList[1])->FStrings, u"cd"_qs);
    // Counts the alternatives as written, not the states in the entry chain: two of the three
    // share the single Trie state.
    EXPECT_EQ(a.Re->FBranchCount, 3);

    Automaton b(u"ab|e.f"_qs);
    EXPECT_EQ(b.Chain(b.Re->FEntryState), "Char Char"); // no trie: one side has no literal
    EXPECT_EQ(static_cast<TRELiteralCode*>(b.Entry()->FCode)->FStrings, u"ab"_qs);
}

// If ".*x" fails from the start of a line, a later start in that line fails too, so the repeat can
// become an Anchor state. The table shows the entry chain only; where a group or loop comes first,
// the checks after it look one transition deeper.
TEST(RENFATest, LeadingDotStarIsAnchoredOnlyWhereItCannotRunMidLine) {
    struct Case {
        QStringView Pattern;
        const char* EntryChain;
        TREOptions Options = {};
    } cases[] = {
        {u".*x", "Anchor"},      {u"(.*)x", "GroupBegin"}, {u"(?:.*,)*x", "Loop"},
        {u".*x|y", "Star Char"}, {u".*x$", "Star"},        {u"(.*)\\1", "GroupBegin"},
    };
    for (const Case& c : cases) {
        Automaton a(c.Pattern.toString(), c.Options);
        EXPECT_EQ(a.Chain(a.Re->FEntryState), c.EntryChain) << c.Pattern.toString().toStdString();
    }
    Automaton inLoop(u"(?:.*,)*x"_qs);
    const int body = inLoop.Entry()->FTransitTo;
    // The body is entered again in mid-line: on "a,x" the first pass takes "a," and the second
    // starts at offset 2. An anchor here would refuse that pass, so the plain Star has to stay.
    EXPECT_EQ(inLoop.Chain(body), "LoopExit Star");
    Automaton group(u"(.*)x"_qs);
    EXPECT_EQ(group.Chain(group.Entry()->FTransitTo), "Anchor");
}

TEST(RENFATest, ConditionsVerbsAndCalls) {
    Automaton c(u"(?(1)a|b)(x)"_qs);
    TRENFAState* i = c.Entry();
    ASSERT_EQ(i->FKind, nkIfMatch);
    EXPECT_EQ(c.Chain(i->FTransitTo), "Anchor");
    // FExtendTo leads to the end of the condition, and the two branches follow it in the same
    // chain, "then" before "else".
    EXPECT_EQ(c.Chain(i->FExtendTo), "MatchEnd IfThen IfThen");
    Automaton noElse(u"(?(1)a)(x)"_qs);
    // Without an else branch an Empty state takes its place, so a false condition goes on without
    // consuming anything.
    EXPECT_EQ(noElse.Chain(noElse.Entry()->FExtendTo), "MatchEnd IfThen Empty");

    Automaton v(u"a(*THEN)b|c(*ACCEPT)"_qs);
    for (const auto& t : v.Re->FTransitions) {
        if (t->FKind == nkThen) {
            // The target is the state where the alternation starts, which is where its other
            // alternative "c" hangs.
            EXPECT_EQ(t->FExtendTo, v.Re->FEntryState);
        }
        if (t->FKind == nkAccept) {
            EXPECT_EQ(t->FTransitTo, v.Re->FExitState);
        }
    }
    Automaton g(u"(?<n>a)(?&n)(?R)?"_qs);
    int calls = 0;
    for (const auto& t : g.Re->FTransitions)
        if (t->FKind == nkGoSub) {
            EXPECT_TRUE(t->FGroupIndex == 1 || t->FGroupIndex == 0);
            ++calls;
        }
    EXPECT_EQ(calls, 2);
    Automaton atomic(u"(?>a+)b"_qs);
    EXPECT_EQ(atomic.Entry()->FKind, nkSuspend);
    EXPECT_EQ(atomic.Chain(atomic.Entry()->FExtendTo), "MatchEnd");
}

// The optimisation items in the order found ("kind branch: what @min,max"), then the leads, the tail
// literal and the anchor items the collection chooses from them.
std::string Items(const QString& Pattern) {
    const Automaton a(Pattern);
    const TREOptimizeDataCollection& items = a.Re->FOptimizeData;
    // An item without a state prints as "-". Literal text is printed for a Char state only; a
    // state of another kind shows its kind name even if its code is a literal.
    const auto what = [](const TREOptimizeData* d) {
        if (!d->FState) return std::string("-");
        if (auto* lit = dynamic_cast<TRELiteralCode*>(d->FState->FCode); lit && d->FState->FKind == nkChar)
            return lit->FStrings.toStdString();
        return std::string(KindNames[d->FState->FKind]);
    };
    const char* kinds[] = {"normal", "exist", "lead", "tail"};
    std::string r;
    for (const auto& d : items.FList)
        r += std::string(kinds[d->FKind]) + std::to_string(d->FBranchIndex) + ":" + what(d.get()) + "@" +
             std::to_string(d->FOffset.Min) + "," + std::to_string(d->FOffset.Max) + " ";
    r += "| leads";
    for (const TREOptimizeData* d : items.GetLeadCode(a.Re->FBranchCount))
        r += " " + what(d);
    r += " | tail ";
    const TREOptimizeData* tail = items.GetTailCode();
    r += tail ? what(tail) : "none";
    r += " | anchors";
    for (const TREOptimizeData* d : items.GetAnchorCode(a.Re->FBranchCount))
        r += " " + what(d);
    return r;
}

// Offsets are the least and greatest distance from the start, with -1 for no limit. In \d{2}x+yz\w
// the literal "yz" lies at least 2+1 = 3 characters in, and x+ removes the upper limit. Branch 0
// is the main path; top-level alternatives count from 1 starting with the last one written, so
// "xyz" belongs to branch 1 and "abc" to branch 2.
TEST(RENFATest, OptimizeItemsLieOnEveryPathAtTheirOffsets) {
    const struct {
        const char16_t* Pattern;
        const char* Expected;
    } cases[] = {
        // literals of the main path: the lead, the tail, and the places between with their distances
        {u"a(b|cd)e", "lead0:a@0,0 tail0:e@2,3 | leads a | tail e | anchors"},
        {u"\\d{2}x+yz\\w", "lead0:Bound@0,0 normal0:yz@3,-1 | leads Bound | tail none | anchors yz"},
        // one lead and one anchor literal per top-level alternative
        {u"(?:\\d+abc|\\w+xyz)", "lead1:Plus@0,0 tail1:xyz@1,-1 lead2:Plus@0,0 tail2:abc@1,-1 | leads Plus "
                                 "Plus | tail none | anchors xyz abc"},
        // the literal after the alternation lies on every path: it serves alone
        {u"(?:a|b\\d)x\\d", "lead1:b@0,0 lead2:a@0,0 normal0:x@1,2 | leads b a | tail none | anchors x"},
        // an alternative without a lead of its own leaves no leads at all
        {u"(?:(a?|b)|c)", "lead1:c@0,0 lead2:b@0,0 lead2:-@0,0 | leads | tail none | anchors"},
        // an alternation nested in another gives leads only
        {u"(?:x(?:ab|c\\d)|yz)\\d", "lead1:yz@0,0 lead2:x@0,0 | leads yz x | tail none | anchors"},
        // nothing optional, looked around or after an accept is collected
        {u"(?:abc)?x(?=yz)\\d", "normal0:x@0,3 | leads | tail none | anchors x"},
        {u"a(*ACCEPT)bc", "| leads | tail none | anchors"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Items(QString::fromUtf16(c.Pattern)), c.Expected)
            << QString::fromUtf16(c.Pattern).toStdString();
}

} // namespace
