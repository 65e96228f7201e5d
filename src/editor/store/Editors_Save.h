// Writing a document out: the whole text, ranges of lines and the selection (stream or box) to
// files in any encoding and line-end code set, divided into numbered pieces at a byte limit, and a
// stream range into an open journal file. Every user file is written to a temporary file beside it
// and renamed over the target only when the whole save succeeded (a file with several links is
// written in place from a copy kept aside). Every block is checked against the block table before
// its text is used. Invariant: a save that fails or is stopped leaves every file it would have
// replaced as it was.
#pragma once

#include <QFile>
#include <QString>
#include <cstdint>
#include <vector>

#include "Editors_Types.h"

class TCustomEditor;
namespace plat {
class FileWriter;
}

// The kind of a save or open request.
enum TFileType : uint8_t {
    ftNone, ftClosing, ftPlane, ftSelect, ftSelectAdd, ftSelectDrop, ftWork, ftCommonWork, ftCommonWorkDSL,
    ftMemoFile, ftMemoFileDSL, ftDiskSearch
};

// Why a stream range is copied into a journal file.
enum TSaveFileType : uint8_t { sfInsert, sfOverWrite, sfDelete, sfSaveFile };

// One range of logical lines of the save-as-lines command.
struct TSaveAsLinesInfo {
    int64_t BeginLine = 0;
    int64_t EndLine = 0;
    QString FileName;
    int32_t CharCodeIndex = 0;
    int32_t LineEndCodeSet = -1;
    uint8_t CtrlCodeSet = 0;
};

// Byte limits and shared helpers

// Deletes the temporary files that saves of the ended instance whose folder is InstanceDir recorded
// there ("SaveTemp_*.txt") and did not finish: only those names, only regular files of this user, never
// through a link. The records themselves go with the folder.
void RemoveRecordedSaveTemporaries(const QString& InstanceDir);
// The byte limit of one saved file: 2^50 - 1 when saved as one file, else the save size in MB x 1 MiB - 1.
int64_t GetUseSaveFileSize(TCustomEditor* Editor);
// Whether the document is saved as one file (the common options win when their priority is set).
bool DoSaveOneFile(TCustomEditor* Editor);
// Writes the byte-order mark of Code (none for codes without one) at the writer's position.
void SetBOM_Handle(TCharacterCodeType Code, plat::FileWriter& Handle);
// The length of the byte-order mark of Code.
int32_t BOMLength(TCharacterCodeType Code);
// Text := the stored bytes of a block's swap file in the work code; empty without a swap file.
void GetMassAnsiString(TCustomEditor* Editor, PStrMass Block, QByteArray& Text);
// Deletes the pieces name#N.ext of FileName in its folder (N one or more decimal digits).
void DeleteSerialNameFiles(const QString& FileName);
// The piece Number of FileName: its folder and name without extension + "#" + Number + its extension.
QString SerialPieceName(const QString& FileName, int32_t Number);

// Saving
// Writes the whole document to FileName (or numbered pieces of it when Divided); C_FileSaved tells
// whether it succeeded. A read-only target is refused with the warning.
void SaveFile(TCustomEditor* Editor, TCharacterCodeType CharCode, int32_t LineEndCodeSet, uint8_t CtrlCodeSet,
              const QString& FileName, int64_t SaveFileSize, bool Divided, bool DoChangeFileName);
// Rewrites every line end of the document as a save in CharCode with LineEndCodeSet wrote it (a
// line end stays one unit, so no position moves; nothing is journaled); true when one changed.
bool TakeSavedLineEnds(TCustomEditor* Editor, TCharacterCodeType CharCode, int32_t LineEndCodeSet);
// Saves each valid range of List to its own file (entries are swapped and clamped in place); true
// when every range that lies in the text was written whole.
bool SaveAsLines(TCustomEditor* Editor, std::vector<TSaveAsLinesInfo>& List);
// Saves logical lines BeginLine..EndLine to FileName, adding to the running totals; Stop when it
// must end the whole command.
void SaveAsFileLines(TCustomEditor* Editor, int32_t Index, int32_t Count, int64_t BeginLine, int64_t EndLine,
                     int64_t TotalLines, int64_t& LinesDone, int64_t& BytesDone, int64_t& CharsDone,
                     const QString& SerialText, const QString& FileName, TCharacterCodeType CharCode,
                     int32_t LineEndCodeSet, uint8_t CtrlCodeSet, bool& Stop);
// Writes the stream selection to FileName (or into the open journal file FileRec when given); the
// code units written, without the byte-order mark.
int64_t SaveAsFileSelSerial(TCustomEditor* Editor, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                            uint8_t CtrlCodeSet, const QString& FileName, QFile** FileRec, int64_t Limit, bool More,
                            bool Divided, bool SaveOneFile, TFileType Kind);
// The same for the box selection, one row a line.
int64_t SaveAsFileSelBox(TCustomEditor* Editor, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                         uint8_t CtrlCodeSet, const QString& FileName, QFile** FileRec, int64_t Limit, bool More,
                         bool Divided, bool SaveOneFile, TFileType Kind);

// Journal copies and the selection as a line
// Copies Count characters from the caret into the open journal file F in the work code; the units written.
int64_t SaveSerialFile(TCustomEditor* Editor, QFile*& F, int64_t Count, int64_t Unused, bool ChangeCRLF,
                       TSaveFileType Kind);
// S := the stream selection as one line of at most MaxLen characters, tabs and line ends as escapes.
void GetSelectLine(TCustomEditor* Editor, int32_t MaxLen, QString& S);
