/*
 * Measures how wide each UTF-16 code unit is drawn and turns that width into the distance the text
 * moves on. SetCharSize derives the cell metrics from the font and flags the width table as stale;
 * the next GetCharWidthA rebuilds it through SetVariableFontWidths. GetCharAdvanceAt takes that
 * width, or a direct measurement for surrogate pairs, and passes it through GetCharAdvance, which
 * may snap it to cells. The metrics live in the shared TCommonData, so SetCharSize has to run
 * before the widths are used. An open TAdvanceCacheScope keeps finished advances for one pane on
 * the current thread.
 */
#include "Editors_CharWidth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Editors.h"
#include "Editors_LineBreak.h"
#include "Editors_Measure.h"
#include "Editors_Options.h"

namespace {

// One block of the width table: the code points measured into it and those it serves.
struct WidthBlock {
    // Receives the block's start index in the width table, written by SetVariableFontWidths and
    // read by GetWidthTableIndex.
    uint16_t TCommonData::*Field;
    char16_t MeasureFirst, MeasureLast;  // measured into the table, in order
    char16_t ServeFirst, ServeLast;      // served by the block
    // A per-code block needs ServeFirst equal to MeasureFirst, since the offset is counted from
    // ServeFirst. With false, one sample's width stands for the whole served range.
    bool PerCode;                        // read at start + (code - ServeFirst); else one entry
};

// The order fixes the layout of the width table: the first block measures 96 codes, so the second
// starts at 96. U+007F is measured but not served, which keeps that start while lookups of it find
// no block.
constexpr WidthBlock kBlocks[] = {
    {&TCommonData::C_WidthIndex_Hankaku, 0x0020, 0x007F, 0x0020, 0x007E, true},
    {&TCommonData::C_WidthIndex_Latin, 0x00A0, 0x00FF, 0x00A0, 0x00FF, true},
    {&TCommonData::C_WidthIndex_LatinA, 0x0100, 0x017F, 0x0100, 0x017F, true},
    {&TCommonData::C_WidthIndex_LatinB1, 0x018F, 0x018F, 0x018F, 0x018F, false},
    {&TCommonData::C_WidthIndex_LatinB2, 0x0192, 0x0192, 0x0192, 0x0192, false},
    {&TCommonData::C_WidthIndex_LatinB3, 0x01A0, 0x01A1, 0x01A0, 0x01A1, true},
    {&TCommonData::C_WidthIndex_LatinB4, 0x01AF, 0x01B0, 0x01AF, 0x01B0, true},
    {&TCommonData::C_WidthIndex_LatinB5, 0x01CD, 0x01DC, 0x01CD, 0x01DC, true},
    {&TCommonData::C_WidthIndex_LatinB6, 0x01FA, 0x01FF, 0x01FA, 0x01FF, true},
    {&TCommonData::C_WidthIndex_IPA, 0x0250, 0x02A8, 0x0250, 0x02A8, true},
    {&TCommonData::C_WidthIndex_Greek, 0x0374, 0x03CE, 0x0374, 0x03CE, true},
    {&TCommonData::C_WidthIndex_Cyrillic, 0x0401, 0x04F9, 0x0401, 0x04F9, true},
    {&TCommonData::C_WidthIndex_Comma, 0x2010, 0x204F, 0x2010, 0x204F, true},
    {&TCommonData::C_WidthIndex_Money, 0x20A0, 0x20AF, 0x20A0, 0x20AF, true},
    {&TCommonData::C_WidthIndex_Suzi, 0x2150, 0x218F, 0x2150, 0x218F, true},
    {&TCommonData::C_WidthIndex_CJK_Symbol, 0x3000, 0x303F, 0x3000, 0x303F, true},
    {&TCommonData::C_WidthIndex_Hiragana, 0x3041, 0x309E, 0x3041, 0x309E, true},
    {&TCommonData::C_WidthIndex_Katakana, 0x30A1, 0x30FE, 0x30A1, 0x30FE, true},
    {&TCommonData::C_WidthIndex_SmallChinese, 0xF900, 0xF900, 0xE815, 0xE864, false},
    {&TCommonData::C_WidthIndex_Korean, 0xAC00, 0xAC00, 0xAC00, 0xD7AF, false},
    {&TCommonData::C_WidthIndex_Zenkaku, 0xFF01, 0xFF9F, 0xFF01, 0xFF9F, true},
    {&TCommonData::C_WidthIndex_Common, 0x2460, 0x2460, 0x2460, 0x257F, false},
};
// Position of the C_WidthIndex_Common row in kBlocks; it has to follow when rows are inserted or
// removed before it.
constexpr int kCommonBlock = 21;

// The further ranges the one entry of the common block serves.
constexpr char16_t kCommonRanges[][2] = {{0x2700, 0x2FFF}, {0x3200, 0xAA8F}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}};

