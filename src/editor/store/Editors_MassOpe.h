// Block restructuring and the edits inside blocks: dividing, merging and re-cutting blocks, moving
// lines across a block border, inserting, overwriting and deleting text with the current-line buffer.
// Invariant: after every operation each block's CharCount, LineCount (= LineInfo entries) and
// ReturnCount describe its text, the document totals are their sums minus one, and the current
// block fields point at the same document position as before.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "Editors_Types.h"

class TCustomEditor;
class TEditProgressForm;

// True for a block line-end code (LF, CR, U+007F for CR LF).
inline bool IsMassLineEnd(char16_t Ch) { return Ch == LEC_LF || Ch == LEC_CR || Ch == LEC_CRLF; }

// Restructuring
// Rebalances block AMassIndex after an edit; the net change of the block count. AMassIndex ends on
// the last block made from it; with DoShow the progress window is advanced (PreLen: last value).
int32_t ModifyStrMass(TCustomEditor* Editor, int32_t& AMassIndex, int64_t& PreLen, int32_t StartIndex,
                      int32_t TotalIndex, int64_t TotalMass, bool DoShow, TEditProgressForm* AProgress);
// Cuts block Index after the first line end at or beyond the division threshold; false when it has none.
bool DivideStrMass(TCustomEditor* Editor, int32_t Index);
// Appends block Index2 to block Index; with DoDelete block Index2 and its swap file go.
void MergeStrMass(TCustomEditor* Editor, int32_t Index, int32_t Index2, bool DoDelete);
// Re-cuts every block of From..To outside the size limits; the caret is computed again afterwards.
void ModifyStrMassSerial(TCustomEditor* Editor, int32_t FromMassIndex, int32_t ToMassIndex);
// After a load: folds a small last block into the one before.
void ModifyLastStrMass(TCustomEditor* Editor);
// After typing into the current line: the blocks stay as they are (a later rebalance reaches them).
void ModifyCurStrMass(TCustomEditor* Editor);
// Moves the last N logical lines of block Index to the front of block Index + 1.
void MoveStrMassEndLineToNext(TCustomEditor* Editor, int32_t Index, int32_t N);
// Moves the first N logical lines of block Index to the end of block Index - 1.
void MoveStrMassTopLineToPrior(TCustomEditor* Editor, int32_t Index, int32_t N);
// Deletes blocks Index..ToIndex with their swap files, taking their counts off the document totals.
// With LastMerged the text of block ToIndex was merged into an earlier block and stays in the
// document: no position moves for its characters.
void DeleteStrMass(TCustomEditor* Editor, int64_t ACharIndex, int32_t Index, int32_t ToIndex,
                   bool LastMerged = false);
// Deletes the swap file of one block.
void DeleteWorkFile(TCustomEditor* Editor, PStrMass Mass);
// Moves the current block by IndexDelta and its top by the counts given (its in-block places the other way).
void ModifyCurMassInfoA(TCustomEditor* Editor, int32_t Lines, int32_t Returns, int32_t IndexDelta, int32_t Chars);
// Keeps the pane's first visible block on its text after a division (Kind 1) or merge (Kind 2) of MassIndex.
void ModifyVisibleFirstInfoB(TCustomEditor* Editor, int32_t MassIndex, int32_t Lines, int32_t Kind, int32_t Chars,
                             int32_t Returns);
// Moves the pane's first visible block by IndexDelta and its top by the counts given.
void ModifyVisibleFirstInfoC(TCustomEditor* Editor, int32_t Lines, int32_t Returns, int32_t IndexDelta,
                             int32_t Chars);

// Edits inside blocks
// Inserts Text (no line ends) before 1-based Pos of a resident block.
void InsertStrToMass(TCustomEditor* Editor, const QString& Text, int64_t ACharIndex, int32_t MassIndex,
                     int32_t LinePos, int32_t Pos);
// Inserts Text holding line ends before 1-based Pos, inside display line LinePos, of a resident block.
void InsertLinesToMass(TCustomEditor* Editor, const QString& Text, int64_t ACharIndex, int32_t MassIndex,
                       int32_t LinePos, int32_t Pos);
// Overwrites characters from 1-based Pos up to the line end; the rest of Text is inserted before it.
void OverWriteCurStrToMass(TCustomEditor* Editor, const QString& Text, int64_t ACharIndex, int32_t MassIndex,
                           int32_t Pos);
// Deletes the characters between two places of one block (LinePos, Return, Top, X each).
void DeleteStrs(TCustomEditor* Editor, int64_t ACharIndex, PStrMass Mass, int32_t MassIndex, int32_t StartLinePos,
                int32_t StartReturn, int32_t StartTop, int32_t StartX, int32_t StopLinePos, int32_t StopReturn,
                int32_t StopTop, int32_t StopX);
// Deletes Count characters from a place of one block, then rebalances the block.
void DeleteStr(TCustomEditor* Editor, int64_t ACharIndex, int32_t MassIndex, int32_t LinePos, int32_t Return,
               int32_t Top, int32_t X, int32_t Count);
// Deletes the characters between two places that may lie in different blocks, then rebalances.
void DeleteSerial(TCustomEditor* Editor, int64_t ACharIndex, int32_t StartMassIndex, int32_t StartLinePos,
                  int32_t StartReturn, int32_t StartTop, int32_t StartX, int32_t StopMassIndex, int32_t StopLinePos,
                  int32_t StopReturn, int32_t StopTop, int32_t StopX);
// Removes line-flag entries From..To of an array of LineCount entries.
void DeleteLineInfo(std::vector<TLineInfos>& LineInfo, int32_t LineCount, int32_t From, int32_t To);
// Opens Count entries at Pos of an array already grown to Length and copies Buf's first Count bytes there.
void InsertLineInfo(std::vector<TLineInfos>& LineInfo, const TLineInfos* Buf, int32_t Pos, int32_t Count,
                    int32_t Length);

// The current-line buffer
// Writes the current line's text back into its block (its counts already hold the new sizes).
void SetCurLineStrToStrMass(TCustomEditor* Editor);
// Writes the current line's line flags back into its block.
void SetCurLineInfoToStrMass(TCustomEditor* Editor);
// The unit at the cursor, from the line buffer while it is newer.
char16_t GetCurChar(TCustomEditor* Editor);
// The unit before the cursor, from the line buffer while it is newer.
char16_t GetPreChar(TCustomEditor* Editor);
// The two units at the cursor (the first in the low 16 bits).
uint32_t GetCurChar2(TCustomEditor* Editor);
// The two units before the cursor (the nearer the start in the low 16 bits).
uint32_t GetPreChar2(TCustomEditor* Editor);
// S := Count units from the cursor on.
void GetCurString(TCustomEditor* Editor, int32_t Count, QString& S);
// S := the Count units just before the cursor.
void GetPreString(TCustomEditor* Editor, int32_t Count, QString& S);
// S := the blanks (TAB, space, U+3000 with coAutoIndentWideSpace) that start the current line, up to the caret column.
void GetIndent(TCustomEditor* Editor, QString& S);
// The first display line to repaint after an edit on CharY; never negative.
int64_t InvalidStartCharY(TCustomEditor* Editor, int64_t CharY);
