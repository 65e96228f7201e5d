// The main window's four toolbars. A button stands for the command of its image number: it is built from
// a shown-button list entry (nil: an 8-pixel spacer) and bound again to the item of that image number in
// whichever menu is live (no document, a document window, the result list), taking the item's handler,
// enabled and checked states. The tool-button dialog belongs to the settings; the main window shows it
// through the small interface below.
// Invariant: a button runs only the item it was last bound to; a button never bound stays disabled.
#pragma once

#include <QHash>
#include <QList>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QToolBar;
class QWidget;

// The item below Items whose image number is Image (not negative): sub-menus depth first in menu order,
// a level's walk ending at its first match, every later match replacing the earlier; nil when none.
QAction* FindItemOfImage(const QList<QAction*>& Items, int32_t Image);
// FindItemOfImage for every image number below Items at once, in one walk of the menus.
QHash<int32_t, QAction*> ItemsOfImages(const QList<QAction*>& Items);
// The command buttons and spacers of a toolbar in order (the actions the toolbar shows).
QList<QAction*> ToolBarButtons(const QToolBar* Bar);

// What the main window asks of the tool-button dialog.
class TToolbarDialog {
  public:
    virtual ~TToolbarDialog() = default;
    QWidget* DialogParent = nullptr;
    uint8_t PosType = 0;   // 0 all toolbars, 1 top, 2 left, 3 right, 4 bottom
    uint8_t ShowType = 0;  // 0 the main window, 1 the result list, 2 a document window
    bool ToolbarResult = false;  // closed with OK
    virtual void ShowModal() = 0;
    // Replaces the shown-button lists with the dialog's.
    virtual void Execute() = 0;
};
// Makes the tool-button dialog owned by Owner; unset while the program has no such dialog.
using TToolbarDialogMaker = std::function<std::unique_ptr<TToolbarDialog>(QWidget* Owner)>;
TToolbarDialogMaker& ToolbarDialogMaker();
// Makes the settings' tool-button dialog the one the main window shows.
void InstallToolbarDialog();
