/*
 * Runs one to four panes over one shared document record as a single editor control: it creates
 * and frees them, moves the focus, saves and restores their layout and hands their events to the
 * owner. Pane 1 makes the record and the other panes receive its pointer, so pane 1 must exist
 * before them and outlive them. ResetFocus changes the active pane during normal use, while
 * RestoreWindowA sets the same marks itself when it rebuilds a layout. The raisers in the second
 * half test their std::function before the call, because calling an empty one throws
 * std::bad_function_call.
 */
#include "EditorsControl.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

#include "M_Controls.h"
#include "M_WinUtils.h"
#include "Mireza_Utils.h"
#include "editor/store/Editors_Record.h"
#include "editor/store/Editors_Utils.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Keys.h"
#include "editor/view/Editors_Mouse.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/store/Editors_ListInfo.h"
#include "platform/MulDiv.h"
#include <memory>

// Builds the control around pane 1. FCommon is only borrowed from that pane, which owns the
// record, so it can be set only after CreateUnitEditor(1) and is never deleted here.
TEditors::TEditors(QWidget* parent) : TControlsBase(parent) {
    FTempRestoreWindow = nullptr;
    FEditor = {};
    CreateUnitEditor(1);
    TUnitEditor* one = FEditor[1];
    FCommon = one->FCommon;
    FCommon->C_EditorClass = ecEditors;
    FCommon->C_PreActiveEditorType = 1;
    FActiveEditorType = 1;
    FActiveEditor = one;
    one->FIsActive = true;
    one->FFocused = true;
    // With no overlapped window, pane 1 also counts as the previously focused pane in both
    // directions.
    if (!ExistsOverLappedWindow()) {
        one->FPreVertFocused = true;
        one->FPreHorzFocused = true;
    }
    FMultiColumnSetting = false;
    FSameScaleScrollBar = false;
    FVScaleMinFigure = 3;
    SetControlsCursor(crIBeam);
    FEnabled = true;
    SetMultiColumnByState();
    SetBoundsWindows();
}

// While panes 4 to 2 go, FreeUnitEditor lets the active pane fall back to pane 1, so FActiveEditor
// never points to a freed pane. Once pane 1 is gone the record is gone too, and FCommon is cleared
// with it.
TEditors::~TEditors() {
    // Pane 1 disposes of the record the others still use while they are freed: it goes last.
    for (int32_t i = 4; i >= 1; --i)
        FreeUnitEditor(i);
    FActiveEditor = nullptr;
    FCommon = nullptr;
    delete FTempRestoreWindow;
    FTempRestoreWindow = nullptr;
}

// ---- panes ----

void TEditors::CreateUnitEditor(int32_t AEditorType) {
    // An unsuitable request is ignored without an error: a number outside 1 to 4, a pane that
    // already exists, or a further pane while pane 1 is absent. Callers can therefore ask for a
    // pane without testing for it first.
    if (AEditorType < 1 || AEditorType > 4 || FEditor[size_t(AEditorType)]) return;
    TUnitEditor* first = FEditor[1];
    if (AEditorType != 1 && !first) return;
    // A null record tells pane 1 to bring its own; the other panes get the pointer pane 1 holds.
    auto* pane = new TUnitEditor(this, AEditorType == 1 ? nullptr : first->FCommon, uint8_t(AEditorType));
    // A new pane copies the font of pane 1, because changeEvent reaches just the panes that exist
    // when the font changes.
    if (AEditorType != 1) pane->SetPaneFont(first->FFont);
    FEditor[size_t(AEditorType)] = pane;
    // FEditor and FControl hold the same pane under the same number. FreeUnitEditor clears both
    // slots, and a change to one table must be made in the other.
    FControl[size_t(AEditorType)] = pane;
    pane->FParentEditor = this;
    pane->FEditorType = uint8_t(AEditorType);
    pane->FIsActive = false;
    pane->setCursor(cursor());
    pane->FCursor = FControlsCursor;
    // Qt keeps a child hidden when it is added to a parent that is already showing, so it needs
    // its own show().
    if (isVisible()) pane->show();
}

