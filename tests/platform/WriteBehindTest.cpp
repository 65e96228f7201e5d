#include "FileReader.h"
#include "FileWriter.h"
#include "ReadAhead.h"
#include "TestSupport.h"
#include "WinErrors.h"
#include "WriteBehind.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <random>
#include <vector>

using namespace plat;
using testsupport::PathInHome;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {
QByteArray RandomBytes(std::mt19937& rng, int n) {
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b) c = char(rng());
    return b;
}
}  // namespace

TEST(WriteBehind, BytesAndJobsReachTheirFilesInOrder) {
    // Writes to two files interleaved, in pieces smaller and larger than the memory held, with jobs
    // between them that seek and write over bytes given before.
    std::mt19937 rng(109);
    const QString a = PathInHome("wb/a.bin"), b = PathInHome("wb/b.bin");
    FileWriter fa(a), fb(b);
    QByteArray wantA, wantB;
    {
        WriteBehind behind(64 << 10);
        for (int k = 0; k < 200; ++k) {
            const QByteArray piece = RandomBytes(rng, int(rng() % 3 == 0 ? rng() % 100000 : rng() % 50));
            const bool toA = rng() % 2 == 0;
            behind.Write(toA ? fa : fb, piece.constData(), piece.size());
            (toA ? wantA : wantB) += piece;
        }
        behind.Post([&] {
            fa.Seek(0);
            fa.Write("HEAD");
            fa.Seek(wantA.size());
        });
        wantA.replace(0, 4, "HEAD");
        behind.Write(fa, "tail", 4);
        wantA += "tail";
        behind.Drain();
    }
    fa.Close();
    fb.Close();
    EXPECT_EQ(ReadFile(a), wantA);
    EXPECT_EQ(ReadFile(b), wantB);
}

TEST(WriteBehind, AFailedWriteIsRaisedOnceWithItsTypeAndNothingAfterItRuns) {
    const QString a = PathInHome("wb/full.bin");
    FileWriter f(a);
    bool ranAfter = false;
    WriteBehind behind(16 << 10);
    {
        ScopedWriteFault full(1000);
        const QByteArray piece(600, 'x');
        behind.Write(f, piece.constData(), piece.size());
        behind.Write(f, piece.constData(), piece.size());
        bool raised = false;
        try {
            behind.Post([&] { ranAfter = true; });
            behind.Drain();
        } catch (const EFileError& e) {
            raised = true;
            EXPECT_EQ(e.WinError, ERROR_DISK_FULL);
        }
        EXPECT_TRUE(raised);
    }
    EXPECT_FALSE(ranAfter);
    EXPECT_NO_THROW(behind.Drain());  // told once
}

TEST(ReadAhead, SpansGiveTheFileBytesInOrderWhateverIsTaken) {
    // Spans whose unused ends carry into the next buffer, from a start inside the file, up to the end;
    // the reader writes into each span as the walk of a chunk does.
    std::mt19937 rng(932);
    for (const int size : {0, 1, 63, 64, 65, 1000, 12345}) {
        for (const int64_t maxSpan : {1, 7, 64}) {
            const QString path = PathInHome("ra/f.bin");
            const QByteArray bytes = RandomBytes(rng, size);
            WriteFile(path, bytes);
            const int64_t from = size > 10 ? 3 : 0;
            FileReader f(path);
            ReadAhead ahead(f, from, maxSpan);
            int64_t pos = from, used = 0;
            for (;;) {
                const int64_t want = 1 + int64_t(rng() % uint64_t(maxSpan));
                int64_t got = -1;
                uint8_t* p = ahead.Next(used, want, got);
                pos += used;
                const int64_t expect = std::min<int64_t>(want, size - pos);
                ASSERT_EQ(got, std::max<int64_t>(0, expect)) << size << " " << maxSpan << " at " << pos;
                if (got == 0) break;
                ASSERT_EQ(QByteArray(reinterpret_cast<const char*>(p), got), bytes.mid(pos, got))
                    << size << " " << maxSpan << " at " << pos;
                used = int64_t(rng() % uint64_t(got + 1));
                if (used == 0 && got == want) used = 1;  // the walk always moves on while there is more
                std::fill(p, p + used, uint8_t(0xEE));
            }
        }
    }
}
