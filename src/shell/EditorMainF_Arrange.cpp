/*
 * Lays out, minimises and restores the child editor windows inside the main form's MDI area. A
 * menu click passes through one guarded runner, then a layout method measures the area, counts the
 * windows to place, derives a cell size and walks the tab positions, giving each eligible window
 * its bounds. FIncludeMinWins decides whether minimised windows join the layout or are lined up
 * along the bottom instead. The form's size and count fields carry results between steps, so a
 * layout must call CalcMDISize and GetArrangeCount before it works out cell sizes.
 */
#include "EditorMainF_Arrange.h"

#include "EditorMainF.h"
#include "Mireza_Datas.h"

#include "documents/ChildEditorF.h"
#include "foundation/M_MenuCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Utils.h"

#include <algorithm>
#include <QAction>
#include <QMdiArea>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QStyle>

#include <cmath>

int32_t RoundHalfEven(double X) {
    return int32_t(std::nearbyint(X));  // the default rounding mode takes halves to even
}

TGridShape WideGridShape(int32_t N) {
    TGridShape g;
    if (N <= 0) return g;
    g.Rows = std::max(1, RoundHalfEven(std::sqrt(double(N))));
    g.Cols = std::max(1, RoundHalfEven(double(N) / g.Rows + 0.4));
    return g;
}

// Takes the sizes from the style in use on Window, so layouts follow the current look. Without a
// window the struct keeps its default values.
TArrangeMetrics ArrangeMetrics(const QWidget* Window) {
    const QStyle* style = Window ? Window->style() : nullptr;
    TArrangeMetrics m;
    if (!style) return m;
    m.Caption = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, Window);
    m.SizeFrame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, Window);
    m.DlgFrame = m.SizeFrame;
    m.Edge = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Window);
    m.ScrollArrow = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Window);
    return m;
}

namespace {

// Repaints, then runs Body marked busy unless the instance is busy; failures are reported under Name.
template <typename Body>
void RunArrangeCommand(TEditorMainForm* Main, const char* Name, Body&& body) {
    Main->repaint();
    if (IsAppWorking()) return;
    // The destructor clears the flag on every way out of the function, including an exception, so
    // a failed command cannot leave the application marked busy.
    struct TBusy {
        TBusy() { MirezaDatas().AppWorking = true; }
        ~TBusy() { MirezaDatas().AppWorking = false; }
    } busy;
    ReportErrors("EditorMainF", Name, Main, std::forward<Body>(body));
}

QMdiSubWindow* SubOf(const TChildEditorForm* F) {
    return F ? F->SubWindow() : nullptr;
}

// The window of tab position I, when it has an editor control.
TChildEditorForm* EditorWindowAt(const TEditorMainForm& Main, int32_t I) {
    // Callers loop up to WindowCount(), a separate counter from the tab list, so the index is
    // checked against the list itself.
    if (I < 0 || I >= Main.FWindowTabStr.size()) return nullptr;
    TChildEditorForm* f = Main.GetChildFormFrom(Main.FWindowTabStr[I]);
    return f && f->ChildEditor && SubOf(f) ? f : nullptr;
}

// F must come from EditorWindowAt or be null, because its subwindow is used without a check.
bool Eligible(const TEditorMainForm& Main, const TChildEditorForm* F) {
    return F && (Main.FIncludeMinWins || !SubOf(F)->isMinimized());
}

// Normal state, then the bounds; the window counts the two size messages this gives.
void SetBounds(TChildEditorForm* F, int32_t L, int32_t T, int32_t W, int32_t H) {
    QMdiSubWindow* sub = SubOf(F);
    // Set before the state and geometry calls, since those can deliver size events at once.
    F->SizeChangeCount = 2;
    // This is also where minimised windows are reopened when a layout includes them.
    if (sub->isMinimized() || sub->isMaximized()) sub->showNormal();
    sub->setGeometry(L, T, std::max(W, 0), std::max(H, 0));
}

int32_t WindowCount() {
    return MirezaDatas().UseMDIChildCount;
}

} // namespace

