#include "ByteRuns.h"

#include <cstring>

#include "platform/CodePages.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The Shift_JIS run scan also has a build for AVX2, taken when the processor has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define MRZA_WIDE_SCAN 1
#include <immintrin.h>
#else
#define MRZA_WIDE_SCAN 0
#endif

// Each scanner is built twice where the compiler can: for x86-64-v2 (hardware popcount) and for the
// plain x86-64 baseline; the loader picks the one the processor runs when the program starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define MRZA_CLONES __attribute__((target_clones("arch=x86-64-v2", "default")))
#else
#define MRZA_CLONES
#endif
#define MRZA_INLINE inline __attribute__((always_inline))

namespace {

// 64 bytes, one bit a byte (bit k for byte k), tested against ranges of byte values.
// The loops over the four 16-byte parts are unrolled, so that the parts stay in registers.
struct Block64 {
#if defined(__SSE2__)
    __m128i v[4];
    MRZA_INLINE explicit Block64(const uint8_t* q) {
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 16 * k));
    }
    // The bytes b with lo <= b <= hi, or with hi < lo those from lo on and up to hi.
    MRZA_INLINE uint64_t Range(uint8_t lo, uint8_t hi) const {
        const __m128i vlo = _mm_set1_epi8(char(lo)), span = _mm_set1_epi8(char(hi - lo));
        uint64_t bits = 0;
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            const __m128i d = _mm_sub_epi8(v[k], vlo);
            bits |= uint64_t(uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, span), d))))
                    << (16 * k);
        }
        return bits;
    }
    // The bytes b with lo <= (b ^ 0x20) <= hi.
    MRZA_INLINE uint64_t RangeFlip20(uint8_t lo, uint8_t hi) const {
        const __m128i vlo = _mm_set1_epi8(char(lo)), span = _mm_set1_epi8(char(hi - lo)),
                      flip = _mm_set1_epi8(0x20);
        uint64_t bits = 0;
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            const __m128i d = _mm_sub_epi8(_mm_xor_si128(v[k], flip), vlo);
            bits |= uint64_t(uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, span), d))))
                    << (16 * k);
        }
        return bits;
    }
    // The bytes from 0x80 on.
    MRZA_INLINE uint64_t High() const {
        uint64_t bits = 0;
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            bits |= uint64_t(uint16_t(_mm_movemask_epi8(v[k]))) << (16 * k);
        return bits;
    }
    // Among the bytes from 0x80 on, those above b (itself from 0x80 on): signed bytes keep their order there.
    MRZA_INLINE uint64_t Above(uint8_t b) const {
        const __m128i vb = _mm_set1_epi8(char(b));
        uint64_t bits = 0;
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            bits |= uint64_t(uint16_t(_mm_movemask_epi8(_mm_cmpgt_epi8(v[k], vb)))) << (16 * k);
        return bits;
    }
    // The bytes equal to b.
    MRZA_INLINE uint64_t Equal(uint8_t b) const {
        const __m128i vb = _mm_set1_epi8(char(b));
        uint64_t bits = 0;
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            bits |= uint64_t(uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v[k], vb)))) << (16 * k);
        return bits;
    }
    // The UTF-8 bytes that call for a close look: C0, C1, E0, ED and from F0 on.
    MRZA_INLINE uint64_t RareUtf8() const {
        const __m128i kC0 = _mm_set1_epi8(char(0xC0)), k01 = _mm_set1_epi8(1),
                      kE0 = _mm_set1_epi8(char(0xE0)), kED = _mm_set1_epi8(char(0xED)),
                      kF0 = _mm_set1_epi8(char(0xF0));
        uint64_t bits = 0;
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            const __m128i d = _mm_sub_epi8(v[k], kC0);
            const __m128i c =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(d, k01), d),
                                          _mm_cmpeq_epi8(_mm_max_epu8(v[k], kF0), v[k])),
                             _mm_or_si128(_mm_cmpeq_epi8(v[k], kE0), _mm_cmpeq_epi8(v[k], kED)));
            bits |= uint64_t(uint16_t(_mm_movemask_epi8(c))) << (16 * k);
        }
        return bits;
    }
    // The bytes that are no Shift_JIS trail byte (00..3F, 7F, FD..FF), and the line-end codes of a
    // block (0A, 0D, 7F).
    MRZA_INLINE void NoTrailAndEnds(uint64_t& noTrail, uint64_t& ends) const {
        const __m128i kFD = _mm_set1_epi8(char(0xFD)), span = _mm_set1_epi8(0x42), k7F = _mm_set1_epi8(0x7F),
                      k0A = _mm_set1_epi8(0x0A), k0D = _mm_set1_epi8(0x0D);
        noTrail = ends = 0;
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            const __m128i d = _mm_sub_epi8(v[k], kFD);
            const __m128i del = _mm_cmpeq_epi8(v[k], k7F);
            const __m128i nt = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(d, span), d), del);
            const __m128i le =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v[k], k0A), _mm_cmpeq_epi8(v[k], k0D)), del);
            noTrail |= uint64_t(uint16_t(_mm_movemask_epi8(nt))) << (16 * k);
            ends |= uint64_t(uint16_t(_mm_movemask_epi8(le))) << (16 * k);
        }
    }
    // The bytes below 0x20 and 0x7F.
    MRZA_INLINE uint64_t Ctrl() const {
        const __m128i k1F = _mm_set1_epi8(0x1F), k7F = _mm_set1_epi8(0x7F);
        uint64_t bits = 0;
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            const __m128i c =
                _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(v[k], k1F), v[k]), _mm_cmpeq_epi8(v[k], k7F));
            bits |= uint64_t(uint16_t(_mm_movemask_epi8(c))) << (16 * k);
        }
        return bits;
    }
