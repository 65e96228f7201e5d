/*
 * Sets, measures, moves and clears the selection, whose two ends are each held in FCommon as a
 * pixel x, a column, a display line, a character index and a block position. An end is copied from
 * the caret, found from a character index, or measured under a kept pixel x on a given row. The
 * last two walk to the place first and read the C_Temp fields the walk leaves, so no other walk
 * may come in between. A drag records a start, which also becomes the stop, then moves the stop,
 * and SetSelectSearchInfo closes it.
 */
#include "Editors_Select.h"

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_BlockText.h"
#include "Editors_Caret.h"
#include "Editors_CurPos.h"
#include "Editors_HorzPos.h"
#include "Editors_QuickWrap.h"
#include "Editors_Record.h"
#include "Editors_Walk.h"
#include "Editors_WordBreak.h"
#include "Search_Datas.h"
#include "editor/editing/Editors_SelDelete.h"

#include <algorithm>
#include <utility>

namespace {

// The fields of one end of the selection.
struct SelEnd {
    // References into TCommonData, not values: a SelEnd passed by value still writes the real
    // selection. It also cannot be assigned as a whole, which is why CopyEnd and
    // ExchangeSelectInfo go field by field.
    int32_t &X, &CharX, &OverCharX;
    int64_t& CharY;
    int32_t &QCharX, &QCharY, &QLineTopIndex;
    int64_t &CharIndex, &ReturnCharY;
    int32_t &MassIndex, &MassCharIndex, &MassCharIndexA, &MassLine, &MassReturnCharY;
};

// The initialisers are positional and must follow the member order of SelEnd. Two int32_t fields
// exchanged here would still compile. StopEnd has to keep the same order.
SelEnd StartEnd(TCommonData& c) {
    return {c.C_SelStartX,
            c.C_SelStartCharX,
            c.C_SelStartOverCharX,
            c.C_SelStartCharY,
            c.C_QWW_SelStartCharX,
            c.C_QWW_SelStartCharY,
            c.C_QWW_SelStartLineTopIndex,
            c.C_SelStartCharIndex,
            c.C_SelStartReturnCharY,
            c.C_SelStartMassIndex,
            c.C_SelStartMassCharIndex,
            c.C_SelStartMassCharIndexA,
            c.C_SelStartMassLine,
            c.C_SelStartMassReturnCharY};
}

SelEnd StopEnd(TCommonData& c) {
    return {c.C_SelStopX,
            c.C_SelStopCharX,
            c.C_SelStopOverCharX,
            c.C_SelStopCharY,
            c.C_QWW_SelStopCharX,
            c.C_QWW_SelStopCharY,
            c.C_QWW_SelStopLineTopIndex,
            c.C_SelStopCharIndex,
            c.C_SelStopReturnCharY,
            c.C_SelStopMassIndex,
            c.C_SelStopMassCharIndex,
            c.C_SelStopMassCharIndexA,
            c.C_SelStopMassLine,
            c.C_SelStopMassReturnCharY};
}

void CopyEnd(const SelEnd& From, SelEnd& To) {
    To.X = From.X;
    To.CharX = From.CharX;
    To.OverCharX = From.OverCharX;
    To.CharY = From.CharY;
    To.QCharX = From.QCharX;
    To.QCharY = From.QCharY;
    To.QLineTopIndex = From.QLineTopIndex;
    To.CharIndex = From.CharIndex;
    To.ReturnCharY = From.ReturnCharY;
    To.MassIndex = From.MassIndex;
    To.MassCharIndex = From.MassCharIndex;
    To.MassCharIndexA = From.MassCharIndexA;
    To.MassLine = From.MassLine;
    To.MassReturnCharY = From.MassReturnCharY;
}

bool HasBlocks(const TCommonData& c) {
    return c.C_Lines && c.C_Lines->Count() > 0;
}

bool IsBoxLike(TSelectType t) {
    return t == stBox || t == stHScale || t == stHScale_Ruler || t == stHScale_CSV_Header;
}

// The end's block fields from the last walk (C_Temp...) at column CharX of the walked row.
void EndFromTemp(const TCommonData& c, SelEnd& e, int32_t CharX) {
    // X and OverCharX are left to the caller, and the quick-wrap fields are zeroed, so a caller
    // that knows them sets them afterwards. On a row starting at character 500 and block position
    // 41, column 6 gives CharIndex 506 and MassCharIndexA 47.
    e.MassIndex = c.C_TempMassIndex;
    e.MassCharIndex = c.C_TempMassCharIndex;
    e.MassCharIndexA = c.C_TempMassCharIndex + CharX;
    e.MassLine = c.C_TempMassLine;
    e.MassReturnCharY = c.C_TempMassReturnCharY;
    e.CharY = c.C_TempLine;
    e.ReturnCharY = c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY;
    e.CharX = CharX;
    e.CharIndex = c.C_TempLineTopCharIndex + CharX;
    e.QCharX = e.QCharY = e.QLineTopIndex = 0;
}

// The end at CharIndex (limited to the text plus OverCharX); false when no block holds it.
bool PlaceEnd(TCustomEditor* Editor, SelEnd e, int64_t CharIndex, int32_t OverCharX, bool FromFirst) {
    TCommonData& c = *Editor->FCommon;
    OverCharX = std::max(0, OverCharX);
    // CharIndex includes the OverCharX columns, so both limits are shifted by them. With
    // C_LastCharIndex 100 and OverCharX 3, an index of 110 becomes 103, the walk goes to 100, and
    // on a row starting at 90 the column is 13.
    CharIndex =
        std::clamp<int64_t>(CharIndex, OverCharX, std::max<int64_t>(0, c.C_LastCharIndex) + OverCharX);
    c.C_CalcFlag = FromFirst ? 1 : 2;
    CalcTempInfoFromCharIndex(Editor, CharIndex - OverCharX);
    if (c.C_TempMassIndex < 0 || c.C_TempMassIndex >= c.C_Lines->Count()) return false;
    EndFromTemp(c, e, int32_t(CharIndex - c.C_TempLineTopCharIndex));
    e.OverCharX = OverCharX;
    e.X = GetPosX(Editor, e.CharX, e.CharY, false);
    return true;
}

// The end at the end of the text.
void EndAtLast(TCustomEditor* Editor, SelEnd e) {
    TCommonData& c = *Editor->FCommon;
    if (!PlaceEnd(Editor, e, c.C_LastCharIndex, 0, false)) return;
    e.CharY = c.C_LastLine;
    e.ReturnCharY = c.C_LastReturnCharY;
}

// The end at the caret; the pixel x from the caret inside the text, else from its column.
void EndAtCaret(TCustomEditor* Editor, SelEnd e) {
    TCommonData& c = *Editor->FCommon;
    e.CharX = c.C_CurCharX;
    e.OverCharX = c.C_CurOverCharX;
    e.CharY = c.C_CurCharY;
    e.QCharX = c.C_QWW_CurCharX;
    e.QCharY = c.C_QWW_CurCharY;
    e.QLineTopIndex = c.C_QWW_CurLineTopIndex;
    e.CharIndex = c.C_CurCharIndex;
    e.ReturnCharY = c.C_CurReturnCharY;
    e.MassIndex = c.C_CurMassIndex;
    e.MassCharIndex = c.C_CurMassCharIndex;
    e.MassCharIndexA = c.C_CurMassCharIndexA;
    e.MassLine = c.C_CurMassLine;
    e.MassReturnCharY = c.C_CurMassReturnCharY;
    // FMarginXA already has the scroll offset taken off, so the difference is measured from the
    // start of the text and does not depend on scrolling: margin 50 and scroll 20 give FMarginXA
    // 30, and a caret at 130 gives 100.
    e.X = c.C_CurOverCharX == 0 ? Editor->FCurrentX - Editor->FMarginXA
                                : GetPosX(Editor, e.CharX, e.CharY, false);
}

// The end at the top of the caret's display line.
void EndAtCaretLineTop(TCustomEditor* Editor, SelEnd e) {
    EndAtCaret(Editor, e);
    TCommonData& c = *Editor->FCommon;
    e.X = e.CharX = e.OverCharX = 0;
    e.QCharX = 0;
    // Under quick word wrap a line selection runs from the caret's own row.
    if (c.C_DoQuickWordWrap) return;
    // The row's first character: a caret at index 57 in column 7 gives 50. C_CurMassCharIndex is
    // already the row's first position in the block.
    e.CharIndex = c.C_CurCharIndex - c.C_CurCharX;
    e.MassCharIndexA = c.C_CurMassCharIndex;
}

// The column under pixel X (from the text's left) of the row starting at block index From, measured as
// a selection end is: the measuring flags say which end, and are cleared on every way out.
TCharXInfo SelectEndCharXInfo(TCustomEditor* Editor, QStringView Text, int32_t From, int32_t X, bool IsStart) {
    TCommonData& c = *Editor->FCommon;
    struct Flags {
        TCommonData& c;
        ~Flags() { c.C_SelectInfoGetting = c.C_SelectInfoGettingStart = false; }
    } flags{c};
    c.C_SelectInfoGetting = true;
    c.C_SelectInfoGettingStart = IsStart;
    return GetCharXInfoA(Editor, Text, From, Editor->FMarginXA, Editor->FMarginXA + X);
}

// The box end on display line Line: the column under the end's pixel x on that row.
void BoxEndOnRow(TCustomEditor* Editor, SelEnd e, int64_t Line, bool IsStart) {
    TCommonData& c = *Editor->FCommon;
    if (!HasBlocks(c)) return;
    Line = std::clamp<int64_t>(Line, 0, std::max<int64_t>(0, c.C_LastLine));
    c.C_CalcFlag = 0;
    CalcTempInfoFromLine(Editor, Line);
    if (c.C_TempMassIndex < 0 || c.C_TempMassIndex >= c.C_Lines->Count()) return;
    // A box edge is a pixel position: the column is measured anew on each row while x stays, so
    // rows with different characters keep the same edge. The walk must come first, as it supplies
    // the block and the position to measure from.
    const int32_t x = e.X;
    TCharXInfo info;
    {
        TMassLoadScope scope(Editor, c.C_TempMassIndex);
        info = SelectEndCharXInfo(Editor, QStringView(scope.Mass()->MassStr), c.C_TempMassCharIndex, x, IsStart);
    }
    EndFromTemp(c, e, info.CharX);
    e.OverCharX = info.OverCharX;
    e.X = x;
}

// The box end on quick-wrap table row Index: the column under the end's pixel x on that row, not
// past the row's end when the line goes on in the next row.
void BoxEndOnQwwRow(TCustomEditor* Editor, SelEnd e, int32_t Index, bool IsStart) {
    TCommonData& c = *Editor->FCommon;
    const TQuickWordWrapLineData d = Editor->FQuickWordWrapLineData[size_t(Index)];
    const bool lastRow = (Editor->FQuickWordWrapLineInfo[size_t(Index)] & LI_BIT(liLineEnd)) != 0;
    c.C_CalcFlag = 0;
    CalcTempInfoFromLine(Editor, d.qwwReturnLine);
    if (c.C_TempMassIndex != d.qwwMassIndex) return;
    const int32_t x = e.X;
    TCharXInfo info;
    {
        TBlockText b(Editor, d.qwwMassIndex);
        info = SelectEndCharXInfo(Editor, b.Text(), d.qwwStrIndex, x, IsStart);
    }
    // On a row that continues, the columns past its end belong to the next row. With qwwLineLen
    // 20, a measured column of 25 becomes 20 with nothing beyond.
    if (!lastRow && info.CharX > d.qwwLineLen) {
        info.CharX = d.qwwLineLen;
        info.OverCharX = 0;
    }
    // CharX counts from the start of the line and QCharX from the wrapped row: a row starting at
    // 40 with column 12 gives 52 and 12. The quick-wrap fields are set after EndFromTemp because
    // it zeroes them.
    EndFromTemp(c, e, d.qwwLineTopIndex + info.CharX);
    e.OverCharX = info.OverCharX;
    e.X = x;
    e.QCharX = info.CharX;
    e.QCharY = d.qwwWordWrapLine;
    e.QLineTopIndex = d.qwwLineTopIndex;
}

void Repaint(TCustomEditor* Editor, int64_t A, int64_t B) {
    Editor->PartialInvalidate(-1, -1, std::min(A, B), std::max(A, B));
    Editor->VScaleInvalidate(std::min(A, B), std::max(A, B));
}

// Picks the rows from the current type and ends, so it has to run before either is reset. Bands
// and stAll take the rows from 0 to one past C_LastLine, whatever rows the ends are on.
void RepaintSelection(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    const TSelectType t = c.C_SelectType;
    if (t == stHScale || t == stHScale_Ruler || t == stHScale_CSV_Header || t == stAll)
        Repaint(Editor, 0, c.C_LastLine + 1);
    else
        Repaint(Editor, c.C_SelStartCharY, c.C_SelStopCharY);
}

TCustomEditor* Focused(TCustomEditor* Editor) {
    return Editor->CurrentEditor();
}

} // namespace

