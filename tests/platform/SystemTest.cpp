/*
 * Runs the platform layer's clock, volume, file attribute, launcher and beep functions against the
 * real system and compares the answers with fixed expectations, mostly from tables of input and
 * result. Files are made under the home folder that testsupport supplies. The launcher test starts
 * real /bin/sh processes and learns what they received from the files they write. The beep test
 * listens through a hook that it must take out again.
 */
#include "Beep.h"
#include "Clock.h"
#include "FileAttributes.h"
#include "Launcher.h"
#include "TestSupport.h"
#include "Volumes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <QUrl>
#include <sys/stat.h>

using namespace plat;
using testsupport::PathInHome;
using testsupport::ReadFile;
using testsupport::WriteFile;

TEST(Clock, MonotonicMillisecondsOnlyGrow) {
    const int64_t a = MonotonicMs();
    QThread::msleep(20);
    const int64_t b = MonotonicMs();
    // Cutting both readings down to whole milliseconds cannot bring the difference below 20, since
    // floor(t + 20) is floor(t) + 20. The upper bound leaves room for a busy machine, yet a clock
    // counting microseconds would give at least 20000 and fail.
    EXPECT_GE(b - a, 20);
    EXPECT_LT(b - a, 10000);
    int64_t last = b;
    for (int i = 0; i < 1000; ++i) {
        const int64_t t = MonotonicMs();
        // Equal neighbours are allowed, because many of these calls fall within the same
        // millisecond.
        ASSERT_GE(t, last);
        last = t;
    }
}

TEST(Volumes, KindsOfFileSystems) {
    struct Row {
        QByteArray type;
        DriveKind kind;
    } rows[] = {
        {"ext4", DriveKind::Fixed},    {"tmpfs", DriveKind::Fixed},     {"overlay", DriveKind::Fixed},
        {"btrfs", DriveKind::Fixed},   {"nfs", DriveKind::Remote},      {"nfs4", DriveKind::Remote},
        {"cifs", DriveKind::Remote},   {"smb3", DriveKind::Remote},     {"fuse.sshfs", DriveKind::Remote},
        {"fuse", DriveKind::Remote},   {"iso9660", DriveKind::CDRom},   {"udf", DriveKind::CDRom},
    };
    // The second argument is the same for every row, so the type name alone decides the kind here.
    for (const Row& row : rows)
        EXPECT_EQ(DriveKindFor(row.type, "none"), row.kind) << row.type.constData();
}

TEST(Volumes, TheTemporaryFolderIsAFixedDiskWithRoom) {
    // The test's home lies in the temporary folder: local, tmpfs or overlay, all fixed disks.
    EXPECT_EQ(DriveKindOf(testsupport::Home()), DriveKind::Fixed);
    EXPECT_EQ(DriveKindOf(testsupport::Home() + "/not/yet/made"), DriveKind::Fixed);  // its nearest parent
    // Neither an empty nor a relative path is resolved against the current folder; both give
    // NoRoot.
    EXPECT_EQ(DriveKindOf(QString()), DriveKind::NoRoot);
    EXPECT_EQ(DriveKindOf("relative/path"), DriveKind::NoRoot);
    EXPECT_GT(FreeDiskSpace(testsupport::Home()), 0);
    EXPECT_EQ(FreeDiskSpace(QString()), -1);
}

