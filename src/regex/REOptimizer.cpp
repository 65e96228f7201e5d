#include "REOptimizer.h"

#include "M_MRegExp.h"
#include "RECodes.h"
#include "REMatchEngine.h"

#include <algorithm>

namespace {

constexpr int Unbounded = 0x7FFF;

inline bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool HasFoldingOptions(const TRECode* C) {
    return C->FOptions.Contains(TREOption::roIgnoreCase) || C->FOptions.Contains(TREOption::roIgnoreWidth) ||
           C->FOptions.Contains(TREOption::roIgnoreKana);
}

TRETextPosRec AddLen(TRETextPosRec A, TRETextPosRec B) {
    return {A.Min < 0 || B.Min < 0 ? -1 : A.Min + B.Min, A.Max < 0 || B.Max < 0 ? -1 : A.Max + B.Max};
}

} // namespace

TRESearchOptimizer::TRESearchOptimizer(TMRegExp* ARegExp, TREMatchEngine* AEngine)
    : FRegExp(ARegExp), FEngine(AEngine) {}

TRESearchOptimizer::~TRESearchOptimizer() = default;

TRENFAState* TRESearchOptimizer::Head(int AState) const {
    const auto& list = FRegExp->FStateList;
    return AState >= 0 && size_t(AState) < list.size() ? list[size_t(AState)] : nullptr;
}

const char16_t* TRESearchOptimizer::NextChar(const char16_t* P) const {
    const char16_t* end = FRegExp->FMatchEndP;
    return P + 1 < end && IsHigh(P[0]) && IsLow(P[1]) ? P + 2 : P + 1;
}

const char16_t* TRESearchOptimizer::Back(const char16_t* P, int N, const char16_t* Limit) const {
    for (int i = 0; i < N; ++i) {
        if (P <= Limit) return nullptr;
        P = P - 1 > Limit && IsLow(P[-1]) && IsHigh(P[-2]) ? P - 2 : P - 1;
    }
    return P;
}

void TRESearchOptimizer::Optimize() {
    FLeadCharMode = lcmNone;
    FFilterMode = lcmNone;
    FLeadCode.clear();
    FLeadStrings = nullptr;
    FLeadTrie = nullptr;
    FAnchorStrings = nullptr;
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
    OptimizeLoop();
    if (!FEnabled) return;
    SetupLeadStrings();
    if (FLeadCharMode == lcmNone || FLeadCharMode == lcmHasLead || FLeadCharMode == lcmLeadMap) SetupPreMatchStrings();
    if (FLeadCharMode == lcmHasLead || FLeadCharMode == lcmLeadMap) FFilterMode = FLeadCharMode;
}

void TRESearchOptimizer::OptimizeLoop() {
    TMRegExp& re = *FRegExp;
    for (auto& item : re.FLoopState.FItems) {
        TRENFAState* t = item->FNFACode;
        if (!t) continue;
        if (t->FKind == nkStar || t->FKind == nkPlus || t->FKind == nkBound) {
            if (t->FMatchKind != lkGreedy && t->FMatchKind != lkAny) continue;
            if (re.FHasGoSub || t->FNext) continue;
            // Nothing after the repeat but group ends and the pattern end: giving back cannot help.
            TRENFAState* n = Head(t->FTransitTo);
            while (n && !n->FNext && (n->FKind == nkGroupEnd || n->FKind == nkGroupBegin)) n = Head(n->FTransitTo);
            if (n && !n->FNext && n->FKind == nkEnd) t->FMatchKind = lkPossessive;
        } else if (t->FKind == nkLoop && t->FMatchKind == lkReluctant) {
            TRENFAState* exitCode = Head(t->FTransitTo);
            TRENFAState* n = exitCode ? Head(exitCode->FTransitTo) : nullptr;
            if (n && !n->FNext && n->FCode &&
                (dynamic_cast<TRELiteralCode*>(n->FCode) ||
                 (dynamic_cast<TRECharClassCode*>(n->FCode) &&
                  static_cast<TRECharClassCode*>(n->FCode)->SimpleClass())))
                t->FMatchKind = lkSimpleReluctant;
        }
    }
}

