// Test support for the view: a measurer with fixed widths (half-width 8 px, full-width 16 px) and a
// drawing surface that records what the drawing code asks for instead of drawing it.
#pragma once

#include <QStringList>

#include "editor/view/Editors_DrawSurface.h"
#include "editor/view/Editors_Measure.h"

namespace testsupport {

// Full-width: CJK ideographs and symbols, kana, Hangul, full-width forms and every pair beyond U+FFFF.
inline bool IsFullWidthUnit(char16_t u)
{
    // Sees one UTF-16 unit, so surrogates match no range and TextWidth handles pairs itself.
    // Half-width katakana such as U+FF71 fall in the gap after U+FF60 and stay narrow.
    return (u >= 0x1100 && u <= 0x115F) || (u >= 0x2460 && u <= 0x24FF) || (u >= 0x2E80 && u <= 0xA4CF) ||
           (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xE000 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) ||
           (u >= 0xFF00 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6);
}

class TFixedCharMeasurer : public TCharMeasurer {
public:
    // Sums the units' widths and ignores the flag: "a", U+3042 and one surrogate pair give 8 + 16
    // + 16 = 40.
    double TextWidth(QStringView Text, bool) override
    {
        double w = 0;
        for (qsizetype i = 0; i < Text.size(); ++i) {
            const char16_t u = Text[i].unicode();
            // The pair counts once and its second unit is skipped, or it would add another 8. A
            // high surrogate at the very end counts as 8.
            if (u >= 0xD800 && u <= 0xDBFF && i + 1 < Text.size()) {
                w += 16;
                ++i;
            } else {
                w += IsFullWidthUnit(u) ? 16 : 8;
            }
        }
        return w;
    }
    QString FontName() const override { return Name; }
    int32_t FontSize() const override { return Size; }
    double AverageCharWidth() override { return 8; }
    double MaxCharWidth() override { return 16; }
    double Height() override { return 16; }
    double Leading() override { return 2; }
    double Descent() override { return 4; }
    bool FixedPitch() override { return true; }
    // Tests may change the reported name and size; no width or height depends on them.
    QString Name = QStringLiteral("Fixed");
    int32_t Size = 12;
};

// Each logged call adds one text line to Log in call order, so a test can compare both what was
// drawn and the sequence. FillRect(QRect(0, 0, 8, 16), Qt::red) gives "fill 0,0,8,16 #ff0000".
class TRecordingDrawSurface : public TDrawSurface {
public:
    void FillRect(const QRect& r, const QColor& c) override
    {
        Log << QStringLiteral("fill %1,%2,%3,%4 %5").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(c.name());
    }
    void TextOut(int32_t x, int32_t y, const QString& t) override
    {
        // The colour comes from the last SetTextColor. The text goes in last, so a "%1" inside it
        // stays as it is.
        Log << QStringLiteral("text %1,%2 %3 %4").arg(x).arg(y).arg(color.name(), t);
    }
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const QColor& c) override
    {
        Log << QStringLiteral("line %1,%2-%3,%4 %5").arg(x1).arg(y1).arg(x2).arg(y2).arg(c.name());
    }
    void SetPixel(int32_t x, int32_t y, const QColor& c) override
    {
        Log << QStringLiteral("pixel %1,%2 %3").arg(x).arg(y).arg(c.name());
    }
    void SetFont(const QFont& f) override { Log << QStringLiteral("font %1").arg(f.family()); }
    // Adds no line of its own; the colour shows up in the next TextOut entry. The base class is
    // still told, so its own state follows.
    void SetTextColor(const QColor& c) override {
        TDrawSurface::SetTextColor(c);
        color = c;
    }
    // The clip is only recorded: later calls outside it are logged all the same.
    void SetClip(const QRect& r) override
    {
        Log << QStringLiteral("clip %1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    QStringList Log;
    QColor color;
};

}  // namespace testsupport
