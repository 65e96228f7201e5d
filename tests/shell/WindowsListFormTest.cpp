// The window list: rows filled from document records, the bookmark count, look-ups by path and tab,
// and, over a main window with real documents driven with real keys and clicks, the current row
// following the tabs, bringing a window to the front (also to choose one), closing one, the strip's
// mode and buttons, dragging rows, the rows kept current by the document windows, and the settings,
// column layout and placement per show type that the list keeps between showings.
#include "tools/WindowsListF.h"

#include "shell/ClosingChangedFileF.h"
#include "ClosingFixture.h"
#include "ModalTestUtil.h"
#include "TestSupport.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_TimeStrs.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Regis.h"
#include "tools/ListViewLayout.h"
#include "foundation/Mireza_Datas.h"

#include <QAction>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

using namespace testsupport;
using F = TWindowsListForm;

namespace {

// Builds the expected text with the same two steps the cells are checked against: the full
// date-time text first, then the year and hour forms applied to it in place.
QString Shaped(double Value, uint8_t Year, uint8_t Hour) {
    QString s = DateTimeToStr(Value);
    SetTimeStr(s, Year, Hour);
    return s;
}

// Fixture over a main window with real documents. The list window is one shared object borrowed
// from WindowsListDatas(), never created or deleted here, so what one step sets on it lasts into
// the next. The base is built first, which is why w can be fetched in its initialiser.
struct WindowsList_ : ClosingFixture {
    TWindowsListForm* w = WindowsListDatas().WindowsListForm;

