// The memo-file settings: the rows and their undo lists, the renumbering of the memo files on disk,
// and the refusals while another instance works in the memo folder.
#include "workfolders/MemoFileF.h"

#include "ClosingFixture.h"
#include "ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "platform/InstanceChannel.h"
#include "platform/Launcher.h"
#include "settings/ControlFontF.h"
#include "workfolders/WorkFolderListEditF.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <cstdio>
#include <memory>

using namespace testsupport;

namespace {

// The files of a memo folder with their contents, in name order.
QStringList Files(const QString& Dir) {
    QStringList l;
    for (const QString& name : QDir(Dir).entryList(QDir::Files)) l << name + u'=' + QString::fromUtf8(ReadFile(Dir + name));
    l.sort();
    return l;
}

// Memos 0 to 2 with a companion each for 0 and 2; every file holds its own first name.
QString MemoFolder() {
    const QString dir = PathInHome(QStringLiteral("memo/"));
    for (const char* name : {"MemoFile0.wrk", "MemoFile0#1.wrk", "MemoFile1.wrk", "MemoFile2.wrk", "MemoFile2#3.wrk"})
        WriteFile(dir + QLatin1String(name), QByteArray(name));
    return dir;
}

struct MemoForm : ::testing::Test {
    QString dir;
    void SetUp() override {
        RegisOpen();
        MirezaDatas().AppNumber = 1;
        dir = MemoFolder();
        MirezaDatas().CurrentMemoFileDir = dir;
    }
    void TearDown() override { RegisClose(); }
    static QStringList Titles(const TMemoFileForm& F) {
        QStringList l;
        for (int i = 0; i < F.RowCount(); ++i) l << F.Title(i);
        return l;
    }
};

} // namespace

