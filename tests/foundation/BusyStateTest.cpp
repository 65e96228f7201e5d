/*
 * Tests requests between program instances and the busy state that goes with them. A child process
 * runs post_peer, and the tests post to it through Post_Msg over their own channel, which
 * OwnChannel installs in the shared MirezaDatas(); the child must have printed "ready" before the
 * first post. The remaining tests need no peer: they check the busy message, the values for the
 * current part, and the number of parts chosen by the keys held.
 */
#include "foundation/Mireza_Datas.h"
#include "Mireza_Utils.h"

#include "InstanceChannel.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "Tuning.h"

#include <QApplication>
#include <QEventLoop>
#include <cstdio>
#include <gtest/gtest.h>

using testsupport::ChildProcess;

namespace {
// Requests the peer tells apart; answers to them travel as message 0x7400.
constexpr uint32_t kAsk = 0x7401, kNested = 0x7402, kInner = 0x7403, kSilent = 0x7410, kQuit = 0x7411;

// This test's instance channel, made the program's channel for the test.
struct OwnChannel {
    plat::InstanceChannel channel;
    OwnChannel() {
        EXPECT_TRUE(channel.Listen());
        MirezaDatas().AppChannel = &channel;
    }
    // The body runs before the channel member is destroyed, so AppChannel never points at a dead
    // channel.
    ~OwnChannel() { MirezaDatas().AppChannel = nullptr; }
};
}  // namespace

// A peer instance: answers kAsk and kInner with wParam * 2; answers kNested with 42 only after its
// own request back to the sender was answered; ends without answering on kQuit; never answers kSilent.
MRZA_CHILD_ROLE(post_peer) {
    plat::InstanceChannel channel;
    if (!channel.Listen()) return 2;
    // Kept outside the handler because the answer to kNested is sent in a later call than the one
    // that received the request.
    quint64 outerSender = 0, outerSeq = 0;
    const uint64_t ownSeq = 100;
    QObject::connect(&channel, &plat::InstanceChannel::Received,
                     [&](quint32 msg, qint64 w, qint64 l, quint64 seq) {
                         // In a request, l carries the sender's handle. In an answer, w is the
                         // result, l the request being answered and seq that request's number, so
                         // sender means nothing there.
                         const quint64 sender = quint64(l);
                         if (msg == kAsk || msg == kInner) channel.Post(sender, 0x7400, w * 2, msg, seq);
                         // Asks the sender a request of its own first and answers once that is answered.
                         if (msg == kNested) {
                             outerSender = sender;
                             outerSeq = seq;
                             channel.Post(sender, kNested, 0, qint64(channel.Handle()), ownSeq);
                         }
                         // Matching on ownSeq makes sure that only the answer to the peer's own
                         // request releases the 42.
                         if (msg == 0x7400 && seq == ownSeq) channel.Post(outerSender, 0x7400, 42, kNested, outerSeq);
                         if (msg == kQuit) QCoreApplication::exit(0);
                     });
    // Printed only once the channel listens, since the parent starts posting after this line.
    std::printf("ready\n");
    return QCoreApplication::exec();
}

TEST(BusyState, PostMsgAnsweredRefusedByADeadPeerAndNested) {
    OwnChannel own;
    ChildProcess peer("post_peer");
    ASSERT_TRUE(peer.WaitForLine("ready"));
    // The process id serves as the peer's handle.
    const quint64 peerHandle = quint64(peer.Pid());
    EXPECT_TRUE(WindowExists(peerHandle));

    int64_t answer = 0;
    EXPECT_TRUE(Post_Msg(peerHandle, kAsk, 21, &answer));
    EXPECT_EQ(answer, 42);
    EXPECT_FALSE(MirezaDatas().WMUserProcessing);

    // Nested: while this instance waits, the peer asks it something; the handler asks the peer in turn.
    int64_t inner = 0;
    bool busyAfterInner = false;
    // Order of the nested exchange: the test posts kNested, the peer posts kNested back, this
    // handler posts kInner with 5 and gets 10, then answers the peer with 1, and only then does
    // the peer answer the outer request with 42.
    QObject::connect(&own.channel, &plat::InstanceChannel::Received,
                     [&](quint32 msg, qint64, qint64 l, quint64 seq) {
                         // Answers arrive on this channel as well and must pass by untouched.
                         if (msg != kNested) return;
                         EXPECT_TRUE(Post_Msg(quint64(l), kInner, 5, &inner));
                         // The inner wait must not simply clear the flag when it ends, or the
                         // program would look idle while the outer request is still open.
                         busyAfterInner = MirezaDatas().WMUserProcessing;  // the outer wait still runs
                         own.channel.Post(quint64(l), 0x7400, 1, kNested, seq);
                     });
    // Cleared because it still holds 42 from the first request, the very value expected again
    // below.
    answer = 0;
    EXPECT_TRUE(Post_Msg(peerHandle, kNested, 0, &answer));
    EXPECT_EQ(inner, 10);
    EXPECT_EQ(answer, 42);
    EXPECT_TRUE(busyAfterInner);
    EXPECT_FALSE(MirezaDatas().WMUserProcessing);

    // A peer that ends before answering ends the wait; a post to a handle nobody holds fails at once.
    EXPECT_FALSE(Post_Msg(peerHandle, kQuit, 0, &answer));
    // The process must be gone before its handle is tested.
    peer.Wait();
    EXPECT_FALSE(WindowExists(peerHandle));
    EXPECT_FALSE(Post_Msg(peerHandle, kAsk, 1, &answer));
    EXPECT_FALSE(MirezaDatas().WMUserProcessing);
}

