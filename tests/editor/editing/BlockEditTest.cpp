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

// The block's logical line holding 1-based place Pos and the row it begins on, for a range.
TReplaceRange InBlock(EditDoc& d, int32_t block, int32_t pos, const QString& found, const QString& by) {
    TReplaceRange r;
    r.SearchedStr = found;
    r.ReplaceStr = by;
    r.MassIndex = block;
    r.MassCharIndex = pos;
    PStrMass m = d.c->C_Lines->Get(block);
    r.KnownLine = 0;
    for (int32_t i = 1; i < pos; ++i)
        if (ViewDoc::IsEnd(m->MassStr.at(i - 1).unicode())) ++r.KnownLine;
    for (int32_t row = 0, seen = -1; row < m->LineCount; ++row)
        if ((m->LineInfo[size_t(row)] & LI_BIT(liPreLineEnd)) && ++seen == r.KnownLine) {
            r.KnownRow = row;
            break;
        }
    return r;
}

// A block's text, rows and counts, and the document's totals.
std::string Blocks(EditDoc& d) {
    std::string out;
    for (int32_t i = 0; i < d.c->C_Lines->Count(); ++i) {
        PStrMass m = d.c->C_Lines->Get(i);
        out += m->MassStr.toStdString() + " rows";
        for (TLineInfos f : m->LineInfo)
            out += " " + std::to_string(int(f));
        out += " chars " + std::to_string(m->CharCount) + " lines " + std::to_string(m->LineCount) + " returns " +
               std::to_string(m->ReturnCount) + " | ";
    }
    return out + std::to_string(d.c->C_LastCharIndex) + " " + std::to_string(d.c->C_LastLine) + " " +
           std::to_string(d.c->C_LastReturnCharY);
}

TEST(BlockEdit, RangesReplacedInOnePassLeaveWhatReplacingThemOneByOneLeaves) {
    // Each range: block, 1-based place, found text, replacement.
    struct R {
        int32_t block, pos;
        QString found, by;
    };
    QString longLine;
    for (int i = 0; i < 400; ++i)
        longLine += QStringLiteral("あa\t");
    longLine += u'\n';
    const std::vector<QString> blocks = {QStringLiteral("xあ\tあy\r"), QStringLiteral("\nあ\U00020BB7あ\uFFFD") + QChar(LEC_CRLF) + u'b' + u'\n',
                                         longLine, B("あzあ")};
    struct Case {
        const char* name;
        std::vector<R> ranges;
        bool together;  // false: the one pass refuses and changes nothing
    };
    std::vector<R> many;
    for (int32_t pos = 1; pos < 1200; pos += 9)
        many.push_back({2, pos, QStringLiteral("あ"), QStringLiteral("ノノ")});
    const Case cases[] = {
        {"as long, one line twice", {{0, 2, "あ", "ノ"}, {0, 4, "あ", "ノ"}}, true},
        {"longer and shorter", {{0, 1, "xあ", "Q"}, {0, 4, "あ", "ノノ\tノ"}}, true},
        {"removed, next to a line end and a pair of units", {{1, 2, "あ", ""}, {1, 5, "あ", ""}}, true},
        {"round a pair of units and a replacement character", {{1, 2, "あ\U00020BB7", "s"}, {1, 5, "あ\uFFFD", ""}}, true},
        {"a line of many ranges", many, true},
        {"just before the end mark", {{3, 1, "あ", "ノ"}, {3, 3, "あ", "ノノ"}}, true},
        {"the block's last character", {{0, 2, "あ", "ノ"}, {0, 6, "\r", "r"}}, false},
        {"a replacement with a line end", {{0, 2, "あ", "\n"}}, false},
        {"a found text with a line end", {{1, 7, QChar(LEC_CRLF) + QStringLiteral("b"), "b"}}, false},
        {"overlapping", {{0, 2, "あ\t", "T"}, {0, 3, "\tあ", "T"}}, false},
        {"out of order", {{0, 4, "あ", "ノ"}, {0, 2, "あ", "ノ"}}, false},
        {"a text that is not there", {{0, 2, "あ", "ノ"}, {0, 3, "y", "Y"}}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (const int32_t wrap : {0, 8}) {
            SCOPED_TRACE(wrap ? "wrapped" : "unwrapped");
            EditDoc one(blocks, wrap), all(blocks, wrap);
            std::vector<TReplaceRange> ranges;
            for (const R& x : k.ranges)
                ranges.push_back(InBlock(all, x.block, x.pos, x.found, x.by));
            const std::string before = Blocks(all);
            const bool together = ReplaceStrMassRun(all.ed.get(), ranges.front().MassIndex, ranges);
            EXPECT_EQ(together, k.together && wrap == 0);
            if (!together) {
                EXPECT_EQ(Blocks(all), before);
                continue;
            }
            // One by one from the last, the line and row found by each replacement itself.
            for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
                TReplaceRange r = *it;
                r.KnownLine = r.KnownRow = -1;
                ASSERT_TRUE(ReplaceStrMass(one.ed.get(), r));
            }
            EXPECT_EQ(Blocks(all), Blocks(one));
            all.CheckTotals();
            // One row a line, edited where a range was.
            EditDoc fresh({all.c->C_Lines->Get(0)->MassStr, all.c->C_Lines->Get(1)->MassStr,
                           all.c->C_Lines->Get(2)->MassStr, all.c->C_Lines->Get(3)->MassStr});
            for (int32_t b = 0; b < 4; ++b) {
                std::vector<TLineInfos> expect = fresh.c->C_Lines->Get(b)->LineInfo;
                for (const TReplaceRange& r : ranges)
                    if (r.MassIndex == b) expect[size_t(r.KnownRow)] |= LI_BIT(liEdited);
                EXPECT_EQ(all.c->C_Lines->Get(b)->LineInfo, expect) << "block " << b;
            }
        }
    }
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