void TEditorMainForm::ArrangeCascadeItemClick() { RunArrangeCommand(this, "ArrangeCascadeItemClick", [this] { ArrangeCascade(); }); }
void TEditorMainForm::ArrangeVertItemClick() { RunArrangeCommand(this, "ArrangeVertItemClick", [this] { ArrangeVert(); }); }
void TEditorMainForm::ArrangeHorzItemClick() { RunArrangeCommand(this, "ArrangeHorzItemClick", [this] { ArrangeHorz(); }); }
void TEditorMainForm::ArrangeTileHItemClick() { RunArrangeCommand(this, "ArrangeTileHItemClick", [this] { ArrangeTileH(); }); }
void TEditorMainForm::ArrangeTileVItemClick() { RunArrangeCommand(this, "ArrangeTileVItemClick", [this] { ArrangeTileV(); }); }
void TEditorMainForm::WindowMinimizeItemClick() { RunArrangeCommand(this, "WindowMinimizeItemClick", [this] { MinimizeAll(); }); }
void TEditorMainForm::RestoreMinWinItemClick() {
    RunArrangeCommand(this, "RestoreMinWinItemClick", [this] { RestoreMinimizedWindows(); });
}
void TEditorMainForm::CurrentWindowMaxSizeItemClick() {
    RunArrangeCommand(this, "CurrentWindowMaxSizeItemClick", [this] { CurrentWindowMaximize(); });
}
void TEditorMainForm::AllWindowMaxSizeItemClick() {
    RunArrangeCommand(this, "AllWindowMaxSizeItemClick", [this] { SetWindowMaxSize(); });
}

// Measures the viewport, the inner part left after frame and scroll bars; used to place minimised
// windows.
void TEditorMainForm::CalcMDIClientSize() {
    if (!MDIClient) return;
    FWidth = MDIClient->viewport()->width();
    FHeight = MDIClient->viewport()->height();
}

// Measures the whole MDI widget, so the result does not change when scroll bars appear. Layouts
// take their cell sizes from these fields.
void TEditorMainForm::CalcMDISize() {
    if (!MDIClient) return;
    FWidth0 = MDIClient->width();
    FHeight0 = MDIClient->height();
}

int32_t TEditorMainForm::GetArrangeHeight() {
    return FHeight0;
}

// Without FIncludeMinWins this does more than count: it also moves the minimised windows into
// their rows. The floor of 1 keeps callers from dividing by zero when every window is minimised.
int32_t TEditorMainForm::GetArrangeCount(int32_t Count) {
    if (FIncludeMinWins) return Count;
    ArrangeMinimize();
    FNormalCount = std::max(FNormalCount, 1);
    return FNormalCount;
}

// Fills rows of minimised windows from the bottom left upwards and counts the others, maximised
// ones included, in FNormalCount. FUsualHeight ends as the top edge of the highest row.
void TEditorMainForm::ArrangeMinimize() {
    CalcMDIClientSize();
    FNormalCount = 0;
    FUsualHeight = FHeight;
    int32_t column = 0, w = 0, h = 0;
    bool firstMinimised = true, firstMaximised = true;
    const int32_t count = WindowCount();
    for (int32_t i = 0; i < count; ++i) {
        TChildEditorForm* f = EditorWindowAt(*this, i);
        if (!f) continue;
        QMdiSubWindow* sub = SubOf(f);
        if (sub->isMinimized()) {
            // The first minimised window sets the cell size for all of them and opens the bottom
            // row.
            if (firstMinimised) {
                firstMinimised = false;
                w = sub->frameGeometry().width();
                h = sub->frameGeometry().height();
                FUsualHeight -= h;
            }
            sub->setGeometry(column * w, FUsualHeight, w, h);
            ++column;
            // Starts a new row above when another cell would not fit. With FWidth 500 and w 160,
            // cells go at 0, 160 and 320; a fourth would need 640, so the row closes. The test
            // against count avoids opening an empty row when all the windows fit exactly in the
            // first.
            if (column < count && FWidth < (column + 1) * w) {
                FUsualHeight -= h;
                column = 0;
            }
        } else {
            if (firstMaximised && sub->isMaximized()) {
                firstMaximised = false;
                FWidth -= 4;
                FHeight -= 4;
                FUsualHeight = FHeight;
            }
            ++FNormalCount;
        }
    }
}

// Places one window in a left-to-right strip and moves ALeft on for the next. A null form, or one
// without a subwindow, leaves ALeft unchanged, so no gap appears.
void TEditorMainForm::ArrangeHorzB(TChildEditorForm* AForm, int32_t& ALeft, int32_t& AHeight, int32_t& AWidth) {
    if (!AForm || !SubOf(AForm)) return;
    SetBounds(AForm, ALeft, 0, AWidth, AHeight);
    ALeft += AWidth;
}

void TEditorMainForm::ArrangeVertB(TChildEditorForm* AForm, int32_t& ATop, int32_t& AHeight, int32_t& AWidth) {
    if (!AForm || !SubOf(AForm)) return;
    SetBounds(AForm, 0, ATop, AWidth, AHeight);
    ATop += AHeight;
}

