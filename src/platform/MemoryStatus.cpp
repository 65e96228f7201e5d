/*
 * Reads the available memory from the kernel's text report unless a tuning value fixes it, and has
 * glibc trim its heap.
 */
#include "MemoryStatus.h"

#include <cstdio>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Tuning.h"

namespace plat {

int64_t AvailablePhysicalMemory() {
    if (Tuned().AvailablePhysicalMemoryOverride >= 0) return Tuned().AvailablePhysicalMemoryOverride;
    std::FILE* f = std::fopen("/proc/meminfo", "r");
    if (!f) return -1;
    char line[256];
    int64_t kb = -1;
    while (std::fgets(line, sizeof line, f)) {
        long long v = 0;
        if (std::sscanf(line, "MemAvailable: %lld kB", &v) == 1) {
            kb = v;
            break;
        }
    }
    std::fclose(f);
    // kb is still -1 when no line matched; 2048 kB gives 2097152 bytes.
    return kb < 0 ? -1 : kb * 1024;
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace plat
