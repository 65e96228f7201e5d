// The instances' blackboard `Work`: numbering, the instance tables, locks and slots, played by real
// processes of this test program on one shared home, each with its own channel and registry object.
#include "Mireza_Regis.h"

#include "InstanceChannel.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Utils.h"
#include "NamedMutex.h"
#include "ProgramIdentity.h"
#include "Registry.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {
using plat::Registry;

// Root of the keys that running instances share. It is built from the internal name, as the mutex
// names are, and the tests read it directly to check what the program's own functions stored.
QString workRoot() {
    return QStringLiteral("Software\\") + ProgramIdentity().InternalName + QStringLiteral("\\Work");
}
QString workKey(const QString& sub) {
    return workRoot() + u'\\' + sub;
}
// A missing key or value reads as 0, so a table row that expects 0 also covers the case where the
// whole key is gone.
int32_t workInteger(const QString& sub, const QString& name) {
    return Registry::ReadInteger(workKey(sub), name).value_or(0);
}
QString workText(const QString& sub, const QString& name) {
    return Registry::ReadString(workKey(sub), name).value_or(QString());
}

// Requests by which a test drives its instances (outside the program's own numbers).
constexpr uint32_t kLeave = 0x7490;    // unregister and end
constexpr uint32_t kCount = 0x7491;    // print "count <n> <dead found>"
constexpr uint32_t kActivate = 0x7492; // the activation's renumbering; print "activated <number>"
constexpr uint32_t kRace = 0x7493;     // wParam: wall-clock start (ms); take the race locks
// The request that enables or disables the commands across instances.
constexpr uint32_t kAppMenuItemEnabled = 0x740F;

// One running instance as start-up makes it: under the start-up mutex, the first one when nobody
// else holds "Mutex_"; registered until Leave.
class TTestInstance {
  public:
    // Registers in a fixed order: the channel listens first, because its handle is what the tables
    // store, then the number is prepared and RegisOpen enters this instance. The start-up mutex is
    // held until RegisOpen has assigned the number; two instances starting together could
    // otherwise number themselves at the same moment.
    TTestInstance()
        : opening_(QStringLiteral("Opening_") + ProgramIdentity().InternalName),
          app_(QStringLiteral("Mutex_") + ProgramIdentity().InternalName) {
        if (!channel.Listen()) qFatal("the instance channel does not listen");
        MirezaDatas().AppChannel = &channel;
        opening_.Take();
        // The exclusive try succeeds only while no other instance holds the mutex, which is how
        // the first instance is recognised.
        const bool first = app_.TryTake();
        // Held shared from here on, so several instances can hold it at once while the exclusive
        // try of a later one fails.
        app_.TakeShared();
        // RegisOpen starts from this value: with 0 it clears what is left in `Work` and becomes
        // number 1, with -1 it joins the running instances and takes the next number.
        MirezaDatas().AppNumber = first ? 0 : -1;
        RegisOpen();
        opening_.Release();
    }
    // Leave must run while the channel still exists and AppChannel points to it. Both globals are
    // then reset, because later tests in this process use the same MirezaDatas and the channel is
    // about to be destroyed.
    ~TTestInstance() {
        Leave();
        MirezaDatas().AppChannel = nullptr;
        MirezaDatas().AppNumber = 0;
    }
    void Leave() {
        // RegisClose frees the registry object, so a second call ends here. That happens when a
        // child was told to leave and its instance is destroyed afterwards.
        if (!AppRegistry()) return;
        // Instances that leave at the same time take turns, since RegisClose changes the minimum,
        // the maximum and the tables they share.
        plat::NamedMutex terminating(QStringLiteral("Terminating_") + ProgramIdentity().InternalName);
        terminating.Take();
        RegisClose();
        // Given up only after unregistering. An instance that starts before this still sees
        // another one running and does not clear `Work`.
        app_.Release();
    }
    quint64 Handle() const { return channel.Handle(); }

    plat::InstanceChannel channel;

  private:
    plat::NamedMutex opening_, app_;
};

// Tries to lock the same sequence of file names as the other instance and notes one character for
// each round. IsFileUsing returns true when it refuses, so "0" is a lost round and "1" a won one;
// "0110" means rounds 1 and 2 were won. The file name carries the process id, which lets the test
// find the result of each child.
void takeRaceLocks(int rounds) {
    QString wins;
    for (int i = 0; i < rounds; ++i)
        wins += IsFileUsing(QStringLiteral("/race/%1.txt").arg(i), true) ? u'0' : u'1';
    QFile out(testsupport::PathInHome(QStringLiteral("race-%1.txt").arg(QCoreApplication::applicationPid())));
    if (out.open(QIODevice::WriteOnly)) out.write(wins.toLatin1());
}
} // namespace

