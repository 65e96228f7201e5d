// The shortcut-key dialog as the main window uses it: the template menu and the key conversion that
// the dialog reaches through its host, and the dialog behind the main window's dialog interface.
#pragma once

// Installs the dialog's host and makes the main window's shortcut-key command show the dialog.
void InstallShortCutKeyHost();
