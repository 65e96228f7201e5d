// The command table of the main window and the template menu TempMenu built from it: every command
// with its item name, caption, hint, command number (Tag), image number (ImageIndex) and designed
// shortcut, grouped in the nine command menus, and the mapping of the stored 16-bit shortcut form
// (key code plus Shift 0x2000, Ctrl 0x4000, Alt 0x8000) to Qt key sequences.
// Invariant: command and image numbers are stored in the registry and in shortcut and toolbar files:
// a number once given is never changed or reused; new commands take new numbers.
#pragma once

#include <QKeySequence>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// One item of a menu: a command, a sub-menu or a separator ("-").
class TMenuItem {
  public:
    QString Name;    // the item's name (its objectName when shown)
    QString Caption; // with its "&" accelerator
    QString Hint;    // the command's text in lists
    int32_t Tag = 0; // command number (positive for commands and sub-menus)
    int32_t ImageIndex = -1;
    uint16_t ShortCut = 0; // the current key in the stored 16-bit form; 0 none
    bool Visible = true, Enabled = true, Checked = false;

    TMenuItem* Parent() const { return parent_; }
    int32_t Count() const { return int32_t(items_.size()); }
    TMenuItem* Item(int32_t Index) const { return items_[size_t(Index)].get(); }
    // Appends a new item and returns it.
    TMenuItem* Add();

  private:
    TMenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

// Sub-menu numbers of TempMenu's top-level items (the three search menus, then the nine command menus).
enum TTempMenuIndex : int32_t {
    tmSearchDirection,
    tmSearchWord,
    tmReplaceWord,
    tmFile,
    tmWorkFile,
    tmEdit,
    tmSearch,
    tmOption,
    tmWindow,
    tmDivide,
    tmApp,
    tmHelp
};

// A command item: visible, its caption not "-", without sub-items.
bool IsCommandItem(const TMenuItem& Item);
// A new template menu: every command of the table with its designed shortcut.
std::unique_ptr<TMenuItem> BuildTempMenu();
// The instance's template menu (built on first use).
TMenuItem& TempMenu();
// Rebuilds the instance's template menu as designed (the user's keys are gone).
void ResetTempMenu();
// The first item below Root (Root's own items included), depth-first in menu order, whose image
// number is Image; nil when none (and for a negative Image).
TMenuItem* FindItemByImageIndex(const TMenuItem& Root, int32_t Image);
// The first command item below Root, depth-first in menu order, whose Tag is Tag; nil when none.
TMenuItem* FindCommandByTag(const TMenuItem& Root, int32_t Tag);
// The first command item below Root, depth-first in menu order, named Name; nil when none.
TMenuItem* FindCommandByName(const TMenuItem& Root, const QString& Name);

// Modifier bits of the stored shortcut form.
inline constexpr uint16_t scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
// The Qt key sequence of a stored shortcut; empty for 0 or a key code the table does not know.
QKeySequence ShortCutToKeySequence(uint16_t ShortCut);
// The stored form of a single-key Qt sequence; 0 for an empty sequence or a key the table does not know.
uint16_t KeySequenceToShortCut(const QKeySequence& Sequence);
