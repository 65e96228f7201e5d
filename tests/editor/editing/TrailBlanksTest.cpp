// Removing trailing blanks and blank end lines around the caret, their guards (bookmarked
// characters, the drop point of a drag), the options that trigger them, and the undo and redo of
// blank runs removed from many places at once.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "EditTestUtil.h"
#include "Editors_Record.h"
#include "Editors_Redo.h"
#include "Editors_SelDelete.h"
#include "Editors_TrailBlanks.h"
#include "Editors_Undo.h"
#include "Editors_UndoFiles.h"
#include "editor/editing/Editors_EditKeys.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Select.h"
#include "platform/Exceptions.h"
#include "platform/Tuning.h"

namespace {

// Bookmarks at the given positions.
void SetMarks(EditDoc& d, const std::vector<int64_t>& poses) {
    TCommonData& c = *d.c;
    c.C_BookMarkCount = int32_t(poses.size());
    c.C_BookMarkPoses = poses;
    c.C_BookMarkIDs.assign(poses.size(), QStringLiteral("1"));
    c.C_BookMarkNames.clear();
    for (size_t i = 0; i < poses.size(); ++i)
        c.C_BookMarkNames.push_back(QString::number(i));
    c.C_BookMarkAccesses.assign(poses.size(), 0);
    c.C_BookMarkCreateTimes.assign(poses.size(), 0);
    c.C_BookMarkAccessTimes.assign(poses.size(), 0);
}

// Redo of a command that began with a selection: the first redo may bring only the selection back.
void RedoEdit(EditDoc& d) {
    const QString before = d.Doc();
    Redo(d.ed.get());
    if (d.Doc() == before) Redo(d.ed.get());
}

QString Shown(QString t) {
    t.replace(QChar(LEC_CRLF), QStringLiteral("~"));
    t.replace(QChar(EOF_CHAR), QStringLiteral("$"));
    t.replace(u'\t', u'>');
    return t;
}

TEST(TrailBlanks, LineEndBlanksAroundTheCaret) {
    struct Row {
        const char* name;
        const char* text;
        int64_t caret;
        bool after;
        const char* expected;
        int64_t caretAfter;
    };
    const Row rows[] = {
        {"both blanks of a line end, caret between them", "abc  ~xy", 4, true, "abc~xy", 3},
        {"a letter after the blanks: nothing", "ab  x~", 3, true, "ab  x~", 3},
        {"flag clear: the blanks before the caret whatever follows", "ab \t cd", 5, false, "abcd", 2},
        {"a row of blanks only, caret at its start", "x~ \t ~y", 2, true, "x~~y", 2},
        {"the end mark right after the caret", "ab \t", 4, true, "ab", 2},
        {"nothing before, nothing after", "abc~", 3, true, "abc~", 3},
        {"the count stops at the line before", "a \n \tb", 5, false, "a \nb", 3},
    };
    for (const Row& r : rows) {
        EditDoc d({B(r.text)});
        SetCurCharIndex(d.ed.get(), r.caret, 0);
        DeleteLineEndSpaceTabs(d.ed.get(), r.after);
        EXPECT_EQ(Shown(d.Doc()), Shown(B(r.expected))) << r.name;
        EXPECT_EQ(d.c->C_CurCharIndex, r.caretAfter) << r.name;
        d.CheckTotals();
    }
}

// Blank counts are not cut to 16 bits: 70,000 blanks around the caret go, not a wrapped count of them.
TEST(TrailBlanks, MoreThan65535BlanksGoWhole) {
    const QString blanks(70000, u' ');
    EditDoc d({QStringLiteral("ab") + blanks + QChar(LEC_CRLF) + QStringLiteral("z") + QChar(EOF_CHAR)});
    SetCurCharIndex(d.ed.get(), 2 + 40000, 0);
    DeleteLineEndSpaceTabs(d.ed.get(), true);
    EXPECT_EQ(Shown(d.Doc()), Shown(B("ab~z")));
    d.CheckTotals();
    Undo(d.ed.get());
    EXPECT_EQ(d.Doc().size(), 2 + 70000 + 3);
}

TEST(TrailBlanks, EmptyLinesAtTheEnd) {
    struct Row {
        const char* name;
        const char* text;
        int64_t caret;
        const char* expected;
    };
    const Row rows[] = {
        {"letters and three LF, caret on the third line", "abc\n\n\n", 5, "abc"},
        {"letters before the caret on its row", "abc\n\n", 3, "abc\n\n"},
        {"nothing but blanks and line ends", " \n\t\n ", 2, ""},
        {"a letter further down", "a\n \nb", 2, "a\n \nb"},
        {"blanks before the first line end count too", "ab  \n \n", 5, "ab"},
    };
    for (const Row& r : rows) {
        EditDoc d({B(r.text)});
        SetCurCharIndex(d.ed.get(), r.caret, 0);
        DeleteLastEmptyLines(d.ed.get());
        EXPECT_EQ(Shown(d.Doc()), Shown(B(r.expected))) << r.name;
        d.CheckTotals();
    }
}

// The removal stays off bookmarked characters: it starts right after the last bookmark of its range;
// a bookmark on the line end beyond the range changes nothing.
TEST(TrailBlanks, BookmarksKeepTheirBlanks) {
    struct Row {
        const char* name;
        std::vector<int64_t> marks;
        const char* expected;
        std::vector<int64_t> marksAfter;
    };
    const Row rows[] = {
        {"a bookmark on the second of three blanks", {4}, "abc  ~", {4}},
        {"on the first and the second", {3, 4}, "abc  ~", {3, 4}},
        {"on the last blank: nothing left to remove", {5}, "abc   ~", {5}},
        {"on the line end", {6}, "abc~", {3}},
    };
    for (const Row& r : rows) {
        EditDoc d({B("abc   ~")});
        SetMarks(d, r.marks);
        SetCurCharIndex(d.ed.get(), 6, 0);
        DeleteLineEndSpaceTabs(d.ed.get(), true);
        EXPECT_EQ(Shown(d.Doc()), Shown(B(r.expected))) << r.name;
        EXPECT_EQ(d.c->C_BookMarkPoses, r.marksAfter) << r.name;
    }
}

// While a drag's move is completed, a removal whose range reaches the drop point is skipped and not
// counted; one away from it runs and is counted.
TEST(TrailBlanks, DropPointGuard) {
    struct Row {
        const char* name;
        int64_t drop;
        const char* expected;
        int32_t counted;
    };
    const Row rows[] = {
        {"drop point inside the blanks", 3, "ab  ~cd  ~", 0},
        {"drop point on the next line", 7, "ab~cd  ~", 2},
    };
    for (const Row& r : rows) {
        EditDoc d({B("ab  ~cd  ~")});
        SetCurCharIndex(d.ed.get(), 4, 0);
        d.c->C_SelStartCharIndex = d.c->C_SelStopCharIndex = 4;
        d.c->C_SelectDropping = true;
        d.c->C_SelectDropCharIndex = r.drop;
        d.c->C_SelectDropDeleteSpaceCount = 0;
        DeleteLineEndSpaceTabs(d.ed.get(), true);
        EXPECT_EQ(Shown(d.Doc()), Shown(B(r.expected))) << r.name;
        EXPECT_EQ(d.c->C_SelectDropDeleteSpaceCount, r.counted) << r.name;
    }
    // The end-lines case compares the drop point with the selection less the blanks of its row.
    EditDoc d({B("ab\n  \n")});
    d.c->C_SelectDropping = true;
    d.c->C_SelStartCharIndex = d.c->C_SelStopCharIndex = 5;
    d.c->C_SelectDropCharIndex = 4;
    SetCurCharIndex(d.ed.get(), 3, 0);
    EXPECT_FALSE(DoDeleteSelectDropSpace(d.ed.get(), 1, 3, 2));
    d.c->C_SelectDropCharIndex = 2;
    EXPECT_TRUE(DoDeleteSelectDropSpace(d.ed.get(), 1, 3, 2));
    EXPECT_EQ(d.c->C_SelectDropDeleteSpaceCount, 4);
}

// The edit options: a selection delete leaves no trailing blanks and no blank end lines, Return
// leaves no blanks before the caret; each undoes and redoes with its edit.
TEST(TrailBlanks, OptionsTriggerTheRemovalsThatUndoWithTheirEdit) {
    struct Row {
        const char* name;
        TEditOption option;
        const char* text;
        int64_t a, b;
        const char* expected;
    };
    const Row rows[] = {
        {"blank end lines", eoDeleteLastEmptyLines, "ab~cd~ ~", 3, 5, "ab"},
        {"trailing blanks", eoDeleteLineEndSpace, "ab  cd~x", 4, 6, "ab~x"},
    };
    for (const Row& r : rows) {
        EditDoc d({B(r.text)});
        d.c->C_EditOption.Include(r.option);
        SetSelectRange(d.ed.get(), r.a, r.b, 0, 0, stSerial, true, false);
        d.c->C_ManualSelected = true;
        SelDelete(d.ed.get(), false);
        EXPECT_EQ(Shown(d.Doc()), Shown(B(r.expected))) << r.name;
        d.CheckTotals();
        Undo(d.ed.get());
        EXPECT_EQ(Shown(d.Doc()), Shown(B(r.text))) << r.name;
        RedoEdit(d);
        EXPECT_EQ(Shown(d.Doc()), Shown(B(r.expected))) << r.name;
    }
    {
        EditDoc d({B("ab \t~x")});
        d.c->C_EditOption.Include(eoDeleteOnlySpaceTabLineByReturn);
        SetCurCharIndex(d.ed.get(), 4, 0);
        QTest::keyClick(d.ed.get(), Qt::Key_Return);
        EXPECT_EQ(Shown(d.Doc()), Shown(B("ab~~x")));
        Undo(d.ed.get());
        EXPECT_EQ(Shown(d.Doc()), Shown(B("ab \t~x")));
        RedoEdit(d);
        EXPECT_EQ(Shown(d.Doc()), Shown(B("ab~~x")));
    }
}

// Writes blank runs as the journal holds them, the first MarkPart runs in one part of UndoData and
// the rest in the next, and records the step over them.
TUndoFileInfo2 WriteRuns(EditDoc& d, const std::vector<std::pair<int64_t, QString>>& runs, size_t inFirstPart,
                         int32_t count) {
    TCustomEditor* e = d.ed.get();
    TCommonData& c = *d.c;
    OpenUndoFileB(e, udUndoData, -1);
    TUndoFileInfo2 r{c.C_UndoDataFileIndex, c.C_UndoDataFile->size(), 0, 0};
    for (size_t i = 0; i < runs.size(); ++i) {
        if (i == inFirstPart) OpenUndoFileA(e, udUndoData, true, 0);
        c.C_UndoDataFile->seek(c.C_UndoDataFile->size());
        c.C_UndoDataFile->write(DeleteSpaceTabsRunBytes(runs[i].first, runs[i].second));
    }
    c.C_UndoDataFile->flush();
    r.StopFileIndex = c.C_UndoDataFileIndex;
    r.StopFilePos = c.C_UndoDataFile->size();
    FileClose(&c, c.C_UndoDataFile);
    DoEdit_DeleteSpaceTabs(e, runs.front().first, runs.back().first + runs.back().second.size(), r, count,
                           false);
    return r;
}

TEST(TrailBlanks, BlankRunsComeBackAcrossJournalParts) {
    // "a  b\t\tc  d" lost its three blank runs; a bookmark stands on the "c".
    for (size_t split : {size_t(4), size_t(1), size_t(2), size_t(3)}) {
        EditDoc d({B("ab~cd")});
        SetMarks(d, {3});
        WriteRuns(d,
                  {{1, QStringLiteral("  ")},
                   {4, QStringLiteral("\t")},
                   {6, QStringLiteral("\t")},
                   {8, QStringLiteral("  ")}},
                  split, 4);
        Undo(d.ed.get());
        EXPECT_EQ(Shown(d.Doc()), Shown(B("a  b\t~\tc  d"))) << split;
        EXPECT_EQ(d.c->C_BookMarkPoses, std::vector<int64_t>{7}) << split;
        d.CheckTotals();
        Redo(d.ed.get());
        EXPECT_EQ(Shown(d.Doc()), Shown(B("ab~cd"))) << split;
        EXPECT_EQ(d.c->C_BookMarkPoses, std::vector<int64_t>{3}) << split;
        d.CheckTotals();
    }
}

// Runs over blocks of a few characters each, every block rewritten once.
TEST(TrailBlanks, BlankRunsOverSeveralBlocks) {
    EditDoc d({QStringLiteral("ab") + QChar(LEC_CRLF), QStringLiteral("cd") + QChar(LEC_CRLF), B("ef")});
    WriteRuns(d, {{2, QStringLiteral(" ")}, {6, QStringLiteral("\t\t")}, {9, QStringLiteral("  ")}}, 3, 3);
    Undo(d.ed.get());
    EXPECT_EQ(Shown(d.Doc()), Shown(B("ab ~cd\t\t~  ef")));
    d.CheckTotals();
    Redo(d.ed.get());
    EXPECT_EQ(Shown(d.Doc()), Shown(B("ab~cd~ef")));
    d.CheckTotals();
}

// A count larger than the runs the journal holds, or a run outside the text, is a damaged journal:
// reported, and the text stays as it was.
TEST(TrailBlanks, DamagedRunEntriesAreReported) {
    struct Row {
        const char* name;
        std::vector<std::pair<int64_t, QString>> runs;
        int32_t count;
    };
    const Row rows[] = {
        {"count beyond the runs", {{1, QStringLiteral(" ")}}, 2},
        {"runs out of order", {{3, QStringLiteral(" ")}, {1, QStringLiteral(" ")}}, 2},
    };
    for (const Row& r : rows) {
        EditDoc d({B("abcd")});
        WriteRuns(d, r.runs, r.runs.size(), r.count);
        EXPECT_THROW(Undo(d.ed.get()), EFileError) << r.name;
        EXPECT_EQ(Shown(d.Doc()), Shown(B("abcd"))) << r.name;
    }
}

} // namespace
