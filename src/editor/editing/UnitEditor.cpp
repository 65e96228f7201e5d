/*
 * Makes an editor pane one of up to four panes of a TEditors control that share one TCommonData
 * record, caret included. Notifications and input events are handled by the pane and passed on to
 * the control, input with the pane's number FEditorType. When the caret leaves a column, a ruler
 * is clicked or a page is turned, a table over the control's divide state picks the pane to go to,
 * and focus and caret are moved there. ParentControl() is null for a pane without such a control,
 * which is tested before the control is used.
 */
#include "UnitEditor.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <unordered_map>

#include "EditorsControl.h"
#include "Editors_KeyDown.h"
#include "Mireza_Utils.h"
#include "editor/store/Editors_Record.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Invalid.h"
#include "editor/view/Editors_Keys.h"
#include "editor/view/Editors_Paint.h"

// ---- TSingleEditor ----

TSingleEditor::TSingleEditor(QWidget* parent, PCommonData Shared, uint8_t EditorType)
    : TCustomEditor(parent, Shared, EditorType) {
    // Only the pane that made the record names its class: a later pane of a control keeps ecEditors.
    if (OwnsCommon()) FCommon->C_EditorClass = ecSingleEditor;
}

void TSingleEditor::Paint() {
    // Has to be set before the base call, as the painting happens inside it.
    FErase = true;
    TCustomEditor::Paint();
}

// ---- TUnitEditor ----

namespace {

// Each pane's wheel units not yet making a whole step down or up.
std::unordered_map<const TUnitEditor*, int32_t>& WheelRest() {
    // Keyed by the pane's address, so the pane's destructor must erase its entry; otherwise a
    // later pane at the same address would start with a foreign remainder.
    static std::unordered_map<const TUnitEditor*, int32_t> rest;
    return rest;
}

} // namespace

TUnitEditor::TUnitEditor(TEditors* AOwner, PCommonData Shared, uint8_t EditorType)
    : TSingleEditor(AOwner, Shared, EditorType) {
    FSaveCharX = 0;
    FSaveCharY = 0;
}

// Clears the control's pointers only where they still name this pane, since another pane may
// already hold the slot. The range test guards the array index. FActiveEditor can be null
// afterwards, so its users have to test it.
TUnitEditor::~TUnitEditor() {
    WheelRest().erase(this);
    if (TEditors* c = ParentControl(); c && FEditorType >= 1 && FEditorType <= 4) {
        if (c->FControl[FEditorType] == this) c->FControl[FEditorType] = nullptr;
        if (c->FEditor[FEditorType] == this) c->FEditor[FEditorType] = nullptr;
        if (c->FActiveEditor == this) c->FActiveEditor = nullptr;
    }
}

// Also null when the pane is deleted as a child widget by ~QWidget of the control: the parent is
// no longer a TEditors by then, so the destructor above leaves the control's arrays alone.
TEditors* TUnitEditor::ParentControl() const {
    return qobject_cast<TEditors*>(FParentEditor);
}

// Remembers where the shared caret stood when this pane last handled a key or mouse button
// release; MoveFocusWindow puts it back there.
void TUnitEditor::SaveCurCharXY() {
    if (!FCommon) return;
    FSaveCharX = FCommon->C_CurCharX;
    FSaveCharY = FCommon->C_CurCharY;
}

void TUnitEditor::Paint() {
    TSingleEditor::Paint();
}

// ---- events forwarded to the control ----

void TUnitEditor::CaretPosChanged() {
    // The pane's own handling comes first here and in the notifications below, so the control
    // hears of a change the pane has already dealt with.
    TSingleEditor::CaretPosChanged();
    if (TEditors* c = ParentControl()) c->CaretPosChanged();
}

void TUnitEditor::ChangeLineMarks(const std::vector<int64_t>& OldLineMark,
                                  const std::vector<int64_t>& NewLineMark) {
    TSingleEditor::ChangeLineMarks(OldLineMark, NewLineMark);
    if (TEditors* c = ParentControl()) c->ChangeLineMarks(OldLineMark, NewLineMark);
}

void TUnitEditor::ScanfReturn(const QString& ReturnStr) {
    TSingleEditor::ScanfReturn(ReturnStr);
    if (TEditors* c = ParentControl()) c->ScanfReturn(ReturnStr);
}

void TUnitEditor::GetCharReturn(char16_t ReturnChar) {
    TSingleEditor::GetCharReturn(ReturnChar);
    if (TEditors* c = ParentControl()) c->GetCharReturn(ReturnChar);
}

