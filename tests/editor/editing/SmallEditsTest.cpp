// Inserting a text of several lines, the input modes, emptying a document, a block's edited flag
// and the line lengths the joins of Backspace and Delete are measured with.
#include <gtest/gtest.h>

#include "EditTestUtil.h"
#include "Search_Datas.h"
#include "editor/editing/Editors_EditKeys.h"
#include "editor/editing/Editors_LineBuffer.h"
#include "editor/editing/Editors_SmallEdits.h"
#include "editor/view/Editors_LineBreak.h"

#include <functional>

namespace {

// Calls the small editing commands straight on an EditDoc, which takes its text as a list of
// blocks, and checks the text, the caret and the figures kept beside the text. B() closes a text
// with the end mark and turns "~" into a CR LF, so it is used for the last block, while earlier
// blocks are plain strings. An edit that changes text must also bring totals such as
// C_LastCharIndex and C_LastLine along; the tests read these directly or call CheckTotals(). Some
// cases split a text over two blocks, because a line's neighbour or the blanks to remove may lie
// in another block than the caret.
TEST(SmallEdits, InsertTextCutsItsLinesAtTheirLineEnds) {
    struct Case {
        QString text;
        QString expect;
        int64_t caret;
    };
    // The caret ends behind the inserted text, with CR LF counted once: "a\r\nb" puts it at 3,
    // "a\r\rb" at 4. Two CRs in a row are two line ends with an empty line between them, and an
    // empty text changes nothing.
    const Case cases[] = {
        {QStringLiteral("a\r\nb"),
         QStringLiteral("a") + QChar(LEC_CRLF) + QStringLiteral("bxy") + QChar(EOF_CHAR), 3},
        {QStringLiteral("a\r\rb"), QStringLiteral("a\r\rbxy") + QChar(EOF_CHAR), 4},
        {QStringLiteral("a\nb\n"), QStringLiteral("a\nb\nxy") + QChar(EOF_CHAR), 4},
        {QString(), B("xy"), 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text.toStdString());
        EditDoc d({B("xy")});
        InsertText(d.ed.get(), k.text);
        EXPECT_EQ(d.Doc(), k.expect);
        EXPECT_EQ(d.c->C_CurCharIndex, k.caret);
        d.CheckTotals();
    }
}

TEST(SmallEdits, InsertTextTakesALineLongerThanTheOldBuffer) {
    EditDoc d({B("")});
    // 2097162 characters without a line end, which have to arrive as one line, neither cut nor
    // split.
    const QString line = QString(2097152 + 10, u'z');
    InsertText(d.ed.get(), line + QStringLiteral("\n"));
    EXPECT_EQ(d.Doc(), line + QStringLiteral("\n") + QChar(EOF_CHAR));
    d.CheckTotals();
}

TEST(SmallEdits, InputModesSetTheReadOnlyState) {
    struct Case {
        uint8_t mode;
        bool csvKeyMode;
        bool started, canInput, readOnly;
    };
    // Modes 1 and 2 open the input, 3 starts it without letting anything be typed, and 0 stops it.
    // CSV key mode makes mode 2 read-only although eoCanInput stays included, so the two switches
    // are not simply opposites.
    const Case cases[] = {
        {2, false, true, true, false},  {1, false, true, true, false}, {3, false, true, false, true},
        {0, false, false, false, true}, {2, true, true, true, true},   {0, true, false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.mode) * 10 + k.csvKeyMode);
        EditDoc d({B("ab")});
        d.c->C_CSV_Key_Mode = k.csvKeyMode;
        SetCurCharXY(d.ed.get(), 1, 0);
        Inputable(d.ed.get(), k.mode);
        EXPECT_EQ(d.c->C_ScanfType, k.mode);
        EXPECT_EQ(d.c->C_ScanfStarted, k.started);
        EXPECT_EQ(d.c->C_EditOption.Contains(eoCanInput), k.canInput);
        EXPECT_EQ(d.c->C_IsReadOnly, k.readOnly);
        // The start index is looked at for the typing modes alone; it is where the caret stood at
        // the call, here 1.
        if (k.mode == 1 || k.mode == 2) {
            EXPECT_EQ(d.c->C_ScanfStartCharIndex, 1);
        }
    }
}

TEST(SmallEdits, AnInputModeAbove3LeavesTheSwitches) {
    EditDoc d({B("ab")});
    Inputable(d.ed.get(), 2);
    // Mode 7 is stored as the type, but started and read-only keep what mode 2 gave them.
    Inputable(d.ed.get(), 7);
    EXPECT_EQ(d.c->C_ScanfType, 7);
    EXPECT_TRUE(d.c->C_ScanfStarted);
    EXPECT_FALSE(d.c->C_IsReadOnly);
}

