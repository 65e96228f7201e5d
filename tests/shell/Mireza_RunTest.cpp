#include "EditorMainF.h"
#include "Mireza_Datas.h"
#include "Mireza_Run.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/Mireza_Datas.h"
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
    EXPECT_TRUE(plat::NamedMutex::IsHeld(QStringLiteral("Terminating_") + name));
    ReleaseTerminating();
    EXPECT_FALSE(plat::NamedMutex::IsHeld(QStringLiteral("Terminating_") + name));
}

TEST(MainWindowPlace, FirstActivationFitTable) {
    const QRect work(0, 0, 1920, 1040);
    struct Row {
        QRect Bounds, Fitted;
    } rows[] = {
        {QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},   // inside: stays
        {QRect(1500, 900, 800, 600), QRect(1120, 440, 800, 600)}, // off the right and bottom
        {QRect(-300, -20, 800, 600), QRect(0, 0, 800, 600)},      // off the left and top
        {QRect(500, 300, 2500, 1300), QRect(0, 0, 2500, 1300)},   // larger than the area: left and top win
        {QRect(1120, 440, 800, 600), QRect(1120, 440, 800, 600)}, // touching the edges
    };
    for (const Row& r : rows)
        EXPECT_EQ(FitIntoWorkArea(r.Bounds, work), r.Fitted) << r.Bounds.x();
}

TEST(MainWindowPlace, MaximisedBoundsWithAndWithoutTheTemporaryRectangle) {
    const TEdgeRect w{0, 0, 1920, 1040};
    const int f = 8;
    struct Row {
        bool UseTemp;
        TEdgeRect T, Expected;
    } rows[] = {
        {false, {}, {-8, -8, 1928, 1048}},
        {true, w, {-8, -8, 1928, 1048}},                     // the whole area: the same as without
        {true, {100, 0, 1000, 1040}, {100, -8, 1000, 1048}}, // frame outside only at touched edges
        {true, {0, 50, 1920, 700}, {-8, 50, 1928, 700}},
        {true, {200, 100, 600, 400}, {200, 100, 600, 400}},
    };
    for (const Row& r : rows) {
        const TEdgeRect got = MaximizedBounds(w, f, r.UseTemp, r.T);
        EXPECT_EQ(got, r.Expected) << got.Left << "," << got.Top << "," << got.Right << "," << got.Bottom;
    }
}

TEST(MainWindowLife, FirstActivationMovesTheWindowIntoTheWorkArea) {
    TEditorMainForm form;
    const QRect work = form.screen()->availableGeometry();
    form.setGeometry(work.right() - 100, work.bottom() - 50, 400, 300);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Created; }, 5000));
    EXPECT_TRUE(work.contains(form.frameGeometry()))
        << form.frameGeometry().x() << "," << form.frameGeometry().y();
    // Later activations leave a moved window where the user put it.
    form.move(work.right() - 50, work.top());
    form.FormActivate();
    EXPECT_EQ(form.frameGeometry().left(), work.right() - 50);
}

TEST(MainWindowLife, CloseIsRefusedWhileSeveralFilesAreSaved) {
    ScriptedResponder responder;
    auto* panel = new TWorkFilerForm();
    panel->SavePluralFiles_Doing = true;
    WorkFilerDatas().WorkFilerForm = panel;
    TEditorMainForm form;
    form.show();

    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(responder.LastText(), QStringLiteral("複数保存を実行中です。"));
    EXPECT_FALSE(form.AppClosing);
    // The refused close lets other instances close.
    EXPECT_FALSE(plat::NamedMutex::IsHeld(QStringLiteral("Terminating_") + ProgramIdentity().InternalName));
    EXPECT_FALSE(RunDatas().CloseWaiting);

    panel->SavePluralFiles_Doing = false;
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(form.AppClosing);
    EXPECT_EQ(WorkFilerDatas().WorkFilerForm, nullptr);
    RunDatas().TerminatingMutexHandle.reset();
}

// An instance that sets its deactivation flag, keeps it for a while, then clears it and ends.
MRZA_CHILD_ROLE(shell_deactivating) {
    plat::InstanceChannel channel;
    channel.Listen();
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = -1;
    RegisOpen();
    RegisWrite_App_Deactive_Do(true);
    std::printf("set\n");
    QTest::qWait(args.value(0).toInt());
    RegisWrite_App_Deactive_Do(false);
    RegisClose();
    return 0;
}

TEST(MainWindowLife, ActivationWaitsOnlyForInstancesThatStillRun) {
    plat::InstanceChannel channel;
    ASSERT_TRUE(channel.Listen());
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = 0;
    RegisOpen();
    TEditorMainForm form;

    // A flag left by an instance that died during its deactivation does not hold the activation.
    const QString key = WorkKey() + QStringLiteral("\\App_Deactive_Do");
    plat::Registry::WriteInteger(key, QStringLiteral("2147480000"), 1);
    QElapsedTimer t;
    t.start();
    form.AppActivate();
    EXPECT_LT(t.elapsed(), 2000);

    // A running instance inside its deactivation is waited for.
    ChildProcess child("shell_deactivating", {QStringLiteral("700")});
    ASSERT_TRUE(child.WaitForLine("set"));
    t.restart();
    form.AppActivate();
    EXPECT_GE(t.elapsed(), 300);
    EXPECT_EQ(child.Wait(), 0);
    RegisClose();
    MirezaDatas().AppChannel = nullptr;
}

// One instance of the editor: reports its number when its window is first active, closes when told.
MRZA_CHILD_ROLE(shell_instance) {
    struct Driver : TRunDriver {
        void FirstActivated(TEditorMainForm* form) override {
            QFile f(Home() + QStringLiteral("/number-") +
                    QString::number(QCoreApplication::applicationPid()));
            if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::number(MirezaDatas().AppNumber));
            f.close();
            std::printf("started\n");
            auto* poll = new QTimer(form);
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
    numbers.sort();
    EXPECT_EQ(numbers, QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(plat::Registry::ValueNames(WorkKey() + QStringLiteral("\\App_Hnd_Num")).size(), 2);
    EXPECT_EQ(InstanceFolders().size(), 2);

    WriteFile(Home() + QStringLiteral("/close-now"), "1");
    EXPECT_EQ(a.Wait(), 0);
    EXPECT_EQ(b.Wait(), 0);
    // The last to close leaves no Work key and no instance folder.
    EXPECT_FALSE(plat::Registry::KeyExists(WorkKey()));
    EXPECT_EQ(InstanceFolders(), QStringList());
}