void TEditorMainForm::ArrangeCascade() {
    const int32_t count = WindowCount();
    if (count <= 0) return;
    // The active window is restored before counting; were it still minimised, it would be sent to
    // the bottom row and left out of the cascade.
    if (TChildEditorForm* active = ActiveChildForm(); active && active->ChildEditor && SubOf(active))
        if (SubOf(active)->isMaximized() || SubOf(active)->isMinimized()) SubOf(active)->showNormal();
    CalcMDISize();
    // Called only for its effect of lining up minimised windows; a cascade needs no count.
    GetArrangeCount(count);
    const TArrangeMetrics m = ArrangeMetrics(MDIClient);
    const int32_t width = FWidth0 * 2 / 3, height = GetArrangeHeight() * 2 / 3;
    // Each step clears the title bar of the window beneath. With a caption of 24 and a frame of 4,
    // the third window lands at (48, 56).
    const int32_t dx = m.Caption, dy = m.Caption + m.SizeFrame;
    int32_t k = 0;
    for (int32_t i = 0; i < count; ++i) {
        TChildEditorForm* f = EditorWindowAt(*this, i);
        if (!Eligible(*this, f)) continue;
        SetBounds(f, k * dx, k * dy, width, height);
        // Raising in placement order keeps each window above the one before it, leaving the
        // earlier title bars visible.
        SubOf(f)->raise();
        ++k;
    }
}

// Stacks full-width windows from top to bottom, sharing the height equally.
void TEditorMainForm::ArrangeVert() {
    const int32_t count = WindowCount();
    if (count <= 0) return;
    CalcMDISize();
    const int32_t n = GetArrangeCount(count);
    const TArrangeMetrics m = ArrangeMetrics(MDIClient);
    int32_t w = FWidth0 - m.DlgFrame - m.Edge;
    int32_t h = (GetArrangeHeight() - m.DlgFrame - m.Edge) / n;
    int32_t t = 0;
    for (int32_t i = 0; i < count; ++i) {
        TChildEditorForm* f = EditorWindowAt(*this, i);
        if (!Eligible(*this, f)) continue;
        SetBounds(f, 0, t, w, h);
        // A window may refuse to shrink below its minimum height. Its real height then becomes the
        // step for the rest, and the width gives up room for a vertical scroll bar, as the stack
        // may now exceed the area. If 150 was asked and 200 results, the next window starts 200
        // lower and is also asked for 200.
        if (SubOf(f)->height() > h) {
            h = SubOf(f)->height();
            w -= m.ScrollArrow;
            SubOf(f)->resize(w, SubOf(f)->height());
        }
        t += h;
    }
}

// The sideways counterpart of ArrangeVert: full-height columns, where a window wider than asked
// widens the later ones and costs height for a horizontal scroll bar.
void TEditorMainForm::ArrangeHorz() {
    const int32_t count = WindowCount();
    if (count <= 0) return;
    CalcMDISize();
    const int32_t n = GetArrangeCount(count);
    const TArrangeMetrics m = ArrangeMetrics(MDIClient);
    int32_t w = (FWidth0 - m.DlgFrame - m.Edge) / n;
    int32_t h = GetArrangeHeight() - m.DlgFrame - m.Edge;
    int32_t l = 0;
    for (int32_t i = 0; i < count; ++i) {
        TChildEditorForm* f = EditorWindowAt(*this, i);
        if (!Eligible(*this, f)) continue;
        SetBounds(f, l, 0, w, h);
        if (SubOf(f)->width() > w) {
            w = SubOf(f)->width();
            h -= m.ScrollArrow;
            SubOf(f)->resize(SubOf(f)->width(), h);
        }
        l += w;
    }
}

// Fills the grid row by row, from left to right. Five windows give three on the first row and two
// on the second.
void TEditorMainForm::ArrangeTileH() {
    const int32_t count = WindowCount();
    if (count <= 0) return;
    CalcMDISize();
    const TGridShape g = WideGridShape(GetArrangeCount(count));
    const TArrangeMetrics m = ArrangeMetrics(MDIClient);
    const int32_t areaH = GetArrangeHeight() - m.DlgFrame - m.Edge;
    int32_t hc = areaH / g.Rows;
    int32_t wc = (FWidth0 - m.DlgFrame - m.Edge) / g.Cols;
    int32_t x = 0, y = 0, inRow = 0, row = 0;
    for (int32_t i = 0; i < count && row < g.Rows; ++i) {
        TChildEditorForm* f = EditorWindowAt(*this, i);
        if (!Eligible(*this, f)) continue;
        QMdiSubWindow* sub = SubOf(f);
        SetBounds(f, x, y, wc, hc);
        if (sub->width() > wc) {
            // Recomputed from the full area rather than reduced step by step, so several over-wide
            // windows take off the scroll bar allowance only once.
            hc = (areaH - m.ScrollArrow) / g.Rows;
            sub->resize(sub->width(), hc);
            wc = sub->width();
        }
        if (sub->height() > hc) hc = sub->height();
        x += wc;
        if (++inRow == g.Cols) {
            inRow = 0;
            x = 0;
            y += hc;
            ++row;
        }
    }
}

