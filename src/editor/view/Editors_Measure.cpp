#include "Editors_Measure.h"

#include <QFontInfo>
#include <cmath>

TFontCharMeasurer::TFontCharMeasurer(const QFont& Font) { SetFont(Font); }

void TFontCharMeasurer::SetFont(const QFont& Font)
{
    font_ = Font;
    regular_ = Font;
    regular_.setBold(false);
    regular_.setItalic(false);
    regular_.setUnderline(false);
    regular_.setStrikeOut(false);
    metrics_ = std::make_unique<QFontMetricsF>(font_);
    regularMetrics_ = std::make_unique<QFontMetricsF>(regular_);
}

double TFontCharMeasurer::TextWidth(QStringView Text, bool Regular)
{
    const QString s = Text.toString();
    return Regular ? regularMetrics_->horizontalAdvance(s) : metrics_->horizontalAdvance(s);
}

int32_t TFontCharMeasurer::FontSize() const
{
    return font_.pixelSize() > 0 ? font_.pixelSize() : int32_t(std::lround(QFontInfo(font_).pixelSize()));
}

bool TFontCharMeasurer::FixedPitch()
{
    if (font_.fixedPitch() || QFontInfo(font_).fixedPitch()) return true;
    // Japanese fixed-pitch faces are listed as dual-width (full-width glyphs take two cells), so
    // the font system does not call them fixed: one advance for narrow and wide Latin glyphs is.
    const double w = metrics_->horizontalAdvance(QLatin1Char('i'));
    return w > 0 && metrics_->horizontalAdvance(QLatin1Char('W')) == w &&
           metrics_->horizontalAdvance(QLatin1Char('.')) == w;
}
