#include "LargeBuffer.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace plat {

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
// From this size a buffer below a huge page is mapped with all its pages at once: one call instead of
// a fault for each page.
constexpr size_t kPopulated = size_t(256) << 10;

} // namespace

LargeBuffer::LargeBuffer(size_t size) : size_(size)
{
    if (size < kPopulated) {
        data_ = new char[size ? size : 1];
        return;
    }
    if (size < kHugePage) {
        mapSize_ = size;
        map_ = ::mmap(nullptr, mapSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (map_ == MAP_FAILED) {
            map_ = nullptr;
            mapSize_ = 0;
            throw std::bad_alloc();
        }
        data_ = static_cast<char*>(map_);
        return;
    }
    // One huge page more than asked, so that the buffer can start on a huge-page boundary.
    const size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    mapSize_ = rounded + kHugePage;
    map_ = ::mmap(nullptr, mapSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map_ == MAP_FAILED) {
        map_ = nullptr;
        mapSize_ = 0;
        throw std::bad_alloc();
    }
    const uintptr_t start = (reinterpret_cast<uintptr_t>(map_) + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
    data_ = reinterpret_cast<char*>(start);
    // Only advice: without huge pages the buffer works as well, page by page.
    ::madvise(data_, rounded, MADV_HUGEPAGE);
}

LargeBuffer::~LargeBuffer()
{
    Release();
}

LargeBuffer::LargeBuffer(LargeBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      map_(std::exchange(other.map_, nullptr)), mapSize_(std::exchange(other.mapSize_, 0))
{
}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& other) noexcept
{
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        map_ = std::exchange(other.map_, nullptr);
        mapSize_ = std::exchange(other.mapSize_, 0);
    }
    return *this;
}

void LargeBuffer::Release()
{
    if (map_)
        ::munmap(map_, mapSize_);
    else
        delete[] data_;
    data_ = nullptr;
    size_ = 0;
    map_ = nullptr;
    mapSize_ = 0;
}

} // namespace plat
