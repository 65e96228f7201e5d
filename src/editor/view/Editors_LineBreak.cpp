/*
 * Finds the end of a display row by adding up character advances from a 1-based start until the
 * wrap width is passed, then shifts that end by the line-break rules. GetWordWrapIndex drives
 * this: GetCharXB_CalcWidth proposes the last fitting position and CheckProhibit corrects it
 * through a Prohibit state. Both row measures advance over a tab with CalcTabPos, which reads the
 * stop table in the common data (C_Tabs, C_TabMax, C_TabWidth). The SetIntervalTabs and SetAllTabs
 * functions rewrite that table, so rows measured before such a change no longer match it.
 */
#include "Editors_LineBreak.h"

#include <algorithm>

#include "EditProgressF.h"
#include "Editors.h"
#include "Editors_CharWidth.h"
#include "M_StrUtils.h"
#include "M_Strings.h"
#include "Search_Datas.h"
#include "platform/Exceptions.h"

namespace {

// The end mark EOF_CHAR counts as a line end, so it is measured and kept off a row start like a
// real line break.
bool IsLineEndCode(char16_t u) { return u == LEC_LF || u == LEC_CR || u == LEC_CRLF || u == EOF_CHAR; }

// Gives 0 outside the text, which lets the rules look at Index + 1 without a bounds check of their
// own.
char16_t At(QStringView t, int32_t p) { return p >= 1 && p <= t.size() ? t[p - 1].unicode() : 0; }

bool InSorted(const std::vector<char16_t>& a, char16_t u)
{
    // Stopping at the first larger entry relies on ascending order: in 10, 30, 20 a search for 20
    // would end at 30 and miss it.
    for (char16_t x : a) {
        if (x == u) return true;
        if (x > u) return false;
    }
    return false;
}

// One checking state of CheckProhibit: the row's text, bounds and the hits of the last pass.
struct Prohibit {
    TCommonData& c;
    QStringView t;
    // Both are 1-based positions in t; Len is the last position the rules may consider, not a
    // length counted from Start.
    int32_t Start, Len;
    // The kind reported by the width measure; 0 (Stop was reached) switches the row-end rule off,
    // as no cut was made there.
    uint8_t Kind;
    bool EndHit = false, TopHit = false, AlphaHit = false;

    bool IsTop(int32_t p) const { return p >= 1 && p <= t.size() && InSorted(c.C_LineTopProhibitArray, t[p - 1].unicode()); }
    bool IsEnd(int32_t p) const { return p >= 1 && p <= t.size() && InSorted(c.C_LineEndProhibitArray, t[p - 1].unicode()); }
    bool Any() const { return EndHit || TopHit || AlphaHit; }

    // One pass of the rules over Index.
    void Set(int32_t& Index)
    {
        EndHit = TopHit = AlphaHit = false;
        if (Index <= 0) return;
        if (Kind != 0) {
            while (Index > Start) {
                EndHit = IsEnd(Index);
                if (!EndHit) break;
                --Index;
            }
        }
        // On the row's first character nothing more can be given up, so the remaining rules are
        // skipped.
        if (Index == Start) return;
        if (Index < Len) {
            while (Index > Start) {
                TopHit = IsTop(Index + 1);
                if (!TopHit) break;
                --Index;
            }
        }
        if (Index == Start) return;
        // This test and the next only raise a flag and leave Index where it is; stepping back for
        // them is left to Check.
        if (c.C_ShowOption.Contains(soReturnProhibit) && Index < Len && IsLineEndCode(At(t, Index + 1))) TopHit = true;
        AlphaHit = c.C_ShowOption.Contains(soWordWrapProhibit) && HankakuAlphabet(At(t, Index));
    }