// The ends keep their old values, so code that reads them has to test for stNone first.
void SetSelectType(TCustomEditor* Editor, TSelectType Value) {
    Editor->FCommon->C_SelectType = Value;
    Editor->FCommon->C_SelectingAll = false;
}

// The type is written even when PlaceEnd finds no block, and the other end is not touched.
// FromFirst and FromReturnLine have the same effect here: either one selects C_CalcFlag 1 instead
// of 2.
void SetSelectStart(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX, TSelectType ASelectType,
                    bool FromFirst, bool FromReturnLine) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection || !HasBlocks(c)) return;
    c.C_SelectType = ASelectType;
    PlaceEnd(Editor, StartEnd(c), CharIndex, OverCharX, FromFirst || FromReturnLine);
}

void SetSelectStop(TCustomEditor* Editor, int64_t CharIndex, int32_t OverCharX, TSelectType ASelectType,
                   bool FromFirst, bool FromReturnLine) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection || !HasBlocks(c)) return;
    c.C_SelectType = ASelectType;
    PlaceEnd(Editor, StopEnd(c), CharIndex, OverCharX, FromFirst || FromReturnLine);
}

void SetSelectRange(TCustomEditor* Editor, int64_t StartCharIndex, int64_t StopCharIndex,
                    int32_t StartOverCharX, int32_t StopOverCharX, TSelectType ASelectType, bool FromFirst,
                    bool FromReturnLine) {
    SetSelectStart(Editor, StartCharIndex, StartOverCharX, ASelectType, FromFirst, FromReturnLine);
    SetSelectStop(Editor, StopCharIndex, StopOverCharX, ASelectType, FromFirst, FromReturnLine);
}