void TUnitEditor::ScanfFinish() {
    TSingleEditor::ScanfFinish();
    if (TEditors* c = ParentControl()) c->ScanfFinish();
}

void TUnitEditor::BookMarkAdded(const QString& ABookMarkID, const QString& ABookMarkName,
                                uint32_t ABookMarkAccess, double ABookMarkCreateTime,
                                double ABookMarkAccessTime) {
    TSingleEditor::BookMarkAdded(ABookMarkID, ABookMarkName, ABookMarkAccess, ABookMarkCreateTime,
                                 ABookMarkAccessTime);
    if (TEditors* c = ParentControl())
        c->BookMarkAdded(ABookMarkID, ABookMarkName, ABookMarkAccess, ABookMarkCreateTime,
                         ABookMarkAccessTime);
}

void TUnitEditor::BookMarkDeleted(int32_t Index, bool IsSingle) {
    TSingleEditor::BookMarkDeleted(Index, IsSingle);
    if (TEditors* c = ParentControl()) c->BookMarkDeleted(Index, IsSingle);
}

void TUnitEditor::BookMarkDeletedAll() {
    TSingleEditor::BookMarkDeletedAll();
    if (TEditors* c = ParentControl()) c->BookMarkDeletedAll();
}

void TUnitEditor::BookMarkInserted(int32_t Index) {
    TSingleEditor::BookMarkInserted(Index);
    if (TEditors* c = ParentControl()) c->BookMarkInserted(Index);
}

void TUnitEditor::BookMarkSet(int32_t ABookMarkCount, int32_t ACount) {
    TSingleEditor::BookMarkSet(ABookMarkCount, ACount);
    if (TEditors* c = ParentControl()) c->BookMarkSet(ABookMarkCount, ACount);
}

void TUnitEditor::ChangeFile(bool Changed) {
    TSingleEditor::ChangeFile(Changed);
    if (TEditors* c = ParentControl()) c->ChangeFile(Changed);
}

void TUnitEditor::SelectChanged(TSelectType SelectType) {
    TSingleEditor::SelectChanged(SelectType);
    if (TEditors* c = ParentControl()) c->SelectChanged(SelectType);
}

void TUnitEditor::NextSearched(bool Drawed) {
    TSingleEditor::NextSearched(Drawed);
    if (TEditors* c = ParentControl()) c->NextSearched(Drawed);
}

void TUnitEditor::UndoChanged() {
    TSingleEditor::UndoChanged();
    if (TEditors* c = ParentControl()) c->UndoChanged();
}

void TUnitEditor::DiskFileUsing(const QString& FileName, TFileUsingType FileUsingType) {
    TSingleEditor::DiskFileUsing(FileName, FileUsingType);
    if (TEditors* c = ParentControl()) c->DiskFileUsing(FileName, FileUsingType);
}

// A question rather than a notice: the control alone answers it, and without one no file counts as
// in use.
bool TUnitEditor::IsDiskFileUsing(const QString& FileName) {
    TEditors* c = ParentControl();
    return c ? c->IsDiskFileUsing(FileName) : false;
}

void TUnitEditor::InsertModeChanged(bool Insert) {
    TSingleEditor::InsertModeChanged(Insert);
    if (TEditors* c = ParentControl()) c->InsertModeChanged(Insert);
}

void TUnitEditor::SelectDragStarted(uint8_t AShift) {
    TSingleEditor::SelectDragStarted(AShift);
    if (TEditors* c = ParentControl()) c->SelectDragStarted(AShift);
}

void TUnitEditor::SelectDragStop() {
    TSingleEditor::SelectDragStop();
    if (TEditors* c = ParentControl()) c->SelectDragStop();
}

void TUnitEditor::CursorChanged(int16_t NewCursor) {
    TSingleEditor::CursorChanged(NewCursor);
    if (TEditors* c = ParentControl()) {
        c->setCursor(cursor());
        // Stored before the control's notice, so that whatever reacts to it finds the new cursor
        // number.
        c->FControlsCursor = NewCursor;
        c->CursorChanged();
    }
}

void TUnitEditor::RightMouseDown(TRightMouseDownType RightDown, uint8_t Shift, int32_t X, int32_t Y) {
    TSingleEditor::RightMouseDown(RightDown, Shift, X, Y);
    if (TEditors* c = ParentControl()) {
        // X and Y count from the pane's corner, while the control gets them from its own: in a
        // pane standing at x = 300, 10 becomes 310.
        const QPoint p = mapTo(c, QPoint(X, Y));
        c->RightMouseDown(RightDown, Shift, p.x(), p.y());
    }
}

