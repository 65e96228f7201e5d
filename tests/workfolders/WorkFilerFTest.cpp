// The work-file panel shown offscreen and driven with real clicks and keys: the sort label, the
// hidden upper controls and the column layout come back at the next showing; the keys, clicks,
// double clicks and drags of the list; the multiple-save layout with its ticks by conditions.
#include "workfolders/WorkFilerF.h"

#include "ModalTestUtil.h"
#include "PopupTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Labels.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "settings/CommonOptionF.h"
#include "shell/Regis_Dlgs.h"
#include "tools/ListViewLayout.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QTabBar>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QFileInfo>
#include <QPushButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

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

// A work-file folder whose information file holds Values besides its names.
void WorkFileWith(const QString& W, const QString& Stamp, const QString& FileName,
                  const QList<std::pair<const char*, const char*>>& Values) {
    WorkFile(W, Stamp, FileName);
    TM_MemIniFile ini(W + Stamp + QStringLiteral("/FileInfo.dat"));
    for (const auto& [name, value] : Values)
        ini.WriteString(QStringLiteral("DataInfo"), QString::fromLatin1(name), QString::fromLatin1(value));
    ini.UpdateFile();
}

// The panel with its row operations recorded instead of done.
struct RecordingPanel : TWorkFilerForm {
    QStringList Ops;
    void OpenWorkFile() override { Ops << QStringLiteral("OpenWorkFile"); }
    void OpenWorkFiles() override { Ops << QStringLiteral("OpenWorkFiles"); }
    void CloseWorkFile() override { Ops << QStringLiteral("CloseWorkFile"); }
    void CloseWorkFiles() override { Ops << QStringLiteral("CloseWorkFiles"); }
    void OpenFile_Same() override { Ops << QStringLiteral("OpenFile_Same"); }
    void OpenFile_DirAll() override { Ops << QStringLiteral("OpenFile_DirAll"); }
    void OpenFile_DirExt() override { Ops << QStringLiteral("OpenFile_DirExt"); }
    void DeleteWorkFile() override { Ops << QStringLiteral("DeleteWorkFile"); }
    void DeleteSelectItems() override { Ops << QStringLiteral("DeleteSelectItems"); }
    void Rename() override { Ops << QStringLiteral("Rename"); }
    void DiskSearchFrom_WF() override { Ops << QStringLiteral("DiskSearchFrom_WF"); }
    QString Take() {
        const QString all = Ops.join(u',');
        Ops.clear();
        return all;
    }
    // "name#number" of every row in list order.
    std::string Names() const {
        QStringList l;
        for (int32_t i = 0; i < int32_t(WorkFileListView.size()); ++i)
            l << QFileInfo(Cell(i, kFullNameColumn)).fileName() + u'#' + Cell(i, kNoCol);
        return l.join(u' ').toStdString();
    }
};

