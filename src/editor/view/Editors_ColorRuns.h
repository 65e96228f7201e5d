// The colour runs of a piece of a line: every character from the piece's start to its stop gets a
// font colour, a back colour and a style from the strongest source that covers it (the current found
// word, the hits of the current search, the added highlight definitions, the character classes),
// else the drawing surface's current ones. The runs go to C_DrawStrFontInfo, read by the piece drawing.
// Invariant: the runs of one piece are contiguous and ordered by StrStop, neighbours never equal, and
// the search object's match state is the same after a build as before it.
#pragma once

#include <QString>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

// Fills the run list for characters Start to Stop (1-based) of Text, whose first character has the
// document index CharIndex; OverEnd := the found word's run reached Stop or a search hit goes on past
// a line end. Nothing is computed while the pane is not in use or no source is on.
void CalcDrawStrFontInfo(TCustomEditor* Editor, bool& OverEnd, QStringView Text, int64_t CharIndex,
                         int32_t Start, int32_t Stop);
// C_SearchWordAccent := the search-hit class's colours with the search style and that class's font style.
void SetSearchWordAccent(TCustomEditor* Editor);
// True when any source of colour runs is on (the found word, search hits, classes, added highlights).
bool HasColorRunSources(const TCommonData& Common);
// The font styles of the style bits of a search-style set.
TFontStyles GetFontStyles(TSearchStyles Styles);
// The colour class of character Ch under the ticked classes, or -1 when it stays plain.
int32_t GetCharColorClass(char16_t Ch, plat::EnumSet<TAccentFonts, 4> Checked);
