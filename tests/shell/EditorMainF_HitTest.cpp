// The caret to the last hit and the last replacement: the positions of the search object, and no move
// for a replacement before any was made.
#include "../documents/DocumentWindowFixture.h"
#include "search/M_Searchs.h"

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
