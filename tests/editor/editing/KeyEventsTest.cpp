// Real key and input-method events on a shown pane: after the keys the document read back through
// the blocks equals the expected text, the caret stands where expected and the journal holds the
// steps; the join limits of Backspace, the refusal far past a line end, and commit strings of the
// input method typed as they arrive.
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QTest>

#include "EditTestUtil.h"
#include "Beep.h"
#include "ScriptedResponder.h"
#include "editor/view/Editors_Focus.h"
#include "editor/view/Editors_Keys.h"

namespace {

// Turns the enumerators into ints so that a failed comparison with the journal from Steps() prints
// numbers. The order of the list matters, and an empty list stands for a journal with no steps.
std::vector<int> S(std::initializer_list<TEditType> l) {
    return std::vector<int>(l.begin(), l.end());
}

// A key with its modifiers and the text it types.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    QString text = {};
};

// The case table fills this by position, so {false, 0, true} means insert mode, control mode 0 and
// blanks for tabs. Reordering the fields would silently change what the rows test.
struct Options {
    bool overwrite = false;
    uint8_t ctrlMode = 0;
    bool spaceForTab = false;
    bool free = false;
};

// One row: the start text and caret, the keys sent in order, then the expected text, caret and
// journal. The caret goes in as column and line but is checked as an index into the whole
// document, where a line end counts as one character: Return at column 1 of "abc~" gives index 2.
struct Case {
    const char* name;
    QString text;
    int32_t column;
    int64_t line;
    Options options;
    std::vector<Key> keys;
    QString expect;
    int64_t caretIndex;
    std::vector<int> steps;
};

// Sets up a fresh document before the caret is placed, because one row puts the caret beyond the
// text and needs the free cursor options first. Blanks for tabs and the free cursor are only
// switched on here; a row that leaves them false keeps whatever the document starts with.
void Apply(EditDoc& d, const Options& o) {
    d.c->C_InsertKey = !o.overwrite;
    d.c->C_InputCtrlCodeType = o.ctrlMode;
    if (o.spaceForTab) d.c->C_EditOption.Include(eoSubstituteSpaceForTab);
    d.c->C_InitialTab = 8;
    d.c->C_Tabs.clear(); // stops every 8 cells
    if (o.free) d.c->C_CursorOption = TCursorOptions{coFreeCursor_Horz, coFreeCursor_Vert};
}

// keyClick sends both press and release and derives the typed text from the key code, so Key_X
// without Shift types a lowercase x.
void Send(TCustomEditor* ed, const Key& k) {
    QTest::keyClick(ed, k.key, k.mods);
}

