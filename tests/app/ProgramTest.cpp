#include "TestSupport.h"
#include "platform/InstanceChannel.h"
#include "platform/Registry.h"

#include <QDir>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace testsupport;

namespace {

const QString kWork = QStringLiteral("Software\\mrza64_X\\Work");

std::unique_ptr<QProcess> StartEditor(const QStringList& Args = {}, const QString& Folder = {},
                                      QProcess::ProcessChannelMode Channels = QProcess::ForwardedChannels) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MRZA_HOME"), Home());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MRZA_UNATTENDED"), QStringLiteral("1"));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(Channels);
    if (!Folder.isEmpty()) p->setWorkingDirectory(Folder);
    p->start(QStringLiteral(MRZA64_PATH), Args);
    return p;
}

// The instances registered in Work whose main window is registered too, with their numbers.
std::vector<std::pair<quint64, int32_t>> Registered() {
    std::vector<std::pair<quint64, int32_t>> found;
    const QStringList mains = plat::Registry::ValueNames(kWork + QStringLiteral("\\App_Hnd_Main"));
    for (const QString& name : plat::Registry::ValueNames(kWork + QStringLiteral("\\App_Hnd_Num"))) {
        if (!mains.contains(name)) continue;
        found.emplace_back(
            name.toULongLong(),
            plat::Registry::ReadInteger(kWork + QStringLiteral("\\App_Hnd_Num"), name).value_or(0));
    }
    return found;
}

QStringList InstanceFolders() {
    QStringList found;
    for (const QString& name :
         QDir(Home() + QStringLiteral("/data/mrza64_X")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) { return c.isDigit(); }))
            found << name;
    return found;
}

// Waits until a document's records in the default work folder name File. They are written once its
// window shows; the name is stored in UTF-16.
bool WaitForRecordsOf(const QString& File) {
    const QByteArray name(reinterpret_cast<const char*>(File.utf16()), File.size() * 2);
    const QString work = Home() + QStringLiteral("/data/mrza64_X/Work/");
    return QTest::qWaitFor(
        [&] {
            for (const QString& d : QDir(work).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                if (ReadFile(work + d + QStringLiteral("/FileInfo.dat")).contains(name)) return true;
            return false;
        },
        30000);
}

} // namespace

TEST(Program, TwoStartsAreInstancesOneAndTwoAndTheQuitRequestEndsBoth) {
    auto first = StartEditor();
    ASSERT_TRUE(QTest::qWaitFor([] { return Registered().size() == 1; }, 30000));
    auto second = StartEditor();
    ASSERT_TRUE(QTest::qWaitFor([] { return Registered().size() == 2; }, 30000));
    auto regs = Registered();
    std::vector<int32_t> numbers;
    for (const auto& r : regs)
        numbers.push_back(r.second);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(InstanceFolders().size(), 2);

    // The quit request of another instance closes each.
    plat::InstanceChannel channel(4000000000ULL + quint64(QCoreApplication::applicationPid()));
    ASSERT_TRUE(channel.Listen());
    uint64_t seq = 0;
    for (const auto& r : regs)
        EXPECT_TRUE(channel.Post(r.first, 0x7415, 0, int64_t(channel.Handle()), ++seq));
    EXPECT_TRUE(first->waitForFinished(30000));
    EXPECT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(first->exitCode(), 0);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_FALSE(plat::Registry::KeyExists(kWork));
    EXPECT_EQ(InstanceFolders(), QStringList());
}

// A first start with nothing stored: the document's work files go to the default work folder in the
// user's data folder, never into the folder the program was started from.
TEST(Program, AFirstStartKeepsWorkFilesInTheDataFolderNotTheCurrentFolder) {
    const QString file = PathInHome(QStringLiteral("docs/a.txt"));
    // Large enough to be read while the program starts.
    WriteFile(file, QByteArray("abc\r\n").repeated(230000));
    const QString started = PathInHome(QStringLiteral("started here/"));
    QDir().mkpath(started);
    auto editor = StartEditor({file}, started);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return plat::Registry::ValueNames(kWork + QStringLiteral("\\OpenFile")).contains(file); }, 30000));
    ASSERT_TRUE(WaitForRecordsOf(file));
    EXPECT_EQ(QDir(started).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    // The data folder and this instance's folder in it are the user's alone.
    const QString data = Home() + QStringLiteral("/data/mrza64_X");
    QStringList owned = {data};
    for (const QString& d : QDir(data).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (d.toULongLong() != 0) owned << data + u'/' + d;
    ASSERT_GE(owned.size(), 2);
    for (const QString& folder : owned)
        EXPECT_EQ(QFileInfo(folder).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
            << folder.toStdString();
    EXPECT_EQ(plat::Registry::ReadString(QStringLiteral("Software\\mrza64_X\\Data\\InitialWorkDir"), u"1"),
              Home() + QStringLiteral("/data/mrza64_X/Work"));
    editor->kill();
    editor->waitForFinished(30000);
}

// The file is read from the first moments of the start, on threads of its own: the application
// object is still made on the program's main thread, which the toolkit would otherwise warn of.
TEST(Program, AFileReadWhileStartingLeavesTheApplicationOnTheMainThread) {
    const QString file = PathInHome(QStringLiteral("docs/c.txt"));
    WriteFile(file, QByteArray("abc\r\n").repeated(230000));
    auto editor = StartEditor({file}, {}, QProcess::ForwardedOutputChannel);
    ASSERT_TRUE(WaitForRecordsOf(file));
    editor->kill();
    editor->waitForFinished(30000);
    const QByteArray errors = editor->readAllStandardError();
    EXPECT_FALSE(errors.contains("main() thread")) << errors.toStdString();
}

// Options the application object takes for itself may stand before the file: the file is still the
// one the document opens, with its blocks in the work folder.
TEST(Program, AFileAfterTheToolkitsOwnOptionsOpens) {
    const QString file = PathInHome(QStringLiteral("docs/b.txt"));
    WriteFile(file, QByteArray("xyz\r\n").repeated(230000));
    auto editor = StartEditor({QStringLiteral("-platform"), QStringLiteral("offscreen"), file});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return plat::Registry::ValueNames(kWork + QStringLiteral("\\OpenFile")).contains(file); }, 30000));
    EXPECT_TRUE(WaitForRecordsOf(file));
    editor->kill();
    editor->waitForFinished(30000);
}
