// The caret to the last hit and the last replacement: the positions of the search object, and no move
// for a replacement before any was made.
#include "../documents/DocumentWindowFixture.h"
#include "search/M_Searchs.h"

#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

using namespace testsupport;

TEST(LastHit, TheCaretGoesToTheHitAndNotToAReplacementNeverMade) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_TRUE(w);
    QTest::keyClicks(w->ChildEditor->ActiveEditor(), QStringLiteral("abcdefghij"));
    TCommonData& c = *w->Common();
    TSearch search;
    c.C_SearchObject = &search;
    search.SearchedStartCharIndex = 2;
    search.SearchedStopCharIndex = 4;
    search.SearchReplaced = false;
    search.SearchReplacedCharIndex = 7;
    search.SearchReplacedLen = 2;
    struct Row {
        void (TEditorMainForm::*Command)();
        int64_t caret;
    } rows[] = {{&TEditorMainForm::MoveTopSearchWord, 2},
                {&TEditorMainForm::MoveBottomSearchWord, 5},
                {&TEditorMainForm::MoveBottomReplaceWord, 5}, // nothing replaced yet: the caret stays
                {&TEditorMainForm::MoveTopReplaceWord, 5}};
    for (const Row& r : rows) {
        (f.main.*r.Command)();
        EXPECT_EQ(c.C_CurCharIndex, r.caret);
    }
    search.SearchReplaced = true;
    f.main.MoveBottomReplaceWord();
    EXPECT_EQ(c.C_CurCharIndex, 9);
    f.main.MoveTopReplaceWord();
    EXPECT_EQ(c.C_CurCharIndex, 7);
    c.C_SearchObject = nullptr;
}

// The main window's own search menu moves the caret to the hit by a click on its items; the
// replacement items are there but hidden.
TEST(LastHit, TheMainSearchMenuItemsMoveTheCaretByClicks) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_TRUE(w);
    QTest::keyClicks(w->ChildEditor->ActiveEditor(), QStringLiteral("abcdefghij"));
    TCommonData& c = *w->Common();
    TSearch search;
    c.C_SearchObject = &search;
    search.SearchedStartCharIndex = 3;
    search.SearchedStopCharIndex = 6;
    QMenu* menu = f.main.menuBar()->findChild<QMenu*>(QStringLiteral("SearchItem"));
    ASSERT_TRUE(menu);
    const auto click = [&](const char* Name) {
        QAction* a = menu->findChild<QAction*>(QString::fromUtf8(Name));
        if (!a) return false;
        menu->popup(QPoint(0, 0));
        if (!QTest::qWaitForWindowExposed(menu)) return false;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        QCoreApplication::processEvents();
        return true;
    };
    ASSERT_TRUE(click("MoveBottomSearchWordItem"));
    EXPECT_EQ(c.C_CurCharIndex, 7);
    ASSERT_TRUE(click("MoveTopSearchWordItem"));
    EXPECT_EQ(c.C_CurCharIndex, 3);
    for (const char* name : {"MoveTopReplaceWordItem", "MoveBottomReplaceWordItem"}) {
        QAction* a = menu->findChild<QAction*>(QString::fromUtf8(name));
        ASSERT_TRUE(a) << name;
        EXPECT_FALSE(a->isVisible()) << name;
    }
    c.C_SearchObject = nullptr;
}
