// The bookmark window over a main window with real documents and closed work files, driven with
// real keys: its rows from memory and from the bookmark files, adding with both name messages, the
// numbering, deleting one and all, and jumps counting their accesses.
#include "tools/BookMarkF.h"

#include "ClosingFixture.h"
#include "editor/store/EditProgressF.h"
#include "EditorMainF_BookMark.h"
#include "ModalTestUtil.h"
#include "PopupTestUtil.h"
#include "TestSupport.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_ControlDocs.h"
#include "editor/store/Editors_Types.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_ListView_Ope.h"
#include "settings/CommonOptionF.h"
#include "settings/GetStringF.h"
#include "workfolders/WorkFilerF.h"

#include <QAction>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidgetItem>
#include <cstdio>
#include <gtest/gtest.h>

using namespace testsupport;
using testsupport::ChildProcess;

namespace {

struct BookMarkWindow_ : ClosingFixture {
    TBookMarkForm* w = BookMarkWindow();
    QString workDir = PathInHome(QStringLiteral("work1/"));
    int stamp = 0;

    BookMarkWindow_() {
        MirezaDatas().AppNumber = 1;
        MirezaDatas().AppDataDir = PathInHome(QStringLiteral("appdata"));
        QDir().mkpath(MirezaDatas().AppDataDir);
    }
    // A closed work file of FileName (in the home) holding the bookmarks Names, Access jumps each.
    QString ClosedFile(const QString& Relative, const QStringList& Names, uint32_t Access = 0) {
        const QString fileName = PathInHome(Relative);
        const QString dir = workDir + QStringLiteral("2kldh9t%1hn/").arg(stamp++);
        WriteFile(dir + QStringLiteral("ListInfo.wrk"), "x");
        TM_MemIniFile ini(dir + QStringLiteral("FileInfo.dat"));
        ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("FileName"), fileName);
        ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirName"), workDir);
        ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirStr"), workDir);
        ini.UpdateFile();
        QWidget top;
        TEditors editors(&top);
        TCommonData& c = *editors.CommonDatas();
        c.C_MainUseWorkDir = dir;
        c.C_LastCharIndex = 1233;
        c.C_LastLine = 40;
        c.C_LastReturnCharY = 40;
        for (const QString& n : Names) {
            AddBookMarks(&c, n + QStringLiteral("-id"), n, 5, Access, 45000.5, 45001.5);
            ++c.C_BookMarkCount;
        }
        SaveBookMarkInfo(&editors);
        return fileName;
    }
    void Refill() { CommonOptionForm()->LoadBookMarkInfoAll(); }
    void Show() {
        main.BookMarkItemClick();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    int Row(const QString& Name, const QString& File) const {
        return w->GetBookMarkListViewIndex(Name, File);
    }
    QString Cell(const QString& Name, const QString& File, int Field) const {
        return w->Cell(Row(Name, File), Field);
    }
    void Key(int K, Qt::KeyboardModifiers M = {}) {
        w->BookMarkListView->setFocus();
        QTest::keyClick(w->BookMarkListView, Qt::Key(K), M);
    }
    // Adds the bookmark Name at the caret of Doc through the document's editor control.
    static void Mark(TChildEditorForm* Doc, const QString& Name, int64_t Pos = 0) {
        Doc->ChildEditor->ActiveEditor()->FCommon->C_CurCharIndex = Pos;
        Doc->ChildEditor->AddBookMark(Name + QStringLiteral("-id"), Name);
    }
    static ModalScript::Step Input(const QString& Text, bool Ok = true, QString* Offered = nullptr) {
        return {QStringLiteral("GetStringForm"), [=](QWidget* W) {
                    auto* f = static_cast<TGetStringForm*>(W);
                    if (Offered) *Offered = f->ResultEdit->text();
                    f->ResultEdit->setText(Text);
                    QTest::mouseClick(Ok ? f->OkBtn : f->CancelBtn, Qt::LeftButton);
                }};
    }
    static void Wait(const ModalScript& S) {
        for (int i = 0; i < 300 && !S.Done(); ++i)
            QTest::qWait(10);
        EXPECT_TRUE(S.Done());
    }
};

} // namespace