// A panel showing three work files, listed as a.txt, c.txt and b.txt (numbers 1 to 3); c.txt is the
// active document's, b.txt's work file holds edits and has no real file.
struct ShownPanel : ::testing::Test {
    TCommonOptionForm options;
    ScriptedResponder responder;
    std::unique_ptr<RecordingPanel> panel;
    void SetUp() override {
        RegisOpen();
        MirezaDatas().AppDataDir = PathInHome(QStringLiteral("appdata"));
        QDir().mkpath(MirezaDatas().AppDataDir);
        CommonOptionDatas().CommonOptionForm = &options;
        const QString w = PathInHome(QStringLiteral("wp/"));
        WorkFileWith(w, QStringLiteral("2kldh9t2hn"), QStringLiteral("/docs/b.txt"),
                     {{"LastCharIndex", "10"}, {"FileChangeCount", "2"}});
        WorkFileWith(w, QStringLiteral("2kldh9t3io"), PathInHome(QStringLiteral("docs/a.txt")),
                     {{"LastCharIndex", "10"}, {"FileChangeCount", "0"}});
        WorkFileWith(w, QStringLiteral("2kldh9t4jp"), PathInHome(QStringLiteral("docs/c.txt")),
                     {{"LastCharIndex", "0"}, {"FileChangeCount", "5"}});
        WriteFile(PathInHome(QStringLiteral("docs/a.txt")), "a");
        WriteFile(PathInHome(QStringLiteral("docs/c.txt")), "c");
        options.FWorkDirList = {w};
        panel = std::make_unique<RecordingPanel>();
        panel->ShowPanel(wfsMain);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
        ASSERT_EQ(panel->ListView->topLevelItemCount(), 3);
        panel->SetCell(1, TWorkFilerForm::kOpenColumn, QStringLiteral("●"));
        panel->ListView->setFocus();
    }
    void TearDown() override {
        panel.reset();
        CommonOptionDatas().CommonOptionForm = nullptr;
        RegisClose();
    }
    QPoint RowPoint(int Row) const {
        return {10, panel->ListView->visualItemRect(panel->ListView->topLevelItem(Row)).center().y()};
    }
    void Click(int Row, Qt::KeyboardModifiers Mods = {}) {
        QTest::mouseClick(panel->ListView->viewport(), Qt::LeftButton, Mods, RowPoint(Row));
    }
    // What a double click sends: press, release, double click, release.
    void DoubleClick(int Row, Qt::KeyboardModifiers Mods = {}) {
        Click(Row, Mods);
        QTest::mouseDClick(panel->ListView->viewport(), Qt::LeftButton, Mods, RowPoint(Row));
        QTest::mouseRelease(panel->ListView->viewport(), Qt::LeftButton, Mods, RowPoint(Row));
    }
};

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

