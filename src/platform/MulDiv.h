// The desktop system's multiply-then-divide of 32-bit numbers. Invariant: the product is formed in
// 64 bits, so it never overflows; the quotient is rounded to the nearest integer, halves away from
// zero; a zero divisor or a quotient outside 32 bits gives -1.
#pragma once

#include <cstdint>

namespace plat {

// Number × Numerator ÷ Denominator, rounded half away from zero; -1 when Denominator is 0 or the
// result does not fit 32 bits.
int32_t MulDiv(int32_t Number, int32_t Numerator, int32_t Denominator);

} // namespace plat
