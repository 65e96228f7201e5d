// Replacing a found range inside its block: the text, the counts, the row flags of the lines it
// touched and the pulls from the next block.
#include <gtest/gtest.h>

#include "EditTestUtil.h"
#include "Editors_TempPos.h"
#include "editor/editing/Editors_BlockEdit.h"
#include "editor/editing/Editors_EditKeys.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_Walk.h"
#include "editor/editing/Editors_LineBuffer.h"

namespace {

TReplaceRange Range(EditDoc& d, int64_t at, const QString& found, const QString& by) {
    TReplaceRange r;
    r.SearchedStr = found;
    r.ReplaceStr = by;
    r.CharIndex = at;
    d.c->C_CalcFlag = 0;
    CalcTempInfoFromCharIndex(d.ed.get(), at);
    r.MassIndex = d.c->C_TempMassIndex;
    r.MassCharIndex = d.c->C_TempMassCharIndex + int32_t(at - d.c->C_TempLineTopCharIndex);
    r.MassLine = d.c->C_TempMassLine;
    r.Line = d.c->C_TempLine;
    r.CharX = int32_t(at - d.c->C_TempLineTopCharIndex);
    return r;
}

TEST(BlockEdit, AReplacementRebuildsTheRowsOfTheLinesItTouched) {
    struct Case {
        const char* name;
        std::vector<QString> blocks;
        int64_t at;
        QString found, by;
        QString expect;
        bool rowsChanged;
    };
    const Case cases[] = {
        {"inside a row",
         {B("xabcx\nyy")},
         1,
         QStringLiteral("abc"),
         QStringLiteral("Q"),
         B("xQx\nyy"),
         false},
        {"a line end comes in",
         {B("xabcx\nyy")},
         1,
         QStringLiteral("abc"),
         QStringLiteral("1\n2\n3"),
         B("x1\n2\n3x\nyy"),
         true},
        {"two lines go", {B("a\nbb\ncc\nd")}, 2, QStringLiteral("bb\ncc\n"), QString(), B("a\nd"), true},
        {"the range runs into the next block",
         {QStringLiteral("ab\ncd\n"), B("ef\ngh")},
         4,
         QStringLiteral("d\nef"),
         QStringLiteral("Z"),
         B("ab\ncZ\ngh"),
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EditDoc d(k.blocks);
        const int64_t rows = d.c->C_LastLine;
        DrawReplaceStrA(d.ed.get(), Range(d, k.at, k.found, k.by));
        EXPECT_EQ(d.Doc(), k.expect);
        EXPECT_EQ(d.c->C_LastLineChanged, k.rowsChanged);
        EXPECT_EQ(d.c->C_LastLine != rows, k.rowsChanged);
        d.CheckTotals();
        // One row per logical line: every row begins and ends its line.
        for (int32_t i = 0; i < d.c->C_Lines->Count(); ++i) {
            DoLoadMassInfo(d.ed.get(), i);
            for (TLineInfos f : d.c->C_Lines->Get(i)->LineInfo)
                EXPECT_EQ(f & LI_LINE, LI_LINE);
        }
    }
}

TEST(BlockEdit, RemovingWholeLinesLeavesTheRebuiltRowUnedited) {
    EditDoc d({B("a\nbb\ncc\nd")});
    DrawReplaceStrA(d.ed.get(), Range(d, 2, QStringLiteral("bb\n"), QString()));
    PStrMass m = d.c->C_Lines->Get(0);
    ASSERT_EQ(m->LineCount, 3);
    EXPECT_EQ(m->LineInfo[1], LI_LINE);
    DrawReplaceStrA(d.ed.get(), Range(d, 2, QStringLiteral("c"), QStringLiteral("C")));
    EXPECT_EQ(m->LineInfo[1], LI_LINE | LI_BIT(liEdited));
}

TEST(BlockEdit, ABlockOutsideTheListOrATextThatIsNotThereChangesNothing) {
    EditDoc d({B("abc\ndef")});
    TReplaceRange r = Range(d, 1, QStringLiteral("bc"), QStringLiteral("X"));
    r.MassIndex = 3;
    DrawReplaceStrA(d.ed.get(), r);
    r = Range(d, 1, QStringLiteral("zz"), QStringLiteral("X"));
    DrawReplaceStrA(d.ed.get(), r);
    EXPECT_EQ(d.Doc(), B("abc\ndef"));
    d.CheckTotals();
}

// A paint or a scroll leaves the last walk at the last shown row, after the caret. A key that joins or
// splits lines under that place must not start the caret's new place from it: the caret gets the row
// a fresh walk gives and the next typed character reaches the text at the caret.
TEST(BlockEdit, JoiningOrSplittingLinesAfterAWalkPastTheCaretKeepsTheNextKey) {
    enum Op { Del, Back, Ret };
    const struct {
        int64_t at;
        Op op;
    } cases[] = {{15, Del}, {29, Del}, {16, Back}, {30, Back}, {12, Ret},
                 {20, Ret}, {31, Ret}, {34, Del},  {35, Back}};
    const std::vector<QString> blocks = {QStringLiteral("ab\ncd\n"),
                                         QStringLiteral("efghijklm\nnopqrstuvwxyz\n0123\n"), B("rst")};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "at " << k.at << " op " << k.op);
        EditDoc d(blocks, 6);
        QString model;
        for (const QString& b : blocks)
            model += b;
        MoveCurCharIndex(d.ed.get(), k.at, 0, 0);
        // The last row of the caret's block, as a paint of the rows below the caret walks to it.
        d.c->C_CalcFlag = 3;
        CalcTempInfoFromLine(d.ed.get(), d.c->C_CurMassTopLine + d.c->C_CurPStrMass->LineCount - 1);
        int64_t caret = k.at;
        if (k.op == Del) {
            DeleteKey(d.ed.get(), Qt::NoModifier);
            model.remove(caret, 1);
        } else if (k.op == Back) {
            BackSpaceKey(d.ed.get(), Qt::NoModifier);
            model.remove(--caret, 1);
        } else {
            ReturnKey(d.ed.get(), Qt::NoModifier);
            model.insert(caret++, QChar(LEC_CRLF));
        }
        ASSERT_EQ(d.c->C_CurCharIndex, caret);
        const int64_t row = d.c->C_CurCharY;
        d.c->C_CalcFlag = 8;
        CalcTempInfoFromCharIndex(d.ed.get(), caret);
        EXPECT_EQ(row, d.c->C_TempLine);
        char16_t key = u'Z';
        KeyPress(d.ed.get(), key);
        model.insert(caret, QChar(key));
        EXPECT_EQ(d.Doc(), model);
        d.CheckTotals();
    }
}


