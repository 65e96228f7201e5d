// The plain matcher (the quick search, the comparison at one position with case folding and skip
// codes, the word tests) and the plain searches over a block's text, forward, backward, line by line
// and for every hit.
#include "M_Searchs.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// 0x7F is a line end in its own right here, and CompareAt judges it by the scCRLF codes, so any
// code that walks lines has to test all three values.
inline bool IsLE(char16_t u) { return u == 0x0A || u == 0x0D || u == 0x7F; }
inline bool IsAsciiWordChar(char16_t u) {
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}
inline bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
// Only a to z fold. Other letters, accented ones included, compare by their exact code even when
// case is ignored.
inline char16_t Upper(char16_t u) { return u >= u'a' && u <= u'z' ? char16_t(u - 0x20) : u; }
inline bool IsAsciiLetter(char16_t u) { return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'); }

// The last 1-based position a hit may reach.
int32_t LastPos(QStringView Text, int32_t Limit) {
    const int32_t n = int32_t(Text.size());
    return Limit < 0 || Limit > n ? n : Limit;
}

// The first index i in [From, To) with T[i] == A or T[i] == B; To when none.
int64_t FindUnit(const char16_t* T, int64_t From, int64_t To, char16_t A, char16_t B) {
    int64_t i = From;
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi16(short(A)), b = _mm_set1_epi16(short(B));
    // A block is loaded only when all eight units lie before To, so nothing past the range is
    // read.
    for (; i + 8 <= To; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(T + i));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, a), _mm_cmpeq_epi16(v, b)));
        // The byte mask holds two bits per 16-bit unit, hence the halving: a match in unit 3 sets
        // bits 6 and 7, ctz gives 6, and 6 >> 1 is 3.
        if (mask) return i + (__builtin_ctz(unsigned(mask)) >> 1);
    }
#endif
    // Takes the last units, fewer than eight, or the whole range where SSE2 is not available.
    for (; i < To; ++i)
        if (T[i] == A || T[i] == B) return i;
    return To;
}

// Line-end codes in [From, To) (1-based positions of Text).
int64_t LineEndsBetween(QStringView Text, int32_t From, int32_t To) {
    // To itself is not counted, so adjoining ranges can be added up without counting a line end
    // twice.
    int64_t n = 0;
    for (int32_t i = std::max(1, From); i < To && i <= Text.size(); ++i)
        if (IsLE(Text[i - 1].unicode())) ++n;
    return n;
}
} // namespace

// ---------------------------------------------------------------- the matcher

void TSearch::SetSkipTable(const char16_t* AWord, int32_t ALen) {
    // Each slot holds how far a window may move when that character follows it. A later occurrence
    // overwrites an earlier one with a smaller step: for "ABA" the slot of A ends as 1, B as 2,
    // the rest stay 4. Characters with the same low byte share a slot, and the smaller step wins,
    // so no possible match is jumped.
    TSkipTable& table = SkipTable();
    table.fill(ALen + 1);
    for (int32_t i = 0; i < ALen; ++i)
        table[AWord[i] & 0xFF] = ALen - i;
}

// Folds the text side P only. With CaseSensitive false, Q must already be upper case, or its
// lower-case letters can never be equal.
int32_t TSearch::SearchStrComp(bool CaseSensitive, const char16_t* P, const char16_t* Q, int32_t Count) {
    for (int32_t i = 0; i < Count; ++i) {
        const char16_t p = CaseSensitive ? P[i] : Upper(P[i]);
        if (p != Q[i]) return int32_t(p) - int32_t(Q[i]);
        // Both sides are zero here, which ends the comparison as equal before Count is reached.
        if (p == 0) return 0;
    }
    return 0;
}

