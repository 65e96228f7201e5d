#include "M_Controls.h"

#include <QLayout>
#include <QVariant>

namespace {
const char* const AlignProperty = "mrzaAlign";
}

void ControlSetFocus(QWidget* Control) {
    // isVisible() is false for a control on a tab page that is not showing, so such a control is
    // left alone, as is one in a hidden or disabled container.
    if (!Control || !Control->isEnabled() || !Control->isVisible()) return;
    Control->setFocus(Qt::OtherFocusReason);
}

void ControlDisableAlign(QWidget* Container) {
    if (!Container || !Container->layout()) return;
    if (Container->layout()->isEnabled()) Container->layout()->setEnabled(false);
}

void ControlEnableAlign(QWidget* Container) {
    if (!Container || !Container->layout()) return;
    if (!Container->layout()->isEnabled()) {
        Container->layout()->setEnabled(true);
        Container->layout()->activate();
    }
}

void ControlEnableAlign_Set(QWidget* Control, TAlign Align) {
    if (!Control) return;
    ControlEnableAlign(Control);
    Control->setProperty(AlignProperty, static_cast<int>(Align));
}

TAlign ControlAlign(const QWidget* Control) {
    if (!Control) return TAlign::alNone;
    const QVariant v = Control->property(AlignProperty);
    return v.isValid() ? static_cast<TAlign>(v.toInt()) : TAlign::alNone;
}
