/*
 * Checks the text scanners at the level of single bytes and UTF-16 units: where a chunk may be
 * cut, where a line or quoted record ends, and where a delimited field starts and stops. The field
 * positions found by the scanners are then fed to the routines that build a sort record, and the
 * record is restored and compared with its source line. The last tests count lines in real files
 * and in raw buffers. Positions are 1-based and inclusive, so a position also equals the number of
 * units up to it. Limits and job state are process-wide, which is why the tests share a fixture
 * that resets them.
 */
#include "M_TextProcessings.h"
#include "TP_ProgressF.h"
#include "platform/Exceptions.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {
// Restores the program's sizes and the job state after each test.
struct TextProcFixture : ::testing::Test {
    // Resets before the test as well, so a limit or stop flag left by code outside this fixture
    // cannot change a result.
    void SetUp() override {
        TextProcessingSizes() = TTextProcessingSizes{};
        TextProcessingDatas().TP_Stop = false;
        TextProcessingDatas().TP_WaitNormal = 0;
    }
    void TearDown() override {
        TextProcessingSizes() = TTextProcessingSizes{};
        TextProcessingDatas().TP_Stop = false;
        // A test may have installed a progress object that lives on its own stack. That object is
        // gone once the test body has returned, so the shared pointer must not outlive it.
        TP_ProgressForm() = nullptr;
    }
};

// The length is in UTF-16 units, not characters: a surrogate pair counts as two, which is also how
// the scanners' positions are compared.
std::u16string Wide(const QString& S) {
    return std::u16string(reinterpret_cast<const char16_t*>(S.utf16()), S.size());
}

// Works on its own copy, so the caller keeps the unswapped text. For 0x3042 the shifts give
// 0x304230, and the cast back to 16 bits leaves 0x4230.
std::u16string SwapUnits(std::u16string S) {
    for (char16_t& C : S)
        C = char16_t((C << 8) | (C >> 8));
    return S;
}

// Keep is the expected cut, counted from the chunk's start. Lines and Records are the counts
// expected back, with Records -1 where reading by quotes is given up.
struct CutCase {
    const char* Name;
    QByteArray Text;
    bool LastChunk;
    int32_t Keep, Lines, Records;
};
} // namespace

using SortCodes = TextProcFixture;

TEST_F(SortCodes, TitlesAndKinds) {
    EXPECT_EQ(SortCodeTitle(SortCodeOf(cftCode)), QStringLiteral(" 昇順 - コード単位"));
    EXPECT_EQ(SortCodeTitle(113), QStringLiteral(" 降順 - 実数B(10ﾊﾞｲﾄ)"));
    EXPECT_EQ(SortCodeTitle(53), QStringLiteral(" 降順 - 文字長"));
    EXPECT_TRUE(SortCodeTitle(kRandomSortCode).isEmpty());
    // The random code has neither a title nor a descending direction, so both queries must cope
    // with it.
    EXPECT_FALSE(IsDescendingSortCode(kRandomSortCode));
    EXPECT_TRUE(IsDescendingSortCode(101));
    for (int Code = 0; Code < 256; ++Code)
        EXPECT_EQ(IsBinarySortCode(uint8_t(Code)), Code >= 100 && Code <= 119) << Code;
    EXPECT_EQ(SortCodeOf(cftFrmInt64), 118);
}

using ChunkCuts = TextProcFixture;

