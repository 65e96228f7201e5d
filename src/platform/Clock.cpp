/*
 * Joins seconds and nanoseconds: 2 s and 345678901 ns give 2345.
 */
#include "Clock.h"

#include <ctime>

namespace plat {

int64_t MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace plat
