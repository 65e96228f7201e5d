// A bevelled panel with a caption and an after-paint event (the option dialogs draw their
// previews in it). Its children are laid out inside the bevels and the border: the contents
// margins always equal BorderWidth plus BevelWidth for each bevel that is not none.
#pragma once

#include <QWidget>
#include <functional>

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle { bsNone, bsSingle };

class TM_Panel : public QWidget {
    Q_OBJECT
public:
    explicit TM_Panel(QWidget* parent = nullptr);

    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut V);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut V);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int V);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int V);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle V);
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool V) { FFullRepaint = V; }
    bool Locked() const { return FLocked; }
    void SetLocked(bool V) { FLocked = V; }
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment V);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& V);
    QColor Color() const;
    void SetColor(const QColor& V);

    // The rectangle, in client pixels, within which the children are aligned.
    QRect AlignRect() const;
    // Raises OnAfterPaint; runs after every paint.
    virtual void AfterPaint();

    std::function<void(TM_Panel* Sender)> OnResize;
    std::function<void(TM_Panel* Sender, QPainter& Canvas)> OnAfterPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Re-aligns the children: sets the contents margins that the layout honours.
    void AlignControls();

    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    bool FFullRepaint = true;
    bool FLocked = false;
    Qt::Alignment FAlignment = Qt::AlignHCenter;
    QString FCaption;
    QPainter* FCanvas = nullptr;
};
