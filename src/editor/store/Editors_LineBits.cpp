/*
 * Stores one boolean per logical line as bits in a journal file and reads them back. TSaveBitInfo
 * and TLoadBitInfo move the bits through a buffer; the classes above them note where a run starts
 * and stops. The open file, its part index and its position live in the editor's TCommonData, one
 * set per kind, so two users of one kind at a time would disturb each other. A writer is built,
 * fed line by line and ended with Finish. SaveLineInfo_KnownRange does that over the text's
 * blocks, while RestoreLineInfo reads its run through a buffer of its own.
 */
#include "Editors_LineBits.h"

#include <algorithm>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Record.h"
#include "Editors_TempPos.h"
#include "Editors_UndoFiles.h"
#include "EditProgressF.h"
#include "M_SysUtils.h"
#include "platform/Tuning.h"

namespace {

// Returns the field itself, not its value, so a holder sees the new file when the journal moves to
// another part. Kinds other than the two line-use ones fall to the LineInfo fields, here and in
// the two functions below.
QFile*& HandleOf(TCommonData& c, TUndoDataType k)
{
    switch (k) {
    case udLineUse: return c.C_LineUseDataFile;
    case udLineUse_2: return c.C_LineUseData_2_File;
    default: return c.C_LineInfoDataFile;
    }
}
int32_t& IndexOf(TCommonData& c, TUndoDataType k)
{
    switch (k) {
    case udLineUse: return c.C_LineUseDataFileIndex;
    case udLineUse_2: return c.C_LineUseData_2_FileIndex;
    default: return c.C_LineInfoDataFileIndex;
    }
}
int64_t& PosOf(TCommonData& c, TUndoDataType k)
{
    switch (k) {
    case udLineUse: return c.C_LineUseDataFilePos;
    case udLineUse_2: return c.C_LineUseData_2_FilePos;
    default: return c.C_LineInfoDataFilePos;
    }
}

}  // namespace

// ---------------------------------------------------------------- TSaveBitInfo

TSaveBitInfo::TSaveBitInfo(TCustomEditor* Editor, QFile*& File) : FEditor(Editor), FUseFile(File)
{
    FFileSize = File ? File->size() : 0;
    FBufSize = std::max<int64_t>(1, plat::Tuned().LineBitBufSize);
    FBuf.resize(size_t(FBufSize + 1));
}

void TSaveBitInfo::SaveBitInfoBuf(bool Value)
{
    // Booleans wait in FBitBuf until there are eight, since the file can only grow by whole bytes.
    FBitBuf[FBitBufCount++] = Value;
    if (FBitBufCount == 8) {
        SetBitInfo(8);
        if (FBufCount >= FBufSize) WriteBuf();
    }
}

// The first boolean lands in the lowest bit: true, false, true gives 1 + 4 = 5. Places not filled
// count as false, because FBitBuf is cleared after each byte.
void TSaveBitInfo::SetBitInfo(int32_t N)
{
    uint8_t b = 0;
    for (int32_t i = 0; i < std::min(N, 8); ++i)
        if (FBitBuf[i]) b |= uint8_t(1u << i);
    FBuf[size_t(FBufCount++)] = char(b);
    std::fill(std::begin(FBitBuf), std::end(FBitBuf), false);
    FBitBufCount = 0;
}

void TSaveBitInfo::WriteBuf()
{
    // A run grows at the file's end only, so the position is put there before each write.
    if (!FUseFile->seek(FUseFile->size())) return;
    int64_t n = FBufCount;
    WriteBuf_Char(FEditor, FUseFile, FBuf.data(), FFileSize, n);
    FBufCount = 0;
}

void TSaveBitInfo::Flush()
{
    // The part-filled byte must reach the buffer before the buffer is written. Ten booleans end as
    // two bytes, the second with six padding bits. Flush belongs at the end of a run: a boolean
    // added later would start a new byte, and a reader would take the padding for lines.
    if (FBitBufCount > 0) SetBitInfo(int32_t(FBitBufCount));
    if (FBufCount > 0) WriteBuf();
}

