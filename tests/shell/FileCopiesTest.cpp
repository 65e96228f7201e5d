/*
 * Checks CopyFileWithProgress on real files in a temporary folder, comparing the bytes that
 * arrive, the fate of the source and the amounts reported. The third argument decides whether the
 * source stays: false moves the file, true copies it. A recording progress window stands in for
 * the visible one, and a scripted responder collects the error message.
 */
#include "Mireza_FileCopies.h"

#include "EditProgressF.h"
#include "FileReader.h"
#include "FileWriter.h"
#include "ScriptedResponder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {
constexpr int64_t kMiB = 1048576;

// A progress window that records the amounts added to it.
class RecordingProgress : public TEditProgressForm {
  public:
    // Keeps each amount and does not call the base class, so the steps can be compared exactly.
    void SetProgressStep(int64_t AStep) override { Steps.push_back(AStep); }
    std::vector<int64_t> Steps;
};

// The term i * 7 alone would repeat every 256 bytes; i / 4093 shifts it, so misplaced blocks show
// up. Byte 4093 is (28651 + 1) & 0xFF = 236.
QByteArray pattern(int64_t size) {
    QByteArray b(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < b.size(); ++i) b[i] = char((i * 7 + i / 4093) & 0xFF);
    return b;
}

// A failed ASSERT leaves only this helper, not the calling test.
void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}
}  // namespace

TEST(FileCopies, MoveReportsEveryFiveMebibytesAndTheRestAtTheEnd) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("big.txt")), target = dir.filePath(QStringLiteral("copy.txt"));
    const QByteArray bytes = pattern(12 * kMiB + 5);
    writeFile(source, bytes);
    RecordingProgress progress;
    EXPECT_TRUE(CopyFileWithProgress(source, target, false, &progress, true));
    // 12 MiB + 5 bytes give two full steps of 5 MiB and a last one of 2 MiB + 5.
    EXPECT_EQ(progress.Steps, (std::vector<int64_t>{5 * kMiB, 5 * kMiB, 2 * kMiB + 5}));
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_EQ(plat::FileReader::ReadAll(target), bytes);

    // Without ShowProgress, or with the window not showing, nothing is reported.
    progress.Steps.clear();
    EXPECT_TRUE(CopyFileWithProgress(target, source, true, &progress, false));
    progress.DoShowForm = false;
    // The target exists already from the copy before, so success here also means that it is
    // replaced.
    EXPECT_TRUE(CopyFileWithProgress(target, source, true, &progress, true));
    EXPECT_TRUE(progress.Steps.empty());
    EXPECT_EQ(plat::FileReader::ReadAll(source), bytes);
}

TEST(FileCopies, EmptyMissingAndSelfCopies) {
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.txt")), target = dir.filePath(QStringLiteral("t.txt"));
    writeFile(empty, QByteArray());
    RecordingProgress progress;
    EXPECT_TRUE(CopyFileWithProgress(empty, target, true, &progress, true));
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(QFileInfo(target).size(), 0);
    EXPECT_TRUE(progress.Steps.empty());

    EXPECT_FALSE(CopyFileWithProgress(dir.filePath(QStringLiteral("none.txt")), target, false, nullptr, false));
    // The target's folder does not exist; a failed move must leave the source in place.
    EXPECT_FALSE(CopyFileWithProgress(empty, dir.filePath(QStringLiteral("no/such/t.txt")), false, nullptr, false));
    EXPECT_TRUE(QFile::exists(empty));

    // A file moved onto itself keeps its text.
    const QString text = dir.filePath(QStringLiteral("text.txt"));
    writeFile(text, QByteArrayLiteral("abc"));
    EXPECT_FALSE(CopyFileWithProgress(text, text, false, nullptr, false));
    EXPECT_EQ(plat::FileReader::ReadAll(text), QByteArrayLiteral("abc"));
}

TEST(FileCopies, FailedWriteKeepsTheSourceAndSaysSo) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("s.txt")), target = dir.filePath(QStringLiteral("t.txt"));
    const QByteArray bytes = pattern(3 * kMiB);
    writeFile(source, bytes);
    ScriptedResponder responder;
    {
        // The limit falls inside the 3 MiB source, so the copy breaks off midway and the partial
        // target has to be gone afterwards. The scope ends the fault before the files are read
        // back.
        plat::ScopedWriteFault full(kMiB + 10);
        EXPECT_FALSE(CopyFileWithProgress(source, target, false, nullptr, false));
    }
    EXPECT_EQ(plat::FileReader::ReadAll(source), bytes);
    EXPECT_FALSE(QFile::exists(target));
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_EQ(responder.Shown[0].DlgType, mtError);
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("Mireza_Utils -> CopyFileWithProgress")));
}