// Row 3 moved to the top: each memo's files, companions included, take the row's number. A target
// that exists (a memo left where it was because a stale temporary name blocked it) is never
// replaced: that rename is skipped and named, and nothing is lost.
TEST(ChangeMemoFileName, FilesFollowTheirRowsAndNoFileIsReplaced) {
    const QString dir = MemoFolder();
    EXPECT_EQ(ChangeMemoFileName(dir, 3, {QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1")}), QStringList());
    EXPECT_EQ(Files(dir), (QStringList{"MemoFile0#3.wrk=MemoFile2#3.wrk", "MemoFile0.wrk=MemoFile2.wrk",
                                       "MemoFile1#1.wrk=MemoFile0#1.wrk", "MemoFile1.wrk=MemoFile0.wrk",
                                       "MemoFile2.wrk=MemoFile1.wrk"}));

    QDir(dir).removeRecursively();
    MemoFolder();
    WriteFile(dir + QStringLiteral("MemoFile1.wrkA"), "stale");
    const QStringList stayed = ChangeMemoFileName(dir, 3, {QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1")});
    EXPECT_EQ(stayed, (QStringList{dir + QStringLiteral("MemoFile1.wrk"), dir + QStringLiteral("MemoFile0.wrkA")}));
    EXPECT_EQ(Files(dir), (QStringList{"MemoFile0#1.wrkA=MemoFile0#1.wrk", "MemoFile0#3.wrk=MemoFile2#3.wrk",
                                       "MemoFile0.wrk=MemoFile2.wrk", "MemoFile0.wrkA=MemoFile0.wrk",
                                       "MemoFile1.wrk=MemoFile1.wrk", "MemoFile1.wrkA=stale"}));
}

// The rows keep a one-character title; removing two and adding one gives back the last removed row
// with its memo; the count stays within 3 to 26; U moves row 3 to the top and OK renumbers the files
// and hands over the captions in the new order.
TEST_F(MemoForm, RowsCountUndoAndOrderReachTheFilesAndTheMenu) {
    ScriptedResponder responder;
    TMemoFileForm f;
    f.SetMemoFileListView({QStringLiteral("&A：x"), QStringLiteral("&B：二"), QStringLiteral("&C：三"), QStringLiteral("&D：四"),
                           QStringLiteral("&E：五")});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(Titles(f), (QStringList{"x", "二", "三", "四", "五"}));
    QTest::mouseClick(f.DecBtn, Qt::LeftButton);
    QTest::mouseClick(f.DecBtn, Qt::LeftButton);
    QTest::mouseClick(f.DecBtn, Qt::LeftButton);
    EXPECT_EQ(f.RowCount(), 3);
    QTest::mouseClick(f.IncBtn, Qt::LeftButton);
    EXPECT_EQ(Titles(f), (QStringList{"x", "二", "三", "四"}));
    EXPECT_EQ(f.OrderList, (QStringList{"0", "1", "2", "3"}));
    EXPECT_EQ(f.CountLabel->text(), QStringLiteral("4 / 4"));
    for (int i = 0; i < 30; ++i) f.IncItem();
    EXPECT_EQ(f.RowCount(), 26);
    while (f.RowCount() > 3) f.DecItem();

    f.MemoFileListView->setCurrentItem(f.MemoFileListView->topLevelItem(2));
    f.MemoFileListView->setFocus();
    QTest::keyClick(f.MemoFileListView, Qt::Key_U);
    QTest::keyClick(f.MemoFileListView, Qt::Key_U);
    EXPECT_EQ(Titles(f), (QStringList{"三", "x", "二"}));
    EXPECT_EQ(f.MemoFileListView->topLevelItem(0)->text(1), QStringLiteral("A"));
    QStringList captions;
    bool cleaned = false;
    f.OnSetMenuItemCaptions = [&](const QStringList& C) { captions = C; };
    f.OnDeleteUnnecessaryMemoFile = [&] { cleaned = true; };
    QTest::mouseClick(f.OKBtn, Qt::LeftButton);
    ASSERT_TRUE(f.MemoFileResult);
    EXPECT_TRUE(f.Execute());
    EXPECT_EQ(captions, (QStringList{"&A：三", "&B：x", "&C：二"}));
    EXPECT_TRUE(cleaned);
    EXPECT_EQ(Files(dir), (QStringList{"MemoFile0#3.wrk=MemoFile2#3.wrk", "MemoFile0.wrk=MemoFile2.wrk",
                                       "MemoFile1#1.wrk=MemoFile0#1.wrk", "MemoFile1.wrk=MemoFile0.wrk",
                                       "MemoFile2.wrk=MemoFile1.wrk"}));
    EXPECT_TRUE(responder.Shown.empty());
}

MRZA_CHILD_ROLE(memo_holder) {
    plat::InstanceChannel channel;
    channel.Listen();
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = -1;
    RegisOpen();
    if (!args.value(0).isEmpty()) IsMemoFileUsing(args.value(0), true);
    if (!args.value(1).isEmpty()) RegisWrite_MemoFileDirUsing(args.value(1), OwnAppHandle());
    std::printf("held\n");
    std::fflush(stdout);
    QTest::qWait(60000);
    return 0;
}

// Erasing tests the lock of the memo a row shows, wherever the row stands; while another instance
// holds the memo folder, rows present at the start neither move nor go, and OK renames, deletes and
// rebuilds nothing.
TEST_F(MemoForm, AnotherInstancesLocksKeepRowsAndFiles) {
    ScriptedResponder responder;
    TMemoFileForm f;
    f.SetMemoFileListView({QStringLiteral("&A：一"), QStringLiteral("&B：二"), QStringLiteral("&C：三")});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.MemoFileListView->setCurrentItem(f.MemoFileListView->topLevelItem(2));
    f.Up();
    f.Up();
    ASSERT_EQ(f.OrderList, (QStringList{"2", "0", "1"}));

    ChildProcess memoHolder("memo_holder", {dir + QStringLiteral("MemoFile2.wrk"), QString()});
    ASSERT_TRUE(memoHolder.WaitForLine("held"));
    responder.Answer({mrYes});
    f.MemoFileListView->selectAll();
    f.Erase();
    // Row 1 shows memo 2, held; the others are erased.
    EXPECT_EQ(Titles(f), (QStringList{"三", "", ""}));
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("他のミレザエディタ No.2")));

    ChildProcess folderHolder("memo_holder", {QString(), dir});
    ASSERT_TRUE(folderHolder.WaitForLine("held"));
    const std::size_t shown = responder.Shown.size();
    f.Down();
    EXPECT_EQ(f.OrderList, (QStringList{"2", "0", "1"}));
    EXPECT_EQ(responder.Shown.size(), shown + 1);
    bool touched = false;
    f.OnSetMenuItemCaptions = [&](const QStringList&) { touched = true; };
    f.OnDeleteUnnecessaryMemoFile = [&] { touched = true; };
    EXPECT_FALSE(f.Execute());
    EXPECT_FALSE(touched);
    EXPECT_EQ(responder.LastText(), QStringLiteral("メモファイルフォルダ：\r\n") + QDir::toNativeSeparators(dir) +
                                        QStringLiteral("\r\nは今、他のミレザエディタ No.3 で操作中です。\r\n\r\n"
                                                       "このフォルダの情報を変更することはできません。"));
    EXPECT_EQ(Files(dir), (QStringList{"MemoFile0#1.wrk=MemoFile0#1.wrk", "MemoFile0.wrk=MemoFile0.wrk",
                                       "MemoFile1.wrk=MemoFile1.wrk", "MemoFile2#3.wrk=MemoFile2#3.wrk",
                                       "MemoFile2.wrk=MemoFile2.wrk"}));
    folderHolder.Kill();
    memoHolder.Kill();
}

namespace {

// A drag of the list's own selected rows over Row's centre (-1: below the last row), dropped there
// with Drop; delivered to the list as the window system delivers a drag over it.
void DragTo(TMemoFileForm& F, QPoint At, bool Drop) {
    TM_ListView* lv = F.MemoFileListView;
    std::unique_ptr<QMimeData> data(lv->model()->mimeData(lv->selectionModel()->selectedIndexes()));
    QDragEnterEvent enter(At, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lv->viewport(), &enter);
    QDragMoveEvent over(At, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lv->viewport(), &over);
    EXPECT_TRUE(over.isAccepted());
    if (!Drop) return;
    QDropEvent drop(At, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lv->viewport(), &drop);
}

QPoint RowPoint(const TMemoFileForm& F, int Row) {
    return F.MemoFileListView->visualItemRect(F.MemoFileListView->Item(Row)).center();
}

void ClickRow(TMemoFileForm& F, int Row, Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    QTest::mouseClick(F.MemoFileListView->viewport(), Qt::LeftButton, Keys, RowPoint(F, Row));
}

QStringList Column(const TMemoFileForm& F, int C) {
    QStringList l;
    for (int i = 0; i < F.RowCount(); ++i) l << F.MemoFileListView->Item(i)->text(C);
    return l;
}

// Records the help topics asked for.
struct HelpRecorder : plat::ILauncher {
    QList<int> Topics;
    plat::ILauncher* previous = plat::SetLauncher(this);
    ~HelpRecorder() override { plat::SetLauncher(previous); }
    bool StartProgram(const QString&, const QStringList&, const QString&) override { return true; }
    bool OpenDocument(const QUrl&) override { return true; }
    bool ShowHelpFile(int Topic) override {
        Topics << Topic;
        return true;
    }
};

} // namespace

// Dragged rows take their memos along: the row dropped on row 1 and then two rows dropped before
// row 2 leave OrderList naming each row's memo, the rows numbered and lettered by place, and OK
// gives every memo file, companions included, the number of its new row.
TEST_F(MemoForm, DraggedRowsTakeTheirMemosToTheirNewPlaces) {
    ScriptedResponder responder;
    TMemoFileForm f;
    f.SetMemoFileListView({QStringLiteral("&A：一"), QStringLiteral("&B：二"), QStringLiteral("&C：三"), QStringLiteral("&D：四"),
                           QStringLiteral("&E：五")});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ClickRow(f, 2);
    DragTo(f, RowPoint(f, 0), true);
    EXPECT_EQ(Titles(f), (QStringList{"三", "一", "二", "四", "五"}));
    EXPECT_EQ(f.OrderList, (QStringList{"2", "0", "1", "3", "4"}));
    ClickRow(f, 3);
    ClickRow(f, 4, Qt::ControlModifier);
    DragTo(f, RowPoint(f, 1), true);
    EXPECT_EQ(Titles(f), (QStringList{"三", "四", "五", "一", "二"}));
    EXPECT_EQ(f.OrderList, (QStringList{"2", "3", "4", "0", "1"}));
    EXPECT_EQ(Column(f, 0), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Column(f, 1), (QStringList{"A", "B", "C", "D", "E"}));
    // A drop on a selected row of its own leaves everything where it was.
    DragTo(f, RowPoint(f, 2), true);
    EXPECT_EQ(f.OrderList, (QStringList{"2", "3", "4", "0", "1"}));

    QStringList captions;
    f.OnSetMenuItemCaptions = [&](const QStringList& C) { captions = C; };
    QTest::mouseClick(f.OKBtn, Qt::LeftButton);
    ASSERT_TRUE(f.MemoFileResult);
    EXPECT_TRUE(f.Execute());
    EXPECT_EQ(captions, (QStringList{"&A：三", "&B：四", "&C：五", "&D：一", "&E：二"}));
    EXPECT_EQ(Files(dir), (QStringList{"MemoFile0#3.wrk=MemoFile2#3.wrk", "MemoFile0.wrk=MemoFile2.wrk",
                                       "MemoFile3#1.wrk=MemoFile0#1.wrk", "MemoFile3.wrk=MemoFile0.wrk",
                                       "MemoFile4.wrk=MemoFile1.wrk"}));
    EXPECT_TRUE(responder.Shown.empty());
}

// A drag held near the list's bottom edge scrolls it down a line every 100 ms, in the middle it
// stops, near the top it scrolls back up; leaving the list stops the scrolling.
TEST_F(MemoForm, ADragNearTheListsEdgesScrollsIt) {
    TMemoFileForm f;
    QStringList captions;
    for (int i = 0; i < 26; ++i) captions << MemoCaption(i, QString::number(i));
    f.SetMemoFileListView(captions);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QScrollBar* bar = f.MemoFileListView->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 3);
    ASSERT_EQ(bar->value(), 0);
    ClickRow(f, 0);
    const int h = f.MemoFileListView->viewport()->height();
    DragTo(f, QPoint(30, h - 5), false);
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() >= 2; }, 30000));
    DragTo(f, QPoint(30, h / 2), false);
    EXPECT_FALSE(f.Timer1->isActive());
    const int held = bar->value();
    QTest::qWait(250);
    EXPECT_EQ(bar->value(), held);
    DragTo(f, QPoint(30, 5), false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() < held; }, 30000));
    QDragLeaveEvent leave;
    QApplication::sendEvent(f.MemoFileListView->viewport(), &leave);
    EXPECT_FALSE(f.Timer1->isActive());
    // Scrolling moved no row.
    EXPECT_EQ(Titles(f).first(), QStringLiteral("0"));
    EXPECT_EQ(f.OrderList.last(), QStringLiteral("25"));
}

