// The found-files window over a real run's list: rows as the run wrote them, jumping the result
// list to a file's block with keys and the mouse, the batch open stopped by the close box, copying a
// name, the range buttons loading a later range, the current row, selection and scrolling after each
// kind of range load, and rows that keep their texts through sorting, the column dialog and a change of
// the date styles.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <map>
#include <tuple>

#include "DocumentWindowFixture.h"
#include "ModalTestUtil.h"
#include "PopupTestUtil.h"
#include "documents/FileViewerF.h"
#include "editor/editing/DiskSearchLists.h"
#include "editor/store/Search_Datas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_Edits.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/DiskSearchFilesF.h"
#include "search/dialogs/DiskSearchListF.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF_DiskSearchFiles.h"
#include "tools/CopyFileNameF.h"
#include "tools/ListViewItemsF.h"

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Collects what a widget is asked to paint.
struct PaintSpy : QObject {
    QRegion Painted;
    explicit PaintSpy(QWidget* W) { W->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* E) override {
        if (E->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(E)->region();
        return false;
    }
};

// A main window whose search object wrote a result list and its found-files list for real files in
// the home; each file has hits at the given lines.
struct FoundFilesFixture : DocumentWindowFixture {
    TDiskSearchListForm* result = DiskSearchDatas().DiskSearchListForm;
    QString dir = testsupport::PathInHome(QStringLiteral("fsl/1/"));
    double clock = 46000.25;

    FoundFilesFixture() {
        QDir().mkpath(dir);
        MirezaDatas().CurrentFSLDir = dir;
        main.FSearch->SearchFileWorkDir = dir;
        SearchRunDatas().ReplaceListShowType = 2;
        DSLCountLine() = true;
        main.FSearch->DSL_Clock = [this] { return clock; };
    }
    ~FoundFilesFixture() {
        delete DiskSearchDatas().DiskSearchFilesForm;
        main.FSearch->DSL_Clock = nullptr;
    }

    QString Doc(const QString& name) {
        QByteArray text;
        for (int k = 1; k <= 6; ++k) text += "line abc " + QByteArray::number(k) + "\r\n";
        const QString path = testsupport::PathInHome(QStringLiteral("docs/") + name);
        testsupport::WriteFile(path, text);
        return path;
    }
    void Run(const std::vector<std::pair<QString, std::vector<int64_t>>>& files) {
        TSearch& s = *main.FSearch;
        clock += 0.001;
        s.SearchFileWorkDir = dir;
        s.OriginalSearchWord = QStringLiteral("abc");
        s.SearchType = TSearchType::stDiskSearch;
        s.TotalSearchedWordCount = 0;
        s.HaveFileCount = 0;
        s.PrepareDSL();
        s.StartDSL();
        s.ResetSearchFileRecord();
        s.CreateSearchFileLists();
        for (const auto& [path, lines] : files) {
            s.DSF_SearchCount = 0;
            s.SearchedWordCount = 0;
            s.DSF_FileName = QFileInfo(path).fileName();
            s.DSF_DirName = QFileInfo(path).absolutePath() + u'/';
            s.DSF_DidSearchType = 3;
            s.DSF_CharCode = ccUTF8;
            s.DSF_FileSize = QFileInfo(path).size();
            s.SearchedFileName = path;
            for (int64_t line : lines) {
                s.SearchedLine = line;
                s.SearchedIndex = 5;
                s.SearchedLenA = 3;
                s.AddSearchListAA(QStringLiteral("abc"), QStringLiteral("line "), QStringLiteral(" 1"), 100);
                ++s.SearchedWordCount;
                ++s.TotalSearchedWordCount;
            }
            ++s.HaveFileCount;
            s.AddSearchListA();
            s.DiskSearch_SaveSearchFileInfo(true);
        }
        s.CloseSearchFileLists();
        s.SearchFinishDSL();
        s.WriteSearchFileInfo();
        s.ShowDSL();
        QCoreApplication::processEvents();
    }
    // The window as the result-list menu's command shows it.
    TDiskSearchFilesForm* Show() {
        ShowDiskSearchFilesForm(&main);
        QCoreApplication::processEvents();
        return DiskSearchDatas().DiskSearchFilesForm;
    }
    int64_t ResultLine() { return result->List()->FCommon->C_CurCharY + 1; }
    static QPoint RowPoint(TDiskSearchFilesForm* f, int Row) {
        return f->DiskSearchFilesListView->RowRect(Row).center();
    }
    static QAction* Item(TDiskSearchFilesForm* f, const char* Name) {
        return f->DiskSearchFilesPopupMenu->findChild<QAction*>(QString::fromLatin1(Name));
    }
};

// The "File_No" texts of rows Rows, sorted.
QStringList fileNosOf(const std::vector<int>& Rows, TDiskSearchFilesForm* f) {
    QStringList nos;
    for (int r : Rows) nos << f->Column(r, 1);
    nos.sort();
    return nos;
}

} // namespace

