// The document record's life (creation defaults, undo reset, release) and the text blocks' swap
// files: names and numbers, writing and reading them, and making blocks resident and releasing them.
// Invariant: a block marked miChanged keeps its text in memory until its swap file was written;
// a failed write leaves it resident and changed.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

// Document record
// Fills the pane's freshly allocated record with the creation values and creates its owned objects.
void SetCommonData(TCustomEditor* Editor);
// The same for a record no pane owns, which only keeps the books of a load: no fonts, no window.
void SetCommonData(TCommonData& Common);
// Sets the block length L and the bounds a block may shrink and grow to.
void SetStrMassLengthPower(TCommonData& Common, int32_t L);
// Clears the undo and redo state of the record.
void ResetUndoData(TCommonData* Common);
// Puts the caret at column 0 of display line 0 and clears the pane's scroll state.
void InitInfos(TCustomEditor* Editor);
void InitInfos(TCommonData& Common);
// Frees what the record owns; the four held-open journal files are closed unless already closed.
void DestroyA(TCustomEditor* Editor);
void DestroyA(TCommonData& Common);
// The last display line the caret may move to.
int64_t LimitLine(const TCommonData* Common);
// Chooses the work code from the document's encoding when none is fixed.
void SetWorkFileCharCode(TCommonData* Common);
// Fixes the work code from a setting (0 automatic, 1 Shift_JIS, 2 UTF-16, 3 UTF-8) unless one is set.
void SetWorkFileCharCodeType(TCommonData* Common, uint8_t Type);
// Clears the pane's changed-ruler-width flag.
void Reset_ScaleXWidthChanged(TCustomEditor* Editor);
// Resets the caret and selection state of a list-type document before it is rebuilt.
void ResetListEditor(TCommonData* Common);

// Block access
// Makes block Index resident; true when loaded now and not in the resident set (release it after).
bool DoLoadMassInfo(TCustomEditor* Editor, int32_t Index);
// The same as DoLoadMassInfo.
bool DoLoadMassStr(TCustomEditor* Editor, int32_t Index);
// Makes only the line flags of block Index resident; true when the caller must release them.
bool DoLoadMassLineInfo(TCustomEditor* Editor, int32_t Index);
// Reads the swap file of block Mass, swapped out whole, as DoLoadMassInfo would, without making its
// text resident: the text goes into Text and the file's bytes into Bytes (both reused from block to
// block), the line flags into the block. False, with nothing changed, where that ordinary load must
// be used instead (a compressed work folder or UTF-16 work code, an undo reset pending, a missing or
// damaged file); a block read ahead of its first use is taken from there.
bool ReadMassText(TCustomEditor* Editor, PStrMass Mass, QByteArray& Bytes, QString& Text);
// Whether a block loaded for one use is to be released again.
bool DoDeleteMass(const TCommonData* Common, int32_t Index);
// Releases a block, writing it first when changed; a block that could not be written stays resident.
void DeleteMassInfo(TCustomEditor* Editor, PStrMass Mass);
// Releases a block's line flags, writing them first when changed.
void DeleteMassLineInfo(TCustomEditor* Editor, PStrMass Mass);
// The common body of the two releases.
void DeleteMassInfoA(TCustomEditor* Editor, PStrMass Mass, bool SaveStr, bool SaveLineInfo);
// Block Index made resident for a scope: released again at its end when it was loaded here
// (a block that was already resident stays). With LineInfoOnly only its line flags are handled.
class TMassLoadScope {
public:
    TMassLoadScope(TCustomEditor* Editor, int32_t Index, bool LineInfoOnly = false);
    ~TMassLoadScope();
    TMassLoadScope(const TMassLoadScope&) = delete;
    TMassLoadScope& operator=(const TMassLoadScope&) = delete;
    // The block.
    PStrMass Mass() const { return mass_; }

private:
    TCustomEditor* editor_;
    PStrMass mass_;
    bool loaded_;
    bool lineInfoOnly_;
};
// Drops the text and line flags of every resident block that is kept in a swap file, after the
// caret's line went back into its block; a changed block is written first and stays when it cannot
// be. The blocks in use are read again when a pane paints them or the caret needs its line.
void ReleaseResidentMasses(TCustomEditor* Editor);
// Empties the block without writing and deletes its plain swap file (the caller frees its number).
void RemoveMassInfo(TCustomEditor* Editor, PStrMass Mass);
// Reads text and/or line flags of a block from its swap file; a missing file leaves the block unloaded.
void LoadMassInfo(TCustomEditor* Editor, PStrMass Mass, bool LoadStr, bool LoadLineInfo);
// Writes text and/or line flags of a block to its swap file; false (reported) when it could not.
bool SaveMassInfo(TCustomEditor* Editor, PStrMass Mass, bool SaveStr, bool SaveLineInfo);
// Marks a block changed and edited.
void MassChanged(PStrMass Mass);
// Gives an empty document its end-sentinel block; nothing when blocks exist.
void SetFileEndMark(TCustomEditor* Editor);
// Up to the first N characters of block Index (1 .. count - 1), read from its swap file when not resident.
QString GetNextStrFromMassStr(TCustomEditor* Editor, int32_t Index, int32_t N);
// The character at 1-based Index of C_CalcMassStr, seen through the current-line buffer.
char16_t GetWideCharFromMassStr(const TCommonData* Common, int32_t Index);
// Sets C_TempLineCount to the display lines of the logical line at the temporary position.
void CalcTempLineCount(TCustomEditor* Editor);

// Swap file names and numbers
// The swap file name of number N; with CheckDir a missing swap folder is created.
QString GetWorkStrFileName(const TCommonData* Common, int32_t N, bool CheckDir);
// The swap folder (without a trailing delimiter) of number N; CheckDir as above.
QString GetWorkStrDirName(const TCommonData* Common, int32_t N, bool CheckDir);
// The swap folder number k of swap file N.
int32_t GetWorkStrDirIndex(const TCommonData* Common, int32_t N);
// The swap folder number of swap file N when the swap files are spread over several work folders.
int32_t GetBeadsFolderIndex(const TCommonData* Common, int32_t N);
// The swap folder k of the work folder (without a trailing delimiter).
QString GetWorkStrDirNameOnly(const TCommonData* Common, int32_t K);
// False when the folder exists; otherwise creates it (0700, with missing parents) and returns true.
bool CheckWorkStrDir(const QString& Dir);
// The lowest free swap file number, marked used.
int32_t GetMassFileNameNum(TCustomEditor* Editor);
// Marks number N used (growing the list as needed).
void SetMassFileNameNum_True(TCustomEditor* Editor, int32_t N);
void SetMassFileNameNum_True(TCommonData& Common, int32_t N);
// Frees number N (shrinking the list when N was its last).
void SetMassFileNameNum_False(TCustomEditor* Editor, int32_t N);
void SetMassFileNameNum_False(TCommonData& Common, int32_t N);
