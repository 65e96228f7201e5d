// Flat owner-drawn buttons (the colour swatches of the option dialogs). Owners act on the
// mouse-up event, never on a click: a button is down from a left press until the mouse-up or
// until the pointer leaves it (for ever while Downing), and only comes up through those paths.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

// A colour as the program stores it: 0x00BBGGRR, or a system colour 0xFF0000nn.
using TColor = uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clBtnFace = 0xFF00000F;
constexpr TColor clBtnShadow = 0xFF000010;
constexpr TColor clBtnHighlight = 0xFF000014;

enum TBtnDownType { dtNone, dtSunken, dtPlane };
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TM_ButtonBase : public QWidget {
    Q_OBJECT
public:
    explicit TM_ButtonBase(QWidget* parent = nullptr);

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool V);
    bool Down() const { return FDown; }
    bool Downing() const { return FDowning; }
    void SetDowning(bool V) { FDowning = V; }
    bool Focused() const { return FFocused; }
    TBtnDownType BtnDownType() const { return FBtnDownType; }
    void SetBtnDownType(TBtnDownType V);
    // Takes Enabled, Downing and BtnDownType from Source.
    virtual void Assign(const TM_ButtonBase* Source);

    // Presses the button as a mouse-down at (X, Y) does; raises OnMouseDown first.
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // Follows the pointer: a held button (not Downing) comes up when the pointer has left it.
    void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    // Releases the button and raises OnMouseUp, unless it stays down because of Downing.
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    std::function<void(TM_ButtonBase* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
        OnMouseDown, OnMouseUp;
    std::function<void(TM_ButtonBase* Sender, Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseMove;
    std::function<void(TM_ButtonBase* Sender, int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown, OnKeyUp;
    std::function<void(TM_ButtonBase* Sender)> OnEnter, OnExit;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    bool FEnabled = true;
    bool FDown = false;
    bool FDowning = false;
    bool FFocused = false;
    TBtnDownType FBtnDownType = dtSunken;
};

class TM_Button : public TM_ButtonBase {
    Q_OBJECT
public:
    explicit TM_Button(QWidget* parent = nullptr);

    TColor BtnFaceColor() const { return FBtnFaceColor; }
    void SetBtnFaceColor(TColor V);
    TColor BtnTopColor() const { return FBtnTopColor; }
    void SetBtnTopColor(TColor V);
    TColor BtnBottomColor() const { return FBtnBottomColor; }
    void SetBtnBottomColor(TColor V);
    TColor BtnShadowColor() const { return FBtnShadowColor; }
    void SetBtnShadowColor(TColor V);
    TColor BtnDownFaceColor() const { return FBtnDownFaceColor; }
    void SetBtnDownFaceColor(TColor V);
    TBrushStyle BtnBrushStyle() const { return FBtnBrushStyle; }
    void SetBtnBrushStyle(TBrushStyle V);
    // From a TM_Button the five colours and the brush style; from another button its base state.
    void Assign(const TM_ButtonBase* Source) override;

    // The on-screen colour of a stored colour value (system colours from the palette).
    static QColor ColorToQColor(TColor Color, const QPalette& Palette);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetColor(TColor& field, TColor V);

    TColor FBtnFaceColor = clBtnFace;
    TColor FBtnTopColor = clBtnHighlight;
    TColor FBtnBottomColor = clBlack;
    TColor FBtnShadowColor = clBtnShadow;
    TColor FBtnDownFaceColor = 0xDDDDDD;
    TBrushStyle FBtnBrushStyle = bsSolid;
};
