// Exchanging selections with the three file places that outlive the session: the common work file
// (with "WorkFileInfo.wrk" naming its encoding), the document's own work file and the numbered memo
// files, each saved to (replacing, appending, cutting) and pasted back from as a stream or a box.
// Invariant: a cut deletes the selection only after its text reached the file, and the record's
// save line-end set and file insert kind hold their values only during one save or paste.
#pragma once

#include <QString>
#include <cstdint>

#include "Editors_Save.h"
#include "Editors_Types.h"

class TCustomEditor;

// The name of the common work file's encoding record in the common work folder.
inline constexpr char16_t kWorkFileInfoName[] = u"WorkFileInfo.wrk";

// The common work file: the chosen name, else "CommonWorkFile.txt" in the common work folder.
QString CommonWorkFileName();
// The common work file's encoding: the byte of "WorkFileInfo.wrk", else the document's work code.
TCharacterCodeType GetCommonWorkFileCharCode(TCustomEditor* Editor);
// Saves the selection into the common work file (More: appended; Del: then deleted).
void SaveCommonWorkFileSel(TCustomEditor* Editor, int32_t LineEndCodeSet, uint8_t CtrlCodeSet,
                           int32_t FileLimit, bool Del, bool More, TFileType FileType);
// Saves the selection into the document's work file (More: appended; Del: then deleted).
void SaveWorkFileSel(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet, bool Del,
                     bool More);
// Saves the selection into memo file N of the current memo-file folder (UTF-16LE with a mark).
void SaveMemoFileSel(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet, int32_t N,
                     int32_t FileLimit, TFileType FileType);
// Pastes AName and its part files at the caret as a stream or a box; an absent file is told.
void PasteWorkFile(TCustomEditor* Editor, TCharacterCodeType ACharCode, int32_t ALineEndCodeSet,
                   uint8_t ACtrlCodeSet, const QString& AName, bool IsSerial);
void PasteSerialFromCommonWorkFile(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);
void PasteBoxFromCommonWorkFile(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);
void PasteSerialFromWorkFile(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);
void PasteBoxFromWorkFile(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);
// Pastes memo file N of the current memo-file folder as a stream or a box.
void PasteFromMemoFile(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet, int32_t N,
                       bool IsSerial);

// The files a work-file paste reads in order: AName when it exists, then its pieces #0, #1, ...
// while each exists.
QStringList FindWorkFiles(const QString& AName);
// The byte limit of a size given in megabytes: L x 1 MiB - 1.
int64_t WorkFileByteLimit(int32_t Megabytes);
// Whether the selection's text can be written in code page 932 when the document's work code is
// Shift_JIS (always true for other work codes); when not, the user is told that What is refused.
bool CheckSelectionForWorkCode(TCustomEditor* Editor, TCharacterCodeType Code, const QString& What);
