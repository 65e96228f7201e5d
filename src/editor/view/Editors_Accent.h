// Highlighting rules of a document: the sorted rule lists (words, line words, short ranges, long-range
// texts, patterns), the recognisers that tell whether a rule's text begins at a position, and the
// state of the one long range (block comment): where the first visible position stands, the starts
// and stops in the visible area and in the caret line being edited, and the edits that change that
// state so that the rest of the pane must be repainted.
// Invariant: every rule list is sorted by ordinal comparison and holds no text twice; positions in a
// text are 1-based, character indexes of the document 0-based.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

// ---- rule lists ----

// Empties every rule list, the kinds and the long-range pair; all counts and flags become 0 / false.
void ResetAccentInfo(TCommonData& Common);
// Appends a copy of the highlight kind Info.
void AddAccentInfo(TCommonData& Common, const TAccentInfo& Info);
// Inserts Text with kind Index into the word list (sorted; a text already there is left alone).
void AddAccentWord(TCommonData& Common, const QString& Text, int32_t Index);
// As AddAccentWord, for the line words (a line word is compared up to its first blank).
void AddAccentLine(TCommonData& Common, const QString& Text, int32_t Index);
// As AddAccentWord, for the short ranges ("start stop", never across a line end).
void AddAccentShortRange(TCommonData& Common, const QString& Text, int32_t Index);
// As AddAccentWord, for the long-range texts.
void AddAccentRange(TCommonData& Common, const QString& Text, int32_t Index);
// As AddAccentWord, for the patterns; before the first one the search object prepares its message
// for an invalid pattern.
void AddRegular_ExpressionAccentWord(TCustomEditor* Editor, const QString& Text, int32_t Index);
// Sets the long-range pair from "start stop" (split at the first blank) with kind Index; the long
// range is on when the added highlights are.
void SetAccentRange(TCommonData& Common, const QString& Text, int32_t Index);

// ---- recognisers (Text by reference, positions from 1, Stop the last position that may be read) ----

// True when position P is outside quotes on its line: the double and the single quotes between the
// line's start and P are each even in number.
bool IsAccentSymbol(QStringView Text, int32_t P);
// 0 when a valid long-range start begins at P, 1 when a stop begins there, -1 otherwise.
int32_t IsAccentRangeWord(TCustomEditor* Editor, QStringView Text, int32_t P, int32_t Stop);
// True when a line word begins at P outside quotes; Kind := its index in the line-word list.
bool IsAccentLineWord(TCustomEditor* Editor, QStringView Text, int32_t P, int32_t Stop, uint16_t& Kind);
// True when a line word begins on P's line before or at P.
bool ExistsAccentLineWordA(TCustomEditor* Editor, QStringView Text, int32_t P);
// True when a line word begins on P's line before P.
bool ExistsAccentLineWordInFront(TCustomEditor* Editor, QStringView Text, int32_t P, int32_t Stop);
// True when a line word begins on the display row of CharIndex between the row's first character and it.
bool ExistsAccentLineWord(TCustomEditor* Editor, int64_t CharIndex);
// True when P lies inside a short range opened earlier on its line and not closed before P.
bool InAccentShortRange(TCustomEditor* Editor, QStringView Text, int32_t P, int32_t Stop);
// True when a valid long-range start begins at or after CharIndex before its line ends.
bool ExistsAccentRangeStart(TCustomEditor* Editor, int64_t CharIndex);

// ---- long-range state ----

// The front state and the visible events recomputed; C_DoCalcAccentRangeInfo cleared.
void CalcAccentRangeInfo(TCustomEditor* Editor);
// FAccentRangeFrontType / FAccentRangeFrontPos / FIsStartAccentRange: the long-range state in front
// of the first visible character, searched back over C_AccentRangeSize characters (or Limit when
// 0 < Limit < that; a negative Limit: only back to the start of the first visible logical line).
void CalcAccentRangeFrontType(TCustomEditor* Editor, int32_t Limit);
// FAccentRangePos: the starts and stops of the visible area, the caret line's taken from its buffer.
void CalcAccentRangePos(TCustomEditor* Editor);
// C_CurAccentRangePos: the starts and stops of the caret line's edit buffer.
void CalcCurAccentRange(TCustomEditor* Editor);
// PreType := the last start (0) or stop (1) in the caret line's buffer, -1 when there is none.
void CalcPreAccentRange(TCustomEditor* Editor, int32_t& PreType);
// After an edit of the caret line: when the line's final long-range state differs from PreType, the
// line is written back to its block and the pane repainted from the caret's row to the end; true then.
bool CheckAccentRange(TCustomEditor* Editor, int32_t PreType);
// Before an edit of the caret's block: repaints from display line Line to the end when the edit at P
// (character index X) makes or breaks a long-range text, or a line word in front of a long-range
// start. Text is what is inserted or written over; E the characters inserted, written over or
// deleted. True when it repainted.
bool CheckAccentRangePos(TCustomEditor* Editor, QStringView MassText, int32_t P, int64_t X, int64_t Line,
                         const QString& Text, int32_t E, bool IsInsert, bool IsDelete);
// The long-range state a paint needs: all of it when C_DoCalcAccentRangeInfo is set (or FirstState
// asks for it), else the visible events when the text changed within a line.
void PaintAccentRangeInfo(TCustomEditor* Editor, bool FirstState);
