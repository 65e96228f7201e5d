/*
 * Checks the marks put before repeated lines: their order, their counters and their bytes in the
 * job's encoding. ChangeCharCode_RLM_Str prepares the mark texts for one encoding, so it runs
 * before the line builders, which advance the block state and counters passed to them by
 * reference.
 */
#include "M_RepeatedLinesMarks.h"

#include <gtest/gtest.h>

namespace {
TEST(RepeatedLineMarks, NumbersStandBeforeOrAfterTheirTexts) {
    TRepeatedLinesMarkInfo M;
    M.RLBM_Use = M.RLBM_Number = M.RLBM_Thousand = M.RLBM_Pre_Use = true;
    M.RLBM_Number_PreStrW = QStringLiteral("#");
    M.RLBM_Number_BackStrW = QStringLiteral(" ");
    M.RLBM_Pre_StrW = QStringLiteral("block");
    M.RLM_Use = M.RLM_Number = M.RLM_Pre_Use = M.RLM_Number_Forward = true;
    M.RLM_Number_PreStrW = QStringLiteral("(");
    M.RLM_Number_BackStrW = QStringLiteral(")");
    M.RLM_Pre_StrW = QStringLiteral("mark:");
    struct Case {
        bool BlockForward;
        const char* Expected;
    } Cases[] = {{false, "block#1,000 (8)mark:text\n"}, {true, "#1,000 block(8)mark:text\n"}};
    // The first repeated line opens a block: Block goes from 999 to 1000, printed as "#1,000 ",
    // and LineMark from 7 to 8, printed as "(8)". RLBM_Number_Forward only decides whether the
    // number or "block" comes first.
    for (const Case& C : Cases) {
        M.RLBM_Number_Forward = C.BlockForward;
        ChangeCharCode_RLM_Str(M, ccShift_JIS);
        bool InBlock = false;
        int64_t Line = 3, LineMark = 7, Block = 999, FieldMark = 0;
        EXPECT_EQ(GetRepeatedLineMarkStr(M, "text", ',', 0, "\n", false, true, true, true, InBlock, Line,
                                         LineMark, Block, FieldMark, 1, 1, false),
                  QByteArray(C.Expected));
        EXPECT_TRUE(InBlock);
        EXPECT_EQ(Block, 1000);
        EXPECT_EQ(LineMark, 8);
        EXPECT_EQ(Line, 3); // the line number is read, never counted
        // The next line is not repeated: the block closes, and an unmarked line is its text alone.
        EXPECT_EQ(GetRepeatedLineMarkStrW(M, u"x", u',', 0, QStringLiteral("\r\n"), false, true, false, false,
                                          InBlock, Line, LineMark, Block, FieldMark, 1, 1),
                  QStringLiteral("x\r\n"));
    }
}

TEST(RepeatedLineMarks, TextsInTheJobsEncoding) {
    TRepeatedLinesMarkInfo M;
    // A backslash and a letter t, two characters; the conversion turns them into one real tab in
    // both the wide and the byte text.
    M.RLM_Pre_StrW = QStringLiteral("重複\\t");
    struct Case {
        TCharacterCodeType Code;
        QByteArray Expected;
    } Cases[] = {
        {ccShift_JIS, "\x8F\x64\x95\xA1\t"},
        {ccEUC_JP, "\xBD\xC5\xCA\xA3\t"},
        {ccUTF8, "\xE9\x87\x8D\xE8\xA4\x87\t"},
        {ccUTF16LE, "\x8F\x64\x95\xA1\t"},
    };
    for (const Case& C : Cases) {
        // Converted on a copy, because the conversion rewrites the wide text too and the next case
        // needs the unconverted one.
        TRepeatedLinesMarkInfo Job = M;
        ChangeCharCode_RLM_Str(Job, C.Code);
        EXPECT_EQ(Job.RLM_Pre_Str.toHex(' '), C.Expected.toHex(' ')) << int(C.Code);
        EXPECT_EQ(Job.RLM_Pre_StrW, QStringLiteral("重複\t"));
    }
    TRepeatedLinesMarkInfo Copy;
    CopyRepeatedLinesMarkInfo(M, Copy);
    Copy.RLM_Use = true;
    // Reset empties the texts but leaves the switches as they were.
    ResetRepeatedLinesMarkInfo(Copy);
    EXPECT_TRUE(Copy.RLM_Pre_StrW.isEmpty());
    EXPECT_TRUE(Copy.RLM_Use);
}
} // namespace
