// A document's state files in its work folder: "FileInfo.dat" [DataInfo], "ListInfo.wrk" (view head
// and block table), the CSV view files, "Search_Data.dat", "AccentInfo.wrk" and "SearchInfo.wrk",
// and the first and last steps of a load. Invariant: "ListInfo.wrk" never describes text that exists
// only in memory, and it is always replaced whole (a temporary file renamed over it).
#pragma once

#include <QString>
#include <cstdint>

struct TCommonData;
class TCustomEditor;
class TEditors;
struct TRestoreWindow;
namespace plat {
class BinaryReader;
class BinaryWriter;
}

// The 104-byte layout record of an editor control, field by field, little-endian; padding as zeros.
void WriteRestoreWindow(plat::BinaryWriter& W, const TRestoreWindow& R);
TRestoreWindow ReadRestoreWindow(plat::BinaryReader& R);
// Whether a layout record can be applied: both divide states 0 to 9, the focus pane 1 to 4 and
// line-number ruler widths of at most 32 digits.
bool IsValidRestoreWindow(const TRestoreWindow& R);

// Writes FileInfo.dat [DataInfo], ListInfo.wrk, CSV_InfoA.dat, CSV_InfoB.dat and Search_Data.dat.
void SaveListInfo(TCustomEditor* Editor);
// Reads the state files back (with AccentInfo.wrk) into the document and the pane; false (reported)
// when they do not describe a finished document and its swap files: the record then holds no block
// and is closed, and the work folder stays as it was.
bool LoadListInfo(TCustomEditor* AEditor, TEditors* AEditors);
// The reading sequence of LoadListInfo without its cursor handling.
void LoadListInfoA(TCustomEditor* Editor);
// Writes the [DataInfo] section of FileInfo.dat (other sections stay).
void SaveListInfoA(TCustomEditor* Editor);
// Reads the [DataInfo] section of FileInfo.dat and derives the wrap and block-size fields.
void LoadListInfoA_A(TCustomEditor* Editor);
// Writes ListInfo.wrk whole: head, quick-wrap block and block table (changed blocks saved first).
void SaveListInfoB(TCustomEditor* Editor);
// Reads ListInfo.wrk: the view head and the block table (every block starts swapped out).
void LoadListInfoA_B(TCustomEditor* Editor);
// Writes CSV_InfoA.dat.
void SaveListInfo_CSV_Option(TCustomEditor* Editor);
// Reads CSV_InfoA.dat.
void LoadListInfo_CSV_Option(TCustomEditor* Editor);
// Writes CSV_InfoB.dat (empty without field records).
void SaveListInfo_CSV_Field(TCustomEditor* Editor);
// Reads CSV_InfoB.dat and computes the field positions and shown fields.
void LoadListInfo_CSV_Field(TCustomEditor* Editor);
// Writes Search_Data.dat from the document's search record.
void SaveListInfo_SearchData(TCustomEditor* Editor);
// Reads Search_Data.dat into the document's search record.
void LoadListInfo_SearchData(TCustomEditor* Editor);
// Writes AccentInfo.wrk (the highlight words added to the document).
void SaveAddingAccentInfo(TCustomEditor* Editor);
// Reads AccentInfo.wrk when present.
void LoadAccentInfo(TCustomEditor* Editor);
// Writes SearchInfo.wrk into ADir (created when missing).
void SaveListInfo_SearchInfo(TCustomEditor* Editor, const QString& ADir);
// Reads SearchInfo.wrk from ADir; false when it does not exist.
bool LoadListInfo_SearchInfo(TCustomEditor* Editor, const QString& ADir);
// Empties a work folder's files (not its sub-folders); without DeleteAll the five kept state files stay.
void DeleteIndWorkDirFiles(const QString& ADir, bool DeleteAll);
// Whether Name (a file of the result-list folder) is one the list or its run writes.
bool IsDSLOwnFile(const QString& Name);
// Deletes the program's own files of the result-list folder Dir (the list's work and state files,
// its swap folders, the side files); other files stay.
void DeleteDSLOwnFiles(const QString& Dir);
// The first step of a load: prepares the work folder and empties the document.
void LoadBefore(TCustomEditor* Editor);
// The same for a record no pane owns, which only keeps the books of a load.
void LoadBefore(TCommonData& Common);
// The last step of a load: sizes the swap numbers, puts the caret at the start.
void LoadAfter(TCustomEditor* Editor, int16_t ACursor);
