// Quick search of one literal under compare options: a Sunday-style shift over the text where the
// folding keeps lengths, a position-by-position comparison where it does not.
// Invariant: the pattern is held folded; a match's start and length are those of the text consumed.
#pragma once

#include "UnicodeProp.h"

#include <QString>

class TREQuickSearch {
  public:
    // Sets the (folded) literal; the shift table is rebuilt on the next search when it changed.
    void SetFindText(const QString& Value);
    // Sets the compare options; the table is rebuilt on the next search when they changed.
    void SetOptions(TRECompareOptions Value);
    // Builds the shift table.
    void Compile();
    // Searches AStr .. AStr + ATextLen from its start; true when found (MatchP, MatchLen).
    bool Exec(const char16_t* AStr, int ATextLen);
    // Searches again one character after SkipP (when set) or after the last match.
    bool ExecNext();
    // Empties pattern, text, options and match.
    void Clear();

    const QString& FindText() const { return FFindText; }
    TRECompareOptions Options() const { return FOptions; }
    const char16_t* MatchP() const { return FMatchP; }
    int MatchLen() const { return FMatchLen; }
    const char16_t* SkipP() const { return FSkipP; }
    void SetSkipP(const char16_t* P) { FSkipP = P; }
    int PatternLen() const { return FPatternLen; }

    const char16_t* FPattern = nullptr;
    int FPatternLen = 0;
    int FSkipTable[256] = {};
    const char16_t* FTextTopP = nullptr;
    const char16_t* FTextEndP = nullptr;
    int FTextLen = 0;
    int FMatchLen = 0;
    bool FCompiled = false;
    const char16_t* FMatchP = nullptr;
    QString FFindText;
    TRECompareOptions FOptions;
    const char16_t* FSkipP = nullptr;
    bool IsRealRegEx = true;

  private:
    bool Search(const char16_t* S);
    bool Found(const char16_t* P, int Len);
};