TEST(KeyEvents, KeysLandInTheDocumentTheCaretAndTheJournal) {
    // The two halves of U+20BB7, a single character held in two UTF-16 units. In its row the caret
    // therefore starts at column 3, and one Backspace must bring it to 1, since removing one unit
    // would leave half a character behind.
    const QString pair = QString(QChar(0xD842)) + QChar(0xDFB7);
    const std::vector<Case> cases = {
        {"typed character", B("abc~"), 1, 0, {}, {{Qt::Key_X}}, B("axbc~"), 2, S({etFirstEdit, etKeyPress})},
        {"overwritten character",
         B("abc~"),
         1,
         0,
         {true},
         {{Qt::Key_X}},
         B("axc~"),
         2,
         S({etFirstEdit, etKeyPressOverWrite})},
        {"overwrite at a line end inserts",
         B("ab~c"),
         2,
         0,
         {true},
         {{Qt::Key_X}},
         B("abx~c"),
         3,
         S({etFirstEdit, etKeyPress})},
        {"control code J",
         B("ab~"),
         1,
         0,
         {false, 1},
         {{Qt::Key_J, Qt::ShiftModifier}},
         B("a\nb~"),
         2,
         S({etFirstEdit, etReturn})},
        {"control code M",
         B("ab~"),
         1,
         0,
         {false, 1},
         {{Qt::Key_M, Qt::ShiftModifier}},
         B("a\rb~"),
         2,
         S({etFirstEdit, etReturn})},
        {"control code @",
         B("ab~"),
         1,
         0,
         {false, 1},
         {{Qt::Key_At}},
         QStringLiteral("a") + QChar(0) + B("b~"),
         2,
         S({etFirstEdit, etKeyPress})},
        {"control code A in mode 2",
         B("ab~"),
         1,
         0,
         {false, 2},
         {{Qt::Key_A, Qt::ShiftModifier}},
         QStringLiteral("a") + QChar(0x81) + B("b~"),
         2,
         S({etFirstEdit, etKeyPress})},
        {"Return", B("abc~"), 1, 0, {}, {{Qt::Key_Return}}, B("a~bc~"), 2, S({etFirstEdit, etReturn})},
        {"Return with Ctrl types nothing",
         B("abc~"),
         1,
         0,
         {},
         {{Qt::Key_Return, Qt::ControlModifier}},
         B("abc~"),
         1,
         {}},
        {"Backspace", B("abc~"), 2, 0, {}, {{Qt::Key_Backspace}}, B("ac~"), 1, S({etFirstEdit, etBackSpace})},
        {"Backspace deletes a surrogate pair whole",
         QStringLiteral("a") + pair + B("b"),
         3,
         0,
         {},
         {{Qt::Key_Backspace}},
         B("ab"),
         1,
         S({etFirstEdit, etBackSpace2})},
        {"Delete", B("abc~"), 0, 0, {}, {{Qt::Key_Delete}}, B("bc~"), 0, S({etFirstEdit, etDelete})},
        {"Tab", B("abc~"), 1, 0, {}, {{Qt::Key_Tab}}, B("a\tbc~"), 2, S({etFirstEdit, etTab})},
        {"Tab as blanks",
         B("abc~"),
         1,
         0,
         {false, 0, true},
         {{Qt::Key_Tab}},
         QStringLiteral("a       ") + B("bc~"),
         8,
         S({etFirstEdit, etTab})},
        {"typed past the end adds rows",
         B("ab"),
         1,
         2,
         {false, 0, false, true},
         {{Qt::Key_X}},
         B("ab~~ x"),
         6,
         S({etContinue, etOverFileEnd, etOverLineEnd, etKeyPress})},
        {"moves are one journalled move",
         B("abc~"),
         0,
         0,
         {},
         {{Qt::Key_Right}, {Qt::Key_End}},
         B("abc~"),
         3,
         S({etMoveCursor})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new document for each row, so the journal holds only the steps of that row's keys.
        EditDoc d({k.text});
        Apply(d, k.options);
        SetCurCharXY(d.ed.get(), k.column, k.line);
        for (const Key& key : k.keys)
            Send(d.ed.get(), key);
        EXPECT_EQ(d.Doc(), k.expect);
        EXPECT_EQ(d.c->C_CurCharIndex, k.caretIndex);
        // The whole journal is compared, not just its tail: Ctrl+Return must leave it empty, and
        // Right followed by End must merge into a single etMoveCursor.
        EXPECT_EQ(d.Steps(), k.steps);
        d.CheckTotals();
    }
}

TEST(KeyEvents, BackspaceRefusesAJoinThatWouldReachTheLineLimit) {
    // 97,151 + 1,999,999 characters and the line end make 2,097,151: refused; one fewer joins.
    for (int32_t second : {1999999, 1999998}) {
        const bool joins = second == 1999998;
        EditDoc d({QString(97151, u'a') + QChar(LEC_CRLF) + QString(second, u'b') + QChar(EOF_CHAR)});
        ScriptedResponder answers;
        // The caret stands before the first b, so Backspace has only the line end to remove and
        // the key is purely a join of the two lines.
        SetCurCharXY(d.ed.get(), 0, 1);
        const int64_t before = d.c->C_LastCharIndex;
        QTest::keyClick(d.ed.get(), Qt::Key_Backspace);
        // A join removes one character, the line end, and moves the last line from 1 to 0. A
        // refusal must leave both values as they were.
        EXPECT_EQ(d.c->C_LastCharIndex, joins ? before - 1 : before) << second;
        EXPECT_EQ(d.c->C_LastReturnCharY, joins ? 0 : 1) << second;
    }
}

TEST(KeyEvents, ReturnAndTabFarPastALineEndAreRefusedWithTheMessage) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        EditDoc d({B("ab")});
        d.c->C_CursorOption = TCursorOptions{coFreeCursor_Horz};
        ScriptedResponder answers;
        // The text is 2 characters long, so column 1027 lies 1025 past its end, one more than the
        // 1,024 named in the message. The free horizontal cursor set above lets the caret stand
        // there.
        SetCurCharXY(d.ed.get(), 2 + 1025, 0);
        // Stops the test if the caret was pulled back to the text, since the key would then be
        // tested at an ordinary position.
        ASSERT_EQ(d.c->C_CurOverCharX, 1025);
        QTest::keyClick(d.ed.get(), key);
        // The responder is created anew for each key, so the text seen for Tab cannot be left over
        // from Return.
        EXPECT_EQ(answers.LastText(),
                  QStringLiteral("行末を1,024 桁以上超えた位置で\r\n文字の入力、文字列の挿入はできません。"));
        EXPECT_EQ(d.Doc(), B("ab"));
    }
}