// The dialog's mark stands while it shows and goes with Cancel and with OK. The list's column
// widths and font and the window's place and size are kept per opener ("Main", "Child", "DSL"): a column widened with the mouse, a larger font and a new place and size come
// back when the child window opens the dialog again after Cancel; the main window's opening keeps
// its own default place; a stored size below the minimum opens at 365 × 370.
TEST_F(MemoForm, ColumnWidthsFontPlaceAndSizeAreKeptPerOpener) {
    QWidget ref;
    ref.setGeometry(150, 120, 700, 600);
    ref.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ref));
    MirezaDatas().MainForm = &ref;
    const auto open = [&](TMemoFileShowType Type) {
        MemoFileShowType() = Type;
        auto f = std::make_unique<TMemoFileForm>();
        f->SetMemoFileListView({QStringLiteral("&A：一"), QStringLiteral("&B：二"), QStringLiteral("&C：三")});
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        return f;
    };
    const auto offset = [&](const QWidget& F) { return F.frameGeometry().topLeft() - ref.frameGeometry().topLeft(); };

    auto f = open(mfsChild);
    EXPECT_EQ(offset(*f), QPoint(40, 60));
    // The dialog's own mark, whoever opened it, stands while it shows.
    EXPECT_EQ(RegisRead_Handle(QStringLiteral("MemoFile")), OwnAppHandle());
    QHeaderView* header = f->MemoFileListView->header();
    const int border = header->sectionViewportPosition(1) + header->sectionSize(1) - 1, y = header->height() / 2;
    const int widened = header->sectionSize(1) + 40;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(border, y));
    QTest::mouseMove(header->viewport(), QPoint(border + 20, y));
    QTest::mouseMove(header->viewport(), QPoint(border + 40, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(border + 40, y));
    ASSERT_EQ(header->sectionSize(1), widened);
    // As the font dialog sets it.
    QFont font = f->MemoFileListView->font();
    font.setPointSize(15);
    f->MemoFileListView->setFont(font);
    f->resize(520, 470);
    f->move(f->pos() + QPoint(30, 20));
    const QPoint moved = offset(*f);
    QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
    EXPECT_EQ(RegisRead_Handle(QStringLiteral("MemoFile")), 0u);
    f.reset();

    f = open(mfsChild);
    EXPECT_EQ(f->MemoFileListView->columnWidth(1), widened);
    EXPECT_EQ(f->MemoFileListView->font().pointSize(), 15);
    EXPECT_EQ(f->size(), QSize(520, 470));
    EXPECT_EQ(offset(*f), moved);
    QTest::mouseClick(f->OKBtn, Qt::LeftButton);
    EXPECT_EQ(RegisRead_Handle(QStringLiteral("MemoFile")), 0u);
    f.reset();

    f = open(mfsMain);
    EXPECT_EQ(f->size(), QSize(400, 400));
    EXPECT_EQ(offset(*f), QPoint(40, 60));
    QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
    f.reset();

    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("MemoFile\\PosSize\\DSL\\"), true));
    reg->WriteInteger(QStringLiteral("Width"), 100);
    reg->WriteInteger(QStringLiteral("Height"), 90);
    reg->CloseKey();
    f = open(mfsDSL);
    EXPECT_EQ(f->size(), QSize(365, 370));
    f->reject();
    MirezaDatas().MainForm = nullptr;
}

