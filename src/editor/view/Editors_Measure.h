// TCharMeasurer: the one way the view measures text, so that widths, wrapping and drawing agree and
// tests can measure with fixed widths. TFontCharMeasurer measures with QFontMetricsF of a font.
// Invariant: a measure is the advance of the whole text in pixels, without character spacing.
#pragma once

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringView>
#include <memory>

class TCharMeasurer {
public:
    virtual ~TCharMeasurer() = default;
    // The advance of Text in pixels; with Regular, in the font's regular style.
    virtual double TextWidth(QStringView Text, bool Regular) = 0;
    // The family and pixel size the widths belong to (a new table is built when they change).
    virtual QString FontName() const = 0;
    virtual int32_t FontSize() const = 0;
    // Average and maximum character width, height and internal leading, in pixels.
    virtual double AverageCharWidth() = 0;
    virtual double MaxCharWidth() = 0;
    virtual double Height() = 0;
    virtual double Leading() = 0;
    // The font's descent in pixels.
    virtual double Descent() = 0;
    // True for a fixed-pitch font.
    virtual bool FixedPitch() = 0;
};

class TFontCharMeasurer : public TCharMeasurer {
public:
    explicit TFontCharMeasurer(const QFont& Font = QFont());
    // Replaces the font measured.
    void SetFont(const QFont& Font);
    const QFont& Font() const { return font_; }
    double TextWidth(QStringView Text, bool Regular) override;
    QString FontName() const override { return font_.family(); }
    int32_t FontSize() const override;
    double AverageCharWidth() override { return metrics_->averageCharWidth(); }
    double MaxCharWidth() override { return metrics_->maxWidth(); }
    double Height() override { return metrics_->height(); }
    double Leading() override { return metrics_->leading(); }
    double Descent() override { return metrics_->descent(); }
    bool FixedPitch() override;

private:
    QFont font_, regular_;
    std::unique_ptr<QFontMetricsF> metrics_, regularMetrics_;
};
