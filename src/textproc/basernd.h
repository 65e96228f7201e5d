// TRnd: the common face of the text processing's random-number generators. A generator hands out
// unsigned 32-bit words; the draws in a range and as a real in [0, 1) are built from one word each,
// so that a seed always gives the same order on every build.
#pragma once

#include <cstdint>
#include <vector>

class TRnd {
  public:
    virtual ~TRnd() = default;

    // Seeds with the millisecond tick count.
    virtual void AutoSeed();
    // Prepares the state before the first seeding; nothing in the base.
    virtual void Init() {}
    // The next word of the sequence.
    virtual uint32_t Rand() = 0;
    // Restarts the sequence from one seed.
    virtual void SetSeed(uint32_t Seed) = 0;
    // Restarts the sequence from an array of seeds; an empty array seeds as {0}.
    virtual void SetSeed(const std::vector<uint32_t>& Seeds) = 0;

    // Rand × 2^-32: a value in [0, 1).
    long double Rand_Extended();
    // A value in 0 .. N - 1: the upper 32 bits of the product of one word and N; 0 for N = 0.
    int32_t Rand_Range(uint32_t N);
    // (N + 1) / 4294967295, N + 1 taken as an unsigned 32-bit sum.
    static long double Rand_Const(uint32_t N);

  protected:
    TRnd() = default;
    // The constructors' seeding steps, run by each generator's own constructors once its state exists.
    void CreateAuto();
    void CreateSeed(uint32_t Seed);
    void CreateSeeds(const std::vector<uint32_t>& Seeds);
};

// The millisecond tick count, cut to 32 bits.
uint32_t RndTickCount();