TEST(FoundFiles, RowsJumpTheResultListToTheirFileBlock) {
    FoundFilesFixture fx;
    ASSERT_TRUE(fx.result && fx.result->List());
    const QString a = fx.Doc(U("a,1.txt")), b = fx.Doc(U("b.txt")), c = fx.Doc(U("c.txt"));
    fx.Run({{a, {0, 2}}, {b, {1}}, {c, {3, 4, 5}}});
    TDiskSearchFilesForm* f = fx.Show();
    ASSERT_TRUE(f && f->isVisible());
    TFoundFilesView* lv = f->DiskSearchFilesListView;
    ASSERT_EQ(lv->Count(), 3);
    EXPECT_EQ(f->Column(0, 6), U("a,1.txt")) << "a comma in the name keeps the row whole";
    EXPECT_EQ(f->RowFileName(0), a);
    EXPECT_EQ(f->Column(2, 2), U("3"));
    EXPECT_EQ(f->Column(1, 11), U("72")) << "a file read from disk shows its size";
    EXPECT_EQ(f->Column(1, 12), QString());
    EXPECT_EQ(f->GetDiskSearchFilesListViewIndex(c), 2);
    EXPECT_TRUE(f->windowTitle().contains(U("全体： 3 個")));

    // Enter on the second row: the result list's caret goes to that file's first hit line.
    const int64_t bLine = f->Column(1, 3).toLongLong();
    const int64_t cLine = f->Column(2, 3).toLongLong();
    ASSERT_GT(bLine, 1);
    ASSERT_GT(cLine, bLine);
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, FoundFilesFixture::RowPoint(f, 1));
    QTest::keyClick(lv, Qt::Key_Return);
    EXPECT_EQ(fx.ResultLine(), bLine);
    EXPECT_TRUE(f->isVisible());

    // With "close after the jump" a double click on the third row jumps and closes the window.
    fx.Item(f, "JumpQuitPopItem")->trigger();
    ASSERT_TRUE(f->JumpQuitPopItem->isChecked());
    // A double click presses the row first, then doubles the click on it.
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, FoundFilesFixture::RowPoint(f, 2));
    QTest::mouseDClick(lv->viewport(), Qt::LeftButton, {}, FoundFilesFixture::RowPoint(f, 2));
    QTest::mouseRelease(lv->viewport(), Qt::LeftButton, {}, FoundFilesFixture::RowPoint(f, 2));
    (void)QTest::qWaitFor([&] { return fx.ResultLine() == cLine; });
    EXPECT_EQ(fx.ResultLine(), cLine);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->isVisible(); }));

    // Without a current row the commands tell so.
    f = fx.Show();
    lv->SetItemIndex(-1);
    fx.responder.Shown.clear();
    f->Jump();
    EXPECT_EQ(fx.responder.LastText(), U("検索ファイルリストで対象となる行が選択されていません。"));
}

TEST(FoundFiles, BatchOpenStopsAtTheCloseBox) {
    FoundFilesFixture fx;
    const QString a = fx.Doc(U("a.txt")), b = fx.Doc(U("b.txt")), c = fx.Doc(U("c.txt"));
    fx.Run({{a, {0}}, {b, {1}}, {c, {2}}});
    TDiskSearchFilesForm* f = fx.Show();
    ASSERT_TRUE(f);
    TFoundFilesView* lv = f->DiskSearchFilesListView;
    ASSERT_EQ(lv->Count(), 3);
    lv->setFocus();
    QTest::keyClick(lv, Qt::Key_A, Qt::ControlModifier);
    // The close box is pressed while the first file opens; the batch ends after it.
    QStringList opened;
    QObject::connect(fx.main.MDIClient, &QMdiArea::subWindowActivated, f, [&](QMdiSubWindow* w) {
        if (!w || !fx.main.ActiveChildForm()) return;
        opened << fx.main.ActiveChildForm()->ChildName;
        if (opened.size() == 1) f->close();
    });
    fx.responder.Shown.clear();
    fx.Item(f, "OpenSelectFilePopItem")->trigger();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !fx.responder.Shown.empty() && fx.responder.LastText().contains(U("終了しました")); }));
    ASSERT_GE(fx.responder.Shown.size(), 3u);
    EXPECT_EQ(fx.responder.Shown[0].Text, U("[選択ファイルを開く]\r\n実行しますか？"));
    EXPECT_TRUE(fx.responder.Shown[1].Text.startsWith(U("[選択外部ファイルを開く]\r\n中止しますか？")));
    EXPECT_EQ(fx.responder.LastText(), U("「選択外部ファイルを開く」は終了しました。"));
    EXPECT_EQ(opened, QStringList{a});
    EXPECT_TRUE(f->isVisible()) << "the close box only stops the batch";
    EXPECT_FALSE(f->SelectFileOpening);
    EXPECT_EQ(f->From_DSFF_Type, 0);
    EXPECT_TRUE(f->OpenBtn->isEnabled());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f->Column(i, 4), U("○")) << "marks restored, row " << i;
    EXPECT_TRUE(fx.main.ChildForms().isEmpty()) << "files not open before are closed again";
}

