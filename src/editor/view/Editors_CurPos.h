// The document's current position (the caret, shared by all panes): the setters by display line,
// column, character index and pixel, each deriving every caret field from one walk; the column
// limit; the caret's pixel position in a pane; the current-line buffer; bringing a position into view.
// Invariant: C_CurCharIndex = the caret row's first character + C_CurCharX, C_CurCharX lies in
// 0 .. 2,097,152, and a buffer holding an edit is written back before the caret leaves its line.
#pragma once

#include <QStringView>
#include <cstdint>

class TCustomEditor;
struct TCommonData;

// The largest column a caret or selection end may have.
constexpr int32_t MAX_CHAR_X = 2097152;

// The text the caret's row is measured in and the index of the row's first character in it: the
// current-line buffer while it holds an edit, else the caret block.
QStringView CaretRowText(const TCommonData& c, int32_t& Start);
// Pixel y of display line ACharY in the pane.
int64_t GetPosY(const TCustomEditor* Editor, int64_t ACharY);
// The display line under pixel Y (never below 0).
int64_t GetCharY(const TCustomEditor* Editor, int64_t Y);
// True when the caret may stand past a line end.
bool IsFreeCursor_Horz(const TCustomEditor* Editor);

// Copies the temporary position (left by a walk) into the current position at column CharX.
void SetCurrentInfo(TCustomEditor* Editor, int32_t CharX, int64_t Y);
// Sets the caret column (clamped to 0 .. 2,097,152) and the fields that follow from it.
void SetCurCharX(TCustomEditor* Editor, int32_t NewCharX, int64_t Y = -1);
// Places the caret at column 0 of display line CharY (clamped to the lines the caret may reach).
void SetCurCharY(TCustomEditor* Editor, int64_t Y, int64_t CharY);
// SetCurCharY without the clamp.
void SetCurCharYA(TCustomEditor* Editor, int64_t Y, int64_t CharY);
// SetCurCharY, then SetCurCharX.
void SetCurCharXY(TCustomEditor* Editor, int32_t ACharX, int64_t ACharY, int64_t Y = -1);
// SetCurCharXY; with DoShowCaret the caret is shown and its x kept for vertical moves.
void SetCurCharXYA(TCustomEditor* Editor, int32_t ACharX, int64_t ACharY, bool DoShowCaret = false,
                   int64_t Y = -1);
// The caret to the row under pixel Y and the column under pixel X on it.
void SetCurCharXYB(TCustomEditor* Editor, int32_t X, int64_t Y, bool DoShowCaret);
// The caret to document index ACharIndex - AOverCharX, AOverCharX columns past it.
void SetCurCharIndex(TCustomEditor* Editor, int64_t ACharIndex, int32_t AOverCharX, int64_t Y = -1);
// SetCurCharIndex after the current-line buffer was written back.
void SetCurCharIndexA(TCustomEditor* Editor, int64_t ACharIndex, int32_t AOverCharX, int64_t Y = -1);
// SetCurCharIndex walking from the document's start (caret beyond the last line) or end.
void SetCurCharIndexB(TCustomEditor* Editor, int64_t ACharIndex, int32_t AOverCharX, int64_t Y = -1);
// The caret from pixel position X, Y (the row with SetY, the column with SetX).
void CalcCharPos(TCustomEditor* Editor, int32_t X, bool SetX, bool SetY, int64_t Y);
// The caret from a pixel clamped into the text area; then its pixel position (DoModify: kept on the row).
void CalcCaretPosFromXY(TCustomEditor* Editor, int32_t X, int64_t Y, bool DoModify);
// The caret's pixel position from its column; with DoModify a column past the row's end is pulled back
// onto it unless the free horizontal cursor allows it.
void CalcCaretPosFromChar(TCustomEditor* Editor, bool DoModify, int64_t Y = -1);
// The caret's half-width cell and pixel offset from the text's left edge (for the column ruler).
void SetCurIndex(TCustomEditor* Editor);
// C_PreInfo := C_CurInfo; C_CurInfo := the caret row's flags (both line-end flags beyond the last line).
void SetCurInfoA(TCustomEditor* Editor);
// Loads the caret's logical line into the current-line buffer (only its row length while it holds an edit).
void SetCurLine(TCustomEditor* Editor);
// Rebuilds the buffer's row table after its text changed: the rows of the line (cut by the wrap routine
// under word wrap), the caret's row and column in it, the block's row count and C_LastLine by the rows
// gained or lost, and the rows' flags in the block. A caret just after a wrapped row's last character
// goes to the next row's start.
void SetCurLineInfo(TCustomEditor* Editor);
// Scrolls the active pane so that column ACharX of display line ACharY is shown, WordWidth cells
// inside the edge when it scrolls horizontally.
void ShowPos(TCustomEditor* Editor, int32_t ACharX, int64_t ACharY, int32_t WordWidth);
// Scrolls horizontally so that the caret column is shown, M cells inside the edge.
void ShowCurCharX(TCustomEditor* Editor, int32_t M);
// The caret of the active pane to column AIndex of display line ALine, brought into view and shown
// (the form without quick word wrap).
void MoveCurrentA(TCustomEditor* Editor, int32_t AIndex, int64_t ALine);
// The caret of the active pane to document index ACharIndex, AOverCharX columns past a line end, the
// walk starting as ACalcFlag says; brought into view, shown and the current-line data brought up to
// date (MoveCurrentB): the go-to-position step of searches, jumps, undo and bookmarks.
void MoveCurCharIndex(TCustomEditor* Editor, int64_t ACharIndex, int32_t AOverCharX, uint8_t ACalcFlag);
// Shows the caret after a move and keeps its x for vertical moves.
void AfterMove(TCustomEditor* Editor);
// Moves the caret to the smaller (IsForward) or larger end of the selection, or else of the found
// word; nothing without either.
void MoveCursorSelect(TCustomEditor* Editor, bool IsForward);
// AfterMove, the caret column shown with a 10-column margin, and the caret report when unfocused.
void AfterEdit(TCustomEditor* Editor);