TEST(BookMarkWindow, RowsComeFromMemoryAndFilesAndAddingAsksForAFreeName) {
    BookMarkWindow_ f;
    ASSERT_TRUE(f.w);
    const QString x =
        f.ClosedFile(QStringLiteral("docs/x.txt"), {QStringLiteral("共通"), QStringLiteral("x2")}, 7);
    const QString y = f.ClosedFile(QStringLiteral("docs/y.txt"), {QStringLiteral("共通")});
    TChildEditorForm* a = f.OpenFile(QStringLiteral("docs/a.txt"), "line 1\nline 2\n");
    const QString an = a->ChildName;
    f.Refill();
    f.Show();
    ASSERT_EQ(f.w->RowCount(), 3);
    // A closed file's row is read from its bookmark file.
    EXPECT_EQ(f.Cell(QStringLiteral("x2"), x, TBookMarkForm::bfAccessCount), QStringLiteral("7"));
    EXPECT_EQ(f.Cell(QStringLiteral("x2"), x, TBookMarkForm::bfChars), QStringLiteral("1,234"));
    EXPECT_EQ(f.Cell(QStringLiteral("x2"), x, TBookMarkForm::bfExt), QStringLiteral("TXT"));
    EXPECT_EQ(f.Cell(QStringLiteral("x2"), x, TBookMarkForm::bfOpen), QString());
    EXPECT_EQ(f.Cell(QStringLiteral("x2"), x, TBookMarkForm::bfFileName), QStringLiteral("x"));
    EXPECT_EQ(f.Cell(QStringLiteral("x2"), x, TBookMarkForm::bfFolder), PathInHome(QStringLiteral("docs/")));

    // "A" on the list adds the bookmark at the caret of the active document.
    {
        ModalScript s({BookMarkWindow_::Input(QStringLiteral("first"))});
        f.Key(Qt::Key_A);
        BookMarkWindow_::Wait(s);
    }
    ASSERT_EQ(f.w->RowCount(), 4);
    EXPECT_EQ(f.Cell(QStringLiteral("first"), an, TBookMarkForm::bfOpen), QStringLiteral("●"));
    EXPECT_EQ(f.Cell(QStringLiteral("first"), an, TBookMarkForm::bfApp), QStringLiteral("1"));
    EXPECT_EQ(f.Cell(QStringLiteral("first"), an, TBookMarkForm::bfNo), QStringLiteral("4"));
    EXPECT_EQ(a->Common()->C_BookMarkCount, 1);
    EXPECT_EQ(f.w->BookMarkListView->ItemIndex(), f.Row(QStringLiteral("first"), an));

    // A name this file uses already: told so, and the input comes back with the name typed.
    f.responder.Shown.clear();
    QString offered;
    {
        ModalScript s({BookMarkWindow_::Input(QStringLiteral("first")),
                       BookMarkWindow_::Input(QString(), false, &offered)});
        f.Key(Qt::Key_A);
        BookMarkWindow_::Wait(s);
    }
    ASSERT_EQ(f.responder.Shown.size(), 1u);
    EXPECT_EQ(
        f.responder.Shown[0].Text,
        QStringLiteral("\"first\"\r\nは同じファイル内で既に使われています。\r\n他の名前に変えてください。"));
    EXPECT_EQ(offered, QStringLiteral("first"));

    // A name two other files use: asked with the count; "No" brings the input back.
    f.responder.Shown.clear();
    f.responder.Answer({mrNo});
    {
        ModalScript s(
            {BookMarkWindow_::Input(QStringLiteral("共通")), BookMarkWindow_::Input(QString(), false)});
        f.Key(Qt::Key_A);
        BookMarkWindow_::Wait(s);
    }
    ASSERT_EQ(f.responder.Shown.size(), 1u);
    EXPECT_TRUE(f.responder.Shown[0].Text.startsWith(
        QStringLiteral("\"共通\"\r\nは他の 2 個のファイルで既に使われています。")));
    EXPECT_EQ(f.w->RowCount(), 4);
    EXPECT_EQ(a->Common()->C_BookMarkCount, 1);

    // Read again, the open document's row comes from memory.
    f.Refill();
    EXPECT_EQ(f.w->RowCount(), 4);
    EXPECT_EQ(f.Cell(QStringLiteral("first"), an, TBookMarkForm::bfOpen), QStringLiteral("○"));
    EXPECT_EQ(f.Cell(QStringLiteral("first"), an, TBookMarkForm::bfID), a->Common()->C_BookMarkIDs[0]);
}

