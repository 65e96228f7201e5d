// Match state of the pattern engine: capture groups with their name index, the backtracking stack,
// the subroutine call stack, the group snapshots taken at calls and the per-loop counters.
// Invariant: saved group copies on the backtracking stack are restored in exactly the reverse order
// of their pushes; a group has FSuccess only when FStartP and FEndP are both set.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TMRegExp;
struct TRENFAState;

// Fewest and most characters (or units); -1 = no limit / unknown.
struct TRETextPosRec {
    int Min = 0;
    int Max = 0;
    bool operator==(const TRETextPosRec&) const = default;
};

// The positions of one group as the stacks save them.
struct TREGroupSaved {
    const char16_t* StartP = nullptr;
    const char16_t* StartPBuf = nullptr;
    const char16_t* EndP = nullptr;
    bool Success = false;
};

// One capture group of the engine.
class TGroup {
  public:
    explicit TGroup(TMRegExp* ARegExp) : FRegExp(ARegExp) {}
    // Records a start (the first start stays until the group ends).
    void SetStartP(const char16_t* P);
    // Ends the group at P; it succeeds when a start was recorded.
    void SetEndP(const char16_t* P);
    // Forgets positions and success.
    void Reset();
    // 1-based start in the input, 0 without success.
    int Index() const;
    // Length in units, 0 without success.
    int Length() const;
    // The group's text, empty without success.
    QString Strings() const;
    // The pattern text of the group's sub-expression (up to its closing parenthesis), right-trimmed.
    QString SubExpression() const;
    // Copies every field of Source.
    void Assign(const TGroup& Source);
    TREGroupSaved Saved() const { return {FStartP, FStartPBuf, FEndP, FSuccess}; }
    void Restore(const TREGroupSaved& S) {
        FStartP = S.StartP;
        FStartPBuf = S.StartPBuf;
        FEndP = S.EndP;
        FSuccess = S.Success;
    }

    TMRegExp* FRegExp;
    QString FGroupName;
    TRENFAState* FGroupBegin = nullptr;
    TRENFAState* FGroupEnd = nullptr;
    int FSubExp = -1; // 0-based index into the pattern, -1 unknown
    int FSameGroup = 0;
    bool FJoinMatch = false;
    TRETextPosRec FCharLength;
    const char16_t* FStartP = nullptr;
    const char16_t* FStartPBuf = nullptr;
    const char16_t* FEndP = nullptr;
    bool FSuccess = false;
};

// The groups of a pattern; item 0 is the whole match and always exists.
class TGroupCollection {
  public:
    explicit TGroupCollection(TMRegExp* ARegExp);
    // Appends a group (indexing a non-empty name); returns its number.
    int Add(const QString& AGroupName, TRENFAState* AGroupBegin = nullptr, TRENFAState* AGroupEnd = nullptr);
    // Indexes another name for group AIndex.
    void AddGroupName(const QString& AGroupName, int AIndex);
    // Leaves only a fresh whole-match group.
    void Clear();
    // Resets every group.
    void Reset();
    // Deep copy with names.
    void Assign(const TGroupCollection& Source);
    int Count() const { return static_cast<int>(FItems.size()); }
    // Group i; EMRegExpRuntime outside 0..Count-1.
    TGroup& Items(int i) const;
    TGroup& operator[](int i) const { return *FItems[size_t(i)]; }
    // The first successful group of the name along the same-name links; EMRegExpRuntime when unknown.
    TGroup& Names(const QString& AName) const;
    // First group of the name, -1 none.
    int IndexOfName(const QString& AName) const;
    // First successful group of the name, -1 none.
    int IndexOfMatchedName(const QString& AName) const;
    // Every group number of the name, in order.
    std::vector<int> EnumIndexOfName(const QString& AName) const;
    // True when several groups carry the name.
    bool IsDuplicateGroupName(const QString& AName) const;
    bool NameExists(const QString& AName) const { return IndexOfName(AName) >= 0; }
    // Links groups of one name whose begin transitions are alternatives of one state.
    void CheckSameGroupName();
    // The bucket (0..14) of a name.
    static int HashOf(const QString& AName);

    TMRegExp* FRegExp;
    std::vector<std::unique_ptr<TGroup>> FItems;
    struct TREHashItem {
        QString Key;
        int Value;
    };
    std::vector<TREHashItem> FBuckets[16];
    bool IsRealRegEx = true;
};

struct TREBackTrackStateRec {
    TRENFAState* NFACode = nullptr;
    const char16_t* Str = nullptr;
    int NestLevel = 0;
};

// The backtracking stack; entries may carry a saved copy of groups 1..n.
class TREBackTrackStack {
  public:
    TREBackTrackStack(TMRegExp* ARegExp, bool ACheckMatchExplosion);
    // Pushes a resume point, with a copy of groups 1..n when IsPushGroup.
    void Push(TRENFAState* NFACode, const char16_t* AStr, bool IsPushGroup);
    // The top entry's transition, nullptr when empty.
    TRENFAState* Peek() const;
    // Drops the top entry, restoring the groups saved with it.
    void Pop();
    // Backtracks: the next resume point to try (NFACode nullptr when the stack ran empty).
    void Pop(TRENFAState*& NFACode, const char16_t*& AStr);
    // Pops until the top entry's transition is in the chain that starts with BranchCode.
    void Remove(TRENFAState* BranchCode);
    // Pops while the top index exceeds AIndex.
    void Remove(int AIndex);
    // Pops while the top entry's subroutine depth equals AGoSubIndex.
    void RemoveGoSub(int AGoSubIndex);
    // Drops everything without restoring.
    void Clear();
    // With the explosion check on: true when resuming at (NFACode, AStr) is known to fail; otherwise
    // notes the resume as being explored from the current height.
    bool Tried(TRENFAState* NFACode, const char16_t* AStr);
    // Records as failed every noted resume whose alternatives all lay above AHeight entries.
    void Settle(int AHeight);
    int Count() const { return FCount + 1; }
    int Index() const { return FCount; }
    int Size() const { return FSize; }

