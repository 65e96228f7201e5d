/*
 * Implements the elementary matchers of a regular expression engine: literals, tries, character
 * sets and classes, zero-width assertions, back-references and callouts. A test looks at UTF-16
 * text at a pointer, with RangeEnd() as its limit, and reports through Len how many units it took.
 * The repeat methods build on that test and advance the caller's pointer, Find scans forward for a
 * hit, and IsOverlap tells whether two codes could begin on the same text. Literals and class
 * members are folded while the pattern is built, so a comparison only has to fold the subject. A
 * character class is first filled through its Add methods, and Build then copies it into the
 * variant that suits its content.
 */
#include "RECodes.h"

#include <algorithm>

namespace {

// Length of a code point in UTF-16 units: U+3042 gives 1, U+1F600 needs a surrogate pair and gives
// 2. Pointers advance by this amount, so a pair is taken whole.
inline int UnitsOf(UCChar c) {
    return c >= 0x10000 ? 2 : 1;
}

// The single-code-point case folding of c (c itself when it folds to several code points).
inline UCChar SimpleFold(UCChar c) {
    // ASCII is folded by arithmetic without a table lookup: 'K' is 75, plus 32 gives 107, 'k'.
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    TUnicodeMultiChar f;
    GetUnicodeFoldCase(c, f);
    return f.Count == 1 ? f.Chars[0] : c;
}

bool IsHSpace(UCChar c) {
    return c == 0x09 || c == 0x20 || c == 0xA0 || c == 0x1680 || c == 0x180E ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsVSpace(UCChar c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x7F || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool IsASCIIWord(UCChar c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

} // namespace

// ---- TRECode

TRECode::TRECode(TMRegExp* ARegExp, TREOptions AOptions)
    : FRegExp(ARegExp), FOptions(AOptions), IsRealRegEx(ARegExp ? ARegExp->IsRealRegEx : true) {}

// Greedy walk for star and plus. AStr is left behind the last match. The len > 0 test ends the
// loop on an empty match, which would otherwise repeat for ever at the same place.
bool TRECode::ExecRepeat(const char16_t*& AStr, bool IsStar) {
    const char16_t* start = AStr;
    int len = 0;
    while (AStr < RangeEnd() && IsEqual(AStr, len) && len > 0)
        AStr += len;
    // Star succeeds even when nothing was taken, while plus needs at least one step forward or the
    // empty match tested next.
    if (IsStar || AStr > start) return true;
    // A code that can match empty (a reference to an empty group, "$") repeats once without moving.
    return GetCharLength().Min == 0 && IsEqual(start, len) && len == 0;
}

// Counted repeat: AMin rounds must match, then up to AMax - AMin more are taken greedily. With 2
// and 4 on "aaa", two rounds are required, a third is taken, and the end of the text stops the
// fourth, so the result is true with three units used. On failure AStr stays where the required
// rounds left it, so a caller that needs the old position must keep it.
bool TRECode::ExecRepeat(const char16_t*& AStr, int AMin, int AMax) {
    int len = 0;
    for (int i = 0; i < AMin; ++i) {
        if (!IsEqual(AStr, len)) return false;
        AStr += len;
    }
    for (int i = AMin; i < AMax; ++i) {
        // Only the optional rounds stop at the end of the range. The required ones still ask
        // IsEqual there, because a code that matches empty may hold at the end. An empty match
        // ends the optional rounds, since further ones could not move.
        if (AStr >= RangeEnd() || !IsEqual(AStr, len) || len == 0) break;
        AStr += len;
    }
    return true;
}

// Default for a code without its own version of this form: it fails and leaves the pointer
// untouched.
bool TRECode::ExecRepeat(const char16_t*&, bool, int, int) {
    return false;
}

const char16_t* TRECode::Find(const char16_t*) {
    return nullptr;
}

// The base code matches nothing, but it still clears Len so that a caller never reads an old
// length.
bool TRECode::IsEqual(const char16_t*, int& Len) {
    Len = 0;
    return false;
}

// True means that an overlap cannot be ruled out. The overrides below fall back to the same answer
// for code types they do not examine.
bool TRECode::IsOverlap(TRECode*) {
    return true;
}

// ---- literals

TRELiteralCode::TRELiteralCode(TMRegExp* ARegExp, const QString& Str, TREOptions AOptions)
    : TRECode(ARegExp, AOptions) {
    Init(Str);
}

TRELiteralCode::TRELiteralCode(TMRegExp* ARegExp, const UCharArray& Str, TREOptions AOptions)
    : TRECode(ARegExp, AOptions) {
    Init(UCharArrayToString(Str));
}

TRELiteralCode::TRELiteralCode(TMRegExp* ARegExp, UCChar Ch, TREOptions AOptions)
    : TRECode(ARegExp, AOptions) {
    // The code point goes through a string because it may need two units; Init then treats it like
    // a longer literal.
    QString s;
    AppendUChar(s, Ch);
    Init(s);
}

// Prepares the literal once for later comparisons. The order of case, width and kana folding is
// the same as in TREReferenceCode::CompareGroup, so a literal and a group's text are normalised
// alike.
void TRELiteralCode::Init(const QString& Str) {
    FCompareOptions = REOptionsToRECompareOptions(FOptions);
    QString s = Str;
    if (FCompareOptions.Contains(coIgnoreCase)) s = ToFoldCase(s, FCompareOptions.Contains(coASCIIOnly));
    if (FCompareOptions.Contains(coIgnoreWidth)) s = ToWide(s);
    if (FCompareOptions.Contains(coIgnoreKana)) s = ToKatakana(s);
    FStrings = s;
    // FSubP points into the buffer of FStrings. FStrings must not change after this, or the
    // pointer and FLength would no longer describe it.
    FSubP = QStringView(FStrings).utf16();
    FLength = static_cast<int>(FStrings.size());
    // FLength counts units and FCharLength counts code points: U+1F600 followed by 'a' gives 3 and
    // 2.
    FCharLength = 0;
    for (const char16_t* p = FSubP; p < FSubP + FLength; p += UnitsOf(ToUChar(p, FSubP + FLength)))
        ++FCharLength;
    // The searcher gets the folded text and the same compare options as IsEqual, so both work from
    // one form of the literal.
    FSearch = std::make_unique<TREQuickSearch>();
    FSearch->SetFindText(FStrings);
    FSearch->SetOptions(FCompareOptions);
}

bool TRELiteralCode::IsEqual(const char16_t* AStr, int& Len) {
    Len = 0;
    if (AStr >= RangeEnd()) return false;
    int len = 0;
    // The length is taken from the comparison and not from FLength, because under folding options
    // the matched text need not be as long as the literal.
    if (REStrCompOptions(AStr, RangeEnd(), FSubP, FLength, FCompareOptions, len) != 0) return false;
    Len = len;
    return true;
}

bool TRELiteralCode::ExecRepeat(const char16_t*& AStr, bool IsStar) {
    const char16_t* start = AStr;
    int len = 0;
    // No end test is needed here, because IsEqual refuses a position at or beyond RangeEnd().
    while (IsEqual(AStr, len) && len > 0)
        AStr += len;
    return IsStar || AStr > start;
}

const char16_t* TRELiteralCode::Find(const char16_t* AStr) {
    if (AStr > RangeEnd()) return nullptr;
    return FSearch->Exec(AStr, static_cast<int>(RangeEnd() - AStr)) ? FSearch->MatchP() : nullptr;
}

// Decides whether text that starts this literal could also start ACode. A code that can match
// empty lets whatever follows it begin here, so it counts as overlapping at once.
bool TRELiteralCode::IsOverlap(TRECode* ACode) {
    if (ACode->GetCharLength().Min == 0) return true;
    if (auto* lit = dynamic_cast<TRELiteralCode*>(ACode)) {
        // Only the common length is compared: "ab" and "abc" agree over two units and overlap,
        // "abc" and "abd" differ in the third and do not. The other literal's options govern the
        // comparison.
        const int n = std::min(FLength, lit->FLength);
        int len = 0;
        return REStrCompOptions(FSubP, FSubP + FLength, lit->FSubP, n, lit->FCompareOptions, len) == 0;
    }
    // An empty literal has no first character, so this test must come before FirstChar().
    if (FLength == 0) return true;
    const UCChar first = FirstChar();
    // IsMatch ignores negation, so its result is compared with FNegative. For the literal "a" and
    // a negated digit set, false != true gives an overlap.
    if (auto* set = dynamic_cast<TRECharSetCode*>(ACode)) return set->IsMatch(first) != set->FNegative;
    if (auto* cls = dynamic_cast<TRECharClassCode*>(ACode)) return cls->IsEqualChar(first);
    // Unless it matches everything, the any-character code overlaps the literal only if the
    // literal does not begin with a line break.
    if (auto* any = dynamic_cast<TREAnyCharCode*>(ACode))
        return any->FIsMatchAll || FRegExp->IsLineBreak(FSubP, FSubP + FLength) == 0;
    return true;
}

// Compares one raw unit and applies no folding, so it is only right for a literal of exactly one
// unit that needs no compare options.
bool TRELiteralSingleCode::IsEqual(const char16_t* AStr, int& Len) {
    if (AStr < RangeEnd() && *AStr == FSubP[0]) {
        Len = 1;
        return true;
    }
    Len = 0;
    return false;
}

// Walks unit by unit without calling IsEqual: on "aaab" the literal 'a' moves the pointer by 3.
bool TRELiteralSingleCode::ExecRepeat(const char16_t*& AStr, bool IsStar) {
    const char16_t* start = AStr;
    const char16_t c = FSubP[0];
    const char16_t* end = RangeEnd();
    while (AStr < end && *AStr == c)
        ++AStr;
    return IsStar || AStr > start;
}

bool TRELiteralSimpleCode::IsEqual(const char16_t* AStr, int& Len) {
    Len = 0;
    // The remaining length is checked first because std::equal reads FLength units from AStr
    // without knowing where the text ends. An empty literal is refused here.
    if (RangeEnd() - AStr < FLength || FLength == 0) return false;
    if (!std::equal(FSubP, FSubP + FLength, AStr)) return false;
    Len = FLength;
    return true;
}

bool TRELiteralSimpleACode::IsEqual(const char16_t* AStr, int& Len) {
    Len = 0;
    if (RangeEnd() - AStr < FLength) return false;
    if (REStrLIAComp(AStr, RangeEnd(), FSubP, FLength) != 0) return false;
    // A match covers as many units of the text as the literal has, so the length needs no separate
    // result from the comparison.
    Len = FLength;
    return true;
}

// ---- trie

TRETrieCode::TRETrieCode(TMRegExp* ARegExp, TREOptions AOptions)
    : TRECode(ARegExp, AOptions), FSearch(std::make_unique<TRETrieSearch>()) {}

bool TRETrieCode::IsEqual(const char16_t* AStr, int& Len) {
    Len = 0;
    // The search object keeps its own end pointer, so it is given the current range end before
    // each test. FEndP is meaningful only after IsMatch has succeeded.
    FSearch->FMatchEndP = RangeEnd();
    if (!FSearch->IsMatch(AStr)) return false;
    Len = static_cast<int>(FSearch->FEndP - AStr);
    return true;
}

const char16_t* TRETrieCode::Find(const char16_t* AStr) {
    if (AStr >= RangeEnd()) return nullptr;
    return FSearch->Exec(AStr, static_cast<int>(RangeEnd() - AStr)) ? FSearch->FStartP : nullptr;
}

// ---- any character

TREAnyCharCode::TREAnyCharCode(TMRegExp* ARegExp, TREOptions AOptions)
    : TRECode(ARegExp, AOptions), FIsMatchAll(AOptions.Contains(TREOption::roSingleLine)) {}

bool TREAnyCharCode::IsEqual(const char16_t* AStr, int& Len) {
    Len = 0;
    const char16_t* end = RangeEnd();
    if (AStr >= end) return false;
    // Unless the code matches everything, a position where a line break starts is refused.
    // Otherwise one whole code point is taken, two units for a surrogate pair.
    if (!FIsMatchAll && FRegExp->IsLineBreak(AStr, end) > 0) return false;
    Len = UnitsOf(ToUChar(AStr, end));
    return true;
}

bool TREAnyCharCode::ExecRepeat(const char16_t*& AStr, bool IsStar) {
    const char16_t* start = AStr;
    const char16_t* end = RangeEnd();
    if (FIsMatchAll) {
        // When every character matches, a greedy repeat can only finish at the end of the range,
        // so the pointer jumps there without a walk.
        if (AStr < end) AStr = end;
    } else {
        // Stepping by single units is enough here: a surrogate pair takes two steps and the
        // pointer ends up in the same place.
        while (AStr < end && FRegExp->IsLineBreak(AStr, end) == 0)
            ++AStr;
    }
    return IsStar || AStr > start;
}

// ---- character sets

TRECharSetCode::TRECharSetCode(TMRegExp* ARegExp, TREOptions AOptions, bool ANegative)
    : TRECode(ARegExp, AOptions), FIsASCII(AOptions.Contains(TREOption::roDefinedCharClassLegacy) ||
                                           AOptions.Contains(TREOption::roASCIICharClass)) {
    FNegative = ANegative;
}

// IsMatch answers for the plain set and negation is applied here. A negated digit set on '7' has
// IsMatch true and FNegative true, so the test fails; on 'x' it succeeds with Len 1.
bool TRECharSetCode::IsEqual(const char16_t* AStr, int& Len) {
    Len = 0;
    const char16_t* end = RangeEnd();
    if (AStr >= end) return false;
    const UCChar c = ToUChar(AStr, end);
    if (IsMatch(c) == FNegative) return false;
    Len = UnitsOf(c);
    return true;
}

const char16_t* TRECharSetCode::Find(const char16_t* AStr) {
    int len = 0;
    for (const char16_t* p = AStr; p < RangeEnd(); ++p)
        if (IsEqual(p, len)) return p;
    return nullptr;
}

// Only a literal that is not empty can be checked, by its first character; for other codes the
// overlap is assumed.
bool TRECharSetCode::IsOverlap(TRECode* ACode) {
    auto* lit = dynamic_cast<TRELiteralCode*>(ACode);
    if (lit && lit->FLength > 0) return IsMatch(lit->FirstChar()) != FNegative;
    return true;
}

// Two sets are equal only if their exact types and both flags agree. Subclasses with a further
// key, such as a property or a POSIX class, must compare it as well, or IndexOfCharSet would drop
// a different set as a duplicate.
bool TRECharSetCode::SameSet(const TRECharSetCode* Other) const {
    return typeid(*this) == typeid(*Other) && FNegative == Other->FNegative && FIsASCII == Other->FIsASCII;
}

// Below 0x80 the answer comes from plain comparisons. Beyond that the Unicode tables decide,
// unless FIsASCII limits the set to ASCII. The digit and space sets split the work in the same
// way.
bool TREWordCharCode::IsMatch(UCChar c) {
    return c < 0x80 ? IsASCIIWord(c) : !FIsASCII && IsWordU(c);
}
bool TREDigitCharCode::IsMatch(UCChar c) {
    return c < 0x80 ? c >= '0' && c <= '9' : !FIsASCII && UnicodeCategory(c) == ucNd;
}
bool TRESpaceCharCode::IsMatch(UCChar c) {
    // The vertical tab 0x0B is not a member here; TREVerticalSpaceCharCode accepts it.
    if (c < 0x80) return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20;
    if (FIsASCII) return false;
    // 0x85 is a control character by category, so the separator test would miss it and it has to
    // be listed by itself.
    return c == 0x85 || c == 0x2028 || c == 0x2029 || UnicodeMajorCategory(UnicodeCategory(c)) == upZ;
}
bool TREHorizontalSpaceCharCode::IsMatch(UCChar c) {
    return IsHSpace(c);
}
bool TREVerticalSpaceCharCode::IsMatch(UCChar c) {
    return IsVSpace(c);
}

// A class owns its sets through unique_ptr, so copying a class needs a new object for each set. A
// clone must carry over everything SameSet compares.
std::unique_ptr<TRECharSetCode> TREWordCharCode::Clone() const {
    return std::make_unique<TREWordCharCode>(FRegExp, FOptions, FNegative);
}
std::unique_ptr<TRECharSetCode> TREDigitCharCode::Clone() const {
    return std::make_unique<TREDigitCharCode>(FRegExp, FOptions, FNegative);
}
std::unique_ptr<TRECharSetCode> TRESpaceCharCode::Clone() const {
    return std::make_unique<TRESpaceCharCode>(FRegExp, FOptions, FNegative);
}
std::unique_ptr<TRECharSetCode> TREHorizontalSpaceCharCode::Clone() const {
    return std::make_unique<TREHorizontalSpaceCharCode>(FRegExp, FNegative);
}
std::unique_ptr<TRECharSetCode> TREVerticalSpaceCharCode::Clone() const {
    return std::make_unique<TREVerticalSpaceCharCode>(FRegExp, FNegative);
}

// The base gets empty options, which leaves FIsASCII false: a property is not limited to ASCII.
TREPropertyCode::TREPropertyCode(TMRegExp* ARegExp, int AUnicodeProperty, bool ANegative)
    : TRECharSetCode(ARegExp, {}, ANegative), FUniCodeProperty(AUnicodeProperty) {}

// The cast yields null for another kind of set, which makes the answer false before the property
// numbers are compared.
bool TREPropertyCode::SameSet(const TRECharSetCode* Other) const {
    auto* o = dynamic_cast<const TREPropertyCode*>(Other);
    return o && TRECharSetCode::SameSet(Other) && o->FUniCodeProperty == FUniCodeProperty;
}

std::unique_ptr<TRECharSetCode> TREPropertyCode::Clone() const {
    return std::make_unique<TREPropertyCode>(FRegExp, FUniCodeProperty, FNegative);
}

TREPosixCharClassCode::TREPosixCharClassCode(TMRegExp* ARegExp, TREPosixClassKind APosixClass,
                                             TREOptions AOptions, bool ANegative)
    : TRECharSetCode(ARegExp, AOptions, ANegative), FPosixClass(APosixClass),
      FCompareOptions(REOptionsToRECompareOptions(AOptions)) {}

// Decides by Unicode category. IsMatch and IsEqual send only code points from 0x80 upwards here
// and leave ASCII to IsPosixClassA, so for them cases such as pckAscii and pckXdigit come out
// false.
bool TREPosixCharClassCode::IsMatchUnicode(UCChar c) const {
    const uint8_t cat = UnicodeCategory(c);
    const TUnicodeProperty major = UnicodeMajorCategory(cat);
    const bool ignoreCase = FOptions.Contains(TREOption::roIgnoreCase);
    switch (FPosixClass) {
    case pckAlnum:
        return IsAlnumU(c);
    case pckAlpha:
        return major == upL || major == upM;
    case pckAscii:
        return c < 0x80;
    case pckBlank:
        return c == 0x09 || cat == ucZs;
    case pckCntrl:
        return cat == ucCc;
    case pckDigit:
        return cat == ucNd;
    case pckGraph:
        return IsGraphU(c);
    case pckLower:
        // Without regard to case, an upper case letter also counts as lower case, and pckUpper
        // does the reverse. Title case letters (Lt) belong to neither.
        return cat == ucLl || (ignoreCase && cat == ucLu);
    case pckPrint:
        return IsPrintU(c);
    case pckPunct:
        return major == upP;
    case pckSpace:
        return (c >= 0x09 && c <= 0x0D) || c == 0x20 || major == upZ;
    case pckSpacePerl:
        return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20 || c == 0x85 || c == 0x2028 ||
               c == 0x2029 || major == upZ;
    case pckUpper:
        return cat == ucLu || (ignoreCase && cat == ucLl);
    case pckXdigit:
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    case pckWord:
        return IsWordU(c);
    case pckSpaceVertical:
        return IsVSpace(c);
    case pckSpaceHorizontal:
        return IsHSpace(c);
    case pckAny:
        return true;
    case pckAssigned:
        return cat != ucCn;
    case pckNone:
        return false;
    }
    return false;
}

bool TREPosixCharClassCode::IsMatch(UCChar c) {
    if (c < 0x80) return IsPosixClassA(c, FPosixClass, FOptions.Contains(TREOption::roIgnoreCase));
    return !FIsASCII && IsMatchUnicode(c);
}

bool TREPosixCharClassCode::IsEqual(const char16_t* AStr, int& Len) {
    Len = 0;
    const char16_t* end = RangeEnd();
    if (AStr >= end) return false;
    const UCChar c = ToUChar(AStr, end);
    const bool m = c < 0x80 ? IsPosixClassA(c, FPosixClass, FOptions.Contains(TREOption::roIgnoreCase))
                            : IsMatchUnicode(c);
    if (m == FNegative) return false;
    Len = UnitsOf(c);
    return true;
}

bool TREPosixCharClassCode::SameSet(const TRECharSetCode* Other) const {
    auto* o = dynamic_cast<const TREPosixCharClassCode*>(Other);
    return o && TRECharSetCode::SameSet(Other) && o->FPosixClass == FPosixClass;
}

std::unique_ptr<TRECharSetCode> TREPosixCharClassCode::Clone() const {
    return std::make_unique<TREPosixCharClassCode>(FRegExp, FPosixClass, FOptions, FNegative);
}

std::unique_ptr<TRECharSetCode> TREPosixCharPropertyCode::Clone() const {
    return std::make_unique<TREPosixCharPropertyCode>(FRegExp, FPosixClass, FNegative);
}

// ---- \R and \X

bool TRELineBreakCharCode::IsEqual(const char16_t* AStr, int& Len) {
    // Len is the length of the line break itself, and zero means there is none at this position.
    Len = IsAnyEOL(AStr, RangeEnd());
    return Len > 0;
}

bool TRECombiningSequence::IsEqual(const char16_t* AStr, int& Len) {
    Len = 0;
    const char16_t* end = RangeEnd();
    if (AStr >= end) return false;
    const char16_t* p = AStr;
    // A copy of the pointer is moved over one combining sequence, so the distance covers the base
    // character together with its marks.
    CharNextForCombiningSequence(p, 1, end);
    Len = static_cast<int>(p - AStr);
    return Len > 0;
}

bool TRECombiningSequence::ExecRepeat(const char16_t*& AStr, bool) {
    AStr = RangeEnd();
    return true;
}

// ---- character classes

void TRECharRange::Add(UCChar AStart, UCChar ALast) {
    // Keeps FList sorted, with ranges that neither overlap nor touch. The search finds the first
    // range that ends at AStart - 1 or later, and the loop absorbs every range that starts no
    // later than ALast + 1. Adding 21-29 to {10-20, 30-40} finds 10-20, absorbs both neighbours
    // and leaves the single range 10-40.
    if (ALast < AStart) std::swap(AStart, ALast);
    auto it = std::lower_bound(FList.begin(), FList.end(), AStart,
                               [](const TRECharRangeRec& r, UCChar v) { return r.LastWChar + 1 < v; });
    auto last = it;
    while (last != FList.end() && last->StartWChar <= ALast + 1) {
        AStart = std::min(AStart, last->StartWChar);
        ALast = std::max(ALast, last->LastWChar);
        ++last;
    }
    // erase returns the place where the absorbed ranges stood, or the search position if there
    // were none; inserting there keeps the list sorted.
    it = FList.erase(it, last);
    FList.insert(it, {AStart, ALast});
}

bool TRECharRange::IsExists(UCChar Ch) const {
    // Since the ranges are sorted and disjoint, only the first one that ends at or after Ch can
    // hold it. In {10-20, 30-40}, 25 leads to 30-40, whose start is too high, so the answer is
    // false.
    auto it = std::lower_bound(FList.begin(), FList.end(), Ch,
                               [](const TRECharRangeRec& r, UCChar v) { return r.LastWChar < v; });
    return it != FList.end() && it->StartWChar <= Ch;
}

TRECharClassCode::TRECharClassCode(TMRegExp* ARegExp, bool ANegative, TREOptions AOptions)
    : TRECode(ARegExp, AOptions), FIgnoreCase(AOptions.Contains(TREOption::roIgnoreCase)),
      FASCIIOnly(AOptions.Contains(TREOption::roASCIIOnly) ||
                 AOptions.Contains(TREOption::roASCIICharClass)) {
    FNegative = ANegative;
    // In a negated class the ASCII map holds the final answer: it starts full and each member
    // clears its bit. The range list instead stores plain members and is negated at lookup. Code
    // that touches either one has to respect this difference.
    if (ANegative) FASCIIMap.set();
}

// FCharCount counts additions and not distinct members, so adding 'a' twice gives 2. FWChar holds
// the latest one.
void TRECharClassCode::AddOne(UCChar Ch) {
    ++FCharCount;
    FWChar = Ch;
    if (Ch < 0x80) {
        FASCIIMap[Ch] = !FNegative;
        FHasMap = true;
    } else {
        FCharRange.Add(Ch, Ch);
        FHasUnicode = true;
        FHasRange = true;
    }
}

void TRECharClassCode::Add(UCChar Ch) {
    Add(Ch, REOptionsToRECompareOptions(FOptions));
}

// Matching folds the subject first, so members must be stored folded: 'K' is stored as 'k', and
// both cases of the subject then find it. A member stored unfolded under case folding could never
// be reached.
void TRECharClassCode::Add(UCChar Ch, TRECompareOptions AOptions) {
    if (AOptions.Contains(coIgnoreCase)) {
        FIgnoreCase = true;
        // With coASCIIOnly a member beyond ASCII is stored as it is, the same split that
        // FoldForMatch makes for the subject.
        AddOne(Ch < 0x80 || !AOptions.Contains(coASCIIOnly) ? SimpleFold(Ch) : Ch);
    } else {
        AddOne(Ch);
    }
    const auto addForm = [&](UCChar f) {
        // A conversion that returns Ch itself adds nothing, so characters without a wide or kana
        // counterpart do not raise the count.
        if (f != Ch) AddOne(AOptions.Contains(coIgnoreCase) ? SimpleFold(f) : f);
    };
    if (AOptions.Contains(coIgnoreWidth)) {
        addForm(ToWideChar(Ch));
        addForm(ToHalfChar(Ch));
    }
    if (AOptions.Contains(coIgnoreKana)) {
        addForm(ToHiraganaChar(Ch));
        addForm(ToKatakanaChar(Ch));
    }
}

void TRECharClassCode::Add(UCChar AStart, UCChar ALast) {
    Add(AStart, ALast, REOptionsToRECompareOptions(FOptions));
}

void TRECharClassCode::AddFoldedRange(UCChar AStart, UCChar ALast) {
    // Stores the range exactly as given and does no folding; callers pass the forms they want. The
    // ends may come in either order, which matters when they result from a conversion.
    if (ALast < AStart) std::swap(AStart, ALast);
    // ASCII members live in the map, the rest in the range list.
    for (UCChar c = AStart; c <= std::min<UCChar>(ALast, 0x7F); ++c) {
        FASCIIMap[c] = !FNegative;
        FHasMap = true;
    }
    if (ALast >= 0x80) {
        // The range list takes only the part from 0x80 upwards: 0x70-0x100 sets the map for
        // 0x70-0x7F and adds 0x80-0x100 here.
        FCharRange.Add(std::max<UCChar>(AStart, 0x80), ALast);
        FHasRange = FHasUnicode = true;
    }
    FCharCount += ALast > AStart ? 2 : 1; // a range of several characters never becomes a literal
    FWChar = ALast;
}

void TRECharClassCode::Add(UCChar AStart, UCChar ALast, TRECompareOptions AOptions) {
    // The ASCII part goes character by character through the single-character Add, so each member
    // gets its own folded, wide and kana forms. A range that ends below 0x80 is finished after
    // this.
    for (UCChar c = AStart; c <= std::min<UCChar>(ALast, 0x7F); ++c)
        Add(c, AOptions);
    if (ALast < 0x80) return;
    AddFoldedRange(AStart, ALast);
    if (AOptions.Contains(coIgnoreCase) && !AOptions.Contains(coASCIIOnly)) {
        // The subject is folded before the test: the folded forms of the members belong to the class.
        std::vector<UCChar> folds;
        for (UCChar c = std::max<UCChar>(AStart, 0x80); c <= ALast; ++c) {
            // Characters without a folding entry are skipped before the costlier fold, which
            // matters for long ranges.
            if (GetUnicodeCharType(c).FoldCase < 0) continue;
            const UCChar f = SimpleFold(c);
            if (f != c) folds.push_back(f);
        }
        // In ascending order, neighbouring folded forms simply extend the range added before. For
        // U+00C0-U+00C6 the forms U+00E0-U+00E6 end up as one range. Duplicates merge as well.
        std::sort(folds.begin(), folds.end());
        for (UCChar f : folds) {
            // A character beyond ASCII can fold into ASCII: U+212A, the Kelvin sign, folds to 'k'.
            // Such a form belongs in the map, because lookups below 0x80 never consult the range
            // list.
            if (f < 0x80) {
                FASCIIMap[f] = !FNegative;
                FHasMap = true;
            } else {
                // FHasUnicode and FHasRange need no update, since AddFoldedRange has already set
                // them for a range that reaches 0x80.
                FCharRange.Add(f, f);
            }
        }
    }
    if (AOptions.Contains(coIgnoreWidth)) {
        const UCChar ws = ToWideChar(AStart), wl = ToWideChar(ALast);
        // A converted range is added only if both ends have a counterpart; with just one converted
        // end, the two would not enclose corresponding characters.
        if (ws != AStart && wl != ALast) AddFoldedRange(ws, wl);
        const UCChar hs = ToHalfChar(AStart), hl = ToHalfChar(ALast);
        if (hs != AStart && hl != ALast) AddFoldedRange(hs, hl);
    }
    if (AOptions.Contains(coIgnoreKana)) {
        // The ends are widened before the kana conversion, so half-width ends pass through their
        // full-width forms. Both the hiragana and the katakana range are then added.
        const UCChar s = ToWideChar(AStart), l = ToWideChar(ALast);
        AddFoldedRange(ToHiraganaChar(s), ToHiraganaChar(l));
        AddFoldedRange(ToKatakanaChar(s), ToKatakanaChar(l));
    }
}

void TRECharClassCode::Add(std::unique_ptr<TRECharSetCode> ACode) {
    // An equal set is already in the list, so the new one is dropped and destroyed with its
    // pointer.
    if (IndexOfCharSet(ACode.get()) >= 0) return;
    FCharSetList.push_back(std::move(ACode));
    FCharSetCount = static_cast<int>(FCharSetList.size());
}

void TRECharClassCode::Add(const TREASCIICharMapArray& AMap, bool ANegative) {
    // A negated map is complemented first, and its members are then added one by one, so AddOne
    // can apply the negation of this class.
    const TREASCIICharMapArray m = ANegative ? ~AMap : AMap;
    for (int i = 0; i < 128; ++i)
        if (m[size_t(i)]) AddOne(UCChar(i));
}

void TRECharClassCode::Add(const TRECharClassCode& AClass) {
    // Comparing the bit with FNegative recovers the plain members from either form of map. In a
    // negated class that lists 'a', the bit of 'a' is clear, and false != true identifies it as a
    // member.
    for (int i = 0; i < 128; ++i)
        if (AClass.FASCIIMap[size_t(i)] != AClass.FNegative) AddOne(UCChar(i));
    for (const auto& r : AClass.FCharRange.FList)
        AddFoldedRange(r.StartWChar, r.LastWChar);
    for (const auto& s : AClass.FCharSetList) {
        // The source class keeps its sets, so this one needs clones of its own.
        auto c = s->Clone();
        if (!c) FRegExp->Error(QStringLiteral("bug: not found Chaset Type."));
        Add(std::move(c));
    }
}

int TRECharClassCode::IndexOfCharSet(const TRECharSetCode* ACode) const {
    for (size_t i = 0; i < FCharSetList.size(); ++i)
        if (FCharSetList[i]->SameSet(ACode)) return static_cast<int>(i);
    return -1;
}

void TRECharClassCode::Clear() {
    // FNegative survives a Clear, so the map must return to the empty state that goes with it: all
    // bits set for a negated class, none otherwise.
    FNegative ? FASCIIMap.set() : FASCIIMap.reset();
    FWChar = 0;
    FCharCount = FCharSetCount = 0;
    FHasMap = FHasUnicode = FHasRange = false;
    FCharSetList.clear();
    FCharRange.Clear();
}

// Takes over options and negation along with the content, replacing what the constructor set. The
// sets are cloned and appended without a duplicate search, as the source list was already filtered
// by Add.
void TRECharClassCode::Assign(const TRECharClassCode& S) {
    FOptions = S.FOptions;
    FNegative = S.FNegative;
    FASCIIMap = S.FASCIIMap;
    FWChar = S.FWChar;
    FCharCount = S.FCharCount;
    FIgnoreCase = S.FIgnoreCase;
    FASCIIOnly = S.FASCIIOnly;
    FHasMap = S.FHasMap;
    FHasUnicode = S.FHasUnicode;
    FCharRange = S.FCharRange;
    FHasRange = S.FHasRange;
    FCharSetList.clear();
    for (const auto& s : S.FCharSetList) {
        auto c = s->Clone();
        if (!c) FRegExp->Error(QStringLiteral("bug: not found Chaset Type."));
        FCharSetList.push_back(std::move(c));
    }
    FCharSetCount = static_cast<int>(FCharSetList.size());
}

// Chooses the cheapest variant that can still answer for the content. Sets together with
// characters need the general test, sets alone skip the map, ASCII characters alone need only the
// map, and other characters add the range list. Case folding selects the sibling that folds the
// subject: 'a' to 'z' alone gives TRECharClassMapACode, or TRECharClassMapIACode when case is
// ignored.
TRECode* TRECharClassCode::Build() {
    std::unique_ptr<TRECharClassCode> r;
    const bool hasChars = FCharCount > 0;
    if (!FCharSetList.empty()) {
        if (hasChars) {
            if (FIgnoreCase)
                r = std::make_unique<TRECharClassCode>(FRegExp, FNegative, FOptions);
            else
                r = std::make_unique<TRECharClassNICode>(FRegExp, FNegative, FOptions);
        } else if (FIgnoreCase) {
            r = std::make_unique<TRECharClassSimpleCharSetICode>(FRegExp, FNegative, FOptions);
        } else {
            r = std::make_unique<TRECharClassSimpleCharSetCode>(FRegExp, FNegative, FOptions);
        }
    } else {
        // With neither sets nor characters there is nothing to choose a variant from, so this is
        // reported as an error.
        if (!hasChars) FRegExp->Error(QStringLiteral("bug?: can not build charactor class"));
        if (FHasUnicode) {
            if (FIgnoreCase)
                r = std::make_unique<TRECharClassMapIUCode>(FRegExp, FNegative, FOptions);
            else
                r = std::make_unique<TRECharClassMapUCode>(FRegExp, FNegative, FOptions);
        } else if (FIgnoreCase) {
            r = std::make_unique<TRECharClassMapIACode>(FRegExp, FNegative, FOptions);
        } else {
            r = std::make_unique<TRECharClassMapACode>(FRegExp, FNegative, FOptions);
        }
    }
    r->Assign(*this);
    // Ownership passes to the regular expression object, and the caller gets a plain pointer.
    return FRegExp->AddCode(std::move(r));
}

// Must fold the subject in the way Add folds the members, otherwise a stored member would no
// longer be found.
UCChar TRECharClassCode::FoldForMatch(UCChar Ch) const {
    if (!FIgnoreCase) return Ch;
    if (Ch < 0x80) return Ch >= 'A' && Ch <= 'Z' ? Ch + 32 : Ch;
    if (FASCIIOnly) return Ch;
    return SimpleFold(Ch);
}

// Each set applies its own negation here; the negation of the whole class is left to the callers.
bool TRECharClassCode::AnySet(UCChar Ch) const {
    for (const auto& s : FCharSetList)
        if (s->IsMatch(Ch) != s->FNegative) return true;
    return false;
}

// The map already includes the negation and is read as it stands, while the range list and the
// sets have to be inverted. For a negated class of 'a' and the digits set, 'a' fails on its
// cleared bit, '5' passes the map but is refused by AnySet, and 'b' matches.
bool TRECharClassCode::General(UCChar c) const {
    if (!FNegative) return (c < 0x80 ? FASCIIMap[c] : FCharRange.IsExists(c)) || AnySet(c);
    return (c < 0x80 ? FASCIIMap[c] : !FCharRange.IsExists(c)) && !AnySet(c);
}

bool TRECharClassCode::IsEqualChar(UCChar Ch) {
    return General(FoldForMatch(Ch));
}
bool TRECharClassNICode::IsEqualChar(UCChar Ch) {
    return General(Ch);
}
bool TRECharClassSimpleCharSetCode::IsEqualChar(UCChar Ch) {
    return AnySet(Ch) != FNegative;
}
bool TRECharClassSimpleCharSetICode::IsEqualChar(UCChar Ch) {
    return AnySet(FoldForMatch(Ch)) != FNegative;
}
bool TRECharClassMapACode::IsEqualChar(UCChar Ch) {
    // This variant has no members beyond ASCII, so such a character matches exactly when the class
    // is negated.
    return Ch < 0x80 ? bool(FASCIIMap[Ch]) : FNegative;
}
bool TRECharClassMapACode::IsEqual(const char16_t* AStr, int& Len) {
    // An ASCII unit is a whole character: the map answers without decoding.
    if (AStr < RangeEnd() && *AStr < 0x80) {
        Len = FASCIIMap[*AStr] ? 1 : 0;
        return Len == 1;
    }
    return TRECharClassCode::IsEqual(AStr, Len);
}
bool TRECharClassMapACode::ExecRepeat(const char16_t*& AStr, bool IsStar) {
    const char16_t* start = AStr;
    const char16_t* end = RangeEnd();
    while (AStr < end && *AStr < 0x80 && FASCIIMap[*AStr])
        ++AStr;
    // A negated map also takes what lies beyond ASCII: the general walk goes on from there.
    if (FNegative && AStr < end && *AStr >= 0x80) {
        // The walk is called as a star so that its own result does not matter; whether a plus has
        // moved is judged from start, which includes the ASCII units taken before.
        TRECode::ExecRepeat(AStr, true);
        return IsStar || AStr > start;
    }
    return IsStar || AStr > start;
}
bool TRECharClassMapIACode::IsEqualChar(UCChar Ch) {
    // Folding in place is enough, because every member of this variant lies in ASCII.
    if (Ch >= 'A' && Ch <= 'Z') Ch += 32;
    return Ch < 0x80 ? bool(FASCIIMap[Ch]) : FNegative;
}
bool TRECharClassMapUCode::IsEqualChar(UCChar Ch) {
    return Ch < 0x80 ? bool(FASCIIMap[Ch]) : FCharRange.IsExists(Ch) != FNegative;
}
bool TRECharClassMapIUCode::IsEqualChar(UCChar Ch) {
    Ch = FoldForMatch(Ch);
    return Ch < 0x80 ? bool(FASCIIMap[Ch]) : FCharRange.IsExists(Ch) != FNegative;
}

bool TRECharClassCode::IsEqual(const char16_t* AStr, int& Len) {
    Len = 0;
    const char16_t* end = RangeEnd();
    if (AStr >= end) return false;
    const UCChar c = ToUChar(AStr, end);
    // The variants differ only in IsEqualChar; decoding, the end test and the length are shared
    // here.
    if (!IsEqualChar(c)) return false;
    Len = UnitsOf(c);
    return true;
}

bool TRECharClassCode::IsExists(const char16_t* AStr) {
    int len = 0;
    return IsEqual(AStr, len);
}

const char16_t* TRECharClassCode::Find(const char16_t* AStr) {
    int len = 0;
    for (const char16_t* p = AStr; p < RangeEnd(); ++p)
        if (IsEqual(p, len)) return p;
    return nullptr;
}

bool TRECharClassCode::IsOverlap(TRECode* ACode) {
    auto* lit = dynamic_cast<TRELiteralCode*>(ACode);
    // Only the first character of a literal can be tested against the class; for other codes the
    // overlap is assumed.
    if (lit && lit->FLength > 0) return IsEqualChar(lit->FirstChar());
    return true;
}

// ---- zero-width codes

TREBoundaryCode::TREBoundaryCode(TMRegExp* ARegExp, TREOptions AOptions, bool ANegative)
    : TREZeroWidthCode(ARegExp, AOptions), FIsASCII(AOptions.Contains(TREOption::roASCIICharClass)) {
    FNegative = ANegative;
}

// A boundary lies where exactly one neighbour is a word character. Outside the text there is none,
// so both sides start as false. In "ab cd" position 2 has 'b' before and a space after, which
// makes it a boundary.
bool TREBoundaryCode::Holds(const char16_t* P) {
    const char16_t* top = FRegExp->FMatchTopP;
    const char16_t* end = RangeEnd();
    const auto isWord = [&](UCChar c) { return FIsASCII ? IsASCIIWord(c) : IsWordU(c); };
    bool before = false, after = false;
    if (P > top) {
        const char16_t* q = P - 1;
        // If the unit before P is the second half of a surrogate pair, one more step back reaches
        // its first half, so that the whole character is decoded. The q > top test comes first
        // because q[-1] is read.
        if (q > top && q[0] >= 0xDC00 && q[0] <= 0xDFFF && q[-1] >= 0xD800 && q[-1] <= 0xDBFF) --q;
        before = isWord(ToUChar(q, P));
    }
    if (P < end) after = isWord(ToUChar(P, end));
    return (before != after) != FNegative;
}

bool TRELineHeadCode::Holds(const char16_t* P) {
    const char16_t* top = FRegExp->FMatchTopP;
    // The start of the text is a line start in either mode, even when the text is empty. After
    // this, only multi-line mode can succeed, and not at the end of the range.
    if (P == top) return true;
    if (!FOptions.Contains(TREOption::roMultiLine) || P == RangeEnd()) return false;
    // When only CR LF counts as a line break, it begins two units before P. The distance check
    // that follows keeps P - back inside the text.
    const int back = FRegExp->FLineBreakKind == lbCRLF ? 2 : 1;
    if (P - top < back) return false;
    // Between the CR and the LF of one line break is no line start.
    if (back == 1 && P[-1] == 0x0D && P[0] == 0x0A && FRegExp->IsLineBreak(P - 1, RangeEnd()) == 2) return false;
    return FRegExp->IsLineBreak(P - back, RangeEnd()) > 0;
}

bool TRELineTailCode::Holds(const char16_t* P) {
    const char16_t* end = RangeEnd();
    if (FOptions.Contains(TREOption::roMultiLine)) return P == end || FRegExp->IsLineBreak(P, end) > 0;
    // Without multi-line mode the code holds at the very end or before a final line break: in "ab"
    // plus LF, position 2 plus a break of 1 reaches the end at 3.
    return P + FRegExp->IsLineBreak(P, end) == end;
}

// Makes the same test as a line tail outside multi-line mode, but does not depend on that option.
bool TRETextTailCode::Holds(const char16_t* P) {
    const char16_t* end = RangeEnd();
    return P + FRegExp->IsLineBreak(P, end) == end;
}

bool TREGlobalPosCode::Holds(const char16_t* P) {
    // Holds where FGlobalEndP points, or at the top of the text while that pointer is null.
    return P == (FRegExp->FGlobalEndP ? FRegExp->FGlobalEndP : FRegExp->FMatchTopP);
}

bool TREIfThenReferenceCode::Holds(const char16_t*) {
    // Group 0 is refused, and the index is checked against the count before the group is read.
    return FGroupIndex > 0 && FGroupIndex < FRegExp->FGroups.Count() &&
           FRegExp->FGroups[FGroupIndex].FSuccess;
}

bool TREIfThenNamedReferenceCode::Holds(const char16_t*) {
    return FRegExp->FGroups.IndexOfMatchedName(FGroupName) >= 0;
}

bool TREInSubReferenceCode::Holds(const char16_t*) {
    const TREGoSubStack& s = FRegExp->FSubStack;
    if (s.Count() == 0) return false;
    // Outside a subroutine call the condition fails. Inside one, index 0 accepts whichever group
    // was called, and another index must equal the group on the stack.
    return FGroupIndex == 0 || s.GroupIndex() == FGroupIndex;
}

bool TREInSubNameReferenceCode::Holds(const char16_t*) {
    const TREGoSubStack& s = FRegExp->FSubStack;
    if (s.Count() == 0) return false;
    const int g = s.GroupIndex();
    // The index from the stack is checked before it is used, so a call of group 0 never matches a
    // name.
    return g > 0 && g < FRegExp->FGroups.Count() && FRegExp->FGroups[g].FGroupName == FGroupName;
}

// ---- back-references

TREReferenceCode::TREReferenceCode(TMRegExp* ARegExp, int AGroupIndex, TREOptions AOptions)
    : TRECode(ARegExp, AOptions), FGroupIndex(AGroupIndex),
      FCompareOptions(REOptionsToRECompareOptions(AOptions)) {}

TRETextPosRec TREReferenceCode::GetCharLength() {
    if (FGroupIndex > 0 && FGroupIndex < FRegExp->FGroups.Count())
        return FRegExp->FGroups[FGroupIndex].FCharLength;
    // A minimum of 0 for an unknown group makes TRELiteralCode::IsOverlap assume an overlap and
    // lets TRECode::ExecRepeat accept an empty match.
    return {0, -1};
}

bool TREReferenceCode::CompareGroup(const TGroup& G, const char16_t* AStr, int& Len) const {
    Len = 0;
    // A group that has not taken part in the match makes the reference fail, unlike a group that
    // matched empty, which succeeds with Len 0.
    if (!G.FSuccess || !G.FStartP || !G.FEndP) return false;
    const int n = static_cast<int>(G.FEndP - G.FStartP);
    // This has to come before the end test, because a reference to an empty group also holds at
    // the end of the text.
    if (n == 0) return true;
    if (AStr >= RangeEnd()) return false;
    // The group text is folded as a literal is, then compared under the same options.
    if (FCompareOptions.Empty()) {
        // Without compare options the raw units must agree, and the length check keeps std::equal
        // from reading past the range.
        if (RangeEnd() - AStr < n || !std::equal(G.FStartP, G.FEndP, AStr)) return false;
        Len = n;
        return true;
    }
    QString s = QStringView(G.FStartP, n).toString();
    if (FCompareOptions.Contains(coIgnoreCase)) s = ToFoldCase(s, FCompareOptions.Contains(coASCIIOnly));
    if (FCompareOptions.Contains(coIgnoreWidth)) s = ToWide(s);
    if (FCompareOptions.Contains(coIgnoreKana)) s = ToKatakana(s);
    int len = 0;
    if (REStrCompOptions(AStr, RangeEnd(), QStringView(s).utf16(), static_cast<int>(s.size()),
                         FCompareOptions, len) != 0)
        return false;
    // Folding may change the length, so Len comes from the comparison and not from n.
    Len = len;
    return true;
}

bool TREReferenceCode::IsEqual(const char16_t* AStr, int& Len) {
    Len = 0;
    if (FGroupIndex <= 0 || FGroupIndex >= FRegExp->FGroups.Count()) return false;
    return CompareGroup(FRegExp->FGroups[FGroupIndex], AStr, Len);
}

TRENamedReferenceCode::TRENamedReferenceCode(TMRegExp* ARegExp, const QString& AGroupName, int AGroupIndex,
                                             TREOptions AOptions)
    : TREReferenceCode(ARegExp, AGroupIndex, AOptions), FGroupName(AGroupName) {}

bool TRENamedReferenceCode::IsEqual(const char16_t* AStr, int& Len) {
    Len = 0;
    // The name is resolved at match time, so the group used is one that has matched by now; the
    // stored index plays no part in this test.
    const int i = FRegExp->FGroups.IndexOfMatchedName(FGroupName);
    if (i < 0) return false;
    return CompareGroup(FRegExp->FGroups[i], AStr, Len);
}

// ---- callouts

TRECalloutCode::TRECalloutCode(TMRegExp* ARegExp, int ACalloutNumber, int APatternPosition,
                               int APatternLength)
    : TRECode(ARegExp) {
    FData.CalloutNumber = ACalloutNumber;
    FData.PatternPosition = APatternPosition;
    FData.PatternLength = APatternLength;
}

bool TRECalloutCode::IsEqual(const char16_t* AStr, int& Len) {
    Len = 0;
    // Without a handler the callout does not match.
    if (!FRegExp->FOnCallout) return false;
    // The position passed to the handler is one-based: at the first unit of the text the
    // difference is 0 and the handler sees 1.
    FData.CurrentPosition = static_cast<int>(AStr - FRegExp->FTextTopP) + 1;
    FData.StartMatch = FRegExp->FStartMatch;
    bool result = false;
    // The handler sets both the outcome and the length. If it leaves them alone, the callout fails
    // with Len 0.
    FRegExp->FOnCallout(FRegExp, FData, Len, result);
    return result;
}