TEST_F(ChunkCuts, CutsKeepLinesAndRecordsWhole) {
    // The text has 1003 line ends: one after x, 1001 inside the quotes and one after the closing
    // quote. The case below expects all of them as lines even though the records are given up.
    const QByteArray Quoted1001 = "x\n\"" + QByteArray(1001, '\n') + "\"\n";
    const CutCase Cases[] = {
        {"final CR waits for its LF", "a\nb\r", false, 2, 1, 1},
        {"only a final CR", "ab\r", false, 2, 0, 0},
        {"no line end", "abc", false, 3, 0, 0},
        {"last chunk without line end", "a\nb", true, 3, 2, 2},
        {"last chunk ending in CR", "a\r", true, 2, 1, 1},
        {"empty text after last line end", "a\r\nb\r\n", true, 6, 2, 2},
        {"quoted line end is no record end", "1,\"x\r\ny\",z\r\n2\n", true, 14, 3, 2},
        {"a closed quote and no record end", "1,\"x\r\ny\"", false, 8, 1, 0},
        // The scan ends inside a quote: cut at the last record end, counts as far as that.
        {"quoted CR LF straddling the cut", "1\r\na,\"x\r", false, 3, 1, 1},
        {"quote given up", Quoted1001, true, int32_t(Quoted1001.size()), 1003, -1},
        {"a line longer than the limit", QByteArray(100001, 'a') + "\n", false, 100002, 1, -1},
    };
    for (const CutCase& C : Cases) {
        // Lines is both input and output: -1 going in marks the last chunk, 0 any other, and the
        // line count comes back in it. It must therefore be set again before each call.
        int32_t Lines = C.LastChunk ? -1 : 0, Records = 0;
        EXPECT_EQ(GetReadStrs_DblQuart(C.Text.constData(), C.Text.size(), true, Lines, Records), C.Keep)
            << C.Name;
        EXPECT_EQ(Lines, C.Lines) << C.Name;
        EXPECT_EQ(Records, C.Records) << C.Name;
    }
    // The plain cut and the UTF-16 forms agree on the line ends.
    EXPECT_EQ(GetReadStrs("a\nb\r", 4), 2);
    // With no line end to cut at, the whole chunk is kept; cutting at 0 would make no progress.
    EXPECT_EQ(GetReadStrs("abc", 3), 3);
    const std::u16string W = Wide(QStringLiteral("あ\r\nい\r"));
    // The final CR might be half of a CR LF, so the cut falls back to the previous line end: one
    // kana, CR and LF make 3 units.
    EXPECT_EQ(GetReadWideStrs_LE(W.data(), int32_t(W.size())), 3);
    const std::u16string B = SwapUnits(W);
    EXPECT_EQ(GetReadWideStrs_BE(B.data(), int32_t(B.size())), 3);
    int32_t Lines = 0, Records = 0;
    // Units 1 to 4 are a quoted LF and the LF that ends the record; unit 5 opens a quote that
    // stays open. The cut is thus 4, with two line ends passed but one record completed.
    const std::u16string Q = SwapUnits(Wide(QStringLiteral("\"\n\"\n\"x")));
    EXPECT_EQ(GetReadWideStrs_BE_DblQuart(Q.data(), int32_t(Q.size()), true, Lines, Records), 4);
    EXPECT_EQ(Lines, 2);
    EXPECT_EQ(Records, 1);
}

TEST_F(ChunkCuts, JisQuoteInsideKanjiIsNoQuote) {
    // ESC $ B, a kanji whose second byte is 0x22, ESC ( B, then two lines.
    const QByteArray Text = QByteArray("\x1b$B\x30\x22\x1b(B,a\nb\n", 13);
    int32_t Lines = 0, Records = 0;
    EXPECT_EQ(GetReadStrs_DblQuart_JIS(Text.constData(), Text.size(), true, Lines, Records), 13);
    EXPECT_EQ(Lines, 2);
    EXPECT_EQ(Records, 2);
    // Read as plain 8-bit text the byte opens a quote that never closes.
    Lines = Records = 0;
    GetReadStrs_DblQuart(Text.constData(), Text.size(), true, Lines, Records);
    EXPECT_EQ(Records, -1);
    bool IsCRLF = false;
    // The escapes and the kanji take bytes 1 to 8, the comma and a follow, and the LF is byte 11.
    // The 8-bit scanner on the next line meets the open quote at byte 5 and throws instead.
    EXPECT_EQ(GetLineEndPos_DblQuart_JIS(Text.constData(), 1, Text.size(), IsCRLF), 11);
    EXPECT_THROW(GetLineEndPos_DblQuart(Text.constData(), 1, Text.size(), IsCRLF), Exception);
}

