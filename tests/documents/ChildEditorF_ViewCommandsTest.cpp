// The document window's items that move the caret or the view to the window's top and bottom lines,
// delete bookmarks, and open the status bar's line-end and control-code menus: run from the window's
// menu and pop-up items as a user picks them.
#include "foundation/Mireza_Datas.h"
#include "DocumentWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include "editor/editing/Editors_BookMark.h"
#include "editor/view/Editors_Keys.h"
#include "editor/view/Editors_Select.h"
#include "platform/Beep.h"
#include "tools/BookMarkF.h"
#include "tools/WindowsListF.h"
#include "workfolders/WorkFilerF.h"

namespace {

constexpr int64_t kLines = 120, kLineLength = 4; // "000" and its line end
constexpr int64_t kCaretLine = 40, kFirstLine = 30;

// A document of kLines numbered lines, typed.
TChildEditorForm* NumberedDocument(DocumentWindowFixture& f) {
    TChildEditorForm* w = f.Open();
    QString text;
    for (int64_t i = 0; i < kLines; ++i)
        text += QStringLiteral("%1\n").arg(i, 3, 10, QChar(u'0'));
    Type(w, text);
    return w;
}

// The caret on line Line, with kFirstLine the first line the window shows.
void PlaceCaret(TChildEditorForm* w, int64_t Line) {
    TCustomEditor* pane = PaneOf(w);
    SetVisibleFirstLine(pane, kFirstLine);
    w->ChildEditor->ActiveCharIndex(Line * kLineLength);
    QCoreApplication::processEvents();
}

// Triggers the window's item Name as the menu does after opening.
void Pick(TChildEditorForm* w, const char* Name) {
    w->SetMenuItem_Enabled_Child();
    QAction* a = w->ChildMenuItem(QString::fromUtf8(Name));
    ASSERT_TRUE(a) << Name;
    ASSERT_TRUE(a->isEnabled()) << Name;
    a->trigger();
    QCoreApplication::processEvents();
}

struct Beeps {
    int Count = 0;
    // The user keeps the warning beep on.
    Beeps() {
        MirezaDatas().DoBeeping = true;
        plat::SetBeepHook([this](uint32_t) { ++Count; });
    }
    ~Beeps() { plat::SetBeepHook({}); }
};

} // namespace

TEST(ChildEditorViewCommands, CaretAndViewGoToTheWindowsTopAndBottomLines) {
    DocumentWindowFixture f;
    TChildEditorForm* w = NumberedDocument(f);
    ASSERT_TRUE(w);
    TCustomEditor* pane = PaneOf(w);
    const TCommonData& c = *w->Common();
    PlaceCaret(w, kCaretLine);
    ASSERT_EQ(c.C_CurCharY, kCaretLine);
    ASSERT_EQ(pane->FVisibleFirstLine, kFirstLine);
    // The lines the window shows whole.
    const int64_t wholeRows = (pane->FClientHeight - pane->FMarginY) / c.C_LineHeight;
    ASSERT_GT(kFirstLine + wholeRows, kCaretLine + 2) << "the window shows too few lines for the test";

    enum TExpect { kCaretAtTop, kCaretAtBottom, kLineAtTop, kLineAtBottom };
    const struct {
        const char* Item;
        TExpect Expect;
    } rows[] = {
        {"CHI_MoveCursorToWindowTopItem", kCaretAtTop},
        {"CHI_MoveCursorToWindowBottomItem", kCaretAtBottom},
        {"CHI_MoveCursorLineToWindowTopItem", kLineAtTop},
        {"CHI_MoveCursorLineToWindowBottomItem", kLineAtBottom},
        {"CHI_MoveCursorToWindowTopPopItem", kCaretAtTop},
        {"CHI_MoveCursorToWindowBottomPopItem", kCaretAtBottom},
        {"CHI_MoveCursorLineToWindowTopPopItem", kLineAtTop},
        {"CHI_MoveCursorLineToWindowBottomPopItem", kLineAtBottom},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Item);
        PlaceCaret(w, kCaretLine);
        Pick(w, r.Item);
        switch (r.Expect) {
        case kCaretAtTop:
            EXPECT_EQ(pane->FVisibleFirstLine, kFirstLine);
            EXPECT_EQ(c.C_CurCharY, kFirstLine);
            break;
        case kCaretAtBottom:
            EXPECT_EQ(pane->FVisibleFirstLine, kFirstLine);
            EXPECT_EQ(c.C_CurCharY, kFirstLine + wholeRows - 1);
            break;
        case kLineAtTop:
            EXPECT_EQ(c.C_CurCharY, kCaretLine);
            EXPECT_EQ(pane->FVisibleFirstLine, kCaretLine);
            break;
        case kLineAtBottom:
            EXPECT_EQ(c.C_CurCharY, kCaretLine);
            EXPECT_EQ(pane->FVisibleFirstLine, kCaretLine - (wholeRows - 1));
            break;
        }
    }
}

