/*
 * Runs a compiled pattern against the text as a backtracking matcher over a graph of states, where
 * FNext links alternatives and FTransitTo leads to what follows. Prepare decides once per pattern
 * whether failed resumes may be remembered, and has to run before MatchEntry, which makes one
 * attempt at one start position. MatchPrim is the interpreter loop; it saves untried alternatives
 * on a backtrack stack and calls MatchSpecial to run look-arounds, atomic groups, conditions and
 * possessive loops on a stack of their own. Loop counters and the kept match start live in the
 * shared regex object, so a trail of old values tied to stack heights puts them back on
 * backtracking.
 */
#include "REMatchEngine.h"

#include "M_MRegExp.h"
#include "RECodes.h"

#include <algorithm>

namespace {

// A loop maximum at or above this value counts as no upper limit.
constexpr int Unbounded = 0x7FFF;

inline bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Steps over one code point without splitting a surrogate pair. With D83D DE00 at P, the result is
// P + 2 when End is P + 2 or later, but P + 1 when End is P + 1, since the second half then lies
// outside the range.
inline const char16_t* NextCharP(const char16_t* P, const char16_t* End) {
    return P + 1 < End && IsHigh(P[0]) && IsLow(P[1]) ? P + 2 : P + 1;
}

// The mirror of NextCharP: a pair is taken whole only when both units lie at or after Top. The
// caller makes sure that P is beyond Top.
inline const char16_t* PrevCharP(const char16_t* P, const char16_t* Top) {
    return P - 1 > Top && IsLow(P[-1]) && IsHigh(P[-2]) ? P - 2 : P - 1;
}

// Counts one level of native nesting for as long as it lives.
struct TNestGuard {
    // A reference to the engine's counter, so the destructor lowers it on every way out, a thrown
    // stop signal included.
    int& Level;
    explicit TNestGuard(int& L) : Level(L) { ++Level; }
    ~TNestGuard() { --Level; }
};

} // namespace

TREMatchEngine::TREMatchEngine(TMRegExp* ARegExp)
    : FRegExp(ARegExp), FBackTrackStack(ARegExp, true),
      FOptimizer(std::make_unique<TRESearchOptimizer>(ARegExp, this)), IsRealRegEx(ARegExp->IsRealRegEx) {}

TREMatchEngine::~TREMatchEngine() = default;

// Turns a state number into the first state of its chain of alternatives. A number out of range,
// negative ones included, gives null, which MatchPrim takes as a failure and backtracks.
TRENFAState* TREMatchEngine::Head(int AState) const {
    const auto& list = FRegExp->FStateList;
    return AState >= 0 && size_t(AState) < list.size() ? list[size_t(AState)] : nullptr;
}

// The memo of failed resumes is keyed by transition and position alone. It is valid only if
// nothing else influences the outcome, so captured text, calls, verbs, callouts, conditions and
// counted loops each turn it off.
void TREMatchEngine::Prepare() {
    const TMRegExp& re = *FRegExp;
    bool guard = !re.FHasReference && !re.FHasGoSub;
    for (const auto& t : re.FTransitions) {
        switch (t->FKind) {
        case nkPrune:
        case nkSkip:
        case nkMark:
        case nkThen:
        case nkCommit:
        case nkAccept:
        case nkKeepPattern:
        case nkGoSub:
        case nkCallout:
        case nkIfMatch: guard = false; break;
        // With FMin 0 or 1 and no upper limit, or with FMax 1, the guard stays on. A loop of 2 to
        // 5 fails the first test, one of 0 to 3 the second.
        case nkLoop:
            // A continuation inside a loop depends on its counter unless any count from the first on may end it.
            if (t->FMin > 1 || (t->FMax != 1 && t->FMax < Unbounded)) guard = false;
            break;
        case nkNormal:
            if (dynamic_cast<TREReferenceCode*>(t->FCode)) guard = false;
            break;
        default: break;
        }
    }
    FUseExplosionGuard = guard;
    FBackTrackStack.FCheckMatchExplosion = guard;
    // Holds every state of each alternation that a THEN verb refers to, not just the first,
    // because BranchSetup is called with the rest of a chain as well. It must be sorted, since
    // BranchSetup looks states up by binary search.
    FThenChains.clear();
    for (const auto& t : re.FTransitions)
        if (t->FKind == nkThen && t->FExtendTo >= 0)
            for (TRENFAState* c = Head(t->FExtendTo); c; c = c->FNext)
                FThenChains.push_back(c);
    std::sort(FThenChains.begin(), FThenChains.end());
}

