// The backtracking matcher: walks the transition graph of a compiled pattern from one start position
// with an explicit backtracking stack; loops run inline with their counters restored on backtracking
// (a trail of changes undone when the stack falls below the height they were made at).
// Invariant: after a failed attempt every group is as before it; the native nesting of runs (look-
// arounds, atomic groups, possessive loops, conditions) is bounded by MaxRunNesting; every run, the
// main walk and each separate one, skips only resumes that failed in that same run.
#pragma once

#include "REMatchState.h"
#include "RENFA.h"
#include "REOptimizer.h"

#include <memory>
#include <vector>

class TMRegExp;

// Thrown through a walk when the owner's stop check answered stop; the search ends without a match.
struct TREStopSignal {};

class TREMatchEngine {
public:
    // Nested runs deeper than this end the search with an error instead of exhausting the native stack.
    static constexpr int MaxRunNesting = 2000;
    // Steps between two calls of the owner's stop check.
    static constexpr int StopCheckInterval = 4096;

    explicit TREMatchEngine(TMRegExp* ARegExp);
    ~TREMatchEngine();
    // Chooses the start-position strategy (after the automaton was built).
    void Optimize() { FOptimizer->Optimize(); }
    // Searches from AStr to the range end with the chosen strategy.
    bool Match(const char16_t* AStr) { return FOptimizer->Match(AStr); }
    // One attempt at AStr; true with the groups set on a match.
    bool MatchEntry(const char16_t* AStr);
    // Walks from NFACode until the run type's end condition holds (true) or every alternative failed.
    bool MatchPrim(TRENFAState*& NFACode, TRENFAState* EndCode, int AType, const char16_t*& AStr,
                   TREBackTrackStack& AStack);
    // A separate run on a private stack: true when EndCode or a match end is reached (type 5: exactly at
    // the look-behind's target). A failed run leaves groups and counters as they were.
    bool MatchSpecial(TRENFAState*& NFACode, TRENFAState* EndCode, const char16_t*& AStr, int AType = 2);
    // Pushes the first alternative from NFACode on whose code can match at AStr.
    void BranchSetup(TRENFAState* NFACode, TREBackTrackStack& AStack, bool IsPushGroup, const char16_t* AStr);
    // Prepares per-pattern flags after compiling (explosion guard use).
    void Prepare();

    TMRegExp* FRegExp;
    TREBackTrackStack FBackTrackStack;
    std::unique_ptr<TRESearchOptimizer> FOptimizer;
    const char16_t* FSkipP = nullptr;
    int FSkipIndex = -1;
    bool FHasSkip = false;
    bool FUseExplosionGuard = true; // off when captures, counters, calls or verbs make a continuation differ
    bool IsRealRegEx = true;

private:
    struct TTrailRec {
        int Height;      // stack count when the change was made
        int Loop;        // loop index, -1 for the whole-match start buffer
        int Depth;
        int Step;
        const char16_t* PrevP;
    };
    std::vector<TTrailRec> FTrail;
    int FNesting = 0;
    int FStepCount = 0;
    int FSpecialDepth = 0;
    uint32_t FRunCount = 0; // numbers the separate runs of a search for the explosion guard
    std::vector<std::unique_ptr<TREBackTrackStack>> FStackPool; // private stacks, one per nesting level
    std::vector<const char16_t*> FTrieEnds;
    std::vector<TRENFAState*> FThenChains;   // sorted: the transitions of alternations a "(*THEN)" returns to
    TRENFAState* FPossessiveEntry = nullptr; // the possessive loop being run as its own greedy walk
    const char16_t* FBehindTarget = nullptr;
    TRENFAState* FRunEndCode = nullptr; // the end transition of the innermost separate run
    TRENFAState* Head(int AState) const;
    void SetStep(int ALoop, int AValue, TREBackTrackStack& AStack);
    void SetPrevP(int ALoop, const char16_t* P, TREBackTrackStack& AStack);
    void SetKeepStart(const char16_t* P, TREBackTrackStack& AStack);
    void Undo(size_t ABase, int AHeight);
    void Clamp(size_t ABase, int AHeight);
    bool Behind(TRENFAState* NFACode, const char16_t* AStr);
    void CheckStop();
};