TEST(FoundFiles, CopyNameAndLaterRanges) {
    FoundFilesFixture fx;
    std::vector<std::pair<QString, std::vector<int64_t>>> files;
    for (int i = 0; i < 5; ++i)
        files.push_back({fx.Doc(QStringLiteral("f%1.txt").arg(i)), {0}});
    fx.Run(files);
    TDiskSearchFilesForm* f = fx.Show();
    ASSERT_TRUE(f);
    TFoundFilesView* lv = f->DiskSearchFilesListView;
    ASSERT_EQ(lv->Count(), 5);
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, FoundFilesFixture::RowPoint(f, 3));
    // The copy dialog opens on the row's file; its copy takes folder and name.
    QString shownName;
    whenShown<TCopyFileNameForm>([&](TCopyFileNameForm* d) {
        shownName = d->FileEdit->text();
        d->CopyBtn->click();
    });
    fx.Item(f, "CopyFileNamePopItem")->trigger();
    EXPECT_EQ(shownName, QStringLiteral("f3.txt"));
    EXPECT_EQ(QApplication::clipboard()->text(), files[3].first);

    // Rows 2 to 3 by typing the range, then Next and Read: rows 4 and 5.
    f->BeginEdit->selectAll();
    QTest::keyClicks(f->BeginEdit, U("2"));
    f->ShowCountEdit->selectAll();
    QTest::keyClicks(f->ShowCountEdit, U("2"));
    QTest::keyClick(f->ShowCountEdit, Qt::Key_Return);
    QTest::mouseClick(f->ReadBtn, Qt::LeftButton);
    ASSERT_EQ(lv->Count(), 2);
    EXPECT_EQ(f->Column(0, 1), U("2"));
    EXPECT_EQ(f->File_No_Label->text(), U("File_No. 2 ～ 3"));
    QTest::mouseClick(f->NextBtn, Qt::LeftButton);
    EXPECT_EQ(lv->Count(), 2) << "only Read loads";
    QTest::mouseClick(f->ReadBtn, Qt::LeftButton);
    ASSERT_EQ(lv->Count(), 2);
    EXPECT_EQ(f->Column(0, 1), U("4"));
    EXPECT_EQ(f->Column(1, 1), U("5"));
    EXPECT_TRUE(f->windowTitle().contains(U("File_No. 4 ～ 5")));
}

TEST(FoundFiles, DamagedLinesReportedAndLayoutKeptAcrossWindows) {
    FoundFilesFixture fx;
    const QString a = fx.Doc(U("a.txt")), b = fx.Doc(U("b.txt"));
    fx.Run({{a, {0}}, {b, {1}}});
    // The first line loses its closing fields; the second stays readable.
    const QString list = fx.dir + U("SearchFileList.sfl");
    const QByteArray bytes = testsupport::ReadFile(list);
    const QString text(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    const qsizetype cut = text.indexOf(U("\r\n"));
    ASSERT_GT(cut, 20);
    const QString damaged = text.left(cut - 12) + text.mid(cut);
    testsupport::WriteFile(list, QByteArray(reinterpret_cast<const char*>(damaged.utf16()), damaged.size() * 2));
    fx.responder.Shown.clear();
    TDiskSearchFilesForm* f = fx.Show();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->DiskSearchFilesListView->Count(), 1);
    EXPECT_EQ(f->RowFileName(0), b);
    ASSERT_FALSE(fx.responder.Shown.empty());
    EXPECT_TRUE(fx.responder.Shown[0].Text.contains(U("壊れている"))) << fx.responder.Shown[0].Text.toStdString();

    // A column's width is kept in the layout file when the window closes and read by the next one.
    f->DiskSearchFilesListView->setColumnWidth(f->SF_ItemOrders[7], 321);
    f->close();
    delete f;
    ASSERT_EQ(DiskSearchDatas().DiskSearchFilesForm, nullptr);
    TDiskSearchFilesForm next;
    EXPECT_EQ(next.DiskSearchFilesListView->columnWidth(next.SF_ItemOrders[7]), 321);
    EXPECT_TRUE(next.DiskSearchFilesListView->isColumnHidden(next.SF_ItemOrders[15]));
}

