/*
 * Finds one literal in a UTF-16 text range and records where the match starts and how many units
 * of text it took. The search picks a method by options and pattern length: an SSE2 screen for
 * exact text, a shift table where folding keeps lengths, and a full comparison of candidates where
 * it does not. Setting the text or the options merely marks the table stale; Exec rebuilds it,
 * stores the range and searches, and ExecNext goes on from the stored match or skip position. The
 * text is held by pointer, so it must outlive the searches over it.
 */
#include "REQuickSearch.h"

#include "UnicodeTables.h"

#include <algorithm>
#include <array>
#include <vector>
#include <emmintrin.h>

namespace {
// Lowers ASCII letters and nothing else: 'A' (65) becomes 'a' (97), while U+00C4 comes back
// unchanged.
inline char16_t LowerA(char16_t c) {
    return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c;
}

const std::vector<char16_t>& NoUnits() {
    static const std::vector<char16_t> none;
    return none;
}

// Per ASCII character, the units from U+0080 (no surrogates) whose case folding begins with it.
const std::vector<char16_t>& FoldsTo(char16_t C) {
    // Built once, on the first call; later calls are plain lookups. By Unicode folding the list
    // for 'k' holds U+212A, the Kelvin sign.
    static const auto table = [] {
        std::array<std::vector<char16_t>, 0x80> t;
        // The counter must be wider than char16_t, which would wrap from 0xFFFF to 0 and never
        // leave the loop.
        for (UCChar c = 0x80; c <= 0xFFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF) continue;
            const int16_t f = GetUnicodeCharType(c).FoldCase;
            if (f >= 0 && UnicodeFoldCases[f].Fold[0] < 0x80)
                t[UnicodeFoldCases[f].Fold[0]].push_back(char16_t(c));
        }
        return t;
    }();
    return C < 0x80 ? table[C] : NoUnits();
}

// The first position from P whose unit (an ASCII one with its case bit set by CaseBit) is First, or is
// one of Extra;
// nullptr none. Eight units are screened at once while Extra is short.
const char16_t* NextCandidate(const char16_t* P, const char16_t* End, char16_t First, char16_t CaseBit,
                              const std::vector<char16_t>& Extra) {
    // The limit matches the size of ve; a longer list leaves the whole range to the scalar loop
    // below.
    if (Extra.size() <= 4) {
        const __m128i vf = _mm_set1_epi16(static_cast<short>(First));
        const __m128i vc = _mm_set1_epi16(static_cast<short>(CaseBit));
        __m128i ve[4];
        for (size_t i = 0; i < Extra.size(); ++i)
            ve[i] = _mm_set1_epi16(static_cast<short>(Extra[i]));
        for (; End - P >= 8; P += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
            // With a case bit of 0x20, 'K' (0x4B) and 'k' (0x6B) both become 0x6B. First must
            // therefore already carry the bit, or nothing could equal it.
            __m128i hit = _mm_cmpeq_epi16(_mm_or_si128(v, vc), vf);
            for (size_t i = 0; i < Extra.size(); ++i)
                hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, ve[i]));
            // The byte mask has two bits per unit, so the lowest set bit is halved: bit 6 means
            // unit 3.
            if (const unsigned mask = unsigned(_mm_movemask_epi8(hit))) return P + __builtin_ctz(mask) / 2;
        }
    }
    for (; P < End; ++P) {
        const char16_t c = *P;
        // The case bit is kept away from units beyond ASCII, where it would merge unrelated
        // characters.
        if (c < 0x80 ? char16_t(c | CaseBit) == First
                     : c == First || std::find(Extra.begin(), Extra.end(), c) != Extra.end())
            return P;
    }
    return nullptr;
}

// The first window from S whose first and last units are those of the pattern and whose middle is
// equal too, nullptr none. Sixteen windows are screened at once by their first and last units.
const char16_t* FindExact(const char16_t* S, const char16_t* End, const char16_t* Pattern, int M) {
    const char16_t* stop = End - M; // the last window start
    const char16_t first = Pattern[0], last = Pattern[M - 1];
    const __m128i vf = _mm_set1_epi16(static_cast<short>(first));
    const __m128i vl = _mm_set1_epi16(static_cast<short>(last));
    const char16_t* w = S;
    // All sixteen starts w to w + 15 must be windows. The furthest unit loaded is then w + M + 14,
    // which is at most End - 1.
    for (; stop - w >= 15; w += 16) {
        const auto* a = reinterpret_cast<const __m128i*>(w);
        const auto* b = reinterpret_cast<const __m128i*>(w + M - 1);
        const __m128i e0 =
            _mm_and_si128(_mm_cmpeq_epi16(_mm_loadu_si128(a), vf), _mm_cmpeq_epi16(_mm_loadu_si128(b), vl));
        const __m128i e1 = _mm_and_si128(_mm_cmpeq_epi16(_mm_loadu_si128(a + 1), vf),
                                         _mm_cmpeq_epi16(_mm_loadu_si128(b + 1), vl));
        // Packing leaves one byte per window, so a bit number is directly a window offset, with no
        // halving.
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_packs_epi16(e0, e1)));
        while (mask) {
            const char16_t* c = w + __builtin_ctz(mask);
            if (std::equal(c + 1, c + M - 1, Pattern + 1)) return c;
            // Drops the lowest candidate, so the windows of a block are tried from left to right
            // and the first match wins.
            mask &= mask - 1;
        }
    }
    for (; w <= stop; ++w)
        if (w[0] == first && w[M - 1] == last && std::equal(w + 1, w + M - 1, Pattern + 1)) return w;
    return nullptr;
}
} // namespace