    WindowsList_() {
        // The data folder is pointed into the test's own home and created before any document is
        // opened.
        MirezaDatas().AppDataDir = PathInHome(QStringLiteral("appdata"));
        QDir().mkpath(MirezaDatas().AppDataDir);
    }
    // This body runs before the base is torn down, so the list is hidden while the main window
    // still exists.
    ~WindowsList_() {
        if (w) w->hide();
    }
    // Opens the list through the main window's own command and waits until it is active, since
    // focus and key input depend on that. A failed ASSERT leaves this helper only; the calling
    // test goes on.
    void Show() {
        main.WindowsListItemClick();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Looks the row up by the document's full path each time, because sorting, dragging and
    // closing change row indexes. The result is -1 when the list has no such row.
    int Row(const TChildEditorForm* C) const { return w->GetWindowsListIndex(C->ChildName); }
    QString Cell(const TChildEditorForm* C, int Field) const { return w->Cell(Row(C), Field); }
    // The old selection is cleared first so that no earlier row stays selected beside the new one.
    void MakeCurrent(const TChildEditorForm* C) {
        w->WindowsListView->clearSelection();
        w->WindowsListView->ItemIndex_Power(Row(C));
    }
    // The focus is set on each call, because an earlier step may have left it on the button strip.
    // Settle lets the effects of the key finish before the caller checks them.
    void Key(int K, Qt::KeyboardModifiers M = {}) {
        w->WindowsListView->setFocus();
        QTest::keyClick(w->WindowsListView, Qt::Key(K), M);
        Settle();
    }
    // Every row as "number:name", in the list's order.
    QString Rows() const {
        QStringList rows;
        for (int i = 0; i < w->RowCount(); ++i)
            rows.append(w->Cell(i, F::wfTab) + u':' +
                        QFileInfo(w->Cell(i, F::wfFullPath)).completeBaseName());
        return rows.join(u' ');
    }
    // Names each marked row, joined by spaces, so a mark left behind on another row makes the
    // comparison fail instead of going unseen.
    QString Marked() const {
        QStringList rows;
        for (int i = 0; i < w->RowCount(); ++i)
            if (!w->Cell(i, F::wfActive).isEmpty())
                rows.append(QFileInfo(w->Cell(i, F::wfFullPath)).completeBaseName());
        return rows.join(u' ');
    }
    // Needs at least one open document, since the active child is used without a check.
    QString Active() const { return QFileInfo(main.ActiveChildForm()->ChildName).completeBaseName(); }
    QAction* PopItem(const char* Name) const {
        return w->WindowsListPopupMenu->findChild<QAction*>(QString::fromLatin1(Name));
    }
};

} // namespace

// Uses a list window of its own with no main window behind it: filling rows depends on the record
// alone.
TEST(WindowsListRows, ARowShowsTheRecordItWasFilledFrom) {
    TWindowsListForm w;
    // The latest time's pair differs from the others: each date-time takes its own pair.
    w.WL_YearTypes = {0, 0, 1, 0};
    w.WL_HourTypes = {1, 1, 0, 1};
    // Makes sure the two pairs really produce different texts; if they did not, the checks on the
    // time cells would prove nothing.
    ASSERT_NE(Shaped(45001.75, 1, 0), Shaped(45001.75, 0, 1));
    TFileInfo i;
    i.FileName = PathInHome(QStringLiteral("dir/Name.txt"));
    // Both fields get the same code on purpose: the cells below word it differently,
    // "UTF-16LE(BOM)" in one column and "Unicode" in the other.
    i.C_Code = ccUTF16LE_BOM;
    i.WFC_Code = ccUTF16LE_BOM;
    i.CharsCount = 1234567;
    i.ReturnsCount = 0;
    i.LinesCount = 1;
    i.BoolInfo.Include(bfiWordWrap);
    i.BoolInfo.Include(bfiReadOnly);
    i.EditType = 2;
    i.FileCreateTime = 45000.25;
    i.LastAccessTime = 45001.75;
    // Spans are in milliseconds: 3723000 is 3600000 + 120000 + 3000, one hour, two minutes and
    // three seconds, which gives "1:02:03".
    i.AccessTimes = 3723000;
    i.ActiveTimes = 65000;
    i.Version = QStringLiteral("v1");
    w.AddWindowsList(i);
    ASSERT_EQ(w.RowCount(), 1);
    QString total, active;
    GetTimeStrFrom(total, 3723000);
    GetTimeStrFrom(active, 65000);
    // The number cell counts from 1. The extension is in capitals without its dot, the folder
    // keeps its closing separator, and counts are grouped by thousands. The two fields ending in A
    // hold the plain number as text, so the open time is "0" there although its visible cell is
    // blank.
    const std::pair<int, QString> cells[] = {
        {F::wfTab, QStringLiteral("1")},
        {F::wfActive, QString()},
        {F::wfFileName, QStringLiteral("Name")},
        {F::wfExt, QStringLiteral("TXT")},
        {F::wfC_Code, QStringLiteral("UTF-16LE(BOM)")},
        {F::wfWFC_Code, QStringLiteral("Unicode")},
        {F::wfChars, QStringLiteral("1,234,567")},
        {F::wfReturns, QStringLiteral("0")},
        {F::wfLines, QStringLiteral("1")},
        {F::wfWordWrap, QStringLiteral("W")},
        {F::wfReadOnly, QStringLiteral("×")},
        {F::wfBookMarks, QString()},
        {F::wfEdit, QStringLiteral("■")},
        // Zero open and edit times show nothing; the file's times always show, each in its pair.
        {F::wfOpenTime, QString()},
        {F::wfFileCreateTime, Shaped(45000.25, 0, 1)},
        {F::wfLastAccessTime, Shaped(45001.75, 1, 0)},
        {F::wfEditTime, QString()},
        {F::wfOpenSpan, QStringLiteral("0")},
        {F::wfTotalOpenSpan, total},
        {F::wfActiveSpan, QStringLiteral("0")},
        {F::wfTotalActiveSpan, active},
        {F::wfVersion, QStringLiteral("v1")},
        {F::wfFolder, PathInHome(QStringLiteral("dir/"))},
        {F::wfFullPath, i.FileName},
        {F::wfOpenTimeA, QStringLiteral("0")},
        {F::wfLastAccessTimeA, QStringLiteral("45001.75")},
    };
    for (const auto& [field, text] : cells)
        EXPECT_EQ(w.Cell(0, field), text) << field;
    EXPECT_EQ(total, QStringLiteral("1:02:03"));
    // A record for a row that already has a number refills it and keeps the number.
    w.SetCell(0, F::wfTab, QStringLiteral("7"));
    i.EditType = 1;
    w.SetWindowsListItem(i, 0);
    EXPECT_EQ(w.Cell(0, F::wfTab), QStringLiteral("7"));
    EXPECT_EQ(w.Cell(0, F::wfEdit), QStringLiteral("□"));
}

// Covers the updates that reach a row by path, by tab number or by row index, and what each does
// when nothing matches.
TEST(WindowsListRows, BookmarkCountsPathsAndTabNumbers) {
    TWindowsListForm w;
    TFileInfo i;
    i.FileName = PathInHome(QStringLiteral("a/low.txt"));
    i.BookMarksCount = 1234;
    w.AddWindowsList(i);
    ASSERT_EQ(w.Cell(0, F::wfBookMarks), QStringLiteral("1,234"));
    // The old cell text is the only source of the count, so its grouping comma must be understood:
    // "1,234" plus 1 gives "1235", written without a comma. An empty cell counts as 0, and a
    // result of zero or less leaves the cell blank, as with 12 - 1048576.
    const struct {
        const char* before;
        int change;
        const char* after;
    } counts[] = {{"1,234", 1, "1235"}, {"", 1, "1"}, {"12", -1048576, ""}, {"1", -1, ""}, {"", -1, ""}};
    for (const auto& c : counts) {
        w.SetCell(0, F::wfBookMarks, QString::fromUtf8(c.before));
        w.ChangeBookMark_WindowsList(i.FileName, c.change);
        EXPECT_EQ(w.Cell(0, F::wfBookMarks), QString::fromUtf8(c.after)) << c.before << " " << c.change;
    }
    // File names compare exactly: the same path in capitals is another file.
    EXPECT_EQ(w.GetWindowsListIndex(i.FileName), 0);
    EXPECT_EQ(w.GetWindowsListIndex(i.FileName.toUpper()), -1);
    // A path without a row changes nothing, so the cell is still blank from the last case above.
    w.ChangeBookMark_WindowsList(i.FileName.toUpper(), 5);
    EXPECT_EQ(w.Cell(0, F::wfBookMarks), QString());
    // A second row; tab numbers find rows whatever their order.
    i.FileName = PathInHome(QStringLiteral("b/two.md"));
    w.AddWindowsList(i);
    // Sorting downwards by number puts number 2 in row 0, so that row index and tab index no
    // longer agree.
    w.WindowsListView->sortItems(0, Qt::DescendingOrder);
    // Tab indexes count from 0 and the cells from 1: tab index 1 is the row numbered 2, now at row
    // 0. An index without a row gives -1.
    EXPECT_EQ(w.GetListIndexFromTabIndex(1), 0);
    EXPECT_EQ(w.GetListIndexFromTabIndex(0), 1);
    EXPECT_EQ(w.GetListIndexFromTabIndex(2), -1);
    EXPECT_EQ(w.GetListIndexFromTabIndex(-1), -1);
    // A rename keeps the number and the other cells.
    w.ChangeFileNameTo(0, PathInHome(QStringLiteral("c/renamed.cfg")));
    EXPECT_EQ(w.Cell(0, F::wfTab), QStringLiteral("2"));
    EXPECT_EQ(w.Cell(0, F::wfExt), QStringLiteral("CFG"));
    EXPECT_EQ(w.Cell(0, F::wfFolder), PathInHome(QStringLiteral("c/")));
    EXPECT_EQ(w.Cell(0, F::wfFileName), QStringLiteral("renamed"));
    EXPECT_EQ(w.Cell(0, F::wfBookMarks), QStringLiteral("1,234"));
    // Row 5 does not exist. The call is ignored, and no row is added under that name.
    w.ChangeFileNameTo(5, QStringLiteral("/nowhere"));
    EXPECT_EQ(w.GetWindowsListIndex(QStringLiteral("/nowhere")), -1);
    // The marks: a file's "●" leaves the other rows' marks alone.
    w.SetActiveSymbol(PathInHome(QStringLiteral("a/low.txt")));
    w.SetActiveSymbol(PathInHome(QStringLiteral("c/renamed.cfg")));
    EXPECT_EQ(w.Cell(0, F::wfActive), QStringLiteral("●"));
    EXPECT_EQ(w.Cell(1, F::wfActive), QStringLiteral("●"));
    // The answer is a tab index, not a row: row 0 carries number 2, which is tab index 1.
    EXPECT_EQ(w.CurTabIndexFromList(), 1);
}

TEST(WindowsList, TheCurrentRowFollowsTheTabsAndOnlyTheActiveDocumentIsMarked) {
    WindowsList_ f;
    // The files are opened out of alphabetical order, so that the order of the tabs and the order
    // by name differ and each can be recognised.
    TChildEditorForm* c = f.OpenFile(QStringLiteral("docs/C.txt"));
    TChildEditorForm* a = f.OpenFile(QStringLiteral("docs/A.txt"));
    TChildEditorForm* b = f.OpenFile(QStringLiteral("docs/B.txt"));
    EXPECT_EQ(f.Rows(), QStringLiteral("1:C 2:A 3:B"));
    EXPECT_EQ(f.Marked(), QStringLiteral("B"));
    f.Show();
    // Sorted by the file name.
    QHeaderView* header = f.w->WindowsListView->header();
    // Fields and columns are numbered separately; WL_ItemOrders gives the column where a field is
    // now shown.
    const int column = f.w->WL_ItemOrders[F::wfFileName];
    // The point lies ten pixels inside the section, clear of its edge, where a press would take
    // hold of the column border and not sort.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    f.Settle();
    // Sorting moves whole rows, so each document keeps its tab number: A is still 2 although it
    // comes first.
    ASSERT_EQ(f.Rows(), QStringLiteral("2:A 3:B 1:C"));
    EXPECT_TRUE(f.w->windowTitle().contains(QStringLiteral("ウィンドウ一覧表     ▲ ファイル名")));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    f.Settle();
    EXPECT_EQ(f.Rows(), QStringLiteral("1:C 3:B 2:A"));
    EXPECT_TRUE(f.w->windowTitle().contains(QStringLiteral("ウィンドウ一覧表     ▼ ファイル名")));
    f.w->close();
    // The switch is made while the list is hidden. ActivateFile counts tabs and not rows, so 0 is
    // C in any sort order.
    f.main.ActivateFile(0);
    f.Settle();
    ASSERT_EQ(f.main.ActiveChildForm(), c);
    f.Show();
    // Showing the list has to catch up with the switch made while it was closed.
    EXPECT_EQ(f.w->CurrentRow(), f.Row(c));
    EXPECT_EQ(f.Marked(), QStringLiteral("C"));
    // A tab switch in the main window moves the current row and the mark.
    f.main.ActivateFile(1);
    f.Settle();
    ASSERT_EQ(f.main.ActiveChildForm(), a);
    // The list is still sorted downwards by name, so tab index 1 is found in the last row; using
    // the tab index as a row would mark B.
    EXPECT_EQ(f.w->CurrentRow(), f.Row(a));
    EXPECT_EQ(f.Marked(), QStringLiteral("A"));
    (void)b;
}

// B was opened last and is in front, so bringing A forward is a visible change.
TEST(WindowsList, EnterBringsTheRowsWindowForwardAndClosesTheListOnlyWhenAsked) {
    WindowsList_ f;
    TChildEditorForm* a = f.OpenFile(QStringLiteral("docs/A.txt"));
    TChildEditorForm* b = f.OpenFile(QStringLiteral("docs/B.txt"));
    f.Show();
    f.MakeCurrent(a);
    // Shift+E does nothing; Enter brings the window forward and the list stays.
    f.Key(Qt::Key_E, Qt::ShiftModifier);
    EXPECT_EQ(f.main.ActiveChildForm(), b);
    f.Key(Qt::Key_Return);
    EXPECT_EQ(f.main.ActiveChildForm(), a);
    EXPECT_TRUE(f.w->isVisible());
    // "実行後すぐ終了？": the pop-up item leaves the list open, E closes it.
    f.PopItem("SelectQuitPopItem")->setChecked(true);
    f.MakeCurrent(b);
    // The pop-up command leaves the list open even with the setting ticked; the same setting does
    // take effect for the E key below.
    f.PopItem("OpenPopItem")->trigger();
    f.Settle();
    EXPECT_EQ(f.main.ActiveChildForm(), b);
    EXPECT_TRUE(f.w->isVisible());
    f.MakeCurrent(a);
    f.Key(Qt::Key_E);
    EXPECT_EQ(f.main.ActiveChildForm(), a);
    EXPECT_FALSE(f.w->isVisible());
    // "ウィンドウを表示して終了" closes it whatever the setting says.
    f.PopItem("SelectQuitPopItem")->setChecked(false);
    f.Show();
    f.MakeCurrent(b);
    f.PopItem("OpenClosePopItem")->trigger();
    f.Settle();
    EXPECT_EQ(f.main.ActiveChildForm(), b);
    EXPECT_FALSE(f.w->isVisible());
}

TEST(WindowsList, ChoosingAWindowFillsTheResultAndLeavesTheDocumentsAlone) {
    WindowsList_ f;
    TChildEditorForm* a = f.OpenFile(QStringLiteral("docs/A.txt"));
    TChildEditorForm* b = f.OpenFile(QStringLiteral("docs/B.txt"));
    // The mode and the show type are read as the list opens, so both are set before the call that
    // shows it.
    f.w->DoGetWindow = true;
    WindowsListDatas().TempWindowListShowType = wlsCompareFile_A;
    f.main.ShowWindowsListForm(&f.main, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.w));
    EXPECT_FALSE(f.w->OpeWindowTabPanel->isVisible());
    f.MakeCurrent(a);
    f.Key(Qt::Key_Return);
    // The result is the tab index from 0 together with the full path, and A is the first tab.
    EXPECT_EQ(f.w->ResultWindowIndex, 0);
    EXPECT_EQ(f.w->ResultWindowName, a->ChildName);
    // Choosing ends the mode by itself; it has to be set again before each further choice.
    EXPECT_FALSE(f.w->DoGetWindow);
    EXPECT_FALSE(f.w->isVisible());
    // The list is hidden by now, so isVisible would be false for its children in any case.
    // isHidden asks about the panel's own state and shows that it was put back.
    EXPECT_FALSE(f.w->OpeWindowTabPanel->isHidden());
    EXPECT_EQ(f.main.ActiveChildForm(), b);
    // Closing the list without a choice ends the mode and keeps the last choice.
    f.w->DoGetWindow = true;
    f.main.ShowWindowsListForm(&f.main, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.w));
    f.MakeCurrent(b);
    // No result is written on a plain close, so a caller still sees A from the choice before, not
    // the row that was current.
    f.w->close();
    EXPECT_FALSE(f.w->DoGetWindow);
    EXPECT_EQ(f.w->ResultWindowName, a->ChildName);
}

