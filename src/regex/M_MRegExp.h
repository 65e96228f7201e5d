// The regular-expression object: one compiled pattern, its options, the input and the state of the
// last search; it owns every match code, tree node, group and stack its compilation makes.
// Invariant: FMatchTopP <= FMatchEndP lie inside [FTextTopP, FTextEndP]; every code in FCodeList and
// node in FBinCodeList points back to this object and lives exactly as long as its compilation.
#pragma once

#include "REMatchState.h"
#include "RENFA.h"
#include "REOptimizer.h"
#include "UnicodeProp.h"
#include "platform/Exceptions.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TRECode;
class TREBinCode;
struct TCalloutData;

class EMRegExp : public Exception {
  public:
    using Exception::Exception;
};
// An invalid pattern or replacement template.
class EMRegExpCompile : public EMRegExp {
  public:
    using EMRegExp::EMRegExp;
};
// A misuse of the object at run time.
class EMRegExpRuntime : public EMRegExp {
  public:
    using EMRegExp::EMRegExp;
};

enum TRELineBreakKind : uint8_t { lbAnyCRLF, lbLF, lbCR, lbCRLF, lbCRLFA, lbAny };
// Length in units of the line break starting at P (0 = none); nothing at or beyond PEnd is read.
using TRELineBreakFunc = int (*)(const char16_t* P, const char16_t* PEnd);
int IsAnyCRLF(const char16_t* P, const char16_t* PEnd);
int IsLF(const char16_t* P, const char16_t* PEnd);
int IsCR(const char16_t* P, const char16_t* PEnd);
int IsCRLF(const char16_t* P, const char16_t* PEnd);
int IsCRLFA(const char16_t* P, const char16_t* PEnd);
int IsAnyEOL(const char16_t* P, const char16_t* PEnd);

class TMRegExp;
class TREMatchEngine;
using TREReplaceFunc = std::function<QString(TMRegExp* Sender)>;
using TREReplaceEvent = std::function<void(TMRegExp* Sender, QString& ReplaceString)>;
// Asked every few thousand matcher steps; true stops the search, which then reports no match.
using TREStopCheck = std::function<bool()>;
using TRECalloutEvent = std::function<void(TMRegExp* Sender, TCalloutData& Data, int& Len, bool& Result)>;
using TREMatchEvent = std::function<void(TMRegExp* Sender)>;

class TMRegExp {
  public:
    TMRegExp();
    ~TMRegExp();
    TMRegExp(const TMRegExp&) = delete;
    TMRegExp& operator=(const TMRegExp&) = delete;

    // Selects the line-break kind and its test.
    void SetLineBreakKind(TRELineBreakKind Value);
    TRELineBreakKind LineBreakKind() const { return FLineBreakKind; }
    // Raises EMRegExpRuntime with the message.
    [[noreturn]] void Error(const QString& ErrorMes) const;
    // Takes ownership of a match code; returns it.
    TRECode* AddCode(std::unique_ptr<TRECode> Code);
    // Takes ownership of a tree node; returns it.
    TREBinCode* AddBinCode(std::unique_ptr<TREBinCode> Code);
    // Frees every match code and tree node.
    void ClearCodeLists();
    // True when resuming at (transition, position) failed before in this search, in the same run (0 =
    // the main walk, other numbers one separate run each).
    bool IsAlreadyTried(TRENFAState* NFACode, const char16_t* AStr, uint32_t ARun = 0) const;
    // Remembers that resuming at (transition, position) in run ARun failed.
    void SetAlreadyTried(TRENFAState* NFACode, const char16_t* AStr, uint32_t ARun = 0);
    // Empties the explosion lists and sizes them to the input length plus one.
    void ClearMatchExplosionState();

