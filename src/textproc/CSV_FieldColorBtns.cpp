/*
 * Makes and serves buttons that carry a colour as their face. The colour lives in the button
 * alone: reading, setting and picking all go through its BtnFaceColor.
 */
#include "CSV_FieldColorBtns.h"

#include "foundation/M_Buttons.h"
#include "settings/ColorF.h"

#include <QPointer>

QWidget* NewCSV_ColorButton(QWidget* Parent, const QString& Name, uint32_t Color) {
    auto* b = new TM_Button(Parent);
    b->setObjectName(Name);
    b->setFixedSize(40, 20);
    b->SetBtnFaceColor(Color);
    b->OnMouseUp = [b](TM_ButtonBase*, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int, int) {
        if (Button == Qt::LeftButton &&
            !(Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
            PickCSV_ButtonColor(b);
    };
    return b;
}

uint32_t CSV_ColorButtonColor(const QWidget* Button) {
    const auto* b = qobject_cast<const TM_Button*>(Button);
    // Another kind of widget, or null, reads as 0.
    return b ? b->BtnFaceColor() : 0;
}

void SetCSV_ColorButtonColor(QWidget* Button, uint32_t Color) {
    if (auto* b = qobject_cast<TM_Button*>(Button)) b->SetBtnFaceColor(Color);
}

void PickCSV_ButtonColor(QWidget* Button) {
    // The picker runs its own event loop, in which the button may be destroyed; the guarded
    // pointer then turns null.
    QPointer<QWidget> button = Button;
    auto* form = new TColorForm(Button->window());
    // The picker opens at the button's top right corner, in screen coordinates.
    const QPoint at = Button->mapToGlobal(QPoint(Button->width(), 0));
    form->CF_Left = at.x();
    form->CF_Top = at.y();
    form->SetColor(CSV_ColorButtonColor(Button));
    form->exec();
    if (button && form->Execute) SetCSV_ColorButtonColor(button, form->ResultColor);
    delete form;
}