TEST(BookMarkWindow, NumbersComeFromTheRegistryAndStayWithoutGaps) {
    BookMarkWindow_ f;
    const QString p =
        f.ClosedFile(QStringLiteral("docs/p.txt"), {QStringLiteral("p1"), QStringLiteral("p2")});
    const QString q =
        f.ClosedFile(QStringLiteral("docs/q.txt"), {QStringLiteral("q1"), QStringLiteral("q2")});
    f.Refill();
    f.Show();
    ASSERT_EQ(f.w->RowCount(), 4);
    // Three saved entries, the second without its bookmark name; a count far beyond the entries.
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(f.w->SelfRegPath_FileIndex, true));
    reg->WriteString(QStringLiteral("Count"), QStringLiteral("2000000000"));
    const auto entry = [&](int N, const QString& No, const QString& Name, const QString& File) {
        const QString k = QString::number(N) + u'_';
        reg->WriteString(k + QStringLiteral("No"), No);
        if (!Name.isEmpty()) reg->WriteString(k + QStringLiteral("BookMark"), Name);
        reg->WriteString(k + QStringLiteral("FileName"), File);
    };
    entry(1, QStringLiteral("3"), QStringLiteral("p1"), p);
    entry(2, QStringLiteral("1"), QString(), q);
    entry(3, QStringLiteral("1"), QStringLiteral("q2"), q);
    reg->CloseKey();
    f.w->RegisRead_FileIndex();
    // The saved numbers order p1 after q2; the rest follow in list order, without gaps.
    EXPECT_EQ(f.Cell(QStringLiteral("q2"), q, TBookMarkForm::bfNo), QStringLiteral("1"));
    EXPECT_EQ(f.Cell(QStringLiteral("p1"), p, TBookMarkForm::bfNo), QStringLiteral("2"));
    const bool p2First = f.Row(QStringLiteral("p2"), p) < f.Row(QStringLiteral("q1"), q);
    EXPECT_EQ(f.Cell(QStringLiteral("p2"), p, TBookMarkForm::bfNo),
              p2First ? QStringLiteral("3") : QStringLiteral("4"));
    EXPECT_EQ(f.Cell(QStringLiteral("q1"), q, TBookMarkForm::bfNo),
              p2First ? QStringLiteral("4") : QStringLiteral("3"));

    // "U" on number 1 and "D" on the last number change nothing; otherwise two numbers swap.
    const auto numbers = [&] {
        QStringList n;
        for (int i = 0; i < f.w->RowCount(); ++i)
            n << f.w->Cell(i, TBookMarkForm::bfName) + u'=' + f.w->Cell(i, TBookMarkForm::bfNo);
        return n.join(u',');
    };
    const auto rowNumbered = [&](const QString& No) {
        for (int i = 0; i < f.w->RowCount(); ++i)
            if (f.w->Cell(i, TBookMarkForm::bfNo) == No) return i;
        return -1;
    };
    const QString before = numbers();
    f.w->BookMarkListView->ItemIndex_Power(rowNumbered(QStringLiteral("1")));
    f.Key(Qt::Key_U);
    EXPECT_EQ(numbers(), before);
    const int last = rowNumbered(QStringLiteral("4")), third = rowNumbered(QStringLiteral("3"));
    f.w->BookMarkListView->ItemIndex_Power(last);
    f.Key(Qt::Key_D);
    EXPECT_EQ(numbers(), before);
    f.Key(Qt::Key_U);
    EXPECT_EQ(f.w->Cell(last, TBookMarkForm::bfNo), QStringLiteral("3"));
    EXPECT_EQ(f.w->Cell(third, TBookMarkForm::bfNo), QStringLiteral("4"));
    const QString after = numbers();

    // The numbering is written with the rows and read back.
    f.w->RegisWrite_FileIndex();
    for (int i = 0; i < f.w->RowCount(); ++i)
        f.w->SetCell(i, TBookMarkForm::bfNo, QString());
    f.w->RegisRead_FileIndex();
    EXPECT_EQ(numbers(), after);

    // A row dragged to the top keeps its number; the list is no longer sorted by a column.
    const QString moved = f.w->Cell(f.w->RowCount() - 1, TBookMarkForm::bfName);
    const QString movedNo = f.w->Cell(f.w->RowCount() - 1, TBookMarkForm::bfNo);
    f.w->SortColumnIndex = 0;
    f.w->BookMarkListView->clearSelection();
    f.w->BookMarkListView->ItemIndex_Power(f.w->RowCount() - 1);
    QMimeData data;
    data.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray("x"));
    const QPoint at(10, f.w->BookMarkListView->visualItemRect(f.w->BookMarkListView->Item(1)).center().y());
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    QObject& watcher = *f.w;
    watcher.eventFilter(f.w->BookMarkListView->viewport(), &drop);
    EXPECT_EQ(f.w->Cell(0, TBookMarkForm::bfName), moved);
    EXPECT_EQ(f.w->Cell(0, TBookMarkForm::bfNo), movedNo);
    EXPECT_EQ(numbers().split(u',').size(), 4);
    EXPECT_EQ(f.w->SortColumnIndex, -1);

    // All rows of a file numbered 2 and 4 in a list of five go; the others keep 1, 2, 3 in order.
    const QString r = f.ClosedFile(QStringLiteral("docs/r.txt"), {QStringLiteral("r1")});
    f.Refill();
    ASSERT_EQ(f.w->RowCount(), 5);
    const std::pair<const char*, QString> rows[] = {{"q2", q}, {"p1", p}, {"r1", r}, {"p2", p}, {"q1", q}};
    for (int n = 0; n < 5; ++n)
        f.w->SetCell(f.Row(QString::fromUtf8(rows[n].first), rows[n].second), TBookMarkForm::bfNo,
                     QString::number(n + 1));
    f.w->DeleteBookMarkListAll(p);
    ASSERT_EQ(f.w->RowCount(), 3);
    EXPECT_EQ(f.Cell(QStringLiteral("q2"), q, TBookMarkForm::bfNo), QStringLiteral("1"));
    EXPECT_EQ(f.Cell(QStringLiteral("r1"), r, TBookMarkForm::bfNo), QStringLiteral("2"));
    EXPECT_EQ(f.Cell(QStringLiteral("q1"), q, TBookMarkForm::bfNo), QStringLiteral("3"));
}

