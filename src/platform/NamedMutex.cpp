#include "NamedMutex.h"

#include "Places.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat {

namespace {

// Longest encoded name kept whole; longer ones end in a digest so the file name stays legal.
constexpr qsizetype MaxEncodedName = 180;
constexpr auto RetryPause = std::chrono::milliseconds(5);

// Letters, digits, "_" and "-" stand for themselves; every other byte of the UTF-8 name is "%XX".
// The encoding is one-to-one, and a file name can neither leave the folder nor be hidden.
QString encodeName(const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    QString out;
    for (char c : utf8) {
        const unsigned char b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '_' || b == '-')
            out += QLatin1Char(c);
        else
            out += QStringLiteral("%%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    }
    if (out.size() > MaxEncodedName) {
        // "~" never comes out of the encoding above, so a shortened name meets no whole one.
        out = out.left(MaxEncodedName - 70) + QLatin1Char('~') +
              QString::fromLatin1(QCryptographicHash::hash(utf8, QCryptographicHash::Sha256).toHex());
    }
    return out;
}

int openLockFile(const QString& path, int flags) {
    int fd;
    do {
        fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// flock, repeated when a signal interrupts it; true when the lock was granted.
bool flockOnce(int fd, int op) {
    int rc;
    do {
        rc = ::flock(fd, op);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

}  // namespace

NamedMutex::NamedMutex(const QString& name) : name_(name) {}

NamedMutex::~NamedMutex() {
    Release();
    if (fd_ >= 0) ::close(fd_);
}

QString NamedMutex::LockFilePath(const QString& name) {
    const QString dir = PrivateDir(RuntimeDir()) + QStringLiteral("/locks");
    MakePrivateDir(dir);
    return dir + QStringLiteral("/mutex_") + encodeName(name) + QStringLiteral(".lock");
}

bool NamedMutex::lock(Hold kind, int timeoutMs) {
    if (held_ == kind) return true;
    if (fd_ < 0) fd_ = openLockFile(LockFilePath(name_), O_RDWR | O_CREAT);
    if (fd_ < 0) return false;
    const int op = kind == Hold::Exclusive ? LOCK_EX : LOCK_SH;
    const Hold before = held_;
    bool ok = false;
    if (timeoutMs < 0) {
        ok = flockOnce(fd_, op);
    } else {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!(ok = flockOnce(fd_, op | LOCK_NB)) && errno == EWOULDBLOCK &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(RetryPause);
    }
    if (ok) {
        held_ = kind;
        return true;
    }
    // A refused change between shared and alone may have dropped the old hold: take it back if
    // nobody came between, else this handle holds nothing.
    held_ = Hold::None;
    if (before != Hold::None && flockOnce(fd_, (before == Hold::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB))
        held_ = before;
    return false;
}

bool NamedMutex::Take(int timeoutMs) { return lock(Hold::Exclusive, timeoutMs); }

bool NamedMutex::TryTake() { return lock(Hold::Exclusive, 0); }

bool NamedMutex::TakeShared(int timeoutMs) { return lock(Hold::Shared, timeoutMs); }

bool NamedMutex::TryTakeShared() { return lock(Hold::Shared, 0); }

void NamedMutex::Release() {
    if (held_ == Hold::None) return;
    flockOnce(fd_, LOCK_UN);
    held_ = Hold::None;
}

bool NamedMutex::IsHeld(const QString& name) {
    // Probing takes the lock for an instant, so a rival's try-take in that instant may fail.
    const int fd = openLockFile(LockFilePath(name), O_RDONLY);
    if (fd < 0) return false;   // never taken by anyone
    const bool free = flockOnce(fd, LOCK_EX | LOCK_NB);
    ::close(fd);   // closing releases the probe's lock
    return !free;
}

}  // namespace plat
