#include "workfolders/InitWorkDirF.h"

#include "TestSupport.h"
#include "foundation/Mireza_Datas.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QString Key() { return QStringLiteral("Software\\") + ProgramIdentity().InternalName + QStringLiteral("\\Data\\InitialWorkDir"); }

QStringList Stored() {
    QStringList l;
    for (int i = 0; i < 5; ++i) l << plat::Registry::ReadString(Key(), QString::number(i)).value_or(QStringLiteral("<none>"));
    return l;
}

QStringList Held() {
    const TMirezaDatas& d = MirezaDatas();
    return {d.InitialCommonWorkDir, d.InitialIndWorkDir, d.InitialMemoFileDir, d.InitialFSLDir, d.AppDataDir};
}

}  // namespace

// Whatever the registry held, every folder is named, exists, and the names are normalised; a
// folder the user chose is kept, a missing one takes its default and the key is written whole.
TEST(CheckWorkDir, MissingFoldersTakeTheirDefaultsAndChosenOnesStay) {
    const QString base = Home() + QStringLiteral("/data/") + ProgramIdentity().InternalName;
    const QStringList defaults = {base + QStringLiteral("/CommonWork"), base + QStringLiteral("/Work"),
                                  base + QStringLiteral("/MemoWork"), base + QStringLiteral("/DSLWork"), base};
    const QString chosen = PathInHome(QStringLiteral("my work"));
    struct Row {
        const char* Case;
        QStringList Before;  // "0" to "4"; "<none>" for a missing value, no rows for a missing key
        QStringList After;
    } rows[] = {
        {"no key at all", {}, defaults},
        {"an empty key", {"<none>", "<none>", "<none>", "<none>", "<none>"}, defaults},
        {"the work folder chosen, the rest missing or empty",
         {"<none>", chosen, "", "<none>", "<none>"},
         {defaults[0], chosen, defaults[2], defaults[3], defaults[4]}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Case);
        plat::Registry::DeleteTree(Key());
        if (!r.Before.isEmpty()) plat::Registry::CreateKey(Key());
        for (int i = 0; i < r.Before.size(); ++i)
            if (r.Before[i] != QStringLiteral("<none>")) plat::Registry::WriteString(Key(), QString::number(i), r.Before[i]);
        CheckWorkDir();
        EXPECT_EQ(Stored(), r.After);
        const QStringList held = Held();
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(QFileInfo(r.After[i]).isDir()) << r.After[i].toStdString();
            EXPECT_EQ(held[i], i < 4 ? r.After[i] + u'/' : r.After[i]);
        }
    }
}

// A complete key is read as it stands and not rewritten; a folder it names that was removed since
// is made again.
TEST(CheckWorkDir, ACompleteKeyIsKeptAndItsMissingFoldersAreMade) {
    const QStringList stored = {PathInHome(QStringLiteral("c/")), PathInHome(QStringLiteral("w")),
                                PathInHome(QStringLiteral("m")), PathInHome(QStringLiteral("s/")),
                                PathInHome(QStringLiteral("data/"))};
    plat::Registry::CreateKey(Key());
    for (int i = 0; i < 5; ++i) plat::Registry::WriteString(Key(), QString::number(i), stored[i]);
    CheckWorkDir();
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(Held(), (QStringList{PathInHome(QStringLiteral("c/")), PathInHome(QStringLiteral("w/")),
                                   PathInHome(QStringLiteral("m/")), PathInHome(QStringLiteral("s/")),
                                   PathInHome(QStringLiteral("data"))}));
    for (const QString& dir : stored) EXPECT_TRUE(QFileInfo(dir).isDir()) << dir.toStdString();
}
