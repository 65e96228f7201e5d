/*
 * Builds a small program folder under the test home, asks for the data folder and compares the
 * sub-folders, files and folder fields that result. Paths are kept in the shared MirezaDatas()
 * object, so the first three tests hold a ProgramFolder that sets them before the first call and
 * clears them at the end. The last test does without it and checks the common work file name and
 * the range check of a combo box.
 */
#include "foundation/Mireza_Datas.h"
#include "Mireza_Regis.h"
#include "Mireza_Utils.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::Home;
using testsupport::PathInHome;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {
// A program folder with a few shipped defaults, and the data folder state reset around each test.
struct ProgramFolder {
    ProgramFolder() {
        MirezaDatas().ExeDir = Home() + "/prog";
        // An empty AppDataDir makes the next GetAppDataDir find the folder anew; a path left by an
        // earlier test would be kept.
        MirezaDatas().AppDataDir.clear();
    }
    ~ProgramFolder() {
        MirezaDatas().ExeDir.clear();
        MirezaDatas().AppDataDir.clear();
        RegisClose();
    }
    // rel begins with a slash because it is appended directly to ExeDir. A failed ASSERT_TRUE here
    // leaves only Ship, not the calling test.
    void Ship(const QString& rel, const QByteArray& bytes, const QDateTime& time) {
        const QString p = MirezaDatas().ExeDir + rel;
        WriteFile(p, bytes);
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Set after the write, which would otherwise stamp the file with the current time.
        f.setFileTime(time, QFileDevice::FileModificationTime);
    }
};
const QDateTime kShipped = QDateTime(QDate(2020, 1, 1), QTime(12, 0));
}  // namespace

TEST(AppDataDir, BuiltInTheUsersDataFolderWithSubFoldersAndDefaults) {
    ProgramFolder prog;
    prog.Ship("/Init/MZ_Init.opt", "opt", kShipped);
    prog.Ship("/Option/c.kwd", "kwd", kShipped);
    // Same folder and extension as c.kwd, so its absence below shows that defaults are picked by
    // name, not by extension.
    prog.Ship("/Option/other.kwd", "never copied", kShipped);
    const QString dir = GetAppDataDir();
    EXPECT_EQ(dir, Home() + "/data/mrza32_X");
    for (const char* sub : {"Init", "Option", "ComboBox", "SearchWord"})
        EXPECT_TRUE(QFileInfo(dir + "/" + sub).isDir()) << sub;
    EXPECT_EQ(ReadFile(dir + "/Init/MZ_Init.opt"), "opt");
    EXPECT_EQ(ReadFile(dir + "/Option/c.kwd"), "kwd");
    EXPECT_FALSE(QFile::exists(dir + "/Option/other.kwd"));
    EXPECT_FALSE(QFile::exists(dir + "/Init/MZ_Init.cop"));  // not shipped: skipped
    EXPECT_EQ(MirezaDatas().AppComboBoxDir, dir + "/ComboBox");
    EXPECT_EQ(GetComboBoxListDir(), dir + "/ComboBox/");
}

TEST(AppDataDir, DefaultsCopiedWhenMissingOrOlderButAUsersChangeStays) {
    ProgramFolder prog;
    prog.Ship("/Init/MZ_Init.cop", "v1", kShipped);
    prog.Ship("/Option/HTML.col", "v1", kShipped);
    const QString dir = GetAppDataDir();
    WriteFile(dir + "/Init/Mine.txt", "mine");
    QFile::remove(dir + "/Option/HTML.col");
    WriteFile(dir + "/Init/MZ_Init.cop", "changed by the user");  // newer than the shipped file
    // The folder is already set at this point, yet the call must still look for missing defaults.
    GetAppDataDir();
    EXPECT_EQ(ReadFile(dir + "/Option/HTML.col"), "v1");  // missing: copied again
    EXPECT_EQ(ReadFile(dir + "/Init/MZ_Init.cop"), "changed by the user");
    EXPECT_EQ(ReadFile(dir + "/Init/Mine.txt"), "mine");

    // A newer shipped version replaces the factory copy it came from.
    prog.Ship("/Option/HTML.col", "v2", kShipped.addDays(1));
    // v2 is dated 2 January 2020, long before this run. It can count as newer only if the copied
    // v1 kept its shipped time instead of the time of copying.
    GetAppDataDir();
    EXPECT_EQ(ReadFile(dir + "/Option/HTML.col"), "v2");
}

TEST(AppDataDir, FolderFromTheRegistryValueFour) {
    ProgramFolder prog;
    RegisOpen();
    const QString chosen = Home() + "/elsewhere/data";
    TRegistry* r = AppRegistry();
    ASSERT_TRUE(r->OpenKey(MirezaRegis().DataPath + "InitialWorkDir", true));
    r->WriteString("4", chosen);
    r->CloseKey();
    EXPECT_EQ(GetAppDataDir(), chosen);
    EXPECT_TRUE(QFileInfo(chosen + "/SearchWord").isDir());
    // Once set, the folder stays until it is read again from the registry.
    r->OpenKey(MirezaRegis().DataPath + "InitialWorkDir", true);
    r->WriteString("4", Home() + "/moved");
    EXPECT_EQ(GetAppDataDir(), chosen);
    SetAppDataDirFromReg();
    // Reads the field itself, as SetAppDataDirFromReg alone must have stored the new path.
    EXPECT_EQ(MirezaDatas().AppDataDir, Home() + "/moved");
}

TEST(AppDataDir, CommonWorkFileAndBlockLengthCheck) {
    SetCommonWorkFileName("/w/common//");
    EXPECT_EQ(MirezaDatas().CommonWorkDir, "/w/common/");
    EXPECT_EQ(MirezaDatas().CommonWorkFileName, "/w/common/CommonWorkFile.txt");

    ScriptedResponder responder;
    QComboBox box;
    box.setEditable(true);
    // Both limits are included: 256 and 10240 pass, while 255 and 10241 fail below.
    for (const char* ok : {"256", "10240", "2048"}) {
        box.setEditText(ok);
        EXPECT_TRUE(CheckWF_CharNum(&box, nullptr)) << ok;
    }
    EXPECT_TRUE(responder.Shown.empty());
    for (const char* bad : {"255", "10241", "2,048", ""}) {
        box.setEditText(bad);
        EXPECT_FALSE(CheckWF_CharNum(&box, nullptr)) << bad;
    }
    // One message for each of the four refused texts, "2,048" with its comma among them.
    EXPECT_EQ(responder.Shown.size(), 4u);
    EXPECT_TRUE(responder.LastText().startsWith("分割処理ファイル文字数は\r\n256～10,240"));
    EXPECT_FALSE(CheckWF_CharNum(nullptr, nullptr));
    EXPECT_EQ(responder.LastText(), "[分割処理ファイル文字数]コンボボックスが無効です。");
}
