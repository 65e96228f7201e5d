/*
 * Paints display rows with their selected and found stretches by first cutting a row into parts
 * and then drawing those parts in order. The cutting functions work on 1-based, inclusive
 * character ranges and leave the painting to DrawParts, which hands each part to a draw function
 * supplied by the caller. State for that draw function travels through the shared common data: the
 * selection flag, the CSV part type and the word-wrap flag are set before a part is drawn and
 * cleared afterwards. Repainting whole rows and painting the found position of a file search
 * bypass DrawParts and put the colour flag back through a scope guard.
 */
#include "Editors_DrawSelect.h"

#include <algorithm>

#include "Editors.h"
#include "Editors_BlockText.h"
#include "Editors_Caret.h"
#include "Editors_CurPos.h"
#include "Editors_DrawStr.h"
#include "Editors_HorzPos.h"
#include "Editors_LineBreak.h"
#include "Editors_Paint.h"
#include "Editors_Walk.h"
#include "Search_Datas.h"

namespace {

// A part drawn again over the previous one, from the same x.
constexpr int32_t kAtPreviousPart = -2;

// Drops an empty range, so the cutters can compute bounds without testing them: a hit at the row's
// first character gives Start .. Start - 1 before it, and no part results. An X of -1 lets the
// part go on from the x the previous draw left.
void Add(std::vector<TSelectStrPart>& Parts, int32_t Start, int32_t Stop, TSelectPartKind Kind,
         int32_t X = -1, int32_t CSVType = 0) {
    if (Start > Stop) return;
    Parts.push_back({Start, Stop, Kind, X, CSVType});
}

void DrawParts(QStringView WS, const std::vector<TSelectStrPart>& Parts, int32_t X, int64_t Y,
               int32_t& RunIndex, TCommonData& c, const TDrawSelectPart& Draw) {
    int32_t previousX = X;
    for (const TSelectStrPart& p : Parts) {
        if (p.X >= 0)
            X = p.X;
        else if (p.X == kAtPreviousPart)
            X = previousX;
        // Saved before Draw, which receives X by reference and may move it; kAtPreviousPart needs
        // the x where this part began.
        previousX = X;
        c.C_CSV_DrawSelectStrType = p.CSVType;
        // Found text counts as selected here too; the part's kind is what tells the two apart.
        c.C_IsSelected = p.Kind != spNormal;
        Draw(WS, p, X, Y, RunIndex);
    }
    // Both fields end at fixed values, not at those they had on entry, so a caller that needs its
    // own C_IsSelected must set it again.
    c.C_CSV_DrawSelectStrType = 0;
    c.C_IsSelected = false;
}

} // namespace

// The returned function keeps the Editor pointer and must not outlive the editor. Fonts and
// colours are looked up at each call, so a later change of them takes effect.
TDrawSelectPart DrawSelectPartOf(TCustomEditor* Editor) {
    return [Editor](QStringView Text, const TSelectStrPart& Part, int32_t& X, int64_t Y, int32_t& RunIndex) {
        const TCommonData& c = *Editor->FCommon;
        if (Part.Kind == spNormal) {
            DrawStr(Editor, Text, Part.Start, Part.Stop, X, Y, RunIndex);
            return;
        }
        const TAccentFonts f = Part.Kind == spFound ? fcFindText : fcSelectText;
        DrawColorStr(Editor, Text, Part.Start, Part.Stop, X, Y, RunIndex, c.C_DefinedFontColors[f],
                     c.C_DefinedBackColors[f], c.C_DefinedFontStyles[f]);
    };
}

// Clips the hit to the row Start .. Stop of the block C_DrawingMassIndex, which must already name
// the block being drawn. The hit may span blocks: its start limits the row in its first block and
// its end in its last, while a block between them is covered whole. With a hit from block 3,
// character 50, to block 4, character 10, the row 40 .. 60 of block 3 gives 50 .. 60 and the row 1
// .. 30 of block 4 gives 1 .. 10. Without overlap both results are -1.
void GetProperSearchedDrawRange(TCustomEditor* Editor, int32_t Start, int32_t Stop, int32_t& Lo,
                                int32_t& Hi) {
    const TCommonData& c = *Editor->FCommon;
    Lo = Hi = -1;
    const int32_t m = c.C_DrawingMassIndex;
    if (!c.C_ProperSearched || m < c.C_ProperSearchedStartMassIndex || m > c.C_ProperSearchedStopMassIndex)
        return;
    int32_t from = Start, to = Stop;
    if (m == c.C_ProperSearchedStartMassIndex) from = std::max(from, c.C_ProperSearchedStartMassCharIndex);
    if (m == c.C_ProperSearchedStopMassIndex) to = std::min(to, c.C_ProperSearchedStopMassCharIndex);
    if (from > to) return;
    Lo = from;
    Hi = to;
}

