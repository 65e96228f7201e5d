/*
 * Builds the automaton by recursive descent, laying a tree node between a start state Z and an end
 * state S and drawing fresh states for what lies inside. Compile resets the owner's lists, creates
 * entry and exit and runs GenerateStateList, which hands leaves to GenerateLeaf and alternations
 * to GenerateUnion. The Len argument adds up the text length so far, while the context tells where
 * the construct starts and whether optimisation items may be recorded. FBEntryState and
 * FBExitState follow the edges of the construct being built, so a piece can be classed as lead or
 * tail. Generation order matters, because transitions are prepended.
 */
#include "RENFA.h"

#include "M_MRegExp.h"
#include "RECodes.h"
#include "REParser.h"

namespace {
// Repeat maximum that stands for no limit. Length ranges use -1 for that instead, and Times
// converts between the two.
constexpr int Unbounded = 0x7FFF;

// Length range of L repeated Min to Max times: {2,3} repeated 2 to 4 times gives {4,12}. An
// unlimited repeat or an unbounded L makes the maximum -1, which must be tested before
// multiplying.
TRETextPosRec Times(TRETextPosRec L, int Min, int Max) {
    TRETextPosRec r;
    r.Min = L.Min * Min;
    r.Max = Max >= Unbounded || L.Max < 0 ? -1 : L.Max * Max;
    return r;
}

// Range covering two alternatives: {1,3} and {2,-1} give {1,-1}. The -1 is tested first because
// std::max would take it for the smallest value.
TRETextPosRec Either(TRETextPosRec A, TRETextPosRec B) {
    return {std::min(A.Min, B.Min), A.Max < 0 || B.Max < 0 ? -1 : std::max(A.Max, B.Max)};
}

// References and callouts count as 0 to unknown whatever their own GetCharLength says, so they
// never pass for fixed-width items.
TRETextPosRec CodeLength(TRECode* Code) {
    if (dynamic_cast<TREReferenceCode*>(Code) || dynamic_cast<TRECalloutCode*>(Code)) return {0, -1};
    return Code->GetCharLength();
}
} // namespace

TRETextPosRec AddLength(TRETextPosRec A, TRETextPosRec B) {
    return {A.Min + B.Min, A.Max < 0 || B.Max < 0 ? -1 : A.Max + B.Max};
}

// The number is the index in FStateList; the new state starts with an empty chain. In Compile the
// entry thus becomes 0 and the exit 1.
int TRENFA::GetNumber() {
    FRegExp->FStateList.push_back(nullptr);
    return static_cast<int>(FRegExp->FStateList.size()) - 1;
}

// FTransitions owns the transition, while the chains and the callers hold raw pointers. These stay
// valid when the vector grows, because only the unique_ptr moves.
TRENFAState* TRENFA::AddTransition(int From, int To, TRENFAKind Kind, TRECode* Code) {
    auto t = std::make_unique<TRENFAState>();
    t->FKind = Kind;
    t->FCode = Code;
    t->FTransitTo = To;
    t->FMatchKind = lkNone;
    t->FExtendTo = -1;
    t->FLoopIndex = -1;
    t->FBranchIndex = FBranchNumber;
    // The old head becomes the successor, so whatever must be tried first has to be added last.
    t->FNext = FRegExp->FStateList[size_t(From)];
    FRegExp->FStateList[size_t(From)] = t.get();
    FRegExp->FTransitions.push_back(std::move(t));
    return FRegExp->FTransitions.back().get();
}

// Saves both edges, then moves an edge inward only where the new construct touches it. For a group
// at the pattern's start, its begin state becomes the entry and its first literal still counts as
// a lead. For a group further on, the old entry stays, which no state inside the group equals.
// Pair each call with PopState.
void TRENFA::PushState(int Entry, int Exit, int NewEntry, int NewExit) {
    FStateStack.push_back({FBEntryState, FBExitState});
    if (Entry == FBEntryState) FBEntryState = NewEntry;
    if (Exit == FBExitState) FBExitState = NewExit;
}

void TRENFA::PopState() {
    FBEntryState = FStateStack.back().first;
    FBExitState = FStateStack.back().second;
    FStateStack.pop_back();
}