// Uses the same shape turned on its side and fills it column by column: five windows give a column
// of three, then one of two.
void TEditorMainForm::ArrangeTileV() {
    const int32_t count = WindowCount();
    if (count <= 0) return;
    CalcMDISize();
    const TGridShape g = WideGridShape(GetArrangeCount(count));
    const TArrangeMetrics m = ArrangeMetrics(MDIClient);
    const int32_t areaW = FWidth0 - m.DlgFrame - m.Edge;
    // g.Rows columns, g.Cols cells in each.
    int32_t wc = areaW / g.Rows;
    int32_t hc = (GetArrangeHeight() - m.DlgFrame - m.Edge) / g.Cols;
    int32_t x = 0, y = 0, inColumn = 0, column = 0;
    for (int32_t i = 0; i < count && column < g.Rows; ++i) {
        TChildEditorForm* f = EditorWindowAt(*this, i);
        if (!Eligible(*this, f)) continue;
        QMdiSubWindow* sub = SubOf(f);
        SetBounds(f, x, y, wc, hc);
        if (sub->height() > hc) {
            wc = (areaW - m.ScrollArrow) / g.Rows;
            sub->resize(wc, sub->height());
            hc = sub->height();
        }
        if (sub->width() > wc) wc = sub->width();
        y += hc;
        if (++inColumn == g.Cols) {
            inColumn = 0;
            y = 0;
            x += wc;
            ++column;
        }
    }
}

void TEditorMainForm::MinimizeAll() {
    for (TChildEditorForm* f : ChildForms())
        if (f->ChildEditor && SubOf(f)) SubOf(f)->showMinimized();
    // Runs after the loop because it only lines up windows that are already minimised.
    ArrangeMinimize();
}

// Unlike the layouts, this also reopens forms that have no editor control.
void TEditorMainForm::RestoreMinimizedWindows() {
    for (TChildEditorForm* f : ChildForms())
        if (QMdiSubWindow* sub = SubOf(f); sub && sub->isMinimized()) sub->showNormal();
}

void TEditorMainForm::CurrentWindowMaximize() {
    if (TChildEditorForm* active = ActiveChildForm(); active && active->ChildEditor) active->Normalize();
}

void TEditorMainForm::SetWindowMaxSize() {
    AllWindowMaximize();
}

void TEditorMainForm::AllWindowMaximize() {
    for (TChildEditorForm* f : ChildForms())
        if (f->ChildEditor) f->Normalize();
}

bool TEditorMainForm::ChildMaximized() {
    for (TChildEditorForm* f : ChildForms())
        if (QMdiSubWindow* sub = SubOf(f); sub && sub->isMaximized()) return true;
    return false;
}

// Enables the arrange items of the active window's menu only when more than Count windows exist;
// with Count = 1 they need at least two.
void TEditorMainForm::ArrangeChildWindowBtns(int32_t Count) {
    TChildEditorForm* active = ActiveChildForm();
    if (!active || !active->ChildEditor || !active->ChildEditorMenu) return;
    const bool enabled = Count < WindowCount();
    for (const char* name : {"CHI_ArrangeCascadeItem", "CHI_ArrangeHorzItem", "CHI_ArrangeVertItem", "CHI_ArrangeTileHItem",
                             "CHI_ArrangeTileVItem"})
        if (QAction* a = active->ChildMenuItem(QString::fromLatin1(name))) a->setEnabled(enabled);
    active->SetToolBarToChildEditorMenu();
}

// ---- arranging minimised windows too

bool DoIncludeMinWins(TEditorMainForm* Main, QWidget* Owner) {
    const QString caption = QStringLiteral("最小化ｳｨﾝﾄﾞｳもすべて含んで整列(&L)");
    if (Msg_DoCheck_MenuItem(caption, Main->FIncludeMinWins, Owner) != mrYes) return false;
    Main->FIncludeMinWins = !Main->FIncludeMinWins;
    // Several actions can carry this object name, so all of them are updated to show the same
    // state.
    for (QAction* a : Main->menuBar()->findChildren<QAction*>(QStringLiteral("IncludeMinWinsItem"))) {
        a->setCheckable(true);
        SetMenuItem_Check(a, Main->FIncludeMinWins, caption);
    }
    return true;
}

void IncludeMinWinsExec(TEditorMainForm* Main) {
    Main->repaint();
    if (IsAppWorking()) return;
    DoIncludeMinWins(Main, Main);
}
