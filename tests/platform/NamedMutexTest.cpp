#include "NamedMutex.h"
#include "Places.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

using plat::NamedMutex;

// Takes the mutex args[0] alone ("ex") or shared ("sh"), says so, and holds it until killed.
MRZA_CHILD_ROLE(HoldMutex) {
    NamedMutex m(args.value(0));
    bool ok = args.value(1) == QLatin1String("sh") ? m.TakeShared(10000) : m.Take(10000);
    if (!ok) return 2;
    std::printf("held\n");
    for (;;) QThread::sleep(1);
}

// Holds the mutex args[0] alone for a moment, then ends normally.
MRZA_CHILD_ROLE(HoldMutexBriefly) {
    NamedMutex m(args.value(0));
    if (!m.Take(10000)) return 2;
    std::printf("held\n");
    QThread::msleep(300);
    return 0;
}

// Answers 1 or 0: args[1] is "try", "tryshared" or "isheld" on the mutex args[0].
MRZA_CHILD_ROLE(ProbeMutex) {
    NamedMutex m(args.value(0));
    const QString what = args.value(1);
    if (what == QLatin1String("try")) return m.TryTake() ? 1 : 0;
    if (what == QLatin1String("tryshared")) return m.TryTakeShared() ? 1 : 0;
    return NamedMutex::IsHeld(args.value(0)) ? 1 : 0;
}

namespace {
int probe(const QString& name, const char* what) {
    return testsupport::RunChild("ProbeMutex", {name, QString::fromLatin1(what)});
}
}  // namespace

TEST(NamedMutex, AHeldMutexRefusesOthersUntilItsHolderDies) {
    const QString name = QStringLiteral("Terminating_mrza32_X");
    EXPECT_FALSE(NamedMutex::IsHeld(name));
    testsupport::ChildProcess holder("HoldMutex", {name, QStringLiteral("ex")});
    ASSERT_TRUE(holder.WaitForLine("held"));

    NamedMutex m(name);
    EXPECT_TRUE(NamedMutex::IsHeld(name));
    EXPECT_FALSE(m.TryTake());
    EXPECT_FALSE(m.TryTakeShared());
    EXPECT_FALSE(m.Take(50));
    EXPECT_FALSE(m.Holding());

    holder.Kill();
    EXPECT_TRUE(QFileInfo::exists(NamedMutex::LockFilePath(name)));   // the file stays behind
    EXPECT_FALSE(NamedMutex::IsHeld(name));
    EXPECT_TRUE(m.TryTake());
    EXPECT_TRUE(NamedMutex::IsHeld(name));
    EXPECT_EQ(probe(name, "try"), 0);
    EXPECT_EQ(probe(name, "isheld"), 1);
    m.Release();
    EXPECT_EQ(probe(name, "try"), 1);
    EXPECT_FALSE(NamedMutex::IsHeld(name));
}

TEST(NamedMutex, SharedHoldersExcludeOnlyTheExclusive) {
    const QString name = QStringLiteral("Mutex_mrza32_X");
    {
        NamedMutex mine(name);
        ASSERT_TRUE(mine.TakeShared());
        EXPECT_EQ(probe(name, "tryshared"), 1);
        EXPECT_EQ(probe(name, "try"), 0);
        EXPECT_EQ(probe(name, "isheld"), 1);
    }   // destroying the handle releases it
    EXPECT_EQ(probe(name, "try"), 1);

    testsupport::ChildProcess other("HoldMutex", {name, QStringLiteral("sh")});
    ASSERT_TRUE(other.WaitForLine("held"));
    NamedMutex mine(name);
    EXPECT_FALSE(mine.TryTake());
    EXPECT_TRUE(mine.TryTakeShared());
    EXPECT_FALSE(mine.TryTake());   // a refused change keeps the shared hold
    EXPECT_TRUE(mine.Holding());
    other.Kill();
    EXPECT_TRUE(mine.TryTake());    // alone now: the hold turns exclusive
    EXPECT_EQ(probe(name, "tryshared"), 0);
}

TEST(NamedMutex, FirstInstanceTakesAloneThenKeepsSharedHold) {
    // The start-up pattern: under "Opening_", the instance that can take "Mutex_" alone is the
    // first; every instance then keeps a shared hold on "Mutex_" for its whole run.
    const QString opening = QStringLiteral("Opening_mrza32_X"), running = QStringLiteral("Mutex_mrza32_X");
    NamedMutex open(opening), first(running);
    ASSERT_TRUE(open.Take(1000));
    EXPECT_TRUE(first.TryTake());
    EXPECT_TRUE(first.TakeShared());
    open.Release();

    EXPECT_EQ(probe(opening, "try"), 1);
    EXPECT_EQ(probe(running, "try"), 0);        // a later instance is not the first
    EXPECT_EQ(probe(running, "tryshared"), 1);  // and joins the shared holders
}

TEST(NamedMutex, TakeWaitsForTheHolderToRelease) {
    const QString name = QStringLiteral("Opening_mrza32_X");
    testsupport::ChildProcess holder("HoldMutexBriefly", {name});
    ASSERT_TRUE(holder.WaitForLine("held"));
    NamedMutex m(name);
    EXPECT_TRUE(m.Take(20000));
    EXPECT_EQ(holder.Wait(), 0);
}

TEST(NamedMutex, AnyNameBecomesItsOwnFileInTheLockFolder) {
    const QString lockDir = plat::PrivateDir(plat::RuntimeDir()) + QStringLiteral("/locks");
    const QStringList names = {
        QStringLiteral("Opening_mrza32_X"), QStringLiteral("a/b"), QStringLiteral("a%2Fb"),
        QStringLiteral("a%2fb"), QStringLiteral(".."), QStringLiteral("../../etc"), QString(),
        QStringLiteral("名前"), QStringLiteral("x:y*?\"<>|\\"), QStringLiteral(".hidden"),
        QString(300, QLatin1Char('m')), QString(299, QLatin1Char('m')) + QLatin1Char('n'),
        QString(120, QChar(0x3042)),
    };
    QSet<QString> files;
    std::vector<std::unique_ptr<NamedMutex>> held;
    for (const QString& name : names) {
        SCOPED_TRACE(name.left(40).toStdString());
        const QString path = NamedMutex::LockFilePath(name);
        QFileInfo fi(path);
        EXPECT_EQ(fi.absolutePath(), lockDir);
        EXPECT_FALSE(fi.fileName().startsWith(QLatin1Char('.')));
        EXPECT_LE(fi.fileName().toUtf8().size(), 255);
        files.insert(path);
        held.push_back(std::make_unique<NamedMutex>(name));
        EXPECT_TRUE(held.back()->TryTake());   // no two names share a lock
    }
    EXPECT_EQ(files.size(), names.size());
}
