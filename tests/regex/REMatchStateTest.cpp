/*
 * Tests the bookkeeping of a match without compiling or running a pattern: captures, the backtrack
 * stack, the call and group stacks, and the loop counters. States are made by hand and serve
 * mainly as addresses to recognise. Captures are pointers into the text, so each text must outlive
 * the groups that point into it, and FTextTopP must be set before positions are read from them.
 */
#include "M_MRegExp.h"
#include "RENFA.h"

#include <gtest/gtest.h>

namespace {

TEST(REMatchStateTest, GroupsAndNames) {
    TMRegExp re;
    const QString text = u"abcdef"_qs;
    re.FTextTopP = QStringView(text).utf16();
    TGroupCollection& g = re.FGroups;
    // A new collection already holds entry 0, so the first added group gets number 1.
    EXPECT_EQ(g.Count(), 1);
    EXPECT_EQ(g.Add(u"n"_qs), 1);
    EXPECT_EQ(g.Add(u"n"_qs), 2);
    EXPECT_EQ(g.Add(QString()), 3);
    // Two groups of one name on the two sides of an alternation: the second one matched.
    TRENFAState begin1, begin2;
    begin1.FKind = begin2.FKind = nkGroupBegin;
    begin1.FGroupIndex = 1;
    begin2.FGroupIndex = 2;
    begin1.FNext = &begin2;
    g[1].FGroupBegin = &begin1;
    g[2].FGroupBegin = &begin2;
    g.CheckSameGroupName();
    EXPECT_EQ(g[1].FSameGroup, 2);
    g[2].SetStartP(re.FTextTopP + 2);
    g[2].SetEndP(re.FTextTopP + 4);
    // Lookup by name prefers the group that matched. Group 1 has the same name but no capture, so
    // the address of group 2 is expected.
    EXPECT_EQ(&g.Names(u"n"_qs), &g[2]);
    EXPECT_EQ(g.Names(u"n"_qs).Strings(), u"cd"_qs);
    // Positions count from 1: a start at offset 2 gives 3, and the end at offset 4 gives length 2.
    EXPECT_EQ(g[2].Index(), 3);
    EXPECT_EQ(g[2].Length(), 2);
    EXPECT_EQ(g.IndexOfName(u"n"_qs), 1);
    EXPECT_EQ(g.IndexOfMatchedName(u"n"_qs), 2);
    EXPECT_EQ(g.EnumIndexOfName(u"n"_qs), (std::vector<int>{1, 2}));
    EXPECT_TRUE(g.IsDuplicateGroupName(u"n"_qs));
    // Zero means no capture; it cannot be confused with a position, as those start at 1.
    EXPECT_EQ(g[1].Index(), 0);
    try {
        g.Items(-1);
        FAIL();
    } catch (const EMRegExpRuntime& e) {
        EXPECT_EQ(e.Message, QStringLiteral("グループ番号<-1>は範囲を越えています"));
    }
    try {
        g.Names(u"zz"_qs);
        FAIL();
    } catch (const EMRegExpRuntime& e) {
        EXPECT_EQ(e.Message, QStringLiteral("グループ名<zz>は存在しません"));
    }
    // A start is kept until the group ends; the buffered start then becomes the start.
    TGroup& h = g[3];
    h.SetStartP(re.FTextTopP);
    h.SetStartP(re.FTextTopP + 1);
    EXPECT_EQ(h.FStartP, re.FTextTopP);
    // The starts were set at offsets 0 and 1. Closing at 3 uses the later one and gives "bc"; the
    // earlier one would have given "abc".
    h.SetEndP(re.FTextTopP + 3);
    EXPECT_EQ(h.Strings(), u"bc"_qs);
    EXPECT_EQ(TGroupCollection::HashOf(QString()), 0);
    EXPECT_LT(TGroupCollection::HashOf(u"name"_qs), 15);
}

TEST(REMatchStateTest, BackTrackStackGrowsAndRestoresGroups) {
    TMRegExp re;
    re.FGroups.Add(QString());
    const QString text = u"abcdef"_qs;
    const char16_t* t = QStringView(text).utf16();
    re.FTextTopP = t;
    TREBackTrackStack s(&re, false);
    EXPECT_EQ(s.Size(), 128);
    TRENFAState state;
    std::vector<int> sizes;
    for (int i = 0; i < 1000; ++i) {
        s.Push(&state, t, false);
        if (sizes.empty() || sizes.back() != s.Size()) sizes.push_back(s.Size());
    }
    // The stack grows by 128 entries up to 512 and by a quarter from there: 512 + 128 = 640, 640 +
    // 160 = 800, 800 + 200 = 1000.
    EXPECT_EQ(sizes, (std::vector<int>{128, 256, 384, 512, 640, 800, 1000}));
    EXPECT_EQ(s.Count(), 1000);
    s.Clear();
    EXPECT_EQ(s.Count(), 0);

    TGroup& g = re.FGroups[1];
    g.SetStartP(t);
    g.SetEndP(t + 1);
    // True stores the captures with the entry. The group holds "a" now and is moved to "cd" below,
    // so the later pop has something to restore.
    s.Push(&state, t + 1, true);
    g.SetStartP(t + 2);
    g.SetEndP(t + 4);
    s.Push(nullptr, t + 4, false);
    TRENFAState* code = nullptr;
    const char16_t* p = nullptr;
    s.Pop(code, p); // an entry without transition is accepted as it is
    EXPECT_EQ(code, nullptr);
    EXPECT_EQ(p, t + 4);
    s.Pop(code, p);
    EXPECT_EQ(code, &state);
    EXPECT_EQ(p, t + 1);
    EXPECT_EQ(g.Strings(), u"a"_qs); // restored from the saved copy
    // Popping an empty stack is allowed and gives a null state, the same as an entry pushed
    // without one.
    s.Pop(code, p);
    EXPECT_EQ(code, nullptr);
}

TEST(REMatchStateTest, ExplosionGuardSkipsTriedLoops) {
    TMRegExp re;
    re.FInputString = u"abc"_qs;
    re.FTextTopP = QStringView(re.FInputString).utf16();
    re.ClearMatchExplosionState();
    TREBackTrackStack s(&re, true);
    TRENFAState star, chr;
    star.FKind = nkStar;
    chr.FKind = nkChar;
    // Entries come back last in, first out. The character state lies at the bottom so that there
    // is something to return once the second of the two equal loop entries is skipped.
    s.Push(&chr, re.FTextTopP, false);
    s.Push(&star, re.FTextTopP + 1, false);
    s.Push(&star, re.FTextTopP + 1, false);
    TRENFAState* code = nullptr;
    const char16_t* p = nullptr;
    s.Pop(code, p);
    EXPECT_EQ(code, &star);
    s.Pop(code, p); // the same loop at the same place was tried: skipped
    EXPECT_EQ(code, &chr);
    EXPECT_EQ(p, re.FTextTopP);
}

TEST(REMatchStateTest, CallStacksAndLoopCounters) {
    TMRegExp re;
    re.FGroups.Add(QString());
    TREGoSubStack& sub = re.FSubStack;
    EXPECT_EQ(sub.Index(), -1);
    sub.Push(1, nullptr, nullptr);
    sub.Push(2, nullptr, nullptr);
    EXPECT_EQ(sub.GroupIndex(), 2);
    // Setting the index cuts the stack back: the entry for group 2 is dropped and group 1 is on
    // top again.
    sub.SetIndex(0);
    EXPECT_EQ(sub.Count(), 1);
    EXPECT_EQ(sub.GroupIndex(), 1);

    const QString text = u"xy"_qs;
    const char16_t* t = QStringView(text).utf16();
    TREGroupStack& gs = re.FGroupStack;
    re.FGroups[1].SetStartP(t);
    re.FGroups[1].SetEndP(t + 1);
    gs.Push(re.FGroups);
    // Clearing the live group shows that the stack kept a copy, which the pop writes back.
    re.FGroups[1].Reset();
    gs.Pop(re.FGroups);
    EXPECT_TRUE(re.FGroups[1].FSuccess);

    TRELoopStateList& loops = re.FLoopState;
    loops.Add(nullptr);
    loops[0].Up();
    loops[0].Up();
    // A push starts a fresh count for a nested run: the step falls from 2 to 0, and the pop brings
    // back 2 in spite of the Up in between.
    loops.Push();
    EXPECT_EQ(loops[0].Step(), 0);
    loops[0].Up();
    loops.Pop();
    EXPECT_EQ(loops[0].Step(), 2);
    loops.SetLoopIndex(0);
    EXPECT_EQ(loops[0].NestLevel(), 1);
    // Reset clears the nest level and the step together, so no count carries over.
    loops.Reset();
    EXPECT_EQ(loops[0].NestLevel(), 0);
    EXPECT_EQ(loops[0].Step(), 0);
}

} // namespace
