#include "InstanceChannel.h"

#include "Places.h"
#include "ProgramIdentity.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QtEndian>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace plat {

namespace {

// msg (uint32), wParam (int64), lParam (int64), seq (uint64), little-endian.
constexpr int RecordSize = 4 + 8 + 8 + 8;
// How long a post may wait for a receiver whose socket buffer is full.
constexpr int SendTimeoutSeconds = 2;

QByteArray encodeRecord(uint32_t msg, int64_t wParam, int64_t lParam, uint64_t seq) {
    QByteArray rec(RecordSize, '\0');
    char* p = rec.data();
    qToLittleEndian<quint32>(msg, p);
    qToLittleEndian<qint64>(wParam, p + 4);
    qToLittleEndian<qint64>(lParam, p + 12);
    qToLittleEndian<quint64>(seq, p + 20);
    return rec;
}

// The address of a socket file; false (errno set) when the path does not fit.
bool addressOf(const QByteArray& path, sockaddr_un& addr) {
    addr = sockaddr_un{};
    addr.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(addr.sun_path)) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Connects to the handle's socket; -1 with errno set when nobody accepts there.
int connectTo(quint64 handle, int extraType) {
    sockaddr_un addr;
    if (!addressOf(QFile::encodeName(InstanceChannel::SocketPath(handle)), addr)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | extraType, 0);
    if (fd < 0) return -1;
    timeval timeout{SendTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    int rc;
    do {
        rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

bool sendRecord(int fd, const QByteArray& rec) {
    ssize_t n;
    do {
        n = ::send(fd, rec.constData(), size_t(rec.size()), MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n == rec.size();
}

}  // namespace

InstanceChannel::InstanceChannel(quint64 handle, QObject* parent)
    : QObject(parent), handle_(handle), acceptedUid_(::geteuid()) {}

InstanceChannel::~InstanceChannel() {
    for (int fd : std::as_const(outgoing_)) ::close(fd);
    const QList<int> accepted = incoming_.keys();
    for (int fd : accepted) closeIncoming(fd);
    if (listenFd_ >= 0) {
        delete listenNotifier_;
        ::close(listenFd_);
        ::unlink(listenPath_.constData());   // the handle is no longer alive
    }
}

quint64 InstanceChannel::OwnHandle() { return quint64(QCoreApplication::applicationPid()); }

QString InstanceChannel::SocketPath(quint64 handle) {
    return PrivateDir(RuntimeDir()) + QLatin1Char('/') + ProgramIdentity().InternalName + QLatin1Char('-') +
           QString::number(handle) + QStringLiteral(".sock");
}

bool InstanceChannel::Exists(quint64 handle) {
    // Non-blocking: a full backlog (EAGAIN) still means someone listens there.
    const int fd = connectTo(handle, SOCK_NONBLOCK);
    if (fd < 0) return errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return true;
}

std::optional<uid_t> InstanceChannel::PeerUid(int socketFd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (socketFd < 0 || ::getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return std::nullopt;
    return cred.uid;
}

bool InstanceChannel::Listen() {
    if (listenFd_ >= 0) return true;
    if (Exists(handle_)) return false;
    const QByteArray path = QFile::encodeName(SocketPath(handle_));
    sockaddr_un addr;
    if (!addressOf(path, addr)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    ::unlink(path.constData());   // a dead instance's socket file
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return false;
    }
    // The socket lies in the user's private folder; its file gives no one else any right either.
    if (::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 50) != 0) {
        ::close(fd);
        ::unlink(path.constData());
        return false;
    }
    listenFd_ = fd;
    listenPath_ = path;
    listenNotifier_ = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(listenNotifier_, &QSocketNotifier::activated, this, &InstanceChannel::acceptConnections);
    return true;
}

bool InstanceChannel::Post(quint64 target, uint32_t msg, int64_t wParam, int64_t lParam, uint64_t seq) {
    if (target == handle_) {
        // Through the own event loop, never through the own socket: a burst of posts to oneself
        // would otherwise fill a buffer that only this same thread empties.
        if (listenFd_ < 0) return false;
        QMetaObject::invokeMethod(
            this, [this, msg, wParam, lParam, seq] { emit Received(msg, wParam, lParam, seq); },
            Qt::QueuedConnection);
        return true;
    }
    const QByteArray rec = encodeRecord(msg, wParam, lParam, seq);
    // A kept connection whose peer has gone fails at once (EPIPE): connect again once.
    if (int fd = outgoing_.value(target, -1); fd >= 0) {
        if (sendRecord(fd, rec)) return true;
        dropConnection(target);
    }
    const int fd = connectTo(target, 0);
    if (fd < 0) return false;
    if (!sendRecord(fd, rec)) {
        ::close(fd);
        return false;
    }
    outgoing_.insert(target, fd);
    return true;
}

void InstanceChannel::dropConnection(quint64 target) {
    const int fd = outgoing_.take(target);
    ::close(fd);
}

void InstanceChannel::acceptConnections() {
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return;   // none pending (EAGAIN), or a connection that went before it was taken
        }
        if (PeerUid(fd) != acceptedUid_) {
            // Another user's process: nothing it sends is read.
            ::close(fd);
            continue;
        }
        auto* notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, fd] { readRecords(fd); });
        incoming_.insert(fd, Incoming{notifier, QByteArray()});
        readRecords(fd);
    }
}

void InstanceChannel::readRecords(int fd) {
    auto it = incoming_.find(fd);
    if (it == incoming_.end()) return;
    QByteArray& pending = it->pending;
    bool ended = false;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            pending.append(buf, qsizetype(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    // Each record is handed on from the event loop, not from inside this read: a handler that waits
    // for a further message (a nested event loop) would otherwise read this same connection again
    // while its buffer is still being taken apart here.
    qsizetype at = 0;
    for (; pending.size() - at >= RecordSize; at += RecordSize) {
        const char* p = pending.constData() + at;
        const quint32 msg = qFromLittleEndian<quint32>(p);
        const qint64 wParam = qFromLittleEndian<qint64>(p + 4), lParam = qFromLittleEndian<qint64>(p + 12);
        const quint64 seq = qFromLittleEndian<quint64>(p + 20);
        QMetaObject::invokeMethod(
            this, [this, msg, wParam, lParam, seq] { emit Received(msg, wParam, lParam, seq); },
            Qt::QueuedConnection);
    }
    pending.remove(0, at);
    if (ended) closeIncoming(fd);
}

void InstanceChannel::closeIncoming(int fd) {
    const Incoming conn = incoming_.take(fd);
    // The notifier goes before its socket; it may be the one whose signal is being handled.
    conn.notifier->setEnabled(false);
    conn.notifier->deleteLater();
    ::close(fd);
}

}  // namespace plat
