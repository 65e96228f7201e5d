// The result-list panel's arithmetic and decisions: the dock's height from its share, the share
// from a dragged height, a complete saved list in a folder, and the tag jump's choice of file.
#include <gtest/gtest.h>

#include <QDir>

#include "TestSupport.h"
#include "shell/EditorMainF_DiskSearchList.h"

TEST(ResultListPanel, DockHeightAndShareRoundUp) {
    // The height drops its fraction: 33 percent of 999 is 329.67 and gives 329. A client height of
    // 0 gives 0.
    const struct {
        int32_t Client, Ratio, Height;
    } heights[] = {{700, 30, 210}, {1000, 25, 250}, {999, 33, 329}, {0, 30, 0}};
    for (const auto& r : heights) EXPECT_EQ(DockPanelHeight(r.Client, r.Ratio), r.Height) << r.Client << " " << r.Ratio;
    // The share rounds up instead: 251 of 1000 is 25.1 and gives 26, so even 1 of 700 keeps a
    // share of 1. A client height of 0 gives 0 rather than a division by zero.
    const struct {
        int32_t List, Client, Ratio;
    } shares[] = {{250, 1000, 25}, {251, 1000, 26}, {210, 700, 30}, {0, 700, 0}, {1, 700, 1}, {5, 0, 0}};
    for (const auto& r : shares) EXPECT_EQ(DSL_SizeRatioFrom(r.List, r.Client), r.Ratio) << r.List << " of " << r.Client;
}

TEST(ResultListPanel, ACompleteSavedListNeedsAllFourFiles) {
    const QString dir = testsupport::PathInHome(QStringLiteral("fsl/"));
    const char* files[] = {"FileInfo.dat", "ListInfo.wrk", "SearchInfo.wrk", "Dir1/Str0.wrk"};
    for (const char* f : files) testsupport::WriteFile(dir + QString::fromUtf8(f), "x");
    EXPECT_TRUE(DSL_FileExists(dir));
    // The folder is accepted without its closing slash too.
    EXPECT_TRUE(DSL_FileExists(dir.chopped(1)));
    for (const char* f : files) {
        // One file at a time is moved aside and put back, so each is shown to be needed while the
        // other three are present.
        QFile::rename(dir + QString::fromUtf8(f), dir + QStringLiteral("held"));
        EXPECT_FALSE(DSL_FileExists(dir)) << f;
        QFile::rename(dir + QStringLiteral("held"), dir + QString::fromUtf8(f));
    }
}

TEST(ResultListPanel, TagJumpChoicesForAFileOnDiskAndAsWorkFile) {
    // Option decides only when both Disk and Work hold; a work file without its disk file opens
    // even with option 1.
    const struct {
        bool Disk, Work;
        uint8_t Option;
        TTagJumpAction Action;
    } rows[] = {
        {true, true, 0, tjaOpenWorkFile}, {true, true, 1, tjaAskReplace}, {true, true, 2, tjaAskDialog},
        {true, true, 3, tjaNothing},      {true, false, 0, tjaReplace},   {true, false, 3, tjaReplace},
        {false, true, 1, tjaOpenWorkFile}, {false, false, 0, tjaNoFile},  {false, false, 2, tjaNoFile},
    };
    for (const auto& r : rows)
        EXPECT_EQ(TagJumpAction(r.Disk, r.Work, r.Option), r.Action) << r.Disk << r.Work << int(r.Option);
}
