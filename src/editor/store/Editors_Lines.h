// Line-level reads on top of the blocks: the text of a display line, the last real line, the line
// flags at a position, line ends inside a block, the rebuilding of line flags when word wrap goes
// off, and the line-length limit of typing.
// Invariant: a block made resident for one read is released again before the read returns.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "Editors_Types.h"

class TCustomEditor;

// The text of display line ALine up to and including its line-end code; empty outside the document.
QString GetLine(TCustomEditor* Editor, int64_t ALine);
// As GetLine; with KeepIfSentinel a block whose line is only the end sentinel stays resident.
QString GetLineA(TCustomEditor* Editor, int64_t ALine, bool KeepIfSentinel, bool& Loaded);
// The last display line, or the one before when the last holds only the end sentinel.
void GetRealLastLine(TCustomEditor* Editor, QString& Line);
// The line-flag byte of the display line holding char index CharIndex - Offset; 3 outside the blocks.
TLineInfos GetLineInfos(TCustomEditor* Editor, int32_t Offset, int64_t CharIndex);
// The 1-based index of the first line-end code from Index on (CharCount + 1 when none); Index := result + 1.
int32_t GetLineEndFromStrMass(PStrMass Mass, int32_t& Index);
// The length of a resident block's last line (without word wrap the whole logical line; WrapLines 0).
int32_t GetMassLastLineLength(TCustomEditor* Editor, PStrMass Mass, int32_t& WrapLines, int32_t& LastLineLength);
// No effect: panes keep no per-line records of a document.
void SetLine(TCustomEditor* Editor, int64_t ALine, const QString& Text, bool Edited);
// Rebuilds a resident block's line flags with one byte per logical line (word wrap switched off).
void Delete_LineInfo(PStrMass Mass);
// Walks line flags from Pos logical line by logical line until Line reaches Limit; the stopping line.
int32_t Delete_LineInfoA(PStrMass Mass, int32_t Pos, int64_t Limit, int64_t& Line, int64_t& Returns,
                         int32_t& Count);
// True (with the warning) when typing at the caret would make a line longer than C_LineLength.
bool OverLineLength(TCustomEditor* Editor);
// Tells the user the longest line that typing may make.
void WarnOverLineLength(TCustomEditor* Editor);

// Tops[k] := the line-end codes before block k (the last block's end sentinel counted as one);
// Tops has one entry more than there are blocks, holding them all.
void GetMassReturnTops(TCustomEditor* Editor, std::vector<int64_t>& Tops);
// The block holding line-end code N (0-based over the document) by the counts of GetMassReturnTops;
// -1 when N lies outside the document.
int32_t FindMassOfLineEnd(const std::vector<int64_t>& Tops, int64_t N);