TEST(FoundFiles, RowsKeepTheirTextsThroughSortingColumnsAndDateStyles) {
    FoundFilesFixture fx;
    const QString b = fx.Doc(U("b.txt")), c = fx.Doc(U("c.txt")), a = fx.Doc(U("a.txt"));
    fx.Run({{b, {0}}, {c, {1, 2}}, {a, {3}}});
    TDiskSearchFilesForm* f = fx.Show();
    ASSERT_TRUE(f && QTest::qWaitForWindowExposed(f));
    TFoundFilesView* lv = f->DiskSearchFilesListView;
    ASSERT_EQ(lv->Count(), 3);
    // Every logical column of every row, by the row's file.
    std::map<QString, std::array<QString, TDiskSearchFilesForm::ColumnCount>> before;
    for (int r = 0; r < 3; ++r)
        for (int32_t k = 0; k < TDiskSearchFilesForm::ColumnCount; ++k)
            before[f->RowFileName(r)][size_t(k)] = f->Column(r, k);
    EXPECT_EQ(before[a][1], U("3"));
    EXPECT_EQ(before[c][2], U("2"));
    const auto same = [&](const char* What, int32_t Columns) {
        for (int r = 0; r < 3; ++r)
            for (int32_t k = 0; k < Columns; ++k)
                EXPECT_EQ(f->Column(r, k), before[f->RowFileName(r)][size_t(k)]) << What << ", row " << r << " column " << k;
    };

    // A click on the file name's header sorts the rows by name; each keeps its own texts.
    QHeaderView* header = lv->header();
    const int nameColumn = f->SF_ItemOrders[6];
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(nameColumn) + header->sectionSize(nameColumn) / 2,
                             header->height() / 2));
    EXPECT_TRUE(f->SortLabel->text().endsWith(U("ファイル名")));
    EXPECT_EQ(f->RowFileName(1), b);
    EXPECT_EQ(QStringList({f->RowFileName(0), f->RowFileName(2)}), f->RowFileName(0) == a ? QStringList({a, c}) : QStringList({c, a}));
    same("sorted", TDiskSearchFilesForm::ColumnCount);

    // Date styles changed while the window is hidden show on its next showing.
    f->hide();
    f->SF_YearTypes = {2, 2};
    f->SF_HourTypes = {3, 3};
    f = fx.Show();
    for (int r = 0; r < 3; ++r)
        for (int32_t k = 0; k < 2; ++k) {
            QString date = DateTimeToStr(f->Column(r, 15 + k).toDouble());
            SetTimeStr(date, 2, 3);
            EXPECT_EQ(f->Column(r, 13 + k), date) << "row " << r;
        }
    EXPECT_NE(f->Column(0, 13), before[f->RowFileName(0)][13]);
    for (int r = 0; r < 3; ++r)
        for (int32_t k : {13, 14})
            before[f->RowFileName(r)][size_t(k)] = f->Column(r, k);

    // The column dialog moves the folder before the file name: the texts move with their captions.
    TListViewItemsForm d;
    d.ObjectView = lv;
    d.ObjectShowColumnCount = TDiskSearchFilesForm::ShowColumnCount;
    d.ObjectColumnInfos = &f->SF_ColumnInfos;
    d.ObjectItemOrders = f->SF_ItemOrders;
    d.SetInit();
    d.ItemOrderListView->SetItemIndex(7);
    QTest::mouseClick(d.UpBtn, Qt::LeftButton);
    d.Execute();
    ASSERT_EQ(f->SF_ItemOrders[7], 6);
    ASSERT_EQ(lv->Caption(6), U("フォルダ"));
    same("columns moved", TDiskSearchFilesForm::ShowColumnCount);
}

