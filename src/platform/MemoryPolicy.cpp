#include "MemoryPolicy.h"

#include <malloc.h>

namespace plat {

void KeepLargeBuffersSeparate() {
    // A fixed threshold also stops the allocator from raising it after each large free, which would
    // move later blocks into the heap, where a dropped block stays resident.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

} // namespace plat
