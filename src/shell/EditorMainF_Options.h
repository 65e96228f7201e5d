// The main window's way into the window-options dialog: "個別オプション(&O)" on the settings page, the
// nine page items for the active document, and the status bar's option panel. The dialog is shown
// modally and its values are executed on OK; the busy flags are cleared on every way out.
#pragma once

// The page of the dialog that page item Index (0 "スクロールバー(&S)" to 8 "禁則処理(&P)") opens, and
// the main menu item's object name.
const char* OptionPageOfItem(int Index);
const char* OptionPageItemName(int Index);