// A selection drag may have begun in another control, so the control is asked which one it was,
// and that control's active pane is the answer, or null when no drag was started. The base class's
// answer is used only without a control.
TCustomEditor* TUnitEditor::WhitchSelectDragStarted() {
    TCustomEditor* own = TSingleEditor::WhitchSelectDragStarted();
    TEditors* c = ParentControl();
    if (!c) return own;
    TEditors* started = c->WhitchSelectDragStarted();
    return started ? started->FActiveEditor : nullptr;
}

void TUnitEditor::HorzScrollWithOther(int32_t Value) {
    // The linked scrolling and caret moves here and in the next three methods have no base call;
    // without a control they do nothing.
    if (TEditors* c = ParentControl()) c->HorzScrollWithOther(Value);
}

void TUnitEditor::VertScrollWithOther(int64_t Value) {
    if (TEditors* c = ParentControl()) c->VertScrollWithOther(Value);
}

void TUnitEditor::MoveCurCharXWithOther() {
    if (TEditors* c = ParentControl()) c->MoveCurCharXWithOther();
}

void TUnitEditor::MoveCurCharYWithOther() {
    if (TEditors* c = ParentControl()) c->MoveCurCharYWithOther();
}

bool TUnitEditor::DidScroll() {
    TEditors* c = ParentControl();
    return c ? c->DidScroll() : TSingleEditor::DidScroll();
}

bool TUnitEditor::DidPaint() {
    TEditors* c = ParentControl();
    return c ? c->DidPaint() : TSingleEditor::DidPaint();
}

bool TUnitEditor::IsSized() {
    TEditors* c = ParentControl();
    return c ? c->IsSized() : TSingleEditor::IsSized();
}

bool TUnitEditor::IsPainting() {
    TEditors* c = ParentControl();
    return c ? c->IsPainting() : TSingleEditor::IsPainting();
}

void TUnitEditor::SetMultiColumn() {
    // The control goes first here, unlike in the notifications above.
    if (TEditors* c = ParentControl()) c->SetMultiColumn();
    TSingleEditor::SetMultiColumn();
}

// ---- the active and the scrolled pane ----

void TUnitEditor::SetActiveEditor() {
    TEditors* c = ParentControl();
    if (!c) {
        TSingleEditor::SetActiveEditor();
        return;
    }
    // Leaves the control untouched when the pane is already active. Otherwise the old pane's flag
    // is dropped and the control's number, its pointer and the new flag change together, so that
    // one pane of the control is active at a time.
    if (FIsActive) return;
    if (c->FActiveEditor && c->FActiveEditor != this) c->FActiveEditor->FIsActive = false;
    c->FActiveEditorType = FEditorType;
    c->FActiveEditor = this;
    FIsActive = true;
}

void TUnitEditor::SetScrollEditor() {
    TEditors* c = ParentControl();
    if (!c) {
        TSingleEditor::SetScrollEditor();
        return;
    }
    if (FScrollEditor) return;
    // The flag is cleared in the control's panes before it is set here, so at most one of them is
    // the scrolled pane. The bound of 4 keeps the index within slots 1 to 4, whatever FWinCount
    // says.
    for (int32_t i = 1; i <= c->FWinCount && i <= 4; ++i)
        if (c->FEditor[size_t(i)]) c->FEditor[size_t(i)]->FScrollEditor = false;
    FScrollEditor = true;
}

// ---- moving between panes ----

void TUnitEditor::MoveFocusWindow() {
    TEditors* c = ParentControl();
    if (!c || c->FWinCount < 2) return;
    // Goes round the panes in number order: with three panes, 3 is followed by 1.
    const int32_t next = c->FActiveEditorType >= c->FWinCount ? 1 : c->FActiveEditorType + 1;
    TUnitEditor* t = c->FEditor[size_t(next)];
    if (!t) return;
    if (t->isVisible()) t->setFocus(Qt::OtherFocusReason);
    if (t->FSaveCharY < t->FVisibleFirstLine || t->FSaveCharY > t->FVisibleLastLine)
        t->FSaveCharY = (t->FVisibleFirstLine + t->FVisibleLastLine) / 2;
    SetCurCharXY(t, t->FSaveCharX, t->FSaveCharY);
    ShowCurCharX(t, 10);
    CaretShow(t);
    MoveCursor(t);
}

