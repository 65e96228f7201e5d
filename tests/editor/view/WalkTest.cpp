// The position walkers against a plain model of the text: every start hint, both directions,
// wrapped rows, the document end and beyond, and the edited line laid over its block.
#include <gtest/gtest.h>

#include <random>

#include "ViewTestUtil.h"
#include "editor/view/Editors_Walk.h"

namespace {

// Checks the routines that turn a display row, a character index or a logical line into the C_Temp
// position fields of the shared common data. Random documents exist both as blocks in the pane and
// as ViewDoc's flat list of rows; a walk starts from a hint and its result is compared with that
// list. C_CalcFlag carries the hint in and is expected to be 0 after a walk, so a test that wants
// a certain hint sets it again before each call. The smaller tests cover positions outside the
// document, an empty block list and a line whose edited text lies in a buffer.
QString RandomBlocks(std::mt19937& rng, std::vector<QString>& blocks, int count)
{
    // Mixes one-cell and two-cell characters with a tab, so rows of equal width hold different
    // numbers of characters. Each entry is a single UTF-16 unit, so at() cannot pick half a pair.
    const QString pool = QStringLiteral("ab c漢字かなｱ\t");
    QString all;
    blocks.clear();
    for (int k = 0; k < count; ++k) {
        QString b;
        const int lines = 1 + int(rng() % 4);
        for (int l = 0; l < lines; ++l) {
            // The length may be 0, which gives empty lines.
            const int len = int(rng() % 30);
            for (int i = 0; i < len; ++i) b += pool.at(int(rng() % uint32_t(pool.size())));
            b += QChar(l % 3 == 0 ? 0x7F : l % 3 == 1 ? 0x0A : 0x0D);
        }
        // The end mark replaces the last line end instead of following it, so the text gains no
        // extra empty line.
        if (k + 1 == count) b.back() = QChar(0xFFFF);
        blocks.push_back(b);
        all += b;
    }
    return all;
}

// The temporary position names row `row` of the model.
void ExpectRow(const ViewDoc& d, int64_t row)
{
    const TCommonData& c = *d.c;
    const ViewDoc::Row& r = d.rows[size_t(row)];
    EXPECT_EQ(c.C_TempMassIndex, r.block);
    EXPECT_EQ(c.C_TempLineTopCharIndex, r.first);
    EXPECT_EQ(c.C_TempMassTopLine + c.C_TempMassLine, row);
    EXPECT_EQ(c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY, r.line);
    // Positions within a block count from 1 and those in the document from 0, hence the - 1:
    // character 1 of a block that starts at 7 is document index 7.
    EXPECT_EQ(c.C_TempLineTopCharIndex, c.C_TempMassTopCharIndex + c.C_TempMassCharIndex - 1);
    const int64_t lineTop = d.rows[size_t(d.lineFirstRow[size_t(r.line)])].first;
    // Despite the similar names, C_TempLineTopMassCharIndex points to the start of the logical
    // line and C_TempLineTopCharIndex to the start of the row. In "abcdef" wrapped at 3, the
    // second row has line start 0 and row start 3.
    EXPECT_EQ(c.C_TempMassTopCharIndex + c.C_TempLineTopMassCharIndex - 1, lineTop);
    EXPECT_EQ(c.C_CalcFlag, 0);
    EXPECT_FALSE(c.C_AbsoluteWorking);
}

// Places the caret and the pane's first visible row on model row `row`, as the caret and painting do.
void PlaceKnownPoints(ViewDoc& d, int64_t caretRow, int64_t visibleRow)
{
    TCommonData& c = *d.c;
    // Both points are copied out of the C_Temp fields, so the visible row must be saved completely
    // before the walk to the caret's row overwrites them.
    c.C_CalcFlag = 1;
    CalcTempInfoFromLine(d.ed.get(), visibleRow);
    TCustomEditor& e = *d.ed;
    e.FVisibleFirstMassIndex = c.C_TempMassIndex;
    e.FVisibleFirstMassTopLine = c.C_TempMassTopLine;
    e.FVisibleFirstMassTopReturnCharY = c.C_TempMassTopReturnCharY;
    e.FVisibleFirstMassTopCharIndex = c.C_TempMassTopCharIndex;
    e.FVisibleFirstMassLine = c.C_TempMassLine;
    e.FVisibleFirstMassReturnCharY = c.C_TempMassReturnCharY;
    e.FVisibleFirstMassCharIndex = c.C_TempMassCharIndex;
    e.FVisibleFirstLineTopMassLine = c.C_TempLineTopMassLine;
    e.FVisibleFirstLineTopMassCharIndex = c.C_TempLineTopMassCharIndex;
    e.FVisibleFirstLine = visibleRow;
    e.FVisibleFirstCharIndex = c.C_TempLineTopCharIndex;
    e.FVisibleFirstReturnCharY = c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY;
    // The pane is taken to show six rows, fewer at the end: from row 7 of a document whose last
    // row is 9 it ends at 9.
    e.FVisibleLastLine = std::min<int64_t>(visibleRow + 5, c.C_LastLine);
    e.FVisibleLastCharIndex = d.rows[size_t(e.FVisibleLastLine)].first;
    e.FVisibleLastReturnCharY = d.rows[size_t(e.FVisibleLastLine)].line;
    c.C_CalcFlag = 1;
    CalcTempInfoFromLine(d.ed.get(), caretRow);
    c.C_CurMassIndex = c.C_TempMassIndex;
    c.C_CurMassTopLine = c.C_TempMassTopLine;
    c.C_CurMassTopReturnCharY = c.C_TempMassTopReturnCharY;
    c.C_CurMassTopCharIndex = c.C_TempMassTopCharIndex;
    c.C_CurMassLine = c.C_TempMassLine;
    c.C_CurMassReturnCharY = c.C_TempMassReturnCharY;
    c.C_CurMassCharIndex = c.C_TempMassCharIndex;
    c.C_CurLineTopMassLine = c.C_TempLineTopMassLine;
    c.C_CurLineTopMassCharIndex = c.C_TempLineTopMassCharIndex;
    c.C_CurCharY = caretRow;
    c.C_CurCharIndex = c.C_TempLineTopCharIndex;
    c.C_CurCharX = 0;
    c.C_CurReturnCharY = d.rows[size_t(caretRow)].line;
    // On a wrapped line this is the line's first row, which can lie above caretRow.
    c.C_CurLineTopCharY = d.lineFirstRow[size_t(c.C_CurReturnCharY)];
}

TEST(Walk, EveryHintFindsTheModelsRowWithAndWithoutWrap)
{
    const int32_t hints[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int32_t wrap : {0, 3, 7}) {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << "wrap " << wrap << " seed " << seed);
            std::mt19937 rng(seed);
            ViewDoc d;
            std::vector<QString> blocks;
            // Seeds 1 to 6 give 2, 3, 4, 5, 1 and 2 blocks, so a document of a single block is
            // covered too.
            RandomBlocks(rng, blocks, 1 + int(seed % 5));
            d.Build(blocks, wrap);
            TCommonData& c = *d.c;
            const int64_t lastRow = c.C_LastLine;
            for (int step = 0; step < 400; ++step) {
                const int unit = int(rng() % 3);
                const int32_t hint = hints[rng() % std::size(hints)];
                // Must come before the stray walk below, because placing the points moves the
                // temporary position itself.
                PlaceKnownPoints(d, int64_t(rng() % uint64_t(lastRow + 1)), int64_t(rng() % uint64_t(lastRow + 1)));
                // A previous walk leaves the temporary position somewhere.
                c.C_CalcFlag = 1;
                CalcTempInfoFromLine(d.ed.get(), int64_t(rng() % uint64_t(lastRow + 1)));
                int64_t row = 0, target = 0;
                // The target is a row for unit 0, a character index for unit 1 and a logical line
                // for unit 2; row is the model's answer in all three.
                if (unit == 0) target = row = int64_t(rng() % uint64_t(lastRow + 1));
                else if (unit == 1) row = d.RowOf(target = int64_t(rng() % uint64_t(c.C_LastCharIndex + 1)));
                else row = d.lineFirstRow[size_t(target = int64_t(rng() % uint64_t(c.C_LastReturnCharY + 1)))];
                // Hints 10 and 11 promise the direction from the last walk.
                const int64_t temp = unit == 0 ? c.C_TempLine
                                     : unit == 1 ? c.C_TempLineTopCharIndex
                                                 : c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY;
                // Hint 10 is tried only with targets at or after the temporary position and hint
                // 11 only with those at or before it; an equal target suits both.
                if ((hint == 10 && target < temp) || (hint == 11 && target > temp)) continue;
                SCOPED_TRACE(testing::Message() << "step " << step << " unit " << unit << " hint " << hint
                                                << " target " << target);
                c.C_CalcFlag = hint;
                if (unit == 0) CalcTempInfoFromLine(d.ed.get(), target);
                else if (unit == 1) CalcTempInfoFromCharIndex(d.ed.get(), target);
                else CalcTempInfoFromReturnLine(d.ed.get(), target);
                ASSERT_NO_FATAL_FAILURE(ExpectRow(d, row));
                if (unit == 0) {
                    EXPECT_EQ(c.C_TempLine, target);
                }
                // ExpectRow records non-fatal failures, which the assertion above lets through;
                // this stops at the first bad step instead of reporting up to 400 of them.
                if (HasFailure()) return;
            }
        }
    }
}