void SetSerialSelectInfo(TCustomEditor* Editor, int64_t StartCharIndex, int64_t StopCharIndex) {
    SetSelectRange(Editor, StartCharIndex, StopCharIndex, 0, 0, stSerial, false, false);
}

// Begins a selection of the type already stored in C_SelectType, so the type has to be set before
// the call. The start is taken from the caret and copied to the stop, which leaves the selection
// empty until the stop moves. The caret rows and first visible positions are remembered on every
// way out, even when the selection is frozen or there are no blocks.
void SetSelectStartInfo(TCustomEditor* Editor) {
    TCustomEditor* e = Focused(Editor);
    TCommonData& c = *e->FCommon;
    const auto finish = [&] {
        e->FTempCharY = c.C_CurCharY;
        e->FTempQWW_CharY = c.C_QWW_CurCharY;
        e->FPreFirstChar = e->FVisibleFirstChar;
        e->FPreFirstLine = e->FVisibleFirstLine;
    };
    if (c.C_IsFreezingSelection || !HasBlocks(c)) {
        finish();
        return;
    }
    c.C_LastEditCharIndex = c.C_CurCharIndex;
    c.C_LastEditOverCharX = c.C_CurOverCharX;
    if (c.C_TabIndex > 0) {
        // The columns counted in C_TabIndex are taken off before the caret's x is used as a start:
        // 3 columns of 8 pixels move it 24 to the left.
        e->FCurrentX -= c.C_TabIndex * c.C_SpaceCharWidth;
        c.C_TabIndex = 0;
    }
    c.C_Selecting = true;
    e->SetSelCurQuickWordWrapLine(true);
    e->SetSelCurQuickWordWrapLine(false);
    SelEnd start = StartEnd(c);
    switch (c.C_SelectType) {
    case stSerial:
    case stAll:
        if (c.C_CurCharY > c.C_LastLine)
            EndAtLast(e, start);
        else
            EndAtCaret(e, start);
        c.C_QWW_SelStartX = 0;
        break;
    case stBox:
        if (c.C_CSV_Form) c.C_CursorOption.Include(coFreeCursor_Horz);
        c.C_SelStartX = e->FCurrentX - e->FMarginXA;
        SetSelectStartInfo_Box(e, false, c.C_CurCharY);
        break;
    case stLine:
        if (c.C_CurCharY > c.C_LastLine)
            EndAtLast(e, start);
        else
            EndAtCaretLineTop(e, start);
        break;
    case stHScale:
    case stHScale_Ruler:
        if (c.C_CSV_Form) c.C_CursorOption.Include(coFreeCursor_Horz);
        c.C_SelStartX = e->FCurrentX - e->FMarginXA;
        SetSelectStartInfo_Box(e, true, 0);
        c.C_HScaleSelLineTopCharIndex = c.C_CurCharIndex - c.C_CurCharX;
        c.C_HScaleSelStartCharX = c.C_CurCharX;
        break;
    case stHScale_CSV_Header:
        finish();
        return;
    case stNone:
        break;
    }
    SelEnd stop = StopEnd(c);
    CopyEnd(start, stop);
    c.C_QWW_SelStopX = c.C_QWW_SelStartX;
    finish();
}

// Moves the stop to the caret, which must already be at its new place. The start normally stays,
// but a box or band that now lies left of or above its start can have both ends rebuilt in
// SetSelectStopInfo_Box.
void SetSelectStopInfo(TCustomEditor* Editor) {
    TCustomEditor* e = Focused(Editor);
    TCommonData& c = *e->FCommon;
    if (c.C_IsFreezingSelection || !HasBlocks(c)) return;
    e->SetSelCurQuickWordWrapLine(false);
    SelEnd stop = StopEnd(c);
    switch (c.C_SelectType) {
    case stSerial:
    case stAll:
        // A stop never lies beyond the end of the text.
        if (c.C_SelStopCharY > c.C_LastLine || c.C_CurCharY > c.C_LastLine)
            EndAtLast(e, stop);
        else
            EndAtCaret(e, stop);
        break;
    case stBox:
        c.C_SelStopX = e->FCurrentX - e->FMarginXA;
        // With quick wrap the row is counted from the first visible one, otherwise it is a display
        // line of the text.
        SetSelectStopInfo_Box(e, false, c.C_DoQuickWordWrap ? e->FCurQuickWordWrapLine : c.C_CurCharY);
        break;
    case stLine:
        if (c.C_CurCharY > c.C_LastLine)
            EndAtLast(e, stop);
        else
            EndAtCaretLineTop(e, stop);
        break;
    case stHScale:
    case stHScale_Ruler:
        c.C_SelStopX = e->FCurrentX - e->FMarginXA;
        SetSelectStopInfo_Box(e, true, c.C_LastLine);
        c.C_HScaleSelStopCharX = c.C_CurCharX;
        c.C_HScaleSelOverCharX = c.C_CurOverCharX;
        // stHScale_Ruler becomes stHScale at the first stop, so the tests for stHScale in
        // ResetPosInfo and EraseSelectInfo cover it too.
        c.C_SelectType = stHScale;
        break;
    case stHScale_CSV_Header:
    case stNone:
        break;
    }
}

// Unlike SetSelectStopInfo, this copies the caret for box types as well, without measuring a row
// or trading corners, and works on the pane given. The x is then taken from the caret's pixel
// position even when the caret is past the line's end. A box may stop below the last line; other
// types are put at the end of the text.
void SetSelectStopAtCaret(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection || !HasBlocks(c)) return;
    Editor->SetSelCurQuickWordWrapLine(false);
    if (c.C_CurCharY > c.C_LastLine && c.C_SelectType != stBox) {
        EndAtLast(Editor, StopEnd(c));
        return;
    }
    EndAtCaret(Editor, StopEnd(c));
    c.C_SelStopX = Editor->FCurrentX - Editor->FMarginXA;
}

void SetSelectStartInfo_Box(TCustomEditor* Editor, bool Recalc, int64_t Line) {
    TCustomEditor* e = Focused(Editor);
    TCommonData& c = *e->FCommon;
    if (c.C_IsFreezingSelection || !HasBlocks(c)) return;
    Line = std::min(Line, c.C_LastLine);
    if (Line == c.C_CurCharY && !Recalc) {
        // With the caret on this row its fields can be copied, but EndAtCaret also replaces the x,
        // so the edge is saved and put back. Recalc forces a measurement, for when the edge and
        // the caret may be in different columns.
        const int32_t x = c.C_SelStartX;
        EndAtCaret(e, StartEnd(c));
        c.C_SelStartX = x;
        return;
    }
    SetSelectStartInfo_BoxA(e, Line);
}