// Compares only with the first visible line of pane Index, so it is also true when the caret is
// below that pane's last line. This is what MoveCurrentWindow needs: true means the caret has
// reached that column, false that it lies before it. Under quick word wrap, wrapped rows are
// compared in place of lines.
bool TUnitEditor::ShowsCaretLine(int32_t Index) {
    TEditors* c = ParentControl();
    TUnitEditor* p = c ? c->FEditor[size_t(Index)] : nullptr;
    if (!p) return false;
    const TCommonData& d = *FCommon;
    if (d.C_DoQuickWordWrap)
        return FVisibleFirstQuickWordWrapLine + FCurQuickWordWrapLine >= p->FVisibleFirstQuickWordWrapLine;
    return d.C_CurCharY >= p->FVisibleFirstLine;
}

// Index must name a slot of an existing control, which is not tested here; an empty slot leaves
// everything as it was, including C_MovedCurrentWindow.
void TUnitEditor::MoveToColumn(int32_t Index) {
    TEditors* c = ParentControl();
    TUnitEditor* p = c->FEditor[size_t(Index)];
    if (!p) return;
    TCommonData& d = *FCommon;
    c->ResetFocus(Index);
    const int64_t y = GetPosY(p, d.C_CurCharY);
    // The caret's row must lie between the top margin and the lower edge: with a line height of 20
    // and a client height of 400, y may be at most 379. Beyond that the pane is scrolled to the
    // caret; otherwise it only becomes the scrolled pane.
    if (y < p->FMarginY || y > p->FClientHeight - (d.C_LineHeight + 1))
        ShowPos(p, d.C_CurCharX, d.C_CurCharY, 10);
    else
        p->SetScrollEditor();
    CaretShow(p);
    // The caret's line is redrawn in each pane of the control, as more than one may be showing it.
    for (int32_t i = 1; i <= c->FWinCount && i <= 4; ++i)
        if (c->FEditor[size_t(i)])
            ::PartialInvalidate(c->FEditor[size_t(i)], -1, -1, d.C_CurCharY, d.C_CurCharY);
    d.C_MovedCurrentWindow = true;
}

bool TUnitEditor::MoveCurrentWindow() {
    TEditors* c = ParentControl();
    if (!c || !FCommon) return TSingleEditor::MoveCurrentWindow();
    FCommon->C_MovedCurrentWindow = false;
    ResetFollowing();
    if (!FIsActive || !c->FMultiColumn) return false;
    const int32_t a = FEditorType;
    int32_t to = 0;
    switch (c->WindowDivideState()) {
    case wdHDouble:
    case wdRightDouble:
        if (a == 1 && ShowsCaretLine(2))
            to = 2;
        else if (a == 2 && !ShowsCaretLine(2))
            to = 1;
        break;
    case wdCross:
        // The panes form two separate pairs, 1 with 3 and 2 with 4, and the caret stays within its
        // pair.
        if (a == 1 && ShowsCaretLine(3))
            to = 3;
        else if (a == 2 && ShowsCaretLine(4))
            to = 4;
        else if (a == 3 && !ShowsCaretLine(3))
            to = 1;
        else if (a == 4 && !ShowsCaretLine(4))
            to = 2;
        break;
    case wdLeftDouble:
    case wdUpDouble:
        if (a == 1 && ShowsCaretLine(3))
            to = 3;
        else if (a == 3 && !ShowsCaretLine(3))
            to = 1;
        break;
    case wdDownDouble:
        if (a == 2 && ShowsCaretLine(3))
            to = 3;
        else if (a == 3 && !ShowsCaretLine(3))
            to = 2;
        break;
    case wdHTriple:
        if (a == 1)
            to = ShowsCaretLine(3) ? 3 : ShowsCaretLine(2) ? 2 : 0;
        else if (a == 2)
            to = ShowsCaretLine(3) ? 3 : !ShowsCaretLine(2) ? 1 : 0;
        else if (a == 3 && !ShowsCaretLine(3))
            to = ShowsCaretLine(2) ? 2 : 1;
        break;
    default:
        break;
    }
    if (to == 0 || to == a) return false;
    MoveToColumn(to);
    return FCommon->C_MovedCurrentWindow;
}

