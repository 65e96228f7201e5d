/*
 * Splits the caret's row into fields at the delimiters outside quotes and turns caret columns into
 * field indexes and back, passing over hidden fields. The queries and skips build the list of
 * field starts afresh from the row text, so they follow the buffer as it stands at the call. Caret
 * columns are 0-based while the two CalcFieldCharIndex routines work on 1-based positions, so the
 * Modify functions add one before the call and take it off after. A move places the caret first
 * and settles C_CSV_CurrentField last, since repaints compare against that field.
 */
#include "Editors_CSVMove.h"

#include <algorithm>
#include <vector>

#include "Editors.h"
#include "Editors_CSV.h"
#include "Editors_Caret.h"
#include "Editors_CurPos.h"
#include "Editors_HorzPos.h"
#include "Editors_Record.h"
#include "Editors_Scroll.h"

namespace {

bool FieldShown(const TCommonData& c, int32_t Field) {
    return Field >= 0 && Field < int32_t(c.C_CSV_FieldInfoes.size()) &&
           c.C_CSV_FieldInfoes[size_t(Field)].FieldShow;
}

// True when a shown field lies after (Forward) or before Field.
bool ShownBeyond(const TCommonData& c, int32_t Field, bool Forward) {
    // Only the last or first entry is compared, which relies on the list being in ascending field
    // order. With fields 0, 2 and 5 shown, field 3 has a shown field ahead (5 > 3) and one before
    // it (0 < 3).
    if (c.C_CSV_ShowFieldIndexes.empty()) return false;
    return Forward ? c.C_CSV_ShowFieldIndexes.back() > Field : c.C_CSV_ShowFieldIndexes.front() < Field;
}

// The caret's row from its first character.
QStringView CaretRow(const TCommonData& c) {
    // A start outside the text gives an empty row, which FieldStarts still reports as one field at
    // column 0.
    int32_t start = 1;
    const QStringView text = CaretRowText(c, start);
    return start >= 1 && start <= text.size() ? text.mid(start - 1) : QStringView();
}

// Puts the caret back at column CharX in field Field when the move left it in a hidden field.
void KeepInShownField(TCustomEditor* e, int32_t Field, int32_t CharX, int32_t TempFieldIndex,
                      int32_t TempCurCharX) {
    TCommonData& c = *e->FCommon;
    if (CharX != c.C_CurCharX) SetCurCharX(e, CharX);
    c.C_CSV_CurrentField = Field;
    // A field past the table (a record longer than those measured) is not hidden.
    if (Field >= 0 && Field < int32_t(c.C_CSV_FieldInfoes.size()) && !FieldShown(c, Field)) {
        // The skip ran out of delimiters or shown fields, so column and field go back together to
        // the values the caller saved before the move.
        SetCurCharX(e, TempCurCharX);
        c.C_CSV_CurrentField = TempFieldIndex;
    }
    ShowCaretFromChar(e, -1);
}

// The first column of every field of Row, up to its line end.
std::vector<int32_t> FieldStarts(const TCommonData& c, QStringView Row) {
    // Field 0 starts at column 0 even in an empty row, so the list always has an entry; the
    // begin() + 1 in CalcFieldCharIndex_Backward depends on it. For the row a,"b,c",d the starts
    // are 0, 2 and 8, the comma inside the quotes not counting.
    std::vector<int32_t> starts{0};
    bool quoted = false;
    for (int32_t i = 0; i < int32_t(Row.size()); ++i) {
        const char16_t u = Row[i].unicode();
        if (IsLineEndOrEOF(u)) break;
        if (u == u'"')
            quoted = !quoted;
        else if (!quoted && u == c.C_CSV_Delimiter)
            starts.push_back(i + 1);
    }
    return starts;
}

} // namespace

int32_t GetCurrentField(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    if (!c.C_CSV_Form || c.C_CurCharY > c.C_LastLine) return 0;
    return CSV_FieldAtColumn(Editor, CaretRow(c), c.C_CurCharX);
}

int32_t NextFieldTop(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    if (!c.C_CSV_Form || c.C_CurCharY > c.C_LastLine) return c.C_CurCharX;
    const std::vector<int32_t> starts = FieldStarts(c, CaretRow(c));
    // A row may hold more fields than the table; FieldShown rejects those, so the search never
    // stops on an unmeasured field.
    for (int32_t f = GetCurrentField(Editor) + 1; f < int32_t(starts.size()); ++f)
        if (FieldShown(c, f)) return starts[size_t(f)];
    return c.C_CurCharX;
}

int32_t PriorFieldTop(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    if (!c.C_CSV_Form || c.C_CurCharY > c.C_LastLine) return c.C_CurCharX;
    const std::vector<int32_t> starts = FieldStarts(c, CaretRow(c));
    for (int32_t f = std::min<int32_t>(GetCurrentField(Editor), int32_t(starts.size())) - 1; f >= 0; --f)
        if (FieldShown(c, f)) return starts[size_t(f)];
    return c.C_CurCharX;
}

void CSV_AfterKeyDown(TCustomEditor* Editor, int32_t OldField, int32_t OldScrollX) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (!c.C_CSV_Form) return;
    c.C_CSV_CurrentField = GetCurrentField(e);
    // The new current field must be stored before this call, which does nothing when OldField
    // equals it.
    Invalidate_Editor_Header(e, OldField, e->FCurrentScrollX != OldScrollX);
}

int32_t CSV_FieldAtColumn(TCustomEditor* Editor, QStringView Row, int32_t CharX) {
    const std::vector<int32_t> starts = FieldStarts(*Editor->FCommon, Row);
    // upper_bound counts the starts at or before CharX, and one less is the field's index. With
    // starts 0, 2 and 8, column 1 is the delimiter and still belongs to field 0, while column 2
    // belongs to field 1.
    return int32_t(std::upper_bound(starts.begin(), starts.end(), CharX) - starts.begin()) - 1;
}