TEST(SmallEdits, NewFileLeavesOneEndMarkBlock) {
    EditDoc d({QStringLiteral("abc\n"), B("def")});
    d.c->C_FileNamed = true;
    d.c->C_CurrentFileName = QStringLiteral("/tmp/x.txt");
    NewFile(d.ed.get());
    // Stops the test if the count is wrong, since block 0 is read next.
    ASSERT_EQ(d.c->C_Lines->Count(), 1);
    EXPECT_EQ(d.c->C_Lines->Get(0)->MassStr, QString(QChar(EOF_CHAR)));
    // The index of the end mark, which is 0 when nothing stands before it.
    EXPECT_EQ(d.c->C_LastCharIndex, 0);
    EXPECT_EQ(d.c->C_LastLine, 0);
    EXPECT_EQ(d.c->C_LastReturnCharY, 0);
    EXPECT_FALSE(d.c->C_FileNamed);
    EXPECT_TRUE(d.c->C_CurrentFileName.isEmpty());
    // The emptied document takes typing at once.
    char16_t key = u'q';
    KeyPress(d.ed.get(), key);
    EXPECT_EQ(d.Doc(), B("q"));
    d.CheckTotals();
}

TEST(SmallEdits, SetEditedTouchesOnlyItsMember) {
    TMassInfos m = MI_BIT(miChanged) | MI_BIT(miEdited);
    SetEdited(m, false);
    EXPECT_EQ(m, MI_BIT(miChanged));
    SetEdited(m, true);
    EXPECT_EQ(m, MI_BIT(miChanged) | MI_BIT(miEdited));
}

TEST(SmallEdits, DeleteLinesItemTakesTheBlockOffTheTotals) {
    EditDoc d({QStringLiteral("abc\nd\n"), B("ef")});
    // With two blocks there is no item 5: the call is ignored and the count stays 2.
    DeleteLinesItem(d.ed.get(), 5);
    EXPECT_EQ(d.c->C_Lines->Count(), 2);
    DeleteLinesItem(d.ed.get(), 0);
    EXPECT_EQ(d.c->C_Lines->Count(), 1);
    // The first block held 6 characters and 2 line ends, so the end mark moves from 8 to 2 and the
    // last line from 2 to 0.
    EXPECT_EQ(d.c->C_LastCharIndex, 2);
    EXPECT_EQ(d.c->C_LastLine, 0);
    EXPECT_EQ(d.c->C_LastReturnCharY, 0);
}

TEST(SearchLengths, LinesBeforeAfterAndAtTheEndAreMeasuredAcrossBlocks) {
    struct Case {
        int64_t caretLine;
        int32_t caretColumn;
        int32_t front, back;
    };
    // Lines: "ab\n" (block 0), "cde\n" (block 0), "" + "\n" (block 1), "fghi" + end mark (block 1).
    const Case cases[] = {
        {0, 0, 0, 3}, // no line before; "cde" after
        {1, 1, 3, 0}, // "ab\n" before; the empty line after
        {2, 0, 4, 4}, // "cde\n" before across the block border; "fghi" after
        {3, 2, 1, 0}, // the empty line with its line end; nothing after the end mark
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.caretLine);
        EditDoc d({QStringLiteral("ab\ncde\n"), B("\nfghi")});
        SetCurCharXY(d.ed.get(), k.caretColumn, k.caretLine);
        EXPECT_EQ(GetFrontLineLen(d.ed.get()), k.front);
        EXPECT_EQ(GetBackLineLen(d.ed.get()), k.back);
        // The end mark counts here: "fghi" and the mark make 5. After a closing line end the last
        // line is the mark alone, hence 1 below.
        EXPECT_EQ(GetLastLineLen(d.ed.get()), 5);
    }
    EditDoc empty({B("ab\n")});
    EXPECT_EQ(GetLastLineLen(empty.ed.get()), 1);
}

} // namespace

