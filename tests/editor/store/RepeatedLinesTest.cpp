// Repeated-line removal on a table of small files: the output keeps each line's first occurrence
// with its own line end, whatever the line ends are, and the buckets are named by first characters.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "Editors_RepeatedLines.h"
#include "StoreTestUtil.h"
#include "platform/BinaryIO.h"
#include "platform/Tuning.h"

namespace {

QString ReadUtf16(const QString& path)
{
    const QByteArray b = testsupport::ReadFile(path);
    plat::BinaryReader r(b);
    return r.Utf16(b.size() / 2);
}

TEST(RepeatedLines, Table)
{
    struct Row {
        const char* in;
        bool skip;
        int32_t chunk;  // bucket chunk bytes
        const char* out;
    };
    const Row rows[] = {
        {"x\ny\nx", false, 4000000, "x\ny\n"},
        {"ab\nb\n", false, 4000000, "ab\nb\n"},
        {"a\n\nb\n\r\n\n", false, 4000000, "a\n\nb\n"},
        {"a\n\nb\n\r\n\n", true, 4000000, "a\nb\n"},
        {"a\rb\ra\rb", false, 4000000, "a\rb\r"},
        {"a\r\nb\na\rb\r\na", false, 4000000, "a\r\nb\n"},
        {"123\n1234\n123\n12345\n", false, 4000000, "123\n1234\n12345\n"},
        // chunks of a few units: lines are still found across chunk borders
        {"aa1\raa22\raa333\raa22\raa1\raa4", false, 6, "aa1\raa22\raa333\raa4"},
        {"aa1\naa22\r\naa333\naa22\naa1\r\naa4\n", false, 8, "aa1\naa22\r\naa333\naa4\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.in);
        plat::ScopedTuning tuning;
        plat::Tuned().RepeatedLinesChunkBytes = r.chunk;
        TestDoc d;
        ASSERT_TRUE(d.LoadBytes(QByteArray(r.in), ccUTF8));
        DeleteRepeatedSameLines(d.ed.get(), r.skip);
        EXPECT_EQ(ReadUtf16(d.work + QStringLiteral("/DRSL/DRSL.txt")), QString::fromLatin1(r.out));
    }
}

TEST(RepeatedLines, BucketsByFirstCharacterAndDigits)
{
    EXPECT_EQ(RepeatedLineBucketName(u"abc"), QStringLiteral("97.txt"));
    EXPECT_EQ(RepeatedLineBucketName(u"12345"), QStringLiteral("N1234.txt"));
    EXPECT_EQ(RepeatedLineBucketName(u"123"), QStringLiteral("N123.txt"));
    EXPECT_EQ(RepeatedLineBucketName(u"7a"), QStringLiteral("N7.txt"));
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(QByteArray("123\n1234\nab\n"), ccUTF8));
    DeleteRepeatedSameLines(d.ed.get(), false);
    for (const char* b : {"N123.txt", "N1234.txt", "97.txt"})
        EXPECT_TRUE(QFileInfo::exists(d.work + QStringLiteral("/DRSL/") + QString::fromLatin1(b))) << b;
    EXPECT_EQ(ReadUtf16(d.work + QStringLiteral("/DRSL/N123.txt")), QStringLiteral("123\n"));
    // A second run starts from an emptied folder.
    DeleteRepeatedSameLines(d.ed.get(), false);
    EXPECT_EQ(ReadUtf16(d.work + QStringLiteral("/DRSL/DRSL.txt")), QStringLiteral("123\n1234\nab\n"));
}

}  // namespace
