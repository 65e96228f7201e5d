#include "RENFA.h"

#include "M_MRegExp.h"
#include "RECodes.h"
#include "REParser.h"

#include <algorithm>

namespace {

constexpr int Unbounded = 0x7FFF;

TRETextPosRec AddLen(TRETextPosRec A, TRETextPosRec B) {
    return {A.Min < 0 || B.Min < 0 ? -1 : A.Min + B.Min, A.Max < 0 || B.Max < 0 ? -1 : A.Max + B.Max};
}

TRETextPosRec UnionLen(TRETextPosRec A, TRETextPosRec B) {
    return {std::min(A.Min, B.Min), A.Max < 0 || B.Max < 0 ? -1 : std::max(A.Max, B.Max)};
}

TRETextPosRec RepeatLen(TRETextPosRec Body, int AMin, int AMax) {
    TRETextPosRec r;
    r.Min = Body.Min < 0 ? -1 : Body.Min * AMin;
    r.Max = AMax >= Unbounded || Body.Max < 0 ? -1 : Body.Max * AMax;
    return r;
}

bool IsLiteral(TRECode* C) { return dynamic_cast<TRELiteralCode*>(C) != nullptr; }

// A literal, or an alternation with a literal on one of its sides.
bool HasLiteral(TRECode* C) {
    if (IsLiteral(C)) return true;
    auto* b = dynamic_cast<TREBinCode*>(C);
    return b && b->FOp == opUnion && (HasLiteral(b->FLeft) || HasLiteral(b->FRight));
}

} // namespace

TRENFA::TRENFA(TMRegExp* ARegExp) : IsRealRegEx(ARegExp->IsRealRegEx), FRegExp(ARegExp) {}

int TRENFA::GetNumber() {
    FRegExp->FStateList.push_back(nullptr);
    return static_cast<int>(FRegExp->FStateList.size()) - 1;
}

TRENFAState* TRENFA::AddTransition(TRENFAKind AKind, int AFrom, int ATo, TRECode* ACode) {
    auto t = std::make_unique<TRENFAState>();
    t->FKind = AKind;
    t->FCode = ACode;
    t->FTransitTo = ATo;
    t->FMatchKind = lkNone;
    t->FExtendTo = -1;
    t->FLoopIndex = -1;
    t->FBranchIndex = FBranchStack.empty() ? 0 : FBranchNo;
    t->FNext = FRegExp->FStateList[size_t(AFrom)];
    FRegExp->FStateList[size_t(AFrom)] = t.get();
    FRegExp->FNFAStates.push_back(std::move(t));
    return FRegExp->FNFAStates.back().get();
}

TRENFA::TSavedState TRENFA::PushState(int AEntry, int AExit, int ANewEntry, int ANewExit) {
    const TSavedState saved{FBEntryState, FBExitState};
    if (AEntry == FBEntryState) FBEntryState = ANewEntry;
    if (AExit == FBExitState) FBExitState = ANewExit;
    return saved;
}

void TRENFA::PopState(const TSavedState& Saved) {
    FBEntryState = Saved.Entry;
    FBExitState = Saved.Exit;
}

void TRENFA::Compile(TREParser* AParser) {
    FParser = AParser;
    TMRegExp& re = *FRegExp;
    re.FStateList.clear();
    re.FNFAStates.clear();
    re.FLoopState.Free();
    re.FEntryState = GetNumber();
    re.FExitState = GetNumber();
    FBEntryState = re.FEntryState;
    FBExitState = re.FExitState;
    FBranchStack.clear();
    FGroupNest.clear();
    FHasAccept = FInBranch = FInSecondBranch = false;
    FBranchNo = 0;
    re.FBranchCount = 0;
    re.FHasReference = AParser->HasReference();
    if (AParser->HasGoSub()) CalculateGroupLength(re.FCode);
    AddTransition(nkEnd, re.FExitState, -1);
    TRETextPosRec len{0, 0};
    Generate(re.FCode, re.FEntryState, re.FExitState, len, {false, true});
    re.FGroups[0].FCharLength = len;
    // An accept verb ends a match early, so nothing is known about the shortest one.
    re.FMinMatchLength = FHasAccept ? 0 : len.Min;
    re.FGroups.CheckSameGroupName();
}

