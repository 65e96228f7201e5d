// Small operations the store and the dialogs share: the control-code set byte, the line end an
// encoding implies, divided-file names, folder checks with the folder prompt, input-method
// state of file-name fields, column names, and the ZIP storage of swap files.
// Invariant: a control-code set keeps TAB, LF and CR always; bit 0 keeps C0, bit 1 keeps C1.
#pragma once

#include <QString>
#include <cstdint>

#include "Editors_Types.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

// Control codes
// The set byte: 1 for C0 plus 2 for C1.
uint8_t GetCtrlCodeSet(bool IncludeC0, bool IncludeC1);
// C0 kept when bit 0 is set; C1 kept when the set shifted right by one equals 1.
void SetIncludeCtrlCode(uint8_t Set, bool& IncludeC0, bool& IncludeC1);
// Checks the two boxes as SetIncludeCtrlCode reads the set.
void SetCtrlCodeCheckBox(uint8_t Set, QCheckBox* C0CheckBox, QCheckBox* C1CheckBox);
// As SetIncludeCtrlCode; C1 never kept for the Japanese byte codes or a Shift_JIS work code.
void SetCtrlCodeInfo(TCharacterCodeType CharCode, TCharacterCodeType WorkCharCode, uint8_t Set, bool& IncludeC1,
                     bool& IncludeC0);

// Line ends
// The block code of the line end an encoding implies (0x0A, 0x0D or 0x7F).
char16_t GetUseLineEndCode(TCharacterCodeType CharCode);
// "[CRLF]", "[CR]", "[LF]" or "<CRLF>" for a window's line-end choice 0 to 4; Text unchanged otherwise.
void GetLineEndCodeCharFrom(TCharacterCodeType CharCode, uint8_t UseLineEndCodeType, QString& Text);
// The number of block line-end codes (0x0A, 0x0D, 0x7F) in Text.
int32_t GetReturnCountIn(QStringView Text);
// Shows the line-end code dialog; the confirmed set, or LineEndCodeSet when cancelled.
int32_t GetLineEndCodeTypes(QWidget* Owner, TCharacterCodeType CharCode, int32_t LineEndCodeSet, QLabel* LabelCRLF,
                            QLabel* LabelCR, QLabel* LabelLF, bool FromMethod);
// Fills the three summary labels of an open or save dialog.
void SetLineEndCodeTypes(TCharacterCodeType CharCode, int32_t LineEndCodeSet, QCheckBox* DistinctionOffCheckBox,
                         QPushButton* Button, QLabel* LabelCRLF, QLabel* LabelCR, QLabel* LabelLF);
// The labels for a set in force: each kind's resulting type, underlined where kept as detected.
void SetLineEndCodeTypes_Valid(TCharacterCodeType CharCode, int32_t LineEndCodeSet, QPushButton* Button,
                               QLabel* LabelCRLF, QLabel* LabelCR, QLabel* LabelLF);
// The labels with the distinction off: all "CRLF", the button disabled.
void SetLineEndCodeTypes_Invalid(QPushButton* Button, QLabel* LabelCRLF, QLabel* LabelCR, QLabel* LabelLF);
// The logical line starting at 1-based Index of a resident block, line end written out; Index moves past it.
void GetLineStr(PStrMass Mass, int32_t& Index, bool SkipEmptyLineEnd, QString& Line);

// Divided and part files
// HashPos: position of the last "#" followed by a number (0: none); NumEndPos: the position after the number.
void CalcDividedFileNameInfo(QString& Name, int32_t& HashPos, int32_t& NumEndPos);
// The name without its "#" and number; empty when it has none.
void GetFileNameWithOutNum(const QString& Name, QString& Result);
// The divided-file number of a name; -1 when it has none.
int32_t GetDividedFileIndex(const QString& Name);
// FileName := the file of its folder with the same name and the highest divided-file number.
void CalcLastWorkFileName(QString& FileName, int32_t& LastIndex);
// The size of a file, or of all pieces of its divided set.
void CalcTotalWorkFileSize(const QString& FileName, int64_t& Size);
// FileName with "_P" before its extension.
void GetPartFileName(const QString& FileName, QString& Result);
// The work code of the folder-search result list for an encoding.
TCharacterCodeType GetWorkFileCharCode_DSL(TCharacterCodeType CharCode);

// Folders
// Dir when it exists; otherwise tells the user and asks for a folder (again and again when MustSet).
QString ExistsDir(const QString& Dir, const QString& What, bool MustSet, QWidget* Control);
// Makes sure Dir exists (asking for another when its mount is gone); Result := the folder.
void CheckDir(QString Dir, const QString& What, QWidget* Control, QString& Result);
// Checks each folder of a "<+>"-joined list with CheckDir; a "<F>" list file is returned unchanged.
void CheckWorkDirs(const QString& Dirs, const QString& What, QWidget* Form, QString& Result);

// Input method and windows (the beeps under the beep setting are the foundation's, in M_Msgs)
// Turns the window's input method on when Conversion is not 0 (its modes cannot be set here).
void ImeConversionSet(QWidget* Window, bool& Open, uint32_t& Conversion, uint32_t& Sentence);
// The window's input-method state: not readable here, so closed and mode 0.
void ImeConversionGet(QWidget* Window, bool& Open, uint32_t& Conversion, uint32_t& Sentence);
// Restores the remembered input-method state of file-name fields into Window.
void FileNameEdit_Enter(QWidget* Window);
// Remembers the input-method state of Window for file-name fields.
void FileNameEdit_Exit(QWidget* Window);
// The main window, or null.
QWidget* GetMDIForm();
// True when the active window is neither the main window nor a document window.
bool ExistsOverLappedWindow();

// Other
// The spreadsheet-style column name of N >= 1 ("A", "Z", "AA", ...); empty for N <= 0.
void GetAlphabet(int32_t N, QString& Name);

// ZIP storage of swap files
// Creates (replacing) ChangeFileExt(FileName, ".zip") holding FileName as one deflated entry.
void CreateZipFile(const QString& FileName, bool Flag);
// Extracts the archive's first entry into the archive's folder, replacing a file of that name.
void ExtractFileFromZip(const QString& ZipName);
