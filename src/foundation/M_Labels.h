// Labels of the program's own: a label that behaves like a link button (hover and pressed looks,
// a one-pixel shift while pressed, an optional second caption toggled by each press), and a label
// whose caption repaints at once. A label button always returns to its plain or toggled look.
#pragma once

#include "platform/EnumSet.h"

#include <QColor>
#include <QLabel>
#include <cstdint>
#include <functional>

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = plat::EnumSet<TFontStyle>;

class TM_LabelButton : public QLabel {
    Q_OBJECT
public:
    explicit TM_LabelButton(QWidget* parent = nullptr);

    // Takes the plain look (font style, colour, caption) from the label as it now stands.
    void Loaded();

    TFontStyles EnterFontStyle() const { return FEnterFontStyle; }
    void SetEnterFontStyle(TFontStyles V) { FEnterFontStyle = V; }
    QColor EnterFontColor() const { return FEnterFontColor; }
    void SetEnterFontColor(const QColor& V) { FEnterFontColor = V; }
    TFontStyles DownFontStyle() const { return FDownFontStyle; }
    void SetDownFontStyle(TFontStyles V) { FDownFontStyle = V; }
    QColor DownFontColor() const { return FDownFontColor; }
    void SetDownFontColor(const QColor& V) { FDownFontColor = V; }
    QString ChangeText() const { return FChangeText; }
    void SetChangeText(const QString& V) { FChangeText = V; }
    TFontStyles ChangeFontStyle() const { return FChangeFontStyle; }
    void SetChangeFontStyle(TFontStyles V) { FChangeFontStyle = V; }
    QColor ChangeFontColor() const { return FChangeFontColor; }
    void SetChangeFontColor(const QColor& V) { FChangeFontColor = V; }
    bool LabelCaptionChanged() const { return FLabelCaptionChanged; }
    void SetLabelCaptionChanged(bool V) { FLabelCaptionChanged = V; }
    bool DoChangeLabelCaption() const { return FDoChangeLabelCaption; }
    void SetDoChangeLabelCaption(bool V) { FDoChangeLabelCaption = V; }

    // Shows the toggled look with ChangeText when toggled and toggling is on, else the plain look.
    void ShowLabelButton();
    // The font style the label shows now.
    TFontStyles CurrentFontStyle() const;
    // The text colour the label shows now.
    QColor CurrentFontColor() const;

    std::function<void(TM_LabelButton* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
        OnMouseDown, OnMouseUp;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowLook(TFontStyles Style, const QColor& Color);

    QString FPlaneText;
    TFontStyles FPlaneFontStyle;
    QColor FPlaneFontColor;
    TFontStyles FEnterFontStyle;
    QColor FEnterFontColor;
    TFontStyles FDownFontStyle;
    QColor FDownFontColor;
    QString FChangeText;
    TFontStyles FChangeFontStyle;
    QColor FChangeFontColor;
    bool FLabelCaptionChanged = false;
    bool FDoChangeLabelCaption = false;
    bool FMouseDowned = false;
    bool FLoaded = false;
};

class TM_LabelEx : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // Replaces the caption with Value and repaints at once when it differs.
    void UpdateCaption(const QString& Value);
};