// ---------------------------------------------------------------- TLoadBitInfo

TLoadBitInfo::TLoadBitInfo(TCustomEditor* Editor, const TUndoFileInfo2& FileInfo, TUndoDataType UndoType)
    : FEditor(Editor), FFileInfo(FileInfo), FUndoType(UndoType)
{
    FBufSize = std::max<int64_t>(1, plat::Tuned().LineBitBufSize);
    FBuf.resize(size_t(FBufSize + 1));
    // These start values make both the byte and the buffer look used up, so the first GetBitBuf
    // call refills them.
    FBufCount = FBufSize;
    FBufFilled = 0;
    FBitBufCount = 8;
    OpenLineFile();
}

TLoadBitInfo::~TLoadBitInfo()
{
    try {
        CloseLineFile();
    } catch (...) {
        // Closing only notes positions; a file that cannot tell its position is closed all the same.
        FileClose(FEditor->FCommon, Handle());
    }
}

QFile*& TLoadBitInfo::Handle() { return HandleOf(*FEditor->FCommon, FUndoType); }

void TLoadBitInfo::OpenLineFile()
{
    SetUndoFileInfo2(FEditor, FUndoType, FFileInfo, true);
    OpenUndoFileB(FEditor, FUndoType, FFileInfo.StartFilePos);
    // ReadData works out from size and position how much of this part is left.
    FFileSize = Handle()->size();
    FFilePos = FFileInfo.StartFilePos;
}

void TLoadBitInfo::ReadData(int64_t Wanted)
{
    // Wanted keeps a refill from reading past the run. A value of 0 or less, or one not below the
    // buffer size, asks for a full buffer.
    const int64_t n = Wanted > 0 && Wanted < FBufSize ? Wanted : FBufSize;
    QFile* f = Handle();
    // Bytes are stored from index 1, because GetBitBuf raises FBufCount before it reads.
    int64_t got = f->read(FBuf.data() + 1, std::min(n, std::max<int64_t>(0, FFileSize - FFilePos)));
    got = std::max<int64_t>(0, got);
    FFilePos += got;
    // A short read means the run may go on in the next part. With 5 bytes wanted and 2 left here,
    // the other 3 come from the start of the next part and are placed right behind. One refill
    // crosses at most one part boundary.
    if (got < n) {
        TCommonData& c = *FEditor->FCommon;
        const int32_t count = FUndoType == udLineUse ? c.C_LineUseDataFileCount
                              : FUndoType == udLineUse_2 ? c.C_LineUseData_2_FileCount
                                                           : c.C_LineInfoDataFileCount;
        if (IndexOf(c, FUndoType) < count - 1) {
            OpenUndoFileA(FEditor, FUndoType, false, 0);
            f = Handle();
            FFileSize = f->size();
            FFilePos = 0;
            if (FFileSize > 0) {
                const int64_t more = std::max<int64_t>(0, f->read(FBuf.data() + 1 + got, n - got));
                FFilePos += more;
                got += more;
            }
        }
    }
    FBufFilled = got;
    FBufCount = 0;
}

bool TLoadBitInfo::GetBitBuf(int64_t Wanted)
{
    if (FBitBufCount >= 8) {
        if (FBufCount >= FBufFilled) ReadData(Wanted);
        ++FBufCount;
        // Beyond the filled bytes the value is 0, so lines without stored data read as false.
        const uint8_t b = FBufCount <= FBufFilled ? uint8_t(FBuf[size_t(FBufCount)]) : 0;
        for (int i = 0; i < 8; ++i) FBitBuf[i] = (b >> i) & 1;
        FBitBufCount = 0;
    }
    return FBitBuf[FBitBufCount++];
}