TEST_F(ChunkCuts, RecordLimitsRaiseTheirMessages) {
    TextProcessingSizes().RecordSizeLimit = 9;
    bool IsCRLF = false;
    // The record has 8 characters before its CR LF, so it passes the limit of 9 although the
    // returned position, which includes the line end, is 10. The ten letters tried next are over
    // the limit.
    EXPECT_EQ(GetLineEndPos_DblQuart("a,\"b\r\nc\"\r\nd", 1, 12, IsCRLF), 10);
    EXPECT_TRUE(IsCRLF);
    try {
        GetLineEndPos_DblQuart("abcdefghij\n", 1, 11, IsCRLF);
        // Reached if nothing was thrown. FAIL records the failure and returns, so a missing
        // exception cannot pass unnoticed.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("1行の文字列のサイズが9バイトを超えています。"));
    }
    try {
        Check_DblQuart_Line(true, 1);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("ダブルクォートの数が奇数個です。")));
    }
}

using Fields = TextProcFixture;

TEST_F(Fields, FieldPositionsAndWalk) {
    const char* S = "a,\"b,c\",,d";
    struct Step {
        // A quoted field's bounds include its quotes, as in 3 to 7 for "b,c". An empty field ends
        // one before it starts: between the two adjacent commas it is 9 to 8.
        int32_t Start, Result, FieldStart, FieldEnd;
        bool Quoted;
    };
    // Walking with -1: each call ends at the next delimiter outside quotes.
    const Step Walk[] = {
        {1, 2, 1, 1, false}, {3, 8, 3, 7, true}, {9, 9, 9, 8, false}, {10, 10, 10, 10, false}};
    // Each Start is the previous Result plus one, the unit after the delimiter. The last field has
    // no delimiter after it, so its Result is the text length, 10.
    for (const Step& W : Walk) {
        bool Quoted = false, IsCRLF = false;
        // Preset to -1, which no step expects, so an output the call failed to set would show.
        int32_t FS = -1, FE = -1;
        EXPECT_EQ(GetLineEnd_Delimiter_Pos_DblQuart(S, W.Start, 10, -1, ',', Quoted, IsCRLF, FS, FE),
                  W.Result)
            << W.Start;
        EXPECT_EQ(FS, W.FieldStart) << W.Start;
        EXPECT_EQ(FE, W.FieldEnd) << W.Start;
        EXPECT_EQ(Quoted, W.Quoted) << W.Start;
    }
    bool Quoted = false, IsCRLF = false;
    int32_t FS = 0, FE = 0;
    // With a field number instead of -1 the result is the end of the whole line, here the LF at 5,
    // while the field's bounds come back separately.
    EXPECT_EQ(GetLineEnd_Delimiter_Pos_DblQuart("a,b\r\nc", 1, 6, 3, ',', Quoted, IsCRLF, FS, FE), 5);
    EXPECT_TRUE(IsCRLF);
    EXPECT_EQ(FE, 0); // missing third field
    EXPECT_EQ(GetLineEnd_Delimiter_Pos_DblQuart("a,,c\n", 1, 5, 2, ',', Quoted, IsCRLF, FS, FE), 5);
    EXPECT_EQ(FS, 3);
    EXPECT_EQ(FE, 2); // empty second field
    EXPECT_EQ(GetLineEnd_Delimiter_Pos_DblQuart("a,\"x\r\ny\"\r\n", 1, 10, 2, ',', Quoted, IsCRLF, FS, FE),
              10);
    EXPECT_EQ(FS, 3);
    EXPECT_EQ(FE, 8);
    EXPECT_TRUE(Quoted);
    // The comma inside the quotes is unit 5 and does not separate fields, so the third field is
    // the single unit 9. Without a line end the result is the text length.
    const std::u16string W = Wide(QStringLiteral("あ,\"い,う\",え"));
    EXPECT_EQ(GetWideLineEnd_Delimiter_Pos_DblQuart(W.data(), 1, int32_t(W.size()), 3, u',', Quoted, IsCRLF,
                                                    FS, FE),
              int32_t(W.size()));
    EXPECT_EQ(FS, 9);
    EXPECT_EQ(FE, 9);
}

