// A file read from a position to its end on a thread of its own, while the reading thread works on
// what was read before. The bytes are handed over as spans of consecutive file bytes in memory the
// reader may change; a span may start with the bytes of the span before that were not used.
// Invariant: the spans, less what each call says was used, give the file's bytes in order, each
// once; only a span's own bytes change where the reader writes into it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace plat {

class FileReader;

class ReadAhead {
public:
    // Begins reading `file` (used only by the reading thread from now until the end of the object)
    // from `from` on; no span is longer than `maxSpan` bytes.
    ReadAhead(FileReader& file, int64_t from, int64_t maxSpan);
    // Stops the reading thread.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Drops the first `used` bytes of the span given last (none for the first) and gives the next
    // `want` bytes (at most maxSpan) at the returned address; `got` is fewer only at the end of the
    // file (0 there). The span stays until the next call. Raises a failure of the reading thread.
    uint8_t* Next(int64_t used, int64_t want, int64_t& got);

private:
    static constexpr int kBuffers = 3;
    struct Buffer {
        std::unique_ptr<uint8_t[]> bytes;
        int64_t filled = -1;  // the bytes read behind the head room; -1 while the reader has it
        bool last = false;    // the file ends in this buffer
    };
    void Run();

    FileReader& file_;
    const int64_t head_;  // room before each buffer's bytes for the unused end of the span before
    const int64_t body_;  // the bytes read into one buffer: a few spans
    Buffer buf_[kBuffers];
    int cur_ = -1;          // the buffer the spans come from (-1: none yet)
    int64_t at_ = 0, end_ = 0;  // the span given last starts at at_; the buffer's bytes end at end_

    std::mutex m_;
    std::condition_variable filled_, freed_;
    int fill_ = 0;           // the buffer the reader fills next
    bool stop_ = false;
    std::exception_ptr failure_;
    int64_t pos_;            // the reader's file position
    std::thread thread_;
};

}  // namespace plat