TEST_F(ShownPanel, EachKeyOfTheListLeadsToItsRowOperation) {
    RecordingPanel& p = *panel;
    EXPECT_EQ(p.Names(), "a.txt#1 c.txt#2 b.txt#3");
    struct Case {
        int Row; // the current row before the key
        int Key;
        Qt::KeyboardModifiers Mods;
        const char* Ops;
    };
    const Case cases[] = {
        {0, Qt::Key_Return, {}, "OpenWorkFiles"},
        {1, Qt::Key_Return, {}, "CloseWorkFile"}, // the active document's row closes
        {1, Qt::Key_Enter, Qt::ControlModifier, "CloseWorkFiles"},
        {0, Qt::Key_Delete, {}, "DeleteWorkFile"},
        {0, Qt::Key_Delete, Qt::ControlModifier, "DeleteSelectItems"},
        {0, Qt::Key_A, {}, "OpenFile_DirAll"},
        {0, Qt::Key_B, {}, "OpenFile_DirExt"},
        {0, Qt::Key_C, {}, "CloseWorkFiles"},
        {0, Qt::Key_F, {}, "DiskSearchFrom_WF"},
        {0, Qt::Key_H, {}, "OpenWorkFiles"},
        {0, Qt::Key_N, {}, "Rename"},
        {0, Qt::Key_O, {}, "OpenFile_Same"},
        {0, Qt::Key_H, Qt::ShiftModifier, ""},
        {0, Qt::Key_O, Qt::AltModifier, ""},
        {0, Qt::Key_S, {}, ""},
    };
    for (const Case& c : cases) {
        p.ListView->setCurrentItem(p.ListView->topLevelItem(c.Row));
        p.Reset_From_WF_Direct_Closing(false);
        QTest::keyClick(p.ListView, Qt::Key(c.Key), c.Mods);
        EXPECT_EQ(p.Take().toStdString(), c.Ops) << c.Key << " " << int(c.Mods);
        EXPECT_EQ(p.From_WF_Direct_Closing, QString::fromLatin1(c.Ops) == QStringLiteral("CloseWorkFile"));
        EXPECT_EQ(p.TempItemIndex, c.Row) << "key-up keeps the current row";
    }
    // Ctrl+A selects every row, Ctrl+Shift+A none; D moves the current number down one.
    QTest::keyClick(p.ListView, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(std::all_of(p.WorkFileListView.begin(), p.WorkFileListView.end(),
                            [](const TWorkFilerForm::TRow& r) { return r.Selected; }));
    QTest::keyClick(p.ListView, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(std::none_of(p.WorkFileListView.begin(), p.WorkFileListView.end(),
                             [](const TWorkFilerForm::TRow& r) { return r.Selected; }));
    p.ListView->setCurrentItem(p.ListView->topLevelItem(0));
    QTest::keyClick(p.ListView, Qt::Key_D);
    EXPECT_EQ(p.Cell(0, TWorkFilerForm::kNoCol), QStringLiteral("2"));
    EXPECT_EQ(p.Cell(1, TWorkFilerForm::kNoCol), QStringLiteral("1"));
    EXPECT_EQ(p.Take().toStdString(), "");

    // E presses the focused check box of "操作 3"; the list's M4 item follows.
    p.WFF_PageControl->setCurrentWidget(p.TabSheet3);
    p.OpenByClickCheck->setFocus();
    QTest::keyClick(p.OpenByClickCheck, Qt::Key_E);
    EXPECT_TRUE(p.DoOpenByClick);
    EXPECT_TRUE(p.OpenByClickPopItem->isChecked());
    EXPECT_TRUE(responder.Shown.empty()) << responder.LastText().toStdString();
}

TEST_F(ShownPanel, OnlyAClickOnTheCurrentRowOpensOrClosesAndADoubleClickAlwaysDoes) {
    RecordingPanel& p = *panel;
    // Without the click settings a click only selects.
    Click(2);
    Click(2);
    EXPECT_EQ(p.TempItemIndex, 2);
    EXPECT_EQ(p.Take().toStdString(), "");
    p.OpenByClickPopItem->setChecked(true);
    p.CloseByClickPopItem->setChecked(true);
    Click(0); // not the current row: selected only
    EXPECT_EQ(p.Take().toStdString(), "");
    EXPECT_EQ(p.ItemIndex, 0);
    Click(0);
    EXPECT_EQ(p.Take().toStdString(), "OpenWorkFile");
    EXPECT_FALSE(p.DidOpenByClick) << "the button-up clears the mark";
    Click(1);
    EXPECT_EQ(p.Take().toStdString(), "");
    Click(1); // the active document's row closes
    EXPECT_EQ(p.Take().toStdString(), "CloseWorkFile");
    EXPECT_TRUE(p.From_WF_Direct_Closing);

    p.OpenByClickPopItem->setChecked(false);
    p.CloseByClickPopItem->setChecked(false);
    DoubleClick(2);
    EXPECT_EQ(p.Take().toStdString(), "OpenWorkFile");
    p.Reset_From_WF_Direct_Closing(false);
    DoubleClick(1);
    EXPECT_EQ(p.Take().toStdString(), "CloseWorkFile");
    EXPECT_TRUE(p.From_WF_Direct_Closing);
    // A double click with a modifier, or with two rows selected, does nothing.
    DoubleClick(0, Qt::ControlModifier);
    EXPECT_EQ(p.Take().toStdString(), "");
    EXPECT_FALSE(p.ListDoubleClicked);
}

TEST_F(ShownPanel, DraggedRowsMoveWithTheirNumbersAndTheListIsNoLongerSorted) {
    RecordingPanel& p = *panel;
    ASSERT_EQ(p.Names(), "a.txt#1 c.txt#2 b.txt#3");
    ASSERT_GE(p.SortColumnIndex, 0);
    // The last row dropped on the first with Shift goes to the top.
    p.ListView->clearSelection();
    p.ListView->topLevelItem(2)->setSelected(true);
    QMimeData data;
    data.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray("x"));
    QDropEvent drop(RowPoint(1), Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    QObject& watcher = p;
    watcher.eventFilter(p.ListView->viewport(), &drop);
    EXPECT_EQ(p.Names(), "b.txt#3 a.txt#1 c.txt#2");
    EXPECT_EQ(p.SortColumnIndex, -1);
    EXPECT_EQ(p.ItemIndex, 0);
    EXPECT_TRUE(p.WorkFileListView[0].Selected);
    EXPECT_FALSE(p.Dragging);
    // A drop that carries no rows of the list moves nothing.
    QMimeData text;
    text.setText(QStringLiteral("x"));
    QDropEvent other(RowPoint(2), Qt::MoveAction, &text, Qt::LeftButton, {});
    watcher.eventFilter(p.ListView->viewport(), &other);
    EXPECT_EQ(p.Names(), "b.txt#3 a.txt#1 c.txt#2");
}

TEST_F(ShownPanel, TheMultipleSaveLayoutTicksByConditionsAndGivesTheUsualLayoutBack) {
    RecordingPanel& p = *panel;
    p.close();
    const auto ticked = [&p] {
        QStringList l;
        for (int i = 0; i < p.ListView->topLevelItemCount(); ++i)
            if (p.ListView->topLevelItem(i)->checkState(0) == Qt::Checked)
                l << QFileInfo(
                         p.ListView->topLevelItem(i)->text(p.WF_ItemOrders[TWorkFilerForm::kFullNameColumn]))
                         .fileName();
        return l.join(u',').toStdString();
    };
    WorkFilerDatas().TempWorkFilerShowType = wfsSaveFiles_DSL;
    ModalScript script({{QStringLiteral("WorkFilerForm"), [&](QWidget*) {
                             EXPECT_TRUE(p.windowTitle().contains(
                                 QStringLiteral("複数保存：保存するファイルにチェックをつけて")));
                             ASSERT_EQ(p.WFF_PageControl->count(), 1);
                             EXPECT_EQ(p.WFF_PageControl->currentWidget(), p.TabSheet5);
                             for (QWidget* l : {static_cast<QWidget*>(p.ShowControl_LabelBtn),
                                                static_cast<QWidget*>(p.Menu1_LabelBtn),
                                                static_cast<QWidget*>(p.Menu4_LabelBtn)})
                                 EXPECT_FALSE(l->isVisible());
                             // Below the taller tab strip (the form's text fitting may push it further).
                             EXPECT_GE(p.ListView->y(), 101);
                             EXPECT_GT(p.ListView->y(), p.WFF_PageControl->geometry().bottom());
                             EXPECT_TRUE(p.CheckBtn->isVisible());
                             // No condition: one press ticks every row, the next unticks them.
                             QTest::mouseClick(p.CheckBtn, Qt::LeftButton);
                             EXPECT_EQ(ticked(), "a.txt,c.txt,b.txt");
                             QTest::mouseClick(p.CheckBtn, Qt::LeftButton);
                             EXPECT_EQ(ticked(), "");
                             // Changed: edits recorded over a text that is not empty.
                             QTest::mouseClick(p.CheckChangedCheck, Qt::LeftButton);
                             QTest::mouseClick(p.CheckBtn, Qt::LeftButton);
                             EXPECT_EQ(ticked(), "b.txt");
                             QTest::mouseClick(p.CheckBtn, Qt::LeftButton);
                             // Changed and outside the conditions: the two others.
                             QTest::mouseClick(p.CheckOutsideCheck, Qt::LeftButton);
                             QTest::mouseClick(p.CheckBtn, Qt::LeftButton);
                             EXPECT_EQ(ticked(), "a.txt,c.txt");
                             QTest::mouseClick(p.CheckBtn, Qt::LeftButton);
                             QTest::mouseClick(p.CheckOutsideCheck, Qt::LeftButton);
                             QTest::mouseClick(p.CheckChangedCheck, Qt::LeftButton);
                             // Without a real file.
                             QTest::mouseClick(p.CheckNoFileCheck, Qt::LeftButton);
                             QTest::mouseClick(p.CheckBtn, Qt::LeftButton);
                             EXPECT_EQ(ticked(), "b.txt");
                             QTest::mouseClick(p.CheckNoFileCheck, Qt::LeftButton);
                             // Only "条件外": no row meets the conditions.
                             QTest::mouseClick(p.CheckOutsideCheck, Qt::LeftButton);
                             responder.Shown.clear();
                             QTest::mouseClick(p.CheckBtn, Qt::LeftButton);
                             EXPECT_EQ(responder.LastText(),
                                       QStringLiteral("チェック条件に適合するファイルが一つもありません。"));
                             QTest::mouseClick(p.CheckOutsideCheck, Qt::LeftButton);
                             // The keys of the mode: C ticks the selected rows, Ctrl+C every row; the row
                             // operations rest.
                             p.ListView->setFocus();
                             p.ListView->clearSelection();
                             p.ListView->setCurrentItem(p.ListView->topLevelItem(2));
                             QTest::keyClick(p.ListView, Qt::Key_C);
                             EXPECT_EQ(ticked(), "b.txt");
                             QTest::keyClick(p.ListView, Qt::Key_C, Qt::ControlModifier);
                             EXPECT_EQ(ticked(), "");
                             QTest::keyClick(p.ListView, Qt::Key_C, Qt::ControlModifier);
                             EXPECT_EQ(ticked(), "a.txt,c.txt,b.txt");
                             QTest::keyClick(p.ListView, Qt::Key_Return);
                             QTest::keyClick(p.ListView, Qt::Key_H);
                             DoubleClick(0);
                             EXPECT_EQ(p.Take().toStdString(), "");
                             // Minimising is refused; the save button confirms and closes.
                             p.showMinimized();
                             QTest::qWait(50);
                             EXPECT_FALSE(p.isMinimized());
                             QTest::mouseClick(p.SaveFiles_SaveBtn, Qt::LeftButton);
                         }}});
    // A script that stopped early still ends the modal showing.
    QTimer::singleShot(20000, &p, [&p] { p.close(); });
    p.ShowModal_SaveFiles(nullptr);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(p.DoSaveFiles);
    EXPECT_EQ(p.SaveFileCount, 3);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.WorkFilerShowType, wfsSaveFiles_DSL);
    // The usual layout is back.
    EXPECT_FALSE(p.SaveFiles_Doing);
    EXPECT_EQ(p.WFF_PageControl->count(), 4);
    EXPECT_EQ(p.ListView->topLevelItem(0)->data(0, Qt::CheckStateRole), QVariant());
    EXPECT_TRUE(p.windowTitle().contains(QStringLiteral("ベルダファイラー")));
}

// The folder box on "操作 4": a typed entry becomes the current one at the top of the box (its folder
// made) while the list of entries stays as it is; an emptied box takes the current entry back; the
// reload other instances ask for takes the stored list.
TEST_F(ShownPanel, TheFolderBoxMakesATypedEntryCurrentAndReloadsTheStoredList) {
    const QString w = options.FWorkDirList.first(), typed = PathInHome(QStringLiteral("typed/"));
    MirezaDatas().CurrentIndWorkDir = w;
    panel->FillWorkDirComboBox();
    panel->WFF_PageControl->setCurrentWidget(panel->TabSheet4);
    QComboBox* box = panel->WorkDirComboBox;
    ASSERT_EQ(box->count(), 1);
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), typed);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(MirezaDatas().CurrentIndWorkDir, typed);
    EXPECT_TRUE(QFileInfo(typed).isDir());
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), typed);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(options.FWorkDirList, QStringList{w});
    EXPECT_TRUE(panel->windowTitle().endsWith(typed)) << panel->windowTitle().toStdString();
    // Picking the other entry makes it current; the box keeps its items.
    box->setCurrentIndex(1);
    emit box->activated(1);
    EXPECT_EQ(MirezaDatas().CurrentIndWorkDir, w);
    EXPECT_EQ(box->count(), 2);
    // An emptied box: the current entry at the top, selected.
    box->lineEdit()->clear();
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box->itemText(0), w);
    EXPECT_EQ(box->currentText(), w);
    EXPECT_EQ(box->count(), 2);

    // Another instance stored two entries; the reload lists them, the current one selected.
    const QString w2 = PathInHome(QStringLiteral("wp2/"));
    QDir().mkpath(w2);
    options.FWorkDirList = {w2, w};
    RegisWrite_WorkDir();
    options.FWorkDirList.clear();
    panel->SetWorkDirComboBoxFirst();
    EXPECT_EQ(options.FWorkDirList, (QStringList{w2, w}));
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), w2);
    EXPECT_EQ(box->currentText(), w);
}

