/*
 * Lets the user act on several running instances at once: arrange, minimize, maximize, restore,
 * quit or notify them. Such a command reads the instance handles from the registry, has the user
 * tick some in the form kept in FSelectAppForm, and posts messages to them. DoSetToApp and
 * AppSelectNum read that form, so it must not be released before the choice has been used.
 * AppArrangePlan computes rectangles without touching a window, and AppArrange carries the plan
 * out. Minimizing or quitting this instance itself waits until the others have their messages.
 * Switching to the next or previous instance, the window-place list and the temporary maximum
 * window are handled here too.
 */
#include "EditorMainF_Instances.h"

#include "ArrangeWindowF.h"
#include "documents/ChildEditorF.h"
#include "EditorMainF.h"
#include "EditorMainF_Arrange.h"
#include "Mireza_AppMessages.h"
#include "Regis_Dlgs.h"
#include "SelectAppF.h"
#include "WindowPlaceF.h"

#include "foundation/M_MenuCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

#include "InstanceChannel.h"

#include <algorithm>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

// The plan follows the order of Handles, not the order of ticking. An empty plan means that none
// of Handles is ticked, and then nothing is minimized either.
std::vector<TAppPlacement> AppArrangePlan(TAppArrangeStyle Style, const QList<quint64>& Handles,
                                          const QList<quint64>& Ticked, quint64 Own, const QRect& Area,
                                          int32_t Caption, int32_t Frame, int32_t Num) {
    std::vector<TAppPlacement> plan;
    // Only ticked handles that are also in Handles are counted, so a stale tick takes no space.
    // Past the return below n is at least 1, which the divisions and the clamp bounds rely on.
    int32_t n = 0;
    for (quint64 h : Handles)
        if (Ticked.contains(h)) ++n;
    if (n == 0) return plan;
    const int32_t L = Area.left(), T = Area.top(), W = Area.width(), H = Area.height();
    // This instance gets a kind of its own, because the caller puts off minimizing itself until
    // the other entries are done.
    const auto notTicked = [&](quint64 h) {
        plan.push_back({h == Own ? TAppPlacement::SelfMinimize : TAppPlacement::Minimize, h, {}});
    };
    // In this style the own window is placed even when it is not ticked, and it comes last in the
    // plan. The others are placed on the same rectangle if ticked and minimized if not.
    if (Style == aasSameSizePos) {
        for (quint64 h : Handles) {
            if (h == Own) continue;
            if (Ticked.contains(h))
                plan.push_back({TAppPlacement::Place, h, Area});
            else
                plan.push_back({TAppPlacement::Minimize, h, {}});
        }
        plan.push_back({TAppPlacement::Place, Own, Area});
        return plan;
    }
    // This comparison relies on cascade, vertical and horizontal being the lowest values of the
    // enum. In these styles each window is the one before it, shifted by sx and sy.
    if (Style <= aasHorz) {
        int32_t sx = 0, sy = 0, w = W, h = H;
        if (Style == aasCascade) {
            sx = Caption;
            sy = Caption + Frame;
            // The width is three quarters of the area unless the steps need more room. With W 1000
            // and sx 30, three windows get min(940, 750) = 750. Ten get min(730, 750) = 730, and
            // the tenth, which starts at 270, ends exactly at the area's right edge.
            w = std::min(W - (n - 1) * sx, W * 3 / 4);
            h = std::min(H - (n - 1) * sy, H * 3 / 4);
        } else if (Style == aasVert) {
            // The step equals the height, so the windows touch without overlapping. H 1000 with
            // three windows gives 333 each, and the odd pixel stays free at the bottom.
            sy = h = H / n;
        } else {
            sx = w = W / n;
        }
        // k advances for ticked handles only, so an unticked one leaves no gap in the row of
        // windows.
        int32_t k = 0;
        for (quint64 handle : Handles) {
            if (!Ticked.contains(handle)) {
                notTicked(handle);
                continue;
            }
            plan.push_back({TAppPlacement::Place, handle, QRect(L + k * sx, T + k * sy, w, h)});
            ++k;
        }
        return plan;
    }
    int32_t rows = 1, cols = 1;
    bool byRow = true;
    switch (Style) {
    case aasTileH: {
        const TGridShape g = WideGridShape(n);
        rows = g.Rows;
        cols = g.Cols;
        break;
    }
    case aasTileV: {
        // The wide shape is turned on its side: rows and columns are exchanged, and the cells are
        // filled column by column.
        const TGridShape g = WideGridShape(n);
        rows = g.Cols;
        cols = g.Rows;
        byRow = false;
        break;
    }
    case aasTile_HN:
        // The requested number is held between 1 and n, and the rows are rounded up. Five windows
        // with Num 2 make 2 columns and 5 / 2 + 1 = 3 rows; Num 9 is cut to 5 columns in one row.
        cols = std::clamp(Num, 1, n);
        rows = n / cols + (n % cols > 0 ? 1 : 0);
        break;
    default:  // aasTile_VN
        rows = std::clamp(Num, 1, n);
        cols = n / rows + (n % rows > 0 ? 1 : 0);
        byRow = false;
        break;
    }
    const int32_t cw = W / cols, ch = H / rows;
    int32_t cell = 0;
    for (quint64 handle : Handles) {
        if (!Ticked.contains(handle)) {
            notTicked(handle);
            continue;
        }
        if (cell >= rows * cols) continue;  // no cell left: it keeps its place
        // With 2 rows and 3 columns, cell 3 is row 1, column 0 when filled by rows, and row 1,
        // column 1 when filled by columns.
        const int32_t r = byRow ? cell / cols : cell % rows, c = byRow ? cell % cols : cell / rows;
        plan.push_back({TAppPlacement::Place, handle, QRect(L + c * cw, T + r * ch, cw, ch)});
        ++cell;
    }
    return plan;
}

