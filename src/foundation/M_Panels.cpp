/*
 * Paints a framed panel and keeps its children clear of the frame. Setters that affect the frame
 * go through AlignControls, which turns the widths into contents margins, and then request a
 * repaint. paintEvent works inward with the same widths, so margins and drawing must be changed
 * together. The after-paint event runs last, on the painter still open.
 */
#include "M_Panels.h"

#include <QLayout>
#include <QPainter>
#include <QResizeEvent>

TM_Panel::TM_Panel(QWidget* parent) : QWidget(parent) {
    resize(185, 41);
    setAutoFillBackground(false);
    // Qt does not erase the background before a paint, so paintEvent supplies the pixels itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    AlignControls();
}

void TM_Panel::SetBevelInner(TBevelCut V) {
    FBevelInner = V;
    AlignControls();
    update();
}

void TM_Panel::SetBevelOuter(TBevelCut V) {
    FBevelOuter = V;
    AlignControls();
    update();
}

void TM_Panel::SetBevelWidth(int V) {
    FBevelWidth = V;
    AlignControls();
    update();
}

void TM_Panel::SetBorderWidth(int V) {
    FBorderWidth = V;
    AlignControls();
    update();
}

void TM_Panel::SetBorderStyle(TBorderStyle V) {
    if (FBorderStyle == V) return;
    FBorderStyle = V;
    AlignControls();
    update();
}

void TM_Panel::SetAlignment(Qt::Alignment V) {
    FAlignment = V;
    AlignControls();
    update();
}

void TM_Panel::SetCaption(const QString& V) {
    if (FCaption == V) return;
    FCaption = V;
    update();
}

QColor TM_Panel::Color() const { return palette().color(QPalette::Button); }

void TM_Panel::SetColor(const QColor& V) {
    QPalette pal = palette();
    pal.setColor(QPalette::Button, V);
    setPalette(pal);
    update();
}

QRect TM_Panel::AlignRect() const { return contentsRect(); }

void TM_Panel::AlignControls() {
    // A single border is a one-pixel frame outside the client area.
    int m = FBorderWidth + (FBorderStyle == bsSingle ? 1 : 0);
    // With border width 2, a single border and one bevel of width 1, the margin is 2 + 1 + 1 = 4.
    if (FBevelOuter != bvNone) m += FBevelWidth;
    if (FBevelInner != bvNone) m += FBevelWidth;
    setContentsMargins(m, m, m, m);
    // Activating the layout moves the children now instead of at the next layout request.
    if (layout()) layout()->activate();
}

void TM_Panel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (FFullRepaint) update();
    if (OnResize) OnResize(this);
}

namespace {

// Shrinks r by one pixel per ring, so the caller goes on drawing inside the bevel; bvSpace draws
// no lines but takes up the same width.
void Bevel(QPainter& p, QRect& r, TBevelCut cut, int width, const QPalette& pal) {
    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);
    const QColor topLeft = cut == bvLowered ? dark : light;
    const QColor bottomRight = cut == bvLowered ? light : dark;
    for (int i = 0; i < width; ++i) {
        if (cut != bvSpace) {
            p.setPen(topLeft);
            p.drawLine(r.left(), r.bottom(), r.left(), r.top());
            p.drawLine(r.left(), r.top(), r.right(), r.top());
            p.setPen(bottomRight);
            p.drawLine(r.right(), r.top(), r.right(), r.bottom());
            p.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
        }
        r.adjust(1, 1, -1, -1);
    }
}

}  // namespace

void TM_Panel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QColor color = Color();
    QRect r = rect();
    if (FBorderStyle == bsSingle) {
        p.setPen(pal.color(QPalette::Shadow));
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, hence the
        // reduction to stay inside the widget.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (FBevelOuter != bvNone) Bevel(p, r, FBevelOuter, FBevelWidth, pal);
    if (FBorderWidth > 0) {
        // The fill covers the whole remaining area, so the inner bevel has to be drawn after it.
        p.fillRect(r, color);
        r.adjust(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth);
    }
    if (FBevelInner != bvNone) Bevel(p, r, FBevelInner, FBevelWidth, pal);
    p.fillRect(r, color);
    if (!FCaption.isEmpty()) {
        p.setFont(font());
        p.setPen(pal.color(QPalette::ButtonText));
        const int textHeight = fontMetrics().height();
        // The band is one text line high and centred: a height of 39 with a 15-pixel font starts
        // it 12 pixels down.
        QRect band(r.left(), r.top() + (r.height() - textHeight) / 2, r.width(), textHeight);
        QString text = FCaption;
        text.replace(u'\t', QStringLiteral("        "));
        p.drawText(band, int(FAlignment | Qt::AlignVCenter), text);
    }
    // The painter is local to this call, so FCanvas is set only around AfterPaint; a call at
    // another time finds it null and raises no event.
    FCanvas = &p;
    AfterPaint();
    FCanvas = nullptr;
}

void TM_Panel::AfterPaint() {
    if (OnAfterPaint && FCanvas) OnAfterPaint(this, *FCanvas);
}
