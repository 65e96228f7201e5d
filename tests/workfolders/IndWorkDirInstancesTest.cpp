// An execution of the individual work folder list reaches every running instance: the panel of a
// second instance takes the new list from the registry as the panel of this one does.
#include "ClosingFixture.h"
#include "foundation/M_ComCtrls.h"
#include "workfolders/IndWorkDirF.h"
#include "workfolders/WorkFilerF.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The fixture's panel, shown; the main window deletes it at its end.
TWorkFilerForm& ShowPanel(ClosingFixture& F) {
    auto* panel = new TWorkFilerForm(&F.main);
    WorkFilerDatas().WorkFilerForm = panel;
    panel->ShowPanel(wfsMain);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(panel));
    return *panel;
}

bool Lists(const TWorkFilerForm& Panel, const QString& Entry) {
    return Panel.WorkDirComboBox->findText(Entry, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

} // namespace

// The second instance: its panel shows the list it started with until the first instance's
// execution arrives, then says whether it took the entry named by its argument.
MRZA_CHILD_ROLE(workdir_list_follower) {
    ClosingFixture::JoinsRunningInstance = true;
    ClosingFixture f;
    MirezaDatas().AppNumber = RegisRead_AppNumber(OwnAppHandle());
    TWorkFilerForm& panel = ShowPanel(f);
    const QString entry = args.value(0);
    std::printf(Lists(panel, entry) ? "early\n" : "ready\n");
    std::fflush(stdout);
    const bool took = QTest::qWaitFor([&] { return Lists(panel, entry); }, 30000);
    std::printf(took ? "took\n" : "missed\n");
    std::fflush(stdout);
    return took ? 0 : 1;
}

TEST(IndWorkDirInstances, AnExecutionReachesTheOtherInstanceAndThisOne) {
    ClosingFixture f;
    TWorkFilerForm& panel = ShowPanel(f);
    const QString added = PathInHome(QStringLiteral("work2/"));
    QDir().mkpath(added);
    ChildProcess other("workdir_list_follower", {added});
    // The instances talk to each other while they wait: this one keeps answering.
    const auto answered = [&](const QByteArray& Line) {
        return QTest::qWaitFor([&] { return other.WaitForLine(Line, 20); }, 30000);
    };
    ASSERT_TRUE(answered("ready"));
    ASSERT_FALSE(Lists(panel, added));

    // The list window: the new entry added ticked, then executed without a word.
    f.responder.Shown.clear();
    panel.HideWFFPageControl(false);
    panel.WFF_PageControl->setCurrentWidget(panel.TabSheet4);
    QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("WorkDirEditBtn")), Qt::LeftButton);
    TIndWorkDirForm* list = panel.IndWorkDirForm;
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    ASSERT_TRUE(list->Add_Line_ListView(list->IndWorkDirListView->Count() + 1, true, added, true));
    QTest::mouseClick(list->ExecBtn, Qt::LeftButton);
    EXPECT_TRUE(f.responder.Shown.empty()) << f.responder.LastText().toStdString();
    EXPECT_TRUE(answered("took"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Lists(panel, added); }, 30000));
    other.Kill();
    list->close();
}
