// Match codes: the leaves of the syntax tree and the payload of automaton transitions. Each decides
// whether the subject matches at one position and how many UTF-16 units that consumes, reading the
// owner's current range [FMatchTopP, FMatchEndP). Invariant: no code reads at or beyond FMatchEndP,
// and a code never raises while matching (except through a callout handler).
#pragma once

#include "M_MRegExp.h"
#include "REMatchState.h"
#include "REQuickSearch.h"
#include "RETrieSearch.h"
#include "UnicodeProp.h"

#include <QString>
#include <bitset>
#include <memory>
#include <vector>

struct TCalloutData {
    int Version = 0;
    int CalloutNumber = 0;
    int CurrentPosition = 0;
    int StartMatch = 0;
    int PatternPosition = 0;
    int PatternLength = 0;
};

struct TRECharRangeRec {
    UCChar StartWChar;
    UCChar LastWChar;
};

using TREASCIICharMapArray = std::bitset<128>;

class TRECode {
  public:
    TRECode(TMRegExp* ARegExp, TREOptions AOptions = {});
    virtual ~TRECode() = default;
    // Units the code consumes when fixed.
    virtual int GetLength() { return 1; }
    // Fewest and most characters (-1 = no limit).
    virtual TRETextPosRec GetCharLength() { return {1, 1}; }
    virtual TREQuickSearch* GetSearch() { return nullptr; }
    virtual TRETrieSearch* GetTrieSearch() { return nullptr; }
    // Advances while the code matches; true when IsStar or something was consumed.
    virtual bool ExecRepeat(const char16_t*& AStr, bool IsStar);
    // AMin matches required, then up to AMax - AMin more.
    virtual bool ExecRepeat(const char16_t*& AStr, int AMin, int AMax);
    virtual bool ExecRepeat(const char16_t*& AStr, bool IsGreedy, int AMin, int AMax);
    // The first position from AStr to the range end where the code matches, nullptr none.
    virtual const char16_t* Find(const char16_t* AStr);
    // True when the code matches at AStr; Len = units consumed (0 on failure).
    virtual bool IsEqual(const char16_t* AStr, int& Len);
    // True when this code and ACode may match the same character.
    virtual bool IsOverlap(TRECode* ACode);
    virtual bool IsVariable() { return false; }

    TMRegExp* FRegExp;
    TREOptions FOptions;
    bool FNegative = false;
    bool IsRealRegEx = true;

  protected:
    const char16_t* RangeEnd() const { return FRegExp->FMatchEndP; }
};

class TRELiteralCode : public TRECode {
  public:
    TRELiteralCode(TMRegExp* ARegExp, const QString& Str, TREOptions AOptions);
    TRELiteralCode(TMRegExp* ARegExp, const UCharArray& Str, TREOptions AOptions);
    TRELiteralCode(TMRegExp* ARegExp, UCChar Ch, TREOptions AOptions);
    using TRECode::ExecRepeat;
    int GetLength() override { return FLength; }
    TRETextPosRec GetCharLength() override { return {FCharLength, FCharLength}; }
    TREQuickSearch* GetSearch() override { return FSearch.get(); }
    bool ExecRepeat(const char16_t*& AStr, bool IsStar) override;
    const char16_t* Find(const char16_t* AStr) override;
    bool IsEqual(const char16_t* AStr, int& Len) override;
    bool IsOverlap(TRECode* ACode) override;
    // The first code point of the literal.
    UCChar FirstChar() const { return FLength > 0 ? ToUChar(FSubP, FSubP + FLength) : 0; }

    QString FStrings;
    const char16_t* FSubP = nullptr;
    int FLength = 0;
    int FCharLength = 0;
    TRECompareOptions FCompareOptions;
    std::unique_ptr<TREQuickSearch> FSearch;

  protected:
    void Init(const QString& Str);
};

