// The machinery the in-memory and the divided text-processing runs share: reading inputs in chunks
// of whole lines into line records, comparing records, finding repeated lines, and writing outputs
// that replace their targets only when complete. Internal to the text-processing engines.
#pragma once

#include "M_RepeatedLinesMarks.h"
#include "M_TextProcessings.h"
#include "TP_ProgressF.h"

#include "foundation/M_ChangeCharCodes.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Files.h"
#include "foundation/M_Labels.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Clock.h"
#include "platform/DiskWaits.h"
#include "platform/Exceptions.h"
#include "platform/FileReader.h"
#include "platform/WinErrors.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tprun {

inline QString Num(int64_t V) {
    QString S;
    ThousandFormat(static_cast<long double>(V), S);
    return S;
}

// Rounds up, so that a single byte already shows as 1 KB: 0 gives 0, 1024 gives 1 and 1025 gives
// 2.
inline int64_t KBUp(int64_t Bytes) {
    return (Bytes + 1023) / 1024;
}

// Also rounds up, so 1 of 1000 shows 1 and 999 of 1000 already shows 100: a 100 does not prove
// that the work is over. A total of zero or less gives 100 instead of a division by zero, and a
// Done beyond the total is held at 100.
inline int64_t PercentUp(int64_t Done, int64_t Total) {
    return Total > 0 ? std::min<int64_t>(100, (Done * 100 + Total - 1) / Total) : 100;
}

// Shows the hourglass while it lives (when the program has a window system).
struct TBusyCursor {
    // Decided once, before the constructor body runs, and used again by the destructor, so each
    // cursor that was set is matched by one restore. Qt keeps override cursors on a stack, which
    // is also why copying is forbidden: a copy would restore a cursor it had not set.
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

// The refusal of an input while reading (its message was shown already).
struct TInputRefused {};

// Raises the error of a file that cannot be written.
[[noreturn]] inline void FailWrite(const QString& Name, int WinError) {
    // The message has three parts on separate lines: the file name, the fixed text and the
    // system's text for the code. The code also travels in the exception, so a handler can read it
    // from WinError without parsing the text.
    throw EFileError(Name + QLatin1Char('\n') + QStringLiteral("ファイルに書き込めません。") +
                         QLatin1Char('\n') + plat::WinErrorMessage(WinError),
                     WinError);
}

// One output: written to a temporary file beside the target, which it replaces when complete.
class TOutput {
  public:
    // An output still open from an earlier call is dropped first, so one object can serve several
    // targets in turn. An empty name is refused here, which is how a missing output name passed on
    // by OpenOutput ends the run with an error.
    void Open(const QString& Name) {
        Abandon();
        if (Name.isEmpty()) Fail(Name, plat::ERROR_INVALID_NAME);
        Name_ = Name;
        try {
            File_ = std::make_unique<TReplacingFile>(Name);
        } catch (const EFileError& E) {
            Fail(Name, E.WinError);
        }
        Record();
        Bytes_ = 0;
    }
    bool IsOpen() const { return File_ != nullptr; }
    void Write(const void* Data, int64_t Count) {
        // Nothing to write returns before File_ is touched. For a positive count the output must
        // be open, because File_ is used without a test.
        if (Count <= 0) return;
        try {
            File_->Writer().Write(Data, Count);
        } catch (const EFileError& E) {
            Fail(Name_, E.WinError);
        }
        // Counted after the write succeeded, so a write that threw adds nothing.
        Bytes_ += Count;
    }
    void Commit() {
        try {
            // The finished output reaches the disk before it replaces its target, and its new name
            // after; the windows keep painting meanwhile.
            plat::FlushHandlingEvents(File_->Writer());
            File_->Commit(false);
            plat::SyncFolder(QFileInfo(File_->Target()).absolutePath());
        } catch (const EFileError& E) {
            // The temporary file's object and its record are given up before the error is raised.
            // Name_ survives Abandon, so the message can still name the target.
            Abandon();
            Fail(Name_, E.WinError);
        }
        // After a success the same call releases the file object and removes the record, so
        // IsOpen() turns false and the object can be opened again.
        Abandon();
    }
    void Abandon() {
        // The file object goes before the record that names its temporary file, so the record is
        // there for as long as the object is. Calling this twice does no harm: the pointer is null
        // and Record_ empty by then. The destructor relies on that after a Commit.
        File_.reset();
        if (!Record_.isEmpty()) QFile::remove(std::exchange(Record_, QString()));
    }
    ~TOutput() { Abandon(); }
    TOutput() = default;
    TOutput(const TOutput&) = delete;
    TOutput& operator=(const TOutput&) = delete;
    const QString& Name() const { return Name_; }
    int64_t Bytes() const { return Bytes_; }

