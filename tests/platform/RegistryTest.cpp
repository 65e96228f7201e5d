/*
 * Exercises the registry's static calls against real stores on disk, checking what comes back to
 * the caller and what another process sees. Keys under the data key go to a lasting store in the
 * configuration folder, the work key and what lies below it to a volatile one in the runtime
 * folder. Code that must run in another process is declared as a child role; a test starts it by
 * name with string arguments and learns the outcome from its exit code, a printed line or a file.
 * Both sides find the same stores through the shared home folder, so within a test the order of
 * writes, child starts and waits matters.
 */
#include "Registry.h"
#include "Places.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <vector>

using plat::RegType;
using plat::RegValue;
using plat::Registry;

namespace {

// Values below this key outlive a change of runtime folder. Used with the work key below, it lets
// a test cover both stores.
const QString DataKey = QStringLiteral("Software\\mrza32_X\\Data");
// Compared without case like other key names, so "WORK" in a path leads to the volatile store too.
const QString WorkKey = QStringLiteral("Software\\mrza32_X\\Work");

}  // namespace

// Covers the four stored kinds (32-bit, 64-bit, text, bytes) at their edges, read one by one and
// then in bulk.
TEST(Registry, TypedValuesComeBackAsWritten) {
    const QString key = DataKey + QStringLiteral("\\Controls");
    struct Case {
        const char* name;
        RegValue value;
    };
    // An unpaired surrogate is not valid UTF-16, and a plain conversion to UTF-8 would replace it.
    // The text comes back equal only if the store keeps such code units by another route.
    const QString loneSurrogate = QString(QChar(0xD800)) + QStringLiteral("x");
    // The byte case passes its length, 4, because the array would otherwise end at the first zero
    // byte and hold nothing. The case with an empty name is an ordinary value beside the named
    // ones.
    const Case cases[] = {
        {"int zero", RegValue(int32_t(0))},
        {"int min", RegValue(INT32_MIN)},
        {"int max", RegValue(INT32_MAX)},
        {"int64", RegValue(int64_t(0x123456789ABCDEF0))},
        {"int64 negative", RegValue(int64_t(-5))},
        {"empty text", RegValue(QString(QLatin1String("")))},
        {"text", RegValue(QStringLiteral("C:\\作業\\メモ.txt"))},
        {"lone surrogate", RegValue(loneSurrogate)},
        {"empty bytes", RegValue(QByteArray())},
        {"bytes", RegValue(QByteArray("\x00\x01\xff\x00", 4))},
        {"", RegValue(QStringLiteral("default value"))},
    };
    // Everything is written before anything is read, so the next loop also shows that no write
    // disturbed an earlier one. The order of this array becomes the expected order of the bulk
    // read.
    for (const Case& c : cases) Registry::WriteValue(key, QString::fromUtf8(c.name), c.value);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<RegValue> got = Registry::ReadValue(key, QString::fromUtf8(c.name));
        // An assertion that ends the test, because the next line dereferences the optional.
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.value);
        EXPECT_EQ(Registry::ValueType(key, QString::fromUtf8(c.name)), plat::TypeOf(c.value));
    }
    // Read at once: the same values, in the order first written; a missing key holds none.
    const std::vector<std::pair<QString, RegValue>> all = Registry::ReadValues(key);
    // Must hold before the loop, which indexes the case array by the size of the result; a longer
    // result would read past its end.
    ASSERT_EQ(all.size(), std::size(cases));
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].first, QString::fromUtf8(cases[i].name));
        EXPECT_EQ(all[i].second, cases[i].value) << cases[i].name;
    }
    EXPECT_TRUE(Registry::ReadValues(DataKey + QStringLiteral("\\NoSuchKey")).empty());
    // Missing and empty stay apart.
    EXPECT_EQ(Registry::ReadString(key, QStringLiteral("empty text")), QString());
    EXPECT_TRUE(Registry::ReadString(key, QStringLiteral("empty text")).has_value());
    EXPECT_TRUE(Registry::ReadBinary(key, QStringLiteral("empty bytes")).has_value());
    EXPECT_FALSE(Registry::ReadString(key, QStringLiteral("missing")).has_value());
    // A key that was never made gives no value, just as a missing name does; neither raises.
    EXPECT_FALSE(Registry::ReadInteger(DataKey + QStringLiteral("\\NoSuchKey"), QStringLiteral("x")));
    EXPECT_FALSE(Registry::ValueExists(key, QStringLiteral("missing")));
    // A rewrite may change the kind.
    Registry::WriteString(key, QStringLiteral("int zero"), QStringLiteral("now text"));
    // Reading text from an integer raises, so getting the text here also proves that the old kind
    // is gone.
    EXPECT_EQ(Registry::ReadString(key, QStringLiteral("int zero")), QStringLiteral("now text"));
}

// A decoder may take a leading U+FEFF for a byte order mark and drop it, or take U+FFFE for one
// with swapped bytes and swap the rest. Both must be stored as plain characters.
TEST(Registry, ByteOrderMarkCharactersAreKeptInNamesAndValues) {
    // U+FEFF and U+FFFE at the start, in the middle and at the end of key names, value names and text.
    for (const QChar mark : {QChar(0xFEFF), QChar(0xFFFE)}) {
        SCOPED_TRACE(int(mark.unicode()));
        // Each text serves as both name and value, so one write checks both columns of the round
        // trip. The four differ only in where the mark stands, so dropping it would make names
        // collide on "ab".
        const QString texts[] = {mark + QStringLiteral("ab"),
                                 QStringLiteral("a") + mark + QStringLiteral("b"),
                                 QStringLiteral("ab") + mark, QString(mark)};
        const QString key = DataKey + QLatin1Char('\\') + mark + QStringLiteral("Key");
        for (const QString& t : texts)
            Registry::WriteString(key, t, t);
        EXPECT_EQ(Registry::SubKeyNames(DataKey), QStringList{mark + QStringLiteral("Key")});
        EXPECT_EQ(Registry::ValueNames(key), QStringList(std::begin(texts), std::end(texts)));
        for (const QString& t : texts)
            EXPECT_EQ(Registry::ReadString(key, t), t);
        // The next mark's pass expects its own key to be the sole sub-key, so this one has to go
        // first. A plain delete is enough because the key has no sub-keys.
        Registry::DeleteKey(key);
    }
}

