#include "ExternalByteScan.h"

#include <cstring>

#include "SwapBlockScan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
bool IsUtf16(TCharacterCodeType c) { return c >= ccUTF16LE && c <= ccUTF16BE_BOM; }

// The encodings whose bytes are looked at: their code for the word's bytes (UTF-16 little-endian for
// both orders); ccNone for the others (JIS and UTF-7 carry a state, EUC-JP is read through Shift_JIS).
TCharacterCodeType WordCode(TCharacterCodeType c) {
    switch (c) {
    case ccShift_JIS: return ccShift_JIS;
    case ccUTF8:
    case ccUTF8_BOM: return ccUTF8;
    case ccUTF16LE:
    case ccUTF16LE_BOM:
    case ccUTF16BE:
    case ccUTF16BE_BOM: return ccUTF16LE_BOM;
    default: return ccNone;
    }
}

// The word's bytes of the last few words asked for, one for each kind of encoding: a walk asks for the
// same word's bytes file after file.
struct TWordBytes {
    TCharacterCodeType Code = ccNone;
    QString Word;
    bool Usable = false;
    QByteArray Bytes;
};

const TWordBytes& WordBytesFor(TCharacterCodeType Code, const QString& Word) {
    thread_local TWordBytes known[3];
    TWordBytes& k = known[Code == ccShift_JIS ? 0 : Code == ccUTF8 ? 1 : 2];
    if (k.Code != Code || k.Word != Word) {
        k.Code = Code;
        k.Word = Word;
        // A line end of the word stands for text the file may hold in more than one way (0x7F for a
        // CR LF pair or a DEL byte).
        bool plain = !Word.isEmpty();
        for (const QChar ch : Word)
            if (ch.unicode() == 0x0A || ch.unicode() == 0x0D || ch.unicode() == 0x7F) plain = false;
        k.Usable = plain && TSwapBlockScan::WordBytes(Code, Word, k.Bytes);
        if (!k.Usable) k.Bytes.clear();
    }
    return k;
}

#if defined(__SSE2__)
inline int Bits(unsigned m) { return __builtin_popcount(m); }

// The line counts are built twice where the compiler can: for x86-64-v2 (hardware popcount) and for the
// plain x86-64 baseline; the loader picks the one the processor runs.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define MRZA_CLONES __attribute__((target_clones("arch=x86-64-v2", "default")))
#else
#define MRZA_CLONES
#endif

// Counts the line ends of the first 64-byte blocks of P[0..N) into Ends (a CR LF pair once, a CR, an LF
// and a DEL each once), LastCr telling whether the byte (unit) before them was a CR; returns the bytes
// counted. Wide: UTF-16 units (two mask bits a unit), their bytes as they lie in memory in Lf, Cr and Del.
template <bool Wide>
inline __attribute__((always_inline)) int64_t CountLineEndsIn64(const uint8_t* P, int64_t N, __m128i Lf, __m128i Cr,
                                                                 __m128i Del, int64_t& Ends, bool& LastCr) {
    constexpr int shift = Wide ? 2 : 1;
    // Kept in registers: the bytes read may alias anything.
    int64_t ends = Ends;
    bool lastCr = LastCr;
    int64_t i = 0;
    for (; i + 64 <= N; i += 64) {
        uint64_t mLf = 0, mCr = 0, mDel = 0;
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + i + 16 * k));
            const auto eq = [&](__m128i b) { return Wide ? _mm_cmpeq_epi16(v, b) : _mm_cmpeq_epi8(v, b); };
            mLf |= uint64_t(uint16_t(_mm_movemask_epi8(eq(Lf)))) << (16 * k);
            mCr |= uint64_t(uint16_t(_mm_movemask_epi8(eq(Cr)))) << (16 * k);
            mDel |= uint64_t(uint16_t(_mm_movemask_epi8(eq(Del)))) << (16 * k);
        }
        const uint64_t all = mLf | mCr | mDel;
        if (all == 0) {
            lastCr = false;
            continue;
        }
        // An LF right after a CR (perhaps the last one before these) ends the same line.
        const uint64_t pairs = mLf & ((mCr << shift) | (lastCr ? uint64_t(Wide ? 3 : 1) : 0));
        ends += (__builtin_popcountll(all) - __builtin_popcountll(pairs)) >> (shift - 1);
        lastCr = (mCr >> (64 - shift)) & 1;
    }
    Ends = ends;
    LastCr = lastCr;
    return i;
}

MRZA_CLONES int64_t CountLineEnds64(const uint8_t* P, int64_t N, bool Wide, __m128i Lf, __m128i Cr, __m128i Del,
                                    int64_t& Ends, bool& LastCr) {
    return Wide ? CountLineEndsIn64<true>(P, N, Lf, Cr, Del, Ends, LastCr)
                : CountLineEndsIn64<false>(P, N, Lf, Cr, Del, Ends, LastCr);
}
#endif

// Whether W[0..M) (M >= 2) occurs in P[0..N): places where W's first and last bytes both stand are
// found 16 at a time and compared in full.
bool HoldsBytes(const uint8_t* P, int64_t N, const uint8_t* W, int64_t M) {
    const int64_t last = N - M; // the last place W may start
    int64_t i = 0;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(char(W[0])), end = _mm_set1_epi8(char(W[M - 1]));
    for (; i + 15 <= last; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + i + M - 1));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, end))));
        while (mask) {
            const int k = __builtin_ctz(mask);
            if (std::memcmp(P + i + k + 1, W + 1, size_t(M - 2)) == 0) return true;
            mask &= mask - 1;
        }
    }
#endif
    for (; i <= last; ++i)
        if (P[i] == W[0] && P[i + M - 1] == W[M - 1] && std::memcmp(P + i + 1, W + 1, size_t(M - 2)) == 0) return true;
    return false;
}

