// The default colours and styles of the 29 colour classes: what a new view shows and what the
// options dialog offers as a class's default, from one table.
#pragma once

#include "Editors_Types.h"

// The default font colour, back colour and style of colour class I (the classes from the half-width
// characters on are plain text).
struct TAccentDefault {
    TColor FontColor, BackColor;
    TFontStyles Style;
};
TAccentDefault AccentClassDefault(int I);
