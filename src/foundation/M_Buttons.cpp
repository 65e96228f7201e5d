/*
 * Turns mouse and key events into one press, move and release path, and paints the button from the
 * state that path leaves. The Qt handlers only unpack events and call MouseDown, MouseMove and
 * MouseUp, which change FDown and raise the owner's callbacks; Space and Enter use the same path.
 * The derived class adds colours and a brush, and its paintEvent reads them with FDown,
 * FBtnDownType and FFocused.
 */
#include "M_Buttons.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TM_ButtonBase::TM_ButtonBase(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, 50, 50);
    // Qt no longer clears the background under this attribute, so a subclass's paintEvent must
    // cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void TM_ButtonBase::SetEnabled(bool V) {
    if (V == FEnabled) return;
    FEnabled = V;
    update();
}

void TM_ButtonBase::SetBtnDownType(TBtnDownType V) {
    if (V == FBtnDownType) return;
    FBtnDownType = V;
    update();
}

// FDown and the callbacks are not taken over, so a copy made from a held button does not come out
// pressed.
void TM_ButtonBase::Assign(const TM_ButtonBase* Source) {
    if (!Source) return;
    FEnabled = Source->FEnabled;
    FDowning = Source->FDowning;
    FBtnDownType = Source->FBtnDownType;
    update();
}

void TM_ButtonBase::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    // Raised before FEnabled is tested: a handler can still refuse the press with
    // SetEnabled(false), and a disabled button reports its mouse-down too.
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
    if (focusPolicy() != Qt::NoFocus || !window()) setFocus(Qt::MouseFocusReason);
    if (parentWidget() && !parentWidget()->isEnabled()) FEnabled = false;
    if (Button == Qt::LeftButton && FEnabled && !FDown) {
        FDown = true;
        repaint();
    }
}

void TM_ButtonBase::MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
    const bool inside = X >= 0 && X < width() && Y >= 1 && Y <= height();
    // Nothing here sets FDown again, so moving back inside does not press the button a second
    // time.
    if (FDown && !FDowning && !inside) {
        FDown = false;
        repaint();
    }
}

void TM_ButtonBase::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    if (FDown && FDowning) return;
    FDown = false;
    // Painted at once rather than queued, so the button already looks released while OnMouseUp
    // runs, even if that handler opens a dialog. The callback also comes when FDown was already
    // false, as after the pointer left.
    repaint();
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TM_ButtonBase::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

// Qt reports the second press of a quick pair as a double click; passing it on gives two presses
// and two releases.
void TM_ButtonBase::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TM_ButtonBase::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    MouseMove(event->modifiers(), p.x(), p.y());
}

void TM_ButtonBase::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    MouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

void TM_ButtonBase::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    if (OnKeyDown) OnKeyDown(this, key, event->modifiers());
    if (key == Qt::Key_Space) {
        // A held Space repeats; without this test OnMouseDown would be raised for each repeat.
        if (!event->isAutoRepeat()) MouseDown(Qt::LeftButton, Qt::NoModifier, 0, 0);
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The button acts on the key's release; the dialog's default button must not see it.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TM_ButtonBase::keyReleaseEvent(QKeyEvent* event) {
    // Repeats can arrive as releases while the key is still held; acting on them would let the
    // button up early.
    if (event->isAutoRepeat()) return;
    int key = event->key();
    if (OnKeyUp) OnKeyUp(this, key, event->modifiers());
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        // Enter never pressed the button, yet its release still reaches OnMouseUp, because MouseUp
        // stops early only when FDown and FDowning are both set.
        MouseUp(Qt::LeftButton, Qt::NoModifier, 0, 0);
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void TM_ButtonBase::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Set before OnEnter, so the handler already sees Focused() as true; focusOutEvent keeps the
    // same order.
    FFocused = true;
    if (OnEnter) OnEnter(this);
    update();
}

void TM_ButtonBase::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    FFocused = false;
    if (OnExit) OnExit(this);
    update();
}

TM_Button::TM_Button(QWidget* parent) : TM_ButtonBase(parent) {}

void TM_Button::SetColor(TColor& field, TColor V) {
    if (field == V) return;
    field = V;
    update();
}

void TM_Button::SetBtnFaceColor(TColor V) { SetColor(FBtnFaceColor, V); }
void TM_Button::SetBtnTopColor(TColor V) { SetColor(FBtnTopColor, V); }
void TM_Button::SetBtnBottomColor(TColor V) { SetColor(FBtnBottomColor, V); }
void TM_Button::SetBtnShadowColor(TColor V) { SetColor(FBtnShadowColor, V); }
void TM_Button::SetBtnDownFaceColor(TColor V) { SetColor(FBtnDownFaceColor, V); }

