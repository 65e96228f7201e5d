/*
 * Drives a TEditorMainForm through placement on the work area, activation, closing, session end,
 * the search-word start and the menu items. Much of the state lives in process-wide data such as
 * RunDatas(), MirezaDatas() and CommonOptionDatas(), so a test sets what it needs before it drives
 * the form and clears pointers to its own locals before it ends. A ScriptedResponder supplies
 * answers to message boxes and keeps their texts for the checks. The MRZA_CHILD_ROLE bodies play
 * other running instances: each prints a line once its state is set, and the parent test waits for
 * that line before it measures anything.
 */
#include "EditorMainF.h"
#include "foundation/Mireza_Datas.h"
#include "shell/Mireza_Datas.h"
#include "Mireza_Run.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/Mireza_Regis.h"
#include "platform/InstanceChannel.h"
#include "platform/NamedMutex.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "workfolders/WorkFilerF.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The program part comes from ProgramIdentity(), so the key follows whatever identity the test
// program runs under.
QString WorkKey() {
    return QStringLiteral("Software\\") + ProgramIdentity().InternalName + QStringLiteral("\\Work");
}

} // namespace

TEST(MainWindowPlace, FirstActivationFitTable) {
    // The fit moves a window and keeps its size. In the second row 1500 + 800 = 2300 passes the
    // right edge 1920, so the left becomes 1920 - 800 = 1120, and the top becomes 1040 - 600 =
    // 440. In the fourth row the same sum gives 1920 - 2500 = -580, which the left edge then
    // raises to 0.
    const QRect work(0, 0, 1920, 1040);
    struct Row {
        QRect Bounds, Fitted;
    } rows[] = {
        {QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},   // inside: stays
        {QRect(1500, 900, 800, 600), QRect(1120, 440, 800, 600)}, // off the right and bottom
        {QRect(-300, -20, 800, 600), QRect(0, 0, 800, 600)},      // off the left and top
        {QRect(500, 300, 2500, 1300), QRect(0, 0, 2500, 1300)},   // larger than the area: left and top win
        {QRect(1120, 440, 800, 600), QRect(1120, 440, 800, 600)}, // touching the edges
    };
    for (const Row& r : rows)
        EXPECT_EQ(FitIntoWorkArea(r.Bounds, work), r.Fitted) << r.Bounds.x();
}

TEST(MainWindowPlace, MaximisedBoundsWithAndWithoutTheTemporaryRectangle) {
    // TEdgeRect holds four edges, not a position and a size: the right edge 1928 is 1920 + 8, not
    // a width.
    const TEdgeRect w{0, 0, 1920, 1040};
    const int f = 8;
    struct Row {
        bool UseTemp;
        TEdgeRect T, Expected;
    } rows[] = {
        {false, {}, {-8, -8, 1928, 1048}},
        {true, w, {-8, -8, 1928, 1048}},                     // the whole area: the same as without
        {true, {100, 0, 1000, 1040}, {100, -8, 1000, 1048}}, // frame outside only at touched edges
        {true, {0, 50, 1920, 700}, {-8, 50, 1928, 700}},
        {true, {200, 100, 600, 400}, {200, 100, 600, 400}},
    };
    // An edge of T is pushed out by the frame only where it lies on the edge of the work area. For
    // T = {100, 0, 1000, 1040} the top goes from 0 to -8 and the bottom from 1040 to 1048, while
    // left 100 and right 1000 stay.
    for (const Row& r : rows) {
        const TEdgeRect got = MaximizedBounds(w, f, r.UseTemp, r.T);
        EXPECT_EQ(got, r.Expected) << got.Left << "," << got.Top << "," << got.Right << "," << got.Bottom;
    }
}

TEST(MainWindowLife, FirstActivationMovesTheWindowIntoTheWorkArea) {
    TEditorMainForm form;
    const QRect work = form.screen()->availableGeometry();
    // Starts the window mostly outside: QRect::right() is the last pixel inside, so 101 of the 400
    // columns and 51 of the 300 rows are on the work area.
    form.setGeometry(work.right() - 100, work.bottom() - 50, 400, 300);
    form.show();
    form.activateWindow();
    // Activation arrives through the event loop, so the loop has to run until Created is set; the
    // time limit matters only when that never happens.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Created; }, 30000));
    EXPECT_TRUE(work.contains(form.frameGeometry()))
        << form.frameGeometry().x() << "," << form.frameGeometry().y();
    // Later activations leave a moved window where the user put it.
    form.move(work.right() - 50, work.top());
    // Called directly as a second activation. The window hangs over the right edge here, so a
    // repeated fit would pull it left and change the value compared next.
    form.FormActivate();
    EXPECT_EQ(form.frameGeometry().left(), work.right() - 50);
}

