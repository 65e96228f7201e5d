/*
 * Carries bytes and jobs from the giving thread to one writing thread through a single queue.
 * Write gathers bytes into pieces, and Send queues a piece; Post and Drain call Send first, so
 * that the order given is kept. The mutex guards the queue, the counters, the spare pieces and the
 * failure. The gathering members have no lock, so calls that give or wait for work must not
 * overlap.
 */
#include "WriteBehind.h"

#include "FileWriter.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace plat {

namespace {
// The bytes held are cut into a few pieces, so that the writing thread takes each while it is
// still in the processor's cache.
constexpr int kPieces = 4;
}  // namespace

// The thread is the last member declared, so Run finds the others built.
WriteBehind::WriteBehind(int64_t maxHeldBytes)
    : pieceBytes_(std::max<int64_t>(4096, maxHeldBytes / kPieces)),
      maxPieces_(kPieces),
      thread_([this] { Run(); })
{
}

WriteBehind::~WriteBehind()
{
    try {
        Send();
    } catch (...) {
        // the bytes gathered are dropped: the work is ended anyway
    }
    {
        std::lock_guard<std::mutex> lock(m_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WriteBehind::RaiseFailure()
{
    // with m_ held
    if (failure_ && !failureRaised_) {
        failureRaised_ = true;
        std::rethrow_exception(failure_);
    }
}

void WriteBehind::Queue(Item item)
{
    {
        std::unique_lock<std::mutex> lock(m_);
        const bool bytes = !item.job;
        // Only bytes wait for room; a failure ends the wait so that it is raised at once.
        if (bytes) room_.wait(lock, [&] { return pieces_ < maxPieces_ || failure_; });
        RaiseFailure();
        if (failure_) return;  // raised before: nothing more runs
        if (bytes) ++pieces_;
        queue_.push_back(std::move(item));
    }
    wake_.notify_one();
}

void WriteBehind::Send()
{
    if (gather_.empty()) return;
    Item item;
    item.file = gatherFile_;
    item.bytes = std::move(gather_);
    // A fresh vector has capacity 0, by which Write knows to take a spare piece.
    gather_ = std::vector<char>();
    gatherFile_ = nullptr;
    Queue(std::move(item));
}

void WriteBehind::Post(std::function<void()> job)
{
    Send();
    Item item;
    item.job = std::move(job);
    Queue(std::move(item));
}

void WriteBehind::Write(FileWriter& file, const void* p, int64_t n)
{
    const char* q = static_cast<const char*>(p);
    while (n > 0) {
        // With the default bound a piece is 2 MiB: a first write of 5 MiB queues two pieces and
        // leaves 1 MiB gathered until a later call sends it.
        if (gatherFile_ != &file || int64_t(gather_.size()) >= pieceBytes_) Send();
        if (gather_.capacity() == 0) {
            std::lock_guard<std::mutex> lock(m_);
            if (!spare_.empty()) {
                gather_ = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        if (gather_.capacity() < size_t(pieceBytes_)) gather_.reserve(size_t(pieceBytes_));
        gatherFile_ = &file;
        const int64_t take = std::min<int64_t>(n, pieceBytes_ - int64_t(gather_.size()));
        gather_.insert(gather_.end(), q, q + take);
        q += take;
        n -= take;
    }
}

void WriteBehind::Drain()
{
    Send();
    std::unique_lock<std::mutex> lock(m_);
    // An empty queue is not enough, as the last item may still be running.
    room_.wait(lock, [&] { return (queue_.empty() && !busy_) || failure_; });
    // after a failure the jobs still queued are dropped
    if (failure_) {
        queue_.clear();
        room_.wait(lock, [&] { return !busy_; });
    }
    RaiseFailure();
}

void WriteBehind::Run()
{
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
        wake_.wait(lock, [&] { return !queue_.empty() || ending_; });
        // Ending waits for an empty queue, so items given before the destructor are still taken.
        if (queue_.empty()) return;
        Item item = std::move(queue_.front());
        queue_.pop_front();
        const bool bytes = !item.job;
        if (!failure_) {
            busy_ = true;
            // The lock is released while the item runs, so that more can be queued meanwhile.
            lock.unlock();
            std::exception_ptr failed;
            try {
                if (bytes)
                    item.file->Write(item.bytes.data(), int64_t(item.bytes.size()));
                else
                    item.job();
            } catch (...) {
                failed = std::current_exception();
            }
            lock.lock();
            busy_ = false;
            if (failed && !failure_) failure_ = failed;
        }
        if (bytes) {
            // Counted down only now, so a piece being written still takes up room.
            --pieces_;
            item.bytes.clear();
            if (spare_.size() < size_t(maxPieces_)) spare_.push_back(std::move(item.bytes));
        }
        // Queue and Drain both wait on this condition, each for its own state.
        room_.notify_all();
    }
}

}  // namespace plat