// Text typed or a line broken above the first visible row moves the text under that row's
// fields; a walk that starts from them still lands on the character asked for.
TEST(BlockEdit, AnEditAboveTheFirstVisibleRowLeavesWalksFromThatRowRight) {
    struct Case {
        const char* name;
        bool lineEnd;
    };
    for (const Case& k : {Case{"characters", false}, Case{"a line end", true}}) {
        SCOPED_TRACE(k.name);
        EditDoc d({QStringLiteral("aa\nbb\n"), QStringLiteral("cc\ndd\n"), QStringLiteral("ee\nff\n"), B("gg\nhh")});
        TCustomEditor& e = *d.ed;
        TCommonData& c = *d.c;
        // The pane shows the text from "ee" on.
        c.C_CalcFlag = 1;
        CalcTempInfoFromLine(&e, 4);
        SetVisibleFirstInfo(&e);
        ASSERT_EQ(e.FVisibleFirstCharIndex, 12);
        SetCurCharIndex(&e, 1, 0);
        InsertStr(&e, QStringLiteral("XYZ"), true, true);
        if (k.lineEnd) ReturnKey(&e, Qt::NoModifier);
        e.SetCurLineToStrMass();
        const int64_t f = d.Doc().indexOf(QStringLiteral("ff"));
        c.C_CalcFlag = 3;
        SetCurCharIndex(&e, f + 1, 0);
        EXPECT_EQ(c.C_CurCharIndex, f + 1);
        EXPECT_EQ(e.GetCurChar(), u'f');
        EXPECT_EQ(c.C_CurCharX, 1);
        EXPECT_EQ(c.C_CurCharY, k.lineEnd ? 6 : 5);
    }
}

} // namespace