bool Holds(const char* P, int64_t N, const QByteArray& W, bool Fold) {
    if (Fold || W.size() < 2) return TSwapBlockScan::Holds(P, N, W, Fold);
    return HoldsBytes(reinterpret_cast<const uint8_t*>(P), N, reinterpret_cast<const uint8_t*>(W.constData()), W.size());
}
} // namespace

int ByteOrderMarkSize(TCharacterCodeType Code) {
    switch (Code) {
    case ccUTF16LE_BOM:
    case ccUTF16BE_BOM: return 2;
    case ccUTF8_BOM: return 3;
    default: return 0;
    }
}

TExternalByteScan::TExternalByteScan(TCharacterCodeType Code, const QString& Word, bool Fold) {
    utf16_ = IsUtf16(Code);
    bigEndian_ = Code == ccUTF16BE || Code == ccUTF16BE_BOM;
    const TCharacterCodeType wordCode = WordCode(Code);
    if (wordCode == ccNone) return;
    const TWordBytes& w = WordBytesFor(wordCode, Word);
    if (!w.Usable) return;
    usable_ = true;
    word_ = w.Bytes;
    if (bigEndian_)
        for (qsizetype i = 0; i + 1 < word_.size(); i += 2)
            std::swap(word_[i], word_[i + 1]);
    // Without an ASCII letter in the word, the comparison without case is the plain one.
    for (const QChar ch : Word)
        if (Fold && ch.unicode() < 0x80 && ch.isLetter()) fold_ = true;
}

bool TExternalByteScan::Feed(QByteArrayView Bytes) {
    const int64_t n = Bytes.size();
    if (n == 0) return found_;
    if (usable_ && !found_) {
        const qsizetype keep = word_.size() - 1;
        if (!tail_.isEmpty()) {
            seam_.resize(0);
            seam_.append(tail_);
            seam_.append(Bytes.first(std::min<qsizetype>(keep, n)));
            found_ = Holds(seam_.constData(), seam_.size(), word_, fold_);
        }
        if (!found_) found_ = Holds(Bytes.data(), n, word_, fold_);
        if (keep > 0) {
            if (n >= keep) {
                tail_ = Bytes.last(keep).toByteArray();
            } else {
                tail_.append(Bytes);
                if (tail_.size() > keep) tail_.remove(0, tail_.size() - keep);
            }
        }
    }
    const uint8_t* p = reinterpret_cast<const uint8_t*>(Bytes.data());
    CountLineEnds(p, n);
    return found_;
}

int64_t TExternalByteScan::LineEnds() const { return ends_; }

void TExternalByteScan::CountLineEnds(const uint8_t* P, int64_t N) {
    int64_t i = 0;
    if (!utf16_) {
#if defined(__SSE2__)
        const __m128i lf = _mm_set1_epi8(0x0A), cr = _mm_set1_epi8(0x0D), del = _mm_set1_epi8(0x7F);
        i = CountLineEnds64(P, N, false, lf, cr, del, ends_, lastCr_);
        for (; i + 16 <= N; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + i));
            const unsigned mLf = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
            const unsigned mCr = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
            const unsigned mDel = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, del)));
            const unsigned all = mLf | mCr | mDel;
            if (all == 0) {
                lastCr_ = false;
                continue;
            }
            // An LF right after a CR (perhaps the last byte before these) ends the same line.
            const unsigned pairs = mLf & ((mCr << 1) | (lastCr_ ? 1u : 0u));
            ends_ += Bits(all) - Bits(pairs);
            lastCr_ = (mCr >> 15) & 1;
        }
#endif
        for (; i < N; ++i) {
            const uint8_t b = P[i];
            if (b == 0x0A || b == 0x7F) ends_ += b == 0x7F || !lastCr_;
            else if (b == 0x0D) ++ends_;
            lastCr_ = b == 0x0D;
        }
        return;
    }
    // UTF-16: a unit from a byte left over from the last piece and the first of these.
    const auto unit = [this](uint8_t a, uint8_t b) { return bigEndian_ ? char16_t(a << 8 | b) : char16_t(b << 8 | a); };
    const auto take = [this](char16_t u) {
        if (u == 0x0A || u == 0x7F) ends_ += u == 0x7F || !lastCr_;
        else if (u == 0x0D) ++ends_;
        lastCr_ = u == 0x0D;
    };
    if (odd_ >= 0 && N > 0) {
        take(unit(uint8_t(odd_), P[0]));
        odd_ = -1;
        i = 1;
    }
#if defined(__SSE2__)
    // Units as they lie in memory, read as little-endian.
    const auto inMemory = [this](uint16_t u) { return short(bigEndian_ ? uint16_t(u << 8 | u >> 8) : u); };
    const __m128i lf = _mm_set1_epi16(inMemory(0x0A)), cr = _mm_set1_epi16(inMemory(0x0D)),
                  del = _mm_set1_epi16(inMemory(0x7F));
    i += CountLineEnds64(P + i, N - i, true, lf, cr, del, ends_, lastCr_);
    for (; i + 16 <= N; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + i));
        const unsigned mLf = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, lf)));
        const unsigned mCr = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, cr)));
        const unsigned mDel = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, del)));
        const unsigned all = mLf | mCr | mDel;
        if (all == 0) {
            lastCr_ = false;
            continue;
        }
        // Two mask bits a unit.
        const unsigned pairs = mLf & ((mCr << 2) | (lastCr_ ? 3u : 0u));
        ends_ += (Bits(all) - Bits(pairs)) / 2;
        lastCr_ = (mCr >> 14) & 1;
    }
#endif
    for (; i + 2 <= N; i += 2)
        take(unit(P[i], P[i + 1]));
    if (i < N) odd_ = P[i];
}