// Dragged rows go before the row they are dropped on (Shift: to the top, Ctrl: to the end), stay
// selected, and "No" counts the rows from 1 again.
TEST(FoundFiles, DraggedRowsMoveBeforeTheDropRowAndAreNumberedAgain) {
    FoundFilesFixture fx;
    std::vector<std::pair<QString, std::vector<int64_t>>> files;
    for (int i = 1; i <= 6; ++i)
        files.push_back({fx.Doc(QStringLiteral("d%1.txt").arg(i)), {0}});
    fx.Run(files);
    TDiskSearchFilesForm* f = fx.Show();
    ASSERT_TRUE(f && QTest::qWaitForWindowExposed(f));
    TFoundFilesView* lv = f->DiskSearchFilesListView;
    ASSERT_EQ(lv->Count(), 6);
    const auto column = [&](int32_t C) {
        QStringList texts;
        for (int r = 0; r < lv->Count(); ++r) texts << f->Column(r, C);
        return texts.join(u' ');
    };
    const auto drop = [&](std::vector<int> Rows, int OnRow, Qt::KeyboardModifiers Keys) {
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, FoundFilesFixture::RowPoint(f, Rows[0]));
        for (size_t k = 1; k < Rows.size(); ++k)
            QTest::mouseClick(lv->viewport(), Qt::LeftButton, Qt::ControlModifier, FoundFilesFixture::RowPoint(f, Rows[k]));
        std::unique_ptr<QMimeData> data(lv->DragData());
        const QPoint at = FoundFilesFixture::RowPoint(f, OnRow);
        // As the window system delivers a drag: it enters the list, moves over it and drops.
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Keys);
        QCoreApplication::sendEvent(lv->viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDragMoveEvent over(at, Qt::MoveAction, data.get(), Qt::LeftButton, Keys);
        over.ignore();
        QCoreApplication::sendEvent(lv->viewport(), &over);
        EXPECT_TRUE(over.isAccepted());
        QDropEvent ev(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Keys);
        QCoreApplication::sendEvent(lv->viewport(), &ev);
    };
    drop({1, 4}, 0, Qt::NoModifier);
    EXPECT_EQ(column(1), U("2 5 1 3 4 6"));
    EXPECT_EQ(column(0), U("1 2 3 4 5 6"));
    EXPECT_EQ(fileNosOf(lv->SelectedRows(), f), QStringList({U("2"), U("5")}));
    EXPECT_EQ(f->Column(lv->ItemIndex(), 1), U("2"));
    drop({5}, 3, Qt::ShiftModifier);
    EXPECT_EQ(column(1), U("6 2 5 1 3 4"));
    drop({0, 2}, 3, Qt::ControlModifier);
    EXPECT_EQ(column(1), U("2 1 3 4 6 5"));
    EXPECT_EQ(column(0), U("1 2 3 4 5 6"));
    EXPECT_EQ(f->RowFileName(5), files[4].first);

    // A drop that does not carry this list's rows changes nothing.
    QMimeData foreign;
    foreign.setText(U("x"));
    QDragEnterEvent other(FoundFilesFixture::RowPoint(f, 0), Qt::MoveAction, &foreign, Qt::LeftButton, {});
    QCoreApplication::sendEvent(lv->viewport(), &other);
    EXPECT_FALSE(other.isAccepted());
    EXPECT_EQ(column(1), U("2 1 3 4 6 5"));
}