// Sends an input-method event with a composition Preedit and a commit string Commit.
void Ime(TCustomEditor* ed, const QString& Preedit, const QString& Commit) {
    QInputMethodEvent e(Preedit, {});
    // A null Commit, as passed by {}, leaves the event with a composition only. The test is isNull
    // and not isEmpty, so an empty but non-null string would still be set as a commit.
    if (!Commit.isNull()) e.setCommitString(Commit);
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and the document can be checked right after the call.
    QCoreApplication::sendEvent(ed, &e);
}

TEST(KeyEvents, EveryCommitOfTheInputMethodIsTypedWhenItArrives) {
    EditDoc d({B("ab~")});
    SetCurCharXY(d.ed.get(), 1, 0);
    Ime(d.ed.get(), QStringLiteral("にほん"), {});
    // Composition text alone must not reach the document.
    EXPECT_EQ(d.Doc(), B("ab~"));
    // A commit in the middle of a composition is in the document at once and is not lost later.
    Ime(d.ed.get(), QStringLiteral("ご"), QStringLiteral("日本"));
    EXPECT_EQ(d.Doc(), QStringLiteral("a日本") + B("b~"));
    // The two characters of the commit are journalled as one etKeyIme step, not one step per
    // character.
    EXPECT_EQ(d.Steps(), S({etFirstEdit, etKeyIme}));
    Ime(d.ed.get(), QString(), QStringLiteral("語"));
    EXPECT_EQ(d.Doc(), QStringLiteral("a日本語") + B("b~"));
    // Caret 1 plus the three committed characters.
    EXPECT_EQ(d.c->C_CurCharIndex, 4);
    EXPECT_EQ(d.c->C_ShowCursorCount, 2);
    // An ideographic space alone, without a composition.
    Ime(d.ed.get(), QString(), QString(QChar(0x3000)));
    EXPECT_EQ(d.Doc(), QStringLiteral("a日本語\u3000") + B("b~"));
    d.CheckTotals();
}

TEST(KeyEvents, ACommitOverwritesInOverwriteModeKeepingWhatItCovered) {
    EditDoc d({B("abc")});
    d.c->C_InsertKey = false;
    SetCurCharXY(d.ed.get(), 2, 0);
    Ime(d.ed.get(), QString(), QStringLiteral("XYZ"));
    // Only c stands between the caret and the end of the text, so X covers it while Y and Z are
    // appended: 3 characters become 5, and just "c" is kept as overwritten.
    EXPECT_EQ(d.Doc(), B("abXYZ"));
    EXPECT_EQ(d.c->C_OverWriteStr, QStringLiteral("c"));
    EXPECT_EQ(d.Steps(), S({etFirstEdit, etKeyImeOverWrite}));
}

