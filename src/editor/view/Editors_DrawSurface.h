// TDrawSurface: what the pane's drawing code draws on. The pane draws into its backing image
// (TImageDrawSurface, a QImage the size of the pane); tests put a recording surface in its place.
// Invariant: a surface's font, colours and clip are restored by whoever changed them.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <memory>

class TDrawSurface {
public:
    virtual ~TDrawSurface() = default;
    // Fills a rectangle with a colour.
    virtual void FillRect(const QRect& Rect, const QColor& Color) = 0;
    // Draws Text with its left edge at X and its top at Y in the current font and colours.
    virtual void TextOut(int32_t X, int32_t Y, const QString& Text) = 0;
    // Draws a line from (X1, Y1) to (X2, Y2) in Color.
    virtual void Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, const QColor& Color) = 0;
    // Sets one pixel.
    virtual void SetPixel(int32_t X, int32_t Y, const QColor& Color) = 0;
    virtual void SetFont(const QFont& Font) = 0;
    virtual void SetTextColor(const QColor& Color) = 0;
    // Limits drawing to Rect (an empty rectangle removes the limit).
    virtual void SetClip(const QRect& Rect) = 0;
};

class TImageDrawSurface : public TDrawSurface {
public:
    // Draws into Image (not owned), which must outlive the surface.
    explicit TImageDrawSurface(QImage* Image);
    void FillRect(const QRect& Rect, const QColor& Color) override;
    void TextOut(int32_t X, int32_t Y, const QString& Text) override;
    void Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, const QColor& Color) override;
    void SetPixel(int32_t X, int32_t Y, const QColor& Color) override;
    void SetFont(const QFont& Font) override;
    void SetTextColor(const QColor& Color) override;
    void SetClip(const QRect& Rect) override;

private:
    QImage* image_;
    QPainter painter_;
    QColor text_;
};
