#include "M_TextProcessings_Memory.h"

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

namespace {

QString Num(int64_t V) {
    QString S;
    ThousandFormat(static_cast<long double>(V), S);
    return S;
}

int64_t KBUp(int64_t Bytes) {
    return (Bytes + 1023) / 1024;
}

int64_t PercentUp(int64_t Done, int64_t Total) {
    return Total > 0 ? std::min<int64_t>(100, (Done * 100 + Total - 1) / Total) : 100;
}

// Shows the hourglass while it lives (when the program has a window system).
struct TBusyCursor {
    bool On = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    TBusyCursor() {
        if (On) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TBusyCursor() {
        if (On) QGuiApplication::restoreOverrideCursor();
    }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

std::vector<TUnconvertedCount>& UnconvertedCounts() {
    static std::vector<TUnconvertedCount> Counts;
    return Counts;
}

// The refusal of an input while reading (its message was shown already).
struct TInputRefused {};

// One output: written to a temporary file beside the target, which it replaces when complete.
class TOutput {
  public:
    void Open(const QString& Name) {
        if (Name.isEmpty()) Fail(Name, plat::ERROR_INVALID_NAME);
        Name_ = Name;
        try {
            File_ = std::make_unique<TReplacingFile>(Name);
        } catch (const EFileError& E) {
            Fail(Name, E.WinError);
        }
        Bytes_ = 0;
    }
    bool IsOpen() const { return File_ != nullptr; }
    void Write(const void* Data, int64_t Count) {
        if (Count <= 0) return;
        try {
            File_->Writer().Write(Data, Count);
        } catch (const EFileError& E) {
            Fail(Name_, E.WinError);
        }
        Bytes_ += Count;
    }
    void Commit() {
        try {
            File_->Commit(false);
        } catch (const EFileError& E) {
            Fail(Name_, E.WinError);
        }
        File_.reset();
    }
    void Abandon() { File_.reset(); }
    const QString& Name() const { return Name_; }
    int64_t Bytes() const { return Bytes_; }

  private:
    [[noreturn]] static void Fail(const QString& Name, int WinError) {
        throw EFileError(Name + QLatin1Char('\n') + QStringLiteral("ファイルに書き込めません。") +
                             QLatin1Char('\n') + plat::WinErrorMessage(WinError),
                         WinError);
    }
    QString Name_;
    std::unique_ptr<TReplacingFile> File_;
    int64_t Bytes_ = 0;
};

// The arguments of a run.
struct TArgs {
    uint8_t ProcessType;
    bool Ascending, IsBinaryKey, IsSort, UseDblQuart, Header, DeleteEmptyFieldLine;
    const TRepeatedLinesMarkInfo* RLM_Info;
    int32_t FieldIndex;
    char Delimiter;
    uint32_t CompareStrOption;
    const QStringList& AFiles;
    const QStringList& BFiles;
    const QStringList& CharCodeNames;
    TCharacterCodeType CharCode;
    const std::vector<bool>& HasQuotedLineEnds;
    int64_t TotalFileSize, TotalLineCount;
    QByteArray LineEnd;
    uint8_t SortType, DelPriority, ShowLevel;
    bool DeleteRepeatedLines, DeleteEmptyLine;
    int32_t ShowTime100;
};

// The units of a text kept in memory: bytes, or UTF-16 code units in the machine's order.
template <class U> struct TText;
template <> struct TText<char> {
    using Str = QByteArray;
    static Str FromLatin(const QString& S) { return S.toLatin1(); }
};
template <> struct TText<char16_t> {
    using Str = QString;
    static Str FromLatin(const QString& S) { return S; }
};

// The key of a text that gives no value: its type's not-a-number value, so such lines sort together.
const unsigned char* NotANumberKey(uint8_t SortType) {
    alignas(16) static unsigned char Buffer[16];
    std::memset(Buffer, 0, sizeof Buffer);
    auto Put = [](auto V) { std::memcpy(Buffer, &V, sizeof V); };
    switch (SortType & 0xFE) {
    case 102:
    case 110:
        Put(-4026531839.0);
        break;
    case 106:
        Put(int32_t(-61439));
        break;
    case 108:
        Put(int64_t(-4026531839LL));
        break;
    case 112: {
        QByteArray Text("-1030792151039");
        if (const void* V = GetBinaryDataPtr(SortType, Text)) std::memcpy(Buffer, V, 10);
        break;
    }
    default:
        break;
    }
    return Buffer;
}

void SwapUnits(char16_t* P, int64_t N) {
    for (int64_t I = 0; I < N; ++I)
        P[I] = char16_t((P[I] << 8) | (P[I] >> 8));
}

// Reads an input in chunks of whole lines (whole records when CSV-aware); a missing final line end is
// added. UTF-16 text comes as little-endian units.
template <class U> class TChunkReader {
  public:
    TChunkReader(const QString& Name, TCharacterCodeType Code, bool Csv, TCharacterCodeType AddCode)
        : Code_(Code), Csv_(Csv), AddCode_(AddCode) {
        File_.Open(Name);
        Size_ = File_.Size();
        const QByteArray Head = File_.Read(3);
        if ((Code == ccUTF16LE_BOM && Head.startsWith("\xFF\xFE")) ||
            (Code == ccUTF16BE_BOM && Head.startsWith("\xFE\xFF")))
            Pos_ = 2;
        else if (Code == ccUTF8_BOM && Head.startsWith("\xEF\xBB\xBF"))
            Pos_ = 3;
        if constexpr (sizeof(U) == 2) {
            if ((Size_ - Pos_) % 2 != 0)
                throw Exception(Name + QLatin1Char('\n') +
                                QStringLiteral("UTF-16 のファイルの大きさが奇数バイトです。"));
        }
    }
    int64_t Size() const { return Size_; }
    int64_t Pos() const { return Pos_; }
    // The next chunk into Text (Len units); false at the end of the file.
    bool Next(std::vector<U>& Text, int32_t& Len) {
        if (Pos_ >= Size_) return false;
        int64_t Want = std::max<int64_t>(TextProcessingSizes().ReadSize & ~int64_t(1), 2);
        for (;;) {
            const int64_t Get = std::min<int64_t>(Want, Size_ - Pos_);
            const bool Last = Pos_ + Get >= Size_;
            Text.resize(size_t(Get / int64_t(sizeof(U))) + 8);
            File_.Seek(Pos_);
            const int64_t Got = File_.Read(Text.data(), Get);
            if (Got < Get)
                throw Exception(File_.Path() + QLatin1Char('\n') +
                                QStringLiteral("ファイルを読み込めません。"));
            Len = int32_t(Got / int64_t(sizeof(U)));
            U* S = Text.data();
            if constexpr (sizeof(U) == 2) {
                if (GetCharCodeType(Code_) == 3) SwapUnits(S, Len);
            }
            bool Sure = true;
            int32_t Keep = Cut(S, Len, Last, Sure);
            if (!Last && (Keep <= 0 || !Sure || !EndsWithLineEnd(S, Keep))) {
                // No whole line (or record) in the chunk: read more rather than cut one in two.
                Want *= 2;
                continue;
            }
            if (Keep <= 0) Keep = Len;
            Pos_ += int64_t(Keep) * int64_t(sizeof(U));
            Len = Keep;
            if (Pos_ >= Size_ && !EndsWithLineEnd(S, Len)) {
                const QString Add = GetLineEndCodeStr(AddCode_);
                for (QChar C : Add)
                    S[Len++] = U(C.unicode());
            }
            return true;
        }
    }

  private:
    static bool EndsWithLineEnd(const U* S, int32_t Len) {
        if (Len <= 0) return false;
        const auto C = std::make_unsigned_t<U>(S[Len - 1]);
        return C == 0x0D || C == 0x0A;
    }
    // The units to keep; Sure false when the cut may fall inside a record (in quotes).
    int32_t Cut(const U* S, int32_t Len, bool Last, bool& Sure) {
        if (!Csv_) {
            if (Last) return Len;
            if constexpr (sizeof(U) == 1)
                return GetReadStrs(S, Len);
            else
                return GetReadWideStrs_LE(S, Len);
        }
        int32_t LineCount = Last ? -1 : 0, RecordCount = 0, Keep;
        if constexpr (sizeof(U) == 1) {
            Keep = Code_ == ccJIS ? GetReadStrs_DblQuart_JIS(S, Len, true, LineCount, RecordCount)
                                  : GetReadStrs_DblQuart(S, Len, true, LineCount, RecordCount);
        } else {
            Keep = GetReadWideStrs_LE_DblQuart(S, Len, true, LineCount, RecordCount);
        }
        Sure = RecordCount >= 0;
        return Keep;
    }

    plat::FileReader File_;
    TCharacterCodeType Code_;
    bool Csv_;
    TCharacterCodeType AddCode_;
    int64_t Size_ = 0, Pos_ = 0;
};

// A run in 8-bit (U = char) or UTF-16 (U = char16_t) mode.
template <class U> class TRun {
    using Str = typename TText<U>::Str;
    using UString = std::basic_string<U>;

  public:
    TRun(const TArgs& A, TTP_ProgressForm* F) : A(A), F(F), D(TextProcessingDatas()) {}

    int64_t Result = -1;
    bool Stopped = false;

    void Do_DRL_Sort();

  private:
    const TArgs& A;
    TTP_ProgressForm* F;
    TTextProcessingDatas& D;

    bool FieldMode = false, MarkMode = false, Deleting = false, LookForRepeats = false;
    bool PlainBytes = false; // whole lines in byte order (sort codes 0, 1)
    bool IsJIS = false;
    int32_t KeySize = 0, KeyUnits = 0;
    uint8_t DefaultLineEnd = 0;
    TRepeatedLinesMarkInfo Marks;

    std::vector<std::vector<U>> Blocks;
    std::vector<const U*> Bases;
    // A record's place: block index << 32 | offset in the block. Records lie in input order, so the
    // places of two records order as their input positions.
    using TRef = uint64_t;
    static constexpr TRef kNone = ~TRef(0);
    std::vector<TRef> Refs; // in input order; index = record number
    std::vector<int64_t> FileFirst, FileLines;
    std::vector<char> FileHeader;
    UString HeaderText, HeaderLineEnd;
    bool HeaderSet = false;

    std::vector<TRef> BList; // the sort permutation, as record places
    int64_t ItemCount = 0;
    std::vector<bool> CList;

    int64_t BytesRead = 0, TotalBytes = 0;
    int64_t HeadersTaken = 0;
    int64_t RepeatedRemoved = 0, EmptyFieldRemoved = 0, EmptyRemoved = 0;
    int64_t OutLines = 0, OutBytesTotal = 0;

    TOutput Out;
    UString Buffer;
    bool InBlock = false;
    int64_t LineNumber = 0, LineMarkNo = 0, BlockNo = 0, FieldMarkNo = 0;

    int32_t ShowEvery = 1, ShowCounter = 0;
    int64_t LastShown = 0;

    friend int64_t RunTextProcessing(const TArgs&);

  public:
    void Prepare() {
        FieldMode = A.FieldIndex > 0 && A.SortType < 255;
        IsJIS = A.CharCode == ccJIS;
        switch (A.ProcessType) {
        case 0:
        case 3:
            LookForRepeats = Deleting = true;
            break;
        case 1:
        case 4:
            LookForRepeats = true;
            MarkMode = true;
            if (A.RLM_Info) {
                CopyRepeatedLinesMarkInfo(*A.RLM_Info, Marks);
                ChangeCharCode_RLM_Str(Marks, A.CharCode);
            }
            break;
        default:
            LookForRepeats = A.DeleteRepeatedLines;
            break;
        }
        if (A.IsBinaryKey) {
            KeySize = GetDataSizeFrom(A.SortType);
            KeyUnits = KeySize / int32_t(sizeof(U));
        }
        DefaultLineEnd = A.LineEnd == "\r\n" ? 0 : A.LineEnd == "\r" ? 1 : 2;
        PlainBytes = !A.IsBinaryKey && !FieldMode && A.SortType < 2;
    }

  private:
    bool IsSorting() const { return A.IsSort; }
    bool IsRandom() const { return A.SortType == kRandomSortCode; }
    bool LaterRepetition() const { return IsRandom() && D.TP_RepeatNo > 1; }

    // Pumps events every ShowEvery-th call; true once a stop was asked for.
    bool ShowCount() {
        if (++ShowCounter >= ShowEvery) {
            ShowCounter = 0;
            QCoreApplication::processEvents();
        }
        return D.TP_Stop;
    }
    void SetShowCount(int32_t N) {
        ShowEvery = N;
        ShowCounter = 0;
    }
    bool Poll() {
        QCoreApplication::processEvents();
        return D.TP_Stop;
    }
    bool Due() {
        const int64_t Now = plat::MonotonicMs();
        if (Now - LastShown < TextProcessingSizes().ProgressIntervalMs) return false;
        LastShown = Now;
        return true;
    }

    const U* Record(TRef R) const { return Bases[size_t(R >> 32)] + (R & 0xFFFFFFFFu); }
    const U* TextOf(TRef R) const { return Record(R) + KeyUnits + 1; }
    TTP_LineInfos FlagsOf(TRef R) const { return TTP_LineInfos::FromRaw(uint8_t(Record(R)[KeyUnits])); }
    // The record number of a place (the record lists are kept for the operations that need it).
    int64_t RecordNo(TRef R) const { return std::lower_bound(Refs.begin(), Refs.end(), R) - Refs.begin(); }

    // ---- reading

    bool CalcFileInfos();
    void StoreChunk(int32_t FileNo, const U* S, int32_t Len, bool Csv, bool& FirstLine);
    void ShowReadProgress(bool Final);

    // ---- sorting and repeats

    bool Greater(TRef R1, TRef R2) const {
        if (PlainBytes) {
            // Byte order of whole lines: the comparison of the sort codes 0 and 1 without their calls.
            const U *P1 = TextOf(R1), *P2 = TextOf(R2);
            while (*P1 == *P2 && *P1 != 0) {
                ++P1;
                ++P2;
            }
            using V = std::make_unsigned_t<U>;
            return A.Ascending ? V(*P1) > V(*P2) : V(*P1) < V(*P2);
        }
        if (A.IsBinaryKey)
            return Get_DoChange_BinaryData(true, A.Ascending, FieldMode, A.SortType, uint8_t(KeySize),
                                           Record(R1), Record(R2));
        if constexpr (sizeof(U) == 1)
            return Get_DoChange_PC(true, A.Ascending, FieldMode, A.SortType, TextOf(R1), TextOf(R2),
                                   A.CharCode, A.CompareStrOption);
        else
            return Get_DoChange_PWC(true, A.Ascending, FieldMode, A.SortType, TextOf(R1), TextOf(R2),
                                    A.CompareStrOption);
    }
    bool Equal(TRef R1, TRef R2) const {
        if (A.IsBinaryKey) {
            const TTP_LineInfos F1 = FlagsOf(R1), F2 = FlagsOf(R2);
            const TTP_LineInfo Needed = FieldMode ? tpliField : tpliLine;
            return F1.Contains(Needed) && F2.Contains(Needed) &&
                   Get_DoDelete(A.SortType, Record(R1), Record(R2));
        }
        const U *P1 = TextOf(R1), *P2 = TextOf(R2);
        if (*P1 == 0 || *P2 == 0) return false;
        if constexpr (sizeof(U) == 1)
            return Get_DoDelete_PC(A.SortType, P1, P2, A.CharCode, A.CompareStrOption);
        else
            return Get_DoDelete_PWC(A.SortType, P1, P2, A.CompareStrOption);
    }
    bool ShellSort();
    void ShowSortProgress(int64_t Gap, int64_t First, int64_t I, int64_t N);
    // True when record R is removed as an empty line (and counts it).
    bool RemovedAsEmpty(TRef R) {
        if (*TextOf(R) != 0) return false;
        if (FieldMode && GetFieldEmptyTypeFrom(FlagsOf(R)) > 1) {
            if (!A.DeleteEmptyFieldLine) return false;
            ++EmptyFieldRemoved;
            return true;
        }
        if (!A.DeleteEmptyLine) return false;
        ++EmptyRemoved;
        return true;
    }
    bool DeleteRepeatedLines_Write_SB();
    bool DeleteRepeatedLines();
    bool SortRandom_Out();

    // ---- output

    bool Continues(int32_t J) const {
        const int32_t N = int32_t(A.AFiles.size());
        if (J >= N - 1) return false;
        if (A.BFiles.size() == 1) return true;
        return J + 1 >= A.BFiles.size() || A.BFiles[J + 1].isEmpty();
    }
    void OpenOutput(int32_t J) {
        Out.Open(J < A.BFiles.size() ? A.BFiles[J] : QString());
        Buffer.clear();
        InBlock = false;
        Set_BOM();
    }
    void Set_BOM() {
        if constexpr (sizeof(U) == 2) {
            if (A.CharCode == ccUTF16LE_BOM || A.CharCode == ccUTF16BE_BOM) Buffer.push_back(U(0xFEFF));
        } else {
            if (A.CharCode == ccUTF8_BOM) Buffer.append("\xEF\xBB\xBF");
        }
        if (A.Header && HeaderSet) Buffer += HeaderText + HeaderLineEnd;
    }
    void Write_SB() {
        if (Buffer.empty()) return;
        if constexpr (sizeof(U) == 2) {
            if (GetCharCodeType(A.CharCode) == 3) SwapUnits(Buffer.data(), int64_t(Buffer.size()));
        }
        Out.Write(Buffer.data(), int64_t(Buffer.size() * sizeof(U)));
        OutBytesTotal += int64_t(Buffer.size() * sizeof(U));
        Buffer.clear();
    }
    void Append(const U* P, size_t N) {
        if ((Buffer.size() + N) * sizeof(U) > size_t(TextProcessingSizes().OutputBufferSize)) Write_SB();
        Buffer.append(P, N);
    }
    void CloseOutput() {
        Write_SB();
        Out.Commit();
    }
    std::basic_string_view<U> LineEndOf(TTP_LineInfos Fl) const {
        static const U CRLF[] = {U('\r'), U('\n')};
        if (Fl.Contains(tpliCR)) return {CRLF, 1};
        if (Fl.Contains(tpliLF)) return {CRLF + 1, 1};
        return {CRLF, 2};
    }
    void Set_SB(TRef R, bool IsRepeated, bool NextRepeated, int32_t FileNo) {
        const U* P = TextOf(R);
        const std::basic_string_view<U> LE = LineEndOf(FlagsOf(R));
        if (!MarkMode && !FieldMode) {
            size_t N = 0;
            while (P[N] != 0)
                ++N;
            if ((Buffer.size() + N + LE.size()) * sizeof(U) > size_t(TextProcessingSizes().OutputBufferSize))
                Write_SB();
            Buffer.append(P, N);
            Buffer += LE;
        } else {
            Str Line;
            if constexpr (sizeof(U) == 1)
                Line = GetRepeatedLineMarkStr(Marks, P, A.Delimiter, A.FieldIndex,
                                              QByteArray(LE.data(), LE.size()), FieldMode, MarkMode,
                                              IsRepeated, NextRepeated, InBlock, LineNumber, LineMarkNo,
                                              BlockNo, FieldMarkNo, int32_t(A.AFiles.size()), FileNo, IsJIS);
            else
                Line = GetRepeatedLineMarkStrW(Marks, P, char16_t(uint8_t(A.Delimiter)), A.FieldIndex,
                                               QString(reinterpret_cast<const QChar*>(LE.data()), LE.size()),
                                               FieldMode, MarkMode, IsRepeated, NextRepeated, InBlock,
                                               LineNumber, LineMarkNo, BlockNo, FieldMarkNo,
                                               int32_t(A.AFiles.size()), FileNo);
            if (Line.isEmpty()) return;
            Append(reinterpret_cast<const U*>(Line.constData()), size_t(Line.size()));
        }
        ++OutLines;
        if (A.ShowLevel != 0 && OutLines % 10000 == 0) ShowSaveProgress();
    }
    void ShowSaveProgress() {
        const int64_t N = ItemCount;
        F->ShowResult(QString::number(PercentUp(OutLines, N)) + QStringLiteral(" ％  ：  ") + Num(OutLines) +
                      QStringLiteral(" / ") + Num(N) + QStringLiteral(" 行   保存  ：  ") +
                      Num(KBUp(OutBytesTotal + int64_t(Buffer.size() * sizeof(U)))) +
                      QStringLiteral(" KB    ") + Num(OutLines) + QStringLiteral(" 行"));
    }

  public:
    QString ResultText() const {
        QString S;
        if (A.AFiles.size() > 1) S = QStringLiteral("[合計] ");
        const int64_t NonEmpty = RepeatedRemoved + EmptyFieldRemoved;
        return S + QStringLiteral("削除した行 → 非空行 ： ") + Num(NonEmpty) +
               QStringLiteral(" 行 , 空行 ： ") + Num(EmptyRemoved) + QStringLiteral(" 行 , 合計 ： ") +
               Num(NonEmpty + EmptyRemoved) + QStringLiteral(" 行");
    }
};

template <class U> void TRun<U>::ShowReadProgress(bool Final) {
    if (A.ShowLevel != 2) return;
    if (!Final && !Due()) return;
    F->ShowResult(QString::number(PercentUp(BytesRead, TotalBytes)) + QStringLiteral(" ％  ：  ") +
                  Num(KBUp(BytesRead)) + QStringLiteral(" / ") + Num(KBUp(TotalBytes)) +
                  QStringLiteral(" KB  ：  ") + Num(ItemCount) + QStringLiteral(" / ") +
                  Num(A.TotalLineCount) + QStringLiteral(" 行"));
    if (Final) Delay(D.TP_WaitNormal);
}

template <class U> bool TRun<U>::CalcFileInfos() {
    const int32_t N = int32_t(A.AFiles.size());
    FileFirst.assign(size_t(N), 0);
    FileLines.assign(size_t(N), 0);
    FileHeader.assign(size_t(N), 0);
    for (int32_t I = 0; I < N; ++I)
        TotalBytes += FileSize64From(A.AFiles[I]) > 0 ? FileSize64From(A.AFiles[I]) : 0;
    SetShowCount(1);
    std::vector<U> Chunk;
    for (int32_t I = 0; I < N; ++I) {
        const QString& Name = A.AFiles[I];
        D.TP_LineErrorFileName = Name;
        if (!CanOpenFile_Msg(Name, IsDoBeep(), F)) throw TInputRefused{};
        const bool Csv =
            (A.UseDblQuart && size_t(I) < A.HasQuotedLineEnds.size() && A.HasQuotedLineEnds[size_t(I)]) ||
            A.ProcessType == 3 || A.ProcessType == 4 || A.ProcessType == 5;
        TChunkReader<U> Reader(Name, A.CharCode, Csv, A.CharCode);
        FileFirst[size_t(I)] = int64_t(Refs.size());
        bool FirstLine = true;
        int32_t Len = 0;
        int64_t Before = Reader.Pos();
        while (Reader.Next(Chunk, Len)) {
            BytesRead += Reader.Pos() - Before;
            Before = Reader.Pos();
            StoreChunk(I, Chunk.data(), Len, Csv, FirstLine);
            ShowReadProgress(false);
            if (ShowCount()) return false;
        }
        BytesRead += Reader.Pos() - Before;
        FileLines[size_t(I)] = int64_t(Refs.size()) - FileFirst[size_t(I)];
    }
    ItemCount = int64_t(Refs.size());
    ShowReadProgress(true);
    Bases.resize(Blocks.size());
    for (size_t B = 0; B < Blocks.size(); ++B)
        Bases[B] = Blocks[B].data();
    return true;
}

template <class U>
void TRun<U>::StoreChunk(int32_t FileNo, const U* S, int32_t Len, bool Csv, bool& FirstLine) {
    int64_t ChunkLines = 0;
    bool Ok;
    if constexpr (sizeof(U) == 1)
        Ok = CalclStrLineCount(S, nullptr, 1, ChunkLines, Len);
    else
        Ok = CalclStrLineCount(nullptr, S, 2, ChunkLines, Len);
    if (!Ok) throw TInputRefused{};
    if (int64_t(Refs.size()) + ChunkLines >= TextProcessingSizes().LineLimit) {
        D.TP_Stop = true;
        MessageDlgCenterPos(
            QStringLiteral("対象ファイルの行数が21億4千7百万行を超えています。\n"
                           "対象ファイルが21億4千7百万行を超える場合は分割法で実行してください。"),
            mtInformation, mbOKOnly, mbOK, F);
        throw TInputRefused{};
    }
    const uint64_t BlockNo = Blocks.size();
    Blocks.emplace_back(size_t(Len) * 2 + size_t(ChunkLines + 1) * size_t(KeyUnits + 8));
    U* Dest = Blocks.back().data();
    int32_t Count = 0;
    const U CR = U('\r'), LF = U('\n');
    int32_t Start = 1;
    while (Start <= Len) {
        bool IsCRLF = false, Quoted = false;
        int32_t FS = 0, FE = 0, EndPos;
        if (FieldMode) {
            if constexpr (sizeof(U) == 1)
                EndPos = IsJIS ? GetLineEnd_Delimiter_Pos_DblQuart_JIS(S, Start, Len, A.FieldIndex,
                                                                       A.Delimiter, Quoted, IsCRLF, FS, FE)
                               : GetLineEnd_Delimiter_Pos_DblQuart(S, Start, Len, A.FieldIndex, A.Delimiter,
                                                                   Quoted, IsCRLF, FS, FE);
            else
                EndPos = GetWideLineEnd_Delimiter_Pos_DblQuart(
                    S, Start, Len, A.FieldIndex, char16_t(uint8_t(A.Delimiter)), Quoted, IsCRLF, FS, FE);
        } else if (Csv) {
            if constexpr (sizeof(U) == 1)
                EndPos = IsJIS ? GetLineEndPos_DblQuart_JIS(S, Start, Len, IsCRLF)
                               : GetLineEndPos_DblQuart(S, Start, Len, IsCRLF);
            else
                EndPos = GetWideLineEndPos_DblQuart(S, Start, Len, IsCRLF);
        } else {
            if constexpr (sizeof(U) == 1)
                EndPos = GetLineEndPos(S, Start, Len, IsCRLF);
            else
                EndPos = GetWideLineEndPos(S, Start, Len, IsCRLF);
        }
        const U Last = S[EndPos - 1];
        int32_t EndLen = 0;
        TTP_LineInfo EndKind = DefaultLineEnd == 0 ? tpliCRLF : DefaultLineEnd == 1 ? tpliCR : tpliLF;
        if (IsCRLF) {
            EndLen = 2;
            EndKind = tpliCRLF;
        } else if (Last == CR) {
            EndLen = 1;
            EndKind = tpliCR;
        } else if (Last == LF) {
            EndLen = 1;
            EndKind = tpliLF;
        }
        const int32_t LineEnd = EndPos - EndLen;
        const int32_t LineLen = LineEnd - Start + 1;
        const bool WasFirst = FirstLine;
        FirstLine = false;
        if (A.Header && WasFirst) {
            const UString Line(S + Start - 1, size_t(LineLen));
            if (!HeaderSet) {
                HeaderSet = true;
                HeaderText = Line;
                HeaderLineEnd = UString(S + LineEnd, size_t(EndLen));
                if (HeaderLineEnd.empty()) HeaderLineEnd = UString(LineEndOf(TTP_LineInfos{EndKind}));
                FileHeader[size_t(FileNo)] = 1;
                ++HeadersTaken;
                Start = EndPos + 1;
                continue;
            }
            if (Line == HeaderText) {
                FileHeader[size_t(FileNo)] = 1;
                ++HeadersTaken;
                Start = EndPos + 1;
                continue;
            }
        }
        TTP_LineInfos Flags;
        const int32_t FieldLen = FE > 0 ? FE - FS + 1 : 0;
        Set_TP_LineInfo(Flags, FieldMode, LineLen, FieldLen, FE);
        Flags.Include(EndKind);
        const int32_t RecordStart = Count;
        if (A.IsBinaryKey) {
            QByteArray Key;
            const int32_t From = FieldMode ? FS : Start, To = FieldMode ? FE : LineEnd;
            if (From >= 1 && To >= From) {
                if constexpr (sizeof(U) == 1) {
                    const QByteArrayView Raw(S + From - 1, To - From + 1);
                    if (A.CharCode == ccShift_JIS) {
                        Key = Raw.toByteArray();
                    } else {
                        QString T;
                        ChangeCharCode(Raw, T, A.CharCode, ccShift_JIS, Key);
                    }
                } else {
                    ToSJis(QStringView(S + From - 1, To - From + 1), Key);
                }
            }
            const void* V = GetBinaryDataPtr(A.SortType, Key);
            unsigned char Bytes[16] = {};
            if (V)
                std::memcpy(Bytes, V, size_t(KeySize));
            else
                std::memcpy(Bytes, NotANumberKey(A.SortType), size_t(KeySize));
            std::memcpy(Dest + Count, Bytes, size_t(KeySize));
            Count += KeyUnits;
        }
        Dest[Count++] = U(Flags.ToRaw());
        if constexpr (sizeof(U) == 1)
            Modify_Line_PC(Dest, S, Count, FieldMode, FS, FE, Start, LineEnd, IsJIS);
        else
            Modify_Line_PWC(Dest, S, Count, FieldMode, FS, FE, Start, LineEnd);
        Refs.push_back((BlockNo << 32) | uint64_t(RecordStart));
        ItemCount = int64_t(Refs.size());
        Start = EndPos + 1;
    }
    // Cutting the block to what it holds moves no record: they are addressed by offset.
    Blocks.back().resize(size_t(Count));
    Blocks.back().shrink_to_fit();
}

template <class U> void TRun<U>::ShowSortProgress(int64_t Gap, int64_t First, int64_t I, int64_t N) {
    QString S = QStringLiteral("0  <--  ") + Num(Gap) + QStringLiteral(" / ") + Num(First);
    if (A.ShowLevel == 2)
        S += QStringLiteral(" ： ") + QString::number(PercentUp(I, N)) + QStringLiteral(" ％");
    F->ShowResult(S);
}

template <class U> bool TRun<U>::ShellSort() {
    constexpr int64_t kPrefetch = 8;
    const int64_t N = int64_t(BList.size());
    int64_t H = 1;
    while (H < N / 3)
        H = 3 * H + 1;
    const int64_t First = H;
    SetShowCount(10000);
    for (; H > 0; H /= 3) {
        for (int64_t I = H; I < N; ++I) {
            // The records the first comparison a few steps on reads: asked for from memory now, they
            // are there when it runs (the permutation is read in order, the records at random).
            if (I + kPrefetch < N) {
                __builtin_prefetch(Record(BList[size_t(I + kPrefetch)]));
                __builtin_prefetch(Record(BList[size_t(I + kPrefetch - H)]));
            }
            for (int64_t J = I - H; J >= 0; J -= H) {
                if (!Greater(BList[size_t(J)], BList[size_t(J + H)])) break;
                std::swap(BList[size_t(J)], BList[size_t(J + H)]);
            }
            if (ShowCount()) return false;
            if (A.ShowLevel != 0 && Due()) ShowSortProgress(H, First, I, N);
        }
        if (A.ShowLevel != 0) {
            ShowSortProgress(H, First, N, N);
            if (A.ShowLevel == 2) Delay(uint32_t(std::max(A.ShowTime100, 0)));
        }
    }
    if (A.ShowLevel != 0) {
        ShowSortProgress(0, First, N, N);
        Delay(D.TP_WaitNormal);
    }
    return true;
}

template <class U> bool TRun<U>::DeleteRepeatedLines_Write_SB() {
    const bool Sorting = IsSorting();
    if (Sorting) OpenOutput(0);
    const int64_t N = int64_t(BList.size());
    SetShowCount(10000);
    TRef Prev = kNone, Survivor = kNone;
    bool WritePrev = true;
    auto Mark = [this](TRef R) { CList[size_t(RecordNo(R))] = true; };
    for (int64_t K = 0; K < N; ++K) {
        if (ShowCount()) return false;
        if (!Sorting && A.ShowLevel == 2 && Due())
            F->ShowResult(QString::number(PercentUp(K, N)) + QStringLiteral(" ％  ：  ") + Num(K) +
                          QStringLiteral(" / ") + Num(N) + QStringLiteral(" 行"));
        const TRef Cur = BList[size_t(K)];
        if (*TextOf(Cur) == 0) {
            if (!Sorting) continue;
            if (RemovedAsEmpty(Cur)) continue;
        }
        if (Prev == kNone) {
            Prev = Cur;
            WritePrev = true;
            continue;
        }
        const bool Repeat = LookForRepeats && Equal(Prev, Cur);
        if (WritePrev && Sorting) Set_SB(Prev, false, false, 1);
        if (Repeat) {
            if (Sorting) {
                ++RepeatedRemoved;
            } else {
                const TRef Earlier = std::min(Prev, Cur), Later = std::max(Prev, Cur);
                switch (A.DelPriority) {
                case 0:
                    Mark(Later);
                    if (Survivor == kNone)
                        Survivor = Earlier;
                    else if (Earlier < Survivor) {
                        Mark(Survivor);
                        Survivor = Earlier;
                    } else if (Earlier > Survivor)
                        Mark(Earlier);
                    break;
                case 1:
                    Mark(Earlier);
                    if (Survivor == kNone)
                        Survivor = Later;
                    else if (Later > Survivor) {
                        Mark(Survivor);
                        Survivor = Later;
                    } else if (Later < Survivor)
                        Mark(Later);
                    break;
                default:
                    Mark(Cur);
                    break;
                }
            }
        } else {
            Survivor = kNone;
        }
        Prev = Cur;
        WritePrev = Sorting && !Repeat;
    }
    if (Sorting) {
        if (Prev != kNone && WritePrev) Set_SB(Prev, false, false, 1);
        CloseOutput();
        if (A.ShowLevel != 0) ShowSaveProgress();
    }
    return true;
}

template <class U> bool TRun<U>::DeleteRepeatedLines() {
    const int32_t Files = int32_t(A.AFiles.size());
    SetShowCount(10000);
    bool Continuing = false;
    for (int32_t J = 0; J < Files; ++J) {
        LineNumber = FileHeader[size_t(J)] ? 1 : 0;
        if (!Continuing) OpenOutput(J);
        const int64_t From = FileFirst[size_t(J)], To = From + FileLines[size_t(J)];
        for (int64_t I = From; I < To; ++I) {
            if (ShowCount()) return false;
            ++LineNumber;
            const bool Repeated = CList[size_t(I)];
            if (Repeated && Deleting) {
                ++RepeatedRemoved;
                continue;
            }
            if (RemovedAsEmpty(Refs[size_t(I)])) continue;
            const bool NextRepeated = I + 1 < int64_t(CList.size()) && I + 1 < To && CList[size_t(I + 1)];
            Set_SB(Refs[size_t(I)], Repeated, NextRepeated, J + 1);
        }
        Continuing = Continues(J);
        if (!Continuing) {
            CloseOutput();
            if (A.ShowLevel != 0) ShowSaveProgress();
        }
    }
    return true;
}

template <class U> bool TRun<U>::SortRandom_Out() {
    if ((D.TP_RandomMethod == 1 && !D.MTObj) || (D.TP_RandomMethod == 2 && !D.SFMTObj)) Random_Begin();
    OpenOutput(0);
    SetShowCount(100000);
    std::vector<TRef> Entries;
    Entries.swap(BList);
    const int64_t N = int64_t(Entries.size());
    int64_t Taken = 0;
    const int64_t Limit = TextProcessingSizes().RandomPassLimit;
    while (Taken < N) {
        const int64_t M = int64_t(Entries.size()) - 1;
        const int64_t Draws = M < Limit ? M + 1 : int64_t(double(M) * 0.9) + 1;
        for (int64_t K = 0; K < Draws; ++K) {
            int32_t R;
            do {
                R = GetRandomInt(int32_t(M));
            } while (R < 0 || R > M || Entries[size_t(R)] == kNone);
            const TRef Rec = Entries[size_t(R)];
            Entries[size_t(R)] = kNone;
            ++Taken;
            if (*TextOf(Rec) == 0 && A.DeleteEmptyLine)
                ++EmptyRemoved;
            else
                Set_SB(Rec, false, false, 1);
            if (ShowCount()) return false;
        }
        if (Taken >= N) break;
        std::vector<TRef> Rest;
        Rest.reserve(size_t(N - Taken));
        for (TRef E : Entries)
            if (E != kNone) Rest.push_back(E);
        Entries.swap(Rest);
    }
    CloseOutput();
    if (A.ShowLevel != 0) ShowSaveProgress();
    Delay(D.TP_WaitNormal);
    return true;
}

template <class U> void TRun<U>::Do_DRL_Sort() {
    F->ShowWork(IsRandom() ? 500 : IsSorting() ? 300 : 0);
    if (!CalcFileInfos()) return;
    if (!LaterRepetition()) F->ShowInfo(F->InfoLabel, BytesRead, ItemCount + HeadersTaken);
    if (Poll()) return;
    // The permutation starts as the input order; the operations that need record numbers keep the list.
    if (IsSorting() || IsRandom())
        BList.swap(Refs);
    else
        BList = Refs;
    if (IsRandom()) {
        F->ShowWork(510);
        if (!SortRandom_Out()) return;
    } else {
        F->ShowWork(IsSorting() ? 310 : 1);
        if (Poll()) return;
        F->ShowWork(IsSorting() ? 320 : 10);
        if (!ShellSort()) return;
        if (Poll()) return;
        if (!IsSorting()) {
            F->ShowWork(2);
            CList.assign(size_t(ItemCount), false);
            if (Poll()) return;
            F->ShowWork(20);
        } else {
            F->ShowWork(330);
        }
        if (!DeleteRepeatedLines_Write_SB()) return;
        if (Poll()) return;
        if (!IsSorting()) {
            F->ShowWork(30);
            if (!DeleteRepeatedLines()) return;
        }
    }
    const QString Text = ResultText();
    if (IsRandom()) {
        if (D.TP_RepeatNo <= 1) D.TP_FirstResultStr = Text;
        F->ShowResult(D.TP_RepeatNo >= D.TP_RepeatCount && D.TP_RepeatCount > 1 ? D.TP_FirstResultStr : Text);
    } else {
        F->ShowResult(Text);
    }
    if (!LaterRepetition()) F->ShowInfo(F->OutputInfoLabel, OutBytesTotal, OutLines);
    Result = RepeatedRemoved + (A.DeleteEmptyLine ? EmptyRemoved : 0);
    if (IsRandom() && A.Header) Result += HeadersTaken;
}

// ---- encoding change

int CodePageOfTarget(TCharacterCodeType Code) {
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
    QByteArray Out;
    switch (GetCharCodeType(Target)) {
    case 2:
        Out = QByteArray(reinterpret_cast<const char*>(Text.utf16()), Text.size() * 2);
        return Out;
    case 3: {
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
        const int32_t N = int32_t(A.AFiles.size());
        for (int32_t I = 0; I < N; ++I)
            Total += std::max<int64_t>(FileSize64From(A.AFiles[I]), 0);
        bool Continuing = false;
        for (int32_t E = 0; E < N; ++E) {
            const QString& Name = A.AFiles[E];
            const TCharacterCodeType Source =
                E < A.CharCodeNames.size() ? GetCharCodeFrom(A.CharCodeNames[E]) : A.CharCode;
            D.TP_LineErrorFileName = Name;
            if (!CanOpenFile_Msg(Name, IsDoBeep(), F)) throw TInputRefused{};
            if (A.ShowLevel == 2) {
                QString SourceName;
                GetCharCodeName(Source, false, SourceName);
                Work = QStringLiteral("No. %1 / %2  ：  ").arg(E + 1).arg(N) + Name + QStringLiteral(" → ") +
                       TargetName + QStringLiteral("  ：  ");
            }
            if (!Continuing) {
                Out.Open(E < A.BFiles.size() ? A.BFiles[E] : QString());
                Unconverted = 0;
                Write_BOM();
            }
            const bool Ok =
                GetCharCodeType(Source) == 1 ? Convert<char>(Name, Source) : Convert<char16_t>(Name, Source);
            if (!Ok) return false;
            Continuing =
                E < N - 1 && (A.BFiles.size() == 1 || E + 1 >= A.BFiles.size() || A.BFiles[E + 1].isEmpty());
            if (!Continuing) {
                Out.Commit();
                if (Unconverted > 0) UnconvertedCounts().push_back({Out.Name(), Unconverted});
            }
        }
        if (A.ShowLevel == 2) F->ChangeLabel(0);
        QString Lost;
        for (const TUnconvertedCount& C : UnconvertedCounts())
            Lost += (Lost.isEmpty() ? QString() : QStringLiteral(" , ")) + C.FileName +
                    QStringLiteral(" ： ") + Num(C.Count) + QStringLiteral(" 文字");
        if (!Lost.isEmpty()) F->ShowResult(QStringLiteral("「?」に置き換えた文字 → ") + Lost);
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
        TChunkReader<U> Reader(Name, Source, false, A.CharCode);
        std::vector<U> Chunk;
        int32_t Len = 0;
        int64_t Before = Reader.Pos();
        while (Reader.Next(Chunk, Len)) {
            Done += Reader.Pos() - Before;
            Before = Reader.Pos();
            QByteArray Bytes;
            if constexpr (sizeof(U) == 1) {
                const QByteArrayView Raw(Chunk.data(), Len);
                if (Source == A.CharCode || (IsUtf8(Source) && IsUtf8(A.CharCode))) {
                    Bytes = Raw.toByteArray();
                } else {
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
            QCoreApplication::processEvents();
            if (D.TP_Stop) return false;
        }
        return true;
    }
    static bool IsUtf8(TCharacterCodeType C) { return C == ccUTF8 || C == ccUTF8_BOM; }

    const TArgs& A;
    TTP_ProgressForm* F;
    TTextProcessingDatas& D;
    TOutput Out;
    QString Work;
    int64_t Total = 0, Done = 0, Unconverted = 0;
};

long double MemoryOf(const TArgs& A) {
    const int32_t KeySize = A.IsBinaryKey ? GetDataSizeFrom(A.SortType) : 0;
    return GetNeedMemory(A.TotalLineCount, A.TotalFileSize, KeySize, A.SortType == kRandomSortCode,
                         A.ProcessType);
}

} // namespace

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
            CA = 1.1L;
            Bv = 0;
            C = 1.1L;
            DD = 0;
        }
    }
    const long double L = static_cast<long double>(LineCount), S = static_cast<long double>(FileSize);
    const long double B = KeySize;
    return (B * DD + 4 * CA + Bv / 8) * L + 1.03L * S + 4 * C * L / 131072 + 4 * S / 1048576 + 3145728;
}

const std::vector<TUnconvertedCount>& TP_UnconvertedCounts() {
    return UnconvertedCounts();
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
    D.TP_Completed = false;
    int64_t Result = -1;
    TTP_ProgressForm* F = TP_ProgressForm();
    if (!F) return Result;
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
                if (AProcessType == 6) {
                    TChangeCharCodeRun Run(A, F);
                    if (Run.Run()) Result = 0;
                    return;
                }
                const int64_t Available = plat::AvailablePhysicalMemory();
                if (Available >= 0 && MemoryOf(A) > static_cast<long double>(Available))
                    throw std::bad_alloc();
                const bool Wide = GetCharCodeType(ACharCode) == 2 || GetCharCodeType(ACharCode) == 3;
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
                Failed = true;
                Result = -1;
                throw;
            }
        });
    }
    if (D.TP_Stop || Failed) Result = -1;
    D.TP_Completed = !D.TP_Stop && !Failed && Result >= 0;
    if (LastRepetition || D.TP_Stop || Failed) F->Stop();
    return Result;
}
