// Multi-literal search: the folded literals of an alternation in a character trie whose children are
// found through 15 hash buckets, with failure links for the forward scan. Candidates at one start
// are handed out in code-list order. Invariant: a candidate's end is the end of the text the literal
// actually consumed under its own compare options (never its start plus its pattern length).
#pragma once

#include "REMatchState.h"
#include "UnicodeProp.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TRECode;
class TRETrieNode;

// The children of one trie node.
class TRETrieList {
  public:
    // Appends a node (owned) and enters it in its bucket; returns it.
    TRETrieNode* Add(std::unique_ptr<TRETrieNode> Node);
    // Index of the child for code point C, -1 when absent.
    int Find(UCChar C) const;
    TRETrieNode* Get(int Index) const { return FList[size_t(Index)].get(); }
    int Count() const { return static_cast<int>(FList.size()); }
    void Clear();

    std::vector<std::unique_ptr<TRETrieNode>> FList;
    std::vector<int> FBuckets[15];
    UCChar FStartWChar = 0;
    UCChar FLastWChar = 0x10FFFF;
    TRECompareOptions FOptions;
    bool IsRealRegEx = true;
};

class TRETrieNode {
  public:
    TRETrieNode* FParent = nullptr;
    UCChar FWChar = 0;
    TRETrieList FChildren;
    TRETrieNode* FFailure = nullptr;
    bool FAccepted = false;
    TRECompareOptions FOptions;
    bool FIsHead = false;
    TRECode* FCode = nullptr;
    QString FSourceString;
    int FSourceIndex = -1;
    std::vector<int> FEndIndexes; // every literal ending here (equal after folding), in insertion order
    bool IsRealRegEx = true;
};

class TRETrieSearch {
  public:
    TRETrieSearch();
    // Puts a literal code at the front of the code list.
    void Add(TRECode* ACode);
    // Inserts a string at once with the next string index.
    void Add(const QString& S, TRECompareOptions AOptions);
    // Inserts the literals of the code list (when not yet compiled).
    void Compile();
    // Compiles when needed, then computes the failure links once.
    void ACCompile();
    // Hands out the next literal occurring at AStr (EndP); false when none is left.
    bool IsMatch(const char16_t* AStr);
    // The first position from AStr before the range end where a literal occurs, nullptr none.
    const char16_t* Find(const char16_t* AStr);
    // Searches AStr .. AStr + ATextLen for the first occurrence of any literal (StartP, EndP).
    bool Exec(const char16_t* AStr, int ATextLen);
    // Searches again one character after SkipP (when set) or after the last start.
    bool ExecNext();
    // The common prefix of all literals.
    QString GetPrefix() const;
    void Clear();
    void ClearMatchList();

    TRETrieNode* Root() const { return FRoot.get(); }
    QString MatchString() const;
    int MatchLength() const { return FStartP && FEndP ? static_cast<int>(FEndP - FStartP) : 0; }
    const char16_t* StartP() const { return FStartP; }
    const char16_t* EndP() const { return FEndP; }
    TRETextPosRec CharLength() const { return FCharLength; }
    int MatchCount() const { return FMatchCount; }

    std::unique_ptr<TRETrieNode> FRoot;
    bool FACCompiled = false;
    bool FCompiled = false;
    const char16_t* FStartP = nullptr;
    const char16_t* FEndP = nullptr;
    const char16_t* FMatchTopP = nullptr;
    const char16_t* FMatchEndP = nullptr;
    TRECompareOptions FOptions;
    const char16_t* FSkipP = nullptr;
    std::vector<TRECode*> FCodeList;
    TRETextPosRec FCharLength;
    std::vector<const char16_t*> FMatchEndPList;
    int FMatchCount = 0;
    const char16_t* FLastStartP = nullptr;
    int FStrCount = 0;
    bool IsRealRegEx = true;

  private:
    struct TLiteral {
        QString Text; // folded
        TRECompareOptions Options;
    };
    std::vector<TLiteral> FLiterals; // by literal index
    bool FMixedOptions = false;      // literals with different options: each is compared on its own
    // Without folding, the first two units of a place where a literal may begin: per ASCII unit 0 (no
    // literal begins with it), 1 (the next unit decides through FPairs) or 2 (always walk the trie).
    uint8_t FHeads[0x80] = {};
    std::vector<bool> FPairs; // ASCII first unit * 128 + ASCII second unit
    bool FNonASCIIHead = false;
    bool FHasHeadTable = false;
    struct TScreen {
        char16_t First, Last;
        int Length;
    };
    std::vector<TScreen> FScreens; // a few literals: screened sixteen places at a time by both end units
    int FScreenMaxLength = 0;
    // The first place from P (before End - FScreenMaxLength - 15) that some literal's end units allow;
    // Stop when none is left in that stretch.
    const char16_t* ScreenFrom(const char16_t* P, const char16_t* Stop) const;
    // The first place from P where a literal may begin (the screen before Stop, the head table after
    // it), the range end none; S is where the scan began.
    const char16_t* NextPlace(const char16_t* P, const char16_t* S, const char16_t* Stop) const;
    void BuildHeadTable();
    void Insert(const QString& S, TRECompareOptions O, int Index, TRECode* Code);
    bool Scan(const char16_t* S);
    void CollectAt(const char16_t* AStr);
    bool HandOut();
    bool HasFolding() const { return !FOptions.Empty(); }
};
