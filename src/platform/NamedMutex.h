// Named mutexes shared by the user's processes: an flock on a lock file per name in the private
// runtime folder, which the system releases when the holder dies (an abandoned mutex).
// Invariant: a lock file outlives its holder, so "held" is only ever learnt from the lock, never from
// the file's existence; lock files are never deleted (that would split one name into two locks).
#pragma once

#include <QString>

namespace plat {

// One handle on a named mutex. It holds no lock until taken; destroying it releases the lock.
// Two handles on one name conflict even inside one process.
class NamedMutex {
public:
    explicit NamedMutex(const QString& name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Takes the mutex alone, waiting at most timeoutMs (forever when negative); true when taken.
    // A handle holding it shared turns its hold into the exclusive one.
    bool Take(int timeoutMs = -1);
    // Takes the mutex alone when nobody holds it; never waits.
    bool TryTake();
    // Takes the mutex shared with other shared holders, waiting at most timeoutMs (forever when
    // negative). A handle holding it alone turns its hold into a shared one.
    bool TakeShared(int timeoutMs = -1);
    // Takes the mutex shared when nobody holds it alone; never waits.
    bool TryTakeShared();
    // Releases what this handle holds; nothing when it holds nothing.
    void Release();
    // True while this handle holds the mutex (alone or shared).
    bool Holding() const { return held_ != Hold::None; }

    // True when any handle of any process holds the mutex of that name (alone or shared).
    static bool IsHeld(const QString& name);
    // The lock file that stands for the mutex of that name.
    static QString LockFilePath(const QString& name);

private:
    enum class Hold { None, Shared, Exclusive };
    bool lock(Hold kind, int timeoutMs);

    QString name_;
    int fd_ = -1;
    Hold held_ = Hold::None;
};

}  // namespace plat