// Before a row closes anything, its stored path must still match a document. The three parts are a
// close that is stopped, a row that matches nothing, and a close that goes through.
TEST(WindowsList, DeleteClosesOnlyTheRowsOwnDocument) {
    WindowsList_ f;
    TChildEditorForm* a = f.OpenFile(QStringLiteral("docs/A.txt"));
    TChildEditorForm* b = f.OpenFile(QStringLiteral("docs/B.txt"));
    TChildEditorForm* c = f.OpenFile(QStringLiteral("docs/C.txt"));
    f.Show();
    // A changed document comes forward and asks; stopping keeps the window and its row.
    ClosingFixture::Type(a, QStringLiteral("changed"));
    f.main.DoQuestionWhitchSave = true;
    // The handler is registered before the key is sent, because the question appears while the
    // closing is under way.
    whenShown<TClosingChangedFileForm>([](TClosingChangedFileForm* d) { d->Answer(3); });
    f.MakeCurrent(a);
    f.Key(Qt::Key_Delete);
    EXPECT_EQ(f.main.ActiveChildForm(), a);
    EXPECT_EQ(f.main.ChildForms().size(), 3);
    EXPECT_GE(f.Row(a), 0);
    // A row whose document has another name now closes nothing.
    const int stale = f.Row(b);
    f.w->SetCell(stale, F::wfFullPath, PathInHome(QStringLiteral("docs/gone.txt")));
    f.w->WindowsListView->clearSelection();
    f.w->WindowsListView->ItemIndex_Power(stale);
    f.Key(Qt::Key_D);
    EXPECT_EQ(f.main.ChildForms().size(), 3);
    // The true path is put back so that the row belongs to B again for the checks that follow.
    f.w->SetCell(stale, F::wfFullPath, b->ChildName);
    // Shift+Delete closes the row's window; the rows left are numbered again.
    f.main.DoQuestionWhitchSave = false;
    f.MakeCurrent(c);
    f.Key(Qt::Key_Delete, Qt::ShiftModifier);
    // Closing is completed after the key has been handled, so the count is awaited, for up to 30
    // seconds, and not read at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.main.ChildForms().size() == 2; }, 30000));
    EXPECT_EQ(f.w->RowCount(), 2);
    EXPECT_EQ(f.Rows(), QStringLiteral("1:A 2:B"));
    // The value is back to 0 once the close is over.
    EXPECT_EQ(f.w->From_WLF_Type, 0);
}

