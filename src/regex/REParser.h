// The pattern parser: recursive descent over the lexer's tokens into a syntax tree whose inner nodes
// are TREBinCode (operator, left, right, group, counts) and whose leaves are match codes. It numbers
// and names the capturing groups and refuses what the matcher cannot run. Invariant: every node and
// code it makes is owned by the TMRegExp lists, so an error leaves nothing to free by hand.
#pragma once

#include "RECodes.h"
#include "RELex.h"
#include "RENFA.h"

#include <QString>
#include <memory>
#include <vector>

enum TREOperator : uint8_t {
    opEmply,
    opConcat,
    opUnion,
    opGroup,
    opLHead,
    opLTail,
    opPlus,
    opStar,
    opBound,
    opLoop,
    opNoBackTrack,
    opKeepPattern,
    opAheadMatch,
    opAheadNoMatch,
    opBehindMatch,
    opBehindNoMatch,
    opGoSub,
    opIfMatch,
    opIfThen,
    opDefine,
    opFail,
    opPrune,
    opSkip,
    opMark,
    opThen,
    opCommint,
    opAccept,
    opQuest
};

// One inner node of the syntax tree.
class TREBinCode : public TRECode {
  public:
    TREBinCode(TMRegExp* ARegExp, TREOperator AOp, TRECode* ALeft, TRECode* ARight, int AMin = 0,
               int AMax = 0)
        : TRECode(ARegExp), FOp(AOp), FLeft(ALeft), FRight(ARight), FMin(AMin), FMax(AMax) {}

    TREOperator FOp;
    TRECode* FLeft;
    TRECode* FRight;
    int FGroupIndex = 0;
    int FMin;
    int FMax;
    TRELoopKind FMatchKind = lkGreedy;
    QString FGroupName;
};

class TREParser {
  public:
    TREParser(TMRegExp* ARegExp, const QString& Expression);
    ~TREParser();
    // Builds the tree into the owner's FCode; raises EMRegExpCompile on any error.
    void Parse();
    bool HasGoSub() const { return FHasGoSub; }
    bool HasTailAnchor() const { return FHasTailAnchor; }
    bool HasReference() const { return FHasReference; }

    TMRegExp* FRegExp;
    std::unique_ptr<TRELex> FLex;
    int FCurrentGroup = 0;
    int FGroupLevel = 0;
    int FGroupCount = 0;
    bool FHasRecursion = false;
    struct TForwardRef {
        QString Name;
        int Position;
        TRENamedReferenceCode* Code;
        TREBinCode* Node;
    };
    std::vector<TForwardRef> FReferenceErrorList;
    std::vector<TForwardRef> FGoSubErrorList;
    std::vector<int> FGroupStack;
    std::vector<bool> FJoinMatchGroup;
    int FJoinMatchGroupSize = 0;
    bool FHasGoSub = false;
    bool FHasTailAnchor = false;
    bool FHasReference = false;
    bool IsRealRegEx = true;

  private:
    TRECode* RegExpr();
    TRECode* Term();
    TRECode* Factor();
    TRECode* Primay();
    TRECode* PrimayItem();
    TREBinCode* NewBinCode(TREOperator AOp, TRECode* ALeft, TRECode* ARight, int AMin = 0, int AMax = 0);
    TRECode* NewCharClassCode(bool Negative);
    TRECode* NewLiteralCode(const QString& Str);
    TRECode* NewLiteralCode(const UCharArray& Str);
    TRECode* NewLiteralCode(UCChar Ch);
    TRECode* AddCode(std::unique_ptr<TRECode> Code);
    void AddJoinMatchGroup(int Index);
    TRECode* ParseGroup();
    TRECode* ParseBranchReset();
    TRECode* ParseConditional();
    TRECode* ParseReference();
    TRECode* ParseGoSub();
    TRECode* ParseVerb();
    // Expects ")" (else the unmatched-parenthesis error), pops the options and reads the next token.
    void CloseGroup();
    void CheckAheadMatch(TRECode* ACode);
    void CheckEmptyLoop(TRECode* ACode);
    void CheckVariableLength(TRECode* ACode);
    void CheckRecursion();
    bool IsQuantifier() const;
};
