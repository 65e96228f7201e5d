/*
 * Draws the scroll bar through the style into an image and paints from that image until something
 * it was drawn from changes. Each paint either hands over to QScrollBar, while the pointer is on
 * the bar, or compares a fresh style option with the stored one, redraws on a mismatch and copies
 * the exposed part. Image, option, palette key and style pointer are replaced together, because
 * Matches reads them as one record.
 */
#include "Editors_ScrollBarPaint.h"

#include <QPainter>
#include <QPaintEvent>
#include <QStyle>
#include <cmath>

TCachedScrollBar::TCachedScrollBar(Qt::Orientation Orientation, QWidget* Parent) : QScrollBar(Orientation, Parent) {}

bool TCachedScrollBar::Matches(const QStyleOptionSlider& o) const {
    const QStyleOptionSlider& d = drawnFrom_;
    return !picture_.isNull() && style_ == style() && paletteKey_ == o.palette.cacheKey() &&
           picture_.devicePixelRatio() == devicePixelRatioF() && d.rect == o.rect && d.state == o.state &&
           d.direction == o.direction && d.orientation == o.orientation && d.minimum == o.minimum &&
           d.maximum == o.maximum && d.sliderPosition == o.sliderPosition && d.sliderValue == o.sliderValue &&
           d.pageStep == o.pageStep && d.singleStep == o.singleStep && d.upsideDown == o.upsideDown &&
           d.subControls == o.subControls && d.activeSubControls == o.activeSubControls;
}

void TCachedScrollBar::paintEvent(QPaintEvent* Event) {
    // While the pointer hovers or holds the bar its parts light up: the style draws it as it is.
    if (underMouse() || isSliderDown()) {
        // Matches fails on a null image, so the next plain paint draws anew.
        picture_ = QImage();
        QScrollBar::paintEvent(Event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    if (!Matches(option)) {
        const qreal ratio = devicePixelRatioF();
        // Device pixels, rounded up: 17 wide at ratio 1.25 is 21.25, so 22. A zero size still gets
        // 1.
        QImage picture(std::max(1, int(std::ceil(width() * ratio))), std::max(1, int(std::ceil(height() * ratio))),
                       QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &p, this);
        }
        picture_ = picture;
        drawnFrom_ = option;
        paletteKey_ = option.palette.cacheKey();
        style_ = style();
    }
    QPainter p(this);
    // The source rectangle counts device pixels, hence the scaling.
    p.drawImage(Event->rect(), picture_, QRectF(Event->rect().topLeft() * picture_.devicePixelRatio(),
                                                QSizeF(Event->rect().size()) * picture_.devicePixelRatio()));
}