// Pos is 0-based: on entry the first window to try, on success the start of the hit. On failure it
// keeps its value and the result is null.
const char16_t* TSearch::QuickSearch(bool CaseSensitive, const char16_t* Text, int32_t TextLen, int32_t& Pos,
                                     int32_t WordLen, const char16_t* Word) const {
    if (!Word || WordLen <= 0 || Word[0] == 0 || !Text || TextLen < WordLen) return nullptr;
    // Candidates come from the rarest-looking character of the word (the highest code; one that case
    // folding leaves alone when the search ignores case), found many units at a time; each candidate
    // is compared in text order, so the first window that matches is the one returned.
    int32_t anchor = -1;
    for (int32_t i = 0; i < WordLen; ++i) {
        // A letter would have to be looked for in two forms, so it is passed by as anchor when
        // case is ignored. For "AB1" the anchor is the 1 at index 2.
        if (!CaseSensitive && IsAsciiLetter(Word[i])) continue;
        if (anchor < 0 || Word[i] > Word[anchor]) anchor = i;
    }
    char16_t a = 0, b = 0;
    if (anchor < 0) {
        // With nothing but ASCII letters in the word, the last one is the anchor and both of its
        // forms are looked for.
        anchor = WordLen - 1;
        a = Word[anchor];
        b = char16_t(a + 0x20);  // the word is upper case; the text may hold either
    } else {
        a = b = Word[anchor];
    }
    // The last 0-based window start: 10 units of text and a word of 3 give 7.
    const int64_t lastStart = int64_t(TextLen) - WordLen;
    int64_t pos = std::max<int64_t>(0, Pos);
    while (pos <= lastStart) {
        // The range is that of the window starts shifted by the anchor, so each unit found stands
        // for exactly one window. FindUnit returns the range end when it finds nothing, which is
        // what the next test detects.
        const int64_t hit = FindUnit(Text, pos + anchor, lastStart + anchor + 1, a, b);
        if (hit > lastStart + anchor) break;
        const int64_t start = hit - anchor;
        if (SearchStrComp(CaseSensitive, Text + start, Word, WordLen) == 0) {
            Pos = int32_t(start);
            return Text + start;
        }
        pos = start + 1;
    }
    return nullptr;
}

// Plain searches fold case; character and regular expression searches leave it as it is. FirstChar
// is compared with this result, so it has to be in the same form.
char16_t TSearch::SearchUpperCase(char16_t WC) const {
    return !CharacterSearching && !Regular_ExpressionSearching ? Upper(WC) : WC;
}

char16_t TSearch::SearchLowerCase(char16_t WC) const {
    return !CharacterSearching && !Regular_ExpressionSearching && WC >= u'A' && WC <= u'Z' ? char16_t(WC + 0x20) : WC;
}

