/*
 * Checks which requests the work-folder functions hand to the installed dialogs and what they make
 * of the answers. A recording object takes the place of the dialogs for the length of a test, so a
 * call runs through the real functions and ends in its vectors. Both tests also work on the global
 * MirezaDatas(), so each clears the fields it touched before it ends.
 */
#include "foundation/Mireza_Datas.h"
#include "Mireza_Utils.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
// Records what the work-folder dialogs were asked and answers with a preset folder.
struct RecordingDialogs : IWorkDirDialogs {
    std::vector<TWorkDirRequest> Picks;
    std::vector<QStringList> Confirmed;
    QString Answer;
    // The dialogs installed before this object. The destructor puts them back, so nested recorders
    // must be destroyed in reverse order of creation.
    IWorkDirDialogs* previous;
    RecordingDialogs() { previous = SetWorkDirDialogs(this); }
    ~RecordingDialogs() override { SetWorkDirDialogs(previous); }
    QString PickWorkDir(const TWorkDirRequest& r) override {
        Picks.push_back(r);
        return Answer;
    }
    void ConfirmWorkDirs(const QString&, const QStringList& folders, QWidget*) override {
        Confirmed.push_back(folders);
    }
};
}  // namespace

TEST(WorkDirPick, DialogsAskedWithTheFolderKindsValues) {
    // Starts non-empty so the check proves that the output is overwritten with "" when nothing is
    // picked, not merely left alone.
    QString dir = "stale";
    GetCommonWorkDir(nullptr, "/cur", dir);  // no dialogs installed: nothing picked
    EXPECT_EQ(dir, "");

    RecordingDialogs dialogs;
    auto& d = MirezaDatas();
    d.InitialCommonWorkDir = "/init/common";
    d.InitialFSLDir = "/init/fsl";
    d.CurrentFSLDir = "/now/fsl/";
    dialogs.Answer = "/chosen/";
    GetCommonWorkDir(nullptr, "/cur", dir);
    EXPECT_EQ(dir, "/chosen/");
    dialogs.Answer.clear();
    // The folder passed here must not reach the request: CurrentDir is expected to be "/now/fsl/"
    // from the global data, whereas GetCommonWorkDir passes its argument "/cur" through.
    GetFSLDir(nullptr, "/ignored", dir);
    EXPECT_EQ(dir, "");
    ASSERT_EQ(dialogs.Picks.size(), 2u);
    EXPECT_FALSE(dialogs.Picks[0].ForFileSearchList);
    EXPECT_EQ(dialogs.Picks[0].Title, "共用ワークフォルダ");
    EXPECT_EQ(dialogs.Picks[0].InitialDir, "/init/common");
    EXPECT_EQ(dialogs.Picks[0].CurrentDir, "/cur");
    EXPECT_EQ(dialogs.Picks[0].DirKey, "CommonWorkDirs");
    EXPECT_TRUE(dialogs.Picks[1].ForFileSearchList);
    EXPECT_EQ(dialogs.Picks[1].Title, "ファイル検索リストフォルダ");
    EXPECT_EQ(dialogs.Picks[1].CurrentDir, "/now/fsl/");
    EXPECT_EQ(dialogs.Picks[1].DirKey, "FSLDirs");
    d.InitialCommonWorkDir.clear();
    d.InitialFSLDir.clear();
    d.CurrentFSLDir.clear();
}

TEST(WorkDirPick, EntryFoldersConfirmedOrToldThatThereAreNone) {
    RecordingDialogs dialogs;
    ScriptedResponder responder;
    ConfirmIndWorkDirName("", nullptr);
    // "<+>" parts the entries, and each folder gains a closing slash: "/a<+>/b" arrives as "/a/"
    // and "/b/". The empty name before it must not open a dialog, hence one record in total.
    ConfirmIndWorkDirName("/a<+>/b", nullptr);
    ASSERT_EQ(dialogs.Confirmed.size(), 1u);
    EXPECT_EQ(dialogs.Confirmed[0], QStringList({"/a/", "/b/"}));
    testsupport::WriteFile(GetAppDataDir() + "/empty.wfl", QByteArray());
    // An empty list file yields no folders, so the record count stays at 1 and the user gets a
    // message instead, caught by the responder.
    ConfirmIndWorkDirName("<F>empty.wfl", nullptr);
    EXPECT_EQ(dialogs.Confirmed.size(), 1u);
    EXPECT_EQ(responder.LastText(), "<F>empty.wfl\r\nこれはフォルダを一つも含んでいません。");
    MirezaDatas().AppDataDir.clear();
}