void TLoadBitInfo::CloseLineFile()
{
    // The handle is shared by the kind, so after an explicit close the destructor must not touch
    // it again: it may by then belong to another user.
    if (closed_) return;
    closed_ = true;
    TCommonData& c = *FEditor->FCommon;
    QFile*& f = Handle();
    if (f) {
        // Must be read while the file is open. As refills are bounded by what the run still needs,
        // this is the run's end once all its lines were read.
        FFileInfo.StopFilePos = f->pos();
        PosOf(c, FUndoType) = FFileInfo.StopFilePos;
    }
    FFileInfo.StopFileIndex = IndexOf(c, FUndoType);
    FileClose(&c, f);
}

// ---------------------------------------------------------------- TSaveLineInfo

TSaveLineInfo::TSaveLineInfo(TCustomEditor* Editor, int64_t SaveStart) : FEditor(Editor), FSaveStart(SaveStart)
{
    TCommonData& c = *Editor->FCommon;
    OpenUndoFileB(Editor, udLineInfo, -1);
    // The run starts where the file ends now, because TSaveBitInfo appends. Both values are taken
    // before any bit is written, while the index still names the part in which the run starts.
    FFileInfoA.UndoFileIndex = c.C_LineInfoDataFileIndex;
    FFileInfoA.UndoFilePos = c.C_LineInfoDataFile->size();
    FReturnCount = 0;
    try {
        FBitInfo = new TSaveBitInfo(Editor, c.C_LineInfoDataFile);
    } catch (const std::bad_alloc&) {
        FileClose(&c, c.C_LineInfoDataFile);
        Error_CreateObject(QStringLiteral("Editors_Assist"), QStringLiteral("TSaveLineInfo.Create"),
                           QStringLiteral("TSaveBitInfo:FBitInfo"));
    }
}

TSaveLineInfo::~TSaveLineInfo()
{
    // TSaveBitInfo writes nothing when deleted, so bits still waiting are dropped if Finish was
    // not reached.
    delete FBitInfo;
    if (!finished_) FileClose(FEditor->FCommon, FEditor->FCommon->C_LineInfoDataFile);
}

void TSaveLineInfo::SaveLineInfoBuf(TLineInfos Flags)
{
    // Only the edited bit of the flags is kept. FSaveReturn counts the lines, since padding bits
    // in the last byte look just like unmarked lines.
    FBitInfo->SaveBitInfoBuf((Flags & LI_BIT(liEdited)) != 0);
    ++FSaveReturn;
}

void TSaveLineInfo::Finish()
{
    TCommonData& c = *FEditor->FCommon;
    // Flushing can still write and so move on to another part; the run's stop is therefore taken
    // after it.
    FBitInfo->Flush();
    delete FBitInfo;
    FBitInfo = nullptr;
    c.C_LineInfoDataFilePos = c.C_LineInfoDataFile ? c.C_LineInfoDataFile->pos() : 0;
    FileClose(&c, c.C_LineInfoDataFile);
    // Set before the step is recorded, so that the destructor does not close the file a second
    // time if recording throws.
    finished_ = true;
    FFileInfoB.UndoFileIndex = c.C_LineInfoDataFileIndex;
    FFileInfoB.UndoFilePos = c.C_LineInfoDataFilePos;
    DoEdit_LineInfo(FEditor, FSaveStart, FSaveReturn, FFileInfoA, FFileInfoB);
}

// ---------------------------------------------------------------- TSaveLineUse

TSaveLineUse::TSaveLineUse(TCustomEditor* Editor, TUndoDataType UndoType) : FEditor(Editor), FUndoType(UndoType)
{
    TCommonData& c = *Editor->FCommon;
    OpenUndoFileB(Editor, UndoType, -1);
    FFileInfo.StartFileIndex = IndexOf(c, UndoType);
    FFileInfo.StartFilePos = HandleOf(c, UndoType)->size();
    try {
        FBitInfo = new TSaveBitInfo(Editor, HandleOf(c, UndoType));
    } catch (const std::bad_alloc&) {
        FileClose(&c, HandleOf(c, UndoType));
        Error_CreateObject(QStringLiteral("Editors_Assist"), QStringLiteral("TSaveLineUse.Create"),
                           QStringLiteral("TSaveBitInfo:FBitInfo"));
    }
}