// Asks the callback only once every StopCheckInterval steps to keep the main loop cheap. The
// signal is thrown, so it leaves all nested runs at once.
void TREMatchEngine::CheckStop() {
    if (++FStepCount < StopCheckInterval) return;
    FStepCount = 0;
    if (FRegExp->FOnStopCheck && FRegExp->FOnStopCheck()) throw TREStopSignal{};
}

// ---- trail of loop counters and the kept match start, undone on backtracking

void TREMatchEngine::SetStep(int ALoop, int AValue, TREBackTrackStack& AStack) {
    // The record holds the old values and the stack count at the time of the change. Undo reverts
    // it once the stack has fallen below that count: a change made with 3 entries survives a pop
    // from 4 to 3 and is undone by the pop to 2.
    TRELoopStateItem& item = FRegExp->FLoopState[ALoop];
    FTrail.push_back({AStack.Count(), ALoop, item.NestLevel(), item.Step(), item.FPrevP});
    item.Step() = AValue;
}

// FPrevP is where the current iteration began; nkLoopExit compares it with the position reached to
// recognise an empty iteration.
void TREMatchEngine::SetPrevP(int ALoop, const char16_t* P, TREBackTrackStack& AStack) {
    TRELoopStateItem& item = FRegExp->FLoopState[ALoop];
    FTrail.push_back({AStack.Count(), ALoop, item.NestLevel(), item.Step(), item.FPrevP});
    item.FPrevP = P;
}

void TREMatchEngine::SetKeepStart(const char16_t* P, TREBackTrackStack& AStack) {
    TGroup& g = FRegExp->FGroups[0];
    // Loop -1 marks a record of group 0's start instead of a loop, with the old start kept in
    // PrevP.
    FTrail.push_back({AStack.Count(), -1, 0, 0, g.FStartPBuf});
    g.SetStartP(P);
}

// Goes from newest to oldest, so a counter changed several times ends at its oldest value. It
// stops at ABase, which keeps records of the enclosing runs untouched, and at the first record low
// enough, which relies on heights never decreasing within a run.
void TREMatchEngine::Undo(size_t ABase, int AHeight) {
    while (FTrail.size() > ABase && FTrail.back().Height > AHeight) {
        const TTrailRec& r = FTrail.back();
        if (r.Loop < 0) {
            FRegExp->FGroups[0].FStartPBuf = r.PrevP;
        } else {
            TRELoopStateItem& item = FRegExp->FLoopState[r.Loop];
            // The step belongs to one nesting level of the loop state; if that level no longer
            // exists, there is nothing to put back.
            if (size_t(r.Depth) < item.FState.size()) item.FState[size_t(r.Depth)] = r.Step;
            item.FPrevP = r.PrevP;
        }
        FTrail.pop_back();
    }
}

// Needed after a verb drops stack entries. Suppose a record has height 4 and the stack is emptied:
// if one new entry were pushed and popped, the count would be 0 and Undo would revert a change
// made before that entry. Lowered to 0, the record stays in force.
void TREMatchEngine::Clamp(size_t ABase, int AHeight) {
    for (size_t i = ABase; i < FTrail.size(); ++i)
        if (FTrail[i].Height > AHeight) FTrail[i].Height = AHeight;
}

// ---- one attempt