TEST(BookMarkWindow, DeleteTakesTheLowestSelectedRowAndDeleteAllOnlyOpenFiles) {
    BookMarkWindow_ f;
    const QString x = f.ClosedFile(QStringLiteral("docs/x.txt"), {QStringLiteral("x1")});
    TChildEditorForm* a = f.OpenFile(QStringLiteral("docs/a.txt"), "0123456789\nabcdefghij\n");
    const QString an = a->ChildName;
    f.Refill();
    f.Show();
    BookMarkWindow_::Mark(a, QStringLiteral("m1"), 2);
    BookMarkWindow_::Mark(a, QStringLiteral("m2"), 13);
    BookMarkWindow_::Mark(a, QStringLiteral("m3"), 15);
    ASSERT_EQ(f.w->RowCount(), 4);
    ASSERT_EQ(a->Common()->C_BookMarkCount, 3);

    // Three rows selected: only the lowest goes, from the list and from the document.
    f.w->BookMarkListView->clearSelection();
    const int lowest = std::max(
        {f.Row(QStringLiteral("m1"), an), f.Row(QStringLiteral("m2"), an), f.Row(QStringLiteral("m3"), an)});
    const QString gone = f.w->Cell(lowest, TBookMarkForm::bfName);
    const int64_t goneNo = f.w->Cell(lowest, TBookMarkForm::bfNo).toLongLong();
    for (const char* n : {"m1", "m2", "m3"})
        f.w->BookMarkListView->topLevelItem(f.Row(QString::fromUtf8(n), an))->setSelected(true);
    f.responder.Shown.clear();
    f.responder.Answer({mrYes});
    f.Key(Qt::Key_Delete);
    ASSERT_EQ(f.responder.Shown.size(), 1u) << f.responder.LastText().toStdString();
    EXPECT_EQ(f.responder.Shown[0].Text, QStringLiteral("削除しますか？"));
    EXPECT_EQ(f.w->RowCount(), 3);
    EXPECT_EQ(f.Row(gone, an), -1);
    EXPECT_EQ(a->Common()->C_BookMarkCount, 2);
    QStringList nos;
    for (int i = 0; i < f.w->RowCount(); ++i)
        nos << f.w->Cell(i, TBookMarkForm::bfNo);
    nos.sort();
    EXPECT_EQ(nos, (QStringList{"1", "2", "3"})) << goneNo;

    // Delete all: the open file's rows go, the closed file's stay after one message without a name.
    f.responder.Shown.clear();
    f.responder.Answer({mrYes});
    f.Key(Qt::Key_L);
    ASSERT_EQ(f.responder.Shown.size(), 2u);
    EXPECT_EQ(f.responder.Shown[0].Text, QStringLiteral("すべて削除しますか？"));
    EXPECT_TRUE(f.responder.Shown[1].Text.contains(QStringLiteral(" は開いていません。")));
    EXPECT_TRUE(f.responder.Shown[1].Text.contains(
        QStringLiteral("開いていないファイルのしおり\r\nは削除できません。")));
    EXPECT_EQ(f.w->RowCount(), 1);
    EXPECT_EQ(f.Row(QStringLiteral("x1"), x), 0);
    EXPECT_EQ(f.w->Cell(0, TBookMarkForm::bfNo), QStringLiteral("1"));
    EXPECT_EQ(a->Common()->C_BookMarkCount, 0);
    EXPECT_FALSE(MirezaDatas().AppWorking);
}

