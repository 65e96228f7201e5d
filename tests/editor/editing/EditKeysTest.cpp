// Typed characters, Return, Backspace and Delete on a pane: after each key the document read back
// from the blocks equals the expected text, the totals add up and the journal holds the steps.
#include <gtest/gtest.h>

#include "EditTestUtil.h"
#include "ScriptedResponder.h"
#include "editor/editing/Editors_EditKeys.h"
#include "editor/editing/Editors_LineBuffer.h"
#include "editor/editing/Editors_SmallEdits.h"
#include "platform/FileWriter.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_Select.h"
#include "editor/store/Editors_Redo.h"
#include "editor/store/Editors_Undo.h"

#include <QTest>
#include <algorithm>

namespace {

// The list is widened to int because EditDoc::Steps returns the journal's bytes as ints, so the
// two vectors compare directly and gtest prints a mismatch as numbers.
std::vector<int> S(std::initializer_list<TEditType> l) {
    return std::vector<int>(l.begin(), l.end());
}

// The case tables fill this by position and leave the rest at its default: {true} is overwrite
// mode alone, {false, 1} is insert mode with control code mode 1, {false, 0, true} is a free
// caret.
struct Setup {
    bool overwrite = false;
    uint8_t ctrlMode = 0;
    bool freeCursor = false;
};

// caretLine and caretColumn count from zero. expectIndex is the caret's index in the whole
// document after the key, where a line end counts as one unit: "ab~cd" has "c" at index 3.
struct TypeCase {
    const char* name;
    QString text;
    int64_t caretLine;
    int32_t caretColumn;
    Setup setup;
    char16_t key;
    QString expect;
    int64_t expectIndex;
    std::vector<int> steps;
};

TEST(EditKeys, TypedCharactersLandInTheBlocksAndTheJournal) {
    // With a free caret the gap is filled before the character goes in. Column 7 on "ab" needs
    // five blanks, so x lands at index 7 and the caret at 8. Row 9 under the three rows of "a~b~c"
    // needs seven line ends, so x lands at 5 + 7 = 12 and the caret at 13. The fills are
    // journalled as steps of their own ahead of etKeyPress.
    const std::vector<TypeCase> cases = {
        {"insert", B("abc~"), 0, 1, {}, u'X', B("aXbc~"), 2, S({etFirstEdit, etKeyPress})},
        {"overwrite", B("abc~"), 0, 1, {true}, u'X', B("aXc~"), 2, S({etFirstEdit, etKeyPressOverWrite})},
        {"overwrite on the line end inserts",
         B("abc~"),
         0,
         3,
         {true},
         u'X',
         B("abcX~"),
         4,
         S({etFirstEdit, etKeyPress})},
        {"control J is a LF line end",
         B("abcd~"),
         0,
         2,
         {false, 1},
         u'J',
         B("ab\ncd~"),
         3,
         S({etFirstEdit, etReturn})},
        {"control M is a CR line end",
         B("abcd~"),
         0,
         2,
         {false, 1},
         u'M',
         B("ab\rcd~"),
         3,
         S({etFirstEdit, etReturn})},
        {"control @ is 0",
         B("ab~"),
         0,
         1,
         {false, 1},
         u'@',
         QStringLiteral("a") + QChar(0) + B("b~"),
         2,
         S({etFirstEdit, etKeyPress})},
        {"control 5 is 31",
         B("ab~"),
         0,
         1,
         {false, 1},
         u'5',
         QStringLiteral("a") + QChar(31) + B("b~"),
         2,
         S({etFirstEdit, etKeyPress})},
        {"mode 2 A is 0x81",
         B("ab~"),
         0,
         1,
         {false, 2},
         u'A',
         QStringLiteral("a") + QChar(0x81) + B("b~"),
         2,
         S({etFirstEdit, etKeyPress})},
        {"a control code in mode 0 is dropped", B("ab~"), 0, 1, {}, u'\x01', B("ab~"), 1, S({})},
        {"blanks fill up to a free caret",
         B("ab~cd"),
         0,
         7,
         {false, 0, true},
         u'x',
         B("ab     x~cd"),
         8,
         S({etFirstEdit, etContinue, etOverLineEnd, etKeyPress})},
        {"rows are added up to a caret below the end",
         B("a~b~c"),
         9,
         0,
         {false, 0, true},
         u'x',
         B("a~b~c~~~~~~~x"),
         13,
         S({etContinue, etOverFileEnd, etOverLineEnd, etKeyPress})},
    };
    for (const TypeCase& k : cases) {
        SCOPED_TRACE(k.name);
        EditDoc d({k.text});
        // The option goes in before the caret is placed, because the last two cases place it past
        // the line's end and below the last row.
        if (k.setup.freeCursor) d.c->C_CursorOption = TCursorOptions{coFreeCursor_Horz, coFreeCursor_Vert};
        d.c->C_InsertKey = !k.setup.overwrite;
        d.c->C_InputCtrlCodeType = k.setup.ctrlMode;
        SetCurCharXY(d.ed.get(), k.caretColumn, k.caretLine);
        char16_t key = k.key;
        KeyPress(d.ed.get(), key);
        EXPECT_EQ(d.Doc(), k.expect);
        EXPECT_EQ(d.c->C_CurCharIndex, k.expectIndex);
        EXPECT_EQ(d.Steps(), k.steps);
        // Control J and control M put a bare LF or CR into the text, yet the line end that Return
        // uses must stay the one EditDoc set.
        EXPECT_EQ(d.c->C_UseLineEndCode, LEC_CRLF);
        d.CheckTotals();
    }
}

// The same fill as in the free caret case above, but with C_Undone set the journal gets an extra
// etMoveCurCharIndex between etContinue and etOverLineEnd. Column 4 on "ab" takes two blanks,
// which leaves the caret at index 4.
TEST(EditKeys, AFillRightAfterAnUndoNotesWhereTheCaretStood) {
    EditDoc d({B("ab~cd")});
    d.c->C_CursorOption = TCursorOptions{coFreeCursor_Horz};
    SetCurCharXY(d.ed.get(), 4, 0);
    // Setting the flag by hand puts the pane in the state after an undo while the journal is still
    // empty, so the expected steps are those of the fill alone.
    d.c->C_Undone = true;
    ModifyInsertCurLine(d.ed.get(), true, true);
    EXPECT_EQ(d.Doc(), B("ab  ~cd"));
    EXPECT_EQ(d.c->C_CurCharIndex, 4);
    EXPECT_EQ(d.Steps(), S({etFirstEdit, etContinue, etMoveCurCharIndex, etOverLineEnd}));
    d.CheckTotals();
}

// From column 2 of "abc" only "c" stands before the line end. X replaces it, Y and Z are inserted,
// and the line end moves back: three characters written less one replaced gives added = 2. The
// first position comes back as 3, the place of X counted from one.
TEST(EditKeys, OverwritingNeverReplacesTheLineEnd) {
    EditDoc d({B("abc~d")});
    SetCurCharXY(d.ed.get(), 2, 0);
    int64_t first = 0;
    int32_t added = 0;
    // The routine is called directly and works on the line buffer. With this flag set, Doc puts
    // the buffer in place of the block's line, and CheckTotals needs that when it compares the
    // length of Doc with the blocks' counts.
    d.c->C_CurLineChanged = true;
    OverWriteStrToCurLine(d.ed.get(), QStringLiteral("XYZ"), first, added);
    // Only the first C_CurLineStrLen units of the buffer belong to the line, so it is cut to that
    // length before comparing, as Doc does too.
    EXPECT_EQ(d.c->C_CurLineStr.left(d.c->C_CurLineStrLen), QStringLiteral("abXYZ") + QChar(LEC_CRLF));
    // The replaced character is kept here; the inserted Y and Z have no counterpart in it.
    EXPECT_EQ(d.c->C_OverWriteStr, QStringLiteral("c"));
    EXPECT_EQ(added, 2);
    EXPECT_EQ(first, 3);
    d.CheckTotals();
}

} // namespace

