/*
 * Splits the lines of the inputs into parts, sorts or shuffles each part in memory, writes it as a
 * run file and merges the runs. TextProcessing_Divide picks byte or UTF-16 units and starts
 * TDivideRun::Run, whose halves CreateParts and MergeParts run together or in separate calls by
 * TP_ProcessLevel, so the merge takes its lines from disk. A part may be divided again into child
 * parts, merged by the same Merge. Delete and mark only set a bit per repeated line in the merge;
 * TP_Output then rereads the inputs. Line numbers over all inputs tie records, headers and bits
 * together.
 */
#include "M_TextProcessings_Divide.h"

#include "M_TextProcessings_Memory.h"
#include "M_TextProcessings_Run.h"
#include "TP_ProgressF.h"

#include "foundation/M_Classes.h"
#include "platform/FileWriter.h"
#include "platform/MemoryStatus.h"

#include <QFile>
#include <QFileInfo>

#include <limits>
#include <new>

using namespace tprun;

namespace {

// Bytes of a block of the part buffer and of the run files' write buffers.
constexpr int64_t kBlockSize = 1048576;
// As PartTarget this is a line count no input reaches, so the unit ends with the inputs and not
// with a full part.
constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();

// An empty directory stays empty, so the work file names become relative ones and do not start at
// the root.
QString WithDelimiter(const QString& Dir) {
    return Dir.isEmpty() || Dir.endsWith(u'/') ? Dir : Dir + u'/';
}

// Used for each work file whose content contradicts its headers or its neighbours. The exception
// passes through TextProcessing_Divide, which marks the job as failed and hands it on to
// ReportErrors.
[[noreturn]] void FailDamaged(const QString& Name) {
    throw Exception(Name + QLatin1Char('\n') +
                    QStringLiteral("分割ファイルが壊れています。分割並び替えからやり直してください。"));
}

// A work file written through a buffer of 1 MiB; created readable by the user alone. Numbers are
// written in the machine's order (little-endian on every machine the program runs on).
class TRunWriter {
  public:
    void Open(const QString& Name) {
        Name_ = Name;
        Buffer_.clear();
        Buffer_.reserve(size_t(kBlockSize));
        // A file left from an earlier run goes first: the access mode is given at creation, and a
        // file that already exists would keep its own.
        QFile::remove(Name);
        try {
            File_.Open(Name, plat::FileWriter::Mode::Create, 0600);
        } catch (const EFileError& E) {
            FailWrite(Name, E.WinError);
        }
    }
    void Put(const void* Data, size_t Count) {
        // Flushing before the append keeps the buffer within its reserved size. A single piece
        // larger than the block is still taken whole: the emptied buffer grows for it and is
        // written out at the next flush.
        if (Buffer_.size() + Count > size_t(kBlockSize)) Flush();
        Buffer_.append(static_cast<const char*>(Data), Count);
    }
    // Writes the bytes of V as they lie in memory. Callers name T explicitly because it fixes the
    // width in the file, which OpenRun, Next and LoadInfo read back with the same sizes.
    template <class T> void PutValue(T V) { Put(&V, sizeof V); }
    void Flush() {
        if (Buffer_.empty()) return;
        try {
            File_.Write(Buffer_.data(), int64_t(Buffer_.size()));
        } catch (const EFileError& E) {
            FailWrite(Name_, E.WinError);
        }
        Buffer_.clear();
    }
    // Must be called once the last value is put: there is no flush on destruction, so up to a
    // block of buffered bytes would be missing from the file.
    void Close() {
        Flush();
        try {
            File_.Close();
        } catch (const EFileError& E) {
            FailWrite(Name_, E.WinError);
        }
    }
    // Pushes the file back to its start (the headers written last).
    void Rewrite(int64_t Pos, const void* Data, size_t Count) {
        Flush();
        try {
            const int64_t End = File_.Pos();
            File_.Seek(Pos);
            File_.Write(Data, int64_t(Count));
            File_.Seek(End);
        } catch (const EFileError& E) {
            FailWrite(Name_, E.WinError);
        }
    }

