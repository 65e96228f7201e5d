/*
 * Runs one text-processing job from start to finish without work files and reports it on the
 * progress form. TextProcessing packs its arguments into a TArgs, then takes one of two paths:
 * process type 6 re-encodes the inputs chunk by chunk through TChangeCharCodeRun, and the other
 * types go through a TRun built for 8-bit or 16-bit units once the memory estimate fits. The stop
 * flag, repetition numbers and completion flag live in the shared TextProcessingDatas(), which
 * both paths read while events are pumped. Conversion also fills two lists of character and byte
 * losses, which callers can read after the job until a later one clears them.
 */
#include "M_TextProcessings_Memory.h"

#include "M_TextProcessings_Run.h"
#include "TP_ProgressF.h"

#include "foundation/M_ChangeCharCodes.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Files.h"
#include "foundation/M_Labels.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Clock.h"
#include "platform/CodePageChecks.h"
#include "platform/Exceptions.h"
#include "platform/FileReader.h"
#include "platform/MemoryStatus.h"
#include "platform/WinErrors.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

using namespace tprun;

namespace {

// The list is created on first use and keeps its entries between jobs, so a new job has to clear
// it. It holds one entry per output that lost characters.
std::vector<TUnconvertedCount>& UnconvertedCounts() {
    static std::vector<TUnconvertedCount> Counts;
    return Counts;
}

// Unlike the list above, this one has one entry per input, because bad bytes belong to the file
// they were read from.
std::vector<TUnconvertedCount>& UndecodableCounts() {
    static std::vector<TUnconvertedCount> Counts;
    return Counts;
}

// ---- encoding change

int CodePageOfTarget(TCharacterCodeType Code) {
    // The code page must match what EncodeTo writes for the same code, since EncodeTo decodes its
    // own bytes with it to count losses. Codes not listed fall to 932, as EncodeTo's own default
    // falls to ToSJis; 16-bit codes have to be handled before calling.
    switch (Code) {
    case ccJIS:
        return 50222;
    case ccEUC_JP:
        return 20932;
    case ccUTF8:
    case ccUTF8_BOM:
        return 65001;
    case ccUTF7:
        return 65000;
    default:
        return 932;
    }
}

// The bytes of Text in Target; Unconverted counts the characters written as "?".
QByteArray EncodeTo(const QString& Text, TCharacterCodeType Target, int64_t& Unconverted) {
    // Unconverted is added to, never reset, so the caller can sum it over many chunks. The 16-bit,
    // UTF-8 and UTF-7 targets return early and leave it untouched.
    QByteArray Out;
    switch (GetCharCodeType(Target)) {
    case 2:
        Out = QByteArray(reinterpret_cast<const char*>(Text.utf16()), Text.size() * 2);
        return Out;
    case 3: {
        // SwapUnits works in place, so it gets a copy and the caller's Text stays as it was.
        QString T = Text;
        SwapUnits(reinterpret_cast<char16_t*>(T.data()), T.size());
        return QByteArray(reinterpret_cast<const char*>(T.utf16()), T.size() * 2);
    }
    default:
        break;
    }
    switch (Target) {
    case ccJIS:
        ToJis(Text, Out);
        break;
    case ccEUC_JP:
        ToEUCjp(Text, Out);
        break;
    case ccUTF8:
    case ccUTF8_BOM:
        ToUTF8(Text, Out);
        return Out;
    case ccUTF7:
        ToUTF7(Text, Out);
        return Out;
    default:
        ToSJis(Text, Out);
        break;
    }
    QString Back;
    ToUTF16(Out, CodePageOfTarget(Target), Back);
    const int64_t Lost = Back.count(u'?') - Text.count(u'?');
    if (Lost > 0) Unconverted += Lost;
    return Out;
}

// Converts the inputs in order, where several inputs in a row may share one output. An output is
// opened at its first input and committed after its last, so a stop in between leaves it
// uncommitted. Run returns false when stopped; a refused input leaves by exception.
class TChangeCharCodeRun {
  public:
    TChangeCharCodeRun(const TArgs& A, TTP_ProgressForm* F) : A(A), F(F), D(TextProcessingDatas()) {}
    bool Run() {
        F->ShowWork(600);
        QString TargetName;
        GetCharCodeName(A.CharCode, false, TargetName);
        F->OutputInfoLabel->UpdateCaption(TargetName);
        if (A.ShowLevel == 2) F->ChangeLabel(1);
        UnconvertedCounts().clear();
        UndecodableCounts().clear();
        const int32_t N = int32_t(A.AFiles.size());
        // A negative size counts as 0, so it cannot shrink the total that the percentages are
        // measured against.
        for (int32_t I = 0; I < N; ++I)
            Total += std::max<int64_t>(FileSize64From(A.AFiles[I]), 0);
        bool Continuing = false;
        for (int32_t E = 0; E < N; ++E) {
            const QString& Name = A.AFiles[E];
            // An input without an entry in the name list is taken to be in the target code
            // already.
            const TCharacterCodeType Source =
                E < A.CharCodeNames.size() ? GetCharCodeFrom(A.CharCodeNames[E]) : A.CharCode;
            D.TP_LineErrorFileName = Name;
            // The exception ends the whole job, not just this input; TextProcessing catches it and
            // returns -1. Outputs committed for earlier inputs are not undone here.
            if (!CanOpenFile_Msg(Name, IsDoBeep(), F)) throw TInputRefused{};
            if (A.ShowLevel == 2) {
                QString SourceName;
                GetCharCodeName(Source, false, SourceName);
                Work = QStringLiteral("No. %1 / %2  ：  ").arg(E + 1).arg(N) + Name + QStringLiteral(" → ") +
                       TargetName + QStringLiteral("  ：  ");
            }
            // An input that continues the previous output must not reopen it, write a second BOM
            // or restart the count of lost characters.
            if (!Continuing) {
                Out.Open(E < A.BFiles.size() ? A.BFiles[E] : QString());
                Unconverted = 0;
                Write_BOM();
            }
            Undecodable = 0;
            const bool Ok =
                GetCharCodeType(Source) == 1 ? Convert<char>(Name, Source) : Convert<char16_t>(Name, Source);
            // Recorded before Ok is checked, so a stopped conversion still reports the bad bytes
            // met up to that point.
            if (Undecodable > 0) UndecodableCounts().push_back({Name, Undecodable});
            if (!Ok) return false;
            // The output stays open while the next input has no output name of its own. With four
            // inputs and outputs {X, "", Y}, the first two inputs go to X and the last two to Y;
            // with a single output name, all inputs are joined into it.
            Continuing =
                E < N - 1 && (A.BFiles.size() == 1 || E + 1 >= A.BFiles.size() || A.BFiles[E + 1].isEmpty());
            if (!Continuing) {
                Out.Commit();
                if (Unconverted > 0) UnconvertedCounts().push_back({Out.Name(), Unconverted});
            }
        }
        if (A.ShowLevel == 2) F->ChangeLabel(0);
        QString Lost = TP_UnconvertedText();
        const QString Bytes = TP_UndecodableText();
        if (!Bytes.isEmpty()) Lost += (Lost.isEmpty() ? QString() : QStringLiteral("  ")) + Bytes;
        if (!Lost.isEmpty()) F->ShowResult(Lost);
        return true;
    }

