/*
 * Turns single 32-bit words from a derived generator's Rand into ranged and real draws, and runs
 * Init ahead of each constructor seeding.
 */
#include "basernd.h"

#include "platform/Clock.h"

uint32_t RndTickCount() {
    return static_cast<uint32_t>(plat::MonotonicMs());
}

void TRnd::AutoSeed() {
    SetSeed(RndTickCount());
}

long double TRnd::Rand_Extended() {
    return static_cast<long double>(Rand()) / 4294967296.0L;
}

int32_t TRnd::Rand_Range(uint32_t N) {
    const uint64_t W = Rand();
    return static_cast<int32_t>(static_cast<uint32_t>((W * N) >> 32));
}

long double TRnd::Rand_Const(uint32_t N) {
    return static_cast<long double>(uint32_t(N + 1u)) / 4294967295.0L;
}

void TRnd::CreateAuto() {
    Init();
    AutoSeed();
}

void TRnd::CreateSeed(uint32_t Seed) {
    Init();
    SetSeed(Seed);
}

void TRnd::CreateSeeds(const std::vector<uint32_t>& Seeds) {
    // Copied before Init runs, so that seeds referring to the generator's own state would survive
    // its preparation.
    const std::vector<uint32_t> Copy = Seeds;
    Init();
    SetSeed(Copy);
}