void SetSelectStopInfo_Box(TCustomEditor* Editor, bool Recalc, int64_t Line) {
    TCustomEditor* e = Focused(Editor);
    TCommonData& c = *e->FCommon;
    if (c.C_IsFreezingSelection || !HasBlocks(c)) return;
    if (c.C_DoQuickWordWrap) {
        // Line is a shown row. Only a box reads its entry of the row table; a stop left of the
        // start or above it is not taken and the box keeps its previous stop.
        const int64_t i = e->FVisibleFirstQuickWordWrapLine + Line;
        if (c.C_SelectType != stBox || Line < 0 || i >= int64_t(e->FQuickWordWrapLineData.size()) ||
            e->FQuickWordWrapLineData[size_t(i)].qwwMassIndex < 0)
            return;
        const TQuickWordWrapLineData& d = e->FQuickWordWrapLineData[size_t(i)];
        // When start and stop share a line, their wrapped rows within it decide which is higher.
        // The table entry is the first visible row plus Line: 120 and 4 give 124.
        const bool startAbove = c.C_SelStartCharY < d.qwwReturnLine ||
                                (c.C_SelStartCharY == d.qwwReturnLine && c.C_QWW_SelStartCharY <= d.qwwWordWrapLine);
        if (c.C_SelStartX > c.C_SelStopX || !startAbove) return;
        if (Recalc || c.C_CurCharY != d.qwwReturnLine || c.C_QWW_CurCharY != d.qwwWordWrapLine) {
            BoxEndOnQwwRow(e, StopEnd(c), int32_t(i), false);
        } else {
            const int32_t x = c.C_SelStopX;
            EndAtCaret(e, StopEnd(c));
            c.C_SelStopX = x;
        }
        return;
    }
    Line = std::min(Line, c.C_LastLine);
    if (c.C_SelStartX <= c.C_SelStopX && c.C_SelStartCharY <= Line) {
        if (Recalc || c.C_CurCharY != Line) {
            SetSelectStopInfo_BoxA(e, Line);
        } else {
            const int32_t x = c.C_SelStopX;
            EndAtCaret(e, StopEnd(c));
            c.C_SelStopX = x;
        }
        return;
    }
    // The stop lies left of the start or above it: the corners trade their x and both ends are
    // computed again, so that the same rectangle stays selected.
    std::swap(c.C_SelStartX, c.C_SelStopX);
    // Start x 200 on row 10 and stop x 80 on row 14 become start x 80 on row 10 and stop x 200 on
    // row 14. The rows stay, but each now has the other edge, so both columns are measured again.
    SetSelectStartInfo_BoxA(e, c.C_SelStartCharY);
    SetSelectStopInfo_BoxA(e, Line);
}

void SetSelectStartInfo_BoxA(TCustomEditor* Editor, int64_t Line) {
    BoxEndOnRow(Editor, StartEnd(*Editor->FCommon), Line, true);
}

void SetSelectStopInfo_BoxA(TCustomEditor* Editor, int64_t Line) {
    SetSelectStopInfo_BoxB(Editor, Line, false);
}

void SetSelectStopInfo_BoxB(TCustomEditor* Editor, int64_t Line, bool UseRealLast) {
    TCommonData& c = *Editor->FCommon;
    // The real last line: the one before a last line that holds only the end mark.
    if (UseRealLast && Line >= c.C_LastLine && c.C_LastLine > 0 && GetLineEnd(Editor, c.C_LastLine) == 0 &&
        c.C_LastCharIndex >= 0) {
        // The line counts as holding only the end mark when C_LastCharIndex is in column 0.
        // C_LastLine is known to be above 0 here, so stepping back cannot give a negative line.
        const TCharPos last = GetCharPos(Editor, c.C_LastCharIndex);
        if (last.CharX == 0) Line = c.C_LastLine - 1;
    }
    BoxEndOnRow(Editor, StopEnd(c), Line, false);
}

void SetSelectStartInfo_HScale(TCustomEditor* Editor, bool DoCalc) {
    SetSelectStartInfo_Box(Editor, DoCalc, 0);
}

void SetSelectStopInfo_HScale(TCustomEditor* Editor, bool DoCalc) {
    SetSelectStopInfo_Box(Editor, DoCalc, Editor->FCommon->C_LastLine);
}

void SetSelectStartInfo_Top(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection || !HasBlocks(c)) return;
    PlaceEnd(Editor, StartEnd(c), 0, 0, true);
}

void SetSelectStopInfo_Last(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection || !HasBlocks(c)) return;
    EndAtLast(Editor, StopEnd(c));
}

// Swaps only while C_ReverseSelect is set and does not clear the flag, so a second call puts the
// ends back. A field added to SelEnd has to be added here and in CopyEnd.
void ExchangeSelectInfo(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_ReverseSelect) return;
    SelEnd a = StartEnd(c), b = StopEnd(c);
    std::swap(a.X, b.X);
    std::swap(a.CharX, b.CharX);
    std::swap(a.OverCharX, b.OverCharX);
    std::swap(a.CharY, b.CharY);
    std::swap(a.QCharX, b.QCharX);
    std::swap(a.QCharY, b.QCharY);
    std::swap(a.QLineTopIndex, b.QLineTopIndex);
    std::swap(a.CharIndex, b.CharIndex);
    std::swap(a.ReturnCharY, b.ReturnCharY);
    std::swap(a.MassIndex, b.MassIndex);
    std::swap(a.MassCharIndex, b.MassCharIndex);
    std::swap(a.MassCharIndexA, b.MassCharIndexA);
    std::swap(a.MassLine, b.MassLine);
    std::swap(a.MassReturnCharY, b.MassReturnCharY);
}

