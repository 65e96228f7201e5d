// TSFMTRnd: the SIMD-oriented Fast Mersenne Twister SFMT19937 with its published parameter set,
// word for word the sequence of the reference gen_rand32. The 156 words of 128 bits are kept as
// their 624 32-bit lanes (lane k of word i at 4i + k, the little-endian view of the reference).
// Invariant: idx is the next lane to hand out; 624 regenerates the whole state first.
#pragma once

#include "basernd.h"

#include <array>

class TSFMTRnd : public TRnd {
  public:
    // Seeded from the tick count.
    TSFMTRnd();
    explicit TSFMTRnd(uint32_t Seed);
    explicit TSFMTRnd(const std::vector<uint32_t>& Seeds);

    void Init() override;
    uint32_t Rand() override;
    void SetSeed(uint32_t Seed) override;
    void SetSeed(const std::vector<uint32_t>& Seeds) override;

  private:
    using W128 = std::array<uint32_t, 4>;
    static uint32_t func1(uint32_t X);
    static uint32_t func2(uint32_t X);
    void period_certification();
    static W128 lshift128(const W128& In, int Shift);
    static W128 rshift128(const W128& In, int Shift);
    static W128 do_recursion(const W128& A, const W128& B, const W128& C, const W128& D);
    W128 Word(int I) const;
    void SetWord(int I, const W128& V);
    void gen_rand_all();

    std::array<uint32_t, 624> psfmt32{};
    int32_t idx = 624;
    std::array<uint32_t, 4> parity{};
};
