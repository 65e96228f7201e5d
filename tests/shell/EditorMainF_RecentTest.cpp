// Opening files again: a document closed in this run reopens from the recent-files window by a double
// click on its row, through the open dialog filled with its values; a row whose file is gone says so
// and opens nothing. The window's row numbers after a delete, a number move and a reopen, and the
// rows it writes back when it closes.
#include "fileio/OpenSameFileF.h"
#include "ModalTestUtil.h"
#include "../documents/DocumentWindowFixture.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_IniFiles.h"
#include "shell/Regis_Dlgs.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewLayout.h"
#include "tools/ListViewTimesF.h"
#include "tools/RecentFilesF.h"
#include "workfolders/WorkFilerF.h"

#include <QDateTime>
#include <algorithm>
#include <QAction>
#include <QFile>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QLabel>
#include <QPushButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QTreeWidget>

using namespace testsupport;

namespace {

// The recent-files window's row showing File; null when none.
QTreeWidgetItem* RowOf(QTreeWidget* List, const QString& File) {
    for (int i = 0; i < List->topLevelItemCount(); ++i)
        if (List->topLevelItem(i)->text(9) == File) return List->topLevelItem(i);
    return nullptr;
}

void DoubleClick(QTreeWidget* List, QTreeWidgetItem* Item) {
    const QRect r = List->visualItemRect(Item);
    QTest::mouseClick(List->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseDClick(List->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

QTreeWidget* ShownList(TEditorMainForm& Main) {
    Main.OpenRecentFiles();
    TRecentFilesForm* form = ToolFormsDatas().RecentFilesForm;
    if (form && form->Window) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form->Window));
    }
    return form && form->Window ? form->Window->findChild<QTreeWidget*>(QStringLiteral("RecentFilesListView"))
                                : nullptr;
}

} // namespace

TEST(RecentFiles, ADoubleClickReopensAClosedDocument) {
    DocumentWindowFixture f;
    const QString file = PathInHome(QStringLiteral("docs/r.txt"));
    ASSERT_TRUE(f.Open(QStringLiteral("docs/r.txt")));
    ASSERT_TRUE(f.main.CloseFile(file));
    ASSERT_EQ(f.main.GetChildFormFrom(file), nullptr);
    WriteFile(file, "again");

    QTreeWidget* list = ShownList(f.main);
    ASSERT_TRUE(list);
    QTreeWidgetItem* row = RowOf(list, file);
    ASSERT_TRUE(row);
    // The closed document kept its work files: OK asks the same-file question, whose remembered
    // method opens them.
    ModalScript script({{QStringLiteral("File_OpenForm"),
                         [](QWidget* w) {
                             QTimer::singleShot(0, [w] {
                                 QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("OkBtn")),
                                                   Qt::LeftButton);
                             });
                         }},
                        {QStringLiteral("OpenSameFileForm"),
                         [](QWidget* w) { static_cast<TOpenSameFileForm*>(w)->Exec(); }}});
    DoubleClick(list, row);
    EXPECT_TRUE(script.Done()) << f.responder.LastText().toStdString();
    TChildEditorForm* w = f.main.GetChildFormFrom(file);
    ASSERT_TRUE(w);
    EXPECT_FALSE(MirezaDatas().AppWorking);
    if (ToolFormsDatas().RecentFilesForm->Window) ToolFormsDatas().RecentFilesForm->Window->close();
}

TEST(RecentFiles, ARowWhoseFileIsGoneOpensNothing) {
    DocumentWindowFixture f;
    const QString file = PathInHome(QStringLiteral("docs/gone.txt"));
    ASSERT_TRUE(f.Open(QStringLiteral("docs/gone.txt")));
    ASSERT_TRUE(f.main.CloseFile(file));
    QFile::remove(file);
    // The list's own rebuild after the close comes first; the emptied list stands for no work folder.
    QCoreApplication::processEvents();
    WorkFilerDatas().WorkFilerForm->WorkFileListView.clear();

    QTreeWidget* list = ShownList(f.main);
    ASSERT_TRUE(list);
    QTreeWidgetItem* row = RowOf(list, file);
    ASSERT_TRUE(row);
    DoubleClick(list, row);
    EXPECT_TRUE(f.responder.LastText().contains(
        QStringLiteral("は外部ファイルもワークファイルフォルダもありません。")))
        << f.responder.LastText().toStdString();
    EXPECT_EQ(f.main.GetChildFormFrom(file), nullptr);
    if (ToolFormsDatas().RecentFilesForm->Window) ToolFormsDatas().RecentFilesForm->Window->close();
}