// The meaning of the two data values depends on the type: 1-based character indexes for stSerial
// and stBox, line numbers for the line and band types, 1-based unless woVScaleFromZero is set. The
// old selection is cancelled first, so a type the last switch does not handle, such as stNone,
// leaves nothing selected. With eoCanUndo set, calls during undo or redo are ignored.
void SetSelection(TCustomEditor* Editor, TSelectType ASelectType, int64_t AStartData, int64_t AStopData,
                  int32_t AStartOverCharX, int32_t AStopOverCharX) {
    TCommonData& c = *Editor->FCommon;
    if (!HasBlocks(c) || c.C_IsFreezingSelection) return;
    if (c.C_EditOption.Contains(eoCanUndo) && (c.C_Undoing || c.C_Redoing)) return;
    CancelSelecting(Editor);
    TCustomEditor* e = Focused(Editor);
    e->SetCurLineToStrMass();
    e->SetLastEditInfo();
    c.C_DoDrawSelection = true;
    AStartOverCharX = std::max(0, AStartOverCharX);
    AStopOverCharX = std::max(0, AStopOverCharX);
    bool swapped = false;
    switch (ASelectType) {
    case stSerial:
    case stBox:
        --AStartData;
        --AStopData;
        break;
    case stLine:
    case stHScale:
    case stHScale_CSV_Header:
        if (!c.C_WindowOption.Contains(woVScaleFromZero)) {
            --AStartData;
            --AStopData;
        }
        // Lines are put in ascending order, and swapped remembers that the caret belongs at the
        // upper end, the one the caller named second.
        if (AStartData > AStopData) {
            std::swap(AStartData, AStopData);
            swapped = true;
        }
        break;
    default:
        break;
    }
    const int64_t last = std::max<int64_t>(0, c.C_LastCharIndex);
    switch (ASelectType) {
    case stSerial:
        AStartData = std::clamp<int64_t>(AStartData, 0, last);
        AStopData = std::clamp<int64_t>(AStopData, 0, last);
        AStartOverCharX = AStopOverCharX = 0;
        break;
    case stBox:
        // The limit applies to the index without its columns beyond the line: with the last index
        // 100, AStopData 110 and AStopOverCharX 3, 107 is above 101 and the index becomes 104,
        // which PlaceEnd later limits to 103.
        if (AStartData - AStartOverCharX > last + 1) AStartData = last + 1 + AStartOverCharX;
        if (AStopData - AStopOverCharX > last + 1) AStopData = last + 1 + AStopOverCharX;
        AStartData = std::max<int64_t>(AStartData, AStartOverCharX);
        AStopData = std::max<int64_t>(AStopData, AStopOverCharX);
        break;
    case stLine:
    case stHScale:
    case stHScale_CSV_Header:
        AStartData = std::clamp<int64_t>(AStartData, 0, std::max<int64_t>(0, c.C_LastLine));
        AStopData = std::clamp<int64_t>(AStopData, 0, std::max<int64_t>(0, c.C_LastLine));
        break;
    default:
        break;
    }
    switch (ASelectType) {
    case stSerial:
    case stLine: {
        if (ASelectType == stLine) {
            AStartData = GetCharIndex(e, 0, AStartData);
            AStopData = AStopData + 1 > c.C_LastLine ? c.C_LastCharIndex : GetCharIndex(e, 0, AStopData + 1);
            AStartOverCharX = AStopOverCharX = 0;
        }
        MoveCurCharIndex(e, swapped ? AStartData : AStopData, 0, 1);
        SetSelectRange(e, AStartData, AStopData, 0, 0, ASelectType, true, false);
        e->VScaleInvalidate(c.C_SelStopCharY, std::min(c.C_SelStartCharY, c.C_CurCharY));
        Repaint(e, c.C_SelStopCharY, c.C_SelStartCharY);
        break;
    }
    case stBox: {
        if (c.C_WordWrap && AStopOverCharX > 0) {
            const TCharPos p = GetCharPos(e, AStopData - AStopOverCharX);
            // A caret pushed past the wrap length falls back to the character itself: column 78
            // with 5 columns beyond and a length of 80 gives 83, which is too far. The selection
            // still gets its 5 columns.
            if (p.CharX + AStopOverCharX > c.C_WordWrapLength)
                MoveCurCharIndex(e, AStopData - AStopOverCharX, 0, 1);
            else
                MoveCurCharIndex(e, AStopData, AStopOverCharX, 1);
        } else {
            MoveCurCharIndex(e, AStopData, AStopOverCharX, 1);
        }
        SetSelectRange(e, AStartData, AStopData, AStartOverCharX, AStopOverCharX, stBox, true, false);
        Repaint(e, c.C_SelStartCharY, c.C_SelStopCharY);
        break;
    }
    case stHScale:
    case stHScale_CSV_Header: {
        c.C_SelectType = ASelectType;
        // The arguments give only the band's rows. Its edges are C_SelStartX and C_SelStopX as
        // they stand, so they have to be set before SetSelection is called for these types.
        SetSelectStartInfo_Box(e, true, AStartData);
        SetSelectStopInfo_Box(e, true, AStopData);
        // A band that does not reach from the first line to the last becomes a box between the
        // same two characters, and ASelectType follows so that SelectChanged reports the box.
        if (AStartData > 0 || AStopData < c.C_LastLine) {
            SetSelectRange(e, c.C_SelStartCharIndex, c.C_SelStopCharIndex, c.C_SelStartOverCharX,
                           c.C_SelStopOverCharX, stBox, true, false);
            ASelectType = stBox;
        }
        Repaint(e, 0, c.C_LastLine);
        if (swapped)
            MoveCurCharIndex(e, c.C_SelStartCharIndex, c.C_SelStartOverCharX, 1);
        else
            MoveCurCharIndex(e, c.C_SelStopCharIndex, c.C_SelStopOverCharX, 1);
        break;
    }
    case stAll:
        SelectAll(e);
        break;
    default:
        return;
    }
    e->SelectChanged(ASelectType);
    c.C_DoDrawSelection = true;
    c.C_ManualSelected = true;
}

// Finds the whole line around the caret, across its wrapped rows, as far as the caret's block
// holds it, including the line end when there is one. If the caret is past the last line or its
// block cannot be used, the string is empty and both indexes are the caret's.
TCurStrInfo GetCurStrInfo(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    TCurStrInfo r;
    r.StrStartCharIndex = r.StrStopCharIndex = c.C_CurCharIndex;
    if (c.C_CurCharY > c.C_LastLine || !HasBlocks(c) || c.C_CurMassIndex < 0 || c.C_CurMassIndex >= c.C_Lines->Count()) return r;
    Editor->SetCurLineToStrMass();
    TMassLoadScope scope(Editor, c.C_CurMassIndex);
    const QString& s = scope.Mass()->MassStr;
    const int32_t top = c.C_CurMassCharIndex; // 1-based first character of the caret's row
    if (top < 1 || top > s.size()) return r;
    int32_t first = top;
    while (first > 1) {
        const char16_t u = s[first - 2].unicode();
        if (u == LEC_LF || u == LEC_CR || u == LEC_CRLF) break;
        --first;
    }
    int32_t last = first;
    while (last <= s.size()) {
        const char16_t u = s[last - 1].unicode();
        if (IsLineEndOrEOF(u)) break;
        ++last;
    }
    last = std::min<int32_t>(last, int32_t(s.size()));
    r.CurStr = s.mid(first - 1, last - first + 1);
    const int64_t rowTop = c.C_CurCharIndex - c.C_CurCharX;
    // The steps walked back are taken off the row's index: a row at block position 41 and
    // character 540, in a line starting at position 21, gives 540 - 20 = 520.
    r.StrStartCharIndex = rowTop - (top - first);
    r.StrStopCharIndex = r.StrStartCharIndex + r.CurStr.size();
    return r;
}