namespace {

// Pops the list's menu up over Target (the header's or the rows' viewport) at At and returns the
// captions it shows.
QStringList PopUp(TMemoFileForm& F, QWidget* Target, QPoint At) {
    QContextMenuEvent e(QContextMenuEvent::Mouse, At, Target->mapToGlobal(At));
    QApplication::sendEvent(Target, &e);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(F.PopupMenu));
    QStringList shown;
    for (const QAction* a : F.PopupMenu->actions())
        if (a->isVisible() && !a->isSeparator()) shown << a->text();
    return shown;
}

void ClickMenuItem(TMemoFileForm& F, const QString& Caption) {
    for (QAction* a : F.PopupMenu->actions())
        if (a->isVisible() && a->text() == Caption) {
            QTest::mouseClick(F.PopupMenu, Qt::LeftButton, {}, F.PopupMenu->actionGeometry(a).center());
            return;
        }
    ADD_FAILURE() << "no item " << Caption.toStdString();
}

} // namespace

// Opened from the main window: the caption carries the instance number, the dialog mark stands
// while the dialog shows and is gone after Cancel and after OK. The menu over the header offers
// the column fit, the font (kept for the next opening) and its help, over the rows the row
// commands and theirs.
TEST(MemoFileDialog, CaptionMarkAndMenusFromTheMainWindow) {
    ClosingFixture fixture;
    HelpRecorder help;
    const QString dir = PathInHome(QStringLiteral("memo/"));
    QDir().mkpath(dir);
    MirezaDatas().CurrentMemoFileDir = dir;
    if (MirezaDatas().AppNumber <= 0) MirezaDatas().AppNumber = 1;
    const QString caption = MirezaDatas().CaptionPrefix + QString::number(MirezaDatas().AppNumber) +
                            MirezaDatas().CaptionSuffix + QStringLiteral("メモファイル設定");
    bool ran = false;
    whenShown<TMemoFileForm>([&](TMemoFileForm* f) {
        ran = true;
        EXPECT_EQ(f->windowTitle(), caption);
        EXPECT_EQ(RegisRead_Handle(QStringLiteral("MemoFile")), OwnAppHandle());
        QHeaderView* header = f->MemoFileListView->header();
        const QPoint onHeader(20, header->height() / 2);
        EXPECT_EQ(PopUp(*f, header->viewport(), onHeader),
                  (QStringList{"M1 ： キャンセル(&T)", "列幅調整(&Y)", "フォント設定(&H)", "ヘルプ(&M)"}));
        ClickMenuItem(*f, QStringLiteral("ヘルプ(&M)"));
        // The font dialog answers the mouse over this modal dialog, as the window system delivers it.
        PopUp(*f, header->viewport(), onHeader);
        ClickMenuItem(*f, QStringLiteral("フォント設定(&H)"));
        TControlFontForm* font = ControlFontDatas().ControlFontForm;
        EXPECT_TRUE(font && QTest::qWaitForWindowExposed(font));
        if (font) {
            font->FontSizeComboBox->setEditText(QStringLiteral("14"));
            QTest::mouseClick(font->windowHandle(), Qt::LeftButton, {},
                              font->OkBtn->mapTo(font, font->OkBtn->rect().center()));
            EXPECT_EQ(f->MemoFileListView->font().pointSize(), 14);
            font->close();
        }
        f->MemoFileListView->setColumnWidth(0, 3);
        PopUp(*f, header->viewport(), onHeader);
        ClickMenuItem(*f, QStringLiteral("列幅調整(&Y)"));
        EXPECT_GT(f->MemoFileListView->columnWidth(0), 3);
        QWidget* rows = f->MemoFileListView->viewport();
        EXPECT_EQ(PopUp(*f, rows, RowPoint(*f, 1)),
                  (QStringList{"M2 ： キャンセル(&T)", "変更(&Y)", "消去(&H)", "すべて選択(&B)", "ヘルプ(&M)"}));
        ClickMenuItem(*f, QStringLiteral("すべて選択(&B)"));
        EXPECT_EQ(f->MemoFileListView->selectedItems().size(), f->RowCount());
        PopUp(*f, rows, RowPoint(*f, 1));
        ClickMenuItem(*f, QStringLiteral("ヘルプ(&M)"));
        QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
    });
    fixture.main.SetMemoFileItemsA(true);
    ASSERT_TRUE(ran);
    EXPECT_EQ(help.Topics, (QList<int>{60203010, 60203020}));
    EXPECT_EQ(RegisRead_Handle(QStringLiteral("MemoFile")), 0u);

    ran = false;
    whenShown<TMemoFileForm>([&](TMemoFileForm* f) {
        ran = true;
        EXPECT_EQ(f->MemoFileListView->font().pointSize(), 14);
        EXPECT_EQ(RegisRead_Handle(QStringLiteral("MemoFile")), OwnAppHandle());
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
    });
    fixture.main.SetMemoFileItemsA(true);
    ASSERT_TRUE(ran);
    EXPECT_EQ(RegisRead_Handle(QStringLiteral("MemoFile")), 0u);
}

