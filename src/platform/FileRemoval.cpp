#include "FileRemoval.h"

#include <QFile>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace plat {

namespace {

// The files whose names are gone, still open; closing the last descriptor of such a file releases
// its content, and the system does that work in the thread that closes it.
class Releaser {
public:
    ~Releaser()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
        for (const int fd : pending_) ::close(fd);
    }

    // Takes fd over; false when the thread has too much on hand (the caller closes it then).
    bool Hand(int fd)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_ || pending_.size() >= kMostPending) return false;
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
        pending_.push_back(fd);
        wake_.notify_all();
        return true;
    }

    void Wait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return pending_.empty() && busy_ == 0; });
    }

private:
    static constexpr size_t kMostPending = 256;

    void Run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
            if (pending_.empty()) return;
            const int fd = pending_.front();
            pending_.pop_front();
            ++busy_;
            lock.unlock();
            ::close(fd);
            lock.lock();
            --busy_;
            if (pending_.empty() && busy_ == 0) done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<int> pending_;
    int busy_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

Releaser& TheReleaser()
{
    static Releaser r;
    return r;
}

} // namespace

bool RemoveFileReleasingLater(const QString& path, long long releaseLaterFrom)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return ::unlink(name.constData()) == 0;
    struct stat st {};
    const bool later = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= releaseLaterFrom;
    const bool removed = ::unlink(name.constData()) == 0;
    if (!removed || !later || !TheReleaser().Hand(fd)) ::close(fd);
    return removed;
}

void WaitForReleasedFiles()
{
    TheReleaser().Wait();
}

} // namespace plat
