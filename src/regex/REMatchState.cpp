/*
 * Holds what a match changes as it runs and how those changes are taken back. Groups record their
 * bounds in the text, and the collection finds them by index or through hashed name buckets. A
 * backtrack entry pairs a resume point with a text position and, on request, a snapshot of the
 * groups; popping it puts that snapshot back. When the pattern has subroutine calls, an entry also
 * carries the call depth, and popping rewinds the call, group and loop stacks to it. With the
 * explosion guard on, popping also skips resumes already known to have failed.
 */
#include "REMatchState.h"

#include "M_MRegExp.h"
#include "RENFA.h"

// ---- TGroup

void TGroup::SetStartP(const char16_t* P) {
    // The first start is published at once, but a later one waits in FStartPBuf until SetEndP.
    // While a group inside a loop is being entered again, FStartP and FEndP therefore still
    // describe its last completed pass.
    if (!FStartP) FStartP = P;
    FStartPBuf = P;
}

void TGroup::SetEndP(const char16_t* P) {
    // An end without a pending start does not mark the group as matched.
    if (FStartPBuf) FSuccess = true;
    FStartP = FStartPBuf;
    FEndP = P;
}

void TGroup::Reset() {
    FStartP = FStartPBuf = FEndP = nullptr;
    FSuccess = false;
}

// One-based position in the text, with 0 meaning no match. An empty match at the very top gives
// index 1 and length 0.
int TGroup::Index() const {
    if (!FSuccess || !FStartP) return 0;
    return static_cast<int>(FStartP - FRegExp->FTextTopP) + 1;
}

int TGroup::Length() const {
    if (!FSuccess || !FStartP || !FEndP) return 0;
    return static_cast<int>(FEndP - FStartP);
}

QString TGroup::Strings() const {
    const int len = Length();
    if (!FSuccess || len <= 0) return QString();
    return QStringView(FStartP, len).toString();
}

QString TGroup::SubExpression() const {
    const QString& e = FRegExp->FExpression;
    if (FSubExp < 0 || FSubExp > e.size()) return QString();
    // FSubExp lies just behind the opening parenthesis, so one level is already open. For
    // "(a(b)c)d" with FSubExp 1 the level goes 2, 1, 0, the scan stops at index 6 and the result
    // is "a(b)c".
    int level = 1;
    qsizetype i = FSubExp;
    for (; i < e.size(); ++i) {
        const QChar c = e[i];
        if (c == u'\\') {
            // Steps over the escaped character, so that "\)" does not close a level.
            ++i;
        } else if (c == u'(') {
            ++level;
        } else if (c == u')') {
            if (--level == 0) break;
        }
    }
    QString r = e.mid(FSubExp, i - FSubExp);
    while (!r.isEmpty() && r.back().isSpace())
        r.chop(1);
    return r;
}

void TGroup::Assign(const TGroup& S) {
    FGroupName = S.FGroupName;
    FGroupBegin = S.FGroupBegin;
    FGroupEnd = S.FGroupEnd;
    FSubExp = S.FSubExp;
    FSameGroup = S.FSameGroup;
    FJoinMatch = S.FJoinMatch;
    FCharLength = S.FCharLength;
    FStartP = S.FStartP;
    FStartPBuf = S.FStartPBuf;
    FEndP = S.FEndP;
    FSuccess = S.FSuccess;
}

// ---- TGroupCollection

TGroupCollection::TGroupCollection(TMRegExp* ARegExp) : FRegExp(ARegExp) {
    Clear();
}

int TGroupCollection::HashOf(const QString& AName) {
    uint32_t h = 0;
    for (QChar c : AName)
        h = ((h << 2) | (h >> 30)) ^ c.unicode();
    // The remainder is taken while h is still unsigned, so the bucket is always 0 to 14. For "ab",
    // h goes 97, then 388 xor 98 = 486, which gives bucket 6.
    return static_cast<int>(h % 15);
}

int TGroupCollection::Add(const QString& AGroupName, TRENFAState* AGroupBegin, TRENFAState* AGroupEnd) {
    auto g = std::make_unique<TGroup>(FRegExp);
    g->FGroupName = AGroupName;
    g->FGroupBegin = AGroupBegin;
    g->FGroupEnd = AGroupEnd;
    FItems.push_back(std::move(g));
    // Clear has already put group 0 in place, so the first group added gets index 1. A repeated
    // name gets a further bucket entry, and IndexOfName returns the earliest.
    const int index = Count() - 1;
    if (!AGroupName.isEmpty()) FBuckets[HashOf(AGroupName)].push_back({AGroupName, index});
    return index;
}

