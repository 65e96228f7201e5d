/*
 * Stores Booleans as bits, with SetBoolA as the one place that writes them and GetBool as its
 * reading counterpart. Both check the index against the bytes held, not against the count.
 */
#include "M_Operations.h"

#include <cstddef>

TBoolByBit::TBoolByBit() {
    SetBoolsLength(8);
    SetBools(0, 7, false);
}

void TBoolByBit::SetBoolsLength(int32_t ACount) {
    if (ACount == FBoolsCount) return;
    if (ACount < 0) ACount = 0;
    // A started byte counts whole: 9 Booleans need 1 + 1 = 2 bytes.
    FBufCount = ACount / 8 + (ACount % 8 > 0 ? 1 : 0);
    FBuf.resize(static_cast<std::size_t>(FBufCount), 0);
    FBoolsCount = ACount;
}

void TBoolByBit::SetBools(int32_t FromIndex, int32_t ToIndex, bool Value) {
    for (int32_t i = FromIndex; i <= ToIndex; ++i)
        SetBool(i, Value);
}

void TBoolByBit::SetBool(int32_t Index, bool Value) {
    SetBoolA(Index, Value);
}

void TBoolByBit::SetBoolA(int32_t Index, bool Value) {
    // With 9 Booleans, indices up to 15 pass, as two bytes exist.
    if (Index < 0 || Index / 8 >= FBufCount) return; // outside the buffer: never write there
    uint8_t& b = FBuf[static_cast<std::size_t>(Index / 8)];
    uint8_t mask = static_cast<uint8_t>(1u << (Index % 8));
    b = Value ? static_cast<uint8_t>(b | mask) : static_cast<uint8_t>(b & ~mask);
}

bool TBoolByBit::GetBool(int32_t Index) const {
    if (Index < 0 || Index / 8 >= FBufCount) return false;
    return (FBuf[static_cast<std::size_t>(Index / 8)] >> (Index % 8)) & 1;
}
