/*
 * Draws a pair of up and down triangles that change a bounded count while the left button is held.
 * A press hit-tests the triangles and starts a repeating timer; each tick advances a hold counter
 * and applies one step, and a release stops the timer and resets the acceleration state. The step
 * amount outlives the release, so a hold starts with the amount the previous one left. Ctrl with
 * the left button toggles automatic growth of the amount, and a right press scales it by ten by
 * hand.
 */
#include "M_IncDecs.h"

#include "platform/Beep.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

TIncDec::TIncDec(QWidget* parent) : QWidget(parent) {
    // Qt doesn't clear the background under this attribute, so paintEvent must fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(0, 0, 20, 22);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    FTimer.setSingleShot(false);
    connect(&FTimer, &QTimer::timeout, this, &TIncDec::TimerTick);
}

void TIncDec::SetSize(int V) {
    // Ends the recursion: resize below triggers resizeEvent, which calls back here with the same
    // value.
    if (V == FSize) return;
    FSize = V;
    resize(2 * V, 2 * V + FSpace);
    updateGeometry();
}

void TIncDec::SetSpace(int V) {
    if (V == FSpace) return;
    FSpace = V;
    resize(width(), 2 * FSize + V);
    updateGeometry();
}

void TIncDec::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = event->size().width();
    const int h = event->size().height();
    if (h > w) SetSize(w / 2);
    else SetSize((h - FSpace) / 2);
}

TMousePos TIncDec::FMouseInButton(int X, int Y) const {
    if (Y < FSize) {
        if (FSize - Y < X && X < Y + width() - FSize) return mpInc;
        return mpNone;
    }
    // Depth below the lower triangle's base, which narrows it by one pixel a side per row: with
    // size 10, width 20 and height 22, Y 15 gives 3, so X must lie between 3 and 17. Rows in the
    // gap hit neither triangle.
    const int d = Y + FSize - height();
    if (d > 0 && d < X && X < width() - d) return mpDec;
    return mpNone;
}

void TIncDec::mousePressEvent(QMouseEvent* event) {
    const int x = event->position().toPoint().x();
    const int y = event->position().toPoint().y();
    const Qt::KeyboardModifiers shift = event->modifiers();
    if (OnMouseDown) OnMouseDown(this, event->button(), shift, x, y);
    FMousePos = FMouseInButton(x, y);
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons == Qt::LeftButton && shift == Qt::NoModifier) {
        FIncDown = FMousePos == mpInc;
        FDecDown = FMousePos == mpDec;
        repaint();
        // The first step comes one interval after the press, not with it.
        if (FMousePos != mpNone) FTimer.start(FTimeSpeed);
    } else if (buttons == Qt::RightButton && shift == Qt::NoModifier) {
        if (FAutoChange) {
            plat::MessageBeep(plat::MB_OK);
        } else if (FMousePos == mpInc) {
            FAmount *= 10;
        } else if (FMousePos == mpDec) {
            FAmount = qMax(1, FAmount / 10);
        }
    } else if (buttons == Qt::LeftButton && shift == Qt::ControlModifier) {
        plat::MessageBeep(plat::MB_OK);
        FAutoChange = !FAutoChange;
    }
}

void TIncDec::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click is a second press.
    mousePressEvent(event);
}

void TIncDec::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->modifiers(), event->position().toPoint().x(),
                  event->position().toPoint().y());
    FIncDown = false;
    FDecDown = false;
    repaint();
    if (FMousePos != mpNone) {
        FTimer.stop();
        FContinuedCount = 0;
        FAmountCount = 1;
        FMousePos = mpNone;
    }
}

void TIncDec::TimerTick() {
    // Step treats everything except mpInc as a decrement, so mpNone must stop here.
    if (FMousePos != mpInc && FMousePos != mpDec) return;
    ++FContinuedCount;
    Step();
}

void TIncDec::Step() {
    // Starting from FAmountCount 1, this matches at ticks 40, 60, 80 and so on.
    if (FContinuedCount == 20 * FAmountCount + 20) {
        const int old = FAmountCount;
        ++FAmountCount;
        if (FAutoChange) FAmount *= 10;
        else FTimer.start(qMax(1, (old + FTimeSpeed) / (old + 1)));
    }
    const int64_t before = FCount;
    if (FMousePos == mpInc) {
        FCount += FAmount;
        if (FCount > FMax) FCount = FMax;
    } else {
        // Shrinks the amount as the count falls: at count 950 and amount 100, 95 is below 100, so
        // the step becomes 10.
        if (FAutoChange && FCount / 10 < FAmount) FAmount /= 10;
        if (FAmount < 1) FAmount = 1;
        FCount -= FAmount;
        if (FCount < FMin) FCount = FMin;
    }
    // A tick held at a limit leaves the count unchanged and notifies nobody.
    if (FCount != before && OnCountChange) OnCountChange(this, FCount);
}

void TIncDec::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.window());
    const int w = width();
    const int h = height();
    const int s = FSize;
    const QColor face = pal.color(QPalette::Button);
    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);

    p.setPen(Qt::gray);
    p.setBrush(face);
    p.drawPolygon(QPolygon({QPoint(s, 0), QPoint(0, s), QPoint(w, s)}));
    p.drawPolygon(QPolygon({QPoint(s, h), QPoint(0, h - s), QPoint(w, h - s)}));

    // Swapping the light and dark edges makes a held triangle look pressed in.
    const QColor upHigh = FIncDown ? dark : light;
    const QColor upShadow = FIncDown ? light : dark;
    p.setPen(upHigh);
    p.drawLine(s, 1, 1, s);
    p.drawLine(s, 2, 2, s);
    p.setPen(upShadow);
    p.drawLine(s, 1, w - 1, s);
    p.drawLine(1, s - 1, w - 1, s - 1);

    const QColor downHigh = FDecDown ? dark : light;
    const QColor downShadow = FDecDown ? light : dark;
    p.setPen(downHigh);
    p.drawLine(2, h - s + 1, w - 1, h - s + 1);
    p.setPen(downShadow);
    p.drawLine(s, h - 1, 1, h - s);
    p.drawLine(s, h - 1, w - 1, h - s);
    p.drawLine(s, h - 2, w - 2, h - s);
}
