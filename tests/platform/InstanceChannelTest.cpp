/*
 * Exercises the messages that program instances send each other over Unix sockets, each instance
 * being addressed by a numeric handle. One peer is a child process with its own event loop, other
 * channels share this process, and one test writes raw bytes to the socket to pin the record
 * layout. Arrivals are reported through a Qt signal while events are pumped, so tests post first
 * and then pump until an Inbox holds enough or time runs out. A channel can be posted to only
 * after its Listen has succeeded.
 */
#include "InstanceChannel.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <vector>

using plat::InstanceChannel;

namespace {

constexpr quint32 AskDouble = 0x7401, Answer = 0x7400, Quit = 0x7402;

struct Message {
    quint32 msg;
    qint64 wParam, lParam;
    quint64 seq;
    // Compares all four fields, so a single EXPECT_EQ on a message or a vector of them also covers
    // the sequence number.
    bool operator==(const Message&) const = default;
};

// Records what a channel receives.
struct Inbox {
    std::vector<Message> got;
    explicit Inbox(InstanceChannel& ch) {
        // The lambda keeps the address of this Inbox and the connection lasts as long as the
        // channel, so an Inbox must stay where it was made and outlive any pumping for that
        // channel.
        QObject::connect(&ch, &InstanceChannel::Received, [this](quint32 m, qint64 w, qint64 l, quint64 s) {
            got.push_back({m, w, l, s});
        });
    }
};

// Pumps events until cond holds or timeoutMs passed; returns cond.
bool pumpUntil(const std::function<bool()>& cond, int timeoutMs = 10000) {
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more after the loop, so a condition met by the last round of events counts even
    // if the time is up by then.
    return cond();
}

}  // namespace

// An instance that answers AskDouble with Answer (wParam doubled, the request number in lParam,
// the sequence echoed) to the handle in lParam, and ends on Quit.
MRZA_CHILD_ROLE(ChannelAnswerer) {
    InstanceChannel ch;
    if (!ch.Listen()) return 2;
    QObject::connect(&ch, &InstanceChannel::Received, [&ch](quint32 m, qint64 w, qint64 l, quint64 s) {
        if (m == AskDouble) ch.Post(quint64(l), Answer, w * 2, m, s);
        if (m == Quit) QCoreApplication::exit(0);
    });
    // Printed only once Listen has succeeded, so a parent that has seen the line can post without
    // a race.
    std::printf("ready\n");
    return QCoreApplication::exec();
}

TEST(InstanceChannel, PostsAreAnsweredBetweenTwoProcesses) {
    InstanceChannel me;
    ASSERT_TRUE(me.Listen());
    Inbox inbox(me);
    testsupport::ChildProcess peer("ChannelAnswerer");
    ASSERT_TRUE(peer.WaitForLine("ready"));
    // A channel made without a handle listens under its process id, which is how the parent can
    // address the child.
    const quint64 peerHandle = quint64(peer.Pid());

    EXPECT_TRUE(InstanceChannel::Exists(peerHandle));
    ASSERT_TRUE(me.Post(peerHandle, AskDouble, 21, qint64(me.Handle()), 77));
    // A negative wParam and the largest sequence number show that the sign and all 64 bits survive
    // both directions: -4 comes back as -8.
    ASSERT_TRUE(me.Post(peerHandle, AskDouble, -4, qint64(me.Handle()), 0xFFFFFFFFFFFFFFFFull));
    ASSERT_TRUE(pumpUntil([&] { return inbox.got.size() >= 2; }));
    EXPECT_EQ(inbox.got[0], (Message{Answer, 42, AskDouble, 77}));
    EXPECT_EQ(inbox.got[1], (Message{Answer, -8, AskDouble, 0xFFFFFFFFFFFFFFFFull}));

    ASSERT_TRUE(me.Post(peerHandle, Quit, 0, 0));
    // Waiting for the exit first keeps the next two checks from racing with a child that is still
    // shutting down.
    EXPECT_EQ(peer.Wait(), 0);
    EXPECT_FALSE(InstanceChannel::Exists(peerHandle));   // a closed channel leaves no live socket
    EXPECT_FALSE(me.Post(peerHandle, AskDouble, 1, qint64(me.Handle())));
}

