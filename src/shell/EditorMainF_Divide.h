// The divide commands of the editor controls that can be divided into panes, and which of their menu
// items a divide state offers. The items carry the same names after the window's prefix (CHI_ for a
// document window).
// Invariant: a layout chosen by name is offered only from a single pane; combining and returning to a
// single pane are offered whenever the control is divided.
#pragma once

#include "Mireza_Menus.h"

#include <cstdint>
#include <functional>

class TEditors;
class TEditorMainForm;

// The divide items in the order their enabling table gives them (names without prefix).
extern const char* const DivideItemNames[20];
// Whether the divide item Name (without prefix) is enabled in the divide state State (TWindowDivideState).
bool DivideItemEnabled(const QString& Name, uint8_t State);
// The handlers of the divide commands by command number, acting on the control Editors gives.
TCommandHandlers DivideMenuHandlers(TEditorMainForm* Main, std::function<TEditors*()> Editors);
// The handlers of the arrangement commands (document windows and instances) by command number.
TCommandHandlers ArrangeMenuHandlers(TEditorMainForm* Main);
// The "分割(&D)" menu of a divided control's window: every divide command, named Prefix + the item's
// name, acting through the main window on the control Editors gives; opening it sets which items the
// control's divide state offers.
class QMenu;
class QWidget;
QMenu* MakeDivideMenu(QWidget* Parent, const QString& Prefix, std::function<TEditors*()> Editors);
