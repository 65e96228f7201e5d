// How the process gets its large buffers: every buffer from 256 KiB up is mapped on its own, so a
// document's text block that is dropped goes back to the system at once instead of staying in the
// heap. Invariant: the setting is made once, before the first document is read; calling again is harmless.
#pragma once

namespace plat {

// Gives large buffers their own mappings from now on (fixed threshold, no growth with use).
void KeepLargeBuffersSeparate();

} // namespace plat
