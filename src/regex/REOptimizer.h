// The search optimiser: repeat kinds rewritten where no backtracking can help, and the start-position
// strategy chosen from the optimisation items the automaton builder collected: the transitions every
// match begins with (lead literal, lead trie, line tops, lead map or lead codes) and the literals every
// match passes (one anchor literal, or one per top-level alternative searched together).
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
class TRETrieSearch;
class TRECharClassCode;
class TREMatchEngine;

enum TREOptimizeDataKind : uint8_t {
    odkNormal,
    odkExist,
    odkLead,
    odkTail,
    odkLineHead,
    odkLineTail,
    odkTextHead,
    odkTextTail
};

// One place a match passes: a transition at a known distance from the match start.
struct TREOptimizeData {
    TRENFAState* FState = nullptr; // none: an alternative that begins with nothing to test
    TRETextPosRec FOffset;         // characters from the match start to the transition (-1 unknown)
    TREOptimizeDataKind FKind = odkNormal;
    int FBranchIndex = 0; // the top-level alternative it belongs to, 0 outside
    bool IsRealRegEx = true;
};

// The optimisation items of one compiled pattern, in the order the builder found them. A lead item
// is tested at the match start; every other item lies on every path through its alternative.
class TREOptimizeDataCollection {
  public:
    // Appends an item; returns it.
    TREOptimizeData* Add(TRENFAState* AState, TRETextPosRec AOffset, TREOptimizeDataKind AKind, int ABranch);
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    // Number of lead items (those without a transition included).
    int LeadCount() const;
    // The lead items, or none when one of them has no transition or an alternative has none.
    std::vector<TREOptimizeData*> GetLeadCode(int ABranchCount) const;
    // The longest tail literal outside the alternatives, nullptr none.
    TREOptimizeData* GetTailCode() const;
    // The best item outside the alternatives, or one best item per alternative (then the outside one).
    std::vector<TREOptimizeData*> GetAnchorCode(int ABranchCount) const;

    std::vector<std::unique_ptr<TREOptimizeData>> FList;
    bool IsRealRegEx = true;
};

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
    // Whether the transition after a simple-lazy loop can match from AStr on; stores the first
    // position where it does as the loop's FMatchP (nullptr when it needs no search).
    bool PreMatchLoopNext(int ALoopIndex, TRENFAState* NFACode, const char16_t* AStr);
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
    std::unique_ptr<TRETrieSearch> FACSearch; // the anchor literals of lcmFixedBranch / lcmVariableBranch
    TRECharClassCode* FLeadMap = nullptr;
    bool FLeadTable[0x80] = {}; // the lead map's ASCII part, read inline
    bool FLeadNonASCII = false; // whether the lead map may hold a character from U+0080
    TRETextPosRec FLeadCharOffset;
    TRETextPosRec FAnchorOffset;

private:
    void OptimizeLoop();
    void SetupLeadStrings();
    void SetupPreMatchStrings();
    void SetupLeadMatch(TRELeadCharMode ANewMode);
    void SetupAnchor(TRELiteralCode* ALiteral, TRETextPosRec AOffset);
    bool HasVerbs() const;
    // The next hit of the anchor literal (or of any anchor literal) from S, nullptr none.
    const char16_t* NextAnchorHit(const char16_t* S, const char16_t* End);
    bool CreateLeadMap(TRECharClassCode* AClass, TRENFAState* AChain, int ADepth);
    bool AddMap(TRECharClassCode* AClass, TRECode* ACode);
    bool IsLeadMatch(const char16_t* AStr);
    bool Try(const char16_t* P);
    const char16_t* Back(const char16_t* P, int N, const char16_t* Limit) const;
    const char16_t* NextChar(const char16_t* P) const;
    TRENFAState* Head(int AState) const;
    struct TLoopFind {
        const char16_t* FromP = nullptr;  // where the search for the code after the loop started
        const char16_t* FoundP = nullptr; // the first place from there where it matches, nullptr none
    };
    std::vector<TLoopFind> FLoopFinds; // per loop, for the current search
    bool FEnabled = true;
    bool FHasFolding = false;
    bool FHasAccept = false;
};