  private:
    [[noreturn]] static void Fail(const QString& Name, int WinError) { FailWrite(Name, WinError); }
    // Names the temporary file in a record in the instance's folder, as the document saves do, so
    // that the next start removes it when the job is killed before it ends.
    void Record() {
        const QString Folder = MirezaDatas().AppInstanceDir;
        // Without an instance folder the output is still written, just without a record.
        if (Folder.isEmpty() || !QFileInfo(Folder).isDir()) return;
        // One counter for the whole process, so outputs open at the same moment get different
        // record names. Together with the process number this gives names such as
        // SaveTemp_1234-t0.txt, then SaveTemp_1234-t1.txt.
        static int Counter = 0;
        const QString Path =
            QStringLiteral("%1/SaveTemp_%2-t%3.txt").arg(Folder).arg(QCoreApplication::applicationPid()).arg(Counter++);
        QFile F(Path);
        const QByteArray Temp = File_->Temp().toUtf8();
        if (F.open(QIODevice::WriteOnly | QIODevice::Truncate) && F.write(Temp) == Temp.size()) Record_ = Path;
    }
    QString Name_, Record_;
    std::unique_ptr<TReplacingFile> File_;
    int64_t Bytes_ = 0;
};

// The arguments of a run.
struct TArgs {
    uint8_t ProcessType;
    bool Ascending, IsBinaryKey, IsSort, UseDblQuart, Header, DeleteEmptyFieldLine;
    // May be null: Prepare then leaves the marks at their defaults.
    const TRepeatedLinesMarkInfo* RLM_Info;
    int32_t FieldIndex;
    char Delimiter;
    uint32_t CompareStrOption;
    // The three lists and HasQuotedLineEnds are references to the caller's objects, and TRun in
    // turn keeps a reference to this structure, so all of them must outlive the run. AFiles and
    // BFiles are matched by index; BFiles may be shorter, see Continues.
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
inline const unsigned char* NotANumberKey(uint8_t SortType) {
    // One static buffer serves all calls, so the result holds until the next call and has to be
    // copied at once, as StoreChunk does. It is cleared each time; otherwise a 4-byte value would
    // be followed by bytes left from an earlier 8-byte one.
    alignas(16) static unsigned char Buffer[16];
    std::memset(Buffer, 0, sizeof Buffer);
    auto Put = [](auto V) { std::memcpy(Buffer, &V, sizeof V); };
    // Dropping the lowest bit lets two neighbouring codes share a case: 102 and 103 both arrive at
    // 102.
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
        // This type's value is built from text by the same function that makes the keys of
        // ordinary lines, so both have the same 10-byte form. Should that give nothing, the key
        // stays all zero.
        QByteArray Text("-1030792151039");
        if (const void* V = GetBinaryDataPtr(SortType, Text)) std::memcpy(Buffer, V, 10);
        break;
    }
    default:
        break;
    }
    return Buffer;
}