TSaveLineUse::~TSaveLineUse()
{
    delete FBitInfo;
    FileClose(FEditor->FCommon, HandleOf(*FEditor->FCommon, FUndoType));
}

// Not to be called after Finish, which deletes the packer used here.
void TSaveLineUse::SaveLineUseBuf(bool Value) { FBitInfo->SaveBitInfoBuf(Value); }

void TSaveLineUse::Finish()
{
    TCommonData& c = *FEditor->FCommon;
    // A second call finds no packer and just takes the stop again. Unlike TSaveLineInfo::Finish,
    // this leaves the file open for the destructor to close.
    if (FBitInfo) {
        FBitInfo->Flush();
        delete FBitInfo;
        FBitInfo = nullptr;
    }
    QFile* f = HandleOf(c, FUndoType);
    FFileInfo.StopFileIndex = IndexOf(c, FUndoType);
    FFileInfo.StopFilePos = f ? f->size() : 0;
    PosOf(c, FUndoType) = FFileInfo.StopFilePos;
}

// ---------------------------------------------------------------- TLoadLineUse

TLoadLineUse::TLoadLineUse(TCustomEditor* AEditor, int64_t StartReturnCharY, int64_t StopReturnCharY,
                           const TUndoFileInfo2& AFileInfo, TUndoDataType AUndoType)
    : FEditor(AEditor), FUndoType(AUndoType), FFileInfo(AFileInfo), FReturnCharY(StartReturnCharY),
      FStopReturnCharY(StopReturnCharY)
{
    try {
        FLoadBitInfo = new TLoadBitInfo(AEditor, AFileInfo, AUndoType);
    } catch (const std::bad_alloc&) {
        Error_CreateObject(QStringLiteral("Editors_Assist"), QStringLiteral("TLoadLineUse.Create"),
                           QStringLiteral("TLoadBitInfo:FLoadBitInfo"));
    }
}

// Deleting the bit reader also closes the journal file and notes the stop position.
TLoadLineUse::~TLoadLineUse() { delete FLoadBitInfo; }

int64_t TLoadLineUse::GetReadSize() const { return (FStopReturnCharY - FReturnCharY + 1 + 7) / 8; }

bool TLoadLineUse::GetLineBoolBuf()
{
    // The size is worked out before the line number moves, so the line about to be read still
    // counts.
    const bool b = FLoadBitInfo ? FLoadBitInfo->GetBitBuf(GetReadSize()) : false;
    ++FReturnCharY;
    return b;
}

// ---------------------------------------------------------------- logging and restoring marks

namespace {
// The progress window of a long logging or restoring run: opened above Threshold units, closed
// when the run ends however it ends; Step reports progress and tells whether the user stopped.
class TLineInfoProgress {
public:
    TLineInfoProgress(TCustomEditor* Editor, TEditProgress Kind, int64_t Max, int64_t Threshold, const char* Routine)
    {
        // A run of exactly Threshold units opens no window. form_ then stays null, which the later
        // calls are told through their first argument.
        if (Max <= Threshold) return;
        if (!Create_Progress(form_, QString()) || !form_)
            Error_CreateObject(QStringLiteral("Editors_Assist"), QString::fromLatin1(Routine),
                               QStringLiteral("TEditProgressForm:EditProgressForm"));
        TCommonData& c = *Editor->FCommon;
        form_->StartProgress(Editor->GetEditControl(), c.C_CurrentFileName, QString(), Max, 0, true, true,
                             Kind, uint8_t(Editor->GetUndoType()));
    }
    ~TLineInfoProgress() { Finalize_Progress(form_ != nullptr, form_); }
    TLineInfoProgress(const TLineInfoProgress&) = delete;
    TLineInfoProgress& operator=(const TLineInfoProgress&) = delete;
    // Reports Done more units; true when the user asked to stop.
    bool Step(int64_t Done)
    {
        bool stop = false;
        ShowProgress(form_ != nullptr, form_, stop, Done);
        return stop;
    }

private:
    TEditProgressForm* form_ = nullptr;
};
}  // namespace