class TRELiteralSingleCode : public TRELiteralCode {
  public:
    using TRECode::ExecRepeat;
    using TRELiteralCode::TRELiteralCode;
    bool ExecRepeat(const char16_t*& AStr, bool IsStar) override;
    bool IsEqual(const char16_t* AStr, int& Len) override;
};

class TRELiteralSimpleCode : public TRELiteralCode {
  public:
    using TRELiteralCode::TRELiteralCode;
    bool IsEqual(const char16_t* AStr, int& Len) override;
};

class TRELiteralSimpleACode : public TRELiteralCode {
  public:
    using TRELiteralCode::TRELiteralCode;
    bool IsEqual(const char16_t* AStr, int& Len) override;
};

class TRETrieCode : public TRECode {
  public:
    TRETrieCode(TMRegExp* ARegExp, TREOptions AOptions);
    void Add(TRECode* ACode) { FSearch->Add(ACode); }
    TRETextPosRec GetCharLength() override { return FSearch->CharLength(); }
    TRETrieSearch* GetTrieSearch() override { return FSearch.get(); }
    const char16_t* Find(const char16_t* AStr) override;
    bool IsEqual(const char16_t* AStr, int& Len) override;
    bool IsOverlap(TRECode*) override { return false; }
    bool IsVariable() override { return true; }

    std::unique_ptr<TRETrieSearch> FSearch;
};

class TREAnyCharCode : public TRECode {
  public:
    TREAnyCharCode(TMRegExp* ARegExp, TREOptions AOptions);
    using TRECode::ExecRepeat;
    bool ExecRepeat(const char16_t*& AStr, bool IsStar) override;
    bool IsEqual(const char16_t* AStr, int& Len) override;

    bool FIsMatchAll;
};

// A test on one code point (\w, \d, \s, \h, \v, properties, POSIX classes).
class TRECharSetCode : public TRECode {
  public:
    TRECharSetCode(TMRegExp* ARegExp, TREOptions AOptions, bool ANegative);
    virtual bool IsMatch(UCChar) { return false; }
    const char16_t* Find(const char16_t* AStr) override;
    bool IsEqual(const char16_t* AStr, int& Len) override;
    bool IsOverlap(TRECode* ACode) override;
    // True when another set code tests exactly the same (class, negation, kind or property).
    virtual bool SameSet(const TRECharSetCode* Other) const;
    // A copy of this set code for another owner list (nullptr for an unknown kind).
    virtual std::unique_ptr<TRECharSetCode> Clone() const { return nullptr; }

    bool FIsASCII;
};

class TREWordCharCode : public TRECharSetCode {
  public:
    using TRECharSetCode::TRECharSetCode;
    bool IsMatch(UCChar Ch) override;
    std::unique_ptr<TRECharSetCode> Clone() const override;
};

class TREDigitCharCode : public TRECharSetCode {
  public:
    using TRECharSetCode::TRECharSetCode;
    bool IsMatch(UCChar Ch) override;
    std::unique_ptr<TRECharSetCode> Clone() const override;
};

class TRESpaceCharCode : public TRECharSetCode {
  public:
    using TRECharSetCode::TRECharSetCode;
    bool IsMatch(UCChar Ch) override;
    std::unique_ptr<TRECharSetCode> Clone() const override;
};

class TREHorizontalSpaceCharCode : public TRECharSetCode {
  public:
    TREHorizontalSpaceCharCode(TMRegExp* ARegExp, bool ANegative) : TRECharSetCode(ARegExp, {}, ANegative) {}
    bool IsMatch(UCChar Ch) override;
    std::unique_ptr<TRECharSetCode> Clone() const override;
};

class TREVerticalSpaceCharCode : public TRECharSetCode {
  public:
    TREVerticalSpaceCharCode(TMRegExp* ARegExp, bool ANegative) : TRECharSetCode(ARegExp, {}, ANegative) {}
    bool IsMatch(UCChar Ch) override;
    std::unique_ptr<TRECharSetCode> Clone() const override;
};

