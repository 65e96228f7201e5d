/*
 * Scales a 32-bit number by a fraction, dividing magnitudes and putting the sign back last.
 */
#include "MulDiv.h"

#include <limits>

namespace plat {

int32_t MulDiv(int32_t Number, int32_t Numerator, int32_t Denominator) {
    if (Denominator == 0) return -1;
    const int64_t product = int64_t(Number) * int64_t(Numerator);
    // |product| < 2^62 and |Denominator| ≥ 1, so the magnitudes below cannot overflow.
    const bool negative = (product < 0) != (Denominator < 0);
    const uint64_t num = product < 0 ? uint64_t(-product) : uint64_t(product);
    const uint64_t den = Denominator < 0 ? uint64_t(-int64_t(Denominator)) : uint64_t(Denominator);
    // Half the divisor is added before the truncating division: 5 × 1 ÷ 2 gives (5 + 1) / 2 = 3,
    // and -5 likewise -3.
    const uint64_t quotient = (num + den / 2) / den;
    const int64_t result = negative ? -int64_t(quotient) : int64_t(quotient);
    if (result > std::numeric_limits<int32_t>::max() || result < std::numeric_limits<int32_t>::min())
        return -1;
    return int32_t(result);
}

} // namespace plat
