// The pattern lexer: turns a pattern into tokens (TREToken) with their values in the fields, keeps
// the option stack of the enclosing groups and raises the compile errors of how a pattern is written.
// Invariant: FP never moves beyond FLastP; the three-slot history undoes at most three GetToken calls.
#pragma once

#include "M_MRegExp.h"
#include "UnicodeProp.h"

#include <QString>
#include <vector>

enum TREToken : uint8_t {
    tkEnd,
    tkChar,
    tkUnion,
    tkQuest,
    tkDot,
    tkRangeChar,
    tkLHead,
    tkLTail,
    tkEmpty,
    tkLPar,
    tkRPar,
    tkStar,
    tkPlus,
    tkBound,
    tkCharClassFirst,
    tkNegativeCharClassFirst,
    tkCharClassEnd,
    tkGroupBegin,
    tkReference,
    tkReferenceRelative,
    tkNamedReference,
    tkLParWithOption,
    tkWordChar,
    tkNEWordChar,
    tkDigitChar,
    tkNEDigitChar,
    tkSpaceChar,
    tkNESpaceChar,
    tkTHead,
    tkTTail,
    tkTTailEnd,
    tkWordBoundary,
    tkNEWordBoundary,
    tkOption,
    tkHorizontalSpaceChar,
    tkNEHorizontalSpaceChar,
    tkVerticalSpaceChar,
    tkNEVerticalSpaceChar,
    tkLineBreak,
    tkPosixBracket,
    tkNEPosixBracket,
    tkProperty,
    tkNEProperty,
    tkNoBackTrack,
    tkKeepPattern,
    tkAheadMatch,
    tkAheadNoMatch,
    tkBehindMatch,
    tkBehindNoMatch,
    tkCombiningSequence,
    tkGoSub,
    tkGoSubName,
    tkGoSubRelative,
    tkIfMatch,
    tkIfMatchRef,
    tkGlobalPos,
    tkBranchReset,
    tkExceptEOL,
    tkFail,
    tkCallout,
    tkInSubRef,
    tkDefine,
    tkbcPrune,
    tkbcSkip,
    tkbcMark,
    tkbcThen,
    tkbcCommit,
    tkbcAccept,
    tkEOLType,
    tkPosixCharProperty,
    tkNEPosixCharProperty
};

enum TREContextKind : uint8_t { ctNormal, ctCharClass, ctNegativeCharClass, ctQuote };

// One saved lexer state.
struct TRELexRec {
    bool FStored = false;
    TREToken FToken = tkEnd;
    TREOptions FOptions, FNewOptions;
    const char16_t* FP = nullptr;
    const char16_t* FTokenStartP = nullptr;
    const char16_t* FTopP = nullptr;
    UCChar FWChar = 0, FStartWChar = 0, FLastWChar = 0;
    int FMin = 0, FMax = 0, FLevel = 0;
    TREContextKind FContext = ctNormal;
    int FUniCodeProperty = 0;
    TUnicodeMultiChar FFold;
    TREPosixClassKind FPosixClass = pckNone;
    bool FNoBackTrack = false;
    QString FGroupName;
    std::vector<TREOptions> FOptionList;
    bool FIsQuote = false;
    bool FNegativeCharClassFirst = false;
    TRELineBreakKind FLineBreakKind = lbAnyCRLF;
};

class TRELex {
  public:
    TRELex(TMRegExp* ARegExp, const QString& Expression);

    // Reads the next token into the fields; unless Skip, saves the current state first.
    void GetToken(bool Skip = false);
    // Undoes one GetToken (up to three deep).
    void PushToken();
    void PushOptions() { FOptionList.push_back(FOptions); }
    void PopOptions() {
        if (!FOptionList.empty()) {
            FOptions = FOptionList.back();
            FOptionList.pop_back();
        }
    }
    void UpdateOptions() { FOptions = FNewOptions; }
    // 1-based position of the token's first character.
    int TokenStartPosition() const { return static_cast<int>(FTokenStartP - FTopP) + 1; }
    // Units from the token start to the current position.
    int TokenLength() const { return static_cast<int>(FP - FTokenStartP); }
    // 1-based current position.
    int CurrentPosition() const { return static_cast<int>(FP - FTopP) + 1; }
    // 1-based position of the current character, 0 when none.
    int GetCompileErrorPos() const { return FP ? CurrentPosition() : 0; }
    TRECompareOptions GetRECompareOptions() const { return REOptionsToRECompareOptions(FOptions); }
    // Counts the capturing groups a pattern opens.
    static int CountGroup(const QString& S);

    // Raises the compile error Fmt ("%s" = token text and "..."), positioned at the current character.
    [[noreturn]] void Error(const QString& Fmt) const;
    // Raises the compile error Fmt with the token text without "...", positioned at the current character.
    [[noreturn]] void ErrorAtPos(const QString& Fmt) const;
    // Raises a compile error whose text is complete, positioned at 1-based Pos.
    [[noreturn]] void ErrorText(const QString& Text, int Pos) const;
    // The pattern up to and including position Pos, " <-- ", then the rest (empty for 0).
    QString ErrorPosString(int Pos) const;

    TMRegExp* FRegExp;
    QString FPattern;
    TREToken FToken = tkEnd;
    const char16_t* FP;
    const char16_t* FTokenStartP;
    const char16_t* FTopP;
    const char16_t* FLastP;
    UCChar FWChar = 0, FStartWChar = 0, FLastWChar = 0;
    int FMin = 0, FMax = 0, FLevel = 0;
    TREContextKind FContext = ctNormal;
    int FUniodeProperty = 0;
    TUnicodeMultiChar FFold;
    TREPosixClassKind FPosixClass = pckNone;
    bool FIsQuote = false;
    QString FGroupName;
    TREOptions FOptions, FNewOptions;
    std::vector<TREOptions> FOptionList;
    bool FNegativeCharClassFirst = false;
    TRELineBreakKind FLineBreakKind = lbAnyCRLF;
    int FGroupCount = 0;
    TRELexRec FPrevLex[3];
    int FPrevCount = 0;
    bool IsRealRegEx = true;

  private:
    bool FAgain = false; // the characters read make no token; read the next one
    void SaveToken();
    bool AtEnd(const char16_t* P) const { return P >= FLastP; }
    char16_t At(const char16_t* P) const { return P < FLastP ? *P : 0; }
    bool StartsWith(const char16_t* P, const char16_t* Text) const;
    void CharNext(const char16_t*& P, int Len = 1) const;
    void CharPrev(const char16_t*& P, int Len = 1) const;
    UCChar ReadChar(); // one code point, unfolded
    UCChar ReadFoldedChar();
    void LexNormal();
    void LexCharClass();
    void LexEscape(bool InClass);
    UCChar LexOctal(int MaxDigits);
    UCChar LexBraced(int Base, int MaxDigits);
    void LexBackRef(bool IsG);
    QString LexName(char16_t Close, bool FirstMayBeDigit, const QString& EndError = QString());
    void LexProperty(bool Negative);
    void LexPosixBracket(bool InClass);
    void LexGroupOpener();
    void LexInlineOptions();
    void LexVerb();
    void LexBound();
    bool LexLineBreakVerb();
    int ReadDecimal(const char16_t*& P) const;
};