TEST(Walk, BeforeTheStartAndBeyondTheEnd)
{
    ViewDoc d;
    d.Build({QStringLiteral("abc\nde\n"), QStringLiteral("fgh\x7Fi\xFFFF")}, 0);
    TCommonData& c = *d.c;
    CalcTempInfoFromLine(d.ed.get(), -4);
    // The row number is kept as asked, while the position itself stays at the first character of
    // the first block.
    EXPECT_EQ(c.C_TempLine, -4);
    EXPECT_EQ(c.C_TempMassIndex, 0);
    EXPECT_EQ(c.C_TempMassCharIndex, 1);
    // Three one-character virtual lines past the end.
    CalcTempInfoFromLine(d.ed.get(), c.C_LastLine + 3);
    EXPECT_EQ(c.C_TempMassIndex, 1);
    EXPECT_EQ(c.C_TempMassLine, c.C_Lines->Get(1)->LineCount - 1 + 3);
    // The last character index is 12 and the last row is 3, so rows 4, 5 and 6 start at 13, 14 and
    // 15.
    EXPECT_EQ(c.C_TempLineTopCharIndex, c.C_LastCharIndex + 3);
    CalcTempInfoFromCharIndex(d.ed.get(), c.C_LastCharIndex + 2);
    EXPECT_EQ(c.C_TempLine, c.C_LastLine + 2);
}

