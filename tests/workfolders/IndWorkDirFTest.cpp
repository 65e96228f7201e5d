// The individual work folder list window: the bytes of its two list files, the rows it shows from
// them (entries on missing folders kept in their places), the checks of an execution and what an
// execution hands to the work-file panel, driven offscreen with real clicks and keys.
#include "workfolders/IndWorkDirF.h"
#include "workfolders/WorkFilerF.h"

#include "PopupTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "settings/CommonOptionF.h"
#include "shell/Regis_Dlgs.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QTabWidget>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QByteArray U16(const QString& Text) {
    QByteArray b;
    for (const QChar c : Text) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

} // namespace

TEST(IndWorkDirFiles, ListLinesReadAndWriteByteForByte) {
    // Written: tick, "|", entry, CR LF each; an empty list is an empty file.
    EXPECT_EQ(WorkFolderListBytes({}), QByteArray());
    EXPECT_EQ(
        WorkFolderListBytes({{true, QStringLiteral("/w/a/")}, {false, QStringLiteral("/w/作業/<+>/x/")}}),
        U16(QStringLiteral("1|/w/a/\r\n0|/w/作業/<+>/x/\r\n")));
    struct Case {
        const char* Name;
        QString Text;
        std::vector<TIndWorkDirLine> Lines;
    } const cases[] = {
        {"empty file", QString(), {}},
        {"a folder name holding '|' stays whole", QStringLiteral("1|/w/a|b/\r\n"), {{true, "/w/a|b/"}}},
        {"CR, LF and a last line without end",
         QStringLiteral("0|/a/\r1|/b/\n1|/c/"),
         {{false, "/a/"}, {true, "/b/"}, {true, "/c/"}}},
        {"lines without entry are skipped", QStringLiteral("1|\r\n\r\nnobar\r\n2|/d/\r\n"), {{false, "/d/"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ParseWorkFolderList(U16(c.Text)), c.Lines);
    }
    // The creation times: lines joined by CR LF, nothing after the last one.
    EXPECT_EQ(CreateTimeListBytes({}), QByteArray());
    EXPECT_EQ(CreateTimeListBytes({QStringLiteral("/a/"), QStringLiteral("2026/01/02 3:04")}),
              U16(QStringLiteral("/a/\r\n2026/01/02 3:04")));
    EXPECT_EQ(Utf16LeLines(U16(QStringLiteral("/a/\r\n2026/01/02 3:04"))),
              (QStringList{QStringLiteral("/a/"), QStringLiteral("2026/01/02 3:04")}));
}

namespace {

struct IndWorkDirWindow : ::testing::Test {
    TCommonOptionForm options;
    ScriptedResponder responder;
    std::unique_ptr<TWorkFilerForm> panel;
    QString a, b, c, gone;
    void SetUp() override {
        RegisOpen();
        MirezaDatas().AppNumber = 1;
        MirezaDatas().AppDataDir = PathInHome(QStringLiteral("appdata"));
        QDir().mkpath(MirezaDatas().AppDataDir);
        CommonOptionDatas().CommonOptionForm = &options;
        a = PathInHome(QStringLiteral("wa/"));
        b = PathInHome(QStringLiteral("wb/"));
        c = PathInHome(QStringLiteral("wc/"));
        gone = PathInHome(QStringLiteral("unmounted")) + u'/';
        ASSERT_FALSE(QFileInfo::exists(gone));
        for (const QString& d : {a, b, c})
            QDir().mkpath(d);
        options.FWorkDirList = {a, b};
        MirezaDatas().CurrentIndWorkDir = a;
        panel = std::make_unique<TWorkFilerForm>();
        panel->ShowPanel(wfsMain);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    void TearDown() override {
        if (panel && panel->IndWorkDirForm) panel->IndWorkDirForm->close();
        panel.reset();
        CommonOptionDatas().CommonOptionForm = nullptr;
        RegisClose();
    }
    QString ListFile() const { return MirezaDatas().AppDataDir + QStringLiteral("/WorkFolderList.lst"); }
    // Opens the window with the panel's "編集(&E)" button.
    TIndWorkDirForm* Open() {
        auto* edit = panel->findChild<QPushButton*>(QStringLiteral("WorkDirEditBtn"));
        panel->HideWFFPageControl(false);
        panel->WFF_PageControl->setCurrentWidget(panel->TabSheet4);
        EXPECT_TRUE(edit->isVisible());
        QTest::mouseClick(edit, Qt::LeftButton);
        TIndWorkDirForm* f = panel->IndWorkDirForm;
        EXPECT_TRUE(f) << responder.LastText().toStdString();
        if (f) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        }
        return f;
    }
    // "No|current|use|entry|ticked" of every row.
    static QStringList Rows(const TIndWorkDirForm& F) {
        QStringList l;
        for (int r = 0; r < F.IndWorkDirListView->Count(); ++r)
            l << QStringList{F.Cell(r, F.kNoCol), F.Cell(r, F.kCurrentCol), F.Cell(r, F.kUseCol),
                             F.Cell(r, F.kEntryCol),
                             F.IndWorkDirListView->Item(r)->checkState(0) == Qt::Checked ? "x" : "-"}
                     .join(u'|');
        return l;
    }
    static void ClickRow(TIndWorkDirForm* F, int Row, bool Double = false) {
        TM_ListView* list = F->IndWorkDirListView;
        const QPoint at = list->visualItemRect(list->Item(Row)).center() + QPoint(60, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (Double) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
};

} // namespace

// Without a list file the window lists the panel's entries, all ticked, the current one "●" and "◎".
TEST_F(IndWorkDirWindow, AFirstOpeningListsThePanelsEntriesTickedWithTheCurrentOneMarked) {
    TIndWorkDirForm* f = Open();
    ASSERT_TRUE(f);
    EXPECT_EQ(Rows(*f), (QStringList{"1|◎|●|" + a + "|x", "2||○|" + b + "|x"}));
    EXPECT_TRUE(f->windowTitle().contains(QStringLiteral("個別ワークフォルダ")));
}

// The user unticks one entry, ticks another, makes it current and executes: the list file holds
// every line in number order (the unmounted entry in its place with its tick), the panel's folder
// list and box take the ticked entries and the current entry is the chosen one.
// The window belongs to the panel that opened it, so that closing it hands the keys back there.
TEST_F(IndWorkDirWindow, TheWindowBelongsToThePanel) {
    QWidget main;
    MirezaDatas().MainForm = &main;
    const auto restore = qScopeGuard([] { MirezaDatas().MainForm = nullptr; });
    TIndWorkDirForm* f = Open();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->parentWidget(), panel.get());
}

TEST_F(IndWorkDirWindow, AnExecutionStoresTheTicksAndTheCurrentEntryAndKeepsAMissingFolderInItsPlace) {
    WriteFile(ListFile(), U16("1|" + a + "\r\n1|" + gone + "\r\n1|" + b + "\r\n0|" + c + "\r\n"));
    WriteFile(MirezaDatas().AppDataDir + "/IWDN_CreateTime.lst", U16(gone + "\r\n2025/01/02 3:04"));
    TIndWorkDirForm* f = Open();
    ASSERT_TRUE(f);
    ASSERT_EQ(Rows(*f), (QStringList{"1|◎|●|" + a + "|x", "2||○|" + b + "|x", "3|||" + c + "|-"}));
    // Row 3 ticked with "チェック" (the first press ticks), row 1 unticked the same way.
    ClickRow(f, 2);
    QTest::mouseClick(f->CheckBtn, Qt::LeftButton);
    ClickRow(f, 0);
    QTest::mouseClick(f->CheckBtn, Qt::LeftButton);
    // Row 3 becomes current with a double click.
    ClickRow(f, 2, true);
    QTest::mouseClick(f->ExecBtn, Qt::LeftButton);
    EXPECT_TRUE(responder.Shown.empty()) << responder.LastText().toStdString();
    EXPECT_TRUE(f->WorkFolderResult);
    EXPECT_EQ(ReadFile(ListFile()), U16("0|" + a + "\r\n1|" + gone + "\r\n1|" + b + "\r\n1|" + c + "\r\n"));
    EXPECT_EQ(MirezaDatas().CurrentIndWorkDir, c);
    EXPECT_EQ(options.FWorkDirList, (QStringList{b, c}));
    EXPECT_EQ(panel->WorkDirComboBox->currentText(), c);
    EXPECT_EQ(Rows(*f), (QStringList{"1|||" + a + "|-", "2||○|" + b + "|x", "3|◎|●|" + c + "|x"}));
    // Up (the key U) on row 3 swaps its number with row 2's; the rows stay; closing stores that order.
    f->IndWorkDirListView->setFocus();
    QTest::keyClick(f->IndWorkDirListView, Qt::Key_U);
    EXPECT_EQ(f->Cell(2, f->kNoCol), QStringLiteral("2"));
    EXPECT_EQ(f->Cell(1, f->kNoCol), QStringLiteral("3"));
    f->close();
    QTest::qWait(0);
    EXPECT_EQ(ReadFile(ListFile()), U16("0|" + a + "\r\n1|" + gone + "\r\n1|" + c + "\r\n1|" + b + "\r\n"));
    const QStringList times = Utf16LeLines(ReadFile(MirezaDatas().AppDataDir + "/IWDN_CreateTime.lst"));
    ASSERT_EQ(times.size(), 8);
    EXPECT_EQ(times[0], a);
    EXPECT_EQ(times[6], gone);
    EXPECT_EQ(times[7], QStringLiteral("2025/01/02 3:04"));
}

// Each failing check of an execution tells why and leaves the panel's list untouched.
TEST_F(IndWorkDirWindow, AnExecutionRefusesWhatWouldLeaveNoUsableCurrentEntry) {
    TIndWorkDirForm* f = Open();
    ASSERT_TRUE(f);
    const QStringList before = options.FWorkDirList;
    auto tick = [&](int Row, bool On) {
        f->IndWorkDirListView->Item(Row)->setCheckState(0, On ? Qt::Checked : Qt::Unchecked);
    };
    struct Case {
        const char* Name;
        std::function<void()> Set;
        QString Message;
    } const cases[] = {
        {"nothing ticked", [&] { tick(0, false), tick(1, false); },
         QStringLiteral("チェックがついているワークフォルダが一つもありません。\r\n"
                        "ワークフォルダは少なくとも一つはチェックをつけて指定してください。")},
        {"an unticked entry with open work files", [&] { tick(1, false), f->SetCell(1, f->kOpenCol, "1"); },
         QStringLiteral("第 2 行目\r\n") + b +
             QStringLiteral(
                 "\r\nワークファイルフォルダが開いているワークフォルダに\r\nチェックがついていません。\r\n"
                 "チェックをはずすワークフォルダの中の\r\nワークファイルフォルダはすべて閉じてください。")},
        {"the current entry unticked", [&] { tick(0, false); },
         QStringLiteral("第 1 行目\r\n") + a +
             QStringLiteral("\r\n現在の個別ワークフォルダ（◎）は\r\nチェックがついているワークフォルダを指定"
                            "してください。")},
        {"no current entry", [&] { f->SetCell(0, f->kCurrentCol, QString()); },
         QStringLiteral("現在の個別ワークフォルダ（◎）が指定されていません。")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        for (int r = 0; r < 2; ++r)
            tick(r, true), f->SetCell(r, f->kOpenCol, "0");
        f->SetCell(0, f->kCurrentCol, QStringLiteral("◎"));
        k.Set();
        responder.Shown.clear();
        QTest::mouseClick(f->ExecBtn, Qt::LeftButton);
        ASSERT_EQ(responder.Shown.size(), 1u);
        EXPECT_EQ(responder.LastText(), k.Message);
        EXPECT_FALSE(f->WorkFolderResult);
        EXPECT_EQ(options.FWorkDirList, before);
        EXPECT_FALSE(QFileInfo::exists(ListFile()));
    }
}

// Removing the "◎" row moves "◎" to the row numbered 1 and makes that entry current; the entry
// that is left alone cannot go, while deleting its work files is allowed. "ワークフォルダを削除"
// takes an emptied folder with the entry.
TEST_F(IndWorkDirWindow, RemovingEntriesKeepsOneAndMovesTheCurrentMarkToTheFirstNumber) {
    options.FWorkDirList = {a, b, c};
    MirezaDatas().CurrentIndWorkDir = b;
    TIndWorkDirForm* f = Open();
    ASSERT_TRUE(f);
    ASSERT_EQ(Rows(*f), (QStringList{"1||○|" + a + "|x", "2|◎|●|" + b + "|x", "3||○|" + c + "|x"}));
    auto command = [&](const char* Item) {
        QAction* item = f->findChild<QAction*>(QString::fromLatin1(Item));
        EXPECT_TRUE(item) << Item;
        if (item) item->trigger();
    };
    // Remove the current entry (answered Yes by default).
    ClickRow(f, 1);
    command("RemoveEntry_PopItem");
    EXPECT_EQ(responder.LastText(),
              b + QStringLiteral("\r\nこのワークフォルダをワークフォルダリストから削除しますか ?"));
    EXPECT_EQ(Rows(*f), (QStringList{"1|◎|●|" + a + "|x", "2||○|" + c + "|x"}));
    EXPECT_EQ(MirezaDatas().CurrentIndWorkDir, a);
    EXPECT_EQ(options.FWorkDirList, (QStringList{a, c}));
    EXPECT_TRUE(QFileInfo(b).isDir());
    // Delete the entry c with its (empty) folder.
    ClickRow(f, 1);
    command("DeleteEntry_PopItem");
    EXPECT_EQ(Rows(*f), (QStringList{"1|◎|●|" + a + "|x"}));
    EXPECT_FALSE(QFileInfo::exists(c));
    EXPECT_EQ(ReadFile(ListFile()), U16("1|" + a + "\r\n"));
    // The only row stays; its work files may go.
    ClickRow(f, 0);
    responder.Shown.clear();
    command("RemoveEntry_PopItem");
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_TRUE(
        responder.LastText().startsWith(QStringLiteral("ワークフォルダは少なくとも一つは必要です。")));
    EXPECT_EQ(f->IndWorkDirListView->Count(), 1);
    responder.Shown.clear();
    command("DeleteWFF_PopItem");
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_EQ(responder.LastText(),
              a + QStringLiteral("\r\nこの中のワークファイルフォルダをすべて削除しますか ?"));
    EXPECT_EQ(options.FWorkDirList, QStringList{a});
}

// "実行後すぐ終了？" closes the window after a successful execution and is ticked again at the next
// opening.
TEST_F(IndWorkDirWindow, CloseAfterExecutionIsKeptAcrossOpenings) {
    TIndWorkDirForm* f = Open();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->ExecQuitCheck->isChecked());
    QTest::mouseClick(f->ExecQuitCheck, Qt::LeftButton);
    QTest::mouseClick(f->ExecBtn, Qt::LeftButton);
    QTest::qWait(0);
    EXPECT_TRUE(responder.Shown.empty()) << responder.LastText().toStdString();
    EXPECT_FALSE(panel->IndWorkDirForm);
    f = Open();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->ExecQuitCheck->isChecked());
}

// The pop-up's "B" edit item shows the hidden upper controls on "操作 4" and opens the list window;
// a second request shows the same window.
TEST_F(IndWorkDirWindow, ThePopupEditItemOpensTheWindowOnce) {
    panel->HideWFFPageControl(true);
    ASSERT_FALSE(panel->WFF_PageControl->isVisible());
    auto* item = panel->WorkFilerPopupMenu->findChild<QAction*>(QStringLiteral("B_WorkDirEditPopItem"));
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    TIndWorkDirForm* f = panel->IndWorkDirForm;
    ASSERT_TRUE(f);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_TRUE(panel->WFF_PageControl->isVisible());
    EXPECT_EQ(panel->WFF_PageControl->currentWidget(), panel->TabSheet4);
    EXPECT_EQ(f->IndWorkDirListView->Count(), 2);
    panel->findChild<QAction*>(QStringLiteral("A_WorkDirEditPopItem"))->trigger();
    EXPECT_EQ(panel->IndWorkDirForm, f);
    EXPECT_EQ(panel->findChildren<TIndWorkDirForm*>().size(), 1);
}

// A change of the order alone reaches the panel: the folder list takes the new order and is stored.
TEST_F(IndWorkDirWindow, AnOrderOnlyChangeIsTakenAndStored) {
    TIndWorkDirForm* f = Open();
    ASSERT_TRUE(f);
    ClickRow(f, 0);
    QTest::keyClick(f->IndWorkDirListView, Qt::Key_D);
    EXPECT_EQ(Rows(*f), (QStringList{"2|◎|●|" + a + "|x", "1||○|" + b + "|x"}));
    QTest::mouseClick(f->ExecBtn, Qt::LeftButton);
    EXPECT_TRUE(f->WorkFolderResult);
    EXPECT_EQ(options.FWorkDirList, (QStringList{b, a}));
    EXPECT_EQ(MirezaDatas().CurrentIndWorkDir, a);
    options.FWorkDirList.clear();
    RegisRead_WorkDir();
    EXPECT_EQ(options.FWorkDirList, (QStringList{b, a}));
    EXPECT_EQ(ReadFile(ListFile()), U16("1|" + b + "\r\n1|" + a + "\r\n"));
}

namespace {

// The captions of the visible items of Menu.
QStringList VisibleItems(const QMenu* Menu) {
    QStringList l;
    for (const QAction* a : Menu->actions())
        if (a->isVisible() && !a->isSeparator()) l << a->text();
    return l;
}

// Records the entries whose folders were asked to be shown.
struct ConfirmRecorder : IWorkDirDialogs {
    IWorkDirDialogs* previous = SetWorkDirDialogs(this);
    ~ConfirmRecorder() override { SetWorkDirDialogs(previous); }
    QStringList Shown;
    QString PickWorkDir(const TWorkDirRequest&) override { return {}; }
    void ConfirmWorkDirs(const QString& Text, const QStringList&, QWidget*) override { Shown << Text; }
};

} // namespace

// The right button over the header offers the list settings, over the rows the commands.
TEST_F(IndWorkDirWindow, ThePopupMenuOffersSettingsOnTheHeaderAndCommandsOnTheRows) {
    TIndWorkDirForm* f = Open();
    ASSERT_TRUE(f);
    QMenu* menu = f->IndWorkDirPopupMenu;
    QHeaderView* header = f->IndWorkDirListView->header();
    const QPoint headerAt(10, header->height() / 2);
    QContextMenuEvent onHeader(QContextMenuEvent::Mouse, headerAt, header->mapToGlobal(headerAt));
    QApplication::sendEvent(header->viewport(), &onHeader);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(VisibleItems(menu),
              (QStringList{"M1 ： キャンセル(&T)", "列幅調整(&Y)", "「No」振り直し(&H)", "項目表示(&B)",
                           "フォント設定(&U)", "時間表示(&J)", "ワークファイラー(&N)", "ヘルプ(&M)"}));
    menu->hide();
    QWidget* rows = f->IndWorkDirListView->viewport();
    const QPoint rowAt = f->IndWorkDirListView->visualItemRect(f->IndWorkDirListView->Item(0)).center();
    QContextMenuEvent onRows(QContextMenuEvent::Mouse, rowAt, rows->mapToGlobal(rowAt));
    QApplication::sendEvent(rows, &onRows);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(VisibleItems(menu),
              (QStringList{"M2 ： キャンセル(&T)", "実行(&G)", "チェック(&V)", "現在(&Y)", "すべて選択(&H)",
                           "ワークフォルダ確認(&B)", "追加(&U)", "複数追加(&J)", "削 除(&I)",
                           "実行後すぐ終了？(&O)", "終了(&P)", "ヘルプ(&M)"}));
    menu->hide();
}

// The delete menu opens under its button and from the Delete key; F1 over it closes it and asks for
// the menu's own help topic, as F1 on the list asks for the window's.
TEST_F(IndWorkDirWindow, F1OverTheDeleteMenuOpensItsTopic) {
    HelpTopics help;
    TIndWorkDirForm* f = Open();
    ASSERT_TRUE(f);
    ClickRow(f, 0);
    QTest::mouseClick(f->DeleteBtn, Qt::LeftButton);
    ASSERT_TRUE(f->DeletePopupMenu->isVisible());
    QTest::keyClick(f->DeletePopupMenu, Qt::Key_F1);
    EXPECT_FALSE(f->DeletePopupMenu->isVisible());
    QTest::keyClick(f->IndWorkDirListView, Qt::Key_Delete);
    ASSERT_TRUE(f->DeletePopupMenu->isVisible());
    QTest::keyClick(f->DeletePopupMenu, Qt::Key_F1);
    EXPECT_FALSE(f->DeletePopupMenu->isVisible());
    QTest::keyClick(f->IndWorkDirListView, Qt::Key_F1);
    EXPECT_EQ(help.Topics, (QList<int>{60106450, 60106450, 60106400}));
    EXPECT_EQ(f->IndWorkDirListView->Count(), 2) << "no delete command ran";
}

// A dragged row keeps its number, so the order of the entries is unchanged until "「No」振り直し"
// numbers the rows as they are shown; the execution then takes that order. Clicking the headers
// sorts and labels the order.
TEST_F(IndWorkDirWindow, DraggedRowsKeepTheirNumbersUntilRenumbered) {
    options.FWorkDirList = {a, b, c};
    TIndWorkDirForm* f = Open();
    ASSERT_TRUE(f);
    TM_ListView* list = f->IndWorkDirListView;
    EXPECT_EQ(f->SortLabel->text(), QStringLiteral("▼ No"));
    // Row 3 dropped on row 2 with Shift goes to the top.
    list->clearSelection();
    list->ItemIndex_Power(2);
    QMimeData data;
    data.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray("x"));
    QDropEvent drop(list->visualItemRect(list->Item(1)).center(), Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::ShiftModifier);
    QObject& watcher = *f;
    watcher.eventFilter(list->viewport(), &drop);
    EXPECT_EQ(Rows(*f), (QStringList{"3||○|" + c + "|x", "1|◎|●|" + a + "|x", "2||○|" + b + "|x"}));
    QTest::mouseClick(f->ExecBtn, Qt::LeftButton);
    EXPECT_EQ(options.FWorkDirList, (QStringList{a, b, c}));
    // Sorting: the first click on "No" turns the filled (ascending) list round; the entry text
    // descends on its second click.
    const auto clickHeader = [&](int Field) {
        QHeaderView* h = list->header();
        const int x = h->sectionViewportPosition(f->WF_ItemOrders[Field]) + 5;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
    };
    clickHeader(f->kNoCol);
    EXPECT_EQ(f->SortLabel->text(), QStringLiteral("▲ No"));
    EXPECT_EQ(f->Cell(0, f->kEntryCol), c);
    EXPECT_EQ(f->Cell(2, f->kEntryCol), a);
    clickHeader(f->kEntryCol);
    clickHeader(f->kEntryCol);
    EXPECT_EQ(f->SortLabel->text(), QStringLiteral("▼ ワークフォルダ"));
    EXPECT_EQ(f->Cell(0, f->kEntryCol), c);
    // Renumbered as shown (the question answered Yes): c, b, a.
    f->findChild<QAction*>(QStringLiteral("RenumberPopItem"))->trigger();
    EXPECT_EQ(responder.LastText(), QStringLiteral("「No」振り直し\r\n\r\n　実行しますか ?"));
    EXPECT_EQ(f->SortLabel->text(), QStringLiteral("▼ No"));
    EXPECT_EQ(Rows(*f), (QStringList{"1||○|" + c + "|x", "2||○|" + b + "|x", "3|◎|●|" + a + "|x"}));
    QTest::mouseClick(f->ExecBtn, Qt::LeftButton);
    EXPECT_EQ(options.FWorkDirList, (QStringList{c, b, a}));
    EXPECT_EQ(MirezaDatas().CurrentIndWorkDir, a);
}

// The list's font and column widths are the user's until the next opening.
TEST_F(IndWorkDirWindow, FontAndColumnWidthsAreKeptAcrossOpenings) {
    TIndWorkDirForm* f = Open();
    ASSERT_TRUE(f);
    QFont font = f->IndWorkDirListView->font();
    font.setPointSize(17);
    f->IndWorkDirListView->setFont(font);
    f->IndWorkDirListView->setColumnWidth(f->WF_ItemOrders[f->kEntryCol], 333);
    f->close();
    QTest::qWait(0);
    EXPECT_TRUE(QFileInfo::exists(MirezaDatas().AppDataDir + QStringLiteral("/WorkFolderList.mzd")));
    f = Open();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->IndWorkDirListView->font().pointSize(), 17);
    EXPECT_EQ(f->IndWorkDirListView->columnWidth(f->WF_ItemOrders[f->kEntryCol]), 333);
    EXPECT_TRUE(f->IndWorkDirListView->isColumnHidden(f->kCreateRawCol));
}

