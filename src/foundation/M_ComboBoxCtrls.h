// Helpers for the program's combo boxes: the one item drawing, drop-down widening (a list never
// gets narrower), moving the text just used to the top of a history, and parking the text of a
// combo box while it is disabled. A missing combo box is ignored.
#pragma once

#include "M_ComboBoxes.h"

#include <QComboBox>
#include <QPainter>
#include <QRect>
#include <QStyle>

// Draws item Index of Control in Rect: highlight and white text when selected or focused.
void ComboBoxDrawItem(QComboBox* Control, QPainter* Canvas, int Index, const QRect& Rect, QStyle::State State);
// The width the drop-down list needs for its longest item (plus a scroll bar when it scrolls).
int GetMaxWidth(const QComboBox* Combo);
// Widens Combo's drop-down list to GetMaxWidth.
void SetMaxWidthComboBox(TM_ComboBox* Combo);
// Widens Combo's drop-down list to Width when that is at least the box's width and wider than before.
void ModifyMaxWidthComboBox(TM_ComboBox* Combo, int Width);
// Moves the box's text (found by its digits) to the top of its items, or inserts it there; selects it.
void SetIntTextComboBox(TM_IntComboBox* IntCombo);
// Moves the box's text to the top of its items (found ignoring case unless CaseSensitive), or inserts it.
void SetTextComboBox(QComboBox* Combo, bool CaseSensitive);
// Moves Text to the top of Combo's items (found ignoring case unless CaseSensitive), or inserts it.
void SetComboBoxText(QComboBox* Combo, const QString& Text, bool CaseSensitive);
// Enabled and empty: shows SavedText. Disabled: saves its text into SavedText and empties it.
void SetComboBoxText_Enabled(QComboBox* Combo, QString& SavedText);
// Gives a disabled, empty Combo the text Text.
void RestoreComboBoxText(QComboBox* Combo, const QString& Text);
