// Messages between running instances of the program: each instance listens on a local socket named
// from the program's internal name and its numeric handle, in the user's private runtime folder.
// A post writes one fixed record and returns at once; the receiver emits it from its event loop.
// Invariant: a handle counts as alive only while something accepts connections on its socket.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <sys/types.h>

class QLocalServer;
class QLocalSocket;

namespace plat {

// The private request asking an instance to bring its own window to the front (wParam and lParam
// unused); it lies outside the program's own message numbers 0x7400 to 0x7424.
constexpr uint32_t RaiseWindowRequest = 0x7480;
static_assert(RaiseWindowRequest < 0x7400 || RaiseWindowRequest > 0x7424);
// The private request asking whether the instance's main window is minimised: the answer's wParam is
// 1 when it is, 0 when not.
constexpr uint32_t WindowStateRequest = 0x7481;
static_assert(WindowStateRequest < 0x7400 || WindowStateRequest > 0x7424);

class InstanceChannel : public QObject {
    Q_OBJECT
public:
    // A channel for the instance with that handle (the process id unless given); not yet listening.
    explicit InstanceChannel(quint64 handle = OwnHandle(), QObject* parent = nullptr);
    ~InstanceChannel() override;

    // Starts listening on the handle's socket (replacing a dead instance's leftover socket file);
    // false when it cannot, or when a live instance already answers on that handle.
    bool Listen();
    // This instance's handle.
    quint64 Handle() const { return handle_; }
    // Sends (msg, wParam, lParam, seq) to the instance `target`, returning at once; false when the
    // target does not exist or refuses the message. Posts from one channel to one target keep
    // their order. Posting to the own handle goes through this channel's event loop as well.
    bool Post(quint64 target, uint32_t msg, int64_t wParam, int64_t lParam, uint64_t seq = 0);

    // True while an instance listens on that handle's socket (false for a dead or unused handle).
    static bool Exists(quint64 handle);
    // The handle of this process: its process id.
    static quint64 OwnHandle();
    // The socket of the instance with that handle.
    static QString SocketPath(quint64 handle);
    // The user id of the process at the other end of a connected local socket; nothing when unknown.
    static std::optional<uid_t> PeerUid(int socketFd);
    // Accepts messages only from processes of this user (the own effective user unless changed).
    void SetAcceptedUid(uid_t uid) { acceptedUid_ = uid; }

signals:
    // A message arrived (emitted from the event loop, in the order each sender posted).
    void Received(quint32 msg, qint64 wParam, qint64 lParam, quint64 seq);

private:
    void acceptConnections();
    void readRecords(QLocalSocket* socket);
    void dropConnection(quint64 target);

    quint64 handle_;
    uid_t acceptedUid_;
    QLocalServer* server_;
    QHash<quint64, int> outgoing_;   // target handle -> connected socket
};

}  // namespace plat