TEST(BusyState, LongWaitOffersToStop) {
    plat::ScopedTuning tuning;
    // Shortens the wait before the question; it runs twice here, as the first reply is No.
    plat::Tuned().PostMsgAskAfterMs = 150;
    OwnChannel own;
    ChildProcess peer("post_peer");
    ASSERT_TRUE(peer.WaitForLine("ready"));
    ScriptedResponder responder;
    responder.Answer({mrNo, mrYes});  // wait once more, then stop
    int64_t answer = -1;
    EXPECT_FALSE(Post_Msg(quint64(peer.Pid()), kSilent, 0, &answer));
    // A wait given up leaves the caller's variable as it was.
    EXPECT_EQ(answer, -1);
    ASSERT_EQ(responder.Shown.size(), 2u);
    EXPECT_TRUE(responder.Shown[0].Text.contains("応答を待つのをやめますか？"));
    // Without the instance's channel nothing can be posted.
    MirezaDatas().AppChannel = nullptr;
    // The peer is still running, so it is the missing channel that makes this post fail.
    EXPECT_FALSE(Post_Msg(quint64(peer.Pid()), kAsk, 1, &answer));
}

TEST(BusyState, BusyCheckAndCurrentOpenValues) {
    auto& d = MirezaDatas();
    ScriptedResponder responder;
    d.AppNumber = 3;
    EXPECT_FALSE(IsAppWorking());
    {
        // For its scope this raises AppWorking and sets the wait cursor; both are undone at the
        // closing brace.
        TWorkingCursor working;
        EXPECT_TRUE(d.AppWorking);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // While this flag is set, IsAppWorking reports idle and shows no message, even though
        // AppWorking stands.
        d.SearchDialogReturning = true;
        EXPECT_FALSE(IsAppWorking());
        EXPECT_TRUE(responder.Shown.empty());
        d.SearchDialogReturning = false;
        EXPECT_TRUE(IsAppWorking());
    }
    EXPECT_FALSE(d.AppWorking);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_TRUE(responder.LastText().startsWith("このミレザエディタ No.3 はただ今、作業中です。\r\n\r\n"));
    EXPECT_TRUE(responder.LastText().endsWith("速やかに、このダイアログボックスを閉じて、作業を再開してください。"));
    // This flag alone is enough to count as busy, without AppWorking.
    d.WMUserProcessing = true;
    EXPECT_TRUE(IsAppWorking());
    // MirezaDatas() outlives the test, so the values are put back by hand.
    d.WMUserProcessing = false;
    d.AppNumber = 0;

    d.CurrentPartUseFileName = "x";
    d.CurrentPartReadSize = 10;
    d.CurrentPartLineEndCodeSet = 111;
    d.AlwaysUseStrMassLength = 4096;
    // Resets the values of the current part and takes the character number from
    // AlwaysUseStrMassLength, here 4096. The line-end code set is left alone, so 111 survives.
    Initialize_CurrentPartInfo();
    EXPECT_EQ(d.CurrentPartUseFileName, "");
    EXPECT_EQ(d.CurrentPartReadSize, -1);
    EXPECT_EQ(d.CurrentPartCtrlCodeSet, 3);
    EXPECT_EQ(d.CurrentPartWF_CharNum, 4096);
    EXPECT_EQ(d.CurrentPartLineEndCodeSet, 111);

    d.AlwaysUseWorkFileCharCodeType = 1;
    // Sets the code type to 2, turns UTF-8 on and raises both priority flags, while the former
    // type 1 is kept aside for the restore.
    SaveTempWorkFileCharCodeInfo(2, true);
    EXPECT_EQ(d.AlwaysUseWorkFileCharCodeType, 2);
    EXPECT_TRUE(d.WorkFileCharCodeType_Priority && d.AlwaysUseWorkFileEncodeUTF8 && d.WorkFileEncodeUTF8_Priority);
    RestoreTempWorkFileCharCodeInfo();
    EXPECT_EQ(d.AlwaysUseWorkFileCharCodeType, 1);
    EXPECT_FALSE(d.WorkFileCharCodeType_Priority || d.AlwaysUseWorkFileEncodeUTF8);
}

TEST(BusyState, PartsMovedByTheKeysHeld) {
    struct Row {
        Qt::KeyboardModifiers keys;
        Qt::MouseButtons buttons;
        int parts;
    } rows[] = {
        {Qt::NoModifier, Qt::NoButton, 1},
        {Qt::ShiftModifier, Qt::NoButton, 2},
        {Qt::ControlModifier, Qt::NoButton, 10},
        {Qt::AltModifier, Qt::NoButton, 100},
        {Qt::ShiftModifier | Qt::ControlModifier, Qt::NoButton, 500},
        {Qt::AltModifier | Qt::ControlModifier, Qt::NoButton, 1000},
        {Qt::ShiftModifier | Qt::AltModifier, Qt::NoButton, 5000},
        {Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier, Qt::NoButton, 10000},
        {Qt::ControlModifier, Qt::LeftButton, 1},
        {Qt::ControlModifier | Qt::MetaModifier, Qt::NoButton, 1},
    };
    // Combinations have values of their own rather than sums: Shift gives 2 and Control 10, but
    // together 500. A held mouse button or an added Meta key brings the result back to 1.
    for (const Row& r : rows) EXPECT_EQ(GetOpenFilePartNumFrom(r.keys, r.buttons), r.parts) << r.parts;
}