// Decides which pane gets the caret after a click on a ruler; does nothing in multi-column layouts
// or with FSameScaleScrollBar set. Here k is the clicked pane, f the focused one and t the target,
// where 0 means that the click moves nothing and false is returned.
bool TUnitEditor::MoveCurrentWindowByScaleClicking(TMouseDownRange ARange) {
    TEditors* c = ParentControl();
    if (!c || !FCommon || c->FMultiColumn || c->FSameScaleScrollBar) return false;
    TCommonData& d = *FCommon;
    d.C_MovedCurrentWindow = false;
    const int32_t f = c->FocusControl(), k = FEditorType;
    const bool lineRuler = ARange == mdVScale;
    int32_t t = 0;
    switch (c->WindowDivideState()) {
    case wdVDouble:
    case wdVTriple:
        // With t equal to f the focus stays, but the steps after the switch still run, and the
        // result tells that no pane was changed.
        t = lineRuler ? k : f;
        break;
    case wdRightDouble:
        // Off the line ruler, pane 2 also answers for pane 3: a click there leaves a focus in 3
        // where it is and brings one from 1 to 2.
        if (lineRuler)
            t = k;
        else if (k == 1 && f != 1)
            t = 1;
        else if (k == 2 && (f == 1 || f == 2))
            t = 2;
        else if (k == 2 && f == 3)
            t = 3;
        break;
    case wdLeftDouble:
        // Here pane 1 also answers for pane 2: a click on it off the line ruler leaves a focus in
        // 2 and brings one from 3 to 1.
        if (lineRuler)
            t = k;
        else if (k == 1 && (f == 1 || f == 3))
            t = 1;
        else if (k == 1 && f == 2)
            t = 2;
        else if (k == 3 && f != 3)
            t = 3;
        break;
    case wdHDouble:
    case wdHTriple:
        if (!lineRuler) t = k;
        break;
    case wdCross:
        // On the line ruler the focus moves only within its pair, 1 with 2 or 3 with 4. From pane
        // 4, a click at pane 1 leads to 3, while a click at pane 2 leads nowhere, as 4 is already
        // on that side.
        if (lineRuler) {
            if (k == 1 && f == 2)
                t = 1;
            else if (k == 1 && f == 4)
                t = 3;
            else if (k == 2 && f == 1)
                t = 2;
            else if (k == 2 && f == 3)
                t = 4;
        } else if (k == 1 || k == 3) {
            // The focus keeps its side, 1 and 3 or 2 and 4, and changes the row: with the focus in
            // 2, a click at pane 3 leads to 4.
            t = (f == 1 || f == 3) ? k : k + 1;
        }
        break;
    case wdDownDouble:
        if (lineRuler) {
            if (k == 1 && f != 1)
                t = 1;
            else if (k == 2 && f == 1)
                t = 2;
        } else {
            t = k;
        }
        break;
    case wdUpDouble:
        if (lineRuler) {
            if (k == 1 && f == 2)
                t = 1;
            else if (k == 2 && f != 2)
                t = 2;
        } else {
            t = k;
        }
        break;
    default:
        break;
    }
    TUnitEditor* focused = c->FEditor[size_t(f)];
    TUnitEditor* target = t >= 1 && t <= 4 ? c->FEditor[size_t(t)] : nullptr;
    if (!focused || !target) return false;
    d.C_MovedCurrentWindow = t != f;
    // These calls concern the pane being left and have to come before ResetFocus hands the focus
    // over.
    focused->SetCurLineToStrMass();
    focused->SetLastEditInfo();
    DrawActiveLine(focused, false);
    // A click on the line ruler keeps the focused pane's fixed x, other clicks use the clicked
    // pane's. The y comes from the caret's line, noted before the focus moves, so the caret stays
    // on its line.
    const int32_t x = lineRuler ? focused->FFixedPosX : FFixedPosX;
    const int64_t line = d.C_CurCharY;
    c->ResetFocus(t);
    CalcCharPos(target, x, true, false, GetPosY(target, line));
    // The x actually reached, not the one asked for, becomes the target's fixed position.
    target->FFixedPosX = target->FCurrentX;
    d.C_CSV_FixedField = d.C_CSV_CurrentField;
    DrawActiveLine(target, true);
    MoveCursor(target);
    return d.C_MovedCurrentWindow;
}