// Typed reads never convert: a 32-bit value is not widened to 64 bits, and the text "3" is not
// parsed as a number.
TEST(Registry, ReadingAnotherKindRaises) {
    const QString key = DataKey;
    Registry::WriteInteger(key, QStringLiteral("i"), 1);
    Registry::WriteInt64(key, QStringLiteral("q"), 2);
    Registry::WriteString(key, QStringLiteral("s"), QStringLiteral("3"));
    Registry::WriteBinary(key, QStringLiteral("b"), QByteArray("4"));
    struct Case {
        const char* name;
        std::function<void()> read;
    };
    // The lambdas drop the result, since the exception alone counts. They hold the key by
    // reference, which is fine while they run inside this test.
    const Case cases[] = {
        {"i as int64", [&] { Registry::ReadInt64(key, QStringLiteral("i")); }},
        {"i as string", [&] { Registry::ReadString(key, QStringLiteral("i")); }},
        {"q as integer", [&] { Registry::ReadInteger(key, QStringLiteral("q")); }},
        {"s as integer", [&] { Registry::ReadInteger(key, QStringLiteral("s")); }},
        {"s as binary", [&] { Registry::ReadBinary(key, QStringLiteral("s")); }},
        {"b as string", [&] { Registry::ReadString(key, QStringLiteral("b")); }},
        {"b as integer", [&] { Registry::ReadInteger(key, QStringLiteral("b")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.read(), Exception);
    }
    // A read that raised leaves the value in place and the store usable.
    EXPECT_EQ(Registry::ReadInteger(key, QStringLiteral("i")), 1);
}

// Key names match without case and keep the spelling they were first made with, while value names
// differ by case.
TEST(Registry, KeyNamesIgnoreCaseAndKeepItValueNamesDoNot) {
    Registry::CreateKey(QStringLiteral("Software\\mrza32_X\\Data\\Controls"));
    // Finds the existing "Controls" under another spelling and adds just "Jump" below it. The
    // sub-key lists further down would show a second entry if case made a new key.
    Registry::CreateKey(QStringLiteral("SOFTWARE\\MRZA32_x\\data\\CONTROLS\\Jump"));
    EXPECT_TRUE(Registry::KeyExists(QStringLiteral("software\\Mrza32_X\\DATA\\controls\\jump")));
    // A backslash before or after the path is ignored.
    EXPECT_TRUE(Registry::KeyExists(QStringLiteral("\\Software\\mrza32_X\\Data\\")));
    EXPECT_EQ(Registry::SubKeyNames(QStringLiteral("software")), QStringList{QStringLiteral("mrza32_X")});
    EXPECT_EQ(Registry::SubKeyNames(DataKey), QStringList{QStringLiteral("Controls")});
    EXPECT_EQ(Registry::SubKeyNames(DataKey + QStringLiteral("\\Controls")), QStringList{QStringLiteral("Jump")});

    Registry::WriteInteger(DataKey, QStringLiteral("File.txt"), 1);
    // The differently spelled path reaches the same key, but "file.txt" becomes a second value
    // beside "File.txt", so 1 and 2 are both there afterwards.
    Registry::WriteInteger(QStringLiteral("software\\MRZA32_X\\data"), QStringLiteral("file.txt"), 2);
    EXPECT_EQ(Registry::ReadInteger(DataKey, QStringLiteral("File.txt")), 1);
    EXPECT_EQ(Registry::ReadInteger(DataKey, QStringLiteral("file.txt")), 2);
    EXPECT_FALSE(Registry::ValueExists(DataKey, QStringLiteral("FILE.TXT")));
}

TEST(Registry, SubKeysSortWithoutCaseValuesKeepFirstWriteOrder) {
    for (const char* name : {"b", "A", "c", "Ab_", "aB", "a1"})
        Registry::CreateKey(DataKey + QLatin1Char('\\') + QString::fromUtf8(name));
    // Compared without case, the names run a, a1, ab, ab_, b, c, a shorter name coming before a
    // longer one that begins with it. A sort by character code would give "A Ab_ a1 aB b c"
    // instead.
    EXPECT_EQ(Registry::SubKeyNames(DataKey).join(QLatin1Char(' ')), QStringLiteral("A a1 aB Ab_ b c"));

    for (const char* name : {"z", "a", "M", "b"}) Registry::WriteInteger(DataKey, QString::fromUtf8(name), 0);
    Registry::WriteInteger(DataKey, QStringLiteral("a"), 9);   // keeps its place
    Registry::DeleteValue(DataKey, QStringLiteral("z"));
    Registry::WriteInteger(DataKey, QStringLiteral("z"), 0);   // written anew: goes last
    // The writes gave z a M b. Rewriting "a" moved nothing, deleting "z" left a M b, and the new
    // "z" was added at the end.
    EXPECT_EQ(Registry::ValueNames(DataKey).join(QLatin1Char(' ')), QStringLiteral("a M b z"));
    // Deleting a name that is not there answers false and does not raise.
    EXPECT_FALSE(Registry::DeleteValue(DataKey, QStringLiteral("never")));
}

TEST(Registry, DeletingKeysAndTrees) {
    const QString list = DataKey + QStringLiteral("\\Files");
    Registry::WriteInteger(list, QStringLiteral("Count"), 1);
    // Writing a value makes the missing keys on its path, so "Sub" and "Deeper" now exist without
    // having been created by name.
    Registry::WriteString(list + QStringLiteral("\\Sub\\Deeper"), QStringLiteral("0"), QStringLiteral("x"));
    // Neighbours whose names begin alike, or sort right beside the separator, stay.
    for (const char* near : {"Files2", "Files[", "Files]", "Files\xe3\x81\x82"})
        Registry::WriteInteger(DataKey + QLatin1Char('\\') + QString::fromUtf8(near), QStringLiteral("v"), 7);

    // A plain delete refuses a key with sub-keys and must leave it whole, because the tree delete
    // that follows expects to find it.
    EXPECT_FALSE(Registry::DeleteKey(list));   // it has a sub-key
    // The separator is 0x5C, between "[" (0x5B) and "]" (0x5D). A delete over a range of paths
    // whose bound is one too wide would take those neighbours as well, and a bare prefix match
    // would take "Files2".
    EXPECT_TRUE(Registry::DeleteTree(QStringLiteral("software\\mrza32_x\\data\\FILES")));
    EXPECT_FALSE(Registry::KeyExists(list));
    EXPECT_FALSE(Registry::KeyExists(list + QStringLiteral("\\Sub\\Deeper")));
    EXPECT_FALSE(Registry::ValueExists(list + QStringLiteral("\\Sub\\Deeper"), QStringLiteral("0")));
    // The four neighbours written above, and nothing of the deleted tree.
    EXPECT_EQ(Registry::SubKeyNames(DataKey).size(), 4);
    for (const QString& near : Registry::SubKeyNames(DataKey))
        EXPECT_EQ(Registry::ReadInteger(DataKey + QLatin1Char('\\') + near, QStringLiteral("v")), 7);
    // Re-created, the key is empty.
    Registry::CreateKey(list);
    // Values of the deleted key must not come back with its name.
    EXPECT_TRUE(Registry::ValueNames(list).isEmpty());
    EXPECT_TRUE(Registry::DeleteKey(list));
    // The key is already gone, so both kinds of delete report false.
    EXPECT_FALSE(Registry::DeleteKey(list));
    EXPECT_FALSE(Registry::DeleteTree(list));
    EXPECT_FALSE(Registry::DeleteTree(QString()));   // never the root
}

TEST(Registry, WorkKeyLivesInTheVolatileStore) {
    EXPECT_NE(Registry::VolatileStorePath(), Registry::LastingStorePath());
    EXPECT_TRUE(Registry::VolatileStorePath().startsWith(plat::RuntimeDir() + QLatin1Char('/')));
    EXPECT_TRUE(Registry::LastingStorePath().startsWith(plat::ConfigDir() + QLatin1Char('/')));

    Registry::WriteInteger(DataKey, QStringLiteral("Kept"), 1);
    // The odd spelling still goes to the volatile store, and "WORK" is kept as the key's name
    // because this is its first write.
    Registry::WriteInteger(QStringLiteral("software\\mrza32_X\\WORK\\Instances"), QStringLiteral("1"), 42);
    Registry::WriteInteger(QStringLiteral("Software\\mrza64_X\\Work"), QStringLiteral("Other"), 5);
    EXPECT_EQ(Registry::ReadInteger(WorkKey + QStringLiteral("\\instances"), QStringLiteral("1")), 42);
    // One list made from two stores: "Data" is in the lasting store and "WORK" in the volatile
    // one, yet they appear as sorted siblings.
    EXPECT_EQ(Registry::SubKeyNames(QStringLiteral("Software\\mrza32_X")),
              (QStringList{QStringLiteral("Data"), QStringLiteral("WORK")}));
    EXPECT_EQ(Registry::SubKeyNames(WorkKey), QStringList{QStringLiteral("Instances")});
    EXPECT_TRUE(QFileInfo::exists(Registry::VolatileStorePath()));

    // A new session: same configuration folder, fresh runtime folder. The lasting tree stays,
    // the volatile one is gone, and the program's key survives without it.
    const QString oldHome = testsupport::Home();
    QTemporaryDir next;
    // The new home's configuration folder is a link to the old one, so both homes share the
    // lasting store while the runtime folder starts empty.
    ASSERT_TRUE(QFile::link(plat::ConfigDir(), next.path() + QStringLiteral("/config")));
    // The store paths follow this variable while the process runs, so the calls from here on work
    // on the new home's stores, not on the ones opened before.
    qputenv("MRZA_HOME", QFile::encodeName(next.path()));
    EXPECT_EQ(Registry::ReadInteger(DataKey, QStringLiteral("Kept")), 1);
    EXPECT_FALSE(Registry::KeyExists(WorkKey));
    // The volatile child has vanished from the merged list, and the lasting one is untouched.
    EXPECT_EQ(Registry::SubKeyNames(QStringLiteral("Software\\mrza32_X")), QStringList{QStringLiteral("Data")});
    EXPECT_EQ(Registry::SubKeyNames(QStringLiteral("Software")),
              (QStringList{QStringLiteral("mrza32_X"), QStringLiteral("mrza64_X")}));
    // The checks that follow need the first runtime folder, where the volatile key still exists.
    qputenv("MRZA_HOME", QFile::encodeName(oldHome));

    // Deleting the program's tree takes the volatile key with it.
    EXPECT_TRUE(Registry::DeleteTree(QStringLiteral("Software\\mrza32_X")));
    // The delete named a key above the volatile one, so it had to reach into the second store. The
    // other program's tree, checked next, must stay.
    EXPECT_FALSE(Registry::KeyExists(WorkKey));
    EXPECT_TRUE(Registry::KeyExists(QStringLiteral("Software\\mrza64_X\\Work")));
}

// The predicate is given the current value, or none, and says whether it may be taken. If it
// agrees, the new value is written, and the call returns whether that happened.
TEST(Registry, TakeIfFreeTestsAndTakesInOneStep) {
    const QString key = WorkKey + QStringLiteral("\\Locks");
    const QString name = QStringLiteral("CommonWorkDir");
    // Builds a predicate that counts a value as free when it is absent or names the given holder.
    // The inner lambda copies the name, since the reference ends with the outer call.
    auto freeWhenAbsentOr = [](const QString& deadHolder) {
        return [deadHolder](const std::optional<RegValue>& v) {
            return !v || std::get<QString>(*v) == deadHolder;
        };
    };
    // Filled beforehand, so that finding it empty later proves that the predicate ran and was
    // handed no value.
    std::optional<RegValue> seen = RegValue(QStringLiteral("unset"));
    EXPECT_TRUE(Registry::TakeIfFree(key, name, [&](const std::optional<RegValue>& v) {
        seen = v;
        return !v;
    }, RegValue(QStringLiteral("111"))));
    EXPECT_FALSE(seen.has_value());
    // The value is "111" and the accepted dead holder is an empty name, so the attempt is refused
    // and "111" stays.
    EXPECT_FALSE(Registry::TakeIfFree(key, name, freeWhenAbsentOr(QString()), RegValue(QStringLiteral("222"))));
    EXPECT_EQ(Registry::ReadString(key, name), QStringLiteral("111"));
    // A holder that no longer runs counts as free.
    EXPECT_TRUE(Registry::TakeIfFree(key, name, freeWhenAbsentOr(QStringLiteral("111")),
                                     RegValue(QStringLiteral("222"))));
    EXPECT_EQ(Registry::ReadString(key, name), QStringLiteral("222"));
    // A predicate that throws leaves the value alone.
    EXPECT_THROW(Registry::TakeIfFree(key, name, [](const std::optional<RegValue>&) -> bool {
        throw Exception(QStringLiteral("x"));
    }, RegValue(QStringLiteral("333"))), Exception);
    EXPECT_EQ(Registry::ReadString(key, name), QStringLiteral("222"));
}

// The change function gets the current value, or none. A value it returns is stored, while
// returning none deletes the entry; the call hands back the same result.
TEST(Registry, UpdateWritesOrDeletesWhatTheChangeGives) {
    const QString key = WorkKey + QStringLiteral("\\Counters");
    // A counter that removes itself at zero or below, with an absent value counting as 0. Absent
    // plus 2 stores 2; 2 minus 2 gives 0, so the value is deleted.
    auto add = [](int32_t step) {
        return [step](const std::optional<RegValue>& v) -> std::optional<RegValue> {
            const int32_t next = (v ? std::get<int32_t>(*v) : 0) + step;
            if (next <= 0) return std::nullopt;
            return RegValue(next);
        };
    };
    EXPECT_EQ(Registry::Update(key, u"n", add(2)), RegValue(int32_t(2)));
    EXPECT_EQ(Registry::ReadInteger(key, u"n"), 2);
    EXPECT_FALSE(Registry::Update(key, u"n", add(-2)).has_value());
    EXPECT_FALSE(Registry::ValueExists(key, u"n"));
    EXPECT_FALSE(Registry::Update(key, u"missing", add(-1)).has_value()); // deleting nothing is no failure
    Registry::WriteInteger(key, u"n", 5);
    EXPECT_THROW(Registry::Update(key, u"n",
                                  [](const std::optional<RegValue>&) -> std::optional<RegValue> {
                                      throw Exception(QStringLiteral("x"));
                                  }),
                 Exception);
    // The change function threw, so neither a write nor a delete took place.
    EXPECT_EQ(Registry::ReadInteger(key, u"n"), 5);
}

// Adds 1 to a shared counter the given number of times, starting from 0 when it is absent. Reading
// and writing happen inside one update call, which is what the test relies on.
MRZA_CHILD_ROLE(RegistryCounter) {
    const int count = args.value(0).toInt();
    for (int i = 0; i < count; ++i)
        Registry::Update(WorkKey + QStringLiteral("\\Counters"), u"shared",
                         [](const std::optional<RegValue>& v) -> std::optional<RegValue> {
                             return RegValue((v ? std::get<int32_t>(*v) : 0) + 1);
                         });
    return 0;
}

TEST(Registry, TwoProcessesCountingAtOnceLoseNoStep) {
    const int count = 500;
    testsupport::ChildProcess a("RegistryCounter", {QString::number(count)});
    // Started before the first child is waited for, so that the two can overlap; waiting in
    // between would make them run one after the other.
    testsupport::ChildProcess b("RegistryCounter", {QString::number(count)});
    ASSERT_EQ(a.Wait(120000), 0);
    ASSERT_EQ(b.Wait(120000), 0);
    // 2 * 500 = 1000. A lower number would mean that both processes had read the same old value
    // and one step was overwritten.
    EXPECT_EQ(Registry::ReadInteger(WorkKey + QStringLiteral("\\Counters"), u"shared"), 2 * count);
}

// Writes numbered values into both stores and tries for the lock in each round.
MRZA_CHILD_ROLE(RegistryWriter) {
    const QString prefix = args.value(0);
    const int count = args.value(1).toInt();
    int taken = 0;
    for (int i = 0; i < count; ++i) {
        // The prefix keeps the writers' names apart (a0, a1 and so on against b0, b1), so a
        // missing name means a lost write and not a shared one.
        Registry::WriteInteger(QStringLiteral("Software\\mrza32_X\\Data\\Shared"), prefix + QString::number(i), i);
        Registry::WriteInteger(WorkKey + QStringLiteral("\\Shared"), prefix + QString::number(i), i);
        // Every writer also contends for one lock; only one may ever find it free.
        taken += Registry::TakeIfFree(WorkKey, QStringLiteral("Lock"),
                                      [](const std::optional<RegValue>& v) { return !v; }, RegValue(prefix));
    }
    // The exit code carries how often the lock was taken. The added 10 tells a finished run from
    // an ordinary failure code such as 1.
    return 10 + taken;
}

TEST(Registry, TwoProcessesWritingAtOnceLoseNothing) {
    const int count = 1500;
    testsupport::ChildProcess a("RegistryWriter", {QStringLiteral("a"), QString::number(count)});
    testsupport::ChildProcess b("RegistryWriter", {QStringLiteral("b"), QString::number(count)});
    // A third writer: this process adds 200 values of its own to the lasting list while the
    // children are running.
    for (int i = 0; i < 200; ++i) Registry::WriteInteger(DataKey + QStringLiteral("\\Shared"), QStringLiteral("p%1").arg(i), i);
    const int aCode = a.Wait(120000), bCode = b.Wait(120000);
    ASSERT_TRUE(aCode >= 10 && bCode >= 10) << aCode << " " << bCode;
    // One child ends with 11 and the other with 10, and 21 - 20 = 1. A sum of 0 would mean that
    // nobody got the lock, 2 that it was given out twice.
    EXPECT_EQ(aCode + bCode - 20, 1);   // the lock was taken exactly once
    // 2 * 1500 + 200 = 3200 distinct names. The volatile list checked next gets 3000, since the
    // parent wrote nothing there.
    EXPECT_EQ(Registry::ValueNames(DataKey + QStringLiteral("\\Shared")).size(), 2 * count + 200);
    QStringList work = Registry::ValueNames(WorkKey + QStringLiteral("\\Shared"));
    EXPECT_EQ(work.size(), 2 * count);
    // Checks a sample of 16 indexes, 0 to 1455, to keep the number of reads small.
    for (int i = 0; i < count; i += 97) {
        EXPECT_EQ(Registry::ReadInteger(WorkKey + QStringLiteral("\\Shared"), QStringLiteral("a%1").arg(i)), i);
        EXPECT_EQ(Registry::ReadInteger(WorkKey + QStringLiteral("\\Shared"), QStringLiteral("b%1").arg(i)), i);
    }
    std::optional<QString> holder = Registry::ReadString(WorkKey, QStringLiteral("Lock"));
    ASSERT_TRUE(holder.has_value());
    EXPECT_TRUE(*holder == QLatin1String("a") || *holder == QLatin1String("b"));
}

TEST(Registry, AStoreThatCannotBeOpenedRaises) {
    // The configuration folder is a file: the lasting store cannot exist.
    testsupport::WriteFile(plat::ConfigDir(), "not a folder");
    EXPECT_THROW(Registry::WriteInteger(DataKey, QStringLiteral("x"), 1), Exception);
    // A mere question must raise too, because answering false would make an unreachable store look
    // like an empty one.
    EXPECT_THROW(Registry::KeyExists(DataKey), Exception);
    // The volatile key hangs below the program's lasting key, so it cannot be made either.
    EXPECT_THROW(Registry::CreateKey(WorkKey), Exception);
}

// A store whose disk has no room says so, naming the store, in the words the program uses for a full
// disk; nothing of the failed write is kept, and the store works again once there is room.
TEST(Registry, AWriteToAFullStoreSaysTheStoreHasNoRoom) {
    const QByteArray big(256 * 1024, 'x');
    for (const QString& key : {DataKey, WorkKey}) {
        SCOPED_TRACE(key.toStdString());
        // Written while there is still room, so that there is an earlier value the failed write
        // must not harm.
        Registry::WriteInteger(key, QStringLiteral("small"), 1);
        // The message names the file that could not grow, so the expected path depends on which
        // store holds the key.
        const QString store = key == WorkKey ? Registry::VolatileStorePath() : Registry::LastingStorePath();
        plat::SetRegistryFullForTest(true);
        try {
            Registry::WriteBinary(key, QStringLiteral("big"), big);
            // Switched off on both ways out of the write. Here it has to come before the failure
            // macro, which returns from the test at once; in the handler, before the reads and the
            // second write that need a working store.
            plat::SetRegistryFullForTest(false);
            FAIL() << "the write into a full store succeeded";
        } catch (const plat::ERegistryException& e) {
            plat::SetRegistryFullForTest(false);
            EXPECT_TRUE(e.DiskFull);
            // The whole text is compared, including the CRLF line ends around the store's path.
            EXPECT_EQ(e.Message,
                      QStringLiteral("レジストリ\r\n") + store +
                          QStringLiteral("\r\nに書き込めません。\r\nディスクに十分な空き領域がありません。"));
        }
        EXPECT_FALSE(Registry::ValueExists(key, QStringLiteral("big")));
        EXPECT_EQ(Registry::ReadInteger(key, QStringLiteral("small")), 1);
        // The same value that was refused now goes in, so the store recovers without being
        // reopened by the caller.
        Registry::WriteBinary(key, QStringLiteral("big"), big);
        EXPECT_EQ(Registry::ReadBinary(key, QStringLiteral("big")), big);
    }
}

MRZA_CHILD_ROLE(RegistryBatchWatcher) {
    // Opens the stores, then, once told, answers how many values the list key holds for it.
    const QString list = args.value(0), go = args.value(1);
    Registry::ValueNames(list);
    // The list was read first and the work key is asked for here, so both stores are already in
    // use when "ready" is printed, and the later count comes from a process that had them open
    // before the batch.
    Registry::KeyExists(WorkKey);
    std::printf("ready\n");
    // Output to a pipe is buffered in full, so without the flush the parent could wait for a line
    // still held in this process.
    std::fflush(stdout);
    // Looks for the signal file up to 3000 times, 10 ms apart, about 30 seconds. After that it
    // counts anyway, so a lost signal cannot hang it.
    for (int i = 0; i < 3000 && !QFileInfo::exists(go); ++i) QThread::msleep(10);
    // The added 100 sets a count apart from ordinary exit codes: three values give 103, none gives
    // 100.
    return 100 + int(Registry::ValueNames(list).size());
}

TEST(Registry, ABatchIsSeenWholeByOthersAndAFailureInItKeepsNothing) {
    const QString list = DataKey + QStringLiteral("\\List");
    const QString work = WorkKey + QStringLiteral("\\List");
    for (int i = 0; i < 3; ++i) Registry::WriteInteger(list, QStringLiteral("old%1").arg(i), i);
    const QString go = testsupport::PathInHome(QStringLiteral("go"));
    testsupport::ChildProcess watcher("RegistryBatchWatcher", {list, go});
    ASSERT_TRUE(watcher.WaitForLine("ready"));
    Registry::Batch([&] {
        Registry::DeleteTree(list);
        for (int i = 0; i < 40; ++i) Registry::WriteInteger(list, QStringLiteral("new%1").arg(i), i);
        // The inner batch joins the outer one, and it writes to the volatile store while the outer
        // has so far changed the lasting one.
        Registry::Batch([&] { Registry::WriteString(work, u"joined", QStringLiteral("yes")); });
        // The batch reads its own writes; another process still sees the list as it was.
        EXPECT_EQ(Registry::ValueNames(list).size(), 40);
        // Releases the watcher while the batch is still open. The wait must stay inside the batch
        // too, or the child might count after the commit.
        testsupport::WriteFile(go, "go");
        // 100 plus the three old values. The child also has to finish, so an open batch may not
        // block readers.
        EXPECT_EQ(watcher.Wait(60000), 103);
    });
    testsupport::ChildProcess after("RegistryBatchWatcher", {list, go});
    // The signal file still exists, so this child counts at once: 100 plus the 40 new values.
    EXPECT_EQ(after.Wait(60000), 140);
    EXPECT_EQ(Registry::ReadString(work, u"joined"), QStringLiteral("yes"));

    // A failure inside undoes the batch's writes in both stores, and later writes stand alone.
    EXPECT_THROW(Registry::Batch([&] {
                     Registry::DeleteTree(list);
                     Registry::WriteString(work, u"joined", QStringLiteral("no"));
                     // Not an exception of the program's own, yet it undoes the batch and reaches
                     // the caller with its type unchanged.
                     throw std::runtime_error("stopped");
                 }),
                 std::runtime_error);
    EXPECT_EQ(Registry::ValueNames(list).size(), 40);
    EXPECT_EQ(Registry::ReadString(work, u"joined"), QStringLiteral("yes"));
    Registry::WriteString(work, u"joined", QStringLiteral("later"));
    testsupport::ChildProcess last("RegistryBatchWatcher", {work, go});
    // 100 plus the single value "joined". A new process finds it, so the write after the failed
    // batch was committed and not held in a transaction left open.
    EXPECT_EQ(last.Wait(60000), 101);
    EXPECT_EQ(Registry::ReadString(work, u"joined"), QStringLiteral("later"));
}

namespace {
// The key's values as another process reads them: "name kind data" lines, sorted.
QStringList valueLines(const QString& key) {
    QStringList lines;
    for (const QString& name : Registry::ValueNames(key)) {
        // Dereferenced without a check because the name was just listed; the key must not be
        // changed by anyone else meanwhile.
        const RegValue v = *Registry::ReadValue(key, name);
        const QString data = std::visit(
            [](const auto& x) {
                // Bytes are written as hex, since raw ones could hold line breaks or be no valid
                // text. Both branches return a string, as visiting a variant needs one result
                // type.
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, QByteArray>) return QString::fromLatin1(x.toHex());
                else return QVariant::fromValue(x).toString();
            },
            v);
        // The kind's number is part of the line, so the integer 5 and the text "5" give different
        // lines although their data looks the same.
        lines << QStringLiteral("%1 %2 %3").arg(name).arg(int(plat::TypeOf(v))).arg(data);
    }
    // Sorting takes the stored order out of the comparison; tests that care about order check the
    // names separately.
    lines.sort();
    return lines;
}
}  // namespace

// Dumps a key from a process of its own, so the lines show what is stored for others and not what
// the testing process may hold. A file is used because an exit code carries just a number.
MRZA_CHILD_ROLE(RegistryKeyLines) {
    testsupport::WriteFile(args.value(1), valueLines(args.value(0)).join(u'\n').toUtf8());
    return 0;
}

// Replaces the values of one key in place, deletes and rewrites an identical twin, and expects
// other processes to find the two alike.
TEST(Registry, ReplacingValuesLeavesWhatARewriteLeaves) {
    const QString a = DataKey + QStringLiteral("\\A"), b = DataKey + QStringLiteral("\\B");
    // Both keys start the same, with one value for each fate: kept, changed, dropped, changed in
    // kind, and empty. The sub-key is there to be removed.
    for (const QString& key : {a, b}) {
        Registry::WriteInteger(key, u"same", 1);
        Registry::WriteString(key, u"changes", QStringLiteral("old"));
        Registry::WriteBinary(key, u"goes", QByteArray("x"));
        Registry::WriteInteger(key, u"retyped", 5);
        Registry::WriteString(key, u"empty", QString());
        Registry::WriteInteger(key + QStringLiteral("\\Sub"), u"below", 1);
    }
    // "retyped" goes from the number 5 to the text "5", a change of kind alone. "goes" is missing
    // and must disappear, and "twice" is given two values, of which the later one counts.
    const std::vector<std::pair<QString, RegValue>> values = {
        {QStringLiteral("changes"), QStringLiteral("new")}, {QStringLiteral("same"), int32_t(1)},
        {QStringLiteral("fresh"), int64_t(7)},              {QStringLiteral("retyped"), QStringLiteral("5")},
        {QStringLiteral("empty"), QString()},                {QStringLiteral("blob"), QByteArray()},
        {QStringLiteral("twice"), QStringLiteral("a")},     {QStringLiteral("twice"), QStringLiteral("b")}};
    Registry::ReplaceValues(a, values);
    // Takes the twin's sub-key along, so the replacement has to drop its own, as checked below.
    Registry::DeleteTree(b);
    for (const auto& [name, value] : values) Registry::WriteValue(b, name, value);

    const QString dumpA = testsupport::PathInHome(QStringLiteral("a.txt"));
    const QString dumpB = testsupport::PathInHome(QStringLiteral("b.txt"));
    ASSERT_EQ(testsupport::ChildProcess("RegistryKeyLines", {a, dumpA}).Wait(60000), 0);
    ASSERT_EQ(testsupport::ChildProcess("RegistryKeyLines", {b, dumpB}).Wait(60000), 0);
    EXPECT_EQ(testsupport::ReadFile(dumpA), testsupport::ReadFile(dumpB));
    // Shows that the dumps did not match merely by being empty, and that the second value given
    // for "twice" won.
    EXPECT_TRUE(testsupport::ReadFile(dumpA).contains("twice 1 b"));
    EXPECT_FALSE(Registry::KeyExists(a + QStringLiteral("\\Sub")));
    // Values that stay keep their place; new names follow.
    EXPECT_EQ(Registry::ValueNames(a), (QStringList{QStringLiteral("same"), QStringLiteral("changes"),
                                                    QStringLiteral("retyped"), QStringLiteral("empty"),
                                                    QStringLiteral("fresh"), QStringLiteral("blob"),
                                                    QStringLiteral("twice")}));
    // Replacing with nothing leaves the key, empty.
    Registry::ReplaceValues(a, {});
    // An empty replacement differs from a delete: the key itself stays.
    EXPECT_TRUE(Registry::KeyExists(a));
    EXPECT_TRUE(Registry::ValueNames(a).isEmpty());
}

// Writes one text value from another process, so that a test can change a key without its own
// process doing it.
MRZA_CHILD_ROLE(RegistryWriteText) {
    Registry::WriteString(args.value(0), args.value(1), args.value(2));
    return 0;
}

// Runs one key through a chain of replacements with disturbances in between, and compares it after
// each step with a key written from nothing.
TEST(Registry, ReplacingAListAgainAndAgainLeavesWhatARewriteLeavesWhateverHappensBetween) {
    const QString a = DataKey + QStringLiteral("\\List"), b = DataKey + QStringLiteral("\\Rewritten");
    using Values = std::vector<std::pair<QString, RegValue>>;
    // A list stored as a count and three values an entry, numbered from the first word.
    const auto list = [](const QStringList& words) {
        // For {"w10", "w9"} this gives Count 2, then 1_No "1", 1_Word "w10", 1_Flag 1 (three
        // characters, odd), then 2_No "2", 2_Word "w9", 2_Flag 0.
        Values v{{QStringLiteral("Count"), int32_t(words.size())}};
        for (int i = 0; i < words.size(); ++i) {
            // Numbers start at 1 from the front, so an entry added on top shifts the words behind
            // it: 1_Word turns from "w1" to "w2", and "w1" moves to a new 2_Word.
            const QString n = QString::number(i + 1);
            v.emplace_back(n + QStringLiteral("_No"), n);
            v.emplace_back(n + QStringLiteral("_Word"), words[i]);
            v.emplace_back(n + QStringLiteral("_Flag"), int32_t(words[i].size() % 2));
        }
        return v;
    };
    // Waits for the child, so the foreign write is finished before the step's replacement starts.
    const auto write = [](const QString& key, const QString& name, const QString& text) {
        EXPECT_EQ(testsupport::ChildProcess("RegistryWriteText", {key, name, text}).Wait(60000), 0);
    };
    const QString folder = QFileInfo(Registry::LastingStorePath()).absolutePath();
    Values reversed = list({QStringLiteral("w6"), QStringLiteral("w4"), QStringLiteral("w1")});
    // The same names in the opposite order, with Count last. Replacing in place and writing afresh
    // treat this differently, since just the latter takes over the order.
    std::reverse(reversed.begin(), reversed.end());
    Values twice = list({QStringLiteral("w7")});
    // The second 1_Word holds "again", which must win over "w7".
    twice.emplace_back(QStringLiteral("1_Word"), QStringLiteral("again"));
    // The function runs first and disturbs the key, then the values are written; they are the
    // complete content expected afterwards.
    struct Step {
        const char* what;
        std::function<void()> between;
        Values values;
        bool afresh = false;  // written by RewriteValues
    };
    // The steps share one key, and each starts from what the step before left, so moving or
    // removing one changes what the later ones test. Several repeat the previous list on purpose:
    // a replacement that compared just with the list it last wrote would miss the change made in
    // between.
    const std::vector<Step> steps = {
        {"first", [] {}, list({QStringLiteral("w1")})},
        {"an entry added on top", [] {}, list({QStringLiteral("w2"), QStringLiteral("w1")})},
        {"another", [] {}, list({QStringLiteral("w3"), QStringLiteral("w2"), QStringLiteral("w1")})},
        {"values written by another process",
         [&] {
             write(a, QStringLiteral("1_Word"), QStringLiteral("foreign"));
             write(a, QStringLiteral("stray"), QStringLiteral("x"));
         },
         list({QStringLiteral("w4"), QStringLiteral("w3"), QStringLiteral("w2"), QStringLiteral("w1")})},
        {"values written by this process",
         [&] {
             Registry::WriteString(a, u"2_Word", QStringLiteral("mine"));
             Registry::WriteInteger(a, u"extra", 1);
         },
         list({QStringLiteral("w4"), QStringLiteral("w3"), QStringLiteral("w2"), QStringLiteral("w1")})},
        {"a value deleted", [&] { Registry::DeleteValue(a, u"1_No"); },
         list({QStringLiteral("w4"), QStringLiteral("w3"), QStringLiteral("w2"), QStringLiteral("w1")})},
        {"a value changed and back", [&] {
             // Gives 3_Word another kind and other data through an update. The list that follows
             // is the same as before, so the text "w2" has to be put back.
             Registry::Update(a, u"3_Word", [](const std::optional<RegValue>&) { return RegValue(int32_t(3)); });
         },
         list({QStringLiteral("w4"), QStringLiteral("w3"), QStringLiteral("w2"), QStringLiteral("w1")})},
        {"the key deleted", [&] { Registry::DeleteTree(a); },
         list({QStringLiteral("w5"), QStringLiteral("w4"), QStringLiteral("w3"), QStringLiteral("w2"),
               QStringLiteral("w1")})},
        {"a sub-key made", [&] { Registry::WriteInteger(a + QStringLiteral("\\Sub"), u"below", 1); },
         list({QStringLiteral("w5"), QStringLiteral("w4"), QStringLiteral("w3"), QStringLiteral("w2"),
               QStringLiteral("w1")})},
        {"a replacement undone by its batch",
         [&] {
             EXPECT_THROW(Registry::Batch([&] {
                              // This list never lands, so the next replacement must start from the
                              // w5 to w1 list still stored, not from "gone".
                              Registry::ReplaceValues(a, list({QStringLiteral("gone")}));
                              throw std::runtime_error("stopped");
                          }),
                          std::runtime_error);
         },
         list({QStringLiteral("w6"), QStringLiteral("w5"), QStringLiteral("w4"), QStringLiteral("w3"),
               QStringLiteral("w2"), QStringLiteral("w1")})},
        {"entries deleted", [] {}, list({QStringLiteral("w6"), QStringLiteral("w4"), QStringLiteral("w1")})},
        {"the store's folder removed", [&] { ASSERT_TRUE(QDir(folder).removeRecursively()); },
         list({QStringLiteral("w7"), QStringLiteral("w6"), QStringLiteral("w4"), QStringLiteral("w1")})},
        {"the same names in another order", [] {}, reversed},
        {"a name given twice", [] {}, twice},
        {"a longer list after it", [] {}, list({QStringLiteral("w8"), QStringLiteral("w7")})},
        {"written afresh", [] {}, list({QStringLiteral("w9"), QStringLiteral("w8"), QStringLiteral("w7")}), true},
        {"an entry added after that", [] {},
         list({QStringLiteral("w10"), QStringLiteral("w9"), QStringLiteral("w8"), QStringLiteral("w7")})},
        {"written afresh by a batch that is undone",
         [&] {
             EXPECT_THROW(Registry::Batch([&] {
                              // The same trap for writing afresh: the undone list must not count
                              // as the stored one in the replacement that follows.
                              Registry::RewriteValues(a, list({QStringLiteral("gone")}));
                              throw std::runtime_error("stopped");
                          }),
                          std::runtime_error);
         },
         list({QStringLiteral("w11"), QStringLiteral("w10"), QStringLiteral("w9"), QStringLiteral("w8")})},
        {"written afresh after another process wrote", [&] { write(a, QStringLiteral("1_Word"), QStringLiteral("x")); },
         reversed, true},
        {"written afresh with a name given twice", [] {}, twice, true},
        {"emptied", [] {}, Values{}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.between();
        if (step.afresh) Registry::RewriteValues(a, step.values);
        else Registry::ReplaceValues(a, step.values);
        // The order is checked here alone, because an in-place replacement leaves surviving names
        // where they were and so need not follow the given order.
        if (step.afresh) {
            // Stored in the order given, a name given twice at its first place.
            QStringList names;
            for (const auto& [name, value] : step.values)
                if (!names.contains(name)) names << name;
            EXPECT_EQ(Registry::ValueNames(a), names);
        }
        // Rebuilds the reference key from nothing for this step, so that it carries no trace of
        // earlier ones.
        Registry::DeleteTree(b);
        // With an empty list no write below would make the key, so it is made here.
        Registry::CreateKey(b);
        for (const auto& [name, value] : step.values) Registry::WriteValue(b, name, value);
        const QString dumpA = testsupport::PathInHome(QStringLiteral("a.txt"));
        const QString dumpB = testsupport::PathInHome(QStringLiteral("b.txt"));
        ASSERT_EQ(testsupport::ChildProcess("RegistryKeyLines", {a, dumpA}).Wait(60000), 0);
        ASSERT_EQ(testsupport::ChildProcess("RegistryKeyLines", {b, dumpB}).Wait(60000), 0);
        EXPECT_EQ(QString::fromUtf8(testsupport::ReadFile(dumpA)), QString::fromUtf8(testsupport::ReadFile(dumpB)));
        // The replacement must also remove sub-keys, such as the one an earlier step makes under
        // the list.
        EXPECT_TRUE(Registry::SubKeyNames(a).isEmpty());
    }
}

TEST(Registry, AStoreWhoseFolderWasRemovedIsMadeAgain) {
    // These two writes open both stores, so the folders are removed while this process is using
    // them.
    Registry::WriteInteger(DataKey, u"old", 1);
    Registry::WriteInteger(WorkKey, u"old", 2);
    const QString lasting = QFileInfo(Registry::LastingStorePath()).absolutePath();
    const QString work = QFileInfo(Registry::VolatileStorePath()).absolutePath();
    // On Unix, removing an open file takes away just its name, and a process can go on reading and
    // writing it through its handle. Such writes would succeed and yet be out of reach for others.
    ASSERT_TRUE(QDir(lasting).removeRecursively());
    ASSERT_TRUE(QDir(work).removeRecursively());

    // The open stores are not read any more: they are made anew, owner-only, and what is written
    // now is on the disk for other processes.
    EXPECT_FALSE(Registry::ReadInteger(DataKey, u"old").has_value());
    Registry::WriteInteger(WorkKey, u"new", 3);
    EXPECT_FALSE(Registry::ReadInteger(WorkKey, u"old").has_value());
    for (const QString& folder : {lasting, work}) {
        EXPECT_TRUE(QFileInfo(folder).isDir());
        // The mask 0x7077 keeps the owner, group and other bits and leaves out 0x0700, which Qt
        // reports for the current user. The result must be exactly 0x7000, so a single group or
        // other bit fails the check.
        EXPECT_EQ(QFileInfo(folder).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString go = testsupport::PathInHome(QStringLiteral("go"));
    testsupport::WriteFile(go, "go");
    // The signal file is already there, so the child counts at once: 100 plus "new" alone, read
    // from the file now on disk.
    EXPECT_EQ(testsupport::ChildProcess("RegistryBatchWatcher", {WorkKey, go}).Wait(60000), 101);
    EXPECT_EQ(Registry::ReadInteger(WorkKey, u"new"), 3);
}

// A store that lacks some of its tables, as one left by an interrupted first write, gets them when it
// is opened.
TEST(Registry, AStoreMissingItsTablesGetsThemWhenOpened) {
    const QString path = Registry::LastingStorePath();
    // SQLite creates a missing database file but not the folders above it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // Makes the key table alone, so the store has to add what else it needs and accept the table
    // already present.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE keys(path TEXT PRIMARY KEY, parent TEXT NOT NULL, name TEXT NOT NULL)"
                           " WITHOUT ROWID",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the registry's first call, so that no second connection from this test is left
    // on the file.
    sqlite3_close(db);
    Registry::WriteInteger(DataKey, u"n", 7);
    EXPECT_EQ(Registry::ReadInteger(DataKey, u"n"), 7);
}
