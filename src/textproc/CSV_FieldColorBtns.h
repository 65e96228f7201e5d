// The colour buttons of the CSV field window: the program's owner-drawn buttons whose face shows the
// colour; a plain left click opens the colour picker beside the button and takes its colour.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

// A colour button named Name on Parent showing Color.
QWidget* NewCSV_ColorButton(QWidget* Parent, const QString& Name, uint32_t Color);
uint32_t CSV_ColorButtonColor(const QWidget* Button);
void SetCSV_ColorButtonColor(QWidget* Button, uint32_t Color);
// Opens the colour picker beside Button with its colour; on OK the button takes the chosen colour.
void PickCSV_ButtonColor(QWidget* Button);
