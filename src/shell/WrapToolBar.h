// A toolbar that can wrap: with wrapping on, its buttons run in as many rows (a vertical bar: columns)
// as its length needs, instead of overflowing into the toolbar's extension menu; the bar asks its
// window for the height (width) of those rows. With wrapping off it is a plain toolbar.
// Invariant: while wrapping, the toolbar's own layout is off and every shown action's widget is placed
// here; the buttons stay the toolbar's (widgetForAction finds them).
#pragma once

#include <QToolBar>

class TWrapToolBar : public QToolBar {
    Q_OBJECT
  public:
    explicit TWrapToolBar(QWidget* Parent = nullptr);

    bool Wrap() const { return wrap_; }
    void SetWrap(bool Wrap);
    // The extent across the bar (height of a horizontal bar) that its buttons need when wrapped at
    // Length along it.
    int WrappedExtent(int Length) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* Event) override;
    void actionEvent(QActionEvent* Event) override;

  private:
    // Places the shown actions' widgets in rows of the bar's current length (with Place) and gives the
    // extent across that they need.
    int Arrange(int Length, bool Place) const;
    void Rearrange();

    bool wrap_ = false;
    int extent_ = 0; // the extent last asked of the window
};