TEST(WindowsList, TheStripCyclesItsModesAndRefusesWhileBusy) {
    WindowsList_ f;
    f.OpenFile(QStringLiteral("docs/A.txt"));
    f.OpenFile(QStringLiteral("docs/B.txt"));
    f.Show();
    // The captions stand in the order the clicks bring them up. After the third the strip is in
    // the mode that switches windows, which the arrow at the end relies on.
    const QString captions[] = {QStringLiteral("ウィンドウタブ操作 - [タブスクロール]"),
                                QStringLiteral("ウィンドウタブ操作 - [タブ移動]"),
                                QStringLiteral("ウィンドウタブ操作 - [ウィンドウ切替]")};
    for (const QString& caption : captions) {
        QTest::mouseClick(f.w->ChangeBtn, Qt::LeftButton);
        // Only the end of the title is compared, because other text may stand before the caption.
        EXPECT_TRUE(f.w->windowTitle().endsWith(caption)) << f.w->windowTitle().toStdString();
    }
    EXPECT_EQ(f.w->FWindowChangeType, wcMoveCurrent);
    // T moves between the list and the strip.
    f.Key(Qt::Key_T);
    EXPECT_TRUE(f.w->ChangeBtn->hasFocus());
    // While busy an arrow tells so and changes nothing.
    const QStringList before = f.main.FWindowTabStr;
    TChildEditorForm* active = f.main.ActiveChildForm();
    // The flag is shared by the whole program, so it is cleared straight after the click; left
    // set, it would have the later click refused too.
    MirezaDatas().AppWorking = true;
    // Messages are counted before and after, so exactly one must come from this click and not from
    // an earlier step.
    const size_t shown = f.responder.Shown.size();
    QTest::mouseClick(f.w->TabButtons[wtbTop], Qt::LeftButton);
    MirezaDatas().AppWorking = false;
    EXPECT_EQ(f.responder.Shown.size(), shown + 1);
    EXPECT_EQ(f.main.ActiveChildForm(), active);
    EXPECT_EQ(f.main.FWindowTabStr, before);
    // The same button without the busy flag brings the first tab forward, which shows that the
    // flag alone held it back before.
    QTest::mouseClick(f.w->TabButtons[wtbTop], Qt::LeftButton);
    f.Settle();
    EXPECT_EQ(f.Active(), QStringLiteral("A"));
}