// Walks the word with k and the text with p. Where they differ, p may move on alone over
// characters that the skip set allows, so a hit can be longer than the word. SearchOver_LEC_Count
// and CouldSearch are reset at once, but the fields that describe the hit are written only after
// every test has passed; after a failure they still hold the previous hit.
bool TSearch::CompareAt(QStringView AWord, int32_t AWordLen, QStringView PWS, int32_t Start, int32_t Limit,
                        bool IsEnglish, bool IsWord, bool AcrossLines) {
    SearchOver_LEC_Count = 0;
    CouldSearch = false;
    AWordLen = std::min<int32_t>(AWordLen, int32_t(AWord.size()));
    const int32_t n = int32_t(PWS.size());
    if (AWordLen <= 0 || n == 0 || Start < 1 || Start > n) return false;
    const int32_t last = LastPos(PWS, Limit);
    const char16_t* t = reinterpret_cast<const char16_t*>(PWS.utf16());
    const char16_t* w = reinterpret_cast<const char16_t*>(AWord.utf16());
    const bool fold = !CharacterSearching && !Regular_ExpressionSearching;
    const TSearchSkipCodeSet set = SearchSkipCodeSet;
    const bool skipping = SkipCodeSearching && !set.Empty();
    const bool painting = SearchedWordPainting || SearchLinePainting();
    // Zero means that the word does not begin with a line end.
    const char16_t firstKind = IsLE(w[0]) ? w[0] : 0;
    bool allFirstKind = firstKind != 0;  // every word character matched so far is that line end
    int32_t lec = 0, lf = 0, cr = 0, crlf = 0;
    bool hyphen = false;
    int32_t p = Start;  // the text position compared next
    for (int32_t k = 0; k < AWordLen; ++k) {
        const char16_t wc = w[k];
        for (;;) {
            // Also stops a hit whose skipped characters would carry it past the limit.
            if (p > last) return false;
            const char16_t raw = t[p - 1];
            const char16_t tc = fold ? Upper(raw) : raw;
            if (tc == wc) break;
            // A difference: the text may pass over a skippable character (never before the first).
            if (!skipping || k == 0) return false;
            if (IsLE(tc)) {
                // While painting, a hit may not pass over a line end, though line ends written in
                // the word itself still match.
                if (painting) return false;
                // Lets the hit begin at the last of several equal line ends. With the word LF A
                // and the text LF LF A, position 1 is refused here and position 2 matches.
                if (AcrossLines && allFirstKind && tc == firstKind) return false;
                // Right after the first character a line end like it starts a later hit instead.
                if (AcrossLines && k == 1 && p - 1 == Start && t[p - 2] == tc) return false;
                // The counters run over the whole hit, not over one gap. With scLF but not
                // scLF_Multi, the word ABC is found in A LF BC but not in A LF B LF C.
                int32_t* seen = tc == 0x0A ? &lf : tc == 0x0D ? &cr : &crlf;
                const TSearchSkipCode kind = tc == 0x0A ? scLF : tc == 0x0D ? scCR : scCRLF;
                const TSearchSkipCode multi = tc == 0x0A ? scLF_Multi : tc == 0x0D ? scCR_Multi : scCRLF_Multi;
                if (!set.Contains(kind)) return false;
                if (*seen > 0 && !set.Contains(multi)) return false;
                ++*seen;
                ++lec;
                ++p;
                continue;
            }
            bool skip = false;
            int32_t width = 1;
            // LF and CR are absent from these ranges because the line-end branch above has already
            // dealt with them.
            if ((tc <= 0x08 || tc == 0x0B || tc == 0x0C || (tc >= 0x0E && tc <= 0x1F)))
                skip = set.Contains(scC0);
            else if (tc == 0x09)
                skip = set.Contains(scTab);
            else if (tc == 0x20)
                skip = set.Contains(scSpace);
            else if (tc == 0x3000)
                skip = set.Contains(scSpace2);
            else if (tc >= 0x80 && tc <= 0x9F)
                skip = set.Contains(scC1);
            else if (tc == u'-' && set.Contains(scHyphen) && p < n && IsLE(t[p])) {
                // A hyphen is skipped by this rule only directly before a line end, and once per
                // hit. The line end after it is then judged by its own code on the next round.
                if (hyphen) return false;
                hyphen = skip = true;
            }
            if (!skip && set.Contains(scSkipChars)) {
                // A surrogate pair is tested and passed over as one character, so p can't stop
                // between its halves.
                if (IsHigh(tc) && p < n && IsLow(t[p])) {
                    skip = DoIncludeSearchSkipChars(tc, t[p]);
                    width = 2;
                } else {
                    skip = DoIncludeSearchSkipChars(tc);
                }
            }
            if (!skip) return false;
            p += width;
        }
        // Line ends that belong to the word count along with the skipped ones, so lec is the
        // number of line ends within the whole hit.
        if (IsLE(wc)) ++lec;
        if (wc != firstKind) allFirstKind = false;
        ++p;
    }
    const int32_t len = p - Start;
    if (Limit >= 0 && Start + len - 1 > last) return false;
    // The tests look at the neighbours of the full stretch in the text, skipped characters
    // included, so they need len and not AWordLen.
    if (!CheckIsWord(PWS, Start, len, Limit, IsEnglish, IsWord)) return false;
    // With scMultiLineOnly a hit must contain at least one line end. CheckIsWord has just set
    // CouldSearch to true, so it has to be taken back.
    if (SkipCRLFSearching && set.Contains(scMultiLineOnly) && lec == 0) {
        CouldSearch = false;
        return false;
    }
    SearchOver_LEC_Count = lec;
    SearchedStartMassCharIndex = Start;
    SearchedStopMassCharIndex = Start + len - 1;
    // SearchedLenA counts every unit of the hit, SearchedLen leaves out the line ends. The word
    // INTERNATIONAL found across "inter-", LF and "national" gives 15 and 14.
    SearchedLenA = len;
    SearchedLen = len - lec;
    SearchedWord = PWS.mid(Start - 1, len).toString();
    SearchedOver_LEC = lec > 0;
    if (Search_Doing) SearchOver_LEC_CountB = lec;
    return true;
}

