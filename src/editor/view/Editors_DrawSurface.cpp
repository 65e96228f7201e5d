#include "Editors_DrawSurface.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>
#include <QThread>
#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

void TDrawSurface::TextCells(int32_t Y, QStringView Text, const TTextCell* Cells, size_t Count) {
    for (size_t i = 0; i < Count; ++i)
        TextOut(Cells[i].X, Y, Text.mid(Cells[i].Offset, Cells[i].Units).toString());
}

namespace {

// A glyph a character is drawn with: its font (an index into its cache's fonts), its index in that
// font and its place from the character's left edge on the baseline.
struct TCachedGlyph {
    int32_t Font;
    quint32 Index;
    QPointF Offset;
};

// The glyphs of characters in one font on one kind of device, each character shaped once as text
// drawing shapes a string of that one character (the fallback fonts included).
class TGlyphCache {
  public:
    TGlyphCache(const QFont& Font, QPaintDevice* Device, Qt::LayoutDirection Direction)
        : font_(Device ? QFont(Font, Device) : Font), direction_(Direction) {}
    // The glyphs of the character Text, whose key is Key.
    const std::vector<TCachedGlyph>& Glyphs(uint32_t Key, QStringView Text) {
        auto it = glyphs_.find(Key);
        if (it == glyphs_.end()) it = glyphs_.emplace(Key, Shape(Text)).first;
        return it->second;
    }
    const QRawFont& Font(int32_t Index) const { return fonts_[size_t(Index)]; }
    size_t Size() const { return glyphs_.size(); }

  private:
    std::vector<TCachedGlyph> Shape(QStringView Text) {
        QTextLayout layout(Text.toString(), font_);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setTextDirection(direction_);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) line.setNumColumns(INT_MAX);
        layout.endLayout();
        std::vector<TCachedGlyph> r;
        if (!line.isValid()) return r;
        const QPointF origin(line.x(), line.y() + line.ascent());
        for (const QGlyphRun& run : line.glyphRuns()) {
            const int32_t f = FontIndex(run.rawFont());
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < std::min(indexes.size(), positions.size()); ++i)
                r.push_back({f, indexes[i], positions[i] - origin});
        }
        return r;
    }
    int32_t FontIndex(const QRawFont& Font) {
        for (size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i] == Font) return int32_t(i);
        fonts_.push_back(Font);
        return int32_t(fonts_.size() - 1);
    }

    QFont font_; // resolved for the device it was made for
    Qt::LayoutDirection direction_;
    std::vector<QRawFont> fonts_;
    std::unordered_map<uint32_t, std::vector<TCachedGlyph>> glyphs_;
};

struct TGlyphCacheKey {
    QString Font;
    int Dpi;
    Qt::LayoutDirection Direction;
    bool operator==(const TGlyphCacheKey& o) const {
        return Dpi == o.Dpi && Direction == o.Direction && Font == o.Font;
    }
};

struct TGlyphCacheKeyHash {
    size_t operator()(const TGlyphCacheKey& k) const {
        return qHash(k.Font) ^ (size_t(k.Dpi) << 1) ^ size_t(k.Direction);
    }
};

// The caches of this thread, one per font, device resolution and direction; emptied all together
// when they hold many characters.
class TGlyphCaches {
  public:
    TGlyphCache& For(const QFont& Font, QPaintDevice* Device, Qt::LayoutDirection Direction) {
        const int dpi = Device ? Device->logicalDpiY() : 0;
        if (last_ && lastDpi_ == dpi && lastDirection_ == Direction && lastFont_ == Font)
            return *last_;
        const TGlyphCacheKey key{Font.key() + QStringLiteral("|%1|%2")
                                                  .arg(int(Font.hintingPreference()))
                                                  .arg(int(Font.styleStrategy())),
                                 dpi, Direction};
        auto it = caches_.find(key);
        if (it == caches_.end())
            it = caches_.emplace(key, std::make_unique<TGlyphCache>(Font, Device, Direction)).first;
        last_ = it->second.get();
        lastFont_ = Font;
        lastDpi_ = dpi;
        lastDirection_ = Direction;
        return *last_;
    }
    // Empties every cache when together they hold more than Limit characters.
    void Trim(size_t Limit) {
        size_t n = 0;
        for (const auto& [key, cache] : caches_)
            n += cache->Size();
        if (n <= Limit && caches_.size() <= 64) return;
        caches_.clear();
        last_ = nullptr;
    }