class TREPropertyCode : public TRECharSetCode {
  public:
    TREPropertyCode(TMRegExp* ARegExp, int AUnicodeProperty, bool ANegative);
    bool IsMatch(UCChar Ch) override { return IsUnicodeProperty(Ch, FUniCodeProperty); }
    bool SameSet(const TRECharSetCode* Other) const override;
    std::unique_ptr<TRECharSetCode> Clone() const override;

    int FUniCodeProperty;
};

class TREPosixCharClassCode : public TRECharSetCode {
  public:
    TREPosixCharClassCode(TMRegExp* ARegExp, TREPosixClassKind APosixClass, TREOptions AOptions,
                          bool ANegative);
    bool IsMatch(UCChar Ch) override;
    bool IsEqual(const char16_t* AStr, int& Len) override;
    bool SameSet(const TRECharSetCode* Other) const override;
    std::unique_ptr<TRECharSetCode> Clone() const override;
    // The class test for a code point from U+0080 (and every code point for the property form).
    bool IsMatchUnicode(UCChar Ch) const;

    TREPosixClassKind FPosixClass;
    TRECompareOptions FCompareOptions;
};

class TREPosixCharPropertyCode : public TREPosixCharClassCode {
  public:
    TREPosixCharPropertyCode(TMRegExp* ARegExp, TREPosixClassKind APosixClass, bool ANegative)
        : TREPosixCharClassCode(ARegExp, APosixClass, {}, ANegative) {}
    bool IsMatch(UCChar Ch) override { return IsMatchUnicode(Ch); }
    bool IsEqual(const char16_t* AStr, int& Len) override { return TRECharSetCode::IsEqual(AStr, Len); }
    std::unique_ptr<TRECharSetCode> Clone() const override;
};

class TRELineBreakCharCode : public TRECode {
  public:
    using TRECode::TRECode;
    int GetLength() override { return 2; }
    TRETextPosRec GetCharLength() override { return {1, 2}; }
    bool IsEqual(const char16_t* AStr, int& Len) override;
    bool IsOverlap(TRECode* ACode) override { return dynamic_cast<TRELineBreakCharCode*>(ACode) != nullptr; }
    bool IsVariable() override { return true; }
};

class TRECharRange {
  public:
    // Adds a range, merging it with ranges it touches or overlaps.
    void Add(UCChar AStart, UCChar ALast);
    // True when Ch lies in a range.
    bool IsExists(UCChar Ch) const;
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }

    std::vector<TRECharRangeRec> FList;
    int FCurIndex = 0;
};

// A character class: an ASCII map, ranges from U+0080 and set codes. Build picks the final variant.
class TRECharClassCode : public TRECode {
  public:
    TRECharClassCode(TMRegExp* ARegExp, bool ANegative, TREOptions AOptions);
    // Adds one code point under the class's compare options.
    void Add(UCChar Ch);
    void Add(UCChar Ch, TRECompareOptions AOptions);
    // Adds a range under the class's compare options.
    void Add(UCChar AStart, UCChar ALast);
    void Add(UCChar AStart, UCChar ALast, TRECompareOptions AOptions);
    // Adds a set code (owned) unless an equal one is present.
    void Add(std::unique_ptr<TRECharSetCode> ACode);
    // Merges an ASCII map (negated: the map's complement).
    void Add(const TREASCIICharMapArray& AMap, bool ANegative);
    // Adds the characters, ranges and sets of another class.
    void Add(const TRECharClassCode& AClass);
    // The final class code, registered in the owner's code list.
    TRECode* Build();
    void Clear();
    // Copies every field of Source (set codes copied).
    void Assign(const TRECharClassCode& Source);
    // Index of an equal set code, -1 none.
    int IndexOfCharSet(const TRECharSetCode* ACode) const;
    // True when the class matches the character at AStr.
    bool IsExists(const char16_t* AStr);
    // No sets and no ranges.
    bool SimpleClass() const { return FCharSetList.empty() && !FHasRange; }