    // Passes until the rules hold or the row is down to its first character.
    void Check(int32_t& Index)
    {
        // Set may already move Index by itself. Each further round gives up one more character, so
        // the loop ends at Start at the latest.
        Set(Index);
        while (Index > Start && Any()) {
            --Index;
            Set(Index);
        }
    }
};

// The first stop-table entry, made when no stops were set yet.
void EnsureTabs(TCustomEditor* e)
{
    TCommonData& c = *e->FCommon;
    // CalcTabPos reads the table's last stop and divides by C_TabWidth, so an empty table or a
    // zero width must not get past this point.
    if (!c.C_Tabs.empty() && c.C_TabWidth > 0) return;
    SetIntervalTabs(e, c.C_InitialTab > 0 ? c.C_InitialTab : 8);
    if (c.C_TabWidth == 0) {
        // No measured cell yet: one pixel per stop keeps the arithmetic defined.
        c.C_TabWidth = c.C_MaxTabWidth = 1;
        if (c.C_Tabs.empty()) c.C_Tabs.assign(1, 0);
    }
}

}  // namespace

QString WordWrapErrorMessage()
{
    return QStringLiteral("このテキストはワードラップの計算が正しく実行できません。\r\n"
                          "もしかしたら、テキストの文字コードの指定が間違っているかもしれません。");
}

int32_t GetCharXB_CalcWidth(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Stop, int32_t MaxX,
                            uint8_t& Kind, bool ReturnWidth)
{
    if (Start < 1) return 0;
    // Preset to "cut by MaxX", so the early returns below need not set it; the paths that reach
    // Stop or a line end overwrite it.
    Kind = 1;
    if (Text.isEmpty() || Start > Stop) return Start;
    TCommonData& c = *Editor->FCommon;
    const int32_t n = int32_t(Text.size());
    int32_t x = 0, p = Start;
    // Characters already measured in an open cache scope are added straight from its table.
    const uint16_t* known = OpenAdvanceTable(Editor);
    const char16_t* units16 = reinterpret_cast<const char16_t*>(Text.utf16());
    while (p <= n) {
        const char16_t u = units16[p - 1];
        if (known) {
            // The table is indexed by UTF-16 unit, and 0xFFFF sends the character to the full
            // measure below. Tabs and line ends are kept out because their advance follows rules
            // of its own.
            const uint16_t a = known[u];
            if (a != 0xFFFF && u != u'\t' && !IsLineEndCode(u)) {
                x += a;
                // With MaxX 20 and advances of 8, the third character makes x 24, so the second
                // position is returned. If the first one is already too wide the result is Start -
                // 1, which GetWordWrapIndex recognises.
                if (!ReturnWidth && x > MaxX) return p - 1;
                if (p >= Stop) {
                    Kind = 0;
                    return ReturnWidth ? x : p;
                }
                ++p;
                continue;
            }
        }
        int32_t units = 1;
        if (IsLineEndCode(u)) {
            x += c.C_SpaceWidthA;
            if (x > MaxX) return p - 1;
            Kind = 2;
            return ReturnWidth ? x : p;
        }
        if (u == u'\t') {
            CalcTabPos(Editor, x, false);
            if (x == MaxX && !ReturnWidth) return p;
            // With stops every 32 pixels and MaxX 60, a tab at x 40 leads to 64. It stays on this
            // row as its last character, or begins the next one when soInWordWrapLineProhibit_Tab
            // is set.
            if (x > MaxX && !ReturnWidth) return c.C_ShowOption.Contains(soInWordWrapLineProhibit_Tab) ? p - 1 : p;
        } else {
            x += GetCharAdvanceAt(Editor, Text, p, units);
            if (!ReturnWidth && x > MaxX) return p - 1;
        }
        // A character may take several code units; the position returned is that of its last unit,
        // so it is not split.
        const int32_t last = p + units - 1;
        if (last >= Stop) {
            Kind = 0;
            return ReturnWidth ? x : last;
        }
        p += units;
    }
    Kind = 0;
    return ReturnWidth ? x : n;
}

