#include "M_Labels.h"

#include <QMouseEvent>

namespace {

TFontStyles StylesOf(const QFont& f) {
    TFontStyles s;
    if (f.bold()) s.Include(fsBold);
    if (f.italic()) s.Include(fsItalic);
    if (f.underline()) s.Include(fsUnderline);
    if (f.strikeOut()) s.Include(fsStrikeOut);
    return s;
}

}  // namespace

TM_LabelButton::TM_LabelButton(QWidget* parent) : QLabel(parent) {
    const TFontStyles style = StylesOf(font());
    const QColor color = palette().color(QPalette::WindowText);
    FEnterFontStyle = style;
    FEnterFontColor = color;
    FDownFontStyle = style;
    FDownFontColor = color;
    FChangeText = text();
    FChangeFontStyle = style;
    FChangeFontColor = color;
    FPlaneFontStyle = style;
    FPlaneFontColor = color;
}

void TM_LabelButton::Loaded() {
    FPlaneText = text();
    FPlaneFontStyle = StylesOf(font());
    FPlaneFontColor = palette().color(QPalette::WindowText);
    FLoaded = true;
}

void TM_LabelButton::showEvent(QShowEvent* event) {
    // A label whose owner never said its layout was loaded takes its plain look when first shown.
    if (!FLoaded) Loaded();
    QLabel::showEvent(event);
}

TFontStyles TM_LabelButton::CurrentFontStyle() const { return StylesOf(font()); }

QColor TM_LabelButton::CurrentFontColor() const { return palette().color(QPalette::WindowText); }

void TM_LabelButton::ShowLook(TFontStyles Style, const QColor& Color) {
    QFont f = font();
    f.setBold(Style.Contains(fsBold));
    f.setItalic(Style.Contains(fsItalic));
    f.setUnderline(Style.Contains(fsUnderline));
    f.setStrikeOut(Style.Contains(fsStrikeOut));
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Color);
    setPalette(pal);
}

void TM_LabelButton::ShowLabelButton() {
    if (FLabelCaptionChanged && FDoChangeLabelCaption) {
        ShowLook(FChangeFontStyle, FChangeFontColor);
        setText(FChangeText);
    } else {
        ShowLook(FPlaneFontStyle, FPlaneFontColor);
        setText(FPlaneText);
    }
}

void TM_LabelButton::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    ShowLook(FEnterFontStyle, FEnterFontColor);
}

void TM_LabelButton::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    ShowLabelButton();
}

void TM_LabelButton::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (OnMouseDown) OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
    if (!FMouseDowned) {
        move(x() + 1, y() + 1);
        FMouseDowned = true;
    }
    ShowLook(FDownFontStyle, FDownFontColor);
    FLabelCaptionChanged = !FLabelCaptionChanged;
}

void TM_LabelButton::mouseReleaseEvent(QMouseEvent* event) {
    if (FMouseDowned) {
        move(x() - 1, y() - 1);
        FMouseDowned = false;
    }
    ShowLabelButton();
    const QPoint p = event->position().toPoint();
    if (OnMouseUp) OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
}

void TM_LabelEx::UpdateCaption(const QString& Value) {
    if (Value == text()) return;
    setText(Value);
    repaint();
}