TEST(FoundFiles, RangeLoadsLeaveTheListAtItsTopWithKeysSortingAndSelectionWorking) {
    FoundFilesFixture fx;
    // File k (from 1) is named "r" and 120 - k: the name order is the reverse of the file order.
    std::vector<std::pair<QString, std::vector<int64_t>>> files;
    for (int k = 1; k <= 120; ++k)
        files.push_back({fx.Doc(QStringLiteral("r%1.txt").arg(120 - k, 3, 10, QChar(u'0'))), {0}});
    fx.Run(files);
    TDiskSearchFilesForm* f = fx.Show();
    ASSERT_TRUE(f && QTest::qWaitForWindowExposed(f));
    TFoundFilesView* lv = f->DiskSearchFilesListView;
    QScrollBar* bar = lv->verticalScrollBar();
    ASSERT_EQ(lv->Count(), 120);
    const auto fileNos = [&](const std::vector<int>& Rows) { return fileNosOf(Rows, f); };
    // A freshly loaded range: the first row current, nothing selected, the list at its top, the
    // current row marked across the whole line, and the rows in the file's order.
    const auto fresh = [&](const char* When, int Count, int FirstNo) {
        ASSERT_EQ(lv->Count(), Count) << When;
        EXPECT_EQ(lv->ItemIndex(), 0) << When;
        EXPECT_TRUE(lv->SelectedRows().empty()) << When;
        EXPECT_EQ(bar->value(), 0) << When;
        EXPECT_TRUE(lv->allColumnsShowFocus()) << When;
        EXPECT_EQ(f->SortLabel->text(), U("▼ No")) << When;
        for (int r = 0; r < Count; ++r)
            ASSERT_EQ(f->Column(r, 1), QString::number(FirstNo + r)) << When << ", row " << r;
    };
    const auto atEnd = [&](const char* When) {
        lv->setFocus();
        QTest::keyClick(lv, Qt::Key_End);
        EXPECT_EQ(lv->ItemIndex(), lv->Count() - 1) << When;
        EXPECT_EQ(fileNos(lv->SelectedRows()), QStringList{f->Column(lv->Count() - 1, 1)}) << When;
        EXPECT_GT(bar->value(), 0) << When;
        const QRect last = lv->RowRect(lv->Count() - 1);
        EXPECT_TRUE(last.top() >= 0 && last.bottom() < lv->viewport()->height()) << When;
    };
    fresh("shown", 120, 1);
    lv->setFocus();
    QTest::keyClick(lv, Qt::Key_Down);
    EXPECT_EQ(lv->ItemIndex(), 1);
    EXPECT_EQ(fileNos(lv->SelectedRows()), QStringList{U("2")});
    atEnd("shown");

    // Files 41 to 100 read by the button while the list is scrolled to its end.
    f->BeginEdit->selectAll();
    QTest::keyClicks(f->BeginEdit, U("41"));
    f->ShowCountEdit->selectAll();
    QTest::keyClicks(f->ShowCountEdit, U("60"));
    QTest::keyClick(f->ShowCountEdit, Qt::Key_Return);
    QTest::mouseClick(f->ReadBtn, Qt::LeftButton);
    fresh("read", 60, 41);
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, FoundFilesFixture::RowPoint(f, 2));
    QTest::keyClick(lv, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(lv->ItemIndex(), 3);
    EXPECT_EQ(fileNos(lv->SelectedRows()), QStringList({U("43"), U("44")}));

    // Sorting by the file name: the current row and the selection stay with their files.
    QHeaderView* header = lv->header();
    const int nameColumn = f->SF_ItemOrders[6];
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(nameColumn) + header->sectionSize(nameColumn) / 2,
                             header->height() / 2));
    // "▼" stands for rising values down the list, as "▼ No" does for a fresh range.
    const bool ascending = f->SortLabel->text().startsWith(U("▼"));
    for (int r = 1; r < 60; ++r)
        ASSERT_EQ(f->Column(r - 1, 6) < f->Column(r, 6), ascending) << "row " << r;
    EXPECT_EQ(f->Column(0, 1), ascending ? U("100") : U("41"));
    EXPECT_EQ(f->Column(lv->ItemIndex(), 1), U("44"));
    EXPECT_EQ(fileNos(lv->SelectedRows()), QStringList({U("43"), U("44")}));
    atEnd("sorted");

    // A range as long as the one shown (Next and Read: files 61 to 120) refills the sorted rows.
    QTest::mouseClick(f->NextBtn, Qt::LeftButton);
    QTest::mouseClick(f->ReadBtn, Qt::LeftButton);
    fresh("next after sorting", 60, 61);
    atEnd("next after sorting");

    // Loaded again while the list keeps the focus at its top: the rows in sight are all drawn
    // again, not only the current one.
    QTest::keyClick(lv, Qt::Key_Home);
    QCoreApplication::processEvents();
    PaintSpy spy(lv->viewport());
    f->LoadSearchFileInfo(TDiskSearchFilesForm::GetFileName_SearchFileList(0), 60, 61);
    QCoreApplication::processEvents();
    fresh("read at the top", 60, 61);
    const QRect sixth = lv->RowRect(5).intersected(lv->viewport()->rect());
    ASSERT_FALSE(sixth.isEmpty());
    EXPECT_TRUE(spy.Painted.contains(sixth)) << "rows below the current one keep the old range's drawing";

    // A text set on a cell (as the marks and renumbering do) does not outlive the next load.
    lv->Model()->SetText(2, f->SF_ItemOrders[1], U("x"));
    QTest::mouseClick(f->PrevBtn, Qt::LeftButton);
    QTest::mouseClick(f->ReadBtn, Qt::LeftButton);
    fresh("read after a text was set", 60, 1);

    // A range loaded while the window is hidden shows the same way when the window comes back: one
    // as long as the range shown, then a shorter one.
    for (const auto& [When, Count, FirstNo] : {std::tuple{"same length loaded hidden", 60, 21},
                                               std::tuple{"loaded hidden", 30, 91}}) {
        f->hide();
        f->LoadSearchFileInfo(TDiskSearchFilesForm::GetFileName_SearchFileList(0), Count, FirstNo);
        f = fx.Show();
        ASSERT_TRUE(f && QTest::qWaitForWindowExposed(f));
        fresh(When, Count, FirstNo);
        atEnd(When);
    }
    QTest::keyClick(lv, Qt::Key_Home);
    EXPECT_EQ(lv->ItemIndex(), 0);
    EXPECT_EQ(bar->value(), 0);

    // Ranges of another length in the showing window, each after the rows were sorted by name and
    // two of them selected: the list holds the new range's rows and no other, in the file's order,
    // and a column width the user dragged stays. A cell given a text first makes its row anew.
    const auto readRange = [&](int Begin, int Count) {
        f->BeginEdit->selectAll();
        QTest::keyClicks(f->BeginEdit, QString::number(Begin));
        f->ShowCountEdit->selectAll();
        QTest::keyClicks(f->ShowCountEdit, QString::number(Count));
        QTest::keyClick(f->ShowCountEdit, Qt::Key_Return);
        QTest::mouseClick(f->ReadBtn, Qt::LeftButton);
    };
    const auto sortAndSelect = [&](const char* When) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(nameColumn) + header->sectionSize(nameColumn) / 2,
                                 header->height() / 2));
        ASSERT_NE(f->SortLabel->text(), U("▼ No")) << When;
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, FoundFilesFixture::RowPoint(f, 1));
        QTest::keyClick(lv, Qt::Key_Down, Qt::ShiftModifier);
        ASSERT_EQ(lv->SelectedRows().size(), 2u) << When;
    };
    const int edge = header->sectionViewportPosition(nameColumn) + header->sectionSize(nameColumn) - 1;
    const int widthBefore = header->sectionSize(nameColumn);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, header->height() / 2));
    QTest::mouseMove(header->viewport(), QPoint(edge + 40, header->height() / 2));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 40, header->height() / 2));
    const int width = header->sectionSize(nameColumn);
    ASSERT_GT(width, widthBefore);
    for (const auto& [When, Begin, Count, SetText] :
         {std::tuple{"shorter after sorting", 11, 25, false}, std::tuple{"longer after sorting", 31, 80, false},
          std::tuple{"shorter after a text was set", 2, 50, true},
          std::tuple{"longer after a text was set", 41, 70, true}}) {
        sortAndSelect(When);
        if (SetText) lv->Model()->SetText(2, f->SF_ItemOrders[1], U("x"));
        readRange(Begin, Count);
        fresh(When, Count, Begin);
        EXPECT_EQ(header->sectionSize(nameColumn), width) << When;
        for (int r : {0, Count - 1})
            EXPECT_EQ(f->RowFileName(r), testsupport::PathInHome(QStringLiteral("docs/r%1.txt")
                                                                     .arg(120 - (Begin + r), 3, 10, QChar(u'0'))))
                << When << ", row " << r;
        atEnd(When);
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, FoundFilesFixture::RowPoint(f, lv->Count() - 2));
        QTest::keyClick(lv, Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(fileNos(lv->SelectedRows()),
                  QStringList({QString::number(Begin + Count - 2), QString::number(Begin + Count - 1)}))
            << When;
    }
}

