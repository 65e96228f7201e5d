// The undo journal on disk: 16 kinds, each a family of numbered part files in the document's main
// work folder. Record kinds (type, size, info, saved info) stay open and never split a write; data
// kinds are opened per operation and split a write at the part limit; readers cross parts.
// Invariant: a kind's FileIndex < FileCount, and FilePos lies inside the part that FileName names.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;
namespace plat {
class FileReader;
}

// Naming and opening
// The file of part Index of a kind: the main work folder + stem + Index + ".wrk".
QString GetUndoFileName(TCustomEditor* Editor, TUndoDataType Kind, int32_t Index);
// At document creation: names the work file, opens the four record kinds where their positions
// stand (creating missing parts empty) and names the current part of every data kind.
void SetOtherWorkFiles(TCustomEditor* Editor);
// Opens part Name for reading and writing at Pos (-1: its end), creating it when missing; the
// handle is created when null and a data kind's handle is marked in use. Raises EFileError.
void FileOpen(TCommonData* Common, QFile*& Handle, const QString& Name, int64_t Pos);
// Closes a data kind's part opened by FileOpen, frees the handle and clears its in-use mark.
void FileClose(TCommonData* Common, QFile*& Handle);
// Names the kind's current part and opens it at Pos (-1: its end); the kind's position follows.
void OpenUndoFileB(TCustomEditor* Editor, TUndoDataType Kind, int64_t Pos);
// Moves the kind to its next part (adding one to its part count when CountNew) and opens it at Pos.
void OpenUndoFileA(TCustomEditor* Editor, TUndoDataType Kind, bool CountNew, int64_t Pos);
// For a data kind's handle other than BookMarkData and OptionData: starts and opens a new part.
void ModefiyUndoFile(TCustomEditor* Editor, QFile*& Handle);
// For a handle of InsertData .. ReplaceWordData: opens the next existing part at 0; false at the last.
bool OpenNextUndoFile(TCustomEditor* Editor, QFile*& Handle);
// Sets the kind's part index and position to the range's start (UseStart) or stop; opens nothing.
void SetUndoFileInfo2(TCustomEditor* Editor, TUndoDataType Kind, const TUndoFileInfo2& Range, bool UseStart);
// A := B.
void CopyUndoFileInfo(TCustomEditor* Editor, TUndoFileInfo& A, const TUndoFileInfo& B);
// The kind a handle belongs to, or -1.
int32_t UndoKindOfHandle(const TCommonData* Common, const QFile* Handle);

// Journal points and ranges in their stored form (16 and 32 bytes, little endian, reserved bytes 0)
QByteArray UndoFileInfoBytes(const TUndoFileInfo& Info);
QByteArray UndoFileInfo2Bytes(const TUndoFileInfo2& Info);
// Reads a stored point or range from Bytes at Offset; false when Bytes is too short.
bool UndoFileInfoFromBytes(const QByteArray& Bytes, int32_t Offset, TUndoFileInfo& Info);
bool UndoFileInfo2FromBytes(const QByteArray& Bytes, int32_t Offset, TUndoFileInfo2& Info);

// Record kinds (udUndoEditType .. udUndoSaveInfo), generic forms of the named operations below
// Starts a new part when N more bytes would pass the record part limit.
void PreWrite_Record(TCustomEditor* Editor, TUndoDataType Kind, int64_t N);
// The pre-write test, then N bytes at the kind's position; the position and tracked size follow.
void Write_Record(TCustomEditor* Editor, TUndoDataType Kind, const void* Buffer, int64_t N);
// True when N bytes can be read at the position, moving on to the next part when this one ends first.
bool CanRead_Record(TCustomEditor* Editor, TUndoDataType Kind, int64_t N);
// The can-read test, then N bytes read into Buffer; false (nothing read) when they cannot be.
bool Read_Record(TCustomEditor* Editor, TUndoDataType Kind, void* Buffer, int64_t N);
// Moves the position by Delta bytes, crossing at most one part boundary; false at either end.
bool Seek_Record(TCustomEditor* Editor, TUndoDataType Kind, int32_t Delta);