// Both slots are emptied before the delete, so code that walks the panes while the destructor runs
// no longer finds this one. Deleting a null pane does nothing, which lets the destructor call this
// for all four numbers.
void TEditors::FreeUnitEditor(int32_t AEditorType) {
    if (AEditorType < 1 || AEditorType > 4) return;
    TUnitEditor* pane = FEditor[size_t(AEditorType)];
    FEditor[size_t(AEditorType)] = nullptr;
    FControl[size_t(AEditorType)] = nullptr;
    if (FActiveEditor == pane) FActiveEditor = AEditorType == 1 ? nullptr : FEditor[1];
    delete pane;
}

void TEditors::FreeUnitEditors() {
    // Acts only after the pane count fell. With FPreWinCount 4 and FWinCount 2 the loop frees
    // panes 3 and 4; with equal or growing counts nothing happens.
    if (FWinCount >= FPreWinCount) return;
    for (int32_t i = FWinCount + 1; i <= FPreWinCount && i <= 4; ++i)
        if (FEditor[size_t(i)]) FreeUnitEditor(i);
}

// ---- focus ----

void TEditors::ResetFocus(int32_t Index) {
    if (Index < 1 || Index > 4) return;
    TUnitEditor* pane = FEditor[size_t(Index)];
    // A pane that is missing, has no area, or is hidden inside a visible control cannot take the
    // focus, and then nothing changes. While the control itself is hidden, a hidden pane is
    // accepted, so the focus can be chosen before the first show.
    if (!pane || pane->width() <= 0 || pane->height() <= 0 || (isVisible() && !pane->isVisible())) return;
    // These keep whether the pane already had the focus, so they must be read before the loop
    // below clears FFocused everywhere.
    pane->FPreVertFocused = pane->FFocused;
    pane->FPreHorzFocused = pane->FFocused;
    for (TUnitEditor* p : FEditor)
        if (p) p->FFocused = false;
    pane->FFocused = true;
    TCommonData& c = *FCommon;
    // The caret belongs to the document, so the pane takes over the shared position instead of one
    // of its own.
    SetCurCharXY(pane, c.C_CurCharX, c.C_CurCharY);
    pane->SetActiveEditor();
    if (pane->isVisible()) pane->setFocus(Qt::OtherFocusReason);
    SetPreActiveEditorType(pane);
    ShowCaretFromChar(pane, -1);
    // The fixed column is taken from FCurrentX after the caret has been placed in this pane; taken
    // earlier, it could still hold the pane's old position.
    pane->FFixedPosX = pane->FCurrentX;
    c.C_CSV_FixedField = c.C_CSV_CurrentField;
}

void TEditors::ResetSingle() {
    // Assigns the field directly, because SetWindowDivideState would go through the container.
    FWindowDivideState = wdSingle;
    ResetFocus(1);
}

void TEditors::SetFocusDividedWindow() {
    // Only a layout chosen directly moves the focus this way; RestoreWindowA ends by setting
    // cwmNone, so a restored layout keeps its recorded focus.
    if (FChangeWindowMethod != cwmDirectly) return;
    const TCommonData& c = *FCommon;
    for (int32_t i = 1; i <= FWinCount && i <= 4; ++i) {
        TUnitEditor* p = FEditor[size_t(i)];
        if (!p) continue;
        const int64_t x = int64_t(c.C_CurPosX) + p->FMarginXA;
        const int32_t y = int32_t(p->FMarginYA + c.C_CurCharY * c.C_LineHeight);
        if (x >= p->FMarginX && x < p->FClientWidth && y >= p->FMarginY && y < p->FClientHeight) {
            ResetFocus(i);
            return;
        }
    }
}

void TEditors::NextDividedWindow() {
    MoveDividedWindow(GetNextDividedWindow());
}

void TEditors::PriorDividedWindow() {
    MoveDividedWindow(GetPriorDividedWindow());
}