namespace {

TSelectAppForm* SelectForm(QObject* Form) {
    return qobject_cast<TSelectAppForm*>(Form);
}

} // namespace

// Runs the selection dialog modally and returns whether it was confirmed. The form stays in
// FSelectAppForm afterwards, even when cancelled, because the caller still queries it; the caller
// has to finish with ReleaseSelectAppForm. A form left from an earlier command is released first.
bool TEditorMainForm::ShowSelectAppForm(const QString& ACaption, uint8_t ANumInput) {
    ReleaseSelectAppForm();
    auto* form = new TSelectAppForm(this);
    FSelectAppForm = form;
    // ANumInput 0 asks for no number, 1 for the number of windows across and 2 for the number
    // down.
    form->DoInputNum = ANumInput != 0;
    form->NumStaticText->setText(ANumInput == 2 ? QStringLiteral("縦の数") : QStringLiteral("横の数"));
    form->TempCaption = ACaption;
    form->setWindowTitle(GetCaption(ACaption));
    form->DialogParent = this;
    form->exec();
    if (form->SelectAppResult) form->Execute();
    return form->SelectAppResult;
}

bool TEditorMainForm::DoSetToApp(quint64 AHandle) const {
    const TSelectAppForm* form = SelectForm(FSelectAppForm);
    // Without a form nothing counts as ticked, so this has to be asked before the form is
    // released.
    return form && AHandle != 0 && form->AppHands.contains(AHandle);
}

int32_t TEditorMainForm::AppSelectNum() const {
    const TSelectAppForm* form = SelectForm(FSelectAppForm);
    return form ? form->NumResult : 1;
}

void TEditorMainForm::ReleaseSelectAppForm() {
    // deleteLater leaves the destruction to the event loop, while the pointer is cleared at once.
    // From then on DoSetToApp answers false and AppSelectNum 1, and a repeated call does nothing.
    if (FSelectAppForm) FSelectAppForm->deleteLater();
    FSelectAppForm = nullptr;
}

void TEditorMainForm::PassToOtherApps(const QString& ACaption, uint32_t AMsg) {
    const QList<quint64> handles = RegisRead_AppHandles();
    if (handles.size() <= 1) return;
    struct TRelease {
        TEditorMainForm* main;
        ~TRelease() { main->ReleaseSelectAppForm(); }
    } release{this};
    if (!ShowSelectAppForm(ACaption, 0)) return;
    const quint64 own = OwnAppHandle();
    // The handles were read before the dialog, and an instance may have ended while it was open,
    // so each one is tested again right before the post.
    for (quint64 h : handles)
        if (h != own && DoSetToApp(h) && WindowExists(h)) Post_Msg(h, AMsg, 0);
}

