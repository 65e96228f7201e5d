/*
 * Runs TextProcessing() end to end on small files in the test's home folder and compares the
 * output byte for byte. A test fills a Job, Input() writes the source files, Run() turns the Job
 * into the long argument list, and Out() reads the result back. The engine takes its settings from
 * process-wide objects (TextProcessingSizes(), TextProcessingDatas(), TP_ProgressForm()), so the
 * fixture resets them around each test, and a test must set its own changes before calling Run().
 * A second group of expectations reads what the run left behind: labels on the progress form,
 * message boxes, temporary files and the counts of lost characters.
 */
#include "M_RepeatedLinesMarks.h"
#include "M_TextProcessings.h"
#include "M_TextProcessings_Memory.h"
#include "TP_ProgressF.h"
#include "foundation/M_ChangeCharCodes.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_Labels.h"
#include "platform/DiskWaits.h"
#include "platform/FileWriter.h"
#include "M_TextProcessings_Run.h"
#include "foundation/Mireza_Datas.h"
#include "platform/Tuning.h"

#include "QuickProgress.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"

#include <QDir>
#include <cstdio>
#include <unistd.h>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <random>

#include <gtest/gtest.h>

// The next start's sweep of the temporary files an ended instance recorded (the document store's).
void RemoveRecordedSaveTemporaries(const QString& InstanceDir);