void TEditors::MoveDividedWindow(int32_t Index) {
    // The line being edited is written back while FActiveEditor is still the pane being left. This
    // happens before the index is tested, so the edit is stored even when there is no pane to move
    // to.
    if (FActiveEditor) {
        FActiveEditor->SetCurLineToStrMass();
        FActiveEditor->SetLastEditInfo();
    }
    if (Index < 1 || Index > 4 || !FEditor[size_t(Index)]) return;
    TUnitEditor* pane = FEditor[size_t(Index)];
    ResetFocus(Index);
    // The caret goes to what the new pane already shows, so changing panes does not pull its view
    // to the old caret position.
    MoveCurrentA(pane, int32_t(pane->FVisibleFirstChar), pane->FVisibleFirstLine);
    MoveCursor(pane);
}

void TEditors::Click() {
    if (FActiveEditor) FActiveEditor->setFocus(Qt::MouseFocusReason);
}

// Puts back the input-method state that WMKillFocus stored and reports the document's insert mode
// again, so the owner can follow the control that now has the focus. The hasFocus test keeps a
// pane that already has the focus from being asked to take it again.
void TEditors::WMSetFocus() {
    if (!FActiveEditor || !FCommon) return;
    ImeConversionSet(FActiveEditor, FImeOpen, FImeConversion, FImeSentence);
    InsertModeChanged(FCommon->C_InsertKey);
    if (!FActiveEditor->hasFocus()) ControlSetFocus(FActiveEditor);
}

void TEditors::WMKillFocus() {
    if (FActiveEditor) ImeConversionGet(FActiveEditor, FImeOpen, FImeConversion, FImeSentence);
}

void TEditors::focusInEvent(QFocusEvent* Event) {
    QWidget::focusInEvent(Event);
    ReportErrors("Editors", "TEditors.WMSetFocus", this, [&] { WMSetFocus(); });
}

void TEditors::focusOutEvent(QFocusEvent* Event) {
    // The input-method state is read before the base class handles the loss of focus.
    ReportErrors("Editors", "TEditors.WMKillFocus", this, [&] { WMKillFocus(); });
    TControlsBase::focusOutEvent(Event);
}

void TEditors::changeEvent(QEvent* Event) {
    TControlsBase::changeEvent(Event);
    // Other change events end here; a font set on the control is passed on to the panes of the
    // current layout.
    if (Event->type() != QEvent::FontChange) return;
    for (int32_t i = 1; i <= FWinCount && i <= 4; ++i)
        if (FEditor[size_t(i)]) FEditor[size_t(i)]->SetPaneFont(font());
}

// ---- layout ----



void TEditors::CombineWindow() {
    TControlsBase::CombineWindow();
}


void TEditors::ResetScrollPos() {}

// ---- layout record ----

void TEditors::SaveWindow() {
    TControlsBase::SaveWindow();
    SaveWindowA(&FRestoreWindow);
}

void TEditors::SaveTempWindow() {
    if (!FTempRestoreWindow) FTempRestoreWindow = new TRestoreWindow;
    SaveWindowA(FTempRestoreWindow);
}

void TEditors::SaveWindowA(TRestoreWindow* R) {
    // A hidden or empty control leaves R untouched, so an earlier good record is not overwritten
    // with sizes of zero.
    if (!R || !isVisible() || width() == 0 || height() == 0) return;
    for (int32_t i = 1; i <= 4; ++i)
        if (TUnitEditor* p = FEditor[size_t(i)]) {
            // Pane numbers start at 1 and the record's arrays at 0. Entries of panes that do not
            // exist keep their former values.
            R->ScrollX[i - 1] = p->FCurrentScrollX;
            R->ScrollY[i - 1] = p->FCurrentScrollY;
            R->VScaleFigure[i - 1] = uint16_t(p->FVScaleFigure);
        }
    R->State = uint8_t(FWindowDivideState);
    // The size is stored beside the split positions because they are pixels and mean something
    // only relative to it.
    R->AWidth = width();
    R->AHeight = height();
    R->SplitPosX = FSplitPosX;
    R->SplitPosXB = FSplitPosXB;
    R->SplitPosY = FSplitPosY;
    R->SplitPosYB = FSplitPosYB;
    R->FocusIndex = FActiveEditorType;
    R->CharX = FCommon->C_CurCharX;
    R->CharY = FCommon->C_CurCharY;
    R->AWindowDivideState = uint8_t(FWindowDivideState);
}