  private:
    QString Name_;
    std::string Buffer_;
    plat::FileWriter File_;
};

// One run file read during a merge: its headers, a buffer that holds whole records, the current one.
template <class U> struct TRunReader {
    QString Name;
    plat::FileReader File;
    // FilePos is the offset of the first byte not yet read into the buffer. Base is the number,
    // over all inputs, of the part's first line, and stays 0 for child runs and random order.
    // Count comes from the header, Taken counts the records handed out, and IndexLimit is the
    // exclusive upper bound for a record's Index.
    int64_t Size = 0, FilePos = 0, Base = 0, Count = 0, Taken = 0, IndexLimit = 0;
    std::unique_ptr<char[]> Buf;
    // The unread bytes are those from BPos up to, not including, BEnd. Cap is the allocated size,
    // which grows when one record does not fit.
    int64_t Cap = 0, BPos = 0, BEnd = 0;
    const U* Rec = nullptr; // nullptr once exhausted
    // The line's offset within its part, also in child runs; -1 in random order, where no index is
    // stored.
    int64_t Index = -1;
    int32_t Units = 0;
};

// CacheSize is the read buffer in bytes for each part run in the final merge, CacheSize2 the one
// for each child run. An empty WorkDir2 puts the child runs into WorkDir.
struct TDivideArgs {
    QString WorkDir, WorkDir2;
    int32_t DivideCount, ChildDivideCount, CacheSize, CacheSize2;
};

// Adds division and merging to TRun, which supplies record storage, comparison, scanning and
// output. The two overrides are PartFull, which ends a unit while lines are being stored, and
// MarkRepeat, which records a repeated line. The using lines are needed because names of a base
// that depends on U are not found by plain lookup.
template <class U> class TDivideRun : public TRun<U> {
    using Base = TRun<U>;
    using Base::A;
    using Base::Bases;
    using Base::BList;
    using Base::Blocks;
    using Base::ChunkTextLen;
    using Base::D;
    using Base::Deleting;
    using Base::Due;
    using Base::EmptyRemoved;
    using Base::F;
    using Base::FieldMode;
    using Base::FileHeader;
    using Base::HeadersTaken;
    using Base::IsRandom;
    using Base::IsSorting;
    using Base::ItemCount;
    using Base::KeySize;
    using Base::KeyUnits;
    using Base::LaterRepetition;
    using Base::LineNumber;
    using Base::MarkMode;
    using Base::OutBytesTotal;
    using Base::OutLines;
    using Base::PartBytes;
    using Base::PartTarget;
    using Base::ReadEnd;
    using Base::Record;
    using Base::Refs;
    using Base::RepeatedRemoved;
    using Base::Scan;
    using Base::SetShowCount;
    using Base::ShowCount;
    using Base::TextOf;
    using typename Base::TRef;
    using typename Base::UString;

  public:
    TDivideRun(const TArgs& A, TTP_ProgressForm* F, const TDivideArgs& V)
        : Base(A, F), V(V), N(V.DivideCount), C(std::max(1, V.ChildDivideCount)) {}

    void Run();

  private:
    // Held by reference, so the caller's arguments must outlive the run.
    const TDivideArgs& V;
    const int32_t N, C;
    int64_t L = 1; // lines of a part (of a child part with a second division)

    // Reading into parts.
    std::vector<int64_t> InfoSize, InfoLines; // "TP_DivideFileInfo.wrk"
    // All four count from 0; the progress window and the messages show them plus 1. LastPart is
    // included in the range.
    int32_t FirstPart = 0, LastPart = 0, Part = 0, Child = 0;
    // RunningIndex is the number of lines in all finished units, counted from the start of the
    // first input. PartBase and UnitStart are its values when the current part and the current
    // unit began, and PartLines counts the lines of the part's finished units.
    int64_t RunningIndex = 0, PartBase = 0, UnitStart = 0, PartLines = 0;
    bool Failed = false;

    // The merge.
    TBitBoolList64 Bits;
    // One bit per merged line, indexed by the line's number over all inputs.
    int64_t BitCount = 0;
    std::vector<TRunReader<U>> Runs;
    std::vector<int32_t> Node;
    int32_t Leaves = 1;

    // The bytes before a record's units in a run file: a 4-byte length, preceded by an 8-byte line
    // index unless the order is random. Do_TP_Divide, the raw copy in Merge and Next must agree on
    // this layout.
    int64_t RecordHeaderBytes() const { return IsRandom() ? 4 : 12; }
    // Process types 3, 4 and 5 are read as delimited text in any case. For the others it takes
    // both the quote option and an entry saying that this input has quoted line ends; an input
    // without an entry counts as having none.
    bool IsCsv(int32_t I) const {
        return (A.UseDblQuart && size_t(I) < A.HasQuotedLineEnds.size() && A.HasQuotedLineEnds[size_t(I)]) ||
               A.ProcessType == 3 || A.ProcessType == 4 || A.ProcessType == 5;
    }
    QString PartName(int32_t I) const { return DividedRunFileName(V.WorkDir, I); }
    QString ChildName(int32_t I) const {
        return ChildRunFileName(V.WorkDir2.isEmpty() ? V.WorkDir : V.WorkDir2, I);
    }
    // Must follow the last growth of the blocks and come before Record is used, because a vector
    // that grows may move its data and leave the old pointer dangling.
    void SetBases() {
        Bases.resize(Blocks.size());
        for (size_t B = 0; B < Blocks.size(); ++B)
            Bases[B] = Blocks[B].data();
    }
    // Estimates the need of one unit from L lines and the average unit size, for example 8 GB in 4
    // parts of 2 children gives 1 GB of text. A negative reading means the free memory is unknown,
    // and the check is skipped. The bad_alloc thrown here ends in the message that asks for a
    // larger number of divisions.
    void CheckMemory() {
        const int64_t Available = plat::AvailablePhysicalMemory();
        if (Available < 0) return;
        const int64_t Units = int64_t(N) * C;
        const long double Need = GetNeedMemory(L, A.TotalFileSize / std::max<int64_t>(Units, 1), KeySize,
                                               IsRandom(), A.ProcessType);
        if (Need > static_cast<long double>(Available)) throw std::bad_alloc();
    }

    // ---- making the run files
    bool CreateParts();
    void LoadInfo();
    void SaveInfo();
    bool FindStart(int32_t& File, int64_t& Offset);
    void ReadHeader();
    void BeginPart(int32_t P);
    void BeginUnit();
    void PartFull() override { FinishUnit(); }
    void FinishUnit();
    bool Do_TP_Divide(const QString& Name, bool IsChild);
    void ShowCreateProgress();

    // ---- the merge
    bool MergeParts();
    bool Merge(const QStringList& Names, bool ChildMerge, const QString& Target);
    void OpenRun(TRunReader<U>& R, const QString& Name, bool HasBase, int64_t Cache);
    void Ensure(TRunReader<U>& R, int64_t Bytes);
    void Next(TRunReader<U>& R);
    // An index of -1 stands for an empty leaf and a null Rec for an exhausted run; either loses to
    // a run that still has a record. Two dead sides give -1.
    int32_t Winner(int32_t A1, int32_t A2) const {
        const bool Alive1 = A1 >= 0 && Runs[size_t(A1)].Rec, Alive2 = A2 >= 0 && Runs[size_t(A2)].Rec;
        if (!Alive1) return Alive2 ? A2 : -1;
        if (!Alive2) return A1;
        return this->Ordered(false, Runs[size_t(A1)].Rec, Runs[size_t(A2)].Rec) ? A1 : A2;
    }
    void BuildTree();
    void Replay(int32_t W);
    // Key is a line number over all inputs, the Base + Index that Merge passes to ScanTake. One
    // outside the bit list can only come from run files that do not belong together.
    void MarkRepeat(int64_t Key) override {
        if (Key < 0 || Key >= BitCount) FailDamaged(PartName(0));
        Bits.Set_Item(Key, true);
    }
    void SetBits(int64_t Count);
    bool TP_Output();
    void ShowMergeProgress(int64_t Done, int64_t Total);
};

template <class U> void TDivideRun<U>::LoadInfo() {
    InfoSize.assign(size_t(N), -1);
    InfoLines.assign(size_t(N), -1);
    const QString Name = DivideFileInfoName(V.WorkDir);
    // A whole run starts afresh, as does a divided sort from the first part.
    if (D.TP_ProcessLevel != 1 || !QFile::exists(Name)) return;
    const QByteArray Bytes = plat::FileReader::ReadAll(Name);
    // Each part takes two 8-byte numbers, so 4 parts make 64 bytes. Another size, as after a
    // change of the number of parts, does no harm when starting at the first part, since no
    // earlier sizes are needed; a later start depends on them and fails.
    if (Bytes.size() != qsizetype(N) * 16) {
        if (FirstPart == 0) return;
        FailDamaged(Name);
    }
    for (int32_t I = 0; I < N; ++I) {
        int64_t S, Ln;
        std::memcpy(&S, Bytes.constData() + I * 16, 8);
        std::memcpy(&Ln, Bytes.constData() + I * 16 + 8, 8);
        // -1 marks a part not yet sorted. Size and line count are recorded together, so one
        // without the other is rejected.
        if (S < -1 || Ln < -1 || (S < 0) != (Ln < 0)) FailDamaged(Name);
        InfoSize[size_t(I)] = S;
        InfoLines[size_t(I)] = Ln;
    }
}

template <class U> void TDivideRun<U>::SaveInfo() {
    TRunWriter W;
    W.Open(DivideFileInfoName(V.WorkDir));
    for (int32_t I = 0; I < N; ++I) {
        W.PutValue<int64_t>(InfoSize[size_t(I)]);
        W.PutValue<int64_t>(InfoLines[size_t(I)]);
    }
    W.Close();
}

// The input and the offset in its text where part FirstPart begins, from the recorded sizes of the
// parts before it; false (after a message) when they are not all recorded.
template <class U> bool TDivideRun<U>::FindStart(int32_t& File, int64_t& Offset) {
    File = 0;
    Offset = 0;
    RunningIndex = 0;
    if (FirstPart == 0) return true;
    int64_t Bytes = 0;
    for (int32_t I = 0; I < FirstPart; ++I) {
        // The start of a part is the sum of all sizes before it, so a single unrecorded part
        // leaves it unknown.
        if (InfoSize[size_t(I)] < 0) {
            MessageDlgCenterPos(QStringLiteral("分割ファイル No. ") + QString::number(I + 1) +
                                    QStringLiteral(" の分割並び替えがまだ実行されていません。\n"
                                                   "分割ファイルは番号順に分割並び替えを実行してください。"),
                                mtInformation, mbOKOnly, mbOK, F);
            return false;
        }
        Bytes += InfoSize[size_t(I)];
        RunningIndex += InfoLines[size_t(I)];
    }
    const int32_t Files = int32_t(A.AFiles.size());
    for (int32_t I = 0; I < Files; ++I) {
        TChunkReader<U> R(A.AFiles[I], A.CharCode, false, A.CharCode);
        const int64_t Text = R.TextSize();
        // Walks the byte total through the inputs. With parts of 600 and 500 bytes before the
        // start and inputs of 800 and 900, 1100 passes the first input and leaves offset 300 in
        // the second. A total that ends exactly at an input's end moves on to offset 0 of the
        // next, except in the last input, where it means that no text is left.
        if (Bytes < Text || (Bytes == Text && I == Files - 1)) {
            File = I;
            Offset = Bytes;
            return true;
        }
        Bytes -= Text;
    }
    FailDamaged(DivideFileInfoName(V.WorkDir));
}

// The header of a run that does not read the first line of the first input: that line.
template <class U> void TDivideRun<U>::ReadHeader() {
    // Reads just the first chunk of the first input.
    if (!A.Header || A.AFiles.isEmpty()) return;
    TChunkReader<U> R(A.AFiles[0], A.CharCode, IsCsv(0), A.CharCode);
    std::vector<U> Chunk;
    int32_t Len = 0;
    if (!R.Next(Chunk, Len)) return;
    const int64_t Target = PartTarget;
    // The chunk is stored only for the header line that StoreChunk picks out, so PartTarget is put
    // out of action meanwhile and the stored records are dropped afterwards. Otherwise they would
    // be counted among the first part's lines.
    PartTarget = -1;
    bool First = true;
    this->StoreChunk(0, Chunk.data(), Len, IsCsv(0), First);
    PartTarget = Target;
    Refs.clear();
    Blocks.clear();
    HeadersTaken = 0;
}

template <class U> void TDivideRun<U>::BeginPart(int32_t P) {
    Part = P;
    Child = 0;
    // Relies on RunningIndex standing at the end of the part before; FindStart sets it for the
    // first part of a range and FinishUnit advances it after that.
    PartBase = RunningIndex;
    PartBytes = 0;
    PartLines = 0;
    BeginUnit();
}

template <class U> void TDivideRun<U>::BeginUnit() {
    UnitStart = RunningIndex;
    // The very last part (child) takes every line that is left.
    PartTarget = Part == N - 1 && Child == C - 1 ? kNoLimit : L;
    CheckMemory();
    F->ShowWorkA(Part + 1, N, Child + 1, C, IsRandom() ? 300 : 200);
}

template <class U> void TDivideRun<U>::FinishUnit() {
    const bool HasChildren = C > 1;
    if (!Do_TP_Divide(HasChildren ? ChildName(Child) : PartName(Part), HasChildren)) {
        Failed = true;
        ReadEnd = true;
        return;
    }
    // Must advance before BeginUnit or BeginPart, which take it as the first line number of the
    // next unit.
    RunningIndex += int64_t(Refs.size());
    PartLines += int64_t(Refs.size());
    Refs.clear();
    BList.clear();
    // The records of the next part begin in the last block at the earliest.
    for (size_t B = 0; B + 1 < Blocks.size(); ++B)
        std::vector<U>().swap(Blocks[B]);
    // Freed blocks keep their places in the list, so the last block keeps its number for the lines
    // still being stored into it.
    if (HasChildren) {
        if (Child < C - 1) {
            ++Child;
            BeginUnit();
            return;
        }
        F->ChangeLabel(3);
        F->ShowWorkAB(Part + 1, N, 410);
        QStringList Names;
        for (int32_t I = 0; I < C; ++I)
            Names << ChildName(I);
        // Merge writes PartBase into the part's header, so this has to come before BeginPart moves
        // it on.
        if (!Merge(Names, true, PartName(Part))) {
            Failed = true;
            ReadEnd = true;
            return;
        }
        if (Part < LastPart) F->ChangeLabel(4);
        // The child run files go once their merge succeeded.
        for (const QString& Name : Names)
            QFile::remove(Name);
    }
    // Recorded only after the part's run file is complete, so an entry in the info file stands for
    // a part that can be merged.
    InfoSize[size_t(Part)] = PartBytes;
    InfoLines[size_t(Part)] = PartLines;
    // In a divided sort of a range the rest of the input belongs to later parts, and ReadEnd stops
    // the reading here.
    if (Part >= LastPart) {
        ReadEnd = true;
        return;
    }
    BeginPart(Part + 1);
}

// Sorts the records of the current part (child part) and writes them as run file Name.
template <class U> bool TDivideRun<U>::Do_TP_Divide(const QString& Name, bool IsChild) {
    const int64_t Count = int64_t(Refs.size());
    SetBases();
    TRunWriter W;
    W.Open(Name);
    // A part run starts with its base line number and its record count, a child run with the count
    // alone, since its indexes already refer to the part. Random runs have no base either. OpenRun
    // expects 16 or 8 bytes accordingly.
    if (!IsRandom() && !IsChild) W.PutValue<int64_t>(PartBase);
    W.PutValue<int64_t>(Count);
    // The sort works on a copy. Refs has to stay in input order, because the line index of each
    // record is looked up in it below.
    BList = Refs;
    auto Put = [&](TRef R, int64_t Index) {
        const U* Rec = Record(R);
        const int32_t Units = int32_t(this->RecordUnits(Rec));
        if (Index >= 0) W.PutValue<int64_t>(Index);
        W.PutValue<int32_t>(Units);
        W.Put(Rec, size_t(Units) * sizeof(U));
    };
    if (IsRandom()) {
        F->ShowWorkA(Part + 1, N, Child + 1, C, 310);
        SetShowCount(100000);
        if (!this->DrawRandom(BList, [&](TRef R) { Put(R, -1); })) return false;
    } else {
        F->ShowWorkA(Part + 1, N, Child + 1, C, 210);
        if (!this->ShellSort()) return false;
        F->ShowWorkA(Part + 1, N, Child + 1, C, 220);
        // Records lie in input order, so a record's place among them is its line's offset in the unit.
        const int64_t First = UnitStart - PartBase;
        for (TRef R : BList)
            Put(R, First + (std::lower_bound(Refs.begin(), Refs.end(), R) - Refs.begin()));
    }
    W.Close();
    if (A.ShowLevel == 2) Delay(D.TP_WaitNormal);
    return true;
}

template <class U> void TDivideRun<U>::ShowCreateProgress() {
    if (A.ShowLevel != 2) {
        F->ShowResult(QString());
        return;
    }
    if (!Due()) return;
    const int64_t Done = RunningIndex + int64_t(Refs.size());
    F->ShowResult(QString::number(PercentUp(Done, A.TotalLineCount)) + QStringLiteral(" ％  ：  ") +
                  Num(Done) + QStringLiteral(" / ") + Num(A.TotalLineCount) + QStringLiteral(" 行  ：  ") +
                  Num(KBUp(PartBytes)) + QStringLiteral(" KB"));
}

template <class U> bool TDivideRun<U>::CreateParts() {
    const int32_t Level = D.TP_ProcessLevel;
    // A range that begins beyond the last part is treated as a stop, so the job ends without a
    // result.
    if (Level == 1 && N < D.TP_DivideProcessNoFrom) {
        D.TP_Stop = true;
        return false;
    }
    FirstPart = 0;
    LastPart = N - 1;
    if (Level == 1) {
        // The range is given from 1 and both ends are included: 3 to 5 of 10 parts becomes
        // FirstPart 2 and LastPart 4. A start below 1 counts as 1, a negative end means up to the
        // last part, and an end beyond N is cut to N.
        FirstPart = std::max(1, D.TP_DivideProcessNoFrom) - 1;
        if (D.TP_DivideProcessNoTo >= 0) LastPart = std::min(N, D.TP_DivideProcessNoTo) - 1;
        if (LastPart < FirstPart) return false;
    }
    // The order matters: LoadInfo needs FirstPart, FindStart sums the loaded sizes and sets
    // RunningIndex, and BeginPart takes its base from that.
    LoadInfo();
    int32_t StartFile = 0;
    int64_t StartOffset = 0;
    if (!FindStart(StartFile, StartOffset)) return false;
    const int32_t Files = int32_t(A.AFiles.size());
    FileHeader.assign(size_t(Files), 0);
    // A range from the first part meets the header line while reading; a later start never passes
    // it, so it is fetched separately.
    if (FirstPart > 0) ReadHeader();
    BeginPart(FirstPart);
    SetShowCount(1);
    std::vector<U> Chunk;
    for (int32_t I = StartFile; I < Files && !ReadEnd; ++I) {
        const QString& Name = A.AFiles[I];
        D.TP_LineErrorFileName = Name;
        if (!CanOpenFile_Msg(Name, IsDoBeep(), F)) throw TInputRefused{};
        const bool Csv = IsCsv(I);
        TChunkReader<U> Reader(Name, A.CharCode, Csv, A.CharCode);
        bool FirstLine = true;
        // Starting inside an input means its first line went to an earlier part, so the line at
        // the offset must not be taken for a header. At offset 0 the input has not been touched
        // and FirstLine stays true.
        if (I == StartFile && StartOffset > 0) {
            Reader.SeekText(StartOffset);
            FirstLine = false;
        }
        int32_t Len = 0;
        while (!ReadEnd && Reader.Next(Chunk, Len)) {
            // The recorded part sizes later serve as offsets into the input text in FindStart, so
            // the units the reader reports as added are left out.
            ChunkTextLen = Len - Reader.Added();
            this->StoreChunk(I, Chunk.data(), Len, Csv, FirstLine);
            if (Failed || ShowCount()) return false;
            ShowCreateProgress();
        }
    }
    // The part read last takes what is left; the parts after it get empty run files.
    while (!ReadEnd) {
        // With 5 lines in 4 parts, L is 2: the first two parts fill up, the third is finished here
        // with 1 line and the fourth with none. The merge requires a file for every part, even an
        // empty one.
        FinishUnit();
        if (Failed || ShowCount()) return false;
    }
    if (Failed || D.TP_Stop) return false;
    if (A.ShowLevel == 2) Delay(D.TP_WaitNormal);
    // Reached only when every part of the range is done, so a stop or an error leaves the former
    // info file in place.
    SaveInfo();
    PartTarget = -1;
    // The merge needs none of the part's memory.
    std::vector<TRef>().swap(Refs);
    std::vector<TRef>().swap(BList);
    std::vector<std::vector<U>>().swap(Blocks);
    Bases.clear();
    Bases.shrink_to_fit();
    plat::ReturnFreedMemory();
    return true;
}

// ---- the merge

template <class U>
void TDivideRun<U>::OpenRun(TRunReader<U>& R, const QString& Name, bool HasBase, int64_t Cache) {
    R.Name = Name;
    R.File.Open(Name);
    R.Size = R.File.Size();
    const int64_t Head = HasBase ? 16 : 8;
    if (R.Size < Head) FailDamaged(Name);
    int64_t Values[2] = {0, 0};
    if (R.File.Read(Values, Head) != Head) FailDamaged(Name);
    R.Base = HasBase ? Values[0] : 0;
    R.Count = HasBase ? Values[1] : Values[0];
    // The smallest size a record can have. Dividing the file size by it bounds Count without a
    // multiplication that could overflow: 984 bytes after the header and 14 bytes per record allow
    // at most 70 records.
    const int64_t Least = RecordHeaderBytes() + int64_t(KeyUnits + 2) * int64_t(sizeof(U));
    if ((R.Base < 0) || (R.Count < 0) || (R.Count > (R.Size - Head) / Least)) FailDamaged(Name);
    R.FilePos = Head;
    // At least 16 bytes, so that the record header of 4 or 12 bytes fits even with a cache size of
    // zero or less.
    R.Cap = std::max<int64_t>(Cache, 16);
    R.Buf.reset(new char[size_t(R.Cap)]);
    R.BPos = R.BEnd = 0;
    R.Taken = 0;
    R.Rec = nullptr;
}

// Makes Bytes bytes from the buffer position readable, refilling (and growing) the buffer.
template <class U> void TDivideRun<U>::Ensure(TRunReader<U>& R, int64_t Bytes) {
    if (R.BEnd - R.BPos >= Bytes) return;
    // The scan may still compare against the previous record in this buffer. KeepPrev has to
    // secure it before the bytes are moved or the buffer is replaced.
    if (Scan.Prev && reinterpret_cast<const char*>(Scan.Prev) >= R.Buf.get() &&
        reinterpret_cast<const char*>(Scan.Prev) < R.Buf.get() + R.Cap)
        this->KeepPrev();
    // With Cap 1000, BPos 950, BEnd 1000 and a request for 200 bytes, the 50 unread bytes move to
    // the front and up to 950 more are read behind them. All earlier pointers into the buffer, Rec
    // included, are void after this.
    const int64_t Kept = R.BEnd - R.BPos;
    if (R.Cap < Bytes) {
        // A record larger than the cache: the buffer grows to hold it whole.
        std::unique_ptr<char[]> Bigger(new char[size_t(Bytes)]);
        std::memcpy(Bigger.get(), R.Buf.get() + R.BPos, size_t(Kept));
        R.Buf = std::move(Bigger);
        R.Cap = Bytes;
    } else if (Kept > 0) {
        std::memmove(R.Buf.get(), R.Buf.get() + R.BPos, size_t(Kept));
    }
    R.BPos = 0;
    R.BEnd = Kept;
    // Reads as much as fits and not just the missing bytes, so the file is touched about once per
    // buffer filling.
    const int64_t Want = std::min(R.Cap - R.BEnd, R.Size - R.FilePos);
    if (Want > 0) {
        R.File.Seek(R.FilePos);
        if (R.File.Read(R.Buf.get() + R.BEnd, Want) != Want) FailDamaged(R.Name);
        R.FilePos += Want;
        R.BEnd += Want;
    }
    if (R.BEnd < Bytes) FailDamaged(R.Name);
}

// Moves run R to its next record (Rec nullptr once every record was taken).
template <class U> void TDivideRun<U>::Next(TRunReader<U>& R) {
    if (R.Taken >= R.Count) {
        R.Rec = nullptr;
        R.Index = -1;
        return;
    }
    const int64_t Head = RecordHeaderBytes();
    Ensure(R, Head);
    const char* P = R.Buf.get() + R.BPos;
    int64_t Index = -1;
    int32_t Units = 0;
    if (!IsRandom()) {
        std::memcpy(&Index, P, 8);
        P += 8;
    }
    std::memcpy(&Units, P, 4);
    // The bytes of the run behind this record's header, in the file and in the buffer. A length
    // beyond that is rejected before Ensure, which would otherwise allocate a buffer of that
    // length.
    const int64_t Left = R.Size - R.FilePos + (R.BEnd - R.BPos) - Head;
    if (Units < KeyUnits + 2 || int64_t(Units) * int64_t(sizeof(U)) > Left ||
        (!IsRandom() && (Index < 0 || Index >= R.IndexLimit)))
        FailDamaged(R.Name);
    Ensure(R, Head + int64_t(Units) * int64_t(sizeof(U)));
    // Taken only after the second Ensure, which may have moved the record; P is no longer valid
    // here. In UTF-16 runs the record headers and the units are of even size, so the record stays
    // aligned for char16_t.
    const U* Rec = reinterpret_cast<const U*>(R.Buf.get() + R.BPos + Head);
    // The comparisons read the key up to its NUL: a record must end as the line store ends them.
    if (Rec[Units - 1] != (FieldMode ? U(0x7F) : U(0))) FailDamaged(R.Name);
    // In field mode the closing unit is not a NUL, so one is required within the text as well; a
    // search for it would otherwise run past the record.
    if (FieldMode && std::find(Rec + KeyUnits + 1, Rec + Units, U(0)) == Rec + Units) FailDamaged(R.Name);
    R.BPos += Head + int64_t(Units) * int64_t(sizeof(U));
    R.Rec = Rec;
    R.Index = Index;
    R.Units = Units;
    ++R.Taken;
}

// Builds a winner tree: the runs sit at Node[Leaves + I], each inner node holds the better of its
// two children, and Node[1] names the run with the next record. Leaves is rounded up to a power of
// two: 5 runs give 8 leaves, and nodes 13 to 15 stay -1.
template <class U> void TDivideRun<U>::BuildTree() {
    Leaves = 1;
    while (Leaves < int32_t(Runs.size()))
        Leaves *= 2;
    Node.assign(size_t(2 * Leaves), -1);
    for (int32_t I = 0; I < int32_t(Runs.size()); ++I)
        Node[size_t(Leaves + I)] = I;
    for (int32_t K = Leaves - 1; K >= 1; --K)
        Node[size_t(K)] = Winner(Node[size_t(2 * K)], Node[size_t(2 * K + 1)]);
}

// After run W moved on: the path from its leaf to the root is decided again.
template <class U> void TDivideRun<U>::Replay(int32_t W) {
    int32_t K = Leaves + W;
    int32_t Path = Runs[size_t(W)].Rec ? W : -1;
    while (K > 1) {
        // K ^ 1 is the other child of the same parent. With 8 leaves, run 4 climbs from node 12
        // over 6 and 3 to 1, so choosing the next record takes 3 decisions. A leaf keeps its run
        // number after the run is exhausted, so the sibling's Rec is tested too.
        const int32_t Sibling = Node[size_t(K ^ 1)];
        const bool PathAlive = Path >= 0, SiblingAlive = Sibling >= 0 && Runs[size_t(Sibling)].Rec;
        int32_t Up;
        if (!PathAlive)
            Up = SiblingAlive ? Sibling : -1;
        else if (!SiblingAlive)
            Up = Path;
        else
            Up = this->Ordered(false, Runs[size_t(Path)].Rec, Runs[size_t(Sibling)].Rec) ? Path : Sibling;
        K >>= 1;
        Node[size_t(K)] = Up;
        Path = Up;
    }
}

template <class U> void TDivideRun<U>::ShowMergeProgress(int64_t Done, int64_t Total) {
    if (IsSorting() || IsRandom())
        this->ShowSaveProgress();
    else
        F->ShowResult(QString::number(PercentUp(Done, Total)) + QStringLiteral(" ％  ：  ") + Num(Done) +
                      QStringLiteral(" / ") + Num(Total) + QStringLiteral(" 行"));
}

template <class U> void TDivideRun<U>::SetBits(int64_t Count) {
    F->ChangeLabel(11);
    Bits.Clear();
    Bits.AddA();
    // Progress is shown only from 50,000,000 lines on, after each full million.
    const bool Show = Count > 49999999 && A.ShowLevel != 0;
    for (int64_t I = 0; I < Count; ++I) {
        Bits.Add(false);
        if (Show && (I + 1) % 1000000 == 0) {
            F->ShowResult(Num(I + 1) + QStringLiteral(" / ") + Num(Count));
            QCoreApplication::processEvents();
        }
    }
    if (Show) {
        F->ShowResult(Num(Count) + QStringLiteral(" / ") + Num(Count));
        Delay(D.TP_WaitLong);
    }
    BitCount = Count;
}

// Merges the run files Names: the child runs of one part into the part's run file Target, or the
// part runs into the output (sorting) or into the repeat bits (delete and mark).
template <class U>
bool TDivideRun<U>::Merge(const QStringList& Names, bool ChildMerge, const QString& Target) {
    // True for delete and mark in the final merge: no output is opened, and the scan reports
    // repeated lines to MarkRepeat. A child merge is never bitwise, as it only copies records into
    // a larger run.
    const bool Bitwise = !ChildMerge && !IsSorting() && !IsRandom();
    if (Bitwise) F->ChangeLabel(10);
    Runs.clear();
    Runs.resize(size_t(Names.size()));
    const int64_t Cache = ChildMerge ? V.CacheSize2 : V.CacheSize;
    int64_t Total = 0;
    for (qsizetype I = 0; I < Names.size(); ++I) {
        TRunReader<U>& R = Runs[size_t(I)];
        try {
            OpenRun(R, Names[I], !ChildMerge && !IsRandom(), Cache);
        } catch (const EFileError&) {
            FailDamaged(Names[I]);
        }
        // Part runs follow each other: each starts where the lines of the ones before end.
        if (!ChildMerge && !IsRandom() && R.Base != Total) FailDamaged(Names[I]);
        Total += R.Count;
    }
    for (TRunReader<U>& R : Runs)
        R.IndexLimit = ChildMerge ? Total : R.Count;
    if (Bitwise) SetBits(Total);
    F->ShowResult(ChildMerge ? QStringLiteral("すべての２次分割ファイルから情報を一部読み込んでいます...")
                             : QStringLiteral("すべての分割ファイルから情報を一部読み込んでいます..."));
    QCoreApplication::processEvents();
    for (TRunReader<U>& R : Runs)
        Next(R);
    if (Bitwise) F->ChangeLabel(12);
    // The reading is done: the window tells the merge's progress from here, also after a stop.
    ShowMergeProgress(0, Total);

    TRunWriter W;
    if (ChildMerge) {
        W.Open(Target);
        if (!IsRandom()) W.PutValue<int64_t>(PartBase);
        W.PutValue<int64_t>(Total);
    } else if (!Bitwise) {
        this->OpenOutput(0);
    }
    auto CopyRaw = [&](const TRunReader<U>& R) {
        if (!IsRandom()) W.PutValue<int64_t>(R.Index);
        W.PutValue<int32_t>(R.Units);
        W.Put(R.Rec, size_t(R.Units) * sizeof(U));
    };
    SetShowCount(10000);
    int64_t Done = 0;
    if (IsRandom()) {
        // A merge on its own has made no random draws before, so the generator object of methods 1
        // and 2 may not exist yet.
        if ((D.TP_RandomMethod == 1 && !D.MTObj) || (D.TP_RandomMethod == 2 && !D.SFMTObj)) Random_Begin();
        const int32_t Last = int32_t(Runs.size()) - 1;
        for (; Done < Total; ++Done) {
            int32_t R;
            // Draws again when the number is out of range or the run is exhausted. The loop can
            // end because Done < Total means that some run still has a record.
            do {
                R = GetRandomInt(Last);
            } while (R < 0 || R > Last || !Runs[size_t(R)].Rec);
            TRunReader<U>& Run = Runs[size_t(R)];
            if (ChildMerge)
                CopyRaw(Run);
            else if (Run.Rec[KeyUnits + 1] == 0 && A.DeleteEmptyLine)
                ++EmptyRemoved;
            else
                this->Set_SB(Run.Rec, false, false, 1);
            Next(Run);
            if (ShowCount()) {
                ShowMergeProgress(Done, Total);
                return false;
            }
            if (A.ShowLevel != 0 && Done % 10000 == 0) ShowMergeProgress(Done, Total);
        }
    } else {
        BuildTree();
        // Starts without a previous record, so none is left over from an earlier scan.
        Scan = {};
        for (; Done < Total; ++Done) {
            if (ShowCount()) {
                ShowMergeProgress(Done, Total);
                return false;
            }
            if (A.ShowLevel != 0 && Due()) ShowMergeProgress(Done, Total);
            const int32_t Win = Node[1];
            // Cannot occur while the counts add up to Total; it guards the access to Runs below.
            if (Win < 0) FailDamaged(Names.value(0));
            // The record lies in the run's buffer, so it must be copied or scanned before Next,
            // which may refill that buffer. Replay comes last because it compares the run's new
            // record.
            TRunReader<U>& Run = Runs[size_t(Win)];
            if (ChildMerge)
                CopyRaw(Run);
            else
                this->ScanTake(Run.Rec, Run.Base + Run.Index);
            Next(Run);
            Replay(Win);
        }
        // The last scanned record may still lie in a run's buffer, so the scan is closed before
        // Runs is cleared.
        if (!ChildMerge) this->ScanEnd();
    }
    // Records beyond the counts the headers give: the file is not what its headers say.
    for (const TRunReader<U>& R : Runs)
        if (R.Size - R.FilePos + (R.BEnd - R.BPos) != 0) FailDamaged(R.Name);
    Runs.clear();
    if (ChildMerge) {
        // Closes the part's run before FinishUnit deletes the child runs it was made from.
        W.Close();
    } else if (!Bitwise) {
        this->CloseOutput();
    }
    if (A.ShowLevel != 0) {
        ShowMergeProgress(Total, Total);
        Delay(Bitwise ? D.TP_WaitNormal : D.TP_WaitLong);
    }
    return true;
}

// Checks that all N run files exist before opening one, so a missing part gives a message and
// leaves the output untouched. Sorting and random order are finished by Merge; delete and mark
// need the second pass in TP_Output.
template <class U> bool TDivideRun<U>::MergeParts() {
    QStringList Names;
    int32_t Missing = 0;
    for (int32_t I = 0; I < N; ++I) {
        Names << PartName(I);
        if (!QFile::exists(Names.last())) ++Missing;
    }
    if (Missing > 0) {
        if (D.TP_ProcessLevel == 2)
            MessageDlgCenterPos(QStringLiteral("統合処理　分割数：") + QString::number(N) +
                                    QLatin1Char('\n') + QStringLiteral("分割並び替え") +
                                    QStringLiteral("を実行した分割ファイルが") + QString::number(Missing) +
                                    QStringLiteral("個足りません。"),
                                mtInformation, mbOKOnly, mbOK, F->parentWidget() ? F->parentWidget() : F);
        else
            MessageDlgCenterPos(Names.value(0).section(u'/', 0, -2) + QLatin1Char('\n') +
                                    QString::number(Missing) +
                                    QStringLiteral("個の分割ファイルが見つかりません。"),
                                mtInformation, mbOKOnly, mbOK, F);
        return false;
    }
    if (D.TP_ProcessLevel == 2) {
        // A merge-only run has not read the inputs: the header is the first line of the first input.
        FileHeader.assign(size_t(A.AFiles.size()), 0);
        ReadHeader();
    }
    F->ChangeLabel(0);
    const bool Bitwise = !IsSorting() && !IsRandom();
    F->ShowWork(Bitwise ? 220 : 410);
    if (!Merge(Names, false, QString())) return false;
    if (Bitwise) {
        F->ShowWork(240);
        if (!TP_Output()) return false;
    }
    return true;
}

// Delete and mark: the inputs read again in order, each line written or not by its repeat bit.
template <class U> bool TDivideRun<U>::TP_Output() {
    OutLines = 0;
    OutBytesTotal = 0;
    const int64_t SavedTarget = PartTarget;
    // The lines are only passed through chunk by chunk here, so no part may be ended while they
    // are stored.
    PartTarget = -1;
    ItemCount = BitCount;
    const int32_t Files = int32_t(A.AFiles.size());
    FileHeader.assign(size_t(Files), 0);
    SetShowCount(1);
    std::vector<U> Chunk;
    UString Pending;
    int64_t I = 0;
    bool Continuing = false;
    for (int32_t J = 0; J < Files; ++J) {
        const QString& Name = A.AFiles[J];
        D.TP_LineErrorFileName = Name;
        if (!CanOpenFile_Msg(Name, IsDoBeep(), F)) throw TInputRefused{};
        const bool Csv = IsCsv(J);
        TChunkReader<U> Reader(Name, A.CharCode, Csv, A.CharCode);
        // Several inputs may share one output, which then stays open from one input to the next.
        if (!Continuing) this->OpenOutput(J);
        bool FirstLine = true, FirstChunk = true, HasPending = false, PendingRepeated = false;
        int32_t Len = 0;
        while (Reader.Next(Chunk, Len)) {
            Refs.clear();
            Blocks.clear();
            this->StoreChunk(J, Chunk.data(), Len, Csv, FirstLine);
            SetBases();
            if (FirstChunk) {
                LineNumber = FileHeader[size_t(J)] ? 1 : 0;
                FirstChunk = false;
            }
            for (TRef R : Refs) {
                // More lines than were merged: an input changed after its divided sort.
                if (I >= BitCount)
                    throw Exception(Name + QLatin1Char('\n') +
                                    QStringLiteral("対象ファイルが分割並び替えの後で変更されています。"));
                const bool Repeated = Bits.Get_Item(I);
                // A line is written one step late, because Set_SB also takes the repeat bit of the
                // line after it. LineNumber is raised only after this call, so it still has the
                // number of the line being written.
                if (HasPending) {
                    this->Set_SB(Pending.data(), PendingRepeated, Repeated, J + 1);
                    HasPending = false;
                }
                ++LineNumber;
                ++I;
                if (Repeated && Deleting) {
                    ++RepeatedRemoved;
                    continue;
                }
                if (this->RemovedAsEmpty(R)) continue;
                // Copied, because the next line may come with the next chunk, when the blocks
                // holding this record are already cleared.
                Pending.assign(Record(R), size_t(this->RecordUnits(Record(R))));
                PendingRepeated = Repeated;
                HasPending = true;
            }
            if (ShowCount()) return false;
            if (A.ShowLevel == 2) this->ShowSaveProgress();
        }
        // The last line of an input has no successor within it, so the following repeat bit is
        // given as false.
        if (HasPending) this->Set_SB(Pending.data(), PendingRepeated, false, J + 1);
        Continuing = this->Continues(J);
        if (!Continuing) {
            this->CloseOutput();
            if (A.ShowLevel != 0) this->ShowSaveProgress();
        }
    }
    // Fewer lines than were merged also mean that the inputs have changed since the parts were
    // made.
    if (I != BitCount)
        throw Exception(A.AFiles.value(0) + QLatin1Char('\n') +
                        QStringLiteral("対象ファイルが分割並び替えの後で変更されています。"));
    PartTarget = SavedTarget;
    return true;
}

template <class U> void TDivideRun<U>::Run() {
    const int64_t Units = int64_t(N) * C;
    // Rounded up, so all units but the last fill evenly: 10 lines in 3 units give L = 4 and units
    // of 4, 4 and 2 lines. The minimum of 1 keeps a unit from having no room.
    L = std::max<int64_t>(1, (A.TotalLineCount + Units - 1) / Units);
    const int32_t Level = D.TP_ProcessLevel;
    if (Level == 0 || Level == 1) {
        F->ChangeLabel(1);
        F->ShowWork(IsSorting() || IsRandom() ? 400 : 210);
        F->IsChildSort = C > 1;
        const bool Made = CreateParts();
        F->ChangeLabel(0);
        if (!Made || Failed || D.TP_Stop) return;
        // A divided sort alone ends here without output. Result 0 is a valid result, so the caller
        // reports the job as completed.
        if (Level == 1) {
            D.TP_DivideSortFinished = true;
            this->Result = 0;
            return;
        }
    }
    if (!MergeParts() || D.TP_Stop) return;
    const QString Text = this->ResultText();
    if (IsRandom()) {
        // With repeated random runs, the text of the first repetition is kept and shown again
        // after the last one.
        if (D.TP_RepeatNo <= 1) D.TP_FirstResultStr = Text;
        F->ShowResult(D.TP_RepeatNo >= D.TP_RepeatCount && D.TP_RepeatCount > 1 ? D.TP_FirstResultStr : Text);
    } else {
        F->ShowResult(Text);
    }
    if (!LaterRepetition()) F->ShowInfo(F->OutputInfoLabel, OutBytesTotal, OutLines);
    // Result is the number of lines removed. Zero is a success; failure and stop are told by -1.
    this->Result = RepeatedRemoved + (A.DeleteEmptyLine ? EmptyRemoved : 0);
    if (IsRandom() && A.Header) this->Result += HeadersTaken;
    if (Level == 2) D.TP_MergeFinished = true;
}

} // namespace