TEST(BookMarkWindow, JumpsMoveTheCaretAndCountWithSeparators) {
    BookMarkWindow_ f;
    TChildEditorForm* a = f.OpenFile(QStringLiteral("docs/a.txt"), "0123456789\nabcdefghij\nklmnopqrst\n");
    const QString an = a->ChildName;
    if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm) panel->SetWorkFileListView(false);
    f.Refill();
    f.Show();
    BookMarkWindow_::Mark(a, QStringLiteral("here"), 14);
    TCommonData& c = *a->Common();
    c.C_BookMarkAccesses[0] = 999;
    f.Refill();
    const int row = f.Row(QStringLiteral("here"), an);
    ASSERT_GE(row, 0);
    EXPECT_EQ(f.w->Cell(row, TBookMarkForm::bfAccessCount), QStringLiteral("999"));
    for (const char* expected : {"1,000", "1,001"}) {
        c.C_CurCharIndex = 0;
        a->BookMarkInfoChanged = false;
        f.w->BookMarkListView->ItemIndex_Power(f.Row(QStringLiteral("here"), an));
        f.Key(Qt::Key_Return);
        EXPECT_EQ(c.C_CurCharIndex, 14);
        EXPECT_EQ(f.Cell(QStringLiteral("here"), an, TBookMarkForm::bfAccessCount),
                  QString::fromUtf8(expected));
        EXPECT_TRUE(a->BookMarkInfoChanged);
        EXPECT_FALSE(a->CHI_Working);
        EXPECT_EQ(f.w->From_BMF_Type, 0);
    }
    EXPECT_EQ(c.C_BookMarkAccesses[0], 1001u);

    // "実行後すぐ終了？": the window is gone before the caret moves.
    f.w->SelectQuitPopItem->setChecked(true);
    bool hiddenWhenMoved = false;
    a->ChildEditor->ActiveEditor()->OnCaretPosChanged = [&](TCustomEditor*, const TCaretPosInfo&) {
        hiddenWhenMoved = !f.w->isVisible();
    };
    c.C_CurCharIndex = 0;
    f.Show();
    f.w->BookMarkListView->ItemIndex_Power(f.Row(QStringLiteral("here"), an));
    f.Key(Qt::Key_J);
    EXPECT_FALSE(f.w->isVisible());
    EXPECT_EQ(c.C_CurCharIndex, 14);
    EXPECT_TRUE(hiddenWhenMoved);
}