    const char16_t* Find(const char16_t* AStr) override;
    bool IsEqual(const char16_t* AStr, int& Len) override;
    bool IsOverlap(TRECode* ACode) override;
    // The class test for one code point (folded first when the variant folds).
    virtual bool IsEqualChar(UCChar Ch);

    TREASCIICharMapArray FASCIIMap;
    UCChar FWChar = 0;
    int FCharCount = 0;
    int FCharSetCount = 0;
    bool FIgnoreCase;
    bool FASCIIOnly;
    bool FHasMap = false;
    bool FHasUnicode = false;
    std::vector<std::unique_ptr<TRECharSetCode>> FCharSetList;
    TRECharRange FCharRange;
    bool FHasRange = false;

  protected:
    UCChar FoldForMatch(UCChar Ch) const;
    bool AnySet(UCChar Ch) const;
    bool General(UCChar Ch) const;
    void AddOne(UCChar Ch);
    void AddFoldedRange(UCChar AStart, UCChar ALast);
};

class TRECharClassMapACode : public TRECharClassCode {
  public:
    using TRECharClassCode::TRECharClassCode;
    using TRECode::ExecRepeat;
    bool IsEqualChar(UCChar Ch) override;
    bool IsEqual(const char16_t* AStr, int& Len) override;
    bool ExecRepeat(const char16_t*& AStr, bool IsStar) override;
};
class TRECharClassMapIACode : public TRECharClassCode {
  public:
    using TRECharClassCode::TRECharClassCode;
    bool IsEqualChar(UCChar Ch) override;
};
class TRECharClassMapUCode : public TRECharClassCode {
  public:
    using TRECharClassCode::TRECharClassCode;
    bool IsEqualChar(UCChar Ch) override;
};
class TRECharClassMapIUCode : public TRECharClassCode {
  public:
    using TRECharClassCode::TRECharClassCode;
    bool IsEqualChar(UCChar Ch) override;
};
class TRECharClassSimpleCharSetCode : public TRECharClassCode {
  public:
    using TRECharClassCode::TRECharClassCode;
    bool IsEqualChar(UCChar Ch) override;
};
class TRECharClassSimpleCharSetICode : public TRECharClassCode {
  public:
    using TRECharClassCode::TRECharClassCode;
    bool IsEqualChar(UCChar Ch) override;
};
class TRECharClassNICode : public TRECharClassCode {
  public:
    using TRECharClassCode::TRECharClassCode;
    bool IsEqualChar(UCChar Ch) override;
};

class TRECombiningSequence : public TRECode {
  public:
    using TRECode::ExecRepeat;
    using TRECode::TRECode;
    TRETextPosRec GetCharLength() override { return {1, -1}; }
    bool ExecRepeat(const char16_t*& AStr, bool IsStar) override;
    bool IsEqual(const char16_t* AStr, int& Len) override;
    bool IsVariable() override { return true; }
};

// Zero-width codes.
class TREZeroWidthCode : public TRECode {
  public:
    using TRECode::TRECode;
    int GetLength() override { return 0; }
    TRETextPosRec GetCharLength() override { return {0, 0}; }
    bool IsEqual(const char16_t* AStr, int& Len) override {
        Len = 0;
        return Holds(AStr);
    }
    virtual bool Holds(const char16_t* P) = 0;
};

