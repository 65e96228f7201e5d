// The common options opened from the main window, from a document window and from the result list:
// OK applies what the dialog shows, Cancel changes nothing, the remembered page, the new-file name
// beside an unnamed document, and the data folder moved, refused or kept after a failed copy.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

#include "../documents/DocumentWindowFixture.h"
#include "ModalTestUtil.h"
#include "settings/CommonOptionF.h"
#include "settings/CommonOptionF_Dialog.h"
#include "shell/EditorMainF_DiskSearchList.h"
#include "shell/EditorMainF_StatusBar.h"
#include "shell/SelectAppF.h"
#include "foundation/Mireza_Regis.h"

namespace {

// Runs Item and answers the dialog with Act; the page it was on when it showed.
QString RunDialog(const std::function<void()>& Item, const std::function<void(TCommonOptionDialog*)>& Act) {
    QString page;
    whenShown<TCommonOptionDialog>([&](TCommonOptionDialog* d) {
        page = d->CommonOptionPageControl->currentWidget()->objectName();
        Act(d);
    });
    Item();
    QTest::qWait(20);
    return page;
}

void Cancel(TCommonOptionDialog* D) {
    QTest::mouseClick(D->CancelBtn, Qt::LeftButton);
}
void Ok(TCommonOptionDialog* D) {
    QTest::mouseClick(D->OkBtn, Qt::LeftButton);
}

TEST(CommonOptionItems, OkAppliesWhatTheDialogShowsAndCancelChangesNothing) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    TCommonOptionForm* o = CommonOptionForm();
    ASSERT_NE(o, nullptr);
    auto* item = f.main.menuBar()->findChild<QAction*>(QStringLiteral("CommonOptionItem"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    ASSERT_TRUE(o->FStatusBarShow);
    ASSERT_TRUE(f.main.EditorStatusBar->isVisible());

    // The dialog shows the values in force; Cancel keeps them.
    bool shown = false;
    RunDialog([&] { item->trigger(); },
              [&](TCommonOptionDialog* d) {
                  shown = d->findChild<QCheckBox*>(QStringLiteral("StatusBarShowCheck"))->isChecked();
                  d->findChild<QCheckBox*>(QStringLiteral("StatusBarShowCheck"))->setChecked(false);
                  Cancel(d);
              });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(o->FStatusBarShow);
    EXPECT_TRUE(f.main.EditorStatusBar->isVisible());
    EXPECT_FALSE(MirezaDatas().AppWorking);

    // OK applies: the status bar goes, and a holder of the next start reads the change.
    RunDialog([&] { item->trigger(); },
              [&](TCommonOptionDialog* d) {
                  d->findChild<QCheckBox*>(QStringLiteral("StatusBarShowCheck"))->setChecked(false);
                  Ok(d);
              });
    EXPECT_FALSE(o->FStatusBarShow);
    EXPECT_FALSE(f.main.EditorStatusBar->isVisible());
    EXPECT_FALSE(MirezaDatas().AppWorking);
    TCommonOptionForm next;
    next.RegisRead_Common();
    EXPECT_FALSE(next.FStatusBarShow);

    // The document window's twin places the dialog for a document window.
    QAction* twin = w->ChildMenuItem(QStringLiteral("CHI_CommonOptionItem"));
    ASSERT_NE(twin, nullptr);
    TCommonOptionShowType type = cosMain;
    RunDialog([&] { twin->trigger(); },
              [&](TCommonOptionDialog* d) {
                  type = d->Options->CommonOptionShowType;
                  d->findChild<QCheckBox*>(QStringLiteral("StatusBarShowCheck"))->setChecked(true);
                  Ok(d);
              });
    EXPECT_EQ(type, cosChild);
    EXPECT_TRUE(o->FStatusBarShow);
    EXPECT_TRUE(f.main.EditorStatusBar->isVisible());
    EXPECT_FALSE(MirezaDatas().AppWorking);
    EXPECT_FALSE(w->CHI_Working);
}

TEST(CommonOptionItems, ThePageLeftOpenComesBackButNotFromTheResultList) {
    DocumentWindowFixture f;
    const auto open = [&] { f.main.CommonOptionItemClick(); };
    RunDialog(open, [](TCommonOptionDialog* d) {
        d->ShowPage(QStringLiteral("TabSheet_Confirm"));
        Cancel(d);
    });
    EXPECT_EQ(RunDialog(open, Cancel), QStringLiteral("TabSheet_Confirm"));
    // The result list's item opens on the list's first sheet and leaves the remembered page.
    QString sheet;
    RunDialog(
        [&] { DSL_OptionPopItemClick(&f.main); },
        [&](TCommonOptionDialog* d) {
            sheet = d->findChild<QTabWidget*>(QStringLiteral("TabSheet_DSL"))->currentWidget()->objectName();
            d->ShowPage(QStringLiteral("TabSheet_Tab"));
            Ok(d);
        });
    EXPECT_EQ(sheet, QStringLiteral("TabSheet_DSL1"));
    EXPECT_FALSE(CommonOptionForm()->FDSL_Showing);
    EXPECT_EQ(RunDialog(open, Cancel), QStringLiteral("TabSheet_Confirm"));
}

TEST(CommonOptionItems, TheNewFileNameIsDisabledBesideAnUnnamedDocument) {
    DocumentWindowFixture f;
    const auto nameEnabled = [&] {
        bool enabled = true;
        RunDialog(
            [&] { f.main.CommonOptionItemClick(); },
            [&](TCommonOptionDialog* d) {
                d->findChild<QComboBox*>(QStringLiteral("NewFileAsDateTypeComboBox"))->setCurrentIndex(0);
                enabled = d->findChild<QComboBox*>(QStringLiteral("NewFileNameComboBox"))->isEnabled();
                Cancel(d);
            });
        return enabled;
    };
    ASSERT_NE(f.Open(), nullptr);
    EXPECT_TRUE(nameEnabled());
    ASSERT_NE(f.OpenNew(), nullptr);
    EXPECT_FALSE(nameEnabled());
}

// Chooses NewDir as the data folder and confirms.
void ChooseDataFolder(DocumentWindowFixture& F, const QString& NewDir) {
    RunDialog([&] { F.main.CommonOptionItemClick(); },
              [&](TCommonOptionDialog* d) {
                  d->findChild<QComboBox*>(QStringLiteral("AppDataDirComboBox"))->setEditText(NewDir);
                  Ok(d);
              });
}

TEST(CommonOptionItems, TheDataFolderMovesOrStaysWhereItWas) {
    DocumentWindowFixture f;
    TMirezaDatas& m = MirezaDatas();
    const QString first = m.AppDataDir;
    ASSERT_FALSE(first.isEmpty());
    // The data folder of the next start, as the first start stores it.
    ASSERT_TRUE(AppRegistry()->OpenKey(MirezaRegis().DataPath + QStringLiteral("InitialWorkDir"), true));
    AppRegistry()->WriteString(QStringLiteral("4"), first);
    AppRegistry()->CloseKey();
    QDir().mkpath(first + QStringLiteral("/ComboBox"));
    {
        QFile mine(first + QStringLiteral("/ComboBox/mine.cbl"));
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        mine.write("x");
    }
    // A user's own folder beside the program's entries stays in the old folder.
    QDir().mkpath(first + QStringLiteral("/Letters"));

    // Moved: copied, then the program's own entries leave the old folder.
    const QString second = testsupport::PathInHome(QStringLiteral("data2"));
    ChooseDataFolder(f, second);
    EXPECT_EQ(m.AppDataDir, second);
    EXPECT_TRUE(QFile::exists(second + QStringLiteral("/ComboBox/mine.cbl")));
    EXPECT_FALSE(QFile::exists(first + QStringLiteral("/ComboBox")));
    EXPECT_TRUE(QFileInfo(first + QStringLiteral("/Letters")).isDir());
    EXPECT_EQ(m.AppInitDir, second + QStringLiteral("/Init"));

    // A folder inside the current one is refused, and the current one stays in use.
    const QString inner = second + QStringLiteral("/inner");
    QDir().mkpath(inner);
    ChooseDataFolder(f, inner);
    EXPECT_EQ(m.AppDataDir, second);
    EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("移せません")));