bool TREMatchEngine::MatchEntry(const char16_t* AStr) {
    // Everything an earlier attempt left behind is reset first, because captures, loop counters
    // and skip requests are shared through the regex object and this engine. FHasSkip and FSkipP
    // keep their values after the return.
    TMRegExp& re = *FRegExp;
    re.FGroups.Reset();
    if (re.FHasGoSub) {
        re.FSubStack.Clear();
        re.FGroupStack.Clear();
    }
    re.FLoopState.Reset();
    FBackTrackStack.Clear();
    FTrail.clear();
    FNesting = 0;
    FSpecialDepth = 0;
    FHasSkip = false;
    FSkipP = nullptr;
    FSkipIndex = -1;
    TRENFAState* code = Head(re.FEntryState);
    re.FGroups[0].SetStartP(AStr);
    // The stored start is 1-based: an attempt at offset 4 gives 5.
    re.FStartMatch = static_cast<int>(AStr - re.FTextTopP) + 1;
    const char16_t* s = AStr;
    // Type 0 with no end state means that only nkEnd can finish the run successfully.
    const bool result = MatchPrim(code, nullptr, 0, s, FBackTrackStack);
    if (!result) {
        re.FLastRegErrorIndex = re.FLastRegMarkIndex;
        // Every resume of the failed attempt failed; later start positions skip them.
        if (FBackTrackStack.FCheckMatchExplosion) FBackTrackStack.Settle(-1);
    }
    FBackTrackStack.Clear();
    return result;
}

// Saves the first alternative, from NFACode on, that can match at AStr. One entry is enough, since
// MatchPrim calls this again with the remaining siblings when it resumes that entry. For single
// characters a, b and c at a "c", the first two are passed over and only the third is pushed.
void TREMatchEngine::BranchSetup(TRENFAState* NFACode, TREBackTrackStack& AStack, bool IsPushGroup,
                                 const char16_t* AStr) {
    int len = 0;
    TRENFAState* const first = NFACode;
    for (; NFACode; NFACode = NFACode->FNext) {
        // The end of a separate run is reached whatever its code would say, so it is never filtered.
        if ((NFACode->FKind == nkChar || NFACode->FKind == nkNormal) && NFACode != FRunEndCode) {
            if (!NFACode->FCode->IsEqual(AStr, len)) continue;
        }
        AStack.Push(NFACode, AStr, IsPushGroup && FRegExp->FGroups.Count() > 1);
        return;
    }
    // "(*THEN)" pops back to the next alternative of its alternation: one always waits on the stack
    // (the last, which then fails at once), or the verb would pop past the alternation's start.
    if (first && !FThenChains.empty() && std::binary_search(FThenChains.begin(), FThenChains.end(), first)) {
        TRENFAState* last = first;
        while (last->FNext)
            last = last->FNext;
        AStack.Push(last, AStr, IsPushGroup && FRegExp->FGroups.Count() > 1);
    }
}

// Runs a part of the pattern to its first success and then drops its stack, so the caller can
// never backtrack into it. On success AStr is the end reached and the captures stay; on failure
// captures, loop counters and kept start return to their values at entry.
bool TREMatchEngine::MatchSpecial(TRENFAState*& NFACode, TRENFAState* EndCode, const char16_t*& AStr, int AType) {
    TGroupCollection& groups = FRegExp->FGroups;
    std::vector<TREGroupSaved> saved(size_t(groups.Count()));
    for (int i = 0; i < groups.Count(); ++i) saved[size_t(i)] = groups[i].Saved();
    // One stack per nesting depth, created on first need and reused later. The pool holds
    // pointers, so the reference taken here stays valid when a nested run enlarges the pool.
    if (size_t(FSpecialDepth) >= FStackPool.size())
        FStackPool.push_back(std::make_unique<TREBackTrackStack>(FRegExp, false));
    TREBackTrackStack& stack = *FStackPool[size_t(FSpecialDepth)];
    stack.Clear();
    // The run remembers the resumes that failed in it; another run of the same body (another position,
    // another call) starts afresh.
    stack.FCheckMatchExplosion = FUseExplosionGuard;
    // Passes over 0, so no run here gets the id 0.
    if (++FRunCount == 0) ++FRunCount;
    stack.FRunId = FRunCount;
    ++FSpecialDepth;
    const size_t trailBase = FTrail.size();
    bool result;
    try {
        result = MatchPrim(NFACode, EndCode, AType, AStr, stack);
    } catch (...) {
        --FSpecialDepth;
        throw;
    }
    --FSpecialDepth;
    stack.Clear();
    if (!result) {
        // Recorded heights are 0 or more, so -1 reverts everything this run changed, including
        // what was recorded on an empty stack.
        Undo(trailBase, -1);
        for (int i = 0; i < groups.Count(); ++i) groups[i].Restore(saved[size_t(i)]);
    }
    FTrail.resize(std::min(FTrail.size(), trailBase));
    return result;
}

