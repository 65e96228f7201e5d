// The search optimiser: repeat kinds rewritten where no backtracking can help, and the start-position
// strategy read off the transition graph: the transitions every match begins with (lead literal,
// lead trie, line tops, lead map or lead codes) and a literal every match passes (anchor literal).
// Invariant: a strategy only skips start positions at which no match can begin, so every strategy
// finds exactly the matches that trying every position finds.
#pragma once

#include "REMatchState.h"
#include "RENFA.h"

#include <memory>
#include <vector>

class TMRegExp;
class TRECode;
class TRELiteralCode;
class TRETrieCode;
class TRECharClassCode;
class TREMatchEngine;

enum TRELeadCharMode : uint8_t {
    lcmNone, lcmFirstLiteral, lcmFirstBranch, lcmSimple, lcmTextTop, lcmLineTop, lcmHasLead, lcmLeadMap,
    lcmFixedAnchor, lcmVariableAnchor, lcmFixedBranch, lcmVariableBranch, lcmAhoCrasick
};

// Chooses and runs the start-position strategy of one compiled pattern.
class TRESearchOptimizer {
public:
    TRESearchOptimizer(TMRegExp* ARegExp, TREMatchEngine* AEngine);
    ~TRESearchOptimizer();
    // Rewrites repeat kinds and chooses the strategy from the owner's optimisation items.
    void Optimize();
    // Searches from AStr to the range end; true with the owner's groups set on a match.
    bool Match(const char16_t* AStr);
    // With false, the next Optimize chooses lcmNone (every position is tried), so strategies can be
    // checked against it.
    void SetEnabled(bool AValue) { FEnabled = AValue; }
    TRELeadCharMode LeadCharMode() const { return FLeadCharMode; }

    TMRegExp* FRegExp;
    TREMatchEngine* FEngine;
    TRELeadCharMode FLeadCharMode = lcmNone;
    TRELeadCharMode FFilterMode = lcmNone; // the filter IsLeadMatch: none, lead codes or lead map
    std::vector<TRENFAState*> FLeadCode;
    TRELiteralCode* FLeadStrings = nullptr;
    TRETrieCode* FLeadTrie = nullptr;
    TRELiteralCode* FAnchorStrings = nullptr;
    TRECharClassCode* FLeadMap = nullptr;
    TRETextPosRec FLeadCharOffset;
    TRETextPosRec FAnchorOffset;

private:
    void OptimizeLoop();
    void SetupLeadStrings();
    void SetupPreMatchStrings();
    void SetupLeadMatch(TRELeadCharMode ANewMode);
    bool FirstLeaves(TRENFAState* AChain, std::vector<TRENFAState*>& ALeaves, int ADepth) const;
    bool CreateLeadMap();
    bool AddMap(TRECharClassCode* AClass, TRECode* ACode);
    bool IsLeadMatch(const char16_t* AStr);
    bool Try(const char16_t* P);
    const char16_t* Back(const char16_t* P, int N, const char16_t* Limit) const;
    const char16_t* NextChar(const char16_t* P) const;
    TRENFAState* Head(int AState) const;
    bool FEnabled = true;
    bool FHasFolding = false;
    bool FHasAccept = false;
};