// In a multi-column layout a page step goes to the neighbouring column and keeps the caret's
// height within the pane. From the last column downward or the first upward t stays 0, and the
// base class turns the page.
bool TUnitEditor::MoveCurrentPage(bool AUp) {
    TEditors* c = ParentControl();
    if (!c || !FCommon || !c->FMultiColumn) return TSingleEditor::MoveCurrentPage(AUp);
    ResetFollowing();
    const int32_t a = FEditorType;
    int32_t t = 0;
    switch (c->WindowDivideState()) {
    case wdHDouble:
    case wdRightDouble:
        t = !AUp && a == 1 ? 2 : AUp && a == 2 ? 1 : 0;
        break;
    case wdLeftDouble:
    case wdUpDouble:
        t = !AUp && a == 1 ? 3 : AUp && a == 3 ? 1 : 0;
        break;
    case wdDownDouble:
        t = !AUp && a == 2 ? 3 : AUp && a == 3 ? 2 : 0;
        break;
    case wdCross:
        if (!AUp)
            t = a == 1 ? 3 : a == 2 ? 4 : 0;
        else
            t = a == 3 ? 1 : a == 4 ? 2 : 0;
        break;
    case wdHTriple:
        if (!AUp)
            t = a == 1 ? 2 : a == 2 ? 3 : 0;
        else
            t = a == 3 ? 2 : a == 2 ? 1 : 0;
        break;
    default:
        break;
    }
    TUnitEditor* p = t ? c->FEditor[size_t(t)] : nullptr;
    if (!p) return TSingleEditor::MoveCurrentPage(AUp);
    TCommonData& d = *FCommon;
    SetCurLineToStrMass();
    p->FFollowing = true;
    int64_t dy = d.C_CurCharY - FVisibleFirstLine;
    const int64_t own = FVisibleLastLine - FVisibleFirstLine,
                  other = p->FVisibleLastLine - p->FVisibleFirstLine;
    // Between panes of different height the distance from the top is scaled: 10 lines down a span
    // of 40 becomes 10 * 20 / 40 = 5 in a span of 20. The test of own prevents a division by zero
    // when a single line is visible.
    if (p->height() != height() && own > 0) dy = dy * other / own;
    SetCurCharXY(p, d.C_CurCharX, p->FVisibleFirstLine + dy);
    c->ResetFocus(t);
    ShowPos(p, d.C_CurCharX, d.C_CurCharY, 10);
    return true;
}

void TUnitEditor::ShowAllWindowText() {
    // Brings back panes whose first visible line lies beyond the last line of the text, as can
    // happen after the text has become shorter. Which panes are tested depends on the layout and
    // on whether it is multi-column.
    TEditors* c = ParentControl();
    if (!c || !FCommon) {
        TSingleEditor::ShowAllWindowText();
        return;
    }
    TCommonData& d = *FCommon;
    std::vector<int32_t> list;
    if (c->FMultiColumn) {
        switch (c->WindowDivideState()) {
        case wdHDouble:
            list = {2};
            break;
        case wdCross:
            list = {3, 4};
            break;
        case wdRightDouble:
        case wdLeftDouble:
        case wdUpDouble:
            list = {2, 3};
            break;
        case wdHTriple:
            list = {3};
            break;
        case wdDownDouble:
            list = {1, 3};
            break;
        default:
            break;
        }
    } else {
        switch (c->WindowDivideState()) {
        case wdSingle:
        case wdHDouble:
        case wdHTriple:
            list = {1};
            break;
        case wdRightDouble:
            list = {1, 3};
            break;
        case wdVTriple:
            list = {1, 2, 3};
            break;
        default:
            list = {1, 2};
            break;
        }
    }
    bool moved = false;
    for (int32_t i : list) {
        // The list goes by the layout alone, so a number above FWinCount or an empty slot is
        // passed over.
        TUnitEditor* p = i <= c->FWinCount ? c->FEditor[size_t(i)] : nullptr;
        if (p && d.C_LastLine < p->FVisibleFirstLine) {
            MoveBottomA(p);
            moved = true;
        }
    }
    // One moved pane is enough to have the whole control redrawn.
    if (moved) c->InvalidateEditors();
    // The caret is shared, so it is put back to the text's end once, through this pane, whether or
    // not a pane was moved.
    if (d.C_CurCharY > d.C_LastLine) SetCurCharIndex(this, d.C_LastCharIndex, 0);
}

// ---- focus, keys and mouse ----

