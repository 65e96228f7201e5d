// The spin button beside number edits: two triangles that step a 64-bit count while the left
// button is held, faster the longer it is held. The timer only ticks during a hold, and a hold
// always ends on mouse-up (timer stopped, counters reset).
#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

enum TMousePos { mpNone, mpInc, mpDec };

class TIncDec : public QWidget {
    Q_OBJECT
public:
    explicit TIncDec(QWidget* parent = nullptr);

    int Size() const { return FSize; }
    // Sets the half width; the control becomes 2·V wide and 2·V + Space high.
    void SetSize(int V);
    int Space() const { return FSpace; }
    // Sets the gap between the triangles; the height becomes 2·Size + V.
    void SetSpace(int V);
    int Amount() const { return FAmount; }
    void SetAmount(int V) { FAmount = V; }
    bool AutoChange() const { return FAutoChange; }
    void SetAutoChange(bool V) { FAutoChange = V; }
    int64_t Count() const { return FCount; }
    void SetCount(int64_t V) { FCount = V; }
    int64_t Max() const { return FMax; }
    // Stores a changed upper bound; Count is not adjusted.
    void SetMax(int64_t V) { FMax = V; }
    int64_t Min() const { return FMin; }
    // Stores a changed lower bound; Count is not adjusted.
    void SetMin(int64_t V) { FMin = V; }
    bool IncDown() const { return FIncDown; }
    bool DecDown() const { return FDecDown; }
    TMousePos MousePos() const { return FMousePos; }
    int ContinuedCount() const { return FContinuedCount; }
    int AmountCount() const { return FAmountCount; }

    // The triangle under client point (X, Y): mpInc, mpDec or mpNone (the gap and the corners).
    TMousePos FMouseInButton(int X, int Y) const;
    // The repeat timer (running only during a hold); its interval is the current repeat time.
    const QTimer& RepeatTimer() const { return FTimer; }
    // One tick of the repeat timer: during a hold, counts the tick and steps once.
    void TimerTick();

    // Raised after a step that changed Count.
    std::function<void(TIncDec* Sender, int64_t Count)> OnCountChange;
    std::function<void(TIncDec* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
        OnMouseDown, OnMouseUp;

    // A layout keeps the control at its own size: 2·Size wide, 2·Size + Space high.
    QSize sizeHint() const override { return QSize(2 * FSize, 2 * FSize + FSpace); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Step();

    int FSize = 10;
    int FSpace = 2;
    int FAmount = 1;
    int FAmountCount = 0;
    bool FIncDown = false;
    bool FDecDown = false;
    bool FAutoChange = false;
    int64_t FCount = 0;
    int FTimeSpeed = 120;
    int64_t FMax = 100;
    int64_t FMin = 0;
    TMousePos FMousePos = mpNone;
    int FContinuedCount = 0;
    QTimer FTimer;
};