namespace {

// Five rows numbered 1 to 5 in the list's order, of files f1 .. f5 (f1 the newest).
TRecentFilesForm FiveRows() {
    TRecentFilesForm form;
    for (int i = 1; i <= 5; ++i) {
        QStringList sub;
        for (int c = 0; c < TRecentFilesForm::ColumnCount; ++c)
            sub << QString();
        sub[8] = QStringLiteral("/nowhere/f%1.txt").arg(i);
        form.RecentFilesListView.push_back({QString::number(i), sub});
    }
    return form;
}

// The row numbers in the list's order.
QStringList Numbers(const TRecentFilesForm& Form) {
    QStringList n;
    for (const TListRow& row : Form.RecentFilesListView)
        n << row.Caption;
    return n;
}

} // namespace

TEST(RecentFiles, RowNumbersAfterDeleteMoveAndReopen) {
    // Deleting the row numbered 2 of five numbers the remaining rows 1 to 4.
    TRecentFilesForm form = FiveRows();
    form.DeleteRowRenumbering(1);
    EXPECT_EQ(Numbers(form), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(form.GetRecentFilesListViewIndex(QStringLiteral("/nowhere/f3.txt")), 1);
    EXPECT_EQ(form.GetRecentFilesListViewIndex(QStringLiteral("/nowhere/f2.txt")), -1);
    // File names compare exactly: capitals name another file.
    EXPECT_EQ(form.GetRecentFilesListViewIndex(QStringLiteral("/nowhere/F3.txt")), -1);

    // "Up" on number 1 and "Dn" on the highest number change nothing; otherwise two rows swap numbers.
    form = FiveRows();
    EXPECT_FALSE(form.MoveRowNumber(0, false));
    EXPECT_FALSE(form.MoveRowNumber(4, true));
    EXPECT_EQ(Numbers(form), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(form.MoveRowNumber(2, false));
    EXPECT_EQ(Numbers(form), (QStringList{"1", "3", "2", "4", "5"}));

    // A reopened row becomes number 1 and the rows numbered before it move down one place; the
    // open time is now, and a missing file has no size, no write time and the raw time "0".
    form = FiveRows();
    form.OpenItemIndexTop = true;
    form.ModifyOpenItemIndex(3);
    EXPECT_EQ(Numbers(form), (QStringList{"2", "3", "4", "1", "5"}));
    const TListRow& row = form.RecentFilesListView[3];
    EXPECT_FALSE(form.Column(row, 7).isEmpty());
    double raw = 0;
    ASSERT_TRUE(TextToFloat(form.Column(row, 11), raw));
    EXPECT_NEAR(raw, DateTimeFromQDateTime(QDateTime::currentDateTime()), 1.0 / 24 / 60);
    EXPECT_TRUE(form.Column(row, 6).isEmpty());
    EXPECT_TRUE(form.Column(row, 8).isEmpty());
    EXPECT_EQ(form.Column(row, 12), QStringLiteral("0"));
    // Without the option the numbers stay.
    form = FiveRows();
    form.OpenItemIndexTop = false;
    form.ModifyOpenItemIndex(3);
    EXPECT_EQ(Numbers(form), (QStringList{"1", "2", "3", "4", "5"}));
}

TEST(RecentFiles, DeleteKeyAsksRenumbersAndTheCloseWritesTheRowsBack) {
    DocumentWindowFixture f;
    QStringList files;
    for (int i = 1; i <= 5; ++i) {
        files << PathInHome(QStringLiteral("docs/d%1.txt").arg(i));
        WriteFile(files.back(), "x");
    }
    // d5 is added last, so it is the newest: row 1.
    for (int i = 0; i < 5; ++i)
        RegisAdd_RecentFiles({files[i], ccUTF8, 46000.0 + i});
    QTreeWidget* list = ShownList(f.main);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->topLevelItemCount(), 5);
    EXPECT_EQ(list->topLevelItem(0)->text(9), files[4]);
    EXPECT_TRUE(list->findChild<QPushButton*>(QStringLiteral("OpenFile_DirExtBtn")) ||
                list->window()->findChild<QPushButton*>(QStringLiteral("OpenFile_DirExtBtn")));

    // The question answered No keeps the row; Yes deletes it.
    list->setCurrentItem(list->topLevelItem(1));
    list->setFocus();
    f.responder.Answer({mrNo});
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("削除しますか？"));
    EXPECT_EQ(list->topLevelItemCount(), 5);
    f.responder.Answer({mrYes});
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_EQ(list->topLevelItemCount(), 4);
    QStringList numbers, shown;
    for (int i = 0; i < 4; ++i) {
        numbers << list->topLevelItem(i)->text(0);
        shown << list->topLevelItem(i)->text(9);
    }
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(shown, (QStringList{files[4], files[2], files[1], files[0]}));

    // "U" gives the current row the next lower number.
    list->setCurrentItem(list->topLevelItem(2));
    QTest::keyClick(list, Qt::Key_U);
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("2"));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("3"));

    // Closing writes the rows back: read again, d3 is gone and d2 comes before d3's old place.
    TRecentFilesForm* form = ToolFormsDatas().RecentFilesForm;
    QPointer<QWidget> window = form->Window;
    window->resize(750, 420);
    window->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }));
    form->RecentFilesListView.clear();
    RegisRead_RecentFiles();
    ASSERT_EQ(form->RecentFilesListView.size(), 4u);
    QStringList reread;
    for (const TListRow& row : form->RecentFilesListView)
        reread << form->Column(row, 9);
    EXPECT_EQ(reread, (QStringList{files[4], files[1], files[2], files[0]}));

    // Shown again, the window has the size it closed with.
    ASSERT_TRUE(ShownList(f.main));
    EXPECT_EQ(form->Window->size(), QSize(750, 420));
    form->Window->close();
}