namespace {

enum class Key { Return, CtrlReturn, BackSpace, Delete };

// blocks holds one string per block, so a case can place a line end as the last unit of one block
// and the text it joins with in the next.
struct KeyCase {
    const char* name;
    std::vector<QString> blocks;
    int64_t caretLine;
    int32_t caretColumn;
    bool overwrite;
    Key key;
    QString expect;
    int64_t expectIndex;
    std::vector<int> steps;
    bool refused = false; // the key was refused and is not taken until released
};

TEST(EditKeys, ReturnBackspaceAndDeleteEditTheBlocks) {
    // One character outside the 16-bit range, stored as two units. Backspace and Delete must
    // remove both, since half a pair left behind would be broken text.
    const QString pair = QString(QChar(0xD83D)) + QChar(0xDE00);
    // Two cases show the index counting. Return at column 4 of "\t\tab" puts the line end at 4 and
    // the repeated tabs at 5 and 6, so the caret ends at 7; with Ctrl the tabs are left out and it
    // ends at 5. In overwrite mode Return leaves the text alone and goes from index 1 to the next
    // line's start at 4.
    const std::vector<KeyCase> cases = {
        {"return splits the line", {B("abcd~")}, 0, 2, false, Key::Return, B("ab~cd~"), 3, S({etReturn})},
        {"auto indent repeats the leading tabs",
         {B("\t\tab~")},
         0,
         4,
         false,
         Key::Return,
         B("\t\tab~\t\t~"),
         7,
         S({etReturn, etIndent})},
        {"ctrl+return inserts no indent",
         {B("\t\tab~")},
         0,
         4,
         false,
         Key::CtrlReturn,
         B("\t\tab~~"),
         5,
         S({etReturn})},
        {"return at column 0 inserts no indent",
         {B("\tab~")},
         0,
         0,
         false,
         Key::Return,
         B("~\tab~"),
         1,
         S({etReturn})},
        {"return in overwrite mode only moves",
         {B("abc~def")},
         0,
         1,
         true,
         Key::Return,
         B("abc~def"),
         4,
         S({})},
        {"backspace deletes before the caret",
         {B("abc~")},
         0,
         2,
         false,
         Key::BackSpace,
         B("ac~"),
         1,
         S({etFirstEdit, etBackSpace})},
        {"backspace joins at a line start",
         {B("abc~def")},
         1,
         0,
         false,
         Key::BackSpace,
         B("abcdef"),
         3,
         S({etBackSpaceReturn})},
        {"backspace joins across a block border",
         {QStringLiteral("abc\n"), B("def")},
         1,
         0,
         false,
         Key::BackSpace,
         B("abcdef"),
         3,
         S({etBackSpaceReturn})},
        {"backspace takes a surrogate pair whole",
         {QStringLiteral("a") + pair + B("b")},
         0,
         3,
         false,
         Key::BackSpace,
         B("ab"),
         1,
         S({etFirstEdit, etBackSpace2})},
        {"backspace at the start beeps", {B("ab")}, 0, 0, false, Key::BackSpace, B("ab"), 0, S({})},
        {"delete takes the character at the caret",
         {B("abc~")},
         0,
         1,
         false,
         Key::Delete,
         B("ac~"),
         1,
         S({etFirstEdit, etDelete})},
        {"delete joins at the line end",
         {B("abc~def")},
         0,
         3,
         false,
         Key::Delete,
         B("abcdef"),
         3,
         S({etFirstEdit, etDeleteReturn})},
        {"delete joins across a block border",
         {QStringLiteral("abc\n"), B("def")},
         0,
         3,
         false,
         Key::Delete,
         B("abcdef"),
         3,
         S({etFirstEdit, etDeleteReturn})},
        {"delete takes a surrogate pair whole",
         {QStringLiteral("a") + pair + B("b")},
         0,
         1,
         false,
         Key::Delete,
         B("ab"),
         1,
         S({etFirstEdit, etDelete2})},
        {"delete on the end mark beeps", {B("ab")}, 0, 2, false, Key::Delete, B("ab"), 2, S({}), true},
    };
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.name);
        EditDoc d(k.blocks);
        // Auto indent is the only cursor option here, so the caret is not free and no fill steps
        // can mix with the expected ones.
        d.c->C_CursorOption = TCursorOptions{coAutoIndent};
        d.c->C_InsertKey = !k.overwrite;
        // Starts as true so that a refusal shows. Delete on the end mark turns it false, while
        // Backspace at the document's start also changes nothing but leaves it true.
        d.c->C_CanKeyDown = true;
        SetCurCharXY(d.ed.get(), k.caretColumn, k.caretLine);
        switch (k.key) {
        case Key::Return:
            ReturnKey(d.ed.get(), Qt::NoModifier);
            break;
        case Key::CtrlReturn:
            ReturnKey(d.ed.get(), Qt::ControlModifier);
            break;
        case Key::BackSpace:
            BackSpaceKey(d.ed.get(), Qt::NoModifier);
            break;
        case Key::Delete:
            DeleteKey(d.ed.get(), Qt::NoModifier);
            break;
        }
        EXPECT_EQ(d.Doc(), k.expect);
        EXPECT_EQ(d.c->C_CurCharIndex, k.expectIndex);
        std::vector<int> steps = d.Steps();
        // Caret moves are journalled as the steps of the move commands; only edits are compared.
        steps.erase(std::remove(steps.begin(), steps.end(), int(etMoveCursor)), steps.end());
        EXPECT_EQ(steps, k.steps);
        EXPECT_EQ(d.c->C_CanKeyDown, !k.refused);
        d.CheckTotals();
    }
}

} // namespace

