// The work-file panel shown offscreen and driven with real clicks and keys: the sort label, the
// hidden upper controls and the column layout come back at the next showing.
#include "workfolders/WorkFilerF.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Labels.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "settings/CommonOptionF.h"
#include "tools/ListViewLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Writes a work-file folder naming FileName under the entry W.
void WorkFile(const QString& W, const QString& Stamp, const QString& FileName) {
    WriteFile(W + Stamp + QStringLiteral("/ListInfo.wrk"), "x");
    TM_MemIniFile ini(W + Stamp + QStringLiteral("/FileInfo.dat"));
    ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("FileName"), FileName);
    ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirName"), W);
    ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirStr"), W);
    ini.UpdateFile();
}

QPoint HeaderPoint(TM_ListView* View, int Column) {
    return QPoint(View->header()->sectionViewportPosition(Column) + 4, View->header()->height() / 2);
}

} // namespace

TEST(WorkFilerPanel, SortLabelHiddenControlsAndLayoutComeBackAtTheNextShowing) {
    RegisOpen();
    MirezaDatas().AppDataDir = PathInHome(QStringLiteral("appdata"));
    QDir().mkpath(MirezaDatas().AppDataDir);
    TCommonOptionForm options;
    CommonOptionDatas().CommonOptionForm = &options;
    ScriptedResponder responder;
    const QString w = PathInHome(QStringLiteral("wp/"));
    WorkFile(w, QStringLiteral("2kldh9t2hn"), QStringLiteral("/docs/b.txt"));
    WorkFile(w, QStringLiteral("2kldh9t3io"), QStringLiteral("/docs/a.txt"));
    WorkFile(w, QStringLiteral("2kldh9t4jp"), QStringLiteral("/docs/c.txt"));
    options.FWorkDirList = {w};
    {
        TWorkFilerForm panel;
        panel.ShowPanel(wfsMain);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        panel.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&panel));
        ASSERT_EQ(panel.ListView->topLevelItemCount(), 3);
        EXPECT_GE(panel.width(), 750);
        EXPECT_EQ(panel.height(), 400);

        // Clicks on the "ファイル名" heading sort ascending, then descending; the label follows.
        const int nameColumn = panel.WF_ItemOrders[TWorkFilerForm::kNameCol];
        QTest::mouseClick(panel.ListView->header()->viewport(), Qt::LeftButton, {},
                          HeaderPoint(panel.ListView, nameColumn));
        EXPECT_EQ(panel.SortLabel->text(), QStringLiteral("▲ ファイル名"));
        EXPECT_EQ(panel.ListView->topLevelItem(0)->text(panel.WF_ItemOrders[TWorkFilerForm::kFullNameColumn]),
                  QStringLiteral("/docs/a.txt"));
        QTest::mouseClick(panel.ListView->header()->viewport(), Qt::LeftButton, {},
                          HeaderPoint(panel.ListView, nameColumn));
        EXPECT_EQ(panel.SortLabel->text(), QStringLiteral("▼ ファイル名"));
        EXPECT_EQ(panel.Cell(0, TWorkFilerForm::kFullNameColumn), QStringLiteral("/docs/c.txt"));

        // Ctrl+A selects every row, in the rows the other windows read.
        panel.ListView->setFocus();
        QTest::keyClick(panel.ListView, Qt::Key_A, Qt::ControlModifier);
        for (const TWorkFilerForm::TRow& r : panel.WorkFileListView)
            EXPECT_TRUE(r.Selected);

        // "隠す" hides the upper controls; the list then starts 26 pixels below the top.
        QTest::mouseClick(panel.ShowControl_LabelBtn, Qt::LeftButton);
        EXPECT_FALSE(panel.WFF_PageControl->isVisible());
        EXPECT_EQ(panel.ListView->y(), 26);
        panel.ListView->header()->resizeSection(panel.WF_ItemOrders[TWorkFilerForm::kVersionCol], 123);
        QTest::mouseClick(panel.CloseBtn, Qt::LeftButton);
        EXPECT_FALSE(panel.isVisible());
        EXPECT_TRUE(QFileInfo::exists(ListViewLayoutPath(QStringLiteral("WorkFileList.mzd"))));
    }
    {
        TWorkFilerForm panel;
        EXPECT_EQ(ListColumnWidth(panel.ListView, panel.WF_ItemOrders[TWorkFilerForm::kVersionCol]), 123);
        for (int c = TWorkFilerForm::kStoredColumnCount; c < TWorkFilerForm::kColumnCount; ++c)
            EXPECT_EQ(ListColumnWidth(panel.ListView, c), 0) << c;
        panel.ShowPanel(wfsMain);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        EXPECT_FALSE(panel.WFF_PageControl->isVisible());
        EXPECT_EQ(panel.ListView->y(), 26);
        panel.close();
    }
    EXPECT_TRUE(responder.Shown.empty()) << responder.LastText().toStdString();
    CommonOptionDatas().CommonOptionForm = nullptr;
    RegisClose();
}
