// Quick word wrap: a pane shows the document wrapped at the wrap width without storing the rows.
// Each pane computes a row table for the logical lines it shows (where each row begins, how long it
// is, its flags); scrolling counts logical lines plus a row offset into the first one, and the
// caret, jumps, invalidation and painting translate between character indexes, lines and rows.
// Invariant: a row names its characters by block index and position, never by a pointer into a
// block's text, and every routine here does nothing (or returns 0) while quick wrap is off.
#pragma once

#include <QStringView>
#include <cstdint>

class TCustomEditor;

// A position in quick-wrap terms: within its row (from 1), the row within its logical line (from
// 0) and the row's first position in the measured string.
struct TQWW_CharPos {
    int32_t QWW_CharX = 0;
    int32_t QWW_CharY = 0;
    int32_t QWW_LineTopIndex = 0;
};

// ---- the row table ----
// Computes the pane's row table from its first visible logical line (or, with FQWW_ByCharIndex,
// from the line holding FFirstQuickWordWrapCharIndex), with filler rows after the end; sets the
// vertical scroll offset and extent.
void QWW_CalcDrawInfo(TCustomEditor* Editor);
// Clears FDoCalc_QWW, takes FVisibleLineCount from the client height and computes the table.
void QWW_DoCalcDrawInfo(TCustomEditor* Editor);
// Where the shown quick-wrap rows lie, from the row table as QWW_DoCalcDrawInfo left it:
// C_DrawFirstMassIndex, C_DrawFirstMassCharIndex and C_DrawFirstCharIndex of the first shown row,
// C_DrawLastCharIndex past the last; false (nothing set) when no row is shown.
bool QWW_CalcDrawFirstInfo(TCustomEditor* Editor);
// Makes table row Index the first visible row (its logical line and its row number within it);
// nothing for an index outside the table or a filler row.
void QWW_SetVisibleFirstLines(TCustomEditor* Editor, int32_t Index);
// Moves the view by Delta rows as a caret moving Delta rows needs it (walking back through earlier
// lines and blocks when the table holds too few rows above); the new first logical line.
int64_t QWW_CalcDrawLines(TCustomEditor* Editor, int32_t Delta);
// The scroll-bar and wheel scroll while quick wrap is in force: the first visible logical line
// becomes NewScrollY / C_LineHeight (clamped) from its first row; the logical lines scrolled.
int64_t QWW_SetScrollY(TCustomEditor* Editor, int64_t NewScrollY, int64_t OldScrollY);

// ---- tests on table rows (all false outside the table) ----
bool QWW_IsTopLine(const TCustomEditor* Editor, int32_t Index);
bool QWW_IsLastLine(TCustomEditor* Editor, int32_t Index);
bool QWW_IsLineTop(const TCustomEditor* Editor, int32_t Index);
bool QWW_IsLineEnd(const TCustomEditor* Editor, int32_t Index);
// The same for the caret's row.
bool QWW_CurIsTopLine(const TCustomEditor* Editor);
bool QWW_CurIsLastLine(TCustomEditor* Editor);
bool QWW_CurIsLineTop(const TCustomEditor* Editor);
bool QWW_CurIsLineEnd(const TCustomEditor* Editor);
// Rows of the logical line holding table row Index (within the table); 0 outside it.
int32_t QWW_GetLineCount(const TCustomEditor* Editor, int32_t Index);

// ---- positions ----
// Top pixel of visible row Row; 0 while quick wrap is off.
int32_t QWW_GetPosY(const TCustomEditor* Editor, int32_t Row);
// The logical line shown at pixel Y (the caret's line above the top margin; the row index itself
// beyond the table); never below 0.
int64_t QWW_GetCharY(const TCustomEditor* Editor, int32_t Y);
// Cuts the logical line beginning at Start of Text into rows and finds the row holding the line's
// Index-th character (from 1); all 0 for an empty text.
TQWW_CharPos QWW_GetCharPos(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Index);
// QWW_GetCharPos on block MassIndex (loaded for the measure only); all 0 while quick wrap is off or
// for a block that does not exist.
TQWW_CharPos QWW_CalcCharPos(TCustomEditor* Editor, int32_t MassIndex, int32_t Start, int32_t Index);

// ---- caret and jumps ----
// Finds the visible row holding document index CharIndex - OverCharX (computing the table first
// with DoCalc): Row := its table index, Pos := the caret's offset in the row (OverCharX included),
// ReturnLine := its logical line; with DoMove the caret goes there. False when not shown.
bool QWW_MoveCurCharIndexA(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX, bool DoCalc,
                           bool DoMove, int64_t& ReturnLine, int32_t& Row, int32_t& Pos);
// The same for position CharX (from 0) of logical line CharY; CharIndex := its document index.
bool QWW_MoveCurCharXCharY(TCustomEditor* Editor, int32_t CharX, bool DoCalc, int64_t CharY, bool DoMove,
                           int64_t& CharIndex, int32_t& Row, int32_t& Pos);
// Puts the caret on table row Row at offset Pos and notes its quick-wrap position.
void QWW_MoveLine_Index(TCustomEditor* Editor, int32_t Row, int32_t Pos);
// Chooses the first visible line so that the row holding offset Pos (from 0) of logical line
// ReturnLine is shown about in the middle of the pane (a line taller than the pane from its
// first row, or with the target row at the bottom).
void QWW_JumpA(TCustomEditor* Editor, int32_t Pos, int64_t ReturnLine);
// Jumps to document index CharIndex - OverCharX, then places the caret there.
void QWW_JumpCharIndex(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX, int64_t& ReturnLine,
                       int32_t& Row, int32_t& Pos);