void SaveLineInfo_KnownRange(TCustomEditor* Editor, int32_t StartMassIndex, int32_t StartLinePos, int64_t StartReturn,
                             int64_t StopReturn)
{
    TCommonData& c = *Editor->FCommon;
    TLineInfoProgress progress(Editor, fpSaveLineInfo, StopReturn - StartReturn + 1,
                               plat::Tuned().SaveLineInfoProgressLines, "SaveLineInfo_KnownRange");
    TSaveLineInfo writer(Editor, StartReturn);
    int64_t line = StartReturn;
    for (int32_t b = StartMassIndex; b < c.C_Lines->Count() && line <= StopReturn; ++b) {
        const int64_t blockStartLine = line;
        const TMassLoadScope scope(Editor, b, true);
        PStrMass m = scope.Mass();
        // Only the first block starts at StartLinePos. That must be the first display row of line
        // StartReturn: from a later row the line would get no bit, and the bits after it would
        // stand for the wrong lines.
        for (size_t i = b == StartMassIndex ? size_t(std::max(0, StartLinePos)) : 0;
             i < m->LineInfo.size() && line <= StopReturn; ++i) {
            const TLineInfos f = m->LineInfo[i];
            // Under word wrap a logical line can cover several display rows. One wrapped over
            // three rows writes its bit at the first, which has liPreLineEnd, and raises the line
            // number at the third, which has liLineEnd.
            if (f & LI_BIT(liPreLineEnd)) writer.SaveLineInfoBuf(f);
            if (f & LI_BIT(liLineEnd)) ++line;
        }
        if (progress.Step(line - blockStartLine)) break;
    }
    // Also reached after the user stopped, so the lines logged up to then are recorded as a
    // shorter run.
    writer.Finish();
}

