/*
 * Checks how the program starts, counts its running instances and ends. The first tests call the
 * start-up functions directly, for the command line file and for the two named mutexes. The last
 * one runs two real editors as child processes and talks to them through files in the shared test
 * home: each writes its number there, and both close when a certain file appears. What they leave
 * in the registry and in the data folder is compared while they run and after they have gone.
 */
#include "EditorMainF.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Run.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/InstanceChannel.h"
#include "platform/NamedMutex.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"
#include "workfolders/WorkFilerF.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QString WorkKey() {
    return QStringLiteral("Software\\") + ProgramIdentity().InternalName + QStringLiteral("\\Work");
}

// The instance folders (named by digits) left in the application data folder.
QStringList InstanceFolders() {
    QString base;
    GetInitAppDataDir(base);
    QStringList found;
    for (const QString& name : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Only a name made up wholly of digits counts, so 4242 is taken and a folder such as Init
        // is not.
        bool digits = !name.isEmpty();
        for (QChar c : name)
            digits = digits && c.isDigit();
        if (digits) found << name;
    }
    return found;
}

} // namespace

TEST(RunStart, CommandLineFileHoldsTheWholeCommandLine) {
    struct Row {
        // An argument is quoted when it contains a space or is empty; the others stand as they
        // are, separated by one space.
        QStringList Args;
        QString Text;
    } rows[] = {
        {{QStringLiteral("/opt/mrza/mrza64")}, QStringLiteral("/opt/mrza/mrza64")},
        {{QStringLiteral("/a b/mrza64"), QStringLiteral("メモ 1.txt"), QStringLiteral("x")},
         QStringLiteral("\"/a b/mrza64\" \"メモ 1.txt\" x")},
        {{QStringLiteral("/m"), QString()}, QStringLiteral("/m \"\"")},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CommandLineText(r.Args), r.Text);
        const QByteArray bytes = CommandLineBytes(r.Args);
        // The format is a 4-byte count, lowest byte first, then two bytes for each UTF-16 unit.
        // The last row's text has 5 units, which makes 4 + 2 * 5 = 14 bytes starting with 5, 0, 0,
        // 0.
        ASSERT_EQ(bytes.size(), 4 + 2 * r.Text.size());
        const uint32_t count = uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8 | uint8_t(bytes[2]) << 16 |
                               uint32_t(uint8_t(bytes[3])) << 24;
        EXPECT_EQ(count, uint32_t(r.Text.size()));
        for (qsizetype i = 0; i < r.Text.size(); ++i)
            EXPECT_EQ(uint16_t(uint8_t(bytes[4 + 2 * i]) | uint8_t(bytes[5 + 2 * i]) << 8),
                      r.Text[i].unicode());
    }

    // The file lives in the instance's own folder, where no other instance writes.
    auto& d = MirezaDatas();
    // The instance folder is shared by the whole process, so the old value is kept and put back at
    // the end.
    const QString saved = d.AppInstanceDir;
    d.AppInstanceDir = PathInHome(QStringLiteral("data/4242"));
    QDir().mkpath(d.AppInstanceDir);
    RunDatas().Arguments = {QStringLiteral("/opt/mrza/mrza64"), QStringLiteral("a.txt")};
    SaveCommandLine();
    EXPECT_EQ(ReadFile(d.AppInstanceDir + QStringLiteral("/CommandLine.txt")),
              CommandLineBytes(RunDatas().Arguments));
    d.AppInstanceDir = saved;
}

TEST(RunStart, OpeningAndTerminatingAreTakenByOneHolderAtATime) {
    const QString name = QStringLiteral("mrza_test_mutex");
    // False means that nobody held the name and that this call has taken it; the handle in
    // RunDatas keeps it held.
    EXPECT_FALSE(AppOpening(name));
    EXPECT_TRUE(RunDatas().OpeningMutexHandle != nullptr);
    // A second taker (here another handle in this process) finds it held and keeps no handle.
    std::unique_ptr<plat::NamedMutex> first = std::move(RunDatas().OpeningMutexHandle);
    EXPECT_TRUE(AppOpening(name));
    EXPECT_EQ(RunDatas().OpeningMutexHandle, nullptr);
    first.reset();
    EXPECT_FALSE(AppOpening(name));
    RunDatas().OpeningMutexHandle.reset();

    EXPECT_FALSE(AppTerminating(name));
    // The terminating mutex has a prefix before the name, so it does not collide with the opening
    // one of the same name.
    EXPECT_TRUE(plat::NamedMutex::IsHeld(QStringLiteral("Terminating_") + name));
    ReleaseTerminating();
    EXPECT_FALSE(plat::NamedMutex::IsHeld(QStringLiteral("Terminating_") + name));
}

// One instance of the editor: reports its number when its window is first active, closes when told.
MRZA_CHILD_ROLE(shell_instance) {
    struct Driver : TRunDriver {
        void FirstActivated(TEditorMainForm* form) override {
            QFile f(Home() + QStringLiteral("/number-") +
                    QString::number(QCoreApplication::applicationPid()));
            if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::number(MirezaDatas().AppNumber));
            // The file is closed before "started" is printed, because the parent reads the number
            // as soon as it has seen that line.
            f.close();
            std::printf("started\n");
            auto* poll = new QTimer(form);
            // The form owns the timer and is also the context of the connection, so polling ends
            // with the form and the lambda cannot run on a deleted one.
            QObject::connect(poll, &QTimer::timeout, form, [form] {
                if (QFile::exists(Home() + QStringLiteral("/close-now"))) form->close();
            });
            poll->start(10);
        }
    } driver;
    char arg0[] = "mrza";
    char* argv[] = {arg0, nullptr};
    return Run_mrza(1, argv, &driver);
}

TEST(RunInstances, TwoStartedAndClosedAtOnceAreNumberedOneAndTwo) {
    ChildProcess a("shell_instance"), b("shell_instance");
    ASSERT_TRUE(a.WaitForLine("started"));
    ASSERT_TRUE(b.WaitForLine("started"));
    QStringList numbers;
    for (qint64 pid : {a.Pid(), b.Pid()})
        numbers << QString::fromLatin1(ReadFile(Home() + QStringLiteral("/number-") + QString::number(pid)));
    // Either child may be the first to get its number, so the numbers are compared in sorted
    // order.
    numbers.sort();
    EXPECT_EQ(numbers, QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    // This holds only while both run: each has one value under App_Hnd_Num and one folder of its
    // own.
    EXPECT_EQ(plat::Registry::ValueNames(WorkKey() + QStringLiteral("\\App_Hnd_Num")).size(), 2);
    EXPECT_EQ(InstanceFolders().size(), 2);

    // Both children poll for this one file, so they begin to close at nearly the same time, which
    // puts the clean-up by the last instance to the test.
    WriteFile(Home() + QStringLiteral("/close-now"), "1");
    EXPECT_EQ(a.Wait(), 0);
    EXPECT_EQ(b.Wait(), 0);
    // The last to close leaves no Work key and no instance folder.
    EXPECT_FALSE(plat::Registry::KeyExists(WorkKey()));
    EXPECT_EQ(InstanceFolders(), QStringList());
}