// Tries a look-behind from the farthest start to the nearest, counting in code points. With FMin
// 1, FMax 3 and only two characters before AStr, it starts 2 back, then 1 back, then gives up. A
// negative FMax stands for exactly FMin characters.
bool TREMatchEngine::Behind(TRENFAState* NFACode, const char16_t* AStr) {
    const TMRegExp& re = *FRegExp;
    const int minC = std::max(0, NFACode->FMin);
    const int maxC = NFACode->FMax < 0 ? minC : NFACode->FMax;
    const int want = minC == maxC ? minC : maxC;
    const char16_t* p = AStr;
    int avail = 0;
    while (avail < want && p > re.FMatchTopP) {
        p = PrevCharP(p, re.FMatchTopP);
        ++avail;
    }
    if (avail < minC) return false;
    TRENFAState* endCode = Head(NFACode->FExtendTo);
    const char16_t* savedTarget = FBehindTarget;
    for (;;) {
        TRENFAState* code = Head(NFACode->FTransitTo);
        const char16_t* q = p;
        // Type 5 accepts only a run that ends exactly here. It is set anew for each start, and the
        // former value returns afterwards for an enclosing look-behind.
        FBehindTarget = AStr;
        const bool ok = MatchSpecial(code, endCode, q, 5);
        FBehindTarget = savedTarget;
        if (ok) return true;
        if (avail <= minC || p >= AStr) return false;
        p = NextCharP(p, AStr);
        --avail;
    }
}