TEST(ChildEditorViewCommands, DeletingTheBookmarkAtTheCaret) {
    DocumentWindowFixture f;
    TChildEditorForm* w = NumberedDocument(f);
    ASSERT_TRUE(w);
    TCustomEditor* pane = PaneOf(w);
    TCommonData& c = *w->Common();
    Beeps beeps;
    for (const char* item : {"CHI_DeleteBookMarkItem", "CHI_DeleteBookMarkPopItem"}) {
        SCOPED_TRACE(item);
        PlaceCaret(w, 5);
        ASSERT_TRUE(AddBookMark(pane, QStringLiteral("id5"), QStringLiteral("five"), 0, 0, 0));
        PlaceCaret(w, 9);
        ASSERT_TRUE(AddBookMark(pane, QStringLiteral("id9"), QStringLiteral("nine"), 0, 0, 0));
        ASSERT_EQ(c.C_BookMarkCount, 2);

        // Away from a bookmark only a warning beep answers.
        PlaceCaret(w, 7);
        const int before = beeps.Count;
        Pick(w, item);
        EXPECT_EQ(beeps.Count, before + 1);
        EXPECT_EQ(c.C_BookMarkCount, 2);

        // On one it goes, the other stays, and undo brings it back.
        PlaceCaret(w, 5);
        Pick(w, item);
        ASSERT_EQ(c.C_BookMarkCount, 1);
        EXPECT_EQ(c.C_BookMarkNames[0], QStringLiteral("nine"));
        Pick(w, "CHI_UndoItem");
        EXPECT_EQ(c.C_BookMarkCount, 2);
        ClearBookMark(pane);
    }

    // A write-protected document keeps its bookmark and says why.
    PlaceCaret(w, 5);
    ASSERT_TRUE(AddBookMark(pane, QStringLiteral("id5"), QStringLiteral("five"), 0, 0, 0));
    c.C_IsReadOnly = true;
    const size_t shown = f.responder.Shown.size();
    w->CHI_DeleteBookMarkItemClick();
    EXPECT_EQ(f.responder.Shown.size(), shown + 1);
    EXPECT_EQ(c.C_BookMarkCount, 1);
    c.C_IsReadOnly = false;
}

TEST(ChildEditorViewCommands, DeletingTheBookmarksInTheSelection) {
    DocumentWindowFixture f;
    TChildEditorForm* w = NumberedDocument(f);
    ASSERT_TRUE(w);
    TCustomEditor* pane = PaneOf(w);
    TCommonData& c = *w->Common();
    for (const char* item : {"CHI_DeleteSelectBookMarkItem", "CHI_Sel_DeleteSelectBookMarkPopItem"}) {
        SCOPED_TRACE(item);
        ClearBookMark(pane);
        for (int64_t line : {2, 3, 10}) {
            PlaceCaret(w, line);
            ASSERT_TRUE(AddBookMark(pane, QStringLiteral("id%1").arg(line), QStringLiteral("b%1").arg(line), 0, 0, 0));
        }
        SetSelectRange(pane, 1 * kLineLength, 6 * kLineLength, 0, 0, stSerial, true, false);
        ASSERT_EQ(c.C_SelectType, stSerial);
        Pick(w, item);
        ASSERT_EQ(c.C_BookMarkCount, 1);
        EXPECT_EQ(c.C_BookMarkNames[0], QStringLiteral("b10"));
    }
}

