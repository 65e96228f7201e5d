// Jumps of the caret to a place named by a number: a display line, a logical line (its first or
// last row), a page and a line on it, a character index, a bookmark or a marked line, absolute or
// as a distance from the caret; the CSV view's jumps keep the caret's field and the horizontal scroll.
// Invariant: a jump clamps its target to the document, and each jump that moved the caret leaves
// exactly one caret-move step in the journal; a FromPos other than 0, 1 or 2 changes nothing.
#pragma once

#include <QString>
#include <cstdint>

class TCustomEditor;

// Display line ALine (from 1, or 0 with woVScaleFromZero), or ALine lines back (1) or forward (2).
void JumpA(TCustomEditor* Editor, int32_t FromPos, int64_t ALine);
// Logical line ALine as JumpA counts; IsLastLine: its last display row.
void JumpB(TCustomEditor* Editor, int32_t FromPos, int64_t ALine, bool IsLastLine);
// Line ALine of page APage (pages from 1, or 0 with woPageFromZero); logical lines when the rulers
// number logical lines, else display lines.
void JumpC(TCustomEditor* Editor, int32_t FromPos, int64_t APage, int64_t ALine, bool IsLastLine);
// Character ACharIndex (always from 1), or that many characters back (1) or forward (2).
void JumpD(TCustomEditor* Editor, int32_t FromPos, int64_t ACharIndex);
// Display line Line (from 0): the CSV jump in the CSV view, else the plain one.
void Jump(TCustomEditor* Editor, int64_t Line);
// The caret to column 0 of display line Line, clamped to 0 .. C_LastLine.
void Jump_Plane(TCustomEditor* Editor, int64_t Line);
// Logical line ReturnLine (from 0): in the CSV view a CSV jump to that display line.
void JumpReturnLine(TCustomEditor* Editor, int64_t ReturnLine, bool IsLastLine);
// The caret to column 0 of the first (or, with IsLastLine, last) row of the logical line, clamped.
void JumpReturnLine_Plane(TCustomEditor* Editor, int64_t ReturnLine, bool IsLastLine);
// The caret to character index CharIndex (from 0), clamped to 0 .. C_LastCharIndex + 1.
void JumpCharIndex(TCustomEditor* Editor, int64_t CharIndex);
// The caret to CharIndex, never between the halves of a surrogate pair; false (and nothing done)
// when the caret already stands there.
bool JumpCharIndexA(TCustomEditor* Editor, int64_t CharIndex);
// The CSV jumps: to display line Line, the first line and the last record line.
void Jump_CSV(TCustomEditor* Editor, int64_t Line);
void Jump_CSV_Top(TCustomEditor* Editor);
void Jump_CSV_Last(TCustomEditor* Editor);
// The CSV jump to display line Line keeping the caret's field, pixel x and horizontal scroll.
void Jump_CSVA(TCustomEditor* Editor, int64_t Line);
// Jumps to the first bookmark with this ID and name (compared exactly); its index after a jump
// that moved the caret (its access count and time updated), else -1.
int32_t JumpBookMark(TCustomEditor* Editor, const QString& ABookMarkID, const QString& ABookMarkName);
// Repaints every pane, then jumps to display line ALine.
void JumpLineMark(TCustomEditor* Editor, int32_t ALine);
