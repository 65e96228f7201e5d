// Loading a file, a byte range of it, or several joined files into a document's blocks: the file
// is read in chunks cut at line ends, decoded to the work code, its line ends mapped to block codes
// and control codes filtered; each block goes to its swap file as it is read (a byte work code
// straight from the chunk buffer) and, when finished, to the block table "OpenFileInfo.wrk", which
// SetLinesInfoFromFile turns into C_Lines afterwards.
// Invariant: memory holds one chunk (and one block of UTF-16) at a time; a successful load ends in U+FFFF.
#pragma once

#include <QString>
#include <cstdint>
#include <exception>

#include "Editors_Types.h"

class TCustomEditor;
class TEditProgressForm;

// Creates (empties) the block table in the document's work folder.
void Open_OpenFile(TCustomEditor* Editor);
// Reads the file (or the joined files of UseSerialFilesInfo) into swap files and table records;
// false when the load failed with an error.
bool LoadAllFile(TCustomEditor* Editor, const QString& FileName, TCharacterCodeType CharCode,
                 int32_t LineEndCodeSet, uint8_t CtrlCodeSet, bool IsInvalidLineEndCode, int64_t StartPos,
                 int64_t ReadSize, bool ShowProgress, TEditProgressForm* ProgressForm);
// While one lives, the files loaded into Editor's document lose line ends by Set, chunk by chunk: CR LF
// pairs with bit 0, lone CRs with bit 1, lone LFs with bit 2 (a search-word or replace-word file shown
// as the word it gives).
class TLoadLineEndDeletion {
public:
    TLoadLineEndDeletion(const TCustomEditor* Editor, uint8_t Set);
    ~TLoadLineEndDeletion();
    TLoadLineEndDeletion(const TLoadLineEndDeletion&) = delete;
    TLoadLineEndDeletion& operator=(const TLoadLineEndDeletion&) = delete;

private:
    const TCommonData* savedCommon_;
    uint8_t savedSet_;
};
// Appends one swapped-out block per table record to C_Lines.
void SetLinesInfoFromFile(TCustomEditor* Editor);
// Closes and deletes the block table.
void Close_OpenFile(TCustomEditor* Editor);

// Work folders without room
// Whether e is a failure for want of room on a disk.
bool IsNoRoomError(const std::exception& e);
// When e is a failure for want of room, tells the user (over Editor) that the work folder holding the
// document's folder has no room for FileName, notes that folder for TakeNoRoomWorkFolder and returns
// true; false for any other failure, which is left to the caller.
bool ReportNoRoom(TCustomEditor* Editor, const QString& FileName, const std::exception& e);
// The work folder that a load last found without room, and forgets it; empty when none did since.
QString TakeNoRoomWorkFolder();

// Loading the file named at start-up
// Begins judging the encoding of a byte-encoded file larger than the progress threshold on a worker
// thread (with CharCode ccAuto; as GetFileCharCode does), which reads the file once StartEarlyLoad
// gives it a folder with the same file and settings.
void BeginEarlyLoad(const QString& FileName, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                    uint8_t CtrlCodeSet, bool IsInvalidLineEndCode);
// Begins reading a byte-encoded file larger than the progress threshold into the private folder Dir
// on a worker thread, with the block settings of a new document; LoadAllFile of a document that loads
// the same, unchanged file the same way takes its blocks instead of reading the file again. With
// CharCode ccAuto the worker judges the file's encoding first (as GetFileCharCode does). A load that
// BeginEarlyLoad began for the same file and settings reads into Dir.
void StartEarlyLoad(const QString& FileName, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                    uint8_t CtrlCodeSet, bool IsInvalidLineEndCode, const QString& Dir);
// Stops the early load that no document took and deletes its folder.
void DiscardEarlyLoad();