  private:
    void Write_BOM() {
        if (A.CharCode == ccUTF16LE_BOM)
            Out.Write("\xFF\xFE", 2);
        else if (A.CharCode == ccUTF16BE_BOM)
            Out.Write("\xFE\xFF", 2);
        else if (A.CharCode == ccUTF8_BOM)
            Out.Write("\xEF\xBB\xBF", 3);
    }
    template <class U> bool Convert(const QString& Name, TCharacterCodeType Source) {
        // U is the unit the source is read in. Each chunk is decoded and encoded by itself with no
        // state carried over, so a chunk has to end between characters.
        TChunkReader<U> Reader(Name, Source, false, A.CharCode);
        std::vector<U> Chunk;
        int32_t Len = 0;
        // Progress adds the distance the reader moved since the last chunk, and Done runs on
        // across inputs, so the percentage covers the whole job.
        int64_t Before = Reader.Pos();
        while (Reader.Next(Chunk, Len)) {
            Done += Reader.Pos() - Before;
            Before = Reader.Pos();
            QByteArray Bytes;
            if constexpr (sizeof(U) == 1) {
                const QByteArrayView Raw(Chunk.data(), Len);
                // With the same code on both sides, or UTF-8 with and without BOM, the bytes are
                // copied unchanged. Neither loss count moves then, even if the input holds
                // malformed bytes.
                if (Source == A.CharCode || (IsUtf8(Source) && IsUtf8(A.CharCode))) {
                    Bytes = Raw.toByteArray();
                } else {
                    // Bytes that stand for no character of the input's code are not carried over.
                    const auto* P = reinterpret_cast<const unsigned char*>(Raw.data());
                    // Bad bytes are counted for UTF-8 and code page 932 sources; the other 8-bit
                    // sources are converted without a count.
                    if (IsUtf8(Source)) Undecodable += plat::Utf8UndecodableBytes(P, Raw.size());
                    else if (CodePageOfTarget(Source) == 932) Undecodable += plat::SjisUndecodableBytes(P, Raw.size());
                    QString Text;
                    ToUTF16(Raw, CodePageOfTarget(Source), Text);
                    Bytes = EncodeTo(Text, A.CharCode, Unconverted);
                }
            } else {
                const QString Text(reinterpret_cast<const QChar*>(Chunk.data()), Len);
                Bytes = EncodeTo(Text, A.CharCode, Unconverted);
            }
            Out.Write(Bytes.constData(), Bytes.size());
            if (A.ShowLevel != 0) {
                F->ShowResult(QString::number(PercentUp(Done, Total)) + QStringLiteral(" ％  ：  ") +
                              Num(KBUp(Done)) + QStringLiteral(" / ") + Num(KBUp(Total)) +
                              QStringLiteral(" KB   保存  ：  ") + Num(KBUp(Out.Bytes())) +
                              QStringLiteral(" / ") + Num(KBUp(Total)) + QStringLiteral(" KB"));
                if (A.ShowLevel == 2)
                    F->ShowWorkAA(Work + QString::number(PercentUp(Done, Total)) +
                                  QStringLiteral(" ％  ：  ") + Num(KBUp(Done)) + QStringLiteral(" / ") +
                                  Num(KBUp(Total)) + QStringLiteral(" KB"));
            }
            // Pumping events lets a stop request reach TP_Stop, which is tested once per chunk,
            // after that chunk has been written.
            QCoreApplication::processEvents();
            if (D.TP_Stop) return false;
        }
        return true;
    }
    static bool IsUtf8(TCharacterCodeType C) { return C == ccUTF8 || C == ccUTF8_BOM; }