void TRENFA::Compile(TREParser* AParser) {
    FParser = AParser;
    FRegExp->FStateList.clear();
    FRegExp->FTransitions.clear();
    const int entry = GetNumber();
    const int exit = GetNumber();
    FRegExp->FEntryState = FBEntryState = entry;
    FRegExp->FExitState = FBExitState = exit;
    FStateStack.clear();
    FBranchStack.Clear();
    FRegExp->FOptimizeData.Clear();
    FGroupCount = FBranchNumber = FClosedDepth = FJoinDepth = 0;
    FHasAccept = FInBranch = FInSecondBranch = false;
    FRegExp->FBranchCount = 0;
    FRegExp->FHasReference = AParser->HasReference();
    FRegExp->FLoopState.Free();
    // A call may stand before the group it calls, so group lengths are worked out ahead; opGoSub
    // reads them during generation. The value stored for group 0 is replaced below.
    if (AParser->HasGoSub()) FRegExp->FGroups[0].FCharLength = CalculateGroupLength(FRegExp->FCode);
    AddTransition(exit, -1, nkEnd);
    TRETextPosRec len{0, 0};
    GenerateStateList(FRegExp->FCode, entry, exit, {0, false}, len);
    FRegExp->FGroups[0].FCharLength = len;
    FRegExp->FMinMatchLength = len.Min;
    // An accept verb ends a match anywhere: no place is passed by every match then.
    if (FHasAccept) FRegExp->FOptimizeData.Clear();
    // Has to follow generation, because the begin transitions it compares are set while the groups
    // are built.
    FRegExp->FGroups.CheckSameGroupName();
}

// Looks through nested alternations only: a literal inside a concatenation or a group does not
// count, since it is not a whole alternative.
bool TRENFA::HasLiteral(TRECode* Code) const {
    if (dynamic_cast<TRELiteralCode*>(Code)) return true;
    auto* b = dynamic_cast<TREBinCode*>(Code);
    return b && b->FOp == opUnion && (HasLiteral(b->FLeft) || HasLiteral(b->FRight));
}

// Walks the tree without creating states. A null node has length 0, and a node that is no
// TREBinCode is measured by CodeLength.
TRETextPosRec TRENFA::CalculateGroupLength(TRECode* Code) {
    auto* b = dynamic_cast<TREBinCode*>(Code);
    if (!Code) return {0, 0};
    if (!b) return CodeLength(Code);
    switch (b->FOp) {
    case opConcat:
        return AddLength(CalculateGroupLength(b->FLeft), CalculateGroupLength(b->FRight));
    case opUnion:
        return Either(CalculateGroupLength(b->FLeft), CalculateGroupLength(b->FRight));
    case opGroup: {
        const TRETextPosRec l = CalculateGroupLength(b->FLeft);
        // Item 0 is left out here; Compile stores the result for the whole pattern.
        if (b->FGroupIndex > 0 && b->FGroupIndex < FRegExp->FGroups.Count())
            FRegExp->FGroups[b->FGroupIndex].FCharLength = l;
        return l;
    }
    case opStar:
        return {0, -1};
    case opPlus:
        return {CodeLength(b->FLeft).Min, -1};
    case opBound:
    case opLoop:
        return Times(CalculateGroupLength(b->FLeft), b->FMin, b->FMax);
    case opNoBackTrack:
    case opKeepPattern:
        return CalculateGroupLength(b->FLeft);
    case opIfMatch: {
        auto* then = static_cast<TREBinCode*>(b->FRight);
        // A missing no-branch matches the empty text, so a yes-branch of 3 characters alone gives
        // 0 to 3.
        const TRETextPosRec no = then->FRight ? CalculateGroupLength(then->FRight) : TRETextPosRec{0, 0};
        return Either(CalculateGroupLength(then->FLeft), no);
    }
    case opGoSub:
        // The called group is not followed: it may not be measured yet, and following a recursive
        // call would never end.
        return {0, -1};
    default:
        // Look-arounds, verbs and define groups end here, as they add no text to the match.
        return {0, 0};
    }
}

