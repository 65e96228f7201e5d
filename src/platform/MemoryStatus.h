// The machine's free physical memory, as the kernel reports it (the memory a new allocation can get
// without swapping). Invariant: the figure is read afresh at every call; a test may fix it through
// the tuning values.
#pragma once

#include <cstdint>

namespace plat {

// Bytes of physical memory available now (MemAvailable of /proc/meminfo); -1 when unknown.
int64_t AvailablePhysicalMemory();

// Gives the memory this process freed back to the system where the allocator keeps it (after a
// phase that held much memory in many blocks, before one that needs it elsewhere).
void ReturnFreedMemory();

} // namespace plat