#else
    const uint8_t* q;
    explicit Block64(const uint8_t* p) : q(p) {}
    uint64_t Range(uint8_t lo, uint8_t hi) const {
        uint64_t bits = 0;
        for (int k = 0; k < 64; ++k)
            bits |= uint64_t(uint8_t(q[k] - lo) <= uint8_t(hi - lo)) << k;
        return bits;
    }
    uint64_t RangeFlip20(uint8_t lo, uint8_t hi) const {
        uint64_t bits = 0;
        for (int k = 0; k < 64; ++k)
            bits |= uint64_t((q[k] ^ 0x20) >= lo && (q[k] ^ 0x20) <= hi) << k;
        return bits;
    }
    uint64_t High() const {
        return Range(0x80, 0xFF);
    }
    uint64_t Above(uint8_t b) const {
        return Range(uint8_t(b + 1), 0xFF) | Range(0x00, 0x7F);
    }
    uint64_t Equal(uint8_t b) const {
        return Range(b, b);
    }
    uint64_t RareUtf8() const {
        return Range(0xC0, 0xC1) | Range(0xE0, 0xE0) | Range(0xED, 0xED) | Range(0xF0, 0xFF);
    }
    void NoTrailAndEnds(uint64_t& noTrail, uint64_t& ends) const {
        noTrail = Range(0xFD, 0x3F) | Range(0x7F, 0x7F);
        ends = Range(0x0A, 0x0A) | Range(0x0D, 0x0D) | Range(0x7F, 0x7F);
    }
    uint64_t Ctrl() const {
        return Range(0x00, 0x1F) | Range(0x7F, 0x7F);
    }
#endif
};

// The 64 bytes at p + pos, or the rest of the data followed by zero bytes (which are stops).
struct Window {
    alignas(16) uint8_t tail[64];
    MRZA_INLINE const uint8_t* At(const uint8_t* p, int64_t n, int64_t pos) {
        if (n - pos >= 64) return p + pos;
        const int64_t avail = n - pos;
        std::memset(tail, 0, sizeof tail);
        if (avail > 0) std::memcpy(tail, p + pos, size_t(avail));
        return tail;
    }
};

// The bits below the lowest set bit of `stop` (all bits when there is none).
MRZA_INLINE uint64_t BelowFirst(uint64_t stop) {
    return stop ? (stop & (0 - stop)) - 1 : ~uint64_t(0);
}

} // namespace