namespace {

TEST(SmallEdits, BlankLinesAndBlanksAtTheEndOfTheDocumentGo) {
    struct Case {
        const char* name;
        std::vector<QString> blocks;
        QString expect;
    };
    const Case cases[] = {
        {"trailing blank lines", {B("abc  \n\n \t\n")}, B("abc")},
        {"nothing to remove", {B("abc\ndef")}, B("abc\ndef")},
        {"a last block of blanks goes", {QStringLiteral("abc\nd \n"), B(" \n\t\n")}, B("abc\nd")},
        {"only blanks", {B(" \n \n")}, B("")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EditDoc d(k.blocks);
        // The caret starts on the last line, which several cases remove, so the command has to
        // bring it back within the shortened text.
        SetCurCharXY(d.ed.get(), 0, d.c->C_LastLine);
        DeleteFileEndSpaceLine(d.ed.get(), true);
        EXPECT_EQ(d.Doc(), k.expect);
        EXPECT_LE(d.c->C_CurCharIndex, d.c->C_LastCharIndex);
        d.CheckTotals();
    }
}

} // namespace

namespace {

TEST(SmallEdits, UnderWordWrapTheLastKeptLineHasTheRowsOfAFreshlyLoadedText) {
    struct Case {
        const char* name;
        std::vector<QString> blocks;
        std::vector<QString> expect;
    };
    const QString row = QStringLiteral("0123456789");
    const Case cases[] = {
        {"blanks spanning rows",
         {row + row + QString(25, u' ') + QStringLiteral("\n \n\t\n") + QChar(EOF_CHAR)},
         {row + row + QChar(EOF_CHAR)}},
        {"a line filling its row",
         {row + QStringLiteral(" \t\n\n") + QChar(EOF_CHAR)},
         {row + QChar(EOF_CHAR)}},
        {"words and tabs", {B("abc def ghi jkl\t\t\t  \n")}, {B("abc def ghi jkl")}},
        {"wide characters", {B("あいうえおかきくけ      \n")}, {B("あいうえおかきくけ")}},
        {"the kept line in an earlier block",
         {QStringLiteral("ab\n") + row + row + QStringLiteral("      \n"), B(" \n\t\n")},
         {QStringLiteral("ab\n") + row + row + QChar(EOF_CHAR)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EditDoc d(k.blocks, 10);
        SetCurCharXY(d.ed.get(), 0, d.c->C_LastLine);
        DeleteFileEndSpaceLine(d.ed.get(), true);
        // The expected text is laid out afresh at the same width and serves as the yardstick, so
        // no row counts are written by hand. The kept line loses its trailing blanks and may need
        // fewer rows than before; stale row data would show up in LineCount or LineInfo.
        EditDoc fresh(k.expect, 10);
        EXPECT_EQ(d.Doc(), fresh.Doc());
        EXPECT_EQ(d.c->C_LastLine, fresh.c->C_LastLine);
        EXPECT_EQ(d.c->C_LastReturnCharY, fresh.c->C_LastReturnCharY);
        // Both lists are read by the same index below, so the counts must agree first.
        ASSERT_EQ(d.c->C_Lines->Count(), fresh.c->C_Lines->Count());
        for (int32_t i = 0; i < d.c->C_Lines->Count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(d.c->C_Lines->Get(i)->LineCount, fresh.c->C_Lines->Get(i)->LineCount);
            EXPECT_EQ(d.c->C_Lines->Get(i)->LineInfo, fresh.c->C_Lines->Get(i)->LineInfo);
        }
        EXPECT_LE(d.c->C_CurCharY, d.c->C_LastLine);
        d.CheckTotals();
    }
}

} // namespace

namespace {

TEST(SmallEdits, TheLastEditPositionIsKeptOnlyForRecordedEdits) {
    struct Case {
        const char* name;
        std::function<void(TCommonData&)> set;
        bool kept;
    };
    // Each refusing case changes one switch and leaves the others alone, which shows that any of
    // them is enough by itself.
    const Case cases[] = {
        {"a plain move", [](TCommonData&) {}, true},
        {"a selection being dragged", [](TCommonData& c) { c.C_CanSelectDrop = true; }, false},
        {"a selection being made", [](TCommonData& c) { c.C_Selecting = true; }, false},
        {"read-only", [](TCommonData& c) { c.C_IsReadOnly = true; }, false},
        {"undo off", [](TCommonData& c) { c.C_EditOption.Exclude(eoCanUndo); }, false},
        {"an undo running", [](TCommonData& c) { c.C_Undoing = true; }, false},
        {"a redo running", [](TCommonData& c) { c.C_Redoing = true; }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EditDoc d({B("abc~def")});
        SetCurCharXY(d.ed.get(), 2, 1);
        // Set after the caret move, so that the switch can affect SetLastEditInfo but not the
        // move.
        k.set(*d.c);
        d.ed->SetLastEditInfo();
        EXPECT_EQ(d.c->C_LastEditCharIndex, k.kept ? 6 : 0);
    }
}

TEST(SmallEdits, TypedTextIsDeletedAgainByTheReplay) {
    EditDoc d({B("abc~def")});
    SetCurCharXY(d.ed.get(), 1, 0);
    for (char16_t key : {u'x', u'y'})
        KeyPress(d.ed.get(), key);
    // The two characters are taken from before the caret: typing moved it from 1 to 3, and the
    // deletion brings it back to 1.
    DeleteCurLineStr(d.ed.get(), 2);
    EXPECT_EQ(d.Doc(), B("abc~def"));
    EXPECT_EQ(d.c->C_CurCharIndex, 1);
    d.CheckTotals();
}

TEST(SmallEdits, ATabUnderTheCaretBecomesTheBlanksItSpans) {
    EditDoc d({B("\tab~")});
    SetIntervalTabs(d.ed.get(), 8);
    SetCurCharXY(d.ed.get(), 0, 0);
    // Places the caret 3 cells into the tab, which is still one character at index 0. Once the tab
    // is 8 blanks, that offset becomes the real index 3 and C_TabIndex returns to 0.
    d.c->C_TabIndex = 3;
    ModifyCurrentTab(d.ed.get());
    EXPECT_EQ(d.Doc(), B("        ab~"));
    EXPECT_EQ(d.c->C_CurCharIndex, 3);
    EXPECT_EQ(d.c->C_TabIndex, 0);
    d.CheckTotals();
}

} // namespace