// A document window that comes to the front marks its rows and brings them into view, but not while
// a jump started in the bookmark window runs; a closing one takes its marks away.
TEST(BookMarkWindow, DocumentWindowsMarkTheirRowsAndScrollOnlyWhenNoJumpRuns) {
    BookMarkWindow_ f;
    QStringList many;
    for (int i = 0; i < 60; ++i)
        many << QStringLiteral("x%1").arg(i);
    f.ClosedFile(QStringLiteral("docs/x.txt"), many);
    TChildEditorForm* a = f.OpenFile(QStringLiteral("docs/a.txt"), "0123456789\n");
    TChildEditorForm* b = f.OpenFile(QStringLiteral("docs/b.txt"), "abcdefghij\n");
    f.Refill();
    f.Show();
    f.w->resize(700, 200);
    BookMarkWindow_::Mark(a, QStringLiteral("am"), 2);
    BookMarkWindow_::Mark(b, QStringLiteral("bm"), 3);
    const QString an = a->ChildName, bn = b->ChildName;
    ASSERT_EQ(f.w->RowCount(), 62);
    // Both rows lie below the first screen of the list.
    const auto top = [&] {
        f.w->BookMarkListView->scrollToTop();
        QCoreApplication::processEvents();
    };
    const auto inView = [&](const QString& Name, const QString& File) {
        const QRect r =
            f.w->BookMarkListView->visualItemRect(f.w->BookMarkListView->topLevelItem(f.Row(Name, File)));
        return f.w->BookMarkListView->viewport()->rect().intersects(r);
    };
    top();
    ASSERT_FALSE(inView(QStringLiteral("am"), an));
    ASSERT_FALSE(inView(QStringLiteral("bm"), bn));

    f.w->SetCell(f.Row(QStringLiteral("am"), an), TBookMarkForm::bfOpen, QStringLiteral("●"));
    b->FormActivate();
    EXPECT_TRUE(inView(QStringLiteral("bm"), bn));
    EXPECT_EQ(f.Cell(QStringLiteral("bm"), bn, TBookMarkForm::bfOpen), QStringLiteral("●"));
    EXPECT_EQ(f.Cell(QStringLiteral("bm"), bn, TBookMarkForm::bfApp), QStringLiteral("1"));
    EXPECT_EQ(f.Cell(QStringLiteral("am"), an, TBookMarkForm::bfOpen), QStringLiteral("○"));

    // While a jump runs the marks move, the list stays where it is.
    top();
    f.w->From_BMF_Type = 1;
    a->FormActivate();
    f.w->From_BMF_Type = 0;
    EXPECT_FALSE(inView(QStringLiteral("am"), an));
    EXPECT_EQ(f.w->BookMarkListView->verticalScrollBar()->value(), 0);
    EXPECT_EQ(f.Cell(QStringLiteral("am"), an, TBookMarkForm::bfOpen), QStringLiteral("●"));
    EXPECT_EQ(f.Cell(QStringLiteral("bm"), bn, TBookMarkForm::bfOpen), QStringLiteral("○"));

    // Closing: the document's rows lose instance and mark; the other document keeps its own.
    ASSERT_TRUE(f.Close(b));
    ASSERT_GE(f.Row(QStringLiteral("bm"), bn), 0);
    EXPECT_EQ(f.Cell(QStringLiteral("bm"), bn, TBookMarkForm::bfOpen), QString());
    EXPECT_EQ(f.Cell(QStringLiteral("bm"), bn, TBookMarkForm::bfApp), QString());
    EXPECT_EQ(f.Cell(QStringLiteral("am"), an, TBookMarkForm::bfOpen), QStringLiteral("●"));
}