void TEditors::RestoreWindow() {
    TControlsBase::RestoreWindow();
    // The layout being left becomes the one the next restore returns to.
    const auto copy = std::make_unique<TRestoreWindow>(FRestoreWindow);
    SaveWindow();
    RestoreWindowA(copy.get(), false);
    if (FActiveEditor) ControlSetFocus(FActiveEditor);
}

// Rebuilds a layout in a fixed order: state and split positions, the panes through ChangeWindow,
// their scroll positions, then the focus. The scroll positions can be applied only to panes that
// exist by then.
void TEditors::RestoreWindowA(const TRestoreWindow* R, bool DoMoveCurrent) {
    // A record that names no layout (damaged on disk) leaves the panes as they are.
    if (!R || !IsValidRestoreWindow(*R)) return;
    FWindowDivideState = TWindowDivideState(R->State);
    // Split positions scale with the control. One saved at 300 in a width of 800 becomes 450 in a
    // width of 1200. A recorded size of 0 would mean a division by zero, so the positions then
    // stay as they are.
    if (R->AWidth > 0) {
        FSplitPosX = plat::MulDiv(R->SplitPosX, width(), R->AWidth);
        FSplitPosXB = plat::MulDiv(R->SplitPosXB, width(), R->AWidth);
    }
    if (R->AHeight > 0) {
        FSplitPosY = plat::MulDiv(R->SplitPosY, height(), R->AHeight);
        FSplitPosYB = plat::MulDiv(R->SplitPosYB, height(), R->AHeight);
    }
    ChangeWindow(false);
    SetWindowDivideState(TWindowDivideState(R->AWindowDivideState));
    if (FWindowDivideState != wdSingle && FCommon->C_ShowOption.Contains(soMultiColumn)) SetMultiColumn();
    for (int32_t i = 1; i <= 4; ++i) {
        TUnitEditor* p = FEditor[size_t(i)];
        if (!p) continue;
        p->FEditorType = uint8_t(i);
        // All focus marks are cleared first, so that the pane chosen below is the only one to
        // carry them.
        p->FIsActive = p->FPreVertFocused = p->FPreHorzFocused = p->FFocused = false;
        p->FVScaleFigure = R->VScaleFigure[i - 1];
        SetScrollXA(p, R->ScrollX[i - 1], p->FCurrentScrollX);
        SetScrollYA(p, uint8_t(i), R->ScrollY[i - 1], p->FCurrentScrollY);
        p->FScaleXWidthChanged = false;
        p->FHScrolling = p->FVScrolling = false;
        p->FFirstDraw = true;
    }
    const int32_t focus = R->FocusIndex;
    // The recorded pane may not exist in the restored layout, for example pane 3 when only two
    // panes are in use.
    if (focus <= GetWinCount() && FEditor[size_t(focus)]) {
        TUnitEditor* p = FEditor[size_t(focus)];
        FActiveEditor = p;
        FActiveEditorType = uint8_t(focus);
        p->FIsActive = true;
        if (!ExistsOverLappedWindow()) p->FPreVertFocused = p->FPreHorzFocused = p->FFocused = true;
        if (DoMoveCurrent) {
            SetCurCharXY(p, R->CharX, R->CharY);
            // The restored caret is also recorded as the previous one; otherwise the next
            // MoveCurCharXWithOther or MoveCurCharYWithOther would count the restore as a caret
            // move.
            FCommon->C_PreCharX = FCommon->C_CurCharX;
            FCommon->C_PreCharY = FCommon->C_CurCharY;
        }
        MoveCurrentB(p);
        InvalidateEditors();
    } else if (FActiveEditor) {
        // The active pane keeps its marks.
        FActiveEditor->FIsActive = true;
    }
    // Surplus panes go last, after the active pane has been settled.
    FreeUnitEditors();
    FChangeWindowMethod = cwmNone;
}

