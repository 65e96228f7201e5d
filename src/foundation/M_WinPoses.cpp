#include "M_WinPoses.h"

#include "Mireza_Datas.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

void GetScreenClientRect(QRect& Rect) {
    QScreen* s = QGuiApplication::primaryScreen();
    Rect = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

QPoint PosOnControl(const QSize& FormSize, const QRect& ControlRect, const QRect& R) {
    const int W = R.width(), H = R.height();
    const int halfW = FormSize.width() / 2, halfH = FormSize.height() / 2;
    if (ControlRect.isEmpty())
        return {R.left() + W / 2 - halfW, R.top() + H / 2 - halfH};
    // Centre of the control, with exclusive right and bottom edges as the rectangles are measured.
    const int cx = (ControlRect.left() + ControlRect.left() + ControlRect.width()) / 2;
    const int cy = (ControlRect.top() + ControlRect.top() + ControlRect.height()) / 2;
    int left, top;
    if (halfW > cx)
        left = R.left();
    else if (cx + halfW < R.left() + W)
        left = cx - halfW;
    else
        left = R.left() + W - FormSize.width();
    if (left < R.left()) left = R.left();
    if (halfH > cy)
        top = R.top();
    else if (cy + halfH < R.top() + H)
        top = cy - halfH;
    else
        top = R.top() + H - FormSize.height();
    if (top < R.top()) top = R.top();
    return {left, top};
}

void SetPosOnControl(QWidget* Form, QWidget* Control) {
    if (!Form) return;
    QWidget* main = MirezaDatas().MainForm;
    if (!Control || Control->width() == 0 || Control->height() == 0 || !Control->isVisible()) Control = main;
    QRect r;
    GetScreenClientRect(r);
    QRect controlRect;
    const bool mainMinimized = main && main->isMinimized();
    if (!mainMinimized && Control && Control->width() != 0 && Control->height() != 0 && Control->isVisible() &&
        !Control->isMinimized())
        controlRect = Control->window() == Control ? Control->frameGeometry()
                                                   : QRect(Control->mapToGlobal(QPoint(0, 0)), Control->size());
    Form->move(PosOnControl(Form->frameGeometry().size(), controlRect, r));
}

QRect GetWindowRect(const QWidget* Window) {
    if (!Window) return {};
    if (Window->isWindow()) return Window->frameGeometry();
    return QRect(Window->mapToGlobal(QPoint(0, 0)), Window->size());
}

namespace {
QRect usableScreen() {
    QRect r;
    GetScreenClientRect(r);
    return r;
}
QRect workArea() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}
}  // namespace

void SetWindowRect(QWidget* Window, const QRect& Rect) {
    if (!Window) return;
    const QRect frame = GetWindowRect(Window);
    const QSize extra = frame.size() - Window->size();  // the window manager's borders
    if (Window->isWindow())
        Window->move(Rect.topLeft());
    else
        Window->move(Window->parentWidget() ? Window->parentWidget()->mapFromGlobal(Rect.topLeft()) : Rect.topLeft());
    Window->resize((Rect.size() - extra).expandedTo(QSize(0, 0)));
}

namespace {
// Sets a window's frame again whenever, in the first seconds after its placement, the window manager
// shows other borders than the window was placed with (it has framed the window, or brought it back
// from maximised). It looks on each move, resize and state change, and a little later in case the
// borders changed without any of them; then it goes.
class TFramedPlacement : public QObject {
  public:
    static constexpr const char* kName = "FramedPlacement";
    TFramedPlacement(QWidget* Window, const QRect& Rect, const QSize& Borders)
        : QObject(Window), window_(Window), rect_(Rect), borders_(Borders) {
        setObjectName(kName);
        Window->installEventFilter(this);
        for (const int ms : {250, 1000}) QTimer::singleShot(ms, this, [this] { check(); });
        QTimer::singleShot(3000, this, [this] { deleteLater(); });
    }
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched == window_ && (Event->type() == QEvent::Move || Event->type() == QEvent::Resize ||
                                   Event->type() == QEvent::WindowStateChange))
            check();
        return false;
    }

  private:
    void check() {
        if (!window_->isVisible() || window_->isMaximized() || window_->isMinimized()) return;
        const QSize borders = GetWindowRect(window_).size() - window_->size();
        if (borders == borders_) return;
        borders_ = borders;
        if (GetWindowRect(window_) != rect_) SetWindowRect(window_, rect_);
    }

    QWidget* window_;
    QRect rect_;
    QSize borders_;
};
}  // namespace

