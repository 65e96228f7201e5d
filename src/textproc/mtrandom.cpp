#include "mtrandom.h"

namespace {
constexpr int N = 624, M = 397;
constexpr uint32_t kMatrix = 0x9908B0DFu, kUpper = 0x80000000u, kLower = 0x7FFFFFFFu;

uint32_t Twist(uint32_t A, uint32_t B, uint32_t Far) {
    const uint32_t Y = (A & kUpper) | (B & kLower);
    return Far ^ (Y >> 1) ^ ((Y & 1u) ? kMatrix : 0u);
}
} // namespace

TMTRnd::TMTRnd() {
    CreateAuto();
}
TMTRnd::TMTRnd(uint32_t Seed) {
    CreateSeed(Seed);
}
TMTRnd::TMTRnd(const std::vector<uint32_t>& Seeds) {
    CreateSeeds(Seeds);
}

void TMTRnd::SetSeed(uint32_t Seed) {
    State[0] = Seed;
    for (uint32_t i = 1; i < N; ++i)
        State[i] = 1812433253u * (State[i - 1] ^ (State[i - 1] >> 30)) + i;
    Idx = N - 1;
}

void TMTRnd::SetSeed(const std::vector<uint32_t>& Seeds) {
    const std::vector<uint32_t> Key = Seeds.empty() ? std::vector<uint32_t>{0u} : Seeds;
    const uint32_t L = static_cast<uint32_t>(Key.size());
    SetSeed(19650218u);
    uint32_t i = 1, j = 0;
    for (uint32_t k = (N > L ? N : L); k; --k) {
        State[i] = (State[i] ^ ((State[i - 1] ^ (State[i - 1] >> 30)) * 1664525u)) + Key[j] + j;
        ++i;
        ++j;
        if (i >= N) {
            State[0] = State[N - 1];
            i = 1;
        }
        if (j >= L) j = 0;
    }
    for (uint32_t k = N - 1; k; --k) {
        State[i] = (State[i] ^ ((State[i - 1] ^ (State[i - 1] >> 30)) * 1566083941u)) - i;
        ++i;
        if (i >= N) {
            State[0] = State[N - 1];
            i = 1;
        }
    }
    State[0] = 0x80000000u;
    Idx = N - 1;
}

void TMTRnd::NextState() {
    int k = 0;
    for (; k < N - M; ++k)
        State[k] = Twist(State[k], State[k + 1], State[k + M]);
    for (; k < N - 1; ++k)
        State[k] = Twist(State[k], State[k + 1], State[k + M - N]);
    State[N - 1] = Twist(State[N - 1], State[0], State[M - 1]);
}

uint32_t TMTRnd::Rand() {
    if (++Idx >= N) {
        NextState();
        Idx = 0;
    }
    uint32_t Y = State[Idx];
    Y ^= Y >> 11;
    Y ^= (Y << 7) & 0x9D2C5680u;
    Y ^= (Y << 15) & 0xEFC60000u;
    Y ^= Y >> 18;
    return Y;
}