void PreWrite_EditType(TCustomEditor* Editor, int64_t N);
void PreWrite_EditSize(TCustomEditor* Editor, int64_t N);
void PreWrite_EditInfo(TCustomEditor* Editor, int64_t N);
void PreWrite_SaveInfo(TCustomEditor* Editor, int64_t N);
void Write_EditType(TCustomEditor* Editor, const void* Buffer, int64_t N);
void Write_EditSize(TCustomEditor* Editor, const void* Buffer, int64_t N);
void Write_EditInfo(TCustomEditor* Editor, const void* Buffer, int64_t N);
void Write_SaveInfo(TCustomEditor* Editor, const void* Buffer, int64_t N);
// The bytes of S (no length) to the info or saved-info kind.
void StringWrite_EditInfo(TCustomEditor* Editor, const QByteArray& S);
void StringWrite_SaveInfo(TCustomEditor* Editor, const QByteArray& S);
// The UTF-16 units of S, little endian (no length), to the info or saved-info kind.
void StringWrite_EditInfoW(TCustomEditor* Editor, const QString& S);
void StringWrite_SaveInfoW(TCustomEditor* Editor, const QString& S);
bool CanRead_EditType(TCustomEditor* Editor, int64_t N);
bool CanRead_EditSize(TCustomEditor* Editor, int64_t N);
bool CanRead_EditInfo(TCustomEditor* Editor, int64_t N);
bool CanRead_SaveInfo(TCustomEditor* Editor, int64_t N);
// As Read_Record; the type read also beeps when the type part holds nothing past its position.
bool Read_EditType(TCustomEditor* Editor, void* Buffer, int64_t N);
bool Read_EditSize(TCustomEditor* Editor, void* Buffer, int64_t N);
bool Read_EditInfo(TCustomEditor* Editor, void* Buffer, int64_t N);
bool Read_SaveInfo(TCustomEditor* Editor, void* Buffer, int64_t N);
// S := N bytes read; the bytes read (0 when the can-read test failed).
int64_t StringRead_EditInfo(TCustomEditor* Editor, int64_t N, QByteArray& S);
int64_t StringRead_SaveInfo(TCustomEditor* Editor, int64_t N, QByteArray& S);
// S := N UTF-16 units read; the bytes read (0 when the can-read test failed).
int64_t StringRead_EditInfoW(TCustomEditor* Editor, int64_t N, QString& S);
int64_t StringRead_SaveInfoW(TCustomEditor* Editor, int64_t N, QString& S);
bool Seek_EditType(TCustomEditor* Editor, int32_t Delta);
bool Seek_EditSize(TCustomEditor* Editor, int32_t Delta);
bool Seek_EditInfo(TCustomEditor* Editor, int32_t Delta);
bool Seek_SaveInfo(TCustomEditor* Editor, int32_t Delta);

// Size fields of steps
// The width (0, 1 or 2 bytes) of a step type's size field.
int32_t GetSizeType(TCustomEditor* Editor, uint8_t EditType);
// Writes Size in the type's width to the size kind (nothing for width 0).
void WriteEditSize(TCustomEditor* Editor, uint8_t EditType, int32_t Size);
// Reads a size in the type's width, zero-extended; 0 for width 0 or when nothing can be read.
int32_t ReadEditSize(TCustomEditor* Editor, uint8_t EditType);

// Data kinds
// Writes the first Count bytes of S at the handle's position, continuing in a new part at the data
// part limit; Pos advances by what went into the last part; Count := 0; true when a part was started.
bool Write_AnsiChar(TCustomEditor* Editor, QFile*& Handle, const QByteArray& S, int64_t& Pos, int64_t& Count);
// The same for the first Count UTF-16 units of S (a split falls between units).
bool Write_WideChar(TCustomEditor* Editor, QFile*& Handle, const QString& S, int64_t& Pos, int64_t& Count);
// The same for a raw byte buffer, without a result.
void WriteBuf_Char(TCustomEditor* Editor, QFile*& Handle, const char* Buffer, int64_t& Pos, int64_t& Count);
// Cuts the kind at its current point and deletes its later parts.
void TruncateUndoFile(TCustomEditor* Editor, TUndoDataType Kind);
// Cuts the record kinds and every data kind not in use; the undone steps leave the counters.
void TruncateUndoFiles(TCustomEditor* Editor);

// Chunked readers
// Reads up to a block's worth of logged bytes after the unconsumed text, ending after a line end
// when more remains; Buffer[TextStart..] holds TextLength units afterwards. The bytes kept.
int64_t ReadUndoFile(TCustomEditor* Editor, int64_t& TextStart, int64_t& TextLength, QByteArray& Buffer,
                     int64_t Remaining, int64_t& PartSize, int64_t& Position, QFile*& Handle);
// The same for logged UTF-16 text, counted in units.
int64_t ReadUndoUnicodeFile(TCustomEditor* Editor, int64_t& TextStart, int64_t& TextLength, QString& Buffer,
                            int64_t Remaining, int64_t& PartSize, int64_t& Position, QFile*& Handle);
// Reads byte text of an outside file from Position up to StopPosition into Buffer after the
// unconsumed text, cut after a line end when more follows. The bytes kept.
int64_t ReadFile(TCustomEditor* Editor, bool SwapBytes, int64_t& TextStart, int64_t& TextLength, QByteArray& Buffer,
                 int64_t& BufferedCount, int64_t& Position, int64_t StopPosition, plat::FileReader& File);
// The same for UTF-16 text, byte-swapping big-endian input when SwapBytes; counted in units.
int64_t ReadUnicodeFile(TCustomEditor* Editor, bool SwapBytes, int64_t& TextStart, int64_t& TextLength,
                        QString& Buffer, int64_t& BufferedCount, int64_t& Position, int64_t StopPosition,
                        plat::FileReader& File);
// Appends Ch at 1-based Next of S, growing S by a block length when full; Next += 1.
void SetMassStr(TCustomEditor* Editor, QString& S, char16_t Ch, int32_t& Next, int32_t& Capacity);

// Blocks in use
// Adds the caret's block to the blocks kept resident unless it is listed already.
void AddCurrentUsingStrMasses(TCommonData* Common);