// S or W in the panel's open folder list shows the folders of the highlighted entry; in the box's
// text the letters are typed.
TEST_F(IndWorkDirWindow, SOrWInTheFolderListShowsTheHighlightedEntrysFolders) {
    ConfirmRecorder shown;
    panel->HideWFFPageControl(false);
    panel->WFF_PageControl->setCurrentWidget(panel->TabSheet4);
    QComboBox* box = panel->WorkDirComboBox;
    ASSERT_GE(box->count(), 2);
    box->setFocus();
    box->showPopup();
    box->view()->setCurrentIndex(box->model()->index(1, 0));
    QTest::keyClick(box->view(), Qt::Key_W);
    EXPECT_EQ(shown.Shown, QStringList{b});
    EXPECT_FALSE(box->view()->isVisible());
    box->showPopup();
    box->view()->setCurrentIndex(box->model()->index(0, 0));
    QTest::keyClick(box->view(), Qt::Key_S);
    EXPECT_EQ(shown.Shown, (QStringList{b, a}));
    box->hidePopup();
    box->lineEdit()->setText(QStringLiteral("/x"));
    QTest::keyClick(box->lineEdit(), Qt::Key_S);
    EXPECT_EQ(box->currentText(), QStringLiteral("/xs"));
    EXPECT_EQ(shown.Shown.size(), 2);
}