TEST(KeyEvents, ACompositionFarPastALineEndIsRefusedWithItsMessage) {
    EditDoc d({B("ab")});
    d.c->C_CursorOption = TCursorOptions{coFreeCursor_Horz};
    ScriptedResponder answers;
    SetCurCharXY(d.ed.get(), 2 + 1025, 0);
    Ime(d.ed.get(), QStringLiteral("あ"), {});
    Ime(d.ed.get(), QString(), QStringLiteral("亜"));
    EXPECT_EQ(answers.LastText(), ImeOverLimitMessage());
    // Checked against a literal as well, because the comparison above would still pass if
    // ImeOverLimitMessage() itself changed.
    EXPECT_TRUE(answers.LastText().endsWith(QStringLiteral("[Enter]キーを押し下げます。")));
    EXPECT_EQ(d.Doc(), B("ab"));
}

TEST(KeyEvents, AReadOnlyDocumentTakesNoKeysAndNoCommits) {
    EditDoc d({B("abc")});
    d.c->C_IsReadOnly = true;
    // Column 1 has a character on either side, so both Backspace and Delete would have something
    // to remove if they were let through.
    SetCurCharXY(d.ed.get(), 1, 0);
    for (Qt::Key key : {Qt::Key_X, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Tab})
        QTest::keyClick(d.ed.get(), key);
    Ime(d.ed.get(), QString(), QStringLiteral("日"));
    EXPECT_EQ(d.Doc(), B("abc"));
    EXPECT_EQ(d.Steps(), S({}));
}

} // namespace

