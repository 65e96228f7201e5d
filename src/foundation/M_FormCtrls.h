// Disposing of dialogs created on demand: a released form frees itself once the handler that
// released it has returned. Invariant: the caller drops its own reference right after FormRelease.
#pragma once

class QWidget;

// Frees Form after the current event handler has returned; nothing for none.
void FormRelease(QWidget* Form);