namespace {

// A stream selection from index A to index B.
void Select(EditDoc& d, int64_t a, int64_t b) {
    // The order counts: a is set as the stop first, the start holds INT64_MAX while
    // ResetSelectInfo runs, and only then is the stop set to b. The result is a selection with its
    // start at a and its stop at b.
    SetSelectStop(d.ed.get(), a, 0, stSerial, false, false);
    d.c->C_SelStartCharIndex = INT64_MAX;
    d.ed->ResetSelectInfo();
    SetSelectStop(d.ed.get(), b, 0, stSerial, false, false);
}

TEST(EditKeys, BackspaceRefusesAJoinThatWouldMakeALineTooLong) {
    // Lengths without line ends: the joined line with its terminator may hold at most 2,097,150.
    for (const auto& [front, joins] : {std::pair{1999999, false}, std::pair{1999998, true}}) {
        SCOPED_TRACE(front);
        // The end mark closes the second line and counts as its terminator. 1,999,999 + 97,151 + 1
        // = 2,097,151 is one over the limit and is refused; with 1,999,998 in front the sum is
        // exactly 2,097,150 and the lines join.
        const QString text = QString(front, u'x') + QChar(LEC_CRLF) + QString(97151, u'y') + QChar(EOF_CHAR);
        EditDoc d({text});
        // It lives for one pass of the loop, so Shown counts only the messages of this case.
        ScriptedResponder answers;
        SetCurCharXY(d.ed.get(), 0, 1);
        BackSpaceKey(d.ed.get(), Qt::NoModifier);
        EXPECT_EQ(answers.Shown.size(), joins ? 0u : 1u);
        if (!joins) {
            EXPECT_TRUE(answers.LastText().contains(QStringLiteral("2,097,152")));
        }
        EXPECT_EQ(d.Doc().size(), text.size() - (joins ? 1 : 0));
        // This is the number of logical lines less one: two lines give 1, and a join brings it to
        // 0.
        EXPECT_EQ(d.c->C_LastReturnCharY, joins ? 0 : 1);
        // A join leaves the caret where the line end was, at index front. A refusal leaves it at
        // the second line's start, one unit further.
        EXPECT_EQ(d.c->C_CurCharIndex, joins ? front : front + 1);
        d.CheckTotals();
    }
}

// Delete counts the joined text without its terminator: 1,999,999 + 97,151 = 2,097,150 still
// joins, and one more character is refused. The same pair of lengths is refused by Backspace in
// the test above, so the two limits differ by one and must not be merged unnoticed.
TEST(EditKeys, DeleteRefusesAJoinOfTwoMillionCharacters) {
    for (const auto& [back, joins] : {std::pair{97151, true}, std::pair{97152, false}}) {
        SCOPED_TRACE(back);
        const QString text = QString(1999999, u'x') + QChar(LEC_CRLF) + QString(back, u'y') + QChar(EOF_CHAR);
        EditDoc d({text});
        ScriptedResponder answers;
        SetCurCharXY(d.ed.get(), 1999999, 0);
        DeleteKey(d.ed.get(), Qt::NoModifier);
        EXPECT_EQ(answers.Shown.size(), joins ? 0u : 1u);
        EXPECT_EQ(d.c->C_LastReturnCharY, joins ? 0 : 1);
        d.CheckTotals();
    }
}

// EditDoc turns this option on by default, so it has to be excluded here. Backspace then acts as a
// caret move from index 4 to index 3, onto the line end, and the text keeps both lines.
TEST(EditKeys, BackspaceWithoutLineEndDeletionOnlyMovesOntoThePreviousLineEnd) {
    EditDoc d({B("abc~def")});
    d.c->C_EditOption.Exclude(eoCanDeleteLineEndByBackSpace);
    SetCurCharXY(d.ed.get(), 0, 1);
    BackSpaceKey(d.ed.get(), Qt::NoModifier);
    EXPECT_EQ(d.Doc(), B("abc~def"));
    EXPECT_EQ(d.c->C_CurCharIndex, 3);
    EXPECT_EQ(d.c->C_CurCharY, 0);
}

TEST(EditKeys, TypingFarPastTheLineEndIsRefusedWithTheMessage) {
    // The line has three characters, so column 1027 needs 1,024 blanks and is accepted, while
    // column 1028 would need 1,025 and is refused with nothing inserted, not even part of the
    // fill.
    for (const auto& [column, typed] : {std::pair{1024 + 3, true}, std::pair{1025 + 3, false}}) {
        SCOPED_TRACE(column);
        EditDoc d({B("abc~")});
        d.c->C_CursorOption = TCursorOptions{coFreeCursor_Horz};
        ScriptedResponder answers;
        SetCurCharXY(d.ed.get(), column, 0);
        char16_t key = u'x';
        KeyPress(d.ed.get(), key);
        if (typed) {
            EXPECT_EQ(d.Doc(), QStringLiteral("abc") + QString(1024, u' ') + B("x~"));
            EXPECT_TRUE(answers.Shown.empty());
        } else {
            EXPECT_EQ(d.Doc(), B("abc~"));
            // An ASSERT, because LastText below needs a message to read.
            ASSERT_EQ(answers.Shown.size(), 1u);
            EXPECT_EQ(
                answers.LastText(),
                QStringLiteral("行末を1,024 桁以上超えた位置で\r\n文字の入力、文字列の挿入はできません。"));
        }
        d.CheckTotals();
    }
}

// Neither the text nor the journal may change: a step written for a refused key would give a later
// undo something to take back that never happened.
TEST(EditKeys, AReadOnlyPaneTakesNoCharacter) {
    EditDoc d({B("abc~")});
    d.c->C_IsReadOnly = true;
    char16_t key = u'x';
    KeyPress(d.ed.get(), key);
    EXPECT_EQ(d.Doc(), B("abc~"));
    EXPECT_TRUE(d.Steps().empty());
}

TEST(EditKeys, TypingOverASelectionReplacesOrCancelsIt) {
    // The selection is "bcd", index 1 to 4. When replacing, the three go and X lands at 1, so the
    // caret ends at 2. Otherwise X is inserted at the caret, index 4, which then ends at 5. The
    // selection is gone in both cases.
    for (bool replace : {true, false}) {
        SCOPED_TRACE(replace);
        EditDoc d({B("abcdef~gh")});
        if (replace) d.c->C_EditOption.Include(eoReplaceSelect);
        Select(d, 1, 4);
        SetCurCharXY(d.ed.get(), 4, 0);
        char16_t key = u'X';
        KeyPress(d.ed.get(), key);
        EXPECT_EQ(d.c->C_SelectType, stNone);
        EXPECT_EQ(d.Doc(), replace ? B("aXef~gh") : B("abcdXef~gh"));
        EXPECT_EQ(d.c->C_CurCharIndex, replace ? 2 : 5);
        d.CheckTotals();
    }
}

TEST(EditKeys, AnInsertMovesTheSelectionStartAtItButNotTheStop) {
    struct Case {
        int64_t at;
        int64_t start, stop;
    };
    // The selection covers 2 .. 4 of "abcdef".
    for (const Case& k : {Case{2, 3, 5}, Case{4, 2, 4}, Case{1, 3, 5}, Case{5, 2, 4}}) {
        SCOPED_TRACE(k.at);
        EditDoc d({B("abcdef~")});
        d.c->C_EditOption.Include(eoSaveSelectBlock);
        Select(d, 2, 4);
        SetCurCharXY(d.ed.get(), int32_t(k.at), 0);
        InsertStr(d.ed.get(), QStringLiteral("X"), true, true);
        // The arguments are the number of characters inserted and the index they went in at, the
        // latter as it was before the insert.
        ChangeSelectInfo(d.ed.get(), 1, k.at);
        EXPECT_EQ(d.c->C_SelStartCharIndex, k.start);
        EXPECT_EQ(d.c->C_SelStopCharIndex, k.stop);
        // Columns and indexes agree here only because the text is on the first line, which starts
        // at index 0.
        EXPECT_EQ(d.c->C_SelStartCharX, k.start);
        EXPECT_EQ(d.c->C_SelStopCharX, k.stop);
    }
}

TEST(EditKeys, BookmarksFollowTheTextTheyMark) {
    EditDoc d({B("abcdef~gh")});
    // The marks stand on "b", "d" and "g", the last one on the second line. X at index 2 shifts
    // the two behind it by one, and Backspace, which takes X out again, brings them back.
    d.c->C_BookMarkPoses = {1, 3, 7};
    // The count is kept apart from the vector, so both have to be set.
    d.c->C_BookMarkCount = 3;
    SetCurCharXY(d.ed.get(), 2, 0);
    char16_t key = u'X';
    KeyPress(d.ed.get(), key);
    EXPECT_EQ(d.c->C_BookMarkPoses, (std::vector<int64_t>{1, 4, 8}));
    BackSpaceKey(d.ed.get(), Qt::NoModifier);
    EXPECT_EQ(d.c->C_BookMarkPoses, (std::vector<int64_t>{1, 3, 7}));
}

// The jump works as a toggle: the first call goes to the edited place and the second returns to
// where the caret was before the first.
TEST(EditKeys, TheLastEditedPositionIsJumpedToAndBack) {
    EditDoc d({B("abc~def~ghi")});
    SetCurCharXY(d.ed.get(), 1, 0);
    char16_t key = u'X';
    KeyPress(d.ed.get(), key);
    d.ed->SetLastEditedPos();
    const int64_t edited = d.c->C_CurCharIndex;
    SetCurCharXY(d.ed.get(), 2, 2);
    // Read after the typing, so it already includes the inserted X: the third line starts at 9 and
    // column 2 is index 11.
    const int64_t away = d.c->C_CurCharIndex;
    MoveLastEditedPos(d.ed.get());
    EXPECT_EQ(d.c->C_CurCharIndex, edited);
    MoveLastEditedPos(d.ed.get());
    EXPECT_EQ(d.c->C_CurCharIndex, away);
}

} // namespace