    // ---- properties (a changed expression or option marks the object as not compiled)
    const QString& Expression() const { return FExpression; }
    void SetExpression(const QString& Value);
    TREOptions Options() const { return FOptions; }
    void SetOptions(TREOptions Value);
    // Boolean options by index: IgnoreCase 0, MultiLine 1, NamedGroupOnly 2, SingleLine 3, Extended 4,
    // IgnoreWidth 5, IgnoreKana 6, AutoCallout 7.
    bool GetOption(int Index) const;
    void SetOption(int Index, bool Value);
    bool IgnoreCase() const { return GetOption(0); }
    void SetIgnoreCase(bool V) { SetOption(0, V); }
    bool MultiLine() const { return GetOption(1); }
    void SetMultiLine(bool V) { SetOption(1, V); }
    bool NamedGroupOnly() const { return GetOption(2); }
    void SetNamedGroupOnly(bool V) { SetOption(2, V); }
    bool SingleLine() const { return GetOption(3); }
    void SetSingleLine(bool V) { SetOption(3, V); }
    bool Extended() const { return GetOption(4); }
    void SetExtended(bool V) { SetOption(4, V); }
    bool IgnoreWidth() const { return GetOption(5); }
    void SetIgnoreWidth(bool V) { SetOption(5, V); }
    bool IgnoreKana() const { return GetOption(6); }
    void SetIgnoreKana(bool V) { SetOption(6, V); }
    bool AutoCallout() const { return GetOption(7); }
    void SetAutoCallout(bool V) { SetOption(7, V); }
    // Both width and kana folding.
    bool IgnoreZenHan() const { return IgnoreWidth() && IgnoreKana(); }
    void SetIgnoreZenHan(bool V);
    bool DefinedCharClassLegacy() const { return FOptions.Contains(TREOption::roDefinedCharClassLegacy); }
    void SetDefinedCharClassLegacy(bool V);
    const QString& InputString() const { return FInputString; }
    // Stores the input; resets the match state and the range to the whole input.
    void SetInputString(const QString& Value);

    // ---- the last match
    // Number of groups, the whole match not counted.
    int GroupCount() const { return FGroups.Count() - 1; }
    TGroupCollection& Groups() { return FGroups; }
    QString Strings() const { return FSuccess ? FGroups[0].Strings() : QString(); }
    int Index() const { return FSuccess ? FGroups[0].Index() : 0; }
    int Length() const { return FSuccess ? FGroups[0].Length() : 0; }
    // Name of group I (empty when unnamed); EMRegExpRuntime out of range.
    QString GroupNameFromIndex(int I) const { return FGroups.Items(I).FGroupName; }
    // First successful group of the name, else the first of that name, else -1.
    int IndexFromGroupName(const QString& Name) const;
    bool Success() const { return FSuccess; }
    int MatchOffset() const { return FMatchOffset; }
    int MatchLength() const { return FMatchLength; }
    QString RegMark() const;
    QString RegError() const;
    static QString GetVersion() { return QStringLiteral("3.1.2"); }
    // True when the last search ended because the stop check answered stop.
    bool Stopped() const { return FStopped; }
    // Installs the stop check (none by default).
    void SetStopCheck(TREStopCheck Check) { FOnStopCheck = std::move(Check); }
    // With false, compiled searches try every position (no start-position strategy); for checks.
    void SetOptimize(bool Value);
    // The start-position strategy chosen for the compiled pattern (an ordinal of TRELeadCharMode).
    int LeadCharMode() const;
    // The literal every match of the compiled pattern contains (as the pattern compares it: folded
    // under the options in Options), compiling first; false when the pattern has no such literal.
    bool RequiredLiteral(QString& Text, TRECompareOptions& Options);