TEST(WindowsList, DraggingRowsKeepsTheirNumbersAndTheTabs) {
    WindowsList_ f;
    for (const char* n : {"A", "B", "C"})
        f.OpenFile(QStringLiteral("docs/%1.txt").arg(QLatin1String(n)));
    f.Show();
    // Kept for comparison: dragging rearranges the list's rows and must leave the main window's
    // tab order as it is.
    const QStringList tabs = f.main.FWindowTabStr;
    f.w->WindowsListView->clearSelection();
    f.w->WindowsListView->ItemIndex_Power(2);
    QMimeData data;
    // The type is the one Qt's item views use for their own drags. The single byte names no row,
    // so the row that moves is the selected one, not one read from the data.
    data.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray("x"));
    // The drop falls on the middle of the second row with Shift held, and C lands at the top: A,
    // B, C becomes C, A, B.
    const QPoint at(10,
                    f.w->WindowsListView->visualItemRect(f.w->WindowsListView->topLevelItem(1)).center().y());
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    // The drop event is built by hand and handed to the filter directly, so no system drag has to
    // run. The call goes through QObject, where eventFilter is public.
    QObject& watcher = *f.w;
    watcher.eventFilter(f.w->WindowsListView->viewport(), &drop);
    EXPECT_EQ(f.Rows(), QStringLiteral("3:C 1:A 2:B"));
    EXPECT_EQ(f.main.FWindowTabStr, tabs);
    // Enter on the moved row still reaches its own window.
    f.main.ActivateFile(0);
    f.Settle();
    f.Show();
    f.w->WindowsListView->clearSelection();
    // Row 0 is now C while tab 0 is still A, so a lookup by row index would open the wrong window.
    f.w->WindowsListView->ItemIndex_Power(0);
    f.Key(Qt::Key_Return);
    EXPECT_EQ(f.Active(), QStringLiteral("C"));
}

