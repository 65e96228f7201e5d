// Deleting selections and the line commands: text, caret and the journal steps of each command.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "EditingTestUtil.h"
#include "Editors_Assist.h"
#include "Editors_Datas.h"
#include "Editors_SelDelete.h"
#include "Editors_Undo.h"
#include "ScriptedResponder.h"

namespace {

// Runs the deleting and doubling commands on small documents and compares what is left with what
// was expected. A test builds a CmdDoc from a short text, sets a selection or the caret, calls a
// command on its editor and reads back the plain text, the caret or the journal steps. Indexes
// count CR LF as one character, so in "abc\r\ndef\r\nghi" the d is 4 and the end is 11. The
// ScriptedResponder is made before the document and so outlives it.
TEST(SelDelete, JournalStepsPerCommand) {
    struct Row {
        const char* name;
        std::function<void(CmdDoc&)> run;
        QString text;
        std::vector<int> steps;
    };
    const std::vector<Row> rows = {
        {"stream selection",
         [](CmdDoc& d) {
             d.Select(1, 6);
             SelDelete(d.ed.get(), false);
         },
         QStringLiteral("af\r\nghi"),
         {etEditBegin, etLineInfo, etDeleteSerial, etEditEnd}},
        {"selection with a bookmark",
         [](CmdDoc& d) {
             // The bookmark lists run in parallel, so each gets one entry to match the count.
             // Position 2 lies inside 1 to 6, so the mark goes with the text, as a step of its own
             // ahead of the deletion.
             d.c->C_BookMarkIDs = {QStringLiteral("1")};
             d.c->C_BookMarkNames = {QStringLiteral("m")};
             d.c->C_BookMarkPoses = {2};
             d.c->C_BookMarkAccesses = {0};
             d.c->C_BookMarkCreateTimes = {0};
             d.c->C_BookMarkAccessTimes = {0};
             d.c->C_BookMarkCount = 1;
             d.Select(1, 6);
             SelDelete(d.ed.get(), false);
             EXPECT_EQ(d.c->C_BookMarkCount, 0);
         },
         QStringLiteral("af\r\nghi"),
         {etEditBegin, etDeleteBookMarks, etContinue, etLineInfo, etDeleteSerial, etEditEnd}},
        {"delete line",
         [](CmdDoc& d) {
             // This caret move is journalled too, which is why the expected steps start with
             // etMoveCurCharIndex and etContinue.
             SetCurCharIndex(d.ed.get(), 5, 0);
             DeleteLine(d.ed.get());
         },
         QStringLiteral("abc\r\nghi"),
         {etMoveCurCharIndex, etContinue, etEditBegin, etLineInfo, etDeleteSerial, etEditEnd}},
        {"select all, cut off, clear",
         [](CmdDoc& d) {
             SelectAll(d.ed.get());
             EXPECT_EQ(d.c->C_SelectType, stAll);
             // Keeps the first 5 characters: "abc", the line end and d.
             CutLast(d.ed.get(), 5);
         },
         QStringLiteral("abc\r\nd"),
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedResponder answers;
        CmdDoc d("abc\r\ndef\r\nghi");
        row.run(d);
        EXPECT_EQ(d.Plain(), row.text);
        EXPECT_EQ(d.Steps(), row.steps);
        // The row without steps is also the one whose selection survives: CutLast leaves stAll
        // standing, while the deletions end in stNone.
        EXPECT_EQ(d.c->C_SelectType, row.steps.empty() ? stAll : stNone);
    }
}

TEST(SelDelete, SelectionEndingInVirtualSpaceDeletesOnlyRealCharacters) {
    ScriptedResponder answers;
    CmdDoc d("abc\r\ndef");
    d.Select(1, 3 + 4, 4); // the stop 4 columns past the end of "abc"
    SelDelete(d.ed.get(), false);
    // Stop 7 less its 4 virtual columns is 3, the line end, so just b and c go. Taken as a plain
    // index, 7 would be the end of the document.
    EXPECT_EQ(d.Plain(), QStringLiteral("a\r\ndef"));
    EXPECT_EQ(d.c->C_CurCharIndex, 1);
    EXPECT_EQ(d.c->C_CurOverCharX, 0);
}

TEST(SelDelete, ReadOnlyAndZeroWidthBoxChangeNothing) {
    ScriptedResponder answers;
    CmdDoc d("abc\r\ndef");
    d.c->C_IsReadOnly = true;
    d.Select(0, 2);
    SelDelete(d.ed.get(), false);
    EXPECT_EQ(d.Plain(), QStringLiteral("abc\r\ndef"));
    DeleteLine(d.ed.get());
    DoubleLine(d.ed.get());
    EXPECT_EQ(d.Plain(), QStringLiteral("abc\r\ndef"));
    EXPECT_TRUE(d.Steps().empty());

    d.c->C_IsReadOnly = false;
    SetSelectRange(d.ed.get(), 1, 5, 0, 0, stBox, true, false);
    // Indexes 1 and 5 are both column 1 of their rows; equal X values make the box zero wide
    // although its indexes differ. The text stays, yet the selection is dropped.
    d.c->C_SelStopX = d.c->C_SelStartX;
    SelDelete(d.ed.get(), false);
    EXPECT_EQ(d.Plain(), QStringLiteral("abc\r\ndef"));
    EXPECT_EQ(d.c->C_SelectType, stNone);
}

TEST(SelDelete, WithoutUndoEmptiesTheJournal) {
    ScriptedResponder answers;
    CmdDoc d("abc\r\ndef");
    DoEdit_KeyPress(d.ed.get()); // an earlier step
    ASSERT_FALSE(d.Steps().empty());
    // The command that sets the flag has asked already: the reset of the history asks nothing more.
    EditorsDatas().DeleteWithoutUndo = true;
    d.Select(0, 2);
    SelDelete(d.ed.get(), false);
    // The flag is not part of the document, so left on it would reach the deletions of later
    // tests.
    EditorsDatas().DeleteWithoutUndo = false;
    EXPECT_EQ(d.Plain(), QStringLiteral("c\r\ndef"));
    EXPECT_TRUE(d.Steps().empty());
    EXPECT_EQ(d.c->C_UndoCount, 0);
    EXPECT_TRUE(d.c->C_EditOption.Contains(eoCanUndo));
    EXPECT_TRUE(answers.Shown.empty());
}

TEST(SelDelete, DoubleLineCopiesTheRowWithItsLineEnd) {
    ScriptedResponder answers;
    CmdDoc d("abc\r\ndef\r\nghi");
    SetCurCharIndex(d.ed.get(), 5, 0);
    DoubleLine(d.ed.get());
    EXPECT_EQ(d.Plain(), QStringLiteral("abc\r\ndef\r\ndef\r\nghi"));
    const std::vector<int> steps = d.Steps();
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[0], etMoveCurCharIndex);
    EXPECT_EQ(steps[1], etContinue);
    EXPECT_EQ(steps.back(), etInsertSerial);

    // The last line has no line end: its copy goes on a new last line, and one undo takes both away.
    SetCurCharIndex(d.ed.get(), 15, 0);
    DoubleLine(d.ed.get());
    EXPECT_EQ(d.Plain(), QStringLiteral("abc\r\ndef\r\ndef\r\nghi\r\nghi"));
}

TEST(SelDelete, DoubleLineOnTheLastLineEndsItWithTheDocumentsLineEnd) {
    struct Row {
        char16_t code;
        QByteArray text;
        QString doubled;
    };
    const std::vector<Row> rows = {
        {LEC_CRLF, "ab\r\ncd", QStringLiteral("ab\r\ncd\r\ncd")},
        {u'\n', "ab\ncd", QStringLiteral("ab\ncd\ncd")},
        {u'\r', "cd", QStringLiteral("cd\rcd")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text.toStdString());
        ScriptedResponder answers;
        CmdDoc d(r.text);
        d.c->C_UseLineEndCode = r.code;
        // One less than the byte count falls on the last line in each row: CR LF is two bytes but
        // one character, so 6 - 1 = 5 is the end mark there, while the other two land on d.
        SetCurCharIndex(d.ed.get(), r.text.size() - 1, 0);
        DoubleLine(d.ed.get());
        EXPECT_EQ(d.Plain(), r.doubled);
        Undo(d.ed.get());
        EXPECT_EQ(d.Plain(), QString::fromLatin1(r.text));
    }
}

TEST(SelDelete, FrozenFoundWordKeepsSelectAllAndClearAllAway) {
    ScriptedResponder answers;
    CmdDoc d("abc\r\ndef");
    d.Select(0, 2);
    d.c->C_SearchedWordSelected = true;
    d.c->C_IsFreezingSelection = true;
    SelectAll(d.ed.get());
    EXPECT_EQ(d.c->C_SelectType, stSerial);
    d.ed->ClearAll();
    EXPECT_EQ(d.Plain(), QStringLiteral("abc\r\ndef"));
    // C_SearchedWordSelected stays true, so lifting the freeze alone has to be enough for ClearAll
    // to work.
    d.c->C_IsFreezingSelection = false;
    d.ed->ClearAll();
    EXPECT_EQ(d.Plain(), QString());
    EXPECT_EQ(d.c->C_SelectType, stNone);
    EXPECT_EQ(d.c->C_LastCharIndex, 0);
}

TEST(SelDelete, EmptiedSwapFoldersGoOthersStay) {
    ScriptedResponder answers;
    CmdDoc d("abc\r\ndef");
    // With 4 files to a folder, number n lies in folder n / 4 + 1: 5 in Dir2, 13 in Dir4, 19 in
    // Dir5.
    d.c->C_FileNumInWorkStrDir = 4;
    // Swap numbers up to 19 used folders Dir1 .. Dir5; a deletion left 5 (Dir2) as the highest.
    for (int32_t k = 2; k <= 5; ++k)
        QDir().mkpath(GetWorkStrDirNameOnly(d.c, k));
    testsupport::WriteFile(GetWorkStrDirNameOnly(d.c, 4) + QStringLiteral("/Str13.wrk"), "x");
    const int32_t kept = d.c->C_LastMassFileNameNum;
    d.c->C_LastMassFileNameNum = 5;
    RemoveEmptiedSwapFolders(d.ed.get(), 19);
    // Dir2 is empty too, but it belongs to the highest number still in use, so it stays; of the
    // folders above it, Dir4 is kept by its file.
    EXPECT_TRUE(QDir(GetWorkStrDirNameOnly(d.c, 2)).exists());
    EXPECT_FALSE(QDir(GetWorkStrDirNameOnly(d.c, 3)).exists());
    EXPECT_TRUE(QDir(GetWorkStrDirNameOnly(d.c, 4)).exists());
    EXPECT_FALSE(QDir(GetWorkStrDirNameOnly(d.c, 5)).exists());
    // Nothing goes when the highest number did not drop.
    QDir().mkpath(GetWorkStrDirNameOnly(d.c, 3));
    RemoveEmptiedSwapFolders(d.ed.get(), 5);
    EXPECT_TRUE(QDir(GetWorkStrDirNameOnly(d.c, 3)).exists());
    d.c->C_LastMassFileNameNum = kept;
}

} // namespace