// An instance that prints its number, then answers the test's requests until told to leave.
MRZA_CHILD_ROLE(RegisInstance) {
    // Takes the notices that refused locks bring up, so a child does not stop at a box during the
    // race.
    ScriptedResponder responder;
    TTestInstance instance;
    // The two recorded handles differ from the channel's handle and from each other, so an answer
    // shows which of them was used: 1 for the main window, 2 for the active one.
    RegisWrite_AppMainHandle(instance.Handle() + 1);
    RegisWrite_Active(instance.Handle() + 2);
    QObject::connect(&instance.channel, &plat::InstanceChannel::Received,
                     [&](quint32 msg, qint64 wParam, qint64 lParam, quint64 seq) {
                         auto& d = MirezaDatas();
                         if (msg == kLeave) {
                             // Unregisters before the line is printed, so the test can look at the
                             // tables as soon as it has read "left".
                             instance.Leave();
                             std::printf("left\n");
                             QCoreApplication::exit(0);
                         } else if (msg == kCount) {
                             // Counted in a statement of its own, because the count sets the flag
                             // printed next to it and the order in which call arguments are
                             // evaluated is not fixed.
                             const int n = GetAppCount();
                             std::printf("count %d %d\n", n, d.IsEditorError ? 1 : 0);
                         } else if (msg == kActivate) {
                             // Number 1 has nothing to change, and a higher number is given up
                             // only when the count finds no other instance.
                             if (d.AppNumber > 1 && GetAppCount() == 1) ResetAppNumber();
                             std::printf("activated %d\n", d.AppNumber);
                         } else if (msg == kRace) {
                             // Both racing children get the same start time and sleep for what is
                             // left of it. If the time has already passed, the child starts at
                             // once.
                             const qint64 wait = wParam - QDateTime::currentMSecsSinceEpoch();
                             if (wait > 0) QThread::msleep(static_cast<unsigned long>(wait));
                             // Without a start argument this is 0 rounds, so the other tests can
                             // start the role without one.
                             takeRaceLocks(args.value(0).toInt());
                             std::printf("raced\n");
                         } else if (msg == kAppMenuItemEnabled) {
                             std::printf("menu items %lld\n", static_cast<long long>(wParam));
                             // lParam holds the handle of the asker. The answer returns the seq of
                             // the request, which ties it to that request.
                             instance.channel.Post(quint64(lParam), WM_APP_ANSWER, 0, 0, seq);
                         } else if (msg == plat::RaiseWindowRequest) {
                             // Prints the distance from the own handle instead of the handle
                             // itself, which differs from run to run. The window recorded as
                             // active comes out as 2.
                             std::printf("raise %lld\n",
                                         static_cast<long long>(wParam - qint64(instance.Handle())));
                         }
                     });
    // Printed last, when the handles are recorded and the handler is connected. A test that has
    // read this line can send requests and look at the tables right away.
    std::printf("number %d\n", MirezaDatas().AppNumber);
    return QCoreApplication::exec();
}

namespace {
// Instances played by children, driven from the test through a channel of its own.
class TInstances {
  public:
    // Starts one more instance and returns its index; its number must come as `number`.
    size_t Start(int number, const QStringList& args = {}) {
        children_.push_back(std::make_unique<testsupport::ChildProcess>("RegisInstance", args));
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and do not compile
        // in a function that returns one.
        EXPECT_TRUE(children_.back()->WaitForLine(QByteArray("number ") + QByteArray::number(number)))
            << "the new instance should be number " << number;
        return children_.size() - 1;
    }
    // An instance's channel handle is its process id, so the test can address a child and find its
    // table entries without asking it.
    quint64 Handle(size_t i) const { return quint64(children_[i]->Pid()); }
    testsupport::ChildProcess& Child(size_t i) { return *children_[i]; }
    bool Send(size_t i, uint32_t msg, qint64 wParam = 0) { return control_.Post(Handle(i), msg, wParam, 0); }
    // Lets instance i unregister and waits until it has ended.
    void Leave(size_t i) {
        // A failed ASSERT returns from this function only; the calling test goes on.
        ASSERT_TRUE(Send(i, kLeave));
        ASSERT_TRUE(children_[i]->WaitForLine("left"));
        EXPECT_EQ(children_[i]->Wait(), 0);
    }

  private:
    // Has a handle of its own because the test process may also play an instance, as in
    // Mireza_RegisLocks, and that one uses the handle of the process. It also differs from
    // kDeadHandle.
    plat::InstanceChannel control_{4000000001u};
    // Held by pointer, so a reference returned by Child stays valid when a further Start makes the
    // vector grow.
    std::vector<std::unique_ptr<testsupport::ChildProcess>> children_;
};
} // namespace

// Plays each row with fresh children: they start in turn, one leaves, and the next start must come
// with the expected number. Since children start in order, the instance with number n has index n
// - 1.
TEST(Mireza_RegisWork, NumberingWhenInstancesLeave) {
    struct Case {
        int running;  // instances 1..running start in turn
        int leaving;  // the number that unregisters
        int min, max; // AppNumberMin and AppNumberMax afterwards (0: `Work` is gone)
        int next;     // the number of the instance that starts next
    };
    const Case cases[] = {
        {3, 3, 1, 2, 3}, // the highest leaves: its number is free again
        {3, 2, 1, 3, 4}, // a middle one leaves: numbers below the maximum are not reused
        {3, 1, 2, 3, 4}, // the first leaves: the minimum moves up
        {2, 2, 1, 1, 2},
        {1, 1, 0, 0, 1}, // the last leaves: `Work` is deleted and the next one is first again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "running " << c.running << ", leaving " << c.leaving);
        // Local to the loop body, so the children of a row are gone before the next row starts.
        // One left running would hold the mutex, and the first start of the next row would not
        // become number 1.
        TInstances apps;
        for (int n = 1; n <= c.running; ++n) {
            apps.Start(n);
            EXPECT_EQ(workInteger("Mireza_App", "AppNumberMin"), 1);
            EXPECT_EQ(workInteger("Mireza_App", "AppNumberMax"), n);
        }
        // Both entries of the leaving instance are checked, handle to number and number to handle,
        // as the two tables mirror each other.
        const quint64 leaving = apps.Handle(size_t(c.leaving - 1));
        apps.Leave(size_t(c.leaving - 1));
        EXPECT_EQ(workInteger("Mireza_App", "AppNumberMin"), c.min);
        EXPECT_EQ(workInteger("Mireza_App", "AppNumberMax"), c.max);
        EXPECT_FALSE(Registry::ValueExists(workKey("App_Hnd_Num"), QString::number(leaving)));
        EXPECT_FALSE(Registry::ValueExists(workKey("App_Num_Hnd"), QString::number(c.leaving)));
        // `Work` outlives the leaving instance as long as another one is registered, whichever
        // number left.
        EXPECT_EQ(Registry::KeyExists(workRoot()), c.running > 1);
        apps.Start(c.next);
    }
}