namespace {

// The Shift_JIS run scan as a function `name` over 64-byte blocks of the type `Block` (Block64
// above, or a wider one). A macro, so that each build is made wholly of the instructions of the
// processor it is meant for.
#define MRZA_DEFINE_SJIS_RUN_SCAN(attrs, name, Block)                                                  \
    attrs TSjisRun name(const uint8_t* p, int64_t N, int64_t Start) {                                  \
        constexpr uint64_t kEven = 0x5555555555555555ull;                                              \
        TSjisRun r;                                                                                    \
        Window w;                                                                                      \
        uint64_t carry = 0; /* the byte before the window is a real lead byte */                       \
        int64_t leads = 0;                                                                             \
        for (int64_t pos = Start;; pos += 64) {                                                        \
            const Block b(w.At(p, N, pos));                                                            \
            const uint64_t stop = b.Ctrl();                                                            \
            /* Within a run of lead candidates the real leads are every other byte from the first   */ \
            /* one that is not the trail of a real lead; a stop byte is never a candidate, so no run */ \
            /* of candidates reaches across it. With bit 5 flipped, 81..9F and E0..FC are one range. */ \
            uint64_t cand = b.RangeFlip20(0xA1, 0xDC) & BelowFirst(stop);                              \
            if (carry) cand &= ~uint64_t(1);                                                           \
            const uint64_t starts = cand & ~(cand << 1);                                               \
            const uint64_t evenRuns = cand & ~(cand + (starts & kEven));                               \
            const uint64_t oddRuns = cand & ~evenRuns;                                                 \
            uint64_t leadBits = (evenRuns & kEven) | (oddRuns & ~kEven);                               \
            /* A lead byte before a byte that is no trail byte stands alone. No candidate is such a */ \
            /* byte, so the runs stay as they are; a lead before a stop byte is the run's open lead. */ \
            leadBits &= ~((b.Range(0xFD, 0x3F) & ~stop) >> 1); /* FD..FF, 20..3F (00..1F stop) */     \
            if (N - pos > 64) {                                                                        \
                const uint8_t next = p[pos + 64];                                                      \
                if ((next >= 0x20 && next <= 0x3F) || next >= 0xFD) leadBits &= ~(uint64_t(1) << 63);  \
            }                                                                                          \
            leads += __builtin_popcountll(leadBits);                                                   \
            if (stop) {                                                                                \
                const int k = __builtin_ctzll(stop);                                                   \
                r.End = pos + k;                                                                       \
                r.OpenLead = k > 0 ? ((leadBits >> (k - 1)) & 1) != 0 : carry != 0;                   \
                r.Pairs = leads - (r.OpenLead ? 1 : 0);                                                \
                return r;                                                                              \
            }                                                                                          \
            carry = leadBits >> 63;                                                                    \
        }                                                                                              \
    }

MRZA_DEFINE_SJIS_RUN_SCAN(MRZA_CLONES, ScanSjisRunBase, Block64)

// The UTF-8 run scan as a function `name` over 64-byte blocks of the type `Block`, as above.
#define MRZA_DEFINE_UTF8_RUN_SCAN(attrs, name, Block)                                                           \
    attrs TUtf8Run name(const uint8_t* p, int64_t N, int64_t Start, bool StopAtC2) {                            \
        TUtf8Run r;                                                                                             \
        Window w;                                                                                               \
        uint64_t pL2 = 0, pL3 = 0, pL4 = 0; /* the lead bytes of the window before */                           \
        /* bit 0: the last byte of the window before is E0, ED, F0 or F4, whose second byte */           \
        /* has a narrower range */                                                                        \
        uint64_t cE0 = 0, cED = 0, cF0 = 0, cF4 = 0;                                                            \
        int64_t chars = 0;                                                                                      \
        for (int64_t pos = Start;; pos += 64) {                                                                 \
            const Block b(w.At(p, N, pos));                                                                     \
            /* the bytes from 80, C0, E0, F0 and F8 on */                                                       \
            const uint64_t high = b.High(), geC0 = high & b.Above(0xBF), geE0 = high & b.Above(0xDF),           \
                           geF0 = high & b.Above(0xEF), geF8 = high & b.Above(0xF7);                            \
            uint64_t stop = b.Ctrl() | geF8;                                                                    \
            if (StopAtC2) stop |= b.Equal(0xC2);                                                                \
            /* The rare lead bytes are looked at closely only in a window that holds one: C0, C1 and */         \
            /* F5..FF start no well-formed character (each is one of its own, left to the walk); the */         \
            /* second byte of E0 (no overlong form), ED (no surrogate), F0 (no overlong form) and F4 */         \
            /* (nothing above U+10FFFF) has a narrower range. */                                                \
            uint64_t narrow = 0;                                                                                \
            if ((b.RareUtf8() | cE0 | cED | cF0 | cF4) != 0) {                                                  \
                stop |= b.Range(0xC0, 0xC1) | (geF0 & b.Above(0xF4));                                           \
                const uint64_t e0 = b.Equal(0xE0), ed = b.Equal(0xED), f0 = b.Equal(0xF0), f4 = b.Equal(0xF4);  \
                narrow = ((e0 << 1 | cE0) & b.Range(0x80, 0x9F)) | ((ed << 1 | cED) & b.Range(0xA0, 0xBF)) |    \
                         ((f0 << 1 | cF0) & b.Range(0x80, 0x8F)) | ((f4 << 1 | cF4) & b.Range(0x90, 0xBF));     \
                cE0 = e0 >> 63;                                                                                 \
                cED = ed >> 63;                                                                                 \
                cF0 = f0 >> 63;                                                                                 \
                cF4 = f4 >> 63;                                                                                 \
            }                                                                                                   \
            const uint64_t keep = BelowFirst(stop);                                                             \
            const uint64_t cont = high & ~geC0 & keep;                                                          \
            const uint64_t l2 = geC0 & ~geE0 & keep, l3 = geE0 & ~geF0 & keep, l4 = geF0 & ~geF8 & keep;        \
            /* The bytes the lead bytes call for as continuation bytes, also those of the window before. */     \
            const uint64_t need = (l2 << 1 | pL2 >> 63) | (l3 << 1 | pL3 >> 63) | (l3 << 2 | pL3 >> 62) |       \
                                  (l4 << 1 | pL4 >> 63) | (l4 << 2 | pL4 >> 62) | (l4 << 3 | pL4 >> 61);        \
            if ((need ^ cont) != 0) {                                                                           \
                /* Within the run they must be exactly the continuation bytes; past its end, none. */           \
                if (((need ^ cont) & keep) != 0 || (stop != 0 && (need & ~keep) != 0)) return r;                \
            }                                                                                                   \
            if ((narrow & keep) != 0) return r;                                                                 \
            chars += __builtin_popcountll(keep & ~cont) + __builtin_popcountll(l4);                             \
            if (stop) {                                                                                         \
                r.End = pos + __builtin_ctzll(stop);                                                            \
                r.Chars = chars;                                                                                \
                r.Valid = true;                                                                                 \
                return r;                                                                                       \
            }                                                                                                   \
            pL2 = l2;                                                                                           \
            pL3 = l3;                                                                                           \
            pL4 = l4;                                                                                           \
        }                                                                                                       \
    }

MRZA_DEFINE_UTF8_RUN_SCAN(MRZA_CLONES, ScanUtf8RunBase, Block64)

#if MRZA_WIDE_SCAN
#pragma GCC push_options
#pragma GCC target("avx2,popcnt,bmi")
// 64 bytes in two 32-byte vectors, for processors with AVX2: the tests of Block64 in half the steps.
struct Block64Avx2 {
    __m256i lo, hi;
    MRZA_INLINE explicit Block64Avx2(const uint8_t* q)
        : lo(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(q))),
          hi(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 32))) {}
    MRZA_INLINE static uint64_t Bits(__m256i a, __m256i b) {
        return uint64_t(uint32_t(_mm256_movemask_epi8(a))) | uint64_t(uint32_t(_mm256_movemask_epi8(b))) << 32;
    }
    // The bytes d with d <= span, unsigned.
    MRZA_INLINE static __m256i AtMost(__m256i d, __m256i span) {
        return _mm256_cmpeq_epi8(_mm256_min_epu8(d, span), d);
    }
    MRZA_INLINE uint64_t Range(uint8_t l, uint8_t h) const {
        const __m256i vl = _mm256_set1_epi8(char(l)), span = _mm256_set1_epi8(char(h - l));
        return Bits(AtMost(_mm256_sub_epi8(lo, vl), span), AtMost(_mm256_sub_epi8(hi, vl), span));
    }
    MRZA_INLINE uint64_t RangeFlip20(uint8_t l, uint8_t h) const {
        const __m256i vl = _mm256_set1_epi8(char(l)), span = _mm256_set1_epi8(char(h - l)),
                      flip = _mm256_set1_epi8(0x20);
        return Bits(AtMost(_mm256_sub_epi8(_mm256_xor_si256(lo, flip), vl), span),
                    AtMost(_mm256_sub_epi8(_mm256_xor_si256(hi, flip), vl), span));
    }
    MRZA_INLINE uint64_t Ctrl() const {
        const __m256i k1F = _mm256_set1_epi8(0x1F), k7F = _mm256_set1_epi8(0x7F);
        return Bits(_mm256_or_si256(AtMost(lo, k1F), _mm256_cmpeq_epi8(lo, k7F)),
                    _mm256_or_si256(AtMost(hi, k1F), _mm256_cmpeq_epi8(hi, k7F)));
    }
    MRZA_INLINE uint64_t High() const { return Bits(lo, hi); }
    MRZA_INLINE uint64_t Above(uint8_t b) const {
        const __m256i vb = _mm256_set1_epi8(char(b));
        return Bits(_mm256_cmpgt_epi8(lo, vb), _mm256_cmpgt_epi8(hi, vb));
    }
    MRZA_INLINE uint64_t Equal(uint8_t b) const {
        const __m256i vb = _mm256_set1_epi8(char(b));
        return Bits(_mm256_cmpeq_epi8(lo, vb), _mm256_cmpeq_epi8(hi, vb));
    }
    MRZA_INLINE static __m256i Rare(__m256i v) {
        const __m256i kC0 = _mm256_set1_epi8(char(0xC0)), k01 = _mm256_set1_epi8(1),
                      kE0 = _mm256_set1_epi8(char(0xE0)), kED = _mm256_set1_epi8(char(0xED)),
                      kF0 = _mm256_set1_epi8(char(0xF0));
        return _mm256_or_si256(_mm256_or_si256(AtMost(_mm256_sub_epi8(v, kC0), k01),
                                               _mm256_cmpeq_epi8(_mm256_max_epu8(v, kF0), v)),
                               _mm256_or_si256(_mm256_cmpeq_epi8(v, kE0), _mm256_cmpeq_epi8(v, kED)));
    }
    MRZA_INLINE uint64_t RareUtf8() const { return Bits(Rare(lo), Rare(hi)); }
};