namespace {

// Mode 1 asks for a single character and mode 2 for a line. In mode 1 "b" comes after the prompt
// has its answer, so it must not reach the document. The line handed back holds only what was
// typed, without the "> " before the caret.
TEST(EditKeys, AnInputPromptReturnsItsLineOrCharacterAndLocksInput) {
    for (uint8_t mode : {uint8_t(1), uint8_t(2)}) {
        SCOPED_TRACE(int(mode));
        EditDoc d({B("> ~")});
        QString line;
        char16_t ch = 0;
        d.ed->OnScanfReturn = [&](TCustomEditor*, const QString& s) { line = s; };
        d.ed->OnGetCharReturn = [&](TCustomEditor*, char16_t c) { ch = c; };
        SetCurCharXY(d.ed.get(), 2, 0);
        Inputable(d.ed.get(), mode);
        for (char16_t key : {u'a', u'b'})
            KeyPress(d.ed.get(), key);
        ReturnKey(d.ed.get(), Qt::NoModifier);
        if (mode == 1) {
            EXPECT_EQ(d.Doc(), B("> a~~")); // one character only, then the line end
            EXPECT_EQ(ch, u'a');
        } else {
            EXPECT_EQ(d.Doc(), B("> ab~~"));
            EXPECT_EQ(line, QStringLiteral("ab"));
        }
        // Once answered, the prompt is over and the pane is read only, so later keys cannot add to
        // the text.
        EXPECT_TRUE(d.c->C_IsReadOnly);
        EXPECT_FALSE(d.c->C_ScanfStarted);
    }
}

TEST(EditKeys, AnEditedBlockThatCannotBeSwappedOutKeepsItsText) {
    EditDoc d({QStringLiteral("abc\n"), QStringLiteral("def\n"), B("ghi")});
    ScriptedResponder answers;
    SetCurCharXY(d.ed.get(), 1, 0);
    char16_t key = u'X';
    KeyPress(d.ed.get(), key);
    // Index 9 is the "g" of the third block: 5 units of "aXbc" with its LF and 4 of the next block
    // come before it. The caret thus leaves the edited block, which can then be a candidate for
    // release.
    MoveCurCharIndex(d.ed.get(), 9, 0, 0);
    {
        // Writes fail only inside this scope. The fault has to end before Doc runs, since Doc
        // loads and releases blocks itself.
        plat::ScopedWriteFault full(0);
        // Only block 2 is listed as in use, so the cleanup tries to release the edited block 0.
        // Its new text is not on disk, and dropping the block after the failed write would lose
        // the X.
        d.c->C_CurrentUsingStrMasses = {2};
        d.ed->DeleteUnusingMassInfo();
    }
    EXPECT_FALSE(answers.Shown.empty());
    EXPECT_EQ(d.Doc(), QStringLiteral("aXbc\ndef\n") + B("ghi"));
    d.CheckTotals();
}

} // namespace