// Returns the index of the row's last character, not a count, and that character may be the line
// end itself: a three-character text of two letters and a line end gives 3 from Start 1 as well as
// from Start 2. A Start outside the text gives -1.
int32_t GetDrawLength(TCustomEditor* Editor, QStringView Text, int32_t Start) {
    const int32_t n = int32_t(Text.size());
    if (Start < 1 || Start > n) return -1;
    int32_t end = Start;
    while (end < n && !IsLineEndOrEOF(Text[end - 1].unicode()))
        ++end;
    if (Editor->FCommon->C_WordWrap) {
        bool lineEnd = true;
        const int32_t wrap = GetWordWrapIndex(Editor, Text, Start, end, lineEnd);
        // A wrap index before Start is no usable cut, so the row then runs to the line end.
        if (wrap >= Start) return std::min(wrap, end);
    }
    return end;
}

// A selected row is cut around the hit: 10 .. 30 with a hit at 15 .. 20 becomes 10 .. 14 selected,
// 15 .. 20 found and 21 .. 30 selected. An unselected row stays one part and its hit is not looked
// up.
std::vector<TSelectStrPart> SelectStrAParts(TCustomEditor* Editor, int32_t Start, int32_t Stop,
                                            bool Selected) {
    std::vector<TSelectStrPart> parts;
    if (!Selected) {
        Add(parts, Start, Stop, spNormal);
        return parts;
    }
    int32_t lo = -1, hi = -1;
    GetProperSearchedDrawRange(Editor, Start, Stop, lo, hi);
    if (lo < 0) {
        Add(parts, Start, Stop, spSelected);
        return parts;
    }
    Add(parts, Start, lo - 1, spSelected);
    Add(parts, lo, hi, spFound);
    Add(parts, hi + 1, Stop, spSelected);
    return parts;
}

// For a selection that begins and ends on the same row. CharX1 is the last character before the
// selection and CharX2 the last one in it: the row 1 .. 20 with 5 and 12 gives 1 .. 5 normal, 6 ..
// 12 selected at X1 and 13 .. 20 normal at X2. CSV types 1, 2 and 3 mark the parts before, in and
// after it.
std::vector<TSelectStrPart> SelectStrBParts(int32_t Start, int32_t Stop, int32_t X1, int32_t X2,
                                            int32_t CharX1, int32_t CharX2) {
    std::vector<TSelectStrPart> parts;
    if (CharX1 >= CharX2) {
        Add(parts, Start, Stop, spNormal);
        return parts;
    }
    Add(parts, Start, std::min(CharX1, Stop), spNormal, -1, 1);
    Add(parts, std::max(Start, CharX1 + 1), std::min(CharX2, Stop), spSelected, X1, 2);
    Add(parts, std::max(Start, CharX2 + 1), Stop, spNormal, X2, 3);
    return parts;
}

// For a row on which the selection has one end. Boundary is the last character of the near side
// and Selected that side's state: the row 1 .. 10 with Boundary 4 and Selected true gives 1 .. 4
// selected and 5 .. 10 normal at BoundaryX.
std::vector<TSelectStrPart> SelectStrCParts(int32_t Start, int32_t Stop, int32_t Boundary, int32_t BoundaryX,
                                            bool Selected) {
    std::vector<TSelectStrPart> parts;
    const TSelectPartKind before = Selected ? spSelected : spNormal;
    const TSelectPartKind after = Selected ? spNormal : spSelected;
    if (Boundary < Start) {
        Add(parts, Start, Stop, after);
        return parts;
    }
    if (Boundary >= Stop) {
        // The end lies at or past the line end: its mark is drawn again in the other state.
        Add(parts, Start, Stop - 1, before, -1, 1);
        // The mark is a part of its own so that the x DrawParts remembers is the mark's, not the
        // row's; the next part is then drawn exactly over it.
        Add(parts, Stop, Stop, before, -1, 1);
        Add(parts, Stop, Stop, after, kAtPreviousPart, 3);
        return parts;
    }
    Add(parts, Start, Boundary, before, -1, 1);
    Add(parts, Boundary + 1, Stop, after, BoundaryX, 3);
    return parts;
}