TEST(InstanceChannel, ExistsOnlyWhileSomethingListens) {
    testsupport::ChildProcess peer("ChannelAnswerer");
    ASSERT_TRUE(peer.WaitForLine("ready"));
    const quint64 peerHandle = quint64(peer.Pid());
    EXPECT_TRUE(InstanceChannel::Exists(peerHandle));

    // A killed process runs no clean-up, so its socket file stays on disk. Exists therefore has to
    // go by whether something listens, not by whether the file is there.
    peer.Kill();
    EXPECT_TRUE(QFileInfo::exists(InstanceChannel::SocketPath(peerHandle)));   // stale, not alive
    EXPECT_FALSE(InstanceChannel::Exists(peerHandle));
    EXPECT_FALSE(InstanceChannel::Exists(0x7FFFFFF0));   // never used

    InstanceChannel me(0x7FFFFFF1);
    EXPECT_FALSE(me.Post(peerHandle, AskDouble, 1, 2));
    // A later instance with the dead one's handle takes the leftover socket over.
    InstanceChannel successor(peerHandle);
    EXPECT_TRUE(successor.Listen());
    EXPECT_TRUE(InstanceChannel::Exists(peerHandle));
    InstanceChannel twin(peerHandle);
    EXPECT_FALSE(twin.Listen());   // a live instance keeps its handle
}

TEST(InstanceChannel, ChannelsInOneProcessAndPostsToOneself) {
    InstanceChannel a(1001), b(1002);
    ASSERT_TRUE(a.Listen());
    ASSERT_TRUE(b.Listen());
    Inbox inA(a), inB(b);
    for (quint64 seq = 1; seq <= 50; ++seq) ASSERT_TRUE(a.Post(1002, 0x7410, qint64(seq), 1001, seq));
    ASSERT_TRUE(b.Post(1002, plat::RaiseWindowRequest, 0, 0));
    ASSERT_TRUE(a.Post(1001, 0x7411, 5, 6, 7));
    ASSERT_TRUE(pumpUntil([&] { return inB.got.size() >= 51 && inA.got.size() >= 1; }));
    std::vector<Message> fromA(inB.got.begin(), inB.got.end());
    // Only the order within one sender's posts is checked, so the message b sent to itself is
    // taken out here and counted separately below. It is also why the wait above is for 51
    // messages.
    std::erase_if(fromA, [](const Message& m) { return m.msg != 0x7410; });
    ASSERT_EQ(fromA.size(), 50u);
    for (quint64 i = 0; i < 50; ++i) EXPECT_EQ(fromA[i].seq, i + 1);   // one sender's posts keep order
    EXPECT_EQ(std::count(inB.got.begin(), inB.got.end(), Message{plat::RaiseWindowRequest, 0, 0, 0}), 1);
    EXPECT_EQ(inA.got, (std::vector<Message>{{0x7411, 5, 6, 7}}));

    InstanceChannel notListening(1003);
    // Posting to one's own handle needs a listener like any other post.
    EXPECT_FALSE(notListening.Post(1003, 0x7411, 0, 0));
}