using LineRecords = TextProcFixture;

namespace {
// A random CSV field: plain letters, a quoted text with delimiters and doubled quotes, or (JIS) kanji
// runs whose bytes include 0x22 and 0x2C.
QByteArray RandomField(std::mt19937& R, bool Jis) {
    QByteArray F;
    // Without JIS the remainder stays below 3, so the kanji branch cannot be drawn.
    switch (R() % (Jis ? 4 : 3)) {
    case 0:
        for (int i = int(R() % 4); i > 0; --i)
            F += char('a' + R() % 3);
        break;
    case 1:
        F = "\"";
        // Inner quotes are added in pairs, so the field's quote count stays even and the closing
        // quote really closes it.
        for (int i = int(R() % 4); i > 0; --i)
            F += (R() % 3 == 0) ? QByteArray("\"\"") : QByteArray(R() % 2 ? "," : "b");
        F += "\"";
        break;
    case 2:
        break;
    default:
        // The length is given explicitly, and the final byte of the escape back to single-byte
        // text is drawn separately, so both of its forms get tested.
        F = QByteArray("\x1b$B\x30\x22\x24\x2c\x1b(", 9) + (R() % 2 ? "B" : "J");
        if (R() % 2) F += "z";
        break;
    }
    return F;
}

// The seeds are fixed and the generator's sequence is set by the C++ standard, so a failing round
// comes back on the next run. Lines have 0 to 3 fields while the wanted field is 1 to 4, so
// missing fields and empty lines are covered too.
template <class Build, class Restore> void RoundTrips(bool Jis, Build&& BuildOne, Restore&& RestoreOne) {
    std::mt19937 R(Jis ? 11u : 7u);
    for (int Round = 0; Round < 400; ++Round) {
        QByteArray Line;
        const int FieldCount = int(R() % 4);
        for (int f = 0; f < FieldCount; ++f)
            Line += (f ? "," : "") + RandomField(R, Jis);
        const int32_t FieldNo = int32_t(1 + R() % 4);
        BuildOne(Line, FieldNo, RestoreOne);
    }
}
} // namespace

TEST_F(LineRecords, BuildAndRestoreRoundTrip8BitAndJis) {
    for (const bool Jis : {false, true}) {
        RoundTrips(
            Jis,
            [Jis](const QByteArray& Line, int32_t FieldNo, auto&&) {
                const QByteArray S = Line + "\r\n";
                bool Quoted = false, IsCRLF = false;
                int32_t FS = 0, FE = 0;
                const int32_t End =
                    Jis ? GetLineEnd_Delimiter_Pos_DblQuart_JIS(S.constData(), 1, S.size(), FieldNo, ',',
                                                                Quoted, IsCRLF, FS, FE)
                        : GetLineEnd_Delimiter_Pos_DblQuart(S.constData(), 1, S.size(), FieldNo, ',', Quoted,
                                                            IsCRLF, FS, FE);
                // ASSERT returns from this lambda alone: a bad round is abandoned before its
                // positions are used, and the remaining rounds still run.
                ASSERT_EQ(End, S.size());
                QByteArray Dest(S.size() + 8, '\x55');
                int32_t Count = 0;
                // End - 2 leaves out the CR LF, so the record holds the line's text without its
                // line end.
                Modify_Line_PC(Dest.data(), S.constData(), Count, true, FS, FE, 1, End - 2, Jis);
                ASSERT_EQ(Dest[Count - 1], '\x7f');
                // The closing 0x7F is not part of the measured length, hence one less than the
                // bytes written.
                EXPECT_EQ(GetFieldLineLen(Dest.constData()), Count - 1);
                EXPECT_EQ(Restore_Line_PC(Dest.constData(), ',', FieldNo, Jis), Line)
                    << Line.toHex().constData() << " field " << FieldNo;
                Count = 0;
                // Without a key the record is the plain line; reading it back gives the line
                // followed by a NUL.
                Modify_Line_PC(Dest.data(), S.constData(), Count, false, 0, 0, 1, End - 2, Jis);
                EXPECT_EQ(GetLineStr(Dest.constData(), '\0', 0), Line + '\0');
            },
            0);
    }
}