void SetWindowRectFramed(QWidget* Window, const QRect& Rect) {
    if (!Window) return;
    SetWindowRect(Window, Rect);
    // A placement still waiting for the borders gives way to this one.
    for (QObject* old : Window->findChildren<QObject*>(QLatin1String(TFramedPlacement::kName), Qt::FindDirectChildrenOnly))
        delete old;
    if (Window->isWindow()) new TFramedPlacement(Window, Rect, GetWindowRect(Window).size() - Window->size());
}

QPoint ScreenCenterPos(const QSize& FormSize, const QRect& R) {
    return {R.left() + (R.width() - FormSize.width()) / 2, R.top() + (R.height() - FormSize.height()) / 2};
}

void SetScreenCenter(QWidget* Form) {
    if (!Form) return;
    Form->move(ScreenCenterPos(GetWindowRect(Form).size(), usableScreen()));
}

QPoint PosInScreen(const QRect& F, const QRect& R) {
    const int rRight = R.left() + R.width(), rBottom = R.top() + R.height();
    int left = F.left() + F.width() > rRight ? rRight - F.width() : F.left();
    if (left < R.left()) left = R.left();
    int top = F.top() + F.height() > rBottom ? rBottom - F.height() : F.top();
    if (top < R.top()) top = R.top();
    return {left, top};
}

void SetPosInScreen(QWidget* Form) {
    QWidget* main = MirezaDatas().MainForm;
    if ((main && main->isMinimized()) || !Form || Form->width() == 0 || Form->height() == 0 || !Form->isVisible() ||
        Form->isMinimized())
        return;
    Form->move(PosInScreen(GetWindowRect(Form), usableScreen()));
}

QRect RectInRect(const QRect& Control, const QRect& Rect) {
    int left = Control.left(), top = Control.top(), width = Control.width(), height = Control.height();
    if (width > Rect.width()) width = Rect.width();
    if (left < Rect.left()) left = Rect.left();
    if (left + width > Rect.left() + Rect.width()) left = Rect.left() + Rect.width() - width;
    if (height > Rect.height()) height = Rect.height();
    if (top < Rect.top()) top = Rect.top();
    if (top + height > Rect.top() + Rect.height()) top = Rect.top() + Rect.height() - height;
    return {left, top, width, height};
}

void SetPosInRect(QWidget* Control, const QRect& Rect) {
    if (Control) Control->setGeometry(RectInRect(Control->geometry(), Rect));
}

QRect AdjustRect(const QRect& F, const QRect& A, bool FitWidth, bool FitHeight) {
    int left = F.left(), top = F.top(), width = F.width(), height = F.height();
    if (FitWidth && width > A.width()) width = A.width();
    if (FitHeight && height > A.height()) height = A.height();
    if (left + width > A.left() + A.width()) left = A.left() + A.width() - width;
    if (top + height > A.top() + A.height()) top = A.top() + A.height() - height;
    if (left < A.left()) left = A.left();
    if (top < A.top()) top = A.top();
    return {left, top, width, height};
}

void AdjustPos_Size(QWidget* Form, bool FitWidth, bool FitHeight) {
    if (!Form) return;
    const QRect f = GetWindowRect(Form);
    const QRect r = AdjustRect(f, workArea(), FitWidth, FitHeight);
    if (r != f) SetWindowRect(Form, r);
}

QRect ArrangeBottomRect(const QRect& F, const QRect& R, int M) {
    int left = F.left(), top = F.top(), width = F.width(), height = F.height();
    if (left < R.left()) left = R.left();
    if (top < R.top() + M) top = R.top() + M;
    if (width > R.width()) width = R.width();
    if (height > R.height() - M) height = R.height() - M;
    return {left, top, width, height};
}

void ArrangeForm_Bottom(int Offset1, int Offset2, QWidget* Form) {
    if (!Form) return;
    const QRect r = usableScreen();
    if (Form->isMaximized()) {
        Form->showNormal();
        Form->repaint();
        SetWindowRect(Form, r);
    }
    const QRect f = GetWindowRect(Form);
    const QRect a = ArrangeBottomRect(f, r, Offset1 + Offset2);
    if (a != f) SetWindowRect(Form, a);
}

void GetTopWindows(QList<QWidget*>& List) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) List.append(w);
}
