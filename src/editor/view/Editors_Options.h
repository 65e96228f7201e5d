// The pane's display and editing options: every setter stores into the shared document record (so
// one call serves all panes of the document) and does only the recomputation its value needs; the
// wrap flags derived from the show and window options; the ruler figures and the width of
// window-width word wrap.
// Invariant: C_WordWrap, C_DoQuickWordWrap, C_ShowWordWrapOnlyReturn and C_IsProhibit always agree
// with the stored options after a setter ran.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

using TCursorOptions = plat::EnumSet<TCursorOption, 2>;
using TEditOptions = plat::EnumSet<TEditOption, 4>;
using TSymbolOptions = plat::EnumSet<TSymbolOption, 2>;
using TShowOptions = plat::EnumSet<TShowOption, 4>;
using TWindowOptions = plat::EnumSet<TWindowOption, 4>;
using TFileOptions = plat::EnumSet<TFileOption, 1>;
using TFontsCheckedOptions = plat::EnumSet<TAccentFonts, 4>;
using TSpaceTabChangePoss = plat::EnumSet<TSpaceTabChangePos, 1>;

// Recomputes C_WordWrap, C_DoQuickWordWrap and C_ShowWordWrapOnlyReturn from the options.
void SetWordWrapFlags(TCommonData& Common);
// Stores the cursor options; a change of the free-cursor options pulls the caret back into the text.
void SetCursorOption(TCustomEditor* Editor, TCursorOptions Value);
// Without the free vertical cursor: the caret back onto the text (the last line it may reach, the line
// end when the horizontal cursor is not free), shown, and the move journalled.
void MoveCurrentToInData(TCustomEditor* Editor);
void SetEditOption(TCustomEditor* Editor, TEditOptions Value);
void SetSymbolOption(TCustomEditor* Editor, TSymbolOptions Value);
void SetShowOption(TCustomEditor* Editor, TShowOptions Value);
void SetWindowOption(TCustomEditor* Editor, TWindowOptions Value);
// Stores the file options; foEncodeUTF8 keeps its value once the document has text or undo steps.
void SetFileOption(TCustomEditor* Editor, TFileOptions Value);
void SetFontsCheckedOption(TCustomEditor* Editor, TFontsCheckedOptions Value);
// Sets or clears soWordWrap and recomputes the derived flags; nothing is wrapped or repainted.
void SetWordWrapInfo(TCustomEditor* Editor, bool IsWordWrap);

// Font-class colours and styles (colours as stored: 0x00BBGGRR or a system colour).
void SetAccentFontColor(TCustomEditor* Editor, TAccentFonts AFonts, TColor AFontColor);
void SetAccentBackColor(TCustomEditor* Editor, TAccentFonts AFonts, TColor ABackColor);
void SetAccentFontStyle(TCustomEditor* Editor, TAccentFonts AFonts, TFontStyles AFontStyle);
TColor GetAccentFontColor(TCustomEditor* Editor, TAccentFonts AFonts);
// Stores a class's value and repaints all panes when it changed.
void SetFontColorInvalidA(TCustomEditor* Editor, TAccentFonts AFonts, TColor Value);
void SetBackColorInvalidA(TCustomEditor* Editor, TAccentFonts AFonts, TColor Value);
void SetFontStyleInvalidA(TCustomEditor* Editor, TAccentFonts AFonts, TFontStyles Value);
// The line-number and column-ruler font colours (also the ruler fonts' colours).
void SetVScaleFontColor(TCustomEditor* Editor, TColor Value);
void SetHScaleFontColor(TCustomEditor* Editor, TColor Value);
// All 29 classes from the file viewer's table; the ticked set emptied.
void SetDefaultAccentFonts(TCustomEditor* Editor);
// Stores a plain colour field and repaints all panes when it changed.
void SetColor(TCustomEditor* Editor, TColor& Field, TColor Value);
// A line-cursor colour: stores it and rebuilds the line-cursor brush from its pair.
void SetLineCursorColor(TCustomEditor* Editor, TColor& Field, TColor Value, bool Focus);
// The palette colour a stored colour draws with (system colours through the palette's roles).
QColor ColorOf(const TCustomEditor* Editor, TColor Value);

// Line-cursor and ruled-line settings, the page length and the highlight switches: stored in the
// record; every pane repaints when the value changed (the active sign also moves the margins).
void SetCursorHorzLineType(TCustomEditor* Editor, TCursorHorzLineType Value);
void SetCursorHorzLineSpace(TCustomEditor* Editor, uint16_t Value);
// The spacing of the ruled lines in pixels from their counts: line height and blank width times the count.
void SetHorzRuledLineHeight(TCustomEditor* Editor);
void SetVertRuledLineWidth(TCustomEditor* Editor);
void SetHorzRuledLineNum(TCustomEditor* Editor, uint16_t Value);
void SetVertRuledLineNum(TCustomEditor* Editor, uint16_t Value);
void SetActiveSignPos(TCustomEditor* Editor, uint16_t Value);
void SetActiveSignThickness(TCustomEditor* Editor, uint16_t Value);
void SetPageLines(TCustomEditor* Editor, int32_t Value);
void SetUseAccent(TCustomEditor* Editor, bool Value);
void SetUseAccent_Add(TCustomEditor* Editor, bool Value);
// The pane's own scroll-bar mode, its bar enabled again; the pane is not laid out anew.
void SetUseHScrollBarA(TCustomEditor* Editor, TUseScrollBar Value);
void SetUseVScrollBarA(TCustomEditor* Editor, TUseScrollBar Value);

// The rulers' font name; the names of the old bitmap fonts are refused.
void SetScaleFontName(TCustomEditor* Editor, const QString& Value);
// The line-number ruler's digit places for the current document.
int32_t CalcVScaleFigure(TCustomEditor* Editor);
// The wrap length for window-width word wrap: 80 without a measured cell, else at least 8.
int32_t GetWordWrapLength_WindowWidth(TCustomEditor* Editor);

// Column view of delimited text.
// Switches the column view on or off (refused while soWordWrap is set): margins, caret and, when on,
// the current field from the caret's x; every pane repaints.
void SetCSV_Form(TCustomEditor* Editor, bool Value);
// Whether the column view is on.
bool GetCSV_Form(const TCustomEditor* Editor);
