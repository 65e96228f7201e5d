// The document's selection: its two ends set from the caret, from character indexes, from a display
// line and a pixel x, and by the public SetSelection call; ordering the ends, word and line
// selection, the hit test, the shift after a replace-all, and ending or removing a selection.
// Invariant: an end's character index counts its columns past the line end (OverCharX), its column,
// display line and pixel x (from the text's column 0) describe the character at index - OverCharX;
// while the selection is frozen no routine here changes an end or the kind.
#pragma once

#include <QString>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

// The caret's logical line: its text with its line-end code, its first index and the index past it.
struct TCurStrInfo {
    QString CurStr;
    int64_t StrStartCharIndex = 0;
    int64_t StrStopCharIndex = 0;
};

// The kind := Value; the select-all mark is cleared.
void SetSelectType(TCustomEditor* Editor, TSelectType Value);

// Sets the selection start (stop) to CharIndex (limited to the end of the text plus OverCharX),
// OverCharX columns past its line end, and the selection kind to ASelectType. FromFirst walks from the
// document's start; FromReturnLine looks the place up from its logical line.
void SetSelectStart(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX, TSelectType ASelectType,
                    bool FromFirst, bool FromReturnLine);
void SetSelectStop(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX, TSelectType ASelectType,
                   bool FromFirst, bool FromReturnLine);
// Both ends from character indexes.
void SetSelectRange(TCustomEditor* Editor, int64_t StartCharIndex, int64_t StopCharIndex,
                    int32_t StartOverCharX, int32_t StopOverCharX, TSelectType ASelectType, bool FromFirst,
                    bool FromReturnLine);
// A stream selection between two indexes without columns past the line end.
void SetSerialSelectInfo(TCustomEditor* Editor, int64_t StartCharIndex, int64_t StopCharIndex);

// The focused pane's start at the caret for the current kind; the stop becomes the start.
void SetSelectStartInfo(TCustomEditor* Editor);
// The focused pane's stop moved to the caret.
void SetSelectStopInfo(TCustomEditor* Editor);
// The focused pane's stop moved to the caret (to the end of the text below the last line).
void SetSelectStopAtCaret(TCustomEditor* Editor);
// A box end on display line Line (limited to the last line) from the end's pixel x; without Recalc an
// end on the caret's row copies the caret.
void SetSelectStartInfo_Box(TCustomEditor* Editor, bool Recalc, int64_t Line);
void SetSelectStopInfo_Box(TCustomEditor* Editor, bool Recalc, int64_t Line);
// The row computation behind the box ends: column under the end's pixel x on display line Line.
void SetSelectStartInfo_BoxA(TCustomEditor* Editor, int64_t Line);
void SetSelectStopInfo_BoxA(TCustomEditor* Editor, int64_t Line);
void SetSelectStopInfo_BoxB(TCustomEditor* Editor, int64_t Line, bool UseRealLast);
// A column band: box start on line 0, box stop on the last line.
void SetSelectStartInfo_HScale(TCustomEditor* Editor, bool DoCalc);
void SetSelectStopInfo_HScale(TCustomEditor* Editor, bool DoCalc);
// Start at the beginning of the text; stop at its end.
void SetSelectStartInfo_Top(TCustomEditor* Editor);
void SetSelectStopInfo_Last(TCustomEditor* Editor);

// Swaps every pair of start and stop fields when C_ReverseSelect is set.
void ExchangeSelectInfo(TCustomEditor* Editor);

// The public selection call: kinds 1 and 2 take 1-based character indexes, kinds 3, 4 and 6 display
// lines (from 1 unless the ruler counts from 0); refused while an undo or redo replays.
void SetSelection(TCustomEditor* Editor, TSelectType ASelectType, int64_t AStartData, int64_t AStopData,
                  int32_t AStartOverCharX, int32_t AStopOverCharX);

// The caret's logical line.
TCurStrInfo GetCurStrInfo(TCustomEditor* Editor);
// The word at the caret (else its whole logical line) as a stream selection.
void SetSelectWord(TCustomEditor* Editor);
// The caret's logical line with its line end as a stream selection.
void SetSelectLine(TCustomEditor* Editor);
// Line (IsLine) or word selection, then the caret to the start (or the stop with
// coSelectBackwardCursor); reported as stSerial.
void ClickSelect(TCustomEditor* Editor, bool IsLine);

// True when pixel X, Y of the pane lies in the selection (only asked while one exists).
bool InSelectRangeXY(TCustomEditor* Editor, int32_t X, int64_t Y);

// Ends any selection gesture and removes the selection with the found marks; nothing while frozen.
void CancelSelecting(TCustomEditor* Editor);
// Removes the selection and repaints its rows; nothing without one or while frozen.
void EraseSelectInfo(TCustomEditor* Editor);
// Empties the per-row column caches of a box selection.
void ClearBoxSelectCharX(TCustomEditor* Editor);
// Closes a selection gesture: drops an empty one, else takes the stop at the caret and reports the kind.
void SetSelectSearchInfo(TCustomEditor* Editor);
// Ends a gesture whose start and stop are one place.
void Check_CancelSelecting(TCustomEditor* Editor);

// A field-header selection of the column view up to the field under X (from the text's column 0).
void SetSelectInfo_CSV_Header(TCustomEditor* Editor, int32_t X);
// The caret's column := the column under X on its row during a field-header selection.
void SetCurCharX_DefinedCharY(TCustomEditor* Editor, int32_t X);
// The index of the shown field whose band holds X (from the text's column 0); -1 when none.
int32_t GetFieldIndex(TCustomEditor* Editor, int32_t X);

// The caret's offset in its logical line once the box's columns are gone from the line's rows up to
// the caret's (rows above the box keep their length; the caret's row keeps what lies left of the
// box); 0 while frozen.
int32_t GetCharCount_SelectBox(TCustomEditor* Editor);

// After the text was wrapped anew: the caret (AOverCharX columns past its line end without word
// wrap) and the selection's ends are placed again from their character indexes.
void ResetPosInfo(TCustomEditor* Editor, int32_t AOverCharX);

// A box whose later corner (in text order) lies on its left edge is held by its other two corners
// instead, so that its later corner is the bottom-right one, after every place inside the box. Run
// before text inside the box is replaced, so that ModifySelectRange moves the right corner.
void SetBoxLaterCornerRight(TCustomEditor* Editor);

// Moves the later end by the change of the text's length since PreLastCharIndex (after a replace-all).
void ModifySelectRange(TCustomEditor* Editor, TSelectType SelectType, int64_t PreLastCharIndex);

// Ends the highlighting of a search hit (the hit selection stays when frozen or a found file line).
void CancelSearching(TCustomEditor* Editor);
// CancelSearching and a repaint, unless the hit or its selection is frozen or nothing is highlighted.
void ResetSearched(TCustomEditor* Editor);
// Switches the highlighting of all hits of the search word.
void DoAccentSearchedWord(TCustomEditor* Editor, bool DoAccent);