TEST(MainWindowLife, CloseIsRefusedWhileSeveralFilesAreSaved) {
    ScriptedResponder responder;
    // Not deleted by the test: the accepted close further down has to leave WorkFilerForm null.
    auto* panel = new TWorkFilerForm();
    panel->SavePluralFiles_Doing = true;
    WorkFilerDatas().WorkFilerForm = panel;
    TEditorMainForm form;
    form.show();

    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(responder.LastText(), QStringLiteral("複数保存を実行中です。"));
    EXPECT_FALSE(form.AppClosing);
    // The refused close lets other instances close.
    EXPECT_FALSE(plat::NamedMutex::IsHeld(QStringLiteral("Terminating_") + ProgramIdentity().InternalName));
    // A refused close has to undo its own state too, or the next request would be taken for a
    // second one during a wait.
    EXPECT_FALSE(RunDatas().CloseWaiting);

    panel->SavePluralFiles_Doing = false;
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(form.AppClosing);
    EXPECT_EQ(WorkFilerDatas().WorkFilerForm, nullptr);
    // RunDatas() outlives the form. A handle kept here would make later tests in this process see
    // an instance that is still closing.
    RunDatas().TerminatingMutexHandle.reset();
}

// An instance that sets its deactivation flag, keeps it for a while, then clears it and ends.
MRZA_CHILD_ROLE(shell_deactivating) {
    plat::InstanceChannel channel;
    channel.Listen();
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = -1;
    RegisOpen();
    // The flag is written before the line is printed, because the parent takes "set" as proof that
    // the flag is already there.
    RegisWrite_App_Deactive_Do(true);
    std::printf("set\n");
    // The first argument is the time in milliseconds that the flag stays set; qWait keeps the
    // event loop running meanwhile.
    QTest::qWait(args.value(0).toInt());
    RegisWrite_App_Deactive_Do(false);
    RegisClose();
    return 0;
}

TEST(MainWindowLife, ActivationWaitsOnlyForInstancesThatStillRun) {
    plat::InstanceChannel channel;
    ASSERT_TRUE(channel.Listen());
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = 0;
    RegisOpen();
    TEditorMainForm form;

    // A flag left by an instance that died during its deactivation does not hold the activation.
    const QString key = WorkKey() + QStringLiteral("\\App_Deactive_Do");
    plat::Registry::WriteInteger(key, QStringLiteral("2147480000"), 1);
    QElapsedTimer t;
    t.start();
    form.AppActivate();
    // The bound is wide enough for a slow machine and still fails if the stale flag is waited for
    // at length.
    EXPECT_LT(t.elapsed(), 2000);

    // A running instance inside its deactivation is waited for.
    ChildProcess child("shell_deactivating", {QStringLiteral("700")});
    ASSERT_TRUE(child.WaitForLine("set"));
    t.restart();
    form.AppActivate();
    // The child keeps its flag for 700 ms, but part of that passes before the clock restarts, so
    // only 300 ms are demanded.
    EXPECT_GE(t.elapsed(), 300);
    EXPECT_EQ(child.Wait(), 0);
    RegisClose();
    // The channel is a local object, so the shared pointer is cleared before it goes out of scope.
    MirezaDatas().AppChannel = nullptr;
}

TEST(MainWindowLife, StartUpSizeFiveAsksOnceAndNoKeepsTheWindow) {
    ScriptedResponder responder;
    // One answer for one question: the second FormActivate below must not ask again.
    responder.Answer({mrNo});
    TCommonOptionForm options;
    options.FAppWindowSize = 5;
    CommonOptionDatas().CommonOptionForm = &options;
    ShellDatas().MinimizedWhenOpen = true;
    TEditorMainForm form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Created; }, 30000));
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_TRUE(responder.LastText().endsWith(QStringLiteral("最小化しません。")));
    EXPECT_FALSE(form.isMinimized());
    // The request to start minimised is used up by the question, also when the answer is No.
    EXPECT_FALSE(ShellDatas().MinimizedWhenOpen);
    form.FormActivate();
    EXPECT_EQ(responder.Shown.size(), 1u);
    CommonOptionDatas().CommonOptionForm = nullptr;
}

TEST(MainWindowLife, SessionEndAsksOnceAndNoKeepsTheInstance) {
    ScriptedResponder responder;
    // Answers are taken in order: No for the first QueryEndSession, Yes for the second.
    responder.Answer({mrNo, mrYes});
    TEditorMainForm form;
    form.show();
    EXPECT_FALSE(form.QueryEndSession());
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_EQ(responder.LastText(),
              QStringLiteral("Windowsがシャットダウンしました。\r\nミレザエディタを終了しますか？"));
    EXPECT_FALSE(plat::NamedMutex::IsHeld(QStringLiteral("Terminating_") + ProgramIdentity().InternalName));
    // Yes lets the instance end.
    EXPECT_TRUE(form.QueryEndSession());
    EXPECT_EQ(responder.Shown.size(), 2u);
    EXPECT_FALSE(form.isVisible());
    RunDatas().TerminatingMutexHandle.reset();
}

