// The pane operations of scrolling together, keeping panes on their text, highlight ranges, drawing
// in every pane and the layout's scroll copies, in their lone-pane forms until those units exist.
#include "UnitEditor.h"

#include "EditorsControl.h"
#include "editor/view/Editors_AutoScroll.h"

// The TSingleEditor:: qualifier, here and in the overrides below, switches virtual dispatch off
// for that one call. Written unqualified, the call would land in this same override again and
// recurse until the stack overflows. TSingleEditor itself overrides only Paint, so the body that
// runs is the one it inherits. Virtual calls made inside that body still dispatch normally and can
// come back to the overrides of this class.
void TUnitEditor::CalcMarginX() {
    TSingleEditor::CalcMarginX();
}
void TUnitEditor::CalcMarginY() {
    TSingleEditor::CalcMarginY();
}
void TUnitEditor::CalcMaxVisibleReturnCharY() {
    TSingleEditor::CalcMaxVisibleReturnCharY();
}
// The figure comes from this pane alone: neither the control nor FWinCount is consulted, so no
// other pane can change the result.
int32_t TUnitEditor::CalcVScaleFigure() {
    return TSingleEditor::CalcVScaleFigure();
}
int32_t TUnitEditor::ChangeCurrentScrollXBy(int32_t D) {
    return TSingleEditor::ChangeCurrentScrollXBy(D);
}
// The step D is 32-bit but the result is 64-bit, unlike the horizontal twin above. A caller that
// stores the result in an int32_t would cut off large values.
int64_t TUnitEditor::ChangeCurrentScrollYBy(int32_t D) {
    return TSingleEditor::ChangeCurrentScrollYBy(D);
}
// Text is a view that owns no characters, so the caller's string has to stay alive until the call
// returns.
void TUnitEditor::DrawBookMarkA(QStringView Text, int32_t First, int32_t Last, int32_t CharX, int64_t Line,
                                bool Show) {
    TSingleEditor::DrawBookMarkA(Text, First, Last, CharX, Line, Show);
}
void TUnitEditor::DrawHScaleFocus(bool Move) {
    TSingleEditor::DrawHScaleFocus(Move);
}
// Nothing is recorded here between the Start, Stop and plain border calls; whatever links them is
// kept by the inherited code.
void TUnitEditor::DrawLine_FieldBorder_Start(int32_t X) {
    TSingleEditor::DrawLine_FieldBorder_Start(X);
}
void TUnitEditor::DrawLine_FieldBorder_Stop() {
    TSingleEditor::DrawLine_FieldBorder_Stop();
}
void TUnitEditor::DrawLine_FieldBorder(int32_t X) {
    TSingleEditor::DrawLine_FieldBorder(X);
}
// StartLine and StopLine go on as given, with no clamping or swapping at this level, so an empty
// or reversed range reaches the inherited method unchanged.
void TUnitEditor::DrawSerialLinesA(TColor FontColor, TColor BackColor, TFontStyles FontStyle, bool Selected,
                                   int64_t StartLine, int64_t StopLine) {
    TSingleEditor::DrawSerialLinesA(FontColor, BackColor, FontStyle, Selected, StartLine, StopLine);
}
void TUnitEditor::DrawVScaleFocus() {
    TSingleEditor::DrawVScaleFocus();
}
void TUnitEditor::ExcludeClipEditRect() {
    TSingleEditor::ExcludeClipEditRect();
}
void TUnitEditor::HScrolled() {
    TSingleEditor::HScrolled();
}
void TUnitEditor::Invalid(int32_t X1, int32_t X2, int64_t Line1, int64_t Line2) {
    TSingleEditor::Invalid(X1, X2, Line1, Line2);
}
// All five arguments share one type, so two swapped by mistake would still compile; keep the order
// the same as in the declaration.
void TUnitEditor::ModifyVisibleFirstInfoB(int32_t MassIndex, int32_t Lines, int32_t Kind, int32_t Chars,
                                          int32_t Returns) {
    TSingleEditor::ModifyVisibleFirstInfoB(MassIndex, Lines, Kind, Chars, Returns);
}
void TUnitEditor::RectFill(int32_t X1, int32_t X2, int64_t Y1, int64_t Y2) {
    TSingleEditor::RectFill(X1, X2, Y1, Y2);
}
void TUnitEditor::ResetDidSetVisibleFirstInfo(bool Value) {
    TSingleEditor::ResetDidSetVisibleFirstInfo(Value);
}
void TUnitEditor::ResetFollowing() {
    TSingleEditor::ResetFollowing();
}
void TUnitEditor::Scroll(const QRect& ARect, int32_t DX, int64_t DY) {
    TSingleEditor::Scroll(ARect, DX, DY);
}
void TUnitEditor::SetCurQuickWordWrapLine(int32_t Value) {
    TSingleEditor::SetCurQuickWordWrapLine(Value);
}
void TUnitEditor::SetPreQuickWordWrapLine(int32_t Value) {
    TSingleEditor::SetPreQuickWordWrapLine(Value);
}
void TUnitEditor::SetVScaleInfo(int32_t Figure) {
    TSingleEditor::SetVScaleInfo(Figure);
}
void TUnitEditor::VScaleVisibleFirstLine_Invalidate() {
    TSingleEditor::VScaleVisibleFirstLine_Invalidate();
}
void TUnitEditor::SetSelCurQuickWordWrapLine(bool AtStart) {
    TSingleEditor::SetSelCurQuickWordWrapLine(AtStart);
}
void TUnitEditor::VScrolled() {
    TSingleEditor::VScrolled();
}
bool TUnitEditor::CanScrollUp() {
    return TSingleEditor::CanScrollUp();
}
// Both scroll values are references handed straight through, so anything the inherited method
// writes to them shows up in the caller's own variables, whichever bool comes back.
bool TUnitEditor::CanVScroll(int64_t& NewScrollY, int64_t& OldScrollY) {
    return TSingleEditor::CanVScroll(NewScrollY, OldScrollY);
}
// The list is returned by value and belongs to the caller; it holds what the inherited method
// gives for this pane, with no entries merged in from other panes.
std::vector<TDrawLines> TUnitEditor::GetDrawLines(int64_t LineA, int64_t LineB) {
    return TSingleEditor::GetDrawLines(LineA, LineB);
}
void TUnitEditor::CalcAccentRangeInfo() {
    TSingleEditor::CalcAccentRangeInfo();
}
void TUnitEditor::DrawHorzLineCursorA(bool DoDraw, bool Power) {
    TSingleEditor::DrawHorzLineCursorA(DoDraw, Power);
}
void TUnitEditor::DrawVertLineCursorA(bool DoDraw, bool Power) {
    TSingleEditor::DrawVertLineCursorA(DoDraw, Power);
}
void TUnitEditor::InvalidateEditRect() {
    TSingleEditor::InvalidateEditRect();
}
void TUnitEditor::PartialInvalidate(int32_t X1, int32_t X2, int64_t Line1, int64_t Line2) {
    TSingleEditor::PartialInvalidate(X1, X2, Line1, Line2);
}
void TUnitEditor::QWW_CurLineInvalidate(int32_t Before, int32_t After) {
    TSingleEditor::QWW_CurLineInvalidate(Before, After);
}
void TUnitEditor::QWW_Invalidate(uint8_t Kind) {
    TSingleEditor::QWW_Invalidate(Kind);
}
void TUnitEditor::ModifyVisibleFirstLines() {
    TSingleEditor::ModifyVisibleFirstLines();
}
void TUnitEditor::ModifyVisibleFirstCharIndex(int64_t ACharIndex, int64_t ACharCount, int32_t ASearchStrLen,
                                              int32_t AReplaceStrLen, int32_t AModify) {
    TSingleEditor::ModifyVisibleFirstCharIndex(ACharIndex, ACharCount, ASearchStrLen, AReplaceStrLen,
                                               AModify);
}
void TUnitEditor::ModifyVisibleFirstInfo_AfterEdit() {
    TSingleEditor::ModifyVisibleFirstInfo_AfterEdit();
}
// Four arguments of the same 64-bit type: the compiler cannot catch a line passed where a return
// position belongs.
void TUnitEditor::ModifyVisibleFirstInfo(int64_t ALine, int64_t AChangeLine, int64_t AReturnCharY,
                                         int64_t AReturnLine) {
    TSingleEditor::ModifyVisibleFirstInfo(ALine, AChangeLine, AReturnCharY, AReturnLine);
}
void TUnitEditor::SelectClipEditRect() {
    TSingleEditor::SelectClipEditRect();
}
void TUnitEditor::SetFontBrushColor(TColor FontColor, TColor BackColor, TFontStyles FontStyle) {
    TSingleEditor::SetFontBrushColor(FontColor, BackColor, FontStyle);
}
void TUnitEditor::VScaleInvalidate(int64_t Line1, int64_t Line2) {
    TSingleEditor::VScaleInvalidate(Line1, Line2);
}

// Scroll copies of a layout change.
void TEditors::AdjustFirstX(int32_t, int32_t, bool) {}
void TEditors::AdjustFirstXB(int32_t, int32_t, bool) {}
void TEditors::AdjustFirstY(int32_t, int32_t, bool) {}
void TEditors::AdjustFirstYB(int32_t, int32_t, bool) {}
void TEditors::AdjustScrollX(int32_t, int32_t) {}
void TEditors::AdjustScrollY(int32_t, int32_t) {}
void TEditors::AdjustSingleWindow() {}
void TEditors::AdjustCrossFromTriple() {}
// Unlike the empty Adjust methods above, this one has an answer to give: the caller receives the
// bool of TControlsBase unchanged. The qualifier again keeps the call from re-entering this
// method.
bool TEditors::AdjustScrollWindow() {
    return TControlsBase::AdjustScrollWindow();
}