namespace {

TEST(EditKeys, TypingAtTheRightEdgeScrollsAndMarksTheRowForRepaint) {
    EditDoc d({QString(200, u'x') + B("~yy")});
    TCustomEditor& e = *d.ed;
    const int32_t w = d.c->C_SpaceCharWidth;
    // The division rounds down by less than one cell, so a caret two cells short of that count is
    // less than three cells from the right edge. The assertion below checks this, since typing
    // further left would not have to scroll.
    const int32_t column = (e.FClientWidth - e.FMarginX) / w - 2;
    SetCurCharXYA(&e, column, 0, true);
    ASSERT_GT(e.FCurrentX, e.FClientWidth - 3 * w);
    // Cleared so that the region checked afterwards holds only what came after this point, not the
    // marks left by showing the pane and placing the caret.
    e.FDirtyRegion = QRegion();
    char16_t key = u'Z';
    KeyPress(&e, key);
    EXPECT_GT(e.FCurrentScrollX, 0);
    EXPECT_LE(e.FCurrentX, e.FClientWidth - 2 * w);
    const int32_t rowTop = int32_t(GetPosY(&e, 0));
    EXPECT_TRUE(e.FDirtyRegion.intersects(QRect(e.FMarginX, rowTop, 10, d.c->C_LineHeight)));
    EXPECT_EQ(d.Doc(), QString(column, u'x') + QStringLiteral("Z") + QString(200 - column, u'x') + B("~yy"));
}

} // namespace