TEST(MainWindowLife, SearchWordInstanceNeedsANumericCallerAndOffersAReducedMenu) {
    ScriptedResponder responder;
    {
        // The third argument is the caller's handle as decimal text, and "12x" does not parse. The
        // later run changes this argument alone, so the different outcome comes from it.
        RunDatas().Arguments = {QStringLiteral("mrza"), QStringLiteral("MIREZA_SEARCH"),
                                QStringLiteral("12x"),  QStringLiteral("search"),
                                QStringLiteral("<F>"),  QStringLiteral("/w/s.txt")};
        // The flag is process-wide, so it is cleared before each FormCreate; otherwise the second
        // run would still show the failure of the first.
        RunDatas().FormCreateFailed = false;
        TEditorMainForm form;
        form.FormCreate();
        EXPECT_TRUE(RunDatas().FormCreateFailed);
        EXPECT_TRUE(responder.LastText().contains(QStringLiteral("EditorMainF -> FormCreate\r\n")));
        form.FormClose();
    }
    RunDatas().Arguments[2] = QStringLiteral("4321");
    RunDatas().FormCreateFailed = false;
    TEditorMainForm form;
    form.FormCreate();
    ASSERT_FALSE(RunDatas().FormCreateFailed) << responder.LastText().toStdString();
    EXPECT_TRUE(form.SearchWordEditing);
    EXPECT_EQ(form.SearchWordCallerHandle, 4321u);
    EXPECT_EQ(form.SearchWordFileName, QStringLiteral("/w/s.txt"));
    auto* appMenu = form.menuBar()->findChild<QMenu*>(QStringLiteral("AppItem"));
    ASSERT_NE(appMenu, nullptr);
    EXPECT_FALSE(appMenu->menuAction()->isEnabled());
    auto* serial = form.menuBar()->findChild<QAction*>(QStringLiteral("OpenSerialFilesItem"));
    ASSERT_NE(serial, nullptr);
    EXPECT_FALSE(serial->isEnabled());
    form.FormClose();
    // Leaves no search-word arguments for the next form created in this process.
    RunDatas().Arguments.clear();
}

TEST(MainWindowMenu, ItemsWithoutAFolderOrWindowHereStayDisabled) {
    ScriptedResponder responder;
    RunDatas().Arguments.clear();
    TEditorMainForm form;
    form.FormCreate();
    ASSERT_FALSE(RunDatas().FormCreateFailed) << responder.LastText().toStdString();
    // The folder lists, the desktop's favourite and recent folders, the file-name copy and the favourite
    // web sites work without a document.
    for (const char* name : {"Expl_SelectItem", "Expl_HistoryItem", "Expl_FavoriteItem", "Expl_RecentItem",
                             "CopyFileNameItem", "InternetItem"}) {
        SCOPED_TRACE(name);
        // findChild gives null for an unknown object name, so a missing item fails apart from a
        // disabled one.
        auto* item = form.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
    }
    auto* desktop = form.menuBar()->findChild<QAction*>(QStringLiteral("Expl_DeskTopItem"));
    ASSERT_NE(desktop, nullptr);
    EXPECT_TRUE(desktop->isEnabled());
    // Without a document the web-page item says what it needs.
    auto* webPage = form.menuBar()->findChild<QAction*>(QStringLiteral("ShowWebPageItem"));
    ASSERT_NE(webPage, nullptr);
    // trigger() does nothing on a disabled action, so without this check a disabled item would
    // show up only as a missing message.
    ASSERT_TRUE(webPage->isEnabled());
    webPage->trigger();
    EXPECT_TRUE(responder.LastText().startsWith(QStringLiteral("ウェブページとして表示するHTMLファイルが開かれていません。")));
    form.FormClose();
}

// Another instance closing: holds "Terminating_" for a while.
MRZA_CHILD_ROLE(shell_terminating) {
    plat::NamedMutex terminating(QStringLiteral("Terminating_") + ProgramIdentity().InternalName);
    // If the mutex is already taken, the role ends without printing "held", and the parent stops
    // at its WaitForLine.
    if (!terminating.TryTake()) return 2;
    std::printf("held\n");
    QTest::qWait(args.value(0).toInt());
    return 0;
}

TEST(MainWindowLife, CloseWaitsForAnotherClosingInstanceAndIgnoresASecondRequest) {
    ChildProcess other("shell_terminating", {QStringLiteral("600")});
    ASSERT_TRUE(other.WaitForLine("held"));
    TEditorMainForm form;
    form.show();
    // -1 means the timer never ran, 1 that the second request was accepted, 0 that it was refused.
    int secondAnswer = -1;
    // The timer can fire only if close() keeps handling events while it waits; 100 ms falls well
    // inside the 600 ms for which the child holds the mutex.
    QTimer::singleShot(100, &form, [&] {
        EXPECT_TRUE(RunDatas().CloseWaiting);
        // A second click on the close button of the waiting window is ignored.
        secondAnswer = form.CloseRequest() ? 1 : 0;
        EXPECT_TRUE(form.isVisible());
    });
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(form.close());
    EXPECT_GE(t.elapsed(), 300);
    EXPECT_EQ(secondAnswer, 0);
    EXPECT_FALSE(RunDatas().CloseWaiting);
    EXPECT_EQ(other.Wait(), 0);
    RunDatas().TerminatingMutexHandle.reset();
}
