// Placement of windows on the screen: the usable screen area, centring, keeping a window on screen
// and fitting it into the work area. Rectangles are screen pixels of a window's frame. Each helper
// has a pure form on given rectangles; a window larger than the area is pinned to its left and top.
#pragma once

#include <QList>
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

// The frame rectangle of a window on the screen (a child widget: its area in screen coordinates).
QRect GetWindowRect(const QWidget* Window);
// Sets the frame rectangle of a top-level window to Rect, the window manager's borders included (a
// child widget: its area, Rect in screen coordinates).
void SetWindowRect(QWidget* Window, const QRect& Rect);
// The same, and once more when the window manager's borders turn out other than they were at the
// placement (a window not framed yet, or coming back from maximised): until then they are a guess.
void SetWindowRectFramed(QWidget* Window, const QRect& Rect);
// Centres Form in the usable screen, keeping its size.
void SetScreenCenter(QWidget* Form);
// The top-left that centres a window of FormSize in R.
QPoint ScreenCenterPos(const QSize& FormSize, const QRect& R);
// Moves a visible, not minimised Form fully into the usable screen, keeping its size.
void SetPosInScreen(QWidget* Form);
// The top-left that brings frame F inside R (the left and top edges win over the right and bottom).
QPoint PosInScreen(const QRect& F, const QRect& R);
// Shrinks and moves Control (in its parent's coordinates) to lie inside Rect.
void SetPosInRect(QWidget* Control, const QRect& Rect);
// Control's rectangle shrunk and moved into Rect, width and left first, then height and top.
QRect RectInRect(const QRect& Control, const QRect& Rect);
// Fits Form into the work area: shrinks it where FitWidth / FitHeight allow, then moves it inside.
void AdjustPos_Size(QWidget* Form, bool FitWidth, bool FitHeight);
// Frame F fitted into work area A as AdjustPos_Size does.
QRect AdjustRect(const QRect& F, const QRect& A, bool FitWidth, bool FitHeight);
// Keeps Form inside the usable screen below a top margin of Offset1 + Offset2 (a maximised Form is
// restored and set to the usable screen first).
void ArrangeForm_Bottom(int Offset1, int Offset2, QWidget* Form);
// Frame F kept in R below the top margin M, as ArrangeForm_Bottom does.
QRect ArrangeBottomRect(const QRect& F, const QRect& R, int M);
// Appends the visible top-level windows that stay on top of others.
void GetTopWindows(QList<QWidget*>& List);