TEST(Walk, TheLastLineIsItsFinalRowWhenItWraps)
{
    ViewDoc d;
    // 3 columns: "abcdefgh" + end mark wraps into rows "abc", "def", "gh" + end mark.
    d.Build({QStringLiteral("x\n"), QStringLiteral("abcdefgh\xFFFF")}, 3);
    TCommonData& c = *d.c;
    ASSERT_EQ(c.C_LastLine, 3);
    CalcTempInfoFromLine(d.ed.get(), c.C_LastLine);
    ExpectRow(d, 3);
    // The first block has 2 characters, and the rows "abc" and "def" take 6 more, so the final row
    // starts at 8.
    EXPECT_EQ(c.C_TempLineTopCharIndex, 2 + 6);
    EXPECT_EQ(c.C_TempLineCount, 3);
}

TEST(Walk, AnEmptyBlockListLeavesEverything)
{
    ViewDoc d;
    TCommonData& c = *d.c;
    c.C_Lines->Clear();
    // 7 and 9 are markers: with no block to walk through, neither the position nor the hint may
    // change.
    c.C_TempMassIndex = 7;
    c.C_CalcFlag = 9;
    CalcTempInfoFromLine(d.ed.get(), 3);
    CalcTempInfoFromCharIndex(d.ed.get(), 3);
    CalcTempInfoFromReturnLine(d.ed.get(), 3);
    EXPECT_EQ(c.C_TempMassIndex, 7);
    EXPECT_EQ(c.C_CalcFlag, 9);
}