namespace {
// One call of TextProcessing. The tests use Type 0 to delete repeated lines, 1 to mark them, 2 to
// sort, 4 to mark a repeated field, 5 to sort by a field and 6 to change the encoding. The
// defaults describe an ascending sort of whole Shift_JIS lines.
struct Job {
    uint8_t Type = 2;
    bool Ascending = true;
    bool Header = false;
    bool DeleteEmptyFieldLine = false;
    // Not owned: the marks must outlive Run(), and a copied Job points to the same ones.
    const TRepeatedLinesMarkInfo* Marks = nullptr;
    // Counted from 1 where a field is compared: in "x,b", field 2 is "b". Whole-line jobs leave it
    // at 0.
    int32_t Field = 0;
    // Codes holds the names of the source encodings and is filled only for Type 6, one entry for
    // its one input.
    QStringList In, Out, Codes;
    // The encoding of the files, except for Type 6, where it is the target and Codes names the
    // source.
    TCharacterCodeType Code = ccShift_JIS;
    int64_t TotalLines = -1; // -1: the line ends of the inputs
    QByteArray LineEnd = "\r\n";
    uint8_t SortType = 0;
    uint8_t Priority = 0;
    bool DeleteRepeats = false;
    bool DeleteEmpty = false;
    uint32_t Options = 0; // the comparison options of sort code 10
};

// The settings, the form pointer and the stop flag are global, so a value left by one test would
// change the next. Both SetUp and TearDown therefore put them back.
struct InMemoryRun : ::testing::Test {
    std::unique_ptr<QuickProgress> Progress;
    void SetUp() override {
        // A default-constructed value undoes any ReadSize, OutputBufferSize, LineLimit or
        // RandomPassLimit a test has lowered.
        TextProcessingSizes() = TTextProcessingSizes{};
        TTextProcessingDatas& D = TextProcessingDatas();
        D.TP_Stop = false;
        D.TP_WaitNormal = 0;
        D.TP_AddLineEndStr.clear();
        D.TP_RepeatNo = D.TP_RepeatCount = 1;
        D.TP_RandomMethod = 0;
        Progress = std::make_unique<QuickProgress>();
        // The global gets a bare pointer while the fixture keeps ownership through Progress.
        TP_ProgressForm() = Progress.get();
    }
    void TearDown() override {
        TextProcessingSizes() = TTextProcessingSizes{};
        TextProcessingDatas().TP_Stop = false;
        // Cleared before the form is destroyed, so the global never points to a dead object.
        TP_ProgressForm() = nullptr;
        Progress.reset();
    }
    static QString Path(const QString& Name) { return testsupport::PathInHome(Name); }
    // Returns the full path so the call can sit directly in a Job's input list. A second call with
    // the same name replaces the content.
    static QString Input(const QString& Name, const QByteArray& Bytes) {
        testsupport::WriteFile(Path(Name), Bytes);
        return Path(Name);
    }
    // Gives back TextProcessing's own result: in these tests the number of lines removed, 0 when
    // none were, or -1 when the run was refused, stopped or failed.
    int64_t Run(const Job& J) {
        int64_t Lines = J.TotalLines;
        int64_t Size = 0;
        // With an explicit TotalLines the inputs are not opened here and Size stays 0, which lets
        // a test name a file that does not exist.
        if (Lines < 0) {
            Lines = 0;
            for (const QString& F : J.In) {
                const QByteArray B = testsupport::ReadFile(F);
                // The added 1 covers a last line without an end: "b\r\na" has one LF and two
                // lines. For a file that does end in LF the total is one too high, and text with
                // bare CR ends counts as one line.
                Lines += B.count('\n') + 1;
                Size += B.size();
            }
        }
        const bool Binary = IsBinarySortCode(J.SortType);
        // Both sort types set this flag, also when the sort code asks for a random order.
        const bool Sort = J.Type == 2 || J.Type == 5;
        return TextProcessing(J.Type, J.Ascending, Binary, Sort, false, J.Header, J.DeleteEmptyFieldLine,
                              cftCode, J.Marks, J.Field, 1, ',', J.Options, J.In, J.Out, J.Codes, J.Code,
                              std::vector<bool>(size_t(J.In.size()), false), Size, Lines, J.LineEnd,
                              int32_t(J.Out.size()), J.SortType, J.Priority, 1, J.DeleteRepeats,
                              J.DeleteEmpty, 0);
    }
    static QByteArray Out(const QString& Name) { return testsupport::ReadFile(Path(Name)); }
    // Copies the code units in the machine's own byte order and without a terminator, so the bytes
    // are UTF-16LE only on a little-endian host.
    static QByteArray Utf16(const QString& S) {
        return QByteArray(reinterpret_cast<const char*>(S.utf16()), S.size() * 2);
    }
    static QByteArray Sjis(const QString& S) {
        QByteArray B;
        ToSJis(S, B);
        return B;
    }
    // No file but the named ones in the test's home (no temporary file left behind).
    static QStringList Files() { return QDir(Path(QString())).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(InMemoryRun, DeleteKeepsTheLineEachPriorityNames) {
    // Two of the three Bs go each time. Priority 1 keeps the last one, so B moves behind A and
    // brings its bare CR along; 0 and 2 keep the one ending in CR LF, at the front.
    struct Case {
        uint8_t Priority;
        QByteArray Expected;
    } Cases[] = {{0, "B\r\nA\r\n"}, {1, "A\r\nB\r"}, {2, "B\r\nA\r\n"}};
    // The Bs differ in their line ends, so the survivor shows which one it was.
    const QString In = Input("in.txt", "B\r\nA\r\nB\nB\r");
    for (const Case& C : Cases) {
        Job J;
        J.Type = 0;
        J.Priority = C.Priority;
        J.In = {In};
        J.Out = {Path("out.txt")};
        EXPECT_EQ(Run(J), 2) << int(C.Priority);
        EXPECT_EQ(Out("out.txt"), C.Expected) << int(C.Priority);
        EXPECT_TRUE(TextProcessingDatas().TP_Completed);
    }
    // The summary seen here is that of the last case, priority 2, as each run reports its own.
    EXPECT_EQ(Progress->Results.last(),
              QStringLiteral("削除した行 → 非空行 ： 2 行 , 空行 ： 0 行 , 合計 ： 2 行"));
    EXPECT_EQ(Progress->WorkLabel->text(), QStringLiteral("行 > 重複行削除は終了しました。"));
}

// Deleting with the comparison options reads the keys of every byte encoding as text: full-width
// letters meet their half-width twins under the width option, while letter case and kana type, which
// it does not fold, keep lines apart.
TEST_F(InMemoryRun, DeleteWithOptionsReadsEveryByteEncoding) {
    // Entries 1 and 5 are the full-width twins of entry 0, so ignoring width removes two lines.
    // Comparing plain text removes only entry 5, which repeats entry 1 exactly.
    const QStringList Lines = {QStringLiteral("abc"),  QStringLiteral("ａｂｃ"), QStringLiteral("あい"),
                               QStringLiteral("アイ"), QStringLiteral("Abc"),    QStringLiteral("ａｂｃ")};
    const QStringList Kept = {Lines[0], Lines[2], Lines[3], Lines[4]};
    using TEncode = void (*)(QStringView, QByteArray&);
    const std::pair<TCharacterCodeType, TEncode> Codes[] = {
        {ccShift_JIS, ToSJis}, {ccJIS, ToJis}, {ccEUC_JP, ToEUCjp}, {ccUTF8, ToUTF8}, {ccUTF7, ToUTF7}};
    // Each line is encoded by itself and the CR LF is added as plain bytes. An encoding with shift
    // states such as JIS therefore starts afresh on every line, and the kept lines have the same
    // bytes in input and expectation.
    const auto Encoded = [](TEncode Encode, const QStringList& L) {
        QByteArray All;
        for (const QString& Line : L) {
            QByteArray B;
            Encode(Line, B);
            All += B + "\r\n";
        }
        return All;
    };
    for (const auto& [Code, Encode] : Codes) {
        SCOPED_TRACE(int(Code));
        Job J;
        J.Type = 0;
        J.Code = Code;
        J.SortType = SortCodeOf(cftChar_Opt);
        J.Options = 0x20000; // ignore width
        J.In = {Input("opt.txt", Encoded(Encode, Lines))};
        J.Out = {Path("opt_out.txt")};
        EXPECT_EQ(Run(J), 2);
        EXPECT_EQ(Out("opt_out.txt"), Encoded(Encode, Kept));
        // Without options only the same text is a repeat.
        J.Options = 0;
        // J.In and J.Out are unchanged, so this run overwrites the output of the one before.
        EXPECT_EQ(Run(J), 1);
    }
}

TEST_F(InMemoryRun, SortDropsRepeatsAndOrdersEmptyFieldsByKind) {
    Job J;
    J.DeleteRepeats = true;
    J.In = {Input("in.txt", "b\na\nb\nc\na\n")};
    J.Out = {Path("out.txt")};
    // The result counts the dropped repeats, here the second b and the second a.
    EXPECT_EQ(Run(J), 2);
    EXPECT_EQ(Out("out.txt"), "a\nb\nc\n");

    // Field 2: an empty line, a line without the field, an empty field, then the texts.
    Job F;
    F.Type = 5;
    F.Field = 2;
    F.In = {Input("f.txt", "x,b\r\ny\r\n\r\nz,\r\nw,a\r\n")};
    F.Out = {Path("f_out.txt")};
    EXPECT_EQ(Run(F), 0);
    EXPECT_EQ(Out("f_out.txt"), "\r\ny\r\nz,\r\nw,a\r\nx,b\r\n");
    // Descending turns the whole order round, so the line without the field and the empty line end
    // up last instead of first.
    F.Ascending = false;
    F.SortType = 1;
    EXPECT_EQ(Run(F), 0);
    EXPECT_EQ(Out("f_out.txt"), "x,b\r\nw,a\r\nz,\r\ny\r\n\r\n");
}

// The repeats are looked for across all inputs, while every kept line goes to the output paired
// with its own input. The second a and the second c go, which gives 2. The equal header lines are
// neither compared nor counted and stay in each output.
TEST_F(InMemoryRun, OneHeaderOverThreeInputs) {
    Job J;
    J.Type = 0;
    J.Header = true;
    J.In = {Input("1.csv", "H,h\r\nb\r\na\r\n"), Input("2.csv", "H,h\r\na\r\nc\r\n"),
            Input("3.csv", "H,h\r\nc\r\nd")};
    J.Out = {Path("o1.csv"), Path("o2.csv"), Path("o3.csv")};
    EXPECT_EQ(Run(J), 2);
    EXPECT_EQ(Out("o1.csv"), "H,h\r\nb\r\na\r\n");
    EXPECT_EQ(Out("o2.csv"), "H,h\r\nc\r\n");
    EXPECT_EQ(Out("o3.csv"), "H,h\r\nd\r\n");
    EXPECT_TRUE(Progress->InfoLabel->text().startsWith(QStringLiteral("[合計] ")));
}

// Sorting moves the unfinished last line "a" to the front. Without an added end it would run into
// the next line and give "ab".
TEST_F(InMemoryRun, LastLineWithoutLineEndGetsOne) {
    struct Case {
        TCharacterCodeType Code;
        QString Added;
        QByteArray In, Expected;
    } Cases[] = {
        {ccShift_JIS, {}, "b\r\na", "a\r\nb\r\n"},
        {ccEUC_JP, {}, "b\na", "a\nb\n"},
        {ccShift_JIS, QStringLiteral("\r"), "b\na", "a\rb\n"},
    };
    for (const Case& C : Cases) {
        TextProcessingDatas().TP_AddLineEndStr = C.Added;
        Job J;
        J.Code = C.Code;
        J.In = {Input("in.txt", C.In)};
        J.Out = {Path("out.txt")};
        EXPECT_EQ(Run(J), 0);
        EXPECT_EQ(Out("out.txt"), C.Expected) << C.In.constData();
    }
}

TEST_F(InMemoryRun, BrokenInputKeepsEveryByteOfItsLines) {
    // Invalid Shift_JIS bytes, a lone lead byte at a line's end, an empty file among the inputs.
    const QByteArray Bad = "\xFF\xFE z\r\n\x81\r\nabc\x82\r\n";
    Job J;
    J.In = {Input("bad.txt", Bad), Input("empty.txt", QByteArray())};
    J.Out = {Path("out.txt")};
    EXPECT_EQ(Run(J), 0);
    // The order is that of unsigned byte values: 'a' (0x61), then 0x81, then 0xFF. The empty
    // second input adds nothing, not even a line end.
    EXPECT_EQ(Out("out.txt"), "abc\x82\r\n\x81\r\n\xFF\xFE z\r\n");

    Job E;
    E.In = {Input("only_empty.txt", QByteArray())};
    E.Out = {Path("empty_out.txt")};
    EXPECT_EQ(Run(E), 0);
    EXPECT_EQ(Out("empty_out.txt"), QByteArray());

    // A NUL inside a line would cut it: the file is refused and no output is made.
    ScriptedResponder Boxes;
    Job N;
    // The length must be given: built from the bare literal, the array would stop at the NUL. The
    // eight bytes are a, CR, LF, b, NUL, c, CR, LF.
    N.In = {Input("nul.txt", QByteArray("a\r\nb\0c\r\n", 8))};
    N.Out = {Path("nul_out.txt")};
    EXPECT_EQ(Run(N), -1);
    EXPECT_FALSE(TextProcessingDatas().TP_Completed);
    EXPECT_FALSE(QFile::exists(Path("nul_out.txt")));
    EXPECT_FALSE(Boxes.Shown.empty());
}

// Builds the text high byte first, so い (U+3044) becomes 30 44. The output must start with the
// same mark, keep that byte order and end the last line, う, with a CR.
TEST_F(InMemoryRun, Utf16BigEndianWithMarkStaysBigEndian) {
    QString Text = QStringLiteral("い\rあ\rう");
    QByteArray Be;
    for (QChar C : Text) {
        Be.append(char(C.unicode() >> 8));
        Be.append(char(C.unicode() & 0xFF));
    }
    Job J;
    J.Code = ccUTF16BE_BOM;
    J.LineEnd = "\r";
    J.In = {Input("be.txt", QByteArray("\xFE\xFF") + Be)};
    J.Out = {Path("be_out.txt")};
    EXPECT_EQ(Run(J), 0);
    const QByteArray Got = Out("be_out.txt");
    QByteArray Want("\xFE\xFF");
    for (QChar C : QStringLiteral("あ\rい\rう\r")) {
        Want.append(char(C.unicode() >> 8));
        Want.append(char(C.unicode() & 0xFF));
    }
    // Compared as hex so that a failure shows readable bytes.
    EXPECT_EQ(Got.toHex(' '), Want.toHex(' '));
}

TEST_F(InMemoryRun, TotalsTooLowOrTooHighChangeNothing) {
    const QString In = Input("in.txt", "e\r\nd\r\nc\r\nb\r\na\r\n");
    // The file has five lines, so 1 is far too low and 1000000 far too high. The total is an
    // estimate that must not cut or pad the output.
    for (int64_t Total : {int64_t(1), int64_t(1000000)}) {
        Job J;
        J.TotalLines = Total;
        J.In = {In};
        J.Out = {Path("out.txt")};
        EXPECT_EQ(Run(J), 0) << Total;
        EXPECT_EQ(Out("out.txt"), "a\r\nb\r\nc\r\nd\r\ne\r\n") << Total;
    }
}

TEST_F(InMemoryRun, BinaryKeysWithoutAValueSortTogether) {
    Job J;
    J.SortType = SortCodeOf(cftInteger);
    J.In = {Input("in.txt", "10\r\nx\r\n2\r\ny\r\n-3\r\n")};
    J.Out = {Path("out.txt")};
    EXPECT_EQ(Run(J), 0);
    // x and y are no integers. They come before every number and keep their input order, and the
    // rest sorts by value: as text, 10 would stand before 2.
    EXPECT_EQ(Out("out.txt"), "x\r\ny\r\n-3\r\n2\r\n10\r\n");
}

// The output path must hold either its old content or the complete new one. Both ways of failing
// are tried on the same existing file, and neither may leave a .tmp file.
TEST_F(InMemoryRun, StopOrWriteFailureLeavesTheOldOutput) {
    const QString In = Input("in.txt", "b\r\na\r\n");
    testsupport::WriteFile(Path("out.txt"), "OLD CONTENT");
    Job J;
    J.In = {In};
    J.Out = {Path("out.txt")};
    Progress->StopAtWork = 330;
    EXPECT_EQ(Run(J), -1);
    EXPECT_FALSE(TextProcessingDatas().TP_Completed);
    EXPECT_EQ(Out("out.txt"), "OLD CONTENT");
    EXPECT_TRUE(Files().filter(QStringLiteral(".tmp")).isEmpty()) << Files().join(u' ').toStdString();

    Progress->StopAtWork = -1;
    // Without this the second run could end because of the earlier stop and never reach the write
    // fault.
    TextProcessingDatas().TP_Stop = false;
    ScriptedResponder Boxes;
    {
        // The fault lasts only as long as this block, so the checks below run with normal writing.
        plat::ScopedWriteFault Fault(1);
        EXPECT_EQ(Run(J), -1);
    }
    EXPECT_FALSE(TextProcessingDatas().TP_Completed);
    EXPECT_EQ(Out("out.txt"), "OLD CONTENT");
    EXPECT_TRUE(Files().filter(QStringLiteral(".tmp")).isEmpty()) << Files().join(u' ').toStdString();
    ASSERT_FALSE(Boxes.Shown.empty());
    EXPECT_TRUE(Boxes.LastText().contains(Path("out.txt"))) << Boxes.LastText().toStdString();
    EXPECT_TRUE(Boxes.LastText().contains(QStringLiteral("ファイルに書き込めません。")));
}

TEST_F(InMemoryRun, MemoryShortageIsToldBeforeReading) {
    plat::Tuned().AvailablePhysicalMemoryOverride = 1024;
    ScriptedResponder Boxes;
    Job J;
    J.In = {Input("in.txt", "b\r\na\r\n")};
    J.Out = {Path("out.txt")};
    EXPECT_EQ(Run(J), -1);
    // TearDown does not touch Tuned(), so the override is taken back here. The check above is an
    // EXPECT and not an ASSERT so that this line is reached even when it fails.
    plat::Tuned().AvailablePhysicalMemoryOverride = -1;
    EXPECT_FALSE(QFile::exists(Path("out.txt")));
    ASSERT_FALSE(Boxes.Shown.empty());
    EXPECT_TRUE(Boxes.LastText().contains(QStringLiteral("メモリ不足です。")));
    // The estimate of a sort of a million lines of 100 MB: (4·2)·L + 1.03·S + 8·L/131072 + 4·S/1048576 + 3
    // MiB.
    EXPECT_NEAR(double(GetNeedMemory(1000000, 100000000, 0, false, 2)),
                8e6 + 1.03e8 + 8e6 / 131072 + 4e8 / 1048576 + 3145728, 1.0);
}

TEST_F(InMemoryRun, TooManyLinesAreRefused) {
    // The lowered limit reaches the refusal with a three-line file. The message still speaks of
    // 2,147 million lines, since its text does not follow LineLimit.
    TextProcessingSizes().LineLimit = 3;
    ScriptedResponder Boxes;
    Job J;
    J.In = {Input("in.txt", "a\r\nb\r\nc\r\n")};
    J.Out = {Path("out.txt")};
    EXPECT_EQ(Run(J), -1);
    EXPECT_FALSE(QFile::exists(Path("out.txt")));
    EXPECT_TRUE(
        Boxes.LastText().startsWith(QStringLiteral("対象ファイルの行数が21億4千7百万行を超えています。")));
}
} // namespace

namespace {
TRepeatedLinesMarkInfo BlockAndLineMarks() {
    TRepeatedLinesMarkInfo M;
    M.RLBM_Use = M.RLBM_Pre_Use = M.RLBM_Back_Use = true;
    M.RLBM_Pre_StrW = QStringLiteral("{");
    // A backslash and the letter n, not a line feed: the run turns the pair into a line end. The
    // opening brace has none and so sits on the same line as the first mark.
    M.RLBM_Back_StrW = QStringLiteral("}\\n");
    M.RLM_Use = M.RLM_Number = M.RLM_Pre_Use = M.RLM_LineNumber = true;
    M.RLM_Pre_StrW = QStringLiteral("★");
    M.RLM_LN_Back_StrW = QStringLiteral("：");
    return M;
}

TEST_F(InMemoryRun, MarksInShiftJisAndUtf16) {
    // k, a, a, a, z: the first a survives, the other two form a block of marked lines.
    const QString Expected = QStringLiteral("k\r\na\r\n{★13：a\r\n★24：a\r\n}\r\nz\r\n");
    const TRepeatedLinesMarkInfo M = BlockAndLineMarks();
    Job J;
    J.Type = 1;
    J.Marks = &M;
    J.In = {Input("s.txt", "k\r\na\r\na\r\na\r\nz\r\n")};
    J.Out = {Path("s_out.txt")};
    EXPECT_EQ(Run(J), 0);
    EXPECT_EQ(Out("s_out.txt"), Sjis(Expected));

    // The copy shares the marks pointer with J, so M serves both runs and must come out of the
    // first one unchanged.
    Job W = J;
    W.Code = ccUTF16LE;
    W.In = {Input("w.txt", Utf16(QStringLiteral("k\r\na\r\na\r\na\r\nz\r\n")))};
    W.Out = {Path("w_out.txt")};
    EXPECT_EQ(Run(W), 0);
    EXPECT_EQ(Out("w_out.txt"), Utf16(Expected));
    // The job's own copy was converted: the caller's marks keep their escapes.
    EXPECT_EQ(M.RLBM_Back_StrW, QStringLiteral("}\\n"));
}

// Every case starts from fresh marks and changes only what its name says. Without RLBM_Singular a
// block of a single line gets no braces, which is why the first and third cases show none.
TEST_F(InMemoryRun, MarkVariants) {
    struct Case {
        const char* Name;
        std::function<void(TRepeatedLinesMarkInfo&)> Set;
        QByteArray In, Expected;
    } Cases[] = {
        {"singular without its flag", [](TRepeatedLinesMarkInfo&) {}, "a\r\nb\r\na\r\n",
         "a\r\nb\r\n★13：a\r\n"},
        {"singular with its flag", [](TRepeatedLinesMarkInfo& M) { M.RLBM_Singular = true; },
         "a\r\nb\r\na\r\n", "a\r\nb\r\n{★13：a\r\n}\r\n"},
        {"empty mark line",
         [](TRepeatedLinesMarkInfo& M) {
             // The text of the repeated line is dropped and only its marks remain: ★, 1, 3, ： and
             // then the closing <.
             M.RLM_Empty = M.RLM_Back_Use = true;
             M.RLM_Back_StrW = QStringLiteral("<");
         },
         "a\r\nb\r\na\r\n", "a\r\nb\r\n★13：<\r\n"},
        {"only repeated lines", [](TRepeatedLinesMarkInfo& M) { M.RL_Only_Output = true; },
         "a\r\nb\r\na\r\na\r\n", "{★13：a\r\n★24：a\r\n}\r\n"},
    };
    for (const Case& C : Cases) {
        TRepeatedLinesMarkInfo M = BlockAndLineMarks();
        C.Set(M);
        Job J;
        J.Type = 1;
        J.Marks = &M;
        J.In = {Input("in.txt", C.In)};
        J.Out = {Path("out.txt")};
        EXPECT_EQ(Run(J), 0) << C.Name;
        // The expected text is UTF-8 from the source literals and has to become Shift_JIS before
        // the bytes can be compared.
        EXPECT_EQ(Out("out.txt"), Sjis(QString::fromUtf8(C.Expected))) << C.Name;
    }
}

TEST_F(InMemoryRun, LineNumberNamesTheSecondInputWithThousands) {
    QByteArray Second;
    for (int I = 1; I < 1024; ++I)
        Second += "u" + QByteArray::number(I) + "\r\n";
    Second += "dup\r\n";
    TRepeatedLinesMarkInfo M;
    M.RLM_Use = M.RLM_LineNumber = M.RLM_LN_Thousand = M.RL_Only_Output = true;
    M.RLM_LN_Back_StrW = QStringLiteral(":");
    Job J;
    J.Type = 1;
    J.Marks = &M;
    J.In = {Input("1.txt", "dup\r\n"), Input("2.txt", Second)};
    J.Out = {Path("out.txt")};
    EXPECT_EQ(Run(J), 0);
    EXPECT_EQ(Out("out.txt"), "2-1,024:dup\r\n");
}

TEST_F(InMemoryRun, FieldMarkReplacesTheComparedField) {
    TRepeatedLinesMarkInfo M;
    M.RFM_Use = M.RFM_Number = M.RFM_Pre_Use = M.RFM_Back_Use = true;
    M.RFM_Pre_StrW = QStringLiteral("＊");
    M.RFM_Back_StrW = QStringLiteral("!");
    // The marks enclose only field 2, and the number stands between the front mark and the text:
    // ＊, 1, a, !. The rest of the line stays as it was.
    const QString Expected = QStringLiteral("1,a,x\r\n2,b,y\r\n3,＊1a!,z\r\n4,b\r\n");
    Job J;
    J.Type = 4;
    J.Field = 2;
    J.Marks = &M;
    J.In = {Input("in.csv", "1,a,x\r\n2,b,y\r\n3,a,z\r\n4,b")};
    J.Out = {Path("out.csv")};
    EXPECT_EQ(Run(J), 0);
    // The last line's field mark comes second: line 4 repeats line 2.
    QString Want = Expected;
    // The number runs over all marked lines and does not start again for each value, so the first
    // repeat of b gets 2. This line also has no third field and no end of its own.
    Want.replace(QStringLiteral("4,b\r\n"), QStringLiteral("4,＊2b!\r\n"));
    EXPECT_EQ(Out("out.csv"), Sjis(Want));

    Job W = J;
    W.Code = ccUTF16LE;
    W.In = {Input("w.csv", Utf16(QStringLiteral("1,a,x\r\n2,b,y\r\n3,a,z\r\n4,b")))};
    W.Out = {Path("w_out.csv")};
    EXPECT_EQ(Run(W), 0);
    EXPECT_EQ(Out("w_out.csv"), Utf16(Want));
}

// The permutation a random run gives, drawn the way the run draws: until an untaken entry is hit,
// a pass of all entries below the limit, else of 90 % of them, then the rest compacted.
QList<int> ExpectedPermutation(int N, int Limit) {
    Random_Begin();
    QList<int> Entries, Order;
    for (int I = 0; I < N; ++I)
        Entries << I;
    int Taken = 0;
    while (Taken < N) {
        const int M = int(Entries.size()) - 1;
        const int Draws = M < Limit ? M + 1 : int(double(M) * 0.9) + 1;
        for (int K = 0; K < Draws; ++K) {
            // Draws that hit a taken entry use up random numbers too, so they must be repeated
            // exactly like this for the sequences to stay in step. GetRandomInt(M) has to reach M
            // itself, or a pass over all entries would never end.
            int R;
            do
                R = GetRandomInt(M);
            while (Entries[R] < 0);
            Order << Entries[R];
            Entries[R] = -1;
            ++Taken;
        }
        // The survivors move up and keep their relative order, so the same random number means
        // another line in the next pass.
        Entries.removeAll(-1);
    }
    return Order;
}

TEST_F(InMemoryRun, RandomOrderFollowsTheSeedOfEachGenerator) {
    QByteArray In;
    const int N = 40;
    for (int I = 0; I < N; ++I)
        In += "L" + QByteArray::number(I) + "\r\n";
    const QString Input1 = Input("in.txt", In);
    // With 40 lines the large limit takes everything in one pass, while 10 forces the compaction
    // between two passes.
    for (int Limit : {100001, 10}) {
        for (uint8_t Method : {uint8_t(0), uint8_t(1), uint8_t(2)}) {
            TextProcessingSizes().RandomPassLimit = Limit;
            TextProcessingDatas().TP_RandomMethod = Method;
            TextProcessingDatas().TP_RandomSeed = 12345;
            const QList<int> Order = ExpectedPermutation(N, Limit);
            QByteArray Want;
            for (int I : Order)
                Want += "L" + QByteArray::number(I) + "\r\n";
            // The prediction has used up part of the sequence. Starting it again gives the run the
            // same numbers from the beginning.
            Random_Begin();
            Job J;
            J.SortType = kRandomSortCode;
            J.In = {Input1};
            J.Out = {Path("out.txt")};
            EXPECT_EQ(Run(J), 0);
            EXPECT_EQ(Out("out.txt"), Want) << int(Method) << " " << Limit;
            // Guards against a run that leaves the lines as they were while the prediction does
            // the same.
            EXPECT_NE(Out("out.txt"), In);
            Random_End();
        }
    }
}

// Converts one text from each of the seven encodings to each of them, itself included. It mixes
// full-width kana, half-width kana, ASCII and kanji, all of which every target can hold, and its
// last line has no end.
TEST_F(InMemoryRun, EncodingChangeOfEachPair) {
    const QString Text = QStringLiteral("あいう\r\nｱｲｳ abc\r\n漢字");
    QByteArray Sj, Utf8Bytes, Euc, Jis;
    ToSJis(Text, Sj);
    ToUTF8(Text, Utf8Bytes);
    ToEUCjp(Text, Euc);
    ToJis(Text, Jis);
    const QByteArray Le = Utf16(Text);
    // The big-endian bytes come from swapping each pair of the little-endian ones.
    QByteArray BeBytes = Le;
    for (int I = 0; I + 1 < BeBytes.size(); I += 2)
        std::swap(BeBytes[I], BeBytes[I + 1]);
    struct Enc {
        const char* Name;
        TCharacterCodeType Code;
        QByteArray Bytes, Mark;
        QByteArray LineEnd;
    } Encs[] = {
        {"Shift_JIS", ccShift_JIS, Sj, {}, "\r\n"},
        {"UTF-8", ccUTF8, Utf8Bytes, {}, "\r\n"},
        {"UTF-8 BOM", ccUTF8_BOM, Utf8Bytes, "\xEF\xBB\xBF", "\r\n"},
        {"EUC-JP", ccEUC_JP, Euc, {}, "\n"},
        {"JIS", ccJIS, Jis, {}, "\r\n"},
        {"UTF-16LE BOM", ccUTF16LE_BOM, Le, "\xFF\xFE", {}},
        {"UTF-16BE BOM", ccUTF16BE_BOM, BeBytes, "\xFE\xFF", {}},
    };
    QString Added;
    for (const Enc& From : Encs) {
        for (const Enc& To : Encs) {
            QString Name;
            // The source encoding is passed by name through Codes and the target as a code.
            GetCharCodeName(From.Code, false, Name);
            Job J;
            J.Type = 6;
            J.Code = To.Code;
            J.Codes = {Name};
            J.In = {Input("from.txt", From.Mark + From.Bytes)};
            J.Out = {Path("to.txt")};
            EXPECT_EQ(Run(J), 0) << From.Name << " -> " << To.Name;
            // The missing last line end is the target's; the rest converts as a whole.
            QString WithEnd = Text + GetLineEndCodeStr(To.Code);
            QByteArray Want;
            switch (To.Code) {
            case ccShift_JIS:
                ToSJis(WithEnd, Want);
                break;
            case ccUTF8:
            case ccUTF8_BOM:
                ToUTF8(WithEnd, Want);
                break;
            case ccEUC_JP:
                ToEUCjp(WithEnd, Want);
                break;
            case ccJIS:
                ToJis(WithEnd, Want);
                break;
            case ccUTF16LE_BOM:
                Want = Utf16(WithEnd);
                break;
            default:
                // Only UTF-16BE with a mark gets here. The text is built little-endian and then
                // swapped.
                Want = Utf16(WithEnd);
                for (int I = 0; I + 1 < Want.size(); I += 2)
                    std::swap(Want[I], Want[I + 1]);
                break;
            }
            const QByteArray Got = Out("to.txt");
            // True for any output when the target has no mark. Where it has one, it is cut off
            // before the comparison below.
            EXPECT_TRUE(Got.startsWith(To.Mark)) << From.Name << " -> " << To.Name;
            // JIS text is compared by its characters: the mode switches may sit differently.
            if (To.Code == ccJIS) {
                QString A, B;
                ToUTF16(Got, 50222, A);
                ToUTF16(Want, 50222, B);
                EXPECT_EQ(A, B) << From.Name << " -> " << To.Name;
            } else {
                EXPECT_EQ(Got.mid(To.Mark.size()).toHex(' '), Want.toHex(' '))
                    << From.Name << " -> " << To.Name;
            }
            EXPECT_TRUE(TP_UnconvertedCounts().empty());
        }
    }
    EXPECT_EQ(Progress->WorkLabel->text(), QStringLiteral("文字コード変換は終了しました。"));
}

TEST_F(InMemoryRun, EncodingChangeCountsWhatTheTargetCannotHold) {
    Job J;
    J.Type = 6;
    J.Code = ccShift_JIS;
    J.Codes = {QStringLiteral("UTF-8")};
    // The target lacks the emoji and the euro sign, which gives 2. The emoji is two UTF-16 units
    // but counts once, and the real question mark of the input is not taken for a replacement.
    J.In = {Input("in.txt", QStringLiteral("a?😀\r\n€ b\r\n").toUtf8())};
    J.Out = {Path("out.txt")};
    EXPECT_EQ(Run(J), 0);
    ASSERT_EQ(TP_UnconvertedCounts().size(), 1u);
    EXPECT_EQ(TP_UnconvertedCounts()[0].FileName, Path("out.txt"));
    EXPECT_EQ(TP_UnconvertedCounts()[0].Count, 2);
    EXPECT_TRUE(Progress->ResultLabel->text().contains(QStringLiteral("2 文字")));
}

// Writes part of a text-processing output for the instance folder and output its arguments name, says
// "writing" and waits to be killed.
MRZA_CHILD_ROLE(textproc_output_killed) {
    // Set before Open(), so that the output can be recorded in the folder the parent sweeps later.
    MirezaDatas().AppInstanceDir = args.value(0);
    tprun::TOutput Out;
    Out.Open(args.value(1));
    Out.Write("partial", 7);
    std::printf("writing\n");
    // Output to a pipe is buffered. Without the flush the parent would never see the line and
    // would wait in vain.
    std::fflush(stdout);
    // Never returns, so Out is not destroyed and cannot tidy up. Only the kill ends the process.
    for (;;)
        ::sleep(1);
}

TEST_F(InMemoryRun, AKilledJobsOutputFileIsSweptAtTheNextStartAndAFinishedOneIsDurable) {
    const QString Instance = Path("data/instance");
    QDir().mkpath(Instance);
    QDir().mkpath(Path("outs"));
    const QString Target = Path("outs/out.txt");
    {
        testsupport::ChildProcess Child("textproc_output_killed", {Instance, Target});
        // Waiting for the line makes sure the partial file exists before the kill.
        ASSERT_TRUE(Child.WaitForLine("writing"));
        const QStringList Hidden = QDir(Path("outs")).entryList(QDir::Files | QDir::Hidden);
        // The single file has a hidden name built from the target's, so the unfinished output
        // never appears as out.txt.
        ASSERT_EQ(Hidden.size(), 1);
        EXPECT_TRUE(Hidden[0].startsWith(QStringLiteral(".out.txt."))) << Hidden[0].toStdString();
        Child.Kill();
    }
    // The next start sweeps what the killed instance recorded.
    RemoveRecordedSaveTemporaries(Instance);
    EXPECT_TRUE(QDir(Path("outs")).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A finished job's output is on the disk, its name in its folder, before the job ends, and no
    // record of it stays.
    MirezaDatas().AppInstanceDir = Instance;
    // Taken before the job, to show afterwards that the folder holds the same files as before.
    const QStringList Records = QDir(Instance).entryList(QDir::Files | QDir::Hidden);
    // The list of synced folders grows over the whole process, so only the entries added after
    // this point belong to the job.
    const QStringList Before = plat::SyncedFolders();
    Job J;
    J.In = {Input("in.txt", "b\r\na\r\n")};
    J.Out = {Target};
    EXPECT_EQ(Run(J), 0);
    // The fixture does not reset this global. Left set, it would make later tests record into this
    // folder.
    MirezaDatas().AppInstanceDir.clear();
    EXPECT_EQ(Out("outs/out.txt"), "a\r\nb\r\n");
    EXPECT_TRUE(plat::SyncedFolders().mid(Before.size()).contains(Path("outs")));
    EXPECT_EQ(QDir(Instance).entryList(QDir::Files | QDir::Hidden), Records);
}

TEST_F(InMemoryRun, EncodingChangeCountsTheInputBytesThatStandForNoCharacter) {
    // A lone lead byte, bytes that are no Shift_JIS character, and a well-formed line around them.
    const QByteArray Bad = "ok \x82\xA0\r\n\x81\r\n\x80\xA0\r\n\xFF\xFE\xFD\r\n";
    struct Row {
        const char* source;
        TCharacterCodeType target;
        QByteArray input;
        int64_t lost;
    } rows[] = {
        {"Shift_JIS", ccUTF8, Bad, 6},
        {"Shift_JIS", ccUTF16LE_BOM, Bad, 6},
        {"UTF-8", ccUTF16LE_BOM, QByteArray("a\xC3\r\n\xE3\x81\x82\xFF\r\n"), 2},
        {"Shift_JIS", ccUTF8, QByteArray("\x82\xA0 plain\r\n"), 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.source);
        Job J;
        J.Type = 6;
        J.Code = r.target;
        J.Codes = {QString::fromLatin1(r.source)};
        J.In = {Input("bad.txt", r.input)};
        J.Out = {Path("converted.txt")};
        EXPECT_EQ(Run(J), 0);
        // The input is never touched, the output stays.
        EXPECT_EQ(Out("bad.txt"), r.input);
        EXPECT_TRUE(QFile::exists(Path("converted.txt")));
        // A run without loss must also clear what the rows before it reported.
        if (r.lost == 0) {
            EXPECT_TRUE(TP_UndecodableCounts().empty());
            EXPECT_TRUE(TP_UndecodableText().isEmpty());
            continue;
        }
        ASSERT_EQ(TP_UndecodableCounts().size(), 1u);
        EXPECT_EQ(TP_UndecodableCounts()[0].FileName, Path("bad.txt"));
        EXPECT_EQ(TP_UndecodableCounts()[0].Count, r.lost);
        EXPECT_EQ(TP_UndecodableText(), QStringLiteral("変換できなかったバイト → ") + Path("bad.txt") +
                                            QStringLiteral(" ： ") + QString::number(r.lost) +
                                            QStringLiteral(" バイト"));
    }
    // Sorting the same file keeps every byte of it.
    Job S;
    S.In = {Input("bad.txt", Bad)};
    S.Out = {Path("sorted.txt")};
    EXPECT_EQ(Run(S), 0);
    // Sorted so that the comparison ignores the order. Together with the equal size it shows that
    // no byte was lost or replaced.
    const auto lines = [](const QByteArray& B) {
        QList<QByteArray> L = B.split('\n');
        std::sort(L.begin(), L.end());
        return L;
    };
    EXPECT_EQ(Out("sorted.txt").size(), Bad.size());
    EXPECT_EQ(lines(Out("sorted.txt")), lines(Bad));
}
} // namespace

namespace {
TEST_F(InMemoryRun, SmallChunksAndBufferCutNoLine) {
    // Unique lines in byte order, with CR LF pairs falling on every chunk boundary as the size varies.
    std::mt19937 R(7u);
    QList<QByteArray> Lines;
    for (int I = 0; I < 300; ++I) {
        QByteArray L;
        // A length of 0 to 39 characters, then the line's number. The pool holds no digit, so the
        // number alone makes each line unique and the sorted order has no ties.
        const int Len = int(R() % 40);
        for (int K = 0; K < Len; ++K)
            L += char("abcXYZ \x81\x40\xE0,"[R() % 11]);
        Lines << L + QByteArray::number(I);
    }
    QByteArray In;
    for (const QByteArray& L : Lines)
        In += L + "\r\n";
    std::sort(Lines.begin(), Lines.end());
    QByteArray Want;
    for (const QByteArray& L : Lines)
        Want += L + "\r\n";
    const QString Path8 = Input("in8.txt", In);
    QString Text16;
    // Each byte becomes the code unit of the same value, which keeps the sort order equal in both
    // encodings. Without the cast to uint8_t a signed 0x81 would turn into 0xFF81.
    for (char C : In)
        Text16 += QChar(char16_t(uint8_t(C)));
    const QString Path16 = Input("in16.txt", Utf16(Text16));
    // Most lines are longer than a chunk of 5, and the odd sizes also split a two-byte UTF-16
    // unit.
    for (int32_t Size : {2097152, 5, 16, 17, 64}) {
        TextProcessingSizes().ReadSize = Size;
        // The small chunks go with an output buffer of 8 bytes, less than many single lines, so
        // one line has to pass through it in several parts.
        TextProcessingSizes().OutputBufferSize = Size < 100 ? 8 : 1048576;
        Job J;
        J.In = {Path8};
        J.Out = {Path("out8.txt")};
        EXPECT_EQ(Run(J), 0);
        EXPECT_EQ(Out("out8.txt"), Want) << Size;
        Job W = J;
        W.Code = ccUTF16LE;
        W.In = {Path16};
        W.Out = {Path("out16.txt")};
        EXPECT_EQ(Run(W), 0);
        QString Want16;
        for (char C : Want)
            Want16 += QChar(char16_t(uint8_t(C)));
        EXPECT_EQ(Out("out16.txt"), Utf16(Want16)) << Size;
    }
}

TEST_F(InMemoryRun, QuotedLineEndsStayInsideTheirRecord) {
    // Field 2 sort of CSV records whose quoted fields hold line ends, at small and normal chunk sizes.
    const QByteArray In = "3,\"c\r\nc\",z\r\n1,\"a\",x\r\n2,\"b\nb\",y\r\n4,,w";
    const QByteArray Want = "4,,w\r\n1,\"a\",x\r\n2,\"b\nb\",y\r\n3,\"c\r\nc\",z\r\n";
    // The first 6 bytes end just after the quoted CR LF, and the first 11 end between the CR and
    // the LF that close the record. Both must leave the quote state and the line end intact.
    for (int32_t Size : {2097152, 6, 11}) {
        TextProcessingSizes().ReadSize = Size;
        Job J;
        J.Type = 5;
        J.Field = 2;
        J.In = {Input("in.csv", In)};
        J.Out = {Path("out.csv")};
        EXPECT_EQ(Run(J), 0);
        EXPECT_EQ(Out("out.csv"), Want) << Size;
    }
}

TEST_F(InMemoryRun, AnInputThatCannotBeReadStopsBeforeWriting) {
    ScriptedResponder Boxes;
    Job J;
    J.In = {Input("in.txt", "b\r\na\r\n"), Path("missing.txt")};
    J.Out = {Path("out.txt")};
    // Keeps Run() from opening the missing file to count its lines, so the failure comes from the
    // run itself.
    J.TotalLines = 2;
    EXPECT_EQ(Run(J), -1);
    EXPECT_FALSE(TextProcessingDatas().TP_Completed);
    EXPECT_FALSE(QFile::exists(Path("out.txt")));
    EXPECT_FALSE(Boxes.Shown.empty());
}
} // namespace

namespace {
// The two empty lines are identical and still both stay unless DeleteEmpty is set. The result is
// the sum of both kinds, 1 + 2 = 3 in the second case, while the label lists them apart.
TEST_F(InMemoryRun, EmptyLinesAreNeverRepeatsAndCountApart) {
    struct Case {
        uint8_t Type;
        bool DeleteEmpty;
        QByteArray Expected;
        int64_t Result;
        const char* Text;
    } Cases[] = {
        {0, false, "a\r\n\r\n\r\nb\r\n", 1, "削除した行 → 非空行 ： 1 行 , 空行 ： 0 行 , 合計 ： 1 行"},
        {0, true, "a\r\nb\r\n", 3, "削除した行 → 非空行 ： 1 行 , 空行 ： 2 行 , 合計 ： 3 行"},
        {2, true, "a\r\nb\r\n", 2, "削除した行 → 非空行 ： 0 行 , 空行 ： 2 行 , 合計 ： 2 行"},
    };
    for (const Case& C : Cases) {
        Job J;
        J.Type = C.Type;
        J.DeleteEmpty = C.DeleteEmpty;
        J.In = {Input("in.txt", "a\r\n\r\n\r\na\r\nb\r\n")};
        J.Out = {Path("out.txt")};
        // The sort gets its own unsorted input, written over the same file.
        if (C.Type == 2) J.In = {Input("in.txt", "b\r\n\r\na\r\n\r\n")};
        EXPECT_EQ(Run(J), C.Result) << int(C.Type) << C.DeleteEmpty;
        EXPECT_EQ(Out("out.txt"), C.Expected) << int(C.Type) << C.DeleteEmpty;
        EXPECT_EQ(Progress->ResultLabel->text(), QString::fromUtf8(C.Text));
    }
}

TEST_F(InMemoryRun, RandomOrderInPlaceKeepsEveryLine) {
    QByteArray In;
    for (int I = 0; I < 500; ++I)
        In += "line " + QByteArray::number(I) + (I % 3 ? "\r\n" : "\n");
    const QString File = Input("shuffle.txt", In);
    TextProcessingDatas().TP_RandomMethod = 1;
    TextProcessingDatas().TP_RandomSeed = 99;
    // Must follow the two settings above, as the sequence starts from them.
    Random_Begin();
    Job J;
    J.SortType = kRandomSortCode;
    J.In = {File};
    // The output replaces its own input, so all lines must have been read before the file is
    // replaced.
    J.Out = {File};
    EXPECT_EQ(Run(J), 0);
    Random_End();
    const QByteArray Got = testsupport::ReadFile(File);
    EXPECT_NE(Got, In);
    // Keeps the line end as part of each line. Bytes after the last LF are left out, so a missing
    // final end shows up as a missing line.
    auto LinesOf = [](const QByteArray& B) {
        QList<QByteArray> L;
        qsizetype From = 0;
        for (qsizetype I = 0; I < B.size(); ++I)
            if (B[I] == '\n') {
                L << B.mid(From, I + 1 - From);
                From = I + 1;
            }
        std::sort(L.begin(), L.end());
        return L;
    };
    EXPECT_EQ(LinesOf(Got), LinesOf(In));
    EXPECT_TRUE(Files().filter(QStringLiteral(".tmp")).isEmpty());
}
} // namespace