void SetSelectWord(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection || !HasBlocks(c)) return;
    const TCurStrInfo info = GetCurStrInfo(Editor);
    if (info.CurStr.isEmpty()) return;
    const int64_t real = c.C_CurCharIndex - c.C_CurOverCharX;
    // p is one past the caret's offset in the line. A caret beyond the line's end is treated as if
    // on the last character before the line end: in a string of 8 that ends with the line end,
    // both give 7.
    int32_t p =
        c.C_CurOverCharX == 0 ? int32_t(real - info.StrStartCharIndex) + 1 : int32_t(info.CurStr.size()) - 1;
    p = std::clamp<int32_t>(p, 0, int32_t(info.CurStr.size()));
    const QStringView text(info.CurStr);
    int32_t q = p;
    bool found = SearchLeft(&c, text, q);
    if (!found) {
        // No word at or left of the caret: the first word after it.
        for (int32_t k = p; k + 1 < int32_t(text.size()) && !found; ++k) {
            int32_t t = k;
            if (SearchRight(&c, text, t)) {
                q = k;
                found = true;
            }
        }
    }
    if (!found) {
        SetSelectLine(Editor);
        return;
    }
    int32_t e = q;
    SearchWordEnd(&c, text, e);
    // q and e are offsets in the line: with a line starting at 200, offsets 4 and 9 select 204 to
    // 209.
    SetSerialSelectInfo(Editor, info.StrStartCharIndex + q, info.StrStartCharIndex + e);
    c.C_DoDrawSelection = true;
    Repaint(Editor, c.C_SelStopCharY, c.C_SelStartCharY);
}

void SetSelectLine(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection || !HasBlocks(c)) return;
    const TCurStrInfo info = GetCurStrInfo(Editor);
    // The line's text includes its line end, so the break is selected too; the limit keeps the
    // stop within the text on the last line.
    SetSerialSelectInfo(Editor, info.StrStartCharIndex, std::min(info.StrStopCharIndex, c.C_LastCharIndex));
    c.C_DoDrawSelection = true;
    Repaint(Editor, c.C_SelStopCharY, c.C_SelStartCharY);
}

void ClickSelect(TCustomEditor* Editor, bool IsLine) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection || !HasBlocks(c)) return;
    if (IsLine)
        SetSelectLine(Editor);
    else
        SetSelectWord(Editor);
    if (c.C_SelectType == stNone) return;
    if (c.C_CursorOption.Contains(coSelectBackwardCursor))
        MoveCurCharIndex(Editor, c.C_SelStopCharIndex, c.C_SelStopOverCharX, 1);
    else
        MoveCurCharIndex(Editor, c.C_SelStartCharIndex, c.C_SelStartOverCharX, 1);
    c.C_ManualSelected = true;
    Editor->SelectChanged(stSerial);
}

bool InSelectRangeXY(TCustomEditor* Editor, int32_t X, int64_t Y) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_SelectType == stNone || !HasBlocks(c)) return false;
    Editor->ResetSelectInfo();
    // The destructor keeps ResetSelectInfo and RestoreSelectInfo paired on each return below.
    struct Restore {
        TCustomEditor* e;
        ~Restore() { e->RestoreSelectInfo(); }
    } restore{Editor};
    const int64_t h = std::max<int32_t>(1, c.C_LineHeight);
    const int64_t top = Editor->FMarginYA + c.C_SelStartCharY * h;
    const int64_t bottom = Editor->FMarginYA + (c.C_SelStopCharY + 1) * h;
    if (Y < top || Y >= bottom) return false;
    const int64_t line = (Y - Editor->FMarginYA) / h;
    const int32_t x = X - Editor->FMarginXA;
    if (!IsBoxLike(c.C_SelectType)) {
        const bool onStart = line == c.C_SelStartCharY, onStop = line == c.C_SelStopCharY;
        // The start x is inside and the stop x outside; rows between the two are inside at any x.
        // Within a single row both tests apply.
        if (onStart && x < c.C_SelStartX) return false;
        if (onStop && x >= c.C_SelStopX) return false;
        return true;
    }
    if (line > c.C_LastLine) return false;
    c.C_CalcFlag = 0;
    CalcTempInfoFromLine(Editor, line);
    if (c.C_TempMassIndex < 0 || c.C_TempMassIndex >= c.C_Lines->Count()) return true;
    TMassLoadScope scope(Editor, c.C_TempMassIndex);
    if (scope.Mass()->MassStr.isEmpty()) return true;
    const TSelectInfo s = GetSelectInfo(Editor, QStringView(scope.Mass()->MassStr), c.C_TempMassCharIndex,
                                        c.C_SelStartX, c.C_SelStopX);
    return s.PosX1 <= X && X <= s.PosX2;
}

void ClearBoxSelectCharX(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    c.C_BoxSelectStartCharX.clear();
    c.C_BoxSelectStopCharX.clear();
    if (c.C_SearchObject && SearchRangeHost().BoxSelectionCleared)
        SearchRangeHost().BoxSelectionCleared(c.C_SearchObject);
}

// The order matters: RepaintSelection picks the rows from the type, so it runs before the type
// becomes stNone, and the old type is kept for the box clean-up. The field indexes go to -1, which
// SetSelectInfo_CSV_Header takes as no start field chosen yet.
void EraseSelectInfo(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_SelectType == stNone || c.C_IsFreezingSelection) return;
    RepaintSelection(Editor);
    const TSelectType was = c.C_SelectType;
    SetSelectType(Editor, stNone);
    Editor->SelectChanged(stNone);
    if (was == stBox || was == stHScale) ClearBoxSelectCharX(Editor);
    if (c.C_CSV_Form) c.C_CursorOption.Exclude(coFreeCursor_Horz);
    c.C_CSV_SelStartFieldIndex = c.C_CSV_SelStopFieldIndex = -1;
    c.C_ReverseSelect = false;
    c.C_DoDrawSelection = true;
}

void CancelSelecting(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection) return;
    c.C_CanSelectDrop = false;
    c.C_ManualSelected = false;
    EraseSelectInfo(Editor);
    c.C_Selecting = false;
}

void SetSelectSearchInfo(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection || c.C_SelectType == stNone) {
        c.C_Selecting = false;
        return;
    }
    // Three cases are dropped as holding no text: both ends below the last line, both at or after
    // the end of the text, and one row with both ends past the line's end. With C_LastCharIndex
    // 100, ends at 100 and at 104 with 4 columns beyond give lo 100, the second case. Box-like
    // types are exempt from the last two.
    const bool bothBeyond = c.C_SelStartCharY > c.C_LastLine && c.C_SelStopCharY > c.C_LastLine;
    const int64_t lo =
        std::min(c.C_SelStartCharIndex - c.C_SelStartOverCharX, c.C_SelStopCharIndex - c.C_SelStopOverCharX);
    const bool pastEnd = !IsBoxLike(c.C_SelectType) && lo >= c.C_LastCharIndex;
    const bool oneLineBeyondEnd = c.C_SelStartCharY == c.C_SelStopCharY && c.C_SelStartOverCharX > 0 &&
                                  c.C_SelStopOverCharX > 0 && !IsBoxLike(c.C_SelectType);
    if (bothBeyond || pastEnd || oneLineBeyondEnd) {
        RepaintSelection(Editor);
        SetSelectType(Editor, stNone);
        c.C_Selecting = false;
        Editor->SelectChanged(stNone);
        return;
    }
    SetSelectStopInfo(Editor);
    Editor->ResetSelectInfo();
    if (c.C_SelectType == stSerial && c.C_SelStartX <= 0 && c.C_SelStopX <= 0) c.C_SelectType = stLine;
    Editor->RestoreSelectInfo();
    if (c.C_SearchObject && SearchRangeHost().SelectionMade)
        SearchRangeHost().SelectionMade(c.C_SearchObject);
    Editor->SelectChanged(c.C_SelectType);
    c.C_Selecting = false;
    MoveCursor(Editor);
}