void TGroupCollection::AddGroupName(const QString& AGroupName, int AIndex) {
    if (AGroupName.isEmpty()) return;
    FBuckets[HashOf(AGroupName)].push_back({AGroupName, AIndex});
}

void TGroupCollection::Clear() {
    FItems.clear();
    for (auto& b : FBuckets)
        b.clear();
    FItems.push_back(std::make_unique<TGroup>(FRegExp));
}

void TGroupCollection::Reset() {
    for (auto& g : FItems)
        g->Reset();
}

void TGroupCollection::Assign(const TGroupCollection& Source) {
    FItems.clear();
    for (const auto& g : Source.FItems) {
        auto c = std::make_unique<TGroup>(FRegExp);
        // Text positions and automaton pointers are copied as they are and still refer to the
        // source's text and states; only the owner is this collection's own.
        c->Assign(*g);
        FItems.push_back(std::move(c));
    }
    for (int i = 0; i < 16; ++i)
        FBuckets[i] = Source.FBuckets[i];
    IsRealRegEx = Source.IsRealRegEx;
}

TGroup& TGroupCollection::Items(int i) const {
    if (i < 0 || i >= Count())
        throw EMRegExpRuntime(QStringLiteral("グループ番号<%1>は範囲を越えています").arg(i));
    return *FItems[size_t(i)];
}

int TGroupCollection::IndexOfName(const QString& AName) const {
    if (AName.isEmpty()) return -1;
    for (const auto& it : FBuckets[HashOf(AName)])
        if (it.Key == AName) return it.Value;
    return -1;
}

std::vector<int> TGroupCollection::EnumIndexOfName(const QString& AName) const {
    std::vector<int> r;
    if (AName.isEmpty()) return r;
    for (const auto& it : FBuckets[HashOf(AName)])
        if (it.Key == AName) r.push_back(it.Value);
    return r;
}

int TGroupCollection::IndexOfMatchedName(const QString& AName) const {
    for (int i : EnumIndexOfName(AName))
        if (FItems[size_t(i)]->FSuccess) return i;
    return -1;
}

bool TGroupCollection::IsDuplicateGroupName(const QString& AName) const {
    return EnumIndexOfName(AName).size() > 1;
}

TGroup& TGroupCollection::Names(const QString& AName) const {
    int i = IndexOfName(AName);
    if (i < 0) throw EMRegExpRuntime(QStringLiteral("グループ名<%1>は存在しません").arg(AName));
    // Follow the same-name links while the group did not take part.
    for (int guard = 0; guard < Count() && !FItems[size_t(i)]->FSuccess && FItems[size_t(i)]->FSameGroup > 0;
         ++guard)
        i = FItems[size_t(i)]->FSameGroup;
    return *FItems[size_t(i)];
}

// Links a group to the next alternative when that transition opens a group of the same name. 0
// means no link, which is why Names only follows values above 0.
void TGroupCollection::CheckSameGroupName() {
    for (int i = 1; i < Count(); ++i) {
        TGroup& g = *FItems[size_t(i)];
        g.FSameGroup = 0;
        if (g.FGroupName.isEmpty() || !g.FGroupBegin || !g.FGroupBegin->FNext) continue;
        const TRENFAState* next = g.FGroupBegin->FNext;
        if (next->FKind != nkGroupBegin) continue;
        const int other = next->FGroupIndex;
        if (other > 0 && other < Count() && other != i && FItems[size_t(other)]->FGroupName == g.FGroupName)
            g.FSameGroup = other;
    }
}

// ---- TREBackTrackStack

TREBackTrackStack::TREBackTrackStack(TMRegExp* ARegExp, bool ACheckMatchExplosion)
    : FRegExp(ARegExp), FCheckMatchExplosion(ACheckMatchExplosion) {
    FStat.resize(size_t(FSize));
    FGroup.resize(size_t(FSize), -1);
}

