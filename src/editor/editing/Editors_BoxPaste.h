// Box paste: a text goes into the document as a rectangle, one line of the text per row at the
// caret's pixel column, rows shorter than that column filled with spaces; lines left over become
// rows at the end of the document. Undo takes out exactly the counted fill and pasted characters
// (keeping them in the journal) and redo puts them back, neither recomputing a column.
// Invariant: existing rows keep their line ends, so an existing block's line and line-end counts
// never change; the document always ends in one U+FFFF, and neither 0x7F nor U+FFFF enters a row
// as a pasted character.
#pragma once

#include <QFile>
#include <QString>
#include <QStringView>
#include <cstdint>

#include "Editors_Datas.h"
#include "Editors_Types.h"

class TCustomEditor;

// Pastes Text (or Length units of the journal or work file File, or the files of FilesList /
// FileName) as a box at the caret, always inserting, and journals it as an etInsertBox entry.
// MassIndex and Row: in, the caret's block and display line; out, the last block processed and the
// box's last row. Lines := the logical lines that received a row, rows added at the end included.
// With StopAtNul the text ends at its first NUL.
void PasteTextBoxA(TCustomEditor* Editor, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                   uint8_t CtrlCodeSet, QStringView Text, const QString& FileName,
                   TSerialFilesInfo* FilesList, QFile* File, int64_t Length, int32_t& MassIndex, int64_t& Row,
                   int64_t& Lines, bool StopAtNul);

// Takes the box paste of an etInsertBox entry out again; InsertInfo := where the removed text went
// in the InsertData journal.
void UndoPasteTextBox(TCustomEditor* Editor, bool DoInsert, bool AddFileEnd, char16_t WCh,
                      int64_t AddCharCount, int64_t AReturnCharY, int64_t BReturnCharY,
                      int64_t AddReturnCount, int32_t SpaceLen, const TUndoFileInfo2& AFileInfo,
                      const TUndoFileInfo2& BFileInfo, const TUndoFileInfo2& CFileInfo,
                      TUndoFileInfo& InsertInfo);
// Puts an undone box paste back from the text its undo kept at InsertInfo.
void RedoPasteTextBox(TCustomEditor* Editor, bool DoInsert, bool AddFileEnd, char16_t WCh,
                      int64_t AddCharCount, int64_t AReturnCharY, int64_t BReturnCharY,
                      int64_t AddReturnCount, int32_t SpaceLen, const TUndoFileInfo2& AFileInfo,
                      const TUndoFileInfo2& BFileInfo, const TUndoFileInfo2& CFileInfo,
                      const TUndoFileInfo& InsertInfo);

// The journal's handlers of an etInsertBox step: read the entry at the journal's position and run
// the undo or redo above (undo stores the place of the removed text in the entry).
void Undo_PasteBox(TCustomEditor* Editor);
void Redo_PasteBox(TCustomEditor* Editor);
