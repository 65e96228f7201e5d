// Elapsed time for the program's timeouts and intervals: a monotonic millisecond clock that does not
// run while the machine is suspended. Invariant: values only grow within one boot; they mean
// nothing across processes started at different boots.
#pragma once

#include <cstdint>

namespace plat {

// Milliseconds of the monotonic clock (CLOCK_MONOTONIC; suspend left out).
int64_t MonotonicMs();

}  // namespace plat