    // A copy that fails (a file stands where a folder must go) keeps the current folder.
    const QString blocked = testsupport::PathInHome(QStringLiteral("data3"));
    QDir().mkpath(blocked);
    {
        QFile stone(blocked + QStringLiteral("/ComboBox"));
        ASSERT_TRUE(stone.open(QIODevice::WriteOnly));
    }
    ChooseDataFolder(f, blocked);
    EXPECT_EQ(m.AppDataDir, second);
    EXPECT_TRUE(f.responder.LastText().contains(QStringLiteral("コピーできませんでした")));
    EXPECT_TRUE(QFile::exists(second + QStringLiteral("/ComboBox/mine.cbl")));

    // From an empty folder: the new one gets the program's folders, nothing is moved.
    const QString empty = testsupport::PathInHome(QStringLiteral("empty"));
    QDir().mkpath(empty);
    m.AppDataDir = empty;
    const QString fourth = testsupport::PathInHome(QStringLiteral("data4"));
    EXPECT_TRUE(f.main.MoveAppDataDirFile(empty, fourth));
    EXPECT_TRUE(QFileInfo(fourth + QStringLiteral("/Init")).isDir());
    EXPECT_FALSE(QFile::exists(fourth + QStringLiteral("/ComboBox/mine.cbl")));
}

TEST(CommonOptionItems, TheChangeGoesToTheTickedInstancesAndTheDataFolderWaitsForTheOthers) {
    DocumentWindowFixture f;
    // Alone: nothing is asked and nothing posted.
    f.main.SetCommonOption_OtherApp();
    EXPECT_EQ(f.main.FSelectAppForm, nullptr);

    // The listening instances of the instance tests answer each request in turn.
    testsupport::ChildProcess first("listening_instance");
    ASSERT_TRUE(first.WaitForLine("ready"));
    testsupport::ChildProcess second("listening_instance");
    ASSERT_TRUE(second.WaitForLine("ready"));
    ASSERT_EQ(RegisRead_AppHandles().size(), 3);
    bool dataFolderEnabled = true;
    ModalScript script({{QStringLiteral("CommonOptionForm"),
                         [&](QWidget* W) {
                             auto* d = static_cast<TCommonOptionDialog*>(W);
                             dataFolderEnabled =
                                 d->findChild<QComboBox*>(QStringLiteral("AppDataDirComboBox"))->isEnabled();
                             Ok(d);
                         }},
                        {QStringLiteral("SelectAppForm"), [](QWidget* W) {
                             auto* d = static_cast<TSelectAppForm*>(W);
                             d->SelectAppCheckListBox->item(2)->setCheckState(Qt::Unchecked);
                             QTest::mouseClick(d->OKBtn, Qt::LeftButton);
                         }}});
    f.main.CommonOptionItemClick();
    EXPECT_TRUE(script.Done());
    // With other instances running the data folder cannot change.
    EXPECT_FALSE(dataFolderEnabled);
    EXPECT_TRUE(first.WaitForLine("got 740c"));
    EXPECT_FALSE(second.WaitForLine("got 740c", 500));
    EXPECT_FALSE(MirezaDatas().AppWorking);
    first.Kill();
    second.Kill();
}

} // namespace
