#include "FileRemoval.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace plat;
using testsupport::PathInHome;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Whether the content is released later or at once, the name is gone on return: a new file takes it
// at once and keeps its own content, and the emptied folder can be removed.
TEST(FileRemoval, NameGoesAtOnceAndANewFileUnderItKeepsItsContent) {
    struct Case {
        long long releaseLaterFrom;
        const char* what;
    };
    for (const Case& k : {Case{1, "released later"}, Case{1LL << 40, "released at once"}}) {
        SCOPED_TRACE(k.what);
        const QString dir = PathInHome("r");
        const QString path = dir + "/Str1.wrk";
        WriteFile(path, QByteArray(300000, 'a'));
        ASSERT_TRUE(RemoveFileReleasingLater(path, k.releaseLaterFrom));
        EXPECT_FALSE(QFileInfo::exists(path));
        WriteFile(path, "new");
        WaitForReleasedFiles();
        EXPECT_EQ(ReadFile(path), QByteArray("new"));
        ASSERT_TRUE(QFile::remove(path));
        EXPECT_FALSE(RemoveFileReleasingLater(dir + "/missing.wrk"));
        EXPECT_TRUE(QDir().rmdir(dir));
    }
}

// A link goes as a plain removal takes it: the link, never the file it names.
TEST(FileRemoval, ALinkGoesAndItsTargetStays) {
    const QString target = PathInHome("t.bin");
    const QString link = PathInHome("l.bin");
    WriteFile(target, QByteArray(4096, 'x'));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_TRUE(RemoveFileReleasingLater(link, 1));
    WaitForReleasedFiles();
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadFile(target), QByteArray(4096, 'x'));
}