void TUnitEditor::keyPressEvent(QKeyEvent* Event) {
    // Runs in a fixed order: EsPreKeyDown, the pane's handling of a non-character key, EsKeyDown,
    // then for characters the pane's insertion and EsKeyPress. A key set to 0 by EsPreKeyDown ends
    // the event there. Any other change alters only what EsKeyDown receives, since the pane still
    // works from the original event.
    TEditors* c = ParentControl();
    if (!c || !FCommon) {
        TSingleEditor::keyPressEvent(Event);
        return;
    }
    Event->accept();
    const int32_t n = FEditorType;
    TShiftState shift = ShiftStateOf(Event->modifiers());
    uint16_t key = VirtualKeyOf(Event->key());
    // Letters, digits and the space bar reach the owner under their own key codes, as the keyboard
    // sends them.
    const int qtKey = Event->key();
    // Settled before key is filled in below, so that letters and digits keep to the typing path
    // although they get a code. Qt's values for them equal ASCII: Key_A is 0x41, with or without
    // Shift. Other keys unknown to VirtualKeyOf stay at 0 and are told through EsKeyPress only.
    const bool character = key == 0;
    if (character && ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) ||
                      qtKey == Qt::Key_Space))
        key = uint16_t(qtKey);
    bool stop = false;
    ReportErrors("Editors", "TUnitEditor.KeyDown", this, [&] {
        if (key != 0) {
            c->EsPreKeyDown(n, key, shift);
            if (key == 0) {
                // The return leaves only the lambda; stop carries the decision out to the method.
                stop = true;
                return;
            }
        }
        if (!character) TSingleEditor::keyPressEvent(Event);
        if (key != 0) c->EsKeyDown(n, key, shift);
    });
    if (stop || !character) return;
    TSingleEditor::keyPressEvent(Event);
    ReportErrors("Editors", "TUnitEditor.KeyPress", this, [&] {
        const QString text = Event->text();
        for (QChar ch : text) {
            char16_t k = ch.unicode();
            // Control codes such as 0x03 are not reported, apart from the tab. A character outside
            // the 16-bit range arrives as two calls, one for each surrogate.
            if (k >= 0x20 || k == u'\t') c->EsKeyPress(n, k);
        }
    });
}

void TUnitEditor::keyReleaseEvent(QKeyEvent* Event) {
    TSingleEditor::keyReleaseEvent(Event);
    TEditors* c = ParentControl();
    // Auto-repeat also sends releases while a key is still held down; those are not passed on.
    if (!c || !FCommon || Event->isAutoRepeat()) return;
    ReportErrors("Editors", "TUnitEditor.KeyUp", this, [&] {
        uint16_t key = VirtualKeyOf(Event->key());
        // Keys without a virtual code go by the low 16 bits of Qt's value, so A gives 0x41 as in
        // keyPressEvent.
        if (key == 0) key = uint16_t(Event->key() & 0xFFFF);
        c->EsKeyUp(FEditorType, key, ShiftStateOf(Event->modifiers()));
        // Taken after EsKeyUp, so that a caret moved by its handler is the one remembered.
        SaveCurCharXY();
    });
}

void TUnitEditor::mousePressEvent(QMouseEvent* Event) {
    TSingleEditor::mousePressEvent(Event);
    TEditors* c = ParentControl();
    if (!c || !FCommon) return;
    // Noted for mouseReleaseEvent, which reports a click only after a press in this pane.
    pressed_ = true;
    ReportErrors("Editors", "TUnitEditor.MouseDown", this, [&] {
        c->StopWindowBorderDeleting();
        const QPoint p = Event->position().toPoint();
        c->EsMouseDown(FEditorType, ButtonNumber(Event->button()),
                       MouseShiftStateOf(Event->modifiers(), Event->buttons()), p.x(), p.y());
    });
}

void TUnitEditor::mouseMoveEvent(QMouseEvent* Event) {
    TSingleEditor::mouseMoveEvent(Event);
    TEditors* c = ParentControl();
    if (!c || !FCommon) return;
    ReportErrors("Editors", "TUnitEditor.MouseMove", this, [&] {
        const QPoint p = Event->position().toPoint();
        c->EsMouseMove(FEditorType, MouseShiftStateOf(Event->modifiers(), Event->buttons()), p.x(), p.y());
    });
}