void TM_Button::SetBtnBrushStyle(TBrushStyle V) {
    if (FBtnBrushStyle == V) return;
    FBtnBrushStyle = V;
    update();
}

void TM_Button::Assign(const TM_ButtonBase* Source) {
    if (const auto* button = qobject_cast<const TM_Button*>(Source)) {
        FBtnFaceColor = button->FBtnFaceColor;
        FBtnTopColor = button->FBtnTopColor;
        FBtnBottomColor = button->FBtnBottomColor;
        FBtnShadowColor = button->FBtnShadowColor;
        FBtnDownFaceColor = button->FBtnDownFaceColor;
        FBtnBrushStyle = button->FBtnBrushStyle;
        update();
        return;
    }
    // A null Source ends up here as well, since qobject_cast gives null for it, and the base
    // ignores it.
    TM_ButtonBase::Assign(Source);
}

// A top byte of FF marks a system colour chosen by the low byte: clBtnFace, 0xFF00000F, gives the
// palette's Button, and an unlisted index gives Window. Otherwise red is the lowest byte, so
// 0x00FF8000 becomes red 0, green 128, blue 255.
QColor TM_Button::ColorToQColor(TColor Color, const QPalette& Palette) {
    if ((Color & 0xFF000000u) == 0xFF000000u) {
        switch (Color & 0xFFu) {
        case 0x0F: return Palette.color(QPalette::Button);
        case 0x10: return Palette.color(QPalette::Dark);
        case 0x14: return Palette.color(QPalette::Light);
        case 0x15: return Palette.color(QPalette::Shadow);
        case 0x05: return Palette.color(QPalette::Base);
        case 0x08: return Palette.color(QPalette::Text);
        case 0x0D: return Palette.color(QPalette::Highlight);
        case 0x0E: return Palette.color(QPalette::HighlightedText);
        default: return Palette.color(QPalette::Window);
        }
    }
    return QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

namespace {

Qt::BrushStyle QtBrush(TBrushStyle style) {
    switch (style) {
    case bsSolid: return Qt::SolidPattern;
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    }
    // Reached only by a value outside the enumeration.
    return Qt::SolidPattern;
}

// A one-pixel 3D frame just inside r: top and left in topLeft, bottom and right in bottomRight.
void Frame3D(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    p.setPen(topLeft);
    p.drawLine(r.left(), r.bottom(), r.left(), r.top());
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.setPen(bottomRight);
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
}

}  // namespace

void TM_Button::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    auto c = [&](TColor v) { return ColorToQColor(v, pal); };
    const bool sunkenDown = FDown && FBtnDownType == dtSunken;
    // Hatched brushes and bsClear leave pixels untouched, so the window colour goes underneath
    // first.
    p.fillRect(rect(), pal.window());
    p.fillRect(rect(), QBrush(c(sunkenDown ? FBtnDownFaceColor : FBtnFaceColor), QtBrush(FBtnBrushStyle)));
    QRect r = rect();
    // Light falls from the top left: a raised button has its dark colours at the bottom right, a
    // sunken one at the top left. A pressed dtNone button matches no branch and gets no frame.
    if (!FDown) {
        Frame3D(p, r, c(FBtnFaceColor), c(FBtnBottomColor));
        // QRect edges are inclusive: at 50 x 50 the outer frame runs from 0 to 49, this one from 1
        // to 48.
        Frame3D(p, r.adjusted(1, 1, -1, -1), c(FBtnTopColor), c(FBtnShadowColor));
    } else if (FBtnDownType == dtSunken) {
        Frame3D(p, r, c(FBtnBottomColor), c(FBtnTopColor));
        Frame3D(p, r.adjusted(1, 1, -1, -1), c(FBtnShadowColor), c(FBtnFaceColor));
    } else if (FBtnDownType == dtPlane) {
        Frame3D(p, r, c(FBtnShadowColor), c(FBtnShadowColor));
        Frame3D(p, r.adjusted(1, 1, -1, -1), c(FBtnFaceColor), c(FBtnFaceColor));
    }
    if (FFocused) {
        // The focus mark lies on the parent in the Windows drawing; here it is drawn just inside.
        p.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's right and bottom, hence 4
        // there against 3: at 50 x 50 it runs from 3 to 46, three pixels clear on each side.
        p.drawRect(r.adjusted(3, 3, -4, -4));
    }
}