bool TSearch::IsNormalSearchWordA(QStringView AWord, int32_t AWordLen, QStringView PWS, int32_t Start, int32_t Limit,
                                  bool IsEnglish, bool IsWord) {
    return CompareAt(AWord, AWordLen, PWS, Start, Limit, IsEnglish, IsWord, true);
}

bool TSearch::IsNormalSearchWord(QStringView AWord, int32_t AWordLen, QStringView PWS, int32_t Start, int32_t Limit,
                                 bool IsEnglish, bool IsWord) {
    return CompareAt(AWord, AWordLen, PWS, Start, Limit, IsEnglish, IsWord, false);
}

// With both flags on, both tests must pass; with both off, every hit passes. The result is also
// left in CouldSearch.
bool TSearch::CheckIsWord(QStringView PWS, int32_t Start, int32_t Len, int32_t Limit, bool IsEnglish, bool IsWord) {
    bool ok = true;
    if (IsEnglish) ok = IsEnglishSearchingW(PWS, Start, Len, Limit);
    if (ok && IsWord) ok = IsWordSearchingW(PWS, Start, Len, Limit);
    CouldSearch = ok;
    return ok;
}

// Refuses a hit that touches an ASCII letter, digit or underscore. The unit before the hit is
// looked at whatever Limit says, while anything after Limit counts as a boundary. "cat" fails in
// "cat9" but passes when a non-ASCII letter follows.
bool TSearch::IsEnglishSearchingW(QStringView PWS, int32_t Start, int32_t Len, int32_t Limit) const {
    const int32_t last = LastPos(PWS, Limit);
    if (Start > 1 && Start - 1 <= int32_t(PWS.size()) && IsAsciiWordChar(PWS[Start - 2].unicode())) return false;
    const int32_t after = Start + Len;
    return !(after >= 1 && after <= last && IsAsciiWordChar(PWS[after - 1].unicode()));
}

// Stricter than the English test: the neighbours must be ASCII and not word characters, so a
// non-ASCII letter next to the hit refuses it. After the hit, 0xFFFF is accepted too.
bool TSearch::IsWordSearchingW(QStringView PWS, int32_t Start, int32_t Len, int32_t Limit) const {
    const auto boundary = [](char16_t u) { return u < 0x80 && !IsAsciiWordChar(u); };
    const int32_t last = LastPos(PWS, Limit);
    if (Start > 1 && Start - 1 <= int32_t(PWS.size()) && !boundary(PWS[Start - 2].unicode())) return false;
    const int32_t after = Start + Len;
    if (after < 1 || after > last) return true;
    const char16_t u = PWS[after - 1].unicode();
    return boundary(u) || u == 0xFFFF;
}

// ---------------------------------------------------------------- searches over a block

void TSearch::DoProcessMessages(int32_t& Counter) {
    // Callers start Counter at 0, so each call handles the pending events. Their handlers run in
    // the middle of the search and must leave the search's state alone. Without an application
    // object nothing is processed.
    ++Counter;
    if (Counter > 0) {
        Counter = 0;
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    }
}

