// Placement of windows on the screen: the usable screen area and centring a window over another,
// always kept inside that area. Rectangles are screen pixels.
#pragma once

#include <QRect>

class QWidget;

// The screen area left free by task bars and panels (the primary screen's available geometry).
void GetScreenClientRect(QRect& Rect);
// Centres Form over Control (the main window when Control is none, empty or hidden; the usable
// screen when the main window or Control is minimised), kept inside the usable screen.
void SetPosOnControl(QWidget* Form, QWidget* Control);
// The position SetPosOnControl gives a window of FormSize over a control whose frame is ControlRect
// (an empty ControlRect centres on Screen).
QPoint PosOnControl(const QSize& FormSize, const QRect& ControlRect, const QRect& Screen);