void TREBackTrackStack::Push(TRENFAState* NFACode, const char16_t* AStr, bool IsPushGroup) {
    ++FCount;
    if (FCount >= FSize) {
        // Grows by a quarter but by at least 128 entries: 256 becomes 384, 1000 becomes 1250.
        FSize += std::max(128, FSize / 4);
        FStat.resize(size_t(FSize));
        FGroup.resize(size_t(FSize), -1);
    }
    FStat[size_t(FCount)] = {NFACode, AStr, FRegExp->FHasGoSub ? FRegExp->FSubStack.Index() : 0};
    if (IsPushGroup) {
        // Snapshots lie end to end in one pool, and the entry keeps only its offset. With three
        // groups besides group 0, the first starts at 0 and the second at 3. Group 0 is not saved
        // here.
        FGroup[size_t(FCount)] = static_cast<int>(FGroupPool.size());
        const TGroupCollection& groups = FRegExp->FGroups;
        for (int i = 1; i < groups.Count(); ++i)
            FGroupPool.push_back(groups[i].Saved());
    } else {
        FGroup[size_t(FCount)] = -1;
    }
}

TRENFAState* TREBackTrackStack::Peek() const {
    return FCount >= 0 ? FStat[size_t(FCount)].NFACode : nullptr;
}

void TREBackTrackStack::DropTop(bool Restore) {
    const int offset = FGroup[size_t(FCount)];
    if (offset >= 0) {
        if (Restore) {
            TGroupCollection& groups = FRegExp->FGroups;
            const int n = std::min<int>(groups.Count() - 1, static_cast<int>(FGroupPool.size()) - offset);
            for (int i = 0; i < n; ++i)
                groups[i + 1].Restore(FGroupPool[size_t(offset + i)]);
        }
        // Snapshots are released in reverse order of pushing, so cutting the pool at this offset
        // removes exactly the top entry's. Dropping entries out of order would break this.
        FGroupPool.resize(size_t(offset));
    }
    FGroup[size_t(FCount)] = -1;
    --FCount;
}

void TREBackTrackStack::Pop() {
    if (FCount >= 0) DropTop(true);
}

void TREBackTrackStack::Pop(TRENFAState*& NFACode, const char16_t*& AStr) {
    while (FCount >= 0) {
        const TREBackTrackStateRec e = FStat[size_t(FCount)];
        NFACode = e.NFACode;
        // An entry with neither code nor position is a bare marker and leaves the caller's
        // position alone.
        if (e.NFACode || e.Str) AStr = e.Str;
        // The rewind must come before DropTop: it restores groups from the group stack, and the
        // entry's own snapshot, being the more exact state, has to be written last.
        if (FRegExp->FHasGoSub && FRegExp->FSubStack.Index() != e.NestLevel) {
            FRegExp->FSubStack.SetIndex(e.NestLevel);
            FRegExp->FGroupStack.Pop(FRegExp->FGroups, e.NestLevel);
            FRegExp->FLoopState.SetLoopIndex(e.NestLevel);
        }
        DropTop(true);
        // Settling before Tried keeps the pending heights in ascending order, which Settle relies
        // on when it looks only at the back.
        if (FCheckMatchExplosion) Settle(Count());
        if (e.NFACode) {
            const TRENFAKind k = e.NFACode->FKind;
            if (FCheckMatchExplosion &&
                (k == nkEmpty || k == nkStar || k == nkPlus || k == nkBound || k == nkLoop) &&
                Tried(e.NFACode, e.Str))
                continue;
            return;
        }
        // A bare marker is passed over when a real entry lies beneath it. If another marker lies
        // beneath, or nothing, the pop ends here with null code.
        if (!e.Str && FCount >= 0) {
            const TREBackTrackStateRec& below = FStat[size_t(FCount)];
            if (below.NFACode || below.Str) continue;
        }
        return;
    }
    // A skipped resume may have left its code in NFACode, so it is cleared to report that the
    // stack is used up.
    NFACode = nullptr;
}

// Drops entries until the top one resumes at a transition of BranchCode's FNext chain, and leaves
// that entry in place. If there is none, the stack ends up empty. Groups are restored on the way
// down.
void TREBackTrackStack::Remove(TRENFAState* BranchCode) {
    while (FCount >= 0) {
        const TRENFAState* top = FStat[size_t(FCount)].NFACode;
        for (const TRENFAState* c = BranchCode; c; c = c->FNext)
            if (c == top) return;
        DropTop(true);
    }
}