TEST_F(ShownPanel, SameFileOpensTheRowFirstAndTheFolderListOpensFromItsLabelAndTheRightButton) {
    RecordingPanel& p = *panel;
    QAction* same = p.WorkFilerPopupMenu->findChild<QAction*>(QStringLiteral("OpenSameFilePopItem"));
    ASSERT_TRUE(same);
    EXPECT_TRUE(same->isEnabled());
    Click(0);
    p.Take();
    same->trigger();
    EXPECT_EQ(p.Take(), QStringLiteral("OpenWorkFile"));

    // A click on the folder label, a right button released on the tabs or on the window itself.
    p.WFF_PageControl->setCurrentWidget(p.TabSheet4);
    auto* label = p.findChild<QLabel*>(QStringLiteral("WorkDirLabel"));
    ASSERT_TRUE(label);
    const std::function<void()> opens[] = {
        [&] { QTest::mouseClick(label, Qt::LeftButton); },
        [&] { QTest::mouseClick(p.WFF_PageControl->tabBar(), Qt::RightButton); },
        [&] { QTest::mouseClick(&p, Qt::RightButton, {}, QPoint(p.width() - 80, p.ListLabel->y() + 2)); },
    };
    for (size_t i = 0; i < std::size(opens); ++i) {
        SCOPED_TRACE(i);
        if (p.IndWorkDirForm) p.IndWorkDirForm->hide();
        opens[i]();
        ASSERT_TRUE(p.IndWorkDirForm);
        EXPECT_TRUE(p.IndWorkDirForm->isVisible());
    }
    // With a modifier the right button does nothing.
    p.IndWorkDirForm->hide();
    QTest::mouseClick(p.WFF_PageControl->tabBar(), Qt::RightButton, Qt::ShiftModifier);
    EXPECT_FALSE(p.IndWorkDirForm->isVisible());
    p.IndWorkDirForm->close();
}