// Exchanges the two bytes of each unit in place: 0x3042 becomes 0x4230. Doing it twice restores
// the text, so reading and writing share this function, and a buffer must go through it exactly
// once per direction.
inline void SwapUnits(char16_t* P, int64_t N) {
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
        // A byte-order mark is skipped when the code calls for one and the file really begins with
        // it. A file that lacks the expected mark is read from its first byte. Reading the head
        // moves the file position, which does not matter because Next seeks before each read.
        const QByteArray Head = File_.Read(3);
        if ((Code == ccUTF16LE_BOM && Head.startsWith("\xFF\xFE")) ||
            (Code == ccUTF16BE_BOM && Head.startsWith("\xFE\xFF")))
            Pos_ = 2;
        else if (Code == ccUTF8_BOM && Head.startsWith("\xEF\xBB\xBF"))
            Pos_ = 3;
        // Start_ stays at the first byte of text while Pos_ moves on; TextSize and SeekText count
        // from it.
        Start_ = Pos_;
        if constexpr (sizeof(U) == 2) {
            // With an odd number of bytes the last one would be half a unit, which Next could
            // neither return nor step over.
            if ((Size_ - Pos_) % 2 != 0)
                throw Exception(Name + QLatin1Char('\n') +
                                QStringLiteral("UTF-16 のファイルの大きさが奇数バイトです。"));
        }
    }
    int64_t Size() const { return Size_; }
    int64_t Pos() const { return Pos_; }
    // The bytes of text after the byte-order mark.
    int64_t TextSize() const { return Size_ - Start_; }
    // Goes on reading at Offset bytes after the byte-order mark.
    void SeekText(int64_t Offset) { Pos_ = std::min(Size_, Start_ + Offset); }
    // The units of the line end the last chunk got added (none in the file).
    int32_t Added() const { return Added_; }
    // The next chunk into Text (Len units); false at the end of the file.
    bool Next(std::vector<U>& Text, int32_t& Len) {
        if (Pos_ >= Size_) return false;
        // Made even, so that a chunk of UTF-16 never ends in the middle of a unit: 65537 becomes
        // 65536. The lower bound of 2 keeps a tiny or zero setting from asking for nothing, and
        // the doubling below keeps the size even.
        int64_t Want = std::max<int64_t>(TextProcessingSizes().ReadSize & ~int64_t(1), 2);
        for (;;) {
            const int64_t Get = std::min<int64_t>(Want, Size_ - Pos_);
            const bool Last = Pos_ + Get >= Size_;
            // The 8 spare units take the line end that may be appended behind the text further
            // down; without them that write could run past the vector.
            Text.resize(size_t(Get / int64_t(sizeof(U))) + 8);
            // Pos_ moves when a chunk is accepted, so a retry with a larger Want reads again from
            // the same start. The units are fresh from the file on each pass, and the byte swap
            // below is therefore not applied twice to the same data.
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
            // An example: with Want at 4, the line "abcdefgh" plus CRLF has no line end in the
            // first 4 or 8 bytes, so the read grows to 16 and finds it. The loop ends because a
            // growing Want reaches the end of the file at some point, where Last is true and the
            // chunk is taken.
            if (!Last && (Keep <= 0 || !Sure || !EndsWithLineEnd(S, Keep))) {
                // No whole line (or record) in the chunk: read more rather than cut one in two.
                Want *= 2;
                continue;
            }
            // This can happen on the last chunk alone: when no cut was found there, all the rest
            // is taken, since there is nothing more to read.
            if (Keep <= 0) Keep = Len;
            // Just the kept units are passed over; the cut-off tail of the chunk is read again as
            // the start of the next one.
            Pos_ += int64_t(Keep) * int64_t(sizeof(U));
            Len = Keep;
            Added_ = 0;
            // Applies when the kept part reaches the end of the file. The added units increase Len
            // but not Pos_, so positions and progress keep counting bytes of the file, and Added()
            // tells how many units of the chunk did not come from it.
            if (Pos_ >= Size_ && !EndsWithLineEnd(S, Len)) {
                const QString Add = GetLineEndCodeStr(AddCode_);
                for (QChar C : Add)
                    S[Len++] = U(C.unicode());
                Added_ = int32_t(Add.size());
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
        // The quote-aware cutters are told about the last chunk by a line count of -1 instead of
        // 0. A negative RecordCount afterwards means the cut is not certain, and Next then reads
        // more unless this was the last chunk.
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
    int64_t Size_ = 0, Pos_ = 0, Start_ = 0;
    int32_t Added_ = 0;
};

// A run in 8-bit (U = char) or UTF-16 (U = char16_t) mode.
template <class U> class TRun {
  protected:
    using Str = typename TText<U>::Str;
    using UString = std::basic_string<U>;

  public:
    TRun(const TArgs& A, TTP_ProgressForm* F) : A(A), F(F), D(TextProcessingDatas()) {}

    // Stays -1 through every early return of Do_DRL_Sort and gets its value at the very end, so a
    // stopped run needs no extra handling.
    int64_t Result = -1;
    bool Stopped = false;

    void Do_DRL_Sort();

  protected:
    const TArgs& A;
    TTP_ProgressForm* F;
    TTextProcessingDatas& D;

    bool FieldMode = false, MarkMode = false, Deleting = false, LookForRepeats = false;
    bool PlainBytes = false; // whole lines in byte order (sort codes 0, 1)
    bool IsJIS = false;
    // The same key size in bytes and in units of U: a key of 8 bytes takes 8 units in a char run
    // and 4 in a UTF-16 run. A record is laid out as KeyUnits of key, one flag unit, then the text
    // and its terminator, so the text starts at KeyUnits + 1.
    int32_t KeySize = 0, KeyUnits = 0;
    uint8_t DefaultLineEnd = 0;
    TRepeatedLinesMarkInfo Marks;

    std::vector<std::vector<U>> Blocks;
    // The start address of each block, filled at the end of CalcFileInfos. Record() and all that
    // builds on it cannot be used before that.
    std::vector<const U*> Bases;
    // A record's place: block index << 32 | offset in the block. Records lie in input order, so the
    // places of two records order as their input positions.
    using TRef = uint64_t;
    static constexpr TRef kNone = ~TRef(0);
    // Sorting and random runs move this list into BList and leave it empty, so RecordNo and the
    // pass over the inputs work in delete and mark jobs alone.
    std::vector<TRef> Refs; // in input order; index = record number
    // The records of input J are the numbers FileFirst[J] up to FileFirst[J] + FileLines[J] - 1.
    // Header lines taken out have no record and are not counted; FileHeader notes which inputs
    // lost one.
    std::vector<int64_t> FileFirst, FileLines;
    std::vector<char> FileHeader;
    UString HeaderText, HeaderLineEnd;
    bool HeaderSet = false;

    std::vector<TRef> BList; // the sort permutation, as record places
    int64_t ItemCount = 0;
    // One flag per record number, true for a line found to be a repeat. ScanTake fills it in
    // sorted order and DeleteRepeatedLines reads it in input order.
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

    // Reading into parts (divided runs): the lines the current part takes (-1 every line), the bytes
    // of input that went into it, the units of the chunk that came from the file, the end of reading.
    int64_t PartTarget = -1, PartBytes = 0;
    int32_t ChunkTextLen = 0;
    bool ReadEnd = false;
    // Called when the current part holds PartTarget lines (the last record stored is its last).
    virtual void PartFull() {}

    // The repeat scan over records in sorted order: the previous record and its key (keys order as
    // the input positions of their records), the survivor of the current set of equal lines.
    struct TScan {
        const U* Prev = nullptr;
        int64_t PrevKey = -1, Survivor = -1;
        // Tells whether the previous record still has to be written. A record is written when its
        // successor arrives, or by ScanEnd for the last one.
        bool WritePrev = true;
    };
    TScan Scan;
    UString PrevCopy;
    // Marks the line of Key as a repeat (delete and mark jobs).
    virtual void MarkRepeat(int64_t Key) { CList[size_t(RecordNo(TRef(Key)))] = true; }
    void ScanTake(const U* Cur, int64_t Key);
    void ScanEnd() {
        if (Scan.Prev && Scan.WritePrev && IsSorting()) Set_SB(Scan.Prev, false, false, 1);
        Scan = TScan{};
    }
    // The units of a record (key, flag unit, text and terminator).
    int64_t RecordUnits(const U* Rec) const {
        // In field mode the scan does not stop at a zero unit but runs on to the 0x7F that ends
        // the record. The first zero there is the end of the compared text, not of the whole
        // record.
        const U Terminator = FieldMode ? U(0x7F) : U(0);
        const U* P = Rec + KeyUnits + 1;
        while (*P != Terminator)
            ++P;
        return int64_t(P - Rec) + 1;
    }
    // Keeps a copy of the previous record before the memory it lies in is reused.
    void KeepPrev() {
        // Does nothing when the previous record already is the copy; assigning the string from its
        // own storage and moving on would gain nothing.
        if (!Scan.Prev || Scan.Prev == PrevCopy.data()) return;
        PrevCopy.assign(Scan.Prev, size_t(RecordUnits(Scan.Prev)));
        Scan.Prev = PrevCopy.data();
    }

    friend int64_t RunTextProcessing(const TArgs&);

  public:
    void Prepare() {
        // Prepare has to run before Do_DRL_Sort: the modes and the key size it sets decide how
        // StoreChunk lays out records and how they are compared later.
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
                // The mark texts are converted to the code of the lines, because Set_SB joins both
                // into the same output bytes.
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
        // The line end for lines that have none of their own: 0 stands for CRLF, 1 for CR, and 2
        // for whatever else was passed, LF included.
        DefaultLineEnd = A.LineEnd == "\r\n" ? 0 : A.LineEnd == "\r" ? 1 : 2;
        PlainBytes = !A.IsBinaryKey && !FieldMode && A.SortType < 2;
    }

  protected:
    bool IsSorting() const { return A.IsSort; }
    bool IsRandom() const { return A.SortType == kRandomSortCode; }
    bool LaterRepetition() const { return IsRandom() && D.TP_RepeatNo > 1; }

    // Pumps events every ShowEvery-th call; true once a stop was asked for.
    bool ShowCount() {
        // Events are pumped on every ShowEvery-th call, but the stop flag is read on each one.
        // With 10000 a click on stop is noticed when the 10000th call lets the window handle it,
        // and that same call already returns true.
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
        // LastShown moves on just when true is returned, so a caller must show its progress then;
        // a result that is ignored uses up the interval.
        const int64_t Now = plat::MonotonicMs();
        if (Now - LastShown < TextProcessingSizes().ProgressIntervalMs) return false;
        LastShown = Now;
        return true;
    }

    // The upper 32 bits pick the block and the lower 32 the offset in units: the place (2 << 32) |
    // 40 is 40 units into block 2. The pointer stays good as long as the blocks are not resized.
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

    bool Greater(TRef R1, TRef R2) const { return Ordered(true, Record(R1), Record(R2)); }
    // The sort's test on two records: with Exchange, true when they are to be exchanged (the first
    // comes after the second); without, true when the first comes strictly before the second.
    bool Ordered(bool Exchange, const U* R1, const U* R2) const {
        if (PlainBytes) {
            // Byte order of whole lines: the comparison of the sort codes 0 and 1 without their calls.
            const U *P1 = R1 + KeyUnits + 1, *P2 = R2 + KeyUnits + 1;
            while (*P1 == *P2 && *P1 != 0) {
                ++P1;
                ++P2;
            }
            using V = std::make_unsigned_t<U>;
            // Units are compared as unsigned, since char may be signed and bytes from 0x80 up
            // would otherwise sort before the ASCII letters. The terminating zero is the smallest
            // unit, so "ab" comes before "abc". Equal lines give false in all four combinations of
            // Exchange and Ascending, which keeps the sort from exchanging them.
            return A.Ascending == Exchange ? V(*P1) > V(*P2) : V(*P1) < V(*P2);
        }
        if (A.IsBinaryKey)
            return Get_DoChange_BinaryData(Exchange, A.Ascending, FieldMode, A.SortType, uint8_t(KeySize), R1,
                                           R2);
        if constexpr (sizeof(U) == 1)
            return Get_DoChange_PC(Exchange, A.Ascending, FieldMode, A.SortType, R1 + KeyUnits + 1,
                                   R2 + KeyUnits + 1, A.CharCode, A.CompareStrOption);
        else
            return Get_DoChange_PWC(Exchange, A.Ascending, FieldMode, A.SortType, R1 + KeyUnits + 1,
                                    R2 + KeyUnits + 1, A.CompareStrOption);
    }
    TTP_LineInfos FlagsAt(const U* Rec) const { return TTP_LineInfos::FromRaw(uint8_t(Rec[KeyUnits])); }
    bool Equal(const U* R1, const U* R2) const {
        if (A.IsBinaryKey) {
            const TTP_LineInfos F1 = FlagsAt(R1), F2 = FlagsAt(R2);
            const TTP_LineInfo Needed = FieldMode ? tpliField : tpliLine;
            // The key comparison counts just when both records carry the flag for a line, or in
            // field mode for a field. Lines without it are not reported as repeats even if their
            // keys match.
            return F1.Contains(Needed) && F2.Contains(Needed) && Get_DoDelete(A.SortType, R1, R2);
        }
        const U *P1 = R1 + KeyUnits + 1, *P2 = R2 + KeyUnits + 1;
        // Empty texts are not equal to anything, not even to each other, so empty lines do not get
        // counted as repeats; RemovedAsEmpty deals with them.
        if (*P1 == 0 || *P2 == 0) return false;
        if constexpr (sizeof(U) == 1)
            return Get_DoDelete_PC(A.SortType, P1, P2, A.CharCode, A.CompareStrOption);
        else
            return Get_DoDelete_PWC(A.SortType, P1, P2, A.CompareStrOption);
    }
    bool ShellSort();
    // Draws the entries in a random order, giving each to Take; false when stopped.
    template <class TTake> bool DrawRandom(std::vector<TRef>& Entries, TTake&& Take);
    void ShowSortProgress(int64_t Gap, int64_t First, int64_t I, int64_t N);
    // True when record R is removed as an empty line (and counts it).
    bool RemovedAsEmpty(TRef R) { return RemovedAsEmpty(Record(R)); }
    // Besides answering, this counts the line, so it must be asked once per record and run. In
    // field mode a line whose field is empty, with an empty type above 1, follows
    // DeleteEmptyFieldLine and has its own counter; the other empty lines follow DeleteEmptyLine.
    bool RemovedAsEmpty(const U* Rec) {
        if (Rec[KeyUnits + 1] != 0) return false;
        if (FieldMode && GetFieldEmptyTypeFrom(FlagsAt(Rec)) > 1) {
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
        // Tells whether the input after J goes into the same output. With three inputs and the
        // outputs "x", "" and "y", input 0 continues because the next name is empty, input 1 does
        // not, and input 2 opens "y". A single output name takes all inputs, and so do names
        // missing at the end of the list.
        const int32_t N = int32_t(A.AFiles.size());
        if (J >= N - 1) return false;
        if (A.BFiles.size() == 1) return true;
        return J + 1 >= A.BFiles.size() || A.BFiles[J + 1].isEmpty();
    }
    void OpenOutput(int32_t J) {
        Out.Open(J < A.BFiles.size() ? A.BFiles[J] : QString());
        Buffer.clear();
        // A block of repeated lines does not reach from one output into the next. The mark and
        // header that Set_BOM adds must come after the clearing of the buffer, as they are the
        // first units of the output.
        InBlock = false;
        Set_BOM();
    }
    void Set_BOM() {
        if constexpr (sizeof(U) == 2) {
            // Pushed in the machine's order like all other units; Write_SB swaps it with the rest
            // where the code asks for that.
            if (A.CharCode == ccUTF16LE_BOM || A.CharCode == ccUTF16BE_BOM) Buffer.push_back(U(0xFEFF));
        } else {
            if (A.CharCode == ccUTF8_BOM) Buffer.append("\xEF\xBB\xBF");
        }
        // Each output starts with the one header kept from the inputs, which is why reading has to
        // be finished before an output is opened.
        if (A.Header && HeaderSet) Buffer += HeaderText + HeaderLineEnd;
    }
    void Write_SB() {
        if (Buffer.empty()) return;
        if constexpr (sizeof(U) == 2) {
            // The swap happens in place on the way out, and the buffer is cleared right after the
            // write, so no unit is swapped twice.
            if (GetCharCodeType(A.CharCode) == 3) SwapUnits(Buffer.data(), int64_t(Buffer.size()));
        }
        Out.Write(Buffer.data(), int64_t(Buffer.size() * sizeof(U)));
        OutBytesTotal += int64_t(Buffer.size() * sizeof(U));
        Buffer.clear();
    }
    void Append(const U* P, size_t N) {
        // The size is a threshold for writing, not a hard limit: what is in the buffer goes out
        // first, and a line longer than the whole setting is then still appended in one piece.
        if ((Buffer.size() + N) * sizeof(U) > size_t(TextProcessingSizes().OutputBufferSize)) Write_SB();
        Buffer.append(P, N);
    }
    void CloseOutput() {
        // The rest of the buffer has to be written before the commit, or the target would be
        // replaced by a file that lacks its last lines.
        Write_SB();
        Out.Commit();
    }
    std::basic_string_view<U> LineEndOf(TTP_LineInfos Fl) const {
        // The three line ends are views into one static array, so they remain valid after the
        // return: CR is its first unit, LF its second and CRLF both. Flags with neither CR nor LF
        // give CRLF.
        static const U CRLF[] = {U('\r'), U('\n')};
        if (Fl.Contains(tpliCR)) return {CRLF, 1};
        if (Fl.Contains(tpliLF)) return {CRLF + 1, 1};
        return {CRLF, 2};
    }
    void Set_SB(TRef R, bool IsRepeated, bool NextRepeated, int32_t FileNo) {
        Set_SB(Record(R), IsRepeated, NextRepeated, FileNo);
    }
    void Set_SB(const U* Rec, bool IsRepeated, bool NextRepeated, int32_t FileNo) {
        const U* P = Rec + KeyUnits + 1;
        const std::basic_string_view<U> LE = LineEndOf(FlagsAt(Rec));
        // Whole lines without marks are copied straight from the record, with no temporary string
        // per line. One size check covers text and line end together. The other jobs have the line
        // built by the mark functions.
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
            // An empty result means there is nothing to write for this record, and it is not
            // counted among the output lines either.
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
        // Lines removed for an empty field count as non-empty lines here, because the line itself
        // may hold other text.
        const int64_t NonEmpty = RepeatedRemoved + EmptyFieldRemoved;
        return S + QStringLiteral("削除した行 → 非空行 ： ") + Num(NonEmpty) +
               QStringLiteral(" 行 , 空行 ： ") + Num(EmptyRemoved) + QStringLiteral(" 行 , 合計 ： ") +
               Num(NonEmpty + EmptyRemoved) + QStringLiteral(" 行");
    }
};

template <class U> void TRun<U>::ShowReadProgress(bool Final) {
    if (A.ShowLevel != 2) return;
    // The last call is shown whatever the time since the previous one, so the display ends on the
    // final counts.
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
    // Cleared for all inputs first; StoreChunk sets the entry of an input when it takes its header
    // line.
    FileHeader.assign(size_t(N), 0);
    for (int32_t I = 0; I < N; ++I)
        TotalBytes += FileSize64From(A.AFiles[I]) > 0 ? FileSize64From(A.AFiles[I]) : 0;
    SetShowCount(1);
    std::vector<U> Chunk;
    for (int32_t I = 0; I < N; ++I) {
        const QString& Name = A.AFiles[I];
        D.TP_LineErrorFileName = Name;
        if (!CanOpenFile_Msg(Name, IsDoBeep(), F)) throw TInputRefused{};
        // Line ends inside quotes are respected when the option is on and this input is known to
        // have some, and in any case for the process types 3, 4 and 5. The index test lets the
        // list be shorter than the inputs.
        const bool Csv =
            (A.UseDblQuart && size_t(I) < A.HasQuotedLineEnds.size() && A.HasQuotedLineEnds[size_t(I)]) ||
            A.ProcessType == 3 || A.ProcessType == 4 || A.ProcessType == 5;
        TChunkReader<U> Reader(Name, A.CharCode, Csv, A.CharCode);
        FileFirst[size_t(I)] = int64_t(Refs.size());
        // Lives outside the chunk loop: it marks the first line of the input, not of each chunk.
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
    // Done after all reading, because StoreChunk trims each block to its contents, which may move
    // it in memory. The records are not affected, as their places hold offsets and no addresses.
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
    // The lines are counted before any is stored, so a run that would reach the limit is refused
    // without allocating the block. The message is shown here, and the exception tells the caller
    // that it was.
    if (int64_t(Refs.size()) + ChunkLines >= TextProcessingSizes().LineLimit) {
        D.TP_Stop = true;
        MessageDlgCenterPos(
            QStringLiteral("対象ファイルの行数が21億4千7百万行を超えています。\n"
                           "対象ファイルが21億4千7百万行を超える場合は分割法で実行してください。"),
            mtInformation, mbOKOnly, mbOK, F);
        throw TInputRefused{};
    }
    // This local name hides the member BlockNo, which numbers the marked blocks in the output.
    const uint64_t BlockNo = Blocks.size();
    // A record holds its line's units and at most key, flag unit and three terminators besides.
    Blocks.emplace_back(size_t(Len) + size_t(ChunkLines + 1) * size_t(KeyUnits + 8));
    // The block was sized for the worst case, so the loop writes without checks. For 100 units in
    // 4 lines with a key of 8 units that is 100 + 5 * 16 = 180 units. Records that grew beyond
    // their key plus 8 units each would break this.
    U* Dest = Blocks.back().data();
    int32_t Count = 0;
    const U CR = U('\r'), LF = U('\n');
    // Positions in the chunk count from 1, as the line-end finders expect, so the unit at position
    // P is S[P - 1].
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
        if (PartTarget >= 0)
            PartBytes += int64_t(std::min(EndPos, ChunkTextLen) - Start + 1) * int64_t(sizeof(U));
        // EndPos is the last position of the line including its line end. CRLF must be tested
        // before LF, since both end in the same unit.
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
        // The position of the last unit of text: for "abc" plus CRLF at Start 1, EndPos is 5,
        // EndLen 2, LineEnd 3 and LineLen 3. An empty line gives LineEnd = Start - 1 and a length
        // of 0.
        const int32_t LineEnd = EndPos - EndLen;
        const int32_t LineLen = LineEnd - Start + 1;
        const bool WasFirst = FirstLine;
        FirstLine = false;
        // The first line of the first input becomes the header. In later inputs the first line is
        // left out when it is exactly the same text; a different one falls through and is stored
        // like any other line. Line ends are not part of the comparison.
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
        // The value is read from the text in Shift_JIS, so other codes are converted first. An
        // empty line or a missing field leaves Key empty.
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
        // Copies the text with its terminators behind the flag unit and moves Count on to where
        // the next record starts.
        if constexpr (sizeof(U) == 1)
            Modify_Line_PC(Dest, S, Count, FieldMode, FS, FE, Start, LineEnd, IsJIS);
        else
            Modify_Line_PWC(Dest, S, Count, FieldMode, FS, FE, Start, LineEnd);
        // RecordStart was taken before the key was written, so the place points at the key and not
        // at the text. In block 3 at offset 40 it is (3 << 32) | 40.
        Refs.push_back((BlockNo << 32) | uint64_t(RecordStart));
        ItemCount = int64_t(Refs.size());
        Start = EndPos + 1;
        // Does not apply while PartTarget is -1. If reading ends here, the rest of the chunk is
        // left alone and so is the block's size.
        if (PartTarget > 0 && int64_t(Refs.size()) >= PartTarget) {
            PartFull();
            if (ReadEnd) return;
        }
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
    // Builds the gaps 1, 4, 13, 40 and so on. For 100 lines N / 3 is 33, so it stops at 40, and
    // the passes run with 40, 13, 4 and 1. Integer division by 3 walks the same row back and ends
    // at 0; the pass with gap 1 is what completes the order.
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

template <class U> void TRun<U>::ScanTake(const U* Cur, int64_t Key) {
    const bool Sorting = IsSorting();
    // Delete and mark jobs pass over empty lines here and treat them in DeleteRepeatedLines, which
    // also counts them. When sorting there is no second pass, so they are removed and counted now
    // or kept as ordinary lines.
    if (Cur[KeyUnits + 1] == 0) {
        if (!Sorting) return;
        if (RemovedAsEmpty(Cur)) return;
    }
    if (!Scan.Prev) {
        Scan.Prev = Cur;
        Scan.PrevKey = Key;
        Scan.WritePrev = true;
        return;
    }
    // Comparing neighbours is enough because the records arrive sorted, which puts equal lines
    // next to each other.
    const bool Repeat = LookForRepeats && Equal(Scan.Prev, Cur);
    if (Scan.WritePrev && Sorting) Set_SB(Scan.Prev, false, false, 1);
    if (Repeat) {
        if (Sorting) {
            ++RepeatedRemoved;
        } else {
            // The sort may deliver equal lines out of input order, so the one to keep is found by
            // position. Take positions 5, 7, 3 with priority 0: the first pair marks 7 and keeps
            // 5; the second marks 7 again, finds 3 before 5, marks 5 and keeps 3. Priority 1
            // mirrors this and keeps 7.
            const int64_t Earlier = std::min(Scan.PrevKey, Key), Later = std::max(Scan.PrevKey, Key);
            int64_t& Survivor = Scan.Survivor;
            switch (A.DelPriority) {
            case 0:
                MarkRepeat(Later);
                if (Survivor < 0)
                    Survivor = Earlier;
                else if (Earlier < Survivor) {
                    MarkRepeat(Survivor);
                    Survivor = Earlier;
                } else if (Earlier > Survivor)
                    MarkRepeat(Earlier);
                break;
            case 1:
                MarkRepeat(Earlier);
                if (Survivor < 0)
                    Survivor = Later;
                else if (Later > Survivor) {
                    MarkRepeat(Survivor);
                    Survivor = Later;
                } else if (Later < Survivor)
                    MarkRepeat(Later);
                break;
            default:
                // Keeps the line that came first in sorted order, wherever it stood in the input.
                MarkRepeat(Key);
                break;
            }
        }
    } else {
        // A different line ends the set of equal lines; a survivor left over would be compared
        // with positions of another set.
        Scan.Survivor = -1;
    }
    // Repeats become the previous record too, so the next line is compared with its direct
    // neighbour. WritePrev stays false for them, which is what leaves them out of a sorted output.
    Scan.Prev = Cur;
    Scan.PrevKey = Key;
    Scan.WritePrev = Sorting && !Repeat;
}

template <class U> bool TRun<U>::DeleteRepeatedLines_Write_SB() {
    const bool Sorting = IsSorting();
    // A sorting run writes its output during this scan. The other jobs open none here and just
    // fill CList. After a stop the output is left uncommitted.
    if (Sorting) OpenOutput(0);
    const int64_t N = int64_t(BList.size());
    SetShowCount(10000);
    Scan = TScan{};
    for (int64_t K = 0; K < N; ++K) {
        if (ShowCount()) return false;
        if (!Sorting && A.ShowLevel == 2 && Due())
            F->ShowResult(QString::number(PercentUp(K, N)) + QStringLiteral(" ％  ：  ") + Num(K) +
                          QStringLiteral(" / ") + Num(N) + QStringLiteral(" 行"));
        ScanTake(Record(BList[size_t(K)]), int64_t(BList[size_t(K)]));
    }
    // Must come before CloseOutput: the last record is still waiting in Scan and would otherwise
    // be missing from the output.
    ScanEnd();
    if (Sorting) {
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
        // Starts at 1 when the header was taken out, so the first stored line gets number 2, its
        // place in the input.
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
            // Comes after the test for deleted repeats, so that a line is counted under one
            // heading.
            if (RemovedAsEmpty(Refs[size_t(I)])) continue;
            // Looks one line ahead within the same input; the last line of an input has no
            // repeated successor, even when the next input goes to the same output.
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

template <class U> template <class TTake> bool TRun<U>::DrawRandom(std::vector<TRef>& Entries, TTake&& Take) {
    // The generator is started when the chosen method needs an object that does not exist yet;
    // later draws go on with the existing one.
    if ((D.TP_RandomMethod == 1 && !D.MTObj) || (D.TP_RandomMethod == 2 && !D.SFMTObj)) Random_Begin();
    const int64_t N = int64_t(Entries.size());
    int64_t Taken = 0;
    const int64_t Limit = TextProcessingSizes().RandomPassLimit;
    while (Taken < N) {
        const int64_t M = int64_t(Entries.size()) - 1;
        // Drawing hits entries already taken more often as the list empties. Long lists are
        // therefore drawn to about nine tenths and then packed: of 1,000,000 entries 900,000 are
        // drawn and the other 100,000 go into a new list. A list with M below the limit is drawn
        // to its end in one go.
        const int64_t Draws = M < Limit ? M + 1 : int64_t(double(M) * 0.9) + 1;
        for (int64_t K = 0; K < Draws; ++K) {
            int32_t R;
            do {
                // Repeated until a free entry is hit. M has to fit in 32 bits, which the line
                // limit checked while reading ensures. The loop ends because Draws does not exceed
                // the number of free entries.
                R = GetRandomInt(int32_t(M));
            } while (R < 0 || R > M || Entries[size_t(R)] == kNone);
            const TRef Rec = Entries[size_t(R)];
            Entries[size_t(R)] = kNone;
            ++Taken;
            Take(Rec);
            if (ShowCount()) return false;
        }
        if (Taken >= N) break;
        std::vector<TRef> Rest;
        Rest.reserve(size_t(N - Taken));
        for (TRef E : Entries)
            if (E != kNone) Rest.push_back(E);
        Entries.swap(Rest);
    }
    return true;
}

template <class U> bool TRun<U>::SortRandom_Out() {
    OpenOutput(0);
    SetShowCount(100000);
    std::vector<TRef> Entries;
    // Takes the list over without copying it. DrawRandom uses it up, and BList is empty
    // afterwards.
    Entries.swap(BList);
    const bool Done = DrawRandom(Entries, [this](TRef Rec) {
        // Repeated lines are not looked for in a random order; the empty ones are dropped at the
        // moment they are drawn.
        if (*TextOf(Rec) == 0 && A.DeleteEmptyLine)
            ++EmptyRemoved;
        else
            Set_SB(Rec, false, false, 1);
    });
    if (!Done) return false;
    CloseOutput();
    if (A.ShowLevel != 0) ShowSaveProgress();
    Delay(D.TP_WaitNormal);
    return true;
}

template <class U> void TRun<U>::Do_DRL_Sort() {
    F->ShowWork(IsRandom() ? 500 : IsSorting() ? 300 : 0);
    if (!CalcFileInfos()) return;
    // The header lines have no record, so they are added to give the number of lines read. Later
    // repetitions of a random run leave this label as it is.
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
            // Set up after the sort and before the scan that marks repeats in it. It has one entry
            // per record, which is what MarkRepeat indexes by record number.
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
        // When a random order is repeated, the first repetition's text is kept and shown again
        // after the last one; the ones between show their own.
        if (D.TP_RepeatNo <= 1) D.TP_FirstResultStr = Text;
        F->ShowResult(D.TP_RepeatNo >= D.TP_RepeatCount && D.TP_RepeatCount > 1 ? D.TP_FirstResultStr : Text);
    } else {
        F->ShowResult(Text);
    }
    if (!LaterRepetition()) F->ShowInfo(F->OutputInfoLabel, OutBytesTotal, OutLines);
    // Reached when all outputs were committed, so this is the point at which the result stops
    // being -1.
    Result = RepeatedRemoved + (A.DeleteEmptyLine ? EmptyRemoved : 0);
    if (IsRandom() && A.Header) Result += HeadersTaken;
}
} // namespace tprun