void TUnitEditor::mouseReleaseEvent(QMouseEvent* Event) {
    TSingleEditor::mouseReleaseEvent(Event);
    TEditors* c = ParentControl();
    if (!c || !FCommon) return;
    // The left button must be let go inside the pane; after dragging out of it only EsMouseUp
    // follows. The click is reported before the mouse-up.
    const bool click =
        pressed_ && Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint());
    pressed_ = false;
    ReportErrors("Editors", "TUnitEditor.MouseUp", this, [&] {
        if (click) c->EsClick(FEditorType);
        const QPoint p = Event->position().toPoint();
        c->EsMouseUp(FEditorType, ButtonNumber(Event->button()),
                     MouseShiftStateOf(Event->modifiers(), Event->buttons()), p.x(), p.y());
        SaveCurCharXY();
    });
}

void TUnitEditor::mouseDoubleClickEvent(QMouseEvent* Event) {
    TSingleEditor::mouseDoubleClickEvent(Event);
    TEditors* c = ParentControl();
    if (!c || !FCommon) return;
    // Qt sends this event in place of the second press, so the press is noted and told here,
    // marked with ssDouble. The release that follows can then count as a second click.
    pressed_ = true;
    ReportErrors("Editors", "TUnitEditor.DblClick", this, [&] {
        const QPoint p = Event->position().toPoint();
        c->StopWindowBorderDeleting();
        c->EsMouseDown(FEditorType, ButtonNumber(Event->button()),
                       MouseShiftStateOf(Event->modifiers(), Event->buttons()).Include(ssDouble), p.x(),
                       p.y());
        c->EsDblClick(FEditorType);
    });
}

void TUnitEditor::wheelEvent(QWheelEvent* Event) {
    TEditors* c = ParentControl();
    if (c && FCommon) {
        ReportErrors("Editors", "TUnitEditor.DoMouseWheel", this, [&] {
            QPoint pos = Event->position().toPoint();
            const QPoint angle = Event->angleDelta();
            // Sideways movement counts only when there is no vertical movement.
            const int32_t delta = angle.y() != 0 ? angle.y() : angle.x();
            const TShiftState shift = ShiftStateOf(Event->modifiers());
            c->EsMouseWheel(FEditorType, shift, delta, pos, true);
            // Every whole step is also told as a step down (toward the text's end) or up; the
            // control's answer does not stop the pane's own scrolling.
            int32_t& rest = WheelRest()[this];
            // A whole step is 120 units, and finer movement adds up over events: three turns of 50
            // give one step up at the third and leave 30.
            rest += delta;
            // One event can hold several steps: -300 is told as two steps down and leaves -60 for
            // the next event.
            while (rest <= -120 || rest >= 120) {
                if (rest < 0) {
                    rest += 120;
                    c->EsMouseWheelDown(FEditorType, shift, pos, false);
                } else {
                    rest -= 120;
                    c->EsMouseWheelUp(FEditorType, shift, pos, false);
                }
            }
        });
    }
    TSingleEditor::wheelEvent(Event);
}

void TUnitEditor::focusInEvent(QFocusEvent* Event) {
    TSingleEditor::focusInEvent(Event);
    TEditors* c = ParentControl();
    if (!c || !FCommon) return;
    ReportErrors("Editors", "TUnitEditor.WMSetFocus", this, [&] {
        // The control's own focus handling precedes the notice that carries the pane's number;
        // focusOutEvent keeps the same order.
        c->WMSetFocus();
        c->EsActivate(FEditorType);
    });
}

void TUnitEditor::focusOutEvent(QFocusEvent* Event) {
    TSingleEditor::focusOutEvent(Event);
    TEditors* c = ParentControl();
    if (!c || !FCommon) return;
    ReportErrors("Editors", "TUnitEditor.WMKillFocus", this, [&] {
        c->WMKillFocus();
        c->EsDeactivate(FEditorType);
    });
}

void TUnitEditor::changeEvent(QEvent* Event) {
    TSingleEditor::changeEvent(Event);
    if (Event->type() != QEvent::FontChange || !FCommon) return;
    TEditors* c = ParentControl();
    // C_FontChanged lies in the shared record and guards against a chain: setting a sibling's font
    // can raise FontChange there too, and the flag stops that event from starting another round.
    // It must be cleared after the loop, or later font changes would be ignored. Changes in an
    // inactive pane or during painting are not spread.
    if (!c || c->FActiveEditor != this || FPainting || FCommon->C_FontChanged) return;
    // The active pane's new font goes to every other pane of the control.
    FCommon->C_FontChanged = true;
    SetPaneFont(font());
    for (int32_t i = 1; i <= c->FWinCount && i <= 4; ++i)
        if (TUnitEditor* p = c->FEditor[size_t(i)]; p && p != this) p->SetPaneFont(font());
    FCommon->C_FontChanged = false;
}
