#include "Editors_DrawSurface.h"

#include <QFontMetrics>

TImageDrawSurface::TImageDrawSurface(QImage* Image) : image_(Image), painter_(Image) {}

void TImageDrawSurface::FillRect(const QRect& Rect, const QColor& Color) { painter_.fillRect(Rect, Color); }

void TImageDrawSurface::TextOut(int32_t X, int32_t Y, const QString& Text)
{
    painter_.setPen(text_);
    painter_.drawText(X, Y + QFontMetrics(painter_.font()).ascent(), Text);
}

void TImageDrawSurface::Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, const QColor& Color)
{
    painter_.setPen(Color);
    painter_.drawLine(X1, Y1, X2, Y2);
}

void TImageDrawSurface::SetPixel(int32_t X, int32_t Y, const QColor& Color)
{
    if (image_->rect().contains(X, Y)) image_->setPixelColor(X, Y, Color);
}

void TImageDrawSurface::SetFont(const QFont& Font) { painter_.setFont(Font); }

void TImageDrawSurface::SetTextColor(const QColor& Color) { text_ = Color; }

void TImageDrawSurface::SetClip(const QRect& Rect)
{
    if (Rect.isEmpty()) painter_.setClipping(false);
    else painter_.setClipRect(Rect);
}
