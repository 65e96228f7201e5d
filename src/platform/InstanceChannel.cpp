#include "InstanceChannel.h"

#include "Places.h"
#include "ProgramIdentity.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QtEndian>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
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

// Connects to the handle's socket; -1 with errno set when nobody accepts there.
int connectTo(quint64 handle, int extraType) {
    const QByteArray path = QFile::encodeName(InstanceChannel::SocketPath(handle));
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(addr.sun_path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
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
    : QObject(parent), handle_(handle), acceptedUid_(::geteuid()), server_(new QLocalServer(this)) {
    connect(server_, &QLocalServer::newConnection, this, &InstanceChannel::acceptConnections);
}

InstanceChannel::~InstanceChannel() {
    for (int fd : std::as_const(outgoing_)) ::close(fd);
    server_->close();   // removes the socket file: the handle is no longer alive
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
    if (server_->isListening()) return true;
    if (Exists(handle_)) return false;
    const QString path = SocketPath(handle_);
    QLocalServer::removeServer(path);   // a dead instance's socket file
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    return server_->listen(path);
}

bool InstanceChannel::Post(quint64 target, uint32_t msg, int64_t wParam, int64_t lParam, uint64_t seq) {
    if (target == handle_) {
        // Through the own event loop, never through the own socket: a burst of posts to oneself
        // would otherwise fill a buffer that only this same thread empties.
        if (!server_->isListening()) return false;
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
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (PeerUid(int(socket->socketDescriptor())) != acceptedUid_) {
            // Another user's process: nothing it sends is read.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRecords(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readRecords(socket);
    }
}

void InstanceChannel::readRecords(QLocalSocket* socket) {
    // Each record is handed on from the event loop, not from inside this read: a handler that waits
    // for a further message on the same connection (a nested wait) needs the socket to signal again,
    // which it never does while its own readyRead is still being handled.
    while (socket->bytesAvailable() >= RecordSize) {
        const QByteArray rec = socket->read(RecordSize);
        const char* p = rec.constData();
        const quint32 msg = qFromLittleEndian<quint32>(p);
        const qint64 wParam = qFromLittleEndian<qint64>(p + 4), lParam = qFromLittleEndian<qint64>(p + 12);
        const quint64 seq = qFromLittleEndian<quint64>(p + 20);
        QMetaObject::invokeMethod(
            this, [this, msg, wParam, lParam, seq] { emit Received(msg, wParam, lParam, seq); },
            Qt::QueuedConnection);
    }
}

}  // namespace plat