namespace {

TEST(EditKeys, ReturnOnTheLastVisibleRowScrollsTheCaretIntoView) {
    QString text;
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("line\n");
    EditDoc d({text + B("")});
    TCustomEditor& e = *d.ed;
    // Rows count from zero, hence the - 1. The division drops a row that is only partly visible at
    // the bottom.
    const int64_t lastFull = (e.FClientHeight - e.FMarginY) / d.c->C_LineHeight - 1;
    SetCurCharXYA(&e, 4, lastFull, true);
    // Placing the caret on the last full row must not scroll by itself, or the scroll checked
    // below would prove nothing about Return.
    ASSERT_EQ(e.FCurrentScrollY, 0);
    ReturnKey(&e, Qt::NoModifier);
    EXPECT_EQ(d.c->C_CurCharY, lastFull + 1);
    EXPECT_GT(e.FCurrentScrollY, 0);
    // The caret's row must fit whole above the pane's bottom edge, not only start inside it.
    EXPECT_LE(GetPosY(&e, d.c->C_CurCharY), e.FClientHeight - d.c->C_LineHeight - 1);
    d.CheckTotals();
}

} // namespace

namespace {

TEST(EditKeys, ReturnUnderWordWrapOnTheFirstVisibleRowShowsTheRowAboveFirst) {
    enum Move { Up, Stays, Down };
    struct Case {
        const char* name;
        int32_t wrap;
        int64_t firstRow;  // the pane's first visible row before the key
        int64_t caretFrom; // the caret's row, counted from the first visible row (-1: the last full row)
        Move move;
    };
    // The view moves up by one row only when word wrap is on, the caret is on the first visible
    // row and there is a row above it. With row 11 on top and the caret at column 3, Return cuts
    // "abcdefgh" after "abc"; the caret goes to row 12 and row 10 becomes the first one shown. On
    // the last full row the new caret row lies below the pane, so the view moves down.
    const Case cases[] = {
        {"a wrapped row on top", 10, 11, 0, Up},      {"a line start on top", 10, 10, 0, Up},
        {"the second visible row", 10, 11, 1, Stays}, {"the top of the document", 10, 0, 0, Stays},
        {"without word wrap", 0, 11, 0, Stays},       {"the last full row", 10, 11, -1, Down},
    };
    QString text;
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("0123456789abcdefgh\n"); // two rows at ten columns
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EditDoc d({text + B("")}, k.wrap);
        TCustomEditor& e = *d.ed;
        const int32_t h = d.c->C_LineHeight;
        SetScrollY(&e, k.firstRow * h, e.FCurrentScrollY);
        // Confirms that the pixel offset put the wanted row on top, since every expected move is
        // counted from it.
        ASSERT_EQ(e.FVisibleFirstLine, k.firstRow);
        const int64_t lastFull = k.firstRow + (e.FClientHeight - e.FMarginY) / h - 1;
        const int64_t row = k.caretFrom < 0 ? lastFull : k.firstRow + k.caretFrom;
        SetCurCharXYA(&e, 3, row, true);
        // Taken before the key, as it is both the split point in the expected text and the base
        // for the caret, which ends one unit further.
        const int64_t at = d.c->C_CurCharIndex;
        ReturnKey(&e, Qt::NoModifier);
        switch (k.move) {
        case Up:
            EXPECT_EQ(e.FVisibleFirstLine, k.firstRow - 1);
            EXPECT_EQ(e.FCurrentScrollY, (k.firstRow - 1) * h);
            break;
        case Stays:
            EXPECT_EQ(e.FVisibleFirstLine, k.firstRow);
            break;
        case Down:
            EXPECT_GT(e.FVisibleFirstLine, k.firstRow);
            break;
        }
        const int64_t y = GetPosY(&e, d.c->C_CurCharY);
        EXPECT_GE(y, e.FMarginY);
        EXPECT_LE(y, e.FClientHeight - h - 1);
        EXPECT_EQ(d.c->C_CurCharIndex, at + 1);
        // The document's own lines end in LF, but Return inserts the pane's CR LF code. The end
        // mark is added by the empty B, since text itself has none.
        EXPECT_EQ(d.Doc(), text.left(at) + QChar(LEC_CRLF) + text.mid(at) + B(""));
        d.CheckTotals();
    }
}

} // namespace