TRETextPosRec TRENFA::CalculateGroupLength(TRECode* ACode) {
    if (!ACode) return {0, 0};
    auto* b = dynamic_cast<TREBinCode*>(ACode);
    if (!b) return ACode->GetCharLength();
    switch (b->FOp) {
    case opEmply: return {0, 0};
    case opConcat: return AddLen(CalculateGroupLength(b->FLeft), CalculateGroupLength(b->FRight));
    case opUnion: return UnionLen(CalculateGroupLength(b->FLeft), CalculateGroupLength(b->FRight));
    case opGroup: {
        const TRETextPosRec r = CalculateGroupLength(b->FLeft);
        if (b->FGroupIndex > 0 && b->FGroupIndex < FRegExp->FGroups.Count())
            FRegExp->FGroups[b->FGroupIndex].FCharLength = r;
        return r;
    }
    case opPlus:
    case opStar:
    case opBound:
    case opLoop: return RepeatLen(CalculateGroupLength(b->FLeft), b->FMin, b->FMax);
    case opNoBackTrack: return CalculateGroupLength(b->FLeft);
    case opKeepPattern: return CalculateGroupLength(b->FLeft);
    case opAheadMatch:
    case opAheadNoMatch:
    case opBehindMatch:
    case opBehindNoMatch:
        CalculateGroupLength(b->FLeft);
        return {0, 0};
    case opDefine:
        CalculateGroupLength(b->FLeft);
        return {0, 0};
    case opIfMatch: {
        auto* then = static_cast<TREBinCode*>(b->FRight);
        return UnionLen(CalculateGroupLength(then->FLeft), then->FRight ? CalculateGroupLength(then->FRight) : TRETextPosRec{0, 0});
    }
    case opIfThen:
        return UnionLen(CalculateGroupLength(b->FLeft), b->FRight ? CalculateGroupLength(b->FRight) : TRETextPosRec{0, 0});
    case opGoSub:
    case opAccept: return {0, -1};
    default: return {0, 0};
    }
}