// Tries one position after another from Start to Stop, both included; going backward, Stop is the
// smaller one. Start and ACharIndex move by the same distance, to the hit or, without one, to
// Stop: a start of 5 and a hit at 9 add 4 to ACharIndex. AReturnCount follows the lines crossed on
// the way.
bool TSearch::NormalSearch(bool IsForward, QStringView PWS, int32_t& Start, int32_t& Stop, int32_t Limit,
                           int64_t& ACharIndex, int64_t& AReturnCount) {
    CouldSearch = false;
    const int32_t n = int32_t(PWS.size());
    if (Limit <= 0 || Limit > n) Limit = n;
    const int32_t start0 = Start;
    int32_t counter = 0;
    const int32_t step = IsForward ? 1 : -1;
    for (int32_t b = Start; IsForward ? b <= Stop : b >= Stop; b += step) {
        if (b < 1 || b > n) break;
        // Stays -1 unless the hit ends in a line end.
        SearchedLineEndCount = -1;
        const char16_t u = SearchUpperCase(PWS[b - 1].unicode());
        if (u == FirstChar &&
            IsNormalSearchWord(SearchWord, SearchLen, PWS, b, Limit, EnglishSearching, WordSearching) &&
            Limit >= b + SearchedLen - 1) {
            // The count before this line end is kept in SearchedLineEndCount, then the total moves
            // past it.
            if (IsLE(PWS[SearchedStopMassCharIndex - 1].unicode())) {
                SearchedLineEndCount = AReturnCount;
                ++AReturnCount;
            }
            DoProcessMessages(counter);
            Start = b;
            ACharIndex += b - start0;
            return true;
        }
        if (IsForward) {
            if (IsLE(u) || u == 0xFFFF) {
                ++AReturnCount;
                DoProcessMessages(counter);
            }
        } else if (b > 1 && IsLE(PWS[b - 2].unicode())) {
            // Going left, a line is left when the unit before b is a line end, so the count drops
            // there and not on the line end itself.
            --AReturnCount;
            DoProcessMessages(counter);
        }
    }
    CouldSearch = false;
    ACharIndex += Stop - start0;
    Start = Stop;
    return false;
}

namespace {
// The scan shared by the forward searches: calls Take(position) for every position from From to
// Stop at which the word is found; Take returns the position to go on from (0 ends the scan).
template <class Take>
void ScanForward(TSearch& s, QStringView PWS, int32_t From, int32_t Stop, int32_t Limit, Take take) {
    // These pointers and the views have to stay valid for the whole scan, so Take must not change
    // the text or SearchWord.
    const char16_t* t = reinterpret_cast<const char16_t*>(PWS.utf16());
    const char16_t* w = reinterpret_cast<const char16_t*>(s.SearchWord.utf16());
    const int32_t m = s.SearchLen;
    if (m <= 0) return;
    const bool skipping = s.SkipCodeSearching && !s.SearchSkipCodeSet.Empty();
    // Windows of the quick search begin no later than Stop.
    const int32_t quickLen = int32_t(std::min<int64_t>(Limit, int64_t(Stop) + m - 1));
    int32_t b = From;
    while (b >= 1 && b <= Stop) {
        if (!skipping) {
            int32_t pos = b - 1;
            if (!s.QuickSearch(s.CharacterSearching || s.Regular_ExpressionSearching, t, quickLen, pos, m, w)) return;
            b = pos + 1;
        } else {
            // Skipped characters may lie inside a hit, so a fixed window can't be compared. The
            // first character is never skipped, which makes it the one thing that can be looked
            // for.
            const char16_t f = s.FirstChar;
            const char16_t g = s.CharacterSearching || s.Regular_ExpressionSearching || f < u'A' || f > u'Z'
                                   ? f
                                   : char16_t(f + 0x20);
            // When nothing is found FindUnit returns Stop, so b becomes Stop + 1 and the test
            // below ends the scan.
            b = int32_t(FindUnit(t, b - 1, Stop, f, g)) + 1;
        }
        if (b > Stop) return;
        // Needed after a quick search hit as well: it applies the word tests and fills the fields
        // that Take reads.
        if (s.IsNormalSearchWordA(s.SearchWord, m, PWS, b, Limit, s.EnglishSearching, s.WordSearching)) {
            b = take(b);
            if (b <= 0) return;
        } else {
            ++b;
        }
    }
}
} // namespace

