/*
 * Checks that the program's folders follow the relocated test home, that the private ones admit
 * only their owner, and that tests run under the 32-bit identity.
 */
#include "Places.h"
#include "ProgramIdentity.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(Places, EveryPlaceMovesUnderRelocatedHome) {
    QString home = testsupport::Home();
    ASSERT_FALSE(home.isEmpty());
    // The added slash keeps a sibling folder whose name merely begins like the home from passing
    // as inside it.
    for (const QString& p : {plat::HomeDir(), plat::UserDataDir(), plat::ConfigDir(), plat::RuntimeDir()})
        EXPECT_TRUE(p.startsWith(home + QLatin1Char('/'))) << p.toStdString();
}

TEST(Places, RuntimeAndPrivateFoldersAreOnlyTheUsers) {
    for (const QString& dir : {plat::RuntimeDir(), plat::PrivateDir(plat::ConfigDir())}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(dir).constData(), &st), 0) << dir.toStdString();
        EXPECT_EQ(st.st_mode & 0777, 0700u) << dir.toStdString();
    }
}

TEST(ProgramIdentity, TestsRunAsThe32BitEdition) {
    EXPECT_EQ(ProgramIdentity().InternalName, QStringLiteral("mrza32_X"));
    EXPECT_EQ(ProgramIdentity().ProgramName, QStringLiteral("mrza32"));
    EXPECT_EQ(ProgramIdentity().VersionText, QStringLiteral("32.05.01.02"));
    EXPECT_EQ(ProgramIdentity().EditionLabel, QStringLiteral("32bit版"));
    // Compared with long double instead of a fixed number, since that size differs between
    // platforms.
    EXPECT_EQ(sizeof(TSortRealB), sizeof(long double));
}