    TMRegExp* FRegExp;
    int FCount = -1;
    int FSize = 128;
    std::vector<TREBackTrackStateRec> FStat;
    std::vector<int> FGroup;               // per entry: offset of its saved groups in FGroupPool, -1 none
    std::vector<TREGroupSaved> FGroupPool; // saved copies, in push order
    bool FCheckMatchExplosion;
    uint32_t FRunId = 0; // the run whose tried pairs this stack consults (0 = the main walk)
    struct TTriedPending {
        TRENFAState* NFACode;
        const char16_t* Str;
        int Height;
    };
    // Resumes being explored, by height: one fails once the stack falls below the height it began at.
    std::vector<TTriedPending> FPending;
    bool IsRealRegEx = true;

  private:
    void DropTop(bool Restore);
};

struct TREGoSubStateRec {
    int Index = 0;
    TRENFAState* EndCode = nullptr;
    TRENFAState* NextCode = nullptr;
};

// Active subroutine calls.
class TREGoSubStack {
  public:
    explicit TREGoSubStack(TMRegExp* ARegExp) : FRegExp(ARegExp) {}
    void Push(int AGroupIndex, TRENFAState* EndCode, TRENFAState* NextCode);
    void Pop() {
        if (FCurIndex > 0) --FCurIndex;
    }
    // The innermost call (undefined when none is active).
    const TREGoSubStateRec& Peek() const { return FState[size_t(FCurIndex - 1)]; }
    int Count() const { return FCurIndex; }
    int Index() const { return FCurIndex - 1; }
    void SetIndex(int V) { FCurIndex = V + 1; }
    // Called group of the innermost call, -1 when none.
    int GroupIndex() const { return FCurIndex > 0 ? Peek().Index : -1; }
    void Clear() { FCurIndex = 0; }

    TMRegExp* FRegExp;
    int FCurIndex = 0;
    std::vector<TREGoSubStateRec> FState;
};

// Snapshots of every group taken at subroutine calls.
class TREGroupStack {
  public:
    explicit TREGroupStack(TMRegExp* ARegExp) : FRegExp(ARegExp) {}
    void Push(const TGroupCollection& AGroups);
    void Pop(TGroupCollection& AGroups);
    void Pop(TGroupCollection& AGroups, int Index);
    void Clear() { FCurIndex = 0; }

    TMRegExp* FRegExp;
    int FCurIndex = 0;
    std::vector<std::vector<TREGroupSaved>> FItems;

  private:
    void RestoreFrom(TGroupCollection& AGroups, int Slot);
};

// Iteration counters of one quantified construct, one per subroutine depth.
class TRELoopStateItem {
  public:
    TRELoopStateItem() : FState(1, 0) {}
    void Push() {
        ++FCurIndex;
        if (size_t(FCurIndex) >= FState.size()) FState.resize(size_t(FCurIndex) + 1);
        FState[size_t(FCurIndex)] = 0;
    }
    void Pop() {
        if (FCurIndex > 0) --FCurIndex;
    }
    void Reset() {
        FCurIndex = 0;
        FState[0] = 0;
        FPrevP = nullptr;
        FMatchP = nullptr;
    }
    void Clear() {
        FState.assign(1, 0);
        FCurIndex = 0;
    }
    int& Step() { return FState[size_t(FCurIndex)]; }
    void Up() { ++FState[size_t(FCurIndex)]; }
    int NestLevel() const { return FCurIndex; }
    void SetNestLevel(int V) {
        FCurIndex = V < 0 ? 0 : V;
        if (size_t(FCurIndex) >= FState.size()) FState.resize(size_t(FCurIndex) + 1, 0);
    }

    const char16_t* FPrevP = nullptr;
    std::vector<int> FState;
    int FCurIndex = 0;
    TRENFAState* FNFACode = nullptr;
    const char16_t* FMatchP = nullptr;
};

class TRELoopStateList {
  public:
    // Appends an item; returns its index.
    int Add(TRENFAState* NFACode);
    TRELoopStateItem& operator[](int i) { return *FItems[size_t(i)]; }
    int Count() const { return static_cast<int>(FItems.size()); }
    void Push() {
        for (auto& i : FItems)
            i->Push();
    }
    void Pop() {
        for (auto& i : FItems)
            i->Pop();
    }
    void Reset() {
        for (auto& i : FItems)
            i->Reset();
    }
    void Clear() {
        for (auto& i : FItems)
            i->Clear();
    }
    void SetLoopIndex(int I) {
        for (auto& i : FItems)
            i->SetNestLevel(I + 1);
    }
    void Free() { FItems.clear(); }

    std::vector<std::unique_ptr<TRELoopStateItem>> FItems;
};