// The rows are as high as the style makes a row of the list's font holding kana and kanji, at any
// font size, a column fitted to its texts takes the width the style gives them, and the header is
// as high as the style makes it.
TEST(FoundFiles, RowHeightAndFittedWidthsAreTheStyles) {
    FoundFilesFixture fx;
    fx.Run({{fx.Doc(U("文書あア.txt")), {0}}, {fx.Doc(U("b.txt")), {1}}});
    TDiskSearchFilesForm* f = fx.Show();
    ASSERT_TRUE(f && QTest::qWaitForWindowExposed(f));
    TFoundFilesView* lv = f->DiskSearchFilesListView;
    ASSERT_EQ(lv->Count(), 2);
    QAbstractItemDelegate* own = lv->itemDelegate();
    QStyledItemDelegate plain;
    const int nameColumn = f->SF_ItemOrders[6];
    // The row height and the fitted name column with the list's delegate and with the style's own.
    const auto measure = [&](QAbstractItemDelegate* D) {
        lv->setItemDelegate(D);
        const int height = lv->RowRect(0).height();
        lv->resizeColumnToContents(nameColumn);
        return std::pair{height, lv->columnWidth(nameColumn)};
    };
    for (int grow : {0, 9}) {
        if (grow) {
            QFont font = lv->font();
            font.setPointSize(font.pointSize() + grow);
            lv->setFont(font);
        }
        const auto mine = measure(own);
        const auto style = measure(&plain);
        lv->setItemDelegate(own);
        EXPECT_GT(mine.first, 0) << grow;
        EXPECT_EQ(mine, style) << "font grown by " << grow;
        EXPECT_EQ(lv->RowRect(1).top(), lv->RowRect(0).bottom() + 1) << grow;
        // The header is as high as a header of the same captions and font measures itself.
        QHeaderView plainHeader(Qt::Horizontal);
        plainHeader.setModel(lv->model());
        plainHeader.setFont(lv->header()->font());
        EXPECT_EQ(lv->header()->sizeHint().height(), plainHeader.sizeHint().height()) << grow;
    }
}

TEST(FoundFiles, RowMenuEnablesTheNameCopyForACurrentRowAndSelectAllForRows) {
    FoundFilesFixture fx;
    fx.Run({{fx.Doc(QStringLiteral("a.txt")), {0}}, {fx.Doc(QStringLiteral("b.txt")), {1}}});
    TDiskSearchFilesForm* f = fx.Show();
    ASSERT_TRUE(f);
    TFoundFilesView* lv = f->DiskSearchFilesListView;
    ASSERT_EQ(lv->Count(), 2);
    // {name copy, select all} as a right click over the rows shows them.
    const auto shown = [&] {
        const QPoint at(20, lv->viewport()->height() - 4);
        QContextMenuEvent ev(QContextMenuEvent::Mouse, at, lv->viewport()->mapToGlobal(at));
        QApplication::sendEvent(lv->viewport(), &ev);
        const std::pair<bool, bool> on{fx.Item(f, "CopyFileNamePopItem")->isEnabled(),
                                       fx.Item(f, "SelectAllPopItem")->isEnabled()};
        f->DiskSearchFilesPopupMenu->hide();
        return on;
    };
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, FoundFilesFixture::RowPoint(f, 1));
    EXPECT_EQ(shown(), std::make_pair(true, true)) << "a current row";
    lv->setCurrentIndex(QModelIndex());
    EXPECT_EQ(shown(), std::make_pair(false, true)) << "rows, none current";
    lv->Model()->RemoveFrom(0);
    ASSERT_EQ(lv->Count(), 0);
    EXPECT_EQ(shown(), std::make_pair(false, false)) << "no rows";
}