void TEditors::SetWindowDivideState(TWindowDivideState Value) {
    TControlsBase::SetWindowDivideState(Value);
}

int32_t TEditors::GetMarginX(int32_t Index) {
    // A pane that does not exist has a margin of 0, so the caller needs no test of its own.
    return Index >= 1 && Index <= 4 && FEditor[size_t(Index)] ? FEditor[size_t(Index)]->FMarginX : 0;
}

int32_t TEditors::GetMarginY(int32_t Index) {
    return Index >= 1 && Index <= 4 && FEditor[size_t(Index)] ? FEditor[size_t(Index)]->FMarginY : 0;
}

void TEditors::DivideWindow(TDivideWindow AState) {
    TControlsBase::DivideWindow(AState);
}



void TEditors::ChangeWindow(bool DoAdjust) {
    TControlsBase::ChangeWindow(DoAdjust);
}


// ---- painting ----

void TEditors::paintEvent(QPaintEvent* Event) {
    ReportErrors("Editors", "TEditors.Paint", this, [&] {
        // After input-method entry ends only the active pane is marked for erasing, and the flag
        // is used up by this one paint. In other paints the panes of the layout are all marked.
        if (FCommon && FCommon->C_ImeEnd) {
            if (FActiveEditor) FActiveEditor->FErase = true;
            FCommon->C_ImeEnd = false;
        } else {
            SetErase(true);
        }
        if (FCommon && FCommon->C_NeedRestoreWindow) {
            // The request is cleared before the layout is rebuilt, so a paint set off by the
            // restore does not start it again.
            FCommon->C_NeedRestoreWindow = false;
            RestoreWindowA(&FRestoreWindow, true);
            if (FActiveEditor) FActiveEditor->setFocus(Qt::OtherFocusReason);
        }
        if (OnPainted) OnPainted(this);
    });
    TControlsBase::paintEvent(Event);
}

void TEditors::SetErase(bool Value) {
    for (int32_t i = 1; i <= FWinCount && i <= 4; ++i)
        if (FEditor[size_t(i)]) FEditor[size_t(i)]->FErase = Value;
}

void TEditors::InvalidateEditors() {
    for (TUnitEditor* p : FEditor)
        if (p) p->InvalidateEditor();
}

// repaint() paints before it returns, so FDoPaint drops only once the pane has been drawn. Panes
// without the flag are left alone.
void TEditors::UpdateEditors() {
    for (TUnitEditor* p : FEditor)
        if (p && p->FDoPaint) {
            p->repaint();
            p->FDoPaint = false;
        }
}

// True when no pane of the current layout still waits for a paint, and so also when nothing was
// ever requested.
bool TEditors::DidPaint() {
    for (int32_t i = 1; i <= FWinCount && i <= 4; ++i)
        if (FEditor[size_t(i)] && FEditor[size_t(i)]->FDoPaint) return false;
    return true;
}

bool TEditors::IsSized() {
    for (int32_t i = 1; i <= FWinCount && i <= 4; ++i)
        if (FEditor[size_t(i)] && FEditor[size_t(i)]->FSizeChanged) return true;
    return false;
}

bool TEditors::IsPainting() {
    for (int32_t i = 1; i <= FWinCount && i <= 4; ++i)
        if (FEditor[size_t(i)] && FEditor[size_t(i)]->FPainting) return true;
    return false;
}



// ---- event raisers ----

