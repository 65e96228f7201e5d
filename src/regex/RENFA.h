// The automaton of a compiled pattern: per state a chain of transitions (TRENFAState), the one added
// last tried first. Invariant: FTransitTo and FExtendTo are state numbers of the owner's FStateList.
// (The transitions and their kinds are declared here; the builder that makes them comes with it.)
#pragma once

#include "RECodes.h"

#include <cstdint>
#include <vector>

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

// ---- the builder

class TMRegExp;
class TREParser;
class TRETrieCode;
struct TRETextPosRec;

// Turns the parser's tree into the owner's transition graph, computes the length range of every group
// and of the pattern. Lives only while a pattern compiles.
class TRENFA {
public:
    explicit TRENFA(TMRegExp* ARegExp);
    // Replaces the owner's graph by the one of AParser's tree; sets FMinMatchLength and group lengths.
    void Compile(TREParser* AParser);

    bool IsRealRegEx = true;

private:
    struct TREBranchState {
        int FState;
        TRETrieCode* FCode;
        bool FOutermost;
    };
    struct TGen {
        bool Optional;
        bool Collect;
    };
    struct TSavedState {
        int Entry;
        int Exit;
    };
    TMRegExp* FRegExp;
    TREParser* FParser = nullptr;
    int FBEntryState = -1;
    int FBExitState = -1;
    std::vector<TREBranchState> FBranchStack;
    int FBranchNo = 0;
    bool FHasAccept = false;
    bool FInSecondBranch = false;
    bool FInBranch = false;
    std::vector<int> FGroupNest; // groups being built, innermost last

    int GetNumber();
    TRENFAState* AddTransition(TRENFAKind AKind, int AFrom, int ATo, TRECode* ACode = nullptr);
    TSavedState PushState(int AEntry, int AExit, int ANewEntry, int ANewExit);
    void PopState(const TSavedState& Saved);
    void Generate(TRECode* ACode, int Z, int S, TRETextPosRec& Len, TGen G);
    void GenerateCode(TRECode* ACode, int Z, int S, TRETextPosRec& Len, TGen G);
    TRETextPosRec CalculateGroupLength(TRECode* ACode);
};

// The start-of-line test the builder puts before a leading ".*": it also holds where the current
// search started, so a search from the middle of a line still finds a match beginning there.
class TREImplicitLineHeadCode : public TRELineHeadCode {
public:
    using TRELineHeadCode::TRELineHeadCode;
    bool Holds(const char16_t* P) override { return P == FRegExp->FSearchStartP || TRELineHeadCode::Holds(P); }
};