// The column dialog names the column of lines examined "改行数", as the list's column settings do,
// while the list shows it as "検索行数" until then.
TEST(FoundFiles, TheColumnDialogGivesTheLinesColumnItsSettingsCaption) {
    FoundFilesFixture fx;
    fx.Run({{fx.Doc(QStringLiteral("a.txt")), {0}}});
    TDiskSearchFilesForm* f = fx.Show();
    ASSERT_TRUE(f);
    TFoundFilesView* lv = f->DiskSearchFilesListView;
    EXPECT_EQ(lv->Caption(f->SF_ItemOrders[10]), U("検索行数"));
    const QString lines = f->Column(0, 10);
    TListViewItemsForm d;
    d.ObjectView = lv;
    d.ObjectShowColumnCount = TDiskSearchFilesForm::ShowColumnCount;
    d.ObjectColumnInfos = &f->SF_ColumnInfos;
    d.ObjectItemOrders = f->SF_ItemOrders;
    d.SetInit();
    QStringList listed;
    for (int r = 0; r < d.ItemOrderListView->Count(); ++r) listed << d.ItemOrderListView->Item(r)->text(1);
    EXPECT_TRUE(listed.contains(U("改行数"))) << listed.join(u' ').toStdString();
    EXPECT_FALSE(listed.contains(U("検索行数")));
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    EXPECT_EQ(lv->Caption(f->SF_ItemOrders[10]), U("改行数"));
    EXPECT_EQ(f->Column(0, 10), lines) << "the column keeps its texts";
}

// The viewer of a listed file keeps the size it closed with for the next file viewed from the list.
TEST(FoundFiles, TheFileViewerOfTheListKeepsItsSize) {
    FoundFilesFixture fx;
    fx.Run({{fx.Doc(QStringLiteral("a.txt")), {0}}, {fx.Doc(QStringLiteral("b.txt")), {1}}});
    TDiskSearchFilesForm* f = fx.Show();
    ASSERT_TRUE(f);
    const auto view = [&](int Row) {
        f->DiskSearchFilesListView->SetItemIndex(Row);
        QTest::mouseClick(f->ViewFileBtn, Qt::LeftButton);
        return FileViewerDatas().FileViewerForm;
    };
    TFileViewerForm* viewer = view(0);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->ViewFileName, f->RowFileName(0));
    EXPECT_EQ(viewer->ViewFileType, vfDSL_ViewFile);
    viewer->resize(590, 321);
    viewer->close();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(FileViewerDatas().FileViewerForm, nullptr);
    viewer = view(1);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->ViewFileName, f->RowFileName(1));
    EXPECT_EQ(viewer->size(), QSize(590, 321));
    viewer->close();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// A right click on the column header shows the header group, one on the first row the row group.
TEST(FoundFiles, TheHeaderAndTheFirstRowEachShowTheirOwnMenuGroup) {
    FoundFilesFixture fx;
    fx.Run({{fx.Doc(QStringLiteral("a.txt")), {0}}, {fx.Doc(QStringLiteral("b.txt")), {1}}});
    TDiskSearchFilesForm* f = fx.Show();
    ASSERT_TRUE(f && QTest::qWaitForWindowExposed(f));
    TFoundFilesView* lv = f->DiskSearchFilesListView;
    QMenu* menu = f->DiskSearchFilesPopupMenu;
    const struct {
        const char* Where;
        QWidget* Widget;
        QPoint At;
        const char* Shown;
        const char* Hidden;
    } cases[] = {
        {"header", lv->header()->viewport(), QPoint(30, lv->header()->height() / 2), "ShowListItemPopItem",
         "JumpSearchFilePopItem"},
        {"first row", lv->viewport(), FoundFilesFixture::RowPoint(f, 0), "JumpSearchFilePopItem", "ShowListItemPopItem"},
        {"below the rows", lv->viewport(), QPoint(30, lv->viewport()->height() - 4), "JumpSearchFilePopItem",
         "ShowListItemPopItem"},
    };
    for (const auto& c : cases) {
        const QStringList shown = PopupItems(menu, c.Widget, c.At);
        EXPECT_TRUE(menu->isVisible()) << c.Where;
        EXPECT_TRUE(shown.contains(QString::fromLatin1(c.Shown))) << c.Where;
        EXPECT_FALSE(shown.contains(QString::fromLatin1(c.Hidden))) << c.Where;
        menu->hide();
    }
}