// Collects the hits from Start on, or just the first with IsSingle. Start ends at the first hit,
// or at Stop if there is none, and ACharIndex moves with it. A Stop below Start is replaced by
// Limit, which the caller sees.
bool TSearch::NormalSearch_FW_ML(QStringView PWS, int32_t& Start, int32_t& Stop, int32_t SelStop, int32_t Limit,
                                 int64_t& ACharIndex, bool IsSingle, TNormalMatchInfoes& AMatchInfoes) {
    CouldSearch = false;
    const int32_t n = int32_t(PWS.size());
    if (Limit <= 0 || Limit > n) Limit = n;
    if (Start <= 0) Start = 1;
    if (Stop < Start) Stop = Limit;
    if (Stop < Start) return false;
    const int32_t start0 = Start;
    int32_t found = 0;
    TNormalMatchInfo first;
    ScanForward(*this, PWS, Start, std::min(Stop, Limit), Limit, [&](int32_t b) -> int32_t {
        // A SelStop of -1 means no selection. Otherwise a hit that reaches SelStop is dropped and
        // the scan goes on one position later.
        if (SelStop != -1 && SearchedStopMassCharIndex >= SelStop) return b + 1;
        TNormalMatchInfo info{b, SearchedLenA, SearchOver_LEC_Count, SearchedWord};
        if (!found) {
            found = b;
            first = info;
        }
        AMatchInfoes.push_back(info);
        // Going on after the end of the hit keeps hits from overlapping: "AA" in "AAAA" is found
        // at 1 and 3.
        return IsSingle ? 0 : SearchedStopMassCharIndex + 1;
    });
    if (found) {
        // The object keeps the first hit.
        SearchedStartMassCharIndex = first.nmIndex;
        SearchedLenA = first.nmLength;
        SearchedStopMassCharIndex = first.nmIndex + first.nmLength - 1;
        SearchOver_LEC_Count = first.nmReturn;
        SearchedLen = first.nmLength - first.nmReturn;
        SearchedWord = first.nmValue;
        SearchedOver_LEC = first.nmReturn > 0;
    }
    CouldSearch = found > 0;
    Start = found ? found : Stop;
    ACharIndex += Start - start0;
    return CouldSearch;
}

// Records every hit with its line and character index. Start and Stop are taken by value, so the
// caller's positions stay as they were, and the object's fields are not set back to the first hit.
int32_t TSearch::NormalSearch_FW_ML_MI(QStringView PWS, int32_t Start, int32_t Stop, int32_t SelStop, int32_t Limit,
                                       int64_t ACharIndex, int64_t AReturnCount, TTempSearchedInfoes& AInfo) {
    CouldSearch = false;
    const int32_t n = int32_t(PWS.size());
    if (Limit <= 0 || Limit > n) Limit = n;
    if (Start <= 0) Start = 1;
    if (Stop < Start) Stop = Limit;
    if (Stop < Start) return 0;
    int32_t count = 0, linePos = Start;
    int64_t line = AReturnCount;
    ScanForward(*this, PWS, Start, std::min(Stop, Limit), Limit, [&](int32_t b) -> int32_t {
        if (SelStop != -1 && SearchedStopMassCharIndex >= SelStop) return b + 1;
        line += LineEndsBetween(PWS, linePos, b);
        TTempSearchedInfo info;
        info.tsiSearchedCharIndex = ACharIndex + (b - Start);
        info.tsiSearchedReturnLine = line;
        info.tsiSearchedStartMassCharIndex = b;
        info.tsiSearchedStopMassCharIndex = SearchedStopMassCharIndex;
        info.tsiSearchedLenA = SearchedLenA;
        info.tsiSearchedWord = SearchedWord;
        info.tsiSearchedWord_Replace = SearchedWord;
        info.tsiSearchOver_LEC_Count = SearchOver_LEC_Count;
        AInfo.push_back(info);
        ++count;
        // Adds the line ends inside the hit, and linePos then starts after it; the two steps
        // belong together, or those line ends would be counted twice or not at all.
        line += SearchOver_LEC_Count;
        linePos = SearchedStopMassCharIndex + 1;
        return SearchedStopMassCharIndex + 1;
    });
    CouldSearch = count > 0;
    return count;
}

namespace {
// The first position of the line that holds 1-based Pos (lines end in LF, CR or 0x7F), not below Floor.
int32_t LineStartOf(QStringView T, int32_t Pos, int32_t Floor) {
    while (Pos > Floor && !IsLE(T[Pos - 2].unicode()))
        --Pos;
    return std::max(Pos, Floor);
}
} // namespace

