// The automaton of a compiled pattern: per state a chain of transitions (TRENFAState), the one added
// last tried first. Invariant: FTransitTo and FExtendTo are state numbers of the owner's FStateList.
// (The transitions and their kinds are declared here; the builder that makes them comes with it.)
#pragma once

#include <cstdint>

class TRECode;

enum TRENFAKind : uint8_t {
    nkNormal, nkChar, nkEmpty, nkStar, nkPlus, nkBound, nkLoop, nkLoopExit, nkLoopEnd, nkGroupBegin,
    nkGroupEnd, nkKeepPattern, nkSuspend, nkMatchEnd, nkEnd, nkGoSub, nkAheadMatch, nkAheadNoMatch,
    nkBehindMatch, nkBehindNoMatch, nkIfMatch, nkIfThen, nkCallout, nkDefine, nkFail, nkPrune, nkSkip,
    nkMark, nkThen, nkCommit, nkAccept, nkTrie, nkAnchor
};

enum TRELoopKind : uint8_t {
    lkNone, lkGreedy, lkReluctant, lkSimpleReluctant, lkPossessive, lkAny, lkCombiningSequence
};

// One transition leaving a state.
struct TRENFAState {
    TRENFAKind FKind = nkNormal;
    TRECode* FCode = nullptr;
    int FTransitTo = -1;
    TRENFAState* FNext = nullptr;
    int FGroupIndex = 0;
    int FMin = 0;
    int FMax = 0;
    TRELoopKind FMatchKind = lkNone;
    int FExtendTo = -1;
    int FLoopIndex = -1;
    int FBranchIndex = 0;
};