void TREQuickSearch::SetFindText(const QString& Value) {
    // The pointer test lets an equal text through after Clear, when FPattern is null and has to be
    // set again.
    if (Value == FFindText && FPattern) return;
    FFindText = Value;
    // Points into the buffer of FFindText, so the two must change together.
    FPattern = QStringView(FFindText).utf16();
    FPatternLen = static_cast<int>(FFindText.size());
    FMatchLen = FPatternLen;
    FCompiled = false;
}

void TREQuickSearch::SetOptions(TRECompareOptions Value) {
    if (Value == FOptions) return;
    FOptions = Value;
    FCompiled = false;
}

void TREQuickSearch::Compile() {
    // Patterns of one or two units are searched without the table.
    if (FPatternLen > 2) {
        for (int& e : FSkipTable)
            e = FPatternLen;
        // Later positions overwrite earlier ones, leaving the smallest shift. For "abcd" the
        // shifts are a 4, b 3, c 2, d 1, and 4 for other units. Units sharing a low byte share an
        // entry, which can shorten a shift but never skip a match.
        for (int i = 0; i < FPatternLen; ++i)
            FSkipTable[FPattern[i] & 0xFF] = FPatternLen - i;
    }
    FCompiled = true;
}

bool TREQuickSearch::Exec(const char16_t* AStr, int ATextLen) {
    if (!FCompiled) Compile();
    FTextTopP = AStr;
    FTextEndP = AStr + ATextLen;
    FTextLen = ATextLen;
    FSkipP = nullptr;
    return Search(AStr);
}

bool TREQuickSearch::ExecNext() {
    // A skip position takes precedence over the last match and is used once. After a failed search
    // FMatchP is null, so a further call returns false unless a skip position is set.
    const char16_t* from = FSkipP ? FSkipP : FMatchP;
    FSkipP = nullptr;
    if (!from || from >= FTextEndP) {
        FMatchP = nullptr;
        return false;
    }
    // Steps one character from the start of the match, not past its end, so overlapping matches
    // are found: "aa" in "aaa" matches at 0 and then at 1.
    from += RECharStep(from, FTextEndP, FOptions);
    FTextLen = static_cast<int>(FTextEndP - from);
    return Search(from);
}

void TREQuickSearch::Clear() {
    FFindText.clear();
    // The pointer would otherwise refer to the buffer just released by FFindText.
    FPattern = nullptr;
    FPatternLen = 0;
    FTextTopP = FTextEndP = nullptr;
    FTextLen = 0;
    FOptions = {};
    FMatchP = nullptr;
    FMatchLen = 0;
    FSkipP = nullptr;
    FCompiled = false;
}

bool TREQuickSearch::Found(const char16_t* P, int Len) {
    FMatchP = P;
    FMatchLen = Len;
    return true;
}