TEST(RecentFiles, CommandsWithoutACurrentRowSayWhy) {
    DocumentWindowFixture f;
    QTreeWidget* list = ShownList(f.main);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->topLevelItemCount(), 0);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_A, Qt::Key_U}) {
        f.responder.Shown.clear();
        QTest::keyClick(list, key);
        EXPECT_EQ(f.responder.LastText(),
                  QStringLiteral("最近開いたファイルリストで対象となる行が選択されていません。"))
            << key;
    }
    ToolFormsDatas().RecentFilesForm->Window->close();
}

TEST(RecentFiles, MoreThan1024RowsWarnOnceWhenShownFromTheMenu) {
    DocumentWindowFixture f;
    struct Restore {
        ~Restore() { CommonOptionDatas().RecentFileListNum = 128; }
    } restore;
    CommonOptionDatas().RecentFileListNum = 2000;
    for (int i = 0; i < 1025; ++i)
        RegisAdd_RecentFiles({PathInHome(QStringLiteral("many/%1.txt").arg(i)), ccUTF8, 46000.0 + i});
    const auto warnings = [&] {
        return std::count_if(
            f.responder.Shown.begin(), f.responder.Shown.end(), [](const TMessageRequest& r) {
                return r.Text.contains(
                    QStringLiteral("「最近開いたファイルリスト」の項目数が 1,024 個を超えています。"));
            });
    };
    QTreeWidget* list = ShownList(f.main);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->topLevelItemCount(), 1025);
    EXPECT_EQ(warnings(), 1);
    // Asked again while it shows, the window comes forward without another warning.
    f.main.OpenRecentFiles();
    EXPECT_EQ(warnings(), 1);
    ToolFormsDatas().RecentFilesForm->Window->close();
}