    // Held by reference, so the arguments must outlive the run.
    const TArgs& A;
    TTP_ProgressForm* F;
    TTextProcessingDatas& D;
    TOutput Out;
    QString Work;
    // Total and Done span the job, Unconverted one output and Undecodable one input; Run resets
    // the last two at those borders.
    int64_t Total = 0, Done = 0, Unconverted = 0, Undecodable = 0;
};

// The key size counts only for binary keys; otherwise 0 is passed and the estimate has no per-line
// key part.
long double MemoryOf(const TArgs& A) {
    const int32_t KeySize = A.IsBinaryKey ? GetDataSizeFrom(A.SortType) : 0;
    return GetNeedMemory(A.TotalLineCount, A.TotalFileSize, KeySize, A.SortType == kRandomSortCode,
                         A.ProcessType);
}

} // namespace

// Estimates the bytes a job needs as a cost per line, a cost per input byte and a fixed 3 MB. Long
// double keeps large counts from overflowing and keeps the fractions, such as Bv / 8, which is one
// bit per line.
long double GetNeedMemory(int64_t LineCount, int64_t FileSize, int32_t KeySize, bool Random,
                          uint8_t ProcessType) {
    long double CA = 2, Bv = 0, C = 2, DD = 1;
    if (Random) {
        if (ProcessType == 0 || ProcessType == 1 || ProcessType == 3 || ProcessType == 4) {
            CA = 2;
            Bv = 1;
            C = 3;
            DD = 1;
        } else {
            // For random order with the remaining process types, a line costs 4.4 bytes and the
            // key size drops out because DD is 0.
            CA = 1.1L;
            Bv = 0;
            C = 1.1L;
            DD = 0;
        }
    }
    const long double L = static_cast<long double>(LineCount), S = static_cast<long double>(FileSize);
    const long double B = KeySize;
    // For 1,048,576 lines, 104,857,600 bytes, 8-byte keys and no random order: 16 * L =
    // 16,777,216, 1.03 * S = 108,003,328, the two small terms give 64 + 400, and with 3,145,728
    // the sum is 127,926,736 bytes.
    return (B * DD + 4 * CA + Bv / 8) * L + 1.03L * S + 4 * C * L / 131072 + 4 * S / 1048576 + 3145728;
}