// A null NFACode is the signal to backtrack throughout: each case sets either the next state or
// null, and the run fails when null meets an empty stack. Type 0 is the main run; types 2 and up
// also end at EndCode or any nkMatchEnd, and type 5 must in addition end at the look-behind's
// target.
bool TREMatchEngine::MatchPrim(TRENFAState*& NFACode, TRENFAState* EndCode, int AType, const char16_t*& AStr,
                               TREBackTrackStack& AStack) {
    // Each MatchSpecial is a native recursion, so the depth is limited before deeply nested
    // constructs can exhaust the thread's stack.
    TNestGuard nest(FNesting);
    if (FNesting > MaxRunNesting)
        FRegExp->Error(QStringLiteral("照合の入れ子が深すぎるため検索を中止しました"));
    TMRegExp& re = *FRegExp;
    const size_t trailBase = FTrail.size();
    const char16_t* behindTarget = FBehindTarget;
    // A possessive loop run on its own starts at its own transition, whose siblings are not its business.
    TRENFAState* const noAlternative = FPossessiveEntry == NFACode ? NFACode : nullptr;
    // A nested run overwrites FRunEndCode. The destructor hands the old value back on return or
    // throw, so BranchSetup again recognises the end of the enclosing run.
    struct TRunEnd {
        TRENFAState*& Slot;
        TRENFAState* Saved;
        ~TRunEnd() { Slot = Saved; }
    } runEnd{FRunEndCode, FRunEndCode};
    FRunEndCode = AType >= 2 ? EndCode : nullptr;
    int len = 0;

    for (;;) {
        if (!NFACode) {
            // Backtrack: resume the most recent alternative of this run.
            if (AStack.Count() == 0) return false;
            // The entry pushed by nkGoSub has a null state; popping it just leads to another pop.
            // Undo comes after the pop because it compares with the count that remains.
            AStack.Pop(NFACode, AStr);
            Undo(trailBase, AStack.Count());
            // Every resume point is checked (the stack itself checks only repeats and empties): a
            // continuation that failed once from the same transition and position fails again.
            if (NFACode && AStack.FCheckMatchExplosion) {
                const TRENFAKind k = NFACode->FKind;
                const bool checked = k == nkEmpty || k == nkStar || k == nkPlus || k == nkBound || k == nkLoop;
                if (!checked && AStack.Tried(NFACode, AStr)) NFACode = nullptr;
            }
            continue;
        }
        CheckStop();
        const TRENFAKind kind = NFACode->FKind;
        if (AType >= 2 && (NFACode == EndCode || kind == nkMatchEnd)) {
            if (AType == 5 && AStr != behindTarget) {
                // Ending at the wrong place is not final: another alternative or repeat count may
                // still end at the target.
                NFACode = nullptr;
                continue;
            }
            return true;
        }
        // Siblings are saved before the state runs, while AStr is still the position they must
        // start from. For nkLoopExit, FNext is the loop body and not an alternative, so that case
        // handles it itself.
        if (NFACode->FNext && kind != nkLoopExit && NFACode != noAlternative)
            BranchSetup(NFACode->FNext, AStack, true, AStr);
        TRENFAState* const t = NFACode;
        switch (kind) {
        case nkChar:
            if (AStr < re.FMatchEndP && t->FCode->IsEqual(AStr, len)) {
                AStr += len;
                NFACode = Head(t->FTransitTo);
            } else {
                NFACode = nullptr;
            }
            break;
        case nkTrie: {
            TRETrieSearch* trie = t->FCode->GetTrieSearch();
            if (AStr >= re.FMatchEndP || !trie) {
                NFACode = nullptr;
                break;
            }
            // The trie has its own end limit, which must match the current search range before it
            // is asked.
            trie->FMatchEndP = re.FMatchEndP;
            FTrieEnds.clear();
            trie->ClearMatchList();
            for (const char16_t* s = AStr; trie->IsMatch(s);) {
                FTrieEnds.push_back(trie->FEndP);
                if (trie->MatchCount() <= 0) break;
            }
            if (FTrieEnds.empty()) {
                NFACode = nullptr;
                break;
            }
            TRENFAState* next = Head(t->FTransitTo);
            // The later candidates wait on the stack, the next one in order on top.
            for (size_t i = FTrieEnds.size(); i-- > 1;)
                if (next) AStack.Push(next, FTrieEnds[i], re.FGroups.Count() > 1);
            // With three ends found, the third and then the second are pushed and the run goes on
            // from the first.
            AStr = FTrieEnds[0];
            NFACode = next;
            break;
        }
        case nkNormal:
        case nkCallout:
        case nkAnchor:
            // Unlike nkChar, these are also asked at the end of the text, where a zero-length
            // match can still succeed.
            if (t->FCode->IsEqual(AStr, len)) {
                AStr += len;
                NFACode = Head(t->FTransitTo);
            } else {
                NFACode = nullptr;
            }
            break;
        case nkEmpty:
        case nkIfThen: NFACode = Head(t->FTransitTo); break;
        case nkStar:
        case nkPlus:
        case nkBound: {
            // ExecRepeat moves AStr to the end of the repeats; p keeps the start, both to restore
            // it on failure and to find the shorter ends.
            const char16_t* p = AStr;
            TRECode* code = t->FCode;
            const bool ok = kind == nkBound ? code->ExecRepeat(AStr, t->FMin, t->FMax)
                                            : code->ExecRepeat(AStr, kind == nkStar);
            if (!ok) {
                AStr = p;
                NFACode = nullptr;
                break;
            }
            TRENFAState* next = Head(t->FTransitTo);
            if (t->FMatchKind == lkPossessive) {
                NFACode = next;
                break;
            }
            const int minCount = kind == nkStar ? 0 : kind == nkPlus ? 1 : t->FMin;
            const bool oneChar = t->FMatchKind == lkAny || t->FOneCharStep;
            // Every shorter end, shortest first, so backtracking gives back one repeat at a time.
            if (oneChar) {
                // For 2 to 4 repeats over "aaaa" from offset 0, p first moves to 2, then offsets 2
                // and 3 are offered to BranchSetup. The run continues at 4, and backtracking goes
                // to 3 and then 2.
                for (int i = 0; i < minCount; ++i) p = NextCharP(p, AStr);
                for (; p < AStr; p = NextCharP(p, AStr)) BranchSetup(next, AStack, true, p);
            } else {
                // Repeats may differ in length here, so each is measured again with IsEqual. A
                // zero length ends the walk, which would otherwise never advance.
                for (int i = 0; i < minCount && p < AStr; ++i) {
                    if (!code->IsEqual(p, len) || len == 0) break;
                    p += len;
                }
                while (p < AStr) {
                    BranchSetup(next, AStack, true, p);
                    if (!code->IsEqual(p, len) || len == 0) break;
                    p += len;
                }
            }
            NFACode = next;
            break;
        }
        case nkLoop: {
            const int li = t->FLoopIndex;
            TRENFAState* exitCode = Head(t->FTransitTo);
            TRENFAState* after = exitCode ? Head(exitCode->FTransitTo) : nullptr;
            // The nested run starts at this same state; FPossessiveEntry equal to t makes it take
            // the ordinary path below instead of nesting again.
            if (t->FMatchKind == lkPossessive && FPossessiveEntry != t) {
                // The greedy loop run once on its own; its choices are not revisited.
                TRENFAState* saved = FPossessiveEntry;
                FPossessiveEntry = t;
                TRENFAState* code = t;
                const char16_t* q = AStr;
                bool ok;
                try {
                    ok = MatchSpecial(code, after, q, 2);
                } catch (...) {
                    FPossessiveEntry = saved;
                    throw;
                }
                FPossessiveEntry = saved;
                if (ok) {
                    AStr = q;
                    NFACode = after;
                } else {
                    NFACode = nullptr;
                }
                break;
            }
            // The reset goes through the trail, so when this loop sits inside another,
            // backtracking into an earlier outer iteration brings back the count it had there. A
            // null FPrevP means that no iteration has begun.
            SetStep(li, 0, AStack);
            SetPrevP(li, nullptr, AStack);
            NFACode = exitCode;
            break;
        }
        case nkLoopExit: {
            const int li = t->FLoopIndex;
            TRELoopStateItem& item = re.FLoopState[li];
            // The number of iterations completed so far; from it and the position the state
            // decides whether to leave, iterate or fail.
            const int step = item.Step();
            // Back at the loop after an iteration that consumed something: what follows depends on the
            // place alone (the memo's rule), so when an earlier attempt came here, it failed from here.
            if (AType == 0 && AStack.FCheckMatchExplosion && step > 0 && item.FPrevP && item.FPrevP != AStr &&
                re.IsAlreadyTried(t, AStr)) {
                NFACode = nullptr;
                break;
            }
            TRENFAState* after = Head(t->FTransitTo);
            TRENFAState* body = t->FNext;
            const bool canExit = step >= t->FMin;
            // An empty iteration ends the loop only when the minimum is met. With FMin 3 and a
            // body that matches nothing, steps 0, 1 and 2 still iterate, and at step 3 only the
            // exit remains.
            const bool canIter = body && (t->FMax >= Unbounded || step < t->FMax) &&
                                 !(canExit && step > 0 && item.FPrevP == AStr);
            const bool lazy = t->FMatchKind == lkReluctant || t->FMatchKind == lkSimpleReluctant;
            if (canExit && t->FMatchKind == lkSimpleReluctant) {
                // What follows the loop matches nowhere ahead: no later exit can succeed either.
                if (!FOptimizer->PreMatchLoopNext(li, after, AStr)) {
                    NFACode = nullptr;
                    break;
                }
                // If the following part is found at offset 7 and the loop stands at 2, no exit is
                // saved at the stops before 7.
                const char16_t* found = item.FMatchP;
                if (canIter && found && AStr < found) {
                    // Not there yet: one more iteration without trying the exit here.
                    SetPrevP(li, AStr, AStack);
                    NFACode = body;
                    break;
                }
            }
            if (canIter && canExit) {
                // Has to come before BranchSetup: recorded at count 3, the change survives the pop
                // from 4 back to 3, so the resumed alternative still sees where the iteration
                // began.
                SetPrevP(li, AStr, AStack);
                if (lazy) {
                    BranchSetup(body, AStack, true, AStr);
                    NFACode = after;
                } else {
                    BranchSetup(after, AStack, true, AStr);
                    NFACode = body;
                }
            } else if (canIter) {
                SetPrevP(li, AStr, AStack);
                NFACode = body;
            } else if (canExit) {
                NFACode = after;
            } else {
                NFACode = nullptr;
            }
            break;
        }
        case nkLoopEnd: {
            const int li = t->FLoopIndex;
            SetStep(li, re.FLoopState[li].Step() + 1, AStack);
            NFACode = Head(t->FTransitTo);
            break;
        }
        case nkGroupBegin:
            re.FGroups[t->FGroupIndex].SetStartP(AStr);
            NFACode = Head(t->FTransitTo);
            break;
        case nkGroupEnd:
            // This is the return from a subroutine call, not an ordinary group end, so the group's
            // end is not set. Captures go back to the caller's and the call's loop counters are
            // dropped. NextCode is read first, as the frame is popped last.
            if (re.FHasGoSub && re.FSubStack.Count() > 0 && re.FSubStack.Peek().EndCode == t) {
                NFACode = re.FSubStack.Peek().NextCode;
                re.FGroupStack.Pop(re.FGroups);
                re.FLoopState.Pop();
                re.FSubStack.Pop();
            } else {
                re.FGroups[t->FGroupIndex].SetEndP(AStr);
                NFACode = Head(t->FTransitTo);
            }
            break;
        case nkKeepPattern:
            SetKeepStart(AStr, AStack);
            NFACode = Head(t->FTransitTo);
            break;
        case nkSuspend: {
            // An atomic group: once the body has matched, its remaining choices are gone and
            // matching resumes behind its end state.
            TRENFAState* code = Head(t->FTransitTo);
            TRENFAState* endCode = Head(t->FExtendTo);
            const char16_t* q = AStr;
            if (MatchSpecial(code, endCode, q, 2)) {
                AStr = q;
                NFACode = endCode ? Head(endCode->FTransitTo) : nullptr;
            } else {
                NFACode = nullptr;
            }
            break;
        }
        case nkMatchEnd: NFACode = nullptr; break;
        case nkEnd:
            // A call of the whole pattern has the exit state as its end, so reaching it returns to
            // the caller instead of finishing the match.
            if (re.FHasGoSub && re.FSubStack.Count() > 0 && re.FSubStack.Peek().EndCode == t) {
                NFACode = re.FSubStack.Peek().NextCode;
                re.FGroupStack.Pop(re.FGroups);
                re.FLoopState.Pop();
                re.FSubStack.Pop();
                break;
            }
            if (AType == 0) {
                re.FGroups[0].SetEndP(AStr);
                return true;
            }
            if (AType == 5 && AStr != behindTarget) {
                NFACode = nullptr;
                break;
            }
            return true;
        case nkGoSub: {
            const int g = t->FGroupIndex;
            TRENFAState* start = nullptr;
            TRENFAState* endCode = nullptr;
            // Group 0 calls the whole pattern. Other calls start behind the group's begin state,
            // so they do not set its start.
            if (g == 0) {
                start = Head(re.FEntryState);
                endCode = Head(re.FExitState);
            } else if (g > 0 && g < re.FGroups.Count() && re.FGroups[g].FGroupBegin) {
                start = Head(re.FGroups[g].FGroupBegin->FTransitTo);
                endCode = re.FGroups[g].FGroupEnd;
            }
            if (!start || !endCode) {
                NFACode = nullptr;
                break;
            }
            if (g != 0) AStack.Push(nullptr, nullptr, false);
            re.FSubStack.Push(g, endCode, Head(t->FTransitTo));
            re.FGroupStack.Push(re.FGroups);
            re.FLoopState.Push();
            NFACode = start;
            break;
        }
        case nkAheadMatch:
        case nkAheadNoMatch: {
            TRENFAState* code = Head(t->FTransitTo);
            TRENFAState* endCode = Head(t->FExtendTo);
            // The run moves only this copy; AStr stays put, so a look-ahead consumes nothing.
            const char16_t* q = AStr;
            bool ok = MatchSpecial(code, endCode, q, 2);
            if (kind == nkAheadNoMatch) {
                if (ok) {
                    // What a negative look-ahead matched is not kept.
                    ok = false;
                } else {
                    ok = true;
                }
            }
            NFACode = ok && endCode ? Head(endCode->FTransitTo) : nullptr;
            break;
        }
        case nkBehindMatch:
        case nkBehindNoMatch: {
            bool ok = Behind(t, AStr);
            if (kind == nkBehindNoMatch) ok = !ok;
            TRENFAState* endCode = Head(t->FExtendTo);
            NFACode = ok && endCode ? Head(endCode->FTransitTo) : nullptr;
            break;
        }
        case nkIfMatch: {
            TRENFAState* code = Head(t->FTransitTo);
            TRENFAState* matchEnd = Head(t->FExtendTo);
            const char16_t* q = AStr;
            const bool ok = MatchSpecial(code, matchEnd, q, 2);
            // The branches hang on the condition's end state: its FNext is the branch for success
            // and the next one that for failure. Without a second branch, a failed condition
            // backtracks.
            TRENFAState* thenCode = matchEnd ? matchEnd->FNext : nullptr;
            TRENFAState* elseCode = thenCode ? thenCode->FNext : nullptr;
            TRENFAState* branch = ok ? thenCode : elseCode;
            NFACode = branch ? Head(branch->FTransitTo) : nullptr;
            break;
        }
        // Jumps past the definitions, so they are not matched in sequence.
        case nkDefine: NFACode = Head(t->FExtendTo); break;
        case nkFail: NFACode = nullptr; break;
        case nkPrune:
            // With no choices left, a later failure in this run ends it. The trail is clamped
            // along with the stack here and in the other verbs.
            AStack.Clear();
            Clamp(trailBase, 0);
            if (t->FGroupIndex >= 0) re.FLastRegMarkIndex = t->FGroupIndex;
            NFACode = Head(t->FTransitTo);
            break;
        case nkSkip:
            // Without a name the waiting choices are dropped, and FSkipP reports the position
            // reached here.
            if (t->FGroupIndex < 0) {
                AStack.Clear();
                Clamp(trailBase, 0);
            } else {
                FSkipIndex = t->FGroupIndex;
                re.FLastRegMarkIndex = t->FGroupIndex;
            }
            FSkipP = AStr;
            FHasSkip = true;
            NFACode = Head(t->FTransitTo);
            break;
        case nkMark:
            if (t->FGroupIndex >= 0 && t->FGroupIndex == FSkipIndex) {
                AStack.Clear();
                Clamp(trailBase, 0);
                FSkipP = AStr;
            } else if (t->FGroupIndex >= 0) {
                re.FLastRegMarkIndex = t->FGroupIndex;
            }
            NFACode = Head(t->FTransitTo);
            break;
        case nkThen:
            // Outside an alternation every choice goes; inside one, Remove is given the head of
            // the alternation, and the trail is lowered to the count that is left.
            if (t->FExtendTo < 0) {
                AStack.Clear();
            } else {
                AStack.Remove(Head(t->FExtendTo));
            }
            Clamp(trailBase, AStack.Count());
            if (t->FGroupIndex >= 0) re.FLastRegMarkIndex = t->FGroupIndex;
            NFACode = Head(t->FTransitTo);
            break;
        case nkCommit:
            AStack.Clear();
            Clamp(trailBase, 0);
            if (t->FGroupIndex >= 0) re.FLastRegMarkIndex = t->FGroupIndex;
            // The skip position is the end of the search range, unlike nkPrune, which sets none.
            FSkipP = re.FMatchEndP;
            FHasSkip = true;
            NFACode = Head(t->FTransitTo);
            break;
        case nkAccept:
            // Groups still open are closed at the current position, so their text up to here
            // counts as captured.
            for (int i = 1; i < re.FGroups.Count(); ++i) {
                TGroup& g = re.FGroups[i];
                if (g.FStartPBuf && !g.FEndP) g.SetEndP(AStr);
            }
            if (re.FHasGoSub && re.FSubStack.Count() > 0) {
                AStack.RemoveGoSub(re.FSubStack.Index());
                Clamp(trailBase, AStack.Count());
                // Inside a call only the call is accepted: going to its end state takes the normal
                // return path, and the caller continues after the call.
                NFACode = re.FSubStack.Peek().EndCode;
            } else {
                AStack.Clear();
                Clamp(trailBase, 0);
                NFACode = Head(t->FTransitTo);
            }
            break;
        default: NFACode = nullptr; break;
        }
    }
}
