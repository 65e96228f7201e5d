// The line-number ruler: the number of every visible row (display or logical lines, pages), its
// colours for the caret's line and edited lines, the separator lines, and the redrawing of single
// numbers when the caret changes line outside a paint.
// Invariant: the ruler draws only inside its own strip (x 0 to FScaleX, below FScaleY) and leaves
// the canvas font and clip as it found them.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

// Value written with a ruler format: "%<n>d" right-aligned in n places, "%<n>.0n" with thousands
// separators.
QString FormatScaleNumber(const QString& Format, int64_t Value);
// The text shown for number Number (from 0) of display line Line: page labels, the from-zero
// options and the end figure.
QString GetVScaleText(TCustomEditor* Editor, int64_t Number, int64_t Line);
// Draws the ruler over the region being painted.
void DrawVScale(TCustomEditor* Editor);
// Draws number Number of display line Line in the colours its flags and the caret give it.
void DrawVScaleLineA(TCustomEditor* Editor, TLineInfos Info, int32_t Y, int64_t Number, int64_t Line);
// One row when logical lines are counted; Number advances after a row that ends a logical line.
void DrawVScaleLineB(TCustomEditor* Editor, int64_t& Number, TLineInfos Info, int32_t Y, int64_t Line);
// One row when display lines are counted.
void DrawVScaleLineC(TCustomEditor* Editor, TLineInfos Info, int32_t Y, int64_t Number, int64_t Line);
// The edited mark of a row that shows no number.
void DrawVScaleNothingLine(TCustomEditor* Editor, int32_t Y);
// Redraws the number of display line Line (its number found first).
void DrawVScaleLine(TCustomEditor* Editor, TLineInfos Info, int32_t Y, int64_t Line);
// The separator line of a row, if one applies.
void DrawVScaleRuledLine(TCustomEditor* Editor, TLineInfos Info, int32_t Y, int64_t Number, int64_t Line);
// Fills the number cell of the row whose top is Y.
void DrawVScaleRect(TCustomEditor* Editor, int32_t Y, const QColor& Color);
// Moves the caret-line highlight from the previous caret line to the current one.
void DrawVScaleFocus(TCustomEditor* Editor);
// Index in C_LineMark of the first entry equal to Line, -1 when none.
int32_t GetLineMarkIndex(const TCommonData& Common, int64_t Line);
