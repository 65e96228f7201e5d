// Focus and layout helpers for any widget: focus only a control that can take it, and bracket
// a batch of layout changes so the children are laid out once. A missing widget is ignored;
// the layout suspension never goes deeper than one level.
#pragma once

#include <QWidget>

// Where a control docks inside its container (the container's layout decides the pixels).
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

// Gives Control the keyboard focus when it exists, is enabled and is showing; otherwise nothing.
void ControlSetFocus(QWidget* Control);
// Suspends the automatic layout of Container's children unless it is suspended already.
void ControlDisableAlign(QWidget* Container);
// Resumes a suspended layout of Container's children and lays them out again.
void ControlEnableAlign(QWidget* Container);
// Resumes Control's suspended layout, then records Control's own docking as Align.
void ControlEnableAlign_Set(QWidget* Control, TAlign Align);
// The docking recorded for Control by ControlEnableAlign_Set (alNone when never set).
TAlign ControlAlign(const QWidget* Control);