bool TRESearchOptimizer::FirstLeaves(TRENFAState* AChain, std::vector<TRENFAState*>& ALeaves, int ADepth) const {
    if (ADepth > 64 || !AChain) return false;
    for (TRENFAState* t = AChain; t; t = t->FNext) {
        switch (t->FKind) {
        case nkGroupBegin:
        case nkGroupEnd:
        case nkEmpty:
        case nkKeepPattern:
        case nkSuspend:
        case nkAheadMatch:
            if (!FirstLeaves(Head(t->FTransitTo), ALeaves, ADepth + 1)) return false;
            break;
        case nkChar:
        case nkTrie:
        case nkAnchor: ALeaves.push_back(t); break;
        case nkPlus:
        case nkStar:
        case nkBound:
            // A back-reference matches what its group holds during the attempt: no test before it.
            if (dynamic_cast<TREReferenceCode*>(t->FCode)) return false;
            ALeaves.push_back(t);
            if ((t->FKind == nkStar || t->FMin == 0) && !FirstLeaves(Head(t->FTransitTo), ALeaves, ADepth + 1))
                return false;
            break;
        case nkLoop: {
            TRENFAState* exitCode = Head(t->FTransitTo);
            if (!exitCode || !FirstLeaves(exitCode->FNext, ALeaves, ADepth + 1)) return false;
            if (t->FMin == 0 && !FirstLeaves(Head(exitCode->FTransitTo), ALeaves, ADepth + 1)) return false;
            break;
        }
        default: return false;
        }
    }
    return true;
}

void TRESearchOptimizer::SetupLeadStrings() {
    TMRegExp& re = *FRegExp;
    std::vector<TRENFAState*> leaves;
    if (re.FHasGoSub || !FirstLeaves(Head(re.FEntryState), leaves, 0)) leaves.clear();
    FLeadCode = leaves;
    if (leaves.empty()) return;
    TRENFAState* entry = Head(re.FEntryState);
    if (leaves.size() == 1) {
        TRENFAState* t = leaves[0];
        TRENFAState* after = Head(t->FTransitTo);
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
    bool allLine = true, allHead = true;
    for (TRENFAState* t : leaves) {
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
    FLeadCharMode = CreateLeadMap() ? lcmLeadMap : lcmHasLead;
}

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
        return !trie->FSearch->FCodeList.empty();
    }
    if (auto* cls = dynamic_cast<TRECharClassCode*>(ACode)) {
        if (cls->FNegative || !cls->SimpleClass()) return false;
        AClass->Add(cls->FASCIIMap, false);
        return true;
    }
    return false;
}

bool TRESearchOptimizer::CreateLeadMap() {
    auto cls = std::make_unique<TRECharClassCode>(FRegExp, false, TREOptions{});
    for (TRENFAState* t : FLeadCode) {
        if (t->FKind == nkAnchor || !t->FCode || !AddMap(cls.get(), t->FCode)) return false;
    }
    FLeadMap = dynamic_cast<TRECharClassCode*>(cls->Build());
    return FLeadMap != nullptr;
}

void TRESearchOptimizer::SetupLeadMatch(TRELeadCharMode ANewMode) {
    FFilterMode = FLeadCharMode;
    FLeadCharMode = ANewMode;
}

