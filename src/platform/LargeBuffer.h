// Bytes for large transient data (a block's worth of text, a sample of a file), taken from the system
// in huge pages where it allows them, or with all their pages at once. Fresh memory costs the system a
// fault on its first use of every page, which on some machines takes tens of microseconds; a huge page
// takes one fault for 512 of them.
// Invariant: the content is uninitialised; the memory goes back to the system with the buffer.
#pragma once

#include <cstddef>

namespace plat {

class LargeBuffer {
public:
    LargeBuffer() = default;
    // A buffer of `size` bytes; raises std::bad_alloc when the system has none.
    explicit LargeBuffer(size_t size);
    ~LargeBuffer();
    LargeBuffer(LargeBuffer&& other) noexcept;
    LargeBuffer& operator=(LargeBuffer&& other) noexcept;
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;

    char* get() const { return data_; }
    size_t size() const { return size_; }

private:
    void Release();

    char* data_ = nullptr;
    size_t size_ = 0;
    void* map_ = nullptr; // the mapping holding data_, when it came from one
    size_t mapSize_ = 0;
};

} // namespace plat