int32_t GetWordWrapIndex(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Stop, bool& IsLineEnd)
{
    TCommonData& c = *Editor->FCommon;
    uint8_t kind = 1;
    int32_t r = GetCharXB_CalcWidth(Editor, Text, Start, Stop, c.C_WordWrapPos, kind, false);
    // For a start beyond Stop the measure hands Start back. Only a running replace-all accepts
    // that; otherwise it ends in the exception below.
    if (r == Start && Start > Stop && SearchState().ReplaceAllRunning) return r;
    if (r < Start && Start >= 1 && Start <= Stop && Start <= Text.size()) {
        // Not even the first character fits (a narrow wrap length with full-width text, or a
        // tab whose stop passes the width): it takes a row of its own.
        const char16_t u = Text[Start - 1].unicode();
        const bool pair = u >= 0xD800 && u <= 0xDBFF && Start < Text.size() && Text[Start].unicode() >= 0xDC00 &&
                          Text[Start].unicode() <= 0xDFFF && Start + 1 <= Stop;
        IsLineEnd = IsLineEndCode(u);
        return pair ? Start + 1 : Start;
    }
    if (r < Start || r > Stop) {
        if (c.C_SearchObject && SearchHighlightHost().SkipsLineEnds &&
            SearchHighlightHost().SkipsLineEnds(c.C_SearchObject)) {
            IsLineEnd = true;
            return r;
        }
        CloseRecordedEditProgress();
        throw Exception(WordWrapErrorMessage());
    }
    IsLineEnd = kind == 2;
    if (kind == 2 || !c.C_IsProhibit) return r;
    const int32_t remembered = r;
    CheckProhibit(Editor, Text, Start, Stop, r, kind);
    // CheckProhibit can return Start - 1 when it pulls a one-character row back from a line end;
    // the measured end is then kept so that the row is not empty.
    if (r < Start) r = remembered;
    if (r > Stop) r = Stop;
    // Asked again because the rules may have moved the end onto the line end itself.
    IsLineEnd = IsLineEndCode(At(Text, r));
    return r;
}

void CheckProhibit(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Len, int32_t& Index, uint8_t Kind)
{
    TCommonData& c = *Editor->FCommon;
    if (Index < Start || Index > Len || IsLineEndCode(At(Text, Index))) return;
    Prohibit p{c, Text, Start, Len, Kind};
    const int32_t remembered = Index;
    const bool returnProhibit = c.C_ShowOption.Contains(soReturnProhibit);
    // With this option rows are only shortened. Without it a line end just behind the row is drawn
    // into it, even past the wrap width.
    if (c.C_ShowOption.Contains(soInWordWrapLineProhibit)) {
        p.Check(Index);
        // An end pulled back to Start counts as failure: the measured end is restored and only the
        // line-end rule is applied to it.
        if (Index > Start) return;
        Index = remembered;
        if (returnProhibit && Index < Len && IsLineEndCode(At(Text, Index + 1))) --Index;
        return;
    }
    // With the proposed end at 10 and the line end at 11, the row ends at 11 and no row consists
    // of the line end alone.
    if (returnProhibit && Index < Len && At(Text, Index) != u'\t' && IsLineEndCode(At(Text, Index + 1))) {
        ++Index;
        return;
    }
    // A second pass that finds no hit accepts the position. Otherwise the search restarts from the
    // measured end and steps back one character at a time.
    for (int pass = 0; pass < 2; ++pass) {
        p.Set(Index);
        if (!p.Any()) return;
    }
    Index = remembered;
    p.Check(Index);
    if (Index == Start) Index = remembered;
}

void SetProhibitList(const QString& Text, std::vector<char16_t>& Array)
{
    QStringList list;
    for (QChar ch : Text) list.append(QString(ch));
    if (!list.isEmpty()) StringListSort(list, 0, int32_t(list.size()) - 1);
    Array.clear();
    Array.reserve(size_t(list.size()));
    for (const QString& item : list) Array.push_back(item.at(0).unicode());
}