// While text windows are open and the instance is busy, the items that open, delete or mark files
// are not offered, nor the file information and the name copy outside a multiple save; closing is
// never offered in the multiple-save layout. A busy instance without text windows offers them all.
TEST_F(ShownPanel, BusyWithTextWindowsOpenTheOpeningAndDeletingItemsWait) {
    RecordingPanel& p = *panel;
    TMirezaDatas& d = MirezaDatas();
    const auto offered = [&](const char* Name) {
        QAction* a = p.WorkFilerPopupMenu->findChild<QAction*>(QString::fromLatin1(Name));
        return a && a->isEnabled();
    };
    Click(1);
    const QStringList held{"OpenPopItem",          "DeletePopItem",         "DelCheckOnPopItem",
                           "DelCheckOffPopItem",   "OpenFileDirAllPopItem", "OpenFileDirPopItem",
                           "OpenFileDirExtPopItem"};
    const struct {
        const char* Name;
        int32_t Windows;
        bool Busy, SaveFiles;
        bool Held, InfoHeld, CloseHeld;
    } cases[] = {
        {"idle with windows", 2, false, false, false, false, false},
        {"busy without windows", 0, true, false, false, false, false},
        {"busy with windows", 2, true, false, true, true, false},
        {"busy with windows, multiple save", 2, true, true, true, false, true},
        {"idle, multiple save", 0, false, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        d.UseMDIChildCount = c.Windows;
        d.AppWorking = c.Busy;
        p.SaveFiles_Doing = c.SaveFiles;
        emit p.WorkFilerPopupMenu->aboutToShow();
        for (const QString& name : held)
            EXPECT_EQ(offered(name.toLatin1().constData()), !c.Held) << name.toStdString();
        for (const char* name : {"ActiveFileInfoPopItem", "CopyFileNamePopItem"})
            EXPECT_EQ(offered(name), !c.InfoHeld) << name;
        EXPECT_EQ(offered("ClosePopItem"), !c.CloseHeld);
        EXPECT_TRUE(offered("RenamePopItem"));
    }
    d.UseMDIChildCount = 0;
    d.AppWorking = false;
    p.SaveFiles_Doing = false;
}

// F1 opens the panel's help from the list and from the buttons of the upper controls alike.
TEST_F(ShownPanel, F1OnTheListOrAnUpperButtonOpensTheHelp) {
    RecordingPanel& p = *panel;
    HelpTopics help;
    p.HideWFFPageControl(false);
    p.WFF_PageControl->setCurrentWidget(p.TabSheet1);
    auto* open = p.findChild<QPushButton*>(QStringLiteral("OpenBtn"));
    ASSERT_TRUE(open && open->isVisible());
    for (QWidget* w : {static_cast<QWidget*>(p.ListView), static_cast<QWidget*>(open)}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F1);
    }
    EXPECT_EQ(help.Topics, (QList<int>{60106000, 60106000}));
}