// Returns the live list, not a copy; the next TextProcessing call that gets a progress form
// empties it.
const std::vector<TUnconvertedCount>& TP_UnconvertedCounts() {
    return UnconvertedCounts();
}

QString TP_UnconvertedText() {
    QString Lost;
    for (const TUnconvertedCount& C : UnconvertedCounts())
        Lost += (Lost.isEmpty() ? QString() : QStringLiteral(" , ")) + C.FileName + QStringLiteral(" ： ") +
                Num(C.Count) + QStringLiteral(" 文字");
    // The heading is added only to a non-empty list, so an empty result means nothing was lost;
    // the conversion run relies on this to decide whether to show a message.
    return Lost.isEmpty() ? Lost : QStringLiteral("「?」に置き換えた文字 → ") + Lost;
}

const std::vector<TUnconvertedCount>& TP_UndecodableCounts() {
    return UndecodableCounts();
}

QString TP_UndecodableText() {
    QString Lost;
    for (const TUnconvertedCount& C : UndecodableCounts())
        Lost += (Lost.isEmpty() ? QString() : QStringLiteral("\r\n")) + C.FileName + QStringLiteral(" ： ") +
                Num(C.Count) + QStringLiteral(" バイト");
    return Lost.isEmpty() ? Lost : QStringLiteral("変換できなかったバイト → ") + Lost;
}