TEST(RecentFiles, AHeaderClickSortsByTheColumnsValueAndTurnsTheOrderOver) {
    DocumentWindowFixture f;
    // Eleven rows: as text "10" and "11" would sort before "2".
    for (int i = 0; i < 11; ++i)
        RegisAdd_RecentFiles(
            {PathInHome(QStringLiteral("s/%1.txt").arg(QChar(u'a' + (i * 7) % 11))), ccUTF8, 46000.0 + i});
    QTreeWidget* list = ShownList(f.main);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->topLevelItemCount(), 11);
    auto* label = list->window()->findChild<QLabel*>(QStringLiteral("SortLabel"));
    ASSERT_TRUE(label);
    const auto column = [&](int Column) {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(Column);
        return texts;
    };
    const auto click = [&](int Column) {
        QHeaderView* header = list->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(Column) + 5, header->height() / 2));
    };
    list->setCurrentItem(list->topLevelItem(0));
    const QString current = list->currentItem()->text(9);
    click(2);
    EXPECT_EQ(label->text(), QStringLiteral("▲ ファイル名"));
    QStringList names = column(2), sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(list->currentItem()->text(9), current); // the current row stays current
    click(2);
    EXPECT_EQ(label->text(), QStringLiteral("▼ ファイル名"));
    std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(column(2), sorted);
    click(0);
    const QStringList numbers = column(0);
    EXPECT_EQ(numbers.first(), QStringLiteral("1"));
    EXPECT_EQ(numbers.last(), QStringLiteral("11"));

    // Sorted by name and numbered again after the question, the numbers follow the shown order;
    // No leaves them.
    click(2);
    QAction* renumber = list->window()->findChild<QAction*>(QStringLiteral("M1_RenumberPopItem"));
    const QStringList byName = column(0);
    QStringList expected;
    for (int i = 1; i <= 11; ++i)
        expected << QString::number(i);
    ASSERT_NE(byName, expected);
    f.responder.Answer({mrNo});
    renumber->trigger();
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("「No」振り直し\r\n\r\n　実行しますか ?"));
    EXPECT_EQ(column(0), byName);
    f.responder.Answer({mrYes});
    renumber->trigger();
    EXPECT_EQ(column(0), expected);
    EXPECT_EQ(label->text(), QStringLiteral("▼ No"));
    names = column(2);
    sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    // The rows keep their new numbers back into the window.
    QPointer<QWidget> window = ToolFormsDatas().RecentFilesForm->Window;
    window->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }));
    list = ShownList(f.main);
    ASSERT_TRUE(list);
    QStringList shown;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        shown << list->topLevelItem(i)->text(0) + QLatin1Char(' ') + list->topLevelItem(i)->text(2);
    QStringList kept;
    for (int i = 0; i < 11; ++i)
        kept << expected[i] + QLatin1Char(' ') + names[i];
    std::sort(shown.begin(), shown.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(shown, kept);
    ToolFormsDatas().RecentFilesForm->Window->close();
}

TEST(RecentFiles, CtrlDeleteRemovesTheSelectedRowsAndRenumbers) {
    DocumentWindowFixture f;
    for (int i = 1; i <= 5; ++i)
        RegisAdd_RecentFiles({PathInHome(QStringLiteral("sel/%1.txt").arg(i)), ccUTF8, 46000.0 + i});
    QTreeWidget* list = ShownList(f.main);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->topLevelItemCount(), 5);
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(1));
    list->topLevelItem(1)->setSelected(true);
    list->topLevelItem(3)->setSelected(true);
    f.responder.Answer({mrYes});
    QTest::keyClick(list, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_GE(f.responder.Shown.size(), 2u);
    EXPECT_EQ(f.responder.Shown[f.responder.Shown.size() - 2].Text, QStringLiteral("選択行を削除しますか？"));
    EXPECT_EQ(f.responder.LastText(), QStringLiteral("「選択削除」は終了しました。"));
    ASSERT_EQ(list->topLevelItemCount(), 3);
    QStringList numbers, names;
    for (int i = 0; i < 3; ++i) {
        numbers << list->topLevelItem(i)->text(0);
        names << list->topLevelItem(i)->text(2);
    }
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(names, (QStringList{"5.txt", "3.txt", "1.txt"}));
    ToolFormsDatas().RecentFilesForm->Window->close();
}