TEST(Walk, TheEditedLineIsSeenThroughItsBuffer)
{
    ViewDoc d;
    // Stored: "ab\n" "cd\n" + end mark; the caret's line "ab\n" is being edited into "abXYZ\n".
    d.Build({QStringLiteral("ab\ncd\n"), QStringLiteral("e\xFFFF")}, 3);
    TCommonData& c = *d.c;
    c.C_CurMassIndex = 0;
    c.C_CurLineChanged = true;
    c.C_CurLineStr = QStringLiteral("abXYZ\n");
    c.C_CurLineStrLen = 6;
    c.C_CurLineTopMassCharIndex = 1;
    c.C_CurLineEndMassCharIndex = 6;
    PStrMass m = c.C_Lines->Get(0);
    // The block's counts already include the edit while its stored text is still "ab\ncd\n", so a
    // walk that measured the stored text would be 3 characters short behind the edited line.
    m->CharCount += 3;
    m->LineCount += 1;  // "abX", "YZ\n"
    m->LineInfo = {LI_BIT(liPreLineEnd), LI_BIT(liLineEnd), LI_LINE};
    c.C_LastLine += 1;
    c.C_LastCharIndex += 3;
    c.C_CalcFlag = 8;
    // The text now reads "abXYZ\ncd\n", where "d" has index 7. The rows start at 0, 3 and 6, which
    // puts it on row 2.
    CalcTempInfoFromCharIndex(d.ed.get(), 7);  // "d"
    EXPECT_EQ(c.C_TempLine, 2);
    EXPECT_EQ(c.C_TempLineTopCharIndex, 6);
    c.C_CalcFlag = 8;
    CalcTempInfoFromLine(d.ed.get(), 1);  // the edited line's second row
    EXPECT_EQ(c.C_TempLineTopCharIndex, 3);
    c.C_CalcFlag = 9;
    CalcTempInfoFromCharIndex(d.ed.get(), 4);
    EXPECT_EQ(c.C_TempLine, 1);
    // Another block is read as stored.
    c.C_CalcFlag = 8;
    CalcTempInfoFromLine(d.ed.get(), 3);
    EXPECT_EQ(c.C_TempLineTopCharIndex, 9);
}

TEST(Walk, CharPosAndLogicalLinesFromTheFirstVisibleRow)
{
    ViewDoc d;
    d.Build({QStringLiteral("abcdefg\nhi\n"), QStringLiteral("jklmnop\xFFFF")}, 3);
    // Rows: abc def g\n | hi\n | jkl mno p+end
    const TCharPos p = GetCharPosA(d.ed.get(), 5, 8);
    EXPECT_EQ(p.CharX, 2);
    EXPECT_EQ(p.CharY, 1);
    d.ed->FVisibleFirstLine = 0;
    d.ed->FVisibleFirstReturnCharY = 0;
    d.ed->FVisibleFirstMassIndex = 0;
    d.ed->FVisibleFirstMassLine = 0;
    // The last real row is 6; rows 7 and 8 lie past the end and count as one further logical line
    // each.
    const int64_t expected[] = {0, 0, 0, 1, 2, 2, 2, 3, 4};
    for (int64_t row = 0; row < 9; ++row) EXPECT_EQ(GetReturnLineFromLine(d.ed.get(), row), expected[row]) << row;
}

}  // namespace