// Jumps to position CharX of logical line CharY, then places the caret there.
void QWW_JumpCharXCharY(TCustomEditor* Editor, int32_t CharX, int64_t CharY, int64_t& CharIndex, int32_t& Row,
                        int32_t& Pos);
// Places the caret on the shown rows when the position is among them, else jumps (C_CalcFlag :=
// CalcFlag for the walk).
void QWW_MoveCurCharIndex(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX, int32_t CalcFlag);
void QWW_MoveCurrent(TCustomEditor* Editor, int32_t CharX, int64_t CharY, int32_t CalcFlag);
// The pixel x of column CharX (counted from its logical line's start) of logical line Line on the
// row that holds it: the caret's row when it does, else the shown row of that line holding it,
// else the caret's row; CharX whole cells on a caret row without text; 0 without a caret row.
int32_t QWW_GetPosX(TCustomEditor* Editor, int32_t CharX, int64_t Line, bool UseMargin);
// LineTopIndex := the first column of the caret's table row when that row holds text of the
// caret's logical line at or before column CharX; false otherwise (or with quick wrap off).
bool QWW_CaretRowTopIndex(const TCustomEditor* Editor, int32_t CharX, int32_t& LineTopIndex);
// Scrolls by rows so that the caret's row is shown: a row above the text area comes to stand Part
// pixels below its top, a row with fewer than two rows below it Part pixels plus one row down; a
// caret outside the row table is centred. The caret's pixel position follows.
void QWW_ShowCaretRowAt(TCustomEditor* Editor, int32_t Part);
// The caret's pixel position (FCurrentX, FCurrentY), its visible row and quick-wrap position from
// the row table; a caret outside the shown rows is parked above the text area.
void QWW_CalcCaretPos(TCustomEditor* Editor);

// ---- keys and the mouse (all false or nothing while quick wrap is off) ----
// Moves the caret N rows down (N < 0: up) to the column under pixel X of each row, scrolling the
// view by rows; false when the caret already stood on the document's first (last) row.
bool QWW_MoveRows(TCustomEditor* Editor, int32_t N, int32_t X);
// After a move by characters: scrolls the view by a row when the caret went onto the row just
// above or below the shown rows (jumps to it when farther) and places the caret on its row.
void QWW_ShowCaretRow(TCustomEditor* Editor);
// After an edit: when the caret's row went below the shown rows, the view moves down by rows until
// it is the last one shown; nothing otherwise.
void QWW_ScrollToCaretRow(TCustomEditor* Editor);
// The caret's row (Row, counted from the first visible row) becomes the first visible row (Top) or
// the last fully visible one (Bottom); the caret keeps its row at the column under FFixedPosX and
// the move is journalled. Nothing when the row already stands there.
void QWW_SetVisibleTopLine(TCustomEditor* Editor, int32_t Row);
void QWW_SetVisibleBottomLine(TCustomEditor* Editor, int32_t Row);
// Puts the caret on the first character of its row (Home) or its last one (End) and shows it.
void QWW_MoveRowTop(TCustomEditor* Editor);
void QWW_MoveRowEnd(TCustomEditor* Editor);
// Ctrl+Home: the view starts at the document's first row and the caret goes there at the column
// it had in its row; false when it already stood on that row.
bool QWW_MoveTop(TCustomEditor* Editor);
// Ctrl+End: the view shows the document's last rows (CalcQuickWordWrapLastLines) and the caret
// goes to the last row at the column under X; false when it already stood there.
bool QWW_MoveBottom(TCustomEditor* Editor, int32_t X);
// The caret goes to position AIndex (from 0) of logical line ALine, restarting the view at that
// line when its row is not shown; false (the caret unmoved) when the row cannot be found.
bool QWW_MoveCurrentA(TCustomEditor* Editor, int32_t AIndex, int64_t ALine);
// The table index of the visible row at pixel Y (clamped to the shown rows); -1 outside the table.
int32_t QWW_RowAtY(const TCustomEditor* Editor, int32_t Y);
// The caret goes to the character under pixel X of the visible row at pixel Y; false when that
// row holds no text.
bool QWW_MoveCaretToXY(TCustomEditor* Editor, int32_t X, int32_t Y);

// Notes the caret's visible row as the selection's start row (AtStart) or stop row.
void SetSelCurQuickWordWrapLine(TCustomEditor* Editor, bool AtStart);

// ---- invalidation (rows counted from the first visible row; -1: the end) ----
// Marks columns X1 .. X2 (X2 = -1: the whole width) of visible rows Row1 .. Row2.
void QWW_PartialInvalidate(TCustomEditor* Editor, int32_t X1, int32_t X2, int32_t Row1, int32_t Row2);
// Marks the line-number ruler of visible rows Row1 .. Row2 when something on it can change.
void QWW_VScaleInvalidate(TCustomEditor* Editor, int32_t Row1, int32_t Row2);
// Marks the caret's row with Before rows above and After - 1 rows below, ruler and text.
void QWW_CurLineInvalidate(TCustomEditor* Editor, int32_t Before, int32_t After);
// Kind 0: the text, Kind 1: the ruler, of the rows from the caret's row to the selection's moving end.
void QWW_Invalidate(TCustomEditor* Editor, uint8_t Kind);
// Marks the rows of logical lines Line1 .. Line2 (either order, -1: the end); after a text change
// every row from Line1 on, as a changed line can take more or fewer rows.
void QWW_PartialInvalidateLines(TCustomEditor* Editor, int32_t X1, int32_t X2, int64_t Line1, int64_t Line2);
void QWW_VScaleInvalidateLines(TCustomEditor* Editor, int64_t Line1, int64_t Line2);

// ---- painting ----
// Paints the visible rows from the table (computed first), the selection over them, and clears
// the pane below the end mark.
void QWW_DrawEditRect(TCustomEditor* Editor, bool DrawAll);
