#include "Editors_DrawSurface.h"

#include <QFontMetrics>
#include <algorithm>

TImageDrawSurface::TImageDrawSurface(QImage* Image) : image_(Image), painter_(Image) {}

void TImageDrawSurface::AddDrawn(const QRect& Rect) {
    drawn_ |= clip_.isEmpty() ? Rect : Rect.intersected(clip_);
}

void TImageDrawSurface::FillRect(const QRect& Rect, const QColor& Color) {
    painter_.fillRect(Rect, Color);
    AddDrawn(Rect.normalized());
}

void TImageDrawSurface::TextOut(int32_t X, int32_t Y, const QString& Text)
{
    painter_.setPen(text_);
    const QFontMetrics fm(painter_.font());
    const int32_t base = Y + fm.ascent();
    // A box from the font's widest character, without shaping the text again; a row's worth of
    // slack around it holds glyphs that reach outside their cells (italics, accents).
    const int32_t slack = fm.height();
    const int32_t width = int32_t(Text.size()) * (fm.maxWidth() + std::max(0, CharExtra()));
    AddDrawn(QRect(X - slack, Y - slack / 2, width + 2 * slack, 2 * slack));
    if (CharExtra() == 0) {
        painter_.drawText(X, base, Text);
        return;
    }
    // Extra spacing: each character at its own place, the spacing added after it.
    int32_t x = X;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const qsizetype n = Text[i].isHighSurrogate() && i + 1 < Text.size() ? 2 : 1;
        const QString ch = Text.mid(i, n);
        painter_.drawText(x, base, ch);
        x += fm.horizontalAdvance(ch) + CharExtra();
        i += n - 1;
    }
}

void TImageDrawSurface::Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, const QColor& Color)
{
    painter_.setPen(Color);
    painter_.drawLine(X1, Y1, X2, Y2);
    AddDrawn(QRect(QPoint(std::min(X1, X2), std::min(Y1, Y2)), QPoint(std::max(X1, X2), std::max(Y1, Y2))));
}

void TImageDrawSurface::SetPixel(int32_t X, int32_t Y, const QColor& Color)
{
    if (!image_->rect().contains(X, Y)) return;
    image_->setPixelColor(X, Y, Color);
    drawn_ |= QRect(X, Y, 1, 1);
}

void TImageDrawSurface::SetFont(const QFont& Font) {
    painter_.setFont(Font);
    // The font brings its own style, as the style the drawing code reads back.
    TDrawSurface::SetFontStyle(TFontStyles((Font.bold() ? fsBold : 0) | (Font.italic() ? fsItalic : 0) |
                                           (Font.underline() ? fsUnderline : 0) |
                                           (Font.strikeOut() ? fsStrikeOut : 0)));
}

void TImageDrawSurface::SetTextColor(const QColor& Color) {
    TDrawSurface::SetTextColor(Color);
    text_ = Color;
}

void TImageDrawSurface::SetFontStyle(TFontStyles Style) {
    TDrawSurface::SetFontStyle(Style);
    QFont f = painter_.font();
    f.setBold(Style & fsBold);
    f.setItalic(Style & fsItalic);
    f.setUnderline(Style & fsUnderline);
    f.setStrikeOut(Style & fsStrikeOut);
    painter_.setFont(f);
}

void TImageDrawSurface::SetClip(const QRect& Rect)
{
    clip_ = Rect;
    if (Rect.isEmpty()) painter_.setClipping(false);
    else painter_.setClipRect(Rect);
}

QRect BackImageRect(const QImage& Image) {
    const qreal r = Image.devicePixelRatio();
    return QRect(0, 0, int(Image.width() / r), int(Image.height() / r));
}

QRect ToImagePixels(const QImage& Image, const QRect& Rect) {
    const qreal r = Image.devicePixelRatio();
    if (r == 1) return Rect;
    const QRectF f(Rect.x() * r, Rect.y() * r, Rect.width() * r, Rect.height() * r);
    return f.toAlignedRect().intersected(Image.rect());
}