void TRENFA::Generate(TRECode* ACode, int Z, int S, TRETextPosRec& Len, TGen G) {
    auto* b = dynamic_cast<TREBinCode*>(ACode);
    if (!ACode) {
        AddTransition(nkEmpty, Z, S);
        return;
    }
    if (!b) {
        GenerateCode(ACode, Z, S, Len, G);
        return;
    }
    TMRegExp& re = *FRegExp;
    switch (b->FOp) {
    case opEmply: AddTransition(nkEmpty, Z, S); break;
    case opConcat: {
        const int m = GetNumber();
        Generate(b->FLeft, Z, m, Len, G);
        Generate(b->FRight, m, S, Len, G);
        break;
    }
    case opUnion: {
        const bool continuation = !FBranchStack.empty() && FBranchStack.back().FState == Z;
        if (!continuation) {
            if (!FBranchStack.empty() || FInSecondBranch) FInBranch = true;
            TRETrieCode* trie = nullptr;
            if (HasLiteral(b->FLeft) && HasLiteral(b->FRight)) {
                trie = static_cast<TRETrieCode*>(re.AddCode(std::make_unique<TRETrieCode>(FRegExp, TREOptions{})));
                AddTransition(nkTrie, Z, S, trie);
            }
            const bool outermost = FBranchStack.empty();
            if (outermost) ++FBranchNo;
            FBranchStack.push_back({Z, trie, outermost});
        }
        const TREBranchState bs = FBranchStack.back();
        TRETextPosRec lenR{0, 0}, lenL{0, 0};
        const auto side = [&](TRECode* c, TRETextPosRec& l) {
            if (bs.FCode && IsLiteral(c)) {
                bs.FCode->Add(c);
                l = c->GetCharLength();
            } else {
                Generate(c, Z, S, l, G);
            }
        };
        side(b->FRight, lenR);
        if (!continuation && bs.FOutermost) ++FBranchNo;
        side(b->FLeft, lenL);
        Len = AddLen(Len, UnionLen(lenL, lenR));
        if (!continuation) {
            if (bs.FOutermost && !FInBranch) re.FBranchCount = std::max(re.FBranchCount, FBranchNo);
            if (bs.FCode) bs.FCode->FSearch->Compile();
            FBranchStack.pop_back();
            if (bs.FOutermost) {
                FInSecondBranch = true;
                FBranchNo = 0;
            }
        }
        break;
    }
    case opGroup: {
        const int bS = GetNumber(), eS = GetNumber();
        TRENFAState* tb = AddTransition(nkGroupBegin, Z, bS);
        tb->FGroupIndex = b->FGroupIndex;
        const TSavedState saved = PushState(Z, S, bS, eS);
        FGroupNest.push_back(b->FGroupIndex);
        TRETextPosRec gl{0, 0};
        Generate(b->FLeft, bS, eS, gl, G);
        FGroupNest.pop_back();
        PopState(saved);
        TRENFAState* te = AddTransition(nkGroupEnd, eS, S);
        te->FGroupIndex = b->FGroupIndex;
        if (b->FGroupIndex > 0 && b->FGroupIndex < re.FGroups.Count()) {
            TGroup& g = re.FGroups[b->FGroupIndex];
            g.FGroupBegin = tb;
            g.FGroupEnd = te;
            g.FCharLength = gl;
        }
        Len = AddLen(Len, gl);
        break;
    }
    case opPlus:
    case opStar:
    case opBound: {
        TRECode* code = b->FLeft;
        int from = Z;
        if (b->FOp == opStar && b->FMatchKind == lkAny && Z == FBEntryState && FBranchStack.empty() &&
            !FInSecondBranch && !G.Optional && !FParser->HasTailAnchor() && !re.FHasGoSub) {
            bool referenced = false;
            for (int gi : FGroupNest)
                if (gi > 0 && gi < re.FGroups.Count() && re.FGroups[gi].FJoinMatch) referenced = true;
            if (!referenced && !re.FHasReference) {
                TREOptions o = code->FOptions;
                if (!o.Contains(TREOption::roSingleLine)) o.Include(TREOption::roMultiLine);
                TRECode* head = re.AddCode(std::make_unique<TREImplicitLineHeadCode>(FRegExp, o));
                const int a = GetNumber();
                AddTransition(nkAnchor, Z, a, head);
                from = a;
            }
        }
        const TRENFAKind kind = b->FOp == opPlus ? nkPlus : b->FOp == opStar ? nkStar : nkBound;
        TRENFAState* t = AddTransition(kind, from, S, code);
        t->FMin = b->FOp == opPlus ? 1 : b->FOp == opStar ? 0 : b->FMin;
        t->FMax = b->FOp == opBound ? b->FMax : Unbounded;
        t->FMatchKind = b->FMatchKind;
        t->FExtendTo = S;
        t->FLoopIndex = re.FLoopState.Add(t);
        Len = AddLen(Len, RepeatLen(code->GetCharLength(), t->FMin, t->FMax));
        break;
    }
    case opLoop: {
        const int bS = GetNumber(), eS = GetNumber();
        TRENFAState* t = AddTransition(nkLoop, Z, bS);
        t->FMin = b->FMin;
        t->FMax = b->FMax;
        t->FMatchKind = b->FMatchKind;
        t->FExtendTo = eS;
        t->FLoopIndex = re.FLoopState.Add(t);
        const TSavedState saved = PushState(Z, S, bS, eS);
        TRETextPosRec body{0, 0};
        Generate(b->FLeft, bS, eS, body, {G.Optional || b->FMin == 0, G.Collect});
        PopState(saved);
        TRENFAState* x = AddTransition(nkLoopExit, bS, S);
        x->FLoopIndex = t->FLoopIndex;
        x->FExtendTo = Z;
        x->FMin = b->FMin;
        x->FMax = b->FMax;
        x->FMatchKind = b->FMatchKind;
        TRENFAState* e = AddTransition(nkLoopEnd, eS, bS);
        e->FLoopIndex = t->FLoopIndex;
        e->FMin = b->FMin;
        e->FMax = b->FMax;
        e->FMatchKind = b->FMatchKind;
        Len = AddLen(Len, RepeatLen(body, b->FMin, b->FMax));
        break;
    }
    case opNoBackTrack: {
        const int bS = GetNumber(), eS = GetNumber();
        TRENFAState* t = AddTransition(nkSuspend, Z, bS);
        t->FExtendTo = eS;
        const TSavedState saved = PushState(Z, S, bS, eS);
        Generate(b->FLeft, bS, eS, Len, G);
        PopState(saved);
        AddTransition(nkMatchEnd, eS, S);
        break;
    }
    case opKeepPattern: {
        const int m = GetNumber();
        AddTransition(nkKeepPattern, Z, m);
        Generate(b->FLeft, m, S, Len, G);
        break;
    }
    case opAheadMatch:
    case opAheadNoMatch:
    case opBehindMatch:
    case opBehindNoMatch: {
        const int bS = GetNumber(), eS = GetNumber();
        const TRENFAKind kind = b->FOp == opAheadMatch      ? nkAheadMatch
                                : b->FOp == opAheadNoMatch  ? nkAheadNoMatch
                                : b->FOp == opBehindMatch   ? nkBehindMatch
                                                            : nkBehindNoMatch;
        TRENFAState* t = AddTransition(kind, Z, bS);
        t->FExtendTo = eS;
        const TSavedState saved = PushState(Z, S, bS, eS);
        TRETextPosRec body{0, 0};
        Generate(b->FLeft, bS, eS, body, {true, false});
        PopState(saved);
        t->FMin = body.Min;
        t->FMax = body.Max;
        AddTransition(nkMatchEnd, eS, S);
        break;
    }
    case opGoSub: {
        TRENFAState* t = AddTransition(nkGoSub, Z, S);
        int g = b->FGroupIndex;
        if (g < 0) g = re.FGroups.IndexOfName(b->FGroupName);
        t->FGroupIndex = g;
        Len = AddLen(Len, g >= 0 && g < re.FGroups.Count() ? re.FGroups[g].FCharLength : TRETextPosRec{0, -1});
        if (g == 0) Len = {Len.Min, -1};
        break;
    }
    case opIfMatch: {
        const int c = GetNumber(), tS = GetNumber();
        TRENFAState* t = AddTransition(nkIfMatch, Z, c);
        t->FExtendTo = tS;
        TRETextPosRec cond{0, 0};
        Generate(b->FLeft, c, tS, cond, {true, false});
        const TSavedState saved = PushState(tS, S, tS, S);
        TRETextPosRec branches{0, 0};
        Generate(b->FRight, tS, S, branches, G);
        PopState(saved);
        AddTransition(nkMatchEnd, tS, S);
        Len = AddLen(Len, branches);
        break;
    }
    case opIfThen: {
        TRETextPosRec lenElse{0, 0}, lenThen{0, 0};
        if (b->FRight) {
            const int x = GetNumber();
            AddTransition(nkIfThen, Z, x);
            Generate(b->FRight, x, S, lenElse, G);
        } else {
            AddTransition(nkEmpty, Z, S);
        }
        const int y = GetNumber();
        AddTransition(nkIfThen, Z, y);
        Generate(b->FLeft, y, S, lenThen, G);
        Len = AddLen(Len, UnionLen(lenThen, lenElse));
        break;
    }
    case opDefine: {
        const int bS = GetNumber(), eS = GetNumber();
        TRENFAState* t = AddTransition(nkDefine, Z, bS);
        t->FExtendTo = S;
        TRETextPosRec body{0, 0};
        Generate(b->FLeft, bS, eS, body, {true, false});
        AddTransition(nkMatchEnd, eS, S);
        break;
    }
    case opFail: AddTransition(nkFail, Z, S); break;
    case opPrune:
    case opSkip:
    case opMark:
    case opCommint: {
        const TRENFAKind kind = b->FOp == opPrune ? nkPrune : b->FOp == opSkip ? nkSkip : b->FOp == opMark ? nkMark : nkCommit;
        TRENFAState* t = AddTransition(kind, Z, S);
        t->FGroupIndex = b->FGroupIndex;
        break;
    }
    case opThen: {
        TRENFAState* t = AddTransition(nkThen, Z, S);
        t->FGroupIndex = b->FGroupIndex;
        t->FExtendTo = FBranchStack.empty() ? -1 : FBranchStack.back().FState;
        break;
    }
    case opAccept:
        AddTransition(nkAccept, Z, re.FExitState);
        FHasAccept = true;
        break;
    default: AddTransition(nkEmpty, Z, S); break;
    }
}

void TRENFA::GenerateCode(TRECode* ACode, int Z, int S, TRETextPosRec& Len, TGen) {
    const TRETextPosRec cl = ACode->GetCharLength();
    TRENFAKind kind;
    if (dynamic_cast<TRECalloutCode*>(ACode)) kind = nkCallout;
    else if (dynamic_cast<TRELiteralCode*>(ACode)) kind = nkChar;
    else if (dynamic_cast<TREReferenceCode*>(ACode)) kind = nkNormal; // its group's length may not be known yet
    else if (cl.Min == 0 && cl.Max == 0) kind = nkAnchor;
    else if (cl.Min >= 1 && cl.Max != 0) kind = nkChar;
    else kind = nkNormal;
    AddTransition(kind, Z, S, ACode);
    Len = AddLen(Len, kind == nkCallout ? TRETextPosRec{0, 0} : cl);
}