// Index 1 is the instance that started as number 2. The same request is sent twice: with two
// instances running it changes nothing, and after the first has left it moves the number from 2 to
// 1.
TEST(Mireza_RegisWork, AnInstanceLeftAloneBecomesNumberOneAtItsActivation) {
    TInstances apps;
    apps.Start(1);
    apps.Start(2);
    ASSERT_TRUE(apps.Send(1, kActivate));
    ASSERT_TRUE(apps.Child(1).WaitForLine("activated 2")); // not alone yet
    apps.Leave(0);
    ASSERT_TRUE(apps.Send(1, kActivate));
    ASSERT_TRUE(apps.Child(1).WaitForLine("activated 1"));
    const QString h = QString::number(apps.Handle(1));
    EXPECT_EQ(workInteger("App_Hnd_Num", h), 1);
    // The full list of names is compared, so an entry left under the old number 2 would show up.
    EXPECT_EQ(Registry::ValueNames(workKey("App_Num_Hnd")), QStringList{"1"});
    EXPECT_EQ(workText("App_Num_Hnd", "1"), h);
    // The maximum has gone back along with the number, which is why the next start gets 2 again
    // and not 3.
    EXPECT_EQ(workInteger("Mireza_App", "AppNumberMax"), 1);
    apps.Start(2);
}

// A killed process never unregisters, so its entries stay until another instance counts and finds
// that its handle no longer answers for a running one.
TEST(Mireza_RegisWork, AKilledInstanceIsRemovedByTheNextCount) {
    TInstances apps;
    apps.Start(1);
    apps.Start(2);
    const QString killed = QString::number(apps.Handle(1));
    // Checked before the kill; without these entries the checks for their removal would pass
    // without proving anything.
    ASSERT_TRUE(Registry::ValueExists(workKey("App_Hnd_Main"), killed));
    ASSERT_TRUE(Registry::ValueExists(workKey("App_Hnd_Active"), killed));
    apps.Child(1).Kill();

    ASSERT_TRUE(apps.Send(0, kCount));
    ASSERT_TRUE(apps.Child(0).WaitForLine("count 1 1")); // one left, and a dead one was found
    for (const char* table : {"App_Hnd_Num", "App_Hnd_Main", "App_Hnd_Active"})
        EXPECT_FALSE(Registry::ValueExists(workKey(table), killed)) << table;
    EXPECT_FALSE(Registry::ValueExists(workKey("App_Num_Hnd"), u"2"));
    // The second count has to report 0 dead, so the flag speaks of the latest count and does not
    // stay set.
    ASSERT_TRUE(apps.Send(0, kCount));
    ASSERT_TRUE(apps.Child(0).WaitForLine("count 1 0")); // nothing more to remove
}

namespace {
// Says who holds a lock, independent of the handles, which are known only at run time. Dead stands
// for an instance that ended without giving its lock back.
enum class Holder { None, Own, Other, Dead };
constexpr quint64 kDeadHandle = 4000000000u; // nothing listens there

// The process's own instance (number 1) beside a live other instance (number 2) played by a child.
class Mireza_RegisLocks : public ::testing::Test {
  protected:
    // The order fixes the numbers that the expected notices contain: the own instance registers
    // first and is No.1, the child follows as No.2.
    void SetUp() override {
        own = std::make_unique<TTestInstance>();
        other.Start(2);
    }
    // Runs before the members are destroyed, so the own instance unregisters while the child still
    // exists.
    void TearDown() override { own.reset(); }
    // None maps to 0, which the test below takes as a sign to store no holder at all.
    quint64 HandleOf(Holder h) const {
        switch (h) {
        case Holder::None:
            return 0;
        case Holder::Own:
            return own->Handle();
        case Holder::Other:
            return other.Handle(0);
        case Holder::Dead:
            return kDeadHandle;
        }
        return 0;
    }
    std::unique_ptr<TTestInstance> own;
    TInstances other;
};

// Closing sentences shared by several notices. The holder's number comes first and the number of
// the refused instance second.
const QString kBusyTail = QStringLiteral(
    "ミレザエディタ No.2 で操作が終了してから、\r\n再度このミレザエディタ No.1 で操作してください。");
} // namespace

