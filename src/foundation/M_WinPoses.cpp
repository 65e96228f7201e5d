#include "M_WinPoses.h"

#include "Mireza_Datas.h"

#include <QGuiApplication>
#include <QScreen>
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