bool TREQuickSearch::Search(const char16_t* S) {
    FMatchP = nullptr;
    const char16_t* end = FTextEndP;
    const int textLen = static_cast<int>(end - S);
    const int m = FPatternLen;
    const bool ignoreCase = FOptions.Contains(coIgnoreCase);
    const bool asciiOnly = FOptions.Contains(coASCIIOnly);
    const bool fullCase = ignoreCase && !asciiOnly;
    const bool width = FOptions.Contains(coIgnoreWidth);
    const bool kana = FOptions.Contains(coIgnoreKana);
    // Too short a text rules out a match only where folding keeps lengths. Under full case folding
    // the single unit U+00DF can match the two units "ss".
    if (!fullCase && !width && textLen < m) return false;
    // An empty pattern matches at the start position with length 0, also at the very end of the
    // text.
    if (m == 0) return Found(S, 0);

    int len = 0;
    if (m == 1) {
        const char16_t pc = FPattern[0];
        if (!width && !kana && (pc < 0xD800 || pc > 0xDFFF) && (!ignoreCase || (asciiOnly && pc < 0x80))) {
            // A unit that is no surrogate is never the second half of a pair: every unit may be looked at.
            const char16_t caseBit = ignoreCase && pc >= 'a' && pc <= 'z' ? 0x20 : 0;
            const char16_t* p = NextCandidate(S, end, pc, caseBit, NoUnits());
            return p ? Found(p, 1) : false;
        }
        for (const char16_t* p = S; p < end;) {
            const int units = RECharStep(p, end, FOptions);
            if (width || kana) {
                TUnicodeMultiChar buf;
                int l = 0;
                const UCChar c = GetREChar(p, l, FOptions, buf, end);
                // A pending character in buf means the text character folded to several, which one
                // pattern unit cannot equal. The match length is l, the units actually read.
                if (c == pc && buf.Count == 0) return Found(p, l);
                p += units;
                continue;
            }
            if (!ignoreCase) {
                if (*p == pc) return Found(p, 1);
            } else if (asciiOnly) {
                if (LowerA(*p) == pc) return Found(p, 1);
            } else {
                const UCChar c = ToUChar(p, end);
                if (c < 0x80) {
                    if (LowerA(char16_t(c)) == pc) return Found(p, 1);
                } else {
                    TUnicodeMultiChar f;
                    GetUnicodeFoldCase(c, f);
                    // The count test rejects foldings such as U+00DF to "ss", whose first
                    // character alone would equal 's'.
                    if (f.Count == 1 && f.Chars[0] == pc) return Found(p, units);
                }
            }
            p += units;
        }
        return false;
    }

    if (!ignoreCase && !width && !kana) {
        const char16_t* p = FindExact(S, end, FPattern, m);
        return p ? Found(p, m) : false;
    }

    if (m == 2 || width || fullCase) {
        // Foldings that change lengths leave no shift that is safe: compare at every position.
        if (width || kana || FPattern[0] >= 0x80) {
            const char16_t* p = REStrPos(S, textLen, FPattern, FOptions, len, m);
            return p ? Found(p, len) : false;
        }
        // An ASCII first pattern character: only positions whose unit is that character in either case,
        // or one of the few units beyond ASCII whose folding begins with it, are compared in full.
        const char16_t first = ignoreCase ? LowerA(FPattern[0]) : FPattern[0];
        const std::vector<char16_t>& extra = fullCase ? FoldsTo(first) : NoUnits();
        const char16_t caseBit = ignoreCase && first >= 'a' && first <= 'z' ? 0x20 : 0;
        // Going on by one unit cannot split a pair, since a candidate is an ASCII unit or a listed
        // non-surrogate one.
        for (const char16_t* p = S; (p = NextCandidate(p, end, first, caseBit, extra)) != nullptr; ++p)
            if (REStrCompOptions(p, end, FPattern, m, FOptions, len) == 0) return Found(p, len);
        return false;
    }

    if (!kana) {
        // Exact or ASCII case: the last and first units are tried before the rest.
        const char16_t* stop = end - m;
        if (!ignoreCase) {
            const char16_t first = FPattern[0];
            const char16_t last = FPattern[m - 1];
            for (const char16_t* w = S; w <= stop;) {
                if (w[m - 1] == last && w[0] == first && std::equal(w + 1, w + m - 1, FPattern + 1))
                    return Found(w, m);
                if (w == stop) break;
                w += FSkipTable[w[m] & 0xFF];
            }
        } else {
            const char16_t first = LowerA(FPattern[0]);
            const char16_t last = LowerA(FPattern[m - 1]);
            for (const char16_t* w = S; w <= stop;) {
                if (LowerA(w[m - 1]) == last && LowerA(w[0]) == first &&
                    std::equal(w + 1, w + m - 1, FPattern + 1,
                               [](char16_t a, char16_t b) { return LowerA(a) == LowerA(b); }))
                    return Found(w, m);
                // Must come before the shift: at the last window w[m] would lie at the end of the
                // text.
                if (w == stop) break;
                // The unit just after the window decides the shift. It is lowered because the
                // table is indexed by folded pattern units: for "abcd" a following 'C' gives 2,
                // which puts the pattern's c under it.
                w += FSkipTable[LowerA(w[m]) & 0xFF];
            }
        }
        return false;
    }

    // Sunday-style shifts: exact, ASCII case or kana folding, all of which keep lengths.
    for (int i = 0; i <= textLen - m;) {
        const char16_t* w = S + i;
        bool equal;
        if (kana) {
            equal = REStrLJComp(w, end, FPattern, m, FOptions, len) == 0;
        } else if (!ignoreCase) {
            equal = REStrLComp(w, end, FPattern, m) == 0;
        } else {
            equal = REStrLIAComp(w, end, FPattern, m) == 0;
        }
        if (equal) return Found(w, m);
        if (i + m >= textLen) break;
        char16_t next = w[m];
        if (kana)
            next = char16_t(ToKatakanaChar(ignoreCase ? LowerA(next) : next));
        else if (ignoreCase)
            next = LowerA(next);
        i += FSkipTable[next & 0xFF];
    }
    return false;
}
