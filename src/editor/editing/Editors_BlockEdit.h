// Edits the current-line buffer cannot hold: inserting text with line ends at the caret and
// deleting across a line end, done in the blocks with the totals, the rows, the selection and the
// panes kept right.
// Invariant: the buffer is written back before a block is edited, and the caret is placed again
// from the blocks afterwards, so the buffer never holds a line the blocks no longer have.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class TCustomEditor;

// Inserts (or, inside the line and not below the last row, overwrites with) S at the caret in the
// block; IsReturn: S holds line ends; DoMove: the caret goes behind S.
void InsertCurLine(TCustomEditor* Editor, const QString& S, bool Insert, bool DoMove, bool IsReturn);
// Cuts the rows of the logical lines holding positions From .. To of block MassIndex again from
// their text (word wrap only); the block's row count and C_LastLine follow the rows gained or lost.
void RewrapMassLines(TCustomEditor* Editor, int32_t MassIndex, int32_t From, int32_t To);
// Deletes Count characters at the caret: in the buffer (the caret goes back by Count unless Stay)
// or in the blocks across a line end.
void DeleteCurLine(TCustomEditor* Editor, int32_t Count, bool InBuffer, bool Stay);

// One found range to be replaced: its text and places, and the replacement.
struct TReplaceRange {
    bool DoInsert = false;
    QString SearchedStr;       // the found text
    int64_t CharIndex = 0;     // document offset of its first character
    int64_t ReturnCharY = 0;   // the current logical line
    int64_t Line = 0;          // the row of the hit
    int64_t LineSpan = 0;      // the rows it spans
    int32_t CharX = 0;         // its column
    int32_t MassCharIndex = 1; // its 1-based offset in the block
    int32_t MassLine = 0;      // its row in the block
    int32_t MassIndex = 0;     // the block
    QString ReplaceStr;        // the replacement
    int32_t KnownLine = -1;    // the block's logical line holding MassCharIndex, when the caller knows it
    int32_t KnownRow = -1;     // and the row where that line begins
};

// The range of Found at document offset At (its block, place, row and column) to be replaced by By.
TReplaceRange ReplaceRangeAt(TCustomEditor* Editor, int64_t At, const QString& Found, const QString& By);
// Replaces one found range inside its block and brings the totals, the rows, the bookmarks and the
// panes up to date; a block index outside the list or a block without text changes nothing.
void DrawReplaceStrA(TCustomEditor* Editor, const TReplaceRange& R);
// Replaces the text of the range in its block (pulling missing text from the next block first) and
// rebuilds the row flags of the logical lines it touched; false when nothing could be replaced.
bool ReplaceStrMass(TCustomEditor* Editor, const TReplaceRange& R);
// Replaces the ranges of one block at once, as ReplaceStrMass does them one by one from the last to the
// first, in one pass over the block. The ranges come in text order, apart, each placed in the block as
// it stands (MassCharIndex) with KnownLine and KnownRow; they and their replacements hold no line end,
// each leaves text after it in the block, and the text is not wrapped. False, with nothing changed,
// when any of this does not hold or a range's text is not its SearchedStr.
bool ReplaceStrMassRun(TCustomEditor* Editor, int32_t MassIndex, const std::vector<TReplaceRange>& Ranges);
