// Captions: every dialog and message box carries the running instance's number in its caption.
#pragma once

#include <QString>

// Result := prefix + instance number + suffix + Caption, or Caption alone while the number is 0.
void GetCaption(const QString& Caption, QString& Result);
// The same, as a value.
QString GetCaption(const QString& Caption);
