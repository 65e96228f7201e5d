/*
 * Chooses how a search jumps to start positions worth trying, and runs that search. Optimize
 * rewrites repeat kinds in the state list, then derives FLeadCharMode from what a match begins
 * with; if that gives no direct search, it looks for a literal further inside the match, the
 * anchor. Match switches on the mode and hands candidate positions to the engine through Try,
 * reading FSkipP and FHasSkip afterwards to learn whether a verb moved the next start. When a
 * variable anchor takes over, the former lead mode lives on in FFilterMode, which IsLeadMatch
 * applies to candidates. The chosen strategy holds raw pointers into the owner's states and codes,
 * so Optimize has to run again whenever those are rebuilt.
 */
#include "REOptimizer.h"

#include "M_MRegExp.h"
#include "RECodes.h"
#include "REMatchEngine.h"

#include <algorithm>

namespace {

// A surrogate pair is a high unit followed by a low one: U+1F600 is D83D DE00. NextChar, Back and
// the lead map scan use both tests so that a start position does not fall between the halves.
inline bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A code with one of these options can match characters other than those it spells. AddMap
// therefore refuses it, and Optimize records it in FHasFolding for the whole pattern.
bool HasFoldingOptions(const TRECode* C) {
    return C->FOptions.Contains(TREOption::roIgnoreCase) || C->FOptions.Contains(TREOption::roIgnoreWidth) ||
           C->FOptions.Contains(TREOption::roIgnoreKana);
}

// Returns nullptr for anything that cannot be searched as text: no item, no state, another kind of
// transition, a code that is not a literal, or an empty literal. A returned literal thus has
// FLength > 0.
TRELiteralCode* LiteralOf(const TREOptimizeData* D) {
    if (!D || !D->FState || (D->FState->FKind != nkChar && D->FState->FKind != nkBound)) return nullptr;
    auto* lit = dynamic_cast<TRELiteralCode*>(D->FState->FCode);
    return lit && lit->FLength > 0 ? lit : nullptr;
}

// An ASCII letter, digit or underscore: a common first character, so a poorer anchor.
bool CommonFirst(const TRELiteralCode* L) {
    const char16_t c = char16_t(L->FSubP[0] & 0xFF);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether Newcomer is a better anchor than Kept.
bool BetterAnchor(const TREOptimizeData* Kept, const TREOptimizeData* Newcomer) {
    // A newcomer with a known distance replaces an item with an unknown one whatever their texts
    // are, because known distances allow the fixed anchor modes, which try few starts per hit.
    if (Kept->FOffset.Min < 0 && Newcomer->FOffset.Min >= 0) return true;
    const TRELiteralCode* k = LiteralOf(Kept);
    const TRELiteralCode* n = LiteralOf(Newcomer);
    // Greater length wins, but so does an uncommon first character against a common one, even when
    // the newcomer is shorter: with "abc" kept, "-" replaces it, since 'a' is common and '-' is
    // not. On a tie the earlier item stays.
    if (k && n) return n->FLength > k->FLength || (CommonFirst(k) && !CommonFirst(n));
    return n != nullptr;
}

} // namespace

// ---- optimisation items

TREOptimizeData* TREOptimizeDataCollection::Add(TRENFAState* AState, TRETextPosRec AOffset,
                                                TREOptimizeDataKind AKind, int ABranch) {
    auto d = std::make_unique<TREOptimizeData>();
    d->FState = AState;
    d->FOffset = AOffset;
    d->FKind = AKind;
    d->FBranchIndex = ABranch;
    FList.push_back(std::move(d));
    // The list owns the item through a unique_ptr, so this raw pointer stays valid while the
    // vector grows and dies with Clear or the collection.
    return FList.back().get();
}

int TREOptimizeDataCollection::LeadCount() const {
    return static_cast<int>(
        std::count_if(FList.begin(), FList.end(), [](const auto& d) { return d->FKind == odkLead; }));
}

std::vector<TREOptimizeData*> TREOptimizeDataCollection::GetLeadCode(int ABranchCount) const {
    std::vector<TREOptimizeData*> r;
    std::vector<bool> seen(size_t(ABranchCount) + 1, false);
    for (const auto& d : FList) {
        if (d->FKind != odkLead) continue;
        // One alternative that can begin with nothing to test admits every position, so the other
        // lead items are worthless as a restriction and the result is empty.
        if (!d->FState) return {};
        r.push_back(d.get());
        if (d->FBranchIndex >= 0 && d->FBranchIndex <= ABranchCount) seen[size_t(d->FBranchIndex)] = true;
    }
    // A lead item of branch 0 covers all alternatives; without one, each alternative needs its
    // own. With three alternatives and leads for 1 and 3, b = 2 is unseen and the result is empty,
    // because a match through alternative 2 could start where no lead item matches.
    if (ABranchCount > 0 && !seen[0])
        for (int b = 1; b <= ABranchCount; ++b)
            if (!seen[size_t(b)]) return {};
    return r;
}

TREOptimizeData* TREOptimizeDataCollection::GetTailCode() const {
    TREOptimizeData* best = nullptr;
    for (const auto& d : FList) {
        // A tail inside an alternative is not on every path through the pattern; GetAnchorCode
        // takes it as a candidate for that alternative instead.
        if (d->FKind != odkTail || d->FBranchIndex != 0) continue;
        const TRELiteralCode* lit = LiteralOf(d.get());
        // best is set only to items that have a literal, which is why LiteralOf(best) can be
        // dereferenced. Of equal lengths the first found stays.
        if (lit && (!best || lit->FLength > LiteralOf(best)->FLength)) best = d.get();
    }
    return best;
}

std::vector<TREOptimizeData*> TREOptimizeDataCollection::GetAnchorCode(int ABranchCount) const {
    // Slot 0 holds the best item outside the alternatives, slot b the best one of alternative b.
    std::vector<TREOptimizeData*> kept(size_t(std::max(ABranchCount, 0)) + 1, nullptr);
    for (const auto& d : FList) {
        const bool usable =
            d->FKind == odkNormal || d->FKind == odkExist || (d->FKind == odkTail && d->FBranchIndex != 0);
        if (!usable || !d->FState || d->FBranchIndex < 0 || d->FBranchIndex > ABranchCount) continue;
        TREOptimizeData*& k = kept[size_t(d->FBranchIndex)];
        if (!k || BetterAnchor(k, d.get())) k = d.get();
    }
    if (ABranchCount <= 0)
        return kept[0] ? std::vector<TREOptimizeData*>{kept[0]} : std::vector<TREOptimizeData*>{};
    std::vector<TREOptimizeData*> r;
    for (int b = 1; b <= ABranchCount; ++b) {
        if (!kept[size_t(b)]) {
            // An alternative without an item of its own: only a place outside the alternatives serves.
            return kept[0] ? std::vector<TREOptimizeData*>{kept[0]} : std::vector<TREOptimizeData*>{};
        }
        r.push_back(kept[size_t(b)]);
    }
    // The outside item is added to the branch items, not put in their place: the caller searches
    // for all of them at once, so its distance also widens the common offset range.
    if (kept[0]) r.push_back(kept[0]);
    return r;
}

// ---- the optimiser

TRESearchOptimizer::TRESearchOptimizer(TMRegExp* ARegExp, TREMatchEngine* AEngine)
    : FRegExp(ARegExp), FEngine(AEngine) {}

TRESearchOptimizer::~TRESearchOptimizer() = default;

// A state number indexes FStateList, whose entry is the first transition of a chain linked by
// FNext. A number out of range gives nullptr, so callers can follow FTransitTo and test just the
// result.
TRENFAState* TRESearchOptimizer::Head(int AState) const {
    const auto& list = FRegExp->FStateList;
    return AState >= 0 && size_t(AState) < list.size() ? list[size_t(AState)] : nullptr;
}

// Advances one character, two units for a complete surrogate pair. P + 1 is compared with the end
// first, so a high unit standing last in the range counts as one character and nothing beyond is
// read.
const char16_t* TRESearchOptimizer::NextChar(const char16_t* P) const {
    const char16_t* end = FRegExp->FMatchEndP;
    return P + 1 < end && IsHigh(P[0]) && IsLow(P[1]) ? P + 2 : P + 1;
}

// Steps back N characters, not units, and gives nullptr when Limit is reached too early. With
// units a, D83D, DE00, b and P at b, N = 2 ends at a: the first step crosses the pair, the second
// the a. For N <= 0 the result is P.
const char16_t* TRESearchOptimizer::Back(const char16_t* P, int N, const char16_t* Limit) const {
    for (int i = 0; i < N; ++i) {
        if (P <= Limit) return nullptr;
        P = P - 1 > Limit && IsLow(P[-1]) && IsHigh(P[-2]) ? P - 2 : P - 1;
    }
    return P;
}

void TRESearchOptimizer::Optimize() {
    // Optimize can run again on the same object, and the setup steps return early in many places,
    // so whatever they leave unset has to mean "no strategy". lcmNone makes Match try every
    // position.
    FLeadCharMode = lcmNone;
    FFilterMode = lcmNone;
    FLeadCode.clear();
    FLeadStrings = nullptr;
    FLeadTrie = nullptr;
    FAnchorStrings = nullptr;
    FACSearch.reset();
    FLeadMap = nullptr;
    FLeadCharOffset = {0, 0};
    FAnchorOffset = {0, 0};
    FHasFolding = false;
    for (const auto& c : FRegExp->FCodeList)
        if (HasFoldingOptions(c.get())) FHasFolding = true;
    // An accept verb ends a match early: the pattern's shortest length says nothing then.
    FHasAccept = false;
    for (const auto& t : FRegExp->FTransitions)
        if (t->FKind == nkAccept) FHasAccept = true;
    // This runs even with FEnabled false; just the choice of a strategy is left out, so a
    // comparison run works on the same rewritten repeats.
    OptimizeLoop();
    if (!FEnabled) return;
    SetupLeadStrings();
    // A literal, a trie, text tops or line tops already lead straight to candidates and are kept.
    // The other modes test position by position, so an anchor search may replace them.
    if (FLeadCharMode == lcmNone || FLeadCharMode == lcmHasLead || FLeadCharMode == lcmLeadMap) SetupPreMatchStrings();
    // When SetupPreMatchStrings took an anchor it has already moved the lead mode into
    // FFilterMode; this line handles the case where it left the mode alone.
    if (FLeadCharMode == lcmHasLead || FLeadCharMode == lcmLeadMap) FFilterMode = FLeadCharMode;
}

void TRESearchOptimizer::OptimizeLoop() {
    TMRegExp& re = *FRegExp;
    for (auto& item : re.FLoopState.FItems) {
        TRENFAState* t = item->FNFACode;
        if (!t) continue;
        if (t->FKind == nkStar || t->FKind == nkPlus || t->FKind == nkBound) {
            if (t->FMatchKind != lkGreedy && t->FMatchKind != lkAny) continue;
            // With another transition in the same state, or with calls, after which a group end
            // may continue elsewhere, the repeat is not surely the last thing matched, so it must
            // keep the ability to give back.
            if (re.FHasGoSub || t->FNext) continue;
            // Nothing after the repeat but group ends and the pattern end: giving back cannot help.
            TRENFAState* n = Head(t->FTransitTo);
            while (n && !n->FNext && (n->FKind == nkGroupEnd || n->FKind == nkGroupBegin)) n = Head(n->FTransitTo);
            // For "x(a+)" the walk goes from the repeat over the group end to nkEnd, and the
            // repeat becomes possessive. For "a+b" it stops at the transition for b, and the
            // repeat stays as it was.
            if (n && !n->FNext && n->FKind == nkEnd) t->FMatchKind = lkPossessive;
        } else if (t->FKind == nkLoop && t->FMatchKind == lkReluctant) {
            // What follows a loop is two hops away: the loop's FTransitTo leads to its exit
            // transition, and that one's FTransitTo to the next code.
            TRENFAState* exitCode = Head(t->FTransitTo);
            TRENFAState* n = exitCode ? Head(exitCode->FTransitTo) : nullptr;
            // A single literal or simple class after the loop can be searched for directly, which
            // is what PreMatchLoopNext does. For "(ab)*?c" it can look for the next c instead of
            // testing after each round.
            if (n && !n->FNext && n->FCode &&
                (dynamic_cast<TRELiteralCode*>(n->FCode) ||
                 (dynamic_cast<TRECharClassCode*>(n->FCode) &&
                  static_cast<TRECharClassCode*>(n->FCode)->SimpleClass())))
                t->FMatchKind = lkSimpleReluctant;
        }
    }
}

void TRESearchOptimizer::SetupLeadStrings() {
    TMRegExp& re = *FRegExp;
    // With calls in the pattern FLeadCode stays empty and the mode stays lcmNone;
    // SetupPreMatchStrings makes the same refusal.
    if (re.FHasGoSub) return;
    for (TREOptimizeData* d : re.FOptimizeData.GetLeadCode(re.FBranchCount))
        FLeadCode.push_back(d->FState);
    TRENFAState* entry = Head(re.FEntryState);
    if (FLeadCode.size() == 1) {
        TRENFAState* t = FLeadCode[0];
        TRENFAState* after = Head(t->FTransitTo);
        // True when the literal or trie is the whole pattern: the entry's sole transition, leading
        // straight to the end, with group 0 alone. A hit is then already the match and Match skips
        // the engine. "(abc)" fails the test because its FGroups.Count() is 2.
        const bool whole = entry == t && !t->FNext && after && after->FKind == nkEnd && !after->FNext &&
                           re.FGroups.Count() == 1;
        if (t->FKind == nkChar) {
            if (auto* lit = dynamic_cast<TRELiteralCode*>(t->FCode); lit && lit->FLength > 0) {
                FLeadStrings = lit;
                FLeadCharMode = whole ? lcmSimple : lcmFirstLiteral;
                return;
            }
        } else if (t->FKind == nkTrie) {
            FLeadTrie = static_cast<TRETrieCode*>(t->FCode);
            FLeadCharMode = whole ? lcmAhoCrasick : lcmFirstBranch;
            return;
        }
    }
    if (!FLeadCode.empty()) {
        // A mix of line and text heads still counts as allLine, since the text start is also a
        // line start. allHead additionally needs every line head to be without roMultiLine,
        // because a multi-line head can match further on.
        bool allLine = true, allHead = true;
        for (TRENFAState* t : FLeadCode) {
            const bool line = t->FKind == nkAnchor && dynamic_cast<TRELineHeadCode*>(t->FCode);
            const bool text = t->FKind == nkAnchor && dynamic_cast<TRETextHeadCode*>(t->FCode);
            if (!line && !text) allLine = allHead = false;
            if (line && t->FCode->FOptions.Contains(TREOption::roMultiLine)) allHead = false;
        }
        if (allHead) {
            FLeadCharMode = lcmTextTop;
            return;
        }
        if (allLine) {
            FLeadCharMode = lcmLineTop;
            return;
        }
    }
    auto cls = std::make_unique<TRECharClassCode>(FRegExp, false, TREOptions{});
    // CreateLeadMap may fail after adding some characters. The partly filled class is then
    // dropped, because a map lacking a possible first character would skip real matches.
    if (CreateLeadMap(cls.get(), entry, 0)) FLeadMap = dynamic_cast<TRECharClassCode*>(cls->Build());
    if (FLeadMap) {
        FLeadCharMode = lcmLeadMap;
        for (int c = 0; c < 0x80; ++c)
            FLeadTable[c] = FLeadMap->FASCIIMap[size_t(c)];
        // Any of these lets the map accept characters beyond the table. When none holds, the scan
        // passes over every unit from 0x80 without calling IsEqual.
        FLeadNonASCII = FLeadMap->FHasUnicode || FLeadMap->FHasRange || !FLeadMap->FCharSetList.empty() ||
                        FLeadMap->FNegative;
    } else if (!FLeadCode.empty())
        FLeadCharMode = lcmHasLead;
}

// Adds to AClass the characters ACode can begin with. False means they cannot be listed, and the
// caller then gives up the whole map.
bool TRESearchOptimizer::AddMap(TRECharClassCode* AClass, TRECode* ACode) {
    if (HasFoldingOptions(ACode)) return false;
    if (auto* lit = dynamic_cast<TRELiteralCode*>(ACode)) {
        if (lit->FLength == 0) return false;
        AClass->Add(lit->FirstChar());
        return true;
    }
    if (auto* trie = dynamic_cast<TRETrieCode*>(ACode)) {
        for (TRECode* c : trie->FSearch->FCodeList)
            if (!AddMap(AClass, c)) return false;
        // An empty trie adds nothing; reporting success would claim that no character can begin a
        // match.
        return !trie->FSearch->FCodeList.empty();
    }
    if (auto* cls = dynamic_cast<TRECharClassCode*>(ACode)) {
        if (cls->FNegative || !cls->SimpleClass()) return false;
        AClass->Add(cls->FASCIIMap, false);
        return true;
    }
    return false;
}

// Collects the first characters of all transitions in the chain, following those that may consume
// nothing. One failure fails everything. The depth limit ends the recursion when states lead back
// to each other.
bool TRESearchOptimizer::CreateLeadMap(TRECharClassCode* AClass, TRENFAState* AChain, int ADepth) {
    if (!AChain || ADepth > 64) return false;
    for (TRENFAState* t = AChain; t; t = t->FNext) {
        bool ok = true;
        switch (t->FKind) {
        case nkNormal:
        case nkChar:
        case nkPlus:
        case nkTrie:
            ok = t->FCode && AddMap(AClass, t->FCode);
            break;
        case nkStar:
            // A star may run zero times, so what follows it can also come first: "a*b" adds a,
            // then b.
            ok = AddMap(AClass, t->FCode) && CreateLeadMap(AClass, Head(t->FTransitTo), ADepth + 1);
            break;
        case nkBound:
            // With FMin > 0 the repeated code must come first: "a{2,3}b" adds a alone, "a{0,3}b"
            // adds a and b.
            ok = AddMap(AClass, t->FCode) &&
                 (t->FMin > 0 || CreateLeadMap(AClass, Head(t->FTransitTo), ADepth + 1));
            break;
        case nkGroupBegin:
        case nkGroupEnd:
        case nkKeepPattern:
        case nkEmpty:
        case nkSuspend:
        case nkAheadMatch:
            ok = CreateLeadMap(AClass, Head(t->FTransitTo), ADepth + 1);
            break;
        case nkDefine:
            ok = CreateLeadMap(AClass, Head(t->FExtendTo), ADepth + 1);
            break;
        case nkLoop: {
            TRENFAState* exitCode = Head(t->FTransitTo);
            // The loop body hangs on the exit transition's FNext, the code after the loop on its
            // FTransitTo. "(ab){0,2}c" adds a and c, while with a minimum of 1 the c cannot come
            // first.
            ok = exitCode && (t->FMin > 0 || CreateLeadMap(AClass, Head(exitCode->FTransitTo), ADepth + 1)) &&
                 CreateLeadMap(AClass, exitCode->FNext, ADepth + 1);
            break;
        }
        default:
            // The pattern end lands here too: a pattern that can match empty text may start
            // anywhere, so it gets no map.
            ok = false;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Keeps the present lead mode as the filter before replacing it. The order matters, as FFilterMode
// is read from the field being overwritten.
void TRESearchOptimizer::SetupLeadMatch(TRELeadCharMode ANewMode) {
    FFilterMode = FLeadCharMode;
    FLeadCharMode = ANewMode;
}

bool TRESearchOptimizer::HasVerbs() const {
    for (const auto& t : FRegExp->FTransitions) {
        switch (t->FKind) {
        case nkPrune:
        case nkSkip:
        case nkMark:
        case nkThen:
        case nkCommit:
        case nkAccept:
            return true;
        default:
            break;
        }
    }
    return false;
}

void TRESearchOptimizer::SetupAnchor(TRELiteralCode* ALiteral, TRETextPosRec AOffset) {
    FAnchorStrings = ALiteral;
    FAnchorOffset = AOffset;
    if (FHasFolding) {
        // Folding may change lengths: only "not after the literal's end" is certain.
        FAnchorOffset = {0, -1};
        SetupLeadMatch(lcmVariableAnchor);
    } else if (AOffset.Min >= 0 && AOffset.Max >= 0) {
        FFilterMode = FLeadCharMode;
        FLeadCharMode = lcmFixedAnchor;
    } else {
        SetupLeadMatch(lcmVariableAnchor);
    }
}

void TRESearchOptimizer::SetupPreMatchStrings() {
    TMRegExp& re = *FRegExp;
    // Verbs make the order of tried positions visible (a commit ends the search), so every position the
    // other strategies try stays tried.
    if (re.FHasGoSub || HasVerbs()) return;
    TREOptimizeDataCollection& items = re.FOptimizeData;
    // A tail literal outside the alternatives is taken without comparing it with the other
    // anchors.
    if (TREOptimizeData* tail = items.GetTailCode()) {
        SetupAnchor(LiteralOf(tail), tail->FOffset);
        return;
    }
    const std::vector<TREOptimizeData*> anchors = items.GetAnchorCode(re.FBranchCount);
    if (anchors.empty()) return;
    // All anchors must be searchable. An alternative whose anchor is no literal would produce no
    // hits, and its matches would be lost.
    for (TREOptimizeData* d : anchors)
        if (!LiteralOf(d)) return;
    if (anchors.size() == 1) {
        TRELiteralCode* lit = LiteralOf(anchors[0]);
        // A one-unit anchor is found at almost every step of a scan the lead map makes anyway.
        if (FLeadCharMode == lcmLeadMap && lit->FLength == 1) return;
        SetupAnchor(lit, anchors[0]->FOffset);
        return;
    }
    FACSearch = std::make_unique<TRETrieSearch>();
    // Min -2 means no item yet, -1 an unknown distance that stays unknown. Items {3, 5} and {1, 2}
    // give {1, 5}; a third with {4, -1} makes it {1, -1}, which selects the variable mode.
    TRETextPosRec offset{-2, 0};
    bool inBranch = false;
    for (TREOptimizeData* d : anchors) {
        FACSearch->Add(LiteralOf(d));
        if (d->FBranchIndex > 0) inBranch = true;
        if (offset.Min != -1)
            offset.Min = d->FOffset.Min < 0 ? -1
                         : offset.Min == -2 ? d->FOffset.Min
                                            : std::min(offset.Min, d->FOffset.Min);
        if (offset.Max != -1) offset.Max = d->FOffset.Max < 0 ? -1 : std::max(offset.Max, d->FOffset.Max);
    }
    if (!inBranch) {
        FACSearch.reset();
        return;
    }
    FACSearch->ACCompile();
    FAnchorOffset = offset;
    if (FHasFolding) {
        FAnchorOffset = {0, -1};
        SetupLeadMatch(lcmVariableBranch);
    } else if (offset.Min >= 0 && offset.Max >= 0) {
        FFilterMode = FLeadCharMode;
        FLeadCharMode = lcmFixedBranch;
    } else {
        SetupLeadMatch(lcmVariableBranch);
    }
}

bool TRESearchOptimizer::IsLeadMatch(const char16_t* AStr) {
    int len = 0;
    switch (FFilterMode) {
    case lcmLeadMap:
        // A map exists only if every way into the pattern consumes a character, so nothing can
        // start at the range end.
        if (AStr >= FRegExp->FMatchEndP) return false;
        return *AStr < 0x80 ? FLeadTable[*AStr] : FLeadNonASCII && FLeadMap->IsEqual(AStr, len);
    case lcmHasLead:
        for (TRENFAState* t : FLeadCode)
            if (t->FCode->IsEqual(AStr, len)) return true;
        return false;
    default: return true;
    }
}

const char16_t* TRESearchOptimizer::NextAnchorHit(const char16_t* S, const char16_t* End) {
    // FACSearch is set for the branch modes and null for the single-anchor modes, where
    // FAnchorStrings is set instead.
    if (FACSearch) return FACSearch->Exec(S, static_cast<int>(End - S)) ? FACSearch->StartP() : nullptr;
    TREQuickSearch* qs = FAnchorStrings->GetSearch();
    return qs->Exec(S, static_cast<int>(End - S)) ? qs->MatchP() : nullptr;
}

bool TRESearchOptimizer::PreMatchLoopNext(int ALoopIndex, TRENFAState* NFACode, const char16_t* AStr) {
    TMRegExp& re = *FRegExp;
    // An early true means that nothing could be ruled out, not that the following code matches.
    if (!FEnabled || re.FHasGoSub || ALoopIndex < 0 || ALoopIndex >= re.FLoopState.Count()) return true;
    TRENFAState* t = NFACode;
    while (t && t->FKind == nkGroupEnd && !t->FNext)
        t = Head(t->FTransitTo);
    if (!t || t->FNext || t->FKind == nkStar || t->FKind == nkPlus || t->FKind == nkBound ||
        t->FKind == nkEnd)
        return true;
    TRECode* code = t->FCode;
    if (!code || t->FKind != nkChar) return true;
    auto* cls = dynamic_cast<TRECharClassCode*>(code);
    if (!dynamic_cast<TRELiteralCode*>(code) && !(cls && cls->SimpleClass())) return true;
    // The first place from a known start is the first place from every start up to it.
    if (FLoopFinds.size() < size_t(re.FLoopState.Count())) FLoopFinds.resize(size_t(re.FLoopState.Count()));
    TLoopFind& f = FLoopFinds[size_t(ALoopIndex)];
    // If a search from 10 found 25, a call with 18 reuses 25; 26 lies past the find and 5 before
    // the start, so both search again. A failed search also answers all later starts.
    if (!f.FromP || AStr < f.FromP || (f.FoundP && AStr > f.FoundP)) {
        f.FromP = AStr;
        f.FoundP = AStr <= re.FMatchEndP ? code->Find(AStr) : nullptr;
    }
    re.FLoopState[ALoopIndex].FMatchP = f.FoundP;
    return f.FoundP != nullptr;
}

bool TRESearchOptimizer::Try(const char16_t* P) { return FEngine->MatchEntry(P); }

bool TRESearchOptimizer::Match(const char16_t* AStr) {
    TMRegExp& re = *FRegExp;
    const char16_t* end = re.FMatchEndP;
    TREMatchEngine& engine = *FEngine;
    engine.FSkipP = nullptr;
    engine.FHasSkip = false;
    // The cached finds point into the text of the previous search.
    FLoopFinds.clear();
    if (!FHasFolding && !FHasAccept && re.FMinMatchLength > 0 && end - AStr < re.FMinMatchLength) return false;
    re.FLastRegMarkIndex = re.FLastRegErrorIndex = -1;
    if (AStr > end) return false;
    // After a failed try: where the next try may start (a skip verb may move it on).
    const auto nextStart = [&](const char16_t* P) -> const char16_t* {
        if (engine.FHasSkip && engine.FSkipP && engine.FSkipP > P) return engine.FSkipP;
        // end + 1 fails both p < end and p <= end, so it stops either kind of loop, while end
        // itself can still be tried for an empty match.
        return P < end ? NextChar(P) : end + 1;
    };

    switch (FLeadCharMode) {
    case lcmSimple:
    case lcmFirstLiteral: {
        TREQuickSearch* qs = FLeadStrings->GetSearch();
        for (const char16_t* p = AStr; p < end;) {
            if (!qs->Exec(p, static_cast<int>(end - p))) return false;
            const char16_t* hit = qs->MatchP();
            if (FLeadCharMode == lcmSimple) {
                re.FGroups.Reset();
                re.FGroups[0].SetStartP(hit);
                re.FGroups[0].SetEndP(hit + qs->MatchLen());
                return true;
            }
            // After a failure the search resumes one character after the hit, not after the
            // literal, so overlapping hits count: with lead "aa" and a digit after it, "aaa1"
            // fails at 0 and matches at 1.
            if (Try(hit)) return true;
            p = nextStart(hit);
        }
        return false;
    }
    case lcmFirstBranch:
    case lcmAhoCrasick: {
        TRETrieSearch* trie = FLeadTrie->FSearch.get();
        for (const char16_t* p = AStr; p < end;) {
            if (!trie->Exec(p, static_cast<int>(end - p))) return false;
            const char16_t* hit = trie->StartP();
            if (FLeadCharMode == lcmAhoCrasick) {
                re.FGroups.Reset();
                re.FGroups[0].SetStartP(hit);
                re.FGroups[0].SetEndP(trie->EndP());
                return true;
            }
            if (Try(hit)) return true;
            p = nextStart(hit);
        }
        return false;
    }
    case lcmTextTop: {
        const bool r = Try(AStr);
        engine.FSkipP = end;
        return r;
    }
    case lcmLineTop: {
        const char16_t* p = AStr;
        for (;;) {
            if (Try(p)) return true;
            const char16_t* q = p;
            if (engine.FHasSkip && engine.FSkipP && engine.FSkipP > p) {
                if (engine.FSkipP >= end) return false;
                q = engine.FSkipP;
            }
            // The next line start after q.
            int n = 0;
            while (q < end && (n = re.IsLineBreak(q, end)) == 0) ++q;
            if (q >= end) return false;
            p = q + n;
        }
    }
    case lcmFixedAnchor:
    case lcmFixedBranch: {
        const char16_t* lastTried = nullptr;
        const char16_t* minStart = AStr;
        for (const char16_t* s = AStr; s < end;) {
            const char16_t* hit = NextAnchorHit(s, end);
            if (!hit) return false;
            // Counting down from Max gives ascending starts, so the leftmost match is found first.
            // With offset {2, 3} a hit at 10 tries 7 and 8; a hit at 11 skips 8 because of
            // lastTried and tries 9.
            for (int i = FAnchorOffset.Max; i >= FAnchorOffset.Min; --i) {
                const char16_t* cand = Back(hit, i, AStr);
                if (!cand || cand < minStart || (lastTried && cand <= lastTried)) continue;
                lastTried = cand;
                if (Try(cand)) return true;
                // A skip sets a floor for later candidates; the next anchor search starts there
                // too if it lies beyond the hit.
                if (engine.FHasSkip && engine.FSkipP && engine.FSkipP > cand) {
                    if (engine.FSkipP >= end) return false;
                    minStart = engine.FSkipP;
                    break;
                }
            }
            s = std::max(NextChar(hit), minStart);
        }
        return false;
    }
    case lcmVariableAnchor:
    case lcmVariableBranch: {
        const char16_t* cur = AStr;
        for (const char16_t* s = AStr; s < end;) {
            const char16_t* hit = NextAnchorHit(s, end);
            if (!hit) return false;
            // A match has at least Min characters before its anchor, so starts after limit need a
            // later hit. With Min 2 and a hit at 10, starts up to 8 are tried now. A null limit
            // means the hit is too close to AStr for any start.
            const char16_t* limit = FAnchorOffset.Min > 0 ? Back(hit, FAnchorOffset.Min, AStr) : hit;
            if (limit) {
                // cur carries over from hit to hit, so no start is tried twice.
                while (cur <= limit) {
                    if (IsLeadMatch(cur) && Try(cur)) return true;
                    if (engine.FHasSkip && engine.FSkipP && engine.FSkipP > cur) {
                        if (engine.FSkipP >= end) return false;
                        cur = engine.FSkipP;
                    } else {
                        cur = NextChar(cur);
                    }
                }
            }
            s = std::max(NextChar(hit), cur);
        }
        return false;
    }
    case lcmLeadMap: {
        // The lead table is read inline; the matcher runs only where a match can begin.
        int len = 0;
        for (const char16_t* p = AStr; p < end;) {
            // This loop moves by units, hence the test that refuses a low surrogate preceded by
            // its high half.
            for (; p < end; ++p) {
                const char16_t c = *p;
                if (c < 0x80) {
                    if (FLeadTable[c]) break;
                } else if (FLeadNonASCII && !(IsLow(c) && p > AStr && IsHigh(p[-1])) &&
                           FLeadMap->IsEqual(p, len)) {
                    break;
                }
            }
            if (p >= end) return false;
            if (Try(p)) return true;
            p = nextStart(p);
        }
        return false;
    }
    case lcmHasLead:
    default: {
        const bool filter = FLeadCharMode == lcmHasLead;
        // p == end is included, because a pattern in this mode may match empty text there.
        for (const char16_t* p = AStr; p <= end;) {
            if ((!filter || IsLeadMatch(p)) && Try(p)) return true;
            p = nextStart(p);
        }
        return false;
    }
    }
}