int32_t CalcTabPos(TCustomEditor* Editor, int32_t& X, bool UseMargin)
{
    TCommonData& c = *Editor->FCommon;
    // In CSV form tabs have no stops: X stays unchanged, so a tab adds no width to a measure.
    if (c.C_CSV_Form) return 0;
    EnsureTabs(Editor);
    if (UseMargin) X -= Editor->FMarginXA;
    const int32_t tabMax = std::min<int32_t>(c.C_TabMax, int32_t(c.C_Tabs.size()) - 1);
    const int32_t last = c.C_Tabs[size_t(tabMax)];
    int32_t result = 0;
    if (X < last) {
        // The comparison with <= skips a stop that X already stands on, so a tab always advances.
        int32_t i = 0;
        while (i < tabMax && c.C_Tabs[size_t(i)] <= X) ++i;
        X = c.C_Tabs[size_t(i)];
        result = i;
    } else {
        // Past the last stop the interval repeats. With stops 0, 32, 96 and C_TabWidth 32, X 100
        // gives k = 1, X 128 and index 3.
        const int32_t k = (X - last) / c.C_TabWidth + 1;
        X = last + k * c.C_TabWidth;
        result = k + tabMax;
    }
    if (UseMargin) X += Editor->FMarginXA;
    return result;
}

void ExtendTabs(TCustomEditor* Editor, int32_t X)
{
    TCommonData& c = *Editor->FCommon;
    EnsureTabs(Editor);
    while (c.C_Tabs.back() < X) {
        for (int i = 0; i < 16; ++i) c.C_Tabs.push_back(c.C_Tabs.back() + c.C_TabWidth);
    }
    c.C_TabCount = uint16_t(std::min<size_t>(c.C_Tabs.size(), 0xFFFF));
    // Raising C_TabMax lets CalcTabPos find the added stops in the table; their indexes equal
    // those it computed by interval before.
    c.C_TabMax = uint16_t(c.C_TabCount - 1);
}

QString GetTabs(TCustomEditor* Editor, int32_t X1, int32_t X2)
{
    TCommonData& c = *Editor->FCommon;
    const int32_t space = std::max<int32_t>(1, c.C_SpaceWidthA);
    int32_t s = X1;
    const int32_t i = CalcTabPos(Editor, s, false);
    // The next stop already lies beyond X2, so a tab would overshoot and blanks alone fill the
    // gap.
    if (X2 < s) return QString(std::max(0, (X2 - X1) / space), u' ');
    ExtendTabs(Editor, X2);
    int32_t y = X2;
    const int32_t j = CalcTabPos(Editor, y, false);
    // j is the first stop right of X2, so j - 1 is the last one not beyond it. With stops every
    // 32, blanks of 8, X1 10 and X2 80: i = 1, j = 3, giving two tabs to 64 and two blanks to 80.
    const int32_t before = c.C_Tabs[size_t(std::clamp<int32_t>(j - 1, 0, int32_t(c.C_Tabs.size()) - 1))];
    return QString(std::max(0, j - i), u'\t') + QString(std::max(0, (X2 - before) / space), u' ');
}

void SetIntervalTabs(TCustomEditor* Editor, int32_t N)
{
    TCommonData& c = *Editor->FCommon;
    const int32_t w = N * c.C_SpaceCharWidth;
    c.C_TabWidth = c.C_MaxTabWidth = uint16_t(w);
    const size_t count = size_t(std::max<int32_t>(int32_t(c.C_TabCount) - 1, c.C_TabMax)) + 1;
    if (c.C_Tabs.size() < count) c.C_Tabs.resize(count);
    if (c.C_TabCount < count) c.C_TabCount = uint16_t(count);
    // Refills the whole table, including entries added by ExtendTabs, so no stop of an earlier
    // setting remains.
    for (size_t i = 0; i < c.C_Tabs.size(); ++i) c.C_Tabs[i] = int32_t(i) * int32_t(c.C_TabWidth);
}