TEST(RecentFiles, TheColumnLayoutComesFromItsFileAndGoesBackOnClose) {
    DocumentWindowFixture f;
    MirezaDatas().AppDataDir = PathInHome(QStringLiteral("appdata"));
    QDir().mkpath(MirezaDatas().AppDataDir);
    const QString file = ListViewLayoutPath(QStringLiteral("RecentFiles.mzd"));
    // A layout that shows the folder before the file name, with its own widths.
    TListViewLayout layout;
    const QStringList captions = {QStringLiteral("No"),       QStringLiteral("App"),
                                  QStringLiteral("フォルダ"), QStringLiteral("ファイル名"),
                                  QStringLiteral("種類"),     QStringLiteral("文字コード"),
                                  QStringLiteral("サイズ"),   QStringLiteral("開いた日時"),
                                  QStringLiteral("更新日時"), QStringLiteral("フルパス名")};
    layout.ItemOrders = {0, 1, 3, 2, 4, 5, 6, 7, 8, 9};
    for (int c = 0; c < 10; ++c)
        layout.Columns.push_back({captions[c], 0, 60 + c});
    layout.YearTypes = {0, 0};
    layout.HourTypes = {1, 1};
    WriteListViewLayoutFile(file, layout);
    const QString doc = PathInHome(QStringLiteral("lay/one.txt"));
    RegisAdd_RecentFiles({doc, ccUTF8, 46000.0});
    RegisAdd_RecentFiles({PathInHome(QStringLiteral("lay/two.txt")), ccUTF8, 46001.0});
    QTreeWidget* list = ShownList(f.main);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("フォルダ"));
    EXPECT_EQ(list->headerItem()->text(3), QStringLiteral("ファイル名"));
    QTreeWidgetItem* row = RowOf(list, doc);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(2), PathInHome(QStringLiteral("lay/")));
    EXPECT_EQ(row->text(3), QStringLiteral("one.txt"));
    // The list's first fill shows the number order; the first click on "No" then sorts upwards.
    auto* label = list->window()->findChild<QLabel*>(QStringLiteral("SortLabel"));
    EXPECT_EQ(label->text(), QStringLiteral("▼ No"));
    QHeaderView* header = list->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    EXPECT_EQ(label->text(), QStringLiteral("▲ No"));
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("1"));
    // A width changed in the list is in the file after the close, with the order.
    list->setColumnWidth(4, 77);
    ToolFormsDatas().RecentFilesForm->Window->close();
    TListViewLayout back;
    ASSERT_TRUE(ReadListViewLayoutFile(file, 10, 2, back));
    EXPECT_EQ(back.ItemOrders, layout.ItemOrders);
    EXPECT_EQ(back.Columns[4].Width, 77);
    EXPECT_EQ(back.Columns[2].Caption, QStringLiteral("フォルダ"));
}

TEST(RecentFiles, DraggedRowsKeepTheirNumbers) {
    DocumentWindowFixture f;
    for (const char* n : {"a", "b", "c"})
        RegisAdd_RecentFiles(
            {PathInHome(QStringLiteral("drag/%1.txt").arg(QLatin1String(n))), ccUTF8, 46000.0});
    QTreeWidget* list = ShownList(f.main);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const auto rows = [&] {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(0) + u':' +
                         QFileInfo(list->topLevelItem(i)->text(9)).baseName();
        return texts.join(u' ');
    };
    const QString before = rows();
    list->clearSelection();
    list->setCurrentItem(list->topLevelItem(2));
    list->topLevelItem(2)->setSelected(true);
    const QString moved = before.split(u' ').last();
    QMimeData data;
    data.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray("x"));
    const QPoint at(10, list->visualItemRect(list->topLevelItem(1)).center().y());
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    QObject& watcher = *list->window();
    watcher.eventFilter(list->viewport(), &drop);
    EXPECT_EQ(rows(), moved + u' ' + before.section(u' ', 0, 1));
    // The window's rows follow: a refill shows the same order.
    TRecentFilesForm* form = ToolFormsDatas().RecentFilesForm;
    form->ShowRows();
    EXPECT_EQ(rows(), moved + u' ' + before.section(u' ', 0, 1));
    form->Window->close();
}