TEST_F(LineRecords, BuildAndRestoreRoundTripUtf16) {
    RoundTrips(
        false,
        [](const QByteArray& Line8, int32_t FieldNo, auto&&) {
            // The second replacement turns one letter into a surrogate pair, so a routine that
            // counted characters instead of units would misplace the field.
            QString Line =
                QString::fromLatin1(Line8).replace(u'a', u'あ').replace(u'b', QStringLiteral("\U0001F600"));
            const std::u16string S = Wide(Line + QStringLiteral("\n"));
            bool Quoted = false, IsCRLF = false;
            int32_t FS = 0, FE = 0;
            const int32_t Len = int32_t(S.size());
            ASSERT_EQ(GetWideLineEnd_Delimiter_Pos_DblQuart(S.data(), 1, Len, FieldNo, u',', Quoted, IsCRLF,
                                                            FS, FE),
                      Len);
            std::u16string Dest(S.size() + 8, u'\x55');
            int32_t Count = 0;
            Modify_Line_PWC(Dest.data(), S.data(), Count, true, FS, FE, 1, Len - 1);
            EXPECT_EQ(Restore_Line_PWC(Dest.data(), u',', FieldNo), Line);
        },
        0);
}

TEST_F(LineRecords, RecordShapes) {
    char Dest[32];
    int32_t Count = 0;
    // A line without the field: NUL, NUL, the line, 0x7F; it comes back unchanged.
    Modify_Line_PC(Dest, "a,b", Count, true, 0, 0, 1, 3, false);
    EXPECT_EQ(QByteArray(Dest, Count), QByteArray("\0\0a,b\x7f", 6));
    EXPECT_EQ(Restore_Line_PC(Dest, ',', 3, false), QByteArray("a,b"));
    // An empty first field at the buffer's start keeps the rest of its line.
    Count = 0;
    // Start 1 with end 0 means a first field that is present but empty; the 0 and 0 passed above
    // mean the field is missing. The start is what tells the two apart.
    Modify_Line_PC(Dest, ",b", Count, true, 1, 0, 1, 2, false);
    EXPECT_EQ(Restore_Line_PC(Dest, ',', 1, false), QByteArray(",b"));
    // The JIS key leaves its closing escape to the rest of the line.
    const QByteArray J("x,\x1b$B\x30\x22\x1b(B,y", 12);
    Count = 0;
    // The field is bytes 3 to 10, but the key takes bytes 3 to 7. The record is 5 key bytes, a
    // NUL, the 2 bytes before the field, the 5 bytes from the closing escape on, and 0x7F: 14 in
    // all.
    Modify_Line_PC(Dest, J.constData(), Count, true, 3, 10, 1, 12, true);
    EXPECT_EQ(QByteArray(Dest, Count), QByteArray("\x1b$B\x30\x22\0x,\x1b(B,y\x7f", 14));
    EXPECT_EQ(GetCSV_Line_Str(Dest, 0), QByteArray("\x1b$B\x30\x22\0x", 7));
    EXPECT_EQ(GetLineLen(Dest, 'x', 2), 6);
}

