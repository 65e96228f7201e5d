// Program-wide values of the document store, shared with the other subsystems: the block table
// open during a load, the joined-load list, input-method settings of file-name fields.
// Invariant: Open_File is set only between Open_OpenFile and Close_OpenFile.
#pragma once

#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "M_Types.h"
#include "platform/FileWriter.h"

// One file of a joined load.
struct TSerialFilesListInfo {
    QString SFL_FileName;
    TCharacterCodeType SFL_CharCode = ccNone;
    int32_t SFL_LineEndCodeSet = -1;
};
// The joined-load list, set by the pane around its joined load.
struct TSerialFilesInfo {
    std::vector<TSerialFilesListInfo> SF_SerialFiles;
    int64_t SF_FileSize = 0;
    bool SF_DoShow = false;
};

struct TEditorsDatas {
    std::unique_ptr<plat::FileWriter> Open_File; // the block table "OpenFileInfo.wrk" of the running load
    int32_t Open_FileSize = 0;         // bytes written to it in the running load
    bool EditProgressShowing = false;  // the edit progress window is shown
    TCharacterCodeType SerialFilesCharCode = ccNone;
    TSerialFilesInfo* UseSerialFilesInfo = nullptr;
    bool PreFileNameImeMode = false;
    bool FileNameImeOpened = false;
    // The input method's conversion and sentence modes of file-name edits, kept as stored.
    int64_t FileNameConversion = 0, FileNameSentence = 0;
    // The input method mode used when a file name is typed.
    uint8_t FileNameImeMode = 3; // imDontCare
    // Swap files per swap folder, from the common options (default 10,000).
    int32_t FileNumInWorkStrDir = 10000;
    // On for exactly the duration of a divided save.
    bool DividedSaving = false;
    // On while an operation edits without keeping undo data.
    bool UnrecordedEditing = false;
    // Line-end kinds (1 CR LF, 2 CR, 4 LF) whose empty lines a stream selection save leaves out.
    uint8_t DeleteReturnOnlySet = 0;
    // Set by the document window while its insert-file command chooses and inserts a file.
    bool FileInserting = false;
    // The common options' save sizes, which override a document's own when their priority is set.
    bool SaveFileSize_Priority = false;
    int32_t AlwaysUseSaveFileSize = 2048;  // MB
    bool SaveOneFile_Priority = false;
    bool AlwaysUseSaveOneFile = false;
    // On while a work, common work or memo file is inserted: the decoders write CR LF as 0x7F.
    bool WorkFilePasting = false;
    // On while a paste or insert command runs: the decoders keep CR LF as two characters.
    bool TextPasting = false;
    // When positive, the byte in the first file at which the next file insertion starts reading.
    int64_t InsertFileStartPos = 0;
    // Set by the document window's delete-without-undo command for one selection delete.
    bool DeleteWithoutUndo = false;
    // On for exactly the duration of one fill of blanks past a line end (no fill inside a fill).
    bool OverLineEndAdding = false;
    // Work files: the common work file's encoding as this instance last wrote or read it (0 until known).
    TCharacterCodeType CommonWorkFileCharCode = ccNone;
};

// The store's program-wide values.
TEditorsDatas& EditorsDatas();
