/*
 * Checks a 32-bit multiply-then-divide against a table of results, including rounding, signs, a
 * zero divisor and quotients outside the 32-bit range.
 */
#include "MulDiv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using plat::MulDiv;

TEST(MulDiv, RoundsHalfAwayFromZeroWithoutOverflow) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // An expected -1 marks a zero divisor or a result that does not fit: kMin * -1 / 1 is
    // 2147483648, one more than kMax. An exact quotient of -1 looks the same, so the value alone
    // does not prove failure.
    struct Row {
        int32_t number, numerator, denominator, expected;
    } rows[] = {
        {10, 3, 4, 8},   // 7.5 up
        {-10, 3, 4, -8}, // -7.5 away from zero
        {10, -3, 4, -8},
        {10, 3, -4, -8},
        {-10, -3, -4, -8},
        {-10, -3, 4, 8},
        {5, 1, 3, 2}, // 1.67
        {4, 1, 3, 1}, // 1.33
        {7, 1, 2, 4}, // 3.5
        {0, 5, 7, 0},
        {3, 2, 0, -1}, // zero divisor
        {0, 0, 0, -1},
        {kMax, kMax, kMax, kMax}, // the product needs 62 bits
        {kMin, kMin, kMin, kMin},
        {kMax, 2, 2, kMax},
        {kMax, 2, 1, -1}, // does not fit 32 bits
        {kMin, -1, 1, -1},
        {kMin, 1, -1, -1},
        {kMin, 1, 1, kMin},
        {1000000, 1000000, 3, -1},
        {1000000, 3000, 1000000, 3000},
        {600, 1024, 800, 768},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MulDiv(r.number, r.numerator, r.denominator), r.expected)
            << r.number << " * " << r.numerator << " / " << r.denominator;
}