void TEditorMainForm::SetShortCutKey_OtherApp() {
    ReportErrors("EditorMainF", "SetShortCutKey_OtherApp", this,
                 [&] { PassToOtherApps(QStringLiteral("ショートカットキーの設定"), UM_ShortCutChanged); });
}

void TEditorMainForm::SetToolBar_OtherApp() {
    ReportErrors("EditorMainF", "SetToolBar_OtherApp", this,
                 [&] { PassToOtherApps(QStringLiteral("ツールバーボタンの設定"), UM_ToolBarChanged); });
}

QRect TEditorMainForm::SetArrangeSize() {
    QRect area;
    GetScreenClientRect(area);
    TArrangeWindowForm form(this);
    form.SetType = 0;
    form.exec();
    // Cancelling this dialog does not cancel the arrangement: the screen's client area is used
    // instead.
    if (form.ArrangeWindowResult) area = form.ArrangeRectResult;
    return area;
}

void TEditorMainForm::DoSendArrangeInfo(quint64 AHandle, int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
    if (!WindowExists(AHandle)) return;
    // The message carries no rectangle, so the registry entry has to be written before the post
    // for the receiver to find it.
    RegisWrite_App_ArrangePosSize(AHandle, ALeft, ATop, AWidth, AHeight);
    Post_Msg(AHandle, UM_AppArrangePosSize, 0);
}

void TEditorMainForm::DoMinimize(quint64 AHandle) {
    if (WindowExists(AHandle)) Post_Msg(AHandle, UM_AppMinimize, 0);
}

void TEditorMainForm::AppArrange(uint8_t AStyle) {
    static const char* const kCaptions[] = {"重ねて並べる",           "上下に並べる",           "左右に並べる",
                                            "横長に格子状に並べる",   "縦長に格子状に並べる",   "横の数を指定して並べる",
                                            "縦の数を指定して並べる", "同じサイズで重ねる"};
    // AStyle indexes kCaptions, so a number past the last style is refused first. The captions
    // have to keep the order of the enum.
    if (AStyle > aasSameSizePos) return;
    const auto style = TAppArrangeStyle(AStyle);
    ReportErrors("EditorMainF", "AppArrange", this, [&] {
        // The member is shared with AppWinChange; a true left from an earlier command would
        // minimize this window at the end.
        SelfMinimize = false;
        struct TEnd {
            TEditorMainForm* main;
            // This runs on the early returns too, so neither the form nor the stored arrange
            // rectangles outlive the command.
            ~TEnd() {
                main->ReleaseSelectAppForm();
                RegisDelete_App_ArrangePosSize();
            }
        } end{this};
        const QList<quint64> handles = RegisRead_AppHandles();
        const uint8_t numInput = style == aasTile_HN ? 1 : style == aasTile_VN ? 2 : 0;
        if (handles.size() <= 1 || !ShowSelectAppForm(QString::fromUtf8(kCaptions[AStyle]), numInput)) return;
        QList<quint64> ticked;
        for (quint64 h : handles)
            if (DoSetToApp(h)) ticked.append(h);
        if (ticked.isEmpty()) return;
        // The same-size style copies the present rectangle of this window. The other styles ask
        // for an area, and only once something has been ticked.
        const QRect area = style == aasSameSizePos ? GetWindowRect(this) : SetArrangeSize();
        const TArrangeMetrics m = ArrangeMetrics(this);
        const quint64 own = OwnAppHandle();
        for (const TAppPlacement& p : AppArrangePlan(style, handles, ticked, own, area, m.Caption, m.SizeFrame,
                                                     AppSelectNum())) {
            if (p.Kind == TAppPlacement::Place)
                DoSendArrangeInfo(p.Handle, p.Bounds.left(), p.Bounds.top(), p.Bounds.width(), p.Bounds.height());
            else if (p.Kind == TAppPlacement::Minimize)
                DoMinimize(p.Handle);
            else
                SelfMinimize = true;
        }
        // The stepped styles bring the arranged windows to the front.
        if (style <= aasHorz)
            for (quint64 h : ticked)
                if (h != own) RegisForegroundWindow(h);
    });
    // This comes after the lambda, when the plan has been carried out and the guard has released
    // the form.
    if (SelfMinimize) DoMinimize(OwnAppHandle());
}