TEST(InstanceChannel, MessagesOfAnotherUserAreDropped) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // Both ends of the pair were made by this process, so the peer's user is the current one.
    EXPECT_EQ(InstanceChannel::PeerUid(pair[0]), ::geteuid());
    ::close(pair[0]);
    ::close(pair[1]);
    // An empty result keeps a failed lookup distinct from uid 0, which is a real user.
    EXPECT_FALSE(InstanceChannel::PeerUid(-1).has_value());

    // The sender never calls Listen: that is needed for receiving, not for posting.
    InstanceChannel sender(2001), receiver(2002);
    ASSERT_TRUE(receiver.Listen());
    Inbox inbox(receiver);
    receiver.SetAcceptedUid(::geteuid() + 1);   // as if the sender were a stranger
    // The result of this post is left open. What counts is that nothing reaches the inbox.
    sender.Post(2002, 0x7405, 1, 2);
    // A condition that is never true turns pumpUntil into a fixed wait, which gives an unwanted
    // message time to show up.
    pumpUntil([] { return false; }, 300);
    EXPECT_TRUE(inbox.got.empty());

    receiver.SetAcceptedUid(::geteuid());
    ASSERT_TRUE(sender.Post(2002, 0x7405, 3, 4));   // the dropped connection is made anew
    ASSERT_TRUE(pumpUntil([&] { return !inbox.got.empty(); }));
    EXPECT_EQ(inbox.got, (std::vector<Message>{{0x7405, 3, 4, 0}}));
}

TEST(InstanceChannel, RecordsSplitAcrossWritesArriveWholeAndACutRecordIsDropped) {
    InstanceChannel receiver(2101);
    ASSERT_TRUE(receiver.Listen());
    Inbox inbox(receiver);
    // Connects without the channel class, so the test controls how the bytes are split. The
    // connect returns although this thread is not pumping events, because the kernel queues it on
    // the listening socket.
    auto rawPeer = [] {
        const QByteArray path = QFile::encodeName(InstanceChannel::SocketPath(2101));
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
        return fd;
    };
    // msg, wParam, lParam, seq, little-endian: two records, the first sent in two pieces.
    QByteArray two;
    for (quint32 m : {0x7406u, 0x7407u}) {
        // A record is 4 + 8 + 8 + 8 = 28 bytes without padding, with fields at offsets 0, 4, 12
        // and 20. The negative wParam and the lParam shifted beyond 32 bits would expose a lost
        // sign or a narrowed field.
        char rec[28];
        qToLittleEndian<quint32>(m, rec);
        qToLittleEndian<qint64>(-int64_t(m), rec + 4);
        qToLittleEndian<qint64>(int64_t(m) << 33, rec + 12);
        qToLittleEndian<quint64>(m + 1, rec + 20);
        two.append(rec, 28);
    }
    const int fd = rawPeer();
    // Ten bytes end inside wParam. The second send then carries the other 18 bytes plus the whole
    // next record, so one read may finish a record and begin another.
    ASSERT_EQ(::send(fd, two.constData(), 10, 0), 10);
    pumpUntil([] { return false; }, 200);
    EXPECT_TRUE(inbox.got.empty());
    ASSERT_EQ(::send(fd, two.constData() + 10, size_t(two.size() - 10), 0), two.size() - 10);
    ASSERT_TRUE(pumpUntil([&] { return inbox.got.size() >= 2; }));
    EXPECT_EQ(inbox.got, (std::vector<Message>{{0x7406, -0x7406, qint64(0x7406) << 33, 0x7407},
                                               {0x7407, -0x7407, qint64(0x7407) << 33, 0x7408}}));
    // A peer that goes away in the middle of a record leaves nothing half read behind.
    ::send(fd, two.constData(), 27, 0);
    ::close(fd);
    pumpUntil([] { return false; }, 200);
    EXPECT_EQ(inbox.got.size(), 2u);
    const int again = rawPeer();
    // Had the 27 bytes of the closed connection been kept, the first byte sent here would complete
    // them into a false record, and this one would arrive shifted.
    ASSERT_EQ(::send(again, two.constData() + 28, 28, 0), 28);
    ASSERT_TRUE(pumpUntil([&] { return inbox.got.size() >= 3; }));
    EXPECT_EQ(inbox.got.back(), (Message{0x7407, -0x7407, qint64(0x7407) << 33, 0x7408}));
    ::close(again);
}