// AIndex is the entry that stays on top; -1 empties the stack.
void TREBackTrackStack::Remove(int AIndex) {
    while (FCount > AIndex)
        DropTop(true);
}

void TREBackTrackStack::RemoveGoSub(int AGoSubIndex) {
    while (FCount >= 0 && FStat[size_t(FCount)].NestLevel == AGoSubIndex)
        DropTop(true);
}

bool TREBackTrackStack::Tried(TRENFAState* NFACode, const char16_t* AStr) {
    if (FRegExp->IsAlreadyTried(NFACode, AStr, FRunId)) return true;
    // The height is taken after the resume's own entry was popped, so alternatives it pushes lie
    // above it. Recorded at height 3, it stays pending while the count is 3 or more and counts as
    // failed once a pop brings the count to 2.
    FPending.push_back({NFACode, AStr, Count()});
    return false;
}

void TREBackTrackStack::Settle(int AHeight) {
    // Only a resume whose every alternative was tried and failed is remembered: one still being explored
    // may yet succeed, and a repeat of it met inside its own exploration (after an empty iteration) must
    // be walked, or the match would end with the captures of another path.
    while (!FPending.empty() && FPending.back().Height > AHeight) {
        FRegExp->SetAlreadyTried(FPending.back().NFACode, FPending.back().Str, FRunId);
        FPending.pop_back();
    }
}

void TREBackTrackStack::Clear() {
    // Entries above the top are written by the push that reaches them, so only the used ones are reset.
    std::fill(FGroup.begin(), FGroup.begin() + (FCount + 1), -1);
    // Groups keep their current values here, unlike with Remove, which restores each snapshot it
    // drops.
    FCount = -1;
    FPending.clear();
    FGroupPool.clear();
}

// ---- TREGoSubStack

void TREGoSubStack::Push(int AGroupIndex, TRENFAState* EndCode, TRENFAState* NextCode) {
    // FCurIndex is the next free slot. Slots above it are kept and overwritten by later calls, so
    // the vector only grows at a new greatest depth.
    if (size_t(FCurIndex) >= FState.size()) FState.resize(size_t(FCurIndex) + 1);
    FState[size_t(FCurIndex)] = {AGroupIndex, EndCode, NextCode};
    ++FCurIndex;
}

// ---- TREGroupStack

void TREGroupStack::Push(const TGroupCollection& AGroups) {
    if (size_t(FCurIndex) >= FItems.size()) FItems.resize(size_t(FCurIndex) + 1);
    auto& snap = FItems[size_t(FCurIndex)];
    snap.resize(size_t(AGroups.Count()));
    // Group 0 is included here, so slot i holds group i, whereas a backtrack snapshot starts at
    // group 1.
    for (int i = 0; i < AGroups.Count(); ++i)
        snap[size_t(i)] = AGroups[i].Saved();
    ++FCurIndex;
}

void TREGroupStack::RestoreFrom(TGroupCollection& AGroups, int Slot) {
    // A slot that was never filled leaves the groups untouched.
    if (Slot < 0 || size_t(Slot) >= FItems.size()) return;
    const auto& snap = FItems[size_t(Slot)];
    const int n = std::min<int>(AGroups.Count(), static_cast<int>(snap.size()));
    for (int i = 0; i < n; ++i)
        AGroups[i].Restore(snap[size_t(i)]);
}

void TREGroupStack::Pop(TGroupCollection& AGroups) {
    if (FCurIndex <= 0) return;
    RestoreFrom(AGroups, FCurIndex - 1);
    --FCurIndex;
}

void TREGroupStack::Pop(TGroupCollection& AGroups, int Index) {
    FCurIndex = Index < 0 ? 1 : Index + 1;
    RestoreFrom(AGroups, FCurIndex - 1);
}

// ---- TRELoopStateList

int TRELoopStateList::Add(TRENFAState* NFACode) {
    // Each item is allocated on its own, so its address stays valid when the list grows. The
    // returned index is its place in the list.
    auto item = std::make_unique<TRELoopStateItem>();
    item->FNFACode = NFACode;
    FItems.push_back(std::move(item));
    return Count() - 1;
}