// Every bookmark added, deleted or brought back shows at once in the document's "しおり" cells of the
// window list and the work-file panel, and a line end chosen from the status bar in their "改行" cells.
TEST(ChildEditorViewCommands, TheBookmarkCountAndTheLineEndFollowInTheWindowListAndTheFilePanel) {
    DocumentWindowFixture f;
    TChildEditorForm* w = NumberedDocument(f);
    ASSERT_TRUE(w);
    f.main.WindowsListItemClick();
    f.main.ShowWorkFilerForm();
    TWindowsListForm* list = WindowsListDatas().WindowsListForm;
    TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
    ASSERT_TRUE(list && panel);
    const auto cells = [&](int ListColumn, int PanelColumn) {
        const int32_t listRow = list->GetWindowsListIndex(w->ChildName);
        const int32_t panelRow = panel->GetWorkFileListIndex(w->ChildName);
        return (listRow < 0 ? QStringLiteral("-") : list->Cell(listRow, ListColumn)) + u'|' +
               (panelRow < 0 ? QStringLiteral("-") : panel->Cell(panelRow, PanelColumn));
    };
    const auto counts = [&] { return cells(TWindowsListForm::wfBookMarks, TWorkFilerForm::kBookMarkCol); };
    const auto add = [&](int64_t Line) {
        PlaceCaret(w, Line);
        w->ChildEditor->AddBookMark(QStringLiteral("id%1").arg(Line), QStringLiteral("b%1").arg(Line));
    };
    ASSERT_EQ(counts(), QStringLiteral("|"));
    add(5);
    EXPECT_EQ(counts(), QStringLiteral("1|1"));
    add(9);
    EXPECT_EQ(counts(), QStringLiteral("2|2"));
    // One deleted and brought back by undo.
    PlaceCaret(w, 5);
    Pick(w, "CHI_DeleteBookMarkItem");
    EXPECT_EQ(counts(), QStringLiteral("1|1"));
    Pick(w, "CHI_UndoItem");
    EXPECT_EQ(counts(), QStringLiteral("2|2"));
    // Both deleted with the selection: the cells empty, and so does the bookmark window; undo sets
    // both again at once.
    TBookMarkForm* marks = BookMarkWindow();
    ASSERT_TRUE(marks);
    const auto rows = [&] {
        QString s;
        for (const char* name : {"b5", "b9"})
            s += marks->GetBookMarkListViewIndex(QString::fromLatin1(name), w->ChildName) >= 0 ? u'+' : u'-';
        return s;
    };
    ASSERT_EQ(rows(), QStringLiteral("++"));
    SetSelectRange(PaneOf(w), 1 * kLineLength, 12 * kLineLength, 0, 0, stSerial, true, false);
    Pick(w, "CHI_DeleteSelectBookMarkItem");
    ASSERT_EQ(w->Common()->C_BookMarkCount, 0);
    EXPECT_EQ(counts(), QStringLiteral("|"));
    EXPECT_EQ(rows(), QStringLiteral("--"));
    Pick(w, "CHI_UndoItem");
    ASSERT_EQ(w->Common()->C_BookMarkCount, 2);
    EXPECT_EQ(counts(), QStringLiteral("2|2"));
    EXPECT_EQ(rows(), QStringLiteral("++"));
    // Deleted from the bookmark window: one, then all of the file's.
    marks->DeleteBookMarkList(marks->GetBookMarkListViewIndex(QStringLiteral("b9"), w->ChildName), bkSingle, false,
                              true);
    ASSERT_EQ(w->Common()->C_BookMarkCount, 1);
    EXPECT_EQ(counts(), QStringLiteral("1|1"));
    f.responder.Answer({mrYes});
    marks->AllDelete();
    ASSERT_EQ(w->Common()->C_BookMarkCount, 0);
    EXPECT_EQ(counts(), QStringLiteral("|"));
    // Resetting the undo steps deletes all bookmarks.
    add(20);
    EXPECT_EQ(counts(), QStringLiteral("1|1"));
    f.responder.Answer({mrYes});
    Pick(w, "CHI_ResetUndoItem");
    ASSERT_EQ(w->Common()->C_BookMarkCount, 0);
    EXPECT_EQ(counts(), QStringLiteral("|"));

    // The line end chosen from the status bar's menu.
    const auto lineEnds = [&] { return cells(TWindowsListForm::wfLineEnd, TWorkFilerForm::kLineEndCol); };
    const struct {
        const char* Item;
        const char* Label;
    } ends[] = {{"LF_PopItem", "[LF]"}, {"CR_PopItem", "[CR]"}, {"LineEndCode_Invalid_PopItem", "<CRLF>"}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.Item);
        QAction* a = f.main.LineEndCodePopupMenu->findChild<QAction*>(QString::fromLatin1(e.Item));
        ASSERT_TRUE(a);
        a->trigger();
        EXPECT_EQ(lineEnds(), QString::fromLatin1(e.Label) + u'|' + QString::fromLatin1(e.Label));
    }
    list->hide();
    panel->hide();
}

TEST(ChildEditorViewCommands, LineEndAndControlCodeItemsOpenTheStatusBarsMenus) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_TRUE(w);
    const struct {
        const char* Item;
        QMenu* Menu;
    } rows[] = {{"CHI_LineEndCodeItem", f.main.LineEndCodePopupMenu},
                {"CHI_LineEndCodePopItem", f.main.LineEndCodePopupMenu},
                {"CHI_CtrlCodeItem", f.main.CtrlCodePopupMenu},
                {"CHI_CtrlCodePopItem", f.main.CtrlCodePopupMenu}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Item);
        ASSERT_TRUE(r.Menu);
        Pick(w, r.Item);
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.Menu->isVisible(); }, 30000));
        r.Menu->close();
        (void)QTest::qWaitFor([&] { return !r.Menu->isVisible(); }, 2000);
    }
}
