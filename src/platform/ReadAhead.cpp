/*
 * Passes file bytes from a reading thread to the caller through a ring of three buffers. Run fills
 * them in turn and Next uses them in the same order, carrying unused bytes across so that a span
 * stays contiguous. A buffer's `filled` tells whose it is, and changes under the mutex; the file
 * is read with the mutex released.
 */
#include "ReadAhead.h"

#include "FileReader.h"

#include <algorithm>
#include <cstring>

namespace plat {

ReadAhead::ReadAhead(FileReader& file, int64_t from, int64_t maxSpan)
    : file_(file), head_(std::max<int64_t>(1, maxSpan)), body_(8 * head_), pos_(from)
{
    for (Buffer& b : buf_) b.bytes.reset(new uint8_t[size_t(head_ + body_)]);
    thread_ = std::thread([this] { Run(); });
}

ReadAhead::~ReadAhead()
{
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
    }
    freed_.notify_all();
    thread_.join();
}

void ReadAhead::Run()
{
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
        Buffer& b = buf_[fill_];
        // a buffer is the reader's once the spans moved on from it (filled -1)
        freed_.wait(lock, [&] { return stop_ || b.filled < 0; });
        if (stop_) return;
        lock.unlock();
        int64_t got = 0;
        std::exception_ptr failed;
        try {
            file_.Seek(pos_);
            while (got < body_) {
                const int64_t r = file_.Read(b.bytes.get() + head_ + got, body_ - got);
                if (r <= 0) break;
                got += r;
            }
        } catch (...) {
            failed = std::current_exception();
        }
        lock.lock();
        pos_ += got;
        // A file ending exactly at a full buffer is noticed one round later, by a buffer with 0
        // bytes.
        b.last = got < body_ || failed;
        b.filled = got;
        if (failed) failure_ = failed;
        fill_ = (fill_ + 1) % kBuffers;
        filled_.notify_all();
        if (b.last) return;
    }
}

uint8_t* ReadAhead::Next(int64_t used, int64_t want, int64_t& got)
{
    // This cap also keeps the bytes carried over, fewer than `want`, within the head room.
    want = std::min(want, head_);
    at_ += used;
    if (cur_ < 0 || (at_ + want > end_ && !buf_[cur_].last)) {
        // The span goes on in the next buffer: the unused bytes of this one move into its head room.
        const int next = (cur_ + 1) % kBuffers;
        std::unique_lock<std::mutex> lock(m_);
        filled_.wait(lock, [&] { return buf_[next].filled >= 0; });
        // Raised only when the spans reach the failed buffer; full ones before it are handed out
        // first.
        if (buf_[next].last && failure_) std::rethrow_exception(failure_);
        // With maxSpan 100 a buffer's bytes end at 900; at_ 870 leaves 30, which move to 70, right
        // before the new bytes at 100.
        const int64_t rest = cur_ < 0 ? 0 : end_ - at_;
        uint8_t* to = buf_[next].bytes.get() + head_ - rest;
        if (rest > 0) std::memmove(to, buf_[cur_].bytes.get() + at_, size_t(rest));
        if (cur_ >= 0) buf_[cur_].filled = -1;  // back to the reader
        freed_.notify_all();
        cur_ = next;
        at_ = head_ - rest;
        end_ = head_ + buf_[next].filled;
    }
    got = std::min(want, end_ - at_);
    return buf_[cur_].bytes.get() + at_;
}

}  // namespace plat