// Finds the last hit that begins between Stop and Start and adds at most that one to AMatchInfoes.
// PWSA is text that follows PWS: a hit may run on into it but not begin there, because Start is
// held to MassStrLen.
bool TSearch::NormalSearch_BW_ML(QStringView PWS, QStringView PWSA, int32_t& Start, int32_t& Stop, int32_t SelStop,
                                 int32_t MassStrLen, int64_t& ACharIndex, bool IsSingle,
                                 TNormalMatchInfoes& AMatchInfoes) {
    CouldSearch = false;
    QString joined;
    QStringView text = PWS;
    if (!PWSA.isEmpty()) {
        joined = PWS.toString();
        joined += PWSA;
        // The view points into joined, which therefore has to live until the end of the method.
        text = joined;
    }
    const int32_t total = int32_t(text.size());
    if (MassStrLen <= 0 || MassStrLen > PWS.size()) MassStrLen = int32_t(PWS.size());
    if (MassStrLen > 0 && PWS[MassStrLen - 1].unicode() == 0) --MassStrLen;
    if (Start > MassStrLen) Start = MassStrLen;
    if (Start < Stop) {
        Stop = Start;
        return false;
    }
    const int32_t start0 = Start;
    const int32_t m = SearchLen;
    const bool skipping = SkipCodeSearching && !SearchSkipCodeSet.Empty();
    const auto fits = [&] { return SelStop == -1 || SearchedStopMassCharIndex < SelStop; };
    int32_t hit = 0;
    TNormalMatchInfo info;
    const auto keep = [&](int32_t b) {
        hit = b;
        info = {b, SearchedLenA, SearchOver_LEC_Count, SearchedWord};
    };
    if (m > 0 && skipping) {
        // Going from right to left, the first hit that fits is already the last one in the text.
        for (int32_t b = Start; b >= std::max(1, Stop) && !hit; --b)
            if (SearchUpperCase(text[b - 1].unicode()) == FirstChar &&
                IsNormalSearchWordA(SearchWord, m, text, b, total, EnglishSearching, WordSearching) && fits())
                keep(b);
    } else if (m > 0) {
        // The last hit is found scanning from the left, slice by slice from the end, so that only
        // the slice holding it is scanned in full.
        constexpr int32_t kSlice = 500000;
        const int32_t slices = MassStrLen / kSlice + 1;
        // For 1,200,000 units there are 3 slices of 400,000.
        const int32_t sliceLen = std::max(1, MassStrLen / slices);
        const int32_t floor = std::max(1, Stop);
        int32_t sliceEnd = Start;
        while (sliceEnd >= floor && !hit) {
            const int32_t sliceStart =
                Start <= kSlice ? floor : LineStartOf(text, std::max(floor, sliceEnd - sliceLen + 1), floor);
            // The slice bounds only where a hit begins; with total as the limit it may end in the
            // slice to the right. Going on at b + 1 takes in overlapping hits, and the last one
            // kept wins: "AA" in "AAA" gives 2.
            ScanForward(*this, text, sliceStart, sliceEnd, total, [&](int32_t b) -> int32_t {
                if (fits()) keep(b);
                return b + 1;
            });
            // Ends the next slice just before this one, so each start position belongs to one
            // slice.
            sliceEnd = sliceStart - 1;
        }
    }
    if (hit) {
        // The scan goes on after the kept hit, so the fields may describe another comparison by
        // now.
        SearchedStartMassCharIndex = info.nmIndex;
        SearchedLenA = info.nmLength;
        SearchedStopMassCharIndex = info.nmIndex + info.nmLength - 1;
        SearchOver_LEC_Count = info.nmReturn;
        SearchedLen = info.nmLength - info.nmReturn;
        SearchedWord = info.nmValue;
        SearchedOver_LEC = info.nmReturn > 0;
        AMatchInfoes.push_back(info);
    }
    (void)IsSingle;
    CouldSearch = hit > 0;
    Start = hit ? hit : Stop;
    ACharIndex += Start - start0;
    return CouldSearch;
}

// ---------------------------------------------------------------- the text around a hit

QString TSearch::GetSearchTextLine(const QString* P, int32_t ALineTopPos, int32_t ASearchWordEndPos) const {
    return P ? GetSearchTextLineA(*P, ALineTopPos, ASearchWordEndPos) : QString();
}