// FInBranch and FHasAccept stay set until the next Compile, so a second outermost alternation or
// an accept verb ends collecting for the rest of the pattern.
bool TRENFA::CanCollect(const TContext& Ctx) const {
    return Ctx.Collect && !Ctx.Optional && !FInBranch && !FHasAccept;
}

// The entry is tested first, so a piece that spans the whole construct is a lead and not a tail.
TREOptimizeDataKind TRENFA::GetAnchorKind(int Z, int S) const {
    if (Z == FBEntryState) return odkLead;
    if (S == FBExitState) return odkTail;
    return odkNormal;
}

void TRENFA::AddOptimizeData(TRENFAState* T, TREOptimizeDataKind AKind, const TContext& Ctx,
                             TRETextPosRec Len) {
    // Inside an alternation nested in another only the leads count: the rest lies on one path of many.
    if (AKind != odkLead && Ctx.Nested) return;
    // The offset is counted from the match start: a base of {2,2} and a Len of {1,3} give {3,5}. A
    // null T records a lead that names no transition.
    FRegExp->FOptimizeData.Add(T, AddLength(Ctx.Base, Len), AKind, FBranchNumber);
}

// Bodies are measured from zero in a variable of their own, so the length before them has to move
// into Base or their items would get offsets that are too small.
TRENFA::TContext TRENFA::Inner(const TContext& Ctx, TRETextPosRec Len) {
    TContext c = Ctx;
    c.Base = AddLength(Ctx.Base, Len);
    return c;
}

// The order of the tests decides the kind: callouts, references and literals are picked by type
// before the length is looked at. Of the rest, {0,0} becomes an anchor and {1,1} a char, while
// {0,1} and {1,-1} fall to nkNormal.
void TRENFA::GenerateLeaf(TRECode* Code, int Z, int S, const TContext& Ctx, TRETextPosRec& Len) {
    const TRETextPosRec l = CodeLength(Code);
    TRENFAKind kind;
    if (dynamic_cast<TRECalloutCode*>(Code))
        kind = nkCallout;
    else if (dynamic_cast<TREReferenceCode*>(Code))
        kind = nkNormal;
    else if (dynamic_cast<TRELiteralCode*>(Code))
        kind = nkChar;
    else if (l.Min == 0 && l.Max == 0)
        kind = nkAnchor;
    else if (l.Min >= 1 && l.Max > 0)
        kind = nkChar;
    else
        kind = nkNormal;
    TRENFAState* t = AddTransition(Z, S, kind, Code);
    // Literals are recorded wherever collecting is allowed, other codes only at the entry and only
    // with a fixed width. Len must still be the offset of the leaf's start here, which is why its
    // own length is added last.
    if (CanCollect(Ctx)) {
        if (kind == nkChar && dynamic_cast<TRELiteralCode*>(Code)) {
            AddOptimizeData(t, GetAnchorKind(Z, S), Ctx, Len);
        } else if (Z == FBEntryState && (kind == nkChar || kind == nkAnchor) && l.Min == l.Max &&
                   !dynamic_cast<TREAnyCharCode*>(Code) && !dynamic_cast<TRECombiningSequence*>(Code)) {
            AddOptimizeData(t, odkLead, Ctx, Len);
        }
    }
    Len = AddLength(Len, l);
}