TEST(WindowsList, DocumentWindowsKeepTheirRowsCurrent) {
    WindowsList_ f;
    TChildEditorForm* a = f.OpenFile(QStringLiteral("docs/A.txt"), "one\r\ntwo\r\n");
    // Two line breaks make three lines, the last of them empty.
    EXPECT_EQ(f.Cell(a, F::wfLines), QStringLiteral("3"));
    EXPECT_FALSE(f.Cell(a, F::wfOpenTime).isEmpty());
    // Typing, then the refresh the window does when it leaves the front.
    ClosingFixture::Type(a, QStringLiteral("xyz"));
    // The flag and the call stand in for what happens when the window leaves the front, so the row
    // is refreshed without a second window.
    a->Common()->C_Accessed = true;
    a->SetItemInfo(false);
    // The expected count is the last character's index plus 1, since indexes start at 0.
    EXPECT_EQ(f.Cell(a, F::wfChars), QString::number(a->Common()->C_LastCharIndex + 1));
    EXPECT_EQ(f.Cell(a, F::wfEdit), QStringLiteral("■"));
    // Write protection and a new name.
    a->SetReadOnlyA();
    EXPECT_EQ(f.Cell(a, F::wfReadOnly), QStringLiteral("×"));
    // The call toggles: the first sets the protection and its "×", the second takes both away.
    a->SetReadOnlyA();
    EXPECT_EQ(f.Cell(a, F::wfReadOnly), QString());
    const QString renamed = PathInHome(QStringLiteral("other/A2.log"));
    a->ChangeWindowName(renamed);
    // The row must be found under the new path from here on; the old one no longer leads to it.
    const int row = f.w->GetWindowsListIndex(renamed);
    ASSERT_GE(row, 0);
    EXPECT_EQ(f.w->Cell(row, F::wfTab), QStringLiteral("1"));
    EXPECT_EQ(f.w->Cell(row, F::wfExt), QStringLiteral("LOG"));
    EXPECT_EQ(f.w->Cell(row, F::wfFolder), PathInHome(QStringLiteral("other/")));
}

