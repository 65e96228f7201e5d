/*
 * Keeps a pane's size, focus state and mouse pointer in step with window events, and works out
 * where an IME composition goes. Focus is recorded twice: C_IsFocused in the common data for the
 * whole control, FFocused on the pane that holds it. Both focus handlers first call ShowCursor,
 * which undoes HideCursor.
 */
#include "Editors_Focus.h"

#include "Editors.h"
#include "Editors_Caret.h"
#include "Editors_CurPos.h"
#include "Editors_Keys.h"
#include "Editors_QuickWrap.h"
#include "Editors_Scroll.h"

#include <QApplication>
#include <QCursor>

namespace {

// Dynamic property holding the hidden state on the pane itself; before it is first set it reads as
// false, so a new pane counts as showing its pointer.
const char* const HiddenProperty = "mrzaPointerHidden";

} // namespace

void WMSize(TCustomEditor* Editor) {
    TCustomEditor& e = *Editor;
    e.FUsualWidth = e.FClientWidth;
    e.FCursorVertLineLength = e.FClientHeight - e.FScaleY;
    CalcDrawRect(Editor);
    e.FDoPaint = e.FErase = e.FSizeChanged = true;
    e.FHorzScrolled = false;
    // Before the initial scroll setup a resize only updates the sizes and leaves the repaint flags
    // set.
    if (!e.FDidSetInitScrollInfo) return;
    if (e.FHScrollEnd && e.FVScrollEnd) {
        SetHScroll(Editor);
        SetVScroll(Editor);
    }
    CalcMarginXA(Editor);
    CalcMarginYA(Editor);
}

void WMSetFocus(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    const bool alone = Editor->FEditorType == 0;
    ShowCursor(Editor);
    // With painting off only the two focus flags are recorded; the caret, the notifications and
    // the other panes' flags stay as they are.
    if (!c.C_CanPaint) {
        c.C_IsFocused = true;
        Editor->FFocused = true;
        return;
    }
    if (alone) {
        Editor->FPreHorzFocused = Editor->FPreVertFocused = false;
        Editor->FFocused = true;
    } else {
        Editor->FPreHorzFocused = Editor->FPreVertFocused = false;
        // Cleared on the panes first and set on this one after, so that one pane ends up focused.
        ForEachPane(Editor, [](TCustomEditor* p) { p->FFocused = false; });
        Editor->FFocused = true;
    }
    c.C_IsFocused = true;
    if (alone) Editor->InsertModeChanged(c.C_InsertKey);
    Editor->UndoChanged();
    Editor->SetActiveEditor();
    ShowCaretFromChar(Editor, -1);
    Editor->CaretPosChanged();
}

void WMKillFocus(TCustomEditor* Editor, QWidget* NewFocus) {
    TCommonData& c = *Editor->FCommon;
    ShowCursor(Editor);
    Editor->SetCurLineToStrMass();
    if (c.C_CanPaint) {
        SetCurIndex(Editor);
        Editor->ShowSystemCaret(false);
    }
    c.C_IsFocused = false;
    if (Editor->FEditorType == 0) {
        Editor->FFocused = false;
        return;
    }
    // A null NewFocus matches no pane, so the whole control loses focus. If a sibling takes over,
    // C_IsFocused is raised again and the FFocused flags are left for that pane's WMSetFocus to
    // move.
    bool stays = false;
    ForEachPane(Editor, [&](TCustomEditor* p) {
        if (p != Editor && p == NewFocus) stays = true;
    });
    if (stays)
        c.C_IsFocused = true;
    else
        ForEachPane(Editor, [](TCustomEditor* p) { p->FFocused = false; });
}

void ShowCursor(TCustomEditor* Editor) {
    const QPoint p = Editor->mapFromGlobal(QCursor::pos());
    const bool text = p.x() >= Editor->FMarginX && p.x() < Editor->FClientWidth &&
                      p.y() >= Editor->FMarginY && p.y() < Editor->FClientHeight;
    const Qt::CursorShape shape = text ? Qt::IBeamCursor : Qt::ArrowCursor;
    Editor->setProperty(HiddenProperty, false);
    // After HideCursor the shape is blank, which differs from both choices, so the pointer
    // reappears.
    if (Editor->cursor().shape() != shape) Editor->setCursor(shape);
}

void HideCursor(TCustomEditor* Editor) {
    if (Editor->FCommon->C_CursorOption.Contains(coAlwaysShow)) {
        ShowCursor(Editor);
        return;
    }
    if (IsCursorHidden(Editor)) return;
    QWidget* control = Editor->GetParentEditor();
    const QPoint global = QCursor::pos();
    if (!control->rect().contains(control->mapFromGlobal(global))) return;
    // A window of the program standing over the pane keeps its pointer.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != control->window() && (w->windowFlags() & Qt::WindowStaysOnTopHint) &&
            w->frameGeometry().contains(global))
            return;
    Editor->setProperty(HiddenProperty, true);
    Editor->setCursor(Qt::BlankCursor);
}

bool IsCursorHidden(const TCustomEditor* Editor) {
    return Editor->property(HiddenProperty).toBool();
}

QPoint ImeCompositionPos(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    const int64_t rowY = c.C_DoQuickWordWrap ? QWW_GetPosY(Editor, Editor->FCurQuickWordWrapLine)
                                             : GetPosY(Editor, c.C_CurCharY);
    return QPoint(Editor->FCurrentX, int32_t(rowY) + c.C_CharVertPosA);
}

QRect ImeCompositionArea(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    const QPoint at = ImeCompositionPos(Editor);
    int32_t right = Editor->FClientWidth;
    // Only text that is wrapped (stored, or quick wrap in force) bounds the composition at the wrap
    // width; choosing the quick kind alone wraps nothing.
    if (c.C_WordWrap || c.C_DoQuickWordWrap) {
        // With the wrap line at 500 and a client width of 800, a caret at 300 gets the bound 500;
        // one at 520 is already past the line and gets 500 + 200 = 700.
        const int32_t g = Editor->GetWordWrapLengthLinePos();
        right = at.x() < g ? std::min(g, Editor->FClientWidth)
                           : std::min(g + Editor->FClientWidth / 4, Editor->FClientWidth);
    }
    // QRect's corner points are inclusive, hence the - 1.
    return QRect(QPoint(Editor->FMarginX, at.y()), QPoint(right - 1, Editor->FClientHeight - 1));
}

QString ImeOverLimitMessage() {
    return OverLimitMessage() +
           QStringLiteral("\r\n\r\nただいま、Imeが起動しています。\r\n"
                          "Imeの起動中は方向キーが効きません。\r\nImeを終了するには\r\n"
                          "このメッセージボックスを閉じた後、\r\n[Enter]キーを押し下げます。");
}