// Builds all alternatives from Z to S. A chain such as a|b|c is a union inside a union; the inner
// one finds its own start state on top of FBranchStack and continues the open alternation instead
// of starting another.
void TRENFA::GenerateUnion(TREBinCode* Node, int Z, int S, const TContext& Ctx, TRETextPosRec& Len) {
    const bool continuation = !FBranchStack.Empty() && FBranchStack.Peek().FState == Z;
    const bool outermost = FBranchStack.Empty();
    if (!continuation) {
        if (outermost && FInSecondBranch) FInBranch = true;
        TRETrieCode* trie = nullptr;
        // Both sides need a literal for a trie to be made. It serves the whole chain of
        // alternatives and is recorded as a single lead.
        if (HasLiteral(Node->FLeft) && HasLiteral(Node->FRight)) {
            trie = static_cast<TRETrieCode*>(
                FRegExp->AddCode(std::make_unique<TRETrieCode>(FRegExp, Node->FLeft->FOptions)));
            TRENFAState* t = AddTransition(Z, S, nkTrie, trie);
            if (Z == FBEntryState && CanCollect(Ctx)) AddOptimizeData(t, odkLead, Ctx, Len);
        }
        if (outermost) ++FBranchNumber;
        FBranchStack.Push(Z, trie);
    }
    // Taken from the stack and not from the block above, so that a continuing union adds its
    // literals to the trie of the union that opened the alternation.
    TRETrieCode* trie = FBranchStack.Peek().FCode;
    TContext sideCtx = Inner(Ctx, Len);
    if (!continuation && !outermost) sideCtx.Nested = true;
    TREOptimizeDataCollection& items = FRegExp->FOptimizeData;
    const auto side = [&](TRECode* c, TRETextPosRec& l) {
        if (trie && dynamic_cast<TRELiteralCode*>(c)) {
            // A plain literal beside a trie becomes one of its strings.
            trie->Add(c);
            l = AddLength(l, c->GetCharLength());
        } else {
            // An alternative at the match start without a lead of its own leaves the leads incomplete.
            const int leads = items.LeadCount();
            GenerateStateList(c, Z, S, sideCtx, l);
            // An alternation on this side continues this one and answers for its own alternatives.
            auto* u = dynamic_cast<TREBinCode*>(c);
            const bool continues = u && u->FOp == opUnion;
            if (!continues && Z == FBEntryState && CanCollect(sideCtx) && items.LeadCount() == leads)
                AddOptimizeData(nullptr, odkLead, sideCtx, {0, 0});
        }
    };
    // The right side is generated first so that the left one, prepended later, is tried before it.
    // With a|b|c as an outermost alternation, c gets branch number 1, b gets 2 and a gets 3, and
    // FBranchCount becomes 3.
    TRETextPosRec right{0, 0}, left{0, 0};
    side(Node->FRight, right);
    // Only alternatives of the outermost alternation are numbered; nested ones keep the number of
    // the branch around them.
    if (FBranchStack.Count() == 1) ++FBranchNumber;
    side(Node->FLeft, left);
    Len = AddLength(Len, Either(left, right));
    if (!FInBranch) FRegExp->FBranchCount = std::max(FRegExp->FBranchCount, FBranchNumber);
    if (!continuation) {
        // Only the union that opened the alternation gets here, after the continuing ones have
        // added their strings.
        if (trie) trie->FSearch->Compile();
        FBranchStack.Pop();
        if (outermost) {
            FInSecondBranch = true;
            // Items after the alternation belong to no branch and carry 0. A later outermost
            // alternation finds FInSecondBranch set and stops collecting.
            FBranchNumber = 0;
        }
    }
}

