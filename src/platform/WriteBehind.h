// File writes handed to a thread of their own, so that the thread making the bytes goes on while
// the system takes them. Jobs run one at a time in the order they were given; bytes given to Write
// are copied (into pieces of memory used again and again) and reach their file in order with the
// jobs. Invariant: the memory held stays under the bound given; the first failure of a job is
// raised, with its own type, by the next call that gives or waits for work, and no later job runs.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

class FileWriter;

class WriteBehind {
public:
    // Holds at most about `maxHeldBytes` of bytes not yet written.
    explicit WriteBehind(int64_t maxHeldBytes = 8 << 20);
    // Runs every job still given (a failure then is not reported) and ends the thread.
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // Runs `job` on the writing thread after everything given before.
    void Post(std::function<void()> job);
    // Writes a copy of p[0..n) to `file` after everything given before; `file` must stay alive and be
    // used only by jobs until Drain.
    void Write(FileWriter& file, const void* p, int64_t n);
    // Waits until everything given ran; raises the first failure (once).
    void Drain();

private:
    struct Item {
        std::function<void()> job;  // or, without one, bytes to write
        FileWriter* file = nullptr;
        std::vector<char> bytes;
    };
    void Send();           // hands the bytes being gathered to the thread
    void Queue(Item item);
    void RaiseFailure();   // raises a failure seen and not yet raised
    void Run();

    const int64_t pieceBytes_;
    const int maxPieces_;
    // the bytes being gathered on the giving thread, and their file
    std::vector<char> gather_;
    FileWriter* gatherFile_ = nullptr;

    std::mutex m_;
    std::condition_variable wake_, room_;
    std::deque<Item> queue_;
    std::vector<std::vector<char>> spare_;  // pieces of memory written out, for use again
    int pieces_ = 0;                        // pieces queued or being written
    bool busy_ = false, ending_ = false;
    std::exception_ptr failure_;
    bool failureRaised_ = false;
    std::thread thread_;
};

}  // namespace plat
