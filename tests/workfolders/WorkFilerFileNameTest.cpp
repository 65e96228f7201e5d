// The work-file panel's "ファイル名(&U)" item: the file-name dialog opens without the number and the
// read-only mark, and its OK forms the file-name cells anew and keeps the setting.
#include "workfolders/WorkFilerF.h"

#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "settings/CommonOptionF.h"
#include "settings/WindowNameF.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

TEST(WorkFilerFileName, TheItemSetsTheFileNameColumnWithoutNumbers) {
    RegisOpen();
    MirezaDatas().AppDataDir = PathInHome(QStringLiteral("appdata"));
    QDir().mkpath(MirezaDatas().AppDataDir);
    TCommonOptionForm options;
    CommonOptionDatas().CommonOptionForm = &options;
    ScriptedResponder responder;
    const QString w = PathInHome(QStringLiteral("wp/"));
    WriteFile(w + QStringLiteral("2kldh9t2hn/ListInfo.wrk"), "x");
    {
        TM_MemIniFile ini(w + QStringLiteral("2kldh9t2hn/FileInfo.dat"));
        ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("FileName"),
                          QStringLiteral("/docs/b.txt"));
        ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirName"), w);
        ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirStr"), w);
        ini.UpdateFile();
    }
    options.FWorkDirList = {w};
    {
        TWorkFilerForm panel;
        panel.WF_WindowNames = TWindowNames{wnNumber, wnReadOnlyMark}.ToRaw();
        panel.ShowPanel(wfsMain);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        ASSERT_EQ(panel.WorkFileListView.size(), 1u);
        QAction* item = panel.findChild<QAction*>(QStringLiteral("FileNamePosPopItem"));
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->isEnabled());
        bool offered = true;
        whenShown<TWindowNameForm>([&](TWindowNameForm* f) {
            offered = f->NumberCheck->isEnabled() || f->NumberCheck->isChecked() ||
                      f->ReadOnlyMarkCheck->isEnabled() || f->ReadOnlyMarkCheck->isChecked();
            QTest::mouseClick(f->ExtCheck, Qt::LeftButton, {}, QPoint(6, f->ExtCheck->height() / 2));
            QTest::mouseClick(f->OkBtn, Qt::LeftButton);
        });
        item->trigger();
        EXPECT_FALSE(offered);
        EXPECT_EQ(panel.WF_WindowNames, TWindowNames{wnExt}.ToRaw());
        EXPECT_EQ(panel.Cell(0, TWorkFilerForm::kNameCol), QStringLiteral("b.txt"));
        panel.close();
    }
    // The setting is kept for the next panel.
    {
        TWorkFilerForm panel;
        panel.RegisRead_Set();
        EXPECT_EQ(panel.WF_WindowNames, TWindowNames{wnExt}.ToRaw());
    }
    CommonOptionDatas().CommonOptionForm = nullptr;
    RegisClose();
}