void TEditorMainForm::AppArrangeCascadeItemClick() { AppArrange(aasCascade); }
void TEditorMainForm::AppArrangeVertItemClick() { AppArrange(aasVert); }
void TEditorMainForm::AppArrangeHorzItemClick() { AppArrange(aasHorz); }
void TEditorMainForm::AppArrangeTileHItemClick() { AppArrange(aasTileH); }
void TEditorMainForm::AppArrangeTileVItemClick() { AppArrange(aasTileV); }
void TEditorMainForm::AppArrangeTile_HNItemClick() { AppArrange(aasTile_HN); }
void TEditorMainForm::AppArrangeTile_VNItemClick() { AppArrange(aasTile_VN); }
void TEditorMainForm::AppSameSizePosItemClick() { AppArrange(aasSameSizePos); }

// ---- Quitting, next and previous, window states

int32_t AppNextPrevNumber(const QList<int32_t>& Numbers, int32_t Own, bool Next,
                          const std::function<bool(int32_t)>& Minimized) {
    // 0 means that there is no instance to go to. With the ascending numbers 1, 2, 3, 4 and Own 3,
    // Next gives 4; if 4 is minimized, the search wraps and gives 1. Previous from 1 walks the
    // reversed list, finds nothing lower and wraps to 4.
    if (Numbers.size() < 2) return 0;
    QList<int32_t> order = Numbers;
    if (!Next) std::reverse(order.begin(), order.end());
    const auto beyond = [Next, Own](int32_t n) { return Next ? n > Own : n < Own; };
    for (int32_t n : order)
        if (beyond(n) && !Minimized(n)) return n;
    // The wrap starts again at the front of the walking order and stops at Own, so in a sorted
    // list the numbers already tried are not asked twice.
    for (int32_t n : order) {
        if (n == Own) break;
        if (!Minimized(n)) return n;
    }
    return 0;
}

bool AppWindowMinimized(quint64 Handle) {
    // This instance reads the state from its own window; another one is asked by a request that
    // has to bring an answer. A window that is gone or does not answer counts as not minimized.
    if (Handle == OwnAppHandle()) {
        const TEditorMainForm* main = EditorMainForm();
        return main && main->isMinimized();
    }
    if (!WindowExists(Handle)) return false;
    int64_t answer = 0;
    return Post_Msg(Handle, plat::WindowStateRequest, 0, &answer) && answer != 0;
}

namespace {

// The instance numbers in the registry's order of the number table.
QList<int32_t> AppNumbers() {
    QList<int32_t> numbers;
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(MirezaRegis().WorkPath + QStringLiteral("App_Num_Hnd\\"), false)) return numbers;
    for (const QString& name : reg->GetValueNames()) {
        bool ok = false;
        const int32_t n = name.toInt(&ok);
        // Value names that are not whole numbers are passed over.
        if (ok) numbers.append(n);
    }
    return numbers;
}

} // namespace

void TEditorMainForm::AppQuitItemClick() {
    ReportErrors("EditorMainF", "AppQuitItemClick", this, [&] {
        // The CloseApps entry holds this instance's handle while the command runs, and the
        // destructor sets it back to 0 however the command ends.
        struct TSlot {
            TSlot() { RegisWrite_CloseApps(OwnAppHandle()); }
            ~TSlot() { RegisWrite_CloseApps(0); }
        } slot;
        if (GetAppCount() == 1)
            AppQuit();
        else
            AppQuit_Plural();
    });
}

