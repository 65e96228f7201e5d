/*
 * Runs blocking disk calls on a short-lived worker thread while the application's thread keeps
 * handling events. WaitHandlingEvents does the waiting; the flush and folder functions pass their
 * work to it and bring failures back as an exception pointer or an errno value. The added delay
 * and the list of synced folders are shared by all threads, the one atomic, the other under a
 * mutex.
 */
#include "DiskWaits.h"

#include "Exceptions.h"
#include "FileWriter.h"
#include "WinErrors.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace plat {

namespace {

std::atomic<int>& syncDelay() {
    static std::atomic<int> ms{0};
    return ms;
}
std::mutex& syncedMutex() {
    static std::mutex m;
    return m;
}
QStringList& synced() {
    static QStringList l;
    return l;
}

[[noreturn]] void failFolder(int err, const QString& dir, const QString& what) {
    const int code = WinErrorFromErrno(err, dir);
    throw EFileError(dir + QLatin1Char('\n') + what + QLatin1Char('\n') + WinErrorMessage(code), code);
}

}  // namespace

// `wait` must not throw: an exception leaving the worker thread would end the program. Without an
// application, or on another thread, it runs directly on the caller.
int WaitHandlingEvents(const std::function<int()>& wait) {
    const int delay = syncDelay().load();
    const auto run = [&wait, delay] {
        if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        return wait();
    };
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return run();
    std::mutex m;
    std::condition_variable ended;
    bool done = false;
    int result = 0;
    std::thread worker([&] {
        const int r = run();
        std::lock_guard<std::mutex> lock(m);
        result = r;
        done = true;
        ended.notify_all();
    });
    std::unique_lock<std::mutex> lock(m);
    while (!done) {
        // The worker needs the mutex to report its end, so it is released while events are
        // handled.
        lock.unlock();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        lock.lock();
        // Sleeps at most 10 ms before the next round of events; the worker's notification ends the
        // sleep early.
        ended.wait_for(lock, std::chrono::milliseconds(10), [&] { return done; });
    }
    lock.unlock();
    // The worker uses this function's locals, so it must end before they go.
    worker.join();
    return result;
}

void FlushHandlingEvents(FileWriter& writer) {
    std::exception_ptr failure;
    WaitHandlingEvents([&] {
        try {
            writer.Flush();
        } catch (...) {
            failure = std::current_exception();
        }
        return 0;
    });
    // Any worker has been joined by now, so `failure` is read without a lock.
    if (failure) std::rethrow_exception(failure);
}

void SyncFolder(const QString& dir, bool HandleEvents) {
    const QByteArray name = QFile::encodeName(dir);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) failFolder(errno, dir, QStringLiteral("フォルダを開けません。"));
    // Each thread has its own errno, so it is read where fsync ran and returned as the result.
    const auto sync = [fd] { return ::fsync(fd) == 0 ? 0 : errno; };
    const int err = HandleEvents ? WaitHandlingEvents(sync) : sync();
    ::close(fd);
    // Some file systems cannot make a folder durable on its own: their entries are durable already.
    if (err != 0 && err != EINVAL && err != ENOTSUP) failFolder(err, dir, QStringLiteral("ファイルに書き込めません。"));
    std::lock_guard<std::mutex> lock(syncedMutex());
    synced().append(dir);
}

void InjectSyncDelay(int ms) { syncDelay() = ms < 0 ? 0 : ms; }

QStringList SyncedFolders() {
    std::lock_guard<std::mutex> lock(syncedMutex());
    return synced();
}

}  // namespace plat