// One round trip: change the list, close it, read the registry, spoil the values in memory, show
// it again and compare. Settings are stored once, while the size and place have a key for each
// show type.
TEST(WindowsList, SettingsLayoutAndPlacementComeBackPerShowType) {
    WindowsList_ f;
    f.OpenFile(QStringLiteral("docs/A.txt"));
    f.Show();
    const QString path = MirezaRegis().DataPath + QStringLiteral("WindowList\\");
    // Changed settings, column width, size and place go when the list closes.
    f.w->SelectQuitPopItem->setChecked(true);
    f.w->WL_WindowShortFileNameLen = 7;
    f.w->WL_WindowNameNumberForwardStr = QStringLiteral("<");
    QFont font = f.w->WindowsListView->font();
    font.setPointSize(13);
    f.w->WindowsListView->setFont(font);
    SetListColumnWidth(f.w->WindowsListView, 2, 123);
    f.w->resize(640, 420);
    f.w->move(GetWindowRect(&f.main).topLeft() + QPoint(70, 50));
    // The rectangle is taken before closing, as the reference for both the stored offsets and the
    // restored place.
    const QRect placed = GetWindowRect(f.w);
    f.w->close();
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(path + QStringLiteral("PosSize\\Main"), false));
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("Width")), 640);
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("Height")), 420);
    // The place is stored as the main window's corner minus the list's. A list 70 to the right and
    // 50 below therefore gives -70 and -50, and it follows the main window if that has moved.
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("Left")), GetWindowRect(&f.main).left() - placed.left());
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("Top")), GetWindowRect(&f.main).top() - placed.top());
    // The same registry object is moved to another key here, so the placement values must be read
    // before this line and the settings after it.
    ASSERT_TRUE(reg->OpenKey(path + QStringLiteral("Common"), false));
    EXPECT_TRUE(reg->ReadBool(QStringLiteral("SelectQuit")));
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("WL_ShortFileNameLen")), 7);
    EXPECT_EQ(reg->ReadString(QStringLiteral("WL_NumberForward")), QStringLiteral("<"));
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("FontSize")), 13);
    reg->CloseKey();

    // What the window holds in between is replaced by what was stored when it shows again.
    f.w->SelectQuitPopItem->setChecked(false);
    f.w->WL_WindowShortFileNameLen = 20;
    font.setPointSize(9);
    f.w->WindowsListView->setFont(font);
    SetListColumnWidth(f.w->WindowsListView, 2, 50);
    f.w->resize(300, 200);
    f.Show();
    EXPECT_TRUE(f.w->SelectQuit);
    EXPECT_EQ(f.w->WL_WindowShortFileNameLen, 7);
    EXPECT_EQ(f.w->WindowsListView->font().pointSize(), 13);
    EXPECT_EQ(ListColumnWidth(f.w->WindowsListView, 2), 123);
    EXPECT_EQ(f.w->size(), QSize(640, 420));
    // The main window has not moved since, so the stored offset leads back to the same corner.
    EXPECT_EQ(GetWindowRect(f.w).topLeft(), placed.topLeft());
    f.w->close();

    // Another show type keeps its own placement: none stored yet gives 700 × 500, 40 and 60 from
    // its reference window.
    WindowsListDatas().TempStandardForm_WindowList = &f.main;
    WindowsListDatas().TempWindowListShowType = wlsFileNameTab;
    f.main.ShowWindowsListForm(&f.main, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.w));
    EXPECT_EQ(f.w->WindowListShowType, wlsFileNameTab);
    EXPECT_EQ(f.w->size(), QSize(700, 500));
    EXPECT_EQ(GetWindowRect(f.w).topLeft(), GetWindowRect(&f.main).topLeft() + QPoint(40, 60));
    f.w->close();
    // The key is opened without leave to create it, so success means that closing the list stored
    // a placement for this show type.
    EXPECT_TRUE(reg->OpenKey(path + QStringLiteral("PosSize\\FileNameTab"), false));
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("Width")), 700);
    reg->CloseKey();
}

