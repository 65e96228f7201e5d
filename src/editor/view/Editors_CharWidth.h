// Character widths of a document in its pane's font: the width table (22 blocks, built once per
// font name and size and shared by every pane of the document), on-the-spot measuring of the
// rest, fixed widths of control codes and lone surrogates, and the advance rule of the layout.
// Invariant: table entries are 16 bits wide, so glyphs of 256 px and more keep their width.
#pragma once

#include <QStringView>
#include <cstdint>

#include "Editors_Types.h"

class TCustomEditor;

// Number of entries the width table holds once built.
constexpr int32_t VARIABLE_FONT_WIDTHS_COUNT = 1335;

// Width of one code unit in pixels, C_CharSpace included; with Regular a measured unit is taken
// in the regular style.
int32_t GetCharWidthA(TCustomEditor* Editor, char16_t Ch, bool Regular);
// Width of Count code units measured with the pane's font, plus C_CharSpace; C_SpaceCharWidth
// while the pane is not in use.
int32_t GetCharWidthB(TCustomEditor* Editor, const char16_t* Text, int32_t Count, bool Regular);
// Rebuilds the width table when the pane's font name or size differs from the table's.
void SetVariableFontWidths(TCustomEditor* Editor);
// The table index serving code unit Ch, or -1 when Ch is measured on the spot or fixed.
int32_t GetWidthTableIndex(const TCommonData& Common, char16_t Ch);
// The distance the layout moves for a character of width W (the spacing method's cells).
int32_t GetCharAdvance(const TCommonData& Common, int32_t W);
// The advance of the character at 1-based Pos of Text (a surrogate pair as one); Units := 1 or 2.
int32_t GetCharAdvanceAt(TCustomEditor* Editor, QStringView Text, int32_t Pos, int32_t& Units);
// While one lives, GetCharAdvanceAt answers the code units of its pane from a table that each unit
// enters when it is first measured; a long measuring pass opens one, and nothing that sets widths
// (font, spacing, control-code widths) may change while it lives. Scopes nest.
class TAdvanceCacheScope {
public:
    explicit TAdvanceCacheScope(TCustomEditor* Editor);
    ~TAdvanceCacheScope();
    TAdvanceCacheScope(const TAdvanceCacheScope&) = delete;
    TAdvanceCacheScope& operator=(const TAdvanceCacheScope&) = delete;
    struct Table;

private:
    Table* table_;
    Table* previous_;
};
// The advances the cache scope open for Editor's pane holds, indexed by code unit (an entry of
// 0xFFFF: not measured yet), or nullptr when none is open for it.
const uint16_t* OpenAdvanceTable(const TCustomEditor* Editor);
// Recomputes the record's character metrics (cells, control-code and surrogate widths, line height)
// from the pane's font; with Force, or when the font changed, the width table is rebuilt at the next
// width query.
void SetCharSize(TCustomEditor* Editor, bool Force);