bool CSV_AtFirstShownFieldTop(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_CSV_Form || c.C_CSV_ShowFieldIndexes.empty() || c.C_CurCharY > c.C_LastLine) return false;
    const std::vector<int32_t> starts = FieldStarts(c, CaretRow(c));
    const size_t first = size_t(c.C_CSV_ShowFieldIndexes.front());
    return first < starts.size() && starts[first] == c.C_CurCharX;
}

void CalcFieldCharIndex_Forward(TCustomEditor* Editor, QStringView Row, int32_t& FieldIndex,
                                int32_t& CharIndex) {
    const TCommonData& c = *Editor->FCommon;
    if (!c.C_CSV_Form || FieldIndex < 0 || FieldIndex >= c.C_CSV_FieldCount) return;
    // A field start s is the 1-based position of the delimiter before it.
    const std::vector<int32_t> starts = FieldStarts(c, Row);
    // The lower limit of 1 leaves out start 0, which has no delimiter before it. With starts 0, 2
    // and 8 and field 1 hidden, a caret at column 4 comes in as 5, finds 8 and leaves with
    // CharIndex 9 and field 2; the caller's minus one gives column 8.
    auto next = std::lower_bound(starts.begin(), starts.end(), std::max(1, CharIndex));
    while (!FieldShown(c, FieldIndex) && ShownBeyond(c, FieldIndex, true) && next != starts.end()) {
        CharIndex = *next++ + 1;
        ++FieldIndex;
    }
}

void CalcFieldCharIndex_Backward(TCustomEditor* Editor, QStringView Row, int32_t& FieldIndex,
                                 int32_t& CharIndex) {
    const TCommonData& c = *Editor->FCommon;
    if (!c.C_CSV_Form || FieldIndex < 0 || FieldIndex >= c.C_CSV_FieldCount) return;
    const std::vector<int32_t> starts = FieldStarts(c, Row);
    // The delimiters before CharIndex: the field starts from 1 up to CharIndex - 1.
    auto previous = std::lower_bound(starts.begin() + 1, starts.end(), CharIndex);
    while (!FieldShown(c, FieldIndex) && ShownBeyond(c, FieldIndex, false) &&
           previous != starts.begin() + 1) {
        // With starts 0, 2 and 8 and field 1 hidden, a caret at column 2 comes in as 3 and steps
        // to CharIndex 2 and field 0. The caller turns that into column 1, the delimiter that
        // closes field 0.
        CharIndex = *--previous;
        --FieldIndex;
    }
}

void Modify_CSV_CurCharX_Forward(TCustomEditor* Editor, int32_t TempFieldIndex, int32_t TempCurCharX) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (!c.C_CSV_Form || c.C_CurCharY > c.C_LastLine) return;
    const QStringView row = CaretRow(c);
    int32_t field = CSV_FieldAtColumn(e, row, c.C_CurCharX);
    int32_t charIndex = c.C_CurCharX + 1;
    CalcFieldCharIndex_Forward(e, row, field, charIndex);
    KeepInShownField(e, field, std::max(c.C_CurCharX, charIndex - 1), TempFieldIndex, TempCurCharX);
}

void Modify_CSV_CurCharX_Backward(TCustomEditor* Editor, int32_t TempFieldIndex, int32_t TempCurCharX) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (!c.C_CSV_Form || c.C_CurCharY > c.C_LastLine) return;
    const QStringView row = CaretRow(c);
    int32_t field = CSV_FieldAtColumn(e, row, c.C_CurCharX);
    int32_t charIndex = c.C_CurCharX + 1;
    CalcFieldCharIndex_Backward(e, row, field, charIndex);
    const int32_t column = charIndex - 1;
    KeepInShownField(e, field, column >= 0 && column < c.C_CurCharX ? column : c.C_CurCharX, TempFieldIndex,
                     TempCurCharX);
}

void JumpFieldIndex(TCustomEditor* Editor, int32_t NewFieldIndex) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (!c.C_CSV_Form || !FieldShown(c, NewFieldIndex) || NewFieldIndex >= c.C_CSV_FieldCount) return;
    const TCSV_FieldInfo& info = c.C_CSV_FieldInfoes[size_t(NewFieldIndex)];
    // FieldPos is the field's right edge, so the left edge is found by taking off the width. With
    // scroll 100, client width 800 and margin 50, a field from 700 to 860 ends at 760, past the
    // 750 available, and the pane scrolls to 700.
    const int32_t right = info.FieldPos, left = right - info.FieldWidth;
    const int32_t scrollX = e->FCurrentScrollX;
    const bool scroll = left < scrollX || right - scrollX > e->FClientWidth - e->FMarginX;
    if (scroll) SetScrollX(e, left, scrollX);
    c.C_CSV_CurrentField = NewFieldIndex;
    // A line with fewer fields puts the caret on its line end.
    const int32_t column =
        std::clamp(GetFieldTopCharIndex_Current(e, NewFieldIndex), 0, std::max(0, c.C_CurLineLen - 1));
    MoveCurrentA(e, column, c.C_CurCharY);
    // Written again after the move so that the requested field stays current even when a short
    // line left the caret in an earlier one.
    c.C_CSV_CurrentField = NewFieldIndex;
    e->FFixedPosX = e->FCurrentX;
    c.C_CSV_FixedField = NewFieldIndex;
    MoveCursor(e);
    if (!scroll) {
        e->InvalidateEditors();
        e->UpdateEditors();
    }
}