// The column and time-format dialogs of the header's pop-up change what the window keeps, not only
// the cells on show: a sort, which rebuilds the rows from the window's own copy, keeps the change.
TEST(RecentFiles, TheColumnAndTimeDialogsLastBeyondTheNextSort) {
    DocumentWindowFixture f;
    const QString doc = PathInHome(QStringLiteral("keep/one.txt"));
    RegisAdd_RecentFiles({doc, ccUTF8, 46000.5});
    RegisAdd_RecentFiles({PathInHome(QStringLiteral("keep/two.txt")), ccUTF8, 46001.25});
    QTreeWidget* list = ShownList(f.main);
    ASSERT_TRUE(list);
    QWidget* window = list->window();
    QHeaderView* header = list->header();
    const auto sortByNo = [&] {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    };
    const auto column = [&](const QString& Caption) {
        for (int c = 0; c < list->columnCount(); ++c)
            if (list->headerItem()->text(c) == Caption) return c;
        return -1;
    };

    // 時間表示: the open time without its date, with seconds.
    window->findChild<QAction*>(QStringLiteral("ShowTimesPopItem"))->trigger();
    TListViewTimesForm* times = ListViewTimesDatas().ListViewTimesForm;
    ASSERT_TRUE(times);
    QTreeWidgetItem* openRow = times->TimeItemListView->topLevelItem(0);
    ASSERT_EQ(openRow->text(1), QStringLiteral("開いた日時"));
    times->TimeItemListView->setCurrentItem(openRow);
    openRow->setCheckState(0, Qt::Checked);
    QTest::mouseClick(times->YearButtons->button(3), Qt::LeftButton);
    QTest::mouseClick(times->HourButtons->button(0), Qt::LeftButton);
    QTest::mouseClick(times->OkBtn, Qt::LeftButton);
    const int opened = column(QStringLiteral("開いた日時"));
    ASSERT_GE(opened, 0);
    EXPECT_EQ(RowOf(list, doc)->text(opened), QStringLiteral("12:00:00"));
    sortByNo();
    ASSERT_TRUE(RowOf(list, doc));
    EXPECT_EQ(RowOf(list, doc)->text(opened), QStringLiteral("12:00:00"));
    times->close();

    // 項目表示: the folder moved before the file name.
    window->findChild<QAction*>(QStringLiteral("ShowItemsPopItem"))->trigger();
    TListViewItemsForm* items = ListViewItemsDatas().ListViewItemsForm;
    ASSERT_TRUE(items);
    int folderRow = -1;
    for (int r = 0; r < items->ItemOrderListView->Count(); ++r)
        if (items->ItemOrderListView->Item(r)->text(1) == QStringLiteral("フォルダ")) folderRow = r;
    ASSERT_GT(folderRow, 0);
    items->ItemOrderListView->SetItemIndex(folderRow);
    QTest::mouseClick(items->UpBtn, Qt::LeftButton);
    QTest::mouseClick(items->OkBtn, Qt::LeftButton);
    const int folder = column(QStringLiteral("フォルダ")), name = column(QStringLiteral("ファイル名"));
    ASSERT_LT(folder, name);
    sortByNo();
    QTreeWidgetItem* row = RowOf(list, doc);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(folder), PathInHome(QStringLiteral("keep/")));
    EXPECT_EQ(row->text(name), QStringLiteral("one.txt"));
    EXPECT_EQ(row->text(opened), QStringLiteral("12:00:00"));
    items->close();
    ToolFormsDatas().RecentFilesForm->Window->close();
}