int64_t TextProcessing(uint8_t AProcessType, bool AAscending, bool AIsBinaryKey, bool AIsSort,
                       bool AUseDblQuart, bool AHeader, bool ADeleteEmptyFieldLine,
                       TCompareStrType ACompareStrType, const TRepeatedLinesMarkInfo* ARLM_Info,
                       int32_t AFieldIndex, int32_t AFieldCount, char ADelimiter, uint32_t ACompareStrOption,
                       const QStringList& AFileNameList, const QStringList& BFileNameList,
                       const QStringList& ACharCodeNameList, TCharacterCodeType ACharCode,
                       const std::vector<bool>& AHasQuotedLineEnds, int64_t ATotalFileSize,
                       int64_t ATotalLineCount, const QByteArray& ALineEnd, int32_t AOutputFileCount,
                       uint8_t ASortType, uint8_t ADelPriority, uint8_t AShowLevel, bool ADeleteRepeatedLines,
                       bool ADeleteEmptyLine, int32_t AShowTime100) {
    (void)ACompareStrType;
    (void)AFieldCount;
    TTextProcessingDatas& D = TextProcessingDatas();
    // Cleared before anything can return, so an early exit does not leave the previous job's
    // success behind.
    D.TP_Completed = false;
    UnconvertedCounts().clear();
    int64_t Result = -1;
    TTP_ProgressForm* F = TP_ProgressForm();
    if (!F) return Result;
    // The values are matched by position, so their order must follow the fields of TArgs.
    const TArgs A{AProcessType,
                  AAscending,
                  AIsBinaryKey,
                  AIsSort,
                  AUseDblQuart,
                  AHeader,
                  ADeleteEmptyFieldLine,
                  ARLM_Info,
                  AFieldIndex,
                  ADelimiter,
                  ACompareStrOption,
                  AFileNameList,
                  BFileNameList,
                  ACharCodeNameList,
                  ACharCode,
                  AHasQuotedLineEnds,
                  ATotalFileSize,
                  ATotalLineCount,
                  ALineEnd,
                  ASortType,
                  ADelPriority,
                  AShowLevel,
                  ADeleteRepeatedLines,
                  ADeleteEmptyLine,
                  AShowTime100};
    const bool Random = ASortType == kRandomSortCode;
    // A random job may be repeated, with the progress form kept running throughout. With
    // TP_RepeatCount 3, repetition 1 starts it, 2 does neither and 3 stops it; a job that is not
    // random does both.
    const bool LaterRepetition = Random && D.TP_RepeatNo > 1;
    const bool LastRepetition = !Random || D.TP_RepeatNo >= D.TP_RepeatCount;
    F->ProcessType = AProcessType;
    F->ObjectFileCount = int32_t(AFileNameList.size());
    F->OutputFileCount = AOutputFileCount;
    if (!LaterRepetition) F->Start(AFileNameList.value(0), BFileNameList.value(0), 0);
    bool Failed = false;
    {
        TBusyCursor Cursor;
        F->ShowResult(QString());
        QCoreApplication::processEvents();
        ReportErrors("M_TextProcessings", "TextProcessing", F, [&] {
            try {
                if (D.TP_Stop) return;
                // Conversion comes before the memory check because it holds a chunk at a time, not
                // the whole input.
                if (AProcessType == 6) {
                    TChangeCharCodeRun Run(A, F);
                    if (Run.Run()) Result = 0;
                    return;
                }
                // A negative value skips the check. Too large an estimate throws the same
                // exception as a failed allocation, so both end in the message advising a larger
                // division count.
                const int64_t Available = plat::AvailablePhysicalMemory();
                if (Available >= 0 && MemoryOf(A) > static_cast<long double>(Available))
                    throw std::bad_alloc();
                const bool Wide = GetCharCodeType(ACharCode) == 2 || GetCharCodeType(ACharCode) == 3;
                // The argument serves only to pass its type, which picks the TRun instance.
                // Prepare has to come before Do_DRL_Sort, and the result is taken only if no stop
                // came meanwhile.
                auto RunIn = [&](auto Unit) {
                    TRun<decltype(Unit)> Run(A, F);
                    Run.Prepare();
                    Run.Do_DRL_Sort();
                    if (!D.TP_Stop) Result = Run.Result;
                };
                if (Wide)
                    RunIn(char16_t());
                else
                    RunIn(char());
            } catch (const TInputRefused&) {
                Failed = true;
            } catch (const std::bad_alloc&) {
                Failed = true;
                Result = -1;
                Message_Error(QStringLiteral("M_TextProcessings -> TextProcessing\nメモリ不足です。\n"
                                             "分割数を大きくしてもう一度実行してください。"),
                              F);
            } catch (...) {
                // Failed is set before rethrowing, so the code after ReportErrors sees the failure
                // if that call returns normally.
                Failed = true;
                Result = -1;
                throw;
            }
        });
    }
    if (D.TP_Stop || Failed) Result = -1;
    // A negative Result from the run also counts as not completed, even without a stop or an
    // exception.
    D.TP_Completed = !D.TP_Stop && !Failed && Result >= 0;
    // A stop or failure ends the form at once, whatever repetitions were still due.
    if (LastRepetition || D.TP_Stop || Failed) F->Stop();
    return Result;
}