using LineCounts = TextProcFixture;

namespace {
struct RecordingProgress : TTP_ProgressForm {
    QStringList Results;
    void ShowResult(const QString& S) override { Results << S; }
};

// Records starts at -7, which no count gives, so a test can tell that a refused count left it
// untouched.
int64_t Count(const QByteArray& Bytes, TCharacterCodeType Code, bool UseDblQuart, int64_t& Records) {
    const QString Path = testsupport::PathInHome(QStringLiteral("count.txt"));
    testsupport::WriteFile(Path, Bytes);
    Records = -7;
    return CalcLineCount(UseDblQuart, Path, Code, 1, Records);
}

// Writes no byte-order mark of its own; a caller who wants one puts U+FEFF at the start of the
// text.
QByteArray Utf16(const QString& S, bool BigEndian) {
    QByteArray B;
    for (QChar C : S) {
        const char16_t U = C.unicode();
        B += BigEndian ? char(U >> 8) : char(U & 0xFF);
        B += BigEndian ? char(U & 0xFF) : char(U >> 8);
    }
    return B;
}
} // namespace

TEST_F(LineCounts, CountsPerEncoding) {
    ScriptedResponder Boxes;
    int64_t Records = 0;
    EXPECT_EQ(Count(Utf16(QStringLiteral("\uFEFFa\r\nb\r\nc"), true), ccUTF16BE_BOM, false, Records), 3);
    EXPECT_EQ(Records, 3);
    EXPECT_EQ(Count(Utf16(QStringLiteral("a\n\"b\nc\"\n"), false), ccUTF16LE, true, Records), 3);
    EXPECT_EQ(Records, 2);
    // A lone last byte of UTF-16 text is an invalid character of its own line, not dropped.
    EXPECT_EQ(Count(QByteArray("a\0\n\0b", 5), ccUTF16LE, false, Records), 2);
    EXPECT_EQ(Count(QByteArray(), ccShift_JIS, true, Records), 0);
    EXPECT_EQ(Records, 0);
    EXPECT_EQ(Count("1,\"x\r\ny\",z\r\n2\r\n", ccShift_JIS, true, Records), 3);
    EXPECT_EQ(Records, 2);
    // Small chunks: the quoted CR LF straddles a cut and the records stay counted.
    TextProcessingSizes().ReadSize = 8;
    EXPECT_EQ(Count("1,\"x\r\ny\",z\r\n2\r\n", ccShift_JIS, true, Records), 3);
    EXPECT_EQ(Records, 2);
    // The 14 bytes exceed the read size of 8, and the final gh, which has no line end, still
    // counts as the fourth line.
    EXPECT_EQ(Count("ab\r\ncd\r\nef\r\ngh", ccShift_JIS, false, Records), 4);
    EXPECT_EQ(Records, 4);
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(LineCounts, RefusedTextsAndFiles) {
    ScriptedResponder Boxes;
    int64_t Records = 0;
    // 0x7F is the byte that closes a built sort record. Here it stands on the third line, and the
    // message must name that line.
    EXPECT_EQ(Count("a\nb\n\x7f\n", ccShift_JIS, false, Records), -1);
    EXPECT_EQ(Records, -7);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_TRUE(Boxes.LastText().contains(QStringLiteral("CalclStrLineCount")));
    EXPECT_TRUE(
        Boxes.LastText().contains(QStringLiteral("行数：3 行目\r\n0x7Fが見つかりました。\r\n0x7Fを含む")));
    // The stop flag is shared by successive counts, so it is cleared to start the next one from a
    // fresh state.
    TextProcessingDatas().TP_Stop = false;
    // One unit above the limit of 524,288. At the end of the text the message gives the exact
    // length; when a line end follows, it says "or more" and names the line.
    const QString Long(524289, u'x');
    EXPECT_EQ(Count(Utf16(Long, false), ccUTF16LE, false, Records), -1);
    EXPECT_TRUE(Boxes.LastText().contains(QStringLiteral("1行の文字数は524,289 個です。")));
    TextProcessingDatas().TP_Stop = false;
    EXPECT_EQ(Count(Utf16(Long + QStringLiteral("\r\n"), false), ccUTF16LE, false, Records), -1);
    EXPECT_TRUE(
        Boxes.LastText().contains(QStringLiteral("行数：1 行目\r\n1行の文字数は524,289 個以上あります。\r\n"
                                                 "1行の許容最大文字数524,288 個を超えています。")));
    TextProcessingDatas().TP_Stop = false;
    // The line end counts as one: 524,287 letters plus the LF make exactly 524,288, which still
    // fits.
    EXPECT_EQ(Count(Utf16(QStringLiteral("ok\n") + Long.left(524287) + QStringLiteral("\n"), false),
                    ccUTF16LE, false, Records),
              2);
    const size_t Before = Boxes.Shown.size();
    EXPECT_EQ(
        CalcLineCount(false, testsupport::PathInHome(QStringLiteral("missing.txt")), ccShift_JIS, 1, Records),
        -1);
    EXPECT_EQ(Boxes.Shown.size(), Before + 1);
}

TEST_F(LineCounts, ProgressOfAnEmptyFileIsComplete) {
    RecordingProgress Progress;
    TP_ProgressForm() = &Progress;
    const QString Path = testsupport::PathInHome(QStringLiteral("empty.txt"));
    testsupport::WriteFile(Path, QByteArray());
    int64_t Records = 0;
    EXPECT_EQ(CalcLineCount(false, Path, ccShift_JIS, 2, Records), 0);
    // Must stop the test here, since last() needs a list that is not empty.
    ASSERT_FALSE(Progress.Results.isEmpty());
    EXPECT_EQ(Progress.Results.last(), QStringLiteral("100 ％  ：  0 / 0 KB  ：  0 行"));
}

TEST_F(LineCounts, BlockScanCountsLikeTheUnitRule) {
    // Random chunks of letters and line ends (lines around the lowered limit) against the rule taken
    // one unit at a time: the same line count, and a refusal exactly when a line passes the limit.
    TextProcessingSizes().CountLineLimitA = 40;
    ScriptedResponder Boxes;
    std::mt19937 R(99u);
    for (int Round = 0; Round < 300; ++Round) {
        QByteArray S;
        const int Len = 1 + int(R() % 400);
        for (int i = 0; i < Len; ++i) {
            const uint32_t Pick = R() % 40;
            S += Pick == 0 ? '\r' : Pick == 1 ? '\n' : char('a' + Pick % 26);
        }
        int64_t Expected = 0, Chars = 0;
        bool Fits = true;
        for (int i = 0; i < S.size() && Fits; ++i) {
            ++Chars;
            const bool End = S[i] == '\r' || S[i] == '\n';
            // Skipping the LF makes a CR LF count as one character and one line end. End was taken
            // before the step, so it still refers to the CR.
            if (S[i] == '\r' && i + 1 < S.size() && S[i + 1] == '\n') ++i;
            // Text left after the last line end is a line too. A line of 39 letters and its LF
            // makes 40 and fits; 40 letters and an LF make 41 and are refused.
            if (End || i == S.size() - 1) {
                ++Expected;
                Fits = Chars <= 40;
                Chars = 0;
            } else {
                Fits = Chars <= 40;
            }
        }
        int64_t Lines = 0;
        EXPECT_EQ(CalclStrLineCount(S.constData(), nullptr, 1, Lines, S.size()), Fits) << S.constData();
        // After a refusal the count is left unchecked; just the refusal itself has to agree.
        if (Fits) {
            EXPECT_EQ(Lines, Expected) << S.constData();
        }
    }
}