namespace {

// The full paths of the registry's recent list, newest first.
QStringList StoredRecentFiles() {
    TRecentFilesForm* form = ToolFormsDatas().RecentFilesForm;
    const std::vector<TListRow> shown = form->RecentFilesListView;
    RegisRead_RecentFiles();
    QStringList files;
    for (const TListRow& row : form->RecentFilesListView)
        files << form->Column(row, 9);
    form->RecentFilesListView = shown;
    return files;
}

// Files a to d of folder Dir of the test's home in the recent list, d the newest.
QStringList SeedFourRecentFiles(const QString& Dir = QStringLiteral("docs")) {
    QStringList files;
    for (const char* n : {"a", "b", "c", "d"}) {
        files << PathInHome(QStringLiteral("%1/%2.txt").arg(Dir, QLatin1String(n)));
        WriteFile(files.back(), "x");
        RegisAdd_RecentFiles({files.back(), ccUTF8, 46000.0 + files.size()});
    }
    return files;
}

} // namespace

// A document opened otherwise while the window shows closes the window first, so that the rows the
// window writes back do not drop the new file from the list.
TEST(RecentFiles, AFileOpenedWhileTheWindowShowsStaysInTheList) {
    DocumentWindowFixture f;
    const QStringList files = SeedFourRecentFiles();
    ASSERT_TRUE(ShownList(f.main));
    QPointer<QWidget> window = ToolFormsDatas().RecentFilesForm->Window;
    ASSERT_TRUE(f.Open(QStringLiteral("docs/e.txt"), "e"));
    EXPECT_TRUE(!window || !window->isVisible());
    if (window) window->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }));
    EXPECT_EQ(StoredRecentFiles().join(u'|').toStdString(),
              QStringList({PathInHome(QStringLiteral("docs/e.txt")), files[3], files[2], files[1], files[0]})
                  .join(u'|')
                  .toStdString());
}

// A row opened from the window that closes at once becomes number 1 only when the window numbers
// opened rows first.
TEST(RecentFiles, ARowOpenedFromTheWindowKeepsItsNumberUnlessTheOptionSaysFirst) {
    for (const bool toTop : {false, true}) {
        SCOPED_TRACE(toTop ? "to the top" : "keeps its number");
        DocumentWindowFixture f;
        const QStringList files = SeedFourRecentFiles(toTop ? QStringLiteral("top") : QStringLiteral("keep"));
        QTreeWidget* list = ShownList(f.main);
        ASSERT_TRUE(list);
        QPointer<QWidget> window = ToolFormsDatas().RecentFilesForm->Window;
        auto* top = window->findChild<QAction*>(QStringLiteral("OpenItemIndexToTopPopItem"));
        auto* quit = window->findChild<QAction*>(QStringLiteral("SelectQuitPopItem"));
        ASSERT_TRUE(top && quit);
        // A click on an item turns its tick over.
        top->setChecked(!toTop);
        top->trigger();
        quit->setChecked(false);
        quit->trigger();
        ASSERT_EQ(ToolFormsDatas().RecentFilesForm->OpenItemIndexTop, toTop);
        ASSERT_TRUE(ToolFormsDatas().RecentFilesForm->SelectQuit);
        QTreeWidgetItem* row = RowOf(list, files[2]);
        ASSERT_TRUE(row);
        // The file has no work files: the read question is answered Yes, then the open dialog's OK.
        f.responder.Answer({mrYes});
        ModalScript script({{QStringLiteral("File_OpenForm"), [](QWidget* w) {
                                 QTimer::singleShot(0, [w] {
                                     QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("OkBtn")),
                                                       Qt::LeftButton);
                                 });
                             }}});
        DoubleClick(list, row);
        EXPECT_TRUE(script.Done()) << f.responder.LastText().toStdString();
        ASSERT_TRUE(f.main.GetChildFormFrom(files[2]));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }));
        const QStringList expected = toTop ? QStringList{files[2], files[3], files[1], files[0]}
                                           : QStringList{files[3], files[2], files[1], files[0]};
        EXPECT_EQ(StoredRecentFiles().mid(0, 4).join(u'|').toStdString(), expected.join(u'|').toStdString());
    }
}