// A file counts as read-only when no write bit is set for anyone. 0464 lets the group write and
// 0442 the others, so neither is read-only although the owner may not write. Going by the bits
// also gives root the same answer, for whom an access check on 0444 would succeed.
TEST(FileAttributes, ReadOnlyIsJudgedByTheModeBits) {
    const QString file = PathInHome("f.txt");
    WriteFile(file, "x");
    const QByteArray name = QFile::encodeName(file);
    struct Row {
        mode_t mode;
        bool readOnly;
    } rows[] = {
        {0444, true}, {0400, true}, {0000, true}, {0644, false}, {0464, false}, {0442, false}, {0200, false},
    };
    for (const Row& row : rows) {
        ASSERT_EQ(::chmod(name.constData(), row.mode), 0);
        EXPECT_EQ(IsReadOnlyFile(file), row.readOnly) << std::oct << row.mode;
        EXPECT_EQ(GetFileAttributes(file), row.readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
    }
    ::chmod(name.constData(), 0444);
    EXPECT_TRUE(SetFileAttributes(file, FILE_ATTRIBUTE_NORMAL));  // changes nothing
    EXPECT_TRUE(IsReadOnlyFile(file));

    EXPECT_EQ(GetFileAttributes(testsupport::Home()), FILE_ATTRIBUTE_DIRECTORY);
    // Only GetFileAttributes tells a missing file apart; IsReadOnlyFile answers false, just as for
    // a writable one.
    EXPECT_EQ(GetFileAttributes(PathInHome("missing")), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(IsReadOnlyFile(PathInHome("missing")));
    EXPECT_FALSE(SetFileAttributes(PathInHome("missing"), 0));
}

// Each argument reaches the started program whole, whatever it holds: nothing passes through a shell.
TEST(Launcher, ArgumentsReachTheProgramWhole) {
    const QString args[] = {
        QStringLiteral("two words"),
        QStringLiteral("it's \"quoted\"; rm -rf / & echo $HOME `id` | x > y"),
        QStringLiteral("日本語 の 名前.txt"),
    };
    int n = 0;
    for (const QString& arg : args) {
        // Each argument gets its own output file, so an earlier result cannot be taken for the
        // current one.
        const QString out = PathInHome(QStringLiteral("out%1.txt").arg(n++));
        int64_t pid = 0;
        // After -c and the script, sh takes the next argument as $0, so the extra "sh" fills that
        // place and arg becomes $1, out $2. printf %s adds no newline, which lets the file be
        // compared with arg as it is.
        ASSERT_TRUE(StartProgram("/bin/sh", {"-c", "printf %s \"$1\" > \"$2\"", "sh", arg, out}, QString(), &pid));
        EXPECT_GT(pid, 0);
        QByteArray got;
        // The program runs on after StartProgram returns, so its file is polled for up to 3000
        // times 10 ms, about 30 seconds. Empty counts as not ready, because the shell creates the
        // file before printf fills it.
        for (int i = 0; i < 3000 && got.isEmpty(); ++i) {
            QThread::msleep(10);
            got = ReadFile(out);
        }
        EXPECT_EQ(QString::fromUtf8(got), arg);
    }
    EXPECT_FALSE(StartProgram(PathInHome("no-such-program"), {}));
    EXPECT_FALSE(StartProgram(QString(), {}));
}

// A local path must not be parsed as a URL: in "b;c#d.txt" the "#" belongs to the name, while a
// parser would cut off "d.txt" as a fragment.
TEST(Launcher, DocumentsAndWebAddressesBecomeUrls) {
    struct Row {
        QString text;
        QUrl url;
    } rows[] = {
        {"/tmp/a folder/b;c#d.txt", QUrl::fromLocalFile("/tmp/a folder/b;c#d.txt")},
        {"/tmp/日本語.txt", QUrl::fromLocalFile("/tmp/日本語.txt")},
        {"https://example.com/a?b=c", QUrl("https://example.com/a?b=c")},
        {"mailto:someone@example.com", QUrl("mailto:someone@example.com")},
        {"file:///tmp/x.txt", QUrl::fromLocalFile("/tmp/x.txt")},
        {"a:b.txt", QUrl::fromLocalFile(QDir::currentPath() + "/a:b.txt")},  // one letter is no scheme
    };
    for (const Row& row : rows) EXPECT_EQ(DocumentUrl(row.text), row.url) << row.text.toStdString();
    EXPECT_TRUE(DocumentUrl(QString()).isEmpty());
    EXPECT_FALSE(OpenDocument(QString()));
}

TEST(Launcher, MissingHelpFileGivesFalse) {
    // The remaining checks hold only while no help file is in place, so the test stops here if
    // there is one.
    ASSERT_FALSE(QFile::exists(HelpFilePath()));
    EXPECT_TRUE(HelpFilePath().endsWith("/Mireza.chm"));
    EXPECT_FALSE(ShowHelpFile(1000));
    EXPECT_FALSE(ShowHelpFile(12345678));
}

TEST(Launcher, HelpFileAddressCarriesTheTopic) {
    // The viewer is sent to the topic: the context number is the address's fragment, and a folder
    // name with blanks or a "#" of its own stays part of the path.
    const QUrl url = HelpFileUrl("/opt/my prog#2/Mireza.chm", 50002110);
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(url.toLocalFile(), "/opt/my prog#2/Mireza.chm");
    EXPECT_EQ(url.fragment(), "50002110");
    EXPECT_EQ(url.toString(QUrl::FullyEncoded), "file:///opt/my%20prog%232/Mireza.chm#50002110");
}

TEST(Beep, EveryWindowsSoundKindIsAccepted) {
    std::vector<uint32_t> heard;
    SetBeepHook([&](uint32_t kind) { heard.push_back(kind); });
    const uint32_t kinds[] = {MB_OK, MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK, MB_SIMPLEBEEP};
    for (uint32_t k : kinds) MessageBeep(k);
    // The hook refers to the local vector, so it has to go before the test ends; the last
    // MessageBeep below also runs without it.
    SetBeepHook({});
    EXPECT_EQ(heard, std::vector<uint32_t>(std::begin(kinds), std::end(kinds)));
    MessageBeep(0x30);  // sounds (or does nothing offscreen), never fails
}
