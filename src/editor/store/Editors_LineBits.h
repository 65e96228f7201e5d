// Line booleans packed as bits in the journal's line-flag files (LineInfoData, LineUseData,
// LineUseData_2): writers and readers of runs, and the logging and restoring of edited marks.
// Invariant: a run starts on a byte boundary and holds ceil(lines / 8) bytes, line 8k + i in bit i
// of byte k; a reader never reads past the run inside a part.
#pragma once

#include <QFile>
#include <cstdint>
#include <vector>

#include "Editors_Types.h"

class TCustomEditor;

// Packs booleans into bytes and writes them at the end of an open journal file (never closes it).
class TSaveBitInfo {
public:
    // File is the kind's handle field, so a move to the next part is followed.
    TSaveBitInfo(TCustomEditor* Editor, QFile*& File);
    TSaveBitInfo(const TSaveBitInfo&) = delete;
    TSaveBitInfo& operator=(const TSaveBitInfo&) = delete;
    // Packs the waiting booleans into a last byte and writes what is buffered.
    void Flush();
    // Appends one boolean; a full byte goes to the buffer, a full buffer to the file.
    void SaveBitInfoBuf(bool Value);
    // Packs the first N waiting booleans into one byte of the buffer.
    void SetBitInfo(int32_t N);
    // Writes the buffered bytes at the file's end.
    void WriteBuf();

private:
    TCustomEditor* FEditor;
    QFile*& FUseFile;
    int64_t FFileSize = 0;
    bool FBitBuf[8] = {};
    std::vector<char> FBuf;
    int64_t FBufSize = 0;
    int64_t FBufCount = 0;
    int64_t FBitBufCount = 0;
};

// Reads a run of packed booleans back from LineUseData or LineUseData_2.
class TLoadBitInfo {
public:
    TLoadBitInfo(TCustomEditor* Editor, const TUndoFileInfo2& FileInfo, TUndoDataType UndoType);
    ~TLoadBitInfo();
    TLoadBitInfo(const TLoadBitInfo&) = delete;
    TLoadBitInfo& operator=(const TLoadBitInfo&) = delete;
    // Opens the run's first part at its start.
    void OpenLineFile();
    // The next boolean; Wanted: the bytes the rest of the run occupies (bounds a refill).
    bool GetBitBuf(int64_t Wanted);
    // Refills the buffer with up to Wanted bytes, crossing into the next part.
    void ReadData(int64_t Wanted);
    // Notes where reading stopped (range stop and kind position) and closes the file.
    void CloseLineFile();
    const TUndoFileInfo2& FileInfo() const { return FFileInfo; }

private:
    QFile*& Handle();
    TCustomEditor* FEditor;
    TUndoFileInfo2 FFileInfo;
    TUndoDataType FUndoType;
    int64_t FFileSize = 0, FFilePos = 0;
    bool FBitBuf[8] = {};
    std::vector<char> FBuf;
    int64_t FBufSize = 0;
    int64_t FBufCount = 0;
    int64_t FBufFilled = 0;
    int64_t FBitBufCount = 8;
    bool closed_ = false;
};

// Writes the edited marks of a run of logical lines to LineInfoData and records the run as a step.
class TSaveLineInfo {
public:
    TSaveLineInfo(TCustomEditor* Editor, int64_t SaveStart);
    // Closes the file when Finish was not reached (a failed run records no step).
    ~TSaveLineInfo();
    TSaveLineInfo(const TSaveLineInfo&) = delete;
    TSaveLineInfo& operator=(const TSaveLineInfo&) = delete;
    // Appends the liEdited bit of a line's flag byte.
    void SaveLineInfoBuf(TLineInfos Flags);
    // Flushes the bits, closes the file and records the run (etLineInfo or etLineInfoA).
    void Finish();
    int64_t SaveStart() const { return FSaveStart; }
    int64_t SaveReturn() const { return FSaveReturn; }
    const TUndoFileInfo& FileInfoA() const { return FFileInfoA; }
    const TUndoFileInfo& FileInfoB() const { return FFileInfoB; }

private:
    TCustomEditor* FEditor;
    int64_t FSaveStart = 0, FSaveReturn = 0, FReturnCount = 0;
    TUndoFileInfo FFileInfoA, FFileInfoB;
    TSaveBitInfo* FBitInfo = nullptr;
    bool finished_ = false;
};

// Writes one run of line booleans to LineUseData or LineUseData_2; the caller stores FileInfo.
class TSaveLineUse {
public:
    TSaveLineUse(TCustomEditor* Editor, TUndoDataType UndoType);
    // Closes the file.
    ~TSaveLineUse();
    TSaveLineUse(const TSaveLineUse&) = delete;
    TSaveLineUse& operator=(const TSaveLineUse&) = delete;
    void SaveLineUseBuf(bool Value);
    // Flushes the bits and takes the run's stop.
    void Finish();
    const TUndoFileInfo2& FileInfo() const { return FFileInfo; }

private:
    TCustomEditor* FEditor;
    TUndoDataType FUndoType;
    TUndoFileInfo2 FFileInfo;
    TSaveBitInfo* FBitInfo = nullptr;
};

// Reads a run written by TSaveLineUse back, one line at a time.
class TLoadLineUse {
public:
    TLoadLineUse(TCustomEditor* AEditor, int64_t StartReturnCharY, int64_t StopReturnCharY,
                 const TUndoFileInfo2& AFileInfo, TUndoDataType AUndoType);
    ~TLoadLineUse();
    TLoadLineUse(const TLoadLineUse&) = delete;
    TLoadLineUse& operator=(const TLoadLineUse&) = delete;
    // The bytes the rest of the run occupies.
    int64_t GetReadSize() const;
    // The boolean of the next line.
    bool GetLineBoolBuf();
    int64_t ReturnCharY() const { return FReturnCharY; }
    int64_t StopReturnCharY() const { return FStopReturnCharY; }

private:
    TCustomEditor* FEditor;
    TUndoDataType FUndoType;
    TLoadBitInfo* FLoadBitInfo = nullptr;
    TUndoFileInfo2 FFileInfo;
    int64_t FFileSize = 0, FFilePos = 0;
    int64_t FReturnCharY = 0, FStopReturnCharY = 0;
};

// Logs the edited marks of logical lines StartReturn .. StopReturn (the first at StartLinePos of
// block StartMassIndex) to LineInfoData as one run and records it.
void SaveLineInfo_KnownRange(TCustomEditor* Editor, int32_t StartMassIndex, int32_t StartLinePos, int64_t StartReturn,
                             int64_t StopReturn);
// Restores the edited marks of Count logical lines from StartReturn out of the run at Place.
void RestoreLineInfo(TCustomEditor* Editor, int64_t Count, int64_t StartReturn, const TUndoFileInfo& Place);