void SetAllTabsFromPartTabs(TCustomEditor* Editor, const std::vector<int32_t>& Widths)
{
    TCommonData& c = *Editor->FCommon;
    if (Widths.empty()) {
        // With only stop 0 in force, CalcTabPos works purely by interval.
        c.C_TabMax = 0;
        SetIntervalTabs(Editor, c.C_InitialTab);
        return;
    }
    c.C_TabMax = uint16_t(Widths.size() - 1);
    if (Widths.size() == 1) {
        SetIntervalTabs(Editor, Widths[0]);
        return;
    }
    if (int32_t(c.C_TabMax) >= int32_t(c.C_TabCount) - 1) {
        c.C_TabCount = uint16_t(c.C_TabMax + 4);
        c.C_Tabs.resize(c.C_TabCount);
    }
    const int32_t cell = c.C_SpaceCharWidth;
    c.C_TabWidth = c.C_MaxTabWidth = uint16_t(Widths.back() * cell);
    c.C_Tabs[0] = 0;
    // The last width is left out because it is the repeating interval. Widths 4, 8, 4 with a cell
    // of 8 give 0, 32, 96, and the loop below goes on with 128, 160.
    for (size_t i = 0; i + 1 < Widths.size(); ++i) {
        c.C_Tabs[i + 1] = c.C_Tabs[i] + Widths[i] * cell;
        c.C_MaxTabWidth = uint16_t(std::max<int32_t>(c.C_MaxTabWidth, Widths[i] * cell));
    }
    for (size_t i = size_t(c.C_TabMax) + 1; i < c.C_Tabs.size(); ++i) c.C_Tabs[i] = c.C_Tabs[i - 1] + c.C_TabWidth;
}

void SetAllTabsFromStr(TCustomEditor* Editor, const QString& Text)
{
    std::vector<int32_t> widths;
    GetTabWidthsFromStr(Text, widths);
    // A width of 0 would put two stops on one place; such a text counts as unusable.
    if (std::find_if(widths.begin(), widths.end(), [](int32_t w) { return w <= 0; }) != widths.end()) widths.clear();
    SetAllTabsFromPartTabs(Editor, widths);
}

TLineEndPos GetLineEndPos(TCustomEditor* Editor, QStringView Text, int32_t Start, bool AddMargin, bool AddReturn,
                          bool AddEOF)
{
    TLineEndPos r;
    TCommonData& c = *Editor->FCommon;
    r.Pos = AddMargin ? Editor->FMarginXA : 0;
    r.Index = r.NextIndex = Start;
    if (!Editor->FUsing || !c.C_Lines || c.C_Lines->Count() == 0 || Text.isEmpty() || Start < 1) return r;
    // x starts at 0 even with AddMargin, so tab stops are counted from the text's left edge; the
    // margin is already in r.Pos.
    int32_t p = Start, x = 0;
    const int32_t n = int32_t(Text.size());
    bool lineEnd = false, eof = false;
    while (p <= n) {
        const char16_t u = Text[p - 1].unicode();
        if (u == EOF_CHAR) {
            eof = true;
            r.Index = r.NextIndex = p;
            break;
        }
        if (IsLineEndCode(u)) {
            lineEnd = true;
            r.Index = p;
            r.NextIndex = p + 2;
            break;
        }
        if (u == u'\t') {
            CalcTabPos(Editor, x, false);
            ++p;
            continue;
        }
        const bool pair = u >= 0xD800 && u <= 0xDBFF && p < n && Text[p].unicode() >= 0xDC00 && Text[p].unicode() <= 0xDFFF;
        x += pair ? GetCharWidthB(Editor, reinterpret_cast<const char16_t*>(Text.utf16()) + p - 1, 2, true)
                  : GetCharWidthA(Editor, u, true);
        p += pair ? 2 : 1;
    }
    // Without a line end or end mark both indexes point one past the last character.
    if (!lineEnd && !eof) r.Index = r.NextIndex = p;
    r.Pos += x;
    if (lineEnd && AddReturn) r.Pos += c.C_ReturnWidth;
    if (eof && AddEOF) r.Pos += c.C_EOFWidth;
    return r;
}