QString DividedRunFileName(const QString& WorkDir, int32_t Index) {
    return WithDelimiter(WorkDir) + QStringLiteral("SortFile#") + QString::number(Index) +
           QStringLiteral(".wrk");
}

QString ChildRunFileName(const QString& WorkDir, int32_t Index) {
    return WithDelimiter(WorkDir) + QStringLiteral("ChildSortFile#") + QString::number(Index) +
           QStringLiteral(".wrk");
}

QString DivideFileInfoName(const QString& WorkDir) {
    return WithDelimiter(WorkDir) + QStringLiteral("TP_DivideFileInfo.wrk");
}

int64_t TextProcessing_Divide(uint8_t AProcessType, bool AAscending, bool AIsBinaryKey, bool AIsSort,
                              bool AUseDblQuart, bool AHeader, bool ADeleteEmptyFieldLine,
                              TCompareStrType ACompareStrType, const TRepeatedLinesMarkInfo* ARLM_Info,
                              int32_t AFieldIndex, int32_t AFieldCount, char ADelimiter,
                              uint32_t ACompareStrOption, const QStringList& AFileNameList,
                              const QStringList& BFileNameList, TCharacterCodeType ACharCode,
                              const std::vector<bool>& AHasQuotedLineEnds, int64_t ATotalFileSize,
                              int64_t ATotalLineCount, const QByteArray& ALineEnd, const QString& AWorkDir,
                              const QString& AWorkDir2, int32_t AOutputFileCount, uint8_t ASortType,
                              uint8_t ADelPriority, uint8_t AShowLevel, bool ADeleteRepeatedLines,
                              bool ADeleteEmptyLine, int32_t ADivideCount, int32_t AChildDivideCount,
                              int32_t ACacheSize, int32_t ACacheSize2, int32_t AShowTime100) {
    (void)ACompareStrType;
    (void)AFieldCount;
    TTextProcessingDatas& D = TextProcessingDatas();
    D.TP_Completed = false;
    D.TP_DivideSortFinished = false;
    D.TP_MergeFinished = false;
    int64_t Result = -1;
    TTP_ProgressForm* F = TP_ProgressForm();
    // A division into fewer than 2 parts, an empty input or a missing progress window gives -1
    // without a message. The three flags are cleared before this, so an early return leaves none
    // from an earlier job.
    if (ATotalLineCount <= 0 || !F || AProcessType > 5 || ADivideCount < 2) return Result;
    static const QStringList NoCodeNames;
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
                  NoCodeNames,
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
    const TDivideArgs V{AWorkDir,   AWorkDir2,  ADivideCount, std::max(1, AChildDivideCount),
                        ACacheSize, ACacheSize2};
    const bool Random = ASortType == kRandomSortCode;
    // Repetitions of a random run share one progress window: the first starts it and the last
    // stops it. A stop or an error in between closes it at once.
    const bool LaterRepetition = Random && D.TP_RepeatNo > 1;
    const bool LastRepetition = !Random || D.TP_RepeatNo >= D.TP_RepeatCount;
    F->ProcessType = AProcessType;
    F->ObjectFileCount = int32_t(AFileNameList.size());
    F->OutputFileCount = AOutputFileCount;
    F->IsChildSort = AChildDivideCount > 1;
    if (!LaterRepetition) F->Start(AFileNameList.value(0), BFileNameList.value(0), 0);
    bool Failed = false;
    {
        TBusyCursor Cursor;
        F->ShowResult(QString());
        if (!LaterRepetition) F->ShowInfo(F->InfoLabel, ATotalFileSize, ATotalLineCount);
        QCoreApplication::processEvents();
        ReportErrors("M_TextProcessings", "TextProcessing_Divide", F, [&] {
            try {
                if (D.TP_Stop) return;
                const bool Wide = GetCharCodeType(ACharCode) == 2 || GetCharCodeType(ACharCode) == 3;
                // The argument serves only to carry the unit type; decltype makes a TDivideRun for
                // it, so both encodings go through the same code. Prepare has to come before Run.
                auto RunIn = [&](auto Unit) {
                    TDivideRun<decltype(Unit)> Run(A, F, V);
                    Run.Prepare();
                    Run.Run();
                    if (!D.TP_Stop) Result = Run.Result;
                };
                if (Wide)
                    RunIn(char16_t());
                else
                    RunIn(char());
            } catch (const TInputRefused&) {
                // The refused input was already reported by CanOpenFile_Msg, so there is no second
                // message.
                Failed = true;
            } catch (const std::bad_alloc&) {
                Failed = true;
                Message_Error(QStringLiteral("M_TextProcessings -> TextProcessing_Divide\nメモリ不足です。\n"
                                             "分割数を大きくしてもう一度実行してください。"),
                              F);
            } catch (...) {
                Failed = true;
                // Passed on so that ReportErrors can report it; the flag is set first because the
                // code after the call relies on it.
                throw;
            }
        });
    }
    if (D.TP_Stop || Failed) Result = -1;
    // A result of -1 without a stop or an error, as when parts are missing for the merge, does not
    // count as completed either.
    D.TP_Completed = !D.TP_Stop && !Failed && Result >= 0;
    if (LastRepetition || D.TP_Stop || Failed) F->Stop();
    return Result;
}
