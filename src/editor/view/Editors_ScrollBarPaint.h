// A pane's scroll bar that keeps the picture it last painted: a repaint of the pane that leaves the
// bar as it was copies that picture instead of drawing the bar through the style again.
// Invariant: the kept picture is used only while everything it was drawn from (size, range, value,
// page, state, palette, style) is unchanged and the pointer neither hovers over nor holds the bar.
#pragma once

#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>

class TCachedScrollBar : public QScrollBar {
  public:
    TCachedScrollBar(Qt::Orientation Orientation, QWidget* Parent);

  protected:
    void paintEvent(QPaintEvent* Event) override;

  private:
    // Whether the kept picture was drawn from Option in the bar's current style.
    bool Matches(const QStyleOptionSlider& Option) const;

    QImage picture_;
    QStyleOptionSlider drawnFrom_;
    qint64 paletteKey_ = 0;
    const QStyle* style_ = nullptr;
};