// Tab, line feed and carriage return are left out. No block serves them either, so GetCharWidthA
// measures them directly.
bool IsC0Fixed(char16_t u) { return u <= 0x08 || u == 0x0B || u == 0x0C || (u >= 0x0E && u <= 0x1F); }

}  // namespace

// Returns the entry for Ch, or -1 when no block serves it. The starts are valid only after
// SetVariableFontWidths. Example: U+00E9 lies in the second block, so its entry is 96 + (0xE9 -
// 0xA0) = 169.
int32_t GetWidthTableIndex(const TCommonData& Common, char16_t Ch)
{
    // Which block serves each code unit, found once: the first block in table order, then the
    // common ranges (the lookup runs for every character measured while wrapping).
    static const std::vector<uint8_t> blockOf = [] {
        // 0xFF marks a code without a block, so block numbers must stay below it.
        std::vector<uint8_t> t(0x10000, 0xFF);
        for (uint32_t u = 0; u < 0x10000; ++u) {
            for (size_t k = 0; k < std::size(kBlocks); ++k)
                if (u >= kBlocks[k].ServeFirst && u <= kBlocks[k].ServeLast) {
                    t[u] = uint8_t(k);
                    break;
                }
            if (t[u] != 0xFF) continue;
            for (const auto& r : kCommonRanges)
                if (u >= r[0] && u <= r[1]) t[u] = uint8_t(kCommonBlock);
        }
        return t;
    }();
    const uint8_t k = blockOf[Ch];
    if (k == 0xFF) return -1;
    const WidthBlock& b = kBlocks[k];
    // Codes from kCommonRanges lie outside ServeFirst..ServeLast and get the block's single entry
    // with no offset added.
    return Common.*b.Field +
           (b.PerCode && Ch >= b.ServeFirst && Ch <= b.ServeLast ? int32_t(Ch - b.ServeFirst) : 0);
}

void SetVariableFontWidths(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    TCharMeasurer* m = Editor->Measurer();
    // The table is kept while it is filled and the font name and size are unchanged. A forced
    // remeasure with the same font therefore has to empty it first, as SetCharSize does.
    if (!c.C_VariableFontWidths.empty() && m->FontName() == c.C_PreFontName && m->FontSize() == c.C_PreFontSize)
        return;
    c.C_PreFontName = m->FontName();
    c.C_PreFontSize = m->FontSize();
    std::vector<uint16_t>& t = c.C_VariableFontWidths;
    // Room for all measured codes, which the loop writes without a bounds check. The blocks add up
    // to 1335 now, so this number must grow if new rows take the sum past 1350.
    t.assign(1350, 0);
    int32_t count = 0;
    for (const WidthBlock& b : kBlocks) {
        c.*b.Field = uint16_t(count);
        for (char32_t u = b.MeasureFirst; u <= b.MeasureLast; ++u) {
            const char16_t unit = char16_t(u);
            const double w = m->TextWidth(QStringView(&unit, 1), false);
            t[size_t(count++)] = uint16_t(std::clamp<long>(std::lround(w), 0, 0xFFFF));
        }
    }
    t.resize(size_t(count));
}

int32_t GetCharWidthB(TCustomEditor* Editor, const char16_t* Text, int32_t Count, bool Regular)
{
    TCommonData& c = *Editor->FCommon;
    // C_SpaceCharWidth already contains the character spacing, so none is added here.
    if (!Editor->FUsing || !Text || Count <= 0) return c.C_SpaceCharWidth;
    const double w = Editor->Measurer()->TextWidth(QStringView(Text, Count), Regular);
    return int32_t(std::lround(w)) + c.C_CharSpace;
}

int32_t GetCharWidthA(TCustomEditor* Editor, char16_t Ch, bool Regular)
{
    TCommonData& c = *Editor->FCommon;
    // The rebuild waits for the first width request, so several metric changes in a row cost one
    // measuring pass.
    if (c.C_NeedCalcCharWidth) {
        SetVariableFontWidths(Editor);
        c.C_NeedCalcCharWidth = false;
    }
    int32_t w = 0;
    if (IsC0Fixed(Ch)) w = c.C_CtrlCodeWidth1;
    else if (Ch >= 0x80 && Ch <= 0x9F) w = c.C_CtrlCodeWidth2;
    else if (Ch >= 0xD800 && Ch <= 0xDFFF) w = c.C_SurrogateWidth;
    else {
        const int32_t i = GetWidthTableIndex(c, Ch);
        // Regular has an effect only on this direct measurement; table entries were measured with
        // false.
        if (i < 0 || i >= int32_t(c.C_VariableFontWidths.size())) return GetCharWidthB(Editor, &Ch, 1, Regular);
        w = c.C_VariableFontWidths[size_t(i)];
    }
    return w + c.C_CharSpace;
}

