// The automaton of a compiled pattern and its builder: per state a chain of transitions
// (TRENFAState), the one added last tried first; TRENFA turns the parser's tree into it and computes
// the character lengths of groups and of the whole pattern. Invariant: FTransitTo and FExtendTo are
// state numbers of the owner's FStateList (or -1), and every transition is owned by the owner.
#pragma once

#include "REMatchState.h"

#include <cstdint>
#include <vector>

class TRECode;
class TREBinCode;
class TREParser;
class TRETrieCode;
class TMRegExp;
enum TREOptimizeDataKind : uint8_t;

enum TRENFAKind : uint8_t {
    nkNormal,
    nkChar,
    nkEmpty,
    nkStar,
    nkPlus,
    nkBound,
    nkLoop,
    nkLoopExit,
    nkLoopEnd,
    nkGroupBegin,
    nkGroupEnd,
    nkKeepPattern,
    nkSuspend,
    nkMatchEnd,
    nkEnd,
    nkGoSub,
    nkAheadMatch,
    nkAheadNoMatch,
    nkBehindMatch,
    nkBehindNoMatch,
    nkIfMatch,
    nkIfThen,
    nkCallout,
    nkDefine,
    nkFail,
    nkPrune,
    nkSkip,
    nkMark,
    nkThen,
    nkCommit,
    nkAccept,
    nkTrie,
    nkAnchor
};

enum TRELoopKind : uint8_t {
    lkNone,
    lkGreedy,
    lkReluctant,
    lkSimpleReluctant,
    lkPossessive,
    lkAny,
    lkCombiningSequence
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
    bool FOneCharStep = false; // a repeat whose code matches exactly one character that is no literal
};

// An alternation being built: the state it starts at and the trie of its literal alternatives.
struct TREBranchState {
    int FState;
    TRETrieCode* FCode;
};

// The alternations open while the automaton is built, the innermost on top.
class TREBranchStateStack {
  public:
    void Push(int AState, TRETrieCode* ACode) { FList.push_back({AState, ACode}); }
    void Pop() { FList.pop_back(); }
    const TREBranchState& Peek() const { return FList.back(); }
    bool Empty() const { return FList.empty(); }
    int Count() const { return static_cast<int>(FList.size()); }
    void Clear() { FList.clear(); }

  private:
    std::vector<TREBranchState> FList;
};

// A text-length range in characters with -1 for unknown or unbounded; sums with -1 stay -1.
TRETextPosRec AddLength(TRETextPosRec A, TRETextPosRec B);

class TRENFA {
  public:
    explicit TRENFA(TMRegExp* ARegExp) : FRegExp(ARegExp) {}
    // Builds the owner's automaton from the parser's tree (the owner's FCode).
    void Compile(TREParser* AParser);

    TMRegExp* FRegExp;
    TREParser* FParser = nullptr;
    int FBEntryState = -1; // entry of the innermost construct being built
    int FBExitState = -1;  // exit of the innermost construct being built
    std::vector<std::pair<int, int>> FStateStack;
    TREBranchStateStack FBranchStack;
    int FGroupCount = 0;
    int FBranchNumber = 0;
    int FClosedDepth = 0; // loop bodies, look-arounds, atomic groups and conditions being built
    int FJoinDepth = 0;   // groups being built that a back-reference or call reads
    bool FHasAccept = false;
    bool FInSecondBranch = false;
    bool FInBranch = false;
    bool IsRealRegEx = true;

  private:
    struct TContext {
        int Group;
        bool Optional;
        bool Collect = true;      // false inside look-arounds, conditions and define groups
        bool Nested = false;      // an alternative of an alternation inside another one
        TRETextPosRec Base{0, 0}; // characters from the match start to the construct's start
    };
    // Appends an empty state; returns its number.
    int GetNumber();
    // Puts a new transition at the head of From's chain; returns it.
    TRENFAState* AddTransition(int From, int To, TRENFAKind Kind, TRECode* Code = nullptr);
    void PushState(int Entry, int Exit, int NewEntry, int NewExit);
    void PopState();
    void GenerateStateList(TRECode* Code, int Z, int S, const TContext& Ctx, TRETextPosRec& Len);
    void GenerateUnion(TREBinCode* Node, int Z, int S, const TContext& Ctx, TRETextPosRec& Len);
    void GenerateLeaf(TRECode* Code, int Z, int S, const TContext& Ctx, TRETextPosRec& Len);
    // Whether optimisation items may be collected here (every match passes this place).
    bool CanCollect(const TContext& Ctx) const;
    // Lead at the construct entry, tail at its exit, otherwise normal.
    TREOptimizeDataKind GetAnchorKind(int Z, int S) const;
    // Records an optimisation item at Len characters into the construct.
    void AddOptimizeData(TRENFAState* T, TREOptimizeDataKind AKind, const TContext& Ctx, TRETextPosRec Len);
    // A context for a construct that starts Len characters into this one.
    static TContext Inner(const TContext& Ctx, TRETextPosRec Len);
    // The length range of a tree, storing each group's range.
    TRETextPosRec CalculateGroupLength(TRECode* Code);
    bool HasLiteral(TRECode* Code) const;
};