// Cuts out the line around the last hit, at most ShowLineCountHalf units to each side. It relies
// on the positions stored by the last search, so P has to be the text that was searched.
QString TSearch::GetSearchTextLineA(QStringView P, int32_t ALineTopPos, int32_t ASearchWordEndPos) const {
    const int32_t n = int32_t(P.size());
    int32_t lineEnd = std::max(1, ASearchWordEndPos);
    while (lineEnd < n && !IsLE(P[lineEnd - 1].unicode()))
        ++lineEnd;
    // This is the position of the line end itself, so the line end can be part of the result.
    lineEnd = std::min(lineEnd, n);
    const int32_t from = std::max({1, SearchedStartMassCharIndex - ShowLineCountHalf, ALineTopPos});
    const int32_t to = std::min(lineEnd, SearchedStopMassCharIndex + ShowLineCountHalf);
    if (to < from) return {};
    QString s = P.mid(from - 1, to - from + 1).toString();
    if (!s.isEmpty() && s.back().unicode() == 0xFFFF) s.chop(1);
    // Hits can span lines when codes are skipped, so the line ends are taken out to give a single
    // line.
    if (SkipCodeSearching)
        s.removeIf([](QChar c) { return IsLE(c.unicode()); });
    return s;
}

// ACount is the number of units between the line start and AIndex: for AB LF CD and index 5,
// ALineTop is 4 and ACount is 1. An index out of range is pulled into the text; an empty text
// gives 1 and 0.
void CalcLineTopPos(QStringView PWS, int32_t& ALineTop, int32_t& ACount, int32_t AIndex) {
    int32_t i = std::clamp<int32_t>(AIndex, 1, std::max<int32_t>(1, int32_t(PWS.size())));
    ACount = 0;
    while (i > 1 && !IsLE(PWS[i - 2].unicode())) {
        --i;
        ++ACount;
    }
    ALineTop = i;
}

// AForwardStr receives the part of the line before the hit, ABackwardStr the part after it with
// its line end. For "say cat now" plus LF and a hit from 5 to 7, these are "say " and " now" plus
// LF. A part without text becomes an empty string.
void CalcForwardStr_BackwardStr(QString& AForwardStr, QString& ABackwardStr, QStringView PWS, int32_t ALimit,
                                int32_t ALineTopPos, int32_t AStartIndex, int32_t AStopIndex, int32_t AWordEndPos) {
    const int32_t n = int32_t(PWS.size());
    if (ALimit <= 0 || ALimit > n) ALimit = n;
    int32_t p = std::clamp(AWordEndPos, 1, std::max(1, n));
    while (p < ALimit && !IsLE(PWS[p - 1].unicode()))
        ++p;
    // Keeps a closing 0xFFFF out of the text after the hit.
    if (p >= 1 && p <= n && PWS[p - 1].unicode() == 0xFFFF) --p;
    AForwardStr = ALineTopPos >= 1 && AStartIndex > ALineTopPos ? PWS.mid(ALineTopPos - 1, AStartIndex - ALineTopPos).toString()
                                                                : QString();
    ABackwardStr = p > AStopIndex && AStopIndex >= 0 ? PWS.mid(AStopIndex, p - AStopIndex).toString() : QString();
}

bool CalcSearchedIndex(QStringView S, QStringView W, int32_t AIndex, int32_t& ACount) {
    // Applies only to a W that is empty or begins with a line end; for others ACount is left
    // alone.
    if (!W.isEmpty() && !IsLE(W[0].unicode())) return false;
    int32_t i = std::min<int32_t>(AIndex, int32_t(S.size()));
    // Steps off the line end at AIndex, so that the units of the line it closes are counted. For
    // AB LF CD LF, index 6 and a W of LF, ACount becomes 2.
    if (i >= 1 && IsLE(S[i - 1].unicode())) --i;
    int32_t count = 0;
    while (i >= 1 && !IsLE(S[i - 1].unicode())) {
        ++count;
        --i;
    }
    ACount = W.isEmpty() ? count - 1 : count;
    return true;
}
