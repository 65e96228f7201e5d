/*
 * Runs text jobs divided into parts and compares them with the same jobs done in memory, or with
 * bytes written out in the test. A test fills a Job and passes it to Run, which calls
 * TextProcessing for Parts 0 and otherwise TextProcessing_Divide; that one sorts shares of the
 * input into run files and merges them into the output. TP_ProcessLevel splits the work: 0 does
 * both steps, 1 sorts a range of parts, 2 merges. Sizes, job data and progress window are shared
 * state, so the fixture sets them before and after each test. A run that fails or is stopped
 * returns -1 and must leave an earlier output untouched.
 */
#include "M_RepeatedLinesMarks.h"
#include "M_TextProcessings.h"
#include "M_TextProcessings_Divide.h"
#include "M_TextProcessings_Memory.h"
#include "foundation/M_ChangeCharCodes.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_Classes.h"
#include "foundation/M_FileUtils.h"
#include "platform/FileWriter.h"
#include "platform/Tuning.h"

#include "QuickProgress.h"
#include "foundation/M_Labels.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

namespace {

struct Job {
    // 0 deletes repeated lines, 1 marks them and 2 sorts; 3, 4 and 5 do the same by a field.
    uint8_t Type = 2;
    bool Ascending = true;
    bool Header = false;
    bool DeleteEmptyFieldLine = false;
    const TRepeatedLinesMarkInfo* Marks = nullptr;
    // Counted from 1; the jobs on whole lines leave it at 0.
    int32_t Field = 0;
    QStringList In, Out;
    TCharacterCodeType Code = ccShift_JIS;
    int64_t TotalLines = -1; // -1: the lines of the inputs
    QByteArray LineEnd = "\r\n";
    // Has to agree with Ascending: 0 for ascending and 1 for descending character codes.
    uint8_t SortType = 0;
    // Which of several equal lines stays: 0 the first, 1 the last, 2 either.
    uint8_t Priority = 0;
    bool DeleteRepeats = false;
    bool DeleteEmpty = false;
    // The division; Parts 0 runs in memory.
    int32_t Parts = 0, Children = 1, Cache = 64, Cache2 = 48;
};

struct DividedRun : ::testing::Test {
    std::unique_ptr<QuickProgress> Progress;
    void SetUp() override {
        TextProcessingSizes() = TTextProcessingSizes{};
        TTextProcessingDatas& D = TextProcessingDatas();
        D.TP_Stop = false;
        // The waits are set to zero so that they do not slow the tests down.
        D.TP_WaitShort = D.TP_WaitNormal = D.TP_WaitLong = 0;
        D.TP_AddLineEndStr.clear();
        D.TP_RepeatNo = D.TP_RepeatCount = 1;
        D.TP_RandomMethod = 0;
        D.TP_ProcessLevel = 0;
        // -10 stands for no range of parts; the tests at level 1 set their own.
        D.TP_DivideProcessNoFrom = D.TP_DivideProcessNoTo = -10;
        Progress = std::make_unique<QuickProgress>();
        // The shared pointer does not own the window. It is set after the window exists, and
        // TearDown clears it before the window is destroyed, so it does not point at a dead
        // object.
        TP_ProgressForm() = Progress.get();
        QDir().mkpath(Work());
        QDir().mkpath(Work2());
    }
    void TearDown() override {
        TextProcessingSizes() = TTextProcessingSizes{};
        TTextProcessingDatas& D = TextProcessingDatas();
        D.TP_Stop = false;
        D.TP_ProcessLevel = 0;
        TP_ProgressForm() = nullptr;
        Progress.reset();
    }
    static QString Path(const QString& Name) { return testsupport::PathInHome(Name); }
    static QString Work() { return Path(QStringLiteral("work")); }
    static QString Work2() { return Path(QStringLiteral("work2")); }
    // Writes the file and returns its full path, so that a call can stand directly in a job's
    // list. The tests also use it to put an old output in place.
    static QString Input(const QString& Name, const QByteArray& Bytes) {
        testsupport::WriteFile(Path(Name), Bytes);
        return Path(Name);
    }
    static QByteArray Out(const QString& Name) { return testsupport::ReadFile(Path(Name)); }
    // Returns the line feeds plus one for each input, so a text that ends with a line end counts
    // one line more than it shows: "a\r\n" gives 2. Tests that need exact shares set TotalLines
    // themselves.
    static int64_t LinesOf(const Job& J) {
        int64_t Lines = 0;
        for (const QString& F : J.In) {
            const QByteArray B = testsupport::ReadFile(F);
            // Counted in the encoding's units: a UTF-16 LF is two bytes, one of them 0x0A.
            const bool Wide = GetCharCodeType(J.Code) == 2 || GetCharCodeType(J.Code) == 3;
            int64_t N = 0;
            // UTF-16 is read in pairs, and the added 1 keeps the second byte of a pair inside the
            // array. Looking at single bytes would take U+300A, stored as 0A 30, for a line feed.
            for (qsizetype I = 0; I + (Wide ? 1 : 0) < B.size(); I += Wide ? 2 : 1) {
                const bool LF = Wide ? ((GetCharCodeType(J.Code) == 2 ? B[I] : B[I + 1]) == '\n' &&
                                        (GetCharCodeType(J.Code) == 2 ? B[I + 1] : B[I]) == 0)
                                     : B[I] == '\n';
                if (LF) ++N;
            }
            Lines += N + 1;
        }
        return Lines;
    }
    // Returns what the job returns: the number of lines deleted or marked, 0 for a plain sort, -1
    // for a run that failed or was stopped.
    int64_t Run(const Job& J) {
        int64_t Size = 0;
        for (const QString& F : J.In)
            Size += QFileInfo(F).size();
        // A total of 0 is passed on as it is; a negative one has the lines counted.
        const int64_t Lines = J.TotalLines >= 0 ? J.TotalLines : LinesOf(J);
        const bool Binary = IsBinarySortCode(J.SortType);
        const bool Sort = J.Type == 2 || J.Type == 5;
        const std::vector<bool> Quoted(size_t(J.In.size()), false);
        // The two calls describe the same job, and the divided one adds the work folders and the
        // division. An argument changed in one has to be changed in the other, or the comparison
        // with the in-memory result compares different jobs.
        if (J.Parts == 0)
            return TextProcessing(J.Type, J.Ascending, Binary, Sort, false, J.Header, J.DeleteEmptyFieldLine,
                                  cftCode, J.Marks, J.Field, 1, ',', 0, J.In, J.Out, {}, J.Code, Quoted, Size,
                                  Lines, J.LineEnd, int32_t(J.Out.size()), J.SortType, J.Priority, 1,
                                  J.DeleteRepeats, J.DeleteEmpty, 0);
        return TextProcessing_Divide(J.Type, J.Ascending, Binary, Sort, false, J.Header,
                                     J.DeleteEmptyFieldLine, cftCode, J.Marks, J.Field, 1, ',', 0, J.In,
                                     J.Out, J.Code, Quoted, Size, Lines, J.LineEnd, Work(), Work2(),
                                     int32_t(J.Out.size()), J.SortType, J.Priority, 1, J.DeleteRepeats,
                                     J.DeleteEmpty, J.Parts, J.Children, J.Cache, J.Cache2, 0);
    }
    static QStringList WorkFiles(const QString& Dir) { return QDir(Dir).entryList(QDir::Files); }
    // The line count in a part run file's header, -1 when there is none.
    static int64_t RunCount(int32_t Part) {
        const QByteArray B = testsupport::ReadFile(DividedRunFileName(Work(), Part));
        // The header is 16 bytes: the number of the part's first line, then the count at offset 8.
        // Run files of a random order have no first number and begin with the count, so this
        // function does not suit them.
        if (B.size() < 16) return -1;
        int64_t N;
        std::memcpy(&N, B.constData() + 8, 8);
        return N;
    }
    static QByteArray Encode(const QString& Text, TCharacterCodeType Code) {
        QByteArray B;
        switch (Code) {
        case ccJIS:
            ToJis(Text, B);
            return B;
        case ccUTF8:
            ToUTF8(Text, B);
            return B;
        // Takes the units in the host's byte order, which is the wanted one on a little-endian
        // machine. No byte order mark is written, unlike the big-endian case below.
        case ccUTF16LE:
            return QByteArray(reinterpret_cast<const char*>(Text.utf16()), Text.size() * 2);
        case ccUTF16BE_BOM: {
            B = "\xFE\xFF";
            for (QChar C : Text) {
                B += char(C.unicode() >> 8);
                B += char(C.unicode() & 0xFF);
            }
            return B;
        }
        default:
            ToSJis(Text, B);
            return B;
        }
    }
    // Compares contents where the order is free. Latin-1 turns each byte into one character, so no
    // encoding can fail here, and repeated lines stay in the list, so their number counts too.
    static QStringList SortedLines(const QByteArray& B) {
        QStringList L = QString::fromLatin1(B).split(QLatin1Char('\n'));
        L.sort();
        return L;
    }
};

TRepeatedLinesMarkInfo LineMarks() {
    TRepeatedLinesMarkInfo M;
    M.RLBM_Use = M.RLBM_Pre_Use = M.RLBM_Back_Use = true;
    M.RLBM_Pre_StrW = QStringLiteral("{");
    // Holds a backslash and the letter n, two characters and not a line feed. The other marks
    // contain characters outside ASCII, so they also have to be converted to each output encoding.
    M.RLBM_Back_StrW = QStringLiteral("}\\n");
    M.RLM_Use = M.RLM_Number = M.RLM_Pre_Use = M.RLM_LineNumber = true;
    M.RLM_Pre_StrW = QStringLiteral("★");
    M.RLM_LN_Back_StrW = QStringLiteral("：");
    return M;
}

// Lines drawn with repeats from a small pool, with empty lines and lines without a second field; the
// second field of a line is unique where it exists, so a sort by it has no ties.
QString RepeatedLines(int Count, bool LastLineEnd) {
    const QStringList Pool = {QStringLiteral("りんご"), QStringLiteral("ｱｲｳ"),  QStringLiteral("abc"),
                              QStringLiteral("ABC"),    QStringLiteral("漢字"), QStringLiteral("z"),
                              QStringLiteral("b b"),    QStringLiteral("東京"), QStringLiteral("0")};
    // The seed is fixed and the generator's raw numbers are used, which the C++ standard defines
    // exactly, so the text is the same on every platform.
    std::mt19937 R(11u);
    QString Text;
    for (int I = 0; I < Count; ++I) {
        const uint32_t Pick = R() % 23;
        if (Pick == 0)
            Text += QString();
        else if (Pick == 1)
            Text += Pool[0];
        else
            Text += Pool[int(Pick % Pool.size())] + QStringLiteral(",") + QString::number(int(R() % 5)) +
                    QStringLiteral(",k") + QString::number(1000 + I);
        if (I + 1 < Count || LastLineEnd) Text += QStringLiteral("\r\n");
    }
    return Text;
}

// The key result: a divided job writes what the same job writes in memory, byte for byte.
TEST_F(DividedRun, DividedOutputEqualsTheInMemoryOutput) {
    // Holds for this test alone, as the fixture puts the sizes back.
    TextProcessingSizes().ReadSize = 61;
    const TRepeatedLinesMarkInfo Marks = LineMarks();
    struct Operation {
        const char* Name;
        uint8_t Type;
        int32_t Field;
        bool Ascending, DeleteRepeats, DeleteEmpty;
        uint8_t Priority;
    } Operations[] = {
        {"delete first", 0, 0, true, false, false, 0},
        {"delete last", 0, 0, true, false, true, 1},
        {"mark first", 1, 0, true, false, false, 0},
        {"mark last", 1, 0, true, false, false, 1},
        {"field delete", 3, 2, true, false, false, 0},
        {"field mark", 4, 1, true, false, false, 1},
        {"sort", 2, 0, true, false, false, 0},
        {"sort descending without repeats and empty lines", 2, 0, false, true, true, 0},
        {"field sort", 5, 3, true, false, false, 0},
        {"field sort descending", 5, 3, false, true, false, 0},
    };
    const TCharacterCodeType Codes[] = {ccShift_JIS, ccJIS, ccUTF8, ccUTF16LE, ccUTF16BE_BOM};
    for (TCharacterCodeType Code : Codes) {
        // The UTF-8 text ends without a line end and the others with one, so both endings of an
        // input are covered.
        const QString In = Input(QStringLiteral("in.txt"), Encode(RepeatedLines(150, Code != ccUTF8), Code));
        for (const Operation& O : Operations) {
            Job J;
            J.Type = O.Type;
            J.Field = O.Field;
            J.Ascending = O.Ascending;
            // Direction and sort code are set together, since Run passes on both.
            J.SortType = O.Ascending ? 0 : 1;
            J.DeleteRepeats = O.DeleteRepeats;
            J.DeleteEmpty = O.DeleteEmpty;
            J.Priority = O.Priority;
            J.Marks = O.Type == 1 || O.Type == 4 ? &Marks : nullptr;
            J.Code = Code;
            J.In = {In};
            J.Out = {Path(QStringLiteral("memory.txt"))};
            const int64_t Want = Run(J);
            // Stops here if the in-memory run failed, as there would be nothing to compare with.
            ASSERT_GE(Want, 0) << O.Name;
            const QByteArray WantBytes = Out(QStringLiteral("memory.txt"));
            for (int32_t Parts : {2, 4, 8}) {
                for (int32_t Children : {1, 2}) {
                    const std::string Where = std::string(O.Name) + " code " + std::to_string(int(Code)) +
                                              " parts " + std::to_string(Parts) + "x" +
                                              std::to_string(Children);
                    Job V = J;
                    V.Out = {Path(QStringLiteral("divided.txt"))};
                    V.Parts = Parts;
                    V.Children = Children;
                    EXPECT_EQ(Run(V), Want) << Where;
                    EXPECT_TRUE(TextProcessingDatas().TP_Completed) << Where;
                    EXPECT_EQ(Out(QStringLiteral("divided.txt")), WantBytes) << Where;
                    // The second work folder has to be empty again after the merge. The part files
                    // in the first one stay, and other tests read them.
                    EXPECT_TRUE(WorkFiles(Work2()).isEmpty()) << Where;
                }
            }
        }
    }
}

TEST_F(DividedRun, AnyPriorityAndRandomOrderKeepTheSameLines) {
    // Which of equal lines stays with "either" or where a line goes in random order is the merge's
    // choice; what stays, and how many, is not.
    const QString In = Input(QStringLiteral("in.txt"), Encode(RepeatedLines(200, true), ccShift_JIS));
    Job J;
    J.Type = 0;
    // With either line allowed to stay, the two runs may keep different ones. Equal lines have the
    // same text, so the sorted outputs still agree.
    J.Priority = 2;
    J.In = {In};
    J.Out = {Path(QStringLiteral("memory.txt"))};
    const int64_t Want = Run(J);
    Job V = J;
    V.Out = {Path(QStringLiteral("divided.txt"))};
    V.Parts = 4;
    EXPECT_EQ(Run(V), Want);
    EXPECT_EQ(SortedLines(Out(QStringLiteral("divided.txt"))),
              SortedLines(Out(QStringLiteral("memory.txt"))));

    TextProcessingDatas().TP_RandomSeed = 99;
    for (uint8_t Method : {uint8_t(0), uint8_t(2)}) {
        TextProcessingDatas().TP_RandomMethod = Method;
        Job R;
        R.SortType = kRandomSortCode;
        R.In = {In};
        R.Out = {Path(QStringLiteral("random.txt"))};
        R.Parts = 8;
        R.Children = 2;
        QByteArray First;
        for (int Round = 0; Round < 2; ++Round) {
            // Started anew in each round: without it the second round would go on in the sequence
            // of the first and give another order.
            Random_Begin();
            EXPECT_EQ(Run(R), 0);
            Random_End();
            if (Round == 0) First = Out(QStringLiteral("random.txt"));
        }
        EXPECT_EQ(Out(QStringLiteral("random.txt")), First) << "same seed, same order";
        // Makes sure that the lines really moved; a plain copy would pass the other two checks.
        EXPECT_NE(First, testsupport::ReadFile(In));
        EXPECT_EQ(SortedLines(First), SortedLines(testsupport::ReadFile(In)));
    }
}

TEST_F(DividedRun, PartsTakeTheirShareAndTheLastTheRest) {
    struct Case {
        int Lines;
        int32_t Parts, Children;
        std::vector<int64_t> Counts;
    } Cases[] = {
        {1000, 8, 1, {125, 125, 125, 125, 125, 125, 125, 125}},
        {1001, 8, 1, {126, 126, 126, 126, 126, 126, 126, 119}},
        // Finer than the lines: two lines a child part, the last parts hold little or nothing.
        {9, 4, 2, {4, 4, 1, 0}},
    };
    for (const Case& C : Cases) {
        QByteArray Text;
        for (int I = C.Lines; I > 0; --I)
            Text += "line" + QByteArray::number(I) + "\n";
        Job J;
        J.In = {Input(QStringLiteral("in.txt"), Text)};
        J.Out = {Path(QStringLiteral("memory.txt"))};
        // Set explicitly because LinesOf would count 1001 for 1000 lines and move the shares from
        // 125 to 126.
        J.TotalLines = C.Lines;
        ASSERT_EQ(Run(J), 0);
        Job V = J;
        V.Out = {Path(QStringLiteral("divided.txt"))};
        V.Parts = C.Parts;
        V.Children = C.Children;
        EXPECT_EQ(Run(V), 0) << C.Lines;
        // A part without lines must still have its file: RunCount gives 0 for one with an empty
        // header and -1 when there is none.
        for (int32_t P = 0; P < C.Parts; ++P)
            EXPECT_EQ(RunCount(P), C.Counts[size_t(P)]) << C.Lines << " part " << P;
        EXPECT_EQ(Out(QStringLiteral("divided.txt")), Out(QStringLiteral("memory.txt"))) << C.Lines;
        EXPECT_TRUE(WorkFiles(Work2()).isEmpty()) << WorkFiles(Work2()).join(u' ').toStdString();
    }
}

TEST_F(DividedRun, StaleLineTotalsLoseNoLine) {
    QByteArray Text;
    for (int I = 0; I < 40; ++I)
        Text += QByteArray::number((I * 7) % 40) + "\r\n";
    // The input has 41 lines. With a total of 3 the last part has to take far more than its share;
    // with 400 the first part's share already covers the input and the others stay empty.
    for (int64_t Total : {int64_t(3), int64_t(400)}) {
        Job J;
        J.Type = 0;
        J.In = {Input(QStringLiteral("in.txt"), Text + "5\r\n")};
        J.Out = {Path(QStringLiteral("out.txt"))};
        J.Parts = 4;
        J.TotalLines = Total;
        EXPECT_EQ(Run(J), 1) << Total;
        EXPECT_EQ(Out(QStringLiteral("out.txt")), Text) << Total;
    }
}

TEST_F(DividedRun, RunFilesHoldTheirRecordsAsLaidDown) {
    // c, b in part 1 (sorted: b at offset 1, c at 0), a in part 2 at base 2; LF lines: flags LF | line.
    Job J;
    J.In = {Input(QStringLiteral("in.txt"), "c\nb\na\n")};
    J.Out = {Path(QStringLiteral("out.txt"))};
    J.Parts = 2;
    J.LineEnd = "\n";
    EXPECT_EQ(Run(J), 0);
    EXPECT_EQ(Out(QStringLiteral("out.txt")), "a\nb\nc\n");
    auto I64 = [](int64_t V) { return QByteArray(reinterpret_cast<const char*>(&V), 8); };
    auto I32 = [](int32_t V) { return QByteArray(reinterpret_cast<const char*>(&V), 4); };
    // A record is the line's number within the part, a length of 3, and then those 3 bytes: flags,
    // character and terminating zero.
    auto Rec = [&](int64_t Index, char C) { return I64(Index) + I32(3) + QByteArray("\x0C") + C + '\0'; };
    EXPECT_EQ(testsupport::ReadFile(DividedRunFileName(Work(), 0)),
              I64(0) + I64(2) + Rec(1, 'b') + Rec(0, 'c'));
    EXPECT_EQ(testsupport::ReadFile(DividedRunFileName(Work(), 1)), I64(2) + I64(1) + Rec(0, 'a'));
    // Two numbers for each part: the bytes it took from the input, "c\nb\n" is 4, and its lines. A
    // later run finds its starting place from them.
    EXPECT_EQ(testsupport::ReadFile(DivideFileInfoName(Work())), I64(4) + I64(2) + I64(2) + I64(1));
    // The mask covers the group and other bits of QFile's permissions. The run files hold the
    // user's text and must not be readable by others.
    EXPECT_EQ(QFile::permissions(DividedRunFileName(Work(), 0)) & 0x0077, 0) << "owner only";

    // Random order: no base and no line indexes.
    TextProcessingDatas().TP_RandomSeed = 5;
    Random_Begin();
    J.SortType = kRandomSortCode;
    EXPECT_EQ(Run(J), 0);
    Random_End();
    const QByteArray Random0 = testsupport::ReadFile(DividedRunFileName(Work(), 0));
    // The count takes 8 bytes, and each of the two records 4 for the length and 3 for the data: 22
    // bytes.
    EXPECT_EQ(Random0.size(), 8 + 2 * (4 + 3));
    EXPECT_EQ(Random0.left(8), I64(2));
}

TEST_F(DividedRun, FourRunsWhereOneHoldsTheSmallestLines) {
    // Part 2 holds every line that sorts first: the output drains it, then merges the others.
    QByteArray Text, Want;
    const char* Parts[] = {"m", "a", "q", "h"};
    for (const char* P : Parts)
        for (int I = 9; I >= 0; --I)
            Text += QByteArray(P) + QByteArray::number(I) + "\r\n";
    Job J;
    J.In = {Input(QStringLiteral("in.txt"), Text)};
    J.Out = {Path(QStringLiteral("out.txt"))};
    J.Parts = 4;
    J.Cache = 20;
    EXPECT_EQ(Run(J), 0);
    // The wanted text is built by itself in the order a, h, m, q with rising digits, while the
    // input has other letters first and falling digits.
    for (const char* P : {"a", "h", "m", "q"})
        for (int I = 0; I <= 9; ++I)
            Want += QByteArray(P) + QByteArray::number(I) + "\r\n";
    EXPECT_EQ(Out(QStringLiteral("out.txt")), Want);
}

TEST_F(DividedRun, LevelsSortRangesInTurnThenMerge) {
    // 80 lines, 8 parts of 10; a header line stays at the top.
    QByteArray Text = "HEAD\r\n";
    for (int I = 0; I < 80; ++I)
        Text += "v" + QByteArray::number((I * 37) % 80 + 100) + (I % 3 ? "x" : "") + "\r\n";
    const QString In = Input(QStringLiteral("in.txt"), Text);
    Job J;
    J.Header = true;
    J.In = {In};
    J.Out = {Path(QStringLiteral("memory.txt"))};
    // The header line is not part of the total; LinesOf would count it and the end of the text as
    // well, and the shares would no longer be 10.
    J.TotalLines = 80;
    ASSERT_EQ(Run(J), 0);
    Job V = J;
    V.Out = {Path(QStringLiteral("out.txt"))};
    V.Parts = 8;
    TTextProcessingDatas& D = TextProcessingDatas();
    D.TP_ProcessLevel = 1;
    // Parts are numbered from 1 here, while DividedRunFileName counts from 0.
    D.TP_DivideProcessNoFrom = 1;
    D.TP_DivideProcessNoTo = 2;
    EXPECT_EQ(Run(V), 0);
    EXPECT_TRUE(D.TP_DivideSortFinished);
    // Level 1 only leaves run files behind; the output is written by the merge.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out.txt"))));
    // Two part files and the information file.
    EXPECT_EQ(WorkFiles(Work()).size(), 3) << WorkFiles(Work()).join(u' ').toStdString();

    // Parts 3 and 4 begin at the byte where part 2 ended: what lies before it is not read again.
    const QByteArray Info = testsupport::ReadFile(DivideFileInfoName(Work()));
    int64_t Before = 0;
    for (int P = 0; P < 2; ++P) {
        int64_t Size;
        // Each part has 16 bytes in the information file, and the size in bytes is the first half
        // of them.
        std::memcpy(&Size, Info.constData() + P * 16, 8);
        Before += Size;
    }
    // The change keeps the length, so the recorded positions still fit. A line taken from the
    // finished range again would begin with W and show up in the final comparison.
    QByteArray Garbled = Text;
    for (qsizetype I = 6; I < qsizetype(Before); ++I)
        if (Garbled[I] == 'v') Garbled[I] = 'W';
    testsupport::WriteFile(In, Garbled);
    D.TP_DivideProcessNoFrom = 3;
    D.TP_DivideProcessNoTo = 4;
    EXPECT_EQ(Run(V), 0);
    // Put back before the remaining parts are sorted.
    testsupport::WriteFile(In, Text);
    D.TP_DivideProcessNoFrom = 5;
    // -1 runs up to the last part, so this call does parts 5 to 8.
    D.TP_DivideProcessNoTo = -1;
    EXPECT_EQ(Run(V), 0);
    for (int32_t P = 0; P < 8; ++P)
        EXPECT_EQ(RunCount(P), 10) << P;

    D.TP_ProcessLevel = 2;
    EXPECT_EQ(Run(V), 0);
    EXPECT_TRUE(D.TP_MergeFinished);
    // Sorting in three calls and merging in a fourth must give what one run in memory gives.
    EXPECT_EQ(Out(QStringLiteral("out.txt")), Out(QStringLiteral("memory.txt")));
}

TEST_F(DividedRun, MergeWithAPartMissingWritesNothing) {
    QByteArray Text;
    for (int I = 0; I < 20; ++I)
        Text += QByteArray::number(20 - I) + "\r\n";
    Job J;
    J.In = {Input(QStringLiteral("in.txt"), Text)};
    J.Out = {Input(QStringLiteral("out.txt"), "OLD")};
    J.Parts = 4;
    TTextProcessingDatas& D = TextProcessingDatas();
    D.TP_ProcessLevel = 1;
    D.TP_DivideProcessNoFrom = 1;
    D.TP_DivideProcessNoTo = -1;
    EXPECT_EQ(Run(J), 0);
    // Removes the third part, as the names count from 0. The merge must notice this before it
    // touches the output.
    QFile::remove(DividedRunFileName(Work(), 2));
    D.TP_ProcessLevel = 2;
    // Has to exist before the run, so that the message ends up in Shown.
    ScriptedResponder Boxes;
    EXPECT_EQ(Run(J), -1);
    EXPECT_FALSE(D.TP_MergeFinished);
    ASSERT_FALSE(Boxes.Shown.empty());
    EXPECT_EQ(Boxes.LastText(),
              QStringLiteral("統合処理　分割数：4\n分割並び替えを実行した分割ファイルが1個足りません。"));
    EXPECT_EQ(Out(QStringLiteral("out.txt")), "OLD");
}

TEST_F(DividedRun, DamagedRunFilesEndTheMerge) {
    QByteArray Text;
    for (int I = 0; I < 20; ++I)
        Text += QByteArray::number(20 - I) + "\r\n";
    Job J;
    J.Type = 0;
    J.In = {Input(QStringLiteral("in.txt"), Text)};
    J.Out = {Input(QStringLiteral("out.txt"), "OLD")};
    J.Parts = 2;
    TTextProcessingDatas& D = TextProcessingDatas();
    D.TP_ProcessLevel = 1;
    D.TP_DivideProcessNoFrom = 1;
    D.TP_DivideProcessNoTo = -1;
    ASSERT_EQ(Run(J), 0);
    const QString Name = DividedRunFileName(Work(), 1);
    const QByteArray Good = testsupport::ReadFile(Name);
    QByteArray HugeCount = Good;
    // The count starts at offset 8 with its low byte, so the file now claims 127 lines instead of
    // 9.
    HugeCount[8] = char(0x7F);
    QByteArray LongRecord = Good;
    // The first record starts at 16 and its length follows the 8-byte line number. 0x70 makes it
    // 112 instead of 3, so it would swallow the records after it.
    LongRecord[16 + 8] = char(0x70);
    // The other cases are a last record cut short, bytes after the last record, and a file that
    // ends inside the 16-byte header.
    const QByteArray Damaged[] = {Good.left(Good.size() - 3), HugeCount, LongRecord, Good + "xx",
                                  Good.left(10)};
    D.TP_ProcessLevel = 2;
    for (const QByteArray& Bytes : Damaged) {
        testsupport::WriteFile(Name, Bytes);
        ScriptedResponder Boxes;
        EXPECT_EQ(Run(J), -1) << Bytes.size();
        EXPECT_FALSE(D.TP_Completed);
        ASSERT_FALSE(Boxes.Shown.empty());
        // The message has to name the damaged file, so the user can tell which part to sort again.
        EXPECT_TRUE(Boxes.LastText().contains(Name)) << Boxes.LastText().toStdString();
        EXPECT_TRUE(Boxes.LastText().contains(QStringLiteral("分割ファイルが壊れています。")));
        EXPECT_EQ(Out(QStringLiteral("out.txt")), "OLD");
    }
}

TEST_F(DividedRun, StopOrWriteFailureLeavesTheOldOutput) {
    QByteArray Text;
    for (int I = 0; I < 30; ++I)
        Text += QByteArray::number(I % 11) + "\r\n";
    Job J;
    J.Type = 0;
    J.In = {Input(QStringLiteral("in.txt"), Text)};
    J.Out = {Input(QStringLiteral("out.txt"), "OLD")};
    J.Parts = 4;
    J.Children = 2;
    for (int32_t Step : {210, 220, 240}) {
        Progress->StopAtWork = Step;
        EXPECT_EQ(Run(J), -1) << Step;
        EXPECT_FALSE(TextProcessingDatas().TP_Completed);
        EXPECT_EQ(Out(QStringLiteral("out.txt")), "OLD") << Step;
        // A stop leaves this flag set, and the next run would end at once.
        TextProcessingDatas().TP_Stop = false;
    }
    Progress->StopAtWork = -1;
    // I % 11 gives 11 different lines out of 30, so 19 are deleted. They are written in the order
    // of the input, 10 after 9, although the work is done on sorted runs.
    EXPECT_EQ(Run(J), 19);
    const QByteArray Want = "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n";
    EXPECT_EQ(Out(QStringLiteral("out.txt")), Want);
    // The child run files hold what the part files hold less the part headers: the work files take
    // twice the part files and the information file before the output is written.
    int64_t Parts = 0;
    // Relies on the part files still being there after the successful run; their sizes give the
    // last limit below.
    for (int32_t P = 0; P < 4; ++P)
        Parts += QFileInfo(DividedRunFileName(Work(), P)).size();
    testsupport::WriteFile(Path(QStringLiteral("out.txt")), "OLD");
    // A full disk: the first run file, a child merge, the output.
    for (int64_t After : {int64_t(0), int64_t(90), 2 * Parts + 64 + 4}) {
        ScriptedResponder Boxes;
        {
            // Lives in its own block, so that the fault is over before the checks below.
            plat::ScopedWriteFault Fault(After);
            EXPECT_EQ(Run(J), -1) << After;
        }
        EXPECT_FALSE(TextProcessingDatas().TP_Completed);
        EXPECT_EQ(Out(QStringLiteral("out.txt")), "OLD") << After;
        ASSERT_FALSE(Boxes.Shown.empty()) << After;
        EXPECT_TRUE(Boxes.LastText().contains(QStringLiteral("ファイルに書き込めません。")))
            << Boxes.LastText().toStdString();
        // An output that was begun must not stay behind as a temporary file. Hidden files are
        // asked for because QDir leaves them out otherwise.
        EXPECT_TRUE(
            QDir(Path(QString())).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(DividedRun, AStopDuringAMergeLeavesNoReadingTextInTheWindow) {
    QByteArray Text;
    for (int I = 0; I < 40; ++I)
        Text += QByteArray::number((I * 7) % 23) + "\r\n";
    for (const int32_t Children : {1, 2}) {
        for (const uint8_t Type : {uint8_t(0), uint8_t(2)}) {
            SCOPED_TRACE(QStringLiteral("children %1 type %2").arg(Children).arg(Type).toStdString());
            // The wording differs for the merge of child parts, so each number of children needs
            // its own text to stop at.
            const QString Reading = Children > 1 ? QStringLiteral("すべての２次分割ファイルから情報を一部読み込んでいます...")
                                                 : QStringLiteral("すべての分割ファイルから情報を一部読み込んでいます...");
            Job J;
            J.Type = Type;
            J.In = {Input(QStringLiteral("in.txt"), Text)};
            J.Out = {Input(QStringLiteral("out.txt"), "OLD")};
            J.Parts = 4;
            J.Children = Children;
            // Emptied for each round, so that the check below cannot find the text of an earlier
            // one.
            Progress->Results.clear();
            Progress->StopAtResult = Reading;
            EXPECT_EQ(Run(J), -1);
            Progress->StopAtResult.clear();
            TextProcessingDatas().TP_Stop = false;
            // Shows that the stop came at the intended place; without it the last check could pass
            // on a run that never got to reading.
            ASSERT_TRUE(Progress->Results.contains(Reading));
            EXPECT_EQ(Out(QStringLiteral("out.txt")), "OLD");
            // What the window shows last is where the merge stopped, not the reading before it.
            EXPECT_NE(Progress->ResultLabel->text(), Reading);
        }
    }
}

TEST_F(DividedRun, MemoryShortageIsToldBeforeAPart) {
    plat::Tuned().AvailablePhysicalMemoryOverride = 1024;
    ScriptedResponder Boxes;
    Job J;
    J.In = {Input(QStringLiteral("in.txt"), "b\r\na\r\nc\r\n")};
    J.Out = {Path(QStringLiteral("out.txt"))};
    J.Parts = 2;
    EXPECT_EQ(Run(J), -1);
    // The override is shared and the fixture does not restore it, so it is taken back before the
    // checks, where a failed ASSERT would leave the test.
    plat::Tuned().AvailablePhysicalMemoryOverride = -1;
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out.txt"))));
    // The refusal has to come before the first run file is written.
    EXPECT_TRUE(WorkFiles(Work()).isEmpty());
    ASSERT_FALSE(Boxes.Shown.empty());
    EXPECT_TRUE(Boxes.LastText().contains(QStringLiteral("TextProcessing_Divide")))
        << Boxes.LastText().toStdString();
    EXPECT_TRUE(Boxes.LastText().contains(QStringLiteral("メモリ不足です。")));
}

TEST_F(DividedRun, NothingToDoWithoutLines) {
    Job J;
    J.In = {Input(QStringLiteral("in.txt"), "a\r\n")};
    J.Out = {Path(QStringLiteral("out.txt"))};
    J.Parts = 2;
    J.TotalLines = 0;
    EXPECT_EQ(Run(J), -1);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out.txt"))));
    // No progress text either: the run returns before it starts work.
    EXPECT_TRUE(Progress->Results.isEmpty());
}

} // namespace

namespace {

// The repeat bits of a merge are indexed by 64-bit line numbers: a line past 2^31 gets its own bit,
// not the one of the line 2^31 below it.
TEST(DividedRunBits, LinesBeyondTwoToTheThirtyOneHaveTheirOwnBits) {
    // Cut to its low 31 bits this number is 3, which is why item 3 is checked below as well as the
    // two neighbours.
    const int64_t Big = (int64_t(1) << 31) + 3;
    TBitBoolList64 Bits;
    Bits.AddA();
    // Fills items 0 to Big + 1, that is Big + 2 = 2147483653 calls, so the test takes noticeable
    // time and memory.
    for (int64_t I = 0; I <= Big + 1; ++I)
        Bits.Add(false);
    Bits.Set_Item(Big, true);
    EXPECT_TRUE(Bits.Get_Item(Big));
    EXPECT_FALSE(Bits.Get_Item(Big - 1));
    EXPECT_FALSE(Bits.Get_Item(Big + 1));
    EXPECT_FALSE(Bits.Get_Item(3));
    EXPECT_EQ(Bits.BitBool64Count(), Big + 2);
}

} // namespace
