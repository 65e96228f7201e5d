// TDrawSurface: what the pane's drawing code draws on. The pane draws into its backing image
// (TImageDrawSurface, a QImage the size of the pane); tests put a recording surface in its place.
// The surface keeps the pane's drawing state (font colour, brush colour, font style, extra spacing),
// which the drawing code reads back and restores.
// Invariant: a surface's font, colours and clip are restored by whoever changed them.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <memory>

#include "Editors_Types.h"

// One character of a run of cells: Units UTF-16 units from 0-based Offset of the run's text, its
// left edge at X.
struct TTextCell {
    int32_t X, Offset, Units;
};

class TDrawSurface {
public:
    virtual ~TDrawSurface() = default;
    // Fills a rectangle with a colour.
    virtual void FillRect(const QRect& Rect, const QColor& Color) = 0;
    // Draws Text with its left edge at X and its top at Y in the current font and colours.
    virtual void TextOut(int32_t X, int32_t Y, const QString& Text) = 0;
    // Draws each cell's character with its left edge at the cell's X and its top at Y, as TextOut
    // draws them one at a time, in the order given.
    virtual void TextCells(int32_t Y, QStringView Text, const TTextCell* Cells, size_t Count);
    // Draws a line from (X1, Y1) to (X2, Y2) in Color.
    virtual void Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, const QColor& Color) = 0;
    // Sets one pixel.
    virtual void SetPixel(int32_t X, int32_t Y, const QColor& Color) = 0;
    virtual void SetFont(const QFont& Font) = 0;
    // The colour of text drawn next; an override calls this one so that TextColor follows.
    virtual void SetTextColor(const QColor& Color) { textColor_ = Color; }
    // Limits drawing to Rect (an empty rectangle removes the limit).
    virtual void SetClip(const QRect& Rect) = 0;
    // The style of text drawn next (bold, italic, underline, strike-out); an override calls this one.
    virtual void SetFontStyle(TFontStyles Style) { fontStyle_ = Style; }
    // Extra pixels after each character of text drawn next; an override calls this one.
    virtual void SetCharExtra(int32_t Extra) { charExtra_ = Extra; }
    // The colour FillBrush fills with.
    void SetBrushColor(const QColor& Color) { brushColor_ = Color; }
    // Fills a rectangle with the brush colour.
    void FillBrush(const QRect& Rect) { FillRect(Rect, brushColor_); }
    QColor TextColor() const { return textColor_; }
    QColor BrushColor() const { return brushColor_; }
    TFontStyles FontStyle() const { return fontStyle_; }
    int32_t CharExtra() const { return charExtra_; }

  private:
    QColor textColor_ = Qt::black, brushColor_ = Qt::white;
    TFontStyles fontStyle_ = 0;
    int32_t charExtra_ = 0;
};

// Puts a surface's font colour, brush colour, font style and extra spacing back when it goes out of
// scope, also when the drawing between raised an exception. A null surface is left alone.
class TDrawStateSaver {
  public:
    explicit TDrawStateSaver(TDrawSurface* Surface) : s_(Surface) {
        if (!s_) return;
        text_ = s_->TextColor();
        brush_ = s_->BrushColor();
        style_ = s_->FontStyle();
        extra_ = s_->CharExtra();
    }
    ~TDrawStateSaver() {
        if (!s_) return;
        s_->SetTextColor(text_);
        s_->SetBrushColor(brush_);
        s_->SetFontStyle(style_);
        s_->SetCharExtra(extra_);
    }
    TDrawStateSaver(const TDrawStateSaver&) = delete;
    TDrawStateSaver& operator=(const TDrawStateSaver&) = delete;

  private:
    TDrawSurface* s_;
    QColor text_, brush_;
    TFontStyles style_ = 0;
    int32_t extra_ = 0;
};

// The backing image's extent in the pane's coordinates (its pixels divided by its pixel ratio).
QRect BackImageRect(const QImage& Image);
// A rectangle of the pane's coordinates as the image pixels that hold it.
QRect ToImagePixels(const QImage& Image, const QRect& Rect);

class TImageDrawSurface : public TDrawSurface {
public:
    // Draws into Image (not owned), which must outlive the surface.
    explicit TImageDrawSurface(QImage* Image);
    void FillRect(const QRect& Rect, const QColor& Color) override;
    void TextOut(int32_t X, int32_t Y, const QString& Text) override;
    // The cells' glyphs, taken from a per-font cache, go out in as few glyph runs as the fonts
    // behind them allow.
    void TextCells(int32_t Y, QStringView Text, const TTextCell* Cells, size_t Count) override;
    void Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, const QColor& Color) override;
    void SetPixel(int32_t X, int32_t Y, const QColor& Color) override;
    void SetFont(const QFont& Font) override;
    void SetTextColor(const QColor& Color) override;
    void SetClip(const QRect& Rect) override;
    void SetFontStyle(TFontStyles Style) override;
    // The bounding box, in the pane's coordinates, of everything drawn so far (empty: nothing drawn).
    QRect Drawn() const { return drawn_; }

  private:
    // Adds Rect, limited to the clip, to the drawn box.
    void AddDrawn(const QRect& Rect);
    // Adds the box TextOut counts for Units units drawn at (X, Y).
    void AddDrawnText(const QFontMetrics& Metrics, int32_t X, int32_t Y, int32_t Units);

    QImage* image_;
    QPainter painter_;
    QColor text_;
    QRect clip_, drawn_;
};
