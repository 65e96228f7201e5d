// Captions: every dialog and message box carries the running instance's number in its caption.
#pragma once

#include <QString>

class QWidget;

// Result := prefix + instance number + suffix + Caption, or Caption alone while the number is 0.
void GetCaption(const QString& Caption, QString& Result);
// The same, as a value.
QString GetCaption(const QString& Caption);
// The caption a window was given: a main window whose document area shows a maximised document
// window carries that window's caption after its own (" - [" + caption + "]"), which is left off.
QString OwnCaption(const QWidget* Window);
