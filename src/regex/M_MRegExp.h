// The regular-expression object: one compiled pattern, its options, the input and the state of the
// last search; it owns every match code, tree node, group and stack its compilation makes.
// Invariant: FMatchTopP <= FMatchEndP lie inside [FTextTopP, FTextEndP]; every code in FCodeList and
// node in FBinCodeList points back to this object and lives exactly as long as its compilation.
#pragma once

#include "REMatchState.h"
#include "RENFA.h"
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
    // True when (transition, position) was tried before in this search; otherwise remembers it.
    bool IsAlreadyTried(TRENFAState* NFACode, const char16_t* AStr);
    // Empties the explosion lists and sizes them to the input length plus one.
    void ClearMatchExplosionState();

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
};