void TEditorMainForm::AppQuit_Plural() {
    const QList<quint64> handles = RegisRead_AppHandles();
    // Quitting this instance is only noted in the loop. It happens after the block, when the other
    // instances have their messages and the guard has released the form.
    bool quitSelf = false;
    {
        struct TRelease {
            TEditorMainForm* main;
            ~TRelease() { main->ReleaseSelectAppForm(); }
        } release{this};
        if (handles.size() <= 1 || !ShowSelectAppForm(QStringLiteral("終了"), 0)) return;
        const quint64 own = OwnAppHandle();
        for (quint64 h : handles) {
            if (!DoSetToApp(h)) continue;
            if (h == own)
                quitSelf = true;
            else if (WindowExists(h))
                Post_Msg(h, UM_AppQuit, 0);
        }
    }
    if (quitSelf) AppQuit();
}

void TEditorMainForm::AppNext() {
    ReportErrors("EditorMainF", "AppNext", this, [&] {
        if (GetAppCount() == 1 || GetAppNumberMax() == 1) return;
        // Numbers are turned into handles one by one as the search tests them, so instances beyond
        // the first match are not asked for their state. A result of 0 leaves the foreground as it
        // is.
        const int32_t n = AppNextPrevNumber(AppNumbers(), MirezaDatas().AppNumber, true,
                                            [](int32_t k) { return AppWindowMinimized(RegisRead_AppHandle(k)); });
        if (n) RegisForegroundWindow(RegisRead_AppHandle(n));
    });
}

void TEditorMainForm::AppPrev() {
    ReportErrors("EditorMainF", "AppPrev", this, [&] {
        if (GetAppCount() == 1 || GetAppNumberMax() == 1) return;
        const int32_t n = AppNextPrevNumber(AppNumbers(), MirezaDatas().AppNumber, false,
                                            [](int32_t k) { return AppWindowMinimized(RegisRead_AppHandle(k)); });
        if (n) RegisForegroundWindow(RegisRead_AppHandle(n));
    });
}

void TEditorMainForm::AppNextItemClick() { AppNext(); }
void TEditorMainForm::AppPrevItemClick() { AppPrev(); }

void TEditorMainForm::AppWinChange(const QString& ACaption, uint32_t AMsg) {
    ReportErrors("EditorMainF", "AppWinChange", this, [&] {
        SelfMinimize = false;
        struct TRelease {
            TEditorMainForm* main;
            ~TRelease() { main->ReleaseSelectAppForm(); }
        } release{this};
        const QList<quint64> handles = RegisRead_AppHandles();
        if (handles.size() <= 1 || !ShowSelectAppForm(ACaption, 0)) return;
        const quint64 own = OwnAppHandle();
        QList<quint64> chosen;
        for (quint64 h : handles) {
            if (!DoSetToApp(h)) continue;
            chosen.append(h);
            // Minimizing this instance is put off to the end, whereas maximizing and restoring are
            // posted to it as to the others.
            if (AMsg == UM_AppMinimize && h == own)
                SelfMinimize = true;
            else if (WindowExists(h))
                Post_Msg(h, AMsg, 0);
        }
        for (quint64 h : chosen)
            if (h != own) RegisForegroundWindow(h);
        // This window is brought forward last, ticked or not, so that it follows the chosen ones.
        RegisForegroundWindow(own);
    });
    if (AMsg == UM_AppMinimize && SelfMinimize) DoMinimize(OwnAppHandle());
}

void TEditorMainForm::AppMaximizeItemClick() { AppWinChange(QStringLiteral("最大化"), UM_AppMaximize); }
void TEditorMainForm::AppMinimizeItemClick() { AppWinChange(QStringLiteral("最小化"), UM_AppMinimize); }
void TEditorMainForm::AppRestoreItemClick() { AppWinChange(QStringLiteral("元に戻す"), UM_AppRestore); }

// ---- The window-place list and the temporary maximum window

void TEditorMainForm::WindowPlaceItemClick() { WindowPlace_Do(wpsMain); }
void TEditorMainForm::DSL_WindowPlaceItemClick() { WindowPlace_Do(wpsDSL); }