// "A 選択" and "B 選択" select and unselect by turns the work files of the current row's entry; A
// unselects every other work file, B leaves them.
TEST_F(IndWorkDirWindow, SelectButtonsSelectTheWorkFilesOfTheCurrentEntry) {
    const auto workFile = [](const QString& W, const char* Stamp, const QString& FileName) {
        WriteFile(W + QLatin1String(Stamp) + QStringLiteral("/ListInfo.wrk"), "x");
        TM_MemIniFile ini(W + QLatin1String(Stamp) + QStringLiteral("/FileInfo.dat"));
        ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("FileName"), FileName);
        ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirName"), W);
        ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirStr"), W);
        ini.UpdateFile();
    };
    workFile(a, "2kldh9t2hn", PathInHome(QStringLiteral("docs/x.txt")));
    workFile(a, "2kldh9t3io", PathInHome(QStringLiteral("docs/y.txt")));
    workFile(b, "2kldh9t4jp", PathInHome(QStringLiteral("docs/z.txt")));
    panel->SetWorkFileListView(false);
    TIndWorkDirForm* f = Open();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Cell(0, f->kWFFCol), QStringLiteral("2"));
    EXPECT_EQ(f->Cell(1, f->kWFFCol), QStringLiteral("1"));
    // The selected rows' work folders, in row order.
    const auto selected = [&] {
        panel->TakeListViewRows();
        QStringList l;
        for (size_t i = 0; i < panel->WorkFileListView.size(); ++i)
            if (panel->WorkFileListView[i].Selected) l << panel->Cell(int32_t(i), TWorkFilerForm::kWorkFolderCol);
        return l;
    };
    ASSERT_EQ(panel->WorkFileListView.size(), 3u);
    ClickRow(f, 1);
    QTest::mouseClick(f->ASelectBtn, Qt::LeftButton);
    EXPECT_EQ(selected(), QStringList{b});
    ClickRow(f, 0);
    QTest::mouseClick(f->BSelectBtn, Qt::LeftButton);
    EXPECT_EQ(selected(), QStringList{b});
    QTest::mouseClick(f->BSelectBtn, Qt::LeftButton);
    EXPECT_EQ(selected(), (QStringList{a, a, b}));
    QTest::mouseClick(f->ASelectBtn, Qt::LeftButton);
    EXPECT_EQ(selected(), QStringList{});
}
