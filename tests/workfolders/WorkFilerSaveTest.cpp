// Saving work files from the shown panel: "複数保存(&S)" asks the method once, saves the selected rows of
// this instance one by one with the panel's controls off, skips a row another instance holds, and ends
// after the file whose question the user answered with stop; the rows not reached stay changed.
#include "ClosingFixture.h"
#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/M_ComCtrls.h"
#include "workfolders/WorkFilerF.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

// A file on disk shows whether its row was saved: each starts as "x" and gets its capital letter
// typed in front, so a saved a.txt reads "Ax" and an unsaved one still "x".
TEST(WorkFilerSave, TheLoopSkipsAnotherInstancesRowAndEndsAfterTheFileTheUserStopsAt) {
    ClosingFixture f;
    QStringList names;
    for (const char* n : {"a", "b", "c", "d"}) {
        TChildEditorForm* w = f.OpenFile(QStringLiteral("docs/%1.txt").arg(QLatin1String(n)), "x");
        ASSERT_TRUE(w);
        ClosingFixture::Type(w, QString::fromLatin1(n).toUpper());
        names << w->ChildName;
    }
    auto* panel = new TWorkFilerForm(&f.main);
    WorkFilerDatas().WorkFilerForm = panel;
    panel->ShowPanel(wfsMain);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    // The rows are addressed by the fixed indices 0 to 3 from here on.
    ASSERT_EQ(panel->WorkFileListView.size(), 4u);
    // a, b, c, d in list order; b is another instance's.
    std::sort(panel->WorkFileListView.begin(), panel->WorkFileListView.end(),
              [&](const auto& x, const auto& y) {
                  // SubItems is indexed one below the column constants that SetCell takes. The
                  // full names differ only in their letter, so comparing them gives a to d.
                  return x.SubItems.value(TWorkFilerForm::kFullNameColumn - 1) <
                         y.SubItems.value(TWorkFilerForm::kFullNameColumn - 1);
              });
    // Row 1 is b only because of the sort above.
    panel->SetCell(1, TWorkFilerForm::kAppColumn, QStringLiteral("9"));
    panel->RefreshListView();
    panel->ListView->setFocus();
    // Ctrl+A takes b into the selection too, so passing it over is the work of the run, not of the
    // selection.
    QTest::keyClick(panel->ListView, Qt::Key_A, Qt::ControlModifier);
    const QString caption = panel->windowTitle();

    bool controlsOff = false;
    QString runningCaption, stoppedAt;
    // One step per dialog, in order: the method, then the question for a, then the one for c. b
    // raises no question, and after the stop d raises none either.
    ModalScript script({
        {QStringLiteral("Save_Plural_DoForm"),
         [](QWidget* w) {
             // The click waits for the next pass of the event loop, so this handler returns first;
             // w is captured by value because the parameter is gone by then.
             QTimer::singleShot(0, [w] {
                 QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("OkBtn")), Qt::LeftButton);
             });
         }},
        {QStringLiteral("Save_Plural_ConfirmForm"),
         [&](QWidget* w) {
             // Read while the question is up, since the controls are on again and the caption is
             // back once the run has ended.
             controlsOff = !panel->WFF_PageControl->isEnabled() && panel->CloseBtn->isEnabled();
             runningCaption = panel->windowTitle();
             QTimer::singleShot(0, [w] {
                 QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("YesBtn")), Qt::LeftButton);
             });
         }},
        {QStringLiteral("Save_Plural_ConfirmForm"),
         [&](QWidget* w) {
             // The active document tells which file the second question is about.
             stoppedAt = f.main.ActiveChildDocName();
             QTimer::singleShot(0, [w] {
                 QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("StopBtn")), Qt::LeftButton);
             });
         }},
    });
    f.responder.Shown.clear();
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("SaveFilesBtn")), Qt::LeftButton);
    ClosingFixture::Settle();
    EXPECT_TRUE(script.Done()) << script.Seen.join(u',').toStdString();

    EXPECT_EQ(ReadFile(names[0]), "Ax");
    // b was passed over, c was answered with stop and d was not reached.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(ReadFile(names[i]), "x") << names[i].toStdString();
    EXPECT_EQ(f.main.GetChildFormFrom(names[0])->Common()->C_FileChangeCount, 0);
    EXPECT_GT(f.main.GetChildFormFrom(names[1])->Common()->C_FileChangeCount, 0);
    EXPECT_EQ(stoppedAt, names[2]) << "the other instance's row is passed over";
    EXPECT_TRUE(controlsOff);
    EXPECT_TRUE(runningCaption.contains(QStringLiteral("複数保存 - ベルダファイラー - 選択 ： 実行中...")))
        << runningCaption.toStdString();
    EXPECT_TRUE(panel->WFF_PageControl->isEnabled());
    EXPECT_EQ(panel->windowTitle(), caption);
    EXPECT_EQ(panel->From_WF_Type, 0);
    EXPECT_FALSE(panel->SavePluralFiles_Doing);
    EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("複数保存 - ベルダファイル - 選択")))
        << f.responder.LastText().toStdString();
    // The global pointer outlives this test, so it is cleared while f still exists.
    WorkFilerDatas().WorkFilerForm = nullptr;
}