namespace {

TEST(KeyEvents, ReturnWithModifiersSelectsArmsADropOrDoesNothing) {
    struct Case {
        const char* name;
        bool selected;
        Qt::KeyboardModifiers mods;
        TSelectType select;
        bool armed;
        int beeps;
    };
    const Case cases[] = {
        {"Shift+Alt starts a ruler selection", false, Qt::ShiftModifier | Qt::AltModifier, stHScale, false,
         1},
        {"Shift starts a line selection", false, Qt::ShiftModifier, stLine, false, 1},
        {"Ctrl does nothing", false, Qt::ControlModifier, stNone, false, 0},
        {"Alt+Ctrl arms a drop", true, Qt::AltModifier | Qt::ControlModifier, stSerial, true, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EditDoc d({B("abc~def")});
        int beeps = 0;
        // The hook refers to the local counter, so it has to be removed before this pass of the
        // loop ends. No fatal assertion stands between setting and clearing it, as that would
        // return early with the hook still in place.
        plat::SetBeepHook([&](uint32_t) { ++beeps; });
        SetCurCharXY(d.ed.get(), 1, 0);
        if (k.selected) QTest::keyClick(d.ed.get(), Qt::Key_Right, Qt::ShiftModifier);
        // Drops any beep caused by the selecting key, so that only Return is counted.
        beeps = 0;
        QTest::keyClick(d.ed.get(), Qt::Key_Return, k.mods);
        plat::SetBeepHook({});
        EXPECT_EQ(d.c->C_SelectType, k.select);
        EXPECT_EQ(d.c->C_CanSelectDrop, k.armed);
        EXPECT_EQ(beeps, k.beeps);
        EXPECT_EQ(d.Doc(), B("abc~def"));
    }
}

TEST(KeyEvents, UpWritesTheEditedLineBackOnlyWhenLeavingItsFirstRow) {
    // "abcdefghijkl" wraps at 6 cells into two rows; the edit is on the second row.
    EditDoc d({B("abcdefghijkl~xyz")}, 6);
    SetCurCharXY(d.ed.get(), 2, 1);
    QTest::keyClick(d.ed.get(), Qt::Key_X);
    ASSERT_TRUE(d.c->C_CurLineChanged);
    QTest::keyClick(d.ed.get(), Qt::Key_Up);
    EXPECT_EQ(d.c->C_CurCharY, 0);
    // The caret changed rows but is still in the edited line, so the edit is still pending.
    EXPECT_TRUE(d.c->C_CurLineChanged);
    // The edit made the line three rows: the third Down leaves it.
    QTest::keyClick(d.ed.get(), Qt::Key_Down);
    QTest::keyClick(d.ed.get(), Qt::Key_Down);
    EXPECT_TRUE(d.c->C_CurLineChanged);
    QTest::keyClick(d.ed.get(), Qt::Key_Down);
    EXPECT_EQ(d.c->C_CurCharY, 3);
    EXPECT_FALSE(d.c->C_CurLineChanged);
    EXPECT_EQ(d.Doc(), B("abcdefghxijkl~xyz"));
    d.CheckTotals();
}

TEST(KeyEvents, HomeAndEndLeaveAKeptBoxSelectionsColumn) {
    EditDoc d({B("abcdef~ghijkl")});
    d.c->C_EditOption.Include(eoSaveSelectBlock);
    SetCurCharXY(d.ed.get(), 2, 0);
    CalcCaretPosFromChar(d.ed.get(), false);
    QTest::keyClick(d.ed.get(), Qt::Key_Down, Qt::ShiftModifier | Qt::AltModifier);
    // Without a box selection the column checks below would say nothing about keeping one.
    ASSERT_EQ(d.c->C_SelectType, stBox);
    for (Qt::Key key : {Qt::Key_End, Qt::Key_Home}) {
        QTest::keyClick(d.ed.get(), key);
        // Both lines have 6 characters, so an ordinary End would give 6 and an ordinary Home 0;
        // column 2 shows that neither moved the caret.
        EXPECT_EQ(d.c->C_CurCharX, 2) << key;
        EXPECT_EQ(d.c->C_SelectType, stBox) << key;
    }
}

} // namespace

namespace {

TEST(KeyEvents, TabInOverwriteModeWithoutTabInputMovesToTheNextStop) {
    struct Case {
        const char* name;
        bool free, autoReturn;
        int32_t column;
        int32_t toColumn;
        int64_t toLine;
    };
    // Stops lie every 8 cells and the first line has 12 characters. From 9 the next stop is 16:
    // without the free cursor the caret is held at 12, with it the caret reaches 16. From the line
    // end at 12, automatic return leads to column 0 of the next row.
    const Case cases[] = {
        {"to the next stop", false, false, 1, 8, 0},
        {"held at the line end", false, false, 9, 12, 0},
        {"into the free space", true, false, 9, 16, 0},
        {"on to the next row", false, true, 12, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EditDoc d({B("abcdefghijkl~xyz")});
        d.c->C_InsertKey = false;
        d.c->C_InitialTab = 8;
        d.c->C_Tabs.clear();
        // The set is built from scratch and replaces the document's cursor options, so each row
        // runs with exactly the options named here.
        TCursorOptions o{coDoNotInputTab};
        if (k.free) o.Include(coFreeCursor_Horz);
        if (k.autoReturn) o.Include(coAutoReturn);
        d.c->C_CursorOption = o;
        SetCurCharXY(d.ed.get(), k.column, 0);
        CalcCaretPosFromChar(d.ed.get(), false);
        QTest::keyClick(d.ed.get(), Qt::Key_Tab);
        EXPECT_EQ(d.c->C_CurCharX, k.toColumn);
        EXPECT_EQ(d.c->C_CurCharY, k.toLine);
        EXPECT_EQ(d.Doc(), B("abcdefghijkl~xyz"));
    }
}

} // namespace
