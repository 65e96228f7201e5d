// Drawing selected text: how a piece of a display row splits into parts drawn unselected, selected
// or as the highlighted search hit, for a stream selection (a whole piece, or a piece holding one
// end of the selection) and for a box-like one (the columns it covers); the part of a piece the
// hit covers; and the end of a piece. The parts are handed to the pane's piece-drawing routine. Also
// whole lines in given colours, and the mark of a found file position.
// Invariant: the parts of a piece are in text order, never empty, and together cover the piece.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <vector>

#include "Editors_Types.h"

class TCustomEditor;

// How a part of a piece is drawn.
enum TSelectPartKind : uint8_t { spNormal, spSelected, spFound };

// Characters Start..Stop (1-based, in the piece's text) drawn as Kind from pixel X (-1: where the
// previous part ended, -2: where the previous part began, over it); CSVType is C_CSV_DrawSelectStrType while
// it is drawn (0 none).
struct TSelectStrPart {
    int32_t Start = 0, Stop = 0;
    TSelectPartKind Kind = spNormal;
    int32_t X = -1;
    int32_t CSVType = 0;
    bool operator==(const TSelectStrPart&) const = default;
};

// Draws one part: Text[Start..Stop] as Kind from X, advancing X; RunIndex is the colour-run index
// the piece drawing keeps.
using TDrawSelectPart = std::function<void(QStringView Text, const TSelectStrPart& Part, int32_t& X,
                                           int64_t Y, int32_t& RunIndex)>;

// The pane's piece drawing for the parts: unselected parts in their colour runs, selected ones in the
// selection colours, the hit in the found colours.
TDrawSelectPart DrawSelectPartOf(TCustomEditor* Editor);

// The part of Start..Stop of the block being drawn (C_DrawingMassIndex) that the highlighted search
// hit covers: Lo..Hi, or -1 for both when none.
void GetProperSearchedDrawRange(TCustomEditor* Editor, int32_t Start, int32_t Stop, int32_t& Lo, int32_t& Hi);
// The index of the piece's last character from Start: the first line end or end mark, or the wrap
// point under stored word wrap; -1 when Start lies past the text.
int32_t GetDrawLength(TCustomEditor* Editor, QStringView Text, int32_t Start);

// The parts of a whole piece: unselected, or selected with the hit inside it as found.
std::vector<TSelectStrPart> SelectStrAParts(TCustomEditor* Editor, int32_t Start, int32_t Stop,
                                            bool Selected);
// The parts of a row piece of a box-like selection covering columns CharX1 + 1..CharX2 at pixels X1..X2.
std::vector<TSelectStrPart> SelectStrBParts(int32_t Start, int32_t Stop, int32_t X1, int32_t X2,
                                            int32_t CharX1, int32_t CharX2);
// The parts of a piece holding one selection end after character Boundary (the part up to it takes
// Selected, the rest the other state from BoundaryX); the whole piece in the other state when the
// end lies before Start.
std::vector<TSelectStrPart> SelectStrCParts(int32_t Start, int32_t Stop, int32_t Boundary, int32_t BoundaryX,
                                            bool Selected);

// Draws a whole piece as selected or not (the hit in the found colours).
void DrawSelectStrA(TCustomEditor* Editor, QStringView WS, int32_t Start, int32_t Stop, int32_t X, int64_t Y,
                    int32_t& StartDrawStrFontInfoIndex, bool Selected, bool IsLineMarked,
                    const TDrawSelectPart& Draw);
// Draws a row piece of a box-like selection in up to three parts.
void DrawSelectStrB(TCustomEditor* Editor, QStringView WS, int32_t Start, int32_t Stop, int32_t X1,
                    int32_t X2, int32_t CharX1, int32_t CharX2, int64_t Y, int32_t& StartDrawStrFontInfoIndex,
                    bool IsLineMarked, const TDrawSelectPart& Draw);
// Draws a row piece holding one end of a stream selection at pixel X (from the text's column 0);
// Stop -1: to the piece's end.
void DrawSelectStrC(TCustomEditor* Editor, QStringView WS, int32_t Start, int32_t Stop, int32_t X, int64_t Y,
                    bool Selected, bool IsLineMarked, const TDrawSelectPart& Draw);

// Draws display lines StartLine..StopLine (at most the last line) whole: Selected in the found-word
// colours under C_FindWordDrawing, else in the selection colours, otherwise in the normal colours;
// the highlighted hit inside selected lines in the found-word colours.
void DrawSerialLines(TCustomEditor* Editor, bool Selected, int64_t StopLine, int64_t StartLine);
// The walk behind DrawSerialLines over the lines that lie in the drawn range, in the given colours.
void DrawSerialLinesA(TCustomEditor* Editor, TColor FontColor, TColor BackColor, TFontStyles FontStyle,
                      bool Selected, int64_t StartLine, int64_t StopLine);

// Draws the search object's found position (SearchedLine, SearchedIndex, SearchedLen) over itself in
// the found-word colours.
void DrawFindFilePosWord(TCustomEditor* Editor);
// Draws the found position again in the normal colours and clears C_FindFilePosShowing; nothing
// without a search object, while the hit is frozen or when the mark is not shown.
void EraseFindFilePosWord(TCustomEditor* Editor);