void TEditors::EsActivate(int32_t EditorNumber) {
    if (OnEsActivate) OnEsActivate(this, EditorNumber);
}
void TEditors::EsDeactivate(int32_t EditorNumber) {
    if (OnEsDeactivate) OnEsDeactivate(this, EditorNumber);
}
void TEditors::EsClick(int32_t EditorNumber) {
    if (OnEsClick) OnEsClick(this, EditorNumber);
}
void TEditors::EsDblClick(int32_t EditorNumber) {
    if (OnEsDblClick) OnEsDblClick(this, EditorNumber);
}
// Key is passed by reference through to the handler, so the pane sees any change the owner makes
// to it.
void TEditors::EsPreKeyDown(int32_t EditorNumber, uint16_t& Key, TShiftState Shift) {
    if (OnEsPreKeyDown) OnEsPreKeyDown(this, EditorNumber, Key, Shift);
}
void TEditors::EsKeyDown(int32_t EditorNumber, uint16_t& Key, TShiftState Shift) {
    if (OnEsKeyDown) OnEsKeyDown(this, EditorNumber, Key, Shift);
}
void TEditors::EsKeyPress(int32_t EditorNumber, char16_t& Key) {
    if (OnEsKeyPress) OnEsKeyPress(this, EditorNumber, Key);
}
void TEditors::EsKeyUp(int32_t EditorNumber, uint16_t& Key, TShiftState Shift) {
    if (OnEsKeyUp) OnEsKeyUp(this, EditorNumber, Key, Shift);
}
void TEditors::EsMouseDown(int32_t EditorNumber, int32_t Button, TShiftState Shift, int32_t X, int32_t Y) {
    // While the window is being divided, the panes' erase marks are dropped before the owner hears
    // of the event.
    if (FWindowDividing) SetErase(false);
    if (OnEsMouseDown) OnEsMouseDown(this, EditorNumber, Button, Shift, X, Y);
}
void TEditors::EsMouseMove(int32_t EditorNumber, TShiftState Shift, int32_t X, int32_t Y) {
    if (OnEsMouseMove) OnEsMouseMove(this, EditorNumber, Shift, X, Y);
}
void TEditors::EsMouseUp(int32_t EditorNumber, int32_t Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (OnEsMouseUp) OnEsMouseUp(this, EditorNumber, Button, Shift, X, Y);
}
void TEditors::EsMouseWheel(int32_t EditorNumber, TShiftState Shift, int32_t WheelDelta, QPoint& MousePos,
                            bool Handled) {
    if (FWindowDividing) SetErase(false);
    if (OnEsMouseWheel) OnEsMouseWheel(this, EditorNumber, Shift, WheelDelta, MousePos, Handled);
}
void TEditors::EsMouseWheelDown(int32_t EditorNumber, TShiftState Shift, QPoint& MousePos, bool Handled) {
    if (FWindowDividing) SetErase(false);
    if (OnEsMouseWheelDown) OnEsMouseWheelDown(this, EditorNumber, Shift, MousePos, Handled);
}
void TEditors::EsMouseWheelUp(int32_t EditorNumber, TShiftState Shift, QPoint& MousePos, bool Handled) {
    if (OnEsMouseWheelUp) OnEsMouseWheelUp(this, EditorNumber, Shift, MousePos, Handled);
}

void TEditors::ChangeFile(bool Changed) {
    if (OnFileChanged) OnFileChanged(this, Changed);
}
void TEditors::SelectChanged(TSelectType ASelectType) {
    if (OnSelectChanged) OnSelectChanged(this, ASelectType);
}
void TEditors::NextSearched(bool Drawed) {
    if (OnNextSearched) OnNextSearched(this, Drawed);
}

bool TEditors::CouldUndo() const {
    return FCommon && FCommon->C_EditOption.Contains(eoCanUndo);
}

// Derives both flags from the record. With C_RedoCount 5 and C_UndoCount 2, undo and redo are both
// possible; with 5 and 5 redo remains, and undo is possible only if the caret has left the place
// where the current edit started. A read-only document keeps its former flags and raises no event.
void TEditors::UndoChanged() {
    if (!FCommon || FCommon->C_IsReadOnly) return;
    const TCommonData& c = *FCommon;
    if (c.C_EditOption.Contains(eoCanUndo)) {
        CanUndo = c.C_RedoCount > c.C_UndoCount || c.C_EditStartCharIndex != c.C_CurCharIndex ||
                  c.C_EditStartOverCharX != c.C_CurOverCharX;
        CanRedo = c.C_UndoCount > 0;
    } else {
        // Without eoCanUndo both flags fall, and the event is still raised so that the owner can
        // update its display.
        CanUndo = false;
        CanRedo = false;
    }
    if (OnUndoChanged) OnUndoChanged(this);
}

