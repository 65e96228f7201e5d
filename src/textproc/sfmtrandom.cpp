#include "sfmtrandom.h"

#include <cstring>

namespace {
constexpr int N = 156, N32 = 624, POS1 = 122, SL1 = 18, SL2 = 1, SR1 = 11, SR2 = 1;
constexpr uint32_t MSK[4] = {0xDFFFFFEFu, 0xDDFECB7Fu, 0xBFFAFFFFu, 0xBFFFFFF6u};
constexpr uint32_t PARITY[4] = {0x00000001u, 0x00000000u, 0x00000000u, 0x13C9E684u};
} // namespace

TSFMTRnd::TSFMTRnd() {
    CreateAuto();
}
TSFMTRnd::TSFMTRnd(uint32_t Seed) {
    CreateSeed(Seed);
}
TSFMTRnd::TSFMTRnd(const std::vector<uint32_t>& Seeds) {
    CreateSeeds(Seeds);
}

void TSFMTRnd::Init() {
    for (int i = 0; i < 4; ++i)
        parity[i] = PARITY[i];
}

uint32_t TSFMTRnd::func1(uint32_t X) {
    return (X ^ (X >> 27)) * 1664525u;
}
uint32_t TSFMTRnd::func2(uint32_t X) {
    return (X ^ (X >> 27)) * 1566083941u;
}

void TSFMTRnd::period_certification() {
    uint32_t Inner = 0;
    for (int i = 0; i < 4; ++i)
        Inner ^= psfmt32[i] & parity[i];
    for (int i = 16; i > 0; i >>= 1)
        Inner ^= Inner >> i;
    if (Inner & 1u) return;
    for (int i = 0; i < 4; ++i) {
        uint32_t Work = 1;
        for (int j = 0; j < 32; ++j, Work <<= 1) {
            if (Work & parity[i]) {
                psfmt32[i] ^= Work;
                return;
            }
        }
    }
}

void TSFMTRnd::SetSeed(uint32_t Seed) {
    psfmt32[0] = Seed;
    for (uint32_t i = 1; i < N32; ++i)
        psfmt32[i] = 1812433253u * (psfmt32[i - 1] ^ (psfmt32[i - 1] >> 30)) + i;
    idx = N32;
    period_certification();
}

void TSFMTRnd::SetSeed(const std::vector<uint32_t>& Seeds) {
    const std::vector<uint32_t> Key = Seeds.empty() ? std::vector<uint32_t>{0u} : Seeds;
    const int L = static_cast<int>(Key.size());
    constexpr int Lag = 11, Mid = (N32 - Lag) / 2;
    std::memset(psfmt32.data(), 0x8B, sizeof(uint32_t) * N32);
    int Count = L + 1 > N32 ? L + 1 : N32;
    auto& S = psfmt32;
    uint32_t R = func1(S[0] ^ S[Mid] ^ S[N32 - 1]);
    S[Mid] += R;
    R += static_cast<uint32_t>(L);
    S[Mid + Lag] += R;
    S[0] = R;
    --Count;
    int i = 1, j = 0;
    for (; j < Count && j < L; ++j) {
        R = func1(S[i] ^ S[(i + Mid) % N32] ^ S[(i + N32 - 1) % N32]);
        S[(i + Mid) % N32] += R;
        R += Key[j] + static_cast<uint32_t>(i);
        S[(i + Mid + Lag) % N32] += R;
        S[i] = R;
        i = (i + 1) % N32;
    }
    for (; j < Count; ++j) {
        R = func1(S[i] ^ S[(i + Mid) % N32] ^ S[(i + N32 - 1) % N32]);
        S[(i + Mid) % N32] += R;
        R += static_cast<uint32_t>(i);
        S[(i + Mid + Lag) % N32] += R;
        S[i] = R;
        i = (i + 1) % N32;
    }
    for (j = 0; j < N32; ++j) {
        R = func2(S[i] + S[(i + Mid) % N32] + S[(i + N32 - 1) % N32]);
        S[(i + Mid) % N32] ^= R;
        R -= static_cast<uint32_t>(i);
        S[(i + Mid + Lag) % N32] ^= R;
        S[i] = R;
        i = (i + 1) % N32;
    }
    idx = N32;
    period_certification();
}

TSFMTRnd::W128 TSFMTRnd::rshift128(const W128& In, int Shift) {
    const uint64_t Th = (uint64_t(In[3]) << 32) | In[2], Tl = (uint64_t(In[1]) << 32) | In[0];
    const uint64_t Oh = Th >> (Shift * 8);
    const uint64_t Ol = (Tl >> (Shift * 8)) | (Th << (64 - Shift * 8));
    return {uint32_t(Ol), uint32_t(Ol >> 32), uint32_t(Oh), uint32_t(Oh >> 32)};
}

TSFMTRnd::W128 TSFMTRnd::lshift128(const W128& In, int Shift) {
    const uint64_t Th = (uint64_t(In[3]) << 32) | In[2], Tl = (uint64_t(In[1]) << 32) | In[0];
    const uint64_t Oh = (Th << (Shift * 8)) | (Tl >> (64 - Shift * 8));
    const uint64_t Ol = Tl << (Shift * 8);
    return {uint32_t(Ol), uint32_t(Ol >> 32), uint32_t(Oh), uint32_t(Oh >> 32)};
}

TSFMTRnd::W128 TSFMTRnd::do_recursion(const W128& A, const W128& B, const W128& C, const W128& D) {
    const W128 X = lshift128(A, SL2), Y = rshift128(C, SR2);
    W128 R;
    for (int k = 0; k < 4; ++k)
        R[k] = A[k] ^ X[k] ^ ((B[k] >> SR1) & MSK[k]) ^ Y[k] ^ (D[k] << SL1);
    return R;
}

TSFMTRnd::W128 TSFMTRnd::Word(int I) const {
    return {psfmt32[4 * I], psfmt32[4 * I + 1], psfmt32[4 * I + 2], psfmt32[4 * I + 3]};
}

void TSFMTRnd::SetWord(int I, const W128& V) {
    for (int k = 0; k < 4; ++k)
        psfmt32[4 * I + k] = V[k];
}

void TSFMTRnd::gen_rand_all() {
    W128 R1 = Word(N - 2), R2 = Word(N - 1);
    for (int i = 0; i < N; ++i) {
        const int B = i < N - POS1 ? i + POS1 : i + POS1 - N;
        const W128 R = do_recursion(Word(i), Word(B), R1, R2);
        SetWord(i, R);
        R1 = R2;
        R2 = R;
    }
}

uint32_t TSFMTRnd::Rand() {
    if (idx >= N32) {
        gen_rand_all();
        idx = 0;
    }
    return psfmt32[idx++];
}