// Method 2 gives every character one cell. With fixed cells, a width is rounded to one or two
// cells: with cells of 9 and 18, a W of 9 stays 9 and 10 becomes 18. Otherwise W is used as it is.
int32_t GetCharAdvance(const TCommonData& Common, int32_t W)
{
    if (Common.C_SpaceCharMethod == 2) return Common.C_SpaceCharWidth;
    if (Common.C_FixedSpaceCharWidth)
        return W <= Common.C_SpaceCharWidth ? Common.C_SpaceCharWidth : Common.C_DoubleSpaceCharWidth;
    return W;
}

// The advances of one pane's code units measured while a cache scope lives; kUnknown: not yet.
struct TAdvanceCacheScope::Table {
    // Doubles as the limit for stored advances: a real advance of 0xFFFF would look unmeasured, so
    // it is returned without being stored.
    static constexpr uint16_t kUnknown = 0xFFFF;
    TCustomEditor* Editor;
    std::vector<uint16_t> Advance = std::vector<uint16_t>(0x10000, kUnknown);
};

namespace {
thread_local TAdvanceCacheScope::Table* openAdvanceCache = nullptr;
}  // namespace

// Scopes nest and must end in reverse order of opening, because each restores the one before it.
// An inner scope for another pane hides the outer cache meanwhile. Entries are not refreshed, so
// font and spacing must not change while a scope is open.
TAdvanceCacheScope::TAdvanceCacheScope(TCustomEditor* Editor)
    : table_(new Table{Editor}), previous_(openAdvanceCache)
{
    openAdvanceCache = table_;
}

TAdvanceCacheScope::~TAdvanceCacheScope()
{
    openAdvanceCache = previous_;
    delete table_;
}

// Null unless the innermost scope belongs to this pane. The pointer is valid only while that scope
// lives, and entries can still be kUnknown; GetCharAdvanceAt never fills those of high surrogates.
const uint16_t* OpenAdvanceTable(const TCustomEditor* Editor)
{
    const TAdvanceCacheScope::Table* cache = openAdvanceCache;
    return cache && cache->Editor == Editor ? cache->Advance.data() : nullptr;
}

// Pos counts from 1 and must lie within Text. Units tells the caller how far to step: 2 for a
// complete surrogate pair, else 1.
int32_t GetCharAdvanceAt(TCustomEditor* Editor, QStringView Text, int32_t Pos, int32_t& Units)
{
    Units = 1;
    const char16_t u = Text[Pos - 1].unicode();
    int32_t w = 0;
    if (u >= 0xD800 && u <= 0xDBFF) {
        // Text[Pos] is the unit after the current one. A high surrogate at the end or without its
        // partner is measured alone.
        const bool pair = Pos < Text.size() && Text[Pos].unicode() >= 0xDC00 && Text[Pos].unicode() <= 0xDFFF;
        Units = pair ? 2 : 1;
        // A pair is measured as a whole, since the table and the cache are indexed by a single
        // unit.
        w = GetCharWidthB(Editor, reinterpret_cast<const char16_t*>(Text.utf16()) + Pos - 1, Units, false);
    } else {
        TAdvanceCacheScope::Table* cache = openAdvanceCache;
        if (cache && cache->Editor == Editor) {
            uint16_t& known = cache->Advance[u];
            if (known != TAdvanceCacheScope::Table::kUnknown) return known;
            const int32_t advance = GetCharAdvance(*Editor->FCommon, GetCharWidthA(Editor, u, false));
            if (advance >= 0 && advance < TAdvanceCacheScope::Table::kUnknown) known = uint16_t(advance);
            return advance;
        }
        w = GetCharWidthA(Editor, u, false);
    }
    return GetCharAdvance(*Editor->FCommon, w);
}