void TEditors::CursorChanged() {
    if (OnCursorChanged) OnCursorChanged(this, FControlsCursor);
}
void TEditors::ScanfReturn(const QString& ReturnStr) {
    if (OnScanfReturn) OnScanfReturn(this, ReturnStr);
}
void TEditors::GetCharReturn(char16_t ReturnChar) {
    if (OnGetCharReturn) OnGetCharReturn(this, ReturnChar);
}
void TEditors::ScanfFinish() {
    if (OnScanfFinish) OnScanfFinish(this);
}
void TEditors::SelectDragStarted(uint8_t AShift) {
    if (OnSelectDragStarted) OnSelectDragStarted(this, AShift);
}
TEditors* TEditors::WhitchSelectDragStarted() {
    return OnWhitchSelectDragStarted ? OnWhitchSelectDragStarted(this) : nullptr;
}
void TEditors::SelectDragStop() {
    if (OnSelectDragStop) OnSelectDragStop(this);
}
void TEditors::BookMarkAdded(const QString& ABookMarkID, const QString& ABookMarkName,
                             uint32_t ABookMarkAccess, double ABookMarkCreateTime,
                             double ABookMarkAccessTime) {
    if (OnBookMarkAdd)
        OnBookMarkAdd(this, ABookMarkID, ABookMarkName, ABookMarkAccess, ABookMarkCreateTime,
                      ABookMarkAccessTime);
}
void TEditors::BookMarkDeleted(int32_t Index, bool IsSingle) {
    if (OnBookMarkDelete) OnBookMarkDelete(this, Index, IsSingle);
}
void TEditors::BookMarkDeletedAll() {
    if (OnBookMarkDeleteAll) OnBookMarkDeleteAll(this);
}
void TEditors::BookMarkInserted(int32_t Index) {
    if (OnBookMarkInsert) OnBookMarkInsert(this, Index);
}
void TEditors::BookMarkSet(int32_t ABookMarkCount, int32_t ACount) {
    if (OnBookMarkSet) OnBookMarkSet(this, ABookMarkCount, ACount);
}
void TEditors::DiskFileUsing(const QString& FileName, TFileUsingType FileUsingType) {
    if (OnDiskFileUsing) OnDiskFileUsing(this, FileName, FileUsingType);
}
bool TEditors::IsDiskFileUsing(const QString& FileName) {
    // Preset to false, so a handler that leaves the value alone answers that the file is not in
    // use.
    bool isUsing = false;
    if (OnIsDiskFileUsing) OnIsDiskFileUsing(this, FileName, isUsing);
    return isUsing;
}

void TEditors::CaretPosChanged() {
    if (!OnCaretPosChanged) return;
    // A caret that cannot be read is not reported: the bar keeps what it shows rather than zeros.
    if (!CaretBlockReadable(FActiveEditor)) return;
    TCaretPosInfo info;
    GetCaretPosInfo(info);
    OnCaretPosChanged(this, info);
}

void TEditors::GetCaretPosInfo(TCaretPosInfo& Info) {
    // Without a current block with text the record stays as the caller set it.
    if (CaretBlockReadable(FActiveEditor)) Info = ::GetCaretPosInfo(FActiveEditor);
}

void TEditors::RightMouseDown(TRightMouseDownType RightDown, uint8_t Shift, int32_t X, int32_t Y) {
    if (OnRightMouseDown) OnRightMouseDown(this, RightDown, Shift, X, Y);
}
void TEditors::ChangeLineMarks(const std::vector<int64_t>& OldLineMark,
                               const std::vector<int64_t>& NewLineMark) {
    if (OnLineMarkChanged) OnLineMarkChanged(this, OldLineMark, NewLineMark);
}
// Also raised from WMSetFocus, so a handler must accept the same mode being reported repeatedly.
void TEditors::InsertModeChanged(bool Insert) {
    if (OnInsertModeChanged) OnInsertModeChanged(this, Insert);
}