// The folder button edits the memo folders as memo folders, whoever opened the folder editor last:
// the editor keeps its place under the memo folders' key and lets a folder go even when the
// work-file panel's editor was the one opened before.
TEST_F(MemoForm, TheFolderEditorOpensAsTheMemoFoldersEditor) {
    ScriptedResponder responder;
    TempWorkDirType = wdWorkFiler;
    TMemoFileForm f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    bool ran = false;
    whenShown<TWorkFolderListEditForm>([&](TWorkFolderListEditForm* e) {
        ran = true;
        EXPECT_EQ(e->FolderRegPath, QStringLiteral("MemoFileFolderListEdit"));
        QTest::mouseClick(e->CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(f.MemoFileDirEditBtn, Qt::LeftButton);
    ASSERT_TRUE(ran);
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg);
    EXPECT_TRUE(reg->OpenKey(
        MirezaRegis().ControlsPath + QStringLiteral("MemoFileFolderListEdit\\PosSize\\MemoFile\\"), false));
    reg->CloseKey();
    QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
}

// Enter in the memo list opens no other window: the folder-history button is no default button.
TEST_F(MemoForm, EnterInTheListDoesNotOpenTheFolderEditor) {
    ScriptedResponder responder;
    TMemoFileForm f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    bool editorOpened = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* e = qobject_cast<TWorkFolderListEditForm*>(QApplication::activeModalWidget())) {
            editorOpened = true;
            e->reject();
        }
    });
    closer.start(10);
    f.MemoFileListView->setFocus();
    QTest::keyClick(f.MemoFileListView, Qt::Key_Return);
    QTest::qWait(50);
    closer.stop();
    EXPECT_FALSE(editorOpened);
    QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
}
