// Drawing one piece of a display row: the characters from a start to a stop index at a pen
// position, with their background, and the back colours of the areas around the text.
// Invariant: the pen advances exactly as the layout measures the characters (tabs to their stops).
#pragma once

#include <QColor>
#include <QStringView>
#include <cstdint>

class TCustomEditor;

// Draws characters Start .. Stop (1-based) of Text from pen x X on the row whose top is Y; X ends
// after the last character drawn. RunIndex is where the colour runs are searched from.
void DrawStr(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Stop, int32_t& X, int64_t& Y,
             int32_t& RunIndex);
// The back colour of the text area: the text window colour or the back colour of normal text.
QColor GetUseTextBackColor(TCustomEditor* Editor);
// The back colour of a line number: the ruler colour or the back colour of the line-number class.
QColor GetUseVScaleBackColor(TCustomEditor* Editor);