    // ---- operations
    // Compiles the expression when needed; EMRegExpCompile on an invalid pattern.
    void Compile();
    // Searches the whole of AInputStr from its start.
    bool Exec(const QString& AInputStr);
    // Searches on from the end of the last match (one character further after an empty one).
    bool ExecNext();
    // Searches the input from 1-based AOffset; AMaxLength > 0 limits the range to that many units.
    bool ExecPos(int AOffset = 1, int AMaxLength = 0);
    // Input with matches (not empty ones) from AOffset replaced by the expanded template; ACount 0 = all.
    QString Replace(const QString& Input, const QString& Replacement, int AOffset = 1, int ACount = 0);
    // Input with matches replaced by what AReplaceFunc returns for each.
    QString Replace(const QString& Input, int ACount, int AOffset, TREReplaceFunc AReplaceFunc);
    // Fills APieces with the text between matches; ACount > 0 limits the pieces.
    void Split(const QString& Input, QStringList& APieces, int AOffset = 1, int ACount = 0);
    // The template expanded against the last match.
    QString Substitute(const QString& ATemplate) const;
    // A replacement template with its backslash escapes decoded; EMRegExpCompile on a bad escape.
    static QString DecodeEscape(const QString& S);
    // Control characters written as escapes for display.
    static QString EncodeEscape(const QString& Str);
    // The text with every pattern metacharacter escaped.
    static QString EscapeRegExChars(const QString& S);
    static bool RegIsMatch(const QString& ARegExpStr, const QString& AInputStr, TREOptions AOptions = {});
    static bool RegMatch(const QString& ARegExpStr, const QString& AInputStr, QStringList& AMatches,
                         TREOptions AOptions = {});
    static void RegSplit(const QString& ARegExpStr, const QString& AInputStr, QStringList& APieces,
                         TREOptions AOptions = {});
    static QString RegReplace(const QString& ARegExpStr, const QString& AInputStr, const QString& AReplaceStr,
                              TREOptions AOptions = {});
    static QString RegReplace(const QString& ARegExpStr, const QString& AInputStr, TREReplaceFunc AReplaceFunc,
                              TREOptions AOptions = {});

    // Compiled structures.
    TRECode* FCode = nullptr;
    std::vector<std::unique_ptr<TRECode>> FCodeList;
    std::vector<std::unique_ptr<TREBinCode>> FBinCodeList;
    bool FCompiled = false;

    // Text and match range.
    const char16_t* FTextTopP = nullptr;
    const char16_t* FTextEndP = nullptr;
    const char16_t* FMatchTopP = nullptr;
    const char16_t* FMatchEndP = nullptr;
    const char16_t* FMatchStartP = nullptr;

    // Match state.
    TGroupCollection FGroups;
    QStringList FVerbNames;
    TREGroupStack FGroupStack;
    TREGoSubStack FSubStack;
    TRELoopStateList FLoopState;
    TREOptimizeDataCollection FOptimizeData;
    int FBranchCount = 0;
    int FMinMatchLength = -1;

    QString FInputString;
    QString FExpression;
    TREOptions FOptions;

    // One chain of tried transitions per input position plus one.
    std::vector<std::vector<TRENFAState*>> FMatchExplosionState;
    std::vector<TRENFAState*> FStateList;                   // per state: the head of its transition chain
    std::vector<std::unique_ptr<TRENFAState>> FTransitions; // owns every transition of FStateList
    int FEntryState = -1;
    int FExitState = -1;
    bool FHasReference = false;
    bool FHasGoSub = false;

    TREMatchEvent FOnMatch;
    const char16_t* FGlobalStartP = nullptr;
    const char16_t* FGlobalEndP = nullptr;
    bool FModified = false;
    bool FSuccess = false;
    TRECalloutEvent FOnCallout;

    int FMatchOffset = 1;
    int FMatchLength = 0;
    int FStartMatch = 0;
    int FLastRegMarkIndex = -1;
    int FLastRegErrorIndex = -1;
    TRELineBreakKind FLineBreakKind = lbAnyCRLF;
    bool IsRealRegEx = true;
    TRELineBreakFunc IsLineBreak = IsAnyCRLF;

    std::unique_ptr<TREMatchEngine> FMatchEngine;
    const char16_t* FSearchStartP = nullptr; // where the current search started
    TREStopCheck FOnStopCheck;
    bool FStopped = false;
    TREReplaceFunc FReplaceFunc;
    TREReplaceEvent FOnReplace;
    bool FInputSet = false;

private:
    bool MatchCore(const char16_t* AStr);
    // Gives the start-of-line tests the builder added (not written in the pattern) the search start too.
    void MarkImplicitLineHeads();
    // Tried (transition, position) pairs of the current search: open addressing, emptied per search.
    struct TTriedRec {
        TRENFAState* Code;
        const char16_t* Pos;
        uint32_t Run;
    };
    std::vector<TTriedRec> FTried;
    // The slot of the pair, or the empty slot where it would go.
    size_t TriedSlot(TRENFAState* NFACode, const char16_t* AStr, uint32_t ARun) const;
    std::vector<size_t> FTriedUsed;
};