void RestoreLineInfo(TCustomEditor* Editor, int64_t Count, int64_t StartReturn, const TUndoFileInfo& Place)
{
    if (Count <= 0) return;
    TCommonData& c = *Editor->FCommon;
    TLineInfoProgress progress(Editor, fpRestoreLineInfo, Count, plat::Tuned().RestoreLineInfoProgressLines,
                               "RestoreLineInfo");
    // The open call is given only a position, so the part's index is put into the common data
    // first.
    c.C_LineInfoDataFileIndex = Place.UndoFileIndex;
    c.C_LineInfoDataFilePos = Place.UndoFilePos;
    OpenUndoFileB(Editor, udLineInfo, Place.UndoFilePos);
    int64_t partSize = c.C_LineInfoDataFile->size();
    int64_t firstRow = 0, row = 0;
    // Runs however the function is left from here on, exceptions included. Reading may have moved
    // to a later part, so the kind's index and position go back to the run's start. The references
    // give it the final rows for the repaint.
    struct Finish {
        TCustomEditor* e;
        const TUndoFileInfo& place;
        int64_t& first;
        int64_t& last;
        ~Finish()
        {
            TCommonData& c = *e->FCommon;
            c.C_LineInfoDataFileIndex = place.UndoFileIndex;
            c.C_LineInfoDataFilePos = place.UndoFilePos;
            FileClose(&c, c.C_LineInfoDataFile);
            e->VScaleInvalidate(first, last);
        }
    } finish{Editor, Place, firstRow, row};

    const int64_t chunkMax = 1048575;
    std::vector<char> buf;
    size_t bufAt = 0;
    int64_t done = 0;
    uint8_t bits = 0;
    int bitAt = 8;
    auto read = [&]() {
        // Whole bytes for the lines still to do, capped by chunkMax: 20 lines ask for 27 / 8 = 3
        // bytes. A refill happens only between bytes, when done is a multiple of 8, so no byte is
        // asked for twice.
        const int64_t want = std::min((Count - done + 7) / 8, chunkMax);
        buf.assign(size_t(want), 0);
        bufAt = 0;
        QFile* f = c.C_LineInfoDataFile;
        auto newFile = [&]() {
            if (c.C_LineInfoDataFileIndex >= c.C_LineInfoDataFileCount - 1) return false;
            OpenUndoFileA(Editor, udLineInfo, false, 0);
            f = c.C_LineInfoDataFile;
            // The end-of-part test and the marking loop both go by the size of the part now open.
            partSize = f->size();
            return true;
        };
        // With no part left the buffer keeps the zeros assigned above, so the remaining lines lose
        // their marks.
        if (f->pos() >= partSize && !newFile()) return;
        int64_t got = std::max<int64_t>(0, f->read(buf.data(), want));
        // Goes on into one further part at most. The buffer is then cut to what was really read,
        // and the next refill fetches the rest.
        if (got < want && newFile() && partSize > 0) got += std::max<int64_t>(0, f->read(buf.data() + got, want - got));
        buf.resize(size_t(got));
    };
    auto nextBits = [&]() {
        if (bufAt >= buf.size()) read();
        bits = bufAt < buf.size() ? uint8_t(buf[bufAt++]) : 0;
        bitAt = 0;
    };

    c.C_CalcFlag = 2;
    // The lookup leaves the block, the line inside it and the display row in the C_Temp fields,
    // where the loop below starts.
    CalcTempInfoFromReturnLine(Editor, StartReturn);
    firstRow = row = c.C_TempLine;
    for (int32_t b = c.C_TempMassIndex; b >= 0 && b < c.C_Lines->Count() && done < Count; ++b) {
        PStrMass m = c.C_Lines->Get(b);
        if (m->MassInfo & MI_BIT(miChanged)) SaveMassInfo(Editor, m, true, true);
        const bool loaded = DoLoadMassLineInfo(Editor, b);
        MassChanged(m);
        int32_t i = 0;
        // Under word wrap the row found may lie inside a logical line. Stepping back to its first
        // row lets all its rows take the same mark, and firstRow moves along so that the repaint
        // covers them.
        if (b == c.C_TempMassIndex) {
            i = c.C_TempMassLine;
            if (c.C_WordWrap)
                while (i > 0 && !(m->LineInfo[size_t(i)] & LI_BIT(liPreLineEnd))) --i, --firstRow;
            row = firstRow;
        }
        const int32_t n = int32_t(m->LineInfo.size());
        const int64_t blockStartDone = done;
        while (i < n && done < Count && partSize != 0) {
            if (bitAt >= 8) nextBits();
            const bool on = (bits >> bitAt) & 1;
            // One bit serves all rows of a logical line: a set bit for a line on rows 5 to 7 marks
            // three rows, while done rises by one. Without word wrap each row takes its own bit.
            for (;;) {
                TLineInfos& f = m->LineInfo[size_t(i)];
                f = on ? TLineInfos(f | LI_BIT(liEdited)) : TLineInfos(f & ~LI_BIT(liEdited));
                // The block's last row ends the group too, so a bit is never carried into the next
                // block.
                const bool end = (f & LI_BIT(liLineEnd)) || !c.C_WordWrap || i >= n - 1;
                ++i;
                ++row;
                if (end) break;
            }
            ++done;
            ++bitAt;
        }
        if (loaded) DeleteMassLineInfo(Editor, m);
        else SaveMassInfo(Editor, m, false, true);
        // After a stop, the lines in later blocks keep the marks they had.
        if (progress.Step(done - blockStartDone)) break;
    }
}