void TRESearchOptimizer::SetupPreMatchStrings() {
    TMRegExp& re = *FRegExp;
    if (re.FHasGoSub) return;
    // Along the part of the graph every match passes (states with one transition), the longest literal.
    TRETextPosRec offset{0, 0};
    bool exact = !FHasFolding;
    TRELiteralCode* best = nullptr;
    TRETextPosRec bestOffset{0, 0};
    bool bestExact = true;
    TRENFAState* t = Head(re.FEntryState);
    for (int guard = 0; t && !t->FNext && guard < 10000; ++guard) {
        bool go = true;
        switch (t->FKind) {
        case nkChar: {
            auto* lit = dynamic_cast<TRELiteralCode*>(t->FCode);
            if (lit && lit->FLength > 0 && (!best || lit->FLength > best->FLength)) {
                best = lit;
                bestOffset = offset;
                bestExact = exact;
            }
            offset = AddLen(offset, t->FCode->GetCharLength());
            break;
        }
        case nkTrie: offset = AddLen(offset, t->FCode->GetCharLength()); break;
        case nkGroupBegin:
        case nkGroupEnd:
        case nkEmpty:
        case nkKeepPattern: break;
        case nkAnchor:
            if (t->FCode->GetCharLength().Max != 0) go = false;
            break;
        case nkStar:
        case nkPlus:
        case nkBound: {
            const TRETextPosRec cl = t->FCode->GetCharLength();
            const int mn = t->FKind == nkStar ? 0 : t->FKind == nkPlus ? 1 : t->FMin;
            const int mx = t->FKind == nkBound ? t->FMax : Unbounded;
            if (auto* lit = dynamic_cast<TRELiteralCode*>(t->FCode); lit && mn > 0 && lit->FLength > 0 &&
                                                                    (!best || lit->FLength > best->FLength)) {
                best = lit;
                bestOffset = offset;
                bestExact = exact;
            }
            TRETextPosRec add{cl.Min < 0 ? -1 : cl.Min * mn, mx >= Unbounded || cl.Max < 0 ? -1 : cl.Max * mx};
            offset = AddLen(offset, add);
            break;
        }
        default: go = false; break;
        }
        if (!go) break;
        t = Head(t->FTransitTo);
    }
    if (!best) return;
    FAnchorStrings = best;
    FAnchorOffset = bestOffset;
    if (bestExact && bestOffset.Min >= 0 && bestOffset.Max >= 0) {
        FFilterMode = FLeadCharMode;
        FLeadCharMode = lcmFixedAnchor;
    } else {
        if (!bestExact) FAnchorOffset.Min = 0;
        SetupLeadMatch(lcmVariableAnchor);
    }
}

bool TRESearchOptimizer::IsLeadMatch(const char16_t* AStr) {
    int len = 0;
    switch (FFilterMode) {
    case lcmLeadMap: return AStr < FRegExp->FMatchEndP && FLeadMap->IsEqual(AStr, len);
    case lcmHasLead:
        // A repeat that may match nothing is a leaf beside the transitions after it, which are leaves too.
        for (TRENFAState* t : FLeadCode)
            if (t->FCode->IsEqual(AStr, len)) return true;
        return false;
    default: return true;
    }
}

bool TRESearchOptimizer::Try(const char16_t* P) { return FEngine->MatchEntry(P); }

bool TRESearchOptimizer::Match(const char16_t* AStr) {
    TMRegExp& re = *FRegExp;
    const char16_t* end = re.FMatchEndP;
    TREMatchEngine& engine = *FEngine;
    engine.FSkipP = nullptr;
    engine.FHasSkip = false;
    if (!FHasFolding && !FHasAccept && re.FMinMatchLength > 0 && end - AStr < re.FMinMatchLength) return false;
    re.FLastRegMarkIndex = re.FLastRegErrorIndex = -1;
    if (AStr > end) return false;
    // After a failed try: where the next try may start (a skip verb may move it on).
    const auto nextStart = [&](const char16_t* P) -> const char16_t* {
        if (engine.FHasSkip && engine.FSkipP && engine.FSkipP > P) return engine.FSkipP;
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
    case lcmFixedAnchor: {
        TREQuickSearch* qs = FAnchorStrings->GetSearch();
        const char16_t* lastTried = nullptr;
        const char16_t* minStart = AStr;
        for (const char16_t* s = AStr; s < end;) {
            if (!qs->Exec(s, static_cast<int>(end - s))) return false;
            const char16_t* hit = qs->MatchP();
            for (int i = FAnchorOffset.Max; i >= FAnchorOffset.Min; --i) {
                const char16_t* cand = Back(hit, i, AStr);
                if (!cand || cand < minStart || (lastTried && cand <= lastTried)) continue;
                lastTried = cand;
                if (Try(cand)) return true;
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
    case lcmVariableAnchor: {
        TREQuickSearch* qs = FAnchorStrings->GetSearch();
        const char16_t* cur = AStr;
        for (const char16_t* s = AStr; s < end;) {
            if (!qs->Exec(s, static_cast<int>(end - s))) return false;
            const char16_t* hit = qs->MatchP();
            const char16_t* limit = FAnchorOffset.Min > 0 ? Back(hit, FAnchorOffset.Min, AStr) : hit;
            if (limit) {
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
    case lcmHasLead:
    case lcmLeadMap:
    default: {
        const bool filter = FLeadCharMode == lcmHasLead || FLeadCharMode == lcmLeadMap;
        for (const char16_t* p = AStr; p <= end;) {
            if ((!filter || IsLeadMatch(p)) && Try(p)) return true;
            p = nextStart(p);
        }
        return false;
    }
    }
}