// The second instance of the jump test: it shows a document with the bookmark "there" at 14, the
// caret at its start, and ends once a jump request of the first instance put the caret there.
MRZA_CHILD_ROLE(bookmark_jump_peer) {
    ClosingFixture::JoinsRunningInstance = true;
    BookMarkWindow_ f;
    MirezaDatas().AppNumber = RegisRead_AppNumber(OwnAppHandle());
    TChildEditorForm* doc = f.OpenFile(QStringLiteral("docs/peer.txt"), "0123456789\nabcdefghij\n");
    if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm) panel->SetWorkFileListView(false);
    BookMarkWindow_::Mark(doc, QStringLiteral("there"), 14);
    TCommonData& c = *doc->Common();
    c.C_CurCharIndex = 0;
    std::printf("ready\n");
    std::fflush(stdout);
    const bool jumped = QTest::qWaitFor([&] { return c.C_CurCharIndex == 14; }, 30000);
    std::printf(jumped ? "jumped\n" : "not jumped\n");
    std::fflush(stdout);
    return jumped ? 0 : 1;
}

// A bookmark of a file that another instance shows: that instance makes the jump, this list stays.
TEST(BookMarkWindow, AJumpToAFileOpenInAnotherInstanceIsMadeThere) {
    BookMarkWindow_ f;
    ChildProcess peer("bookmark_jump_peer");
    // The instances talk to each other while they wait: this one keeps answering.
    const auto answered = [&](const QByteArray& Line) {
        return QTest::qWaitFor([&] { return peer.WaitForLine(Line, 20); }, 30000);
    };
    ASSERT_TRUE(answered("ready"));
    const QString file = PathInHome(QStringLiteral("docs/peer.txt"));
    f.Show();
    if (f.Row(QStringLiteral("there"), file) < 0) {
        TBookMarkInfo info;
        info.BookMarkID = QStringLiteral("there-id");
        info.BookMarkName = QStringLiteral("there");
        info.FileName = file;
        f.w->AddBookMarkList(info);
    }
    const int row = f.Row(QStringLiteral("there"), file);
    ASSERT_GE(row, 0);
    QStringList before;
    for (int i = 0; i < f.w->RowCount(); ++i)
        for (int k = 0; k < TBookMarkForm::bfCount; ++k)
            before << f.w->Cell(i, k);
    // Asked whether to open it here: no, show it where it is open.
    f.responder.Answer({mrNo});
    f.w->BookMarkListView->ItemIndex_Power(row);
    f.Key(Qt::Key_Return);
    // The other instance says so once its caret stands on the bookmark.
    EXPECT_TRUE(answered("jumped"));
    QStringList after;
    for (int i = 0; i < f.w->RowCount(); ++i)
        for (int k = 0; k < TBookMarkForm::bfCount; ++k)
            after << f.w->Cell(i, k);
    EXPECT_EQ(after, before);
    EXPECT_EQ(f.w->From_BMF_Type, 0);
    QString pendingName, pendingFile;
    RegisRead_Jump_BookMark(pendingName, pendingFile);
    EXPECT_TRUE(pendingName.isEmpty() && pendingFile.isEmpty());
}