TEST(WindowsList, ThePopupOffersItsWindowCommandsOnlyWithACurrentRow) {
    WindowsList_ f;
    TChildEditorForm* a = f.OpenFile(QStringLiteral("docs/A.txt"));
    f.OpenFile(QStringLiteral("docs/B.txt"));
    f.Show();
    // The state without a row is tried twice, so that the commands must also be switched off again
    // after having been on.
    for (const bool row : {false, true, false}) {
        SCOPED_TRACE(row);
        if (row) {
            f.MakeCurrent(a);
        } else {
            f.w->WindowsListView->clearSelection();
            // Clearing the selection of a Qt item view leaves its current item in place, so the
            // current row is taken away separately.
            f.w->SelectRow(-1);
        }
        // The signal is sent by hand to run the menu's update without opening the menu, which
        // would wait for input.
        emit f.w->WindowsListPopupMenu->aboutToShow();
        for (const char* name : {"OpenPopItem", "OpenClosePopItem", "ClosePopItem"})
            EXPECT_EQ(f.PopItem(name)->isEnabled(), row) << name;
        // These commands concern the list itself, so they stay enabled with or without a row.
        for (const char* name : {"SelectQuitPopItem", "EndPopItem", "ShowItemsPopItem"})
            EXPECT_TRUE(f.PopItem(name)->isEnabled()) << name;
    }
}