void TEditorMainForm::WindowPlace_Do(uint8_t AShowType) {
    ReportErrors("EditorMainF", "WindowPlace_Do", this, [&] {
        TWindowPlaceDatas& d = WindowPlaceDatas();
        d.StandardForm = nullptr;
        d.WindowPlaceShowType = TWindowPlaceShowType(AShowType);
        // A window on show is closed and built anew after a pause, while one that exists but is
        // hidden is used again. The show type is set before this, so it is in place when a new
        // form is created.
        if (d.WindowPlaceForm && d.WindowPlaceForm->isVisible()) {
            d.WindowPlaceForm->close();
            d.WindowPlaceForm = nullptr;
            Delay(500);
        }
        if (!d.WindowPlaceForm) d.WindowPlaceForm = new TWindowPlaceForm(this);
        d.WindowPlaceForm->DialogParent = this;
        d.WindowPlaceForm->show();
        d.WindowPlaceForm->raise();
    });
}

// The leading :: picks the free function of the same name; without it this method would call
// itself without end.
void TEditorMainForm::RegisRead_UseTempMaxWindow() { ::RegisRead_UseTempMaxWindow(); }

// The message carries no values, so callers store the changed setting in the registry before they
// call this.
void TEditorMainForm::ChangeMaximize() { Post_Msg_Apps(UM_TempMaxWindowChanged); }

void TEditorMainForm::SetUseTempMaxWindowItemClick() {
    ReportErrors("EditorMainF", "SetUseTempMaxWindowItemClick", this, [&] {
        if (IsDialogBoxOpening(QStringLiteral("TempMaxWindow"), QStringLiteral("[一時的な最大化]"))) return;
        bool confirmed = false;
        QRect r;
        {
            // The dialog lives only in this block; its result is copied out before it is
            // destroyed.
            TArrangeWindowForm form(this);
            form.SetType = 1;
            form.TempCaption = QStringLiteral("一時的な最大化の設定");
            form.exec();
            confirmed = form.ArrangeWindowResult;
            r = form.ArrangeRectResult;
        }
        if (!confirmed) return;
        TEdgeRect& e = ShellDatas().UseTempMaxWindow;
        e.Left = r.left();
        e.Top = r.top();
        // Right and Bottom are exclusive edges: left 100 and width 800 give 900, where
        // QRect::right() would give 899.
        e.Right = r.left() + r.width();
        e.Bottom = r.top() + r.height();
        RegisWrite_UseTempMaxWindow_Rect();
        ChangeMaximize();
    });
}

bool TEditorMainForm::DoUseTempMaxWindowExec() {
    // This is a reference into ShellDatas, so the flip below changes the shared setting at once.
    // The order is flip, store, then notify; a refusal returns false with nothing changed.
    bool& use = ShellDatas().DoUseTempMaxWindow;
    if (Msg_DoCheck_MenuItem(QStringLiteral("一時的な最大化を使う(&R)"), use, this) != mrYes) return false;
    use = !use;
    RegisWrite_UseTempMaxWindow_DoUse();
    ChangeMaximize();
    return true;
}

void TEditorMainForm::DoUseTempMaxWindowItemClick() {
    ReportErrors("EditorMainF", "DoUseTempMaxWindowItemClick", this, [&] {
        // The result is not used: the toolbar is refreshed after a refusal as well.
        DoUseTempMaxWindowExec();
        // The toolbar follows the menu on show: the active document's, else the window's own.
        if (TChildEditorForm* child = ActiveChildForm())
            child->SetToolBarToChildEditorMenu();
        else
            SetToolBtnToMainEditorMenu();
    });
}

void TEditorMainForm::AppItemClick() {
    if (QAction* a = findChild<QAction*>(QStringLiteral("DoUseTempMaxWindowItem")))
        SetMenuItem_Check(a, ShellDatas().DoUseTempMaxWindow, QStringLiteral("一時的な最大化を使う(&R)"));
}

// The check mark is set each time the menu opens, so it follows changes made in other ways. If the
// menu bar holds no AppItem yet, nothing is connected, so the menus have to be built before this
// call.
void TEditorMainForm::BindAppMenu() {
    if (QMenu* app = menuBar()->findChild<QMenu*>(QStringLiteral("AppItem")))
        connect(app, &QMenu::aboutToShow, this, [this] { AppItemClick(); });
}
