// A pane's file operations: reading a file (whole or a byte range) or several files joined into its
// document, judging whether the document's work folder still holds an earlier run's state, and the
// save and insert commands, which ask for the file through the file-dialog host.
// Invariant: the progress window, the joined-read list and the insert mark live only for one
// operation, also when it fails; a save command clears the change count only after the save was
// written, and a file's permission bits are never touched to read or write it.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "Editors_Datas.h"
#include "Editors_Types.h"

class TCustomEditor;
class TFile_OpenForm;

// Program-wide values of the file operations.
struct TFileOpeDatas {
    // The document is being read again in another encoding: the joined read skips its preparation
    // and the state-file steps.
    bool CharCodeChanging = false;
    // The open dialog of the running insert-file command (none outside one).
    TFile_OpenForm* File_OpenForm = nullptr;
};
// The file operations' program-wide values.
TFileOpeDatas& FileOpeDatas();

// A file the user named in a file dialog and how it is read or written.
struct TFileDialogAnswer {
    QString FileName;
    TCharacterCodeType CharCode = ccNone;
    int32_t LineEndCodeSet = -1;
    uint8_t CtrlCodeSet = 3;
};

// Asks the user for a file name: the application installs its file dialogs. Without a call nothing
// is asked and the answer is no.
struct TFileDialogHost {
    // "名前をつけて保存" for Editor's document: the name, encoding, line ends and control codes;
    // false when the user cancelled.
    std::function<bool(TCustomEditor* Editor, TFileDialogAnswer& Answer)> AskSaveName;
    // The file to insert at Editor's caret as a stream (IsSerial) or a box; false when cancelled.
    std::function<bool(TCustomEditor* Editor, bool IsSerial, TFileDialogAnswer& Answer)> AskInsertFile;
};
// The file dialogs' host.
TFileDialogHost& FileDialogHost();

// Reads FileName, or ReadSize bytes of it from AOffSet (ReadSize -1: the whole file), into the
// document; the state files are written afterwards. A file that cannot be read changes nothing.
void LoadAsFile(TCustomEditor* Editor, const QString& FileName, TCharacterCodeType CharCode, int64_t ReadSize,
                int64_t AOffSet, bool IsInvalidLineEndCode, uint8_t CtrlCodeSet, int32_t LineEndCodeSet);
// Notes the last edit position, reads the whole file, puts the caret at offset 0 and reports the move.
void LoadAsFile_Single(TCustomEditor* Editor, const QString& FileName, TCharacterCodeType CharCode,
                       bool IsInvalidLineEndCode, uint8_t CtrlCodeSet, int32_t LineEndCodeSet);
// Reads the listed files as one document (IsPlural: joined files, else numbered pieces); without a
// list the document only gets its end mark.
void LoadSerialFiles(TCustomEditor* Editor, const std::vector<TSerialFilesListInfo>* SerialFiles,
                     uint8_t CtrlCodeSet, bool IsPlural);
// True when the document's work folder holds the journal, the state files and at least as many
// block files as "FileInfo.dat" says the document has.
bool WorkFilesExists(TCustomEditor* Editor);
// Writes the selection to FileName (More: appended; with ccAuto the existing file's encoding); the
// units written, 0 when nothing was written.
int64_t SaveAsFileSel(TCustomEditor* Editor, bool More, bool Divided, uint8_t CtrlCodeSet, int32_t LineEndCodeSet,
                      TCharacterCodeType CharCode, const QString& FileName);
// The bookkeeping after a save: the result (C_FileSaved), the change count cleared only after a save
// that was written and recorded so in the work folder's state file, the file-changed notice, and
// C_FileSaved cleared again.
bool FinishSaveCommand(TCustomEditor* Editor);
// Saves the document under FileName in its encoding; true when it was written. Only a save over
// the document's own file (or of an unnamed one) makes it unchanged.
bool SaveAs(TCustomEditor* Editor, const QString& FileName);
// Saves the document to its file, or asks for a name when it has none; true when it was written.
bool SaveMenu(TCustomEditor* Editor);
// Asks for name, encoding, line ends and control codes, then saves; true when it was written.
bool SaveAsMenu(TCustomEditor* Editor);
// Asks for a file and inserts it at the caret as a stream (IsSerial) or a box.
void InsertFileMenu(TCustomEditor* Editor, bool IsSerial);
// Inserts FileName at the caret as a stream (IsSerial) or a box.
void InsertFile(TCustomEditor* Editor, const QString& FileName, TCharacterCodeType CharCode, bool IsSerial,
                uint8_t CtrlCodeSet, int32_t LineEndCodeSet);