void SetCharSize(TCustomEditor* Editor, bool Force)
{
    if (!Editor || !Editor->FCommon || !Editor->FUsing) return;
    TCommonData& c = *Editor->FCommon;
    TCharMeasurer* m = Editor->Measurer();
    auto width = [m](const char16_t* s) { return int32_t(std::lround(m->TextWidth(QStringView(s), false))); };
    // Clamps to the 16-bit fields, so a negative result such as C_CharWidth - 1 for a zero width
    // becomes 0 instead of wrapping.
    auto word = [](long v) { return uint16_t(std::clamp<long>(v, 0, 0xFFFF)); };
    c.C_CharWidth = word(std::lround(m->AverageCharWidth()));
    c.C_MaxCharWidth = word(std::lround(m->MaxCharWidth()));
    c.C_CharHeight = word(std::lround(m->Height()));
    c.C_Leading = word(std::lround(m->Descent()));
    c.C_LeadingHeight = word(c.C_CharHeight - c.C_Leading);
    c.C_LineHeight = word(c.C_CharHeight + c.C_LineSpace);
    c.C_FixedPitchFont = m->FixedPitch();
    c.C_FixedSpaceCharWidth = c.C_FixedPitchFont && c.C_SpaceCharMethod == 1;
    if (c.C_FixedPitchFont)
        c.C_ShowOption.Exclude(soProportional);
    else
        c.C_ShowOption.Include(soProportional);
    c.C_MaxSpaceCharWidth = word(c.C_MaxCharWidth + c.C_CharSpace);
    c.C_MaxSpaceCharWidthA = word(c.C_MaxCharWidth + 2 * c.C_CharSpace);
    // With a character width of 8 and spacing of 1, a cell is 9, C_DoubleSpaceCharWidth 18
    // (spacing counted twice) and C_SpaceDoubleCharWidth 17 (counted once).
    c.C_SpaceCharWidth =
        c.C_SpaceCharMethod == 2 ? c.C_MaxSpaceCharWidth : word(c.C_CharWidth + c.C_CharSpace);
    c.C_DoubleSpaceCharWidth = word(2 * (c.C_CharWidth + c.C_CharSpace));
    c.C_SpaceDoubleCharWidth = word(2 * c.C_CharWidth + c.C_CharSpace);
    c.C_EOFWidth = word(std::min<int32_t>(c.C_LeadingHeight / 2, c.C_CharWidth - 1));
    c.C_CtrlCodeWidth1 = word(std::max(width(u"^@"), width(u"^W")) + 2);
    c.C_CtrlCodeWidth2 = word(std::max(width(u"88"), width(u"FF")) + 2);
    c.C_CtrlCodeWidth1A = word(c.C_CtrlCodeWidth1 + c.C_CharSpace);
    c.C_CtrlCodeWidth2A = word(c.C_CtrlCodeWidth2 + c.C_CharSpace);
    c.C_SurrogateWidth = word(width(u"X"));
    c.C_SurrogateWidthA = word(c.C_SurrogateWidth + c.C_CharSpace);
    c.C_SpaceWidth = word(width(u" "));
    c.C_WideSpaceWidth = word(width(u"\u3000"));
    // In these modes a blank takes a full cell, matching what GetCharAdvance yields for it.
    if (c.C_SpaceCharMethod == 2 || (c.C_SpaceCharMethod == 1 && c.C_FixedPitchFont)) {
        c.C_SpaceWidthA = c.C_SpaceCharWidth;
        if (c.C_SpaceCharMethod == 1) c.C_CtrlCodeWidth1A = c.C_CtrlCodeWidth2A = c.C_MaxSpaceCharWidthA;
    } else {
        c.C_SpaceWidthA = word(c.C_SpaceWidth + c.C_CharSpace);
    }
    // Columns past a line end are counted in C_SpaceWidthA: it is never 0, even for a font without a blank.
    if (c.C_SpaceWidthA == 0) c.C_SpaceWidthA = std::max<uint16_t>(1, c.C_SpaceCharWidth);
    // At least 8 pixels, but the height above the descent wins: a C_LeadingHeight of 6 gives 6.
    c.C_ReturnWidth = word(std::min<int32_t>(std::max<int32_t>(c.C_CharWidth, 8), c.C_LeadingHeight));
    c.C_CSV_DelimiterWidth = c.C_CSV_Form ? GetCharWidthA(Editor, c.C_CSV_Delimiter, false) : 0;
    if (Force || m->FontName() != c.C_PreFontName || m->FontSize() != c.C_PreFontSize) c.C_NeedCalcCharWidth = true;
    // Without this, SetVariableFontWidths would keep the old widths when the font's name and size
    // are the same.
    if (Force) c.C_VariableFontWidths.clear();
    // A length of 0 or less from the pane keeps the stored one.
    c.C_WordWrapLength =
        Editor->GetWordWrapLengthEx() > 0 ? Editor->GetWordWrapLengthEx() : c.C_WordWrapLength;
    c.C_WordWrapPos = c.C_WordWrapLength * c.C_SpaceCharWidth;
    // The pane's offsets stay at the same cell and line.
    Editor->FCurrentScrollX = c.C_SpaceCharWidth * Editor->FVisibleFirstChar;
    // With cells of 9, a first visible column of 10 and a margin of 5, the scroll is 90 and the
    // text origin -85.
    Editor->FMarginXA = Editor->FMarginX - Editor->FCurrentScrollX;
    Editor->FCurrentScrollY = Editor->FVisibleFirstLine * c.C_LineHeight;
    Editor->FMarginYA = Editor->FMarginY - Editor->FCurrentScrollY;
    SetHorzRuledLineHeight(Editor);
    SetVertRuledLineWidth(Editor);
    SetAllTabsFromStr(Editor, c.C_TabString);
    Editor->ResetChangingFont();
}