// Lays Code between Z and S and adds its length to Len, which on entry holds the length already
// passed since Ctx.Base. A null Code matches the empty text.
void TRENFA::GenerateStateList(TRECode* Code, int Z, int S, const TContext& Ctx, TRETextPosRec& Len) {
    auto* b = dynamic_cast<TREBinCode*>(Code);
    if (!b) {
        if (Code) {
            GenerateLeaf(Code, Z, S, Ctx, Len);
        } else {
            AddTransition(Z, S, nkEmpty);
            if (Z == FBEntryState && CanCollect(Ctx)) AddOptimizeData(nullptr, odkLead, Ctx, Len);
        }
        return;
    }
    TGroupCollection& groups = FRegExp->FGroups;
    switch (b->FOp) {
    case opEmply:
        AddTransition(Z, S, nkEmpty);
        if (Z == FBEntryState && CanCollect(Ctx)) AddOptimizeData(nullptr, odkLead, Ctx, Len);
        return;
    case opConcat: {
        const int m = GetNumber();
        // Left goes first although chains are prepended: the sides start at different states, and
        // the right side needs Len to include the left one.
        GenerateStateList(b->FLeft, Z, m, Ctx, Len);
        GenerateStateList(b->FRight, m, S, Ctx, Len);
        return;
    }
    case opUnion:
        GenerateUnion(b, Z, S, Ctx, Len);
        return;
    case opGroup: {
        const int begin = GetNumber(), end = GetNumber();
        TRENFAState* t = AddTransition(Z, begin, nkGroupBegin);
        t->FGroupIndex = b->FGroupIndex;
        ++FGroupCount;
        const bool joined =
            b->FGroupIndex > 0 && b->FGroupIndex < groups.Count() && groups[b->FGroupIndex].FJoinMatch;
        // While this depth is above 0, a leading ".*" inside the group is not anchored to a line
        // start.
        if (joined) ++FJoinDepth;
        PushState(Z, S, begin, end);
        TRETextPosRec body{0, 0};
        TContext inner = Inner(Ctx, Len);
        inner.Group = b->FGroupIndex;
        GenerateStateList(b->FLeft, begin, end, inner, body);
        PopState();
        if (joined) --FJoinDepth;
        --FGroupCount;
        TRENFAState* e = AddTransition(end, S, nkGroupEnd);
        e->FGroupIndex = b->FGroupIndex;
        if (b->FGroupIndex > 0 && b->FGroupIndex < groups.Count()) {
            TGroup& g = groups[b->FGroupIndex];
            g.FGroupBegin = t;
            g.FGroupEnd = e;
            // Replaces the length found ahead by CalculateGroupLength, if that ran, with the one
            // measured during generation.
            g.FCharLength = body;
        }
        Len = AddLength(Len, body);
        return;
    }
    case opStar:
    case opPlus:
    case opBound: {
        int from = Z;
        // ".*" opening the pattern can only start a match where a line starts: anchor it there. Not
        // inside a loop body, a look-around or a condition, where the star may run mid-line, nor inside
        // any group that a back-reference reads (a later start gives that group other text).
        if (b->FOp == opStar && b->FMatchKind == lkAny && Z == FBEntryState && FBranchStack.Empty() &&
            FClosedDepth == 0 && FJoinDepth == 0 && !FParser->HasGoSub() && !FParser->HasTailAnchor()) {
            TREOptions o = b->FLeft->FOptions;
            if (!o.Contains(TREOption::roSingleLine)) o.Include(TREOption::roMultiLine);
            TRECode* head = FRegExp->AddCode(std::make_unique<TRELineHeadCode>(FRegExp, o));
            // The repeat now starts at a state behind the anchor. The anchor is the lead, and the
            // test of from against Z below keeps the repeat itself from being recorded.
            from = GetNumber();
            TRENFAState* a = AddTransition(Z, from, nkAnchor, head);
            if (CanCollect(Ctx)) AddOptimizeData(a, odkLead, Ctx, Len);
        }
        const TRENFAKind kind = b->FOp == opStar ? nkStar : b->FOp == opPlus ? nkPlus : nkBound;
        TRENFAState* t = AddTransition(from, S, kind, b->FLeft);
        t->FMin = b->FOp == opBound ? b->FMin : b->FOp == opPlus ? 1 : 0;
        t->FMax = b->FOp == opBound ? b->FMax : Unbounded;
        t->FMatchKind = b->FMatchKind;
        t->FExtendTo = S;
        t->FLoopIndex = FRegExp->FLoopState.Add(t);
        const TRETextPosRec l = CodeLength(b->FLeft);
        // A literal is excluded even when it is one character long.
        t->FOneCharStep = l.Min == 1 && l.Max == 1 && !dynamic_cast<TRELiteralCode*>(b->FLeft);
        if (from == Z && CanCollect(Ctx)) {
            // A plus must match its body at least once, so a fixed-width body can serve as a lead.
            // A bound counts only with a minimum above 0: x{2,5} is recorded, x{0,5} is not,
            // because a match may pass without any x.
            if (kind == nkPlus && Z == FBEntryState && l.Min == l.Max)
                AddOptimizeData(t, odkLead, Ctx, Len);
            else if (kind == nkBound && t->FMin > 0)
                AddOptimizeData(t, GetAnchorKind(Z, S), Ctx, Len);
        }
        if (b->FOp == opStar)
            Len.Max = -1;
        else if (b->FOp == opPlus)
            Len = {Len.Min + l.Min, -1};
        else
            Len = AddLength(Len, Times(l, b->FMin, b->FMax));
        return;
    }
    // A loop uses three transitions that share one counter index: nkLoop enters from Z to begin,
    // nkLoopEnd leads from end back to begin, and nkLoopExit leaves from begin to S. The limits
    // and the match kind are copied to all three and have to stay equal.
    case opLoop: {
        const int begin = GetNumber(), end = GetNumber();
        TRENFAState* t = AddTransition(Z, begin, nkLoop);
        t->FMin = b->FMin;
        t->FMax = b->FMax;
        t->FMatchKind = b->FMatchKind;
        t->FExtendTo = end;
        const int loop = FRegExp->FLoopState.Add(t);
        t->FLoopIndex = loop;
        PushState(Z, S, begin, end);
        ++FClosedDepth;
        TRETextPosRec body{0, 0};
        TContext inner = Inner(Ctx, Len);
        // With a minimum of 0 the body may be skipped, so nothing in it is passed by every match.
        inner.Optional = Ctx.Optional || b->FMin == 0;
        GenerateStateList(b->FLeft, begin, end, inner, body);
        --FClosedDepth;
        PopState();
        // Added after the body, so it stands ahead of the body's transitions in the chain of
        // begin.
        TRENFAState* x = AddTransition(begin, S, nkLoopExit);
        x->FLoopIndex = loop;
        x->FExtendTo = Z;
        x->FMin = b->FMin;
        x->FMax = b->FMax;
        x->FMatchKind = b->FMatchKind;
        TRENFAState* e = AddTransition(end, begin, nkLoopEnd);
        e->FLoopIndex = loop;
        e->FMin = b->FMin;
        e->FMax = b->FMax;
        e->FMatchKind = b->FMatchKind;
        Len = AddLength(Len, Times(body, b->FMin, b->FMax));
        return;
    }
    // The body runs from begin to end as an automaton of its own; FExtendTo names its end state,
    // and nkMatchEnd leads from there to S.
    case opNoBackTrack:
    case opAheadMatch:
    case opAheadNoMatch:
    case opBehindMatch:
    case opBehindNoMatch: {
        const int begin = GetNumber(), end = GetNumber();
        const TRENFAKind kind = b->FOp == opNoBackTrack    ? nkSuspend
                                : b->FOp == opAheadMatch   ? nkAheadMatch
                                : b->FOp == opAheadNoMatch ? nkAheadNoMatch
                                : b->FOp == opBehindMatch  ? nkBehindMatch
                                                           : nkBehindNoMatch;
        TRENFAState* t = AddTransition(Z, begin, kind);
        t->FExtendTo = end;
        PushState(Z, S, begin, end);
        ++FClosedDepth;
        TRETextPosRec body{0, 0};
        TContext inner = Inner(Ctx, Len);
        // An atomic group consumes text like any other and may still yield items. Look-arounds
        // turn collecting off, since their text is not part of the path through the match.
        inner.Optional = b->FOp != opNoBackTrack || Ctx.Optional;
        if (b->FOp != opNoBackTrack) inner.Collect = false;
        GenerateStateList(b->FLeft, begin, end, inner, body);
        --FClosedDepth;
        PopState();
        // The range of the body is kept for looking back: (?<=ab|c) gives 1 to 2. An unbounded
        // body leaves FMax at -1 here, not at the limit value the repeats use.
        if (kind == nkBehindMatch || kind == nkBehindNoMatch) {
            t->FMin = body.Min;
            t->FMax = body.Max;
        }
        // Look-arounds leave Len alone, because they consume nothing.
        if (kind == nkSuspend) Len = AddLength(Len, body);
        AddTransition(end, S, nkMatchEnd);
        return;
    }
    case opKeepPattern: {
        const int m = GetNumber();
        // The state after this marker is not made the new entry, so nothing behind it is recorded
        // as a lead.
        AddTransition(Z, m, nkKeepPattern);
        GenerateStateList(b->FLeft, m, S, Ctx, Len);
        return;
    }
    case opGoSub: {
        TRENFAState* t = AddTransition(Z, S, nkGoSub);
        int g = b->FGroupIndex;
        // A negative index means the call is by name; an unknown name leaves -1 in the transition.
        if (g < 0) g = groups.IndexOfName(b->FGroupName);
        t->FGroupIndex = g;
        // A call of group 0 or of an unknown group counts as 0 to unknown, as the whole pattern's
        // length is not settled while it is being built.
        Len = AddLength(Len,
                        g >= 0 && g < groups.Count() && g > 0 ? groups[g].FCharLength : TRETextPosRec{0, -1});
        return;
    }
    // The condition runs from c to t and the branches from t to S. The length of the condition is
    // dropped, and only the branches add to Len.
    case opIfMatch: {
        const int c = GetNumber(), t = GetNumber();
        TRENFAState* i = AddTransition(Z, c, nkIfMatch);
        i->FExtendTo = t;
        ++FClosedDepth;
        TRETextPosRec ignored{0, 0};
        TContext inner = Inner(Ctx, Len);
        inner.Optional = true;
        inner.Collect = false;
        GenerateStateList(b->FLeft, c, t, inner, ignored);
        PushState(Z, S, t, S);
        TRETextPosRec branches{0, 0};
        GenerateStateList(b->FRight, t, S, inner, branches);
        PopState();
        --FClosedDepth;
        // Added last, so the chain of t begins with the end of the condition, followed by the
        // yes-branch and then the no-branch.
        AddTransition(t, S, nkMatchEnd);
        Len = AddLength(Len, branches);
        return;
    }
    case opIfThen: {
        TRETextPosRec yes{0, 0}, no{0, 0};
        // The no-branch is added first so that the yes-branch stands before it. Without one, an
        // empty transition leads straight to S and the minimum length becomes 0.
        if (b->FRight) {
            const int x = GetNumber();
            AddTransition(Z, x, nkIfThen);
            GenerateStateList(b->FRight, x, S, Ctx, no);
        } else {
            AddTransition(Z, S, nkEmpty);
        }
        const int y = GetNumber();
        AddTransition(Z, y, nkIfThen);
        GenerateStateList(b->FLeft, y, S, Ctx, yes);
        Len = AddLength(Len, Either(yes, no));
        return;
    }
    // The body is built although Len does not change, because its groups need begin and end
    // transitions. FExtendTo names S, the state after the whole construct, and not the end of the
    // body as for look-arounds.
    case opDefine: {
        const int begin = GetNumber(), end = GetNumber();
        TRENFAState* t = AddTransition(Z, begin, nkDefine);
        t->FExtendTo = S;
        ++FClosedDepth;
        TRETextPosRec ignored{0, 0};
        auto* then = static_cast<TREBinCode*>(b->FLeft);
        TContext inner = Ctx;
        inner.Optional = true;
        inner.Collect = false;
        GenerateStateList(then ? then->FLeft : nullptr, begin, end, inner, ignored);
        --FClosedDepth;
        AddTransition(end, S, nkMatchEnd);
        return;
    }
    case opFail:
        AddTransition(Z, S, nkFail);
        return;
    case opPrune:
    case opSkip:
    case opMark:
    case opCommint: {
        const TRENFAKind kind = b->FOp == opPrune  ? nkPrune
                                : b->FOp == opSkip ? nkSkip
                                : b->FOp == opMark ? nkMark
                                                   : nkCommit;
        AddTransition(Z, S, kind)->FGroupIndex = b->FGroupIndex;
        return;
    }
    case opThen: {
        TRENFAState* t = AddTransition(Z, S, nkThen);
        t->FGroupIndex = b->FGroupIndex;
        // Names the start state of the innermost open alternation, where the next alternatives
        // hang; -1 when there is none.
        t->FExtendTo = FBranchStack.Empty() ? -1 : FBranchStack.Peek().FState;
        return;
    }
    case opAccept:
        // Leads to the exit of the whole pattern instead of S, skipping whatever encloses the
        // verb. The flag stops further collecting, and Compile drops the items gathered before it.
        AddTransition(Z, FRegExp->FExitState, nkAccept);
        FHasAccept = true;
        return;
    default:
        AddTransition(Z, S, nkEmpty);
        return;
    }
}
