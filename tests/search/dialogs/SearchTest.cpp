// Finding and replacing in a pane: find first and next over blocks in both directions, the caret
// put back when nothing is found, the replacement of the shown hit with its journal steps and the
// bookmarks it hides, the replacement limit, and replace-all undone and redone as one command.
#include <gtest/gtest.h>

#include <QTest>
#include <cstring>
#include <tuple>

#include "../../editor/store/UndoRandomRun.h"
#include "../../editor/editing/EditTestUtil.h"
#include "Editors_BookMark.h"
#include "search/SearchCommands.h"
#include "ScriptedResponder.h"
#include "Search_Datas.h"
#include "platform/BinaryIO.h"
#include "platform/Tuning.h"
#include "search/M_Searchs.h"
#include "editor/editing/BookMarkList.h"

namespace {

// A document with a search object for the word.
struct SearchDoc : EditDoc {
    // Owned by the fixture; the document holds only a bare pointer to it. Tests set its direction,
    // case and replacement fields directly before they search.
    TSearch s;
    explicit SearchDoc(const std::vector<QString>& blocks, const QString& word = QStringLiteral("ab"))
        : EditDoc(blocks) {
        c->C_SearchObject = &s;
        s.SearchWord = s.OriginalSearchWord = word;
    }
    // Members are destroyed before the base class, so without this the EditDoc part would be torn
    // down with its document still pointing at a dead search object.
    ~SearchDoc() { c->C_SearchObject = nullptr; }
    TCustomEditor* E() { return ed.get(); }
    // The last argument of SetCurCharIndex is the number of columns beyond the line end. Zero puts
    // the caret on a character; a test that needs the caret in free space calls SetCurCharIndex
    // itself.
    void CaretAt(int64_t at) {
        ed->SetCurLineToStrMass();
        SetCurCharIndex(E(), at, 0);
    }
};

// Drags a box selection with Alt from column Col1 of display line Line1 to column Col2 of Line2.
void DragBox(SearchDoc& d, int64_t Line1, int32_t Col1, int64_t Line2, int32_t Col2) {
    // Makes sure selecting is switched on for this document before the mouse is used.
    d.c->C_EditOption.Include(eoCanSelect);
    // Two passes: the first presses at the starting corner, the second moves to the opposite
    // corner and releases there. The order of the corners therefore decides where the caret ends
    // up.
    for (const auto& [line, col, press] : {std::tuple{Line1, Col1, true}, std::tuple{Line2, Col2, false}}) {
        // One pixel right of the column's left edge and two below the line's top, so that rounding
        // cannot move the point to a neighbour: with spaces 8 pixels wide, column 3 is the margin
        // plus 25.
        const QPoint p(d.ed->FMarginXA + col * d.c->C_SpaceCharWidth + 1, int32_t(GetPosY(d.E(), line)) + 2);
        if (press) {
            QTest::mousePress(d.E(), Qt::LeftButton, Qt::AltModifier, p);
        } else {
            // QTest::mouseMove takes neither buttons nor modifiers, so the event is built by hand:
            // no button changes, the left one is held and Alt is down. It is sent synchronously,
            // so the drag has reached the corner before the release.
            QMouseEvent ev(QEvent::MouseMove, p, d.ed->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                           Qt::AltModifier);
            QCoreApplication::sendEvent(d.E(), &ev);
            QTest::mouseRelease(d.E(), Qt::LeftButton, Qt::AltModifier, p);
        }
    }
}

// The first search may hit right at the caret, as nothing is shown yet; later ones must leave the
// shown hit by one character, not by the word's length, which is why "aa" in "aaaa" is found at 0,
// 1 and 2.
TEST(PaneSearch, FindNextPassesOverTheShownHitInBothDirections) {
    struct Case {
        const char* name;
        std::vector<QString> blocks;
        const char* word;
        bool forward, ignoreCase;
        int64_t from;
        std::vector<int64_t> hits;  // in order; the search after the last finds nothing
    };
    // Offsets run through the whole document, whatever its blocks: in "xa\n", "b\nca\n", "bz" the
    // second block starts at 3, so "a\nb" begins at 1 and again at 6, both times with its "b" in
    // the next block.
    const Case cases[] = {
        {"forward", {B("ab xab\nab")}, "ab", true, false, 0, {0, 4, 7}},
        {"overlapping hits", {B("aaaa")}, "aa", true, false, 0, {0, 1, 2}},
        {"ignoring case", {B("Ab aB\nAB")}, "ab", true, true, 0, {0, 3, 6}},
        {"case kept", {B("Ab aB\nab")}, "ab", true, false, 0, {6}},
        {"across block ends", {QStringLiteral("xa\n"), QStringLiteral("b\nca\n"), B("bz")}, "a\nb", true, false, 0,
         {1, 6}},
        {"a word over a line end", {B("a\nb a\nb")}, "a\nb", true, false, 0, {0, 4}},
        {"backward", {B("ab xab\nab")}, "ab", false, false, 9, {7, 4, 0}},
        {"backward across blocks", {QStringLiteral("xa\n"), QStringLiteral("b\nca\n"), B("bz")}, "a\nb", false,
         false, 10, {6, 1}},
        {"the last character holds a hit", {B("xyab")}, "ab", true, false, 2, {2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedResponder answers;
        SearchDoc d(k.blocks, QString::fromUtf8(k.word));
        d.s.ForwardSearching = k.forward;
        // CharacterSearching means that case counts, so it is the opposite of the table's
        // ignoreCase.
        d.s.CharacterSearching = !k.ignoreCase;
        d.CaretAt(k.from);
        for (const int64_t at : k.hits) {
            ASSERT_TRUE(Search(d.E(), false));
            EXPECT_EQ(d.c->C_CurCharIndex, at);
            EXPECT_EQ(d.s.SearchedCharIndex, at);
            EXPECT_TRUE(d.c->C_ProperSearched);
        }
        // Checked before the failing search, so that the single message counted below can only
        // come from that one.
        EXPECT_TRUE(answers.Shown.empty());
        EXPECT_FALSE(Search(d.E(), false));
        EXPECT_EQ(d.c->C_CurCharIndex, k.hits.back()) << "the caret stays on the last hit";
        // A hit at the top ends a backward search at once, without the not-found box.
        if (!k.forward && k.hits.back() == 0) {
            EXPECT_TRUE(answers.Shown.empty());
            continue;
        }
        ASSERT_EQ(answers.Shown.size(), 1u);
        EXPECT_TRUE(answers.LastText().startsWith(k.forward ? QStringLiteral("ファイルの下方検索を終わりました。")
                                                            : QStringLiteral("ファイルの上方検索を終わりました。")));
        EXPECT_TRUE(answers.LastText().contains(QStringLiteral(" は見つかりませんでした。")));
        d.CheckTotals();
    }
}

// A hit counts only if it lies wholly inside the box's columns. The last line has an "ab" at
// columns 2 and 3, of which only the "b" is inside, so it must be passed over.
TEST(PaneSearch, ABoxSelectionFindsOnlyHitsInsideItsColumns) {
    // Box over columns 3 and 4 of all four lines; "ab" occurs inside it only at 13 and 22, and
    // elsewhere on the same lines, across the box's edges too.
    const std::vector<QString> blocks = {QStringLiteral("xxx ab ab\n"), QStringLiteral("xx ab ab\nab ab\n"),
                                         B("  ab ab")};
    struct Case {
        const char* name;
        bool forward, pattern;
        std::vector<int64_t> hits;
    };
    const Case cases[] = {
        {"forward", true, false, {13, 22}},
        {"backward", false, false, {22, 13}},
        {"forward by pattern", true, true, {13, 22}},
        {"backward by pattern", false, true, {22, 13}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedResponder answers;
        // The pattern matches exactly what the plain word does, so the same offsets hold for both
        // ways of searching.
        SearchDoc d(blocks, k.pattern ? QStringLiteral("a[b]") : QStringLiteral("ab"));
        d.s.Regular_ExpressionSearching = k.pattern;
        d.s.ForwardSearching = k.forward;
        d.s.SetSearchWordInfo(true);
        // Dragged with Alt from the corner the search starts at to the opposite one.
        if (k.forward)
            DragBox(d, 3, 5, 0, 3);
        else
            DragBox(d, 0, 3, 3, 5);
        ASSERT_EQ(d.c->C_SelectType, stBox);
        ASSERT_EQ(d.c->C_CurCharIndex, k.forward ? 3 : 30);
        for (const int64_t at : k.hits) {
            ASSERT_TRUE(Search(d.E(), false));
            EXPECT_EQ(d.s.SearchedCharIndex, at);
        }
        EXPECT_FALSE(Search(d.E(), false));
        // The failed search must leave the last hit recorded, not clear it or move it to an "ab"
        // outside the box.
        EXPECT_EQ(d.s.SearchedCharIndex, k.hits.back());
    }
}

// Which hits count is settled by the columns of the text before the run, although each replacement
// shifts the rest of its line. The results must not depend on the drag's direction or on the
// search's.
TEST(PaneSearch, AReplaceAllInABoxReplacesOnlyTheHitsInsideItsColumns) {
    struct Case {
        const char* name;
        const char* text;
        const char* word;
        const char* by;
        bool forward, pattern;
        // The drag's corners. A box reaches up to, but not including, the larger column: 0 and 3
        // cover columns 0 to 2.
        int64_t line1;
        int32_t col1;
        int64_t line2;
        int32_t col2;
        const char* expect;
    };
    // Three lines "ab ab"; the box holds columns 0 to 2 of every line, so only the first "ab" of each.
    const Case cases[] = {
        {"dragged down, forward", "ab ab\nab ab\nab ab", "ab", "Q", true, false, 0, 0, 2, 3, "Q ab\nQ ab\nQ ab"},
        {"dragged down, backward", "ab ab\nab ab\nab ab", "ab", "Q", false, false, 0, 0, 2, 3, "Q ab\nQ ab\nQ ab"},
        {"dragged up, forward", "ab ab\nab ab\nab ab", "ab", "Q", true, false, 2, 3, 0, 0, "Q ab\nQ ab\nQ ab"},
        {"dragged up, backward", "ab ab\nab ab\nab ab", "ab", "Q", false, false, 2, 3, 0, 0, "Q ab\nQ ab\nQ ab"},
        {"by pattern", "ab ab\nab ab\nab ab", "a[b]", "Q", true, true, 0, 0, 2, 3, "Q ab\nQ ab\nQ ab"},
        {"the right hits of the middle line", "ab ab\nab ab\nab ab", "ab", "Q", true, false, 1, 3, 1, 5,
         "ab ab\nab Q\nab ab"},
        // Columns 0 to 3: the second "ab" (3 and 4) would move into them once the first became "Q".
        {"a hit the replacements move into the box", "ab ab\nab ab\nab ab", "ab", "Q", true, false, 0, 0, 2, 4,
         "Q ab\nQ ab\nQ ab"},
        // "aa" from column 0 crosses the box's left edge; the one from column 1 lies inside.
        {"a hit overlapping one across the edge", "aaa\naaa", "aa", "X", true, false, 0, 1, 1, 3, "aX\naX"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedResponder answers;
        SearchDoc d({B(k.text)}, QString::fromUtf8(k.word));
        d.s.Regular_ExpressionSearching = k.pattern;
        d.s.ReplaceSearching = true;
        d.s.ForwardSearching = k.forward;
        d.s.SetSearchWordInfo(true);
        d.s.ReplaceWord = QString::fromUtf8(k.by);
        DragBox(d, k.line1, k.col1, k.line2, k.col2);
        ASSERT_EQ(d.c->C_SelectType, stBox);
        // The box is the only limit given to the run; the caret is wherever the drag left it, at
        // the top or at the bottom, and the hits must be the same.
        SearchReplaceAllA(d.E());
        EXPECT_EQ(d.Doc(), B(k.expect));
        EXPECT_EQ(d.s.ForwardSearching, k.forward) << "the direction stays the user's";
        d.CheckTotals();
        // A single undo has to cover the replacements on all the rows, so they must have been
        // journalled as one command.
        Undo(d.E());
        EXPECT_EQ(d.Doc(), B(k.text)) << "one undo brings the text back";
        Redo(d.E());
        EXPECT_EQ(d.Doc(), B(k.expect)) << "and one redo the replacements";
    }
}

// The replacement changes the length of the lines, so the corner indexes kept from before would
// point to other rows. Rows and columns of the box must stay, and the indexes must be worked out
// anew.
TEST(PaneSearch, AfterAReplaceInABoxTheBoxStillHoldsItsRows) {
    // Three lines "ab ab"; the box over columns 0 to 2 of all of them holds the first "ab" of each,
    // which a replace-all makes "Q" (or "QQQ"), the bottom row's too.
    struct Case {
        const char* name;
        int64_t line1;
        int32_t col1;
        int64_t line2;
        int32_t col2;
        const char* by;
        const char* expect;
    };
    const Case cases[] = {
        {"dragged down from the top-left", 0, 0, 2, 3, "Q", "Q ab\nQ ab\nQ ab"},
        {"dragged down from the top-right", 0, 3, 2, 0, "Q", "Q ab\nQ ab\nQ ab"},
        {"dragged up from the bottom-right", 2, 3, 0, 0, "Q", "Q ab\nQ ab\nQ ab"},
        {"dragged up from the bottom-left", 2, 0, 0, 3, "Q", "Q ab\nQ ab\nQ ab"},
        {"dragged up from the bottom-right, longer", 2, 3, 0, 0, "QQQ", "QQQ ab\nQQQ ab\nQQQ ab"},
        {"dragged down from the top-right, longer", 0, 3, 2, 0, "QQQ", "QQQ ab\nQQQ ab\nQQQ ab"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedResponder answers;
        SearchDoc d({B("ab ab\nab ab\nab ab")});
        d.s.ReplaceSearching = true;
        d.s.ForwardSearching = true;
        d.s.SetSearchWordInfo(true);
        d.s.ReplaceWord = QString::fromUtf8(k.by);
        DragBox(d, k.line1, k.col1, k.line2, k.col2);
        ASSERT_EQ(d.c->C_SelectType, stBox);
        EXPECT_EQ(SearchReplaceAllA(d.E()), 3);
        EXPECT_EQ(d.Doc(), B(k.expect));
        ASSERT_EQ(d.c->C_SelectType, stBox);
        // The start corner may be the upper or the lower one, depending on the drag, so the rows
        // are compared by minimum and maximum.
        EXPECT_EQ(std::min(d.c->C_SelStartCharY, d.c->C_SelStopCharY), 0);
        EXPECT_EQ(std::max(d.c->C_SelStartCharY, d.c->C_SelStopCharY), 2) << "the bottom row stays in the box";
        // Each corner's index is its place in the new text: column 0 or 3 of its row.
        const int64_t lineLen = int64_t(std::strlen(k.by)) + 4;
        EXPECT_EQ(d.c->C_SelStartCharIndex, d.c->C_SelStartCharY * lineLen + (d.c->C_SelStartX == 0 ? 0 : 3));
        EXPECT_EQ(d.c->C_SelStopCharIndex, d.c->C_SelStopCharY * lineLen + (d.c->C_SelStopX == 0 ? 0 : 3));
        d.CheckTotals();
    }
}

// Replacements that grow the text push the caret along with it, and it must not leave the box by
// that.
TEST(PaneSearch, AfterAReplaceAllInABoxTheCaretStaysOnTheBoxsCorner) {
    // Box over columns 2 to 4 of three lines "xxab"; each "ab" becomes "abcd".
    struct Case {
        const char* name;
        bool forward;
        int64_t line1, line2;  // the drag's start and end rows (columns 2 and 4 go with them)
        // Before the run a row takes 5 characters, so row 2, column 4 is 2 * 5 + 4 = 14.
        // Afterwards it takes 7, and the same corner is 2 * 7 + 4 = 18.
        int64_t caretBefore, caretAfter;
    };
    const Case cases[] = {
        // The caret follows its line's hits to column 6, beyond the box: it is kept at column 4.
        {"dragged down, forward", true, 0, 2, 14, 18},
        {"dragged down, backward", false, 0, 2, 14, 18},
        // A caret at the range's start has no hit before it and stays.
        {"dragged up, forward", true, 2, 0, 2, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedResponder answers;
        SearchDoc d({B("xxab\nxxab\nxxab")});
        d.s.ReplaceSearching = true;
        d.s.ForwardSearching = k.forward;
        d.s.SetSearchWordInfo(true);
        d.s.ReplaceWord = QStringLiteral("abcd");
        const bool down = k.line1 < k.line2;
        // The left column goes with the upper row in both directions: down runs from column 2 to
        // 4, up from 4 back to 2.
        DragBox(d, k.line1, down ? 2 : 4, k.line2, down ? 4 : 2);
        ASSERT_EQ(d.c->C_SelectType, stBox);
        ASSERT_EQ(d.c->C_CurCharIndex, k.caretBefore);
        EXPECT_EQ(SearchReplaceAllA(d.E()), 3);
        EXPECT_EQ(d.Doc(), B("xxabcd\nxxabcd\nxxabcd"));
        EXPECT_EQ(d.c->C_CurCharIndex, k.caretAfter);
        // Column 4 now lies within "xxabcd", so the caret must stand on a character and not in the
        // space beyond a line end.
        EXPECT_EQ(d.c->C_CurOverCharX, 0);
        d.CheckTotals();
    }
}

TEST(PaneSearch, AResultListHitIsSelectedInItsLineAndALineBeyondTheTextIsLeftAlone) {
    ScriptedResponder answers;
    SearchDoc d({QStringLiteral("abc\n"), B("hello world\nxyz")});
    EXPECT_EQ(SearchFileLine(d.E(), 2, 7, 5), 1);
    EXPECT_EQ(d.c->C_SelectType, stSerial);
    EXPECT_EQ(std::min(d.c->C_SelStartCharIndex, d.c->C_SelStopCharIndex), 10);
    EXPECT_EQ(std::max(d.c->C_SelStartCharIndex, d.c->C_SelStopCharIndex), 15);
    EXPECT_TRUE(d.c->C_SearchedWordSelected);
    EXPECT_EQ(d.c->C_SearchedWordCharIndex, 10);
    EXPECT_EQ(d.c->C_SearchedWordLen, 5);
    EXPECT_FALSE(d.s.SearchFileLine_Doing);
    const int64_t caret = d.c->C_CurCharIndex;
    EXPECT_EQ(SearchFileLine(d.E(), 9, 1, 3), 8);
    EXPECT_EQ(d.c->C_CurCharIndex, caret);
    EXPECT_TRUE(answers.Shown.empty());
}

TEST(PaneSearch, ASearchThatFindsNothingKeepsTheCaretWithItsColumnsBeyondTheLineEnd) {
    ScriptedResponder answers;
    SearchDoc d({B("abc\nxyz\nq")}, QStringLiteral("nowhere"));
    // Lets the caret stand to the right of a line's end; the column 7 set below lies well beyond
    // the three characters of "xyz".
    d.c->C_CursorOption = TCursorOptions{coFreeCursor_Horz};
    d.CaretAt(5);
    SetCurCharX(d.E(), 7);
    const int64_t index = d.c->C_CurCharIndex;
    const int32_t over = d.c->C_CurOverCharX;
    // Guards the test itself: with no columns beyond the line end, the comparisons below would
    // show nothing about restoring them.
    ASSERT_GT(over, 0);
    EXPECT_FALSE(Search(d.E(), false));
    EXPECT_EQ(d.c->C_CurCharIndex, index);
    EXPECT_EQ(d.c->C_CurOverCharX, over);
    EXPECT_EQ(d.c->C_CurCharX, 7);
    // The place remembered for putting the caret back must be cleared once the search is over.
    EXPECT_EQ(d.s.PreSearchCharIndex, -1);
    EXPECT_EQ(answers.Shown.size(), 1u);
    EXPECT_FALSE(Search(d.E(), false)) << "an empty word finds nothing";
}

// The info bytes of an etDeleteBookMark_SearchReplace step for bookmarks (id, name, position).
QByteArray HiddenStep(const std::vector<std::tuple<QString, QString, int64_t>>& marks) {
    QByteArray b;
    plat::BinaryWriter w(b);
    w.U16(uint16_t(marks.size()));
    for (const auto& [id, name, pos] : marks) {
        // Both texts are preceded by their length in UTF-16 units, and the position comes last as
        // a signed number, since a hidden bookmark's position is negative.
        w.U16(uint16_t(id.size()));
        w.Utf16(id);
        w.U16(uint16_t(name.size()));
        w.Utf16(name);
        w.I64(pos);
    }
    return b;
}

// A bookmark list that notes, for each row added, whether it came as the active document's.
struct TFlagList : TBookMarkList {
    std::vector<bool> Flags;
    void AddBookMarkList(const TBookMarkInfo& Info) override {
        // Noted during the call, because the flag is down again by the time Undo returns and could
        // not be seen from outside.
        Flags.push_back(BookMarkDatas().AddingActiveBookMark);
        TBookMarkList::AddBookMarkList(Info);
    }
};

// "two" at 4 to 6 becomes "2". The bookmark at 5 lies in the hit and is hidden, which is written
// as its negated position, -5; the one at 9 moves back by two characters to 7.
TEST(PaneSearch, AReplacementHidesTheBookmarksInItsHitAndUndoBringsThemBack) {
    ScriptedResponder answers;
    SearchDoc d({B("one two\nthree")}, QStringLiteral("two"));
    // The list finds a row by bookmark name and file name together, so the document needs a name.
    d.c->C_CurrentFileName = QStringLiteral("/tmp/doc.txt");
    TFlagList window;
    BookMarkDatas().BookMarkForm = &window;
    // Takes the local list out of the global data on any way out, a failed ASSERT included. It is
    // declared after the list and so runs before the list is destroyed.
    struct Gone {
        ~Gone() { BookMarkDatas().BookMarkForm = nullptr; }
    } gone;
    for (const auto& [at, id, name] : {std::tuple{5, "I1", "mid"}, std::tuple{9, "I2", "after"}}) {
        // AddBookMark is given no position; it marks the place of the caret, which therefore has
        // to be moved first.
        d.CaretAt(at);
        ASSERT_TRUE(AddBookMark(d.E(), QString::fromUtf8(id), QString::fromUtf8(name), 0, 0, 0));
        window.AddBookMarkList_AIndex(d.E(), d.c->C_BookMarkCount - 1);
    }
    d.s.ReplaceWord = QStringLiteral("2");
    d.CaretAt(0);
    ASSERT_TRUE(Search(d.E(), false));
    SearchReplace(d.E());
    EXPECT_EQ(d.Doc(), B("one 2\nthree"));
    EXPECT_EQ(d.c->C_CurCharIndex, 5) << "a forward replacement leaves the caret behind it";
    EXPECT_EQ(d.c->C_BookMarkPoses, (std::vector<int64_t>{-5, 7}));
    EXPECT_EQ(window.GetBookMarkListViewIndex(QStringLiteral("mid"), d.c->C_CurrentFileName), -1);
    EXPECT_EQ(window.Items.size(), 1u);
    EXPECT_TRUE(d.s.SearchReplaced);
    // The journal holds the hidden bookmark as written: count, identifier, name, negated position.
    const QByteArray info = testsupport::ReadFile(GetUndoFileName(d.E(), udUndoEditInfo, 0));
    EXPECT_TRUE(info.contains(HiddenStep({{QStringLiteral("I1"), QStringLiteral("mid"), -5}})));
    // Only the end of the journal is compared, as the caret moves before it may have left steps of
    // their own. Hiding comes before the replacement with a continue step between them, and one
    // undo takes back both.
    const std::vector<int> steps = d.Steps();
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(std::vector<int>(steps.end() - 3, steps.end()),
              (std::vector<int>{etDeleteBookMark_SearchReplace, etContinue, etSearchReplace}));

    window.Flags.clear();
    Undo(d.E());
    EXPECT_EQ(d.Doc(), B("one two\nthree"));
    // The hidden mark gets its old position back and the later one is shifted forward again by the
    // two characters that return.
    EXPECT_EQ(d.c->C_BookMarkPoses, (std::vector<int64_t>{5, 9}));
    EXPECT_EQ(window.Items.size(), 2u);
    EXPECT_EQ(window.Flags, std::vector<bool>{true}) << "the row comes back as the active document's";
    EXPECT_FALSE(BookMarkDatas().AddingActiveBookMark);
    EXPECT_EQ(d.c->C_CurCharIndex, 4);
    EXPECT_FALSE(d.s.SearchReplaced);
    // Redo must hide the bookmark and take its row out of the list again, not just change the
    // text.
    Redo(d.E());
    EXPECT_EQ(d.Doc(), B("one 2\nthree"));
    EXPECT_EQ(d.c->C_BookMarkPoses, (std::vector<int64_t>{-5, 7}));
    EXPECT_EQ(window.Items.size(), 1u);
    EXPECT_EQ(d.c->C_CurCharIndex, 5);
    d.CheckTotals();
}

// SearchReplace must do nothing without a shown hit, nor when the caret has moved away from it,
// even if it now stands in another occurrence of the word.
TEST(PaneSearch, AReplacementOnlyActsOnTheHitUnderTheCaret) {
    ScriptedResponder answers;
    SearchDoc d({B("ab ab")});
    d.s.ReplaceWord = QStringLiteral("X");
    SearchReplace(d.E());
    EXPECT_EQ(d.Doc(), B("ab ab")) << "no hit shown";
    ASSERT_TRUE(Search(d.E(), false));
    // Offset 4 is the "b" of the second "ab", while the hit shown is the one at 0.
    d.CaretAt(4);
    SearchReplace(d.E());
    EXPECT_EQ(d.Doc(), B("ab ab")) << "the caret left the hit";
}

TEST(PaneSearch, AReplacementLongerThanTheLimitIsRefused) {
    plat::ScopedTuning tuning;
    // Lowered so that the limit can be reached with short words. It is inclusive: ten characters
    // still go in, eleven are refused.
    plat::Tuned().ReplaceWordMaxChars = 10;
    for (const auto& [by, refused] : {std::pair{"0123456789", false}, std::pair{"0123456789a", true}}) {
        ScriptedResponder answers;
        SearchDoc d({B("abc long text")}, QStringLiteral("b"));
        d.s.OriginalReplaceWord = d.s.UseOriginalReplaceWord = QString::fromUtf8(by);
        d.s.UseOriginalSearchWord = QStringLiteral("b");
        d.s.ReplaceRegular_ExpressionSearching = true;
        ASSERT_TRUE(Search(d.E(), false));
        // Counted after the search, since moving the caret to the hit may be journalled too and is
        // not what is tested here.
        const int32_t steps = d.c->C_RedoCount;
        SearchReplace(d.E());
        if (refused) {
            EXPECT_EQ(d.Doc(), B("abc long text"));
            EXPECT_EQ(d.c->C_RedoCount, steps) << "nothing is journalled";
            ASSERT_EQ(answers.Shown.size(), 1u);
            // The text of the message is fixed and names the usual limit, even though the test has
            // lowered it to 10.
            EXPECT_EQ(answers.LastText(),
                      QStringLiteral("置換文字列の文字数が1千万個を超えています。\r\n内部ファイル検索・置換は実行できません。\r\n"
                                     "外部ファイル検索・置換ならば実行できる場合があります。"));
        } else {
            EXPECT_EQ(d.Doc(), B("a0123456789c long text"));
            EXPECT_TRUE(answers.Shown.empty());
        }
    }
}

// The document's text, row marks and caret, as undo and redo must give them back.
undorun::Snapshot Snap(SearchDoc& d) { return undorun::Take(d); }

// Each case runs once per work code, so text that changes length, adds or removes line ends or
// straddles blocks is stored and read back in three encodings.
TEST(PaneSearch, ReplaceAllIsUndoneAndRedoneInOneCommand) {
    struct Case {
        const char* name;
        std::vector<QString> blocks;
        const char* word;
        const char* by;
        bool forward, ignoreCase;
        // Where the run starts. Forward runs leave what is before it alone: from 3 in "ab\nxab
        // ab\nab" the first "ab" stays and three are replaced. Backward runs leave what is behind
        // it.
        int64_t caret;
        int64_t count;
        QString expect;
    };
    const Case cases[] = {
        {"forward from the caret", {B("ab\nxab ab\nab")}, "ab", "Q", true, false, 3, 3, B("ab\nあxQ Q\nQ")},
        {"longer and ignoring case", {B("aB ab\nAb")}, "ab", "xyz", true, true, 0, 3, B("あxyz xyz\nxyz")},
        {"backward to the top", {B("ab ab\nab")}, "ab", "-", false, false, 5, 2, B("- -あ\nab")},
        {"across block ends", {QStringLiteral("xab\n"), QStringLiteral("cab\n"), B("cab")}, "b\nc", "+", true,
         false, 0, 2, B("あxa+a+ab")},
        {"whole lines removed", {B("ab\nab\nc")}, "ab\n", "", true, false, 0, 2, B("あc")},
        {"line ends come in", {B("a-b-c")}, "-", "\n\n", true, false, 0, 2, B("あa\n\nb\n\nc")},
        {"several hits on each of several lines", {B("x-x\nx x\n-x")}, "x", "\ny", true, false, 0, 5,
         B("あ\ny-\ny\n\ny \ny\n-\ny")},
        {"a line end in every hit", {B("a-\nb-\nc-\nd")}, "-\n", "\n\n", true, false, 0, 3,
         B("あa\n\nb\n\nc\n\nd")},
    };
    for (const TCharacterCodeType work : {ccUTF16LE_BOM, ccShift_JIS, ccUTF8}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + " work code " + std::to_string(int(work)));
            ScriptedResponder answers;
            SearchDoc d(k.blocks, QString::fromUtf8(k.word));
            d.c->C_WorkFileCharCode = work;
            d.s.ReplaceWord = QString::fromUtf8(k.by);
            d.s.ForwardSearching = k.forward;
            d.s.CharacterSearching = !k.ignoreCase;
            d.s.ReplaceSearching = true;
            d.CaretAt(k.caret);
            // An edit before the run (あ at the caret), so that undo has a state to stop at.
            char16_t typed = u'\u3042';
            KeyPress(d.E(), typed);
            // Taken after the typed character, as this is the state one undo of the run must
            // return to.
            const undorun::Snapshot before = Snap(d);
            EXPECT_EQ(SearchReplaceAllA(d.E()), k.count);
            const undorun::Snapshot after = Snap(d);
            EXPECT_EQ(after.text, k.expect);
            d.CheckTotals();
            Undo(d.E());
            // Text, row marks and caret are compared in printed form, so a failure shows both
            // states.
            EXPECT_EQ(undorun::Show(Snap(d)), undorun::Show(before));
            d.CheckTotals();
            Redo(d.E());
            EXPECT_EQ(undorun::Show(Snap(d)), undorun::Show(after));
            // A second undo after the redo shows that the redo has left the journal usable and not
            // just the text right.
            Undo(d.E());
            EXPECT_EQ(undorun::Show(Snap(d)), undorun::Show(before)) << "undone again after the redo";
            Undo(d.E());
            // Exactly one character shorter: this undo removes the typed one and nothing of the
            // run, which proves that the run took up a single undo step.
            EXPECT_EQ(d.Doc().size(), before.text.size() - 1) << "the edit before is the next undo step";
            EXPECT_TRUE(answers.Shown.empty());
        }
    }
}

// The same round trip with the journal data cut into very small parts, so that reading must go on
// from one part to the next in both directions.
TEST(PaneSearch, ReplaceAllReadsItsRecordsAcrossJournalParts) {
    ScriptedResponder answers;
    plat::ScopedTuning tuning;
    plat::Tuned().UndoDataPartLimit = 40;
    QString text;
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("line ab %1\n").arg(i);
    SearchDoc d({B(text.toUtf8().constData())});
    d.s.CharacterSearching = false;  // the matched texts are logged too
    d.s.ReplaceWord = QStringLiteral("ABC");
    d.s.ReplaceSearching = true;
    const undorun::Snapshot before = Snap(d);
    EXPECT_EQ(SearchReplaceAllA(d.E()), 30);
    const undorun::Snapshot after = Snap(d);
    // Without this the test could pass with everything in one part and never cross a boundary.
    EXPECT_GT(d.c->C_UndoDataFileCount, 1) << "the records span journal parts";
    Undo(d.E());
    EXPECT_EQ(undorun::Show(Snap(d)), undorun::Show(before));
    Redo(d.E());
    EXPECT_EQ(undorun::Show(Snap(d)), undorun::Show(after));
}

// Removing "cd" at 3 hides the bookmark at 4 as -4 and moves the one at 7 back to 5. The one at 0,
// before the hit, keeps its place.
TEST(PaneSearch, ReplaceAllHidesABookmarkAndUndoBringsItBackListed) {
    ScriptedResponder answers;
    SearchDoc d({B("ab cd ab\nab")}, QStringLiteral("cd"));
    d.c->C_CurrentFileName = QStringLiteral("/tmp/doc.txt");
    TFlagList window;
    BookMarkDatas().BookMarkForm = &window;
    struct Gone {
        ~Gone() { BookMarkDatas().BookMarkForm = nullptr; }
    } gone;
    for (const auto& [at, id] : {std::pair{0, "I0"}, std::pair{4, "I1"}, std::pair{7, "I2"}}) {
        d.CaretAt(at);
        ASSERT_TRUE(AddBookMark(d.E(), QString::fromUtf8(id), QString::fromUtf8(id), 0, 0, 0));
        window.AddBookMarkList_AIndex(d.E(), d.c->C_BookMarkCount - 1);
    }
    d.CaretAt(0);
    // An empty replacement deletes the hits.
    d.s.ReplaceWord = QString();
    d.s.ReplaceSearching = true;
    EXPECT_EQ(SearchReplaceAllA(d.E()), 1);
    EXPECT_EQ(d.Doc(), B("ab  ab\nab"));
    EXPECT_EQ(d.c->C_BookMarkPoses, (std::vector<int64_t>{0, -4, 5}));
    EXPECT_EQ(window.Items.size(), 2u);
    window.Flags.clear();
    Undo(d.E());
    EXPECT_EQ(d.c->C_BookMarkPoses, (std::vector<int64_t>{0, 4, 7}));
    // All three rows are listed again, but just one was added by the undo, which the single flag
    // below confirms.
    EXPECT_EQ(window.Items.size(), 3u);
    EXPECT_EQ(window.Flags, std::vector<bool>{true}) << "the row comes back as the active document's";
    EXPECT_FALSE(BookMarkDatas().AddingActiveBookMark);
    Redo(d.E());
    EXPECT_EQ(d.c->C_BookMarkPoses, (std::vector<int64_t>{0, -4, 5}));
    EXPECT_EQ(window.Items.size(), 2u);
}

// The hits are at 1, 7, 10 and 16. The bookmarks at 2 and 8 lie in hits and are hidden; the one at
// 14 has three hits before it, each one character shorter afterwards, and so ends at 11.
TEST(PaneSearch, ABackwardReplaceAllOverBlocksHidesBookmarksAndUndoRestoresThemExactly) {
    ScriptedResponder answers;
    SearchDoc d({QStringLiteral("xcd\n"), QStringLiteral("ab cd\n"), B("cd ab\ncd")}, QStringLiteral("cd"));
    d.c->C_CurrentFileName = QStringLiteral("/tmp/doc.txt");
    TBookMarkList window;
    BookMarkDatas().BookMarkForm = &window;
    struct Gone {
        ~Gone() { BookMarkDatas().BookMarkForm = nullptr; }
    } gone;
    for (const auto& [at, id] : {std::pair{0, "I0"}, std::pair{2, "I1"}, std::pair{8, "I2"}, std::pair{14, "I3"}}) {
        d.CaretAt(at);
        ASSERT_TRUE(AddBookMark(d.E(), QString::fromUtf8(id), QString::fromUtf8(id), 0, 0, 0));
        window.AddBookMarkList_AIndex(d.E(), d.c->C_BookMarkCount - 1);
    }
    const std::vector<int64_t> marks = d.c->C_BookMarkPoses;
    // The document's last character is the end mark, so this is the place right behind the text
    // and the backward run covers all of it.
    d.CaretAt(d.Doc().size() - 1);
    d.s.ReplaceWord = QStringLiteral("=");
    d.s.ReplaceSearching = true;
    d.s.ForwardSearching = false;
    const undorun::Snapshot before = Snap(d);
    EXPECT_EQ(SearchReplaceAllA(d.E()), 4);
    EXPECT_EQ(d.Doc(), B("x=\nab =\n= ab\n="));
    const undorun::Snapshot after = Snap(d);
    const std::vector<int64_t> hidden = d.c->C_BookMarkPoses;
    EXPECT_EQ(hidden[0], 0);
    // Only the sign is checked for hidden marks; the exact old positions are compared after the
    // undo, with the list saved before the run.
    EXPECT_LT(hidden[1], 0);
    EXPECT_LT(hidden[2], 0);
    EXPECT_EQ(hidden[3], 11);
    EXPECT_EQ(window.Items.size(), 2u);
    d.CheckTotals();
    Undo(d.E());
    EXPECT_EQ(undorun::Show(Snap(d)), undorun::Show(before));
    EXPECT_EQ(d.c->C_BookMarkPoses, marks);
    EXPECT_EQ(window.Items.size(), 4u);
    d.CheckTotals();
    // Redo hides both marks again without a new search by the test, so the journal must hold
    // enough to find them from the restored state.
    Redo(d.E());
    EXPECT_EQ(undorun::Show(Snap(d)), undorun::Show(after));
    // Hidden again: where a hidden mark stood is kept by the journal, not by its hidden value.
    const std::vector<int64_t> again = d.c->C_BookMarkPoses;
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[0], 0);
    EXPECT_LT(again[1], 0);
    EXPECT_LT(again[2], 0);
    EXPECT_EQ(again[3], 11);
    EXPECT_EQ(window.Items.size(), 2u);
    Undo(d.E());
    EXPECT_EQ(d.c->C_BookMarkPoses, marks) << "undone again after the redo";
    d.CheckTotals();
}

// The place in free space consists of a line end and a number of columns; the run may shift the
// first but must keep the second, and undo must return both.
TEST(PaneSearch, UndoOfAReplaceAllPutsTheCaretBackWithItsColumnsBeyondTheLineEnd) {
    struct Case {
        const char* name;
        const char* text;
        bool forward;
        int64_t lineEnd;  // the caret stands at this line end, Over columns to the right of it
        int32_t over;
        const char* replaced;
        // In the second case both hits are before the caret and lose one character each, so the
        // line end goes from 5 to 3; in the first the hits lie behind it and it stays at 2.
        int64_t lineEndAfter;  // where that line end is after the run
    };
    const Case cases[] = {
        {"the hits after the caret", "ab\nab ab", true, 2, 3, "ab\nQ Q", 2},
        {"the hits before the caret on its line", "ab ab\nx", false, 5, 2, "Q Q\nx", 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedResponder answers;
        SearchDoc d({B(k.text)});
        d.s.ReplaceWord = QStringLiteral("Q");
        d.s.ReplaceSearching = true;
        d.s.ForwardSearching = k.forward;
        d.ed->SetCurLineToStrMass();
        // The index includes the columns beyond the line end: for the line end 5 and two columns,
        // 7 is passed. That is why the checks subtract C_CurOverCharX to get the line end.
        SetCurCharIndex(d.E(), k.lineEnd + k.over, k.over);
        ASSERT_EQ(SearchReplaceAllA(d.E()), 2);
        ASSERT_EQ(d.Doc(), B(k.replaced));
        EXPECT_EQ(d.c->C_CurCharIndex - d.c->C_CurOverCharX, k.lineEndAfter);
        EXPECT_EQ(d.c->C_CurOverCharX, k.over);
        Undo(d.E());
        EXPECT_EQ(d.Doc(), B(k.text));
        EXPECT_EQ(d.c->C_CurCharIndex - d.c->C_CurOverCharX, k.lineEnd) << "undone";
        EXPECT_EQ(d.c->C_CurOverCharX, k.over) << "undone";
        // Redo first replays the run's caret step, which puts the caret at the line end itself.
        Redo(d.E());
        EXPECT_EQ(d.Doc(), B(k.replaced));
        EXPECT_EQ(d.c->C_CurCharIndex, k.lineEndAfter) << "redone";
        EXPECT_EQ(d.c->C_CurOverCharX, 0) << "redone";
    }
}

// The result -1 means that the run was refused, for a plain widget as for none, and differs from a
// count of 0 hits.
TEST(PaneSearch, ReplaceAllRunsOnlyInADocumentWindow) {
    ScriptedResponder answers;
    SearchDoc d({B("ab")});
    d.s.ReplaceWord = QStringLiteral("x");
    d.s.ReplaceSearching = true;
    QWidget other;
    EXPECT_EQ(SearchReplaceAll(d.E(), &other), -1);
    EXPECT_EQ(SearchReplaceAll(d.E(), nullptr), -1);
    EXPECT_EQ(d.Doc(), B("ab"));
}

// Random edits with find-and-replace steps among them: every state comes back on undo and redo.
void ReplaceAllStep(undorun::Runner& r) {
    static const char* words[] = {"a", "b", "ab", " "};
    static const char* bys[] = {"", "Z", "xy", "\n"};
    // Lives on the stack, so the document's pointer to it is set just for the run and cleared
    // right after it, before the next random step can use it.
    TSearch s;
    s.SearchWord = QString::fromUtf8(words[r.Next(4)]);
    s.ReplaceWord = QString::fromUtf8(bys[r.Next(4)]);
    s.CharacterSearching = r.Next(2) == 0;
    s.ReplaceSearching = true;
    // Logged before the run, so the step that fails is already in the log.
    r.log.push_back("replace all " + s.SearchWord.toStdString() + " by " + s.ReplaceWord.toStdString());
    r.d.c->C_SearchObject = &s;
    SearchReplaceAllA(r.E());
    r.d.c->C_SearchObject = nullptr;
    // Forward from the caret to the end of the text.
    const int64_t at = r.m.caret;
    // The end mark is left out here and put back below, so it takes no part in the replacing. With
    // the caret at 1 in "aab", "a" by "Z" turns the tail "ab" into "Zb" and gives "aZb".
    QString tail = r.m.text.mid(at, r.m.text.size() - 1 - at);
    tail.replace(s.SearchWord, s.ReplaceWord, s.CharacterSearching ? Qt::CaseSensitive : Qt::CaseInsensitive);
    r.m.text = r.m.text.left(at) + tail + QChar(EOF_CHAR);
    // Copied from the editor, not worked out: this step checks the text by itself, and the caret
    // through undo and redo.
    r.m.caret = r.d.c->C_CurCharIndex;
}

// Backward from the caret to the top: the words cannot overlap themselves, so the hits are those of a
// plain walk over the text before the caret.
void ReplaceAllBackwardStep(undorun::Runner& r) {
    // "b\na" has a line end inside, so a hit can begin in one line and end in the next.
    static const char* words[] = {"a", "b", "ab", " ", "b\na"};
    static const char* bys[] = {"", "Z", "xy", "\n", "\n\n"};
    TSearch s;
    s.SearchWord = QString::fromUtf8(words[r.Next(5)]);
    s.ReplaceWord = QString::fromUtf8(bys[r.Next(5)]);
    s.CharacterSearching = r.Next(2) == 0;
    s.ReplaceSearching = true;
    s.ForwardSearching = false;
    r.log.push_back("replace all backward " + s.SearchWord.toStdString() + " by " + s.ReplaceWord.toStdString());
    r.d.c->C_SearchObject = &s;
    SearchReplaceAllA(r.E());
    r.d.c->C_SearchObject = nullptr;
    const int64_t at = r.m.caret;
    // Only the text before the caret is replaced, so a word that the caret splits is no hit; the
    // rest, end mark included, is added back unchanged.
    QString head = r.m.text.left(at);
    head.replace(s.SearchWord, s.ReplaceWord, s.CharacterSearching ? Qt::CaseSensitive : Qt::CaseInsensitive);
    r.m.text = head + r.m.text.mid(at);
    r.m.caret = r.d.c->C_CurCharIndex;
}

// Searches and replaces once, which can leave two states to undo: the caret's move to the hit and
// the replacement.
void ReplaceOneStep(undorun::Runner& r) {
    TSearch s;
    s.SearchWord = QStringLiteral("b");
    s.ReplaceWord = r.Next(2) ? QStringLiteral("B\n") : QString();
    r.log.push_back("replace one");
    r.d.c->C_SearchObject = &s;
    // Tells afterwards whether the search was journalled; Push is told this, so that the model
    // does not expect a state the document never recorded.
    const int32_t before = r.d.c->C_RedoCount;
    const bool found = Search(r.E(), false);
    // Must be taken before Push, so that the pushed state has the caret on the hit and not where
    // it stood before the search.
    r.m.caret = r.d.c->C_CurCharIndex;
    if (found) {
        // The move to the hit is a state of its own; the replacement the next one.
        r.Push(r.d.c->C_RedoCount != before);
        SearchReplace(r.E());
    }
    r.d.c->C_SearchObject = nullptr;
    // The result is taken over from the document, so this step does not judge the replacement
    // itself, only that undo and redo return to it.
    r.m.text = r.d.Doc();
    r.m.caret = r.d.c->C_CurCharIndex;
}

TEST(PaneSearch, RandomEditsWithReplacementsUndoAndRedo) {
    ScriptedResponder answers;
    plat::ScopedTuning tuning;
    // The three codes are the ones the fixed replace-all cases use as well; here they are run over
    // random sequences.
    for (const TCharacterCodeType code : {ccUTF16LE_BOM, ccShift_JIS, ccUTF8}) {
        undorun::RandomRun v{"replacements", code, 0, 12};
        v.steps = {undorun::StepKind{"replace all", ReplaceAllStep}, undorun::StepKind{"replace one", ReplaceOneStep}};
        v.setup = [](EditDoc&) {
            // A replace-all's closing step (74 bytes) is longer than the run's usual record parts.
            plat::Tuned().UndoRecordPartLimit = 200;
        };
        undorun::RunRandomEdits(v);
    }
}

// Combines both kinds of boundary: blocks of 8 characters, which hits can straddle, and journal
// data parts so small that the records of a run spread over several.
TEST(PaneSearch, RandomReplacementsOverSmallBlocksAndJournalParts) {
    ScriptedResponder answers;
    plat::ScopedTuning tuning;
    plat::Tuned().UndoDataPartLimit = 40;
    undorun::RandomRun v{"blocks of 8 characters", ccUTF16LE_BOM, 8, 10};
    v.steps = {undorun::StepKind{"replace all", ReplaceAllStep}, undorun::StepKind{"replace all", ReplaceAllStep}};
    // Set for the same reason as in the test before: the record part must have room for the
    // closing step of a replace-all.
    v.setup = [](EditDoc&) { plat::Tuned().UndoRecordPartLimit = 200; };
    undorun::RunRandomEdits(v);
}

// The backward run goes through the blocks from the last to the first; hits that straddle a block end
// pull the next block's head in. Text, line flags and caret are checked against the model, and every
// state is undone and redone.
TEST(PaneSearch, RandomBackwardReplacementsOverSmallBlocks) {
    ScriptedResponder answers;
    plat::ScopedTuning tuning;
    for (const TCharacterCodeType code : {ccUTF16LE_BOM, ccShift_JIS, ccUTF8}) {
        undorun::RandomRun v{"backward over blocks of 8 characters", code, 8, 12};
        // Forward runs are mixed in, so that backward ones also start from text and blocks a
        // forward run has changed, and undo has to pass through both.
        v.steps = {undorun::StepKind{"replace all backward", ReplaceAllBackwardStep},
                   undorun::StepKind{"replace all", ReplaceAllStep}};
        v.setup = [](EditDoc&) { plat::Tuned().UndoRecordPartLimit = 200; };
        undorun::RunRandomEdits(v);
    }
}

}  // namespace
