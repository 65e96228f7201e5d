// The editor's progress and file-dialog hosts as the application installs them: the progress
// window reports to the file viewer and places itself for work over many files.
#include "Mireza_EditorWindowHosts.h"

#include <gtest/gtest.h>

#include "documents/FileViewerF.h"
#include "editor/store/EditProgressF.h"
#include "editor/store/Search_Datas.h"
#include "search/M_Searchs.h"
#include "search/dialogs/DiskSearchFilesF.h"
#include "search/dialogs/DiskSearchListF.h"
#include "workfolders/WorkFilerF.h"

namespace {

// Installs the hosts, then puts one window at a time into the shared state and asks the same
// function again. Each window is set back to null before the next, so a true answer can come only
// from the window under test, and no pointer to a local object outlives it.
TEST(EditorWindowHosts, WorkOverManyFilesIsAnyOfTheThreeBatchWindowsAtWork) {
    InstallEditorWindowHosts();
    InstallEditorWindowHosts(); // twice leaves the same hosts
    // One reference serves the whole test: the function looks at the shared state at the time of
    // each call, so windows registered later count without installing again.
    const auto& manyFiles = EditProgressHost().ManyFilesWorking;
    ASSERT_TRUE(manyFiles);
    EXPECT_FALSE(manyFiles()) << "no window at all";

    TSearch search;
    SearchState().SearchObject = &search;
    EXPECT_FALSE(manyFiles());
    search.Replace_Serial_Doing = true;
    EXPECT_TRUE(manyFiles()) << "a replace over documents";
    search.Replace_Serial_Doing = false;
    SearchState().SearchObject = nullptr;

    TWorkFilerForm panel;
    WorkFilerDatas().WorkFilerForm = &panel;
    // The panel is registered in both passes, so its presence alone does not count as work: type 3
    // answers false and type 4 true.
    for (const auto& [type, expected] : {std::pair{uint8_t(3), false}, std::pair{uint8_t(4), true}}) {
        panel.From_WF_Type = type;
        EXPECT_EQ(manyFiles(), expected) << "work-file panel opened by type " << int(type);
    }
    WorkFilerDatas().WorkFilerForm = nullptr;

    TDiskSearchFilesForm files;
    DiskSearchDatas().DiskSearchFilesForm = &files;
    // From_DSFF_Type stays 1 for both checks, so it is Showing that turns the answer.
    files.From_DSFF_Type = 1;
    EXPECT_FALSE(manyFiles()) << "a batch open of a window that does not show";
    files.Showing = true;
    EXPECT_TRUE(manyFiles()) << "the file search's batch open";
    files.Showing = false;
    DiskSearchDatas().DiskSearchFilesForm = nullptr;
}

// The answer has three states: empty while SavePluralFiles_Doing is false, even with SkipSaveFile
// set, and otherwise the value of SkipSaveFile.
TEST(EditorWindowHosts, OnlyASaveOfSeveralWorkFilesAnswersWhetherToSkip) {
    const auto& skip = EditProgressHost().SkipCurrentFile;
    ASSERT_TRUE(skip);
    EXPECT_FALSE(skip().has_value());
    TWorkFilerForm panel;
    WorkFilerDatas().WorkFilerForm = &panel;
    panel.Showing = true;
    panel.SkipSaveFile = true;
    EXPECT_FALSE(skip().has_value()) << "no save of several files runs";
    panel.SavePluralFiles_Doing = true;
    EXPECT_EQ(skip(), std::optional<bool>(true));
    panel.SkipSaveFile = false;
    EXPECT_EQ(skip(), std::optional<bool>(false));
    WorkFilerDatas().WorkFilerForm = nullptr;
}

TEST(EditorWindowHosts, AProgressWindowShowsItsStateInTheShowingViewersCaptionAndGivesItBack) {
    TFileViewerForm viewer;
    viewer.Showing = true;
    viewer.Caption = QStringLiteral("viewer caption");
    viewer.ViewFileName = QStringLiteral("/d/v/a.txt");
    FileViewerDatas().FileViewerForm = &viewer;
    // Time is simulated: Wait moves now forward instead of sleeping, so the test never waits for
    // real.
    int64_t now = 1000000;
    EditProgressClock().Now = [&] { return now; };
    EditProgressClock().Wait = [&](int32_t ms) { now += ms; };
    TEditProgressForm* form = nullptr;
    Create_Progress(form, QStringLiteral("Test"));
    form->StartProgress(nullptr, QStringLiteral("/d/b.txt"), QString(), 100, 1, true, true,
                        fpCopySerialToClipboard, 0);
    EXPECT_EQ(form->ShowType, 2);
    now = form->StartTime + 2000;
    // A step of 10 against the 100 given to StartProgress reads as 10%.
    form->SetProgressStep(10);
    EXPECT_TRUE(viewer.Caption.contains(QStringLiteral("- 10%,"))) << viewer.Caption.toStdString();
    EXPECT_TRUE(viewer.Caption.endsWith(QStringLiteral(" - a.txt</d/v/"))) << viewer.Caption.toStdString();
    form->StopProgress();
    EXPECT_EQ(viewer.Caption, QStringLiteral("viewer caption"));
    Finalize_Progress(true, form);
    // The clock's functions hold now by reference, so they must be taken out before this test
    // returns.
    ResetEditProgressClock();
    FileViewerDatas().FileViewerForm = nullptr;
}

} // namespace
