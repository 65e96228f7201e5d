// File primitives: whole files and strings at 64-bit handle positions, sizes, folder trees, shortened
// folder paths, text files in any encoding, numbered file names and work folder lists.
// Invariant: tree operations never follow a symbolic link nor leave the folder they were given,
// and a move deletes a source file only after its complete copy exists.
#pragma once

#include "Exceptions.h"
#include "FileReader.h"
#include "FileWriter.h"
#include "M_Types.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

// An open file of the system; INVALID_HANDLE_VALUE (all bits set) when none.
using THandle = int;
inline constexpr THandle INVALID_HANDLE_VALUE = -1;

// ---- Handles
// Opens the regular file FileName for reading (or reading and writing); INVALID_HANDLE_VALUE on failure.
THandle FileOpenHandle(const QString& FileName, bool ForWrite = false);
// Creates (or empties) FileName for reading and writing; INVALID_HANDLE_VALUE on failure.
THandle FileCreateHandle(const QString& FileName);
// Closes the handle (nothing for an invalid one).
void FileCloseHandle(THandle Handle);

// ---- Whole files (UTF-16 code units little-endian, no byte-order mark)
// Writes S's code units to FileName; nothing when the name or S is empty or the file cannot be written.
void StrToFile(const QString& FileName, QStringView S);
// The whole file as UTF-16 code units (a final odd byte ignored); empty when it cannot be read.
void FileToStr(const QString& FileName, QString& S);
// Writes the bytes to FileName; nothing when the name or Bytes is empty or the file cannot be written.
void AnsiStrToFile(const QString& FileName, QByteArrayView Bytes);
// The whole file as bytes; empty when it cannot be read.
void FileToAnsiStr(const QString& FileName, QByteArray& Bytes);
// The whole file as UTF-16 code units; raises EFileError when it cannot be read.
void LoadString(const QString& FileName, QString& S);
// Rewrites FileName with S's code units; raises EFileError when it cannot be written.
void SaveString(const QString& FileName, QStringView S);
// Rewrites FileName with S's code units and gives true; raises EFileError when it cannot be written.
bool MakeFile(const QString& FileName, QStringView S);
// Replaces FileName by Bytes through a complete temporary file in its folder (a link's target is
// replaced, a replaced file keeps its mode); raises EFileError, leaving the old file, on failure.
// Durable waits until the bytes are on the disk before the rename; without it a crash right after
// may lose the new content, but the file is always either the old or the new one whole.
void WriteFileReplacing(const QString& FileName, QByteArrayView Bytes, bool Durable = true);

// A new file beside a target that takes the content, then replaces the target by a rename (a link's
// target is replaced, a replaced file keeps its mode). Until Commit the target stays as it was; an
// object destroyed without Commit removes its temporary file. Raises EFileError.
class TReplacingFile {
  public:
    explicit TReplacingFile(const QString& FileName);
    ~TReplacingFile();
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;
    plat::FileWriter& Writer() { return writer_; }
    // The file replaced (a link resolved) and the temporary file.
    const QString& Target() const { return target_; }
    const QString& Temp() const { return temp_; }
    // Makes the written content the target's (on the disk first when Durable); the temporary file is gone.
    void Commit(bool Durable = true);
    // The mode to give the new file instead of the replaced one's.
    void SetMode(int mode) { keepMode_ = mode; }

  private:
    QString target_;
    QString temp_;
    plat::FileWriter writer_;
    int keepMode_ = -1;
    bool done_ = false;
};

// ---- Strings in open files (raise EFileError)
// Writes S's code units at the writer's position.
void StringWrite(plat::FileWriter& F, QStringView S);
void UnicodeStringWrite(plat::FileWriter& F, QStringView S);
// Writes the bytes at the writer's position.
void AnsiStringWrite(plat::FileWriter& F, QByteArrayView Bytes);
// Reads up to N code units (empty for N <= 0); S holds what was read.
void StringRead(plat::FileReader& F, int64_t N, QString& S);
void UnicodeStringRead(plat::FileReader& F, int64_t N, QString& S);
// Reads up to N bytes (empty for N <= 0).
void AnsiStringRead(plat::FileReader& F, int64_t N, QByteArray& Bytes);

// ---- Strings at handle positions (never raise)
// Writes S's code units at the handle's position; nothing for an empty S.
void StringWrite_Handle(THandle Handle, QStringView S);
void UnicodeStringWrite_Handle(THandle Handle, QStringView S);
// Writes the bytes at the handle's position; nothing for empty bytes.
void AnsiStringWrite_Handle(THandle Handle, QByteArrayView Bytes);
// Reads up to N code units from byte position Pos; IsEnd tells whether the read reached the file's end.
void StringRead_Handle(THandle Handle, int64_t N, bool& IsEnd, int64_t Pos, QString& S);
void UnicodeStringRead_Handle(THandle Handle, int64_t N, bool& IsEnd, int64_t Pos, QString& S);
// Reads up to N bytes from byte position Pos; IsEnd tells whether the read reached the file's end.
void AnsiStringRead_Handle(THandle Handle, int64_t N, bool& IsEnd, int64_t Pos, QByteArray& Bytes);
// Reads whole lines of a UTF-16 file from Pos (at most N bytes); Pos moves behind the kept line end.
void StringRead_HandleA(THandle Handle, int64_t& Pos, int64_t FileSize, int64_t N, bool& IsEnd, QString& S);