void Check_CancelSelecting(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_Selecting || c.C_SelectType == stNone) return;
    if (c.C_SelectType == stHScale_CSV_Header) return;
    // The selection is empty when column and row agree, in the line and in the quick-wrap row.
    // Pixel x is not compared, so a move of a few pixels within one column does not count.
    if (c.C_SelStartCharX == c.C_SelStopCharX && c.C_SelStartCharY == c.C_SelStopCharY &&
        c.C_QWW_SelStartCharX == c.C_QWW_SelStopCharX && c.C_QWW_SelStartCharY == c.C_QWW_SelStopCharY)
        CancelSelecting(Editor);
}

// FieldPos is a field's right edge, and its left edge is that of the shown field before it, so the
// search follows the shown order. With right edges 60 and 140, X 59 gives the first shown field,
// 60 the second, and 140 or a negative X gives -1.
int32_t GetFieldIndex(TCustomEditor* Editor, int32_t X) {
    const TCommonData& c = *Editor->FCommon;
    int32_t left = 0;
    for (const int32_t k : c.C_CSV_ShowFieldIndexes) {
        if (k < 0 || k >= int32_t(c.C_CSV_FieldInfoes.size())) return -1;
        const int32_t right = c.C_CSV_FieldInfoes[size_t(k)].FieldPos;
        if (X >= left && X < right) return k;
        left = right;
    }
    return -1;
}

void SetSelectInfo_CSV_Header(TCustomEditor* Editor, int32_t X) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection || c.C_IsFreezingHotFound || !HasBlocks(c)) return;
    c.C_Selecting = true;
    SetSelectType(Editor, stHScale_CSV_Header);
    c.C_CSV_SelStopFieldIndex = GetFieldIndex(Editor, X);
    // The start field is taken once and stays through the drag, until EraseSelectInfo sets it back
    // to -1.
    if (c.C_CSV_SelStartFieldIndex < 0) c.C_CSV_SelStartFieldIndex = c.C_CSV_SelStopFieldIndex;
    // The band covers the fields from the start's to the stop's, whole.
    const auto leftOf = [&](int32_t k) {
        int32_t left = 0;
        for (const int32_t f : c.C_CSV_ShowFieldIndexes) {
            if (f == k) return left;
            if (f >= 0 && f < int32_t(c.C_CSV_FieldInfoes.size()))
                left = c.C_CSV_FieldInfoes[size_t(f)].FieldPos;
        }
        return left;
    };
    const auto rightOf = [&](int32_t k) {
        return k >= 0 && k < int32_t(c.C_CSV_FieldInfoes.size()) ? c.C_CSV_FieldInfoes[size_t(k)].FieldPos
                                                                 : 0;
    };
    const int32_t a = c.C_CSV_SelStartFieldIndex, b = c.C_CSV_SelStopFieldIndex;
    // With right edges 60, 140 and 200, dragging from the third field to the first gives 0 to 200.
    // A stop of -1 yields the last edge as its left and 0 as its right, so min and max leave the
    // start field alone.
    c.C_SelStartX = std::min(leftOf(a), leftOf(b));
    c.C_SelStopX = std::max(rightOf(a), rightOf(b));
    SetSelectStartInfo_Box(Editor, true, 0);
    // BoxB goes straight to the row, without the corner trade and the quick-wrap table of
    // SetSelectStopInfo_Box.
    SetSelectStopInfo_BoxB(Editor, c.C_LastLine, true);
    Editor->InvalidateEditors();
}

// Puts the caret in the column under pane pixel X on its row. The column is limited to the
// characters before the line end: for abc and a line end, 9 becomes 3. It is also recorded as the
// band's stop column, from which ResetPosInfo finds the x again.
void SetCurCharX_DefinedCharY(TCustomEditor* Editor, int32_t X) {
    TCommonData& c = *Editor->FCommon;
    int32_t start = 1;
    const QStringView text = CaretRowText(c, start);
    const TCharXInfo info = GetCharXInfoA(Editor, text, start, Editor->FMarginXA, X);
    int32_t column = info.CharX;
    if (!text.isEmpty()) {
        // Limited to the row's text.
        int32_t n = 0;
        while (start + n <= text.size() && !IsLineEndOrEOF(text[start + n - 1].unicode()))
            ++n;
        column = std::min(column, std::max(0, n));
    }
    SetCurCharX(Editor, column);
    CalcCaretPosFromChar(Editor, false);
    c.C_HScaleSelStopCharX = c.C_CurCharX;
    c.C_HScaleSelOverCharX = c.C_CurOverCharX;
    ShowCaretA(Editor);
}

// Places the caret and the selection again from character indexes, which still name the same
// characters after rows or widths have changed, while rows, columns and pixels have to be found
// anew. The caret comes first, then the selection, then the search side is told the new positions.
void ResetPosInfo(TCustomEditor* Editor, int32_t AOverCharX) {
    TCustomEditor* e = Focused(Editor);
    TCommonData& c = *e->FCommon;
    if (!HasBlocks(c)) return;
    e->SetCurLineToStrMass();
    e->ModifyVisibleFirstLines();
    AOverCharX = std::max(0, AOverCharX);
    c.C_CalcFlag = 1;
    const int64_t real = c.C_CurCharIndex - c.C_CurOverCharX;
    if (c.C_WordWrap)
        SetCurCharIndex(e, real, 0);
    else
        SetCurCharIndex(e, real + AOverCharX, AOverCharX);
    // A pane not shown yet has no height to scroll in: it would be left scrolled past the caret.
    if (e->isVisible()) ShowPos(e, c.C_CurCharX, c.C_CurCharY, 0);
    AfterMove(e);
    c.C_JustOverLineEnd = !c.C_WordWrap && c.C_PreEditType == etOverLineEnd;
    if (c.C_MoveOverCharX == 0) c.C_MoveOverCharX = AOverCharX;
    if (c.C_SelectType != stNone && !c.C_Selecting && !c.C_IsFreezingSelection) {
        if (c.C_SelectType == stHScale) {
            // A band is tied to columns of the caret's row, so its x is found from the two saved
            // columns first, and both ends are then measured on the first and last line.
            c.C_SelStartX = GetPosX(e, c.C_HScaleSelStartCharX, c.C_CurCharY, false);
            c.C_SelStopX = GetPosX(e, c.C_HScaleSelStopCharX, c.C_CurCharY, false);
            SetSelectStartInfo_HScale(e, true);
            SetSelectStopInfo_HScale(e, true);
            Repaint(e, 0, c.C_LastLine);
            SetCurCharX(e, c.C_HScaleSelStopCharX);
            AfterMove(e);
        } else {
            // The copies hold references, so this rewrites the real ends. An end that finds no
            // block keeps its fields except x, which becomes 0.
            for (SelEnd end : {StartEnd(c), StopEnd(c)}) {
                if (!PlaceEnd(e, end, end.CharIndex, end.OverCharX, true)) end.X = 0;
            }
        }
        if (c.C_SearchObject && SearchRangeHost().SetSearchRange)
            SearchRangeHost().SetSearchRange(c.C_SearchObject, c.C_SelStartCharIndex, c.C_SelStartCharY,
                                             c.C_SelStopCharIndex, c.C_SelStopCharY);
    }
    if (c.C_ProperSearched && c.C_SearchObject && SearchRangeHost().HitMoved)
        SearchRangeHost().HitMoved(c.C_SearchObject, c.C_CurCharX, c.C_CurCharY);
}