void DrawSelectStrA(TCustomEditor* Editor, QStringView WS, int32_t Start, int32_t Stop, int32_t X, int64_t Y,
                    int32_t& StartDrawStrFontInfoIndex, bool Selected, bool, const TDrawSelectPart& Draw) {
    TCommonData& c = *Editor->FCommon;
    // True while drawing a row whose last character is no line end, that is, one cut by word wrap.
    // It has to be set before the parts are drawn.
    if (c.C_WordWrap && Stop >= 1 && Stop <= WS.size())
        c.C_WordWrapLineDrawing = !IsLineEndOrEOF(WS[Stop - 1].unicode());
    DrawParts(WS, SelectStrAParts(Editor, Start, Stop, Selected), X, Y, StartDrawStrFontInfoIndex, c, Draw);
    c.C_WordWrapLineDrawing = false;
}

void DrawSelectStrB(TCustomEditor* Editor, QStringView WS, int32_t Start, int32_t Stop, int32_t X1,
                    int32_t X2, int32_t CharX1, int32_t CharX2, int64_t Y, int32_t& StartDrawStrFontInfoIndex,
                    bool, const TDrawSelectPart& Draw) {
    TCommonData& c = *Editor->FCommon;
    // In CSV form the row begins at the left edge of the first field: FieldPos 120 and FieldWidth
    // 100 add 20 to the margin. X1 and X2 are used as they come, whereas DrawSelectStrC adds the
    // margin to its X.
    int32_t origin = Editor->FMarginXA;
    if (c.C_CSV_Form && !c.C_CSV_FieldInfoes.empty()) {
        const TCSV_FieldInfo& f = c.C_CSV_FieldInfoes.front();
        origin += f.FieldPos - f.FieldWidth;
    }
    DrawParts(WS, SelectStrBParts(Start, Stop, X1, X2, CharX1, CharX2), origin, Y, StartDrawStrFontInfoIndex,
              c, Draw);
}

void DrawSelectStrC(TCustomEditor* Editor, QStringView WS, int32_t Start, int32_t Stop, int32_t X, int64_t Y,
                    bool Selected, bool, const TDrawSelectPart& Draw) {
    TCommonData& c = *Editor->FCommon;
    // A Stop of -1 asks for the row's end to be worked out from the text; the result is again -1
    // when Start lies outside it, and nothing is drawn.
    if (Stop == -1) Stop = GetDrawLength(Editor, WS, Start);
    if (Stop < 0) return;
    const TCharXInfo at = GetCharXInfoA(Editor, WS, Start, Editor->FMarginXA, X + Editor->FMarginXA);
    int32_t run = 0;
    // A row cut at a wrap point has no line-end mark to draw again: an end at or past its last
    // character leaves the whole row on the near side.
    const bool endsLine = Stop <= WS.size() && IsLineEndOrEOF(WS[Stop - 1].unicode());
    const std::vector<TSelectStrPart> parts =
        !endsLine && at.CharIndex >= Stop
            ? SelectStrAParts(Editor, Start, Stop, Selected)
            : SelectStrCParts(Start, Stop, at.CharIndex, X + Editor->FMarginXA, Selected);
    DrawParts(WS, parts, Editor->FMarginXA, Y, run, c, Draw);
}

// Takes the last line before the first, the reverse of the order in DrawSerialLinesA. Unselected
// rows get the text window's background instead of the one defined for fcText.
void DrawSerialLines(TCustomEditor* Editor, bool Selected, int64_t StopLine, int64_t StartLine) {
    TCommonData& c = *Editor->FCommon;
    StopLine = std::min(StopLine, c.C_LastLine);
    if (StartLine > StopLine) return;
    const TAccentFonts f = !Selected ? fcText : c.C_FindWordDrawing ? fcFindText : fcSelectText;
    const TColor back = Selected ? c.C_DefinedBackColors[f] : c.C_TextWindowColor;
    Editor->DrawSerialLinesA(c.C_DefinedFontColors[f], back, c.C_DefinedFontStyles[f], Selected, StartLine,
                             StopLine);
}

