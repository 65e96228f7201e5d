// The menus the main window shows, made from the template menu TempMenu: the no-document menu
// MainEditorMenu (TempMenu's nine command menus) and its pop-up MainPopupMenu. Every item carries the
// command number (Tag), image number and stored-form shortcut of its TempMenu item.
// Invariant: an item runs only a handler the window bound to its Tag; an item without one is disabled
// (its command is built by later work), and a sub-menu without any enabled item is disabled too.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <map>

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;
class TMenuItem;

// What a menu item runs, by command number.
using TCommandHandlers = std::map<int32_t, std::function<void()>>;

// The commands of the no-document pop-up menu in order, 0 standing for a separator.
extern const int32_t MainPopupMenuTags[10];

// Fills Bar with TempMenu's command menus (items 3 to 11) and everything under them.
void BuildMainEditorMenu(QMenuBar* Bar, const TMenuItem& Temp, const TCommandHandlers& Handlers);
// Fills Menu with the pop-up items of MainPopupMenuTags; each item's name ends in "PopItem".
void BuildMainPopupMenu(QMenu* Menu, const TMenuItem& Temp, const TCommandHandlers& Handlers);
// Gives every command item under Bar and Menu the key TempMenu holds for its Tag.
void CopyShortCutsFrom(const TMenuItem& Temp, QMenuBar* Bar, QMenu* Menu);

// What runs before the handler of every item made here (the main window writes the active
// document's edits into its work files); an empty function for none.
void SetBeforeCommand(std::function<void()> Hook);

// A menu item of Item: its name, numbers and key; it runs the handler of its Tag, or is disabled
// without one.
QAction* MakeCommandAction(QObject* Parent, const TMenuItem& Item, const TCommandHandlers& Handlers);
// A sub-menu of Item with everything under it, made as the window menus are; disabled when none of its
// items can run.
QMenu* MakeCommandMenu(QWidget* Parent, const TMenuItem& Item, const TCommandHandlers& Handlers);
// Whether the item was given a handler when it was made.
bool ActionConnected(const QAction* Action);

// The command number an item carries; 0 for a separator or an action of no menu of ours.
int32_t ActionTag(const QAction* Action);
// The image number an item carries; -1 when none.
int32_t ActionImageIndex(const QAction* Action);
// The stored-form shortcut an item carries; 0 when none.
uint16_t ActionShortCut(const QAction* Action);
// The first command item with that Tag, depth first in menu order; nil when none.
QAction* FindCommandAction(const QMenuBar* Bar, int32_t Tag);
QAction* FindCommandAction(const QMenu* Menu, int32_t Tag);
