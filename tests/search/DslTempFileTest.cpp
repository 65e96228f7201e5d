// The list file of a backward replace-all: entries come back from the last added to the first, whole;
// after a failed write the entries written before it still come back, and the file is deleted.
#include <gtest/gtest.h>

#include <QFile>
#include <optional>

#include "TestSupport.h"
#include "platform/FileWriter.h"
#include "search/DslTempFile.h"

namespace {
TDslTempEntry Entry(int64_t at, const QString& before) {
    TDslTempEntry e;
    e.Line = at;
    e.Column = 0;
    e.CharIndex = at;
    e.Searched = QStringLiteral("a\nb");
    e.SearchedEnds = 1;
    e.Before = before;
    e.After = QStringLiteral("\r");
    e.Replaced = QStringLiteral("xyz");
    e.Distance = 1000 - at;
    return e;
}
} // namespace

TEST(DslTempFile, EntriesComeBackLastFirstAndThoseBeforeAFailedWriteStay) {
    const QString path = testsupport::PathInHome(QStringLiteral("TempForDSL.wrk"));
    // Large enough that each entry is written on its own.
    const QString big(700000, QChar(u'q'));
    for (const bool fail : {false, true}) {
        std::vector<TDslTempEntry> back;
        {
            TDslTempFile f(path, true);
            EXPECT_TRUE(f.Add(Entry(500, big)));
            {
                std::optional<plat::ScopedWriteFault> fault;
                if (fail) fault.emplace(100);
                EXPECT_TRUE(f.Add(Entry(20, QStringLiteral("p")))) << "kept until the next write";
                EXPECT_EQ(f.Add(Entry(10, big)), !fail);
            }
            EXPECT_EQ(f.WriteFailed(), fail);
            EXPECT_TRUE(f.ReadBack([&](const TDslTempEntry& e) {
                back.push_back(e);
                return true;
            }));
            EXPECT_TRUE(QFile::exists(path));
        }
        EXPECT_FALSE(QFile::exists(path));
        if (fail) {
            ASSERT_EQ(back.size(), 1u);
            EXPECT_EQ(back[0].CharIndex, 500);
            EXPECT_EQ(back[0].Before, big);
            continue;
        }
        ASSERT_EQ(back.size(), 3u);
        EXPECT_EQ(back[0].CharIndex, 10);
        EXPECT_EQ(back[1].Before, QStringLiteral("p"));
        EXPECT_EQ(back[2].CharIndex, 500);
        EXPECT_EQ(back[2].Searched, QStringLiteral("a\nb"));
        EXPECT_EQ(back[2].After, QStringLiteral("\r"));
        EXPECT_EQ(back[2].Replaced, QStringLiteral("xyz"));
        EXPECT_EQ(back[2].Distance, 500);
    }
}
