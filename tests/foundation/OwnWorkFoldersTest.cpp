// What the program writes into a document work folder is its own, by the same names its writers use:
// a folder holding every one of them is judged the program's own and goes whole; one user file in it
// or in one of its sub-folders keeps that file and the folders above it.
#include "foundation/OwnWorkFolders.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Every entry the writers make: the named files, one file of each own ending, and the files of each
// own sub-folder.
QStringList EveryOwnEntry() {
    using namespace WorkFolderNames;
    QStringList entries = kOwnFiles;
    for (const QString& suffix : kOwnSuffixes) entries << QStringLiteral("Option") + suffix;
    entries << QStringLiteral("FileInfo.dat") << QStringLiteral("Dir1/Str0.wrk") << QStringLiteral("Dir12/Str3");
    for (const QString& f : kFSLFiles) entries << IndividualFSLDir + u'/' + f;
    entries << IndividualFSLDir + QStringLiteral("/TempForDSL.wrk") << DRSLDir + u'/' + DRSLFile;
    return entries;
}

} // namespace

TEST(OwnWorkFolders, AFolderOfEveryNameTheWritersUseIsTheProgramsOwnAndGoesWhole) {
    const QString dir = PathInHome(QStringLiteral("work/k1abc/"));
    for (const QString& e : EveryOwnEntry()) WriteFile(dir + e, "w");
    EXPECT_TRUE(IsAllOwnWorkFolder(dir));
    DeleteOwnWorkFolder(dir);
    EXPECT_FALSE(QFileInfo::exists(dir));
}

TEST(OwnWorkFolders, OneUserFileKeepsItselfAndTheFoldersAboveIt) {
    using namespace WorkFolderNames;
    const struct {
        const char* userFile;
    } cases[] = {{"notes.txt"}, {"FontColorSet.scs.bak"}, {"Dir1/notes.txt"}, {"IndividualFSLDir/list.csv"},
                 {"DRSL/other.txt"}, {"Pictures/p.jpg"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.userFile);
        const QString dir = PathInHome(QStringLiteral("work/k2abc/"));
        QDir(dir).removeRecursively();
        for (const QString& e : EveryOwnEntry()) WriteFile(dir + e, "w");
        const QString user = dir + QString::fromLatin1(k.userFile);
        WriteFile(user, "mine");
        EXPECT_FALSE(IsAllOwnWorkFolder(dir));
        DeleteOwnWorkFolder(dir);
        EXPECT_EQ(ReadFile(user), QByteArray("mine"));
        // The program's own entries went, the user's stayed.
        for (const QString& e : EveryOwnEntry()) {
            if (dir + e != user) {
                EXPECT_FALSE(QFileInfo::exists(dir + e)) << e.toStdString();
            }
        }
    }
}