// Counts the characters from the first row of the caret's line up to the box's left edge on the
// caret's row, leaving out the text inside the box. Rows above the box count whole.
int32_t GetCharCount_SelectBox(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection || !HasBlocks(c) || c.C_CurCharY > c.C_LastLine) return 0;
    Editor->SetCurLineToStrMass();
    const int32_t left = std::min(c.C_SelStartX, c.C_SelStopX), right = std::max(c.C_SelStartX, c.C_SelStopX);
    const int64_t boxTop = std::min(c.C_SelStartCharY, c.C_SelStopCharY);
    const int64_t caretRow = c.C_CurCharY;
    const int64_t firstRow = std::max<int64_t>(0, caretRow - c.C_CurLineIndex);
    int64_t count = 0;
    for (int64_t row = firstRow; row <= caretRow; ++row) {
        const int64_t rowStart = GetCharIndex(Editor, 0, row);
        const int64_t rowLen = row < caretRow ? GetCharIndex(Editor, 0, row + 1) - rowStart : 0;
        if (row < caretRow && row < boxTop) {
            count += rowLen;
            continue;
        }
        c.C_CalcFlag = 0;
        CalcTempInfoFromLine(Editor, row);
        if (c.C_TempMassIndex < 0 || c.C_TempMassIndex >= c.C_Lines->Count()) break;
        TMassLoadScope scope(Editor, c.C_TempMassIndex);
        const int32_t index = c.C_TempMassCharIndex;
        const TSelectInfo info = GetSelectInfo(Editor, QStringView(scope.Mass()->MassStr), index, left, right);
        // index is 1-based and CharIndex1 0-based: a row at index 81 with the box from 90 to 100
        // has 10 characters before and 10 inside. A row of 80 then adds 70; if the box reached the
        // row's end it would add only the 10 before.
        const int32_t before = info.CharIndex1 - (index - 1);
        const int32_t inside = info.CharIndex2 - info.CharIndex1;
        if (row == caretRow) {
            count += before;
            break;
        }
        count += inside > 0 && info.CharIndex2 - (index - 1) < rowLen ? rowLen - inside : before;
    }
    return int32_t(std::clamp<int64_t>(count, 0, MAX_CHAR_X));
}

// Gives the later end in the text the larger x. Start x 200 on row 2 and stop x 80 on row 5 become
// 80 on row 2 and 200 on row 5, with both columns measured again.
void SetBoxLaterCornerRight(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection || !HasBlocks(c) || !IsBoxLike(c.C_SelectType)) return;
    const bool stopLater = c.C_SelStartCharIndex < c.C_SelStopCharIndex;
    const int32_t laterX = stopLater ? c.C_SelStopX : c.C_SelStartX;
    const int32_t earlierX = stopLater ? c.C_SelStartX : c.C_SelStopX;
    if (laterX >= earlierX) return;
    // The same rectangle, held by its other two corners.
    std::swap(c.C_SelStartX, c.C_SelStopX);
    SetSelectStartInfo_BoxA(Editor, c.C_SelStartCharY);
    SetSelectStopInfo_BoxA(Editor, c.C_SelStopCharY);
}

// Shifts the later end by the change in text length and leaves the earlier one, so C_LastCharIndex
// must already be the new one. With 1000 before and 1012 now, a stop at 300 goes to 312. When both
// indexes are equal, the start is the end that moves.
void ModifySelectRange(TCustomEditor* Editor, TSelectType SelectType, int64_t PreLastCharIndex) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_IsFreezingSelection || !HasBlocks(c)) return;
    const int64_t delta = c.C_LastCharIndex - PreLastCharIndex;
    const bool stopLater = c.C_SelStartCharIndex < c.C_SelStopCharIndex;
    const int64_t index = (stopLater ? c.C_SelStopCharIndex : c.C_SelStartCharIndex) + delta;
    const int32_t over = stopLater ? c.C_SelStopOverCharX : c.C_SelStartOverCharX;
    if (SelectType == stBox || SelectType == stHScale || SelectType == stHScale_CSV_Header) {
        // A box keeps its pixel edges: the shifted index only tells the row, where the column is
        // measured again.
        const TCharPos p = GetCharPos(Editor, std::min(index, c.C_LastCharIndex));
        c.C_SelectType = SelectType;
        int64_t stopRow = p.CharY;
        if (c.C_DoQuickWordWrap) {
            // The stop's shown row; a stop off the shown rows stays as it was.
            int64_t line = 0;
            int32_t row = 0, pos = 0;
            stopRow = QWW_MoveCurCharIndexA(Editor, std::min(index, c.C_LastCharIndex), 0, false, false, line, row, pos)
                          ? row - Editor->FVisibleFirstQuickWordWrapLine
                          : -1;
        }
        if (stopLater)
            SetSelectStopInfo_Box(Editor, true, stopRow);
        else
            SetSelectStartInfo_Box(Editor, true, p.CharY);
        return;
    }
    if (stopLater)
        SetSelectStop(Editor, index, over, SelectType, false, false);
    else
        SetSelectStart(Editor, index, over, SelectType, false, false);
}

void CancelSearching(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_SearchObject) return;
    c.C_ProperSearching = false;
    c.C_ProperSearched = false;
    // A selected hit stays marked when the selection is serial and either frozen or made with
    // C_SearchedFileLine set.
    const bool keep = c.C_SelectType == stSerial && c.C_SearchedWordSelected &&
                      (c.C_IsFreezingSelection || c.C_SearchedFileLine);
    if (!keep) c.C_SearchedWordSelected = false;
}

// Returns early while hits or a selected hit are frozen, or when no result is recorded, so the
// panes are not redrawn for nothing.
void ResetSearched(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_SearchObject || c.C_IsFreezingHotFound) return;
    if (c.C_SelectType == stSerial && c.C_SearchedWordSelected && c.C_IsFreezingSelection) return;
    if (!c.C_ProperSearched && !c.C_SearchedWordSelected) return;
    CancelSearching(Editor);
    Editor->InvalidateEditors();
    Editor->UpdateEditors();
}

// An unchanged flag returns at once and spares the panes a repaint.
void DoAccentSearchedWord(TCustomEditor* Editor, bool DoAccent) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_DoDrawSearchedWord == DoAccent) return;
    c.C_DoDrawSearchedWord = DoAccent;
    Editor->InvalidateEditors();
}