TEST(BookMarkWindow, ThePopupOffersAddWithADocumentJumpWithAChosenRowAndDeletingWithRows) {
    BookMarkWindow_ f;
    const auto item = [&](const char* Name) {
        return f.w->BookMarkPopupMenu->findChild<QAction*>(QString::fromLatin1(Name));
    };
    const auto offered = [&](const char* Name) {
        emit f.w->BookMarkPopupMenu->aboutToShow();
        return item(Name)->isEnabled();
    };
    // No document open: nothing to add to, no row to jump to or to delete.
    f.Show();
    EXPECT_FALSE(offered("AddPopItem"));
    EXPECT_FALSE(offered("JumpPopItem"));
    EXPECT_FALSE(offered("DeletePopItem"));
    EXPECT_FALSE(offered("AllDeletePopItem"));

    TChildEditorForm* a = f.OpenFile(QStringLiteral("docs/a.txt"), "0123456789\nabcdefghij\n");
    BookMarkWindow_::Mark(a, QStringLiteral("here"), 14);
    f.Refill();
    f.Show();
    f.w->BookMarkListView->clearSelection();
    f.w->BookMarkListView->SetItemIndex(-1);
    EXPECT_TRUE(offered("AddPopItem"));
    EXPECT_FALSE(offered("JumpPopItem"));
    // Rows, none chosen: the deletes are offered (the one delete takes the lowest selected row).
    EXPECT_TRUE(offered("DeletePopItem"));
    EXPECT_TRUE(offered("AllDeletePopItem"));
    f.w->BookMarkListView->ItemIndex_Power(f.Row(QStringLiteral("here"), a->ChildName));
    EXPECT_TRUE(offered("JumpPopItem"));
    a->Common()->C_CurCharIndex = 0;
    item("JumpPopItem")->trigger();
    EXPECT_EQ(a->Common()->C_CurCharIndex, 14);

    // The add asks for the name of a bookmark of the active document while the list has the focus.
    a->ChildEditor->ActiveCharIndex(0);
    f.Show();
    {
        ModalScript s({BookMarkWindow_::Input(QStringLiteral("second"))});
        item("AddPopItem")->trigger();
        BookMarkWindow_::Wait(s);
    }
    EXPECT_GE(f.Row(QStringLiteral("second"), a->ChildName), 0);
}

// F1 opens the window's help from the list and from its buttons alike.
TEST(BookMarkWindow, F1OnTheListOrAButtonOpensTheHelp) {
    BookMarkWindow_ f;
    f.Show();
    HelpTopics help;
    f.Key(Qt::Key_F1);
    for (QPushButton* b : {f.w->AddBtn, f.w->UpBtn}) {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_F1);
    }
    EXPECT_EQ(help.Topics, (QList<int>{60409000, 60409000, 60409000}));
    f.w->close();
}

// While the window is in front a document window that loses the focus keeps its editor information
// as it is; closing the window ends that.
TEST(BookMarkWindow, ItsActivationHoldsTheDocumentsEditorInformationUntilItCloses) {
    BookMarkWindow_ f;
    EditProgressDatas().EditingFormActivated = false;
    f.Show();
    EXPECT_TRUE(EditProgressDatas().EditingFormActivated);
    f.w->close();
    EXPECT_FALSE(EditProgressDatas().EditingFormActivated);
}