TEST_F(ShownPanel, ThePopupOffersItsRowCommandsWithRowsAndWithoutAChosenRowTheyAskForOne) {
    RecordingPanel& p = *panel;
    const auto item = [&](const char* Name) {
        return p.WorkFilerPopupMenu->findChild<QAction*>(QString::fromLatin1(Name));
    };
    const auto offered = [&](const char* Name) {
        QAction* a = item(Name);
        return a && a->isEnabled();
    };
    // An offered item does its work on the chosen row.
    Click(1);
    emit p.WorkFilerPopupMenu->aboutToShow();
    for (const char* name : TWorkFilerForm::RowPopItems())
        EXPECT_TRUE(offered(name)) << name;
    p.Take();
    item("OpenFileDirAllPopItem")->trigger();
    EXPECT_EQ(p.Take(), QStringLiteral("OpenFile_Same"));

    // Rows, none chosen: each item that needs one asks for it.
    p.ListView->clearSelection();
    p.ListView->SetItemIndex(-1);
    emit p.WorkFilerPopupMenu->aboutToShow();
    for (const char* name : {"M1_SelectWorkDirPopItem", "M2_SelectWorkDirPopItem", "DelCheckOnPopItem",
                             "DelCheckOffPopItem", "ActiveFileInfoPopItem", "ShowFolderPopItem", "CopyFileNamePopItem"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(offered(name));
        const size_t shown = responder.Shown.size();
        item(name)->trigger();
        ASSERT_EQ(responder.Shown.size(), shown + 1);
        EXPECT_EQ(responder.LastText(), QStringLiteral("ベルダファイルリストを選択してください"));
    }
    EXPECT_EQ(p.Cell(0, TWorkFilerForm::kDelCheckCol), QString());

    // An empty list offers none of them; the commands on the list as a whole and the settings stay.
    p.WorkFileListView.clear();
    p.ItemIndex = -1;
    p.RefreshListView();
    emit p.WorkFilerPopupMenu->aboutToShow();
    for (const char* name : TWorkFilerForm::RowPopItems())
        EXPECT_FALSE(offered(name)) << name;
    for (const char* name : {"SaveFilesPopItem", "M2_CurrentWorkDirPopItem", "RenumberPopItem", "M2_HelpPopItem"})
        EXPECT_TRUE(offered(name)) << name;
}

// The tabs, the list and the "?" and "×" buttons follow every size the panel takes: enlarged,
// maximised, restored and with the upper controls hidden, the list fills the client width and
// reaches the bottom, the tabs span the width and the buttons stay at the right edge.
TEST_F(ShownPanel, TheControlsFollowThePanelsSize) {
    const auto followed = [&](const char* When) {
        SCOPED_TRACE(When);
        const QRect client = panel->rect();
        EXPECT_EQ(panel->ListView->x(), 0);
        EXPECT_EQ(panel->ListView->width(), client.width());
        EXPECT_EQ(panel->ListView->geometry().bottom(), client.bottom());
        if (panel->WFF_PageControl->isVisible()) {
            EXPECT_EQ(panel->WFF_PageControl->width(), client.width());
        }
        EXPECT_EQ(panel->CloseBtn->geometry().right(), client.width() - 5);
        EXPECT_LT(panel->HelpBtn->geometry().right(), panel->CloseBtn->x());
    };
    const QSize before = panel->size();
    panel->resize(before + QSize(300, 200));
    QApplication::processEvents();
    followed("enlarged");
    const QSize small(520, 300);
    panel->resize(small);
    QApplication::processEvents();
    followed("made smaller");
    panel->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isMaximized(); }));
    QApplication::processEvents();
    EXPECT_GT(panel->width(), small.width() + 200);
    followed("maximised");
    QTest::mouseClick(panel->ShowControl_LabelBtn, Qt::LeftButton);
    followed("maximised, upper controls hidden");
    QTest::mouseClick(panel->ShowControl_LabelBtn, Qt::LeftButton);
    panel->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->isMaximized(); }));
    QApplication::processEvents();
    followed("restored");
    panel->resize(before);
    QApplication::processEvents();
    followed("back to its size");
}