  private:
    std::unordered_map<TGlyphCacheKey, std::unique_ptr<TGlyphCache>, TGlyphCacheKeyHash> caches_;
    TGlyphCache* last_ = nullptr;
    QFont lastFont_;
    int lastDpi_ = 0;
    Qt::LayoutDirection lastDirection_ = Qt::LeftToRight;
};

// The caches of the application's thread, made on first use and never destroyed: the fonts they
// hold must not outlive the application's font system at exit.
TGlyphCaches* GlyphCaches() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return nullptr;
    static TGlyphCaches* caches = new TGlyphCaches;
    return caches;
}

} // namespace

TImageDrawSurface::TImageDrawSurface(QImage* Image) : image_(Image), painter_(Image) {}

void TImageDrawSurface::AddDrawnText(const QFontMetrics& Metrics, int32_t X, int32_t Y, int32_t Units) {
    // A box from the font's widest character, without shaping the text again; a row's worth of
    // slack around it holds glyphs that reach outside their cells (italics, accents).
    const int32_t slack = Metrics.height();
    const int32_t width = Units * (Metrics.maxWidth() + std::max(0, CharExtra()));
    AddDrawn(QRect(X - slack, Y - slack / 2, width + 2 * slack, 2 * slack));
}

void TImageDrawSurface::TextCells(int32_t Y, QStringView Text, const TTextCell* Cells, size_t Count) {
    const QFont font = painter_.font();
    // Spaced or decorated text, and text drawn outside the application's thread, is drawn a
    // character at a time, as TextOut draws it.
    TGlyphCaches* caches = GlyphCaches();
    if (!caches || CharExtra() != 0 || font.underline() || font.strikeOut() || font.overline()) {
        TDrawSurface::TextCells(Y, Text, Cells, Count);
        return;
    }
    caches->Trim(1 << 16);
    TGlyphCache& cache = caches->For(font, painter_.device(), painter_.layoutDirection());
    painter_.setPen(text_);
    const QFontMetrics fm(font);
    const qreal base = Y + fm.ascent();
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(qsizetype(Count));
    positions.reserve(qsizetype(Count));
    int32_t runFont = -1;
    const auto flush = [&] {
        if (indexes.isEmpty()) return;
        QGlyphRun run;
        run.setRawFont(cache.Font(runFont));
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        painter_.drawGlyphRun(QPointF(0, 0), run);
        indexes.clear();
        positions.clear();
    };
    const char16_t* d = reinterpret_cast<const char16_t*>(Text.utf16());
    for (size_t i = 0; i < Count; ++i) {
        const TTextCell& cell = Cells[i];
        if (cell.Units < 1 || cell.Units > 2 || cell.Offset < 0 || cell.Offset + cell.Units > Text.size())
            continue;
        AddDrawnText(fm, cell.X, Y, cell.Units);
        const uint32_t key = cell.Units == 1 ? d[cell.Offset] : (uint32_t(d[cell.Offset]) << 16) | d[cell.Offset + 1];
        for (const TCachedGlyph& g : cache.Glyphs(key, Text.mid(cell.Offset, cell.Units))) {
            if (g.Font != runFont) {
                flush();
                runFont = g.Font;
            }
            indexes.push_back(g.Index);
            positions.push_back(QPointF(cell.X, base) + g.Offset);
        }
    }
    flush();
}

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
    AddDrawnText(fm, X, Y, int32_t(Text.size()));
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
