// Shortcut keys: TempMenu holds the one key of every command; the main window's menus, each document
// window's menus and the result list's menus take copies by command number (Tag). The shortcut-key
// dialog belongs to the settings; the main window shows it through the small interface below.
// Invariant: after a copy every visible command item carries TempMenu's key of its Tag (none for Tag
// 0); separators and invisible items keep what they had.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
class TMenuItem;

// The key Temp holds for command ATag: depth first through each top-level item in order, the first
// command item of a level with that Tag; the first top-level item with a match ends the search. 0 when
// none, also for ATag 0.
uint16_t GetShortCutFrom(const TMenuItem& Temp, int32_t ATag);

// Who opened the shortcut-key dialog.
enum TShortCutKeyShowType : uint8_t { scksMain, scksDSL, scksChild };

// What the main window asks of the shortcut-key dialog.
class TShortCutKeyDialog {
  public:
    virtual ~TShortCutKeyDialog() = default;
    QWidget* DialogParent = nullptr;
    uint8_t CommandType = 0, CommandMenu = 0;
    TShortCutKeyShowType ShowType = scksMain;
    QWidget* ReferenceWindow = nullptr;
    bool ShortCutKeyResult = false;  // closed with OK
    // Shows the dialog modally; ShortCutKeyResult tells how it closed.
    virtual void ShowModal() = 0;
    // Puts the dialog's keys into TempMenu.
    virtual void Execute() = 0;
};

// Makes the shortcut-key dialog owned by Owner; unset while the program has no such dialog (its menu
// items are then disabled).
using TShortCutKeyDialogMaker = std::function<std::unique_ptr<TShortCutKeyDialog>(QWidget* Owner)>;
TShortCutKeyDialogMaker& ShortCutKeyDialogMaker();