MRZA_DEFINE_SJIS_RUN_SCAN(, ScanSjisRunAvx2, Block64Avx2)
MRZA_DEFINE_UTF8_RUN_SCAN(, ScanUtf8RunAvx2, Block64Avx2)
#pragma GCC pop_options

// Whether the processor runs the AVX2 build of the scan.
bool CpuHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
}
#else
bool CpuHasAvx2() { return false; }
#endif

// The scan takes its AVX2 build.
bool g_wideScan = CpuHasAvx2();

} // namespace

void UseWideScans(bool On) { g_wideScan = On && CpuHasAvx2(); }

TSjisRun ScanSjisRun(const uint8_t* p, int64_t N, int64_t Start) {
#if MRZA_WIDE_SCAN
    if (g_wideScan) return ScanSjisRunAvx2(p, N, Start);
#endif
    return ScanSjisRunBase(p, N, Start);
}

TUtf8Run ScanUtf8Run(const uint8_t* p, int64_t N, int64_t Start, bool StopAtC2) {
#if MRZA_WIDE_SCAN
    if (g_wideScan) return ScanUtf8RunAvx2(p, N, Start, StopAtC2);
#endif
    return ScanUtf8RunBase(p, N, Start, StopAtC2);
}

MRZA_CLONES void CountSjisText(const uint8_t* p, int64_t N, int64_t& Chars, int64_t& LineEnds) {
    constexpr uint64_t kEven = 0x5555555555555555ull;
    Window w;
    uint64_t carry = 0; // the byte before the window is a real lead byte
    int64_t pairs = 0, ends = 0;
    for (int64_t pos = 0; pos < N; pos += 64) {
        const Block64 b(w.At(p, N, pos));
        // As in ScanSjisRun, without stopping at control bytes: they are no trail bytes either, and
        // the zero bytes after the end of the data are none.
        uint64_t cand = b.RangeFlip20(0xA1, 0xDC);
        if (carry) cand &= ~uint64_t(1);
        const uint64_t starts = cand & ~(cand << 1);
        const uint64_t evenRuns = cand & ~(cand + (starts & kEven));
        const uint64_t oddRuns = cand & ~evenRuns;
        uint64_t leadBits = (evenRuns & kEven) | (oddRuns & ~kEven);
        uint64_t noTrail, endBits;
        b.NoTrailAndEnds(noTrail, endBits);
        leadBits &= ~(noTrail >> 1);
        if (N - pos == 64 || (N - pos > 64 && !plat::IsSjisTrailByte(p[pos + 64])))
            leadBits &= ~(uint64_t(1) << 63);
        pairs += __builtin_popcountll(leadBits);
        const uint64_t valid = N - pos >= 64 ? ~uint64_t(0) : (uint64_t(1) << (N - pos)) - 1;
        ends += __builtin_popcountll(endBits & valid);
        carry = leadBits >> 63;
    }
    Chars = N - pairs;
    LineEnds = ends;
}

MRZA_CLONES int64_t CollectCtrlBytes(const uint8_t* p, int64_t N, int64_t Start, uint8_t Extra, int64_t* Pos,
                                     int64_t Max, int64_t& ScannedTo) {
    Window w;
    int64_t count = 0;
    for (int64_t pos = Start; pos < N; pos += 64) {
        const Block64 b(w.At(p, N, pos));
        uint64_t stop = b.Ctrl();
        if (Extra) stop |= b.Equal(Extra);
        if (N - pos < 64) stop &= (uint64_t(1) << (N - pos)) - 1; // not the zero bytes after the end
        for (; stop != 0; stop &= stop - 1) {
            if (count == Max) {
                ScannedTo = Pos[count - 1] + 1;
                return count;
            }
            Pos[count++] = pos + __builtin_ctzll(stop);
        }
    }
    ScannedTo = N;
    return count;
}