void DrawSerialLinesA(TCustomEditor* Editor, TColor FontColor, TColor BackColor, TFontStyles FontStyle,
                      bool Selected, int64_t StartLine, int64_t StopLine) {
    TCommonData& c = *Editor->FCommon;
    if (!Editor->FUsing || !c.C_Lines || c.C_Lines->Count() == 0) return;
    TCanvasScope canvas(Editor);
    if (!Editor->FCanvas) return;
    // Puts both flags back on every way out, since the row callback changes them for each part.
    struct Restore {
        TCommonData& c;
        bool selected, coloured;
        ~Restore() {
            c.C_IsSelected = selected;
            c.C_ColorStrDrawing = coloured;
        }
    } restore{c, c.C_IsSelected, c.C_ColorStrDrawing};
    const TDrawSelectPart found = DrawSelectPartOf(Editor);
    DrawRows(Editor, StartLine, StopLine,
             [&](QStringView Text, int32_t First, int32_t Last, int64_t Y, int64_t, int32_t& RunIndex) {
                 // Cut as if selected even when Selected is false, so that a hit is picked out in
                 // unselected rows too; the other parts take the colours passed in.
                 const std::vector<TSelectStrPart> parts = SelectStrAParts(Editor, First, Last, true);
                 int32_t x = Editor->FMarginXA;
                 if (c.C_WordWrap && Last >= 1 && Last <= Text.size())
                     c.C_WordWrapLineDrawing = !IsLineEndOrEOF(Text[Last - 1].unicode());
                 for (const TSelectStrPart& p : parts) {
                     c.C_IsSelected = Selected || p.Kind == spFound;
                     c.C_ColorStrDrawing = true;
                     if (p.Kind == spFound) {
                         found(Text, p, x, Y, RunIndex);
                     } else {
                         // A copy, so that Y stays the row's own for the parts that follow.
                         int64_t y = Y;
                         DrawColorStr(Editor, Text, p.Start, p.Stop, x, y, RunIndex, FontColor, BackColor,
                                      FontStyle);
                     }
                 }
                 c.C_WordWrapLineDrawing = false;
             });
}

namespace {

// Draws the found position's text on its display line in the colours of Kind.
void DrawFindFilePos(TCustomEditor* Editor, TAccentFonts Kind) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_SearchObject || !SearchHighlightHost().ShownHit || !Editor->FUsing || !c.C_Lines ||
        c.C_Lines->Count() == 0)
        return;
    const TShownSearchHit hit = SearchHighlightHost().ShownHit(c.C_SearchObject);
    if (hit.Line < 0 || hit.Line > c.C_LastLine || hit.Index < 0 || hit.Len <= 0) return;
    TCanvasScope canvas(Editor);
    if (!Editor->FCanvas) return;
    c.C_CalcFlag = 0;
    // The walk leaves its result in the shared C_Temp fields, which are read at once, before
    // another walk can overwrite them.
    CalcTempInfoFromLine(Editor, hit.Line);
    const int32_t k = c.C_TempMassIndex;
    if (k < 0 || k >= c.C_Lines->Count()) return;
    const TBlockText b(Editor, k);
    const int32_t rowStart = c.C_TempMassCharIndex;
    const int32_t lineEnd = b.LineEndFrom(rowStart);
    // The text only: never past the line's end.
    const int32_t start = rowStart + hit.Index;
    // With rowStart 101, Index 4, Len 10 and the line end at 111, start is 105 and stop is 110
    // instead of 114.
    const int32_t stop = std::min(start + hit.Len - 1, lineEnd - 1);
    if (start > stop) return;
    int32_t x = GetPosXA(Editor, b.Text(), rowStart, hit.Index, true);
    int64_t y = GetPosY(Editor, hit.Line);
    int32_t run = 0;
    // Drawn in the given colours even inside a selection.
    struct Restore {
        bool& flag;
        bool was;
        ~Restore() { flag = was; }
    } restore{c.C_ColorStrDrawing, c.C_ColorStrDrawing};
    c.C_ColorStrDrawing = true;
    const TColor back = Kind == fcText ? c.C_TextWindowColor : c.C_DefinedBackColors[Kind];
    DrawColorStr(Editor, b.Text(), start, stop, x, y, run, c.C_DefinedFontColors[Kind], back,
                 c.C_DefinedFontStyles[Kind]);
}

} // namespace

// Leaves C_FindFilePosShowing alone; EraseFindFilePosWord does nothing unless that flag is set.
void DrawFindFilePosWord(TCustomEditor* Editor) {
    DrawFindFilePos(Editor, fcFindText);
}

// Erases by drawing the same text again in the normal text colours, after the line cursor call so
// that the text lands on top. The flag is cleared even if no hit could be drawn, so a second call
// does nothing.
void EraseFindFilePosWord(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_SearchObject || c.C_IsFreezingHotFound || !c.C_FindFilePosShowing) return;
    DrawLineCursor(Editor, false, false, false);
    DrawFindFilePos(Editor, fcText);
    c.C_FindFilePosShowing = false;
}