class TREBoundaryCode : public TREZeroWidthCode {
  public:
    TREBoundaryCode(TMRegExp* ARegExp, TREOptions AOptions, bool ANegative);
    bool Holds(const char16_t* P) override;
    bool FIsASCII;
};
class TRELineHeadCode : public TREZeroWidthCode {
  public:
    using TREZeroWidthCode::TREZeroWidthCode;
    bool Holds(const char16_t* P) override;
};
class TRELineTailCode : public TREZeroWidthCode {
  public:
    using TREZeroWidthCode::TREZeroWidthCode;
    bool Holds(const char16_t* P) override;
};
class TRETextHeadCode : public TREZeroWidthCode {
  public:
    using TREZeroWidthCode::TREZeroWidthCode;
    bool Holds(const char16_t* P) override { return P == FRegExp->FMatchTopP; }
};
class TRETextTailCode : public TREZeroWidthCode {
  public:
    using TREZeroWidthCode::TREZeroWidthCode;
    bool Holds(const char16_t* P) override;
};
class TRETextEndCode : public TREZeroWidthCode {
  public:
    using TREZeroWidthCode::TREZeroWidthCode;
    bool Holds(const char16_t* P) override { return P == RangeEnd(); }
};
class TREGlobalPosCode : public TREZeroWidthCode {
  public:
    using TREZeroWidthCode::TREZeroWidthCode;
    bool Holds(const char16_t* P) override;
};

// Condition codes of conditional groups.
class TREConditionCode : public TREZeroWidthCode {
  public:
    using TREZeroWidthCode::TREZeroWidthCode;
    bool IsVariable() override { return true; }
};
class TREIfThenReferenceCode : public TREConditionCode {
  public:
    TREIfThenReferenceCode(TMRegExp* ARegExp, int AGroupIndex)
        : TREConditionCode(ARegExp), FGroupIndex(AGroupIndex) {}
    bool Holds(const char16_t* P) override;
    int FGroupIndex;
};
class TREIfThenNamedReferenceCode : public TREConditionCode {
  public:
    TREIfThenNamedReferenceCode(TMRegExp* ARegExp, const QString& AGroupName)
        : TREConditionCode(ARegExp), FGroupName(AGroupName) {}
    bool Holds(const char16_t* P) override;
    QString FGroupName;
};
class TREInSubReferenceCode : public TREConditionCode {
  public:
    TREInSubReferenceCode(TMRegExp* ARegExp, int AGroupIndex)
        : TREConditionCode(ARegExp), FGroupIndex(AGroupIndex) {}
    bool Holds(const char16_t* P) override;
    int FGroupIndex;
};
class TREInSubNameReferenceCode : public TREConditionCode {
  public:
    TREInSubNameReferenceCode(TMRegExp* ARegExp, const QString& AGroupName)
        : TREConditionCode(ARegExp), FGroupName(AGroupName) {}
    bool Holds(const char16_t* P) override;
    QString FGroupName;
};

class TREReferenceCode : public TRECode {
  public:
    TREReferenceCode(TMRegExp* ARegExp, int AGroupIndex, TREOptions AOptions);
    TRETextPosRec GetCharLength() override;
    bool IsEqual(const char16_t* AStr, int& Len) override;
    bool IsVariable() override { return true; }
    int FGroupIndex;
    TRECompareOptions FCompareOptions;

  protected:
    bool CompareGroup(const TGroup& G, const char16_t* AStr, int& Len) const;
};

class TRENamedReferenceCode : public TREReferenceCode {
  public:
    TRENamedReferenceCode(TMRegExp* ARegExp, const QString& AGroupName, int AGroupIndex, TREOptions AOptions);
    void SetGroupIndex(int Value) { FGroupIndex = Value; }
    bool IsEqual(const char16_t* AStr, int& Len) override;
    QString FGroupName;
};

class TRECalloutCode : public TRECode {
  public:
    TRECalloutCode(TMRegExp* ARegExp, int ACalloutNumber, int APatternPosition, int APatternLength);
    int GetLength() override { return 0; }
    TRETextPosRec GetCharLength() override { return {0, -1}; }
    bool IsEqual(const char16_t* AStr, int& Len) override;
    bool IsVariable() override { return true; }
    TCalloutData FData;
};