// ---- Sizes and positions
// The size of an open file (-1 for an invalid handle); the position is 0 afterwards.
int64_t FileSize64(THandle Handle);
// The size of a named file; -1 when it cannot be opened for reading (a folder among them).
int64_t FileSize64From(const QString& FileName);
// The handle's position (-1 for an invalid handle).
int64_t FilePos64(THandle Handle);
// Sets the position from the beginning.
void Seek64(THandle Handle, int64_t Pos);
// Moves the position relative to the current one.
void Seek64From(THandle Handle, int64_t Offset);
// Reads up to Count bytes from the descriptor, retrying interrupted reads; the bytes read (fewer at
// the end of the file or on an error after some), or -1 when the first read fails.
int64_t ReadAllFd(int Fd, char* Data, int64_t Count);
// True when the handle is invalid.
bool Failure_Handle(THandle Handle);
// True when the handle is valid.
bool Succeed_Handle(THandle Handle);
// (Bytes + 1023) div 1024.
int64_t FileSize_KB(int64_t Bytes);
// The size of FileName in kilobytes as "1,234 KB" ("0 KB" for a missing file).
QString FileSize_KB_Str(const QString& FileName);

// ---- Folders
// Dir with exactly one trailing "/" (an empty Dir gives "/"), or without a trailing "/" (the root stays "/").
void GetDirectoryName(QStringView Dir, bool WithBackslash, QString& Result);
// The folder part of FileName, then as GetDirectoryName.
void GetDirectoryNameFrom(QStringView FileName, bool WithBackslash, QString& Result);
// True when the folder holds no entry, and when it cannot be listed.
bool IsEmptyFolder(const QString& Dir);
// The number of a folder's entries other than "." and "..", hidden ones too; -1 when it cannot be read.
int64_t CountFolderEntries(const QString& Dir);
// True when Name matches the file mask (* and ?, exact case; "*.*" matches every name).
bool MatchesMask(QStringView Name, QStringView Mask);
// Copies (or moves) the tree SrcDir into DstDir, replacing files of the same names; links are copied
// as links. A source file is deleted only after its complete copy. False when anything failed.
bool CopyFileAll(const QString& SrcDir, const QString& DstDir, bool Move);
// Deletes the files of Dir matching Mask; with SubFolders (or RemoveFolders) also in matching
// sub-folders, and with RemoveFolders the emptied folders themselves. Links are deleted, not followed.
void DeleteFiles(const QString& Dir, QStringView Mask, bool RemoveFolders, bool SubFolders);
// DeleteFiles with the mask "*.*".
void DeleteDirectoryFiles(const QString& Dir, bool RemoveFolders, bool SubFolders);
// Removes one empty folder; true when it was removed.
bool RemoveDir_Just(const QString& Dir);
// The sum of the sizes of the files of Dir (and of its sub-folders with SubFolders); links are not followed.
int64_t GetDirectorySize(const QString& Dir, bool SubFolders);
// Shortens a folder path for display to fewer than MaxLen characters by replacing folders with "..".
void ShortenDirName(QString& Path, int32_t MaxLen);

// ---- Text files
// The whole file read in its detected encoding as editor text (CR LF stored as U+007F); false
// with an empty Text when the file is missing, unreadable or not text.
bool GetTextFromFile(const QString& FileName, QString& Text);
// Every CR LF pair becomes U+007F.
void Change_CRLF_7F(QStringView S, QString& Result);
// Writes the clipboard's text to FileName as UTF-16LE with byte-order mark or as UTF-8; nothing when
// the folder does not exist or the clipboard holds no text. Raises EFileError on a write failure.
void CopyToFile(const QString& FileName, TCharacterCodeType Code);

// ---- Numbered file names
// Parses a number format into Pre, Post, the start number and the zero or blank padding; false without
// digits.
bool GetSerialNumberFormat(QStringView Format, QString& Pre, QString& Post, int32_t& StartNumber,
                           int32_t& ZeroWidth, int32_t& BlankWidth);
// Base + Pre + the padded Number + Post + extension; FileName itself for a negative Number.
void GetFileName_SerialNumber(const QString& FileName, const QString& Pre, const QString& Post,
                              int32_t Number, int32_t ZeroWidth, int32_t BlankWidth, QString& Result);
// The numbered name of FileName for Number (raised to the format's start number).
void GetSerialNumberFileNameA(const QString& FileName, QStringView Format, int32_t Number, QString& Result);
// The next free numbered name of an existing FileName; FileName itself when it does not exist.
void GetSerialNumberFileName(const QString& FileName, QStringView Format, QString& Result);
// The highest number used by the existing numbered files of FileName; -1 when there is none.
int32_t GetFileSerialNumber(const QString& FileName, const QString& Pre, const QString& Post);
// FileName without a number part of the format given by Pre and Post; unchanged when it has none.
void RemoveFileName_SerialNumberFormat(const QString& FileName, const QString& Pre, const QString& Post,
                                       QString& Result);
// Dir (or the desktop folder when Dir does not exist) with a trailing "/", then Name, ".", Ext.
void GetFileNameAsDateTime(const QString& Dir, const QString& Name, const QString& Ext, QString& FileName);

// ---- Work folder lists: "<F>" + a list file in the application data folder, or folders joined by "<+>"
// The list file named by Text ("<F>" or "<f>" + name) when it exists; otherwise empty.
void GetFileNameFromWorkFolders(QStringView Text, QString& FileName);
// Fills List with the folders of a work folder list text; ListFile names the list file when one was read.
void DivideFolderNames(QStringView Text, QStringList& List, bool WithBackslash, QString& ListFile);
// Fills List with the pieces of the "<+>" form, each with or without a trailing "/".
void DoDivideFolderNames(QStringView Text, QStringList& List, bool WithBackslash);
// True when every folder of List exists (true for an empty list).
bool WorkFodersExists(const QStringList& List);