namespace {

// Under stored word wrap the caret's row may be a later row of its line: Return's auto indent is
// the line's leading blanks, not blanks that happen to start the caret's row.
TEST(EditKeys, ReturnUnderWordWrapIndentsLikeTheLogicalLine) {
    // Cut at three columns, "  abcdef" has its caret on the row "bcd", yet the new line gets the
    // two blanks of the line's start. In "abc  def" a later row starts with blanks, but the line
    // itself does not, so nothing is repeated.
    struct Case {
        const char* name;
        QString text;
        int64_t caret;
        QString expect;
    } cases[] = {
        {"indented line, caret on its second row", B("  abcdef"), 5,
         QStringLiteral("  abc") + QChar(LEC_CRLF) + QStringLiteral("  def") + QChar(EOF_CHAR)},
        {"blanks starting a later row are no indent", B("abc  def"), 6,
         QStringLiteral("abc  d") + QChar(LEC_CRLF) + QStringLiteral("ef") + QChar(EOF_CHAR)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EditDoc d({k.text});
        d.c->C_CursorOption = TCursorOptions{coAutoIndent};
        d.c->C_QuickWordWrap = false;
        // With the window width option off, the fixed length set next decides where rows end.
        d.c->C_ShowOption.Exclude(soWordWrap_WindowWidth);
        d.c->C_WordWrapLength_Fix = 3;
        d.ed->DoWordWrap(true);
        ASSERT_TRUE(d.c->C_WordWrap);
        SetCurCharIndex(d.ed.get(), k.caret, 0);
        // If the caret were on the line's first row, row and logical line would start at the same
        // place and the case could not tell them apart.
        ASSERT_GT(d.c->C_CurCharY, 0);
        ReturnKey(d.ed.get(), Qt::NoModifier);
        EXPECT_EQ(d.Doc(), k.expect);
        d.CheckTotals();
    }
}

} // namespace

namespace {

// A deletion that takes the caret onto the row above the pane's first visible row scrolls that row
// into view: Backspace at the start of a wrapped row, and the undo of typing that had wrapped onto
// the first visible row.
TEST(EditKeys, ADeletionThatTakesTheCaretAboveThePaneScrollsItBackIntoView) {
    struct Case {
        const char* name;
        bool undoTyping;
    } cases[] = {{"Backspace at a wrapped row's start", false}, {"undo of typing", true}};
    QString text;
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("0123456789abcdefgh\n"); // two rows at ten columns
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EditDoc d({text + B("")}, 10);
        TCustomEditor& e = *d.ed;
        const int32_t h = d.c->C_LineHeight;
        // Row 21 is the second row of line 10.
        if (k.undoTyping) {
            // Typing from column 8 takes the caret 11 characters into the line, which is column 1
            // of row 21. Undoing "z" gives 10, still row 21, and undoing "y" gives 9, which is on
            // row 20.
            SetCurCharXYA(&e, 8, 20, true);
            QTest::keyClicks(&e, QStringLiteral("xyz"));
            ASSERT_EQ(d.c->C_CurCharY, 21);
        } else {
            SetCurCharXYA(&e, 0, 21, true);
        }
        // Scrolled only after the caret is in place, so that the caret's row is the top one and
        // the row above it is hidden when the deletion comes.
        SetScrollY(&e, 21 * h, e.FCurrentScrollY);
        ASSERT_EQ(e.FVisibleFirstLine, 21);
        if (k.undoTyping) {
            // The typed characters are undone one by one: "z" stays on row 21, "y" takes the caret up.
            Undo(&e);
            ASSERT_EQ(d.c->C_CurCharY, 21);
            Undo(&e);
        } else {
            QTest::keyClick(&e, Qt::Key_Backspace);
        }
        EXPECT_EQ(d.c->C_CurCharY, 20);
        EXPECT_LE(e.FVisibleFirstLine, d.c->C_CurCharY);
        EXPECT_GE(GetPosY(&e, d.c->C_CurCharY), e.FMarginY);
        d.CheckTotals();
    }
}

} // namespace

