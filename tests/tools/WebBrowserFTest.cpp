// The browser list: the browsers installed here found on a fake program search path in the order of
// the known-browser table, stored under numbers counted down from "Count" and read back in order.
#include "tools/WebBrowserF.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "foundation/Mireza_Regis.h"
#include "platform/Browsers.h"

namespace {

// PATH set to one folder of the test's home holding the named programs, restored afterwards.
struct FakeSearchPath {
    QByteArray saved = qgetenv("PATH");
    QString dir;
    FakeSearchPath(const QString& Folder, const QStringList& Programs)
        : dir(testsupport::PathInHome(Folder)) {
        QDir().mkpath(dir);
        for (const QString& p : Programs) {
            const QString file = dir + u'/' + p;
            testsupport::WriteFile(file, "#!/bin/sh\n");
            QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner);
        }
        qputenv("PATH", dir.toLocal8Bit());
    }
    ~FakeSearchPath() { qputenv("PATH", saved); }
};

} // namespace

TEST(WebBrowserList, TwoInstalledBrowsersAreStoredCountingDownAndReadBackInOrder) {
    RegisOpen();
    // "chromium" stands for the per-user Chrome, the last row; "firefox" for the third.
    FakeSearchPath path(QStringLiteral("bin"),
                        {QStringLiteral("chromium"), QStringLiteral("firefox"), QStringLiteral("iexplore")});
    const std::vector<TWebBrowserRow> found = InstalledWebBrowserRows();
    const std::vector<TWebBrowserRow> expected{
        {"1", "Mozilla Firefox", path.dir + QStringLiteral("/firefox")},
        {"2", "Chrome", path.dir + QStringLiteral("/chromium")}};
    EXPECT_EQ(found, expected);

    WriteWebBrowserList(found);
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(WebBrowserListKey(), false));
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("Count")), 2);
    EXPECT_EQ(reg->ReadString(QStringLiteral("2_No")), QStringLiteral("2"));
    EXPECT_EQ(reg->ReadString(QStringLiteral("2_Name")), QStringLiteral("Mozilla Firefox"));
    EXPECT_EQ(reg->ReadString(QStringLiteral("1_Name")), QStringLiteral("Chrome"));
    EXPECT_EQ(reg->ReadString(QStringLiteral("1_Exe")), path.dir + QStringLiteral("/chromium"));
    // An entry missing a value is not read; the others close up.
    reg->WriteInteger(QStringLiteral("Count"), 3);
    reg->WriteString(QStringLiteral("3_No"), QStringLiteral("3"));
    reg->WriteString(QStringLiteral("3_Name"), QStringLiteral("half"));
    reg->CloseKey();
    EXPECT_EQ(ReadWebBrowserList(), expected);

    // With nothing on the search path nothing is found, and the rows without a counterpart here never are.
    FakeSearchPath empty(QStringLiteral("empty"), {});
    EXPECT_TRUE(InstalledWebBrowserRows().empty());
    for (const plat::KnownBrowser& b : plat::KnownBrowsers()) {
        if (b.Name == QStringLiteral("Internet Explorer") || b.Name == QStringLiteral("Apple Safari")) {
            EXPECT_TRUE(b.Command.isEmpty());
        }
    }
    RegisClose();
}