// Each row stores a holder directly in the registry, calls one lock function and compares three
// things: its result, the holder stored afterwards and the notice. A lock held by an ended
// instance counts as free: it is taken over when the call takes it, and removed when the call only
// tests.
TEST_F(Mireza_RegisLocks, LockTestsByHolder) {
    struct Case {
        const char* what;
        QString subKey, storedName; // where the holder is written before the test
        Holder before;
        std::function<bool()> test;
        bool refused;
        Holder after;    // the holder stored afterwards
        QString message; // the notice, when refused
    };
    const QString file = "/d/Readme.txt";
    // The notice puts the folder and the file name on separate lines.
    const QString fileMsg =
        "/d/\r\nReadme.txt\r\nは、他のミレザエディタ No.2 で操作中です。\r\n\r\n" + kBusyTail;
    // Both values are captured by copy: take is a parameter of the outer call, which has long
    // returned when the row runs its function.
    auto fileUsing = [file](bool take) { return [file, take] { return IsFileUsing(file, take); }; };
    // The functions differ in how they treat a lock of the calling instance. The rows for files
    // and dialogs let it pass, the clipboard refuses even its own holder, and the result-list
    // folder decides by its second argument. That folder is also found without its closing "/":
    // "/f" meets the lock stored as "/f/", though the notice repeats the name as it was passed.
    const Case cases[] = {
        {"free file, taken", "FileUsing", file, Holder::None, fileUsing(true), false, Holder::Own, ""},
        {"free file, tested only", "FileUsing", file, Holder::None, fileUsing(false), false, Holder::None,
         ""},
        {"own file", "FileUsing", file, Holder::Own, fileUsing(true), false, Holder::Own, ""},
        {"file of another instance", "FileUsing", file, Holder::Other, fileUsing(true), true, Holder::Other,
         fileMsg},
        {"file of another instance, tested only", "FileUsing", file, Holder::Other, fileUsing(false), true,
         Holder::Other, fileMsg},
        {"file of an ended instance, taken", "FileUsing", file, Holder::Dead, fileUsing(true), false,
         Holder::Own, ""},
        {"file of an ended instance, cleared", "FileUsing", file, Holder::Dead, fileUsing(false), false,
         Holder::None, ""},
        // Names are the exact names: other case and "@" against "*" are other files.
        {"other case", "FileUsing", "/d/README.txt", Holder::Other, fileUsing(true), false, Holder::Other,
         ""},
        {"@ against *", "FileUsing", "/d/a@b", Holder::Other, [] { return IsFileUsing("/d/a*b", true); },
         false, Holder::Other, ""},
        {"common work folder", "CommonWorkDirUsing", "/w/", Holder::Other,
         [] { return IsCommonWorkDirUsing("/w/", true); }, true, Holder::Other,
         "共用ワークフォルダ\r\n/w/\r\nは、他のミレザエディタ No.2 で操作中です。\r\n\r\n" + kBusyTail +
             "\r\n\r\nまたは他の共用ワークフォルダを指定してください。"},
        {"memo file", "MemoFileOperating", "/m/memo.txt", Holder::Other,
         [] { return IsMemoFileUsing("/m/memo.txt", true); }, true, Holder::Other,
         "メモファイル：\r\n/m/\r\nmemo.txt\r\nは今、他のミレザエディタ No.2 で操作中です。\r\n\r\n"
         "ミレザエディタ No.2 で操作が終了してから、\r\n再度このミレザエディタ No.1 で実行してください。"},
        {"free memo file, taken", "MemoFileOperating", "/m/memo.txt", Holder::Dead,
         [] { return IsMemoFileUsing("/m/memo.txt", true); }, false, Holder::Own, ""},
        {"clipboard held by this instance", "ClpbrdUsing", "0", Holder::Own, [] { return IsClpbrdUsing(); },
         true, Holder::Own,
         "クリップボードは今、\r\n他のミレザエディタ No.1 で操作中です。\r\n\r\n"
         "ミレザエディタ No.1 で操作が終了してから、\r\n再度このミレザエディタ No.1 で操作してください。"},
        {"clipboard held by another", "ClpbrdUsing", "0", Holder::Other, [] { return IsClpbrdUsing(true); },
         true, Holder::Other,
         "クリップボードは今、\r\n他のミレザエディタ No.2 で操作中です。\r\n\r\n" + kBusyTail},
        {"clipboard of an ended instance, taken", "ClpbrdUsing", "0", Holder::Dead,
         [] { return IsClpbrdUsing(true); }, false, Holder::Own, ""},
        {"work-file folder operation", "WFFDialogUsing", "0", Holder::Other,
         [] { return IsWFFDialogUsing(); }, true, Holder::Other,
         "[ワークファイルフォルダ操作]ダイアログボックスは今、\r\n他のミレザエディタ No.2 "
         "で操作中です。\r\n\r\n" +
             kBusyTail},
        {"own dialog", "Search", "0", Holder::Own, [] { return IsDialogBoxOpening("Search", "[検索]"); },
         false, Holder::Own, ""},
        {"dialog of another instance", "Search", "0", Holder::Other,
         [] { return IsDialogBoxOpening("Search", "[検索]"); }, true, Holder::Other,
         "ミレザエディタ No.2 でただ今、\r\n[検索]ダイアログボックスを表示しています。\r\n\r\n"
         "複数のミレザエディタで同時に\r\n[検索]ダイアログボックスを表示することはできません。\r\n"
         "ミレザエディタ No.2 で設定を終了してダイアログボックスを閉じた後、\r\n"
         "このミレザエディタ No.1で再び実行してください。"},
        {"dialog of an ended instance", "Search", "0", Holder::Dead,
         [] { return IsDialogBoxOpening("Search", "[検索]", true); }, false, Holder::Own, ""},
        {"result-list folder of this instance, except self", "FSLDirUsing", "/f/", Holder::Own,
         [] { return IsFSLDirUsing("/f", true); }, false, Holder::Own, ""},
        {"result-list folder of this instance", "FSLDirUsing", "/f/", Holder::Own,
         [] { return IsFSLDirUsing("/f/", false); }, true, Holder::Own,
         "ディスク検索リストフォルダ\r\n/f/\r\nは今、他のミレザエディタ No.1 で操作中です。\r\n\r\n"
         "ミレザエディタ No.1 で操作が終了してから、\r\n再度このミレザエディタ No.1 で実行するか\r\n"
         "他のフォルダを選択して実行してください。"},
        {"result-list folder of another", "FSLDirUsing", "/f/", Holder::Other,
         [] { return IsFSLDirUsing("/f", true); }, true, Holder::Other,
         "ディスク検索リストフォルダ\r\n/f\r\nは今、他のミレザエディタ No.2 で操作中です。\r\n\r\n"
         "ミレザエディタ No.2 で操作が終了してから、\r\n再度このミレザエディタ No.1 で実行するか\r\n"
         "他のフォルダを選択して実行してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Many rows use the same key, so the holder left by the row before has to go first.
        Registry::DeleteTree(workKey(c.subKey));
        if (const quint64 h = HandleOf(c.before))
            Registry::WriteString(workKey(c.subKey), c.storedName, QString::number(h));
        // A new responder for each row, so the number of boxes counted below belongs to this row
        // alone.
        ScriptedResponder responder;
        EXPECT_EQ(c.test(), c.refused);
        // Reads the name stored before the call, not the one the call used. In the row "other
        // case" the call takes its own file, and the holder of the differently written name must
        // stay untouched. A missing value becomes an empty text, which is what None expects.
        const QString after = Registry::ReadString(workKey(c.subKey), c.storedName).value_or(QString());
        const QString expected = c.after == Holder::None ? QString() : QString::number(HandleOf(c.after));
        EXPECT_EQ(after, expected);
        if (c.refused) {
            // Stops the test if no box came up, as the lines below index the first one.
            ASSERT_EQ(responder.Shown.size(), 1u);
            EXPECT_EQ(responder.Shown[0].Text, c.message);
            EXPECT_EQ(responder.Shown[0].DlgType, mtInformation);
            EXPECT_EQ(responder.Shown[0].Buttons, mbOKOnly);
        } else {
            EXPECT_TRUE(responder.Shown.empty()) << responder.LastText().toStdString();
        }
    }
}

// Reading a record checks that its handle still belongs to a running instance. If it does not, the
// read returns none and also deletes the record, so the stored values are checked along with the
// results.
TEST_F(Mireza_RegisLocks, RecordsOfEndedInstancesReadAsNone) {
    RegisWrite_OpenFile("/d/a.txt", kDeadHandle);
    RegisWrite_OpenFile("/d/b.txt", other.Handle(0));
    EXPECT_EQ(RegisRead_OpenFile("/d/a.txt"), 0u);
    EXPECT_FALSE(Registry::ValueExists(workKey("OpenFile"), u"/d/a.txt"));
    EXPECT_EQ(RegisRead_OpenFile("/d/b.txt"), other.Handle(0));
    EXPECT_EQ(RegisRead_AppNumberFrom("/d/b.txt"), 2);
    EXPECT_EQ(RegisRead_OpenFile("/d/B.txt"), 0u);

    // Which instance shows a result-list folder: the first running one, this one skipped on request.
    RegisWrite_FSLDirShowing("/f", kDeadHandle);
    // Here the handle is the name of the value and the folder its content, so several instances
    // can show the same folder. Both spellings, with and without the closing "/", are written on
    // purpose and have to match.
    RegisWrite_FSLDirShowing("/f/", own->Handle());
    RegisWrite_FSLDirShowing("/f", other.Handle(0));
    EXPECT_EQ(RegisRead_FSLDirShowing("/f/"), own->Handle());
    EXPECT_FALSE(Registry::ValueExists(workKey("FSLDirShowing"), QString::number(kDeadHandle)));
    ScriptedResponder responder;
    // With the own instance skipped, the search goes on to the child, and the notice names No.2.
    EXPECT_TRUE(IsFSLDirShowing("/f/", true));
    EXPECT_TRUE(responder.LastText().contains(
        "No.2 で表示中です。\r\n\r\nミレザエディタ No.2 で表示を終了してから、"));
    // Now only the own record is left and it is skipped, so no further box may appear and the
    // count stays at 1.
    RegisDelete_FSLDirShowing("/f/", other.Handle(0));
    EXPECT_FALSE(IsFSLDirShowing("/f/", true));
    EXPECT_EQ(responder.Shown.size(), 1u);

    // The memo-file folder another instance is setting, compared with a trailing "/".
    RegisWrite_CurrentMemoFileDirSetting("/m", other.Handle(0));
    // Stored as "/m" and asked for as "/m/". The notice shows the form with the slash, and a
    // folder that differs only in case does not match.
    EXPECT_TRUE(IsCurrentMemoFileDirSetting("/m/"));
    EXPECT_EQ(responder.LastText(),
              "メモファイルフォルダ\r\n/m/\r\nは、他のミレザエディタ No.2 で設定しています。\r\n\r\n"
              "ミレザエディタ No.2 で設定が終了してから、\r\n再度このミレザエディタ No.1 "
              "で操作してください。\r\n\r\n"
              "または他のメモファイルフォルダで操作を実行してください。");
    EXPECT_FALSE(IsCurrentMemoFileDirSetting("/M/"));
    RegisWrite_CurrentMemoFileDirSetting("/m", kDeadHandle);
    EXPECT_FALSE(IsCurrentMemoFileDirSetting("/m"));
    QString dir;
    // Starts at 1 so that the 0 expected below must have been written by the read.
    quint64 h = 1;
    RegisRead_CurrentMemoFileDirSetting(dir, h);
    EXPECT_EQ(dir, "");
    EXPECT_EQ(h, 0u);
}

// Two processes try to take the same free names in the same order from the same moment. If testing
// and taking a lock were two separate steps, both could find a name free and both would win that
// round.
TEST(Mireza_RegisWork, TwoInstancesRacingForFreeLocksNeverBothWin) {
    const int rounds = 300;
    TInstances apps;
    apps.Start(1, {QString::number(rounds)});
    apps.Start(2, {QString::number(rounds)});
    // A start slightly in the future gives both requests time to arrive before either child
    // begins.
    const qint64 start = QDateTime::currentMSecsSinceEpoch() + 300;
    ASSERT_TRUE(apps.Send(0, kRace, start));
    ASSERT_TRUE(apps.Send(1, kRace, start));
    // The line comes after the result file has been written and closed, so the files can be read
    // once both children have reported.
    ASSERT_TRUE(apps.Child(0).WaitForLine("raced", 60000));
    ASSERT_TRUE(apps.Child(1).WaitForLine("raced", 60000));
    QByteArray wins[2];
    for (size_t i = 0; i < 2; ++i)
        wins[i] =
            testsupport::ReadFile(testsupport::PathInHome(QStringLiteral("race-%1.txt").arg(apps.Handle(i))));
    // The lengths are checked first because the loop indexes both texts by round. A missing or
    // short file ends the test here.
    ASSERT_EQ(wins[0].size(), rounds);
    ASSERT_EQ(wins[1].size(), rounds);
    for (int i = 0; i < rounds; ++i) {
        // The characters are "0" or "1", so being different means one win and one loss. Equal
        // characters would mean that both took the lock or that neither did.
        ASSERT_NE(wins[0][i], wins[1][i]) << "round " << i << ": exactly one instance takes the lock";
        const size_t winner = wins[0][i] == '1' ? 0 : 1;
        // The winner's handle must also be the one stored, so the loser has not overwritten it
        // after being refused.
        EXPECT_EQ(workText("FileUsing", QStringLiteral("/race/%1.txt").arg(i)),
                  QString::number(apps.Handle(winner)));
    }
}

// Runs with one registered instance and goes through the remaining kinds of records: counters,
// payloads, flags and handle slots. They share the rule that an empty state is stored as no value
// at all, so many steps check the missing value as well as the result of the read.
TEST(Mireza_RegisWork, CountersPayloadsAndFlags) {
    TTestInstance own;
    // The counter of an individual work folder opened by two documents.
    RegisWrite_IndWorkDir("/iw/", true);
    RegisWrite_IndWorkDir("/iw/", true);
    // Opening counts up and closing counts down: two opens give 2, the first close leaves 1 and
    // the folder is still in use, the second gives 0 and the value is deleted.
    EXPECT_EQ(RegisRead_IndWorkDir("/iw/"), 2);
    RegisWrite_IndWorkDir("/iw/", false);
    EXPECT_TRUE(IsWorkDirUsing("/iw/"));
    RegisWrite_IndWorkDir("/iw/", false);
    EXPECT_FALSE(IsWorkDirUsing("/iw/"));
    EXPECT_FALSE(Registry::ValueExists(workKey("IndWorkDir"), u"/iw/"));
    RegisWrite_IndWorkDir("/iw/", false); // one close too many leaves nothing below zero
    RegisWrite_IndWorkDir("/iw/", true);
    // Had the extra close been stored as -1, this open would have given 0 and the folder would
    // look unused.
    EXPECT_EQ(RegisRead_IndWorkDir("/iw/"), 1);

    // Payloads written with an empty text or no handle are deleted.
    RegisWrite_Active_App_File("/d/a.txt", 77);
    QString file;
    quint64 h = 0;
    RegisRead_Active_App_File(file, h);
    EXPECT_EQ(file, "/d/a.txt");
    EXPECT_EQ(h, 77u);
    // The read afterwards must also clear file and h, which still hold the values from the first
    // read.
    RegisWrite_Active_App_File("", 0);
    RegisRead_Active_App_File(file, h);
    EXPECT_EQ(file, "");
    EXPECT_EQ(h, 0u);
    RegisWrite_CloseFileName("/d/c.txt");
    EXPECT_EQ(RegisRead_CloseFileName(), "/d/c.txt");
    RegisWrite_CloseFileName("");
    EXPECT_FALSE(Registry::ValueExists(workKey("CloseFileName"), u"0"));

    // Every arrangement ends without its key.
    RegisWrite_App_ArrangePosSize(5, 10, 20, 300, 400);
    int32_t l, t, w, ht;
    RegisRead_App_ArrangePosSize(h, l, t, w, ht);
    // The five results are compared as one list. The wide type is there for the handle, and a
    // failure prints all five together.
    EXPECT_EQ((std::vector<int64_t>{int64_t(h), l, t, w, ht}), (std::vector<int64_t>{5, 10, 20, 300, 400}));
    RegisDelete_App_ArrangePosSize();
    EXPECT_FALSE(Registry::KeyExists(workKey("App_ArrangePosSize")));
    RegisRead_App_ArrangePosSize(h, l, t, w, ht);
    EXPECT_EQ((std::vector<int64_t>{int64_t(h), l, t, w, ht}), (std::vector<int64_t>{0, 0, 0, 0, 0}));

    RegisWrite_Search_Doing_SearchWord("/s/words.txt", true);
    RegisWrite_Search_Doing_SearchWord("/s/replace.txt", false);
    // The flag selects one of two slots that exist side by side: true is the search words under
    // "0", false the replacements. Writing the second must leave the first alone.
    EXPECT_EQ(workText("Search_Doing_SearchWord", "0"), "/s/words.txt");
    EXPECT_EQ(RegisRead_Search_Doing_SearchWord(false), "/s/replace.txt");

    // Change flags: false deletes; the doing flag is this instance's own value.
    RegisWrite_WindowTabChanged(true);
    EXPECT_TRUE(RegisRead_WindowTabChanged());
    // A flag that was never written reads as false, the same as one that was deleted.
    EXPECT_FALSE(RegisRead_FileTypeChanged());
    RegisWrite_WindowTabChanged(false);
    EXPECT_FALSE(Registry::ValueExists(workKey("WindowTabChanged"), u"0"));
    RegisWrite_App_Deactive_Do(true);
    EXPECT_TRUE(Registry::ValueExists(workKey("App_Deactive_Do"), QString::number(own.Handle())));
    EXPECT_TRUE(RegisRead_App_Deactive_Do());

    // Activation markers keep an ended instance's handle; a lock slot does not.
    RegisWrite_AppClose(kDeadHandle);
    RegisWrite_ClpbrdUsing(kDeadHandle);
    EXPECT_EQ(RegisRead_AppClose(), kDeadHandle);
    EXPECT_EQ(RegisRead_ClpbrdUsing(), 0u);

    // While a window-state request is applied, activations are not recorded.
    RegisWrite_Active(9);
    MirezaDatas().AppSetting = true;
    RegisWrite_Active(10);
    // Switched back before the check, as the flag is global and would stop later tests from
    // recording activations. The handle 9 written before it was set must have survived the attempt
    // to store 10.
    MirezaDatas().AppSetting = false;
    EXPECT_EQ(GetActiveHandle(own.Handle()), 9u);
}

// Covers what a crash may leave behind: a lock is planted before any instance runs, and the first
// instance must remove it when it registers. The inner block ends that instance, and being the
// last one it takes `Work` along.
TEST(Mireza_RegisWork, FirstInstanceClearsWorkAndLastDeletesIt) {
    Registry::WriteString(workKey("FileUsing"), u"/left/over.txt", "12345");
    {
        TTestInstance first;
        EXPECT_FALSE(Registry::KeyExists(workKey("FileUsing")));
        EXPECT_EQ(MirezaDatas().AppNumber, 1);
        // The handle, the number and the first instance are read through three different
        // functions, which must agree on the single entry.
        EXPECT_EQ(RegisRead_AppFirst(), first.Handle());
        EXPECT_EQ(RegisRead_AppHandle(1), first.Handle());
        EXPECT_EQ(RegisRead_AppNumber(first.Handle()), 1);
        EXPECT_EQ(GetAppCount(), 1);
    }
    EXPECT_FALSE(Registry::KeyExists(workRoot()));
}

// Calls RegisOpen and RegisClose directly, without a TTestInstance, because the two flags have to
// change between them. Of the three combinations only a refused start on a first run deletes the
// key; a refused later start keeps the settings the user already has.
TEST(Mireza_RegisWork, ACancelledStartDeletesTheDataKeyOnlyOnTheVeryFirstRun) {
    const QString data =
        QStringLiteral("Software\\") + ProgramIdentity().InternalName + QStringLiteral("\\Data");
    struct Case {
        bool canOpen, firstRun, dataKept;
    };
    for (const Case c : {Case{false, true, false}, Case{false, false, true}, Case{true, false, true}}) {
        SCOPED_TRACE(testing::Message() << "CanOpen " << c.canOpen << ", first run " << c.firstRun);
        // Written anew for each row, since the row before may have deleted the key.
        Registry::WriteString(data + QStringLiteral("\\InitialWorkDir"), u"0", "/keep/");
        MirezaDatas().AppNumber = 0;
        RegisOpen();
        // Set after opening and before closing, as RegisClose is the call whose effect is tested.
        MirezaDatas().CanOpen = c.canOpen;
        MirezaDatas().IsFirstRun = c.firstRun;
        RegisClose();
        // Both flags are global; left as they are, the next RegisClose in this process could
        // delete the data key.
        MirezaDatas().CanOpen = true;
        MirezaDatas().IsFirstRun = false;
        EXPECT_EQ(Registry::KeyExists(data), c.dataKept);
    }
}

TEST(Mireza_RegisWork, LastingValuesUnderData) {
    MirezaDatas().AppNumber = 0;
    RegisOpen();
    // -1 marks a time that was never stored.
    EXPECT_DOUBLE_EQ(RegisRead_SearchBeginTime(), -1);
    RegisWrite_SearchBeginTime(45000.5);
    EXPECT_DOUBLE_EQ(RegisRead_SearchBeginTime(), 45000.5);
    // The second argument is the default for a file without a stored value: 3 comes back now, but
    // 1 further down, although 3 is passed again.
    EXPECT_EQ(RegisRead_LineEndCodeSet_WorkFiles("w.txt", 3), 3);
    RegisWrite_LineEndCodeSet_WorkFiles("w.txt", 1);
    EXPECT_EQ(RegisRead_LineEndCodeSet_WorkFiles("w.txt", 3), 1);

    TOtherFileName_Infos info;
    // Nothing is stored under this key yet, so the read fills the structure with its defaults:
    // "A", "0" and option bits of value 1.
    OtherFileName_RegisRead(MirezaRegis().DataPath + "OFN", info);
    EXPECT_EQ(info.OtherFileName_AlphabetStr, "A");
    EXPECT_EQ(info.OtherFileName_NumberStr, "0");
    EXPECT_EQ(info.OtherFileName_Option.ToRaw(), 1);
    info.OtherFileName_Dir = "/out/";
    info.OtherFileName_ExtStr = ".csv";
    info.OtherFileName_Option = TOtherFileName_Options{ofnoDir, ofnoExt};
    OtherFileName_RegisWrite(MirezaRegis().DataPath + "OFN", info);
    // Read into a fresh structure, so the values can only come from the registry.
    TOtherFileName_Infos back;
    OtherFileName_RegisRead(MirezaRegis().DataPath + "OFN", back);
    EXPECT_EQ(back.OtherFileName_Dir, "/out/");
    EXPECT_EQ(back.OtherFileName_ExtStr, ".csv");
    // Two bits for the two options, 2 + 128 = 130, which is 0x82. The default bit 1 is missing
    // because the assignment replaced the whole set.
    EXPECT_EQ(back.OtherFileName_Option.ToRaw(), 0x82);
    RegisClose();
}

// The request goes to the handles listed in App_Hnd_Num, the own one included, so the test
// connects a handler that answers for its own instance. The table also gets two entries that lead
// nowhere, which must not keep the others from being asked.
TEST_F(Mireza_RegisLocks, MenuItemsAcrossInstancesAreSetInEveryRunningInstance) {
    std::vector<qint64> ownRequests;
    QObject::connect(&own->channel, &plat::InstanceChannel::Received,
                     [&](quint32 msg, qint64 wParam, qint64 lParam, quint64 seq) {
                         if (msg != kAppMenuItemEnabled) return;
                         ownRequests.push_back(wParam);
                         own->channel.Post(quint64(lParam), WM_APP_ANSWER, 0, 0, seq);
                     });
    Registry::WriteInteger(workKey("App_Hnd_Num"), u"stray", 9); // names no instance: skipped
    Registry::WriteInteger(workKey("App_Hnd_Num"), QString::number(kDeadHandle), 7);
    SetAppMenuItem_Enabled(false);
    EXPECT_TRUE(other.Child(0).WaitForLine("menu items 0"));
    // Exactly one request for each call: the two bad entries must not make the own instance
    // receive it twice.
    EXPECT_EQ(ownRequests, std::vector<qint64>{0});
    SetAppMenuItem_Enabled(true);
    EXPECT_TRUE(other.Child(0).WaitForLine("menu items 1"));
    EXPECT_EQ(ownRequests, (std::vector<qint64>{0, 1}));

    // The other instance is asked to raise the window it recorded as active.
    RegisForegroundWindow(other.Handle(0));
    // 2 is the offset the child added to its handle when it recorded its active window. An offset
    // of 1 would mean its main window was raised.
    EXPECT_TRUE(other.Child(0).WaitForLine("raise 2"));
}

// The counterpart of the test above: with a single entry in the table no request is sent, not even
// to the own channel.
TEST(Mireza_RegisWork, MenuItemsAreLeftAloneWhileOneInstanceRuns) {
    TTestInstance own;
    int requests = 0;
    QObject::connect(&own.channel, &plat::InstanceChannel::Received,
                     [&](quint32 msg, qint64, qint64, quint64) {
                         if (msg == kAppMenuItemEnabled) ++requests;
                     });
    SetAppMenuItem_Enabled(true);
    // A request would arrive as a posted message, so pending events are handled first. Without
    // this the count could be 0 just because the message was still waiting.
    QCoreApplication::processEvents();
    EXPECT_EQ(requests, 0);
}

// Plants text where a number is expected. The read functions catch the error themselves, report it
// in a box and return 0, so the caller goes on as if nothing were stored.
TEST(Mireza_RegisWork, ADamagedValueIsReportedAndReadsAsEmpty) {
    TTestInstance own;
    Registry::WriteString(workKey("App_Hnd_Num"), u"12", "not a number");
    Registry::WriteString(workKey("FileNewCount"), u"0", "x");
    ScriptedResponder responder;
    EXPECT_EQ(RegisRead_AppNumber(12), 0);
    EXPECT_EQ(RegisRead_FileNewCount(), 0);
    // One box for each damaged value. The report names the function that failed, so every read has
    // to pass its own name.
    ASSERT_EQ(responder.Shown.size(), 2u);
    EXPECT_TRUE(responder.Shown[0].Text.contains("Mireza_Regis -> RegisRead_AppNumber\r\n"));
    EXPECT_TRUE(responder.Shown[1].Text.contains("Mireza_Regis -> RegisRead_FileNewCount\r\n"));
    EXPECT_EQ(responder.Shown[0].DlgType, mtError);
}