// Undoing a caret move puts the caret back where it was drawn before the move: its row's pixel, its
// column and the column ruler's cell, not only the position the status bar reports.
TEST(EditKeys, UndoingACaretMoveDrawsTheCaretWhereItReportsIt) {
    EditDoc d({B("first line of the document, long~second~third line")});
    TCustomEditor* e = d.ed.get();
    e->setFocus();
    SetCurCharXY(e, 5, 2);
    QTest::keyClick(e, 'X');
    // The drawn position is noted after the X and before the moves, as that is the state the undo
    // has to bring back.
    const int64_t x = e->FCurrentX, y = e->FCurrentY;
    ASSERT_EQ(d.c->C_CurCharX, 6);
    ASSERT_EQ(d.c->C_CurIndex, 6);
    QTest::keyClick(e, Qt::Key_Up);
    QTest::keyClick(e, Qt::Key_Up);
    QTest::keyClick(e, Qt::Key_End);
    ASSERT_EQ(d.c->C_CurCharY, 0);
    // Makes sure the moves changed the drawn row; otherwise the comparison after the undo would
    // hold even if nothing were redrawn.
    ASSERT_NE(e->FCurrentY, y);
    // A single undo takes back all three moves, the two Up keys and the End.
    Undo(e);
    EXPECT_EQ(d.c->C_CurCharY, 2);
    EXPECT_EQ(d.c->C_CurCharX, 6);
    EXPECT_EQ(e->FCurrentX, x);
    EXPECT_EQ(e->FCurrentY, y);
    EXPECT_EQ(d.c->C_CurIndex, 6);
    // Redo moves it back to the line's end, drawn there too.
    Redo(e);
    EXPECT_EQ(d.c->C_CurCharY, 0);
    EXPECT_EQ(e->FCurrentY, GetPosY(e, 0));
    // The line has only half-width characters, so the ruler's cell and the character column are
    // the same number.
    EXPECT_EQ(d.c->C_CurIndex, d.c->C_CurCharX);
}
